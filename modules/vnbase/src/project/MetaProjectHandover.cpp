#include <vnbase/project/MetaProject.h>

#include <charconv>
#include <cstdlib>

#include <cmath>

#include <fmt/format.h>

#include <vncore/IonTable.h>
#include <vncore/KeptMasterCatalogue.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vnproject/AsciiText.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <variant>
#include <vector>
#include <vnproject/DetailData.h>
#include <vnproject/DetailReplaceMapping.h>

#include <memory>
#include <vnproject/UnitSystemManager.h>
#include <vnproject/groups/HandedFlow.h>
#include <vnproject/groups/PassData.h>
#include <vnproject/groups/ROProjectData.h>
#include <vnproject/XmlText.h>
#include <vnproject/HelperThreads.h>
#include <vnproject/ModuleBase.h>

#include <wx/intl.h>
#include <wx/numformatter.h>
#include <wx/log.h>

namespace {

bool IsReverseOsmosis(const std::string& type)
{
    return type == "RO" || type == "VOZI";
}

DetailData* Find(DetailList& list, const wxString& key)
{
    return list.TryGetDetail(key);
}

// The detail's value as text; empty when the list lacks it or it holds no text.
wxString TextOf(DetailList& list, const wxString& key)
{
    const DetailData* d = Find(list, key);
    const wxString* text = d ? std::get_if<wxString>(&d->GetVariant()) : nullptr;
    return text ? *text : wxString();
}

} // namespace

// Water handover ----------------------------------------------------------------------------

namespace water_handover {

void SwitchBalancingOn(DetailList& liquid, bool& balancingTurnedOn)
{
    DetailData* automatic = Find(liquid, "liquid/balance.auto");
    if (!automatic || automatic->GetBoolValue())
        return;
    automatic->SetValue(true);
    if (DetailData* ph = Find(liquid, "liquid/balance.ph"))
        ph->SetValue(true);
    balancingTurnedOn = true;
}

namespace {
void MergeFreeIon(DetailList& liquid, const wxString& freeIon, const wxString& target, bool& ionsMerged,
                  wxString& names)
{
    DetailData* name = Find(liquid, "liquid/" + freeIon + ".name");
    // Only an ion the user named is moved. The catalogue gives each free ion its key as a
    // placeholder name, which no user gave it.
    if (!name || name->GetStringValue().empty() || name->GetStringValue() == freeIon)
        return;
    if (!names.empty())
        names += ", ";
    names += name->GetStringValue();
    DetailData* freeMeql = Find(liquid, "liquid/" + freeIon + ".meql");
    DetailData* freeOrig = Find(liquid, "liquid/" + freeIon + ".orig");
    DetailData* unit = Find(liquid, "liquid/" + target + ".unit");
    DetailData* meql = Find(liquid, "liquid/" + target + ".meql");
    DetailData* orig = Find(liquid, "liquid/" + target + ".orig");
    const double amount = freeMeql ? freeMeql->GetDoubleValue() : 0.0;
    if (meql)
        meql->SetValue(meql->GetDoubleValue() + amount);
    if (orig && unit)
        orig->SetValue(orig->GetDoubleValue() + IonTable::Instance().ConvertFromMeql(amount, target.utf8_string(),
                                                                                     unit->GetStringValue().utf8_string()));
    name->SetValue(wxString());
    if (freeOrig)
        freeOrig->SetValue(0.0);
    if (freeMeql)
        freeMeql->SetValue(0.0);
    ionsMerged = true;
}

// Whether a water type describes the filtrate of a membrane filtration.
bool IsFiltrateType(const wxString& type, const wxString& filtrateType)
{
    return type.EndsWith("_MFUF") || (!filtrateType.empty() && type == filtrateType);
}

// Whether a water type states what a membrane filtration did to the water: its filtrate, or a
// silt density below 3, which only a filtration upstream gives. Neither holds for the raw water.
bool IsFiltrateStatement(const wxString& type)
{
    return type.EndsWith("_MFUF") || type.EndsWith("_SDI_3");
}

bool OffersWaterType(const std::string& moduleType, const wxString& type)
{
    if (type.empty())
        return false;
    const std::string wanted = type.utf8_string();
    for (const DBObjects::Watertype& offered : KeptMasterCatalogue::GetWaterTypes(moduleType))
        if (offered.watertype == wanted)
            return true;
    return false;
}
} // namespace

void MergeFreeIons(DetailList& liquid, bool& ionsMerged, wxString& mergedIonNames)
{
    MergeFreeIon(liquid, "x1", "na", ionsMerged, mergedIonNames);
    MergeFreeIon(liquid, "x2", "na", ionsMerged, mergedIonNames);
    MergeFreeIon(liquid, "y1", "cl", ionsMerged, mergedIonNames);
    MergeFreeIon(liquid, "y2", "cl", ionsMerged, mergedIonNames);
}

} // namespace water_handover

