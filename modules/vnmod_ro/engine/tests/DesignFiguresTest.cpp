// Every figure a calculated design holds, against what it held when it was last recorded.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <vnroengine/RODesign.h>

#include "RoFixtures.h"

namespace
{

using rofix::AddStage;
using rofix::BrackishDesign;
using rofix::BrackishElement;

// A 64-bit FNV-1a digest of the bit patterns of values, in the order they are added.
class Digest
{
public:
    // Overloads for double, integer and text all end in AddBits. A plain int or bool converts
    // equally well to double and to int64_t, so the call would be ambiguous; callers therefore
    // write std::int64_t{x} to choose.
    void Add(double value)
    {
        std::uint64_t bits = 0;
        // Copying the bits rather than converting the value keeps every difference: 0.0 and -0.0
        // compare equal but give different digests, and a result that is not a number still has
        // bits to add.
        std::memcpy(&bits, &value, sizeof bits);
        AddBits(bits);
    }
    // A negative value wraps modulo 2^64, so -1 enters as eight 0xff bytes.
    void Add(std::int64_t value) { AddBits(static_cast<std::uint64_t>(value)); }
    void Add(const std::string& text)
    {
        // The length goes in first to mark where a text ends. Without it "ab" then "c" would give
        // the same digest as "a" then "bc", and an empty text would leave no trace.
        AddBits(text.size());
        // Reading as unsigned char keeps a byte of 0x80 or above from being sign-extended into the
        // upper bits where plain char is signed.
        for (unsigned char c : text)
            AddBits(c);
    }
    std::uint64_t Value() const { return m_hash; }

private:
    void AddBits(std::uint64_t bits)
    {
        // Shifting takes the lowest byte first whatever the machine's byte order: 0x0102 enters as
        // 0x02, 0x01 and six zero bytes. A single character also takes all eight rounds.
        for (int i = 0; i < 8; ++i)
        {
            m_hash ^= (bits >> (8 * i)) & 0xffu;
            // The product wraps modulo 2^64. This step comes after the exclusive or, and it makes
            // a zero byte count too, since that byte leaves the hash as it was in the line before.
            m_hash *= 0x100000001b3u;
        }
    }
    // Also what Value returns when nothing has been added.
    std::uint64_t m_hash = 0xcbf29ce484222325u;
};

// Entries go in by index, so reordering them or adding one changes every recorded digest, even
// when no figure moves.
void AddIons(Digest& d, const Ions& ions)
{
    for (int i = 0; i < Ions::Count; ++i)
    {
        d.Add(ions.Entry(i).value);
        d.Add(ions.Entry(i).unit.str());
    }
    // The sums are read as the liquid holds them, not formed again from the entries, so a sum that
    // no longer follows its ions shows up.
    d.Add(ions.sumCations);
    d.Add(ions.sumAnions);
}

void AddLiquid(Digest& d, const Liquid& w)
{
    d.Add(std::int64_t{w.flag});
    d.Add(std::int64_t{w.inputMode});
    d.Add(w.flowRate);
    d.Add(w.temperature.value);
    d.Add(static_cast<std::int64_t>(w.temperature.unit));
    // The plain values from the pH to the last ratio lie one after the other.
    static_assert((offsetof(Liquid, a2A1a2) - offsetof(Liquid, ph)) % sizeof(double) == 0);
    for (const double* v = &w.ph; v <= &w.a2A1a2; ++v)
        d.Add(*v);
    for (const std::string& text : w.texts)
        d.Add(text);
    for (const EnabledValue& v : w.optionalValues)
    {
        // The number is added even when it is not enabled, so a change to an unused value also
        // moves the digest.
        d.Add(v.value);
        d.Add(std::int64_t{v.enabled});
    }
    AddIons(d, w.meql);
    AddIons(d, w.mgl);
    AddIons(d, w.enteredIons);
    for (double k : {w.pKw, w.pK1, w.pK2, w.k1, w.k2, w.kw})
        d.Add(k);
}

// The result records and every liquid of the passes, stages and elements.
std::uint64_t DesignDigest(const RODesignConfig& config)
{
    // The design has to stay alive to the end of the function, because the liquids added further
    // down are read from it and not from the returned result.
    RODesign design(config);
    const RODesignResult r = design.Calculate();
    Digest d;
    // A failed calculation does not stop here. Its flag and reason become part of the digest,
    // followed by whatever figures the design holds.
    d.Add(std::int64_t{r.failed});
    d.Add(r.failureReason);
    d.Add(r.elementList);
    for (double v : {r.feedFlow, r.productFlow, r.concentrateFlow, r.recoveryPercent})
        d.Add(v);
    for (const ROElementResult& e : r.elementResults)
    {
        d.Add(std::int64_t{e.state});
        for (double v : {e.recovery, e.betaMax, e.beta, e.feedPressure, e.pressureDrop, e.flux, e.membraneAge, e.fluxMax})
            d.Add(v);
    }
    for (const ROStageResult& s : r.stageResults)
    {
        // Each entry is given the same type because a braced list in a range for must deduce one
        // element type.
        for (std::int64_t v : {std::int64_t{s.feedFlowHigh}, std::int64_t{s.concentrateFlowLow},
                               std::int64_t{s.pressureHigh}, std::int64_t{s.state}, std::int64_t{s.elementCount}})
            d.Add(v);
        for (double v : {s.meanMembraneAge, s.feedFlowPerVessel, s.concentrateFlowPerVessel, s.feedPressure,
                         s.concentratePressure, s.averageFlux, s.recovery})
            d.Add(v);
    }
    for (const ROPassResult& p : r.passResults)
    {
        for (std::int64_t v : {std::int64_t{p.state}, std::int64_t{p.elementCount}, std::int64_t{p.failed},
                               std::int64_t{p.noPermeate}, std::int64_t{p.targetMissed}, std::int64_t{p.notConverged},
                               std::int64_t{p.partial}, std::int64_t{p.blending}, std::int64_t{p.isobaricCount}})
            d.Add(v);
        for (double v : {p.membraneArea, p.meanSaltPassageFactor, p.meanNominalFlux, p.designFlux, p.feedPressure,
                         p.concentratePressure, p.averageFlux, p.fluxLimit, p.elementRecovery, p.membraneFeedFlow,
                         p.requiredFeedFlow, p.stageOneFeedFlow, p.permeateFlow, p.productFlowWithBypass,
                         p.productFlow, p.concentrateFlow, p.concentrateFlowFinal, p.feedFlow, p.turbochargerBoost,
                         p.turbochargerEfficiency, p.turbochargerInletPressure, p.isobaricFlowPerDevice,
                         p.isobaricInletPressure, p.blendingFlow, p.meanMembraneAge, p.dose})
            d.Add(v);
    }
    // Passes, stages and elements count from 1 in the engine's accessors, whereas config.passes
    // and the three liquids of an element count from 0.
    for (int p = 1; p <= design.GetPassCount(); ++p)
    {
        ROPass& pass = *design.GetPass(p);
        for (int selector = 1; selector <= 5; ++selector)
            AddLiquid(d, *pass.GetLiquid(selector));
        for (int s = 1; s <= pass.GetStageCount(); ++s)
        {
            const ROStage& stage = pass.GetStage(s);
            AddLiquid(d, stage.GetFeed());
            AddLiquid(d, stage.GetConcentrate());
            AddLiquid(d, stage.GetPermeate());
            // The loop covers the element positions of one vessel, not all the elements of the
            // stage.
            for (int k = 1; k <= stage.GetElementCountPerVessel(); ++k)
            {
                const Liquid* liquids = design.GetElementLiquids(p, s, k);
                for (int l = 0; l < 3; ++l)
                    AddLiquid(d, liquids[l]);
            }
        }
    }
    return d.Value();
}

RODesignConfig TwoPass()
{
    RODesignConfig d = BrackishDesign({4, 2, 1}, 40.0, 0.75);
    ROPassConfig p2 = rofix::Pass(2, 32.3, 0.85, 25.0);
    // Has to agree with the two AddStage calls for pass 2 below.
    p2.stageCount = 2;
    d.passes.push_back(p2);
    AddStage(d, BrackishElement(), 2, 1, 4, 6);
    AddStage(d, BrackishElement(), 2, 2, 2, 6);
    return d;
}

// Built on TwoPass, so a change there moves the recorded digests of both designs.
RODesignConfig PartialSecondPassWithReturn()
{
    RODesignConfig d = TwoPass();
    d.passes[1].partial = true;
    d.passes[1].blending = true;
    d.interpassRecirculation = true;
    return d;
}

RODesignConfig SeawaterIsobaric()
{
    RODesignConfig d;
    ROPassConfig p = rofix::Pass(1, 20.0, 0.45, 15.0);
    p.stageCount = 1;
    p.isobaricInstalled = true;
    p.isobaricCapacity = 10.0;
    p.isobaricLeakage = 0.02;
    p.isobaricOverflow = 0.05;
    // The pass is copied into the design here, so its isobaric settings must be made before this
    // line.
    d.passes.push_back(p);
    AddStage(d, rofix::SeawaterElement(), 1, 1, 6, 7);
    // The flow comes from the pass itself, which keeps the feed water and the pass in step.
    d.feed = rofix::Seawater(p.feedFlow, 15.0);
    return d;
}

RODesignConfig Recirculations()
{
    RODesignConfig d = BrackishDesign({2, 1}, 10.0, 0.75, 12.0);
    d.passes[0].concentrateRecirculation = true;
    d.passes[0].concentrateRecirculationLocal = true;
    d.passes[0].concentrateRecirculationFlow = 5.0;
    return d;
}

RODesignConfig AcidTurbochargerBlending()
{
    RODesignConfig d = BrackishDesign({4, 2}, 40.0, 0.75, 30.0);
    d.passes[0].adjustPh = true;
    d.passes[0].targetPh = 6.8;
    d.passes[0].turbochargerInstalled = true;
    d.passes[0].turbochargerStage = 2;
    d.passes[0].turbochargerDischarge = 50.0;
    // The design and its first pass each hold the blending flag and flow; setting both in one
    // statement keeps them equal.
    d.blending = d.passes[0].blending = true;
    d.blendingFlow = d.passes[0].blendingFlow = 4.0;
    return d;
}

RODesignConfig PermeateReturnOutOfReach()
{
    RODesignConfig d = BrackishDesign({2}, 10.0, 0.6);
    d.passes[0].permeateRecirculation = true;
    d.passes[0].permeateRecirculationFlow = 2.0;
    d.passes[0].recovery = 0.97;
    // The permeate flow follows the recovery just raised: a feed flow of 100 would ask for 97.
    // Setting the recovery alone would leave the two targets disagreeing.
    d.passes[0].permeateFlow = 0.97 * d.passes[0].feedFlow;
    return d;
}

} // namespace

