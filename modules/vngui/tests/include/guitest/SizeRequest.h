#pragma once
// The size request the toolkit holds on a top-level window's client widget (-1 x -1 for none);
// a request dropped after the window was painted has the whole window laid out and painted again.

#include <wx/toplevel.h>

#include <dlfcn.h>

#include <utility>

namespace guitest {

inline std::pair<int, int> SizeRequest(wxTopLevelWindow* window)
{
    using Get = void (*)(void*, int*, int*);
    static const auto get = reinterpret_cast<Get>(dlsym(RTLD_DEFAULT, "gtk_widget_get_size_request"));
    int width = -2, height = -2;
    if (get && window->m_wxwindow)
        get(window->m_wxwindow, &width, &height);
    return {width, height};
}

} // namespace guitest
