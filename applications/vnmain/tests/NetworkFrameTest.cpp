// The program's network features driven from the main window as a user reaches them: the
// preferences' network page with its connection test and protocol, the update offer with the
// setup download and its signature check. Every service is a server on 127.0.0.1.

#include "NetworkFrameFixture.h"

using namespace frametest;
using namespace networkframe;

// The network page of the preferences: a proxy that asks for credentials is entered, the
// connection test first fails with a wrong password (the protocol is shown and saved without
// it), then passes; OK stores the settings with the password enciphered, the next opening
// shows them again, and Cancel after a changed test puts back what was stored.
TEST_F(NetworkFrame, ProxySettingsAreTestedStoredEncipheredAndRestoredOnCancel)
{
    nettest::LocalHttpServer proxy(ProxyAnswer);
    const std::string port = std::to_string(proxy.Port());
    ASSERT_TRUE(Start()) << LastMessage();
    Network::SetConnectionTestAddress("127.0.0.1:" + std::to_string(nettest::ClosedPort()) + "/connectiontest.html");
    const fs::path saved = m_root / "protocol.log";
    ui::SetFileDialogHandler([&](wxWindow*, const wxString&, const wxString&, const wxString& file, const wxString&,
                                 long style) {
        EXPECT_EQ(file, "ZuvuvuzNetworkTest.log");
        EXPECT_TRUE(style & wxFD_OVERWRITE_PROMPT);
        return wxString(saved.string());
    });
    std::vector<wxString> protocols;
    int round = 0;
    ui::SetModalDialogHandler([&](wxDialog& dialog) -> int {
        if (auto* shown = dynamic_cast<NetworkConnectivityProtocol*>(&dialog)) {
            protocols.push_back(shown->GetProtocol());
            EXPECT_NE(shown->GetMessage().find("Connection to network failed"), wxString::npos);
            ShowAndShot(shown, "network-test-protocol");
            Click(shown, wxID_SAVE);
            Click(shown, wxID_CLOSE);
            return wxID_OK;
        }
        auto* prefs = dynamic_cast<Preferences*>(&dialog);
        if (!prefs)
            return wxID_CANCEL;
        wxBookCtrlBase* book = prefs->GetBookCtrl();
        for (size_t i = 0; i < book->GetPageCount(); ++i)
            if (book->GetPage(i)->GetId() == 10540)
                book->SetSelection(i);
        wxWindow* page = prefs->FindWindow(10540);
        EXPECT_NE(page, nullptr);
        if (!page)
            return wxID_CANCEL;
        if (round++ == 0) {
            EXPECT_FALSE(prefs->FindWindow(10550)->IsEnabled()) << "no proxy yet: the fields are off";
            Tick(page, 10542, true);
            Retype(page, 10550, "127.0.0.1");
            Retype(page, 10551, wxString::FromUTF8(port));
            Tick(page, 10544, true);
            EXPECT_FALSE(prefs->FindWindow(10552)->IsEnabled()) << "all protocols: no separate HTTPS proxy";
            Tick(page, 10543, true);
            Retype(page, 10554, "anna");
            Retype(page, 10555, "wrong-secret");
            m_messages.clear();
            Click(page, 10545);
            EXPECT_EQ(protocols.size(), 1u) << "a failed test shows its protocol";
            Retype(page, 10555, "s3cret");
            Click(page, 10545);
            EXPECT_TRUE(AnyMessageContains("Connection to network successfully tested.")) << LastMessage();
            ShowAndShot(prefs, "preferences-network");
            return wxID_OK;
        }
        if (round == 2) {
            // Shown again as stored; then a changed, tested and cancelled setting.
            const Preferences::ProxyState& state = prefs->GetProxyState();
            EXPECT_TRUE(state.useProxy && state.useAuth && state.allProtocols);
            EXPECT_EQ(state.httpPort, wxString::FromUTF8(port));
            EXPECT_EQ(state.password, "s3cret");
            EXPECT_EQ(static_cast<wxTextCtrl*>(prefs->FindWindow(10554))->GetValue(), "anna");
            Retype(page, 10555, "changed");
            Click(page, 10545);
            return wxID_CANCEL;
        }
        return wxID_CANCEL;
    });
    for (int open = 0; open < 2; ++open) {
        wxCommandEvent command(wxEVT_MENU, wxID_PREFERENCES);
        MainFrame()->GetEventHandler()->ProcessEvent(command);
    }
    ASSERT_EQ(round, 2);
    ASSERT_EQ(protocols.size(), 2u);
    for (const wxString& protocol : protocols) {
        EXPECT_NE(protocol.find("Check with proxy and authentication"), wxString::npos) << protocol;
        EXPECT_EQ(protocol.find("wrong-secret"), wxString::npos);
        EXPECT_EQ(protocol.find("changed"), wxString::npos);
        // Credential headers appear only masked.
        for (const char* credentials : {"anna:wrong-secret", "anna:changed"})
            EXPECT_EQ(protocol.find(nettest::Base64(credentials)), wxString::npos) << protocol;
    }
    const std::string file = ReadFile(saved);
    EXPECT_FALSE(file.empty());
    EXPECT_EQ(file.find("wrong-secret"), std::string::npos);
    EXPECT_EQ(file.find("changed"), std::string::npos);

    // Stored as confirmed with OK: the password only enciphered, and read back through the cipher.
    std::string stored;
    ProjectDatabase::GetUserParameter("proxy.pswd", stored, std::string());
    EXPECT_NE(stored.find("s3cret"), 0u);
    EXPECT_EQ(stored.find("s3cret"), std::string::npos);
    EXPECT_EQ(Network::DecipherPassword(stored), "s3cret");
    std::string use, all, user, server;
    ProjectDatabase::GetUserParameter("proxy.use", use, std::string());
    ProjectDatabase::GetUserParameter("proxy.protocol.all", all, std::string());
    ProjectDatabase::GetUserParameter("proxy.user", user, std::string());
    ProjectDatabase::GetUserParameter("proxy.server.http", server, std::string());
    EXPECT_EQ(use, "1");
    EXPECT_EQ(all, "1");
    EXPECT_EQ(user, "anna");
    EXPECT_EQ(server, "127.0.0.1");

    // The network layer uses the stored proxy with its credentials.
    Network::SetConnectionVerified(false);
    wxString error;
    EXPECT_TRUE(Network::TestConnection(false, false, &error)) << error;
    const auto requests = proxy.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().headers.at("proxy-authorization"), "Basic " + nettest::Base64("anna:s3cret"));
}

