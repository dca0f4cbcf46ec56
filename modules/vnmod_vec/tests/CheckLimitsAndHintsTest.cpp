// The rating works on the limits of the check's own records, and every calculation holds its
// hints in a catalogue of its own, which the project reaches through the calculation it holds.
#include "VeTestSupport.h"
#include "VecTestSupport.h"

#include <vnmod_vec/VECDesignAdaptor.h>
#include <vnmod_vec/VECProject.h>
#include <vneengine/Design.h>
#include <vnveccalc/VECDesign.h>
#include <vnveccalc/VECMSDesign.h>
#include <vnveccalc/VECSteps.h>

#include <vnproject/groups/DetailUtility.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace iex::vec;

namespace
{

bool Active(const VECMessageHolder& holder, int id)
{
    const std::vector<uint32_t> words = holder.GetMsgsFlags();
    return static_cast<std::size_t>(id / 32) < words.size() && ((words[id / 32] >> (id % 32)) & 1u) != 0;
}

std::string Text(int id)
{
    const auto& records = VECMessageTable;
    const auto m = std::find_if(records.begin(), records.end(), [id](const messages::Message& r) { return r.id == id; });
    return m == records.end() ? std::string() : m->text;
}

const VECapacityCalculationParameter& EngineLimits(const VEBaseConfig& line, std::size_t step)
{
    const auto* p = dynamic_cast<const VECapacityCalculationParameter*>(line.steps.at(step)->capacityParameters.get());
    if (!p)
        throw std::logic_error("The step has no capacity limits.");
    return *p;
}

} // namespace

