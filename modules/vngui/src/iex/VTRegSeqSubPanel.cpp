#include <vngui/iex/VTRegSeqSubPanel.h>

#include <vngui/controls/FieldText.h>
#include <vngui/controls/GridHeadings.h>
#include <vngui/controls/VtDatePickerCtrl.h>
#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>

#include <vncore/NumberConverter.h>
#include <vncore/StringToDouble.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/log.h>
#include <wx/sizer.h>

#include <algorithm>

wxDEFINE_EVENT(RegSeqAddStepEvent, wxCommandEvent);
wxDEFINE_EVENT(RegSeqRemoveStepEvent, wxCommandEvent);
wxDEFINE_EVENT(RegSeqMoveUpEvent, wxCommandEvent);
wxDEFINE_EVENT(RegSeqMoveDownEvent, wxCommandEvent);
wxDEFINE_EVENT(RegSeqRemarksChangedEvent, wxCommandEvent);

namespace {

constexpr int kRemarksLimit = 1825;

// The numeric fields of a step by column id, with the code stored as the last input.
struct NumericColumn {
    int id;
    double RegSeqStep::*field;
    int32_t lastInput;
};

const std::vector<NumericColumn>& NumericColumns()
{
    static const std::vector<NumericColumn> columns{
        {2, &RegSeqStep::velocity, 3},      {3, &RegSeqStep::flow, 4},       {4, &RegSeqStep::specificFlow, 9},
        {5, &RegSeqStep::durationHours, 5}, {6, &RegSeqStep::durationMinutes, 6}, {7, &RegSeqStep::volume, 7},
        {8, &RegSeqStep::bedVolumes, 8},
    };
    return columns;
}

int ColumnIdAt(int col)
{
    const auto& table = regseq::GetColumnTable();
    return col >= 0 && static_cast<size_t>(col) < table.size() ? table[col].id : -1;
}

wxString UnitKeyAt(int col)
{
    return regseq::GetColumnTable()[col].unit;
}

const wxColour kInactiveBackground(200, 200, 200);
const wxColour kInactiveText(150, 150, 150);
const wxColour kInputBackground(255, 248, 208);

// Two decimals at most, trailing zeros and a trailing separator dropped, with the separators of
// the user's locale: 12.50 reads 12.5, 3.00 reads 3.
wxString FormatValue(double value)
{
    const NumberConverter& converter =
        NumberConverter::GetInstance(gui_utils::GetDecimalSeparator(), gui_utils::GetGroupSeparator());
    return wxString::FromUTF8(converter.FormatFixed(value, 2, true));
}

bool EditableInActiveRow(const RegSeqStep& step, int id)
{
    switch (id) {
    case 0:
    case 1: return step.removeable;
    case 2: return step.velocityInputAllowed;
    case 5:
    case 6: return step.timeInputAllowed;
    case 9: return true;
    default: return false;
    }
}

} // namespace

// Grid ----------------------------------------------------------------------------------------

RegSeqStepGrid::RegSeqStepGrid(const wxString& unitSystem, wxWindow* parent, int id)
    : VTRegSeqGrid({}, {}, {}, unitSystem, parent, id, wxDefaultPosition, wxDefaultSize,
                   wxWANTS_CHARS | wxBORDER_STATIC),
      m_displayUnitSystem(unitSystem)
{
}

RegSeqStepGrid::~RegSeqStepGrid()
{
    // The cells keep their own references until the grid goes.
    DropSharedEditors();
}

void RegSeqStepGrid::DropSharedEditors()
{
    for (wxGridCellEditor** editor : {&m_typeEditor, &m_mediumEditor, &m_directionEditor}) {
        if (*editor)
            (*editor)->DecRef();
        *editor = nullptr;
    }
}