// The update offer: the setup file is downloaded with its signature in the download dialog,
// which shows the progress and can be aborted; a setup whose signature is not the publisher's is
// refused, a signed one enables Install and is handed to the system as a program (here to the
// test, so nothing runs).
TEST_F(NetworkFrame, SetupDownloadShowsProgressCanBeAbortedAndIsRunOnlyWhenSigned)
{
    TestSigner publisher, stranger;
    const std::string setup(300000, 'x');
    std::string setupSignature;
    bool holdSetup = false;
    const std::string package = SignedUpdatePackage("200000002", true, &publisher, TestMd5(setup));
    nettest::LocalHttpServer server([&](const nettest::Request& request) {
        if (request.target.find("/download") != std::string::npos)
            return nettest::Response{200, package, {"Content-Type: application/octet-stream"}};
        if (request.target.find("/setup") != std::string::npos) {
            if (request.body.find(".exe.sig") != std::string::npos)
                return nettest::Response{200, setupSignature, {"Content-Type: application/octet-stream"}};
            nettest::Response answer{200, setup, {"Content-Type: application/octet-stream"}};
            if (holdSetup)
                answer.holdAfter = 100000;
            return answer;
        }
        return nettest::Response{200, "ok"};
    });
    const std::string base = server.Base();
    MasterSql("UPDATE global_params SET pvalue='" + base + "/download' WHERE pname='vtro.url2.download';"
              "UPDATE global_params SET pvalue='" + base + "/setup' WHERE pname='vtro.url2.dlsetup';");
    ASSERT_TRUE(publisher.WritePublicKey(m_program / "data" / "update-signing-key.pem"));
    AcceptDataFile("update-signing-key.pem");
    ASSERT_TRUE(Start()) << LastMessage();
    Network::SetConnectionTestAddress(wxString::FromUTF8(base) + "/connectiontest.html");
    std::vector<std::vector<wxString>> runs;
    ui::SetProgramRunner([&](const std::vector<wxString>& arguments) {
        runs.push_back(arguments);
        return false; // nothing is started in a test
    });

    struct Round {
        const char* name;
        bool hold;              // the server stops half way, the user aborts
        const TestSigner* signer;
        bool installable;
    };
    const Round rounds[] = {{"aborted", true, &publisher, false},
                            {"foreign signature", false, &stranger, false},
                            {"signed", false, &publisher, true}};
    for (const Round& r : rounds) {
        SCOPED_TRACE(r.name);
        holdSetup = r.hold;
        setupSignature = r.signer->SignSetup(setup);
        m_messages.clear();
        runs.clear();
        bool sawProgress = false;
        bool installEnabled = false;
        int downloadResult = -1;
        wxString setupPath;
        ui::SetModalDialogHandler([&](wxDialog& dialog) -> int {
            auto* offer = dynamic_cast<UpdateInformation*>(&dialog);
            if (!offer)
                return wxID_CANCEL;
            setupPath = offer->GetSetupPath();
            EXPECT_TRUE(offer->FindWindow(19101)->IsEnabled());
            EXPECT_FALSE(offer->FindWindow(19102)->IsEnabled());
            if (r.hold) {
                WhenWindowShows(
                    [] {
                        DownloadDialog* d = OpenDownloadDialog();
                        return d && d->IsTransferRunning() && d->GetFileGauge()->GetValue() > 0;
                    },
                    [&] {
                        DownloadDialog* d = OpenDownloadDialog();
                        sawProgress = true;
                        EXPECT_NE(d->GetDownloadedLabel()->GetLabel().find("%"), wxString::npos);
                        Shot(d, "update-download");
                        Click(d, 10340); // Abort
                    });
            }
            Click(offer, 19101);
            downloadResult = 0;
            installEnabled = offer->FindWindow(19102)->IsEnabled();
            if (r.installable)
                ShowAndShot(offer, "update-information");
            if (!installEnabled)
                return wxID_CANCEL;
            Click(offer, 19102);
            return wxID_OK;
        });
        wxCommandEvent check(wxEVT_MENU, 10018);
        MainFrame()->GetEventHandler()->ProcessEvent(check);
        server.Release();
        EXPECT_EQ(downloadResult, 0);
        EXPECT_EQ(installEnabled, r.installable);
        if (r.hold) {
            EXPECT_TRUE(sawProgress);
            EXPECT_FALSE(AnyMessageContains("corrupted")) << "an abort is not a failure";
        }
        if (r.signer == &stranger)
        {
            EXPECT_TRUE(AnyMessageContains("The Zuvuvuz setup file is corrupted.")) << LastMessage();
        }
        if (r.installable) {
            ASSERT_EQ(runs.size(), 1u);
            // The setup learns the installation folder from its one argument; no shell is involved.
            ASSERT_EQ(runs[0].size(), 2u);
            EXPECT_EQ(runs[0][0], setupPath);
            // The folder is the whole rest of that argument, without the quotes of a command line.
            EXPECT_TRUE(runs[0][1].StartsWith("/DIR=/")) << runs[0][1];
            EXPECT_EQ(runs[0][1].find('"'), wxString::npos) << runs[0][1];
            EXPECT_TRUE(wxDirExists(runs[0][1].Mid(5))) << runs[0][1];
            EXPECT_TRUE(setupPath.EndsWith("zuvuvuz-setup-2.1.exe")) << setupPath;
        } else {
            EXPECT_TRUE(runs.empty());
        }
    }
}

