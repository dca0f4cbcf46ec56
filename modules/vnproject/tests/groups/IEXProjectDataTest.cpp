/*
 * Tests how a project tree of steps, filters, compartments and components is saved, loaded,
 * copied, looked up and allocated, and how its regeneration sequence is converted to flat records
 * and back. Most tests build a tree, by hand or through FullProject, and then compare saved XML
 * text, object identity or single details. Two ways of holding filters run through them: steps
 * that refer to filters of the project, and steps that own theirs. Groups are loaded from the
 * catalogue installed by the base fixture, so the module type is set on the data before anything
 * depends on its defaults. An allocator at the end builds the same tree from a fixed layout.
 */
#include "GroupsTestSupport.h"

#include <vnproject/groups/ArrangementAllocator.h>
#include <vnproject/groups/IEXProjectData.h>

#include <functional>
#include <stdexcept>
#include <vector>

using namespace groupstest;

namespace
{

const LoggerRef kLog;
using Strings = std::vector<std::string>;

class IEXProjectTest : public GroupsTest
{
protected:
    static std::string SaveProject(const ProjectData& data)
    {
        // Save adds a "project" element below the given root, which ProjectNode finds again after
        // parsing. Two trees count as equal in these tests when their texts are equal.
        return SaveText([&](wxXmlNode* root) { data.Save(root); });
    }
    static wxXmlNode* ProjectNode(wxXmlDocument& doc) { return FirstElement(doc.GetRoot(), "project"); }

    // The derived quantities follow from q: with q = 10 the volume is 5 and the bed volumes are 1.
    // Duration 0.5 and specific flow 4 are the same for every step, so a test that needs two
    // distinguishable steps has to change one of them itself.
    static RegSeqStepData* AddSequenceStep(IEXProjectData& data, long id, const char* type, bool active,
                                           double q, double v = 2.5)
    {
        // try_emplace keeps a step that already has this id, so calling this twice with one id
        // overwrites the details of the same step. The pointer refers into the project's list.
        RegSeqStepData* step =
            &data.GetRegSeqStepList().try_emplace(id, static_cast<int>(id), kLog).first->second;
        DetailList& d = step->GetDetails();
        // The group has to be loaded first: it creates the details that the SetValue calls below
        // look up.
        d.LoadGroup("VE", "regseqstep");
        d.GetDetail("regseqstep/type")->SetValue(wxString(type));
        d.GetDetail("regseqstep/medium")->SetValue(wxString("REGSEQ_DEMI_WATER"));
        d.GetDetail("regseqstep/active")->SetValue(active);
        d.GetDetail("regseqstep/q")->SetValue(q);
        d.GetDetail("regseqstep/v")->SetValue(v);
        d.GetDetail("regseqstep/vol")->SetValue(q * 0.5);
        d.GetDetail("regseqstep/bv")->SetValue(q * 0.1);
        d.GetDetail("regseqstep/t")->SetValue(0.5);
        d.GetDetail("regseqstep/q.bv")->SetValue(4.0);
        return step;
    }