wxGridCellEditor* RegSeqStepGrid::SharedEditor(int columnId)
{
    wxGridCellEditor** editor = columnId == 0 ? &m_typeEditor : columnId == 1 ? &m_mediumEditor : &m_directionEditor;
    const Choices& choices = columnId == 0 ? m_types : columnId == 1 ? m_mediums : m_directions;
    if (!*editor)
        *editor = new VtGridCellChoiceEditor(choices);
    // One reference for the cell, which gives it up when its editor is replaced.
    (*editor)->IncRef();
    return *editor;
}

VtGridCellChoiceEditor* RegSeqStepGrid::GetChoiceEditor(int row, int col) const
{
    if (row < 0 || col < 0 || row >= GetNumberRows() || col >= GetNumberCols())
        return nullptr;
    wxGridCellEditor* editor = GetCellEditor(row, col);
    auto* choice = dynamic_cast<VtGridCellChoiceEditor*>(editor);
    // The cell keeps its own reference.
    if (editor)
        editor->DecRef();
    return choice;
}

// The shared cell editors hold the old labels: they are made anew with the next rebuild.
void RegSeqStepGrid::SetChoicesType(const Choices& choices)
{
    m_types = choices;
    DropSharedEditors();
}

void RegSeqStepGrid::SetChoicesMedium(const Choices& choices)
{
    m_mediums = choices;
    DropSharedEditors();
}

void RegSeqStepGrid::SetChoicesDirection(const Choices& choices)
{
    m_directions = choices;
    DropSharedEditors();
}

void RegSeqStepGrid::SetDisplayUnitSystem(const wxString& unitSystem)
{
    m_displayUnitSystem = unitSystem;
    SetUnitSystem(unitSystem);
    for (int row = 0; row < GetNumberRows(); ++row)
        FillRow(row);
}

void RegSeqStepGrid::Localize(const std::string& unitSystem)
{
    Freeze();
    m_displayUnitSystem = wxString::FromUTF8(unitSystem);
    SetUnitSystem(m_displayUnitSystem);
    // The page translates its controls when it is made and again as its notebook translates its
    // tabs, mostly into the language and units the grid shows already: a grid that still stands
    // as its last rebuild left it, with every heading, cell and choice entry in the texts the
    // rebuild would give them, is what the rebuild would leave.
    if (!ShowsWhatARebuildGives()) {
        ClearGrid();
        SetColumnLabels();
        SetSequenceRows(m_steps);
    }
    Thaw();
}

std::vector<wxString> RegSeqStepGrid::OfferedTexts() const
{
    std::vector<wxString> texts;
    for (const Choices* choices : {&m_types, &m_mediums, &m_directions}) {
        for (const auto& choice : *choices)
            texts.push_back(gui_utils::Translate(choice.label));
        texts.emplace_back();
    }
    return texts;
}

bool RegSeqStepGrid::ShowsWhatARebuildGives() const
{
    if (!m_rebuilt || !(iex::gridfit::StandingOf(*this) == m_rebuiltView))
        return false;
    if (GetNumberRows() != static_cast<int>(m_steps.size()))
        return false;
    // Lists replaced since the rebuild take effect at the next one.
    if (!m_steps.empty() && (!m_typeEditor || !m_mediumEditor || !m_directionEditor))
        return false;
    const std::vector<wxString> offers = OfferedTexts();
    if (offers != m_rebuiltOffers)
        return false;
    const std::vector<wxString> labels = ColumnLabelTexts();
    for (int col = 0; col < GetNumberCols(); ++col)
        if (col >= static_cast<int>(labels.size()) || GetColLabelValue(col) != labels[col])
            return false;
    if (!iex::gridfit::StandAsFitted(iex::gridfit::ColumnsOf(*this), m_fitted))
        return false;
    std::vector<wxString> texts;
    texts.reserve(m_steps.size() * static_cast<size_t>(GetNumberCols()));
    for (int row = 0; row < GetNumberRows(); ++row)
        for (int col = 0; col < GetNumberCols(); ++col)
            texts.push_back(CellText(row, col, &offers));
    return iex::gridfit::CellsHold(*this, texts);
}

