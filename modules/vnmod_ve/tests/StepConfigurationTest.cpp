// The step configurations a demineralization design is built from: the regenerant's kind, the
// filters of a line and their order, the regenerant level of a line, what the weak resin takes over
// from the strong one, the plant's switches on every line and the polisher's end points.
#include "VeTestSupport.h"

#include <vnmod_ve/VEDesignAdaptor.h>

#include <vndb/MasterDatabase.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// A line counter-current regenerated; `layered` layers the cation resins in one bed.
void Arrange(iex::ve::VEProject& p, const char* c, const char* a, bool layered = false, const char* polisher = nullptr)
{
    // A layered cation bed is regenerated without a backwash in its own filter.
    const char* process = layered ? "WS" : "GG";
    p.Detail("arrangement/type").SetValue(wxString("CAP"));
    p.Detail("arrangement/cap.config.c").SetValue(wxString(c));
    p.Detail("arrangement/cap.config.a").SetValue(wxString(a));
    p.Detail("arrangement/cap.process.c").SetValue(wxString(process));
    p.Detail("arrangement/cap.process.a").SetValue(wxString("GG"));
    p.Detail("arrangement/cap.layered.bed.c").SetValue(layered);
    p.Detail("arrangement/cap.use.polisher").SetValue(polisher != nullptr);
    if (polisher)
        p.Detail("arrangement/cap.config.p").SetValue(wxString(polisher));
    p.AllocateArrangement(true, false);
}

// A value the user left as it stands (no mark for initialisation).
void SetKept(iex::ve::VEProject& p, const char* name, double value, int step, int component = -1)
{
    DetailData& d = p.Detail(name, step, -1, -1, component);
    d.SetValue(value);
    d.SetNeedsInit(false);
}

std::unique_ptr<VEBaseConfig> Configuration(iex::ve::VEProject& p)
{
    iex::ve::VEDesignAdaptor adaptor;
    return adaptor.CreateVEBaseConfig(&p, p.GetIndices(), true);
}

} // namespace

TEST(VeStepConfiguration, RegenerantKindByItsExactName)
{
    const std::pair<const char*, int> cases[] = {{"HCl", 0}, {"H2SO4", 1}, {"NaOH", 2}, {"", 2}, {"hcl", 2}, {"h2so4", 2}};
    for (const auto& [regenerant, kind] : cases)
        EXPECT_EQ(iex::ve::VEBaseDesignAdaptor::RegenerantKind(regenerant), kind) << '"' << regenerant << '"';
}

// A weak-only and a strong-only line get one filter; weak and strong resins in two filters get two,
// the weak resin's first; both resins in one filter (compound or layered) get one, holding both.
TEST(VeStepConfiguration, FiltersOfALineAndTheirOrder)
{
    struct Case
    {
        const char* cation;
        bool layered;
        // Per filter: its wall thickness (the filter's own detail) and its compartments' resin kinds.
        std::vector<std::pair<double, std::vector<std::vector<std::string>>>> filters;
    };
    const Case cases[] = {
        {"WAC", false, {{11.0, {{"WAC"}}}}},
        {"SAC", false, {{11.0, {{"SAC"}}}}},
        {"WAC-SAC", false, {{11.0, {{"WAC"}}}, {22.0, {{"SAC"}}}}},
        {"WAC/SAC", false, {{11.0, {{"WAC"}, {"SAC"}}}}},
        {"WAC/SAC", true, {{11.0, {{"WAC", "SAC"}}}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.cation) + (c.layered ? " layered" : ""));
        auto p = vetest::NewProject();
        Arrange(*p, c.cation, "SBA", c.layered);
        vetest::EnterFeed(*p, 80.0, 10.0);
        p->Detail("filter/ds", 1, 1).SetValue(11.0);
        if (c.filters.size() == 2)
            p->Detail("filter/ds", 1, 2).SetValue(22.0);
        const auto config = Configuration(*p);
        const VEStepConfig& cation = *config->steps[0];
        // The line tells the engine whether its resins stand in two filters or are layered.
        EXPECT_EQ(cation.twoFilters, c.filters.size() == 2);
        EXPECT_EQ(cation.layered, c.layered);
        ASSERT_EQ(cation.filters.size(), c.filters.size());
        for (std::size_t f = 0; f < c.filters.size(); ++f)
        {
            SCOPED_TRACE(f);
            const VEFilterConfig& filter = cation.filters[f];
            EXPECT_DOUBLE_EQ(filter.filter.wallThickness, c.filters[f].first);
            const auto& compartments = c.filters[f].second;
            ASSERT_EQ(filter.compartments.size(), compartments.size());
            for (std::size_t k = 0; k < compartments.size(); ++k)
            {
                ASSERT_EQ(filter.compartments[k].components.size(), compartments[k].size());
                for (std::size_t n = 0; n < compartments[k].size(); ++n)
                    EXPECT_EQ(filter.compartments[k].components[n]->componentText1, compartments[k][n]);
            }
        }
    }
}

