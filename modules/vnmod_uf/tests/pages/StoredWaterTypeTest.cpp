// A stored ultrafiltration design whose water type the current catalogue holds no cleaning
// interval for (a type it does not know, or the text an older truth value left) still opens: the
// step stays in the plant with the design results it was stored with, the user is told once why
// it was not recalculated, every page opens without a failure, and saving and reopening keep the
// step as it was. So does a stored design the calculation refuses for another reason.

#include <pagesupport/PageScenario.h>

#include <vnmod_uf/UFPages.h>
#include <vnmod_uf/UFProject.h>

#include <vnbase/project/MetaProject.h>
#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vnbase/projectwindow/ProjectPrinting.h>
#include <vngui/feed/WaterAnalysisPanel.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

class UfStoredWaterType : public pagetest::PageScenario
{
protected:
    UfStoredWaterType() : PageScenario("vnmod_uf") {}

    UFProject* Uf() const { return dynamic_cast<UFProject*>(ModuleProject()); }

    // The feed entered on the water analysis page and the first design made on the design page.
    void Design()
    {
        auto* analysis = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
        ASSERT_NE(analysis, nullptr);
        uf::UFWaterAnalysisFeedPanel* feed = analysis->GetFeedPanels().front();
        pagetest::TypeAndEnter(feed->GetFlowRateField(), "80");
        pagetest::TypeAndEnter(pagetest::FieldAfterLabel(feed->GetAnalysisPanel(), "Turbidity:"), "2");
        pagetest::TypeAndEnter(pagetest::FindById(feed->GetAnalysisPanel(), 11219), "20");
        ASSERT_TRUE(analysis->Check());
        auto* design = dynamic_cast<uf::UFDesignPanel*>(ChoosePage("Design"));
        ASSERT_NE(design, nullptr);
        ASSERT_NE(design->GetNotebook(), nullptr);
        ASSERT_EQ(Uf()->GetStatus(), 2);
    }

    // How often the opening told that the stored design was kept as stored.
    static int KeptToldTimes()
    {
        int told = 0;
        for (const wxString& m : pagetest::Record().messages)
            if (m.Contains("kept as it was stored"))
                ++told;
        return told;
    }

    static wxString Said()
    {
        wxString all;
        for (const wxString& m : pagetest::Record().messages)
            all << m << "\n";
        for (const wxString& m : pagetest::Record().handlerErrors)
            all << "handler: " << m << "\n";
        return all;
    }

    // The design results and inputs of a stored form (the plant's details, not the waters').
    static std::vector<wxString> DesignPart(const std::vector<wxString>& form)
    {
        std::vector<wxString> design;
        for (const wxString& entry : form)
            if (entry.Contains("class=\"system\""))
                design.push_back(entry);
        return design;
    }

    // The plant holds its steps, the ultrafiltration first, holding what was stored (with
    // `designOnly`, its design; the waters may have followed a page).
    void ExpectTheStepAsStored(const std::vector<wxString>& steps, const std::vector<wxString>& stored,
                               bool designOnly = false)
    {
        ASSERT_EQ(Panel()->GetMetaProject().GetRoutes().size(), steps.size()) << Said();
        ASSERT_NE(Uf(), nullptr) << Said();
        EXPECT_FALSE(Uf()->DesignInitialized());
        EXPECT_EQ(Uf()->GetHighStatus(), 2);
        const std::vector<wxString> now = pagetest::StoredForm(*Uf());
        if (designOnly)
        {
            ASSERT_GT(DesignPart(now).size(), 40u);
            EXPECT_EQ(pagetest::StoredDifferences(DesignPart(stored), DesignPart(now)).utf8_string(), "");
        }
        else
            EXPECT_EQ(pagetest::StoredDifferences(stored, now).utf8_string(), "");
    }

    // The design page opens empty and tells why the design cannot be calculated, naming `reason`.
    void ExpectTheDesignPageRefuses(const wxString& reason)
    {
        auto* design = dynamic_cast<uf::UFDesignPanel*>(ChoosePage("Design"));
        ASSERT_NE(design, nullptr) << Said();
        EXPECT_EQ(design->GetNotebook(), nullptr);
        ASSERT_FALSE(pagetest::Record().messages.empty());
        EXPECT_TRUE(pagetest::Record().messages.back().Contains("could not be calculated")) << Said();
        EXPECT_TRUE(pagetest::Record().messages.back().Contains(reason)) << Said();
    }

