#pragma once

#include <vnbase/project/MetaProject.h>
#include <vnbase/project/ProjectDescription.h>

#include <wx/frame.h>

#include <memory>

namespace gui_utils {
class KeptLook;
}
class IFileValidator;
class IMessageBuilder;
class IPaths;
class VTHelpFileProvider;
class ZuvuvuzMetaProjectPanel;
class wxIdleEvent;
class wxToolBar;

// The top-level window of one open combined project: tool bar, status bar and the project panel.
class ProjectFrame : public wxFrame {
public:
    ProjectFrame(const IPaths& paths, LoggerRef logger, const ModuleInformation& moduleInformation,
                 const ProjectAllocator& projectAllocator, const IFileValidator& fileValidator, wxWindow* parent,
                 const VTHelpFileProvider& helpProvider, int windowNameId, int windowId, const wxString& title,
                 const wxPoint& position, const wxSize& size, long style);
    // Loads the described project (id 0: a new one); throws when it cannot be loaded.
    ProjectFrame(const IPaths& paths, const LoggerRef& logger, const ModuleInformation& moduleInformation,
                 const ProjectAllocator& projectAllocator, const IFileValidator& fileValidator, wxWindow* parent,
                 const VTHelpFileProvider& helpProvider, const ProjectDescription& description, int folderId,
                 bool openAsCopy, int windowNameId, int windowId, const wxString& title, const wxPoint& position,
                 const wxSize& size, long style);

    ~ProjectFrame() override;

    wxStatusBar* GetStatusBar() const override { return m_statusBar; }
    // The toolkit's font and colours of a top-level window, kept until its style changes: the
    // frame is asked for them whenever it draws its background, and the toolkit makes a window
    // of its own to read them each time (gui_utils::KeptLook).
    wxVisualAttributes GetDefaultAttributes() const override;
    // Shown, the frame gives up the size request its fitting left on it at once
    // (gui_utils::EndFittedSizeRequest): left to the toolkit, it goes at the first idle time after
    // the window is painted and makes the toolkit paint the whole window once more.
    bool Show(bool show = true) override;
    virtual void Localize();
    virtual void InformAboutSaveAs() {}
    virtual void UpdateGeneral() {}
    virtual void UpdateUnits() {}

    std::unique_ptr<IMessageBuilder> MakeMessageBuilder() const;
    bool Load(const ProjectDescription& description) const;
    bool Load(int projectId) const;
    void SetDefaultFrameSize();
    void SaveDefaultFrameSize() const;
    // The stored window size for a frame size on a screen (never below 1000 x 720 unless the
    // screen is smaller).
    static wxSize StoredFrameSize(const wxSize& frame, const wxSize& screen);
    void RefreshProjectList() const;
    void SignalProjectChanging();
    void SignalProjectClosing();
    void SetParentFocus();
    int GetWindowNameId() const { return m_windowNameId; }
    int GetFolderId() const { return m_folderId; }
    ZuvuvuzMetaProjectPanel* GetPanel() const { return m_panel; }
    wxToolBar* GetProjectToolBar() const { return m_toolBar; }

private:
    bool Create(wxWindow* parent, int windowId, const wxString& title, const wxPoint& position, const wxSize& size,
                long style, const ModuleInformation& moduleInformation, const ProjectAllocator& projectAllocator,
                const IFileValidator& fileValidator, const VTHelpFileProvider& helpProvider);
    void CreateControls(const ModuleInformation& moduleInformation, const ProjectAllocator& projectAllocator,
                        const IFileValidator& fileValidator, const VTHelpFileProvider& helpProvider);
    void CreateMenubar();
    void CreateStatusbar();
    void CreateToolbar();
    void CreateMetaprojectPanel(const ModuleInformation& moduleInformation, const ProjectAllocator& projectAllocator,
                                const IFileValidator& fileValidator, const VTHelpFileProvider& helpProvider);
    void BindEvents();
    bool SaveProject();
    void SendToMainWindow(int id, bool withThis) const;
    void OnJumpHome(wxCommandEvent& event);
    void OnBackwardClick(wxCommandEvent& event);
    void OnForwardClick(wxCommandEvent& event);
    void OnPrintClick(wxCommandEvent& event);
    void OnExportClick(wxCommandEvent& event);
    void OnSaveClick(wxCommandEvent& event);
    void OnSaveasClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);
    void OnShowHideOverview(wxCommandEvent& event);
    void OnShowHideMessages(wxCommandEvent& event);
    void OnWhatIfClick(wxCommandEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnWindowNameChanged(wxCommandEvent& event);
    void OnUpdateProjectList(wxCommandEvent& event);
    void OnClose(wxCommandEvent& event);
    void OnExitClick(wxCloseEvent& event);

    wxWindow* m_mainWindow;
    wxStatusBar* m_statusBar = nullptr;
    std::unique_ptr<gui_utils::KeptLook> m_look;
    wxToolBar* m_toolBar = nullptr;
    int m_folderId = 0;
    ZuvuvuzMetaProjectPanel* m_panel = nullptr;
    int m_windowNameId;
    const IPaths& m_paths;
    LoggerRef m_logger;
};
