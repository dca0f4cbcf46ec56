/*
 * Redirects wheel turns over an unfocused choice, combo or spin control to a scrolling ancestor,
 * so the control's value stays put. A wxModule installs one application-wide event filter at
 * start-up and removes it at exit. The filter looks for such a control from the event's window
 * upwards, lets the event through when that control has focus, and otherwise scrolls and consumes
 * it.
 */
#include <vngui/WheelRule.h>

#include <wx/choice.h>
#include <wx/combo.h>
#include <wx/combobox.h>
#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/module.h>
#include <wx/scrolwin.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/window.h>

namespace gui_utils {
namespace {

bool IsWheelSensitive(wxWindow* window)
{
    return wxDynamicCast(window, wxChoice) || wxDynamicCast(window, wxComboBox) ||
           wxDynamicCast(window, wxComboCtrl) || wxDynamicCast(window, wxSpinCtrl) ||
           wxDynamicCast(window, wxSpinCtrlDouble) || wxDynamicCast(window, wxSpinButton);
}

bool HasFocusWithin(wxWindow* control)
{
    wxWindow* focus = wxWindow::FindFocus();
    return focus && (focus == control || control->IsDescendant(focus));
}

class WheelRuleFilter : public wxEventFilter {
public:
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() != wxEVT_MOUSEWHEEL)
            return Event_Skip;
        // An event object that is not a window casts to null, finds no control and passes through.
        wxWindow* control = WheelSensitiveControlOf(wxDynamicCast(event.GetEventObject(), wxWindow));
        if (!control || HasFocusWithin(control))
            return Event_Skip;
        // The control must not see the wheel: the page scrolls instead.
        ScrollParentByWheel(control, static_cast<wxMouseEvent&>(event));
        return Event_Processed;
    }
};

WheelRuleFilter*& Installed()
{
    static WheelRuleFilter* filter = nullptr;
    return filter;
}

class WheelRuleModule : public wxModule {
public:
    bool OnInit() override
    {
        InstallWheelRule();
        return true;
    }
    void OnExit() override
    {
        if (WheelRuleFilter* filter = Installed()) {
            // Unhooked before deletion, since wxWidgets keeps the raw pointer in its filter chain.
            wxEvtHandler::RemoveFilter(filter);
            delete filter;
            Installed() = nullptr;
        }
    }

private:
    wxDECLARE_DYNAMIC_CLASS(WheelRuleModule);
};

wxIMPLEMENT_DYNAMIC_CLASS(WheelRuleModule, wxModule);

} // namespace

void InstallWheelRule()
{
    // Repeated calls leave the single filter in place.
    if (Installed())
        return;
    Installed() = new WheelRuleFilter;
    wxEvtHandler::AddFilter(Installed());
}

wxWindow* WheelSensitiveControlOf(wxWindow* window)
{
    // Tests the window, its parent and its grandparent, so an event from a control's inner part
    // can still find the control.
    for (int level = 0; window && level < 3; ++level, window = window->GetParent()) {
        if (IsWheelSensitive(window))
            return window;
        if (window->IsTopLevel())
            break;
    }
    return nullptr;
}

bool ScrollParentByWheel(wxWindow* window, const wxMouseEvent& wheel)
{
    // The fallback avoids dividing by zero. A rotation of -240 with delta 120 gives -2 steps,
    // which at 3 lines each moves y from 10 to 16.
    const int delta = wheel.GetWheelDelta() > 0 ? wheel.GetWheelDelta() : 120;
    const int steps = wheel.GetWheelRotation() / delta;
    if (steps == 0)
        return false;
    const int lines = wheel.GetLinesPerAction() > 0 ? wheel.GetLinesPerAction() : 3;
    const bool horizontal = wheel.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL;
    for (wxWindow* parent = window ? window->GetParent() : nullptr; parent; parent = parent->GetParent()) {
        if (auto* scrolled = dynamic_cast<wxScrollHelperBase*>(parent)) {
            int x = 0;
            int y = 0;
            scrolled->GetViewStart(&x, &y);
            // Wheel away from the user (positive rotation) shows what is above.
            if (horizontal)
                scrolled->Scroll(std::max(0, x + steps * lines), -1);
            else
                scrolled->Scroll(-1, std::max(0, y - steps * lines));
            int nx = 0;
            int ny = 0;
            scrolled->GetViewStart(&nx, &ny);
            // An unchanged position means this ancestor could not move further that way, so the
            // search goes on to an outer one.
            if (nx != x || ny != y)
                return true;
        }
        if (parent->IsTopLevel())
            break;
    }
    return false;
}

} // namespace gui_utils