// The count of a compartment is the user's where the bed has compartments of its own; a layered
// bed and the chambers of a lift bed (a weak resin in one included) count one. The chambers of a
// lift bed take their freeboard as a share only in the lower one.
TEST(VeStepConfiguration, CompartmentCountsAndKindsOfEachBed)
{
    const struct
    {
        const char *cation, *process;
        bool layered;
        std::vector<int> counts, kinds;
        std::vector<bool> freeboardAsRatio;
    } cases[] = {
        {"WAC/SAC", "GG", false, {2, 2}, {VEKindNormal, VEKindNormal}, {true, true}},
        {"WAC/SAC", "UC", true, {1}, {VEKindNormal}, {false}},
        {"SAC", "GG", false, {2}, {VEKindNormal}, {true}},
        {"SAC", "LB", false, {1, 1}, {VEKindLiftBedSmall, VEKindLiftBedBig}, {true, false}},
        {"WAC", "LB", false, {1}, {VEKindNormal}, {true}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.cation) + " " + c.process);
        auto p = vetest::NewProject();
        Arrange(*p, c.cation, "SBA", c.layered);
        p->Detail("arrangement/cap.process.c").SetValue(wxString(c.process));
        p->AllocateArrangement(true, false);
        vetest::EnterFeed(*p, 80.0, 10.0);
        for (std::size_t k = 1; k <= c.counts.size(); ++k)
            p->Detail("compartment/count", 1, 1, static_cast<int>(k)).SetValue(2L);
        const auto config = Configuration(*p);
        const VEFilterConfig& filter = config->steps[0]->filters.front();
        ASSERT_EQ(filter.compartments.size(), c.counts.size());
        for (std::size_t k = 0; k < c.counts.size(); ++k)
        {
            SCOPED_TRACE(k);
            const VECompartmentInput& compartment = filter.compartments[k];
            EXPECT_EQ(compartment.count, c.counts[k]);
            ASSERT_FALSE(compartment.components.empty());
            EXPECT_EQ(compartment.components.front()->componentKind, c.kinds[k]);
            EXPECT_EQ(compartment.freeboardAsRatio, c.freeboardAsRatio[k]);
        }
    }
}

// A line with both resins starts from its regenerant's start level whatever its own level; any
// other line runs on its own level, and a level of 0 or one marked for initialisation on the
// catalogue's, which its regeneration doses as well.
TEST(VeStepConfiguration, RegenerantLevelOfALine)
{
    struct Case
    {
        const char* cation;
        double level;
        bool marked;
        const char* expected; // "own", "start" or "catalogue"
    };
    const Case cases[] = {
        {"SAC", 77.0, false, "own"},         {"SAC", 0.0, false, "catalogue"}, {"SAC", 33.0, true, "catalogue"},
        {"WAC-SAC", 77.0, false, "start"},   {"WAC/SAC", 0.0, false, "start"},
    };
    double catalogue = 0.0;
    {
        auto p = vetest::NewProject();
        Arrange(*p, "SAC", "SBA");
        vetest::EnterFeed(*p, 80.0, 10.0);
        p->Detail("step/rm", 1).SetValue(wxString("HCl"));
        SetKept(*p, "step/rmb", 0.0, 1);
        catalogue = Configuration(*p)->steps[0]->regenerantAmount;
    }
    ASSERT_GT(catalogue, 0.0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.cation) + " " + std::to_string(c.level) + (c.marked ? " marked" : ""));
        auto p = vetest::NewProject();
        Arrange(*p, c.cation, "SBA");
        vetest::EnterFeed(*p, 80.0, 10.0);
        p->Detail("step/rm", 1).SetValue(wxString("HCl"));
        p->Detail("step/rmb", 1).SetValue(c.level);
        p->Detail("step/rmb", 1).SetNeedsInit(c.marked);
        const auto config = Configuration(*p);
        const VEStepConfig& cation = *config->steps[0];
        const std::string expected = c.expected;
        const double level = expected == "own" ? c.level : (expected == "start" ? 60.0 : catalogue);
        EXPECT_DOUBLE_EQ(cation.regenerantAmount, level);
        EXPECT_DOUBLE_EQ(cation.regeneration.specificConsumption, level);
        EXPECT_DOUBLE_EQ(cation.regeneration.amountInput.specificConsumption, level);
        // The mark is taken: the next design reads the level the project then holds.
        EXPECT_FALSE(p->Detail("step/rmb", 1).NeedsInit());
        EXPECT_DOUBLE_EQ(p->GetDouble("step/rmb", 1), c.level);
    }
}

// The weak resin's regeneration runs with the strong resin's fast rinse (none of its own, so both
// hold 0) and, in one filter, with its backwash and compaction; in a filter of its own it keeps them.
TEST(VeStepConfiguration, WeakResinFollowsTheStrongResinsRinseAndInOneFilterItsBackwash)
{
    for (const char* cation : {"WAC-SAC", "WAC/SAC"})
    {
        SCOPED_TRACE(cation);
        const bool oneFilter = std::string(cation) == "WAC/SAC";
        auto p = vetest::NewProject();
        Arrange(*p, cation, "SBA");
        vetest::EnterFeed(*p, 80.0, 10.0);
        const auto x = p->GetIndices()[0];
        SetKept(*p, "stepcomp/q.fast", 5.0, 1, x.component1);
        SetKept(*p, "stepcomp/t.fast", 7.0, 1, x.component1);
        SetKept(*p, "stepcomp/q.fast", 6.0, 1, x.component2);
        SetKept(*p, "stepcomp/t.fast", 8.0, 1, x.component2);
        SetKept(*p, "stepcomp/t.bw", 3.0, 1, x.component1);
        SetKept(*p, "stepcomp/t.bw", 9.0, 1, x.component2);
        SetKept(*p, "stepcomp/v.comp", 4.0, 1, x.component1);
        SetKept(*p, "stepcomp/v.comp", 12.0, 1, x.component2);
        const auto config = Configuration(*p);
        const auto& inputs = config->steps[0]->regeneration.inputs;
        ASSERT_EQ(inputs.size(), 2u);
        const VEResinRegenerationInput& strong = inputs[0];
        const VEResinRegenerationInput& weak = inputs[1];
        EXPECT_FALSE(strong.weakPosition);
        EXPECT_TRUE(weak.weakPosition);
        for (const VEResinRegenerationInput* in : {&strong, &weak})
        {
            EXPECT_DOUBLE_EQ(in->fastFlow, 0.0);
            EXPECT_DOUBLE_EQ(in->fastTime, 0.0);
        }
        EXPECT_DOUBLE_EQ(strong.backwashTime, 9.0);
        EXPECT_DOUBLE_EQ(weak.backwashTime, oneFilter ? 9.0 : 3.0);
        EXPECT_DOUBLE_EQ(weak.compactionVelocity, oneFilter ? 12.0 : 4.0);
    }
}

