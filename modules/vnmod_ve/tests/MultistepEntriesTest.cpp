// A multistep vessel's chambers are sized with their own margins and designed on the entries the
// user gave each of them; a design leaves those entries as they were.
#include "VeTestSupport.h"

#include <vnmod_ve/VEMSDesignAdaptor.h>
#include <vncommon/BedExpansionDesktopFactory.h>
#include <vncommon/report/BedExpansionI.h>
#include <vndb/MasterDatabase.h>
#include <vnproject/Settings.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

std::unique_ptr<iex::ve::VEProject> NewVessel()
{
    auto p = vetest::NewProject();
    p->Detail("arrangement/type").SetValue(wxString("MS"));
    p->AllocateArrangement(true, false);
    vetest::EnterFeed(*p, 40.0, 12.0);
    return p;
}

} // namespace

// With a fixed capacity per litre a chamber's resin is its ions per cycle times its safety
// factor over that capacity. The polishing chamber takes up what is left behind the other two at
// the share of that capacity the catalogue grants a polisher ("nk.pol.factor", 0.8): its factor
// of 1.1 sizes it as 1.1 / 0.8 = 1.375 would; the cation and anion chambers keep theirs.
TEST(VeMultistepEntries, PolishingChamberIsSizedWithThePolisherFactor)
{
    auto p = NewVessel();
    const double share = p->Setting("nk.pol.factor");
    ASSERT_DOUBLE_EQ(share, 0.8);
    p->Detail("project/nk.manual.overwrite").SetValue(true);
    const double capacity[] = {1.2, 0.6, 0.3};
    for (int s = 1; s <= 3; ++s)
    {
        p->Detail("compcomp/nk.init", s, 1, s, s).SetValue(capacity[s - 1]);
        p->Detail("compcomp/sf", s, 1, s, s).SetValue(1.1);
    }
    p->CalculateDesign();
    for (int s = 1; s <= 3; ++s)
    {
        SCOPED_TRACE(s);
        const double factor = s == 3 ? 1.1 / share : 1.1;
        const double ions = p->GetDouble("compcomp/il", s, 1, s, s);
        ASSERT_GT(ions, 0.0);
        // The polishing chamber reports what it takes up per litre, not the capacity it is sized
        // with.
        if (s < 3)
        {
            EXPECT_NEAR(p->GetDouble("compcomp/nk", s, 1, s, s), capacity[s - 1] / factor, 1e-9);
        }
        // The chamber is built with the volume it needs rounded up to whole rounding steps, and
        // reports that one as its total.
        const double volume = ions * factor / capacity[s - 1];
        const double step = p->Setting("vol.round.iso");
        ASSERT_GT(step, 0.0);
        const double total = p->GetDouble("compcomp/vol.total", s, 1, s, s);
        EXPECT_GE(total, volume - 0.002);
        EXPECT_LT(total, volume + step);
        EXPECT_NEAR(std::fmod(total, step), 0.0, 1e-9);
        EXPECT_DOUBLE_EQ(total, p->GetDouble("compcomp/vol", s, 1, s, s));
    }
}

// With cycle rinse off a chamber spends no water on it; the flow typed for a cycle rinse stays
// for when it is switched on again.
TEST(VeMultistepEntries, CycleFlowStaysWithCycleRinseOff)
{
    auto p = NewVessel();
    for (int s = 1; s <= 3; ++s)
    {
        p->Detail("step/cyclerinse", s).SetValue(false);
        p->Detail("step/q.cyc", s).SetValue(12.5 + s);
    }
    p->CalculateDesign();
    for (int s = 1; s <= 3; ++s)
    {
        SCOPED_TRACE(s);
        EXPECT_DOUBLE_EQ(p->GetDouble("step/q.cyc", s), 12.5 + s);
        EXPECT_DOUBLE_EQ(p->GetDouble("step/vol.cyc", s), 0.0);
    }
}

