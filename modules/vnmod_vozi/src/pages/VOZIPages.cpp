/*
 * Shows and edits a closed-circuit project on its design, cost and analysis pages. A form page is
 * described by sections of rows, which `FormPage` turns into input or output controls bound to
 * project details. An edit arrives as `vtCHANGE_EVENT` with the id of the row, runs through
 * `OnChange` into `Recalculate`, and leaves again as a change event with id -1, which stands for a
 * change already worked in. The design page adds tables, run comparison and undo history, which it
 * redraws from the project and its own stores. The project's status links the pages: from 3
 * upwards the design page shows results, and a changed analysis sets it back to 1.
 */
#include "VOZIPages.h"
#include "VOZIScalingPanel.h"

#include <vnmod_vozi/VOZIDesignExport.h>
#include <vnmod_vozi/VOZIProject.h>

#include <vngui/CostDistributionPanel.h>
#include <vngui/CurrencyBox.h>
#include <vngui/DiagramCanvas.h>
#include <vngui/DataCombinationLong.h>
#include <vngui/Events.h>
#include <vngui/HandlerGuard.h>
#include <vngui/MembraneList.h>
#include <vngui/VOZIVesselConfiguration.h>
#include <vngui/WaterAnalysisPanel.h>

#include <vncommon/report/ROPassDiagram.h>
#include <vndb/MasterDatabase.h>
#include <vnproject/Settings.h>
#include <vnproject/groups/PostTreatmentDosing.h>
#include <vnproject/groups/PreTreatmentCost.h>
#include <vnproject/groups/ROProjectData.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combo.h>
#include <wx/dialog.h>
#include <wx/generic/filectrlg.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/numformatter.h>
#include <wx/wrapsizer.h>

#include <algorithm>
#include <deque>
#include <cmath>

namespace vozi_pages {

namespace {

// Ids of the controls of the design page and of the form rows. Handlers shared by several buttons
// tell them apart by these numbers, so they must stay distinct.
enum
{
    ID_CALCULATE = 12500,
    ID_ELEMENT_TYPE,
    ID_VESSEL_CONFIGURATION,
    ID_ADD_RUN = 13111,
    ID_EXPORT_DESIGN = 13414,
    ID_UNDO = 13113,
    ID_REDO = 13114,
    ID_HISTORY = 13115,
    ID_CLEAR_HISTORY = 13116,
    ID_HISTORY_LIST = 13201,
    ID_EXPORT_RUNS = 13605,
    ID_RUN_GRID = 13607,
    // Rows count up from here over all sections of a page: the third row has id 12602, and
    // `OnChange` subtracts 12600 to get its index 2. The next id of this list is 13111, which
    // leaves room for 511 rows.
    ID_FIRST_ROW = 12600
};

} // namespace

// The whole calculation behind the design page, in a fixed order: feed, sequence, pass, costs,
// status. Costs are formed just when the pass ran. A pass that ran but gave an invalid design
// still has its costs calculated, yet ends with status 1.
void CalculateAll(VOZIProject& p)
{
    // The design takes the feed as the analysis page left it.
    p.CopyFeed1ToBlend();
    // The sequence of cycles has to be formed before the pass, which is then calculated with it.
    p.CalculateClosedCircuitParameters(1);
    const bool run = p.CalculatePass(1, true);
    if (run) {
        // Copied before `CalculateCost`, so that the costs are formed with the pump consumption of
        // this design and not with that of the previous one.
        p.SetNumber("cost/op.power.consumpt.pumps", p.GetDouble("project/power.consumpt"));
        p.CalculateCost();
    }
    // 3 is the least status that `ShowResults` and the run comparison take as calculated; 1
    // empties the result tables.
    p.SetStatus(run && p.IsDesignValid() ? 3 : 1);
}

// --- Form page -------------------------------------------------------------------------------

FormPage::FormPage(VOZIProject* project, wxWindow* parent, std::vector<Section> sections,
                   std::function<void(VOZIProject&)> calculate)
    : VtPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(400, 300), wxTAB_TRAVERSAL | wxNO_BORDER),
      m_project(project), m_calculate(std::move(calculate))
{
    // The page scrolls: a small project window shows every row and the whole cycle table.
    m_body = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxHSCROLL);
    // Ten pixels per scroll step in both directions.
    m_body->SetScrollRate(10, 10);
    // Asked for its best size, the page answers small, so that the host gives it the page area
    // and the body scrolls inside it.
    m_body->SetMinSize(wxSize(300, 200));
    m_main = new wxBoxSizer(wxVERTICAL);
    // Boxes wrap below each other in a narrow project window instead of being cut off.
    auto* columns = new wxWrapSizer(wxHORIZONTAL);
    // Kept as a member because `FitToRows` later adds up the sizes of the boxes in it.
    m_columns = columns;
    // Not reset between sections, so that an id less `ID_FIRST_ROW` is the index into the row
    // vectors of the whole page.
    int id = ID_FIRST_ROW;
    for (const Section& section : sections) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, m_body, wxGetTranslation(section.title));
        m_titles.emplace_back(box->GetStaticBox(), section.title);
        auto* grid = new wxFlexGridSizer(3, 2, 4);
        for (const Row& row : section.rows) {
            // Pass and stage come from the row; -1 leaves a level open, as for project-wide
            // details such as "project/power.consumpt".
            DetailData* detail = project->GetProjectData()->FindDetail(row.detail, row.pass, row.stage, -1, -1);
            // A misspelt or absent key stops the construction with its name, before a null detail
            // could be bound to a control.
            if (!detail)
                throw std::runtime_error(std::string("Closed-circuit reverse osmosis: detail ") + row.detail +
                                         " is missing");
            // The static box is the parent of the row's controls, so their change events can be
            // caught at the box.
            DataCombinationConfig c;
            c.parent = box->GetStaticBox();
            c.sizer = grid;
            c.precision = row.precision;
            c.format = Fixed;
            c.valueFieldSize = wxSize(90, -1);
            // The type of the detail, not the row, picks the long or the double control. Limits
            // are passed on for inputs alone, which is why output rows can carry 0 and 0 as their
            // range.
            if (row.input && detail->IsLong()) {
                c.minimum = row.minimum;
                c.maximum = row.maximum;
                c.validatorFlags = 21;
                m_rows.push_back(std::make_unique<InputCombination<long>>(id++, wxGetTranslation(row.label),
                                                                          detail->GetUnit(), detail, c));
            } else if (row.input) {
                c.minimum = row.minimum;
                c.maximum = row.maximum;
                c.validatorFlags = 21;
                m_rows.push_back(std::make_unique<InputCombination<double>>(id++, wxGetTranslation(row.label),
                                                                            detail->GetUnit(), detail, c));
            } else if (detail->IsLong()) {
                m_rows.push_back(std::make_unique<OutputCombination<long>>(id++, wxGetTranslation(row.label),
                                                                           detail->GetUnit(), detail, c));
            } else {
                m_rows.push_back(std::make_unique<OutputCombination<double>>(id++, wxGetTranslation(row.label),
                                                                             detail->GetUnit(), detail, c));
            }
            // These three vectors and `m_rows` grow together, one entry per row. `OnChange` and
            // `RowOf` use one index for them, so a branch that added no control would shift
            // everything after it.
            m_resetsArray.push_back(row.resetsArray);
            m_labels.push_back(row.label);
            m_details.push_back(row.detail);
            box->GetStaticBox()->Bind(vtCHANGE_EVENT, &FormPage::OnChange, this);
        }
        box->Add(grid, 0, wxALL, 4);
        columns->Add(box, 0, wxALL, 4);
        m_boxes.push_back(box);
    }
    m_main->Add(columns, 0, wxALL | wxEXPAND, 2);
    // The status line is the last item of the main sizer at this point, and `AddRestoreButton`
    // counts on that when it inserts above the last item.
    m_status = new wxStaticText(m_body, wxID_ANY, wxEmptyString);
    m_main->Add(m_status, 0, wxALL | wxEXPAND, 6);
    m_body->SetSizer(m_main, false);
    m_body->SetVirtualSize(m_main->GetMinSize());
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(m_body, 1, wxEXPAND);
    SetSizer(outer);
    // Values and unit labels in the display unit system the window shows.
    UpdateUnits(false);
    // The wrapped boxes change height with the width: the scroll range follows every resize.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        // Skipping lets the normal resize handling run too. The work is put off with `CallAfter`
        // because the wrapped boxes get their new height only once the body has its new width.
        event.Skip();
        CallAfter([this] {
            m_main->Layout();
            m_body->SetVirtualSize(m_main->CalcMin());
        });
    });
    // Inside this constructor a call reaches `FormPage`'s own methods, not those of a derived
    // page. `DesignPage` and `CostPage` therefore fill in their own parts again at the end of
    // their constructors.
    TransferDetailsToWindow();
}

// Copies the details into the controls and then lets the page show what is not a row, such as
// tables. It calculates nothing.
void FormPage::TransferDetailsToWindow()
{
    for (auto& row : m_rows)
        row->TransferDetailToWindow();
    ShowResults();
}

// Changes the units and texts of the rows to the project's display system. With `showValues` false
// the transfer of the values is left to the caller.
void FormPage::UpdateUnits(bool showValues)
{
    const std::string system = m_project->GetUnitSystemDisplay().utf8_string();
    for (auto& row : m_rows) {
        row->UpdateUnit(system);
        row->Localize(system);
    }
    if (showValues)
        TransferDetailsToWindow();
    Layout();
}

// Titles are translated from the source texts kept in `m_titles`, not from the text shown, so
// switching languages several times keeps working.
void FormPage::Localize()
{
    for (auto& [box, title] : m_titles)
        box->SetLabel(wxGetTranslation(title));
    const std::string system = m_project->GetUnitSystemDisplay().utf8_string();
    for (auto& row : m_rows)
        row->Localize(system);
    Layout();
}

// Runs the page's calculate function and brings the whole page up to date. The steps after the
// catch also run when the calculation threw, so the controls show what the details now hold and
// the host hears of the change either way.
void FormPage::Recalculate()
{
    try {
        m_calculate(*m_project);
        // `StatusText` is asked after the calculation, since the design page answers from its
        // results.
        m_status->SetLabel(StatusText());
    } catch (const std::exception& e) {
        // Input that gives no sequence is said in words; what was entered stays.
        const wxString text = wxString::FromUTF8(e.what());
        m_status->SetLabel(text);
        wxLogWarning("%s", text);
    }
    TransferDetailsToWindow();
    // A status text of several lines or other values can change the height, so the scroll range is
    // measured again.
    m_body->SetVirtualSize(m_main->CalcMin());
    Layout();
    ReportMessages();
    // Id -1 marks this as a finished change. With a row's id it would be taken for an edit and
    // start another calculation.
    events::SendEvent(this, vtCHANGE_EVENT, -1, 0, wxString());
}