// The separate backwash is the plant's, set at the cation step, on every line; an entered 0 of the
// fast-rinse bed volumes stands, one marked for initialisation takes the catalogue's.
TEST(VeStepConfiguration, PlantBackwashSwitchOnEveryLineAndFastRinseBedVolumes)
{
    auto p = vetest::NewProject();
    Arrange(*p, "SAC", "SBA", false, "SAC");
    vetest::EnterFeed(*p, 80.0, 10.0);
    p->Detail("step/bwsep.demi", 1).SetValue(true);
    p->Detail("step/bwsep.demi", 2).SetValue(false);
    p->Detail("step/bwsep.demi", 3).SetValue(false);
    SetKept(*p, "step/bv.fast.in", 0.0, 1);
    p->Detail("step/bv.fast.in", 2).SetValue(0.0);
    p->Detail("step/bv.fast.in", 2).SetNeedsInit(true);
    const auto config = Configuration(*p);
    ASSERT_EQ(config->steps.size(), 3u);
    for (const auto& step : config->steps)
        EXPECT_TRUE(step->separateBackwash);
    EXPECT_DOUBLE_EQ(config->steps[0]->fastRinseBedVolumes, 0.0);
    EXPECT_GT(config->steps[1]->fastRinseBedVolumes, 0.0);
    EXPECT_FALSE(p->Detail("step/bv.fast.in", 2).NeedsInit());
}

// Neutralisation is the plant's, read at the cation step into the design configuration; the line
// and polisher configurations leave their own flag alone (only the multistep builder sets it), so
// the step results do not carry a switch the single-line design never set on them.
TEST(VeStepConfiguration, NeutralisationIsThePlantsAndNoLineOrPolisherCarriesIt)
{
    for (const bool neutral : {true, false})
    {
        auto p = vetest::NewProject();
        Arrange(*p, "SAC", "SBA", false, "SAC");
        vetest::EnterFeed(*p, 80.0, 10.0);
        p->Detail("step/neutral", 1).SetValue(neutral);
        p->Detail("step/neutral", 2).SetValue(true);
        p->Detail("step/neutral", 3).SetValue(true);
        const auto config = Configuration(*p);
        EXPECT_EQ(config->neutralize, neutral);
        ASSERT_EQ(config->steps.size(), 3u);
        for (std::size_t i = 0; i < config->steps.size(); ++i)
            EXPECT_FALSE(config->steps[i]->neutralization) << "step " << i + 1 << ", plant " << neutral;
    }
}

// The run time is the plant's, held by the design configuration; the cation and anion lines
// carry none of their own, the polisher the cycle typed for it (or found by an earlier design).
TEST(VeStepConfiguration, RunTimeIsThePlantsAndOnlyThePolisherCarriesItsOwn)
{
    for (const double polisherCycle : {0.0, 6.0})
    {
        SCOPED_TRACE(polisherCycle);
        auto p = vetest::NewProject();
        Arrange(*p, "SAC", "SBA", false, "SAC");
        vetest::EnterFeed(*p, 80.0, 10.0);
        const int polisher = p->GetIndices()[2].step;
        p->Detail("step/lz", p->GetIndex(1)).SetValue(9.0);
        p->Detail("step/lz", polisher).SetValue(polisherCycle);
        const auto config = Configuration(*p);
        EXPECT_DOUBLE_EQ(config->runTime.value, 10.0);
        ASSERT_EQ(config->steps.size(), 3u);
        EXPECT_DOUBLE_EQ(config->steps[0]->runTime, 0.0);
        EXPECT_DOUBLE_EQ(config->steps[1]->runTime, 0.0);
        EXPECT_DOUBLE_EQ(config->steps[2]->runTime, polisherCycle);
    }
}

