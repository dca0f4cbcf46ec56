#include <vnmod_ro/ROLiquids.h>
#include <vnmod_ro/ROProject.h>

#include <vnroengine/VesselArray.h>

#include "ROCatalogue.h"
#include "RODetailHelpers.h"
#include "ROPassConsistency.h"

#include <vnproject/DatabaseAccess.h>
#include <vnproject/groups/DesignSnapshot.h>
#include <vnproject/groups/DetailUtility.h>
#include <vnproject/groups/HandedOnWater.h>
#include <vnproject/Settings.h>
#include <vncommon/messages/SaturationAdvice.h>
#include <vncommon/report/ROPassDiagram.h>

#include <wx/translation.h>

#include <vndb/ProjectDatabase.h>

#include <uuid/uuid.h>

#include <wx/datetime.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <unordered_map>
#include <string_view>
#include <stdexcept>

using ro_detail::Narrow;
using ro_detail::Number;

namespace {

std::string Location(int pass, int stage, int element, int stream)
{
    std::string text;
    if (pass >= 0)
        text += " pass " + std::to_string(pass);
    if (stage >= 0)
        text += " stage " + std::to_string(stage);
    if (element >= 0)
        text += " element " + std::to_string(element);
    if (stream >= 0)
        text += " stream " + std::to_string(stream);
    return text;
}

DetailData RequireSetting(const std::string& name, const std::string& process, const std::string& resin)
{
    DetailData d = Settings::GetSetting("RO", name, "-", resin, process);
    if (!d.IsOk())
        throw std::runtime_error("Reverse osmosis: the master data hold no single setting \"" + name +
                                 "\" for element \"" + resin + "\" and process \"" + process + "\"");
    return d;
}

std::string UserParameter(const std::string& name)
{
    std::string value;
    try {
        DatabaseAccess::Get().GetUserParameter(name, value, std::string());
    } catch (const std::exception&) {
        value.clear();
    }
    return value;
}

} // namespace

std::string FormatGuid(const unsigned char bytes[16])
{
    std::string text;
    char buffer[3];
    for (int i = 0; i < 16; ++i) {
        std::snprintf(buffer, sizeof buffer, "%02X", static_cast<unsigned>(bytes[i]));
        text += buffer;
        if (i == 3 || i == 5 || i == 7 || i == 9)
            text += '-';
    }
    return text;
}

ROProject::ROProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId, bool copy,
                     LoggerRef logger)
    : Project(std::make_unique<ROProjectData>(logger), logger),
      m_messageManager(ro_messages::Catalogue(), ro_messages::Groups(), ro_messages::DisplayOrder())
{
    SetUnitSystems();
    SetModuleType("RO");
    SetModuleVersion(moduleVersion);
    SetModuleMaster(moduleMasterVersion);
    SetMasterVersion(masterVersion);
    SetProjectId(projectId);
    SetCopy(copy);
}

ROProject::~ROProject() = default;

// --- Detail access --------------------------------------------------------------------------

namespace {

using KeptNames = std::map<std::string, wxString, std::less<>>;

// The name converted as an implicit wxString of it converts it, with its text (both kept for the
// life of the thread).
const KeptNames::value_type& KeptDetailEntry(std::string_view name)
{
    thread_local KeptNames names;
    auto it = names.find(name);
    if (it == names.end()) {
        const std::string text(name);
        it = names.emplace(text, wxString(text.c_str())).first;
    }
    return *it;
}

const wxString& KeptDetailName(std::string_view name)
{
    return KeptDetailEntry(name).second;
}

} // namespace

const wxString& ROProject::DetailName(const char* name)
{
    // Names are mostly literals, met again and again at one address: a table by address answers
    // them after one comparison of the text (an address that now holds another text is looked
    // up by its text again).
    thread_local std::unordered_map<const char*, const KeptNames::value_type*> byAddress;
    if (byAddress.size() >= 4096) // names formed in passing leave addresses behind
        byAddress.clear();
    const KeptNames::value_type*& kept = byAddress[name];
    if (!kept || kept->first != name)
        kept = &KeptDetailEntry(name);
    return kept->second;
}

const wxString& ROProject::DetailName(const std::string& name)
{
    return KeptDetailName(name);
}

