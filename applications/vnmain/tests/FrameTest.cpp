// The main window itself: icons, placement kept and restored, the windows menu, a language switch,
// the project list reachable at the smallest window, homepages, and the update checks.

#include "FrameTestSupport.h"

using namespace frametest;
using namespace frames;

// The main window and every project window show the application's icon.
TEST_F(Frame, MainAndProjectWindowsShowTheApplicationsIcon)
{
    const RedApplicationIcon red;
    ASSERT_TRUE(Start()) << LastMessage();
    EXPECT_TRUE(ShowsRedApplicationIcon(MainFrame())) << "main window";
    ProjectFrame* window = NewProjectWindow(MainFrame());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(ShowsRedApplicationIcon(window)) << "project window";
}

// The main window comes back where the user left it, also after "Restore layout" (which only
// gives the project list its default column widths, once); a first start opens centred with a
// client area of 600 x 400.
TEST_F(Frame, MainWindowPlacementIsRememberedAndRestoreLayoutResetsItOnce)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    EXPECT_EQ(frame->GetClientSize(), wxSize(600, 400));
    EXPECT_EQ(frame->GetTitle(), "Korvane Zuvuvuz");
    frame->CreateNewProject("RO");
    EXPECT_TRUE(Shot(frame, "main-window"));
    frame->Move(100, 50);
    frame->SetClientSize(900, 640);
    Pump();
    const wxPoint placed = frame->GetPosition();
    Stop();

    ASSERT_TRUE(Start());
    frame = MainFrame();
    Pump();
    EXPECT_EQ(frame->GetClientSize(), wxSize(900, 640));
    EXPECT_EQ(frame->GetPosition(), placed);
    // The check item, as the menu sends it.
    wxCommandEvent restore(wxEVT_MENU, 10019);
    restore.SetInt(1);
    frame->GetEventHandler()->ProcessEvent(restore);
    Stop();
    std::string stored;

    ASSERT_TRUE(Start());
    frame = MainFrame();
    Pump();
    EXPECT_EQ(frame->GetClientSize(), wxSize(900, 640)) << "the placement stays after Restore layout";
    EXPECT_EQ(frame->GetPosition(), placed);
    ProjectDatabase::GetUserParameter("restore_layout", stored, "");
    EXPECT_EQ(stored, "N");
    EXPECT_FALSE(frame->GetMenuBar()->IsChecked(10019)) << "the item starts unticked";
    Stop();

    // The request held for one start: the next one keeps the user's placement, unticked.
    ASSERT_TRUE(Start());
    EXPECT_FALSE(MainFrame()->GetMenuBar()->IsChecked(10019));
}

// A main window left maximised starts maximised; the placement it had before is kept for when
// it is restored. (Without a window manager the toolkit takes a maximise request only while the
// window is hidden, so the test maximises it hidden, as a start does.)
TEST_F(Frame, MaximisedMainWindowStartsMaximised)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    frame->Move(60, 40);
    frame->SetClientSize(910, 650);
    Pump();
    Stop();
    ASSERT_TRUE(Start());
    frame = MainFrame();
    Pump();
    frame->Hide();
    frame->Maximize(true);
    Pump();
    ASSERT_TRUE(frame->IsMaximized());
    Stop();

    ASSERT_TRUE(Start());
    std::string stored;
    ProjectDatabase::GetUserParameter("/MainFrame/maximized", stored, "");
    EXPECT_EQ(stored, "Y");
    frame = MainFrame();
    Pump();
    EXPECT_TRUE(frame->IsMaximized()) << "maximised again";
    frame->Hide();
    frame->Maximize(false);
    Pump();
    EXPECT_FALSE(frame->IsMaximized());
    Stop();

    ASSERT_TRUE(Start());
    frame = MainFrame();
    Pump();
    EXPECT_FALSE(frame->IsMaximized());
    EXPECT_EQ(frame->GetClientSize(), wxSize(910, 650)) << "the size it had before it was maximised";
}

