/*
 * Tests the group tree of a membrane project, from passes and stages down to elements and their
 * streams, together with treatments, feed compounds and one water calculation. Many cases build a
 * tree in memory, save it as XML text, parse that and compare child names and ids, or load it into
 * a second tree. Count details held in the groups steer what Save writes, so groups beyond a count
 * exist in memory only. Lookups go by id from the top down, with -1 for a level that is not
 * addressed.
 */
#include "GroupsTestSupport.h"

#include <vnproject/groups/FeedCompoundData.h>
#include <vnproject/groups/PassData.h>
#include <vnproject/groups/ROProjectData.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace groupstest;

namespace
{

const LoggerRef kLog;

// A membrane project as the reverse-osmosis project allocates it: passes 1 and 2 with streams
// 0..5 and stages 1..4, each stage with streams 2..4 and elements 1..10 with streams 2..4.
std::unique_ptr<ROProjectData> AllocatedProject(long passCount, long treatCount)
{
    // Values are derived from ids, so a lookup shows which group it reached: recovery is 0.75 for
    // pass 1 and 0.8 for pass 2, flow is 10 * stream + pass, flux is 20 + element. Stages and
    // elements go beyond their counts of 2 and 6 to give Save something to leave out.
    auto data = std::make_unique<ROProjectData>(kLog);
    data->SetId(42);
    Add(data->GetDetails(), "arrangement/pass.count", "long", wxString::Format("%ld", passCount));
    Add(data->GetDetails(), "arrangement/treat.count", "long", wxString::Format("%ld", treatCount));
    Add(data->GetDetails(), "project/prj.title", "string", "Plant A");
    for (long p = 1; p <= 2; ++p)
    {
        PassData* pass = data->InsertPass(p);
        Add(pass->GetDetails(), "pass/stage.count", "long", "2");
        Add(pass->GetDetails(), "pass/recovery", "double", wxString::Format("%g", 0.7 + 0.05 * p));
        for (long s = 0; s <= 5; ++s)
            Add(pass->InsertStream(s)->GetDetails(), "stream/flow", "double",
                wxString::Format("%ld", s * 10 + p));
        for (long st = 1; st <= 4; ++st)
        {
            StageData* stage = pass->InsertStage(st);
            Add(stage->GetDetails(), "stage/element.count", "long", "6");
            Add(stage->GetDetails(), "stage/vessels", "long", wxString::Format("%ld", 5 - st));
            for (long s = 2; s <= 4; ++s)
                Add(stage->InsertStream(s)->GetDetails(), "stream/tds", "double", "100");
            for (long e = 1; e <= 10; ++e)
            {
                ElementData* element = stage->InsertElement(e);
                Add(element->GetDetails(), "element/flux", "double", wxString::Format("%ld", 20 + e));
                for (long s = 2; s <= 4; ++s)
                    Add(element->InsertStream(s)->GetDetails(), "stream/p", "double", "1000");
            }
        }
    }
    // Ids start below zero on purpose: with a count of 3 only 0 to 3 are saved, while -2 and -1
    // stay in memory.
    for (long t = -2; t <= 3; ++t)
        Add(data->InsertTreatment(t)->GetDetails(), "treat/amount", "double",
            wxString::Format("%ld", t + 10));
    return data;
}

std::string SaveProject(const ProjectData& data)
{
    return SaveText([&](wxXmlNode* root) { data.Save(root); });
}

wxXmlNode* ProjectNode(wxXmlDocument& doc)
{
    return FirstElement(doc.GetRoot(), "project");
}

TEST(MembraneTree, CountsDecideWhatIsWrittenAndTheRestStaysInMemory)
{
    auto data = AllocatedProject(1, 3);
    auto doc = Parse(SaveProject(*data));
    wxXmlNode* project = ProjectNode(*doc);
    EXPECT_EQ(ChildNames(project), (std::vector<std::string>{"details", "passes", "treatments"}));

    wxXmlNode* passes = FirstElement(project, "passes");
    EXPECT_EQ(ChildIds(passes), (std::vector<long>{1}));
    wxXmlNode* pass = FirstElement(passes, "pass");
    EXPECT_EQ(ChildNames(pass), (std::vector<std::string>{"details", "streams", "stages"}));
    EXPECT_EQ(ChildIds(FirstElement(pass, "streams")), (std::vector<long>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(ChildIds(FirstElement(pass, "stages")), (std::vector<long>{1, 2}));
    wxXmlNode* stage = FirstElement(FirstElement(pass, "stages"), "stage");
    EXPECT_EQ(ChildIds(FirstElement(stage, "elements")), (std::vector<long>{1, 2, 3, 4, 5, 6}));
    // The treatment count is an inclusive upper id starting at 0, so 3 gives four entries; passes,
    // stages and elements run from 1 to their count.
    EXPECT_EQ(ChildIds(FirstElement(project, "treatments")), (std::vector<long>{0, 1, 2, 3}));

    // Pass 2 stays in memory and comes back into the file when the count is raised.
    ASSERT_NE(data->GetPass(2), nullptr);
    // The ids are pass, stage, element and stream in that order; four times -1 addresses the
    // project's own details. Save reads the count anew, so no group has to be inserted.
    data->FindDetail("arrangement/pass.count", -1, -1, -1, -1)->SetValue(2L);
    auto again = Parse(SaveProject(*data));
    EXPECT_EQ(ChildIds(FirstElement(ProjectNode(*again), "passes")), (std::vector<long>{1, 2}));
}

TEST(MembraneTree, EmptyListsAndZeroCounts)
{
    // Treatment 0 exists in memory, yet a count of 0 drops the whole treatments element, and
    // without any pass there is no passes element either.
    ROProjectData bare(kLog);
    Add(bare.GetDetails(), "arrangement/pass.count", "long", "1");
    Add(bare.GetDetails(), "arrangement/treat.count", "long", "0");
    bare.InsertTreatment(0);
    auto doc = Parse(SaveProject(bare));
    EXPECT_EQ(ChildNames(ProjectNode(*doc)), (std::vector<std::string>{"details"}));

    bare.InsertPass(7); // above the count: an empty "passes" element
    auto doc2 = Parse(SaveProject(bare));
    EXPECT_EQ(ChildNames(ProjectNode(*doc2)), (std::vector<std::string>{"details", "passes"}));
    EXPECT_TRUE(ChildIds(FirstElement(ProjectNode(*doc2), "passes")).empty());

    // Unlike the project, a stage writes its streams and elements nodes even when they stay empty.
    StageData stage(3, kLog);
    Add(stage.GetDetails(), "stage/element.count", "long", "0");
    auto stageDoc = Parse(SaveText([&](wxXmlNode* root) { stage.Save(root); }));
    wxXmlNode* node = FirstElement(stageDoc->GetRoot(), "stage");
    EXPECT_EQ(ChildNames(node), (std::vector<std::string>{"details", "streams", "elements"}));
}

TEST(MembraneTree, ClosedCircuitPassWritesThreeStagesAndOneStagePerCycle)
{
    PassData pass(1, kLog);
    Add(pass.GetDetails(), "pass/stage.count", "long", "4");
    Add(pass.GetDetails(), "pass/ccd.cycle.count.rounded", "long", "5");
    // Two id ranges are written: ordinary stages stop at 3 although stage.count is 4, and cycle
    // stages run from 101 to 100 + 5 = 105. Stages 4 and 106 are the first ids beyond each range.
    for (long id : {1, 2, 3, 4, 101, 102, 103, 104, 105, 106})
        pass.InsertStage(id);
    StageData* cycle = pass.GetStage(101);
    // The two counts disagree to show which one is used: the cycle stage writes 2 of its 4
    // elements, following cycle/element.count and not the 8 of stage/element.count.
    Add(cycle->GetDetails(), "stage/element.count", "long", "8");
    Add(cycle->GetDetails(), "cycle/element.count", "long", "2");
    for (long e = 1; e <= 4; ++e)
        cycle->InsertElement(e);

    auto doc = Parse(SaveText([&](wxXmlNode* root) { pass.Save(root); }));
    wxXmlNode* stages = FirstElement(FirstElement(doc->GetRoot(), "pass"), "stages");
    EXPECT_EQ(ChildIds(stages), (std::vector<long>{1, 2, 3, 101, 102, 103, 104, 105}));
    wxXmlNode* stage101 = nullptr;
    for (wxXmlNode* s = stages->GetChildren(); s; s = s->GetNext())
        if (s->GetAttribute("id") == "101")
            stage101 = s;
    ASSERT_NE(stage101, nullptr);
    EXPECT_EQ(ChildIds(FirstElement(stage101, "elements")), (std::vector<long>{1, 2}));
}

TEST(MembraneTree, SavedTreeLoadsBackUnchanged)
{
    auto data = AllocatedProject(2, 3);
    // Comparing text covers order, number formatting and counts at once. It cannot show what Save
    // left out, so the absence of stage 3 is checked separately below.
    const std::string text = SaveProject(*data);

    auto doc = Parse(text);
    ROProjectData loaded(kLog);
    ASSERT_TRUE(loaded.Load(ProjectNode(*doc)));
    EXPECT_EQ(loaded.GetId(), 42);
    // Counts of the loaded copy are those of the file, so the same groups are written again.
    EXPECT_EQ(SaveProject(loaded), text);
    EXPECT_DOUBLE_EQ(loaded.FindDetail("element/flux", 2, 1, 5, -1)->GetDoubleValue(), 25.0);
    EXPECT_DOUBLE_EQ(loaded.FindDetail("stream/flow", 2, -1, -1, 3)->GetDoubleValue(), 32.0);
    // GetStage answers a missing id with null, where FindDetail would throw.
    EXPECT_EQ(loaded.GetPass(1)->GetStage(3), nullptr);
}

TEST(MembraneTree, LoadingMergesIntoAllocatedGroups)
{
    auto source = AllocatedProject(2, 3);
    source->FindDetail("pass/recovery", 1, -1, -1, -1)->SetValue(0.5);
    auto doc = Parse(SaveProject(*source));

    auto target = AllocatedProject(1, 3);
    PassData* pass1 = target->GetPass(1);
    // A detail the file lacks, to show that loading overwrites and adds but does not clear.
    Add(pass1->GetDetails(), "pass/only.here", "double", "4");
    ASSERT_TRUE(target->Load(ProjectNode(*doc)));
    EXPECT_EQ(target->GetPass(1), pass1); // updated in place
    EXPECT_DOUBLE_EQ(pass1->FindDetail("pass/recovery")->GetDoubleValue(), 0.5);
    EXPECT_DOUBLE_EQ(pass1->FindDetail("pass/only.here")->GetDoubleValue(), 4.0);
    EXPECT_NE(pass1->GetStage(4), nullptr); // beyond the file's count, still in memory
    EXPECT_EQ(target->GetPasses().size(), 2u);
}

// A stage the stored data add at or above the pass's first id starts as a copy of the pass's
// start: the values read go into its details, only a key the start lacks is logged as missing,
// and what the start holds beyond the file keeps its default. A stage below the first id, and a
// stage the pass already holds, are read as they always were.
TEST(MembraneTree, StoredStagesThePassLacksStartAsItsStart)
{
    // Collects the messages for counting. It is declared before the objects that log to it and so
    // outlives them.
    struct MissLog : ILogger
    {
        void Log(const std::string& message, const LogSource&) override { lines.push_back(message); }
        std::vector<std::string> lines;
    } log;
    const LoggerRef logger(&log);
    auto start = std::make_shared<StageData>(100, logger);
    Add(start->GetDetails(), "cycle/element.count", "long", "0");
    Add(start->GetDetails(), "cycle/pressure.feed", "double", "0");
    Add(start->InsertStream(3)->GetDetails(), "stream/tds", "double", "0");
    for (long e = 1; e <= 3; ++e)
        Add(start->InsertElement(e)->GetDetails(), "elemcycle/flux", "double", "7");

    PassData pass(1, logger);
    pass.SetStoredStageStart(100, start);
    // Inserted beforehand, stage 100 counts as held by the pass: loading updates it instead of
    // starting from a copy, although its id equals the first id.
    Add(pass.InsertStage(100)->GetDetails(), "cycle/own", "double", "5");

    // Both %d take the stage id, the second as the whole part of the feed pressure, so stage 101
    // stores 101.5. The start has no only.stored.
    const char* stage = R"(<stage id="%d"><details>
        <detail class="cycle" name="element.count" type="long" unit="" value="2" rangeflag="0"/>
        <detail class="cycle" name="pressure.feed" type="double" unit="" value="%d.5" rangeflag="1"/>
        <detail class="cycle" name="only.stored" type="double" unit="" value="9" rangeflag="0"/>
      </details><streams><stream id="3"><details>
        <detail class="stream" name="tds" type="double" unit="" value="40" rangeflag="0"/>
      </details></stream></streams><elements><element id="1"><details>
        <detail class="elemcycle" name="flux" type="double" unit="" value="21" rangeflag="0"/>
      </details><streams/></element></elements></stage>)";
    wxString text = "<r><pass id=\"1\"><stages>";
    // One id lies below the first id, one is held already and two get copied; the second copy
    // would reveal a start changed by the first.
    for (int id : {2, 100, 101, 102})
        text += wxString::Format(stage, id, id);
    text += "</stages></pass></r>";
    auto doc = Parse(text.utf8_string());
    ASSERT_TRUE(pass.Load(FirstElement(doc->GetRoot(), "pass")));

    const auto misses = [&log](const std::string& key) {
        return std::count(log.lines.begin(), log.lines.end(), "Detail: " + key + " doesn't exist.");
    };
    // Stages 2 (below the first id) and 100 (held already) log every key they lack; 101 and 102
    // only the one key their start lacks.
    for (const char* key : {"cycle/element.count", "cycle/pressure.feed", "stream/tds", "elemcycle/flux"})
        EXPECT_EQ(misses(key), 2) << key;
    EXPECT_EQ(misses("cycle/only.stored"), 4);
    EXPECT_EQ(pass.GetStage(2)->GetElement(2), nullptr);
    EXPECT_EQ(pass.GetStage(100)->GetElement(2), nullptr);
    EXPECT_DOUBLE_EQ(pass.FindDetail("cycle/own", 100, -1, -1)->GetDoubleValue(), 5.0);
    for (long id : {101L, 102L})
    {
        SCOPED_TRACE(id);
        const StageData* cycle = pass.GetStage(id);
        ASSERT_NE(cycle, nullptr);
        EXPECT_EQ(cycle->GetId(), id);
        EXPECT_EQ(pass.FindDetail("cycle/element.count", id, -1, -1)->GetLongValue(), 2);
        const DetailData* feed = pass.FindDetail("cycle/pressure.feed", id, -1, -1);
        // The expected value depends on the id, so two stages sharing one set of details would be
        // noticed.
        EXPECT_DOUBLE_EQ(feed->GetDoubleValue(), id + 0.5);
        EXPECT_EQ(feed->GetRangeFlag(), 1);
        EXPECT_DOUBLE_EQ(pass.FindDetail("stream/tds", id, -1, 3)->GetDoubleValue(), 40.0);
        EXPECT_DOUBLE_EQ(pass.FindDetail("elemcycle/flux", id, 1, -1)->GetDoubleValue(), 21.0);
        // Element 3 is not in the file and keeps the start's 7, while element 1 was overwritten
        // with 21.
        EXPECT_DOUBLE_EQ(pass.FindDetail("elemcycle/flux", id, 3, -1)->GetDoubleValue(), 7.0);
    }
    // The start itself is left as it was.
    EXPECT_EQ(start->GetDetails().GetDetail("cycle/element.count")->GetLongValue(), 0);
    EXPECT_EQ(start->GetDetails().Size(), 2u);
}

TEST(MembraneTree, ElementsWithoutValidIdFailTheLoad)
{
    // Each document spoils one id: missing or not a number on the project, missing on a pass and
    // on a stream, not a number on a treatment. A failure deep in the tree has to come up as false
    // from the project's Load.
    const char* documents[] = {
        R"(<r><project><passes/></project></r>)",
        R"(<r><project id="x"><passes/></project></r>)",
        R"(<r><project id="1"><passes><pass><details/></pass></passes></project></r>)",
        R"(<r><project id="1"><passes><pass id="1"><streams><stream/></streams></pass></passes></project></r>)",
        R"(<r><project id="1"><treatments><treatment id="a"/></treatments></project></r>)",
    };
    for (const char* text : documents)
    {
        auto doc = Parse(text);
        ROProjectData data(kLog);
        EXPECT_FALSE(data.Load(ProjectNode(*doc))) << text;
    }
    // What was read before the failure stays.
    auto doc = Parse(
        R"(<r><project id="1"><passes><pass id="3"/><pass id="q"/><pass id="4"/></passes></project></r>)");
    // Reading follows document order and stops at the first bad id: pass 3 is kept and pass 4 is
    // not reached. After false, a caller holds a partly filled project.
    ROProjectData data(kLog);
    EXPECT_FALSE(data.Load(ProjectNode(*doc)));
    EXPECT_NE(data.GetPass(3), nullptr);
    EXPECT_EQ(data.GetPass(4), nullptr);
}

TEST(MembraneTree, LookupsByIdRouteOrThrow)
{
    auto data = AllocatedProject(2, 3);
    // With pass -1 the search stays at the project, and the other three ids are ignored.
    EXPECT_EQ(data->FindDetail("project/prj.title", -1, 5, 5, 5)->GetStringValue(), "Plant A");
    EXPECT_THROW(data->FindDetail("pass/recovery", 5, -1, -1, -1), std::out_of_range);
    PassData* pass = data->GetPass(1);
    // With stage -1 the element argument is not looked at.
    EXPECT_NE(pass->FindDetail("pass/recovery", -1, 7, -1), nullptr);
    // A missing stream gives null here, but a missing stage or element on the way to it throws, so
    // callers have to expect both.
    EXPECT_EQ(pass->FindStreamDetails(-1, -1, 9), nullptr);
    EXPECT_THROW(pass->FindStreamDetails(9, -1, 2), std::out_of_range);
    EXPECT_THROW(pass->FindDetail("stream/tds", 1, 11, 2), std::out_of_range);
    EXPECT_NE(pass->FindStreamDetails(1, 4, 3), nullptr);
    EXPECT_EQ(data->InsertPass(1), pass);
    EXPECT_THROW(data->FindTreatmentDetail("treat/amount", 9), std::out_of_range);
    EXPECT_DOUBLE_EQ(data->FindTreatmentDetail("treat/amount", -2)->GetDoubleValue(), 8.0);
}

// A missing pass, stage, element, stream or treatment named by its id fails with one text at
// every level, whichever standard library the program runs on.
TEST(MembraneTree, MissingChildOfAnyLevelThrowsTheKeyedLookupError)
{
    auto data = AllocatedProject(2, 3);
    const ROProjectData& constant = *data;
    PassData* pass = data->GetPass(1);
    StageData* stage = pass->GetStage(1);
    // Each entry asks for one child that does not exist. The lambdas delay the calls, which would
    // otherwise throw while the list is being built.
    const NamedLookups lookups = {
        {"pass", [&] { data->FindDetail("pass/recovery", 5, -1, -1, -1); }},
        {"pass of the read-only tree", [&] { constant.FindDetail("pass/recovery", 5, -1, -1, -1); }},
        {"pass stream", [&] { pass->FindDetail("stream/flow", -1, -1, 9); }},
        {"stage", [&] { pass->FindDetail("stream/tds", 7, -1, 2); }},
        {"stage of a stream list", [&] { pass->FindStreamDetails(9, -1, 2); }},
        {"element", [&] { pass->FindDetail("stream/tds", 1, 11, 2); }},
        {"element of a stream list", [&] { stage->FindStreamDetails(11, 2); }},
        {"stage stream", [&] { stage->FindDetail("stream/tds", -1, 7); }},
        {"treatment", [&] { data->FindTreatmentDetail("treat/amount", 9); }},
        {"treatment of the read-only tree", [&] { constant.FindTreatmentDetail("treat/amount", 9); }},
    };
    ExpectKeyedLookupErrors(lookups);
}

TEST(MembraneTree, CopiesAreDeepAndMovesEmptyTheSource)
{
    auto data = AllocatedProject(2, 3);
    ROProjectData copy(*data);
    // The original must stay at 0.7 + 0.05 * 1 = 0.75; with shared passes both would show 0.1.
    copy.FindDetail("pass/recovery", 1, -1, -1, -1)->SetValue(0.1);
    EXPECT_DOUBLE_EQ(data->FindDetail("pass/recovery", 1, -1, -1, -1)->GetDoubleValue(), 0.75);
    std::unique_ptr<ProjectData> clone = data->Clone();
    EXPECT_NE(dynamic_cast<ROProjectData*>(clone.get()), nullptr);
    // The source is read after the move on purpose, since its pass list has to be empty then.
    ROProjectData moved(std::move(copy));
    EXPECT_TRUE(copy.GetPasses().empty());
    EXPECT_EQ(moved.GetPasses().size(), 2u);
}

TEST(FeedCompound, SavesAndLoadsItsNumberedDetails)
{
    FeedCompoundData compound(kLog);
    compound.SetId(3);
    Add(*compound.GetDetails(), "feedcompound/name", "string", "Acetate");
    auto doc = Parse(SaveText([&](wxXmlNode* root) { compound.Save(root); }));
    wxXmlNode* node = FirstElement(doc->GetRoot(), "feedcompound");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetAttribute("id"), "3");
    EXPECT_EQ(ChildNames(node), (std::vector<std::string>{"details"}));

    FeedCompoundData bad(kLog);
    auto badDoc = Parse(
        R"(<feedcompound id="abc"><details><detail class="feedcompound" name="x" type="double" unit="-" value="1" rangeflag="0"/></details></feedcompound>)");
    // A bad id ends the load before the details are taken over, so the valid detail beside it does
    // not arrive.
    EXPECT_FALSE(bad.Load(badDoc->GetRoot()));
    EXPECT_EQ(bad.GetDetails()->Size(), 0u);

    auto twice = Parse(
        R"(<treatment id="5"><details><detail class="treat" name="a" type="double" unit="-" value="1" rangeflag="0"/></details><details><detail class="treat" name="a" type="double" unit="-" value="2" rangeflag="0"/><detail class="treat" name="b" type="double" unit="-" value="3" rangeflag="0"/></details></treatment>)");
    TreatmentData treatment(kLog);
    // Both details lists are read in turn: a is first 1, then overwritten with 2, and b is added
    // as 3.
    ASSERT_TRUE(treatment.Load(twice->GetRoot()));
    EXPECT_EQ(treatment.GetId(), 5);
    EXPECT_DOUBLE_EQ(treatment.FindDetail("treat/a")->GetDoubleValue(), 2.0);
    EXPECT_DOUBLE_EQ(treatment.FindDetail("treat/b")->GetDoubleValue(), 3.0);

    auto noDetails = Parse(R"(<feedcompound id="2"/>)");
    // A node without details loads successfully and leaves the existing name in place.
    EXPECT_TRUE(compound.Load(noDetails->GetRoot()));
    EXPECT_EQ(compound.GetDetails()->Size(), 1u);
}

TEST(EndWater, WorkedValues)
{
    // The expected numbers fit na = 247 * 1 / 247 = 1, sio2 = 0.1 * 1 and cl = 0.00008 * 247 * 1 =
    // 0.01976, with oh as the rest, 1 - 0.01976 = 0.98024.
    const EndWaterAnalysisDemi a = CalculateEndWaterAnalysis(247.0, 0.1, 1.0);
    EXPECT_DOUBLE_EQ(a.na, 1.0);
    EXPECT_DOUBLE_EQ(a.cl, 0.01976);
    EXPECT_DOUBLE_EQ(a.sio2, 0.1);
    EXPECT_DOUBLE_EQ(a.oh, 0.98024);
    // Here the first and third arguments multiply to 0.25, which gives cl = 0.00008 * 0.25 =
    // 0.00002, and sio2 is 0.02 * 0.5 = 0.01.
    const EndWaterAnalysisDemi b = CalculateEndWaterAnalysis(0.5, 0.02, 0.5);
    EXPECT_NEAR(b.na, 0.25 / 247.0, 1e-15);
    EXPECT_DOUBLE_EQ(b.cl, 0.00002);
    EXPECT_DOUBLE_EQ(b.sio2, 0.01);
    EXPECT_DOUBLE_EQ(b.oh, b.na - b.cl);
}

} // namespace
