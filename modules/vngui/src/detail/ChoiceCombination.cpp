#include <vngui/detail/ChoiceCombination.h>

#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>

#include <vnproject/UnitSystemManager.h>

#include <algorithm>

// --- ChoiceCombination -------------------------------------------------------------------

ChoiceCombination::ChoiceCombination(wxWindow* parent, int id, const wxString& label, DetailData* detail,
                                     wxSizer* sizer, std::vector<wxString> items, const wxPoint&, const wxString&,
                                     const wxColour& colour)
    : m_label(new wxStaticText(parent, wxID_STATIC, label, wxDefaultPosition, wxDefaultSize, 0)), m_sizer(sizer),
      m_labelText(label), m_detail(detail), m_parent(parent)
{
    wxArrayString choices;
    for (const auto& item : items)
        choices.Add(item);
    m_choice = new wxChoice(parent, id, wxDefaultPosition, wxDefaultSize, choices, 0, wxDefaultValidator);
    if (!items.empty() && m_detail) {
        const wxString current = m_detail->GetStringValue();
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i] == current) {
                m_choice->SetSelection(static_cast<int>(i));
                m_selection = items[i];
                break;
            }
    }
    InitCtrls(colour);
}

void ChoiceCombination::InitCtrls(const wxColour& colour)
{
    m_choice->SetBackgroundColour(colour);
    if (!m_sizer)
        m_sizer = new wxBoxSizer(wxHORIZONTAL);
    m_sizer->Add(m_label, wxSizerFlags());
    m_sizer->Add(m_choice, wxSizerFlags().Border(wxLEFT | wxRIGHT));
    m_choice->Bind(wxEVT_CHOICE, &ChoiceCombination::OnFieldUpdate, this);
}

void ChoiceCombination::Localize(const std::string&)
{
    // The label is translated; the items are values of the detail and stay as they are.
    m_label->SetLabel(gui_utils::Translate(m_labelText));
}

void ChoiceCombination::EnableCtrl(bool enable)
{
    if (m_choice)
        m_choice->Enable(enable);
}

wxString ChoiceCombination::GetSelection() const
{
    return m_choice->GetStringSelection();
}

void ChoiceCombination::OnFieldUpdate(wxCommandEvent&)
{
    gui_utils::GuardHandler("ChoiceCombination::OnFieldUpdate", [&] {
        const wxString text = GetSelection();
        if (text == m_selection)
            return;
        m_selection = text;
        if (m_detail)
            m_detail->SetValue(text);
        events::SendEvent(m_parent, vtCHANGE_EVENT, m_choice->GetId(), 0, wxString());
    });
}

// --- ComboCombination --------------------------------------------------------------------

ComboCombination::ComboCombination(wxWindow* parent, int id, const wxString& label, DetailData* detail,
                                   wxSizer* sizer, const wxPoint&, const wxString&, const wxColour& colour)
    : m_parent(parent),
      m_label(new wxStaticText(parent, wxID_STATIC, gui_utils::Translate(label), wxDefaultPosition, wxDefaultSize,
                               0)),
      m_sizer(sizer), m_labelText(label), m_detail(detail)
{
    m_combo = new wxComboCtrl(parent, id, detail ? detail->GetStringValue() : wxString(), wxDefaultPosition,
                              wxDefaultSize, wxCB_READONLY, wxDefaultValidator, wxComboBoxNameStr);
    m_list = new vtListViewComboPopup(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT,
                                      wxDefaultValidator, wxListCtrlNameStr);
    // The popup does not ask for lazy creation: the combo box creates the list window here.
    m_combo->SetPopupControl(m_list);
    InitCtrls(colour);
}

ComboCombination::ComboCombination(ComboCombination&& other) noexcept
    : m_parent(other.m_parent), m_label(other.m_label), m_combo(other.m_combo), m_sizer(other.m_sizer),
      m_labelText(other.m_labelText), m_detail(other.m_detail), m_text(other.m_text), m_list(other.m_list),
      m_columnUnits(std::move(other.m_columnUnits)), m_unitSystem(std::move(other.m_unitSystem)),
      m_cellUnitSystem(std::move(other.m_cellUnitSystem))
{
    other.m_columnUnits.clear();
    other.m_unitSystem.clear();
    other.m_cellUnitSystem.clear();
}

