// Files from outside read through the program's own paths: exchange files through the import
// dialog and the direct import (one rule for both), and update packages, whose signature is
// checked before anything of them is parsed.

#include "StorageTestSupport.h"

#include <vnbase/updates/CheckUpdates.h>
#include <vnbase/exchange/ExchangeFiles.h>
#include <pagesupport/FixedPaths.h>
#include <vnbase/mainwindow/ImportProjectsDialog.h>
#include <vnbase/environment/UiHooks.h>
#include <vnbase/updates/UpdateSignature.h>
#include <vncommon/ChecksumCalculator.h>
#include <vncommon/ReplacingFile.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vndbcrypt/CipherVfs.h>
#include <vnproject/BoundedInput.h>
#include <vnproject/DetailData.h>
#include <vnproject/ModuleBase.h>
#include <vnproject/ProjectData.h>
#include <vnproject/XmlText.h>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <guitest/Toolkit.h>
#include <wx/app.h>
#include <wx/checklst.h>
#include <wx/datetime.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/mstream.h>
#include <wx/textctrl.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>
#include <wx/zipstrm.h>
#include <wx/zstream.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace storage_test;
namespace fs = std::filesystem;

class ToolkitEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(guitest::StartToolkit("vnbase_outside_input_tests")) << "the display cannot be reached";
        ASSERT_TRUE(wxTheApp->CallOnInit());
        wxInitAllImageHandlers();
        std::setlocale(LC_ALL, "C");
        ui::SetMessageBoxHandler([](const wxString&, const wxString&, long, wxWindow*) { return int(wxID_OK); });
    }
    void TearDown() override
    {
        MasterDatabase::CloseDB();
        ProjectDatabase::Close();
        guitest::StopToolkit(true);
    }
};
const auto* const registered = ::testing::AddGlobalTestEnvironment(new ToolkitEnvironment);

std::string Digest(const std::string& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return ChecksumCalculator::MakeChecksumCalculator(ChecksumCalculator::MD5)->CalculateChecksum(in).utf8_string();
}

using Entries = std::vector<std::pair<std::string, std::string>>;

fs::path WriteZip(const std::string& name, const Entries& entries)
{
    const fs::path path = fs::temp_directory_path() / ("vn_outside_" + name + "_" + std::to_string(::getpid()));
    wxFFileOutputStream file(path.string(), "wb");
    wxZipOutputStream zip(file, -1, wxConvUTF8);
    for (const auto& [entry, bytes] : entries) {
        zip.PutNextEntry(wxString::FromUTF8(entry));
        zip.Write(bytes.data(), bytes.size());
    }
    zip.Close();
    file.Close();
    return path;
}

// One reverse-osmosis step whose feed flow (a number detail of the module) is 12.5, as an export
// writes it.
std::string ExportedDocument(const std::string& number)
{
    MetaProject project{LoggerRef()};
    project.SetText("project/prj.no", wxString::FromUTF8(number));
    project.SetText("project/prj.title", "Imported");
    ModuleProjectHandle step = MarkedStep("RO", 1);
    DetailData* flow = step->GetProjectData()->GetDetails().TryGetDetail("project/qbrutto");
    EXPECT_NE(flow, nullptr);
    if (flow)
        flow->SetValue(12.5);
    project.InsertProductWaterProject(std::move(step));
    wxMemoryOutputStream out;
    project.SaveToXmlDocument().Save(out, 2);
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    // A new step's waters are sampled today; the document is dated on one fixed day so that
    // what is stored from it does not change with the day the tests run.
    const std::string today = wxDateTime::Today().FormatISODate().utf8_string();
    for (std::size_t at = bytes.find(today); at != std::string::npos; at = bytes.find(today, at + 1))
        bytes.replace(at, today.size(), "2026-12-30");
    return bytes;
}

std::string Replaced(std::string text, const std::string& what, const std::string& by)
{
    const std::size_t at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    if (at != std::string::npos)
        text.replace(at, what.size(), by);
    return text;
}

// The import dialog over data-only steps, as the main window opens it for dropped files.
class Dialog {
public:
    Dialog()
        : m_dialog(m_paths, m_information, m_allocator, LoggerRef(), 1, std::make_unique<wxString>("project"), nullptr,
                   18000, "Import projects")
    {
    }
    ~Dialog() { m_dialog.Destroy(); }
    ImportProjectsDialogFile& operator*() { return m_dialog; }
    ImportProjectsDialogFile* operator->() { return &m_dialog; }

    void Press(int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(m_dialog.FindWindow(id));
        m_dialog.GetEventHandler()->ProcessEvent(click);
    }

    std::string LoadErrors() const
    {
        std::string all;
        for (const wxString& e : m_dialog.GetLoadErrors())
            all += e.utf8_string() + "\n";
        return all;
    }

private:
    testpaths::FixedPaths m_paths;
    VtModuleInformation m_information;
    DataOnlyProjectAllocator m_allocator;
    ImportProjectsDialogFile m_dialog;
};

exchange::ImportResult ImportDirectly(const fs::path& file)
{
    return exchange::ImportFile(file.string(), 1, [] { return MetaProject(LoggerRef()); });
}

std::string Errors(const exchange::ImportResult& result)
{
    std::string all;
    for (const wxString& e : result.errors)
        all += e.utf8_string() + "\n";
    return all;
}

} // namespace

namespace {

struct TypeCase {
    const char* what;
    std::string original, replacement;
    const char* detail; // named in the refusal; empty when the project is read
};

// Each case's document through the import dialog and the direct import: read by both, or refused
// by both naming the detail.
void ExpectBothImportPaths(const std::string& good, const std::vector<TypeCase>& cases)
{
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string document = Replaced(good, c.original, c.replacement);
        const fs::path file = WriteZip("types", {{"project1.dat", document}, {"checksum1.dat", Digest(document)}});
        Dialog dialog;
        dialog->SetFiles({wxString(file.string())});
        const exchange::ImportResult direct = ImportDirectly(file);
        fs::remove(file);
        if (*c.detail == '\0') {
            EXPECT_EQ(dialog->GetEntries().size(), 1u) << dialog.LoadErrors();
            EXPECT_EQ(direct.imported, 1) << Errors(direct);
            continue;
        }
        EXPECT_TRUE(dialog->GetEntries().empty());
        EXPECT_NE(dialog.LoadErrors().find(c.detail), std::string::npos) << dialog.LoadErrors();
        EXPECT_EQ(direct.imported, 0);
        EXPECT_NE(Errors(direct).find(c.detail), std::string::npos) << Errors(direct);
    }
}

} // namespace

