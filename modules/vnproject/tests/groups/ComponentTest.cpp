/*
 * Exercises the steps and sums a component holds: inserting, copying, removing and limiting steps,
 * rewriting the sums, and saving and loading both as XML. The sequence cases start from Sequence,
 * change the component through its own calls and compare mostly the text Layout makes of it, so a
 * wrong order, number or volume shows in one comparison. The volume travels with a step when its
 * number changes and so tells where the step came from. The XML cases save into text, parse it and
 * load it again, and also cover elements that must be refused.
 */
#include "GroupsTestSupport.h"

#include <vnproject/groups/ComponentData.h>
#include <vnproject/groups/PassData.h>
#include <vnproject/groups/RegSeqStepData.h>

#include <wx/xml/xml.h>

using namespace groupstest;

namespace
{

// No logger is given to it; the groups in these tests are built on it and have to work without
// one.
const LoggerRef kLog;

// A component whose steps carry the given types, numbered from 1, each with a distinct volume.
ComponentData Sequence(const std::vector<std::string>& types)
{
    ComponentData c(1, kLog);
    long number = 1;
    for (const auto& type : types)
    {
        // The reference leads into the step that the component holds, so the details added below
        // belong to the component and not to a copy.
        DetailList& d = c.InsertRegSeqStep(number)->GetDetails();
        Add(d, "regseqstep/type", "string", wxString(type));
        Add(d, "regseqstep/medium", "string", "REGSEQ_DEMI_WATER");
        Add(d, "regseqstep/removeable", "bool", "0");
        Add(d, "regseqstep/active", "bool", "1");
        // Ten times the number given here, so step 3 gets 30. Renumbering leaves the detail alone:
        // "4:C:30" later on is the step that began as number 3, and a volume of 0 marks a newly
        // inserted one.
        Add(d, "regseqstep/vol", "double", wxString::Format("%ld", number * 10));
        ++number;
    }
    return c;
}

// "number:type:volume" of every step, checking that each key equals its step's id.
std::vector<std::string> Layout(const ComponentData& c)
{
    std::vector<std::string> out;
    for (const auto& [number, step] : c.GetRegSeqSteps())
    {
        EXPECT_EQ(number, step.GetId());
        // The %g format prints 10.0 as "10", which lets the expected texts do without decimals.
        out.push_back(std::to_string(number) + ":" +
                      step.GetDetails().GetDetail("regseqstep/type")->GetStdStringValue() + ":" +
                      wxString::Format("%g", step.GetDetails().GetDetail("regseqstep/vol")->GetDoubleValue())
                          .ToStdString());
    }
    return out;
}

using Strings = std::vector<std::string>;

TEST(RegSeqStep, TypeComparisonIsExactAndActiveFlagIsKept)
{
    RegSeqStepData step(2, kLog);
    Add(step.GetDetails(), "regseqstep/type", "string", "REGSEQ_Bw");
    // The two names differ only in the case of the last letter, so a comparison that ignores case
    // fails here.
    EXPECT_FALSE(RegSeqStepContainsType(step, "REGSEQ_BW"));
    EXPECT_TRUE(RegSeqStepContainsType(step, "REGSEQ_Bw"));
    // The flag is stored as 0 before AddDetailActive runs, so the call has to leave an existing
    // detail alone. The fresh step below has no such detail and gets one that reads as true.
    Add(step.GetDetails(), "regseqstep/active", "bool", "0");
    step.AddDetailActive();
    EXPECT_FALSE(RegSeqStepIsActive(step));
    RegSeqStepData fresh(kLog);
    fresh.AddDetailActive();
    EXPECT_TRUE(RegSeqStepIsActive(fresh));
    EXPECT_EQ(fresh.GetNodeName(), "regseqstep");
}

TEST(ComponentSequence, DuplicateInsertRemoveAndLimitKeepNumbersAndIdsInStep)
{
    ComponentData c = Sequence({"A", "B", "A", "C"});
    // The last "A" is step 3. Its copy takes number 4 with the same volume of 30, and "C" moves
    // from 4 to 5.
    RegSeqStepData* copy = c.DublicateLastRegSeqStepOfType("A");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetId(), 4);
    EXPECT_EQ(Layout(c), (Strings{"1:A:10", "2:B:20", "3:A:30", "4:A:30", "5:C:40"}));
    // Without a step of the type there is nothing to copy, and the result is null.
    EXPECT_EQ(c.DublicateLastRegSeqStepOfType("Z"), nullptr);

