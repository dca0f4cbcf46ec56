#include "NetTestSupport.h"

#include <vnnet/DownloadThread.h>
#include <vnnet/HttpSession.h>
#include <vnnet/Network.h>

#include <wx/mstream.h>

#include <memory>
#include <optional>

#include <wx/log.h>
#include <wx/stdpaths.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

using namespace nettest;

namespace {

// Collects error-level log messages of one test.
class ErrorLog : public wxLog
{
public:
    ErrorLog() : m_old(wxLog::SetActiveTarget(this)) {}
    ~ErrorLog() override { wxLog::SetActiveTarget(m_old); }
    std::vector<wxString> errors;
    std::vector<wxString> warnings;
    std::vector<wxString> debug;
    std::vector<std::string> errorFunctions; // the function each error record names

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override
    {
        if (level == wxLOG_Error)
        {
            errors.push_back(msg);
            errorFunctions.emplace_back(info.func ? info.func : "");
        }
        else if (level == wxLOG_Warning)
            warnings.push_back(msg);
        else if (level == wxLOG_Debug)
            debug.push_back(msg);
    }

private:
    wxLog* m_old;
};

std::string TestPath()
{
    return "/connectiontest.html";
}

class ConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(EnsureGui()); }
    void TearDown() override { Network::SetConnectionTestAddress(""); }
    void UseAddress(int port) { Network::SetConnectionTestAddress("127.0.0.1:" + std::to_string(port) + TestPath()); }
    ProxyEnvironment m_env;
    ScratchDatabases m_db;
};

// A proxy on 127.0.0.1 that lets "anna" / "s3cret" through and asks everyone else.
Response ProxyAnswer(const Request& r)
{
    const auto auth = r.headers.find("proxy-authorization");
    if (auth != r.headers.end() && auth->second == "Basic " + Base64("anna:s3cret"))
        return {200, "ok", {}};
    return {407, "auth", {"Proxy-Authenticate: Basic realm=\"test\""}};
}

TEST_F(ConnectionTest, DirectConnectionSucceedsAndIsRemembered)
{
    LocalHttpServer server([](const Request& r) { return Response{r.target == TestPath() ? 200 : 404, "ok"}; });
    UseAddress(server.Port());
    wxString error, protocol;
    EXPECT_TRUE(Network::TestConnection(false, false, &error, true, &protocol));
    EXPECT_TRUE(Network::IsConnectionVerified());
    EXPECT_TRUE(error.empty());
    EXPECT_NE(protocol.find(" - Direct connection without proxy\n"), wxString::npos);
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].headers["user-agent"], "libcurl-agent/7.50.3");

    // Verified: no request, nothing written.
    wxString untouched = "x";
    EXPECT_TRUE(Network::TestConnection(false, false, &untouched, true, &untouched));
    EXPECT_EQ(untouched, "x");
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(m_db.UserParam("proxy.use"), "") << "nothing stored after a first-check success";
}

// No network at all: the test fails and the user's proxy settings stay as stored (they are not
// switched off because nothing answered).
TEST_F(ConnectionTest, ClosedPortReportsNoNetworkAndKeepsTheStoredProxy)
{
    UseAddress(ClosedPort());
    m_db.SetUserParam("proxy.use", "1");
    m_db.SetUserParam("proxy.server.http", "127.0.0.1");
    m_db.SetUserParam("proxy.port.http", std::to_string(ClosedPort()));
    wxString error;
    EXPECT_FALSE(Network::TestConnection(false, false, &error));
    EXPECT_EQ(error, "No network detected.");
    EXPECT_FALSE(Network::IsConnectionVerified());
    EXPECT_EQ(m_db.UserParam("proxy.use"), "1");
    EXPECT_EQ(m_db.UserParam("proxy.server.http"), "127.0.0.1");
}

