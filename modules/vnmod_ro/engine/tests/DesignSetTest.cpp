// The reverse-osmosis engine's designs as a set: each of them solves and balances, meets its
// recovery, keeps its waters' indices and pH, and comes out the same when calculated again.

#include "EngineTestSupport.h"

using namespace roengine_test;

// ---------------------------------------------------------------------------------------
// Designs


class DesignSet : public testing::TestWithParam<DesignCase>
{
};

TEST_P(DesignSet, SolvesAndBalances)
{
    RODesignConfig config = GetParam().make();
    RODesign design(config);
    const RODesignResult r = design.Calculate();
    ASSERT_EQ(r.failed, 0) << r.failureReason;
    EXPECT_TRUE(r.failureReason.empty());
    ExpectBalances(design);
    const ROPassResult& first = r.passResults.front();
    EXPECT_NEAR(first.productFlow, config.passes[0].permeateFlow + (config.blending ? config.blendingFlow : 0.0), 1e-3);
    EXPECT_GT(first.feedPressure, first.concentratePressure);
    EXPECT_NEAR(r.recoveryPercent, r.productFlow / (r.feedFlow + config.blendingFlow) * 100.0, 1e-9);
    std::size_t elements = 0;
    for (const auto& s : config.stages)
        elements += s.elementCount;
    EXPECT_EQ(r.elementResults.size(), elements);
    EXPECT_EQ(r.stageResults.size(), config.stages.size());
    for (const auto& e : r.elementResults)
        EXPECT_EQ(e.state, 0);
}

// The feed pressure is the one at which the stages give the target recovery: the search ends when
// its pressures agree to 1e-5, which leaves the recovery within the residual a pass accepts.
TEST_P(DesignSet, FeedPressureMeetsTheTargetRecoveryWithinTheSearchTolerance)
{
    RODesign design(GetParam().make());
    const RODesignResult r = design.Calculate();
    ASSERT_EQ(r.failed, 0) << r.failureReason;
    for (int p = 1; p <= static_cast<int>(r.passResults.size()); ++p)
    {
        SCOPED_TRACE(p);
        const ROPass& pass = *design.GetPass(p);
        double permeate = 0.0;
        for (int s = 1; s <= pass.GetStageCount(); ++s)
            permeate += pass.GetStage(s).GetPermeate().flowRate;
        const ROPassResult& result = pass.GetResult();
        ASSERT_GT(result.stageOneFeedFlow, 0.0);
        EXPECT_NEAR(permeate / result.stageOneFeedFlow, result.elementRecovery, 1e-5);
        EXPECT_FALSE(result.targetMissed);
    }
}

// Where a design takes the quality indices of a liquid from an equal water formed before (the
// same water at another flow), they must be those the liquid's own water gives.
TEST_P(DesignSet, EveryLiquidHoldsTheQualityIndicesOfItsOwnWater)
{
    RODesign design(GetParam().make());
    ASSERT_EQ(design.Calculate().failed, 0);
    const struct
    {
        const char* name;
        double Liquid::*field;
        bool conductivity;
    } indices[] = {{"lsiTds", &Liquid::lsiTds, false},
                   {"sdsi", &Liquid::sdsi, false},
                   {"saturationCaso4", &Liquid::saturationCaso4, false},
                   {"saturationBaso4", &Liquid::saturationBaso4, false},
                   {"saturationSrso4", &Liquid::saturationSrso4, false},
                   {"saturationCaf2", &Liquid::saturationCaf2, false},
                   {"saturationSio2", &Liquid::saturationSio2, false},
                   {"indexCa3po42", &Liquid::indexCa3po42, false},
                   {"saturationMgoh2", &Liquid::saturationMgoh2, false},
                   {"lsi", &Liquid::lsi, false},
                   {"rsi", &Liquid::rsi, false},
                   {"ccpp", &Liquid::ccpp, false},
                   {"conductivity", &Liquid::conductivity, true},
                   {"conductivity25", &Liquid::conductivity25, true}};
    // Bit for bit; an index that cannot be computed is not a number in both.
    const auto expectOwn = [&](const Liquid& liquid, bool withConductivity, const std::string& where)
    {
        Liquid formed = liquid;
        formed.CalculateScalingIndices();
        formed.CalculateConductivity();
        for (const auto& index : indices)
        {
            if (index.conductivity && !withConductivity)
                continue;
            const double held = liquid.*index.field;
            const double own = formed.*index.field;
            EXPECT_TRUE(std::memcmp(&held, &own, sizeof held) == 0)
                << where << " " << index.name << ": " << held << " against " << own;
        }
    };
    for (int p = 1; p <= design.GetPassCount(); ++p)
    {
        ROPass& pass = *design.GetPass(p);
        const std::string passName = "pass " + std::to_string(p);
        // The feeds before the membranes carry scaling indices only.
        for (int selector : {1, 2})
            expectOwn(*pass.GetLiquid(selector), false, passName + " liquid " + std::to_string(selector));
        for (int selector : {3, 4, 5})
            expectOwn(*pass.GetLiquid(selector), true, passName + " liquid " + std::to_string(selector));
        for (int s = 1; s <= pass.GetStageCount(); ++s)
        {
            const ROStage& stage = pass.GetStage(s);
            const std::string stageName = passName + " stage " + std::to_string(s);
            expectOwn(stage.GetFeed(), true, stageName + " feed");
            expectOwn(stage.GetConcentrate(), true, stageName + " concentrate");
            expectOwn(stage.GetPermeate(), true, stageName + " permeate");
            for (int k = 1; k <= stage.GetElementCountPerVessel(); ++k)
            {
                Liquid* liquids = design.GetElementLiquids(p, s, k);
                for (int l = 0; l < 3; ++l)
                    expectOwn(liquids[l], true, stageName + " element " + std::to_string(k) + " liquid " +
                                                    std::to_string(l));
            }
        }
    }
}


