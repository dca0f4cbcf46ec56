// A condensate polisher printed from its project window as a user does, with and without its
// primary cation filter: the report names the polisher, shows the primary filter and its
// regeneration when the plant has one, and the mixed bed behind it.
#include <pagesupport/PageScenario.h>
#include <pagesupport/MixedBedResinsScenario.h>

#include <vnmod_cp/CPProject.h>

#include <vnbase/environment/UiHooks.h>
#include <vnproject/groups/IEXProjectData.h>
#include <vncore/IonTable.h>
#include <vncore/NumberConverter.h>

#include <vngui/controls/VtPanel.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/WaterAnalysisPanel.h>

#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <tuple>
#include <regex>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace
{

// The pages an engineer goes through after the water, in their order.
const std::vector<const char*> kWalkedPages = {"Resins and regenerants", "Filter dimensioning", "Regeneration sequence",
                                               "Cost calculations", "Plant overview"};
// The pages that show messages: the water's, then the design's.
const std::vector<const char*> kMessagePages = {"Water analysis",        "Resins and regenerants",
                                                "Filter dimensioning",   "Regeneration sequence",
                                                "Cost calculations",     "Plant overview"};

class CpPrint : public pagetest::MixedBedScenario
{
protected:
    CpPrint() : MixedBedScenario("vnmod_cp") {}

    // Ammonia-conditioned condensate at 60 degC, 300 m3/h for a week.
    static void Calculate(iex::cp::CPProject& p, bool primary)
    {
        const std::pair<const char*, double> ions[] = {
            {"nh4", 0.5}, {"na", 0.01}, {"cl", 0.015}, {"hco3", 1.6}, {"sio2", 0.02}};
        for (const auto& [ion, mgl] : ions)
        {
            p.FindLiquidDetail(wxString("liquid/") + ion + ".orig", 1)->SetValue(mgl);
            p.FindLiquidDetail(wxString("liquid/") + ion + ".unit", 1)->SetValue(wxString("mg/l"));
            p.FindLiquidDetail(wxString("liquid/") + ion + ".mgl", 1)->SetValue(mgl);
            p.FindLiquidDetail(wxString("liquid/") + ion + ".meql", 1)
                ->SetValue(IonTable::Instance().ConvertToMeql(mgl, ion, "mg/l"));
        }
        p.FindLiquidDetail("liquid/flow.rate", 1)->SetValue(300.0);
        p.FindLiquidDetail("liquid/temp", 1)->SetValue(60.0);
        p.FindLiquidDetail("liquid/temp.orig", 1)->SetValue(60.0);
        p.FindLiquidDetail("liquid/ph", 1)->SetValue(9.2);
        p.Detail("project/qbrutto").SetValue(300.0);
        p.Detail("project/qbrutto").SetChanged(true);
        p.Detail("step/lz", 1).SetValue(168.0);
        p.Detail("step/lz", 1).SetChanged(true);
        p.Detail("arrangement/use.primary.cation").SetValue(primary);
        p.CalculateFeed();
        p.CalculateDesign();
    }

    // The numbers of the report line that starts with `label` at or after `from`, in order.
    static std::vector<pagetest::PrintedFigure> RowFigures(const std::string& report, const std::string& label,
                                                           std::size_t from)
    {
        std::vector<pagetest::PrintedFigure> figures;
        const std::string line = pagetest::PrintedAfter(report, label, 0, from).line;
        std::istringstream words(line.substr(line.find(label) + label.size()));
        for (std::string word; words >> word;)
        {
            pagetest::PrintedFigure f;
            char* end = nullptr;
            f.value = std::strtod(word.c_str(), &end);
            if (end == word.c_str() || *end != '\0')
                continue;
            const std::size_t point = word.find('.');
            f.decimals = point == std::string::npos ? 0 : static_cast<int>(word.size() - point - 1);
            f.line = line;
            figures.push_back(f);
        }
        return figures;
    }

    // Each phase of the primary filter's regeneration as its sequence tab shows it: velocity,
    // rate, time and volume, each in its column.
    void ExpectPrimarySequencePrintedAsShown(const std::string& report)
    {
        VtPanel* page = ChoosePage("Regeneration sequence");
        ASSERT_NE(page, nullptr);
        pagetest::Idle();
        wxNotebook* book = pagetest::FindAll<wxNotebook>(page).front();
        book->SetSelection(1);
        pagetest::Idle();
        Screenshot("walked-regeneration-sequence-cation-step");
        const std::size_t from = report.find("Regeneration of the primary cation filter");
        ASSERT_NE(from, std::string::npos);
        struct Phase
        {
            const char* label;
            std::array<const char*, 4> fields;
        };
        const Phase phases[] = {
            {"Backwash", {"step/v.bw", "step/q.bw", "step/t.bw", "step/vol.bw"}},
            {"Injection 1", {"stepcomp/v.in1", "stepcomp/q.in1", "stepcomp/t.in1", "stepcomp/vol.in1"}},
            {"Displacement", {"stepcomp/v.ww", "stepcomp/q.ww", "stepcomp/t.ww", "stepcomp/vol.ww"}},
            {"Fast rinse", {"step/v.fast", "step/q.fast", "step/t.fast", "step/vol.fast"}},
        };
        for (const Phase& phase : phases)
        {
            SCOPED_TRACE(phase.label);
            const std::vector<pagetest::PrintedFigure> printed = RowFigures(report, phase.label, from);
            ASSERT_EQ(printed.size(), phase.fields.size()) << (printed.empty() ? "" : printed.front().line);
            for (std::size_t i = 0; i < phase.fields.size(); ++i)
            {
                std::vector<wxTextCtrl*> shown;
                for (wxTextCtrl* f : pagetest::FindAllNamed<wxTextCtrl>(book->GetPage(1), phase.fields[i]))
                    if (f->IsShownOnScreen())
                        shown.push_back(f);
                ASSERT_EQ(shown.size(), 1u) << phase.fields[i];
                EXPECT_TRUE(pagetest::SameFigure(shown.front()->GetValue(), printed[i]))
                    << phase.fields[i] << ": page " << shown.front()->GetValue() << ", report " << printed[i].line;
            }
        }
    }
};

TEST_F(CpPrint, PolisherPrintsItsPrimaryFilterAndMixedBed)
{
    for (bool primary : {true, false})
    {
        SCOPED_TRACE(primary);
        const std::string name = primary ? "report" : "report-without-primary";
        NewProject("CP", wxString("Printed ") + name);
        ASSERT_NE(Window(), nullptr);
        auto* p = dynamic_cast<iex::cp::CPProject*>(ModuleProject());
        ASSERT_NE(p, nullptr);
        Calculate(*p, primary);
        if (primary)
        {
            // Regenerated with sulphuric acid, the primary filter's page names that acid; with
            // the plant's cycle rinse on, its phases end with the cycle rinse.
            p->SetPrimaryAcid("H2SO4");
            p->FindDetail("step/cyclerinse", 1)->SetValue(true);
            p->CalculateDesign();
            ASSERT_GT(p->PrimaryDouble("step/vol.cyc"), 0.0);
        }
        ASSERT_TRUE(Save());
        const fs::path target = PrintReport(name);
        ASSERT_TRUE(fs::exists(target));
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
        const std::string text = pagetest::ReadPdfText(target);
        for (const char* expected : {"Condensate polishing", "Conditioning agent", "Cation exchange resin",
                                     "Anion exchange resin", "Regeneration", "Cost"})
            EXPECT_NE(text.find(expected), std::string::npos) << expected;
        // The plant's run time is printed from the mixed bed's step; the plant itself holds none.
        EXPECT_DOUBLE_EQ(p->GetDouble("project/lz"), 0.0);
        EXPECT_TRUE(std::regex_search(text, std::regex("Run time +168\\.0 +h")));
        // The bed's silica end point as its resins page shows it: in ppb SiO2, six significant digits.
        {
            const double silica = p->FindDetail("step/wqsio2", 1)->GetDoubleValue();
            ASSERT_GT(silica, 0.0);
            const std::vector<std::string> expected = {
                "Silica", NumberConverter(false, '.', ',').FormatSignificantDigits(silica * 1000.0, 6), "ppb",
                "SiO2"};
            EXPECT_EQ(pagetest::PrintedRow(text, "Treated water end point", "Silica"), expected);
        }
        const bool printsPrimary = text.find("Regeneration of the primary cation filter") != std::string::npos;
        EXPECT_EQ(printsPrimary, primary);
        if (primary)
        {
            EXPECT_NE(text.find("Polycat SAC 8"), std::string::npos);
            // The primary filter's page prints the values of its step: resin volume and diameter,
            // and the acid it is regenerated with.
            const auto printed = [&](const std::string& label, double value) {
                const std::regex row(label + " +" + std::to_string(std::lround(value)) + " ");
                return std::regex_search(text, row);
            };
            ASSERT_GT(p->PrimaryDouble("compcomp/vol"), 0.0);
            EXPECT_TRUE(printed("Resin volume", p->PrimaryDouble("compcomp/vol")));
            EXPECT_TRUE(printed("Filter diameter", p->PrimaryDouble("filter/d")));
            EXPECT_TRUE(std::regex_search(text, std::regex("Regenerant +H2SO4")));
            const std::size_t page = text.find("Regeneration of the primary cation filter");
            const std::size_t rinse = text.find("Cycle rinse", page), totals = text.find("Totals", page);
            EXPECT_TRUE(rinse != std::string::npos && rinse < totals);
        }
        EXPECT_TRUE(pagetest::RenderPdfPages(target, 70));
        Close(wxNO);
    }
}

// The printout is the polisher's whatever arrangement text the project holds (the mixed bed's
// detail, which the polisher never sets): the regeneration of both filters and the costs are
// printed, the filter page lists the freeboard and both resins of the bed, and none of the other
// mixed-bed kinds' rows appears.
TEST_F(CpPrint, ThePrintoutIsThePolishersWhateverTheArrangementText)
{
    NewProject("CP", "Printed polisher whatever its arrangement text");
    ASSERT_NE(Window(), nullptr);
    auto* p = dynamic_cast<iex::cp::CPProject*>(ModuleProject());
    ASSERT_NE(p, nullptr);
    Calculate(*p, true);
    for (const char* text : {"MB", "RTUMB", "MBCHECK"})
    {
        SCOPED_TRACE(text);
        // Only the text changes: the design stays the one calculated for the polisher.
        p->FindDetail("arrangement/type")->SetValue(wxString(text));
        ASSERT_TRUE(Save());
        const std::string report = pagetest::ReadPdfText(PrintReport(std::string("arrangement-text-") + text));
        for (const char* expected : {"Regeneration of the primary cation filter", "Backwash", "Fast rinse",
                                     "Freeboard height", "Cation exchange resin", "Anion exchange resin"})
            EXPECT_NE(report.find(expected), std::string::npos) << expected;
        for (const char* absent : {"Resin charge", "Run time of the resin"})
            EXPECT_EQ(report.find(absent), std::string::npos) << absent;
        // The cost page's heading stands on a line of its own.
        EXPECT_TRUE(std::regex_search(report, std::regex("(^|\\n) *Cost *(\\n|$)")));
    }
    p->FindDetail("arrangement/type")->SetValue(wxString("MB"));
    for (const auto& error : pagetest::Record().handlerErrors)
        ADD_FAILURE() << error;
    Close(wxNO);
}

// A design's result follows from its inputs alone: the polisher's sample, calculated after any
// one page was shown first, gives the same resin volumes, paging through every page afterwards
// changes neither them nor the water they were made for, and its report prints them.
TEST_F(CpPrint, SampleGivesTheSameResinVolumesWhicheverPageOpensFirstAndPrintsThem)
{
    std::vector<std::array<double, 3>> seen;
    for (const char* first : {"Plant overview", "Water analysis", "Resins and regenerants", "Filter dimensioning",
                              "Regeneration sequence", "Cost calculations"})
    {
        SCOPED_TRACE(first);
        const int id = OpenSample("CP");
        ASSERT_NE(id, 0);
        ASSERT_NE(ChoosePage(first), nullptr);
        pagetest::Idle();
        auto* p = dynamic_cast<iex::cp::CPProject*>(ModuleProject());
        ASSERT_NE(p, nullptr);
        const auto resinVolumes = [&] {
            return std::array<double, 3>{p->GetDouble("compcomp/vol", 1, 1, 1, 1),
                                         p->GetDouble("compcomp/vol", 1, 1, 1, 2), p->PrimaryDouble("compcomp/vol")};
        };
        p->CalculateDesign();
        const std::array<double, 3> volumes = resinVolumes();
        const double ammonium = p->FindLiquidDetail("liquid/nh4.meql", 1)->GetDoubleValue();
        for (const char* page : {"Water analysis", "Resins and regenerants", "Filter dimensioning",
                                 "Regeneration sequence", "Cost calculations", "Plant overview"})
        {
            ASSERT_NE(ChoosePage(page), nullptr) << page;
            pagetest::Idle();
        }
        EXPECT_NEAR(p->FindLiquidDetail("liquid/nh4.meql", 1)->GetDoubleValue(), ammonium, 1e-9 * ammonium);
        EXPECT_TRUE(p->FindLiquidDetail("liquid/nh4.meql", 1)->GetDoubleValue() > 0.0);
        p->CalculateDesign();
        for (size_t i = 0; i < volumes.size(); ++i)
        {
            EXPECT_GT(volumes[i], 0.0) << i;
            EXPECT_DOUBLE_EQ(resinVolumes()[i], volumes[i]) << i;
        }
        if (!seen.empty())
        {
            for (size_t i = 0; i < volumes.size(); ++i)
                EXPECT_DOUBLE_EQ(volumes[i], seen.front()[i]) << i;
        }
        seen.push_back(volumes);
        if (seen.size() == 1)
        {
            const std::string text = pagetest::ReadPdfText(PrintReport("sample-report"));
            for (double v : volumes)
            {
                const std::string litres = std::to_string(std::lround(v));
                const std::string grouped =
                    litres.size() > 3 ? litres.substr(0, litres.size() - 3) + "[ ,.']?" + litres.substr(litres.size() - 3) : litres;
                EXPECT_TRUE(std::regex_search(text, std::regex("Resin volume[^\\n]*" + grouped))) << litres;
            }
        }
        ASSERT_TRUE(Close(wxNO));
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A new engineer's polisher, with and without its primary cation filter: ammonia-conditioned
// condensate typed on the water analysis page, the flow and run time on the resins page (the
// primary filter switched off there for the second), every page shown in order, then the report
// printed: it names the combined project, prints each figure as its page shows it, and the bed's
// net water per run beside its gross throughput.
TEST_F(CpPrint, PolisherThroughItsPagesPrintsWhatThePagesShow)
{
    using pagetest::Printed;
    for (bool primary : {true, false})
    {
        SCOPED_TRACE(primary);
        // The bed's column follows the primary filter's where the plant has one.
        const int bed = primary ? 1 : 0;
        std::vector<Printed> rows = {
            {"Resins and regenerants", "project/qbrutto", 0, "Project information", "Gross flow", 0},
            {"Resins and regenerants", "plant.lz", 0, "Project information", "Run time", 0},
            {"Filter dimensioning", "filter/d", bed, "Filter design", "Filter diameter", 0},
            {"Filter dimensioning", "filter/v", bed, "Filter design", "Filter velocity", 0},
            {"Filter dimensioning", "compartment/h.cyl", bed, "Filter design", "Cylindrical height", 0},
            {"Filter dimensioning", "compartment/h.fb", bed, "Filter design", "Freeboard height", 0},
            {"Filter dimensioning", "compartment/svb", bed, "Filter design", "Specific flow rate", 0},
            {"Cost calculations", "Total system cost", 0, "Cost", "Capital cost of the system", 0},
            {"Cost calculations", "Annual operating cost", 0, "Cost", "Annual operating cost", 0},
            {"Cost calculations", "Net present value", 0, "Cost", "Net present value", 0},
        };
        for (int k = 0; k < 2; ++k)
        {
            const char* section = k == 0 ? "Filter design|Cation exchange resin" : "Filter design|Anion exchange resin";
            for (const auto& [key, index, label] : std::vector<std::tuple<const char*, int, const char*>>{
                     {"compcomp/ia", bed + k, "Ion load"},
                     {"compcomp/vol", bed + k, "Resin volume"},
                     {"compcomp/nk", bed + k, "Operating capacity"},
                     {"compcomp/sh.min", k, "Bed depth, minimum"},
                     {"compcomp/sh.max", k, "Bed depth, maximum"},
                     {"compcomp/dp", bed + k, "Pressure drop"}})
                rows.push_back({"Filter dimensioning", key, index, section, label, 0});
            rows.push_back({"Regeneration sequence", "stepcomp/rb1", bed + k,
                            k == 0 ? "Operating mode|Cation exchange resin" : "Operating mode|Anion exchange resin",
                            "Regenerant per regeneration", 0});
        }
        if (primary)
            for (const auto& [page, key, label] : std::vector<std::tuple<const char*, const char*, const char*>>{
                     {"Filter dimensioning", "compcomp/vol", "Resin volume"},
                     {"Filter dimensioning", "compcomp/il", "Cation load per cycle"},
                     {"Filter dimensioning", "compcomp/nk", "Operating capacity"},
                     {"Filter dimensioning", "step/wbrutto", "Throughput per cycle"},
                     {"Filter dimensioning", "filter/d", "Filter diameter"},
                     {"Filter dimensioning", "filter/v", "Filter velocity"},
                     {"Filter dimensioning", "compartment/h.cyl", "Cylindrical height"},
                     {"Filter dimensioning", "compcomp/dp", "Pressure drop"},
                     {"Regeneration sequence", "stepcomp/rb1", "Regenerant per regeneration"}})
                rows.push_back({page, key, 0,
                                wxString(page) == "Regeneration sequence" ? "Regeneration of the primary cation filter"
                                                                          : "Primary cation filter\n",
                                label, 0});
        const wxString title = primary ? "Walked polisher" : "Walked polisher without primary filter";
        const int id = NewProject("CP", title);
        VtPanel* page = ChoosePage("Water analysis");
        ASSERT_NE(page, nullptr);
        pagetest::TypeAnalysis(page, {
            {"nh4", "0.028"}, {"na", "0.0005"}, {"cl", "0.0005"}, {"hco3", "0.028"}, {"sio2", "0.0003"}});
        pagetest::TypeAndEnter(pagetest::FindById(page, 11222), "9.2");
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        pagetest::Idle();
        if (!primary)
        {
            wxWindow* use = pagetest::FindByLabel(CurrentPage(), "Use primary cation step");
            ASSERT_NE(use, nullptr);
            pagetest::SetChecked(use, false);
            pagetest::Idle();
        }
        // The flow typed after the pages have calculated once for the catalogue's.
        pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/qbrutto"), "300");
        pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "plant.lz"), "168");
        pagetest::Idle();
        const std::string kind = primary ? "walked" : "walked-without-primary";
        for (const char* label : kWalkedPages)
        {
            ASSERT_NE(ChoosePage(label), nullptr) << label;
            pagetest::Idle();
            Screenshot(kind + "-" + pagetest::FileNameOf(label));
        }
        ASSERT_EQ(ModuleProject()->FindDetail("arrangement/use.primary.cation")->GetBoolValue(), primary);
        ASSERT_TRUE(Save());
        const std::string report = pagetest::ReadPdfText(PrintReport(kind));
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
        pagetest::ExpectReportNamesProject(report, title, id);
        const std::size_t information = report.find("Project information");
        // The bed is sized for the flow it runs at, as the primary filter is: within the
        // catalogue's velocities, not the smallest vessel sized before the flow was typed.
        const double velocity = ModuleProject()->FindDetail("filter/v", 1, 1)->GetDoubleValue();
        EXPECT_GT(velocity, 20.0);
        EXPECT_LE(velocity, 150.0);
        // Per run of the bed, as the gross throughput: a little less than it.
        const double gross = pagetest::PrintedAfter(report, "Gross throughput", 0, information).value;
        const double net = pagetest::PrintedAfter(report, "Net throughput", 0, information).value;
        EXPECT_NEAR(gross, 300.0 * 168.0, 0.1);
        EXPECT_LE(net, gross);
        EXPECT_GT(net, 0.95 * gross);
        // The polisher prices its operation by the year and the m3, not by the cycle.
        EXPECT_EQ(report.find("Operating cost per regeneration cycle"), std::string::npos);
        pagetest::ExpectPrintedAsShown(*this, report, rows);
        // The filter page reminds that the plant's construction is the OEM's, whichever page was
        // shown last before the project was saved; the report lists it with the design's messages.
        {
            ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
            pagetest::Idle();
            const std::string oem = "Dimensioning: The OEM is responsible for the construction parameters of the plant.";
            const std::size_t messages = report.find("Messages", information);
            ASSERT_NE(messages, std::string::npos);
            const std::size_t listEnd = report.find("Water analysis", messages);
            auto* polisher = dynamic_cast<iex::cp::CPProject*>(ModuleProject());
            ASSERT_NE(polisher, nullptr);
            std::vector<std::string> shown = polisher->GetActiveMessagesFromGroup(CPG_PLANT);
            for (const std::string& t : polisher->GetActiveMessagesFromGroup(CPG_FILTER))
                shown.push_back(t);
            ASSERT_FALSE(shown.empty());
            for (const std::string& text : shown)
            {
                SCOPED_TRACE(text);
                const std::size_t at = report.find(text.substr(0, 60), messages);
                EXPECT_TRUE(at != std::string::npos && at < listEnd);
            }
            EXPECT_NE(report.find(oem, messages), std::string::npos);
        }
        if (primary)
            ExpectPrimarySequencePrintedAsShown(report);
        // Every page's messages, the water's with the design's, stand in the report's list.
        EXPECT_GT(pagetest::ExpectReportListsPagesMessages(*this, report, kMessagePages, "\f", information), 0);
        // A vessel the engineer gives stands through a later flow; cleared, the design sizes it.
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        std::vector<wxTextCtrl*> diameters;
        for (wxTextCtrl* f : pagetest::FindAllNamed<wxTextCtrl>(CurrentPage(), "filter/d"))
            if (f->IsShownOnScreen())
                diameters.push_back(f);
        ASSERT_GT(static_cast<int>(diameters.size()), bed);
        pagetest::TypeAndEnter(diameters[bed], "2400");
        pagetest::Idle();
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/qbrutto"), "250");
        pagetest::Idle();
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        EXPECT_DOUBLE_EQ(ModuleProject()->FindDetail("filter/d", 1, 1)->GetDoubleValue(), 2400.0);
        Close(wxNO);
    }
}

// A water without silica and with its ions out of balance keeps its messages on the analysis page
// through the designs of the later pages; the report lists them as the page shows them.
TEST_F(CpPrint, PolisherReportListsTheWatersMessagesItsPageShows)
{
    NewProject("CP", "Walked polisher without silica");
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    pagetest::TypeAnalysis(page, {{"nh4", "0.028"}, {"na", "0.0005"}, {"cl", "0.0005"}, {"hco3", "0.028"}});
    pagetest::TypeAndEnter(pagetest::FindById(page, 11222), "9.2");
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/qbrutto"), "300");
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "plant.lz"), "168");
    pagetest::Idle();
    for (const char* label : kWalkedPages)
    {
        ASSERT_NE(ChoosePage(label), nullptr) << label;
        pagetest::Idle();
    }
    auto* polisher = dynamic_cast<iex::cp::CPProject*>(ModuleProject());
    ASSERT_NE(polisher, nullptr);
    const std::vector<std::string> water = polisher->GetActiveMessagesFromGroup(CPG_WATER_ANALYSIS);
    ASSERT_FALSE(water.empty());
    ASSERT_TRUE(Save());
    const std::string report = pagetest::ReadPdfText(PrintReport("walked-without-silica"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    const std::size_t information = report.find("Project information");
    ASSERT_NE(information, std::string::npos);
    EXPECT_GE(pagetest::ExpectReportListsPagesMessages(*this, report, kMessagePages, "\f", information),
              static_cast<int>(water.size()));
    Close(wxNO);
}

// The printout shows the bed's requested silica end point as the polisher's resins page shows it:
// the same figure in the same unit, with and without the primary filter, in each unit system and
// in German (decimal comma), also a tiny figure in mantissa and exponent.
TEST_F(CpPrint, SilicaEndPointReadsAsTheResinsPageShowsIt)
{
    struct Case
    {
        const char* name;
        bool primary;
        const char* units;
        bool german;
        double silica; // mg/l
    };
    const Case cases[] = {{"primary", true, "iso", false, 0.0123456789},
                          {"bed-only", false, "us", true, 0.00412345},
                          {"tiny", true, "user", true, 0.0000000021}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NewProject("CP", wxString("Silica ") + c.name);
        ASSERT_NE(Window(), nullptr);
        auto* p = dynamic_cast<iex::cp::CPProject*>(ModuleProject());
        ASSERT_NE(p, nullptr);
        Calculate(*p, c.primary);
        p->FindDetail("step/wqsio2", 1)->SetValue(c.silica);
        SwitchDisplayAndPrintout(c.units, c.german ? "de_DE" : "");
        const std::string shown = FieldTextOnPage("Resins and regenerants", "step/wqsio2");
        ASSERT_FALSE(shown.empty());
        ASSERT_TRUE(Save());
        const fs::path target = PrintReport(std::string("silica-") + c.name);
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

// Each regenerant per regeneration, the primary filter's as well as the bed's resins', is printed
// as 100 % chemical in the mass unit of the printout's unit system, its figure converted into
// that unit.
TEST_F(CpPrint, RegenerantPerRegenerationIsPrintedAsPureChemicalInThePrintoutsMassUnit)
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
        NewProject("CP", wxString("Regenerant amounts ") + c.units);
        auto* p = dynamic_cast<iex::cp::CPProject*>(ModuleProject());
        ASSERT_NE(p, nullptr);
        Calculate(*p, true);
        const double primary = p->FindDetail("stepcomp/rb1", 2, -1, -1, 1)->GetDoubleValue() +
                               p->FindDetail("stepcomp/rb2", 2, -1, -1, 1)->GetDoubleValue();
        ASSERT_GT(primary, 0.0);
        SwitchDisplayAndPrintout(c.units, "");
        ASSERT_TRUE(Save());
        // The primary filter's regeneration is printed before the bed's.
        const std::string printed =
            pagetest::ReadPdfText(PrintReport(std::string("regenerant-amounts-") + c.units));
        const std::size_t from = printed.find("Regeneration of the primary cation filter");
        ASSERT_NE(from, std::string::npos);
        const std::string text = printed.substr(from);
        for (const char* section : {"Regeneration of the primary cation filter", "Cation exchange resin"})
        {
            SCOPED_TRACE(section);
            const std::vector<std::string> row = pagetest::PrintedRow(text, section, "Regenerant per regeneration");
            ASSERT_GE(row.size(), 6u);
            EXPECT_EQ(row[row.size() - 2], c.unit);
            EXPECT_EQ(row.back(), "100%");
            if (std::string(section) != "Cation exchange resin")
            {
                EXPECT_NEAR(std::stod(row[row.size() - 3]), primary * c.perKg, 0.05);
            }
        }
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
        Close(wxNO);
    }
}

} // namespace