TEST_F(ConnectionTest, UnexpectedStatusFailsWithoutStoring)
{
    LocalHttpServer server([](const Request&) { return Response{503, "busy"}; });
    UseAddress(server.Port());
    wxString error;
    EXPECT_FALSE(Network::TestConnection(false, false, &error));
    EXPECT_EQ(error, "Unexpected HTTP error code: 503.");
    EXPECT_EQ(m_db.UserParam("proxy.use"), "");
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(ConnectionTest, TestOnlyRunsEvenWhenVerifiedAndStoresNothing)
{
    UseAddress(ClosedPort());
    Network::SetConnectionVerified(true);
    wxString error, protocol;
    EXPECT_FALSE(Network::TestConnection(false, true, &error, false, &protocol));
    EXPECT_EQ(error, "No network detected.");
    EXPECT_TRUE(protocol.empty()) << "no protocol without verbose";
    EXPECT_TRUE(Network::IsConnectionVerified()) << "only a failed proxy authentication clears it";
    EXPECT_EQ(m_db.UserParam("proxy.use"), "");
}

TEST_F(ConnectionTest, SystemProxyFromEnvironmentIsFoundAndStored)
{
    LocalHttpServer proxy([](const Request& r) { return Response{r.target.rfind("http://", 0) == 0 ? 200 : 400, "ok"}; });
    const int closed = ClosedPort();
    UseAddress(closed);
    const std::string proxyUrl = "http://127.0.0.1:" + std::to_string(proxy.Port());
    m_env.Set("http_proxy", proxyUrl);
    m_env.Set("https_proxy", proxyUrl);
    wxString error;
    EXPECT_TRUE(Network::TestConnection(false, false, &error)) << error;
    EXPECT_TRUE(Network::IsConnectionVerified());
    EXPECT_EQ(m_db.UserParam("proxy.use"), "true");
    EXPECT_EQ(m_db.UserParam("proxy.protocol.all"), "true");
    EXPECT_EQ(m_db.UserParam("proxy.server.http"), "127.0.0.1");
    EXPECT_EQ(m_db.UserParam("proxy.port.http"), std::to_string(proxy.Port()));
    EXPECT_EQ(m_db.UserParam("proxy.server.https"), "");
    ASSERT_FALSE(proxy.Requests().empty());
    EXPECT_EQ(proxy.Requests().back().target, "http://127.0.0.1:" + std::to_string(closed) + TestPath());
}

TEST_F(ConnectionTest, ProxyAuthenticationWithStoredCredentials)
{
    LocalHttpServer proxy(ProxyAnswer);
    UseAddress(ClosedPort());
    m_db.SetUserParam("proxy.use", "true");
    m_db.SetUserParam("proxy.server.http", "127.0.0.1");
    m_db.SetUserParam("proxy.port.http", std::to_string(proxy.Port()));
    m_db.SetUserParam("proxy.user", "anna");
    m_db.SetUserParam("proxy.pswd", Network::EncipherPassword("wrong"));

    Network::SetConnectionVerified(true);
    wxString error, protocol;
    EXPECT_FALSE(Network::TestConnection(false, true, &error, true, &protocol));
    EXPECT_EQ(error, "Proxy authentication failed. HTTP error: 407");
    EXPECT_FALSE(Network::IsConnectionVerified()) << "failed authentication clears the flag even in a test run";
    EXPECT_EQ(m_db.UserParam("proxy.auth"), "") << "nothing stored";
    EXPECT_NE(protocol.find("Check with proxy and authentication"), wxString::npos);
    EXPECT_EQ(protocol.find("wrong"), wxString::npos) << "the password never appears in the protocol";

    m_db.SetUserParam("proxy.pswd", Network::EncipherPassword("s3cret"));
    protocol.clear();
    EXPECT_TRUE(Network::TestConnection(false, false, &error, true, &protocol));
    EXPECT_TRUE(Network::IsConnectionVerified());
    EXPECT_EQ(m_db.UserParam("proxy.auth"), "true");
    EXPECT_EQ(Network::DecipherPassword(m_db.UserParam("proxy.pswd")), "s3cret");
    EXPECT_EQ(protocol.find("s3cret"), wxString::npos);
    EXPECT_EQ(protocol.find(Base64("anna:s3cret")), wxString::npos) << "authorisation header masked";
    EXPECT_NE(protocol.find("Proxy-Authorization: [hidden]"), wxString::npos);
}

// What the proxy question was shown with, and what the "user" answers at each showing.
struct PromptCall
{
    wxString user, password, errorLine;
};
std::vector<PromptCall> gPromptCalls;
std::vector<std::pair<wxString, wxString>> gPromptAnswers;

bool RecordingPrompt(const wxString& user, const wxString& password, const wxString& errorLine, wxString& enteredUser,
                     wxString& enteredPassword)
{
    gPromptCalls.push_back({user, password, errorLine});
    if (gPromptCalls.size() > gPromptAnswers.size())
        return false; // Cancel
    enteredUser = gPromptAnswers[gPromptCalls.size() - 1].first;
    enteredPassword = gPromptAnswers[gPromptCalls.size() - 1].second;
    return true;
}

// OK with an empty field shows the question again with the error line and what was just typed;
// a wrong entry shows it again with the last entries; the working entry ends it and is stored.
TEST_F(ConnectionTest, TheProxyQuestionShownAgainHoldsWhatTheUserTyped)
{
    LocalHttpServer proxy(ProxyAnswer);
    UseAddress(ClosedPort());
    m_db.SetUserParam("proxy.use", "true");
    m_db.SetUserParam("proxy.server.http", "127.0.0.1");
    m_db.SetUserParam("proxy.port.http", std::to_string(proxy.Port()));
    m_db.SetUserParam("proxy.user", "stored");
    m_db.SetUserParam("proxy.pswd", Network::EncipherPassword("old"));
    gPromptCalls.clear();
    gPromptAnswers = {{"anna", ""}, {"anna", "bad"}, {"anna", "s3cret"}};
    Network::SetCredentialPrompt(&RecordingPrompt);
    wxString error;
    const bool passed = Network::TestConnection(true, false, &error);
    Network::SetCredentialPrompt(nullptr);
    EXPECT_TRUE(passed) << error;
    ASSERT_EQ(gPromptCalls.size(), 3u);
    const PromptCall expected[] = {
        {"stored", "old", ""},
        {"anna", "", "User ID or password empty."},
        {"anna", "bad", "User ID or password invalid."},
    };
    for (std::size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(gPromptCalls[i].user, expected[i].user);
        EXPECT_EQ(gPromptCalls[i].password, expected[i].password);
        EXPECT_EQ(gPromptCalls[i].errorLine, expected[i].errorLine);
    }
    EXPECT_EQ(m_db.UserParam("proxy.user"), "anna");
    EXPECT_EQ(Network::DecipherPassword(m_db.UserParam("proxy.pswd")), "s3cret");
}

// The question after a failed start-up test: shown again after an empty field, it holds the user
// name just typed; Cancel stores nothing, the filled question stores the user and the enciphered
// password and leaves the proxy switch alone.
TEST_F(ConnectionTest, TheStartupProxyQuestionShownAgainHoldsWhatTheUserTyped)
{
    m_db.SetUserParam("proxy.auth", "false");
    m_db.SetUserParam("proxy.user", "stored");
    m_db.SetUserParam("proxy.pswd", Network::EncipherPassword("old"));
    Network::SetCredentialPrompt(&RecordingPrompt);
    gPromptCalls.clear();
    gPromptAnswers = {{"anna", ""}};
    EXPECT_FALSE(Network::ShowAuthenticationDialog()) << "cancelled the second time";
    EXPECT_EQ(m_db.UserParam("proxy.user"), "stored");
    ASSERT_EQ(gPromptCalls.size(), 2u);
    EXPECT_EQ(gPromptCalls[1].user, "anna");
    EXPECT_EQ(gPromptCalls[1].errorLine, "User ID or password empty.");

    gPromptCalls.clear();
    gPromptAnswers = {{"", "typed"}, {"anna", "s3cret"}};
    EXPECT_TRUE(Network::ShowAuthenticationDialog());
    Network::SetCredentialPrompt(nullptr);
    ASSERT_EQ(gPromptCalls.size(), 2u);
    EXPECT_EQ(gPromptCalls[0].user, "stored");
    EXPECT_EQ(gPromptCalls[0].password, "old");
    EXPECT_EQ(gPromptCalls[0].errorLine, "");
    EXPECT_EQ(gPromptCalls[1].user, "");
    EXPECT_EQ(gPromptCalls[1].password, "typed");
    EXPECT_EQ(m_db.UserParam("proxy.user"), "anna");
    EXPECT_EQ(Network::DecipherPassword(m_db.UserParam("proxy.pswd")), "s3cret");
    EXPECT_EQ(m_db.UserParam("proxy.auth"), "false");
}

// Switches the process to the plain "C" locale for one test, whose character set holds no
// letter beyond ASCII, and back.
class PlainLocale
{
public:
    PlainLocale() : m_old(std::setlocale(LC_ALL, nullptr)) { std::setlocale(LC_ALL, "C"); }
    ~PlainLocale() { std::setlocale(LC_ALL, m_old.c_str()); }

private:
    std::string m_old;
};

// The proxy user name is kept as UTF-8, as the proxy settings of the preferences write it,
// whatever character set the locale has: a name with letters beyond ASCII is shown as stored and
// stored as typed, not lost (stored empty) or garbled while the question reports success.
TEST_F(ConnectionTest, TheProxyUserNameIsKeptAsUtf8WhateverTheLocale)
{
    const PlainLocale plain;
    const char* const names[] = {"anna", "J\xc3\xbcrgen", "\xc5\x81ukasz \xc3\x98stberg"};
    for (const char* utf8 : names)
    {
        SCOPED_TRACE(utf8);
        const wxString name = wxString::FromUTF8(utf8);
        m_db.SetUserParam("proxy.user", utf8);
        m_db.SetUserParam("proxy.pswd", Network::EncipherPassword("old"));
        gPromptCalls.clear();
        gPromptAnswers = {{name + "2", "s3cret"}};
        Network::SetCredentialPrompt(&RecordingPrompt);
        const bool stored = Network::ShowAuthenticationDialog();
        Network::SetCredentialPrompt(nullptr);
        EXPECT_TRUE(stored);
        ASSERT_EQ(gPromptCalls.size(), 1u);
        EXPECT_EQ(gPromptCalls[0].user, name) << "shown as stored";
        EXPECT_EQ(m_db.UserParam("proxy.user"), std::string(utf8) + "2") << "stored as typed";
    }
}

class RequestTest : public ConnectionTest
{
protected:
    void SetUp() override
    {
        ConnectionTest::SetUp();
        Network::SetConnectionVerified(true); // requests skip the test once verified
    }
};

const char* const kRates = R"(<?xml version="1.0"?>
<UN_OPERATIONAL_RATES_DATASET>
  <UN_OPERATIONAL_RATES><f_curr_code>USD</f_curr_code><rate>1,234.5</rate></UN_OPERATIONAL_RATES>
  <UN_OPERATIONAL_RATES><f_curr_code>EUR</f_curr_code><rate>0.5</rate></UN_OPERATIONAL_RATES>
  <UN_OPERATIONAL_RATES><f_curr_code>GBP  </f_curr_code><rate>0.4</rate></UN_OPERATIONAL_RATES>
  <UN_OPERATIONAL_RATES><f_curr_code>SEK</f_curr_code><rate>0,91</rate></UN_OPERATIONAL_RATES>
  <UN_OPERATIONAL_RATES><f_curr_code>XXX</f_curr_code><rate>n/a</rate></UN_OPERATIONAL_RATES>
</UN_OPERATIONAL_RATES_DATASET>)";

