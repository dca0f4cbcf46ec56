#include <vnbase/updates/CheckUpdates.h>

#include <vnbase/environment/UiHooks.h>
#include <vnbase/updates/UpdateSignature.h>
#include <vncommon/ChecksumCalculator.h>
#include <vndb/MasterDatabase.h>
#include <vnnet/Network.h>
#include <vnproject/BoundedInput.h>

#include <wx/busyinfo.h>
#include <wx/convauto.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/txtstrm.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

#include <climits>
#include <memory>

namespace {
const wxXmlNode* FirstChild(const wxXmlNode* node, const wxString& name)
{
    for (const wxXmlNode* c = node ? node->GetChildren() : nullptr; c; c = c->GetNext())
        if (c->GetType() == wxXML_ELEMENT_NODE && c->GetName() == name)
            return c;
    return nullptr;
}

wxString Checksum(const std::string& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return ChecksumCalculator::MakeChecksumCalculator(ChecksumCalculator::MD5)->CalculateChecksum(in);
}

// The release notes as text lines, each ended by a line feed (whatever line ends the file has).
wxString ReleaseNotes(const std::string& bytes)
{
    // A byte-order mark names the encoding (UTF-8, 16 or 32); without one the text is UTF-8,
    // and a text that is no valid UTF-8 is read as single bytes.
    wxConvAuto detect(wxFONTENCODING_ISO8859_1);
    const wxString text(bytes.data(), detect, bytes.size());
    wxString notes;
    std::size_t lineStart = 0;
    const std::size_t n = text.length();
    for (std::size_t i = 0; i <= n; ++i) {
        if (i < n && text[i] != '\n' && text[i] != '\r')
            continue;
        if (i == n && lineStart == n)
            break;
        notes += text.Mid(lineStart, i - lineStart) + "\n";
        if (i + 1 < n && text[i] == '\r' && text[i + 1] == '\n')
            ++i;
        lineStart = i + 1;
    }
    return notes;
}
} // namespace

namespace {
std::size_t g_documentsLoaded = 0;
}

std::size_t UpdateXmlParser::DocumentsLoaded()
{
    return g_documentsLoaded;
}

UpdateXmlParserResult UpdateXmlParser::Parse()
{
    UpdateXmlParserResult result;
    if (!m_stream) {
        result.message = _("No update stream initiaized.");
        return result;
    }
    m_stream->SeekI(0);
    std::string bytes;
    if (!bounded_input::ReadAtMost(*m_stream, UpdateSignature::kMaxEntryBytes, bytes)) {
        result.message = _("Unable to load Zuvuvuz update information.");
        return result;
    }
    return Parse(bytes);
}

UpdateXmlParserResult UpdateXmlParser::Parse(const std::string& bytes)
{
    UpdateXmlParserResult result;
    wxXmlDocument doc;
    {
        ++g_documentsLoaded;
        wxString problem;
        if (!bounded_input::LoadXml(doc, bytes.data(), bytes.size(), problem)) {
            result.message = _("Unable to load Zuvuvuz update information.");
            if (!problem.empty())
                result.message += "\n" + problem;
            return result;
        }
    }
    const wxXmlNode* root = doc.GetRoot();
    if (!root || root->GetName() != "zuvuvuz2-update") {
        result.message = _("No Zuvuvuz update information tag found.");
        return result;
    }
    ParseUpdate(root, result);
    if (result.success)
        ParseSetups(root, result);
    return result;
}

void UpdateXmlParser::ParseUpdate(const wxXmlNode* root, UpdateXmlParserResult& result)
{
    result.success = false;
    const wxXmlNode* update = FirstChild(root, "update");
    if (!update) {
        result.message = _("No update information tag found.");
        return;
    }
    result.info.SetSetupDate(update->GetAttribute("date"));
    long master = 0;
    // A number beyond what the field holds is no master version either.
    if (!update->GetAttribute("master").ToLong(&master, 10) || master < INT_MIN || master > INT_MAX)
        master = 0;
    result.info.SetMasterVersion(static_cast<int>(master));
    result.info.SetSetupTitle(update->GetAttribute("title"));
    // A positive whole number in digits only: the conversion would take "-1" as the largest
    // number there is, and a package so numbered would count as newer than every build.
    const wxString buildText = update->GetAttribute("build");
    unsigned long long build = 0;
    if (buildText.empty() || !buildText.IsNumber() || buildText.find_first_not_of("0123456789") != wxString::npos ||
        !buildText.ToULongLong(&build, 10) || build == 0) {
        result.message = wxString::Format(_("The update information holds no valid build number (\"%s\")."),
                                          buildText.Left(40));
        return;
    }
    result.info.SetBuildNo(build);
    result.success = true;
}