// Each chamber's own entries: the end point requested of the polishing chamber is its own (the
// chamber takes up what the cation chamber lets through, and is not given the cation's), judged
// as its conductivity when that was entered and as its resistivity otherwise; every chamber may
// be held from above by a second blocking water; a settling time still to be initialised is the
// catalogue's.
TEST(VeMultistepEntries, ChambersTakeTheirOwnEntries)
{
    struct Case
    {
        const char* name;
        bool conductivityEntered;
        double conductivity, resistivity; // the polishing chamber's end points after the design
    };
    for (const Case& c : {Case{"conductivity entered", true, 0.2, 1.0 / 0.2},
                          Case{"resistivity stands", false, 1.0, 1.0}})
    {
        SCOPED_TRACE(c.name);
        auto p = NewVessel();
        p->Detail("step/wqlf", 1).SetValue(5.0);
        p->Detail("step/wqlf", 3).SetValue(0.2);
        p->Detail("step/wqlf", 3).SetChanged(c.conductivityEntered);
        p->Detail("step/wqws", 3).SetValue(1.0);
        p->Detail("stepcomp/v.block2", 1, -1, -1, 1).SetValue(2.0);
        p->Detail("stepcomp/t.set", 2, -1, -1, 2).SetValue(0.0);
        p->Detail("stepcomp/t.set", 2, -1, -1, 2).SetNeedsInit(true);
        p->CalculateDesign();
        EXPECT_DOUBLE_EQ(p->GetDouble("step/wqlf", 3), c.conductivity);
        EXPECT_DOUBLE_EQ(p->GetDouble("step/wqws", 3), c.resistivity);
        EXPECT_DOUBLE_EQ(p->GetDouble("step/wqlf", 1), 5.0);
        const double area = p->GetDouble("filter/fa", 1, 1);
        ASSERT_GT(area, 0.0);
        EXPECT_NEAR(p->GetDouble("stepcomp/q.block2", 1, -1, -1, 1), 2.0 * area, 1e-9);
        EXPECT_GT(p->GetDouble("stepcomp/vol.block2", 1, -1, -1, 1), 0.0);
        EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/t.set", 2, -1, -1, 2), p->Setting("t.set.init"));
    }
}