// The small things a new user meets in the main window.
TEST_F(Frame, WindowsMenuLockedProjectsAndCountryFromLocale)
{
    setenv("LC_ALL", "en_GB.UTF-8", 1);
    const bool started = Start();
    unsetenv("LC_ALL");
    ASSERT_TRUE(started) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    std::string country;
    ProjectDatabase::GetUserParameter("/Settings/Country", country, "");
    EXPECT_EQ(country, "GB");
    wxMenuBar* bar = frame->GetMenuBar();
    // The Windows menu is there from the start, empty until a project window opens.
    EXPECT_TRUE(bar->IsEnabledTop(2));
    EXPECT_EQ(bar->GetMenu(2)->GetMenuItemCount(), 0u);
    ProjectFrame* window = NewProjectWindow(frame);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(bar->IsEnabledTop(2));
    EXPECT_EQ(bar->GetMenu(2)->GetMenuItemCount(), 1u);
    m_answer = wxNO;
    window->Close();
    Pump();
    EXPECT_TRUE(bar->IsEnabledTop(2));
    EXPECT_EQ(bar->GetMenu(2)->GetMenuItemCount(), 0u);

    // A double click on a locked project does nothing, without a message.
    frame->CreateNewProject("RO");
    frame->GetProjectList()->Select(0);
    wxCommandEvent lock(wxEVT_MENU, 10007);
    frame->GetEventHandler()->ProcessEvent(lock);
    ASSERT_EQ(frame->GetProjectList()->GetProjectDescription(0).state, "L");
    m_messages.clear();
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, 10026);
    activated.m_itemIndex = 0;
    activated.SetEventObject(frame->GetProjectList());
    frame->GetProjectList()->GetEventHandler()->ProcessEvent(activated);
    EXPECT_TRUE(m_messages.empty()) << LastMessage();
    EXPECT_TRUE(frame->GetProjectWindows().empty());

    // Unlocking never brings the older-master-data state back: "U" locks to "L", then unlocks to "E".
    ProjectListView* list = frame->GetProjectList();
    const int id = list->GetProjectDescription(0).pid;
    ProjectDatabase::UpdateMetaProjectState(id, "U");
    frame->RefreshProjectList();
    for (const char* expected : {"L", "E"}) {
        int row = -1;
        for (int r = 0; r < list->GetRowCount(); ++r)
            if (list->GetProjectDescription(r).pid == id)
                row = r;
        ASSERT_GE(row, 0);
        for (int r = 0; r < list->GetRowCount(); ++r)
            list->Select(r, r == row);
        frame->GetEventHandler()->ProcessEvent(lock);
        for (int r = 0; r < list->GetRowCount(); ++r)
            if (list->GetProjectDescription(r).pid == id)
                EXPECT_EQ(list->GetProjectDescription(r).state, expected);
    }
}

// Each rebuild of the Windows menu takes its old entries' bindings away with them: however often
// the menu is rebuilt (renames, a window closing), every entry's command is bound once, and only
// the ids of the entries there are.
TEST_F(Frame, TheWindowsMenuBindsEachEntryOnceHoweverOftenItIsRebuilt)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    std::vector<ProjectFrame*> windows;
    for (int i = 0; i < 3; ++i) {
        windows.push_back(NewProjectWindow(frame));
        ASSERT_NE(windows.back(), nullptr) << LastMessage();
    }
    const auto menuBindings = [frame] {
        std::map<int, int> count;
        size_t cookie = 0;
        for (const wxDynamicEventTableEntry* e = frame->GetFirstDynamicEntry(cookie); e;
             e = frame->GetNextDynamicEntry(cookie))
            if (e->m_eventType == wxEVT_MENU)
                ++count[e->m_id];
        return count;
    };
    for (int round = 0; round < 3; ++round) {
        wxCommandEvent changing(wxEVT_MENU, 20101);
        changing.SetClientData(windows[0]);
        frame->GetEventHandler()->ProcessEvent(changing);
    }
    EXPECT_EQ(menuBindings(), (std::map<int, int>{{11000, 1}, {11001, 1}, {11002, 1}}));
    m_answer = wxNO;
    windows[1]->Close();
    Pump();
    ASSERT_EQ(frame->GetMenuBar()->GetMenu(2)->GetMenuItemCount(), 2u);
    EXPECT_EQ(menuBindings(), (std::map<int, int>{{11000, 1}, {11001, 1}}));
    // The second entry is the third window now; choosing it is answered.
    wxCommandEvent choose(wxEVT_MENU, 11001);
    EXPECT_TRUE(frame->GetEventHandler()->ProcessEvent(choose));
    for (ProjectFrame* w : {windows[0], windows[2]})
        w->Close();
    Pump();
    EXPECT_TRUE(menuBindings().empty());
}

