#include "vnnet/HttpSession.h"

#include <curl/curl.h>

#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/wfstream.h>

#include <climits>
#include <cstdint>

#include <mutex>

wxDEFINE_EVENT(vnEVT_TRANSFER_PROGRESS, TransferProgressEvent);
wxDEFINE_EVENT(vnEVT_TRANSFER_BEGIN, TransferEndEvent);
wxDEFINE_EVENT(vnEVT_TRANSFER_END, TransferEndEvent);

TransferProgressEvent::TransferProgressEvent(int id, double done, double total, double speed)
    : wxEvent(id, vnEVT_TRANSFER_PROGRESS), m_done(done), m_total(total), m_speed(speed)
{
}

TransferEndEvent::TransferEndEvent(wxEventType type, int id, int responseCode, bool ok)
    : wxEvent(id, type), m_code(responseCode), m_ok(ok)
{
}

namespace {
std::mutex gInitMutex;
bool gInitialised = false;

std::string Utf8(const wxString& s)
{
    const auto buf = s.utf8_str();
    return std::string(buf.data(), buf.length());
}

// Removes credentials from a trace line before it is kept.
wxString MaskSecrets(const wxString& text)
{
    wxString out;
    wxString rest = text;
    while (!rest.empty())
    {
        wxString line = rest.BeforeFirst('\n');
        const bool hadNewline = rest.find('\n') != wxString::npos;
        rest = hadNewline ? rest.AfterFirst('\n') : wxString();
        const wxString lower = line.Lower();
        if (lower.StartsWith("proxy-authorization:") || lower.StartsWith("authorization:"))
            line = line.BeforeFirst(':') + ": [hidden]";
        out += line;
        if (hadNewline)
            out += '\n';
    }
    return out;
}
} // namespace

wxString HttpSession::SizeText(std::uint64_t bytes)
{
    if (bytes >= (std::uint64_t{1} << 30) && bytes % (std::uint64_t{1} << 30) == 0)
        return wxString::Format("%llu GB", static_cast<unsigned long long>(bytes >> 30));
    if (bytes >= (std::uint64_t{1} << 20))
        return wxString::Format("%llu MB", static_cast<unsigned long long>(bytes >> 20));
    return wxString::Format("%llu kB", static_cast<unsigned long long>((bytes + 1023) >> 10));
}

HttpSession::HttpSession(const wxString& url, const wxString& user, const wxString& password, wxEvtHandler* receiver,
                         int id, long flags)
    : m_url(url), m_receiver(receiver), m_id(id), m_flags(flags)
{
    (void)user;
    (void)password;
    m_handle = curl_easy_init();
}

HttpSession::~HttpSession()
{
    if (m_handle)
        curl_easy_cleanup(static_cast<CURL*>(m_handle));
}

bool HttpSession::Init()
{
    std::lock_guard<std::mutex> lock(gInitMutex);
    if (gInitialised)
        return true;
    gInitialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return gInitialised;
}

void HttpSession::Shutdown()
{
    std::lock_guard<std::mutex> lock(gInitMutex);
    if (!gInitialised)
        return;
    curl_global_cleanup();
    gInitialised = false;
}

void HttpSession::GetVerboseString(wxString& text) const
{
    text += m_trace;
}

void HttpSession::AddFormW(bool first, const wxString& name, const wxString& value)
{
    if (first)
        ClearForm();
    m_form.emplace_back(name, value);
}

void HttpSession::PostEvent(wxEvent& event)
{
    if (m_receiver)
        wxQueueEvent(m_receiver, event.Clone());
}

size_t HttpSession::WriteCallback(char* data, size_t size, size_t count, void* self)
{
    auto* session = static_cast<HttpSession*>(self);
    const size_t n = size * count;
    if (session->m_abortCheck && session->m_abortCheck())
    {
        session->m_writeFailed = true;
        return 0;
    }
    if (session->m_maxBodyBytes > 0 && n > session->m_maxBodyBytes - session->m_bodyBytes)
    {
        session->m_bodyTooLarge = true;
        session->m_writeFailed = true;
        return 0;
    }
    session->m_bodyBytes += n;
    session->m_out->Write(data, n);
    if (session->m_out->LastWrite() != n)
    {
        session->m_writeFailed = true;
        return 0; // a short write ends the transfer as failed
    }
    return n;
}

int HttpSession::ProgressCallback(void* self, long long dlTotal, long long dlNow, long long, long long)
{
    auto* session = static_cast<HttpSession*>(self);
    if (session->m_abortCheck && session->m_abortCheck())
        return 1;
    // libcurl calls this many times a second; the receiver hears only of new data.
    if ((session->m_flags & TRANSFER_PROGRESS_EVENTS) && session->m_receiver && dlNow > 0 &&
        dlNow != session->m_lastProgress)
    {
        session->m_lastProgress = dlNow;
        curl_off_t speed = 0;
        curl_easy_getinfo(static_cast<CURL*>(session->m_handle), CURLINFO_SPEED_DOWNLOAD_T, &speed);
        TransferProgressEvent ev(session->m_id, double(dlNow), double(dlTotal), double(speed));
        session->PostEvent(ev);
    }
    return 0;
}

int HttpSession::DebugCallback(void*, int type, char* data, size_t size, void* self)
{
    auto* session = static_cast<HttpSession*>(self);
    const wxString text = wxString::FromUTF8(data, size);
    switch (type)
    {
    case CURLINFO_TEXT:
        session->m_trace += "* " + text;
        break;
    case CURLINFO_HEADER_IN:
        session->m_trace += "< " + MaskSecrets(text);
        break;
    case CURLINFO_HEADER_OUT:
        session->m_trace += "> " + MaskSecrets(text);
        break;
    default:
        break; // bodies stay out of the trace
    }
    return 0;
}

