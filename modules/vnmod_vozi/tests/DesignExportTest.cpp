// The closed-circuit design written to a workbook: every figure of the layout, the water type,
// pH adjustment and each mode's concentrate, a text too long for a cell, and a failed design refused.

#include "VoziDesignFixture.h"

using namespace vozi_project;

namespace {

// The cells of the first sheet of a workbook, by reference ("B2"), as their text.
std::map<std::string, std::string> ReadCells(const std::filesystem::path& file)
{
    const std::string script =
        "import sys, zipfile, xml.etree.ElementTree as ET\n"
        "ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "shared = [''.join(t.text or '' for t in si.iter('{%s}t' % ns['m'])) for si in "
        "ET.fromstring(z.read('xl/sharedStrings.xml')).findall('m:si', ns)] "
        "if 'xl/sharedStrings.xml' in z.namelist() else []\n"
        "for c in ET.fromstring(z.read('xl/worksheets/sheet1.xml')).iter('{%s}c' % ns['m']):\n"
        "    v = c.find('m:v', ns)\n"
        "    if v is not None: print(c.get('r') + '=' + (shared[int(v.text)] if c.get('t') == 's' else v.text))\n";
    const std::filesystem::path py = file.string() + ".py";
    std::ofstream(py) << script;
    std::map<std::string, std::string> cells;
    FILE* out = ::popen(("/usr/bin/python3 " + py.string() + " " + file.string() + " 2>&1").c_str(), "r");
    if (!out)
        return cells;
    std::string text;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, out))
        text.append(buffer, n);
    ::pclose(out);
    std::filesystem::remove(py);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
        if (const auto eq = line.find('='); eq != std::string::npos)
            cells[line.substr(0, eq)] = line.substr(eq + 1);
    return cells;
}

std::filesystem::path ExportFile(const char* name)
{
    return std::filesystem::temp_directory_path() /
           ("vozi-export-" + std::to_string(::getpid()) + "-" + name + ".xlsx");
}

// A text longer than a spreadsheet cell holds (32 767 characters) cannot be written: the export
// says so instead of passing a workbook with an empty cell off as complete.
TEST_F(VoziDesign, ExportSaysWhenATextIsTooLongForACell)
{
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("vozi-export-" + std::to_string(::getpid()) + ".xlsx");
    EXPECT_EQ(ExportDesignData(*project, file.string()), "");
    DetailData* type = project->GetProjectData()->FindDetail("stage/element.type", 1, 0, -1, -1);
    ASSERT_NE(type, nullptr);
    type->SetValue(wxString(std::string(40000, 'x')));
    const std::string message = ExportDesignData(*project, file.string());
    EXPECT_NE(message.find("longer than a cell holds (32767 characters)"), std::string::npos) << message;
    EXPECT_NE(message.find("row "), std::string::npos) << message;

    // In German the message and the cell it names are said in German.
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(VN_DIST_DIR "/locale");
    auto* german = new wxTranslations;
    wxTranslations::Set(german);
    german->SetLanguage("de");
    const bool loaded = german->AddCatalog("zuvuvuz");
    const std::string inGerman = ExportDesignData(*project, file.string());
    wxTranslations::Set(nullptr);
    ASSERT_TRUE(loaded);
    EXPECT_NE(inGerman.find("als eine Zelle fasst (32767 Zeichen)"), std::string::npos) << inGerman;
    EXPECT_NE(inGerman.find("Zeile "), std::string::npos) << inGerman;
    EXPECT_EQ(inGerman.find("row "), std::string::npos) << inGerman;
    std::filesystem::remove(file);
}

