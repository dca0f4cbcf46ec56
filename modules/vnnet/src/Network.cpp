/*
 * Runs the program's HTTP traffic: connection and proxy tests, update and setup downloads, data
 * sheets, support requests and currency rates. A transfer first goes through TestConnection, which
 * finds working proxy settings, stores them in the user parameters and remembers success in a
 * static flag. The transfer then builds an HttpSession, reads those parameters back through
 * SetProxyInfo and limits the size of the reply. A failure with code 0 or 407 clears the flag, so
 * the next transfer tests again. Replies are parsed by a bounded XML reader before they reach
 * lists or the project database.
 */
#include "vnnet/Network.h"

#include "vnnet/DownloadThread.h"
#include "vnnet/HttpSession.h"
#include "vnnet/ProxyInfo.h"

#include <vncommon/Files.h>
#include <vncore/NumberConverter.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vnproject/BoundedInput.h>
#include <vnproject/Cryptor.h>

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <utility>
#include <vector>

// Shared by all transfers: once true, TestConnection returns at once unless it is called with
// testOnly. CheckConnectionReset and a failed proxy authentication set it back to false.
bool Network::ms_connectionVerified = false;
// Holds the response code of the last unthreaded LoadFile, PostForm or SendSupportRequest that got
// as far as sending. Threaded downloads and the currency functions leave it unchanged.
int Network::ms_rcLast = 0;
wxString Network::ms_testAddress;
wxString Network::ms_currencyFeed;
bool Network::ms_initialised = false;
// While this is null, nobody can be asked for credentials: TestConnection then makes one attempt
// with the credentials it has, and ShowAuthenticationDialog returns false.
Network::CredentialPrompt Network::ms_credentialPrompt = nullptr;

