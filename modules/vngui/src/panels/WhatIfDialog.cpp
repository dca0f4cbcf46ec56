#include <vngui/panels/WhatIfDialog.h>

#include <vngui/controls/FieldText.h>
#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/app/VTHelpFileProvider.h>
#include <vngui/controls/VtButton.h>
#include <vngui/controls/VtStaticText.h>

#include <vnproject/Project.h>
#include <vnproject/WhatIf.h>

#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <cmath>

namespace {

const wxColour kInputColour(255, 248, 208);
constexpr int kAdjustedCol = 1;
constexpr int kTargetCol = 4;

// Translated on first use in the process and kept from then on.
const wxString& ColumnTitle(int col)
{
    static const wxString titles[6] = {
        gui_utils::Translate("Name"), gui_utils::Translate("Found value"), gui_utils::Translate("Unit"),
        gui_utils::Translate("Name"), gui_utils::Translate("Enter value"), gui_utils::Translate("Unit"),
    };
    static const wxString none;
    return col >= 0 && col < 6 ? titles[col] : none;
}

} // namespace

// Table ---------------------------------------------------------------------------------------

WifTable::WifTable(WhatIfGridPairLoader::WifTable rows, std::string unitSystem,
                   std::vector<wxString> unitsWithoutConversion)
    : m_rows(std::move(rows)), m_unitSystem(std::move(unitSystem)),
      m_unitsWithoutConversion(std::move(unitsWithoutConversion)), m_display(m_unitsWithoutConversion),
      m_store(m_unitsWithoutConversion)
{
}

DetailData* WifTable::DetailAt(int row, int col) const
{
    if (row < 0 || static_cast<size_t>(row) >= m_rows.size())
        return nullptr;
    if (col == kAdjustedCol || col == 2)
        return m_rows[row].first.detail;
    if (col == kTargetCol || col == 5)
        return m_rows[row].second.detail;
    return nullptr;
}

wxString WifTable::GetValue(int row, int col)
{
    if (row < 0 || static_cast<size_t>(row) >= m_rows.size())
        return wxString();
    const wxString system = wxString::FromUTF8(m_unitSystem);
    switch (col) {
    case 0: return m_rows[row].first.label;
    case 3: return m_rows[row].second.label;
    case 1:
    case 4:
        if (const DetailData* d = DetailAt(row, col))
            return m_display.GetValueAsString(d, system);
        return wxString();
    case 2:
    case 5:
        if (const DetailData* d = DetailAt(row, col))
            return m_display.GetUnitLabel(d, system);
        return wxString();
    default: return wxString();
    }
}

void WifTable::SetValue(int row, int col, const wxString& value)
{
    if (row < 0 || static_cast<size_t>(row) >= m_rows.size())
        return;
    if (col == 0)
        m_rows[row].first.label = value;
    else if (col == 3)
        m_rows[row].second.label = value;
    else if (col == kTargetCol) {
        // The target is typed in the user's notation ("1,5" or "1.5" in German).
        double number = 0.0;
        if (field_text::ParseTypedNumber(value, number))
            SetValueAsDouble(row, col, number);
    }
}

wxString WifTable::GetTypeName(int row, int col)
{
    if (col == kAdjustedCol || col == kTargetCol) {
        if (const DetailData* d = DetailAt(row, col)) {
            const wxString type = d->GetType();
            if (type == "double" || type == "long" || type == "bool")
                return type;
        }
    }
    return wxGRID_VALUE_STRING;
}

bool WifTable::CanGetValueAs(int, int col, const wxString& typeName)
{
    if (col == kAdjustedCol || col == kTargetCol)
        return typeName == wxGRID_VALUE_FLOAT || typeName == "DetailData";
    return typeName == wxGRID_VALUE_STRING;
}

bool WifTable::CanSetValueAs(int, int col, const wxString& typeName)
{
    if (col == kTargetCol)
        return typeName == wxGRID_VALUE_FLOAT;
    return typeName == wxGRID_VALUE_STRING;
}

long WifTable::GetValueAsLong(int row, int col)
{
    return CanGetValueAs(row, col, wxGRID_VALUE_NUMBER) ? static_cast<long>(GetValueAsDouble(row, col)) : 0;
}

bool WifTable::GetValueAsBool(int row, int col)
{
    return CanGetValueAs(row, col, wxGRID_VALUE_BOOL) && GetValueAsDouble(row, col) != 0.0;
}

double WifTable::GetValueAsDouble(int row, int col)
{
    if (col != kAdjustedCol && col != kTargetCol)
        return 0.0;
    const DetailData* d = DetailAt(row, col);
    return d ? m_display.GetValue(d, wxString::FromUTF8(m_unitSystem)) : 0.0;
}