// The polisher is loaded to the conductivity the cation line is to reach, but whether a
// conductivity was just typed is its own step's; without a resistivity of its own it takes the
// inverse of the catalogue's conductivity limit, not of a conductivity it holds.
TEST(VeStepConfiguration, PolisherEndPoints)
{
    struct Case
    {
        bool lineTyped, polisherTyped;
    };
    for (const Case c : {Case{false, true}, Case{true, false}})
    {
        SCOPED_TRACE(std::to_string(c.lineTyped) + "/" + std::to_string(c.polisherTyped));
        auto p = vetest::NewProject();
        Arrange(*p, "SAC", "SBA", false, "SAC");
        vetest::EnterFeed(*p, 80.0, 10.0);
        const int line = p->GetIndex(1), polisher = p->GetIndices()[2].step;
        ASSERT_NE(line, polisher);
        SetKept(*p, "step/wqlf", 3.0, line);
        SetKept(*p, "step/wqlf", 0.2, polisher);
        SetKept(*p, "step/wqws", 0.0, polisher);
        p->Detail("step/wqlf", line).SetChanged(c.lineTyped);
        p->Detail("step/wqlf", polisher).SetChanged(c.polisherTyped);
        const auto config = Configuration(*p);
        ASSERT_EQ(config->steps.size(), 3u);
        const VEStepConfig& P = *config->steps[2];
        EXPECT_DOUBLE_EQ(P.conductivityEndPoint, 3.0);
        EXPECT_EQ(P.conductivityEndPointChanged, c.polisherTyped);
        EXPECT_EQ(config->steps[0]->conductivityEndPointChanged, c.lineTyped);
        // The catalogue's limit is 5 uS/cm.
        EXPECT_DOUBLE_EQ(P.resistivityEndPoint, 1.0 / 5.0);
        // Building the configuration leaves the marks as the user left them.
        EXPECT_EQ(p->Detail("step/wqlf", polisher).HasChanged(), c.polisherTyped);
        EXPECT_EQ(p->Detail("step/wqlf", line).HasChanged(), c.lineTyped);
    }
}

// The resin type of a side: weak or strong cation resin on the cation side and the polisher, weak
// or strong anion resin on the anion side, a strong cation resin on any other.
TEST(VeStepConfiguration, ResinKindOfASide)
{
    struct Case
    {
        int side;
        bool weak;
        const char* type;
    };
    const Case cases[] = {{1, true, "WAC"}, {1, false, "SAC"}, {2, true, "WBA"}, {2, false, "SBA"},
                          {3, true, "WAC"}, {3, false, "SAC"}, {0, true, "SAC"}, {4, true, "SAC"},
                          {4, false, "SAC"}};
    for (const Case& c : cases)
        EXPECT_EQ(iex::ve::VEBaseDesignAdaptor::MakeResinKindText(c.side, c.weak), c.type)
            << c.side << (c.weak ? " weak" : " strong");
}

// A backwash temperature marked for initialisation gives every bed of the line and the line itself
// the catalogue's temperature (15 °C), not the stale value it holds; the mark is taken.
TEST(VeStepConfiguration, MarkedBackwashTemperatureIsTheCataloguesForEveryBed)
{
    auto p = vetest::NewProject();
    Arrange(*p, "WAC-SAC", "SBA");
    vetest::EnterFeed(*p, 80.0, 10.0);
    p->Detail("step/bw.temp", 1).SetValue(40.0);
    p->Detail("step/bw.temp", 1).SetNeedsInit(true);
    const auto config = Configuration(*p);
    const VEStepConfig& cation = *config->steps[0];
    ASSERT_EQ(cation.backwash.size(), 2u);
    for (const auto& bed : cation.backwash)
        EXPECT_DOUBLE_EQ(bed.temperature.value, 15.0);
    EXPECT_DOUBLE_EQ(cation.backwashTemperature.value, 15.0);
    EXPECT_FALSE(p->Detail("step/bw.temp", 1).NeedsInit());
    EXPECT_DOUBLE_EQ(p->GetDouble("step/bw.temp", 1), 40.0);
}

// A regenerant still to be initialised is the side's default for every part of the step built on
// it: the line's regenerant, the supplied concentration of its dosage and the molar mass and
// limits of its capacity parameters, for a line of one resin, a line of two and the polisher; an
// entered one is taken by all of them.
TEST(VeStepConfiguration, RegenerantStillToBeInitialisedIsTheDefaultForTheWholeStep)
{
    struct Case
    {
        const char* cation;
        std::size_t step;
        bool marked;
    };
    const Case cases[] = {{"SAC", 0, true}, {"SAC", 0, false}, {"WAC-SAC", 0, true}, {"SAC", 2, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.cation) + " step " + std::to_string(c.step) + (c.marked ? " marked" : " entered"));
        auto p = vetest::NewProject();
        Arrange(*p, c.cation, "SBA", false, "SAC");
        vetest::EnterFeed(*p, 100.0, 12.0);
        const auto indices = p->GetIndices();
        ASSERT_EQ(indices.size(), 3u);
        const int s = indices[c.step].step;
        const std::string fallback = MasterDatabase::GetDefaultRegen(p->GetModuleType(), "C");
        const std::string other = fallback == "H2SO4" ? "HCl" : "H2SO4";
        DetailData& rm = p->Detail("step/rm", s);
        rm.SetValue(wxString(other));
        rm.SetNeedsInit(c.marked);
        for (const char* key : {"step/konz.d", "step/rmb"})
            if (DetailData* d = p->FindDetail(key, s))
                d->SetNeedsInit(true);
        const auto config = Configuration(*p);
        ASSERT_EQ(config->steps.size(), 3u);
        const std::string expected = c.marked ? fallback : other;
        const VEStepConfig& step = *config->steps[c.step];
        EXPECT_EQ(step.regenerant, expected);
        EXPECT_DOUBLE_EQ(step.regeneration.dilutions[0].stockConcentration, p->Setting("konzd.init", expected));
        ASSERT_NE(step.capacityParameters, nullptr);
        EXPECT_DOUBLE_EQ(step.capacityParameters->regenerantMolarMass, MasterDatabase::GetRegMol(p->GetModuleType(), expected));
        EXPECT_DOUBLE_EQ(step.capacityParameters->regenerantLevelLimit, p->Setting("rmb.limit", expected));
        EXPECT_FALSE(p->Detail("step/rm", s).NeedsInit());
    }
}

