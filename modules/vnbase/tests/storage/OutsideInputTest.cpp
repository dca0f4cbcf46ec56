// Files from outside read through the program's own paths: exchange files through the import
// dialog and the direct import (one rule for both), and update packages, whose signature is
// checked before anything of them is parsed.

#include "OutsideInputSupport.h"

namespace {

using namespace storage_test;
using namespace outside_input;
namespace fs = std::filesystem;

const auto* const registered = ::testing::AddGlobalTestEnvironment(new ToolkitEnvironment);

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
