#pragma once

// What the cost page's sources share: the translation of its texts.

#include <vngui/app/HandlerGuard.h>

#include <wx/string.h>

namespace irx_costs_internal {

inline wxString Tr(const wxString& text)
{
    return gui_utils::Translate(text);
}

} // namespace irx_costs_internal