// A value that is no number of the module detail's type refuses the project in both paths,
// whatever type the file names for it; a number of the right type is read.
TEST(OutsideInput, NumbersOfTheWrongTypeAreRefusedInBothImportPaths)
{
    OpenCatalogue();
    FreshProjectDatabase("types");
    const std::string good = ExportedDocument("T-1");
    const std::string flow = "class=\"project\" name=\"qbrutto\" type=\"double\" unit=\"m3/h\" value=\"12.5\"";
    const std::string status = "class=\"project\" name=\"status\" type=\"long\" unit=\"\" value=\"0\"";
    auto flowAs = [&](const std::string& type, const std::string& value) {
        return "class=\"project\" name=\"qbrutto\" type=\"" + type + "\" unit=\"m3/h\" value=\"" + value + "\"";
    };
    ExpectBothImportPaths(good, {
        {"a number as the module has it", flow, flow, ""},
        {"a number named a text", flow, flowAs("string", "12.5"), ""},
        {"nan named a text", flow, flowAs("string", "nan"), "project/qbrutto"},
        {"a word named a text", flow, flowAs("string", "abc"), "project/qbrutto"},
        {"1e999 named a text", flow, flowAs("string", "1e999"), "project/qbrutto"},
        {"a yes/no", flow, flowAs("bool", "true"), "project/qbrutto"},
        {"a date", flow, flowAs("date", "2024-01-31"), "project/qbrutto"},
        {"a decimal comma", flow, flowAs("double", "7,5"), "project/qbrutto"},
        {"a decimal comma named a text", flow, flowAs("string", "7,5"), "project/qbrutto"},
        {"a subnormal number", flow, flowAs("double", "1e-320"), "project/qbrutto"},
        {"a subnormal number named a text", flow, flowAs("string", "1e-320"), "project/qbrutto"},
        {"a blank whole number named a text", status,
         "class=\"project\" name=\"status\" type=\"string\" unit=\"\" value=\"\"", "project/status"},
    });
    EXPECT_EQ(TakeCensus().problems, std::vector<std::string>{});
}

// The feed water's details are declared once for every module: a number of theirs is checked
// against that declaration as a step's own details are against the module's.
TEST(OutsideInput, FeedWaterNumbersOfTheWrongTypeAreRefusedInBothImportPaths)
{
    OpenCatalogue();
    FreshProjectDatabase("liquid types");
    // The step's feed water, as a file gives it.
    std::string good = ExportedDocument("L-1");
    const std::string ph = "class=\"liquid\" name=\"ph\" type=\"double\" unit=\"\" value=\"7.6\"";
    const std::size_t step = good.find("</details>", good.find("<structure>"));
    ASSERT_NE(step, std::string::npos);
    good.insert(step + std::string("</details>").size(),
                "<liquids><liquid id=\"0\"><details><detail " + ph + " rangeflag=\"0\"/></details></liquid></liquids>");
    auto phAs = [&](const std::string& type, const std::string& value) {
        return "class=\"liquid\" name=\"ph\" type=\"" + type + "\" unit=\"\" value=\"" + value + "\"";
    };
    ExpectBothImportPaths(good, {
        {"a pH as the catalogue has it", ph, phAs("double", "7.5"), ""},
        {"a pH named a text", ph, phAs("string", "7.5"), ""},
        {"a pH not computed yet", ph, phAs("double", ""), ""},
        {"a word named a text", ph, phAs("string", "abc"), "liquid/ph"},
        {"a decimal comma named a text", ph, phAs("string", "7,5"), "liquid/ph"},
        {"nan named a text", ph, phAs("string", "nan"), "liquid/ph"},
        {"a yes/no", ph, phAs("bool", "1"), "liquid/ph"},
        {"a date", ph, phAs("date", "2024-01-31"), "liquid/ph"},
        {"blanks alone", ph, phAs("double", " "), "liquid/ph"},
        {"a fraction named a whole number", ph, phAs("long", "7.5"), "liquid/ph"},
    });
    EXPECT_EQ(TakeCensus().problems, std::vector<std::string>{});
}

namespace {
std::string Utf16(const std::string& ascii)
{
    std::string out = "\xFF\xFE";
    for (char c : ascii) {
        out.push_back(c);
        out.push_back('\0');
    }
    return out;
}

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}
} // namespace

// Every project entry either path reads is verified against the checksum entry of the same
// ending: an entry after a gap in the numbers or with another ending is no way around it.
TEST(OutsideInput, BothImportPathsCheckEveryProjectEntryAgainstItsOwnChecksum)
{
    OpenCatalogue();
    FreshProjectDatabase("sums");
    const std::string a = ExportedDocument("S-1"), b = ExportedDocument("S-2");
    struct Case {
        const char* what;
        Entries entries;
        const char* dialogError; // empty: the dialog lists `listed` projects
        std::size_t listed;
        int imported;            // by the direct import
        const char* directError; // part of its one error, empty when none
    };
    const std::vector<Case> cases = {
        {"numbers 1 and 3, both right", {{"project1.dat", a}, {"checksum1.dat", Digest(a)}, {"project3.dat", b}, {"checksum3.dat", Digest(b)}},
         "", 2, 2, ""},
        {"number 3 after a gap, wrong", {{"project1.dat", a}, {"checksum1.dat", Digest(a)}, {"project3.dat", b}, {"checksum3.dat", Digest(a)}},
         "Checksum wrong", 0, 1, "project3.dat: Checksum error"},
        {"another ending, right", {{"project1.dat", a}, {"checksum1.dat", Digest(a)}, {"projectA.dat", b}, {"checksumA.dat", Digest(b)}},
         "", 2, 2, ""},
        {"another ending, wrong", {{"project1.dat", a}, {"checksum1.dat", Digest(a)}, {"projectA.dat", b}, {"checksumA.dat", "0"}},
         "Checksum wrong", 0, 1, "projectA.dat: Checksum error"},
        {"no checksum of its own", {{"project1.dat", a}, {"checksum1.dat", Digest(a)}, {"project2.dat", b}, {"checksum5.dat", Digest(b)}},
         "Checksum wrong", 0, 1, "project2.dat: No checksum data"},
        {"single form, any names", {{"project7.dat", a}, {"checksum9.dat", Digest(a)}}, "", 1, 1, ""},
        // The direct import reads the checksum's first word, UTF-8 or UTF-16; the import dialog
        // wants the digest and nothing else.
        {"checksum followed by a line end", {{"project1.dat", a}, {"checksum1.dat", Digest(a) + "\r\n"}, {"project2.dat", b}, {"checksum2.dat", Digest(b)}},
         "Checksum wrong", 0, 2, ""},
        {"checksum in UTF-16", {{"project1.dat", a}, {"checksum1.dat", Utf16(Digest(a))}, {"project2.dat", b}, {"checksum2.dat", Digest(b)}},
         "Checksum wrong", 0, 2, ""},
        {"checksum in capitals", {{"project1.dat", a}, {"checksum1.dat", Upper(Digest(a))}, {"project2.dat", b}, {"checksum2.dat", Digest(b)}},
         "Checksum wrong", 0, 1, "project1.dat: Checksum error"},
        // Whatever the reading of a text would say, a text that is not the one summed is told so.
        {"wrong, and no document", {{"project1.dat", "<zuvuvuz2><metaproject id="}, {"checksum1.dat", Digest(a)}},
         "Checksum wrong", 0, 0, "project1.dat: Checksum error"},
        {"wrong, and another project's text", {{"project1.dat", b}, {"checksum1.dat", Digest(a)}},
         "Checksum wrong", 0, 0, "project1.dat: Checksum error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshProjectDatabase("sums");
        const fs::path file = WriteZip("sums", c.entries);
        Dialog dialog;
        dialog->SetFiles({wxString(file.string())});
        const exchange::ImportResult direct = ImportDirectly(file);
        fs::remove(file);
        EXPECT_EQ(dialog->GetEntries().size(), c.listed);
        if (*c.dialogError)
            EXPECT_NE(dialog.LoadErrors().find(c.dialogError), std::string::npos) << dialog.LoadErrors();
        else
            EXPECT_TRUE(dialog->GetLoadErrors().empty()) << dialog.LoadErrors();
        EXPECT_EQ(direct.imported, c.imported) << Errors(direct);
        if (*c.directError) {
            ASSERT_EQ(direct.errors.size(), 1u);
            EXPECT_NE(Errors(direct).find(c.directError), std::string::npos) << Errors(direct);
        } else {
            EXPECT_TRUE(direct.errors.empty()) << Errors(direct);
        }
    }
}

// An export of combined projects over an earlier file, from the list and from the project window,
// replaces it only when written whole: a full disk or a process killed on the way leaves the
// earlier file a valid archive, and a full disk is said.
TEST(OutsideInput, AnExportThatFailsKeepsTheEarlierFile)
{
    OpenCatalogue();
    FreshProjectDatabase("export over");
    MetaProject original{LoggerRef()};
    original.SetText("project/prj.no", "E-1");
    original.SetText("project/prj.title", "Plant");
    original.InsertProductWaterProject(MarkedStep("RO", 1));
    ASSERT_TRUE(original.Save(1, false));
    const fs::path file = fs::temp_directory_path() / ("vn_outside_over_" + std::to_string(::getpid()) + ".vxf");
    const auto bytes = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    const auto valid = [&] { return std::system(("unzip -tqq '" + file.string() + "' >/dev/null 2>&1").c_str()) == 0; };
    using Export = std::function<bool(wxString* reason)>;
    const std::pair<const char*, Export> exports[] = {
        {"the list's export",
         [&](wxString* reason) {
             wxString failed;
             return exchange::SaveProjectsToFile({{original.GetPid(), "E-1 / Plant"}}, file.string(), failed,
                                                 [] { return MetaProject(LoggerRef()); }, {}, reason);
         }},
        {"the project window's export", [&](wxString* reason) { return original.SaveToFile(file.string(), reason); }},
    };
    for (const auto& [what, write] : exports) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(write(nullptr));
        const std::string before = bytes();
        ASSERT_TRUE(valid());

        ReplacingFile::SimulateFullDiskForTesting(300);
        wxString reason;
        EXPECT_FALSE(write(&reason));
        ReplacingFile::SimulateFullDiskForTesting(-1);
        EXPECT_EQ(reason, "The disk is full.");
        EXPECT_EQ(bytes(), before);
        EXPECT_TRUE(valid());

        EXPECT_TRUE(ReplacingFile::RunKilledPartWayForTesting(300, [&] { write(nullptr); }));
        EXPECT_EQ(bytes(), before);
        EXPECT_TRUE(valid());
    }
    fs::remove(file);
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().rfind("." + file.filename().string(), 0) == 0)
            fs::remove(entry.path()); // what the killed writers left beside it
}

