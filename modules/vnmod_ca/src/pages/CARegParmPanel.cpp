// The resins and regenerants page of the chlor-alkali module: the weak-acid cation resin with its
// product information, the requested end points against their permissible limits, the regenerant
// and the conditioning chemical with their concentrations, and the backwash temperature.
#include "CAPages.h"

#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/app/ProductInformation.h>
#include <vngui/controls/VtButton.h>
#include <vngui/iex/VtChemicalDiliutionPanel.h>
#include <vngui/controls/VtStaticText.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/iex/vtResinChoice.h>

#include <wx/intl.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/toplevel.h>

#include <string>
#include <vector>

namespace iex::ca
{

namespace
{

constexpr const char* kIconError = "/icons/i16/status-error.xpm";
constexpr const char* kIconOk = "/icons/i16/status-ok.xpm";
constexpr const char* kIconAttention = "/icons/i16/status-attention.xpm";
// Widest label of a dilution box before it goes onto a second line.
constexpr int kDilutionLabelWidth = 125;

// One end point of the treated brine: the permissible limit, the button that adopts it and the
// value the user asks for.
struct EndPointRow
{
    const char* label;
    const char* key;
    void (CAProject::*adopt)(int);
    VtValidatedDoubleTextCtrl* limit = nullptr;
    VtBitmapButton* button = nullptr;
    VtValidatedDoubleTextCtrl* requested = nullptr;
    // The status icon the button shows since the page last set one (none set yet: null).
    const char* shownIcon = nullptr;
};

class CARegParmPanel : public DetailPage
{
public:
    CARegParmPanel(CAProject* p, wxWindow* parent) : DetailPage(p, parent, 3, CAPageModule(), CAG_RESINS_REGENERANTS, {})
    {
        SetName(wxString()); // the page's window has no name
    }

protected:
    void AddOwnControls(wxSizer* top) override
    {
        // The page's boxes sit in a scrolled frame: a window too small for them scrolls.
        m_frame = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxHSCROLL);
        m_frame->SetName("resins and regenerants");
        m_frame->SetMinSize(FromDIP(wxSize(300, 200)));
        // The frame's scrolling handles every change of its size itself, whatever the window's
        // handlers do: it takes the virtual size the boxes ask for and lays them out in it. The
        // plain window's handling, which this handler stands in for, would first lay them out
        // once more in the virtual size the frame had before.
        m_frame->Bind(wxEVT_SIZE, [](wxSizeEvent&) {});
        auto* inner = new wxBoxSizer(wxVERTICAL);
        CreateResinSelection(inner);
        CreateEndPoints(inner);
        CreateDilutionPanels(inner);
        CreateBackwash(inner);
        m_frame->SetSizer(inner);
        m_frame->SetScrollRate(FromDIP(10), FromDIP(10));
        m_frame->FitInside();
        top->Add(m_frame, 1, wxEXPAND);
        // Every change the page hears of (an end point, a dilution) may move an end point
        // against its limit; a dilution box that took an entry has shown its labels again.
        Bind(vtCHANGE_EVENT, [this](wxCommandEvent& e) {
            gui_utils::GuardHandler("CARegParmPanel::OnChangeEvent", [&] {
                UpdateAdoptButtons();
                LayOutDilutionBoxes();
            });
            e.Skip();
        });
    }

    void ShowOwnControls() override
    {
        // The choice shows the stored resin; a name the list does not offer (a resin of another
        // process or one the brine's temperature rules out) gives way to the list's first resin,
        // which the detail then holds, so the page never shows a resin the design does not use.
        m_resin->TransferDetailToWindow();
        for (VtChemicalDiliutionPanel* panel : {m_regeneration, m_conditioning})
            if (panel)
                panel->TransferDetailsToWindow();
        UpdateAdoptButtons();
        LayOutDilutionBoxes();
    }

    void DoUpdateUnits() override
    {
        DetailPage::DoUpdateUnits();
        // The dilution panels follow the page's units. When the page's opening brings its units
        // up to date, the panels have just been made in them (their own opening translated them,
        // set their limits and units and showed their details; the page shows those again right
        // after): they are brought up to date from the next call on.
        if (!m_panelsJustMade)
            for (VtChemicalDiliutionPanel* panel : {m_regeneration, m_conditioning})
                if (panel)
                    panel->UpdateUnits(true);
        m_panelsJustMade = false;
        // The units are of another width: the boxes take their new sizes.
        LayOutDilutionBoxes();
    }

