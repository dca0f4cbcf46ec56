#pragma once

#include <vnbase/mainwindow/ToolEntry.h>

#include <wx/arrstr.h>
#include <wx/dialog.h>
#include <wx/dnd.h>
#include <wx/dynarray.h>
#include <wx/icon.h>
#include <wx/listctrl.h>
#include <wx/panel.h>

#include <functional>
#include <string>
#include <vector>

class FolderTreeCtrl;
class ToolList;
class ToolListView;
class wxDirPickerCtrl;
class wxFileDirPickerEvent;
class wxFilePickerCtrl;
class wxStaticBitmap;
class wxTextCtrl;

// Files dropped from the desktop become user tools of the active folder.
class ToolDropTarget : public wxFileDropTarget
{
public:
    explicit ToolDropTarget(ToolListView* view) : m_view(view) {}
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& fileNames) override;

private:
    ToolListView* m_view;
};

// The tools of one folder as large icons.
class ToolListView : public wxListCtrl
{
public:
    ToolListView(wxWindow* parent, const wxString& resourcePath, wxWindowID id, ToolList* panel);

    // Shows the tools linked to a folder (-1: every linked tool).
    void LoadToolList(int folderId);
    void LoadTools(int folderId) { LoadToolList(folderId); }
    // Index of the first selected item (-1 for none); every other item is deselected.
    int GetFirstSelectedTool();
    // Fills the ids of the selected tools: system tools ("KVS") into systemIds, every other into
    // userIds; returns the number of selected tools.
    int GetSelectedToolIds(wxArrayInt& userIds, wxArrayInt& systemIds) const;
    void DeleteSelectedTools();
    const ToolEntry& GetToolEntry(int index) const { return m_entries.at(static_cast<size_t>(index)); }
    int GetToolCount() const { return static_cast<int>(m_entries.size()); }
    ToolList* GetToolList() const { return m_panel; }

    void OnItemActivated(wxListEvent& event);
    void OnItemRightClick(wxListEvent& event);
    void OnMenuOpenTool(wxCommandEvent& event);
    void OnMenuEditTool(wxCommandEvent& event);
    void OnMenuDeleteTool(wxCommandEvent& event);
    void OnMenuRemoveReference(wxCommandEvent& event);
    // The context menu for the item at clickedIndex (shown by OnItemRightClick, which has added
    // that item to the selection).
    wxMenu* BuildContextMenu(int clickedIndex);

private:
    // Whether "Remove reference" may unlink the tool from the active folder.
    bool MayRemoveReference(const ToolEntry& entry) const;

    wxWindow* m_parent;
    ToolList* m_panel;
    wxString m_resourcePath;
    ToolEntryArray m_entries;
};

// The tools-and-documents page of the main window: the folder tree of tools and the tools of the
// active folder, which are started, edited, removed and dragged from here.
class ToolList : public wxPanel
{
public:
    ToolList(wxWindow* parent, const std::string& resourceFolder, wxWindowID id = 10070,
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
             long style = wxTAB_TRAVERSAL | wxBORDER_NONE);
    // Makes the panel window (with the standard panel name); a panel placed in no book makes its
    // controls at once, sized to them and centred.
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    // The page's controls and the tools they list are made when it is first shown or asked for
    // (a page behind the project list at start); a panel not placed in a book makes them at once.
    bool Show(bool show = true) override;

    virtual void Localize();
    void LocalizeTreeCtrl();
    void RefreshToolList();
    void AddToolTips();
    // "tools.source=<folder>:<n user>:<n system>:<user ids>:<system ids>".
    wxString BuildDragText() const;
    void InvokeToolEntryEditor(int index, bool isNew);

    FolderTreeCtrl* GetFolderTree() const { EnsureControls(); return m_folderTree; }
    ToolListView* GetToolView() const { EnsureControls(); return m_toolView; }
    wxTextCtrl* GetFolderNameField() const { EnsureControls(); return m_folderName; }
    int GetActiveFolder() const { EnsureControls(); return m_activeFolder; }
    const wxString& GetResourcePath() const { return m_resourcePath; }

    // Storage of tool entries -------------------------------------------------------------
    static bool AddUserTool(const ToolEntry& entry, int folderId);
    static int AddUserTools(const wxArrayString& fileNames, int folderId);
    static bool UpdateUserTool(int toolId, const ToolEntry& entry);
    static bool DeleteUserTool(int toolId);
    static int GetToolReferenceCount(int toolId);
    static bool RemoveToolReference(int toolId, int folderId);
    // Whether the file may become a user tool; the reason why not goes to a message box owned by
    // `parent`, or to the error log with `logErrors`, or nowhere.
    static bool CheckTool(const wxString& fileName, wxWindow* parent, bool logErrors);
    // Shell links do not exist on this platform: always false, the entry untouched.
    static bool ResolveToolLink(const wxString& linkFileName, wxWindow* parent, ToolEntry& entry);