// Compares the text of the keys, not their addresses, and returns the first match. The result is
// null when the page has no such row, so callers must test it.
DataBaseCombination* FormPage::RowOf(const char* detail) const
{
    for (std::size_t i = 0; i < m_details.size(); ++i)
        if (std::string(m_details[i]) == detail)
            return m_rows[i].get();
    return nullptr;
}

// Gives the body a fixed least size that shows the boxes without wrapping. Two boxes of 300 x 200
// and 250 x 260 give 550 x 260; then 8 is added to the width, and the height of the status text
// plus 20 to the height.
void FormPage::FitToRows()
{
    // The boxes side by side, as wide as they are together, and the status below them.
    m_main->CalcMin();
    wxSize size;
    // Widths add up and the greatest height counts, because the boxes stand in one line.
    for (wxSizerItem* item : m_columns->GetChildren()) {
        const wxSize box = item->GetMinSizeWithBorder();
        size.x += box.x;
        size.y = std::max(size.y, box.y);
    }
    size += wxSize(8, m_status->GetBestSize().y + 20);
    m_body->SetMinSize(size);
    m_body->SetVirtualSize(size);
    Layout();
}

// Reaches the rows that hold a double; the cast gives null for a row with a whole number, which
// has no amount to convert. The page is measured again because other currencies give wider texts.
void FormPage::ShowInCurrency(const wxString& code, double rate)
{
    for (auto& row : m_rows)
        if (auto* money = dynamic_cast<DataCombination<double>*>(row.get()))
            money->SetCurrency(code, rate);
    m_body->SetVirtualSize(m_main->CalcMin());
    Layout();
}

// Text for the status line: first why the design failed, then one note per line. The line break is
// added only when text is there already, so a valid design with two notes starts with the first
// note, and one without notes gives an empty text.
wxString FormPage::StatusText() const
{
    wxString text = m_project->IsDesignValid() ? wxString()
                                               : wxString::Format(_("The design failed: %s"),
                                                                  wxString::FromUTF8(m_project->GetDesignFailureReason()));
    // Values that could not be formed (a division by a zero flow, recovery or efficiency) are
    // shown empty; the notes say why.
    for (const std::string& note : m_project->GetCalculationNotes())
        text += (text.empty() ? "" : "\n") + wxString::FromUTF8(note);
    return text;
}

void FormPage::OnChange(wxCommandEvent& event)
{
    // The change event of a finished calculation is not an edit of this page; skipped, it travels
    // on to the parent windows.
    if (event.GetId() == -1) {
        event.Skip();
        return;
    }
    gui_utils::GuardHandler("closed-circuit page change", [&] {
        // An id outside the rows gives a negative or too large index. Both uses below check the
        // range, while the recalculation runs in any case.
        const int row = event.GetId() - ID_FIRST_ROW;
        if (row >= 0 && static_cast<std::size_t>(row) < m_resetsArray.size() && m_resetsArray[row]) {
            // A new flow asks for a new array: flows first, so the concentrate flow is current.
            m_project->CalculateFlows(1);
            m_project->SetDefaultArray(1, false);
        }
        // Comes before `Changed`, so the step recorded in the undo history holds the results that
        // belong to the new input.
        Recalculate();
        if (row >= 0 && static_cast<std::size_t>(row) < m_labels.size())
            Changed(wxString(m_labels[static_cast<std::size_t>(row)]) + " changed");
    });
}

// --- Design page -------------------------------------------------------------------------------

namespace {

// Rows of the design page: caption, detail key, pass, stage, whether entered, least and greatest
// value, decimals and, at the end, whether a change resets the array. "Pressure vessels" thus
// belongs to pass 1, stage 0, takes 1 to 500 and shows no decimals. Of these rows, "Permeate flow"
// alone resets the array; the others leave the flag out.
std::vector<Section> DesignSections()
{
    return {
        {"Design input",
         {{"Permeate flow", "pass/flow.perm", 1, -1, true, 0.01, 100000.0, 2, true},
          {"Recovery", "pass/recovery.rate", 1, -1, true, 1.0, 99.0, 1},
          {"Closed-circuit recovery", "pass/ccd.recovery.cc", 1, -1, true, 1.0, 95.0, 1},
          {"Plug-flow recovery", "pass/ccd.recovery.pf", 1, -1, true, 1.0, 95.0, 1},
          {"Plug-flow feed increase", "pass/ccd.flow.increase.pf", 1, -1, true, 0.0, 100.0, 1},
          {"Extra piping volume", "pass/ccd.volume.extra.piping", 1, -1, true, 0.0, 500.0, 1},
          {"Temperature", "pass/temperature", 1, -1, true, 0.1, 45.0, 1},
          {"Pressure vessels", "stage/vessel.count", 1, 0, true, 1.0, 500.0, 0},
          {"Elements per vessel", "stage/element.count", 1, 0, true, 1.0, 8.0, 0}}},
        {"Sequence",
         {{"Number of cycles", "pass/ccd.cycle.count", 1, -1, false, 0, 0, 2},
          {"System volume", "pass/ccd.volume.system", 1, -1, false, 0, 0, 3},
          {"Closed-circuit time share", "pass/ccd.time.cc.fraction", 1, -1, false, 0, 0, 1},
          {"Closed-circuit sequence time", "pass/ccd.time.cc", 1, -1, false, 0, 0, 1},
          {"Plug-flow flush time", "pass/ccd.time.pf", 1, -1, false, 0, 0, 1},
          {"Recirculation flow", "pass/ccd.recirculation.flow", 1, -1, false, 0, 0, 2},
          {"Closed-circuit permeate flow", "pass/ccd.flow.perm.cc", 1, -1, false, 0, 0, 2},
          {"Feed flow per vessel", "pass/ccd.flow.feed.cc.pv", 1, -1, false, 0, 0, 2}}},
        {"Results",
         {{"System recovery", "arrangement/recovery.rate", -1, -1, false, 0, 0, 1},
          {"Highest feed pressure", "pass/cc.max.pressure.feed", 1, -1, false, 0, 0, 1},
          {"Average feed pressure", "pass/cc.avg.pressure.feed", 1, -1, false, 0, 0, 1},
          {"Plug-flow feed pressure", "pass/pressure.feed", 1, -1, false, 0, 0, 1},
          {"Average flux", "pass/flux.perm.avg", 1, -1, false, 0, 0, 1},
          {"Specific energy consumption", "project/power.consumpt", -1, -1, false, 0, 0, 3}}},
    };
}

} // namespace