    // Project filter 3 shared by steps 1 and 2, an owning step 5, feed compounds and a sequence.
    static std::unique_ptr<IEXProjectData> FullProject()
    {
        // The values below are checked by number in several tests: project id 11, filter id 3,
        // diameter 2.4 and share 100.
        auto data = std::make_unique<IEXProjectData>(kLog);
        data->SetModuleType("VE");
        data->SetId(11);
        Add(data->GetDetails(), "project/prj.title", "string", "Line 1");
        // The filter exists before the steps because both receive this same shared object.
        std::shared_ptr<FilterData> filter = data->InsertFilter(3);
        Add(filter->GetDetails(), "filter/diameter", "double", "2.4");
        Add(filter->InsertCompartment(1)->InsertComponent(1)->GetDetails(), "compcomp/share", "double",
            "100");
        for (long s : {1, 2})
        {
            // With true the step refers to filters of the project; the tests see this again
            // through UseFilterRefs.
            StepData* step = data->InsertStep(s, true);
            Add(step->GetDetails(), "step/cond.chemical", "double", wxString::Format("%ld", s));
            // The filter's key inside a step is the step's own number, not 3. Filter 3 is
            // therefore filter 1 of step 1 and filter 2 of step 2, and lookups through step 2 must
            // use 2.
            step->InsertFilter(s, filter);
            Add(step->InsertComponent(1)->GetDetails(), "stepcomp/resin", "string", "SAC gel 1");
        }
        DetailList& compound = *data->InsertFeedCompound(0)->GetDetails();
        compound.LoadGroup("VE", "feedcompound");
        compound.GetDetail("feedcompound/name")->SetValue(wxString("Acetate"));
        AddSequenceStep(*data, 0, "REGSEQ_BW", true, 10.0);
        AddSequenceStep(*data, 1, "REGSEQ_REGEN", true, 4.0);
        return data;
    }
};

// Details are written even when empty, while an empty list leaves no element. The order matters
// for loading: filters have to precede steps, or the steps can't find the filters they refer to.
TEST_F(IEXProjectTest, ListsAreWrittenInOrderAndOnlyWhenNotEmpty)
{
    IEXProjectData empty(kLog);
    auto doc = Parse(SaveProject(empty));
    EXPECT_EQ(ChildNames(ProjectNode(*doc)), (Strings{"details"}));

    // A project with a sequence and nothing else shows that the lists are left out one by one and
    // not all together.
    IEXProjectData onlySequence(kLog);
    onlySequence.SetModuleType("VE");
    AddSequenceStep(onlySequence, 0, "REGSEQ_BW", true, 1.0);
    auto doc2 = Parse(SaveProject(onlySequence));
    EXPECT_EQ(ChildNames(ProjectNode(*doc2)), (Strings{"details", "regseqsteps"}));

    auto full = FullProject();
    auto doc3 = Parse(SaveProject(*full));
    EXPECT_EQ(ChildNames(ProjectNode(*doc3)),
              (Strings{"details", "filters", "steps", "feedcompounds", "regseqsteps"}));
}

// Comparing the text again after loading covers every saved value, but it can't show whether the
// steps share one filter object or hold equal copies. The pointer comparisons below do that.
TEST_F(IEXProjectTest, SavedTreeLoadsBackUnchangedWithSharedFilters)
{
    auto full = FullProject();
    const std::string text = SaveProject(*full);
    auto doc = Parse(text);

    IEXProjectData loaded(kLog);
    loaded.SetModuleType("VE");
    ASSERT_TRUE(loaded.Load(ProjectNode(*doc)));
    EXPECT_EQ(loaded.GetId(), 11);
    EXPECT_EQ(SaveProject(loaded), text);
    ASSERT_EQ(loaded.NumberSteps(), 2u);
    EXPECT_TRUE(loaded.GetStep(1)->UseFilterRefs());
    // The step's key differs from the project's: filter 1 of step 1 and filter 2 of step 2 must
    // both be the object stored as filter 3.
    EXPECT_EQ(loaded.GetStep(1)->GetFilter(1), loaded.GetFilter(3).get());
    EXPECT_EQ(loaded.GetStep(2)->GetFilter(2), loaded.GetFilter(3).get());
    EXPECT_EQ(loaded.NumberCompartments(1, 1), 1u);
    EXPECT_EQ(loaded.NumberComponents(2, 2, 1), 1u);
    EXPECT_EQ(loaded.NumberStepComponents(1), 1u);
    // The ids are given from the outside in: step, filter, compartment, component.
    EXPECT_EQ(loaded.FindDetail("compcomp/share", 1, 1, 1, 1)->GetDoubleValue(), 100.0);
    // New feed compounds receive the module's defaults before their own values.
    FeedCompoundData* compound = loaded.GetFeedCompound(0);
    ASSERT_NE(compound, nullptr);
    EXPECT_EQ(compound->FindDetail("feedcompound/name")->GetStringValue(), "Acetate");
    EXPECT_NE(compound->FindDetail("feedcompound/conc.meql"), nullptr);
}

// Here the filters belong to the steps. The same file is loaded twice: into a tree that already
// has step 1, and into an empty one.
TEST_F(IEXProjectTest, OwningStepsLoadBackUnchangedAndMergeIntoAnAllocatedTree)
{
    IEXProjectData source(kLog);
    source.SetModuleType("VE");
    source.SetId(3);
    for (long s : {1, 2})
    {
        StepData* step = source.InsertStep(s, false);
        FilterData* filter = step->InsertFilter(1);
        // The diameter equals the step number, 1 or 2, so a mix-up between the two steps would
        // show in the value.
        Add(filter->GetDetails(), "filter/diameter", "double", wxString::Format("%ld", s));
        Add(filter->InsertComponent(1)->GetDetails(), "filtcomp/height", "double", "1.2");
        ComponentData* c = filter->InsertCompartment(1)->InsertComponent(1);
        // The sequence step and the sum sit on a compartment's component, so the comparison of
        // texts reaches the deepest level of the tree.
        Add(c->InsertRegSeqStep(1)->GetDetails(), "regseqstep/type", "string", "REGSEQ_BW");
        Add(c->InsertRegSeqSum(0)->GetDetails(), "regseqsum/sum", "double", "2");
    }
    const std::string text = SaveProject(source);
    auto doc = Parse(text);

    IEXProjectData target(kLog);
    target.SetModuleType("VE");
    // Step 1 exists before loading and has a detail that the file lacks. Both the object and the
    // detail must survive, because loading merges into a step that is already there.
    StepData* allocated = target.InsertStep(1, false);
    Add(allocated->GetDetails(), "step/only.here", "long", "4");
    ASSERT_TRUE(target.Load(ProjectNode(*doc)));
    EXPECT_EQ(target.GetStep(1), allocated);
    EXPECT_EQ(allocated->FindDetail("step/only.here")->GetLongValue(), 4);
    // Step 2 was not allocated beforehand, so loading has to create it along with its filter.
    EXPECT_DOUBLE_EQ(target.FindDetail("filter/diameter", 2, 1, -1, -1)->GetDoubleValue(), 2.0);

    IEXProjectData fresh(kLog);
    fresh.SetModuleType("VE");
    ASSERT_TRUE(fresh.Load(ProjectNode(*doc)));
    // The merged target can't be compared this way, since it holds an extra detail. That is why a
    // fresh project is loaded for the text comparison.
    EXPECT_EQ(SaveProject(fresh), text);
    EXPECT_FALSE(fresh.GetStep(2)->UseFilterRefs());
}

// The second entry with id 2 changes q from 1 to 7 and leaves v at 5, because it names only q. The
// third entry has no id, so loading stops there and returns false; id 4 is never reached, although
// what was read before stays.
TEST_F(IEXProjectTest, LoadMergesAndStopsAtTheFirstInvalidId)
{
    auto doc = Parse(R"(<r><project id="2"><regseqsteps>
        <regseqstep id="2"><details><detail class="regseqstep" name="q" type="double" unit="-" value="1" rangeflag="0"/><detail class="regseqstep" name="v" type="double" unit="-" value="5" rangeflag="0"/></details></regseqstep>
        <regseqstep id="2"><details><detail class="regseqstep" name="q" type="double" unit="-" value="7" rangeflag="0"/></details></regseqstep>
        <regseqstep><details/></regseqstep>
        <regseqstep id="4"><details/></regseqstep>
      </regseqsteps></project></r>)");
    IEXProjectData data(kLog);
    EXPECT_FALSE(data.Load(ProjectNode(*doc)));
    ASSERT_EQ(data.GetRegSeqStepList().size(), 1u);
    const DetailList& d = data.GetRegSeqStepList().at(2).GetDetails();
    EXPECT_DOUBLE_EQ(d.GetDetail("regseqstep/q")->GetDoubleValue(), 7.0);
    EXPECT_DOUBLE_EQ(d.GetDetail("regseqstep/v")->GetDoubleValue(), 5.0);
    EXPECT_NE(d.GetDetail("regseqstep/lastinput"), nullptr); // defaults of the sequence group

    // The empty string stands for a project element without an id attribute, and "x1" for an id
    // that is not a number. In both cases loading must fail before any step is read.
    for (const char* id : {"", "x1"})
    {
        auto bad =
            Parse(std::string("<r><project") + (*id ? std::string(" id=\"") + id + "\"" : std::string()) +
                  R"(><steps><step id="1"><details/></step></steps></project></r>)");
        IEXProjectData untouched(kLog);
        EXPECT_FALSE(untouched.Load(ProjectNode(*bad))) << id;
        EXPECT_EQ(untouched.NumberSteps(), 0u);
    }
}

// The steps come first in this document, so filter 3 is not yet known when refid 3 is read. The
// step then keeps a filter of its own, and the filter 3 read later is a different object.
TEST_F(IEXProjectTest, StepsReadBeforeFiltersOwnTheirFilters)
{
    auto doc = Parse(R"(<r><project id="1">
        <steps><step id="1"><details/><components/><filters><filter id="1" refid="3"><details/></filter></filters></step></steps>
        <filters><filter id="3"><details/></filter></filters></project></r>)");
    IEXProjectData data(kLog);
    ASSERT_TRUE(data.Load(ProjectNode(*doc)));
    EXPECT_FALSE(data.GetStep(1)->UseFilterRefs());
    EXPECT_NE(data.GetStep(1)->GetFilter(1), data.GetFilter(3).get());
}

// A missing step, filter, compartment, component or sequence step named by its id fails with
// one text at every level, whichever standard library the program runs on.
TEST_F(IEXProjectTest, MissingChildOfAnyLevelThrowsTheKeyedLookupError)
{
    // The ids used below depend on this tree: step 1 exists, its filter 1 is the project's filter
    // 3, and that has compartment 1 with component 1.
    auto data = FullProject();
    // A const reference makes the second entry call the const version of FindDetail.
    const IEXProjectData& constant = *data;
    StepData* step = data->GetStep(1);
    std::shared_ptr<FilterData> filter = data->GetFilter(3);
    // In each entry the outer ids exist and only the innermost one is missing, so the error comes
    // from the level named. An id of -1 leaves a level out: 1, -1, -1, 5 asks step 1 for its own
    // component 5, without a filter.
    const NamedLookups lookups = {
        {"step", [&] { data->FindDetail("x", 7, -1, -1, -1); }},
        {"step of the read-only tree", [&] { constant.FindDetail("x", 7, -1, -1, -1); }},
        {"filter of a step", [&] { data->FindDetail("x", 1, 9, -1, -1); }},
        {"compartment", [&] { data->FindDetail("x", 1, 1, 5, -1); }},
        {"component of a compartment", [&] { data->FindDetail("x", 1, 1, 1, 7); }},
        {"component of a filter", [&] { filter->FindDetail("x", -1, 7, -1); }},
        {"step component", [&] { data->FindDetail("x", 1, -1, -1, 5); }},
        {"sequence step of a component", [&] { step->FindDetail("x", -1, -1, 1, 9); }},
        {"count of a missing step", [&] { data->NumberStepComponents(8); }},
    };
    ExpectKeyedLookupErrors(lookups);
}

// The steps of this test build on each other: the filter is deleted while step 1 still uses it,
// then the step is reset, then the project is cleared.
TEST_F(IEXProjectTest, InsertLookupClearAndDelete)
{
    auto data = FullProject();
    StepData* step1 = data->GetStep(1);
    data->InsertStep(5, false);
    // Inserting an id that exists returns the stored step and ignores the flag: step 5 was made as
    // an owner of filters and stays one, even though true is passed now.
    EXPECT_EQ(data->InsertStep(5, true), data->GetStep(5));
    EXPECT_FALSE(data->GetStep(5)->UseFilterRefs());
    EXPECT_EQ(data->InsertStep(1, false), step1);

    // With -1 as step the project's own details are searched, and the ids after it play no part.
    // With a step id of 7 the lookup fails even though the project has that detail.
    EXPECT_EQ(data->FindDetail("project/prj.title", -1, 5, 5, 5)->GetStringValue(), "Line 1");
    EXPECT_THROW(data->FindDetail("project/prj.title", 7, -1, -1, -1), std::out_of_range);

    // Deleting removes the filter from the project's list only. Step 1 still reaches it, because
    // the object lives as long as a step shares it.
    data->DeleteFilter(3);
    EXPECT_EQ(data->GetFilter(3), nullptr);
    EXPECT_DOUBLE_EQ(step1->FindDetail("filter/diameter", 1, -1, -1, -1)->GetDoubleValue(), 2.4);

    // After a reset the step still exists, but it has no filters and no longer refers to those of
    // the project.
    data->ResetStep(1);
    EXPECT_EQ(data->GetStep(1)->GetFilterCount(), 0u);
    EXPECT_FALSE(data->GetStep(1)->UseFilterRefs());

    // Clear removes steps and filters. The one feed compound and the two sequence steps stay, so a
    // caller that wants these gone has to remove them separately.
    data->Clear();
    EXPECT_EQ(data->NumberSteps(), 0u);
    EXPECT_TRUE(data->GetFilters().empty());
    EXPECT_EQ(data->GetFeedCompounds().size(), 1u);
    EXPECT_EQ(data->GetRegSeqStepList().size(), 2u);
}

// The argument is where the search starts, and the first free id from there on is used. With 0, 1
// and 3 taken, a start at 0 gives 2, and a start at 5 gives 5. The list then holds 0, 1, 2, 3 and
// 5.
TEST_F(IEXProjectTest, FirstNewSequenceIndex)
{
    IEXProjectData data(kLog);
    EXPECT_EQ(data.InsertRegSeqStepAtFirstNewIndex(0)->GetId(), 0);
    data.InsertRegSeqStepAtFirstNewIndex(1);
    data.InsertRegSeqStepAtFirstNewIndex(3);
    EXPECT_EQ(data.InsertRegSeqStepAtFirstNewIndex(0)->GetId(), 2);
    EXPECT_EQ(data.InsertRegSeqStepAtFirstNewIndex(5)->GetId(), 5);
    EXPECT_EQ(data.GetRegSeqStepList().size(), 5u);
}

// Copying the filters alone is not enough: the steps of the copy must point to the copied filters,
// or a change in the copy would reach the source.
TEST_F(IEXProjectTest, CopyOwnsItsFiltersAndRepointsReferringSteps)
{
    auto source = FullProject();
    IEXProjectData copy(*source);
    EXPECT_NE(copy.GetFilter(3), source->GetFilter(3));
    EXPECT_EQ(copy.GetStep(1)->GetFilter(1), copy.GetFilter(3).get());
    // The value is changed through the project's filter list and read through step 2. The copy
    // shows 9.0 only if its step refers to the copied filter, and the source must still show 2.4.
    copy.GetFilter(3)->GetDetails().GetDetail("filter/diameter")->SetValue(9.0);
    EXPECT_DOUBLE_EQ(copy.FindDetail("filter/diameter", 2, 2, -1, -1)->GetDoubleValue(), 9.0);
    EXPECT_DOUBLE_EQ(source->FindDetail("filter/diameter", 2, 2, -1, -1)->GetDoubleValue(), 2.4);

    // Assignment needs the same repointing as the copy constructor, so it is checked separately.
    IEXProjectData assigned(kLog);
    assigned = copy;
    EXPECT_EQ(assigned.GetStep(1)->GetFilter(1), assigned.GetFilter(3).get());
    EXPECT_EQ(assigned.GetId(), 11);
    auto clone = source->Clone();
    EXPECT_EQ(SaveProject(*clone), SaveProject(*source));
}

// Both steps share the filter, so a sequence changed through step 1 is the one seen through step
// 2.
TEST_F(IEXProjectTest, ComponentSequencesAreReachedByStepId)
{
    auto data = FullProject();
    ComponentData* component = data->GetFilter(3)->GetCompartment(1)->GetComponentData(1);
    // This sequence belongs to a component and is separate from the project's own list, which
    // FullProject has filled with ids 0 and 1.
    DetailList& d = component->InsertRegSeqStep(1)->GetDetails();
    Add(d, "regseqstep/type", "string", "REGSEQ_BW");
    Add(d, "regseqstep/medium", "string", "W");
    // The last step of this type has id 1, so the duplicate gets id 2.
    RegSeqStepData* dup = data->DublicateLastRegSeqStepOfType("REGSEQ_BW", 1, 1, 1, 1);
    ASSERT_NE(dup, nullptr);
    EXPECT_EQ(dup->GetId(), 2);
    // The same object is found by way of step 2, where the shared filter has key 2.
    EXPECT_EQ(data->GetLastRegSeqStepOfType("REGSEQ_BW", 2, 2, 1, 1), dup);
    EXPECT_EQ(std::distance(data->RegSeqBegin(1, 1, 1, 1), data->RegSeqEnd(1, 1, 1, 1)), 2);
    // Of the steps with ids 1 and 2, one is left after the removal.
    data->RemoveRegSeqStep("REGSEQ_BW", 1, 1, 1, 1, 1);
    EXPECT_EQ(std::distance(data->RegSeqBeginConst(1, 1, 1, 1), data->RegSeqEndConst(1, 1, 1, 1)), 1);
    EXPECT_THROW(data->GetRegSeqSums(9, 1, 1, 1, "a", "b"), std::out_of_range);
}

// The stored ids 0, 3, 7 and 8 become records 0 to 3. A record shows flow and velocity only where
// the step is active and its type allows velocity input; the tree itself keeps its values.
TEST_F(IEXProjectTest, FlatRecordsZeroWhatDoesNotApplyAndRenumber)
{
    IEXProjectData data(kLog);
    data.SetModuleType("VE");
    RegSeqStepData* soak = AddSequenceStep(data, 0, "REGSEQ_SOAKING", true, 3.0, 2.5);
    // A stored direction of DOWN must still come out as NONE for the soaking step.
    soak->GetDetails().GetDetail("regseqstep/direction")->SetValue(wxString("DOWN"));
    AddSequenceStep(data, 3, "REGSEQ_BW", false, 10.0);
    AddSequenceStep(data, 7, "REGSEQ_REGEN", true, 6.0);
    AddSequenceStep(data, 8, "REGSEQ_DUP", true, 6.0); // two rows in the catalogue: unknown

    const std::vector<RegSeqStep> records = data.GetRegSeqSteps();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].direction, "NONE");
    EXPECT_DOUBLE_EQ(records[0].velocity, 0.0);
    EXPECT_FALSE(records[0].velocityInputAllowed);
    EXPECT_DOUBLE_EQ(records[0].flow, 0.0); // soaking allows no velocity input
    EXPECT_FALSE(records[1].active);
    EXPECT_DOUBLE_EQ(records[1].flow, 0.0);
    // Duration and specific flow are not among the zeroed quantities: the inactive step still
    // shows 0.5 and 4.
    EXPECT_DOUBLE_EQ(records[1].durationHours, 0.5);
    EXPECT_DOUBLE_EQ(records[1].specificFlow, 4.0);
    EXPECT_DOUBLE_EQ(records[2].flow, 6.0);
    EXPECT_DOUBLE_EQ(records[2].velocity, 2.5);
    EXPECT_EQ(records[2].editorState.mode, 1);
    EXPECT_FALSE(records[3].velocityInputAllowed);

    // Saving numbers the steps by their position in the vector, so the gaps close: the step stored
    // as 7 ends up as 2, still with its own type.
    data.SaveRegSeqSteps(records);
    std::vector<long> ids;
    for (const auto& [id, step] : data.GetRegSeqStepList())
        ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<long>{0, 1, 2, 3}));
    EXPECT_EQ(data.GetRegSeqStepList().at(2).GetDetails().GetDetail("regseqstep/type")->GetStringValue(),
              "REGSEQ_REGEN");

    // An empty vector empties the sequence; it doesn't mean that nothing has changed.
    data.SaveRegSeqSteps({});
    EXPECT_TRUE(data.GetRegSeqStepList().empty());
    EXPECT_TRUE(data.GetRegSeqSteps().empty());
}