// A chamber's displacement is the one entered: a new vessel's chambers start from the
// catalogue's bed volumes, and a chamber entered with none is displaced with none.
TEST(VeMultistepEntries, ChamberDisplacementIsTheOneEntered)
{
    auto p = NewVessel();
    for (int s = 1; s <= 3; ++s)
        ASSERT_GT(p->GetDouble("step/bv.ww.in", s), 0.0) << s;
    p->Detail("step/bv.ww.in", 2).SetValue(0.0);
    p->CalculateDesign();
    EXPECT_DOUBLE_EQ(p->GetDouble("step/bv.ww.in", 2), 0.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/vol.ww", 2, -1, -1, 2), 0.0);
    for (int s : {1, 3})
        EXPECT_GT(p->GetDouble("stepcomp/vol.ww", s, -1, -1, s), 0.0) << s;
}

// Each chamber is built with what is stored for it: its fast-rinse flow, its demineralized
// backwash switch and its regeneration type.
TEST(VeMultistepEntries, ChambersAreBuiltWithTheirOwnStoredEntries)
{
    auto p = NewVessel();
    const char* types[] = {"co-current", "counter-current", "co-current"};
    for (int s = 1; s <= 3; ++s)
    {
        p->Detail("stepcomp/q.fast", s, -1, -1, s).SetValue(4.0 + s);
        p->Detail("step/bwsep.demi", s).SetValue(s == 2);
        p->Detail("step/reg.type", s).SetValue(wxString(types[s - 1]));
    }
    iex::ve::VEMSDesignAdaptor adaptor;
    const auto design = adaptor.CreateConfig(p.get(), p->GetIndices(), true);
    const auto& steps = design->GetSteps();
    ASSERT_EQ(steps.size(), 3u);
    for (int s = 1; s <= 3; ++s)
    {
        SCOPED_TRACE(s);
        const auto& chamber = steps[static_cast<std::size_t>(s - 1)];
        EXPECT_DOUBLE_EQ(chamber.fastRinseFlow, 4.0 + s);
        EXPECT_EQ(chamber.separateBackwash, s == 2);
        EXPECT_EQ(chamber.regenerationType, types[s - 1]);
        // The catalogue's backwash margin and least bed depth.
        EXPECT_DOUBLE_EQ(chamber.backwashSafetyFactor, p->Setting("bwfactor.safety"));
        EXPECT_GT(chamber.backwashSafetyFactor, 0.0);
        const DetailData depth = Settings::GetSetting("VE", "sh.limit", "-", "-", "-");
        ASSERT_TRUE(depth.IsOk() && depth.HasMinValue());
        EXPECT_DOUBLE_EQ(chamber.minimumBedHeight, depth.GetMinValue());
        EXPECT_GT(chamber.minimumBedHeight, 0.0);
        // Its resin carries the bed expansion of that resin.
        const IEXComponentConfig& resin = *chamber.FirstCompartment().GetComponent().GetConfig();
        ASSERT_NE(resin.bedExpansion, nullptr) << resin.resinName;
        const auto expected = BedExpansionDesktopFactory::Create(resin.resinName);
        EXPECT_EQ(resin.bedExpansion->IsValid(), expected->IsValid()) << resin.resinName;
        EXPECT_DOUBLE_EQ(resin.bedExpansion->GetExpansion(10.0, Temperature(20.0, Temperature::Celsius)),
                         expected->GetExpansion(10.0, Temperature(20.0, Temperature::Celsius)))
            << resin.resinName;
    }
}

// The vessel is built as one vessel of three chambers: with the plant's "Calculate diameter"
// switch, without compartments, parallel filters or process velocities of its own. Each chamber
// takes its stored resin type (its side's where none is stored); the cation and anion chambers'
// resistivity end point is the one stored, else the inverse of the conductivity limit of their
// process (not of a conductivity stored beside it); the anion chamber's silica end point is the
// one stored, else the module's general one.
TEST(VeMultistepEntries, VesselAndChambersAreBuiltFromTheirOwnDetails)
{
    for (const bool calculate : {true, false})
    {
        SCOPED_TRACE(calculate);
        auto p = NewVessel();
        p->Detail("project/calculate.diameter").SetValue(calculate);
        p->Detail("compcomp/resin.type", 2, 1, 2, 2).SetValue(wxString("WBA"));
        p->Detail("compcomp/resin.type", 3, 1, 3, 3).SetValue(wxString(" "));
        for (int s = 1; s <= 2; ++s)
        {
            p->Detail("step/wqlf", s).SetValue(4.0);
            p->Detail("step/wqlf", s).SetChanged(false);
            p->Detail("step/wqws", s).SetValue(0.0);
        }
        p->Detail("step/wqsio2", 2).SetValue(0.0);
        iex::ve::VEMSDesignAdaptor adaptor;
        const auto design = adaptor.CreateConfig(p.get(), p->GetIndices(), true);
        EXPECT_EQ(design->GetConfig().calculateDiameter, calculate);
        const VEFilterConfig& vessel = design->GetVessel().config;
        EXPECT_TRUE(vessel.compartments.empty());
        EXPECT_EQ(vessel.filter.filterCount, 0);
        EXPECT_DOUBLE_EQ(vessel.filter.processVelocity.maximum, 0.0);
        EXPECT_DOUBLE_EQ(vessel.filter.processVelocity.minimum, 0.0);
        const auto& steps = design->GetSteps();
        ASSERT_EQ(steps.size(), 3u);
        const char* types[] = {"SAC", "WBA", "SAC"};
        for (int s = 1; s <= 3; ++s)
        {
            const auto& chamber = steps[static_cast<std::size_t>(s - 1)];
            EXPECT_EQ(chamber.FirstCompartment().GetComponent().GetConfig()->resinType, types[s - 1]) << s;
            // The regeneration's first text is no resin type: the builder leaves it empty.
            EXPECT_EQ(chamber.StepComponent().GetConfig()->text1, "") << s;
        }
        const double limit = p->Setting("wqlf.limit", "-", "-", "MS");
        ASSERT_GT(limit, 0.0);
        for (int s = 1; s <= 2; ++s)
            EXPECT_DOUBLE_EQ(steps[static_cast<std::size_t>(s - 1)].resistivityEndPoint, 1.0 / limit) << s;
        EXPECT_DOUBLE_EQ(steps[1].silicaEndPoint, p->Setting("wqsio2.init") / 1000.0);
    }
}

// A chamber's cycle time is the one stored (the catalogue's while still to be initialised),
// whether its cycle rinse is on or off: switched off, the chamber spends no time or water on the
// rinse, and the time typed for it stays for when it is switched on again, as its flow does.
TEST(VeMultistepEntries, CycleTimeStaysWithCycleRinseOff)
{
    struct Case
    {
        const char* name;
        bool rinse, flagged;
        double stored;
    };
    const Case cases[] = {{"rinse off, typed", false, false, 9.0},
                          {"rinse off, to be initialised", false, true, 7.0},
                          {"rinse on, typed", true, false, 12.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto p = NewVessel();
        const double initial = p->Setting("t.cyc.init");
        ASSERT_GT(initial, 0.0);
        ASSERT_NE(initial, c.stored);
        for (int s = 1; s <= 3; ++s)
        {
            p->Detail("step/cyclerinse", s).SetValue(c.rinse);
            p->Detail("step/t.cyc", s).SetValue(c.stored);
            p->Detail("step/t.cyc", s).SetNeedsInit(c.flagged);
            p->Detail("step/q.cyc", s).SetValue(20.0);
            p->Detail("step/q.cyc", s).SetNeedsInit(false);
        }
        {
            iex::ve::VEMSDesignAdaptor adaptor;
            const auto design = adaptor.CreateConfig(p.get(), p->GetIndices(), true);
            for (const auto& chamber : design->GetSteps())
                EXPECT_DOUBLE_EQ(chamber.cycleRinseTime, c.flagged ? initial : c.stored);
        }
        for (int s = 1; s <= 3; ++s)
            p->Detail("step/t.cyc", s).SetNeedsInit(c.flagged);
        p->CalculateDesign();
        for (int s = 1; s <= 3; ++s)
        {
            SCOPED_TRACE(s);
            EXPECT_DOUBLE_EQ(p->GetDouble("step/t.cyc", s), c.stored);
            if (!c.rinse)
                EXPECT_DOUBLE_EQ(p->GetDouble("step/vol.cyc", s), 0.0);
            else
                EXPECT_GT(p->GetDouble("step/vol.cyc", s), 0.0);
        }
    }
}

// A chamber's resin name still to be initialised but not blank: everything the chamber's step
// configuration reads with its resin (the cation chamber's resistivity reference, the anion
// chamber's silica reference) goes by the catalogue's default resin, the mark is cleared, and only
// the chamber's resin itself takes the stored name. The stored resin's own references differ.
TEST(VeMultistepEntries, MarkedResinNameGivesTheStepTheDefaultAndTheResinItsName)
{
    struct Case
    {
        int step;
        const char* kind;
        const char* letter;
        const char* setting;
        const char* info;
        const char* ownValue;
        std::string fallback, stored; // the side's default resin, another one of its kind
    };
    std::vector<Case> cases = {{1, "SAC", "C", "wqws.init", "step/wqws.info", "0.5", {}, {}},
                               {2, "SBA", "A", "wqsio2.init", "step/wqsio2.info", "10", {}, {}}};
    {
        auto probe = NewVessel();
        for (Case& c : cases)
        {
            const std::string module = probe->GetModuleType();
            c.fallback = MasterDatabase::GetDefaultResin(module, probe->GetProcess(c.step), c.letter, c.kind);
            for (const std::string& name : MasterDatabase::GetResinNames())
                if (name != c.fallback && MasterDatabase::GetResinType(module, name) == c.kind)
                {
                    c.stored = name;
                    break;
                }
            ASSERT_FALSE(c.fallback.empty() || c.stored.empty()) << c.kind;
        }
    }
    // The stored resins have references of their own.
    DatabaseAccess& catalogue = DatabaseAccess::Get();
    moduletest::ChangedSettings settings(catalogue, "VE",
                                         [&](const std::string& name, const std::string& process,
                                             const std::string& resin, const std::string& regenerant, Setting& row)
                                         {
                                             for (const Case& c : cases)
                                                 if (name == c.setting && resin == c.stored)
                                                 {
                                                     // A row of the resin's own, made like the
                                                     // default resin's where the catalogue has none.
                                                     if (!row.found)
                                                         row = catalogue.GetSetting("VE", process, c.fallback,
                                                                                    regenerant, name);
                                                     row.resin = resin;
                                                     row.vdefault = c.ownValue;
                                                 }
                                         });
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.step);
        auto p = NewVessel();
        const std::string process = p->GetProcess(c.step);
        const double expected = p->Setting(c.setting, "-", c.fallback, process);
        ASSERT_NE(p->Setting(c.setting, "-", c.stored, process), expected);
        DetailData& name = p->Detail("compcomp/resin.name", c.step, 1, c.step, c.step);
        name.SetValue(wxString::FromUTF8(c.stored));
        name.SetNeedsInit(true);
        p->Detail(c.info, c.step).SetValue(0.0);

        iex::ve::VEMSDesignAdaptor adaptor;
        const auto design = adaptor.CreateConfig(p.get(), p->GetIndices(), true);
        const auto& chamber = design->GetSteps().at(static_cast<std::size_t>(c.step - 1));
        const double reference = c.step == 1 ? chamber.resistivityReference : chamber.silicaReference * 1000.0;
        EXPECT_DOUBLE_EQ(reference, expected);
        EXPECT_EQ(chamber.FirstCompartment().GetComponent().GetConfig()->resinName, c.stored);
        EXPECT_FALSE(name.NeedsInit());
        EXPECT_EQ(name.GetStringValue(), wxString::FromUTF8(c.stored));
    }
}

