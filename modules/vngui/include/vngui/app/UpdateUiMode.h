#pragma once

// Which windows get an update-UI event in idle time.

class wxWindow;

namespace gui_utils {

// From now on the toolkit sends its idle update-UI event only to the windows marked with
// AskForIdleUpdates. By default it sends one to every window of every shown frame in each idle
// round, and each unhandled one climbs the whole chain of parents, searching every event table on
// the way: on a page of some hundred fields that is most of the idle time, for the few windows a
// handler ever enables, disables or renames. Set once, when the program starts.
void SendIdleUpdatesOnlyWhereAsked();

// Marks the window as one whose idle update-UI event a handler needs (the handler may sit on the
// window itself or on any of its parents, as before).
void AskForIdleUpdates(wxWindow* window);

} // namespace gui_utils