// Preferences, German, OK: every label of the main window and of the open project windows is
// German at once, and the help follows the language.
TEST_F(Frame, LanguageSwitchRelabelsTheWholeMainWindowInGerman)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    frame->CreateNewProject("RO");
    ProjectFrame* window = NewProjectWindow(frame);
    ASSERT_NE(window, nullptr);
    std::vector<wxString> opened;
    ui::SetDesktopOpener([&](const wxString& target) {
        opened.push_back(target);
        return true;
    });
    wxCommandEvent help(wxEVT_MENU, wxID_HELP_CONTENTS);
    frame->GetEventHandler()->ProcessEvent(help);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened.back().EndsWith("/locale/en/help/index.html")) << opened.back();

    bool offered = false;
    ui::SetModalDialogHandler([&](wxDialog& dialog) {
        const int answer = ChooseLanguage(dialog, "de_DE");
        offered = answer == wxID_OK;
        return answer;
    });
    wxCommandEvent preferences(wxEVT_MENU, wxID_PREFERENCES);
    frame->GetEventHandler()->ProcessEvent(preferences);
    ui::SetModalDialogHandler({});
    ASSERT_TRUE(offered) << "German is offered in the preferences";
    Pump();

    wxMenuBar* bar = frame->GetMenuBar();
    const std::pair<int, const char*> menus[] = {{0, "&Projekt"}, {1, "E&xtras"}, {2, "&Fenster"}, {3, "&Hilfe"}};
    for (const auto& [index, label] : menus)
        EXPECT_EQ(bar->GetMenuLabel(index), wxString::FromUTF8(label));
    const std::pair<int, const char*> items[] = {
        {10002, "Anlegen"}, {10005, "Öffnen"}, {10010, "Importieren"}, {10019, "Layout zurücksetzen"},
        {wxID_PREFERENCES, "Einstellungen"}, {wxID_HELP_CONTENTS, "Hilfe-Inhalt"}, {wxID_ABOUT, "Über"}};
    for (const auto& [id, label] : items)
        EXPECT_EQ(bar->GetLabel(id), wxString::FromUTF8(label)) << id;
    EXPECT_EQ(frame->GetToolBar()->GetToolShortHelp(10002), "Neues Projekt anlegen");
    EXPECT_EQ(frame->GetToolBar()->GetToolShortHelp(wxID_EXIT), "Beenden");
    EXPECT_EQ(frame->FindWindow(10005)->GetToolTipText(), wxString::FromUTF8("Gewähltes Projekt öffnen"));
    EXPECT_EQ(frame->GetSearchField()->GetToolTipText(), "Projekte suchen");
    EXPECT_EQ(frame->GetNotebook()->GetPageText(0), "Projektliste");
    EXPECT_TRUE(frame->GetStatusBar()->GetStatusText(0).Contains("Projekt(e) gefunden"))
        << frame->GetStatusBar()->GetStatusText(0);
    // The open project window follows.
    EXPECT_EQ(window->GetProjectToolBar()->GetToolShortHelp(5003), "Projekt speichern und weiterbearbeiten");
    // Its unit-system choices read as words, without the accelerator marks of the catalogue.
    ProjectInformationPanel* info = window->GetPanel()->GetInfoPage();
    const std::pair<int, std::vector<const char*>> radios[] = {
        {10018, {"International", "US-amerikanisch", "Benutzerdefiniert"}}, {10019, {"International", "US-amerikanisch"}}};
    for (const auto& [id, labels] : radios) {
        auto* box = dynamic_cast<wxRadioBox*>(info->FindWindow(id));
        ASSERT_NE(box, nullptr) << id;
        ASSERT_EQ(box->GetCount(), labels.size()) << id;
        for (unsigned i = 0; i < labels.size(); ++i)
            EXPECT_EQ(box->GetString(i), wxString::FromUTF8(labels[i])) << id;
    }
    // The help pages of the new language.
    frame->GetEventHandler()->ProcessEvent(help);
    EXPECT_TRUE(opened.back().EndsWith("/locale/de/help/index.html")) << opened.back();
    m_answer = wxNO;
    window->Close();
    Pump();
    // A new empty window is recognised by its German default title; the numbered title it gets is
    // not translated.
    ProjectFrame* fresh = NewProjectWindow(frame);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->GetLabel().StartsWith("New project (")) << fresh->GetLabel();
    fresh->Close();
    Pump();
    frame->SetClientSize(1000, 600);
    EXPECT_TRUE(Shot(frame, "main-window-german"));
    // The choice is stored: the next start is German from the beginning.
    Stop();
    ASSERT_TRUE(Start());
    EXPECT_EQ(MainFrame()->GetMenuBar()->GetMenuLabel(0), "&Projekt");
}

