/*
 * Checks threaded downloads and the connection test against small HTTP servers on this machine,
 * with real threads, sockets and files. A worker thread queues its transfer events; the test
 * thread handles them in PumpUntil, where a Receiver notes them, and the test then waits for the
 * worker before it reads the results. Settings and target files live in the fixture's scratch
 * databases and folder. The connection state and test address in Network are shared by the whole
 * program, so tests set the state they need and clear a changed address at the end.
 */
#include "NetTestSupport.h"

#include <vnnet/DownloadThread.h>
#include <vnnet/HttpSession.h>
#include <vnnet/Network.h>
#include <vngui/net/TestConnectionThread.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/mstream.h>
#include <wx/utils.h>

#include <chrono>
#include <clocale>
#include <filesystem>

using namespace nettest;

namespace {

// Receives the transfer events the way a window does: queued, handled on this thread.
class Receiver : public wxEvtHandler
{
public:
    // The handlers run on the thread that pumps the events, the same one that reads the fields, so
    // no lock is needed. A test must therefore pump before it looks at them.
    Receiver()
    {
        // Each byte count is kept, so a test can ask whether any progress came and how far it got;
        // for total and percent only the latest values matter.
        Bind(vnEVT_TRANSFER_PROGRESS, [this](TransferProgressEvent& e) {
            progress.push_back(e.GetDownloadedBytes());
            total = e.GetTotalBytes();
            percent = e.GetPercent();
        });
        Bind(vnEVT_TRANSFER_BEGIN, [this](TransferEndEvent&) { ++begins; });
        Bind(vnEVT_TRANSFER_END, [this](TransferEndEvent& e) {
            // PumpUntil tests its condition between rounds of event handling, not during one, so
            // whoever sees this flag set also finds the code and the result filled in.
            ended = true;
            code = e.GetResponseCode();
            ok = e.IsSuccessful();
        });
    }
    std::vector<double> progress;
    double total = 0, percent = 0;
    int begins = 0;
    bool ended = false;
    // Stands for no end event yet, as no HTTP reply has the code -1.
    int code = -1;
    bool ok = false;
};

// Handles queued events until the condition holds; a generous bound keeps a broken transfer
// from hanging the suite (it is a safety net, not a timing check).
template <typename Cond>
bool PumpUntil(Cond cond)
{
    // The steady clock keeps a change of the system time from shortening or stretching the bound.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!cond())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        wxTheApp->ProcessPendingEvents();
        // Gives the worker time to run instead of spinning on the processor.
        wxMilliSleep(2);
    }
    // One more round handles events that were queued just after the one that met the condition, so
    // that a surplus event shows up in the counts.
    wxTheApp->ProcessPendingEvents();
    return true;
}

// Makes text that repeats only every 26 bytes (a, h, o, v, c, ...), since 7 and 26 share no
// factor. A lost or shifted piece of a download therefore shows, unless its length is a multiple
// of 26.
std::string Payload(size_t n)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = char('a' + (i * 7) % 26);
    return s;
}

// The scratch folder and databases are made anew for each test, so neither files nor settings pass
// from one test to the next.
class DownloadTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(EnsureGui()); }

    // Fetches an update package or a setup file into the scratch folder through the thread and
    // waits for its end; the thread's exit code.
    wxIntPtr FetchThroughThread(DownloadThread& thread, Receiver& receiver, bool setup, const std::string& name)
    {
        // With the connection marked as verified, the load calls go straight to the transfer
        // instead of testing the connection first.
        Network::SetConnectionVerified(true);
        if (setup)
            EXPECT_EQ(Network::LoadSetupFile(m_db.Folder().string(), name, &thread, nullptr), TRANSFER_THREAD_NO_ERROR);
        else
            EXPECT_TRUE(Network::LoadUpdateFile(m_db.Folder().string(), name, true, &thread, nullptr));
        // EXPECT and not ASSERT, because gtest's ASSERT macros cannot be used in a function that
        // returns a value. The thread is waited for even if the end event never came.
        EXPECT_TRUE(PumpUntil([&] { return receiver.ended; }));
        // Joins the thread, so its file and session can be looked at afterwards. The exit code is
        // 1 for a completed transfer and 0 for one that failed or was stopped.
        return reinterpret_cast<wxIntPtr>(thread.Wait());
    }

    ProxyEnvironment m_env;
    ScratchDatabases m_db;
};