// A file the dialog cannot list whole (cut off part-way here) is said to be so in its log, also
// when the files were given to it (dropped) and errors are not shown as messages.
TEST(OutsideInput, TheImportDialogSaysWhenItCouldNotListEveryProjectOfAFile)
{
    OpenCatalogue();
    FreshProjectDatabase("unlisted");
    std::vector<exchange::ExportItem> items;
    for (const char* number : {"U-1", "U-2", "U-3"}) {
        MetaProject project{LoggerRef()};
        project.SetText("project/prj.no", number);
        project.SetText("project/prj.title", "Plant");
        project.InsertProductWaterProject(MarkedStep("RO", 1));
        ASSERT_TRUE(project.Save(1, false));
        items.push_back({project.GetPid(), wxString(number) + " / Plant"});
    }
    const fs::path file = fs::temp_directory_path() / ("vn_outside_unlisted_" + std::to_string(::getpid()) + ".vxf");
    wxString failed;
    ASSERT_TRUE(exchange::SaveProjectsToFile(items, file.string(), failed, LoggerRef())) << failed;
    fs::resize_file(file, fs::file_size(file) * 2 / 3);
    Dialog dialog;
    dialog->SetFiles({wxString(file.string())});
    fs::remove(file);
    const wxString log = dialog->GetLog()->GetValue();
    EXPECT_LT(dialog->GetEntries().size(), 3u);
    EXPECT_TRUE(log.Contains("Not every project of the file could be listed")) << log;
    EXPECT_FALSE(dialog.LoadErrors().empty());
}

// A project exported from this database and imported into it again, answered "Duplicate": the
// copy is stored beside the original under a title of its own.
TEST(OutsideInput, ReimportingAnExportAnsweredDuplicateStoresACopy)
{
    OpenCatalogue();
    FreshProjectDatabase("again");
    MetaProject original{LoggerRef()};
    original.SetText("project/prj.no", "D-1");
    original.SetText("project/prj.title", "Plant");
    original.InsertProductWaterProject(MarkedStep("RO", 1));
    ASSERT_TRUE(original.Save(1, false));
    const fs::path file = fs::temp_directory_path() / ("vn_outside_again_" + std::to_string(::getpid()) + ".vxf");
    wxString failed;
    ASSERT_TRUE(exchange::SaveProjectsToFile({{original.GetPid(), "D-1 / Plant"}}, file.string(), failed, LoggerRef()))
        << failed;

    int questions = 0;
    ui::SetModalDialogHandler([&](wxDialog& dialog) {
        EXPECT_NE(dynamic_cast<ImportMessage*>(&dialog), nullptr);
        ++questions;
        return int(ImportMessage::kDuplicate);
    });
    Dialog dialog;
    dialog->SetFiles({wxString(file.string())});
    ASSERT_EQ(dialog->GetEntries().size(), 1u) << dialog.LoadErrors();
    dialog.Press(wxID_YESTOALL);
    dialog.Press(wxID_OK);
    ui::SetModalDialogHandler({});
    fs::remove(file);
    const wxString log = dialog->GetLog()->GetValue();
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(log.Contains("Project copy successfully imported")) << log;
    EXPECT_EQ(dialog->GetImportedCount(), 1) << log;
    const Census census = TakeCensus();
    EXPECT_EQ(census.problems, std::vector<std::string>{});
    ASSERT_EQ(census.byNumber.count("D-1"), 1u);
    std::vector<std::string> titles;
    for (const StoredProject& stored : census.byNumber.at("D-1"))
        titles.push_back(stored.title);
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (std::vector<std::string>{"Plant", "Plant (Copy)"}));
}