// The figures of a table of designs (one and two passes, brackish and sea water, the return
// streams, blending, dosing, energy recovery and a failing target) bit for bit as recorded: a
// faster way of forming them must give every one of them. A change that moves them on purpose
// records the digests it prints here, as the inventory records the texts the pages show.
TEST(DesignFigures, AreThoseRecordedBitForBit)
{
    const struct
    {
        const char* name;
        std::function<RODesignConfig()> make;
        std::uint64_t digest;
    } cases[] = {
        {"two passes", TwoPass, 0x761e4c4fc21a0dd4u},
        {"partial second pass with return", PartialSecondPassWithReturn, 0xd0309b1493c5569fu},
        {"seawater with isobaric recovery", SeawaterIsobaric, 0xd72ab9d3f6ff75fbu},
        {"concentrate recirculation", Recirculations, 0xbf93750b7eae190eu},
        {"acid, turbocharger and blending", AcidTurbochargerBlending, 0x183d1600fdc55612u},
        {"permeate return, target out of reach", PermeateReturnOutOfReach, 0x6a3fa0890d705ddfu},
    };
    for (const auto& c : cases)
    {
        const std::uint64_t digest = DesignDigest(c.make());
        // Room for "0x", sixteen digits, "u" and the terminator, 20 characters in all.
        char text[32];
        // Zero padding gives the form of the table's literals, so the printed text can be pasted
        // there as it is.
        std::snprintf(text, sizeof text, "0x%016llxu", static_cast<unsigned long long>(digest));
        // EXPECT lets the loop go on after a mismatch, so one run prints every digest that moved.
        EXPECT_EQ(digest, c.digest) << c.name << ": " << text;
        // The same figures again from a new design object.
        EXPECT_EQ(DesignDigest(c.make()), digest) << c.name;
    }
}