wxString RegSeqStepGrid::LabelOf(const Choices& choices, const std::string& id, const wxString* translated) const
{
    // The key is converted once, not every entry's id.
    const wxString key = wxString::FromUTF8(id);
    if (key.empty() && !id.empty())
        return wxString(); // not a text: no entry carries it
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i].identifier == key)
            return translated ? translated[i] : gui_utils::Translate(choices[i].label);
    return wxString();
}

void RegSeqStepGrid::SetSequenceRows(const std::vector<RegSeqStep>& steps)
{
    m_steps = steps;
    m_rebuilt = false;
    // The rows are made anew, their editors too, with the lists' texts in the current language.
    DropSharedEditors();
    Freeze();
    {
        // The grid sizes its windows and scroll bars once, for the rows and widths the rebuild
        // leaves, instead of at the deletion, the insertion and each fitted column.
        iex::gridfit::SizedOnce sizedOnce(*this);
        ClearSelection();
        if (GetNumberRows() > 0) {
            DeleteRows(0, GetNumberRows());
            iex::gridfit::ShowTopAfterRowsDeleted(*this);
        }
        if (!m_steps.empty())
            AppendRows(static_cast<int>(m_steps.size()));
        // Every entry of the lists translated once for all the rows, as the editors show them.
        m_rebuiltOffers = OfferedTexts();
        for (int row = 0; row < GetNumberRows(); ++row)
            FillRow(row, &m_rebuiltOffers);
        FitColumns();
    }
    Thaw();
    m_rebuilt = true;
    m_rebuiltView = iex::gridfit::StandingOf(*this);
}

void RegSeqStepGrid::FitColumns()
{
    // Fitting the same texts in the same fonts gives the widths it gave last time: when the
    // columns still stand as it left them, they are fitted already.
    const iex::gridfit::FittedColumns now = iex::gridfit::ColumnsOf(*this);
    const iex::gridfit::FittedColumns& was = m_fitted;
    if (iex::gridfit::StandAsFitted(now, was)) {
        // Setting the headings again sizes their row in its own way: the fit's height comes back.
        if (now.labelHeight != was.labelHeight && now.labelHeight > 0) {
            gui_utils::ColumnSizingGuard sizing(this);
            SetColLabelSize(MeasuredLabelRowHeight());
            m_fitted.labelHeight = GetColLabelSize();
        }
        return;
    }
    {
        gui_utils::ColumnSizingGuard sizing(this);
        AutoSizeColumns(false);
        // The heading row was measured when these headings were set: the same headings in the
        // same font are as high again.
        gui_utils::FitColumnHeadings(this, MeasuredLabelRowHeight());
        for (int col = 0; col < GetNumberCols(); ++col)
            SetColMinimalWidth(col, GetColSize(col));
    }
    m_fitted = iex::gridfit::ColumnsOf(*this);
}

wxString RegSeqStepGrid::CellText(int row, int col, const std::vector<wxString>* offers) const
{
    const RegSeqStep& step = m_steps[row];
    const int id = ColumnIdAt(col);
    // The translated labels stand in OfferedTexts' order: each list's entries, then an empty text.
    auto translated = [&](size_t list) -> const wxString* {
        if (!offers)
            return nullptr;
        size_t at = 0;
        for (const Choices* before : {&m_types, &m_mediums}) {
            if (list == 0)
                break;
            at += before->size() + 1;
            --list;
        }
        return offers->data() + at;
    };
    if (id == 0)
        return LabelOf(m_types, step.type, translated(0));
    if (id == 1)
        return LabelOf(m_mediums, step.medium, translated(1));
    if (id == 9)
        return LabelOf(m_directions, step.direction, translated(2));
    for (const auto& numeric : NumericColumns())
        if (numeric.id == id)
            return FormatValue(UnitSystemManager::FromISO(UnitKeyAt(col).utf8_string(),
                                                          m_displayUnitSystem.utf8_string(), step.*numeric.field));
    return wxString();
}

