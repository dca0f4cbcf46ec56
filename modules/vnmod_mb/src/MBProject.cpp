#include <vnmod_mb/MBDesign.h>
#include <vnmod_mb/MBDesignAdaptor.h>
#include <vnmod_mb/MBProject.h>

#include <vnproject/AsciiText.h>
#include <vnproject/DatabaseAccess.h>
#include <vnproject/MessagePlaceholders.h>
#include <vnproject/Settings.h>
#include <vnproject/groups/IEXProjectData.h>

#include <vncore/KeptMasterCatalogue.h>
#include <vndb/ProjectDatabase.h>

#include <uuid/uuid.h>

#include <cstdio>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace iex::mb
{

MBProject::MBProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId, bool copy,
                     const LoggerRef& logger)
    : IEXProject(moduleVersion, moduleMasterVersion, masterVersion, projectId, copy, logger)
{
    SetModuleType("MB");
}

MBProject::~MBProject()
{
    m_allocator.reset();
    m_design.reset();
}

// ---- detail access ------------------------------------------------------------------------

double MBProject::GetDouble(const wxString& name, int step, int filter, int compartment, int component) const
{
    const DetailData* d = FindDetail(name, step, filter, compartment, component);
    return d ? d->GetDoubleValue() : 0.0;
}

bool MBProject::GetBool(const wxString& name, int step, int filter, int compartment, int component) const
{
    const DetailData* d = FindDetail(name, step, filter, compartment, component);
    return d && d->GetBoolValue();
}

wxString MBProject::GetText(const wxString& name, int step, int filter, int compartment, int component) const
{
    const DetailData* d = FindDetail(name, step, filter, compartment, component);
    return d ? d->GetStringValue() : wxString();
}

DetailData& MBProject::Detail(const wxString& name, int step, int filter, int compartment, int component)
{
    DetailData* d = FindDetail(name, step, filter, compartment, component);
    if (!d)
        throw std::runtime_error("Detail: " + name.ToStdString() + " doesn't exist.");
    return *d;
}

DetailData MBProject::GetSetting(const std::string& name, const std::string& regenerant, const std::string& resin,
                                 const std::string& process) const
{
    return Settings::GetSetting(GetModuleType(), name, regenerant, resin, process);
}

double MBProject::Setting(const std::string& name, const std::string& regenerant, const std::string& resin,
                          const std::string& process) const
{
    const DetailData d = GetSetting(name, regenerant, resin, process);
    return d.IsOk() ? d.GetDoubleValue() : 0.0;
}

std::string MBProject::MakeUuidText(const unsigned char bytes[16])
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

std::array<int, 4> SingleFilterStepIndexes(const wxString& key, int step)
{
    if (step <= 0)
        return {-1, -1, -1, -1};
    // Asked for every detail a design reads or writes: the prefixes are compared as they stand.
    const bool resin = asciitext::StartsWith(key, "compcomp/");
    const bool compartment = resin || asciitext::StartsWith(key, "compartment/");
    return {step, compartment || asciitext::StartsWith(key, "filter/") ? 1 : -1, compartment ? 1 : -1,
            resin || asciitext::StartsWith(key, "stepcomp/") ? 1 : -1};
}

wxString MBProject::GetArrangementType() const { return GetText("arrangement/type"); }

// ---- loading and defaults -----------------------------------------------------------------

void MBProject::LoadDefaultDetailGroups()
{
    DetailList& details = GetProjectData()->GetDetails();
    for (const char* group : {"project", "arrangement", "liquid", "cost"})
        details.LoadGroup(GetModuleType(), group);
}

void MBProject::InsertDefaultLiquids()
{
    for (int id : {0, 1, 2, 3, 20})
    {
        DetailList& d = GetProjectData()->InsertLiquid(id)->GetDetails();
        d.LoadGroup("BASE", "liquid");
        d.LoadGroup("IX", "liquid");
        // The characteristic quantities every ion-exchange water carries, which the analysis
        // pages show under each water.
        d.LoadGroup("BASE", "summary");
        d.LoadGroup(GetModuleType(), "summary");
    }
}

