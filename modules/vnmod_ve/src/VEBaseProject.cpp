/*
 * Turns the stored arrangement texts into flags and five resin positions, creates the step,
 * filter, compartment and component records those positions point to, and fills their defaults.
 * Positions 0 and 1 are the weak and strong cation resin, 2 and 3 the weak and strong anion resin,
 * 4 the polisher. Flags must be identified before positions are set, and positions before defaults
 * are filled, because each stage reads the state left by the one before. Load runs this chain and
 * ends by creating the design; CalculateDesign refreshes flags and positions, then hands the
 * sizing to hooks of the derived project.
 */
#include <vnmod_ve/VEBaseProject.h>

#include "VEDesignAdaptorInternal.h"

#include <vncommon/IEXGraphicConfig.h>
#include <vneengine/IEXHelpers.h>
#include <vneengine/SettingKeys.h>
#include <vncore/IonTable.h>
#include <vncore/KeptMasterCatalogue.h>
#include <vnproject/DatabaseAccess.h>
#include <vnproject/Settings.h>
#include <vnproject/MessagePlaceholders.h>
#include <vnproject/groups/FeedCompoundData.h>
#include <vnproject/groups/HandedOnWater.h>
#include <vnproject/groups/IEXProjectData.h>

#include <wx/datetime.h>

#include <uuid/uuid.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace iex::ve
{

namespace
{

// The separator in a configuration text decides the layout: no separator is one resin, "/" puts
// two resins in one filter, "-" gives each its own filter. The three tests match whole texts, so
// an empty or unknown configuration passes none of them and gets neither positions nor resin
// records.
bool IsSingle(const wxString& c)
{
    return c == "WAC" || c == "SAC" || c == "WBA" || c == "SBA";
}
bool IsCompoundText(const wxString& c)
{
    return c == "WAC/SAC" || c == "WBA/SBA";
}
bool IsTwoFilterText(const wxString& c)
{
    return c == "WAC-SAC" || c == "WBA-SBA";
}

// Reads a user parameter without letting a failure through: creating a project must not stop
// because a contact entry can't be read. The caller gets an empty text instead.
std::string UserParameter(const std::string& name)
{
    std::string value;
    try
    {
        DatabaseAccess::Get().GetUserParameter(name, value, std::string());
    }
    catch (...)
    {
        // The lookup takes the value by reference, so it is emptied again in case something was
        // written before the exception.
        value.clear();
    }
    return value;
}

} // namespace

VEBaseProject::VEBaseProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId,
                             bool copy, const LoggerRef& logger)
    : IEXProject(moduleVersion, moduleMasterVersion, masterVersion, projectId, copy, logger)
{
}

VEBaseProject::~VEBaseProject() = default;

// ---- detail access ------------------------------------------------------------------------

double VEBaseProject::GetDouble(const wxString& name, int step, int filter, int compartment,
                                int component) const
{
    // An index of -1 stands for a level the detail does not belong to; a "stepcomp" detail, for
    // example, is asked for with step and component but with filter and compartment at -1. The
    // four getters answer a missing detail with 0, false or an empty text, so a caller can't tell
    // it from a stored zero.
    const DetailData* d = FindDetail(name, step, filter, compartment, component);
    return d ? d->GetDoubleValue() : 0.0;
}

long VEBaseProject::GetLong(const wxString& name, int step, int filter, int compartment, int component) const
{
    const DetailData* d = FindDetail(name, step, filter, compartment, component);
    return d ? d->GetLongValue() : 0;
}

bool VEBaseProject::GetBool(const wxString& name, int step, int filter, int compartment, int component) const
{
    const DetailData* d = FindDetail(name, step, filter, compartment, component);
    return d && d->GetBoolValue();
}

wxString VEBaseProject::GetText(const wxString& name, int step, int filter, int compartment,
                                int component) const
{
    const DetailData* d = FindDetail(name, step, filter, compartment, component);
    return d ? d->GetStringValue() : wxString();
}

// The strict counterpart of the getters, used mostly for writing: a missing detail throws, so a
// value is not lost silently when its group was never loaded. The record must exist and its group
// must be loaded before this is called.
DetailData& VEBaseProject::Detail(const wxString& name, int step, int filter, int compartment, int component)
{
    DetailData* d = FindDetail(name, step, filter, compartment, component);
    if (!d)
        throw std::runtime_error("detail " + name.ToStdString() + " doesn't exist");
    return *d;
}

// The base has no messages of its own; a project that keeps a message manager overrides this.
std::vector<std::string> VEBaseProject::GetPageMessages(int) const
{
    return {};
}

std::string VEBaseProject::FillPlaceholders(const std::string& english) const
{
    return FillMessagePlaceholders(GetModuleType(), english, GetUnitSystemDisplay().utf8_string());
}

double VEBaseProject::Setting(const std::string& name, const std::string& regenerant,
                              const std::string& resin, const std::string& process) const
{
    // The design's lookup: a resin or process without a row of its own takes the general row, so
    // that what a page stores from a setting is what the design runs with.
    return internal::ProjectSetting(this, name, regenerant, resin, process);
}

// Fills a default without overwriting an entry. Zero counts as "not entered", so a zero typed on
// purpose is replaced as well. Null is accepted, which lets callers pass the result of FindDetail
// directly for details that not every module or arrangement has.
void VEBaseProject::SetIfZero(DetailData* detail, double value) const
{
    if (detail && detail->GetDoubleValue() == 0.0)
        detail->SetValue(value);
}

// Writes 16 bytes as upper-case hex with a dash after bytes 4, 6, 8 and 10, which gives groups of
// 8-4-4-4-12 digits, 36 characters in all. The buffer of three holds two digits and the
// terminating null.
std::string VEBaseProject::MakeUuidText(const unsigned char bytes[16])
{
    std::string text;
    char hex[3];
    for (int i = 0; i < 16; ++i)
    {
        std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned>(bytes[i]));
        text += hex;
        if (i == 3 || i == 5 || i == 7 || i == 9)
            text += '-';
    }
    return text;
}

// ---- arrangement identification -----------------------------------------------------------

