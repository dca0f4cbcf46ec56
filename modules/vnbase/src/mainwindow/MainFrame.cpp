#include <vncommon/Files.h>
#include <vnproject/ProjectData.h>
#include <vnbase/mainwindow/AboutDialog.h>
#include <vnbase/settings/Preferences.h>
#include <vnbase/settings/DatabaseCheck.h>
#include <vnbase/settings/ProjectDatabaseUpdater.h>
#include <vnbase/mainwindow/MainFrame.h>

#include <vnbase/messaging/DatabaseMessages.h>
#include <vnbase/projectwindow/ProjectPrinting.h>

#include <vnbase/projectwindow/AskNewTypeDialog.h>
#include <vnbase/mainwindow/AskOpenActionDialog.h>
#include <vnbase/updates/CheckUpdates.h>
#include <vnbase/updates/UpdateInformation.h>
#include <vnbase/support/SupportRequest.h>
#include <vnbase/curves/GraphFrame.h>

#include <vnnet/DownloadThread.h>
#include <vnnet/HttpSession.h>
#include <vnnet/Network.h>
#include <vngui/net/TestConnectionThread.h>
#include <vnbase/exchange/ExchangeFiles.h>
#include <vnbase/mainwindow/FolderTreeCtrl.h>
#include <vngui/controls/AuiNotebook.h>
#include <vnbase/mainwindow/ImportProjectsDialog.h>
#include <vnbase/project/MetaProject.h>
#include <vnbase/mainwindow/ProdivoPanel.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/charts/ChartViewerPanel.h>
#include <vngui/app/Events.h>
#include <vnbase/projectwindow/ProjectFrame.h>
#include <vncommon/ChecksumCalculator.h>
#include <vngui/app/VTHelpFileProvider.h>
#include <vngui/controls/VtStaticText.h>
#include <vncommon/VTLocale.h>
#include <vnbase/mainwindow/ProjectListView.h>
#include <vnbase/mainwindow/ToolList.h>
#include <vnbase/environment/UiHooks.h>
#include <vndb/DatabaseFailure.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vnproject/AvailableModuleFinder.h>
#include <vnproject/DetailData.h>
#include <vnproject/ProjectFactory.h>

#include <wx/intl.h>
#include <wx/wupdlock.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/artprov.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/imaglist.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/progdlg.h>
#include <wx/utils.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/bmpbuttn.h>
#include <wx/xml/xml.h>
#include <wx/zstream.h>

#include <algorithm>
#include <regex>
#include <functional>

namespace {
std::string& DatabaseKey()
{
    static std::string key;
    return key;
}

// The installation's key, which backups of the time before each user had a key of their own
// were written under.
std::string& FallbackKey()
{
    static std::string key;
    return key;
}

std::string UserText(const std::string& name, const std::string& def = "")
{
    std::string value;
    ProjectDatabase::GetUserParameter(name, value, def);
    return value;
}

wxBitmap Art(const wxArtID& id, int size)
{
    return wxArtProvider::GetBitmap(id, wxART_OTHER, wxSize(size, size));
}

// Sort markers of the list's column headers: a small up, down or up-and-down triangle.
wxBitmap SortMarker(bool up, bool down)
{
    wxImage image(16, 16);
    image.SetMaskColour(255, 0, 255);
    image.SetRGB(wxRect(0, 0, 16, 16), 255, 0, 255);
    const unsigned char grey = 96;
    for (int row = 0; row < 5; ++row) {
        const int half = row; // width grows by one on each side per row
        for (int x = 8 - half - 1; x <= 7 + half; ++x) {
            if (up)
                image.SetRGB(x, (down ? 2 : 5) + row, grey, grey, grey);
            if (down)
                image.SetRGB(x, (up ? 13 : 10) - row, grey, grey, grey);
        }
    }
    return wxBitmap(image);
}

// Menu bar: menu (0 project, 1 extra, 2 windows, 3 help), id, untranslated label (null: a
// separator) and whether it is a check item. Kept untranslated so that a language change can
// relabel every entry.
struct MenuEntry {
    int menu;
    int id;
    const char* label;
    bool check;
};
const char* const kMenuTitles[] = {wxTRANSLATE("&Project"), wxTRANSLATE("&Extra"), wxTRANSLATE("&Windows"),
                                   wxTRANSLATE("&Help")};
const MenuEntry kMenuEntries[] = {
    {0, 10002, wxTRANSLATE("Create"), false},
    {0, 0, nullptr, false},
    {0, 10005, wxTRANSLATE("Open"), false},
    {0, 10006, wxTRANSLATE("Copy"), false},
    {0, 10008, wxTRANSLATE("Delete"), false},
    {0, 0, nullptr, false},
    {0, 10007, wxTRANSLATE("Lock/Unlock"), false},
    {0, 10009, wxTRANSLATE("Print as PDF"), false},
    {0, 0, nullptr, false},
    {0, 10010, wxTRANSLATE("Import"), false},
    {0, 10011, wxTRANSLATE("Export"), false},
    {0, 0, nullptr, false},
    {0, 10012, wxTRANSLATE("Remove reference"), false},
    {0, 0, nullptr, false},
    {0, wxID_EXIT, wxTRANSLATE("&Exit"), false},
    {1, 10018, wxTRANSLATE("Check for updates"), false},
    {1, 0, nullptr, false},
    {1, 10019, wxTRANSLATE("Restore layout"), true},
    {1, 0, nullptr, false},
    {1, 10016, wxTRANSLATE("Backup database"), false},
    {1, 10017, wxTRANSLATE("Restore database"), false},
    {1, 0, nullptr, false},
    {1, 10024, wxTRANSLATE("Restore sample projects"), false},
    {1, 0, nullptr, false},
    {1, wxID_PREFERENCES, wxTRANSLATE("Preferences"), false},
    {3, wxID_HELP_CONTENTS, wxTRANSLATE("Help Contents"), false},
    {3, 0, nullptr, false},
    {3, 10081, wxTRANSLATE("Korvane Homepage"), false},
    {3, 10082, wxTRANSLATE("Ionara Homepage"), false},
    {3, 0, nullptr, false},
    {3, 10087, wxTRANSLATE("Submit support request"), false},
    {3, 0, nullptr, false},
    {3, wxID_ABOUT, wxTRANSLATE("About"), false},
};

// Tool bar: id (0: a separator), stock picture and untranslated tool tip.
struct FrameTool {
    int id;
    const char* art;
    const char* tip;
};
const FrameTool kToolEntries[] = {
    {10002, wxART_NEW, wxTRANSLATE("Create new project")},
    {0, nullptr, nullptr},
    {10016, wxART_FILE_SAVE, wxTRANSLATE("Backup database")},
    {10017, wxART_FILE_OPEN, wxTRANSLATE("Restore database")},
    {0, nullptr, nullptr},
    {10018, wxART_REDO, wxTRANSLATE("Check for updates")},
    {0, nullptr, nullptr},
    {wxID_PREFERENCES, wxART_EXECUTABLE_FILE, wxTRANSLATE("Set preferences")},
    {0, nullptr, nullptr},
    {10023, wxART_REPORT_VIEW, wxTRANSLATE("Resin charts")},
    {0, nullptr, nullptr},
    {wxID_HELP_CONTENTS, wxART_HELP, wxTRANSLATE("Help Contents")},
    {0, nullptr, nullptr},
    {wxID_EXIT, wxART_QUIT, wxTRANSLATE("Exit")},
};

// Buttons of the project page and the folder pane: id, stock picture, untranslated tool tip.
const FrameTool kProjectButtons[] = {
    {10002, wxART_NEW, wxTRANSLATE("Create new project")},
    {10005, wxART_FILE_OPEN, wxTRANSLATE("Open the selected project")},
    {10006, wxART_COPY, wxTRANSLATE("Copy the selected project to a new project")},
    {10008, wxART_DELETE, wxTRANSLATE("Delete the selected project")},
    {10007, wxART_CROSS_MARK, wxTRANSLATE("Lock/Unlock the selected project")},
    {10009, wxART_PRINT, wxTRANSLATE("Print the selected project as PDF")},
    {10010, wxART_GO_DIR_UP, wxTRANSLATE("Import a project from XML")},
    {10011, wxART_FILE_SAVE_AS, wxTRANSLATE("Export the selected projects to XML")},
    {10012, wxART_MINUS, wxTRANSLATE("Remove the selected project reference from this folder")},
    {10014, wxART_FIND, wxTRANSLATE("Search projects")},
    {10013, wxART_CLOSE, wxTRANSLATE("Clear search")},
    {10031, wxART_DELETE, wxTRANSLATE("Remove folder")},
    {10032, wxART_EDIT, wxTRANSLATE("Edit folder name")},
    {10034, wxART_NEW_DIR, wxTRANSLATE("Add new subfolder")},
};
// Tool tips of the text fields: id and untranslated text.
const std::pair<int, const char*> kFieldTips[] = {
    {10089, wxTRANSLATE("Path to current folder")},
    {10022, wxTRANSLATE("Search projects")},
    {10033, wxTRANSLATE("Enter name for new subfolder")},
};

const char* ButtonTip(int id)
{
    for (const FrameTool& b : kProjectButtons)
        if (b.id == id)
            return b.tip;
    return "";
}

// The client size of the main window at the first start.
constexpr int kDefaultWidth = 600;
constexpr int kDefaultHeight = 400;

const int kButtonIds[] = {10002, 10005, 10006, 10008, 10007, 10009, 10010, 10011, 10012};
} // namespace