TEST_F(DownloadTest, DownloadsIntoAStreamWithProgressAndEndEvents)
{
    const std::string payload = Payload(300000);
    LocalHttpServer server([&](const Request&) { return Response{200, payload}; });
    Receiver receiver;
    // Thread and session get the same id and receiver, as both belong to one transfer.
    DownloadThread thread(&receiver, 7);
    HttpSession session(server.Base() + "/big.bin", "", "", &receiver, 7,
                        TRANSFER_PROGRESS_EVENTS | TRANSFER_BEGIN_END_EVENTS);
    thread.SetCurlSession(&session, TRANSFER_HTTP_GET);
    wxMemoryOutputStream out;
    ASSERT_EQ(thread.Download(server.Base() + "/big.bin", &out), TRANSFER_THREAD_NO_ERROR);
    ASSERT_TRUE(PumpUntil([&] { return receiver.ended; }));
    // The thread has to be finished before the test ends: session and out are declared after it
    // and so are destroyed before it.
    EXPECT_EQ(reinterpret_cast<wxIntPtr>(thread.Wait()), 1);
    EXPECT_TRUE(receiver.ok);
    EXPECT_EQ(receiver.code, 200);
    EXPECT_EQ(receiver.begins, 1);
    ASSERT_FALSE(receiver.progress.empty());
    // The last progress event has to report the complete size, 300000 bytes, and not stop at an
    // earlier step.
    EXPECT_DOUBLE_EQ(receiver.progress.back(), double(payload.size()));
    EXPECT_DOUBLE_EQ(receiver.total, double(payload.size()));
    EXPECT_DOUBLE_EQ(receiver.percent, 100.0);
    // Allowed only now that the thread has ended; while it runs, the getter gives null.
    EXPECT_EQ(thread.GetOutputStream(), &out);
    std::string got(out.GetSize(), '\0');
    out.CopyTo(got.data(), got.size());
    EXPECT_EQ(got, payload);
}

TEST_F(DownloadTest, AbortStopsARunningTransferAndKeepsWhatArrived)
{
    const std::string payload = Payload(1 << 20);
    const size_t first = 65536;
    LocalHttpServer server([&](const Request&) {
        Response r{200, payload};
        // The server sends 65536 of the 1048576 bytes and then holds back, so the transfer is
        // certain to be still running when the test aborts it.
        r.holdAfter = first; // the rest comes only after Release
        return r;
    });
    Receiver receiver;
    const auto target = m_db.Folder() / "partial.bin";
    {
        DownloadThread thread(&receiver, 9);
        // Made with new and handed over with true as the last argument, and the test does not
        // delete it; the other tests pass the address of a local session and leave that argument
        // out.
        auto* session = new HttpSession(server.Base() + "/setup.exe", "", "", &receiver, 9,
                                        TRANSFER_PROGRESS_EVENTS | TRANSFER_BEGIN_END_EVENTS);
        thread.SetCurlSession(session, TRANSFER_HTTP_GET, true);
        ASSERT_EQ(thread.Download(target.string()), TRANSFER_THREAD_NO_ERROR);
        // Waits until all the bytes the server will send have been counted, which fixes the size
        // of the partial file checked at the end.
        ASSERT_TRUE(PumpUntil([&] { return !receiver.progress.empty() && receiver.progress.back() >= first; }));
        const int asserts = AssertCount();
        // A start with a path is refused while the stream is being set, one without a path in
        // Download itself, so the two leave different assert texts. Neither disturbs the running
        // transfer.
        EXPECT_EQ(thread.Download(target.string()), TRANSFER_THREAD_ALREADY_RUNNING) << "second start refused";
        EXPECT_EQ(LastAssert(), "SetOutputStream | !IsAlive() | Cannot use this function after the transfer has begun");
        EXPECT_EQ(thread.Download(), TRANSFER_THREAD_ALREADY_RUNNING);
        EXPECT_EQ(LastAssert(), "Download | !IsAlive() | Cannot use this function after the transfer has begun");
        EXPECT_EQ(thread.GetOutputStream(), nullptr) << "stream hidden while running";
        EXPECT_EQ(LastAssert(),
                  "GetOutputStream | !IsRunning() | You cannot access the output stream while the thread is running!");
        // One assert for each of the three refused calls, and none besides.
        EXPECT_EQ(AssertCount(), asserts + 3);
        thread.Abort();
        EXPECT_EQ(reinterpret_cast<wxIntPtr>(thread.Wait()), 0);
        ASSERT_TRUE(PumpUntil([&] { return receiver.ended; }));
        EXPECT_FALSE(receiver.ok);
    }
    // Lets the server finish the reply it is holding before it is destroyed. The thread's block
    // has ended by now, so the file is complete on disk as far as it goes.
    server.Release();
    EXPECT_EQ(ReadFileBytes(target), payload.substr(0, first));
}

