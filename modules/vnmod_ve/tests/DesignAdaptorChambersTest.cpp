// The design of lift beds and multistep lines by the adaptor: the chambers sharing a bed, what
// each chamber keeps and writes back, and the backwash the filter is designed for.
#include "DesignAdaptorSupport.h"

namespace
{

TEST(VeDesignAdaptor, LiftBedChambersShareTheBedOfOneResin)
{
    Line single = Lines()[0];
    Line lift{"lift bed", [](iex::ve::VEProject& p) { SetArrangement(p, "SAC", "SBA", "LB", "GG"); }, {}};
    auto a = Calculated(single);
    auto b = Calculated(lift);
    const double step = 25.0; // volume rounding step of the catalogue
    const double bed = Volume(*a, 1);
    const double small = b->GetDouble("compcomp/vol.deliver", 1, 1, 1, 1);
    const double big = b->GetDouble("compcomp/vol.deliver", 1, 1, 2, 1);
    // Each chamber rounds its own share up: the pair holds at most one step more than one bed.
    EXPECT_GE(small + big, bed);
    EXPECT_LE(small + big, bed + step);
    EXPECT_NEAR(small / (small + big), 1.0 / 3.0, 0.02);
    EXPECT_DOUBLE_EQ(b->GetDouble("compcomp/vol.total", 1, 1, 1, 1), small + big);
    EXPECT_DOUBLE_EQ(b->GetDouble("compcomp/vol.total", 1, 1, 2, 1), small + big);
    // The chambers carry the whole bed, without cover, for their pressure drop.
    EXPECT_DOUBLE_EQ(b->GetDouble("compcomp/vol.delivered", 1, 1, 1, 1), small + big);
    EXPECT_GT(b->GetDouble("compartment/dpmax", 1, 1, 2), 0.0);
    // Bed heights of each chamber are those of its share.
    EXPECT_LT(b->GetDouble("compcomp/sh.max", 1, 1, 1, 1), b->GetDouble("compcomp/sh.max", 1, 1, 2, 1));
    // The regenerant is dosed on the bed once.
    EXPECT_NEAR(b->GetDouble("step/rb.ges", 1), 80.0 * (small + big) / 1000.0, 1e-6);
    EXPECT_NEAR(b->GetDouble("step/rb.th", 1), a->GetDouble("step/rb.th", 1),
                0.02 * a->GetDouble("step/rb.th", 1));
}

TEST(VeDesignAdaptor, MultistepLineWritesBackItsChambers)
{
    auto p = vetest::NewProject();
    p->Detail("arrangement/type").SetValue(wxString("MS"));
    p->AllocateArrangement(true, false);
    vetest::EnterFeed(*p, 40.0, 12.0);
    std::vector<Key> keys;
    for (const char* k : kProjectKeys)
        if (std::string(k) != "project/vol.inert.total.uc")
            keys.push_back({k});
    for (const char* k : kCostKeys)
        keys.push_back({k});
    for (const char* k : {"filter/d", "filter/ds", "filter/fa", "filter/v", "filter/vmax", "filter/dpmax", "filter/h.cyl"})
        keys.push_back({k, 1, 1});
    const char* const stepKeys[] = {"step/v.cyc",  "step/vol.serv", "step/vol.waste", "step/bv.serv", "step/t.serv",
                                    "step/wnetto", "step/qnetto",   "step/wbrutto",   "step/wqws",    "step/vol.d1",
                                    "step/vol.a1", "step/rb.ges",   "step/rb1"};
    const char* const chamberKeys[] = {"compartment/sh.min.total", "compartment/sh.max.total", "compartment/sh.max",
                                       "compartment/h.cyl",        "compartment/h.fb",         "compartment/dpmax"};
    const char* const resinKeys[] = {"compcomp/ia",      "compcomp/il",       "compcomp/ik",      "compcomp/vol",
                                     "compcomp/vol.deliver", "compcomp/vol.delivered", "compcomp/vol.total",
                                     "compcomp/vol.min", "compcomp/vol.max",  "compcomp/nk",      "compcomp/sh.min",
                                     "compcomp/sh.max",  "compcomp/dp",       "compcomp/svb",     "compcomp/sr"};
    const char* const regenerationKeys[] = {"stepcomp/t.bw",  "stepcomp/q.bw",   "stepcomp/vol.bw", "stepcomp/t.set",
                                            "stepcomp/t.fast", "stepcomp/q.fast", "stepcomp/v.in1", "stepcomp/q.in1",
                                            "stepcomp/t.in1", "stepcomp/vol.in1", "stepcomp/v.ww", "stepcomp/t.ww",
                                            "stepcomp/vol.ww"};
    for (int s = 1; s <= 3; ++s)
    {
        for (const char* k : stepKeys)
            keys.push_back({k, s});
        for (const char* k : chamberKeys)
            keys.push_back({k, s, 1, s});
        for (const char* k : resinKeys)
            keys.push_back({k, s, 1, s, s});
        for (const char* k : regenerationKeys)
            keys.push_back({k, s, -1, -1, s});
    }
    keys.push_back({"project/vol.serv"});
    keys.push_back({"project/vol.waste"});
    MarkUnwritten(*p, keys);
    p->Detail("project/vol.inert.total.uc").SetValue(5.0);
    // The chambers' total volumes and regeneration levels are the user's, and so is a blank resin.
    for (int s = 1; s <= 3; ++s)
    {
        p->Detail("step/vol.total", s).SetValue(kUnwritten);
        p->Detail("step/rmb", s).SetValue(p->GetDouble("step/rmb", s) + 1.0);
    }
    const double level = p->GetDouble("step/rmb", 1);
    p->CalculateDesign();
    ExpectWritten(*p, keys);
    EXPECT_DOUBLE_EQ(p->GetDouble("project/vol.inert.total.uc"), 5.0);
    for (int s = 1; s <= 3; ++s)
        EXPECT_DOUBLE_EQ(p->GetDouble("step/vol.total", s), kUnwritten) << s;
    EXPECT_DOUBLE_EQ(p->GetDouble("step/rmb", 1), level);
    EXPECT_GT(p->GetDouble("filter/vmax", 1, 1), 0.0);
    // The feed is written as a line's design writes it: the blend's share.
    EXPECT_GT(p->FindLiquidDetail("liquid/flow.rate", 0)->GetDoubleValue(), 0.0);
    for (int s = 1; s <= 3; ++s)
    {
        EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/vol.deliver", s, 1, s, s),
                         p->GetDouble("compcomp/vol.delivered", s, 1, s, s));
        EXPECT_GT(p->GetDouble("compcomp/vol.total", s, 1, s, s), 0.0);
    }
}

