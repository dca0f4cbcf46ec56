#pragma once

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/listctrl.h>
#include <wx/panel.h>

#include <functional>
#include <string>

class FolderTreeCtrl;
class wxTextCtrl;

// The list of tools and documents of one tool folder.
class ToolListView : public wxListCtrl
{
public:
    ToolListView(wxWindow* parent, wxWindowID id);
    // Shows the tools linked to a folder (-1: every folder).
    void LoadTools(int folderId);
    // Fills the ids of the selected tools: package entries (type "KVS") into packageIds, every
    // other into userIds; returns the number of selected tools.
    int GetSelectedToolIds(wxArrayInt& userIds, wxArrayInt& packageIds) const;
    int GetToolCount() const { return static_cast<int>(m_ids.size()); }

private:
    std::vector<int> m_ids;
    std::vector<std::string> m_types;
};

// The tools-and-documents page of the main window: the folder tree of tools and the tools of the
// active folder.
class ToolList : public wxPanel
{
public:
    ToolList(wxWindow* parent, const std::string& resourceFolder, wxWindowID id = 10070,
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
             long style = wxTAB_TRAVERSAL | wxBORDER_NONE);

    virtual void Localize();
    void RefreshToolList();
    // "tools.source=<folder>:<n1>:<n2>:<ids of the first group>:<ids of the second group>".
    wxString BuildDragText() const;

    FolderTreeCtrl* GetFolderTree() const { return m_folderTree; }
    ToolListView* GetToolView() const { return m_toolView; }
    wxTextCtrl* GetFolderNameField() const { return m_folderName; }
    int GetActiveFolder() const { return m_activeFolder; }

private:
    void CreateControls();
    void Guard(const std::function<void()>& work);
    void OnFolderChanged(wxCommandEvent& event);
    void OnFolderAddClick(wxCommandEvent& event);
    void OnFolderEditNameClick(wxCommandEvent& event);
    void OnFolderRemoveClick(wxCommandEvent& event);
    void OnToolViewBeginDrag(wxListEvent& event);

    std::string m_resourceFolder;
    FolderTreeCtrl* m_folderTree = nullptr;
    ToolListView* m_toolView = nullptr;
    wxTextCtrl* m_folderName = nullptr;
    wxTextCtrl* m_pathField = nullptr;
    int m_activeFolder = -1;

    wxDECLARE_EVENT_TABLE();
};
