// The design of a demineralization line from the project's details and its results written back:
// every result key of the lines, the inputs that steer the calculation, the overrun of the weak
// stage, costs and the stored message words.
#include "DesignAdaptorSupport.h"

namespace
{

TEST(VeDesignAdaptor, LinesWriteBackEveryResultKey)
{
    for (const Line& line : Lines())
    {
        SCOPED_TRACE(line.what);
        auto p = vetest::NewProject();
        line.arrange(*p);
        vetest::EnterFeed(*p, 100.0, 12.0);
        const auto keys = ResultKeys(line.positions);
        MarkUnwritten(*p, keys);
        p->CalculateDesign();
        ExpectWritten(*p, keys);
        // Cycle rinse and neutralization results where the line asks for them.
        if (p->GetBool("step/cyclerinse", 1))
        {
            EXPECT_GT(p->GetDouble("step/vol.cyc", 1), 0.0);
            EXPECT_GT(p->GetDouble("step/m.neutral", 1) + p->GetDouble("step/m.neutral", 2), 0.0);
        }
        if (p->GetBool("step/progressive", 2))
        {
            EXPECT_GT(p->GetDouble("step/rb2", 2), 0.0);
        }
    }
}

TEST(VeDesignAdaptor, ComponentResultsOverwriteEveryResultDetailOfTheirPosition)
{
    VEComponentResult r;
    std::pair<const char*, double*> fields[] = {
        {"compcomp/sh.deliver", &r.heightDelivered},  {"compcomp/sh.regen", &r.heightRegenerated},
        {"compcomp/sh.exhaust", &r.heightExhausted},  {"compcomp/vol.deliver", &r.volumeDelivered},
        {"compcomp/vol.min", &r.volumeMin},           {"compcomp/vol.regen", &r.volumeRegenerated},
        {"compcomp/vol.exhaust", &r.volumeExhausted}, {"compcomp/sh.min", &r.heightMin},
        {"compcomp/sh.max", &r.heightMax},            {"compcomp/vol.delivered", &r.volumeDeliveredGiven},
        {"compcomp/il", &r.cycleIonLoad},             {"compcomp/ia", &r.ionLoad},
        {"compcomp/vol.total", &r.volumeTotal},       {"compcomp/nk", &r.operatingCapacity},
        {"compcomp/ik", &r.ionCapacity},              {"compcomp/sib", &r.specificIonLoad},
        {"compcomp/svb", &r.specificVolumeLoad},      {"compcomp/overrun", &r.overrun},
        {"compcomp/sr", &r.swelling},                 {"compcomp/sio2spec", &r.silicaSpecificLoad},
        {"compcomp/tocspec", &r.tocSpecificLoad},     {"compcomp/rmbsio2spec", &r.levelPerSilicaLoad},
        {"compcomp/fouling.index", &r.foulingIndex},  {"compcomp/sf", &r.safetyFactor},
    };
    ASSERT_EQ(std::size(fields), 24u);
    r.volumeCalculated = 991.0;
    r.heightMinUndivided = 992.0;
    r.heightMaxUndivided = 993.0;
    r.resinType = "Another resin";
    for (bool zeros : {false, true})
    {
        SCOPED_TRACE(zeros ? "all results 0" : "each result its own value");
        auto p = vetest::NewProject();
        SetArrangement(*p, "WAC-SAC", "SBA", "GG", "GG");
        // The strong cation resin of the two-filter line, and its weak neighbour as a control.
        const int at[] = {1, 2, 1, 2}, weak[] = {1, 1, 1, 1};
        auto detail = [&p](const char* key, const int* i) -> DetailData&
        { return p->Detail(key, i[0], i[1], i[2], i[3]); };
        for (std::size_t i = 0; i < std::size(fields); ++i)
        {
            *fields[i].second = zeros ? 0.0 : 10.0 + static_cast<double>(i);
            detail(fields[i].first, at).SetValue(kUnwritten);
            detail(fields[i].first, weak).SetValue(kUnwritten);
        }
        detail("compcomp/resin.name", at).SetValue(wxString("Chosen resin"));
        detail("compcomp/resin.type", at).SetValue(wxString("SAC"));
        detail("compcomp/nk.init", at).SetValue(1.25);
        detail("compcomp/vol", at).SetValue(kUnwritten);
        ComponentWriter().DoWriteComponentResults(p.get(), r, at[0], at[1], at[2], at[3]);
        for (const auto& [key, value] : fields)
        {
            EXPECT_DOUBLE_EQ(detail(key, at).GetDoubleValue(), *value) << key;
            EXPECT_DOUBLE_EQ(detail(key, weak).GetDoubleValue(), kUnwritten) << key;
        }
        EXPECT_EQ(detail("compcomp/resin.name", at).GetStringValue(), "Chosen resin");
        EXPECT_EQ(detail("compcomp/resin.type", at).GetStringValue(), "SAC");
        EXPECT_DOUBLE_EQ(detail("compcomp/nk.init", at).GetDoubleValue(), 1.25);
        EXPECT_DOUBLE_EQ(detail("compcomp/vol", at).GetDoubleValue(), kUnwritten);
    }
}

// A line's figures go back from its own result: the resistivity and silica references, its
// fast-rinse bed volumes and its backwash temperature (stored in degrees Celsius whatever unit it
// came in), not the configuration it started from; the conductivity reference too is the
// result's, not the configuration's; the backwash velocities are numbered over the line's resins; a resin's second
// blocking water is written only where its regeneration has one.
TEST(VeDesignAdaptor, WriteBackTakesEachLinesFiguresFromItsResult)
{
    struct Case
    {
        const char* what;
        Temperature backwash;
    };
    const Case cases[] = {{"kelvin", Temperature(293.15, Temperature::Kelvin)},
                          {"degrees Fahrenheit", Temperature(68.0, Temperature::Fahrenheit)},
                          {"degrees Celsius", Temperature(20.0, Temperature::Celsius)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto p = vetest::NewProject();
        SetArrangement(*p, "WAC-SAC", "SBA", "GG", "GG");
        vetest::EnterFeed(*p, 100.0, 12.0);
        const auto indices = p->GetIndices();
        const iex::ve::VEDesignAdaptor adaptor;
        auto design = adaptor.CreateDesign(p.get(), indices, true);
        design->Run();
        VEDesignFinalResult result = design->GetDesignResult();
        ASSERT_GE(result.steps.size(), 2u);
        VEBaseConfig& config = design->GetConfig();
        for (std::size_t i = 0; i < 2; ++i)
        {
            // The configuration the line started from holds other figures than its result.
            VEStepConfig& k = *config.steps[i];
            k.resistivityReference = 3.0;
            k.conductivityReference = 0.5;
            k.silicaReference = 0.001;
            k.fastRinseBedVolumes = 1.0;
            k.backwashTemperature = Temperature(5.0, Temperature::Celsius);
            VEStepResult& r = *result.steps[i];
            r.resistivityReference = 8.0;
            r.conductivityReference = 0.125;
            r.silicaReference = 0.015;
            r.fastRinseBedVolumesGiven = 4.5;
            r.backwashTemperature = c.backwash;
        }
        // The cation line: weak resin in filter 1, strong resin in filter 2.
        VEStepResult& cation = *result.steps[0];
        ASSERT_EQ(cation.phases.size(), 2u);
        cation.backwashVelocities = {{2.5}, {3.5}};
        VEResinRegenerationPhases& strong = cation.phases.front();
        VEResinRegenerationPhases& weak = cation.phases.back();
        strong.secondBlock = false;
        weak.secondBlock = true;
        for (VEResinRegenerationPhases* phases : {&strong, &weak})
        {
            phases->blockFlow2 = 7.0;
            phases->blockVolume2 = 8.0;
            phases->blockBedVolumes2 = 9.0;
            phases->blockTime = 11.0;
        }
        const char* const secondBlock[] = {"stepcomp/q.block2", "stepcomp/t.block2", "stepcomp/vol.block2",
                                           "stepcomp/bv.block2"};
        for (int k : {1, 2})
            for (const char* key : secondBlock)
                p->Detail(key, 1, -1, -1, k).SetValue(kUnwritten);

        adaptor.WriteResults(p.get(), result, indices, config, design->GetFeedResult(), p->GetMessagesBitFlags());

        for (int s : {1, 2})
        {
            EXPECT_DOUBLE_EQ(p->GetDouble("step/wqws.info", s), 8.0) << s;
            EXPECT_DOUBLE_EQ(p->GetDouble("step/wqlf.info", s), 0.125) << s;
            EXPECT_DOUBLE_EQ(p->GetDouble("step/wqsio2.info", s), 15.0) << s;
            EXPECT_DOUBLE_EQ(p->GetDouble("step/bv.fast.in", s), 4.5) << s;
            EXPECT_NEAR(p->GetDouble("step/bw.temp", s), 20.0, 1e-9) << s;
        }
        EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/v.bw", 1, -1, -1, 1), 2.5);
        EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/v.bw", 1, -1, -1, 2), 3.5);
        // The weak resin (component 1) has a second blocking water, the strong one (2) none.
        const double written[] = {7.0, 11.0, 8.0, 9.0};
        for (std::size_t i = 0; i < std::size(secondBlock); ++i)
        {
            EXPECT_DOUBLE_EQ(p->GetDouble(secondBlock[i], 1, -1, -1, 1), written[i]) << secondBlock[i];
            EXPECT_DOUBLE_EQ(p->GetDouble(secondBlock[i], 1, -1, -1, 2), kUnwritten) << secondBlock[i];
        }
    }
}

// A resin not chosen is the catalogue's default of its position, the one the calculation takes:
// naming it gives the same line, and a bed left without one is named by it after the design.
TEST(VeDesignAdaptor, AResinNotChosenIsTheOneTheCalculationTakes)
{
    struct Case
    {
        const char *cation, *anion, *polisher;
    };
    for (const Case& c : {Case{"WAC-SAC", "WBA-SBA", "SAC"}, Case{"SAC", "SBA", "WAC"}})
    {
        SCOPED_TRACE(std::string(c.cation) + " " + c.anion + " " + c.polisher);
        auto make = [&c]
        {
            auto p = vetest::NewProject();
            p->Detail("arrangement/cap.config.c").SetValue(wxString(c.cation));
            p->Detail("arrangement/cap.config.a").SetValue(wxString(c.anion));
            p->Detail("arrangement/cap.use.polisher").SetValue(true);
            p->Detail("arrangement/cap.config.p").SetValue(wxString(c.polisher));
            p->AllocateArrangement(true, false);
            vetest::EnterFeed(*p, 100.0, 12.0);
            p->Detail("step/lz", p->GetIndex(4)).SetValue(48.0);
            return p;
        };
        auto blank = make();
        auto named = make();
        std::vector<int> positions;
        const bool present[] = {blank->HasWAC(), blank->HasSAC(), blank->HasWBA(), blank->HasSBA(),
                                blank->HasPolisher()};
        for (int pos = 0; pos < 5; ++pos)
            if (present[pos])
            {
                positions.push_back(pos);
                const wxString resin = blank->GetResinNameOrDefault(pos);
                ASSERT_FALSE(resin.empty()) << pos;
                named
                    ->Detail("compcomp/resin.name", named->GetIndex(pos), named->GetIndex(10 + pos),
                             named->GetIndex(20 + pos), named->GetIndex(30 + pos))
                    .SetValue(resin);
            }
        ASSERT_EQ(positions.size(), std::string(c.cation).size() > 3 ? 5u : 3u);
        blank->CalculateDesign();
        named->CalculateDesign();
        for (int pos : positions)
        {
            SCOPED_TRACE(pos);
            const int s = blank->GetIndex(pos), f = blank->GetIndex(10 + pos), k = blank->GetIndex(20 + pos),
                      n = blank->GetIndex(30 + pos);
            EXPECT_EQ(blank->GetText("compcomp/resin.name", s, f, k, n), named->GetText("compcomp/resin.name", s, f, k, n));
            EXPECT_GT(blank->GetDouble("compcomp/vol.total", s, f, k, n), 0.0);
            EXPECT_DOUBLE_EQ(blank->GetDouble("compcomp/vol.total", s, f, k, n),
                             named->GetDouble("compcomp/vol.total", s, f, k, n));
            EXPECT_DOUBLE_EQ(blank->GetDouble("compcomp/nk", s, f, k, n), named->GetDouble("compcomp/nk", s, f, k, n));
        }
    }
}

TEST(VeDesignAdaptor, WeakAndStrongLineShareTheLoad)
{
    auto p = Calculated(Lines()[1]);
    // The weak resins take the alkalinity and the weak acids, the strong ones the rest.
    const double wac = p->GetDouble("compcomp/vol.total", 1, 1, 1, 1);
    const double sac = p->GetDouble("compcomp/vol.total", 1, 2, 1, 2);
    const double wba = p->GetDouble("compcomp/vol.total", 2, 1, 1, 1);
    const double sba = p->GetDouble("compcomp/vol.total", 2, 2, 1, 2);
    for (double v : {wac, sac, wba, sba})
        EXPECT_GT(v, 0.0);
    // The weak resins run on what the regenerant ratio gives them, within their overrun.
    for (int side : {1, 2})
    {
        const double nk = p->GetDouble("compcomp/nk", side, 1, 1, 1);
        EXPECT_GT(nk, 0.7);
        EXPECT_LT(nk, 3.0);
        EXPECT_LE(p->GetDouble("compcomp/overrun", side, 1, 1, 1), 10.0 + 1e-9);
    }
    // No resin was chosen: the weak resins are the catalogue's, and the beds are named by them.
    EXPECT_EQ(p->GetResinNameOrDefault(0), "WAC macro 1");
    EXPECT_EQ(p->GetResinNameOrDefault(2), "WBA macro 1");
    EXPECT_EQ(p->GetText("compcomp/resin.name", 1, 1, 1, 1), "WAC macro 1");
    EXPECT_EQ(p->GetText("compcomp/resin.name", 2, 1, 1, 1), "WBA macro 1");
    // Each filter has its own vessel.
    EXPECT_GT(p->GetDouble("filter/d", 1, 1), 0.0);
    EXPECT_GT(p->GetDouble("filter/d", 1, 2), 0.0);
}

// Thoroughfare regeneration of a weak and a strong base resin, worked by hand for the sample feed
// (15 degC, pH 7.4) at 100 m3/h for 12 h = 1200 m3. The weak base resin takes the strong-acid
// anions, 78 Cl + 48 SO4 + 6 NO3 mg/l = 3.30 meq/l or 3956 eq. The strong base resin takes the
// weak acids: with a decarbonator about 0.4 meq/l (silica and the CO2 left), without one all
// the bicarbonate as CO2 plus the free CO2 and silica, 2.29 + 0.24 + 0.15 = 2.69 meq/l, and the
// weak resin's overrun. The caustic passes the strong resin first, so it sees at least its start
// level (50 g/l NaOH); a strong base resin runs 0.35-0.7 eq/l there, and the whole dose is
// 110-200 % of the anion load (3956 + 3228 eq = 7184 eq, 287 kg NaOH at 100 %).
TEST(VeDesignAdaptor, StrongBaseResinAfterAWeakBaseResinKeepsARealRegenerationLevel)
{
    struct Case
    {
        bool decarbonator;
        double strongLoadMin, strongLoadMax; // eq per cycle on the strong base resin
    };
    const Case cases[] = {{false, 3228.0, 3228.0 + 0.1 * 3956.0 + 50.0}, {true, 300.0, 900.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.decarbonator ? "decarbonator" : "no decarbonator");
        auto p = vetest::NewProject();
        SetArrangement(*p, "WAC-SAC", "WBA-SBA", "GG", "GG");
        p->Detail("arrangement/cap.use.decarbonater").SetValue(c.decarbonator);
        p->Detail("arrangement/cap.after.wba").SetValue(false);
        vetest::EnterFeed(*p, 100.0, 12.0);
        p->CalculateDesign();
        const double weakLoad = p->GetDouble("compcomp/il", 2, 1, 1, 1);
        const double strongLoad = p->GetDouble("compcomp/il", 2, 2, 1, 2);
        const double strongVolume = p->GetDouble("compcomp/vol.total", 2, 2, 1, 2);
        const double nk = p->GetDouble("compcomp/nk", 2, 2, 1, 2);
        const double level = p->GetDouble("step/rmb", 2);
        const double naoh = p->GetDouble("step/rb.ges", 2);
        EXPECT_NEAR(weakLoad, 3956.0, 40.0);
        EXPECT_GE(strongLoad, c.strongLoadMin * 0.97);
        EXPECT_LE(strongLoad, c.strongLoadMax);
        EXPECT_GE(level, 50.0 - 1e-6);
        EXPECT_GT(nk, 0.35);
        EXPECT_LT(nk, 0.75);
        EXPECT_NEAR(strongVolume, strongLoad / nk, 0.05 * strongVolume);
        EXPECT_NEAR(naoh, level * strongVolume / 1000.0, 0.02 * naoh);
        const double ratio = naoh / ((weakLoad + strongLoad) * 0.040);
        EXPECT_GT(ratio, 1.1);
        EXPECT_LT(ratio, 2.0);
    }
}

// A stored or imported project may mark the decarbonator "after WBA" on an anion line whose weak
// base has no filter of its own (the arrangement page clears the mark there). The decarbonator
// then stands where the line has room for it, ahead of the anion line: the design is the one of
// the same line without the stale mark.
TEST(VeDesignAdaptor, StaleDecarbonatorAfterWeakBaseMarkIsIgnored)
{
    for (const char* anion : {"SBA", "WBA/SBA"})
    {
        SCOPED_TRACE(anion);
        auto design = [&](bool afterWeakBase)
        {
            auto p = vetest::NewProject();
            SetArrangement(*p, "SAC", anion, "GG", "GG");
            p->Detail("arrangement/cap.use.decarbonater").SetValue(true);
            p->Detail("arrangement/cap.after.wba").SetValue(afterWeakBase);
            vetest::EnterFeed(*p, 100.0, 12.0);
            p->CalculateDesign();
            std::vector<double> loads;
            for (int k = 1; k <= (std::string(anion) == "SBA" ? 1 : 2); ++k)
                loads.push_back(p->GetDouble("compcomp/il", 2, 1, k, k));
            loads.push_back(p->GetDouble("step/rb.ges", 2));
            return loads;
        };
        const std::vector<double> plain = design(false), stale = design(true);
        ASSERT_EQ(plain.size(), stale.size());
        for (std::size_t i = 0; i < plain.size(); ++i)
        {
            EXPECT_GT(plain[i], 0.0) << i;
            EXPECT_NEAR(stale[i], plain[i], 1e-9 * plain[i]) << i;
        }
    }
}

// The sample line's acid, worked by hand: the feed (mg/l) 50 Ca, 12 Mg, 46 Na, 4 K is
// 2.495 + 0.987 + 2.001 + 0.102 = 5.585 meq/l of cations; 100 m3/h for 12 h are 1200 m3, so the
// line exchanges 6702 eq. At the regeneration ratio r the strong resin is dosed r x 6702 eq of
// HCl (36.46 g/eq) and passes the excess on to the weak one: 110 % give 268.8 kg. Dosing the
// strong resin's level on both resins' volume would give half as much again.
TEST(VeDesignAdaptor, SeriesLineDosesTheStrongResinOnly)
{
    auto p = Calculated(Lines()[1]);
    const double ratio = p->GetDouble("step/rb.th", 1);
    ASSERT_GT(ratio, 100.0);
    const double cations = p->FindLiquidDetail("liquid/ca.meql", 0)->GetDoubleValue() +
                           p->FindLiquidDetail("liquid/mg.meql", 0)->GetDoubleValue() +
                           p->FindLiquidDetail("liquid/na.meql", 0)->GetDoubleValue() +
                           p->FindLiquidDetail("liquid/k.meql", 0)->GetDoubleValue();
    EXPECT_NEAR(cations, 5.585, 0.01);
    const double byHand = 1200.0 * cations * 36.46 * ratio / 100.0 / 1000.0; // kg
    EXPECT_NEAR(p->GetDouble("step/rb.ges", 1), byHand, 0.01 * byHand);
    const double strongVolume = p->GetDouble("compcomp/vol.total", 1, 2, 1, 2); // l
    EXPECT_NEAR(p->GetDouble("step/rb.ges", 1), p->GetDouble("step/rmb", 1) * strongVolume / 1000.0, 0.5);
    // Regenerant per cubic metre of net (treated) water, in grams.
    EXPECT_NEAR(p->GetDouble("step/rb.spec", 1),
                p->GetDouble("step/rb.neutral", 1) * 1000.0 / p->GetDouble("project/wnetto"), 1e-3);
    EXPECT_GT(p->GetDouble("step/t.serv", 1), 30.0); // minutes of regeneration
}

TEST(VeDesignAdaptor, RegenerationLevelRaisesCapacityAndLowersVolume)
{
    const int sides[] = {1, 2};
    for (int side : sides)
    {
        SCOPED_TRACE(side == 1 ? "cation" : "anion");
        std::vector<double> capacity, volume;
        for (double level : {50.0, 80.0, 140.0})
        {
            auto p = vetest::NewProject();
            vetest::EnterFeed(*p, 100.0, 12.0);
            p->Detail("step/rmb", side).SetValue(level);
            p->CalculateDesign();
            EXPECT_DOUBLE_EQ(p->GetDouble("step/rmb", side), level);
            capacity.push_back(Capacity(*p, side));
            volume.push_back(Volume(*p, side));
        }
        for (std::size_t i = 1; i < capacity.size(); ++i)
        {
            EXPECT_GT(capacity[i], capacity[i - 1]);
            EXPECT_LT(volume[i], volume[i - 1]);
        }
    }
}

TEST(VeDesignAdaptor, ColderFeedLowersTheAnionCapacity)
{
    auto at = [](double celsius)
    {
        auto p = vetest::NewProject();
        vetest::EnterFeed(*p, 100.0, 12.0);
        p->FindLiquidDetail("liquid/temp", 1)->SetValue(celsius);
        p->FindLiquidDetail("liquid/temp.orig", 1)->SetValue(celsius);
        p->CalculateFeed();
        p->CalculateDesign();
        return std::make_pair(Capacity(*p, 2), Volume(*p, 2));
    };
    const auto warm = at(25.0);
    const auto cold = at(6.0);
    EXPECT_LT(cold.first, warm.first * 0.92);
    EXPECT_GT(cold.second, warm.second);
}

TEST(VeDesignAdaptor, WeakStageOverrunComesFromTheProject)
{
    auto weakVolume = [](double allowed)
    {
        auto p = vetest::NewProject();
        SetArrangement(*p, "WAC-SAC", "SBA", "GG", "GG");
        vetest::EnterFeed(*p, 100.0, 12.0);
        p->Detail("stepcomp/overrun.init", 1, -1, -1, 1).SetValue(allowed);
        p->CalculateDesign();
        EXPECT_LE(p->GetDouble("compcomp/overrun", 1, 1, 1, 1), allowed + 1e-9);
        return p->GetDouble("compcomp/vol.total", 1, 1, 1, 1);
    };
    const double strict = weakVolume(0.0);
    const double loose = weakVolume(25.0);
    EXPECT_GT(strict, loose);
}

TEST(VeDesignAdaptor, CostsIncludeEquipmentAndInertMaterial)
{
    auto p = vetest::NewProject();
    vetest::EnterFeed(*p, 100.0, 12.0);
    const std::pair<const char*, double> equipment[] = {
        {"cost/cc.cost.piping", 11000.0},     {"cost/cc.cost.pumps", 12000.0},
        {"cost/cc.cost.valves", 13000.0},     {"cost/cc.cost.measctrl", 14000.0},
        {"cost/cc.cost.electrics", 15000.0},  {"cost/cc.cost.filtervessels", 16000.0},
        {"cost/cc.cost.nozzles", 17000.0},    {"cost/cc.cost.chemneutralogistics", 18000.0}};
    double sum = 0.0;
    for (const auto& [key, value] : equipment)
    {
        p->Detail(key).SetValue(value);
        sum += value;
    }
    p->Detail("cost/cc.cost.QT61").SetValue(3.0);
    p->Detail("cost/cc.cost.QT69").SetValue(4.0);
    p->Detail("cost/cc.cost.resin1").SetValue(2.0);
    // Only the cation resin priced (a new line has catalogue prices for all of them).
    for (const char* other : {"cost/cc.cost.resin2", "cost/cc.cost.resin3", "cost/cc.cost.resin4", "cost/cc.cost.resin5"})
        p->Detail(other).SetValue(0.0);
    p->CalculateDesign();
    const double inert = p->GetDouble("project/vol.inert.total");
    EXPECT_GT(inert, 0.0);
    const double resin = p->GetDouble("cost/cc.cost.resin.total");
    EXPECT_DOUBLE_EQ(resin, 2.0 * Volume(*p, 1));
    EXPECT_NEAR(p->GetDouble("cost/cost.system.total"),
                sum + 3.0 * inert + 4.0 * p->GetDouble("project/vol.inert.total.uc") + resin, 1e-6);
}

// Resins at 2, 6 and 3 per litre: the capital is repaid over the plant life and spread over
// the net water of a year, so a plant twice as long-lived costs less per m3 in the ratio of the
// annuity factors; the operating cost is per net m3.
TEST(VeDesignAdaptor, WaterCostPerNetCubicMetreFollowsThePlantLife)
{
    for (const char* arrangement : {"CAP", "MS"})
    {
        SCOPED_TRACE(arrangement);
        auto p = vetest::NewProject();
        if (std::string(arrangement) == "MS")
        {
            p->Detail("arrangement/type").SetValue(wxString("MS"));
            p->AllocateArrangement(true, false);
        }
        vetest::EnterFeed(*p, 100.0, 12.0);
        for (auto [key, price] : {std::pair{"cost/cc.cost.resin1", 2.0}, std::pair{"cost/cc.cost.resin2", 6.0},
                                  std::pair{"cost/cc.cost.resin3", 3.0}, std::pair{"cost/op.cost.regen1", 250.0},
                                  std::pair{"cost/op.cost.regen2", 400.0}, std::pair{"cost/op.cost.servwater", 0.5}})
            p->Detail(key).SetValue(price);
        moduletest::SetFinancing(*p, 5.0, 10.0);
        p->CalculateDesign();
        const double ten =
            moduletest::ExpectWaterCostsPerNetCubicMetre(*p, moduletest::kAnnuity5PercentOver10Years, "10 years");
        moduletest::SetFinancing(*p, 5.0, 20.0);
        p->CalculateDesign();
        const double twenty =
            moduletest::ExpectWaterCostsPerNetCubicMetre(*p, moduletest::kAnnuity5PercentOver20Years, "20 years");
        EXPECT_NEAR(twenty / ten, 0.0802425872 / 0.1295045750, 1e-9);
        // Own water taken: the operating cost per net m3 is above that per gross m3.
        EXPECT_LT(p->GetDouble("project/wnetto"), p->GetDouble("project/wbrutto"));
    }
}

TEST(VeDesignAdaptor, SecondMessageWordIsKept)
{
    const std::function<void(iex::ve::VEProject&)> arrangements[] = {
        [](iex::ve::VEProject&) {},
        [](iex::ve::VEProject& p)
        {
            p.Detail("arrangement/type").SetValue(wxString("MS"));
            p.AllocateArrangement(true, false);
        }};
    for (const auto& arrange : arrangements)
    {
        auto p = vetest::NewProject();
        arrange(*p);
        vetest::EnterFeed(*p, 40.0, 12.0);
        p->Detail("project/msg.flags.2").SetValue(12345L);
        p->CalculateDesign();
        EXPECT_EQ(p->GetLong("project/msg.flags.2"), 12345);
        EXPECT_NE(p->GetLong("project/msg.flags.1"), 0);
    }
}

TEST(VeDesignAdaptor, InputsSteerTheCalculation)
{
    // A typed fast-rinse value of 0 stands (no default is put in its place).
    {
        auto p = vetest::NewProject();
        vetest::EnterFeed(*p, 100.0, 12.0);
        p->Detail("step/bv.fast.in", 1).SetNeedsInit(false);
        p->Detail("step/bv.fast.in", 1).SetValue(0.0);
        p->CalculateDesign();
        EXPECT_DOUBLE_EQ(p->GetDouble("step/bv.fast.in", 1), 0.0);
        EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/vol.fast", 1, -1, -1, 1), 0.0);
    }
    // An entered inert height replaces the one by diameter.
    {
        auto p = vetest::NewProject();
        vetest::EnterFeed(*p, 100.0, 12.0);
        p->Detail("compartment/sh.inert", 1, 1, 1).SetValue(450.0);
        p->CalculateDesign();
        EXPECT_DOUBLE_EQ(p->GetDouble("compartment/sh.inert", 1, 1, 1), 450.0);
    }
    // The gross flow follows the feed once the feed flow was changed, else it stays as entered.
    for (const bool feedChanged : {false, true})
    {
        auto p = vetest::NewProject();
        vetest::EnterFeed(*p, 100.0, 12.0);
        p->Detail("project/qbrutto").SetValue(70.0);
        p->FindLiquidDetail("liquid/flow.rate", 1)->SetChanged(feedChanged);
        p->CalculateDesign();
        EXPECT_EQ(p->GetBool("arrangement/calculate.qbrutto"), feedChanged);
        EXPECT_DOUBLE_EQ(p->GetDouble("project/qbrutto"), feedChanged ? 100.0 : 70.0);
    }
    // A gross volume entered by the user sets the run time.
    {
        auto p = vetest::NewProject();
        vetest::EnterFeed(*p, 100.0, 12.0);
        p->CalculateDesign();
        p->Detail("project/wbrutto").SetValue(800.0);
        p->Detail("project/wbrutto").SetChanged(true);
        p->CalculateDesign();
        EXPECT_DOUBLE_EQ(p->GetDouble("project/lz"), 8.0);
        EXPECT_FALSE(p->Detail("project/wbrutto").HasChanged());
    }
    // The regeneration phases follow their inputs: the injection velocity sets the contact time.
    {
        auto slow = vetest::NewProject();
        auto fast = vetest::NewProject();
        for (auto* p : {slow.get(), fast.get()})
            vetest::EnterFeed(*p, 100.0, 12.0);
        slow->Detail("stepcomp/v.in1", 1, -1, -1, 1).SetValue(2.5);
        fast->Detail("stepcomp/v.in1", 1, -1, -1, 1).SetValue(10.0);
        slow->CalculateDesign();
        fast->CalculateDesign();
        EXPECT_NEAR(slow->GetDouble("stepcomp/t.in1", 1, -1, -1, 1), 4.0 * fast->GetDouble("stepcomp/t.in1", 1, -1, -1, 1),
                    1e-6 * slow->GetDouble("stepcomp/t.in1", 1, -1, -1, 1));
    }
    // Without a run time and a gross volume no resin can be sized.
    {
        auto p = vetest::NewProject();
        vetest::EnterFeed(*p, 100.0, 0.0);
        EXPECT_THROW(p->CalculateDesign(), std::invalid_argument);
    }
}

TEST(VeDesignAdaptor, RegenerationContactTimeMessages)
{
    struct Case
    {
        const char* what;
        const char* rm;
        double velocity;
        int message;
    };
    const Case cases[] = {{"injection too fast", "HCl", 40.0, 15}, {"sulfuric acid too slow", "H2SO4", 0.5, 16}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto p = vetest::NewProject();
        vetest::EnterFeed(*p, 100.0, 12.0);
        p->Detail("step/rm", 1).SetValue(wxString(c.rm));
        p->Detail("stepcomp/v.in1", 1, -1, -1, 1).SetValue(c.velocity);
        p->CalculateDesign();
        EXPECT_NE(p->GetLong("project/msg.flags.1") & (1L << c.message), 0);
    }
}

TEST(VeDesignAdaptor, SilicaLoadMessageForALowCausticLevel)
{
    auto p = vetest::NewProject();
    vetest::EnterFeed(*p, 100.0, 12.0);
    p->FindLiquidDetail("liquid/sio2.mgl", 1)->SetValue(60.0);
    p->FindLiquidDetail("liquid/sio2.orig", 1)->SetValue(60.0);
    p->FindLiquidDetail("liquid/sio2.meql", 1)->SetValue(1.0);
    p->CalculateFeed();
    p->Detail("step/rmb", 2).SetValue(30.0);
    p->CalculateDesign();
    EXPECT_NE(p->GetLong("project/msg.flags.1") & (1L << 12), 0);

    // A water without silica loads nothing: no ratio of caustic to silica falls short.
    for (const char* key : {"liquid/sio2.mgl", "liquid/sio2.orig", "liquid/sio2.meql"})
        p->FindLiquidDetail(key, 1)->SetValue(0.0);
    p->CalculateFeed();
    p->CalculateDesign();
    EXPECT_EQ(p->GetLong("project/msg.flags.1") & (1L << 12), 0);
}

TEST(VeDesignAdaptor, EveryArrangementCalculatesToFiniteResults)
{
    struct Case
    {
        const char *c, *a, *pc, *pa;
        bool layered;
    };
    const Case cases[] = {
        {"SAC", "SBA", "GS", "GS", false},      {"SAC", "SBA", "UC", "RB", false},
        {"SAC", "SBA", "WS", "LB", false},      {"WAC/SAC", "WBA/SBA", "GG", "GG", false},
        {"WAC/SAC", "WBA/SBA", "WS", "UC", true}, {"WAC-SAC", "WBA", "GS", "GS", false},
        {"WAC", "SBA", "GG", "GG", false},      {"SAC", "WBA-SBA", "LB", "GG", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.c) + " " + c.pc + " / " + c.a + " " + c.pa + (c.layered ? " layered" : ""));
        auto p = vetest::NewProject();
        p->Detail("arrangement/cap.layered.bed.c").SetValue(c.layered);
        p->Detail("arrangement/cap.layered.bed.a").SetValue(c.layered);
        SetArrangement(*p, c.c, c.a, c.pc, c.pa);
        vetest::EnterFeed(*p, 80.0, 10.0);
        ASSERT_NO_THROW(p->CalculateDesign());
        for (const auto& x : p->GetIndices())
            for (const auto& [f, cc, k] : {std::array<int, 3>{x.filter1, x.compartment1, x.component1},
                                           std::array<int, 3>{x.filter2, x.compartment2, x.component2}})
            {
                const double v = p->GetDouble("compcomp/vol.total", x.step, f, cc, k);
                EXPECT_GT(v, 0.0) << x.step << "/" << f << "/" << cc << "/" << k;
                EXPECT_TRUE(std::isfinite(p->GetDouble("compcomp/dp", x.step, f, cc, k)));
                EXPECT_TRUE(std::isfinite(p->GetDouble("stepcomp/v.bw", x.step, -1, -1, k)));
            }
        EXPECT_GT(p->GetDouble("project/wnetto"), 0.0);
        EXPECT_TRUE(std::isfinite(p->GetDouble("cost/cost.npv")));
    }
}

TEST(VeDesignAdaptor, SaveReloadAndRecalculateAreIdentical)
{
    std::vector<Line> lines = Lines();
    lines.push_back({"lift bed", [](iex::ve::VEProject& p) { SetArrangement(p, "SAC", "SBA", "LB", "GG"); },
                     {{1, 1, 1, 1}, {1, 1, 2, 1}, {2, 1, 1, 1}}});
    for (const Line& line : lines)
    {
        SCOPED_TRACE(line.what);
        auto p = Calculated(line, 60.0, 16.0);
        const auto keys = ResultKeys(line.positions);
        std::vector<double> before;
        for (const Key& k : keys)
            before.push_back(p->GetDouble(k.name, k.step, k.filter, k.compartment, k.component));
        ASSERT_TRUE(p->Save());
        iex::ve::VEProject reloaded(100, 1, 1, p->GetProjectId(), false, LoggerRef());
        reloaded.GetProjectData()->SetModuleType("VE");
        ASSERT_TRUE(reloaded.Load());
        reloaded.CalculateDesign();
        for (std::size_t i = 0; i < keys.size(); ++i)
        {
            const Key& k = keys[i];
            EXPECT_NEAR(reloaded.GetDouble(k.name, k.step, k.filter, k.compartment, k.component), before[i],
                        1e-9 * std::max(1.0, std::abs(before[i])))
                << k.name << " at " << k.step << "/" << k.filter << "/" << k.compartment << "/" << k.component;
        }
    }
}

} // namespace

