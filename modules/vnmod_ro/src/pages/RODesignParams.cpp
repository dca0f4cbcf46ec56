#include "RODesignPages.h"

#include "RODesignComparison.h"
#include "RODesignComposition.h"
#include <vngui/membrane/MembraneList.h>
#include "RODesignOverview.h"

#include "ROElementEditor.h"
#include "ROPageSupport.h"

#include "ROVesselConfiguration.h"

#include <vnmod_ro/ROLiquids.h>
#include <vnmod_ro/ROProject.h>

#include <vncommon/report/ROOverviewDiagram.h>
#include <vncommon/report/ROPassDiagram.h>
#include <vndb/MasterDatabase.h>
#include <vngui/HandlerGuard.h>
#include <vngui/ImageLoader.h>
#include <vngui/VTHelpFileProvider.h>
#include <vngui/Validator.h>
#include <vngui/VtTextCtrl.h>
#include <vnproject/Settings.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/choicebk.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcgraph.h>
#include <wx/gbsizer.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/textdlg.h>
#include <wx/utils.h>
#include <wx/valgen.h>
#include <wx/wrapsizer.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <cmath>

using namespace ropages;

namespace {

constexpr int kSecondPassAdded = 13106;
constexpr int kSecondPassRemoved = 13107;
constexpr int kInterPassRecirculation = 13108;
constexpr int kPassCalculated = 13109;
constexpr int kPass1Calculated = 13110;
constexpr int kRestored = membrane::kDesignRestored;
constexpr int kRestoredPass2 = membrane::kDesignRestoredPass2;
constexpr int kAddRun = 13111;
constexpr int kRevertedToRun = 13112;
// The largest value a number field takes where no catalogue limit holds it.
constexpr double kOpenMaximum = 999999.0;

const wxColour kInputColour(255, 248, 208);

wxString PassLabel(int pass, const wxString& text)
{
    return wxString::Format(Tr("Pass %d"), pass) + ": " + text;
}

wxString Quantity(const char* key)
{
    return wxString::FromUTF8(key);
}

double FromIso(const Project& project, const char* quantity, double value)
{
    try {
        return UnitSystemManager::FromISO(std::string(quantity), project.GetUnitSystemDisplay().utf8_string(), value);
    } catch (const std::exception&) {
        return value;
    }
}

} // namespace

// --- Results panel -------------------------------------------------------------------------------

RODesignResultsPanel::RODesignResultsPanel(ROProject* project, ROPassDiagram* diagram, int pass,
                                           RODesignPass* passPage, wxWindow* parent, const VTHelpFileProvider& help)
    : PassArrayPanelBase(parent, diagram, pass, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                         wxTAB_TRAVERSAL | wxNO_BORDER),
      m_project(project), m_passPage(passPage), m_help(help),
      m_notification(this, kProjectWindowId)
{
    SetExtraStyle(0);
    CreateControls();
}

void RODesignResultsPanel::FillElementList(wxComboCtrl* combo, const wxString& selected)
{
    auto* popup = dynamic_cast<MembraneListPopup*>(combo->GetPopupControl());
    wxString name = selected;
    if (popup) {
        FillMembraneList("RO", *m_project, popup, name, DiameterConstraint::Any);
        popup->SetStringValue(name);
    }
    combo->SetValue(name);
}

void RODesignResultsPanel::CreateControls()
{
    ROProject& p = *m_project;
    const int width = TextWidth(this, "0.12345678");
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* grid = new wxGridBagSizer(0, 0);
    grid->SetEmptyCellSize(wxSize(10, 10));
    top->Add(grid, 0, wxEXPAND);
    auto text = [&](wxWindow* w, const char* t) {
        m_texts.emplace_back(w, t);
        return w;
    };

    // Element types per stage.
    auto* typeBox = new wxBoxSizer(wxVERTICAL);
    m_sameElements = new wxRadioButton(this, 13401, Tr("Same elements in all stages"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_hybrid = new wxRadioButton(this, 13402, Tr("Hybrid configuration"));
    text(m_sameElements, "Same elements in all stages");
    text(m_hybrid, "Hybrid configuration");
    typeBox->Add(m_sameElements, 0, wxALL, 2);
    typeBox->Add(m_hybrid, 0, wxALL, 2);
    auto* typeGrid = new wxFlexGridSizer(3, 3, 4);
    typeGrid->Add(text(Label(this, Tr("Stage"), true), "Stage"));
    typeGrid->Add(text(Label(this, Tr("Element type"), true), "Element type"));
    typeGrid->Add(text(Label(this, Tr("Edit"), true), "Edit"));
    for (int s = 1; s <= 4; ++s) {
        Stage& st = m_stages[s - 1];
        st.typeNumber = new wxButton(this, 13450 + s, wxString::Format("%d", s), wxDefaultPosition, wxDefaultSize,
                                     wxBU_EXACTFIT);
        st.typeNumber->SetFont(st.typeNumber->GetFont().Bold());
        st.typeNumber->SetToolTip(Tr("Edit vessel configuration"));
        st.typeNumber->Bind(wxEVT_BUTTON, &RODesignResultsPanel::OnEditVesselConfiguration, this);
        typeGrid->Add(st.typeNumber, 0, wxALIGN_CENTER);
        // The catalogue's elements with their data drop down below the field.
        st.element = new wxComboCtrl(this, 13460 + s, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                     wxCB_READONLY | wxCC_SPECIAL_DCLICK | wxBORDER_THEME);
        st.element->UseAltPopupWindow();
        st.element->SetPopupControl(new MembraneListPopup);
        st.element->SetPopupMinWidth(300);
        st.element->SetPopupMaxHeight(150);
        st.element->SetBackgroundColour(kInputColour);
        FillElementList(st.element, PassDetail(p, "stage/element.type", m_pass, s).GetStringValue());
        // The field shows the list's first column, the element type, beside its button.
        if (auto* popup = dynamic_cast<MembraneListPopup*>(st.element->GetPopupControl()))
            st.element->SetMinSize(wxSize(popup->GetColumnWidth(0) + st.element->GetButtonSize().x, -1));
        // The list is read from the catalogue again each time it drops down.
        st.element->Bind(wxEVT_COMBOBOX_DROPDOWN, [this, combo = st.element](wxCommandEvent& event) {
            gui_utils::GuardHandler("RODesignResultsPanel::RefillElementList",
                                    [&] { FillElementList(combo, combo->GetValue()); });
            event.Skip();
        });
        typeGrid->Add(st.element, 0, wxEXPAND);
        st.nominal = new wxBitmapButton(this, 13444 + s, PageBitmap("/icons/i16/gtk-edit.png"));
        st.nominal->SetToolTip(Tr("Edit nominal element specifications"));
        typeGrid->Add(st.nominal, 0, wxALIGN_CENTER_VERTICAL);
        st.nominal->Bind(wxEVT_BUTTON, &RODesignResultsPanel::OnEditNominalSpecifications, this);
    }
    typeBox->Add(typeGrid, 0, wxALL, 2);
    grid->Add(typeBox, wxGBPosition(0, 0), wxDefaultSpan, wxALL, 3);

    // Action bar and diagram.
    auto* right = new wxBoxSizer(wxVERTICAL);
    auto* bar = new wxStaticBoxSizer(wxHORIZONTAL, this);
    auto tool = [&](int id, const char* bitmap, const char* tip) {
        auto* b = new wxBitmapButton(bar->GetStaticBox(), id, PageBitmap(bitmap));
        b->SetToolTip(Tr(tip));
        m_texts.emplace_back(b, tip);
        bar->Add(b, 0, wxALL, 1);
        return b;
    };
    m_addRun = tool(13409, "/icons/i16/list-add.xpm", "Add to comparison list");
    m_addRun->SetBitmapDisabled(PageBitmap("/icons/i16/list-add-dis.png"));
    bar->Add(5, 10);
    m_undo = tool(wxID_UNDO, "/icons/i16/undo.png", "Undo");
    m_undo->SetBitmapDisabled(PageBitmap("/icons/i16/undo_dis.png"));
    m_redo = tool(wxID_REDO, "/icons/i16/redo.png", "Redo");
    m_redo->SetBitmapDisabled(PageBitmap("/icons/i16/redo_dis.png"));
    tool(13410, "/icons/i16/list.xpm", "Undo history");
    tool(13411, "/icons/i16/delete.xpm", "Clear undo history");
    bar->Add(5, 10);
    tool(13412, "/icons/i16/help.xpm", "Display design guidelines");
    right->Add(bar, 0, wxBOTTOM, 3);
    m_canvas = new DiagramCanvas(m_diagram, this, wxID_ANY, wxDefaultPosition, wxSize(360, 170));
    right->Add(m_canvas, 1, wxEXPAND);
    grid->Add(right, wxGBPosition(0, 1), wxGBSpan(1, 6), wxEXPAND);

    auto* messageRow = new wxBoxSizer(wxHORIZONTAL);
    m_message = Label(this, wxEmptyString, true);
    m_message->SetForegroundColour(wxColour(255, 0, 0));
    messageRow->Add(m_message, 0, wxALIGN_CENTER_VERTICAL);
    messageRow->AddStretchSpacer();
    messageRow->Add(text(Label(this, Tr("Stage"), true), "Stage"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(messageRow, wxGBPosition(1, 0), wxGBSpan(1, 2), wxEXPAND | wxALL, 3);
    for (int s = 1; s <= 4; ++s) {
        m_stages[s - 1].number = Label(this, wxString::Format("%d", s), true);
        grid->Add(m_stages[s - 1].number, wxGBPosition(1, 1 + s), wxDefaultSpan, wxALIGN_CENTER | wxALL, 3);
    }

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* reset = new wxButton(this, wxID_REVERT, Tr("Reset"));
    reset->SetToolTip(Tr("Reset to default configuration"));
    text(reset, "Reset");
    m_buttonTips.emplace_back(reset, "Reset to default configuration");
    auto* defaultArray = new wxButton(this, wxID_RESET, Tr("Default array"));
    defaultArray->SetToolTip(Tr("Determine default array"));
    text(defaultArray, "Default array");
    m_buttonTips.emplace_back(defaultArray, "Determine default array");
    buttons->Add(reset);
    buttons->Add(defaultArray, 0, wxLEFT, 3);
    grid->Add(buttons, wxGBPosition(2, 0), wxDefaultSpan, wxALL, 3);

    double permMax = SettingValue("pressure.perm.max");
    permMax = FromIso(p, "kPa", permMax);
    auto row = [&](int gridRow, const char* label, const char* quantity, std::vector<wxStaticText*>* units) {
        grid->Add(text(Label(this, Tr(label)), label), wxGBPosition(gridRow, 0), wxDefaultSpan,
                  wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 3);
        if (units) {
            auto* u = Label(this, UnitLabel(p, quantity));
            units->push_back(u);
            grid->Add(u, wxGBPosition(gridRow, 1), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        }
    };
    grid->Add(text(Label(this, Tr("Vessels")), "Vessels"), wxGBPosition(2, 1), wxDefaultSpan,
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 3);
    grid->Add(text(Label(this, Tr("Elements per vessel")), "Elements per vessel"), wxGBPosition(3, 0), wxGBSpan(1, 2),
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 3);
    row(5, "Feed pressure", "kPa", &m_pressureUnits);
    row(6, "Concentrate pressure", "kPa", &m_pressureUnits);
    row(7, "Permeate pressure", "kPa", &m_pressureUnits);
    row(9, "Permeate flux", "l/m2/h", &m_fluxUnits);
    row(10, "Feed flow per vessel", "m3/h", &m_flowUnits);
    row(11, "Concentrate flow per vessel", "m3/h", &m_flowUnits);
    // The labels of the array rows sit right-aligned against the stage columns.
    for (int s = 1; s <= 4; ++s) {
        Stage& st = m_stages[s - 1];
        const int c = 1 + s;
        auto place = [&](VtTextCtrl* f, int r) { grid->Add(f, wxGBPosition(r, c), wxDefaultSpan, wxALL, 3); };
        st.vessels = InputField(this, 13420 + s, width);
        st.elements = InputField(this, 13430 + s, width);
        st.pressureFeed = ResultField(this, wxID_ANY, width);
        st.pressureConc = ResultField(this, wxID_ANY, width);
        st.pressurePerm = InputField(this, 13440 + s, width);
        st.flux = ResultField(this, wxID_ANY, width);
        st.flowFeed = ResultField(this, wxID_ANY, width);
        st.flowConc = ResultField(this, wxID_ANY, width);
        st.vessels->SetName(wxString::Format("vessels.%d", s));
        st.elements->SetName(wxString::Format("elements.%d", s));
        place(st.vessels, 2);
        place(st.elements, 3);
        place(st.pressureFeed, 5);
        place(st.pressureConc, 6);
        place(st.pressurePerm, 7);
        place(st.flux, 9);
        place(st.flowFeed, 10);
        place(st.flowConc, 11);
        auto bind = [&](int flags, void* value, wxWindow* field, const char* key) {
            m_transfers.push_back(std::make_unique<TransferDetail>(flags, value, field, &PassDetail(p, key, m_pass, s)));
        };
        bind(3, &st.vesselCount, st.vessels, "stage/vessel.count");
        st.vessels->SetValidator(IntegerValidator(&st.vesselCount, Fixed, 145, 1, 999999, 0));
        bind(3, &st.elementCount, st.elements, "stage/element.count");
        st.elements->SetValidator(IntegerValidator(&st.elementCount, Fixed, 149, 1, 10, 0));
        bind(0, &st.pFeed, st.pressureFeed, "stage/pressure.feed");
        st.pressureFeed->SetValidator(DoubleValidator(&st.pFeed, Fixed, 2, 5, 0.0, 999999.0, 0.0));
        bind(0, &st.pConc, st.pressureConc, "stage/pressure.conc");
        st.pressureConc->SetValidator(DoubleValidator(&st.pConc, Fixed, 2, 1, 0.0, 999999.0, 0.0));
        bind(3, &st.pPerm, st.pressurePerm, "stage/pressure.perm");
        st.pressurePerm->SetValidator(DoubleValidator(&st.pPerm, Significant, 5, 21, 0.0, permMax, 0.0));
        bind(0, &st.fluxValue, st.flux, "stage/flux.perm");
        st.flux->SetValidator(DoubleValidator(&st.fluxValue, Fixed, 2, 1, 0.0, 999999.0, 0.0));
        bind(0, &st.qFeed, st.flowFeed, "stage/flow.feed");
        st.flowFeed->SetValidator(DoubleValidator(&st.qFeed, Fixed, 2, 5, 0.0, 999999.0, 0.0));
        bind(0, &st.qConc, st.flowConc, "stage/flow.conc");
        st.flowConc->SetValidator(DoubleValidator(&st.qConc, Fixed, 2, 1, 0.0, 999999.0, 0.0));
        st.vessels->Bind(wxEVT_TEXT_ENTER, &RODesignResultsPanel::OnArrayTextEnter, this);
        st.elements->Bind(wxEVT_TEXT_ENTER, &RODesignResultsPanel::OnArrayTextEnter, this);
        st.pressurePerm->Bind(wxEVT_TEXT_ENTER, &RODesignResultsPanel::OnPermeatePressureTextEnter, this);
        st.element->Bind(wxEVT_COMBOBOX, &RODesignResultsPanel::OnElementTypeChanged, this);
    }
    if (wxStatusBar* status = StatusBarOf(this))
        for (Stage& st : m_stages)
            for (wxWindow* f : {static_cast<wxWindow*>(st.vessels), static_cast<wxWindow*>(st.elements),
                                static_cast<wxWindow*>(st.pressurePerm)})
                if (auto* v = dynamic_cast<Validator*>(f->GetValidator()))
                    v->SetStatusBar(status);

    m_sameElements->Bind(wxEVT_RADIOBUTTON, &RODesignResultsPanel::OnSameElementsRadio, this);
    m_hybrid->Bind(wxEVT_RADIOBUTTON, &RODesignResultsPanel::OnSameElementsRadio, this);
    BindHistoryButtons();
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        gui_utils::GuardHandler("RODesignResultsPanel::OnAddToComparisonList", [&] { SendToDesign(kAddRun); });
    }, 13409);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        gui_utils::GuardHandler("RODesignResultsPanel::OnDisplayDesignGuidelines",
                                [&] { m_help.DisplayHelpSection("ro-design.htm#design-guide"); });
    }, 13412);
    Bind(wxEVT_BUTTON, &RODesignResultsPanel::OnResetConfiguration, this, wxID_REVERT);
    Bind(wxEVT_BUTTON, &RODesignResultsPanel::OnDefaultArray, this, wxID_RESET);

    UpdateDesignLimits();
    TransferDetail::TransferToWindow(m_transfers, p.GetUnitSystemDisplay(), 1.0);
    TransferDataToWindow();
    TransferDetail::TransferRangeFlags(m_transfers);
    UpdateStageColumns(static_cast<int>(std::max(1L, PassDetail(p, "pass/stage.count", m_pass).GetLongValue())));

    // The diagram's first stage stands level with the element row of stage 1 and its feed left
    // of the vessels column of stage 1: the panel is laid out once to find where they are.
    GetSizer()->Fit(this);
    Layout();
    const wxRect element = m_stages[0].element->GetRect();
    const wxRect vessels = m_stages[0].vessels->GetRect();
    const wxRect canvas = m_canvas->GetRect();
    m_diagram->SetStageWidth(width);
    m_diagram->SetStageHeight(element.height);
    m_diagram->SetMarginTop(std::max(0, element.y - canvas.y));
    m_diagram->SetFeedFirstStage(std::max(0, vessels.x - canvas.x - 10));
    m_diagram->SetMarginBottom(10);
    m_diagram->SetConcentrateOffset(15);
    m_diagram->SetOutgoingErdHeight(10);
    m_diagram->SetFontSize(7);
    m_diagram->SetCirculationHeight(10);
    m_diagram->SetConcentrateLastStage(10);
}

void RODesignResultsPanel::UpdateStageColumns(int count)
{
    ROProject& p = *m_project;
    const bool same = PassDetail(p, "pass/same.elements", m_pass).GetBoolValue();
    bool anyConfig = false;
    bool relayout = false;
    for (int s = 1; s <= 4; ++s) {
        Stage& st = m_stages[s - 1];
        const bool visible = s <= count;
        const bool config = PassDetail(p, "stage/vessel.config", m_pass, s).GetBoolValue();
        anyConfig = anyConfig || config;
        relayout = relayout || st.element->IsShown() != visible;
        st.element->Show(visible);
        st.element->Enable(visible && !config && !(same && s > 1));
        for (wxWindow* w : {static_cast<wxWindow*>(st.number), static_cast<wxWindow*>(st.typeNumber),
                            static_cast<wxWindow*>(st.vessels),
                            static_cast<wxWindow*>(st.elements), static_cast<wxWindow*>(st.pressureFeed),
                            static_cast<wxWindow*>(st.pressureConc), static_cast<wxWindow*>(st.pressurePerm),
                            static_cast<wxWindow*>(st.flux), static_cast<wxWindow*>(st.flowFeed),
                            static_cast<wxWindow*>(st.flowConc)})
            w->Show(visible);
        st.nominal->Show(visible && !(same && s > 1));
        st.nominal->Enable(!config);
        if (visible) {
            st.elements->Enable(!config);
            st.typeNumber->Enable(!same);
            // GTK builds a button's label anew on every change: only a changed one is set.
            const wxString label = wxString::Format(config ? "%d*" : "%d", s);
            if (st.typeNumber->GetLabel() != label)
                st.typeNumber->SetLabel(label);
            const wxColour colour = config ? wxColour(32, 160, 0) : *wxBLACK;
            if (st.typeNumber->GetForegroundColour() != colour)
                st.typeNumber->SetForegroundColour(colour);
        }
    }
    m_sameElements->Enable(!anyConfig);
    // Laying the table out again is the costly part of a refresh; only a changed stage count needs it.
    if (relayout) {
        Layout();
        GetSizer()->SetSizeHints(this);
        if (wxWindow* parent = GetParent())
            parent->Layout();
    }
}

void RODesignResultsPanel::UpdatePermeateThrottling(bool on)
{
    ROProject& p = *m_project;
    const int n = static_cast<int>(PassDetail(p, "pass/stage.count", m_pass).GetLongValue());
    long mask = 0;
    for (int i = 0; i < 4; ++i) {
        const bool active = on && i < n;
        const bool throttled = active && PassDetail(p, "stage/pressure.perm", m_pass, i + 1).GetDoubleValue() > 0.0;
        m_diagram->UpdateStageThrottle(i, throttled);
        m_stages[i].pressurePerm->Enable(active);
        if (throttled)
            mask |= 1L << i;
    }
    RefreshDiagram();
    if (DetailData* stages = p.FindDetail("pass/throttling.stages", m_pass))
        stages->SetValue(on ? mask : 0L);
}

void RODesignResultsPanel::UpdateDesignLimits()
{
    ROProject& p = *m_project;
    const std::string water = PassDetail(p, "pass/water.type", m_pass).GetStdStringValue();
    for (int s = 1; s <= 4; ++s) {
        const std::string stored = PassDetail(p, "stage/element.type", m_pass, s).GetStdStringValue();
        if (stored.empty())
            continue;
        // The catalogue does not change while the page lives: each element type and water is read once.
        auto found = m_limits.find(stored + '\n' + water);
        if (found == m_limits.end()) {
            std::string name = MasterDatabase::GetROElementMapping("RO", stored);
            if (name.empty())
                name = stored;
            // A limit the catalogue lacks (an element or water type it does not hold) stays open.
            Limits limits{0.0, 0.0, 0.0};
            OptionalSetting("pressure.max", "-", limits.pressureMax, name);
            double concentrateMin = 0.0;
            ElementFlowLimits(name, water, limits.feedFlowMax, concentrateMin);
            if (concentrateMin > 0.0)
                limits.concentrateFlowMin = concentrateMin - 0.005;
            found = m_limits.emplace(stored + '\n' + water, limits).first;
        }
        const double pmax = found->second.pressureMax;
        const double qfeed = found->second.feedFlowMax;
        const double qconc = found->second.concentrateFlowMin;
        Stage& st = m_stages[s - 1];
        if (auto* v = dynamic_cast<DoubleValidator*>(st.pressureFeed->GetValidator()))
            v->SetMaxValue(pmax > 0 ? FromIso(p, "kPa", pmax) : kOpenMaximum);
        if (auto* v = dynamic_cast<DoubleValidator*>(st.flowFeed->GetValidator()))
            v->SetMaxValue(qfeed > 0 ? FromIso(p, "m3/h", qfeed) : kOpenMaximum);
        if (auto* v = dynamic_cast<DoubleValidator*>(st.flowConc->GetValidator()))
            v->SetMinValue(FromIso(p, "m3/h", qconc));
    }
}

void RODesignResultsPanel::TransferDetailsToWindow()
{
    UpdateDesignLimits();
    TransferDetail::TransferToWindow(m_transfers, m_project->GetUnitSystemDisplay(), 1.0);
    TransferDataToWindow();
    TransferDetail::TransferRangeFlags(m_transfers);
    const double seconds = static_cast<double>(m_passPage->GetComputingTime()) / 1000.0;
    if (wxStatusBar* status = StatusBarOf(this); status && seconds > 0 && status->GetFieldsCount() > 2)
        status->SetStatusText(Tr("Last computing time") + wxString::Format(": %.3f [s]", seconds), 2);
    // Only the failure message can change the table's layout.
    const wxString message = m_project->GetDesignSucceeded() ? wxString() : Tr("Calculation failed!");
    // Only a calculated design can be compared.
    m_addRun->Enable(m_project->GetDesignSucceeded());
    if (m_message->GetLabel() != message) {
        m_message->SetLabel(message);
        Layout();
    }
}

void RODesignResultsPanel::UpdateUnits(bool transfer)
{
    for (wxStaticText* u : m_pressureUnits)
        u->SetLabel(UnitLabel(*m_project, "kPa"));
    for (wxStaticText* u : m_fluxUnits)
        u->SetLabel(UnitLabel(*m_project, "l/m2/h"));
    for (wxStaticText* u : m_flowUnits)
        u->SetLabel(UnitLabel(*m_project, "m3/h"));
    const double permMax = FromIso(*m_project, "kPa", SettingValue("pressure.perm.max"));
    for (Stage& st : m_stages)
        if (auto* v = dynamic_cast<DoubleValidator*>(st.pressurePerm->GetValidator()))
            v->SetMaxValue(permMax);
    // The element lists show diameter and area in the display units.
    for (int s = 1; s <= 4; ++s)
        FillElementList(m_stages[s - 1].element, PassDetail(*m_project, "stage/element.type", m_pass, s).GetStringValue());
    UpdateDesignLimits();
    if (transfer)
        TransferDetailsToWindow();
}

void RODesignResultsPanel::Localize()
{
    for (auto& [window, text] : m_texts) {
        if (auto* button = dynamic_cast<wxBitmapButton*>(window))
            button->SetToolTip(Tr(text));
        else if (auto* label = dynamic_cast<wxStaticText*>(window))
            // A bold header is measured again for its new text.
            field_text::Relabel(label, Tr(text));
        else
            window->SetLabel(Tr(text));
    }
    for (auto& [window, tip] : m_buttonTips)
        window->SetToolTip(Tr(tip));
    Layout();
}

void RODesignResultsPanel::SetElementType(int stage, const wxString& type)
{
    ROProject& p = *m_project;
    PassDetail(p, "stage/element.type", m_pass, stage).SetValue(type);
    if (stage != 1)
        return;
    PassDetail(p, "pass/element.type", m_pass).SetValue(type);
    if (m_sameElements->GetValue())
        for (int s = 2; s <= 4; ++s) {
            FillElementList(m_stages[s - 1].element, type);
            PassDetail(p, "stage/element.type", m_pass, s).SetValue(type);
        }
}

wxString RODesignResultsPanel::GetElementType(int stage) const
{
    return m_stages[stage - 1].element->GetValue();
}

void RODesignResultsPanel::InitializeStageElements(bool transfer)
{
    ROProject& p = *m_project;
    const int n = static_cast<int>(std::max(1L, PassDetail(p, "pass/stage.count", m_pass).GetLongValue()));
    UpdateStageColumns(n);
    const bool same = PassDetail(p, "pass/same.elements", m_pass).GetBoolValue();
    const wxString stored = PassDetail(p, "stage/element.type", m_pass, 1).GetStringValue();
    (same ? m_sameElements : m_hybrid)->SetValue(true);
    auto mapped = [](const wxString& name) {
        const std::string m = MasterDatabase::GetROElementMapping("RO", name.utf8_string());
        return m.empty() ? name : wxString::FromUTF8(m);
    };
    wxString text = mapped(stored);
    FillElementList(m_stages[0].element, text);
    for (int s = 2; s <= 4; ++s) {
        if (!same && s <= n)
            text = mapped(PassDetail(p, "stage/element.type", m_pass, s).GetStringValue());
        FillElementList(m_stages[s - 1].element, text);
    }
    for (int s = 1; s <= 4; ++s)
        PassDetail(p, "stage/element.type", m_pass, s).SetValue(GetElementType(s));
    PassDetail(p, "pass/element.type", m_pass).SetValue(GetElementType(1));
    UpdateStageColumns(n);
    if (stored != text)
        p.CalculateDesign(m_pass);
    UpdatePermeateThrottling(PassDetail(p, "pass/throttling.perm", m_pass).GetBoolValue());
    for (int s = 1; s <= 4; ++s)
        UpdateNominalEditMark(s);
    if (transfer)
        TransferDetailsToWindow();
}

void RODesignResultsPanel::RefreshDiagram()
{
    if (m_canvas)
        m_canvas->DrawDiagram();
}

void RODesignResultsPanel::MarkChanged()
{
    m_project->SetChanged(true);
    m_project->SetStatus(2);
}

void RODesignResultsPanel::Record(const char* text)
{
    m_passPage->AddToHistory(PassLabel(m_pass, Tr(text)));
}

// Undo, redo and the history change the project shown.
void RODesignResultsPanel::HistoryCommandSent() { NotifyChange(m_notification); }

void RODesignResultsPanel::ApplyCatalogueSpecification(int stage, const wxString& type)
{
    ROProject& p = *m_project;
    const std::string water = PassDetail(p, "pass/water.type", m_pass).GetStdStringValue();
    const bool same = m_sameElements->GetValue();
    for (int s = 1; s <= 4; ++s) {
        if (!same && s != stage)
            continue;
        const long elements = PassDetail(p, "stage/element.count", m_pass, s).GetLongValue();
        for (int e = 1; e <= elements && e <= 10; ++e) {
            ROElementSpecification elementData;
            elementData.modelName = type.utf8_string();
            p.GetElementSpecificationFromMasterData(elementData, m_pass, s, e);
            ElementFlowLimits(elementData.modelName, water, elementData.feedFlowMax, elementData.concentrateFlowMin);
            elementData.membraneAge = PassDetail(p, "pass/membrane.age", m_pass).GetDoubleValue();
            SaveElementConfigToDetails(p, elementData, m_pass, s, e);
        }
    }
}

void RODesignResultsPanel::ApplyElementSpecification(int stage, ROElementSpecification elementData)
{
    ROProject& p = *m_project;
    const std::string water = PassDetail(p, "pass/water.type", m_pass).GetStdStringValue();
ElementFlowLimits(elementData.modelName, water, elementData.feedFlowMax, elementData.concentrateFlowMin);
    elementData.membraneAge = PassDetail(p, "pass/membrane.age", m_pass).GetDoubleValue();
    const bool same = m_sameElements->GetValue();
    for (int s = 1; s <= 4; ++s) {
        if (!same && s != stage)
            continue;
        const long elements = PassDetail(p, "stage/element.count", m_pass, s).GetLongValue();
        for (int e = 1; e <= elements && e <= 10; ++e)
            SaveElementConfigToDetails(p, elementData, m_pass, s, e);
    }
}

void RODesignResultsPanel::UpdateNominalEditMark(int stage)
{
    ROProject& p = *m_project;
    bool edited = false;
    const long elements = PassDetail(p, "stage/element.count", m_pass, stage).GetLongValue();
    for (int e = 1; e <= elements && e <= 10 && !edited; ++e)
        if (const DetailData* d = p.FindDetail("element/edited", m_pass, stage, e))
            edited = d->GetBoolValue();
    // The button's image is decoded and set only when the mark changes.
    Stage& row = m_stages[stage - 1];
    if (row.nominalEdited == static_cast<int>(edited))
        return;
    row.nominalEdited = static_cast<int>(edited);
    row.nominal->SetBitmap(PageBitmap(edited ? "/icons/i16/gtk-edit-mark.png" : "/icons/i16/gtk-edit.png"));
}

void RODesignResultsPanel::OnEditNominalSpecifications(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignResultsPanel::OnEditNominalSpecifications", [&] {
        const int stage = event.GetId() - 13444;
        if (stage < 1 || stage > 4)
            return;
        ROProject& p = *m_project;
        const wxString type = GetElementType(stage);
        ROElementSpecification elementData;
        elementData.modelName = type.utf8_string();
        p.GetElementSpecification(elementData, m_pass, stage, 1);
        ROElementSpecification defaults;
        defaults.modelName = type.utf8_string();
        p.GetElementSpecificationFromMasterData(defaults, m_pass, stage, 1);
        ROElementEditor editor(p.GetUnitSystemDisplay(), this);
        if (editor.EditSpecification(elementData, defaults) != wxID_APPLY)
            return;
        ApplyElementSpecification(stage, elementData);
        for (int s = 1; s <= 4; ++s)
            if (s == stage || m_sameElements->GetValue())
                UpdateNominalEditMark(s);
        m_passPage->Recalculate();
        MarkChanged();
        NotifyChange(m_notification);
    });
}

