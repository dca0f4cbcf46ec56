#pragma once

// The system's proxy configuration: which proxy would serve an address, turned into one
// setting for HTTP and one for HTTPS addresses.

#include <wx/string.h>

#include <cstdlib>
#include <memory>
#include <string>

struct ProxySettingEntry
{
    wxString m_protocol; // "http", "https", "all", or the text before "=" of a list item
    wxString m_server;
    wxString m_port;
    bool m_valid = false;

    bool operator==(const ProxySettingEntry& o) const
    {
        return m_protocol == o.m_protocol && m_server == o.m_server && m_port == o.m_port && m_valid == o.m_valid;
    }
    bool operator!=(const ProxySettingEntry& o) const { return !(*this == o); }
};

struct ProxySettingEntries
{
    ProxySettingEntry m_http;
    ProxySettingEntry m_https;
};

// Source of the system's proxy list for an address (items separated by ";").
class ProxySettings
{
public:
    virtual ~ProxySettings() = default;
    virtual std::wstring GetProxyListForUrl(const std::wstring& address) = 0;
};

// The system source of this platform: the proxy variables of the environment. https_proxy
// (or HTTPS_PROXY) serves HTTPS addresses, http_proxy (or HTTP_PROXY) the others, all_proxy
// (ALL_PROXY) both when the specific one is missing; a host listed in no_proxy (NO_PROXY:
// comma-separated host names or domain suffixes, "*" for all) gets no proxy.
class ProxySettingsSystem : public ProxySettings
{
public:
    std::wstring GetProxyListForUrl(const std::wstring& address) override
    {
        return GetProxyListForUrl(address, [](const char* name) -> std::string {
            const char* v = std::getenv(name);
            return v ? std::string(v) : std::string();
        });
    }

    // The same over a given variable reader (for callers that hold their own environment).
    template <typename Getenv>
    static std::wstring GetProxyListForUrl(const std::wstring& address, Getenv getenv)
    {
        const wxString url(address);
        const bool https = url.Lower().StartsWith("https");
        auto first = [&](const char* a, const char* b) {
            std::string v = getenv(a);
            return v.empty() ? std::string(getenv(b)) : v;
        };
        std::string proxy = https ? first("https_proxy", "HTTPS_PROXY") : first("http_proxy", "HTTP_PROXY");
        if (proxy.empty())
            proxy = first("all_proxy", "ALL_PROXY");
        if (proxy.empty() || IsExcluded(HostOf(url), wxString::FromUTF8(first("no_proxy", "NO_PROXY"))))
            return std::wstring();
        wxString item = wxString::FromUTF8(proxy);
        item.Trim(true).Trim(false);
        while (item.EndsWith("/"))
            item.RemoveLast();
        return item.ToStdWstring();
    }

    static wxString HostOf(const wxString& url)
    {
        wxString rest = url.Contains("://") ? url.AfterFirst(':').Mid(2) : url;
        rest = rest.BeforeFirst('/');
        if (rest.Contains("@"))
            rest = rest.AfterLast('@');
        if (rest.StartsWith("["))
            return rest.Mid(1).BeforeFirst(']').Lower();
        return rest.BeforeFirst(':').Lower();
    }

    static bool IsExcluded(const wxString& host, const wxString& noProxy)
    {
        wxString list = noProxy;
        while (!list.empty())
        {
            wxString entry = list.BeforeFirst(',');
            list = list.Contains(",") ? list.AfterFirst(',') : wxString();
            entry.Trim(true).Trim(false);
            entry.MakeLower();
            if (entry.empty())
                continue;
            if (entry == "*")
                return true;
            if (entry.Contains(":") && !entry.Contains("]") && entry.Freq(':') == 1)
                entry = entry.BeforeFirst(':'); // host:port entries compare by host
            if (entry.StartsWith("."))
                entry = entry.Mid(1);
            if (host == entry || host.EndsWith("." + entry))
                return true;
        }
        return false;
    }
};

// The name the callers use for the system source.
using ProxySettingsMSW = ProxySettingsSystem;

class ProxyInfo
{
public:
    explicit ProxyInfo(std::unique_ptr<ProxySettings> source);
    ~ProxyInfo();

    ProxySettingEntries GetProxySettings() const;
    bool IsProxyCheckByUserRequired(const bool& proxyInUse) const;

    static wxString GetTestURL();
    static wxString GetTestURLSSL();

private:
    friend class ProxyInfoTestAccess;
    bool IsProxyConfiguredInOs() const;
    ProxySettingEntry GetProxySettingForUrl(const wxString& address) const;
    static ProxySettingEntry GetProxySettingFromProxyList(const wxString& list, const wxString& protocol);
    static ProxySettingEntry GetProxySettingFromProxyListItem(const wxString& item);
    static wxString ExtractProtocol(const wxString& item);
    static wxString ExtractDomain(const wxString& item);
    static wxString ExtractPort(const wxString& item);
    static wxString RemoveProtocolPrefix(const wxString& item);

    std::unique_ptr<ProxySettings> m_source;
};
