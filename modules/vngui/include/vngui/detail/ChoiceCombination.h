/*
 * Two kinds of page row, each reached through the DataBaseCombination interface and each holding
 * pointers to a label, a control, a sizer and a text detail. Neither row does anything when a page
 * asks it to transfer its detail, so such a refresh leaves the shown text alone. The plain choice
 * also ignores a change of unit system, while the combo row handles it for the numbers in its
 * cells and for the unit labels in its headers. The combo row also acts as a front for its
 * drop-down list: most list calls pass straight to the list, and column changes have methods of
 * their own that take a unit key.
 */
#pragma once
// Label-plus-control rows bound to a text detail: a plain choice over texts, and a read-only
// combo box whose drop-down is a report list whose columns may carry units.

#include <vngui/detail/DetailContainerWindow.h>
#include <vngui/controls/vtListViewComboPopup.h>

#include <vnproject/DetailData.h>

#include <wx/choice.h>
#include <wx/combo.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <string>
#include <utility>
#include <vector>

// The row is no window itself. It keeps plain pointers to toolkit windows, which the toolkit
// destroys with their parent window, so a row kept longer than its page must not be used to reach
// them.
class ChoiceCombination : public DataBaseCombination {
public:
    // The items are taken by value, so a caller that no longer needs its vector can move it in.
    // The default colour is a stock object of the toolkit, evaluated at each call, so a row cannot
    // be built before the toolkit has started.
    ChoiceCombination(wxWindow* parent, int id, const wxString& label, DetailData* detail, wxSizer* sizer,
                      std::vector<wxString> items, const wxPoint& pos = wxDefaultPosition,
                      const wxString& text = wxEmptyString, const wxColour& colour = *wxWHITE);
    // Copying and moving both copy the pointers, so source and result act on the same controls:
    // EnableCtrl on one shows in the other. Only the texts, such as m_selection, are separate.
    ChoiceCombination(const ChoiceCombination&) = default;
    ChoiceCombination(ChoiceCombination&&) = default;
    ChoiceCombination& operator=(const ChoiceCombination&) = default;
    ChoiceCombination& operator=(ChoiceCombination&&) = default;
    ~ChoiceCombination() override = default;

    void TransferDetailToWindow() override {}
    // Texts carry no unit, so there is nothing to convert; a change of language still arrives
    // through Localize.
    void UpdateUnit(const std::string&) override {}
    void Localize(const std::string& unitSystem) override;
    void EnableCtrl(bool enable) override;
    void SetStatusBar(wxStatusBar*) override {}
    // Gives -1 as long as no control exists, so the id can be asked for at any time.
    long GetId() override { return m_choice ? m_choice->GetId() : -1; }

    wxChoice* GetChoice() const { return m_choice; }
    wxStaticText* GetLabel() const { return m_label; }
    wxSizer* GetSizer() const { return m_sizer; }

private:
    void InitCtrls(const wxColour& colour);
    void OnFieldUpdate(wxCommandEvent& event);
    wxString GetSelection() const;

    wxStaticText* m_label = nullptr;
    wxChoice* m_choice = nullptr;
    wxSizer* m_sizer = nullptr;
    wxString m_labelText;
    // Not owned: the destructor leaves it alone, so the detail has to live as long as the row uses
    // it.
    DetailData* m_detail = nullptr;
    wxString m_selection;
    wxWindow* m_parent = nullptr;
};

// Forwards a list operation of the same name (every overload) to the drop-down list.
#define VT_COMBO_LIST_FORWARD(name)                                                                        \
    template <typename... Args>                                                                            \
    decltype(auto) name(Args&&... args) const                                                              \
    {                                                                                                      \
        return m_list->name(std::forward<Args>(args)...);                                                  \
    }

class ComboCombination : public DataBaseCombination {
public:
    using ColumnUnit = std::pair<wxString, wxString>; // untranslated title, internal unit key

    ComboCombination(wxWindow* parent, int id, const wxString& label, DetailData* detail, wxSizer* sizer,
                     const wxPoint& pos = wxDefaultPosition, const wxString& text = wxEmptyString,
                     const wxColour& colour = *wxWHITE);
    ComboCombination(const ComboCombination&) = default;
    // Being noexcept lets a std::vector of rows move them when it grows; otherwise it would copy
    // them.
    ComboCombination(ComboCombination&& other) noexcept;
    ComboCombination& operator=(const ComboCombination&) = default;
    ComboCombination& operator=(ComboCombination&& other) noexcept;
    ~ComboCombination() override = default;

    // Empty, so refreshing through the base interface does not touch the combo text.
    // SetComboPopUpText and SetToDetailValue are not part of that interface and have to be called
    // on this class.
    void TransferDetailToWindow() override {}
    void UpdateUnit(const std::string& unitSystem) override;
    void Localize(const std::string& unitSystem) override;
    void EnableCtrl(bool enable) override;
    void SetStatusBar(wxStatusBar*) override {}
    long GetId() override { return m_combo ? m_combo->GetId() : -1; }
    virtual bool SetBackgroundColour(const wxColour& colour);

