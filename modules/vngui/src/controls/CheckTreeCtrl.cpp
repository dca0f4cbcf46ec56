/*
 * Gives a tree control tick boxes by using each item's image number as its state, so no separate
 * record of ticks exists. Adding an item, Check and SetState write that number, GetState and its
 * callers read it back, and one bit in it marks disabled items. A click on the box first sends an
 * event that a handler can veto, then changes that one item. Parents and children follow only when
 * RecursiveCheck or PropagatePartialToRoot is called.
 */
#include <vngui/controls/CheckTreeCtrl.h>

#include <vngui/app/HandlerGuard.h>

#include "CheckTreeBitmaps.h"

#include <wx/imaglist.h>

wxBitmap wxCheckTreeCtrl::ms_uncheckedBmp;
wxBitmap wxCheckTreeCtrl::ms_checkedBmp;
wxBitmap wxCheckTreeCtrl::ms_partialBmp;
wxBitmap wxCheckTreeCtrl::ms_noBmp;
wxBitmap wxCheckTreeCtrl::ms_uncheckedDisBmp;
wxBitmap wxCheckTreeCtrl::ms_checkedDisBmp;
wxBitmap wxCheckTreeCtrl::ms_partialDisBmp;
wxBitmap wxCheckTreeCtrl::ms_noDisBmp;

// The pictures need the toolkit, so they are made on first use rather than at library load.
void wxCheckTreeCtrl::EnsureBitmaps()
{
    // The eight pictures are filled together, so the first one answers for the rest; all trees
    // share them.
    if (ms_uncheckedBmp.IsOk())
        return;
    namespace xpm = check_tree_xpm;
    ms_uncheckedBmp = wxBitmap(xpm::unchecked);
    ms_checkedBmp = wxBitmap(xpm::checked);
    ms_partialBmp = wxBitmap(xpm::partial);
    ms_noBmp = wxBitmap(xpm::none);
    ms_uncheckedDisBmp = wxBitmap(xpm::unchecked_disabled);
    ms_checkedDisBmp = wxBitmap(xpm::checked_disabled);
    ms_partialDisBmp = wxBitmap(xpm::partial_disabled);
    ms_noDisBmp = wxBitmap(xpm::none_disabled);
}

wxCheckTreeCtrl::wxCheckTreeCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style,
                                 const wxValidator& validator, const wxString& name)
    : wxTreeCtrl(parent, id, pos, size, style | wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT, validator, name)
{
    Bind(wxEVT_LEFT_DOWN, &wxCheckTreeCtrl::OnLeftDown, this);
    // The second press of a fast pair arrives as a double-click instead of a left-down, so without
    // this binding it would not toggle the box.
    Bind(wxEVT_LEFT_DCLICK, &wxCheckTreeCtrl::OnLeftDown, this);
    EnsureBitmaps();
    auto* images = new wxImageList(16, 16, true);
    // An item's state is a position in this list, so the order must agree with the state values.
    // The disabled pictures repeat the order of the first four: checked is at 1 and its disabled
    // form at 5, which is where setting kDisabledBit has to lead.
    for (const wxBitmap* bmp : {&ms_uncheckedBmp, &ms_checkedBmp, &ms_partialBmp, &ms_noBmp, &ms_uncheckedDisBmp,
                                &ms_checkedDisBmp, &ms_partialDisBmp, &ms_noDisBmp})
        images->Add(*bmp);
    // The control takes ownership of the list and deletes it.
    AssignImageList(images);
}

// Sets both icons, so that an item's box does not change when the item is selected.
void wxCheckTreeCtrl::SetImages(const wxTreeItemId& item, int image)
{
    SetItemImage(item, image, wxTreeItemIcon_Normal);
    SetItemImage(item, image, wxTreeItemIcon_Selected);
}

wxTreeItemId wxCheckTreeCtrl::AddRoot(const wxString& text, bool isChecked, wxTreeItemData* data)
{
    const int image = isChecked ? checked : unchecked;
    return wxTreeCtrl::AddRoot(text, image, image, data);
}

// The caller's image number is stored as it is, and GetState will later read it as the item's
// state.
wxTreeItemId wxCheckTreeCtrl::AddRoot(const wxString& text, int image, int selImage, wxTreeItemData* data)
{
    return wxTreeCtrl::AddRoot(text, image, selImage, data);
}

wxTreeItemId wxCheckTreeCtrl::AppendItem(const wxTreeItemId& parent, const wxString& text, bool isChecked,
                                         wxTreeItemData* data)
{
    const int image = isChecked ? checked : unchecked;
    return wxTreeCtrl::AppendItem(parent, text, image, image, data);
}

