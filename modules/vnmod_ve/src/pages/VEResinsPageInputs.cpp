// "Resins and regenerants": what the page checks and takes in, its resin and regenerant choices
// and the limits of its fields.
#include "VERegParmPanel.h"
#include <vncore/KeptMasterCatalogue.h>
#include <vneengine/IEXHelpers.h>
#include <vngui/app/ShownUnitSystem.h>
#include <vngui/controls/DropDownWidth.h>
#include <algorithm>
#include <cmath>

namespace iex::ve
{

namespace
{
// The kind of resin the catalogue lists for a position: the polisher's own, else its side's.
std::string ResinKindOf(int p)
{
    return p == POS_POLISHER ? "P" : p <= POS_SAC ? "C" : "A";
}

// A choice bound to a text detail: the detail's text selects its entry, and the entry chosen is
// written back. An entry other than the stored one makes the take return true (the project is
// modified) and is reported as a change the results depend on (`reported`): the results of the
// former resin or regenerant no longer hold, however the entry came to be selected, so the
// caller sets the line's status back as the choice's own handler does. A text the entries lack
// selects none and is kept as it stands: a choice without a selection names nothing to store.
class ChoiceBinding : public TransferDetailBase
{
public:
    ChoiceBinding(wxChoice* choice, const std::vector<wxString>& names, DetailData* detail)
        : m_choice(choice), m_names(names), m_detail(detail)
    {
    }

    bool TransferFromWindow(const wxString&, bool& reported, double) override
    {
        const int selection = m_choice->GetSelection();
        if (selection < 0 || static_cast<std::size_t>(selection) >= m_names.size())
            return false;
        const wxString& name = m_names[static_cast<std::size_t>(selection)];
        const bool changed = name != m_detail->GetStringValue();
        m_detail->SetChanged(changed);
        if (changed)
        {
            m_detail->SetValue(name);
            reported = true;
        }
        return changed;
    }

    void TransferToWindow(const wxString&, double) override
    {
        const wxString stored = m_detail->GetStringValue();
        auto it = std::find(m_names.begin(), m_names.end(), stored);
        if (it == m_names.end())
            it = std::find(m_names.begin(), m_names.end(), wxString(stored).Trim(true));
        m_choice->SetSelection(it == m_names.end() ? wxNOT_FOUND : static_cast<int>(it - m_names.begin()));
    }

    void TransferRangeFlags() override {}
    const DetailData* BoundDetail() const override { return m_detail; }

private:
    wxChoice* m_choice;
    const std::vector<wxString>& m_names;
    DetailData* m_detail;
};
// A detail bound without a control of its own: it is listed among the page's bindings and
// goes through every transfer as it is stored.
class KeptDetailBinding : public TransferDetailBase
{
public:
    explicit KeptDetailBinding(const DetailData* detail) : m_detail(detail) {}

