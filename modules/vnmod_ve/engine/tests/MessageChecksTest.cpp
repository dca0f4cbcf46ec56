#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "LineFixtures.h"

namespace
{

// A design that notes every message check as it runs (a step's checks with the step's number)
// and replaces the one named by a check of its own that only raises message 14, which no check
// of the design raises.
class ReplacedCheckDesign : public VEDesign
{
public:
    using VEDesign::VEDesign;

    // Compared with the whole recorded name, step number included: "CheckSpecificRegenerant 2"
    // replaces that check for step 2 and leaves step 1 to the base class. It has to be set before
    // Run, because the comparison happens while the checks are running.
    std::string replaced;
    // Nothing here clears this list, so a second evaluation of the same design appends its names
    // behind those of the first.
    std::vector<std::string> calls;

    // The base call is qualified with VEDesign:: in each of these overrides. An unqualified call
    // would be dispatched back to the override and recurse without end.
    void ResetMessages() override { Take("ResetMessages", [&] { VEDesign::ResetMessages(); }); }
    void SetOemNotice() override { Take("SetOemNotice", [&] { VEDesign::SetOemNotice(); }); }
    void SetSodiumLeakageNotice() override { Take("SetSodiumLeakageNotice", [&] { VEDesign::SetSodiumLeakageNotice(); }); }
    void SetStandardNotices() override { Take("SetStandardNotices", [&] { VEDesign::SetStandardNotices(); }); }
    void CheckMissingIons() override { Take("CheckMissingIons", [&] { VEDesign::CheckMissingIons(); }); }
    void CheckWeakBaseOnly() override { Take("CheckWeakBaseOnly", [&] { VEDesign::CheckWeakBaseOnly(); }); }
    void CheckAlkalinity() override { Take("CheckAlkalinity", [&] { VEDesign::CheckAlkalinity(); }); }
    void CheckSilica() override { Take("CheckSilica", [&] { VEDesign::CheckSilica(); }); }
    void CheckOrganics() override { Take("CheckOrganics", [&] { VEDesign::CheckOrganics(); }); }
    void CheckWeakAnions() override { Take("CheckWeakAnions", [&] { VEDesign::CheckWeakAnions(); }); }
    void CheckCarbonicHardness() override { Take("CheckCarbonicHardness", [&] { VEDesign::CheckCarbonicHardness(); }); }
    void CheckIonBalance() override { Take("CheckIonBalance", [&] { VEDesign::CheckIonBalance(); }); }
    void CheckWaterAnalysis() override { Take("CheckWaterAnalysis", [&] { VEDesign::CheckWaterAnalysis(); }); }
    void CheckSteps() override { Take("CheckSteps", [&] { VEDesign::CheckSteps(); }); }
    void CheckArrangement() override { Take("CheckArrangement", [&] { VEDesign::CheckArrangement(); }); }
    void CheckVelocities() override { Take("CheckVelocities", [&] { VEDesign::CheckVelocities(); }); }
    void CheckRegenerantConsumption(int step) override
    {
        Take("CheckRegenerantConsumption " + std::to_string(step), [&] { VEDesign::CheckRegenerantConsumption(step); });
    }
    void CheckTwoComponentStep(int step) override
    {
        Take("CheckTwoComponentStep " + std::to_string(step), [&] { VEDesign::CheckTwoComponentStep(step); });
    }
    // The name carries no step number, so a line of two single-resin steps records it twice, and
    // naming it in "replaced" replaces it for both steps. Capturing P and R by reference is enough
    // because the helper calls the lambda before it returns.
    void CheckBedHeights(const CapacityCalculationParametersBase& P, const VEComponentResult& R) override
    {
        Take("CheckBedHeights", [&] { VEDesign::CheckBedHeights(P, R); });
    }
    void CheckSpecificFlow(const CapacityCalculationParametersBase& P, const VEComponentResult& R) override
    {
        Take("CheckSpecificFlow", [&] { VEDesign::CheckSpecificFlow(P, R); });
    }
    void CheckSingleComponentStep(int step) override
    {
        Take("CheckSingleComponentStep " + std::to_string(step), [&] { VEDesign::CheckSingleComponentStep(step); });
    }
    void CheckCompartmentBedHeights() override
    {
        Take("CheckCompartmentBedHeights", [&] { VEDesign::CheckCompartmentBedHeights(); });
    }
    void CheckOrganicLoad() override { Take("CheckOrganicLoad", [&] { VEDesign::CheckOrganicLoad(); }); }
    void CheckSilicaLoad() override { Take("CheckSilicaLoad", [&] { VEDesign::CheckSilicaLoad(); }); }
    void CheckSpecificRegenerant(int step) override
    {
        Take("CheckSpecificRegenerant " + std::to_string(step), [&] { VEDesign::CheckSpecificRegenerant(step); });
    }
    void CheckLayeredSpecificFlow(const std::vector<std::shared_ptr<VEComponentResult>>& results,
                                  const CapacityCalculationParametersBase& P) override
    {
        Take("CheckLayeredSpecificFlow", [&] { VEDesign::CheckLayeredSpecificFlow(results, P); });
    }
    void CheckLayeredBedHeights(const std::vector<std::shared_ptr<VEComponentResult>>& results,
                                const CapacityCalculationParametersBase& P) override
    {
        Take("CheckLayeredBedHeights", [&] { VEDesign::CheckLayeredBedHeights(results, P); });
    }
    // Recorded although the evaluation is not expected to reach it: if it ever did, the extra name
    // would break the exact comparison in the order test.
    void CheckVelocity(double velocity, double minimum, double maximum) override
    {
        Take("CheckVelocity", [&] { VEDesign::CheckVelocity(velocity, minimum, maximum); });
    }
    void CheckNetCapacityAndRegeneration() override
    {
        Take("CheckNetCapacityAndRegeneration", [&] { VEDesign::CheckNetCapacityAndRegeneration(); });
    }

