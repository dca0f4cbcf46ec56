#include "vngui/app/WindowTeardown.h"

#include <wx/window.h>

#include <vngui/app/ToolkitCall.h>

namespace gui_utils {

namespace {
#ifdef __WXGTK3__
// The toolkit's calls, looked up in the running program: the GUI library links them, this one
// does not.
struct WidgetCalls {
    using Callback = void (*)();
    using Connect = unsigned long (*)(void* instance, const char* signal, Callback handler, void* data,
                                      void* destroyData, int flags);
    using Stop = void (*)(void* instance, const char* signal);
    using TypeOf = unsigned long (*)();
    using IsA = int (*)(void* instance, unsigned long type);
    using ForAll = void (*)(void* container, void (*callback)(void* widget, void* data), void* data);
    Connect connect = toolkit::Find<Connect>("g_signal_connect_data");
    Stop stop = toolkit::Find<Stop>("g_signal_stop_emission_by_name");
    TypeOf containerType = toolkit::Find<TypeOf>("gtk_container_get_type");
    IsA isA = toolkit::Find<IsA>("g_type_check_instance_is_a");
    ForAll forAll = toolkit::Find<ForAll>("gtk_container_forall");
    bool Complete() const { return connect && stop && containerType && isA && forAll; }
};

const WidgetCalls& Calls()
{
    static const WidgetCalls calls;
    return calls;
}

// Set only while a window is being destroyed here: a widget that outlived it (none should) keeps
// hearing of real screen changes.
int tearingDown = 0;

void LeftScreen(void* widget, void* /*previousScreen*/, void* /*data*/)
{
    if (tearingDown > 0)
        Calls().stop(widget, "screen-changed"); // before the widget's own handling, which runs last
}

void Quieten(void* widget, void* /*data*/)
{
    const WidgetCalls& calls = Calls();
    calls.connect(widget, "screen-changed", reinterpret_cast<WidgetCalls::Callback>(&LeftScreen), nullptr, nullptr,
                  0);
    if (calls.isA(widget, calls.containerType()))
        calls.forAll(widget, &Quieten, nullptr);
}
#endif
} // namespace

void DestroyAtOnce(wxWindow* window)
{
    if (!window)
        return;
#ifdef __WXGTK3__
    if (Calls().Complete() && window->GetHandle()) {
        Quieten(window->GetHandle(), nullptr);
        struct TearingDown {
            TearingDown() { ++tearingDown; }
            ~TearingDown() { --tearingDown; }
        } during;
        window->Destroy();
        return;
    }
#endif
    window->Destroy();
}

void ForgetWhenDestroyed(wxWindow& window, std::function<void()> forget)
{
    wxWindow* const self = &window;
    window.Bind(wxEVT_DESTROY, [self, forget = std::move(forget)](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == self)
            forget();
        event.Skip();
    });
}

} // namespace gui_utils
