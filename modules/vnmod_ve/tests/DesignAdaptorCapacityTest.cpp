// The capacity parameters the adaptor hands each side of a step, and the polisher behind the
// line: its own cycle, load, ratio and parameters.
#include "DesignAdaptorSupport.h"

namespace
{

TEST(VeDesignAdaptor, PolisherRunsItsOwnCycle)
{
    auto p = vetest::NewProject();
    p->Detail("arrangement/cap.use.polisher").SetValue(true);
    p->Detail("arrangement/cap.config.p").SetValue(wxString("SAC"));
    p->AllocateArrangement(true, false);
    vetest::EnterFeed(*p, 100.0, 12.0);
    ASSERT_DOUBLE_EQ(p->GetDouble("step/lz", 3), 0.0);
    p->CalculateDesign();
    // Without a cycle of its own the polisher's bed, sized for the flow at its start specific
    // flow, gives its cycle: one of its own, not the line's, and the throughput of that cycle.
    const double cycle = p->GetDouble("step/lz", 3);
    EXPECT_GT(cycle, 0.0);
    EXPECT_TRUE(std::isfinite(cycle));
    EXPECT_NE(cycle, 12.0);
    EXPECT_NEAR(p->GetDouble("step/wbrutto", 3), cycle * 100.0, 1e-6 * cycle * 100.0);
    EXPECT_GT(p->GetDouble("compcomp/vol.total", 3, 1, 1, 1), 0.0);
    EXPECT_GT(p->GetDouble("compcomp/nk", 3, 1, 1, 1), 0.0);
    // The cycle found is the polisher's from then on: a new plant cycle does not move it.
    p->Detail("project/lz").SetValue(10.0);
    p->CalculateDesign();
    EXPECT_DOUBLE_EQ(p->GetDouble("step/lz", 3), cycle);
    // Its own throughput is what its margin is taken from.
    p->Detail("step/lz", 3).SetValue(48.0);
    p->CalculateDesign();
    EXPECT_DOUBLE_EQ(p->GetDouble("step/wbrutto", 3), 4800.0);
    p->CalculateDesign();
    EXPECT_NEAR(p->GetDouble("step/wnetto", 3), 4800.0 - p->GetDouble("step/vol.serv", 3), 1e-6);
}

// The polisher is loaded with what the line ahead of it lets through: the conductivity end point
// of the cation line, whatever the polisher's own step holds; the polisher's own requested end
// points are the user's and stay as typed after the design.
TEST(VeDesignAdaptor, PolisherLoadFollowsTheLinesEndPointAndKeepsItsOwn)
{
    auto p = vetest::NewProject();
    p->Detail("arrangement/cap.use.polisher").SetValue(true);
    p->Detail("arrangement/cap.config.p").SetValue(wxString("SAC"));
    p->AllocateArrangement(true, false);
    vetest::EnterFeed(*p, 100.0, 12.0);
    const int line = p->GetIndex(1), polisher = p->GetIndex(4);
    ASSERT_GT(line, 0);
    ASSERT_NE(line, polisher);
    p->Detail("step/lz", polisher).SetValue(48.0);
    p->Detail("step/wqlf", polisher).SetValue(0.1);
    p->Detail("step/wqws", polisher).SetValue(10.0);
    iex::ve::VEBaseDesignAdaptor adaptor;
    struct Case
    {
        double lineEndPoint;
    };
    double previousVolume = 0.0;
    for (const Case c : {Case{3.0}, Case{6.0}})
    {
        SCOPED_TRACE(c.lineEndPoint);
        // Entered as on the resins page.
        p->Detail("step/wqlf", line).SetValue(c.lineEndPoint);
        p->Detail("step/wqlf", line).SetChanged(true);
        const auto config = adaptor.CreateVEBaseConfig(p.get(), p->GetIndices(), false);
        ASSERT_EQ(config->steps.size(), 3u);
        EXPECT_DOUBLE_EQ(config->steps[0]->conductivityEndPoint, c.lineEndPoint);
        EXPECT_DOUBLE_EQ(config->steps[2]->conductivityEndPoint, c.lineEndPoint);
        // Building the configuration took the entry in; the design runs on it as entered.
        p->Detail("step/wqlf", line).SetChanged(true);
        ASSERT_NO_THROW(p->CalculateDesign());
        EXPECT_DOUBLE_EQ(p->GetDouble("step/wqlf", polisher), 0.1);
        EXPECT_DOUBLE_EQ(p->GetDouble("step/wqws", polisher), 10.0);
        EXPECT_DOUBLE_EQ(p->GetDouble("step/wqlf", line), c.lineEndPoint);
        // Twice the water's salt reaching the polisher in the same cycle takes more resin.
        const double volume = p->GetDouble("compcomp/vol.total", polisher, 1, 1, 1);
        EXPECT_GT(volume, previousVolume);
        previousVolume = volume;
    }
}

// Each step's capacity parameters: the cation and anion records with their side, process and
// regenerant levels, the polisher's own kind. The polisher is built as a strong-resin step, so its
// start specific flow is the strong resin's whatever its configuration, which chooses only the
// specific-flow limit.
TEST(VeDesignAdaptor, CapacityParametersOfEachSide)
{
    struct Case
    {
        const char* polisher;
        double limit, start;
    };
    const Case cases[] = {{"SAC", 60.0, 50.0}, {"WAC", 60.0, 50.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.polisher);
        auto p = vetest::NewProject();
        p->Detail("arrangement/cap.use.polisher").SetValue(true);
        p->Detail("arrangement/cap.config.p").SetValue(wxString(c.polisher));
        p->AllocateArrangement(true, false);
        vetest::EnterFeed(*p, 100.0, 12.0);
        iex::ve::VEBaseDesignAdaptor adaptor;
        const auto config = adaptor.CreateVEBaseConfig(p.get(), p->GetIndices(), false);
        ASSERT_EQ(config->steps.size(), 3u);
        const auto* cation = dynamic_cast<const VECapacityCalculationParameter*>(config->steps[0]->capacityParameters.get());
        const auto* anion = dynamic_cast<const VECapacityCalculationParameter*>(config->steps[1]->capacityParameters.get());
        const auto* polisher =
            dynamic_cast<const CapacityCalculationParamtersPolisher*>(config->steps[2]->capacityParameters.get());
        ASSERT_NE(cation, nullptr);
        ASSERT_NE(anion, nullptr);
        ASSERT_NE(polisher, nullptr);
        EXPECT_EQ(cation->side, "C");
        EXPECT_EQ(anion->side, "A");
        EXPECT_EQ(polisher->side, "C");
        EXPECT_EQ(cation->process, p->GetProcessC().utf8_string());
        EXPECT_EQ(polisher->process, p->GetProcessP().utf8_string());
        // Hydrochloric acid starts at 60 g/l and is high from 200 g/l; caustic soda 50 and 200.
        EXPECT_EQ(config->steps[0]->regenerant, "HCl");
        EXPECT_DOUBLE_EQ(cation->regenerantLevelStart, 60.0);
        EXPECT_DOUBLE_EQ(cation->regenerantLevelHigh, 200.0);
        EXPECT_EQ(config->steps[1]->regenerant, "NaOH");
        EXPECT_DOUBLE_EQ(anion->regenerantLevelStart, 50.0);
        EXPECT_DOUBLE_EQ(anion->regenerantLevelHigh, 200.0);
        EXPECT_DOUBLE_EQ(polisher->volumeLoadLimitWeak, c.limit);
        EXPECT_DOUBLE_EQ(polisher->volumeLoadLimitStrong, c.limit);
        EXPECT_DOUBLE_EQ(polisher->volumeLoadStart, c.start);
        EXPECT_EQ(polisher->layered, p->IsLayeredC());
        // The polisher's record is a copy of the cation record built for its process: every
        // common value comes along, the regenerant's molar mass and demand start included.
        const auto own = CreateCationRecord(p.get(), p->GetIndices()[2]);
        EXPECT_DOUBLE_EQ(polisher->bedHeightMin, own->bedHeightMin);
        EXPECT_DOUBLE_EQ(polisher->bedHeightMax, own->bedHeightMax);
        EXPECT_DOUBLE_EQ(polisher->regenerantLevelStart, own->regenerantLevelStart);
        EXPECT_DOUBLE_EQ(polisher->regenerantLevelLimit, own->regenerantLevelLimit);
        EXPECT_DOUBLE_EQ(polisher->silicaSpecFactor, own->silicaSpecFactor);
        EXPECT_GT(polisher->regenerantMolarMass, 0.0);
        EXPECT_DOUBLE_EQ(polisher->regenerantMolarMass, own->regenerantMolarMass);
        EXPECT_DOUBLE_EQ(polisher->regenerantDemandStart,
                         p->GetDouble("step/rb.th.init", p->GetIndices()[2].step));
        EXPECT_DOUBLE_EQ(polisher->regenerantDemandStart, own->regenerantDemandStart);
        EXPECT_TRUE(polisher->isCation);
        EXPECT_DOUBLE_EQ(polisher->allowedOverrun, 0.0);
        // The polisher carries its regeneration type; the lines ahead of it none of their own.
        p->Detail("step/reg.type", p->GetIndex(4)).SetValue(wxString("co-current"));
        const auto again = adaptor.CreateVEBaseConfig(p.get(), p->GetIndices(), false);
        EXPECT_EQ(again->steps[2]->regenerationType, "co-current");
        EXPECT_EQ(again->steps[0]->regenerationType, "");
    }
}

TEST(VeDesignAdaptor, CapacityParametersCarryTheOverrunAndTheDefaultRegenerant)
{
    struct Case
    {
        const char *cation, *anion;
    };
    for (const Case& c : {Case{"SAC", "SBA"}, Case{"WAC-SAC", "WBA-SBA"}})
    {
        SCOPED_TRACE(std::string(c.cation) + " " + c.anion);
        auto p = vetest::NewProject();
        SetArrangement(*p, c.cation, c.anion, "GG", "GG");
        vetest::EnterFeed(*p, 100.0, 12.0);
        const auto indices = p->GetIndices();
        ASSERT_GE(indices.size(), 2u);
        const double entered[] = {12.5, 7.5};
        for (int side = 0; side < 2; ++side)
        {
            const auto& x = indices[side];
            DetailData* d = p->FindDetail("stepcomp/overrun.init", x.step, -1, -1, x.component1);
            if (d)
                d->SetValue(entered[side]);
            else
                p->Detail(side == 0 ? "arrangement/cap.overrun.c" : "arrangement/cap.overrun.a").SetValue(entered[side]);
        }
        CapacityBuilder builder;
        const bool weakC = p->HasWAC(), weakA = p->HasWBA();
        const auto cation = builder.MakeCationCapacityParameters(p.get(), weakC, p->HasSAC(), indices[0]);
        const auto anion = builder.MakeAnionCapacityParameters(p.get(), weakA, p->HasSBA(), indices[1]);
        const auto* C = dynamic_cast<const VECapacityCalculationParameter*>(cation.get());
        const auto* A = dynamic_cast<const VECapacityCalculationParameter*>(anion.get());
        ASSERT_NE(C, nullptr);
        ASSERT_NE(A, nullptr);
        EXPECT_DOUBLE_EQ(C->allowedOverrun, entered[0]);
        EXPECT_DOUBLE_EQ(A->allowedOverrun, entered[1]);
        EXPECT_TRUE(C->isCation);
        EXPECT_FALSE(A->isCation);
        EXPECT_EQ(C->layered, p->IsLayeredC());
        EXPECT_EQ(A->layered, p->IsLayeredA());

        // Without a regenerant of its own the anion step is costed and sized with caustic soda.
        p->Detail("step/rm", indices[1].step).SetValue(wxString(""));
        const auto* blank = dynamic_cast<const VECapacityCalculationParameter*>(
            builder.MakeAnionCapacityParameters(p.get(), weakA, p->HasSBA(), indices[1]).get());
        ASSERT_NE(blank, nullptr);
        EXPECT_DOUBLE_EQ(blank->regenerantLevelStart, 50.0);
        EXPECT_DOUBLE_EQ(blank->regenerantLevelHigh, 200.0);
        EXPECT_GT(blank->regenerantMolarMass, 0.0);
        EXPECT_GT(blank->bedHeightMax, blank->bedHeightMin);
    }

    struct PolisherCase
    {
        const char* configuration;
        bool weakResin;
        double start;
    };
    for (const PolisherCase& c : {PolisherCase{"SAC", true, 40.0}, PolisherCase{"SAC", false, 50.0},
                                  PolisherCase{"WAC", false, 50.0}, PolisherCase{"WAC", true, 40.0}})
    {
        SCOPED_TRACE(std::string(c.configuration) + (c.weakResin ? " weak resin" : " strong resin"));
        auto p = vetest::NewProject();
        p->Detail("arrangement/cap.use.polisher").SetValue(true);
        p->Detail("arrangement/cap.config.p").SetValue(wxString(c.configuration));
        p->AllocateArrangement(true, false);
        const auto indices = p->GetIndices();
        ASSERT_EQ(indices.size(), 3u);
        const auto record = CapacityBuilder().CreateCapacityCalculationBasePolisher(p.get(), c.weakResin, true,
                                                                                    indices[2], true, 0.0);
        const auto* P = dynamic_cast<const CapacityCalculationParamtersPolisher*>(record.get());
        ASSERT_NE(P, nullptr);
        EXPECT_EQ(P->side, "C");
        EXPECT_EQ(P->process, p->GetProcessP().utf8_string());
        EXPECT_EQ(P->layered, p->IsLayeredC());
        EXPECT_DOUBLE_EQ(P->volumeLoadStart, c.start);
        EXPECT_DOUBLE_EQ(P->volumeLoadLimitWeak, 60.0);
        EXPECT_DOUBLE_EQ(P->volumeLoadLimitStrong, P->volumeLoadLimitWeak);
    }
}

// A step whose regenerant was cleared keeps what belongs to its side: the side letter, its process,
// its layered flag, its two specific-flow limits, the silica factor and the cation mark stand as for
// the step with its regenerant. Its regenerant figures are those of the side's default regenerant,
// with which the step is dosed and sized (zeros would leave a step dosed with acid at a regenerant
// ratio of 0 % and its weak stage without regenerant).
TEST(VeDesignAdaptor, AStepWithoutARegenerantKeepsItsSidesParameters)
{
    struct Case
    {
        const char* what;
        const char *cation, *anion, *polisher;
        bool layered;
        int line; // 0 cation, 1 anion, 2 polisher
        const char *side, *defaultRegenerant;
        double weakLimit, strongLimit;
    };
    const Case cases[] = {
        {"layered cation", "WAC/SAC", "SBA", "SAC", true, 0, "C", "HCl", 40.0, 50.0},
        {"layered anion", "SAC", "WBA/SBA", "SAC", true, 1, "A", "NaOH", 40.0, 40.0},
        {"cation", "SAC", "SBA", "SAC", false, 0, "C", "HCl", 40.0, 50.0},
        {"weak cation polisher", "SAC", "SBA", "WAC", false, 2, "C", "HCl", 60.0, 60.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto p = vetest::NewProject();
        p->Detail("arrangement/cap.layered.bed.c").SetValue(c.layered);
        p->Detail("arrangement/cap.layered.bed.a").SetValue(c.layered);
        p->Detail("arrangement/cap.use.polisher").SetValue(true);
        p->Detail("arrangement/cap.config.p").SetValue(wxString(c.polisher));
        SetArrangement(*p, c.cation, c.anion, "GG", "GG");
        vetest::EnterFeed(*p, 100.0, 12.0);
        const auto indices = p->GetIndices();
        ASSERT_EQ(indices.size(), 3u);
        const iex::ve::Indices& x = indices[static_cast<std::size_t>(c.line)];
        const bool weakPolisherResin = std::string(c.polisher) == "WAC";
        auto build = [&]
        {
            CapacityBuilder builder;
            if (c.line == 2)
                return builder.CreateCapacityCalculationBasePolisher(p.get(), weakPolisherResin, true, x,
                                                                     true, 0.0);
            return c.line == 0 ? builder.MakeCationCapacityParameters(p.get(), p->HasWAC(), p->HasSAC(), x)
                               : builder.MakeAnionCapacityParameters(p.get(), p->HasWBA(), p->HasSBA(), x);
        };
        ASSERT_EQ(p->GetText("step/rm", x.step), wxString(c.defaultRegenerant));
        const auto given = build();
        p->Detail("step/rm", x.step).SetValue(wxString(""));
        const auto cleared = build();
        ASSERT_NE(given, nullptr);
        ASSERT_NE(cleared, nullptr);

        const std::string process = (c.line == 0   ? p->GetProcessC()
                                     : c.line == 1 ? p->GetProcessA()
                                                   : p->GetProcessP())
                                        .utf8_string();
        const bool layered = c.line == 1 ? p->IsLayeredA() : p->IsLayeredC();
        if (c.line < 2)
        {
            EXPECT_EQ(layered, c.layered);
        }
        for (const CapacityCalculationParametersBase* r : {given.get(), cleared.get()})
        {
            SCOPED_TRACE(r == given.get() ? "with its regenerant" : "regenerant cleared");
            EXPECT_EQ(r->side, c.side);
            EXPECT_EQ(r->process, process);
            EXPECT_EQ(r->layered, layered);
            EXPECT_DOUBLE_EQ(r->volumeLoadLimitWeak, c.weakLimit);
            EXPECT_DOUBLE_EQ(r->volumeLoadLimitStrong, c.strongLimit);
            EXPECT_DOUBLE_EQ(r->silicaSpecFactor, 25.0);
            EXPECT_EQ(r->isCation, c.line != 1);
            // The loads are the step's to fill.
            EXPECT_DOUBLE_EQ(r->parameterValue1, 0.0);
            EXPECT_DOUBLE_EQ(r->parameterValue2, 0.0);
        }
        EXPECT_DOUBLE_EQ(cleared->allowedOverrun, given->allowedOverrun);
        EXPECT_GT(cleared->bedHeightMax, 0.0);
        EXPECT_DOUBLE_EQ(cleared->bedHeightMin, given->bedHeightMin);
        EXPECT_DOUBLE_EQ(cleared->bedHeightMax, given->bedHeightMax);
        EXPECT_GT(cleared->regenerantMolarMass, 0.0);
        EXPECT_DOUBLE_EQ(cleared->regenerantMolarMass, given->regenerantMolarMass);
        EXPECT_DOUBLE_EQ(cleared->regenerantDemandStart, given->regenerantDemandStart);
        EXPECT_GT(cleared->regenerantLevelStart, 0.0);
        EXPECT_DOUBLE_EQ(cleared->regenerantLevelStart, given->regenerantLevelStart);
        EXPECT_DOUBLE_EQ(cleared->regenerantLevelLimit, given->regenerantLevelLimit);
        EXPECT_DOUBLE_EQ(cleared->regenerantLevelHigh, given->regenerantLevelHigh);
        if (c.line == 2)
        {
            const auto* P = dynamic_cast<const CapacityCalculationParamtersPolisher*>(cleared.get());
            ASSERT_NE(P, nullptr);
            EXPECT_DOUBLE_EQ(P->volumeLoadStart, weakPolisherResin ? 40.0 : 50.0);
            EXPECT_DOUBLE_EQ(P->allowedOverrun, 0.0);
        }
        else
            EXPECT_NE(dynamic_cast<const VECapacityCalculationParameter*>(cleared.get()), nullptr);
    }
}

// The step's process qualifies only the regenerant's high level, which falls back to the
// regenerant's own row: a step whose "step/process" is blank keeps its bed-height limits, its
// regenerant's molar mass, demand start and levels (zeros would raise the bed-depth and
// consumption hints on every bed and leave the regenerant ratio at 0 %).
TEST(VeDesignAdaptor, AStepWithoutAProcessTextKeepsItsRegenerantFigures)
{
    auto p = vetest::NewProject();
    p->Detail("arrangement/cap.use.polisher").SetValue(true);
    SetArrangement(*p, "WAC-SAC", "SBA", "GG", "GG");
    vetest::EnterFeed(*p, 100.0, 12.0);
    const auto indices = p->GetIndices();
    ASSERT_EQ(indices.size(), 3u);
    CapacityBuilder builder;
    const std::function<std::shared_ptr<CapacityCalculationParametersBase>()> lines[] = {
        [&] { return builder.MakeCationCapacityParameters(p.get(), p->HasWAC(), p->HasSAC(), indices[0]); },
        [&] { return builder.MakeAnionCapacityParameters(p.get(), p->HasWBA(), p->HasSBA(), indices[1]); },
        [&] { return builder.MakePolisherCapacityParameters(p.get(), false, true, indices[2], true); },
    };
    for (std::size_t line = 0; line < 3; ++line)
    {
        SCOPED_TRACE(line);
        const int s = indices[line].step;
        ASSERT_FALSE(p->GetText("step/process", s).empty());
        const auto given = lines[line]();
        p->Detail("step/process", s).SetValue(wxString(""));
        const auto blank = lines[line]();
        ASSERT_NE(given, nullptr);
        ASSERT_NE(blank, nullptr);
        EXPECT_GT(blank->regenerantMolarMass, 0.0);
        EXPECT_GT(blank->bedHeightMax, 0.0);
        EXPECT_GT(blank->regenerantLevelLimit, 0.0);
        const std::array<double CapacityCalculationParametersBase::*, 7> common = {
            &CapacityCalculationParametersBase::bedHeightMin,          &CapacityCalculationParametersBase::bedHeightMax,
            &CapacityCalculationParametersBase::regenerantMolarMass,   &CapacityCalculationParametersBase::regenerantDemandStart,
            &CapacityCalculationParametersBase::regenerantLevelStart,  &CapacityCalculationParametersBase::regenerantLevelLimit,
            &CapacityCalculationParametersBase::regenerantLevelHigh};
        for (std::size_t k = 0; k < common.size(); ++k)
            EXPECT_DOUBLE_EQ((*blank).*common[k], (*given).*common[k]) << "value " << k;
    }
}

// The polisher's parameters take the anion line's safety factor in: one still to be initialised,
// or 0, is the catalogue's and loses its mark; one entered stays as entered.
TEST(VeDesignAdaptor, PolisherParametersTakeInTheAnionSafetyFactor)
{
    struct Case
    {
        const char* what;
        bool marked;
        double value;
    };
    const Case cases[] = {
        {"marked for initialisation", true, 1.3},
        {"zero", false, 0.0},
        {"entered", false, 1.4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto p = vetest::NewProject();
        p->Detail("arrangement/cap.use.polisher").SetValue(true);
        p->AllocateArrangement(true, false);
        const auto indices = p->GetIndices();
        ASSERT_EQ(indices.size(), 3u);
        DetailData* sf = p->FindDetail("compcomp/sf", 2, 1, 1, 1);
        ASSERT_NE(sf, nullptr);
        sf->SetValue(c.value);
        sf->SetNeedsInit(c.marked);
        const auto record = CapacityBuilder().MakePolisherCapacityParameters(p.get(), false, true, indices[2], true);
        ASSERT_NE(dynamic_cast<const CapacityCalculationParamtersPolisher*>(record.get()), nullptr);
        EXPECT_FALSE(sf->NeedsInit());
        // The detail's value itself is not rewritten.
        EXPECT_DOUBLE_EQ(sf->GetDoubleValue(), c.value);
    }
}

// The end point a step is designed for: a conductivity just entered, else the resistivity stored.
TEST(VeDesignAdaptor, AConductivityJustEnteredSetsTheEndPointElseTheResistivity)
{
    struct Case
    {
        const char* what;
        bool conductivityEntered, resistivityEntered, byConductivity;
    };
    const Case cases[] = {{"neither entered", false, false, false},
                          {"conductivity entered", true, false, true},
                          {"resistivity entered", false, true, false},
                          {"both entered", true, true, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto p = vetest::NewProject();
        SetArrangement(*p, "SAC", "SBA", "GG", "GG");
        vetest::EnterFeed(*p, 100.0, 12.0);
        const int s = p->GetIndices()[1].step;
        DetailData& wqlf = p->Detail("step/wqlf", s);
        DetailData& wqws = p->Detail("step/wqws", s);
        wqlf.SetValue(2.0);
        wqws.SetValue(0.25);
        wqlf.SetChanged(c.conductivityEntered);
        wqws.SetChanged(c.resistivityEntered);
        iex::ve::VEBaseDesignAdaptor adaptor;
        const auto config = adaptor.CreateVEBaseConfig(p.get(), p->GetIndices(), false);
        ASSERT_GE(config->steps.size(), 2u);
        EXPECT_EQ(config->steps[1]->conductivityEndPointChanged, c.byConductivity);
        EXPECT_DOUBLE_EQ(config->steps[1]->conductivityEndPoint, 2.0);
        EXPECT_DOUBLE_EQ(config->steps[1]->resistivityEndPoint, 0.25);
        // Reading an entry takes it in; the design is run on the same entries.
        wqlf.SetChanged(c.conductivityEntered);
        wqws.SetChanged(c.resistivityEntered);
        p->CalculateDesign();
        EXPECT_NEAR(p->GetDouble("step/wqlf", s), c.byConductivity ? 2.0 : 4.0, 1e-9);
        EXPECT_NEAR(p->GetDouble("step/wqws", s), c.byConductivity ? 0.5 : 0.25, 1e-9);
    }
}

// The permissible conductivity the end point is judged against is the one stored with the step,
// even where it is out of step with the resistivity reference; only one still waiting for its first
// value, or 0, follows from the resistivity (1 / 8 = 0.125), and the reading takes the mark.
TEST(VeDesignAdaptor, TheStoredPermissibleConductivityIsTheOneJudgedAgainst)
{
    const struct
    {
        const char* what;
        double stored;     // "step/wqlf.info" as stored
        bool needsInit;    // it still waits for its first value
        double expected;   // the permissible conductivity the step is judged against
        int statusAt03;    // verdict on a requested conductivity of 0.3: 0 not within, 2 better
    } states[] = {
        {"stored out of step", 0.5, false, 0.5, 2},
        {"stored 0", 0.0, false, 0.125, 0},
        {"waiting for its first value", 0.5, true, 0.125, 0},
    };
    for (const auto& state : states)
    {
        SCOPED_TRACE(state.what);
        auto p = vetest::NewProject();
        p->Detail("arrangement/cap.use.polisher").SetValue(true);
        p->AllocateArrangement(true, false);
        vetest::EnterFeed(*p, 100.0, 12.0);
        const struct
        {
            const char* what;
            int position, step; // position in the configuration, step of the project
        } lines[] = {{"cation line", 0, p->GetIndex(1)}, {"anion line", 1, p->GetIndex(3)},
                     {"polisher", 2, p->GetIndex(4)}};
        for (const auto& line : lines)
        {
            ASSERT_GT(line.step, 0) << line.what;
            p->Detail("step/wqws.info", line.step).SetValue(8.0);
            DetailData& conductivity = p->Detail("step/wqlf.info", line.step);
            conductivity.SetValue(state.stored);
            conductivity.SetNeedsInit(state.needsInit);
        }
        iex::ve::VEBaseDesignAdaptor adaptor;
        const auto config = adaptor.CreateVEBaseConfig(p.get(), p->GetIndices(), false);
        ASSERT_EQ(config->steps.size(), 3u);
        for (const auto& line : lines)
        {
            SCOPED_TRACE(line.what);
            IEXStepConfig& step = *config->steps[line.position];
            EXPECT_DOUBLE_EQ(step.conductivityReference, state.expected);
            EXPECT_FALSE(p->Detail("step/wqlf.info", line.step).NeedsInit());
            // The stored figure itself is not rewritten by the reading.
            EXPECT_DOUBLE_EQ(p->GetDouble("step/wqlf.info", line.step), state.stored);
            step.conductivityEndPoint = 0.3;
            step.conductivityEndPointChanged = true;
            step.useConductivityReference = step.useResistivityReference = step.useSilicaReference = false;
            VEStepResult result;
            CheckEndPointLimits(step, result);
            EXPECT_EQ(result.conductivityStatus, state.statusAt03);
        }
    }
}

} // namespace

// The polisher's result carries its regenerant over the theoretical need of its load through the
// line's cycle (not its own cycle), so it follows the plant's run time.
TEST(VeDesignAdaptor, PolisherRatioIsTakenOverTheLinesCycle)
{
    for (const double lineCycle : {12.0, 6.0})
    {
        SCOPED_TRACE(lineCycle);
        auto p = vetest::NewProject();
        p->Detail("arrangement/cap.use.polisher").SetValue(true);
        p->Detail("arrangement/cap.config.p").SetValue(wxString("SAC"));
        p->AllocateArrangement(true, false);
        vetest::EnterFeed(*p, 100.0, lineCycle);
        p->Detail("step/lz", 3).SetValue(48.0);
        p->CalculateDesign();
        ASSERT_NE(p->GetDesign(), nullptr);
        const auto steps = p->GetDesign()->GetDesignResult().steps;
        ASSERT_EQ(steps.size(), 3u);
        const auto* polisher = dynamic_cast<const VEPolisherStepResult*>(steps[2].get());
        ASSERT_NE(polisher, nullptr);
        ASSERT_EQ(p->GetText("step/rm", 3), "HCl");
        const double T = p->GetDouble("project/wbrutto");
        ASSERT_NEAR(T, 100.0 * lineCycle, 1e-6);
        const double load = p->GetDouble("compcomp/ia", 3, 1, 1, 1);
        ASSERT_GT(load, 0.0);
        // Hydrochloric acid: 0.03646 kg per equivalent.
        const double expected = p->GetDouble("step/rmb", 3) * p->GetDouble("compcomp/vol.total", 3, 1, 1, 1) /
                                (load * T * 1000.0 * 0.03646);
        EXPECT_GT(polisher->furtherValue, 0.0);
        EXPECT_NEAR(polisher->furtherValue, expected, 1e-3 * expected);
        EXPECT_DOUBLE_EQ(polisher->grossThroughput, 4800.0);
    }
}

// A polisher without a cycle of its own is sized from its start specific flow: given the
// parameters of another kind of step it has none, and the design refuses to size it rather than
// size it with no bed.
TEST(VeDesignAdaptor, PolisherWithoutItsOwnParametersIsNotSized)
{
    struct Case
    {
        const char* what;
        bool polisherKind;
    };
    for (const Case c : {Case{"polisher parameters", true}, Case{"line parameters", false}})
    {
        SCOPED_TRACE(c.what);
        auto p = vetest::NewProject();
        p->Detail("arrangement/cap.use.polisher").SetValue(true);
        p->AllocateArrangement(true, false);
        vetest::EnterFeed(*p, 100.0, 12.0);
        ASSERT_DOUBLE_EQ(p->GetDouble("step/lz", 3), 0.0);
        const std::unique_ptr<VEDesign> design =
            iex::ve::VEDesignAdaptor().CreateDesign(p.get(), p->GetIndices(), true);
        ASSERT_EQ(design->GetConfig().steps.size(), 3u);
        if (!c.polisherKind)
            design->GetConfig().steps[2]->capacityParameters = std::make_shared<VECapacityCalculationParameter>();
        if (c.polisherKind)
            EXPECT_NO_THROW(design->Run());
        else
            EXPECT_THROW(design->Run(), std::invalid_argument);
    }
}