    bool TransferFromWindow(const wxString&, bool&, double) override { return false; }
    void TransferToWindow(const wxString&, double) override {}
    void TransferRangeFlags() override {}
    const DetailData* BoundDetail() const override { return m_detail; }

private:
    const DetailData* m_detail;
};
} // namespace

void VERegParmPanel::BindKeptDetail(const wxString& detail, int step, int position)
{
    if (const DetailData* d = Find(detail, step))
        Register(std::make_unique<KeptDetailBinding>(d), detail, position, true);
}

void VERegParmPanel::BindChoice(wxChoice* choice, const std::vector<wxString>& names, const wxString& detail, int step,
                                int position)
{
    int s = step, f = -1, c = -1, k = -1;
    if (step < 0)
        IndicesOf(position, Level::Component, s, f, c, k);
    if (DetailData* d = Find(detail, s, f, c, k))
        Register(std::make_unique<ChoiceBinding>(choice, names, d), detail, position, true);
}

void VERegParmPanel::ResetBackwashOnCalculation()
{
    if (ProjectAs<VEBaseProject>()->GetStatus() > 3 || !HasPosition(POS_SAC))
        return;
    int s = -1, f = -1, c = -1, k = -1;
    IndicesOf(POS_SAC, Level::StepComponent, s, f, c, k);
    if (DetailData* velocity = s < 0 ? nullptr : Find("stepcomp/v.bw", s, -1, -1, k))
        velocity->SetValue(0.0);
}

void VERegParmPanel::TakeLiftBedResins()
{
    for (const auto& [shown, hidden, side] : {std::tuple{POS_SAC, POS_WAC, 1}, std::tuple{POS_SBA, POS_WBA, 2}})
    {
        if (!ProjectAs<VEBaseProject>()->IsLiftBed(side) || !HasPosition(shown))
            continue;
        const DetailData* resin = ResinDetail(shown);
        const DetailData* other = ResinDetail(hidden);
        if (!resin || !other || other->GetStringValue() == resin->GetStringValue())
            continue;
        TakeLiftBedResin(shown, hidden);
        ProjectAs<VEBaseProject>()->SetChanged(true);
        SendChangeEvent();
    }
}

DetailData* VERegParmPanel::ResinDetail(int p) const
{
    int s = -1, f = -1, c = -1, k = -1;
    IndicesOf(p, Level::Component, s, f, c, k);
    return s < 0 ? nullptr : Find("compcomp/resin.name", s, f, c, k);
}

void VERegParmPanel::TakeLiftBedResin(int shown, int hidden)
{
    const DetailData* resin = ResinDetail(shown);
    DetailData* other = ResinDetail(hidden);
    if (!resin || !other)
        return;
    const wxString name = resin->GetStringValue();
    other->SetValue(name);
    int s = -1, f = -1, c = -1, k = -1;
    IndicesOf(hidden, Level::Component, s, f, c, k);
    if (DetailData* swelling = Find("compcomp/sr", s, f, c, k))
        swelling->SetValue(ProjectAs<VEBaseProject>()->Setting("sr", "-", name.ToStdString()));
}

bool VERegParmPanel::CheckEndPoint()
{
    if (m_endPointOk && m_polisherEndPointOk)
        return true;
    gui_utils::ShowMessage(wxGetTranslation("The requested end point is not within the permissible limits.\n\n"
                                            "Please check and adjust the end point before proceeding!"),
                           wxGetTranslation("Check end point"), wxOK, this);
    const int step = m_endPointOk ? ProjectAs<VEBaseProject>()->GetIndex(POS_POLISHER) : EndPointStep();
    if (VtTextCtrl* field = FindFieldAt("step/wqlf", step))
        field->SetFocus();
    return false;
}

bool VERegParmPanel::CheckInstalledVolumes()
{
    VtTextCtrl* first = nullptr;
    bool missing = false;
    for (int p : Positions())
    {
        int s = -1, f = -1, c = -1, k = -1;
        IndicesOf(p, Level::Component, s, f, c, k);
        const DetailData* volume = s < 0 ? nullptr : Find("compcomp/vol.total", s, f, c, k);
        if (!volume || volume->GetDoubleValue() > 0.0)
            continue;
        missing = true;
        if (!first)
            first = FindFieldAt("compcomp/vol.total", p);
    }
    if (!missing)
        return true;
    gui_utils::ShowMessage(wxGetTranslation("One or more resin volumes are not specified!\n\n"
                                            "Please specify ALL resin volumes!"),
                           wxGetTranslation("Resin volumes missing"), wxOK | wxICON_ERROR, this);
    if (first)
        first->SetFocus();
    return false;
}

bool VERegParmPanel::CheckFeedWater()
{
    if (!m_feedWater)
        return true;
    m_feedWater->TransferDetailToWindow();
    if (m_feedWater->Check())
        return true;
    gui_utils::ShowMessage(
        ProjectAs<VEBaseProject>()->RatesInstalledLine()
            ? wxGetTranslation("Feed water specification is missing.\n\nPlease provide source flow rate!")
            : wxGetTranslation(
                  "Feed water specification is missing.\n\nPlease provide source flow rate and running time!"),
        wxGetTranslation("Feed water specification"), wxOK, this);
    return false;
}

bool VERegParmPanel::CheckRegenerationLevels()
{
    const std::string system = gui_utils::ShownUnitSystem(ProjectAs<VEBaseProject>()->GetUnitSystemDisplay());
    const wxString unit = wxString::FromUTF8(UnitSystemManager::GetUnit("g/l", system, true));
    wxString report;
    // Below the setting's lowest level: one line per side, named for its regenerant kind.
    auto check = [&](int step, const char* name, const wxString& regenerant, const std::string& process,
                     const char* sentence)
    {
        if (step < 0)
            return;
        // A counter-current side whose regenerant has no row of its own for that process is
        // held to the regenerant's row for every process, as its level and range are.
        const DetailData setting = RegenerantSetting(name, regenerant, process);
        if (!setting.IsOk() || setting.GetName() == "?" || !setting.HasMinValue())
            return;
        const double minimum = setting.GetMinValue();
        if (!(minimum > ProjectAs<VEBaseProject>()->GetDouble("step/rmb", step)))
            return;
        const wxString english = wxString::FromUTF8(sentence);
        report += FormatChecked(english, wxGetTranslation(english), UnitSystemManager::FromISO("g/l", system, minimum),
                                unit);
    };
    const int cation = CationStep(), anion = AnionStep();
    const wxString acid = ProjectAs<VEBaseProject>()->GetText("step/rm", cation);
    // A designed weak and strong resin together are dosed by their ratio, their level
    // follows from it; an installed line's sides are all dosed by their level.
    const bool installed = OffersRegenerantQuantities();
    if (installed || !IsCompound('C'))
        check(cation, "rmb.init", acid, ProjectAs<VEBaseProject>()->GetProcessC() == "GS" ? "GS" : "-",
              "Specific acid consumption in cation step below %.2f %s.\n");
    if (installed || !IsCompound('A'))
    {
        const bool weakOnly = ProjectAs<VEBaseProject>()->HasWBA() && !ProjectAs<VEBaseProject>()->HasSBA();
        check(anion, weakOnly ? "rmb.init.wba" : "rmb.init", ProjectAs<VEBaseProject>()->GetText("step/rm", anion),
              weakOnly || ProjectAs<VEBaseProject>()->GetProcessA() != "GS" ? "-" : "GS",
              "Specific caustic consumption in anion step below %.2f %s.\n");
    }
    // The polisher takes the cation side's acid; an installed multistep vessel's polisher
    // chamber is dosed by its level as well.
    if (ProjectAs<VEBaseProject>()->HasPolisher() && (installed || !ProjectAs<VEBaseProject>()->IsMsProcess()))
        check(ProjectAs<VEBaseProject>()->GetIndex(POS_POLISHER), "rmb.init.pol", acid, "-",
              "Specific acid consumption in polisher step below %.2f %s.\n");
    if (report.empty())
        return true;
    report += wxGetTranslation("\nPlease change the regenerant specification appropriately!");
    gui_utils::ShowMessage(report, wxGetTranslation("Error in regenerant specification"), wxOK | wxICON_ERROR,
                           this);
    return false;
}

bool VERegParmPanel::IsCompound(char side) const
{
    return side == 'C' ? (ProjectAs<VEBaseProject>()->HasWAC() && ProjectAs<VEBaseProject>()->HasSAC()) : (ProjectAs<VEBaseProject>()->HasWBA() && ProjectAs<VEBaseProject>()->HasSBA());
}

wxString VERegParmPanel::ResinType(int p) const
{
    if (p == POS_POLISHER)
        return ProjectAs<VEBaseProject>()->GetConfigP().empty() ? wxString("SAC") : ProjectAs<VEBaseProject>()->GetConfigP();
    return PositionTitle(p);
}

wxString VERegParmPanel::ProcessOf(int p) const
{
    if (ProjectAs<VEBaseProject>()->IsMsProcess())
        return "MS";
    if (p == POS_POLISHER)
        return ProjectAs<VEBaseProject>()->GetProcessP();
    return p <= POS_SAC ? ProjectAs<VEBaseProject>()->GetProcessC() : ProjectAs<VEBaseProject>()->GetProcessA();
}

wxChoice* VERegParmPanel::MakeResinChoice(wxWindow* panel, int p)
{
    ResinColumn& column = m_resins[p];
    // The choice is as wide as its longest resin name, so that every name reads whole (the page
    // scrolls sideways where the line is long); a planned line's is 112 pixels at least.
    const bool installed = OffersRegenerantQuantities();
    column.choice = new wxChoice(panel, kResinChoice + p, wxDefaultPosition,
                                 installed ? wxDefaultSize : FromDIP(wxSize(112, -1)));
    column.choice->SetBackgroundColour(wxColour(255, 248, 208));
    int s = -1, f = -1, c = -1, k = -1;
    IndicesOf(p, Level::Component, s, f, c, k);
    DetailData* stored = Find("compcomp/resin.name", s, f, c, k);
    const wxString current = stored ? stored->GetStringValue() : wxString();
    if (installed)
    {
        FillInstalledResinList(column, p, current, stored);
        drop_down::FitToEntries(column.choice);
        BindChoice(column.choice, column.names, "compcomp/resin.name", -1, p);
        return column.choice;
    }
    // A name of blanks is no resin.
    const bool blank = wxString(current).Trim().Trim(false).empty();
    wxArrayString list;
    wxString chosen;
    FillResinList(ProcessOf(p), ResinKindOf(p), ResinType(p), current, list, chosen);
    for (const wxString& name : list)
    {
        column.names.push_back(name);
        column.choice->Append(name);
    }
    // wxNOT_FOUND (-1) where the list lacks the stored name.
    int selection = list.Index(current);
    const int preferred = chosen.empty() ? -1 : list.Index(chosen);
    if (selection < 0 && !blank)
    {
        column.names.push_back(current);
        column.choice->Append(wxString::Format(wxGetTranslation("%s (not available)"), current));
        selection = static_cast<int>(column.names.size()) - 1;
    }
    drop_down::FitToEntries(column.choice);
    // No resin yet: the catalogue's preferred one, else none (the user chooses). The one the
    // choice shows is the project's from now on, so that the line is designed, shown and
    // printed with the resin the page names.
    if (selection < 0)
        selection = preferred;
    if (selection >= 0)
    {
        column.choice->SetSelection(selection);
        if (stored && blank)
            stored->SetValue(column.names[static_cast<std::size_t>(selection)]);
    }
    BindChoice(column.choice, column.names, "compcomp/resin.name", -1, p);
    return column.choice;
}

void VERegParmPanel::FillResinList(const wxString& process, const std::string& resinKind, const wxString& resinType,
                                   const wxString& currentName, wxArrayString& list, wxString& selection) const
{
    selection.clear();
    ListResins(KeptMasterCatalogue::GetResins(ProjectAs<VEBaseProject>()->GetModuleType(), process.utf8_string(),
                                              resinType.utf8_string(), resinKind, m_feedTemperature),
               currentName, list, selection);
}

void VERegParmPanel::ListResins(const std::vector<DBObjects::Resin>& rows, const wxString& currentName,
                                wxArrayString& list, wxString& selection)
{
    for (const auto& r : rows)
    {
        const wxString name = wxString::FromUTF8(r.resin);
        list.Add(name);
        if (name == currentName)
            selection = name;
        else if (r.status == "D" && selection.empty())
            selection = name;
    }
}

void VERegParmPanel::FillInstalledResinList(ResinColumn& column, int p, const wxString& current, DetailData* stored)
{
    const std::string kind = ResinKindOf(p);
    const wxString type = p == POS_POLISHER ? wxString(ResinType(p).StartsWith("W") ? "WAC" : "SAC") : ResinType(p);
    wxArrayString list;
    wxString selection;
    ListResins(KeptMasterCatalogue::GetResins(ProjectAs<VEBaseProject>()->GetModuleType(), ProcessOf(p).utf8_string(),
                                              type.utf8_string(), kind),
               current, list, selection);
    for (const wxString& name : list)
    {
        column.names.push_back(name);
        column.choice->Append(name);
    }
    if (stored)
        stored->SetValue(selection);
    for (std::size_t i = 0; i < column.names.size(); ++i)
        if (column.names[i] == selection)
            column.choice->SetSelection(static_cast<int>(i));
}

wxChoice* VERegParmPanel::MakeRegenerantChoice(wxWindow* panel, Side& s)
{
    s.regenerant = new wxChoice(panel, s.letter == 'C' ? kRegenerantC : kRegenerantA, wxDefaultPosition,
                                FromDIP(wxSize(100, -1)));
    s.regenerant->SetBackgroundColour(wxColour(255, 248, 208));
    s.shown = ProjectAs<VEBaseProject>()->GetText("step/rm", s.step);
    s.shown.Trim(true);
    if (s.shown.empty())
        s.shown = s.letter == 'C' ? "HCl" : "NaOH";
    for (const std::string& id : KeptMasterCatalogue::GetRegIds(ProjectAs<VEBaseProject>()->GetModuleType(), std::string(1, s.letter)))
    {
        s.regenerants.push_back(wxString::FromUTF8(id));
        s.regenerant->Append(s.regenerants.back());
        if (s.regenerants.back() == s.shown)
            s.regenerant->SetSelection(static_cast<int>(s.regenerants.size()) - 1);
    }
    // The regenerant stands first among its side's bindings.
    BindChoice(s.regenerant, s.regenerants, "step/rm", s.step, s.code);
    return s.regenerant;
}

void VERegParmPanel::ShowProgressive()
{
    for (Side& s : m_sides)
    {
        if (!s.progressive)
            continue;
        const bool on = ProjectAs<VEBaseProject>()->GetBool("step/progressive", s.step);
        s.progressive->SetValue(on);
        s.progressive->Enable(s.letter == 'A' || s.shown == "H2SO4");
        for (VtTextCtrl* field : {s.second, s.portion, s.portion2})
            if (field)
                field->Enable(on);
    }
}

void VERegParmPanel::Changed()
{
    ProjectAs<VEBaseProject>()->SetStatus(3);
    SendChangeEvent();
    Recalculate();
    Refresh();
}

void VERegParmPanel::DoPrepare()
{
    if (!OffersRegenerantQuantities())
        return;
    Recalculate();
    UpdateEndPointStatus();
}

void VERegParmPanel::OnResin(wxCommandEvent& e)
{
    const int p = e.GetId() - kResinChoice;
    auto it = m_resins.find(p);
    if (it == m_resins.end() || it->second.choice->GetSelection() < 0)
        return;
    const wxString name = it->second.names[static_cast<std::size_t>(it->second.choice->GetSelection())];
    int s = -1, f = -1, c = -1, k = -1;
    IndicesOf(p, Level::Component, s, f, c, k);
    DetailData* resin = Find("compcomp/resin.name", s, f, c, k);
    if (!resin)
    {
        ReportMissing("compcomp/resin.name");
        return;
    }
    // A design's permissible end points are those of its resins: any choice has the next
    // design read them again; the resin already held only refreshes the marks.
    if (!OffersRegenerantQuantities())
        ProjectAs<VEBaseProject>()->EndPointsNeedInit();
    if (resin->GetStringValue() == name)
    {
        UpdateEndPointStatus();
        // The check rates the line again with what the page holds, whichever resin is chosen.
        if (OffersRegenerantQuantities())
        {
            TransferDetailsFromWindow();
            Recalculate();
            TransferDetailsToWindow();
            DoSendVisualizeMessageEvent();
            return;
        }
        TransferDataToWindow();
        return;
    }
    TransferDetailsFromWindow();
    resin->SetValue(name);
    if (p == POS_SBA || (p == POS_WBA && !ProjectAs<VEBaseProject>()->HasSBA()))
        m_silicaBoundByResin = true;
    if (DetailData* swelling = Find("compcomp/sr", s, f, c, k))
        swelling->SetValue(ProjectAs<VEBaseProject>()->Setting("sr", "-", name.ToStdString()));
    // The chosen resin fills both chambers of a lift bed.
    if (p == POS_SAC && ProjectAs<VEBaseProject>()->IsLiftBed(1))
        TakeLiftBedResin(POS_SAC, POS_WAC);
    if (p == POS_SBA && ProjectAs<VEBaseProject>()->IsLiftBed(2))
        TakeLiftBedResin(POS_SBA, POS_WBA);
    if (OffersRegenerantQuantities())
        TakePermissibleEndPoint(p);
    UpdateLimits();
    Changed();
    // The new resins' permissible limits bound their fields from now on.
    UpdatePermissibleLimits();
    TransferDetailsToWindow();
}

void VERegParmPanel::TakePermissibleEndPoint(int p)
{
    VEBaseProject* project = ProjectAs<VEBaseProject>();
    const DetailData* resin = HasPosition(p) ? ResinDetail(p) : nullptr;
    if (!resin)
        return;
    const std::string name = resin->GetStringValue().utf8_string();
    // The resin's own figure where the catalogue has one, else the process's, else the
    // general one.
    auto setting = [&](const char* key, const wxString& process)
    {
        const std::string at = process.utf8_string();
        for (const auto& [r, q] : {std::pair{name, at}, {name, std::string("-")}, {std::string("-"), at},
                                   {std::string("-"), std::string("-")}})
            if (const double v = project->Setting(key, "-", r, q); v > 0.0)
                return v;
        return 0.0;
    };
    constexpr double kPolishedFactor = 0.1;
    // The limit is the resins' from now on: the rating takes it instead of its own default.
    auto take = [](DetailData* d, double v)
    {
        if (!d)
            return;
        d->SetValue(v);
        d->SetNeedsInit(false);
    };
    // A resin the catalogue gives no limit for has none (0, which judges nothing), not the
    // limit of the resin chosen before it.
    auto resistivity = [&](int step, const wxString& process, bool polished)
    {
        if (step < 0)
            return;
        double r = setting("wqws.init", process);
        if (polished && r > 0.0)
            r /= kPolishedFactor;
        take(Find("step/wqws.info", step), r > 0.0 ? r : 0.0);
        take(Find("step/wqlf.info", step), PermissibleConductivity(r));
    };
    if (p == POS_SAC)
        resistivity(EndPointStep(), project->GetProcessC(), project->IsMsProcess());
    else if (p == POS_POLISHER && HasPolisherEndPoint())
        resistivity(project->GetIndex(POS_POLISHER), project->GetProcessP(), true);
    else if (p == POS_SBA || (p == POS_WBA && !project->HasSBA()))
    {
        const double silica = setting("wqsio2.init", project->GetProcessA());
        take(Find("step/wqsio2.info", project->GetIndex(p)), silica > 0.0 ? silica : 0.0);
    }
    UpdateEndPointStatus();
}

void VERegParmPanel::StartRequestedSilica()
{
    const int anion = AnionStep();
    DetailData* requested = anion < 0 ? nullptr : Find("step/wqsio2", anion);
    if (!requested || requested->GetDoubleValue() > 0.0)
        return;
    const double usual = ProjectAs<VEBaseProject>()->Setting("wqsio2.init", "-", "-", "-");
    if (usual > 0.0)
        requested->SetValue(usual);
}

double VERegParmPanel::CalciumShare() const
{
    // The feed's share as the project holds it; a project stored without it has the
    // summary of its first liquid.
    const DetailData* d = ProjectAs<VEBaseProject>()->FindDetail("liquid/ca_gsc");
    if (!d)
        d = ProjectAs<VEBaseProject>()->FindLiquidDetail("summary/ca_gsc", 0);
    return d ? d->GetDoubleValue() : 0.0;
}

double VERegParmPanel::PortionFromCalcium() const
{
    const double share = CalciumShare();
    double p = 0.0;
    const auto rows = MasterDatabase::GetTabular(ProjectAs<VEBaseProject>()->GetModuleType(), "ca.tds", "-");
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        if (i > 0 && rows[i].first > share)
            break;
        p = rows[i].second;
    }
    if (!(p > 0.0))
    {
        const DetailData limit = Settings::GetSetting(ProjectAs<VEBaseProject>()->GetModuleType(), "konza1.portion.limit", "-", "-", "-");
        p = limit.GetName() == "?" || !limit.HasMinValue() ? 50.0 : limit.GetMinValue();
    }
    return p;
}