// The water type is written as the pass holds it, its code; the pH-adjustment block holds the
// chemical and its dose only where a pH adjustment is made; the composition's third stream is
// headed as the concentrate.
TEST_F(VoziDesign, ExportWritesTheWaterTypeAndThePhAndTheDoseOnlyWhenAdjusted)
{
    const std::filesystem::path file = ExportFile("names");
    ASSERT_EQ(project->GetText("pass/water.type", 1), "WT_BRACKISH");
    project->Detail("pass/chemical", 1).SetValue(wxString("HCl"));
    for (bool adjusted : {false, true}) {
        SCOPED_TRACE(adjusted ? "adjusted" : "not adjusted");
        project->Detail("pass/adjust.ph", 1).SetValue(adjusted);
        ASSERT_EQ(ExportDesignData(*project, file.string()), "");
        const auto cells = ReadCells(file);
        ASSERT_FALSE(cells.empty()) << "the workbook could not be read";
        EXPECT_EQ(cells.at("A2"), "Water type");
        EXPECT_EQ(cells.at("B2"), "WT_BRACKISH");
        EXPECT_EQ(cells.at("E30"), "Concentrate");
        EXPECT_EQ(cells.at("E2"), "pH");
        // The pH always; the chemical and its dose only with the adjustment.
        EXPECT_TRUE(cells.count("F2"));
        EXPECT_EQ(cells.count("F3"), adjusted ? 1u : 0u);
        EXPECT_EQ(cells.count("F4"), adjusted ? 1u : 0u);
        // The feed's own pH stays in the composition either way.
        EXPECT_EQ(cells.at("A55"), "pH");
        EXPECT_TRUE(cells.count("C55"));
    }
    std::filesystem::remove(file);
}

// The flush moves the concentrate out (column E) while a closed-circuit cycle recirculates it
// (column H); the cell the mode leaves, and the permeate pressure of an unthrottled pass, hold 0.
TEST_F(VoziDesign, ExportPutsEachModesConcentrateInItsOwnColumn)
{
    const std::filesystem::path file = ExportFile("modes");
    project->Detail("pass/throttling.perm", 1).SetValue(false);
    project->Detail("pass/blending.perm", 1).SetValue(false);
    ASSERT_EQ(ExportDesignData(*project, file.string()), "");
    const auto cells = ReadCells(file);
    ASSERT_FALSE(cells.empty()) << "the workbook could not be read";
    const long rounded = project->GetLong("pass/ccd.cycle.count.rounded", 1);
    ASSERT_GT(rounded, 1);
    const auto flow = [&](int stage, int stream) {
        const double value = project->GetProjectData()->FindDetail("stream/flow", 1, stage, -1, stream)->GetDoubleValue();
        return UnitSystemManager::FromISO("m3/h", project->GetUnitSystemDisplay().utf8_string(), value);
    };
    const struct {
        const char* row;
        std::string label;
        int stage;
        bool flush;
    } modes[] = {{"25", "CC1", 2, false}, {"26", "CC" + std::to_string(rounded - 1), 3, false}, {"27", "PF", 0, true}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.label);
        const std::string r(m.row);
        EXPECT_EQ(cells.at("A" + r), m.label);
        const std::string moved = m.flush ? "E" + r : "H" + r, left = m.flush ? "H" + r : "E" + r;
        EXPECT_EQ(cells.at(left), "0");
        EXPECT_NEAR(std::stod(cells.at(moved)), flow(m.stage, 3), 1e-6);
        EXPECT_EQ(cells.at("K" + r), "0");
    }
    EXPECT_EQ(cells.at("B18"), "No");
    EXPECT_EQ(cells.count("C18"), 0u);
    std::filesystem::remove(file);
}

