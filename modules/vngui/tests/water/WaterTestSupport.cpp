/*
 * Prepares what the water tests run on. Once per run, a global environment starts the toolkit,
 * builds a master catalogue from SQL, copies and unlocks the user library and writes a help book,
 * all in a temporary folder named after the process. For each test, FrameTest supplies a window
 * and WaterProject a project with two liquids that can be calculated. The databases are shared by
 * the whole run, so what one test stores is visible to the next.
 */
#include "WaterTestSupport.h"

#include <vngui/app/HandlerGuard.h>

#include <vnproject/UnitSystemManager.h>

#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vndbcrypt/DatabaseKey.h>

#include <guitest/Toolkit.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <sqlite3.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace watertest {
namespace {

// Runs an SQL script on a file of its own connection; `what` names the work in the error.
void RunScript(const fs::path& file, const std::string& script, const std::string& what)
{
    sqlite3* db = nullptr;
    // SQLite usually hands out a handle even when opening fails, so it is closed on this path too.
    if (sqlite3_open(file.string().c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file.string());
    }
    char* error = nullptr;
    const int rc = sqlite3_exec(db, script.c_str(), nullptr, nullptr, &error);
    // The text belongs to SQLite and is null on success, so it is copied before being freed.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    // Closing comes before the throw, so no connection leaks, and a transaction the script left
    // open is rolled back.
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error(what + " failed: " + message);
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Condensate-polishing rows these tests are written against: the alkalizing agents and the pH and
// temperature ranges of the module, in place of those of the repository catalogue.
const char* const kCondensateRows = R"SQL(
DELETE FROM mediums WHERE mtype = 'CP';
INSERT INTO mediums (mtype, ionid1, medium1, ionid2, medium2, mseqno, kbvalue) VALUES
  ('CP', 'nh3', 'Ammonia', 'nh4', 'Ammonium', 1, 1.8e-5),
  ('CP', 'mor', 'Morpholine', 'mor.plus', 'Morpholinium', 2, 3.1e-6),
  ('CP', 'eta', 'Ethanolamine', 'eta.plus', 'Ethanolammonium', 3, 3.2e-5);
INSERT OR REPLACE INTO settings (mtype, processid, resin, regid, vname, vtype, vunit, vdefault, vrange, vminval, vmaxval) VALUES
  ('CP', '-', '-', '-', 'temp.init', 'double', '°C', '25.0', '', 1.0, 90.0),
  ('CP', '-', '-', '-', 'ph.range', 'double', '', '7.0', '', 1.0, 13.0),
  ('CP', '-', '-', '-', 'ph.range.alk', 'double', '', '9.0', '', 7.0, 11.0);
)SQL";

// Joins the schema, the content files and the rows above into one script and runs it in a single
// transaction, so a failing statement leaves no half-filled catalogue.
void BuildMaster(const fs::path& target)
{
    const fs::path sql = fs::path(VN_SOURCE_DIR) / "data" / "sql";
    std::vector<fs::path> content;
    for (const auto& entry : fs::directory_iterator(sql / "content"))
        if (entry.path().extension() == ".sql")
            content.push_back(entry.path());
    // A directory is listed in no particular order; sorting makes the load order follow the file
    // names on every machine.
    std::sort(content.begin(), content.end());
    std::string script = "BEGIN;\n" + ReadFile(sql / "master_schema.sql") + "\n";
    for (const fs::path& p : content)
        script += ReadFile(p) + "\n";
    // These come last: the DELETE has to find the catalogue's own rows, and the REPLACE has to win
    // over its settings.
    script += kCondensateRows;
    script += "COMMIT;\n";
    // Clears a file left by an earlier process with the same id, so the script starts on an empty
    // database; a missing file is no error.
    fs::remove(target);
    RunScript(target, script, "building the test catalogue");
}

// Empty until the environment's SetUp has run, so pages should ask for it from within a test.
std::string gHelpFolder;

// A minimal help book: a zip with a project file and one page.
void WriteHelpBook(const fs::path& path)
{
    fs::create_directories(path.parent_path());
    wxFFileOutputStream file(wxString(path.string()));
    wxZipOutputStream zip(file);
    // Starting an entry also ends the one before it, so each Write belongs to the entry last
    // named.
    zip.PutNextEntry("book.hhp");
    const std::string project = "[OPTIONS]\nContents file=book.hhc\nIndex file=book.hhk\nTitle=Help\n"
                                "Default topic=index.htm\n\n[FILES]\nindex.htm\n";
    zip.Write(project.data(), project.size());
    zip.PutNextEntry("index.htm");
    const std::string page = "<html><body>Help</body></html>";
    zip.Write(page.data(), page.size());
    // Writes the zip's central directory, without which a reader finds no entries.
    zip.Close();
}

} // namespace

