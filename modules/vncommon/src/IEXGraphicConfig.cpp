/*
 * Chooses the graphics for a plant drawing as an ordered list of entries, each a type with the ids
 * belonging to it. The constructor does all the work, running the cation, anion and polisher steps
 * in that order, because ids are added to entries by position: 0 is cation, 1 anion, 2 polisher.
 * The option flags pick each entry, and the callback supplies the compartment counts that decide
 * between the normal and the EMPTY ids.
 */
#include "vncommon/IEXGraphicConfig.h"

#include <stdexcept>

namespace {
// One row of a decision table: when condition holds, an entry of this type is added with firstId
// as its first id. The pointers own nothing, so the strings behind them must outlive the
// AddExactlyOne call.
struct Rule
{
    bool condition;
    const char* type;
    const char* firstId;
};
} // namespace

IEXGraphicConfig::IEXGraphicConfig(const Options& options, CompartmentCallback callback)
    : m_options(options), m_callback(std::move(callback))
{
    // Returns before any step runs, so a multistep plant has a single entry and the callback is
    // not called.
    if (m_options.multistep)
    {
        m_entries.push_back({"MULTISTEP", {"MULTISTEP"}});
        return;
    }
    AddCation();
    AddAnion();
    AddPolisher();
}

void IEXGraphicConfig::Append(size_t entry, const std::string& id)
{
    // at() throws std::out_of_range when no step has added that entry yet.
    m_entries.at(entry).second.push_back(id);
}

// Later ids are appended to entries by position, so each step must add exactly one entry.
static void AddExactlyOne(std::vector<IEXGraphicConfig::Entry>& entries, const std::vector<Rule>& rules,
                          const char* step)
{
    int fired = 0;
    for (const Rule& r : rules)
    {
        if (r.condition)
        {
            entries.push_back({r.type, {r.firstId}});
            ++fired;
        }
    }
    // None fired means a combination no row covers, such as up, down and lift all clear; several
    // means contradictory flags, such as up and down together.
    if (fired != 1)
        throw std::logic_error(std::string("Plant graphic: the ") + step +
                               " arrangement selects " + (fired == 0 ? "no graphic" : "several graphics"));
}

void IEXGraphicConfig::AddCation()
{
    const Options& o = m_options;
    const bool up = o.cationUp, down = o.cationDown, dbl = o.cationDouble, two = o.cationTwoResins,
               lay = o.cationLayered, lift = o.cationLiftBed;
    // The conditions must exclude each other for valid flags, so a new row needs one that overlaps
    // no other. Example: with only up and two set, just the third row fires and gives
    // UP_SINGLE_FILTER_TWO_RESINS with SINGLE_FILTER_TWO_RESINS_UP_C.
    AddExactlyOne(m_entries,
                  {
                      {lift, "UP_SINGLE_FILTER_TWO_RESINS", "LIFT_BED_C"},
                      {up && !dbl && !two && !lift, "UP_SINGLE_FILTER", "SINGLE_FILTER_C"},
                      {up && !dbl && two && !lay && !lift, "UP_SINGLE_FILTER_TWO_RESINS",
                       "SINGLE_FILTER_TWO_RESINS_UP_C"},
                      {up && !dbl && two && lay && !lift, "UP_SINGLE_FILTER_TWO_RESINS",
                       "SINGLE_FILTER_TWO_RESINS_UP_LAYERED_C"},
                      {up && dbl, "UP_DOUBLE_FILTER", "DOUBLE_FILTER_C"},
                      {down && !dbl && !two, "DOWN_SINGLE_FILTER", "SINGLE_FILTER_C"},
                      {down && !dbl && two && !lay, "DOWN_SINGLE_FILTER_TWO_RESINS",
                       "SINGLE_FILTER_TWO_RESINS_DOWN_C"},
                      {down && !dbl && two && lay, "DOWN_SINGLE_FILTER_TWO_RESINS",
                       "SINGLE_FILTER_TWO_RESINS_DOWN_LAYERED_C"},
                      {down && dbl, "DOWN_DOUBLE_FILTER", "DOUBLE_FILTER_C"},
                  },
                  "cation");
    AppendCompartmentIds(0, 1, dbl, two, lay, "C");
}