// The base has built the rows by now. The constructor puts the tools and the drawing above them
// and the tables below, then fills the tables and records the first step of the history.
DesignPage::DesignPage(VOZIProject* project, wxWindow* parent)
    : FormPage(project, parent, DesignSections(), CalculateAll)
{
    auto* line = new wxWrapSizer(wxHORIZONTAL);
    wxWindow* body = GetBody();
    m_elementLabel = new wxStaticText(body, wxID_ANY, _("Element type"));
    line->Add(m_elementLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    m_element = new wxComboCtrl(body, ID_ELEMENT_TYPE, wxEmptyString, wxDefaultPosition, wxSize(220, -1),
                                wxCB_READONLY | wxCC_SPECIAL_DCLICK);
    // Set before `ShowElementType`, which fetches the popup from the combo control to fill its
    // list. The combo control owns the popup.
    m_element->SetPopupControl(new MembraneListPopup);
    m_element->SetPopupMaxHeight(150);
    m_element->SetBackgroundColour(wxColour(255, 248, 208));
    ShowElementType(wxString::FromUTF8(project->GetText("stage/element.type", 1, 0)));
    line->Add(m_element, 0, wxALL, 4);
    m_vesselButton = new wxButton(body, ID_VESSEL_CONFIGURATION, _("Vessel configuration"));
    line->Add(m_vesselButton, 0, wxALL, 4);
    m_vesselButton->Bind(wxEVT_BUTTON, &DesignPage::OnVesselConfiguration, this);
    // Element groups of their own types replace the single element type of the stage.
    m_element->Enable(!project->GetBool("stage/vessel.config", 1, 0));
    auto* calculate = new wxButton(body, ID_CALCULATE, _("Calculate"));
    line->Add(calculate, 0, wxALL, 4);
    m_exportDesign = new wxButton(body, ID_EXPORT_DESIGN, _("Export design data to Excel"));
    line->Add(m_exportDesign, 0, wxALL, 4);
    m_exportDesign->Bind(wxEVT_BUTTON, &DesignPage::OnExportDesign, this);
    m_undoButton = new wxButton(body, ID_UNDO, _("Undo"));
    m_redoButton = new wxButton(body, ID_REDO, _("Redo"));
    m_clearHistoryButton = new wxButton(body, ID_CLEAR_HISTORY, _("Clear undo history"));
    m_historyButton = new wxButton(body, ID_HISTORY, _("Undo history"));
    // The four buttons share `OnHistory`, which goes by the id of the button.
    for (wxButton* button : {m_undoButton, m_redoButton, m_historyButton, m_clearHistoryButton}) {
        line->Add(button, 0, wxALL, 4);
        button->Bind(wxEVT_BUTTON, &DesignPage::OnHistory, this);
    }
    // Inserted at 0 and the drawing then at 1, so the tools come first, the drawing second and the
    // form below both.
    GetMainSizer()->Insert(0, line, 0, wxLEFT | wxTOP | wxEXPAND, 4);
    m_diagram = std::make_unique<ROPassDiagram>();
    // The canvas draws from a plain pointer, so `m_diagram` may be set up anew but not replaced by
    // another object while the canvas exists.
    m_canvas = new DiagramCanvas(m_diagram.get(), body, wxID_ANY, wxDefaultPosition, wxSize(360, 120));
    GetMainSizer()->Insert(1, m_canvas, 0, wxALL, 6);

    m_cycles = new wxGrid(body, wxID_ANY, wxDefaultPosition, wxSize(740, 320));
    m_cycles->SetName("cycle.table");
    // Six columns, one for each entry of `kCycleColumns`; the rows are added by `ShowResults`.
    m_cycles->CreateGrid(0, 6);
    m_cycles->SetColLabelSize(44);
    m_cycles->SetRowLabelSize(50);
    LabelCycleColumns();
    m_cycles->EnableEditing(false);
    // Overview: the streams of the pass and the scaling of its concentrate.
    m_overviewTitle = new wxStaticText(body, wxID_ANY, _("Overview"));
    GetMainSizer()->Add(m_overviewTitle, 0, wxLEFT | wxTOP, 6);
    auto* overview = new wxBoxSizer(wxHORIZONTAL);
    m_streams = new wxGrid(body, wxID_ANY);
    m_streams->SetName("stream.table");
    m_streams->CreateGrid(0, 4);
    m_streams->EnableEditing(false);
    m_streams->SetColLabelSize(40);
    m_streams->SetRowLabelSize(150);
    overview->Add(m_streams, 0, wxALL, 6);
    m_scaling = new wxGrid(body, wxID_ANY);
    m_scaling->SetName("scaling.table");
    // The eight rows are fixed, one for each scaling value in `ShowOverview`, and are overwritten
    // there instead of being deleted.
    m_scaling->CreateGrid(8, 1);
    m_scaling->EnableEditing(false);
    m_scaling->SetColLabelSize(40);
    m_scaling->SetRowLabelSize(100);
    overview->Add(m_scaling, 0, wxALL, 6);
    GetMainSizer()->Add(overview, 0);
    m_cycleTitle = new wxStaticText(body, wxID_ANY, _("Cycle details"));
    GetMainSizer()->Add(m_cycleTitle, 0, wxLEFT | wxTOP, 6);
    GetMainSizer()->Add(m_cycles, 0, wxALL, 6);
    m_elementTitle = new wxStaticText(body, wxID_ANY, _("Element details"));
    GetMainSizer()->Add(m_elementTitle, 0, wxLEFT | wxTOP, 6);
    m_elementCycles = new wxGrid(body, wxID_ANY, wxDefaultPosition, wxSize(740, 300));
    m_elementCycles->SetName("element.cycle.table");
    // Twelve columns, as many as `ShowElementCycles` has labels. The row labels are hidden below
    // because the first two columns already name the cycle and the element.
    m_elementCycles->CreateGrid(0, 12);
    m_elementCycles->EnableEditing(false);
    m_elementCycles->SetColLabelSize(60);
    m_elementCycles->SetRowLabelSize(0);
    GetMainSizer()->Add(m_elementCycles, 0, wxALL, 6);
    CreateComparison(body);
    body->SetVirtualSize(GetMainSizer()->CalcMin());

    m_element->Bind(wxEVT_COMBOBOX, &DesignPage::OnElement, this);
    calculate->Bind(wxEVT_BUTTON, &DesignPage::OnCalculate, this);
    // Needed because the call made in the base constructor could not reach this class.
    ShowResults();
    // The first entry is the state that undo can finally return to; the buttons are set after it.
    m_history.Add(*project, "Initial design");
    UpdateHistoryButtons();
}

// --- Run comparison ----------------------------------------------------------------------------

void DesignPage::CreateComparison(wxWindow* body)
{
    // The box, its buttons and the grid are children of the static box, so they move with it. The
    // source texts of the buttons are kept for `Localize`.
    auto* box = new wxStaticBoxSizer(wxVERTICAL, body, _("Run comparison"));
    m_comparisonBox = box->GetStaticBox();
    wxWindow* parent = m_comparisonBox;
    auto* tools = new wxWrapSizer(wxHORIZONTAL);
    const std::pair<int, const char*> buttons[] = {{ID_ADD_RUN, "Add to comparison"},
                                                   {wxID_REVERT, "Revert to selected run"},
                                                   {ID_EXPORT_RUNS, "Export runs to Excel"},
                                                   {wxID_REMOVE, "Remove selected runs"},
                                                   {wxID_CLEAR, "Remove all runs"}};
    for (const auto& [id, text] : buttons) {
        auto* button = new wxButton(parent, id, wxGetTranslation(text));
        m_comparisonButtons.emplace_back(button, text);
        tools->Add(button, 0, wxRIGHT | wxBOTTOM, 4);
        button->Bind(wxEVT_BUTTON, &DesignPage::OnComparisonButton, this);
    }
    box->Add(tools, 0, wxALL, 3);
    const auto& attributes = VOZIRunStore::Attributes();
    m_runs = new wxGrid(parent, ID_RUN_GRID, wxDefaultPosition, wxSize(740, 160));
    // The number of columns follows the attribute list of the store, so a further attribute needs
    // no change here.
    m_runs->CreateGrid(0, static_cast<int>(attributes.size()));
    m_runs->EnableEditing(false);
    m_runs->SetSelectionMode(wxGrid::wxGridSelectRows);
    m_runs->SetColLabelSize(44);
    m_runs->SetRowLabelSize(90);
    box->Add(m_runs, 0, wxALL, 3);
    GetMainSizer()->Add(box, 0, wxALL, 6);
    ShowRuns();
}

// Builds the comparison grid anew from the store: headings with their units, one row per run and
// the count in the title. It is called after changes of the runs, of the unit system and of the
// language.
void DesignPage::ShowRuns()
{
    const std::string system = m_project->GetUnitSystemDisplay().utf8_string();
    const auto& attributes = VOZIRunStore::Attributes();
    const auto& units = m_store.Units();
    for (std::size_t c = 0; c < attributes.size(); ++c) {
        wxString heading = wxGetTranslation(attributes[c].heading);
        if (c < units.size() && !units[c].empty())
            heading += "\n" + wxString::FromUTF8(UnitSystemManager::GetUnit(units[c], system, true));
        m_runs->SetColLabelValue(static_cast<int>(c), heading);
    }
    // Emptied first, so that the rows appended next match the runs one to one; the selected row
    // number is later used as the run's index.
    if (m_runs->GetNumberRows() > 0)
        m_runs->DeleteRows(0, m_runs->GetNumberRows());
    m_runs->AppendRows(static_cast<int>(m_store.Count()));
    for (std::size_t r = 0; r < m_store.Count(); ++r) {
        const VOZIRunStore::Run& run = m_store.Get(r);
        m_runs->SetRowLabelValue(static_cast<int>(r), wxString::FromUTF8(run.description));
        for (std::size_t c = 0; c < run.values.size(); ++c) {
            const std::string unit = c < units.size() ? units[c] : std::string();
            // Runs keep their values in the base units, so one run can be shown in any display
            // system. A value without a unit is shown as it is: 6 appears as "6" and 6.5 as
            // "6.50", while a whole number with a unit still gets two decimals.
            const double v = unit.empty() ? run.values[c] : UnitSystemManager::FromISO(unit, system, run.values[c]);
            // Counts without decimals.
            const int decimals = unit.empty() && std::isfinite(v) && v == std::round(v) ? 0 : 2;
            // A value that is infinite or not a number leaves the cell empty.
            m_runs->SetCellValue(static_cast<int>(r), static_cast<int>(c),
                                 std::isfinite(v) ? wxNumberFormatter::ToString(v, decimals,
                                                                                wxNumberFormatter::Style_None)
                                                  : wxString());
        }
    }
    m_runs->AutoSizeColumns(false);
    m_comparisonBox->SetLabel(wxString::Format("%s [%d]", wxGetTranslation("Run comparison"),
                                               static_cast<int>(m_store.Count())));
}

// Asks for the file of an export. An empty result means that the user cancelled, gave no name or
// refused to replace a file; callers then stop without a message.
wxString DesignPage::AskSpreadsheetPath(const wxString& title, const wxString& name)
{
    // A dialog of the toolkit's own file control: it runs modally like every other dialog of the
    // pages, so that it can be answered without a user.
    wxDialog dialog(this, wxID_ANY, title, wxDefaultPosition, wxSize(640, 460),
                    wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    auto* files = new wxGenericFileCtrl(&dialog, wxID_ANY, m_exportFolder, name,
                                        _("Excel Files") + " (*.xlsx)|*.xlsx", wxFC_SAVE);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(files, 1, wxEXPAND | wxALL, 6);
    column->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 6);
    dialog.SetSizer(column);
    if (gui_utils::ShowModal(dialog) != wxID_OK)
        return {};
    // Read after the dialog has closed but while the object is still in scope, so the file control
    // is alive.
    wxString path = files->GetPath();
    if (path.empty())
        return {};
    // The test ignores case: "Runs.XLSX" stays, "runs" becomes "runs.xlsx". It stands before the
    // question about replacing, so that the name checked is the one written.
    if (!path.Lower().EndsWith(".xlsx"))
        path += ".xlsx";
    if (wxFileName::FileExists(path) &&
        gui_utils::ShowMessage(wxString::Format(_("The file %s exists. Do you want to replace it?"), path), title,
                               wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) != wxYES)
        return {};
    // Remembered only for an accepted path, and offered as the folder of the next export.
    m_exportFolder = wxFileName(path).GetPath();
    return path;
}

// `ExportDesignData` reports failure by a text instead of an exception; an empty text means the
// workbook was written.
void DesignPage::OnExportDesign(wxCommandEvent&)
{
    gui_utils::GuardHandler("closed-circuit design export", [&] {
        const wxString title = _("Choose a file name for the Excel export");
        const wxString path = AskSpreadsheetPath(title, wxString::FromUTF8(DesignExportFileName(*m_project)));
        if (path.empty())
            return;
        wxBusyCursor busy;
        const std::string error = ExportDesignData(*m_project, path.utf8_string());
        if (!error.empty()) {
            const wxString text = wxString::Format(_("The design data could not be exported to %s: %s"), path,
                                                   wxString::FromUTF8(error));
            wxLogWarning("%s", text);
            gui_utils::ShowMessage(text, title, wxOK | wxICON_ERROR, this);
        }
    });
}

// One handler for the five buttons of the comparison. A `return` leaves the lambda with the grid
// untouched; a `break` goes on to draw the grid again, so cases that change the store or the
// project use it.
void DesignPage::OnComparisonButton(wxCommandEvent& event)
{
    gui_utils::GuardHandler("closed-circuit run comparison", [&] {
        const wxString caption = wxGetTranslation("Run comparison");
        switch (event.GetId()) {
        case ID_ADD_RUN:
            // Below 3 there is no finished design, so the run would store results that do not
            // belong to its inputs.
            if (m_project->GetStatus() < 3) {
                gui_utils::ShowMessage(_("Calculate the design before adding it to the comparison."), caption,
                                       wxOK | wxICON_INFORMATION, this);
                return;
            }
            // A false result is reported as a full store; the grid is drawn again either way.
            if (!m_store.Add(*m_project, std::string()))
                gui_utils::ShowMessage(wxString::Format(_("At most %d runs can be compared. Remove runs to store "
                                                          "more."),
                                                        static_cast<int>(VOZIRunStore::kMaxRuns)),
                                       caption, wxOK | wxICON_WARNING, this);
            break;
        case wxID_REVERT: {
            // Several rows can be selected; the first one in the list is the run that is restored.
            const wxArrayInt rows = m_runs->GetSelectedRows();
            if (rows.empty()) {
                gui_utils::ShowMessage(_("No run was selected."), caption, wxOK | wxICON_ERROR, this);
                return;
            }
            if (!m_store.Revert(*m_project, static_cast<std::size_t>(rows[0]))) {
                gui_utils::ShowMessage(_("The run could not be restored."), caption, wxOK | wxICON_ERROR, this);
                return;
            }
            // The details of the run are back; the design is formed again from them.
            Recalculate();
            // Marked and recorded after the recalculation, so the undo step holds the restored
            // design together with its results.
            m_project->SetChanged(true);
            Changed("Reverted to " + wxString::FromUTF8(m_store.Get(static_cast<std::size_t>(rows[0])).description));
            break;
        }
        case ID_EXPORT_RUNS: {
            if (m_store.Count() == 0) {
                gui_utils::ShowMessage(_("There are no runs to export."), caption, wxOK | wxICON_INFORMATION, this);
                return;
            }
            const wxString path = AskSpreadsheetPath(_("Export runs to Excel"), "runs.xlsx");
            if (path.empty())
                return;
            // The headings are handed over already translated, in the order of the attributes.
            std::vector<std::string> headings;
            for (const VOZIRunAttribute& a : VOZIRunStore::Attributes())
                headings.push_back(wxGetTranslation(a.heading).utf8_string());
            const std::string error = m_store.Export(path.utf8_string(),
                                                     m_project->GetUnitSystemDisplay().utf8_string(), headings);
            if (!error.empty()) {
                const wxString text = wxString::Format(_("The runs could not be exported to %s: %s"), path,
                                                       wxString::FromUTF8(error));
                wxLogWarning("%s", text);
                gui_utils::ShowMessage(text, caption, wxOK | wxICON_ERROR, this);
            }
            // Leaves without redrawing, since an export does not change the runs.
            return;
        }
        case wxID_REMOVE: {
            wxArrayInt rows = m_runs->GetSelectedRows();
            if (rows.empty()) {
                gui_utils::ShowMessage(_("No run was selected."), caption, wxOK | wxICON_ERROR, this);
                return;
            }
            if (gui_utils::ShowMessage(_("Do you really want to remove the selected runs?"), caption,
                                       wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) != wxYES)
                return;
            // The row numbers are collected and removed in one call. Removing them one by one
            // would move the later runs up and make the remaining numbers point at the wrong ones.
            std::vector<std::size_t> selected;
            for (int row : rows)
                selected.push_back(static_cast<std::size_t>(row));
            m_store.Remove(selected);
            break;
        }
        case wxID_CLEAR:
            // With no runs the first test already ends the case, so the question is not asked for
            // an empty list.
            if (m_store.Count() == 0 ||
                gui_utils::ShowMessage(_("Do you really want to remove all runs?"), caption,
                                       wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) != wxYES)
                return;
            m_store.Clear();
            break;
        default: return;
        }
        ShowRuns();
        GetBody()->SetVirtualSize(GetMainSizer()->CalcMin());
    });
}

// Fills the popup list with the elements offered for the project and shows the type in the list
// and in the field. It writes no detail, so handlers may call it after a restore. With another
// kind of popup just the text of the field is set.
void DesignPage::ShowElementType(const wxString& type)
{
    wxString name = type;
    if (auto* popup = dynamic_cast<MembraneListPopup*>(m_element->GetPopupControl())) {
        FillMembraneList("VOZI", *m_project, popup, name, DiameterConstraint::Any);
        popup->SetStringValue(name);
    }
    m_element->SetValue(name);
}

void DesignPage::OnElement(wxCommandEvent&)
{
    gui_utils::GuardHandler("closed-circuit element type", [&] {
        const wxString type = m_element->GetValue();
        // Choosing the same type again, or nothing, starts no calculation and adds no step to the
        // history.
        if (type.empty() || type == m_project->GetText("stage/element.type", 1, 0))
            return;
        // The type is kept at the stage and at the pass. Both are written before the calculation,
        // so that they cannot disagree.
        m_project->Detail("stage/element.type", 1, 0).SetValue(type);
        m_project->Detail("pass/element.type", 1).SetValue(type);
        m_project->UpdateDiscontinuedElementMessages(1);
        Recalculate();
        Changed("Element type changed");
    });
}

void DesignPage::OnVesselConfiguration(wxCommandEvent&)
{
    gui_utils::GuardHandler("closed-circuit vessel configuration", [&] {
        VOZIProject& p = *m_project;
        VOZIVesselConfiguration dialog(&p, "VOZI", 1, 0, p.GetLong("stage/vessel.size", 1, 0), m_vesselButton, true);
        dialog.Move(m_vesselButton->GetScreenRect().GetTopRight());
        // Up to here the dialog has worked on its own; after a cancel the details stay as they
        // were.
        if (gui_utils::ShowModal(dialog) == wxID_CANCEL)
            return;
        dialog.SaveToDetails();
        // The type of the first group stands for the stage and the pass. `front()` requires that
        // the dialog holds at least one group.
        const wxString first = wxString::FromUTF8(dialog.GetGroups().front().elementType);
        p.Detail("stage/element.type", 1, 0).SetValue(first);
        p.Detail("pass/element.type", 1).SetValue(first);
        // The groups together set the elements per vessel: groups of 2 and 4 elements give 6.
        p.Detail("stage/element.count", 1, 0).SetValue(dialog.GetTotal());
        ShowElementType(first);
        // The single type can be chosen again once the dialog reports no vessel configuration.
        m_element->Enable(!dialog.IsVesselConfiguration());
        p.SetChanged(true);
        Recalculate();
        Changed("Vessel configuration changed");
    });
}

void DesignPage::OnCalculate(wxCommandEvent&)
{
    gui_utils::GuardHandler("closed-circuit calculation", [&] {
        // Recalculates even when no input changed, and a step named "Calculated" is recorded each
        // time.
        Recalculate();
        Changed("Calculated");
    });
}

// --- Undo history ------------------------------------------------------------------------------

void DesignPage::Changed(const wxString& what)
{
    // Stores the present state of the project under this text, so it must be called after the
    // change and its calculation are complete. The texts are kept in English and translated when
    // the history is shown.
    m_history.Add(*m_project, what.utf8_string());
    UpdateHistoryButtons();
}

void DesignPage::UpdateHistoryButtons()
{
    // Clearing depends on undo alone: with nothing but steps to redo the button stays off, while
    // the history list can still be opened.
    m_undoButton->Enable(m_history.CanUndo());
    m_redoButton->Enable(m_history.CanRedo());
    m_clearHistoryButton->Enable(m_history.CanUndo());
    m_historyButton->Enable(m_history.CanUndo() || m_history.CanRedo());
}

// Returns true when another design was restored. Closing the dialog or choosing no other row
// changes nothing and gives false; the caller then leaves the page alone.
bool DesignPage::ShowHistory()
{
    // The designs of the history, the one shown marked, the ones taken back (next first) in
    // green; activating a row goes to that design.
    const std::vector<std::string> undo = m_history.Descriptions();
    const std::vector<std::string> redo = m_history.RedoDescriptions();
    wxDialog dialog(this, 13200, _("Undo history"), wxDefaultPosition, wxSize(400, 400),
                    wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    auto* list = new wxListCtrl(&dialog, ID_HISTORY_LIST, wxDefaultPosition, wxSize(100, 100),
                                wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL);
    list->InsertColumn(0, wxString(), wxLIST_FORMAT_LEFT, 24);
    list->InsertColumn(1, _("Action"), wxLIST_FORMAT_LEFT, 340);
    // Row i is step i, oldest first, and the last one is the design now shown, marked by the
    // arrow.
    for (std::size_t i = 0; i < undo.size(); ++i) {
        const long row = list->InsertItem(static_cast<long>(i), i + 1 == undo.size() ? wxString("\u25B6") : wxString());
        list->SetItem(row, 1, wxGetTranslation(wxString::FromUTF8(undo[i])));
    }
    // Read backwards, because the step that redo would take next is the last of the list. Row
    // numbers then run on in time order below the current design.
    for (auto it = redo.rbegin(); it != redo.rend(); ++it) {
        const long row = list->InsertItem(list->GetItemCount(), wxString());
        list->SetItem(row, 1, wxGetTranslation(wxString::FromUTF8(*it)));
        list->SetItemBackgroundColour(row, wxColour(240, 255, 240));
    }
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(list, 1, wxEXPAND);
    dialog.SetSizer(column);
    // The row distance is the number of steps to take. With four undo and two redo entries the
    // current row is 3: activating row 1 takes two undo steps, activating row 5 two redo steps.
    const long current = static_cast<long>(undo.size()) - 1;
    long chosen = current;
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [&](wxListEvent& e) {
        // Activating the current design does nothing and leaves the dialog open.
        if (e.GetIndex() == current || e.GetIndex() < 0)
            return;
        chosen = e.GetIndex();
        dialog.EndModal(wxID_OK);
    });
    if (gui_utils::ShowModal(dialog) != wxID_OK || chosen == current)
        return false;
    bool restored = false;
    // Of the two loops at most one runs, as the distance has one sign. The call stands before `||
    // restored` on purpose: the other way round, the first success would keep the remaining steps
    // from being taken.
    for (long steps = current - chosen; steps > 0; --steps)
        restored = m_history.Undo(*m_project) || restored;
    for (long steps = chosen - current; steps > 0; --steps)
        restored = m_history.Redo(*m_project) || restored;
    return restored;
}

// Serves undo, redo, the history list and clearing. Clearing leaves `restored` false, since the
// design on the page stays the same.
void DesignPage::OnHistory(wxCommandEvent& event)
{
    gui_utils::GuardHandler("closed-circuit undo history", [&] {
        bool restored = false;
        if (event.GetId() == ID_UNDO)
            restored = m_history.Undo(*m_project);
        else if (event.GetId() == ID_REDO)
            restored = m_history.Redo(*m_project);
        else if (event.GetId() == ID_HISTORY)
            restored = ShowHistory();
        else if (event.GetId() == ID_CLEAR_HISTORY &&
                 gui_utils::ShowMessage(_("Do you really want to clear the undo history?"), _("Clear undo history"),
                                        wxYES_NO | wxICON_QUESTION, this) == wxYES)
            m_history.Clear(*m_project);
        // Before the early return, because clearing changes what the buttons allow although no
        // design was restored.
        UpdateHistoryButtons();
        if (!restored)
            return;
        // The details of that design are back: shown as they are, the project marked changed.
        ShowElementType(wxString::FromUTF8(m_project->GetText("stage/element.type", 1, 0)));
        m_element->Enable(!m_project->GetBool("stage/vessel.config", 1, 0));
        // The restored details already hold their results, so nothing is calculated. `Changed` is
        // not called either: moving through the history would otherwise add a step of its own.
        TransferDetailsToWindow();
        m_project->SetChanged(true);
        events::SendEvent(this, vtCHANGE_EVENT, -1, 0, wxString());
    });
}

// Puts the cycle count first: when the pass was not calculated, the text names the cycles needed
// and the range allowed. Otherwise the general text of the base applies.
wxString DesignPage::StatusText() const
{
    VOZIProject& p = *m_project;
    if (!p.GetBool("arrangement/calculated")) {
        const long cycles = p.GetLong("pass/ccd.cycle.count.rounded", 1);
        // The upper limit shown is the smaller of the setting and `kMaxCycles`: with a setting of
        // 50 and room for 40 cycles the text would say 40.
        return wxString::Format(_("The design was not calculated: the sequence needs %ld cycles, the allowed "
                                  "range is %g to %g cycles. Change the recoveries or the array."),
                                cycles, VOZIProject::Setting("limit.cycle.count.min"),
                                std::min(VOZIProject::Setting("limit.cycle.count.max"),
                                         static_cast<double>(VOZIProject::kMaxCycles)));
    }
    return FormPage::StatusText();
}

// Sends the active messages of the design to the parent window, called at the end of
// `Recalculate`. Without a parent there is nobody to show them.
void DesignPage::ReportMessages()
{
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    VisualizeMessageEvent event(vtVISUALIZE_MESSAGE, 0, wxString(m_project->GetModuleType()),
                                m_project->GetUnitSystemDisplay(), m_project->GetActiveMessageTexts(MSGGROUP_DESIGN));
    // The event is copied into the queue and handled later, so the local object may go out of
    // scope.
    parent->GetEventHandler()->AddPendingEvent(event);
}

namespace {

// The columns of the cycle table: heading, unit of the value and decimals shown.
struct CycleColumn
{
    const char* heading;
    // The unit in which the project holds the value, and also the key for its conversion and its
    // display name.
    const char* unit;
    int decimals;
};
// The order is shared with the `values` array in `ShowResults` and the six columns of the grid. A
// new column needs a change in all three and in the loops that count to 6.
const CycleColumn kCycleColumns[] = {{"Feed pressure", "kPa", 1},   {"Concentrate pressure", "kPa", 1},
                                     {"Flux", "l/m2/h", 1},         {"Concentrate TDS", "mg/l", 0},
                                     {"Permeate TDS", "mg/l", 1},   {"Recovery", "%", 1}};

} // namespace

// Writes each heading with the unit of the display system on a second line, then sizes the columns
// to these labels.
void DesignPage::LabelCycleColumns()
{
    const std::string system = m_project->GetUnitSystemDisplay().utf8_string();
    for (int c = 0; c < 6; ++c)
        m_cycles->SetColLabelValue(c, wxGetTranslation(kCycleColumns[c].heading) + "\n" +
                                          wxString::FromUTF8(UnitSystemManager::GetUnit(
                                              std::string(kCycleColumns[c].unit), system, true)));
    for (int c = 0; c < 6; ++c)
        m_cycles->AutoSizeColLabelSize(c);
}

void DesignPage::UpdateUnits(bool showValues)
{
    FormPage::UpdateUnits(showValues);
    if (m_runs)
        ShowRuns();
    LabelCycleColumns();
    // The tables convert their values while being filled, so they have to be drawn again even if
    // the caller asked for no transfer of the rows.
    ShowResults();
}

void DesignPage::Localize()
{
    FormPage::Localize();
    m_elementLabel->SetLabel(_("Element type"));
    m_exportDesign->SetLabel(_("Export design data to Excel"));
    m_undoButton->SetLabel(_("Undo"));
    m_redoButton->SetLabel(_("Redo"));
    m_clearHistoryButton->SetLabel(_("Clear undo history"));
    m_historyButton->SetLabel(_("Undo history"));
    for (auto& [button, text] : m_comparisonButtons)
        button->SetLabel(wxGetTranslation(text));
    // Brings the headings and the title of the comparison, with its count, into the new language.
    ShowRuns();
    m_cycleTitle->SetLabel(_("Cycle details"));
    m_elementTitle->SetLabel(_("Element details"));
    m_overviewTitle->SetLabel(_("Overview"));
    LabelCycleColumns();
    ShowResults();
}

// Fills the stream table and the scaling table. When the design is not calculated, the positions
// and names still appear but their cells stay empty.
void DesignPage::ShowOverview(bool calculated)
{
    VOZIProject& p = *m_project;
    const std::string system = p.GetUnitSystemDisplay().utf8_string();
    const auto unit = [&](const char* key) { return wxString::FromUTF8(UnitSystemManager::GetUnit(key, system, true)); };
    m_streams->SetColLabelValue(0, _("Flow") + "\n" + unit("m3/h"));
    m_streams->SetColLabelValue(1, _("TDS") + "\n" + unit("mg/l"));
    m_streams->SetColLabelValue(2, _("Conductivity") + "\n" + unit("uS/cm"));
    m_streams->SetColLabelValue(3, "pH");
    // A detail that does not exist counts as false, so the position is simply left out.
    const auto flag = [&](const char* name) {
        const DetailData* d = p.GetProjectData()->FindDetail(name, 1, -1, -1, -1);
        return d && d->GetBoolValue();
    };
    const bool local = flag("pass/recirculation.conc.local"), blend = flag("pass/blending.perm"),
               recirculate = flag("pass/recirculation.perm");
    // One line of the stream table: its label, the detail of its flow, the number of the stream
    // that gives TDS, conductivity and pH, and whether the plant has it. A plain pass shows three
    // lines, F1.1, P1.1 and C1.1; with blending alone F1.2, P1.2 and P1.3 join them. P1.3 then
    // takes its quality from stream 0, and with permeate recirculation alone from stream 4.
    struct Position
    {
        const char* label;
        const char* flow;
        int stream;
        bool shown;
    };
    // The positions of the pass; those of recirculation and blending only where the plant has them.
    const Position positions[] = {{"Feed F1.1", "pass/flow.feed.raw", 1, true},
                                  {"Feed F1.2", "pass/flow.feed.stage1", 2, local || blend || recirculate},
                                  {"Permeate P1.1", "pass/flow.perm", 4, true},
                                  {"Permeate P1.2", "pass/flow.perm.final", 5, blend || recirculate},
                                  {"Permeate P1.3", blend ? "pass/blending.perm.flow" : "pass/recirculation.perm.flow",
                                   blend ? 0 : 4, blend || recirculate},
                                  {"Concentrate C1.1", "pass/flow.conc", 3, true},
                                  {"Concentrate C1.2", "pass/flow.conc.final", 3, local},
                                  {"Concentrate C1.3", "pass/recirculation.conc.flow", 3, local}};
    if (m_streams->GetNumberRows() > 0)
        m_streams->DeleteRows(0, m_streams->GetNumberRows());
    // Text of a cell. A null `from` means a value without conversion, such as pH or an index.
    // Missing, not computable and infinite values give an empty text instead of a misleading
    // number.
    const auto text = [&](const DetailData* d, const char* from, int decimals) {
        if (!calculated || !d || d->IsNotComputable())
            return wxString();
        const double v = from ? UnitSystemManager::FromISO(std::string(from), system, d->GetDoubleValue())
                              : d->GetDoubleValue();
        return std::isfinite(v) ? wxNumberFormatter::ToString(v, decimals, wxNumberFormatter::Style_None) : wxString();
    };
    for (const Position& pos : positions) {
        if (!pos.shown)
            continue;
        // The count before appending is the index of the new row, since hidden positions take no
        // row.
        const int row = m_streams->GetNumberRows();
        m_streams->AppendRows(1);
        const wxString label = wxString::FromUTF8(pos.label);
        // Splits the label at its last space: of "Feed F1.1" the word "Feed" is translated and
        // "F1.1" is kept.
        m_streams->SetRowLabelValue(row, wxGetTranslation(label.BeforeLast(' ')) + " " + label.AfterLast(' '));
        const auto* data = p.GetProjectData();
        m_streams->SetCellValue(row, 0, text(data->FindDetail(pos.flow, 1, -1, -1, -1), "m3/h", 2));
        m_streams->SetCellValue(row, 1, text(data->FindDetail("stream/tds", 1, -1, -1, pos.stream), "mg/l", 2));
        m_streams->SetCellValue(row, 2, text(data->FindDetail("stream/cond", 1, -1, -1, pos.stream), "uS/cm", 2));
        m_streams->SetCellValue(row, 3, text(data->FindDetail("stream/ph", 1, -1, -1, pos.stream), nullptr, 2));
    }
    m_streams->AutoSizeColumns(false);

    // Scaling of the concentrate: an index above 0 or a saturation above 100 % is marked.
    m_scaling->SetColLabelValue(0, _("Scaling") + " (" + _("Concentrate") + ")");
    // Name of the detail and the limit above which it is marked. The order must match `labels`
    // below.
    const std::pair<const char*, double> scaling[] = {{"lsi", 0.0},     {"sdsi", 0.0},   {"ca3po42", 0.0},
                                                      {"caso4", 100.0}, {"baso4", 100.0}, {"srso4", 100.0},
                                                      {"sio2", 100.0},  {"caf2", 100.0}};
    const char* labels[] = {"LSI", "SDSI", "Ca3(PO4)2", "CaSO4 [%]", "BaSO4 [%]", "SrSO4 [%]", "SiO2 [%]", "CaF2 [%]"};
    for (int r = 0; r < 8; ++r) {
        // Stream 3 is the concentrate, the same number the position table uses for C1.1.
        const DetailData* d = p.GetProjectData()->FindDetail(wxString("stream/") + scaling[r].first, 1, -1, -1, 3);
        m_scaling->SetRowLabelValue(r, labels[r]);
        m_scaling->SetCellValue(r, 0, text(d, nullptr, 2));
        // Strictly above the limit: a saturation of exactly 100 or an index of exactly 0 stays
        // unmarked.
        const bool marked = calculated && d && !d->IsNotComputable() && d->GetDoubleValue() > scaling[r].second;
        // The default colour is set explicitly, because the rows are kept between calls and a mark
        // from the previous design would remain.
        m_scaling->SetCellBackgroundColour(r, 0, marked ? wxColour(255, 160, 144) : m_scaling->GetDefaultCellBackgroundColour());
    }
    m_scaling->AutoSizeColumns(false);
}

// Fills the element table from the details of each cycle. Old rows are removed before the early
// return, so a design without results leaves the headings and no rows.
void DesignPage::ShowElementCycles(int cycles)
{
    // One row per cycle and element: the start-up plug flow, then the closed-circuit cycles.
    VOZIProject& p = *m_project;
    const std::string system = p.GetUnitSystemDisplay().utf8_string();
    const auto unit = [&](const char* key) { return wxString::FromUTF8(UnitSystemManager::GetUnit(key, system, true)); };
    const auto tr = [](const char* text) { return wxGetTranslation(text); };
    const wxString labels[12] = {tr("Cycle"),
                                 tr("Element"),
                                 tr("Element") + "\n" + tr("Type"),
                                 tr("Recovery") + "\n[%]",
                                 tr("Beta"),
                                 tr("Permeate") + "\n" + tr("Flux") + "\n" + unit("l/m2/h"),
                                 tr("Permeate") + "\n" + tr("Flow") + "\n" + unit("m3/h"),
                                 tr("Permeate") + "\n" + tr("TDS") + "\n" + unit("mg/l"),
                                 tr("Concentrate") + "\n" + tr("Flow") + "\n" + unit("m3/h"),
                                 tr("Concentrate") + "\n" + tr("TDS") + "\n" + unit("mg/l"),
                                 tr("Feed") + "\n" + tr("Flow") + "\n" + unit("m3/h"),
                                 tr("Feed") + "\n" + tr("TDS") + "\n" + unit("mg/l")};
    for (int c = 0; c < 12; ++c)
        m_elementCycles->SetColLabelValue(c, labels[c]);
    if (m_elementCycles->GetNumberRows() > 0)
        m_elementCycles->DeleteRows(0, m_elementCycles->GetNumberRows());
    // Both counts are limited before rows are made: at most 10 elements, and no more cycles than
    // the project has allocated details for.
    const int elements = static_cast<int>(std::clamp(p.GetLong("stage/element.count", 1, 0), 0L, 10L));
    cycles = std::clamp(cycles, 0, p.GetAllocatedCycles());
    if (cycles <= 0 || elements <= 0)
        return;
    m_elementCycles->AppendRows(cycles * elements);
    const auto number = [&](const char* detail, int cycle, int element, const char* from) {
        // The details of a cycle lie under the stage number 100 plus the cycle, so the first cycle
        // is 101, as in `ShowResults`.
        const DetailData* d = p.GetProjectData()->FindDetail(detail, 1, 100 + cycle, element, -1);
        if (!d || d->IsNotComputable())
            return wxString();
        const double v = from ? UnitSystemManager::FromISO(std::string(from), system, d->GetDoubleValue())
                              : d->GetDoubleValue();
        return std::isfinite(v) ? wxNumberFormatter::ToString(v, 2, wxNumberFormatter::Style_None) : wxString();
    };
    int row = 0;
    for (int c = 1; c <= cycles; ++c) {
        // `row` runs on over the cycles: with 6 elements per vessel, the second element of the
        // third cycle stands in row 13, counted from 0.
        for (int e = 1; e <= elements; ++e, ++row) {
            // The first cycle is the plug flow, so the numbering of the closed circuit lags by
            // one: cycle 2 is "CC1".
            m_elementCycles->SetCellValue(row, 0, c == 1 ? wxString("PF") : wxString::Format("CC%d", c - 1));
            m_elementCycles->SetCellValue(row, 1, wxString::Format("%d", e));
            // The type belongs to the element and not to the cycle, so it is read from stage 0 and
            // repeats in every cycle.
            const DetailData* type = p.GetProjectData()->FindDetail("element/element.type", 1, 0, e, -1);
            m_elementCycles->SetCellValue(row, 2, type ? type->GetStringValue() : wxString());
            m_elementCycles->SetCellValue(row, 3, number("elemcycle/recovery.rate", c, e, nullptr));
            m_elementCycles->SetCellValue(row, 4, number("elemcycle/beta", c, e, nullptr));
            m_elementCycles->SetCellValue(row, 5, number("elemcycle/flux.perm", c, e, "l/m2/h"));
            m_elementCycles->SetCellValue(row, 6, number("elemcycle/flow.perm", c, e, "m3/h"));
            m_elementCycles->SetCellValue(row, 7, number("elemcycle/tds.perm", c, e, "mg/l"));
            m_elementCycles->SetCellValue(row, 8, number("elemcycle/flow.conc", c, e, "m3/h"));
            m_elementCycles->SetCellValue(row, 9, number("elemcycle/tds.conc", c, e, "mg/l"));
            m_elementCycles->SetCellValue(row, 10, number("elemcycle/flow.feed", c, e, "m3/h"));
            m_elementCycles->SetCellValue(row, 11, number("elemcycle/tds.feed", c, e, "mg/l"));
        }
    }
    m_elementCycles->AutoSizeColumns(false);
}

// Sets up the drawing of the single pass with one stage from the present details and paints it. It
// is called with every display of results, so a change of the pH adjustment or its chemical shows
// at once.
void DesignPage::ShowDiagram()
{
    if (!m_diagram)
        return;
    VOZIProject& p = *m_project;
    ROPassInitConfig config;
    config.passNumber = 1;
    config.stageCount = 1;
    config.passCount = 1;
    config.adjustPh = p.GetBool("pass/adjust.ph", 1);
    config.chemical = p.Detail("pass/chemical", 1).GetStringValue();
    m_diagram->InitializePass(config);
    m_diagram->SetIsClosedCircuit(true, Combined);
    m_canvas->DrawDiagram();
}

// Redraws everything on the page that is not a form row: drawing, cycle table, element table and
// overview. It reads the project and starts no calculation, so it also serves restored designs and
// changes of unit or language.
void DesignPage::ShowResults()
{
    ShowDiagram();
    // Element groups of a vessel configuration set the elements of a vessel themselves.
    if (DataBaseCombination* row = RowOf("stage/element.count"))
        row->EnableCtrl(!m_project->GetBool("stage/vessel.config", 1, 0));
    if (!m_cycles)
        return;
    VOZIProject& p = *m_project;
    // A reopened project shows the table of its last calculation (its status says it is calculated).
    const bool calculated = p.GetStatus() >= 3;
    // Zero cycles when not calculated, which empties the tables below instead of leaving figures
    // of an earlier design.
    const int n = calculated ? static_cast<int>(p.GetLong("pass/ccd.cycle.count.rounded", 1)) : 0;
    if (m_cycles->GetNumberRows() > 0)
        m_cycles->DeleteRows(0, m_cycles->GetNumberRows());
    if (m_elementCycles)
        ShowElementCycles(n);
    if (m_streams)
        ShowOverview(calculated);
    // The other tables have been brought up to date by now; just the cycle rows are left out.
    if (n <= 0)
        return;
    const std::string system = p.GetUnitSystemDisplay().utf8_string();
    m_cycles->AppendRows(n);
    for (int c = 0; c < n; ++c) {
        // Row 0 shows the cycle stored under number 101.
        const int id = 101 + c;
        // In the order of `kCycleColumns`. Streams 3 and 4 are the concentrate and the permeate of
        // the cycle.
        const double values[] = {p.GetDouble("cycle/pressure.feed", 1, id),  p.GetDouble("cycle/pressure.conc", 1, id),
                                 p.GetDouble("cycle/flux.perm", 1, id),      p.GetDouble("stream/tds", 1, id, -1, 3),
                                 p.GetDouble("stream/tds", 1, id, -1, 4),    p.GetDouble("cycle/recovery.rate", 1, id)};
        m_cycles->SetRowLabelValue(c, wxString::Format("%d", c + 1));
        for (int k = 0; k < 6; ++k) {
            // `values` holds base units; the unit of the column names what to convert from.
            const double shown = UnitSystemManager::FromISO(std::string(kCycleColumns[k].unit), system, values[k]);
            m_cycles->SetCellValue(c, k, std::isfinite(shown) ? wxNumberFormatter::ToString(
                                                                     shown, kCycleColumns[k].decimals,
                                                                     wxNumberFormatter::Style_None)
                                                              : wxString());
        }
    }
    m_cycles->AutoSizeColumns(false);
}

// --- Cost page ---------------------------------------------------------------------------------

namespace {

// Rows of the capital cost page. The four unit prices are entered, while the counts and the
// components are results. The pass and stage are -1 because costs belong to the whole project.
std::vector<Section> CapitalSections()
{
    return {
        {"Pressure vessels and elements",
         {{"Cost per 4-inch pressure vessel", "cost/cc.vessel4.cost", -1, -1, true, 0.0, 1e6, 0},
          {"Cost per 8-inch pressure vessel", "cost/cc.vessel8.cost", -1, -1, true, 0.0, 1e6, 0},
          {"Cost per 4-inch membrane element", "cost/cc.element4.cost", -1, -1, true, 0.0, 1e6, 0},
          {"Cost per 8-inch membrane element", "cost/cc.element8.cost", -1, -1, true, 0.0, 1e6, 0},
          {"Number of pressure vessels", "cost/cc.vessel.count", -1, -1, false, 0, 0, 0},
          {"Number of membrane elements", "cost/cc.element.count", -1, -1, false, 0, 0, 0}}},
        {"Cost components",
         {{"Cartridge filters", "cost/cc.cartridges.cost", -1, -1, false, 0, 0, 0},
          {"RO trains", "cost/cc.rotrains.cost", -1, -1, false, 0, 0, 0},
          {"Membrane elements", "cost/cc.membranes.cost", -1, -1, false, 0, 0, 0},
          {"High pressure pumps", "cost/cc.pumps.cost", -1, -1, false, 0, 0, 0},
          {"Piping and valves", "cost/cc.piping.cost", -1, -1, false, 0, 0, 0},
          {"Post-treatment", "cost/cc.posttreat.cost", -1, -1, false, 0, 0, 0},
          {"Cleaning system", "cost/cc.cleaning.cost", -1, -1, false, 0, 0, 0},
          {"Electrical equipment", "cost/cc.electric.cost", -1, -1, false, 0, 0, 0},
          {"Instrumentation and controls", "cost/cc.controls.cost", -1, -1, false, 0, 0, 0},
          {"Contingency", "cost/cc.contingency.cost", -1, -1, false, 0, 0, 0},
          {"Total system cost", "cost/cost.system.total", -1, -1, false, 0, 0, 0}}},
    };
}

// Rows of the operating cost page. "Water supply" and "Waste water disposal" appear twice on
// purpose, once as an entered price and once as the resulting cost, with different details behind
// them.
std::vector<Section> OperatingSections()
{
    return {
        {"Operating parameters",
         {{"Power consumption, pumps", "cost/op.power.consumpt.pumps", -1, -1, false, 0, 0, 3},
          {"Power consumption, auxiliary", "cost/op.power.consumpt.aux", -1, -1, false, 0, 0, 3},
          {"Membrane life", "cost/op.membrane.life.time", -1, -1, true, 0.5, 50.0, 1},
          {"Cleanings per year", "cost/op.cleaning.count", -1, -1, true, 0.0, 365.0, 0},
          {"Cost of cleaning per vessel", "cost/op.cleaning.cost", -1, -1, true, 0.0, 1e6, 2},
          {"Number of operators", "cost/op.operator.count", -1, -1, true, 0.0, 1000.0, 0},
          {"Annual average salary", "cost/op.operator.cost", -1, -1, true, 0.0, 1e7, 0},
          {"Water supply", "cost/cost.supply.oper", -1, -1, true, 0.0, 1000.0, 3},
          {"Waste water disposal", "cost/cost.waste.oper", -1, -1, true, 0.0, 1000.0, 3}}},
        {"Cost components",
         {{"Power", "cost/op.power.cost", -1, -1, false, 0, 0, 4},
          {"Cartridge replacement", "cost/op.cartridges.cost", -1, -1, false, 0, 0, 4},
          {"Membrane replacement", "cost/op.membranes.cost", -1, -1, false, 0, 0, 4},
          {"Pre-treatment chemicals", "cost/op.pretreat.cost", -1, -1, false, 0, 0, 4},
          {"Post-treatment chemicals", "cost/op.posttreat.cost", -1, -1, false, 0, 0, 4},
          {"Membrane cleaning", "cost/op.cleanings.cost", -1, -1, false, 0, 0, 4},
          {"Maintenance", "cost/op.maintenance.cost", -1, -1, false, 0, 0, 4},
          {"Labour", "cost/op.labor.cost", -1, -1, false, 0, 0, 4},
          {"Water supply", "cost/op.water.cost", -1, -1, false, 0, 0, 4},
          {"Waste water disposal", "cost/op.wastewater.cost", -1, -1, false, 0, 0, 4},
          {"Contingency", "cost/op.contingency.cost", -1, -1, false, 0, 0, 4}}},
    };
}

// The pH adjustment of the feed (its chemical and dosing from the design), the scale inhibitor
// and the biocide, each priced per tonne.
std::vector<Section> PreTreatmentCostSections()
{
    // The last "Total" is the detail that the operating page shows as "Pre-treatment chemicals".
    // An edit on one notebook page can therefore change another one, which is why `CostPage`
    // refreshes them together.
    return {
        {"pH adjustment",
         {{"Dosing", "cost/pre.dosing.pass1", -1, -1, false, 0, 0, 1},
          {"Price", "cost/pre.price.pass1", -1, -1, true, 0.0, 999999.0, 2},
          {"Cost", "cost/pre.cost.pass1", -1, -1, false, 0, 0, 4}}},
        {"Scale inhibitor",
         {{"Dosing", "cost/pre.dosing.inhibitor", -1, -1, true, 0.0, 999999.0, 1},
          {"Price", "cost/pre.price.inhibitor", -1, -1, true, 0.0, 999999.0, 2},
          {"Cost", "cost/pre.cost.inhibitor", -1, -1, false, 0, 0, 4}}},
        {"Biocide",
         {{"Dosing", "cost/pre.dosing.biocide", -1, -1, true, 0.0, 999999.0, 1},
          {"Price", "cost/pre.price.biocide", -1, -1, true, 0.0, 999999.0, 2},
          {"Cost", "cost/pre.cost.biocide", -1, -1, false, 0, 0, 4},
          {"Total", "cost/op.pretreat.cost", -1, -1, false, 0, 0, 4}}},
    };
}

// Takes the chemicals of the pass with their catalogue prices, then restores the dosing and price
// of the scale inhibitor and the biocide.
void RestorePreTreatmentDefaults(VOZIProject& p)
{
    if (ROProjectData* data = p.GetProjectData())
        pre_treatment_cost::TakePassChemicals(*data, VOZIProject::PreTreatmentPrice, false);
    for (const char* x : {"dosing.init.inhibitor", "dosing.init.biocide", "price.init.inhibitor", "price.init.biocide"}) {
        const std::string name(x);
        // Builds the detail key from the setting's name: "dosing.init.inhibitor" gives the kind
        // "dosing" and the chemical "inhibitor", hence "cost/pre.dosing.inhibitor".
        const std::string kind = name.substr(0, name.find('.')), chemical = name.substr(name.rfind('.') + 1);
        p.SetNumber(wxString::FromUTF8("cost/pre." + kind + "." + chemical), VOZIProject::Setting(name));
    }
}

// The post-treatment chemicals: the dosings come from the post-treatment steps, the prices are
// typed per tonne.
std::vector<Section> PostTreatmentCostSections()
{
    // The rows keep plain pointers into these strings, so the strings must outlive the call and
    // never move. The static deque does both: appending at its end leaves the existing elements in
    // place, which a growing vector would not.
    static std::deque<std::string> keys;
    if (keys.empty())
        for (const auto& chemical : post_treatment_cost::Chemicals())
            for (const char* what : {"cost/post.dosing.", "cost/post.price.", "cost/post.cost."})
                keys.push_back(std::string(what) + chemical.key);
    Section dosing{"Dosing", {}}, price{"Price", {}}, cost{"Cost", {}};
    std::size_t k = 0;
    // Takes the keys in the order they were stored, dosing, price and cost for each chemical, so
    // the second chemical uses keys 3, 4 and 5. Changing one loop means changing the other.
    for (const auto& chemical : post_treatment_cost::Chemicals()) {
        dosing.rows.push_back({chemical.label, keys[k++].c_str(), -1, -1, false, 0, 0, 1});
        price.rows.push_back({chemical.label, keys[k++].c_str(), -1, -1, true, 0.0, 999999.0, 2});
        cost.rows.push_back({chemical.label, keys[k++].c_str(), -1, -1, false, 0, 0, 4});
    }
    cost.rows.push_back({"Total", "cost/op.posttreat.cost", -1, -1, false, 0, 0, 4});
    return {dosing, price, cost};
}

// The default cost parameters of a block of the cost page, from the catalogue's settings.
void RestoreCapitalDefaults(VOZIProject& p)
{
    // Vessels and elements are priced as in the reverse-osmosis catalogue, for the water type.
    const std::string suffix = p.Detail("pass/water.type", 1).GetStringValue().StartsWith("WT_SEA") ? ".sw" : ".bw";
    // For sea water, "vessel4" reads the setting "cost.vessel4.init.sw" and writes
    // "cost/cc.vessel4.cost"; other water types read the one ending in ".bw".
    for (const char* item : {"vessel4", "vessel8", "element4", "element8"})
        p.SetNumber(wxString("cost/cc.") + item + ".cost",
                    Settings::GetSetting("RO", std::string("cost.") + item + ".init" + suffix, "-", "-", "-")
                        .GetDoubleValue());
}

void RestoreOperatingDefaults(VOZIProject& p)
{
    const auto count = [](const char* name) { return Settings::GetSetting("VOZI", name, "-", "-", "-").GetLongValue(); };
    p.Detail("cost/op.cleaning.count").SetValue(count("cleaning.count.init"));
    // A larger plant needs more operators than the catalogue's least number.
    const double capacity = p.GetDouble("cost/system.capacity");
    // A capacity that is missing, not finite or not positive gives 1.5. A capacity of 20000 gives
    // 20000 * 0.00035 + 1.5 = 8.5.
    const double needed = std::isfinite(capacity) && capacity > 0.0 ? capacity * 0.00035 + 1.5 : 1.5;
    // The fraction is cut off, so 8.5 becomes 8, and the catalogue's number applies if it is
    // larger. The limit of one million comes before the cast, because a value too large for a long
    // has no defined result.
    p.Detail("cost/op.operator.count").SetValue(std::max(count("operator.count.init"), static_cast<long>(std::min(needed, 1e6))));
    p.SetNumber("cost/op.membrane.life.time", VOZIProject::Setting("membrane.lifetime.init"));
    p.SetNumber("cost/op.cleaning.cost", VOZIProject::Setting("cleaning.cost.init"));
    p.SetNumber("cost/op.operator.cost", VOZIProject::Setting("operator.cost.init"));
    p.SetNumber("cost/op.power.rate", VOZIProject::Setting("power.rate.init"));
    p.SetNumber("cost/op.plant.load.factor", VOZIProject::Setting("plant.load.factor.init"));
    p.SetNumber("cost/op.water.cost", 0.0);
    // The two water prices are set to fixed values here; they do not come from the settings.
    p.SetNumber("cost/cost.supply.oper", 0.1);
    p.SetNumber("cost/cost.waste.oper", 0.1);
}

void RestorePostTreatmentPrices(VOZIProject& p)
{
    // The key of the chemical joins both names, so each one needs a setting "price.init." followed
    // by its key.
    for (const auto& chemical : post_treatment_cost::Chemicals())
        p.SetNumber(wxString("cost/post.price.") + chemical.key,
                    VOZIProject::Setting(std::string("price.init.") + chemical.key));
}

} // namespace

// Puts an empty text above the rows and returns it; the caller fills it, as `CostPage` does for
// the chemical of the pH adjustment.
wxStaticText* CostItemsPage::AddNote()
{
    auto* note = new wxStaticText(GetBody(), wxID_ANY, wxEmptyString);
    GetMainSizer()->Insert(0, note, 0, wxALL, 6);
    return note;
}

// Creates the button without a handler; `CostPage` binds it, since it knows which defaults belong
// to the page. The position relies on the status line being the last item.
wxButton* CostItemsPage::AddRestoreButton(int id)
{
    auto* button = new wxButton(GetBody(), id, _("Restore default values"));
    // Below the rows, above the status line.
    GetMainSizer()->Insert(GetMainSizer()->GetItemCount() - 1, button, 0, wxALL, 6);
    return button;
}

// `calculate` is copied into the base and not moved, because the constructor hands it to each page
// of the notebook as well.
CostPage::CostPage(VOZIProject* project, wxWindow* parent, std::vector<Section> sections,
                   std::function<void(VOZIProject&)> calculate)
    : FormPage(project, parent, std::move(sections), calculate), m_notification(this, 5)
{
    // Only raises the status; a project that is already further on keeps its own.
    if (m_project->GetStatus() < 5)
        m_project->SetStatus(5);
    // The dosings are what the feed's pH adjustment and the post-treatment steps add now; a price
    // typed for the feed's chemical stays while the design keeps that chemical.
    m_project->TakeCostQuantities();
    // Quantities first, then costs, so that the pages created below start with amounts that match
    // the present design.
    m_project->CalculateCost();
    CurrencyBox::PrepareProject(*m_project);
    CurrencyBox::Page page;
    page.changed = [this] { Changed(); };
    // Amounts are held in EUR: another currency or rate changes only how they are shown.
    page.refresh = [this] { ShowAll(); };
    // Created before the notebook, so `ShowAll` checks for the notebook before fitting it.
    m_currency = new CurrencyBox(*m_project, GetBody(), std::move(page));
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(m_currency, 0, wxALL, 6);
    m_includeInReport = new wxCheckBox(GetBody(), ID_INCLUDE_IN_REPORT, _("Include in report"));
    wxFont bold = m_includeInReport->GetFont();
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    m_includeInReport->SetFont(bold);
    top->Add(m_includeInReport, 0, wxALL | wxALIGN_CENTER_VERTICAL, 10);
    // Currency and report box take place 0; the notebook is later inserted at 1, directly below.
    GetMainSizer()->Insert(0, top, 0, 0, 0);
    m_includeInReport->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
        gui_utils::GuardHandler("closed-circuit costs in the report", [&] {
            // Affects the report and no amount, so the project is marked changed without a new
            // calculation.
            m_project->Detail("cost/used").SetValue(event.IsChecked());
            Changed();
        });
    });

    m_notebook = new wxNotebook(GetBody(), ID_NOTEBOOK);
    // The order is relied on further down: by the index of the note, by the restore buttons, by
    // the page titles and by the titles in `Localize`.
    const std::pair<int, std::vector<Section>> pages[] = {
        {ID_CAPITAL, CapitalSections()}, {ID_OPERATING, OperatingSections()},
        {ID_PRE_TREATMENT, PreTreatmentCostSections()}, {ID_POST_TREATMENT, PostTreatmentCostSections()}};
    for (const auto& [id, rows] : pages) {
        auto* items = new CostItemsPage(project, m_notebook, rows, calculate);
        items->SetId(id);
        m_itemPages.push_back(items);
    }
    // Index 2 is the pre-treatment page, whose first section is the pH adjustment.
    m_passChemical = m_itemPages[2]->AddNote();
    for (int id : {ID_RESTORE_CAPITAL, ID_RESTORE_OPERATING, ID_RESTORE_PRE_TREATMENT, ID_RESTORE_POST_TREATMENT}) {
        // The number of buttons made so far picks the page, so the first id goes to page 0 and the
        // fourth to page 3. The ids must therefore stand in the order of the pages.
        m_restoreButtons.push_back(m_itemPages[m_restoreButtons.size()]->AddRestoreButton(id));
        m_restoreButtons.back()->Bind(wxEVT_BUTTON, &CostPage::OnRestore, this);
    }
    m_notebook->AddPage(m_itemPages[0], _("Capital cost"), true);
    m_notebook->AddPage(m_itemPages[1], _("Operating cost"), false);
    m_notebook->AddPage(m_itemPages[2], _("Pre-treatment details"), false);
    m_notebook->AddPage(m_itemPages[3], _("Post-treatment details"), false);
    // The shares reach the project with "Apply distribution"; the costs follow.
    m_distribution = new CostDistributionPanel(
        *m_project, m_notebook, ID_DISTRIBUTION, [](const std::string& name) { return VOZIProject::Setting(name); },
        [this] {
            Changed();
            Recalculate();
        });
    m_notebook->AddPage(m_distribution, _("Capital cost distribution"), false);
    m_distribution->Load(false);
    GetMainSizer()->Insert(1, m_notebook, 0, wxALL, 4);
    // A change on a notebook page: the results above and on the other pages follow.
    Bind(vtCHANGE_EVENT, [this](wxCommandEvent& event) {
        // Id -1 from another window is the finished change of a notebook page. The page's own
        // event is left out, as `Recalculate` has transferred the values before sending it.
        if (event.GetId() == -1 && event.GetEventObject() != this)
            TransferDetailsToWindow();
        // Passed on so that windows further out learn of the change too.
        event.Skip();
    });
    m_currency->ShowProjectCurrency();
    // Called here for the parts of this class, which the base constructor could not reach. The
    // fitting comes last, because the widths depend on the values and currency now shown.
    TransferDetailsToWindow();
    RefitNotebook();
}

