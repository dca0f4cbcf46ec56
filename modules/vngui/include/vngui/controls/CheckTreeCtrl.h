#pragma once
// A tree whose items carry a check box drawn as the item's icon (unchecked, checked, partial,
// none; each with a greyed form). Clicking the icon asks the owner through a vetoable event
// and then checks or unchecks the item; the owner combines the primitives as it needs.

#include <vngui/app/Events.h>

#include <wx/bitmap.h>
#include <wx/treectrl.h>

#include <vector>

class wxCheckTreeCtrlEvent : public wxNotifyEvent {
public:
    wxCheckTreeCtrlEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxNotifyEvent(type, id) {}
    wxCheckTreeCtrlEvent(const wxCheckTreeCtrlEvent& other) = default;

    wxTreeItemId GetItem() const { return m_item; }
    void SetItem(const wxTreeItemId& item) { m_item = item; }

private:
    wxTreeItemId m_item;
};

// Event-table entries for a tree's tick and untick requests from window `id`.
using wxCheckTreeCtrlEventFunction = void (wxEvtHandler::*)(wxCheckTreeCtrlEvent&);
#define EVT_CKTR_ITEM_SELECTED(id, fn)                                                                      \
    wx__DECLARE_EVT1(wxEVT_CKTR_ITEM_SELECTED, id, wxEVENT_HANDLER_CAST(wxCheckTreeCtrlEventFunction, fn))
#define EVT_CKTR_ITEM_UNSELECTED(id, fn)                                                                    \
    wx__DECLARE_EVT1(wxEVT_CKTR_ITEM_UNSELECTED, id, wxEVENT_HANDLER_CAST(wxCheckTreeCtrlEventFunction, fn))

class wxCheckTreeCtrl : public wxTreeCtrl {
public:
    enum wxCheckTreeState { unchecked = 0, checked = 1, partial = 2, none = 3 };

    wxCheckTreeCtrl(wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTR_DEFAULT_STYLE,
                    const wxValidator& validator = wxDefaultValidator, const wxString& name = wxTreeCtrlNameStr);

    virtual wxTreeItemId AddRoot(const wxString& text, bool checked, wxTreeItemData* data);
    virtual void Check(const wxTreeItemId& item, bool check);
    virtual void SetState(const wxTreeItemId& item, wxCheckTreeState state);
    virtual wxTreeItemId AppendItem(const wxTreeItemId& parent, const wxString& text, bool checked,
                                    wxTreeItemData* data);
    virtual wxTreeItemId AppendItem(const wxTreeItemId& parent, const wxString& text, int image, int selImage,
                                    wxTreeItemData* data);
    virtual void OnLeftDown(wxMouseEvent& event);

    wxTreeItemId AddRoot(const wxString& text, int image = -1, int selImage = -1,
                         wxTreeItemData* data = nullptr) override;
    bool Enable(bool enable = true) override;

    bool IsChecked(const wxTreeItemId& item) const;
    bool IsPartial(const wxTreeItemId& item) const;
    void RecursiveCheck(const wxTreeItemId& item, bool check);
    void PropagatePartialToRoot(const wxTreeItemId& item);
    // An item and everything below it greyed (clicks on their boxes are ignored) or enabled.
    bool ItemIsEnabled(const wxTreeItemId& item) const;
    void EnableItem(const wxTreeItemId& item, bool enable);

    static wxBitmap ms_uncheckedBmp;
    static wxBitmap ms_checkedBmp;
    static wxBitmap ms_partialBmp;
    static wxBitmap ms_noBmp;
    static wxBitmap ms_uncheckedDisBmp;
    static wxBitmap ms_checkedDisBmp;
    static wxBitmap ms_partialDisBmp;
    static wxBitmap ms_noDisBmp;

protected:
    void GetItemChildrenRecursive(const wxTreeItemId& item, std::vector<wxTreeItemId>& items) const;

private:
    static constexpr int kDisabledBit = 4;
    static void EnsureBitmaps();
    int GetState(const wxTreeItemId& item) const;
    void SetImages(const wxTreeItemId& item, int image);
};