ComboCombination& ComboCombination::operator=(ComboCombination&& other) noexcept
{
    if (this == &other)
        return *this;
    m_parent = other.m_parent;
    m_label = other.m_label;
    m_combo = other.m_combo;
    m_sizer = other.m_sizer;
    m_labelText = other.m_labelText;
    m_detail = other.m_detail;
    m_text = other.m_text;
    m_list = other.m_list;
    m_columnUnits = std::move(other.m_columnUnits);
    m_unitSystem = std::move(other.m_unitSystem);
    m_cellUnitSystem = std::move(other.m_cellUnitSystem);
    other.m_columnUnits.clear();
    other.m_unitSystem.clear();
    other.m_cellUnitSystem.clear();
    return *this;
}

void ComboCombination::InitCtrls(const wxColour& colour)
{
    m_combo->SetBackgroundColour(colour);
    if (!m_sizer)
        m_sizer = new wxBoxSizer(wxHORIZONTAL);
    m_sizer->Add(m_label, wxSizerFlags());
    m_sizer->Add(m_combo, wxSizerFlags().Border(wxLEFT | wxRIGHT));
    m_combo->Bind(wxEVT_COMBOBOX, &ComboCombination::OnFieldUpdate, this);
}

void ComboCombination::OnFieldUpdate(wxCommandEvent&)
{
    gui_utils::GuardHandler("ComboCombination::OnFieldUpdate", [&] {
        const wxString text = m_list->GetStringValue();
        if (text == m_text)
            return;
        m_text = text;
        if (m_detail)
            m_detail->SetValue(text);
        events::SendEvent(m_parent, vtCHANGE_EVENT, m_combo->GetId(), 0, wxString());
    });
}

wxString ComboCombination::UnitLabel(const wxString& unitKey) const
{
    if (unitKey.empty())
        return wxString();
    return wxString::FromUTF8(UnitSystemManager::GetUnit(unitKey.utf8_string(), m_unitSystem, false));
}

wxString ComboCombination::HeaderText(const wxString& titlePart, const wxString& unitLabel) const
{
    if (unitLabel.empty())
        return titlePart;
    return titlePart + " [" + unitLabel + "]";
}

void ComboCombination::Localize(const std::string& unitSystem)
{
    m_unitSystem = unitSystem;
    m_label->SetLabel(gui_utils::Translate(m_labelText));
    const int columns = m_list->GetColumnCount();
    for (int i = 0; i < columns && static_cast<size_t>(i) < m_columnUnits.size(); ++i) {
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT);
        m_list->GetColumn(i, item);
        const ColumnUnit entry = m_columnUnits[i];
        item.SetMask(wxLIST_MASK_TEXT);
        const wxString header = item.GetText();
        const wxString text = HeaderText(gui_utils::Translate(entry.first), UnitLabel(entry.second));
        // A header already reading its text is left as it is, for the same reason as a cell.
        if (text != header) {
            item.SetText(text);
            m_list->SetColumn(i, item);
        }
    }
}

void ComboCombination::UpdateUnit(const std::string& unitSystem)
{
    // Converted from the system the cells are written in, not from the one the headers show: a
    // page shown first in US units relabels its headers (Localize) before it updates the units,
    // while its rows hold the metric figures they were filled with.
    const std::string shownIn = m_cellUnitSystem;
    Localize(unitSystem);
    const long rows = m_list->GetItemCount();
    for (size_t j = 0; j < m_columnUnits.size(); ++j) {
        const wxString& key = m_columnUnits[j].second;
        if (key.empty())
            continue;
        const std::string unit = key.utf8_string();
        for (long r = 0; r < rows; ++r) {
            double value = 0.0;
            // A cell that holds no number is left as it is. A cell holds a number without
            // grouping in the notation of the language it was written in, which may have
            // changed since.
            const wxString shown = m_list->GetItemText(r, static_cast<int>(j));
            wxString text = shown;
            text.Replace(",", ".");
            if (!text.ToCDouble(&value))
                continue;
            value = UnitSystemManager::ToISO(unit, shownIn, value);
            value = UnitSystemManager::FromISO(unit, unitSystem, value);
            // A cell already showing its text is not written again: the list redraws every
            // cell written, and a page shown in the unit system its rows were filled in
            // updates them to that system.
            const wxString written = wxString::FromDouble(value, -1);
            if (written != shown)
                m_list->SetItem(r, static_cast<int>(j), written);
        }
    }
    m_unitSystem = unitSystem;
    m_cellUnitSystem = unitSystem;
    TransferDetailToWindow();
}

bool ComboCombination::SetBackgroundColour(const wxColour& colour)
{
    return m_list->SetBackgroundColour(colour);
}