    // Right after opening: nothing is marked changed, the stored project stays as it was.
    void ExpectUnchangedByTheOpening()
    {
        EXPECT_FALSE(Panel()->IsProjectChanged());
        ASSERT_NE(Uf(), nullptr);
        EXPECT_FALSE(Uf()->GetChanged());
    }
};

TEST_F(UfStoredWaterType, AStepWhoseWaterTypeTheCatalogueLacksOpensAndSavesAsStored)
{
    const struct
    {
        std::vector<wxString> steps;
        const char* waterType;
    } cases[] = {
        {{"UF"}, "WT_NOT_IN_THE_CATALOGUE"},
        {{"UF", "RO"}, "true"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.waterType);
        NewProject(c.steps, wxString("Stored water type ") + c.waterType);
        ASSERT_NO_FATAL_FAILURE(Design());
        UFProject* uf = Uf();
        for (long liquid : {0L, 1L, 2L, 3L, 20L})
            if (DetailData* type = uf->FindLiquidDetail("liquid/water.type", liquid))
                type->SetValue(wxString(c.waterType));
        // The feed was changed after the design and saved without designing again: the design
        // water still holds what the design was made for.
        uf->FindLiquidDetail("liquid/turbidity", 1)->SetValue(3.0);
        uf->SetChanged(true);
        Panel()->GetMetaProject().SetIsChanged(true);
        ASSERT_TRUE(Save());
        const std::vector<wxString> stored = pagetest::StoredForm(*uf);
        const double net = uf->Value("system/flow.rate.net");
        ASSERT_GT(net, 0.0);

        // Opening keeps the step with its stored results and says why, once.
        pagetest::Record().Clear();
        ASSERT_NE(Reopen(), nullptr);
        pagetest::Idle();
        ASSERT_NO_FATAL_FAILURE(ExpectTheStepAsStored(c.steps, stored));
        ExpectUnchangedByTheOpening();
        EXPECT_EQ(KeptToldTimes(), 1) << Said();
        EXPECT_TRUE(Said().Contains("no acid maintenance cleaning interval for water type")) << Said();
        EXPECT_DOUBLE_EQ(Uf()->GetProductWaterFlow(), net);
        // The report prints the stored design.
        {
            const MetaProject& plant = Panel()->GetMetaProject();
            std::string pdf;
            EXPECT_NO_THROW(pdf = printing::RenderReport(plant, printing::AllPagesOfFirstReports(plant),
                                                         std::filesystem::path(VN_DIST_DIR) / "locale"));
            EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
        }

        // Every page opens. The design page tells why it cannot calculate, as for any water its
        // design refuses; the water analysis refuses to go on to the design with the water type
        // it does not offer. The stored results stay.
        pagetest::Record().Clear();
        ASSERT_NO_FATAL_FAILURE(ExpectTheDesignPageRefuses(wxString("cleaning interval for water type ") + c.waterType));
        EXPECT_EQ(KeptToldTimes(), 0) << Said();
        ASSERT_NO_FATAL_FAILURE(ExpectTheStepAsStored(c.steps, stored));
        // The water analysis shows the feed as the design water, as on any opening.
        EXPECT_NE(ChoosePage("Water analysis"), nullptr) << Said();
        pagetest::Record().Clear();
        EXPECT_EQ(ChoosePage("Design"), nullptr) << Said();
        EXPECT_EQ(CurrentLabel().utf8_string(), "Water analysis");
        ASSERT_FALSE(pagetest::Record().messages.empty());
        EXPECT_TRUE(pagetest::Record().messages.back().Contains("Water type not supported")) << Said();
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Said();
        if (c.steps.size() > 1)
        {
            // The next step is there too; it keeps its own water.
            pagetest::Record().answer = wxNO;
            EXPECT_NE(ChoosePage("Water analysis", 1), nullptr) << Said();
            pagetest::Record().answer = wxYES;
        }
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Said();
        ASSERT_NO_FATAL_FAILURE(ExpectTheStepAsStored(c.steps, stored, true));

        // Saved and opened again, the step is still there as it was saved.
        const std::vector<wxString> saved = pagetest::StoredForm(*Uf());
        Panel()->GetMetaProject().SetIsChanged(true);
        ASSERT_TRUE(Save());
        pagetest::Record().Clear();
        ASSERT_NE(Reopen(), nullptr);
        pagetest::Idle();
        ASSERT_NO_FATAL_FAILURE(ExpectTheStepAsStored(c.steps, saved));
        ASSERT_NO_FATAL_FAILURE(ExpectTheStepAsStored(c.steps, stored, true));
        ExpectUnchangedByTheOpening();
        EXPECT_EQ(KeptToldTimes(), 1) << Said();
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Said();
        Close(wxNO);
    }
}

