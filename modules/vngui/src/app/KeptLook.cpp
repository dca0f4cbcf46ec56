/*
 * Keeps a widget's visual attributes after the first read until its GTK style changes. Get stores
 * what m_read returns, and the "style-updated" signal empties that store through Changed, so the
 * next Get reads anew. Independently, a counter lets callers notice changed toolkit settings.
 */
#include "vngui/app/KeptLook.h"

#include <utility>

#include <vngui/app/ToolkitCall.h>

namespace gui_utils {

namespace {
#ifdef __WXGTK3__
// The toolkit's signal calls, looked up in the running program: it is not built against the
// toolkit's own headers.
struct SignalCalls {
    using Callback = void (*)();
    using Connect = unsigned long (*)(void* instance, const char* signal, Callback handler, void* data,
                                      void* destroyData, int flags);
    using Disconnect = void (*)(void* instance, unsigned long handler);
    Connect connect = toolkit::Find<Connect>("g_signal_connect_data");
    Disconnect disconnect = toolkit::Find<Disconnect>("g_signal_handler_disconnect");
};

const SignalCalls& Calls()
{
    static const SignalCalls calls;
    return calls;
}

unsigned long settingsGeneration = 0;

void SettingsChanged(void* /*settings*/, void* /*property*/, void* /*data*/)
{
    ++settingsGeneration;
}

// Whether the toolkit's settings tell of their changes (watched from the first question on).
bool WatchSettings()
{
    // The static's initialiser runs once, so the settings get a single connection and one change
    // counts once.
    static const bool watched = [] {
        using Settings = void* (*)();
        const auto settings = toolkit::Find<Settings>("gtk_settings_get_default");
        void* object = settings ? settings() : nullptr;
        const SignalCalls& calls = Calls();
        return object && calls.connect &&
               calls.connect(object, "notify", reinterpret_cast<SignalCalls::Callback>(&SettingsChanged), nullptr,
                             nullptr, 0) != 0;
    }();
    return watched;
}
#endif
} // namespace

KeptLook::KeptLook(WXWidget widget, Read read) : m_widget(widget), m_read(std::move(read))
{
#ifdef __WXGTK3__
    const SignalCalls& calls = Calls();
    // The signal keeps `this`, so the object must stay at its address until the destructor
    // disconnects it, and the widget must still exist then.
    if (m_widget && calls.connect && calls.disconnect)
        m_handler = calls.connect(m_widget, "style-updated", reinterpret_cast<SignalCalls::Callback>(&KeptLook::Changed),
                                  this, nullptr, 0);
#endif
}

KeptLook::~KeptLook()
{
#ifdef __WXGTK3__
    if (m_handler)
        Calls().disconnect(m_widget, m_handler);
#endif
}

void KeptLook::Changed(void* /*widget*/, void* look)
{
    static_cast<KeptLook*>(look)->m_look.reset();
}

unsigned long SettingsGeneration()
{
#ifdef __WXGTK3__
    if (WatchSettings())
        return settingsGeneration;
#endif
    // Without a watch no change can be ruled out, so each call gives a new number and anything
    // kept under an earlier one counts as outdated.
    static unsigned long everyCall = 0;
    return ++everyCall;
}

wxVisualAttributes KeptLook::Get() const
{
    // With no signal connected nothing would ever empty the store, so the look is read afresh on
    // each call.
    if (!m_handler)
        return m_read();
    if (!m_look)
        m_look = m_read();
    return *m_look;
}

} // namespace gui_utils
