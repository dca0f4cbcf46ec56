#include <vngui/app/FilledPageFocus.h>

#include <wx/bookctrl.h>
#include <wx/panel.h>
#include <wx/window.h>

namespace gui_utils {

namespace {
// The control that takes the focus first under `window`, through the windows that hold controls
// down to a control itself (a window that holds controls would give the focus to the one of them
// it last had).
wxWindow* FirstControlToTakeTheFocus(wxWindow* window)
{
    wxWindow* first = FirstToTakeTheFocus(window);
    while (wxWindow* inner = FirstToTakeTheFocus(first))
        first = inner;
    return first;
}

// Whether a child of `window` takes the focus, now or once enabled and shown.
bool HoldsControlsForTheFocus(const wxWindow* window)
{
    for (const wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel() && child->AcceptsFocusRecursively())
            return true;
    return false;
}
} // namespace

wxWindow* FirstToTakeTheFocus(wxWindow* window)
{
    if (!window)
        return nullptr;
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel())
            continue;
        if (child->CanAcceptFocus())
            return child;
        if (wxWindow* inner = FirstToTakeTheFocus(child))
            return inner;
    }
    return nullptr;
}

void KeepTheFocusOffAnEmptyPage(const wxBookCtrlBase* book, wxWindow* empty)
{
    // A window the toolkit may not focus passes the focus on to its children, and an empty one
    // has none to take it: the notebook's focus stays pending on it. Once a control is in it,
    // the window would not take the focus itself anyway; where none goes in, the hand-on lets
    // it take the focus again.
    if (book && book->GetPageCount() == 0 && empty && empty->GetChildren().empty())
        empty->SetCanFocus(false);
}

void HandOnTheFocusOfAFilledPage(wxWindow* page)
{
    if (!page)
        return;
    wxWindow* focus = wxWindow::FindFocus();
    if (focus == page) {
        if (wxWindow* first = FirstToTakeTheFocus(page)) {
            first->SetFocus();
            return;
        }
        // Nothing in the page takes the focus: the page holds it, as an empty page the notebook
        // focused does. The focus pending on it already, a panel would take it for one of its
        // children holding it.
        page->SetCanFocus(true);
        if (auto* panel = wxDynamicCast(page, wxPanel))
            panel->SetFocusIgnoringChildren();
        else
            page->SetFocus();
        // Controls that cannot take the focus yet (disabled or hidden now) take it later: a window
        // that holds them is no stop of its own on the Tab key's way, which would otherwise pass
        // it by whole and never reach them. The page keeps the focus it has just taken.
        if (HoldsControlsForTheFocus(page))
            page->SetCanFocus(false);
        return;
    }
    // A notebook made in the page put its own first tab in while empty, and that tab took the
    // focus the page held; the page added filled would have had it in its first control.
    if (focus && page->IsDescendant(focus) && wxDynamicCast(focus->GetParent(), wxBookCtrlBase)) {
        if (wxWindow* first = FirstControlToTakeTheFocus(page))
            first->SetFocus();
    }
}

} // namespace gui_utils