DetailData& ROProject::Detail(const wxString& name, int pass, int stage, int element, int stream)
{
    DetailData* d = GetProjectData()->FindDetail(name, pass, stage, element, stream);
    if (!d)
        throw std::runtime_error("Reverse osmosis: detail " + Narrow(name) + " is missing" +
                                 Location(pass, stage, element, stream));
    return *d;
}

DetailData& ROProject::LiquidDetail(const wxString& name, long liquid)
{
    DetailData* d = FindLiquidDetail(name, liquid);
    if (!d)
        throw std::runtime_error("Reverse osmosis: detail " + Narrow(name) + " is missing in liquid " +
                                 std::to_string(liquid));
    return *d;
}

double ROProject::GetDouble(const wxString& name, int pass, int stage, int element, int stream)
{
    return Number(Detail(name, pass, stage, element, stream));
}

long ROProject::GetLong(const wxString& name, int pass, int stage, int element, int stream)
{
    const DetailData& d = Detail(name, pass, stage, element, stream);
    if (std::holds_alternative<double>(d.GetVariant()))
        return std::lround(d.GetDoubleValue());
    return d.GetLongValue();
}

bool ROProject::GetBool(const wxString& name, int pass, int stage, int element, int stream)
{
    return Detail(name, pass, stage, element, stream).GetBoolValue();
}

std::string ROProject::GetText(const wxString& name, int pass, int stage, int element, int stream)
{
    return ro_detail::TextOf(Detail(name, pass, stage, element, stream));
}

double ROProject::SettingDouble(const std::string& name, const std::string& process, const std::string& resin)
{
    return ro_catalogue::Number(name, process, resin, [&] { return Number(RequireSetting(name, process, resin)); });
}

bool ROProject::OptionalSettingDouble(const std::string& name, const std::string& process, double& value,
                                      const std::string& resin)
{
    const DetailData setting = Settings::GetSetting("RO", name, "-", resin, process);
    if (!setting.IsOk())
        return false;
    value = Number(setting);
    return true;
}

long ROProject::SettingLong(const std::string& name, const std::string& process, const std::string& resin)
{
    return ro_catalogue::Whole(name, process, resin, [&] {
        const DetailData d = RequireSetting(name, process, resin);
        if (std::holds_alternative<double>(d.GetVariant()))
            return std::lround(d.GetDoubleValue());
        return d.GetLongValue();
    });
}

std::string ROProject::SettingText(const std::string& name, const std::string& process, const std::string& resin)
{
    return ro_catalogue::Text(name, process, resin,
                              [&] { return RequireSetting(name, process, resin).GetStdStringValue(); });
}

// --- Project overrides -----------------------------------------------------------------------

const ROProjectData* ROProject::GetProjectData() const
{
    return dynamic_cast<const ROProjectData*>(Project::GetProjectData());
}

ROProjectData* ROProject::GetProjectData()
{
    return dynamic_cast<ROProjectData*>(Project::GetProjectData());
}

