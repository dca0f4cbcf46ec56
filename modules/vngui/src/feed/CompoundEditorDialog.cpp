#include <vngui/feed/CompoundEditorDialog.h>

#include <vngui/app/ApplicationIcon.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtTextCtrl.h>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/wupdlock.h>

const wxEventTypeTag<wxCommandEvent> vtCOMPOUNDEDITORUPDATE_EVENT(wxNewEventType());
const wxEventTypeTag<wxCommandEvent> vtCOMPOUNDEDITORSAVE_EVENT(wxNewEventType());
const wxEventTypeTag<wxCommandEvent> vtCOMPOUNDEDITORCLEAR_EVENT(wxNewEventType());

namespace
{
wxString Tr(const char* text)
{
    return wxGetTranslation(wxString::FromUTF8(text));
}

// Significant digits, the limit replaces a value outside the range, trailing zeros dropped.
constexpr int kFieldFlags = Validator::MinCheck | Validator::MaxCheck | Validator::Clamp | Validator::TrimZeros;
} // namespace

// ---- element list -------------------------------------------------------------------------------

CompoundElementListCtrl::CompoundElementListCtrl(wxWindow* parent, int id)
    : wxListView(parent, id, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_VIRTUAL)
{
    SetItemCount(0);
    AddColumns();
}

void CompoundElementListCtrl::AddColumns()
{
    for (const char* header : {"Element", "Name", "Count", "Atomic mass", "Class", "Atomic number", "Electron config",
                               "Group 1", "Group 2", "Period", "State", "E-1 Oxidation numbers", "Oxidation number"})
        AppendColumn(Tr(header), wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE_USEHEADER);
}

long CompoundElementListCtrl::InsertRows(const std::vector<Compound::CompoundElement>& elements)
{
    Hide();
    m_elements = elements;
    SetItemCount(static_cast<long>(m_elements.size()));
    AutoSizeHeaders();
    Show();
    Refresh();
    return GetItemCount();
}

long CompoundElementListCtrl::InsertRow(const Compound::CompoundElement& element)
{
    Hide();
    m_elements.push_back(element);
    SetItemCount(static_cast<long>(m_elements.size()));
    Show();
    Refresh();
    return GetItemCount();
}

void CompoundElementListCtrl::ClearList()
{
    Hide();
    m_elements.clear();
    SetItemCount(0);
    Show();
}

void CompoundElementListCtrl::AutoSizeHeaders()
{
    for (int c = 0; c < GetColumnCount(); ++c)
        SetColumnWidth(c, wxLIST_AUTOSIZE_USEHEADER);
}

Compound::CompoundElement CompoundElementListCtrl::GetItem(unsigned row) const
{
    return row < m_elements.size() ? m_elements[row] : Compound::CompoundElement();
}

wxString CompoundElementListCtrl::OnGetItemText(long item, long column) const
{
    if (item < 0 || static_cast<std::size_t>(item) >= m_elements.size())
        return {};
    const Compound::CompoundElement& e = m_elements[static_cast<std::size_t>(item)];
    auto tr = [](const std::string& text) { return wxGetTranslation(wxString::FromUTF8(text)); };
    switch (column)
    {
    // The symbol is shown as it is: it is no word of any language, and translated as one it
    // reads as another ("No", nobelium, is "Nein" in German).
    case 0: return wxString::FromUTF8(e.element);
    case 1: return tr(e.name);
    case 2: return wxString::Format("%d", e.count);
    case 3: return wxString() << e.atomicmass;
    case 4: return tr(e.elementClass);
    case 5: return wxString::Format("%d", e.atomicnumber);
    case 6: return wxString::FromUTF8(e.electronconfig);
    case 7: return wxString::Format("%d", e.group1);
    case 8: return wxString::FromUTF8(e.group2);
    case 9: return wxString::Format("%d", e.period);
    case 10: return tr(e.state);
    case 11: return wxString::FromUTF8(e.oxidationnumbers);
    case 12: return wxString::Format("%d", e.oxnumbercommon);
    default: return {};
    }
}