// A first calculation that fails (no flow yet) leaves the regeneration defaults to the next one:
// injection, rinse and backwash then run with the catalogue's velocities and times, not with 0.
TEST(VeDesignAdaptor, FailedCalculationKeepsTheDefaultsForTheNext)
{
    auto p = vetest::NewProject();
    SetArrangement(*p, "WAC-SAC", "SBA", "GG", "GG");
    p->Detail("arrangement/cap.use.decarbonater").SetValue(true);
    vetest::EnterFeed(*p, 0.0, 10.0);
    EXPECT_THROW(p->CalculateDesign(), std::exception);
    p->Detail("project/qbrutto").SetValue(50.0);
    p->CalculateDesign();
    for (int k : {1, 2})
    {
        EXPECT_GT(p->GetDouble("stepcomp/v.in1", 1, -1, -1, k), 0.0) << k;
        EXPECT_GT(p->GetDouble("stepcomp/t.in1", 1, -1, -1, k), 0.0) << k;
        EXPECT_GT(p->GetDouble("stepcomp/t.bw", 1, -1, -1, k), 0.0) << k;
    }
    EXPECT_GT(p->GetDouble("step/t.serv", 1), 30.0);
    EXPECT_GT(p->GetDouble("step/t.serv", 2), 30.0);

    // An entered volume per cycle survives a failed calculation: with the flow given afterwards
    // the run time follows from the volume.
    p->Detail("project/qbrutto").SetValue(0.0);
    p->Detail("project/wbrutto").SetValue(600.0);
    p->Detail("project/wbrutto").SetChanged(true);
    EXPECT_THROW(p->CalculateDesign(), std::exception);
    p->Detail("project/qbrutto").SetValue(50.0);
    p->CalculateDesign();
    EXPECT_NEAR(p->GetDouble("project/wbrutto"), 600.0, 1e-6);
    EXPECT_NEAR(p->GetDouble("project/lz"), 12.0, 1e-6);
}