namespace {

const char* const kDefaultTestAddress = "www.zuvuvuz-water.example/connectiontest.html";
const char* const kDefaultCurrencyFeed = "https://rates.zuvuvuz-water.example/operationalrates/xsql2XML.php";

// The user parameters hold their texts as UTF-8 (as the preferences write them), whatever the
// character set of the locale: converting through the locale would lose or garble every letter
// beyond ASCII where the locale's set has none.
std::string Narrow(const wxString& s)
{
    return s.utf8_string();
}

std::string GetText(const char* key)
{
    std::string value;
    ProjectDatabase::GetUserParameter(key, value, "");
    return value;
}

wxString GetWideText(const char* key)
{
    return wxString::FromUTF8(GetText(key));
}

bool GetBool(const char* key)
{
    bool value = false;
    ProjectDatabase::GetUserParameter(key, value, false);
    return value;
}

// The flag is stored as the word "true" or "false", the text form that GetBool later reads back as
// a bool.
void SetBool(const char* key, bool value)
{
    ProjectDatabase::SetUserParameter(key, std::string(value ? "true" : "false"));
}

// A port text read as a decimal number; anything else gives 0 (the protocol's usual port).
long ReadPort(const wxString& text)
{
    long port = 0;
    // ToLong fails when anything follows the digits, so "8080" gives 8080, while "8080x", "", "-1"
    // and "70000" all give 0.
    if (!text.ToLong(&port) || port < 0 || port > 65535)
        return 0;
    return port;
}

// The content of the element's first text or CDATA child.
wxString NodeText(const wxXmlNode* node)
{
    // A null node starts the loop with a null child and so gives an empty text, which lets callers
    // pass a root or child unchecked. Texts are not joined: for <a>x<b/>y</a> the result is "x".
    for (const wxXmlNode* c = node ? node->GetChildren() : nullptr; c; c = c->GetNext())
        if (c->GetType() == wxXML_TEXT_NODE || c->GetType() == wxXML_CDATA_SECTION_NODE)
            return c->GetContent();
    return wxString();
}

// A failed read gives an empty text instead of an exception, so callers can't tell a database
// failure from a parameter that is empty.
std::string GlobalParam(const char* key)
{
    try
    {
        return MasterDatabase::GetGlobalParameter(key).pvalue;
    }
    catch (const std::exception&)
    {
        return std::string();
    }
}

// The version is sent along as the "md" form field; when it can't be read the request still goes
// out, with 0.
int MasterVersion()
{
    try
    {
        return MasterDatabase::GetMasterVersion();
    }
    catch (const std::exception&)
    {
        return 0;
    }
}

std::string ToHex(const std::string& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    // The bytes must be taken as unsigned: a signed char above 0x7f would shift to a negative
    // value and index before the digit table. Byte 0x4f becomes "4f", high half first.
    for (unsigned char c : bytes)
    {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Reverses ToHex and takes letters of either case. An odd length is refused before the output is
// touched; a failure further on leaves the bytes decoded so far in it, so the result counts only
// when true is returned.
bool FromHex(const std::string& hex, std::string& bytes)
{
    if (hex.size() % 2)
        return false;
    bytes.clear();
    for (size_t i = 0; i < hex.size(); i += 2)
    {
        // Setting bit 32 turns an upper-case letter into its lower-case form, so 'F' and 'f' both
        // give 15. For "4f" the halves are 4 and 15, and 4 * 16 + 15 is 79.
        auto v = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (c | 32) - 'a' + 10; };
        const int hi = v(hex[i]), lo = v(hex[i + 1]);
        if (hi < 0 || hi > 15 || lo < 0 || lo > 15)
            return false;
        bytes += char(hi * 16 + lo);
    }
    return true;
}

} // namespace

// Turns a replacement list into two arrays of equal length, where keys[i] belongs to values[i].
// "de:German|en" gives the keys de, en and the values German, en: an item without a colon stands
// for itself. An empty list leaves both arrays empty.
void SplitKeyValueList(const wxString& list, wxArrayString& keys, wxArrayString& values)
{
    keys.clear();
    values.clear();
    if (list.empty())
        return;
    wxString rest = list;
    while (true)
    {
        const int sep = rest.Find('|');
        const wxString item = sep == wxNOT_FOUND ? rest : rest.Left(sep);
        if (item.Contains(":"))
        {
            // The key ends at the first colon and the value starts after the last one, so for
            // "a:b:c" the key is "a", the value is "c" and the middle part is dropped.
            keys.Add(item.BeforeFirst(':'));
            values.Add(item.AfterLast(':'));
        }
        else
        {
            keys.Add(item);
            values.Add(item);
        }
        if (sep == wxNOT_FOUND)
            break;
        // Cutting the item off makes the loop advance. An empty item between two separators is
        // still added as an empty key and value; just the one after a final separator is left out.
        rest = rest.Mid(sep + 1);
        if (rest.empty())
            break; // nothing follows a separator at the very end
    }
}

void Network::Initialize()
{
    ms_initialised = HttpSession::Init();
}

// Does nothing unless Initialize succeeded before, and clears the flag, so a second call can't
// shut the session library down twice.
void Network::Terminate()
{
    if (!ms_initialised)
        return;
    HttpSession::Shutdown();
    ms_initialised = false;
}

wxString Network::GetConnectionTestAddress()
{
    // An address set in the program wins over the environment variable, and that wins over the
    // built-in default. A variable that is set but empty counts as not set.
    if (!ms_testAddress.empty())
        return ms_testAddress;
    if (const char* env = std::getenv("ZUVUVUZ_CONNECTION_TEST_ADDRESS"); env && *env)
        return wxString::FromUTF8(env);
    return kDefaultTestAddress;
}

wxString Network::GetCurrencyFeedAddress()
{
    return ms_currencyFeed.empty() ? wxString(kDefaultCurrencyFeed) : ms_currencyFeed;
}

// The enciphered bytes can have any value, so they are written as hex digits to fit a text
// parameter. An empty password is stored as an empty text and not enciphered, which
// DecipherPassword maps back to an empty password.
std::string Network::EncipherPassword(const wxString& password)
{
    if (password.empty())
        return std::string();
    const auto utf8 = password.utf8_str();
    return ToHex(Cryptor::EncryptString(std::string(utf8.data(), utf8.length())));
}

wxString Network::DecipherPassword(const std::string& stored)
{
    std::string bytes;
    // An empty or malformed stored text ends here with an empty password, so the cipher never sees
    // input that isn't decoded hex.
    if (stored.empty() || !FromHex(stored, bytes))
        return wxString();
    return wxString::FromUTF8(Cryptor::DecryptString(bytes));
}

// TestConnection treats code 0 as no answer and 407 as a proxy that wants authentication. Both put
// the tested settings in doubt, so the next transfer has to test again. Other codes, such as 404,
// show that the server was reached and keep the flag.
void Network::CheckConnectionReset(int responseCode)
{
    if (responseCode == 0 || responseCode == 407)
        ms_connectionVerified = false;
}

void Network::RemoveFileIfExists(const wxString& path)
{
    if (wxFileExists(path))
        wxRemoveFile(path);
}

void Network::SetUserAgent(HttpSession& client)
{
    client.SetUserAgent(kUserAgent);
}

// Applies the stored proxy parameters to a session and must run before the transfer starts. It
// reads them afresh each time, so what TestConnection has just stored takes effect at once. It
// returns true on every path, also when no proxy is set.
bool Network::SetProxyInfo(HttpSession& client)
{
    if (!GetBool("proxy.use"))
        return true;
    const wxString httpServer(GetWideText("proxy.server.http"));
    const wxString httpPort(GetWideText("proxy.port.http"));
    const bool all = GetBool("proxy.protocol.all");
    const wxString httpsServer(GetWideText("proxy.server.https"));
    const wxString httpsPort(GetWideText("proxy.port.https"));
    const bool auth = GetBool("proxy.auth");

    if (client.GetBaseURL().Lower().StartsWith("https") && !all)
    {
        // With neither server nor port for https, the session goes out directly, even though a
        // proxy is in use for http. One of the two being filled is enough to switch the proxy on.
        if (httpsServer.empty() && httpsPort.empty())
            return true;
        client.UseProxy(true);
        client.SetProxyHost(httpsServer);
        client.SetProxyPort(ReadPort(httpsPort));
    }
    else
    {
        client.UseProxy(true);
        client.SetProxyHost(httpServer);
        client.SetProxyPort(ReadPort(httpPort));
    }
    if (auth)
    {
        client.SetProxyUsername(GetWideText("proxy.user"));
        client.SetProxyPassword(DecipherPassword(GetText("proxy.pswd")));
    }
    return true;
}

// Tests exactly the settings it is given and neither reads nor stores parameters, so
// TestConnection can try candidates before it commits to one. The result is the bare response
// code; TestConnection decides what 200, 407, 0 and the rest mean.
int Network::TestURL(const wxString& address, bool useProxy, const wxString& proxyHost, const wxString& proxyPort,
                     bool proxyAuth, const wxString& user, const wxString& password, bool verbose, wxString* protocol)
{
    HttpSession client(address, wxString(), wxString(), nullptr, -1, 0);
    if (useProxy)
    {
        client.UseProxy(true);
        client.SetProxyHost(proxyHost);
        client.SetProxyPort(ReadPort(proxyPort));
        if (proxyAuth)
        {
            client.SetProxyUsername(user);
            client.SetProxyPassword(password);
        }
    }
    SetUserAgent(client);
    if (verbose)
        client.SetVerbose(true);
    // Only the status counts; the page is a few bytes and no more of it is taken.
    client.SetMaxBodyBytes(kMaxServiceReplyBytes);
    wxMemoryOutputStream body;
    client.Get(body, wxString(), 5);
    const int code = client.GetResponseCode();
    if (verbose && protocol)
    {
        client.GetVerboseString(*protocol);
        *protocol += " - cURL Msg short: " + client.GetErrorString() + "\n - cURL Msg detail: " +
                     client.GetDetailedErrorString() + "\n";
    }
    return code;
}

// Works in up to three stages: the stored settings, then on code 0 the proxy settings found on the
// system, then on 407 from either stage the credentials. Settings are written once, at the end,
// and just when a later stage succeeded. With testOnly nothing is stored and a success isn't
// remembered, but the test always runs, even if the connection was verified before.
bool Network::TestConnection(bool interactive, bool testOnly, wxString* errorText, bool verbose, wxString* protocol)
{
    if (!testOnly && ms_connectionVerified)
        return true;
    bool result = true;
    bool useProxy = GetBool("proxy.use");
    wxString httpServer(GetWideText("proxy.server.http")), httpPort(GetWideText("proxy.port.http"));
    bool sameProxy = GetBool("proxy.protocol.all");
    wxString httpsServer(GetWideText("proxy.server.https")), httpsPort(GetWideText("proxy.port.https"));
    bool proxyAuth = GetBool("proxy.auth");
    wxString user(GetWideText("proxy.user"));
    wxString password = DecipherPassword(GetText("proxy.pswd"));
    bool store = false;
    const bool log = verbose && protocol;
    // Lines are dropped unless the caller asked for verbose output and gave a protocol to collect
    // it, so the code below can append without checking.
    auto append = [&](const wxString& line) {
        if (log)
            *protocol += line;
    };
    auto setError = [&](const wxString& text) {
        if (errorText)
            *errorText = text;
    };

    append("*** Zuvuvuz TestConnection (SSPI): Current settings\n");
    if (useProxy)
    {
        append(" - Proxy for HTTP: " + httpServer + ":" + httpPort + "\n");
        if (sameProxy)
            append(" - Proxy for HTTPS: Same proxy as for HTTP\n");
        else
            append(" - Proxy for HTTPS: " + httpsServer + ":" + httpsPort + "\n");
        if (proxyAuth)
            append(" - Proxy authentication for user: " + user + "\n");
        else
            append(" - No proxy authentication\n");
    }
    else
    {
        append(" - Direct connection without proxy\n");
    }
    append("*** Zuvuvuz TestConnection: Network activity protocol\n");
    append("*** Zuvuvuz TestConnection: Check with current settings\n");

    const wxString address = GetConnectionTestAddress();
    const int code =
        TestURL(address, useProxy, httpServer, httpPort, proxyAuth, user, password, verbose, protocol);
    bool authenticate = false;
    if (code == 200)
    {
        // The stored settings work as they are, so success is remembered and nothing needs to be
        // written back.
        if (!testOnly)
            ms_connectionVerified = true;
        return true;
    }
    // 407 means that the proxy answered, so the search for other proxy settings is skipped and
    // just the credentials are worked on. Any other code except 0 came from a reachable server,
    // where a different proxy isn't tried: the test fails at once.
    if (code == 407)
    {
        authenticate = true;
    }
    else if (code != 0)
    {
        setError(wxString::Format(_("Unexpected HTTP error code: %d."), code));
        return false;
    }
    else
    {
        // Storing is planned here and withdrawn below when the recheck fails, so the system's
        // settings replace the stored ones just after they have worked. If the recheck ends in
        // 407, the credential stage has the last word.
        store = !testOnly;
        ProxyInfo info(std::make_unique<ProxySettingsMSW>());
        const ProxySettingEntries found = info.GetProxySettings();
        int recheck = 0;
        if (found.m_http.m_valid || found.m_https.m_valid)
        {
            useProxy = true;
            // Equal server and port for both protocols are kept as one shared proxy and the https
            // pair is cleared. With proxy:8080 found for both, sameProxy becomes true and
            // SetProxyInfo later uses the http pair for https addresses as well.
            if (found.m_http.m_valid && found.m_https.m_valid && found.m_http.m_server == found.m_https.m_server &&
                found.m_http.m_port == found.m_https.m_port)
            {
                sameProxy = true;
                httpServer = found.m_http.m_server;
                httpPort = found.m_http.m_port;
                httpsServer.clear();
                httpsPort.clear();
            }
            else
            {
                sameProxy = false;
                httpServer = found.m_http.m_server;
                httpPort = found.m_http.m_port;
                httpsServer = found.m_https.m_server;
                httpsPort = found.m_https.m_port;
            }
            append("*** Zuvuvuz TestConnection: Recheck with proxy (SSO or no authentication required)\n");
            // Authentication is switched on with an empty user and password, so that a proxy that
            // accepts single sign-on can let the request through before the user is asked for
            // anything.
            recheck = TestURL(address, true, httpServer, httpPort, true, wxString(), wxString(), verbose, protocol);
        }
        else
        {
            // The system names no proxy, so a stored one may be the reason for the failure. A
            // direct connection is tried, and if it works, proxy.use is stored as false.
            useProxy = false;
            append("*** Zuvuvuz TestConnection: Recheck without proxy\n");
            recheck = TestURL(address, false, wxString(), wxString(), false, wxString(), wxString(), verbose, protocol);
        }
        if (recheck == 200)
        {
            if (!testOnly)
                ms_connectionVerified = true;
        }
        else if (recheck == 407)
        {
            authenticate = true;
        }
        else if (recheck == 0)
        {
            // Nothing works: the stored settings stay as they are (a failed test must not switch
            // the user's proxy off).
            result = false;
            store = false;
            setError(_("No network detected."));
        }
        else
        {
            result = false;
            store = false;
            setError(wxString::Format(_("Unexpected HTTP error code: %d."), recheck));
        }
    }

    if (authenticate)
    {
        proxyAuth = true;
        wxString errorLine;
        int authCode = 0;
        // The user ends the loop with Cancel or with working credentials; a non-interactive
        // run tries the stored ones once.
        while (true)
        {
            // Marks an attempt made with freshly typed credentials. It is reset in each round, and
            // an attempt without it is the last one.
            bool entered = false;
            if (interactive)
            {
                // Shown again after an empty field, the dialog holds what the user typed.
                wxString shownUser = user, shownPassword = password;
                // The inner loop repeats until both fields are filled or the user cancels. Without
                // a prompt function it is skipped, and the credentials read from the parameters
                // are tried once.
                while (ms_credentialPrompt)
                {
                    wxString enteredUser, enteredPassword;
                    if (!ms_credentialPrompt(shownUser, shownPassword, errorLine, enteredUser, enteredPassword))
                    {
                        // Cancel clears both texts, so the one attempt that still follows runs
                        // with empty credentials. Because entered stays false, the outer loop ends
                        // after it, whatever the proxy answers.
                        user.clear();
                        password.clear();
                        break;
                    }
                    if (enteredUser.empty() || enteredPassword.empty())
                    {
                        errorLine = _("User ID or password empty.");
                        shownUser = enteredUser;
                        shownPassword = enteredPassword;
                        continue;
                    }
                    user = enteredUser;
                    password = enteredPassword;
                    entered = true;
                    break;
                }
            }
            append("*** Zuvuvuz TestConnection: Check with proxy and authentication\n");
            authCode = TestURL(address, true, httpServer, httpPort, true, user, password, verbose, protocol);
            // The text is set before the next round, so the prompt shown again tells the user why
            // the last input was not accepted.
            if (authCode != 200)
                errorLine = _("User ID or password invalid.");
            if (!entered || authCode == 200)
                break;
        }
        if (authCode != 200)
        {
            result = false;
            store = false;
            // A refused login also cancels an earlier success, and does so with testOnly as well:
            // the next transfer has to go through the test again.
            ms_connectionVerified = false;
            setError(wxString::Format(_("Proxy authentication failed. HTTP error: %d"), authCode));
        }
        else
        {
            result = true;
            if (!testOnly)
            {
                // After a successful login the settings are stored even when the first stage led
                // straight here, because the user may have typed new credentials and proxyAuth is
                // now true.
                ms_connectionVerified = true;
                store = true;
            }
        }
    }

    // The parameters are written together, so server, port, flags and credentials come from the
    // same successful attempt. SetProxyInfo reads these same keys for the transfers that follow.
    if (store)
    {
        SetBool("proxy.use", useProxy);
        ProjectDatabase::SetUserParameter("proxy.server.http", Narrow(httpServer));
        ProjectDatabase::SetUserParameter("proxy.port.http", Narrow(httpPort));
        SetBool("proxy.protocol.all", sameProxy);
        ProjectDatabase::SetUserParameter("proxy.server.https", Narrow(httpsServer));
        ProjectDatabase::SetUserParameter("proxy.port.https", Narrow(httpsPort));
        SetBool("proxy.auth", proxyAuth);
        ProjectDatabase::SetUserParameter("proxy.user", Narrow(user));
        ProjectDatabase::SetUserParameter("proxy.pswd", EncipherPassword(password));
    }
    return result;
}

// Asks for the proxy credentials and stores them without testing them. It repeats until both
// fields are filled and returns false, with nothing stored, on Cancel or without a prompt
// function. The other proxy parameters stay as they are.
bool Network::ShowAuthenticationDialog()
{
    wxString user(GetWideText("proxy.user"));
    wxString password = DecipherPassword(GetText("proxy.pswd"));
    wxString errorLine;
    while (true)
    {
        wxString enteredUser, enteredPassword;
        if (!ms_credentialPrompt || !ms_credentialPrompt(user, password, errorLine, enteredUser, enteredPassword))
            return false;
        user = enteredUser;
        password = enteredPassword;
        if (!user.empty() && !password.empty())
        {
            ProjectDatabase::SetUserParameter("proxy.user", Narrow(user));
            ProjectDatabase::SetUserParameter("proxy.pswd", EncipherPassword(password));
            return true;
        }
        errorLine = _("User ID or password empty.");
    }
}

bool Network::ReadServiceError(wxInputStream& in, wxString& detail)
{
    // The reply comes from whoever answers: read within a bound by the guarded reader, so that
    // it can exhaust neither the memory nor the stack, nor hold the program up.
    if (!in.IsOk())
        return false;
    wxXmlDocument doc;
    wxString problem;
    // The root's name tells a service error from any other XML, such as a page sent by a proxy. On
    // false the detail text is left untouched, and callers put the response code there instead.
    if (!bounded_input::LoadXml(doc, in, problem, kMaxServiceReplyBytes) || !doc.GetRoot() ||
        doc.GetRoot()->GetName() != "zuvuvuz-error")
        return false;
    detail = NodeText(doc.GetRoot());
    return true;
}

// Fetches one file by form post, either itself or through the given thread. With a thread it
// returns after handing the work over and reports the thread's result in threadResult; without one
// it waits, logs a failure unless quiet, and removes an error reply from the folder. threadResult
// must not be null.
bool Network::LoadFile(const wxString& folder, const wxString& fileName, const char* addressKey,
                       std::uint64_t maxBytes, bool quiet, bool interactive, DownloadThread* thread, long flags,
                       wxString* errorText, int* threadResult)
{
    if (!TestConnection(interactive, false, errorText, false, nullptr))
    {
        *threadResult = TRANSFER_THREAD_NO_OUTPUT;
        return false;
    }
    const wxString target = wxFileName(folder, fileName).GetFullPath();
    const wxString address = wxString::FromUTF8(GlobalParam(addressKey));
    const int version = MasterVersion();
    auto* session = new HttpSession(address, wxString(), wxString(), nullptr, -1, 0);
    SetUserAgent(*session);
    SetProxyInfo(*session);
    session->SetMaxBodyBytes(maxBytes);
    session->AddFormW(true, "file", fileName);
    session->AddFormW(false, "md", wxString::Format("%d", version));

    // On this path ms_rcLast, the error message and the clean-up below are all skipped: the result
    // covers what Download reports, and what happens later reaches the caller through the thread's
    // events.
    if (thread)
    {
        session->SetEvtHandler(thread->GetEventReceiver(), thread->GetEventId());
        session->SetFlags(flags);
        // The session goes over to the thread here. It is not deleted on this path, unlike at the
        // end of the unthreaded one.
        thread->SetCurlSession(session, TRANSFER_HTTP_POST, true);
        *threadResult = thread->Download(target);
        return *threadResult == TRANSFER_THREAD_NO_ERROR;
    }

    const bool ok = session->Post(target);
    ms_rcLast = session->GetResponseCode();
    if (!ok)
    {
        CheckConnectionReset(ms_rcLast);
        if (!quiet)
        {
            wxString message;
            if (ms_rcLast == 403)
                message = _("Access to Zuvuvuz update site denied.");
            else if (ms_rcLast == 404)
                message = _("File not found on Zuvuvuz update site.");
            else
                message = _("Failed to connect to Zuvuvuz update site.");
            wxString detail;
            if (session->BodyTooLarge())
                detail = session->GetErrorString(); // nothing of the reply was kept
            else
            {
                // Silences the system's own message when the target can't be opened. It sits in
                // this inner block on purpose: if it lived until the log call below, that message
                // would be suppressed too.
                wxLogNull noOpenError;
                // The failed transfer may have written the server's error document into the
                // target, so the explanation is read from there. The stream closes at the end of
                // this block, before the file is removed, as Windows would refuse to delete an
                // open file.
                wxFileInputStream in(target);
                if (!in.IsOk() || !ReadServiceError(in, detail))
                    detail = _("HTTP error code") + wxString::Format(": %d", ms_rcLast);
            }
            message += "\n\n" + detail;
            // Only the update package is fetched without a thread; its record names that request.
            wxLogger(wxLOG_Error, __FILE__, __LINE__, "LoadUpdateFile", wxLOG_COMPONENT).Log("%s", message);
        }
        // The server's error reply (an HTTP error status) is no update file: nothing of it stays
        // in the folder.
        wxLogNull noRemoveError;
        // This has to come after the error text was read, since the same file holds it.
        if (ms_rcLast >= 400 && wxFileExists(target))
            wxRemoveFile(target);
    }
    delete session;
    return ok;
}

// A quiet update check also never asks for credentials, because interactive is the opposite of
// quiet: a background check can't open a dialog.
bool Network::LoadUpdateFile(const wxString& folder, const wxString& fileName, bool quiet, DownloadThread* thread,
                             wxString* errorText)
{
    int threadResult = 0;
    return LoadFile(folder, fileName, "vtro.url2.download", kMaxUpdatePackageBytes, quiet, !quiet, thread,
                    TRANSFER_BEGIN_END_EVENTS, errorText, &threadResult);
}

TransferThreadError Network::LoadSetupFile(const wxString& folder, const wxString& fileName, DownloadThread* thread,
                                           wxString* errorText)
{
    // Setup files are fetched through a thread and not otherwise, so without one the call ends
    // before any connection test.
    if (!thread)
        return TRANSFER_THREAD_NO_OUTPUT;
    int threadResult = 0;
    // The bool result is not needed: on the threaded path LoadFile fills threadResult both when
    // the connection test fails and when the download is handed over.
    LoadFile(folder, fileName, "vtro.url2.dlsetup", kMaxSetupFileBytes, true, true, thread,
             TRANSFER_BEGIN_END_EVENTS | TRANSFER_PROGRESS_EVENTS, errorText, &threadResult);
    return static_cast<TransferThreadError>(threadResult);
}

// Sends the names and values as a form and writes the reply to the target. names[i] goes with
// values[i]; a name without a value is sent empty. A responseCode pointer turns logging off, since
// the caller then reports the failure itself; without one the failure is logged here.
bool Network::PostForm(const wxString& address, const wxString& target, const wxArrayString& names,
                       const wxArrayString& values, int* responseCode, wxString* errorText,
                       const wxString& failureText)
{
    // The value -1 stays when the connection test fails, and tells the caller that no request was
    // sent. It also stays after a successful post, as the code is written just on failure.
    if (responseCode)
        *responseCode = -1;
    if (!TestConnection(true, false, errorText, false, nullptr))
        return false;
    HttpSession client(address, wxString(), wxString(), nullptr, -1, 0);
    SetUserAgent(client);
    SetProxyInfo(client);
    for (size_t i = 0; i < names.size(); ++i)
        client.AddFormW(i == 0, names[i], i < values.size() ? values[i] : wxString());
    // A data sheet or a list of them is a few megabytes; more is stopped and not kept.
    client.SetMaxBodyBytes(kMaxDataSheetBytes);
    const bool ok = client.Post(target);
    if (!ok)
    {
        const int code = client.GetResponseCode();
        CheckConnectionReset(code);
        // A reply stopped at the size bound needs its own explanation, because the response code
        // alone may look like a success. The reason also goes into errorText, which otherwise
        // keeps what the connection test left there.
        const wxString reason = client.BodyTooLarge() ? "\n" + client.GetErrorString() : wxString();
        if (responseCode)
            *responseCode = code;
        else
            wxLogError("%s", failureText + wxString::Format(" (%d)", code) + reason);
        if (errorText && !reason.empty())
            *errorText = failureText + reason;
    }
    ms_rcLast = client.GetResponseCode();
    return ok;
}

bool Network::GetInfovelFile(const wxString& address, const wxString& target, const wxArrayString& names,
                             const wxArrayString& values, int* responseCode, wxString* errorText)
{
    return PostForm(address, target, names, values, responseCode, errorText,
                    _("Korvane Infovel error: Product data sheet currently not available."));
}

bool Network::GetTechvaneFile(const wxString& address, const wxString& target, const wxArrayString& names,
                              const wxArrayString& values, int* responseCode, wxString* errorText)
{
    // The address comes from a parameter that may contain spaces, which aren't allowed in a URL,
    // so "a b" is sent as "a+b". The copy keeps the caller's address unchanged.
    wxString spaced = address;
    spaced.Replace(" ", "+");
    return PostForm(spaced, target, names, values, responseCode, errorText,
                    _("Korvane Techvane error: Material safety data sheet currently not available."));
}

bool Network::LoadDataSheetLists(const wxString& productId, std::vector<NetObjects::DataSheetInfo>& pdsList,
                                 std::vector<NetObjects::DataSheetInfo>& msdsList, wxString* errorText)
{
    // Both calls are made before the results are combined. Written as one expression with ||, a
    // successful first list would keep the second from being loaded. One list is enough for
    // success.
    const bool pds = LoadPdsList(productId, pdsList, errorText);
    const bool msds = LoadMsdsList(productId, msdsList, errorText);
    return pds || msds;
}

namespace {
wxString Replace(const wxString& value, const wxArrayString& keys, const wxArrayString& values,
                 const wxString& fallback)
{
    wxString result = fallback;
    // The loop doesn't stop at a match, so the last of several equal keys wins. A value without a
    // matching key gives the fallback and not the value itself.
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == value)
            result = values[i];
    return result;
}

// A data-sheet list as the service wrote it into the file: read within the data-sheet bound by
// the guarded reader before anything looks at it. False (with the bound's reason after a line
// break, empty for a list that is no XML) when it is no document.
bool LoadList(const wxString& path, wxXmlDocument& doc, wxString& problem)
{
    wxLogNull quiet;
    wxFileInputStream in(path);
    wxString reason;
    if (in.IsOk() && bounded_input::LoadXml(doc, in, reason, Network::kMaxDataSheetBytes) && doc.GetRoot())
        return true;
    problem = reason.empty() ? wxString() : "\n" + reason;
    return false;
}

// The file a data-sheet list is written into, in the system's temporary folder. Empty, with the
// service's failure text and the cause logged, when none can be made there: without it the list is
// not requested, as its reply has nowhere to go.
wxString ListFile(const wxString& failureText)
{
    try
    {
        // The silencer ends when the exception leaves the try block, so it is already gone when
        // the handler logs the cause.
        wxLogNull quiet; // the cause is logged once below, after the service's text
        return Files::CreateTempFile("xml", wxFileName::GetTempDir());
    }
    catch (const std::runtime_error& e)
    {
        wxLogError("%s", failureText + "\n" + wxString::FromUTF8(e.what()));
        return wxString();
    }
}
} // namespace

