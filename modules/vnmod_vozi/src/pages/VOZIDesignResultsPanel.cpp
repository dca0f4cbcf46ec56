/*
 * Shows the array inputs, the calculated pressures and flows and the pass drawing, and turns each
 * edit into a recalculation. Every number field is bound twice to one variable: a validator moves
 * it between field and variable, and a TransferDetail between variable and project detail, with
 * the display units applied there. An edit handler stores its input in the project, adjusts the
 * limits that depend on it, calls DesignChanged and records the undo step last. Refreshing runs
 * the same path backwards through TransferDetailsToWindow, which also words the status line.
 */
#include "VOZIDesignResultsPanel.h"

#include "VOZIDesignInputSupport.h"
#include "VOZIDesignPass.h"

#include <vnmod_vozi/VOZIDesignExport.h>
#include <vnmod_vozi/VOZIProject.h>

#include <vncommon/report/ROPassDiagram.h>
#include <vngui/controls/KeptGridBagSizer.h>
#include <vngui/charts/DiagramCanvas.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/membrane/MembraneList.h>
#include <vngui/dialogs/SpreadsheetFileDialog.h>
#include "VOZIVesselConfiguration.h"
#include <vngui/app/VTHelpFileProvider.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combo.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/gbsizer.h>
#include <wx/log.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>

using namespace vozi_design;

namespace {

// The handlers tell their controls apart by these ids: the two arrangement buttons share one
// handler and so do the three array fields.
enum Ids : int {
    ID_SAME_ELEMENTS = 13401,
    ID_HYBRID = 13402,
    ID_ADD_RUN = 13409,
    ID_UNDO_HISTORY = 13410,
    ID_CLEAR_HISTORY = 13411,
    ID_CALCULATE = 13412,
    ID_AUTOMATIC = 13413,
    ID_EXPORT = 13414,
    ID_GUIDELINES = 13415,
    ID_VESSELS = 13421,
    ID_ELEMENTS = 13431,
    ID_PERMEATE_PRESSURE = 13441,
    ID_STAGE_BUTTON = 13451,
    ID_ELEMENT_TYPE = 13461,
    ID_VESSEL_LENGTH = 13471,
    ID_VESSEL_DIALOG = 17100,
};

const wxColour kInputColour(255, 248, 208);

} // namespace

// The element type is listened to through both its selection and its text event. Code that fills
// the field therefore uses ChangeValue, which sends no text event; SetValue would enter the
// handler and record a change nobody made. The enter key of the number fields is bound in
// CreateControls instead.
wxBEGIN_EVENT_TABLE(VOZIDesignResultsPanel, membrane::PassArrayPanelBase)
    EVT_RADIOBUTTON(ID_SAME_ELEMENTS, VOZIDesignResultsPanel::OnElementArrangementChoice)
    EVT_RADIOBUTTON(ID_HYBRID, VOZIDesignResultsPanel::OnElementArrangementChoice)
    EVT_BUTTON(ID_ADD_RUN, VOZIDesignResultsPanel::OnAddToComparisonList)
    EVT_BUTTON(wxID_UNDO, VOZIDesignResultsPanel::OnUndo)
    EVT_BUTTON(wxID_REDO, VOZIDesignResultsPanel::OnRedo)
    EVT_BUTTON(ID_UNDO_HISTORY, VOZIDesignResultsPanel::OnUndoHistory)
    EVT_BUTTON(ID_CLEAR_HISTORY, VOZIDesignResultsPanel::OnClearUndoHistory)
    EVT_BUTTON(ID_EXPORT, VOZIDesignResultsPanel::OnExportDesignData)
    EVT_BUTTON(ID_GUIDELINES, VOZIDesignResultsPanel::OnDesignGuidelines)
    EVT_BUTTON(ID_CALCULATE, VOZIDesignResultsPanel::OnCalculateDesign)
    EVT_CHECKBOX(ID_AUTOMATIC, VOZIDesignResultsPanel::OnAutomaticCalculation)
    EVT_COMBOBOX(ID_ELEMENT_TYPE, VOZIDesignResultsPanel::OnElementTypeChanged)
    EVT_TEXT(ID_ELEMENT_TYPE, VOZIDesignResultsPanel::OnElementTypeChanged)
    EVT_BUTTON(ID_STAGE_BUTTON, VOZIDesignResultsPanel::OnEditVesselConfiguration)
wxEND_EVENT_TABLE()

VOZIDesignResultsPanel::VOZIDesignResultsPanel(VOZIProject* project, ROPassDiagram* diagram, int pass,
                                               VOZIDesignPass* passPage, wxWindow* parent,
                                               const VTHelpFileProvider* helpProvider, wxWindowID id,
                                               const wxPoint& pos, const wxSize& size, long style)
    : PassArrayPanelBase(parent, diagram, pass, id, pos, size, style), m_project(project), m_passPage(passPage),
      m_helpProvider(helpProvider)
{
    m_notification = std::make_unique<events::WindowNotification>(this, kProjectWindowId);
    SetExtraStyle(0);
    CreateControls();
    // The drawing's stage lines up with the element field and the array fields.
    const wxRect combo = m_elementCombo->GetScreenRect();
    // These positions mean something only after a layout, which the first ShowStageControls at the
    // end of CreateControls brings about.
    const wxRect canvas = m_canvas->GetScreenRect();
    const wxRect vessels = m_vessels->GetScreenRect();
    m_diagram->SetStageWidth(m_fieldWidth);
    m_diagram->SetStageHeight(combo.height);
    // Measured from the canvas edge: with the vessels field at x = 500 and the canvas at x = 380
    // the first stage begins at 500 - 380 - 10 = 110. The lower bound of 20 holds when the field
    // lies left of the canvas or hardly right of it.
    m_diagram->SetFeedFirstStage(std::max(20, vessels.x - canvas.x - 10));
    m_diagram->SetMarginTop(std::max(10, combo.y - canvas.y));
    m_diagram->SetCirculationHeight(10);
    m_diagram->SetMarginBottom(10);
    m_diagram->SetConcentrateLastStage(10);
    m_diagram->SetConcentrateOffset(15);
    m_diagram->SetOutgoingErdHeight(10);
    m_diagram->SetFontSize(7);
    // Comes after the measures above, because it redraws the canvas by way of
    // UpdatePermeateThrottling.
    InitializeControls();
}

