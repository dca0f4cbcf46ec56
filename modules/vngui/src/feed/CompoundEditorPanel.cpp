/*
 * Shows one compound in text fields, two choices and an element list, all fed from the single
 * record m_data. SetData replaces the record and refreshes the controls; Enter in an editable
 * field or a new choice reads the controls back into the record and posts an update event. Save
 * and Clear alter nothing here: they post events, and whoever has bound them answers with another
 * SetData.
 */
#include <vngui/feed/CompoundEditorPanel.h>

#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/CompoundElementListCtrl.h>
#include <vngui/panels/AnalysisPageSupport.h>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/wupdlock.h>

using analysis_pages::Tr;

// wxNewEventType hands out a fresh number for each type at start-up, so the values serve for
// binding within one run and must not be stored.
const wxEventTypeTag<wxCommandEvent> vtCOMPOUNDEDITORUPDATE_EVENT(wxNewEventType());
const wxEventTypeTag<wxCommandEvent> vtCOMPOUNDEDITORSAVE_EVENT(wxNewEventType());
const wxEventTypeTag<wxCommandEvent> vtCOMPOUNDEDITORCLEAR_EVENT(wxNewEventType());

namespace
{
// Significant digits, the limit replaces a value outside the range, trailing zeros dropped.
constexpr int kFieldFlags = Validator::MinCheck | Validator::MaxCheck | Validator::Clamp | Validator::TrimZeros;
} // namespace

CompoundEditorPanel::CompoundEditorPanel(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style)
{
    CreateControls();
    BindEvents();
}

// The sizer has to exist before the Add methods, which append to it from top to bottom: buttons,
// fields, list. UpdateButtons comes last because it sets the state of the button made by
// AddButtons.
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

// The validators hold pointers into m_data, so each field is tied to its member for the life of
// the panel. A member that moved or died earlier would leave a field writing through a dangling
// pointer.
void CompoundEditorPanel::AddHeaderFields()
{
    // Six columns; the number of rows follows from the cells added, so the order of the calls
    // below is the layout.
    m_grid = new wxGridSizer(6, 0, 0);
    // Without wxTE_PROCESS_ENTER a text control sends no wxEVT_TEXT_ENTER, and OnModelUpdate would
    // not run for it.
    const long edit = wxTE_PROCESS_ENTER;
    const long shown = wxTE_READONLY;
    AddLabelTextCombo(m_grid, Tr("Name"), ID_NAME, edit, TextEnterValidator(&m_data.name));
    AddLabelTextCombo(m_grid, Tr("Category"), ID_CATEGORY, edit, TextEnterValidator(&m_data.category));
    // Name and Category take two of the six columns; four empty cells fill the row, so that
    // Formula starts the next one.
    for (int i = 0; i < 4; ++i)
        m_grid->Add(1, 1);
    AddLabelTextCombo(m_grid, Tr("Formula"), ID_FORMULA, edit, TextEnterValidator(&m_data.formula));
    AddLabelTextCombo(m_grid, Tr("Valency"), ID_VALENCY, edit,
                      IntegerValidator(&m_data.valency, Significant, kFieldFlags, 0, 999999, 0));
    // The field holds pKa within 0 to 14: a typed 15 is taken as 14.
    AddLabelTextCombo(m_grid, Tr("pKa"), ID_PKA, edit,
                      DoubleValidator(&m_data.pKa, Significant, 6, kFieldFlags, 0.0, 14.0, 0.0));
    AddLabelSelectionBoxCombo(m_grid, Tr("Acid/Base"), ID_ACID_BASE,
                              {{0, "Neutral"}, {1, "Strong acid"}, {2, "Weak acid"}, {3, "Strong base"},
                               {4, "Weak base"}});
    // The first number is the stored kind, not the place in the list: "Cation" stands second but
    // stores 2, "Anion" stands third and stores 1.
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

// Stacks a label above its field in one grid cell. The id is what BindEvents uses to tell the
// fields apart.
void CompoundEditorPanel::AddLabelTextCombo(wxGridSizer* grid, const wxString& label, int id, long style,
                                            const wxValidator& validator)
{
    auto* cell = new wxBoxSizer(wxVERTICAL);
    cell->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALL, 3);
    auto* field = new VtTextCtrl(this, id, wxString(), wxDefaultPosition, wxDefaultSize, style, validator);
    // Only fields the user can edit get the tint; read-only ones keep the default background.
    if (!(style & wxTE_READONLY))
        field->SetBackgroundColour(wxColour(255, 248, 208));
    cell->Add(field, 0, wxALL, 3);
    grid->Add(cell, 0, wxALL, 3);
}

