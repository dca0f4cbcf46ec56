/*
 * Builds the frame of one project window around a single panel and passes commands between tool
 * bar, panel and main window. Create makes the window, then its controls, then the event bindings,
 * and each step uses what the one before it made. Tool commands are caught at the tool bar;
 * paging, printing, exporting and saving as are sent on to the panel as events, while saving and
 * toggling views call it directly. The main window is told of changes through menu commands with
 * fixed ids. The Close tool and the window's own close request both end in OnClose, which asks
 * about unsaved changes before the frame is destroyed.
 */
#include <vnbase/projectwindow/ProjectFrame.h>

#include <vngui/app/ApplicationIcon.h>
#include <vnbase/messaging/MessageBuilder.h>
#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vnbase/environment/UiHooks.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/app/KeptLook.h>
#include <vngui/app/ShownSize.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/artprov.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/wupdlock.h>

namespace {
// One entry of the tool bar table. Label and tooltip hold the untranslated text, since wxTRANSLATE
// only marks a string for the catalog; CreateToolbar and Localize look up the translation when
// they use it, so one table serves after a language change too.
struct ToolInfo {
    int id;
    const char* label;
    const char* tooltip;
    const char* bitmap;
};
// Zero id: a separator.
constexpr ToolInfo kTools[] = {
    {5122, wxTRANSLATE("Home"), wxTRANSLATE("Jump to Main Window"), "/icons/i16/application.png"},
    {0, nullptr, nullptr, nullptr},
    {5107, wxTRANSLATE("&Previous"), wxTRANSLATE("Show previous page"), "/icons/i16/prevpage.xpm"},
    {5106, wxTRANSLATE("&Next"), wxTRANSLATE("Show next page"), "/icons/i16/nextpage.xpm"},
    {0, nullptr, nullptr, nullptr},
    {5010, wxTRANSLATE("P&DF"), wxTRANSLATE("Print project as PDF"), "/icons/i16/pdf.xpm"},
    {10709, wxTRANSLATE("&Export"), wxTRANSLATE("Export project"), "/icons/i16/xmldoc.xpm"},
    {0, nullptr, nullptr, nullptr},
    {5003, wxTRANSLATE("&Save"), wxTRANSLATE("Save project and continue processing"), "/icons/i16/floppy.xpm"},
    {5004, wxTRANSLATE("Save &As"), wxTRANSLATE("Save project under new name and continue processing"), "/icons/i16/floppy.xpm"},
    {0, nullptr, nullptr, nullptr},
    {5101, wxTRANSLATE("&Close"), wxTRANSLATE("Close project"), "/icons/i16/cancel.xpm"},
    {6150, wxTRANSLATE("Overview"), wxTRANSLATE("Show/Hide Overview"), "/icons/i16/arrow_leftright2.png"},
    {6151, wxTRANSLATE("Messages"), wxTRANSLATE("Show/Hide Messages"), "/icons/i16/arrow_updown2.png"},
    {0, nullptr, nullptr, nullptr},
    {6152, wxTRANSLATE("&What if"), wxTRANSLATE("What if analysis"), "icons/i16/whatsnext.xpm"},
};

// The stock picture shown when the graphics archive has no icon of that name, so a tool is never
// an empty black square.
wxArtID StockArt(const char* name)
{
    // A null name must not reach the std::string constructor, so it is replaced first.
    const std::string n(name ? name : "");
    const std::pair<const char*, wxArtID> map[] = {
        {"application", wxART_GO_HOME}, {"prevpage", wxART_GO_BACK},     {"nextpage", wxART_GO_FORWARD},
        {"pdf", wxART_PRINT},            {"xmldoc", wxART_GO_DIR_UP},    {"floppy", wxART_FILE_SAVE},
        {"cancel", wxART_CLOSE},         {"arrow_leftright2", wxART_LIST_VIEW},
        {"arrow_updown2", wxART_REPORT_VIEW}, {"whatsnext", wxART_QUESTION}};
    // A key may stand anywhere in the path and the first match wins: "/icons/i16/floppy.xpm"
    // contains "floppy" and gives wxART_FILE_SAVE. A new icon needs a key here, or its fallback is
    // the missing-image picture.
    for (const auto& [key, art] : map)
        if (n.find(key) != std::string::npos)
            return art;
    return wxART_MISSING_IMAGE;
}

// Tries the named resource, then stock art, then a plain bitmap, so that CreateToolbar and
// Localize get a valid bitmap whichever source fails.
wxBitmap ToolBitmap(const char* name)
{
    // Silences wxWidgets log messages until the function returns: a missing icon is an expected
    // case here, answered by the fallbacks below.
    wxLogNull quiet;
    wxBitmap bitmap = ImageLoader::LoadBitmapResource(name);
    if (!bitmap.IsOk())
        bitmap = wxArtProvider::GetBitmap(StockArt(name), wxART_TOOLBAR, wxSize(16, 16));
    if (!bitmap.IsOk())
        bitmap = wxBitmap(16, 16);
    return bitmap;
}
} // namespace