std::string VERegParmPanel::GetFirstConcentrationSetting(const Side& s, const wxString& regenerant, bool progressive) const
{
    if (!progressive)
        return "konza.single.init";
    if (s.letter == 'C' && !OffersRegenerantQuantities() && regenerant == "H2SO4")
    {
        const DetailData* calcium = ProjectAs<VEBaseProject>()->FindLiquidDetail("liquid/ca.meql", 0);
        if (!calcium || calcium->GetDoubleValue() <= 0.0)
            return "konza1.init.higher";
    }
    return "konza1.init";
}

void VERegParmPanel::UpdateConcentrations(Side& s, const wxString& regenerant, bool force, bool reinit)
{
    const bool cation = s.letter == 'C';
    s.shown = regenerant;
    DetailData& kind = ProjectAs<VEBaseProject>()->Detail("step/progressive", s.step);
    const bool was = kind.GetBoolValue();
    const bool progressive = (!cation || regenerant == "H2SO4") && (was || force);
    kind.SetValue(progressive);
    bool init = reinit;
    if (progressive != was)
    {
        init = true;
        ProjectAs<VEBaseProject>()->SetChanged(true);
        SendChangeEvent();
        m_setUp.Lower(3);
    }
    DetailData& first = ProjectAs<VEBaseProject>()->Detail("step/konz.a1", s.step);
    DetailData& second = ProjectAs<VEBaseProject>()->Detail("step/konz.a2", s.step);
    DetailData& portion = ProjectAs<VEBaseProject>()->Detail("step/konz.a1.portion", s.step);
    DetailData* rest = Find("step/konz.a2.portion", s.step);
    // A concentration the catalogue has no setting for stays as stored (the page names the
    // setting): no regenerant is applied at a concentration of 0.
    auto settingOr = [&](const std::string& name, const DetailData& kept)
    {
        const DetailData d = RegenerantSetting(name, regenerant);
        return d.IsOk() && d.GetName() != "?" ? d.GetDoubleValue() : kept.GetDoubleValue();
    };
    const double initial = settingOr(GetFirstConcentrationSetting(s, regenerant, progressive), first);
    if (progressive)
    {
        if (first.GetDoubleValue() <= 0.0 || init)
        {
            const double p = cation ? PortionFromCalcium() : 50.0;
            first.SetValue(initial);
            second.SetValue(settingOr("konza2.init", second));
            portion.SetValue(p);
            if (rest)
                rest->SetValue(100.0 - p);
        }
    }
    else
    {
        if (first.GetDoubleValue() <= 0.0 || init)
            first.SetValue(initial);
        second.SetValue(0.0);
        portion.SetValue(100.0);
        if (rest)
            rest->SetValue(0.0);
    }
    UpdateLimits();
}

