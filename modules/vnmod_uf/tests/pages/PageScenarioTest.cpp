// An engineer designs ultrafiltration plants through the module's pages: feed water entered on
// the water analysis page, the design page calculated on entry, inputs changed on its tabs,
// results followed, units and language switched, saved, closed and reopened.

#include "UfPageSupport.h"

#include <vngui/Events.h>
#include <vngui/WaterAnalysisPanel.h>

#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

namespace
{

using namespace ufpages;

std::unique_ptr<UFProject> NewProject()
{
    auto project = std::make_unique<UFProject>(100, 1, 1, 0, false, LoggerRef());
    project->GetProjectData()->SetModuleType("UF");
    EXPECT_TRUE(project->Load());
    return project;
}

std::unique_ptr<UFProject> Reopen(int id)
{
    auto project = std::make_unique<UFProject>(100, 1, 1, id, false, LoggerRef());
    project->GetProjectData()->SetModuleType("UF");
    EXPECT_TRUE(project->Load());
    return project;
}

wxTextCtrl* Field(wxWindow* page, int id)
{
    return dynamic_cast<wxTextCtrl*>(page->FindWindow(id));
}

double Shown(wxWindow* page, int id)
{
    wxTextCtrl* field = Field(page, id);
    EXPECT_NE(field, nullptr) << id;
    double value = NAN;
    if (field)
        EXPECT_TRUE(field->GetValue().ToCDouble(&value)) << id << " shows \"" << field->GetValue() << "\"";
    return value;
}

struct Water
{
    const char* typeDescription;
    double flow;
    double temperature;
    double turbidity;
    double tss;
    double toc;
};

// Feed 1 of the water analysis page, entered through its fields.
void EnterFeed(Host& host, UFProject& project, const Water& water)
{
    auto* page = dynamic_cast<uf::UFAnalysisPanel*>(host.Show(project, "Water analysis"));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetNotebook()->GetPageCount(), 1u) << (AnsweredDialogs().shown.empty() ? wxString() : AnsweredDialogs().shown.back());
    EXPECT_EQ(page->GetNotebook()->GetPageText(0), "Feed 1");
    uf::UFWaterAnalysisFeedPanel* feed = page->GetFeedPanels().front();
    EXPECT_TRUE(feed->GetFlowRateField()->IsEnabled());
    Choose(feed->GetWaterTypeChoice(), water.typeDescription);
    TypeAndEnter(feed->GetFlowRateField(), wxString::FromCDouble(water.flow));
    WaterAnalysisPanel* analysis = feed->GetAnalysisPanel();
    TypeAndEnter(Field(analysis, 11219), wxString::FromCDouble(water.temperature));
    TypeAndEnter(FieldAfterLabel(analysis, "Turbidity:"), wxString::FromCDouble(water.turbidity));
    TypeAndEnter(FieldAfterLabel(analysis, "TSS:"), wxString::FromCDouble(water.tss));
    TypeAndEnter(FieldAfterLabel(analysis, "TOC:"), wxString::FromCDouble(water.toc));
    feed->TransferValuesFromWindow();
    EXPECT_DOUBLE_EQ(project.LiquidValue("liquid/flow.rate", 1), water.flow);
    EXPECT_DOUBLE_EQ(project.LiquidValue("liquid/turbidity", 1), water.turbidity);
    EXPECT_DOUBLE_EQ(project.LiquidValue("liquid/tss", 1), water.tss);
    EXPECT_LT(project.GetStatus(), 2);
}

struct Plant
{
    const char* name;
    Water water;
    bool seawater;
};

class UfPageScenario : public ::testing::TestWithParam<Plant>
{
};

