#include "vnnet/DownloadThread.h"

#include "vnnet/HttpSession.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <limits>

TransferThreadBase::TransferThreadBase(wxEvtHandler* receiver, int id)
    : wxThread(wxTHREAD_JOINABLE), m_receiver(receiver), m_id(id)
{
}

TransferThreadBase::~TransferThreadBase()
{
    if (m_ownsSession)
        delete m_session;
}

TransferThreadError TransferThreadBase::SetURL(const wxString& url)
{
    if (IsAlive())
        return TRANSFER_THREAD_ALREADY_RUNNING;
    if (url.empty())
        return TRANSFER_THREAD_INVALID_URL;
    m_url = url;
    return TRANSFER_THREAD_NO_ERROR;
}

void TransferThreadBase::SetSession(HttpSession* session, int protocol, bool owned)
{
    if (m_ownsSession && m_session != session)
        delete m_session;
    m_session = session;
    m_ownsSession = owned;
    m_protocol = protocol;
    if (session)
        m_url = session->GetURL();
}

void TransferThreadBase::Abort()
{
    m_abort = true;
    if (IsAlive())
        Wait();
}

bool TransferThreadBase::TestDestroy()
{
    return m_abort || wxThread::TestDestroy();
}

bool DownloadThreadOutputFilter::IsOk() const
{
    return m_thread && m_stream && m_stream->IsOk();
}

size_t DownloadThreadOutputFilter::OnSysWrite(const void* buffer, size_t size)
{
    if (m_thread->TestDestroy())
    {
        if (m_thread->GetCurlSession() && m_thread->GetCurlSession()->IsVerbose())
            wxLogDebug("[wxCURL] a wxCurlDownloadThread has been aborted - ignore following message:");
        return std::numeric_limits<size_t>::max();
    }
    m_stream->Write(buffer, size);
    return m_stream->LastWrite();
}

DownloadThread::DownloadThread(wxEvtHandler* receiver, int id, const wxString& url, wxOutputStream* out)
    : TransferThreadBase(receiver, id), m_output(this)
{
    if (!url.empty() && SetURL(url) == TRANSFER_THREAD_NO_ERROR && SetOutputStream(out) == TRANSFER_THREAD_NO_ERROR)
        Download();
}

DownloadThread::~DownloadThread()
{
    if (IsAlive())
        Abort();
    delete m_fileStream;
    delete m_tempStream;
}

TransferThreadError DownloadThread::SetOutputStream(wxOutputStream* out)
{
    wxCHECK_MSG(!IsAlive(), TRANSFER_THREAD_ALREADY_RUNNING, "Cannot use this function after the transfer has begun");
    if (out)
    {
        m_output.SetStream(out);
        return m_output.IsOk() ? TRANSFER_THREAD_NO_ERROR : TRANSFER_THREAD_NO_OUTPUT;
    }
    if (m_output.IsOk())
        return TRANSFER_THREAD_NO_ERROR;
    const wxString temp = wxFileName::CreateTempFileName("download");
    delete m_tempStream;
    m_tempStream = temp.empty() ? nullptr : new wxFileOutputStream(temp);
    m_output.SetStream(m_tempStream);
    return m_output.IsOk() ? TRANSFER_THREAD_NO_ERROR : TRANSFER_THREAD_NO_OUTPUT;
}

wxOutputStream* DownloadThread::GetOutputStream() const
{
    wxCHECK_MSG(!IsRunning(), nullptr, "You cannot access the output stream while the thread is running!");
    return m_output.GetRealStream();
}

void DownloadThread::SetCurlSession(HttpSession* session, int protocol, bool owned)
{
    SetSession(session, protocol, owned);
}

bool DownloadThread::IsOk() const
{
    return TransferThreadBase::IsOk() && m_output.IsOk();
}

TransferThreadError DownloadThread::Download()
{
    wxCHECK_MSG(!IsAlive(), TRANSFER_THREAD_ALREADY_RUNNING, "Cannot use this function after the transfer has begun");
    if (Create(2048 * 1024) != wxTHREAD_NO_ERROR)
        return TRANSFER_THREAD_CREATE_FAILED;
    if (Run() != wxTHREAD_NO_ERROR)
        return TRANSFER_THREAD_CREATE_FAILED;
    return TRANSFER_THREAD_NO_ERROR;
}

TransferThreadError DownloadThread::Download(const wxString& url, wxOutputStream* out)
{
    TransferThreadError rc = SetURL(url);
    if (rc != TRANSFER_THREAD_NO_ERROR)
        return rc;
    rc = SetOutputStream(out);
    if (rc != TRANSFER_THREAD_NO_ERROR)
        return rc;
    return Download();
}

TransferThreadError DownloadThread::Download(const wxString& filePath)
{
    // A running transfer keeps its file: the refusal (and its assertion) comes from the stream
    // setter before any file is opened, so the file in use is never truncated.
    if (IsAlive())
        return SetOutputStream(nullptr);
    delete m_fileStream;
    {
        wxLogNull quiet;
        m_fileStream = new wxFileOutputStream(filePath);
    }
    m_filePath = filePath;
    m_output.SetStream(m_fileStream);
    if (!m_output.IsOk())
        return TRANSFER_THREAD_NO_OUTPUT;
    return Download();
}

wxThread::ExitCode DownloadThread::Entry()
{
    HttpSession* session = m_session;
    if (!session || !session->HasHandle() || !m_output.IsOk())
        return reinterpret_cast<ExitCode>(0);
    if (session->IsVerbose())
        wxLogDebug("wxCurlDownloadThread - downloading from %s", m_url);
    session->SetAbortCheck([this] { return TestDestroy(); });
    bool ok = false;
    switch (m_protocol)
    {
    case TRANSFER_HTTP_GET:
        session->SetURL(m_url);
        ok = session->Get(m_output, wxString(), -1);
        break;
    case TRANSFER_HTTP_POST:
        ok = session->Post(m_output, wxString());
        break;
    case TRANSFER_FTP_GET:
        session->SetURL(m_url);
        ok = session->FtpGet(m_output, wxString());
        break;
    default:
        session->SetAbortCheck(nullptr);
        return reinterpret_cast<ExitCode>(0);
    }
    session->SetAbortCheck(nullptr);
    if (m_fileStream && (session->BodyTooLarge() || session->GetResponseCode() >= 400))
    {
        // A reply beyond the bound and the server's error reply (an HTTP error status) are no
        // download: nothing of them stays in the folder. What arrived of a stopped transfer stays.
        m_fileStream->Close();
        wxLogNull quiet;
        wxRemoveFile(m_filePath);
    }
    else if (m_fileStream)
        m_fileStream->Sync();
    return reinterpret_cast<ExitCode>(ok ? 1 : 0);
}