void RODesignResultsPanel::OnEditVesselConfiguration(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignResultsPanel::OnEditVesselConfiguration", [&] {
        const int stage = event.GetId() - 13450;
        if (stage < 1 || stage > 4)
            return;
        ROProject& p = *m_project;
        Stage& st = m_stages[stage - 1];
        // A vessel of the reverse-osmosis module has ten element positions.
        VesselConfiguration dialog(&p, m_pass, stage, st.typeNumber);
        dialog.Move(st.typeNumber->GetScreenRect().GetTopRight());
        if (gui_utils::ShowModal(dialog) == wxID_CANCEL)
            return;
        dialog.SaveToDetails();
        const bool config = dialog.IsVesselConfiguration();
        st.elements->Enable(!config);
        st.element->Enable(!config);
        const wxString first = wxString::FromUTF8(dialog.GetGroups().front().elementType);
        FillElementList(st.element, first);
        PassDetail(p, "stage/element.type", m_pass, stage).SetValue(first);
        if (stage == 1)
            PassDetail(p, "pass/element.type", m_pass).SetValue(first);
        UpdateNominalEditMark(stage);
        PassDetail(p, "stage/element.count", m_pass, stage).SetValue(dialog.GetTotal());
        p.SetChanged(true);
        UpdateDesignLimits();
        m_passPage->Recalculate();
        p.SetStatus(2);
        NotifyChange(m_notification);
        Record("Vessel configuration changed");
    });
}

void RODesignResultsPanel::OnElementTypeChanged(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignResultsPanel::OnElementTypeChanged", [&] {
        const int stage = event.GetId() - 13460;
        if (stage < 1 || stage > 4)
            return;
        const wxString type = GetElementType(stage);
        if (type.empty())
            return;
        SetElementType(stage, type);
        ApplyCatalogueSpecification(stage, type);
        for (int s = 1; s <= 4; ++s)
            UpdateNominalEditMark(s);
        UpdateDesignLimits();
        m_passPage->Recalculate();
        MarkChanged();
        NotifyChange(m_notification);
        Record("Element type changed");
    });
}

void RODesignResultsPanel::OnSameElementsRadio(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignResultsPanel::OnSameElementsRadio", [&] {
        ROProject& p = *m_project;
        const bool same = event.GetId() == 13401;
        PassDetail(p, "pass/same.elements", m_pass).SetValue(same);
        const wxString first = GetElementType(1);
        PassDetail(p, "stage/element.type", m_pass, 1).SetValue(first);
        UpdateNominalEditMark(1);
        m_stages[0].element->Enable(!PassDetail(p, "stage/vessel.config", m_pass, 1).GetBoolValue());
        for (int s = 2; s <= 4; ++s) {
            m_stages[s - 1].element->Enable(!same);
            if (same) {
                FillElementList(m_stages[s - 1].element, first);
                PassDetail(p, "stage/element.type", m_pass, s).SetValue(first);
            }
        }
        if (same) {
            // Every stage takes stage 1's own data, edited ones included.
            ROElementSpecification first1;
            first1.modelName = first.utf8_string();
            p.GetElementSpecification(first1, m_pass, 1, 1);
            ApplyElementSpecification(1, first1);
        }
        for (int s = 2; s <= 4; ++s)
            UpdateNominalEditMark(s);
        UpdateDesignLimits();
        m_passPage->Recalculate();
        MarkChanged();
        NotifyChange(m_notification);
        Record("Hybrid design");
    });
}

void RODesignResultsPanel::OnArrayTextEnter(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignResultsPanel::OnArrayTextEnter", [&] {
        if (auto* field = dynamic_cast<wxTextCtrl*>(event.GetEventObject()); field && !IsNumberText(field->GetValue())) {
            wxLogError("%s", Tr("Please enter a number."));
            TransferDetailsToWindow();
            return;
        }
        TransferDataFromWindow();
        bool relevant = false;
        const bool changed = TransferDetail::TransferFromWindow(m_transfers, m_project->GetUnitSystemDisplay(), relevant, 1.0);
        m_project->SetChanged(changed);
        if (!changed)
            return;
        m_passPage->Recalculate();
        m_project->SetStatus(2);
        const bool vessels = event.GetId() >= 13421 && event.GetId() <= 13424;
        NotifyChange(m_notification);
        m_passPage->AddToHistory(PassLabel(m_pass, Tr(vessels ? "Vessels per stage" : "Elements per vessel") + " " +
                                                        Tr("changed")));
    });
}