// The cost page lists each regenerant as supplied, "<name> (<percent>%)", with its amount in
// tonnes of that product per cycle and a price per tonne; the plant's regenerant cost is the sum
// of amount x price over the lines, whatever order the lines come in and whether the page has
// named them yet.
TEST(VeDesignAdaptor, RegenerantCostIsTonnesOfProductTimesPricePerTonne)
{
    struct Case
    {
        const char* arrangement;
        bool named;
    };
    for (const Case c : {Case{"CAP", false}, Case{"CAP", true}, Case{"MS", false}})
    {
        SCOPED_TRACE(std::string(c.arrangement) + (c.named ? " named lines" : " unnamed lines"));
        auto p = vetest::NewProject();
        if (std::string(c.arrangement) == "MS")
        {
            p->Detail("arrangement/type").SetValue(wxString("MS"));
            p->AllocateArrangement(true, false);
        }
        vetest::EnterFeed(*p, 50.0, 12.0);
        // The strengths as supplied, as the resins page fills them in.
        for (int s = 1; s <= static_cast<int>(p->GetProjectData()->NumberSteps()); ++s)
            p->Detail("step/konz.d", s).SetValue(s == 2 ? 50.0 : 33.0);
        p->CalculateDesign();
        auto line = [&](int s) {
            return p->GetText("step/rm", s) + wxString::Format(" (%.2f%%)", p->GetDouble("step/konz.d", s));
        };
        auto tonnes = [&](int s) { return p->GetDouble("step/rb.ges", s) / (p->GetDouble("step/konz.d", s) * 10.0); };
        ASSERT_GT(tonnes(1), 0.0);
        double acidPrice = 250.0, causticPrice = 400.0;
        p->Detail("cost/op.cost.regen1").SetValue(acidPrice);
        p->Detail("cost/op.cost.regen2").SetValue(causticPrice);
        if (c.named)
        {
            // Lines in the other order: each step takes the price of its own line.
            p->Detail("cost/op.name.regen1").SetValue(line(2));
            p->Detail("cost/op.name.regen2").SetValue(line(1));
            std::swap(acidPrice, causticPrice);
        }
        p->CalculateDesign();
        double acid = tonnes(1);
        if (p->GetProjectData()->NumberSteps() > 2 && line(3) == line(1))
            acid += tonnes(3);
        EXPECT_NEAR(p->GetDouble("cost/op.cost.regen.total"), acidPrice * acid + causticPrice * tonnes(2),
                    1e-9 * (acidPrice * acid + causticPrice * tonnes(2)));
    }
}