    ComponentData three = Sequence({"A", "B", "C"});
    // Position 2 means behind step 2: the new step becomes number 3 and "C" moves from 3 to 4. The
    // two flags are removeable first, then active, as the detail checks below confirm.
    RegSeqStepData* inserted = three.InsertRegSeqStepAtPos(2, "N", "M", true, false);
    ASSERT_NE(inserted, nullptr);
    EXPECT_EQ(Layout(three), (Strings{"1:A:10", "2:B:20", "3:N:0", "4:C:30"}));
    EXPECT_TRUE(inserted->FindDetail("regseqstep/removeable")->GetBoolValue());
    EXPECT_FALSE(inserted->FindDetail("regseqstep/active")->GetBoolValue());
    EXPECT_EQ(inserted->FindDetail("regseqstep/medium")->GetStringValue(), "M");
    // Position 4 equals the number of steps and appends. Position 9 lies past the end, gives null
    // and leaves the five steps as they are.
    EXPECT_NE(three.InsertRegSeqStepAtPos(4, "E", "M", false, true), nullptr);
    EXPECT_EQ(Layout(three).back(), "5:E:0");
    EXPECT_EQ(three.InsertRegSeqStepAtPos(9, "E", "M", false, true), nullptr);
    EXPECT_EQ(three.GetRegSeqSteps().size(), 5u);

    ComponentData removal = Sequence({"A", "B", "A", "C"});
    // Counting the "A" steps from zero, 2 finds none and nothing is removed, while 1 finds the one
    // at number 3. Its removal closes the gap, so "C" moves from 4 to 3 and keeps its volume of
    // 40.
    removal.RemoveRegSeqStep("A", 2);
    EXPECT_EQ(removal.GetRegSeqSteps().size(), 4u);
    removal.RemoveRegSeqStep("A", 1);
    EXPECT_EQ(Layout(removal), (Strings{"1:A:10", "2:B:20", "3:C:40"}));

    ComponentData limited = Sequence({"A", "A", "A", "B"});
    // The first "A" stays and numbers 2 and 3 go. Unlike the removal above, this does not
    // renumber: "B" stays at 4 and the keys have a gap.
    limited.LimitNumberOfRegenerationSteps("A", 1);
    EXPECT_EQ(Layout(limited), (Strings{"1:A:10", "4:B:40"}));
}

TEST(ComponentSequence, InsertAfterTypeVariants)
{
    ComponentData c = Sequence({"BW", "REGEN", "RINSE"});
    // The new step takes number 3, right behind "REGEN", and pushes "RINSE" to 4. The id check on
    // the existing step further down relies on that.
    RegSeqStepData* after = c.InsertStepAfterLastStepOfType("REGEN", "DISPL", "W", true, true);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(Layout(c), (Strings{"1:BW:10", "2:REGEN:20", "3:DISPL:0", "4:RINSE:30"}));
    EXPECT_EQ(c.InsertStepAfterLastStepOfType("NONE", "X", "W", true, true), nullptr);

    // Exists already: returned unchanged.
    RegSeqStepData* existing = c.InsertRegSeqStepAfterStepIfNotExists("BW", "RINSE", "W");
    ASSERT_NE(existing, nullptr);
    EXPECT_EQ(existing->GetId(), 4);
    EXPECT_EQ(c.GetRegSeqSteps().size(), 4u);
    // When the step to insert behind is missing, the result is null; the new step is not appended
    // at the end instead.
    EXPECT_EQ(c.InsertRegSeqStepAfterStepIfNotExists("NONE", "NEW", "W"), nullptr);

    // "BW" is number 1, so the new step becomes 2 and the three behind it each move up by one,
    // "REGEN" with its 20 from 2 to 3.
    RegSeqStepData* made = c.InsertRegSeqStepAfterStepIfNotExists("BW", "SOAK", "W2");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetId(), 2);
    EXPECT_EQ(Layout(c), (Strings{"1:BW:10", "2:SOAK:0", "3:REGEN:20", "4:DISPL:0", "5:RINSE:30"}));
    EXPECT_EQ(made->FindDetail("regseqstep/medium")->GetStringValue(), "W2");
}

