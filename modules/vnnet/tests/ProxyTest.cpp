#include "NetTestSupport.h"

#include <vnnet/HttpSession.h>
#include <vnnet/Network.h>
#include <vnnet/ProxyInfo.h>

#include <map>

using namespace nettest;

class NetworkTestAccess
{
public:
    static void ApplyProxy(HttpSession& s) { Network::SetProxyInfo(s); }
};

namespace {

// A system source answering from a fixed list per scheme.
class FixedSource : public ProxySettings
{
public:
    FixedSource(std::wstring http, std::wstring https) : m_http(std::move(http)), m_https(std::move(https)) {}
    std::wstring GetProxyListForUrl(const std::wstring& address) override
    {
        return address.rfind(L"https", 0) == 0 ? m_https : m_http;
    }

private:
    std::wstring m_http, m_https;
};

ProxySettingEntry Entry(const char* protocol, const char* server, const char* port)
{
    ProxySettingEntry e;
    e.m_protocol = protocol;
    e.m_server = server;
    e.m_port = port;
    e.m_valid = true;
    return e;
}

TEST(SplitKeyValueListTest, SplitsItemsAtFirstAndLastColon)
{
    wxArrayString keys, values;
    SplitKeyValueList("a:b|c:d:e|f", keys, values);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0], "a");
    EXPECT_EQ(values[0], "b");
    EXPECT_EQ(keys[1], "c");
    EXPECT_EQ(values[1], "e");
    EXPECT_EQ(keys[2], "f");
    EXPECT_EQ(values[2], "f");

    SplitKeyValueList("a:b||c:d|", keys, values);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[1], "");
    EXPECT_EQ(values[1], "");
    EXPECT_EQ(values[2], "d");

    SplitKeyValueList("", keys, values);
    EXPECT_TRUE(keys.empty());
    EXPECT_TRUE(values.empty());
}

TEST(ProxyInfoTest, ReadsSystemProxyListsForBothTestAddresses)
{
    struct Case
    {
        const wchar_t* list;
        ProxySettingEntry http, https;
    };
    const ProxySettingEntry none;
    const Case cases[] = {
        {L"10.0.0.1:8080", Entry("all", "10.0.0.1", "8080"), Entry("all", "10.0.0.1", "8080")},
        {L"http=10.0.0.1:8080;https=10.0.0.2:8443", Entry("http", "10.0.0.1", "8080"),
         Entry("https", "10.0.0.2", "8443")},
        {L"PROXY 192.168.1.5:3128; DIRECT", Entry("all", "192.168.1.5", "3128"), Entry("all", "192.168.1.5", "3128")},
        {L"HTTPS 10.1.1.1", none, Entry("https", "10.1.1.1", "443")},
        {L"HTTP 10.1.1.1", Entry("http", "10.1.1.1", "80"), none},
        {L"proxy.example:8080", none, none},
        {L"8.8.8.8:3128", none, none},
        {L"18.8.8.8:3128", Entry("all", "18.8.8.8", "3128"), Entry("all", "18.8.8.8", "3128")},
        {L"ftp=10.0.0.1:21", none, none},
        {L"", none, none},
        {L"http://10.0.0.7:3128", Entry("all", "10.0.0.7", "3128"), Entry("all", "10.0.0.7", "3128")},
    };
    for (const Case& c : cases)
    {
        ProxyInfo info(std::make_unique<FixedSource>(c.list, c.list));
        const ProxySettingEntries e = info.GetProxySettings();
        EXPECT_EQ(e.m_http, c.http) << wxString(c.list) << " http: " << e.m_http.m_protocol << " "
                                    << e.m_http.m_server << " " << e.m_http.m_port;
        EXPECT_EQ(e.m_https, c.https) << wxString(c.list) << " https: " << e.m_https.m_protocol << " "
                                      << e.m_https.m_server << " " << e.m_https.m_port;
        EXPECT_EQ(info.IsProxyCheckByUserRequired(false), c.http.m_valid || c.https.m_valid) << wxString(c.list);
        EXPECT_FALSE(info.IsProxyCheckByUserRequired(true));
    }
}

TEST(ProxyInfoTest, NullSourceIsRefused)
{
    try
    {
        ProxyInfo info(nullptr);
        FAIL() << "no exception";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_STREQ(e.what(), "proxysettings in nullptr");
    }
}

TEST(ProxySettingsSystemTest, ReadsProxyVariablesAndHonoursNoProxy)
{
    std::map<std::string, std::string> env;
    auto get = [&](const char* n) { return env.count(n) ? env[n] : std::string(); };
    auto list = [&](const wchar_t* url) { return wxString(ProxySettingsSystem::GetProxyListForUrl(url, get)); };

    EXPECT_EQ(list(L"http://www.example.org/x"), "");
    env["http_proxy"] = "http://10.0.0.1:8080/";
    EXPECT_EQ(list(L"http://www.example.org/x"), "http://10.0.0.1:8080");
    EXPECT_EQ(list(L"https://www.example.org/x"), "") << "https needs its own variable";
    env["HTTPS_PROXY"] = "10.0.0.2:8443";
    EXPECT_EQ(list(L"https://www.example.org/x"), "10.0.0.2:8443");
    env["no_proxy"] = "localhost, .example.org,10.1.2.3:80";
    EXPECT_EQ(list(L"http://www.example.org/x"), "") << "domain suffix";
    EXPECT_EQ(list(L"http://example.org/x"), "") << "the domain itself";
    EXPECT_EQ(list(L"http://localhost:8080/x"), "");
    EXPECT_EQ(list(L"http://10.1.2.3/x"), "");
    EXPECT_EQ(list(L"http://notexample.org/x"), "http://10.0.0.1:8080") << "suffix must start at a dot";
    env["no_proxy"] = "*";
    EXPECT_EQ(list(L"http://anything/x"), "");
    env.erase("no_proxy");
    env.erase("http_proxy");
    env["ALL_PROXY"] = "10.9.9.9:1";
    EXPECT_EQ(list(L"http://www.example.org/x"), "10.9.9.9:1");
}

