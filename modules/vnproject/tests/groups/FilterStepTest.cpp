/*
 * Builds small filter, step and project objects or parses XML snippets, then checks what saving,
 * loading, copying and looking up details do to them. A lookup passes one id per nested level,
 * with -1 for a level that is not addressed. A step either owns its filters or refers to filters
 * held by a project, as the flag given to its constructor says. A referring step saves only ids,
 * so loading it needs a project that already holds the filters.
 */
#include "GroupsTestSupport.h"

#include <vnproject/groups/ComponentData.h>
#include <vnproject/groups/FeedCompoundData.h>
#include <vnproject/groups/FilterData.h>
#include <vnproject/groups/IEXProjectData.h>
#include <vnproject/groups/PassData.h>
#include <vnproject/groups/ROProjectData.h>
#include <vnproject/groups/StepData.h>

using namespace groupstest;

namespace
{

const LoggerRef kLog;
using Strings = std::vector<std::string>;

TEST(Filter, NewFilterSavesEmptyListsAndLookupsRouteByLevel)
{
    FilterData filter(kLog);
    auto doc = Parse(SaveText([&](wxXmlNode* root) { filter.Save(root); }));
    wxXmlNode* node = FirstElement(doc->GetRoot(), "filter");
    EXPECT_EQ(node->GetAttribute("id"), "0");
    EXPECT_EQ(ChildNames(node), (Strings{"details", "components", "compartments"}));

    // The filter's own component and the compartment's component both get id 2, so only the
    // compartment argument can tell the two lookups below apart.
    Add(filter.InsertComponent(2)->GetDetails(), "filtcomp/height", "double", "1.5");
    Add(filter.InsertCompartment(1)->InsertComponent(2)->GetDetails(), "compcomp/share", "double", "40");
    EXPECT_DOUBLE_EQ(filter.FindDetail("filtcomp/height", -1, 2, -1)->GetDoubleValue(), 1.5);
    EXPECT_EQ(filter.FindDetail("compcomp/share", -1, 2, -1), nullptr); // never a compartment's component
    EXPECT_DOUBLE_EQ(filter.FindDetail("compcomp/share", 1, 2, -1)->GetDoubleValue(), 40.0);
    // An id that does not exist throws, here compartment 5 and then component 7 inside compartment
    // 1. A detail missing from an object that does exist gives a null pointer instead, as above.
    EXPECT_THROW(filter.FindDetail("x", 5, -1, -1), std::out_of_range);
    EXPECT_THROW(filter.FindDetail("x", 1, 7, -1), std::out_of_range);

    // Inserting an id already in use hands back the existing compartment with its component still
    // in it, not a fresh empty one.
    CompartmentData* same = filter.InsertCompartment(1);
    EXPECT_EQ(same->GetComponentCount(), 1u);
    filter.InsertCompartment(0);
    filter.InsertCompartment(2);
    // Deleting an unknown id is a no-op. Of the compartments 1, 0 and 2, only 1 is then removed,
    // and 0 counts as an ordinary id.
    filter.DeleteCompartment(9);
    filter.DeleteCompartment(1);
    std::vector<long> ids;
    for (const auto& [id, c] : filter.GetCompartments())
        ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<long>{0, 2}));
}

TEST(Filter, LoadMergesIntoExistingCompartmentsAndStopsAtABadId)
{
    FilterData filter(kLog);
    CompartmentData* c1 = filter.InsertCompartment(1);
    Add(c1->GetDetails(), "compartment/volume", "double", "3");
    c1->InsertComponent(1);
    // The unknown elements are skipped, while the compartment without an id ends the load before
    // compartment 5 is reached.
    auto doc = Parse(R"(<filter id="4"><other/><compartments><junk/>
        <compartment id="1"><details><detail class="compartment" name="height" type="double" unit="-" value="2" rangeflag="0"/></details>
          <components><component id="2"><details/></component></components></compartment>
        <compartment id="3"/>
        <compartment/>
        <compartment id="5"/></compartments></filter>)");
    // A failed load is not rolled back: the filter id and compartments 1 and 3, read before the
    // bad node, stay in place.
    EXPECT_FALSE(filter.Load(doc->GetRoot()));
    EXPECT_EQ(filter.GetId(), 4);
    // The existing object is filled in, not replaced, so a pointer taken before the load remains
    // usable. Its volume of 3 survives beside the height of 2 that was read, and component 1 is
    // joined by component 2.
    EXPECT_EQ(filter.GetCompartment(1), c1);
    EXPECT_DOUBLE_EQ(c1->FindDetail("compartment/volume")->GetDoubleValue(), 3.0);
    EXPECT_DOUBLE_EQ(c1->FindDetail("compartment/height")->GetDoubleValue(), 2.0);
    EXPECT_EQ(c1->GetComponentCount(), 2u);
    EXPECT_NE(filter.GetCompartment(3), nullptr);
    EXPECT_EQ(filter.GetCompartment(3)->GetNodeName(), "compartment");
    EXPECT_EQ(filter.GetCompartment(5), nullptr);
}