// Restores the defaults of one notebook page, chosen by the button's id; the last branch is the
// post-treatment page. The new details are then calculated and shown by `Recalculate`.
void CostPage::OnRestore(wxCommandEvent& event)
{
    gui_utils::GuardHandler("closed-circuit cost defaults", [&] {
        if (event.GetId() == ID_RESTORE_CAPITAL)
            RestoreCapitalDefaults(*m_project);
        else if (event.GetId() == ID_RESTORE_OPERATING)
            RestoreOperatingDefaults(*m_project);
        else if (event.GetId() == ID_RESTORE_PRE_TREATMENT)
            RestorePreTreatmentDefaults(*m_project);
        else
            RestorePostTreatmentPrices(*m_project);
        Changed();
        Recalculate();
    });
}

// Marks the project changed and notifies with id -1, so that no form page takes the event for an
// edit. Unlike the design page, it records no undo step.
void CostPage::Changed()
{
    m_project->SetChanged(true);
    m_notification.Send(vtCHANGE_EVENT, -1, 0, wxString());
}

// Shows the amounts of this page and of the notebook pages in the project's currency and rate. The
// currency box calls it when either changes.
void CostPage::ShowAll()
{
    const wxString code = CurrencyBox::ProjectCurrency(*m_project);
    const double rate = CurrencyBox::ProjectRate(*m_project);
    ShowInCurrency(code, rate);
    for (CostItemsPage* items : m_itemPages)
        items->ShowInCurrency(code, rate);
    if (m_notebook)
        RefitNotebook();
}

