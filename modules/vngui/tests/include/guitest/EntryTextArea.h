#pragma once
// The width the toolkit gives a single-line text field's text (its width less border and
// padding), read from the native entry: what decides whether a shown number is cut. -1 where the
// toolkit offers no such measure.

#include <wx/textctrl.h>

#ifdef __WXGTK3__
#include <dlfcn.h>
#endif

namespace guitest {

inline int EntryTextAreaWidth(wxTextCtrl* field)
{
#ifdef __WXGTK3__
    struct Rectangle {
        int x, y, width, height;
    };
    // Looked up in the toolkit the program already runs on (its headers are not needed).
    using TextArea = void (*)(void* entry, Rectangle* area);
    static const auto textArea = reinterpret_cast<TextArea>(dlsym(RTLD_DEFAULT, "gtk_entry_get_text_area"));
    if (!field || !textArea || field->IsMultiLine())
        return -1;
    Rectangle area{0, 0, -1, -1};
    textArea(field->GetHandle(), &area);
    return area.width;
#else
    (void)field;
    return -1;
#endif
}

} // namespace guitest
