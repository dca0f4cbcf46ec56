// Every message an ion-exchange sample can show on its pages, in metric and in US units: each
// placeholder of the catalogue's text is filled from the catalogue's settings, none is left as
// "$(...)". The membrane modules hand their texts to the project window's message list, which fills
// them as the report does; their pages show none of their own.
#include "SampleProjects.h"

#include <vnmod_bd/BDProject.h>
#include <vnmod_ca/CAProject.h>
#include <vnmod_cp/CPProject.h>
#include <vnmod_mb/MBProject.h>
#include <vnmod_sd/SDProject.h>
#include <vnmod_ve/VEBaseProject.h>

#include <vncommon/messages/AllMessages.h>
#include <vncommon/messages/MakeMessageManager.h>
#include <vncommon/messages/MessageManager.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

using PageTexts = std::function<std::vector<std::string>(Project&, int group)>;

// What the pages of a module show for a message group, as the module's page frame asks for it.
const std::map<std::string, PageTexts>& PagesOfModules()
{
    static const std::map<std::string, PageTexts> pages = {
        {"VE", [](Project& p, int g) { return static_cast<iex::ve::VEBaseProject&>(p).GetPageMessages(g); }},
        {"VEC", [](Project& p, int g) { return static_cast<iex::ve::VEBaseProject&>(p).GetPageMessages(g); }},
        {"MB", [](Project& p, int g) { return static_cast<iex::mb::MBProject&>(p).GetPageMessages(g); }},
        {"CP", [](Project& p, int g) { return static_cast<iex::mb::MBProject&>(p).GetPageMessages(g); }},
        {"SD", [](Project& p, int g) { return static_cast<iex::sd::SDProject&>(p).GetPageMessages(g); }},
        {"CA", [](Project& p, int g) { return static_cast<iex::ca::CAProject&>(p).GetPageMessages(g); }},
        {"BD", [](Project& p, int g) { return static_cast<bd::BDProject&>(p).GetActiveMessagesFromGroup(g); }},
    };
    return pages;
}

// Every text the pages show, over all the groups a page may name.
std::vector<std::string> AllPageTexts(Project& p, const PageTexts& pages)
{
    std::vector<std::string> texts;
    for (int group = -1; group < 16; ++group)
        for (const std::string& t : pages(p, group))
            texts.push_back(t);
    return texts;
}

// The manager over a module's own catalogue: the report's factory knows every module but reverse
// osmosis, whose catalogue only its own pages use.
static std::unique_ptr<messages::IMessageManager> CatalogueManager(const std::string& module)
{
    if (module == "RO")
        return std::make_unique<messages::MessageManager<ROMessages, ROMessageGroups>>(ROMessageTable, ROMessageGroupTable,
                                                                                       ROMessageOrder);
    return messages::MakeMessageManager(module);
}

// The catalogue texts of the module that hold a placeholder.
std::vector<std::string> TextsWithPlaceholders(const std::string& module)
{
    std::vector<std::string> texts;
    const auto manager = CatalogueManager(module);
    if (!manager)
        return texts;
    manager->SetMessageFlags(std::vector<std::uint32_t>(8, 0xFFFFFFFFu));
    for (const std::string& t : manager->GetAllActiveMessageTexts())
        if (t.find("$(") != std::string::npos)
            texts.push_back(t);
    return texts;
}

// Checks what the pages show in both unit systems: no placeholder left, and each of `expected`
// (catalogue texts with placeholders) shown filled, found by its words before the placeholder.
void ExpectFilled(Project& p, const PageTexts& pages, const std::vector<std::string>& expected)
{
    for (const char* system : {"iso", "us"})
    {
        SCOPED_TRACE(system);
        p.ChangeUnitSystemDisplay(system);
        const std::vector<std::string> shown = AllPageTexts(p, pages);
        for (const std::string& t : shown)
        {
            EXPECT_EQ(t.find("$("), std::string::npos) << t;
            EXPECT_EQ(t.find("?!?"), std::string::npos) << t;
            // A limit filled in US units names no metric unit.
            if (std::string(system) == "us")
            {
                for (const char* metric : {" mm", "[mm]", "[m]", "[m3/h]", "[m/h]", "[g/l]", "[°C]", "[l]", "[m3]"})
                    EXPECT_EQ(t.find(metric), std::string::npos) << t;
            }
        }
        for (const std::string& text : expected)
        {
            const std::string lead = text.substr(0, text.find("$("));
            EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                                    [&](const std::string& s) { return s.rfind(lead, 0) == 0; }))
                << "not shown: " << text;
        }
    }
    p.ChangeUnitSystemDisplay("iso");
}

// Every sample calculated as the catalogue's sample was, then every message of its catalogue set
// as a stored project's flags set them (the project's own two words, read as on loading): the
// pages show each message with a placeholder filled. The chlor-alkali line keeps the messages of its
// last design, so its sample is designed again on a brine at 80 degC, which raises the hint on the
// standard temperature range.

TEST(SampleMessages, EveryPageShowsTheMessagesOfEverySampleWithTheirPlaceholdersFilled)
{
    samples::OpenDatabases();
    std::vector<std::string> covered;
    for (const samples::ModuleSample& s : samples::ModuleSamples())
    {
        SCOPED_TRACE(s.number);
        const auto pages = PagesOfModules().find(s.moduleType);
        if (pages == PagesOfModules().end())
            continue;
        covered.push_back(s.moduleType);
        std::unique_ptr<Project> p = s.create();
        const std::string failure = s.calculate(*p);
        ASSERT_TRUE(failure.empty()) << failure;
        ExpectFilled(*p, pages->second, {});

        if (std::string(s.moduleType) == "CA")
        {
            for (const char* key : {"liquid/temp", "liquid/temp.orig"})
                p->FindLiquidDetail(key, 1)->SetValue(80.0);
            p->CalculateDesign();
            std::vector<std::string> hot;
            for (const std::string& t : TextsWithPlaceholders("CA"))
                if (t.find("Temperatures above") != std::string::npos)
                    hot.push_back(t);
            ASSERT_EQ(hot.size(), 1u);
            ExpectFilled(*p, pages->second, hot);
            continue;
        }
        for (const char* key : {"project/msg.flags.1", "project/msg.flags.2"})
            p->FindDetail(key)->SetValue(-1L);
        p->LoadMessageFlags();
        ExpectFilled(*p, pages->second, TextsWithPlaceholders(s.moduleType));
    }
    std::sort(covered.begin(), covered.end());
    EXPECT_EQ(covered, (std::vector<std::string>{"BD", "CA", "CP", "MB", "SD", "VE", "VEC"}));
}

} // namespace