    // Starting tools and icons ------------------------------------------------------------
    // Whether a system tool's file name names a file inside the resources folder: relative,
    // without ".." parts. Names from a tools package are checked before they are stored and
    // again before they are copied or opened.
    static bool IsResourceFileName(const wxString& fileName);
    static bool ExecuteSystemTool(const ToolEntry& entry, wxWindow* parent, int folderId,
                                  const wxString& resourcePath);
    static bool ExecuteUserTool(const ToolEntry& entry, wxWindow* parent);
    static wxIcon DetermineDefaultIcon(const wxString& fileName, ToolList* panel = nullptr);
    // The program and arguments that open the file (no shell involved); empty when no program
    // is associated with the file's type.
    static wxArrayString GetOpenCommand(const wxString& fileName);
    // The same, with the program chosen by the file type of `extension` instead of the file's
    // own: a system spreadsheet's copy opens as the spreadsheet it is, whatever it was named.
    static wxArrayString GetOpenCommand(const wxString& fileName, const wxString& extension);

    // Starts a program: argv[0] is the program, the rest its arguments, each passed as it is;
    // `workingDirectory` empty keeps the current one. Tests install their own.
    using Launcher = std::function<bool(const wxArrayString& argv, const wxString& workingDirectory)>;
    static Launcher SetLauncher(Launcher launcher);
    // Milliseconds of local time for the double-start guard (tests install their own).
    using Clock = std::function<long long()>;
    static Clock SetClock(Clock clock);

    // Double-start guard of the list: remembers the last started item and when.
    bool AcceptStart(int index);

private:
    void EnsureControls() const;
    void MakeControls();
    void CreateControls();
    void Guard(const std::function<void()>& work);
    void OnFolderChanged(wxCommandEvent& event);
    void OnFolderAddClick(wxCommandEvent& event);
    void OnFolderEditNameClick(wxCommandEvent& event);
    void OnFolderRemoveClick(wxCommandEvent& event);
    void OnToolExecuteClick(wxCommandEvent& event);
    void OnToolRemoveClick(wxCommandEvent& event);
    void OnToolViewItemActivated(wxListEvent& event);
    void OnToolViewRightClick(wxListEvent& event);
    void OnToolViewBeginDrag(wxListEvent& event);

    wxString m_resourcePath;
    FolderTreeCtrl* m_folderTree = nullptr;
    ToolListView* m_toolView = nullptr;
    wxTextCtrl* m_folderName = nullptr;
    wxTextCtrl* m_pathField = nullptr;
    int m_activeFolder = -1;
    bool m_controlsMade = false;
    int m_lastStartedIndex = -999;
    long long m_lastStartTime = 0;
    static constexpr long long kMinimumStartInterval = 2000;

    wxDECLARE_EVENT_TABLE();
};

// Edits the file, title, working directory and arguments of a user tool.
class ToolEntryEditorDialog : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(ToolEntryEditorDialog);

public:
    ToolEntryEditorDialog();
    ToolEntryEditorDialog(ToolList* panel, wxWindowID id = 10200, const wxString& caption = wxEmptyString,
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                          long style = wxCAPTION | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~ToolEntryEditorDialog() override;
    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);

    void SetToolProperties(const ToolEntry& entry, const wxIcon& icon);
    ToolEntry& GetToolEntry();
    wxString GetToolLocation() const { return m_location; }
    wxString GetToolDescription() const { return m_description; }

    wxFilePickerCtrl* GetFilePicker() const { return m_filePicker; }
    wxDirPickerCtrl* GetDirPicker() const { return m_dirPicker; }
    wxTextCtrl* GetDescriptionField() const { return m_descriptionField; }
    wxTextCtrl* GetArgumentsField() const { return m_argumentsField; }
    const wxIcon& GetIcon() const { return m_icon; }
    wxStaticBitmap* GetIconCell() const { return m_iconBitmap; }

    void OnToolEntryFilePickerChanged(wxFileDirPickerEvent& event);
    void OnSaveClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);

private:
    void CreateControls();

    ToolList* m_panel = nullptr;
    wxString m_location, m_description, m_workingDirectory, m_arguments, m_iconFile;
    int m_iconIndex = -1;
    wxIcon m_icon;
    ToolEntry* m_entry = nullptr;
    wxTextCtrl* m_descriptionField = nullptr;
    wxFilePickerCtrl* m_filePicker = nullptr;
    wxDirPickerCtrl* m_dirPicker = nullptr;
    wxTextCtrl* m_argumentsField = nullptr;
    wxStaticBitmap* m_iconBitmap = nullptr;
};