// A second connection on the session's user library, keyed as the session is, for a fixture that
// changes the file under the program (a trigger that refuses writes, say).
void ExecOnUserLibrary(const std::string& sql)
{
    // Must spell the same path as Environment::SetUp. On a wrong path SQLite would create a new,
    // empty file, and the SQL would miss the session's library.
    const fs::path file =
        fs::temp_directory_path() / ("vngui_water_tests_" + std::to_string(::getpid())) / "vn6pdata.db3";
    const std::string key = vndbcrypt::LoadDatabaseKey(fs::path(VN_DIST_DIR) / "zuvuvuz.conf");
    RunScript(file, "pragma cipher = 'aes128cbc'; pragma key = '" + key + "';" + sql, "SQL on the user library");
}

namespace {

// Sets up the toolkit and both databases once for all tests and removes the folder at the end.
class Environment : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(guitest::StartToolkit("vngui_water_tests")) << "the display cannot be reached";
        wxTheApp->CallOnInit();
        wxLog::EnableLogging(false);
        // An error caught in an event handler would otherwise pass unnoticed by the test; here it
        // counts as a failure.
        gui_utils::SetHandlerErrorReporter([](const wxString& where, const wxString& message) {
            ADD_FAILURE() << "handler error in " << where << ": " << message;
        });
        // No box opens in the tests (a refused entry tells the user in one).
        gui_utils::SetMessageBoxFunction([](const wxString&, const wxString&, long, wxWindow*) { return wxOK; });

        // The process id keeps test runs that go on at the same time out of each other's files.
        m_folder = fs::temp_directory_path() / ("vngui_water_tests_" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
        BuildMaster(m_folder / "master.db3");
        MasterDatabase::OpenDB((m_folder / "master.db3").string(), DBType::SQLITE3);

        // The user library lives in an encrypted copy of the installed template.
        const fs::path dist(VN_DIST_DIR);
        // Tests write to this copy, so the installed template stays as it is.
        fs::copy_file(dist / "data" / "vn6pdata_tpl.db3", m_folder / "vn6pdata.db3",
                      fs::copy_options::overwrite_existing);
        ProjectDatabase::OpenDB((m_folder / "vn6pdata.db3").string(), DBType::SQLITE3);
        // The key can be applied only to an open database, and the library's contents are readable
        // only after it.
        ProjectDatabase::Decrypt(vndbcrypt::LoadDatabaseKey(dist / "zuvuvuz.conf"));
        UnitSystemManager::Init();
        WriteHelpBook(m_folder / "locale" / "zuvuvuz6.htb");
        gHelpFolder = (m_folder / "locale").string();
    }
    void TearDown() override
    {
        // The library is closed before its folder is deleted.
        ProjectDatabase::Close();
        guitest::StopToolkit();
        // With an error code, a file that cannot be removed does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }

private:
    fs::path m_folder;
};

// Registration happens while static objects are initialised, before the tests run. GoogleTest
// takes ownership of the environment, so nothing deletes it here.
[[maybe_unused]] ::testing::Environment* const gEnvironment =
    ::testing::AddGlobalTestEnvironment(new Environment);

// Adds a detail under the key "cls/name", so "liquid" with "alk.ph" is found as "liquid/alk.ph".
// The value is given as text and read according to `type`.
void Add(DetailList& list, const char* cls, const char* name, const char* type, const char* unit,
         const char* value)
{
    DetailData d(cls, name, type, unit);
    d.SetValueFromString(value);
    list.AddDetail(wxString(cls) + "/" + name, d);
}

} // namespace

const std::string& HelpFolder()
{
    return gHelpFolder;
}

// Fills in by hand the details the tests need, since Init and Create do nothing in this class.
WaterProject::WaterProject(const std::string& moduleType, const LoggerRef& logger) : Project(logger)
{
    SetModuleType(moduleType);
    ChangeUnitSystemDisplay("iso");
    DetailList& d = GetProjectData()->GetDetails();
    Add(d, "project", "status", "long", "", "0");
    Add(d, "project", "status.high", "long", "", "0");
    Add(d, "arrangement", "feed.count", "long", "", "1");
    Add(d, "arrangement", "calculate.blend", "bool", "", "false");
    // Project-level alkalization details of condensate polishing.
    Add(d, "liquid", "alk.type", "string", "", "alk");
    Add(d, "liquid", "alk.1.add.name", "string", "", "nh3");
    Add(d, "liquid", "alk.1.name", "string", "", "nh4");
    for (const char* k : {"alk.1.add.mgl", "alk.1.mgl", "alk.oh.mgl", "alk.sac.mgl"})
        Add(d, "liquid", k, "double", "mg/l", "0");
    for (const char* k : {"alk.1.add.meql", "alk.1.meql", "alk.oh.meql", "alk.sac.meql"})
        Add(d, "liquid", k, "double", "meq/l", "0");
    for (const char* k : {"alk.ph", "alk.ph.plant", "alk.ph.ref"})
        Add(d, "liquid", k, "double", "", "0");
    // The degree sign is split from the "C" because a hex escape takes every hex digit that
    // follows; "\xB0C" would be read as one number.
    Add(d, "liquid", "alk.temp", "double", "\xC2\xB0"
                                           "C",
        "25");
    Add(d, "liquid", "alk.temp.ref", "double", "\xC2\xB0"
                                               "C",
        "25");
    Add(d, "liquid", "alk.temp.plant", "double", "\xC2\xB0"
                                                 "C",
        "25");
    Add(d, "liquid", "alk.cond", "double", "uS/cm", "0");
    // SetIon writes to liquid 1, which is also the default of Value and Text.
    for (long id : {0L, 1L}) {
        LiquidData* liquid = GetProjectData()->InsertLiquid(id);
        liquid->GetDetails().LoadGroup("BASE", "liquid");
        // The module liquids carry the place of sampling; the shared attribute group does not.
        if (!liquid->GetDetails().TryGetDetail("liquid/place"))
            Add(liquid->GetDetails(), "liquid", "place", "string", "", "");
        liquid->FindDetail("liquid/analysis.type")->SetValue(wxString("FULL"));
        liquid->FindDetail("liquid/temp.orig")->SetValue(25.0);
        liquid->FindDetail("liquid/temp.unit")->SetValue(wxString::FromUTF8("\xC2\xB0"
                                                                            "C"));
        liquid->FindDetail("liquid/temp")->SetValue(25.0);
        liquid->FindDetail("liquid/ph")->SetValue(7.0);
        // Each ion gets a unit up front, so one that a test never touches still has a valid entry.
        for (const char* ion : {"na", "ca", "mg", "k", "cl", "so4", "hco3", "co3", "sio2", "nh4", "h.plus",
                                "oh.minus", "x1", "x2", "y1", "y2", "co2"})
            liquid->FindDetail(wxString("liquid/") + ion + ".unit")->SetValue(wxString("meq/l"));
    }
}

