#include "WaterTestSupport.h"

#include <vnproject/Alkalizer.h>
#include <vngui/feed/AlkalizationDialog.h>
#include <vngui/app/VTHelpFileProvider.h>
#include <vncommon/VTLocale.h>

#include <guitest/HelpWindow.h>

#include <wx/ctrlsub.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/tooltip.h>

#include <cmath>
#include <functional>
#include <set>

using watertest::FrameTest;
using watertest::WaterProject;

namespace {

TEST(AlkalizerTest, IonProductOfWaterAndWeakBaseEquilibrium)
{
    EXPECT_NEAR(Alkalizer::PKw(298.15, 0.0), 14.0012, 5e-5);
    EXPECT_NEAR(Alkalizer::PKw(273.15, 0.0), 14.9478, 5e-5);

    // Ammonia to pH 9.2 at 25 °C in pure water: about 0.0297 mmol/l, a little more once the
    // agent's own salinity is counted.
    Alkalizer alkalizer;
    Alkalizer::Input in;
    in.calculationType = 1;
    in.doseIonId = "nh3";
    in.agentIonId = "nh4";
    in.targetPh = 9.2;
    in.phTemperature = in.referenceTemperature = in.plantTemperature = 298.15;
    in.kb = 1.8e-5;
    in.phMin = 7.0;
    in.phMax = 11.0;
    const Alkalizer::Output out = alkalizer.Calculate(in);
    EXPECT_NEAR(out.hydroxideMeql, 1.5804e-2, 2e-4);
    EXPECT_NEAR(out.agentMeql, 0.029679, 5e-4);
    EXPECT_NEAR(out.ph, 9.2, 1e-3);
    EXPECT_NEAR(out.dose, out.agentMeql * 17.03, 1e-9);
    EXPECT_GT(out.conductivity, 0.0);

    // The given dose of that result gives the target pH back.
    Alkalizer again;
    in.calculationType = 3;
    in.dose = out.dose;
    EXPECT_NEAR(again.Calculate(in).ph, 9.2, 2e-3);

    // Without a dissociation constant no agent is needed, and an unknown type computes nothing.
    Alkalizer none;
    in.calculationType = 1;
    in.kb = 0.0;
    EXPECT_DOUBLE_EQ(none.Calculate(in).dose, 0.0);
    in.calculationType = 4;
    EXPECT_DOUBLE_EQ(alkalizer.Calculate(in).dose, out.dose);
}

class AlkalizationDialogTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        project.SetIon("na", 0.01);
        project.SetIon("cl", 0.01);
    }
    VTHelpFileProvider help{watertest::HelpFolder(), "en"};
    WaterProject project{"CP"};
};

TEST_F(AlkalizationDialogTest, TargetPhGivesTheDoseAndSavingWritesTheWater)
{
    project.FindDetail("liquid/alk.type")->SetValue(wxString("ph"));
    project.FindDetail("liquid/alk.ph")->SetValue(9.2);
    {
        AlkalizationDialog dialog(&project, frame, help, 12000, "Alkalization");
        EXPECT_EQ(dialog.GetAgentCount(), 3);
        EXPECT_EQ(dialog.GetAgentIndex(), 0);
        dialog.CalculateAlkalization();
        dialog.TransferDetailsFromWindow();
        dialog.SaveAlkalization();
    }
    EXPECT_NEAR(project.Value("liquid/alk.ph"), 9.2, 1e-3);
    // Ammonia, Kb 1.8e-5: about 0.03 mmol/l, i.e. about 0.5 mg/l expressed as NH3.
    EXPECT_NEAR(project.Value("liquid/alk.1.add.meql"), 0.0297, 1e-3);
    EXPECT_NEAR(project.Value("liquid/alk.1.add.mgl"), project.Value("liquid/alk.1.add.meql") * 17.03, 1e-6);
    EXPECT_NEAR(project.Value("liquid/alk.oh.meql"), 0.0158, 5e-4);
    // The water carries the plant pH, the matching H+, the removable cation as ammonium and
    // the hydroxide; its automatic balance is switched off.
    const double ph = project.Value("liquid/alk.ph.plant");
    EXPECT_DOUBLE_EQ(project.Value("liquid/ph"), ph);
    EXPECT_NEAR(project.Value("liquid/h.plus.meql"), std::pow(10.0, -ph) * 1000.0, 1e-12);
    EXPECT_EQ(project.Text("liquid/nh4.unit"), "mg/l");
    EXPECT_DOUBLE_EQ(project.Value("liquid/nh4.meql"), project.Value("liquid/alk.sac.meql"));
    EXPECT_DOUBLE_EQ(project.Value("liquid/oh.minus.meql"), project.Value("liquid/alk.oh.meql"));
    EXPECT_EQ(project.Text("liquid/oh.minus.unit"), "meq/l");
    EXPECT_FALSE(project.FindLiquidDetail("liquid/balance.auto", 1)->GetBoolValue());
    EXPECT_EQ(project.Text("liquid/alk.type"), "ph");
    EXPECT_EQ(project.Text("liquid/alk.1.add.name"), "nh3");
    EXPECT_EQ(project.Text("liquid/alk.1.name"), "nh4");
}