bool MetaProject::IsWaterProject(const ProjectData* data) const
{
    if (!data)
        return false;
    const wxString type = data->GetModuleType();
    for (const char* t : {"CP", "MB", "RO", "VOZI", "SD", "VE", "VEC"})
        if (type == t)
            return true;
    return false;
}

void MetaProject::CopyFeedAnalyses(Project& source, Project& target, bool& ionsMerged, bool& balancingTurnedOn,
                                   wxString& mergedIonNames)
{
    DetailData* sourceCount = source.FindDetail("arrangement/feed.count", -1, -1, -1, -1);
    DetailData* targetCount = target.FindDetail("arrangement/feed.count", -1, -1, -1, -1);
    if (!sourceCount || !targetCount)
        return;
    const long n = sourceCount->GetLongValue();
    targetCount->SetValue(n);
    std::vector<long> liquids;
    if (n == 1)
        liquids = {1};
    else if (n > 1)
        for (long i = 0; i <= n; ++i)
            liquids.push_back(i);
    const std::string sourceType = source.GetModuleType();
    const std::string targetType = target.GetModuleType();
    // The water type the ultrafiltration hands its successor (none when it hands on nothing yet).
    wxString filtrateType;
    if (sourceType == "UF" && targetType != "UF" && !liquids.empty()) {
        try {
            filtrateType = TextOf(source.GetProductWater().GetDetails(), "liquid/water.type");
        } catch (const std::exception&) {
        }
    }
    for (long i : liquids) {
        LiquidData* from = source.GetProjectData()->GetLiquid(i);
        LiquidData* to = target.GetProjectData()->GetLiquid(i);
        if (!from || !to)
            continue;
        DetailList& details = to->GetDetails();
        // An ultrafiltration's water types are its own, not ones another module designs with: the
        // step taking over its water keeps the water type it had (the catalogue's default when it
        // had none). The type stays a text, as every reader of it expects.
        const bool keepOwnType = sourceType == "UF" && targetType != "UF";
        wxString ownType = keepOwnType ? TextOf(details, "liquid/water.type") : wxString();
        const wxString rawType = keepOwnType ? TextOf(from->GetDetails(), "liquid/water.type") : wxString();
        details.LoadGroup("BASE", "liquid");
        // A type the step holds because it stood below the ultrafiltration describes its filtrate;
        // in front of it the step treats the raw water: the raw water's type where the step's
        // module designs with it. Else a type the module designs raw water with stays (ground
        // water is handed on as brackish water), and a type that states a membrane filtration (a
        // filtrate, a silt density below 3) gives way to the catalogue's default, so that the user
        // is asked.
        if (keepOwnType && !ownType.empty() && water_handover::IsFiltrateType(ownType, filtrateType)) {
            if (water_handover::OffersWaterType(targetType, rawType))
                ownType = rawType;
            else if (water_handover::IsFiltrateStatement(ownType) ||
                     !water_handover::OffersWaterType(targetType, ownType)) {
                ownType = wxString();
                if (const DetailData* type = Find(details, "liquid/water.type")) {
                    DetailData catalogue = *type;
                    catalogue.ResetToDefault();
                    if (const wxString* text = std::get_if<wxString>(&catalogue.GetVariant()))
                        ownType = *text;
                }
            }
        }
        if (keepOwnType && ownType.empty())
            ownType = TextOf(details, "liquid/water.type");
        details.CopyValues(from->GetDetails());
        if (keepOwnType && !ownType.empty())
            if (DetailData* water = Find(details, "liquid/water.type"))
                water->SetValue(ownType);
        if (!IsReverseOsmosis(sourceType) && IsReverseOsmosis(targetType)) {
            water_handover::SwitchBalancingOn(details, balancingTurnedOn);
            water_handover::MergeFreeIons(details, ionsMerged, mergedIonNames);
        }
    }
}

void MetaProject::InsertFeedWaterProject(Handle&& project, bool& ionsMerged, bool& balancingTurnedOn,
                                         wxString& mergedIonNames)
{
    CheckRoomForStep();
    Node* first = FirstNode();
    if (first && first->m_value && project && first->m_value->GetStatus() > 0)
        CopyFeedAnalyses(*first->m_value, *project, ionsMerged, balancingTurnedOn, mergedIonNames);
    auto node = std::make_unique<Node>();
    node->m_value = std::move(project);
    InsertFirstNode(std::move(node));
}