void RegSeqStepGrid::FillRow(int row, const std::vector<wxString>* offers)
{
    const RegSeqStep& step = m_steps[row];
    for (int col = 0; col < GetNumberCols(); ++col) {
        const int id = ColumnIdAt(col);
        if (id == 0 || id == 1 || id == 9)
            SetCellEditor(row, col, SharedEditor(id));
        SetCellValue(row, col, CellText(row, col, offers));
        const bool editable = step.active && EditableInActiveRow(step, id);
        SetReadOnly(row, col, !editable);
        if (!step.active) {
            SetCellBackgroundColour(row, col, kInactiveBackground);
            SetCellTextColour(row, col, kInactiveText);
        } else {
            // Numbers the user may type stand on the input colour.
            const bool numeric = id >= 2 && id <= 8;
            SetCellBackgroundColour(row, col, numeric && editable ? kInputBackground : *wxWHITE);
            SetCellTextColour(row, col, *wxBLACK);
        }
    }
}

bool RegSeqStepGrid::ApplyCellValue(int row, int col, const wxString& text)
{
    if (row < 0 || static_cast<size_t>(row) >= m_steps.size())
        return false;
    RegSeqStep& step = m_steps[row];
    const int id = ColumnIdAt(col);
    if (!step.active || !EditableInActiveRow(step, id))
        return false;
    auto idOf = [&](const Choices& choices, std::string& target, int32_t code) {
        for (const auto& choice : choices)
            if (gui_utils::Translate(choice.label) == text || choice.identifier == text) {
                target = choice.identifier.utf8_string();
                step.lastInput = code;
                return true;
            }
        return false;
    };
    bool applied = false;
    if (id == 0)
        applied = idOf(m_types, step.type, 1);
    else if (id == 1)
        applied = idOf(m_mediums, step.medium, 2);
    else if (id == 9)
        applied = idOf(m_directions, step.direction, 10);
    else {
        double value = 0.0;
        if (!field_text::ParseTypedNumber(text, value) || value < 0.0)
            return false;
        for (const auto& numeric : NumericColumns())
            if (numeric.id == id) {
                step.*numeric.field =
                    UnitSystemManager::ToISO(UnitKeyAt(col).utf8_string(), m_displayUnitSystem.utf8_string(), value);
                step.lastInput = numeric.lastInput;
                applied = true;
            }
    }
    FillRow(row);
    return applied;
}

void RegSeqStepGrid::OnCellChanged(wxGridEvent& event)
{
    gui_utils::GuardHandler("VTRegSeqGrid::OnCellChanged", [&] {
        ApplyCellValue(event.GetRow(), event.GetCol(), GetCellValue(event.GetRow(), event.GetCol()));
    });
    event.Skip();
}

std::vector<uint32_t> RegSeqStepGrid::GetSelectedStepRows() const
{
    std::vector<uint32_t> rows;
    for (int row : const_cast<RegSeqStepGrid*>(this)->GetSelectedRows())
        rows.push_back(static_cast<uint32_t>(row));
    return rows;
}

std::vector<uint32_t> RegSeqStepGrid::GetSelectedAndRemoveableRows() const
{
    std::vector<uint32_t> rows;
    for (uint32_t row : GetSelectedStepRows()) {
        if (row >= m_steps.size())
            break;
        if (m_steps[row].removeable)
            rows.push_back(row);
    }
    return rows;
}

// Sub-panel -----------------------------------------------------------------------------------

VTRegSeqSubPanel::VTRegSeqSubPanel(iex::IEXProject* project, wxWindow* parent, int panelStatus, int id,
                                   const wxPoint& pos, const wxSize& size, long style, const wxSize& gridMinSize)
    : ModulePanelBase(project, parent, id, pos, size, style, wxString()), m_iexProject(project),
      m_panelStatus(panelStatus), m_gridMinSize(gridMinSize)
{
    ModulePanelBase::Create();
}