// Records show zeros for an inactive step, so a plain save of what was read would wipe the stored
// flow. The test goes through switching off, an untouched round trip and switching on again, and
// expects the first values back.
TEST_F(IEXProjectTest, SwitchingAStepOffKeepsItsQuantities)
{
    IEXProjectData data(kLog);
    data.SetModuleType("VE");
    AddSequenceStep(data, 0, "REGSEQ_BW", true, 10.0);
    AddSequenceStep(data, 1, "REGSEQ_REGEN", true, 6.0);

    std::vector<RegSeqStep> records = data.GetRegSeqSteps();
    // At this point the record still carries its flow of 10, so this save stores real quantities
    // together with the inactive flag.
    records[0].active = false; // the editor switches backwash off
    data.SaveRegSeqSteps(records);
    // A later round trip shows it with zeros, but saving that back must not lose the flow.
    data.SaveRegSeqSteps(data.GetRegSeqSteps());
    records = data.GetRegSeqSteps();
    EXPECT_DOUBLE_EQ(records[0].flow, 0.0);
    // The record has active set while its flow is still the displayed zero. Saving has to fill in
    // the stored 10, and with it the volume 5 and the velocity 2.5.
    records[0].active = true;
    data.SaveRegSeqSteps(records);
    const std::vector<RegSeqStep> back = data.GetRegSeqSteps();
    EXPECT_TRUE(back[0].active);
    EXPECT_DOUBLE_EQ(back[0].flow, 10.0);
    EXPECT_DOUBLE_EQ(back[0].volume, 5.0);
    EXPECT_DOUBLE_EQ(back[0].velocity, 2.5);
    EXPECT_DOUBLE_EQ(back[1].flow, 6.0);
}

