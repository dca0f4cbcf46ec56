#include "vngui/net/TestConnectionThread.h"

#include "vnnet/Network.h"
#include "vnnet/ProxyInfo.h"

#include <vndb/ProjectDatabase.h>

namespace {
// The user parameters hold their texts as UTF-8, whatever the character set of the locale.
wxString Text(const char* key)
{
    std::string v;
    ProjectDatabase::GetUserParameter(key, v, "");
    return wxString::FromUTF8(v);
}
bool Flag(const char* key)
{
    bool v = false;
    ProjectDatabase::GetUserParameter(key, v, false);
    return v;
}
void Store(const char* key, const wxString& value)
{
    ProjectDatabase::SetUserParameter(key, value.utf8_string());
}
void Store(const char* key, bool value)
{
    ProjectDatabase::SetUserParameter(key, std::string(value ? "true" : "false"));
}
} // namespace

TestConnectionThread::TestConnectionThread(wxWindow* receiver, int eventId)
    : wxThread(wxTHREAD_JOINABLE), m_receiver(receiver), m_eventId(eventId),
      m_testAddress(Network::GetConnectionTestAddress())
{
}

void TestConnectionThread::Initialize()
{
    LoadSettings();
}

void TestConnectionThread::LoadSettings()
{
    m_changeSettings = false;
    m_useProxy = Flag("proxy.use");
    m_httpServer = Text("proxy.server.http");
    m_httpPort = Text("proxy.port.http");
    m_sameProxy = Flag("proxy.protocol.all");
    m_httpsServer = Text("proxy.server.https");
    m_httpsPort = Text("proxy.port.https");
    m_proxyAuth = Flag("proxy.auth");
    m_user = Text("proxy.user");
    std::string stored;
    ProjectDatabase::GetUserParameter("proxy.pswd", stored, "");
    m_password = Network::DecipherPassword(stored);
}

wxThread::ExitCode TestConnectionThread::Entry()
{
    m_connectionVerified = false;
    int code = Network::TestURL(m_testAddress, m_useProxy, m_httpServer, m_httpPort, m_proxyAuth, m_user, m_password);
    if (code == 200)
    {
        m_connectionVerified = true;
        return nullptr;
    }
    if (code == 0)
    {
        // What the recheck finds is kept only when it works: a failed test (no network at all)
        // must not switch the user's proxy off.
        ProxyInfo info(std::make_unique<ProxySettingsMSW>());
        const ProxySettingEntries found = info.GetProxySettings();
        int recheck = 0;
        if (found.m_http.m_valid || found.m_https.m_valid)
        {
            m_useProxy = true;
            if (found.m_http.m_valid && found.m_https.m_valid && found.m_http.m_server == found.m_https.m_server &&
                found.m_http.m_port == found.m_https.m_port)
            {
                m_sameProxy = true;
                m_httpServer = found.m_http.m_server;
                m_httpPort = found.m_http.m_port;
                m_httpsServer.clear();
                m_httpsPort.clear();
            }
            else
            {
                m_sameProxy = false;
                m_httpServer = found.m_http.m_server;
                m_httpPort = found.m_http.m_port;
                m_httpsServer = found.m_https.m_server;
                m_httpsPort = found.m_https.m_port;
            }
            recheck = Network::TestURL(m_testAddress, true, m_httpServer, m_httpPort, true, wxString(), wxString());
        }
        else
        {
            m_useProxy = false;
            recheck = Network::TestURL(m_testAddress, false, wxString(), wxString(), false, wxString(), wxString());
        }
        if (recheck != 407)
        {
            m_connectionVerified = recheck == 200;
            m_changeSettings = m_connectionVerified;
            return nullptr;
        }
        code = 407;
    }
    if (code != 407)
    {
        m_connectionVerified = false;
        return nullptr;
    }
    m_proxyAuth = true;
    const int auth = Network::TestURL(m_testAddress, true, m_httpServer, m_httpPort, true, m_user, m_password);
    if (auth != 200)
    {
        m_connectionVerified = false;
        return nullptr;
    }
    m_changeSettings = true;
    m_connectionVerified = true;
    return nullptr;
}

void TestConnectionThread::OnExit()
{
    if (m_receiver)
    {
        auto* event = new wxCommandEvent(wxEVT_BUTTON, m_eventId);
        wxQueueEvent(m_receiver->GetEventHandler(), event);
    }
}

void TestConnectionThread::SaveSettings()
{
    if (!m_changeSettings)
        return;
    Store("proxy.use", m_useProxy);
    Store("proxy.server.http", m_httpServer);
    Store("proxy.port.http", m_httpPort);
    Store("proxy.protocol.all", m_sameProxy);
    Store("proxy.server.https", m_httpsServer);
    Store("proxy.port.https", m_httpsPort);
    Store("proxy.auth", m_proxyAuth);
    Store("proxy.user", m_user);
    ProjectDatabase::SetUserParameter("proxy.pswd", Network::EncipherPassword(m_password));
}
