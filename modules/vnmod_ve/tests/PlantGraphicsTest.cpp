// The plant drawings of the demineralization arrangements: every drawing the arrangement selects
// exists in the graphics sources, holds every text the catalogue fills, and every value comes
// from a detail the line holds.
#include "VeTestSupport.h"

#include <vndb/MasterDatabase.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace
{

std::string ReadGraphic(const std::string& file)
{
    // A file that can't be opened raises no error here: the iterator is at its end at once and the
    // text comes back empty, which the caller has to check. Binary mode keeps the bytes as stored.
    std::ifstream in(std::filesystem::path(VN_SOURCE_DIR) / "data" / "graphics" / file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Only writes the entries of a "CAP" line. The steps follow with AllocateArrangement, so a case
// can still add switches such as the decarbonator after this call and before that one.
void Arrange(iex::ve::VEProject& p, const char* c, const char* a, const char* pc, const char* pa)
{
    p.Detail("arrangement/type").SetValue(wxString("CAP"));
    p.Detail("arrangement/cap.config.c").SetValue(wxString(c));
    p.Detail("arrangement/cap.config.a").SetValue(wxString(a));
    p.Detail("arrangement/cap.process.c").SetValue(wxString(pc));
    p.Detail("arrangement/cap.process.a").SetValue(wxString(pa));
}

TEST(VePlantGraphics, EveryArrangementDrawsItsSteps)
{
    struct Case
    {
        const char* what;
        std::function<void(iex::ve::VEProject&)> arrange;
        // Drawings expected from GetGraphicConfigTypes: one each for the cation and the anion
        // side, however many filters a side has, and a third for a polisher. The multistep vessel
        // is a single drawing.
        std::size_t drawings;
    };
    const Case cases[] = {
        {"strong resins, counter-current", [](iex::ve::VEProject& p) { Arrange(p, "SAC", "SBA", "GG", "GG"); }, 2},
        {"two filters with a decarbonator",
         [](iex::ve::VEProject& p)
         {
             Arrange(p, "WAC-SAC", "WBA-SBA", "GG", "GG");
             p.Detail("arrangement/cap.use.decarbonater").SetValue(true);
         },
         2},
        {"decarbonator after the weak base",
         [](iex::ve::VEProject& p)
         {
             Arrange(p, "SAC", "WBA-SBA", "GS", "GS");
             p.Detail("arrangement/cap.use.decarbonater").SetValue(true);
             p.Detail("arrangement/cap.after.wba").SetValue(true);
         },
         2},
        {"layered up-flow beds",
         [](iex::ve::VEProject& p)
         {
             Arrange(p, "WAC/SAC", "WBA/SBA", "WS", "WS");
             p.Detail("arrangement/cap.layered.bed.c").SetValue(true);
         },
         2},
        {"lift beds with a polisher",
         [](iex::ve::VEProject& p)
         {
             Arrange(p, "SAC", "SBA", "LB", "LB");
             p.Detail("arrangement/cap.use.polisher").SetValue(true);
         },
         3},
        {"multistep",
         [](iex::ve::VEProject& p) { p.Detail("arrangement/type").SetValue(wxString("MS")); }, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new project for each case, so that no switch set by an earlier one carries over.
        auto p = vetest::NewProject();
        c.arrange(*p);
        // Has to follow the entries: the drawings and the details looked up below are those of the
        // line as allocated here.
        p->AllocateArrangement(true, false);
        const auto types = p->GetGraphicConfigTypes();
        ASSERT_EQ(types.size(), c.drawings);
        for (const auto& [graphic, configurations] : types)
        {
            SCOPED_TRACE(graphic);
            // The catalogue row is found by the drawing's name together with its configurations.
            // It gives the file and the mappings, which tie a text in the drawing to a source.
            const auto info = MasterDatabase::GetGraphicInfo("VE", graphic, configurations);
            ASSERT_FALSE(info.filename.empty());
            const std::string svg = ReadGraphic(info.filename);
            ASSERT_FALSE(svg.empty()) << info.filename;
            EXPECT_NE(svg.find("T_TITLE"), std::string::npos);
            EXPECT_FALSE(info.mappings.empty());
            for (const auto& m : info.mappings)
            {
                if (m.type == "T_STATIC" && m.value.empty())
                    continue;
                if (m.type == "T_DETAIL")
                {
                    // For this type the value is a detail's key, looked up at the mapping's own
                    // liquid, step, filter, compartment and component. Only its presence is
                    // tested, not what it holds, so a mapping pointing at a filter the line
                    // doesn't have fails here.
                    EXPECT_NE(p->FindDetail(m.value, m.liquid, m.step, m.filter, m.compartment, m.component),
                              nullptr)
                        << m.value << " at " << m.step << "/" << m.filter << "/" << m.compartment << "/"
                        << m.component;
                }
            }
            // Each drawing shows its resins.
            bool resinShown = false;
            // One match is enough, but it needs both halves: a mapping for T_RESIN1 and an element
            // of that id in the file. Either one alone would leave the resin out of the picture.
            for (const auto& m : info.mappings)
                resinShown = resinShown || (m.textid == "T_RESIN1" && svg.find("id=\"T_RESIN1\"") != std::string::npos);
            EXPECT_TRUE(resinShown);
        }
    }
}

// A stored or imported project may carry "decarbonator after the weak base" on an anion line
// where the weak base has no filter of its own. The plant drawing is then the one of the line as
// arranged, and building it must not fail.
TEST(VePlantGraphics, DecarbonatorAfterWeakBaseOnlyWhereTheWeakBaseStandsAlone)
{
    struct Case
    {
        const char* anion;
        const char* process;
        bool decarbonator;
        const char* drawing;
    };
    // "WBA-SBA" gives each resin its own filter, "WBA/SBA" puts both into one. So "WBA-SBA" and
    // "WBA" alone get the "AFTER_WEAK" drawings, while "SBA" and "WBA/SBA" fall back to the plain
    // degasser ones. In the last case the decarbonator is off and the drawing has no degasser at
    // all, although the "after" switch is set.
    const Case cases[] = {
        {"WBA-SBA", "GS", true, "DOWN_DOUBLE_FILTER_DEGASSER_AFTER_WEAK"},
        {"WBA", "GS", true, "DOWN_SINGLE_FILTER_DEGASSER_AFTER_WEAK"},
        {"SBA", "GS", true, "DOWN_SINGLE_FILTER_DEGASSER"},
        {"WBA/SBA", "GS", true, "DOWN_SINGLE_FILTER_TWO_RESINS_DEGASSER"},
        {"WBA/SBA", "LB", true, "UP_SINGLE_FILTER_TWO_RESINS_DEGASSER"},
        {"SBA", "LB", true, "UP_SINGLE_FILTER_TWO_RESINS_DEGASSER"},
        {"WBA-SBA", "GS", false, "DOWN_DOUBLE_FILTER"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.anion) + " " + c.process + (c.decarbonator ? " with decarbonator" : ""));
        auto p = vetest::NewProject();
        Arrange(*p, "SAC", c.anion, "GS", c.process);
        p->Detail("arrangement/cap.use.decarbonater").SetValue(c.decarbonator);
        // Set in every case, also where it can't apply, as a stored project may hold it.
        p->Detail("arrangement/cap.after.wba").SetValue(true);
        p->AllocateArrangement(true, false);
        // Declared outside the macro, which runs its statement in a block of its own, so that the
        // result can still be read below.
        std::vector<std::pair<std::string, std::vector<std::string>>> types;
        ASSERT_NO_THROW(types = p->GetGraphicConfigTypes());
        // Guards the index 1 used next: entry 0 is the cation side, entry 1 the anion side under
        // test.
        ASSERT_EQ(types.size(), 2u);
        EXPECT_EQ(types[1].first, c.drawing);
        // The right name isn't enough: the catalogue also has to hold a file for it with these
        // configurations.
        EXPECT_FALSE(MasterDatabase::GetGraphicInfo("VE", types[1].first, types[1].second).filename.empty());
    }
}

} // namespace
