#include "ZuvuvuzApp.h"

#include <wx/log.h>

#include <cstdlib>

// The application object comes from the framework's factory; assertion failures of the
// library are ignored and the log passes entries up to the info level.
wxIMPLEMENT_APP_NO_MAIN(ZuvuvuzApp);

int main(int argc, char** argv)
{
    // No window of the program draws with OpenGL: without this the toolkit loads the system's
    // OpenGL driver at start only to choose a visual for it. A value the user set is kept.
    ::setenv("GDK_GL", "disable", 0);
    // A page wider or taller than the window shows its scroll bars: the toolkit's overlay bars
    // appear only while the pointer moves over them, so nothing shows that more of the page
    // exists. A value the user set is kept.
    ::setenv("GTK_OVERLAY_SCROLLING", "0", 0);
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    return wxEntry(argc, argv);
}
