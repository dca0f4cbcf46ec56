/*
 * Builds and drives the stage table of one pass: four stage columns of input and result fields,
 * the element type lists, a tool bar and the flow diagram. Values travel from the project's
 * details through the transfers into the stage members, and from there through the validators into
 * the fields; an accepted entry takes the same way back. The edit handlers write the project's
 * details first and then have the pass page recalculate, since the calculation reads the project
 * and not the controls. The methods share the stage array, the transfers and the cached limits, so
 * the controls must be built before any other method runs.
 */
#include "RODesignPages.h"
#include "RODesignEventIds.h"
#include "RODesignFieldSupport.h"

#include "RODesignComparison.h"
#include "RODesignComposition.h"
#include <vngui/controls/KeptGridBagSizer.h>
#include <vngui/membrane/MembraneList.h>
#include "RODesignOverview.h"

#include "ROElementEditor.h"
#include "ROPageSupport.h"

#include "ROVesselConfiguration.h"

#include <vnmod_ro/ROLiquids.h>
#include <vnmod_ro/ROProject.h>

#include <vncommon/report/ROOverviewDiagram.h>
#include <vncommon/report/ROPassDiagram.h>
#include <vncore/KeptMasterCatalogue.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/app/HostLayout.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/app/VTHelpFileProvider.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtTextCtrl.h>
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

// --- Results panel -------------------------------------------------------------------------------