// The sample line (strong-acid cation with hydrochloric acid, strong-base anion with caustic):
// the engine rates it on the limits the check's records hold, checked against the catalogue's
// numbers; the figures both calculations share agree with the demineralization module's own.
TEST(VecCapacityParameters, RatingTakesTheLineLimitsFromTheCheckRecords)
{
    auto p = vectest::NewSampleCheck();
    p->SetPreCalculateConfigOptions();
    const auto indices = p->GetIndices();
    VECDesignAdaptor adaptor;
    const std::unique_ptr<VECBaseConfig> config = adaptor.CreateConfig(p.get(), indices);
    const std::unique_ptr<VEBaseConfig> rated = MakeLineConfig(*config);
    const std::unique_ptr<VEBaseConfig> designed = adaptor.CreateVEBaseConfig(p.get(), indices, true);
    ASSERT_EQ(rated->steps.size(), 2u);

    using Member = std::function<double(const VECapacityCalculationParameter&)>;
    struct Row
    {
        const char* name;
        Member member;
        double cation, anion; // catalogue values; NaN: compared with the module's own only
        bool asTheModule;     // the demineralization module rates with the same value
    };
    const double any = std::nan("");
    const double hcl = 0.03646, naoh = 0.04; // kg per equivalent
    const Row rows[] = {
        {"lowest bed", [](const auto& x) { return x.bedHeightMin; }, 800.0, 800.0, true},
        {"highest bed", [](const auto& x) { return x.bedHeightMax; }, 3000.0, 3000.0, true},
        {"weak specific flow", [](const auto& x) { return x.volumeLoadLimitWeak; }, 40.0, 40.0, true},
        {"strong specific flow", [](const auto& x) { return x.volumeLoadLimitStrong; }, 50.0, 40.0, true},
        // The regenerant's limit ("rmb.limit", 300 g/l for both) and its high level
        // ("rmb.limit.high", 200 g/l), from which the consumption hint warns.
        {"regenerant limit", [](const auto& x) { return x.regenerantLevelLimit; }, 300.0, 300.0, true},
        {"regenerant high level", [](const auto& x) { return x.regenerantLevelHigh; }, 200.0, 200.0, true},
        // The anion line judges its silica with the cation line's factor.
        {"silica factor", [](const auto& x) { return x.silicaSpecFactor; }, 25.0, 25.0, true},
        {"molar mass", [](const auto& x) { return x.regenerantMolarMass; }, hcl, naoh, true},
        {"regeneration ratio", [](const auto& x) { return x.regenerantDemandStart; }, any, any, true},
        // The regenerant's start level ("rmb.start"), the lowest a strong resin behind a weak one
        // is regenerated at.
        {"start level", [](const auto& x) { return x.regenerantLevelStart; }, 60.0, 50.0, true},
        {"cation side", [](const auto& x) { return x.isCation ? 1.0 : 0.0; }, 1.0, 0.0, true},
        {"layered", [](const auto& x) { return x.layered ? 1.0 : 0.0; }, 0.0, 0.0, true},
        {"overrun start", [](const auto& x) { return x.allowedOverrun; }, any, any, true},
    };
    for (std::size_t s = 0; s < 2; ++s)
    {
        const VECapacityCalculationParameter& check = EngineLimits(*rated, s);
        const VECapacityCalculationParameter& module = EngineLimits(*designed, s);
        EXPECT_EQ(check.process, config->steps[s]->capacityParameters->process) << s;
        EXPECT_EQ(check.process, module.process) << s;
        for (const Row& row : rows)
        {
            SCOPED_TRACE(std::string(row.name) + (s == 0 ? ", cation" : ", anion"));
            const double expected = s == 0 ? row.cation : row.anion;
            if (!std::isnan(expected))
            {
                EXPECT_NEAR(row.member(check), expected, 1e-12 * std::max(1.0, expected));
            }
            if (row.asTheModule)
            {
                EXPECT_NEAR(row.member(check), row.member(module), 1e-12 * std::max(1.0, row.member(module)));
            }
        }
        // The module's own consumption limit is the lower "rmb.limit" (300 g/l).
        EXPECT_DOUBLE_EQ(module.regenerantLevelLimit, 300.0);
    }
    EXPECT_NEAR(EngineLimits(*rated, 0).regenerantDemandStart, p->GetDouble("step/rb.th.init", 1), 1e-12);

    // What the records say is what the engine gets.
    config->steps[1]->capacityParameters->maxBedHeight = 1234.0;
    config->steps[0]->capacityParameters->silicaFactor = 30.0;
    const std::unique_ptr<VEBaseConfig> changed = MakeLineConfig(*config);
    EXPECT_DOUBLE_EQ(EngineLimits(*changed, 1).bedHeightMax, 1234.0);
    EXPECT_DOUBLE_EQ(EngineLimits(*changed, 1).silicaSpecFactor, 30.0);
    EXPECT_DOUBLE_EQ(EngineLimits(*changed, 0).silicaSpecFactor, 30.0);
}

// The bed-depth and consumption hints of the rated line follow the limits in the check's records.
TEST(VecCapacityParameters, HintsJudgeTheLimitsTheRecordsHold)
{
    auto rate = [](const std::function<void(VECBaseConfig&)>& change)
    {
        auto p = vectest::NewSampleCheck();
        p->SetPreCalculateConfigOptions();
        VECDesignAdaptor adaptor;
        std::unique_ptr<VECDesign> design = adaptor.CreateDesign(p.get(), p->GetIndices());
        change(design->GetConfig());
        design->Run();
        return design;
    };
    const auto standard = rate([](VECBaseConfig&) {});
    ASSERT_FALSE(Active(*standard, DIM_MAX_BED_DEPTH));
    ASSERT_FALSE(Active(*standard, DIM_REGENERANT_CONSUMPTION_HIGH));
    const double level = standard->GetFinalResult().stepResults.at(0)->specificRegenerantAmount;
    ASSERT_GT(level, 10.0);

    const auto shallow = rate([](VECBaseConfig& c) { c.steps[1]->capacityParameters->maxBedHeight = 100.0; });
    EXPECT_TRUE(Active(*shallow, DIM_MAX_BED_DEPTH));
    EXPECT_FALSE(Active(*shallow, DIM_REGENERANT_CONSUMPTION_HIGH));
    // The limits judge; they do not change the rating.
    EXPECT_DOUBLE_EQ(shallow->GetResult().runTime.value, standard->GetResult().runTime.value);

    // The consumption hint judges the high level, not the regenerant's limit.
    struct Case
    {
        const char* what;
        double limit, high; // below (-) or above (+) the line's level, 0: as read
        bool hint;
    };
    const Case cases[] = {
        {"high level below the level", 0.0, -1.0, true},
        {"limit below the level, high level above", -1.0, 1.0, false},
        {"both above", 1.0, 1.0, false},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.what);
        const auto dosed = rate(
            [&](VECBaseConfig& c)
            {
                auto& P = *c.steps[0]->capacityParameters;
                if (k.limit != 0.0)
                    P.specificAmountLimit = level + k.limit;
                P.specificAmountLimitHigh = level + k.high;
            });
        EXPECT_EQ(Active(*dosed, DIM_REGENERANT_CONSUMPTION_HIGH), k.hint);
        EXPECT_FALSE(Active(*dosed, DIM_MAX_BED_DEPTH));
        EXPECT_DOUBLE_EQ(dosed->GetResult().runTime.value, standard->GetResult().runTime.value);
    }
}