namespace {
// What of the project list the user cannot reach: a column ending beyond the list's width
// or beyond what a horizontal scroll bar that shows reaches, or the list itself
// outside the window. From the control's own rectangles and column widths.
std::vector<std::string> UnreachableOfProjectList(ZuvuvuzMainFrame* frame)
{
    std::vector<std::string> problems;
    ProjectListView* list = frame->GetProjectList();
    const wxRect window(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
    if (!list->IsShownOnScreen() || !window.Contains(list->GetScreenRect()))
        problems.push_back("the list lies outside the window");
    int reach = list->GetClientSize().x;
    int unitX = 0, unitY = 0;
    if (auto* scrolled = dynamic_cast<wxScrollHelperBase*>(list))
        scrolled->GetScrollPixelsPerUnit(&unitX, &unitY);
    // A scroll bar takes the user further when the list has set its range beyond what it shows.
    // The desktop may lay the bar over the list's last row until the pointer comes near it
    // rather than give it room (and on a busy display gives it room only some time later), so
    // the room it takes is not asked. The list's bar is the list's own, though the list does
    // not report having one.
    const bool bar = unitX > 0 && list->GetScrollRange(wxHORIZONTAL) > list->GetScrollThumb(wxHORIZONTAL);
    // Scrolled to its end, the list shows its width from the last scroll position on.
    if (bar)
        reach = std::max(reach, (list->GetScrollRange(wxHORIZONTAL) - list->GetScrollThumb(wxHORIZONTAL)) * unitX +
                                    list->GetClientSize().x);
    int right = 0;
    for (int c = 0; c < list->GetColumnCount(); ++c) {
        wxListItem column;
        column.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(c, column);
        right += list->GetColumnWidth(c);
        if (right > reach + 1)
            problems.push_back(wxString::Format("column \"%s\" ends at %d, the list reaches %d", column.GetText(),
                                                right, reach)
                                   .utf8_string());
        if (list->GetColumnWidth(c) < 8)
            problems.push_back(wxString::Format("column \"%s\" is %d px wide", column.GetText(),
                                                list->GetColumnWidth(c))
                                   .utf8_string());
    }
    return problems;
}
} // namespace

// The project list in the smallest window the program serves, 1280 x 800, with projects of long
// titles, subtitles and contacts: in English and in German, with the widths the list chooses
// and with widths the user stored wider than the window, every column up to the modules' lies
// within what the list's shown scroll bar reaches.
TEST_F(Frame, ProjectListColumnsCanBeReachedAtTheSmallestWindowInBothLanguages)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    RestoreSamples(frame);
    Pump();
    ASSERT_GE(frame->GetProjectList()->GetRowCount(), 2);
    // Two projects whose texts are far wider than their columns' headings.
    for (int row : {0, 1}) {
        MetaProject project = frame->MakeMetaProject();
        ASSERT_TRUE(project.LoadFromDatabase(frame->GetProjectList()->GetProjectDescription(row).pid));
        project.SetText("project/prj.title",
                        "Seawater desalination for the municipal supply of the northern coastal district, stage two");
        project.SetText("project/prj.subtitle", "Second pass with boron removal, energy recovery and remineralisation");
        project.SetText("project/ac.agent", "Process engineering department, water treatment plant design");
        ASSERT_TRUE(project.Save(1, false));
    }
    // Widths the list chooses fit the texts, widths the user stored are kept; the columns beyond
    // the list's width are reached by scrolling.
    struct Case {
        const char* language;
        const char* widths; // stored by the user; empty: chosen by the list
    };
    const Case cases[] = {
        {"en_GB", ""},
        {"de_DE", ""},
        {"de_DE", "0/120/200/160/160/500/500/400/300/"},
        {"en_GB", "0/120/200/160/160/500/500/400/300/"},
    };
    // The window is left at 1280 x 800: each start comes back at that size.
    frame->SetSize(1280, 800);
    Pump();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " widths '" + c.widths + "'");
        // The language is chosen in the preferences and the program started anew in it, with
        // the layout restored, so that the list chooses its widths for the language's headings
        // as a start does.
        ui::SetModalDialogHandler([&](wxDialog& dialog) { return ChooseLanguage(dialog, c.language); });
        Menu(MainFrame(), wxID_PREFERENCES);
        ui::SetModalDialogHandler({});
        wxCommandEvent restore(wxEVT_MENU, 10019);
        restore.SetInt(1);
        MainFrame()->GetEventHandler()->ProcessEvent(restore);
        Stop();
        ASSERT_TRUE(Start()) << LastMessage();
        frame = MainFrame();
        Pump();
        ASSERT_EQ(frame->GetSize(), wxSize(1280, 800));
        if (*c.widths)
            frame->GetProjectList()->SetColumnWidths(c.widths);
        frame->RefreshProjectList();
        Pump();
        ProjectListView* list = frame->GetProjectList();
        ASSERT_GE(list->GetRowCount(), 2);
        ASSERT_EQ(list->GetColumnCount(), 9);
        wxListItem last;
        last.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(8, last);
        EXPECT_EQ(last.GetText(), std::string(c.language) == "de_DE" ? "Module" : "Modules");
        // The list sets its scroll bar a few event rounds after its columns change; on a busy
        // display that takes longer, so it is given time before its reach is judged.
        std::vector<std::string> problems = UnreachableOfProjectList(frame);
        for (int round = 0; round < 40 && !problems.empty(); ++round) {
            wxMilliSleep(50);
            Pump();
            problems = UnreachableOfProjectList(frame);
        }
        for (const std::string& problem : problems)
            ADD_FAILURE() << problem;
        // Widths the list chose cut no title, subtitle or contact short.
        if (!*c.widths)
            for (int column : {5, 6, 7}) {
                int longest = 0;
                for (long row = 0; row < list->GetItemCount(); ++row)
                    longest = std::max(longest, list->GetTextExtent(list->GetItemText(row, column)).x);
                EXPECT_GE(list->GetColumnWidth(column), longest) << "column " << column;
            }
        EXPECT_TRUE(Shot(frame, std::string("project-list-1280-") + (std::string(c.language) == "de_DE" ? "de" : "en") +
                                    (*c.widths ? "-stored-widths" : "")));
    }
}

