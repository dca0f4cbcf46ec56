/*
 * Runs designs through RODesign and judges them with gtest expectations, so a mismatch marks the
 * running test instead of coming back as a return value. A design has to be calculated before its
 * balances are checked or its liquids collected, because both read the state held in the RODesign
 * object. Collected liquids are copies and outlive the design, which lets two calculations be
 * compared position by position. Balances are held to tolerances, while comparisons of liquids and
 * designs are exact. Passes, stages and elements are numbered from 1.
 */
#pragma once
// What the engine's element, design-set and design tests share: solving a record, the loads and
// balances of a design, every value of a liquid compared, and the designs several of them
// calculate.

#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <vnroengine/RODesign.h>

#include "RoFixtures.h"

namespace roengine_test
{

using rofix::BrackishDesign;
using rofix::BrackishElement;

// Concentrations do not add up across a split, but flow times concentration does: a feed of 10 at
// 2.0 parting into 4 at 0.5 and 6 at 3.0 gives 20 = 2 + 18.
inline double Load(const Liquid& w, IonValue Ions::*ion)
{
    return w.flowRate * (w.meql.*ion).value;
}

// Feed flow and conservative-ion loads balance around every element, stage and pass.
inline void ExpectBalances(RODesign& design)
{
    for (int p = 1; p <= design.GetPassCount(); ++p)
    {
        ROPass& pass = *design.GetPass(p);
        // Selector 2 is the pass feed; the balances below take 4 as the permeate and 3 as the
        // concentrate.
        const Liquid& feed = *pass.GetLiquid(2);
        double permeateSum = 0.0;
        for (int s = 1; s <= pass.GetStageCount(); ++s)
        {
            const ROStage& stage = pass.GetStage(s);
            // Element flows are those of one vessel, stage flows those of all its parallel
            // vessels, so this factor links the two levels.
            const double vessels = stage.GetConfig().vesselCount;
            EXPECT_NEAR(stage.GetFeed().flowRate, stage.GetPermeate().flowRate + stage.GetConcentrate().flowRate, 1e-9)
                << "pass " << p << " stage " << s;
            // Stages run in series: each later one must receive the whole concentrate of the one
            // before it.
            if (s > 1)
            {
                EXPECT_NEAR(stage.GetFeed().flowRate, pass.GetStage(s - 1).GetConcentrate().flowRate, 1e-9);
            }
            permeateSum += stage.GetPermeate().flowRate;
            double elementPermeate = 0.0;
            for (int k = 1; k <= stage.GetElementCountPerVessel(); ++k)
            {
                const ROElement& e = stage.GetElement(k);
                EXPECT_NEAR(e.GetFeed().flowRate, e.GetPermeate().flowRate + e.GetConcentrate().flowRate, 1e-9);
                elementPermeate += e.GetPermeate().flowRate;
                // Salt loads of the ions that neither balancing nor carbonate chemistry touch much.
                for (auto ion : {&Ions::ca, &Ions::so4, &Ions::cl, &Ions::na})
                    EXPECT_NEAR(Load(e.GetFeed(), ion), Load(e.GetPermeate(), ion) + Load(e.GetConcentrate(), ion),
                                2e-3 * Load(e.GetFeed(), ion))
                        << "pass " << p << " stage " << s << " element " << k;
                if (k > 1)
                {
                    EXPECT_NEAR(e.GetFeed().flowRate, stage.GetElement(k - 1).GetConcentrate().flowRate, 1e-12);
                }
            }
            // With 4 vessels whose elements yield 5 m3/h together, the stage must report 20 m3/h.
            EXPECT_NEAR(stage.GetPermeate().flowRate, vessels * elementPermeate, 1e-9);
            // The margin is relative to the feed load and widens from element (2e-3) to stage
            // (3e-3) to pass (5e-3). An ion absent from the feed gets a margin of zero, so it must
            // be absent from both outlets too.
            for (auto ion : {&Ions::ca, &Ions::so4, &Ions::cl})
                EXPECT_NEAR(Load(stage.GetFeed(), ion),
                            Load(stage.GetPermeate(), ion) + Load(stage.GetConcentrate(), ion),
                            3e-3 * Load(stage.GetFeed(), ion));
        }
        EXPECT_NEAR(pass.GetLiquid(4)->flowRate + pass.GetLiquid(3)->flowRate, feed.flowRate, 1e-6);
        EXPECT_NEAR(permeateSum, pass.GetLiquid(4)->flowRate, 1e-9);
        for (auto ion : {&Ions::ca, &Ions::so4})
            EXPECT_NEAR(Load(feed, ion), Load(*pass.GetLiquid(4), ion) + Load(*pass.GetLiquid(3), ion),
                        5e-3 * Load(feed, ion));
    }
}

// The design is gone on return, so its liquids cannot be read afterwards. A failed calculation is
// not reported here; the caller has to look at the result's failed field.
inline RODesignResult Solve(const RODesignConfig& config)
{
    RODesign design(config);
    return design.Calculate();
}

inline double PermeateTds(const RODesignConfig& config)
{
    RODesign design(config);
    const RODesignResult r = design.Calculate();
    // An ASSERT would not compile in a function that returns a value, so after a failure the test
    // is marked and the value below is still returned.
    EXPECT_EQ(r.failed, 0) << r.failureReason;
    // This is the permeate of pass 1, also in a design with more passes.
    return design.GetPass(1)->GetLiquid(4)->tds;
}


// Every value a reader sees of a liquid: flows, solids, strength, pH, osmotic pressure, both
// ion sets with their unit texts.
inline void ExpectSameLiquid(const Liquid& a, const Liquid& b)
{
    // Equality is exact, so a value that is not a number fails even against itself. Temperature
    // and the quality indices are not compared here.
    EXPECT_EQ(a.flowRate, b.flowRate);
    EXPECT_EQ(a.tds, b.tds);
    EXPECT_EQ(a.ionicStrength, b.ionicStrength);
    EXPECT_EQ(a.ph, b.ph);
    EXPECT_EQ(a.osmoticPressure, b.osmoticPressure);
    for (int i = 0; i < Ions::Count; ++i)
    {
        EXPECT_EQ(a.meql.Entry(i).value, b.meql.Entry(i).value) << Ions::EntryKey(i);
        EXPECT_EQ(a.mgl.Entry(i).value, b.mgl.Entry(i).value) << Ions::EntryKey(i);
        EXPECT_EQ(a.meql.Entry(i).unit, b.meql.Entry(i).unit) << Ions::EntryKey(i);
        EXPECT_EQ(a.mgl.Entry(i).unit, b.mgl.Entry(i).unit) << Ions::EntryKey(i);
    }
    EXPECT_EQ(a.meql.sumCations, b.meql.sumCations);
    EXPECT_EQ(a.meql.sumAnions, b.meql.sumAnions);
}

// Every liquid of a calculated design: the pass liquids and those of every element.
inline std::vector<Liquid> DesignLiquids(RODesign& design)
{
    // The order is fixed, so equal indices mean equal places in two designs of the same layout. A
    // pass with one stage of six elements per vessel gives 5 + 6 * 3 = 23 entries.
    std::vector<Liquid> liquids;
    for (int p = 1; p <= design.GetPassCount(); ++p)
    {
        ROPass& pass = *design.GetPass(p);
        for (int selector = 1; selector <= 5; ++selector)
            liquids.push_back(*pass.GetLiquid(selector));
        for (int s = 1; s <= pass.GetStageCount(); ++s)
            for (int k = 1; k <= pass.GetStage(s).GetElementCountPerVessel(); ++k)
            {
                // Points to three consecutive liquids of the element, which are copied.
                const Liquid* l = design.GetElementLiquids(p, s, k);
                liquids.insert(liquids.end(), l, l + 3);
            }
    }
    return liquids;
}

// Two calculations of one design gave the same design bit for bit: results and liquids.
inline void ExpectSameDesign(const RODesignResult& a, const std::vector<Liquid>& aLiquids, const RODesignResult& r,
                      const std::vector<Liquid>& rLiquids)
{
    // The size checks are ASSERTs because the loops index both vectors by one count; a mismatch
    // leaves this helper, but the calling test goes on.
    ASSERT_EQ(a.elementResults.size(), r.elementResults.size());
    for (std::size_t i = 0; i < r.elementResults.size(); ++i)
    {
        EXPECT_EQ(a.elementResults[i].recovery, r.elementResults[i].recovery) << i;
        EXPECT_EQ(a.elementResults[i].feedPressure, r.elementResults[i].feedPressure) << i;
        EXPECT_EQ(a.elementResults[i].flux, r.elementResults[i].flux) << i;
    }
    ASSERT_EQ(a.passResults.size(), r.passResults.size());
    for (std::size_t i = 0; i < r.passResults.size(); ++i)
    {
        EXPECT_EQ(a.passResults[i].feedPressure, r.passResults[i].feedPressure);
        EXPECT_EQ(a.passResults[i].concentrateFlow, r.passResults[i].concentrateFlow);
    }
    EXPECT_EQ(a.productFlow, r.productFlow);
    ASSERT_EQ(aLiquids.size(), rLiquids.size());
    for (std::size_t i = 0; i < aLiquids.size(); ++i)
    {
        // The index follows the order of DesignLiquids: 0 to 4 are the liquids of pass 1, 5 to 7
        // those of its first element.
        SCOPED_TRACE("liquid " + std::to_string(i));
        ExpectSameLiquid(aLiquids[i], rLiquids[i]);
        // The quality indices bit for bit (one that cannot be computed is not a number in both).
        for (double Liquid::*index :
             {&Liquid::conductivity, &Liquid::conductivity25, &Liquid::lsiTds, &Liquid::sdsi,
              &Liquid::saturationCaso4, &Liquid::saturationBaso4, &Liquid::saturationSrso4, &Liquid::saturationCaf2,
              &Liquid::saturationSio2, &Liquid::indexCa3po42, &Liquid::saturationMgoh2, &Liquid::lsi, &Liquid::rsi,
              &Liquid::ccpp})
        {
            // Bytes are compared because NaN is unequal to itself under ==; this also tells 0.0
            // from -0.0.
            const double x = aLiquids[i].*index, y = rLiquids[i].*index;
            EXPECT_TRUE(std::memcmp(&x, &y, sizeof x) == 0) << x << " against " << y;
        }
    }
}

struct DesignCase
{
    const char* name;
    // Builds a new record at each call, so a test may change what it gets without affecting other
    // cases.
    std::function<RODesignConfig()> make;
};

inline RODesignConfig TwoPassBlending()
{
    // Pass 1 delivers 40 m3/h; the partial pass 2 needs 34 / 0.85 = 40 m3/h less 2: 2 m3/h
    // bypass it.
    RODesignConfig d = BrackishDesign({4, 2, 1}, 40.0, 0.75);
    // 32.3 / 0.85 = 38 m3/h of feed, which leaves 2 of the 40 m3/h for the bypass.
    ROPassConfig p2 = rofix::Pass(2, 32.3, 0.85, 25.0);
    // Agrees with the two stages added for pass 2 below.
    p2.stageCount = 2;
    p2.partial = true;
    p2.blending = true;
    d.passes.push_back(p2);
    rofix::AddStage(d, BrackishElement(), 2, 1, 4, 6);
    rofix::AddStage(d, BrackishElement(), 2, 2, 2, 6);
    return d;
}

inline RODesignConfig SeawaterIsobaric()
{
    RODesignConfig d;
    ROPassConfig p = rofix::Pass(1, 20.0, 0.45, 25.0);
    p.stageCount = 1;
    p.isobaricInstalled = true;
    p.isobaricCapacity = 10.0;
    p.isobaricLeakage = 0.02;
    p.isobaricOverflow = 0.05;
    // The record is copied here, so the isobaric settings have to be made before this line.
    d.passes.push_back(p);
    rofix::AddStage(d, rofix::SeawaterElement(), 1, 1, 6, 7);
    d.feed = rofix::Seawater(p.feedFlow);
    return d;
}

inline RODesignConfig ConcentrateRecirculation()
{
    RODesignConfig d = BrackishDesign({2}, 10.0, 0.75);
    // Needs the pass that BrackishDesign has already put in the list.
    d.passes[0].concentrateRecirculation = true;
    d.passes[0].concentrateRecirculationLocal = true;
    d.passes[0].concentrateRecirculationFlow = 5.0;
    return d;
}

} // namespace roengine_test