TEST(ComponentSequence, NeedsInitMarksOnlyStepsOfTheType)
{
    ComponentData c = Sequence({"A", "B", "A"});
    c.SetNeedsInitForAllRegSeqSteps("A", "regseqstep/vol");
    EXPECT_TRUE(c.FindDetail("regseqstep/vol", 1)->NeedsInit());
    EXPECT_FALSE(c.FindDetail("regseqstep/vol", 2)->NeedsInit());
    EXPECT_TRUE(c.FindDetail("regseqstep/vol", 3)->NeedsInit());
    // An unknown step number throws here; it does not come back as null.
    EXPECT_THROW(c.FindDetail("regseqstep/vol", 9), std::out_of_range);
    Add(c.GetDetails(), "compcomp/share", "double", "50");
    // The number -1 addresses the details of the component itself, not those of a step.
    EXPECT_DOUBLE_EQ(c.FindDetail("compcomp/share", -1)->GetDoubleValue(), 50.0);
}

TEST(ComponentSums, WriteRenumbersFromTheTemplateAndReadsBack)
{
    ComponentData c(1, kLog);
    // A component without sums has no template to take details from, so the call throws even
    // though the list to write is empty.
    EXPECT_THROW(c.WriteRegSeqSums({}), std::out_of_range);
    // The ids 0 and 7 leave a gap, so the ids 0, 1 and 2 found at the end show that writing
    // numbers the sums anew.
    for (long id : {0, 7})
    {
        DetailList& d = c.InsertRegSeqSum(id)->GetDetails();
        Add(d, "regseqsum/medium", "string", "OLD");
        Add(d, "regseqsum/sum", "double", "1");
        Add(d, "regseqsum/unit", "string", "m3");
    }
    // Each entry brings only a medium and a sum. The unit "m3" found in all three sums afterwards
    // can only come from a sum that was there before, and three entries against two stored sums
    // need one more to be made.
    c.WriteRegSeqSums({{"regseqsum/medium", "NaCl", "regseqsum/sum", 4.5},
                       {"regseqsum/medium", "HCl", "regseqsum/sum", 2.0},
                       {"regseqsum/medium", "Water", "regseqsum/sum", 30.0}});
    const auto sums = c.GetRegSeqSums("regseqsum/medium", "regseqsum/sum");
    ASSERT_EQ(sums.size(), 3u);
    EXPECT_EQ(sums[1].medium, "HCl");
    EXPECT_DOUBLE_EQ(sums[2].sum, 30.0);
    EXPECT_EQ(sums[0].mediumKey, "regseqsum/medium");
    std::vector<long> ids;
    for (const auto& [id, sum] : c.GetRegSeqSumGroups())
    {
        ids.push_back(id);
        EXPECT_EQ(sum.GetId(), id);
        EXPECT_EQ(sum.GetDetails().GetDetail("regseqsum/unit")->GetStringValue(), "m3");
    }
    EXPECT_EQ(ids, (std::vector<long>{0, 1, 2}));
}