void VEBaseProject::IdentifyArrangement()
{
    // The flags below are derived from these texts on each call and are not stored with the
    // project. After a change to any arrangement detail this has to run again before the flags or
    // the positions are used.
    const wxString type = GetText("arrangement/type");
    m_isCapProcess = type == "CAP";
    m_isMsProcess = type == "MS";
    const wxString configC = GetText("arrangement/cap.config.c"),
                   configA = GetText("arrangement/cap.config.a"),
                   configP = GetText("arrangement/cap.config.p"),
                   processC = GetText("arrangement/cap.process.c"),
                   processA = GetText("arrangement/cap.process.a"),
                   processP = GetText("arrangement/cap.process.p");
    if (m_isCapProcess)
    {
        m_configC = configC;
        m_configA = configA;
        m_configP = configP;
        m_processC = processC;
        m_processA = processA;
        m_processP = processP;
    }
    else if (m_isMsProcess)
    {
        // A multistep line has no choice of resins: strong cation, strong anion and strong cation
        // again, whatever the cap.* texts still hold from an earlier arrangement.
        m_configC = "SAC";
        m_configA = "SBA";
        m_configP = "SAC";
        m_processC = m_processA = m_processP = "MS";
    }
    m_isLayeredC = GetBool("arrangement/cap.layered.bed.c");
    m_isLayeredA = GetBool("arrangement/cap.layered.bed.a");
    // The resin flags come from both ends of the text. "WAC/SAC" starts with W and ends with SAC,
    // so both cation flags are set and the line is a compound filter; "WAC-SAC" sets both too but
    // also the two-filter flag; "WAC" alone sets only the weak one. The multistep type has to be
    // named separately for the strong resins, since the tests on the text apply to CAP alone.
    m_isTwoFilterC = m_isCapProcess && m_configC == "WAC-SAC";
    m_hasWAC = m_isCapProcess && m_configC.StartsWith("W");
    m_hasSAC = m_isMsProcess || (m_isCapProcess && m_configC.EndsWith("SAC"));
    m_isTwoFilterA = m_isCapProcess && m_configA == "WBA-SBA";
    m_hasWBA = m_isCapProcess && m_configA.StartsWith("W");
    m_hasSBA = m_isMsProcess || (m_isCapProcess && m_configA.EndsWith("SBA"));
    // The third chamber of a multistep vessel takes the polisher's place, so that line has one
    // regardless of the stored mark.
    m_hasPolisher = m_isMsProcess || GetBool("arrangement/cap.use.polisher");
}

// Sides are numbered like the steps: 1 cation, 2 anion, 3 polisher. Any other number gives an
// empty text, which matches no process or configuration in the comparisons made with it.
std::string VEBaseProject::GetProcess(int side) const
{
    switch (side)
    {
    case 1:
        return m_processC.ToStdString();
    case 2:
        return m_processA.ToStdString();
    case 3:
        return m_processP.ToStdString();
    default:
        return std::string();
    }
}

wxString VEBaseProject::GetConfig(int side) const
{
    switch (side)
    {
    case 1:
        return m_configC;
    case 2:
        return m_configA;
    case 3:
        return m_configP;
    default:
        return wxString();
    }
}

// The polisher counts as a cation side, so everything but side 2 answers "C".
std::string VEBaseProject::GetResinKind(int side) const
{
    return side == 2 ? "A" : "C";
}

// Compound means two resins of one side sharing a filter, whether layered or in separate
// compartments. The polisher holds one resin and is never compound.
bool VEBaseProject::IsCompound(int side) const
{
    if (side == 1)
        return !m_isTwoFilterC && m_hasWAC && m_hasSAC;
    if (side == 2)
        return !m_isTwoFilterA && m_hasWBA && m_hasSBA;
    return false;
}

bool VEBaseProject::IsTwoFiltered(int side) const
{
    return side == 1 ? m_isTwoFilterC : (side == 2 ? m_isTwoFilterA : false);
}

bool VEBaseProject::IsLayered(int side) const
{
    return side == 1 ? m_isLayeredC : (side == 2 ? m_isLayeredA : false);
}

bool VEBaseProject::IsLiftBed(int side) const
{
    return (side >= 1 && side <= 3) && GetProcess(side) == "LB";
}

bool VEBaseProject::UseDecarbonater() const
{
    return GetBool("arrangement/cap.use.decarbonater");
}

// A decarbonator stands after the weak base only where the weak base has a filter of its own. A
// stored or imported project may carry the mark on another anion line (the arrangement page
// clears it there): the decarbonator then stands ahead of the anion line, in the design as in
// the plant drawing.
bool VEBaseProject::IsDecarbonaterAfterWBA() const
{
    // The weak base has its own filter in "WBA-SBA" and when "WBA" stands alone. In "WBA/SBA" it
    // shares the vessel with the strong base and the answer is false, whatever the stored mark
    // says. A lift bed is excluded too.
    const bool weakBaseOwnFilter = m_hasWBA && (m_isTwoFilterA || !m_hasSBA) && m_processA != "LB";
    return weakBaseOwnFilter && GetBool("arrangement/cap.after.wba");
}

// One code addresses both the level and the position: the tens choose step (0), filter (10),
// compartment (20) or component (30), the units the position 0 to 4. Code 21, for example, is the
// compartment of position 1. A code outside these ranges gives -1, the same value as a position
// that is not in use.
int VEBaseProject::GetIndex(int code) const
{
    if (code >= 0 && code <= 4)
        return m_stepIndices[code];
    if (code >= 10 && code <= 14)
        return m_filterIndices[code - 10];
    if (code >= 20 && code <= 24)
        return m_compartmentIndices[code - 20];
    if (code >= 30 && code <= 34)
        return m_componentIndices[code - 30];
    return -1;
}

Indices VEBaseProject::CreateIndices(int p) const
{
    // Joins the two neighbouring positions of a side into one record: p = 0 takes positions 0 and
    // 1, p = 2 takes 2 and 3. The step is read from the first alone, because both resins of a side
    // belong to the same step.
    Indices i;
    i.step = GetIndex(p);
    i.filter1 = GetIndex(p + 10);
    i.compartment1 = GetIndex(p + 20);
    i.component1 = GetIndex(p + 30);
    i.filter2 = GetIndex(p + 11);
    i.compartment2 = GetIndex(p + 21);
    i.component2 = GetIndex(p + 31);
    return i;
}

Indices VEBaseProject::CreateIndicesPolisher() const
{
    Indices i;
    i.step = GetIndex(4);
    // The polisher has a single position, so both halves of the record point to the same place.
    i.filter1 = i.filter2 = GetIndex(14);
    i.compartment1 = i.compartment2 = GetIndex(24);
    i.component1 = i.component2 = GetIndex(34);
    return i;
}

std::vector<Indices> VEBaseProject::GetIndices() const
{
    // The order is fixed as cation, anion, polisher, and the third entry is present only for a
    // line with a polisher. A caller must check the size before reading it.
    std::vector<Indices> v{CreateIndices(0), CreateIndices(2)};
    if (m_hasPolisher)
        v.push_back(CreateIndicesPolisher());
    return v;
}

void VEBaseProject::GetMinMaxCounts(const wxString& side, int& minFilters, int& minCompartments,
                                    int& maxFilters, int& maxCompartments) const
{
    // Everything starts at exactly one filter with one compartment, and the cases below widen
    // that. A side other than "C" or "A" is treated as the polisher, which has no configuration
    // text here and so is never compound. For example, "WAC-SAC" with WS allows 1 to 5 filters and
    // 1 to 5 compartments, while a layered "WAC/SAC" with UC stays at 1 for all four.
    minFilters = minCompartments = maxFilters = maxCompartments = 1;
    const bool cation = side == "C", anion = side == "A";
    const wxString config = cation ? m_configC : (anion ? m_configA : wxString());
    const wxString process = cation ? m_processC : (anion ? m_processA : m_processP);
    const bool layered = cation ? m_isLayeredC : (anion ? m_isLayeredA : false);
    const bool compound = (cation && config == "WAC/SAC") || (anion && config == "WBA/SBA");
    if (!compound && process != "MS")
        maxFilters = 5;
    // Lift bed and the multistep anion side set minimum and maximum alike, since their number of
    // compartments belongs to the process and is not a choice. A layered bed is kept out of the
    // first case because both resins lie in one compartment.
    if ((process == "WS" || process == "UC") && !layered)
        maxCompartments = 5;
    else if (process == "LB")
        minCompartments = maxCompartments = 2;
    else if (anion && process == "MS")
        minCompartments = maxCompartments = 3;
}

// The four arrays are parallel: an entry is valid only when all of them are written for the same
// position, which is why they are set together here.
void VEBaseProject::SetPosition(int p, int step, int filter, int compartment, int component)
{
    m_stepIndices[p] = step;
    m_filterIndices[p] = filter;
    m_compartmentIndices[p] = compartment;
    m_componentIndices[p] = component;
}

void VEBaseProject::SetSideIndices(int s)
{
    // Side s owns positions 2(s-1) and the one after: side 1 has 0 and 1, side 2 has 2 and 3. For
    // side 3 this gives 4 and 5, but 5 lies beyond the last position, so the second entry is
    // written for sides 1 and 2 alone.
    const int p0 = 2 * (s - 1), p1 = p0 + 1;
    const wxString config = GetConfig(s);
    const bool second = s < 3;
    if (IsSingle(config))
    {
        // With a single resin both positions of the side point to the same record, so code that
        // asks for position 1 or 3 finds the step whichever resin is used. A lift bed differs: its
        // second position is the second compartment, holding the same component 1.
        SetPosition(p0, s, 1, 1, 1);
        if (second)
            SetPosition(p1, s, 1, GetProcess(s) == "LB" ? 2 : 1, 1);
    }
    else if (IsCompoundText(config))
    {
        // Two resins in one filter are components 1 and 2. Layered, they share compartment 1;
        // otherwise the second lies in compartment 2. For "WAC/SAC" not layered, position 1
        // becomes step 1, filter 1, compartment 2, component 2.
        SetPosition(p0, s, 1, 1, 1);
        if (second)
            SetPosition(p1, s, 1, IsLayered(s) ? 1 : 2, 2);
    }
    else if (IsTwoFilterText(config))
    {
        SetPosition(p0, s, 1, 1, 1);
        if (second)
            SetPosition(p1, s, 2, 1, 2);
    }
}

// ---- allocation -----------------------------------------------------------------------------

void VEBaseProject::AllocateLiquid(int id)
{
    LiquidData* liquid = GetProjectData()->InsertLiquid(id);
    DetailList& d = liquid->GetDetails();
    d.LoadGroup("BASE", "liquid");
    d.LoadGroup("IX", "liquid");
    d.LoadGroup(GetModuleType(), "liquid");
    // The sums and ratios of the water shown below its analysis.
    d.LoadGroup("BASE", "summary");
    d.LoadGroup(GetModuleType(), "summary");
}

void VEBaseProject::AllocateArrangement(bool reset, bool resetFeeds)
{
    // The count is set before it is read back below, so that a project with new feeds starts with
    // one feed.
    if (resetFeeds)
        Detail("arrangement/feed.count").SetValue(1L);
    const long feeds = GetLong("arrangement/feed.count");
    for (int id = 0; id <= 3; ++id)
    {
        AllocateLiquid(id);
        // Liquid 0 is the blend and 1 to 3 are the feeds. With a feed count of 1, liquids 2 and 3
        // are initialised on each call so that no leftovers of an unused feed remain, while 0 and
        // 1 keep their values unless the feeds are reset.
        if (resetFeeds || id > feeds)
            InitializeLiquid(GetProjectData()->GetLiquid(id));
    }
    AllocateLiquid(20);
    if (resetFeeds)
        InitializeLiquid(GetProjectData()->GetLiquid(20));

    IdentifyArrangement();
    // The positions of an earlier arrangement must not survive. Later code takes a step index
    // above 0 as the sign that a position is in use, and -1 keeps the unused ones out of every
    // such loop.
    for (auto* v : {&m_stepIndices, &m_filterIndices, &m_compartmentIndices, &m_componentIndices})
        std::fill(v->begin(), v->end(), -1);

    IEXProjectData* data = GetProjectData();
    if (reset)
    {
        // Five filters and three steps are the most a line can have: two for "WAC-SAC", two for
        // "WBA-SBA" and one for the polisher. Deleting a smaller range would leave records of a
        // larger former arrangement behind.
        for (long f = 1; f <= 5; ++f)
            data->DeleteFilter(f);
        for (long s = 1; s <= 3; ++s)
            data->DeleteStep(s);
    }
    if (m_isCapProcess)
    {
        // Filters are numbered through the whole plant, so the count starts again here and runs on
        // over the sides.
        m_filterCount = 0;
        const int sides = m_hasPolisher ? 3 : 2;
        for (int s = 1; s <= sides; ++s)
        {
            AllocateStep(reset, s);
            const wxString config = GetConfig(s);
            if (IsSingle(config))
                AllocateSingleResinStep(reset, s);
            else if (IsCompoundText(config) && s < 3)
                AllocateCompoundFilter(reset, s);
            else if (IsTwoFilterText(config) && s < 3)
                AllocateTwoFilterStep(reset, s);
        }
        if (reset)
            InitializeRegenerationSequence();
    }
    else if (m_isMsProcess)
        AllocateMultiStep(reset);
    // A stored project that is merely loaded leaves here with its records and positions in place;
    // its stored values are not touched by the defaults below.
    if (!reset && !resetFeeds)
        return;
    if (!m_isCapProcess && !m_isMsProcess)
        return;
    InitializeArrangement();
    InitializeFilter();
    // Every input of a new line shows the catalogue's default from the start (left at 0, every
    // phase of the regeneration took no time and the rinses no water; and a line is only
    // calculated once its flow is entered, its pages showed zeros until then). The values are
    // the line's inputs: what the user enters before the first calculation is kept.
    InitializeEntryDefaults();
    ShowRegenerationDefaults();
}

void VEBaseProject::ShowRegenerationDefaults()
{
    std::vector<std::pair<int, int>> done;
    for (int p = 0; p < 5; ++p)
    {
        // A single resin that fills both positions of its side would be handled twice, so each
        // pair of step and component is noted. Values are written per pair because the "stepcomp"
        // details have no filter or compartment.
        const int s = m_stepIndices[p];
        const int k = m_componentIndices[p];
        if (s <= 0 || k <= 0 || std::find(done.begin(), done.end(), std::pair{s, k}) != done.end())
            continue;
        done.emplace_back(s, k);
        const std::string process = GetProcess(s);
        for (const auto& [key, setting] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"stepcomp/t.set", "t.set.init"},
                 {"stepcomp/t.bw", "bwsep.time.init"},
                 {"stepcomp/v.comp", "v.comp.init"},
                 {"stepcomp/t.comp", "t.comp.init"},
                 {"stepcomp/v.in1", "v.in.init"},
                 {"stepcomp/v.fast", "v.fast.init"},
                 {"stepcomp/v.block1", "v.block.init"},
                 {"stepcomp/block.in", "block.init"}})
            // As the design takes them for a marked entry: the injection velocity is the line's
            // process's, the other phases the catalogue's general ones.
            SetIfZero(FindDetail(key, s, -1, -1, k),
                      Setting(setting, "-", "-", std::string(setting) == "v.in.init" ? process : "-"));
    }
    std::vector<int> steps;
    for (const auto& [s, k] : done)
        if (std::find(steps.begin(), steps.end(), s) == steps.end())
            steps.push_back(s);
    // These entries belong to the whole step, so each step is visited once even when it has two
    // components. The rinse volumes depend on the step, and the fast rinse also on whether the
    // step rinses in a cycle.
    for (int s : steps)
    {
        const std::string module = GetModuleType();
        SetIfZero(FindDetail("step/bv.fast.in", s),
                  Setting(MakeFastRinseBedVolumesSettingKey(module, s, GetBool("step/cyclerinse", s)).name));
        SetIfZero(FindDetail("step/bv.ww.in", s), Setting(MakeWwBedVolumesSettingKey(module, s).name));
        SetIfZero(FindDetail("step/t.cyc", s), Setting("t.cyc.init"));
        SetIfZero(FindDetail("step/bw.temp", s), Setting("bw.temp.init"));
    }
}

StepData* VEBaseProject::AllocateStep(bool reset, int s)
{
    // The step has to be inserted and its group loaded before type and process are written,
    // because Detail throws for a detail it can't find.
    StepData* step = GetProjectData()->InsertStep(s, true);
    step->GetDetails().LoadGroup(GetModuleType(), "step");
    Detail("step/type", s).SetValue(GetConfig(s));
    Detail("step/process", s).SetValue(wxString(GetProcess(s)));
    if (reset)
        InitializeStepRegenerant(step, s == 2 ? "A" : "C");
    return step;
}

void VEBaseProject::InitializeStepRegenerant(StepData* step, const wxString& kind)
{
    DetailList& d = step->GetDetails();
    // Marks an entry as still to be initialised without choosing a value for it. Keys that the
    // step's group lacks are passed over.
    auto mark = [&](const char* key)
    {
        if (DetailData* p = d.TryGetDetail(key))
            p->SetNeedsInit(true);
    };
    if (DetailData* p = d.TryGetDetail("step/rm"))
        p->SetValue(wxString(kind == "C" ? "HCl" : "NaOH"));
    for (const char* key : {"step/rmb", "step/konz.d", "step/konz.a1", "step/bv.ww.in", "step/bv.fast.in"})
        mark(key);
}

// With the manual overwrite of the capacity set, the factor is 1.0, so the capacity entered by the
// user is not reduced again. Otherwise the setting of the side and its process applies; the
// polisher uses the cation setting.
double VEBaseProject::GetDefaultSafetyFactor(int side) const
{
    if (GetBool("project/nk.manual.overwrite"))
        return 1.0;
    return Setting(side == 2 ? "sf.init.a" : "sf.init.c", "-", "-", GetProcess(side));
}

wxString VEBaseProject::GetResinNameOrDefault(int position) const
{
    if (position < 0 || position > 4 || m_stepIndices[position] <= 0)
        return wxString();
    // The trimmed copy only decides whether a name is present; the name itself is returned as
    // stored. A blank name, or a missing detail, leads on to the catalogue's default.
    if (const DetailData* name = FindDetail("compcomp/resin.name", m_stepIndices[position], m_filterIndices[position],
                                            m_compartmentIndices[position], m_componentIndices[position]))
        if (!wxString(name->GetStringValue()).Trim().Trim(false).empty())
            return name->GetStringValue();
    const int side = position <= 1 ? 1 : (position <= 3 ? 2 : 3);
    // The weak resin of a side stands at its first position; the polisher's kind is the one it
    // is configured for.
    const bool weak = (position == 0 && m_hasWAC) || (position == 2 && m_hasWBA) ||
                      (position == 4 && m_configP == "WAC");
    const char* type = side == 2 ? (weak ? "WBA" : "SBA") : (weak ? "WAC" : "SAC");
    try
    {
        // A catalogue without a default for this process and type may throw. The caller then gets
        // an empty name and has to deal with it.
        return wxString::FromUTF8(KeptMasterCatalogue::GetDefaultResin(GetModuleType(), GetProcess(side),
                                                                       side == 2 ? "A" : "C", type));
    }
    catch (const std::exception&)
    {
        return wxString();
    }
}

// A stored resin that the catalogue does not hold (a project saved under an older catalogue, or
// brought from another installation) has no operating capacity: the design would carry the ion
// load on no resin at all. The catalogue's default resin of the position stands in, the one a
// position without a resin name is designed with; the stored project keeps the old name until it
// is saved.
void VEBaseProject::StandInForResinsTheCatalogueLacks()
{
    for (int position = 0; position <= 4; ++position)
    {
        if (m_stepIndices[position] <= 0)
            continue;
        DetailData* name = FindDetail("compcomp/resin.name", m_stepIndices[position], m_filterIndices[position],
                                      m_compartmentIndices[position], m_componentIndices[position]);
        if (!name || wxString(name->GetStringValue()).Trim().Trim(false).empty() ||
            !KeptMasterCatalogue::GetResin(GetModuleType(), name->GetStringValue().utf8_string()).resin.empty())
            continue;
        const wxString stored = name->GetStringValue();
        // The name is emptied first because GetResinNameOrDefault would otherwise find it and hand
        // back the very resin the catalogue lacks. If no default exists either, the stored name is
        // put back and the detail is not marked as changed.
        name->SetValue(wxString());
        const wxString standIn = GetResinNameOrDefault(position);
        name->SetValue(standIn.empty() ? stored : standIn);
        name->SetChanged(!standIn.empty());
    }
}

