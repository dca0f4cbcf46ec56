// Mixed-bed projects printed from their project window as a user does: a new design, the check
// of an installed bed and a ready-to-use unit, each calculated and saved, then printed into a
// file whose text shows the design of its kind.
#include <pagesupport/PageScenario.h>
#include <pagesupport/MixedBedResinsScenario.h>

#include <vnmod_mb/MBProject.h>

#include <vnbase/environment/UiHooks.h>
#include <vncore/IonTable.h>
#include <vncore/NumberConverter.h>

#include <vngui/controls/VtPanel.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/WaterAnalysisPanel.h>

#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace
{

class MbPrint : public pagetest::MixedBedScenario
{
protected:
    MbPrint() : MixedBedScenario("vnmod_mb") {}

    iex::mb::MBProject* Mixed() { return dynamic_cast<iex::mb::MBProject*>(ModuleProject()); }

    // The water of a two-bed line, 50 m3/h for a week.
    void Calculate(iex::mb::MBProject& p, const char* kind)
    {
        if (wxString(kind) != "MB")
        {
            p.Detail("arrangement/type").SetValue(wxString(kind));
            p.ChangeArrangement();
            // Another kind holds no resin until the engineer picks its own.
            pagetest::EnterPlantAndResins(p);
        }
        const std::pair<const char*, double> ions[] = {
            {"na", 1.15}, {"cl", 0.71}, {"hco3", 0.61}, {"sio2", 0.3}, {"co2", 0.5}};
        for (const auto& [ion, mgl] : ions)
        {
            p.FindLiquidDetail(wxString("liquid/") + ion + ".orig", 1)->SetValue(mgl);
            p.FindLiquidDetail(wxString("liquid/") + ion + ".unit", 1)->SetValue(wxString("mg/l"));
            p.FindLiquidDetail(wxString("liquid/") + ion + ".mgl", 1)->SetValue(mgl);
            p.FindLiquidDetail(wxString("liquid/") + ion + ".meql", 1)
                ->SetValue(IonTable::Instance().ConvertToMeql(mgl, ion, "mg/l"));
        }
        p.FindLiquidDetail("liquid/flow.rate", 1)->SetValue(50.0);
        p.FindLiquidDetail("liquid/temp", 1)->SetValue(20.0);
        p.FindLiquidDetail("liquid/temp.orig", 1)->SetValue(20.0);
        p.FindLiquidDetail("liquid/ph", 1)->SetValue(7.0);
        p.Detail("project/qbrutto").SetValue(50.0);
        p.Detail("project/qbrutto").SetChanged(true);
        p.Detail("project/lz").SetValue(168.0);
        p.Detail("project/lz").SetChanged(true);
        if (wxString(kind) == "MBCHECK")
        {
            p.Detail("filter/d", 1, 1).SetValue(1400.0);
            p.Detail("compcomp/vol", 1, 1, 1, 1).SetValue(1000.0);
            p.Detail("compcomp/vol", 1, 1, 1, 2).SetValue(1500.0);
        }
        p.CalculateFeed();
        p.CalculateDesign();
    }

    // A new project of the kind, calculated for that water (null when it could not be made).
    iex::mb::MBProject* NewCalculated(const char* kind, const wxString& title)
    {
        NewProject("MB", title);
        iex::mb::MBProject* p = Window() ? Mixed() : nullptr;
        if (p)
            Calculate(*p, kind);
        return p;
    }
};

TEST_F(MbPrint, EveryDesignKindPrintsItsDesign)
{
    struct Case
    {
        const char* kind;
        std::vector<const char*> expected;
        double silica; // requested silica end point in mg/l (0: the catalogue's)
    };
    const Case cases[] = {
        {"MB", {"Mixed bed design", "Cation exchange resin", "MB SAC gel 1", "MB SBA type 1 gel 1", "Regeneration",
                "NaOH", "HCl", "Cost", "Filter velocity", "Total water cost", "Na+"}, 0.0123456789},
        {"MBCHECK", {"Check of an existing mixed bed", "Run time of the resin", "1500"}, 0.0},
        {"RTUMB", {"Ready to use mixed bed", "Resin charge", "MB ready mix 1"}, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        NewProject("MB", wxString("Printed ") + c.kind);
        ASSERT_NE(Window(), nullptr);
        iex::mb::MBProject* p = Mixed();
        ASSERT_NE(p, nullptr);
        Calculate(*p, c.kind);
        if (c.silica > 0.0)
        {
            p->FindDetail("step/wqsio2", 1)->SetValue(c.silica);
            p->CalculateDesign();
        }
        ASSERT_TRUE(Save());
        const std::string name = c.kind == std::string("MB") ? "report" : std::string("report-") + c.kind;
        const fs::path target = PrintReport(name);
        ASSERT_TRUE(fs::exists(target));
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
        const std::string text = pagetest::ReadPdfText(target);
        EXPECT_NE(text.find(std::string("Printed ") + c.kind), std::string::npos);
        for (const char* expected : c.expected)
            EXPECT_NE(text.find(expected), std::string::npos) << expected;
        // Every cost line ends in its unit: the project's currency, per year or per m3 of water.
        if (c.kind == std::string("MB"))
        {
            const std::pair<const char*, const char*> costs[] = {
                {"Capital cost of the system", "EUR"},     {"Operating cost per regeneration cycle", "EUR"},
                {"Annual operating cost", "EUR/a"},        {"Net present value", "EUR"},
                {"Capital water cost", "EUR/m3"},         {"Operating water cost", "EUR/m3"},
                {"Total water cost", "EUR/m3"}};
            for (const auto& [label, unit] : costs)
            {
                const size_t at = text.find(label);
                ASSERT_NE(at, std::string::npos) << label;
                std::string line = text.substr(at, text.find('\n', at) - at);
                line.erase(line.find_last_not_of(' ') + 1);
                EXPECT_EQ(line.substr(line.find_last_of(' ') + 1), unit) << line;
            }
        }
        // The silica end point is printed as the resins page shows it: held in mg/l, shown in ppb
        // SiO2 with six significant digits.
        {
            const double silica = p->FindDetail("step/wqsio2", 1)->GetDoubleValue();
            ASSERT_GT(silica, 0.0);
            const std::vector<std::string> expected = {
                "Silica", NumberConverter(false, '.', ',').FormatSignificantDigits(silica * 1000.0, 6), "ppb",
                "SiO2"};
            EXPECT_EQ(pagetest::PrintedRow(text, "Treated water end point", "Silica"), expected);
        }
        // A ready-to-use unit is regenerated elsewhere: no programme, no freeboard of its own.
        if (c.kind == std::string("RTUMB"))
        {
            for (const char* absent : {"Regeneration time", "Freeboard height"})
                EXPECT_EQ(text.find(absent), std::string::npos) << absent;
        }
        EXPECT_TRUE(pagetest::RenderPdfPages(target, 70));
        Close(wxNO);
    }
}


// A new engineer's mixed bed of each kind: the treated water of a two-bed line typed on the water
// analysis page, the kind chosen on the arrangement page, the plant's flow and run time (and an
// installed bed's volumes and vessel) typed on their pages, every page shown in order, then the
// report printed: it names the combined project and prints each figure as its page shows it.
TEST_F(MbPrint, EachKindThroughItsPagesPrintsWhatThePagesShow)
{
    const std::vector<pagetest::Printed> plant = {
        {"Resins and regenerants", "project/qbrutto", 0, "Project information", "Gross flow", 0},
        {"Resins and regenerants", "project/wbrutto", 0, "Project information", "Gross throughput", 0},
        {"Resins and regenerants", "step/wqlf", 0, "Treated water end point", "Conductivity", 0},
        {"Resins and regenerants", "step/wqws", 0, "Treated water end point", "Resistivity", 0},
        {"Filter dimensioning", "filter/d", 0, "Filter design", "Filter diameter", 0},
        {"Filter dimensioning", "filter/v", 0, "Filter design", "Filter velocity", 0},
        {"Filter dimensioning", "compartment/h.cyl", 0, "Filter design", "Cylindrical height", 0},
        {"Filter dimensioning", "compartment/svb", 0, "Filter design", "Specific flow rate", 0},
    };
    // A resin's rows of the filter page: the k-th field of each, under the report's section.
    const auto resinRows = [](const char* section, int k) {
        static const std::pair<const char*, const char*> keys[] = {
            {"compcomp/ia", "Ion load"},           {"compcomp/vol", "Resin volume"},
            {"compcomp/nk", "Operating capacity"}, {"compcomp/sh.min", "Bed depth, minimum"},
            {"compcomp/sh.max", "Bed depth, maximum"}, {"compcomp/dp", "Pressure drop"}};
        std::vector<pagetest::Printed> rows;
        for (const auto& [key, label] : keys)
            rows.push_back({"Filter dimensioning", key, k, section, label, 0});
        return rows;
    };
    std::vector<pagetest::Printed> resins = resinRows("Cation exchange resin", 0);
    for (const pagetest::Printed& row : resinRows("Anion exchange resin", 1))
        resins.push_back(row);
    std::vector<pagetest::Printed> design = plant;
    design.insert(design.end(), resins.begin(), resins.end());
    design.insert(design.end(),
                  {{"Filter dimensioning", "compartment/h.fb", 0, "Filter design", "Freeboard height", 0},
                   {"Resins and regenerants", "project/lz", 0, "Project information", "Run time", 0},
                   {"Resins and regenerants", "stepcomp/rmb", 0, "Operating mode|Cation exchange resin", "Regeneration level", 0},
                   {"Resins and regenerants", "stepcomp/rmb", 1, "Operating mode|Anion exchange resin", "Regeneration level", 0},
                   // One dilution each: its amount is all the regeneration takes.
                   {"Regeneration sequence", "stepcomp/rb1", 0, "Operating mode|Cation exchange resin", "Regenerant per regeneration", 0},
                   {"Regeneration sequence", "stepcomp/rb1", 1, "Operating mode|Anion exchange resin", "Regenerant per regeneration", 0},
                   {"Cost calculations", "Total system cost", 0, "Cost", "Capital cost of the system", 0},
                   {"Cost calculations", "Annual operating cost", 0, "Cost", "Annual operating cost", 0},
                   {"Cost calculations", "Net present value", 0, "Cost", "Net present value", 0}});
    std::vector<pagetest::Printed> check = resins;
    check.insert(check.end(), {{"Filter dimensioning", "filter/d", 0, "Filter design", "Filter diameter", 0},
                               {"Filter dimensioning", "filter/v", 0, "Filter design", "Filter velocity", 0}});
    std::vector<pagetest::Printed> rental = plant;
    for (const pagetest::Printed& row : resinRows("Resin charge", 0))
        rental.push_back(row);
    struct Case
    {
        const char* kind;
        const std::vector<pagetest::Printed>* rows;
    };
    for (const Case& c : {Case{"MB", &design}, Case{"MBCHECK", &check}, Case{"RTUMB", &rental}})
    {
        SCOPED_TRACE(c.kind);
        const wxString title = wxString("Walked ") + c.kind;
        const int id = NewProject("MB", title);
        VtPanel* page = ChoosePage("Water analysis");
        ASSERT_NE(page, nullptr);
        pagetest::TypeAnalysis(page, {
            {"na", "0.05"}, {"cl", "0.03"}, {"hco3", "0.01"}, {"sio2", "0.005"}});
        pagetest::TypeAndEnter(pagetest::FindById(page, 11222), "7");
        ASSERT_NE(ChoosePage("Arrangement"), nullptr);
        pagetest::SetChecked(pagetest::FindByName(CurrentPage(), wxString("kind.") + c.kind), true);
        pagetest::Idle();
        const bool installed = c.kind == std::string("MBCHECK");
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        pagetest::Idle();
        if (installed)
        {
            const auto volumes = pagetest::FindAllNamed<wxTextCtrl>(CurrentPage(), "compcomp/vol");
            ASSERT_EQ(volumes.size(), 2u);
            pagetest::TypeAndEnter(volumes[0], "1000");
            pagetest::TypeAndEnter(volumes[1], "1500");
        }
        else
        {
            pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/qbrutto"), "50");
            pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/lz"), "168");
        }
        pagetest::Idle();
        Screenshot(std::string("walked-") + c.kind + "-resins-and-regenerants");
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        ASSERT_EQ(CurrentLabel(), "Filter dimensioning");
        if (installed)
        {
            pagetest::TypeAndEnter(pagetest::FieldAfterLabel(CurrentPage(), "Gross flow rate:"), "50");
            pagetest::TypeAndEnter(pagetest::FieldAfterLabel(CurrentPage(), "Filter diameter"), "1400");
            pagetest::Idle();
        }
        // The pages that show messages: the water's, then those of the kind's design.
        std::vector<const char*> pages = {"Water analysis", "Arrangement", "Resins and regenerants"};
        for (const char* label : {"Filter dimensioning", "Regeneration sequence", "Cost calculations", "Plant overview"})
            if (ChoosePage(label))
            {
                pages.push_back(label);
                pagetest::Idle();
                Screenshot(std::string("walked-") + c.kind + "-" + pagetest::FileNameOf(label));
            }
        ASSERT_TRUE(Save());
        const std::string report = pagetest::ReadPdfText(PrintReport(std::string("walked-") + c.kind));
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
        // The module's pages name the combined project, as its first page does.
        pagetest::ExpectReportNamesProject(report, title, id);
        pagetest::ExpectPrintedAsShown(*this, report, *c.rows);
        // What the pages say stands in the report's message list, for each kind. The rental unit's
        // design checks nothing, and this water raises nothing: its pages, as its report, list none.
        const int shown =
            pagetest::ExpectReportListsPagesMessages(*this, report, pages, "\f", report.find("Project information"));
        if (c.kind != std::string("RTUMB"))
        {
            EXPECT_GT(shown, 0);
        }
        Close(wxNO);
    }
}

// The printout shows the requested silica end point as the resins page of its kind shows it: the
// same figure in the same unit, in each unit system and in German (decimal comma) as well, also
// where the page shows a tiny figure with mantissa and exponent.
TEST_F(MbPrint, SilicaEndPointReadsAsTheResinsPageShowsIt)
{
    struct Case
    {
        const char* kind;
        const char* units;
        bool german;
        double silica; // mg/l (0: as the kind's design leaves it)
    };
    const Case cases[] = {{"MB", "iso", false, 0.0123456789}, {"MBCHECK", "us", false, 0.0},
                          {"RTUMB", "iso", true, 0.0205},     {"MB", "user", true, 0.0000000021},
                          {"MB", "us", true, 0.00412345}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.kind) + " " + c.units + (c.german ? " German" : ""));
        iex::mb::MBProject* p = NewCalculated(c.kind, wxString("Silica ") + c.kind);
        ASSERT_NE(p, nullptr);
        if (c.silica > 0.0)
            p->FindDetail("step/wqsio2", 1)->SetValue(c.silica);
        ASSERT_GT(p->FindDetail("step/wqsio2", 1)->GetDoubleValue(), 0.0);
        SwitchDisplayAndPrintout(c.units, c.german ? "de_DE" : "");
        const std::string shown = FieldTextOnPage("Resins and regenerants", "step/wqsio2");
        ASSERT_FALSE(shown.empty());
        ASSERT_TRUE(Save());
        const fs::path target =
            PrintReport(std::string("silica-") + c.kind + "-" + c.units + (c.german ? "-de" : ""));
        ASSERT_TRUE(fs::exists(target));
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
        const std::string text = pagetest::ReadPdfText(target);
        EXPECT_EQ(pagetest::PrintedFigureBefore(text, "ppb SiO2"), shown);
        // Printed in the unit system of the case, not the international one only.
        const std::vector<std::string> printout =
            c.german ? pagetest::PrintedRow(text, "Allgemeine Angaben", "Einheiten des Ausdrucks")
                     : pagetest::PrintedRow(text, "General specification", "Units of the printout");
        ASSERT_FALSE(printout.empty());
        EXPECT_EQ(printout.back() == "International", std::string(c.units) == "iso");
        if (c.german)
        {
            EXPECT_NE(shown.find(','), std::string::npos) << shown;
        }
        SwitchLanguage("en_GB");
        Close(wxNO);
    }
}