TEST_F(RequestTest, CurrencyRatesAreStoredRelativeToTheEuro)
{
    LocalHttpServer server([](const Request&) { return Response{200, kRates}; });
    Network::SetCurrencyFeedAddress(server.Base() + "/operationalrates/xsql2XML.php");
    EXPECT_TRUE(Network::UpdateCurrencyConversionRates(nullptr));
    EXPECT_DOUBLE_EQ(m_db.ConversionRate("EUR"), 1.0);
    EXPECT_DOUBLE_EQ(m_db.ConversionRate("GBP"), 0.8);
    EXPECT_DOUBLE_EQ(m_db.ConversionRate("USD"), 2469.0);
    // "0,91" holds a decimal comma: read with the comma as a group separator it would be 91.
    EXPECT_FALSE(m_db.HasConversionRate("SEK"));
    EXPECT_FALSE(m_db.HasConversionRate("XXX"));
    EXPECT_EQ(server.Requests().at(0).target, "/operationalrates/xsql2XML.php");
    Network::SetCurrencyFeedAddress("");
}

// The same update with the feed fetched on a transfer thread: the GUI thread gets the end event
// and stores the reply; a failed transfer ends with an unsuccessful event and stores nothing.
TEST_F(RequestTest, CurrencyRatesFetchedOnATransferThreadAreStoredOnTheGuiThread)
{
    struct Case
    {
        int status;
        const char* body;
        bool transferred, stored;
    };
    // Failures first: the rates of a successful case stay in the database.
    const Case cases[] = {{500, "", false, false}, {200, "<OTHER/>", true, false}, {200, kRates, true, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.status);
        Network::SetConnectionVerified(true);
        LocalHttpServer server([&](const Request&) { return Response{c.status, c.body}; });
        Network::SetCurrencyFeedAddress(server.Base() + "/rates");
        ErrorLog log;
        wxEvtHandler receiver;
        bool ended = false, ok = false;
        receiver.Bind(vnEVT_TRANSFER_END, [&](TransferEndEvent& e) {
            ended = true;
            ok = e.IsSuccessful();
        });
        wxMemoryOutputStream reply;
        wxString error;
        std::unique_ptr<DownloadThread> thread(Network::StartCurrencyRateDownload(&receiver, 7, &reply, &error));
        ASSERT_NE(thread, nullptr) << error;
        thread->Wait();
        for (int i = 0; i < 100 && !ended; ++i)
            receiver.ProcessPendingEvents();
        ASSERT_TRUE(ended);
        EXPECT_EQ(ok, c.transferred);
        if (ok)
        {
            wxMemoryInputStream in(reply);
            EXPECT_EQ(Network::StoreCurrencyConversionRates(in, &error), c.stored);
        }
        EXPECT_EQ(m_db.HasConversionRate("GBP"), c.stored);
    }
    Network::SetCurrencyFeedAddress("");
}