bool ROProject::Load()
{
    if (!Project::Load())
        return false;
    DetailList& details = GetProjectData()->GetDetails();
    details.LoadGroup("RO", "project");
    details.LoadGroup("RO", "arrangement");
    details.LoadGroup("RO", "cost");
    UpdateUnitSystems();
    const bool newProject = GetProjectId() <= 0;
    AllocateArrangement(newProject);

    const long storedVersion = GetLong("project/mversion");
    const long storedMaster = GetLong("project/master.version");
    ro_detail::SetNumber(Detail("project/mversion"), GetModuleVersion());
    ro_detail::SetNumber(Detail("project/master.version"), GetMasterVersion());
    // A design whose status was taken back to none after it had been designed holds results of
    // other inputs (an older catalogue, flows made to agree): it runs again when reached.
    Detail("arrangement/recalculate")
        .SetValue(storedMaster < GetMasterVersion() || (GetStatus() == 0 && GetHighStatus() > 0));

    if (newProject) {
        GetProjectData()->SetId(0);
        uuid_t bytes;
        uuid_generate(bytes);
        const wxString guid = wxString::FromUTF8(FormatGuid(bytes));
        Detail("project/prj.uuid").SetValue(guid);
        GetProjectData()->SetProjectUuid(guid);
        Detail("project/mtype").SetValue(wxString("RO"));
        static const char* const contact[][2] = {
            {"/Licensee/Name", "project/ac.name"},   {"/Licensee/Location", "project/ac.location"},
            {"/Licensee/Agent", "project/ac.agent"}, {"/Licensee/Phone", "project/ac.phone"},
            {"/Licensee/Fax", "project/ac.fax"},     {"/Licensee/Mail", "project/ac.mail"}};
        for (const auto& row : contact)
            Detail(row[1]).SetValue(wxString::FromUTF8(UserParameter(row[0])));
        LiquidDetail("liquid/country", 1).SetValue(wxString::FromUTF8(UserParameter("/Settings/Country")));
        const std::string currency = UserParameter("/Settings/Currency");
        Detail("cost/currency").SetValue(wxString::FromUTF8(currency));
        double rate = 1.0;
        try {
            rate = ProjectDatabase::GetConversionRate(currency);
        } catch (const std::exception&) {
            rate = 1.0;
        }
        Detail("cost/currency.rate").SetValue(rate == 0.0 || !std::isfinite(rate) ? 1.0 : rate);
        return true;
    }

    const long passCount = GetLong("arrangement/pass.count");
    if (storedVersion <= 1) {
        Detail("pass/flux.decline.ratio", 1).SetValue(GetDouble("pass/flux.decline", 1));
        if (passCount > 1)
            Detail("pass/flux.decline.ratio", 2).SetValue(GetDouble("pass/flux.decline", 2));
        InitializeLiquid(GetProjectData()->GetLiquid(20));
    }
    if (storedVersion > 1 && storedVersion <= 3)
        InitializeLiquid(GetProjectData()->GetLiquid(20));
    if (storedVersion <= 13)
        Detail("pass/recirculation.conc.local", 1).SetValue(GetBool("pass/recirculation.conc", 1));
    if (storedVersion <= 25 && passCount > 1)
        Detail("pass/partial", 2).SetValue(GetBool("pass/blending.perm", 2));
    for (long p = 1; p <= passCount && p <= 2; ++p) {
        if (GetLong("pass/stage.count", p) < 2 && GetText("pass/erd.type", p) == "BP")
            Detail("pass/erd.type", p).SetValue(wxString("NO"));
        // A file written before the achieved recovery was kept: its stored results were
        // designed at the pass's recovery (a design never achieves zero).
        if (GetDouble("pass/recovery.achieved", p) <= 0.0)
            ro_detail::SetNumber(Detail("pass/recovery.achieved", p), GetDouble("pass/recovery.rate", p));
    }
    // A stored or imported design whose flows disagree with its recovery is made one plant as
    // the design page keeps it; its results came from flows (or an array) it no longer has, so
    // it runs again when opened and asks to be saved. Its status goes back to none, as for
    // results of an older catalogue, so that once stored (an import saves at once) neither its
    // pages nor its report show those results before a design has run. One that forms no plant
    // stays as it is: the design refuses it with the fields named.
    MakeOnePlant();
    return true;
}

std::string ROProject::MakeOnePlant()
{
    bool matched = false;
    const bool otherArray = ro_consistency::ResultsOfAnotherArray(*this);
    std::string refusal = ro_consistency::MakeConsistent(*this, &matched);
    if ((refusal.empty() && matched) || otherArray) {
        Detail("arrangement/recalculate").SetValue(true);
        GetProjectData()->ResetStatusWithoutHigh();
        SetChanged(true);
    }
    return refusal;
}

std::string ROProject::ImportRefusal()
{
    // An imported step is read after loading: its flows are made to agree here, and what is
    // left forms no plant.
    return MakeOnePlant();
}

long ROProject::StorePermeateThrottleStages(int pass, bool throttling)
{
    ROProjectData& data = *GetProjectData();
    const DetailData* count = data.FindDetail("pass/stage.count", pass, -1, -1, -1);
    const int stages = count ? static_cast<int>(std::lround(Number(*count))) : 0;
    std::vector<double> pressures;
    for (int s = 1; s <= std::clamp(stages, 0, 4); ++s) {
        const DetailData* pressure = data.FindDetail("stage/pressure.perm", pass, s, -1, -1);
        pressures.push_back(pressure ? Number(*pressure) : 0.0);
    }
    const long mask = PermeateThrottleStages(throttling, stages, pressures);
    if (DetailData* kept = data.FindDetail("pass/throttling.stages", pass, -1, -1, -1))
        kept->SetValue(mask);
    return mask;
}