// The choice gets no validator, so its value travels through UpdateSelectionBoxes and
// TransferSelectionDataFromWindow instead.
void CompoundEditorPanel::AddLabelSelectionBoxCombo(wxGridSizer* grid, const wxString& label, int id,
                                                    const vtChoice::Entries& entries)
{
    auto* cell = new wxBoxSizer(wxVERTICAL);
    cell->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALL, 3);
    // Only the texts are translated; the ids stay, so the stored kind does not depend on the
    // language.
    vtChoice::Entries translated;
    for (const auto& [entryId, text] : entries)
        translated.emplace_back(entryId, wxGetTranslation(text));
    cell->Add(new vtChoice(translated, this, id), 0, wxALL, 3);
    grid->Add(cell, 0, wxALL, 3);
}

// Command events rise from a child to its parent, which is why binding on the panel by id is
// enough. The read-only fields are left out, as they only show values.
void CompoundEditorPanel::BindEvents()
{
    for (int id : {ID_NAME, ID_FORMULA, ID_VALENCY, ID_PKA, ID_OXIDATION, ID_CATEGORY})
        Bind(wxEVT_TEXT_ENTER, &CompoundEditorPanel::OnModelUpdate, this, id);
    Bind(wxEVT_CHOICE, &CompoundEditorPanel::OnModelUpdate, this, ID_ACID_BASE);
    Bind(wxEVT_CHOICE, &CompoundEditorPanel::OnModelUpdate, this, ID_IONIC_CHARGE);
    Bind(wxEVT_BUTTON, &CompoundEditorPanel::OnSaveClick, this, ID_SAVE);
    Bind(wxEVT_BUTTON, &CompoundEditorPanel::OnClearClick, this, ID_CLEAR);
}

// Copies into the existing m_data, so the validators' pointers stay valid. Filling the text fields
// raises no Enter event, so a refresh does not set off another update through them.
void CompoundEditorPanel::SetData(const Data& data)
{
    m_data = data;
    UpdateDisplay();
}

void CompoundEditorPanel::UpdateDisplay()
{
    // Holds back repainting until the method returns, so the steps below appear as one change.
    wxWindowUpdateLocker freeze(this);
    TransferDataToWindow();
    UpdateSelectionBoxes();
    UpdateElementList();
    UpdateButtons();
}

// Gives null when no window has the id or it is of another type; callers test for that.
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

// Returns true if at least one stored kind was replaced: with 1 stored and the entry of id 2
// chosen, the member becomes 2 and the result is true.
bool CompoundEditorPanel::TransferSelectionDataFromWindow()
{
    bool changed = false;
    // A choice without a selection (a kind the list does not offer) keeps the stored kind.
    auto take = [&changed](vtChoice* choice, int& value) {
        if (!choice || choice->GetSelection() == wxNOT_FOUND)
            return;
        const int id = static_cast<int>(choice->GetID());
        // Keeps a difference found by the first call when the second choice is unchanged.
        changed = changed || id != value;
        value = id;
    };
    take(GetChoiceControl(ID_ACID_BASE), m_data.conjugate);
    take(GetChoiceControl(ID_IONIC_CHARGE), m_data.ionicCharge);
    return changed;
}

// Save is offered only while the record is marked as not saved.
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

// Both transfers come before the post, so a handler that calls GetData finds the new values. The
// event is posted even if no value differs.
void CompoundEditorPanel::OnModelUpdate(wxCommandEvent&)
{
    gui_utils::GuardHandler("CompoundEditorPanel::OnModelUpdate", [&] {
        TransferDataFromWindow();
        TransferSelectionDataFromWindow();
        PostUICallbackUpdateEvent();
    });
}

// Tests the record, not the controls, and reports one problem at a time, the name first. The save
// event goes out only when both texts are present.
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

// wxPostEvent queues a copy, so the temporary may die here. The handler runs later from the event
// loop, after the control's own event is finished, and can then refill the controls.
void CompoundEditorPanel::Post(const wxEventTypeTag<wxCommandEvent>& type)
{
    wxPostEvent(this, wxCommandEvent(type, 0));
}
