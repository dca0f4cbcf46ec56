/*
 * Decides from a downloaded update package whether a newer build is on offer, and collects its
 * version, setup files and release notes. Check opens the package's entries in a fixed order: the
 * checksum list, the XML description, which goes through UpdateXmlParser, and the HTML notes. Then
 * come the package's signature and the comparison with the installed build number. The first step
 * that fails ends the run with its own error text. One Check overload fills that text, the other
 * shows it in a message box.
 */
#include <vnbase/CheckUpdates.h>

#include <vnbase/UiHooks.h>
#include <vnbase/UpdateSignature.h>
#include <vncommon/ChecksumCalculator.h>
#include <vndb/MasterDatabase.h>
#include <vngui/Network.h>

#include <wx/busyinfo.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/txtstrm.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

#include <memory>

namespace {
// Looks at direct children only and returns the first match; a null node gives null.
const wxXmlNode* FirstChild(const wxXmlNode* node, const wxString& name)
{
    for (const wxXmlNode* c = node ? node->GetChildren() : nullptr; c; c = c->GetNext())
        if (c->GetType() == wxXML_ELEMENT_NODE && c->GetName() == name)
            return c;
    return nullptr;
}

wxString Checksum(wxInputStream& in)
{
    return ChecksumCalculator::MakeChecksumCalculator(ChecksumCalculator::MD5)->CalculateChecksum(in);
}
} // namespace

UpdateXmlParserResult UpdateXmlParser::Parse()
{
    UpdateXmlParserResult result;
    if (!m_stream) {
        result.message = _("No update stream initiaized.");
        return result;
    }
    // The stream may already have been read to its end, as Check does for the checksum, so parsing
    // goes back to the beginning. This needs a seekable stream.
    m_stream->SeekI(0);
    wxXmlDocument doc;
    {
        wxLogNull quiet;
        if (!doc.Load(*m_stream)) {
            result.message = _("Unable to load Zuvuvuz update information.");
            return result;
        }
    }
    const wxXmlNode* root = doc.GetRoot();
    if (!root || root->GetName() != "zuvuvuz2-update") {
        result.message = _("No Zuvuvuz update information tag found.");
        return result;
    }
    const wxXmlNode* update = FirstChild(root, "update");
    if (!update) {
        result.message = _("No update information tag found.");
        return result;
    }
    result.info.SetSetupDate(update->GetAttribute("date"));
    long master = 0;
    // The whole attribute must be a decimal number: "12a" or a missing attribute gives 0, which
    // UpdateInfo::IsOk treats as no version named.
    if (!update->GetAttribute("master").ToLong(&master, 10))
        master = 0;
    result.info.SetMasterVersion(static_cast<int>(master));
    result.info.SetSetupTitle(update->GetAttribute("title"));
    unsigned long long build = 0;
    // An unreadable build becomes 0, which can't be greater than the installed build, so Check
    // then offers nothing.
    if (!update->GetAttribute("build").ToULongLong(&build, 10))
        build = 0;
    result.info.SetBuildNo(build);
    const wxXmlNode* setups = FirstChild(root, "setups");
    if (!setups) {
        result.message = _("No setups information tag found");
        return result;
    }
    // A setup whose type is not "portable", or is missing, fills the default setup; when a kind
    // occurs twice, the last entry wins.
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
    return result;
}

bool CheckUpdates::Init(bool quiet, const wxString& folder, DownloadThread* thread, wxString* errorText)
{
    return Network::LoadUpdateFile(folder, kPackageName, quiet, thread, errorText);
}

// A false result means either a failed package, which the box explains, or simply no newer build,
// which leaves the text empty and shows nothing.
bool CheckUpdates::Check(UpdateInfo& info, const wxString& folder)
{
    wxString error;
    const bool ok = Check(info, folder, error);
    if (!error.empty())
        ui::MessageBox(error, _("Zuvuvuz Update Information Error"), wxOK | wxICON_ERROR);
    return ok;
}

// Writes into info step by step, so info may hold the package's data even when the result is
// false; callers must go by the return value.
bool CheckUpdates::Check(UpdateInfo& info, const wxString& folder, wxString& error)
{
    wxBusyCursor busy;
    wxLogNull quiet;
    // An entry's address is the package's file URL, "#zip:" and the entry name. wxFileSystem needs
    // a registered zip handler for it; without one the first OpenFile gives null and a missing
    // checksum is reported.
    const wxString url = wxFileSystem::FileNameToURL(wxFileName(folder, kPackageName)) + "#zip:";
    wxFileSystem files;
    // The two checksums, separated by blanks, tabs or line ends.
    wxString xmlSum, htmlSum;
    {
        std::unique_ptr<wxFSFile> sums(files.OpenFile(url + "checksum.txt"));
        if (!sums) {
            error = _("No checksum for Zuvuvuz update information file found.");
            return false;
        }
        wxTextInputStream text(*sums->GetStream(), " \t");
        // The order is fixed: the XML's checksum first, the HTML's second.
        xmlSum = text.ReadWord();
        htmlSum = text.ReadWord();
    }
    {
        // Seekable because the entry is read twice, once for the checksum and once for its
        // content.
        std::unique_ptr<wxFSFile> xml(files.OpenFile(url + "updateinfo.xml", wxFS_READ | wxFS_SEEKABLE));
        if (!xml) {
            error = _("No Zuvuvuz update information xml file found.");
            return false;
        }
        if (Checksum(*xml->GetStream()) != xmlSum) {
            error = _("Checksum invalid for Zuvuvuz update information xml.");
            return false;
        }
        const UpdateXmlParserResult parsed = UpdateXmlParser(xml->GetStream()).Parse();
        info = parsed.info;
        error = parsed.message;
        if (!parsed.success)
            return false;
    }
    {
        std::unique_ptr<wxFSFile> html(files.OpenFile(url + "updatehtml.html", wxFS_READ | wxFS_SEEKABLE));
        if (!html) {
            error = _("No Zuvuvuz update information html file found.");
            return false;
        }
        if (Checksum(*html->GetStream()) != htmlSum) {
            error = _("Checksum invalid for Zuvuvuz update information html.");
            return false;
        }
        html->GetStream()->SeekI(0);
        wxTextInputStream lines(*html->GetStream());
        wxString notes;
        // Bounded by the stream's end; every line read ends the text with a line feed.
        while (html->GetStream()->IsOk() && !html->GetStream()->Eof()) {
            const wxString line = lines.ReadLine();
            // After a final line feed one more empty read reaches the end; it is dropped, so
            // "a\nb\n" and "a\nb" both give "a\nb\n".
            if (line.empty() && html->GetStream()->Eof())
                break;
            notes += line + "\n";
        }
        info.SetSetupDescription(notes);
    }
    // The checksums only show that the download is whole; that it comes from the publisher
    // is shown by the signature, without which nothing of the package is offered.
    wxString reason;
    if (!UpdateSignature::VerifyPackage(wxFileName(folder, kPackageName).GetFullPath(), reason)) {
        error = wxString(_("The Zuvuvuz update package is not signed by the publisher and is ignored.")) + "\n" + reason;
        return false;
    }
    // Strictly newer: with build 1500 installed, a package of 1500 gives false and one of 1501
    // gives true.
    return info.GetBuildNumber() > static_cast<std::uint64_t>(MasterDatabase::GetBuildNumber());
}
