#include <vngui/controls/AutoComboBox.h>
#include <vngui/controls/DropDownWidth.h>

#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/detail/DataCombination.h>
#include <vngui/controls/TranslatedEntries.h>

#include <algorithm>
#include <stdexcept>

// --- wxAutoComboBox ----------------------------------------------------------------------

wxAutoComboBox::wxAutoComboBox() = default;

wxAutoComboBox::wxAutoComboBox(wxWindow* parent, int id, const wxString& value, const wxPoint& pos,
                               const wxSize& size, const wxArrayString& choices, long style,
                               const wxValidator& validator, const wxString& name)
{
    // Made here rather than by the base's constructor, so that the entries go through this class's
    // filling of the list (the base's constructor fills it as the base).
    Create(parent, id, value, pos, size, choices, style, validator, name);
    Bind(wxEVT_KEY_UP, &wxAutoComboBox::OnKeyUp, this);
    Bind(wxEVT_KILL_FOCUS, &wxAutoComboBox::OnFocusLost, this);
}

void wxAutoComboBox::OnFocusLost(wxFocusEvent& event)
{
    event.Skip();
}

void wxAutoComboBox::OnKeyUp(wxKeyEvent& event)
{
    gui_utils::GuardHandler("wxAutoComboBox::OnKeyUp", [&] {
        SetLastKeyCode(event.GetKeyCode());
        ProcessTextInput();
        DispatchComboBoxSelectedEventToParent();
    });
}

void wxAutoComboBox::ProcessTextInput()
{
    if (GetValue().empty()) {
        SelectFirstListItem();
        return;
    }
    if (!IsSearchableKey())
        return;
    CompareInputWithListItems();
    SelectMatchingListItem();
    UpdateMarkedText();
}

void wxAutoComboBox::CompareInputWithListItems()
{
    ResetSearchResults();
    // Falls back to ever shorter prefixes; an empty prefix matches the first item, so the loop
    // ends after at most (text length + 1) rounds.
    while (IsCharLeftToProcess()) {
        FindMatchingListItemIndex();
        if (IsItemFound())
            break;
        UpdateInsertCursorPosition();
    }
    if (m_insertPosition < 0)
        m_insertPosition = 0;
}

void wxAutoComboBox::FindMatchingListItemIndex()
{
    const wxString prefix = GetValueUpToInsertCursorPosition();
    for (unsigned int i = 0, count = GetCount(); i < count; ++i) // counted once: by walking them
        if (IsPartialMatchNoCase(GetString(i), prefix)) {
            m_foundIndex = static_cast<int>(i);
            return;
        }
}

void wxAutoComboBox::UpdateInsertCursorPosition()
{
    if (!IsItemFound())
        --m_insertPosition;
}

void wxAutoComboBox::ResetSearchResults()
{
    m_foundIndex = -1;
    m_insertPosition = static_cast<int>(GetInsertCursorPosition());
}

long wxAutoComboBox::GetInsertCursorPosition() const
{
    long from = 0;
    long to = 0;
    GetSelection(&from, &to);
    return from;
}

wxString wxAutoComboBox::GetValueUpToInsertCursorPosition() const
{
    return GetValue().Left(static_cast<size_t>(std::max(0, m_insertPosition)));
}

bool wxAutoComboBox::IsPartialMatchNoCase(const wxString& item, const wxString& prefix)
{
    if (item.length() < prefix.length())
        return false;
    return item.Left(prefix.length()).CmpNoCase(prefix) == 0;
}

void wxAutoComboBox::SelectFirstListItem()
{
    if (GetCount() > 0)
        SetSelection(0);
}

void wxAutoComboBox::SelectMatchingListItem()
{
    SetSelectionToFoundIndex();
}

void wxAutoComboBox::SetSelectionToFoundIndex()
{
    SetSelection(m_foundIndex);
}

void wxAutoComboBox::UpdateMarkedText()
{
    if (IsEnterKey())
        RemoveTextMarking();
    else
        MarkTextAfterInsertCursorPosition();
}

void wxAutoComboBox::RemoveTextMarking()
{
    SetInsertionPointEnd();
    const long end = GetLastPosition();
    wxComboBox::SetSelection(end, end);
}

void wxAutoComboBox::MarkTextAfterInsertCursorPosition()
{
    wxComboBox::SetSelection(m_insertPosition, GetLastPosition());
}

void wxAutoComboBox::DispatchComboBoxSelectedEventToParent()
{
    wxCommandEvent event(wxEVT_COMBOBOX, GetId());
    event.SetEventObject(this);
    ProcessWindowEvent(event);
}

bool wxAutoComboBox::IsBackspace() const { return m_lastKeyCode == WXK_BACK; }
bool wxAutoComboBox::IsEnterKey() const { return m_lastKeyCode == WXK_RETURN || m_lastKeyCode == WXK_NUMPAD_ENTER; }
bool wxAutoComboBox::IsUpArrowKey() const { return m_lastKeyCode == WXK_UP; }
bool wxAutoComboBox::IsDownArrowKey() const { return m_lastKeyCode == WXK_DOWN; }
bool wxAutoComboBox::IsLeftArrowKey() const { return m_lastKeyCode == WXK_LEFT; }
bool wxAutoComboBox::IsRightArrowKey() const { return m_lastKeyCode == WXK_RIGHT; }