// The homepages and the support request open in the browser; a browser that does not start
// is reported.
TEST_F(Frame, HomepagesOpenThroughTheDesktop)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    std::vector<wxString> opened;
    bool works = true;
    ui::SetDesktopOpener([&](const wxString& target) {
        opened.push_back(target);
        return works;
    });
    const std::pair<int, const char*> cases[] = {
        {10081, "https://www.zuvuvuz-water.example/"},
        {10082, "https://resins.zuvuvuz-water.example/"}};
    for (const auto& [id, target] : cases) {
        wxCommandEvent command(wxEVT_MENU, id);
        frame->GetEventHandler()->ProcessEvent(command);
        ASSERT_FALSE(opened.empty()) << id;
        EXPECT_EQ(opened.back(), target);
    }
    EXPECT_TRUE(m_messages.empty()) << LastMessage();
    works = false;
    wxCommandEvent command(wxEVT_MENU, 10081);
    frame->GetEventHandler()->ProcessEvent(command);
    EXPECT_TRUE(AnyMessageContains("Error displaying Internet Homepage")) << LastMessage();
}

// Without the English help book the installation is incomplete: start-up ends with a message.
TEST_F(Frame, MissingHelpBookEndsStartUp)
{
    fs::remove_all(m_program / "locale");
    fs::create_directories(m_program / "locale");
    EXPECT_FALSE(Start());
    EXPECT_TRUE(AnyMessageContains("could not be started")) << LastMessage();
    EXPECT_EQ(MainFrame(), nullptr);
}