void IEXGraphicConfig::AddAnion()
{
    const Options& o = m_options;
    const bool up = o.anionUp, down = o.anionDown, dbl = o.anionDouble, two = o.anionTwoResins,
               lay = o.anionLayered, lift = o.anionLiftBed;
    if (o.degasser && o.degasserAfterWeak)
    {
        // These rows look at direction and double only; two resins and layering still affect the
        // compartment ids appended at the end.
        AddExactlyOne(m_entries,
                      {
                          {up && dbl, "UP_DOUBLE_FILTER_DEGASSER_AFTER_WEAK", "DOUBLE_FILTER_A"},
                          {down && dbl, "DOWN_DOUBLE_FILTER_DEGASSER_AFTER_WEAK", "DOUBLE_FILTER_A"},
                          {up && !dbl, "UP_SINGLE_FILTER_DEGASSER_AFTER_WEAK", "SINGLE_FILTER_A"},
                          {down && !dbl, "DOWN_SINGLE_FILTER_DEGASSER_AFTER_WEAK", "SINGLE_FILTER_A"},
                      },
                      "anion");
    }
    else
    {
        // Also reached when degasserAfterWeak is set without degasser, which then has no effect.
        // With degasser alone, an up, single, one-resin filter becomes UP_SINGLE_FILTER_DEGASSER.
        const std::string sfx = o.degasser ? "_DEGASSER" : "";
        // Named locals, because Rule keeps only the c_str() pointers.
        const std::string upTwo = "UP_SINGLE_FILTER_TWO_RESINS" + sfx, upOne = "UP_SINGLE_FILTER" + sfx,
                          upDbl = "UP_DOUBLE_FILTER" + sfx, downOne = "DOWN_SINGLE_FILTER" + sfx,
                          downTwo = "DOWN_SINGLE_FILTER_TWO_RESINS" + sfx, downDbl = "DOWN_DOUBLE_FILTER" + sfx;
        AddExactlyOne(m_entries,
                      {
                          {lift, upTwo.c_str(), "LIFT_BED_A"},
                          {up && !dbl && !two, upOne.c_str(), "SINGLE_FILTER_A"},
                          {up && !dbl && two && !lay, upTwo.c_str(), "SINGLE_FILTER_TWO_RESINS_UP_A"},
                          {up && !dbl && two && lay, upTwo.c_str(), "SINGLE_FILTER_TWO_RESINS_UP_LAYERED_A"},
                          {up && dbl, upDbl.c_str(), "DOUBLE_FILTER_A"},
                          {down && !dbl && !two, downOne.c_str(), "SINGLE_FILTER_A"},
                          {down && !dbl && two && !lay, downTwo.c_str(), "SINGLE_FILTER_TWO_RESINS_DOWN_A"},
                          {down && !dbl && two && lay, downTwo.c_str(), "SINGLE_FILTER_TWO_RESINS_DOWN_LAYERED_A"},
                          {down && dbl, downDbl.c_str(), "DOUBLE_FILTER_A"},
                      },
                      "anion");
    }
    AppendCompartmentIds(1, 2, dbl, two, lay, "A");
}

// Appends four ids on every path, label and count for position 1, then for position 2, so the id
// list keeps its layout. Entries count from 0 but steps from 1: the anion is entry 1, step 2.
void IEXGraphicConfig::AppendCompartmentIds(size_t entry, int step, bool isDouble, bool twoResins,
                                            bool layered, const char* suffix)
{
    const std::string s = suffix;
    // A count below 2 selects the EMPTY ids: with suffix C, a count of 3 gives
    // COMPARTMENT_LABEL_1_C, a count of 1 COMPARTMENT_LABEL_EMPTY_1_C.
    const int count1 = m_callback("compartment/count", step, 1, 1);
    Append(entry, count1 < 2 ? "COMPARTMENT_LABEL_EMPTY_1_" + s : "COMPARTMENT_LABEL_1_" + s);
    Append(entry, count1 < 2 ? "COMPARTMENT_COUNT_EMPTY_1_" + s : "COMPARTMENT_COUNT_1_" + s);
    if (isDouble)
    {
        const int count2 = m_callback("compartment/count", step, 2, 1);
        Append(entry, count2 < 2 ? "COMPARTMENT_LABEL_EMPTY_2_" + s : "COMPARTMENT_LABEL_2_" + s);
        Append(entry, count2 < 2 ? "COMPARTMENT_COUNT_EMPTY_2_" + s : "COMPARTMENT_COUNT_2_" + s);
    }
    else if (twoResins && !layered)
    {
        // Unlike the double filter, the third argument stays 1 and the last becomes 2.
        const int count3 = m_callback("compartment/count", step, 1, 2);
        Append(entry, count3 < 2 ? "COMPARTMENT_LABEL_EMPTY_2_" + s : "COMPARTMENT_LABEL_2_" + s);
        Append(entry, count3 < 2 ? "COMPARTMENT_COUNT_EMPTY_2_" + s : "COMPARTMENT_COUNT_COMPART2_" + s);
    }
    else
    {
        Append(entry, "COMPARTMENT_LABEL_EMPTY_2_" + s);
        Append(entry, "COMPARTMENT_COUNT_EMPTY_2_" + s);
    }
}

void IEXGraphicConfig::AddPolisher()
{
    if (m_options.polisher)
    {
        if (m_options.polisherUp)
            m_entries.push_back({"UP_SINGLE_FILTER", {"SINGLE_FILTER_P"}});
        else
            m_entries.push_back({"DOWN_SINGLE_FILTER", {"SINGLE_FILTER_P"}});
        const int count = m_callback("compartment/count", 3, 1, 1);
        Append(2, count < 2 ? "COMPARTMENT_LABEL_EMPTY_1_P" : "COMPARTMENT_LABEL_1_P");
        Append(2, count < 2 ? "COMPARTMENT_COUNT_EMPTY_1_P" : "COMPARTMENT_COUNT_1_P");
        // Goes to the anion entry, not the polisher's; either branch makes this the last id of
        // entry 1.
        Append(1, "OUT_ANION_WITH_POLISHER");
    }
    else
    {
        Append(1, "OUT_ANION");
    }
}
