#pragma once

// The start-up connection test on a worker thread: no dialogs, no protocol, no shared state.
// Results are read by the receiver after it has joined the thread.

#include <wx/string.h>
#include <wx/thread.h>
#include <wx/window.h>

class TestConnectionThread : public wxThread
{
public:
    // The stack the thread is to be created with: the transfer and the reading of the system's
    // proxy list (a pattern match that goes one call deeper for each character) need far more
    // than a few kilobytes.
    static constexpr unsigned kStackSize = 2048 * 1024;

    TestConnectionThread(wxWindow* receiver, int eventId);
    ~TestConnectionThread() override = default;

    void Initialize();
    void LoadSettings();
    void SaveSettings();

    bool GetConnectionVerified() const { return m_connectionVerified; }
    bool GetChangeSettings() const { return m_changeSettings; }
    bool GetProxyAuth() const { return m_proxyAuth; }

protected:
    ExitCode Entry() override;
    void OnExit() override;

private:
    friend class TestConnectionThreadTestAccess;
    wxWindow* m_receiver;
    int m_eventId;
    bool m_connectionVerified = false;
    bool m_changeSettings = false;
    bool m_useProxy = false;
    bool m_sameProxy = false;
    bool m_proxyAuth = false;
    wxString m_httpServer, m_httpPort, m_httpsServer, m_httpsPort;
    wxString m_user, m_password;
    wxString m_testAddress;
};
