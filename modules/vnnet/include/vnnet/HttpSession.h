#pragma once

// One HTTP (or FTP) client for one address over libcurl: GET and POST forms into a stream or
// a file, proxy settings, a verbose trace, and optional progress and end events posted to an
// event handler (queued, so they arrive on the GUI thread).

#include <wx/event.h>
#include <wx/stream.h>
#include <wx/string.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Event flags of a session.
enum TransferEventFlags : long
{
    TRANSFER_PROGRESS_EVENTS = 1, // progress events while data arrive
    TRANSFER_BEGIN_END_EVENTS = 2 // an event before and after the transfer
};

// Progress of a running transfer (posted only with TRANSFER_PROGRESS_EVENTS).
class TransferProgressEvent : public wxEvent
{
public:
    TransferProgressEvent(int id = wxID_ANY, double done = 0, double total = 0, double speed = 0);
    wxEvent* Clone() const override { return new TransferProgressEvent(*this); }
    double GetDownloadedBytes() const { return m_done; }
    double GetTotalBytes() const { return m_total; }
    double GetSpeed() const { return m_speed; } // bytes per second
    // 0..100; 0 while the total is unknown.
    double GetPercent() const { return m_total > 0 ? 100.0 * m_done / m_total : 0.0; }

private:
    double m_done, m_total, m_speed;
};

// Begin or end of a transfer; the end event carries the HTTP response code and success flag.
class TransferEndEvent : public wxEvent
{
public:
    TransferEndEvent(wxEventType type = wxEVT_NULL, int id = wxID_ANY, int responseCode = 0, bool ok = false);
    wxEvent* Clone() const override { return new TransferEndEvent(*this); }
    int GetResponseCode() const { return m_code; }
    bool IsSuccessful() const { return m_ok; }

private:
    int m_code;
    bool m_ok;
};

wxDECLARE_EVENT(vnEVT_TRANSFER_PROGRESS, TransferProgressEvent);
wxDECLARE_EVENT(vnEVT_TRANSFER_BEGIN, TransferEndEvent);
wxDECLARE_EVENT(vnEVT_TRANSFER_END, TransferEndEvent);

// The end of a transfer in a static event table: EVT_TRANSFER_END(id, handler).
using TransferEndEventFunction = void (wxEvtHandler::*)(TransferEndEvent&);
#define EVT_TRANSFER_END(id, func) \
    wx__DECLARE_EVT1(vnEVT_TRANSFER_END, id, wxEVENT_HANDLER_CAST(TransferEndEventFunction, func))

class HttpSession
{
public:
    // Connect time-out (seconds) of every request; a transfer passed "no limit" still ends
    // when it stalls (less than one byte per second) for kStallSeconds.
    static constexpr long kConnectTimeoutSeconds = 20;
    static constexpr long kStallSeconds = 60;

    HttpSession(const wxString& url, const wxString& user = wxString(), const wxString& password = wxString(),
                wxEvtHandler* receiver = nullptr, int id = wxID_ANY, long flags = 0);
    virtual ~HttpSession();
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    // Process-wide start and stop of libcurl; Shutdown after Init only, a second call does nothing.
    static bool Init();
    // A byte count as the messages name a bound: "4 MB", "1 GB", "64 kB".
    static wxString SizeText(std::uint64_t bytes);
    static void Shutdown();

    const wxString& GetBaseURL() const { return m_url; }
    const wxString& GetURL() const { return m_url; }
    void SetURL(const wxString& url) { m_url = url; }
    void SetUserAgent(const wxString& agent) { m_userAgent = agent; }
    void UseProxy(bool use) { m_useProxy = use; }
    void SetProxyHost(const wxString& host) { m_proxyHost = host; }
    void SetProxyPort(long port) { m_proxyPort = port; }
    void SetProxyUsername(const wxString& user) { m_proxyUser = user; }
    void SetProxyPassword(const wxString& password) { m_proxyPassword = password; }
    bool IsUsingProxy() const { return m_useProxy; }
    const wxString& GetProxyHost() const { return m_proxyHost; }
    long GetProxyPort() const { return m_proxyPort; }
    const wxString& GetProxyUsername() const { return m_proxyUser; }
    bool HasProxyPassword() const { return !m_proxyPassword.empty(); }

    void SetVerbose(bool verbose) { m_verbose = verbose; }
    bool IsVerbose() const { return m_verbose; }
    // Appends the trace of the last transfer (authorisation headers masked) to text.
    void GetVerboseString(wxString& text) const;
    const wxString& GetErrorString() const { return m_error; }
    const wxString& GetDetailedErrorString() const { return m_detailedError; }
    int GetResponseCode() const { return m_responseCode; }

    void SetEvtHandler(wxEvtHandler* handler, int id = wxID_ANY)
    {
        m_receiver = handler;
        m_id = id;
    }
    wxEvtHandler* GetEvtHandler() const { return m_receiver; }
    void SetFlags(long flags) { m_flags = flags; }
    // Called during the transfer; returning true aborts it (used by transfer threads).
    void SetAbortCheck(std::function<bool()> check) { m_abortCheck = std::move(check); }
    // The most bytes of a reply body the next transfers take (0: no bound of their own). A
    // reply that announces or brings more ends the transfer as failed, with the reason in the
    // error texts; a reply written into a file by Post(filePath) is then deleted.
    void SetMaxBodyBytes(std::uint64_t limit) { m_maxBodyBytes = limit; }
    std::uint64_t GetMaxBodyBytes() const { return m_maxBodyBytes; }
    // Whether the last transfer was ended because its reply exceeded that bound.
    bool BodyTooLarge() const { return m_bodyTooLarge; }

    // Adds a form field for the next POST; first = true starts a new form.
    void AddFormW(bool first, const wxString& name, const wxString& value);
    void ClearForm() { m_form.clear(); }

    // timeOutSeconds < 0: no overall limit (the stall limit still holds).
    bool Get(wxOutputStream& out, const wxString& relativeUrl = wxString(), long timeOutSeconds = -1);
    bool Post(wxOutputStream& out, const wxString& relativeUrl = wxString());
    bool Post(const wxString& filePath, const wxString& relativeUrl = wxString());
    bool FtpGet(wxOutputStream& out, const wxString& relativeUrl = wxString());

    // Whether the session holds a libcurl handle (false only when libcurl could not make one).
    bool HasHandle() const { return m_handle != nullptr; }

private:
    bool Perform(wxOutputStream& out, const wxString& relativeUrl, bool post, long timeOutSeconds);
    static size_t WriteCallback(char* data, size_t size, size_t count, void* self);
    static int ProgressCallback(void* self, long long dlTotal, long long dlNow, long long, long long);
    static int DebugCallback(void*, int type, char* data, size_t size, void* self);
    void PostEvent(wxEvent& event);

    void* m_handle = nullptr;
    wxString m_url, m_userAgent, m_proxyHost, m_proxyUser, m_proxyPassword;
    long m_proxyPort = 0;
    bool m_useProxy = false;
    bool m_verbose = false;
    wxString m_trace, m_error, m_detailedError;
    int m_responseCode = 0;
    wxEvtHandler* m_receiver;
    int m_id;
    long m_flags;
    std::function<bool()> m_abortCheck;
    std::vector<std::pair<wxString, wxString>> m_form;
    wxOutputStream* m_out = nullptr;
    bool m_writeFailed = false;
    std::uint64_t m_maxBodyBytes = 0;
    std::uint64_t m_bodyBytes = 0;
    std::atomic<bool> m_bodyTooLarge{false};
    long long m_lastProgress = -1;
};
