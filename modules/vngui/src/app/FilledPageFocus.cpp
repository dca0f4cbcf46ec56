#include <vngui/app/FilledPageFocus.h>

#include <wx/window.h>

namespace gui_utils {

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

void HandOnTheFocusOfAFilledPage(wxWindow* page)
{
    if (page && wxWindow::FindFocus() == page)
        if (wxWindow* first = FirstToTakeTheFocus(page))
            first->SetFocus();
}

} // namespace gui_utils