wxBEGIN_EVENT_TABLE(ZuvuvuzMainFrame, wxFrame)
    EVT_CLOSE(ZuvuvuzMainFrame::OnClose)
    EVT_MENU(10005, ZuvuvuzMainFrame::OnPrjOpenClick)
    EVT_MENU(10006, ZuvuvuzMainFrame::OnPrjCopyClick)
    EVT_MENU(10008, ZuvuvuzMainFrame::OnPrjDeleteClick)
    EVT_MENU(10007, ZuvuvuzMainFrame::OnPrjToggleLockClick)
    EVT_MENU(10009, ZuvuvuzMainFrame::OnPrjPdfprintClick)
    EVT_MENU(10010, ZuvuvuzMainFrame::OnPrjImportClick)
    EVT_MENU(10011, ZuvuvuzMainFrame::OnPrjExportClick)
    EVT_BUTTON(10021, ZuvuvuzMainFrame::OnPrjImportDroppedClick)
    EVT_MENU(10016, ZuvuvuzMainFrame::OnDbBackupClick)
    EVT_MENU(10017, ZuvuvuzMainFrame::OnDbRestoreClick)
    EVT_MENU(10018, ZuvuvuzMainFrame::OnServiceCommand)
    EVT_MENU(10019, ZuvuvuzMainFrame::OnLayoutRestoreClick)
    EVT_MENU(wxID_PREFERENCES, ZuvuvuzMainFrame::OnServiceCommand)
    EVT_MENU(wxID_HELP_CONTENTS, ZuvuvuzMainFrame::OnServiceCommand)
    EVT_MENU(wxID_EXIT, ZuvuvuzMainFrame::OnExitClick)
    EVT_MENU(10023, ZuvuvuzMainFrame::OnServiceCommand)
    EVT_MENU(10002, ZuvuvuzMainFrame::OnPrjNewClick)
    EVT_MENU(10003, ZuvuvuzMainFrame::OnSkip)
    EVT_MENU(10004, ZuvuvuzMainFrame::OnSkip)
    EVT_MENU(10012, ZuvuvuzMainFrame::OnPrjRemoveReferenceClick)
    EVT_MENU(10081, ZuvuvuzMainFrame::OnServiceCommand)
    EVT_MENU(10082, ZuvuvuzMainFrame::OnServiceCommand)
    EVT_MENU(10087, ZuvuvuzMainFrame::OnServiceCommand)
    EVT_MENU(wxID_ABOUT, ZuvuvuzMainFrame::OnServiceCommand)
    EVT_MENU(10099, ZuvuvuzMainFrame::OnRefreshProjectList)
    EVT_BUTTON(10031, ZuvuvuzMainFrame::OnFolderRemoveClick)
    EVT_BUTTON(10032, ZuvuvuzMainFrame::OnFolderEditNameClick)
    EVT_BUTTON(10034, ZuvuvuzMainFrame::OnFolderAddClick)
    EVT_BUTTON(10039, ZuvuvuzMainFrame::OnFolderChanged)
    EVT_BUTTON(10002, ZuvuvuzMainFrame::OnPrjNewClick)
    EVT_BUTTON(10003, ZuvuvuzMainFrame::OnSkip)
    EVT_BUTTON(10004, ZuvuvuzMainFrame::OnSkip)
    EVT_BUTTON(10005, ZuvuvuzMainFrame::OnPrjOpenClick)
    EVT_BUTTON(10006, ZuvuvuzMainFrame::OnPrjCopyClick)
    EVT_BUTTON(10008, ZuvuvuzMainFrame::OnPrjDeleteClick)
    EVT_BUTTON(10007, ZuvuvuzMainFrame::OnPrjToggleLockClick)
    EVT_BUTTON(10009, ZuvuvuzMainFrame::OnPrjPdfprintClick)
    EVT_BUTTON(10010, ZuvuvuzMainFrame::OnPrjImportClick)
    EVT_BUTTON(10011, ZuvuvuzMainFrame::OnPrjExportClick)
    EVT_BUTTON(10012, ZuvuvuzMainFrame::OnPrjRemoveReferenceClick)
    EVT_BUTTON(10014, ZuvuvuzMainFrame::OnPrjSearchClick)
    EVT_BUTTON(10013, ZuvuvuzMainFrame::OnPrjSearchClearClick)
    EVT_TEXT_ENTER(10022, ZuvuvuzMainFrame::OnPrjSearchClick)
    EVT_LIST_COL_CLICK(10026, ZuvuvuzMainFrame::OnProjectViewColLeftClick)
    EVT_LIST_COL_BEGIN_DRAG(10026, ZuvuvuzMainFrame::OnProjectViewColBeginDrag)
    EVT_LIST_COL_END_DRAG(10026, ZuvuvuzMainFrame::OnProjectViewColEndDrag)
    EVT_LIST_ITEM_ACTIVATED(10026, ZuvuvuzMainFrame::OnProjectViewItemActivated)
    EVT_LIST_ITEM_RIGHT_CLICK(10026, ZuvuvuzMainFrame::OnProjectViewRightClick)
    EVT_LIST_BEGIN_DRAG(10026, ZuvuvuzMainFrame::OnProjectViewBeginDrag)
    EVT_MENU_RANGE(20001, 20025, ZuvuvuzMainFrame::OnProjectWindowSelect)
    EVT_MENU(20102, ZuvuvuzMainFrame::OnProjectWindowClosing)
    EVT_MENU(20101, ZuvuvuzMainFrame::OnProjectWindowChanging)
    EVT_BUTTON(10053, ZuvuvuzMainFrame::OnTriggerCheckUpdate)
    EVT_BUTTON(10054, ZuvuvuzMainFrame::OnTriggerCheckConnect)
    EVT_BUTTON(10051, ZuvuvuzMainFrame::OnDownloadStart)
    EVT_MENU(10024, ZuvuvuzMainFrame::OnRestoreSamplesClick)
    EVT_IDLE(ZuvuvuzMainFrame::OnIdle)
wxEND_EVENT_TABLE()

void ZuvuvuzMainFrame::SetDatabaseKey(const std::string& key, const std::string& fallback)
{
    DatabaseKey() = key;
    FallbackKey() = fallback;
}

void ZuvuvuzMainFrame::OpenProjectDb(const wxString& path)
{
    ProjectDatabase::OpenDB(path.utf8_string(), DBType(0));
    ProjectDatabase::Decrypt(DatabaseKey());
}

ZuvuvuzMainFrame::ZuvuvuzMainFrame(const IPaths& paths, ILogger& logger, bool restoreLayout, wxWindow* parent,
                                   wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                                   long style, VTHelpFileProvider* helpProvider)
    : m_paths(paths), m_logger(logger),
      m_checksumCalculator(ChecksumCalculator::MakeChecksumCalculator(ChecksumCalculator::MD5)),
      m_fileValidator(std::make_unique<FileValidator>(*m_checksumCalculator)),
      m_restoreLayout(restoreLayout)
{
    AskNewTypeDialog::SetGraphicsArchive(wxString::FromUTF8(paths.GetDataPath()) + "vnbase.zrc");
    m_helpProvider = helpProvider;
    if (!m_helpProvider) {
        try {
            m_ownHelpProvider = std::make_unique<VTHelpFileProvider>(paths.GetLocalePath(), "en");
            m_helpProvider = m_ownHelpProvider.get();
        } catch (const std::exception& e) {
            // Without a help book the pages get no help; the application itself refuses to start.
            LogMessage(std::string("No help book: ") + e.what());
        }
    }
    Init();
    Create(parent, id, title, pos, size, style);
}

ZuvuvuzMainFrame::~ZuvuvuzMainFrame()
{
    // A check still under way at exit is waited for, so no thread outlives the window it reports to.
    if (m_connectionThread)
        m_connectionThread->Wait();
    StopDownloadThread();
    m_aui.UnInit();
    delete m_imageList;
}

void ZuvuvuzMainFrame::Init()
{
    m_bitmaps[0] = Art(wxART_NORMAL_FILE, 16);
    m_bitmaps[1] = Art(wxART_WARNING, 16);
    m_bitmaps[2] = Art(wxART_CROSS_MARK, 16);
    m_bitmaps[3] = Art(wxART_ERROR, 16);
    m_bitmaps[4] = SortMarker(true, false);
    m_bitmaps[5] = SortMarker(false, true);
    m_bitmaps[6] = SortMarker(true, true);
    m_imageList = new wxImageList(32, 32, true, 1);
    int folder = 1;
    ProjectDatabase::GetUserParameter("/Settings/DefaultFolder", folder, 1);
    m_activeFolder = folder;
}

bool ZuvuvuzMainFrame::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                              const wxSize& size, long style)
{
    wxFrame::Create(parent, id, title, pos, size, style);
    CreateControls();
    SetIcon(wxArtProvider::GetIcon(wxART_EXECUTABLE_FILE, wxART_FRAME_ICON, wxSize(16, 16)));
    long x = -1, y = -1, w = 600, h = 400;
    ProjectDatabase::GetUserParameter("/MainFrame/x", x, -1L);
    ProjectDatabase::GetUserParameter("/MainFrame/y", y, -1L);
    ProjectDatabase::GetUserParameter("/MainFrame/w", w, 600L);
    ProjectDatabase::GetUserParameter("/MainFrame/h", h, 400L);
    const std::string widths = UserText("/MainFrame/plWidths");
    if (!m_restoreLayout)
        m_projectList->SetColumnWidths(wxString::FromUTF8(widths));
    // The restore flag only gives the project list its default column widths; the frame keeps its
    // placement. One on no display (or left of the screen) comes back centred at the default size.
    if (wxDisplay::GetFromPoint(wxPoint(static_cast<int>(x), static_cast<int>(y))) == wxNOT_FOUND || x < 0) {
        SetClientSize(kDefaultWidth, kDefaultHeight);
        Centre();
    } else {
        Move(static_cast<int>(x), static_cast<int>(y));
        SetClientSize(static_cast<int>(w), static_cast<int>(h));
    }
    m_prodivo->SetVerticalSashPosition(0);
    // Maximised when it was left so; the size above is the one it returns to.
    if (UserText("/MainFrame/maximized") == "Y")
        Maximize(true);
    ProjectDatabase::SetUserParameter("restore_layout", std::string("N"));
    GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_BUTTON, 10053));
    Update();
    Refresh();
    return true;
}

