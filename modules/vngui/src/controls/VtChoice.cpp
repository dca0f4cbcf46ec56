/*
 * Drop-down lists that show translated texts while the untranslated entries stay in a vector,
 * where list position n stands for element n. Each control finds its selection from a DetailData
 * and writes a pick back to it, but the stored value differs: vtChoice keeps the untranslated
 * text, VtChoiceCombination the numeric id, vtChoiceAdv the string id and vtChoiceT the key.
 * Filling the list loses the selection, so the entries must be in place before a selection is
 * made. Selecting from code raises no wxEVT_CHOICE; handlers for that event deal with picks.
 */
#include <vngui/controls/VtChoice.h>
#include <vngui/controls/VtChoiceT.h>

#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/TranslatedEntries.h>
#include <vngui/detail/DataCombination.h>

#include <algorithm>
#include <stdexcept>

namespace {
// Gives one text per entry in the same order, which the lookups by list position depend on; a
// style that sorts the list would break the match.
wxArrayString TranslatedTexts(const vtChoice::Entries& entries)
{
    wxArrayString texts;
    for (const auto& e : entries)
        texts.Add(gui_utils::Translate(e.second));
    return texts;
}

wxArrayString TranslatedTexts(const std::vector<vtChoiceAdv::Item>& items)
{
    wxArrayString texts;
    for (const auto& i : items)
        texts.Add(gui_utils::Translate(i.text));
    return texts;
}
} // namespace

// --- vtChoice ----------------------------------------------------------------------------

// Made here rather than by the base's constructor, so that the entries go through this class's
// filling of the list (the base's constructor fills it as the base).
vtChoice::vtChoice(const Entries& entries, DetailData* detail, wxWindow* parent, int id, const wxPoint& pos,
                   const wxSize& size, long style, const wxValidator& validator, const wxString& name)
{
    Create(parent, id, pos, size, TranslatedTexts(entries), style, validator, name);
    Init(entries, detail);
    // Needs the entries and the detail from Init. It can also write to the detail: when no entry
    // matches, the fallback is stored there.
    TransferDetailToWindow();
}

vtChoice::vtChoice(const Entries& entries, wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                   long style, const wxValidator& validator, const wxString& name)
{
    Create(parent, id, pos, size, TranslatedTexts(entries), style, validator, name);
    Init(entries, nullptr);
}

void vtChoice::Init(const Entries& entries, DetailData* detail)
{
    m_entries = entries;
    m_mouseWheel = true;
    m_detail = detail;
    Bind(wxEVT_MOUSEWHEEL, &vtChoice::OnMouseWheel, this);
    Bind(wxEVT_CHOICE, &vtChoice::OnChoice, this);
    // The callback raises wxEVT_CHOICE for the current selection, so it takes the same path
    // through OnChoice as an ordinary pick.
    m_repeatedPicks =
        std::make_unique<drop_down::RepeatedPicks>(this, [this] { SendSelectionChangedEvent(wxEVT_CHOICE); });
}

long vtChoice::GetID() const
{
    int sel = GetSelection();
    if (sel < 0 || static_cast<size_t>(sel) >= m_entries.size())
        throw std::out_of_range("vtChoice::GetID: no selection");
    return m_entries[sel].first;
}

vtChoice::Entry vtChoice::GetSelectedData() const
{
    if (m_entries.empty())
        throw std::out_of_range("vtChoice::GetSelectedData: no entries");
    // With no selection the first entry is returned, where GetID and GetStringUnlocalized throw.
    // WriteBack gets its entry from here, so it stores the first entry's text in that case.
    int sel = GetSelection();
    if (sel < 0 || static_cast<size_t>(sel) >= m_entries.size())
        return m_entries.front();
    return m_entries[sel];
}

wxString vtChoice::GetStringUnlocalized() const
{
    int sel = GetSelection();
    if (sel < 0 || static_cast<size_t>(sel) >= m_entries.size())
        throw std::out_of_range("vtChoice::GetStringUnlocalized: no selection");
    return m_entries[sel].second;
}

void vtChoice::WriteBack()
{
    if (!m_detail)
        return;
    Entry selected = GetSelectedData();
    // The comparison uses untranslated texts, so a change of translation is not taken for a change
    // of value, and picking the stored entry again does not mark the detail as changed.
    if (selected.second != m_detail->GetStringValue()) {
        m_detail->SetValue(selected.second);
        m_detail->SetChanged(true);
    }
}