    void DoLocalize() override
    {
        DetailPage::DoLocalize();
        for (VtChemicalDiliutionPanel* panel : {m_regeneration, m_conditioning})
            if (panel)
                panel->Localize(std::string());
        // The translated labels are of another width: the boxes take their new sizes.
        LayOutDilutionBoxes(true);
        Layout();
    }

private:
    VtStaticBoxSizer* AddBox(wxSizer* top, const wxString& title, int orientation = wxVERTICAL,
                             int proportion = 0)
    {
        auto* box = new VtStaticBoxSizer(orientation, m_frame, title);
        AddLocalizeableCtrl(box);
        top->Add(box, proportion, wxEXPAND | wxALL, 3);
        return box;
    }

    VtStaticText* AddText(wxWindow* parent, wxSizer* sizer, const wxString& label, const wxSizerFlags& flags,
                          const wxString& suffix = wxString())
    {
        auto* text = new VtStaticText(parent, wxID_STATIC, label, suffix);
        AddLocalizeableCtrl(text);
        sizer->Add(text, flags);
        return text;
    }

    // A number field of the page: the detail's minimum (else 0) and its maximum (else, or when
    // negative, 99999) bound what it takes.
    VtValidatedDoubleTextCtrl* AddNumberField(wxWindow* parent, wxSizer* sizer, DetailData* detail,
                                              const wxString& name, bool input)
    {
        ValidatedDoubleTextCtrlConfig c;
        c.parent = parent;
        c.size = FromDIP(wxSize(80, -1));
        c.style = wxTE_RICH2 | wxTE_RIGHT | (input ? wxTE_PROCESS_ENTER : wxTE_READONLY);
        c.name = name;
        c.validatorConfig.format = Significant;
        c.validatorConfig.precision = 6;
        c.validatorConfig.flags = 149;
        c.validatorConfig.min = detail->HasMinValue() ? detail->GetMinValue() : 0.0;
        c.validatorConfig.max = detail->HasMaxValue() && detail->GetMaxValue() >= 0.0 ? detail->GetMaxValue() : 99999.0;
        c.detail = detail;
        c.statusBar = GetStatusBarUnchecked();
        auto* field = new VtValidatedDoubleTextCtrl(c);
        AddLocalizeableCtrl(field);
        sizer->Add(field, wxSizerFlags(0).Align(wxALIGN_CENTER_VERTICAL).Border(wxLEFT | wxBOTTOM, 3));
        if (input)
        {
            AddToDetailContainerWindows(field);
            field->Bind(wxEVT_TEXT_ENTER, [this, field](wxCommandEvent&) {
                gui_utils::GuardHandler("CARegParmPanel::OnFieldEnter", [&] { TakeField(field); });
            });
        }
        return field;
    }

    // Enter in a number field: the accepted value goes into its detail and the plant is designed
    // again; a refused one leaves the detail as it was.
    void TakeField(VtValidatedDoubleTextCtrl* field)
    {
        wxValidator* validator = field->GetValidator();
        if (validator && validator->TransferFromWindow())
            field->TransferDataFromWindow();
        SynchronizeProject();
        SendChangeEvent();
        UpdateAdoptButtons();
    }

    void AddUnitLabel(wxWindow* parent, wxSizer* sizer, const DetailData* detail)
    {
        auto* unit = new VtUnitLabel(parent, detail->GetUnit(), true, true);
        AddLocalizeableCtrl(unit);
        sizer->Add(unit, wxSizerFlags(0).Align(wxALIGN_CENTER_VERTICAL).Border(wxLEFT | wxRIGHT | wxBOTTOM, 3));
    }