void VTRegSeqSubPanel::DoCreateControls()
{
    wxBoxSizer* main = CreateMainSizer();
    CreateSequenceGrid(main);
    CreateButtonRow(main);
    CreateRemarksCharCounter(main);
    CreateCommentCtrl();
    main->Add(m_remarks, 1, wxEXPAND | wxALL, 3);
    UpdateCharLimitCounter();
}

wxBoxSizer* VTRegSeqSubPanel::CreateMainSizer()
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    SetSizer(main);
    return main;
}

void VTRegSeqSubPanel::CreateSequenceGrid(wxSizer* main)
{
    m_grid = new RegSeqStepGrid(GetUnitSystemDisplay(), this, ID_GRID);
    m_grid->SetMinSize(m_gridMinSize);
    main->Add(m_grid, 2, wxEXPAND | wxALL, 3);
    AddLocalizeableCtrl(m_grid);
}

VtButton* VTRegSeqSubPanel::CreateButton(wxWindow* parent, wxSizer* sizer, int id, const wxString& label)
{
    auto* button = new VtButton(parent, id, label);
    sizer->Add(button, 0);
    AddLocalizeableCtrl(button);
    return button;
}

void VTRegSeqSubPanel::CreateButtonRow(wxSizer* main)
{
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (auto [bid, label] : {std::pair{ID_ADD, "Add"}, std::pair{ID_REMOVE, "Remove"},
                              std::pair{ID_MOVE_UP, "Move up"}, std::pair{ID_MOVE_DOWN, "Move down"}})
        m_buttons.push_back(CreateButton(this, buttons, bid, label));
    main->Add(buttons, 0, wxEXPAND);
}

void VTRegSeqSubPanel::CreateRemarksCharCounter(wxSizer* main)
{
    auto* counterRow = new wxBoxSizer(wxHORIZONTAL);
    counterRow->AddStretchSpacer();
    m_counter = new VtStaticText(this, wxID_ANY, wxEmptyString);
    counterRow->Add(m_counter, 0, wxEXPAND | wxALL, 3);
    main->Add(counterRow, 0, wxEXPAND | wxALL, 3);
}