// Asks the service for the product's data sheets and lists language and status of each. If the
// request fails, PDF files kept in the user data folder are listed instead, with the status
// "cached". A reply that arrives but can't be read is a failure and doesn't lead to the kept
// files.
bool Network::LoadPdsList(const wxString& productId, std::vector<NetObjects::DataSheetInfo>& list,
                          wxString* errorText)
{
    list.clear();
    wxArrayString langKeys, langValues, statusKeys, statusValues;
    SplitKeyValueList(wxString::FromUTF8(GlobalParam("pds.language.repl")), langKeys, langValues);
    SplitKeyValueList(wxString::FromUTF8(GlobalParam("pds.status.repl")), statusKeys, statusValues);
    const wxString temp = ListFile(_("Korvane Infovel error: Product data sheet currently not available."));
    wxArrayString names, values;
    names.Add("prodid");
    values.Add(productId);
    // Stays false for an unreadable list. A readable one without entries still counts as success,
    // with an empty list.
    bool result = false;
    // Without a file for the reply the request fails before it is sent: the kept copies stand in.
    if (!temp.empty() && GetInfovelFile(wxString::FromUTF8(GlobalParam("pds.url2.list")), temp, names, values,
                                        nullptr, errorText))
    {
        wxXmlDocument doc;
        wxString problem;
        const bool loaded = LoadList(temp, doc, problem);
        // An unreadable list is a failure (false), logged at debug level with the bound's reason;
        // the error text stays what the connection and the transfer wrote into it.
        if (!loaded)
            wxLogGeneric(wxLOG_Debug, "%s", _("Product Data Sheet list invalid.") + problem);
        else
        {
            // Looks at the root's direct children and skips other nodes, such as white space or
            // comments. A missing attribute reads as empty and so normally ends in the fallback:
            // "unknown" for the status, "en" for the language.
            for (wxXmlNode* n = doc.GetRoot()->GetChildren(); n; n = n->GetNext())
            {
                if (n->GetType() != wxXML_ELEMENT_NODE || n->GetName().Lower() != "pds")
                    continue;
                const wxString status = Replace(n->GetAttribute("status"), statusKeys, statusValues, "unknown");
                const wxString lang = Replace(n->GetAttribute("language"), langKeys, langValues, "en");
                list.emplace_back(Narrow(lang), "", "", Narrow(status), "");
            }
            result = true;
        }
    }
    else
    {
        const wxString folder = wxStandardPaths::Get().GetUserDataDir();
        wxDir dir;
        wxLogNull quiet;
        if (wxDirExists(folder) && dir.Open(folder))
        {
            wxString file;
            for (bool more = dir.GetFirst(&file, "pds-" + productId + "-*.pdf", wxDIR_FILES); more;
                 more = dir.GetNext(&file))
            {
                // The language stands between the last dash and the last dot. In "pds-123-de.pdf"
                // the dash is at 7 and the dot at 10, so Mid(8, 2) gives "de". Searching from the
                // end keeps dashes in the product number from disturbing this.
                const int dash = file.Find('-', true), dot = file.Find('.', true);
                wxString lang = (dash == wxNOT_FOUND || dot == wxNOT_FOUND || dot < dash)
                                    ? wxString("en")
                                    : file.Mid(dash + 1, dot - dash - 1);
                list.emplace_back(Narrow(lang), "", "", "cached", "");
            }
        }
        result = !list.empty();
    }
    // Both branches meet here, so the reply file doesn't stay in the temporary folder. When none
    // could be made the name is empty and nothing is removed.
    RemoveFileIfExists(temp);
    return result;
}

