// The design of a demineralization line from the project's details and its results written back:
// every result key of the lines, the inputs that steer the calculation, lift beds, the overrun of
// the weak stage, costs and the stored message words.
#include "VeTestSupport.h"

#include <WaterCostChecks.h>
#include <vncommon/BedExpansionDesktopFactory.h>
#include <vncommon/report/BedExpansionI.h>
#include <vnmod_ve/VEDesignAdaptor.h>
#include <vnmod_ve/VEMSDesignAdaptor.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{

constexpr double kUnwritten = -7.25;

void SetArrangement(iex::ve::VEProject& p, const char* c, const char* a, const char* processC,
                    const char* processA)
{
    p.Detail("arrangement/type").SetValue(wxString("CAP"));
    p.Detail("arrangement/cap.config.c").SetValue(wxString(c));
    p.Detail("arrangement/cap.config.a").SetValue(wxString(a));
    p.Detail("arrangement/cap.process.c").SetValue(wxString(processC));
    p.Detail("arrangement/cap.process.a").SetValue(wxString(processA));
    p.AllocateArrangement(true, false);
}

// A detail of a position: key and indices.
struct Key
{
    std::string name;
    int step = -1, filter = -1, compartment = -1, component = -1;
};

const char* const kProjectKeys[] = {"project/wnetto",        "project/qnetto",       "project/qbrutto",
                                    "project/lz",            "project/wbrutto",      "project/t.serv",
                                    "project/vol.serv.all",  "project/vol.waste.all", "project/bv.serv",
                                    "project/bv.waste",      "project/vol.inert.total",
                                    "project/vol.inert.total.uc"};
const char* const kCostKeys[] = {"cost/cost.oper.annual",    "cost/cost.npv",          "cost/cc.watercost",
                                 "cost/op.watercost",        "cost/system.watercost",  "cost/cost.op.total",
                                 "cost/cost.system.total",   "cost/cc.cost.resin.total", "cost/op.cost.regen.total",
                                 "cost/op.cost.water.total"};
const char* const kStepKeys[] = {"step/vol.serv", "step/vol.waste", "step/vol.total", "step/bv.serv",
                                 "step/bv.waste", "step/t.serv",    "step/wqlf",      "step/wqws",
                                 "step/wqsio2",   "step/wqlf.info", "step/wqws.info", "step/wqsio2.info",
                                 "step/rmb",      "step/bv.fast.in", "step/bw.temp",  "step/rb.th",
                                 "step/rb.ges",   "step/rb1",       "step/rb2",       "step/vol.d1",
                                 "step/vol.a1",   "step/vol.a2",    "step/vol.d2",    "step/v.cyc",
                                 "step/vol.cyc",  "step/bv.cyc",    "step/m.neutral", "step/rb.neutral",
                                 "step/rb.delta", "step/rb.spec"};
const char* const kIonKeys[] = {"step/m.th",  "step/m.na_k_nh4", "step/m.other.c", "step/m.cl",   "step/m.so4",
                                "step/m.hco3", "step/m.sio2",    "step/m.other.a", "step/c.th",   "step/c.na_k_nh4",
                                "step/c.other.c", "step/c.cl",   "step/c.so4",     "step/c.hco3", "step/c.sio2",
                                "step/c.other.a"};
const char* const kStepComponentKeys[] = {
    "stepcomp/t.bw",    "stepcomp/q.bw",     "stepcomp/vol.bw",    "stepcomp/bv.bw",    "stepcomp/q.comp",
    "stepcomp/vol.comp", "stepcomp/bv.comp", "stepcomp/t.comp",    "stepcomp/v.comp",   "stepcomp/t.set",
    "stepcomp/v.in1",   "stepcomp/q.in1",    "stepcomp/q.diln1",   "stepcomp/t.in1",    "stepcomp/vol.in1",
    "stepcomp/bv.in1",  "stepcomp/v.in2",    "stepcomp/q.in2",     "stepcomp/q.diln2",  "stepcomp/t.in2",
    "stepcomp/vol.in2", "stepcomp/bv.in2",   "stepcomp/v.ww",      "stepcomp/q.ww",     "stepcomp/t.ww",
    "stepcomp/vol.ww",  "stepcomp/bv.ww",    "stepcomp/vol.diln3", "stepcomp/v.fast",   "stepcomp/q.fast",
    "stepcomp/t.fast",  "stepcomp/vol.fast", "stepcomp/bv.fast",   "stepcomp/v.block1", "stepcomp/q.block1",
    "stepcomp/t.block1", "stepcomp/vol.block1", "stepcomp/bv.block1", "stepcomp/block.in", "stepcomp/vol.diln1",
    "stepcomp/vol.diln2", "stepcomp/v.bw"};