// A list of files is downloaded only when every file of it came: a file that failed ahead of a
// good last one fails the list as a failed last one does. The end of such a list says the
// transfer failed, and the gauges show what came: the current file's is full only for a file
// that came whole, the total one counts the files that came. Each failure is logged.
TEST_F(NetworkFrame, ADownloadListWithAFailedFileFailsAndSaysSo)
{
    std::map<std::string, int> status;
    nettest::LocalHttpServer server([&](const nettest::Request& request) {
        if (request.target.find("/setup") != std::string::npos)
            for (const auto& [name, code] : status)
                if (request.body.find(name) != std::string::npos)
                    return nettest::Response{code, code == 200 ? std::string(5000, 'x') : std::string("missing"),
                                             {"Content-Type: application/octet-stream"}};
        return nettest::Response{200, "ok"};
    });
    const std::string base = server.Base();
    MasterSql("UPDATE global_params SET pvalue='" + base + "/setup' WHERE pname='vtro.url2.dlsetup';");
    ASSERT_TRUE(Start()) << LastMessage();
    Network::SetConnectionTestAddress(wxString::FromUTF8(base) + "/connectiontest.html");
    const fs::path folder = UserFolder() / "download";

    struct Case {
        int first, second;
        int result;
        const char* end;
        bool fileGaugeFull;
        int totalGauge;
        std::size_t failures;
    };
    const Case cases[] = {
        {404, 200, DownloadDialog::kFailed, "0 (transfer failed)", true, 50, 1},
        {200, 404, DownloadDialog::kFailed, "0 (transfer failed)", false, 50, 1},
        {404, 404, DownloadDialog::kFailed, "0 (transfer failed)", false, 0, 2},
        {200, 200, DownloadDialog::kSucceeded, "0 (transfer completed)", true, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
        status = {{"list-1.bin", c.first}, {"list-2.bin", c.second}};
        ErrorRecords log;
        DownloadDialog dialog;
        ASSERT_TRUE(dialog.Create("Downloading", MainFrame(), TDS_CAN_ABORT));
        wxArrayString files;
        files.Add("list-1.bin");
        files.Add("list-2.bin");
        dialog.SetDownloadFiles(wxString::FromUTF8(folder.string()), files);
        bool ended = false;
        wxString end;
        int fileGauge = -1, totalGauge = -1;
        WhenWindowShows(
            [] {
                DownloadDialog* d = OpenDownloadDialog();
                return d && !d->IsTransferRunning() && d->GetFileCounterLabel()->GetLabel() == "Files: 2 / 2";
            },
            [&] {
                DownloadDialog* d = OpenDownloadDialog();
                ended = true;
                end = d->GetSpeedLabel()->GetLabel();
                fileGauge = d->GetFileGauge()->GetValue();
                totalGauge = d->GetTotalGauge()->GetValue();
                Click(d, 10340); // Close
            },
            2000, [] {
                if (DownloadDialog* d = OpenDownloadDialog())
                    d->EndModal(99);
            });
        const int result = dialog.ShowAndStart();
        ASSERT_TRUE(ended) << "the list did not end";
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(end.utf8_string(), c.end);
        EXPECT_EQ(fileGauge == 101, c.fileGaugeFull) << fileGauge;
        EXPECT_EQ(totalGauge, c.totalGauge);
        std::size_t failures = 0;
        for (const wxString& e : log.errors)
            failures += e.find("The transfer failed") != wxString::npos;
        EXPECT_EQ(failures, c.failures);
    }
    Network::SetConnectionTestAddress("");
}

// The rate update of the preferences through a proxy that asks for credentials: the question
// comes up, OK with the password left empty brings it back holding the user name just typed and
// the error line; with the password the connection test passes, and a feed that then fails is
// said in one box and logged once.
TEST_F(NetworkFrame, RateUpdateAsksForProxyCredentialsKeepsWhatWasTypedAndReportsAFailedFeedOnce)
{
    nettest::LocalHttpServer proxy([](const nettest::Request& r) {
        const auto auth = r.headers.find("proxy-authorization");
        if (auth == r.headers.end() || auth->second != "Basic " + nettest::Base64("anna:s3cret"))
            return nettest::Response{407, "auth", {"Proxy-Authenticate: Basic realm=\"test\""}};
        if (r.target.find("/rates") != std::string::npos)
            return nettest::Response{500, "feed down"};
        return nettest::Response{200, "ok"};
    });
    ASSERT_TRUE(Start()) << LastMessage();
    Network::SetConnectionVerified(false);
    const std::string closed = std::to_string(nettest::ClosedPort());
    Network::SetConnectionTestAddress("127.0.0.1:" + closed + "/connectiontest.html");
    Network::SetCurrencyFeedAddress("http://127.0.0.1:" + closed + "/rates");
    ProjectDatabase::SetUserParameter("proxy.use", std::string("true"));
    ProjectDatabase::SetUserParameter("proxy.server.http", std::string("127.0.0.1"));
    ProjectDatabase::SetUserParameter("proxy.port.http", std::to_string(proxy.Port()));
    ProjectDatabase::SetUserParameter("proxy.auth", std::string("false"));
    ProjectDatabase::SetUserParameter("proxy.user", std::string());
    ProjectDatabase::SetUserParameter("proxy.pswd", std::string());

    struct Showing
    {
        wxString user, password, errorLine;
    };
    std::vector<Showing> showings;
    auto openQuestion = [] () -> AuthenticationEntryDialog* {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<AuthenticationEntryDialog*>(w); d && d->IsModal())
                return d;
        return nullptr;
    };
    auto giveUp = [openQuestion] {
        if (AuthenticationEntryDialog* d = openQuestion())
            d->EndModal(wxID_CANCEL);
    };
    // Each showing is answered from inside its own modal loop, as the user answers it.
    std::function<void(const wxString&, const wxString&)> answer = [&](const wxString& user,
                                                                      const wxString& password) {
        const std::size_t shown = showings.size();
        WhenModalOnTimer([&, shown] { return showings.size() == shown && openQuestion(); },
                         [&, user, password] {
                             AuthenticationEntryDialog* d = openQuestion();
                             showings.push_back({d->m_userIdCtrl->GetValue(), d->m_passwordCtrl->GetValue(),
                                                 d->m_messageText->GetLabel()});
                             Shot(d, showings.size() == 1 ? "proxy-question" : "proxy-question-again");
                             d->m_userIdCtrl->ChangeValue(user);
                             d->m_passwordCtrl->ChangeValue(password);
                             if (password.empty())
                                 answer(user, "s3cret"); // the next showing gets the password
                             Click(d, wxID_OK);
                         },
                         giveUp);
    };
    ErrorRecords log;
    m_messages.clear();
    std::string storedUser;
    ui::SetModalDialogHandler([&](wxDialog& dialog) -> int {
        auto* prefs = dynamic_cast<Preferences*>(&dialog);
        if (!prefs)
            return wxID_CANCEL;
        answer("anna", "");
        Click(prefs, 10509);
        ProjectDatabase::GetUserParameter("proxy.user", storedUser, std::string());
        return wxID_CANCEL;
    });
    Menu(MainFrame(), wxID_PREFERENCES);
    ui::SetModalDialogHandler({});
    Network::SetCurrencyFeedAddress("");

    ASSERT_EQ(showings.size(), 2u);
    EXPECT_EQ(showings[0].user, "");
    EXPECT_EQ(showings[0].errorLine, "");
    EXPECT_EQ(showings[1].user, "anna") << "the user name typed before OK stays";
    EXPECT_EQ(showings[1].password, "");
    EXPECT_EQ(showings[1].errorLine, "User ID or password empty.");
    EXPECT_EQ(storedUser, "anna") << "the test stores the credentials that passed";
    std::string user;
    ProjectDatabase::GetUserParameter("proxy.user", user, std::string());
    EXPECT_EQ(user, "") << "Cancel puts back the proxy settings stored before";
    EXPECT_EQ(std::count(m_messages.begin(), m_messages.end(),
                         wxString("Conversion Rate Update Error: Update of conversion rates failed.")),
              1)
        << LastMessage();
    EXPECT_EQ(std::count_if(log.errors.begin(), log.errors.end(),
                            [](const wxString& e) {
                                return e.Contains("Failed to connect to the currency server. (500)");
                            }),
              1);
    EXPECT_EQ(log.errors.size(), 1u) << (log.errors.empty() ? wxString() : log.errors.back());
}

