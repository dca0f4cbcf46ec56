#pragma once

#include <vnbase/environment/IPaths.h>
#include <vnbase/project/MetaProject.h>
#include <vnproject/FileValidator.h>
#include <vnproject/ModuleBase.h>
#include <vnbase/project/ProjectDescription.h>
#include <vnproject/Logger.h>
#include <vngui/controls/AuiNotebook.h>

#include <wx/aui/aui.h>
#include <wx/aui/auibook.h>
#include <wx/frame.h>
#include <wx/listctrl.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

class FolderTreeCtrl;
class ProdivoPanel;
class ProjectFrame;
class VTHelpFileProvider;
class ProjectListView;
class ToolList;
class wxTextCtrl;
class wxToolBar;
class wxMenu;
class wxImageList;

// The program's main window: project list and folder tree, menus, tool bar and status bar.
class ZuvuvuzMainFrame : public wxFrame {
public:
    struct AskUserDeleteConfirmationAnswer {
        int answer = 0;
        bool remember = false;
    };

    // The services are the application's and outlive the frame; it keeps references to them.
    ZuvuvuzMainFrame(const IPaths& paths, ILogger& logger, const ModuleInformation& moduleInformation,
                     const ProjectAllocator& projectAllocator, const IFileValidator& fileValidator,
                     const VTHelpFileProvider& helpProvider, bool restoreLayout, wxWindow* parent, wxWindowID id,
                     const wxString& title, const wxPoint& pos, const wxSize& size, long style);
    ~ZuvuvuzMainFrame() override;
    // Shown, the frame gives up the size request its client size left on it while it was hidden
    // (gui_utils::EndFittedSizeRequest): left to the toolkit, it goes at the first idle time after
    // the window is painted and makes the toolkit lay out and paint the whole window once more.
    bool Show(bool show = true) override;

    // The key the project database is (re)opened and backups are checked with, and the database
    // key backups are written under when the session works under another (empty: the same);
    // never logged.
    static void SetDatabaseKey(const std::string& key, const std::string& backupKey = std::string());
    // Opens and keys the project database at the path; throws what the database throws.
    static void OpenProjectDb(const wxString& path);

    void LogMessage(const std::string& text);
    void ClearSearch();
    void RefreshProjectList();
    void SaveSettings();
    void Localize();
    // The synchronous update check of the menu command: download, compare, offer.
    void CheckForUpdates();
    // The product information searches for a product text (product codes spaced as the
    // catalogue writes them); the page is brought in front by ChangeToProdivoTab.
    void SetProdivoSearch(const std::string& text);
    void ChangeToProdivoTab();
    // Offers the announced update; accepted, its setup opens from the download service.
    void LaunchUpdater(const class UpdateInfo& info);

    int GetActiveFolder() const { return m_activeFolder; }
    void SetActiveFolder(int folder) { m_activeFolder = folder; }
    wxAuiManager& GetAuiManager() { return m_aui; }
    const wxBitmap* GetBitmapNoLockStd() const { return &m_bitmaps[0]; }
    const wxBitmap* GetBitmapNoLockUpd() const { return &m_bitmaps[1]; }
    const wxBitmap* GetBitmapLockedStd() const { return &m_bitmaps[2]; }
    const wxBitmap* GetBitmapLockedUpd() const { return &m_bitmaps[3]; }
    const wxBitmap* GetBitmapArrowUp() const { return &m_bitmaps[4]; }
    const wxBitmap* GetBitmapArrowDown() const { return &m_bitmaps[5]; }
    const wxBitmap* GetBitmapArrowUpDown() const { return &m_bitmaps[6]; }
    LoggerRef GetLogger() const { return LoggerRef(&m_logger); }
    void SetDroppedProjectFiles(const wxArrayString& files) { m_droppedFiles = files; }

    ProjectListView* GetProjectList() const { return m_projectList; }
    FolderTreeCtrl* GetFolderTree() const { return m_folderTree; }
    // Gives the folder tree's root its text in the current language again (when the tree exists).
    void LocalizeTreeCtrl();
    wxTextCtrl* GetFolderNameField() const { return m_folderName; }
    wxTextCtrl* GetSearchField() const { return m_searchField; }
    wxTextCtrl* GetPathField() const { return m_pathField; }
    wxAuiNotebook* GetNotebook() const { return m_notebook; }
    // The product information page of the notebook.
    ProdivoPanel* GetProdivoPanel();
    ToolList* GetToolList() const { return m_toolList; }