// "Replace" takes the stored project out, whether its stored document can be read or not: one
// that cannot be read keeps its steps' rows (nothing names them) but not its entry and folder
// links, or it would stay listed beside the project said to have replaced it.
TEST(OutsideInput, ReplacingAStoredProjectThatCannotBeReadLeavesOnlyTheImportedOne)
{
    OpenCatalogue();
    struct Case {
        const char* what;
        std::string stored; // what the stored project's document is made; empty: as saved
    };
    const Case cases[] = {
        {"as saved", ""},
        {"not a document", "not a document"},
        {"cut off", "<zuvuvuz><metaproject id=\"1\"><details/><structure><project id=\"1\""},
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshProjectDatabase("replace" + std::to_string(++k));
        MetaProject original{LoggerRef()};
        original.SetText("project/prj.no", "R-1");
        original.SetText("project/prj.title", "Plant");
        original.InsertProductWaterProject(MarkedStep("RO", 1));
        ASSERT_TRUE(original.Save(1, false));
        const int old = original.GetPid();
        const fs::path file =
            fs::temp_directory_path() / ("vn_outside_replace_" + std::to_string(::getpid()) + ".vxf");
        wxString failed;
        ASSERT_TRUE(exchange::SaveProjectsToFile({{old, "R-1 / Plant"}}, file.string(), failed, LoggerRef()))
            << failed;
        if (!c.stored.empty())
            ProjectDatabase::InsertIntoMetaProjectsData(old, c.stored.data(),
                                                        static_cast<std::int32_t>(c.stored.size()));

        int questions = 0;
        ui::SetModalDialogHandler([&](wxDialog&) {
            ++questions;
            return int(ImportMessage::kReplace);
        });
        struct Errors : wxLog {
            std::vector<wxString> texts;
            void DoLogTextAtLevel(wxLogLevel level, const wxString& text) override
            {
                if (level <= wxLOG_Error)
                    texts.push_back(text);
            }
        };
        auto* errors = new Errors;
        wxLog* previous = wxLog::SetActiveTarget(errors);
        wxString log;
        {
            Dialog dialog;
            dialog->SetFiles({wxString(file.string())});
            dialog.Press(wxID_YESTOALL);
            dialog.Press(wxID_OK);
            log = dialog->GetLog()->GetValue();
        }
        ui::SetModalDialogHandler({});
        fs::remove(file);
        // Taken while errors are collected: a stored project that does not load reports it.
        const Census census = TakeCensus();
        wxLog::SetActiveTarget(previous);
        const std::vector<wxString> refused = errors->texts;
        delete errors;
        EXPECT_EQ(refused, std::vector<wxString>{});
        EXPECT_EQ(questions, 1);
        EXPECT_TRUE(log.Contains("Project successfully replaced")) << log;
        // One project is stored, the imported one (its id may be the freed one), in one folder.
        ASSERT_EQ(census.byNumber.count("R-1"), 1u);
        ASSERT_EQ(census.byNumber.at("R-1").size(), 1u);
        EXPECT_EQ(census.byNumber.at("R-1")[0].types, std::vector<std::string>{"RO"});
        EXPECT_EQ(ProjectDatabase::GetProjectRefCount(census.byNumber.at("R-1")[0].pid), 1);
        if (census.byNumber.at("R-1")[0].pid != old) {
            EXPECT_FALSE(ProjectDatabase::MetaProjectIdExists(old));
        }
        // Only the unreadable project's step is left behind, and only because nothing names it.
        for (const std::string& problem : census.problems)
            EXPECT_FALSE(c.stored.empty()) << problem;
        for (const std::string& problem : census.problems)
            EXPECT_NE(problem.find("belongs to no combined project"), std::string::npos) << problem;
    }
}

// The file field only shows the chosen files, joined by "; ": it takes no typing, and
// "Start import" imports the projects of the files chosen.
TEST(OutsideInput, TheImportDialogsFileFieldOnlyShowsTheChosenFiles)
{
    OpenCatalogue();
    FreshProjectDatabase("typed");
    const std::string a = ExportedDocument("Y-1"), b = ExportedDocument("Y-2");
    const fs::path one = WriteZip("typed1", {{"project.dat", a}, {"checksum.dat", Digest(a)}});
    const fs::path two = WriteZip("typed2", {{"project1.dat", a}, {"checksum1.dat", Digest(a)}, {"project2.dat", b},
                                             {"checksum2.dat", Digest(b)}});
    std::vector<wxString> boxes;
    ui::SetMessageBoxHandler([&](const wxString& text, const wxString&, long, wxWindow*) {
        boxes.push_back(text);
        return wxOK;
    });
    Dialog dialog;
    wxTextCtrl* field = dialog->GetFileField();
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->IsEditable());
    dialog->SetFiles({wxString(one.string()), wxString(two.string())});
    EXPECT_EQ(field->GetValue(), wxString(one.string()) + "; " + wxString(two.string()));
    ASSERT_EQ(dialog->GetEntries().size(), 3u) << dialog.LoadErrors();
    dialog->SetFiles({wxString(two.string())});
    EXPECT_EQ(field->GetValue(), wxString(two.string()));
    ASSERT_EQ(dialog->GetEntries().size(), 2u) << dialog.LoadErrors();
    dialog.Press(wxID_YESTOALL);
    dialog.Press(wxID_OK);
    EXPECT_EQ(dialog->GetImportedCount(), 2) << dialog->GetLog()->GetValue();
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    ui::SetMessageBoxHandler({});
    fs::remove(one);
    fs::remove(two);
}

// The file field names the chosen files while they are read: an error box about one of them
// stands over a field that already shows it, also when the files chosen through "..." are added
// to those chosen before. (Dropped files show no load errors.)
TEST(OutsideInput, TheImportDialogsFileFieldNamesTheFilesWhileTheyAreRead)
{
    OpenCatalogue();
    FreshProjectDatabase("named");
    const fs::path first = fs::temp_directory_path() / "named-first-missing.vxf";
    const fs::path second = fs::temp_directory_path() / "named-second-missing.vxf";
    fs::remove(first);
    fs::remove(second);
    std::vector<wxString> shownWithBoxes;
    Dialog dialog;
    ui::SetMessageBoxHandler([&](const wxString&, const wxString&, long, wxWindow*) {
        shownWithBoxes.push_back(dialog->GetFileField()->GetValue());
        return wxOK;
    });
    wxString chosen = wxString(first.string());
    const auto previousFile = ui::SetFileDialogHandler(
        [&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&, long) { return chosen; });
    dialog.Press(18001);
    ASSERT_EQ(shownWithBoxes.size(), 1u);
    EXPECT_EQ(shownWithBoxes[0], wxString(first.string()));
    chosen = wxString(second.string());
    dialog.Press(18001);
    const wxString both = wxString(first.string()) + "; " + wxString(second.string());
    ASSERT_EQ(shownWithBoxes.size(), 3u);
    EXPECT_EQ(shownWithBoxes[1], both);
    EXPECT_EQ(shownWithBoxes[2], both);
    EXPECT_EQ(dialog->GetFileField()->GetValue(), both);
    ui::SetFileDialogHandler(previousFile);
    ui::SetMessageBoxHandler({});
}