void RODesignResultsPanel::OnPermeatePressureTextEnter(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignResultsPanel::OnPermeatePressureTextEnter", [&] {
        if (auto* field = dynamic_cast<wxTextCtrl*>(event.GetEventObject()); field && !IsNumberText(field->GetValue())) {
            wxLogError("%s", Tr("Please enter a number."));
            TransferDetailsToWindow();
            return;
        }
        TransferDataFromWindow();
        bool relevant = false;
        const bool changed = TransferDetail::TransferFromWindow(m_transfers, m_project->GetUnitSystemDisplay(), relevant, 1.0);
        m_project->SetChanged(changed);
        NotifyChange(m_notification);
        UpdatePermeateThrottling(true);
        TransferDetail::TransferToWindow(m_transfers, m_project->GetUnitSystemDisplay(), 1.0);
        TransferDataToWindow();
        TransferDetail::TransferRangeFlags(m_transfers);
        if (changed) {
            m_passPage->Recalculate();
            m_project->SetStatus(2);
            Record("Permeate pressure");
        }
    });
}

void RODesignResultsPanel::DefaultArray()
{
    ROProject& p = *m_project;
    FreezeShown freeze(m_passPage);
    const long old = PassDetail(p, "pass/stage.count", m_pass).GetLongValue();
    p.SetDefaultArray(m_pass, false);
    const long n = PassDetail(p, "pass/stage.count", m_pass).GetLongValue();
    if (n < 2 && PassDetail(p, "pass/erd.type", m_pass).GetStringValue() == "BP")
        PassDetail(p, "pass/erd.type", m_pass).SetValue(wxString("NO"));
    UpdateStageColumns(static_cast<int>(std::max(1L, n)));
    if (old < n && n >= 1 && n <= 4)
        PassDetail(p, "stage/element.type", m_pass, static_cast<int>(n)).SetValue(GetElementType(static_cast<int>(n)));
    UpdatePermeateThrottling(PassDetail(p, "pass/throttling.perm", m_pass).GetBoolValue());
    m_diagram->UpdateStageCount(static_cast<int>(n));
    RefreshDiagram();
    m_passPage->Recalculate();
    MarkChanged();
    Record("Restore default array");
    NotifyChange(m_notification);
}

void RODesignResultsPanel::OnDefaultArray(wxCommandEvent&)
{
    gui_utils::GuardHandler("RODesignResultsPanel::OnDefaultArray", [&] { DefaultArray(); });
}