double VERegParmPanel::SettingValue(const std::string& name, const wxString& regenerant, const std::string& process) const
{
    const DetailData d = RegenerantSetting(name, regenerant, process);
    return d.IsOk() && d.GetName() != "?" ? d.GetDoubleValue() : 0.0;
}

VERegParmPanel::Side* VERegParmPanel::SideOf(int id)
{
    return id == kRegenerantC || id == kProgressiveC ? &m_sides[0] : &m_sides[1];
}

std::pair<std::string, std::string> VERegParmPanel::LevelSetting(const Side& s) const
{
    const bool cation = s.letter == 'C';
    if (!OffersRegenerantQuantities() && IsCompound(s.letter))
        return {"rmf.init", LevelProcess(cation)};
    if (!cation && ProjectAs<VEBaseProject>()->HasWBA() && !ProjectAs<VEBaseProject>()->HasSBA())
        return {"rmb.init.wba", "-"};
    return {"rmb.init", LevelProcess(cation)};
}

void VERegParmPanel::OnRegenerant(wxCommandEvent& e)
{
    Side& s = *SideOf(e.GetId());
    const int n = s.regenerant->GetSelection();
    if (n < 0 || static_cast<std::size_t>(n) >= s.regenerants.size())
        return;
    const wxString rm = s.regenerants[static_cast<std::size_t>(n)];
    if (rm == s.shown)
    {
        UpdateConsumptionStatus();
        return;
    }
    TransferDetailsFromWindow();
    ProjectAs<VEBaseProject>()->SetChanged(true);
    ProjectAs<VEBaseProject>()->Detail("step/rm", s.step).SetValue(rm);
    // The new regenerant's figures replace the previous one's, also a figure of 0: one kept
    // from the other regenerant would be taken as this one's. Only where the catalogue has no
    // setting for the regenerant at all does the entry stay (0 would design without regenerant).
    auto takeSetting = [&](const char* key, int step, const std::string& name, const std::string& process)
    {
        const DetailData setting = RegenerantSetting(name, rm, process);
        if (!setting.IsOk() || setting.GetName() == "?")
        {
            NoteMissingSetting(wxString::FromUTF8(name));
            return;
        }
        const double v = setting.GetDoubleValue();
        if (DetailData* d = Find(key, step))
            d->SetValue(std::isfinite(v) ? v : 0.0);
    };
    const bool cation = s.letter == 'C';
    const auto [level, process] = LevelSetting(s);
    takeSetting(level == "rmf.init" ? "step/rb.th.init" : "step/rmb", s.step, level, process);
    takeSetting("step/konz.d", s.step, "konzd.init", "-");
    if (!cation)
    {
        if (OffersRegenerantQuantities())
            takeSetting("step/konz.a1", s.step, "konza1.init", "-");
        takeSetting("step/reg.temp", s.step, "reg.temp.init", "-");
    }
    ApplyRegenerant(s, rm, true, false);
    if (cation && m_polisherStep >= 0)
    {
        if (DetailData* d = Find("step/rm", m_polisherStep))
            d->SetValue(rm);
        // The polisher's strength as supplied stays as entered; its range follows the new
        // acid (UpdateLimits).
        takeSetting("step/rmb", m_polisherStep, "rmb.init.pol", "-");
    }
    UpdateLimits();
    if (OffersRegenerantQuantities())
    {
        Changed();
        return;
    }
    // A design is calculated with the next entry or resin: the new regenerant's figures are
    // shown and the line is marked as changed.
    ProjectAs<VEBaseProject>()->SetChanged(true);
    ProjectAs<VEBaseProject>()->SetStatus(3);
    SendChangeEvent();
    TransferDetailsToWindow();
}