TEST(ProxySettingsSystemTest, EnvironmentProxyBecomesTheSettingOfBothAddresses)
{
    ASSERT_TRUE(EnsureGui());
    ProxyEnvironment env;
    Network::SetConnectionTestAddress("www.example.org/connectiontest.html");
    env.Set("http_proxy", "http://10.20.30.40:3128");
    env.Set("https_proxy", "http://10.20.30.40:3128");
    ProxyInfo info(std::make_unique<ProxySettingsMSW>());
    const auto e = info.GetProxySettings();
    EXPECT_EQ(e.m_http, Entry("all", "10.20.30.40", "3128"));
    EXPECT_EQ(e.m_https, e.m_http);
    env.Set("no_proxy", "example.org");
    EXPECT_FALSE(info.IsProxyCheckByUserRequired(false));
    Network::SetConnectionTestAddress("");
}

class ProxySetupTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(EnsureGui()); }
    ScratchDatabases m_db;
};

TEST_F(ProxySetupTest, StoredSettingsChooseTheProxyByScheme)
{
    struct Case
    {
        const char* url;
        std::map<std::string, std::string> params;
        bool proxy;
        const char* host;
        long port;
    };
    const std::map<std::string, std::string> both = {{"proxy.use", "true"},         {"proxy.server.http", "h1"},
                                                     {"proxy.port.http", "81"},     {"proxy.server.https", "h2"},
                                                     {"proxy.port.https", "444"},
                                                     {"proxy.protocol.all", "false"}};
    auto with = [&](std::map<std::string, std::string> extra) {
        auto p = both;
        for (auto& [k, v] : extra)
            p[k] = v;
        return p;
    };
    const Case cases[] = {
        {"http://a/b", with({{"proxy.use", "false"}}), false, "", 0},
        {"http://a/b", with({}), true, "h1", 81},
        {"https://a/b", with({}), true, "h2", 444},
        {"HTTPS://a/b", with({}), true, "h2", 444},
        {"https://a/b", with({{"proxy.protocol.all", "true"}}), true, "h1", 81},
        {"https://a/b", with({{"proxy.server.https", ""}, {"proxy.port.https", ""}}), false, "", 0},
        {"a/connectiontest.html", with({}), true, "h1", 81},
        {"http://a/b", with({{"proxy.port.http", "8o"}}), true, "h1", 0},
        {"http://a/b", with({{"proxy.use", "1"}}), true, "h1", 81},
    };
    for (const Case& c : cases)
    {
        for (const auto& [k, v] : c.params)
            m_db.SetUserParam(k, v);
        HttpSession s(c.url);
        NetworkTestAccess::ApplyProxy(s);
        EXPECT_EQ(s.IsUsingProxy(), c.proxy) << c.url;
        EXPECT_EQ(s.GetProxyHost(), c.host) << c.url;
        EXPECT_EQ(s.GetProxyPort(), c.port) << c.url;
        EXPECT_TRUE(s.GetProxyUsername().empty());
    }
}

TEST_F(ProxySetupTest, CredentialsOnlyWithProxyAuthentication)
{
    m_db.SetUserParam("proxy.use", "true");
    m_db.SetUserParam("proxy.server.http", "h1");
    m_db.SetUserParam("proxy.port.http", "81");
    m_db.SetUserParam("proxy.user", "anna");
    m_db.SetUserParam("proxy.pswd", Network::EncipherPassword("s3cret"));
    {
        HttpSession s("http://a/b");
        NetworkTestAccess::ApplyProxy(s);
        EXPECT_TRUE(s.GetProxyUsername().empty());
        EXPECT_FALSE(s.HasProxyPassword());
    }
    m_db.SetUserParam("proxy.auth", "true");
    HttpSession s("http://a/b");
    NetworkTestAccess::ApplyProxy(s);
    EXPECT_EQ(s.GetProxyUsername(), "anna");
    EXPECT_TRUE(s.HasProxyPassword());
}

TEST_F(ProxySetupTest, StoredPasswordIsEncipheredAndReadBack)
{
    for (const wxString& clear : {wxString("s3cret"), wxString::FromUTF8("pässwörd €"), wxString()})
    {
        const std::string stored = Network::EncipherPassword(clear);
        if (!clear.empty())
        {
            EXPECT_EQ(stored.find(std::string(clear.utf8_str())), std::string::npos);
        }
        EXPECT_EQ(Network::DecipherPassword(stored), clear);
    }
    EXPECT_EQ(Network::DecipherPassword("not hex!"), "");
}

TEST(NetworkStateTest, ConnectionResetOnlyForNoAnswerOrProxyAuthentication)
{
    for (int code : {0, 407, 404, 200, 500})
    {
        Network::SetConnectionVerified(true);
        Network::CheckConnectionReset(code);
        EXPECT_EQ(Network::IsConnectionVerified(), code != 0 && code != 407) << code;
    }
    Network::SetConnectionVerified(false);
}

} // namespace