void RODesignResultsPanel::OnResetConfiguration(wxCommandEvent&)
{
    gui_utils::GuardHandler("RODesignResultsPanel::OnResetConfiguration", [&] {
        if (gui_utils::ShowMessage(Tr("Do you really want to restore the default design configuration?"),
                                   Tr("Restore default design configuration"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
            return;
        FreezeShown freeze(m_passPage);
        if (m_pass == 2)
            m_project->InitializePass2(false);
        else
            m_project->InitializePass1(false);
        m_passPage->ResetErdParameters();
        m_passPage->Recalculate();
        MarkChanged();
        Record("Restore default configuration");
        NotifyChange(m_notification);
    });
}

// --- Parameters ----------------------------------------------------------------------------------

wxIMPLEMENT_DYNAMIC_CLASS(RODesignParamsPass1, VtPanel);
wxIMPLEMENT_DYNAMIC_CLASS(RODesignParamsPass2, VtPanel);

RODesignParams::RODesignParams()
    : m_project(nullptr), m_results(nullptr), m_diagram(nullptr), m_pass(0), m_passPage(nullptr),
      m_notification(nullptr, kProjectWindowId)
{
}

RODesignParams::RODesignParams(ROProject* project, RODesignResultsPanel* results, ROPassDiagram* diagram, int pass,
                               RODesignPass* passPage, wxWindow* parent)
    : VtPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, wxEmptyString),
      m_project(project), m_results(results), m_diagram(diagram), m_pass(pass), m_passPage(passPage),
      m_notification(this, kProjectWindowId)
{
    SetExtraStyle(0);
    CreateControls();
}

namespace {
// How a pass parameter shows its value: significant digits for the device, recirculation and
// share inputs, four for recovery, membrane age and salt passage, two fixed decimals (trailing
// zeros dropped) for temperature, flows and pH. A calculated flow, boost or dose below 0 is
// marked.
struct FieldFormat {
    VtTextCtrlFormat format = Fixed;
    int digits = 2;
    int extraFlags = 0;
};

FieldFormat FormatOf(const std::string& key, bool editable, int pass)
{
    // Pass 2 shows its membrane age to six digits, its bypass and concentrate recirculation
    // flows and its permeate flow with two fixed decimals.
    if (pass == 2) {
        if (key == "pass/membrane.age")
            return {Significant, 6, 0};
        // The bypass flow of a partial pass is only shown, and never below 0.
        if (key == "pass/blending.perm.flow" && !editable)
            return {Fixed, 2, 17};
        if (key == "pass/blending.perm.flow" || key == "pass/recirculation.conc.flow" || key == "pass/flow.perm")
            return {Fixed, 2, 0};
    }
    static const char* const significant6[] = {
        "pass/erd.bp.pressure",   "pass/erd.bp2.pressure",   "pass/erd.ht.discharge",       "pass/erd.ib.size.in",
        "pass/erd.ib.leakage",    "pass/erd.ib.overflow",    "pass/flux.decline.ratio",     "pass/blending.perm.flow",
        "pass/recirculation.perm.flow", "pass/recirculation.conc.flow"};
    static const char* const significant4[] = {"pass/recovery.rate", "pass/membrane.age",
                                               "pass/salt.passage.increase"};
    static const char* const trimmed[] = {"pass/temperature", "pass/flow.feed", "pass/flow.perm", "pass/ph.adjusted"};
    // (The feed flow is calculated on pass 2 only.)
    static const char* const markedBelowZero[] = {"pass/flow.feed.raw", "pass/flow.feed.stage1", "pass/flow.total",
                                                  "pass/erd.ht.pressure", "pass/dosing", "pass/flow.feed"};
    const auto in = [&](const auto& list) {
        return std::any_of(std::begin(list), std::end(list), [&](const char* k) { return key == k; });
    };
    // A saturation below 0 would be no saturation: the shown value stops at 0.
    if (key == "stream/mgoh2")
        return {Fixed, 2, 17};
    // The average flux is checked against the lead flux of the water type: a design above it is
    // shown as calculated and marked (on pass 2 too, where the figure is only shown).
    if (key == "pass/flux.perm.avg")
        return {Fixed, 2, 5};
    if (in(significant6))
        return {Significant, 6, 0};
    if (in(significant4))
        return {Significant, 4, 0};
    if (editable && in(trimmed))
        return {Fixed, 2, 32};
    if (!editable && in(markedBelowZero))
        return {Fixed, 2, 1};
    return {};
}

// What follows a value label: the dose is that of the pure chemical.
wxString ValueLabelEnd(const char* label)
{
    return std::string(label) == "Dosing" ? wxString(" (100%):") : wxString(":");
}
} // namespace

RODesignParams::Field& RODesignParams::AddRow(wxWindow* parent, wxSizer* grid, const char* label, const char* key,
                                              const char* quantity, bool editable, const char* historyName,
                                              wxWindow* labelWindow, wxSizer* labelSizer, int stream)
{
    if (labelSizer) {
        grid->Add(labelSizer, 0, wxEXPAND);
    } else if (labelWindow) {
        grid->Add(labelWindow, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    } else {
        auto* l = Label(parent, Tr(label) + ValueLabelEnd(label));
        m_texts.emplace_back(l, label);
        grid->Add(l, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    }
    Field& field = MakeField(parent, key, quantity, editable, historyName, stream);
    grid->Add(field.ctrl, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(field.unit, 0, wxALIGN_CENTER_VERTICAL);
    return field;
}

RODesignParams::Field& RODesignParams::MakeField(wxWindow* parent, const char* key, const char* quantity,
                                                 bool editable, const char* historyName, int stream)
{
    auto field = std::make_unique<Field>();
    field->key = key;
    field->name = historyName;
    field->quantity = quantity;
    field->value = 0.0;
    field->ctrl = editable ? InputField(parent, wxID_ANY, m_width) : ResultField(parent, wxID_ANY, m_width);
    field->ctrl->SetName(key);
    const bool fixedUnit = std::string(quantity) == "%";
    field->unit = Label(parent, fixedUnit ? wxString("[%]") : UnitLabel(*m_project, quantity));
    DetailData& detail = PassDetail(*m_project, key, m_pass, -1, -1, stream);
    m_transfers.push_back(std::make_unique<TransferDetail>(editable ? 3 : 0, &field->value, field->ctrl, &detail));
    const FieldFormat format = FormatOf(key, editable, m_pass);
    // An input is held to its limits; the pressures of the devices and the flows given freely
    // have a least value only.
    static const char* const leastOnly[] = {"pass/erd.bp.pressure", "pass/erd.bp2.pressure", "pass/erd.ht.discharge"};
    static const char* const leastOnlyPass1[] = {"pass/flow.feed", "pass/flow.perm", "pass/blending.perm.flow"};
    const auto in = [&](const auto& list) {
        return std::any_of(std::begin(list), std::end(list), [&](const char* k) { return std::string(key) == k; });
    };
    const bool noMaximum = in(leastOnly) || (m_pass == 1 && in(leastOnlyPass1)) ||
                           (m_pass == 2 && std::string(key) == "pass/recirculation.conc.flow");
    const int inputFlags = noMaximum ? 149 & ~Validator::MaxCheck : 149;
    field->ctrl->SetValidator(DoubleValidator(&field->value, format.format, format.digits,
                                              (editable ? inputFlags : 0) | format.extraFlags, 0.0, 999999.0, 0.0));
    field->editable = editable;
    m_fields.push_back(std::move(field));
    return *m_fields.back();
}

void RODesignParams::LabelRecirculationTargets()
{
    const std::pair<wxString, const char*> boxes[] = {
        {"1 (" + Tr("substitute") + ")", "Substitute corresponding feed fraction of pass 1"},
        {"1", "Add to feed of pass 1"},
        {"2", "Add to feed of pass 2"}};
    for (int i = 0; i < 3; ++i)
        if (m_recirculationTarget[i]) {
            m_recirculationTarget[i]->SetLabel(boxes[i].first);
            m_recirculationTarget[i]->SetToolTip(Tr(boxes[i].second));
        }
}

wxStaticText* RODesignParams::PlainLabel(wxWindow* parent, const char* text)
{
    auto* label = Label(parent, Tr(text));
    m_texts.emplace_back(label, text);
    m_plainTexts.insert(label);
    return label;
}

// The width every value field, the chemical choice and the spin controls share: a number of
// eight decimals, or the widest chemical name as a choice shows it.
int RODesignParams::CommonFieldWidth()
{
    int width = TextWidth(this, "0.12345678");
    auto* probe = new wxChoice(this, wxID_ANY);
    for (const char* chemical : {"HCl", "H2SO4", "NaOH"}) {
        probe->Clear();
        probe->Append(chemical);
        probe->InvalidateBestSize();
        width = std::max(width, probe->GetBestSize().x);
    }
    probe->Destroy();
    return width;
}

// The width of the spin controls: the common width where the toolkit shows a spin control in
// it; GTK draws both buttons beside the number and needs more, and a narrower control would be
// drawn over the unit beside it.
int RODesignParams::SpinWidth()
{
    auto* probe = new wxSpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 wxSP_ARROW_KEYS, 1, 4, 1);
    const int width = std::max(m_width, probe->GetBestSize().x);
    probe->Destroy();
    return width;
}

RODesignParams::Field& RODesignParams::AddGridRow(int row, const char* label, const char* key, const char* quantity,
                                                  bool editable, const char* historyName, wxWindow* labelWindow,
                                                  wxSizer* labelSizer, int stream)
{
    if (labelSizer) {
        // A box of several windows standing in for the label: it takes the column's width.
        m_grid->Add(labelSizer, wxGBPosition(row, 0), wxDefaultSpan, wxEXPAND | wxALL, 3);
    } else {
        if (!labelWindow) {
            labelWindow = Label(this, Tr(label) + ValueLabelEnd(label));
            m_texts.emplace_back(labelWindow, label);
        }
        m_grid->Add(labelWindow, wxGBPosition(row, 0), wxDefaultSpan, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 3);
    }
    Field& field = MakeField(this, key, quantity, editable, historyName, stream);
    m_grid->Add(field.ctrl, wxGBPosition(row, 1), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_grid->Add(field.unit, wxGBPosition(row, 2), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    return field;
}

void RODesignParams::CreateControls()
{
    ROProject& p = *m_project;
    m_width = CommonFieldWidth();
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    // One grid of label, field and unit columns for the whole panel; titles, lines, the option
    // rows and the device book span its three columns.
    m_grid = new wxGridBagSizer(0, 0);
    m_grid->SetEmptyCellSize(wxSize(10, 20));
    top->Add(m_grid, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT, 3);
    const wxGBSpan across(1, 3);
    int row = 0;
    auto heading = [&](const char* text) {
        auto* l = Label(this, Tr(text), true);
        m_texts.emplace_back(l, text);
        m_grid->Add(l, wxGBPosition(row++, 0), across, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    };
    auto line = [&]() {
        m_grid->Add(new wxStaticLine(this, kLabelId), wxGBPosition(row++, 0), across, wxEXPAND | wxTOP | wxBOTTOM, 3);
    };

    heading("System parameters");
    auto* typeRow = new wxBoxSizer(wxHORIZONTAL);
    auto* typeLabel = Label(this, Tr("Water type") + ":");
    m_texts.emplace_back(typeLabel, "Water type");
    typeRow->Add(typeLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    if (m_pass == 1) {
        // As wide as its longest description: the row spans the three columns of the grid.
        m_waterType = new wxChoice(this, 13310);
        m_waterType->SetBackgroundColour(kInputColour);
        typeRow->Add(m_waterType, 0, wxALIGN_CENTER_VERTICAL);
        m_waterType->Bind(wxEVT_CHOICE, &RODesignParams::OnWaterTypeChoice, this);
    } else {
        // As large as the pass-1 water-type choice, so that the fields of both passes line up.
        auto* feedBox = new wxBoxSizer(wxVERTICAL);
        feedBox->SetMinSize(p.GetWaterTypeChoiceSize());
        feedBox->Add(3, 3);
        m_feedCaption = Label(this, Tr("RO permeate") + " " + Tr("Pass") + " 1", true);
        feedBox->Add(m_feedCaption);
        typeRow->Add(feedBox, 0, wxALIGN_CENTER_VERTICAL);
    }
    m_grid->Add(typeRow, wxGBPosition(row++, 0), across, wxEXPAND | wxALL, 3);
    AddGridRow(row++, "Temperature", "pass/temperature", "\xC2\xB0" "C", true, "Temperature");
    Field& recovery = AddGridRow(row++, "Recovery", "pass/recovery.rate", "%", true, "Recovery");
    Field& hydraulic = AddGridRow(row++, "Hydraulic recovery", "pass/recovery.hydraulic", "%", false, "");
    if (m_pass == 2) {
        // Pass 2's recovery and its calculated hydraulic recovery share one window id.
        recovery.ctrl->SetId(13340);
        hydraulic.ctrl->SetId(13340);
    }
    if (m_pass == 1) {
        m_feedRadio = new wxRadioButton(this, 13312, Tr("Feed flow") + ":", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
        m_texts.emplace_back(m_feedRadio, "Feed flow");
        AddGridRow(row++, "Feed flow", "pass/flow.feed", "m3/h", true, "Feed flow", m_feedRadio);
        AddGridRow(row++, "Raw feed flow", "pass/flow.feed.raw", "m3/h", false, "");
        AddGridRow(row++, "Feed flow to stage 1", "pass/flow.feed.stage1", "m3/h", false, "");
        m_permRadio = new wxRadioButton(this, 13311, Tr("Permeate flow pass 1") + ":");
        m_texts.emplace_back(m_permRadio, "Permeate flow pass 1");
        AddGridRow(row++, "Permeate flow pass 1", "pass/flow.perm", "m3/h", true, "Permeate flow", m_permRadio);
        AddGridRow(row++, "System permeate flow", "pass/flow.total", "m3/h", false, "");
        m_feedRadio->Bind(wxEVT_RADIOBUTTON, &RODesignParams::OnFlowRadio, this);
        m_permRadio->Bind(wxEVT_RADIOBUTTON, &RODesignParams::OnFlowRadio, this);
    } else {
        AddGridRow(row++, "Feed flow pass 2", "pass/flow.feed", "m3/h", false, "");
        AddGridRow(row++, "Feed flow to stage 1", "pass/flow.feed.stage1", "m3/h", false, "");
        // A permeate flow below what the whole pass-1 permeate gives makes pass 2 a partial pass:
        // the rest of the pass-1 permeate bypasses it. Either flow may be the given one.
        m_permRadio = new wxRadioButton(this, 13336, Tr("Permeate flow pass 2") + ":", wxDefaultPosition,
                                        wxDefaultSize, wxRB_GROUP);
        m_texts.emplace_back(m_permRadio, "Permeate flow pass 2");
        AddGridRow(row++, "Permeate flow pass 2", "pass/flow.perm", "m3/h", true, "Permeate flow", m_permRadio)
            .ctrl->SetId(13341);
        m_systemRadio = new wxRadioButton(this, 13337, Tr("System permeate flow") + ":");
        m_texts.emplace_back(m_systemRadio, "System permeate flow");
        AddGridRow(row++, "System permeate flow", "pass/flow.total", "m3/h", true, "System permeate flow",
                   m_systemRadio)
            .ctrl->SetId(13342);
        m_permRadio->Bind(wxEVT_RADIOBUTTON, &RODesignParams::OnPass2FlowRadio, this);
        m_systemRadio->Bind(wxEVT_RADIOBUTTON, &RODesignParams::OnPass2FlowRadio, this);
    }
    line();

    auto* phRow = new wxBoxSizer(wxHORIZONTAL);
    m_phCheck = new wxCheckBox(this, m_pass == 1 ? 13318 : 13344, wxEmptyString);
    phRow->Add(m_phCheck, 0, wxALIGN_CENTER_VERTICAL);
    auto* phHeading = Label(this, Tr("pH adjustment"), true);
    m_texts.emplace_back(phHeading, "pH adjustment");
    phRow->Add(phHeading, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 3);
    phRow->AddStretchSpacer();
    auto* phLabel = Label(this, Tr("pH") + ":");
    m_texts.emplace_back(phLabel, "pH");
    phRow->Add(phLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 10);
    Field& ph = AddGridRow(row++, "pH", "pass/ph.adjusted", "", true, "pH", nullptr, phRow);
    ph.ctrl->Bind(wxEVT_TEXT_ENTER, &RODesignParams::OnPhTextEnter, this);
    m_phField = ph.ctrl;
    ph.unit->SetLabel(wxString());
    double phMin = 0, phMax = 14;
    SettingRange("ph.range", phMin, phMax);
    if (auto* v = dynamic_cast<DoubleValidator*>(ph.ctrl->GetValidator())) {
        v->SetMinValue(phMin);
        v->SetMaxValue(phMax);
    }
    auto* chemicalLabel = Label(this, Tr("Chemical") + ":");
    m_texts.emplace_back(chemicalLabel, "Chemical");
    m_grid->Add(chemicalLabel, wxGBPosition(row, 0), wxDefaultSpan, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_chemical = new wxChoice(this, m_pass == 1 ? 13314 : 13334, wxDefaultPosition, wxSize(m_width, -1));
    m_chemical->SetBackgroundColour(kInputColour);
    m_grid->Add(m_chemical, wxGBPosition(row++, 1), wxGBSpan(1, 2), wxALIGN_CENTER_VERTICAL | wxALL, 3);
    AddGridRow(row++, "Dosing", "pass/dosing", "mg/l", false, "");
    if (m_pass == 2) {
        // The magnesium hydroxide saturation of the concentrate that the pH adjustment raises.
        auto* label = Label(this, "Mg(OH)2:");
        Field& saturation = AddGridRow(row++, "Mg(OH)2", "stream/mgoh2", "", false, "", label, nullptr, 3);
        m_saturationUnit = saturation.unit;
        m_saturationUnit->SetLabel("[% " + Tr("Sat.") + "]");
    }
    line();

    heading("Membrane parameters");
    AddGridRow(row++, "Default membrane age", "pass/membrane.age", "a", true, "Default membrane age");
    AddGridRow(row++, "Flux decline ratio", "pass/flux.decline.ratio", "%", true, "Flux decline ratio");
    AddGridRow(row++, "Salt passage increase", "pass/salt.passage.increase", "%/a", true, "Salt passage increase");
    AddGridRow(row++, "Average permeate flux", "pass/flux.perm.avg", "l/m2/h", false, "");
    line();

    auto* configLabel = Label(this, Tr("System configuration"), true);
    m_texts.emplace_back(configLabel, "System configuration");
    m_grid->Add(configLabel, wxGBPosition(row, 0), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_stageSpin = new wxSpinCtrl(this, m_pass == 1 ? 13301 : 13326, wxEmptyString, wxDefaultPosition,
                                 wxSize(SpinWidth(), -1), wxSP_ARROW_KEYS | wxTE_PROCESS_ENTER, 1, 4, 1);
    m_stageSpin->SetBackgroundColour(kInputColour);
    m_stageSpin->SetName("stages");
    m_grid->Add(m_stageSpin, wxGBPosition(row, 1), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    auto* stagesLabel = Label(this, Tr("stages"));
    m_texts.emplace_back(stagesLabel, "stages");
    m_grid->Add(stagesLabel, wxGBPosition(row++, 2), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_stageSpin->Bind(wxEVT_SPINCTRL, &RODesignParams::OnStageCountSpin, this);
    m_stageSpin->Bind(wxEVT_TEXT_ENTER, &RODesignParams::OnStageCountEnter, this);

    // Throttling at the left, the option of the other pass at the right of one spanning row.
    auto* optionRow = new wxBoxSizer(wxHORIZONTAL);
    m_throttling = new wxCheckBox(this, m_pass == 1 ? 13305 : 13332, Tr("Permeate throttling"));
    m_texts.emplace_back(m_throttling, "Permeate throttling");
    optionRow->Add(m_throttling, 0, wxALIGN_CENTER_VERTICAL);
    optionRow->AddStretchSpacer();
    m_grid->Add(optionRow, wxGBPosition(row++, 0), across, wxEXPAND | wxALL, 3);
    if (m_pass == 1) {
        m_secondPass = new wxCheckBox(this, 13309, Tr("Add 2nd pass"), wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT);
        m_texts.emplace_back(m_secondPass, "Add 2nd pass");
        optionRow->Add(m_secondPass, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 10);
        // On pass 1 the three option boxes name the flow beside them, so they end in ":".
        m_blending = new wxCheckBox(this, 13302, Tr("Permeate blending") + ":");
        m_valueBoxes.insert(m_blending);
        m_texts.emplace_back(m_blending, "Permeate blending");
        AddGridRow(row++, "Permeate blending", "pass/blending.perm.flow", "m3/h", true, "Permeate blending flow",
                   m_blending);
        m_permRecirculation = new wxCheckBox(this, 13304, Tr("Permeate recirculation") + ":");
        m_valueBoxes.insert(m_permRecirculation);
        m_texts.emplace_back(m_permRecirculation, "Permeate recirculation");
        AddGridRow(row++, "Permeate recirculation", "pass/recirculation.perm.flow", "m3/h", true,
                   "Permeate recirculation flow", m_permRecirculation);
        m_concRecirculation = new wxCheckBox(this, 13303, Tr("Concentrate recirculation") + ":");
        m_valueBoxes.insert(m_concRecirculation);
        m_texts.emplace_back(m_concRecirculation, "Concentrate recirculation");
        AddGridRow(row++, "Concentrate recirculation", "pass/recirculation.conc.flow", "m3/h", true,
                   "Concentrate recirculation flow", m_concRecirculation);
        m_secondPass->Bind(wxEVT_CHECKBOX, &RODesignParams::OnSecondPassCheckBox, this);
        for (wxCheckBox* box : {m_blending, m_permRecirculation, m_concRecirculation})
            box->Bind(wxEVT_CHECKBOX, &RODesignParams::OnOptionCheckBox, this);
    } else {
        m_splitPartial = new wxCheckBox(this, 13338, Tr("Split partial"), wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT);
        m_texts.emplace_back(m_splitPartial, "Split partial");
        optionRow->Add(m_splitPartial, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 10);
        m_splitPartial->Bind(wxEVT_CHECKBOX, &RODesignParams::OnSplitPartialCheckBox, this);
        // The bypass of a partial pass 2 follows from its permeate flow; clearing the box makes it a
        // full pass again.
        m_blending = new wxCheckBox(this, 13343, Tr("Partial pass"));
        m_texts.emplace_back(m_blending, "Partial pass");
        AddGridRow(row++, "Partial pass", "pass/blending.perm.flow", "m3/h", false, "", m_blending);
        m_blending->Bind(wxEVT_CHECKBOX, &RODesignParams::OnOptionCheckBox, this);
        // Whether the bypass of a partial pass is mixed into its product.
        m_permBlending = new wxCheckBox(this, 13327, Tr("Permeate blending"));
        m_texts.emplace_back(m_permBlending, "Permeate blending");
        m_grid->Add(m_permBlending, wxGBPosition(row++, 0), wxDefaultSpan,
                    wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 3);
        m_permBlending->Bind(wxEVT_CHECKBOX, &RODesignParams::OnPermeateBlendingCheckBox, this);
        m_concRecirculation = new wxCheckBox(this, 13328, Tr("Concentrate recirculation"));
        m_texts.emplace_back(m_concRecirculation, "Concentrate recirculation");
        // The flow is written back like an input, but it is the user's only with local
        // recirculation: it starts read-only and the control states open it.
        Field& recirculationFlow = AddGridRow(row++, "Concentrate recirculation", "pass/recirculation.conc.flow",
                                              "m3/h", true, "Concentrate recirculation flow", m_concRecirculation);
        recirculationFlow.ctrl->SetId(13359);
        recirculationFlow.ctrl->SetEditable(false);
        m_concRecirculation->Bind(wxEVT_CHECKBOX, &RODesignParams::OnOptionCheckBox, this);
        auto* targets = new wxBoxSizer(wxHORIZONTAL);
        targets->Add(10, 5);
        // The targets follow the caption without a colon.
        m_toPass = PlainLabel(this, "to pass");
        targets->Add(m_toPass, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
        for (int i = 0; i < 3; ++i) {
            m_recirculationTarget[i] = new wxCheckBox(this, 13350 + i, wxEmptyString);
            m_recirculationTarget[i]->Bind(wxEVT_CHECKBOX, &RODesignParams::OnRecirculationTarget, this);
            targets->Add(m_recirculationTarget[i], 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
        }
        LabelRecirculationTargets();
        m_grid->Add(targets, wxGBPosition(row++, 0), across, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    }
    // The configuration ends with a line above the device book.
    line();
    CreateErdBook(row);
    m_throttling->Bind(wxEVT_CHECKBOX, &RODesignParams::OnOptionCheckBox, this);
    m_phCheck->Bind(wxEVT_CHECKBOX, &RODesignParams::OnPhAdjustmentCheckBox, this);
    m_chemical->Bind(wxEVT_CHOICE, &RODesignParams::OnChemicalChoice, this);

    // The value fields take Enter, and show their limits, only in a window with a status bar;
    // the pH field keeps its own Enter handler either way.
    if (wxStatusBar* status = StatusBarOf(this))
        for (auto& field : m_fields) {
            if (!field->editable || field->ctrl == m_phField)
                continue;
            field->ctrl->Bind(wxEVT_TEXT_ENTER, &RODesignParams::OnValueTextEnter, this);
            if (auto* v = dynamic_cast<Validator*>(field->ctrl->GetValidator()))
                v->SetStatusBar(status);
        }
    if (auto* v = dynamic_cast<Validator*>(m_phField->GetValidator()))
        v->SetStatusBar(StatusBarOf(this));
    double recoveryMin = 1, recoveryMax = 99;
    recoveryMin = SettingValue("recovery.min");
    recoveryMax = SettingValue("recovery.max");
    for (const char* key : {"pass/recovery.rate", "pass/recovery.hydraulic"})
        if (wxWindow* field = GetField(key))
            if (auto* v = dynamic_cast<DoubleValidator*>(field->GetValidator())) {
                v->SetMinValue(recoveryMin > 0 ? recoveryMin : 1.0);
                v->SetMaxValue(recoveryMax > 0 ? recoveryMax : 99.0);
            }
    // The calculated hydraulic recovery is marked outside that range.
    if (wxWindow* field = GetField("pass/recovery.hydraulic"))
        if (auto* v = dynamic_cast<DoubleValidator*>(field->GetValidator()))
            v->SetFlags(v->GetFlags() | 5);
    if (m_waterType) {
        wxString key = PassDetail(p, "pass/water.type", m_pass).GetStringValue();
        FillWaterTypeChoice(key);
    }
    UpdateLimits();
    TransferDetailsToWindow();
    UpdateOptionControls();
    if (m_waterType)
        p.SetWaterTypeChoiceSize(m_waterType->GetBestSize());
}

void RODesignParams::FillWaterTypeChoice(wxString& key)
{
    m_waterType->Clear();
    m_waterTypeKeys.clear();
    int selection = -1;
    int lastDefault = -1;
    for (const auto& row : MasterDatabase::GetWaterTypes("RO")) {
        const int index = static_cast<int>(m_waterTypeKeys.size());
        m_waterTypeKeys.Add(wxString::FromUTF8(row.watertype));
        m_waterType->Append(wxGetTranslation(wxString::FromUTF8(row.description)));
        if (selection < 0 && m_waterTypeKeys.Last() == key)
            selection = index;
        if (row.status == "D")
            lastDefault = index;
    }
    if (m_waterTypeKeys.empty())
        return;
    // An unknown type shows the catalogue's default one; no type at all the first.
    if (selection < 0)
        selection = !key.empty() && lastDefault >= 0 ? lastDefault : 0;
    m_waterType->SetSelection(selection);
    key = m_waterTypeKeys[static_cast<std::size_t>(selection)];
}

void RODesignParams::CreateErdBook(int row)
{
    m_erdBook = new wxChoicebook(this, m_pass == 1 ? 13306 : 13329, wxDefaultPosition, wxDefaultSize, wxBORDER_THEME);
    m_erdBook->SetName("erd");
    auto page = [&](const char* title) {
        auto* panel = new wxPanel(m_erdBook, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxTAB_TRAVERSAL | wxBORDER_SUNKEN);
        panel->SetSizer(new wxBoxSizer(wxVERTICAL));
        m_erdBook->AddPage(panel, Tr(title), false);
        return panel;
    };
    wxPanel* none = page("No booster or ERD");
    m_erdHint = Label(none, "\n" + Tr("Select booster pump or ERD if appropriate."));
    none->GetSizer()->Add(m_erdHint, 0, wxALL, 5);

    // Each booster on a row of its own: where it stands and what it adds.
    wxPanel* booster = page("Booster pump");
    auto* boosterGrid = new wxFlexGridSizer(3, 3, 4);
    auto pressureBox = [&](const char* key, const char* name) {
        auto* box = new wxBoxSizer(wxHORIZONTAL);
        Field& field = MakeField(booster, key, "kPa", true, name);
        box->Add(field.ctrl, 0, wxALIGN_CENTER_VERTICAL);
        box->Add(field.unit, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 3);
        return box;
    };
    boosterGrid->Add(5, 5);
    boosterGrid->Add(PlainLabel(booster, "In front of stage"), 0, wxALIGN_CENTER_VERTICAL);
    auto* pressureHead = new wxBoxSizer(wxHORIZONTAL);
    pressureHead->Add(PlainLabel(booster, "Booster pressure"), 0, wxALIGN_CENTER_VERTICAL);
    boosterGrid->Add(pressureHead, 0, wxALIGN_CENTER_VERTICAL);
    boosterGrid->Add(PlainLabel(booster, "1st booster"), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    auto* radios = new wxBoxSizer(wxHORIZONTAL);
    m_firstBoosterId = m_pass == 1 ? 13341 : 13361;
    for (int i = 0; i < 3; ++i) {
        m_boosterStage[i] = new wxRadioButton(booster, m_firstBoosterId + i, wxString::Format("%d", i + 2),
                                              wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        m_boosterStage[i]->Bind(wxEVT_RADIOBUTTON, &RODesignParams::OnBoosterStageRadio, this);
        radios->Add(m_boosterStage[i], 0, wxRIGHT, 5);
    }
    boosterGrid->Add(radios, 0, wxALIGN_CENTER_VERTICAL);
    boosterGrid->Add(pressureBox("pass/erd.bp.pressure", "1st booster pressure"), 0, wxALIGN_CENTER_VERTICAL);
    // A second booster further down the pass.
    const int secondId = m_pass == 1 ? 13344 : 13364;
    m_secondBooster = new wxCheckBox(booster, secondId, Tr("2nd booster"));
    m_texts.emplace_back(m_secondBooster, "2nd booster");
    boosterGrid->Add(m_secondBooster, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    auto* secondRadios = new wxBoxSizer(wxHORIZONTAL);
    secondRadios->AddStretchSpacer();
    for (int i = 0; i < 2; ++i) {
        m_secondBoosterStage[i] = new wxRadioButton(booster, secondId + 1 + i, wxString::Format("%d", i + 3),
                                                    wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        m_secondBoosterStage[i]->Bind(wxEVT_RADIOBUTTON, &RODesignParams::OnSecondBoosterStageRadio, this);
        secondRadios->Add(m_secondBoosterStage[i], 0, wxRIGHT, 5);
    }
    boosterGrid->Add(secondRadios, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    boosterGrid->Add(pressureBox("pass/erd.bp2.pressure", "2nd booster pressure"), 0, wxALIGN_CENTER_VERTICAL);
    m_secondBooster->Bind(wxEVT_CHECKBOX, &RODesignParams::OnSecondBoosterCheckBox, this);
    booster->GetSizer()->Add(boosterGrid, 0, wxALL, 5);

    wxPanel* turbo = page("Hydraulic turbocharger");
    auto* turboGrid = new wxFlexGridSizer(3, 3, 4);
    turboGrid->Add(PlainLabel(turbo, "In front of stage"), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    m_turbochargerStage = new wxSpinCtrl(turbo, m_pass == 1 ? 13308 : 13331, wxEmptyString, wxDefaultPosition,
                                         wxSize(SpinWidth(), -1), wxSP_ARROW_KEYS, 1, 4, 1);
    m_turbochargerStage->SetBackgroundColour(kInputColour);
    m_turbochargerStage->Bind(wxEVT_SPINCTRL, &RODesignParams::OnTurbochargerStageSpin, this);
    turboGrid->Add(m_turbochargerStage);
    turboGrid->Add(5, 5);
    // Pass 2 names its discharge pressure as a value, pass 1 as a plain caption.
    wxWindow* discharge = m_pass == 1 ? PlainLabel(turbo, "Discharge pressure") : nullptr;
    AddRow(turbo, turboGrid, "Discharge pressure", "pass/erd.ht.discharge", "kPa", true, "HT Discharge pressure",
           discharge);
    AddRow(turbo, turboGrid, "Pressure boost", "pass/erd.ht.pressure", "kPa", false, "",
           PlainLabel(turbo, "Pressure boost"));
    turbo->GetSizer()->Add(turboGrid, 0, wxALL, 5);

    wxPanel* isobaric = page("Isobaric ERD");
    auto* isobaricGrid = new wxFlexGridSizer(3, 3, 4);
    AddRow(isobaric, isobaricGrid, "Default unit size", "pass/erd.ib.size.in", "m3/h", true,
           "Default unit size of isobaric ERD", PlainLabel(isobaric, "Default unit size"));
    AddRow(isobaric, isobaricGrid, "Leakage", "pass/erd.ib.leakage", "%", true, "Leakage of isobaric ERD",
           PlainLabel(isobaric, "Leakage"));
    AddRow(isobaric, isobaricGrid, "Overflow", "pass/erd.ib.overflow", "%", true, "Overflow of isobaric ERD",
           PlainLabel(isobaric, "Overflow"));
    isobaric->GetSizer()->Add(isobaricGrid, 0, wxALL, 5);

    m_grid->Add(m_erdBook, wxGBPosition(row, 0), wxGBSpan(1, 3), wxEXPAND | wxALL, 3);
    m_erdBook->Bind(wxEVT_CHOICEBOOK_PAGE_CHANGED, &RODesignParams::OnErdPageChanged, this);
}

double RODesignParams::WholeConcentrateFlow() const
{
    ROProject& p = *m_project;
    const double r = PassDetail(p, "pass/recovery.rate", 2).GetDoubleValue() / 100.0;
    return r > 0.0 ? (1.0 / r - 1.0) * PassDetail(p, "pass/flow.perm", 2).GetDoubleValue() : 0.0;
}

void RODesignParams::SetRecirculationFlow()
{
    ROProject& p = *m_project;
    DetailData& flow = PassDetail(p, "pass/recirculation.conc.flow", 2);
    if (!PassDetail(p, "pass/recirculation.conc", 2).GetBoolValue()) {
        flow.SetValue(0.0);
        return;
    }
    // Only a local recirculation has a flow of the user's; to pass 1 all the concentrate goes.
    if (flow.GetDoubleValue() <= 0.0 || !PassDetail(p, "pass/recirculation.conc.local", 2).GetBoolValue())
        flow.SetValue(WholeConcentrateFlow());
}

void RODesignParams::PostInterPassRecirculation()
{
    ROProject& p = *m_project;
    wxCommandEvent event(wxEVT_BUTTON, kInterPassRecirculation);
    event.SetExtraLong(PassDetail(p, "pass/recirculation.conc", 2).GetBoolValue() &&
                               PassDetail(p, "pass/recirculation.interpass", 2).GetBoolValue()
                           ? 1
                           : 0);
    event.SetEventObject(this);
    GetEventHandler()->AddPendingEvent(event);
}

void RODesignParams::OnRecirculationTarget(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignParams::OnRecirculationTarget", [&] {
        ROProject& p = *m_project;
        const int target = event.GetId() - 13350;
        const bool ticked = event.IsChecked();
        DetailData& recirculation = PassDetail(p, "pass/recirculation.conc", 2);
        DetailData& interpass = PassDetail(p, "pass/recirculation.interpass", 2);
        DetailData& local = PassDetail(p, "pass/recirculation.conc.local", 2);
        DetailData& flow = PassDetail(p, "pass/recirculation.conc.flow", 2);
        if (target == 0 || target == 1) {
            // Into pass 1 either in place of feed (0) or in addition to it (1), not both.
            wxCheckBox* other = m_recirculationTarget[target == 0 ? 1 : 0];
            bool inter = true;
            if (!ticked && !other->GetValue()) {
                inter = false;
                if (!local.GetBoolValue())
                    recirculation.SetValue(false);
            } else if (ticked && other->GetValue()) {
                other->SetValue(false);
            }
            PassDetail(p, "pass/recirculation.conc.add", 2).SetValue(target == 0 ? !ticked : ticked);
            interpass.SetValue(inter);
            // Only local recirculation has a flow of the user's; otherwise all the concentrate goes.
            if (!local.GetBoolValue())
                flow.SetValue(inter ? WholeConcentrateFlow() : 0.0);
        } else {
            if (!ticked) {
                if (!interpass.GetBoolValue()) {
                    recirculation.SetValue(false);
                    flow.SetValue(0.0);
                } else {
                    flow.SetValue(WholeConcentrateFlow());
                }
            }
            local.SetValue(ticked);
        }
        if (!PassDetail(p, "pass/recirculation.interpass", 2).GetBoolValue() &&
            !PassDetail(p, "pass/recirculation.conc.local", 2).GetBoolValue())
            PassDetail(p, "pass/recirculation.conc", 2).SetValue(false);
        SetRecirculationFlow();
        PostInterPassRecirculation();
        UpdateOptionControls();
        m_passPage->RefreshDiagramConfig();
        Finish(Tr(target == 2 ? "Local concentrate recirculation" : "Interpass concentrate recirculation"));
    });
}

void RODesignParams::OnErdPageChanged(wxBookCtrlEvent& event)
{
    gui_utils::GuardHandler("RODesignParams::OnErdPageChanged", [&] {
        if (event.GetEventObject() != m_erdBook)
            return;
        ROProject& p = *m_project;
        static const char* const kTypes[] = {"NO", "BP", "HT", "IB"};
        static const char* const kLabels[] = {"No booster or ERD", "Booster", "Hydraulic turbocharger", "Isobaric ERD"};
        const int selection = event.GetSelection();
        if (selection < 0 || selection > 3)
            return;
        const long stages = PassDetail(p, "pass/stage.count", m_pass).GetLongValue();
        if (selection == 1 && stages < 2) {
            // A booster stands in front of a later stage; a single stage has none. The page stands
            // for a disabled one: the choice is taken back and nothing else changes.
            m_erdBook->ChangeSelection(static_cast<std::size_t>(std::max(0, event.GetOldSelection())));
            return;
        }
        PassDetail(p, "pass/erd.type", m_pass).SetValue(wxString(kTypes[selection]));
        if (selection == 3) {
            // The isobaric device takes the concentrate: none of it goes back.
            PassDetail(p, "pass/recirculation.conc", m_pass).SetValue(false);
            PassDetail(p, "pass/recirculation.conc.local", m_pass).SetValue(false);
            if (m_pass == 2) {
                PassDetail(p, "pass/recirculation.interpass", 2).SetValue(false);
                // Pass 1 no longer receives the concentrate of pass 2 either.
                PostInterPassRecirculation();
            }
        }
        if (selection == 1) {
            DetailData& stage = PassDetail(p, "pass/erd.bp.stage", m_pass);
            if (stage.GetLongValue() < 2 || stage.GetLongValue() > stages)
                stage.SetValue(2L);
        } else if (selection == 2) {
            DetailData& stage = PassDetail(p, "pass/erd.ht.stage", m_pass);
            if (stage.GetLongValue() < 1 || stage.GetLongValue() > stages)
                stage.SetValue(1L);
        }
        p.UpdatePowerParameters(m_pass);
        UpdateOptionControls();
        m_passPage->RefreshDiagramConfig();
        Finish(Tr(kLabels[selection]));
    });
    event.Skip();
}

void RODesignParams::OnBoosterStageRadio(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignParams::OnBoosterStageRadio", [&] {
        const long stage = event.GetId() - m_firstBoosterId + 2;
        DetailData& current = PassDetail(*m_project, "pass/erd.bp.stage", m_pass);
        if (stage == current.GetLongValue())
            return;
        if (stage > PassDetail(*m_project, "pass/stage.count", m_pass).GetLongValue()) {
            UpdateBoosterControls();
            return;
        }
        current.SetValue(stage);
        // Which stages the other booster may take depends on where this one stands; the other
        // options keep what the user set.
        UpdateBoosterControls();
        m_passPage->RefreshDiagramConfig();
        // Pass 1 leaves the window's modified mark to the change flag set here.
        Finish(Tr("1st booster stage changed"), m_pass != 1);
    });
}

void RODesignParams::OnSecondBoosterCheckBox(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignParams::OnSecondBoosterCheckBox", [&] {
        ROProject& p = *m_project;
        const bool on = event.IsChecked();
        PassDetail(p, "pass/erd.bp2.use", m_pass).SetValue(on);
        if (on) {
            const long first = PassDetail(p, "pass/erd.bp.stage", m_pass).GetLongValue();
            const long stages = PassDetail(p, "pass/stage.count", m_pass).GetLongValue();
            DetailData& stage = PassDetail(p, "pass/erd.bp2.stage", m_pass);
            if (stage.GetLongValue() <= first)
                stage.SetValue(first + 1);
            else if (stage.GetLongValue() > stages)
                stage.SetValue(stages);
        }
        UpdateBoosterControls();
        m_passPage->RefreshDiagramConfig();
        Finish(Tr(on ? "2nd booster added" : "2nd booster removed"));
    });
}

void RODesignParams::OnSecondBoosterStageRadio(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignParams::OnSecondBoosterStageRadio", [&] {
        const long stage = event.GetId() - (m_pass == 1 ? 13345 : 13365) + 3;
        DetailData& current = PassDetail(*m_project, "pass/erd.bp2.stage", m_pass);
        if (stage == current.GetLongValue())
            return;
        if (stage > PassDetail(*m_project, "pass/stage.count", m_pass).GetLongValue() ||
            stage <= PassDetail(*m_project, "pass/erd.bp.stage", m_pass).GetLongValue()) {
            UpdateBoosterControls();
            return;
        }
        current.SetValue(stage);
        UpdateBoosterControls();
        m_passPage->RefreshDiagramConfig();
        Finish(Tr("2nd booster stage changed"));
    });
}

void RODesignParams::OnTurbochargerStageSpin(wxSpinEvent& event)
{
    gui_utils::GuardHandler("RODesignParams::OnTurbochargerStageSpin", [&] {
        if (m_erdBook->GetSelection() != 2)
            return;
        const long stages = PassDetail(*m_project, "pass/stage.count", m_pass).GetLongValue();
        const long stage = std::clamp<long>(event.GetPosition(), 1, std::max(1L, stages));
        PassDetail(*m_project, "pass/erd.ht.stage", m_pass).SetValue(stage);
        m_passPage->RefreshDiagramConfig();
        Finish(Tr("Turbo charger stage changed"));
    });
}

wxWindow* RODesignParams::GetField(const char* key) const
{
    for (const auto& field : m_fields)
        if (std::string(field->key) == key)
            return field->ctrl;
    return nullptr;
}

void RODesignParams::EnableField(const char* key, bool enable)
{
    for (const auto& field : m_fields)
        if (std::string(field->key) == key) {
            field->ctrl->Enable(enable);
            field->unit->Enable(enable);
        }
}

RODesignParams::Field* RODesignParams::FieldOf(wxObject* object)
{
    for (auto& field : m_fields)
        if (field->ctrl == object)
            return field.get();
    return nullptr;
}

void RODesignParams::UpdateLimits()
{
    ROProject& p = *m_project;
    double tMin = 0, tMax = 100;
    SettingRange("temp.init", tMin, tMax);
    if (auto* v = dynamic_cast<DoubleValidator*>(GetField("pass/temperature")->GetValidator())) {
        v->SetMinValue(FromIso(p, "\xC2\xB0" "C", tMin));
        v->SetMaxValue(FromIso(p, "\xC2\xB0" "C", tMax));
    }
    // The catalogue's ranges of the isobaric device and of the membrane age; shares in percent.
    const auto limit = [&](const char* key, double minimum, double maximum, const char* quantity) {
        wxWindow* field = GetField(key);
        if (auto* v = field ? dynamic_cast<DoubleValidator*>(field->GetValidator()) : nullptr) {
            v->SetMinValue(quantity ? FromIso(p, quantity, minimum) : minimum);
            v->SetMaxValue(quantity ? FromIso(p, quantity, maximum) : maximum);
        }
    };
    double low = 0.0, high = 0.0;
    SettingRange("erd.ib.size.init", low, high);
    limit("pass/erd.ib.size.in", low, high, "m3/h");
    SettingRange("erd.ib.leakage.init", low, high);
    limit("pass/erd.ib.leakage", low, high, nullptr);
    SettingRange("erd.ib.overflow.init", low, high);
    limit("pass/erd.ib.overflow", low, high, nullptr);
    SettingRange("membrane.age.init", low, high);
    limit("pass/membrane.age", 0.0, high, nullptr);
    limit("pass/flux.decline.ratio", 0.0, 100.0, nullptr);
    limit("pass/salt.passage.increase", 0.0, 100.0, nullptr);
    // Pass 2 treats the permeate of pass 1, whatever type its own detail names.
    const std::string water = m_pass == 1 ? PassDetail(p, "pass/water.type", m_pass).GetStdStringValue()
                                          : std::string("WT_PERMEATE");
    // A water type the catalogue does not hold leaves the average flux open.
    double lead = 0.0;
    if (OptionalSetting("flux.perm.lead", water, lead) && lead > 0.0)
        limit("pass/flux.perm.avg", 0.0, lead, "l/m2/h");
    else if (wxWindow* flux = GetField("pass/flux.perm.avg"))
        if (auto* v = dynamic_cast<DoubleValidator*>(flux->GetValidator()))
            v->SetMaxValue(kOpenMaximum);
    if (m_pass != 1) {
        // The pass-1 permeate S bounds both permeate flows of pass 2: all of it through pass 2
        // gives R x S, a bypass of all but 0.01 m3/h gives a system permeate of S - 0.01.
        const double r = PassDetail(p, "pass/recovery.rate", 2).GetDoubleValue() / 100.0;
        const double supply =
            PassDetail(p, "stream/flow", 1, -1, -1, 5).GetDoubleValue() +
            (PassDetail(p, "pass/split.partial", 2).GetBoolValue() ? PassDetail(p, "stream/flow", 1, -1, -1, 4).GetDoubleValue()
                                                                   : 0.0);
        // The least permeate a pass gives, and the feed that gives it.
        const double least = SettingValue("flow.perm.min");
        if (auto* v = dynamic_cast<DoubleValidator*>(GetField("pass/flow.feed")->GetValidator()); v && r > 0.0)
            v->SetMinValue(FromIso(p, "m3/h", least / r));
        if (auto* v = dynamic_cast<DoubleValidator*>(GetField("pass/flow.perm")->GetValidator()))
            v->SetMinValue(FromIso(p, "m3/h", supply > 0.0 && r > 0.0 ? std::min(least, r * supply) : least));
        if (supply > 0.0 && r > 0.0) {
            if (auto* v = dynamic_cast<DoubleValidator*>(GetField("pass/flow.perm")->GetValidator()))
                v->SetMaxValue(FromIso(p, "m3/h", r * supply));
            if (auto* v = dynamic_cast<DoubleValidator*>(GetField("pass/flow.total")->GetValidator())) {
                v->SetMinValue(FromIso(p, "m3/h", r * supply));
                v->SetMaxValue(FromIso(p, "m3/h", std::max(r * supply, supply - 0.01)));
            }
        }
        return;
    }
    const double m = SettingValue("flow.perm.min");
    const double r = PassDetail(p, "pass/recovery.rate", m_pass).GetDoubleValue() / 100.0;
    if (auto* v = dynamic_cast<DoubleValidator*>(GetField("pass/flow.feed")->GetValidator()); v && r > 0)
        v->SetMinValue(FromIso(p, "m3/h", m / r));
    if (auto* v = dynamic_cast<DoubleValidator*>(GetField("pass/flow.perm")->GetValidator()))
        v->SetMinValue(FromIso(p, "m3/h", m));
    const double perm = PassDetail(p, "pass/flow.perm", m_pass).GetDoubleValue();
    const double feed = PassDetail(p, "pass/flow.feed", m_pass).GetDoubleValue();
    if (auto* v = dynamic_cast<DoubleValidator*>(GetField("pass/recirculation.perm.flow")->GetValidator()))
        v->SetMaxValue(FromIso(p, "m3/h", perm));
    if (auto* v = dynamic_cast<DoubleValidator*>(GetField("pass/recirculation.conc.flow")->GetValidator()))
        v->SetMaxValue(FromIso(p, "m3/h", std::max(0.0, feed - perm)));
    DetailData& recirculation = PassDetail(p, "pass/recirculation.perm.flow", m_pass);
    if (recirculation.GetDoubleValue() > perm)
        recirculation.SetValue(perm);
}

void RODesignParams::TransferDetailsToWindow()
{
    ROProject& p = *m_project;
    if (m_waterType)
        if (const int i = m_waterTypeKeys.Index(PassDetail(p, "pass/water.type", m_pass).GetStringValue());
            i != wxNOT_FOUND && i != m_waterType->GetSelection())
            m_waterType->SetSelection(i);
    // The flow limits follow the design: those of pass 2 the permeate of pass 1, which every
    // design may change; a value shown against the limits of the design before would be shown
    // clipped to them.
    UpdateLimits();
    TransferDetail::TransferToWindow(m_transfers, p.GetUnitSystemDisplay(), 1.0);
    TransferDataToWindow();
    TransferDetail::TransferRangeFlags(m_transfers);
    m_stageSpin->SetValue(static_cast<int>(std::max(1L, PassDetail(p, "pass/stage.count", m_pass).GetLongValue())));
    const wxString chemical = PassDetail(p, "pass/chemical", m_pass).GetStringValue();
    if (m_chemical->FindString(chemical, true) != wxNOT_FOUND)
        m_chemical->SetStringSelection(chemical);
    if (m_pass == 2 && m_blending)
        UpdatePartialControls();
}

// Pass 2: "Partial pass", "Permeate blending" and "Split partial" show their details and can
// be changed only while the pass is partial (value entry makes it partial); so can the bypass
// flow.
void RODesignParams::UpdatePartialControls()
{
    ROProject& p = *m_project;
    const bool partial = PassDetail(p, "pass/partial", m_pass).GetBoolValue();
    m_blending->SetValue(partial);
    m_blending->Enable(partial);
    m_permBlending->SetValue(PassDetail(p, "pass/blending.perm", m_pass).GetBoolValue());
    m_permBlending->Enable(partial);
    m_splitPartial->SetValue(partial && PassDetail(p, "pass/split.partial", m_pass).GetBoolValue());
    m_splitPartial->Enable(partial);
    EnableField("pass/blending.perm.flow", partial);
}

void RODesignParams::UpdateOptionControls()
{
    ROProject& p = *m_project;
    const auto enable = [this](const char* key, bool on) { EnableField(key, on); };
    const bool adjust = PassDetail(p, "pass/adjust.ph", m_pass).GetBoolValue();
    m_phCheck->SetValue(adjust);
    GetField("pass/ph.adjusted")->Enable(adjust);
    GetField("pass/dosing")->Enable(adjust);
    if (wxWindow* saturation = GetField("stream/mgoh2"))
        saturation->Enable(adjust);
    // The switch is shown as stored and the chemicals are left as they are: filling the choice
    // here would switch an adjustment off again while its target still equals the feed's pH. The
    // choice is filled when the target is entered and when the panel is refreshed as a whole.
    m_chemical->Enable(adjust && m_chemical->GetCount() > 0);
    UpdateErdControls();
    const bool throttling = PassDetail(p, "pass/throttling.perm", m_pass).GetBoolValue();
    m_throttling->SetValue(throttling);
    m_results->UpdatePermeateThrottling(throttling);
    if (m_pass != 1) {
        const bool permeateGiven = PassDetail(p, "pass/feed.selected", m_pass).GetBoolValue();
        m_permRadio->SetValue(permeateGiven);
        m_systemRadio->SetValue(!permeateGiven);
        enable("pass/flow.perm", permeateGiven);
        enable("pass/flow.total", !permeateGiven);
        UpdatePartialControls();
        const bool recirculation = PassDetail(p, "pass/recirculation.conc", m_pass).GetBoolValue();
        const bool inter = PassDetail(p, "pass/recirculation.interpass", m_pass).GetBoolValue();
        const bool add = PassDetail(p, "pass/recirculation.conc.add", m_pass).GetBoolValue();
        const bool local = PassDetail(p, "pass/recirculation.conc.local", m_pass).GetBoolValue();
        const bool isobaric = PassDetail(p, "pass/erd.type", m_pass).GetStringValue() == "IB";
        const bool active = recirculation && !isobaric;
        m_concRecirculation->SetValue(active);
        m_concRecirculation->Enable(!isobaric);
        for (auto& field : m_fields)
            if (std::string(field->key) == "pass/recirculation.conc.flow") {
                field->ctrl->Enable(active);
                field->unit->Enable(active);
                // The user enters the flow of a local recirculation; to pass 1 alone it is the
                // whole concentrate, shown read-only.
                if (active) {
                    field->ctrl->SetEditable(local);
                    field->ctrl->Refresh();
                }
            }
        m_toPass->Enable(active);
        const bool targets[] = {inter && !add, inter && add, local};
        for (int i = 0; i < 3; ++i) {
            m_recirculationTarget[i]->SetValue(active && targets[i]);
            m_recirculationTarget[i]->Enable(active);
        }
        return;
    }
    const bool feedGiven = PassDetail(p, "pass/feed.selected", m_pass).GetBoolValue();
    m_feedRadio->SetValue(feedGiven);
    m_permRadio->SetValue(!feedGiven);
    enable("pass/flow.feed", feedGiven);
    enable("pass/flow.perm", !feedGiven);
    UpdateConfigurationOptions();
}

void RODesignParams::UpdateConfigurationOptions()
{
    ROProject& p = *m_project;
    const auto enable = [this](const char* key, bool on) { EnableField(key, on); };
    const bool blending = PassDetail(p, "pass/blending.perm", m_pass).GetBoolValue();
    const bool permRec = PassDetail(p, "pass/recirculation.perm", m_pass).GetBoolValue();
    const bool concRec = PassDetail(p, "pass/recirculation.conc", m_pass).GetBoolValue();
    const bool second = PassDetail(p, "arrangement/pass.count").GetLongValue() > 1;
    const bool isobaric = PassDetail(p, "pass/erd.type", m_pass).GetStringValue() == "IB";
    m_blending->SetValue(blending);
    m_permRecirculation->SetValue(permRec);
    m_concRecirculation->SetValue(concRec);
    m_secondPass->SetValue(second);
    // The four configuration options exclude each other.
    m_blending->Enable(blending || (!permRec && !second));
    m_permRecirculation->Enable(!concRec && (permRec || (!blending && !second)));
    m_concRecirculation->Enable(!isobaric && (concRec || !permRec));
    m_secondPass->Enable(second || (!blending && !permRec));
    enable("pass/blending.perm.flow", blending);
    enable("pass/recirculation.perm.flow", permRec);
    enable("pass/recirculation.conc.flow", concRec);
}

void RODesignParams::UpdateErdControls()
{
    ROProject& p = *m_project;
    // The ERD book follows the stored type without raising its page event.
    const wxString erd = PassDetail(p, "pass/erd.type", m_pass).GetStringValue();
    const int page = erd == "BP" ? 1 : erd == "HT" ? 2 : erd == "IB" ? 3 : 0;
    if (m_erdBook && m_erdBook->GetSelection() != page)
        m_erdBook->ChangeSelection(static_cast<std::size_t>(page));
    UpdateBoosterControls();
    const long stages = PassDetail(p, "pass/stage.count", m_pass).GetLongValue();
    if (m_turbochargerStage) {
        m_turbochargerStage->SetRange(1, static_cast<int>(std::max(1L, stages)));
        m_turbochargerStage->SetValue(static_cast<int>(PassDetail(p, "pass/erd.ht.stage", m_pass).GetLongValue()));
    }
}

void RODesignParams::UpdateBoosterControls()
{
    ROProject& p = *m_project;
    const long stages = PassDetail(p, "pass/stage.count", m_pass).GetLongValue();
    const long boosterStage = PassDetail(p, "pass/erd.bp.stage", m_pass).GetLongValue();
    const bool secondBooster = PassDetail(p, "pass/erd.bp2.use", m_pass).GetBoolValue();
    const long secondStage = PassDetail(p, "pass/erd.bp2.stage", m_pass).GetLongValue();
    // The first booster stands before the second one.
    for (int i = 0; i < 3; ++i)
        if (m_boosterStage[i]) {
            m_boosterStage[i]->Enable(i + 2 <= stages && (!secondBooster || secondStage > i + 2));
            m_boosterStage[i]->SetValue(boosterStage == i + 2);
        }
    if (m_secondBooster) {
        m_secondBooster->SetValue(secondBooster);
        m_secondBooster->Enable(stages > 2 && boosterStage < stages);
        for (int i = 0; i < 2; ++i) {
            m_secondBoosterStage[i]->Enable(secondBooster && i + 3 <= stages && boosterStage < i + 3);
            m_secondBoosterStage[i]->SetValue(secondStage == i + 3);
        }
        EnableField("pass/erd.bp2.pressure", stages > 2 && secondBooster);
    }
    EnableField("pass/erd.bp.pressure", stages > 1);
}

void RODesignParams::UpdatePanel()
{
    ROProject& p = *m_project;
    UpdateOptionControls();
    // The chemicals offered follow the restored target. A pass without pH adjustment offers none
    // and is not switched on by a target that differs from a feed pH that moved meanwhile.
    if (PassDetail(p, "pass/adjust.ph", m_pass).GetBoolValue()) {
        FillChemicalChoice(PassDetail(p, "pass/chemical", m_pass).GetStringValue());
    } else {
        m_chemical->Clear();
        m_chemical->Disable();
    }
    TransferDetailsToWindow();
}

void RODesignParams::FillChemicalChoice(const wxString& previous)
{
    ROProject& p = *m_project;
    const double feedPh = m_pass == 1 ? LiquidDetail(p, "liquid/ph", 0).GetDoubleValue()
                                      : PassDetail(p, "stream/ph", 1, -1, -1, 5).GetDoubleValue();
    const double target = PassDetail(p, "pass/ph.adjusted", m_pass).GetDoubleValue();
    m_chemical->Clear();
    bool adjust = false;
    wxString chemical = previous;
    if (std::fabs(target - feedPh) > 0.001) {
        if (target > feedPh) {
            m_chemical->Append("NaOH");
            chemical = "NaOH";
        } else {
            m_chemical->Append("HCl");
            m_chemical->Append("H2SO4");
            chemical = previous == "H2SO4" ? wxString("H2SO4") : wxString("HCl");
        }
        m_chemical->SetStringSelection(chemical);
        PassDetail(p, "pass/chemical", m_pass).SetValue(chemical);
        m_chemical->Enable();
        adjust = true;
    } else {
        m_chemical->Disable();
    }
    GetField("pass/dosing")->Enable(adjust);
    if (wxWindow* saturation = GetField("stream/mgoh2"))
        saturation->Enable(adjust);
    PassDetail(p, "pass/adjust.ph", m_pass).SetValue(adjust);
}

bool RODesignParams::TransferFromWindow()
{
    TransferDataFromWindow();
    bool relevant = false;
    const bool changed = TransferDetail::TransferFromWindow(m_transfers, m_project->GetUnitSystemDisplay(), relevant, 1.0);
    if (changed) {
        m_project->SetChanged(true);
        m_project->SetStatus(2);
        NotifyChange(m_notification);
    }
    return changed;
}

void RODesignParams::Finish(const wxString& label, bool notify)
{
    m_passPage->Recalculate();
    m_project->SetChanged(true);
    m_project->SetStatus(2);
    if (notify)
        NotifyChange(m_notification);
    m_passPage->AddToHistory(PassLabel(m_pass, label));
}

void RODesignParams::OnValueTextEnter(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignParams::OnValueTextEnter", [&] {
        Field* field = FieldOf(event.GetEventObject());
        if (!field)
            return;
        // Text that is no number is refused: the stored value is shown again, nothing is stored.
        if (!IsNumberText(field->ctrl->GetValue())) {
            wxLogError("%s", Tr("Please enter a number."));
            TransferDetailsToWindow();
            return;
        }
        if (!TransferFromWindow())
            return;
        ROProject& p = *m_project;
        const std::string key(field->key);
        const double r = PassDetail(p, "pass/recovery.rate", m_pass).GetDoubleValue() / 100.0;
        if (m_pass == 1 && r > 0.0) {
            DetailData& feed = PassDetail(p, "pass/flow.feed", m_pass);
            DetailData& perm = PassDetail(p, "pass/flow.perm", m_pass);
            const bool feedGiven = PassDetail(p, "pass/feed.selected", m_pass).GetBoolValue();
            if (key == "pass/flow.feed" || (key == "pass/recovery.rate" && feedGiven))
                perm.SetValue(r * feed.GetDoubleValue());
            else if (key == "pass/flow.perm" || key == "pass/recovery.rate")
                feed.SetValue(perm.GetDoubleValue() / r);
        }
        bool restoreArray = false;
        if (m_pass == 2 && (key == "pass/recovery.rate" || key == "pass/flow.perm" || key == "pass/flow.total")) {
            if (key == "pass/recovery.rate") {
                // A recovery change makes pass 2 take the whole permeate of pass 1 again.
                const double supply = PassDetail(p, "stream/flow", 1, -1, -1, 5).GetDoubleValue();
                if (supply > 0.0)
                    PassDetail(p, "pass/flow.feed", 2).SetValue(supply);
            }
            restoreArray = ApplyPass2Permeate(key);
        }
        // The recirculated flow follows the permeate of pass 2 and its own entry only.
        if (m_pass == 2 && (key == "pass/recovery.rate" || key == "pass/flow.perm" || key == "pass/flow.total" ||
                            key == "pass/recirculation.conc.flow"))
            SetRecirculationFlow();
        if (key == "pass/flow.feed" || key == "pass/flow.perm" || key == "pass/recovery.rate" ||
            key == "pass/flow.total")
            UpdateLimits();
        if (restoreArray) {
            // Blending switched on or off: the array of pass 2 is laid out for its new feed.
            m_results->DefaultArray();
            return;
        }
        Finish(Tr(field->name) + " " + Tr("changed"), false);
    });
}

void RODesignParams::OnPhTextEnter(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignParams::OnPhTextEnter", [&] {
        Field* field = FieldOf(event.GetEventObject());
        if (field && !IsNumberText(field->ctrl->GetValue())) {
            wxLogError("%s", Tr("Please enter a number."));
            TransferDetailsToWindow();
            return;
        }
        ROProject& p = *m_project;
        const double old = PassDetail(p, "pass/ph.adjusted", m_pass).GetDoubleValue();
        TransferFromWindow();
        const double target = PassDetail(p, "pass/ph.adjusted", m_pass).GetDoubleValue();
        if (std::fabs(old - target) <= 0.0001)
            return;
        FillChemicalChoice(m_chemical->GetStringSelection());
        PassDetail(p, "pass/dosing", m_pass).SetValue(0.0);
        m_passPage->Recalculate();
        m_passPage->AddToHistory(PassLabel(m_pass, Tr("pH adjusted")));
    });
}

void RODesignParams::OnPhAdjustmentCheckBox(wxCommandEvent&)
{
    gui_utils::GuardHandler("RODesignParams::OnPhAdjustmentCheckBox", [&] {
        const bool on = m_phCheck->GetValue();
        GetField("pass/ph.adjusted")->Enable(on);
        GetField("pass/dosing")->Enable(on);
        if (wxWindow* saturation = GetField("stream/mgoh2"))
            saturation->Enable(on);
        m_chemical->Clear();
        if (m_pass == 2) {
            PassDetail(*m_project, "pass/adjust.ph", 2).SetValue(on);
            if (!on)
                m_chemical->Disable();
        }
        if (!on) {
            ROProject& p = *m_project;
            const double feedPh = m_pass == 1 ? LiquidDetail(p, "liquid/ph", 0).GetDoubleValue()
                                              : PassDetail(p, "stream/ph", 1, -1, -1, 5).GetDoubleValue();
            PassDetail(p, "pass/ph.adjusted", m_pass).SetValue(feedPh);
            PassDetail(p, "pass/adjust.ph", m_pass).SetValue(false);
            m_passPage->Recalculate();
        }
    });
}

void RODesignParams::OnChemicalChoice(wxCommandEvent&)
{
    gui_utils::GuardHandler("RODesignParams::OnChemicalChoice", [&] {
        PassDetail(*m_project, "pass/chemical", m_pass).SetValue(m_chemical->GetStringSelection());
        m_passPage->Recalculate();
        m_passPage->AddToHistory(PassLabel(m_pass, Tr("Dosing chemical for pH adjustment selected")));
        // The project window hears of the change.
        if (m_pass == 2)
            NotifyChange(m_notification);
    });
}

void RODesignParams::OnFlowRadio(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignParams::OnFlowRadio", [&] {
        const bool feedGiven = event.GetId() == 13312;
        EnableField("pass/flow.feed", feedGiven);
        EnableField("pass/flow.perm", !feedGiven);
        PassDetail(*m_project, "pass/feed.selected", m_pass).SetValue(feedGiven);
        m_project->SetChanged(true);
        NotifyChange(m_notification);
    });
}

void RODesignParams::OnPass2FlowRadio(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignParams::OnPass2FlowRadio", [&] {
        const bool permeateGiven = event.GetId() == 13336;
        EnableField("pass/flow.perm", permeateGiven);
        EnableField("pass/flow.total", !permeateGiven);
        PassDetail(*m_project, "pass/feed.selected", m_pass).SetValue(permeateGiven);
        m_project->SetChanged(true);
        NotifyChange(m_notification);
    });
}

bool RODesignParams::ApplyPass2Permeate(const std::string& key)
{
    ROProject& p = *m_project;
    const double r = PassDetail(p, "pass/recovery.rate", 2).GetDoubleValue() / 100.0;
    const bool split = PassDetail(p, "pass/split.partial", 2).GetBoolValue();
    const double supply = PassDetail(p, "stream/flow", 1, -1, -1, 5).GetDoubleValue() +
                          (split ? PassDetail(p, "stream/flow", 1, -1, -1, 4).GetDoubleValue() : 0.0);
    const bool blendingBefore = PassDetail(p, "pass/blending.perm", 2).GetBoolValue();
    const auto fullPass = [&] {
        PassDetail(p, "pass/flow.perm", 2).SetValue(r * supply);
        PassDetail(p, "pass/partial", 2).SetValue(false);
        PassDetail(p, "pass/blending.perm", 2).SetValue(false);
        PassDetail(p, "pass/blending.perm.flow", 2).SetValue(0.0);
    };
    if (!(r > 0.0) || !(r < 1.0))
        return false; // no permeate or no concentrate: there is no bypass to speak of
    if (key == "pass/recovery.rate") {
        fullPass();
        return false;
    }
    double permeate = PassDetail(p, "pass/flow.perm", 2).GetDoubleValue();
    if (key == "pass/flow.total") {
        const double total = PassDetail(p, "pass/flow.total", 2).GetDoubleValue();
        permeate = total - (total - r * supply) / (1.0 - r);
    }
    const double bypass = supply - permeate / r;
    if (bypass <= 0.01) {
        fullPass();
        PassDetail(p, "pass/split.partial", 2).SetValue(false);
        return blendingBefore;
    }
    PassDetail(p, "pass/partial", 2).SetValue(true);
    PassDetail(p, "pass/flow.perm", 2).SetValue(permeate);
    PassDetail(p, "pass/blending.perm", 2).SetValue(true);
    PassDetail(p, "pass/blending.perm.flow", 2).SetValue(bypass);
    return !blendingBefore;
}

void RODesignParams::SetStageCount(int count)
{
    ROProject& p = *m_project;
    count = std::clamp(count, 1, 4);
    FreezeShown freeze(this);
    DetailData& stages = PassDetail(p, "pass/stage.count", m_pass);
    const long old = stages.GetLongValue();
    stages.SetValue(static_cast<long>(count));
    m_results->UpdateStageColumns(count);
    for (long d = std::max(old + 1, 2L); d <= count; ++d) {
        const int s = static_cast<int>(d);
        PassDetail(p, "stage/element.type", m_pass, s).SetValue(m_results->GetElementType(s));
        PassDetail(p, "stage/element.count", m_pass, s)
            .SetValue(PassDetail(p, "stage/element.count", m_pass, s - 1).GetLongValue());
        PassDetail(p, "stage/vessel.config", m_pass, s).SetValue(false);
    }
    m_results->UpdatePermeateThrottling(PassDetail(p, "pass/throttling.perm", m_pass).GetBoolValue());
    m_diagram->UpdateStageCount(count);
    // Boosters in front of stages that no longer exist go.
    DetailData& erd = PassDetail(p, "pass/erd.type", m_pass);
    if (erd.GetStringValue() == "BP" && (count < 2 || PassDetail(p, "pass/erd.bp.stage", m_pass).GetLongValue() > count))
        erd.SetValue(wxString("NO"));
    // A second booster behind the last stage goes; the first one stays.
    if (PassDetail(p, "pass/erd.bp2.stage", m_pass).GetLongValue() > count)
        PassDetail(p, "pass/erd.bp2.use", m_pass).SetValue(false);
    if (erd.GetStringValue() == "HT" && PassDetail(p, "pass/erd.ht.stage", m_pass).GetLongValue() > count)
        erd.SetValue(wxString("NO"));
    m_results->RefreshDiagram();
    p.SetDefaultArray(m_pass, false);
    // The device and the booster stages offered follow the stage count; the other options keep
    // what the user set.
    UpdateErdControls();
    Finish(Tr("Number of stages"));
}

void RODesignParams::OnStageCountSpin(wxSpinEvent& event)
{
    gui_utils::GuardHandler("RODesignParams::OnStageCountSpin", [&] { SetStageCount(event.GetPosition()); });
}

void RODesignParams::OnStageCountEnter(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignParams::OnStageCountEnter", [&] {
        long value = 0;
        if (!event.GetString().ToLong(&value))
            return;
        SetStageCount(static_cast<int>(std::min<long>(value, m_stageSpin->GetMax())));
    });
}

void RODesignParams::UpdateOverviewDiagram()
{
    if (!m_overviewDiagram || !m_project)
        return;
    ROProject& p = *m_project;
    const auto on = [&](const char* key, int pass) { return PassDetail(p, key, pass).GetBoolValue(); };
    ROOverviewDiagram& overview = *m_overviewDiagram;
    const int n = m_pass;
    overview.UpdatePermeateBlending(n, on("pass/blending.perm", n));
    overview.UpdatePermeateRecirculation(n, on("pass/recirculation.perm", n));
    overview.UpdateConcentrateRecirculation(n, on("pass/recirculation.conc", n));
    overview.UpdateConcentrateRecirculationLocal(n, on("pass/recirculation.conc.local", n));
    overview.UpdatePartialPass2(n, on("pass/partial", n));
    overview.UpdateSplitPartial(n, on("pass/split.partial", n));
    overview.UpdatePhAdjust(n, on("pass/adjust.ph", n), PassDetail(p, "pass/chemical", n).GetStringValue());
    // The line back from pass 2 into pass 1 is drawn only while pass 2 both recirculates its
    // concentrate and sends it to pass 1.
    if (PassDetail(p, "arrangement/pass.count").GetLongValue() > 1)
        overview.UpdateInterPassConcentrateRecirculation(
            n, on("pass/recirculation.conc", 2) && on("pass/recirculation.interpass", 2));
}

void RODesignParams::OnSecondPassCheckBox(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignParams::OnSecondPassCheckBox", [&] {
        ROProject& p = *m_project;
        const bool checked = event.IsChecked();
        if (checked) {
            p.InitializePass2(true);
            if (m_overviewDiagram) {
                m_overviewDiagram->SetPassCount(2);
                m_overviewDiagram->InitializePass(MakeROOverviewInitConfig(p));
            }
            wxCommandEvent added(wxEVT_BUTTON, kSecondPassAdded);
            added.SetEventObject(this);
            GetEventHandler()->ProcessEvent(added);
        } else {
            wxCommandEvent removed(wxEVT_BUTTON, kSecondPassRemoved);
            removed.SetEventObject(this);
            GetEventHandler()->ProcessEvent(removed);
            PassDetail(p, "arrangement/pass.count").SetValue(1L);
            PassDetail(p, "pass/split.partial", 1).SetValue(false);
            PassDetail(p, "pass/split.partial", 2).SetValue(false);
            PassDetail(p, "pass/blending.perm", 2).SetValue(false);
            if (m_overviewDiagram)
                m_overviewDiagram->SetPassCount(1);
        }
        UpdateConfigurationOptions();
        Finish(Tr("Added 2nd pass"));
    });
}

void RODesignParams::OnOptionCheckBox(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignParams::OnOptionCheckBox", [&] {
        ROProject& p = *m_project;
        const bool on = event.IsChecked();
        const char* label = "";
        if (event.GetEventObject() == m_throttling) {
            PassDetail(p, "pass/throttling.perm", m_pass).SetValue(on);
            m_results->UpdatePermeateThrottling(on);
            label = "Permeate throttling";
        } else if (event.GetEventObject() == m_blending && m_pass == 2) {
            if (on)
                return;
            // Back to a full pass: the whole pass-1 permeate feeds pass 2 (with a split pass 1,
            // its front permeate as well).
            const double r = PassDetail(p, "pass/recovery.rate", 2).GetDoubleValue() / 100.0;
            const bool split = PassDetail(p, "pass/split.partial", 2).GetBoolValue();
            const double supply = PassDetail(p, "stream/flow", 1, -1, -1, 5).GetDoubleValue() +
                                  (split ? PassDetail(p, "stream/flow", 1, -1, -1, 4).GetDoubleValue() : 0.0);
            const double permeate = r * supply;
            PassDetail(p, "pass/partial", 2).SetValue(false);
            PassDetail(p, "pass/blending.perm", 2).SetValue(false);
            PassDetail(p, "pass/blending.perm.flow", 2).SetValue(0.0);
            PassDetail(p, "pass/flow.perm", 2).SetValue(permeate);
            PassDetail(p, "pass/flow.feed.stage1", 2).SetValue(supply);
            PassDetail(p, "pass/split.partial", 1).SetValue(false);
            PassDetail(p, "pass/split.partial", 2).SetValue(false);
            if (PassDetail(p, "pass/recirculation.conc", 2).GetBoolValue() &&
                !PassDetail(p, "pass/recirculation.conc.local", 2).GetBoolValue() && r > 0.0)
                PassDetail(p, "pass/recirculation.conc.flow", 2).SetValue((1.0 / r - 1.0) * permeate);
            // The full pass is laid out anew for its larger feed.
            UpdateOptionControls();
            m_passPage->RefreshDiagramConfig();
            m_results->DefaultArray();
            return;
        } else if (event.GetEventObject() == m_blending) {
            PassDetail(p, "pass/blending.perm", m_pass).SetValue(on);
            label = "Permeate blending";
        } else if (event.GetEventObject() == m_permRecirculation) {
            PassDetail(p, "pass/recirculation.perm", m_pass).SetValue(on);
            label = "Permeate recirculation";
        } else if (event.GetEventObject() == m_concRecirculation && m_pass == 2) {
            PassDetail(p, "pass/recirculation.conc", 2).SetValue(on);
            PassDetail(p, "pass/recirculation.conc.flow", 2).SetValue(on ? WholeConcentrateFlow() : 0.0);
            if (on) {
                // Without a chosen target the concentrate substitutes feed of pass 1.
                if (!PassDetail(p, "pass/recirculation.conc.local", 2).GetBoolValue() &&
                    !PassDetail(p, "pass/recirculation.interpass", 2).GetBoolValue()) {
                    PassDetail(p, "pass/recirculation.interpass", 2).SetValue(true);
                    PassDetail(p, "pass/recirculation.conc.add", 2).SetValue(false);
                }
            } else {
                PassDetail(p, "pass/recirculation.conc.local", 2).SetValue(false);
            }
            PostInterPassRecirculation();
            // The feed of pass 2 changes with it: its pH adjustment is set anew.
            PassDetail(p, "pass/adjust.ph", 2).SetValue(false);
            label = "Concentrate recirculation";
        } else if (event.GetEventObject() == m_concRecirculation) {
            PassDetail(p, "pass/recirculation.conc", m_pass).SetValue(on);
            PassDetail(p, "pass/recirculation.conc.local", m_pass).SetValue(on);
            label = "Concentrate recirculation";
        } else {
            return;
        }
        // The options of pass 1 exclude each other; pass 2 shows its recirculation targets and
        // its pH adjustment, switched off with the recirculation, again.
        if (m_pass == 1)
            UpdateConfigurationOptions();
        else
            UpdateOptionControls();
        m_passPage->RefreshDiagramConfig();
        Finish(Tr(label));
    });
}