RODesignResultsPanel::RODesignResultsPanel(ROProject* project, ROPassDiagram* diagram, int pass,
                                           RODesignPass* passPage, wxWindow* parent, const VTHelpFileProvider& help,
                                           wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : PassArrayPanelBase(parent, diagram, pass, id, pos, size, style),
      m_project(project), m_passPage(passPage), m_help(help),
      m_notification(this, kProjectWindowId)
{
    // Clears the extra window styles. The table's fields are direct children of this panel, so
    // TransferDataToWindow and TransferDataFromWindow reach their validators without the recursive
    // style.
    SetExtraStyle(0);
    CreateControls();
}

// Loads the RO elements into the combo's popup and makes popup and field name the same element.
// Only the controls change here: a caller that wants the project to take the name stores it
// itself, as SetElementType does.
void RODesignResultsPanel::FillElementList(wxComboCtrl* combo, const wxString& selected)
{
    // The popup is reached through the combo, so one method serves all four stages. Without a
    // popup of this class the list is skipped and the field still gets the name.
    auto* popup = dynamic_cast<MembraneListPopup*>(combo->GetPopupControl());
    wxString name = selected;
    if (popup) {
        FillMembraneList("RO", *m_project, popup, name, DiameterConstraint::Any);
        popup->SetStringValue(name);
    }
    combo->SetValue(name);
}

// Builds the controls in the order in which they depend on each other: fields before the transfers
// that point to them, transfers before the first values, and everything before the trial layout
// that measures positions for the diagram.
void RODesignResultsPanel::CreateControls()
{
    ROProject& p = *m_project;
    // The width of a sample number serves as the width of every stage field and, further below, as
    // the width of a stage in the diagram, so that both keep the same pitch.
    const int width = TextWidth(this, "0.12345678");
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* grid = new KeptGridBagSizer(0, 0);
    grid->SetEmptyCellSize(wxSize(10, 10));
    top->Add(grid, 0, wxEXPAND);
    // Registers a control with its untranslated text for Localize and hands the control back, so
    // that the call can stand inside a sizer's Add. The pointers stay in m_texts, so a registered
    // control must live as long as the panel.
    auto text = [&](wxWindow* w, const char* t) {
        m_texts.emplace_back(w, t);
        return w;
    };

    // Element types per stage.
    auto* typeBox = new wxBoxSizer(wxVERTICAL);
    // wxRB_GROUP opens the radio group and the next radio button joins it. Another radio button
    // created between these two would become part of the same choice.
    m_sameElements = new wxRadioButton(this, 13401, Tr("Same elements in all stages"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_hybrid = new wxRadioButton(this, 13402, Tr("Hybrid configuration"));
    text(m_sameElements, "Same elements in all stages");
    text(m_hybrid, "Hybrid configuration");
    typeBox->Add(m_sameElements, 0, wxALL, 2);
    typeBox->Add(m_hybrid, 0, wxALL, 2);
    // Three columns with gaps of 3 and 4 pixels. The sizer fills itself row by row, so the header
    // and every stage must add exactly three items, in the order number, element, edit button.
    auto* typeGrid = new wxFlexGridSizer(3, 3, 4);
    typeGrid->Add(text(Label(this, Tr("Stage"), true), "Stage"));
    typeGrid->Add(text(Label(this, Tr("Element type"), true), "Element type"));
    m_editHeader = Label(this, Tr("Edit"), true);
    typeGrid->Add(text(m_editHeader, "Edit"));
    // The control ids carry the stage: a base number plus s, which the handlers subtract again.
    // Stage 2, for example, has 13452 for its number button, 13462 for its element list and 13446
    // for its edit button. A changed base must be changed in the handler too.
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
        // The combo takes over the popup control and deletes it, so the panel keeps no pointer and
        // asks the combo for it whenever it is needed.
        st.element->SetPopupControl(new MembraneListPopup);
        st.element->SetPopupMinWidth(300);
        st.element->SetPopupMaxHeight(150);
        st.element->SetBackgroundColour(kInputColour);
        // The list is filled before its first column is measured for the field's minimum width
        // below.
        FillElementList(st.element, PassDetail(p, "stage/element.type", m_pass, s).GetStringValue());
        // The field shows the list's first column, the element type, beside its button.
        if (auto* popup = dynamic_cast<MembraneListPopup*>(st.element->GetPopupControl()))
            st.element->SetMinSize(wxSize(popup->GetColumnWidth(0) + st.element->GetButtonSize().x, -1));
        // The list is read from the catalogue again each time it drops down.
        st.element->Bind(wxEVT_COMBOBOX_DROPDOWN, [this, combo = st.element](wxCommandEvent& event) {
            // The handler runs long after this loop has ended, so it holds the combo's pointer by
            // value and not the loop's reference. Refilling with the field's own value keeps the
            // present choice.
            gui_utils::GuardHandler("RODesignResultsPanel::RefillElementList",
                                    [&] { FillElementList(combo, combo->GetValue()); });
            event.Skip();
        });
        typeGrid->Add(st.element, 0, wxEXPAND);
        st.nominal = new wxBitmapButton(this, 13444 + s, PageBitmap("/icons/i16/gtk-edit.png"));
        st.nominal->SetToolTip(Tr("Edit nominal element specifications"));
        typeGrid->Add(st.nominal, 0, wxALIGN_CENTER_VERTICAL);
        st.nominal->Bind(wxEVT_BUTTON, &RODesignResultsPanel::OnEditNominalSpecifications, this);
        // Needs the edit button made just above, because the mark is shown as that button's image.
        UpdateNominalEditMark(s);
    }
    typeBox->Add(typeGrid, 0, wxALL, 2);
    grid->Add(typeBox, wxGBPosition(0, 0), wxDefaultSpan, wxALL, 3);

    // Action bar and diagram.
    auto* right = new wxBoxSizer(wxVERTICAL);
    auto* bar = new wxStaticBoxSizer(wxHORIZONTAL, this);
    // Makes a tool button as a child of the static box, as wxStaticBoxSizer expects. Its clicks
    // are command events and rise through the box to the panel, where they can be bound by id. The
    // tip is registered for Localize, as these buttons have no label.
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
    // Spans grid columns 1 to 6 and so stands above the stage columns, which are columns 2 to 5.
    grid->Add(right, wxGBPosition(0, 1), wxGBSpan(1, 6), wxEXPAND);

    auto* messageRow = new wxBoxSizer(wxHORIZONTAL);
    m_message = Label(this, wxEmptyString, true);
    m_message->SetForegroundColour(wxColour(255, 0, 0));
    messageRow->Add(m_message, 0, wxALIGN_CENTER_VERTICAL);
    messageRow->AddStretchSpacer();
    messageRow->Add(text(Label(this, Tr("Stage"), true), "Stage"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(messageRow, wxGBPosition(1, 0), wxGBSpan(1, 2), wxEXPAND | wxALL, 3);
    // Stage s takes grid column 1 + s, here as well as for the fields below; column 0 holds the
    // labels and column 1 the units.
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

    // The limit is stored in kPa, while the validator compares numbers in display units, so it is
    // converted here and again in UpdateUnits.
    double permMax = SettingValue("pressure.perm.max");
    permMax = FromIso(p, "kPa", permMax);
    // Adds the label of one table row and, where a list is given, its unit. The unit label goes
    // into that list so that UpdateUnits can rewrite it when the display units change.
    auto row = [&](int gridRow, const char* label, const char* quantity, std::vector<wxStaticText*>* units) {
        grid->Add(text(Label(this, Tr(label)), label), wxGBPosition(gridRow, 0), wxDefaultSpan,
                  wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 3);
        if (units) {
            auto* u = Label(this, UnitLabel(p, quantity));
            units->push_back(u);
            grid->Add(u, wxGBPosition(gridRow, 1), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        }
    };
    // This label stands in the unit column, since the reset and default array buttons take column
    // 0 of the same row.
    grid->Add(text(Label(this, Tr("Vessels")), "Vessels"), wxGBPosition(2, 1), wxDefaultSpan,
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 3);
    grid->Add(text(Label(this, Tr("Elements per vessel")), "Elements per vessel"), wxGBPosition(3, 0), wxGBSpan(1, 2),
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 3);
    // Empty rows 4 and 8 part the array, the pressures and the flows.
    grid->Add(10, 1, wxGBPosition(4, 1), wxDefaultSpan, wxALL, 3);
    row(5, "Feed pressure", "kPa", &m_pressureUnits);
    row(6, "Concentrate pressure", "kPa", &m_pressureUnits);
    row(7, "Permeate pressure", "kPa", &m_pressureUnits);
    grid->Add(10, 1, wxGBPosition(8, 1), wxDefaultSpan, wxALL, 3);
    row(9, "Permeate flux", "l/m2/h", &m_fluxUnits);
    row(10, "Feed flow per vessel", "m3/h", &m_flowUnits);
    row(11, "Concentrate flow per vessel", "m3/h", &m_flowUnits);
    // The labels of the array rows sit right-aligned against the stage columns.
    for (int s = 1; s <= 4; ++s) {
        Stage& st = m_stages[s - 1];
        const int c = 1 + s;
        // Used only within this pass of the loop, so capturing the column by reference is enough.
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
        // Ties a project detail to a stage member and its field. The transfer keeps the addresses
        // of all three, so the stage array must not move and the detail must outlive the panel.
        // Entry fields are bound with 3, calculated ones with 0.
        auto bind = [&](int flags, void* value, wxWindow* field, const char* key) {
            m_transfers.push_back(std::make_unique<TransferDetail>(flags, value, field, &PassDetail(p, key, m_pass, s)));
        };
        bind(3, &st.vesselCount, st.vessels, "stage/vessel.count");
        // The validator works on the same member as the transfer, which is how the two steps meet.
        // SetValidator keeps a copy of its argument, so later limits must be set on the validator
        // that the field returns, as UpdateDesignLimits does.
        st.vessels->SetValidator(IntegerValidator(&st.vesselCount, Fixed, 145, 1, 999999, 0));
        bind(3, &st.elementCount, st.elements, "stage/element.count");
        // The upper limit of 10 matches the cap in the loops over element positions further below;
        // the two must change together.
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
        // A pick from the list can arrive as a combo box event and as a text event. Both go to one
        // handler, which drops the text event if the project already holds the name.
        st.element->Bind(wxEVT_COMBOBOX, &RODesignResultsPanel::OnElementTypeChanged, this);
        st.element->Bind(wxEVT_TEXT, &RODesignResultsPanel::OnElementTypeChanged, this);
    }
    // Looked up once and kept. If there is no status bar, the validators get none and
    // TransferDetailsToWindow leaves out the computing time.
    m_statusBar = StatusBarOf(this);
    if (wxStatusBar* status = m_statusBar)
        for (Stage& st : m_stages)
            for (wxWindow* f : {static_cast<wxWindow*>(st.vessels), static_cast<wxWindow*>(st.elements),
                                static_cast<wxWindow*>(st.pressurePerm)})
                if (auto* v = dynamic_cast<Validator*>(f->GetValidator()))
                    v->SetStatusBar(status);

    // Both buttons share a handler that tells them apart by id.
    m_sameElements->Bind(wxEVT_RADIOBUTTON, &RODesignResultsPanel::OnSameElementsRadio, this);
    m_hybrid->Bind(wxEVT_RADIOBUTTON, &RODesignResultsPanel::OnSameElementsRadio, this);
    BindHistoryButtons();
    // Bound on the panel with the button's id, since the click travels up to it from the static
    // box.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        gui_utils::GuardHandler("RODesignResultsPanel::OnAddToComparisonList", [&] { SendToDesign(kAddRun); });
    }, 13409);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        gui_utils::GuardHandler("RODesignResultsPanel::OnDisplayDesignGuidelines",
                                [&] { m_help.DisplayHelpSection("ro-design.htm#design-guide"); });
    }, 13412);
    Bind(wxEVT_BUTTON, &RODesignResultsPanel::OnResetConfiguration, this, wxID_REVERT);
    Bind(wxEVT_BUTTON, &RODesignResultsPanel::OnDefaultArray, this, wxID_RESET);

    // The limits come first, so that the range flags set after the values are judged against the
    // current element and water type.
    UpdateDesignLimits();
    // First the details go into the stage members in display units, then TransferDataToWindow lets
    // the validators write the members into the fields. In the other order the fields would show
    // the members' earlier values.
    TransferDetail::TransferToWindow(m_transfers, p.GetUnitSystemDisplay(), 1.0);
    TransferDataToWindow();
    TransferDetail::TransferRangeFlags(m_transfers);
    UpdateStageColumns(static_cast<int>(std::max(1L, PassDetail(p, "pass/stage.count", m_pass).GetLongValue())));
    // The column of buttons for the elements' nominal data stands whole until the stages are filled.
    m_editHeader->Show();
    for (Stage& st : m_stages)
        st.nominal->Show();

    // The diagram's first stage stands level with the element row of stage 1 and its feed left
    // of the vessels column of stage 1: the panel is laid out once to find where they are.
    GetSizer()->Fit(this);
    Layout();
    // The positions are relative to this panel for all three controls, so their differences give
    // offsets inside the canvas. They are valid only after the layout above.
    const wxRect element = m_stages[0].element->GetRect();
    const wxRect vessels = m_stages[0].vessels->GetRect();
    const wxRect canvas = m_canvas->GetRect();
    m_diagram->SetStageWidth(width);
    m_diagram->SetStageHeight(element.height);
    // With the element field at y = 60 and the canvas at y = 40 the margin is 20. A canvas that
    // starts lower than the field gives 0 instead of a negative margin.
    m_diagram->SetMarginTop(std::max(0, element.y - canvas.y));
    // With the vessels field at x = 500 and the canvas at x = 250 the feed gets 500 - 250 - 10 =
    // 240 pixels. Here too a negative result becomes 0.
    m_diagram->SetFeedFirstStage(std::max(0, vessels.x - canvas.x - 10));
    m_diagram->SetMarginBottom(10);
    m_diagram->SetConcentrateOffset(15);
    m_diagram->SetOutgoingErdHeight(10);
    m_diagram->SetFontSize(7);
    m_diagram->SetCirculationHeight(10);
    m_diagram->SetConcentrateLastStage(10);
}

// Brings visibility, enabling and marks of the stage columns in line with the project for the
// given number of stages. Controls beyond the count are hidden and not destroyed, so the bindings
// and transfers of all four stages stay valid.
void RODesignResultsPanel::UpdateStageColumns(int count)
{
    ROProject& p = *m_project;
    const bool same = PassDetail(p, "pass/same.elements", m_pass).GetBoolValue();
    // Collected over all four stages, including those beyond the count.
    bool anyConfig = false;
    for (int s = 1; s <= 4; ++s) {
        Stage& st = m_stages[s - 1];
        const bool visible = s <= count;
        const bool config = PassDetail(p, "stage/vessel.config", m_pass, s).GetBoolValue();
        anyConfig = anyConfig || config;
        st.element->Show(visible);
        // The list can be used only if the stage exists, its element does not come from a vessel
        // configuration, and it does not follow stage 1. With the same elements in all stages,
        // only stage 1 offers a choice.
        st.element->Enable(visible && !config && !(same && s > 1));
        for (wxWindow* w : {static_cast<wxWindow*>(st.number), static_cast<wxWindow*>(st.typeNumber),
                            static_cast<wxWindow*>(st.vessels),
                            static_cast<wxWindow*>(st.elements), static_cast<wxWindow*>(st.pressureFeed),
                            static_cast<wxWindow*>(st.pressureConc), static_cast<wxWindow*>(st.pressurePerm),
                            static_cast<wxWindow*>(st.flux), static_cast<wxWindow*>(st.flowFeed),
                            static_cast<wxWindow*>(st.flowConc)})
            w->Show(visible);
        // A stage that follows stage 1 shows no edit button of its own, because edited data of
        // stage 1 is applied to all stages then.
        st.nominal->Show(visible && !(same && s > 1));
        st.nominal->Enable(!config);
        if (visible) {
            st.elements->Enable(!config);
            // The number button opens the vessel configuration, which is open only to a hybrid
            // pass. The counterpart is the radio button below, which is locked while a stage has
            // such a configuration.
            st.typeNumber->Enable(!same);
            // GTK builds a button's label anew on every change: only a changed one is set.
            const wxString label = wxString::Format(config ? "%d*" : "%d", s);
            if (st.typeNumber->GetLabel() != label)
                st.typeNumber->SetLabel(label);
            // A stage with a vessel configuration shows an asterisk and a green number: stage 2
            // reads "2*" instead of "2".
            const wxColour colour = config ? wxColour(32, 160, 0) : *wxBLACK;
            // The last colour is kept in the stage, so that the button is touched only for a real
            // change; the invalid colour of a new stage counts as one.
            if (!st.typeColour.IsOk() || st.typeColour != colour) {
                st.typeNumber->SetForegroundColour(colour);
                st.typeColour = colour;
            }
        }
    }
    m_sameElements->Enable(!anyConfig);
    // Laid out on every update, not only when a column came or went: a value written into a
    // field may need other room as well. Fitted first: where the fit gives the panel a new size,
    // the size change lays it out at that size, and laying it out before, at the size it had,
    // would place every column twice. The pass page adds the panel after making it, so the
    // update made with the panel lays out no parent yet.
    const wxSize before = GetSize();
    // Fits the panel to its content and makes that size its minimum. If the size stays the same,
    // no size event follows, which is why the layout is then called by hand.
    GetSizer()->SetSizeHints(this);
    if (GetSize() == before)
        Layout();
    gui_utils::LayOutParentOnceItPlaces(*this);
}

// Has the project work out the throttled stages and shows them in the diagram. The permeate
// pressure fields are open only while throttling is on and only for stages that exist.
void RODesignResultsPanel::UpdatePermeateThrottling(bool on)
{
    ROProject& p = *m_project;
    const int n = static_cast<int>(PassDetail(p, "pass/stage.count", m_pass).GetLongValue());
    // The project keeps the throttled stages for the printed diagram.
    const long throttled = p.StorePermeateThrottleStages(m_pass, on);
    // Bit i stands for stage i + 1: a value of 5, binary 101, marks stages 1 and 3. The diagram
    // counts its stages from 0 as well.
    for (int i = 0; i < 4; ++i) {
        m_diagram->UpdateStageThrottle(i, (throttled & (1L << i)) != 0);
        m_stages[i].pressurePerm->Enable(on && i < n);
    }
    RefreshDiagram();
}

// Sets the limits of the feed pressure, feed flow and concentrate flow fields from the element and
// the water type. It must run again after a change of either one or of the display units. A stage
// without an element type keeps the limits it had.
void RODesignResultsPanel::UpdateDesignLimits()
{
    ROProject& p = *m_project;
    const std::string water = PassDetail(p, "pass/water.type", m_pass).GetStdStringValue();
    for (int s = 1; s <= 4; ++s) {
        const std::string stored = PassDetail(p, "stage/element.type", m_pass, s).GetStdStringValue();
        // An empty name has no catalogue entry to look up.
        if (stored.empty())
            continue;
        // The catalogue does not change while the page lives: each element type and water is read once.
        auto found = m_limits.find(stored + '\n' + water);
        if (found == m_limits.end()) {
            // The catalogue may hold the stored element under another name; without a mapping the
            // stored name is used as it is. The cache key keeps the stored name, so the mapping
            // too is looked up once.
            std::string name = KeptMasterCatalogue::GetROElementMapping("RO", stored);
            if (name.empty())
                name = stored;
            // A limit the catalogue lacks (an element or water type it does not hold) stays open.
            Limits limits{0.0, 0.0, 0.0};
            OptionalSetting("pressure.max", "-", limits.pressureMax, name);
            double concentrateMin = 0.0;
            ElementFlowLimits(name, water, limits.feedFlowMax, concentrateMin);
            // Lowered by half of the second decimal, the last one the field shows: a minimum of
            // 3.6 is kept as 3.595. A minimum of 0 stays 0, so no negative limit arises.
            if (concentrateMin > 0.0)
                limits.concentrateFlowMin = concentrateMin - 0.005;
            // The cached limits are in kPa and m3/h and are converted at each use below. A change
            // of units therefore needs no new reading, and the line break in the key keeps element
            // and water names from running into each other.
            found = m_limits.emplace(stored + '\n' + water, limits).first;
        }
        const double pmax = found->second.pressureMax;
        const double qfeed = found->second.feedFlowMax;
        const double qconc = found->second.concentrateFlowMin;
        Stage& st = m_stages[s - 1];
        // A limit of 0 means that none is known, so the maximum is opened instead of being set to
        // 0, which would flag every positive result.
        if (auto* v = dynamic_cast<DoubleValidator*>(st.pressureFeed->GetValidator()))
            v->SetMaxValue(pmax > 0 ? FromIso(p, "kPa", pmax) : kOpenMaximum);
        if (auto* v = dynamic_cast<DoubleValidator*>(st.flowFeed->GetValidator()))
            v->SetMaxValue(qfeed > 0 ? FromIso(p, "m3/h", qfeed) : kOpenMaximum);
        if (auto* v = dynamic_cast<DoubleValidator*>(st.flowConc->GetValidator()))
            v->SetMinValue(FromIso(p, "m3/h", qconc));
    }
}

// Shows the project's current values: limits, members, fields and then range flags, in that order,
// because each step uses the result of the one before. It writes no details, so it also serves to
// restore the fields after an entry that was refused.
void RODesignResultsPanel::TransferDetailsToWindow()
{
    UpdateDesignLimits();
    TransferDetail::TransferToWindow(m_transfers, m_project->GetUnitSystemDisplay(), 1.0);
    TransferDataToWindow();
    TransferDetail::TransferRangeFlags(m_transfers);
    // The pass page measures in milliseconds: 250 is shown as 0.250 seconds. A time of 0 leaves
    // the status text as it is.
    const double seconds = static_cast<double>(m_passPage->GetComputingTime()) / 1000.0;
    if (wxStatusBar* status = m_statusBar; status && seconds > 0 && status->GetFieldsCount() > 2)
        status->SetStatusText(Tr("Last computing time") + wxString::Format(": %.3f [s]", seconds), 2);
    // Only a calculated design can be compared.
    m_addRun->Enable(m_project->GetDesignSucceeded());
    ShowDesignFailure();
}

// Sets the message line from the outcome of the last calculation; a design that succeeded empties
// it. Localize calls this too, because the label holds translated text that cannot be translated
// again.
void RODesignResultsPanel::ShowDesignFailure()
{
    // Only the failure message can change the table's layout.
    // A design refused because its input forms no plant also says why, naming the fields.
    wxString message = m_project->GetDesignSucceeded() ? wxString() : Tr("Calculation failed!");
    if (!m_project->GetDesignSucceeded() && m_project->IsDesignRefused())
        message += "\n" + wxString::FromUTF8(m_project->GetDesignFailureReason());
    // The message line is laid out again; a new text may need other room in the table too.
    if (m_message->GetLabel() != message) {
        m_message->SetLabel(message);
        Layout();
    } else if (wxSizer* line = m_message->GetContainingSizer()) {
        // With an unchanged text only the row of the message is laid out, which spares the whole
        // table a layout.
        line->Layout();
    }
}

// Converts everything that depends on the display units. Without transfer the numbers in the
// fields stay as they are, so the caller has to bring them up to date with
// TransferDetailsToWindow.
void RODesignResultsPanel::UpdateUnits(bool transfer)
{
    for (wxStaticText* u : m_pressureUnits)
        u->SetLabel(UnitLabel(*m_project, "kPa"));
    for (wxStaticText* u : m_fluxUnits)
        u->SetLabel(UnitLabel(*m_project, "l/m2/h"));
    for (wxStaticText* u : m_flowUnits)
        u->SetLabel(UnitLabel(*m_project, "m3/h"));
    // The validators hold their limits as plain numbers in display units, so a change of units
    // makes the old maximum meaningless.
    const double permMax = FromIso(*m_project, "kPa", SettingValue("pressure.perm.max"));
    for (Stage& st : m_stages)
        if (auto* v = dynamic_cast<DoubleValidator*>(st.pressurePerm->GetValidator()))
            v->SetMaxValue(permMax);
    UpdateDesignLimits();
    // The element lists show diameter and area in the display units.
    for (int s = 1; s <= 4; ++s)
        FillElementList(m_stages[s - 1].element, PassDetail(*m_project, "stage/element.type", m_pass, s).GetStringValue());
    if (transfer)
        TransferDetailsToWindow();
}

// Translates from the registered source texts and not from what the controls show, so the language
// can be changed any number of times.
void RODesignResultsPanel::Localize()
{
    for (auto& [window, text] : m_texts) {
        // The tool buttons show only an image, so their text is a tool tip. They are tested first,
        // since the last branch would give them a label.
        if (auto* button = dynamic_cast<wxBitmapButton*>(window))
            button->SetToolTip(Tr(text));
        else if (auto* label = dynamic_cast<wxStaticText*>(window))
            // A bold header is measured again for its new text.
            field_text::Relabel(label, Tr(text));
        else
            window->SetLabel(Tr(text));
    }
    // Buttons with both a label and a tip have the label in the first list and the tip in this
    // one.
    for (auto& [window, tip] : m_buttonTips)
        window->SetToolTip(Tr(tip));
    // A failure shown before is said again in the new language.
    ShowDesignFailure();
    Layout();
}

// Stores a stage's element type in the project. Stage 1 also stands for the pass as a whole and,
// with the same elements chosen, passes its type on to stages 2 to 4. The stage's own field is
// left alone, as callers take the name from it.
void RODesignResultsPanel::SetElementType(int stage, const wxString& type)
{
    ROProject& p = *m_project;
    PassDetail(p, "stage/element.type", m_pass, stage).SetValue(type);
    if (stage != 1)
        return;
    PassDetail(p, "pass/element.type", m_pass).SetValue(type);
    // Decided by the radio button and not by the project's detail, so the button must be set
    // before this is called, as InitializeStageElements does.
    if (m_sameElements->GetValue())
        for (int s = 2; s <= 4; ++s) {
            FillElementList(m_stages[s - 1].element, type);
            PassDetail(p, "stage/element.type", m_pass, s).SetValue(type);
        }
}

// Returns what the field shows, which can differ from the stored detail until a handler has taken
// it over. Stages count from 1 and the array from 0, so stage must be 1 to 4.
wxString RODesignResultsPanel::GetElementType(int stage) const
{
    return m_stages[stage - 1].element->GetValue();
}

// Rebuilds the element choice of all stages from the project, with stored names replaced by the
// catalogue's present ones, and then refreshes the whole table. The pass page calls it when it
// resets the pass.
void RODesignResultsPanel::InitializeStageElements()
{
    ROProject& p = *m_project;
    // A stage count of 0 counts as 1, so that the first column is shown even before an array is
    // set.
    const int n = static_cast<int>(std::max(1L, PassDetail(p, "pass/stage.count", m_pass).GetLongValue()));
    UpdateStageColumns(n);
    const bool same = PassDetail(p, "pass/same.elements", m_pass).GetBoolValue();
    const wxString stored = PassDetail(p, "stage/element.type", m_pass, 1).GetStringValue();
    (same ? m_sameElements : m_hybrid)->SetValue(true);
    // Gives the catalogue's name for an element, or the name itself where the catalogue has no
    // mapping.
    auto mapped = [](const wxString& name) {
        const std::string m = KeptMasterCatalogue::GetROElementMapping("RO", name.utf8_string());
        return m.empty() ? name : wxString::FromUTF8(m);
    };
    wxString text = mapped(stored);
    FillElementList(m_stages[0].element, text);
    for (int s = 2; s <= 4; ++s) {
        m_stages[s - 1].element->Enable(!same);
        // The text is replaced only for a hybrid stage that exists; any other stage repeats the
        // name before it. In a hybrid pass with two stages, stages 3 and 4 are filled with stage
        // 2's element.
        if (!same && s <= n)
            text = mapped(PassDetail(p, "stage/element.type", m_pass, s).GetStringValue());
        FillElementList(m_stages[s - 1].element, text);
    }
    // Each stage takes the name its field shows (with the same elements, stage 1's everywhere).
    for (int s = 1; s <= 4; ++s)
        SetElementType(s, GetElementType(s));
    // A stage built by its vessel configuration takes its element type from there.
    if (!same)
        for (int s = 1; s <= n; ++s)
            m_stages[s - 1].element->Enable(!PassDetail(p, "stage/vessel.config", m_pass, s).GetBoolValue());
    // With the same elements in all stages, text is still stage 1's mapped name here, so a name
    // that the catalogue has replaced leads to a new calculation before the results are shown.
    if (stored != text)
        p.CalculateDesign(m_pass);
    UpdatePermeateThrottling(PassDetail(p, "pass/throttling.perm", m_pass).GetBoolValue());
    // The marks come from the element details of each stage, which may have been edited
    // independently in a hybrid pass.
    for (int s = 1; s <= 4; ++s)
        UpdateNominalEditMark(s);
    TransferDetailsToWindow();
}

// Redraws the diagram from the shared diagram object. The test lets it be called before the canvas
// exists.
void RODesignResultsPanel::RefreshDiagram()
{
    if (m_canvas)
        m_canvas->DrawDiagram();
}

// Called after Recalculate by the handlers that use it, so that the status is set once the
// calculation is done.
void RODesignResultsPanel::MarkChanged()
{
    m_project->SetChanged(true);
    m_project->SetStatus(2);
}

// Adds a history entry labelled with the pass. The text is passed untranslated and translated
// here.
void RODesignResultsPanel::Record(const char* text)
{
    m_passPage->AddToHistory(PassLabel(m_pass, Tr(text)));
}

// Undo, redo and the history change the project shown.
void RODesignResultsPanel::HistoryCommandSent() { NotifyChange(m_notification); }

// Gives the element positions of a stage the catalogue's data for the type, which drops edited
// values. With the same elements chosen, all four stages are written, even those beyond the stage
// count, so that a stage added later already has the data.
void RODesignResultsPanel::ApplyCatalogueSpecification(int stage, const wxString& type)
{
    ROProject& p = *m_project;
    const std::string water = PassDetail(p, "pass/water.type", m_pass).GetStdStringValue();
    const bool same = m_sameElements->GetValue();
    for (int s = 1; s <= 4; ++s) {
        if (!same && s != stage)
            continue;
        const long elements = PassDetail(p, "stage/element.count", m_pass, s).GetLongValue();
        // A vessel has at most ten positions, so a larger count is cut off. A count of 0 writes
        // nothing.
        for (int e = 1; e <= elements && e <= 10; ++e) {
            ROElementSpecification elementData;
            // The name is set first because it tells the lookup which element is wanted. The data
            // object is new for each position, so nothing is carried over from the one before.
            elementData.modelName = type.utf8_string();
            p.GetElementSpecificationFromMasterData(elementData, m_pass, s, e);
            // Looked up separately because the flow limits depend on the water type as well as on
            // the element.
            ElementFlowLimits(elementData.modelName, water, elementData.feedFlowMax, elementData.concentrateFlowMin);
            elementData.membraneAge = PassDetail(p, "pass/membrane.age", m_pass).GetDoubleValue();
            SaveElementConfigToDetails(p, elementData, m_pass, s, e);
        }
    }
}

// Writes one specification to every element position of the stage, or of all stages with the same
// elements. Unlike ApplyCatalogueSpecification it keeps edited values. The parameter is a copy,
// since flow limits and membrane age are replaced by those of this pass before saving.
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

// Marks a stage as edited if at least one of its element positions is. The loop ends at the first
// one found, and a position without the detail counts as not edited.
void RODesignResultsPanel::UpdateNominalEditMark(int stage)
{
    ROProject& p = *m_project;
    bool edited = false;
    const long elements = PassDetail(p, "stage/element.count", m_pass, stage).GetLongValue();
    for (int e = 1; e <= elements && e <= 10 && !edited; ++e)
        if (const DetailData* d = p.FindDetail("element/edited", m_pass, stage, e))
            edited = d->GetBoolValue();
    SetNominalEditMark(edited, stage);
}

// Sets the mark without looking into the details, for callers that already know the answer.
void RODesignResultsPanel::SetNominalEditMark(bool edited, int stage)
{
    // The button's image is decoded and set only when the mark changes.
    Stage& row = m_stages[stage - 1];
    if (row.nominalEdited == static_cast<int>(edited))
        return;
    row.nominalEdited = static_cast<int>(edited);
    row.nominal->SetBitmap(PageBitmap(edited ? "/icons/i16/gtk-edit-mark.png" : "/icons/i16/gtk-edit.png"));
}

// Edits the data of the element at position 1, which stands for the whole stage, and applies the
// outcome to all of its positions. The catalogue's data goes along as the defaults of the editor.
void RODesignResultsPanel::OnEditNominalSpecifications(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignResultsPanel::OnEditNominalSpecifications", [&] {
        // The id gives the stage: 13446 - 13444 = 2. An id outside stages 1 to 4 is ignored, as it
        // would reach beyond the stage array.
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
        ROElementEditor editor(p.GetUnitSystemDisplay(), this, 10000, Tr("Nominal element specifications"), wxDefaultPosition,
                           wxSize(400, 300), wxCAPTION | wxCLOSE_BOX | wxTAB_TRAVERSAL);
        // Only Apply takes the data over; closing the dialog in another way leaves the project as
        // it was.
        if (editor.EditSpecification(elementData, defaults) != wxID_APPLY)
            return;
        ApplyElementSpecification(stage, elementData);
        // With the same elements, all four stages have received the data, so all four marks
        // follow.
        for (int s = 1; s <= 4; ++s)
            if (s == stage || m_sameElements->GetValue())
                SetNominalEditMark(elementData.edited, s);
        m_passPage->Recalculate();
        MarkChanged();
        NotifyChange(m_notification);
    });
}