ProjectFrame::ProjectFrame(const IPaths& paths, LoggerRef logger, const ModuleInformation& moduleInformation,
                           const ProjectAllocator& projectAllocator, const IFileValidator& fileValidator,
                           wxWindow* parent, const VTHelpFileProvider& helpProvider, int windowNameId, int windowId,
                           const wxString& title, const wxPoint& position, const wxSize& size, long style)
    : m_mainWindow(parent), m_windowNameId(windowNameId), m_paths(paths), m_logger(logger)
{
    // Holds back repainting of the parent while the frame and its controls are built; the lock
    // ends with this constructor.
    wxWindowUpdateLocker freeze(parent);
    Create(parent, windowId, title, position, size, style, moduleInformation, projectAllocator, fileValidator,
           helpProvider);
}

// Builds the whole frame through the other constructor first, because loading needs the finished
// panel.
ProjectFrame::ProjectFrame(const IPaths& paths, const LoggerRef& logger, const ModuleInformation& moduleInformation,
                           const ProjectAllocator& projectAllocator, const IFileValidator& fileValidator,
                           wxWindow* parent, const VTHelpFileProvider& helpProvider,
                           const ProjectDescription& description, int folderId, bool openAsCopy, int windowNameId,
                           int windowId, const wxString& title, const wxPoint& position, const wxSize& size,
                           long style)
    : ProjectFrame(paths, logger, moduleInformation, projectAllocator, fileValidator, parent, helpProvider,
                   windowNameId, windowId, title, position, size, style)
{
    // The lock of the delegated constructor is already released at this point, so the load takes
    // its own.
    wxWindowUpdateLocker freeze(parent);
    // A pid of zero or less skips the load and leaves the panel as it was built. With a positive
    // pid a failed load ends in an exception, so the caller gets no frame.
    if (description.pid > 0 && !m_panel->Load(description, openAsCopy)) {
        // No half-built window stays behind.
        Destroy();
        throw std::runtime_error("Couldn't load project. Project id: " + std::to_string(description.pid));
    }
    // Remembered for later saves: SaveProject passes it to the panel and OnSaveasClick puts it
    // into the event.
    m_folderId = folderId;
}

// Defined here, where KeptLook is a complete type, which the smart pointer m_look needs in order
// to delete it.
ProjectFrame::~ProjectFrame() = default;

bool ProjectFrame::Show(bool show)
{
    const bool changed = wxFrame::Show(show);
    if (show)
        gui_utils::EndFittedSizeRequest(*this);
    return changed;
}

wxVisualAttributes ProjectFrame::GetDefaultAttributes() const
{
    // The framework can ask for the attributes while wxFrame::Create is still running, before
    // m_look exists; the base class answers until then.
    return m_look ? m_look->Get() : wxFrame::GetDefaultAttributes();
}

bool ProjectFrame::Create(wxWindow* parent, int windowId, const wxString& title, const wxPoint& position,
                          const wxSize& size, long style, const ModuleInformation& moduleInformation,
                          const ProjectAllocator& projectAllocator, const IFileValidator& fileValidator,
                          const VTHelpFileProvider& helpProvider)
{
    SetExtraStyle(0);
    wxFrame::Create(parent, windowId, title, position, size, style);
    // Comes after wxFrame::Create because it needs the window handle. The lambda names the base
    // class version explicitly: the override would ask m_look again and never reach the real
    // attributes.
    m_look = std::make_unique<gui_utils::KeptLook>(GetHandle(), [this] { return wxFrame::GetDefaultAttributes(); });
    CreateControls(moduleInformation, projectAllocator, fileValidator, helpProvider);
    BindEvents();
    SetIcon(ui::ApplicationIcon());
    return true;
}