// Each resin's regenerant per regeneration is printed as 100 % chemical in the mass unit of the
// printout's unit system, its figure converted into that unit.
TEST_F(MbPrint, RegenerantPerRegenerationIsPrintedAsPureChemicalInThePrintoutsMassUnit)
{
    struct Case
    {
        const char* units;
        const char* unit;
        double perKg;
    };
    for (const Case& c : {Case{"iso", "kg", 1.0}, Case{"us", "lb", 1.0 / 0.45359237}})
    {
        SCOPED_TRACE(c.units);
        iex::mb::MBProject* p = NewCalculated("MB", wxString("Regenerant amounts ") + c.units);
        ASSERT_NE(p, nullptr);
        const double cation = p->FindDetail("stepcomp/rb.ges", 1, -1, -1, 1)->GetDoubleValue();
        ASSERT_GT(cation, 0.0);
        SwitchDisplayAndPrintout(c.units, "");
        ASSERT_TRUE(Save());
        const fs::path target = PrintReport(std::string("regenerant-amounts-") + c.units);
        ASSERT_TRUE(fs::exists(target));
        // The cation resin's regeneration is printed first.
        const std::vector<std::string> first =
            pagetest::PrintedRow(pagetest::ReadPdfText(target), "Regeneration level",
                                 "Regenerant per regeneration");
        ASSERT_GE(first.size(), 6u);
        EXPECT_EQ(first[first.size() - 2], c.unit);
        EXPECT_EQ(first.back(), "100%");
        EXPECT_NEAR(std::stod(first[first.size() - 3]), cation * c.perKg, 0.05);
        Close(wxNO);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

} // namespace
