#include <vnmod_sd/SDDesign.h>
#include <vnmod_sd/SDProject.h>

#include <vnproject/DatabaseAccess.h>
#include <vnproject/Settings.h>
#include <vnproject/groups/DetailUtility.h>
#include <vnproject/groups/IEXProjectData.h>

#include <wx/intl.h>

#include <uuid/uuid.h>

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
        s.title = dealk ? "Dealkalization" : "Softening";
        return s;
    };
    switch (m_info.dsType)
    {
    case 1:
    {
        SDStepInfo s = make(1, 1, STEP_DEALKALIZATION);
        s.title = wxGetTranslation("Dealkalization");
        m_steps.push_back(s);
        break;
    }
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
    d.LoadGroup(GetModuleType(), "summary");
}

void SDProject::AllocateArrangement(bool reset)
{
    for (int id = 0; id <= 3; ++id)
        AllocateLiquid(id);
    AllocateLiquid(20);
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
    const std::string type = GetModuleType();
    std::shared_ptr<FilterData> layeredFilter;
    long filterCount = 0;
    for (const SDStepInfo& info : m_steps)
    {
        const bool fresh = data->GetStep(info.stepNo) == nullptr;
        StepData* step = data->InsertStep(info.stepNo, true);
        step->GetDetails().LoadGroup(type, "step");
        ComponentData* sc = step->InsertComponent(info.componentNo);
        sc->GetDetails().LoadGroup(type, "stepcomp");

        FilterData* filter = nullptr;
        if (m_info.isLayered && info.stepNo == 2 && layeredFilter)
            filter = step->InsertFilter(info.filterNo, layeredFilter);
        else
        {
            auto shared = data->InsertFilter(++filterCount);
            filter = step->InsertFilter(info.filterNo, shared);
            layeredFilter = shared;
        }
        filter->GetDetails().LoadGroup(type, "filter");
        CompartmentData* compartment = filter->InsertCompartment(info.compartmentNo);
        compartment->GetDetails().LoadGroup(type, "compartment");
        compartment->InsertComponent(info.componentNo)->GetDetails().LoadGroup(type, "compcomp");

        Detail("step/type", info.stepNo).SetValue(info.config);
        Detail("step/process", info.stepNo).SetValue(info.process);
        Detail("stepcomp/resin.class", info.stepNo, -1, -1, info.componentNo).SetValue(info.kind);
        if (reset || fresh)
            InitializeStep(info);
    }
}

// Master-data defaults of a new or re-arranged step: regenerant, its dose and concentrations,
// and the catalogue's first resin of the step's kind.
void SDProject::InitializeStep(const SDStepInfo& info)
{
    const int s = info.stepNo;
    const std::string rm = info.regenerant.ToStdString();
    const std::string process = info.process.ToStdString();
    Detail("step/rm", s).SetValue(info.regenerant);
    const bool gs = process == "GS";
    if (info.stepType == STEP_SOFTENING)
    {
        DetailData rmb = GetSetting(GetRmbDetailName(STEP_SOFTENING), rm, "-", gs ? "GS" : "-");
        Detail("step/rmb", s).SetValue(rmb.IsOk() ? rmb.GetDoubleValue() : 120.0);
    }
    for (const char* key : {"konz.d", "konz.a1", "konz.a2"})
        Detail(wxString("step/") + key, s).SetValue(Setting(key, rm));
    const wxString resin = info.config == "WAC" ? "WAC dealk macro 1" : "SAC softening gel 1";
    Detail("compcomp/resin.type", s, info.filterNo, info.compartmentNo, info.componentNo).SetValue(info.config);
    Detail("compcomp/resin.name", s, info.filterNo, info.compartmentNo, info.componentNo).SetValue(resin);
}

void SDProject::InitializeProjectIdentity()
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
    if (newProject)
    {
        InitializeProjectIdentity();
        if (DetailData* q = FindDetail("project/qbrutto"); q && q->GetDoubleValue() == 0.0)
            q->SetValue(Setting("flow.rate.init"));
    }
    // A first design, so that messages and leakage limits are there before any calculation.
    m_design = CreateSDDesign(*this);
    if (!m_pendingFlags.empty())
        ApplyMessageFlags(m_pendingFlags);
    return true;
}

// ---- calculation --------------------------------------------------------------------------

void SDProject::CalculateGrossThroughput()
{
    Detail("project/wbrutto").SetValue(GetDouble("project/qbrutto") * GetDouble("project/lz"));
}

void SDProject::CalculateDesign()
{
    // Group 6 (costs) belongs to the project: it survives the rebuild of the design.
    std::vector<long> keep;
    if (m_design)
        keep = GetMessagesBitFlags();
    std::unique_ptr<SDDesign> design = CreateSDDesign(*this);
    if (!keep.empty())
    {
        std::vector<uint32_t> words;
        for (long w : keep)
            words.push_back(static_cast<uint32_t>(w));
        design->GetMessageManager().SetMessageFlags(words);
    }
    design->Run();
    WriteSDDesignResults(*this, *design);
    m_design = std::move(design);
    // The blend of several feeds is now in liquid 0: it is recomputed only on request.
    if (DetailData* feeds = FindDetail("arrangement/feed.count"); feeds && feeds->GetLongValue() >= 2)
        if (DetailData* blend = FindDetail("arrangement/calculate.blend"))
            blend->SetValue(false);
}

void SDProject::CalculateCost()
{
    CalculateDesign();
}

std::pair<double, double> SDProject::CalculateHardnessLeakageLimits()
{
    std::unique_ptr<SDDesign> design = CreateSDDesign(*this);
    const auto [atMinimum, atMaximum] = design->GetHardnessLeakageLimits();
    m_design = std::move(design);
    return {atMaximum, atMinimum};
}

double SDProject::GetProductWaterFlow()
{
    return GetDouble("project/qnetto");
}

LiquidData SDProject::GetProductWater()
{
    if (const LiquidData* product = GetLiquid(20))
        return *product;
    return LiquidData(GetLogger());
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
    if (!m_design || page < 0 || page > 5)
        return;
    for (int g = page; g <= 5; ++g)
        m_design->GetMessageManager().ResetGroup(g);
}

std::vector<std::string> SDProject::GetActiveMessagesFromGroup(int group) const
{
    if (!m_design)
        return {};
    return m_design->GetMessageManager().GetActiveGroupMessageTexts(group);
}

void SDProject::SetMessagesAnalysis(int liquidId)
{
    CalculateSummary(liquidId);
    if (!m_design)
        return;
    auto& m = m_design->GetMessageManager();
    auto liquid = [&](const char* key) {
        const DetailData* d = FindLiquidDetail(key, liquidId);
        return d ? d->GetDoubleValue() : 0.0;
    };
    m.SetActive(SDM_WATER_ANALYSIS_1, Setting("kh.gsc.limit") > liquid("summary/kh_gsc"));
    m.SetActive(SDM_WATER_ANALYSIS_2, liquid("summary/a2_a1a2") > Setting("a2.a1a2.limit"));
    m.SetActive(SDM_WATER_ANALYSIS_0, liquid("liquid/toc") > 0.0);
    m.SetActive(SDM_WATER_ANALYSIS_17, liquid("liquid/fe2.meql") > 0.0);
}

} // namespace iex::sd