// The end of the threaded update: a transfer that failed or a reply that is refused is logged
// once and answers false, so the page shows its failure box without logging again; no answer at
// all (0) or a proxy asking for credentials (407) makes the next request test the connection.
TEST_F(RequestTest, ThreadedCurrencyUpdateEndsLoggedOnce)
{
    struct Case
    {
        bool transferred;
        int code;
        const char* body;
        bool result;
        const char* message;
        bool stillVerified;
    };
    const Case cases[] = {
        {false, 500, "", false, "Failed to connect to the currency server. (500)", true},
        {false, 0, "", false, "Failed to connect to the currency server. (0)", false},
        {false, 407, "", false, "Failed to connect to the currency server. (407)", false},
        {true, 200, "<OTHER/>", false, "Not well formed response from currency server.", true},
        {true, 200, kRates, true, nullptr, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        SCOPED_TRACE(c.body);
        Network::SetConnectionVerified(true);
        wxMemoryOutputStream reply;
        reply.Write(c.body, std::strlen(c.body));
        ErrorLog log;
        EXPECT_EQ(Network::FinishCurrencyRateDownload(c.transferred, c.code, &reply), c.result);
        if (c.message)
        {
            ASSERT_EQ(log.errors.size(), 1u);
            EXPECT_EQ(log.errors[0], c.message);
        }
        else
            EXPECT_TRUE(log.errors.empty());
        EXPECT_EQ(Network::IsConnectionVerified(), c.stillVerified);
    }
}

// A transfer that cannot start fails as a download does: the update logs the failure once and
// leaves the error text empty, so the page shows its "failed" box after the log entry.
TEST_F(RequestTest, ACurrencyTransferThatCannotStartIsLoggedAsAFailedDownload)
{
    // An output the transfer refuses to write to keeps its thread from starting.
    struct BrokenOutput : wxMemoryOutputStream
    {
        BrokenOutput() { m_lasterror = wxSTREAM_WRITE_ERROR; }
    };
    Network::SetConnectionVerified(true);
    Network::SetCurrencyFeedAddress("http://127.0.0.1:9/rates");
    ErrorLog log;
    wxEvtHandler receiver;
    BrokenOutput out;
    wxString error;
    std::unique_ptr<DownloadThread> thread(Network::StartCurrencyRateDownload(&receiver, 7, &out, &error));
    EXPECT_EQ(thread, nullptr);
    EXPECT_TRUE(error.empty()) << error;
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "Failed to connect to the currency server. (0)");
    Network::SetCurrencyFeedAddress("");
}

TEST_F(RequestTest, CurrencyFeedFailuresAreReported)
{
    struct Case
    {
        int status;
        std::string body;
        bool result;
        const char* message;
    };
    const Case cases[] = {
        {200, "<OTHER/>", false, "Not well formed response from currency server."},
        {200, "not xml at all", false, "Invalid data received from currency server."},
        {407, "", false, "Failed to connect to the currency server. (407)"},
        {200, "<UN_OPERATIONAL_RATES_DATASET><UN_OPERATIONAL_RATES><f_curr_code>EUR</f_curr_code><rate>0.5</rate>"
              "</UN_OPERATIONAL_RATES><UN_OPERATIONAL_RATES><f_curr_code>JPY</f_curr_code><rate>80</rate>"
              "</UN_OPERATIONAL_RATES></UN_OPERATIONAL_RATES_DATASET>",
         true, nullptr},
    };
    for (const Case& c : cases)
    {
        Network::SetConnectionVerified(true);
        LocalHttpServer server([&](const Request&) { return Response{c.status, c.body}; });
        Network::SetCurrencyFeedAddress(server.Base() + "/rates");
        ErrorLog log;
        // The error text holds only what the connection test writes: a caller that logs a
        // non-empty text would otherwise log the failure a second time.
        wxString error;
        EXPECT_EQ(Network::UpdateCurrencyConversionRates(&error), c.result) << c.body;
        EXPECT_EQ(error, "") << c.body;
        if (c.message)
        {
            ASSERT_EQ(log.errors.size(), 1u) << c.body;
            EXPECT_EQ(log.errors[0], c.message);
        }
        else
        {
            EXPECT_TRUE(log.errors.empty());
            EXPECT_DOUBLE_EQ(m_db.ConversionRate("JPY"), 160.0);
        }
        EXPECT_EQ(Network::IsConnectionVerified(), c.status != 407);
    }
    EXPECT_FALSE(m_db.HasConversionRate("OTHER"));
    Network::SetCurrencyFeedAddress("");
}

namespace
{
std::string RatesReply(const std::vector<std::pair<std::string, std::string>>& rates)
{
    std::string reply = "<?xml version=\"1.0\"?><UN_OPERATIONAL_RATES_DATASET>";
    for (const auto& [code, rate] : rates)
        reply += "<UN_OPERATIONAL_RATES><f_curr_code>" + code + "</f_curr_code><rate>" + rate +
                 "</rate></UN_OPERATIONAL_RATES>";
    return reply + "</UN_OPERATIONAL_RATES_DATASET>";
}
} // namespace