// Works like LoadPdsList, but has no kept files to fall back on: a failed request gives false and
// an empty list. The data stand in child elements here, not in attributes.
bool Network::LoadMsdsList(const wxString& productId, std::vector<NetObjects::DataSheetInfo>& list,
                           wxString* errorText)
{
    list.clear();
    wxArrayString langKeys, langValues;
    SplitKeyValueList(wxString::FromUTF8(GlobalParam("msds.language.repl")), langKeys, langValues);
    const wxString temp =
        ListFile(_("Korvane Techvane error: Material safety data sheet currently not available."));
    wxArrayString names, values;
    names.Add("uvp");
    values.Add(productId);
    bool result = false;
    if (!temp.empty() && GetTechvaneFile(wxString::FromUTF8(GlobalParam("msds.url2.list")), temp, names,
                                         values, nullptr, errorText))
    {
        wxXmlDocument doc;
        wxString problem;
        const bool loaded = LoadList(temp, doc, problem);
        if (!loaded)
            wxLogGeneric(wxLOG_Debug, "%s", _("Material Safety Data Sheet list invalid.") + problem);
        else
        {
            for (wxXmlNode* n = doc.GetRoot()->GetChildren(); n; n = n->GetNext())
            {
                if (n->GetType() != wxXML_ELEMENT_NODE || n->GetName().Lower() != "product")
                    continue;
                wxString lang, area, url, company;
                for (wxXmlNode* c = n->GetChildren(); c; c = c->GetNext())
                {
                    const wxString name = c->GetName().Lower();
                    if (name == "language")
                    {
                        // Just the part before the first dash counts, in lower case, so "DE-AT"
                        // becomes "de" before it is looked up. Unlike in LoadPdsList, a language
                        // without a replacement is kept.
                        lang = NodeText(c).Lower().BeforeFirst('-');
                        for (size_t i = 0; i < langKeys.size(); ++i)
                            if (langKeys[i] == lang)
                                lang = langValues[i];
                    }
                    else if (name == "legalarea")
                        area = NodeText(c).Upper();
                    else if (name == "url")
                        url = NodeText(c);
                    else if (name == "company")
                        company = NodeText(c);
                }
                // The language is what an entry is told apart by, so a product without one is left
                // out. Missing area, address or company are kept as empty texts.
                if (!lang.empty())
                    list.emplace_back(std::string(lang.utf8_str()), std::string(area.utf8_str()),
                                      std::string(url.utf8_str()), "", std::string(company.utf8_str()));
            }
            result = true;
        }
    }
    RemoveFileIfExists(temp);
    return result;
}