// ---- panel --------------------------------------------------------------------------------------

CompoundEditorPanel::CompoundEditorPanel(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style)
{
    CreateControls();
    BindEvents();
}

void CompoundEditorPanel::CreateControls()
{
    m_mainSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_mainSizer);
    AddButtons();
    AddHeaderFields();
    AddListControl();
    UpdateButtons();
}

void CompoundEditorPanel::AddButtons()
{
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_saveButton = new wxButton(this, ID_SAVE, "Save");
    m_clearButton = new wxButton(this, ID_CLEAR, "Clear");
    buttons->Add(m_saveButton, 0, wxALL, 3);
    buttons->Add(m_clearButton, 0, wxALL, 3);
    m_mainSizer->Add(buttons, 0, wxALL, 10);
}

void CompoundEditorPanel::AddHeaderFields()
{
    m_grid = new wxGridSizer(6, 0, 0);
    const long edit = wxTE_PROCESS_ENTER;
    const long shown = wxTE_READONLY;
    AddLabelTextCombo(m_grid, Tr("Name"), ID_NAME, edit, TextEnterValidator(&m_data.name));
    AddLabelTextCombo(m_grid, Tr("Category"), ID_CATEGORY, edit, TextEnterValidator(&m_data.category));
    for (int i = 0; i < 4; ++i)
        m_grid->Add(1, 1);
    AddLabelTextCombo(m_grid, Tr("Formula"), ID_FORMULA, edit, TextEnterValidator(&m_data.formula));
    AddLabelTextCombo(m_grid, Tr("Valency"), ID_VALENCY, edit,
                      IntegerValidator(&m_data.valency, Significant, kFieldFlags, 0, 999999, 0));
    AddLabelTextCombo(m_grid, Tr("pKa"), ID_PKA, edit,
                      DoubleValidator(&m_data.pKa, Significant, 6, kFieldFlags, 0.0, 14.0, 0.0));
    AddLabelSelectionBoxCombo(m_grid, Tr("Acid/Base"), ID_ACID_BASE,
                              {{0, "Neutral"}, {1, "Strong acid"}, {2, "Weak acid"}, {3, "Strong base"},
                               {4, "Weak base"}});
    AddLabelSelectionBoxCombo(m_grid, Tr("Ionic charge"), ID_IONIC_CHARGE, {{0, "Neutral"}, {2, "Cation"}, {1, "Anion"}});
    AddLabelTextCombo(m_grid, Tr("Oxidation number"), ID_OXIDATION, edit,
                      IntegerValidator(&m_data.oxidationNumber, Significant, kFieldFlags, 0, 999999, 0));
    AddLabelTextCombo(m_grid, Tr("Molweight [g/mol]"), ID_MOLWEIGHT, shown,
                      DoubleValidator(&m_data.molarWeight, Significant, 6, kFieldFlags, 0.0, 999999.0, 0.0));
    AddLabelTextCombo(m_grid, Tr("E-1 Oxidation numbers"), ID_BASE_OXIDATION, shown,
                      TextEnterValidator(&m_data.baseElementOxidationNumbers));
    AddLabelTextCombo(m_grid, Tr("Ka"), ID_KA, shown,
                      DoubleValidator(&m_data.ka, Significant, 6, kFieldFlags, 0.0, 999999.0, 0.0));
    AddLabelTextCombo(m_grid, Tr("pKb"), ID_PKB, shown,
                      DoubleValidator(&m_data.pKb, Significant, 6, kFieldFlags, 0.0, 999999.0, 0.0));
    AddLabelTextCombo(m_grid, Tr("Kb"), ID_KB, shown,
                      DoubleValidator(&m_data.kb, Significant, 6, kFieldFlags, 0.0, 999999.0, 0.0));
    AddLabelTextCombo(m_grid, Tr("Molweight fraction base element") + " [%]", ID_BASE_FRACTION, shown,
                      DoubleValidator(&m_data.baseElementFraction, Significant, 6, kFieldFlags, 0.0, 999999.0, 0.0));
    m_mainSizer->Add(m_grid, 0, wxALL, 10);
}