// A zeroed record takes back only the quantities of the very step it stands for. Two backwash
// steps alike but for their duration, the inactive one moved in front: each keeps its own
// quantities (by position the moved one took the other's). Two steps alike in every field
// shown: nobody's quantities are given to another, the zeros stand. A stored inactive step
// switched on with all four quantities entered as 0 keeps the zeros.
TEST_F(IEXProjectTest, AZeroedStepTakesBackOnlyItsOwnQuantities)
{
    {
        IEXProjectData data(kLog);
        data.SetModuleType("VE");
        AddSequenceStep(data, 0, "REGSEQ_BW", true, 10.0);
        // The duration 0.75 is what tells the two steps apart; the first one keeps 0.5. Duration
        // is not zeroed in a record, so it can still identify an inactive step.
        AddSequenceStep(data, 1, "REGSEQ_BW", false, 20.0)->GetDetails().GetDetail("regseqstep/t")->SetValue(0.75);
        std::vector<RegSeqStep> records = data.GetRegSeqSteps();
        // After the swap the inactive record is first, at the position where the stored step has a
        // flow of 10. It must get back 20, the flow of the step with the same duration.
        std::swap(records[0], records[1]);
        records[1].flow = records[1].velocity = records[1].volume = records[1].bedVolumes = 0.0; // entered as 0
        data.SaveRegSeqSteps(records);
        const auto& list = data.GetRegSeqStepList();
        EXPECT_DOUBLE_EQ(list.at(0).GetDetails().GetDetail("regseqstep/q")->GetDoubleValue(), 20.0);
        EXPECT_DOUBLE_EQ(list.at(0).GetDetails().GetDetail("regseqstep/t")->GetDoubleValue(), 0.75);
        // The active record was set to 0 by the user, so its zeros are real input and the old 10
        // must not return.
        EXPECT_DOUBLE_EQ(list.at(1).GetDetails().GetDetail("regseqstep/q")->GetDoubleValue(), 0.0);
    }
    {
        IEXProjectData data(kLog);
        data.SetModuleType("VE");
        AddSequenceStep(data, 0, "REGSEQ_BW", true, 10.0);
        // Both steps now have the same type, medium, velocity and duration, so the zeroed record
        // can't be traced to one stored step.
        AddSequenceStep(data, 1, "REGSEQ_BW", false, 20.0);
        std::vector<RegSeqStep> records = data.GetRegSeqSteps();
        std::swap(records[0], records[1]); // the inactive one, shown with zeros, goes first
        data.SaveRegSeqSteps(records);
        // Reads the stored detail and not a record, since a record would show zero for an inactive
        // step whatever is stored.
        const auto flow = [&](long id) {
            return data.GetRegSeqStepList().at(id).GetDetails().GetDetail("regseqstep/q")->GetDoubleValue();
        };
        EXPECT_DOUBLE_EQ(flow(0), 0.0); // not the active step's 10
        EXPECT_DOUBLE_EQ(flow(1), 10.0);
    }
    {
        IEXProjectData data(kLog);
        data.SetModuleType("VE");
        AddSequenceStep(data, 0, "REGSEQ_BW", false, 10.0);
        std::vector<RegSeqStep> records = data.GetRegSeqSteps();
        records[0].active = true;
        // The changed lastInput marks the zeros as entered. In the test before, lastInput was left
        // alone when the step was switched on, and there the stored flow came back.
        records[0].lastInput = 8; // the bed volumes entered last, as 0 like the rest
        data.SaveRegSeqSteps(records);
        EXPECT_DOUBLE_EQ(data.GetRegSeqStepList().at(0).GetDetails().GetDetail("regseqstep/q")->GetDoubleValue(), 0.0);
        EXPECT_TRUE(data.GetRegSeqStepList().at(0).GetDetails().GetDetail("regseqstep/active")->GetBoolValue());
    }
}