    // The line's net throughput as a run that used more water than it treated would leave it.
    void SetNetThroughput(double v) { m_final.design.netThroughput = v; }

    // The end check must come before the iterator is read. An id that is not in the list counts as
    // inactive, so an expectation that a message is spared also holds when the message is absent.
    bool Active(int id)
    {
        const auto m = GetMessageManager().FindMessage(id);
        return m != GetMessageManager().GetMessages().end() && m->active;
    }

private:
    void Take(const std::string& name, const std::function<void()>& check)
    {
        // Noted before the check runs, so a check that calls others is listed ahead of them, and a
        // replaced check still appears in the list.
        calls.push_back(name);
        // On a match the base check is skipped altogether, including any further checks it would
        // have called. Message 14 then shows that the override was reached in its place.
        if (name == replaced)
            Set(14);
        else
            check();
    }
};

// Only the first step depends on "series"; the second is the same single resin either way. That is
// why the order test expects the pair's checks at step 1 alone. A run time of 0 gives the line
// without throughput.
std::unique_ptr<ReplacedCheckDesign> MakeLine(bool series, double runTime)
{
    return series ? vetest::MakeDesign<ReplacedCheckDesign>(vetest::MakeSeriesStep(true, 2.5, 1.4, 110.0),
                                                            vetest::MakeStep(false, 0.7, 80.0), 100.0, runTime)
                  : vetest::MakeDesign<ReplacedCheckDesign>(vetest::MakeStep(true, 1.4, 90.0),
                                                            vetest::MakeStep(false, 0.7, 80.0), 100.0, runTime);
}

// Lists the seven names expected for one step. For a single resin at step 2 they are
// CheckSingleComponentStep 2, CheckBedHeights, CheckSpecificFlow, CheckVelocities,
// CheckCompartmentBedHeights, CheckRegenerantConsumption 2 and CheckSpecificRegenerant 2. A pair
// changes just the first three.
std::vector<std::string> StepChecks(bool series, int step)
{
    const std::string n = std::to_string(step);
    std::vector<std::string> calls;
    if (series)
        calls = {"CheckTwoComponentStep " + n, "CheckLayeredBedHeights", "CheckLayeredSpecificFlow"};
    else
        calls = {"CheckSingleComponentStep " + n, "CheckBedHeights", "CheckSpecificFlow"};
    // The two plain names are wrapped in std::string because a braced list in a range-for needs
    // one common element type, and the other two entries are already strings.
    for (const std::string& c : {std::string("CheckVelocities"), std::string("CheckCompartmentBedHeights"),
                                 "CheckRegenerantConsumption " + n, "CheckSpecificRegenerant " + n})
        calls.push_back(c);
    return calls;
}

// The evaluation runs the checks in their order: notices, the analysis, the arrangement and, for a
// line that treats water, per step its bed depths and flows (a weak and strong pair as a pair),
// the filters and the regenerant, then net capacity and regeneration. A line without throughput
// stops after the arrangement. The check of one velocity is never part of it.
TEST(DemineralizationMessageChecks, EvaluationRunsEachCheckInItsOrder)
{
    // These fourteen names are expected in every case, also at run time 0, where they are the
    // whole list. A judged line adds three line-wide names, seven for each of the two steps and
    // one closing name: 14 + 3 + 14 + 1 = 32.
    const std::vector<std::string> head = {
        "ResetMessages",   "SetStandardNotices",    "SetOemNotice",    "SetSodiumLeakageNotice",
        "CheckWaterAnalysis", "CheckIonBalance",    "CheckCarbonicHardness", "CheckWeakAnions",
        "CheckOrganics",   "CheckSilica",           "CheckMissingIons", "CheckArrangement",
        "CheckWeakBaseOnly", "CheckAlkalinity"};
    struct Case
    {
        const char* what;
        bool series;
        double runTime;
        bool judged;
    } const cases[] = {
        {"single resins", false, 12.0, true},
        {"a weak and strong cation pair", true, 12.0, true},
        {"no throughput", false, 0.0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto design = MakeLine(c.series, c.runTime);
        design->Run();
        std::vector<std::string> expected = head;
        if (c.judged)
        {
            for (const char* s : {"CheckSteps", "CheckSilicaLoad", "CheckOrganicLoad"})
                expected.push_back(s);
            for (int step : {1, 2})
                for (const std::string& s : StepChecks(c.series && step == 1, step))
                    expected.push_back(s);
            expected.push_back("CheckNetCapacityAndRegeneration");
        }
        // Comparing whole vectors makes a missing, extra, repeated or swapped check fail, not just
        // an absent one.
        EXPECT_EQ(design->calls, expected);
    }
}

// Each check is an operation of its own: a derived design that replaces one has its own check run
// in its place (message 14 raised) and the replaced one's messages left out, every other check
// judging as before; replacing the check of one velocity changes nothing.
TEST(DemineralizationMessageChecks, DerivedDesignReplacesOneCheck)
{
    for (const bool series : {false, true})
    {
        auto plain = MakeLine(series, 12.0);
        plain->Run();
        // The baseline has to hold before a replacement can prove anything: 14 off, 19 and 5 on.
        // ASSERT leaves the whole test at the first miss, so the remaining rounds are not run on a
        // false premise.
        ASSERT_FALSE(plain->Active(14));
        ASSERT_TRUE(plain->Active(19));
        ASSERT_TRUE(plain->Active(5));
        // Taking the names from a real run keeps this test in step with the evaluation, provided a
        // new check also gets a recording override in the class above. Names without a step number
        // can occur twice, which merely repeats a round.
        std::vector<std::string> checks = plain->calls;
        // Added by hand because the run does not record it; it is the one round in which message
        // 14 must stay off.
        checks.push_back("CheckVelocity");
        for (const std::string& name : checks)
        {
            SCOPED_TRACE(name + (series ? " (pair)" : ""));
            auto design = MakeLine(series, 12.0);
            design->replaced = name;
            design->Run();
            const bool evaluated = name != "CheckVelocity";
            EXPECT_EQ(design->Active(14), evaluated);
            // The standard notices are the replaced check's own, or still stand.
            const bool notices = name == "SetStandardNotices";
            // Replacing SetOemNotice takes away 19 and leaves 5, replacing SetSodiumLeakageNotice
            // does the reverse, and replacing SetStandardNotices takes away both. Any other name
            // leaves both standing.
            EXPECT_EQ(design->Active(19), !notices && name != "SetOemNotice");
            EXPECT_EQ(design->Active(5), !notices && name != "SetSodiumLeakageNotice");
        }
    }
}

// The analysis, arrangement and regeneration hints on their edge cases. A case may change the
// feed before the run and the cation step after it (the evaluation then judges again); every
// raised message must be active, every spared one inactive. Without throughput only the analysis
// and arrangement messages and the two standard notices may stand.
TEST(DemineralizationMessageChecks, HintsFollowTheirEdgeCases)
{
    // This is the list of permitted messages, not of required ones. Together with the ids spared
    // by the "no throughput" case it covers 0 to 23 without overlap, so a new message number has
    // to be placed in one of the two.
    const std::set<int> unjudgedLine = {0, 1, 2, 3, 17, 18, 20, 4, 21, 19, 5};
    struct Case
    {
        const char* what;
        std::function<void(Liquid&)> feed;
        // Contact limits show how this is used: {0, 1e9} spares 15 and 16, {1e9, 2e9} raises 15,
        // and {0, 0} raises 16 with H2SO4 but not with HCl.
        std::function<void(VEStepConfig&)> cation;
        // Neither list has to be complete; a message named in neither is left unchecked, except in
        // the case without throughput.
        std::vector<int> raised, spared;
        double runTime = 12.0;
        // Message 3 depends on this flag and on the size of the excess: 2.0 more chloride raises
        // it when balanced but not when left unbalanced, and 0.2 more does not raise it even when
        // balanced.
        bool balanced = false;
        double netThroughput = 1.0; // judged again with this net throughput when not above 0
    } const cases[] = {
        {"no hydrogen carbonate", [](Liquid& l) { l.meql.hco3.value = 0.0; }, {}, {18}, {21}},
        {"no hydrogen carbonate before a weak cation resin", [](Liquid& l) { l.meql.hco3.value = 0.0; },
         [](VEStepConfig& c) { c.capConfiguration = "SAC-WAC"; }, {18, 21}, {}},
        {"weak cation resin on water with alkalinity", {},
         [](VEStepConfig& c) { c.capConfiguration = "SAC-WAC"; }, {}, {18, 21}},
        {"no magnesium", [](Liquid& l) { l.meql.mg.value = 0.0; }, {}, {18}, {}},
        {"a balanced analysis", {}, {}, {}, {3}},
        {"chloride in excess, balanced with sodium", [](Liquid& l) { l.meql.cl.value += 2.0; }, {}, {3}, {}, 12.0,
         true},
        {"chloride in excess, left unbalanced", [](Liquid& l) { l.meql.cl.value += 2.0; }, {}, {}, {3}},
        {"a slight excess within the tolerance, balanced", [](Liquid& l) { l.meql.cl.value += 0.2; }, {}, {}, {3},
         12.0, true},
        {"no organics", {}, {}, {19, 5}, {0, 20}},
        {"organics", [](Liquid& l) { l.toc = 2.0; }, {}, {0, 20}, {}},
        {"no silica", [](Liquid& l) { l.meql.sio2.value = 0.0; }, {}, {17}, {}},
        {"sulfuric acid on water with calcium", {},
         [](VEStepConfig& c) { c.regenerantKind = 1; c.regenerant = "H2SO4"; }, {23}, {}},
        {"sulfuric acid with the calcium notice switched off", {},
         [](VEStepConfig& c) { c.regenerantKind = 1; c.regenerant = "H2SO4"; c.suppressCaSO4Notice = true; },
         {}, {23}},
        {"sulfuric acid on water without calcium", [](Liquid& l) { l.meql.ca.value = 0.0; },
         [](VEStepConfig& c) { c.regenerantKind = 1; c.regenerant = "H2SO4"; }, {18}, {23}},
        {"a contact time within its limits", {},
         [](VEStepConfig& c) { c.timeLimits = {{0.0, 1e9, false}}; }, {}, {15, 16}},
        {"a contact time below the least", {},
         [](VEStepConfig& c) { c.timeLimits = {{1e9, 2e9, false}}; }, {15}, {16}},
        {"a sulfuric acid contact above the longest", {},
         [](VEStepConfig& c) { c.regenerant = "H2SO4"; c.timeLimits = {{0.0, 0.0, false}}; }, {16}, {15}},
        {"a hydrochloric acid contact above the longest", {},
         [](VEStepConfig& c) { c.regenerant = "HCl"; c.timeLimits = {{0.0, 0.0, false}}; }, {}, {15, 16}},
        {"a net throughput above 0", {}, {}, {}, {22}},
        {"a negative net throughput", {}, {}, {22}, {}, 12.0, false, -5.0},
        {"no throughput", {}, {}, {19, 5}, {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 22, 23}, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The handle is kept so that the step can still be edited after the design has been built
        // and run.
        auto cation = vetest::MakeStep(true, 1.4, 90.0);
        auto design = vetest::MakeDesign<ReplacedCheckDesign>(cation, vetest::MakeStep(false, 0.7, 80.0), 100.0,
                                                              c.runTime);
        Liquid feed = vetest::BrackishFeed(100.0);
        // Many cases leave this function empty, and calling an empty std::function throws.
        if (c.feed)
            c.feed(feed);
        // Built only after the case has edited the feed, since the configuration is made from it.
        FeedConfig config = vetest::MakeFeed(feed);
        // Set on the blend and on every single feed, so that both levels carry the case's choice.
        config.blendInput.config.balanceAuto = c.balanced;
        for (auto& f : config.feeds)
            f.config.balanceAuto = c.balanced;
        design->SetFeedConfig(config);
        design->Run();
        if (c.cation)
            c.cation(*cation);
        // Written as "not above 0" so that zero would count as well as a negative value. The
        // default 1.0 only means "leave alone" and never reaches the design; in the one case that
        // uses this, -5.0 replaces the figure left by the run.
        if (!(c.netThroughput > 0.0))
            design->SetNetThroughput(c.netThroughput);
        // Run has already evaluated once, so this is needed only where something changed
        // afterwards; without it the messages would still describe the state before the edit.
        if (c.cation || !(c.netThroughput > 0.0))
            design->Evaluate();
        for (int id : c.raised)
            EXPECT_TRUE(design->Active(id)) << id;
        for (int id : c.spared)
            EXPECT_FALSE(design->Active(id)) << id;
        // The exact comparison works because the value is the literal from the table, not a
        // computed one. The scan below then catches any active message that the case did not think
        // to list as spared.
        if (c.runTime == 0.0)
        {
            for (const auto& m : design->GetMessageManager().GetMessages())
                if (m.active)
                {
                    EXPECT_TRUE(unjudgedLine.count(m.id)) << m.id;
                }
        }
    }
}

} // namespace