void MetaProject::DeleteFeedWaterProject(bool& ionsMerged, bool& balancingTurnedOn, wxString& mergedIonNames)
{
    Node* first = FirstNode();
    Node* next = first ? first->m_children[0].get() : nullptr;
    if (first && first->m_value && next && next->m_value && first->m_value->GetStatus() > 0 &&
        IsWaterProject(first->m_value->GetProjectData())) {
        Project& f = *first->m_value;
        Project& p = *next->m_value;
        if (const DetailData* count = f.GetProjectData()->FindDetail("arrangement/feed.count", -1, -1, -1, -1)) {
            const long n = count->GetLongValue();
            LiquidData* from = f.GetProjectData()->GetLiquid(n <= 1 ? n : 0);
            LiquidData* to = p.GetProjectData()->GetLiquid(1);
            if (from && to) {
                DetailList& details = to->GetDetails();
                details.LoadGroup("BASE", "liquid");
                details.CopyValues(from->GetDetails());
                if (!IsReverseOsmosis(f.GetModuleType()) && IsReverseOsmosis(p.GetModuleType())) {
                    water_handover::SwitchBalancingOn(details, balancingTurnedOn);
                    water_handover::MergeFreeIons(details, ionsMerged, mergedIonNames);
                }
                const DetailData* type = Find(from->GetDetails(), "liquid/analysis.type");
                if (type && type->GetStringValue().empty())
                    if (DetailData* targetType = Find(details, "liquid/analysis.type"))
                        targetType->SetValue(wxString("FULL"));
            }
        }
    }
    DeleteProject({});
}

void MetaProject::Move(const Route& from, const Route& to, bool& ionsMerged, bool& balancingTurnedOn,
                       wxString& mergedIonNames)
{
    MoveNode(from, to);
    if (!to.empty())
        return;
    Node* first = FirstNode();
    Node* next = first ? first->m_children[0].get() : nullptr;
    if (first && first->m_value && next && next->m_value)
        CopyFeedAnalyses(*next->m_value, *first->m_value, ionsMerged, balancingTurnedOn, mergedIonNames);
}

namespace {

// The number a hand-over mark ("key=value;" pairs) holds for a key; not a number when it has none.
double MarkedDouble(const std::string& mark, const std::string& key)
{
    const std::string wanted = key + "=";
    for (std::size_t start = 0; start < mark.size();) {
        std::size_t end = mark.find(';', start);
        if (end == std::string::npos)
            end = mark.size();
        if (mark.compare(start, wanted.size(), wanted) == 0) {
            const std::string text = mark.substr(start + wanted.size(), end - start - wanted.size());
            // The mark is written in the C conventions; strtod would follow the session's
            // locale and read "21.5" as 21 followed by rubbish in a German session.
            double value = 0.0;
            const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            return error == std::errc() && stop == text.data() + text.size() && !text.empty() ? value : std::nan("");
        }
        start = end + 1;
    }
    return std::nan("");
}

// Gives the step's feed its own temperature again, in degrees Celsius and as entered.
void KeepTemperature(Project& step, double celsius)
{
    if (DetailData* temp = step.FindLiquidDetail("liquid/temp", 1))
        temp->SetValue(celsius);
    DetailData* entered = step.FindLiquidDetail("liquid/temp.orig", 1);
    if (!entered)
        return;
    const DetailData* unit = step.FindLiquidDetail("liquid/temp.unit", 1);
    const wxString u = unit ? unit->GetStringValue() : wxString();
    if (u == "K")
        entered->SetValue(celsius + 273.15);
    else if (u == wxString::FromUTF8("°F"))
        entered->SetValue(celsius * 9.0 / 5.0 + 32.0);
    else
        entered->SetValue(celsius);
}

} // namespace

MetaProject::Node* MetaProject::TryGetNode(const Route& route) const
{
    try {
        return GetNode(route);
    } catch (const std::logic_error&) {
        return nullptr;
    }
}

