#include <vnproject/ProjectData.h>
#include <vnbase/mainwindow/AboutDialog.h>
#include <vnbase/settings/Preferences.h>
#include <vnbase/settings/ProjectDatabaseUpdater.h>
#include <vnbase/mainwindow/MainFrame.h>

#include <vnbase/messaging/DatabaseMessages.h>

#include <vnbase/projectwindow/AskNewTypeDialog.h>
#include <vnbase/mainwindow/AskOpenActionDialog.h>
#include <vnbase/updates/CheckUpdates.h>
#include <vnbase/updates/UpdateInformation.h>
#include <vnbase/support/SupportRequest.h>
#include <vnbase/curves/GraphFrame.h>
#include <vngui/app/ApplicationIcon.h>

#include <vnnet/DownloadThread.h>
#include <vnnet/HttpSession.h>
#include <vngui/net/TestConnectionThread.h>
#include <vnbase/mainwindow/FolderTreeCtrl.h>
#include <vngui/controls/AuiNotebook.h>
#include <vnbase/mainwindow/ImportProjectsDialog.h>
#include <vnbase/project/MetaProject.h>
#include <vnbase/mainwindow/ProdivoPanel.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/app/ShownSize.h>
#include <vngui/charts/ChartViewerPanel.h>
#include <vngui/app/Events.h>
#include <vnbase/projectwindow/ProjectFrame.h>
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
#include <wx/msgdlg.h>
#include <wx/artprov.h>
#include <wx/display.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/bmpbuttn.h>
#include <wx/zstream.h>

#include <algorithm>
#include <regex>
#include <functional>

#include "MainFrameInternal.h"

using namespace mainframe_internal;