    void CreateResinSelection(wxSizer* top)
    {
        VtStaticBoxSizer* box = AddBox(top, "Resin selection");
        wxWindow* parent = box->GetStaticBox();
        auto* grid = new wxFlexGridSizer(0, 2, 0, 0);
        box->Add(grid, 0, 0);
        grid->AddSpacer(1);
        AddText(parent, grid, "WAC", wxSizerFlags(0).Center().Border(wxLEFT | wxRIGHT | wxBOTTOM, 3));
        AddText(parent, grid, "Resin", wxSizerFlags(0).Align(wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL).Border(wxTOP, 3),
                ":");
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        grid->Add(row, wxSizerFlags(0).Align(wxALIGN_CENTER_VERTICAL).Border(wxLEFT, 3));
        // The weak-acid cation resins of the step's process that stand the brine's temperature.
        m_resin = new vtResinChoice("WAC", "C", wxString::FromUTF8(ProjectAs<CAProject>()->GetModuleType()),
                                    ProjectAs<CAProject>()->GetText("step/process", 1),
                                    ProjectAs<CAProject>()->GetLiquidDouble("liquid/temp"),
                                    &ProjectAs<CAProject>()->Detail("compcomp/resin.name", 1, 1, 1, 1), parent, wxID_ANY,
                                    wxDefaultPosition, FromDIP(wxSize(220, -1)));
        row->Add(m_resin, wxSizerFlags(0).Border(wxLEFT, 3));
        // The choice stores the picked resin and reports it; the report designs the plant again.
        BindControlToOnFieldUpdate(m_resin, vtCHANGE_EVENT);
        m_info = new VtBitmapButton(parent, wxID_ANY, GetBitmapResource("/icons/i16/info.png"), nullptr,
                                    wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW, wxDefaultValidator,
                                    "product information", "Show product information in Prodivo");
        AddLocalizeableCtrl(m_info);
        row->Add(m_info, wxSizerFlags(0).Expand().Border(wxLEFT, 3));
        m_info->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
            gui_utils::GuardHandler("CARegParmPanel::OnShowProductInfo", [&] { OnShowProductInfo(); });
        });
    }

    void CreateEndPoints(wxSizer* top)
    {
        VtStaticBoxSizer* box = AddBox(top, "End point");
        wxWindow* parent = box->GetStaticBox();
        auto* grid = new wxFlexGridSizer(0, 5, 0, 0);
        box->Add(grid, 0, 0);
        const wxSizerFlags header = wxSizerFlags(0).Center().Border(wxLEFT | wxRIGHT, 3);
        grid->Add(5, 5, wxSizerFlags(0).Center().Border(wxLEFT, 3));
        AddText(parent, grid, "Permissible limit", header);
        grid->Add(5, 5);
        AddText(parent, grid, "Requested", header);
        grid->Add(5, 5);
        // Strontium and barium are asked for only when the brine carries them.
        m_endPoints = {{"Ca + Mg", "step/wqcamg", &CAProject::SetHardnessEndPointToMinimum}};
        if (ProjectAs<CAProject>()->HasFeedStrontium())
            m_endPoints.push_back({"Sr", "step/wqsr", &CAProject::SetStrontiumEndPointToMinimum});
        if (ProjectAs<CAProject>()->HasFeedBarium())
            m_endPoints.push_back({"Ba", "step/wqba", &CAProject::SetBariumEndPointToMinimum});
        for (std::size_t i = 0; i < m_endPoints.size(); ++i)
        {
            EndPointRow& row = m_endPoints[i];
            DetailData* requested = ProjectAs<CAProject>()->FindDetail(row.key, 1);
            DetailData* limit = ProjectAs<CAProject>()->FindDetail(wxString(row.key) + ".info", 1);
            if (!requested || !limit)
            {
                m_missingRows.push_back(requested ? wxString(row.key) + ".info" : wxString(row.key));
                continue;
            }
            AddText(parent, grid, row.label,
                    wxSizerFlags(0).Align(wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL).Border(wxLEFT, 3), ":");
            row.limit = AddNumberField(parent, grid, limit, wxString(row.key) + ".info", false);
            row.button = new VtBitmapButton(parent, wxID_ANY, GetBitmapResource(kIconAttention), nullptr,
                                            wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW, wxDefaultValidator,
                                            wxString("adopt ") + row.key, "Adopt permissible limit");
            AddLocalizeableCtrl(row.button);
            grid->Add(row.button, wxSizerFlags(0).Center().Border(wxALL, 5));
            row.requested = AddNumberField(parent, grid, requested, row.key, true);
            AddUnitLabel(parent, grid, requested);
            row.button->Bind(wxEVT_BUTTON, [this, i](wxCommandEvent& e) {
                gui_utils::GuardHandler("CARegParmPanel::OnAdopt", [&] { OnAdopt(i); });
                e.Skip();
            });
        }
    }

    // The regenerant and the conditioning chemical side by side, each in its dilution panel with
    // one dilution: the progressive switch, its portions and the second dilution are the
    // regeneration sequence's to decide, not this page's.
    void CreateDilutionPanels(wxSizer* top)
    {
        // Side by side, the conditioning box taking four shares of any width to spare for the
        // regeneration box's one; a window too narrow for both scrolls sideways. (A box sizer
        // with these proportions would ask for five times the narrower box's width.)
        auto* boxes = new wxFlexGridSizer(1, 2, 0, 0);
        boxes->AddGrowableCol(0, 1);
        boxes->AddGrowableCol(1, 4);
        boxes->AddGrowableRow(0);
        top->Add(boxes, 0, wxEXPAND);
        const auto numbered = [](const std::vector<std::string>& ids) {
            VtChemicalDiliutionPanel::Choices choices;
            long n = 0;
            for (const std::string& id : ids)
                choices.emplace_back(++n, wxString::FromUTF8(id));
            return choices;
        };
        const auto detail = [this](const char* key) { return ProjectAs<CAProject>()->FindDetail(key, 1, -1, -1, 1); };
        const long style = wxTAB_TRAVERSAL | wxRESIZE_BORDER;
        VtStaticBoxSizer* regeneration = AddBox(boxes, "Regeneration parameters", wxVERTICAL, 1);
        m_regeneration = MakeRegenerationPanel(
            detail("stepcomp/rm"), detail("stepcomp/rmb"), detail("stepcomp/konz.d"), nullptr,
            detail("stepcomp/konz.a1"), detail("stepcomp/konz.a1.portion"), detail("stepcomp/konz.a2"),
            detail("stepcomp/konz.a2.portion"), detail("stepcomp/reg.temp"),
            numbered(CatalogueCationRegenerants()), ProjectAs<CAProject>(), m_frame, wxID_ANY, wxDefaultPosition,
            wxDefaultSize, style, wxString(), FromDIP(kDilutionLabelWidth));
        regeneration->Add(m_regeneration, 1, wxEXPAND);
        VtStaticBoxSizer* conditioning = AddBox(boxes, "Conditioning parameters", wxVERTICAL, 4);
        m_conditioning = MakeConditioningPanel(
            detail("stepcomp/cond.chemical"), detail("stepcomp/cond.consumption"), detail("stepcomp/cond.konz.d"),
            nullptr, detail("stepcomp/cond.konz.a1"),
            detail("stepcomp/cond.konz.a1.portion"), detail("stepcomp/cond.konz.a2"),
            detail("stepcomp/cond.konz.a2.portion"), detail("stepcomp/cond.temp"),
            numbered(CatalogueCationConditioners()), ProjectAs<CAProject>(), m_frame, wxID_ANY, wxDefaultPosition,
            wxDefaultSize, style, wxString(), FromDIP(kDilutionLabelWidth));
        conditioning->Add(m_conditioning, 1, wxEXPAND);
        m_panelsJustMade = true;
        for (VtChemicalDiliutionPanel* panel : {m_regeneration, m_conditioning})
        {
            // An entry or a chosen chemical in a panel designs the plant again once the panel
            // has taken it.
            panel->Bind(vtCHANGE_EVENT, [this](wxCommandEvent& e) {
                e.Skip();
                ScheduleDilutionUpdate();
            });
            panel->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
                e.Skip();
                ScheduleDilutionUpdate();
            });
        }
    }

    void CreateBackwash(wxSizer* top)
    {
        auto* spacer = new wxBoxSizer(wxHORIZONTAL);
        spacer->Add(5, 5, wxSizerFlags(0).Center().Border(wxLEFT, 3));
        top->Add(spacer);
        VtStaticBoxSizer* box = AddBox(top, "Backwash parameters");
        wxWindow* parent = box->GetStaticBox();
        auto* grid = new wxFlexGridSizer(0, 5, 0, 0);
        box->Add(grid, 0, 0);
        DetailData* temperature = ProjectAs<CAProject>()->FindDetail("step/bw.temp", 1);
        if (!temperature)
        {
            m_missingRows.push_back("step/bw.temp");
            return;
        }
        AddText(parent, grid, "Backwash temperature",
                wxSizerFlags(0).Align(wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL).Border(wxLEFT, 3), ":");
        AddNumberField(parent, grid, temperature, "step/bw.temp", true);
        AddUnitLabel(parent, grid, temperature);
    }

    // The regeneration and the conditioning box stand side by side on a screen 1280 pixels wide
    // only with their longer labels ("Concentration as supplied", "Temperature (Conditioner)"
    // and their translations) on two lines; a label of one long word keeps its width. The
    // dilution panels break their labels themselves, at the width the page gives them when it
    // makes them, each time they show them; the page lays the boxes out for the labels' sizes.
    void LayOutDilutionBoxes(bool force = false)
    {
        // The page shows its details several times a showing and after every edit, mostly with
        // every label as it stood: the boxes are laid out again only when a label's text or a
        // window's visibility under the frame changed since they were last laid out (a change of
        // the frame's size lays it out by itself).
        std::vector<std::pair<wxString, bool>> key = LayoutKey();
        if (!force && key == m_laidOut)
            return;
        // Each dilution panel takes the least size its labels now need, and the frame, fitted
        // around its boxes, lays them out in it (its fit lays the frame out, and each panel laid
        // out there lays itself out). Sizing each panel to its least size first, as fitting it
        // would, only had the frame lay it out once more.
        for (VtChemicalDiliutionPanel* panel : {m_regeneration, m_conditioning})
            if (panel && panel->GetSizer())
            {
                if (m_frame)
                    panel->SetMinClientSize(panel->GetSizer()->ComputeFittingClientSize(panel));
                else
                    panel->GetSizer()->SetSizeHints(panel);
            }
        if (m_frame)
            m_frame->FitInside();
        m_laidOut = std::move(key);
    }

    // What of the windows under the frame its layout follows and a refresh can change: the text
    // of every label and box title and whether each window is shown.
    std::vector<std::pair<wxString, bool>> LayoutKey() const
    {
        std::vector<std::pair<wxString, bool>> key;
        if (!m_frame)
            return key;
        std::vector<const wxWindow*> open(m_frame->GetChildren().begin(), m_frame->GetChildren().end());
        while (!open.empty())
        {
            const wxWindow* window = open.back();
            open.pop_back();
            // Asked of the toolkit's class information: dynamic_cast across the libraries would
            // cost more than the rest of the walk.
            const bool labelled =
                window->IsKindOf(wxCLASSINFO(wxStaticText)) || window->IsKindOf(wxCLASSINFO(wxStaticBox));
            key.emplace_back(labelled ? window->GetLabel() : wxString(), window->IsShown());
            open.insert(open.end(), window->GetChildren().begin(), window->GetChildren().end());
        }
        return key;
    }

    // The requested end point against its permissible limit: below it is an error, up to 1 %
    // above it needs attention, further above it is fine.
    void UpdateAdoptButtons()
    {
        // Barium, then calcium plus magnesium, then strontium.
        std::vector<EndPointRow*> rows;
        for (const char* key : {"step/wqba", "step/wqcamg", "step/wqsr"})
            for (EndPointRow& row : m_endPoints)
                if (std::string(row.key) == key)
                    rows.push_back(&row);
        for (EndPointRow* endPoint : rows)
        {
            EndPointRow& row = *endPoint;
            const DetailData* requested = ProjectAs<CAProject>()->FindDetail(row.key, 1);
            if (!row.button || !requested)
                continue;
            const double value = requested->GetDoubleValue();
            const double limit = requested->HasMinValue() ? requested->GetMinValue() : 0.0;
            const char* icon = value < limit ? kIconError : value > 1.01 * limit ? kIconOk : kIconAttention;
            // The page refreshes its details several times a showing: an icon is read from the
            // archive and set only when the state it shows changes.
            if (icon == row.shownIcon)
                continue;
            row.button->SetBitmapLabel(GetBitmapResource(icon));
            row.button->SetName(value < limit ? "error" : value > 1.01 * limit ? "ok" : "attention");
            row.shownIcon = icon;
        }
    }

    void OnAdopt(std::size_t index)
    {
        EndPointRow& row = m_endPoints[index];
        (ProjectAs<CAProject>()->*row.adopt)(1);
        // The fields show the adopted value, so that the synchronisation reads it back.
        TransferDetailsToWindow();
        SynchronizeProject();
        SendChangeEvent();
        UpdateAdoptButtons();
    }

    void OnShowProductInfo()
    {
        // A choice without a resin (none of the catalogue's stands the brine) still asks, and
        // names no product.
        AskShowProductInProdivo(this, m_resin->GetStringSelection());
    }

    void ScheduleDilutionUpdate()
    {
        if (m_updatePending)
            return;
        m_updatePending = true;
        CallAfter([this] {
            m_updatePending = false;
            gui_utils::GuardHandler("CARegParmPanel::DilutionUpdate", [&] {
                SynchronizeProject();
                SendChangeEvent();
            });
        });
    }

    wxScrolledWindow* m_frame = nullptr;
    // The labels and visibility the boxes were last laid out with (none yet: empty).
    std::vector<std::pair<wxString, bool>> m_laidOut;
    vtResinChoice* m_resin = nullptr;
    VtBitmapButton* m_info = nullptr;
    std::vector<EndPointRow> m_endPoints;
    VtChemicalDiliutionPanel* m_regeneration = nullptr;
    VtChemicalDiliutionPanel* m_conditioning = nullptr;
    bool m_updatePending = false;
    // The dilution panels were made in the page's units and not yet brought up to date since.
    bool m_panelsJustMade = false;
};

} // namespace

DetailPage* CreateCARegParmPanel(CAProject* project, wxWindow* parent)
{
    return new CARegParmPanel(project, parent);
}

} // namespace iex::ca