// Lets the user set up the vessel of one stage and takes over the result: element type, element
// count and whether a configuration is in force. The details are saved before the table and the
// calculation read them.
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
        // Beside the stage's button: its screen position moved right by its width.
        const wxRect button = st.typeNumber->GetScreenRect();
        dialog.Move(button.GetPosition() + wxPoint(button.GetWidth(), 0));
        if (gui_utils::ShowModal(dialog) == wxID_CANCEL)
            return;
        dialog.SaveToDetails();
        const bool config = dialog.IsVesselConfiguration();
        // With a configuration in force, count and type follow from the dialog, so both fields are
        // locked; without one they open again.
        st.elements->Enable(!config);
        st.element->Enable(!config);
        // The stage shows a single type, that of the first group, so the dialog must hold at least
        // one group here.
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

// Takes a newly chosen element: the type first, then its catalogue data, then marks, limits and
// calculation. The type has to be stored before UpdateDesignLimits, which reads it from the
// project.
void RODesignResultsPanel::OnElementTypeChanged(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignResultsPanel::OnElementTypeChanged", [&] {
        const int stage = event.GetId() - 13460;
        if (stage < 1 || stage > 4)
            return;
        const wxString type = GetElementType(stage);
        if (type.empty())
            return;
        // An arrow key at the end of the list tells the element shown once more: taken as a new
        // pick, it would drop the stage's edited element data.
        if (event.GetEventType() == wxEVT_COMBOBOX && event.GetInt() == MembraneListPopup::kSameRowAgain)
            return;
        // A choice from the list may also send its text: the element it names is taken once.
        if (event.GetEventType() == wxEVT_TEXT &&
            type == PassDetail(*m_project, "stage/element.type", m_pass, stage).GetStringValue())
            return;
        SetElementType(stage, type);
        ApplyCatalogueSpecification(stage, type);
        // All four marks are renewed, because a change at stage 1 may have replaced the data of
        // the other stages too.
        for (int s = 1; s <= 4; ++s)
            UpdateNominalEditMark(s);
        UpdateDesignLimits();
        m_passPage->Recalculate();
        MarkChanged();
        NotifyChange(m_notification);
        Record("Element type changed");
    });
}

