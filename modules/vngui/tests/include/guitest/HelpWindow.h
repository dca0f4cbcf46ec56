#pragma once
// What the help window shows after a window asked for a section of the book: the page's title, file
// and place. A section the book lacks leaves no help window, or one without a page.

#include <wx/app.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>

#include <string>

namespace guitest {

struct ShownHelp
{
    bool shown = false;
    std::string title;  // the page's title
    std::string page;   // the opened location, ending in the page's file name
    std::string anchor; // the place on the page, empty for its top
};

inline ShownHelp ShownHelpPage()
{
    ShownHelp result;
    for (wxWindow* w : wxTopLevelWindows) {
        auto* frame = dynamic_cast<wxHtmlHelpFrame*>(w);
        if (!frame || !frame->IsShown() || !frame->GetHelpWindow())
            continue;
        wxHtmlWindow* html = frame->GetHelpWindow()->GetHtmlWindow();
        if (!html)
            continue;
        result.shown = true;
        result.title = html->GetOpenedPageTitle().utf8_string();
        result.page = html->GetOpenedPage().utf8_string();
        result.anchor = html->GetOpenedAnchor().utf8_string();
    }
    return result;
}

// Closes every help window, so that the next test starts without one.
inline void CloseHelpWindows()
{
    // A closed help frame is only destroyed at the next idle time and stays listed until then; its
    // controller may be gone by the next call, so a frame already going is not closed again, and
    // the closed ones are destroyed here.
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* frame = dynamic_cast<wxHtmlHelpFrame*>(w); frame && !frame->IsBeingDeleted())
            frame->Close(true);
    if (wxTheApp) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
}

} // namespace guitest
