#include "ZuvuvuzApp.h"

#include <wx/log.h>

// The application object comes from the framework's factory; assertion failures of the
// library are ignored and the log passes entries up to the info level.
wxIMPLEMENT_APP_NO_MAIN(ZuvuvuzApp);

int main(int argc, char** argv)
{
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    return wxEntry(argc, argv);
}
