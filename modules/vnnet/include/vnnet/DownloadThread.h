#pragma once

// One HTTP or FTP transfer on a worker thread into an output stream or a file. Progress and
// end events come from the session, bound to the thread's receiver and id by the caller.

#include "vnnet/Network.h"

#include <wx/event.h>
#include <wx/stream.h>
#include <wx/thread.h>
#include <wx/wfstream.h>

#include <atomic>

class HttpSession;

enum TransferProtocol : int
{
    TRANSFER_HTTP_GET = 0,
    TRANSFER_HTTP_POST = 1,
    TRANSFER_FTP_GET = 2
};

// Transfer-thread base: address, session, protocol, receiver and id, abort/pause requests.
class TransferThreadBase : public wxThread
{
public:
    TransferThreadBase(wxEvtHandler* receiver = nullptr, int id = wxID_ANY);
    ~TransferThreadBase() override;

    // Refuses while the thread is alive; an empty address is refused too.
    TransferThreadError SetURL(const wxString& url);
    const wxString& GetURL() const { return m_url; }
    wxEvtHandler* GetEventReceiver() const { return m_receiver; }
    int GetEventId() const { return m_id; }
    HttpSession* GetCurlSession() const { return m_session; }
    int GetProtocol() const { return m_protocol; }

    virtual bool IsOk() const { return true; }
    // Asks the transfer to stop at its next block (or progress tick) and waits for the end.
    void Abort();
    bool IsAborting() const { return m_abort; }
    bool TestDestroy() override;

protected:
    virtual TransferThreadError StartTransfer() = 0;
    void SetSession(HttpSession* session, int protocol, bool owned);

    wxString m_url;
    HttpSession* m_session = nullptr;
    bool m_ownsSession = false;
    int m_protocol = TRANSFER_HTTP_GET;
    wxEvtHandler* m_receiver;
    int m_id;
    std::atomic<bool> m_abort{false};
};

class DownloadThread;

// The stream the session writes into; forwards to the real stream and stops the transfer
// when the thread is asked to end.
class DownloadThreadOutputFilter : public wxOutputStream
{
public:
    explicit DownloadThreadOutputFilter(DownloadThread* thread) : m_thread(thread) {}
    ~DownloadThreadOutputFilter() override = default;

    void SetStream(wxOutputStream* stream) { m_stream = stream; }
    wxOutputStream* GetRealStream() const { return m_stream; }
    bool IsOk() const override;
    wxFileOffset GetLength() const override { return m_stream ? m_stream->GetLength() : wxInvalidOffset; }
    bool Close() override { return m_stream ? m_stream->Close() : true; }

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override;

private:
    DownloadThread* m_thread;
    wxOutputStream* m_stream = nullptr;
};

class DownloadThread : public TransferThreadBase
{
public:
    DownloadThread(wxEvtHandler* receiver = nullptr, int id = wxID_ANY, const wxString& url = wxString(),
                   wxOutputStream* out = nullptr);
    ~DownloadThread() override;

    TransferThreadError Download();
    TransferThreadError Download(const wxString& url, wxOutputStream* out);
    // Writes into the named file; a reply beyond the session's size bound is deleted again.
    TransferThreadError Download(const wxString& filePath);
    TransferThreadError SetOutputStream(wxOutputStream* out);
    // Null while the thread is running.
    wxOutputStream* GetOutputStream() const;
    // The session is used for the transfer; owned = true hands its deletion to the thread.
    void SetCurlSession(HttpSession* session, int protocol, bool owned = false);
    bool IsOk() const override;

protected:
    TransferThreadError StartTransfer() override { return Download(); }
    ExitCode Entry() override;

private:
    DownloadThreadOutputFilter m_output;
    wxFileOutputStream* m_fileStream = nullptr;
    wxString m_filePath; // the file m_fileStream writes
    wxOutputStream* m_tempStream = nullptr;
};