void ComboCombination::EnableCtrl(bool enable)
{
    if (m_combo)
        m_combo->Enable(enable);
}

void ComboCombination::InsertUnit(long index, const wxString& title, const wxString& unitKey)
{
    if (index >= 0 && static_cast<size_t>(index) < m_columnUnits.size())
        m_columnUnits[static_cast<size_t>(index)] = {title, unitKey};
    else
        m_columnUnits.emplace_back(title, unitKey);
}

long ComboCombination::AppendColumn(const wxString& title, wxListColumnFormat format, int width,
                                    const wxString& unitKey)
{
    m_columnUnits.emplace_back(title, unitKey);
    return m_list->AppendColumn(HeaderText(gui_utils::Translate(title), UnitLabel(unitKey)), format, width);
}

namespace {
// A column inserted before existing ones shifts their entries, so that entry i stays column i.
void RecordInsertedColumn(std::vector<ComboCombination::ColumnUnit>& units, long index, const wxString& title,
                          const wxString& unitKey)
{
    if (index >= 0 && static_cast<size_t>(index) < units.size())
        units.insert(units.begin() + index, {title, unitKey});
    else
        units.emplace_back(title, unitKey);
}
} // namespace

long ComboCombination::InsertColumn(long index, const wxString& title, int format, int width,
                                    const wxString& unitKey)
{
    RecordInsertedColumn(m_columnUnits, index, title, unitKey);
    return m_list->InsertColumn(index, HeaderText(title, unitKey), format, width);
}

long ComboCombination::InsertColumn(long index, wxListItem item, const wxString& unitKey)
{
    const wxString title = item.GetText();
    RecordInsertedColumn(m_columnUnits, index, title, unitKey);
    item.SetText(HeaderText(title, unitKey));
    item.SetMask(item.GetMask() | wxLIST_MASK_TEXT);
    return m_list->InsertColumn(index, item);
}

bool ComboCombination::SetColumn(int index, wxListItem& item, const wxString& unitKey)
{
    InsertUnit(index, item.GetText(), unitKey);
    item.SetText(HeaderText(gui_utils::Translate(item.GetText()), UnitLabel(unitKey)));
    item.SetMask(item.GetMask() | wxLIST_MASK_TEXT);
    return m_list->SetColumn(index, item);
}

bool ComboCombination::DeleteColumn(int index)
{
    if (index >= 0 && static_cast<size_t>(index) < m_columnUnits.size())
        m_columnUnits.erase(m_columnUnits.begin() + index);
    return m_list->DeleteColumn(index);
}

bool ComboCombination::DeleteAllColumns()
{
    m_columnUnits.clear();
    return m_list->DeleteAllColumns();
}

bool ComboCombination::DeleteAllItems()
{
    return m_list->DeleteAllItems();
}

int ComboCombination::FinalColumnWidth(int contentWidth, int headerWidth)
{
    constexpr int kMaximum = 200;
    if (contentWidth > headerWidth && contentWidth < kMaximum)
        return contentWidth;
    if (headerWidth < kMaximum)
        return headerWidth;
    return kMaximum;
}

void ComboCombination::AdjustColumnWidth(int column) const
{
    m_list->SetColumnWidth(column, wxLIST_AUTOSIZE);
    const int content = m_list->GetColumnWidth(column);
    m_list->SetColumnWidth(column, wxLIST_AUTOSIZE_USEHEADER);
    const int header = m_list->GetColumnWidth(column);
    m_list->SetColumnWidth(column, FinalColumnWidth(content, header));
}

void ComboCombination::AdjustColumnsWidth() const
{
    for (int c = 0; c < m_list->GetColumnCount(); ++c)
        AdjustColumnWidth(c);
}

void ComboCombination::SetComboPopUpText(const wxString& text) const
{
    // The drop-down's window exists from construction on (no lazy creation); asking the combo box
    // for it (which makes it where it is not yet made) costs nothing and keeps the choice of the
    // row safe should the list ever be made on first use.
    if (wxComboPopup* popup = m_combo->GetPopupControl())
        popup->SetStringValue(text);
}

void ComboCombination::SetToDetailValue() const
{
    const wxString value = m_detail ? m_detail->GetStringValue() : wxString();
    const long row = m_list->wxListView::FindItem(-1, value, false);
    // A failed search selects nothing (the list would read -1 as every row).
    if (row >= 0)
        m_list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxCommandEvent event(wxEVT_COMBOBOX, m_combo->GetId());
    event.SetEventObject(m_combo);
    m_combo->GetEventHandler()->AddPendingEvent(event);
}