// A multistep vessel has one permissible end point, that of the water leaving it: the resistivity
// reference of its first chamber and the silica reference of its anion chamber, as entered (0: the
// catalogue's for the chamber's resin); every other chamber's reference is written back as none.
TEST(VeDesignAdaptor, MultistepVesselKeepsOnePermissibleEndPoint)
{
    auto p = vetest::NewProject();
    p->Detail("arrangement/type").SetValue(wxString("MS"));
    p->AllocateArrangement(true, false);
    vetest::EnterFeed(*p, 40.0, 12.0);
    for (int s = 1; s <= 3; ++s)
        for (const char* key : {"step/wqws.info", "step/wqlf.info", "step/wqsio2.info"})
            p->Detail(key, s).SetValue(7.0);
    p->Detail("step/wqws.info", 1).SetValue(12.5);
    p->Detail("step/wqsio2.info", 2).SetValue(15.0);
    p->CalculateDesign();
    EXPECT_DOUBLE_EQ(p->GetDouble("step/wqws.info", 1), 12.5);
    EXPECT_DOUBLE_EQ(p->GetDouble("step/wqlf.info", 1), 1.0 / 12.5);
    EXPECT_NEAR(p->GetDouble("step/wqsio2.info", 2), 15.0, 1e-12);
    const struct
    {
        const char* key;
        int step;
    } none[] = {{"step/wqsio2.info", 1}, {"step/wqws.info", 2}, {"step/wqlf.info", 2},
                {"step/wqws.info", 3},   {"step/wqlf.info", 3}, {"step/wqsio2.info", 3}};
    for (const auto& n : none)
        EXPECT_DOUBLE_EQ(p->GetDouble(n.key, n.step), 0.0) << n.key << " " << n.step;

    // Neither entered: the catalogue's (the shipped one gives every resin the module's figures).
    p->Detail("step/wqws.info", 1).SetValue(0.0);
    p->Detail("step/wqsio2.info", 2).SetValue(0.0);
    p->CalculateDesign();
    const double resistivity = p->Setting("wqws.init");
    const double silica = p->Setting("wqsio2.init");
    ASSERT_GT(resistivity, 0.0);
    ASSERT_GT(silica, 0.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("step/wqws.info", 1), resistivity);
    EXPECT_NEAR(p->GetDouble("step/wqsio2.info", 2), silica, 1e-9 * silica);
}