void RODesignParams::OnPermeateBlendingCheckBox(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignParams::OnPermeateBlendingCheckBox", [&] {
        PassDetail(*m_project, "pass/blending.perm", m_pass).SetValue(event.IsChecked());
        m_passPage->RefreshDiagramConfig();
        m_project->SetChanged(true);
        m_project->SetStatus(2);
        m_passPage->Recalculate();
        m_passPage->AddToHistory(PassLabel(m_pass, Tr("Permeate blending")));
    });
}

void RODesignParams::OnSplitPartialCheckBox(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignParams::OnSplitPartialCheckBox", [&] {
        ROProject& p = *m_project;
        const bool split = event.IsChecked();
        if (split == PassDetail(p, "pass/split.partial", 2).GetBoolValue())
            return;
        const double r = PassDetail(p, "pass/recovery.rate", 2).GetDoubleValue() / 100.0;
        if (!(r > 0.0)) {
            gui_utils::ShowMessage(Tr("The recovery of pass 2 must be above 0 for a partial pass."), Tr("Split partial"),
                                   wxOK | wxICON_ERROR, this);
            m_splitPartial->SetValue(!split);
            return;
        }
        PassDetail(p, "pass/split.partial", 2).SetValue(split);
        PassDetail(p, "pass/split.partial", 1).SetValue(split);
        // Pass 2 treats the permeate of the first elements of pass 1 (split) or a share of the
        // whole pass-1 permeate; the rest bypasses it.
        const double permeate = split ? p.DetermineSplitPartialPermeateFlow() : p.DetermineDefaultPartialPermeateFlow();
        const double supply = PassDetail(p, "stream/flow", 1, -1, -1, 5).GetDoubleValue() +
                              (split ? 0.0 : PassDetail(p, "stream/flow", 1, -1, -1, 4).GetDoubleValue());
        PassDetail(p, "pass/flow.perm", 2).SetValue(permeate);
        PassDetail(p, "pass/flow.feed.stage1", 2).SetValue(permeate / r);
        PassDetail(p, "pass/blending.perm.flow", 2).SetValue(std::max(0.0, supply - permeate / r));
        UpdateOptionControls();
        m_passPage->RefreshDiagramConfig();
        // Pass 2 is laid out anew for the feed it now treats.
        m_results->DefaultArray();
    });
}