void WifTable::SetValueAsDouble(int row, int col, double value)
{
    if (col != kTargetCol)
        return;
    if (DetailData* d = DetailAt(row, col))
        m_store.SetValue(d, value, wxString::FromUTF8(m_unitSystem));
}

void* WifTable::GetValueAsCustom(int row, int col, const wxString& typeName)
{
    if (typeName == "DetailData" && (col == kAdjustedCol || col == kTargetCol))
        return DetailAt(row, col);
    return nullptr;
}

wxString WifTable::GetColLabelValue(int col)
{
    return ColumnTitle(col);
}

// Grid ----------------------------------------------------------------------------------------

WWhatIfGrid::WWhatIfGrid(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style,
                         const wxString& name)
    : wxGrid(parent, id, pos, size, style, name)
{
    SetRowLabelSize(0);
    // Only positive numbers reach the project.
    Bind(wxEVT_GRID_CELL_CHANGING, [this](wxGridEvent& event) {
        double value = 0.0;
        if (!field_text::ParseTypedNumber(event.GetString(), value) || !(value > 0.0)) {
            event.Veto();
            // The cell keeps its value; the user learns why the entry was not taken.
            field_text::ReportNotANumber(this, GetColLabelValue(event.GetCol()), event.GetString(),
                                         GetCellValue(event.GetRow(), event.GetCol()));
        } else {
            event.Skip();
        }
    });
}

// Dialog --------------------------------------------------------------------------------------