// A stored design the calculation refuses for a reason other than the water type (here a TOC
// below 0, which a hand-edited or older file may hold) is kept as stored in the same way: the
// step opens with its results, the warning names the reason, the design page shows the refusal,
// and saving and reopening keep the step.
TEST_F(UfStoredWaterType, AStoredDesignTheCalculationRefusesForAnotherReasonIsKeptAsStored)
{
    const std::vector<wxString> steps = {"UF"};
    NewProject(steps, "Stored negative TOC");
    ASSERT_NO_FATAL_FAILURE(Design());
    for (long liquid : {0L, 1L, 2L, 3L})
        if (DetailData* toc = Uf()->FindLiquidDetail("liquid/toc", liquid))
            toc->SetValue(-1.0);
    Uf()->SetChanged(true);
    Panel()->GetMetaProject().SetIsChanged(true);
    ASSERT_TRUE(Save());
    const std::vector<wxString> stored = pagetest::StoredForm(*Uf());

    pagetest::Record().Clear();
    ASSERT_NE(Reopen(), nullptr);
    pagetest::Idle();
    ASSERT_NO_FATAL_FAILURE(ExpectTheStepAsStored(steps, stored));
    ExpectUnchangedByTheOpening();
    EXPECT_EQ(KeptToldTimes(), 1) << Said();
    EXPECT_TRUE(Said().Contains("TOC must not be negative")) << Said();

    pagetest::Record().Clear();
    ASSERT_NO_FATAL_FAILURE(ExpectTheDesignPageRefuses("TOC must not be negative"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Said();
    ASSERT_NO_FATAL_FAILURE(ExpectTheStepAsStored(steps, stored));

    Panel()->GetMetaProject().SetIsChanged(true);
    ASSERT_TRUE(Save());
    pagetest::Record().Clear();
    ASSERT_NE(Reopen(), nullptr);
    pagetest::Idle();
    ASSERT_NO_FATAL_FAILURE(ExpectTheStepAsStored(steps, stored));
    EXPECT_EQ(KeptToldTimes(), 1) << Said();
    Close(wxNO);
}

// A design the user has seen keeps the backwash layout set on the design tabs (lines, valves
// operation time, hypochlorite dose) when the water analysis changes afterwards: the analysis edit designs anew for
// the new water, and the design page's question about the new analysis, answered either way,
// leaves the user's layout in place. So for a design opened normally and for one kept as stored
// because the catalogue lacked its water type (the feed here gets a type it holds again).
TEST_F(UfStoredWaterType, ASeenDesignKeepsItsBackwashLayoutWhenTheAnalysisChanges)
{
    const struct
    {
        bool kept;
        int answer;
    } cases[] = {{true, wxYES}, {true, wxNO}, {false, wxYES}, {false, wxNO}};
    for (const auto& [kept, answer] : cases)
    {
        SCOPED_TRACE(wxString(kept ? "kept as stored, " : "opened normally, ") + (answer == wxYES ? "Yes" : "No"));
        NewProject(std::vector<wxString>{"UF"}, "Kept design, analysis changed");
        ASSERT_NO_FATAL_FAILURE(Design());
        const wxString waterType = Uf()->FindLiquidDetail("liquid/water.type", 1)->GetValueAsString();
        const long lines = std::lround(Uf()->Value("system/bw.lines")) + 2;
        Uf()->UpdateBackwashLines(lines, uf::DesignBase::RAW_FLOW);
        const long valves = std::lround(Uf()->Value("system/bw.valves.operation.duration")) + 5;
        Uf()->UpdateBWValvesOperationDuration(valves, uf::DesignBase::RAW_FLOW);
        const double hypo = Uf()->Value("system/bw.hypo.concentration.required") + 0.003;
        Uf()->UpdateBWHypoConcentration(hypo, uf::DesignBase::RAW_FLOW);
        ASSERT_EQ(std::lround(Uf()->Value("system/bw.lines")), lines);
        ASSERT_NEAR(Uf()->Value("system/bw.hypo.concentration.required"), hypo, 1e-12);
        for (long liquid : {0L, 1L, 2L, 3L, 20L})
            if (DetailData* type = Uf()->FindLiquidDetail("liquid/water.type", liquid))
                type->SetValue(kept ? wxString("WT_NOT_IN_THE_CATALOGUE") : waterType);
        Uf()->SetChanged(true);
        Panel()->GetMetaProject().SetIsChanged(true);
        ASSERT_TRUE(Save());
        ASSERT_NE(Reopen(), nullptr);
        pagetest::Idle();
        ASSERT_EQ(Uf()->DesignInitialized(), !kept);

        // The feed gets a water type the catalogue holds and a new turbidity.
        for (long liquid : {0L, 1L, 2L, 3L, 20L})
            if (DetailData* type = Uf()->FindLiquidDetail("liquid/water.type", liquid))
                type->SetValue(waterType);
        auto* analysis = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
        ASSERT_NE(analysis, nullptr);
        uf::UFWaterAnalysisFeedPanel* feed = analysis->GetFeedPanels().front();
        pagetest::TypeAndEnter(pagetest::FieldAfterLabel(feed->GetAnalysisPanel(), "Turbidity:"), "3");
        ASSERT_TRUE(analysis->Check());
        ASSERT_LT(Uf()->GetStatus(), 2);

        pagetest::Record().Clear();
        pagetest::Record().answer = answer;
        auto* design = dynamic_cast<uf::UFDesignPanel*>(ChoosePage("Design"));
        pagetest::Record().answer = wxYES;
        ASSERT_NE(design, nullptr) << Said();
        EXPECT_NE(design->GetNotebook(), nullptr) << Said();
        EXPECT_TRUE(Said().Contains("Recalculate: Do you want to recalculate the design by new entered water "
                                    "analysis data?"))
            << Said();
        EXPECT_FALSE(Said().Contains("could not be reopened unchanged")) << Said();
        EXPECT_TRUE(Uf()->DesignInitialized());
        EXPECT_EQ(Uf()->GetStatus(), 2);
        EXPECT_EQ(std::lround(Uf()->Value("system/bw.lines")), lines);
        EXPECT_EQ(std::lround(Uf()->Value("system/bw.valves.operation.duration")), valves);
        EXPECT_NEAR(Uf()->Value("system/bw.hypo.concentration.required"), hypo, 1e-12);
        EXPECT_DOUBLE_EQ(Uf()->FindLiquidDetail("liquid/turbidity", 0)->GetDoubleValue(), 3.0);
        Close(wxNO);
    }
}

// The plant's details: what the design page shows and what its tabs changed.
std::string PlantDetails(const UFProject& project)
{
    std::string plant;
    for (const auto& [key, detail] : project.GetProjectData()->GetDetails())
        if (key.StartsWith("system/"))
            plant += (key + "=" + detail.GetValueAsString() + "\n").utf8_string();
    return plant;
}

// Once the user has seen a design, editing the water analysis leaves it to the design page's
// question: "No" keeps the whole design (frequencies, temperature and every result, not only
// the backwash layout), and a feed moved into or out of the seawater class is asked about as
// such even when other fields were edited after the water type; one moved there and back is
// asked about as an analysis edit.
TEST_F(UfStoredWaterType, ASeenDesignWaitsForTheDesignPagesQuestionAfterAnAnalysisEdit)
{
    const struct
    {
        const char* waterType; // chosen before the edit, or none
        bool andBack;          // the water type first held is chosen again after it
        const char* turbidity;
        int answer;
        const char* question;
        bool seawaterAfter;
    } cases[] = {
        {nullptr, false, "3", wxNO, "Do you want to recalculate the design by new entered water analysis data?",
         false},
        {"Seawater, conventional media pretreatment", true, "1.5", wxNO,
         "Do you want to recalculate the design by new entered water analysis data?", false},
        {"Seawater, conventional media pretreatment", false, "1.5", wxNO,
         "The water type has been changed from or too a sea water type, do you want to create a complete new "
         "design?",
         false},
        {"Seawater, conventional media pretreatment", false, "1.5", wxYES,
         "The water type has been changed from or too a sea water type, do you want to create a complete new "
         "design?",
         true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(wxString(c.waterType ? c.waterType : "same water type") + (c.andBack ? " and back" : "") +
                     (c.answer == wxYES ? ", Yes" : ", No"));
        NewProject(std::vector<wxString>{"UF"}, "Seen design, analysis changed");
        ASSERT_NO_FATAL_FAILURE(Design());
        Uf()->UpdateBWValvesOperationDuration(std::lround(Uf()->Value("system/bw.valves.operation.duration")) + 5,
                                              uf::DesignBase::RAW_FLOW);
        const auto before = PlantDetails(*Uf());

        auto* analysis = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
        ASSERT_NE(analysis, nullptr);
        uf::UFWaterAnalysisFeedPanel* feed = analysis->GetFeedPanels().front();
        const wxString held = feed->GetWaterTypeChoice()->GetStringSelection();
        if (c.waterType)
        {
            ASSERT_TRUE(pagetest::Choose(feed->GetWaterTypeChoice(), c.waterType));
        }
        if (c.andBack)
        {
            ASSERT_TRUE(pagetest::Choose(feed->GetWaterTypeChoice(), held));
        }
        pagetest::TypeAndEnter(feed->GetFlowRateField(), "120");
        pagetest::TypeAndEnter(pagetest::FieldAfterLabel(feed->GetAnalysisPanel(), "Turbidity:"), c.turbidity);
        pagetest::TypeAndEnter(pagetest::FindById(feed->GetAnalysisPanel(), 11219), "24");
        ASSERT_LT(Uf()->GetStatus(), 2);

        pagetest::Record().Clear();
        pagetest::Record().answer = c.answer;
        auto* design = dynamic_cast<uf::UFDesignPanel*>(ChoosePage("Design"));
        pagetest::Record().answer = wxYES;
        ASSERT_NE(design, nullptr) << Said();
        ASSERT_NE(design->GetNotebook(), nullptr) << Said();
        EXPECT_EQ(pagetest::Record().messages.size(), 1u) << Said();
        EXPECT_TRUE(Said().Contains(wxString("Recalculate: ") + c.question)) << Said();
        EXPECT_EQ(Uf()->GetStatus(), 2);
        EXPECT_EQ(Uf()->IsSeawaterDesign(), c.seawaterAfter);
        // The tabs are those of the design they show and change.
        EXPECT_EQ(design->GetNotebook()->IsSeawaterSet(), c.seawaterAfter);
        EXPECT_EQ(dynamic_cast<uf::UFDesignScreenPanelSeaWater*>(design->GetNotebook()->GetPages().front()) != nullptr,
                  c.seawaterAfter);
        // The raw flow shown, and kept as the design water's, is the one the design was made for.
        auto* rawFlow =
            dynamic_cast<wxTextCtrl*>(pagetest::FindById(design->GetNotebook()->GetPages().front(), uf::ID_RAW_FLOW));
        ASSERT_NE(rawFlow, nullptr);
        const double designed = Uf()->GetDesign()->GetRawFlowRate();
        EXPECT_DOUBLE_EQ(designed, c.answer == wxNO ? 80.0 : 120.0);
        EXPECT_DOUBLE_EQ(Uf()->LiquidValue("liquid/flow.rate", 0), designed);
        EXPECT_EQ(rawFlow->GetValue(), wxString::Format("%g", designed));
        if (c.answer == wxNO)
        {
            EXPECT_EQ(PlantDetails(*Uf()), before);
        }
        Close(wxNO);
    }
}

} // namespace