void VTRegSeqSubPanel::CreateCommentCtrl()
{
    // Without Enter processing: the text is taken when the field loses the focus.
    // Made in two steps: the program's text fields take Enter as a commit, and here Enter starts
    // a new line of remarks.
    m_remarks = new VtTextCtrl();
    m_remarks->Create(this, ID_REMARKS, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    m_remarks->SetBackgroundColour(vt_colours::Editable());
    m_remarks->SetHint("Remarks");
    AddLocalizeableCtrl(m_remarks);
}

void VTRegSeqSubPanel::EnableButtons(bool enable)
{
    for (VtButton* button : m_buttons)
        button->Enable(enable);
}

void VTRegSeqSubPanel::DoBindEvents()
{
    // Bound on the page, not on the grid: the grid's own handler takes the entry into its step
    // first, and the change reaches the page as the event rises from the grid.
    Bind(wxEVT_GRID_CELL_CHANGED, &VTRegSeqSubPanel::OnGridCellChanged, this, ID_GRID);
    Bind(wxEVT_BUTTON, &VTRegSeqSubPanel::OnButtonAddClicked, this, ID_ADD);
    Bind(wxEVT_BUTTON, &VTRegSeqSubPanel::OnButtonRemoveClicked, this, ID_REMOVE);
    Bind(wxEVT_BUTTON, &VTRegSeqSubPanel::OnButtonMoveUpClicked, this, ID_MOVE_UP);
    Bind(wxEVT_BUTTON, &VTRegSeqSubPanel::OnButtonMoveDownClicked, this, ID_MOVE_DOWN);
    // The field makes no Enter event of its own (Enter starts a new line); one that reaches the
    // page is taken like the field losing the focus.
    Bind(wxEVT_TEXT_ENTER, &VTRegSeqSubPanel::OnRemarksTextEnter, this, ID_REMARKS);
    Bind(wxEVT_TEXT, &VTRegSeqSubPanel::OnRemarksTextChanged, this, ID_REMARKS);
    m_remarks->Bind(wxEVT_KILL_FOCUS, &VTRegSeqSubPanel::OnRemarksKillFocus, this);
}

void VTRegSeqSubPanel::OnRemarksKillFocus(wxFocusEvent& event)
{
    event.Skip();
    if (IsBeingDeleted() || m_remarks->IsBeingDeleted())
        return;
    gui_utils::GuardHandler("VTRegSeqSubPanel::OnRemarksKillFocus", [&] { HandleRemarksChanged(); });
}

void VTRegSeqSubPanel::OnRemarksTextChanged(wxCommandEvent& event)
{
    // The toolkit limits only single-line fields: longer remarks are cut to the limit.
    const wxString text = m_remarks->GetValue();
    if (text.length() > static_cast<size_t>(kRemarksLimit)) {
        const long at = std::min<long>(m_remarks->GetInsertionPoint(), kRemarksLimit);
        m_remarks->ChangeValue(text.Left(kRemarksLimit));
        m_remarks->SetInsertionPoint(at);
    }
    UpdateCharLimitCounter();
    event.Skip();
}

void VTRegSeqSubPanel::DoUpdateValues()
{
    if (!m_iexProject)
        return;
    try {
        m_iexProject->CalculateDesign();
    } catch (const std::exception& e) {
        // The text alone, with the editor's own source, in the project's log and the user's; the
        // page stays as it is.
        if (ILogger* logger = m_iexProject->GetLogger().Get())
            logger->Log(e.what(), LogSource{"vt_regseq_seq", "DoUpdateValues", __LINE__});
        wxLogger(wxLOG_Error, __FILE__, __LINE__, "DoUpdateValues", "vt_regseq_seq")
            .Log("%s", wxString::FromUTF8(e.what()));
    }
}

// The grid and the remarks are in the page's list of localizeable controls: a change of unit
// system or language reaches them through it.
void VTRegSeqSubPanel::DoUpdateUnits()
{
}

void VTRegSeqSubPanel::DoLocalize()
{
}

void VTRegSeqSubPanel::PostToSelf(const wxEventType& type)
{
    GetEventHandler()->QueueEvent(new wxCommandEvent(type, 0));
}

void VTRegSeqSubPanel::OnButton(const wxEventType& action)
{
    gui_utils::GuardHandler("VTRegSeqSubPanel::OnButton", [&] {
        SynchronizeProject();
        PostToSelf(action);
        SendChangeEvent();
        PostToSelf(VTRegSeqChangedEvent);
    });
}

void VTRegSeqSubPanel::OnButtonAddClicked(wxCommandEvent&)
{
    OnButton(RegSeqAddStepEvent);
}

void VTRegSeqSubPanel::OnButtonRemoveClicked(wxCommandEvent&)
{
    OnButton(RegSeqRemoveStepEvent);
}

void VTRegSeqSubPanel::OnButtonMoveUpClicked(wxCommandEvent&)
{
    OnButton(RegSeqMoveUpEvent);
}

void VTRegSeqSubPanel::OnButtonMoveDownClicked(wxCommandEvent&)
{
    OnButton(RegSeqMoveDownEvent);
}

void VTRegSeqSubPanel::HandleRemarksChanged()
{
    SynchronizeProject();
    PostToSelf(RegSeqRemarksChangedEvent);
    SendChangeEvent();
}

void VTRegSeqSubPanel::OnRemarksTextEnter(wxCommandEvent& event)
{
    gui_utils::GuardHandler("VTRegSeqSubPanel::OnRemarksTextEnter", [&] { HandleRemarksChanged(); });
    event.Skip();
}

void VTRegSeqSubPanel::OnGridCellChanged(wxGridEvent& event)
{
    gui_utils::GuardHandler("VTRegSeqSubPanel::OnGridCellChanged", [&] {
        PostToSelf(VTRegSeqChangedEvent);
        SendChangeEvent();
    });
    event.Skip();
}

void VTRegSeqSubPanel::UpdateCharLimitCounter()
{
    if (m_remarks && m_counter)
        m_counter->SetLabelText(
            wxString::Format("%zu/%d", static_cast<size_t>(m_remarks->GetValue().length()), kRemarksLimit));
}

void VTRegSeqSubPanel::SetData(const RegSeqUIData& data)
{
    if (!m_grid || !m_remarks)
        return;
    SetChoicesType(data.typeChoices);
    SetChoicesMedium(data.mediumChoices);
    SetChoicesDirection(data.directionChoices);
    SetRemarks(data.remarks);
    SetSequenceRows(data.steps);
    SelectRows(data.selectedRows);
}

RegSeqUIData VTRegSeqSubPanel::GetData() const
{
    RegSeqUIData data;
    if (!m_grid || !m_remarks)
        return data;
    data.typeChoices = GetChoicesType();
    data.mediumChoices = GetChoicesMedium();
    data.directionChoices = GetChoicesDirection();
    data.steps = GetSequenceRows();
    data.remarks = GetRemarks();
    return data;
}

VTRegSeqGrid::Choices VTRegSeqSubPanel::GetChoicesType() const
{
    return m_grid ? m_grid->GetChoicesType() : VTRegSeqGrid::Choices{};
}

VTRegSeqGrid::Choices VTRegSeqSubPanel::GetChoicesMedium() const
{
    return m_grid ? m_grid->GetChoicesMedium() : VTRegSeqGrid::Choices{};
}

VTRegSeqGrid::Choices VTRegSeqSubPanel::GetChoicesDirection() const
{
    return m_grid ? m_grid->GetChoicesDirection() : VTRegSeqGrid::Choices{};
}

// A replaced list takes effect at the next rebuild of the rows.
void VTRegSeqSubPanel::SetChoicesType(const VTRegSeqGrid::Choices& choices)
{
    if (m_grid)
        m_grid->SetChoicesType(choices);
}

void VTRegSeqSubPanel::SetChoicesMedium(const VTRegSeqGrid::Choices& choices)
{
    if (m_grid)
        m_grid->SetChoicesMedium(choices);
}

void VTRegSeqSubPanel::SetChoicesDirection(const VTRegSeqGrid::Choices& choices)
{
    if (m_grid)
        m_grid->SetChoicesDirection(choices);
}

std::vector<RegSeqStep> VTRegSeqSubPanel::GetSequenceRows() const
{
    return m_grid ? m_grid->GetSequenceRows() : std::vector<RegSeqStep>{};
}

void VTRegSeqSubPanel::SetSequenceRows(const std::vector<RegSeqStep>& steps)
{
    if (m_grid)
        m_grid->SetSequenceRows(steps);
}

wxString VTRegSeqSubPanel::GetRemarks() const
{
    return m_remarks ? m_remarks->GetValue() : wxString();
}

void VTRegSeqSubPanel::SetRemarks(const wxString& remarks)
{
    if (!m_remarks)
        return;
    m_remarks->ChangeValue(remarks);
    UpdateCharLimitCounter();
}

void VTRegSeqSubPanel::SelectRows(const std::vector<uint32_t>& rows)
{
    if (!m_grid)
        return;
    m_grid->ClearSelection();
    // A moved row's new place can lie outside the list (the first row moved up).
    for (uint32_t row : rows)
        if (row < m_grid->GetSequenceRows().size())
            m_grid->SelectRow(static_cast<int>(row), true);
}

std::vector<uint32_t> VTRegSeqSubPanel::GetSelectedRows() const
{
    return m_grid ? m_grid->GetSelectedStepRows() : std::vector<uint32_t>{};
}

std::vector<uint32_t> VTRegSeqSubPanel::GetSelectedAndRemoveableRows() const
{
    return m_grid ? m_grid->GetSelectedAndRemoveableRows() : std::vector<uint32_t>{};
}