void vtChoice::SetDefault(long id)
{
    int found = wxNOT_FOUND;
    // Looks for an entry's id, not a list position: with ids 5, 0 and 7, SetDefault(0) selects
    // position 1. The first match wins if an id occurs twice.
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].first == id) {
            found = static_cast<int>(i);
            break;
        }
    SetSelection(found);
    WriteBack();
}

void vtChoice::SetStringSelectionFromUnlocalized(const wxString& text)
{
    if (m_entries.empty())
        throw std::out_of_range("vtChoice::SetStringSelectionFromUnlocalized: no entries");
    // Starts at the first entry, so an unknown text selects that one and WriteBack then replaces
    // the detail's value. With entries "Low" and "High" and a detail holding "Medium", position 0
    // is selected and the detail becomes "Low", marked as changed.
    int found = 0;
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].second == text) {
            found = static_cast<int>(i);
            break;
        }
    SetSelection(found);
    WriteBack();
}

void vtChoice::Set(const Entries& entries)
{
    // The entries must be stored before DoSet, which ignores its argument and reads m_entries. The
    // detail is not read again here, so choosing a selection is left to the caller.
    if (&entries != &m_entries)
        m_entries = entries;
    DoSet(m_entries);
    // Switches the client data to untyped pointers; item n then answers with entry n.
    if (GetCount() > 0 && !HasClientUntypedData())
        wxItemContainer::SetClientData(0, DoGetItemClientData(0));
}

void vtChoice::DoSet(const Entries&)
{
    wxChoice::Set(TranslatedTexts(m_entries));
}

void vtChoice::Localize(const std::string& unitSystem)
{
    DoLocalize(unitSystem);
}

void vtChoice::DoLocalize(const std::string&)
{
    // Replacing the shown texts can disturb the selection, so the position is kept and set again.
    // The order of entries does not change, and SetSelection raises no event, so the detail stays
    // as it is.
    int sel = GetSelection();
    gui_utils::ShowEntriesTranslated(*this, m_entries.size(), [this](size_t i) { return m_entries[i].second; });
    SetSelection(sel);
}

void* vtChoice::DoGetItemClientData(unsigned int n) const
{
    if (n >= m_entries.size())
        return nullptr;
    // The pointer leads into m_entries and is worked out at each request; one kept by a caller is
    // no longer valid once Set has replaced the entries.
    return const_cast<Entry*>(&m_entries[n]);
}

void vtChoice::TransferDetailToWindow()
{
    // The check for no entries comes first because the selecting methods throw on an empty list
    // when a detail is attached.
    if (!m_detail || m_entries.empty())
        return;
    wxString text = m_detail->GetValueAsString();
    if (text.empty())
        SetDefault(0);
    else
        SetStringSelectionFromUnlocalized(text);
}

void vtChoice::OnMouseWheel(wxMouseEvent& event)
{
    // Skipping hands the wheel to the toolkit, which may then change the selection; without it the
    // event ends here.
    if (m_mouseWheel)
        event.Skip();
}

void vtChoice::OnChoice(wxCommandEvent& event)
{
    gui_utils::GuardHandler("vtChoice::OnChoice", [&] {
        // The detail is written first, so a listener to vtCHANGE_EVENT reads the new value. The
        // event is sent even if the same entry was picked again.
        WriteBack();
        events::SendEvent(this, vtCHANGE_EVENT, GetId(), 0, wxString());
    });
    event.Skip();
}

// --- vtChoiceAdv -------------------------------------------------------------------------

vtChoiceAdv::vtChoiceAdv(const std::vector<Item>& items, wxWindow* parent, int id, DetailData* detail,
                         const wxPoint& pos, const wxSize& size, long style, const wxValidator& validator,
                         const wxString& name)
{
    // Made here rather than by the base's constructor, as vtChoice is.
    Create(parent, id, pos, size, TranslatedTexts(items), style, validator, name);
    m_items = items;
    m_detail = detail;
    Bind(wxEVT_CHOICE, &vtChoiceAdv::OnChoice, this);
    SelectFromDetail();
}

void vtChoiceAdv::SelectFromDetail()
{
    if (!m_detail)
        return;
    // An empty detail shows the first item without storing it: neither SetDefault of this class
    // writes back, unlike those of vtChoice. The 0L is a list position here, not an id.
    std::string value = m_detail->GetStringValue().ToStdString(wxConvUTF8);
    if (!value.empty())
        SetDefault(value);
    else
        SetDefault(0L);
}