// The anion line's silica and organic hints judge the loads of the line's cycle on the installed
// resins. An anion line twice the size it needs runs on after the cation line is exhausted: over
// its own, longer cycle its resin would carry more silica and organic carbon per litre than it
// does in the line's. Limits between the two loads tell which cycle is judged.
TEST(VecCapacityParameters, AnionHintsJudgeTheLinesCycleOnTheInstalledResins)
{
    auto p = vectest::NewSampleCheck();
    p->Detail("compcomp/vol.total", 2, 1, 1, 1).SetValue(2.0 * p->GetDouble("compcomp/vol.total", 2, 1, 1, 1));
    p->SetPreCalculateConfigOptions();
    struct Water
    {
        double toc = 2.0;  // mg/l
        bool silica = true;
    };
    auto rate = [&](double silicaFactor, double tocLimit, Water water)
    {
        std::unique_ptr<VECDesign> design = VECDesignAdaptor().CreateDesign(p.get(), p->GetIndices());
        VECBaseConfig& c = design->GetConfig();
        c.steps[0]->capacityParameters->silicaFactor = silicaFactor;
        if (tocLimit >= 0.0)
            c.steps[1]->capacityParameters->tocLimit = tocLimit;
        FeedConfig feed = DetailUtility::LoadFeedConfig(p.get());
        std::vector<PerLiquidInput*> waters{&feed.blendInput};
        for (PerLiquidInput& in : feed.feeds)
            waters.push_back(&in);
        for (PerLiquidInput* w : waters)
        {
            PerLiquidInput& in = *w;
            in.liquid.toc = water.toc;
            if (!water.silica)
                in.liquid.meql.sio2.value = in.liquid.mgl.sio2.value = 0.0;
        }
        design->SetFeedConfig(feed);
        design->Run();
        return design;
    };
    const auto first = rate(0.0, 1e9, {});
    // The organic-load limit is the cation line's weak resin's; the anion line is given none.
    EXPECT_DOUBLE_EQ(
        VECDesignAdaptor().CreateDesign(p.get(), p->GetIndices())->GetConfig().steps[1]->capacityParameters->tocLimit,
        0.0);
    const VECStep& anion = first->GetCheckStep(1);
    const VECComponentResult own = *anion.GetComponentResults().front();
    const auto finalResult = first->GetFinalResult();
    const VECStepResult& line = *finalResult.stepResults.at(1);
    // The line's cycle is the cation line's; the anion resin on its own would run about twice as long.
    ASSERT_GT(anion.GetGrossThroughput(), 1.5 * first->GetResult().grossThroughput.value);
    ASSERT_GT(line.tocSpec, 0.0);
    ASSERT_GT(line.silicaSpec, 0.0);
    EXPECT_NEAR(own.tocSpecificLoad / line.tocSpec, anion.GetGrossThroughput() / first->GetResult().grossThroughput.value,
                1e-9);
    ASSERT_LT(own.levelPerSilicaLoad, line.rmbSilicaSpec);

    struct Case
    {
        const char* what;
        double factor, limit;
        Water water;
        bool silicaHint, organicHint;
    };
    const double between = 0.5 * (own.levelPerSilicaLoad + line.rmbSilicaSpec);
    const double organic = 0.5 * (own.tocSpecificLoad + line.tocSpec);
    // A negative limit leaves the anion line's organic-load limit as the adaptor read it: none.
    const Case cases[] = {
        {"limits between the two cycles' loads", between, organic, {}, false, false},
        {"limits below the line's loads", 1.1 * line.rmbSilicaSpec, 0.9 * line.tocSpec, {}, true, true},
        {"silica factor just above the level over the silica load", 1.001 * line.rmbSilicaSpec, organic, {}, true,
         false},
        {"silica factor just below the level over the silica load", 0.999 * line.rmbSilicaSpec, organic, {}, false,
         false},
        {"organic load just above the limit", between, 0.999 * line.tocSpec, {}, false, true},
        {"organic load just below the limit", between, 1.001 * line.tocSpec, {}, false, false},
        {"anion line without a limit of its own", between, -1.0, {}, false, true},
        {"water without organic carbon", between, -1.0, {0.0, true}, false, false},
        {"water without silica", 1e9, organic, {2.0, false}, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto design = rate(c.factor, c.limit, c.water);
        EXPECT_EQ(Active(*design, DIM_CAUSTIC_SIO2), c.silicaHint);
        EXPECT_EQ(Active(*design, DIM_HIGH_ORGANIC_LOAD), c.organicHint);
    }
}

// The check takes over the hints the line's engine raised into its own catalogue, message by
// message, where the two catalogues give the same message different ids (the line's TOC note 20
// is the check's 21, its OEM notice 19 the check's 24).
TEST(VecMessages, CheckTakesOverTheLinesHintsUnderItsOwnIds)
{
    auto p = vectest::NewSampleCheck();
    p->SetPreCalculateConfigOptions();
    for (const double toc : {2.0, 0.0})
    {
        SCOPED_TRACE(toc);
        std::unique_ptr<VECDesign> design = VECDesignAdaptor().CreateDesign(p.get(), p->GetIndices());
        FeedConfig feed = DetailUtility::LoadFeedConfig(p.get());
        feed.blendInput.liquid.toc = toc;
        for (PerLiquidInput& in : feed.feeds)
            in.liquid.toc = toc;
        design->SetFeedConfig(feed);
        design->Run();
        VEDesign* line = design->GetLineDesign();
        ASSERT_NE(line, nullptr);
        const std::vector<uint32_t> lineWords = line->GetMessageManager().GetMessageFlags();
        const auto lineActive = [&](int id) { return ((lineWords.at(0) >> id) & 1u) != 0; };
        struct Pair
        {
            int line, check;
        };
        for (const Pair& m : {Pair{VEM_WATER_ANALYSIS_0, WA_NON_POLAR_ORGANICS},
                              Pair{VEM_WATER_ANALYSIS_20, WA_TOC_ASSUMPTION},
                              Pair{VEM_RESINS_5, RES_CONDUCTIVITY_NA},
                              Pair{VEM_DIMENSIONING_19, DIM_OEM_RESPONSIBLE}})
        {
            SCOPED_TRACE(m.line);
            EXPECT_EQ(lineActive(m.line), m.line == VEM_RESINS_5 || m.line == VEM_DIMENSIONING_19 || toc > 0.0);
            EXPECT_EQ(Active(*design, m.check), lineActive(m.line));
        }
        // The check's messages with the line's ids of those notes are other messages.
        EXPECT_FALSE(Active(*design, DIM_NO_LOAD_WAC));
        EXPECT_FALSE(Active(*design, DIM_NO_LOAD_SAC));
    }
}

// A design's catalogue: set, cleared by group, listed in display order and by group, packed into
// words and set from them; a group the catalogue lacks lists and clears nothing.
TEST(VecMessages, DesignsHoldTheirOwnCatalogue)
{
    VECDesign single(std::make_unique<VECBaseConfig>(), nullptr, nullptr);
    VECMSDesign vessel(VECBaseConfig{}, nullptr);
    for (VECMessageHolder* design : std::vector<VECMessageHolder*>{&single, &vessel})
    {
        EXPECT_TRUE(design->GetActiveMessages().empty());
        EXPECT_EQ(design->GetMsgsFlags(), (std::vector<uint32_t>{0u, 0u}));
        // Bed-depth hints belong to the plant and the filter page; all of them list each once.
        design->SetMsg(DIM_BED_DEPTH_RATIO);
        design->SetMsg(DIM_MAX_BED_DEPTH);
        EXPECT_EQ(design->GetActiveMessages(), (std::vector<std::string>{Text(6), Text(7)}));
        EXPECT_EQ(design->GetActiveMessagesFromGroup(GROUP_PLANT_PARAMETER), (std::vector<std::string>{Text(6), Text(7)}));
        EXPECT_EQ(design->GetActiveMessagesFromGroup(GROUP_FILTER_DIMENSIONING), (std::vector<std::string>{Text(6), Text(7)}));
        EXPECT_TRUE(design->GetActiveMessagesFromGroup(GROUP_PLANT_OVERVIEW).empty());
        EXPECT_TRUE(design->GetActiveMessagesFromGroup(static_cast<VECMessageGroups>(99)).empty());
        design->ResetMsgGroup(static_cast<VECMessageGroups>(99));
        EXPECT_EQ(design->GetActiveMessages().size(), 2u);
        design->ResetMsgGroup(GROUP_FILTER_DIMENSIONING);
        EXPECT_TRUE(design->GetActiveMessagesFromGroup(GROUP_PLANT_PARAMETER).empty());
        // The display order puts message 21 between 0 and 1.
        for (VECMessages id : {WA_LOW_CARBONIC_HARDNESS, WA_TOC_ASSUMPTION, WA_NON_POLAR_ORGANICS})
            design->SetMsg(id);
        EXPECT_EQ(design->GetActiveMessages(), (std::vector<std::string>{Text(0), Text(21), Text(1)}));
    }
    // Words 5 and 3: messages 0, 2, 32 and 33; a single word leaves 32 to 36 as they are.
    single.LoadMsgsFlags({5u, 3u});
    vessel.SetMessagesBitFlags({5u, 3u});
    for (VECMessageHolder* design : std::vector<VECMessageHolder*>{&single, &vessel})
    {
        EXPECT_EQ(design->GetMsgsFlags(), (std::vector<uint32_t>{5u, 3u}));
        EXPECT_EQ(design->GetActiveMessages(), (std::vector<std::string>{Text(0), Text(2), Text(32), Text(33)}));
    }
    single.LoadMsgsFlags({0u});
    EXPECT_EQ(single.GetMsgsFlags(), (std::vector<uint32_t>{0u, 3u}));
}

// The project's hints are those of the calculation it holds: the design a load builds carries the
// loaded hints, a rating's design its own, a vessel's calculation its own.
TEST(VecMessages, ProjectReachesTheHintsOfTheCalculationItHolds)
{
    auto p = vectest::NewCheck();
    ASSERT_NE(p->GetDesign(), nullptr);
    EXPECT_EQ(p->GetDesign()->GetLineDesign(), nullptr);
    EXPECT_TRUE(p->GetActiveMessages().empty());
    EXPECT_EQ(p->GetMsgsFlags(), (std::vector<long>{0, 0}));

    // Stored words come back on load and stay with the design the load then builds.
    p->Detail("project/msg.flags.1").SetValue(5L);
    p->Detail("project/msg.flags.2").SetValue(3L);
    p->LoadMessageFlags();
    const VECDesign* before = p->GetDesign();
    ASSERT_TRUE(p->Load());
    EXPECT_NE(p->GetDesign(), before);
    EXPECT_EQ(p->GetMsgsFlags(), (std::vector<long>{5, 3}));
    EXPECT_EQ(p->GetActiveMessagesFromGroup(GROUP_RESINS_REGENERANTS), (std::vector<std::string>{Text(32), Text(33)}));
    p->ResetMsgGroup(GROUP_RESINS_REGENERANTS);
    EXPECT_EQ(p->GetDesign()->GetActiveMessages(), (std::vector<std::string>{Text(0), Text(2)}));
    p->SetMsg(COST_PERFORMANCE_CRITICAL);
    EXPECT_EQ(p->GetDesign()->GetActiveMessagesFromGroup(GROUP_COST_CALCULATIONS), (std::vector<std::string>{Text(25)}));

    // A rating replaces the held design; the hints are the rated design's, and so are the words
    // the project stores.
    auto line = vectest::NewSampleCheck();
    line->CalculateDesign();
    const VECDesign* rated = line->GetDesign();
    ASSERT_NE(rated, nullptr);
    ASSERT_NE(rated->GetLineDesign(), nullptr);
    EXPECT_EQ(line->GetActiveMessages(), rated->GetActiveMessages());
    EXPECT_EQ(line->GetActiveMessagesFromGroup(GROUP_PLANT_PARAMETER), rated->GetActiveMessagesFromGroup(GROUP_PLANT_PARAMETER));
    const std::vector<uint32_t> words = rated->GetMsgsFlags();
    EXPECT_EQ(line->GetLong("project/msg.flags.1"), static_cast<long>(words.at(0)));
    EXPECT_EQ(line->GetLong("project/msg.flags.2"), static_cast<long>(words.at(1)));
    line->ResetMsgGroup(GROUP_ANALYSIS);
    EXPECT_TRUE(rated->GetActiveMessagesFromGroup(GROUP_ANALYSIS).empty());

    // A multistep vessel's calculation holds the hints after its rating.
    auto vessel = vectest::NewVessel();
    ASSERT_NO_THROW(vessel->CalculateDesign());
    const VECMSDesign* ms = vessel->GetMultistepDesign();
    ASSERT_NE(ms, nullptr);
    EXPECT_EQ(vessel->GetDesign(), nullptr);
    EXPECT_EQ(vessel->GetActiveMessages(), ms->GetActiveMessages());
    const std::vector<uint32_t> msWords = ms->GetMsgsFlags();
    EXPECT_EQ(vessel->GetMsgsFlags(), (std::vector<long>{static_cast<long>(msWords.at(0)), static_cast<long>(msWords.at(1))}));
    EXPECT_EQ(vessel->GetLong("project/msg.flags.1"), static_cast<long>(msWords.at(0)));
    vessel->SetMsg(DIM_OEM_RESPONSIBLE);
    EXPECT_TRUE(Active(*ms, DIM_OEM_RESPONSIBLE));
    // A load builds a single line's design again, carrying the vessel's hints.
    ASSERT_TRUE(vessel->Load());
    ASSERT_NE(vessel->GetDesign(), nullptr);
    EXPECT_EQ(vessel->GetMultistepDesign(), nullptr);
    EXPECT_TRUE(Active(*vessel->GetDesign(), DIM_OEM_RESPONSIBLE));
}

// A rating that stops on its input still holds what the line judged of its water before it
// stopped: the warnings that hold for the water stand on the pages, in the report and in the
// stored words as after any rating, until the water changes.
TEST(VecMessages, FailedRatingKeepsTheWarningsOfItsWater)
{
    struct Case
    {
        const char* what;
        std::function<void(VECProject&)> fail;
        int warning;
    };
    const std::vector<Case> cases = {
        {"flow below zero",
         [](VECProject& p) {
             p.Detail("project/qbrutto").SetValue(-10.0);
             p.Detail("project/qbrutto").SetChanged(true);
         },
         WA_NON_POLAR_ORGANICS},
        {"no water analysed", [](VECProject& p) { vectest::ScaleFeed(p, 0.0); }, WA_INPUT_MISSING},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto p = vectest::NewSampleCheck();
        p->FindLiquidDetail("liquid/toc", 1)->SetValue(2.0);
        p->CalculateFeed();
        p->CalculateDesign();
        ASSERT_TRUE(Active(*p->GetDesign(), WA_NON_POLAR_ORGANICS));
        c.fail(*p);
        EXPECT_THROW(p->CalculateDesign(), std::invalid_argument);
        ASSERT_NE(p->GetDesign(), nullptr);
        EXPECT_TRUE(Active(*p->GetDesign(), c.warning));
        const auto active = p->GetActiveMessagesFromGroup(GROUP_ANALYSIS);
        EXPECT_TRUE(std::find(active.begin(), active.end(), Text(c.warning)) != active.end());
    }
}

// The design is held before it runs: a rating that fails leaves the failed design's hints (what
// its line judged of the water before it stopped), not those of the rating before, and the next
// rating's are its own again.
TEST(VecMessages, FailedRatingHoldsItsOwnDesign)
{
    auto p = vectest::NewSampleCheck();
    p->CalculateDesign();
    const VECDesign* rated = p->GetDesign();
    ASSERT_NE(rated, nullptr);
    p->SetMsg(COST_PERFORMANCE_CRITICAL);
    ASSERT_FALSE(p->GetActiveMessages().empty());
    vectest::ScaleFeed(*p, 0.0);
    EXPECT_THROW(p->CalculateDesign(), std::invalid_argument);
    ASSERT_NE(p->GetDesign(), nullptr);
    EXPECT_NE(p->GetDesign(), rated);
    EXPECT_EQ(p->GetDesign()->GetLineDesign(), nullptr);
    EXPECT_FALSE(Active(*p->GetDesign(), COST_PERFORMANCE_CRITICAL));
    EXPECT_TRUE(Active(*p->GetDesign(), WA_INPUT_MISSING));
    const std::vector<uint32_t> own = p->GetDesign()->GetMsgsFlags();
    EXPECT_EQ(p->GetMsgsFlags(), (std::vector<long>{static_cast<long>(own.at(0)), static_cast<long>(own.at(1))}));
}

namespace
{

// Takes the feed's bicarbonate out of the project's analysis, as a water without alkalinity.
void RemoveBicarbonate(VECProject& p)
{
    for (const char* suffix : {".orig", ".mgl", ".meql"})
        p.FindLiquidDetail(wxString("liquid/hco3") + suffix, 1)->SetValue(0.0);
    p.CalculateFeed();
}

std::unique_ptr<VECDesign> RateSample(const std::function<void(VECProject&)>& water,
                                      const std::function<void(VECBaseConfig&)>& change)
{
    auto p = vectest::NewSampleCheck();
    if (water)
        water(*p);
    p->SetPreCalculateConfigOptions();
    std::unique_ptr<VECDesign> design = VECDesignAdaptor().CreateDesign(p.get(), p->GetIndices());
    if (change)
        change(design->GetConfig());
    design->Run();
    return design;
}

} // namespace

// The arrangement hints read the stage configurations of the check's own step records: only an
// anion line of a weak-base resin alone leaves the conductivity to the carbon dioxide, and a
// weak-acid cation line warns of a water without alkalinity. The two standing notes are active
// after every rating.
TEST(VecMessages, ArrangementHintsReadTheCheckStepRecords)
{
    struct Case
    {
        const char* what;
        const char* cation; // nullptr: as read
        const char* anion;
        bool withoutAlkalinity;
        bool co2, noAlkalinity;
    };
    const Case cases[] = {
        {"as read", nullptr, nullptr, false, false, false},
        {"weak-base anion resin alone", nullptr, "WBA", false, true, false},
        {"weak-base resin ahead of a strong one", nullptr, "WBA-SBA", false, false, false},
        {"weak-acid cation, water with alkalinity", "WAC-SAC", nullptr, false, false, false},
        {"weak-acid cation, water without alkalinity", "WAC-SAC", nullptr, true, false, true},
        {"strong-acid cation, water without alkalinity", nullptr, nullptr, true, false, false},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.what);
        const auto design = RateSample(k.withoutAlkalinity ? std::function<void(VECProject&)>(RemoveBicarbonate) : nullptr,
                                       [&](VECBaseConfig& c) {
                                           if (k.cation)
                                               c.steps[0]->configuration = k.cation;
                                           if (k.anion)
                                               c.steps[1]->configuration = k.anion;
                                       });
        EXPECT_EQ(Active(*design, ARR_CONDUCTIVITY_CO2), k.co2);
        EXPECT_EQ(Active(*design, ARR_NO_ALKALINITY), k.noAlkalinity);
        EXPECT_EQ(Active(*design, WA_INPUT_MISSING), k.withoutAlkalinity);
        EXPECT_TRUE(Active(*design, DIM_OEM_RESPONSIBLE));
        EXPECT_TRUE(Active(*design, RES_CONDUCTIVITY_NA));
    }
}