void CompoundEditorPanel::AddListControl()
{
    m_list = new CompoundElementListCtrl(this, wxID_ANY);
    m_mainSizer->Add(m_list, 1, wxEXPAND);
}

void CompoundEditorPanel::AddLabelTextCombo(wxGridSizer* grid, const wxString& label, int id, long style,
                                            const wxValidator& validator)
{
    auto* cell = new wxBoxSizer(wxVERTICAL);
    cell->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALL, 3);
    auto* field = new VtTextCtrl(this, id, wxString(), wxDefaultPosition, wxDefaultSize, style, validator);
    if (!(style & wxTE_READONLY))
        field->SetBackgroundColour(wxColour(255, 248, 208));
    cell->Add(field, 0, wxALL, 3);
    grid->Add(cell, 0, wxALL, 3);
}

void CompoundEditorPanel::AddLabelSelectionBoxCombo(wxGridSizer* grid, const wxString& label, int id,
                                                    const vtChoice::Entries& entries)
{
    auto* cell = new wxBoxSizer(wxVERTICAL);
    cell->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALL, 3);
    vtChoice::Entries translated;
    for (const auto& [entryId, text] : entries)
        translated.emplace_back(entryId, wxGetTranslation(text));
    cell->Add(new vtChoice(translated, this, id), 0, wxALL, 3);
    grid->Add(cell, 0, wxALL, 3);
}

void CompoundEditorPanel::BindEvents()
{
    for (int id : {ID_NAME, ID_FORMULA, ID_VALENCY, ID_PKA, ID_OXIDATION, ID_CATEGORY})
        Bind(wxEVT_TEXT_ENTER, &CompoundEditorPanel::OnModelUpdate, this, id);
    Bind(wxEVT_CHOICE, &CompoundEditorPanel::OnModelUpdate, this, ID_ACID_BASE);
    Bind(wxEVT_CHOICE, &CompoundEditorPanel::OnModelUpdate, this, ID_IONIC_CHARGE);
    Bind(wxEVT_BUTTON, &CompoundEditorPanel::OnSaveClick, this, ID_SAVE);
    Bind(wxEVT_BUTTON, &CompoundEditorPanel::OnClearClick, this, ID_CLEAR);
}

void CompoundEditorPanel::SetData(const Data& data)
{
    m_data = data;
    UpdateDisplay();
}

void CompoundEditorPanel::UpdateDisplay()
{
    wxWindowUpdateLocker freeze(this);
    TransferDataToWindow();
    UpdateSelectionBoxes();
    UpdateElementList();
    UpdateButtons();
}

vtChoice* CompoundEditorPanel::GetChoiceControl(int id) const
{
    return dynamic_cast<vtChoice*>(FindWindow(id));
}

void CompoundEditorPanel::SetSelectionBoxValue(int choiceId, int entryId)
{
    if (vtChoice* choice = GetChoiceControl(choiceId))
        choice->SetDefault(entryId);
}

void CompoundEditorPanel::UpdateSelectionBoxes()
{
    SetSelectionBoxValue(ID_ACID_BASE, m_data.conjugate);
    SetSelectionBoxValue(ID_IONIC_CHARGE, m_data.ionicCharge);
}

bool CompoundEditorPanel::TransferSelectionDataFromWindow()
{
    bool changed = false;
    // A choice without a selection (a kind the list does not offer) keeps the stored kind.
    auto take = [&changed](vtChoice* choice, int& value) {
        if (!choice || choice->GetSelection() == wxNOT_FOUND)
            return;
        const int id = static_cast<int>(choice->GetID());
        changed = changed || id != value;
        value = id;
    };
    take(GetChoiceControl(ID_ACID_BASE), m_data.conjugate);
    take(GetChoiceControl(ID_IONIC_CHARGE), m_data.ionicCharge);
    return changed;
}