TEST_F(AlkalizationDialogTest, LoadingTakesTheWaterAndFreeAmmoniumSlots)
{
    project.FindLiquidDetail("liquid/ph", 1)->SetValue(8.1);
    project.SetIon("nh4", 0.05);
    project.FindLiquidDetail("liquid/x1.name", 1)->SetValue(wxString("NH4"));
    project.SetIon("x1", 0.02);
    project.FindLiquidDetail("liquid/x2.name", 1)->SetValue(wxString("nh4"));
    project.SetIon("x2", 0.01);
    project.FindDetail("liquid/alk.1.add.name")->SetValue(wxString("unknown"));
    project.FindDetail("liquid/alk.type")->SetValue(wxString());
    AlkalizationDialog dialog(&project, frame, help, 12000, "Alkalization");
    EXPECT_EQ(dialog.GetAgentIndex(), 0);
    EXPECT_NEAR(dialog.GetOtherAmmonium(), 0.03, 1e-12);
    // Na, Cl and the free ammonium; the water's own ammonium entry is not in the working set.
    EXPECT_NEAR(dialog.GetIonSum(), 0.05, 1e-12);
    EXPECT_DOUBLE_EQ(project.Value("liquid/alk.ph.plant"), 8.1);
    EXPECT_EQ(dialog.GetCalculationType(), "");
    dialog.SaveAlkalization();
    EXPECT_EQ(project.Text("liquid/alk.type"), "");
}

TEST_F(AlkalizationDialogTest, TargetPhOfZeroStartsFromTheWaterPh)
{
    project.FindLiquidDetail("liquid/ph", 1)->SetValue(8.5);
    project.FindDetail("liquid/alk.type")->SetValue(wxString("ph"));
    AlkalizationDialog dialog(&project, frame, help, 12000, "Alkalization");
    dialog.TransferDetailsFromWindow();
    EXPECT_NEAR(project.Value("liquid/alk.ph"), 8.5, 1e-3);
    EXPECT_GT(project.Value("liquid/alk.ph.ref"), 0.0);
}

// Taking the dialog's fields marks the project changed when a detail changed, and never clears
// a change made before: an unsaved edit of the analysis stays marked after an Apply that
// changed nothing.
TEST_F(AlkalizationDialogTest, TakingUnchangedFieldsKeepsAnEarlierChangeMarked)
{
    project.FindDetail("liquid/alk.type")->SetValue(wxString("ph"));
    project.FindDetail("liquid/alk.ph")->SetValue(9.2);
    AlkalizationDialog dialog(&project, frame, help, 12000, "Alkalization");
    for (bool before : {true, false}) {
        SCOPED_TRACE(before ? "changed before" : "unchanged before");
        dialog.TransferDetailsFromWindow();
        project.SetChanged(before);
        dialog.TransferDetailsFromWindow();
        EXPECT_EQ(project.GetChanged(), before);
    }
}

// A project without feed water is refused when the dialog is made, in a sentence the page's error
// box can show: the user reads no class name before it.
TEST_F(AlkalizationDialogTest, AProjectWithoutFeedWaterIsRefusedInPlainWords)
{
    // The alkalization details of a condensate project, and no liquid.
    struct DryProject : Project {
        DryProject() : Project(LoggerRef())
        {
            SetModuleType("CP");
            ChangeUnitSystemDisplay("iso");
            const WaterProject source{"CP"};
            GetProjectData()->GetDetails() = source.GetProjectData()->GetDetails();
        }
        void Init() override {}
        void Create() override {}
        void CalculateDesign() override {}
    } dry;
    try {
        AlkalizationDialog dialog(&dry, frame, help, 12000, "Alkalization");
        ADD_FAILURE() << "the dialog was made without feed water";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "The project has no feed water to alkalize.");
    }
}