// A design calculated again, by the same object (whose elements keep what they formed for the
// last feed) or by a new one from a copy of its input, is the same design bit for bit: results,
// every liquid of every element and the pass liquids.
// A pass's permeate and product are waters whose CO2, bicarbonate and pH agree (K1 holds):
// a later step that splits their carbon at their pH finds nothing to move and keeps their
// solids, and taking most of their CO2 out leaves their alkalinity and every ion as they were.
TEST_P(DesignSet, PermeatesAgreeWithTheirPhAndKeepTheirIonsWhenStripped)
{
    RODesign design(GetParam().make());
    ASSERT_EQ(design.Calculate().failed, 0);
    const auto alkalinity = [](const Liquid& w) {
        return w.meql.hco3.value + w.meql.co3.value + w.meql.b.value + w.meql.ohMinus.value - w.meql.hPlus.value;
    };
    for (int p = 1; p <= design.GetPassCount(); ++p)
        for (int selector : {4, 5})
        {
            SCOPED_TRACE("pass " + std::to_string(p) + " liquid " + std::to_string(selector));
            const Liquid& water = *design.GetPass(p)->GetLiquid(selector);
            ASSERT_GT(water.meql.co2.value, 0.0);
            Liquid split = water;
            split.SplitCarbonAtPh();
            split.UpdateTds();
            EXPECT_NEAR(split.meql.hco3.value, water.meql.hco3.value, 1e-9 * water.meql.hco3.value);
            EXPECT_NEAR(split.meql.co2.value, water.meql.co2.value, 1e-9 * water.meql.co2.value);
            EXPECT_NEAR(split.tds, water.tds, 1e-9 * water.tds);

            Liquid stripped = water;
            stripped.RemoveCo2(0.1 * water.mgl.co2.value);
            EXPECT_GT(stripped.ph, water.ph);
            EXPECT_NEAR(alkalinity(stripped), alkalinity(water), 1e-6 * std::fabs(alkalinity(water)) + 1e-9);
            for (int e = 0; e < Ions::Count; ++e)
            {
                const std::string key = Ions::EntryKey(e);
                if (key == "co2" || key == "hco3" || key == "co3" || key == "h.plus" || key == "oh.minus")
                    continue;
                EXPECT_EQ(stripped.meql.Entry(e).value, water.meql.Entry(e).value) << key;
            }
        }
}

TEST_P(DesignSet, CalculatedAgainIsTheSameDesign)
{
    const RODesignConfig config = GetParam().make();
    RODesign first(config);
    const RODesignResult r = first.Calculate();
    ASSERT_EQ(r.failed, 0) << r.failureReason;
    // The liquids of the first calculation, before any second one changes them.
    const std::vector<Liquid> liquids = DesignLiquids(first);
    RODesignConfig copy = config;
    RODesign fresh(copy);
    for (RODesign* again : {&first, &fresh})
    {
        SCOPED_TRACE(again == &first ? "same object" : "new object");
        const RODesignResult a = again->Calculate();
        ExpectSameDesign(a, DesignLiquids(*again), r, liquids);
    }
}

// A booster before the second stage, a permeate back pressure on the first and a recovery
// well above the usual: the stages where pressure and flow change most.
RODesignConfig BoostedHighRecovery()
{
    RODesignConfig d = BrackishDesign({4, 2, 1}, 40.0, 0.78);
    for (ROStageConfig& s : d.stages)
    {
        if (s.stage == 1)
            s.permeatePressure = 80.0;
        if (s.stage == 2)
            s.stageBoost = 250.0;
    }
    return d;
}

INSTANTIATE_TEST_SUITE_P(
    Typical, DesignSet,
    testing::Values(DesignCase{"BrackishOneStage", [] { return BrackishDesign({3}, 12.0, 0.5); }},
                    DesignCase{"BrackishTwoStage", [] { return BrackishDesign({4, 2}, 40.0, 0.75); }},
                    DesignCase{"TwoPassBlending", TwoPassBlending},
                    DesignCase{"SeawaterIsobaric", SeawaterIsobaric},
                    DesignCase{"ConcentrateRecirculation", ConcentrateRecirculation},
                    DesignCase{"BoostedHighRecovery", BoostedHighRecovery}),
    [](const testing::TestParamInfo<DesignCase>& info) { return info.param.name; });
