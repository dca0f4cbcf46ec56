#pragma once
// The application's 16-pixel window icon; every top-level window of the program shows this one.

#include <wx/icon.h>

namespace ui {

wxIcon ApplicationIcon();

} // namespace ui
