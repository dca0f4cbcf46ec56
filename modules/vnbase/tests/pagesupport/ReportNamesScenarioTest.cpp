// Every module's report, printed from the project window, names the combined project on its
// "Project information" page: the project's own title and number, not the name the step has in
// the plant. A project of one step and projects of several steps alike.
#include <pagesupport/PageScenario.h>

#include <vnproject/Project.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ReportNames : public pagetest::PageScenario {
protected:
    ReportNames() : PageScenario("vnbase") {}
};

TEST_F(ReportNames, EveryModulesReportNamesTheCombinedProject)
{
    const std::vector<std::vector<wxString>> plants = {
        {"BD"},        {"CA"},        {"UF"},        {"VE"},        {"VEC"}, {"VOZI"},
        {"UF", "VOZI"}, {"UF", "RO", "VE"}, {"SD", "BD"}, {"SD", "CA"}, {"VEC", "MB"},
    };
    for (const std::vector<wxString>& plant : plants) {
        const wxString name = wxJoin(wxArrayString(plant.size(), plant.data()), '-');
        SCOPED_TRACE(name.utf8_string());
        const wxString title = "Harbour works " + name;
        const int id = NewProject(plant, title);
        for (int k = 0; k < static_cast<int>(plant.size()); ++k) {
            Project* step = ModuleProject(std::vector<int>(k, 0));
            ASSERT_NE(step, nullptr);
            ASSERT_EQ(step->GetModuleType(), plant[k].utf8_string());
        }
        const std::string report = pagetest::ReadPdfText(PrintReport("report-names-" + name.utf8_string()));
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
        // One module report, and so one project page, per step.
        std::size_t from = 0;
        for (const wxString& type : plant) {
            SCOPED_TRACE(type.utf8_string());
            from = report.find("Project information", from);
            ASSERT_NE(from, std::string::npos);
            pagetest::ExpectReportNamesProject(report, title, id, from);
            ++from;
        }
        EXPECT_EQ(report.find("Project information", from), std::string::npos);
        Close(wxNO);
    }
}

} // namespace
