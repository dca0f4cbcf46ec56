#pragma once
// Offers a newer build: its title and release notes, a Download command that fetches the setup
// file of this kind of installation with its signature, and Install once a setup file whose
// checksum and publisher's signature hold lies in the download folder.

#include <vnbase/updates/CheckUpdates.h>

#include <wx/dialog.h>

class IPaths;
class IFileValidator;
class wxButton;
class wxTextCtrl;

class UpdateInformation : public wxDialog
{
public:
    UpdateInformation(wxWindow* parent, const UpdateInfo& info, const IPaths& paths, const IFileValidator& validator,
                      wxWindowID id = 19100, const wxString& title = wxEmptyString,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(750, 400),
                      long style = wxCAPTION | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    // The setup file name and checksum of this kind of installation.
    wxString GetSetupFile() const;
    wxString GetSetupChecksum() const;
    // Full path of the setup file in the download folder.
    wxString GetSetupPath() const;
    bool IsSetupValid() const { return m_setupValid; }
    // Whether a file name from the package may be used as a file of the download folder.
    static bool IsPlainFileName(const wxString& name);

    // Recomputes the setup state from the download folder: the file exists, its checksum is the
    // announced one and the publisher's signature beside it holds.
    void CheckSetupFile();

private:
    void CreateControls();
    void OnDownloadClick(wxCommandEvent& event);

    wxTextCtrl* m_title = nullptr;
    wxButton* m_download = nullptr;
    wxButton* m_install = nullptr;
    const UpdateInfo& m_info;
    bool m_setupValid = false;
    const IPaths& m_paths;
    const IFileValidator& m_validator;
};
