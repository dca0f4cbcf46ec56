// What the design adaptor's tests of a demineralization line share: the arrangement set up, the
// result keys of the lines, and the adaptor's records built on their own.
#pragma once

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

// Every eighth of a unit is exact in binary, so the marker survives a round trip through a double
// and can be compared with ==. It is neither 0 nor NaN: a result that is rightly 0 still counts as
// written, and a marker left behind would pass a plain finiteness check.
constexpr double kUnwritten = -7.25;

// In the resin codes a dash gives each resin its own filter and a slash stacks them in one.
// "WAC-SAC" puts the strong resin at step 1, filter 2, compartment 1, component 2; "WBA/SBA" puts
// the strong one at step 2, filter 1, compartment 2, component 2.
inline void SetArrangement(iex::ve::VEProject& p, const char* c, const char* a, const char* processC,
                           const char* processA)
{
    // The texts are wrapped in wxString explicitly because a bare const char* converts to bool
    // more readily than to a class type, so an overload taking bool would win.
    p.Detail("arrangement/type").SetValue(wxString("CAP"));
    p.Detail("arrangement/cap.config.c").SetValue(wxString(c));
    p.Detail("arrangement/cap.config.a").SetValue(wxString(a));
    p.Detail("arrangement/cap.process.c").SetValue(wxString(processC));
    p.Detail("arrangement/cap.process.a").SetValue(wxString(processA));
    // Comes last so that the allocation works from the type, resins and processes just entered.
    // Callers address details by filter and compartment only after this call.
    p.AllocateArrangement(true, false);
}

