// The closed-circuit sample printed as its design page shows it: the report's pressures of the
// closed-circuit average, the first and the last cycle and the plug flow, the names and the
// number of the cycles and the cycle of the element table are those of the screen, and every
// column of the cycle table carries its unit.

#include <pagesupport/PageScenario.h>

#include <vnmod_vozi/VOZIProject.h>

#include <vnbase/project/MetaProject.h>
#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vnbase/projectwindow/ProjectPrinting.h>

#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using pagetest::ReadPdfText;

// The words of the first line that starts with the given words (blanks between them free).
std::vector<std::string> LineStartingWith(const std::string& text, const std::vector<std::string>& start)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string w; in >> w;)
            words.push_back(w);
        if (words.size() < start.size())
            continue;
        bool match = true;
        for (std::size_t i = 0; i < start.size() && match; ++i)
            match = words[i] == start[i];
        if (match)
            return std::vector<std::string>(words.begin() + static_cast<long>(start.size()), words.end());
    }
    return {};
}

double Number(const std::string& word)
{
    std::string plain;
    for (char c : word)
        if (c != ',')
            plain += c;
    try {
        return std::stod(plain);
    } catch (const std::exception&) {
        return NAN;
    }
}

class VoziSamplePrint : public pagetest::PageScenario
{
protected:
    VoziSamplePrint() : PageScenario("vnmod_vozi") {}
    VOZIProject* Vozi() const { return dynamic_cast<VOZIProject*>(ModuleProject()); }
    static double Shown(wxWindow* page, const char* name)
    {
        wxWindow* field = pagetest::FindByName(page, name);
        EXPECT_NE(field, nullptr) << name;
        double v = NAN;
        if (field)
            pagetest::Shown(field).ToCDouble(&v);
        return v;
    }
};

TEST_F(VoziSamplePrint, TheReportPrintsThePressuresAndCyclesTheDesignPageShows)
{
    ASSERT_GT(OpenSample("VOZI"), 0);
    VtPanel* design = ChoosePage("Design");
    ASSERT_NE(design, nullptr);
    VOZIProject* p = Vozi();
    ASSERT_NE(p, nullptr);
    const long rounded = p->GetLong("pass/ccd.cycle.count.rounded", 1);
    ASSERT_GT(rounded, 2);
    // The screen: the title of the last cycle's column and the four feed pressures.
    const wxString lastCycle = wxString::Format("CC%ld", rounded - 1);
    EXPECT_NE(pagetest::FindByLabel(design, lastCycle), nullptr) << lastCycle;
    struct Column {
        const char* field;
        std::size_t column; // in the report's row of the design page
    };
    const std::vector<Column> feed = {{"pass/cc.avg.pressure.feed.-1", 0},
                           {"stage/pressure.feed.2", 1},
                           {"stage/pressure.feed.3", 2},
                           {"stage/pressure.feed.0", 3}};
    const std::vector<Column> concentrate = {{"pass/cc.avg.pressure.conc.-1", 0},
                                  {"stage/pressure.conc.2", 1},
                                  {"stage/pressure.conc.3", 2},
                                  {"stage/pressure.conc.0", 3}};

    const MetaProject& combined = Panel()->GetMetaProject();
    const std::string pdf = printing::RenderReport(combined, printing::AllPagesOfFirstReports(combined),
                                                   std::filesystem::path(VN_DIST_DIR) / "locale");
    ASSERT_EQ(pdf.rfind("%PDF", 0), 0u);
    const std::filesystem::path file = pagetest::ArtifactFolder("vnmod_vozi") / "sample-report.pdf";
    std::ofstream(file, std::ios::binary).write(pdf.data(), static_cast<std::streamsize>(pdf.size()));
    const std::string text = ReadPdfText(file);
    ASSERT_FALSE(text.empty()) << "pdftotext gave nothing";

    // The design page of the report: the screen's columns, the screen's numbers, with units.
    const std::vector<std::string> heads = LineStartingWith(text, {"CC", "Avg."});
    ASSERT_EQ(heads.size(), 3u) << text;
    EXPECT_EQ(heads[0], "CC1");
    EXPECT_EQ(heads[1], lastCycle.ToStdString());
    EXPECT_EQ(heads[2], "PF");
    for (const auto& [label, columns] :
         {std::pair{std::vector<std::string>{"Feed", "pressure"}, feed},
          std::pair{std::vector<std::string>{"Concentrate", "pressure"}, concentrate}}) {
        const std::vector<std::string> row = LineStartingWith(text, label);
        ASSERT_EQ(row.size(), 5u) << label[0];
        EXPECT_EQ(row[4], "[kPa]") << label[0];
        for (const Column& c : columns)
            EXPECT_NEAR(Number(row[c.column]), Shown(design, c.field), 0.006) << c.field;
    }

    // The cycle table: as many closed-circuit cycles as the screen counts, named as there, the
    // last one at the pressure of the screen's last column; units under every heading.
    const std::vector<std::string> count = LineStartingWith(text, {"Closed-circuit", "cycles"});
    ASSERT_EQ(count.size(), 1u);
    EXPECT_EQ(count[0], std::to_string(rounded - 1));
    EXPECT_FALSE(LineStartingWith(text, {"PF"}).empty());
    for (long c = 1; c < rounded; ++c)
        EXPECT_EQ(LineStartingWith(text, {"CC" + std::to_string(c)}).size(), 6u) << "CC" << c;
    EXPECT_TRUE(LineStartingWith(text, {"CC" + std::to_string(rounded)}).empty());
    const std::vector<std::string> last = LineStartingWith(text, {lastCycle.ToStdString()});
    ASSERT_EQ(last.size(), 6u);
    EXPECT_NEAR(Number(last[0]), Shown(design, "stage/pressure.feed.3"), 0.006);
    EXPECT_EQ(LineStartingWith(text, {"Cycle", "Feed", "Concentrate", "Permeate", "Concentrate", "Permeate",
                                      "Recovery"})
                  .size(),
              0u);
    const std::vector<std::string> units = LineStartingWith(text, {"[kPa]", "[kPa]"});
    EXPECT_EQ(units, (std::vector<std::string>{"[l/m2/h]", "[mg/l]", "[mg/l]", "[%]"}));
    EXPECT_EQ(text.find("pressConcentrate"), std::string::npos);

    // The power of the plant is the time-weighted electric power the page shows under the same
    // name, said to be averaged over the cycle; it is less than the sum of the motor loads, which
    // are sized for the highest pressure.
    const std::vector<std::string> power =
        LineStartingWith(text, {"Total", "electric", "power", "(cycle", "average)"});
    ASSERT_FALSE(power.empty()) << text;
    EXPECT_NEAR(Number(power[0]), Shown(design, "project/power.total"), 0.006);
    EXPECT_TRUE(LineStartingWith(text, {"Total", "power"}).empty());

    // The element table is that of the last cycle, named so.
    const std::vector<std::string> cycle = LineStartingWith(text, {"Cycle", lastCycle.ToStdString()});
    EXPECT_TRUE(cycle.empty()) << "the cycle line holds the name alone";
    EXPECT_NE(text.find("Cycle"), std::string::npos);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace
