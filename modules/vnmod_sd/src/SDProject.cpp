#include <vnmod_sd/SDDesign.h>
#include <vnmod_sd/SDProject.h>

#include <vnproject/DatabaseAccess.h>
#include <vnproject/MessagePlaceholders.h>
#include <vnproject/Settings.h>
#include <vnproject/groups/DetailUtility.h>
#include <vnproject/groups/IEXProjectData.h>

#include <vndb/ProjectDatabase.h>

#include <wx/datetime.h>
#include <wx/intl.h>

#include <uuid/uuid.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace iex::sd
{

SDProject::SDProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId, bool copy,
                     const LoggerRef& logger)
    : IEXProject(moduleVersion, moduleMasterVersion, masterVersion, projectId, copy, logger)
{
    SetModuleType("SD");
}

SDProject::~SDProject() = default;

// ---- detail access ------------------------------------------------------------------------

double SDProject::GetDouble(const wxString& name, int step, int filter, int compartment, int component) const
{
    const DetailData* d = FindDetail(name, step, filter, compartment, component);
    return d ? d->GetDoubleValue() : 0.0;
}

bool SDProject::GetBool(const wxString& name, int step, int filter, int compartment, int component) const
{
    const DetailData* d = FindDetail(name, step, filter, compartment, component);
    return d && d->GetBoolValue();
}

wxString SDProject::GetText(const wxString& name, int step, int filter, int compartment, int component) const
{
    const DetailData* d = FindDetail(name, step, filter, compartment, component);
    return d ? d->GetStringValue() : wxString();
}

DetailData& SDProject::Detail(const wxString& name, int step, int filter, int compartment, int component)
{
    DetailData* d = FindDetail(name, step, filter, compartment, component);
    if (!d)
        throw std::runtime_error("detail " + name.ToStdString() + " doesn't exist");
    return *d;
}

DetailData SDProject::GetSetting(const std::string& name, const std::string& regenerant, const std::string& resin,
                                 const std::string& process) const
{
    return Settings::GetSetting("SD", name, regenerant, resin, process);
}

double SDProject::Setting(const std::string& name, const std::string& regenerant, const std::string& resin,
                          const std::string& process) const
{
    DetailData d = GetSetting(name, regenerant, resin, process);
    if (!d.IsOk() && process != "-")
        d = GetSetting(name, regenerant, resin, "-");
    if (!d.IsOk() && resin != "-")
        d = GetSetting(name, regenerant, "-", "-");
    return d.IsOk() ? d.GetDoubleValue() : 0.0;
}

std::string SDProject::MakeUuidText(const unsigned char bytes[16])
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

// ---- arrangement --------------------------------------------------------------------------

void SDProject::IdentifyArrangement()
{
    ArrangementInfo a;
    a.arrangementType = GetText("arrangement/type");
    const wxString kind = GetText("arrangement/ds.type");
    a.dsType = kind == "DG" ? 1 : (kind == "SG" ? 2 : 0);
    a.hasDealkalization = a.dsType == 0 || a.dsType == 1;
    a.hasSoftening = a.dsType == 0 || a.dsType == 2;
    a.isDsConfig = a.arrangementType == "DS";
    a.isDsLayeredBed = GetBool("arrangement/ds.layered.bed");
    a.hasDecarbonator = GetBool("arrangement/ds.use.decarbonator");
    a.hasDecarbonatorDownStream = GetBool("arrangement/ds.downstream.decarb");
    a.co2After = GetDouble("arrangement/ds.co2after");
    a.isLayered = a.dsType == 0 && a.isDsLayeredBed;
    a.hasTwoFilters = a.hasDealkalization && a.hasSoftening && !a.isLayered;
    m_info = a;
}

void SDProject::BuildStepInfos()
{
    m_steps.clear();
    auto make = [&](int step, int component, StepType type) {
        SDStepInfo s;
        s.stepNo = step;
        s.filterNo = 1;
        s.compartmentNo = 1;
        s.componentNo = component;
        s.stepType = type;
        const bool dealk = type == STEP_DEALKALIZATION;
        s.kind = dealk ? "D" : "S";
        s.regenerant = dealk ? "HCl" : "NaCl";
        s.config = GetText(dealk ? "arrangement/ds.config.d" : "arrangement/ds.config.s");
        s.process = GetText(dealk ? "arrangement/ds.process.d" : "arrangement/ds.process.s");
        // Kept in English; whoever shows it translates it in the language of that moment.
        s.title = dealk ? wxTRANSLATE("Dealkalization") : wxTRANSLATE("Softening");
        return s;
    };
    switch (m_info.dsType)
    {
    case 1:
        m_steps.push_back(make(1, 1, STEP_DEALKALIZATION));
        break;
    case 2:
        m_steps.push_back(make(1, 1, STEP_SOFTENING));
        break;
    default:
        m_steps.push_back(make(1, 1, STEP_DEALKALIZATION));
        m_steps.push_back(make(2, m_info.isLayered ? 2 : 1, STEP_SOFTENING));
        break;
    }
}

SDProject::SDStepInfo SDProject::GetStepInfo(StepType type) const
{
    for (const SDStepInfo& s : m_steps)
        if (s.stepType == type)
            return s;
    return SDStepInfo();
}

SDProject::SDStepInfo SDProject::GetStepInfo(unsigned int n) const
{
    if (n == 0 || n > m_steps.size())
        return SDStepInfo();
    return m_steps[n - 1];
}

wxString SDProject::GetStepTitle(unsigned int n) const
{
    return wxGetTranslation(GetStepInfo(n).title);
}

std::string SDProject::GetRmbDetailName(StepType type) const
{
    return type == STEP_SOFTENING && HasDecarbonatorDownStream() ? "rmb.init.decarbonatordownstream" : "rmb.init";
}

std::vector<std::pair<std::string, std::vector<std::string>>> SDProject::DoGetGraphicConfigTypes()
{
    const ArrangementInfo& a = m_info;
    if (a.hasSoftening && a.hasDealkalization)
    {
        std::string type = a.isLayered ? "DOWN_SINGLE_FILTER_TWO_RESINS" : "DOWN_DOUBLE_FILTER";
        if (a.hasDecarbonator)
        {
            type += "_DEGASSER";
            if (a.hasDecarbonatorDownStream)
                type += "_DOWNSTREAM";
        }
        return {{type, {a.isLayered ? "SINGLE_FILTER_TWO_RESINS_LAYERED_SD" : "DOUBLE_FILTER_SD"}}};
    }
    if (a.hasSoftening)
        return {{GetStepProcess(1u) == "WS" ? "UP_SINGLE_FILTER" : "DOWN_SINGLE_FILTER",
                 {"SINGLE_FILTER", "SINGLE_FILTER_SD", "SOFTENING"}}};
    if (a.hasDealkalization)
        return {{a.hasDecarbonator ? "DOWN_SINGLE_FILTER_DEGASSER" : "DOWN_SINGLE_FILTER",
                 {"SINGLE_FILTER", "SINGLE_FILTER_SD", "DEALKALIZATION"}}};
    return {};
}

void SDProject::AllocateLiquid(int id)
{
    LiquidData* liquid = GetProjectData()->InsertLiquid(id);
    DetailList& d = liquid->GetDetails();
    d.LoadGroup("BASE", "liquid");
    d.LoadGroup("IX", "liquid");
    d.LoadGroup(GetModuleType(), "liquid");
    // The characteristic quantities are common to all ion-exchange waters; without them the
    // analysis checks read 0 and always judged the alkalinity too low.
    d.LoadGroup("BASE", "summary");
    d.LoadGroup(GetModuleType(), "summary");
}

void SDProject::InitStepData(const SDStepInfo& info, bool reset, int position)
{
    IEXProjectData* data = GetProjectData();
    const std::string type = GetModuleType();
    const bool fresh = data->GetStep(info.stepNo) == nullptr;
    StepData* step = data->InsertStep(info.stepNo, true);
    step->GetDetails().LoadGroup(type, "step");
    Detail("step/type", info.stepNo).SetValue(info.config);
    Detail("step/process", info.stepNo).SetValue(info.process);
    if (reset || fresh)
        InitStepDefaults(info);

    ComponentData* sc = step->InsertComponent(info.componentNo);
    sc->GetDetails().LoadGroup(type, "stepcomp");
    Detail("stepcomp/resin.class", info.stepNo, -1, -1, info.componentNo).SetValue(info.kind);

    // The layered bed keeps both resins in one filter: the second step shares the first filter.
    // The pages show and take that vessel once, in the first step's column; a filter of its own
    // would design the softening resin in a vessel no page shows, with none of what was typed.
    std::shared_ptr<FilterData> shared = data->InsertFilter(IsLayered() ? 1 : position);
    FilterData* filter = step->InsertFilter(info.filterNo, shared);
    filter->GetDetails().LoadGroup(type, "filter");
    filter->InsertComponent(info.componentNo)->GetDetails().LoadGroup(type, "filtcomp");
    CompartmentData* compartment = filter->InsertCompartment(info.compartmentNo);
    compartment->GetDetails().LoadGroup(type, "compartment");
    compartment->InsertComponent(info.componentNo)->GetDetails().LoadGroup(type, "compcomp");
    Detail("compcomp/resin.type", info.stepNo, info.filterNo, info.compartmentNo, info.componentNo)
        .SetValue(info.config);

    if (reset || fresh)
    {
        DetailData& sf = Detail("compcomp/sf", info.stepNo, info.filterNo, info.compartmentNo, info.componentNo);
        if (GetBool("project/nk.manual.overwrite"))
            sf.SetValue(1.0);
        else
        {
            const DetailData init = GetSetting("sf.init." + info.kind.Lower().ToStdString(), "-", "-",
                                               info.process.ToStdString());
            const DetailData any = init.IsOk() ? init : GetSetting("sf.init." + info.kind.Lower().ToStdString());
            if (any.IsOk())
                sf.SetValue(any.GetDoubleValue());
        }
        // The filter's and the sequence's catalogue values go only into a new or reset step: a
        // line laid out again over the steps it has (which leaving the arrangement page does
        // every time) keeps the inert bed, freeboard, rinse and sequence figures the user
        // entered; writing them anew would silently undo those entries, design and save.
        InitFilterDefaults(info);
        InitOperatingDefaults(info);
    }
}

void SDProject::InitStepDefaults(const SDStepInfo& info)
{
    InitRegenerantDefaults(info);
    const int s = info.stepNo;
    Detail("step/bv.ww.in", s).SetValue(Setting("bv.ww." + info.kind.Lower().ToStdString() + ".init"));
    Detail("step/bv.fast.in", s)
        .SetValue(Setting(GetBool("step/cyclerinse", s) ? "bv.fast.cycle.init" : "bv.fast.init"));
}

void SDProject::InitRegenerantDefaults(const SDStepInfo& info)
{
    const int s = info.stepNo;
    const std::string rm = info.regenerant.ToStdString();
    const std::string qualifier = info.process == "GS" ? "GS" : "-";
    Detail("step/rm", s).SetValue(info.regenerant);
    auto unset = [&](const char* key) { return Detail(key, s).GetDoubleValue() == 0.0; };
    const bool dealkalization = info.kind == "D";
    const char* amountKey = dealkalization ? "step/rb.th.init" : "step/rmb";
    if (unset(amountKey))
    {
        const std::string name = dealkalization ? "rmf.init" : GetRmbDetailName(STEP_SOFTENING);
        DetailData amount = GetSetting(name, rm, "-", qualifier);
        if (!amount.IsOk())
            amount = GetSetting(name, rm);
        if (amount.IsOk())
            Detail(amountKey, s).SetValue(amount.GetDoubleValue());
    }
    const std::pair<const char*, const char*> fromSettings[] = {
        {"step/konz.d", "konzd.init"},   {"step/konz.a1", "konza1.init"}, {"step/konz.a2", "konza2.init"},
        {"step/konz.a3", "konza3.init"}, {"step/reg.temp", "reg.temp.init"}};
    for (const auto& [key, setting] : fromSettings)
        if (unset(key))
            Detail(key, s).SetValue(Setting(setting, rm));
    for (const char* key : {"step/konz.a1.portion", "step/konz.a2.portion"})
        if (unset(key))
            Detail(key, s).SetValue(100.0);
    if (unset("step/rb.th"))
        Detail("step/rb.th", s).SetValue(GetDouble("step/rb.th.init", s));
}

void SDProject::ApplyRegenerantDilutions(const SDStepInfo& info, bool forceDefaults)
{
    const int n = info.stepNo;
    const std::string rm = GetText("step/rm", n).ToStdString();
    DetailData& progressive = Detail("step/progressive", n);
    DetailData& a1 = Detail("step/konz.a1", n);
    DetailData& a2 = Detail("step/konz.a2", n);
    DetailData& p1 = Detail("step/konz.a1.portion", n);
    DetailData& p2 = Detail("step/konz.a2.portion", n);
    DetailData first = GetSetting("konza1.init", rm, "-", info.process == "GS" ? "GS" : "-");
    if (!first.IsOk())
        first = GetSetting("konza1.init", rm);
    const DetailData second = GetSetting("konza2.init", rm);
    // Only a value that differs is written: applying the scheme a step already follows changes
    // nothing in the project.
    auto put = [](DetailData& d, double value) {
        if (d.GetDoubleValue() != value)
            d.SetValue(value);
    };
    const bool unset = a1.GetDoubleValue() <= 0.0 || forceDefaults;
    if (progressive.GetBoolValue())
    {
        if (unset)
        {
            put(a1, first.GetDoubleValue());
            put(a2, second.GetDoubleValue());
            put(p1, 50.0);
            put(p2, 50.0);
        }
        return;
    }
    if (unset)
        put(a1, first.GetDoubleValue());
    put(a2, 0.0);
    put(p2, 0.0);
    put(p1, 100.0);
}

void SDProject::InitFilterDefaults(const SDStepInfo& info)
{
    const int s = info.stepNo, f = info.filterNo, c = info.compartmentNo;
    const std::string process = info.process.ToStdString();
    const double d = GetDouble("filter/d", s, f);
    const double inert = d < Setting("d.inert.limit.1")   ? Setting("sh.inert.init.1", "-", "-", process)
                         : d < Setting("d.inert.limit.2") ? Setting("sh.inert.init.2", "-", "-", process)
                                                          : Setting("sh.inert.init.3", "-", "-", process);
    Detail("compartment/sh.inert", s, f, c).SetValue(inert);
    if (GetDouble("filter/ds.gum", s, f) == 0.0)
        Detail("filter/ds.gum", s, f).SetValue(Setting("ds.gum.init"));
    // Co-current beds (and the compacted layered bed) leave a freeboard in proportion to the
    // bed; the others a fixed height.
    if (info.process == "GS" || (info.process == "UC" && IsLayered()))
    {
        Detail("compartment/h.fb.in", s, f, c).SetValue(0.0);
        Detail("compartment/h.fb.ratio.in", s, f, c).SetValue(Setting("h.fb.ratio.limit", "-", "-", process));
    }
    else
    {
        Detail("compartment/h.fb.in", s, f, c)
            .SetValue(Setting("h.fb.ratio.limit." + info.config.Lower().ToStdString(), "-", "-", process));
        Detail("compartment/h.fb.ratio.in", s, f, c).SetValue(0.0);
    }
}

void SDProject::InitOperatingDefaults(const SDStepInfo& info)
{
    const bool cycle = GetBool("step/cyclerinse", 1);
    Detail("step/q.cyc", info.stepNo).SetValue(cycle ? GetDouble("project/qbrutto") : 0.0);
    Detail("step/t.cyc", info.stepNo).SetValue(cycle ? Setting("t.cyc.init") : 0.0);
    const int s = info.stepNo, k = info.componentNo;
    const std::pair<const char*, const char*> values[] = {{"stepcomp/v.comp", "v.comp.init"},
                                                          {"stepcomp/t.comp", "t.comp.init"},
                                                          {"stepcomp/t.bw", "bwsep.time.init"},
                                                          {"stepcomp/t.set", "t.set.init"},
                                                          {"stepcomp/v.fast", "v.fast.init"}};
    for (const auto& [key, setting] : values)
        Detail(key, s, -1, -1, k).SetValue(Setting(setting));
    // What the user asks for is kept apart from what the calculation makes of it: a backwash
    // velocity of 0 follows the bed, a negative fast-rinse velocity the displacement.
    if (DetailData* d = FindDetail("stepcomp/v.fast.in", s, -1, -1, k))
        d->SetValue(Setting("v.fast.init"));
    if (DetailData* d = FindDetail("stepcomp/v.bw.in", s, -1, -1, k))
        d->SetValue(0.0);
    Detail("stepcomp/v.in1", s, -1, -1, k).SetValue(Setting("v.in.init", "-", "-", info.process.ToStdString()));
}

double SDProject::GetDilutionConcentration(const SDStepInfo& info)
{
    DetailData& d = Detail("step/konz.d", info.stepNo);
    if (d.NeedsInit() || d.GetDoubleValue() == 0.0 || info.regenerant == "NaCl")
    {
        d.SetNeedsInit(false);
        return Setting("konzd.init", info.regenerant.ToStdString());
    }
    return d.GetDoubleValue();
}

void SDProject::AllocateArrangement(bool reset)
{
    IdentifyArrangement();
    BuildStepInfos();
    IEXProjectData* data = GetProjectData();
    if (reset)
    {
        for (long f = 1; f <= 2; ++f)
            data->DeleteFilter(f);
        for (long s = 1; s <= 2; ++s)
            data->DeleteStep(s);
    }
    int position = 0;
    for (const SDStepInfo& info : m_steps)
        InitStepData(info, reset, ++position);
    AllocateConditioningStep(reset);
}

// A special softener with a weakly acidic resin is conditioned after its regeneration. The
// conditioning regenerant and its two concentrations are kept as the project's step 3, which no
// design step describes; the regeneration page edits it. Other arrangements have no step 3, and
// a reset starts the conditioning anew.
void SDProject::AllocateConditioningStep(bool reset)
{
    IEXProjectData* data = GetProjectData();
    const wxString config = GetText("arrangement/sp.config");
    const bool conditioning =
        GetText("arrangement/type") == "SP" && (config.StartsWith("WAC") || config.EndsWith("WAC"));
    if (reset || !conditioning)
        data->DeleteStep(kConditioningStep);
    if (!conditioning)
        return;
    const bool fresh = data->GetStep(kConditioningStep) == nullptr;
    data->InsertStep(kConditioningStep, true)->GetDetails().LoadGroup(GetModuleType(), "step");
    if (!fresh)
        return;
    // A new conditioning step starts with the class's usual regenerant at its catalogue
    // concentrations.
    const std::string rm = "NaOH";
    Detail("step/rm", kConditioningStep).SetValue(wxString(rm));
    Detail("step/konz.d", kConditioningStep).SetValue(Setting("konzd.init", rm));
    Detail("step/konz.a1", kConditioningStep).SetValue(Setting("konza1.init", rm));
}

void SDProject::InitNewProject()
{
    GetProjectData()->SetId(0);
    uuid_t bytes;
    uuid_generate(bytes);
    const wxString uuid = wxString::FromUTF8(MakeUuidText(bytes));
    Detail("project/prj.uuid").SetValue(uuid);
    GetProjectData()->SetProjectUuid(uuid);
    Detail("project/mtype").SetValue(wxString(GetModuleType()));
    Detail("project/mversion").SetValue(static_cast<long>(GetModuleVersion()));
    Detail("project/master.version").SetValue(static_cast<long>(GetMasterVersion()));
    auto userText = [](const std::string& name) {
        std::string value;
        ProjectDatabase::GetUserParameter(name, value, std::string());
        return wxString::FromUTF8(value);
    };
    const std::pair<const char*, const char*> contact[] = {
        {"/Licensee/Name", "project/ac.name"},   {"/Licensee/Location", "project/ac.location"},
        {"/Licensee/Agent", "project/ac.agent"}, {"/Licensee/Phone", "project/ac.phone"},
        {"/Licensee/Fax", "project/ac.fax"},     {"/Licensee/Mail", "project/ac.mail"}};
    for (const auto& [parameter, key] : contact)
        if (DetailData* d = FindDetail(key))
            d->SetValue(userText(parameter));
    if (DetailData* country = FindLiquidDetail("liquid/country", 1))
        country->SetValue(userText("/Settings/Country"));
    if (DetailData* type = FindLiquidDetail("liquid/water.type", 1))
        type->SetValue(wxString("WT_UNKNOWN"));
}

bool SDProject::Load()
{
    if (!Project::Load())
        return false;
    DetailList& details = GetProjectData()->GetDetails();
    for (const char* group : {"project", "liquid", "arrangement", "cost"})
        details.LoadGroup(GetModuleType(), group);
    UpdateUnitSystems();
    const bool newProject = GetProjectId() == 0;
    AllocateArrangement(false);
    for (int id : {0, 1, 2, 3, 20})
        AllocateLiquid(id);
    if (newProject)
    {
        InitNewProject();
        for (int id : {0, 1, 2, 3, 20})
            InitializeLiquid(GetLiquid(id));
    }
    if (!m_design)
        m_design = CreateSDDesign(*this);
    if (!m_pendingFlags.empty())
        ApplyMessageFlags(m_pendingFlags);
    try
    {
        CalculateDesign();
    }
    catch (const std::exception& e)
    {
        // A project that cannot be calculated still opens: its pages show the reason when they
        // recalculate.
        Log(std::string("SDProject::Load: ") + e.what());
    }
    return true;
}

// ---- calculation --------------------------------------------------------------------------

void SDProject::CalculateGrossThroughput()
{
    Detail("project/wbrutto").SetValue(GetDouble("project/qbrutto") * GetDouble("project/lz"));
}

void SDProject::CalculateDesign()
{
    // With one feed the design takes the feed's stored analysis as the water it treats. What the
    // feed calculation derives from the entered values (the carbon dioxide from pH, the ion
    // balance) is brought up to date first: the water designed for must not depend on whether
    // the analysis page or the design was calculated last. A blend to be mixed anew is still
    // mixed by the design's own feed calculation.
    CalculateFeedAheadOfDesign();
    WaterProject::InitCalculateQBrutto(this);
    std::unique_ptr<SDDesign> design = CreateSDDesign(*this);
    // The hints the pages raised about their inputs (the arrangement's sodium leakage, the
    // resins page's dilution water) follow the options they were raised for, not the
    // calculation: they stay with the project across designs, whose evaluation starts its
    // groups anew.
    std::vector<std::pair<int, bool>> pageHints;
    if (m_design)
    {
        auto& from = m_design->GetMessageManager();
        for (int id : {SDM_RESINS_4, SDM_RESINS_5, SDM_REGENERATION_20})
        {
            auto it = from.FindMessage(id);
            pageHints.emplace_back(id, it != from.MessagesEnd() && it->active);
        }
    }
    m_design = std::move(design);
    m_remarks.clear();
    const auto restoreHints = [&] {
        for (const auto& [id, active] : pageHints)
            m_design->GetMessageManager().SetActive(id, active);
    };
    try
    {
        m_design->Run();
    }
    catch (...)
    {
        // A run that stops before its evaluation leaves the new design's messages all inactive:
        // the water's warnings still hold for the water that was to be treated, and the pages'
        // hints for their options. Without them the overview, the report and the saved flags
        // would show an inconsistent analysis as clean until the next design that succeeds.
        // The notice on the construction parameters stands after every run, also one refused
        // before the plant is sized (a flow below zero, no resin chosen), as the evaluation would
        // have left it. The mixed bed keeps it after a failed run too.
        restoreHints();
        m_design->GetMessageManager().SetActive(SDM_DIMENSIONING_19, true);
        SetMessagesAnalysis(0);
        throw;
    }
    restoreHints();
    // The results with the message flags the design left, before the design checks below; the
    // save stores the flags as they then stand.
    SaveSDDesign(*this, *m_design);
    WriteProductWater();
    SetMessagesDesign();
    if (m_design->GetResult().leakageGridIncomplete)
    {
        m_remarks.push_back(wxGetTranslation(
            "The hardness-leakage table of the master data is incomplete; the hardness leakage is taken as 0."));
        Log("SDProject::CalculateDesign: incomplete hardness-leakage grid \"th.leakage\"");
    }
}

std::pair<double, double> SDProject::CalculateHardnessLeakageLimits()
{
    // A design of its own: the current one keeps its results and messages.
    std::unique_ptr<SDDesign> design = CreateSDDesign(*this);
    const auto [atMinimum, atMaximum] = design->GetHardnessLeakageLimits();
    return {atMaximum, atMinimum};
}

void SDProject::WriteProductWater()
{
    AllocateLiquid(20);
    LiquidData* product = GetLiquid(20);
    const LiquidData* feed = GetLiquid(0);
    if (!product || !feed || !m_design)
        return;
    product->GetDetails().CopyValues(feed->GetDetails());
    // The treated water is as extended an analysis as the water the design took.
    const DetailData* copied = FindLiquidDetail("liquid/analysis.extended", 20);
    const bool extended = copied && copied->GetBoolValue();
    if (m_design->GetResult().grossThroughput.value > 0.0)
        DetailUtility::SaveLiquid(this, m_design->GetProductLiquid(), 20);
    static const char* const ions[] = {"na", "ca",  "mg", "k",  "sr",  "ba", "nh4", "fe2", "mn",
                                       "al", "cl",  "so4", "co3", "hco3", "no3", "f", "sio2", "b",
                                       "po4", "br", "as3", "as5", "h.plus", "oh.minus", "co2"};
    for (const char* ion : ions)
    {
        const wxString base = wxString("liquid/") + ion;
        const DetailData* meql = FindLiquidDetail(base + ".meql", 20);
        if (DetailData* orig = FindLiquidDetail(base + ".orig", 20); orig && meql)
            orig->SetValue(meql->GetDoubleValue());
        if (DetailData* unit = FindLiquidDetail(base + ".unit", 20))
            unit->SetValue(wxString("meq/l"));
    }
    for (const char* key : {"liquid/na.plus.meql", "liquid/na.plus.mgl", "liquid/cl.plus.meql", "liquid/cl.plus.mgl"})
        if (DetailData* d = FindLiquidDetail(key, 20))
            d->SetValue(0.0);
    if (DetailData* d = FindLiquidDetail("liquid/water.type", 20))
        d->SetValue(wxString("WT_UNKNOWN"));
    if (DetailData* d = FindLiquidDetail("liquid/sampling.date", 20); d && d->IsDate())
        d->SetValue(wxDateTime::Now());
    if (DetailData* d = FindLiquidDetail("liquid/analysis.extended", 20))
        d->SetValue(HasDealkalization() ? false : extended);
}

double SDProject::GetProductWaterFlow()
{
    return GetDouble("project/qbrutto");
}

LiquidData SDProject::GetProductWater()
{
    LiquidData* product = GetLiquid(20);
    if (!product)
        return LiquidData(GetLogger());
    if (DetailData* d = FindLiquidDetail("liquid/balance.ph", 20))
        d->SetValue(false);
    wxString type = GetLiquid(1) && FindLiquidDetail("liquid/water.type", 1)
                        ? FindLiquidDetail("liquid/water.type", 1)->GetStringValue()
                        : wxString("WT_UNKNOWN");
    if (type == "WT_UNKNOWN")
        type = "WT_POTABLE";
    if (DetailData* d = FindLiquidDetail("liquid/water.type", 20))
        d->SetValue(type);
    SetAdditionalWaterInformations(product);
    // The next step works the CO2 out from pH and bicarbonate. Where the product's pH was bounded
    // by its CO2 alone (scarce bicarbonate after dealkalization) they disagree and the next step
    // would lose most of the CO2: the water handed on has its carbon split at its pH, the carbon
    // kept. The softener's own product water stays as calculated.
    LiquidData handedOn = *product;
    Liquid water = DetailUtility::LoadLiquidFromDetailList(handedOn.GetDetails());
    const double co2 = water.meql.co2.value;
    water.SplitCarbonAtPh();
    if (std::fabs(water.meql.co2.value - co2) > 0.01 * co2)
        DetailUtility::SaveCarbonToDetailList(water, handedOn.GetDetails());
    return handedOn;
}

// ---- messages -----------------------------------------------------------------------------

void SDProject::ApplyMessageFlags(const std::vector<long>& words)
{
    std::vector<uint32_t> w;
    for (long x : words)
        w.push_back(static_cast<uint32_t>(x));
    m_design->GetMessageManager().SetMessageFlags(w);
}

void SDProject::DoLoadMsgsFlags()
{
    const DetailData* a = FindDetail("project/msg.flags.1");
    const DetailData* b = FindDetail("project/msg.flags.2");
    m_pendingFlags = {a ? a->GetLongValue() : 0L, b ? b->GetLongValue() : 0L};
    if (m_design)
        ApplyMessageFlags(m_pendingFlags);
}

std::vector<long> SDProject::DoGetMsgsFlags()
{
    if (!m_design)
        return GetMessagesBitFlags();
    std::vector<long> words;
    for (uint32_t w : m_design->GetMessageManager().GetMessageFlags())
        words.push_back(static_cast<long>(w));
    return words;
}

std::vector<long> SDProject::GetMessagesBitFlags() const
{
    if (!m_design)
        return m_pendingFlags.empty() ? std::vector<long>{0, 0} : m_pendingFlags;
    std::vector<long> words;
    for (uint32_t w : m_design->GetMessageManager().GetMessageFlags())
        words.push_back(static_cast<long>(w));
    while (words.size() < 2)
        words.push_back(0);
    return words;
}

void SDProject::SetMessage(SDMessages id)
{
    if (m_design)
        m_design->GetMessageManager().SetActive(id, true);
}

void SDProject::ClearMessage(SDMessages id)
{
    if (m_design)
        m_design->GetMessageManager().SetActive(id, false);
}

void SDProject::ResetMessages(int page)
{
    if (page < 0 || page > 5)
        return;
    for (int g = page; g <= 5; ++g)
        ResetMessageGroup(g);
}

void SDProject::ResetMessageGroup(int group)
{
    if (m_design)
        m_design->GetMessageManager().ResetGroup(group);
}

std::vector<std::string> SDProject::GetActiveMessages() const
{
    return m_design ? m_design->GetMessageManager().GetAllActiveMessageTexts() : std::vector<std::string>();
}

std::vector<std::string> SDProject::GetActiveMessagesFromGroup(int group) const
{
    if (!m_design)
        return {};
    return m_design->GetMessageManager().GetActiveGroupMessageTexts(group);
}

std::vector<std::string> SDProject::GetPageMessages(int group) const
{
    std::vector<std::string> texts;
    for (const std::string& t : GetActiveMessagesFromGroup(group))
        texts.push_back(FillMessagePlaceholders(GetModuleType(), t, GetUnitSystemDisplay().utf8_string()));
    return texts;
}

double SDProject::LiquidValue(const char* key, int liquidId) const
{
    const DetailData* d = FindLiquidDetail(key, liquidId);
    return d ? d->GetDoubleValue() : 0.0;
}

void SDProject::CheckIonBalance(int liquidId)
{
    // A deviation beyond the tolerance matters once sodium or chloride was added to balance it.
    const double c = LiquidValue("liquid/sum.c.meql", liquidId), a = LiquidValue("liquid/sum.a.meql", liquidId);
    const double deviation = a + c > 0.0 ? std::abs(c - a) / (a + c) : 0.0;
    const bool balanced =
        LiquidValue("liquid/na.plus.meql", liquidId) > 0.0 || LiquidValue("liquid/cl.plus.meql", liquidId) > 0.0;
    m_design->GetMessageManager().SetActive(SDM_WATER_ANALYSIS_3,
                                            deviation > Setting("tol.balance") / 100.0 && balanced);
}

void SDProject::CheckCarbonateHardness(int liquidId)
{
    m_design->GetMessageManager().SetActive(SDM_WATER_ANALYSIS_1,
                                            Setting("kh.gsc.limit") > LiquidValue("summary/kh_gsc", liquidId));
}

void SDProject::CheckWeakAnions(int liquidId)
{
    m_design->GetMessageManager().SetActive(SDM_WATER_ANALYSIS_2,
                                            LiquidValue("summary/a2_a1a2", liquidId) > Setting("a2.a1a2.limit"));
}