// Creates the records of one resin from the step down to its compartment. At each level the record
// is inserted and its group loaded before a detail on it is written, since Detail throws
// otherwise. Type and class are written on every call; the safety factor only on a reset, so that
// a loaded project keeps its own.
void VEBaseProject::AddResin(bool reset, int side, int stepId, int filterNo, int compartmentNo, int component,
                             const wxString& resin, bool newFilter)
{
    IEXProjectData* data = GetProjectData();
    StepData* step = data->GetStep(stepId);
    ComponentData* stepComponent = step->InsertComponent(component);
    stepComponent->GetDetails().LoadGroup(GetModuleType(), "stepcomp");
    Detail("stepcomp/resin.class", stepId, -1, -1, component).SetValue(wxString(side == 2 ? "A" : "C"));

    FilterData* filter = nullptr;
    if (newFilter)
    {
        // A filter has two numbers: filterNo counts within its step, m_filterCount through the
        // plant. With "WAC-SAC" and "WBA-SBA" the anion filters are 1 and 2 of step 2 but 3 and 4
        // of the plant. A second resin in the same vessel passes newFilter as false, so the count
        // does not move.
        auto shared = data->InsertFilter(++m_filterCount);
        filter = step->InsertFilter(filterNo, shared);
    }
    else
        filter = step->InsertFilter(filterNo);
    filter->GetDetails().LoadGroup(GetModuleType(), "filter");
    filter->InsertComponent(component)->GetDetails().LoadGroup(GetModuleType(), "filtcomp");
    CompartmentData* compartment = filter->InsertCompartment(compartmentNo);
    compartment->GetDetails().LoadGroup(GetModuleType(), "compartment");
    compartment->InsertComponent(component)->GetDetails().LoadGroup(GetModuleType(), "compcomp");
    Detail("compcomp/resin.type", stepId, filterNo, compartmentNo, component).SetValue(resin);
    if (reset)
        Detail("compcomp/sf", stepId, filterNo, compartmentNo, component)
            .SetValue(GetDefaultSafetyFactor(side));
}

void VEBaseProject::AllocateSingleResinStep(bool reset, int s)
{
    SetSideIndices(s);
    const wxString resin = GetConfig(s);
    AddResin(reset, s, s, 1, 1, 1, resin, true);
    // The lift bed's second compartment holds the same resin as the first and lies in the same
    // filter, hence component 1 again and no new filter.
    if (GetProcess(s) == "LB")
        AddResin(reset, s, s, 1, 2, 1, resin, false);
}

void VEBaseProject::AllocateCompoundFilter(bool reset, int s)
{
    SetSideIndices(s);
    const wxString config = GetConfig(s);
    const bool layered = IsLayered(s);
    // Each resin name is three letters long and one separator follows, so Mid(0, 3) and Mid(4, 3)
    // cut "WBA/SBA" into "WBA" and "SBA". Only the first resin brings a new filter; the second
    // joins it, in the same compartment when layered.
    for (int i = 1; i <= 2; ++i)
        AddResin(reset, s, s, 1, layered ? 1 : i, i, config.Mid(4 * (i - 1), 3), i == 1);
}

void VEBaseProject::AllocateTwoFilterStep(bool reset, int s)
{
    SetSideIndices(s);
    const wxString config = GetConfig(s);
    for (int i = 1; i <= 2; ++i)
        AddResin(reset, s, s, i, 1, i, config.Mid(4 * (i - 1), 3), true);
}

void VEBaseProject::AllocateMultiStep(bool reset)
{
    m_filterCount = 0;
    IEXProjectData* data = GetProjectData();
    // One vessel serves all three steps: it is created once and inserted into each step as its
    // filter 1. This is why AddResin is called below without a new filter.
    auto shared = data->InsertFilter(++m_filterCount);
    shared->GetDetails().LoadGroup(GetModuleType(), "filter");
    for (int i = 1; i <= 3; ++i)
    {
        // Chambers 1, 2 and 3 go to positions 0, 2 and 4. The first two also fill the neighbouring
        // strong position, 1 and 3, so that code reading the strong resin of a side finds its
        // chamber. SetPreCalculateConfigOptions repeats this mapping and has to be kept the same.
        const int p = i == 3 ? 4 : (i == 1 ? 0 : 2);
        SetPosition(p, i, 1, i, i);
        if (i < 3)
            SetPosition(p + 1, i, 1, i, i);
        StepData* step = data->InsertStep(i, true);
        step->GetDetails().LoadGroup(GetModuleType(), "step");
        Detail("step/type", i).SetValue(wxString("MS"));
        Detail("step/process", i).SetValue(wxString("MS"));
        if (reset)
            InitializeStepRegenerant(step, i == 2 ? "A" : "C");
        step->InsertFilter(1, shared);
        AddResin(reset, i, i, 1, i, i, i == 2 ? "SBA" : "SAC", false);
    }
    // The vessel's lining is the user's alone: a new vessel has none until one is entered.
}

// ---- initialisation -------------------------------------------------------------------------

void VEBaseProject::InitializeArrangement()
{
    // The strong positions are filled for a side with a single weak resin too, so they give the
    // step of the side in every arrangement.
    const int cationStep = m_stepIndices[1];
    const int anionStep = m_stepIndices[3];
    if (cationStep > 0)
    {
        wxString rm = GetText("step/rm", cationStep);
        if (rm.empty())
        {
            rm = "HCl";
            Detail("step/rm", cationStep).SetValue(rm);
        }
        // With two resins the default goes to another entry than with one: "WAC/SAC" takes
        // "rmf.init" into step/rb.th.init, "SAC" alone takes "rmb.init" into step/rmb. GS asks for
        // a row of its own, the other processes for the general one. The polisher is looked up
        // with the regenerant of the cation step.
        const bool compound = m_hasWAC && m_hasSAC;
        const std::string part = m_processC == "GS" ? "GS" : "-";
        Detail(compound ? "step/rb.th.init" : "step/rmb", cationStep)
            .SetValue(Setting(compound ? "rmf.init" : "rmb.init", rm.ToStdString(), "-", part));
        if (m_hasPolisher && m_stepIndices[4] > 0)
            Detail("step/rmb", m_stepIndices[4]).SetValue(Setting("rmb.init.pol", rm.ToStdString()));
    }
    if (anionStep > 0)
    {
        wxString rm = GetText("step/rm", anionStep);
        if (rm.empty())
        {
            rm = "NaOH";
            Detail("step/rm", anionStep).SetValue(rm);
        }
        std::string part = m_processA == "GS" ? "GS" : "-";
        std::string name = "rmb.init";
        const char* target = "step/rmb";
        // Three cases: both resins use the same pair as a compound cation side, a weak base alone
        // has its own setting taken from the general process row, and a strong base alone keeps
        // the names set above.
        if (m_hasWBA && m_hasSBA)
        {
            name = "rmf.init";
            target = "step/rb.th.init";
        }
        else if (m_hasWBA)
        {
            name = "rmb.init.wba";
            part = "-";
        }
        Detail(target, anionStep).SetValue(Setting(name, rm.ToStdString(), "-", part));
    }
    auto veSetting = [](const char* name)
    {
        // Read directly under module "VE", not through Setting, so the overrun defaults are the
        // same whatever the project's module type. A missing row gives 0.
        const DetailData d = Settings::GetSetting("VE", name, "-", "-", "-");
        return d.IsOk() ? d.GetDoubleValue() : 0.0;
    };
    Detail("arrangement/cap.overrun.c").SetValue(veSetting("overrun.init.c"));
    Detail("arrangement/cap.overrun.a").SetValue(veSetting("overrun.init.a"));
}