void RODesignParams::OnWaterTypeChoice(wxCommandEvent&)
{
    gui_utils::GuardHandler("RODesignParams::OnWaterTypeChoice", [&] {
        const int index = m_waterType->GetSelection();
        if (index < 0 || static_cast<std::size_t>(index) >= m_waterTypeKeys.size())
            return;
        ROProject& p = *m_project;
        const wxString key = m_waterTypeKeys[static_cast<std::size_t>(index)];
        const std::string type = key.utf8_string();
        PassDetail(p, "pass/water.type", m_pass).SetValue(key);
        PassDetail(p, "pass/flux.perm.avg", m_pass).SetValue(SettingValue("flux.perm.avg", type));
        PassDetail(p, "pass/flux.decline.ratio", m_pass).SetValue(SettingValue("flux.decline.ratio", type));
        PassDetail(p, "pass/salt.passage.increase", m_pass).SetValue(SettingValue("salt.passage.inc", type));
        // The flux limit is the new type's.
        UpdateLimits();
        const int stages = static_cast<int>(std::max(1L, PassDetail(p, "pass/stage.count", m_pass).GetLongValue()));
        m_results->UpdateStageColumns(stages);
        m_stageSpin->SetValue(stages);
        UpdateOptionControls();
        Finish(Tr("Water type"));
    });
}

