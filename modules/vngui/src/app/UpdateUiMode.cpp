/*
 * Limits idle update events to windows carrying an extra style flag, which AskForIdleUpdates adds
 * without dropping their other flags.
 */
#include <vngui/app/UpdateUiMode.h>

#include <wx/event.h>
#include <wx/window.h>

namespace gui_utils {

void SendIdleUpdatesOnlyWhereAsked()
{
    wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_SPECIFIED);
}

void AskForIdleUpdates(wxWindow* window)
{
    if (window)
        window->SetExtraStyle(window->GetExtraStyle() | wxWS_EX_PROCESS_UI_UPDATES);
}

} // namespace gui_utils