// Every item of the window keeps a border of 3 pixels on all sides: the fields and labels, the
// boxes that hold the pH and temperature fields beside the inputs, and the spacers of the output
// head and of the button row.
TEST_F(AlkalizationDialogTest, EveryItemOfTheWindowHasAThreePixelBorder)
{
    AlkalizationDialog dialog(&project, frame, help, 12000, "Alkalization");
    ASSERT_NE(dialog.GetSizer(), nullptr);
    int items = 0;
    std::function<void(wxSizer*, const wxString&)> walk = [&](wxSizer* sizer, const wxString& where) {
        int index = 0;
        for (wxSizerItem* item : sizer->GetChildren()) {
            wxString what = where + wxString::Format("/%d ", index++);
            if (item->IsWindow())
                what += item->GetWindow()->GetClassInfo()->GetClassName() + wxString(" \"") +
                        item->GetWindow()->GetLabel() + "\"";
            else if (item->IsSizer())
                what += "box";
            else
                what += "spacer";
            ++items;
            EXPECT_EQ(item->GetBorder(), 3) << what;
            EXPECT_EQ(item->GetFlag() & wxALL, wxALL) << what;
            if (item->IsSizer())
                walk(item->GetSizer(), what);
        }
    };
    walk(dialog.GetSizer(), "window");
    EXPECT_GT(items, 40) << "the walk reaches the fields of both areas";
}

// In German the dialog shows every text it translates in German: the labels, the radio buttons,
// the buttons, the help button's tip (the German help page names them so) and the agents.
TEST_F(AlkalizationDialogTest, InGermanEveryTranslatedTextIsShownInGerman)
{
    const VTLocale::Store previous =
        VTLocale::SetStore({[] { return std::vector<VTLocale::LocaleRow>{{"en_GB", "Y"}, {"de_DE", "Y"}}; },
                            [](const std::string&, const std::string&) { return std::string("en_GB"); },
                            [](const std::string&, const std::string&) {}});
    VTLocale::Init(std::string(VN_DIST_DIR) + "/locale");
    VTLocale::ActivateLocale("de_DE");
    std::set<wxString> shown;
    {
        AlkalizationDialog dialog(&project, frame, help, 12000, "Alkalization");
        std::function<void(wxWindow*)> walk = [&](wxWindow* w) {
            for (wxWindow* child : w->GetChildren()) {
                shown.insert(child->GetLabel());
                if (auto* list = dynamic_cast<wxItemContainerImmutable*>(child))
                    for (const wxString& item : list->GetStrings())
                        shown.insert(item);
                if (child->GetToolTip())
                    shown.insert(child->GetToolTip()->GetTip());
                walk(child);
            }
        };
        walk(&dialog);
    }
    for (const char* text : {"Calculation based on", "Alkalizing agent", "Conductivity", "Temperature",
                             "Removed by SAC", "Display help", "Apply", "Cancel", "Ammonia", "Morpholine",
                             "Ethanolamine"}) {
        const wxString german = wxGetTranslation(text);
        EXPECT_NE(german, text) << text << ": the German catalogue lacks it";
        EXPECT_EQ(shown.count(german), 1u) << text << " shown as " << german;
    }
    VTLocale::ActivateLocale("en_GB");
    VTLocale::SetStore(previous);
}

// The help button opens the dialog's own place of the installed book, in either language.
TEST_F(AlkalizationDialogTest, HelpOpensTheAlkalizationPlaceOfTheInstalledBook)
{
    for (const auto& [language, title] : {std::pair{"en", "Condensate polishing: water analysis"},
                                          std::pair{"de", "Kondensatreinigung: Wasseranalyse"}}) {
        SCOPED_TRACE(language);
        VTHelpFileProvider installed{std::string(VN_DIST_DIR) + "/locale", language};
        {
            AlkalizationDialog dialog(&project, frame, installed, 12000, "Alkalization");
            wxCommandEvent click(wxEVT_BUTTON, 12006);
            click.SetEventObject(dialog.FindWindow(12006));
            dialog.GetEventHandler()->ProcessEvent(click);
        }
        const guitest::ShownHelp shown = guitest::ShownHelpPage();
        EXPECT_TRUE(shown.shown);
        EXPECT_EQ(shown.title, title);
        EXPECT_TRUE(shown.page.size() >= 12 && shown.page.compare(shown.page.size() - 12, 12, "cp-water.htm") == 0)
            << shown.page;
        EXPECT_EQ(shown.anchor, "alkalize");
        guitest::CloseHelpWindows();
    }
}

} // namespace
