#include <vngui/controls/WheelRule.h>

#include <algorithm>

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

bool ScrollPixelPageByWheel(wxWindow* window, const wxMouseEvent& wheel);

class WheelRuleFilter : public wxEventFilter {
public:
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() != wxEVT_MOUSEWHEEL)
            return Event_Skip;
        auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
        wxWindow* control = WheelSensitiveControlOf(window);
        if (!control)
            return ScrollPixelPageByWheel(window, static_cast<wxMouseEvent&>(event)) ? Event_Processed : Event_Skip;
        if (HasFocusWithin(control))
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
    if (Installed())
        return;
    Installed() = new WheelRuleFilter;
    wxEvtHandler::AddFilter(Installed());
}

wxWindow* WheelSensitiveControlOf(wxWindow* window)
{
    for (int level = 0; window && level < 3; ++level, window = window->GetParent()) {
        if (IsWheelSensitive(window))
            return window;
        if (window->IsTopLevel())
            break;
    }
    return nullptr;
}

namespace {
// One line of the wheel is about a line of text, whatever the page's scroll unit: pages that
// scroll in single pixels would otherwise move three pixels a notch.
constexpr int kWheelPixelsPerLine = 16;

// Scrolls the scrolled window by the wheel; true when its view moved.
bool ScrollByWheel(wxScrollHelperBase& scrolled, int steps, int lines, bool horizontal)
{
    int x = 0;
    int y = 0;
    scrolled.GetViewStart(&x, &y);
    int unitX = 0;
    int unitY = 0;
    scrolled.GetScrollPixelsPerUnit(&unitX, &unitY);
    const auto units = [&](int unit) {
        const int pixels = steps * lines * kWheelPixelsPerLine;
        return unit > 0 ? (pixels + (pixels >= 0 ? unit - 1 : 1 - unit)) / unit : 0;
    };
    // Wheel away from the user (positive rotation) shows what is above.
    if (horizontal)
        scrolled.Scroll(std::max(0, x + units(unitX)), -1);
    else
        scrolled.Scroll(-1, std::max(0, y - units(unitY)));
    int nx = 0;
    int ny = 0;
    scrolled.GetViewStart(&nx, &ny);
    return nx != x || ny != y;
}

struct WheelTurn {
    int steps = 0;
    int lines = 3;
    bool horizontal = false;
};

WheelTurn TurnOf(const wxMouseEvent& wheel)
{
    WheelTurn turn;
    const int delta = wheel.GetWheelDelta() > 0 ? wheel.GetWheelDelta() : 120;
    turn.steps = wheel.GetWheelRotation() / delta;
    turn.lines = wheel.GetLinesPerAction() > 0 ? wheel.GetLinesPerAction() : 3;
    turn.horizontal = wheel.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL;
    return turn;
}
// A page that scrolls in single pixels (or a few) would move by that a wheel line: three pixels
// a notch. Every such page of the program, wherever the wheel reaches it (over the page or over a
// child that leaves the wheel to it), scrolls by lines of text instead.
constexpr int kFineScrollUnit = 8;

bool ScrollPixelPageByWheel(wxWindow* window, const wxMouseEvent& wheel)
{
    auto* scrolled = dynamic_cast<wxScrollHelperBase*>(window);
    if (!scrolled)
        return false;
    int unitX = 0;
    int unitY = 0;
    scrolled->GetScrollPixelsPerUnit(&unitX, &unitY);
    const WheelTurn turn = TurnOf(wheel);
    const int unit = turn.horizontal ? unitX : unitY;
    if (turn.steps == 0 || unit <= 0 || unit >= kFineScrollUnit)
        return false;
    return ScrollByWheel(*scrolled, turn.steps, turn.lines, turn.horizontal);
}
} // namespace

bool ScrollParentByWheel(wxWindow* window, const wxMouseEvent& wheel)
{
    const WheelTurn turn = TurnOf(wheel);
    if (turn.steps == 0)
        return false;
    for (wxWindow* parent = window ? window->GetParent() : nullptr; parent; parent = parent->GetParent()) {
        if (auto* scrolled = dynamic_cast<wxScrollHelperBase*>(parent))
            if (ScrollByWheel(*scrolled, turn.steps, turn.lines, turn.horizontal))
                return true;
        if (parent->IsTopLevel())
            break;
    }
    return false;
}

void ScrollLinesByWheel(wxScrolledWindow* scrolled)
{
    if (!scrolled)
        return;
    // The wheel over the page or over a child that leaves it reaches the scrolled window.
    scrolled->Bind(wxEVT_MOUSEWHEEL, [scrolled](wxMouseEvent& event) {
        const WheelTurn turn = TurnOf(event);
        if (turn.steps == 0 || !ScrollByWheel(*scrolled, turn.steps, turn.lines, turn.horizontal))
            event.Skip();
    });
}

} // namespace gui_utils
