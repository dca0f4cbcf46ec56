#include "PanelTestSupport.h"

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
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace paneltest {
namespace {

std::vector<std::string> gHandlerErrors;

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Rows of the test module: regeneration-sequence choices and what-if tables.
const char* const kTestModuleRows = R"SQL(
INSERT INTO regseqtypes (mtype, id, label, velocityinputallowed, timeinputallowed, status) VALUES
  ('TS', 'REGSEQ_BW', 'Backwash', 1, 1, 'S'),
  ('TS', 'REGSEQ_REG', 'Regeneration', 1, 1, 'S'),
  ('TS', 'REGSEQ_RINSE', 'Rinse', 1, 1, 'S');
INSERT INTO regseqmediums (mtype, id, label, medium, status, seqno) VALUES
  ('TS', 'REGSEQ_TAP_WATER', 'Tap water', 'water', 'S', 1),
  ('TS', 'REGSEQ_REGENERANT', 'Regenerant', 'regenerant', 'S', 2);
INSERT INTO regseqdirections (mtype, id, label, status) VALUES
  ('TS', 'UP', 'Upflow', 'S'), ('TS', 'DOWN', 'Downflow', 'S');
INSERT INTO whatifdetails (mtype, id, label, detail, liquidid, stepid, filterid, compartid, compid, type) VALUES
  ('TS', 1, 'Gross flow', 'project/qbrutto', -1, -1, -1, -1, -1, ''),
  ('TS', 2, 'Net output of the unit', 'project/wnetto', -1, -1, -1, -1, -1, ''),
  ('TS', 3, 'Plant life', 'cost/cost.plant.life', -1, -1, -1, -1, -1, ''),
  ('TS', 4, 'Net present value', 'cost/cost.npv', -1, -1, -1, -1, -1, ''),
  ('TS', 5, 'Velocity of REGENT', 'regseqstep/v', -1, 1, -1, -1, -1, 'REGSEQ_REG'),
  ('TS', 6, 'Volume of REGENT', 'regseqstep/vol', -1, 1, -1, -1, -1, 'REGSEQ_REG'),
  ('TS', 7, 'Missing', 'project/nothing', -1, 1, -1, -1, -1, ''),
  ('TS', 8, 'Also missing', 'project/nothing.else', -1, 1, -1, -1, -1, '');
INSERT INTO whatiftables (mtype, tablename, detail1, detail2) VALUES
  ('TS', 'plant', 1, 2), ('TS', 'plant', 3, 4), ('TS', 'steps', 5, 6), ('TS', 'steps', 7, 8);
INSERT INTO resins (mtype, processid, resin, resinkind, resintype, rseqno, status) VALUES
  ('TS', 'P1', 'Resin B', 'GEL', 'SAC', 1, 'D'), ('TS', 'P1', 'Resin A', 'GEL', 'SAC', 2, 'S'),
  ('TS', 'P1', 'Resin N', 'GEL', 'SAC', 3, 'N'), ('TS', 'P1', 'Resin C', 'GEL', 'SAC', 4, 'S');
INSERT OR IGNORE INTO settings (mtype, processid, resin, regid, vname, vtype, vunit, vdefault, vrange, vminval, vmaxval) VALUES
  ('TS', '-', 'Resin A', '-', 'temp.max', 'double', '°C', '100', '', 0, 200),
  ('TS', '-', 'Resin B', '-', 'temp.max', 'double', '°C', '60', '', 0, 200),
  ('TS', '-', 'Resin N', '-', 'temp.max', 'double', '°C', '100', '', 0, 200),
  ('TS', '-', 'Resin C', '-', 'temp.max', 'double', '°C', '100', '', 0, 200),
  ('TS', '-', '-', '-', 'q.limit', 'double', 'm3/h', '10', '', 2, 50),
  ('TS', 'P1', '-', '-', 'q.limit', 'double', 'm3/h', '10', '', 5, 40),
  ('TS', '-', '-', '-', 'w.limit', 'double', 'm3', '500', '', 100, 800);
INSERT INTO modulenames (mtype, shorthandle, description) VALUES ('TS', 'TS', 'Test plant'), ('TT', 'TT', 'Second test plant');
INSERT INTO reports (mtype, reportid, reportname, xsltfile) VALUES
  ('TS', 1, 'Full report', 'ts_full.xsl'), ('TS', 2, 'Short report', 'ts_short.xsl'), ('TT', 1, 'Only report', 'tt.xsl');
INSERT INTO pagelist (mtype, reportid, pageseq, pagestate, pagemask, optional, pagetitle) VALUES
  ('TS', 1, 1, 0, 1, 0, 'Summary'),
  ('TS', 1, 2, 0, 2, 1, 'Water analysis'),
  ('TS', 1, 3, 9, 4, 1, 'Costs'),
  ('TS', 2, 1, 0, 8, 1, 'Overview'),
  ('TT', 1, 1, 0, 1, 1, 'Overview');
)SQL";

void BuildMaster(const fs::path& target)
{
    const fs::path sql = fs::path(VN_SOURCE_DIR) / "data" / "sql";
    std::vector<fs::path> content;
    for (const auto& entry : fs::directory_iterator(sql / "content"))
        if (entry.path().extension() == ".sql")
            content.push_back(entry.path());
    std::sort(content.begin(), content.end());
    std::string script = "BEGIN;\n" + ReadFile(sql / "master_schema.sql") + "\n";
    for (const fs::path& p : content)
        script += ReadFile(p) + "\n";
    script += kTestModuleRows;
    script += "COMMIT;\n";
    fs::remove(target);
    sqlite3* db = nullptr;
    if (sqlite3_open(target.string().c_str(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot create " + target.string());
    char* error = nullptr;
    const int rc = sqlite3_exec(db, script.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error("building the test catalogue failed: " + message);
}

std::string gHelpFolder;
std::string gMasterPath;

// A minimal help book: a zip with a project file and one page.
void WriteHelpBook(const fs::path& path)
{
    fs::create_directories(path.parent_path());
    wxFFileOutputStream file(wxString(path.string()));
    wxZipOutputStream zip(file);
    zip.PutNextEntry("book.hhp");
    const std::string project = "[OPTIONS]\nContents file=book.hhc\nIndex file=book.hhk\nTitle=Help\n"
                                "Default topic=index.htm\n\n[FILES]\nindex.htm\n";
    zip.Write(project.data(), project.size());
    zip.PutNextEntry("index.htm");
    const std::string page = "<html><body>Help</body></html>";
    zip.Write(page.data(), page.size());
    zip.Close();
}

class Environment : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(guitest::StartToolkit("vngui_panels_tests")) << "the display cannot be reached";
        wxTheApp->CallOnInit();
        wxLog::EnableLogging(false);
        wxSetAssertHandler([](const wxString& file, int line, const wxString& func, const wxString& cond,
                              const wxString& msg) {
            ADD_FAILURE() << "wx assertion " << cond << " " << msg << " in " << func << " at " << file << ":" << line;
        });
        gui_utils::SetHandlerErrorReporter([](const wxString& where, const wxString& message) {
            gHandlerErrors.push_back((where + ": " + message).utf8_string());
        });
        // No box opens in the tests (a refused entry tells the user in one).
        gui_utils::SetMessageBoxFunction([](const wxString&, const wxString&, long, wxWindow*) { return wxOK; });

        m_folder = fs::temp_directory_path() / ("vngui_panels_tests_" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
        BuildMaster(m_folder / "master.db3");
        gMasterPath = (m_folder / "master.db3").string();
        MasterDatabase::OpenDB(gMasterPath, DBType::SQLITE3);
        const fs::path dist(VN_DIST_DIR);
        fs::copy_file(dist / "data" / "vn6pdata_tpl.db3", m_folder / "vn6pdata.db3",
                      fs::copy_options::overwrite_existing);
        ProjectDatabase::OpenDB((m_folder / "vn6pdata.db3").string(), DBType::SQLITE3);
        ProjectDatabase::Decrypt(vndbcrypt::LoadDatabaseKey(dist / "zuvuvuz.conf"));
        UnitSystemManager::Init();
        WriteHelpBook(m_folder / "locale" / "zuvuvuz6.htb");
        gHelpFolder = (m_folder / "locale").string();
    }
    void TearDown() override
    {
        ProjectDatabase::Close();
        MasterDatabase::CloseDB();
        guitest::StopToolkit();
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }

private:
    fs::path m_folder;
};

[[maybe_unused]] ::testing::Environment* const gEnvironment =
    ::testing::AddGlobalTestEnvironment(new Environment);

} // namespace

TestProject::TestProject(const std::string& moduleType) : IEXProject(1, 1, 1, 0, false, LoggerRef(&logger))
{
    SetModuleType(wxString::FromUTF8(moduleType));
    GetProjectData()->SetModuleType(wxString::FromUTF8(moduleType));
    ChangeUnitSystemDisplay("iso");
    Add("project/status", "long", "", "0");
    Add("project/status.high", "long", "", "0");
    Add("project/regseq.remarks", "string", "", "");
    Add("project/qbrutto", "double", "m3/h", "10");
    Add("project/wnetto", "double", "m3", "500");
}

DetailData* TestProject::Add(const char* key, const char* type, const char* unit, const char* value)
{
    const wxString k = wxString::FromUTF8(key);
    const wxString cls = k.BeforeFirst('/');
    const wxString name = k.AfterFirst('/');
    DetailData detail(cls, name, wxString::FromUTF8(type), wxString::FromUTF8(unit));
    detail.SetValueFromString(wxString::FromUTF8(value));
    DetailList& list = GetProjectData()->GetDetails();
    list.AddDetail(k, detail);
    return list.GetDetail(k);
}

void TestProject::CalculateDesign()
{
    ++designRuns;
    if (design)
        design(*this);
}

void TestProject::CalculateCost()
{
    ++costRuns;
    if (cost)
        cost(*this);
}

double TestProject::Value(const char* key)
{
    const DetailData* d = FindDetail(key, -1, -1, -1, -1);
    if (!d)
        throw std::runtime_error(std::string("no detail ") + key);
    return d->GetDoubleValue();
}

wxString TestProject::Text(const char* key)
{
    const DetailData* d = FindDetail(key, -1, -1, -1, -1);
    if (!d)
        throw std::runtime_error(std::string("no detail ") + key);
    return d->GetValueAsString();
}

const std::string& HelpFolder()
{
    return gHelpFolder;
}

const std::string& MasterCataloguePath()
{
    return gMasterPath;
}

void Pump()
{
    for (int i = 0; i < 5; ++i)
        if (wxTheApp)
            wxTheApp->ProcessPendingEvents();
}

void TypeAndEnter(wxTextCtrl* field, const wxString& text)
{
    field->SetValue(text);
    field->MarkDirty();
    wxCommandEvent enter(wxEVT_TEXT_ENTER, field->GetId());
    enter.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(enter);
}

std::vector<std::string> TakeHandlerErrors()
{
    std::vector<std::string> errors;
    errors.swap(gHandlerErrors);
    return errors;
}

void FrameTest::SetUp()
{
    frame = new wxFrame(nullptr, wxID_ANY, "test");
    frame->CreateStatusBar();
    TakeHandlerErrors();
}

void FrameTest::TearDown()
{
    frame->Destroy();
    Pump();
    EXPECT_TRUE(TakeHandlerErrors().empty());
}

std::vector<std::pair<int, int>> OwnTableEntries(const wxEventTable* table)
{
    std::vector<std::pair<int, int>> entries;
    for (const wxEventTableEntry* e = table ? table->entries : nullptr; e && e->m_fn; ++e)
        entries.emplace_back(e->m_eventType, e->m_id);
    return entries;
}

bool BoundAtRunTime(const wxEvtHandler& handler, int type, int id)
{
    size_t cookie = 0;
    for (const wxDynamicEventTableEntry* e = handler.GetFirstDynamicEntry(cookie); e;
         e = handler.GetNextDynamicEntry(cookie))
        if (e->m_eventType == type && (e->m_id == id || e->m_id == wxID_ANY))
            return true;
    return false;
}

} // namespace paneltest