void VEBaseProject::InitializeFilter()
{
    auto init = [&](int p, const char* side, const char* resin, const wxString& process, bool layered)
    {
        if (m_stepIndices[p] > 0)
            InitializeCompartment(side, resin, process, m_stepIndices[p], m_filterIndices[p],
                                  m_compartmentIndices[p], layered);
    };
    if (m_hasWAC)
    {
        init(0, "C", "wac", m_processC, m_isLayeredC);
        DoInitializeOverrun();
    }
    // In a layered bed the strong resin lies in the compartment already handled for the weak one,
    // so it is skipped here and for the anion side below.
    if (m_hasSAC && !m_isLayeredC)
        init(1, "C", "sac", m_processC, false);
    if (m_hasWBA)
        init(2, "A", "wba", m_processA, m_isLayeredA);
    if (m_hasSBA && !m_isLayeredA)
        init(3, "A", "sba", m_processA, false);
    if (m_hasPolisher)
        init(4, "P", m_configP == "WAC" ? "wac" : "sac", m_processP, false);
    DoInitializeOverrun();
}

void VEBaseProject::InitializeCompartment(const wxString& side, const wxString& resin,
                                          const wxString& process, int step, int filter, int compartment,
                                          bool layered)
{
    const std::string p = process.ToStdString();
    const double cover = (process == "GG" || process == "RB") ? Setting("sh.cover.limit") : 0.0;
    SetIfZero(FindDetail("compartment/sh.cover", step, filter, compartment, -1), cover);
    if (process == "GS" || process == "GG" || process == "RB" || (process == "UC" && layered))
    {
        // These processes size their freeboard as a ratio, while the last branch stores a height.
        // Only zero entries are filled, so calling this for both resins of a vessel does not undo
        // the first call.
        SetIfZero(FindDetail("compartment/h.fb.ratio.in", step, filter, compartment, -1),
                  Setting("h.fb.ratio.limit", "-", "-", p));
        // A layered bed compacted up-flow is dimensioned with a freeboard height, as every
        // up-flow compacted bed: it gets the weak resin's height too, or its vessel would be
        // sized with no freeboard, below the smallest height the filter page takes.
        if (process == "UC")
            SetIfZero(FindDetail("compartment/h.fb.in", step, filter, compartment, -1),
                      Setting("h.fb.ratio.limit." + resin.ToStdString(), "-", "-", p));
    }
    else if (process == "LB")
    {
        // A lift bed uses both kinds: compartment 1 gets a ratio and compartment 2 a height,
        // whichever position the call was made for. The limits follow the side, weak resin below
        // and strong resin above in the names of the settings, even when the filter holds a single
        // resin.
        const bool cation = side == "C";
        SetIfZero(FindDetail("compartment/h.fb.ratio.in", step, filter, 1, -1),
                  Setting(cation ? "h.fb.ratio.limit.wac" : "h.fb.ratio.limit.wba", "-", "-", p));
        SetIfZero(FindDetail("compartment/h.fb.in", step, filter, 2, -1),
                  Setting(cation ? "h.fb.ratio.limit.sac" : "h.fb.ratio.limit.sba", "-", "-", p));
    }
    else
        SetIfZero(FindDetail("compartment/h.fb.in", step, filter, 1, -1),
                  Setting("h.fb.ratio.limit." + resin.ToStdString(), "-", "-", p));
}

void VEBaseProject::InitializeRegenerationComponent(int step, int component)
{
    for (const char* key :
         {"stepcomp/v.comp", "stepcomp/t.comp", "stepcomp/t.bw", "stepcomp/v.bw", "stepcomp/t.set",
          "stepcomp/v.in1", "stepcomp/v.block1", "stepcomp/v.fast", "stepcomp/block.in"})
        if (DetailData* d = FindDetail(key, step, -1, -1, component))
            d->SetNeedsInit(true);
}

void VEBaseProject::InitializeRegenerationSequence()
{
    // The positions of a single resin are both filled, so the index alone doesn't tell which resin
    // is there; the table ties each position to its resin flag. For "SAC" position 0 has a valid
    // step but is passed over.
    const bool present[5] = {m_hasWAC, m_hasSAC, m_hasWBA, m_hasSBA, m_hasPolisher};
    for (int p = 0; p < 5; ++p)
    {
        if (!present[p] || m_stepIndices[p] <= 0)
            continue;
        InitializeRegenerationComponent(m_stepIndices[p], m_componentIndices[p]);
        if (p == 3)
            if (DetailData* d =
                    FindDetail("stepcomp/v.block2", m_stepIndices[p], -1, -1, m_componentIndices[p]))
                d->SetNeedsInit(true);
    }
    // The cycle entries belong to the step and are marked for the cation and anion steps through
    // their strong positions. The polisher's step is left out.
    for (const char* key : {"step/q.cyc", "step/t.cyc"})
        for (int p : {1, 3})
            if (m_stepIndices[p] > 0)
                if (DetailData* d = FindDetail(key, m_stepIndices[p]))
                    d->SetNeedsInit(true);
}

void VEBaseProject::EndPointsNeedInit()
{
    // Steps are numbered without gaps here, so the count alone covers them: 1 and 2, and 3 with a
    // polisher.
    const int steps = m_hasPolisher ? 3 : 2;
    for (int s = 1; s <= steps; ++s)
        for (const char* key : {"step/wqlf.info", "step/wqws.info", "step/wqsio2.info"})
            if (DetailData* d = FindDetail(key, s))
                d->SetNeedsInit(true);
}

