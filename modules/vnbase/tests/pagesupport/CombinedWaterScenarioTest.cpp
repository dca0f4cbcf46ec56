// A plant of three steps in one combined project: ultrafiltration, then reverse osmosis, then a
// mixed bed. Each step takes the water its predecessor hands on as its feed, ion by ion, through
// the project window's own question; a change upstream afterwards is shown on the next step.
#include <pagesupport/FixedPaths.h>
#include <pagesupport/PageScenario.h>

#include <algorithm>
#include <functional>
#include <variant>
#include <vector>

#include <wx/choice.h>
#include <wx/bookctrl.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/xml/xml.h>

#include <vnbase/project/MetaProject.h>
#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vnbase/projectwindow/ProjectInformationPanel.h>
#include <vnbase/projectwindow/ModuleCombineWidget.h>

#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/WaterAnalysisPanel.h>

#include <vnproject/ModuleBase.h>
#include <vnproject/ProjectData.h>
#include <vnproject/groups/PassData.h>
#include <vnproject/groups/ROProjectData.h>
#include <vnproject/Project.h>
#include <vnproject/ProjectFactory.h>
#include <vndb/MasterDatabase.h>

#include <clocale>
#include <cmath>

namespace {

const char* const kIons[] = {"na", "k", "ca", "mg", "nh4", "cl", "hco3", "so4", "no3", "sio2", "co2"};

class CombinedWaterScenario : public pagetest::PageScenario {
protected:
    CombinedWaterScenario() : PageScenario("vnbase") {}

    static void Enter(WaterAnalysisPanel* panel, const char* ion, const char* value)
    {
        for (const auto* rows : {&panel->GetCationRows(), &panel->GetAnionRows()})
            for (const auto& row : *rows)
                if (row.key == ion)
                    pagetest::TypeAndEnter(row.input, value);
    }
    WaterAnalysisPanel* AnalysisOf(VtPanel* page)
    {
        if (!page)
            return nullptr;
        auto panels = pagetest::FindAll<WaterAnalysisPanel>(page);
        return panels.empty() ? nullptr : panels.front();
    }
    void AddAfter(int layer, const wxString& type, const wxString& description)
    {
        ComponentLocation after{false, layer, type, description, 0};
        Panel()->GetEventHandler()->ProcessEvent(*std::make_unique<vtProjectEvent>(vtADDPROJECT_EVENT, after));
        pagetest::Idle();
    }
    // The step dragged from the palette onto the empty product place below the chain's last
    // step, as the user adds it; the diagram shows it there.
    void DropBelowLast(const wxString& type)
    {
        ModuleCombineWidget* widget = Panel()->GetCombineWidget();
        ASSERT_NE(widget, nullptr);
        DroppableModuleImage* image = nullptr;
        for (DroppableModuleImage* i : Panel()->GetPaletteImages())
            if (i->GetModuleName() == type)
                image = i;
        ASSERT_NE(image, nullptr) << type;
        ModuleImageContainer* place = widget->GetDiagram().FindFreeProductPlace();
        ASSERT_NE(place, nullptr);
        ModuleTileDataObject data;
        image->FillDragData(data);
        const wxPoint inside =
            place->GetOrigin() + wxSize(place->GetImage().GetWidth() / 2, place->GetImage().GetHeight() / 2);
        const wxPoint at = widget->CalcScrolledPosition(inside);
        EXPECT_EQ(widget->DropTile(at.x, at.y, data), wxDragCopy);
        pagetest::Idle();
        EXPECT_TRUE(place->ContainsModule());
        EXPECT_EQ(place->GetModuleName(), type);
    }
    // The project panel as the screen shows it, its diagram drawn anew first: the screenshot's own
    // wait does not always reach the diagram's next drawing pass.
    bool Shoot(const std::string& name)
    {
        if (ModuleCombineWidget* widget = Panel()->GetCombineWidget()) {
            widget->Refresh();
            widget->Update();
        }
        return Screenshot(Panel(), name);
    }
    static double Meql(const LiquidData& water, const char* ion)
    {
        const DetailData* d = water.FindDetail(wxString("liquid/") + ion + ".meql");
        return d ? d->GetDoubleValue() : std::nan("");
    }
    // A new project whose first step is an ultrafiltration of a surface water (120 m3/h, 15 °C)
    // of the ions given in mg/l, entered on its analysis page and designed on its design page.
    Project* StartWithUltrafiltration(const wxString& title,
                                      std::initializer_list<std::pair<const char*, const char*>> ions,
                                      const wxString& waterType = "Surface water, conventional media pretreatment")
    {
        NewProject("UF", title);
        VtPanel* page = ChoosePage("Water analysis");
        WaterAnalysisPanel* water = AnalysisOf(page);
        if (!water) {
            ADD_FAILURE() << "no analysis on the ultrafiltration's page";
            return nullptr;
        }
        EXPECT_TRUE(pagetest::Choose(pagetest::FindById(page, 6030), waterType));
        pagetest::TypeAndEnter(pagetest::FieldAfterLabel(page, "Source flow rate"), "120");
        pagetest::TypeAndEnter(pagetest::FindById(water, 11219), "15");
        pagetest::TypeAndEnter(pagetest::FieldAfterLabel(water, "Turbidity:"), "4");
        pagetest::TypeAndEnter(pagetest::FieldAfterLabel(water, "TSS:"), "3");
        for (const auto& [ion, value] : ions)
            Enter(water, ion, value);
        pagetest::Idle();
        pagetest::Record().Clear();
        const bool designed = ChoosePage("Design") != nullptr;
        for (const wxString& m : pagetest::Record().messages)
            ADD_FAILURE() << m;
        EXPECT_TRUE(designed);
        return designed ? ModuleProject() : nullptr;
    }

    // A reverse osmosis placed below the last step, its water taken over (answered yes) and
    // designed on its design page; null when a page could not be shown.
    Project* ReverseOsmosisTakingOverTheWater()
    {
        DropBelowLast("RO");
        Project* ro = ModuleProject({0});
        pagetest::Record().answer = wxYES;
        const bool shown = ro && ChoosePage("Water analysis", 1) != nullptr && ChoosePage("Design", 1) != nullptr;
        EXPECT_TRUE(shown);
        return shown ? ro : nullptr;
    }