TEST_F(DownloadTest, StartFailuresAreReportedWithoutAThread)
{
    Receiver receiver;
    DownloadThread thread(&receiver, 1);
    // The folder does not exist, so the file cannot be created; this is reported at once and the
    // worker is never started.
    EXPECT_EQ(thread.Download((m_db.Folder() / "missing" / "x.bin").string()), TRANSFER_THREAD_NO_OUTPUT);
    EXPECT_FALSE(thread.IsAlive());
    // A usable stream is kept when null is passed later.
    wxMemoryOutputStream out;
    EXPECT_EQ(thread.SetOutputStream(&out), TRANSFER_THREAD_NO_ERROR);
    EXPECT_EQ(thread.SetOutputStream(nullptr), TRANSFER_THREAD_NO_ERROR);
    // The stream can be read back here because the thread is not running.
    EXPECT_EQ(thread.GetOutputStream(), &out);
}

// The thread starts normally with a transfer type it does not know, but ends with 0, writes
// nothing and sends no request. With no receiver there are no events to pump, so waiting for the
// thread is enough.
TEST_F(DownloadTest, UnknownProtocolTransfersNothing)
{
    LocalHttpServer server([](const Request&) { return Response{200, "data"}; });
    DownloadThread thread(nullptr, 1);
    HttpSession session(server.Base() + "/x");
    thread.SetCurlSession(&session, 7);
    wxMemoryOutputStream out;
    ASSERT_EQ(thread.SetOutputStream(&out), TRANSFER_THREAD_NO_ERROR);
    ASSERT_EQ(thread.Download(), TRANSFER_THREAD_NO_ERROR);
    EXPECT_EQ(reinterpret_cast<wxIntPtr>(thread.Wait()), 0);
    EXPECT_EQ(out.GetSize(), 0u);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(DownloadTest, SetupFileIsPostedThroughTheThread)
{
    const std::string payload = Payload(100000);
    LocalHttpServer server([&](const Request& r) {
        // The payload is sent only if the request body names the wanted file, so a successful
        // download also shows that the name was posted.
        return r.body.find("setup-1.bin") != std::string::npos ? Response{200, payload} : Response{404, "no"};
    });
    // The address has to be stored before the first load call, which looks it up.
    m_db.SetGlobal("vtro.url2.dlsetup", server.Base() + "/dlsetup");
    Network::SetConnectionVerified(true);
    Receiver receiver;
    DownloadThread thread(&receiver, 10343);
    ASSERT_EQ(Network::LoadSetupFile(m_db.Folder().string(), "setup-1.bin", &thread, nullptr),
              TRANSFER_THREAD_NO_ERROR);
    ASSERT_TRUE(PumpUntil([&] { return receiver.ended; }));
    thread.Wait();
    EXPECT_TRUE(receiver.ok);
    EXPECT_FALSE(receiver.progress.empty());
    EXPECT_EQ(ReadFileBytes(m_db.Folder() / "setup-1.bin"), payload);
    EXPECT_EQ(server.Requests().at(0).method, "POST");

    // A failed connection test starts nothing.
    Network::SetConnectionVerified(false);
    Network::SetConnectionTestAddress("127.0.0.1:" + std::to_string(ClosedPort()) + "/connectiontest.html");
    DownloadThread second(&receiver, 10343);
    wxString error;
    // The reason comes back through the last argument, which may be null when the caller does not
    // want it.
    EXPECT_EQ(Network::LoadSetupFile(m_db.Folder().string(), "setup-2.bin", &second, &error),
              TRANSFER_THREAD_NO_OUTPUT);
    EXPECT_EQ(error, "No network detected.");
    EXPECT_FALSE(second.IsAlive());
    EXPECT_FALSE(Network::LoadUpdateFile(m_db.Folder().string(), "vn7update.vup2", true, &second, &error));
    Network::SetConnectionTestAddress("");
}

// The update check at start-up and the download dialog fetch through a thread: a reply beyond
// the bound of what they fetch (one that never ends, or one announced larger) ends the transfer
// as failed with the reason, and nothing of it stays in the download folder.
TEST_F(DownloadTest, ThreadDownloadsStopAtTheirBoundAndKeepNothing)
{
    // One reply that breaks a bound: endless keeps sending, announce states a size in advance, and
    // reason is the error text expected for it.
    struct Case
    {
        const char* what;
        bool setup;
        bool endless;
        size_t announce;
        const char* reason;
    };
    // 5 MB lies above the 4 MB allowed for an update package, and 2 GB above the 1 GB allowed for
    // a setup file. The shifts are done in size_t because 2 << 30 does not fit a 32-bit int.
    const Case cases[] = {
        {"an endless update package", false, true, 0, "The reply is larger than 4 MB; the transfer was stopped."},
        {"an update package announced at 5 MB", false, false, size_t{5} << 20,
         "The reply is larger than 4 MB; the transfer was stopped."},
        {"a setup file announced at 2 GB", true, false, size_t{2} << 30,
         "The reply is larger than 1 GB; the transfer was stopped."},
    };
    // One server for all cases: the catalogue's addresses are read once.
    const Case* current = &cases[0];
    // The handler reads the case through the pointer at each request, so the pointer may change
    // only between transfers, as the loop below does it.
    LocalHttpServer server([&](const Request&) {
        Response r{200, "PK"};
        r.endless = current->endless;
        r.announce = current->announce;
        return r;
    });
    m_db.SetGlobal("vtro.url2.download", server.Base() + "/download");
    m_db.SetGlobal("vtro.url2.dlsetup", server.Base() + "/dlsetup");
    size_t sentBefore = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        current = &c;
        Receiver receiver;
        DownloadThread thread(&receiver, 10050);
        const std::string name = c.setup ? "setup-1.bin" : "vn7update.vup2";
        EXPECT_EQ(FetchThroughThread(thread, receiver, c.setup, name), 0);
        EXPECT_FALSE(receiver.ok);
        // The checks that follow use the session, so the test stops here if there is none.
        ASSERT_NE(thread.GetCurlSession(), nullptr);
        EXPECT_TRUE(thread.GetCurlSession()->BodyTooLarge());
        EXPECT_EQ(thread.GetCurlSession()->GetErrorString(), c.reason);
        EXPECT_FALSE(std::filesystem::exists(m_db.Folder() / name));
        // The server's count runs on over all cases, hence the difference. 64 MB leaves room for
        // data already in the socket buffers when the client stops, yet is far below the 1 GB
        // bound of a setup file.
        EXPECT_LT(server.BodyBytesSent() - sentBefore, size_t{64} << 20);
        sentBefore = server.BodyBytesSent();
    }
}