void MBProject::AllocateArrangement()
{
    m_allocator = MakeArrangementAllocator(GetProjectData(), wxString(GetModuleType()));
    if (!m_allocator)
        throw std::invalid_argument("Unknown mixed-bed design kind \"" + GetArrangementType().ToStdString() +
                                    "\": expected MB, MBCHECK or RTUMB.");
    m_allocator->Allocate();
    ArrangementAllocated();
}

void MBProject::ChangeArrangement()
{
    m_allocator = MakeArrangementAllocator(GetProjectData(), wxString(GetModuleType()));
    if (!m_allocator)
        throw std::invalid_argument("Unknown mixed-bed design kind \"" + GetArrangementType().ToStdString() +
                                    "\": expected MB, MBCHECK or RTUMB.");
    m_allocator->ReAllocate();
    ArrangementAllocated();
    ApplyArrangementDefaults();
}

bool MBProject::Load()
{
    const bool ok = Project::Load();
    if (ok)
    {
        LoadDefaultDetailGroups();
        InsertDefaultLiquids();
        // A stored project whose design kind is empty is laid out as the standard mixed bed
        // rather than refused, so that it still opens (a new one has the catalogue's kind). A
        // module with the one kind lays out any other text as that kind.
        if (GetArrangementType().empty() || (HasOneDesignKind() && GetArrangementType() != "MB"))
            Detail("arrangement/type").SetValue(wxString("MB"));
        AllocateArrangement();
        UpdateUnitSystems();
        if (GetProjectId() != 0 && RelaysStoredProject())
        {
            // The tree read first was laid out for the kind of a new project: it is laid out
            // anew for the kind the project holds (a second resin of another kind goes), given
            // that kind's defaults, and the stored values are read again over them.
            ChangeArrangement();
            Project::Load();
        }
        else if (GetProjectId() == 0)
        {
            InitializeNewProject();
            InitializeNewSteps();
            for (int id : {0, 1, 2, 3, 20})
                InitializeLiquid(GetLiquid(id));
        }
    }
    if (DesignsOnLoad())
    {
        if (ok && GetProjectId() != 0)
            StandInForResinsTheCatalogueLacks();
        CreateDesign();
        if (!m_storedFlags.empty())
            ApplyMessageFlags(m_storedFlags);
    }
    return ok;
}

// A stored resin that the catalogue does not hold (a project saved under an older catalogue, or
// brought from another installation) has no capacity model, and the design refused the whole
// project. A default resin of the catalogue stands in, held as a change of resin: for a bed the
// default of its kind, which a bed without a resin name is designed with; for a ready-to-use
// unit, which holds one charge, the first default charge its resins page lists. The stored
// project keeps the old name until it is saved.
void MBProject::StandInForResinsTheCatalogueLacks()
{
    const std::vector<DBObjects::Resin> held = KeptMasterCatalogue::GetResins(GetModuleType());
    const bool readyToUse = GetArrangementType() == "RTUMB";
    for (int k = 1; k <= (readyToUse ? 1 : 2); ++k)
    {
        DetailData* name = FindDetail("compcomp/resin.name", 1, 1, 1, k);
        if (!name || name->GetStringValue().empty())
            continue;
        const std::string stored = name->GetStringValue().utf8_string();
        if (std::any_of(held.begin(), held.end(), [&](const DBObjects::Resin& r) { return r.resin == stored; }))
            continue;
        std::string standIn;
        if (readyToUse)
        {
            std::vector<std::string> charges;
            for (const DBObjects::Resin& r : held)
                if (r.processid == "RTUMB" && r.status == "D")
                    charges.push_back(r.resin);
            if (!charges.empty())
                standIn = *std::min_element(charges.begin(), charges.end());
        }
        else
        {
            const bool cation = k == 1;
            standIn = KeptMasterCatalogue::GetDefaultResin(GetModuleType(), "MB", cation ? "C" : "A",
                                                           cation ? "SAC" : "SBA");
        }
        if (standIn.empty())
            continue;
        name->SetValue(wxString::FromUTF8(standIn));
        name->SetChanged(true);
    }
}