// The dialog lists the projects of a file without keeping their texts: a chosen project is read
// from the file again at import and verified again, so a file changed after it was listed
// imports nothing of the changed entry, and an unchanged one imports as listed.
TEST(OutsideInput, TheImportDialogKeepsNoProjectTextAndReadsTheFileAgain)
{
    OpenCatalogue();
    FreshProjectDatabase("reread");
    const std::string a = ExportedDocument("R-1"), b = ExportedDocument("R-2");
    const fs::path file = WriteZip("reread", {{"project1.dat", a}, {"checksum1.dat", Digest(a)}, {"project2.dat", b},
                                              {"checksum2.dat", Digest(b)}});
    Dialog dialog;
    dialog->SetFiles({wxString(file.string())});
    ASSERT_EQ(dialog->GetEntries().size(), 2u) << dialog.LoadErrors();
    for (const ImportProjectEntry& entry : dialog->GetEntries())
        EXPECT_TRUE(entry.text.empty()) << entry.title << " keeps " << entry.text.size() << " bytes";
    // The second project is changed in the file after the listing, its checksum no longer fits.
    const std::string changed = ExportedDocument("R-9");
    const fs::path again = WriteZip("reread", {{"project1.dat", a}, {"checksum1.dat", Digest(a)},
                                               {"project2.dat", changed}, {"checksum2.dat", Digest(b)}});
    ASSERT_EQ(again, file);
    dialog.Press(wxID_YESTOALL);
    dialog.Press(wxID_OK);
    fs::remove(file);
    const wxString log = dialog->GetLog()->GetValue();
    EXPECT_EQ(dialog->GetImportedCount(), 1) << log;
    EXPECT_TRUE(log.Contains("Checksum error")) << log;
    const Census census = TakeCensus();
    EXPECT_EQ(census.byNumber.count("R-1"), 1u);
    EXPECT_EQ(census.byNumber.count("R-2"), 0u);
    EXPECT_EQ(census.byNumber.count("R-9"), 0u);
}

// The dialog names the reason the reader gave: the bound that was hit, not "No entries found"
// or "Invalid document type".
TEST(OutsideInput, TheImportDialogNamesTheReasonTheReaderGave)
{
    OpenCatalogue();
    FreshProjectDatabase("reasons");
    std::string deep;
    for (int i = 0; i < 300; ++i)
        deep += "<a>";
    for (int i = 0; i < 300; ++i)
        deep += "</a>";
    const std::string nested = Replaced(ExportedDocument("R-1"), "<structure>", "<structure>" + deep);
    const std::string wide = Replaced(ExportedDocument("R-1"), "<structure>",
                                      "<structure><x a=\"" + std::string(600000, 'x') + "\" b=\"" +
                                          std::string(600000, 'x') + "\"/>");
    struct Case {
        const char* what;
        Entries entries;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"nested too deep", {{"project1.dat", nested}, {"checksum1.dat", Digest(nested)}}, "nests deeper than 256 levels"},
        {"a tag too large", {{"project1.dat", wide}, {"checksum1.dat", Digest(wide)}}, "attributes are longer than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = WriteZip("reasons", c.entries);
        Dialog dialog;
        dialog->SetFiles({wxString(file.string())});
        fs::remove(file);
        EXPECT_TRUE(dialog->GetEntries().empty());
        EXPECT_NE(dialog.LoadErrors().find(c.reason), std::string::npos) << dialog.LoadErrors();
        EXPECT_EQ(dialog.LoadErrors().find("Invalid document type"), std::string::npos) << dialog.LoadErrors();
    }
}

// Update packages ------------------------------------------------------------------------------

namespace {

// A publisher's key pair made for the test.
class Signer {
public:
    Signer()
    {
        EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY_keygen_init(ctx);
        EVP_PKEY_keygen(ctx, &m_key);
        EVP_PKEY_CTX_free(ctx);
    }
    ~Signer() { EVP_PKEY_free(m_key); }
    Signer(const Signer&) = delete;
    Signer& operator=(const Signer&) = delete;

    void WritePublicKey(const fs::path& file) const
    {
        FILE* out = std::fopen(file.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        PEM_write_PUBKEY(out, m_key);
        std::fclose(out);
    }

    std::string Sign(const std::string& message) const
    {
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        size_t size = 0;
        std::string signature;
        const auto* text = reinterpret_cast<const unsigned char*>(message.data());
        if (EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, m_key) == 1 &&
            EVP_DigestSign(ctx, nullptr, &size, text, message.size()) == 1) {
            signature.resize(size);
            EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(signature.data()), &size, text, message.size());
            signature.resize(size);
        }
        EVP_MD_CTX_free(ctx);
        return signature;
    }

private:
    EVP_PKEY* m_key = nullptr;
};

const char* const kGoodXml = "<?xml version=\"1.0\"?><zuvuvuz2-update><update date=\"2027-01-15\" master=\"1\" "
                             "title=\"Zuvuvuz 9\" build=\"900000001\"/><setups><setup file=\"setup.exe\" "
                             "checksum=\"0123\"/></setups></zuvuvuz2-update>";

// Writes the package into the folder under its name: the description and notes with their
// checksums (or the checksum text given), signed when a signer is given; `extra` entries are
// added as they are.
void WritePackage(const fs::path& folder, const std::string& xml, const std::string& html, const Signer* signer,
                  const Entries& extra = {}, const std::string& checksums = std::string())
{
    const std::string sums = checksums.empty() ? Digest(xml) + "\n" + Digest(html) : checksums;
    Entries entries{{"checksum.txt", sums}, {"updateinfo.xml", xml}, {"updatehtml.html", html}};
    if (signer)
        entries.emplace_back(UpdateSignature::kPackageEntry, signer->Sign(UpdateSignature::PackageMessage(sums, xml, html)));
    entries.insert(entries.end(), extra.begin(), extra.end());
    const fs::path written = WriteZip("package", entries);
    fs::rename(written, folder / CheckUpdates::kPackageName);
}

} // namespace