// Turning steps into records needs the step types from the catalogue. Without a connection the
// call has to throw and not return records with guessed rules.
TEST_F(IEXProjectTest, FlatRecordsNeedTheCatalogue)
{
    IEXProjectData data(kLog);
    data.SetModuleType("VE");
    AddSequenceStep(data, 0, "REGSEQ_BW", true, 1.0);
    // The connection is cut only after the step has been built, so the exception comes from
    // reading the records.
    db.connected = false;
    EXPECT_THROW(data.GetRegSeqSteps(), std::logic_error);
    db.connected = true;
}

// A module layout: one step with one filter, one compartment and two components, and a sequence.
class TwoComponentAllocator : public ArrangementAllocator
{
public:
    using ArrangementAllocator::AddRegSeqStep;
    using ArrangementAllocator::ArrangementAllocator;
    using ArrangementAllocator::GetArrangementTypeValue;
    using ArrangementAllocator::HasCycleRinse;
    using ArrangementAllocator::InsertRegSeqStepAfterLastOfType;
    using ArrangementAllocator::SetNumberStepComponents;
    using ArrangementAllocatorBase::GetModuleType;
    using ArrangementAllocatorBase::GetProjectData;
    // Changed by the test between two allocations, to see how the tree grows and shrinks with the
    // layout.
    long steps = 1;

private:
    // Only the innermost components are named. The test relies on AddComponent to create the step,
    // filter and compartment around them, with their default details.
    void DoAllocate() const override
    {
        for (long s = 1; s <= steps; ++s)
        {
            AddComponent(s, 1, 1, 1);
            AddComponent(s, 1, 1, 2);
        }
    }
    // Only component 1 gets a sequence. The last argument is the active flag, so step 2 starts
    // switched off.
    void DoAllocateRegSeq() const override
    {
        AddRegSeqStep(1, 1, 1, 1, 1, "REGSEQ_BW", "W", true);
        AddRegSeqStep(1, 1, 1, 1, 2, "REGSEQ_REGEN", "NaCl", false);
    }
};