VOZIDesignResultsPanel::~VOZIDesignResultsPanel()
{
    m_project = nullptr;
}

// Creates and places a field without giving it a value; BindValue connects it later. The two steps
// are apart so that the fields can be created in keyboard order and bound in another.
VtTextCtrl* VOZIDesignResultsPanel::AddValue(int row, int column, const char* key, int stage, bool input, int id)
{
    // Relies on the grid being the first item of the panel's sizer, so it must be added there
    // before the first call. The cast picks the overload that takes an index, since a plain 0
    // could also be a null pointer.
    auto* grid = static_cast<wxGridBagSizer*>(GetSizer()->GetItem(static_cast<size_t>(0))->GetSizer());
    VtTextCtrl* field = input ? InputField(this, id, m_fieldWidth) : ResultField(this, id, m_fieldWidth);
    // The key and the stage make the name: "stage/pressure.feed" with stage 3 becomes
    // "stage/pressure.feed.3", and a value of the whole pass ends in ".-1".
    field->SetName(wxString::Format("%s.%d", key, stage));
    grid->Add(field, wxGBPosition(row, column), wxDefaultSpan, wxALL | wxALIGN_CENTER_VERTICAL, 3);
    return field;
}

// Ties a field to a project detail through a variable of its own and returns that variable for the
// validator. The same detail may be bound to several fields, as the permeate pressure is.
double* VOZIDesignResultsPanel::BindValue(VtTextCtrl* field, const char* key, int stage, bool input)
{
    // Each number is allocated by itself: validators and transfers keep its address, which would
    // change if the numbers lay directly in the growing vector.
    m_values.push_back(std::make_unique<double>(0.0));
    double* value = m_values.back().get();
    m_transfers.push_back(std::make_unique<TransferDetail>(input ? 3 : 0, value, field,
                                                           &m_project->Detail(key, m_pass, stage)));
    return value;
}