// The support request from the help menu: an empty description is refused; a refused request
// keeps the dialog and its text; an accepted one closes the dialog. What is posted is the form
// alone (type, description, master-data version): with a project selected and an e-mail
// address set, no project, reply address, protocol or log goes along.
TEST_F(NetworkFrame, SupportRequestPostsOnlyTheForm)
{
    int status = 500;
    nettest::LocalHttpServer server([&](const nettest::Request& request) {
        if (request.target.find("/support") != std::string::npos)
            return status == 200 ? nettest::Response{200, "thanks"}
                                 : nettest::Response{status, "<zuvuvuz-error>Service closed for maintenance</zuvuvuz-error>"};
        return nettest::Response{200, "ok"};
    });
    const std::string base = server.Base();
    MasterSql("UPDATE global_params SET pvalue='" + base + "/support' WHERE pname='vtro.url.support';");
    ASSERT_TRUE(Start()) << LastMessage();
    Network::SetConnectionTestAddress(wxString::FromUTF8(base) + "/connectiontest.html");
    ProjectDatabase::SetUserParameter("/Licensee/Mail", std::string("anna@plant.example"));
    ZuvuvuzMainFrame* frame = MainFrame();
    RestoreSamples(frame);
    Pump();
    ProjectListView* list = frame->GetProjectList();
    const long row = RowOf(list, "RO-SAMPLE-1");
    ASSERT_GE(row, 0);
    for (long i = 0; i < list->GetItemCount(); ++i)
        list->Select(i, i == row);

    ErrorRecords log;
    int result = -1;
    std::vector<bool> stillOpen;
    ui::SetModalDialogHandler([&](wxDialog& dialog) -> int {
        auto* request = dynamic_cast<SupportRequest*>(&dialog);
        if (!request)
            return wxID_CANCEL;
        request->CallAfter([&, request] {
            for (wxWindow* child : request->GetChildren())
                EXPECT_EQ(dynamic_cast<wxCheckBox*>(child), nullptr) << "nothing is offered to send along";
            Click(request, 12002); // nothing written yet
            EXPECT_TRUE(log.Contains("Please fill out all required fields.")) << "refused";
            auto* reply = dynamic_cast<wxTextCtrl*>(request->FindWindow(12003));
            ASSERT_NE(reply, nullptr);
            EXPECT_EQ(reply->GetValue(), "anna@plant.example");
            EXPECT_FALSE(reply->IsEditable());
            // Blanks are a description: sent as typed, and kept when the service refuses them.
            Retype(request, 12001, "   ");
            status = 503;
            Click(request, 12002);
            stillOpen.push_back(request->IsModal());
            EXPECT_TRUE(log.Contains("Service closed for maintenance"));
            auto* description = dynamic_cast<wxTextCtrl*>(request->FindWindow(12001));
            ASSERT_NE(description, nullptr);
            EXPECT_EQ(description->GetValue(), "   ");
            Retype(request, 12001, "The softener sample shows a leakage I do not understand.");
            Shot(request, "support-request");
            status = 200;
            Click(request, 12002);
            stillOpen.push_back(request->IsModal());
        });
        result = request->ShowModal();
        return result;
    });
    m_messages.clear();
    Menu(frame, 10087);
    EXPECT_EQ(stillOpen, (std::vector<bool>{true, false}));
    EXPECT_EQ(result, wxID_OK);
    EXPECT_TRUE(AnyMessageContains("Your support request was successfully submitted.")) << LastMessage();
    std::vector<nettest::Request> posted;
    for (const auto& r : server.Requests())
        if (r.target.find("/support") != std::string::npos)
            posted.push_back(r);
    ASSERT_EQ(posted.size(), 2u) << "the empty request was never sent";
    const std::vector<nettest::FormPart> blanks = nettest::FormParts(posted.front());
    ASSERT_EQ(blanks.size(), 3u);
    EXPECT_EQ(blanks[1].value, "   ");
    const std::vector<nettest::FormPart> parts = nettest::FormParts(posted.back());
    std::vector<std::string> names;
    for (const nettest::FormPart& part : parts) {
        names.push_back(part.name);
        EXPECT_TRUE(part.fileName.empty()) << part.name << " carries a file";
    }
    EXPECT_EQ(names, (std::vector<std::string>{"type", "message", "md"}));
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].value, "general");
    EXPECT_EQ(parts[1].value, "The softener sample shows a leakage I do not understand.");
    EXPECT_EQ(parts[2].value, std::to_string(MasterDatabase::GetMasterVersion()));
    for (const char* part : {"anna@plant.example", "RO-SAMPLE-1", "Network activity protocol"})
        EXPECT_EQ(posted.back().body.find(part), std::string::npos) << part;
}