void RODesignParams::UpdateUnits(bool transfer)
{
    for (auto& field : m_fields)
        if (std::string(field->quantity) != "%" && std::string(field->quantity) != "")
            field->unit->SetLabel(UnitLabel(*m_project, field->quantity));
    if (m_saturationUnit)
        m_saturationUnit->SetLabel("[% " + Tr("Sat.") + "]");
    UpdateLimits();
    if (transfer)
        TransferDetailsToWindow();
    Layout();
}

void RODesignParams::Localize()
{
    FreezeShown freeze(m_passPage);
    for (auto& [window, text] : m_texts) {
        const std::string key(text);
        const bool heading = key == "System parameters" || key == "Membrane parameters" ||
                             key == "System configuration" || key == "pH adjustment" || key == "stages";
        const bool box = dynamic_cast<wxCheckBox*>(window) != nullptr && m_valueBoxes.count(window) == 0;
        const bool plain = m_plainTexts.count(window) != 0;
        window->SetLabel(Tr(text) + (heading || box || plain ? wxString() : ValueLabelEnd(text)));
    }
    if (m_saturationUnit)
        m_saturationUnit->SetLabel("[% " + Tr("Sat.") + "]");
    if (m_feedCaption)
        m_feedCaption->SetLabel(Tr("RO permeate") + " " + Tr("Pass") + " 1");
    if (m_erdHint)
        m_erdHint->SetLabel("\n" + Tr("Select booster pump or ERD if appropriate."));
    LabelRecirculationTargets();
    if (m_waterType) {
        const int selected = m_waterType->GetSelection();
        wxString key = selected >= 0 && static_cast<std::size_t>(selected) < m_waterTypeKeys.size()
                           ? m_waterTypeKeys[static_cast<std::size_t>(selected)]
                           : PassDetail(*m_project, "pass/water.type", m_pass).GetStringValue();
        FillWaterTypeChoice(key);
    }
    static const char* const kErdPages[] = {"No booster or ERD", "Booster pump", "Hydraulic turbocharger",
                                            "Isobaric ERD"};
    for (std::size_t i = 0; i < m_erdBook->GetPageCount() && i < 4; ++i)
        m_erdBook->SetPageText(i, Tr(kErdPages[i]));
    // The book measures its pages again in the new language: it shows another page and its own
    // again (no page event), takes the width of its widest page while the panel is laid out, and
    // is then left to its own size.
    if (const int page = m_erdBook->GetSelection(); page >= 0 && m_erdBook->GetPageCount() > 1) {
        m_erdBook->ChangeSelection(page == 0 ? 1 : 0);
        m_erdBook->ChangeSelection(static_cast<std::size_t>(page));
    }
    int widest = 0;
    for (std::size_t i = 0; i < m_erdBook->GetPageCount(); ++i)
        widest = std::max(widest, m_erdBook->GetPage(i)->GetBestSize().x);
    m_erdBook->SetMinSize(wxSize(widest, -1));
    Layout();
    m_erdBook->SetMinSize(wxDefaultSize);
}

// --- Pass page -----------------------------------------------------------------------------------

RODesignPass::RODesignPass(RODesignPanel* designPanel, ROProject* project, int pass, wxWindow* parent,
                           const VTHelpFileProvider& help, int id)
    : VtPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, wxEmptyString),
      m_designPanel(designPanel), m_project(project), m_pass(pass), m_diagram(std::make_unique<ROPassDiagram>())
{
    SetExtraStyle(0);
    m_diagram->InitializePass(MakeROPassInitConfig(*m_project, m_pass));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    auto* scrolled = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxSize(100, 100),
                                          wxHSCROLL | wxVSCROLL | wxNO_BORDER);
    scrolled->SetScrollbars(1, 1, 0, 0);
    // The page scrolls: its content must not make the design page taller than the window.
    scrolled->SetMinSize(wxSize(200, 150));
    sizer->Add(scrolled, 1, wxEXPAND | wxALL, 3);
    auto* scrolledSizer = new wxBoxSizer(wxVERTICAL);
    scrolled->SetSizer(scrolledSizer);
    auto* inner = new wxPanel(scrolled, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    inner->SetExtraStyle(0);
    scrolledSizer->Add(inner, 0, wxEXPAND | wxALL, 3);
    auto* innerSizer = new wxBoxSizer(wxVERTICAL);
    inner->SetSizer(innerSizer);
    // Parameters beside the stage table where the window is wide enough, above it where it is not.
    auto* row = new wxWrapSizer(wxHORIZONTAL);
    innerSizer->Add(row, 1, wxEXPAND | wxALL, 3);
    m_results = new RODesignResultsPanel(m_project, m_diagram.get(), m_pass, this, inner, help);
    if (m_pass == 1)
        m_params = new RODesignParamsPass1(m_project, m_results, m_diagram.get(), this, inner);
    else
        m_params = new RODesignParamsPass2(m_project, m_results, m_diagram.get(), this, inner);
    row->Add(m_params, 0, wxALL, 3);
    row->Add(m_results, 0, wxLEFT | wxTOP, 8);
    // The results of the pass follow below the wrapped parameters and stage table.
    m_composition = new RODesignComposition(m_project, m_pass, scrolled);
    scrolledSizer->Add(m_composition, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 3);
    scrolled->Bind(wxEVT_SIZE, [scrolled, inner, composition = m_composition](wxSizeEvent& event) {
        // The wrapping follows the visible width; the scrolled height follows the wrapped layout.
        const int width = event.GetSize().x;
        inner->SetMinSize(wxSize(-1, -1));
        inner->GetSizer()->Layout();
        const wxSize needed = inner->GetSizer()->CalcMin();
        inner->SetMinSize(wxSize(std::max(std::min(needed.x, width - 10), 200), -1));
        // The result tabs take the visible width and wrap their groups into it; below their
        // narrowest the page scrolls sideways.
        composition->SetMinSize(wxSize(std::max(width - 10, composition->GetNarrowestWidth()), -1));
        scrolled->Layout();
        scrolled->FitInside();
        event.Skip();
    });
    scrolled->FitInside();
}

RODesignPass::~RODesignPass() = default;

void RODesignPass::RefreshDiagramConfig()
{
    m_diagram->InitializePass(MakeROPassInitConfig(*m_project, m_pass));
    m_results->RefreshDiagram();
    m_params->UpdateOverviewDiagram();
}

void RODesignPass::SetOverviewDiagram(ROOverviewDiagram* diagram)
{
    if (m_params)
        m_params->SetOverviewDiagram(diagram);
}

void RODesignPass::Recalculate()
{
    wxBusyCursor busy;
    FreezeShown freeze(this);
    wxStopWatch watch;
    m_project->CalculateDesign(m_pass);
    m_project->UpdatePowerParameters(m_pass);
    m_project->CalculatePower();
    m_project->SetFlowRateToRawFlowRate();
    m_computingTime = watch.Time();
    UpdateDiscontinuedElementMessages();
    if (m_pass == 1) {
        wxCommandEvent calculated(wxEVT_BUTTON, kPass1Calculated);
        calculated.SetEventObject(this);
        GetEventHandler()->ProcessEvent(calculated);
    }
    // The design page shows the results of every pass it holds; a pass page on its own shows its own.
    wxCommandEvent calculated(wxEVT_BUTTON, kPassCalculated);
    calculated.SetEventObject(this);
    if (!GetEventHandler()->ProcessEvent(calculated))
        TransferDetailsToWindow();
}

void RODesignPass::UpdateDiscontinuedElementMessages()
{
    m_project->ResetMessageGroup(RO_GROUP_DISCONTINUED);
    const auto& discontinued = ro_messages::DiscontinuedElements();
    for (int s = 1; s <= 4; ++s) {
        const std::string type = PassDetail(*m_project, "stage/element.type", m_pass, s).GetStdStringValue();
        if (auto it = discontinued.find(type); it != discontinued.end())
            m_project->ActivateMessage(it->second);
    }
}

void RODesignPass::AddToHistory(const wxString& label)
{
    m_designPanel->AddToHistory(label);
}