bool HttpSession::Get(wxOutputStream& out, const wxString& relativeUrl, long timeOutSeconds)
{
    return Perform(out, relativeUrl, false, timeOutSeconds);
}

bool HttpSession::Post(wxOutputStream& out, const wxString& relativeUrl)
{
    return Perform(out, relativeUrl, true, -1);
}

bool HttpSession::Post(const wxString& filePath, const wxString& relativeUrl)
{
    wxFileOutputStream file(filePath);
    if (!file.IsOk())
    {
        m_responseCode = 0;
        m_error = "Cannot write the target file.";
        m_detailedError = filePath;
        return false;
    }
    const bool ok = Perform(file, relativeUrl, true, -1);
    if (m_bodyTooLarge)
    {
        // What arrived of a reply beyond the bound is no reply anyone may read.
        file.Close();
        wxRemoveFile(filePath);
    }
    return ok;
}

bool HttpSession::FtpGet(wxOutputStream& out, const wxString& relativeUrl)
{
    return Perform(out, relativeUrl, false, -1);
}

bool HttpSession::Perform(wxOutputStream& out, const wxString& relativeUrl, bool post, long timeOutSeconds)
{
    m_trace.clear();
    m_error.clear();
    m_detailedError.clear();
    m_responseCode = 0;
    m_writeFailed = false;
    m_bodyBytes = 0;
    m_bodyTooLarge = false;
    m_lastProgress = -1;
    if (!m_handle)
    {
        m_error = "No transfer handle.";
        return false;
    }
    CURL* curl = static_cast<CURL*>(m_handle);
    curl_easy_reset(curl);
    m_out = &out;

    const std::string url = Utf8(m_url + relativeUrl);
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    // Only web and file-transfer schemes, also after redirects; certificates are always checked.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,ftp,ftps");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    if (timeOutSeconds > 0)
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeOutSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    // A reply that announces more than the bound is refused before its body comes.
    if (m_maxBodyBytes > 0 && m_maxBodyBytes <= static_cast<std::uint64_t>(INT64_MAX))
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_maxBodyBytes));
    if (!m_userAgent.empty())
        curl_easy_setopt(curl, CURLOPT_USERAGENT, Utf8(m_userAgent).c_str());

    std::string proxy, proxyUser, proxyPassword;
    if (m_useProxy)
    {
        proxy = Utf8(m_proxyHost);
        curl_easy_setopt(curl, CURLOPT_PROXY, proxy.c_str());
        // The given proxy serves every host, whatever no_proxy of the environment says.
        curl_easy_setopt(curl, CURLOPT_NOPROXY, "");
        if (m_proxyPort > 0 && m_proxyPort < 65536)
            curl_easy_setopt(curl, CURLOPT_PROXYPORT, m_proxyPort);
        if (!m_proxyUser.empty() || !m_proxyPassword.empty())
        {
            proxyUser = Utf8(m_proxyUser);
            proxyPassword = Utf8(m_proxyPassword);
            curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, proxyUser.c_str());
            curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, proxyPassword.c_str());
            curl_easy_setopt(curl, CURLOPT_PROXYAUTH, CURLAUTH_ANY);
        }
    }
    else
    {
        // An empty proxy switches off the proxy variables of the environment: "no proxy" means direct.
        curl_easy_setopt(curl, CURLOPT_PROXY, "");
    }

    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &HttpSession::WriteCallback);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &HttpSession::ProgressCallback);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    if (m_verbose)
    {
        curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &HttpSession::DebugCallback);
        curl_easy_setopt(curl, CURLOPT_DEBUGDATA, this);
        curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    }

    curl_mime* mime = nullptr;
    if (post)
    {
        mime = curl_mime_init(curl);
        for (const auto& [name, value] : m_form)
        {
            curl_mimepart* part = curl_mime_addpart(mime);
            curl_mime_name(part, Utf8(name).c_str());
            const std::string v = Utf8(value);
            curl_mime_data(part, v.data(), v.size());
        }
        curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime);
    }
    else
    {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }

    if (m_flags & TRANSFER_BEGIN_END_EVENTS)
    {
        TransferEndEvent begin(vnEVT_TRANSFER_BEGIN, m_id, 0, false);
        PostEvent(begin);
    }

    const CURLcode rc = curl_easy_perform(curl);
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    m_responseCode = int(code);
    if (mime)
        curl_mime_free(mime);
    // Scrub the credential copies held for this request.
    std::fill(proxyPassword.begin(), proxyPassword.end(), '\0');
    curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, nullptr);

    if (rc == CURLE_FILESIZE_EXCEEDED)
        m_bodyTooLarge = true;
    bool ok = rc == CURLE_OK;
    if (m_bodyTooLarge)
    {
        ok = false;
        m_error = wxString::Format(_("The reply is larger than %s; the transfer was stopped."),
                                   SizeText(m_maxBodyBytes));
        m_detailedError = m_error;
    }
    else if (ok && m_responseCode >= 400)
    {
        ok = false;
        m_error = wxString::Format("HTTP error %d", m_responseCode);
        m_detailedError = m_error;
    }
    else if (!ok)
    {
        m_error = wxString::FromUTF8(curl_easy_strerror(rc));
        m_detailedError = errorBuffer[0] ? wxString::FromUTF8(errorBuffer) : m_error;
    }
    m_out = nullptr;

    if (m_flags & TRANSFER_BEGIN_END_EVENTS)
    {
        TransferEndEvent end(vnEVT_TRANSFER_END, m_id, m_responseCode, ok);
        PostEvent(end);
    }
    return ok;
}