void UpdateXmlParser::ParseSetups(const wxXmlNode* root, UpdateXmlParserResult& result)
{
    result.success = false;
    const wxXmlNode* setups = FirstChild(root, "setups");
    if (!setups) {
        result.message = _("No setups information tag found");
        return;
    }
    for (const wxXmlNode* s = setups->GetChildren(); s; s = s->GetNext()) {
        if (s->GetType() != wxXML_ELEMENT_NODE || s->GetName() != "setup")
            continue;
        if (s->GetAttribute("type") == "portable") {
            result.info.SetPortableSetupFile(s->GetAttribute("file"));
            result.info.SetPortableSetupChecksum(s->GetAttribute("checksum"));
        } else {
            result.info.SetDefaultSetupFile(s->GetAttribute("file"));
            result.info.SetDefaultSetupChecksum(s->GetAttribute("checksum"));
        }
    }
    result.success = true;
}

bool CheckUpdates::Init(bool quiet, const wxString& folder, DownloadThread* thread, wxString* errorText)
{
    return Network::LoadUpdateFile(folder, kPackageName, quiet, thread, errorText);
}

bool CheckUpdates::Check(UpdateInfo& info, const wxString& folder)
{
    wxString error;
    const bool ok = Check(info, folder, error);
    if (!error.empty())
        ui::MessageBox(error, _("Zuvuvuz Update Information Error"), wxOK | wxICON_ERROR);
    return ok;
}

bool CheckUpdates::Check(UpdateInfo& info, const wxString& folder, wxString& error)
{
    wxBusyCursor busy;
    wxLogNull quiet;
    // Whoever answers the update request writes this file: it is read within fixed bounds, and
    // nothing of it is parsed before its signature shows that it comes from the publisher.
    const wxString path = wxFileName(folder, kPackageName).GetFullPath();
    const wxString noChecksum = _("No checksum for Zuvuvuz update information file found.");
    // No package at all: its first entry, the checksums, is what is missing.
    if (!wxFileName::FileExists(path)) {
        error = noChecksum;
        return false;
    }
    UpdatePackage package;
    if (!UpdateSignature::ReadPackage(path, package, error))
        return false;
    if (!package.hasChecksums) {
        error = noChecksum;
        return false;
    }
    if (!package.hasXml) {
        error = _("No Zuvuvuz update information xml file found.");
        return false;
    }
    if (!package.hasHtml) {
        error = _("No Zuvuvuz update information html file found.");
        return false;
    }
    // The checksums only show that the download is whole; that it comes from the publisher
    // is shown by the signature, without which nothing of the package is read.
    wxString reason;
    if (!UpdateSignature::VerifyPackage(package, reason)) {
        error = wxString(_("The Zuvuvuz update package is not signed by the publisher and is ignored.")) + "\n" + reason;
        return false;
    }
    wxString xmlSum, htmlSum;
    bool ok = ReadChecksums(package, error, xmlSum, htmlSum);
    if (ok)
        ok = ReadXml(info, package, error, xmlSum);
    if (ok)
        ok = ReadHtml(info, package, error, htmlSum);
    if (ok)
        ok = CheckBuildNumber(info);
    return ok;
}

bool CheckUpdates::ReadChecksums(const UpdatePackage& package, wxString&, wxString& xmlChecksum,
                                 wxString& htmlChecksum)
{
    // The two checksums, separated by blanks, tabs or line ends; a missing word stays empty.
    wxMemoryInputStream sums(package.checksums.data(), package.checksums.size());
    wxTextInputStream text(sums, " \t");
    xmlChecksum = text.ReadWord();
    htmlChecksum = text.ReadWord();
    return true;
}

bool CheckUpdates::ReadXml(UpdateInfo& info, const UpdatePackage& package, wxString& error, const wxString& expected)
{
    if (Checksum(package.xml) != expected) {
        error = _("Checksum invalid for Zuvuvuz update information xml.");
        return false;
    }
    const UpdateXmlParserResult parsed = UpdateXmlParser(nullptr).Parse(package.xml);
    info = parsed.info;
    error = parsed.message;
    return parsed.success;
}

bool CheckUpdates::ReadHtml(UpdateInfo& info, const UpdatePackage& package, wxString& error,
                            const wxString& expected)
{
    if (Checksum(package.html) != expected) {
        error = _("Checksum invalid for Zuvuvuz update information html.");
        return false;
    }
    info.SetSetupDescription(ReleaseNotes(package.html));
    return true;
}

bool CheckUpdates::CheckBuildNumber(const UpdateInfo& info)
{
    return info.GetBuildNumber() > static_cast<std::uint64_t>(MasterDatabase::GetBuildNumber());
}