void RODesignPass::ResetErdParameters()
{
    ROProject& p = *m_project;
    if (p.NeedsInitialization()) {
        const std::pair<const char*, const char*> defaults[] = {{"erd.bp.pressure.init", "pass/erd.bp.pressure"},
                                                                {"erd.bp.pressure.init", "pass/erd.bp2.pressure"},
                                                                {"erd.ht.discharge.init", "pass/erd.ht.discharge"},
                                                                {"erd.ib.size.init", "pass/erd.ib.size.in"},
                                                                {"erd.ib.leakage.init", "pass/erd.ib.leakage"},
                                                                {"erd.ib.overflow.init", "pass/erd.ib.overflow"}};
        for (const auto& [setting, detail] : defaults)
            PassDetail(p, detail, m_pass).SetValue(SettingValue(setting));
    }
    m_params->UpdatePanel();
    // The pass's refresh below shows the results panel's values and the diagram.
    m_results->InitializeStageElements(false);
    TransferDetailsToWindow();
}

void RODesignPass::SetInterPassRecirculation(bool on)
{
    PassDetail(*m_project, "pass/recirculation.interpass", m_pass).SetValue(on);
    RefreshDiagramConfig();
}

void RODesignPass::UpdatePhChemicalChoice()
{
    if (m_pass != 2)
        return;
    // Without pH adjustment pass 2 doses nothing, whatever pH the new pass-1 permeate has: the
    // target follows that pH, and neither the switch nor the chemical turns itself on.
    if (!PassDetail(*m_project, "pass/adjust.ph", 2).GetBoolValue()) {
        PassDetail(*m_project, "pass/ph.adjusted", 2).SetValue(
            PassDetail(*m_project, "stream/ph", 1, -1, -1, 5).GetDoubleValue());
        return;
    }
    m_params->FillChemicalChoice(PassDetail(*m_project, "pass/chemical", 2).GetStringValue());
}

void RODesignPass::SetUndoRedoEnabled(bool undo, bool redo)
{
    m_results->EnableUndoRedo(undo, redo);
}

void RODesignPass::TransferDetailsToWindow()
{
    m_params->TransferDetailsToWindow();
    m_results->TransferDetailsToWindow();
    RefreshDiagramConfig();
    m_results->UpdateStageColumns(
        static_cast<int>(std::max(1L, PassDetail(*m_project, "pass/stage.count", m_pass).GetLongValue())));
    m_composition->TransferDetailsToWindow();
}

void RODesignPass::UpdateUnits(bool transfer)
{
    m_params->UpdateUnits(transfer);
    m_results->UpdateUnits(transfer);
    m_composition->UpdateUnits(transfer);
}

void RODesignPass::Localize()
{
    m_params->Localize();
    m_results->Localize();
    m_composition->Localize();
    Layout();
}

// --- Design page ---------------------------------------------------------------------------------

RODesignPanel::RODesignPanel(ROProject* project, wxWindow* parent, const wxString& xsltPath,
                             const VTHelpFileProvider& help, int id, const wxPoint& pos, const wxSize& size, long style)
    : DesignPanelBase(parent, id, pos, size, style), m_project(project), m_xsltPath(xsltPath), m_help(help)
{
    if (m_project->GetStatus() < 2)
        m_project->SetStatus(2);
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    CreateControls();
    GetSizer()->SetSizeHints(this);
    if (wxWindow* parent = GetParent())
        parent->Layout();
    Centre(wxBOTH);
}

RODesignPanel::~RODesignPanel()
{
    TruncateHistory(false);
}

void RODesignPanel::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    m_notebook = new wxNotebook(this, 13101);
    m_passPages[0] = new RODesignPass(this, m_project, 1, m_notebook, m_help, 13102);
    m_notebook->AddPage(m_passPages[0], Tr("Pass") + " 1", false);
    m_passPages[1] = new RODesignPass(this, m_project, 2, m_notebook, m_help, 13103);
    m_notebook->AddPage(m_passPages[1], Tr("Pass") + " 2", false);
    m_overview = new RODesignOverview(m_project, m_notebook, 13104);
    m_overview->SetExtraStyle(0);
    m_notebook->AddPage(m_overview, Tr("Overview"), false);
    m_comparison = new RODesignComparison(m_project, m_notebook, m_xsltPath, 13105);
    m_comparison->SetExtraStyle(0);
    m_notebook->AddPage(m_comparison, Tr("Run comparison") + " [0]", false);
    sizer->Add(m_notebook, 1, wxEXPAND | wxALL, 3);
    // The pass pages' parameter panels keep the overview's flow sheet in step with their edits.
    for (RODesignPass* page : m_passPages)
        page->SetOverviewDiagram(m_overview->GetDiagram());

    m_notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &RODesignPanel::OnPageChanged, this);
    Bind(wxEVT_BUTTON, &RODesignPanel::OnSecondPassAdded, this, kSecondPassAdded);
    Bind(wxEVT_BUTTON, &RODesignPanel::OnSecondPassRemoved, this, kSecondPassRemoved);
    Bind(wxEVT_BUTTON, &RODesignPanel::OnInterPassRecirculationChanged, this, kInterPassRecirculation);
    Bind(wxEVT_BUTTON, &RODesignPanel::OnPassCalculated, this, kPassCalculated);
    Bind(wxEVT_BUTTON, &RODesignPanel::OnPass1Calculated, this, kPass1Calculated);
    BindHistoryCommands();
    Bind(wxEVT_BUTTON, &RODesignPanel::OnDesignRestored, this, kRestored, kRestoredPass2);
    Bind(wxEVT_BUTTON, &RODesignPanel::OnAddRun, this, kAddRun);
    Bind(wxEVT_BUTTON, &RODesignPanel::OnRevertedToRun, this, kRevertedToRun);
    InitializePanel();
}

void RODesignPanel::InitializePanel()
{
    ROProject& p = *m_project;
    const bool needsInit = p.NeedsInitialization();
    const bool recalc = PassDetail(p, "arrangement/recalculate").GetBoolValue();
    p.InitializeDesign(needsInit);
    if (needsInit || recalc)
        TruncateHistory(false);
    if (m_undoSnapshots.empty())
        AddToHistory(Tr("Initial design"));
    UpdateUnits(true);
    m_passPages[0]->ResetErdParameters();
    m_passPages[1]->ResetErdParameters();
    m_overview->UpdateDiagram();
    m_comparison->UpdatePage();
    const long passes = PassDetail(p, "arrangement/pass.count").GetLongValue();
    if (needsInit) {
        p.SetPowerDefaults(1);
        p.UpdatePowerParameters(1);
        if (passes >= 2) {
            p.SetPowerDefaults(2);
            p.UpdatePowerParameters(2);
        }
        p.CalculatePower();
    } else if (recalc) {
        p.CalculatePower();
    }
    if (passes < 2) {
        m_passPages[0]->SetInterPassRecirculation(false);
        LayPages(false);
    }
    m_passPages[0]->TransferDetailsToWindow();
    if (passes >= 2)
        m_passPages[1]->TransferDetailsToWindow();
    ReportDesignMessages();
    m_comparison->UpdateRunLabel();
}

void RODesignPanel::ReportDesignMessages()
{
    ReportMessages(this, *m_project, RO_GROUP_DESIGN);
}

void RODesignPanel::SetUndoRedoButtons()
{
    for (RODesignPass* page : m_passPages)
        if (page)
            page->SetUndoRedoEnabled(m_undoSnapshots.size() > 1, !m_redoSnapshots.empty());
}

void RODesignPanel::AddToHistory(const wxString& label)
{
    wxBusyCursor busy;
    auto snapshot = std::make_unique<wxMemoryOutputStream>();
    m_project->SaveDesignToMemory(*snapshot);
    m_undoSnapshots.push_back(std::move(snapshot));
    m_undoLabels.Add(label);
    // The first design stays; the second-oldest makes room.
    if (m_undoSnapshots.size() > kHistoryLimit) {
        m_undoSnapshots.erase(m_undoSnapshots.begin() + 1);
        m_undoLabels.RemoveAt(1);
    }
    m_redoSnapshots.clear();
    m_redoLabels.clear();
    SetUndoRedoButtons();
}

void RODesignPanel::TruncateHistory(bool keepFirst)
{
    if (keepFirst && !m_undoSnapshots.empty()) {
        m_undoSnapshots.resize(1);
        const wxString first = m_undoLabels[0];
        m_undoLabels.clear();
        m_undoLabels.Add(first);
    } else {
        m_undoSnapshots.clear();
        m_undoLabels.clear();
    }
    m_redoSnapshots.clear();
    m_redoLabels.clear();
}

void RODesignPanel::Undo(int steps, int restoreEventId)
{
    if (m_undoSnapshots.empty())
        return;
    const long before = PassDetail(*m_project, "arrangement/pass.count").GetLongValue();
    const int n = std::min(steps, static_cast<int>(m_undoSnapshots.size()) - 1);
    for (int i = 0; i < n; ++i) {
        m_redoSnapshots.push_back(std::move(m_undoSnapshots.back()));
        m_undoSnapshots.pop_back();
        m_redoLabels.Add(m_undoLabels.Last());
        m_undoLabels.RemoveAt(m_undoLabels.size() - 1);
    }
    m_project->LoadDesignFromMemory(*m_undoSnapshots.back());
    wxCommandEvent restored(wxEVT_BUTTON, restoreEventId);
    restored.SetExtraLong(before);
    GetEventHandler()->AddPendingEvent(restored);
    SetUndoRedoButtons();
}

void RODesignPanel::Redo(int steps, int restoreEventId)
{
    const long before = PassDetail(*m_project, "arrangement/pass.count").GetLongValue();
    const int n = std::min(steps, static_cast<int>(m_redoSnapshots.size()));
    for (int i = 0; i < n; ++i) {
        m_undoSnapshots.push_back(std::move(m_redoSnapshots.back()));
        m_redoSnapshots.pop_back();
        m_undoLabels.Add(m_redoLabels.Last());
        m_redoLabels.RemoveAt(m_redoLabels.size() - 1);
    }
    if (n >= 1)
        m_project->LoadDesignFromMemory(*m_undoSnapshots.back());
    wxCommandEvent restored(wxEVT_BUTTON, restoreEventId);
    restored.SetExtraLong(before);
    GetEventHandler()->AddPendingEvent(restored);
    SetUndoRedoButtons();
}

void RODesignPanel::LayPages(bool secondPass)
{
    while (m_notebook->GetPageCount() > 1)
        m_notebook->RemovePage(1);
    if (secondPass) {
        // The toolkit does not select a hidden page.
        m_passPages[1]->Show();
        m_notebook->AddPage(m_passPages[1], Tr("Pass") + " 2", false);
    } else {
        m_passPages[1]->Hide();
    }
    m_notebook->AddPage(m_overview, Tr("Overview"), false);
    // Without its count until the comparison next counts its runs.
    m_notebook->AddPage(m_comparison, Tr("Run comparison"), false);
}

void RODesignPanel::RelayNotebook(int before)
{
    const long now = PassDetail(*m_project, "arrangement/pass.count").GetLongValue();
    if (before == now)
        return;
    LayPages(now == 2);
}

void RODesignPanel::OnPageChanged(wxBookCtrlEvent& event)
{
    gui_utils::GuardHandler("RODesignPanel::OnPageChanged", [&] {
        const int selection = event.GetSelection();
        if (selection < 0)
            return;
        wxWindow* page = m_notebook->GetPage(static_cast<std::size_t>(selection));
        if (page == m_overview) {
            // The flow sheet is already in step (the pass pages update it); the figures of the
            // last calculation are shown now.
            m_overview->Show();
            m_overview->TransferDetailsToWindow();
        } else if (page) {
            page->TransferDataToWindow();
        }
    });
    event.Skip();
}

void RODesignPanel::OnSecondPassAdded(wxCommandEvent&)
{
    gui_utils::GuardHandler("RODesignPanel::OnSecondPassAdded", [&] {
        FreezeShown freeze(this);
        ROProject& p = *m_project;
        p.SetPowerDefaults(2);
        const bool flag = PassDetail(p, "pass/recirculation.conc", 2).GetBoolValue() &&
                          PassDetail(p, "pass/recirculation.interpass", 2).GetBoolValue();
        m_passPages[0]->SetInterPassRecirculation(flag);
        LayPages(true);
        m_comparison->UpdateRunLabel();
        m_notebook->ChangeSelection(1);
        m_passPages[1]->ResetErdParameters();
        m_passPages[1]->TransferDetailsToWindow();
    });
}

void RODesignPanel::OnSecondPassRemoved(wxCommandEvent&)
{
    gui_utils::GuardHandler("RODesignPanel::OnSecondPassRemoved", [&] {
        m_passPages[0]->SetInterPassRecirculation(false);
        m_notebook->ChangeSelection(0);
        // Only the pass-2 tab goes; the others keep their texts.
        if (const int page = m_notebook->FindPage(m_passPages[1]); page != wxNOT_FOUND)
            m_notebook->RemovePage(static_cast<std::size_t>(page));
        m_passPages[1]->Hide();
    });
}

void RODesignPanel::OnInterPassRecirculationChanged(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignPanel::OnInterPassRecirculationChanged",
                            [&] { m_passPages[0]->SetInterPassRecirculation(event.GetExtraLong() != 0); });
}

void RODesignPanel::OnPass1Calculated(wxCommandEvent&)
{
    gui_utils::GuardHandler("RODesignPanel::OnPass1Calculated", [&] { m_passPages[1]->UpdatePhChemicalChoice(); });
}

void RODesignPanel::OnPassCalculated(wxCommandEvent&)
{
    gui_utils::GuardHandler("RODesignPanel::OnPassCalculated", [&] {
        m_passPages[0]->TransferDetailsToWindow();
        if (PassDetail(*m_project, "arrangement/pass.count").GetLongValue() > 1)
            m_passPages[1]->TransferDetailsToWindow();
        ReportDesignMessages();
    });
}

void RODesignPanel::ShowUndoHistory(int restoreEventId)
{
    UndoRedoHistory dialog(m_undoLabels, m_redoLabels, this);
    dialog.Go([&](int steps) { Undo(steps, restoreEventId); }, [&](int steps) { Redo(steps, restoreEventId); });
}

void RODesignPanel::OnDesignRestored(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignPanel::OnDesignRestored", [&] {
        wxBusyCursor busy;
        FreezeShown freeze(this);
        m_notebook->ChangeSelection(0);
        const long before = event.GetExtraLong();
        RelayNotebook(static_cast<int>(before));
        const long passes = PassDetail(*m_project, "arrangement/pass.count").GetLongValue();
        const int shown = event.GetId() == kRestoredPass2 && passes > 1 ? 1 : 0;
        // Both pass pages show the restored design at once, the one not on display as well.
        m_passPages[0]->ResetErdParameters();
        if (passes > 1)
            m_passPages[1]->ResetErdParameters();
        m_overview->UpdateDiagram();
        m_comparison->UpdatePage();
        ReportDesignMessages();
        if (shown == 1)
            m_notebook->ChangeSelection(1);
    });
}

void RODesignPanel::UpdateUnits(bool transfer)
{
    FreezeShown freeze(this);
    for (RODesignPass* page : m_passPages)
        page->UpdateUnits(transfer);
    m_overview->UpdateUnits(transfer);
    m_comparison->UpdateUnits(transfer);
    FitToParent(false);
}

// The page takes the size its pages now need, then the window holding it gives it its place.
void RODesignPanel::FitToParent(bool virtualSize)
{
    GetSizer()->Fit(this);
    if (virtualSize)
        GetSizer()->FitInside(this);
    if (wxWindow* parent = GetParent(); parent && parent->GetSizer())
        parent->Layout();
    else
        Layout();
}

void RODesignPanel::Localize()
{
    FreezeShown freeze(this);
    for (RODesignPass* page : m_passPages)
        page->Localize();
    m_overview->Localize();
    m_comparison->Localize();
    for (RODesignPass* page : m_passPages)
        page->Layout();
    m_overview->Layout();
    m_comparison->Layout();
    m_notebook->SetPageText(0, Tr("Pass") + " 1");
    if (m_notebook->FindPage(m_passPages[1]) != wxNOT_FOUND)
        m_notebook->SetPageText(1, Tr("Pass") + " 2");
    if (const int overview = m_notebook->FindPage(m_overview); overview != wxNOT_FOUND)
        m_notebook->SetPageText(static_cast<std::size_t>(overview), Tr("Overview"));
    // Without its count until the comparison next counts its runs.
    if (const int page = m_notebook->FindPage(m_comparison); page != wxNOT_FOUND)
        m_notebook->SetPageText(static_cast<std::size_t>(page), Tr("Run comparison"));
    FitToParent(true);
}

void RODesignPanel::OnAddRun(wxCommandEvent&)
{
    gui_utils::GuardHandler("RODesignPanel::OnAddRun", [&] {
        // The dialog belongs to the button that asked for it, on the pass page on display.
        RODesignPass* shown = m_notebook->GetSelection() == 1 ? m_passPages[1] : m_passPages[0];
        wxWindow* parent = shown->GetResults()->FindWindow(13409);
        wxTextEntryDialog dialog(parent ? parent : this, Tr("Please enter a short description for the run:"),
                                 Tr("Add current run to comparison list"), m_comparison->GetLastRunLabel());
        if (gui_utils::ShowModal(dialog) != wxID_OK)
            return;
        wxBusyCursor busy;
        m_comparison->AddCurrentRun(dialog.GetValue());
    });
}

void RODesignPanel::OnRevertedToRun(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignPanel::OnRevertedToRun", [&] {
        wxBusyCursor busy;
        FreezeShown freeze(this);
        const long before = event.GetInt();
        m_notebook->ChangeSelection(0);
        const long now = PassDetail(*m_project, "arrangement/pass.count").GetLongValue();
        if (now != before)
            LayPages(now > 1);
        m_passPages[0]->ResetErdParameters();
        m_passPages[0]->TransferDetailsToWindow();
        if (now > 1) {
            m_passPages[1]->ResetErdParameters();
            m_passPages[1]->TransferDetailsToWindow();
        }
        m_overview->UpdateDiagram();
        m_comparison->UpdatePage();
        ReportDesignMessages();
        wxString label = m_comparison->GetRevertedRunLabel();
        if (label.length() > 30)
            label = label.Left(30) + "...";
        AddToHistory(Tr("Reverted to comparison run") + ": " + label);
    });
}