// The design hands its feed back whole (each feed's share, the blend and its summary, the blend
// no longer to be recalculated) and leaves what it does not work out: the cation and anion
// lines run the plant's cycle, so their own cycle figures, the component pressure drop and an
// entered regenerant stay as they are; the polisher's own cycle is written.
TEST(VeDesignAdaptor, WriteBackHandsTheFeedBackAndLeavesWhatTheDesignDoesNotWorkOut)
{
    const Line line = Lines()[0];
    auto p = vetest::NewProject();
    line.arrange(*p);
    vetest::EnterFeed(*p, 100.0, 12.0);
    p->Detail("arrangement/calculate.blend").SetValue(true);
    p->FindLiquidDetail("liquid/flow.fraction", 1)->SetValue(-1.0);
    for (int s : {1, 2})
        for (const char* key : {"step/lz", "step/qnetto", "step/wnetto"})
            p->Detail(key, s).SetValue(-1.0);
    p->Detail("compcomp/dp", 1, 1, 1, 1).SetValue(-1.0);
    p->Detail("step/rm", 1).SetValue(wxString());
    p->CalculateDesign();
    ASSERT_GT(p->GetDouble("project/wbrutto"), 0.0);
    EXPECT_FALSE(p->GetBool("arrangement/calculate.blend"));
    EXPECT_NEAR(p->FindLiquidDetail("liquid/flow.fraction", 1)->GetDoubleValue(), 100.0, 1e-9);
    for (int s : {1, 2})
        for (const char* key : {"step/lz", "step/qnetto", "step/wnetto"})
            EXPECT_DOUBLE_EQ(p->GetDouble(key, s), -1.0) << key << " " << s;
    EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/dp", 1, 1, 1, 1), -1.0);
    EXPECT_TRUE(p->GetText("step/rm", 1).empty());
}
