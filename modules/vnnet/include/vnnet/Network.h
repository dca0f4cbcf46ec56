#pragma once

// The single door of the system to HTTP: process-wide network state, the set-up every client
// gets (user agent, stored proxy settings), the connection test, downloads, data sheets, the
// support request and currency conversion rates. A class with static members only; the state
// is read and written on the GUI thread only.

#include <wx/arrstr.h>
#include <wx/event.h>
#include <wx/mstream.h>
#include <wx/stream.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class HttpSession;

// A memory stream that takes at most `limit` bytes: a write beyond it fails, which ends a
// transfer into the stream as failed instead of collecting whatever the server sends.
class BoundedMemoryOutputStream : public wxMemoryOutputStream
{
public:
    explicit BoundedMemoryOutputStream(std::size_t limit) : m_limit(limit) {}
    bool Exceeded() const { return m_exceeded; }

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override;

private:
    std::size_t m_limit;
    std::size_t m_written = 0;
    bool m_exceeded = false;
};
class DownloadThread;

namespace NetObjects {
struct DataSheetInfo
{
    DataSheetInfo() = default;
    DataSheetInfo(std::string language, std::string legalarea, std::string url, std::string status,
                  std::string company)
        : language(std::move(language)), legalarea(std::move(legalarea)), url(std::move(url)),
          status(std::move(status)), company(std::move(company))
    {
    }
    std::string language;
    std::string legalarea;
    std::string url;
    std::string status;
    std::string company;
};
} // namespace NetObjects

// Result codes of starting a transfer thread.
enum TransferThreadError : int
{
    TRANSFER_THREAD_NO_ERROR = 0,
    TRANSFER_THREAD_ALREADY_RUNNING = 1,
    TRANSFER_THREAD_INVALID_URL = 2,
    TRANSFER_THREAD_CREATE_FAILED = 3,
    TRANSFER_THREAD_NO_OUTPUT = 4
};

// Splits "k1:v1|k2:v2" into keys (text before the first ":") and values (after the last ":").
void SplitKeyValueList(const wxString& list, wxArrayString& keys, wxArrayString& values);

class Network
{
public:
    virtual ~Network() = default;

    static constexpr const char* kUserAgent = "libcurl-agent/7.50.3";

    static void Initialize();
    static void Terminate();

    static void SetConnectionVerified(bool verified) { ms_connectionVerified = verified; }
    static bool IsConnectionVerified() { return ms_connectionVerified; }
    static int GetLastResponseCode() { return ms_rcLast; }
    static void CheckConnectionReset(int responseCode);
    static void RemoveFileIfExists(const wxString& path);

    // The connection-test address, without a scheme so that it is fetched over plain HTTP.
    // Its default can be replaced by the environment variable ZUVUVUZ_CONNECTION_TEST_ADDRESS.
    static wxString GetConnectionTestAddress();
    static void SetConnectionTestAddress(const wxString& address) { ms_testAddress = address; }
    // Address of the currency-rate feed (host fixed by the installation, path fixed).
    static wxString GetCurrencyFeedAddress();
    static void SetCurrencyFeedAddress(const wxString& address) { ms_currencyFeed = address; }

    // Stored form of the proxy password: the credential cipher over the UTF-8 text, as hex.
    // Every writer and reader of "proxy.pswd" goes through these two.
    static std::string EncipherPassword(const wxString& password);
    static wxString DecipherPassword(const std::string& stored);

    // Connection test.
    static int TestURL(const wxString& address, bool useProxy, const wxString& proxyHost, const wxString& proxyPort,
                       bool proxyAuth, const wxString& user, const wxString& password, bool verbose = false,
                       wxString* protocol = nullptr);
    static bool TestConnection(bool interactive, bool testOnly, wxString* errorText, bool verbose = false,
                               wxString* protocol = nullptr);
    static bool ShowAuthenticationDialog();
    // The question for the proxy credentials, asked in a dialog that the GUI library sets when
    // it is loaded: given the proposed user name and password and the line saying why they are
    // asked again, true with what the user entered, false when the user cancelled. Without it
    // an interactive test asks nobody and tries the stored credentials once, and
    // ShowAuthenticationDialog gives false.
    using CredentialPrompt = bool (*)(const wxString& user, const wxString& password, const wxString& errorLine,
                                      wxString& enteredUser, wxString& enteredPassword);
    static void SetCredentialPrompt(CredentialPrompt prompt) { ms_credentialPrompt = prompt; }

    // Update and setup downloads.
    static bool LoadUpdateFile(const wxString& folder, const wxString& fileName, bool quiet, DownloadThread* thread,
                               wxString* errorText);
    static TransferThreadError LoadSetupFile(const wxString& folder, const wxString& fileName, DownloadThread* thread,
                                             wxString* errorText);

