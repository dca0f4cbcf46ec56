#pragma once
// A dockable, splittable tabbed notebook that writes the arrangement of its pages (tab groups,
// their pages in order, each group's active page, the selected page and the docking layout)
// into one text and rebuilds that arrangement from it.

#include <wx/aui/auibook.h>

class AuiNotebook : public wxAuiNotebook {
public:
    AuiNotebook();
    AuiNotebook(wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxAUI_NB_DEFAULT_STYLE);
    ~AuiNotebook() override;

    // Groups separated by "|", each "name=" and its page indexes ("*" the selected page, "+" a
    // group's active page), then "@" and the docking layout.
    wxString SavePerspective();
    // Rebuilds the groups; false when a page cannot be taken out of its group (nothing restored).
    bool LoadPerspective(const wxString& layout);

    // The tab group (its tab control) that shows a page; null when the page is in none.
    wxAuiTabCtrl* GetTabCtrlOfPage(wxWindow* page);

private:
    wxAuiTabCtrl* TabCtrlOfFrame(wxWindow* frame);
    void DeleteOrphanPages();
};