    // Project commands (also reached through menu and button ids).
    bool MaxChildWindowsReached();
    // Makes a new combined project with one module project of the type (created by its module),
    // stores it in the active folder and shows it in the list; returns its id. Throws when the
    // module cannot create the project or the project cannot be stored.
    int CreateNewProject(const wxString& moduleType);
    void OpenSelectedProject(int row, bool asCopy);
    // Prints the stored project of the row (-1: none) as a PDF report; reports its own failures.
    void PrintSelectedProject(int row);
    // Creates, shows and registers a project window for the record (id 0: a new, empty project).
    ProjectFrame* OpenProjectWindow(const ProjectDescription& description, bool asCopy);
    // An empty combined project with this window's services.
    MetaProject MakeMetaProject() const;
    // The open project windows in opening order.
    std::vector<wxWindow*> GetProjectWindows() const;
    void DeleteSelectedProjects(std::vector<int> rows);
    AskUserDeleteConfirmationAnswer AskUserForProjectDeleteConfirmation(const wxString& info);
    // Removes a stored combined project with its steps' rows and its folder links.
    static void DeleteMetaProjectFromDb(int id);
    // "Unable to delete project:" and the project's info string, through the toolkit's error log.
    void DisplayProjectDeleteError(const ProjectDescription& d) const;
    // Number, ISO date and title joined by " / ".
    wxString BuildProjectInfoString(const ProjectDescription& d) const;
    // The box "Please select a single project" of the commands that act on one project.
    void DisplayInvalidMultiselectionWarning(wxString caption);
    void ChangeLockState(int row);
    bool RemoveProjectReference(int id);
    int GetProjectReferenceCount(int id) const;
    void ExportSelectedProjects(const wxArrayLong& rows);
    // One project of the list (a row; negative: none) in the single-project form of the file.
    void ExportSelectedProject(int row);
    // The file name proposed for one project: its number and title as a file name may hold
    // them, else "ZuvuvuzProject<id>", with ".vxf".
    static wxString ProposedExportName(const ProjectDescription& d);
    // `written` (when given): whether the file was replaced, also when projects the user chose to
    // skip are missing from it.
    bool SaveProjectsToFile(const wxArrayLong& rows, const wxString& path, wxString& failed,
                            wxString* reason = nullptr, bool* written = nullptr);
    bool CheckDatabaseBackup(const wxString& path) const;
    // The backup name proposed for a day: "vn6pdata-backup-YYYY-MM-DD.db3".
    static wxString DefaultBackupName(const wxDateTime& day);

    // Runs a command; a failure becomes a message box and a log entry, never an exception.
    void Guard(const char* where, const std::function<void()>& work);

private:
    void Init();
    // Called last by the constructor; a place for a start-up message, empty here.
    void ShowMessage() {}
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();
    void CreateMenue();
    void CreateToolbar();
    bool InstallationUsable() const;