wxString vtChoiceAdv::GetID() const
{
    int sel = GetSelection();
    if (sel < 0 || static_cast<size_t>(sel) >= m_items.size())
        throw std::out_of_range("vtChoiceAdv::GetID: no selection");
    return m_items[sel].id;
}

void vtChoiceAdv::SetDefault(const std::string& id)
{
    wxString key = wxString::FromUTF8(id);
    int found = wxNOT_FOUND;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].id == key) {
            found = static_cast<int>(i);
            break;
        }
    // An id that no item has clears the selection, and the detail keeps its value.
    SetSelection(found);
}

void vtChoiceAdv::SetDefault(long position)
{
    // The range check also covers an empty list: position 0 is not below a count of 0, so nothing
    // is selected.
    if (position >= 0 && static_cast<size_t>(position) < GetCount())
        SetSelection(static_cast<int>(position));
    else
        SetSelection(wxNOT_FOUND);
}

void vtChoiceAdv::Set(const std::vector<Item>& items)
{
    if (&items != &m_items)
        m_items = items;
    wxChoice::Set(TranslatedTexts(m_items));
    Localize(std::string());
    // Comes last, as the refilled list has lost its selection and the detail's id must be looked
    // up among the new items.
    SelectFromDetail();
}

void vtChoiceAdv::Localize(const std::string&)
{
    int sel = GetSelection();
    gui_utils::ShowEntriesTranslated(*this, m_items.size(), [this](size_t i) { return m_items[i].text; });
    SetSelection(sel);
}

void vtChoiceAdv::OnChoice(wxCommandEvent& event)
{
    gui_utils::GuardHandler("vtChoiceAdv::OnChoice", [&] {
        if (m_detail) {
            m_detail->SetValue(GetID());
            // Reads the detail back, so the list shows the value it holds after the write.
            SelectFromDetail();
        }
    });
    event.Skip();
}

// --- VtChoiceCombination -----------------------------------------------------------------

VtChoiceCombination::VtChoiceCombination(wxWindow* parent, int id, const wxString& label, DetailData* detail,
                                         wxSizer* sizer, vtChoice::Entries entries, const wxPoint&, const wxString&,
                                         const wxSize& size, wxString unitSystem, wxColour colour,
                                         wxAlignment labelAlignment, int proportion)
    : m_label(new wxStaticText(parent, wxID_STATIC, label)), m_sizer(sizer), m_labelText(label), m_detail(detail),
      m_unitSystem(std::move(unitSystem)), m_parent(parent), m_labelAlignment(labelAlignment),
      m_proportion(proportion)
{
    // The choice is made without a detail, so its own WriteBack does nothing. This class does the
    // storing and uses the entry's id instead of its text.
    m_choice = new vtChoice(entries, parent, id, wxDefaultPosition, size, 0, wxDefaultValidator, wxChoiceNameStr);
    InitCtrls(colour);
    if (m_detail)
        m_choice->SetDefault(m_detail->GetLongValue());
}

void VtChoiceCombination::InitCtrls(const wxColour& colour)
{
    m_choice->SetBackgroundColour(colour);
    if (!m_sizer)
        m_sizer = new wxBoxSizer(wxHORIZONTAL);
    m_sizer->Add(m_label, 0, RowSizerFlags(m_sizer, m_labelAlignment | wxALIGN_CENTER_VERTICAL));
    // Without wxALIGN_CENTER_VERTICAL: in a box sizer wxEXPAND overrides it, and the toolkit
    // asserts when both are given.
    m_sizer->Add(m_choice, m_proportion, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 3);
    // Bound after the choice's own handlers, so it runs first and consumes the event.
    m_choice->Bind(wxEVT_CHOICE, &VtChoiceCombination::OnFieldUpdate, this);
    Localize(m_unitSystem.ToStdString(wxConvUTF8));
}

void VtChoiceCombination::Localize(const std::string& unitSystem)
{
    // The colon is added after the translation, so the text looked up does not contain it.
    m_label->SetLabel(gui_utils::Translate(m_labelText) + ":");
    m_choice->Localize(unitSystem);
}

void VtChoiceCombination::EnableCtrl(bool enable)
{
    if (m_choice)
        m_choice->Enable(enable);
}

void VtChoiceCombination::SetDefault(long id)
{
    m_choice->SetDefault(id);
}