// Replies crafted to crash, freeze or poison the rates: refused as a whole (nothing stored), or
// their bad rates skipped; no rate is ever stored as 0, negative or infinite.
TEST_F(RequestTest, CraftedCurrencyRepliesStoreNoUnusableRate)
{
    std::string nested;
    for (int i = 0; i < 100000; ++i) // 2.2 MB, within the size bound
        nested += "<UN_OPERATIONAL_RATES>";
    const std::string oversized =
        RatesReply({{"AUD", "2"}}) + "<!--" + std::string(Network::kMaxCurrencyReplyBytes, ' ') + "-->";
    struct Case
    {
        const char* what;
        std::string reply;
        bool stored;
        const char* error; // part of the error of a refused reply
        std::vector<std::pair<const char*, double>> rates; // stored rates (per EUR)
        std::vector<const char*> absent;                  // codes with no rate stored
    };
    const std::vector<Case> cases = {
        {"nested elements", "<UN_OPERATIONAL_RATES_DATASET>" + nested, false, "nests deeper than", {}, {"AUD"}},
        {"over the size bound", oversized, false, "larger than 4 MB", {}, {"AUD"}},
        {"one attribute of 2 MB",
         "<UN_OPERATIONAL_RATES_DATASET a=\"" + std::string(2u << 20, 'x') + "\"/>", false, "text longer than", {}, {}},
        {"three attributes of 400 000 characters",
         "<UN_OPERATIONAL_RATES_DATASET a=\"" + std::string(400000, 'x') + "\" b=\"" + std::string(400000, 'x') +
             "\" c=\"" + std::string(400000, 'x') + "\"/>",
         false, "attributes are longer", {}, {}},
        {"zero, negative, infinite and overflowing rates",
         RatesReply({{"EUR", "0.5"}, {"AUD", "0"}, {"BRL", "-3"}, {"CAD", "inf"}, {"DKK", "nan"}, {"HUF", "1e308"},
                     {"JPY", "80"}}),
         true, "", {{"EUR", 1.0}, {"JPY", 160.0}}, {"AUD", "BRL", "CAD", "DKK", "HUF"}},
        // A millionth of a EUR to a billion EUR per unit: beyond it a rate is no rate.
        {"rates that scale beyond the range of a rate",
         RatesReply({{"EUR", "0.5"}, {"GBP", "6e8"}, {"USD", "4e-7"}, {"CHF", "5e8"}, {"NOK", "5e-7"}, {"JPY", "80"}}),
         true, "", {{"EUR", 1.0}, {"CHF", 1e9}, {"NOK", 1e-6}, {"JPY", 160.0}}, {"GBP", "USD"}},
        // "1,5" would otherwise be read as 15.
        {"rates that are no plain number",
         RatesReply({{"EUR", "0.5"}, {"AUD", "1,5"}, {"BRL", "inf"}, {"CAD", "nan"}, {"DKK", ""}, {"HUF", "1.5.0"},
                     {"ISK", "12,34.5"}, {"JPY", "80"}, {"KRW", "1,234.5"}}),
         true, "", {{"EUR", 1.0}, {"JPY", 160.0}, {"KRW", 2469.0}}, {"AUD", "BRL", "CAD", "DKK", "HUF", "ISK"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ErrorLog log;
        wxMemoryInputStream in(c.reply.data(), c.reply.size());
        wxString error;
        EXPECT_EQ(Network::StoreCurrencyConversionRates(in, &error), c.stored) << error;
        EXPECT_NE(error.utf8_string().find(c.error), std::string::npos) << error;
        for (const auto& [code, rate] : c.rates)
            EXPECT_DOUBLE_EQ(m_db.ConversionRate(code), rate) << code;
        for (const char* code : c.absent)
        {
            EXPECT_FALSE(m_db.HasConversionRate(code)) << code;
            // A stored reply names each currency it skipped.
            if (c.stored)
            {
                EXPECT_TRUE(!log.warnings.empty() && log.warnings.back().Contains(code)) << code;
            }
        }
    }
}

// Rates are stored per EUR: a reply without exactly one usable EUR rate, or with a rate too
// small to be a normal number, is refused as a whole with its cause, and the rates stored before
// stay as they were.
TEST_F(RequestTest, ACurrencyReplyWithoutOneUsableEuroRateChangesNoRate)
{
    {
        wxMemoryInputStream in(kRates, std::strlen(kRates));
        ASSERT_TRUE(Network::StoreCurrencyConversionRates(in, nullptr));
    }
    struct Case
    {
        const char* what;
        std::vector<std::pair<std::string, std::string>> rates;
        const char* cause;
    };
    const Case cases[] = {
        {"no EUR record", {{"GBP", "0.3"}, {"USD", "5"}}, "holds no EUR rate"},
        {"a EUR rate of 0", {{"EUR", "0"}, {"GBP", "0.3"}}, "The EUR rate \"0\" is no usable rate"},
        {"a negative EUR rate", {{"EUR", "-2"}, {"GBP", "0.3"}}, "The EUR rate \"-2\" is no usable rate"},
        {"a EUR rate that is no number", {{"EUR", "n/a"}, {"GBP", "0.3"}}, "The EUR rate \"n/a\" is no usable rate"},
        {"a subnormal EUR rate", {{"EUR", "1e-320"}, {"GBP", "0.3"}}, "The EUR rate \"1e-320\" is no usable rate"},
        {"a EUR rate below the range of a rate", {{"EUR", "1e-300"}, {"GBP", "0.8"}, {"JPY", "1.5"}},
         "The EUR rate \"1e-300\" is no usable rate"},
        {"a EUR rate above the range of a rate", {{"EUR", "2e9"}, {"GBP", "0.8"}}, "The EUR rate \"2e9\" is no usable rate"},
        {"two EUR records", {{"EUR", "0.5"}, {"GBP", "0.3"}, {"EUR", "0.25"}}, "more than one EUR rate"},
        {"a subnormal rate", {{"EUR", "0.5"}, {"GBP", "0.3"}, {"USD", "1e-320"}}, "The rate of USD is too small"},
        {"a rate that becomes subnormal per EUR", {{"EUR", "4"}, {"GBP", "0.3"}, {"USD", "3e-308"}},
         "The rate of USD is too small"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string reply = RatesReply(c.rates);
        wxMemoryInputStream in(reply.data(), reply.size());
        ErrorLog log;
        wxString error;
        EXPECT_FALSE(Network::StoreCurrencyConversionRates(in, &error));
        EXPECT_TRUE(error.StartsWith("Invalid data received from currency server.\n")) << error;
        EXPECT_NE(error.Find(c.cause), wxNOT_FOUND) << error;
        EXPECT_NE(error.Find("the rates are kept as they were"), wxNOT_FOUND) << error;
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_EQ(log.errors[0], error);
        // The rates of the reply read before.
        EXPECT_DOUBLE_EQ(m_db.ConversionRate("GBP"), 0.8);
        EXPECT_DOUBLE_EQ(m_db.ConversionRate("USD"), 2469.0);
        EXPECT_DOUBLE_EQ(m_db.ConversionRate("EUR"), 1.0);
        // Nor is a currency of the refused reply stored that was not there before.
        EXPECT_FALSE(m_db.HasConversionRate("JPY"));
    }
}

// A server that sends more than the bound ends the transfer: the reply is not collected whole.
TEST_F(RequestTest, ACurrencyReplyBeyondTheBoundEndsTheTransfer)
{
    const std::string huge = RatesReply({{"AUD", "2"}}) + std::string(Network::kMaxCurrencyReplyBytes + 1, ' ');
    LocalHttpServer server([&](const Request&) { return Response{200, huge}; });
    Network::SetCurrencyFeedAddress(server.Base() + "/rates");
    Network::SetConnectionVerified(true);
    ErrorLog log;
    EXPECT_FALSE(Network::UpdateCurrencyConversionRates(nullptr));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].Find("larger than 4 MB"), wxNOT_FOUND) << log.errors[0];
    EXPECT_FALSE(m_db.HasConversionRate("AUD"));
    Network::SetCurrencyFeedAddress("");
}

TEST_F(RequestTest, FailedConnectionTestStopsARequestBeforeSending)
{
    Network::SetConnectionVerified(false);
    UseAddress(ClosedPort());
    LocalHttpServer server([](const Request&) { return Response{200, "x"}; });
    Network::SetCurrencyFeedAddress(server.Base() + "/rates");
    wxString error;
    EXPECT_FALSE(Network::UpdateCurrencyConversionRates(&error));
    EXPECT_EQ(error, "No network detected.");
    EXPECT_TRUE(server.Requests().empty());
    Network::SetCurrencyFeedAddress("");
}

TEST_F(RequestTest, SynchronousUpdateDownloadReportsServiceErrors)
{
    int status = 404;
    std::string body = "<zuvuvuz-error>No such file</zuvuvuz-error>";
    LocalHttpServer server([&](const Request& r) {
        if (r.body.find("vn7update.vup2") != std::string::npos && status == 200)
            return Response{200, "PACKAGE"};
        return Response{status, body};
    });
    m_db.SetGlobal("vtro.url2.download", server.Base() + "/download");
    const std::string folder = m_db.Folder().string();
    {
        ErrorLog log;
        EXPECT_FALSE(Network::LoadUpdateFile(folder, "vn7update.vup2", false, nullptr, nullptr));
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_EQ(log.errors[0], "File not found on Zuvuvuz update site.\n\nNo such file");
        EXPECT_FALSE(std::filesystem::exists(m_db.Folder() / "vn7update.vup2"));
        EXPECT_EQ(Network::GetLastResponseCode(), 404);
        EXPECT_TRUE(Network::IsConnectionVerified());
        const Request r = server.Requests().back();
        EXPECT_EQ(r.method, "POST");
        EXPECT_NE(r.body.find("name=\"file\""), std::string::npos);
        EXPECT_NE(r.body.find("name=\"md\"\r\n\r\n42"), std::string::npos);
    }
    {
        status = 403;
        body = "<html>denied</html>";
        ErrorLog log;
        EXPECT_FALSE(Network::LoadUpdateFile(folder, "vn7update.vup2", false, nullptr, nullptr));
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_EQ(log.errors[0], "Access to Zuvuvuz update site denied.\n\nHTTP error code: 403");
        // The server's error reply is no update file: nothing of it stays in the folder.
        EXPECT_FALSE(std::filesystem::exists(m_db.Folder() / "vn7update.vup2"));
    }
    {
        ErrorLog log;
        EXPECT_FALSE(Network::LoadUpdateFile(folder, "vn7update.vup2", true, nullptr, nullptr));
        EXPECT_TRUE(log.errors.empty()) << "quiet";
        EXPECT_FALSE(std::filesystem::exists(m_db.Folder() / "vn7update.vup2"));
    }
    status = 200;
    EXPECT_TRUE(Network::LoadUpdateFile(folder, "vn7update.vup2", true, nullptr, nullptr));
    EXPECT_EQ(ReadFileBytes(m_db.Folder() / "vn7update.vup2"), "PACKAGE");
}

// The error records of a failed transfer name the operation the user's request went through.
TEST_F(RequestTest, FailedTransfersNameTheirOperationInTheLog)
{
    LocalHttpServer server([&](const Request&) { return Response{404, "<html>gone</html>"}; });
    m_db.SetGlobal("vtro.url2.download", server.Base() + "/download");
    m_db.SetGlobal("vtro.url.support", server.Base() + "/support");
    {
        ErrorLog log;
        EXPECT_FALSE(Network::LoadUpdateFile(m_db.Folder().string(), "vn7update.vup2", false, nullptr, nullptr));
        ASSERT_EQ(log.errorFunctions.size(), 1u);
        EXPECT_EQ(log.errorFunctions[0], "LoadUpdateFile");
    }
    {
        ErrorLog log;
        EXPECT_FALSE(Network::SendSupportRequest("general", "x", nullptr));
        ASSERT_EQ(log.errorFunctions.size(), 1u);
        EXPECT_EQ(log.errorFunctions[0], "SendSupportRequest");
    }
}

TEST_F(RequestTest, SupportRequestPostsTheFormAndReportsErrors)
{
    int status = 200;
    std::string body = "thanks";
    LocalHttpServer server([&](const Request&) { return Response{status, body}; });
    m_db.SetGlobal("vtro.url.support", server.Base() + "/support");
    EXPECT_TRUE(Network::SendSupportRequest("general", wxString::FromUTF8("Pump ä broken"), nullptr));
    // The form is type, message and master-data version, in this order, and nothing else.
    const std::vector<FormPart> parts = FormParts(server.Requests().back());
    ASSERT_EQ(parts.size(), 3u);
    const std::vector<std::pair<std::string, std::string>> expected{
        {"type", "general"}, {"message", "Pump \xC3\xA4 broken"}, {"md", "42"}};
    for (size_t i = 0; i < parts.size(); ++i)
    {
        EXPECT_EQ(parts[i].name, expected[i].first);
        EXPECT_EQ(parts[i].value, expected[i].second);
        EXPECT_TRUE(parts[i].fileName.empty()) << parts[i].name;
    }
    EXPECT_EQ(Network::GetLastResponseCode(), 200);

    status = 500;
    body = "<zuvuvuz-error><![CDATA[Try later]]></zuvuvuz-error>";
    ErrorLog log;
    EXPECT_FALSE(Network::SendSupportRequest("general", "x", nullptr));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "Submitting your support request failed.\n\nTry later");
    EXPECT_EQ(Network::GetLastResponseCode(), 500);
}

