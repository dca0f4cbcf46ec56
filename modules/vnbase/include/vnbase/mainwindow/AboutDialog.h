#pragma once
// The application's about box: versions of the program, its base module and master data, the
// components it is built on, the toolchain, the maker and the disclaimer.

#include <wx/dialog.h>
#include <wx/intl.h>

#include <string>

class AboutDialog : public wxDialog
{
public:
    AboutDialog();
    AboutDialog(wxWindow* parent, wxWindowID id = 10405, const wxString& title = _("About Zuvuvuz"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxCLOSE_BOX);
    bool Create(wxWindow* parent, wxWindowID id = 10405, const wxString& title = _("About Zuvuvuz"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxCLOSE_BOX);

    // "name major.minor[.micro[.revision]]": micro shown when micro or revision is not zero,
    // revision when it is not zero.
    static wxString FormatLibraryVersion(const wxString& name, int major, int minor, int micro, int revision);
    // The program version row: "<version> [Base <n> / Master Data <m>]".
    static wxString ProgramVersionText();
    // The crypto library's own version text.
    static wxString CryptoLibraryVersion();

private:
    void CreateControls();
    void OnOkClick(wxCommandEvent& event);
};