const char* const kFilterKeys[] = {"filter/v",      "filter/d",     "filter/ds",   "filter/fa",
                                   "filter/ds.gum", "filter/dpmax", "filter/h.cyl"};
const char* const kCompartmentKeys[] = {"compartment/sh.min.total", "compartment/sh.max.total",
                                        "compartment/dpmax",        "compartment/vol.inert",
                                        "compartment/vol.cover",    "compartment/sh.max",
                                        "compartment/sh.inert",     "compartment/h.cyl",
                                        "compartment/h.fb",         "compartment/h.fb.ratio"};
const char* const kComponentKeys[] = {
    "compcomp/sh.deliver", "compcomp/sh.regen",   "compcomp/sh.exhaust", "compcomp/vol.deliver",
    "compcomp/vol.min",    "compcomp/vol.regen",  "compcomp/vol.exhaust", "compcomp/sh.min",
    "compcomp/sh.max",     "compcomp/vol.delivered", "compcomp/il",      "compcomp/ia",
    "compcomp/vol.total",  "compcomp/nk",         "compcomp/ik",         "compcomp/sib",
    "compcomp/svb",        "compcomp/overrun",    "compcomp/sr",         "compcomp/sio2spec",
    "compcomp/tocspec",    "compcomp/rmbsio2spec", "compcomp/fouling.index", "compcomp/sf"};

// Every result key of a line whose resin positions are given as (step, filter, compartment,
// component); the step-component keys follow the component index.
std::vector<Key> ResultKeys(const std::vector<std::array<int, 4>>& positions)
{
    std::vector<Key> keys;
    for (const char* k : kProjectKeys)
        keys.push_back({k});
    for (const char* k : kCostKeys)
        keys.push_back({k});
    for (int s : {1, 2})
        for (const char* k : kStepKeys)
            keys.push_back({k, s});
    for (const char* k : kIonKeys)
        keys.push_back({k, 1});
    for (const auto& [s, f, c, k] : positions)
    {
        for (const char* n : kStepComponentKeys)
            keys.push_back({n, s, -1, -1, k});
        for (const char* n : kFilterKeys)
            keys.push_back({n, s, f});
        for (const char* n : kCompartmentKeys)
            keys.push_back({n, s, f, c});
        for (const char* n : kComponentKeys)
            keys.push_back({n, s, f, c, k});
    }
    return keys;
}

// Keys the calculation also reads as inputs: a marker there would be taken as an entry.
bool IsInput(const std::string& name)
{
    static const char* const inputs[] = {
        "step/wqlf",      "step/wqws",       "step/wqsio2",     "step/wqlf.info",    "step/wqws.info",
        "step/wqsio2.info", "step/bw.temp",  "step/rmb",        "step/bv.fast.in",   "filter/ds.gum",
        "stepcomp/t.bw",  "stepcomp/v.comp", "stepcomp/t.comp", "stepcomp/t.set",    "stepcomp/v.in1",
        "stepcomp/t.in1", "stepcomp/t.in2",  "stepcomp/t.ww",   "stepcomp/q.ww",     "stepcomp/v.fast",
        "stepcomp/q.fast", "stepcomp/t.fast", "stepcomp/v.block1", "stepcomp/block.in", "stepcomp/v.bw",
        "compcomp/sf",    "project/qbrutto", "project/lz",      "project/wbrutto"};
    for (const char* i : inputs)
        if (name == i)
            return true;
    return false;
}