DetailData VERegParmPanel::RegenerantSetting(const std::string& name, const wxString& regenerant,
                             const std::string& process) const
{
    // A process without a row of its own for the regenerant takes the one for every process,
    // as the design does (sulfuric acid has one level for co- and counter-current regeneration).
    const std::string module = ProjectAs<VEBaseProject>()->GetModuleType();
    DetailData d = Settings::GetSetting(module, name, regenerant.utf8_string(), "-", process);
    if ((!d.IsOk() || d.GetName() == "?") && process != "-")
        d = Settings::GetSetting(module, name, regenerant.utf8_string(), "-", "-");
    return d;
}

std::pair<double, double> VERegParmPanel::RangeOf(const DetailData& s, double low, double high) const
{
    if (OffersRegenerantQuantities() && s.GetName() != "?" && s.IsOk())
        return {s.GetMinValue(), s.GetMaxValue()};
    if (s.GetName() != "?" && s.IsOk() && s.HasMinValue() && s.HasMaxValue() && s.GetMaxValue() > s.GetMinValue())
        return {s.GetMinValue(), s.GetMaxValue()};
    return {low, high};
}

const char* VERegParmPanel::SafetyFactorKey() const
{
    return ProjectAs<VEBaseProject>()->RatesInstalledLine() ? "compcomp/sf.init" : "compcomp/sf";
}