// An error status of the update site ends the threaded download as failed, and its reply (an
// error page) does not stay in the download folder as if it were the file.
TEST_F(DownloadTest, AnErrorReplyOfTheUpdateSiteLeavesNoFile)
{
    LocalHttpServer server([&](const Request&) { return Response{404, "<zuvuvuz-error>No such file</zuvuvuz-error>"}; });
    m_db.SetGlobal("vtro.url2.download", server.Base() + "/download");
    m_db.SetGlobal("vtro.url2.dlsetup", server.Base() + "/dlsetup");
    for (const bool setup : {false, true})
    {
        SCOPED_TRACE(setup ? "setup file" : "update package");
        Receiver receiver;
        DownloadThread thread(&receiver, 10050);
        const std::string name = setup ? "setup-1.bin" : "vn7update.vup2";
        EXPECT_EQ(FetchThroughThread(thread, receiver, setup, name), 0);
        EXPECT_FALSE(receiver.ok);
        // The status still reaches the receiver although the transfer counts as failed, so a
        // window can tell an error reply from a broken connection.
        EXPECT_EQ(receiver.code, 404);
        EXPECT_FALSE(std::filesystem::exists(m_db.Folder() / name));
    }
}

TEST_F(DownloadTest, ConnectionTestThreadReportsThroughItsEvent)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "receiver");
    int events = 0;
    // The thread reports with an ordinary button event under the id it was given; both numbers
    // have to match or the count stays at 0.
    frame->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++events; }, 10054);

    LocalHttpServer server([](const Request&) { return Response{200, "ok"}; });
    Network::SetConnectionTestAddress("127.0.0.1:" + std::to_string(server.Port()) + "/connectiontest.html");
    {
        TestConnectionThread thread(frame, 10054);
        // The order matters: Initialize on this thread, then Create and Run, then Wait, and only
        // then the getters and SaveSettings, so that the results are not read while the worker may
        // still write them.
        thread.Initialize();
        ASSERT_EQ(thread.Create(TestConnectionThread::kStackSize), wxTHREAD_NO_ERROR);
        ASSERT_EQ(thread.Run(), wxTHREAD_NO_ERROR);
        ASSERT_TRUE(PumpUntil([&] { return events == 1; }));
        thread.Wait();
        EXPECT_TRUE(thread.GetConnectionVerified());
        // The address answered without a change of settings, so SaveSettings has nothing to store.
        EXPECT_FALSE(thread.GetChangeSettings());
        thread.SaveSettings();
        EXPECT_EQ(m_db.UserParam("proxy.use"), "");
    }
    Network::SetConnectionTestAddress("127.0.0.1:" + std::to_string(ClosedPort()) + "/connectiontest.html");
    // The user's proxy (which does not answer either) survives a test that finds no network,
    // also when the system names a proxy that does not answer: the thread reads the system's
    // proxy list and tries it on its own stack.
    m_db.SetUserParam("proxy.user", "kept");
    m_db.SetUserParam("proxy.use", "1");
    m_db.SetUserParam("proxy.server.http", "127.0.0.1");
    m_db.SetUserParam("proxy.port.http", std::to_string(ClosedPort()));
    {
        ProxyEnvironment proxies;
        // Nothing listens on this port, so the proxy that the environment names refuses the
        // connection.
        const std::string silent = "http://127.0.0.1:" + std::to_string(ClosedPort());
        proxies.Set("http_proxy", silent);
        proxies.Set("https_proxy", silent);
        TestConnectionThread thread(frame, 10054);
        thread.Initialize();
        ASSERT_EQ(thread.Create(TestConnectionThread::kStackSize), wxTHREAD_NO_ERROR);
        ASSERT_EQ(thread.Run(), wxTHREAD_NO_ERROR);
        // The counter was not reset, so the second thread's event brings it to 2.
        ASSERT_TRUE(PumpUntil([&] { return events == 2; }));
        thread.Wait();
        EXPECT_FALSE(thread.GetConnectionVerified());
        // No working settings were found, so SaveSettings must leave the stored proxy as it is.
        EXPECT_FALSE(thread.GetChangeSettings());
        EXPECT_FALSE(thread.GetProxyAuth());
        thread.SaveSettings();
        EXPECT_EQ(m_db.UserParam("proxy.use"), "1");
        EXPECT_EQ(m_db.UserParam("proxy.server.http"), "127.0.0.1");
        EXPECT_EQ(m_db.UserParam("proxy.user"), "kept");
    }
    // The first worker did verify its connection, yet this flag stays false: the result is kept in
    // the thread object.
    EXPECT_FALSE(Network::IsConnectionVerified()) << "the worker never touches the shared state";
    Network::SetConnectionTestAddress("");
    frame->Destroy();
}