void MBProject::InitializeNewProject()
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
        return value;
    };
    const std::pair<const char*, const char*> contact[] = {
        {"/Licensee/Name", "project/ac.name"},   {"/Licensee/Location", "project/ac.location"},
        {"/Licensee/Agent", "project/ac.agent"}, {"/Licensee/Phone", "project/ac.phone"},
        {"/Licensee/Fax", "project/ac.fax"},     {"/Licensee/Mail", "project/ac.mail"}};
    for (const auto& [parameter, key] : contact)
        if (DetailData* d = FindDetail(key))
            d->SetValue(wxString::FromUTF8(userText(parameter)));
    if (DetailData* country = FindLiquidDetail("liquid/country", 1))
        country->SetValue(wxString::FromUTF8(userText("/Settings/Country")));
    if (DetailData* type = FindLiquidDetail("liquid/water.type", 1))
        type->SetValue(wxString("WT_UNKNOWN"));
    InitializeNewCurrency();
}

void MBProject::InitializeNewCurrency()
{
    std::string currency;
    ProjectDatabase::GetUserParameter("/Settings/Currency", currency, std::string());
    if (DetailData* d = FindDetail("cost/currency"))
        d->SetValue(wxString::FromUTF8(currency));
    double rate = ProjectDatabase::GetConversionRate(currency);
    if (rate == 0.0)
        rate = 1.0;
    if (DetailData* d = FindDetail("cost/currency.rate"))
        d->SetValue(rate);
}

void MBProject::ApplyArrangementDefaults()
{
    auto set = [&](const char* key, double value, int step, int filter = -1, int compartment = -1,
                   int component = -1) {
        if (DetailData* d = FindDetail(key, step, filter, compartment, component))
            d->SetValue(value);
    };
    const std::pair<const char*, const char*> stepDefaults[] = {
        {"step/t.bw", "bwsep.time.init"}, {"step/bwsep.time", "bwsep.time.init"}, {"step/t.drain", "t.drain.init"},
        {"step/v.mix", "v.mix.init"},     {"step/t.mix", "t.mix.init"},           {"step/t.cyc", "t.cyc.init"}};
    for (const auto& [key, setting] : stepDefaults)
        set(key, Setting(setting), 1);
    set("filter/ds.gum", Setting("ds.gum.init"), 1, 1);
    const wxString kind = GetArrangementType();
    const bool rtu = kind == "RTUMB";
    const StepData* step = GetProjectData() ? GetProjectData()->GetStep(1) : nullptr;
    const int components = step ? step->GetStepComponentCount() : 0;
    for (int i = 1; i <= components; ++i)
    {
        const std::string rm = i == 1 ? "HCl" : "NaOH";
        set("stepcomp/v.in1", Setting("v.in.init"), 1, -1, -1, i);
        set("stepcomp/bv.ww.in", Setting(i == 1 ? "bv.ww.c.init" : "bv.ww.a.init", rm), 1, -1, -1, i);
        if (DetailData* d = FindDetail("stepcomp/rm", 1, -1, -1, i))
            d->SetValue(wxString(rm));
        set("stepcomp/rmb", Setting("rmb.init", rm), 1, -1, -1, i);
        set("stepcomp/konz.d", Setting("konzd.init", rm), 1, -1, -1, i);
        set("stepcomp/konz.a1", Setting("konza1.init", rm), 1, -1, -1, i);
        set("stepcomp/konz.a2", Setting("konza2.init", rm), 1, -1, -1, i);
        set("stepcomp/reg.temp", Setting("reg.temp.init", rm), 1, -1, -1, i);
    }
    set("compartment/h.fb.ratio.in", Setting("h.fb.ratio.limit"), 1, 1, 1);
    // The kind fixes only the type of each resin; the user picks the products on the resins page.
    const std::vector<std::pair<int, const char*>> types =
        rtu ? std::vector<std::pair<int, const char*>>{{1, "RTUMB"}}
            : std::vector<std::pair<int, const char*>>{{1, "SAC"}, {2, "SBA"}};
    if (kind == "MB" || kind == "MBCHECK" || rtu)
        for (const auto& [component, type] : types)
            if (DetailData* d = FindDetail("compcomp/resin.type", 1, 1, 1, component))
                d->SetValue(wxString(type));
}

// ---- calculation --------------------------------------------------------------------------

std::unique_ptr<MBDesign> MBProject::CreateNewBedDesign() { return MBDesignAdaptor().CreateDesign(this); }

