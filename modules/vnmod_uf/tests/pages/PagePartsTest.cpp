// Parts of the ultrafiltration pages on their own: the size the pictures are drawn at, the
// flow input column, and a design that cannot be calculated.

#include <pagesupport/PageScenario.h>

#include <vnmod_uf/UFModule.h>
#include <vnmod_uf/UFPages.h>

#include <vncommon/report/UFGraphs.h>

#include <vngui/app/Events.h>
#include <vnproject/ProjectData.h>
#include <vnproject/ProjectDataGroup.h>
#include <vngui/feed/WaterAnalysisPanel.h>

#include <vngui/app/VTHelpFileProvider.h>

#include <pagesupport/FixedPaths.h>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <wx/statbmp.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace
{

TEST(UfPageParts, PicturesKeepTheirSizeLimits)
{
    ASSERT_NO_FATAL_FAILURE(pagetest::Prepare());
    auto* frame = new wxFrame(nullptr, wxID_ANY, "pictures");
    UFProject project(100, 1, 1, 0, false, LoggerRef());
    auto* backwash = new uf::UFBackwashGraphPanel(&project, frame);
    auto* overview = new uf::UFGraphPanel(&project, frame);
    struct Case
    {
        wxSize client;
        wxSize backwash; // limited to the picture's own canvas
        wxSize overview; // grows with the window
    };
    const Case cases[] = {
        {{300, 500}, {320, 180}, {320, 180}},  {{1000, 100}, {320, 180}, {320, 180}},
        {{700, 400}, {640, 360}, {700, 400}},  {{700, 300}, {700, 300}, {700, 300}},
        {{500, 400}, {500, 400}, {500, 400}},  {{1200, 700}, {640, 360}, {1200, 700}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(backwash->GraphSizeFor(c.client), c.backwash) << c.client.x << "x" << c.client.y;
        EXPECT_EQ(overview->GraphSizeFor(c.client), c.overview) << c.client.x << "x" << c.client.y;
    }
    frame->Destroy();
    pagetest::Idle();
}

// A graph whose drawing fails: its texts cannot be made.
class FailingGraph : public uf::GraphPanelBase
{
public:
    FailingGraph(UFProject* project, wxWindow* parent)
        : GraphPanelBase(project, parent, wxID_ANY, wxDefaultPosition, wxSize(400, 300), 0, false)
    {
    }

protected:
    std::vector<wxString> MakeTexts() const override { throw std::runtime_error("The flows are missing."); }
    std::unique_ptr<uf::GraphBase> MakeGraph(wxGraphicsContext*, double, double,
                                             const std::vector<wxString>&) const override
    {
        return nullptr;
    }
};

// A drawing that keeps failing shows its one box, once, and sends nothing to the error log (whose
// window would show a box of its own after every repaint); a page that cannot be built likewise.
TEST(UfPageParts, AFailedDrawingOrPageIsSaidInOneBoxOnce)
{
    ASSERT_NO_FATAL_FAILURE(pagetest::Prepare());
    auto* frame = new wxFrame(nullptr, wxID_ANY, "failures");
    UFProject project(100, 1, 1, 0, false, LoggerRef());
    auto* graph = new FailingGraph(&project, frame);
    pagetest::Record().Clear();
    for (int repaint = 0; repaint < 3; ++repaint)
    {
        wxBitmap bitmap(400, 300);
        wxMemoryDC dc(bitmap);
        graph->Draw(dc);
        pagetest::Idle();
    }
    ASSERT_EQ(pagetest::Record().messages.size(), 1u);
    EXPECT_EQ(pagetest::Record().messages.front(), "Error: The flows are missing.");
    ASSERT_EQ(pagetest::Record().styles.size(), 1u);
    EXPECT_TRUE(pagetest::Record().styles.front() & wxICON_ERROR);

    // The help book the scenario support wrote for the pages.
    VTHelpFileProvider help(
        (std::filesystem::temp_directory_path() / ("page_scenario_user_" + std::to_string(::getpid())) / "locale")
            .string(),
        "en");
    pagetest::Record().Clear();
    new uf::UFAnalysisPanel(nullptr, frame, help);
    pagetest::Idle();
    ASSERT_EQ(pagetest::Record().messages.size(), 1u) << pagetest::Record().messages.back();
    EXPECT_TRUE(pagetest::Record().messages.front().StartsWith("Error: ")) << pagetest::Record().messages.front();
    frame->Destroy();
    pagetest::Idle();
}

// A project of another module, as the page factory may be handed one.
class OtherModulesProject : public Project
{
public:
    OtherModulesProject() : Project(LoggerRef()) {}
    void Init() override {}
    void Create() override {}
    void CalculateDesign() override {}
};

// The page factory makes a page only for its own names, spelt as listed, and only for an
// ultrafiltration project; for anything else it makes none and says nothing.
TEST(UfPageParts, TheFactoryMakesPagesOnlyForItsNamesAndItsProjects)
{
    ASSERT_NO_FATAL_FAILURE(pagetest::Prepare());
    auto* frame = new wxFrame(nullptr, wxID_ANY, "factory");
    // A new project with its data, as the project window opens it.
    UFProject uf(100, 1, 1, 0, false, LoggerRef());
    uf.GetProjectData()->SetModuleType("UF");
    ASSERT_TRUE(uf.Load());
    OtherModulesProject other;
    UFProjectPanelFactory factory;
    testpaths::FixedPaths paths;
    VTHelpFileProvider help(
        (std::filesystem::temp_directory_path() / ("page_scenario_user_" + std::to_string(::getpid())) / "locale")
            .string(),
        "en");
    struct Case
    {
        const char* page;
        Project* project;
        bool made;
    };
    const Case cases[] = {
        {"Water analysis", &uf, true},     {"Water analysis", &other, false}, {"Design", &other, false},
        {"Water analysis", nullptr, false}, {"water analysis", &uf, false},   {"Cost calculations", &uf, false},
    };
    for (const Case& c : cases)
    {
        pagetest::Record().Clear();
        VtPanel* page = factory.createProjectPanel(c.page, c.project, paths, frame, help);
        pagetest::Idle();
        EXPECT_EQ(page != nullptr, c.made) << c.page << (c.project == &uf ? " (UF)" : " (other)");
        EXPECT_TRUE(pagetest::Record().messages.empty()) << c.page << ": " << pagetest::Record().messages.front();
        if (page)
            page->Destroy();
    }
    frame->Destroy();
    pagetest::Idle();
}

// The three flow details of the design screen, each at 10 m3/h, and a flow column on them.
struct FlowColumn
{
    DetailData raw{"liquid", "flow.rate", "double", "m3/h"};
    DetailData feed{"system", "flow.rate.feed", "double", "m3/h"};
    DetailData net{"system", "flow.rate.net", "double", "m3/h"};

    uf::WaterInputPanel* Make(wxWindow* parent, const wxString& rawLabel, const wxString& feedLabel)
    {
        for (DetailData* d : {&raw, &feed, &net})
            d->SetValue(10.0);
        return new uf::WaterInputPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxCLIP_SIBLINGS,
                                       {{rawLabel, &raw, "m3/h", 6101, 6104},
                                        {feedLabel, &feed, "m3/h", 6102, 6105},
                                        {"Net flow", &net, "m3/h", 6103, 6106}});
    }
};

TEST(UfPageParts, OnlyTheChosenFlowCanBeEdited)
{
    ASSERT_NO_FATAL_FAILURE(pagetest::Prepare());
    auto* frame = new wxFrame(nullptr, wxID_ANY, "flows");
    FlowColumn flows;
    DetailData& net = flows.net;
    auto* panel = flows.Make(frame, "Raw flow", "Feed flow");
    int seen = 0;
    frame->Bind(wxEVT_RADIOBUTTON, [&](wxCommandEvent& e) { seen = e.GetId(); });
    EXPECT_EQ(panel->GetSelection(), 6101);
    EXPECT_TRUE(panel->GetInput(0)->GetValueField()->IsEnabled());
    EXPECT_FALSE(panel->GetInput(2)->GetValueField()->IsEnabled());
    EXPECT_EQ(panel->GetId(), -1);

    pagetest::SetChecked(panel->GetRadioButton(2), true);
    EXPECT_EQ(panel->GetSelection(), 6103);
    EXPECT_EQ(seen, 6103); // the page above still hears the choice
    EXPECT_FALSE(panel->GetInput(0)->GetValueField()->IsEnabled());
    EXPECT_TRUE(panel->GetInput(2)->GetValueField()->IsEnabled());

    // A negative flow is refused: the flow stays.
    const double netBefore = net.GetDoubleValue();
    pagetest::TypeAndEnter(panel->GetInput(2)->GetValueField(), "-4");
    EXPECT_EQ(net.GetDoubleValue(), netBefore);
    pagetest::Idle();
    pagetest::Record().Clear();

    panel->EnableCtrl(true);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(panel->GetInput(i)->GetValueField()->IsEnabled());
    frame->Destroy();
    pagetest::Idle();
}

TEST(UfPageParts, FlowLabelsStandAgainstTheirFields)
{
    ASSERT_NO_FATAL_FAILURE(pagetest::Prepare());
    auto* frame = new wxFrame(nullptr, wxID_ANY, "flow labels");
    FlowColumn flows;
    // Labels of clearly different widths: left-aligned they would share their left edge instead.
    auto* panel = flows.Make(frame, "Raw", "Feed flow of the plant");
    panel->Layout();
    const wxRect shortest = panel->GetInput(0)->GetLabel()->GetRect();
    const wxRect longest = panel->GetInput(1)->GetLabel()->GetRect();
    ASSERT_LT(shortest.GetWidth(), longest.GetWidth());
    for (std::size_t i = 0; i < 3; ++i)
    {
        const wxRect label = panel->GetInput(i)->GetLabel()->GetRect();
        const wxRect field = panel->GetInput(i)->GetValueField()->GetRect();
        EXPECT_EQ(label.GetRight(), longest.GetRight()) << i;
        EXPECT_LT(label.GetRight(), field.GetLeft()) << i;
    }
    EXPECT_GT(shortest.GetLeft(), longest.GetLeft());
    frame->Destroy();
    pagetest::Idle();
}

class UfDesignFailure : public pagetest::PageScenario
{
protected:
    UfDesignFailure() : PageScenario("vnmod_uf") {}
};

TEST_F(UfDesignFailure, AnAnalysisOutOfRangeOrAnUnusableInputIsReportedAndTheWindowGoesOn)
{
    NewProject("UF", "Checks");
    auto* project = dynamic_cast<UFProject*>(ModuleProject());
    ASSERT_NE(project, nullptr);
    // A feed without turbidity is outside every water type's range: the page keeps the user.
    auto* analysis = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    ASSERT_NE(analysis, nullptr);
    EXPECT_FALSE(analysis->Check());
    EXPECT_EQ(ChoosePage("Design"), nullptr);
    EXPECT_EQ(CurrentLabel(), "Water analysis");
    EXPECT_LT(project->GetStatus(), 2);

    // With a proper feed the design page opens; a design input the calculation cannot use (here
    // a stored production duration of 0 h) is reported and the page stays empty.
    uf::UFWaterAnalysisFeedPanel* feed = analysis->GetFeedPanels().front();
    pagetest::TypeAndEnter(feed->GetFlowRateField(), "80");
    pagetest::TypeAndEnter(pagetest::FieldAfterLabel(feed->GetAnalysisPanel(), "Turbidity:"), "2");
    pagetest::TypeAndEnter(pagetest::FindById(feed->GetAnalysisPanel(), 11219), "20");
    EXPECT_TRUE(analysis->Check());
    project->GetDailyProductionDuration()->SetValue(0.0);
    pagetest::Record().Clear();
    auto* design = dynamic_cast<uf::UFDesignPanel*>(ChoosePage("Design"));
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->GetNotebook(), nullptr);
    ASSERT_FALSE(pagetest::Record().messages.empty());
    EXPECT_TRUE(pagetest::Record().messages.back().Contains("could not be calculated"))
        << pagetest::Record().messages.back();
    EXPECT_TRUE(pagetest::Record().messages.back().Contains("production duration"))
        << pagetest::Record().messages.back();
    EXPECT_LT(project->GetStatus(), 2);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());

    // With a usable duration the next visit designs.
    project->GetDailyProductionDuration()->SetValue(20.0);
    EXPECT_NE(ChoosePage("Water analysis"), nullptr);
    design = dynamic_cast<uf::UFDesignPanel*>(ChoosePage("Design"));
    ASSERT_NE(design, nullptr);
    EXPECT_NE(design->GetNotebook(), nullptr);
    EXPECT_EQ(project->GetStatus(), 2);
    // The membrane list's mark comes from the graphics archive (24 x 24), not a stock picture.
    auto* logo = dynamic_cast<wxStaticBitmap*>(pagetest::FindById(design, 6134));
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->GetBitmap().GetWidth(), 24);
    EXPECT_EQ(logo->GetBitmap().GetHeight(), 24);
    const wxImage mark = logo->GetBitmap().ConvertToImage();
    EXPECT_EQ(wxColour(mark.GetRed(12, 2), mark.GetGreen(12, 2), mark.GetBlue(12, 2)), wxColour(0x1f, 0x5f, 0x8b));
    EXPECT_TRUE(logo->GetToolTipText().StartsWith("https://"));

    // The two changes no control of the design screen sends: each applies the count or the
    // lines the project holds; one the design refuses is shown under its own caption.
    auto* screen = dynamic_cast<uf::UFDesignScreenPanelBase*>(design->GetNotebook()->GetPage(0));
    ASSERT_NE(screen, nullptr);
    wxCommandEvent change(vtCHANGE_EVENT);
    project->GetModuleCount()->SetValue(40L);
    screen->OnModuleCountChanged(change);
    EXPECT_EQ(project->GetModuleCount()->GetLongValue(), 40);
    project->GetBackwashLines()->SetValue(2L);
    screen->OnBackwashLinesChanged(change);
    EXPECT_EQ(project->GetBackwashLines()->GetLongValue(), 2);
    const struct
    {
        DetailData* detail;
        void (uf::UFDesignScreenPanelBase::*handler)(wxCommandEvent&);
        const char* message;
    } refused[] = {
        {project->GetModuleCount(), &uf::UFDesignScreenPanelBase::OnModuleCountChanged,
         "Error while changing number of elements: Number of elements must be greater than zero"},
        {project->GetBackwashLines(), &uf::UFDesignScreenPanelBase::OnBackwashLinesChanged,
         "Error while changing number of lines: Number of lines must be greater than zero"},
    };
    for (const auto& r : refused)
    {
        pagetest::Record().Clear();
        r.detail->SetValue(0L);
        (screen->*r.handler)(change);
        pagetest::Idle();
        ASSERT_EQ(pagetest::Record().messages.size(), 1u) << r.message;
        EXPECT_EQ(pagetest::Record().messages[0], r.message);
    }
    pagetest::Record().Clear();
}