void MetaProject::SetInputWaterAnalysisFromParentOutput(const Route& route)
{
    Node* node = TryGetNode(route);
    if (!node || !node->m_value)
        return;
    Project& step = *node->m_value;
    step.ChangePrintoutUnitSystem(m_projectData->GetUnitSystem());
    step.ChangeRoundSystem(m_projectData->GetRoundSystem());
    step.ChangeUnitSystemDisplay(m_projectData->GetUnitSystemDisplay());
    if (route.empty() || !node->m_parent || !node->m_parent->m_value)
        return;
    Project& parent = *node->m_parent->m_value;
    if (route.back() != 0 && route.back() != 1)
        return;
    // A water taken over again keeps the water type the step was given since (the user's choice
    // for the step's design): the predecessor's water changed, not what the step is to treat.
    DetailData* typeDetail = step.FindLiquidDetail("liquid/water.type", 1);
    const wxString chosenType = typeDetail ? typeDetail->GetStringValue() : wxString();
    const bool keepType = !step.GetHandoverMark().empty() && !chosenType.empty() && chosenType != "WT_UNKNOWN";
    // So does a temperature the user gave the step since: one that differs from the temperature
    // of the water last taken over.
    DetailData* tempDetail = step.FindLiquidDetail("liquid/temp", 1);
    const double ownTemp = tempDetail ? tempDetail->GetDoubleValue() : std::nan("");
    const double handedTemp = MarkedDouble(step.GetHandoverMark(), "liquid/temp");
    const bool keepTemp = std::isfinite(ownTemp) && std::isfinite(handedTemp) &&
                          std::fabs(ownTemp - handedTemp) > 1e-6 * std::max(1.0, std::fabs(handedTemp));
    try {
        if (route.back() == 0) {
            step.SetInputWaterAnalysis(parent.GetProductWater());
            step.SetInputWaterFlow(parent.GetProductWaterFlow());
        } else if (route.back() == 1) {
            step.SetInputWaterAnalysis(parent.GetWasteWater());
            step.SetInputWaterFlow(parent.GetWasteWaterFlow());
        }
        if (keepType)
            if (DetailData* type = step.FindLiquidDetail("liquid/water.type", 1))
                type->SetValue(chosenType);
        if (keepTemp)
            KeepTemperature(step, ownTemp);
    } catch (const std::exception& e) {
        const wxString text = wxString(_("Copying analysis failed")) + ": " + wxString::FromUTF8(e.what());
        m_logger.Log(text.utf8_string());
        wxLogError("%s", text);
        return;
    }
    // The water taken over is summed up (ion sums, salinity, conductivity) as an entered one is,
    // so that the step's checks and pages see it at once. A water the step cannot yet design
    // for is the step's own pages' to report.
    try {
        step.CalculateFeed();
    } catch (const std::exception& e) {
        m_logger.Log(std::string("Water taken over, feed not calculated: ") + e.what());
    }
    step.SetHandoverMark(HandoverMark(parent, route.back()));
}

std::string MetaProject::HandoverMark(Project& step, int kind)
{
    const LiquidData water = kind == 0 ? step.GetProductWater() : step.GetWasteWater();
    const double flow = kind == 0 ? step.GetProductWaterFlow() : step.GetWasteWaterFlow();
    std::string mark = fmt::format("flow={:.9g};", flow);
    for (const auto& [key, detail] : water.GetDetails()) {
        // The day a calculated water is dated is no change of the water.
        if (detail.IsDate())
            continue;
        mark += key.utf8_string() + "=";
        mark += detail.IsDouble() ? fmt::format("{:.9g}", detail.GetDoubleValue())
                                  : detail.GetValueAsString().utf8_string();
        mark += ";";
    }
    return mark;
}

bool MetaProject::IsHandoverStale(const Route& route) const
{
    if (route.empty())
        return false;
    Node* node = TryGetNode(route);
    if (!node || !node->m_value || !node->m_parent || !node->m_parent->m_value)
        return false;
    const std::string& taken = node->m_value->GetHandoverMark();
    if (taken.empty() || (route.back() != 0 && route.back() != 1))
        return false;
    try {
        return HandoverMark(*node->m_parent->m_value, route.back()) != taken;
    } catch (const std::exception&) {
        // A predecessor that hands on no water cannot have changed it.
        return false;
    }
}

void MetaProject::TakeOverWaterAgain(const Route& route)
{
    Node* node = TryGetNode(route);
    if (!node || !node->m_value)
        return;
    const long status = node->m_value->GetStatus();
    SetInputWaterAnalysisFromParentOutput(route);
    // A step that had no design yet hands on nothing a later step took over.
    if (status < 2)
        return;
    try {
        node->m_value->RecalculateForNewFeed();
        // Designed again, the step stands where it stood: what it hands on is its design's
        // output, not the empty water of a step whose design is still to come.
        node->m_value->SetStatus(status);
    } catch (const std::exception& e) {
        // The later steps keep the water they have: this step's own pages report the failure.
        m_logger.Log(std::string("Water taken over again, design not calculated: ") + e.what());
        return;
    }
    for (int pos : {0, 1}) {
        Route next = route;
        next.push_back(pos);
        if (node->m_children[static_cast<std::size_t>(pos)] && IsHandoverStale(next))
            TakeOverWaterAgain(next);
    }
}