// The regeneration phases of a resin take the catalogue's general defaults even where the
// catalogue holds a row for the line's process, as a new line shows them; only the injection
// velocity is the process's.
TEST(VeStepConfiguration, RegenerationPhaseDefaultsAreTheGeneralOnesAndTheInjectionVelocityTheProcesss)
{
    struct Row
    {
        const char* name;
        const char* value;
        double minimum, maximum;
    };
    const Row rows[] = {{"t.set.init", "41", 0, 0},     {"bwsep.time.init", "42", 0, 0}, {"v.comp.init", "43", 0, 0},
                        {"t.comp.init", "44", 0, 0},    {"v.fast.init", "45", 0, 0},     {"v.block.init", "46", 0, 0},
                        {"block.init", "47", 0, 0},     {"t.in.init", "48", 7, 99},      {"v.in.init", "9", 1, 20}};
    // The catalogue is mended however the test ends, so that tests after it read the shipped rows.
    struct Mend
    {
        ~Mend()
        {
            try
            {
                moduletest::ChangeMasterCatalogue("DELETE FROM settings WHERE mtype = 'VE' AND processid = 'GS' AND "
                                                  "resin = '-' AND regid = '-' AND vunit = 'test';");
            }
            catch (const std::exception& e)
            {
                ADD_FAILURE() << e.what();
            }
        }
    } mend;
    vetest::OpenDatabases();
    for (const Row& r : rows)
        moduletest::ChangeMasterCatalogue(
            std::string("INSERT INTO settings (mtype, processid, resin, regid, vname, vtype, vunit, vdefault, vrange, "
                        "vminval, vmaxval) VALUES ('VE', 'GS', '-', '-', '") +
            r.name + "', 'double', 'test', '" + r.value + "', '', " + std::to_string(r.minimum) + ", " +
            std::to_string(r.maximum) + ");");

    auto p = vetest::NewProject();
    p->Detail("arrangement/type").SetValue(wxString("CAP"));
    p->Detail("arrangement/cap.config.c").SetValue(wxString("SAC"));
    p->Detail("arrangement/cap.config.a").SetValue(wxString("SBA"));
    p->Detail("arrangement/cap.process.c").SetValue(wxString("GS"));
    p->Detail("arrangement/cap.process.a").SetValue(wxString("GG"));
    p->Detail("arrangement/cap.use.polisher").SetValue(false);
    p->AllocateArrangement(true, false);
    vetest::EnterFeed(*p, 80.0, 10.0);
    const int k = p->GetIndices()[0].component2;
    // A new line shows the same defaults from the start.
    for (const auto& [key, setting] : std::initializer_list<std::pair<const char*, const char*>>{
             {"stepcomp/t.set", "t.set.init"},
             {"stepcomp/t.bw", "bwsep.time.init"},
             {"stepcomp/v.comp", "v.comp.init"},
             {"stepcomp/v.block1", "v.block.init"},
             {"stepcomp/block.in", "block.init"}})
        EXPECT_DOUBLE_EQ(p->GetDouble(key, 1, -1, -1, k), p->Setting(setting)) << key;
    EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/v.in1", 1, -1, -1, k), 9.0);
    for (const char* key : {"stepcomp/t.set", "stepcomp/t.bw", "stepcomp/v.comp", "stepcomp/t.comp", "stepcomp/v.fast",
                            "stepcomp/v.block1", "stepcomp/block.in", "stepcomp/v.in1"})
        p->Detail(key, 1, -1, -1, k).SetNeedsInit(true);
    const auto config = Configuration(*p);
    const VEStepConfig& cation = *config->steps[0];
    ASSERT_EQ(cation.regeneration.inputs.size(), 1u);
    const VEResinRegenerationInput& in = cation.regeneration.inputs[0];
    EXPECT_DOUBLE_EQ(in.settlingTime, p->Setting("t.set.init"));
    EXPECT_DOUBLE_EQ(in.backwashTime, p->Setting("bwsep.time.init"));
    EXPECT_DOUBLE_EQ(in.compactionVelocity, p->Setting("v.comp.init"));
    EXPECT_DOUBLE_EQ(in.compactionTime, p->Setting("t.comp.init"));
    EXPECT_DOUBLE_EQ(in.fastVelocity, p->Setting("v.fast.init"));
    EXPECT_DOUBLE_EQ(in.blockingVelocity1, p->Setting("v.block.init"));
    EXPECT_DOUBLE_EQ(in.blockIn, p->Setting("block.init"));
    for (double general : {in.settlingTime, in.backwashTime, in.compactionVelocity, in.compactionTime, in.fastVelocity,
                           in.blockingVelocity1, in.blockIn})
        EXPECT_LT(general, 41.0);
    EXPECT_DOUBLE_EQ(in.injectionVelocity1, 9.0);
    // The contact-time limits, of the resin and of the line's messages, are the general range.
    EXPECT_DOUBLE_EQ(in.injectionTimeMin, 20.0);
    EXPECT_DOUBLE_EQ(in.injectionTimeMax, 60.0);
    ASSERT_FALSE(cation.timeLimits.empty());
    EXPECT_DOUBLE_EQ(cation.timeLimits.front().minimum, 20.0);
    EXPECT_DOUBLE_EQ(cation.timeLimits.front().maximum, 60.0);
}