class StepTest : public GroupsTest
{
};

TEST_F(StepTest, EmptyStepWritesDetailsAndEmptyLists)
{
    StepData step(2, kLog, false);
    auto doc = Parse(SaveText([&](wxXmlNode* root) { step.Save(root); }));
    wxXmlNode* node = FirstElement(doc->GetRoot(), "step");
    EXPECT_EQ(ChildNames(node), (Strings{"details", "components", "filters"}));
    EXPECT_TRUE(ChildNames(FirstElement(node, "components")).empty());
    EXPECT_TRUE(ChildNames(FirstElement(node, "filters")).empty());
    EXPECT_FALSE(step.Load(node)); // never without its project data
}

TEST_F(StepTest, ReferringStepWritesReferencesAndResolvesThemOnLoad)
{
    IEXProjectData project(kLog);
    std::shared_ptr<FilterData> shared = project.InsertFilter(3);
    StepData* a = project.InsertStep(1, true);
    StepData* b = project.InsertStep(2, true);
    a->InsertFilter(1, shared);
    b->InsertFilter(4, shared);
    Add(shared->GetDetails(), "filter/diameter", "double", "2");
    // The steps know project filter 3 under different ids, 1 and 4. Writing 3.2 through one step
    // shows in the other because both hold the same object.
    a->FindDetail("filter/diameter", 1, -1, -1, -1)->SetValue(3.2);
    EXPECT_DOUBLE_EQ(b->FindDetail("filter/diameter", 4, -1, -1, -1)->GetDoubleValue(), 3.2);

    auto doc = Parse(SaveText([&](wxXmlNode* root) { a->Save(root); }));
    wxXmlNode* node = FirstElement(doc->GetRoot(), "step");
    wxXmlNode* ref = FirstElement(FirstElement(node, "filters"), "filter");
    // The id is the step's own number for the filter, the refid the project's. The filter's
    // details are not repeated under the step.
    EXPECT_EQ(ref->GetAttribute("id"), "1");
    EXPECT_EQ(ref->GetAttribute("refid"), "3");
    EXPECT_TRUE(ChildNames(ref).empty());

    StepData reread(kLog, true);
    ASSERT_TRUE(reread.Load(node, &project));
    EXPECT_EQ(reread.GetFilter(1), shared.get());

    // A reference fails to load when the project has no filter 3, and also when the refid itself
    // is absent. The attribute is removed from the shared node, so it has to be put back before
    // the owning step reads it.
    IEXProjectData without(kLog);
    StepData orphan(kLog, true);
    EXPECT_FALSE(orphan.Load(node, &without));
    ref->DeleteAttribute("refid");
    StepData noRef(kLog, true);
    EXPECT_FALSE(noRef.Load(node, &project));

    // An owning step reads the same node as a complete (empty) filter.
    ref->AddAttribute("refid", "3");
    StepData owning(kLog, false);
    ASSERT_TRUE(owning.Load(node, &project));
    ASSERT_NE(owning.GetFilter(1), nullptr);
    // The step's flag decides how the node is read, not the presence of a refid: the owning step
    // makes its own filter 1 even though the project holds filter 3.
    EXPECT_NE(owning.GetFilter(1), shared.get());
}

TEST_F(StepTest, CopiesOwnOrShareFiltersByTheStepKind)
{
    StepData owning(1, kLog, false);
    Add(owning.InsertFilter(1)->GetDetails(), "filter/diameter", "double", "2");
    // Copying an owning step clones its filters, so the 9 written to the copy leaves the source at
    // 2. The referring copy further down shares its filter, so there the 7 reaches both.
    StepData owningCopy(owning);
    owningCopy.FindDetail("filter/diameter", 1, -1, -1, -1)->SetValue(9.0);
    EXPECT_DOUBLE_EQ(owning.FindDetail("filter/diameter", 1, -1, -1, -1)->GetDoubleValue(), 2.0);

    auto shared = std::make_shared<FilterData>(kLog);
    Add(shared->GetDetails(), "filter/diameter", "double", "2");
    StepData referring(1, kLog, true);
    referring.InsertFilter(1, shared);
    StepData referringCopy(referring);
    referringCopy.FindDetail("filter/diameter", 1, -1, -1, -1)->SetValue(7.0);
    EXPECT_DOUBLE_EQ(referring.FindDetail("filter/diameter", 1, -1, -1, -1)->GetDoubleValue(), 7.0);

    StepData second(2, kLog, false);
    // The target keeps its own id 2 but takes over the source's way of holding filters, changing
    // from owning to referring.
    second.CopyDataFrom(referring);
    EXPECT_EQ(second.GetId(), 2);
    EXPECT_TRUE(second.UseFilterRefs());

    // An id already in use keeps its filter, even when a null pointer is passed for it.
    FilterData* kept = owning.GetFilter(1);
    EXPECT_EQ(owning.InsertFilter(1, nullptr), kept);
    EXPECT_EQ(owning.InsertFilter(1), kept);

    StepData moved(std::move(referring));
    EXPECT_EQ(moved.GetId(), 1);
    EXPECT_EQ(moved.GetFilterCount(), 1u);
    // The source is left as a step built from its logger and flag alone.
    EXPECT_EQ(referring.GetId(), 0);
    EXPECT_EQ(referring.GetFilterCount(), 0u);
    EXPECT_TRUE(referring.UseFilterRefs());
}

