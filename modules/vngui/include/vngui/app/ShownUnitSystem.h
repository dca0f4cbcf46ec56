#pragma once

// The unit system a window shows a project's values in.

#include <wx/string.h>

#include <string>

namespace gui_utils {

// The project's display unit system, ISO where the project names none (an empty name would find
// no units, and every unit label and converted value would come out empty).
inline std::string ShownUnitSystem(const wxString& display)
{
    return display.empty() ? std::string("iso") : display.utf8_string();
}

} // namespace gui_utils