TEST(ComponentXml, RoundTripAndLoadRules)
{
    ComponentData c = Sequence({"A", "B"});
    Add(c.InsertRegSeqSum(0)->GetDetails(), "regseqsum/sum", "double", "3");
    Add(c.GetDetails(), "compcomp/share", "double", "60");
    const std::string text = SaveText([&](wxXmlNode* root) { c.Save(root); });
    auto doc = Parse(text);
    wxXmlNode* node = FirstElement(doc->GetRoot(), "component");
    // The order of the children is part of the check: details first, then the steps, then the
    // sums.
    EXPECT_EQ(ChildNames(node), (Strings{"details", "regseqstep", "regseqstep", "regseqsum"}));

    ComponentData loaded(kLog);
    ASSERT_TRUE(loaded.Load(node));
    // Comparing the second text with the first covers every value that is saved, without listing
    // them one by one.
    EXPECT_EQ(SaveText([&](wxXmlNode* root) { loaded.Save(root); }), text);

    // Loading replaces the steps but only updates or adds sums; of two steps with one id the
    // first is kept.
    ComponentData target = Sequence({"X", "Y", "Z"});
    Add(target.InsertRegSeqSum(5)->GetDetails(), "regseqsum/sum", "double", "9");
    auto dup = Parse(R"(<component id="4">
        <regseqstep id="1"><details><detail class="regseqstep" name="type" type="string" unit="-" value="FIRST" rangeflag="0"/></details></regseqstep>
        <regseqstep id="1"><details><detail class="regseqstep" name="type" type="string" unit="-" value="SECOND" rangeflag="0"/></details></regseqstep>
        <regseqsum id="0"><details/></regseqsum></component>)");
    ASSERT_TRUE(target.Load(dup->GetRoot()));
    EXPECT_EQ(target.GetId(), 4);
    ASSERT_EQ(target.GetRegSeqSteps().size(), 1u);
    EXPECT_TRUE(RegSeqStepContainsType(target.GetRegSeqSteps().at(1), "FIRST"));
    // Sum 5 was there before the load and stays, and sum 0 is added from the element, which makes
    // two.
    EXPECT_EQ(target.GetRegSeqSumGroups().size(), 2u);

    // An element without an id, a step without one and a sum whose id is not a number: each makes
    // Load return false, not throw.
    for (const char* bad : {R"(<component/>)", R"(<component id="1"><regseqstep/></component>)",
                            R"(<component id="1"><regseqsum id="z"/></component>)"})
    {
        ComponentData failing(kLog);
        auto badDoc = Parse(bad);
        EXPECT_FALSE(failing.Load(badDoc->GetRoot())) << bad;
    }
}

} // namespace

// Groups built from a logger alone carry the node name of the element they write, as every other
// constructor of theirs gives it, and write and read their element under that name.
TEST(ComponentSequence, LoggerOnlyGroupsCarryTheirNodeNameAndWriteTheirElement)
{
    ComponentData component(kLog);
    PassData pass(kLog);
    StageData stage(kLog);
    EXPECT_EQ(component.GetNodeName(), "component");
    EXPECT_EQ(pass.GetNodeName(), "pass");
    EXPECT_EQ(stage.GetNodeName(), "stage");

    wxXmlNode parent(wxXML_ELEMENT_NODE, "p");
    // The id is set before saving so that the load at the end has a value to bring back.
    component.SetId(4);
    component.Save(&parent);
    pass.Save(&parent);
    stage.Save(&parent);
    std::vector<wxString> names;
    for (wxXmlNode* n = parent.GetChildren(); n; n = n->GetNext())
        names.push_back(n->GetName());
    EXPECT_EQ(names, (std::vector<wxString>{"component", "pass", "stage"}));

    ComponentData loaded(kLog);
    // The first child is the component, because it was saved first.
    EXPECT_TRUE(loaded.Load(parent.GetChildren()));
    EXPECT_EQ(loaded.GetId(), 4);
}