std::string VERegParmPanel::LevelProcess(bool cation) const
{
    return (cation ? ProjectAs<VEBaseProject>()->GetProcessC() : ProjectAs<VEBaseProject>()->GetProcessA()) == "GS" ? "GS" : "-";
}

void VERegParmPanel::UpdatePermissibleLimits()
{
    for (const auto& [field, key, step, resistivity] : m_permissibleFields)
    {
        const DetailData* d = Find(key, step);
        const double now = d ? d->GetDoubleValue() : 0.0;
        // A design's silica limit starts unbounded (0) and is bounded by the anion resin's figure
        // once a strong-base resin (or a weak-base one standing alone) is chosen on the page; an
        // installed line's is bounded by its anion resin from the start.
        const bool openSilica =
            key == "step/wqsio2.info" && !OffersRegenerantQuantities() && !m_silicaBoundByResin;
        SetFieldLimits(field, resistivity || openSilica ? 0.0 : now, resistivity ? now : kPermissibleMaximum);
    }
}

void VERegParmPanel::UpdateResinAndEndPointLimits()
{
    UpdatePermissibleLimits();
    if (const auto factor = ReadSetting("sf.init"))
        for (int p : Positions())
            SetFieldLimits(SafetyFactorKey(), p, factor->minimum, kNoUpperLimit);
    auto limit = [&](const char* key, int step, const char* setting, const wxString& process)
    {
        if (step < 0 || !FindFieldAt(key, step))
            return;
        if (const auto range = ReadSetting(setting, process))
            SetFieldLimits(key, step, range->minimum, range->maximum);
    };
    const bool multistep = ProjectAs<VEBaseProject>()->IsMsProcess();
    limit("step/wqlf", EndPointStep(), multistep ? "wqlf.limit.pol" : "wqlf.limit",
          multistep ? wxString("-") : ProjectAs<VEBaseProject>()->GetProcessC());
    limit("step/wqws", EndPointStep(), multistep ? "wqws.limit.pol" : "wqws.limit", "-");
    limit("step/wqsio2", AnionStep(), "wqsio2.limit", "-");
    if (HasPolisherEndPoint())
    {
        const int polisher = ProjectAs<VEBaseProject>()->GetIndex(POS_POLISHER);
        limit("step/wqlf", polisher, "wqlf.limit.pol", "-");
        limit("step/wqws", polisher, "wqws.limit.pol", "-");
    }
    // A refusal names the row (the field's neighbours are the limit and its button); new
    // limits may have brought a new validator.
    for (const auto& [field, label] : m_endPointFields)
        if (auto* validator = dynamic_cast<Validator*>(field->GetValidator()))
            validator->SetFieldName(label);
}