// Transfers this page and those of the notebook together, since they share details. The tests let
// it run before the check box and the note have been created.
void CostPage::TransferDetailsToWindow()
{
    FormPage::TransferDetailsToWindow();
    for (CostItemsPage* items : m_itemPages)
        items->TransferDetailsToWindow();
    if (m_includeInReport)
        m_includeInReport->SetValue(m_project->GetBool("cost/used"));
    if (m_passChemical) {
        // Without a chemical the note says that the pH is not adjusted; the text is formed here at
        // every transfer, so it follows the design and the language.
        const wxString chemical = m_project->Detail("cost/pre.chemical.pass1").GetStringValue();
        m_passChemical->SetLabel(chemical.empty() ? _("The feed's pH is not adjusted.")
                                                  : wxString::Format(_("pH adjustment with %s"), chemical));
    }
}

void CostPage::UpdateUnits(bool showValues)
{
    FormPage::UpdateUnits(showValues);
    // The notebook pages are updated one by one because the base knows just its own rows.
    for (CostItemsPage* items : m_itemPages)
        items->UpdateUnits(showValues);
    if (m_notebook)
        RefitNotebook();
}

void CostPage::Localize()
{
    FormPage::Localize();
    m_currency->Localize();
    m_includeInReport->SetLabel(_("Include in report"));
    for (wxButton* button : m_restoreButtons)
        button->SetLabel(_("Restore default values"));
    // In the order in which the pages were added; `SetPageText` goes by index, so the notebook
    // must have all five pages.
    const char* titles[] = {"Capital cost", "Operating cost", "Pre-treatment details", "Post-treatment details",
                            "Capital cost distribution"};
    for (std::size_t i = 0; i < std::size(titles); ++i)
        m_notebook->SetPageText(i, wxGetTranslation(titles[i]));
    for (CostItemsPage* items : m_itemPages)
        items->Localize();
    m_distribution->Localize();
    // Rewrites the note on the chemical, which is a formed text and not covered by the calls
    // above.
    TransferDetailsToWindow();
    RefitNotebook();
}