// A multistep run writes each chamber's backwash time, velocity and settling time back as they
// were entered, 0 included, never the zeros of a figure the run does not work out.
TEST(VeDesignAdaptor, MultistepChambersKeepTheirBackwashInputs)
{
    auto p = vetest::NewProject();
    p->Detail("arrangement/type").SetValue(wxString("MS"));
    p->AllocateArrangement(true, false);
    vetest::EnterFeed(*p, 40.0, 12.0);
    struct Entry
    {
        double time, velocity, settling;
    };
    const Entry entries[] = {{12.0, 9.0, 7.0}, {15.0, 4.5, 0.0}, {0.0, 6.0, 5.0}};
    for (int s = 1; s <= 3; ++s)
    {
        const Entry& e = entries[s - 1];
        p->Detail("stepcomp/t.bw", s, -1, -1, s).SetValue(e.time);
        p->Detail("stepcomp/v.bw", s, -1, -1, s).SetValue(e.velocity);
        p->Detail("stepcomp/t.set", s, -1, -1, s).SetValue(e.settling);
        for (const char* k : {"stepcomp/t.bw", "stepcomp/v.bw", "stepcomp/t.set"})
            p->Detail(k, s, -1, -1, s).SetNeedsInit(false);
    }
    for (int run = 0; run < 2; ++run)
    {
        ASSERT_NO_THROW(p->CalculateDesign());
        for (int s = 1; s <= 3; ++s)
        {
            SCOPED_TRACE(s);
            const Entry& e = entries[s - 1];
            EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/t.bw", s, -1, -1, s), e.time);
            EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/v.bw", s, -1, -1, s), e.velocity);
            EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/t.set", s, -1, -1, s), e.settling);
        }
    }
}