// The vessel's permissible end points are those of the water leaving it: its resistivity
// reference stands at the first chamber and its silica reference at the anion chamber, each as
// stored or, still 0, the catalogue's for that chamber's resin; no other chamber carries one. A
// chamber's regenerant goes into its second dilution at what the first leaves of 100 %.
TEST(VeMultistepEntries, ReferencesStandAtTheirOwnChamberAndPortionsMakeAWhole)
{
    struct Case
    {
        double resistivityInfo; // "step/wqws.info" of every chamber; 0: the catalogue's
        double silicaInfo;      // "step/wqsio2.info" of every chamber (ppb); 0: the catalogue's
        double firstPortion;    // "step/konz.a1.portion" of every chamber (%)
    };
    const Case cases[] = {{0.0, 0.0, 0.0}, {12.5, 40.0, 35.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.firstPortion);
        auto p = NewVessel();
        for (int s = 1; s <= 3; ++s)
        {
            p->Detail("step/wqws.info", s).SetValue(c.resistivityInfo);
            p->Detail("step/wqsio2.info", s).SetValue(c.silicaInfo);
            p->Detail("step/konz.a1.portion", s).SetValue(c.firstPortion);
        }
        iex::ve::VEMSDesignAdaptor adaptor;
        const auto design = adaptor.CreateConfig(p.get(), p->GetIndices(), true);
        const auto& steps = design->GetSteps();
        ASSERT_EQ(steps.size(), 3u);
        // Chamber 1 is the first position of the line, chamber 2 its anion position.
        const std::string cationResin = p->GetResinNameOrDefault(0).utf8_string();
        const std::string anionResin = p->GetResinNameOrDefault(2).utf8_string();
        ASSERT_FALSE(cationResin.empty());
        ASSERT_FALSE(anionResin.empty());
        const double resistivity =
            c.resistivityInfo > 0.0 ? c.resistivityInfo : p->Setting("wqws.init", "-", cationResin, "MS");
        const double silica = c.silicaInfo > 0.0 ? c.silicaInfo : p->Setting("wqsio2.init", "-", anionResin, "MS");
        ASSERT_GT(resistivity, 0.0);
        ASSERT_GT(silica, 0.0);
        for (int s = 1; s <= 3; ++s)
        {
            SCOPED_TRACE(s);
            const auto& chamber = steps[static_cast<std::size_t>(s - 1)];
            EXPECT_DOUBLE_EQ(chamber.resistivityReference, s == 1 ? resistivity : 0.0);
            EXPECT_DOUBLE_EQ(chamber.silicaReference, s == 2 ? silica / 1000.0 : 0.0);
            const auto& regeneration = *chamber.StepComponent().GetConfig();
            EXPECT_DOUBLE_EQ(regeneration.portion1, c.firstPortion);
            EXPECT_DOUBLE_EQ(regeneration.portion2, 100.0 - c.firstPortion);
        }
    }
}

