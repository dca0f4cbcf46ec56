/*
 * Asks wxWidgets' art provider for a 16x16 executable-file icon.
 */
#include <vngui/app/ApplicationIcon.h>

#include <wx/artprov.h>

namespace ui {

wxIcon ApplicationIcon()
{
    return wxArtProvider::GetIcon(wxART_EXECUTABLE_FILE, wxART_FRAME_ICON, wxSize(16, 16));
}

} // namespace ui