// The order matters: the panel is handed m_statusBar while it is being created, so the status bar
// has to exist by then. The tool bar must be there before BindEvents, which binds to it.
void ProjectFrame::CreateControls(const ModuleInformation& moduleInformation, const ProjectAllocator& projectAllocator,
                                  const IFileValidator& fileValidator, const VTHelpFileProvider& helpProvider)
{
    CreateMenubar();
    CreateStatusbar();
    CreateToolbar();
    CreateMetaprojectPanel(moduleInformation, projectAllocator, fileValidator, helpProvider);
}

void ProjectFrame::CreateMenubar()
{
    SetMenuBar(new wxMenuBar);
}

void ProjectFrame::CreateMetaprojectPanel(const ModuleInformation& moduleInformation,
                                          const ProjectAllocator& projectAllocator,
                                          const IFileValidator& fileValidator, const VTHelpFileProvider& helpProvider)
{
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    // The frame is the panel's parent, so wxWidgets deletes the panel with the frame; m_panel is a
    // plain pointer that must not be deleted by hand.
    m_panel = new ZuvuvuzMetaProjectPanel(m_paths, m_logger, moduleInformation, projectAllocator, fileValidator,
                                          MakeMessageBuilder(), helpProvider, this, 5, wxDefaultPosition,
                                          wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, wxPanelNameStr);
    m_panel->SetStatusBar(m_statusBar);
    sizer->Add(m_panel, 1, wxEXPAND);
    // Resizes the frame to fit the panel and makes that its minimum size, so the size given to the
    // constructor does not last. SetDefaultFrameSize applies the user's stored size afterwards.
    SetSizerAndFit(sizer);
}

void ProjectFrame::CreateStatusbar()
{
    // A second call keeps the existing bar, to which the panel already holds a pointer.
    if (m_statusBar)
        return;
    m_statusBar = new wxStatusBar(this, wxID_ANY, wxSTB_SIZEGRIP | wxBORDER_NONE);
    // Two fields of fixed width; the negative width lets the third take the remaining space.
    const int widths[] = {110, 110, -1};
    m_statusBar->SetFieldsCount(3, widths);
    SetStatusBar(m_statusBar);
}

void ProjectFrame::CreateToolbar()
{
    m_toolBar = new wxToolBar(this, -1, wxDefaultPosition, wxDefaultSize,
                              wxTB_HORIZONTAL | wxTB_FLAT | wxTB_TEXT | wxTB_NODIVIDER);
    m_toolBar->SetMargins(3, 5);
    m_toolBar->SetToolBitmapSize(wxSize(16, 16));
    for (const ToolInfo& t : kTools) {
        if (!t.id)
            m_toolBar->AddSeparator();
        else
            m_toolBar->AddTool(t.id, wxGetTranslation(t.label), ToolBitmap(t.bitmap), wxGetTranslation(t.tooltip));
    }
    // Starts disabled; OnIdle enables it once the panel reports that it has a what-if analysis.
    m_toolBar->EnableTool(6152, false);
    // Tools added earlier only take effect on screen with this call, so it has to follow the loop.
    m_toolBar->Realize();
    SetToolBar(m_toolBar);
}