void MarkUnwritten(iex::ve::VEProject& p, const std::vector<Key>& keys)
{
    for (const Key& k : keys)
    {
        DetailData* d = p.FindDetail(k.name, k.step, k.filter, k.compartment, k.component);
        ASSERT_NE(d, nullptr) << k.name << " at " << k.step << "/" << k.filter << "/" << k.compartment << "/"
                              << k.component;
        // Inputs that the calculation reads keep their values; only results are marked.
        if (!IsInput(k.name) && d->GetDoubleValue() == 0.0)
            d->SetValue(kUnwritten);
    }
}

void ExpectWritten(const iex::ve::VEProject& p, const std::vector<Key>& keys)
{
    for (const Key& k : keys)
    {
        const DetailData* d = p.FindDetail(k.name, k.step, k.filter, k.compartment, k.component);
        ASSERT_NE(d, nullptr) << k.name;
        const double v = d->GetDoubleValue();
        EXPECT_NE(v, kUnwritten) << k.name << " at " << k.step << "/" << k.filter << "/" << k.compartment << "/"
                                 << k.component << " was not written";
        EXPECT_TRUE(std::isfinite(v)) << k.name;
    }
}

struct Line
{
    const char* what;
    std::function<void(iex::ve::VEProject&)> arrange;
    std::vector<std::array<int, 4>> positions;
};

std::vector<Line> Lines()
{
    return {
        {"strong acid and strong base, counter-current",
         [](iex::ve::VEProject& p) { SetArrangement(p, "SAC", "SBA", "GG", "GG"); },
         {{1, 1, 1, 1}, {2, 1, 1, 1}}},
        {"weak and strong resins in two filters each, decarbonator between the sides",
         [](iex::ve::VEProject& p)
         {
             SetArrangement(p, "WAC-SAC", "WBA-SBA", "GG", "GG");
             p.Detail("arrangement/cap.use.decarbonater").SetValue(true);
             p.Detail("arrangement/cap.after.wba").SetValue(false);
             p.Detail("step/cyclerinse", 1).SetValue(true);
             p.Detail("step/neutral", 1).SetValue(true);
             p.Detail("step/progressive", 2).SetValue(true);
             p.Detail("step/konz.a2", 2).SetValue(3.0);
         },
         {{1, 1, 1, 1}, {1, 2, 1, 2}, {2, 1, 1, 1}, {2, 2, 1, 2}}},
    };
}

std::unique_ptr<iex::ve::VEProject> Calculated(const Line& line, double flow = 100.0, double runTime = 12.0)
{
    auto p = vetest::NewProject();
    line.arrange(*p);
    vetest::EnterFeed(*p, flow, runTime);
    p->CalculateDesign();
    return p;
}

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

// One resin's results go to the details of its own position, each of them overwritten (a 0 as
// well), while its name, type and initial capacity stay as they were.
class ComponentWriter : public iex::ve::VEBaseDesignAdaptor
{
public:
    using VEBaseDesignAdaptor::DoWriteComponentResults;
};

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

double Volume(const iex::ve::VEProject& p, int step) { return p.GetDouble("compcomp/vol.total", step, 1, 1, 1); }
double Capacity(const iex::ve::VEProject& p, int step) { return p.GetDouble("compcomp/nk", step, 1, 1, 1); }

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

namespace
{
class CationRecordBuilder : public iex::ve::VEBaseDesignAdaptor
{
public:
    using VEBaseDesignAdaptor::CreateCationParameters;
};

std::shared_ptr<CapacityCalculationParametersBase> CreateCationRecord(iex::ve::VEBaseProject* p,
                                                                      const iex::ve::Indices& x)
{
    return CationRecordBuilder::CreateCationParameters(p, x, p->GetProcessP().utf8_string());
}
} // namespace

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

// The cation and anion records carry the allowed overrun entered at the line's first resin
// position whatever resins the line holds; the polisher's start specific flow follows the flag
// of its resin, its specific-flow limit its configuration; a step without a regenerant of its own
// is given its side's default regenerant's levels.
class CapacityBuilder : public iex::ve::VEBaseDesignAdaptor
{
public:
    using VEBaseDesignAdaptor::CreateCapacityCalculationBasePolisher;
    using VEBaseDesignAdaptor::MakeAnionCapacityParameters;
    using VEBaseDesignAdaptor::MakeCationCapacityParameters;
    using VEBaseDesignAdaptor::MakePolisherCapacityParameters;
};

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
