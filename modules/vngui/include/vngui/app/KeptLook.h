#pragma once

// The toolkit's font and colours of a kind of window, kept between the moments they can change.

#include <wx/window.h>

#include <functional>
#include <optional>

namespace gui_utils {

// The toolkit gives a window's default font and colours by making a widget of the window's kind
// and reading its style, each time it is asked; a window that draws text asks for them every
// time it makes a drawing context. A KeptLook reads them once and again after the toolkit tells
// the watched widget that its style changed (a change of theme, of its dark variant, of the
// fonts). Where the toolkit cannot tell (another toolkit, the call missing), it reads them every
// time, as the window would.
class KeptLook {
public:
    using Read = std::function<wxVisualAttributes()>;
    // `widget` is the window's toolkit widget whose style follows the theme; `read` gives the look
    // as the toolkit has it now (the window's own class's default look).
    KeptLook(WXWidget widget, Read read);
    ~KeptLook();
    KeptLook(const KeptLook&) = delete;
    KeptLook& operator=(const KeptLook&) = delete;

    wxVisualAttributes Get() const;
    // Whether the look is kept (the toolkit tells of style changes).
    bool Kept() const { return m_handler != 0; }

private:
    static void Changed(void* widget, void* look);

    void* m_widget = nullptr;
    Read m_read;
    unsigned long m_handler = 0;
    mutable std::optional<wxVisualAttributes> m_look;
};

// A number that moves on whenever the toolkit's settings change (its theme, the theme's dark
// variant, the fonts, the screen's resolution). A look kept for a kind of window rather than for
// one window (no widget to watch) is read again once the number moved. Where the toolkit cannot
// tell, the number moves on at every call, so such a look is read every time.
unsigned long SettingsGeneration();

} // namespace gui_utils