void ZuvuvuzMainFrame::CreateMenue()
{
    m_menuBar = new wxMenuBar;
    m_menuProject = new wxMenu;
    m_menuExtra = new wxMenu;
    m_menuWindows = new wxMenu;
    m_menuHelp = new wxMenu;
    wxMenu* menus[] = {m_menuProject, m_menuExtra, m_menuWindows, m_menuHelp};
    for (const MenuEntry& e : kMenuEntries) {
        wxMenu* menu = menus[e.menu];
        if (!e.label)
            menu->AppendSeparator();
        else if (e.check)
            // The only check item, "Restore layout": it starts unticked; a tick asks for the
            // default layout at the next start.
            menu->AppendCheckItem(e.id, wxGetTranslation(e.label));
        else
            menu->Append(e.id, wxGetTranslation(e.label));
    }
    for (int i = 0; i < 4; ++i)
        m_menuBar->Append(menus[i], wxGetTranslation(kMenuTitles[i]));
    SetMenuBar(m_menuBar);
}

void ZuvuvuzMainFrame::CreateToolbar()
{
    m_toolBar = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER | wxBORDER_NONE, 10015);
    m_toolBar->SetToolBitmapSize(wxSize(24, 24));
    for (const FrameTool& t : kToolEntries) {
        if (!t.id)
            m_toolBar->AddSeparator();
        else
            m_toolBar->AddTool(t.id, wxString(), Art(t.art, 24), wxGetTranslation(t.tip));
    }
    m_toolBar->Realize();
}