bool Network::LoadPdsFile(const wxString& productId, const wxString& language, const wxString& target,
                          int* responseCode, wxString* errorText)
{
    wxArrayString names, values;
    names.Add("prodid");
    values.Add(productId);
    names.Add("language");
    values.Add(language);
    return GetInfovelFile(wxString::FromUTF8(GlobalParam("pds.url2.get")), target, names, values, responseCode,
                          errorText);
}

// The four form fields identify one document. A failure is logged just when responseCode is null,
// as PostForm decides.
bool Network::LoadMsdsFile(const wxString& productId, const wxString& language, const wxString& legalArea,
                           const wxString& documentAddress, const wxString& target, int* responseCode,
                           wxString* errorText)
{
    wxArrayString names, values;
    names.Add("uvp");
    values.Add(productId);
    names.Add("language");
    values.Add(language);
    names.Add("legalarea");
    values.Add(legalArea);
    names.Add("msdsurl");
    values.Add(documentAddress);
    return GetTechvaneFile(wxString::FromUTF8(GlobalParam("msds.url2.get")), target, names, values, responseCode,
                           errorText);
}

bool Network::SendSupportRequest(const wxString& type, const wxString& message, wxString* errorText)
{
    const wxString address = wxString::FromUTF8(GlobalParam("vtro.url.support"));
    const int version = MasterVersion();
    if (!TestConnection(true, false, errorText, false, nullptr))
        return false;
    HttpSession client(address, wxString(), wxString(), nullptr, -1, 0);
    SetUserAgent(client);
    SetProxyInfo(client);
    client.AddFormW(true, "type", type);
    client.AddFormW(false, "message", message);
    // The form is the request and nothing else: no reply address, project or protocol leaves
    // the computer with it.
    client.AddFormW(false, "md", wxString::Format("%d", version));
    // The answer is a line of text; a reply beyond the bound is stopped, not collected.
    client.SetMaxBodyBytes(kMaxServiceReplyBytes);
    wxMemoryOutputStream reply;
    const bool ok = client.Post(reply);
    if (!ok)
    {
        const int code = client.GetResponseCode();
        CheckConnectionReset(code);
        wxString detail;
        // The stream reads what the reply has collected so far, so a partial or empty answer is
        // possible. ReadServiceError then gives false and the response code is shown instead.
        wxMemoryInputStream in(reply);
        if (client.BodyTooLarge())
            detail = client.GetErrorString();
        else if (!ReadServiceError(in, detail))
            detail = _("HTTP error code") + wxString::Format(": %d", code);
        wxLogError("%s", _("Submitting your support request failed.") + "\n\n" + detail);
    }
    ms_rcLast = client.GetResponseCode();
    return ok;
}