// Builds the grid in the order arrangement, status, inputs, result rows, bindings and drawing. The
// later steps use what the earlier ones made: the bindings need the fields, and the closing calls
// need all the controls.
void VOZIDesignResultsPanel::CreateControls()
{
    VOZIProject& p = *m_project;
    // One width for all the number fields, taken from a sample text in the panel's font, so that
    // the columns line up; the drawing uses it as its stage width too.
    m_fieldWidth = TextWidth(this, "0.12345678");
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* grid = new KeptGridBagSizer(0, 0);
    grid->SetEmptyCellSize(wxSize(10, 10));
    top->Add(grid, 0, wxALL, 3);
    // Remembers the untranslated text beside its window, from which Localize translates again
    // after a change of language. The window is returned so that the call fits inside an Add.
    const auto text = [&](wxWindow* w, const char* t) {
        m_texts.emplace_back(w, t);
        return w;
    };
    const auto tip = [&](wxWindow* w, const char* t) {
        w->SetToolTip(Tr(t));
        m_tips.emplace_back(w, t);
    };

    // Cell (0, 0): element arrangement, stage button and element type.
    {
        auto* box = new wxBoxSizer(wxVERTICAL);
        m_sameElements = new wxRadioButton(this, ID_SAME_ELEMENTS, Tr("Same elements in all stages"),
                                           wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
        m_hybrid = new wxRadioButton(this, ID_HYBRID, Tr("Hybrid configuration"));
        text(m_sameElements, "Same elements in all stages");
        text(m_hybrid, "Hybrid configuration");
        box->Add(m_sameElements, 0, wxALL, 3);
        box->Add(m_hybrid, 0, wxALL, 3);
        auto* types = new wxFlexGridSizer(2, 0, 0);
        auto* stageTitle = Label(this, Tr("Stage"), true);
        types->Add(text(stageTitle, "Stage"), 0, wxALL, 3);
        types->Add(text(Label(this, Tr("Element type"), true), "Element type"), 0, wxALL, 3);
        m_stageButton = new wxButton(this, ID_STAGE_BUTTON, "1", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        m_stageButton->SetFont(stageTitle->GetFont());
        tip(m_stageButton, "Edit vessel configuration");
        types->Add(m_stageButton, 0, wxALIGN_CENTER | wxALL, 3);
        m_elementCombo = new wxComboCtrl(this, ID_ELEMENT_TYPE, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                         wxCB_READONLY | wxBORDER_THEME | wxCC_SPECIAL_DCLICK);
        m_elementCombo->SetBackgroundColour(kInputColour);
        m_elementCombo->UseAltPopupWindow();
        m_elementCombo->SetPopupMinWidth(300);
        m_elementCombo->SetPopupMaxHeight(150);
        auto* popup = new MembraneListPopup;
        popup->SetTellEveryPick(true);
        popup->SetCaseBlindSearch(true);
        m_elementCombo->SetPopupControl(popup);
        // The popup must be attached by now, because SetElementText looks it up to fill its list.
        // The column width read next is then that of the filled list.
        SetElementText(wxString::FromUTF8(p.GetText("stage/element.type", m_pass, 0)));
        const int firstColumn = popup->GetColumnCount() > 0 ? popup->GetColumnWidth(0) : 2 * m_fieldWidth;
        // Wide enough for the drop button and the list's first column: a button of 20 and a column
        // of 150 pixels give 170. A list without columns counts as two number fields.
        m_elementCombo->SetMinSize(wxSize(m_elementCombo->GetButtonSize().x + firstColumn, -1));
        types->Add(m_elementCombo, 0, wxEXPAND | wxALL, 3);
        box->Add(types, 0, wxALIGN_CENTER | wxALL, 3);
        grid->Add(box, wxGBPosition(0, 0), wxDefaultSpan, wxALL, 3);
    }
    // Cell (1, 0): the status line.
    {
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        m_statusLine = Label(this, wxEmptyString, true);
        m_statusLine->SetForegroundColour(wxColour(255, 0, 0));
        line->Add(m_statusLine, 0, wxLEFT | wxTOP | wxALIGN_CENTER_VERTICAL, 3);
        // A stretching gap that pushes the "Stage" heading to the right end of the line, whatever
        // the length of the status text.
        line->Add(5, 5, 1);
        line->Add(text(Label(this, Tr("Stage"), true), "Stage"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        grid->Add(line, wxGBPosition(1, 0), wxGBSpan(1, 2), wxEXPAND | wxALL, 3);
    }
    // Cell (2, 0): calculate and automatic calculation.
    {
        const bool automatic = p.GetBool("arrangement/calculate.auto");
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        m_calculate = new wxBitmapButton(this, ID_CALCULATE, Picture("/icons/i16/calculator.xpm"));
        m_calculate->SetBitmapDisabled(Picture("/icons/i16/calculator-dis.png"));
        tip(m_calculate, "Calculate design");
        // Calculating by hand is offered only while automatic calculation is off; the same rule
        // stands in UpdateCalculateButton, InitializeControls and the handlers that set this
        // button.
        m_calculate->Enable(!automatic);
        line->Add(m_calculate, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
        m_automatic = new wxCheckBox(this, ID_AUTOMATIC, Tr("Automatic calculation"), wxDefaultPosition,
                                     wxDefaultSize, wxALIGN_RIGHT);
        text(m_automatic, "Automatic calculation");
        m_automatic->SetValue(automatic);
        line->Add(m_automatic, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
        grid->Add(line, wxGBPosition(2, 0), wxDefaultSpan, wxALL, 3);
    }
    // The array inputs.
    const auto rightLabel = [&](const char* t, int row, int column, int span) {
        grid->Add(text(Label(this, Tr(t)), t), wxGBPosition(row, column), wxGBSpan(1, span),
                  wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 3);
    };
    rightLabel("Vessels", 2, 1, 1);
    m_vessels = InputField(this, ID_VESSELS, m_fieldWidth);
    m_vessels->SetName("stage/vessel.count");
    grid->Add(m_vessels, wxGBPosition(2, 2), wxDefaultSpan, wxALL, 3);
    rightLabel("Vessel length", 3, 1, 1);
    m_vesselLength = InputField(this, ID_VESSEL_LENGTH, m_fieldWidth);
    m_vesselLength->SetName("stage/vessel.size");
    grid->Add(m_vesselLength, wxGBPosition(3, 2), wxDefaultSpan, wxALL, 3);
    rightLabel("Elements per vessel", 4, 0, 2);
    m_elements = InputField(this, ID_ELEMENTS, m_fieldWidth);
    m_elements->SetName("stage/element.count");
    grid->Add(m_elements, wxGBPosition(4, 2), wxDefaultSpan, wxALL, 3);
    grid->Add(10, 1, wxGBPosition(5, 1));

    // Column titles and the result rows.
    const auto title = [&](const wxString& t, int column, const char* translatable) {
        // Only a title with a translatable text is remembered for Localize. The others are
        // abbreviations, and the one of the last cycle is rewritten with its number at each
        // refresh.
        auto* l = Label(this, t, true);
        if (translatable)
            text(l, translatable);
        grid->Add(l, wxGBPosition(6, column), wxDefaultSpan, wxALIGN_CENTER | wxALL, 3);
        return l;
    };
    title(Tr("CC Avg."), 2, "CC Avg.");
    title("PF", 5, nullptr);
    title("CC1", 3, nullptr);
    m_lastCycleTitle = title("CC2", 4, nullptr);
    // Puts the name and the unit at the start of a row and collects the unit label by quantity, so
    // that UpdateUnits can rewrite all labels of pressure, flux or flow together.
    const auto rowLabel = [&](int row, const char* label, const char* unit, std::vector<wxStaticText*>& units) {
        grid->Add(text(Label(this, Tr(label)), label), wxGBPosition(row, 0), wxDefaultSpan,
                  wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 3);
        auto* u = Label(this, UnitLabel(p, unit));
        units.push_back(u);
        grid->Add(u, wxGBPosition(row, 1), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    };

    m_statusBar = StatusBarOf(this);
    // The setting is in kPa while the validators compare numbers in the display unit, so the limit
    // is converted here and again in UpdateUnits.
    const double permeateMax = FromIso(p, "kPa", ModuleSetting("pressure.perm.max", {1000.0}).value);
    // Bindings 1 to 3: the array.
    m_transfers.push_back(std::make_unique<TransferDetail>(3, &m_vesselCount, m_vessels,
                                                           &p.Detail("stage/vessel.count", m_pass, 0)));
    m_transfers.push_back(std::make_unique<TransferDetail>(3, &m_vesselSize, m_vesselLength,
                                                           &p.Detail("stage/vessel.size", m_pass, 0)));
    m_transfers.push_back(std::make_unique<TransferDetail>(3, &m_elementCount, m_elements,
                                                           &p.Detail("stage/element.count", m_pass, 0)));
    for (VtTextCtrl* f : {m_vessels, m_vesselLength, m_elements})
        f->Bind(wxEVT_TEXT_ENTER, &VOZIDesignResultsPanel::OnArrayTextEnter, this);
    // The setting can lower the limit of 10 but not raise it: 8 gives 8, and 12 gives 10.
    // UpdateInputLimits narrows the range further by the stored vessel length and element count.
    const long sizeMax = std::min(10L, static_cast<long>(ModuleSetting("vessel.size.max", {8.0}).value));
    m_vessels->SetValidator(IntegerValidator(&m_vesselCount, static_cast<VtTextCtrlFormat>(3), 17, 1, 999999, 0));
    m_vesselLength->SetValidator(IntegerValidator(&m_vesselSize, static_cast<VtTextCtrlFormat>(3), 21, 1, sizeMax, 0));
    m_elements->SetValidator(IntegerValidator(&m_elementCount, static_cast<VtTextCtrlFormat>(3), 21, 1, sizeMax, 0));
    if (m_statusBar)
        for (VtTextCtrl* f : {m_vessels, m_vesselLength, m_elements})
            if (auto* v = dynamic_cast<Validator*>(f->GetValidator()))
                v->SetStatusBar(m_statusBar);

    // The result rows, row by row (label, unit, then the values of "CC Avg.", "PF", "CC1" and the
    // last cycle): the order in which the keyboard moves through them.
    rowLabel(7, "Feed pressure", "kPa", m_pressureUnits);
    // The grid columns are 2 for the average, 3 for the first cycle, 4 for the last and 5 for plug
    // flow. Of the stage indexes, 0 holds plug flow, 2 the first cycle and 3 the last.
    VtTextCtrl* feedAvg = AddValue(7, 2, "pass/cc.avg.pressure.feed", -1, false, wxID_ANY);
    VtTextCtrl* feedPf = AddValue(7, 5, "stage/pressure.feed", 0, false, wxID_ANY);
    VtTextCtrl* feedFirst = AddValue(7, 3, "stage/pressure.feed", 2, false, wxID_ANY);
    VtTextCtrl* feedLast = AddValue(7, 4, "stage/pressure.feed", 3, false, wxID_ANY);
    rowLabel(8, "Concentrate pressure", "kPa", m_pressureUnits);
    VtTextCtrl* concAvg = AddValue(8, 2, "pass/cc.avg.pressure.conc", -1, false, wxID_ANY);
    VtTextCtrl* concPf = AddValue(8, 5, "stage/pressure.conc", 0, false, wxID_ANY);
    VtTextCtrl* concFirst = AddValue(8, 3, "stage/pressure.conc", 2, false, wxID_ANY);
    VtTextCtrl* concLast = AddValue(8, 4, "stage/pressure.conc", 3, false, wxID_ANY);
    rowLabel(9, "Permeate pressure", "kPa", m_pressureUnits);
    m_permeatePressureInput = AddValue(9, 2, "stage/pressure.perm", 0, true, ID_PERMEATE_PRESSURE);
    // Shows the same stored pressure as the input of this row, but as a result, and has the same
    // window id. The enter handler is bound to the input control itself, so the shared id does not
    // matter to it.
    VtTextCtrl* permeatePf = AddValue(9, 5, "stage/pressure.perm", 0, false, ID_PERMEATE_PRESSURE);
    grid->Add(10, 1, wxGBPosition(10, 1));
    rowLabel(11, "Permeate flux", "l/m2/h", m_fluxUnits);
    VtTextCtrl* fluxAvg = AddValue(11, 2, "pass/cc.avg.flux.perm", -1, false, wxID_ANY);
    VtTextCtrl* fluxPf = AddValue(11, 5, "stage/flux.perm", 0, false, wxID_ANY);
    rowLabel(12, "Raw feed flow", "m3/h", m_flowUnits);
    VtTextCtrl* rawAvg = AddValue(12, 2, "pass/ccd.flow.feed.cc.raw", -1, false, wxID_ANY);
    VtTextCtrl* rawPf = AddValue(12, 5, "pass/ccd.flow.feed.pf", -1, false, wxID_ANY);
    rowLabel(13, "Permeate flow", "m3/h", m_flowUnits);
    VtTextCtrl* permeateAvg = AddValue(13, 2, "pass/ccd.flow.perm.cc", -1, false, wxID_ANY);
    VtTextCtrl* permeateFlowPf = AddValue(13, 5, "pass/ccd.flow.perm.pf", -1, false, wxID_ANY);

    // Bindings 4 to 19 with their validators: "CC Avg.", "CC1" and the last cycle, then plug flow.
    const auto result = [&](VtTextCtrl* f, const char* key, int stage, int flags) {
        // Results are shown with two decimals and a range of 0 to 999999. For the fields collected
        // in m_feedPressures, UpdateInputLimits replaces that maximum with the pressure limit of
        // the element type.
        f->SetValidator(DoubleValidator(BindValue(f, key, stage, false), Fixed, 2, flags, 0.0, 999999.0, 0.0));
        return f;
    };
    m_feedPressures.push_back(result(feedAvg, "pass/cc.avg.pressure.feed", -1, 5));
    m_modeValues.push_back(feedAvg);
    m_modeValues.push_back(result(concAvg, "pass/cc.avg.pressure.conc", -1, 1));
    m_feedPressures.push_back(result(feedFirst, "stage/pressure.feed", 2, 5));
    result(concFirst, "stage/pressure.conc", 2, 1);
    m_feedPressures.push_back(result(feedLast, "stage/pressure.feed", 3, 5));
    result(concLast, "stage/pressure.conc", 3, 1);
    // The variable's address is kept, since UpdatePermeateThrottling reads the pressure from it
    // and not from the project.
    m_permeatePressure = BindValue(m_permeatePressureInput, "stage/pressure.perm", 0, true);
    m_permeatePressureInput->SetValidator(
        DoubleValidator(m_permeatePressure, Significant, 5, 21, 0.0, permeateMax, 0.0));
    m_permeatePressureInput->Bind(wxEVT_TEXT_ENTER, &VOZIDesignResultsPanel::OnPermeatePressureEnter, this);
    if (m_statusBar)
        if (auto* v = dynamic_cast<Validator*>(m_permeatePressureInput->GetValidator()))
            v->SetStatusBar(m_statusBar);
    m_modeValues.push_back(m_permeatePressureInput);
    m_modeValues.push_back(result(fluxAvg, "pass/cc.avg.flux.perm", -1, 1));
    m_modeValues.push_back(result(rawAvg, "pass/ccd.flow.feed.cc.raw", -1, 1));
    m_modeValues.push_back(result(permeateAvg, "pass/ccd.flow.perm.cc", -1, 1));
    m_feedPressures.push_back(result(feedPf, "stage/pressure.feed", 0, 5));
    m_modeValues.push_back(feedPf);
    m_modeValues.push_back(result(concPf, "stage/pressure.conc", 0, 1));
    // Not made with the helper above, because its upper limit is the permeate pressure limit and
    // not 999999.
    permeatePf->SetValidator(DoubleValidator(BindValue(permeatePf, "stage/pressure.perm", 0, false), Fixed, 2, 5,
                                             0.0, permeateMax, 0.0));
    m_modeValues.push_back(permeatePf);
    m_modeValues.push_back(result(fluxPf, "stage/flux.perm", 0, 1));
    m_modeValues.push_back(result(rawPf, "pass/ccd.flow.feed.pf", -1, 1));
    m_modeValues.push_back(result(permeateFlowPf, "pass/ccd.flow.perm.pf", -1, 1));

    // Cell (0, 1): the commands above the pass drawing.
    {
        auto* column = new wxBoxSizer(wxVERTICAL);
        auto* bar = new wxStaticBoxSizer(wxHORIZONTAL, this);
        wxWindow* barOwner = bar->GetStaticBox();
        const auto tool = [&](int id, const char* picture, const char* disabled, const char* tipText) {
            // The buttons are children of the box around them. Their command events still climb
            // through the parents to this panel's event table.
            auto* b = new wxBitmapButton(barOwner, id, Picture(picture));
            if (disabled)
                b->SetBitmapDisabled(Picture(disabled));
            tip(b, tipText);
            bar->Add(b, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
            return b;
        };
        m_addRun = tool(ID_ADD_RUN, "/icons/i16/list-add.xpm", "/icons/i16/list-add-dis.png",
                        "Add to comparison list");
        bar->Add(5, 10);
        m_undo = tool(wxID_UNDO, "/icons/i16/undo.png", "/icons/i16/undo_dis.png", "Undo");
        m_redo = tool(wxID_REDO, "/icons/i16/redo.png", "/icons/i16/redo_dis.png", "Redo");
        // Nothing to step to before the design page records its first design.
        m_undo->Enable(false);
        m_redo->Enable(false);
        tool(ID_UNDO_HISTORY, "/icons/i16/list.xpm", nullptr, "Undo history");
        tool(ID_CLEAR_HISTORY, "/icons/i16/delete.xpm", nullptr, "Clear undo history");
        bar->Add(new wxStaticLine(barOwner, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
                 wxEXPAND | wxLEFT | wxRIGHT, 5);
        tool(ID_EXPORT, "/icons/i16/mime-xlsx.png", nullptr, "Export design data to Excel");
        bar->Add(5, 10);
        tool(ID_GUIDELINES, "/icons/i16/help.xpm", nullptr, "Display design guidelines");
        column->Add(bar, 0, wxLEFT | wxRIGHT | wxBOTTOM, 3);
        m_canvas = new DiagramCanvas(m_diagram, this, wxID_ANY, wxDefaultPosition, wxSize(360, 120),
                                     wxTAB_TRAVERSAL | wxNO_BORDER);
        m_canvas->SetName("canvas");
        column->Add(m_canvas, 1, wxEXPAND | wxALL, 3);
        grid->Add(column, wxGBPosition(0, 1), wxGBSpan(1, 6), wxEXPAND);
    }

    // The limits come first so that the values and their range marks are shown against the ranges
    // of the stored design. The last call is the first to lay the panel out, and the constructor
    // measures the controls right after it.
    UpdateInputLimits();
    TransferAll();
    ShowStageControls(std::max(1L, p.GetLong("pass/stage.count", m_pass)));
}

// Moves the project details into the bound variables in display units, then lets the validators
// write the variables into the fields. The range marks go on last. Skipping the first step would
// show the variables' old numbers.
void VOZIDesignResultsPanel::TransferAll()
{
    TransferDetail::TransferToWindow(m_transfers, m_project->GetUnitSystemDisplay(), 1.0);
    TransferDataToWindow();
    TransferDetail::TransferRangeFlags(m_transfers);
}

// Fills the popup's list anew and shows the type both in the list and in the field. Nothing is
// stored and no event is sent, so it can be used for refreshing.
void VOZIDesignResultsPanel::SetElementText(const wxString& type)
{
    wxString name = type;
    if (auto* popup = dynamic_cast<MembraneListPopup*>(m_elementCombo->GetPopupControl())) {
        FillMembraneList("VOZI", *m_project, popup, name, DiameterConstraint::Any);
        popup->SetStringValue(name);
    }
    m_elementCombo->ChangeValue(name);
}

wxString VOZIDesignResultsPanel::GetElementTypeText() const
{
    return m_elementCombo->GetValue();
}

// The way back from the fields to the project: the validators fill the variables, then the
// transfers store them as details. It returns whether a detail changed, and the handlers
// recalculate only then, so pressing enter on an unchanged value costs no calculation and no undo
// step.
bool VOZIDesignResultsPanel::TakeInputs()
{
    TransferDataFromWindow();
    bool notify = false;
    const bool changed =
        TransferDetail::TransferFromWindow(m_transfers, m_project->GetUnitSystemDisplay(), notify, 1.0);
    // Nothing taken leaves the mark of an earlier edit that is not saved yet.
    if (changed)
        m_project->SetChanged(true);
    if (notify)
        events::SendEvent(this, vtCHANGE_EVENT, -1, 0, wxString());
    return changed;
}

// The handlers call this after DesignChanged, so the undo step is added when the project already
// holds the recalculated design.
void VOZIDesignResultsPanel::Record(const char* text, bool changed)
{
    m_passPage->AddHistoryStep(PassChange(text, changed));
}

// --- Public operations ----------------------------------------------------------------------------

void VOZIDesignResultsPanel::UpdateCalculateButton(bool designChanged)
{
    // A changed design with automatic calculation on leaves the button disabled, as the
    // recalculation follows by itself.
    m_calculate->Enable(designChanged && !m_project->GetBool("arrangement/calculate.auto"));
}

// Brings the controls in line with the stored arrangement and vessel configuration. The stage
// number is not used: the panel has one stage row, which is always shown.
void VOZIDesignResultsPanel::ShowStageControls(long)
{
    VOZIProject& p = *m_project;
    const bool same = p.GetBool("pass/same.elements", m_pass);
    const bool configured = p.GetBool("stage/vessel.config", m_pass, 0);
    // Laying the panel out is the costly part of a refresh: only a control shown or labelled
    // anew needs it (and the first call).
    bool changed = !m_stageControlsLaidOut;
    // Show returns true only if the visibility really changed. It must stand left of the "or": the
    // other way round, a flag that is already true would skip the call and leave the control
    // hidden.
    changed = m_elementCombo->Show() || changed;
    m_elementCombo->Enable(!configured);
    changed = m_stageButton->Show() || changed;
    changed = m_vessels->Show() || changed;
    changed = m_elements->Show() || changed;
    // A vessel configuration sets the element types and their count itself, so the type, the count
    // and the choice of same elements are locked while it exists. The stage button opens that
    // configuration and works only in the hybrid arrangement.
    m_stageButton->Enable(!same);
    m_elements->Enable(!configured);
    // GTK builds a button's label anew on every change: only a changed one is set.
    const wxString label = configured ? "1*" : "1";
    if (m_stageButton->GetLabel() != label) {
        m_stageButton->SetLabel(label);
        changed = true;
    }
    const wxColour colour = configured ? wxColour(32, 160, 0) : *wxBLACK;
    // The colour is remembered apart from the button and set only when it differs; it starts out
    // invalid, so the first call sets it. It does not count as a change, because a colour needs no
    // new layout.
    if (!m_stageColour.IsOk() || m_stageColour != colour) {
        m_stageButton->SetForegroundColour(colour);
        m_stageColour = colour;
    }
    for (VtTextCtrl* f : m_modeValues)
        changed = f->Show() || changed;
    m_sameElements->Enable(!configured);
    // Without this return each recalculation would lay the whole panel out again, although nothing
    // was shown or relabelled.
    if (!changed)
        return;
    m_stageControlsLaidOut = true;
    Layout();
    if (GetSizer())
        GetSizer()->Fit(this);
}

// Brings the drawing, the pressure field and the stored stage mask in line with the throttling
// option. The bound pressure must be current beforehand: InitializeControls loads it from the
// project, and OnPermeatePressureEnter takes it from the field.
void VOZIDesignResultsPanel::UpdatePermeateThrottling(bool throttling)
{
    // The pass has one stage: its throttle is drawn by the pressure the page holds.
    const long throttled = PermeateThrottleStages(throttling, 1, {*m_permeatePressure});
    // Bit 0 of the mask stands for the first stage: a mask of 1 draws the throttle and 0 removes
    // it.
    m_diagram->UpdateStageThrottle(0, (throttled & 1L) != 0);
    m_permeatePressureInput->Enable(throttling);
    if (DetailData* d = m_project->GetProjectData()->FindDetail("pass/throttling.stages", m_pass, -1, -1, -1))
        d->SetValue(throttled);
    RedrawCanvas();
}

// Sets all controls from the project, at construction and whenever the pass page is shown anew. It
// writes to the controls directly and records no undo step.
void VOZIDesignResultsPanel::InitializeControls()
{
    VOZIProject& p = *m_project;
    ShowStageControls(std::max(1L, p.GetLong("pass/stage.count", m_pass)));
    const bool same = p.GetBool("pass/same.elements", m_pass);
    m_sameElements->SetValue(same);
    m_hybrid->SetValue(!same);
    SetElementText(wxString::FromUTF8(p.GetText("stage/element.type", m_pass, 0)));
    if (!same)
        m_elementCombo->Enable(!p.GetBool("stage/vessel.config", m_pass, 0));
    // The pressure the throttle is drawn by is the stored one.
    *m_permeatePressure = FromIso(p, "kPa", p.GetDouble("stage/pressure.perm", m_pass, 0));
    UpdatePermeateThrottling(p.GetBool("pass/throttling.perm", m_pass));
    // Must be settled before the transfer below, whose status line looks at whether this button is
    // enabled.
    m_calculate->Enable(!p.GetBool("arrangement/calculate.auto") && !p.GetBool("arrangement/calculated"));
    TransferDetailsToWindow();
}

void VOZIDesignResultsPanel::RedrawCanvas()
{
    if (m_canvas)
        m_canvas->DrawDiagram();
}

// Sets the ranges that depend on the stored design, so it has to run after a new element type,
// length or count is stored and before the values are shown.
void VOZIDesignResultsPanel::UpdateInputLimits()
{
    VOZIProject& p = *m_project;
    const std::string type = p.GetText("stage/element.type", m_pass, 0);
    // Without an element type there is no pressure limit to look up, and the fields keep the one
    // they have.
    if (!type.empty()) {
        const double maximum = FromIso(p, "kPa", RequiredModuleSetting("pressure.max", type).value);
        for (VtTextCtrl* f : m_feedPressures)
            if (auto* v = dynamic_cast<DoubleValidator*>(f->GetValidator()))
                v->SetMaxValue(maximum);
    }
    const bool configured = p.GetBool("stage/vessel.config", m_pass, 0);
    // With a vessel configuration of 6 elements the length cannot go below 6. Without one it may
    // go down to 1, and OnArrayTextEnter then cuts the element count to fit.
    if (auto* v = dynamic_cast<IntegerValidator*>(m_vesselLength->GetValidator()))
        v->SetMinValue(configured ? p.GetLong("stage/element.count", m_pass, 0) : 1);
    if (auto* v = dynamic_cast<IntegerValidator*>(m_elements->GetValidator()))
        v->SetMaxValue(p.GetLong("stage/vessel.size", m_pass, 0));
}

// The common end of every design edit. The recalculation comes first; marking the project changed,
// telling the window and setting status 2 follow in the order the pass page asks of its callers.
// The details must be stored before this is called.
void VOZIDesignResultsPanel::DesignChanged()
{
    m_passPage->RecalculateAfterChange();
    m_project->SetChanged(true);
    events::SendEvent(GetParent(), vtCHANGE_EVENT, -1, 0, wxString());
    m_project->SetStatus(2);
}

// --- VtPanel ---------------------------------------------------------------------------------------

void VOZIDesignResultsPanel::TransferDetailsToWindow()
{
    VOZIProject& p = *m_project;
    const long rounded = p.GetLong("pass/ccd.cycle.count.rounded", m_pass);
    // A rounded count of 6 heads the column "CC5".
    SetLabelText(m_lastCycleTitle, wxString::Format("CC%d", static_cast<int>(rounded - 1)));
    UpdateInputLimits();
    TransferAll();
    // The time goes into the third field, so a status bar with fewer fields is left alone. It is
    // kept in milliseconds: 1234 is shown as 1.234 s, and a pass that was not run shows 0.
    if (m_statusBar && m_statusBar->GetFieldsCount() > 2)
        m_statusBar->SetStatusText(Tr("Last computing time") +
                                       wxString::Format(": %.3f [s]", m_passPage->GetCalculationTime() / 1000.0),
                                   2);
    const bool automatic = p.GetBool("arrangement/calculate.auto");
    const bool calculated = p.GetBool("arrangement/calculated");
    wxString status;
    m_statusLine->UnsetToolTip();
    // The project's own cycle maximum caps the setting, so the message names the range that really
    // applies.
    const double cycleMin = VOZIProject::Setting("limit.cycle.count.min");
    const double cycleMax = std::min(VOZIProject::Setting("limit.cycle.count.max"),
                                     static_cast<double>(VOZIProject::kMaxCycles));
    // The order of the cases matters: a design waiting for the calculate button is reported as
    // such even if its cycle count is out of range. The count is judged only for a design that is
    // not calculated, and a failure is reported only for one that has been run.
    if (m_calculate->IsEnabled() && !automatic && !calculated) {
        status = Tr("Design not calculated!");
    } else if (!calculated && (rounded < cycleMin || rounded > cycleMax)) {
        // Calculated automatically, a sequence of too few or too many cycles is not run: the line
        // says why, and the stale results cannot be added to the comparison.
        status = wxString::Format(Tr("Design not calculated: %ld cycles, allowed %g to %g."), rounded, cycleMin,
                                  cycleMax);
        m_addRun->Enable(false);
    } else if (p.IsDesignValid() || !p.IsDesignRun()) {
        // A design loaded with the project, not run since, shows the results of its last run.
        m_addRun->Enable(true);
    } else {
        status = Tr("Design calculation failed!");
        m_statusLine->SetToolTip(wxString::FromUTF8(p.GetDesignFailureReason()));
        m_addRun->Enable(false);
    }
    // The line's row is laid out again only for a new text.
    if (m_statusLine->GetLabel() != status) {
        SetLabelText(m_statusLine, status);
        m_statusLine->GetContainingSizer()->Layout();
    }
}

// The validators hold their limits as plain numbers in the display unit, so a new unit needs new
// limits as well as new labels. Without the transfer flag the values stay as they are, and the
// caller has to refresh them.
void VOZIDesignResultsPanel::UpdateUnits(bool transfer)
{
    VOZIProject& p = *m_project;
    for (wxStaticText* u : m_pressureUnits)
        u->SetLabel(UnitLabel(p, "kPa"));
    for (wxStaticText* u : m_fluxUnits)
        u->SetLabel(UnitLabel(p, "l/m2/h"));
    for (wxStaticText* u : m_flowUnits)
        u->SetLabel(UnitLabel(p, "m3/h"));
    if (auto* v = dynamic_cast<DoubleValidator*>(m_permeatePressureInput->GetValidator()))
        v->SetMaxValue(FromIso(p, "kPa", RequiredModuleSetting("pressure.perm.max").value));
    UpdateInputLimits();
    SetElementText(wxString::FromUTF8(p.GetText("stage/element.type", m_pass, 0)));
    if (transfer)
        TransferDetailsToWindow();
    Layout();
}

void VOZIDesignResultsPanel::Localize()
{
    for (auto& [window, text] : m_texts)
        SetLabelText(window, Tr(text));
    for (auto& [window, text] : m_tips)
        window->SetToolTip(Tr(text));
    // The status line and the computing time in the new language.
    TransferDetailsToWindow();
    Layout();
}

// --- Handlers --------------------------------------------------------------------------------------

void VOZIDesignResultsPanel::OnElementArrangementChoice(wxCommandEvent& event)
{
    // Serves both radio buttons, so the id tells which arrangement was chosen; the undo step
    // carries the same description either way. The type shown in the field is stored along with
    // the choice.
    gui_utils::GuardHandler("VOZIDesignResultsPanel::OnElementArrangementChoice", [&] {
        VOZIProject& p = *m_project;
        const bool same = event.GetId() == ID_SAME_ELEMENTS;
        p.Detail("pass/same.elements", m_pass).SetValue(same);
        const wxString type = m_elementCombo->GetValue();
        p.Detail("stage/element.type", m_pass, 0).SetValue(type);
        m_elementCombo->Enable(!p.GetBool("stage/vessel.config", m_pass, 0));
        if (same)
            m_elementCombo->ChangeValue(type);
        UpdateInputLimits();
        DesignChanged();
        Record("Hybrid design");
    });
}

void VOZIDesignResultsPanel::OnElementTypeChanged(wxCommandEvent&)
{
    gui_utils::GuardHandler("VOZIDesignResultsPanel::OnElementTypeChanged", [&] {
        VOZIProject& p = *m_project;
        const wxString type = m_elementCombo->GetValue();
        // A click beside the list's rows leaves the field empty: that is no element type, and
        // the stage keeps its own.
        if (type.empty()) {
            m_elementCombo->ChangeValue(wxString::FromUTF8(p.GetText("stage/element.type", m_pass, 0)));
            return;
        }
        p.Detail("stage/element.type", m_pass, 0).SetValue(type);
        // The type is kept for the stage and for the pass, and both are written together so that
        // they agree. The limits follow before the recalculation, as another type can have another
        // maximum pressure.
        p.Detail("pass/element.type", m_pass).SetValue(type);
        if (m_sameElements->GetValue())
            m_elementCombo->ChangeValue(type);
        UpdateInputLimits();
        DesignChanged();
        Record("Element type changed");
    });
}

void VOZIDesignResultsPanel::OnEditVesselConfiguration(wxCommandEvent&)
{
    gui_utils::GuardHandler("VOZIDesignResultsPanel::OnEditVesselConfiguration", [&] {
        VOZIProject& p = *m_project;
        VOZIVesselConfiguration dialog(&p, "VOZI", m_pass, 0, p.GetLong("stage/vessel.size", m_pass, 0),
                                       m_stageButton, true);
        const wxRect button = m_stageButton->GetScreenRect();
        // Opens at the button's right edge: a button at x = 200 that is 24 wide puts the dialog at
        // x = 224.
        dialog.Move(button.GetTopLeft() + wxPoint(button.width, 0));
        // Leaving by Cancel comes before anything is stored, so the design and the undo history
        // stay untouched.
        if (gui_utils::ShowModal(dialog) == wxID_CANCEL)
            return;
        dialog.SaveToDetails();
        const bool configured = dialog.IsVesselConfiguration();
        m_elements->Enable(!configured);
        m_elementCombo->Enable(!configured);
        // The first group's type stands for the whole stage, so the list of groups must not be
        // empty here. The element count becomes the total over the dialog's groups.
        const wxString type = wxString::FromUTF8(dialog.GetGroups().front().elementType);
        SetElementText(type);
        p.Detail("stage/element.type", m_pass, 0).SetValue(type);
        p.Detail("pass/element.type", m_pass).SetValue(type);
        p.Detail("stage/element.count", m_pass, 0).SetValue(dialog.GetTotal());
        UpdateInputLimits();
        DesignChanged();
        // Renews the button's label and colour, which show whether the stage now has a
        // configuration: "1*" in green or "1" in black.
        ShowStageControls(1);
        Record("Vessel configuration changed");
    });
}

void VOZIDesignResultsPanel::OnArrayTextEnter(wxCommandEvent& event)
{
    gui_utils::GuardHandler("VOZIDesignResultsPanel::OnArrayTextEnter", [&] {
        VOZIProject& p = *m_project;
        if (!TakeInputs())
            return;
        UpdateCalculateButton(true);
        if (event.GetId() == ID_VESSEL_LENGTH) {
            // A shorter vessel cannot hold the old number of elements: a length of 6 with 8
            // elements stored cuts the count to 6. A longer vessel leaves the count alone and only
            // raises its limit.
            const long size = p.GetLong("stage/vessel.size", m_pass, 0);
            if (size < p.GetLong("stage/element.count", m_pass, 0))
                p.Detail("stage/element.count", m_pass, 0).SetValue(size);
            if (auto* v = dynamic_cast<IntegerValidator*>(m_elements->GetValidator()))
                v->SetMaxValue(size);
        }
        DesignChanged();
        Record(event.GetId() == ID_VESSELS        ? "Vessels per stage"
               : event.GetId() == ID_VESSEL_LENGTH ? "Vessel length"
                                                   : "Elements per vessel",
               true);
    });
}

void VOZIDesignResultsPanel::OnPermeatePressureEnter(wxCommandEvent&)
{
    gui_utils::GuardHandler("VOZIDesignResultsPanel::OnPermeatePressureEnter", [&] {
        const bool changed = TakeInputs();
        // Throttling can be passed as on, because the field is enabled only with that option. The
        // drawing and the fields are refreshed even when the value is unchanged; the recalculation
        // and the undo step are not.
        UpdatePermeateThrottling(true);
        TransferAll();
        if (!changed)
            return;
        UpdateCalculateButton(true);
        DesignChanged();
        Record("Permeate pressure");
    });
}

void VOZIDesignResultsPanel::OnCalculateDesign(wxCommandEvent&)
{
    gui_utils::GuardHandler("VOZIDesignResultsPanel::OnCalculateDesign", [&] {
        VOZIProject& p = *m_project;
        FreezeShown freeze(m_passPage);
        // Refreshes the page, and writes starting values while the project still needs them,
        // before the calculation reads them. The call after it asks for a run whether or not
        // automatic calculation is on.
        m_passPage->ResetErdParameters();
        m_passPage->CalculatePass(true);
        const bool calculated = p.GetBool("arrangement/calculated");
        m_calculate->Enable(!p.GetBool("arrangement/calculate.auto") && !calculated);
        m_passPage->SetCalculated(calculated);
        p.SetChanged(true);
        events::SendEvent(this, vtCHANGE_EVENT, -1, 0, wxString());
        p.SetStatus(2);
        SendCommand(this, kPassChanged);
        // The snapshot carries the descriptions collected since the design was last calculated.
        m_passPage->AddHistoryStep(wxString());
    });
}

void VOZIDesignResultsPanel::OnAutomaticCalculation(wxCommandEvent& event)
{
    gui_utils::GuardHandler("VOZIDesignResultsPanel::OnAutomaticCalculation", [&] {
        m_project->Detail("arrangement/calculate.auto").SetValue(event.IsChecked());
        // Switching automatic calculation on does not calculate here; it takes effect at the next
        // change. Switching it off enables the button only if the design is still uncalculated.
        m_calculate->Enable(!event.IsChecked() && !m_project->GetBool("arrangement/calculated"));
        // A stored choice: Save keeps it and Close asks before dropping it.
        m_project->SetChanged(true);
        events::SendEvent(this, vtCHANGE_EVENT, -1, 0, wxString());
    });
}

void VOZIDesignResultsPanel::OnAddToComparisonList(wxCommandEvent&)
{
    gui_utils::GuardHandler("VOZIDesignResultsPanel::OnAddToComparisonList", [&] {
        // The button goes with the command: the description is asked for beside it.
        wxCommandEvent command(wxEVT_BUTTON, kAddRun);
        command.SetEventObject(m_addRun);
        // Starts at this panel and, being a command event, climbs through the parents until one
        // handles it.
        GetEventHandler()->ProcessEvent(command);
    });
}

void VOZIDesignResultsPanel::OnDesignGuidelines(wxCommandEvent&)
{
    gui_utils::GuardHandler("VOZIDesignResultsPanel::OnDesignGuidelines", [&] {
        if (m_helpProvider)
            m_helpProvider->DisplayHelpSection("vozi-design.htm#design-guide");
    });
}

// Returns the error text, which is empty when the workbook was written. The leading colons are
// needed because this method hides the free function of the same name.
std::string VOZIDesignResultsPanel::ExportDesignData(const wxString& path)
{
    return ::ExportDesignData(*m_project, path.utf8_string());
}

void VOZIDesignResultsPanel::OnExportDesignData(wxCommandEvent&)
{
    gui_utils::GuardHandler("VOZIDesignResultsPanel::OnExportDesignData", [&] {
        const wxString title = Tr("Choose a file name for the Excel export");
        const wxString path =
            gui_utils::ChooseSpreadsheetFile(this, title, m_lastExportFolder,
                                             wxString::FromUTF8(DesignExportFileName(*m_project)),
                                             Tr("Excel Files") + " (*.xlsx)|*.xlsx");
        if (path.empty())
            return;
        // Remembered as soon as a file is chosen, so the next export starts in this folder even if
        // this one fails.
        m_lastExportFolder = wxFileName(path).GetPath();
        std::string error;
        {
            // The windows are disabled and the cursor is busy only inside this block. Both end
            // before a message is shown, which could otherwise not be answered normally.
            wxWindowDisabler disabler;
            wxBusyCursor busy;
            error = ExportDesignData(path);
        }
        // A workbook that could not be written is said, never passed off as written.
        if (!error.empty()) {
            const wxString text = wxString::Format(Tr("The design data could not be exported to %s: %s"), path,
                                                   wxString::FromUTF8(error));
            // The text is passed as an argument and not as the format, since a path may contain
            // percent signs.
            wxLogWarning("%s", text);
            gui_utils::ShowMessage(text, title, wxOK | wxICON_ERROR, this);
        }
    });
}
