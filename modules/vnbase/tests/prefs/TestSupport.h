#pragma once
// Shared pieces of the preferences/tools/upgrade tests: the toolkit, a log that keeps what it
// was told, scratch folders and direct SQL on database files.

#include <pagesupport/FixedPaths.h>

#include <wx/log.h>

#include <filesystem>
#include <string>
#include <vector>

namespace prefstest
{
// The installation's database key (from the build's settings file).
const std::string& Key();

// Runs SQL on a file through the cipher layer (keyed when `key` is not empty); throws on failure.
void Exec(const std::filesystem::path& file, const std::string& sql, const std::string& key = "");
// The first column of the first row of a query, or "<none>" when there is no row.
std::string Query(const std::filesystem::path& file, const std::string& sql, const std::string& key = "");

// A fresh folder removed with the object.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    std::filesystem::path File(const std::string& name) const { return m_path / name; }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Catches every log record while alive.
class CapturingLog : public wxLog
{
public:
    struct Record
    {
        wxLogLevel level;
        wxString text;
        wxString function;
    };
    CapturingLog();
    ~CapturingLog() override;
    std::vector<Record> records;
    bool Contains(wxLogLevel level, const wxString& part) const;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override;

private:
    wxLog* m_previous = nullptr;
};

// Opens a test master database (plain) holding `globals` and `scripts`, and a copy of the
// project database template (keyed) in `folder`; returns the project database path.
std::string OpenTestDatabases(const TempFolder& folder,
                              const std::vector<std::pair<std::string, std::string>>& globals,
                              const std::vector<std::pair<std::string, std::string>>& scripts);
// The installation's catalogue (keyed) and a fresh copy of the project template in `folder`;
// returns the project database path.
std::string OpenInstalledDatabases(const TempFolder& folder);

// Paths of a test: the user data folder is `userData` (with trailing separator); every other
// folder is the build's installation.
inline testpaths::FixedPaths TestPaths(const std::string& userData)
{
    testpaths::FixedPaths paths;
    paths.executable = VN_DIST_DIR;
    paths.resourceRoot = VN_DIST_DIR;
    paths.userData = userData;
    paths.data = std::string(VN_DATA_DIR) + "/";
    paths.download = userData + "download/";
    paths.projectDatabase = userData + "vn6pdata.db3";
    paths.masterDatabase = paths.data + "vn6mdata.db3";
    paths.log = userData;
    paths.userProfile = userData;
    return paths;
}

// Answers the program's message boxes while alive and keeps what they said.
class MessageBoxes
{
public:
    explicit MessageBoxes(int answer = wxOK);
    ~MessageBoxes();
    struct Box
    {
        wxString message;
        wxString caption;
        long style;
    };
    std::vector<Box> shown;
    int answer;
};
} // namespace prefstest
