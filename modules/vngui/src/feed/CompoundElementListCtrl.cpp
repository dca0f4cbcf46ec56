/*
 * Shows the elements of a compound in a virtual list: the control stores no texts but asks
 * OnGetItemText for the cells it draws. The answers come from m_elements, the list's own copy, so
 * the item count must be set again whenever that vector changes size.
 */
#include <vngui/feed/CompoundElementListCtrl.h>

#include <vngui/panels/AnalysisPageSupport.h>

using analysis_pages::Tr;

CompoundElementListCtrl::CompoundElementListCtrl(wxWindow* parent, int id)
    : wxListView(parent, id, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_VIRTUAL)
{
    SetItemCount(0);
    AddColumns();
}

// The order is tied to the case numbers in OnGetItemText: the thirteen headers stand for columns 0
// to 12, so "Count" is case 2. Moving one means moving the other.
void CompoundElementListCtrl::AddColumns()
{
    for (const char* header : {"Element", "Name", "Count", "Atomic mass", "Class", "Atomic number", "Electron config",
                               "Group 1", "Group 2", "Period", "State", "E-1 Oxidation numbers", "Oxidation number"})
        AppendColumn(Tr(header), wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE_USEHEADER);
}

// Replaces the whole content rather than adding to it; an empty vector empties the list. The
// vector is set before the count, so that no row is announced without its data.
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

// Appends one element to those present and leaves the column widths alone.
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

// A row past the end gives a default element instead of reading outside the vector.
Compound::CompoundElement CompoundElementListCtrl::GetItem(unsigned row) const
{
    return row < m_elements.size() ? m_elements[row] : Compound::CompoundElement();
}

wxString CompoundElementListCtrl::OnGetItemText(long item, long column) const
{
    // The sign is tested before the cast, which would turn a negative item into a huge index.
    if (item < 0 || static_cast<std::size_t>(item) >= m_elements.size())
        return {};
    const Compound::CompoundElement& e = m_elements[static_cast<std::size_t>(item)];
    // Used for columns holding words; symbols, formulas of electrons and number lists are shown
    // untranslated.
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
