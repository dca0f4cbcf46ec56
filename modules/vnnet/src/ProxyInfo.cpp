/*
 * Turns the proxy list that a settings source returns for a URL into protocol, server and port
 * entries. Each lookup uses one of two connection test addresses, one http and one https. The list
 * is split at semicolons, and the first item that fits the wanted protocol is taken apart by the
 * Extract helpers. The source is owned here and must not be null, since the lookups use it
 * unchecked.
 */
#include "vnnet/ProxyInfo.h"

#include "vnnet/Network.h"

#include <regex>
#include <stdexcept>

ProxyInfo::ProxyInfo(std::unique_ptr<ProxySettings> source) : m_source(std::move(source))
{
    if (!m_source)
        throw std::invalid_argument("proxysettings in nullptr");
}

ProxyInfo::~ProxyInfo() = default;

wxString ProxyInfo::GetTestURL()
{
    return "http://" + Network::GetConnectionTestAddress();
}

wxString ProxyInfo::GetTestURLSSL()
{
    return "https://" + Network::GetConnectionTestAddress();
}

ProxySettingEntries ProxyInfo::GetProxySettings() const
{
    ProxySettingEntries entries;
    entries.m_http = GetProxySettingForUrl(GetTestURL());
    entries.m_https = GetProxySettingForUrl(GetTestURLSSL());
    return entries;
}

bool ProxyInfo::IsProxyCheckByUserRequired(const bool& proxyInUse) const
{
    // With a proxy already in use the source is not asked at all.
    return !proxyInUse && IsProxyConfiguredInOs();
}

bool ProxyInfo::IsProxyConfiguredInOs() const
{
    if (GetProxySettingForUrl(GetTestURL()).m_valid)
        return true;
    return GetProxySettingForUrl(GetTestURLSSL()).m_valid;
}

ProxySettingEntry ProxyInfo::GetProxySettingForUrl(const wxString& address) const
{
    const wxString list(m_source->GetProxyListForUrl(address.ToStdWstring()));
    if (list.empty())
        return ProxySettingEntry();
    return GetProxySettingFromProxyList(list, address.StartsWith("https") ? "https" : "http");
}

ProxySettingEntry ProxyInfo::GetProxySettingFromProxyList(const wxString& list, const wxString& protocol)
{
    // The whole item has to match, so an entry needs a dotted IPv4 address with some text before
    // it; entries naming a host are skipped.
    static const std::regex pattern(R"(.+([0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3})\:?([0-9]{1,5})?)",
                                    std::regex::ECMAScript);
    wxString rest = list;
    bool more = true;
    while (more)
    {
        const wxString item = rest.BeforeFirst(';');
        // Read before the list is shortened, so the last item, which has no semicolon after it,
        // still gets its turn.
        more = rest.Contains(";");
        rest = rest.AfterFirst(';');
        const std::string narrow(item.mb_str());
        if (!std::regex_match(narrow, pattern))
            continue;
        ProxySettingEntry entry = GetProxySettingFromProxyListItem(item);
        if (entry.m_protocol == protocol || entry.m_protocol == "all")
            return entry;
    }
    return ProxySettingEntry();
}

ProxySettingEntry ProxyInfo::GetProxySettingFromProxyListItem(const wxString& item)
{
    ProxySettingEntry entry;
    entry.m_protocol = ExtractProtocol(item);
    entry.m_server = ExtractDomain(item);
    entry.m_port = ExtractPort(item);
    entry.m_valid = true;
    return entry;
}

wxString ProxyInfo::ExtractProtocol(const wxString& item)
{
    // Tested before "HTTP", because an HTTPS item starts with those letters too.
    if (item.StartsWith("HTTPS"))
        return "https";
    if (item.StartsWith("HTTP"))
        return "http";
    if (item.Contains("="))
        return item.BeforeFirst('=');
    return "all";
}

wxString ProxyInfo::RemoveProtocolPrefix(const wxString& item)
{
    if (item.Contains("PROXY "))
        return item.Mid(6);
    if (item.Contains("HTTP "))
        return item.Mid(5);
    if (item.Contains("HTTPS "))
        return item.Mid(6);
    return item;
}

wxString ProxyInfo::ExtractDomain(const wxString& item)
{
    wxString text = RemoveProtocolPrefix(item);
    if (text.Contains("="))
        text = text.AfterFirst('=');
    const int colon = text.Find(':', true);
    const int slash = text.Find('/', true);
    if (colon == wxNOT_FOUND)
        return text;
    if (slash == wxNOT_FOUND)
        return text.Left(colon);
    if (slash < colon)
        return text.Mid(slash + 1, colon - slash - 1);
    return text.Mid(slash + 1); // a "/" after the last ":" (no port): the text after it
}

wxString ProxyInfo::ExtractPort(const wxString& item)
{
    if (item.Contains(":"))
        return item.AfterLast(':');
    return ExtractProtocol(item) == "https" ? "443" : "80";
}