// A tab whose screen cannot be made (a project without one of its values) is reported like a
// design that cannot be calculated: the page stays without its notebook, the tabs made before it
// go with the notebook, and the window goes on to its other pages and back.
TEST_F(UfDesignFailure, ATabThatCannotBeMadeIsReportedAndLeavesNoTabBehind)
{
    const struct
    {
        const char* key;  // the value the project loses
        const char* text; // the row's label in the message
    } cases[] = {
        {"system/chemical.storage.interval", "Chemical storage interval"},
        {"system/bw.valves.operation.duration", "Valves operation duration"},
        {"system/bw.quantity.cleaning", "Backwash quantity"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        NewProject("UF", "Lost value");
        auto* project = dynamic_cast<UFProject*>(ModuleProject());
        ASSERT_NE(project, nullptr);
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
        ASSERT_EQ(project->GetStatus(), 2);

        // The design stands (status 2), so the next visit only builds the tabs again.
        ASSERT_NE(ChoosePage("Water analysis"), nullptr);
        ASSERT_TRUE(project->GetProjectData()->GetDetails().RemoveDetail(c.key));
        pagetest::Record().Clear();
        design = dynamic_cast<uf::UFDesignPanel*>(ChoosePage("Design"));
        ASSERT_NE(design, nullptr);
        EXPECT_EQ(design->GetNotebook(), nullptr);
        EXPECT_TRUE(pagetest::FindAll<wxNotebook>(design).empty());
        ASSERT_FALSE(pagetest::Record().messages.empty());
        EXPECT_TRUE(pagetest::Record().messages.back().Contains("could not be calculated"))
            << pagetest::Record().messages.back();
        EXPECT_TRUE(pagetest::Record().messages.back().Contains(c.text)) << pagetest::Record().messages.back();
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
        pagetest::Idle();
        EXPECT_NE(ChoosePage("Water analysis"), nullptr);
        EXPECT_NE(ChoosePage("Design"), nullptr);
        pagetest::Record().Clear();
    }
}

// A blend tab that cannot be made (a project without the blend's flow) is reported once and
// leaves no tab behind: the page keeps its feed tabs and goes on working.
class UfAnalysisFailure : public UfDesignFailure
{
};

TEST_F(UfAnalysisFailure, ABlendThatCannotBeMadeIsReportedAndLeavesNoTabBehind)
{
    NewProject("UF", "Lost blend flow");
    auto* project = dynamic_cast<UFProject*>(ModuleProject());
    ASSERT_NE(project, nullptr);
    auto* analysis = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    ASSERT_NE(analysis, nullptr);
    pagetest::Click(analysis->GetFeedPanels().front()->GetAddButton());
    pagetest::Idle();
    ASSERT_EQ(analysis->GetNotebook()->GetPageCount(), 3u);
    // Away from the page (the project's information), so that it is made anew.
    ChooseInformation();
    pagetest::Idle();
    ASSERT_EQ(CurrentPage(), nullptr);
    LiquidData* blend = project->GetProjectData()->GetLiquid(0);
    ASSERT_NE(blend, nullptr);
    ASSERT_TRUE(blend->GetDetails().RemoveDetail("liquid/flow.rate"));
    pagetest::Record().Clear();
    analysis = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    ASSERT_NE(analysis, nullptr);
    ASSERT_EQ(pagetest::Record().messages.size(), 1u);
    EXPECT_TRUE(pagetest::Record().messages.front().Contains("liquid/flow.rate"))
        << pagetest::Record().messages.front();
    wxNotebook* book = analysis->GetNotebook();
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->GetPageCount(), 2u);
    for (std::size_t i = 0; i < book->GetPageCount(); ++i)
    {
        EXPECT_EQ(book->GetPageText(i), wxString::Format("Feed %d", static_cast<int>(i) + 1));
        book->SetSelection(i);
        pagetest::Idle();
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    // The page goes as any page does.
    ChooseInformation();
    pagetest::Idle();
    EXPECT_EQ(CurrentPage(), nullptr);
}

} // namespace