// Allocate fills in what is missing and keeps entered values, while ReAllocate starts again from
// the defaults. The diameter shows the difference: it is set to 3.0, survives Allocate, and is
// back at 2.4 after ReAllocate.
TEST_F(IEXProjectTest, AllocatorBuildsEveryLevelWithDefaultsAndKeepsValues)
{
    IEXProjectData data(kLog);
    Add(data.GetDetails(), "arrangement/type", "string", "SAC-SBA");
    TwoComponentAllocator allocator(&data, "VE");
    EXPECT_EQ(allocator.GetProjectData(), &data);
    EXPECT_EQ(allocator.GetModuleType(), "VE");
    EXPECT_EQ(allocator.GetArrangementTypeValue(), "SAC-SBA");
    EXPECT_FALSE(allocator.HasCycleRinse()); // missing detail

    allocator.Allocate();
    StepData* step = data.GetStep(1);
    ASSERT_NE(step, nullptr);
    EXPECT_FALSE(step->UseFilterRefs());
    // The layout names components 1 and 2, and these also appear as components of the step and of
    // the filter, next to those of the compartment.
    EXPECT_EQ(step->GetStepComponentCount(), 2);
    FilterData* filter = step->GetFilter(1);
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->GetComponents().size(), 2u);
    EXPECT_EQ(filter->GetComponentCount(1), 2u);
    // These values are the catalogue defaults for "VE", checked once per level to show that each
    // level loads its own group.
    EXPECT_DOUBLE_EQ(data.FindDetail("step/cond.chemical", 1, -1, -1, -1)->GetDoubleValue(), 1.5);
    EXPECT_EQ(data.FindDetail("stepcomp/resin", 1, -1, -1, 2)->GetStringValue(), "SAC gel 1");
    EXPECT_DOUBLE_EQ(data.FindDetail("filter/diameter", 1, 1, -1, -1)->GetDoubleValue(), 2.4);
    EXPECT_DOUBLE_EQ(data.FindDetail("filtcomp/height", 1, 1, -1, 1)->GetDoubleValue(), 1.2);
    EXPECT_DOUBLE_EQ(data.FindDetail("compartment/volume", 1, 1, 1, -1)->GetDoubleValue(), 3.0);
    EXPECT_DOUBLE_EQ(data.FindDetail("compcomp/share", 1, 1, 1, 2)->GetDoubleValue(), 100.0);

    // Differs from the default 2.4, so an allocation that loaded the defaults again would be
    // noticed.
    data.FindDetail("filter/diameter", 1, 1, -1, -1)->SetValue(3.0);
    allocator.SetNumberStepComponents(1, 2);
    EXPECT_EQ(data.FindDetail("step/number.components", 1, -1, -1, -1)->GetLongValue(), 2);
    allocator.Allocate();
    EXPECT_DOUBLE_EQ(data.FindDetail("filter/diameter", 1, 1, -1, -1)->GetDoubleValue(), 3.0);

    allocator.ReAllocateRegSeq();
    ComponentData* component = data.GetStep(1)->GetFilter(1)->GetCompartment(1)->GetComponentData(1);
    ASSERT_EQ(component->GetRegSeqSteps().size(), 2u);
    EXPECT_FALSE(RegSeqStepIsActive(component->GetRegSeqSteps().at(2)));
    component->FindDetail("regseqstep/q", 1)->SetValue(8.0);
    // Number 1 is taken, so the call leaves type and flow of the existing step as they are.
    allocator.AddRegSeqStep(1, 1, 1, 1, 1, "OTHER", "X", false);
    EXPECT_TRUE(RegSeqStepContainsType(component->GetRegSeqSteps().at(1), "REGSEQ_BW"));
    EXPECT_DOUBLE_EQ(component->FindDetail("regseqstep/q", 1)->GetDoubleValue(), 8.0);

    // With no step of the type "MISSING" to follow, nothing is inserted. The requested number 2 is
    // returned and the sequence still has two steps.
    EXPECT_EQ(allocator.InsertRegSeqStepAfterLastOfType(1, 1, 1, 1, 2, "MISSING", "NEW", "X", true), 2);
    EXPECT_EQ(component->GetRegSeqSteps().size(), 2u);
    // Number 2 belonged to the REGSEQ_REGEN step until now; after the call it is the new one,
    // directly behind REGSEQ_BW.
    EXPECT_EQ(allocator.InsertRegSeqStepAfterLastOfType(1, 1, 1, 1, 2, "REGSEQ_BW", "NEW", "X", true), 2);
    EXPECT_TRUE(RegSeqStepContainsType(component->GetRegSeqSteps().at(2), "NEW"));
    // A free number is used as it stands, so the new step gets 7 and the numbers need not be
    // consecutive.
    EXPECT_EQ(allocator.InsertRegSeqStepAfterLastOfType(1, 1, 1, 1, 7, "REGSEQ_BW", "FREE", "X", true), 7);
    EXPECT_TRUE(RegSeqStepContainsType(component->GetRegSeqSteps().at(7), "FREE"));
    // No such component: nothing happens and the number comes back.
    EXPECT_EQ(allocator.InsertRegSeqStepAfterLastOfType(4, 1, 1, 1, 3, "REGSEQ_BW", "X", "X", true), 3);

    allocator.steps = 2;
    allocator.Allocate();
    EXPECT_EQ(data.NumberSteps(), 2u);
    allocator.steps = 1;
    // Allocate only adds, so going back from two steps to one takes ReAllocate, which drops the
    // surplus step.
    allocator.ReAllocate();
    EXPECT_EQ(data.NumberSteps(), 1u);
    EXPECT_DOUBLE_EQ(data.FindDetail("filter/diameter", 1, 1, -1, -1)->GetDoubleValue(), 2.4);
}

} // namespace
