#include "PanelTestSupport.h"

#include <vngui/iex/DetailPage.h>

#include <wx/sizer.h>

using namespace paneltest;

namespace {

// Two input fields: the gross flow shown with one decimal, the net output with none.
class TwoFieldPage : public DetailPage {
public:
    TwoFieldPage(Project* project, wxWindow* parent) : DetailPage(project, parent, 0) { Create(); }
    int calculations = 0;

protected:
    void Calculate() override { ++calculations; }
    std::vector<std::string> ActiveMessages() const override { return {}; }
    void DoCreateControls() override
    {
        auto* grid = new wxFlexGridSizer(3, 2, 6);
        AddNumber(this, grid, "Gross flow", "project/qbrutto", -1, -1, -1, -1, true, 1);
        AddNumber(this, grid, "Net output", "project/wnetto", -1, -1, -1, -1, true, 0);
        SetSizer(grid);
    }
};

class DetailPageTest : public FrameTest {};

TEST_F(DetailPageTest, AnEditWritesOnlyTheFieldTheUserChanged)
{
    for (const char* system : {"iso", "us"}) {
        SCOPED_TRACE(system);
        TestProject project;
        project.ChangeUnitSystemDisplay(system);
        project.FindDetail("project/qbrutto")->SetValue(10.12345);
        project.FindDetail("project/wnetto")->SetValue(500.4321);
        auto* page = new TwoFieldPage(&project, frame);
        Pump();
        const int before = page->calculations;

        // The net output edited: the gross flow keeps every digit it had, though it shows fewer.
        TypeAndEnter(page->FindField("project/wnetto"), "600");
        Pump();
        EXPECT_EQ(page->calculations, before + 1);
        EXPECT_DOUBLE_EQ(project.Value("project/qbrutto"), 10.12345);
        EXPECT_NE(project.Value("project/wnetto"), 500.4321);

        // Now the gross flow edited: the net output, as just entered, stays; the flow is taken.
        const double net = project.Value("project/wnetto");
        TypeAndEnter(page->FindField("project/qbrutto"), "12.5");
        Pump();
        EXPECT_DOUBLE_EQ(project.Value("project/wnetto"), net);
        EXPECT_NE(project.Value("project/qbrutto"), 10.12345);
        if (std::string(system) == "iso") {
            EXPECT_DOUBLE_EQ(project.Value("project/wnetto"), 600.0);
            EXPECT_DOUBLE_EQ(project.Value("project/qbrutto"), 12.5);
        }

        // Leaving the page writes nothing the user did not change either.
        project.FindDetail("project/qbrutto")->SetValue(7.654321);
        page->TransferDetailsToWindow();
        EXPECT_TRUE(page->Validate());
        TypeAndEnter(page->FindField("project/wnetto"), "700");
        Pump();
        EXPECT_DOUBLE_EQ(project.Value("project/qbrutto"), 7.654321);
        page->Destroy();
        Pump();
    }
}

} // namespace