// The properties a stage's concentrate and a pass's permeate and product are given from their
// ions are those the liquid's own operations give them, bit for bit.
TEST(DesignFigures, StreamsHoldThePropertiesOfTheirOwnIons)
{
    struct Property
    {
        const char* name;
        double Liquid::*field;
    };
    const std::vector<Property> strength = {{"ionicStrength", &Liquid::ionicStrength}};
    const std::vector<Property> all = {{"tds", &Liquid::tds},
                                       {"ionicStrength", &Liquid::ionicStrength},
                                       {"osmoticPressure", &Liquid::osmoticPressure},
                                       {"conductivity", &Liquid::conductivity},
                                       {"conductivity25", &Liquid::conductivity25}};
    const auto expectOwn = [](const Liquid& liquid, const std::vector<Property>& properties, const std::string& where)
    {
        // Works on a copy, so the liquid held by the design keeps the values under test.
        Liquid formed = liquid;
        formed.UpdateTds();
        formed.UpdateIonicStrength();
        formed.CalculateOsmoticPressure();
        formed.CalculateConductivity();
        for (const Property& property : properties)
        {
            const double held = liquid.*property.field;
            const double own = formed.*property.field;
            // Comparing bytes is stricter than ==, which takes 0.0 and -0.0 as equal, and it lets
            // two identical not-a-number values pass.
            EXPECT_TRUE(std::memcmp(&held, &own, sizeof held) == 0)
                << where << " " << property.name << ": " << held << " against " << own;
        }
    };
    for (const auto& make : {TwoPass, SeawaterIsobaric, Recirculations, AcidTurbochargerBlending})
    {
        RODesign design(make());
        // ASSERT ends the whole test at the first design that fails, before its liquids are read;
        // the designs after it are then not checked.
        ASSERT_EQ(design.Calculate().failed, 0);
        for (int p = 1; p <= design.GetPassCount(); ++p)
        {
            ROPass& pass = *design.GetPass(p);
            const std::string passName = "pass " + std::to_string(p);
            expectOwn(*pass.GetLiquid(4), all, passName + " permeate");
            expectOwn(*pass.GetLiquid(5), all, passName + " product");
            for (int s = 1; s <= pass.GetStageCount(); ++s)
                expectOwn(pass.GetStage(s).GetConcentrate(), strength, passName + " stage " + std::to_string(s));
        }
    }
}