wxTreeItemId wxCheckTreeCtrl::AppendItem(const wxTreeItemId& parent, const wxString& text, int image, int selImage,
                                         wxTreeItemData* data)
{
    return wxTreeCtrl::AppendItem(parent, text, image, selImage, data);
}

void wxCheckTreeCtrl::Check(const wxTreeItemId& item, bool check)
{
    SetImages(item, check ? checked : unchecked);
}

void wxCheckTreeCtrl::SetState(const wxTreeItemId& item, wxCheckTreeState state)
{
    SetImages(item, state);
}

int wxCheckTreeCtrl::GetState(const wxTreeItemId& item) const
{
    // The disabled bit is masked out, so a greyed ticked item still reads as checked.
    return GetItemImage(item, wxTreeItemIcon_Normal) & ~kDisabledBit;
}

bool wxCheckTreeCtrl::ItemIsEnabled(const wxTreeItemId& item) const
{
    return (GetItemImage(item, wxTreeItemIcon_Normal) & kDisabledBit) == 0;
}

bool wxCheckTreeCtrl::IsChecked(const wxTreeItemId& item) const
{
    return GetState(item) == checked;
}

bool wxCheckTreeCtrl::IsPartial(const wxTreeItemId& item) const
{
    return GetState(item) == partial;
}

// Appends the item and everything below it, parents before their children, without clearing the
// vector first. A root with leaf A and a branch B holding C gives root, A, B, C; B is added by its
// own recursive call, which is why only leaves are pushed in the loop.
void wxCheckTreeCtrl::GetItemChildrenRecursive(const wxTreeItemId& item, std::vector<wxTreeItemId>& items) const
{
    items.push_back(item);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(item, cookie); child.IsOk(); child = GetNextChild(item, cookie)) {
        if (ItemHasChildren(child))
            GetItemChildrenRecursive(child, items);
        else
            items.push_back(child);
    }
}

void wxCheckTreeCtrl::RecursiveCheck(const wxTreeItemId& item, bool check)
{
    std::vector<wxTreeItemId> items;
    GetItemChildrenRecursive(item, items);
    for (const auto& i : items)
        Check(i, check);
}

// Marks the ancestors, not the item itself, and does so without looking at their other children.
// The loop ends above the root, whose parent is not a valid item.
void wxCheckTreeCtrl::PropagatePartialToRoot(const wxTreeItemId& item)
{
    for (wxTreeItemId parent = GetItemParent(item); parent.IsOk(); parent = GetItemParent(parent))
        SetItemImage(parent, partial, wxTreeItemIcon_Normal);
}

void wxCheckTreeCtrl::EnableItem(const wxTreeItemId& item, bool enable)
{
    // An empty tree has no valid root, and Enable passes the root on without testing it.
    if (!item.IsOk())
        return;
    // The bit is cleared before it is set again or left off, so repeated calls give the same
    // result and the tick state underneath survives.
    const int state = GetItemImage(item, wxTreeItemIcon_Normal) & ~kDisabledBit;
    SetItemImage(item, enable ? state : (state | kDisabledBit), wxTreeItemIcon_Normal);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(item, cookie); child.IsOk(); child = GetNextChild(item, cookie))
        EnableItem(child, enable);
}

bool wxCheckTreeCtrl::Enable(bool enable)
{
    // The base class returns false when the control already was in the wanted state; the items are
    // then left alone.
    if (!wxTreeCtrl::Enable(enable))
        return false;
    EnableItem(GetRootItem(), enable);
    return true;
}

void wxCheckTreeCtrl::OnLeftDown(wxMouseEvent& event)
{
    gui_utils::GuardHandler("wxCheckTreeCtrl::OnLeftDown", [&] {
        int flags = 0;
        const wxTreeItemId item = HitTest(event.GetPosition(), flags);
        // Returning without Skip keeps the click from the tree's own handling, so a disabled item
        // is not selected by it.
        if (!item.IsOk() || !ItemIsEnabled(item))
            return;
        // Clicks beside the box are passed on, so selecting and expanding work as in a plain tree.
        if (!(flags & wxTREE_HITTEST_ONITEMICON)) {
            event.Skip();
            return;
        }
        const int state = GetState(item);
        // A partial item counts as ticked here, so a click clears it and the next one ticks it.
        const bool uncheck = state == checked || state == partial;
        wxCheckTreeCtrlEvent request(uncheck ? wxEVT_CKTR_ITEM_UNSELECTED : wxEVT_CKTR_ITEM_SELECTED, GetId());
        request.SetItem(item);
        request.SetEventObject(this);
        // Handlers run before the box changes, so GetState still gives them the old state, and
        // their veto is known by the time IsAllowed is asked.
        GetEventHandler()->ProcessEvent(request);
        if (request.IsAllowed())
            Check(item, !uncheck);
    });
}