std::pair<std::string, std::string> MBProject::CapacityModelOf(int, const std::string& function) const
{
    return {function, "-"};
}

std::vector<std::string> MBProject::CapacityParametersOf(int) const { return MixedBedCapacityParameters(); }

void MBProject::InitBackwashVelocity()
{
    DetailData* d = FindDetail("step/v.bw", 1);
    if (d && d->NeedsInit())
    {
        d->SetValue(0.0);
        d->SetNeedsInit(false);
    }
}

void MBProject::InitializeFastRinseVolume()
{
    DetailData* cycle = FindDetail("step/cyclerinse", 1);
    DetailData* bv = FindDetail("step/bv.fast.in", 1);
    if (!cycle || !bv)
        return;
    if (!cycle->HasChanged() && !bv->NeedsInit() && bv->GetDoubleValue() != 0.0)
        return;
    if (bv->HasChanged())
        return;
    bv->SetValue(Setting(cycle->GetBoolValue() ? "bv.fast.cycle.init" : "bv.fast.init"));
    bv->SetNeedsInit(false);
}

double MBProject::DefaultRatio() const
{
    // The catalogue's default of the detail: a detail read back from a stored project does not
    // carry its default value with it.
    for (const auto& a : DatabaseAccess::Get().GetAttributes(GetModuleType(), "step"))
        if (a.vname == "ratio.sac.sba")
        {
            double value = 0.0;
            std::from_chars(a.vdefault.data(), a.vdefault.data() + a.vdefault.size(), value);
            return value;
        }
    return 0.0;
}

namespace
{
MBMessageManager* MessagesOf(const std::unique_ptr<IEXDesign>& design)
{
    return design ? DesignMessages(*design) : nullptr;
}
} // namespace

MBDesign* MBProject::GetDesign() { return dynamic_cast<MBDesign*>(m_design.get()); }

void MBProject::DropDesign() { m_design.reset(); }

void MBProject::CreateDesign()
{
    // The new design brings its own message flags: those of the design it replaces go with it.
    m_design = CreateMixedBedDesign(*this);
}

void MBProject::SaveDesignCosts(MBDesign& design) { MBDesignAdaptor::SaveCostResults(*this, design.GetResult().costResult); }

void MBProject::SaveDesign()
{
    if (m_design)
        SaveMixedBedDesign(*this, *m_design);
}

void MBProject::CalculateDesign()
{
    InitBackwashVelocity();
    InitializeFastRinseVolume();
    if (DetailData* manual = FindDetail("step/use.manual.ratio", 1); manual && !manual->GetBoolValue() && !KeepsEnteredRatio())
        if (DetailData* ratio = FindDetail("step/ratio.sac.sba", 1))
            ratio->SetValue(DefaultRatio());
    // Whether the design sizes the bed's vessel in this run (none given, or the one it sized
    // last): that diameter is kept as the design's, to be sized again by the next run. A check
    // and a ready-to-use unit are given their vessel.
    const wxString kind = GetArrangementType();
    DetailData* diameter = FindDetail("filter/d", 1, 1);
    DetailData* sized = kind != "RTUMB" && kind != "MBCHECK" ? FindDetail("filter/d.calculated", 1, 1) : nullptr;
    const bool sizes = diameter && sized &&
                       (!(diameter->GetDoubleValue() > 0.0) ||
                        (sized->GetDoubleValue() > 0.0 && diameter->GetDoubleValue() == sized->GetDoubleValue()));
    // The design treats the water as the feed calculation derives it from the analysis. The
    // analysis page designs right after normalising what was entered, which leaves a calculated
    // carbon dioxide at the 0 of its closed field until the feed calculation follows: a design
    // made then would size the anion resin without it, and would stay so wherever no later
    // design replaces it. A blend to be mixed anew is still mixed by the design's own feed
    // calculation.
    CalculateFeedAheadOfDesign();
    CreateDesign();
    m_design->Run();
    SaveDesign();
    if (diameter && sized)
        sized->SetValue(sizes ? diameter->GetDoubleValue() : 0.0);
    m_storedFlags.clear();
}

double MBProject::CalculateRatio()
{
    CalculateDesign();
    return GetDouble("compartment/component.ratio", 1, 1, 1);
}