void WaterProject::CalculateDesign()
{
    ++designRuns;
    const DetailData* blend = FindDetail("arrangement/calculate.blend");
    // A missing flag counts as false. It is read before CalculateFeed, so it records what was
    // asked for even if the calculation changes the flag.
    designBlended = blend && blend->GetBoolValue();
    CalculateFeed();
}

void WaterProject::SetIon(const char* ion, double value, const char* unit)
{
    // Value and unit must both be in place before NormalizeIon runs, as it works from the pair:
    // SetIon("ca", 40.08, "mg/l") fills "liquid/ca.orig" and "liquid/ca.unit" first.
    FindLiquidDetail(wxString("liquid/") + ion + ".orig", 1)->SetValue(value);
    FindLiquidDetail(wxString("liquid/") + ion + ".unit", 1)->SetValue(wxString(unit));
    NormalizeIon(ion, 1, false);
}

// Looks in the liquid first and then at project level, where keys such as "liquid/alk.ph" live. An
// unknown key throws, so a misspelt one cannot pass as 0.
double WaterProject::Value(const char* key, long liquid)
{
    const DetailData* d = FindLiquidDetail(key, liquid);
    if (!d)
        d = FindDetail(key, -1, -1, -1, -1);
    if (!d)
        throw std::runtime_error(std::string("no detail ") + key);
    return d->GetDoubleValue();
}

// Follows the same search order as Value and throws likewise.
wxString WaterProject::Text(const char* key, long liquid)
{
    const DetailData* d = FindLiquidDetail(key, liquid);
    if (!d)
        d = FindDetail(key, -1, -1, -1, -1);
    if (!d)
        throw std::runtime_error(std::string("no detail ") + key);
    return d->GetStringValue();
}

NumericLocale::NumericLocale(const char* name)
{
    // A null name only queries the locale. The result is copied at once because the next setlocale
    // call may overwrite its buffer.
    const char* current = std::setlocale(LC_NUMERIC, nullptr);
    m_saved = current ? current : "C";
    // When the locale is not installed, setlocale returns null and changes nothing, so restoring
    // it later does no harm.
    m_ok = std::setlocale(LC_NUMERIC, name) != nullptr;
}

NumericLocale::~NumericLocale()
{
    std::setlocale(LC_NUMERIC, m_saved.c_str());
}

void Pump()
{
    // Handling one event can queue another, hence several rounds; the fixed limit keeps events
    // that requeue themselves from looping forever.
    for (int i = 0; i < 5 && wxTheApp; ++i)
        wxTheApp->ProcessPendingEvents();
}

void TypeAndEnter(wxTextCtrl* field, const wxString& text)
{
    // ChangeValue sends no text event and clears the modified flag, so MarkDirty has to follow it.
    field->ChangeValue(text);
    field->MarkDirty();
    wxCommandEvent enter(wxEVT_TEXT_ENTER, field->GetId());
    enter.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(enter);
}

void FrameTest::SetUp()
{
    frame = new wxFrame(nullptr, wxID_ANY, "water");
    frame->CreateStatusBar(3);
    frame->Show();
}

void FrameTest::TearDown()
{
    // Runs callbacks still queued by the test while the frame they may refer to exists.
    Pump();
    frame->Destroy();
    // Destroy only schedules a top-level window for deletion; this round lets it go before the
    // next test creates its own.
    Pump();
}

} // namespace watertest