void VtChoiceCombination::OnFieldUpdate(wxCommandEvent&)
{
    gui_utils::GuardHandler("VtChoiceCombination::OnFieldUpdate", [&] {
        wxString shown = m_choice->GetStringSelection();
        // A pick that shows the same text as the last one handled ends here: nothing is written
        // and neither event is sent.
        if (shown == m_lastSelection)
            return;
        m_lastSelection = shown;
        // Written before the two events, so the listeners on the parent and on the choice both
        // find the new id in the detail.
        if (m_detail)
            m_detail->SetValue(m_choice->GetID());
        events::SendEvent(m_parent, vtCHANGE_EVENT, m_choice->GetId(), 0, wxString());
        events::SendEvent(m_choice, vtCHOICE_COMBINATION_CHANGED, m_choice->GetId(), 0, wxString());
    });
}

// --- vtChoiceT<wxString, ChoiceDetail> ---------------------------------------------------

vtChoiceT<wxString, ChoiceDetail>::vtChoiceT(const Entries& entries, wxWindow* parent, int id, DetailData* detail,
                                             const wxPoint& pos, const wxSize& size, long style,
                                             const wxValidator& validator, const wxString& name)
{
    // Made here rather than by the base's constructor, as vtChoice is.
    Create(parent, id, pos, size, MakeChoices(entries), style, validator, name);
    m_entries = entries;
    m_detail = detail;
    Bind(wxEVT_CHOICE, &vtChoiceT::OnChoice, this);
    m_repeatedPicks =
        std::make_unique<drop_down::RepeatedPicks>(this, [this] { SendSelectionChangedEvent(wxEVT_CHOICE); });
    TransferDetailToWindow();
}

wxArrayString vtChoiceT<wxString, ChoiceDetail>::MakeChoices(const Entries& entries)
{
    wxArrayString texts;
    for (const auto& [key, label] : entries)
        texts.Add(gui_utils::Translate(label));
    return texts;
}

void vtChoiceT<wxString, ChoiceDetail>::SetEntries(const Entries& entries)
{
    m_entries = entries;
    // The order matters: the list is filled from the new entries, and then the detail's key is
    // searched among them to restore the selection.
    Set(MakeChoices(m_entries));
    TransferDetailToWindow();
}

void vtChoiceT<wxString, ChoiceDetail>::SetDetail(DetailData* detail)
{
    m_detail = detail;
    TransferDetailToWindow();
}

void vtChoiceT<wxString, ChoiceDetail>::Localize()
{
    gui_utils::ShowEntriesTranslated(*this, m_entries.size(), [this](size_t i) { return m_entries[i].second; });
}

void vtChoiceT<wxString, ChoiceDetail>::TransferDetailToWindow()
{
    // A missing detail or an unknown key leaves nothing selected and writes nothing, where
    // vtChoice would fall back to its first entry. With keys "a" and "b", a detail holding "b"
    // selects position 1 and one holding "c" selects none.
    int found = wxNOT_FOUND;
    if (m_detail) {
        const wxString key = m_detail->GetStringValue();
        for (size_t i = 0; i < m_entries.size() && found == wxNOT_FOUND; ++i)
            if (m_entries[i].first == key)
                found = static_cast<int>(i);
    }
    SetSelection(found);
}

void* vtChoiceT<wxString, ChoiceDetail>::DoGetItemClientData(unsigned int n) const
{
    if (n >= m_entries.size())
        return nullptr;
    return const_cast<Entry*>(&m_entries[n]);
}

void vtChoiceT<wxString, ChoiceDetail>::OnChoice(wxCommandEvent& event)
{
    gui_utils::GuardHandler("vtChoiceT::OnChoice", [&] {
        const int index = GetSelection();
        // This return leaves only the lambda: vtCHANGE_EVENT is not sent, but the Skip below still
        // runs.
        if (!m_detail || index < 0 || static_cast<size_t>(index) >= m_entries.size())
            return;
        const wxString& key = m_entries[static_cast<size_t>(index)].first;
        if (key != m_detail->GetStringValue()) {
            m_detail->SetValue(key);
            m_detail->SetChanged(true);
            // Selects again from the detail, so the list follows what was stored.
            TransferDetailToWindow();
        }
        // Sent for a repeated pick too. It carries wxID_ANY, so a listener cannot tell the control
        // by the event's id.
        events::SendEvent(this, vtCHANGE_EVENT, wxID_ANY, 0, wxString());
    });
    event.Skip();
}