// Check for updates over the network layer: a newer build signed by the publisher is offered in
// the update information dialog; an older one is "No updates available."; a damaged, unsigned or
// foreign-signed package is named and not offered.
TEST_F(Frame, CheckForUpdatesOffersANewerBuild)
{
    std::string package;
    nettest::LocalHttpServer server([&](const nettest::Request& request) {
        if (request.target.find("/download") != std::string::npos)
            return nettest::Response{200, package, {"Content-Type: application/octet-stream"}};
        return nettest::Response{200, "ok"};
    });
    const std::string base = server.Base();
    // The catalogue's addresses of this installation point at the local service.
    MasterSql("UPDATE global_params SET pvalue='" + base + "/download' WHERE pname='vtro.url2.download';"
              "UPDATE global_params SET pvalue='" + base + "/setup/' WHERE pname='vtro.url2.dlsetup';");
    TestSigner publisher, stranger;
    ASSERT_TRUE(publisher.WritePublicKey(m_program / "data" / "update-signing-key.pem"));
    AcceptDataFile("update-signing-key.pem");
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    Network::SetConnectionTestAddress(wxString::FromUTF8(base) + "/connectiontest.html");
    std::vector<wxString> offered;
    ui::SetModalDialogHandler([&](wxDialog& dialog) {
        if (dialog.GetId() == 19100)
            offered.push_back(dialog.GetTitle());
        return static_cast<int>(wxID_CANCEL);
    });
    struct Case {
        std::string build;
        bool goodChecksum;
        const TestSigner* signer;
        const char* message; // empty: no message, the dialog is offered
    };
    const Case cases[] = {{"200000002", true, &publisher, ""},
                          {"200000001", true, &publisher, "No updates available."},
                          {"200000002", false, &publisher, "Checksum invalid for Zuvuvuz update information"},
                          {"200000002", true, nullptr, "not signed by the publisher"},
                          {"200000002", true, &stranger, "not signed by the publisher"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        package = SignedUpdatePackage(c.build, c.goodChecksum, c.signer);
        m_messages.clear();
        offered.clear();
        wxCommandEvent check(wxEVT_MENU, 10018);
        frame->GetEventHandler()->ProcessEvent(check);
        if (*c.message) {
            EXPECT_TRUE(AnyMessageContains(c.message)) << LastMessage();
            EXPECT_TRUE(offered.empty());
        } else {
            EXPECT_TRUE(m_messages.empty()) << LastMessage();
            ASSERT_EQ(offered.size(), 1u);
            EXPECT_EQ(offered[0], "Zuvuvuz Update Information");
        }
    }
    Network::SetConnectionTestAddress("");
}

// The automatic check at the first idle time: connection test, package download on the download
// thread, and the offer of the newer build; switched off, nothing happens.
TEST_F(Frame, AutomaticUpdateCheckRunsOnceAfterStart)
{
    TestSigner publisher;
    ASSERT_TRUE(publisher.WritePublicKey(m_program / "data" / "update-signing-key.pem"));
    AcceptDataFile("update-signing-key.pem");
    const std::string package = SignedUpdatePackage("200000002", true, &publisher);
    nettest::LocalHttpServer server([&](const nettest::Request& request) {
        if (request.target.find("/download") != std::string::npos)
            return nettest::Response{200, package, {"Content-Type: application/octet-stream"}};
        return nettest::Response{200, "ok"};
    });
    const std::string base = server.Base();
    MasterSql("UPDATE global_params SET pvalue='" + base + "/download' WHERE pname='vtro.url2.download';"
              "UPDATE global_params SET pvalue='" + base + "/setup/' WHERE pname='vtro.url2.dlsetup';");
    Network::SetConnectionTestAddress(wxString::FromUTF8(base) + "/connectiontest.html");
    int offers = 0;
    ui::SetModalDialogHandler([&](wxDialog& dialog) {
        offers += dialog.GetId() == 19100;
        return static_cast<int>(wxID_CANCEL); // the offer is declined
    });
    // The update found is first offered as a question; Yes opens the update dialog.
    m_answer = wxYES;
    ASSERT_TRUE(Start()) << LastMessage();
    // The chain runs on its threads; the events bring it back to the window.
    for (int i = 0; i < 500 && offers == 0; ++i) {
        Pump(1);
        wxMilliSleep(10);
    }
    EXPECT_EQ(offers, 1) << LastMessage();
    EXPECT_TRUE(AnyMessageContains("Do you want to download and install the update now?")) << LastMessage();
    Stop();

    // Switched off in the preferences: no check at all.
    ASSERT_TRUE(Start());
    ProjectDatabase::SetUserParameter("/Settings/UpdateAutoCheck", std::string("false"));
    Stop();
    const std::size_t requests = server.Requests().size();
    m_messages.clear();
    offers = 0;
    ASSERT_TRUE(Start());
    Pump(20);
    EXPECT_EQ(server.Requests().size(), requests);
    EXPECT_EQ(offers, 0);
    Network::SetConnectionTestAddress("");
}

// The automatic check at start-up against an update site whose package never ends: the transfer
// stops at the package bound, nothing of it stays in the download folder, the status bar says
// why and no message interrupts the start.
TEST_F(Frame, AnEndlessUpdatePackageAtStartIsStoppedAndTheStatusSaysWhy)
{
    nettest::LocalHttpServer server([&](const nettest::Request& request) {
        nettest::Response response{200, "ok"};
        response.endless = request.target.find("/download") != std::string::npos;
        return response;
    });
    const std::string base = server.Base();
    MasterSql("UPDATE global_params SET pvalue='" + base + "/download' WHERE pname='vtro.url2.download';");
    Network::SetConnectionTestAddress(wxString::FromUTF8(base) + "/connectiontest.html");
    ASSERT_TRUE(Start()) << LastMessage();
    wxStatusBar* status = MainFrame()->GetStatusBar();
    ASSERT_NE(status, nullptr);
    ASSERT_GT(status->GetFieldsCount(), 1);
    for (int i = 0; i < 1000 && !status->GetStatusText(1).StartsWith("Check for updates failed!"); ++i) {
        Pump(1);
        wxMilliSleep(10);
    }
    EXPECT_EQ(status->GetStatusText(1),
              "Check for updates failed! The reply is larger than 4 MB; the transfer was stopped.");
    EXPECT_TRUE(m_messages.empty()) << LastMessage();
    EXPECT_FALSE(fs::exists(UserFolder() / "download" / CheckUpdates::kPackageName));
    EXPECT_LT(server.BodyBytesSent(), std::size_t{64} << 20);
    Network::SetConnectionTestAddress("");
}