void ROProject::CompleteReportDetails()
{
    const DetailData* passCount = FindDetail("arrangement/pass.count");
    const int passes = passCount ? static_cast<int>(std::lround(Number(*passCount))) : 1;
    for (int pass = 1; pass <= std::clamp(passes, 1, 2); ++pass)
        if (const DetailData* throttling = GetProjectData()->FindDetail("pass/throttling.perm", pass, -1, -1, -1))
            StorePermeateThrottleStages(pass, throttling->GetBoolValue());
}

bool ROProject::Save()
{
    return Project::Save();
}

// --- Snapshots and runs ------------------------------------------------------------------------

// Held in the binary snapshot form rather than as the project document: the undo history stores
// one after every design edit and restores one on every undo, redo and comparison run, and the
// compressed document takes some 100 ms to write and read back against some 4 ms for the
// snapshot (BM_DesignStoredAndRestoredByForm), a pause after every edit.
void ROProject::SaveDesignToMemory(wxMemoryOutputStream& stream)
{
    ROProjectData* data = GetProjectData();
    const bool readable = data->ExtractInfo();
    const std::string bytes = designsnapshot::Write(*data, readable);
    stream.Write(bytes.data(), bytes.size());
}

void ROProject::LoadDesignFromMemory(const wxMemoryOutputStream& stream)
{
    const wxStreamBuffer* buffer = stream.GetOutputStreamBuffer();
    const char* bytes = static_cast<const char*>(buffer->GetBufferStart());
    const std::size_t size = stream.GetLength();
    // Runs stored by earlier versions hold the project document.
    if (!designsnapshot::IsSnapshot(bytes, size)) {
        GetProjectData()->LoadFromMemory(stream);
        AllocateArrangement(false);
        return;
    }
    switch (designsnapshot::Apply(bytes, size, *GetProjectData())) {
    case designsnapshot::Restore::Unreadable: return;
    case designsnapshot::Restore::Document: {
        // Groups or keys this tree lacks are added as the project document adds them.
        ROProjectData own(GetLogger());
        if (!designsnapshot::Rebuild(bytes, size, own))
            return;
        wxMemoryOutputStream document;
        own.SaveToMemory(document);
        GetProjectData()->LoadFromMemory(document);
        break;
    }
    case designsnapshot::Restore::Done: GetProjectData()->ExtractInfo(); break;
    }
    AllocateArrangement(false);
}

// The runs belong to the project's data, so that saving stores them and a reopened project
// shows them; adding, removing or renaming one is a change of the project.
void ROProject::AddRun(const wxString& label, std::unique_ptr<wxMemoryOutputStream> snapshot)
{
    GetProjectData()->GetStoredRuns().emplace_back(label, std::move(snapshot));
    SetChanged(true);
}

void ROProject::ClearRuns()
{
    GetProjectData()->GetStoredRuns().clear();
}

unsigned ROProject::GetRunCount() const
{
    return static_cast<unsigned>(GetProjectData()->GetStoredRuns().size());
}

wxMemoryOutputStream& ROProject::GetRunSnapshot(unsigned index)
{
    auto& runs = GetProjectData()->GetStoredRuns();
    if (index >= runs.size() || !runs[index].second)
        throw std::out_of_range("invalid run index");
    return *runs[index].second;
}

ROProject::Run& ROProject::GetRun(unsigned index)
{
    auto& runs = GetProjectData()->GetStoredRuns();
    if (index >= runs.size())
        throw std::out_of_range("invalid run index");
    return runs[index];
}

void ROProject::RemoveRun(unsigned index)
{
    auto& runs = GetProjectData()->GetStoredRuns();
    if (index >= runs.size())
        throw std::out_of_range("invalid run index");
    runs.erase(runs.begin() + index);
    SetChanged(true);
}

// --- Product and waste water -----------------------------------------------------------------

namespace {

// The CO2 and bicarbonate of a stored water made to agree with its pH (SplitCarbonAtPh).
void AgreeCarbonWithPh(LiquidData& water)
{
    Liquid liquid = LoadLiquidFromLiquidData(water);
    liquid.SplitCarbonAtPh();
    DetailUtility::SaveCarbonToDetailList(liquid, water.GetDetails());
}

} // namespace