WhatIfDialog::WhatIfDialog(const WhatIfGridPairLoader::WifTable& table, Project* project, wxWindow* parent, int id,
                           const wxString& title, const VTHelpFileProvider& help, UnitList unitsWithoutConversion,
                           const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : wxDialog(parent, id, title, pos, size, style, name), m_project(project), m_help(&help)
{
    CreateControls(table, unitsWithoutConversion);
    BindEvents();
}

WhatIfDialog::~WhatIfDialog() = default;

std::string WhatIfDialog::GetCurrentDisplayUnitSystem() const
{
    return m_project ? m_project->GetUnitSystemDisplay().utf8_string() : std::string("iso");
}

void WhatIfDialog::CreateControls(const WhatIfGridPairLoader::WifTable& table, UnitList unitsWithoutConversion)
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    m_undoButton = new VtBitmapButton(this, wxID_UNDO, ImageLoader::LoadBitmapResource("/icons/i16/undo.png"),
                                      nullptr, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                      wxButtonNameStr, "Undo");
    m_redoButton = new VtBitmapButton(this, wxID_REDO, ImageLoader::LoadBitmapResource("/icons/i16/redo.png"),
                                      nullptr, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                      wxButtonNameStr, "Redo");
    m_helpButton = new VtBitmapButton(this, wxID_HELP, ImageLoader::LoadBitmapResource("/icons/i16/help.xpm"),
                                      nullptr, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                      wxButtonNameStr, "Display help");
    m_undoButton->Disable();
    m_redoButton->Disable();
    top->Add(m_undoButton, 0, wxALL, 3);
    top->Add(m_redoButton, 0, wxALL, 3);
    top->AddStretchSpacer(1);
    top->Add(m_helpButton, 0, wxALL, 3);
    main->Add(top, 0, wxEXPAND);

    m_grid = new WWhatIfGrid(this, wxID_ANY);
    std::vector<wxString> units;
    if (unitsWithoutConversion)
        units = unitsWithoutConversion->get();
    m_table = new WifTable(table, GetCurrentDisplayUnitSystem(), std::move(units));
    m_grid->SetTable(m_table, true, wxGrid::wxGridSelectCells);
    for (int col = 0; col < 6; ++col)
        SetColEditable(col, col == kTargetCol);
    for (int row = 0; row < m_table->GetNumberRows(); ++row) {
        for (int col : {kAdjustedCol, kTargetCol})
            m_grid->SetCellRenderer(row, col, new wxGridCellFloatRenderer(2, 3));
        m_grid->SetCellBackgroundColour(row, kTargetCol, kInputColour);
        // A text editor: the float editor reads only the C notation and drops "1,5" or, in German,
        // "1.5" without a word; the table reads the typed text in the user's notation.
        m_grid->SetCellEditor(row, kTargetCol, new wxGridCellTextEditor());
    }
    m_grid->AutoSize();
    main->Add(m_grid, 1, wxEXPAND | wxALL, 3);

    m_statusText = new VtStaticText(this, wxID_ANY, wxEmptyString);
    m_statusText->SetForegroundColour(*wxRED);
    main->Add(m_statusText, 0, wxEXPAND | wxALL, 3);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    m_applyButton = new VtButton(this, wxID_OK, "Apply");
    m_discardButton = new VtButton(this, wxID_CANCEL, "Discard");
    bottom->Add(m_applyButton, 0, wxALL, 3);
    bottom->Add(m_discardButton, 0, wxALL, 3);
    main->Add(bottom, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(main);

    // Each control translates its own texts again on a change of language: the picture buttons
    // their tips, the status line and the buttons below their labels.
    LocalizeableCtrl::Add(m_localizeableCtrls, m_undoButton);
    LocalizeableCtrl::Add(m_localizeableCtrls, m_redoButton);
    LocalizeableCtrl::Add(m_localizeableCtrls, m_helpButton);
    LocalizeableCtrl::Add(m_localizeableCtrls, m_statusText);
    LocalizeableCtrl::Add(m_localizeableCtrls, m_applyButton);
    LocalizeableCtrl::Add(m_localizeableCtrls, m_discardButton);
    Localize();
}

void WhatIfDialog::BindEvents()
{
    Bind(wxEVT_IDLE, &WhatIfDialog::OnIdle, this);
    Bind(wxEVT_BUTTON, static_cast<void (WhatIfDialog::*)(wxCommandEvent&)>(&WhatIfDialog::Undo), this, wxID_UNDO);
    Bind(wxEVT_BUTTON, static_cast<void (WhatIfDialog::*)(wxCommandEvent&)>(&WhatIfDialog::Redo), this, wxID_REDO);
    Bind(wxEVT_BUTTON, &WhatIfDialog::OnApply, this, wxID_OK);
    Bind(wxEVT_BUTTON, &WhatIfDialog::OnDisard, this, wxID_CANCEL);
    Bind(wxEVT_BUTTON, &WhatIfDialog::OnOpenHelpClick, this, wxID_HELP);
    m_grid->Bind(wxEVT_GRID_CELL_CHANGED, &WhatIfDialog::OnEdited, this);
    Bind(vtLOCALIZE_EVENT, &WhatIfDialog::OnLocalize, this);
    Bind(wxEVT_CLOSE_WINDOW, &WhatIfDialog::OnClose, this);
    Bind(wxEVT_CHAR_HOOK, &WhatIfDialog::OnCharHook, this);
}

void WhatIfDialog::Undo(wxCommandEvent&)
{
    gui_utils::GuardHandler("WhatIfDialog::Undo", [&] { Undo(); });
}

void WhatIfDialog::Redo(wxCommandEvent&)
{
    gui_utils::GuardHandler("WhatIfDialog::Redo", [&] { Redo(); });
}

void WhatIfDialog::OnLocalize(wxCommandEvent&)
{
    gui_utils::GuardHandler("WhatIfDialog::OnLocalize", [&] { Localize(); });
}

void WhatIfDialog::Localize()
{
    LocalizeableCtrl::LocalizeAll(m_localizeableCtrls, GetCurrentDisplayUnitSystem());
}

void WhatIfDialog::OnIdle(wxIdleEvent& event)
{
    m_undoButton->Enable(UndoPossible());
    m_redoButton->Enable(RedoPossible());
    event.Skip();
}

wxString WhatIfDialog::GetStatusText() const
{
    return m_statusText->GetLabel();
}

DetailData* WhatIfDialog::GetDetail(int row, int col) const
{
    return static_cast<DetailData*>(m_table->GetValueAsCustom(row, col, "DetailData"));
}

DetailData* WhatIfDialog::GetDetailToAdjust(int row, int) const
{
    return GetDetail(row, kAdjustedCol);
}

DetailData* WhatIfDialog::GetFixedDetail(int row, int) const
{
    return GetDetail(row, kTargetCol);
}

void WhatIfDialog::OnEdited(wxGridEvent& event)
{
    const int row = event.GetRow();
    gui_utils::GuardHandler("WhatIfDialog::OnEdited", [&] { EditRow(row); });
}

void WhatIfDialog::EditRow(int row)
{
    wxBusyCursor busy;
    DetailData* target = GetFixedDetail(row, kTargetCol);
    DetailData* adjusted = GetDetailToAdjust(row, kAdjustedCol);
    SetDetailsChanged(adjusted, target, true);
    PushToUndoStack(adjusted);
    bool ok = false;
    const double deviation = Calculate(adjusted, target, ok);
    if (!CalculationErrorHandling(row, ok, deviation))
        SetDetailsChanged(adjusted, target, false);
    RefreshTable();
}

void WhatIfDialog::SetDetailsChanged(DetailData* adjusted, DetailData* target, bool changed)
{
    if (adjusted)
        adjusted->SetChanged(changed);
    if (target)
        target->SetChanged(changed);
}

void WhatIfDialog::PushToUndoStack(DetailData* detail)
{
    if (detail)
        m_table->GetHistory().Add(StackElement(detail));
}

double WhatIfDialog::Calculate(DetailData* adjusted, DetailData* target, bool& ok)
{
    ok = false;
    if (!m_project || !adjusted || !target)
        return 0.0;
    WhatIf solver(m_project);
    return solver.Calculate(adjusted, target, m_tolerance, m_iterationLimit, ok);
}

bool WhatIfDialog::CalculationErrorHandling(int row, bool ok, double deviation)
{
    // Convergence is judged first. The deviation is signed; its size is what counts.
    if (!(std::fabs(deviation) <= m_tolerance)) {
        m_statusText->SetLabelText("Could not converge");
        SetRowColour(row, *wxRED);
        return false;
    }
    if (!ok) {
        m_statusText->SetLabelText("Could not find starting values");
        SetRowColour(row, *wxRED);
        return false;
    }
    SetRowColour(row, *wxWHITE);
    m_statusText->SetLabelText(wxEmptyString);
    return true;
}

void WhatIfDialog::SetRowColour(int row, const wxColour& colour)
{
    auto* attr = new wxGridCellAttr;
    attr->SetBackgroundColour(colour);
    m_grid->SetRowAttr(row, attr);
    m_grid->SetCellBackgroundColour(row, kTargetCol, kInputColour);
}

void WhatIfDialog::SetColEditable(int col, bool editable)
{
    auto* attr = new wxGridCellAttr;
    attr->SetReadOnly(!editable);
    m_grid->SetColAttr(col, attr);
}

void WhatIfDialog::RefreshTable()
{
    m_grid->ForceRefresh();
    Update();
}

void WhatIfDialog::CalculateDesignAndDisplay()
{
    if (m_project)
        m_project->CalculateDesign();
    RefreshTable();
}

bool WhatIfDialog::UndoPossible() const
{
    return m_table->GetHistory().UndoPossible();
}

bool WhatIfDialog::RedoPossible() const
{
    return m_table->GetHistory().RedoPossible();
}

void WhatIfDialog::Undo()
{
    if (!UndoPossible())
        return;
    m_table->GetHistory().Undo();
    CalculateDesignAndDisplay();
}

void WhatIfDialog::Redo()
{
    if (!RedoPossible())
        return;
    m_table->GetHistory().Redo();
    CalculateDesignAndDisplay();
}

void WhatIfDialog::UndoAll()
{
    while (UndoPossible())
        m_table->GetHistory().Undo();
    CalculateDesignAndDisplay();
}

void WhatIfDialog::RedoAll()
{
    while (RedoPossible())
        m_table->GetHistory().Redo();
    CalculateDesignAndDisplay();
}

void WhatIfDialog::Finish(int code)
{
    if (IsModal())
        EndModal(code);
    else
        Hide();
}

void WhatIfDialog::OnApply(wxCommandEvent&)
{
    Finish(wxID_OK);
}

void WhatIfDialog::OnDisard(wxCommandEvent&)
{
    gui_utils::GuardHandler("WhatIfDialog::OnDiscard", [&] { UndoAll(); });
    Finish(wxID_OK);
}

void WhatIfDialog::OnClose(wxCloseEvent& event)
{
    if (event.CanVeto() && UndoPossible()) {
        if (gui_utils::ShowMessage(gui_utils::Translate("Do you want to close without applying your changes to the design?"),
                                   gui_utils::Translate("Please confirm"), wxYES_NO | wxICON_QUESTION | wxCENTRE,
                                   this) != wxYES) {
            event.Veto();
            return;
        }
    }
    gui_utils::GuardHandler("WhatIfDialog::OnClose", [&] { UndoAll(); });
    // Ended here: the toolkit's default close handling would press "Discard", which undoes and
    // calculates once more and ends the dialog as applied.
    Finish(wxID_CANCEL);
}

void WhatIfDialog::OnCharHook(wxKeyEvent& event)
{
    // Escape closes as the close box does, with its question; the toolkit would press "Discard".
    if (event.GetKeyCode() == WXK_ESCAPE) {
        Close();
        return;
    }
    event.Skip();
}

void WhatIfDialog::OnOpenHelpClick(wxCommandEvent&)
{
    gui_utils::GuardHandler("WhatIfDialog::OnOpenHelpClick", [&] {
        if (m_help)
            m_help->DisplayHelpSection("project_what_if.htm");
    });
}