    void OnClose(wxCloseEvent& event);
    void OnExitClick(wxCommandEvent& event);
    void OnPrjNewClick(wxCommandEvent& event);
    void OnPrjOpenClick(wxCommandEvent& event);
    void OnPrjCopyClick(wxCommandEvent& event);
    void OnProjectViewItemActivated(wxListEvent& event);
    void OnPrjDeleteClick(wxCommandEvent& event);
    void OnPrjToggleLockClick(wxCommandEvent& event);
    void OnPrjPdfprintClick(wxCommandEvent& event);
    void OnPrjImportClick(wxCommandEvent& event);
    void OnPrjExportClick(wxCommandEvent& event);
    void OnPrjImportDroppedClick(wxCommandEvent& event);
    void OnPrjRemoveReferenceClick(wxCommandEvent& event);
    void OnPrjSearchClick(wxCommandEvent& event);
    void OnPrjSearchClearClick(wxCommandEvent& event);
    void OnRefreshProjectList(wxCommandEvent& event);
    void OnFolderAddClick(wxCommandEvent& event);
    void OnFolderEditNameClick(wxCommandEvent& event);
    void OnFolderRemoveClick(wxCommandEvent& event);
    void OnFolderChanged(wxCommandEvent& event);
    void OnProjectViewColLeftClick(wxListEvent& event);
    void OnProjectViewColBeginDrag(wxListEvent& event);
    void OnProjectViewColEndDrag(wxListEvent& event);
    void OnProjectViewRightClick(wxListEvent& event);
    void OnProjectViewBeginDrag(wxListEvent& event);
    void OnDbBackupClick(wxCommandEvent& event);
    void OnDbRestoreClick(wxCommandEvent& event);
    void OnRestoreSamplesClick(wxCommandEvent& event);
    void OnLayoutRestoreClick(wxCommandEvent& event);
    void OnApplUpdateClick(wxCommandEvent& event);
    void OnPreferencesClick(wxCommandEvent& event);
    void OnHelpContentsClick(wxCommandEvent& event);
    void OnOpenGraphFrameClick(wxCommandEvent& event);
    // Both homepage items: the id tells which page opens.
    void OnHomepageClick(wxCommandEvent& event);
    void OnSendSupportRequestClick(wxCommandEvent& event);
    void OnAboutClick(wxCommandEvent& event);
    void OnPrjNewLiquidInClick(wxCommandEvent& event);
    void OnPrjNewLiquidOutClick(wxCommandEvent& event);
    void OnShowProdivo(wxCommandEvent& event);
    void ChangePreferences();
    void ShowHelpContents();
    void ShowHomepage(int id);
    void SendSupportRequest();
    // A context menu asked of the frame goes on to the windows around it.
    void OnContextMenu(wxContextMenuEvent& event) { event.Skip(); }
    void OnProjectWindowSelect(wxCommandEvent& event);
    void OnProjectWindowClosing(wxCommandEvent& event);
    void OnProjectWindowChanging(wxCommandEvent& event);
    void OnTriggerCheckUpdate(wxCommandEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnTriggerCheckConnect(wxCommandEvent& event);
    void OnDownloadStart(wxCommandEvent& event);
    void OnDownloadEndPerform(class TransferEndEvent& event);
    void StopDownloadThread();
    void SetStatus(const wxString& text);

    void UpdateWindowMenu();
    void AppendProjectWindow(wxWindow* window);

public:
    // Numbers the open project windows 1, 2, ... in the order they were opened.
    void UpdateProjectNameIds();

private:

    const IPaths& m_paths;
    ILogger& m_logger;
    wxString m_statusSource; // the state in status field 1, untranslated
    const ModuleInformation& m_moduleInformation;
    const ProjectAllocator& m_allocator;
    const IFileValidator& m_fileValidator;
    const VTHelpFileProvider& m_helpProvider;
    wxBitmap m_bitmaps[7];
    wxAuiManager m_aui;
    wxMenuBar* m_menuBar = nullptr;
    wxMenu* m_menuProject = nullptr;
    wxMenu* m_menuExtra = nullptr;
    wxMenu* m_menuWindows = nullptr;
    wxMenu* m_menuHelp = nullptr;
    wxToolBar* m_toolBar = nullptr;
    AuiNotebook* m_notebook = nullptr;
    wxPanel* m_projectPage = nullptr;
    ProdivoPanel* m_prodivo = nullptr;
    ToolList* m_toolList = nullptr;
    FolderTreeCtrl* m_folderTree = nullptr;
    ProjectListView* m_projectList = nullptr;
    wxTextCtrl* m_folderName = nullptr;
    wxTextCtrl* m_searchField = nullptr;
    wxTextCtrl* m_pathField = nullptr;
    std::vector<wxWindow*> m_tipButtons; // buttons whose tool tips follow the language
    wxArrayString m_droppedFiles;
    wxImageList* m_imageList = nullptr;
    std::map<int, std::pair<int, wxWindow*>> m_windows;
    int m_newProjectCount = 0;
    int m_projectWindowCount = 0;
    int m_windowMenuBaseId = 11000;
    int m_windowMenuNextId = 11000;
    int m_registryNextKey = 0;
    int m_activeFolder = 1;
    bool m_restoreLayout;
    bool m_updateCheckPending = false;
    std::unique_ptr<class TestConnectionThread> m_connectionThread;
    std::unique_ptr<class DownloadThread> m_downloadThread;
    wxString m_searchText;

    wxDECLARE_CLASS(ZuvuvuzMainFrame);
    wxDECLARE_EVENT_TABLE();
};
