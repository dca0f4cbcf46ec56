// The softening line as the project identifies it from the arrangement details: the plant
// drawing it names, the step descriptions its queries hand out, and which page messages an
// edit on a page sets back.
#include "SdProjectSupport.h"

#include <vnmod_sd/SDDesign.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using iex::sd::SDProject;

void LayOut(SDProject& p, const char* kind, bool layered, bool decarbonator, bool downstream,
            const char* softeningProcess)
{
    p.Detail("arrangement/ds.type").SetValue(wxString(kind));
    p.Detail("arrangement/ds.layered.bed").SetValue(layered);
    p.Detail("arrangement/ds.use.decarbonator").SetValue(decarbonator);
    p.Detail("arrangement/ds.downstream.decarb").SetValue(downstream);
    p.Detail("arrangement/ds.process.s").SetValue(wxString(softeningProcess));
    p.AllocateArrangement(true);
}

// The drawing follows the steps and the decarbonator; "downstream" only names a decarbonator
// that is there, and only behind both steps.
TEST(SdArrangement, PlantDrawingFollowsStepsAndDecarbonator)
{
    const std::vector<std::string> single = {"SINGLE_FILTER", "SINGLE_FILTER_SD", "SOFTENING"};
    const std::vector<std::string> dealkalizer = {"SINGLE_FILTER", "SINGLE_FILTER_SD", "DEALKALIZATION"};
    struct Case
    {
        const char* kind;
        bool layered, decarbonator, downstream;
        const char* process;
        std::string graphic;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {"DS", false, false, false, "GS", "DOWN_DOUBLE_FILTER", {"DOUBLE_FILTER_SD"}},
        {"DS", false, false, true, "GS", "DOWN_DOUBLE_FILTER", {"DOUBLE_FILTER_SD"}},
        {"DS", false, true, false, "GS", "DOWN_DOUBLE_FILTER_DEGASSER", {"DOUBLE_FILTER_SD"}},
        {"DS", false, true, true, "GS", "DOWN_DOUBLE_FILTER_DEGASSER_DOWNSTREAM", {"DOUBLE_FILTER_SD"}},
        {"DS", true, false, false, "UC", "DOWN_SINGLE_FILTER_TWO_RESINS", {"SINGLE_FILTER_TWO_RESINS_LAYERED_SD"}},
        {"DS", true, true, true, "UC", "DOWN_SINGLE_FILTER_TWO_RESINS_DEGASSER_DOWNSTREAM",
         {"SINGLE_FILTER_TWO_RESINS_LAYERED_SD"}},
        // Any other kind text is both steps.
        {"", false, true, false, "GS", "DOWN_DOUBLE_FILTER_DEGASSER", {"DOUBLE_FILTER_SD"}},
        {"DG", false, false, false, "GS", "DOWN_SINGLE_FILTER", dealkalizer},
        {"DG", false, true, true, "GS", "DOWN_SINGLE_FILTER_DEGASSER", dealkalizer},
        {"DG", true, true, true, "GS", "DOWN_SINGLE_FILTER_DEGASSER", dealkalizer},
        // A softener alone is drawn by its flow direction; it has no decarbonator to draw.
        {"SG", false, true, true, "GS", "DOWN_SINGLE_FILTER", single},
        {"SG", true, false, false, "WS", "UP_SINGLE_FILTER", single},
    };
    auto p = sdproj::NewBareProject();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.kind) + (c.layered ? " layered" : "") + (c.decarbonator ? " decarbonator" : "") +
                     (c.downstream ? " downstream" : "") + " " + c.process);
        LayOut(*p, c.kind, c.layered, c.decarbonator, c.downstream, c.process);
        const auto types = p->GetGraphicConfigTypes();
        ASSERT_EQ(types.size(), 1u);
        EXPECT_EQ(types.front().first, c.graphic);
        EXPECT_EQ(types.front().second, c.parts);
    }
}