TEST(OutsideInput, AnUnsignedUpdatePackageIsRefusedBeforeAnyOfItIsParsed)
{
    OpenCatalogue();
    const fs::path folder = fs::temp_directory_path() / ("vn_outside_update_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    Signer publisher;
    publisher.WritePublicKey(folder / "key.pem");
    UpdateSignature::SetPublicKeyFile(wxString((folder / "key.pem").string()));

    std::string nested;
    for (int i = 0; i < 200000; ++i)
        nested += "<a>";
    const std::string hugeAttribute = "<zuvuvuz2-update a=\"" + std::string(1500000, 'x') + "\"/>";
    std::string lines;
    for (int i = 0; i < 150000; ++i)
        lines += "line\n";
    std::mt19937 random(7);
    std::string noise(5u << 20, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    struct Case {
        const char* what;
        std::string xml, html;
        Entries extra;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"200 000 nested elements", nested, "<p/>", {}, "not signed by the publisher"},
        {"one attribute of 1.5 MB", hugeAttribute, "<p/>", {}, "not signed by the publisher"},
        {"notes of 150 000 lines", kGoodXml, lines, {}, "not signed by the publisher"},
        {"an entry of 50 MB when unpacked", "<zuvuvuz2-update a=\"" + std::string(50u << 20, 'x') + "\"/>", "<p/>", {},
         "larger than 2 MB when unpacked"},
        {"a file of more than 4 MB", kGoodXml, "<p/>", {{"padding.bin", noise}}, "larger than 4 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WritePackage(folder, c.xml, c.html, nullptr, c.extra);
        const std::size_t loaded = UpdateXmlParser::DocumentsLoaded();
        UpdateInfo info;
        wxString error;
        EXPECT_FALSE(CheckUpdates::Check(info, wxString(folder.string()), error));
        EXPECT_NE(error.utf8_string().find(c.error), std::string::npos) << error;
        EXPECT_EQ(UpdateXmlParser::DocumentsLoaded(), loaded);
        EXPECT_TRUE(info.GetSetupDescription().empty());
    }

    // The same bounds for a signed package; one within them is read.
    WritePackage(folder, kGoodXml, "<p>notes</p>\r\nsecond line", &publisher);
    const std::size_t loaded = UpdateXmlParser::DocumentsLoaded();
    UpdateInfo info;
    wxString error;
    CheckUpdates::Check(info, wxString(folder.string()), error);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_EQ(UpdateXmlParser::DocumentsLoaded(), loaded + 1);
    EXPECT_EQ(info.GetBuildNumber(), 900000001u);
    EXPECT_TRUE(info.IsOk()) << "master 1";
    EXPECT_FALSE(UpdateInfo().IsOk());
    for (const char* master : {"0", "x", "4294967297"}) {
        std::string xml = kGoodXml;
        xml.replace(xml.find("master=\"1\""), 10, std::string("master=\"") + master + "\"");
        WritePackage(folder, xml, "<p>notes</p>", &publisher);
        UpdateInfo read;
        wxString why;
        CheckUpdates::Check(read, wxString(folder.string()), why);
        EXPECT_EQ(read.GetMasterVersion(), 0) << master;
        EXPECT_FALSE(read.IsOk()) << master;
    }
    EXPECT_EQ(info.GetSetupDescription(), "<p>notes</p>\nsecond line\n");

    // The notes' encoding: a byte-order mark names it, else UTF-8, else single bytes.
    const std::string utf16 = std::string("\xFF\xFE<\0p\0>\0\xC4\0\n\0", 12);
    const struct {
        std::string notes;
        const char* text;
    } encodings[] = {{"\xEF\xBB\xBF<p>\xC3\x84</p>", "<p>\u00C4</p>\n"},
                     {"<p>\xC3\x84</p>", "<p>\u00C4</p>\n"},
                     {"<p>\xC4nderung</p>", "<p>\u00C4nderung</p>\n"},
                     {utf16, "<p>\u00C4\n"}};
    for (const auto& e : encodings) {
        WritePackage(folder, kGoodXml, e.notes, &publisher);
        UpdateInfo read;
        wxString why;
        CheckUpdates::Check(read, wxString(folder.string()), why);
        EXPECT_TRUE(why.empty()) << why;
        EXPECT_EQ(read.GetSetupDescription(), wxString::FromUTF8(e.text)) << e.text;
    }

    // A signed package whose build number is no positive number is refused, never newer.
    for (const char* build : {"-1", "0", "", "12a", "+5", " 7", "99999999999999999999999"}) {
        SCOPED_TRACE(build);
        std::string xml = kGoodXml;
        xml.replace(xml.find("900000001"), 9, build);
        WritePackage(folder, xml, "<p>notes</p>", &publisher);
        UpdateInfo refused;
        wxString why;
        EXPECT_FALSE(CheckUpdates::Check(refused, wxString(folder.string()), why));
        EXPECT_NE(why.utf8_string().find("no valid build number"), std::string::npos) << why;
    }
    fs::remove_all(folder);
}

// A signed package is read step by step: checksums, description, notes, then the build is
// compared with the installed one; the first step that fails names its reason.
TEST(OutsideInput, ASignedUpdatePackageIsReadStepByStep)
{
    OpenCatalogue();
    const fs::path folder = fs::temp_directory_path() / ("vn_update_steps_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    Signer publisher;
    publisher.WritePublicKey(folder / "key.pem");
    UpdateSignature::SetPublicKeyFile(wxString((folder / "key.pem").string()));
    const unsigned long long installed = MasterDatabase::GetBuildNumber();
    const auto xmlWith = [](const std::string& root, const std::string& update, const std::string& setups) {
        return "<?xml version=\"1.0\"?><" + root + ">" + update + setups + "</" + root + ">";
    };
    const auto update = [](unsigned long long build) {
        return "<update date=\"15.01.2027\" master=\"7\" title=\"Release 9\" build=\"" + std::to_string(build) +
               "\"/>";
    };
    const std::string setups = "<setups><setup type=\"portable\" file=\"p1.zip\" checksum=\"a1\"/>"
                               "<setup type=\"Portable\" file=\"n1.exe\" checksum=\"b1\"/>"
                               "<setup type=\"portable\" file=\"p2.zip\" checksum=\"a2\"/></setups>";
    const std::string html = "<p>notes</p>";
    const std::string newer = xmlWith("zuvuvuz2-update", update(installed + 1), setups);
    const auto upper = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
        return text;
    };
    struct Case {
        const char* what;
        std::string xml;
        std::string sums; // empty: the right ones, on two lines
        bool newer;
        const char* error; // empty: none
    };
    const std::vector<Case> cases = {
        {"a newer build, checksums on two lines", newer, "", true, ""},
        {"checksums on one line", newer, Digest(newer) + " \t" + Digest(html), true, ""},
        {"the same build as installed", xmlWith("zuvuvuz2-update", update(installed), setups), "", false, ""},
        {"an upper-case description checksum", newer, upper(Digest(newer)) + "\n" + Digest(html), false,
         "Checksum invalid for Zuvuvuz update information xml."},
        {"a wrong notes checksum", newer, Digest(newer) + "\n" + Digest("other"), false,
         "Checksum invalid for Zuvuvuz update information html."},
        {"one checksum only", newer, Digest(newer), false, "Checksum invalid for Zuvuvuz update information html."},
        {"a root differing in case", xmlWith("Zuvuvuz2-Update", update(installed + 1), setups), "", false,
         "No Zuvuvuz update information tag found."},
        {"no update element", xmlWith("zuvuvuz2-update", "", setups), "", false,
         "No update information tag found."},
        {"no setups element", xmlWith("zuvuvuz2-update", update(installed + 1), ""), "", false,
         "No setups information tag found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WritePackage(folder, c.xml, html, &publisher, {}, c.sums);
        UpdateInfo info;
        wxString error;
        EXPECT_EQ(CheckUpdates::Check(info, wxString(folder.string()), error), c.newer);
        EXPECT_EQ(error.utf8_string(), c.error);
        if (std::string(c.what) == "no setups element") {
            // What the update element says is read before the setups are missed.
            EXPECT_EQ(info.GetSetupDate(), "15.01.2027");
            EXPECT_EQ(info.GetMasterVersion(), 7);
            EXPECT_EQ(info.GetSetupTitle(), "Release 9");
            EXPECT_EQ(info.GetBuildNumber(), installed + 1);
        }
        if (c.newer) {
            // The last portable setup counts; a type written "Portable" is the normal setup.
            EXPECT_EQ(info.GetPortableSetupFile(), "p2.zip");
            EXPECT_EQ(info.GetPortableSetupChecksum(), "a2");
            EXPECT_EQ(info.GetDefaultSetupFile(), "n1.exe");
            EXPECT_EQ(info.GetDefaultSetupChecksum(), "b1");
            EXPECT_EQ(info.GetSetupDescription(), "<p>notes</p>\n") << "the notes end with a line feed";
        }
    }
    // No package in the folder fails at its first step, the checksums.
    fs::remove(folder / CheckUpdates::kPackageName);
    UpdateInfo none;
    wxString missing;
    EXPECT_FALSE(CheckUpdates::Check(none, wxString(folder.string()), missing));
    EXPECT_EQ(missing.utf8_string(), "No checksum for Zuvuvuz update information file found.");
    fs::remove_all(folder);
}

namespace {

// The values of the details that differ at every import (the time it was stored, the identity it
// was given) are blanked; everything else of a text stays as it is.
std::string WithoutVolatileValues(std::string text)
{
    for (const char* name : {"name=\"mod.date\"", "name=\"prj.uuid\""}) {
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
            const std::size_t value = text.find("value=\"", at);
            const std::size_t end = value == std::string::npos ? value : text.find('"', value + 7);
            const std::size_t close = text.find('>', at);
            if (end == std::string::npos || value > close)
                continue;
            text.replace(value + 7, end - value - 7, "-");
        }
    }
    return text;
}

std::string Inflated(const char* data, std::size_t size)
{
    wxMemoryInputStream compressed(data, size);
    wxZlibInputStream zlib(compressed, wxZLIB_AUTO);
    std::string text;
    char buffer[65536];
    while (zlib.CanRead() && !zlib.Eof()) {
        zlib.Read(buffer, sizeof buffer);
        text.append(buffer, zlib.LastRead());
        if (zlib.LastRead() == 0)
            break;
    }
    return text;
}

// One line per stored document: what it is and the digest of its text; `items` (when given)
// gets the stored combined projects.
std::vector<std::string> StoredDigests(std::vector<exchange::ExportItem>* items = nullptr)
{
    std::vector<std::string> lines;
    for (int pid = 1; pid < ProjectDatabase::GetNextMetaProjectId(); ++pid) {
        if (!ProjectDatabase::MetaProjectIdExists(pid))
            continue;
        std::uint32_t size = 0;
        const std::shared_ptr<char> data = ProjectDatabase::GetMetaProjectData(pid, size);
        const std::string text = Inflated(data.get(), size);
        lines.push_back("combined " + std::to_string(pid) + " " + Digest(WithoutVolatileValues(text)));
        if (items)
            items->push_back({pid, wxString::Format("%d", pid)});
    }
    for (int id = 1; id < ProjectDatabase::GetNextProjectId(); ++id) {
        if (!ProjectDatabase::ProjectIdExists(id))
            continue;
        std::uint32_t size = 0;
        const std::shared_ptr<char> data = ProjectDatabase::GetProjectData(id, size);
        const std::string text = Inflated(data.get(), size);
        lines.push_back("step " + std::to_string(id) + " " + Digest(WithoutVolatileValues(text)));
    }
    return lines;
}

// One line per stored document and per exported entry: what it is and the digest of its text.
std::vector<std::string> StoredAndExportedDigests(const fs::path& exported)
{
    std::vector<exchange::ExportItem> items;
    std::vector<std::string> lines = StoredDigests(&items);
    wxString failed;
    EXPECT_TRUE(exchange::SaveProjectsToFile(items, exported.string(), failed, LoggerRef())) << failed;
    wxFFileInputStream file(exported.string(), "rb");
    std::vector<bounded_input::ArchiveEntry> entries;
    wxString error;
    EXPECT_TRUE(bounded_input::ReadArchive(file, [](const wxString&) { return true; }, entries, error)) << error;
    for (const auto& entry : entries) {
        if (entry.name.StartsWith("checksum"))
            continue;
        // The checksum entry holds the digest of the entry's very bytes.
        const auto sum = std::find_if(entries.begin(), entries.end(), [&](const bounded_input::ArchiveEntry& e) {
            return e.name == "checksum" + entry.name.Mid(7);
        });
        EXPECT_TRUE(sum != entries.end() && sum->bytes == Digest(entry.bytes)) << entry.name;
        lines.push_back("exported " + entry.name.utf8_string() + " " + Digest(WithoutVolatileValues(entry.bytes)));
    }
    return lines;
}

} // namespace

// The shipped sample projects and one of texts that need escaping, imported through the dialog
// and exported again: what the database holds and what the exchange file holds are, byte for
// byte (but for the time stored and the identity given), what the program stored and wrote
// before its writers were made faster. The digests were recorded with the former writers.
TEST(OutsideInput, TheImportStoresAndTheExportWritesTheSameBytesAsBefore)
{
    OpenCatalogue();
    FreshProjectDatabase("same_bytes");
    const fs::path samples = fs::path(VN_SOURCE_DIR) / "data" / "sql" / "content" / "130_samples.vxf";
    const std::string special = Replaced(ExportedDocument("S-1"), "value=\"Imported\"",
                                         "value=\"Wasser &amp; &lt;Salz&gt; &quot;\xC3\xA4\xE2\x82\xAC&quot;&#xA;zwei\"");
    const fs::path crafted = WriteZip("same_bytes", {{"project1.dat", special}, {"checksum1.dat", Digest(special)}});
    Dialog dialog;
    dialog->SetFiles({wxString(samples.string()), wxString(crafted.string())});
    ASSERT_GE(dialog->GetEntries().size(), 2u) << dialog.LoadErrors();
    dialog.Press(wxID_YESTOALL);
    dialog.Press(wxID_OK);
    EXPECT_EQ(dialog->GetImportedCount(), static_cast<int>(dialog->GetEntries().size()))
        << dialog->GetLog()->GetValue();
    const fs::path exported = fs::temp_directory_path() / ("vn_outside_same_bytes_" + std::to_string(::getpid()) + ".vxf");
    const std::vector<std::string> lines = StoredAndExportedDigests(exported);
    fs::remove(exported);
    fs::remove(crafted);

    const fs::path recorded = fs::path(VN_TEST_SOURCE_DIR) / "data" / "StoredAndExportedDigests.txt";
    if (const char* record = std::getenv("VN_RECORD_STORED_DIGESTS"); record && *record) {
        fs::create_directories(recorded.parent_path());
        std::ofstream out(recorded);
        for (const std::string& line : lines)
            out << line << "\n";
        GTEST_SKIP() << "recorded " << recorded;
    }
    std::ifstream in(recorded);
    ASSERT_TRUE(in.good()) << recorded;
    std::vector<std::string> expected;
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            expected.push_back(line);
    EXPECT_EQ(lines, expected);
}

namespace {

// The shipped closed-circuit sample project's entry, as the export wrote it.
std::string ClosedCircuitSample()
{
    const fs::path samples = fs::path(VN_SOURCE_DIR) / "data" / "sql" / "content" / "130_samples.vxf";
    wxFFileInputStream file(samples.string(), "rb");
    std::vector<bounded_input::ArchiveEntry> entries;
    wxString error;
    bounded_input::ReadArchive(file, [](const wxString& name) { return name == "project7.dat"; }, entries, error);
    return entries.empty() ? std::string() : entries.front().bytes;
}

// The tag of the first detail with its attributes in the opposite order.
std::string FirstDetailReordered(std::string text)
{
    const std::size_t start = text.find("<detail ");
    const std::size_t end = text.find("/>", start);
    if (start == std::string::npos || end == std::string::npos)
        return text;
    std::vector<std::string> attributes;
    for (std::size_t at = start + 8; at < end;) {
        const std::size_t close = text.find('"', text.find('"', at) + 1);
        attributes.push_back(text.substr(at, close + 1 - at));
        at = close + 1;
        while (at < end && text[at] == ' ')
            ++at;
    }
    std::string tag = "<detail";
    for (auto a = attributes.rbegin(); a != attributes.rend(); ++a)
        tag += " " + *a;
    return text.replace(start, end - start, tag);
}

// The tag of the first detail with its values in single quotes.
std::string FirstDetailSingleQuoted(std::string text)
{
    const std::size_t start = text.find("<detail ");
    const std::size_t end = text.find("/>", start);
    for (std::size_t at = start; start != std::string::npos && at < end; ++at)
        if (text[at] == '"')
            text[at] = '\'';
    return text;
}

// Every run of blanks between two tags made a single tab.
std::string Unindented(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\n' && at > 0 && text[at - 1] == '>') {
            while (at + 1 < text.size() && (text[at + 1] == ' ' || text[at + 1] == '\n'))
                ++at;
            out += '\t';
            continue;
        }
        out += text[at];
    }
    return out;
}

std::string FirstNumberMadeNone(std::string text)
{
    const std::size_t detail = text.find("type=\"double\" unit=");
    const std::size_t value = text.find("value=\"", detail);
    const std::size_t end = text.find('"', value + 7);
    if (detail == std::string::npos || value == std::string::npos || end == std::string::npos)
        return text;
    return text.replace(value + 7, end - value - 7, "nan");
}

// The document with its one step followed by `steps - 1` copies of it, each the successor of
// the one before on the product side.
// The document's one step followed by a copy of it as the step's waste water.
std::string WithWasteWater(const std::string& text)
{
    const std::size_t open = text.find("<project id="), close = text.rfind("</project>");
    if (open == std::string::npos || close == std::string::npos)
        return text;
    const std::string step = text.substr(open, close - open) + "</project>";
    return Replaced(text, "</structure>", "<wastewater>" + step + "</wastewater></structure>");
}

std::string Chained(const std::string& text, int steps)
{
    const std::size_t open = text.find("<project id="), close = text.rfind("</project>");
    if (open == std::string::npos || close == std::string::npos)
        return text;
    const std::string step = text.substr(open, close - open) + "</project>";
    std::string chain = step;
    for (int k = 1; k < steps; ++k)
        chain += "<productwater>" + step;
    for (int k = 1; k < steps; ++k)
        chain += "</productwater>";
    return text.substr(0, open) + chain + text.substr(close + std::string("</project>").size());
}

// What an import of the text stored (the digests of its documents) and the messages it gave.
std::vector<std::string> ImportedAs(const std::string& text)
{
    FreshProjectDatabase("own_form");
    const fs::path file = WriteZip("own_form", {{"project1.dat", text}, {"checksum1.dat", Digest(text)}});
    const exchange::ImportResult result =
        exchange::ImportFile(file.string(), 1, [] { return MetaProject(LoggerRef()); });
    fs::remove(file);
    std::vector<std::string> lines = StoredDigests();
    lines.push_back("imported " + std::to_string(result.imported));
    for (const wxString& error : result.errors)
        lines.push_back("error " + error.utf8_string());
    return lines;
}

} // namespace