    // The step's feed equals the water its predecessor hands on, ion by ion.
    static void ExpectFeedIsProductOf(Project& step, Project& predecessor)
    {
        const LiquidData product = predecessor.GetProductWater();
        const LiquidData* feed = step.GetLiquid(1);
        ASSERT_NE(feed, nullptr);
        double sum = 0.0;
        for (const char* ion : kIons) {
            SCOPED_TRACE(ion);
            const double handed = Meql(product, ion);
            if (std::isnan(handed))
                continue;
            sum += handed;
            EXPECT_NEAR(Meql(*feed, ion), handed, 1e-6 + 1e-6 * std::fabs(handed));
        }
        EXPECT_GT(sum, 0.0) << "a water with ions is handed on";
        for (const char* key : {"liquid/temp", "liquid/ph"}) {
            const DetailData* a = product.FindDetail(key);
            const DetailData* b = feed->FindDetail(key);
            if (a && b) {
                EXPECT_NEAR(b->GetDoubleValue(), a->GetDoubleValue(), 1e-6) << key;
            }
        }
        EXPECT_NEAR(step.FindLiquidDetail("liquid/flow.rate", 1)->GetDoubleValue(),
                    predecessor.GetProductWaterFlow(), 1e-6);
    }

    // The post-treatments of a permeate: stripped of CO2, or dosed with acid beyond its
    // alkalinity and then stripped.
    struct TreatmentStep {
        const char* name;
        int slider; // position of the step's amount slider, -1 to keep its default
    };
    struct TreatedPermeate {
        const char* what;
        std::vector<TreatmentStep> steps;
        bool freeAcid; // the water handed on holds mineral acid (a negative alkalinity)
    };
    static std::vector<TreatedPermeate> TreatedPermeates()
    {
        return {{"stripped", {{"Remove CO2", -1}}, false},
                {"acid-dosed and stripped", {{"Add HCl or H2SO4", 100}, {"Remove CO2", -1}}, true}};
    }