void VEBaseProject::InitializeEntryDefaults()
{
    for (int p = 0; p < 5; ++p)
    {
        if (m_stepIndices[p] <= 0)
            continue;
        const int side = p <= 1 ? 1 : (p <= 3 ? 2 : 3);
        SetIfZero(FindDetail("compcomp/sf", m_stepIndices[p], m_filterIndices[p], m_compartmentIndices[p],
                             m_componentIndices[p]),
                  GetDefaultSafetyFactor(side));
        // An installed line is rated with the factor its resins page edits.
        if (RatesInstalledLine())
            SetIfZero(FindDetail("compcomp/sf.init", m_stepIndices[p], m_filterIndices[p], m_compartmentIndices[p],
                                 m_componentIndices[p]),
                      GetDefaultSafetyFactor(side));
    }
    std::vector<int> steps;
    for (int p = 0; p < 5; ++p)
        if (m_stepIndices[p] > 0 && std::find(steps.begin(), steps.end(), m_stepIndices[p]) == steps.end())
            steps.push_back(m_stepIndices[p]);
    for (int s : steps)
    {
        const std::string process = GetProcess(s);
        const double conductivity = Setting("wqlf.limit", "-", "-", process);
        // The permissible end points are the resin's, as the design and the resins page read them.
        const std::string resin = EndPointResin(s);
        const double resistivityLimit = internal::ProjectSetting(this, "wqws.init", "-", resin, process);
        const double silica = internal::ProjectSetting(this, "wqsio2.init", "-", resin, process);
        SetIfZero(FindDetail("step/wqlf", s), conductivity);
        // Resistivity is the reciprocal of conductivity: a limit of 0.5 gives 2. Without a limit
        // the result is 0, which avoids dividing by zero and leaves the entry open.
        SetIfZero(FindDetail("step/wqws", s), conductivity > 0.0 ? 1.0 / conductivity : 0.0);
        SetIfZero(FindDetail("step/wqsio2", s), silica);
        SetIfZero(FindDetail("step/wqws.info", s), resistivityLimit);
        SetIfZero(FindDetail("step/wqlf.info", s), PermissibleConductivity(resistivityLimit));
        SetIfZero(FindDetail("step/wqsio2.info", s), silica);
    }
}

std::string VEBaseProject::EndPointResin(int step) const
{
    // The strong positions come first, so a step with two resins takes its end points from the
    // strong one, the last its water passes. Position 4 is the polisher; 0 and 2 serve as
    // fallback. A step found at no position gets the design's default resin.
    for (int p : {1, 3, 4, 0, 2})
        if (m_stepIndices[p] == step && m_componentIndices[p] > 0)
            return GetResinNameOrDefault(p).ToStdString();
    return internal::DefaultResin(this, step, false);
}

// ---- load and drivers ---------------------------------------------------------------------

bool VEBaseProject::Load()
{
    if (!Project::Load())
        return false;
    DetailList& details = GetProjectData()->GetDetails();
    // The arrangement details must be loaded before AllocateArrangement, which reads the type and
    // the feed count from them and would otherwise see empty texts and zeros.
    for (const char* group : {"project", "liquid", "arrangement", "cost"})
        details.LoadGroup(GetModuleType(), group);
    UpdateUnitSystems();
    const bool newProject = GetProjectId() == 0;
    AllocateArrangement(false, newProject);
    if (newProject)
    {
        InitializeProjectIdentity();
        CopyContactData();
        InitializeFeedOrigin();
        // The flow the analysis shows a new line is its gross flow until one is entered: the
        // resins page and the first design take the water the line receives, not 0.
        WaterProject::TakeFeedFlowAsGrossFlow(this);
    }
    else if (GetStatus() > 1)
    {
        // For a calculated project without the initial value, the value the design stored is taken
        // over. A missing or negative entry would otherwise be read as nothing entered.
        for (int s = 1; s <= 2; ++s)
            if (DetailData* d = FindDetail("step/rb.th.init", s); d && d->GetDoubleValue() <= 0.0)
                d->SetValue(GetDouble("step/rb.th", s));
    }
    // Done after the positions are known and before the design is created, so that the design sees
    // the replacement names.
    if (!newProject)
        StandInForResinsTheCatalogueLacks();
    DoCreateDesign();
    return true;
}

void VEBaseProject::InitializeProjectIdentity()
{
    // A new project has id 0 and its own identifier. The identifier is kept both as a detail and
    // in the project data, and the two have to carry the same text.
    GetProjectData()->SetId(0);
    uuid_t bytes;
    uuid_generate(bytes);
    const wxString uuid = wxString::FromUTF8(MakeUuidText(bytes));
    Detail("project/prj.uuid").SetValue(uuid);
    GetProjectData()->SetProjectUuid(uuid);
    Detail("project/mtype").SetValue(wxString(GetModuleType()));
    Detail("project/mversion").SetValue(static_cast<long>(GetModuleVersion()));
    Detail("project/master.version").SetValue(static_cast<long>(GetMasterVersion()));
}

void VEBaseProject::CopyContactData()
{
    static const char* const pairs[][2] = {
        {"/Licensee/Name", "project/ac.name"},   {"/Licensee/Location", "project/ac.location"},
        {"/Licensee/Agent", "project/ac.agent"}, {"/Licensee/Phone", "project/ac.phone"},
        {"/Licensee/Fax", "project/ac.fax"},     {"/Licensee/Mail", "project/ac.mail"}};
    for (const auto& p : pairs)
        if (DetailData* d = FindDetail(p[1]))
            d->SetValue(wxString::FromUTF8(UserParameter(p[0])));
}

void VEBaseProject::InitializeFeedOrigin()
{
    if (DetailData* d = FindLiquidDetail("liquid/country", 1))
        d->SetValue(wxString::FromUTF8(UserParameter("/Settings/Country")));
    if (DetailData* d = FindLiquidDetail("liquid/water.type", 1))
        d->SetValue(wxString("WT_UNKNOWN"));
}

void VEBaseProject::SetPreCalculateConfigOptions()
{
    // Refreshes flags and positions from the current details without inserting or deleting
    // records. Those must already exist from AllocateArrangement; a changed arrangement has to be
    // allocated before it is calculated.
    IdentifyArrangement();
    if (m_isCapProcess)
    {
        const int sides = m_hasPolisher ? 3 : 2;
        for (int s = 1; s <= sides; ++s)
            SetSideIndices(s);
    }
    else if (m_isMsProcess)
    {
        for (int i = 1; i <= 3; ++i)
        {
            const int p = i == 3 ? 4 : (i == 1 ? 0 : 2);
            SetPosition(p, i, 1, i, i);
            if (i < 3)
                SetPosition(p + 1, i, 1, i, i);
        }
    }
    WaterProject::InitCalculateQBrutto(this);
}

void VEBaseProject::CalculateDesign()
{
    // The line treats the water as the feed calculation derives it from what was entered. With
    // one feed its own feed calculation takes the feed as stored, before working it out anew: a
    // carbon dioxide to be calculated again after one was typed would reach the feed but not the
    // water the line is designed for, until a second design. A blend of several feeds is mixed
    // from the feeds worked out, or taken as it stands, by the line's own feed calculation.
    if (const DetailData* feeds = FindDetail("arrangement/feed.count"); !feeds || feeds->GetLongValue() <= 1)
        CalculateFeed();
    // The branch below depends on flags set by this call, so it has to come first.
    SetPreCalculateConfigOptions();
    if (m_isCapProcess)
        PlantDimensionCapProcess(false);
    else if (m_isMsProcess)
        PlantDimensionMultiStepProcess(false);
}