void SDProject::CheckMissingIons(int liquidId)
{
    bool missing = false;
    for (const char* key : {"liquid/ca.meql", "liquid/mg.meql", "liquid/na.meql", "liquid/cl.meql", "liquid/hco3.meql"})
        missing = missing || !(LiquidValue(key, liquidId) > 0.0);
    m_design->GetMessageManager().SetActive(SDM_WATER_ANALYSIS_18, missing);
}

void SDProject::SetMessagesAnalysis(int liquidId)
{
    CalculateSummary(liquidId);
    if (!m_design)
        return;
    CheckIonBalance(liquidId);
    CheckCarbonateHardness(liquidId);
    CheckWeakAnions(liquidId);
    auto& m = m_design->GetMessageManager();
    m.SetActive(SDM_WATER_ANALYSIS_0, LiquidValue("liquid/toc", liquidId) > 0.0);
    m.SetActive(SDM_WATER_ANALYSIS_17, LiquidValue("liquid/fe2.meql", liquidId) > 0.0);
    CheckMissingIons(liquidId);
}

void SDProject::CheckRegenerantConsumption(SDStepComponent& stepComponent, const std::string& process)
{
    const std::string& rm = stepComponent.GetConfig().regenerant;
    if (rm.empty())
        return;
    DetailData limit = GetSetting("rmb.limit.high", rm, "-", process == "GS" ? "GS" : "-");
    if (!limit.IsOk())
        limit = GetSetting("rmb.limit.high", rm);
    if (limit.IsOk() && stepComponent.GetResult().rmb > limit.GetDoubleValue())
        m_design->GetMessageManager().SetActive(SDM_DIMENSIONING_10, true);
}

void SDProject::CheckFilterVelocity(SDFilter& filter, const std::string& process)
{
    // The permitted band is the setting's range, not its default.
    DetailData v = GetSetting("v.max.init", "-", "-", process);
    if (!v.IsOk())
        v = GetSetting("v.max.init");
    if (!v.IsOk())
        return;
    const double velocity = filter.GetResult()->velocity;
    if (velocity > v.GetMaxValue())
        m_design->GetMessageManager().SetActive(SDM_DIMENSIONING_9, true);
    if (velocity < v.GetMinValue())
        m_design->GetMessageManager().SetActive(SDM_DIMENSIONING_8, true);
}

void SDProject::CheckSpecificFlowRate(SDCompartment& compartment, const std::string& resinType)
{
    const double limit = resinType == "WAC"   ? Setting("svb.max.wac")
                         : resinType == "SAC" ? Setting("svb.max.sac")
                                              : 0.0;
    if (compartment.GetResult().svb > limit)
        m_design->GetMessageManager().SetActive(SDM_DIMENSIONING_11, true);
}

void SDProject::CheckBedDepth(SDComponent& component, double maximumPressureDrop)
{
    auto& m = m_design->GetMessageManager();
    const SDComponentResult& r = component.GetResult();
    if (Setting("sh.min.limit") > r.shMin)
        m.SetActive(SDM_DIMENSIONING_6, true);
    if (r.shMax > Setting("sh.max.limit"))
        m.SetActive(SDM_DIMENSIONING_7, true);
    if (maximumPressureDrop < r.pressureDrop)
        m.SetActive(SDM_DIMENSIONING_14, true);
}

void SDProject::SetMessagesDesign()
{
    if (!m_design)
        return;
    auto& m = m_design->GetMessageManager();
    for (int id : {8, 9, 11, 12, 13, 10})
        m.SetActive(id, false);
    for (std::size_t n = 1; n <= m_design->GetSDStepCount(); ++n)
    {
        SDStep& step = m_design->GetSDStep(n);
        const SDStepConfig& config = step.GetConfig();
        for (const auto& sc : step.GetStepComponents())
            CheckRegenerantConsumption(*sc, config.process);
        for (const auto& filter : step.GetFilters())
        {
            CheckFilterVelocity(*filter, config.process);
            for (const auto& compartment : filter->GetCompartments())
            {
                CheckSpecificFlowRate(*compartment, config.resinType);
                for (const auto& component : compartment->GetComponents())
                    CheckBedDepth(*component, compartment->GetResult().dpmax);
            }
        }
    }
    if (GetDouble("project/wnetto") < 0.0)
        m.SetActive(SDM_REGENERATION_21, true);
}

double SDProject::GetMaxInjectionTime(const std::string& regenerant) const
{
    // Sulphuric acid before a downstream decarbonator must not stay too long on the resin.
    if (regenerant == "H2SO4" && HasDecarbonatorDownStream())
        if (const DetailData limit = GetSetting("t.in.max.decarbonatordownstream", "H2SO4"); limit.IsOk())
            return limit.GetDoubleValue();
    return 9999.0;
}

void SDProject::InitializeRegenerationSequence()
{
    for (const SDStepInfo& info : m_steps)
        InitOperatingDefaults(info);
}

} // namespace iex::sd