// What the queries hand out for a step the line does not have: the empty description, whose
// texts read "-".
TEST(SdArrangement, AStepTheLineLacksIsTheEmptyDescription)
{
    auto p = sdproj::NewBareProject();
    struct Case
    {
        const char* kind;
        bool twoSteps;
        SDProject::StepType lacking; // STEP_NONE: the line has both
    };
    const Case cases[] = {{"DS", true, SDProject::STEP_NONE},
                          {"other", true, SDProject::STEP_NONE},
                          {"DG", false, SDProject::STEP_SOFTENING},
                          {"SG", false, SDProject::STEP_DEALKALIZATION}};
    auto expectEmpty = [&](const SDProject::SDStepInfo& s) {
        EXPECT_EQ(s.stepNo, -1);
        EXPECT_EQ(s.filterNo, -1);
        EXPECT_EQ(s.compartmentNo, -1);
        EXPECT_EQ(s.componentNo, -1);
        EXPECT_TRUE(s.kind.empty());
        EXPECT_TRUE(s.regenerant.empty());
        EXPECT_EQ(s.stepType, SDProject::STEP_NONE);
        EXPECT_EQ(s.config, "-");
        EXPECT_EQ(s.process, "-");
        EXPECT_EQ(s.title, "-");
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        LayOut(*p, c.kind, false, false, false, "GS");
        EXPECT_EQ(p->HasTwoSteps(), c.twoSteps);
        const unsigned steps = c.twoSteps ? 2u : 1u;
        ASSERT_EQ(p->GetStepInfos().size(), steps);
        for (unsigned n : {0u, steps + 1})
        {
            SCOPED_TRACE(n);
            expectEmpty(p->GetStepInfo(n));
            EXPECT_EQ(p->GetStepConfig(n), "-");
            EXPECT_EQ(p->GetStepProcess(n), "-");
            EXPECT_EQ(p->GetStepTitle(n), "-");
        }
        if (c.lacking != SDProject::STEP_NONE)
        {
            expectEmpty(p->GetStepInfo(c.lacking));
            EXPECT_EQ(p->GetStepConfig(c.lacking), "-");
            EXPECT_EQ(p->GetStepProcess(c.lacking), "-");
            EXPECT_EQ(p->GetStepTitle(c.lacking), "-");
        }
        // The steps the line has are numbered from 1 in the data tree.
        for (unsigned n = 1; n <= steps; ++n)
        {
            const SDProject::SDStepInfo s = p->GetStepInfo(n);
            EXPECT_EQ(s.stepNo, static_cast<int>(n));
            EXPECT_EQ(s.filterNo, 1);
            EXPECT_EQ(s.compartmentNo, 1);
            EXPECT_EQ(p->GetStepInfo(s.stepType).stepNo, s.stepNo);
        }
    }
}

// An edit on a page sets back the messages of its page and of every page after it (the
// water-analysis page is 0, the regeneration sequence 5); a message shown on two pages goes with
// the earlier of them. A page number outside them sets back nothing.
TEST(SdArrangement, AnEditSetsBackTheMessagesFromItsPageOn)
{
    auto p = sdproj::NewBareProject();
    const std::vector<int> water = {0, 1, 2, 3, 17, 18}, arrangement = {4}, resins = {5, 20},
                           plant = {8, 9, 10, 11, 12, 13, 19}, filter = {6, 7, 14}, sequence = {15, 16, 21};
    auto join = [](std::initializer_list<const std::vector<int>*> parts) {
        std::vector<int> ids;
        for (const std::vector<int>* part : parts)
            ids.insert(ids.end(), part->begin(), part->end());
        return ids;
    };
    const std::vector<int> all = join({&water, &arrangement, &resins, &plant, &filter, &sequence});
    ASSERT_EQ(all.size(), 22u);
    struct Case
    {
        int page;
        std::vector<int> kept;
    };
    const Case cases[] = {{-1, all},
                          {0, {}},
                          {1, water},
                          {2, join({&water, &arrangement})},
                          {3, join({&water, &arrangement, &resins})},
                          {4, join({&water, &arrangement, &resins, &plant})},
                          {5, join({&water, &arrangement, &resins, &plant, &filter})},
                          {6, all}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.page);
        for (int id : all)
            p->SetMessage(static_cast<SDMessages>(id));
        p->ResetMessages(c.page);
        auto& manager = p->GetDesign()->GetMessageManager();
        for (int id : all)
        {
            const auto it = manager.FindMessage(id);
            ASSERT_NE(it, manager.MessagesEnd()) << id;
            const bool kept = std::find(c.kept.begin(), c.kept.end(), id) != c.kept.end();
            EXPECT_EQ(it->active, kept) << id;
        }
    }
}

} // namespace