namespace {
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

wxIMPLEMENT_CLASS(ZuvuvuzMainFrame, wxFrame);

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
    EVT_MENU(10018, ZuvuvuzMainFrame::OnApplUpdateClick)
    EVT_MENU(10019, ZuvuvuzMainFrame::OnLayoutRestoreClick)
    EVT_MENU(wxID_PREFERENCES, ZuvuvuzMainFrame::OnPreferencesClick)
    EVT_MENU(wxID_HELP_CONTENTS, ZuvuvuzMainFrame::OnHelpContentsClick)
    EVT_MENU(wxID_EXIT, ZuvuvuzMainFrame::OnExitClick)
    EVT_MENU(10023, ZuvuvuzMainFrame::OnOpenGraphFrameClick)
    EVT_MENU(10002, ZuvuvuzMainFrame::OnPrjNewClick)
    EVT_MENU(10003, ZuvuvuzMainFrame::OnPrjNewLiquidInClick)
    EVT_MENU(10004, ZuvuvuzMainFrame::OnPrjNewLiquidOutClick)
    EVT_MENU(10012, ZuvuvuzMainFrame::OnPrjRemoveReferenceClick)
    EVT_MENU(10081, ZuvuvuzMainFrame::OnHomepageClick)
    EVT_MENU(10082, ZuvuvuzMainFrame::OnHomepageClick)
    EVT_MENU(10087, ZuvuvuzMainFrame::OnSendSupportRequestClick)
    EVT_MENU(wxID_ABOUT, ZuvuvuzMainFrame::OnAboutClick)
    EVT_MENU(10099, ZuvuvuzMainFrame::OnRefreshProjectList)
    EVT_BUTTON(10031, ZuvuvuzMainFrame::OnFolderRemoveClick)
    EVT_BUTTON(10032, ZuvuvuzMainFrame::OnFolderEditNameClick)
    EVT_BUTTON(10034, ZuvuvuzMainFrame::OnFolderAddClick)
    EVT_BUTTON(10039, ZuvuvuzMainFrame::OnFolderChanged)
    EVT_CONTEXT_MENU(ZuvuvuzMainFrame::OnContextMenu)
    EVT_BUTTON(10002, ZuvuvuzMainFrame::OnPrjNewClick)
    EVT_BUTTON(10003, ZuvuvuzMainFrame::OnPrjNewLiquidInClick)
    EVT_BUTTON(10004, ZuvuvuzMainFrame::OnPrjNewLiquidOutClick)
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
    EVT_TRANSFER_END(10050, ZuvuvuzMainFrame::OnDownloadEndPerform)
    // A page asked for a product: the product information shows it, in front.
    EVT_COMMAND(wxID_ANY, vtSHOWPRODUCTINPRODIVO_EVENT, ZuvuvuzMainFrame::OnShowProdivo)
    EVT_MENU(10024, ZuvuvuzMainFrame::OnRestoreSamplesClick)
    EVT_IDLE(ZuvuvuzMainFrame::OnIdle)
wxEND_EVENT_TABLE()

void ZuvuvuzMainFrame::SetDatabaseKey(const std::string& key, const std::string& backupKey)
{
    DatabaseKey() = key;
    BackupKey() = backupKey.empty() ? key : backupKey;
}

void ZuvuvuzMainFrame::OpenProjectDb(const wxString& path)
{
    ProjectDatabase::OpenDB(path.utf8_string(), DBType(0));
    ProjectDatabase::Decrypt(DatabaseKey());
}

ZuvuvuzMainFrame::ZuvuvuzMainFrame(const IPaths& paths, ILogger& logger, const ModuleInformation& moduleInformation,
                                   const ProjectAllocator& projectAllocator, const IFileValidator& fileValidator,
                                   const VTHelpFileProvider& helpProvider, bool restoreLayout, wxWindow* parent,
                                   wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                                   long style)
    : m_paths(paths), m_logger(logger), m_moduleInformation(moduleInformation), m_allocator(projectAllocator),
      m_fileValidator(fileValidator), m_helpProvider(helpProvider), m_restoreLayout(restoreLayout)
{
    AskNewTypeDialog::SetGraphicsArchive(wxString::FromUTF8(paths.GetDataPath()) + "vnbase.zrc");
    Init();
    Create(parent, id, title, pos, size, style);
    ShowMessage();
}

bool ZuvuvuzMainFrame::Show(bool show)
{
    const bool changed = wxFrame::Show(show);
    if (show)
        gui_utils::EndFittedSizeRequest(*this);
    return changed;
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
    SetIcon(ui::ApplicationIcon());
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
    auto* status = new VtStatusBar(this, 10080, wxSTB_SIZEGRIP | wxBORDER_NONE);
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
        // Search and clear both look like a greyed search picture while they are disabled.
        if (id == 10014 || id == 10013)
            b->SetBitmapDisabled(Art(wxART_FIND, 16).ConvertToDisabled());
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
    folderRow->Add(5, 5);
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
            projectRow->Add(5, 5);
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
    // A renamed folder shows its new name in the path field at once.
    m_folderTree->Bind(wxEVT_TREE_END_LABEL_EDIT, [this](wxTreeEvent& event) {
        event.Skip();
        CallAfter([this] { m_pathField->ChangeValue(m_folderTree->GetFolderPath(m_activeFolder)); });
    });
    // The folder the load selects comes back as a folder change, which lists its projects.
    m_folderTree->LoadFolderTree(m_activeFolder);
}

void ZuvuvuzMainFrame::OnShowProdivo(wxCommandEvent& event)
{
    gui_utils::GuardHandler("OnShowProdivo", [&] {
        if (!GetProdivoPanel())
            return;
        Maximize();
        SetProdivoSearch(event.GetString().utf8_string());
        ChangeToProdivoTab();
    });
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
    // The entry names the frame's run-time class and the line the log readers know it by.
    m_logger.Log(text, LogSource{wxString(GetClassInfo()->GetClassName()).utf8_string(), "LogMessage", 2032});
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
    // The frame is brought up to date before the locker thaws it.
    Update();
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
    auto* frame = new ProjectFrame(m_paths, GetLogger(), m_moduleInformation, m_allocator, m_fileValidator, this,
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
    // Only the window's own default title is recognised in the user's language; the numbered title
    // stays in English whatever the language, so it reads the same in every session.
    if (window->GetLabel() == _("Project"))
        window->SetLabel(wxString::Format("New project (%d)", ++m_newProjectCount));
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
        if (m_projectList->GetProjectDescription(r).pid == id) {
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
                if (project.LoadFromDatabase(d.pid)) {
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
            DisplayInvalidMultiselectionWarning(_("Open the selected project"));
            return;
        }
        OpenSelectedProject(m_projectList->GetSelectedProjectRow(), false);
    });
}

void ZuvuvuzMainFrame::OnPrjCopyClick(wxCommandEvent&)
{
    Guard("OnPrjCopyClick", [&] {
        if (m_projectList->GetSelectedProjectRows().size() >= 2) {
            DisplayInvalidMultiselectionWarning(_("Copy the selected project to a new project"));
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