void ProjectFrame::BindEvents()
{
    // The tools send their commands from the tool bar; they are handled there.
    const std::pair<int, void (ProjectFrame::*)(wxCommandEvent&)> tools[] = {
        {5122, &ProjectFrame::OnJumpHome},         {5107, &ProjectFrame::OnBackwardClick},
        {5106, &ProjectFrame::OnForwardClick},     {5010, &ProjectFrame::OnPrintClick},
        {10709, &ProjectFrame::OnExportClick},     {5003, &ProjectFrame::OnSaveClick},
        {5004, &ProjectFrame::OnSaveasClick},      {5101, &ProjectFrame::OnCancelClick},
        {6150, &ProjectFrame::OnShowHideOverview}, {6151, &ProjectFrame::OnShowHideMessages},
        {6152, &ProjectFrame::OnWhatIfClick}};
    // The handlers run on the frame although the binding is on the tool bar. They do not skip the
    // event, so it stops there, and a handler has to send it to the panel itself where the panel
    // is to act on it. A new tool needs an entry here as well as in kTools.
    for (const auto& [id, handler] : tools)
        m_toolBar->Bind(wxEVT_MENU, handler, this, id);
    Bind(wxEVT_IDLE, &ProjectFrame::OnIdle, this);
    Bind(wxEVT_CLOSE_WINDOW, &ProjectFrame::OnExitClick, this);
    Bind(vtCHANGEWINDOWNAME_EVENT, &ProjectFrame::OnWindowNameChanged, this);
    Bind(vtUPDATEPROJECTLIST_EVENT, &ProjectFrame::OnUpdateProjectList, this);
    Bind(vtCLOSEPROJECT_EVENT, &ProjectFrame::OnClose, this);
    // Product information lives in the main window.
    Bind(vtSHOWPRODUCTINPRODIVO_EVENT, [this](wxCommandEvent& e) {
        // Lets other handlers see the original event too; the main window gets a new one that
        // carries just the id and the string.
        e.Skip();
        if (!m_mainWindow)
            return;
        wxCommandEvent forwarded(vtSHOWPRODUCTINPRODIVO_EVENT, e.GetId());
        forwarded.SetString(e.GetString());
        m_mainWindow->GetEventHandler()->ProcessEvent(forwarded);
    });
}

void ProjectFrame::OnJumpHome(wxCommandEvent&)
{
    m_mainWindow->Raise();
}

void ProjectFrame::OnBackwardClick(wxCommandEvent& event)
{
    gui_utils::MoveFocusTo(this);
    // The clone is needed because QueueEvent takes ownership of what it gets, while the original
    // belongs to the caller. Queued, it reaches the panel after this handler has returned, when
    // the focus has already moved.
    m_panel->GetEventHandler()->QueueEvent(event.Clone());
}

void ProjectFrame::OnForwardClick(wxCommandEvent& event)
{
    gui_utils::MoveFocusTo(this);
    m_panel->GetEventHandler()->QueueEvent(event.Clone());
}

// Print and export take the value of the field being edited first, here, where the command
// starts: else the export writes the project without it and the print does not see it changed.
void ProjectFrame::OnPrintClick(wxCommandEvent& event)
{
    gui_utils::MoveFocusTo(this);
    m_panel->GetEventHandler()->AddPendingEvent(event);
}

void ProjectFrame::OnExportClick(wxCommandEvent& event)
{
    gui_utils::MoveFocusTo(this);
    m_panel->GetEventHandler()->AddPendingEvent(event);
}

void ProjectFrame::OnSaveClick(wxCommandEvent&)
{
    gui_utils::MoveFocusTo(this);
    SaveProject();
}

void ProjectFrame::OnSaveasClick(wxCommandEvent& event)
{
    gui_utils::MoveFocusTo(this);
    // The panel receives the target folder in the event's integer, so a copy is changed and the
    // original keeps its own value. AddPendingEvent copies once more, which is why a local object
    // will do.
    wxCommandEvent copy(event);
    copy.SetInt(m_folderId);
    m_panel->GetEventHandler()->AddPendingEvent(copy);
}

void ProjectFrame::OnCancelClick(wxCommandEvent&)
{
    gui_utils::MoveFocusTo(this);
    // Does not close anything itself: OnClose handles this event and may still keep the window
    // open.
    events::SendEvent(this, vtCLOSEPROJECT_EVENT, -1, 0, wxString());
}

void ProjectFrame::OnShowHideOverview(wxCommandEvent&)
{
    m_panel->ShowHideOverview();
}

void ProjectFrame::OnShowHideMessages(wxCommandEvent&)
{
    m_panel->ShowHideMessages();
}

void ProjectFrame::OnWhatIfClick(wxCommandEvent&)
{
    if (m_panel)
        m_panel->ShowWhatIf();
}