// A detail of a position: key and indices.
struct Key
{
    std::string name;
    // An index of -1 means the key does not use that level. {"step/rmb", 2} therefore names a
    // detail of step 2, and a step-component key sets step and component while filter and
    // compartment stay -1.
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
// The steps' own step/lz, step/qnetto and step/wnetto are left out on purpose: the cation and
// anion lines run the plant's cycle and the design leaves those details as they are.
const char* const kStepKeys[] = {"step/vol.serv", "step/vol.waste", "step/vol.total", "step/bv.serv",
                                 "step/bv.waste", "step/t.serv",    "step/wqlf",      "step/wqws",
                                 "step/wqsio2",   "step/wqlf.info", "step/wqws.info", "step/wqsio2.info",
                                 "step/rmb",      "step/bv.fast.in", "step/bw.temp",  "step/rb.th",
                                 "step/rb.ges",   "step/rb1",       "step/rb2",       "step/vol.d1",
                                 "step/vol.a1",   "step/vol.a2",    "step/vol.d2",    "step/v.cyc",
                                 "step/vol.cyc",  "step/bv.cyc",    "step/m.neutral", "step/rb.neutral",
                                 "step/rb.delta", "step/rb.spec"};
// Kept apart from kStepKeys because ResultKeys asks for these at step 1 only.
const char* const kIonKeys[] = {"step/m.th",  "step/m.na_k_nh4", "step/m.other.c", "step/m.cl",   "step/m.so4",
                                "step/m.hco3", "step/m.sio2",    "step/m.other.a", "step/c.th",   "step/c.na_k_nh4",
                                "step/c.other.c", "step/c.cl",   "step/c.so4",     "step/c.hco3", "step/c.sio2",
                                "step/c.other.a"};
// The keys of the second blocking water (q.block2, t.block2, vol.block2, bv.block2) must stay out:
// they are written only for a resin whose regeneration has one, so a marker there may rightly
// remain.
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
// The same 24 keys are paired with the fields of VEComponentResult in the component write-back
// test, so a key added here belongs there too. compcomp/dp is absent because the design does not
// write it.
const char* const kComponentKeys[] = {
    "compcomp/sh.deliver", "compcomp/sh.regen",   "compcomp/sh.exhaust", "compcomp/vol.deliver",
    "compcomp/vol.min",    "compcomp/vol.regen",  "compcomp/vol.exhaust", "compcomp/sh.min",
    "compcomp/sh.max",     "compcomp/vol.delivered", "compcomp/il",      "compcomp/ia",
    "compcomp/vol.total",  "compcomp/nk",         "compcomp/ik",         "compcomp/sib",
    "compcomp/svb",        "compcomp/overrun",    "compcomp/sr",         "compcomp/sio2spec",
    "compcomp/tocspec",    "compcomp/rmbsio2spec", "compcomp/fouling.index", "compcomp/sf"};

// Every result key of a line whose resin positions are given as (step, filter, compartment,
// component); the step-component keys follow the component index.
inline std::vector<Key> ResultKeys(const std::vector<std::array<int, 4>>& positions)
{
    // The list has 12 project, 10 cost, 2 x 30 step and 16 ion keys, 98 in all, plus 42 + 7 + 10 +
    // 24 = 83 for each position. A line of two resins gives 264 keys, one of four gives 430.
    std::vector<Key> keys;
    for (const char* k : kProjectKeys)
        keys.push_back({k});
    for (const char* k : kCostKeys)
        keys.push_back({k});
    // Steps 1 and 2 are the cation and anion sides. A position in a third step would add its
    // filter and resin keys but no step keys.
    for (int s : {1, 2})
        for (const char* k : kStepKeys)
            keys.push_back({k, s});
    for (const char* k : kIonKeys)
        keys.push_back({k, 1});
    // Position {1, 2, 1, 2} yields step-component keys at step 1, component 2, filter keys at 1/2,
    // compartment keys at 1/2/1 and component keys at 1/2/1/2. Positions that share a filter or a
    // component repeat some keys; this does no harm, as marking and checking a detail twice gives
    // the same outcome.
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
inline bool IsInput(const std::string& name)
{
    // The names are compared whole, prefix included. A listed key is never marked, so for it
    // ExpectWritten in effect tests only that the value is finite.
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

// Call it after the arrangement and the feed are entered and before CalculateDesign. Only details
// that hold 0 are marked; one that already has another value keeps it, and ExpectWritten then
// cannot tell whether the design wrote it.
inline void MarkUnwritten(iex::ve::VEProject& p, const std::vector<Key>& keys)
{
    for (const Key& k : keys)
    {
        // FindDetail is used so that a key the arrangement does not provide is reported as a
        // failure with its position.
        DetailData* d = p.FindDetail(k.name, k.step, k.filter, k.compartment, k.component);
        // A fatal assertion returns from this helper alone: the remaining keys stay unmarked while
        // the calling test goes on. It also requires the helper to return void.
        ASSERT_NE(d, nullptr) << k.name << " at " << k.step << "/" << k.filter << "/" << k.compartment << "/"
                              << k.component;
        // Inputs that the calculation reads keep their values; only results are marked.
        if (!IsInput(k.name) && d->GetDoubleValue() == 0.0)
            d->SetValue(kUnwritten);
    }
}

inline void ExpectWritten(const iex::ve::VEProject& p, const std::vector<Key>& keys)
{
    for (const Key& k : keys)
    {
        const DetailData* d = p.FindDetail(k.name, k.step, k.filter, k.compartment, k.component);
        // Stops before the null pointer is dereferenced below; the keys after it are then not
        // checked.
        ASSERT_NE(d, nullptr) << k.name;
        const double v = d->GetDoubleValue();
        EXPECT_NE(v, kUnwritten) << k.name << " at " << k.step << "/" << k.filter << "/" << k.compartment << "/"
                                 << k.component << " was not written";
        // Needed beside the marker comparison, because NaN differs from every number and would
        // pass it.
        EXPECT_TRUE(std::isfinite(v)) << k.name;
    }
}

// The positions must match what arrange sets up. ResultKeys builds its keys from them, and a
// position the project lacks fails in MarkUnwritten.
struct Line
{
    const char* what;
    std::function<void(iex::ve::VEProject&)> arrange;
    std::vector<std::array<int, 4>> positions;
};

// Tests pick lines by index, [0] for the single-resin line and [1] for the four-resin one, so new
// entries go at the end. Each call builds a fresh vector, which a caller may extend for itself.
inline std::vector<Line> Lines()
{
    return {
        {"strong acid and strong base, counter-current",
         [](iex::ve::VEProject& p) { SetArrangement(p, "SAC", "SBA", "GG", "GG"); },
         {{1, 1, 1, 1}, {2, 1, 1, 1}}},
        {"weak and strong resins in two filters each, decarbonator between the sides",
         [](iex::ve::VEProject& p)
         {
             SetArrangement(p, "WAC-SAC", "WBA-SBA", "GG", "GG");
             // With the mark after the weak base off, the decarbonator stands ahead of the whole
             // anion line.
             p.Detail("arrangement/cap.use.decarbonater").SetValue(true);
             p.Detail("arrangement/cap.after.wba").SetValue(false);
             // These options make the line produce results that are otherwise not asked for. The
             // write-back test checks step/vol.cyc and the neutralization amounts only where the
             // cycle rinse is on, and step/rb2 only where step 2 is progressive; without the flags
             // those checks would be skipped.
             p.Detail("step/cyclerinse", 1).SetValue(true);
             p.Detail("step/neutral", 1).SetValue(true);
             p.Detail("step/progressive", 2).SetValue(true);
             p.Detail("step/konz.a2", 2).SetValue(3.0);
         },
         {{1, 1, 1, 1}, {1, 2, 1, 2}, {2, 1, 1, 1}, {2, 2, 1, 2}}},
    };
}

// The defaults give 100 m3/h x 12 h = 1200 m3 per cycle, the volume behind the hand-worked figures
// in the tests. A flow or a run time of 0 makes the design throw. The line is not kept, so a
// temporary such as Lines()[1] may be passed.
inline std::unique_ptr<iex::ve::VEProject> Calculated(const Line& line, double flow = 100.0, double runTime = 12.0)
{
    auto p = vetest::NewProject();
    // The arrangement precedes the feed, and both precede the design, which works from them.
    line.arrange(*p);
    vetest::EnterFeed(*p, flow, runTime);
    p->CalculateDesign();
    return p;
}

// One resin's results go to the details of its own position, each of them overwritten (a 0 as
// well), while its name, type and initial capacity stay as they were.
class ComponentWriter : public iex::ve::VEBaseDesignAdaptor
{
public:
    using VEBaseDesignAdaptor::DoWriteComponentResults;
};

// Litres of the resin in the first filter, compartment and component of the step. On a "WAC-SAC"
// line that is the weak resin; the strong one has to be read at its own position.
inline double Volume(const iex::ve::VEProject& p, int step) { return p.GetDouble("compcomp/vol.total", step, 1, 1, 1); }
// Equivalents per litre of resin, at the same position as Volume. Ion load divided by this gives
// the volume: 3228 eq at 0.5 eq/l need 6456 l.
inline double Capacity(const iex::ve::VEProject& p, int step) { return p.GetDouble("compcomp/nk", step, 1, 1, 1); }

// The using-declaration makes the inherited function callable from the tests without changing its
// access in the base class.
class CationRecordBuilder : public iex::ve::VEBaseDesignAdaptor
{
public:
    using VEBaseDesignAdaptor::CreateCationParameters;
};

inline std::shared_ptr<CapacityCalculationParametersBase> CreateCationRecord(iex::ve::VEBaseProject* p,
                                                                             const iex::ve::Indices& x)
{
    // Called through the class without an object, so the function has to remain static. The
    // process code is read from the project at the time of the call and passed on as a UTF-8
    // std::string.
    return CationRecordBuilder::CreateCationParameters(p, x, p->GetProcessP().utf8_string());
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

} // namespace