// Fetches and stores the rates in one blocking call. StartCurrencyRateDownload and
// FinishCurrencyRateDownload do the same work split around a thread, and both ways end in
// StoreCurrencyConversionRates.
bool Network::UpdateCurrencyConversionRates(wxString* errorText)
{
    if (!TestConnection(true, false, errorText, false, nullptr))
        return false;
    HttpSession client(GetCurrencyFeedAddress(), wxString(), wxString(), nullptr, -1, 0);
    SetUserAgent(client);
    SetProxyInfo(client);
    client.SetMaxBodyBytes(kMaxCurrencyReplyBytes);
    BoundedMemoryOutputStream reply(kMaxCurrencyReplyBytes);
    if (!client.Get(reply, wxString(), -1))
    {
        const int code = client.GetResponseCode();
        // An oversized reply is checked first, because the server did answer: the connection stays
        // verified, and the message names the size. Shifting by 20 bits turns bytes into MB, so
        // 4194304 is shown as 4.
        if (reply.Exceeded() || client.BodyTooLarge())
        {
            wxLogError("%s", _("Invalid data received from currency server.") + "\n" +
                                 wxString::Format(_("The reply is larger than %zu MB."), kMaxCurrencyReplyBytes >> 20));
            return false;
        }
        CheckConnectionReset(code);
        wxLogError("%s", _("Failed to connect to the currency server.") + wxString::Format(" (%d)", code));
        return false;
    }
    // The error text is the connection test's alone: a refused reply is logged here, once, and
    // the caller's "failed" box follows from the empty text.
    wxMemoryInputStream in(reply);
    return StoreCurrencyConversionRates(in, nullptr);
}