void ProjectFrame::OnIdle(wxIdleEvent& event)
{
    // Without this, idle processing elsewhere in wxWidgets would not get the event.
    event.Skip();
    try {
        if (m_panel && m_toolBar)
            m_toolBar->EnableTool(6152, m_panel->HasWhatIf());
    } catch (...) {
    }
}

void ProjectFrame::OnWindowNameChanged(wxCommandEvent& event)
{
    SetTitle(event.GetString());
    // Sent after the title is set, so that a main window handler reading the title finds the new
    // one.
    SignalProjectChanging();
}

void ProjectFrame::OnUpdateProjectList(wxCommandEvent&)
{
    RefreshProjectList();
}

// Gives the builder its settings, unit conversion and unit names as callbacks, so it asks the
// database and the unit system at the time of each call. The caller owns the result; here it goes
// to the panel.
std::unique_ptr<IMessageBuilder> ProjectFrame::MakeMessageBuilder() const
{
    return std::make_unique<MessageBuilder>(
        [](const std::string& a, const std::string& b, const std::string& c, const std::string& d,
           const std::string& e) { return MasterDatabase::GetSetting(a, b, c, d, e); },
        [](const std::string& q, const std::string& s, double v) { return UnitSystemManager::FromISO(q, s, v); },
        [](const std::string& q, const std::string& s, bool f) {
            // The narrow character set of this platform is UTF-8.
            return wxString::FromUTF8(UnitSystemManager::GetUnit(q, s, f)).ToStdString(*wxConvCurrent);
        });
}

// Reports failure by exception, so a returned value is always true. The overload taking an id
// returns false instead, and callers must check it.
bool ProjectFrame::Load(const ProjectDescription& description) const
{
    if (!m_panel->Load(description, false))
        throw std::runtime_error("Couldn't load project");
    return true;
}

bool ProjectFrame::Load(int projectId) const
{
    ProjectDescription description;
    // Only the id is filled in; the other fields keep the defaults of ProjectDescription.
    description.pid = projectId;
    return m_panel->Load(description, false);
}

// Call it after the language has been switched: it looks the texts up anew in the current
// translation and then has the panel do the same.
void ProjectFrame::Localize()
{
    for (const ToolInfo& t : kTools) {
        if (!t.id)
            continue;
        m_toolBar->SetToolNormalBitmap(t.id, ToolBitmap(t.bitmap));
        if (wxToolBarToolBase* tool = m_toolBar->FindById(t.id))
            tool->SetLabel(wxGetTranslation(t.label));
        m_toolBar->SetToolShortHelp(t.id, wxGetTranslation(t.tooltip));
    }
    // New labels can differ in width, so the bar is laid out again once they are all set.
    m_toolBar->Realize();
    m_panel->Localize();
}

void ProjectFrame::SetDefaultFrameSize()
{
    // These values are also the defaults passed to the lookups below.
    long w = 1000, h = 1000;
    ProjectDatabase::GetUserParameter("/Settings/ProjectFrameSizeX", w, 1000L);
    ProjectDatabase::GetUserParameter("/Settings/ProjectFrameSizeY", h, 1000L);
    const wxSize minimum = GetEffectiveMinSize();
    const wxPoint position = GetScreenPosition();
    const int sw = wxSystemSettings::GetMetric(wxSYS_SCREEN_X);
    const int sh = wxSystemSettings::GetMetric(wxSYS_SCREEN_Y);
    // A stored width below the minimum becomes the minimum; otherwise it is capped at 95 percent
    // of the space between the frame's left edge and the screen's right edge. With a screen 1920
    // wide, the frame at x 110 and 2000 stored, the cap is 1810 * 0.95, cut to 1719. Height
    // follows the same rule, so the frame must be at its final position before this runs.
    const int width = w < minimum.x ? minimum.x : std::min<int>(w, static_cast<int>((sw - position.x) * 0.95));
    const int height = h < minimum.y ? minimum.y : std::min<int>(h, static_cast<int>((sh - position.y) * 0.95));
    SetSize(width, height);
}