    // Columns and their units.
    long AppendColumn(const wxString& title, wxListColumnFormat format = wxLIST_FORMAT_LEFT, int width = -1,
                      const wxString& unitKey = wxEmptyString);
    long InsertColumn(long index, const wxString& title, int format = wxLIST_FORMAT_LEFT, int width = -1,
                      const wxString& unitKey = wxEmptyString);
    // The item is a copy, so changes made to it here stay unseen by the caller, unlike the item
    // SetColumn takes by reference.
    long InsertColumn(long index, wxListItem item, const wxString& unitKey = wxEmptyString);
    bool SetColumn(int index, wxListItem& item, const wxString& unitKey = wxEmptyString);
    bool DeleteColumn(int index);
    bool DeleteAllColumns();
    bool DeleteAllItems();
    void InsertUnit(long index, const wxString& title, const wxString& unitKey);
    // By the rule of FinalColumnWidth below, content 150 and header 90 give 150, while content 250
    // and header 90 give 90: content that is too wide falls back to the header, not to 200.
    void AdjustColumnWidth(int column) const;
    void AdjustColumnsWidth() const;
    // The width a column ends with: its content's when wider than the header and narrower than
    // 200 pixels, else the header's when narrower than 200, else 200.
    static int FinalColumnWidth(int contentWidth, int headerWidth);
    const std::vector<ColumnUnit>& GetColumnUnits() const { return m_columnUnits; }

    void SetComboPopUpText(const wxString& text) const;
    void SetToDetailValue() const;

    // List-view queries.
    long GetFirstSelected() const { return m_list->GetFirstSelected(); }
    // Focus and selection are the list's own state and can differ from the row chosen as the
    // combo's value, which is GetList()->GetChosenRow().
    long GetFocusedItem() const { return m_list->GetFocusedItem(); }
    // To visit the selected rows, start with GetFirstSelected and pass each result back in here
    // until -1 comes.
    long GetNextSelected(long row) const { return m_list->GetNextSelected(row); }
    void Focus(long row) const { m_list->Focus(row); }
    void Select(long row, bool on = true) const { m_list->Select(row, on); }
    bool IsSelected(long row) const { return m_list->IsSelected(row); }
    // Read from the window style at each call, so a change through SetWindowStyleFlag or
    // SetSingleStyle counts at once.
    bool InReportView() const { return (m_list->GetWindowStyleFlag() & wxLC_REPORT) != 0; }
    bool IsVirtual() const { return (m_list->GetWindowStyleFlag() & wxLC_VIRTUAL) != 0; }