// The first chamber's water is judged against the conductivity its resistivity reference permits
// (the resins page stores the two as reciprocals): an end point at that conductivity is within it,
// one below better, one above not within. A chamber judged against no conductivity at all would
// call every end point "not within".
TEST(VeMultistepEntries, FirstChamberConductivityIsJudgedAgainstItsResistivityReference)
{
    auto p = NewVessel();
    p->Detail("step/wqws.info", 1).SetValue(12.5);
    p->Detail("step/wqlf.info", 1).SetValue(0.08);
    iex::ve::VEMSDesignAdaptor adaptor;
    const auto design = adaptor.CreateConfig(p.get(), p->GetIndices(), true);
    const auto& first = design->GetSteps().at(0);
    ASSERT_DOUBLE_EQ(first.resistivityReference, 12.5);
    EXPECT_DOUBLE_EQ(first.conductivityReference, 0.08);
    struct Case
    {
        double endPoint; // conductivity end point entered for the chamber (uS/cm)
        int status;      // 0 not within, 1 at the permissible value, 2 better
    };
    const Case cases[] = {{0.08, 1}, {0.0805, 1}, {0.04, 2}, {0.2, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.endPoint);
        VEMSStepConfig chamber = first;
        chamber.result = std::make_shared<VEMSStepResult>();
        chamber.conductivityEndPoint = c.endPoint;
        chamber.conductivityEndPointChanged = true;
        chamber.CheckLimits();
        EXPECT_EQ(chamber.result->conductivityStatus, c.status);
    }
}

// The first chamber takes the permissible conductivity stored with its step, even one out of step
// with its resistivity reference; one still waiting for its first value follows from the
// resistivity (1 / 8 = 0.125). The other chambers are judged against none.
TEST(VeMultistepEntries, FirstChamberTakesTheStoredPermissibleConductivity)
{
    const struct
    {
        const char* what;
        bool needsInit;
        double expected;
    } cases[] = {{"stored out of step", false, 0.5}, {"waiting for its first value", true, 0.125}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto p = NewVessel();
        p->Detail("step/wqws.info", 1).SetValue(8.0);
        p->Detail("step/wqlf.info", 1).SetValue(0.5);
        p->Detail("step/wqlf.info", 1).SetNeedsInit(c.needsInit);
        iex::ve::VEMSDesignAdaptor adaptor;
        const auto design = adaptor.CreateConfig(p.get(), p->GetIndices(), true);
        const auto& steps = design->GetSteps();
        ASSERT_EQ(steps.size(), 3u);
        EXPECT_DOUBLE_EQ(steps[0].conductivityReference, c.expected);
        EXPECT_DOUBLE_EQ(steps[1].conductivityReference, 0.0);
        EXPECT_DOUBLE_EQ(steps[2].conductivityReference, 0.0);
    }
}