namespace {

// The flow a step's design draws: a membrane plant's raw feed with the raw water blended into
// its permeate while blending is on (a flow kept in the field with blending off is drawn from
// nowhere; or, before its first design, its first pass's feed), an ion-exchange plant's gross
// flow, else the flow of its feed.
double DrawnFlow(const Project& step)
{
    const auto* membrane = dynamic_cast<const ROProjectData*>(step.GetProjectData());
    if (const PassData* pass = membrane ? membrane->GetPass(1) : nullptr) {
        if (const DetailData* raw = pass->FindDetail("pass/flow.feed.raw"); raw && raw->GetDoubleValue() > 0.0) {
            return raw->GetDoubleValue() + std::max(0.0, handed_flow::BlendedRawFlow(*pass));
        }
        if (const DetailData* feed = pass->FindDetail("pass/flow.feed"); feed && feed->GetDoubleValue() > 0.0)
            return feed->GetDoubleValue();
    }
    if (const DetailData* gross = step.FindDetail("project/qbrutto"))
        return gross->GetDoubleValue();
    const DetailData* feed = step.FindLiquidDetail("liquid/flow.rate", 1);
    return feed ? feed->GetDoubleValue() : std::nan("");
}

} // namespace

std::optional<MetaProject::FlowDisagreement> MetaProject::GetFlowDisagreement(const Route& route) const
{
    if (route.empty() || (route.back() != 0 && route.back() != 1))
        return std::nullopt;
    Node* node = TryGetNode(route);
    if (!node || !node->m_value || !node->m_parent || !node->m_parent->m_value)
        return std::nullopt;
    Project& step = *node->m_value;
    // Only a designed step that took its water over draws on its predecessor; a step of several
    // feeds draws the others' water besides.
    if (step.GetHandoverMark().empty() || step.GetStatus() < 2)
        return std::nullopt;
    if (const DetailData* feeds = step.FindDetail("arrangement/feed.count"); feeds && feeds->GetLongValue() > 1)
        return std::nullopt;
    Project& parent = *node->m_parent->m_value;
    FlowDisagreement flows;
    try {
        flows.handed = route.back() == 0 ? parent.GetProductWaterFlow() : parent.GetWasteWaterFlow();
    } catch (const std::exception&) {
        return std::nullopt;
    }
    flows.drawn = DrawnFlow(step);
    if (!std::isfinite(flows.handed) || !std::isfinite(flows.drawn) || !(flows.handed > 0.0) ||
        !(flows.drawn > 0.0))
        return std::nullopt;
    // Two flows that agree to what the pages show are one flow.
    if (std::fabs(flows.drawn - flows.handed) < std::max(0.005, 1e-5 * flows.handed))
        return std::nullopt;
    return flows;
}

wxString MetaProject::DescribeFlowDisagreement(const FlowDisagreement& flows, const wxString& unitSystem)
{
    const std::string system = unitSystem.utf8_string();
    // A flow is converted by a factor alone: the difference converts as the flows do.
    double factor = 1.0;
    wxString unit("m3/h");
    try {
        factor = UnitSystemManager::FromISO("m3/h", system, 1.0);
        if (const std::string u = UnitSystemManager::GetUnit("m3/h", system, false); !u.empty())
            unit = wxString::FromUTF8(u);
    } catch (const std::exception&) {
        // An unknown unit system shows the flows as they are stored.
        factor = 1.0;
    }
    const auto shown = [factor](double flow) {
        return wxNumberFormatter::ToString(flow * factor, 2, wxNumberFormatter::Style_None);
    };
    const wxString format = flows.drawn > flows.handed
                                ? _("The flows disagree: this step is designed for %s %s, the step before hands on "
                                    "%s %s (%s %s more than it receives).")
                                : _("The flows disagree: this step is designed for %s %s, the step before hands on "
                                    "%s %s (%s %s less than it receives).");
    return wxString::Format(format, shown(flows.drawn), unit, shown(flows.handed), unit,
                            shown(std::fabs(flows.drawn - flows.handed)), unit);
}

void MetaProject::SetValuesFromParent(const Route& route)
{
    Node* node = TryGetNode(route);
    if (!node || route.empty() || !node->m_value || !node->m_parent || !node->m_parent->m_value)
        return;
    if (node->m_value->GetModuleType() == "FOODC" && node->m_parent->m_value->GetModuleType() == "FOODC")
        node->m_value->MakeItACopyFrom(node->m_parent->m_value.get());
}