void CompoundEditorPanel::UpdateButtons()
{
    if (m_saveButton)
        m_saveButton->Enable(!m_data.saved);
}

void CompoundEditorPanel::UpdateElementList()
{
    if (m_list)
        m_list->InsertRows(m_data.elements);
}

void CompoundEditorPanel::OnModelUpdate(wxCommandEvent&)
{
    gui_utils::GuardHandler("CompoundEditorPanel::OnModelUpdate", [&] {
        TransferDataFromWindow();
        TransferSelectionDataFromWindow();
        PostUICallbackUpdateEvent();
    });
}

void CompoundEditorPanel::OnSaveClick(wxCommandEvent&)
{
    gui_utils::GuardHandler("CompoundEditorPanel::OnSaveClick", [&] {
        if (m_data.name.empty())
            gui_utils::ShowMessage(Tr("Please enter a name"), "Error", wxOK | wxICON_ERROR, this);
        else if (m_data.formula.empty())
            gui_utils::ShowMessage(Tr("Please enter a formula"), "Error", wxOK | wxICON_ERROR, this);
        else
            PostUICallbackSaveEvent();
    });
}

void CompoundEditorPanel::OnClearClick(wxCommandEvent&)
{
    PostUICallbackClearEvent();
}

void CompoundEditorPanel::CreateMainSizer()
{
    m_mainSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_mainSizer);
}

void CompoundEditorPanel::PostUICallbackUpdateEvent()
{
    Post(vtCOMPOUNDEDITORUPDATE_EVENT);
}

void CompoundEditorPanel::PostUICallbackSaveEvent()
{
    Post(vtCOMPOUNDEDITORSAVE_EVENT);
}

void CompoundEditorPanel::PostUICallbackClearEvent()
{
    Post(vtCOMPOUNDEDITORCLEAR_EVENT);
}

void CompoundEditorPanel::Post(const wxEventTypeTag<wxCommandEvent>& type)
{
    wxPostEvent(this, wxCommandEvent(type, 0));
}

// ---- controller ---------------------------------------------------------------------------------

CompoundEditorPanelController::CompoundEditorPanelController(Compound* compound, CompoundEditorPanel* panel)
    : m_compound(compound), m_copy(*compound), m_panel(panel)
{
    m_panel->Bind(vtCOMPOUNDEDITORUPDATE_EVENT, &CompoundEditorPanelController::OnUpdate, this);
    m_panel->Bind(vtCOMPOUNDEDITORSAVE_EVENT, &CompoundEditorPanelController::OnSave, this);
    m_panel->Bind(vtCOMPOUNDEDITORCLEAR_EVENT, &CompoundEditorPanelController::OnClear, this);
    UpdatePanel();
}

CompoundEditorPanelController::~CompoundEditorPanelController()
{
    m_panel->Unbind(vtCOMPOUNDEDITORUPDATE_EVENT, &CompoundEditorPanelController::OnUpdate, this);
    m_panel->Unbind(vtCOMPOUNDEDITORSAVE_EVENT, &CompoundEditorPanelController::OnSave, this);
    m_panel->Unbind(vtCOMPOUNDEDITORCLEAR_EVENT, &CompoundEditorPanelController::OnClear, this);
}

void CompoundEditorPanelController::OnUpdate(wxCommandEvent&)
{
    gui_utils::GuardHandler("CompoundEditorPanelController::OnUpdate", [&] {
        m_saved = false;
        ReadFromPanel();
        UpdatePanel();
    });
}

void CompoundEditorPanelController::OnSave(wxCommandEvent&)
{
    gui_utils::GuardHandler("CompoundEditorPanelController::OnSave", [&] {
        m_saved = true;
        ReadFromPanel();
        *m_compound = m_copy;
        UpdatePanel();
    });
}

void CompoundEditorPanelController::OnClear(wxCommandEvent&)
{
    gui_utils::GuardHandler("CompoundEditorPanelController::OnClear", [&] {
        m_saved = true;
        m_copy.Clear();
        UpdatePanel();
    });
}