    // The membrane step (tree step `step`) composes the case's sequence on its post-treatment page
    // `post`, whose solids field is `shownTdsField`; then a mixed bed below it takes the water:
    // placed on the diagram and its water page opened when `onThePage`, else added to the
    // combined project as a stored plant holds it and handed the water there.
    // The treatment moves the CO2 only; the mixed bed takes the water ion by ion and as it is
    // (no sodium or chloride added), and each page shows the same solids at its own precision.
    void ExpectTreatedPermeateTakenAsItIs(Project* membrane, int step, VtPanel* post, const char* shownTdsField,
                                          bool onThePage, const TreatedPermeate& c)
    {
        const auto* data = dynamic_cast<const ROProjectData*>(membrane->GetProjectData());
        ASSERT_NE(data, nullptr);
        const auto treated = [&](long treatment, const char* key) {
            const DetailData* d = data->FindTreatmentDetail(key, treatment);
            return d ? d->GetDoubleValue() : std::nan("");
        };
        for (const TreatmentStep& treatment : c.steps) {
            ASSERT_TRUE(pagetest::Choose(pagetest::FindById(post, 10303), treatment.name)) << treatment.name;
            pagetest::Click(pagetest::FindById(post, 10304));
            if (treatment.slider >= 0) {
                auto* book = dynamic_cast<wxBookCtrlBase*>(pagetest::FindById(post, 10310));
                ASSERT_TRUE(book && book->GetCurrentPage());
                const auto sliders = pagetest::FindAll<wxSlider>(book->GetCurrentPage());
                ASSERT_FALSE(sliders.empty()) << treatment.name;
                pagetest::MoveSlider(sliders.front(), treatment.slider);
            }
        }
        const long count = static_cast<long>(c.steps.size());
        ASSERT_EQ(membrane->FindDetail("arrangement/treat.count")->GetLongValue(), count);
        // Stripping, the last step, moves the CO2, not the alkalinity nor any other ion.
        const auto alkalinity = [&](long t) {
            return treated(t, "stream/hco3.meql") + 2.0 * treated(t, "stream/co3.meql") +
                   treated(t, "stream/oh.minus.meql") - treated(t, "stream/h.plus.meql");
        };
        EXPECT_LT(treated(count, "stream/co2.mgl"), treated(count - 1, "stream/co2.mgl"));
        // The pH is settled in a few rounds of the equilibrium constants: the alkalinity holds to
        // some parts in a million.
        EXPECT_NEAR(alkalinity(count), alkalinity(count - 1), 1e-6 + 1e-5 * std::fabs(alkalinity(count - 1)));
        EXPECT_EQ(alkalinity(count) < 0.0, c.freeAcid) << alkalinity(count);
        for (const char* ion : {"na", "ca", "mg", "cl", "so4"}) {
            const std::string key = std::string("stream/") + ion + ".meql";
            EXPECT_NEAR(treated(count, key.c_str()), treated(count - 1, key.c_str()),
                        1e-12 + 1e-9 * treated(count - 1, key.c_str()))
                << ion;
        }
        const wxString shownByTheMembranePlant = pagetest::Shown(pagetest::FindByName(post, shownTdsField));
        const auto decimals = [](const wxString& shown) {
            const int dot = shown.Find('.');
            return dot == wxNOT_FOUND ? 0 : static_cast<int>(shown.length()) - dot - 1;
        };

        const std::vector<int> below(static_cast<std::size_t>(step) + 1, 0);
        VtPanel* mbWater = nullptr;
        if (onThePage) {
            DropBelowLast("MB");
            ASSERT_NE(ModuleProject(below), nullptr);
            pagetest::Record().answer = wxYES;
            mbWater = ChoosePage(PageNames(step + 1).front(), step + 1);
            ASSERT_NE(mbWater, nullptr);
        } else {
            MetaProject& plant = Panel()->GetMetaProject();
            plant.InsertProductWaterProject(ProjectFactory::AllocateProject(
                "MB", ProjectFactory::GetModuleVersion("MB"), MasterDatabase::GetMasterVersion(),
                MasterDatabase::GetMasterVersion(), 0, false, LoggerRef()));
            ASSERT_NE(ModuleProject(below), nullptr);
            plant.SetInputWaterAnalysisFromParentOutput(below);
        }
        Project* mb = ModuleProject(below);
        ASSERT_NE(mb, nullptr);
        const LiquidData* product = data->GetLiquid(20);
        ASSERT_NE(product, nullptr);
        const double tds = product->FindDetail("liquid/tds")->GetDoubleValue();
        ASSERT_GT(tds, 0.0);
        EXPECT_NEAR(treated(-2, "stream/tds"), tds, 1e-6 * tds);
        for (const char* ion : {"na", "ca", "mg", "cl", "so4", "hco3"}) {
            SCOPED_TRACE(ion);
            EXPECT_NEAR(Meql(*mb->GetLiquid(1), ion), Meql(*product, ion), 1e-9 + 1e-6 * Meql(*product, ion));
        }
        for (const char* added : {"liquid/na.plus.meql", "liquid/cl.plus.meql"})
            EXPECT_EQ(mb->FindLiquidDetail(added, 1)->GetDoubleValue(), 0.0) << added;
        EXPECT_NEAR(mb->FindLiquidDetail("liquid/tds", 1)->GetDoubleValue(), tds, 1e-6 * tds);
        EXPECT_EQ(shownByTheMembranePlant, wxString::FromCDouble(tds, decimals(shownByTheMembranePlant)));
        if (!mbWater)
            return;
        WaterAnalysisPanel* analysis = AnalysisOf(mbWater);
        ASSERT_NE(analysis, nullptr);
        const wxString shownByTheMixedBed = pagetest::Shown(pagetest::FieldAfterLabel(analysis, "TDS:"));
        // Each page shows the product's solids at its own precision: the same figure.
        EXPECT_EQ(shownByTheMixedBed, wxString::FromCDouble(tds, decimals(shownByTheMixedBed)))
            << "the membrane plant shows " << shownByTheMembranePlant;
    }
};

TEST_F(CombinedWaterScenario, UltrafiltrationReverseOsmosisAndMixedBedHandTheirWholeWaterOn)
{
    // A hard, brackish-fresh water of about 500 mg/l.
    Project* uf = StartWithUltrafiltration("Plant of three steps", {{"ca", "80"}, {"mg", "24"}, {"na", "60"},
                                                                   {"k", "8"}, {"hco3", "244"}, {"so4", "96"},
                                                                   {"cl", "71"}, {"no3", "10"}});
    ASSERT_NE(uf, nullptr);
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    EXPECT_TRUE(Shoot("combined-uf-ro-mb-uf-water-analysis"));
    ASSERT_NE(ChoosePage("Design"), nullptr);

    DropBelowLast("RO");
    Project* ro = ModuleProject({0});
    ASSERT_NE(ro, nullptr);
    pagetest::Record().Clear();
    pagetest::Record().answer = wxYES;
    WaterAnalysisPanel* roWater = AnalysisOf(ChoosePage("Water analysis", 1));
    ASSERT_NE(roWater, nullptr);
    // A reverse osmosis is asked about its predecessor's output water.
    const auto asked = [](const char* question) {
        const auto& messages = pagetest::Record().messages;
        return std::find(messages.begin(), messages.end(), "Confirm: " + wxString(question)) != messages.end();
    };
    const char* outputQuestion =
        "Overwrite water analysis of the next component with output water analysis of its predecessor?";
    const char* feedQuestion =
        "Overwrite water analysis of the next component with feed water analysis of its predecessor?";
    EXPECT_TRUE(asked(outputQuestion)) << pagetest::Record().messages.size();
    EXPECT_FALSE(asked(feedQuestion));
    ExpectFeedIsProductOf(*ro, *uf);
    // The analysis page shows the water handed on: its summary is that of the whole water.
    EXPECT_GT(ro->FindLiquidDetail("liquid/tds", 1)->GetDoubleValue(), 400.0);
    EXPECT_NEAR(ro->FindLiquidDetail("liquid/temp.orig", 1)->GetDoubleValue(), 15.0, 1e-9);
    EXPECT_FALSE(Panel()->GetHandoverNotice()->IsShown());
    EXPECT_TRUE(Shoot("combined-uf-ro-mb-ro-water-analysis"));

    // The reverse-osmosis design runs on that water.
    pagetest::Record().Clear();
    VtPanel* roDesign = ChoosePage("Design", 1);
    ASSERT_NE(roDesign, nullptr);
    EXPECT_GE(ro->GetStatus(), 2);
    EXPECT_GT(ro->GetProductWaterFlow(), 0.0);

    DropBelowLast("MB");
    Project* mb = ModuleProject({0, 0});
    ASSERT_NE(mb, nullptr);
    pagetest::Record().Clear();
    VtPanel* mbPage = ChoosePage(PageNames(2).front(), 2);
    ASSERT_NE(mbPage, nullptr);
    // An ion-exchange step is asked about its feed water, the same water handed on.
    EXPECT_TRUE(asked(feedQuestion)) << pagetest::Record().messages.size();
    EXPECT_FALSE(asked(outputQuestion));
    ExpectFeedIsProductOf(*mb, *ro);
    // The mixed bed calculates with the water the reverse osmosis shows as its product, ion by
    // ion and in its solids, not with a water whose carbon was split anew on the way.
    const auto* roData = dynamic_cast<const ROProjectData*>(ro->GetProjectData());
    const PassData* roPass = roData ? roData->GetPass(1) : nullptr;
    ASSERT_NE(roPass, nullptr);
    for (const char* ion : kIons) {
        SCOPED_TRACE(ion);
        const DetailData* shown = roPass->FindDetail(wxString("stream/") + ion + ".meql", -1, -1, 5);
        ASSERT_NE(shown, nullptr);
        EXPECT_NEAR(Meql(*mb->GetLiquid(1), ion), shown->GetDoubleValue(), 1e-9 + 1e-6 * shown->GetDoubleValue());
    }
    const DetailData* shownTds = roPass->FindDetail("stream/tds", -1, -1, 5);
    ASSERT_NE(shownTds, nullptr);
    EXPECT_NEAR(mb->FindLiquidDetail("liquid/tds", 1)->GetDoubleValue(), shownTds->GetDoubleValue(),
                1e-6 * shownTds->GetDoubleValue());
    EXPECT_TRUE(Shoot("combined-uf-ro-mb-mb-water-analysis"));
    // The mixed bed checks the water it took over as an entered one, and is laid out for the
    // flow handed on.
    EXPECT_GT(mb->FindLiquidDetail("liquid/sum.c.meql", 1)->GetDoubleValue(), 0.0);
    EXPECT_NEAR(mb->FindDetail("project/qbrutto")->GetDoubleValue(), ro->GetProductWaterFlow(), 1e-6);
    pagetest::Record().Clear();
    EXPECT_NE(ChoosePage(PageNames(2)[1], 2), nullptr);
    for (const wxString& m : pagetest::Record().messages)
        EXPECT_FALSE(m.Contains("No ion concentrations")) << m;
    for (const wxString& m : pagetest::Record().handlerErrors)
        ADD_FAILURE() << "handler " << m;
}

// The first visit of a step asks about the water its predecessor hands on: a reverse osmosis
// names it the predecessor's output water, every other step its feed water.
TEST_F(CombinedWaterScenario, TheFirstVisitOfAStepAsksByItsKindOfStep)
{
    struct Case
    {
        const char* type;
        const char* water;
    };
    // A closed-circuit step follows no other step, so it is not among them.
    const Case cases[] = {{"RO", "output"}, {"MB", "feed"}, {"VE", "feed"}, {"SD", "feed"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_NE(StartWithUltrafiltration(wxString("Ultrafiltration and ") + c.type, {{"na", "60"}, {"cl", "92"}}),
                  nullptr);
        DropBelowLast(c.type);
        ASSERT_NE(ModuleProject({0}), nullptr);
        pagetest::Record().Clear();
        pagetest::Record().answer = wxNO;
        ChoosePage(PageNames(1).front(), 1);
        const wxString question = wxString("Confirm: Overwrite water analysis of the next component with ") + c.water +
                                  " water analysis of its predecessor?";
        std::vector<wxString> asked;
        for (const wxString& m : pagetest::Record().messages)
            if (m.StartsWith("Confirm: Overwrite water analysis"))
                asked.push_back(m);
        EXPECT_EQ(asked, std::vector<wxString>{question});
    }
}

// A change upstream after the hand-over: the next step's analysis page says its water is no
// longer the one handed on, and takes it over again on request.
TEST_F(CombinedWaterScenario, AChangeUpstreamMarksTheNextStepsWaterAsStale)
{
    Project* uf = StartWithUltrafiltration("Plant of two steps", {{"ca", "80"}, {"na", "60"}, {"hco3", "244"}, {"cl", "71"}});
    ASSERT_NE(uf, nullptr);
    DropBelowLast("RO");
    Project* ro = ModuleProject({0});
    ASSERT_NE(ro, nullptr);
    pagetest::Record().answer = wxYES;
    ASSERT_NE(ChoosePage("Water analysis", 1), nullptr);
    const double handed = uf->GetProductWaterFlow();
    EXPECT_NEAR(ro->FindLiquidDetail("liquid/flow.rate", 1)->GetDoubleValue(), handed, 1e-9);
    EXPECT_FALSE(Panel()->GetHandoverNotice()->IsShown());
    ASSERT_NE(ChoosePage("Design", 1), nullptr);

    // More calcium in the ultrafiltration's feed: a harder filtrate goes on.
    const double calcium = Meql(uf->GetProductWater(), "ca");
    WaterAnalysisPanel* ufWater = AnalysisOf(ChoosePage("Water analysis"));
    ASSERT_NE(ufWater, nullptr);
    Enter(ufWater, "ca", "120");
    ASSERT_NE(ChoosePage("Design"), nullptr);
    ASSERT_GT(Meql(uf->GetProductWater(), "ca"), calcium * 1.4);

    pagetest::Record().Clear();
    pagetest::Record().answer = wxNO;
    ASSERT_NE(ChoosePage("Water analysis", 1), nullptr);
    wxWindow* notice = Panel()->GetHandoverNotice();
    EXPECT_TRUE(notice->IsShown());
    EXPECT_TRUE(pagetest::AllLabels(notice).Contains("has changed since")) << pagetest::AllLabels(notice);
    EXPECT_NEAR(Meql(*ro->GetLiquid(1), "ca"), calcium, 1e-9) << "nothing is taken over behind the user's back";
    EXPECT_TRUE(Shoot("combined-uf-ro-mb-stale-water-analysis"));

    // The notice speaks for the step's pages only: above the project information it would
    // offer a take-over for no step.
    ChooseInformation();
    EXPECT_EQ(Panel()->GetCurrentPage(), static_cast<VtPanel*>(Panel()->GetInfoPage()));
    EXPECT_FALSE(Panel()->GetHandoverNotice()->IsShown()) << "the notice stays above the project information";
    ASSERT_NE(ChoosePage("Water analysis", 1), nullptr);
    EXPECT_TRUE(Panel()->GetHandoverNotice()->IsShown()) << "back on the step, its notice comes back";

    pagetest::Click(Panel()->GetHandoverButton());
    pagetest::Idle();
    EXPECT_NEAR(Meql(*ro->GetLiquid(1), "ca"), Meql(uf->GetProductWater(), "ca"), 1e-9);
    EXPECT_FALSE(Panel()->GetHandoverNotice()->IsShown());
    EXPECT_NE(CurrentPage(), nullptr);
    EXPECT_TRUE(Window()->IsShown());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The water an ultrafiltration hands on is its filtrate, with a water type the reverse osmosis
// designs with, even when the ultrafiltration's own water already names a membrane filtration.
// The user then chooses the reverse osmosis' water type; a flow changed upstream is said on its
// design page, and taken over again the water keeps the type and the temperature chosen.
TEST_F(CombinedWaterScenario, TheFiltrateHandedOnIsDesignedWithBeforeAndAfterTakingItOverAgain)
{
    NewProject("UF", "Filtrate to reverse osmosis");
    VtPanel* page = ChoosePage("Water analysis");
    WaterAnalysisPanel* water = AnalysisOf(page);
    ASSERT_NE(water, nullptr);
    ASSERT_TRUE(pagetest::Choose(pagetest::FindById(page, 6030), "Surface water, MF/UF pretreatment"));
    pagetest::TypeAndEnter(pagetest::FieldAfterLabel(page, "Source flow rate"), "120");
    pagetest::TypeAndEnter(pagetest::FindById(water, 11219), "15");
    pagetest::TypeAndEnter(pagetest::FieldAfterLabel(water, "Turbidity:"), "4");
    pagetest::TypeAndEnter(pagetest::FieldAfterLabel(water, "TSS:"), "3");
    for (const auto& [ion, value] : {std::pair{"ca", "80"}, {"na", "60"}, {"hco3", "244"}, {"cl", "71"}})
        Enter(water, ion, value);
    ASSERT_NE(ChoosePage("Design"), nullptr);
    Project* uf = ModuleProject();
    ASSERT_NE(uf, nullptr);

    DropBelowLast("RO");
    Project* ro = ModuleProject({0});
    ASSERT_NE(ro, nullptr);
    pagetest::Record().Clear();
    pagetest::Record().answer = wxYES;
    ASSERT_NE(ChoosePage("Water analysis", 1), nullptr);
    EXPECT_EQ(ro->FindLiquidDetail("liquid/water.type", 1)->GetStringValue(), "WT_SURFACE_MFUF");
    EXPECT_LE(ro->FindLiquidDetail("liquid/turbidity", 1)->GetDoubleValue(), 0.1) << "a filtrate, not the raw water";
    EXPECT_EQ(ro->FindLiquidDetail("liquid/tss", 1)->GetDoubleValue(), 0.0);
    const auto designs = [&](const char* when) {
        SCOPED_TRACE(when);
        pagetest::Record().Clear();
        ASSERT_NE(ChoosePage("Design", 1), nullptr);
        for (const wxString& m : pagetest::Record().messages)
            EXPECT_FALSE(m.Contains("is not possible")) << m;
        EXPECT_GE(ro->GetStatus(), 2);
        EXPECT_GT(ro->GetProductWaterFlow(), 0.0);
    };
    designs("right after the hand-over");
    EXPECT_FALSE(Panel()->GetHandoverNotice()->IsShown());

    // The reverse osmosis is to design for a well water; upstream, less water is treated.
    VtPanel* roWater = ChoosePage("Water analysis", 1);
    ASSERT_NE(roWater, nullptr);
    wxChoice* roType = nullptr;
    for (wxChoice* choice : pagetest::FindAll<wxChoice>(roWater))
        if (choice->IsShownOnScreen() && choice->FindString("Well water, SDI < 3") != wxNOT_FOUND)
            roType = choice;
    ASSERT_NE(roType, nullptr) << "the reverse osmosis' water type choice";
    ASSERT_TRUE(pagetest::Choose(roType, "Well water, SDI < 3"));
    ASSERT_EQ(ro->FindLiquidDetail("liquid/water.type", 1)->GetStringValue(), "WT_WELL");
    // ... and at 25 degrees, where the ultrafiltration hands on 15.
    wxWindow* roTemp = pagetest::FindById(roWater, 11219);
    ASSERT_NE(roTemp, nullptr) << "the reverse osmosis' temperature field";
    pagetest::TypeAndEnter(roTemp, "25");
    ASSERT_NEAR(ro->FindLiquidDetail("liquid/temp", 1)->GetDoubleValue(), 25.0, 1e-9);
    const double before = uf->GetProductWaterFlow();
    // Upstream the user enters the smaller flow and, asked on the ultrafiltration's design page,
    // has its design recalculated for the water now entered.
    VtPanel* ufWater = ChoosePage("Water analysis");
    ASSERT_NE(ufWater, nullptr);
    pagetest::TypeAndEnter(pagetest::FieldAfterLabel(ufWater, "Source flow rate"), "90");
    pagetest::Record().Clear();
    pagetest::Record().answer = wxYES;
    ASSERT_NE(ChoosePage("Design"), nullptr);
    EXPECT_TRUE(pagetest::Record().messages.size() == 1 &&
                pagetest::Record().messages.front().Contains("by new entered water analysis data"))
        << "the design page asks before it recalculates a design the user has seen";
    EXPECT_NEAR(uf->FindLiquidDetail("liquid/flow.rate", 0)->GetDoubleValue(), 90.0, 1e-9)
        << "the design is for the flow entered";
    const double handed = uf->GetProductWaterFlow();
    ASSERT_LT(handed, before);

    pagetest::Record().Clear();
    pagetest::Record().answer = wxNO;
    // The changed step upstream leaves the reverse osmosis' pages to be gone through again.
    ASSERT_NE(ChoosePage("Water analysis", 1), nullptr);
    ASSERT_NE(ChoosePage("Design", 1), nullptr);
    EXPECT_TRUE(Panel()->GetHandoverNotice()->IsShown()) << "the design page says the water changed upstream";
    EXPECT_TRUE(pagetest::AllLabels(Panel()->GetHandoverNotice()).Contains("has changed since"));
    pagetest::Click(Panel()->GetHandoverButton());
    pagetest::Idle();
    EXPECT_FALSE(Panel()->GetHandoverNotice()->IsShown());
    EXPECT_NEAR(ro->FindLiquidDetail("liquid/flow.rate", 1)->GetDoubleValue(), handed, 1e-9);
    EXPECT_EQ(ro->FindLiquidDetail("liquid/water.type", 1)->GetStringValue(), "WT_WELL") << "the type chosen stays";
    EXPECT_NEAR(ro->FindLiquidDetail("liquid/temp", 1)->GetDoubleValue(), 25.0, 1e-9) << "the temperature set stays";
    EXPECT_NEAR(ro->FindLiquidDetail("liquid/temp.orig", 1)->GetDoubleValue(), 25.0, 1e-9);
    designs("after taking the water over again");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A reverse osmosis placed in front of the ultrafiltration takes its water as its own feed. The
// user is told what was converted for the design only of ions the user named: the free ions of
// the catalogue, still bearing their keys as names, are none of them.
TEST_F(CombinedWaterScenario, AFeedTreatmentPlacedInFrontReportsNoIonTheUserNeverNamed)
{
    Project* uf = StartWithUltrafiltration("Plant with a feed treatment", {{"ca", "80"}, {"na", "60"},
                                                                          {"hco3", "244"}, {"cl", "71"}});
    ASSERT_NE(uf, nullptr);
    ASSERT_EQ(uf->FindLiquidDetail("liquid/x1.name", 1)->GetStringValue(), "x1");
    pagetest::Record().Clear();
    pagetest::Record().answer = wxOK;
    AddAfter(-1, "RO", "Reverse osmosis");
    Project* ro = ModuleProject();
    ASSERT_NE(ro, nullptr);
    ASSERT_EQ(ro->GetModuleType(), "RO");
    // The ultrafiltration's water type is not one the reverse osmosis designs with: the step keeps
    // its own, a text its pages and the concentrate it hands on read.
    const DetailData* type = ro->FindLiquidDetail("liquid/water.type", 1);
    ASSERT_NE(type, nullptr);
    EXPECT_NO_THROW(EXPECT_EQ(type->GetStringValue(), "WT_UNKNOWN"));
    EXPECT_NO_THROW(ro->GetWasteWater());
    for (const wxString& m : pagetest::Record().messages) {
        EXPECT_FALSE(m.Contains("equivalent NaCl")) << m;
        for (const char* key : {"x1", "x2", "y1", "y2"})
            EXPECT_FALSE(m.Contains(key)) << m;
    }
    EXPECT_NEAR(Meql(*ro->GetLiquid(1), "ca"), Meql(*uf->GetLiquid(1), "ca"), 1e-9);
    for (const wxString& m : pagetest::Record().handlerErrors)
        ADD_FAILURE() << "handler " << m;
}

// A reverse osmosis that took the ultrafiltration's filtrate, moved in front of it, treats the raw
// water: it designs with that water's type, not with the one the filtrate was given, and where it
// has no such type, with the one the raw water was handed on as.
TEST_F(CombinedWaterScenario, AReverseOsmosisMovedInFrontOfTheUltrafiltrationDesignsForTheRawWater)
{
    struct Case {
        const char* raw;       // the ultrafiltration's water type, as its page offers it
        const char* stored;    // or a type its page does not offer, left by a copy from another step
        const char* filtrate;  // the type the reverse osmosis took over below it
        const char* typeAfter; // and the one it designs with in front of it
    };
    const Case cases[] = {
        {"Surface water, conventional media pretreatment", nullptr, "WT_SURFACE_MFUF", "WT_SURFACE_MEDIA"},
        {"Brackish water, SDI < 5", nullptr, "WT_BRACKISH_SDI_3", "WT_BRACKISH"},
        // no ground-water type for a reverse osmosis: the brackish water it was handed names it
        {"Ground water", nullptr, "WT_BRACKISH", "WT_BRACKISH"},
        // the filtrate of a raw water of no type of the ultrafiltration's own is handed on as
        // brackish water of SDI < 3, which the raw water is not known to be: the user is asked
        {"Brackish water, SDI < 5", "WT_DEMIN", "WT_BRACKISH_SDI_3", "WT_UNKNOWN"},
        {"Brackish water, SDI < 5", "", "WT_BRACKISH_SDI_3", "WT_UNKNOWN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.raw) + " / " + (c.stored ? c.stored : "-"));
        Project* uf = StartWithUltrafiltration("Plant reordered", {{"ca", "80"}, {"na", "60"}, {"hco3", "244"},
                                                                   {"cl", "71"}}, c.raw);
        ASSERT_NE(uf, nullptr);
        if (c.stored)
            for (long liquid : {0L, 1L})
                if (DetailData* type = uf->FindLiquidDetail("liquid/water.type", liquid))
                    type->SetValue(wxString(c.stored));
        Project* ro = ReverseOsmosisTakingOverTheWater();
        ASSERT_NE(ro, nullptr);
        ASSERT_EQ(ro->FindLiquidDetail("liquid/water.type", 1)->GetStringValue(), c.filtrate);
        MetaProject& plant = Panel()->GetMetaProject();
        bool merged = false, balancing = false;
        wxString names;
        plant.Move({0}, {}, merged, balancing, names);
        ASSERT_EQ(plant.GetProject({}), ro);
        EXPECT_EQ(ro->FindLiquidDetail("liquid/water.type", 1)->GetStringValue(), c.typeAfter);
        EXPECT_NEAR(ro->FindLiquidDetail("liquid/turbidity", 1)->GetDoubleValue(), 4.0, 1e-9) << "the raw water";
    }
}

// Each step is designed for the flow the step before hands it. A design changed so that it draws
// another flow says so on the step's pages, with both flows and the difference; a flow cut upstream
// and taken over again reaches every later step, each designed anew for it.
TEST_F(CombinedWaterScenario, AFlowCutUpstreamReachesEveryLaterStepAndADisagreeingFlowIsSaid)
{
    Project* uf = StartWithUltrafiltration("Plant of three flows", {{"ca", "80"}, {"na", "60"}, {"hco3", "244"},
                                                                   {"cl", "71"}});
    ASSERT_NE(uf, nullptr);
    Project* ro = ReverseOsmosisTakingOverTheWater();
    ASSERT_NE(ro, nullptr);
    const auto roFeed = [&] { return ro->FindDetail("pass/flow.feed", 1)->GetDoubleValue(); };
    EXPECT_NEAR(roFeed(), uf->GetProductWaterFlow(), 1e-6);
    DropBelowLast("MB");
    Project* mb = ModuleProject({0, 0});
    ASSERT_NE(mb, nullptr);
    ASSERT_NE(ChoosePage(PageNames(2).front(), 2), nullptr);
    ASSERT_NE(ChoosePage(PageNames(2)[1], 2), nullptr);
    ASSERT_GE(mb->GetStatus(), 2);
    const auto expectEveryStepDrawsWhatItIsHanded = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_NEAR(roFeed(), uf->GetProductWaterFlow(), 1e-6) << "the reverse osmosis draws what is filtered";
        EXPECT_NEAR(ro->FindDetail("pass/flow.perm", 1)->GetDoubleValue(),
                    roFeed() * ro->FindDetail("pass/recovery.rate", 1)->GetDoubleValue() / 100.0, 1e-6);
        EXPECT_NEAR(ro->GetProductWaterFlow(), ro->FindDetail("pass/flow.perm", 1)->GetDoubleValue(), 1e-6)
            << "the reverse osmosis is designed for that feed";
        EXPECT_NEAR(ro->FindDetail("cost/system.capacity")->GetDoubleValue(),
                    24.0 * ro->FindDetail("pass/flow.total", 1)->GetDoubleValue(), 1e-6)
            << "its pumps are laid out for that design";
        EXPECT_NEAR(mb->FindLiquidDetail("liquid/flow.rate", 1)->GetDoubleValue(), ro->GetProductWaterFlow(), 1e-6);
        EXPECT_NEAR(mb->FindDetail("project/qbrutto")->GetDoubleValue(), ro->GetProductWaterFlow(), 1e-6)
            << "the mixed bed is laid out for the permeate";
        ExpectFeedIsProductOf(*mb, *ro);
        MetaProject& meta = Panel()->GetMetaProject();
        for (const std::vector<int>& route : {std::vector<int>{0}, std::vector<int>{0, 0}}) {
            EXPECT_FALSE(meta.IsHandoverStale(route)) << route.size();
            EXPECT_FALSE(meta.GetFlowDisagreement(route).has_value()) << route.size();
        }
    };
    expectEveryStepDrawsWhatItIsHanded("as handed on first");

    // A lower recovery at the permeate the reverse osmosis holds: it would draw more than the
    // ultrafiltration delivers, and its page says by how much.
    pagetest::Record().answer = wxNO;
    VtPanel* design = ChoosePage("Design", 1);
    ASSERT_NE(design, nullptr);
    EXPECT_FALSE(Panel()->GetHandoverNotice()->IsShown());
    pagetest::TypeAndEnter(pagetest::FindById(design, 13317), "70");
    pagetest::Idle();
    const double handed = uf->GetProductWaterFlow();
    ASSERT_GT(roFeed(), handed + 1.0) << "the permeate is held, the feed grows";
    EXPECT_TRUE(Panel()->GetHandoverNotice()->IsShown());
    const wxString said = pagetest::AllLabels(Panel()->GetHandoverNotice());
    EXPECT_TRUE(said.Contains("The flows disagree")) << said;
    for (double flow : {roFeed(), handed, roFeed() - handed})
        EXPECT_TRUE(said.Contains(wxString::Format("%.2f m3/h", flow))) << said << " " << flow;
    EXPECT_TRUE(said.Contains("more than it receives")) << said;
    EXPECT_TRUE(Shoot("combined-uf-ro-mb-flows-disagree"));
    pagetest::Click(Panel()->GetHandoverButton());
    pagetest::Idle();
    EXPECT_FALSE(Panel()->GetHandoverNotice()->IsShown());
    EXPECT_NEAR(ro->FindDetail("pass/recovery.rate", 1)->GetDoubleValue(), 70.0, 1e-9) << "the recovery set stays";
    expectEveryStepDrawsWhatItIsHanded("taken over again at the lower recovery");

    // Less water is filtered: the user holds the ultrafiltration's net flow and cuts it.
    VtPanel* ufDesign = ChoosePage("Design");
    ASSERT_NE(ufDesign, nullptr);
    for (wxRadioButton* radio : pagetest::FindAll<wxRadioButton>(ufDesign))
        if (radio->GetLabel() == "Net flow")
            pagetest::SetChecked(radio, true);
    const double before = uf->GetProductWaterFlow();
    pagetest::TypeAndEnter(pagetest::FindById(ufDesign, 6106), "90");
    ASSERT_NEAR(uf->GetProductWaterFlow(), 90.0, 1e-6);
    ASSERT_LT(uf->GetProductWaterFlow(), before);

    pagetest::Record().Clear();
    ASSERT_NE(ChoosePage("Design", 1), nullptr);
    EXPECT_TRUE(pagetest::AllLabels(Panel()->GetHandoverNotice()).Contains("has changed since"));
    pagetest::Click(Panel()->GetHandoverButton());
    pagetest::Idle();
    EXPECT_FALSE(Panel()->GetHandoverNotice()->IsShown());
    EXPECT_NEAR(roFeed(), 90.0, 1e-6);
    expectEveryStepDrawsWhatItIsHanded("after the cut, taken over again once");
    for (const wxString& m : pagetest::Record().handlerErrors)
        ADD_FAILURE() << "handler " << m;
}

// A reverse osmosis that blends raw water into its permeate draws that water from what the step
// before hands it too: taken over again, its membranes get the rest, and the step draws what it
// is handed.
TEST_F(CombinedWaterScenario, AReverseOsmosisThatBlendsRawWaterDrawsWhatItIsHandedWhenTakenOverAgain)
{
    Project* uf = StartWithUltrafiltration("Plant with a blend", {{"ca", "80"}, {"na", "60"}, {"hco3", "244"},
                                                                 {"cl", "71"}});
    ASSERT_NE(uf, nullptr);
    Project* ro = ReverseOsmosisTakingOverTheWater();
    ASSERT_NE(ro, nullptr);
    VtPanel* design = Panel()->GetCurrentPage();
    ASSERT_NE(design, nullptr);
    pagetest::Record().answer = wxNO;
    pagetest::SetChecked(pagetest::FindById(design, 13302), true);
    pagetest::TypeAndEnter(pagetest::FindByName(design, "pass/blending.perm.flow"), "10");
    pagetest::Idle();
    const auto value = [&](const char* key) { return ro->FindDetail(key, 1)->GetDoubleValue(); };
    ASSERT_TRUE(ro->FindDetail("pass/blending.perm", 1)->GetBoolValue());
    ASSERT_NEAR(value("pass/blending.perm.flow"), 10.0, 1e-6);
    const double handed = uf->GetProductWaterFlow();
    MetaProject& meta = Panel()->GetMetaProject();
    ASSERT_TRUE(meta.GetFlowDisagreement({0}).has_value()) << "the blend comes on top of the feed";
    EXPECT_TRUE(Panel()->GetHandoverNotice()->IsShown());

    pagetest::Click(Panel()->GetHandoverButton());
    pagetest::Idle();
    EXPECT_NEAR(value("pass/blending.perm.flow"), 10.0, 1e-6) << "the blend set stays";
    EXPECT_NEAR(value("pass/flow.feed.raw") + value("pass/blending.perm.flow"), handed, 1e-6);
    EXPECT_NEAR(value("pass/flow.feed"), handed - 10.0, 1e-6) << "the membranes treat the rest";
    EXPECT_FALSE(meta.GetFlowDisagreement({0}).has_value());
    EXPECT_FALSE(meta.IsHandoverStale({0}));
    EXPECT_FALSE(Panel()->GetHandoverNotice()->IsShown());
    // The pumps are laid out for the design made anew: the capacity is the day's product.
    EXPECT_NEAR(ro->FindDetail("cost/system.capacity")->GetDoubleValue(), 24.0 * value("pass/flow.total"), 1e-6);
    for (const wxString& m : pagetest::Record().handlerErrors)
        ADD_FAILURE() << "handler " << m;
}

// A permeate treated on the post-treatment page (stripped of CO2, or dosed with acid beyond its
// alkalinity and then stripped) is handed on with what the treatment leaves: its ions and its
// alkalinity (an acid-dosed water's free acid with it) as the page shows them. The mixed bed
// after it takes the water ion by ion and as it is: no sodium or chloride is added to balance
// it, so it calculates with the solids the reverse osmosis shows.
TEST_F(CombinedWaterScenario, AStrippedPermeateIsHandedOnWithItsIonsAndAlkalinity)
{
    for (const TreatedPermeate& c : TreatedPermeates()) {
        SCOPED_TRACE(c.what);
        Project* uf = StartWithUltrafiltration(wxString("Plant with a treated permeate, ") + c.what,
                                               {{"ca", "80"}, {"mg", "24"}, {"na", "60"}, {"hco3", "244"},
                                                {"so4", "96"}, {"cl", "71"}});
        ASSERT_NE(uf, nullptr);
        Project* ro = ReverseOsmosisTakingOverTheWater();
        ASSERT_NE(ro, nullptr);
        ASSERT_NE(ChoosePage("Power consumption", 1), nullptr);
        VtPanel* post = ChoosePage("Post-treatment", 1);
        ASSERT_NE(post, nullptr);
        ExpectTreatedPermeateTakenAsItIs(ro, 1, post, "after.stream/tds", true, c);
        for (const wxString& m : pagetest::Record().handlerErrors)
            ADD_FAILURE() << "handler " << m;
    }
}

// The same for a closed-circuit plant's treated permeate. The diagram offers no step after a
// closed-circuit plant, but a stored or imported plant may hold one: a mixed bed there calculates
// with the ions, the alkalinity and the solids the closed-circuit plant shows.
TEST_F(CombinedWaterScenario, AStrippedClosedCircuitPermeateIsHandedOnWithItsIonsAndAlkalinity)
{
    for (const TreatedPermeate& c : TreatedPermeates()) {
        SCOPED_TRACE(c.what);
        NewProject("VOZI", wxString("Closed-circuit plant with a treated permeate, ") + c.what);
        VtPanel* analysis = ChoosePage("Water analysis");
        ASSERT_NE(analysis, nullptr);
        const std::pair<const char*, const char*> ions[] = {{"Na:", "460"},  {"Ca:", "80"},   {"Mg:", "24"},
                                                            {"Cl:", "560"},  {"SO4:", "240"}, {"HCO3:", "305"},
                                                            {"CO2:", "12"}};
        for (const auto& [ion, value] : ions) {
            wxWindow* field = pagetest::FieldAfterLabel(analysis, ion);
            ASSERT_NE(field, nullptr) << ion;
            pagetest::TypeAndEnter(field, value);
        }
        ASSERT_TRUE(pagetest::Choose(pagetest::FindById(analysis, 12111), "Brackish water, SDI < 5"));
        VtPanel* design = ChoosePage("Design");
        ASSERT_NE(design, nullptr);
        pagetest::TypeAndEnter(pagetest::FieldAfterLabel(design, "Permeate flow"), "20");
        ASSERT_NE(ChoosePage("Power consumption"), nullptr);
        VtPanel* post = ChoosePage("Post-treatment");
        ASSERT_NE(post, nullptr);
        ExpectTreatedPermeateTakenAsItIs(ModuleProject(), 0, post, "after.tds", false, c);
        for (const wxString& m : pagetest::Record().handlerErrors)
            ADD_FAILURE() << "handler " << m;
    }
}

} // namespace

// The temperature a later step was given of its own is kept when the water is taken over again,
// in a German session too: the mark of the water last taken over is written in the C
// conventions and must be read in them ("15.5", not 15 followed by rubbish).
TEST_F(CombinedWaterScenario, ATemperatureOfTheStepsOwnIsKeptWhenTakenOverAgainInAGermanSession)
{
    Project* uf = StartWithUltrafiltration("Own temperature", {{"ca", "80"}, {"na", "60"}, {"hco3", "244"}, {"cl", "71"}});
    ASSERT_NE(uf, nullptr);
    VtPanel* ufWater = ChoosePage("Water analysis");
    ASSERT_NE(ufWater, nullptr);
    pagetest::TypeAndEnter(pagetest::FindById(AnalysisOf(ufWater), 11219), "15.5");
    ASSERT_NE(ChoosePage("Design"), nullptr);
    Project* ro = ReverseOsmosisTakingOverTheWater();
    ASSERT_NE(ro, nullptr);
    ASSERT_NEAR(ro->FindLiquidDetail("liquid/temp", 1)->GetDoubleValue(), 15.5, 1e-6) << "the filtrate's temperature";
    VtPanel* roWater = ChoosePage("Water analysis", 1);
    ASSERT_NE(roWater, nullptr);
    pagetest::TypeAndEnter(pagetest::FindById(roWater, 11219), "25");
    ASSERT_NEAR(ro->FindLiquidDetail("liquid/temp", 1)->GetDoubleValue(), 25.0, 1e-9);
    for (long liquid : {1L, 0L})
        uf->FindLiquidDetail("liquid/flow.rate", liquid)->SetValue(90.0);
    uf->CalculateDesign();

    pagetest::Record().Clear();
    pagetest::Record().answer = wxNO;
    ASSERT_NE(ChoosePage("Design", 1), nullptr);
    ASSERT_TRUE(Panel()->GetHandoverNotice()->IsShown());
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr) << "de_DE.UTF-8 is not generated";
    pagetest::Click(Panel()->GetHandoverButton());
    pagetest::Idle();
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_NEAR(ro->FindLiquidDetail("liquid/flow.rate", 1)->GetDoubleValue(), uf->GetProductWaterFlow(), 1e-9);
    EXPECT_NEAR(ro->FindLiquidDetail("liquid/temp", 1)->GetDoubleValue(), 25.0, 1e-9) << "the temperature set stays";
}

// A stored project whose reverse osmosis holds its water types as truth values ("true"), the form
// the hand-over from an ultrafiltration was once described to write: the step opens with its water
// type as text, its pages and the water it hands on read it, and moved in front of the
// ultrafiltration it takes the water over, all without a failure of the program.
TEST_F(CombinedWaterScenario, AWaterTypeStoredAsATruthValueOpensAsTextThatEveryStepReads)
{
    ASSERT_NE(StartWithUltrafiltration("Water type stored as a truth value",
                                       {{"ca", "80"}, {"na", "60"}, {"hco3", "244"}, {"cl", "71"}}),
              nullptr);
    ASSERT_NE(ReverseOsmosisTakingOverTheWater(), nullptr);
    wxXmlDocument document = Panel()->GetMetaProject().SaveToXmlDocument();
    int rewritten = 0;
    const std::function<void(wxXmlNode*)> rewrite = [&](wxXmlNode* node) {
        for (wxXmlNode* child = node->GetChildren(); child; child = child->GetNext()) {
            if (child->GetName() == "detail" && child->GetAttribute("class") == "liquid" &&
                child->GetAttribute("name") == "water.type") {
                for (const char* attribute : {"type", "value"})
                    child->DeleteAttribute(attribute);
                child->AddAttribute("type", "bool");
                child->AddAttribute("value", "true");
                ++rewritten;
            }
            rewrite(child);
        }
    };
    // The reverse osmosis, the ultrafiltration's product-water successor, is the step such a
    // hand-over wrote to.
    const wxXmlNode* structure = MetaProject::GetProjectStructureNode(document);
    ASSERT_NE(structure, nullptr);
    wxXmlNode* successor = nullptr;
    for (wxXmlNode* n = structure->GetChildren(); n; n = n->GetNext())
        if (n->GetName() == "productwater")
            successor = n;
    ASSERT_NE(successor, nullptr);
    rewrite(successor);
    ASSERT_GT(rewritten, 0);
    testpaths::FixedPaths paths;
    VtModuleInformation information;
    VtProjectAllocator allocator;
    MetaProject stored(paths, LoggerRef(), information, allocator);
    const auto [loaded, why] = stored.LoadFromXmlDocument(document);
    ASSERT_TRUE(loaded) << why;
    for (const auto& route : stored.GetRoutes())
        for (const auto& [id, liquid] : stored.GetProject(route)->GetProjectData()->GetLiquids()) {
            const DetailData* type = liquid.FindDetail("liquid/water.type");
            ASSERT_NE(type, nullptr) << id;
            EXPECT_TRUE(std::holds_alternative<wxString>(type->GetVariant())) << stored.GetModuleType(route) << id;
        }
    stored.SetText("project/prj.title", "Water type stored as a truth value, opened");
    ASSERT_TRUE(stored.Save(1, true));

    pagetest::Record().Clear();
    Open(stored.GetPid());
    ASSERT_EQ(Panel()->GetMetaProject().GetRoutes().size(), 2u);
    pagetest::Record().answer = wxNO;
    for (const auto& [page, step] : {std::pair{"Water analysis", 1}, {"Design", 1}, {"Water analysis", 0}})
        EXPECT_NE(ChoosePage(page, step), nullptr) << page << " of step " << step;
    Project* ro = ModuleProject({0});
    ASSERT_NE(ro, nullptr);
    EXPECT_NO_THROW(ro->GetWasteWater());
    MetaProject& plant = Panel()->GetMetaProject();
    EXPECT_NO_THROW(plant.TakeOverWaterAgain({0}));
    bool merged = false, balancing = false;
    wxString names;
    EXPECT_NO_THROW(plant.Move({0}, {}, merged, balancing, names));
    ASSERT_EQ(plant.GetModuleType({}), "RO");
    EXPECT_NO_THROW(plant.GetProject({})->GetWasteWater());
    EXPECT_NO_THROW(plant.SetInputWaterAnalysisFromParentOutput({0}));
    for (const wxString& m : pagetest::Record().handlerErrors)
        ADD_FAILURE() << "handler " << m;
}