// Each multistep writer stores the values of its own record at its chamber's position, and only
// the details it owns: the chambers' inputs and what only a single line works out stay.
TEST(VeDesignAdaptor, MultistepWritersStoreEachFieldAtItsChamber)
{
    using iex::ve::VEMSDesignAdaptor;
    auto p = vetest::NewProject();
    p->Detail("arrangement/type").SetValue(wxString("MS"));
    p->AllocateArrangement(true, false);
    const int s = 2;
    for (const char* k : {"step/vol.total", "step/rmb", "step/bw.temp", "step/rb.th", "step/bv.fast.in"})
        p->Detail(k, s).SetValue(kUnwritten);
    for (const char* k : {"compcomp/sib", "compcomp/overrun", "compcomp/sf"})
        p->Detail(k, s, 1, s, s).SetValue(kUnwritten);
    for (const char* k : {"compartment/vol.cover", "compartment/sh.inert"})
        p->Detail(k, s, 1, s).SetValue(kUnwritten);
    p->Detail("project/vol.inert.total.uc").SetValue(kUnwritten);

    VEMSStepResult r;
    r.backwashFlow = 6.0;
    r.backwashTime = 10.0;
    r.backwashVolume = 7.5; // the step's own figure, not worked out again from flow and time
    r.backwashBedVolumes = 3.5;
    r.fastRinseBedVolumesGiven = 4.25;
    r.runTime = 9.0;
    r.throughput = 321.0;
    r.silicaEndPoint = 0.02;
    VEMSDesignAdaptor::WriteStepResults(p.get(), r, s);
    EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/vol.bw", s, -1, -1, s), 7.5);
    EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/bv.bw", s, -1, -1, s), 3.5);
    EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/q.bw", s, -1, -1, s), 6.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("step/bv.fast.in", s), 4.25);
    EXPECT_DOUBLE_EQ(p->GetDouble("step/lz", s), 9.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("step/wbrutto", s), 321.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("step/wqsio2", s), 20.0);
    for (const char* k : {"step/vol.total", "step/rmb", "step/bw.temp", "step/rb.th"})
        EXPECT_DOUBLE_EQ(p->GetDouble(k, s), kUnwritten) << k;

    VEMSCompartmentResult c;
    c.bedHeightMinTotal = 800.0;
    c.bedHeightMaxTotal = 1500.0;
    c.pressureDropTotal = 0.4;
    VEMSDesignAdaptor::WriteCompartmentResults(p.get(), c, s);
    EXPECT_DOUBLE_EQ(p->GetDouble("compartment/sh.min.total", s, 1, s), 800.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("compartment/sh.max.total", s, 1, s), 1500.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("compartment/sh.max", s, 1, s), 1500.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("compartment/dpmax", s, 1, s), 0.4);
    for (const char* k : {"compartment/vol.cover", "compartment/sh.inert"})
        EXPECT_DOUBLE_EQ(p->GetDouble(k, s, 1, s), kUnwritten) << k;

    VEMSComponentResult k;
    k.volumeTotal = 12.0;
    k.volumeDelivered = 11.0;
    k.volumeCalculated = 13.0;
    k.specificIonLoad = 99.0;
    k.safetyFactor = 97.0;
    VEMSDesignAdaptor::WriteComponentResults(p.get(), k, s);
    EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/vol", s, 1, s, s), 12.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/vol.deliver", s, 1, s, s), 11.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/vol.delivered", s, 1, s, s), 11.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/vol.total", s, 1, s, s), 13.0);
    for (const char* key : {"compcomp/sib", "compcomp/overrun", "compcomp/sf"})
        EXPECT_DOUBLE_EQ(p->GetDouble(key, s, 1, s, s), kUnwritten) << key;

    IEXStepComponentResult g;
    g.totalAmount = 55.0;
    g.injection[0].time = 30.0;
    VEMSStepResult blocks;
    blocks.block2.velocity = 2.5;
    blocks.block2.time = 40.0;
    VEMSDesignAdaptor::WriteStepComponentResults(p.get(), g, s, blocks);
    EXPECT_DOUBLE_EQ(p->GetDouble("step/rb.ges", s), 55.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/t.in1", s, -1, -1, s), 30.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/v.block2", s, -1, -1, s), 2.5);
    EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/t.block2", s, -1, -1, s), 40.0);

    VEMSDesignResult d;
    d.inertVolumeTotal = 0.75;
    VEMSDesignAdaptor::WriteProjectResults(p.get(), d);
    EXPECT_DOUBLE_EQ(p->GetDouble("project/vol.inert.total"), 0.75);
    EXPECT_DOUBLE_EQ(p->GetDouble("project/vol.inert.total.uc"), kUnwritten);

    // Only the other chambers' details stay as they were.
    EXPECT_NE(p->GetDouble("step/lz", 1), 9.0);
    EXPECT_NE(p->GetDouble("compcomp/vol.total", 1, 1, 1, 1), 13.0);
}

} // namespace

// Only a line backwashed in its own filter ("GS", "GG") works out a backwash velocity: the one at
// which its resin, at the backwash temperature, expands into the freeboard the design left it,
// over the safety factor. Any other process backwashes elsewhere or not at all: its velocity is
// 0, a typed one included.
TEST(VeDesignAdaptor, OnlyALineBackwashedInItsFilterWorksOutABackwashVelocity)
{
    for (const auto& c : vetest::kBackwashProcesses)
    {
        SCOPED_TRACE(c.process);
        auto p = vetest::NewProject();
        SetArrangement(*p, "SAC", "SBA", c.process, c.process);
        vetest::EnterFeed(*p, 100.0, 12.0);
        ASSERT_NO_THROW(p->CalculateDesign());
        // Handed back to the calculation, resp. typed, and designed again.
        for (int s = 1; s <= 2; ++s)
            p->Detail("stepcomp/v.bw", s, -1, -1, 1).SetValue(c.backwashed ? 0.0 : 7.0);
        ASSERT_NO_THROW(p->CalculateDesign());
        ASSERT_GT(p->GetDouble("project/lz"), 0.0);
        for (int s = 1; s <= 2; ++s)
            if (c.backwashed)
                vetest::ExpectBackwashFillsFreeboard(*p, s, 10.0);
            else
                EXPECT_EQ(p->GetDouble("stepcomp/v.bw", s, -1, -1, 1), 0.0) << s;
    }
}