void CompoundEditorPanelController::ReadFromPanel()
{
    const CompoundEditorPanel::Data data = m_panel->GetData();
    const std::string formula = data.formula.utf8_string();
    // A formula that cannot be read is refused with the reason; the compound keeps the formula
    // it had, so that a typing error never silently empties it.
    const std::string problem =
        formula.empty() || !m_copy.GetParser() ? std::string() : m_copy.GetParser()->Explain(formula);
    if (problem.empty())
        m_copy.SetFormula(formula);
    else
        gui_utils::ShowMessage(wxString::Format(Tr("The formula \"%s\" cannot be read: %s"), data.formula,
                                                wxGetTranslation(wxString::FromUTF8(problem))),
                               Tr("Compound editor"), wxOK | wxICON_ERROR, m_panel);
    m_copy.SetPKa(data.pKa);
    m_copy.valency = static_cast<int>(data.valency);
    m_copy.name = data.name.utf8_string();
    m_copy.SetConjugate(data.conjugate);
    m_copy.ionicCharge = data.ionicCharge;
    m_copy.oxidationNrCommon = static_cast<int>(data.oxidationNumber);
    m_copy.category = data.category.utf8_string();
}

void CompoundEditorPanelController::UpdatePanel()
{
    CompoundEditorPanel::Data d;
    d.name = wxString::FromUTF8(m_copy.name);
    d.formula = wxString::FromUTF8(m_copy.formula);
    d.oxidationNumber = m_copy.oxidationNrCommon;
    d.valency = m_copy.valency;
    d.pKa = m_copy.pKa;
    d.ka = m_copy.ka;
    d.pKb = m_copy.pKb;
    d.kb = m_copy.kb;
    d.conjugate = m_copy.conjugate;
    d.ionicCharge = m_copy.ionicCharge;
    d.molarWeight = m_copy.molarWeight;
    d.baseElementFraction = m_copy.baseElementFraction;
    d.baseElementOxidationNumbers = wxString::FromUTF8(m_copy.baseElementOxidationNumbers);
    d.category = wxString::FromUTF8(m_copy.category);
    d.elements = m_copy.elements;
    d.saved = m_saved;
    m_panel->SetData(d);
}

// ---- dialog -------------------------------------------------------------------------------------

CompoundEditorDialog::CompoundEditorDialog(Compound& compound, wxWindow* parent, int id, const wxString& title,
                                           const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    Create(compound);
    BindEvents();
}

CompoundEditorDialog::~CompoundEditorDialog() = default;

void CompoundEditorDialog::Create(Compound& compound)
{
    SetIcon(ui::ApplicationIcon());
    m_sizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(m_sizer);
    m_panel = new CompoundEditorPanel(this, wxID_ANY);
    m_controller.reset();
    m_controller = std::make_unique<CompoundEditorPanelController>(&compound, m_panel);
    m_sizer->Add(m_panel, 1, wxEXPAND);
}

void CompoundEditorDialog::BindEvents()
{
    Bind(wxEVT_CLOSE_WINDOW, &CompoundEditorDialog::OnCloseWindow, this);
    m_panel->Bind(vtCOMPOUNDEDITORSAVE_EVENT, &CompoundEditorDialog::OnSaveClick, this);
}

void CompoundEditorDialog::OnCloseWindow(wxCloseEvent& event)
{
    if (!IsSaved() && event.CanVeto() &&
        gui_utils::ShowMessage(Tr("There are unsaved changes. Do you really want to close?"), Tr("Close editor"),
                               wxYES_NO | wxICON_INFORMATION, this) != wxYES)
    {
        event.Veto();
        return;
    }
    event.Skip();
}

void CompoundEditorDialog::OnSaveClick(wxCommandEvent& event)
{
    if (IsModal())
        EndModal(wxID_SAVE);
    else
        SetReturnCode(wxID_SAVE);
    event.Skip();
}