LiquidData ROProject::GetProductWater()
{
    const long status = GetStatus();
    if ((status == 2 || status == 3) && m_design && m_design->GetPassCount() > 0) {
        LiquidData product = handed_water::OutletWater(GetLogger(), wxString("WT_PERMEATE"),
                                                       LiquidDetail("liquid/country", 0).GetStringValue());
        ROPass* last = m_design->GetPass(m_design->GetPassCount());
        if (last && last->GetLiquid(5)) {
            // The next step works the CO2 out from pH and bicarbonate: they are made to agree.
            Liquid permeate = *last->GetLiquid(5);
            permeate.SplitCarbonAtPh();
            SaveLiquidToLiquidData(permeate, product);
        }
        HandOnAsCalculated(product);
        return product;
    }
    if (status >= 4) {
        LiquidDetail("liquid/balance.ph", 20).SetValue(false);
        LiquidData product = *GetProjectData()->GetLiquid(20);
        AgreeCarbonWithPh(product);
        HandOnAsCalculated(product);
        return product;
    }
    return LiquidData(GetLogger());
}

LiquidData ROProject::GetWasteWater()
{
    LiquidData waste = handed_water::OutletWater(GetLogger(), LiquidDetail("liquid/water.type", 1).GetStringValue(),
                                                 LiquidDetail("liquid/country", 0).GetStringValue());
    if (m_design && m_design->GetPassCount() > 0) {
        ROPass* first = m_design->GetPass(1);
        if (first && first->GetLiquid(3))
            SaveLiquidToLiquidData(*first->GetLiquid(3), waste);
    }
    HandOnAsCalculated(waste);
    return waste;
}

double ROProject::GetProductWaterFlow()
{
    return GetDouble("pass/flow.perm.final", static_cast<int>(GetLong("arrangement/pass.count")));
}

double ROProject::GetWasteWaterFlow()
{
    return GetDouble("pass/flow.conc.final", 1);
}

// --- Feed operations -------------------------------------------------------------------------

void ROProject::ResetFeed(int liquid)
{
    Project::ResetFeed(liquid, "mg/l");
}

void ROProject::InitializeLiquid(LiquidData* liquid)
{
    Project::InitializeLiquid(liquid, "mg/l");
}

void ROProject::SetFlowRateToRawFlowRate()
{
    const double flow = GetDouble("pass/flow.feed.raw", 1);
    const long target = GetLong("arrangement/feed.count") < 2 ? 1 : 0;
    LiquidDetail("liquid/flow.rate", target).SetValue(flow);
    // The plant's feed (liquid 0) is the sum of its feeds: with one feed it is that feed's flow at
    // once, so that no page or printout keeps the feed flow of an earlier design.
    if (target == 1)
        LiquidDetail("liquid/flow.rate", 0).SetValue(flow);
    UpdateWasteFlow();
}

void ROProject::Specification()
{
    const long feeds = GetLong("arrangement/feed.count");
    double sum = 0.0;
    for (long n = 1; n <= feeds; ++n)
        sum += Number(LiquidDetail("liquid/flow.rate", n));
    LiquidDetail("liquid/flow.rate", 0).SetValue(sum);
}

void ROProject::CopyDesign(const ROProjectData& from, ROProjectData& to)
{
    CopyDesignValues(from, to, 1, 4);
}

void ROProject::HandleConcentrateFlowPerVessel(long& vessels, double flow, double minimum)
{
    vessels = vessel_array::ConcentrateLimitedVessels(vessels, flow, minimum);
}

// --- Messages --------------------------------------------------------------------------------

void ROProject::SetMessage(bool active, ROMessages id)
{
    m_messageManager.SetActive(id, active);
}

void ROProject::ActivateMessage(ROMessages id)
{
    m_messageManager.SetActive(id, true);
}

void ROProject::ActivateMessage(ROMessages id, int pass)
{
    m_messageManager.SetActive(id, true);
    m_messagePasses[id].insert(pass);
}

void ROProject::ResetMessageGroup(ROMessageGroups group)
{
    m_messageManager.ResetGroup(group);
    if (auto g = m_messageManager.FindGroup(group); g != m_messageManager.GroupsEnd())
        for (int32_t id : g->ids)
            m_messagePasses.erase(id);
}