void VEBaseProject::InitPlanDimension()
{
    // Multiplies the gross flow by lz: a flow of 50 with lz 20 stores 1000.
    Detail("project/wbrutto").SetValue(GetDouble("project/qbrutto") * GetDouble("project/lz"));
}

// Unlike CalculateDesign this neither works out the feed nor refreshes the arrangement; it relies
// on the flags and positions of the last identification. The flag is passed on unchanged.
void VEBaseProject::PlantDimension(bool flag)
{
    InitPlanDimension();
    if (m_isCapProcess)
        PlantDimensionCapProcess(flag);
    else if (m_isMsProcess)
        PlantDimensionMultiStepProcess(flag);
}

void VEBaseProject::FilterDimension(bool)
{
    CalculateDesign();
}

void VEBaseProject::RegenerationSequence()
{
    CalculateDesign();
}

double VEBaseProject::GetProductWaterFlow()
{
    return GetDouble("project/qbrutto");
}

namespace
{

// The water the line hands on, of the blend's water type and country.
LiquidData FeedsOutletWater(Project& project)
{
    // Liquid 0 is the blend. A detail it does not have is passed on as no value, which differs
    // from an empty text.
    const auto blends = [&](const char* key) -> std::optional<wxString> {
        if (const DetailData* from = project.FindLiquidDetail(key, 0))
            return from->GetStringValue();
        return std::nullopt;
    };
    return handed_water::OutletWater(project.GetLogger(), blends("liquid/water.type"), blends("liquid/country"));
}

} // namespace

LiquidData VEBaseProject::GetProductWater()
{
    // The analysis from the stored end points needs a strong base, whose silica value it reads,
    // and a project that has reached status 6. Before that the water carries just the blend's type
    // and country. The factor passed on is 1.0 for a GS cation side and 0.5 for the others.
    if (m_hasSBA && GetHighStatus() >= 6)
    {
        LiquidData water = CalculateEndWater(m_processC == "GS" ? 1.0 : 0.5);
        SetAdditionalWaterInformations(&water);
        return water;
    }
    return FeedsOutletWater(*this);
}

LiquidData VEBaseProject::CalculateEndWater(double factor)
{
    LiquidData water = FeedsOutletWater(*this);
    DetailList& d = water.GetDetails();
    // Both helpers pass over details the new water lacks. The copy assigns the whole detail and
    // not just its value.
    auto set = [&](const char* key, auto value)
    {
        if (DetailData* to = d.TryGetDetail(key))
            to->SetValue(value);
    };
    auto copy = [&](const char* key)
    {
        if (DetailData* to = d.TryGetDetail(key))
            if (const DetailData* from = FindLiquidDetail(key, 0))
                *to = *from;
    };
    copy("liquid/temp.orig");
    copy("liquid/temp.unit");
    // The conductivity comes from the cation step and the silica from the anion step, read through
    // the strong positions. Silica is stored in ppb and converted to meql so that it can be
    // compared with the blend's.
    const double wqlf = GetDouble("step/wqlf", m_stepIndices[1]);
    const double feedSilica = FindLiquidMeqlValue("liquid/sio2.meql", 0);
    const double wqsio2 =
        IonTable::Instance().ConvertToMeql(GetDouble("step/wqsio2", m_stepIndices[3]), "sio2", "ppb");
    // The silica result is capped at the blend's content before it is written in mg/l, because a
    // permitted end point may lie above what the water contained: with 0.002 meql allowed and
    // 0.001 in the blend, 0.001 is used.
    const EndWaterAnalysisDemi end = CalculateEndWaterAnalysis(wqlf, wqsio2, factor);
    set("liquid/na.orig", end.na);
    set("liquid/na.unit", wxString("meql"));
    set("liquid/cl.orig", end.cl);
    set("liquid/cl.unit", wxString("meql"));
    set("liquid/oh.minus.orig", end.oh);
    set("liquid/oh.minus.unit", wxString("meql"));
    set("liquid/sio2.orig", IonTable::Instance().MeqlToMgl(std::min(end.sio2, feedSilica), "sio2"));
    set("liquid/sio2.unit", wxString("mg/l"));
    double toc = 0.0;
    if (const DetailData* t = FindLiquidDetail("liquid/toc", 0))
        toc = t->GetDoubleValue();
    // The share of organic carbon left depends on the anion resins: 0.4 with both, 0.6 with a weak
    // base alone, 0.8 with a strong base alone. A blend with 5 therefore leaves a "WBA-SBA" line
    // with 2.
    const double f = m_hasWBA && m_hasSBA ? 0.4 : (m_hasWBA ? 0.6 : (m_hasSBA ? 0.8 : 1.0));
    set("liquid/toc", toc * f);
    set("liquid/balance.auto", false);
    return water;
}

void VEBaseProject::DoLoadMsgsFlags()
{
    // The flags are stored as two words and the order matters: the first detail is the first word.
    // The derived project decides where they go.
    DoSetMessagesBitFlags({GetLong("project/msg.flags.1"), GetLong("project/msg.flags.2")});
}

std::vector<std::pair<std::string, std::vector<std::string>>> VEBaseProject::DoGetGraphicConfigTypes()
{
    IEXGraphicConfig::Options o;
    o.multistep = m_processC == "MS" && m_processA == "MS";
    o.degasser = GetBool("arrangement/cap.use.decarbonater");
    // The position after the weak base counts only when a degasser is used at all, since the
    // stored marks are independent of each other.
    o.degasserAfterWeak = o.degasser && IsDecarbonaterAfterWBA();
    o.polisher = m_hasPolisher;
    // GS, GG and UC are drawn as down, WS and RB as up. Lift bed and multistep are neither and are
    // shown through their own options; a new process has to be added to one of the two lists to be
    // drawn with a direction.
    auto down = [](const wxString& p) { return p == "GS" || p == "GG" || p == "UC"; };
    auto up = [](const wxString& p) { return p == "WS" || p == "RB"; };
    o.cationDouble = m_isTwoFilterC;
    o.cationLayered = m_isLayeredC;
    o.cationDown = down(m_processC);
    o.cationUp = up(m_processC);
    o.cationLiftBed = m_processC == "LB";
    o.cationTwoResins = m_hasWAC && m_hasSAC;
    o.anionDouble = m_isTwoFilterA;
    o.anionLayered = m_isLayeredA;
    o.anionDown = down(m_processA);
    o.anionUp = up(m_processA);
    o.anionLiftBed = m_processA == "LB";
    o.anionTwoResins = m_hasWBA && m_hasSBA;
    o.polisherDown = down(m_processP);
    o.polisherUp = up(m_processP);
    IEXGraphicConfig config(
        o, [this](const std::string& name, int step, int filter, int compartment)
        { return static_cast<int>(GetLong(wxString(name), step, filter, compartment, -1)); });
    return config.GetGraphicConfigTypes();
}

} // namespace iex::ve