// Keeps a dimension above 1000 by 720 as it is and raises a smaller one to that floor, or to 90
// percent of the screen if that is less. A 900 x 800 frame on a 1920 x 1080 screen is stored as
// 1000 x 800; a 600 x 500 frame on 1024 x 768 as 921 x 691.
wxSize ProjectFrame::StoredFrameSize(const wxSize& frame, const wxSize& screen)
{
    const double lw = 0.9 * screen.x;
    const double lh = 0.9 * screen.y;
    const int w = frame.x > 1000 ? frame.x : lw < 1000 ? static_cast<int>(lw) : 1000;
    const int h = frame.y > 720 ? frame.y : lh < 720 ? static_cast<int>(lh) : 720;
    return wxSize(w, h);
}

// Writes the same two keys that SetDefaultFrameSize reads.
void ProjectFrame::SaveDefaultFrameSize() const
{
    const wxSize stored = StoredFrameSize(GetSize(), wxSize(wxSystemSettings::GetMetric(wxSYS_SCREEN_X),
                                                            wxSystemSettings::GetMetric(wxSYS_SCREEN_Y)));
    ProjectDatabase::SetUserParameter("/Settings/ProjectFrameSizeX", static_cast<long>(stored.x));
    ProjectDatabase::SetUserParameter("/Settings/ProjectFrameSizeY", static_cast<long>(stored.y));
}

// Acts as if a menu command with this id had been chosen in the main window. ProcessEvent runs the
// handler before it returns, so callers can rely on the notice having been dealt with. Without a
// main window nothing is sent.
void ProjectFrame::SendToMainWindow(int id, bool withThis) const
{
    if (!m_mainWindow)
        return;
    wxCommandEvent event(wxEVT_MENU, id);
    // The receiver gets a borrowed pointer to this frame, which is valid only until the frame is
    // destroyed.
    if (withThis)
        event.SetClientData(const_cast<ProjectFrame*>(this));
    m_mainWindow->GetEventHandler()->ProcessEvent(event);
}

void ProjectFrame::RefreshProjectList() const
{
    SendToMainWindow(10099, false);
}

void ProjectFrame::SignalProjectChanging()
{
    SendToMainWindow(20101, true);
}

void ProjectFrame::SignalProjectClosing()
{
    SendToMainWindow(20102, true);
}

void ProjectFrame::SetParentFocus()
{
    // The main window hears of the closing first, while the frame sent along still exists.
    SignalProjectClosing();
    if (m_mainWindow) {
        m_mainWindow->SetFocus();
        m_mainWindow->Raise();
        m_mainWindow->Show();
    }
}

// The result decides in OnClose whether the window may go: false keeps it open.
bool ProjectFrame::SaveProject()
{
    return m_panel->SaveMetaProject(m_folderId);
}

void ProjectFrame::OnExitClick(wxCloseEvent&)
{
    // As the Close command: the field being typed in is left first, so that what it holds is
    // taken (or refused) before the window asks about unsaved changes.
    gui_utils::MoveFocusTo(this);
    // The close event is handled without destroying the frame, so the window stays until OnClose
    // decides to remove it.
    events::SendEvent(this, vtCLOSEPROJECT_EVENT, -1, 0, wxString());
}

// An unchanged project closes without a question. Otherwise Cancel, or Yes followed by a failed
// save, leaves the window open, while No closes it and drops the changes.
void ProjectFrame::OnClose(wxCommandEvent&)
{
    if (m_panel->IsProjectChanged()) {
        const int answer = ui::MessageBox(_("You have unsaved changes in your project.\n Changes must be saved in "
                                            "order to take effect.\n\n Do you want to save the changes before "
                                            "closing? "),
                                          _("Close project"), wxYES_NO | wxCANCEL | wxICON_QUESTION, this);
        if (answer == wxCANCEL)
            return;
        if (answer == wxYES && !SaveProject())
            return;
        // The size is kept with a project the user saved on the way out.
        if (answer == wxYES)
            SaveDefaultFrameSize();
    }
    SetParentFocus();
    // Must come last, since SetParentFocus still sends a pointer to this frame. For a top-level
    // window wxWidgets puts off the actual deletion, so the handlers now running on the frame can
    // return first.
    Destroy();
}
