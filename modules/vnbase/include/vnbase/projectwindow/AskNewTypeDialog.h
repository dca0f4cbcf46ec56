#pragma once

#include <wx/dialog.h>
#include <wx/image.h>

#include <string>
#include <vector>

class wxImageList;
class wxListCtrl;
class wxListEvent;

// Lets the user pick the module type of a new project (or a new treatment step) from the
// installed, selectable modules, shown with their icons.
class AskNewTypeDialog : public wxDialog
{
public:
    AskNewTypeDialog(wxWindow* parent, const std::vector<std::string>& allowedTypes, wxWindowID id,
                     const wxString& title, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxCAPTION);
    ~AskNewTypeDialog() override;

    // Valid after ShowModal returned wxID_OK.
    wxString GetModuleType() const { return m_moduleType; }
    wxImage GetModuleImage() const { return m_moduleImage; }
    int GetModuleVersion() const { return m_moduleVersion; }
    int GetModuleMaster() const { return m_masterVersion; }

    // The offered module types in list order (what the user sees).
    std::vector<wxString> GetListedTypes() const;
    wxListCtrl* GetList() const { return m_list; }
    // The graphics archive the module icons are read from ("vnbase.zrc" in the data folder).
    static void SetGraphicsArchive(const wxString& path);
    // The icon of a module type: "/icons/i32/sym-<type>.xpm" of the archive, else "sym-missing".
    static wxBitmap LoadModuleIcon(const wxString& type);

private:
    void CreateControls();
    void BindEvents();
    void FillModuleList();
    void Choose(long position);
    void OnModuleSelected(wxListEvent& event);
    void OnOkClick(wxCommandEvent& event);

    std::vector<std::string> m_allowed;
    std::vector<int> m_iconOfPosition;
    wxString m_moduleType;
    wxImage m_moduleImage;
    int m_moduleVersion = 0;
    int m_masterVersion = 0;
    wxImageList* m_imageList = nullptr;
    wxListCtrl* m_list = nullptr;
};