// A filter holding both resins of a side (layered or not) is backwashed as one bed: the strong resin's velocity,
// the one the engineer types, is the one calculated, and both resins show it with its flow. In
// two filters each resin keeps its own. A filter of 1600 mm with its 13 mm lining is 1574 mm
// inside, 1.9458 m2: 20 m/h are 38.916 m3/h.
TEST(VeDesignAdaptor, TypedBackwashVelocityOfTheStrongResinDrivesTheFilter)
{
    struct Case
    {
        const char *what, *c, *a, *pc, *pa;
        bool layered, oneFilter;
        int side;
    };
    const Case cases[] = {
        {"layered cation", "WAC/SAC", "SBA", "GG", "GS", true, true, 1},
        {"layered anion", "SAC", "WBA/SBA", "GS", "GG", true, true, 2},
        {"cation in one filter", "WAC/SAC", "SBA", "GS", "GS", false, true, 1},
        {"cation in two filters", "WAC-SAC", "SBA", "GS", "GS", false, false, 1},
    };
    constexpr double kArea = 3.14159265358979 * 1.574 * 1.574 / 4.0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto p = vetest::NewProject();
        p->Detail("arrangement/cap.layered.bed.c").SetValue(c.layered && c.side == 1);
        p->Detail("arrangement/cap.layered.bed.a").SetValue(c.layered && c.side == 2);
        SetArrangement(*p, c.c, c.a, c.pc, c.pa);
        vetest::EnterFeed(*p, 80.0, 10.0);
        ASSERT_NO_THROW(p->CalculateDesign());
        const iex::ve::Indices x = p->GetIndices()[c.side - 1];
        ASSERT_EQ(p->IsTwoFiltered(c.side), !c.oneFilter);
        const int s = x.step, strong = x.component2, weak = x.component1;
        const double weakBefore = p->GetDouble("stepcomp/v.bw", s, -1, -1, weak);
        ASSERT_GT(weakBefore, 0.0);

        p->Detail("project/calculate.diameter").SetValue(false);
        p->Detail("filter/d", s, x.filter2).SetValue(1600.0);
        p->Detail("stepcomp/v.bw", s, -1, -1, strong).SetValue(20.0);
        ASSERT_NO_THROW(p->CalculateDesign());
        ASSERT_NEAR(p->GetDouble("filter/fa", s, x.filter2), kArea, 1e-4);
        EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/v.bw", s, -1, -1, strong), 20.0);
        EXPECT_NEAR(p->GetDouble("stepcomp/q.bw", s, -1, -1, strong), 38.916, 1e-3);
        if (c.oneFilter)
        {
            EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/v.bw", s, -1, -1, weak), 20.0);
            EXPECT_NEAR(p->GetDouble("stepcomp/q.bw", s, -1, -1, weak), 38.916, 1e-3);
        }
        else
            EXPECT_NEAR(p->GetDouble("stepcomp/v.bw", s, -1, -1, weak), weakBefore, 1e-9);

        // Given back to the calculation (0), the velocity is found again, the same for both
        // resins of one bed, and the flow follows it.
        p->Detail("stepcomp/v.bw", s, -1, -1, strong).SetValue(0.0);
        ASSERT_NO_THROW(p->CalculateDesign());
        const double v = p->GetDouble("stepcomp/v.bw", s, -1, -1, strong);
        EXPECT_GT(v, 0.0);
        EXPECT_NE(v, 20.0);
        EXPECT_NEAR(p->GetDouble("stepcomp/q.bw", s, -1, -1, strong), v * kArea, 1e-6);
        if (c.oneFilter)
        {
            EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/v.bw", s, -1, -1, weak), v);
        }
    }
}