// Works from the inside out: the pages are fitted, then the notebook, then the sizer, and last the
// scroll range. Another order would measure an outer part with the old size of an inner one.
void CostPage::RefitNotebook()
{
    // Other texts, units or currencies change the width of the notebook's pages.
    for (CostItemsPage* items : m_itemPages) {
        items->FitToRows();
        // The toolkit keeps the best size it last worked out; without dropping it, the notebook
        // would be measured with the former widths.
        items->InvalidateBestSize();
    }
    m_notebook->InvalidateBestSize();
    m_notebook->SetMinSize(m_notebook->GetBestSize());
    GetMainSizer()->Layout();
    GetBody()->SetVirtualSize(GetMainSizer()->CalcMin());
    Layout();
}

// --- Analysis page -----------------------------------------------------------------------------

AnalysisPage::AnalysisPage(VOZIProject* project, wxWindow* parent, const VTHelpFileProvider& help)
    : VtPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(400, 300), wxTAB_TRAVERSAL | wxNO_BORDER),
      m_project(project)
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    m_analysis = new WaterAnalysisPanel(project, 1, WaterAnalysisPanel::MembraneSummary | WaterAnalysisPanel::MglDefaultUnit,
                                        this, help, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                        wxTAB_TRAVERSAL | wxNO_BORDER);
    // The analysis takes the spare height; the scaling panel below keeps its own.
    main->Add(m_analysis, 1, wxEXPAND | wxALL, 3);
    m_scaling = new VOZIScalingPanel(project, 1, this);
    main->Add(m_scaling, 0, wxEXPAND | wxALL, 3);
    SetSizer(main);
    // A changed analysis invalidates the design until it is calculated again.
    Bind(vtCHANGE_EVENT, [this](wxCommandEvent& event) {
        gui_utils::GuardHandler("closed-circuit analysis change", [&] {
            // Any status below 3 empties the design tables and keeps the run from being added to
            // the comparison.
            m_project->SetStatus(1);
            // Old messages are cleared before the feed is calculated, and the analysis messages
            // are set last, when the completed values are there.
            m_project->ResetMessages(1);
            // The feed calculation completes the analysis (sums, salinity, conductivity, osmotic
            // pressure) before the design and the printout take it over.
            m_project->CalculateFeed();
            // Copies the feed after its sums are complete; the design calculation later reads it
            // from the blend.
            m_project->CopyFeed1ToBlend();
            m_project->SetMessagesAnalysis();
        });
        // Skipped so that the windows around this page receive the change as well.
        event.Skip();
    });
}

// Passes the call to both panels, which hold the controls; the page itself has no values to show.
void AnalysisPage::TransferDetailsToWindow()
{
    m_analysis->TransferDetailsToWindow();
    m_scaling->TransferDetailsToWindow();
}

void AnalysisPage::UpdateUnits(bool showValues)
{
    m_analysis->UpdateUnits(showValues);
    m_scaling->UpdateUnits(showValues);
}

void AnalysisPage::Localize()
{
    m_analysis->Localize();
    m_scaling->Localize();
}

} // namespace vozi_pages