// Switches between one element type for all stages and a type for each stage. Going hybrid leaves
// the data of stages 2 to 4 as it is and only opens their lists; the other way overwrites it with
// that of stage 1.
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
            // Counts on the radio button already being set when its event arrives:
            // ApplyElementSpecification reads it and so reaches all four stages, although only
            // stage 1 is named.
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

// Takes a new vessel or element count once Enter is pressed. Text that is no number is reported
// and replaced by the project's value before the validators see it.
void RODesignResultsPanel::OnArrayTextEnter(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignResultsPanel::OnArrayTextEnter", [&] {
        if (auto* field = dynamic_cast<wxTextCtrl*>(event.GetEventObject()); field && !IsNumberText(field->GetValue())) {
            wxLogError("%s", Tr("Please enter a number."));
            TransferDetailsToWindow();
            return;
        }
        // Reads the fields into the stage members; the transfer below then compares and stores
        // them in the details and tells whether something changed.
        TransferDataFromWindow();
        bool relevant = false;
        const bool changed = TransferDetail::TransferFromWindow(m_transfers, m_project->GetUnitSystemDisplay(), relevant, 1.0);
        // Nothing taken leaves the mark of an earlier edit that is not saved yet.
        if (!changed)
            return;
        m_project->SetChanged(true);
        m_passPage->Recalculate();
        m_project->SetStatus(2);
        // The handler serves both rows, and the id tells them apart for the history: 13421 to
        // 13424 are the vessel fields, other ids the element counts.
        const bool vessels = event.GetId() >= 13421 && event.GetId() <= 13424;
        NotifyChange(m_notification);
        m_passPage->AddToHistory(PassLabel(m_pass, Tr(vessels ? "Vessels per stage" : "Elements per vessel") + " " +
                                                        Tr("changed")));
    });
}