MBProject::RatioProposal MBProject::ProposeRatioSafetyFactor(double minimum, double maximum)
{
    // Raising a resin's safety factor enlarges that resin; the bed's volume balance may undo it,
    // so the search stops after a fixed number of designs or when the ratio no longer moves.
    constexpr int kMaxSteps = 30;
    RatioProposal r;
    r.minimum = minimum;
    r.maximum = maximum;
    auto anionPerCation = [&] {
        const double c = CalculateRatio();
        return std::isfinite(c) && c > 0.0 ? 1.0 / c : 0.0;
    };
    r.ratio = anionPerCation();
    if (!(r.ratio > 0.0) || (r.ratio >= minimum && r.ratio <= maximum) || GetBool("project/nk.manual.overwrite") ||
        GetBool("step/use.manual.ratio", 1))
        return r;
    r.outside = true;
    // Too little anion resin below the band, too little cation resin above it.
    r.component = r.ratio < minimum ? 2 : 1;
    DetailData& sf = Detail("compcomp/sf", 1, 1, 1, r.component);
    r.currentFactor = sf.GetDoubleValue();
    double factor = r.currentFactor > 0.0 ? r.currentFactor : 1.0;
    double ratio = r.ratio;
    try
    {
        for (int step = 0; step < kMaxSteps; ++step)
        {
            factor *= r.component == 2 ? minimum / ratio : ratio / maximum;
            if (!std::isfinite(factor) || factor > 1e3)
                break;
            sf.SetValue(factor);
            const double next = anionPerCation();
            const bool moved = std::abs(next - ratio) > 1e-9 * std::max(1.0, ratio);
            ratio = next;
            if (r.component == 2 ? ratio >= minimum : ratio <= maximum)
            {
                r.reachable = true;
                r.proposedFactor = factor;
                break;
            }
            if (!moved || !(ratio > 0.0))
                break;
        }
    }
    catch (...)
    {
        sf.SetValue(r.currentFactor);
        CalculateDesign();
        throw;
    }
    // The trial designs leave nothing behind: the factor and the results are those the user had.
    sf.SetValue(r.currentFactor);
    CalculateDesign();
    return r;
}

void MBProject::ChangeCationRegenerant(const wxString& regenerant, int leadStep)
{
    const std::string rm = regenerant.ToStdString();
    Detail("stepcomp/rm", 1, -1, -1, 1).SetValue(regenerant);
    auto set = [&](const char* key, const char* setting) {
        if (DetailData* d = FindDetail(key, 1, -1, -1, 1))
            d->SetValue(Setting(setting, rm));
    };
    set("stepcomp/rmb", "rmb.init");
    set("stepcomp/konz.d", "konzd.init");
    // Sulphuric acid turns to two dilutions only where the catalogue's table asks for a first
    // portion at the feed's calcium share.
    const bool asked = TabulatedFirstPortion() > 0.0;
    if (leadStep > 0)
        UpdateCationDilution(asked, true, leadStep);
    UpdateCationDilution(asked, true);
}

double MBProject::TabulatedFirstPortion() const
{
    // The more of the cations is calcium, the larger the weak first dilution: a step table over
    // the feed's calcium share.
    const DetailData* ca = FindLiquidDetail("liquid/ca_gsc", 0);
    const double share = ca ? ca->GetDoubleValue() : 0.0;
    const auto table = KeptMasterCatalogue::GetTabular(GetModuleType(), "ca.tds", "-");
    double p = 0.0;
    if (!table.empty())
    {
        p = table.front().second;
        for (const auto& [key, value] : table)
            if (key <= share)
                p = value;
    }
    return p;
}