void VERegParmPanel::UpdateLimits()
{
    UpdateResinAndEndPointLimits();
    auto limit = [&](const char* key, int code, const std::pair<double, double>& range)
    { SetFieldLimits(key, code, range.first, range.second); };
    const wxString acid = m_sides[0].shown;
    // A setting the catalogue lacks leaves its field the general range and is named on the page.
    auto read = [&](const std::string& name, const wxString& regenerant, const std::string& process = "-")
    {
        DetailData d = RegenerantSetting(name, regenerant, process);
        if (d.GetName() == "?" || !d.IsOk())
            NoteMissingSetting(wxString::FromUTF8(name));
        return d;
    };
    const std::pair<double, double> portion =
        std::pair{RangeOf(read("konza1.portion.limit", "-"), 0.0, 100.0).first, 100.0};
    for (Side& s : m_sides)
    {
        if (!OffersRegenerantQuantities())
        {
            const auto [level, process] = LevelSetting(s);
            limit(level == "rmf.init" ? "step/rb.th.init" : "step/rmb", s.code,
                  RangeOf(read(level, s.shown, process), level == "rmf.init" ? 100.0 : 20.0,
                          level == "rmf.init" ? 300.0 : 400.0));
        }
        limit("step/konz.d", s.code, RangeOf(read("konzd.init", s.shown), 0.5, 100.0));
        const bool progressive = ProjectAs<VEBaseProject>()->GetBool("step/progressive", s.step);
        limit("step/konz.a1", s.code,
              RangeOf(read(GetFirstConcentrationSetting(s, s.shown, progressive), s.shown), 0.5, 100.0));
        limit("step/konz.a2", s.code,
              progressive ? RangeOf(read("konza2.init", s.shown), 0.0, 100.0) : std::pair{0.0, 100.0});
        limit("step/konz.a1.portion", s.code, portion);
        limit("step/bv.ww.in", s.code,
              RangeOf(read(s.letter == 'C' ? "bv.ww.c.init" : "bv.ww.a.init", "-"), 0.0, 30.0));
    }
    if (m_polisherStep >= 0)
    {
        if (!OffersRegenerantQuantities())
            limit("step/rmb", POS_POLISHER, RangeOf(read("rmb.init.pol", acid), 20.0, 400.0));
        limit("step/konz.d", POS_POLISHER, RangeOf(read("konzd.init", acid), 0.5, 100.0));
        limit("step/konz.a1", POS_POLISHER, RangeOf(read("konza.init.pol", acid), 0.5, 100.0));
        limit("step/bv.ww.in", POS_POLISHER, RangeOf(read("bv.ww.c.init", "-"), 0.0, 30.0));
    }
    if (m_weakDilution)
        limit("step/konz.a3", POS_WAC, RangeOf(read("konza3.init", acid), 0.1, 100.0));
    // The regenerant is not colder than the catalogue's least temperature, and the caustic not
    // warmer than the line's anion resins stand (with two, the weaker one); where neither names
    // a limit, up to 999999 in the units shown.
    double warmest = UnitSystemManager::ToISO("°C", GetCurrentDisplayUnitSystem(), kPermissibleMaximum);
    {
        auto standing = [&](int p)
        {
            const DetailData* resin = HasPosition(p) ? ResinDetail(p) : nullptr;
            if (!resin)
                return 0.0;
            const DetailData d = Settings::GetResinSettingD(ProjectAs<VEBaseProject>()->GetModuleType(), "temp.reg.limit", "-",
                                                            resin->GetStringValue().utf8_string(), "-");
            return d.GetName() != "?" && d.IsOk() && d.HasMaxValue() ? d.GetMaxValue() : 0.0;
        };
        const double strong = standing(POS_SBA), weak = standing(POS_WBA);
        const double both = strong > 0.0 && weak > 0.0 ? std::min(strong, weak) : std::max(strong, weak);
        if (both > 0.0)
            warmest = both;
    }
    limit("step/reg.temp", m_sides[1].code,
          {RangeOf(read("temp.reg.limit", "-"), 1.0, 80.0).first, warmest});
    limit("step/bw.temp", m_sides[0].code, RangeOf(read("bw.temp.limit", "-"), 1.0, 60.0));
}

void VERegParmPanel::UpdateConsumptionStatus()
{
    const std::string system = GetCurrentDisplayUnitSystem();
    for (const ConsumptionMark& mark : m_consumptionMarks)
    {
        const bool polisher = mark.step == m_polisherStep && mark.step != m_sides[0].step;
        const Side& side = mark.cationRegenerant ? m_sides[0] : m_sides[1];
        const auto [name, process] = polisher ? std::pair<std::string, std::string>{"rmb.init.pol", "-"}
                                              : LevelSetting(side);
        const DetailData range = RegenerantSetting(name, side.shown, process);
        if (range.GetName() == "?" || !range.IsOk() || !range.HasMinValue() || !range.HasMaxValue())
        {
            mark.icon->SetBitmap(m_attentionMark);
            mark.icon->SetName("attention");
            mark.icon->UnsetToolTip();
            continue;
        }
        const double level = ProjectAs<VEBaseProject>()->GetDouble("step/rmb", mark.step);
        const bool ok = range.GetMinValue() <= level && level <= range.GetMaxValue();
        mark.icon->SetBitmap(ok ? m_okMark : m_errorMark);
        mark.icon->SetName(ok ? "ok" : "error");
        mark.icon->SetToolTip(wxString::Format(wxGetTranslation("Allowed range: %.2f .. %.2f"),
                                               UnitSystemManager::FromISO("g/l", system, range.GetMinValue()),
                                               UnitSystemManager::FromISO("g/l", system, range.GetMaxValue())));
    }
}

void VERegParmPanel::StartFastRinses()
{
    const bool cycle = ProjectAs<VEBaseProject>()->GetBool("step/cyclerinse", m_sides[0].step);
    // The catalogue's fast rinse for the line as it is rinsed, as the cycle-rinse switch gives it.
    const double rinse = SettingValue(cycle ? "bv.fast.cycle.init" : "bv.fast.init", "-");
    for (int step : {m_sides[0].step, m_sides[1].step, m_polisherStep})
        if (DetailData* d = step < 0 ? nullptr : Find("step/bv.fast.in", step))
            d->SetValue(rinse);
}

void VERegParmPanel::TakeCycleRinse(wxCheckBox* box)
{
    if (wxValidator* own = box->GetValidator())
        own->TransferFromWindow();
    const bool cycle = box->GetValue();
    // The switch brings the catalogue's fast rinse for a line with or without cycle rinse, a
    // setting of 0 included.
    const double rinse = SettingValue(cycle ? "bv.fast.cycle.init" : "bv.fast.init", "-");
    for (int step : {m_sides[0].step, m_sides[1].step, m_polisherStep})
        if (step >= 0)
            ProposeFieldValue("step/bv.fast.in", step, rinse);
    ProjectAs<VEBaseProject>()->SetChanged(true);
    SendChangeEvent();
    m_setUp.Lower(3);
    ProjectAs<VEBaseProject>()->Detail("step/cyclerinse", m_sides[0].step).SetValue(cycle);
    // Only the rinse fields are shown anew: a switch stored by its own handler keeps what it
    // shows, and the next transfer from the page takes it as it stands.
    DoSendVisualizeMessageEvent();
}