// Second half of the threaded download, to be called with its outcome. A failed transfer or a null
// reply is logged and stores nothing; otherwise the collected reply is parsed and stored here.
bool Network::FinishCurrencyRateDownload(bool transferred, int responseCode, wxMemoryOutputStream* reply)
{
    if (!transferred || !reply)
    {
        CheckConnectionReset(responseCode);
        wxLogError("%s", _("Failed to connect to the currency server.") + wxString::Format(" (%d)", responseCode));
        return false;
    }
    wxMemoryInputStream in(*reply);
    return StoreCurrencyConversionRates(in, nullptr);
}

// Returns the running thread, or null when nothing was started. In that case the connection test
// has filled errorText, or the failed start has already been logged.
DownloadThread* Network::StartCurrencyRateDownload(wxEvtHandler* receiver, int id, wxOutputStream* out,
                                                   wxString* errorText)
{
    // The connection test may ask for proxy credentials: it runs here, on the GUI thread.
    if (!TestConnection(true, false, errorText, false, nullptr))
        return nullptr;
    auto* session = new HttpSession(GetCurrencyFeedAddress(), wxString(), wxString(), receiver, id,
                                    TRANSFER_BEGIN_END_EVENTS);
    SetUserAgent(*session);
    SetProxyInfo(*session);
    session->SetMaxBodyBytes(kMaxCurrencyReplyBytes);
    auto* thread = new DownloadThread(receiver, id);
    // From here on the session belongs to the thread, so the failure branch below deletes the
    // thread alone and not the session as well.
    thread->SetCurlSession(session, TRANSFER_HTTP_GET, true);
    if (thread->Download(GetCurrencyFeedAddress(), out) != TRANSFER_THREAD_NO_ERROR)
    {
        delete thread;
        // A transfer that never started got no answer: it ends as a failed download, logged
        // here with the error text left to the connection test, so the page's "failed" box
        // follows the log entry.
        FinishCurrencyRateDownload(false, 0, nullptr);
        return nullptr;
    }
    return thread;
}

size_t BoundedMemoryOutputStream::OnSysWrite(const void* buffer, size_t size)
{
    // Comparing with the space left avoids the overflow that adding the two sizes could cause, and
    // works because m_written never passes m_limit. With a limit of 10 and 8 written, a block of 3
    // is refused whole: nothing of it is stored, and the write error stops the transfer.
    if (size > m_limit - m_written)
    {
        m_exceeded = true;
        m_lasterror = wxSTREAM_WRITE_ERROR;
        return 0;
    }
    const size_t n = wxMemoryOutputStream::OnSysWrite(buffer, size);
    m_written += n;
    return n;
}

