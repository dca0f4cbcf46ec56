#pragma once

#include <vnbase/environment/IPaths.h>

#include <wx/stream.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <string>

class DownloadThread;
class wxXmlNode;
struct UpdatePackage;

// What an update package announces: the newest setup with its release notes and setup files.
class UpdateInfo {
public:
    int GetMasterVersion() const { return m_masterVersion; }
    void SetMasterVersion(int version) { m_masterVersion = version; }
    std::uint64_t GetBuildNumber() const { return m_buildNumber; }
    void SetBuildNo(std::uint64_t build) { m_buildNumber = build; }
    wxString GetSetupDate() const { return m_setupDate; }
    void SetSetupDate(const wxString& date) { m_setupDate = date; }
    wxString GetSetupTitle() const { return m_setupTitle; }
    void SetSetupTitle(const wxString& title) { m_setupTitle = title; }
    wxString GetSetupDescription() const { return m_setupDescription; }
    void SetSetupDescription(const wxString& text) { m_setupDescription = text; }
    wxString GetDefaultSetupFile() const { return m_defaultSetupFile; }
    void SetDefaultSetupFile(const wxString& file) { m_defaultSetupFile = file; }
    wxString GetDefaultSetupChecksum() const { return m_defaultSetupChecksum; }
    void SetDefaultSetupChecksum(const wxString& sum) { m_defaultSetupChecksum = sum; }
    wxString GetPortableSetupFile() const { return m_portableSetupFile; }
    void SetPortableSetupFile(const wxString& file) { m_portableSetupFile = file; }
    wxString GetPortableSetupChecksum() const { return m_portableSetupChecksum; }
    void SetPortableSetupChecksum(const wxString& sum) { m_portableSetupChecksum = sum; }
    // The package named the master data of its setup.
    bool IsOk() const { return m_masterVersion > 0; }

private:
    int m_masterVersion = 0;
    std::uint64_t m_buildNumber = 0;
    wxString m_setupDate;
    wxString m_setupTitle;
    wxString m_setupDescription;
    wxString m_defaultSetupFile;
    wxString m_defaultSetupChecksum;
    wxString m_portableSetupFile;
    wxString m_portableSetupChecksum;
};

struct UpdateXmlParserResult {
    UpdateInfo info;
    bool success = false;
    wxString message;
};

// Reads "updateinfo.xml" of an update package, within the bounds of outside input.
class UpdateXmlParser {
public:
    explicit UpdateXmlParser(wxInputStream* stream) : m_stream(stream) {}
    UpdateXmlParserResult Parse();
    // The same for the entry's bytes.
    UpdateXmlParserResult Parse(const std::string& bytes);
    // How many documents the parsers have loaded so far: shows that a package was refused
    // before any of it was parsed.
    static std::size_t DocumentsLoaded();

private:
    // The "update" element's date, master version, title and build number.
    static void ParseUpdate(const wxXmlNode* root, UpdateXmlParserResult& result);
    // The normal and the portable setup of the "setups" element.
    static void ParseSetups(const wxXmlNode* root, UpdateXmlParserResult& result);

    wxInputStream* m_stream;
};

// Fetches the update package and reads it.
class CheckUpdates {
public:
    // The package's file name is the one every path of the program names it by.
    static constexpr const char* kPackageName = paths::kUpdatePackage;
    // Downloads the package into the folder (through the thread when one is given).
    static bool Init(bool quiet, const wxString& folder, DownloadThread* thread, wxString* errorText);
    // True when the package in the folder is complete and valid and announces a newer build
    // than the installed one. A broken package is reported in a message box.
    static bool Check(UpdateInfo& info, const wxString& folder);
    // The same without the message: the error text is returned instead.
    static bool Check(UpdateInfo& info, const wxString& folder, wxString& error);

private:
    CheckUpdates() = default;
    // The three reading steps of a package whose entries are all present and signed; each writes
    // its reason into `error` when it fails.
    static bool ReadChecksums(const UpdatePackage& package, wxString& error, wxString& xmlChecksum,
                              wxString& htmlChecksum);
    static bool ReadXml(UpdateInfo& info, const UpdatePackage& package, wxString& error, const wxString& expected);
    static bool ReadHtml(UpdateInfo& info, const UpdatePackage& package, wxString& error, const wxString& expected);
    // The package's build is newer than the installed one.
    static bool CheckBuildNumber(const UpdateInfo& info);
};