// Takes a new permeate pressure. Unlike the array handler it goes on when nothing changed, so that
// the throttled stages and the shown values are brought up to date; only the calculation and the
// history entry depend on a change.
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
        if (changed)
            m_project->SetChanged(true);
        NotifyChange(m_notification);
        // Runs after the new pressures are stored, because the project works out the throttled
        // stages from its own data.
        UpdatePermeateThrottling(true);
        // The stored values are written back, so that the field shows the number in its own format
        // and with a current range flag.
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

// Replaces the array of the pass by the project's default one and adapts everything that depends
// on the number of stages before calculating. It asks no question; the guard is added by the
// button's handler.
void RODesignResultsPanel::DefaultArray()
{
    ROProject& p = *m_project;
    FreezeShown freeze(m_passPage);
    // Read before the default array is set, since that call may change the count and the
    // comparison below needs the former one.
    const long old = PassDetail(p, "pass/stage.count", m_pass).GetLongValue();
    p.SetDefaultArray(m_pass, false);
    const long n = PassDetail(p, "pass/stage.count", m_pass).GetLongValue();
    // This type is kept only with two stages or more: if the default array has a single stage, the
    // detail is set to "NO".
    if (n < 2 && PassDetail(p, "pass/erd.type", m_pass).GetStringValue() == "BP")
        PassDetail(p, "pass/erd.type", m_pass).SetValue(wxString("NO"));
    UpdateStageColumns(static_cast<int>(std::max(1L, n)));
    // When the array grows, the new last stage takes the element its field shows. Going from 1 to
    // 2 stages, for example, stores stage 2's name. The range test keeps the index inside the four
    // stages.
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

// Restores the defaults of this pass after a confirmation; any answer but yes leaves the project
// untouched.
void RODesignResultsPanel::OnResetConfiguration(wxCommandEvent&)
{
    gui_utils::GuardHandler("RODesignResultsPanel::OnResetConfiguration", [&] {
        if (gui_utils::ShowMessage(Tr("Do you really want to restore the default design configuration?"),
                                   Tr("Restore default design configuration"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
            return;
        // Frozen only after the question has been answered, so that the page is still drawn while
        // the message is open.
        FreezeShown freeze(m_passPage);
        if (m_pass == 2)
            m_project->InitializePass2(false);
        else
            m_project->InitializePass1(false);
        // Refills the parameter panel and the stage table from the fresh defaults. It comes before
        // the calculation because it may still set details that the calculation uses.
        m_passPage->ResetErdParameters();
        m_passPage->Recalculate();
        MarkChanged();
        Record("Restore default configuration");
        NotifyChange(m_notification);
    });
}