// The worker keeps the stored proxy user name as UTF-8, whatever the locale's character set: a
// name beyond ASCII reaches the proxy as stored, and the settings that worked are stored back
// with it unchanged.
TEST_F(DownloadTest, ConnectionTestThreadKeepsTheProxyUserAsUtf8)
{
    struct PlainLocale
    {
        // The initialiser runs before the constructor's body, so the old locale is noted before it
        // changes. It is copied into a string because a later setlocale call may overwrite the
        // text the pointer refers to.
        std::string old = std::setlocale(LC_ALL, nullptr);
        PlainLocale() { std::setlocale(LC_ALL, "C"); }
        ~PlainLocale() { std::setlocale(LC_ALL, old.c_str()); }
    } plain;
    // The two escapes are the UTF-8 bytes of one letter. The second ends before the r because that
    // is no hexadecimal digit; a letter from a to f there would be read as part of it.
    const std::string user = "J\xc3\xbcrgen";
    LocalHttpServer proxy([user](const Request& r) {
        const auto auth = r.headers.find("proxy-authorization");
        // Lets the request through only if the credentials are the Base64 of the exact UTF-8
        // bytes, so a name converted through the locale would get the 407 below.
        if (auth != r.headers.end() && auth->second == "Basic " + Base64(user + ":s3cret"))
            return Response{200, "ok", {}};
        return Response{407, "auth", {"Proxy-Authenticate: Basic realm=\"test\""}};
    });
    // The test address itself does not answer, so the connection can only be verified by way of
    // the proxy.
    Network::SetConnectionTestAddress("127.0.0.1:" + std::to_string(ClosedPort()) + "/connectiontest.html");
    m_db.SetUserParam("proxy.use", "true");
    m_db.SetUserParam("proxy.server.http", "127.0.0.1");
    m_db.SetUserParam("proxy.port.http", std::to_string(proxy.Port()));
    // Stored as not needing a login although the proxy demands one: the thread has to find this
    // out, which is why it reports changed settings and stores "true" at the end.
    m_db.SetUserParam("proxy.auth", "false");
    m_db.SetUserParam("proxy.user", user);
    // The password is stored enciphered, so the worker has to decipher it to match what the proxy
    // expects.
    m_db.SetUserParam("proxy.pswd", Network::EncipherPassword("s3cret"));
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "receiver");
    int events = 0;
    frame->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++events; }, 10054);
    {
        TestConnectionThread thread(frame, 10054);
        thread.Initialize();
        ASSERT_EQ(thread.Create(TestConnectionThread::kStackSize), wxTHREAD_NO_ERROR);
        ASSERT_EQ(thread.Run(), wxTHREAD_NO_ERROR);
        ASSERT_TRUE(PumpUntil([&] { return events == 1; }));
        thread.Wait();
        EXPECT_TRUE(thread.GetConnectionVerified());
        EXPECT_TRUE(thread.GetChangeSettings());
        // Writes back the settings that worked; the user name must come out byte for byte as it
        // went in.
        thread.SaveSettings();
        EXPECT_EQ(m_db.UserParam("proxy.user"), user);
        EXPECT_EQ(m_db.UserParam("proxy.auth"), "true");
    }
    Network::SetConnectionTestAddress("");
    frame->Destroy();
}

} // namespace