void VERegParmPanel::StorePortion(int step)
{
    // Only a value the results depend on (the first portion among them) sends the line back to
    // be calculated; any value taken back marks the project.
    bool reported = false;
    const bool changed = TransferDetailsFromWindow(reported);
    const DetailData* first = Find("step/konz.a1.portion", step);
    if (DetailData* second = first ? Find("step/konz.a2.portion", step) : nullptr)
        second->SetValue(100.0 - first->GetDoubleValue());
    if (changed)
        SendChangeEvent();
    if (reported)
        ProjectAs<VEBaseProject>()->SetStatus(3);
    Refresh();
    DoSendVisualizeMessageEvent();
}

void VERegParmPanel::ShowRegenerantSpecification(const wxString& kind)
{
    if (!OffersRegenerantQuantities())
        return;
    auto enable = [](const std::vector<VtTextCtrl*>& fields, bool on)
    {
        for (VtTextCtrl* f : fields)
            if (f)
                f->Enable(on);
    };
    enable(m_levelFields, kind == "specific");
    enable(m_solutionFields, kind == "volume");
    enable(m_amountFields, kind == "amount");
}

void VERegParmPanel::TakeRegenerantSpecification(wxCommandEvent& e)
{
    e.Skip();
    const wxString kind =
        e.GetId() == kSpecificConsumption ? "specific" : e.GetId() == kVolumeAsSupplied ? "volume" : "amount";
    if (kind != m_regenerantForm)
    {
        TransferDetailsFromWindow();
        ShowRegenerantSpecification(kind);
        ProjectAs<VEBaseProject>()->SetChanged(true);
        SendChangeEvent();
        ProjectAs<VEBaseProject>()->SetStatus(3);
        ProjectAs<VEBaseProject>()->Detail("arrangement/rm.specification").SetValue(kind);
        m_regenerantForm = kind;
    }
    e.Skip();
}

void VERegParmPanel::OnProgressive(wxCommandEvent& e)
{
    Side& s = *SideOf(e.GetId());
    const bool on = s.progressive->GetValue();
    if (on == ProjectAs<VEBaseProject>()->GetBool("step/progressive", s.step))
        return;
    TransferDetailsFromWindow();
    ProjectAs<VEBaseProject>()->SetChanged(true);
    SendChangeEvent();
    m_setUp.Lower(3);
    ProjectAs<VEBaseProject>()->Detail("step/progressive", s.step).SetValue(on);
    ApplyRegenerant(s, s.shown, false, true);
    // The line is designed (or rated) again with the next entry or when the page is left.
    Refresh();
}

void VERegParmPanel::TakeSwitch(wxCommandEvent& e)
{
    // The click goes on to the page's further handlers; it ends at the page.
    e.Skip();
    auto* box = dynamic_cast<wxCheckBox*>(e.GetEventObject());
    if (!box)
        return;
    const int id = e.GetId();
    const char* key = id == kNeutralisation ? "step/neutral"
                      : id == kDilutionDemi ? "step/dilution.demi"
                                            : "step/bwsep.demi";
    const int step = id == kDilutionDemi ? ProjectAs<VEBaseProject>()->GetIndex(POS_WAC) : m_sides[0].step;
    ProjectAs<VEBaseProject>()->SetChanged(true);
    SendChangeEvent();
    ProjectAs<VEBaseProject>()->SetStatus(3);
    ProjectAs<VEBaseProject>()->Detail(key, step).SetValue(box->GetValue());
    if (id == kBackwashDemi)
        DoSendVisualizeMessageEvent();
}

void VERegParmPanel::TakePortion(wxCommandEvent& e)
{
    auto* field = dynamic_cast<wxWindow*>(e.GetEventObject());
    if (field && AcceptTypedText(field))
        StorePortion(m_sides[e.GetId() == kPortionC ? 0 : 1].step);
}

void VERegParmPanel::TakeCycleRinseClick(wxCommandEvent& e)
{
    e.Skip();
    if (auto* box = dynamic_cast<wxCheckBox*>(e.GetEventObject()))
        TakeCycleRinse(box);
}

void VERegParmPanel::DoConnectVtTextCtrlsToStatusbar()
{
    DetailPage::DoConnectVtTextCtrlsToStatusbar();
    if (ProjectAs<VEBaseProject>()->RatesInstalledLine())
        return;
    if (VtTextCtrl* portion = m_sides[1].portion)
        if (auto* validator = dynamic_cast<Validator*>(portion->GetValidator()))
            validator->DetachStatusBar();
}

bool VERegParmPanel::CheckGoesToTable(int id) const
{
    return id == kNeutralisation || id == kDilutionDemi || id == kCycleRinse || id == kBackwashDemi;
}

void VERegParmPanel::OnAdoptPermissibleLimit(wxCommandEvent& e)
{
    Guarded("OnAdoptPermissibleLimit", [&] { Adopt(e.GetId()); });
}

void VERegParmPanel::OnProductInfoPolisher(wxCommandEvent&)
{
    Guarded("OnProductInfoPolisher", [&] { ShowProduct(POS_POLISHER); });
}

void VERegParmPanel::OnRegenerantSpecification(wxCommandEvent& e)
{
    Guarded("OnRegenerantSpecification", [&] { TakeRegenerantSpecification(e); });
}


void VERegParmPanel::OnCationProgressiveClicked(wxCommandEvent& e)
{
    Guarded("OnCationProgressiveClicked", [&] { OnProgressive(e); });
}

void VERegParmPanel::OnAnionProgressiveClicked(wxCommandEvent& e)
{
    Guarded("OnAnionProgressiveClicked", [&] { OnProgressive(e); });
}

} // namespace iex::ve