TEST_F(RequestTest, DataSheetListsAreParsedWithReplacementLists)
{
    LocalHttpServer server([](const Request& r) {
        if (r.target == "/pds")
            return Response{200, "<list><pds language=\"de\" status=\"R\"/><PDS status=\"Q\"/>"
                                 "<pds language=\"xx\" status=\"R\"/><other/></list>"};
        return Response{200, "<list><product><language>EN-us</language><legalarea>de</legalarea>"
                             "<url>http://x/y.pdf</url><company>K</company></product>"
                             "<product><language>a</language></product><product><legalarea>fr</legalarea></product>"
                             "</list>"};
    });
    m_db.SetGlobal("pds.url2.list", server.Base() + "/pds");
    m_db.SetGlobal("msds.url2.list", server.Base() + "/msds list");
    m_db.SetGlobal("pds.language.repl", "de:deu|:en");
    m_db.SetGlobal("pds.status.repl", "R:released|R:final");
    m_db.SetGlobal("msds.language.repl", "a:b|b:c");
    std::vector<NetObjects::DataSheetInfo> pds, msds;
    EXPECT_TRUE(Network::LoadDataSheetLists("4711", pds, msds, nullptr));
    ASSERT_EQ(pds.size(), 3u);
    EXPECT_EQ(pds[0].language, "deu");
    EXPECT_EQ(pds[0].status, "final");
    EXPECT_EQ(pds[1].language, "en");
    EXPECT_EQ(pds[1].status, "unknown");
    EXPECT_EQ(pds[2].language, "en");
    ASSERT_EQ(msds.size(), 2u);
    EXPECT_EQ(msds[0].language, "en");
    EXPECT_EQ(msds[0].legalarea, "DE");
    EXPECT_EQ(msds[0].url, "http://x/y.pdf");
    EXPECT_EQ(msds[0].company, "K");
    EXPECT_EQ(msds[1].language, "c");
    bool sawPlus = false;
    for (const Request& r : server.Requests())
        sawPlus = sawPlus || r.target == "/msds+list";
    EXPECT_TRUE(sawPlus) << "blanks of the safety service address become +";
}