// A rating without flow judges the water and the arrangement only: besides the two standing notes
// nothing but the analysis and arrangement hints is active.
TEST(VecMessages, RatingWithoutFlowKeepsOnlyTheWaterAndArrangementHints)
{
    const auto design = RateSample(
        [](VECProject& p) {
            p.FindLiquidDetail("liquid/toc", 1)->SetValue(2.0);
            p.CalculateFeed();
        },
        [](VECBaseConfig& c) {
            c.grossFlow = LinkedValue(0.0, 0);
            c.steps[1]->configuration = "WBA";
            // Limits and a resin temperature that a rating with flow would find exceeded.
            c.steps[0]->capacityParameters->maxBedHeight = 1.0;
            c.steps[1]->capacityParameters->maxBedHeight = 1.0;
            for (auto& filter : c.steps[0]->filters)
                for (auto& compartment : filter.compartments)
                    for (auto& resin : compartment.components)
                        if (auto own = std::dynamic_pointer_cast<VECComponentInput>(resin))
                            own->maxTemperature = 1.0;
        });
    const std::vector<int> allowed = {WA_NON_POLAR_ORGANICS, WA_LOW_CARBONIC_HARDNESS, WA_HIGH_WEAK_ANIONS,
                                      WA_NOT_CONSISTENT,     WA_NO_SILICA,             WA_INPUT_MISSING,
                                      WA_TOC_ASSUMPTION,     ARR_CONDUCTIVITY_CO2,     ARR_NO_ALKALINITY,
                                      RES_CONDUCTIVITY_NA,   DIM_OEM_RESPONSIBLE};
    for (const messages::Message& m : VECMessageTable)
        if (std::find(allowed.begin(), allowed.end(), m.id) == allowed.end())
            EXPECT_FALSE(Active(*design, m.id)) << m.text;
    for (int id : {DIM_OEM_RESPONSIBLE, RES_CONDUCTIVITY_NA, WA_NON_POLAR_ORGANICS, WA_TOC_ASSUMPTION,
                   ARR_CONDUCTIVITY_CO2})
        EXPECT_TRUE(Active(*design, id)) << Text(id);
}

// The check takes the rated line's hints over by their texts: every hint the line can raise,
// except its note on the sulphuric acid's first dilution (which the check's catalogue does not
// hold), stands in the check's catalogue under the same text.
TEST(VecMessages, EveryLineHintTheCheckTakesOverStandsInItsCatalogue)
{
    for (const messages::Message& line : VEMessageTable)
    {
        if (line.id == VEM_RESINS_AND_REGENERANTS_23)
            continue;
        const bool held = std::any_of(VECMessageTable.begin(), VECMessageTable.end(),
                                      [&](const messages::Message& m) { return m.text == line.text; });
        EXPECT_TRUE(held) << line.text;
    }
}