bool wxAutoComboBox::IsSearchableKey() const
{
    return !(IsBackspace() || IsLeftArrowKey() || IsUpArrowKey() || IsRightArrowKey() || IsDownArrowKey());
}

// --- vtAutoComboBox ----------------------------------------------------------------------

namespace {
wxArrayString TranslatedTexts(const vtAutoComboBox::Entries& entries)
{
    wxArrayString texts;
    for (const auto& e : entries)
        texts.Add(gui_utils::Translate(e.second));
    return texts;
}
} // namespace

vtAutoComboBox::vtAutoComboBox(const Entries& entries, wxWindow* parent, int id, const wxString& value,
                               const wxPoint& pos, const wxSize& size, long style, const wxValidator& validator,
                               const wxString& name)
    : wxAutoComboBox(parent, id, value, pos, size, TranslatedTexts(entries), style, validator, name),
      m_entries(entries)
{
}

wxString vtAutoComboBox::GetID() const
{
    const int sel = GetSelection();
    if (sel < 0 || static_cast<size_t>(sel) >= m_entries.size())
        throw std::out_of_range("vtAutoComboBox::GetID: no selection");
    return m_entries[static_cast<size_t>(sel)].first;
}

void vtAutoComboBox::Set(const Entries& entries)
{
    if (&entries != &m_entries)
        m_entries = entries;
    wxComboBox::Set(TranslatedTexts(m_entries));
    // Untyped client data, none stored.
    if (GetCount() > 0 && !HasClientData())
        wxItemContainer::SetClientData(0, nullptr);
    drop_down::FitToEntries(this);
}

void vtAutoComboBox::SetDefault(const wxString& id)
{
    int found = wxNOT_FOUND;
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].first == id) {
            found = static_cast<int>(i);
            break;
        }
    SetSelection(found);
    SendSelectionChangedEvent(wxEVT_COMBOBOX);
}

void vtAutoComboBox::SelectWithEvent(unsigned int position)
{
    SetSelection(static_cast<int>(position));
    SendSelectionChangedEvent(wxEVT_COMBOBOX);
}

void vtAutoComboBox::Localize()
{
    const int sel = GetSelection();
    gui_utils::ShowEntriesTranslated(*this, m_entries.size(), [this](size_t i) { return m_entries[i].second; });
    if (sel != wxNOT_FOUND)
        SetSelection(sel);
    // Translated entries can run longer: the box widens to show the chosen one whole.
    if (drop_down::FitToEntries(this) && GetParent())
        GetParent()->Layout();
}

// --- vtAutoComboBoxCombination -----------------------------------------------------------


vtAutoComboBoxCombination::vtAutoComboBoxCombination(wxWindow* parent, int id, const wxString& label,
                                                     DetailData* detail, wxSizer* sizer,
                                                     vtAutoComboBox::Entries entries, const wxString& value,
                                                     const wxPoint&, const wxString&, const wxSize& size,
                                                     wxString unitSystem, wxColour colour,
                                                     wxAlignment labelAlignment)
    : m_label(new wxStaticText(parent, wxID_STATIC, label)), m_sizer(sizer), m_labelText(label), m_detail(detail),
      m_unitSystem(std::move(unitSystem)), m_parent(parent), m_labelAlignment(labelAlignment)
{
    if (!m_detail)
        throw std::invalid_argument("vtAutoComboBoxCombination: no detail");
    m_control = new vtAutoComboBox(entries, parent, id, value, wxDefaultPosition, size, 0, wxDefaultValidator,
                                   wxChoiceNameStr);
    InitCtrls(colour);
    SetDefault(m_detail->GetStringValue());
}

void vtAutoComboBoxCombination::InitCtrls(const wxColour& colour)
{
    m_control->SetBackgroundColour(colour);
    if (!m_sizer)
        m_sizer = new wxBoxSizer(wxHORIZONTAL);
    m_sizer->Add(m_label, 0, RowSizerFlags(m_sizer, m_labelAlignment | wxALIGN_CENTER_VERTICAL));
    m_sizer->Add(m_control, 0, RowSizerFlags(m_sizer, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP), 3);
    m_control->Bind(wxEVT_COMBOBOX, &vtAutoComboBoxCombination::OnFieldUpdate, this);
}

void vtAutoComboBoxCombination::SetDefault(wxString id)
{
    m_control->SetDefault(id);
}

void vtAutoComboBoxCombination::Localize(const std::string&)
{
    m_label->SetLabel(gui_utils::Translate(m_labelText));
    m_control->Localize();
}

void vtAutoComboBoxCombination::EnableCtrl(bool enable)
{
    if (m_control)
        m_control->Enable(enable);
}

void vtAutoComboBoxCombination::OnFieldUpdate(wxCommandEvent&)
{
    gui_utils::GuardHandler("vtAutoComboBoxCombination::OnFieldUpdate", [&] {
        const int sel = m_control->GetSelection();
        if (sel == wxNOT_FOUND)
            return;
        const wxString shown = m_control->GetString(static_cast<unsigned>(sel));
        if (shown == m_lastSelection)
            return;
        m_lastSelection = shown;
        m_detail->SetValue(m_control->GetID());
        events::SendEvent(m_parent, vtCHANGE_EVENT, m_control->GetId(), 0, wxString());
    });
}