// A layered bed backwashed in its filter takes the velocity at which its resin that expands most
// (at 1 m/h) expands by the freeboard's percentage of the bed: the other resin, expanding less,
// keeps the bed below the freeboard. Both resins show that velocity.
TEST(VeDesignAdaptor, LayeredBedIsBackwashedForItsMostExpandingResin)
{
    struct Case
    {
        const char *what, *c, *a, *pc, *pa;
        int side, weakPosition, strongPosition;
    };
    const Case cases[] = {
        {"layered cation", "WAC/SAC", "SBA", "GG", "GS", 1, 0, 1},
        {"layered anion", "SAC", "WBA/SBA", "GS", "GG", 2, 2, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto p = vetest::NewProject();
        p->Detail("arrangement/cap.layered.bed.c").SetValue(c.side == 1);
        p->Detail("arrangement/cap.layered.bed.a").SetValue(c.side == 2);
        SetArrangement(*p, c.c, c.a, c.pc, c.pa);
        vetest::EnterFeed(*p, 80.0, 10.0);
        ASSERT_NO_THROW(p->CalculateDesign());
        const iex::ve::Indices x = p->GetIndices()[c.side - 1];
        const int s = x.step;
        const double velocity = p->GetDouble("stepcomp/v.bw", s, -1, -1, x.component2);
        ASSERT_GT(velocity, 0.0);
        EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/v.bw", s, -1, -1, x.component1), velocity);
        const Temperature backwash = MakeCelsius(p->GetDouble("step/bw.temp", s));
        const auto weak = BedExpansionDesktopFactory::Create(p->GetResinNameOrDefault(c.weakPosition).utf8_string());
        const auto strong =
            BedExpansionDesktopFactory::Create(p->GetResinNameOrDefault(c.strongPosition).utf8_string());
        ASSERT_TRUE(weak && strong);
        const auto& most = weak->GetExpansion(1.0, backwash) >= strong->GetExpansion(1.0, backwash) ? weak : strong;
        const double freeboard = p->GetDouble("compartment/h.fb.ratio", s, x.filter2, x.compartment2);
        ASSERT_GT(freeboard, 0.0);
        EXPECT_NEAR(100.0 * most->GetExpansion(velocity * p->Setting("bwfactor.safety"), backwash), freeboard,
                    1e-3 * freeboard);
    }
}

// A multistep vessel's chambers stand on the inert layer a standard line gets: the catalogue's
// height for the vessel's diameter (no height entered), over the vessel's area, so that the
// cylinder counts it; a standard line of the same diameter has the same layer. The vessel's
// lining is only ever the one entered: none on a new vessel.
TEST(VeDesignAdaptor, MultistepChambersTakeTheInertLayerOfAStandardLine)
{
    auto p = vetest::NewProject();
    p->Detail("arrangement/type").SetValue(wxString("MS"));
    p->AllocateArrangement(true, false);
    vetest::EnterFeed(*p, 40.0, 12.0);
    p->CalculateDesign();
    const double area = p->GetDouble("filter/fa", 1, 1);
    const double diameter = p->GetDouble("filter/d", 1, 1);
    ASSERT_GT(area, 0.0);

    // The standard line of the same feed in a vessel of the same diameter.
    auto standard = vetest::NewProject();
    vetest::EnterFeed(*standard, 40.0, 12.0);
    standard->Detail("project/calculate.diameter").SetValue(false);
    standard->Detail("filter/d", 1, 1).SetValue(diameter);
    standard->CalculateDesign();
    ASSERT_DOUBLE_EQ(standard->GetDouble("filter/d", 1, 1), diameter);
    const double height =
        standard->GetDouble("compartment/vol.inert", 1, 1, 1) / standard->GetDouble("filter/fa", 1, 1);
    ASSERT_GT(height, 0.0);

    double inert = 0.0;
    for (int s = 1; s <= 3; ++s)
    {
        SCOPED_TRACE(s);
        const double volume = p->GetDouble("compartment/vol.inert", s, 1, s); // l over m2: mm
        EXPECT_NEAR(volume / area, height, 1e-6 * height);
        // The cylinder holds the bed and the inert layer below it.
        EXPECT_GE(p->GetDouble("compartment/h.cyl", s, 1, s) + 1e-9,
                  p->GetDouble("compartment/sh.max.total", s, 1, s) + height);
        inert += volume;
    }
    EXPECT_NEAR(p->GetDouble("project/vol.inert.total"), inert, 1.0);
    // A new vessel is designed unlined; a lining entered later is designed with and kept.
    EXPECT_DOUBLE_EQ(p->GetDouble("filter/ds.gum", 1, 1), 0.0);
    const double wall = p->GetDouble("filter/ds", 1, 1);
    EXPECT_NEAR(area, M_PI / 4.0 * std::pow((diameter - 2.0 * wall) / 1000.0, 2), 1e-9 * area);
    p->Detail("project/calculate.diameter").SetValue(false);
    p->Detail("filter/ds.gum", 1, 1).SetValue(4.0);
    p->CalculateDesign();
    EXPECT_DOUBLE_EQ(p->GetDouble("filter/ds.gum", 1, 1), 4.0);
    const double lined = M_PI / 4.0 * std::pow((diameter - 2.0 * (wall + 4.0)) / 1000.0, 2);
    EXPECT_NEAR(p->GetDouble("filter/fa", 1, 1), lined, 1e-9 * lined);
}