// A text in the program's own written form is imported without the XML reader. Whatever form a
// text has, its import stores what the XML reader's reading of the same text stores (a comment
// behind the document's end leaves the text to that reader), byte for byte but for the time
// stored and the identity given, and a refused one is refused with the same message.
TEST(OutsideInput, TheOwnFormAndTheXmlReaderImportTheSameAndRefuseWithTheSameMessage)
{
    OpenCatalogue();
    FreshProjectDatabase("own_form");
    const std::string sample = ClosedCircuitSample();
    ASSERT_FALSE(sample.empty());
    const std::string small = ExportedDocument("O-1");
    struct Case {
        const char* what;
        std::string text;
        bool ownForm;  // read without the XML reader
        bool imported;
    };
    const std::vector<Case> cases = {
        {"the closed-circuit sample as written", sample, true, true},
        {"a small project as written", small, true, true},
        {"character references in a value", Replaced(small, "value=\"Imported\"", "value=\"&#73;mp&#x6F;rted &amp; &lt;&gt;\""), true, true},
        {"other blanks between the tags", Unindented(sample), true, true},
        {"attributes reordered", FirstDetailReordered(sample), false, true},
        {"a value in single quotes", FirstDetailSingleQuoted(sample), false, true},
        {"a comment", Replaced(sample, "<structure>", "<structure><!-- the steps -->"), false, true},
        {"a CDATA section", Replaced(sample, "<structure>", "<structure><![CDATA[<steps>]]>"), false, true},
        {"a number that is none", FirstNumberMadeNone(sample), true, false},
        {"another document type", Replaced(Replaced(small, "<zuvuvuz2>", "<other>"), "</zuvuvuz2>", "</other>"), true, false},
        {"an empty successor", Replaced(small, "</structure>", "<productwater/></structure>"), true, false},
        {"more steps than a project takes", Chained(small, 40), true, false},
        {"a chain of steps", Chained(small, 5), true, true},
        {"a waste-water step", WithWasteWater(small), true, true},
        {"a step written as an empty element", Replaced(small, "<structure>", "<structure><project id=\"0\"/>"), true,
         true},
        {"a closing tag with a blank", Replaced(small, "</project>", "</project >"), true, true},
        {"broken text", sample.substr(0, sample.size() / 2), false, false},
        {"an unclosed tag", Replaced(small, "</structure>", "</structur>"), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string byReader = c.text + "<!-- read by the XML reader -->\n";
        EXPECT_EQ(xmltext::ReadWrittenDocument(std::make_shared<const std::string>(c.text)) != nullptr, c.ownForm);
        ASSERT_EQ(xmltext::ReadWrittenDocument(std::make_shared<const std::string>(byReader)), nullptr);
        const std::vector<std::string> own = ImportedAs(c.text);
        EXPECT_EQ(own, ImportedAs(byReader));
        EXPECT_EQ(own.back() == "imported 1", c.imported) << own.back();
    }
}