void ROProject::ResetMessages(int kind)
{
    if (kind == 0) {
        ResetMessageGroup(RO_GROUP_ANALYSIS);
        ResetMessageGroup(RO_GROUP_DESIGN);
    } else if (kind == 1) {
        ResetMessageGroup(RO_GROUP_DESIGN);
    }
}

namespace {

// The concentrate values whose excess raises the saturation message, in the order of the
// overview's scaling box, named as it names them.
struct SaturationValue
{
    const char* key;
    const char* name;
    bool firstPass;  // raises the message on pass 1
    bool secondPass; // on pass 2
};
constexpr SaturationValue kSaturationValues[] = {
    {"stream/lsi", "LSI", false, true},          {"stream/sdsi", "S&DSI", true, false},
    {"stream/ccpp", "CCPP", false, true},        {"stream/ca3po42", "Ca3(PO4)2", true, true},
    {"stream/caso4", "CaSO4", true, true},       {"stream/baso4", "BaSO4", true, true},
    {"stream/srso4", "SrSO4", true, true},       {"stream/sio2", "SiO2", true, true},
    {"stream/caf2", "CaF2", true, true},         {"stream/mgoh2", "Mg(OH)2", true, true}};

} // namespace

// What the saturation message adds for the plant as designed: the values over their limit in
// the concentrate of any pass in use, and which of them acid does not lower, so that the advice
// to adjust the pH does not stand alone where it cannot help. Empty when none is flagged.
std::string ROProject::SaturationDetailText() const
{
    const DetailData* passCount = FindDetail("arrangement/pass.count");
    const int passes = passCount ? static_cast<int>(std::lround(Number(*passCount))) : 1;
    std::vector<std::string> over;
    for (const SaturationValue& v : kSaturationValues)
        for (int p = 1; p <= std::clamp(passes, 1, 2); ++p) {
            if (!(p == 1 ? v.firstPass : v.secondPass))
                continue;
            const DetailData* d = FindDetail(v.key, p, -1, -1, 3);
            if (!d || d->GetRangeFlag() <= 0)
                continue;
            over.push_back(v.name);
            break;
        }
    return saturation_advice::Text(over);
}

std::vector<std::string> ROProject::GetActiveMessageTexts(ROMessageGroups group) const
{
    // In the group's order; a message that one pass (or both) raised says which, in the words
    // of the pass pages' tabs ("... (Pass 2)"). Such a text is translated here, before the
    // passes are named: no catalogue entry holds the text with its passes, so the message list
    // would show it untranslated.
    std::vector<std::string> texts;
    const auto g = m_messageManager.FindGroup(group);
    if (g == m_messageManager.GroupsEnd())
        return texts;
    const DetailData* passCount = FindDetail("arrangement/pass.count");
    const bool twoPasses = passCount && Number(*passCount) > 1.0;
    for (int32_t id : g->ids) {
        const auto it = m_messageManager.FindMessage(id);
        if (it == m_messageManager.MessagesEnd() || !it->active)
            continue;
        std::string text = it->text;
        std::string added;
        if (id == RO_MSG_SATURATION)
            if (const std::string detail = SaturationDetailText(); !detail.empty())
                added = " " + detail;
        if (const auto passes = m_messagePasses.find(id); twoPasses && passes != m_messagePasses.end()) {
            std::string which;
            for (int pass : passes->second)
                which += (which.empty() ? "" : ", ") + (wxGetTranslation("Pass") + wxString::Format(" %d", pass)).utf8_string();
            added += " (" + which + ")";
        }
        if (!added.empty())
            text = wxGetTranslation(wxString::FromUTF8(text)).utf8_string() + added;
        texts.push_back(text);
    }
    return texts;
}

bool ROProject::IsMessageActive(ROMessages id) const
{
    auto it = m_messageManager.FindMessage(id);
    return it != m_messageManager.MessagesEnd() && it->active;
}

bool ROProject::HasCalculationFailedMessage() const
{
    for (ROMessages id : {RO_MSG_CALCULATION_FAILED, RO_MSG_FAILED_OSMOTIC, RO_MSG_FAILED_RECOVERY,
                          RO_MSG_FAILED_ITERATIONS})
        if (IsMessageActive(id))
            return true;
    return false;
}

bool ROProject::HasSaturationMessage() const
{
    return IsMessageActive(RO_MSG_SATURATION);
}