// Parses the reply without touching the database. It goes through the records twice, because the
// EUR record may stand anywhere and its rate is needed to convert the others. Structural errors
// and a bad EUR rate refuse the whole reply; most other bad rates are named in skipped and left
// out.
bool Network::ReadCurrencyRates(wxInputStream& in, std::vector<std::pair<std::string, double>>& rates,
                                wxString& skipped, wxString& error)
{
    rates.clear();
    skipped.clear();
    auto fail = [&error](const wxString& message) {
        error = message;
        return false;
    };
    // The reply comes from outside: read within a bound and parsed by the guarded reader, so
    // that a crafted one can neither exhaust the memory nor the stack.
    std::string bytes;
    if (!bounded_input::ReadAtMost(in, kMaxCurrencyReplyBytes, bytes))
        return fail(_("Invalid data received from currency server.") + "\n" +
                    wxString::Format(_("The reply is larger than %zu MB."), kMaxCurrencyReplyBytes >> 20));
    wxXmlDocument doc;
    wxString problem;
    if (!bounded_input::LoadXml(doc, bytes.data(), bytes.size(), problem))
        // A reply that is no rate list is a failed update, not a successful one.
        return fail(problem.empty() ? wxString(_("Invalid data received from currency server."))
                                    : _("Invalid data received from currency server.") + "\n" + problem);
    // The document has its own copy of the content by now, so the raw reply is released before the
    // records are processed.
    bytes.clear();
    const wxXmlNode* root = doc.GetRoot();
    if (!root || root->GetName() != "UN_OPERATIONAL_RATES_DATASET")
        return fail(_("Not well formed response from currency server."));
    const NumberConverter converter(true, '.', ',');
    auto text = [](const wxXmlNode* n) {
        wxString t = NodeText(n);
        t.Trim(true);
        return t;
    };
    // A usable rate is a finite number above 0: 0 would divide by zero in every conversion,
    // a negative or infinite one would turn costs into nonsense.
    auto usable = [](double rate) { return std::isfinite(rate) && rate > 0.0; };
    auto subnormal = [](double rate) { return std::fpclassify(rate) == FP_SUBNORMAL; };
    // No currency is worth a millionth of a EUR or less, nor a billion EUR or more: a rate beyond
    // that is a broken feed, and every cost converted with it would be nonsense.
    auto inRange = [](double rate) { return rate >= kMinCurrencyRate && rate <= kMaxCurrencyRate; };
    // A rate is written as a plain number: digits (grouped by three with "," where grouped at
    // all), at most one point and an exponent. Text such as "1,5" or "0,91" (a decimal comma,
    // which ignoring the group separator would read as 15 and 91), "inf", "nan" or nothing is no
    // rate.
    auto plain = [](const wxString& t) {
        const std::string s = Narrow(t);
        std::size_t i = 0, digits = 0;
        const auto isDigit = [&s](std::size_t k) { return k < s.size() && std::isdigit(static_cast<unsigned char>(s[k])); };
        while (isDigit(i))
            ++i, ++digits;
        if (i < s.size() && s[i] == ',') {
            // A grouped number starts with one to three digits and each comma is followed by
            // exactly three. "1,234.5" passes; "1234,567" fails on its four leading digits, and
            // "1,5" fails for lack of three digits after the comma.
            if (digits == 0 || digits > 3)
                return false;
            while (i < s.size() && s[i] == ',') {
                if (!isDigit(i + 1) || !isDigit(i + 2) || !isDigit(i + 3) || isDigit(i + 4))
                    return false;
                i += 4;
                digits += 3;
            }
        }
        if (i < s.size() && s[i] == '.')
            for (++i; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i)
                ++digits;
        if (digits == 0)
            return false;
        // The exponent needs at least one digit: "1.2e-3" passes and "1e" doesn't. The final
        // comparison then refuses anything left over, such as a unit after the number.
        if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
            ++i;
            if (i < s.size() && (s[i] == '+' || s[i] == '-'))
                ++i;
            const std::size_t exponent = i;
            while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
                ++i;
            if (i == exponent)
                return false;
        }
        return i == s.size();
    };
    const wxString invalid = _("Invalid data received from currency server.");
    // The rates are stored per EUR: without exactly one EUR rate that gives a usable factor
    // every rate would be stored on another scale without a word. Such a reply is refused as
    // a whole, and the rates stored before stay.
    int euroRates = 0;
    wxString euroText;
    for (const wxXmlNode* rec = root->GetChildren(); rec; rec = rec->GetNext())
    {
        if (rec->GetType() != wxXML_ELEMENT_NODE || rec->GetName() != "UN_OPERATIONAL_RATES")
            continue;
        bool isEuro = false;
        for (const wxXmlNode* c = rec->GetChildren(); c; c = c->GetNext())
        {
            if (c->GetName() == "f_curr_code")
                isEuro = text(c) == "EUR";
            else if (c->GetName() == "rate" && isEuro && ++euroRates == 1)
                euroText = text(c);
        }
    }
    if (euroRates == 0)
        return fail(invalid + "\n" + _("The reply holds no EUR rate; the rates are kept as they were."));
    if (euroRates > 1)
        return fail(invalid + "\n" + _("The reply holds more than one EUR rate; the rates are kept as they were."));
    double euro = 0;
    // The order matters: the text form is tested before it is converted, and the value is tested
    // before it is divided by. The reciprocal is tested too, since it becomes the factor for the
    // other rates.
    if (!plain(euroText) || !converter.TryParseDouble(Narrow(euroText), euro) || !usable(euro) || subnormal(euro) || !usable(1.0 / euro) ||
        !inRange(euro))
        return fail(invalid + "\n" +
                    wxString::Format(_("The EUR rate \"%s\" is no usable rate; the rates are kept as they were."),
                                     euroText.Left(40)));
    // The feed gives all rates against one common currency, and dividing by the EUR rate rebases
    // them. With EUR at 0.8 the factor is 1.25, so a rate of 0.6 is stored as 0.75 and EUR itself
    // as 1.
    const double factor = 1.0 / euro;
    for (const wxXmlNode* rec = root->GetChildren(); rec; rec = rec->GetNext())
    {
        if (rec->GetType() != wxXML_ELEMENT_NODE || rec->GetName() != "UN_OPERATIONAL_RATES")
            continue;
        wxString code;
        for (const wxXmlNode* c = rec->GetChildren(); c; c = c->GetNext())
        {
            if (c->GetName() == "f_curr_code")
                code = text(c);
            else if (c->GetName() == "rate")
            {
                double rate = 0;
                // An unreadable rate costs just this currency: its code, cut to 16 characters to
                // keep the message short, is noted and the loop goes on.
                if (!plain(text(c)) || !converter.TryParseDouble(Narrow(text(c)), rate))
                {
                    skipped += (skipped.empty() ? "" : ", ") + code.Left(16);
                    continue;
                }
                // A rate too small to be written as a normal number is no rate but a broken
                // feed: nothing of it is stored.
                if (subnormal(rate) || subnormal(factor * rate))
                {
                    // Rates from earlier records are already in the list, so it is emptied to keep
                    // a caller from seeing half a reply next to the error.
                    rates.clear();
                    skipped.clear();
                    return fail(invalid + "\n" +
                                wxString::Format(_("The rate of %s is too small to be a rate; the rates are kept as "
                                                   "they were."),
                                                 code.Left(16)));
                }
                // The limits apply to the rate per EUR, not to the number in the feed, as that is
                // what costs are converted with. The raw rate is still tested, so that zero or an
                // infinite value is caught.
                if (!usable(rate) || !usable(factor * rate) || !inRange(factor * rate))
                {
                    skipped += (skipped.empty() ? "" : ", ") + code.Left(16);
                    continue;
                }
                rates.emplace_back(Narrow(code), factor * rate);
            }
        }
    }
    // At this point the list holds at least the EUR entry, as its rate was tested above. Entries
    // keep the order of the reply, and a code that occurs twice is in it twice.
    return true;
}

// Common end of both download ways. A failure is logged here, so callers must not log it again;
// errorText may be null and is filled just on failure.
bool Network::StoreCurrencyConversionRates(wxInputStream& in, wxString* errorText)
{
    auto fail = [errorText](const wxString& message) {
        wxLogError("%s", message);
        if (errorText)
            *errorText = message;
        return false;
    };
    std::vector<std::pair<std::string, double>> rates;
    wxString skipped, error;
    if (!ReadCurrencyRates(in, rates, skipped, error))
        return fail(error);
    // One transaction: a reply of many records is one write, and a failure stores none of it.
    try
    {
        // The transaction ends with the try block. Each return or exception before Commit leaves
        // it uncommitted, so the rates stored before remain in force.
        ProjectDatabase::Transaction transaction;
        for (const auto& [code, rate] : rates)
            if (!ProjectDatabase::SetConversionRate(code, rate))
                return fail(_("The conversion rates could not be stored."));
        transaction.Commit();
    }
    catch (const std::exception& e)
    {
        return fail(_("The conversion rates could not be stored.") + "\n" + wxString::FromUTF8(e.what()));
    }
    // Skipped currencies don't make the update fail: the others are stored by now, and the user is
    // told which ones may be out of date.
    if (!skipped.empty())
        wxLogWarning("%s", _("The currency server sent no valid rate for these currencies; they keep their "
                             "former rates:") + " " + skipped);
    return true;
}