void MBProject::UpdateCationDilution(bool forceProgressive, bool reset, int step)
{
    const wxString rm = GetText("stepcomp/rm", 1, -1, -1, 1);
    const std::string regenerant = rm.ToStdString();
    DetailData& flag = Detail("stepcomp/progressive", step, -1, -1, 1);
    const bool stored = flag.GetBoolValue();
    const bool progressive = rm == "H2SO4" && (stored || forceProgressive);
    flag.SetValue(progressive);
    // The project's changed flag tells the recalculation whether the dilution scheme moved; it
    // is assigned, so a rule that keeps the scheme clears it. What closing asks to save is the
    // project window's mark, which this rule leaves alone.
    SetChanged(progressive != stored);
    double c1 = GetDouble("stepcomp/konz.a1", step, -1, -1, 1);
    double c2 = GetDouble("stepcomp/konz.a2", step, -1, -1, 1);
    double portion = GetDouble("stepcomp/konz.a1.portion", step, -1, -1, 1);
    if (progressive)
    {
        if (!(c1 > 0.0) || reset)
        {
            const double p = TabulatedFirstPortion();
            portion = p > 0.0 ? p : Setting("konza1.portion.min");
            c1 = Setting("konza1.init", regenerant);
            c2 = Setting("konza2.init", regenerant);
        }
    }
    else
    {
        c2 = 0.0;
        portion = 100.0;
        if (!(c1 > 0.0) || reset)
            c1 = Setting("konza2.init", regenerant);
    }
    Detail("stepcomp/konz.a1", step, -1, -1, 1).SetValue(c1);
    Detail("stepcomp/konz.a2", step, -1, -1, 1).SetValue(c2);
    Detail("stepcomp/konz.a1.portion", step, -1, -1, 1).SetValue(portion);
    if (DetailData* second = FindDetail("stepcomp/konz.a2.portion", step, -1, -1, 1))
        second->SetValue(100.0 - portion);
}

LiquidData MBProject::GetProductWater()
{
    // The mixed bed polishes: its product is the demineralised water of the end point.
    LiquidData* product = GetLiquid(20);
    return product ? *product : LiquidData(GetLogger());
}

double MBProject::GetProductWaterFlow() { return GetDouble("project/qnetto"); }

std::vector<std::pair<std::string, std::vector<std::string>>> MBProject::DoGetGraphicConfigTypes()
{
    if (GetArrangementType() == "RTUMB")
        return {{"DEMI_RTU_MIXED_BED", {"DEMI_MIXED_BED"}}};
    return {{"DEMI_MIXED_BED", {"DEMI_MIXED_BED", "DEMI_MIXED_BED_RESIN2"}}};
}

// ---- messages -----------------------------------------------------------------------------

void MBProject::ApplyMessageFlags(const std::vector<long>& words)
{
    MBMessageManager* messages = MessagesOf(m_design);
    if (!messages)
        return;
    std::vector<uint32_t> w;
    for (long x : words)
        w.push_back(static_cast<uint32_t>(x));
    messages->SetMessageFlags(w);
}

void MBProject::DoLoadMsgsFlags()
{
    // Read before the design of the loaded project exists: kept and handed to it.
    const DetailData* a = FindDetail("project/msg.flags.1");
    const DetailData* b = FindDetail("project/msg.flags.2");
    m_storedFlags = {a ? a->GetLongValue() : 0L, b ? b->GetLongValue() : 0L};
    ApplyMessageFlags(m_storedFlags);
}

std::vector<long> MBProject::GetMessagesBitFlags() const
{
    const MBMessageManager* messages = MessagesOf(m_design);
    if (!messages)
        return m_storedFlags.empty() ? std::vector<long>{0} : m_storedFlags;
    std::vector<long> words;
    for (uint32_t w : messages->GetMessageFlags())
        words.push_back(static_cast<long>(w));
    return words;
}

void MBProject::SetMessage(MBMessages id, bool active)
{
    if (MBMessageManager* messages = MessagesOf(m_design))
        messages->SetActive(id, active);
}

std::vector<std::string> MBProject::GetActiveMessages() const
{
    const MBMessageManager* messages = MessagesOf(m_design);
    return messages ? messages->GetAllActiveMessageTexts() : std::vector<std::string>();
}

std::vector<std::string> MBProject::GetActiveMessagesFromGroup(int group) const
{
    const MBMessageManager* messages = MessagesOf(m_design);
    return messages ? messages->GetActiveGroupMessageTexts(group) : std::vector<std::string>();
}

std::vector<std::string> MBProject::GetPageMessages(int group) const
{
    // Translated, their placeholders filled from the catalogue in the display units.
    std::vector<std::string> texts;
    for (const std::string& t : GetActiveMessagesFromGroup(group))
        texts.push_back(FillMessagePlaceholders(GetModuleType(), t, GetUnitSystemDisplay().utf8_string()));
    return texts;
}

} // namespace iex::mb