bool ROProject::HasDesignLimitMessage() const
{
    for (ROMessages id : {RO_MSG_FEED_FLOW_HIGH, RO_MSG_CONC_FLOW_LOW, RO_MSG_FLUX_MAX, RO_MSG_FEED_PRESSURE_HIGH,
                          RO_MSG_BETA, RO_MSG_LEAD_FLUX, RO_MSG_ELEMENT_RECOVERY})
        if (IsMessageActive(id))
            return true;
    return false;
}

int ROProject::MessageLevelOfFlags(const std::vector<uint32_t>& words)
{
    const std::vector<uint32_t> current = m_messageManager.GetMessageFlags();
    m_messageManager.SetMessageFlags(words);
    const int level = HasCalculationFailedMessage() ? 3 : HasDesignLimitMessage() ? 2 : HasSaturationMessage() ? 1 : 0;
    m_messageManager.SetMessageFlags(current);
    return level;
}

void ROProject::UpdateDiscontinuedElementMessages(int pass)
{
    ResetMessageGroup(RO_GROUP_DISCONTINUED);
    const auto& map = ro_messages::DiscontinuedElements();
    for (int s = 1; s <= 4; ++s) {
        auto it = map.find(GetText("stage/element.type", pass, s));
        if (it != map.end())
            ActivateMessage(it->second);
    }
}

std::vector<long> ROProject::DoGetMsgsFlags()
{
    std::vector<long> words;
    for (uint32_t w : m_messageManager.GetMessageFlags())
        words.push_back(static_cast<long>(w));
    return words;
}

// The drawing shows a dosing point only where the design doses (each pass's pH adjustment), an
// energy-recovery device only where the first pass has one (a turbocharger or an isobaric
// device; a booster recovers nothing), a second pass with its own pump when the plant has one,
// the stages of each pass, and the post-treatment steps in their order. The drawing's kind comes
// with its own configuration; the further configurations switch on what this design has.
std::vector<std::pair<std::string, std::vector<std::string>>> ROProject::DoGetGraphicConfigTypes()
{
    const auto flag = [this](const char* key, int pass) {
        const DetailData* d = FindDetail(key, pass);
        return d && d->GetBoolValue();
    };
    const auto stages = [this](int pass) {
        const DetailData* d = FindDetail("pass/stage.count", pass);
        return std::to_string(std::clamp(d ? d->GetLongValue() : 1L, 1L, 4L));
    };
    const bool doses = flag("pass/adjust.ph", 1);
    const DetailData* erdType = FindDetail("pass/erd.type", 1);
    const std::string erd = erdType ? erdType->GetStdStringValue() : std::string();
    const bool recovers = erd == "HT" || erd == "IB";
    const DetailData* passes = FindDetail("arrangement/pass.count");
    const bool twoPasses = passes && passes->GetLongValue() >= 2;

    std::string graphic;
    std::vector<std::string> configs;
    if (twoPasses) {
        if (recovers) {
            graphic = doses ? "RO_PLANT_TWO_PASS_ERD" : "RO_PLANT_TWO_PASS_PLAIN_ERD";
            configs.push_back(doses ? "RO_PLANT_7" : "RO_PLANT_8");
        } else {
            graphic = doses ? "RO_PLANT_TWO_PASS" : "RO_PLANT_TWO_PASS_PLAIN";
            configs.push_back(doses ? "RO_PLANT_5" : "RO_PLANT_6");
        }
        configs.push_back("RO_P1_STAGES_" + stages(1));
        configs.push_back("RO_P2_STAGES_" + stages(2));
        if (flag("pass/adjust.ph", 2))
            configs.push_back("RO_DOSING_2");
    } else {
        if (recovers) {
            graphic = doses ? "RO_PLANT_ERD" : "RO_PLANT_PLAIN_ERD";
            configs.push_back(doses ? "RO_PLANT_3" : "RO_PLANT_4");
        } else {
            graphic = doses ? "RO_PLANT" : "RO_PLANT_PLAIN";
            configs.push_back(doses ? "RO_PLANT_1" : "RO_PLANT_2");
        }
        configs.push_back("RO_STAGES_" + stages(1));
    }

    // The post-treatment steps after the permeate, at most four places; a longer sequence says
    // that further steps follow in the last one.
    std::vector<std::string> steps;
    const DetailData* count = FindDetail("arrangement/treat.count");
    const long treatments = count ? count->GetLongValue() : 0;
    for (long n = 1; n <= treatments && n < 100; ++n) {
        TreatmentData* treatment = GetProjectData() ? GetProjectData()->GetTreatment(n) : nullptr;
        if (!treatment)
            break;
        const DetailData* type = treatment->GetDetails().TryGetDetail("treat/type");
        const std::string key = type ? type->GetStdStringValue() : std::string();
        if (!key.empty() && key != "PTS_PERMEATE")
            steps.push_back(key);
    }
    if (!steps.empty()) {
        configs.push_back("RO_POST");
        for (std::size_t i = 0; i < steps.size() && i < 4; ++i)
            configs.push_back(i == 3 && steps.size() > 4 ? std::string("RO_POST_4_MORE")
                                                         : "RO_POST_" + std::to_string(i + 1) + "_" + steps[i]);
    }
    return {{graphic, configs}};
}