    // The forwards are const because only the pointer is const here, not the list behind it; many
    // of them do change the list. The list's overloads and default arguments apply as usual, but a
    // braced argument cannot be deduced: write wxPoint(5, 5), not {5, 5}.
    VT_COMBO_LIST_FORWARD(Arrange)
    VT_COMBO_LIST_FORWARD(AssignImageList)
    VT_COMBO_LIST_FORWARD(CheckItem)
    VT_COMBO_LIST_FORWARD(ClearAll)
    VT_COMBO_LIST_FORWARD(ClearColumnImage)
    VT_COMBO_LIST_FORWARD(DeleteItem)
    VT_COMBO_LIST_FORWARD(EditLabel)
    VT_COMBO_LIST_FORWARD(EnableAlternateRowColours)
    VT_COMBO_LIST_FORWARD(EnableBellOnNoMatch)
    VT_COMBO_LIST_FORWARD(EnableCheckBoxes)
    VT_COMBO_LIST_FORWARD(EndEditLabel)
    VT_COMBO_LIST_FORWARD(EnsureVisible)
    template <typename... Args>
    long FindItem(Args&&... args) const
    {
        // Named with its class because both bases of the popup, wxListView and wxComboPopup, have
        // a FindItem, and the plain name would be ambiguous.
        return m_list->wxListView::FindItem(std::forward<Args>(args)...);
    }
    // Arguments pass on as references, so calls that fill the caller's wxListItem, such as
    // GetColumn and GetItem, write into that very object.
    VT_COMBO_LIST_FORWARD(GetAlternateRowColour)
    VT_COMBO_LIST_FORWARD(GetColumn)
    VT_COMBO_LIST_FORWARD(GetColumnCount)
    VT_COMBO_LIST_FORWARD(GetColumnIndexFromOrder)
    VT_COMBO_LIST_FORWARD(GetColumnOrder)
    VT_COMBO_LIST_FORWARD(GetColumnWidth)
    VT_COMBO_LIST_FORWARD(GetColumnsOrder)
    VT_COMBO_LIST_FORWARD(GetEditControl)
    VT_COMBO_LIST_FORWARD(GetImageList)
    VT_COMBO_LIST_FORWARD(GetItem)
    VT_COMBO_LIST_FORWARD(GetItemBackgroundColour)
    VT_COMBO_LIST_FORWARD(GetItemCount)
    VT_COMBO_LIST_FORWARD(GetItemData)
    VT_COMBO_LIST_FORWARD(GetItemFont)
    VT_COMBO_LIST_FORWARD(GetItemPosition)
    VT_COMBO_LIST_FORWARD(GetItemRect)
    VT_COMBO_LIST_FORWARD(GetItemSpacing)
    VT_COMBO_LIST_FORWARD(GetItemState)
    VT_COMBO_LIST_FORWARD(GetItemText)
    VT_COMBO_LIST_FORWARD(GetItemTextColour)
    VT_COMBO_LIST_FORWARD(GetNextItem)
    VT_COMBO_LIST_FORWARD(GetSelectedItemCount)
    VT_COMBO_LIST_FORWARD(GetSubItemRect)
    VT_COMBO_LIST_FORWARD(GetTextColour)
    VT_COMBO_LIST_FORWARD(GetTopItem)
    VT_COMBO_LIST_FORWARD(GetViewRect)
    VT_COMBO_LIST_FORWARD(HasCheckBoxes)
    VT_COMBO_LIST_FORWARD(HitTest)
    VT_COMBO_LIST_FORWARD(InsertItem)
    VT_COMBO_LIST_FORWARD(IsItemChecked)
    VT_COMBO_LIST_FORWARD(RefreshItem)
    VT_COMBO_LIST_FORWARD(RefreshItems)
    VT_COMBO_LIST_FORWARD(ScrollList)
    VT_COMBO_LIST_FORWARD(SetAlternateRowColour)
    VT_COMBO_LIST_FORWARD(SetColumnImage)
    VT_COMBO_LIST_FORWARD(SetColumnWidth)
    VT_COMBO_LIST_FORWARD(SetColumnsOrder)
    VT_COMBO_LIST_FORWARD(SetHeaderAttr)
    VT_COMBO_LIST_FORWARD(SetImageList)
    VT_COMBO_LIST_FORWARD(SetItem)
    VT_COMBO_LIST_FORWARD(SetItemBackgroundColour)
    VT_COMBO_LIST_FORWARD(SetItemColumnImage)
    VT_COMBO_LIST_FORWARD(SetItemCount)
    VT_COMBO_LIST_FORWARD(SetItemFont)
    VT_COMBO_LIST_FORWARD(SetItemImage)
    VT_COMBO_LIST_FORWARD(SetItemPosition)
    VT_COMBO_LIST_FORWARD(SetItemState)
    VT_COMBO_LIST_FORWARD(SetItemText)
    VT_COMBO_LIST_FORWARD(SetItemTextColour)
    VT_COMBO_LIST_FORWARD(SetSingleStyle)
    VT_COMBO_LIST_FORWARD(SetTextColour)
    VT_COMBO_LIST_FORWARD(SetWindowStyleFlag)
    VT_COMBO_LIST_FORWARD(SortItems)
    bool SetItemData(long row, wxUIntPtr data) const { return m_list->SetItemPtrData(row, data); }
    // Both setters use the list's pointer-sized call. Its own SetItemData takes a long, which has
    // 32 bits on 64-bit Windows and would cut a pointer short.
    bool SetItemPtrData(long row, wxUIntPtr data) const { return m_list->SetItemPtrData(row, data); }

    wxComboCtrl* GetCombo() const { return m_combo; }
    vtListViewComboPopup* GetList() const { return m_list; }
    wxStaticText* GetLabel() const { return m_label; }
    wxSizer* GetSizer() const { return m_sizer; }
    const std::string& GetUnitSystem() const { return m_unitSystem; }

private:
    void InitCtrls(const wxColour& colour);
    void OnFieldUpdate(wxCommandEvent& event);
    wxString HeaderText(const wxString& titlePart, const wxString& unitLabel) const;
    wxString UnitLabel(const wxString& unitKey) const;

    wxWindow* m_parent = nullptr;
    wxStaticText* m_label = nullptr;
    wxComboCtrl* m_combo = nullptr;
    wxSizer* m_sizer = nullptr;
    wxString m_labelText;
    DetailData* m_detail = nullptr;
    wxString m_text;
    // The list window comes into being only when the popup becomes a combo control's drop-down, so
    // the list calls above need that step done first, not just a pointer that is set.
    vtListViewComboPopup* m_list = nullptr;
    // Holding the title untranslated and the unit as a key lets a header be built anew for another
    // language or unit system without taking the shown text apart.
    std::vector<ColumnUnit> m_columnUnits;
    // Kept apart from the cells' system below, since relabelled headers say nothing about the
    // numbers: a conversion has to start from the system the cells are really in, or it would
    // scale them wrongly.
    std::string m_unitSystem{"iso"};
    // The unit system the numbers of the cells are written in: the rows are filled in metric
    // units, and only UpdateUnit converts them (Localize relabels the headers alone).
    std::string m_cellUnitSystem{"iso"};
};

#undef VT_COMBO_LIST_FORWARD