TEST_F(StepTest, IdsBeyondThirtyTwoBitsAreRefusedAtEveryLevel)
{
    IEXProjectData project(kLog);
    // Project filters under every id tried, so that only the reading of the reference decides.
    for (long id : {2147483647L, -2147483648L, 2147483648L, -2147483649L})
        project.InsertFilter(id);
    using Loader = std::function<bool(wxXmlNode*)>;
    const std::vector<std::pair<std::string, Loader>> levels = {
        {R"(<filter id="ID"/>)", [](wxXmlNode* n) { return FilterData(kLog).Load(n); }},
        {R"(<filter id="1"><compartments><compartment id="ID"/></compartments></filter>)",
         [](wxXmlNode* n) { return FilterData(kLog).Load(n); }},
        {R"(<component id="ID"/>)", [](wxXmlNode* n) { return ComponentData(kLog).Load(n); }},
        {R"(<feedcompound id="ID"/>)", [](wxXmlNode* n) { return FeedCompoundData(kLog).Load(n); }},
        {R"(<pass id="ID"/>)", [](wxXmlNode* n) { return PassData(kLog).Load(n); }},
        {R"(<project id="ID"/>)", [](wxXmlNode* n) { return IEXProjectData(kLog).Load(n); }},
        {R"(<project id="ID"/>)", [](wxXmlNode* n) { return ROProjectData(kLog).Load(n); }},
        {R"(<step id="ID"/>)", [&](wxXmlNode* n) { return StepData(kLog, false).Load(n, &project); }},
        {R"(<step id="1"><filters><filter id="1" refid="ID"/></filters></step>)",
         [&](wxXmlNode* n) { return StepData(kLog, true).Load(n, &project); }},
    };
    // The two ends of the signed 32-bit range must load, and the values one step beyond each must
    // be refused.
    const std::vector<std::pair<std::string, bool>> ids = {
        {"2147483647", true}, {"-2147483648", true}, {"2147483648", false}, {"-2147483649", false}};
    for (const auto& [xml, load] : levels)
        for (const auto& [id, readable] : ids)
        {
            std::string text = xml;
            // The search is case-sensitive, so it finds the upper-case placeholder and not the
            // attribute names id or refid.
            text.replace(text.find("ID"), 2, id);
            auto doc = Parse(text);
            EXPECT_EQ(load(doc->GetRoot()), readable) << text;
        }
}

TEST_F(StepTest, LookupRoutesThroughFilterOrStepComponent)
{
    StepData step(1, kLog, false);
    Add(step.GetDetails(), "step/cond.chemical", "double", "1.5");
    Add(step.InsertComponent(4)->GetDetails(), "stepcomp/resin", "string", "SAC gel 1");
    // With -1 as the filter id, the 99 after it is ignored and the step's own details are
    // searched.
    EXPECT_DOUBLE_EQ(step.FindDetail("step/cond.chemical", -1, 99, -1, -1)->GetDoubleValue(), 1.5);
    EXPECT_EQ(step.FindDetail("stepcomp/resin", -1, -1, 4, -1)->GetStringValue(), "SAC gel 1");
    EXPECT_THROW(step.FindDetail("x", -1, -1, 5, -1), std::out_of_range);
    EXPECT_THROW(step.FindDetail("x", 3, -1, -1, -1), std::out_of_range);
    // Routing to a missing filter does nothing.
    EXPECT_EQ(step.GetLastRegSeqStepOfType("A", 3, 1, 1), nullptr);
    // Unlike the detail lookup, which throws for the missing filter 3, these calls return a null
    // pointer and an empty result.
    EXPECT_TRUE(step.GetRegSeqSums(3, 1, 1, "regseqsum/medium", "regseqsum/sum").empty());
}

} // namespace