// The download dialog on its own: a file the service does not have is reported and the next one
// still comes; the transfer pauses and resumes on request; without closing by itself the dialog
// shows the end and Close ends it with the list's result, failed for the file that is missing.
TEST_F(NetworkFrame, DownloadDialogGoesOnAfterAMissingFileAndPausesOnRequest)
{
    const std::string payload(120000, 'y');
    nettest::LocalHttpServer server([&](const nettest::Request& r) {
        if (r.target.find("/setup") == std::string::npos)
            return nettest::Response{200, "ok"};
        if (r.body.find("missing.bin") != std::string::npos)
            return nettest::Response{404, "no such file"};
        nettest::Response answer{200, payload, {"Content-Type: application/octet-stream"}};
        answer.holdAfter = 40000;
        return answer;
    });
    const std::string base = server.Base();
    MasterSql("UPDATE global_params SET pvalue='" + base + "/setup' WHERE pname='vtro.url2.dlsetup';");
    ASSERT_TRUE(Start()) << LastMessage();
    Network::SetConnectionTestAddress(wxString::FromUTF8(base) + "/connectiontest.html");
    const fs::path folder = m_root / "downloads";
    fs::create_directories(folder);
    ErrorRecords log;
    DownloadDialog dialog;
    ASSERT_TRUE(dialog.Create("Downloading", MainFrame(), TDS_CAN_ABORT | TDS_CAN_PAUSE));
    wxArrayString files;
    files.Add("missing.bin");
    files.Add("present.bin");
    dialog.SetDownloadFiles(folder.string(), files);
    std::vector<wxString> seen;
    std::vector<wxString> cut;
    WhenWindowShows(
        [&] {
            return dialog.IsModal() && dialog.IsTransferRunning() &&
                   dialog.GetFileCounterLabel()->GetLabel() == "Files: 1 / 2";
        },
        [&] {
            seen.push_back(dialog.GetFileCounterLabel()->GetLabel());
            // The missing file counts as handled, not as fetched.
            seen.push_back(wxString::Format("%d", dialog.GetTotalGauge()->GetValue()));
            dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE); // the buttons follow the transfer
            Click(&dialog, 10341);
            seen.push_back(dialog.FindWindow(10341)->GetLabel());
            seen.push_back(dialog.GetSpeedLabel()->GetLabel());
            Click(&dialog, 10341);
            seen.push_back(dialog.FindWindow(10341)->GetLabel());
            server.Release();
            WhenWindowShows([&] {
                                return !dialog.IsTransferRunning() &&
                                       dialog.GetFileCounterLabel()->GetLabel() == "Files: 2 / 2";
                            },
                            [&] {
                                dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
                                seen.push_back(dialog.GetSpeedLabel()->GetLabel());
                                seen.push_back(wxString::Format("%d", dialog.GetTotalGauge()->GetValue()));
                                seen.push_back(dialog.FindWindow(10340)->GetLabel());
                                // The end and the last figures are read whole: the dialog grows
                                // to them where the blanks it was fitted to leave too little room.
                                for (const wxStaticText* label : {dialog.GetSpeedLabel(), dialog.GetDownloadedLabel()})
                                    if (label->GetPosition().x + label->GetBestSize().x > dialog.GetClientSize().x)
                                        cut.push_back(label->GetLabel());
                                Shot(&dialog, "download-finished");
                                Click(&dialog, 10340);
                            },
                            2000, [&] { dialog.EndModal(99); });
        },
        2000, [&] { dialog.EndModal(98); });
    const int result = dialog.ShowAndStart();
    EXPECT_EQ(result, DownloadDialog::kFailed) << "the list lacks its first file";
    EXPECT_EQ(seen, (std::vector<wxString>{"Files: 1 / 2", "0", "Resume", "0 (transfer paused)", "Pause",
                                           "0 (transfer failed)", "50", "Close"}));
    EXPECT_TRUE(cut.empty()) << "cut off: " << (cut.empty() ? wxString() : cut.front());
    EXPECT_TRUE(log.Contains("The transfer failed")) << "the missing file is reported";
    EXPECT_EQ(fs::file_size(folder / "present.bin"), payload.size());
}

// A transfer that cannot start (the service cannot be reached) ends the dialog before it shows,
// with the reason logged as the start's own record.
TEST_F(NetworkFrame, DownloadDialogThatCannotStartFailsAndLogsTheReasonUnderItsStart)
{
    ASSERT_TRUE(Start()) << LastMessage();
    // A test run before may have left the connection verified; this one needs the test to run.
    Network::SetConnectionVerified(false);
    Network::SetConnectionTestAddress("127.0.0.1:" + std::to_string(nettest::ClosedPort()) + "/connectiontest.html");
    ErrorRecords log;
    DownloadDialog dialog;
    ASSERT_TRUE(dialog.Create("Downloading", MainFrame(), TDS_CAN_ABORT | TDS_AUTO_CLOSE));
    wxArrayString files;
    files.Add("present.bin");
    dialog.SetDownloadFiles((m_root / "downloads").string(), files);
    EXPECT_EQ(dialog.ShowAndStart(), DownloadDialog::kFailed);
    ASSERT_FALSE(log.errors.empty());
    EXPECT_EQ(log.functions.front(), "OnStart");
}