// Every cell the sheet's layout gives a figure holds one after a design: the blocks, the three
// modes and the composition of the four streams. A detail the writer names wrongly would leave its
// cell empty without a word.
TEST_F(VoziDesign, ExportFillsEveryFigureOfTheLayout)
{
    const std::filesystem::path file = ExportFile("layout");
    for (const char* flag : {"pass/adjust.ph", "pass/blending.perm", "pass/recirculation.perm", "pass/throttling.perm"})
        project->Detail(flag, 1).SetValue(true);
    project->Detail("pass/chemical", 1).SetValue(wxString("HCl"));
    ASSERT_EQ(ExportDesignData(*project, file.string()), "");
    const auto cells = ReadCells(file);
    ASSERT_FALSE(cells.empty()) << "the workbook could not be read";
    std::vector<std::string> expected;
    const auto column = [&](char letter, std::initializer_list<int> rows) {
        for (int r : rows)
            expected.push_back(letter + std::to_string(r));
    };
    // Left block: values in B, units in C where the figure has one.
    column('B', {2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
    column('C', {3, 4, 5, 6, 7, 15, 16, 18, 19});
    // Middle block: pH adjustment and the sequence.
    column('F', {2, 3, 4, 12, 13, 14, 15});
    column('G', {4, 12, 14, 15});
    // Right block: membrane parameters, permeate and the closed-circuit recoveries.
    column('J', {2, 3, 4, 5, 6, 7, 8, 12, 13, 14, 15});
    column('K', {2, 3, 4, 5, 6, 7, 8, 12, 13, 14, 15});
    // The three modes, every column.
    for (char c = 'A'; c <= 'L'; ++c)
        column(c, {24, 25, 26, 27});
    // The composition: labels, units and the four streams of the 28 rows.
    for (char c = 'A'; c <= 'F'; ++c)
        for (int r = 30; r <= 58; ++r)
            expected.push_back(c + std::to_string(r));
    for (const std::string& cell : expected)
        EXPECT_TRUE(cells.count(cell)) << cell << " is empty";
    std::filesystem::remove(file);
}

// A failed design is refused with the failure's reason, never written as design data, and an
// earlier file of that name stays as it was; once saved and reopened it is refused the same way.
TEST(VoziDesignExport, AFailedDesignIsRefusedWithItsReason)
{
    auto p = vozitest::NewProject();
    vozitest::EnterBrackishDesign(*p);
    // Sea water at the brackish plant's 90 % recovery: no feed pressure the elements take
    // reaches it.
    for (long liquid : {0L, 1L})
        for (const char* ion : {"na", "cl", "mg", "so4", "ca", "k"})
            for (const char* suffix : {".meql", ".mgl"}) {
                DetailData& d = p->LiquidDetail(wxString("liquid/") + ion + suffix, liquid);
                d.SetValue(d.GetDoubleValue() * 20.0);
            }
    p->CalculateClosedCircuitParameters(1);
    p->CalculatePass(1, true);
    ASSERT_FALSE(p->IsDesignValid());
    const std::filesystem::path file = ExportFile("failed");
    std::ofstream(file) << "earlier";
    const std::string message = ExportDesignData(*p, file.string());
    EXPECT_NE(message.find("the design calculation failed"), std::string::npos) << message;
    EXPECT_NE(message.find(p->GetDesignFailureReason()), std::string::npos) << message;
    std::ifstream kept(file);
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "earlier");

    ASSERT_TRUE(p->Save());
    VOZIProject reopened(100, 1, 1, p->GetProjectId(), false, LoggerRef());
    reopened.GetProjectData()->SetModuleType("VOZI");
    ASSERT_TRUE(reopened.Load());
    const std::string again = ExportDesignData(reopened, file.string());
    EXPECT_NE(again.find("the design calculation failed"), std::string::npos) << again;

    // In German the refusal is said in German, its reason still within it.
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(VN_DIST_DIR "/locale");
    auto* german = new wxTranslations;
    wxTranslations::Set(german);
    german->SetLanguage("de");
    const bool loaded = german->AddCatalog("zuvuvuz");
    const std::string inGerman = ExportDesignData(*p, file.string());
    wxTranslations::Set(nullptr);
    ASSERT_TRUE(loaded);
    EXPECT_NE(inGerman.find("die Auslegungsberechnung ist fehlgeschlagen"), std::string::npos) << inGerman;
    EXPECT_EQ(inGerman.find("the design calculation failed"), std::string::npos) << inGerman;
    EXPECT_NE(inGerman.find(p->GetDesignFailureReason()), std::string::npos) << inGerman;
    std::filesystem::remove(file);
}

} // namespace