void ROProject::DoLoadMsgsFlags()
{
    const DetailData* first = GetProjectData()->FindDetail("project/msg.flags.1", -1, -1, -1, -1);
    const DetailData* second = GetProjectData()->FindDetail("project/msg.flags.2", -1, -1, -1, -1);
    const auto word = [](const DetailData* d) -> uint32_t {
        if (!d)
            return 0u;
        return static_cast<uint32_t>(static_cast<unsigned long>(std::lround(Number(*d))) & 0xFFFFFFFFul);
    };
    m_messageManager.SetMessageFlags({word(first), word(second)});
}

void ROProject::WriteMessageFlags()
{
    const std::vector<long> words = GetMsgsFlags();
    if (!words.empty())
        ro_detail::SetNumber(Detail("project/msg.flags.1"), static_cast<double>(words[0]));
    if (words.size() >= 2)
        ro_detail::SetNumber(Detail("project/msg.flags.2"), static_cast<double>(words[1]));
}

void ROProject::AddCalculationNote(const std::string& text)
{
    for (const std::string& existing : m_calculationNotes)
        if (existing == text)
            return;
    m_calculationNotes.push_back(text);
    GetLogger().Log("ROProject: " + text);
}

double ROProject::GuardedDivide(double numerator, double denominator, const std::string& what)
{
    if (denominator == 0.0 || !std::isfinite(denominator) || !std::isfinite(numerator)) {
        AddCalculationNote(what);
        return 0.0;
    }
    const double value = numerator / denominator;
    if (!std::isfinite(value)) {
        AddCalculationNote(what);
        return 0.0;
    }
    return value;
}

// --- Water-analysis and design-requirement checks --------------------------------------------------

void ROProject::SetMessagesAnalysis(int liquid)
{
    const auto value = [&](const char* name) { return Number(LiquidDetail(name, liquid)); };
    SetMessage(value("liquid/sdi") > SettingDouble("sdi.limit"), RO_MSG_SDI);
    SetMessage(value("liquid/toc") > SettingDouble("toc.limit"), RO_MSG_TOC);
    SetMessage(value("liquid/turbidity") > SettingDouble("turbidity.limit"), RO_MSG_TURBIDITY);
    SetMessage(value("liquid/cl.free") > SettingDouble("cl.free.limit"), RO_MSG_CHLORINE);

    const double tolerance = SettingDouble("tol.balance") / 100.0;
    const double c = value("liquid/sum.c.meql");
    const double a = value("liquid/sum.a.meql");
    const double imbalance = c + a > 0.0 ? std::fabs(c - a) / (c + a) : 0.0;
    const bool balanced = value("liquid/na.plus.meql") > 0.0 || value("liquid/cl.plus.meql") > 0.0;
    SetMessage(imbalance > tolerance && balanced, RO_MSG_BALANCE);

    SetMessage(value("liquid/al.mgl") > SettingDouble("al.limit"), RO_MSG_ALUMINIUM);
    SetMessage(value("liquid/mn.mgl") > SettingDouble("mn.limit"), RO_MSG_MANGANESE);
    SetMessage(value("liquid/fe2.mgl") > SettingDouble("fe2.limit"), RO_MSG_IRON);
}

bool ROProject::CheckSpecification()
{
    const std::string text = GetText("project/prj.no");
    for (unsigned char c : text)
        if (!(c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'))
            return true;
    return false;
}
