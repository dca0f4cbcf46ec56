#include "vngui/app/ShownSize.h"

#include <vngui/app/ToolkitCall.h>

namespace gui_utils {

void EndFittedSizeRequest(wxTopLevelWindow& window)
{
#ifdef __WXGTK3__
    using SetSizeRequest = void (*)(void* widget, int width, int height);
    using WidgetQuestion = int (*)(void* widget);
    static const auto setSizeRequest = toolkit::Find<SetSizeRequest>("gtk_widget_set_size_request");
    static const auto resizable = toolkit::Find<WidgetQuestion>("gtk_window_get_resizable");
    static const auto visible = toolkit::Find<WidgetQuestion>("gtk_widget_get_visible");
    if (!setSizeRequest || !resizable || !visible || !window.m_widget || !window.m_wxwindow)
        return;
    // A show the toolkit defers (until the desktop tells the frame's size) has not sized it yet.
    if (!window.IsShown() || !visible(window.m_widget) || !resizable(window.m_widget))
        return;
    // What the toolkit's own drop sets; the same values again change nothing there.
    setSizeRequest(window.m_wxwindow, -1, -1);
#else
    (void)window;
#endif
}

} // namespace gui_utils