// Each resin's input carries what the catalogue says of its resin and regenerant: the resin's
// highest service temperature and the regenerant's highest level, besides its TOC limit.
TEST(VeStepConfiguration, ResinInputCarriesItsServiceTemperatureAndTheRegenerantsLevelLimit)
{
    vetest::OpenDatabases();
    auto p = vetest::NewProject();
    Arrange(*p, "SAC", "SBA");
    vetest::EnterFeed(*p, 80.0, 10.0);
    const auto config = Configuration(*p);
    for (std::size_t s = 0; s < 2; ++s)
    {
        SCOPED_TRACE(s);
        const VEStepConfig& step = *config->steps[s];
        ASSERT_FALSE(step.filters.empty());
        ASSERT_FALSE(step.filters.front().compartments.empty());
        ASSERT_FALSE(step.filters.front().compartments.front().components.empty());
        const VEComponentInput& in = *step.filters.front().compartments.front().components.front();
        // The resin the line is built with (the catalogue's default where none is chosen yet).
        const std::string& resin = in.resinType;
        ASSERT_FALSE(resin.empty());
        EXPECT_DOUBLE_EQ(in.maxTemperature, p->Setting("temp.max", "-", resin));
        EXPECT_GT(in.maxTemperature, 0.0) << resin;
        EXPECT_DOUBLE_EQ(in.regenerantLevelLimit, p->Setting("rmb.limit", step.regenerant));
        EXPECT_GT(in.regenerantLevelLimit, 0.0) << step.regenerant;
        // The compartment's second count is none of this module's, so the product of the counts is 0.
        const VECompartmentInput& compartment = step.filters.front().compartments.front();
        EXPECT_EQ(compartment.count, 1);
        EXPECT_EQ(compartment.secondCount, 0);
        EXPECT_EQ(compartment.countProduct, 0);
    }
}

// Every resin of the cation and anion lines carries the organic limit of its resin and the line's
// anion arrangement: a weak-base resin, and a decarbonator between it and the strong-base resin
// (used, after the weak base, and both anion resins there). The polisher's input carries neither
// (nor the overrun iteration), and holds its second record at its defaults.
TEST(VeStepConfiguration, EveryLineResinInputCarriesItsOrganicLimitAndTheAnionArrangement)
{
    vetest::OpenDatabases();
    struct Row
    {
        const char* anion;
        bool decarbonator, afterWeakBase;
        bool weakBase, between;
    };
    const Row rows[] = {
        {"WBA-SBA", false, false, true, false},
        {"WBA-SBA", true, false, true, false}, // the decarbonator ahead of the anion line
        {"WBA-SBA", true, true, true, true},
        {"SBA", true, true, false, false}, // no weak base for it to follow
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.anion) + (row.decarbonator ? " decarbonator" : "") +
                     (row.afterWeakBase ? " after the weak base" : ""));
        auto p = vetest::NewProject();
        p->Detail("arrangement/cap.use.decarbonater").SetValue(row.decarbonator);
        p->Detail("arrangement/cap.after.wba").SetValue(row.afterWeakBase);
        Arrange(*p, "SAC", row.anion, false, "SAC");
        vetest::EnterFeed(*p, 80.0, 10.0);
        const auto config = Configuration(*p);
        ASSERT_EQ(config->steps.size(), 3u);
        for (std::size_t s = 0; s < config->steps.size(); ++s)
            for (const VEFilterConfig& filter : config->steps[s]->filters)
                for (const VECompartmentInput& compartment : filter.compartments)
                    for (const auto& in : compartment.components)
                    {
                        SCOPED_TRACE(std::to_string(s) + " " + in->resinType);
                        const bool polisher = s == 2;
                        EXPECT_DOUBLE_EQ(in->tocLimit, polisher ? 0.0 : p->Setting("toc.limit", "-", in->resinType));
                        EXPECT_EQ(in->hasWeakBaseStage, !polisher && row.weakBase);
                        EXPECT_EQ(in->decarbonatorBetweenStages, !polisher && row.between);
                        if (polisher)
                            EXPECT_FALSE(in->overrunIterationEnabled);
                    }
        const auto& polisher = config->steps[2]->filters.at(0).compartments.at(0).components.at(0);
        const auto* input = dynamic_cast<const VEPolisherComponentInput*>(polisher.get());
        ASSERT_NE(input, nullptr);
        EXPECT_TRUE(input->secondInput.resinType.empty());
        EXPECT_DOUBLE_EQ(input->secondInput.regenerantAmount, 0.0);
        EXPECT_DOUBLE_EQ(input->polisherCapacityFactor, p->Setting("nk.pol.factor"));
    }
}

// The wall-thickness table is the catalogue's table as read: one column (key 0), a row for each of
// its points in their order, each holding up to the next key.
TEST(VeStepConfiguration, WallThicknessTableIsTheCataloguesTableOfOneColumn)
{
    vetest::OpenDatabases();
    auto p = vetest::NewProject();
    Arrange(*p, "SAC", "SBA");
    vetest::EnterFeed(*p, 80.0, 10.0);
    const auto config = Configuration(*p);
    const LookupTable& t = config->steps[0]->filters.at(0).filter.wallThicknessTable;
    const auto points = MasterDatabase::GetTabular(p->GetModuleType(), "d.wall", "-");
    ASSERT_GE(points.size(), 2u);
    EXPECT_EQ(t.rowCount, static_cast<int32_t>(points.size()));
    EXPECT_EQ(t.columnCount, 1);
    EXPECT_EQ(t.columnKeys, std::vector<double>{0.0});
    ASSERT_EQ(t.rowKeys.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        EXPECT_DOUBLE_EQ(t.rowKeys[i], points[i].first);
        EXPECT_DOUBLE_EQ(t.values[i], points[i].second);
    }
    EXPECT_FALSE(t.interpolated);
    const double between = (points[0].first + points[1].first) / 2.0;
    EXPECT_DOUBLE_EQ(t.GetValue(between), points[0].second);
}