void ZuvuvuzMainFrame::CreateControls()
{
    m_aui.SetManagedWindow(this);
    CreateMenue();
    CreateToolbar();
    // The status bar keeps its texts untranslated, so a language change can show them anew.
    auto* status = new VtStatusBar(this, 10080, wxSTB_SIZEGRIP);
    status->SetFieldsCount(2);
    SetStatusBar(status);
    m_notebook = new AuiNotebook(this, 10020, wxDefaultPosition, wxDefaultSize,
                                   wxAUI_NB_TOP | wxAUI_NB_TAB_SPLIT | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS |
                                       wxAUI_NB_WINDOWLIST_BUTTON | wxBORDER_NONE);
    m_projectPage = new wxPanel(m_notebook, 10025, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    pageSizer->Add(row, 1, wxEXPAND | wxALL, 3);
    m_projectPage->SetSizer(pageSizer);
    auto* splitter = new wxSplitterWindow(m_projectPage, 10028, wxDefaultPosition, wxSize(600, 100),
                                          wxSP_3DSASH | wxBORDER_NONE, "splitter");
    splitter->SetMinimumPaneSize(200);

    auto* folderPanel = new wxPanel(splitter, wxID_ANY);
    auto* folderSizer = new wxBoxSizer(wxVERTICAL);
    auto* folderRow = new wxBoxSizer(wxHORIZONTAL);
    auto button = [&](wxWindow* parent, int id) {
        const char* art = wxART_MISSING_IMAGE;
        for (const FrameTool& b : kProjectButtons)
            if (b.id == id)
                art = b.art;
        auto* b = new wxBitmapButton(parent, id, Art(art, 16));
        b->SetToolTip(wxGetTranslation(ButtonTip(id)));
        m_tipButtons.push_back(b);
        return b;
    };
    auto fieldTip = [](wxTextCtrl* field) {
        for (const auto& [id, tip] : kFieldTips)
            if (id == field->GetId())
                field->SetToolTip(wxGetTranslation(tip));
    };
    folderRow->Add(button(folderPanel, 10031));
    folderRow->Add(button(folderPanel, 10032));
    folderRow->AddSpacer(5);
    m_folderName = new wxTextCtrl(folderPanel, 10033, wxEmptyString);
    fieldTip(m_folderName);
    m_folderName->SetBackgroundColour(wxColour(255, 248, 208));
    folderRow->Add(m_folderName, 1);
    folderRow->Add(button(folderPanel, 10034));
    folderSizer->Add(folderRow, 0, wxEXPAND);
    m_folderTree = new FolderTreeCtrl(folderPanel, 10030, wxDefaultSize, 1, "projects");
    m_folderTree->SetNotificationId(10039);
    folderSizer->Add(m_folderTree, 1, wxEXPAND);
    folderPanel->SetSizer(folderSizer);

    auto* projectPanel = new wxPanel(splitter, 10040);
    auto* projectSizer = new wxBoxSizer(wxVERTICAL);
    auto* projectRow = new wxBoxSizer(wxHORIZONTAL);
    for (int i = 0; i < 9; ++i) {
        projectRow->Add(button(projectPanel, kButtonIds[i]));
        if (i == 0 || i == 2 || i == 3 || i == 5 || i == 7 || i == 8)
            projectRow->AddSpacer(5);
    }
    m_pathField = new wxTextCtrl(projectPanel, 10089, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    fieldTip(m_pathField);
    projectRow->Add(m_pathField, 2);
    m_searchField = new wxTextCtrl(projectPanel, 10022, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   wxTE_PROCESS_ENTER);
    fieldTip(m_searchField);
    projectRow->Add(m_searchField, 1);
    projectRow->Add(button(projectPanel, 10014));
    projectRow->Add(button(projectPanel, 10013));
    projectSizer->Add(projectRow, 0, wxEXPAND);
    m_projectList = new ProjectListView(projectPanel, 10026, this, GetStatusBar());
    projectSizer->Add(m_projectList, 1, wxEXPAND);
    projectPanel->SetSizer(projectSizer);
    m_projectList->InitImageList();

    splitter->SplitVertically(folderPanel, projectPanel, 200);
    row->Add(splitter, 1, wxEXPAND | wxTOP | wxLEFT, 3);
    m_notebook->AddPage(m_projectPage, _("Project list"));
    m_prodivo = new ProdivoPanel(m_notebook, 10042, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    m_notebook->AddPage(m_prodivo, _("Prodivo"));
    m_toolList = new ToolList(m_notebook, m_paths.GetResourcePath(""), 10070, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL | wxBORDER_NONE);
    m_notebook->AddPage(m_toolList, _("Tools and documents"));
    m_aui.AddPane(m_notebook, wxAuiPaneInfo()
                                  .Name("NotebookPane")
                                  .CaptionVisible(false)
                                  .CloseButton(false)
                                  .DestroyOnClose(false)
                                  .Resizable(true)
                                  .Floatable(false)
                                  .PaneBorder(false)
                                  .CenterPane());
    m_aui.Update();
    m_folderTree->LoadFolderTree(m_activeFolder);
    m_activeFolder = m_folderTree->GetActiveFolderId();
    // A renamed folder shows its new name in the path field at once.
    m_folderTree->Bind(wxEVT_TREE_END_LABEL_EDIT, [this](wxTreeEvent& event) {
        event.Skip();
        CallAfter([this] { m_pathField->ChangeValue(m_folderTree->GetFolderPath(m_activeFolder)); });
    });
    Bind(vnEVT_TRANSFER_END, &ZuvuvuzMainFrame::OnDownloadEndPerform, this, 10050);
    // A page asked for a product: the product information shows it, in front.
    Bind(vtSHOWPRODUCTINPRODIVO_EVENT, [this](wxCommandEvent& event) {
        gui_utils::GuardHandler("ShowProductInProdivo", [&] {
            if (!GetProdivoPanel())
                return;
            Maximize();
            SetProdivoSearch(event.GetString().utf8_string());
            ChangeToProdivoTab();
        });
    });
    RefreshProjectList();
}

ProdivoPanel* ZuvuvuzMainFrame::GetProdivoPanel()
{
    return m_prodivo;
}

void ZuvuvuzMainFrame::SetProdivoSearch(const std::string& text)
{
    if (!GetProdivoPanel())
        return;
    // Product codes are searched as the catalogue writes them: "SP112" as "SP 112".
    static const std::regex code("((S|SP|M|MP)(\\d+))");
    m_prodivo->SetProductSearch(wxString::FromUTF8(std::regex_replace(text, code, "$2 $3")));
}

void ZuvuvuzMainFrame::ChangeToProdivoTab()
{
    if (!m_prodivo)
        return;
    const int page = m_notebook->GetPageIndex(m_prodivo);
    if (page != wxNOT_FOUND)
        m_notebook->SetSelection(static_cast<size_t>(page));
}

void ZuvuvuzMainFrame::Guard(const char* where, const std::function<void()>& work)
{
    wxString message;
    try {
        work();
        return;
    } catch (const std::exception& e) {
        // A failure of the database file in words; its own text (the statement and its values)
        // goes to the log only.
        message = vndb::IsOutOfMemory(e) ? gui_utils::DescribeFailure(e)
                                         : database_messages::Describe(e, ProjectDatabase::GetPath());
        if (message.empty())
            message = gui_utils::DescribeFailure(e);
        else
            m_logger.Log(std::string("Error : ") + e.what(), LogSource{"ZuvuvuzMainFrame", where, __LINE__});
    } catch (...) {
        message = _("Unknown error");
    }
    m_logger.Log(std::string("Error : ") + message.utf8_string(), LogSource{"ZuvuvuzMainFrame", where, __LINE__});
    ui::MessageBox(message, _("Error"), wxOK | wxICON_ERROR, this);
}

void ZuvuvuzMainFrame::LogMessage(const std::string& text)
{
    m_logger.Log(text, LogSource{"ZuvuvuzMainFrame", "LogMessage", __LINE__});
}

void ZuvuvuzMainFrame::ShowNotAvailable(const wxString& what)
{
    ui::MessageBox(what + "\n\n" + _("This function is not available yet."), _("Zuvuvuz"), wxOK | wxICON_INFORMATION,
                   this);
}

bool ZuvuvuzMainFrame::InstallationUsable() const
{
    return CheckInstallation::Check() == CheckInstallation::Current;
}

void ZuvuvuzMainFrame::ClearSearch()
{
    m_searchText.clear();
    m_searchField->ChangeValue(wxString());
}

void ZuvuvuzMainFrame::RefreshProjectList()
{
    wxWindowUpdateLocker freeze(this);
    m_projectList->LoadProjectList(m_searchText);
    m_projectList->Refresh();
    m_pathField->ChangeValue(m_folderTree->GetFolderPath(m_activeFolder));
}

void ZuvuvuzMainFrame::SaveSettings()
{
    const std::string perspective = m_aui.SavePerspective().utf8_string();
    // The notebook's own layout: its tab groups, their pages and the selected ones.
    const std::string layout = m_notebook->SavePerspective().utf8_string();
    // A maximised window keeps the placement it had before, to return to it when restored.
    const bool maximized = IsMaximized();
    ProjectDatabase::SetUserParameter("/MainFrame/maximized", std::string(maximized ? "Y" : "N"));
    if (!maximized) {
        const wxSize client = GetClientSize();
        const wxPoint position = GetPosition();
        ProjectDatabase::SetUserParameter("/MainFrame/x", position.x);
        ProjectDatabase::SetUserParameter("/MainFrame/y", position.y);
        ProjectDatabase::SetUserParameter("/MainFrame/w", client.x);
        ProjectDatabase::SetUserParameter("/MainFrame/h", client.y);
    }
    ProjectDatabase::SetUserParameter("/MainFrame/plWidths", m_projectList->GetColumnWidths().utf8_string());
    ProjectDatabase::SetUserParameter("/MainFrame/perspective", perspective);
    ProjectDatabase::SetUserParameter("/MainFrame/nblayout", layout);
    ProjectDatabase::SetUserParameter("/Settings/DefaultFolder", m_activeFolder);
}

void ZuvuvuzMainFrame::Localize()
{
    wxWindowUpdateLocker freeze(this);
    for (int i = 0; i < 4; ++i)
        m_menuBar->SetMenuLabel(i, wxGetTranslation(kMenuTitles[i]));
    for (const MenuEntry& e : kMenuEntries)
        if (e.label)
            m_menuBar->SetLabel(e.id, wxGetTranslation(e.label));
    for (wxWindow* b : m_tipButtons)
        b->SetToolTip(wxGetTranslation(ButtonTip(b->GetId())));
    for (wxTextCtrl* field : {m_pathField, m_searchField, m_folderName})
        for (const auto& [id, tip] : kFieldTips)
            if (id == field->GetId())
                field->SetToolTip(wxGetTranslation(tip));
    for (const FrameTool& t : kToolEntries)
        if (t.id)
            m_toolBar->SetToolShortHelp(t.id, wxGetTranslation(t.tip));
    if (!m_statusSource.empty())
        SetStatus(m_statusSource);
    m_notebook->SetPageText(0, _("Project list"));
    m_notebook->SetPageText(1, _("Prodivo"));
    if (m_toolList) {
        m_notebook->SetPageText(2, _("Tools and documents"));
        m_toolList->Localize();
    }
    RefreshProjectList();
    // A panel not made yet is made in the language then chosen.
    if (m_prodivo)
        m_prodivo->Localize();
    for (wxWindow* w : GetProjectWindows())
        if (auto* frame = dynamic_cast<ProjectFrame*>(w))
            frame->Localize();
    // Open chart windows follow the language as every other window does.
    for (wxWindow* child : GetChildren())
        if (auto* graphs = dynamic_cast<GraphFrame*>(child); graphs && graphs->GetPanel())
            events::SendEvent(graphs->GetPanel(), vtLOCALIZE_EVENT, wxID_ANY, 0, wxString());
    if (auto* status = dynamic_cast<VtStatusBar*>(GetStatusBar()))
        status->Localize();
    m_folderTree->UpdateRootItemText();
}

void ZuvuvuzMainFrame::OnClose(wxCloseEvent& event)
{
    if (event.CanVeto() && !m_windows.empty()) {
        const int answer = ui::MessageBox(
            wxString::Format(_("%d project(s) still open, close anyhow?"), static_cast<int>(m_windows.size())),
            _("Please confirm"), wxYES_NO | wxICON_QUESTION, this);
        if (answer != wxYES) {
            event.Veto();
            return;
        }
    }
    Guard("OnClose", [&] { SaveSettings(); });
    event.Skip();
}

void ZuvuvuzMainFrame::OnExitClick(wxCommandEvent& event)
{
    if (!m_windows.empty()) {
        const int answer = ui::MessageBox(
            wxString::Format(_("%d project(s) still open, close anyhow?"), static_cast<int>(m_windows.size())),
            _("Please confirm"), wxYES_NO | wxICON_QUESTION, this);
        if (answer != wxYES) {
            event.Skip();
            return;
        }
    }
    Guard("OnExitClick", [&] { SaveSettings(); });
    Close(true);
}

bool ZuvuvuzMainFrame::MaxChildWindowsReached()
{
    if (GetChildren().GetCount() >= 24) {
        ui::MessageBox(_("Please close a project before opening another one."), _("Too many open projects"),
                       wxOK | wxICON_ERROR, this);
        return true;
    }
    return false;
}

void ZuvuvuzMainFrame::OnPrjNewClick(wxCommandEvent&)
{
    Guard("OnPrjNewClick", [&] {
        if (MaxChildWindowsReached() || !InstallationUsable())
            return;
        OpenProjectWindow(ProjectDescription(), false);
    });
}

MetaProject ZuvuvuzMainFrame::MakeMetaProject() const
{
    return MetaProject(m_paths, GetLogger(), m_moduleInformation, m_allocator);
}

std::vector<wxWindow*> ZuvuvuzMainFrame::GetProjectWindows() const
{
    std::vector<wxWindow*> windows;
    for (const auto& [key, entry] : m_windows)
        windows.push_back(entry.second);
    return windows;
}

ProjectFrame* ZuvuvuzMainFrame::OpenProjectWindow(const ProjectDescription& description, bool asCopy)
{
    ++m_projectWindowCount;
    auto* frame = new ProjectFrame(m_paths, GetLogger(), m_moduleInformation, m_allocator, *m_fileValidator, this,
                                   m_helpProvider, description, m_activeFolder, asCopy, m_projectWindowCount, 10710,
                                   _("Project"), wxDefaultPosition, wxDefaultSize,
                                   wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxMINIMIZE_BOX | wxMAXIMIZE_BOX |
                                       wxTAB_TRAVERSAL);
    frame->Show();
    frame->SetDefaultFrameSize();
    AppendProjectWindow(frame);
    return frame;
}

void ZuvuvuzMainFrame::AppendProjectWindow(wxWindow* window)
{
    if (window->GetLabel() == _("Project"))
        // In the user's language, as every other window title.
        window->SetLabel(wxString::Format(_("New project (%d)"), ++m_newProjectCount));
    // Entered with the number the window was given when it was made; the menu renumbers it.
    const auto* frame = dynamic_cast<const ProjectFrame*>(window);
    m_windows[m_registryNextKey++] = {frame ? frame->GetWindowNameId() : 0, window};
    UpdateWindowMenu();
}

int ZuvuvuzMainFrame::CreateNewProject(const wxString& moduleType)
{
    const int master = MasterDatabase::GetMasterVersion();
    ProjectPtr project = ProjectFactory::AllocateProject(moduleType, ProjectFactory::GetModuleVersion(moduleType),
                                                         master, master, 0, false, GetLogger());
    if (!project)
        throw std::runtime_error((_("Unable to allocate new project. Type=") + moduleType.Upper()).utf8_string());
    MetaProject meta = MakeMetaProject();
    meta.InsertProductWaterProject(std::move(project));
    // A title no stored project without a number has yet; the counter goes on from there.
    wxString title;
    for (int tries = 0; tries < 100000; ++tries) {
        title = wxString::Format(_("New project (%d)"), ++m_newProjectCount);
        if (!ProjectDatabase::MetaProjectWithNumberAndTitleExists("", title.utf8_string()))
            break;
    }
    meta.SetText("project/prj.title", title);
    if (DetailData* date = meta.GetProjectData()->FindDetail("project/prj.date"))
        date->SetValue(wxDateTime::Today());
    else
        meta.SetText("project/prj.date", wxDateTime::Today().FormatISODate());
    meta.GetProjectData()->SetState("E");
    if (!meta.Save(m_activeFolder, false))
        throw std::runtime_error((_("Unable to save project") + ": " + title).utf8_string());
    const int id = meta.GetPid();
    LogMessage("New " + moduleType.utf8_string() + " project created: " + std::to_string(id));
    RefreshProjectList();
    for (int r = 0; r < m_projectList->GetRowCount(); ++r)
        if (m_projectList->GetProjectDescription(r).id == id) {
            m_projectList->Select(r);
            m_projectList->EnsureVisible(r);
        }
    if (GetStatusBar())
        GetStatusBar()->SetStatusText(wxString(_("New project created:")) + " " + title, 0);
    return id;
}

void ZuvuvuzMainFrame::OpenSelectedProject(int row, bool asCopy)
{
    if (MaxChildWindowsReached() || !InstallationUsable())
        return;
    if (row < 0) {
        ui::MessageBox(_("No project selected."), _("Open project"), wxOK, this);
        return;
    }
    const ProjectDescription d = m_projectList->GetProjectDescription(row);
    try {
        if (!asCopy && d.state != "E" && d.state != "U") {
            ui::MessageBox(wxString(_("The project is locked")) + ":\n" + d.InfoString() + "\n\n" +
                               _("Locked projects can't be opened!"),
                           _("Open project"), wxOK, this);
            return;
        }
        if (d.state == "U") {
            const int action = AskOpenActionDialog::Ask(this);
            if (action == wxID_CANCEL)
                return;
            if (action == wxID_COPY)
                asCopy = true;
            if (action == 10215)
                PrintSelectedProject(row);
            if (action == 10214) {
                MetaProject project = MakeMetaProject();
                if (project.LoadFromDatabase(d.id)) {
                    project.AdaptVersions();
                    project.Save(m_activeFolder, false);
                    RefreshProjectList();
                }
            }
        }
        OpenProjectWindow(d, asCopy);
    } catch (const std::exception& e) {
        ui::MessageBox(wxString::FromUTF8(e.what()), wxMessageBoxCaptionStr, wxOK);
    }
}

void ZuvuvuzMainFrame::OnPrjOpenClick(wxCommandEvent&)
{
    Guard("OnPrjOpenClick", [&] {
        if (m_projectList->GetSelectedProjectRows().size() >= 2) {
            ui::MessageBox(_("Please select a single project"), _("Open the selected project"), wxOK, this);
            return;
        }
        OpenSelectedProject(m_projectList->GetSelectedProjectRow(), false);
    });
}

void ZuvuvuzMainFrame::OnPrjCopyClick(wxCommandEvent&)
{
    Guard("OnPrjCopyClick", [&] {
        if (m_projectList->GetSelectedProjectRows().size() >= 2) {
            ui::MessageBox(_("Please select a single project"), _("Copy the selected project to a new project"), wxOK,
                           this);
            return;
        }
        OpenSelectedProject(m_projectList->GetSelectedProjectRow(), true);
    });
}

void ZuvuvuzMainFrame::OnProjectViewItemActivated(wxListEvent& event)
{
    if (event.GetIndex() < 0) {
        event.Skip();
        return;
    }
    Guard("OnProjectViewItemActivated", [&] {
        // Only an editable or unlocked row opens; a double click on any other does nothing.
        const wxString state = m_projectList->GetProjectDescription(static_cast<int>(event.GetIndex())).state;
        if (state == "E" || state == "U")
            OpenSelectedProject(static_cast<int>(event.GetIndex()), false);
    });
}

// Deleting, locking, references ----------------------------------------------------------------

ZuvuvuzMainFrame::AskUserDeleteConfirmationAnswer ZuvuvuzMainFrame::AskUserForProjectDeleteConfirmation(
    const wxString& info)
{
    const ui::CheckedAnswer a = ui::AskWithCheckBox(
        wxString(_("Do you really want to delete the selected project?")) + " \n\n" + info, _("Delete projects"),
        _("Remember my choice for all selected projects"), this);
    return {a.answer, a.remember};
}

void ZuvuvuzMainFrame::DeleteMetaProjectFromDb(int id)
{
    // The steps' ids from the stored structure, read by the bounded reader: a document that
    // nests without end must not take the program down with it.
    const wxXmlDocument doc = MetaProject::GetStructureAsXml(id);
    if (!doc.IsOk() || !doc.GetRoot())
        return;
    std::function<void(const wxXmlNode*)> walk = [&](const wxXmlNode* node) {
        for (const wxXmlNode* c = node ? node->GetChildren() : nullptr; c; c = c->GetNext()) {
            if (c->GetType() != wxXML_ELEMENT_NODE)
                continue;
            if (c->GetName() == "project") {
                long pid = 0;
                if (c->GetAttribute("id").ToLong(&pid))
                    ProjectDatabase::DeleteProjectFromDb(static_cast<int>(pid));
            }
            walk(c);
        }
    };
    walk(doc.GetRoot());
    ProjectDatabase::DeleteFromFolderProjects(id, -1);
    ProjectDatabase::DeleteFromMetaProjects(id);
}

void ZuvuvuzMainFrame::DeleteSelectedProjects(std::vector<int> rows)
{
    AskUserDeleteConfirmationAnswer answer;
    for (int row : rows) {
        const ProjectDescription d = m_projectList->GetProjectDescription(row);
        if (!answer.remember)
            answer = AskUserForProjectDeleteConfirmation(wxString::Format("%d: ", d.id) + d.number + " - " + d.title);
        if (answer.answer != wxID_YES)
            continue;
        try {
            DeleteMetaProjectFromDb(d.id);
        } catch (...) {
            wxLogError("%s", wxString(_("Unable to delete project:")) + "\n" + d.InfoString());
        }
    }
    RefreshProjectList();
}

void ZuvuvuzMainFrame::OnPrjDeleteClick(wxCommandEvent&)
{
    Guard("OnPrjDeleteClick", [&] {
        const auto rows = m_projectList->GetSelectedProjectRows();
        if (rows.empty()) {
            ui::MessageBox(_("No project selected."), _("Delete projects"), wxOK, this);
            return;
        }
        DeleteSelectedProjects(rows);
    });
}

void ZuvuvuzMainFrame::ChangeLockState(int row)
{
    if (row < 0) {
        ui::MessageBox(_("No project selected."), _("Change lock state of project"), wxOK, this);
        return;
    }
    const ProjectDescription d = m_projectList->GetProjectDescription(row);
    const std::string state = d.state == "E" || d.state == "U" ? "L" : "E";
    try {
        ProjectDatabase::UpdateMetaProjectState(d.id, state);
        RefreshProjectList();
    } catch (const std::exception& e) {
        ui::MessageBox(wxString(_("Changing the project's lock state failed.\nError=")) + ", " +
                           wxString::FromUTF8(e.what()),
                       _("Change lock state of project"), wxOK | wxICON_ERROR, this);
    }
}

void ZuvuvuzMainFrame::OnPrjToggleLockClick(wxCommandEvent&)
{
    Guard("OnPrjToggleLockClick", [&] {
        // Each change reloads the list; the ids are taken before the first one.
        std::vector<ProjectDescription> selected;
        for (int row : m_projectList->GetSelectedProjectRows())
            selected.push_back(m_projectList->GetProjectDescription(row));
        for (const auto& d : selected) {
            for (int r = 0; r < m_projectList->GetRowCount(); ++r)
                if (m_projectList->GetProjectDescription(r).id == d.id) {
                    ChangeLockState(r);
                    break;
                }
        }
    });
}

bool ZuvuvuzMainFrame::RemoveProjectReference(int id)
{
    if (m_projectList->GetSelectedProjectRows().size() >= 2) {
        ui::MessageBox(_("Please select a single project"), _("Remove the selected project reference from this folder"),
                       wxOK, this);
        return false;
    }
    try {
        ProjectDatabase::DeleteFromFolderProjects(id, m_activeFolder);
        RefreshProjectList();
        return true;
    } catch (...) {
        return false;
    }
}

int ZuvuvuzMainFrame::GetProjectReferenceCount(int id) const
{
    try {
        return ProjectDatabase::GetProjectRefCount(id);
    } catch (...) {
        return 0;
    }
}

void ZuvuvuzMainFrame::OnPrjRemoveReferenceClick(wxCommandEvent&)
{
    Guard("OnPrjRemoveReferenceClick", [&] {
        if (m_projectList->GetSelectedProjectRows().size() >= 2) {
            ui::MessageBox(_("Please select a single project"),
                           _("Remove the selected project reference from this folder"), wxOK, this);
            return;
        }
        m_projectList->RemoveProjectReferences();
    });
}

void ZuvuvuzMainFrame::OnPrjSearchClick(wxCommandEvent&)
{
    Guard("OnPrjSearchClick", [&] {
        m_searchText = m_searchField->GetValue();
        RefreshProjectList();
    });
}

void ZuvuvuzMainFrame::OnPrjSearchClearClick(wxCommandEvent&)
{
    Guard("OnPrjSearchClearClick", [&] {
        ClearSearch();
        RefreshProjectList();
    });
}

void ZuvuvuzMainFrame::OnRefreshProjectList(wxCommandEvent&)
{
    Guard("OnRefreshProjectList", [&] { RefreshProjectList(); });
}

void ZuvuvuzMainFrame::OnFolderAddClick(wxCommandEvent&)
{
    Guard("OnFolderAddClick", [&] {
        wxString name = m_folderName->GetValue();
        name.Trim(true);
        if (m_folderTree->AddSubfolder(name))
            m_folderName->ChangeValue(wxString());
    });
}

void ZuvuvuzMainFrame::OnFolderEditNameClick(wxCommandEvent&)
{
    Guard("OnFolderEditNameClick", [&] { m_folderTree->EditSelectedFolderName(); });
}

void ZuvuvuzMainFrame::OnFolderRemoveClick(wxCommandEvent&)
{
    Guard("OnFolderRemoveClick", [&] { m_folderTree->RemoveSelectedFolder(); });
}

void ZuvuvuzMainFrame::OnFolderChanged(wxCommandEvent& event)
{
    Guard("OnFolderChanged", [&] {
        m_activeFolder = event.GetInt();
        ClearSearch();
        RefreshProjectList();
    });
}

void ZuvuvuzMainFrame::OnProjectViewColLeftClick(wxListEvent& event)
{
    Guard("OnProjectViewColLeftClick", [&] { m_projectList->SortByColumn(event.GetColumn()); });
}

void ZuvuvuzMainFrame::OnProjectViewColBeginDrag(wxListEvent& event)
{
    if (event.GetColumn() == 0)
        event.Veto();
}

void ZuvuvuzMainFrame::OnProjectViewColEndDrag(wxListEvent& event)
{
    const int column = event.GetColumn();
    int width = m_projectList->GetColumnWidth(column);
    if (width < 2) {
        m_projectList->SetColumnWidth(column, wxLIST_AUTOSIZE_USEHEADER);
        width = m_projectList->GetColumnWidth(column);
    }
    m_projectList->SaveColumnWidth(column, width);
}

void ZuvuvuzMainFrame::OnProjectViewRightClick(wxListEvent&)
{
    Guard("OnProjectViewRightClick", [&] { m_projectList->ShowRightClickMenu(); });
}

void ZuvuvuzMainFrame::OnProjectViewBeginDrag(wxListEvent&)
{
    Guard("OnProjectViewBeginDrag", [&] { m_projectList->BeginDragSelectedRows(); });
}

// Exchange files ----------------------------------------------------------------------------------

bool ZuvuvuzMainFrame::SaveProjectsToFile(const wxArrayLong& rows, const wxString& path, wxString& failed,
                                          wxString* reason, bool* written)
{
    std::vector<exchange::ExportItem> items;
    for (long row : rows) {
        const ProjectDescription d = m_projectList->GetProjectDescription(static_cast<int>(row));
        items.push_back({d.id, d.InfoString()});
    }
    // A long export can be followed and cancelled; what was written before a cancel stays a
    // valid exchange file.
    wxProgressDialog progress(_("Export projects"), wxString(_("Export of selected projects in progress")) + " ...\n\n\n",
                              static_cast<int>(items.size()), this,
                              wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxPD_SMOOTH | wxPD_ELAPSED_TIME |
                                  wxPD_ESTIMATED_TIME | wxPD_REMAINING_TIME);
    const auto step = [&](int k, const wxString& message) {
        for (int round = 0; round < 1000; ++round) {
            if (progress.Update(k, message))
                return true;
            if (ui::MessageBox(_("Do you really want to cancel exporting your selected projects?"), _("Export projects"),
                               wxYES_NO | wxICON_QUESTION, this) == wxYES)
                return false;
            progress.Resume();
        }
        return false;
    };
    // Projects that cannot be loaded are named before anything is replaced; the user may skip them
    // and write the others, or keep the earlier file.
    const auto skip = [&](const wxString& names) {
        return ui::MessageBox(wxString(_("The export of the following projects failed:")) + "\n\n" + names + "\n" +
                                  _("Do you want to export the other projects without them?") + "\n" +
                                  _("An earlier file of that name will be replaced."),
                              _("Export projects"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) == wxYES;
    };
    return exchange::SaveProjectsToFile(items, path, failed, [this] { return MakeMetaProject(); }, step, reason, skip,
                                        written);
}

wxString ZuvuvuzMainFrame::ProposedExportName(const ProjectDescription& d)
{
    wxString file = Files::ConstructFileName(d.number + " " + d.title);
    if (file.empty())
        file = wxString::Format("ZuvuvuzProject%d", d.id);
    return file + ".vxf";
}

void ZuvuvuzMainFrame::ExportSelectedProject(int row)
{
    if (row < 0) {
        ui::MessageBox(_("No project selected."), _("Export projects"), wxOK, this);
        return;
    }
    const ProjectDescription d = m_projectList->GetProjectDescription(row);
    const wxString info = d.InfoString();
    const wxString path = ui::ChooseFile(this, wxString(_("Choose a Zuvuvuz Exchange File for Export of Project ")) + d.number,
                                         wxString::FromUTF8(m_paths.GetUserProfilePath()), ProposedExportName(d),
                                         wxString(_("Zuvuvuz Exchange Files")) + " (*.vxf)|*.vxf",
                                         wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (path.empty())
        return;
    wxWindowDisabler disabled;
    wxBusyCursor busy;
    ProjectData project(GetLogger());
    project.SetProjectId(d.id);
    if (!project.LoadFromDatabase()) {
        wxLogError("%s", wxString(_("Unable to load project from database for export:")) + "\n" + info);
        return;
    }
    wxString reason;
    if (project.SaveToFile(path, &reason))
        ui::MessageBox(wxString(_("Project has been successfully exported:")) + "\n" + info, _("Export projects"), wxOK,
                       this);
    else
        wxLogError("%s", wxString(_("Unable to export project:")) + "\n" + info + (reason.empty() ? "" : "\n\n" + reason));
}

void ZuvuvuzMainFrame::ExportSelectedProjects(const wxArrayLong& rows)
{
    if (rows.empty()) {
        ui::MessageBox(_("No project selected."), _("Export projects"), wxOK, this);
        return;
    }
    wxString file;
    wxString title;
    if (rows.size() > 1) {
        file = wxDateTime::Now().Format("ZuvuvuzProjects_%Y-%m-%d_%H-%M-%S.vxf");
        title = _("Choose a Zuvuvuz Exchange File for Export of selected Projects");
    } else {
        const ProjectDescription d = m_projectList->GetProjectDescription(static_cast<int>(rows[0]));
        file = ProposedExportName(d);
        title = wxString(_("Choose a Zuvuvuz Exchange File for Export of Project ")) + d.number;
    }
    const wxString path = ui::ChooseFile(this, title, wxString::FromUTF8(m_paths.GetUserProfilePath()), file,
                                         wxString(_("Zuvuvuz Exchange Files")) + " (*.vxf)|*.vxf",
                                         wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (path.empty())
        return;
    wxString failed, reason;
    bool written = false;
    if (SaveProjectsToFile(rows, path, failed, &reason, &written))
        ui::MessageBox(wxString(_("Selected projects have been successfully exported to file:")) + "\n\n" + path,
                       _("Export projects"), wxOK, this);
    else if (!failed.empty() && written)
        ui::MessageBox(wxString(_("The export of the following projects failed:")) + "\n\n" + failed + "\n" +
                           _("The other projects have been exported to file:") + "\n\n" + path,
                       _("Export projects"), wxOK | wxICON_ERROR, this);
    else if (!failed.empty())
        // Nothing was written: an earlier file of that name is still the one there.
        ui::MessageBox(wxString(_("The export of the following projects failed:")) + "\n\n" + failed + "\n" +
                           _("The export file was not written.") + (reason.empty() ? "" : "\n\n" + reason),
                       _("Export projects"), wxOK | wxICON_ERROR, this);
    else
        // A file that cannot be written must not look like a finished export.
        ui::MessageBox(wxString(_("The export file could not be written:")) + "\n\n" + path +
                           (reason.empty() ? "" : "\n\n" + reason),
                       _("Export projects"), wxOK | wxICON_ERROR, this);
}

void ZuvuvuzMainFrame::OnPrjExportClick(wxCommandEvent&)
{
    Guard("OnPrjExportClick", [&] {
        wxArrayLong rows;
        m_projectList->GetSelectedProjectRows(rows);
        ExportSelectedProjects(rows);
    });
}

void ZuvuvuzMainFrame::ImportFiles(const wxArrayString& files)
{
    int imported = 0;
    wxString errors;
    for (const wxString& f : files) {
        const exchange::ImportResult r = exchange::ImportFile(f, m_activeFolder, [this] { return MakeMetaProject(); });
        imported += r.imported;
        for (const auto& e : r.errors)
            errors += e + "\n";
    }
    RefreshProjectList();
    if (!errors.empty())
        ui::MessageBox(wxString::Format(_("%d project(s) imported."), imported) + "\n\n" + errors, _("Import projects"),
                       wxOK | wxICON_ERROR, this);
    else
        ui::MessageBox(wxString::Format(_("%d project(s) imported."), imported), _("Import projects"),
                       wxOK | wxICON_INFORMATION, this);
}

void ZuvuvuzMainFrame::OnPrjImportClick(wxCommandEvent&)
{
    Guard("OnPrjImportClick", [&] {
        // The user chooses the files in the dialog, sees their projects and picks those to import.
        ImportProjectsDialogFile dialog(m_paths, m_moduleInformation, m_allocator, GetLogger(), m_activeFolder,
                                        std::make_unique<wxString>("project"), this, 18000, _("Import projects"));
        ui::ShowModal(dialog);
        RefreshProjectList();
    });
}

void ZuvuvuzMainFrame::OnPrjImportDroppedClick(wxCommandEvent&)
{
    Guard("OnPrjImportDroppedClick", [&] {
        const wxArrayString files = m_droppedFiles;
        ImportProjectsDialogFile dialog(m_paths, m_moduleInformation, m_allocator, GetLogger(), m_activeFolder,
                                        std::make_unique<wxString>("project"), this, 18000, _("Import projects"));
        dialog.SetFiles(std::vector<wxString>(files.begin(), files.end()));
        // Dropped files show no load errors: files that hold no project are said to hold none.
        if (dialog.GetEntries().empty()) {
            ui::MessageBox(_("No projects found for import!"), _("Import message"), wxOK | wxICON_INFORMATION, this);
            return;
        }
        ui::ShowModal(dialog);
        RefreshProjectList();
    });
}

void ZuvuvuzMainFrame::OnPrjPdfprintClick(wxCommandEvent&)
{
    Guard("OnPrjPdfprintClick", [&] {
        if (m_projectList->GetSelectedProjectRows().size() >= 2) {
            ui::MessageBox(_("Please select a single project"), _("Print the selected project as PDF"), wxOK, this);
            return;
        }
        PrintSelectedProject(m_projectList->GetSelectedProjectRow());
    });
}

void ZuvuvuzMainFrame::PrintSelectedProject(int row)
{
    if (!m_fileValidator->ValidateCheckSums(wxString::FromUTF8(m_paths.GetDataPath()),
                                            MasterDatabase::GetChecksums("%", "XSLT"))) {
        wxLogError("%s", _("XSLT files for PDF printing are not valid."));
        return;
    }
    if (row < 0) {
        ui::MessageBox(_("No project selected."), _("Printing Project as PDF"), wxOK, this);
        return;
    }
    const ProjectDescription d = m_projectList->GetProjectDescription(row);
    try {
        MetaProject project = MakeMetaProject();
        if (!project.LoadFromDatabase(d.id))
            return;
        VtReportController controller(this);
        controller.CreateReport(project);
    } catch (const std::exception& e) {
        ui::MessageBox(wxString(_("PDF Creation failed with error: ")) + gui_utils::DescribeFailure(e),
                       _("PDF Creation error"), wxOK | wxICON_ERROR, this);
    }
}

// Backup and restore ------------------------------------------------------------------------------

wxString ZuvuvuzMainFrame::DefaultBackupName(const wxDateTime& day)
{
    return "vn6pdata-backup-" + day.FormatISODate() + ".db3";
}

bool ZuvuvuzMainFrame::CheckDatabaseBackup(const wxString& path) const
{
    try {
        const std::string current = UserText("db_version", "1");
        const bool older = !FallbackKey().empty() && FallbackKey() != DatabaseKey() &&
                           startup_check::DiagnoseDatabase(path.utf8_string(), DatabaseKey()).state ==
                               startup_check::DatabaseState::WrongKey;
        ProjectDatabase::OpenDB(path.utf8_string(), DBType(0));
        ProjectDatabase::Decrypt(older ? FallbackKey() : DatabaseKey());
        // A file that is no project database under our key fails here, not only later.
        ProjectDatabase::GetFolderTreeEntries(1);
        const std::string minimum = MasterDatabase::GetGlobalParameter("min_db_version").pvalue;
        const std::string backup = UserText("db_version", "1");
        ProjectDatabase::Close();
        if (minimum.empty())
            return false;
        const long cur = std::stol(current);
        const long bak = std::stol(backup);
        std::stol(minimum);
        return cur >= bak;
    } catch (...) {
        return false;
    }
}

void ZuvuvuzMainFrame::OnDbBackupClick(wxCommandEvent&)
{
    Guard("OnDbBackupClick", [&] {
        const wxString path = ui::ChooseFile(
            this, _("Choose a name for the database backup file."), wxString::FromUTF8(m_paths.GetUserDataPath()),
            DefaultBackupName(wxDateTime::Today()), wxString(_("Zuvuvuz Database Files")) + " (*.db3)|*.db3",
            wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        if (path.empty())
            return;
        // Another program window may be writing meanwhile: the copy is taken inside a read
        // transaction, one consistent state of the database.
        std::string error;
        bool done = false;
        try {
            done = ProjectDatabase::BackupTo(path.utf8_string(), error);
        } catch (const std::exception& e) {
            ui::MessageBox(wxString(_("Zuvuvuz User Database backup failed.")) + "\n" + "Error code=" + ", " +
                               wxString::FromUTF8(e.what()),
                           _("Zuvuvuz User Database Backup"), wxOK | wxICON_ERROR, this);
            return;
        }
        if (done)
            ui::MessageBox(wxString(_("Zuvuvuz User Database backup successfully created:")) + "\n\n" + path,
                           _("Zuvuvuz User Database Backup"), wxOK, this);
        else {
            const wxString cause = database_messages::Describe(vndb::ClassifyDatabaseMessage(error),
                                                               m_paths.GetProjectDatabasePath());
            ui::MessageBox(wxString(_("Zuvuvuz User Database backup failed.")) + "\n\n" + path + "\n\n" +
                               (cause.empty() ? wxString::FromUTF8(error) : cause),
                           _("Zuvuvuz User Database Backup"), wxOK | wxICON_ERROR, this);
        }
    });
}

void ZuvuvuzMainFrame::OnDbRestoreClick(wxCommandEvent&)
{
    Guard("OnDbRestoreClick", [&] {
        if (ui::MessageBox(_("Restoring a database backup will overwrite your current projects and settings.\nAre "
                             "you sure you want to proceed?"),
                           _("Zuvuvuz User Database Restore"), wxYES_NO | wxICON_INFORMATION, this) != wxYES)
            return;
        const wxString backup = ui::ChooseFile(this, _("Choose the database backup file to be restored."),
                                               wxString::FromUTF8(m_paths.GetUserProfilePath()), wxString(),
                                               wxString(_("Zuvuvuz Database Files")) + " (*.db3)|*.db3",
                                               wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        if (backup.empty())
            return;
        const wxString target = wxString::FromUTF8(m_paths.GetProjectDatabasePath());
        const wxString caption = _("Zuvuvuz User Database Restore");
        if (wxFileName(backup).SameAs(wxFileName(target))) {
            OpenProjectDb(target);
            ui::MessageBox(_("The selected file is the current Zuvuvuz User Database."), caption, wxOK | wxICON_ERROR,
                           this);
            return;
        }
        bool restored = false;
        const bool usable = CheckDatabaseBackup(backup);
        // The file this window has open is replaced: its session is closed first and opened
        // again afterwards, on the restored file or, when the restore is refused, on the old one.
        ProjectDatabase::Close();
        if (!usable) {
            ui::MessageBox(wxString(_("Zuvuvuz User Database restore failed.")) + "\n" +
                               _("The selected file is not a valid Zuvuvuz User Database:") + "\n\n" + backup,
                           caption, wxOK | wxICON_ERROR, this);
        } else {
            // The live database is kept aside, so a restore can always be undone by hand.
            const std::string kept = m_paths.GetUserDataPath() + "vn6pdata-before-restore-" +
                                     wxDateTime::Now().Format("%Y-%m-%d_%H-%M-%S").utf8_string() + ".db3";
            startup_check::RestoreOutcome outcome;
            try {
                outcome = startup_check::RestoreBackup(target.utf8_string(), backup.utf8_string(), DatabaseKey(), kept,
                                                       FallbackKey());
            } catch (const std::exception& e) {
                ui::MessageBox(wxString(_("Zuvuvuz User Database restore failed.")) + "\n" + "Error code=" + ", " +
                                   wxString::FromUTF8(e.what()),
                               caption, wxOK | wxICON_ERROR, this);
                // The database is opened again before the failed copy is reported.
                OpenProjectDb(target);
                outcome.state = startup_check::RestoreState::Failed;
            }
            switch (outcome.state) {
            case startup_check::RestoreState::Restored:
                restored = true;
                LogMessage("Project database restored from " + backup.utf8_string() + "; previous database kept as " +
                           kept);
                break;
            case startup_check::RestoreState::InUse:
                ui::MessageBox(wxString(_("Zuvuvuz User Database restore failed.")) + "\n\n" +
                                   _("Another Zuvuvuz window is running and holds the database, so no backup can be "
                                     "restored now. Please close the other Zuvuvuz windows and try again."),
                               caption, wxOK | wxICON_ERROR, this);
                break;
            case startup_check::RestoreState::BadBackup:
            case startup_check::RestoreState::Failed:
                ui::MessageBox(wxString(_("Zuvuvuz User Database restore failed.")) +
                                   (outcome.reason.empty() ? "" : "\n\n" + outcome.reason),
                               caption, wxOK | wxICON_ERROR, this);
                break;
            }
        }
        OpenProjectDb(target);
        if (restored) {
            // A backup from an older program needs the upgrade scripts of this installation.
            if (ProjectDatabaseUpdater::Update(target.utf8_string(), false, std::make_unique<LuaUtil>(false)) ==
                ProjectDatabaseUpdater::Outcome::Failed)
                ui::MessageBox(_("The restored Zuvuvuz User Database could not be upgraded; it was left unchanged."),
                               caption, wxOK | wxICON_WARNING, this);
            m_activeFolder = 1;
            m_folderTree->DeleteAllItems();
            m_folderTree->LoadFolderTree(1);
            ClearSearch();
            RefreshProjectList();
            ui::MessageBox(wxString(_("Zuvuvuz User Database successfully restored:")) + "\n\n" + backup, caption, wxOK,
                           this);
        }
    });
}

void ZuvuvuzMainFrame::OnRestoreSamplesClick(wxCommandEvent&)
{
    Guard("OnRestoreSamplesClick", [&] {
        const std::string samples = MasterDatabase::GetDefaultProjectSamples();
        wxMemoryInputStream stream(samples.data(), samples.size());
        ImportProjectsDialogStream dialog(m_paths, m_moduleInformation, m_allocator, GetLogger(), m_activeFolder,
                                          &stream, std::make_unique<wxString>("project"), this, 18000,
                                          _("Import projects"));
        dialog.LoadStream();
        ui::ShowModal(dialog);
        RefreshProjectList();
    });
}

void ZuvuvuzMainFrame::OnLayoutRestoreClick(wxCommandEvent& event)
{
    Guard("OnLayoutRestoreClick", [&] {
        ProjectDatabase::SetUserParameter("restore_layout", std::string(event.IsChecked() ? "Y" : "N"));
    });
}

void ZuvuvuzMainFrame::OnServiceCommand(wxCommandEvent& event)
{
    Guard("OnServiceCommand", [&] {
        switch (event.GetId()) {
        case wxID_ABOUT: {
            AboutDialog dialog(nullptr, 10405, _("About Zuvuvuz"), wxDefaultPosition, wxSize(400, 300),
                               wxCAPTION | wxCLOSE_BOX);
            ui::ShowModal(dialog);
            return;
        }
        case wxID_PREFERENCES:
            OnPreferencesClick();
            return;
        case wxID_HELP_CONTENTS:
            OnHelpContentsClick();
            return;
        case 10081:
        case 10082:
            OnHomepageClick(event.GetId());
            return;
        case 10087:
            OnSendSupportRequestClick();
            return;
        case 10018:
            CheckForUpdates();
            return;
        case 10023: {
            auto* graphs = new GraphFrame(this, wxID_ANY, "Zuvuvuz charts");
            graphs->Show();
            return;
        }
        default:
            break;
        }
        const wxString label = m_menuBar->FindItem(event.GetId()) ? m_menuBar->GetLabel(event.GetId())
                                                                  : m_toolBar->GetToolShortHelp(event.GetId());
        ShowNotAvailable(wxMenuItem::GetLabelText(label));
    });
}

void ZuvuvuzMainFrame::CheckForUpdates()
{
    const wxString folder = wxString::FromUTF8(m_paths.GetDownloadPath());
    wxString error;
    if (!CheckUpdates::Init(false, folder, nullptr, &error)) {
        LogMessage("Check for updates failed: " + error.utf8_string());
        ui::MessageBox(error.empty() ? wxString(_("Check for updates failed!")) : error,
                       _("Check for Zuvuvuz Software Updates"), wxOK | wxICON_ERROR, this);
        return;
    }
    UpdateInfo info;
    if (CheckUpdates::Check(info, folder))
        LaunchUpdater(info);
    else
        ui::MessageBox(_("No updates available."), _("Check for Zuvuvuz Software Updates"), wxOK | wxICON_INFORMATION,
                       this);
}

void ZuvuvuzMainFrame::LaunchUpdater(const UpdateInfo& info)
{
    UpdateInformation dialog(this, info, m_paths, *m_fileValidator, 19100, _("Zuvuvuz Update Information"),
                             wxDefaultPosition, wxSize(750, 400),
                             wxCAPTION | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    if (ui::ShowModal(dialog) != wxID_OK)
        return;
    if (!m_windows.empty()) {
        ui::MessageBox(wxString::Format(_("You have %d project(s) open."), static_cast<int>(m_windows.size())) +
                           "\n" + _("Please close all open projects, before updating your installation."),
                       _("Please confirm"), wxOK | wxICON_INFORMATION, this);
        return;
    }
    // Checked again right before it runs: only a whole setup file signed by the publisher is
    // ever started, as a program with its arguments, never through a shell.
    dialog.CheckSetupFile();
    const wxString path = dialog.GetSetupPath();
    if (!dialog.IsSetupValid()) {
        ui::MessageBox(_("The setup file is not signed by the publisher and is not run."),
                       _("Zuvuvuz Update Information"), wxOK | wxICON_ERROR, this);
        return;
    }
    // The frame closes first (its settings are saved); the setup learns the installation folder.
    if (!Close(false))
        return;
    const wxString folder = "/DIR=\"" + wxString::FromUTF8(m_paths.GetResourcePath(std::string())) + "\"";
    LogMessage("Update setup started: " + path.utf8_string());
    wxFileName(path).SetPermissions(wxS_IRUSR | wxS_IWUSR | wxS_IXUSR);
    if (!ui::RunProgram({path, folder})) {
        LogMessage("The setup file could not be started: " + path.utf8_string());
        ui::MessageBox(_("The setup file could not be started."), _("Zuvuvuz Update Information"),
                       wxOK | wxICON_ERROR, nullptr);
    }
}

void ZuvuvuzMainFrame::OnPreferencesClick()
{
    const std::string before = UserText("/Settings/Language");
    if (ShowPreferencesDialog(m_paths) != wxID_OK)
        return;
    const std::string after = UserText("/Settings/Language");
    if (after == before)
        return;
    // The dialog has switched the catalogues; the help book and every label follow.
    LogMessage("Locale changed to: " + after);
    if (m_helpProvider && !m_helpProvider->ChangeHelpFile(after))
        wxLogError("%s", _("Error changing Help File"));
    Localize();
}

void ZuvuvuzMainFrame::OnHelpContentsClick()
{
    // The help pages of the program language, else the English ones, in the user's browser.
    const wxString locale = wxString::FromUTF8(m_paths.GetLocalePath());
    const std::string language = VTLocale::GetName();
    wxString page;
    for (const std::string& folder : {language, language.substr(0, language.find('_')), std::string("en")}) {
        const wxString candidate = locale + wxString::FromUTF8(folder) + "/help/index.html";
        if (!folder.empty() && wxFileName::FileExists(candidate)) {
            page = candidate;
            break;
        }
    }
    if (page.empty() || !ui::OpenWithDesktop(page))
        ui::MessageBox(_("The help of this installation could not be displayed."), _("Help Contents"),
                       wxOK | wxICON_ERROR, this);
}

void ZuvuvuzMainFrame::OnHomepageClick(int id)
{
    // The addresses are settings of the installation; the command only chooses between them.
    const std::string address =
        MasterDatabase::GetGlobalParameter(id == 10082 ? "homepage.resins" : "homepage.maker").pvalue;
    if (address.empty() || !ui::OpenWithDesktop(wxString::FromUTF8(address)))
        ui::MessageBox(_("The default browser could not be launched to display the requested Homepage."),
                       _("Error displaying Internet Homepage"), wxOK, this);
}

void ZuvuvuzMainFrame::OnSendSupportRequestClick()
{
    const wxString reply = wxString::FromUTF8(UserText("/Licensee/Mail"));
    SupportRequest dialog(reply, this, wxID_ANY, _("Submit a support request to the Zuvuvuz team"), wxDefaultPosition,
                          wxSize(400, 300), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    ui::ShowModal(dialog);
}

void ZuvuvuzMainFrame::OnSkip(wxCommandEvent& event)
{
    event.Skip();
}

// Project windows ----------------------------------------------------------------------------------

void ZuvuvuzMainFrame::LocalizeTreeCtrl()
{
    if (m_folderTree)
        m_folderTree->UpdateRootItemText();
}

void ZuvuvuzMainFrame::UpdateProjectNameIds()
{
    int number = 1;
    for (auto& [key, entry] : m_windows)
        entry.first = number++;
}

void ZuvuvuzMainFrame::UpdateWindowMenu()
{
    UpdateProjectNameIds();
    while (m_menuWindows->GetMenuItemCount() > 0) {
        m_menuWindows->Destroy(m_menuWindows->FindItemByPosition(0));
        --m_windowMenuNextId;
    }
    m_windowMenuNextId = m_windowMenuBaseId;
    for (const auto& [key, entry] : m_windows) {
        m_menuWindows->Append(m_windowMenuNextId, wxString::Format("%d) ", entry.first) + entry.second->GetLabel());
        Bind(wxEVT_MENU, &ZuvuvuzMainFrame::OnProjectWindowSelect, this, m_windowMenuNextId);
        ++m_windowMenuNextId;
    }
}

void ZuvuvuzMainFrame::OnProjectWindowSelect(wxCommandEvent& event)
{
    const auto it = m_windows.find(event.GetId() - m_windowMenuBaseId);
    if (it == m_windows.end())
        return;
    if (auto* frame = dynamic_cast<wxTopLevelWindow*>(it->second.second))
        frame->Restore();
    it->second.second->Raise();
}

void ZuvuvuzMainFrame::OnProjectWindowClosing(wxCommandEvent& event)
{
    auto* target = static_cast<wxWindow*>(event.GetClientData());
    for (auto it = m_windows.begin(); it != m_windows.end(); ++it) {
        if (it->second.second != target)
            continue;
        m_windows.erase(it);
        std::map<int, std::pair<int, wxWindow*>> rebuilt;
        int key = 0;
        for (const auto& [k, entry] : m_windows)
            rebuilt[key++] = entry;
        m_windows = std::move(rebuilt);
        m_registryNextKey = key;
        UpdateWindowMenu();
        return;
    }
}

void ZuvuvuzMainFrame::OnProjectWindowChanging(wxCommandEvent&)
{
    UpdateWindowMenu();
}

void ZuvuvuzMainFrame::OnTriggerCheckUpdate(wxCommandEvent&)
{
    m_updateCheckPending = true;
}

void ZuvuvuzMainFrame::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    if (!m_updateCheckPending)
        return;
    m_updateCheckPending = false;
    Guard("OnIdle", [&] {
        m_folderTree->EnsureActiveItemVisible();
        bool automatic = true;
        ProjectDatabase::GetUserParameter("/Settings/UpdateAutoCheck", automatic, true);
        if (!automatic || m_connectionThread)
            return;
        SetStatus(wxTRANSLATE("Checking for updates ..."));
        auto thread = std::make_unique<TestConnectionThread>(this, 10054);
        thread->Initialize();
        if (thread->Create(TestConnectionThread::kStackSize) != wxTHREAD_NO_ERROR || thread->Run() != wxTHREAD_NO_ERROR)
            return; // nothing is shown: the check simply does not happen
        m_connectionThread = std::move(thread);
    });
}

void ZuvuvuzMainFrame::SetStatus(const wxString& text)
{
    // Kept untranslated, so that a language switch shows the state in the new language.
    m_statusSource = text;
    if (GetStatusBar() && GetStatusBar()->GetFieldsCount() > 1)
        GetStatusBar()->SetStatusText(text.empty() ? wxString() : wxGetTranslation(text), 1);
}

void ZuvuvuzMainFrame::OnTriggerCheckConnect(wxCommandEvent&)
{
    if (!m_connectionThread)
        return;
    Guard("OnTriggerCheckConnect", [&] {
        std::unique_ptr<TestConnectionThread> thread = std::move(m_connectionThread);
        thread->Wait();
        const bool verified = thread->GetConnectionVerified();
        thread->SaveSettings();
        if (verified) {
            Network::SetConnectionVerified(true);
            SetStatus(wxTRANSLATE("Connectivity check successful!"));
            GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_BUTTON, 10051));
            return;
        }
        SetStatus(wxTRANSLATE("Connectivity check failed! Please check your Zuvuvuz network settings."));
        if (thread->GetProxyAuth() && Network::ShowAuthenticationDialog())
            m_updateCheckPending = true;
    });
}

void ZuvuvuzMainFrame::OnDownloadStart(wxCommandEvent&)
{
    Guard("OnDownloadStart", [&] {
        if (m_downloadThread)
            return;
        m_downloadThread = std::make_unique<DownloadThread>(this, 10050);
        wxString error;
        if (CheckUpdates::Init(true, wxString::FromUTF8(m_paths.GetDownloadPath()), m_downloadThread.get(), &error))
            return; // the end of the transfer arrives as event 10050
        StopDownloadThread();
        if (!error.empty())
            wxLogError("%s", error);
    });
}

void ZuvuvuzMainFrame::StopDownloadThread()
{
    if (!m_downloadThread)
        return;
    if (m_downloadThread->IsAlive())
        m_downloadThread->Abort();
    m_downloadThread->Wait();
    m_downloadThread.reset();
}

void ZuvuvuzMainFrame::OnDownloadEndPerform(TransferEndEvent& event)
{
    Guard("OnDownloadEndPerform", [&] {
        // A reply beyond the package bound was stopped and deleted by the transfer: the
        // status says so.
        wxString tooLarge;
        if (m_downloadThread) {
            m_downloadThread->Wait();
            if (const HttpSession* session = m_downloadThread->GetCurlSession(); session && session->BodyTooLarge())
                tooLarge = session->GetErrorString();
            m_downloadThread.reset();
        }
        if (event.GetResponseCode() != 200 || !event.IsSuccessful()) {
            SetStatus(wxTRANSLATE("Check for updates failed!"));
            if (!tooLarge.empty()) {
                // The reason follows the translated state; a language switch shows the state alone.
                if (GetStatusBar() && GetStatusBar()->GetFieldsCount() > 1)
                    GetStatusBar()->SetStatusText(_("Check for updates failed!") + " " + tooLarge, 1);
                LogMessage("Check for updates failed: " + tooLarge.utf8_string());
            }
            return;
        }
        UpdateInfo info;
        if (!CheckUpdates::Check(info, wxString::FromUTF8(m_paths.GetDownloadPath()))) {
            SetStatus(wxTRANSLATE("Check for updates successful! No updates available!"));
            return;
        }
        SetStatus(wxString());
        const wxString question = wxString(_("Update available")) + ":\n\n" + info.GetSetupTitle() + "\n\n" +
                                  _("Do you want to download and install the update now?");
        if (ui::MessageBox(question, _("Check for Zuvuvuz Software Updates"), wxYES_NO | wxICON_QUESTION, nullptr) ==
            wxYES)
            LaunchUpdater(info);
    });
}
