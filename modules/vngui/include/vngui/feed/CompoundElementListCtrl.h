#pragma once
// The element list of the compound editor: the elements of a formula, one row each.

#include <vngui/feed/Compound.h>

#include <wx/listctrl.h>

#include <vector>

// The elements of a formula, one row each, in a virtual list.
class CompoundElementListCtrl : public wxListView
{
public:
    CompoundElementListCtrl(wxWindow* parent, int id);
    ~CompoundElementListCtrl() override = default;

    long InsertRows(const std::vector<Compound::CompoundElement>& elements);
    long InsertRow(const Compound::CompoundElement& element);
    void ClearList();
    void AutoSizeHeaders();
    Compound::CompoundElement GetItem(unsigned row) const;

protected:
    wxString OnGetItemText(long item, long column) const override;

private:
    void AddColumns();
    std::vector<Compound::CompoundElement> m_elements;
};