// A setting of a resin the catalogue has no row for is the general row's, for the project as for
// the design: the resins page stores the project's swelling of a chosen resin, the design sizes the
// bed with its own, and the two must not differ. A row for the process comes before the general one.
TEST(VeStepConfiguration, ResinSettingWithoutItsOwnRowIsTheGeneralRowForProjectAndDesign)
{
    vetest::OpenDatabases();
    struct Mend
    {
        ~Mend()
        {
            try
            {
                moduletest::ChangeMasterCatalogue("DELETE FROM settings WHERE mtype = 'VE' AND resin = '-' AND "
                                                  "regid = '-' AND vname = 'sr' AND vunit = 'test';");
            }
            catch (const std::exception& e)
            {
                ADD_FAILURE() << e.what();
            }
        }
    } mend;
    for (const auto& [process, value] : {std::pair{"-", "9"}, std::pair{"GS", "11"}})
        moduletest::ChangeMasterCatalogue(
            std::string("INSERT INTO settings (mtype, processid, resin, regid, vname, vtype, vunit, vdefault, vrange, "
                        "vminval, vmaxval) VALUES ('VE', '") +
            process + "', '-', '-', 'sr', 'double', 'test', '" + value + "', '', 0, 0);");

    auto p = vetest::NewProject();
    struct Case
    {
        const char* resin;
        const char* process;
        double swelling;
    };
    // "SAC gel 1" has its own row of 7 %; "Test resin" has none.
    const Case cases[] = {{"SAC gel 1", "-", 7.0},  {"SAC gel 1", "GS", 7.0}, {"Test resin", "-", 9.0},
                          {"Test resin", "GS", 11.0}, {"Test resin", "GG", 9.0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(p->Setting("sr", "-", c.resin, c.process), c.swelling) << c.resin << " " << c.process;

    Arrange(*p, "SAC", "SBA");
    vetest::EnterFeed(*p, 80.0, 10.0);
    const iex::ve::Indices cation = p->GetIndices()[0];
    p->Detail("compcomp/resin.name", cation.step, cation.filter2, cation.compartment2, cation.component2)
        .SetValue(wxString("Test resin"));
    const auto config = Configuration(*p);
    const VEComponentInput& in = *config->steps[0]->filters.front().compartments.front().components.front();
    ASSERT_EQ(in.resinType, "Test resin");
    EXPECT_DOUBLE_EQ(in.swelling, 9.0);
    EXPECT_DOUBLE_EQ(p->Setting("sr", "-", in.resinType), in.swelling);
}

// A wall-thickness table the catalogue cannot deliver ends the build: a design sized with no
// table would give every vessel a wall of nothing and report it as calculated.
TEST(VeStepConfiguration, UnreadableWallThicknessTableEndsTheBuild)
{
    vetest::OpenDatabases();
    struct Mend
    {
        ~Mend()
        {
            try
            {
                moduletest::ChangeMasterCatalogue(
                    "DELETE FROM tabulars WHERE mtype = 'VE' AND tname = 'd.wall' AND tseqno = 99999;");
            }
            catch (const std::exception& e)
            {
                ADD_FAILURE() << e.what();
            }
        }
    } mend;
    auto p = vetest::NewProject();
    Arrange(*p, "SAC", "SBA");
    vetest::EnterFeed(*p, 80.0, 10.0);
    moduletest::ChangeMasterCatalogue("INSERT INTO tabulars (mtype, tname, refid, tseqno, xval, yval) VALUES "
                                      "('VE', 'd.wall', '-', 99999, 'wide', 'thin');");
    EXPECT_ANY_THROW(Configuration(*p));
}

namespace
{
// The fallback rules the builders read their details with.
struct Fallbacks : iex::ve::VEBaseDesignAdaptor
{
    using VEBaseDesignAdaptor::TextOrDefault;
    using VEBaseDesignAdaptor::ValueOrDefault;
    using VEBaseDesignAdaptor::ValueOrDefaultWhenFlagged;
};

DetailData NumberDetail(double value, bool marked)
{
    DetailData d("step", "x", "double", "");
    d.SetValue(value);
    d.SetNeedsInit(marked);
    return d;
}
} // namespace

// A stored 0 takes the default unless only the mark counts; a marked value takes the default
// once and is read as stored the next time (the mark is gone, the value was not touched).
TEST(VeStepConfiguration, DetailFallbackRules)
{
    struct Case
    {
        double stored;
        bool marked;
        bool onlyMark;
        double first, second;
    };
    const Case cases[] = {
        {0.0, false, false, 9.0, 9.0},
        {0.0, false, true, 0.0, 0.0},
        {5.0, true, false, 9.0, 5.0},
        {5.0, true, true, 9.0, 5.0},
        {5.0, false, false, 5.0, 5.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.stored << (c.marked ? " marked" : "") << (c.onlyMark ? " flagged" : ""));
        DetailData d = NumberDetail(c.stored, c.marked);
        auto read = [&] { return c.onlyMark ? Fallbacks::ValueOrDefaultWhenFlagged(&d, 9.0) : Fallbacks::ValueOrDefault(&d, 9.0); };
        EXPECT_DOUBLE_EQ(read(), c.first);
        EXPECT_FALSE(d.NeedsInit());
        EXPECT_DOUBLE_EQ(read(), c.second);
        EXPECT_DOUBLE_EQ(d.GetDoubleValue(), c.stored);
    }
    // A blank text takes the default; any other text is returned as it stands, blanks included.
    for (const auto& [stored, expected] : {std::pair{"  ", "SAC"}, std::pair{"", "SAC"}, std::pair{" x ", " x "}})
    {
        DetailData d("compcomp", "resin.type", "string", "");
        d.SetValue(wxString(stored));
        EXPECT_EQ(Fallbacks::TextOrDefault(&d, "SAC"), wxString(expected)) << '"' << stored << '"';
    }
}

// How one resin position reads its regeneration: settling only for a line backwashed in its
// filter or compacted up-flow, the counter-current line's blocking velocity as stored, the rinse
// water of the anion step from its own default, the sulfuric-acid case only on the weak cation
// position and the fast rinse figures only there.
TEST(VeStepConfiguration, ARegenerationInputReadsWhatItsProcessAndPositionUse)
{
    vetest::OpenDatabases();
    auto p = vetest::NewProject();
    Arrange(*p, "SAC", "SBA");
    vetest::EnterFeed(*p, 80.0, 10.0);
    const auto xc = p->GetIndices()[0];
    const auto xa = p->GetIndices()[1];
    ASSERT_EQ(xc.step, 1);
    ASSERT_EQ(xa.step, 2);
    const int kc = xc.component2;
    const int ka = xa.component2;
    // The step configuration's own builder of one position, reached from a test.
    struct Adaptor : iex::ve::VEDesignAdaptor
    {
        using iex::ve::VEDesignAdaptor::CreateFilterRegenerationInput;
    } adaptor;
    auto input = [&](const char* side, const char* process, bool weak, int step, int k) {
        const auto& x = step == 1 ? xc : xa;
        return adaptor.CreateFilterRegenerationInput(p.get(), side, process, weak, step, x.filter2, x.compartment2, k);
    };
    SetKept(*p, "stepcomp/t.set", 5.0, 1, kc);
    SetKept(*p, "stepcomp/q.fast", 6.0, 1, kc);
    SetKept(*p, "stepcomp/t.fast", 7.0, 1, kc);

    const struct
    {
        const char* process;
        double settling;
    } settling[] = {{"RB", 0.0}, {"LB", 0.0}, {"MS", 0.0}, {"UC", 5.0}, {"GS", 5.0}, {"GG", 5.0}};
    for (const auto& c : settling)
        EXPECT_DOUBLE_EQ(input("C", c.process, false, 1, kc).settlingTime, c.settling) << c.process;

    // A stored 0 marked for initialisation: the counter-current line keeps it, any other takes
    // the catalogue's; the mark is taken either way.
    const struct
    {
        const char* process;
        bool catalogue;
    } blocking[] = {{"GG", false}, {"GS", true}};
    ASSERT_GT(p->Setting("v.block.init"), 0.0);
    for (const auto& c : blocking)
    {
        DetailData& v = p->Detail("stepcomp/v.block1", 1, -1, -1, kc);
        v.SetValue(0.0);
        v.SetNeedsInit(true);
        const auto in = input("C", c.process, false, 1, kc);
        EXPECT_DOUBLE_EQ(in.blockingVelocity1, c.catalogue ? p->Setting("v.block.init") : 0.0) << c.process;
        EXPECT_EQ(in.counterCurrent, !c.catalogue) << c.process;
        EXPECT_FALSE(v.NeedsInit()) << c.process;
    }

    // Rinse water bed volumes entered as 0 (the catalogue's two defaults differ).
    ASSERT_NE(p->Setting("bv.ww.a.init"), p->Setting("bv.ww.c.init"));
    SetKept(*p, "step/bv.ww.in", 0.0, 1);
    SetKept(*p, "step/bv.ww.in", 0.0, 2);
    EXPECT_DOUBLE_EQ(input("C", "GG", false, 1, kc).slowRinseBedVolumes, p->Setting("bv.ww.c.init"));
    EXPECT_DOUBLE_EQ(input("A", "GG", false, 2, ka).slowRinseBedVolumes, p->Setting("bv.ww.a.init"));

    const struct
    {
        const char* regenerant;
        const char* side;
        bool weak;
        bool sulfuric;
    } acid[] = {{"H2SO4", "C", true, true},
                {"H2SO4", "C", false, false},
                {"h2so4", "C", true, false},
                {"HCl", "C", true, false}};
    for (const auto& c : acid)
    {
        p->Detail("step/rm", 1).SetValue(wxString(c.regenerant));
        const auto in = input(c.side, "GG", c.weak, 1, kc);
        EXPECT_EQ(in.sulfuricAcidOnWeakCation, c.sulfuric) << c.regenerant << " " << c.weak;
        EXPECT_EQ(in.injectionTimesGiven, c.weak);
        EXPECT_DOUBLE_EQ(in.fastFlow, c.weak ? 6.0 : 0.0);
        EXPECT_DOUBLE_EQ(in.fastTime, c.weak ? 7.0 : 0.0);
    }
    p->Detail("step/rm", 2).SetValue(wxString("H2SO4"));
    EXPECT_FALSE(input("A", "GG", true, 2, ka).sulfuricAcidOnWeakCation);
}