    // Data sheets.
    static bool GetInfovelFile(const wxString& address, const wxString& target, const wxArrayString& names,
                               const wxArrayString& values, int* responseCode, wxString* errorText);
    static bool GetTechvaneFile(const wxString& address, const wxString& target, const wxArrayString& names,
                                const wxArrayString& values, int* responseCode, wxString* errorText);
    static bool LoadDataSheetLists(const wxString& productId, std::vector<NetObjects::DataSheetInfo>& pdsList,
                                   std::vector<NetObjects::DataSheetInfo>& msdsList, wxString* errorText);
    static bool LoadPdsFile(const wxString& productId, const wxString& language, const wxString& target,
                            int* responseCode, wxString* errorText);
    static bool LoadMsdsFile(const wxString& productId, const wxString& language, const wxString& legalArea,
                             const wxString& documentAddress, const wxString& target, int* responseCode,
                             wxString* errorText);

    static bool SendSupportRequest(const wxString& type, const wxString& message, wxString* errorText);
    static bool UpdateCurrencyConversionRates(wxString* errorText);
    // The same update in two halves: the feed is fetched on a transfer thread whose end event
    // (vnEVT_TRANSFER_END with the id) reaches the receiver; the reply is then stored on the
    // GUI thread. Null when no transfer could be started: the connection test's reason in the
    // error text, or a transfer that could not start logged as a failed download.
    static DownloadThread* StartCurrencyRateDownload(wxEvtHandler* receiver, int id, wxOutputStream* out,
                                                     wxString* errorText);
    // Reads a rate data set and stores the rates per EUR, all in one transaction; false (logged)
    // for a reply that is no such data set, larger than kMaxCurrencyReplyBytes, without exactly
    // one usable EUR rate (one within kMinCurrencyRate to kMaxCurrencyRate), or with a rate too
    // small to be a normal number: the stored rates then stay as they were. A rate that is no
    // finite positive number, or is outside that range per EUR, is skipped and named in a
    // warning, the others are stored; nothing is stored as 0, negative or infinite.
    static bool StoreCurrencyConversionRates(wxInputStream& in, wxString* errorText);
    // The end of the threaded update: a transfer that failed (with its response code) or a reply
    // that is refused is logged once, here, and answers false; true when the rates are stored.
    static bool FinishCurrencyRateDownload(bool transferred, int responseCode, wxMemoryOutputStream* reply);
    // The reading half of the above: the usable rates per EUR (code, rate) and the codes whose
    // rates were skipped (comma separated); false with the reason for a reply that is refused.
    static bool ReadCurrencyRates(wxInputStream& in, std::vector<std::pair<std::string, double>>& rates,
                                  wxString& skipped, wxString& error);
    // The range a rate can have (units of a currency per EUR, and the EUR rate of the feed).
    static constexpr double kMinCurrencyRate = 1e-6;
    static constexpr double kMaxCurrencyRate = 1e9;
    // The largest reply of the currency feed that is read (the real one is some 60 KB).
    static constexpr std::size_t kMaxCurrencyReplyBytes = std::size_t{4} << 20;
    // Bounds of what the other services may send; a transfer that brings more is stopped, what
    // it wrote is deleted and the reason is given. An update package is a few kilobytes; a
    // setup file some hundred megabytes; a data sheet or a data-sheet list a few megabytes; an
    // error reply or the support service's answer a line of text.
    static constexpr std::size_t kMaxUpdatePackageBytes = std::size_t{4} << 20;
    static constexpr std::uint64_t kMaxSetupFileBytes = std::uint64_t{1} << 30;
    static constexpr std::size_t kMaxDataSheetBytes = std::size_t{32} << 20;
    static constexpr std::size_t kMaxServiceReplyBytes = std::size_t{2} << 20;

    static bool ms_connectionVerified;
    static int ms_rcLast;

protected:
    static bool LoadPdsList(const wxString& productId, std::vector<NetObjects::DataSheetInfo>& list,
                            wxString* errorText);
    static bool LoadMsdsList(const wxString& productId, std::vector<NetObjects::DataSheetInfo>& list,
                             wxString* errorText);

private:
    friend class NetworkTestAccess;
    Network() = default;
    Network(const Network&) = default;

    static void SetUserAgent(HttpSession& client);
    static bool SetProxyInfo(HttpSession& client);
    static bool PostForm(const wxString& address, const wxString& target, const wxArrayString& names,
                         const wxArrayString& values, int* responseCode, wxString* errorText,
                         const wxString& failureText);
    static bool LoadFile(const wxString& folder, const wxString& fileName, const char* addressKey,
                         std::uint64_t maxBytes, bool quiet, bool interactive, DownloadThread* thread, long flags,
                         wxString* errorText, int* threadResult);

public:
    // Reads the root text of a "zuvuvuz-error" reply, at most kMaxServiceReplyBytes of it with
    // the bounded reader; false when the reply is something else or larger.
    static bool ReadServiceError(wxInputStream& in, wxString& detail);

private:

    static wxString ms_testAddress;
    static wxString ms_currencyFeed;
    static bool ms_initialised;
    static CredentialPrompt ms_credentialPrompt;
};