TEST_P(UfPageScenario, DesignThroughThePages)
{
    const Plant& plant = GetParam();
    const std::string tag = plant.seawater ? "-seawater" : "";
    AnsweredDialogs() = Dialogs();
    Host host;
    auto project = NewProject();
    EnterFeed(host, *project, plant.water);
    Screenshot(host.Frame(), "water-analysis" + tag);

    // Entering the design page makes the first design without a question.
    auto* design = dynamic_cast<uf::UFDesignPanel*>(host.Show(*project, "Design"));
    ASSERT_NE(design, nullptr);
    ASSERT_NE(design->GetNotebook(), nullptr) << (AnsweredDialogs().shown.empty() ? wxString() : AnsweredDialogs().shown.back());
    EXPECT_TRUE(AnsweredDialogs().shown.empty());
    EXPECT_EQ(project->GetStatus(), 2);
    uf::UFDesignNotebook* book = design->GetNotebook();
    ASSERT_EQ(book->GetPageCount(), 4u);
    EXPECT_EQ(book->IsSeawaterSet(), plant.seawater);
    const char* titles[] = {"Design", "Backwash", "Maintenance cleaning", "Overview"};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(book->GetPageText(i), titles[i]);
    auto* screen = dynamic_cast<uf::UFDesignScreenPanelBase*>(book->GetPages()[0]);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(dynamic_cast<uf::UFDesignScreenPanelSeaWater*>(screen) != nullptr, plant.seawater);
    EXPECT_EQ(Field(screen, uf::ID_ACID_TANK)->IsShown(), !plant.seawater);

    // The screen shows what the calculation wrote.
    const double modules0 = Shown(screen, uf::ID_MODULE_COUNT);
    const double recovery0 = Shown(screen, uf::ID_RECOVERY);
    EXPECT_EQ(modules0, project->Value("system/module.count"));
    EXPECT_NEAR(recovery0, project->Value("system/recovery"), 0.005);
    EXPECT_GT(modules0, 1.0);
    EXPECT_GT(recovery0, 80.0);
    EXPECT_LT(recovery0, 100.0);
    EXPECT_NEAR(Shown(screen, uf::ID_RAW_FLOW), plant.water.flow, 1e-9);
    Screenshot(host.Frame(), "design" + tag);

    // A longer backwash interval washes less often: the recovery rises.
    const double interval = std::round(project->Value("system/bw.frequency") * 2.0);
    TypeAndEnter(Field(screen, uf::ID_BACKWASH_FREQUENCY), wxString::FromCDouble(interval));
    EXPECT_DOUBLE_EQ(project->Value("system/bw.frequency"), interval);
    const double recovery1 = Shown(screen, uf::ID_RECOVERY);
    EXPECT_GT(recovery1, recovery0);
    EXPECT_NEAR(recovery1, project->Value("system/recovery"), 0.005);
    EXPECT_TRUE(project->IsMessageActive(UFM_DESIGN_BW_FREQUENCY));

    // A colder design water gives a lower flux per module: more modules for the same flow.
    TypeAndEnter(Field(screen, uf::ID_DESIGN_TEMPERATURE), "5");
    const double modules1 = Shown(screen, uf::ID_MODULE_COUNT);
    EXPECT_GT(modules1, modules0);
    EXPECT_EQ(modules1, project->Value("system/module.count"));
    EXPECT_NEAR(Shown(screen, uf::ID_FLUX), project->Value("system/flux"), 0.005);

    // Holding the net flow fixed: a new net flow gives the module count for it.
    screen->GetWaterInputPanel()->GetRadioButton(2)->SetValue(true);
    {
        wxCommandEvent radio(wxEVT_RADIOBUTTON, uf::ID_NET_FLOW_RADIO);
        radio.SetEventObject(screen->GetWaterInputPanel()->GetRadioButton(2));
        screen->GetWaterInputPanel()->GetRadioButton(2)->GetEventHandler()->ProcessEvent(radio);
    }
    EXPECT_EQ(project->GetDesignFlowType(), uf::DesignBase::NET_FLOW);
    EXPECT_FALSE(Field(screen, uf::ID_RAW_FLOW)->IsEnabled());
    ASSERT_TRUE(Field(screen, uf::ID_NET_FLOW)->IsEnabled());
    const double net = project->Value("system/flow.rate.net");
    TypeAndEnter(Field(screen, uf::ID_NET_FLOW), wxString::FromCDouble(std::round(net * 1.5)));
    EXPECT_NEAR(project->Value("system/flow.rate.net"), std::round(net * 1.5), 1e-6);
    EXPECT_GT(Shown(screen, uf::ID_MODULE_COUNT), modules1);

    // Wrong input: letters are refused as they are typed, values outside the limits are clamped.
    {
        wxTextCtrl* field = Field(screen, uf::ID_BACKWASH_FREQUENCY);
        for (const int key : {int('a'), int('7')})
        {
            wxKeyEvent typed(wxEVT_CHAR);
            typed.m_keyCode = key;
            typed.m_uniChar = static_cast<wxChar>(key);
            typed.SetEventObject(field);
            field->GetEventHandler()->ProcessEvent(typed);
            EXPECT_EQ(typed.GetSkipped(), key == '7') << char(key); // skipped: the field takes the key
        }
    }
    TypeAndEnter(Field(screen, uf::ID_CHEMICAL_STORAGE_INTERVAL), "0");
    EXPECT_DOUBLE_EQ(project->Value("system/chemical.storage.interval"), 1.0);
    TypeAndEnter(Field(screen, uf::ID_PRODUCTION_DURATION), "30");
    EXPECT_DOUBLE_EQ(project->Value("system/production.duration"), 24.0);
    EXPECT_TRUE(std::isfinite(project->Value("system/recovery")));

    // The backwash tab: a longer valve operation lengthens every cycle.
    book->SetSelection(1);
    Pump();
    auto* backwash = dynamic_cast<uf::UFBackwashScreenPanel*>(book->GetPages()[1]);
    ASSERT_NE(backwash, nullptr);
    const double cycle = project->GetDesign()->GetCycleDuration();
    TypeAndEnter(Field(backwash, uf::ID_VALVES_DURATION), "-5");
    EXPECT_EQ(project->Value("system/bw.valves.operation.duration"), 0.0);
    EXPECT_LT(project->GetDesign()->GetCycleDuration(), cycle);
    TypeAndEnter(Field(backwash, uf::ID_VALVES_DURATION), "30");
    EXPECT_EQ(project->Value("system/bw.valves.operation.duration"), 30.0);
    EXPECT_EQ(Field(backwash, uf::ID_BW_HYPO_PUMP)->GetValue().AfterFirst('.').length(), 5u);
    EXPECT_FALSE(Field(backwash, uf::ID_BACKWASH_PUMP)->IsEditable());
    // The other tabs show the new results at once.
    EXPECT_NEAR(Shown(screen, uf::ID_RECOVERY), project->Value("system/recovery"), 0.005);
    Screenshot(host.Frame(), "design-backwash" + tag);

    // The maintenance cleaning tab: a cleaning interval away from the guideline is a design message.
    book->SetSelection(2);
    Pump();
    VtPanel* cleaning = book->GetPages()[2];
    host.messagesPosted.clear();
    TypeAndEnter(Field(cleaning, 6353), "2");
    EXPECT_TRUE(project->IsMessageActive(plant.seawater ? UFM_DESIGN_MC_HYPO_FREQUENCY : UFM_DESIGN_MC_ACID_FREQUENCY));
    ASSERT_FALSE(host.messagesPosted.empty());
    EXPECT_TRUE(host.messagesPosted.back().Contains("maintenance cleaning frequency"));
    TypeAndEnter(Field(cleaning, 6353), "1000000");
    EXPECT_DOUBLE_EQ(plant.seawater ? project->Value("system/mc.base.frequency") : project->Value("system/mc.acid.frequency"),
                     999999.0);
    TypeAndEnter(Field(cleaning, 6353), "7");
    Screenshot(host.Frame(), "design-maintenance-cleaning" + tag);

    // The overview draws the whole plant with the current flows.
    book->SetSelection(3);
    Pump();
    auto* overview = dynamic_cast<uf::GraphPanelBase*>(book->GetPages()[3]);
    ASSERT_NE(overview, nullptr);
    Screenshot(host.Frame(), "design-overview" + tag);
    ASSERT_NE(overview->GetGraph(), nullptr);
    EXPECT_EQ(overview->GetTexts()[2],
              wxString::Format("Permeate: %.2f m3/h", project->Value("system/flow.rate.net")));
    GraphImage(overview, plant.seawater ? "graph-overview-seawater" : "graph-overview");
    if (!plant.seawater)
    {
        GraphImage(screen->GetGraphPanel(), "graph-design");
        GraphImage(backwash->GetGraphPanel(), "graph-backwash");
    }

    // US units and back: labels and numbers follow, nothing drifts.
    book->SetSelection(0);
    Pump();
    const wxString rawShown = Field(screen, uf::ID_RAW_FLOW)->GetValue();
    const double rawStored = project->LiquidValue("liquid/flow.rate", 0);
    project->ChangeUnitSystemDisplay("us");
    events::SendEvent(design, vtCHANGEUNITSYSTEM_EVENT, wxID_ANY, 0, wxString());
    Pump();
    EXPECT_NEAR(Shown(screen, uf::ID_RAW_FLOW), rawStored * 4.402868, rawStored * 0.01);
    Screenshot(host.Frame(), "design-us" + tag);
    project->ChangeUnitSystemDisplay("iso");
    events::SendEvent(design, vtCHANGEUNITSYSTEM_EVENT, wxID_ANY, 0, wxString());
    Pump();
    EXPECT_EQ(Field(screen, uf::ID_RAW_FLOW)->GetValue(), rawShown);
    EXPECT_DOUBLE_EQ(project->LiquidValue("liquid/flow.rate", 0), rawStored);
    design->Localize();
    EXPECT_EQ(Field(screen, uf::ID_RAW_FLOW)->GetValue(), rawShown);

    // Save, close, reopen: the page shows the same results.
    const double modulesSaved = Shown(screen, uf::ID_MODULE_COUNT);
    const wxString recoverySaved = Field(screen, uf::ID_RECOVERY)->GetValue();
    ASSERT_TRUE(project->Save());
    const int id = project->GetProjectId();
    host.Close();
    project.reset();
    auto reopened = Reopen(id);
    AnsweredDialogs().shown.clear();
    auto* again = dynamic_cast<uf::UFDesignPanel*>(host.Show(*reopened, "Design"));
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again->GetNotebook(), nullptr);
    EXPECT_TRUE(AnsweredDialogs().shown.empty());
    VtPanel* screenAgain = again->GetNotebook()->GetPages()[0];
    EXPECT_EQ(Shown(screenAgain, uf::ID_MODULE_COUNT), modulesSaved);
    EXPECT_EQ(Field(screenAgain, uf::ID_RECOVERY)->GetValue(), recoverySaved);
}

INSTANTIATE_TEST_SUITE_P(Plants, UfPageScenario,
                         ::testing::Values(Plant{"SurfaceWater", {"Surface water, conventional media pretreatment", 120.0, 15.0, 3.0, 2.0, 4.0}, false},
                                           Plant{"Seawater", {"Seawater, conventional media pretreatment", 400.0, 22.0, 1.5, 3.0, 1.0}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