// A list the service answers with something that is not a list is a failure, logged at debug
// level; the error text holds only what the connection test wrote (here nothing).
TEST_F(RequestTest, UnreadableDataSheetListsFailWithADebugLine)
{
    LocalHttpServer server([](const Request&) { return Response{200, "<html>maintenance"}; });
    m_db.SetGlobal("pds.url2.list", server.Base() + "/pds");
    m_db.SetGlobal("msds.url2.list", server.Base() + "/msds");
    std::vector<NetObjects::DataSheetInfo> pds, msds;
    wxString error;
    const wxLogLevel level = wxLog::GetLogLevel();
    wxLog::SetLogLevel(wxLOG_Max);
    ErrorLog log;
    EXPECT_FALSE(Network::LoadDataSheetLists("4711", pds, msds, &error));
    wxLog::SetLogLevel(level);
    EXPECT_TRUE(pds.empty());
    EXPECT_TRUE(msds.empty());
    EXPECT_EQ(error, "");
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(log.debug, (std::vector<wxString>{"Product Data Sheet list invalid.",
                                                 "Material Safety Data Sheet list invalid."}));
}

// Sets an environment variable for one scope and puts back what stood there before.
class ScopedVariable
{
public:
    ScopedVariable(const char* name, const std::string& value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable()
    {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// Where no temporary file can be made for a list, the list is not requested: its reply would
// otherwise be written into ".xml" of the working folder and that file deleted afterwards. Each
// list fails as a failed request does, logged with its service's text and the cause; the product
// data sheets fall back to the copies kept in the user data folder.
TEST_F(RequestTest, ADataSheetListWithoutATemporaryFileIsNotRequested)
{
    LocalHttpServer server([](const Request&) {
        return Response{200, "<list><pds language=\"de\" status=\"R\"/>"
                             "<product><language>en</language></product></list>"};
    });
    m_db.SetGlobal("pds.url2.list", server.Base() + "/pds");
    m_db.SetGlobal("msds.url2.list", server.Base() + "/msds");
    struct Case
    {
        const char* name;
        const char* keptCopy; // a product data sheet in the user data folder, or none
        bool result;
        std::vector<std::string> pdsLanguages;
    };
    const Case cases[] = {
        {"no kept copy", nullptr, false, {}},
        {"a kept copy", "pds-4711-fr.pdf", true, {"fr"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::filesystem::path root = m_db.Folder() / (c.keptCopy ? "no-temp-copy" : "no-temp-none");
        const std::filesystem::path work = root / "work", home = root / "home";
        std::filesystem::create_directories(work);
        std::filesystem::create_directories(home);
        std::ofstream(work / ".xml") << "the user's own file";
        // A temporary folder that stands but takes no new file, whoever runs the test.
        ScopedVariable tmp("TMPDIR", "/proc");
        ScopedVariable homeDir("HOME", home.string());
        const std::filesystem::path userData = wxStandardPaths::Get().GetUserDataDir().utf8_string();
        if (c.keptCopy)
        {
            std::filesystem::create_directories(userData);
            std::ofstream(userData / c.keptCopy) << "%PDF-1.4";
        }
        const std::filesystem::path before = std::filesystem::current_path();
        std::filesystem::current_path(work);
        std::vector<NetObjects::DataSheetInfo> pds, msds;
        bool result = false;
        ErrorLog log;
        {
            wxString error;
            result = Network::LoadDataSheetLists("4711", pds, msds, &error);
            EXPECT_EQ(error, "");
        }
        std::filesystem::current_path(before);
        EXPECT_EQ(result, c.result);
        std::vector<std::string> languages;
        for (const NetObjects::DataSheetInfo& info : pds)
        {
            languages.push_back(info.language);
            EXPECT_EQ(info.status, "cached");
        }
        EXPECT_EQ(languages, c.pdsLanguages);
        EXPECT_TRUE(msds.empty());
        EXPECT_TRUE(server.Requests().empty()) << "no list was requested";
        EXPECT_EQ(ReadFileBytes(work / ".xml"), "the user's own file");
        const wxString cause = "\nCould not create a temporary file in /proc";
        EXPECT_EQ(log.errors,
                  (std::vector<wxString>{"Korvane Infovel error: Product data sheet currently not available." + cause,
                                         "Korvane Techvane error: Material safety data sheet currently not available." +
                                             cause}));
    }
}

// What the update site, the support service and the data-sheet services answer is read within
// bounds: a body of nested elements, one huge attribute or a body that never ends is refused with
// its reason; nothing of an oversized reply is kept, and each transfer stops near its bound.
TEST_F(RequestTest, CraftedServiceRepliesAreRefusedWithinTheirBounds)
{
    std::string nested = "<zuvuvuz-error>";
    while (nested.size() < 1400000) // 1.4 MB, within the size bound of an error reply
        nested += "<a>";
    const std::string hugeAttribute = "<zuvuvuz-error a=\"" + std::string(50u << 20, 'x') + "\">x</zuvuvuz-error>";
    enum class Body { Nested, HugeAttribute, Endless };
    enum class Service { Update, Support, DataSheetLists };
    struct Case
    {
        Service service;
        Body body;
        int status;
        const char* reason; // part of the message
        size_t bound;       // the bound that must stop the transfer
    };
    const size_t update = Network::kMaxUpdatePackageBytes, support = Network::kMaxServiceReplyBytes,
                 sheets = Network::kMaxDataSheetBytes;
    const Case cases[] = {
        {Service::Update, Body::Nested, 404, "\n\nHTTP error code: 404", update},
        {Service::Update, Body::HugeAttribute, 404, "\n\nThe reply is larger than 4 MB; the transfer was stopped.", update},
        {Service::Update, Body::Endless, 200, "\n\nThe reply is larger than 4 MB; the transfer was stopped.", update},
        {Service::Support, Body::Nested, 500, "\n\nHTTP error code: 500", support},
        {Service::Support, Body::HugeAttribute, 500, "\n\nThe reply is larger than 2 MB; the transfer was stopped.", support},
        {Service::Support, Body::Endless, 200, "\n\nThe reply is larger than 2 MB; the transfer was stopped.", support},
        {Service::DataSheetLists, Body::Nested, 200, "Material Safety Data Sheet list invalid.\nThe document nests deeper than 256 levels.", sheets},
        {Service::DataSheetLists, Body::HugeAttribute, 200, "The reply is larger than 32 MB; the transfer was stopped.",
         sheets},
        {Service::DataSheetLists, Body::Endless, 200, "The reply is larger than 32 MB; the transfer was stopped.",
         sheets},
    };
    const std::string folder = m_db.Folder().string();
    // One server for all cases: the catalogue's addresses are read once.
    const Case* current = &cases[0];
    LocalHttpServer server([&](const Request&) {
        const Case& c = *current;
        Response r{c.status, c.body == Body::Nested ? nested : c.body == Body::HugeAttribute ? hugeAttribute
                                                                                            : "<zuvuvuz-error>"};
        r.endless = c.body == Body::Endless;
        return r;
    });
    m_db.SetGlobal("vtro.url2.download", server.Base() + "/download");
    m_db.SetGlobal("vtro.url.support", server.Base() + "/support");
    m_db.SetGlobal("pds.url2.list", server.Base() + "/pds");
    m_db.SetGlobal("msds.url2.list", server.Base() + "/msds");
    size_t requestsBefore = 0, sentBefore = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.service) * 10 + int(c.body));
        current = &c;
        Network::SetConnectionVerified(true);
        ErrorLog log;
        wxString message;
        size_t requests = 1;
        switch (c.service)
        {
        case Service::Update:
            EXPECT_FALSE(Network::LoadUpdateFile(folder, "vn7update.vup2", false, nullptr, nullptr));
            ASSERT_EQ(log.errors.size(), 1u);
            message = log.errors[0];
            EXPECT_FALSE(message.StartsWith("LoadUpdateFile")) << message;
            // Neither what was written of a reply beyond the bound nor an error reply stays in the
            // download folder.
            EXPECT_FALSE(std::filesystem::exists(m_db.Folder() / "vn7update.vup2"));
            break;
        case Service::Support:
            EXPECT_FALSE(Network::SendSupportRequest("general", "x", nullptr));
            ASSERT_EQ(log.errors.size(), 1u);
            message = log.errors[0];
            EXPECT_TRUE(message.StartsWith("Submitting your support request failed.")) << message;
            break;
        case Service::DataSheetLists:
        {
            std::vector<NetObjects::DataSheetInfo> pds, msds;
            const wxLogLevel level = wxLog::GetLogLevel();
            wxLog::SetLogLevel(wxLOG_Max);
            EXPECT_FALSE(Network::LoadDataSheetLists("4711", pds, msds, &message));
            wxLog::SetLogLevel(level);
            EXPECT_TRUE(pds.empty());
            EXPECT_TRUE(msds.empty());
            // A list that is no document gives its reason in the debug line; a transfer
            // stopped at its bound in the error text.
            if (message.empty() && !log.debug.empty())
                message = log.debug.back();
            requests = 2;
            break;
        }
        }
        EXPECT_TRUE(message.EndsWith(c.reason)) << message;
        EXPECT_EQ(server.Requests().size() - requestsBefore, requests);
        // The transfer stopped near its bound, not at the server's own end of the endless body.
        EXPECT_LT(server.BodyBytesSent() - sentBefore, requests * (c.bound + (size_t{16} << 20)));
        requestsBefore = server.Requests().size();
        sentBefore = server.BodyBytesSent();
    }
}

TEST_F(RequestTest, DataSheetFileRequestGivesTheResponseCode)
{
    LocalHttpServer server([](const Request& r) {
        return r.body.find("\r\n\r\nde\r\n") != std::string::npos ? Response{200, "%PDF-1.4"} : Response{404, "no"};
    });
    m_db.SetGlobal("pds.url2.get", server.Base() + "/get");
    const std::string target = (m_db.Folder() / "sheet.pdf").string();
    int code = 0;
    EXPECT_TRUE(Network::LoadPdsFile("4711", "de", target, &code, nullptr));
    EXPECT_EQ(code, -1);
    EXPECT_EQ(ReadFileBytes(target), "%PDF-1.4");
    ErrorLog log;
    EXPECT_FALSE(Network::LoadPdsFile("4711", "fr", target, &code, nullptr));
    EXPECT_EQ(code, 404);
    EXPECT_TRUE(log.errors.empty());
    EXPECT_FALSE(Network::LoadPdsFile("4711", "fr", target, nullptr, nullptr));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "Korvane Infovel error: Product data sheet currently not available. (404)");
}

} // namespace
