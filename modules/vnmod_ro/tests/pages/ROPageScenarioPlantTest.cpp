// Whole plants designed through the pages from the typed water to the printed report, undo and
// redo, save and reopen.

#include "ROPageScenarioFixture.h"

namespace {

using namespace pagetest;
using namespace rotest;

// A three-stage brackish plant on a well water rich in silica and barium, designed through the
// pages as an engineer does: the water typed in, three stages at 80 %, hydrochloric acid to pH
// 5.8, CO2 removal and lime after the permeate. The printed report holds the concentrate's
// barium sulphate and silica saturation the overview shows, the final LSI and CCPP of the
// post-treatment page, the chemicals by name and a plant drawing of three stages.
TEST_F(RoPages, ThreeStageWellWaterPlantIsPrintedWithWhatTheScreenShows)
{
    namespace fs = std::filesystem;
    NewProject("RO", "Three-stage well water plant");
    VtPanel* analysis = ChoosePage("Water analysis");
    ASSERT_NE(analysis, nullptr);
    EnterWater(analysis,
               {{"na", "650"}, {"ca", "120"}, {"mg", "50"}, {"k", "10"}, {"sr", "2"}, {"ba", "0.1"}, {"cl", "899"},
                {"so4", "400"}, {"hco3", "300"}, {"no3", "5"}, {"sio2", "40"}},
               "20", "7.6");
    TypeAndEnter(FindByName(analysis, "flow.rate"), "100");
    EXPECT_NEAR(LiquidValue("liquid/flow.rate", 1), 100.0, 1e-9);
    EXPECT_NEAR(LiquidValue("liquid/ba.mgl", 1), 0.1, 1e-9);
    EXPECT_TRUE(Screenshot("three-stage-water-analysis"));

    ASSERT_NE(ChoosePage("Design"), nullptr);
    Command(Window(), 6150);
    // A new design starts from the feed flow entered and the catalogue's recovery, with the
    // array of the water type's stage count and no concentrate recirculation nobody asked for.
    EXPECT_NEAR(Value("pass/flow.feed", 1), 100.0, 1e-9);
    EXPECT_NEAR(Value("pass/flow.perm", 1), 80.0, 1e-9);
    EXPECT_FALSE(Detail("pass/recirculation.conc", 1)->GetBoolValue());
    EXPECT_EQ(Value("pass/recirculation.conc.flow", 1), 0.0);
    EXPECT_NEAR(Value("pass/recovery.hydraulic", 1), 80.0, 1e-9);
    SetSpin(FindById(PassPage(1), 13301), 3);
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessPendingEvents();
    ASSERT_EQ(Detail("pass/stage.count", 1)->GetLongValue(), 3);
    // Each vessel of the last stage gets at least the element's least concentrate flow.
    const long lastVessels = Detail("stage/vessel.count", 1, 3)->GetLongValue();
    ASSERT_GT(lastVessels, 0);
    EXPECT_GE(Value("stage/flow.conc", 1, 3) / static_cast<double>(lastVessels),
              Settings::GetSetting("RO", "flow.conc.min", "-", Text("pass/element.type", 1).utf8_string(), "WT_WELL")
                  .GetDoubleValue());
    TypeAndEnter(PassField(1, "pass/recovery.rate"), "80");
    EXPECT_NEAR(Value("pass/recovery.rate", 1), 80.0, 1e-9);
    SetChecked(FindById(PassPage(1), 13318), true);
    TypeAndEnter(PassField(1, "pass/ph.adjusted"), "5.8");
    EXPECT_EQ(Text("pass/chemical", 1), "HCl");
    EXPECT_GT(Value("pass/dosing", 1), 0.0);
    EXPECT_TRUE(Screenshot("three-stage-design"));

    // The overview's concentrate scaling: far above saturation in barium sulphate and silica.
    DesignBook()->SetSelection(1);
    Idle();
    ASSERT_EQ(DesignBook()->GetPageText(1), "Overview");
    std::map<std::string, wxString> screen;
    for (const char* key : {"stream/baso4", "stream/sio2"}) {
        wxWindow* field = FindByName(DesignBook()->GetPage(1), wxString("scaling:1:") + key);
        ASSERT_NE(field, nullptr) << key;
        screen[key] = Shown(field);
        double shown = 0;
        ASSERT_TRUE(screen[key].ToCDouble(&shown)) << key << ": " << screen[key];
        EXPECT_GT(shown, 100.0) << key;
    }
    EXPECT_TRUE(Screenshot("three-stage-overview"));
    // The message list under the pages warns of the saturation and names the two values over
    // their limit; of them a moved pH does not lower the barium sulphate (the silica limit
    // moves with the pH).
    Idle();
    wxString warning;
    for (const wxString& line : Panel()->GetMessageList()->GetStrings())
        if (line.Contains("Saturation values exceeded"))
            warning = line;
    // The names a sentence of the warning lists, up to its full stop.
    const auto namedAfter = [](const std::string& text, const std::string& start) {
        const size_t at = text.find(start);
        return at == std::string::npos ? std::string() : text.substr(at + start.size(), text.find('.', at) - at - start.size());
    };
    for (const char* salt : {"BaSO4", "SiO2"})
        EXPECT_NE(namedAfter(warning.utf8_string(), "Above the limit:").find(salt), std::string::npos)
            << salt << " in " << warning;
    const std::string notByPh = namedAfter(warning.utf8_string(), "Adjusting the pH does not lower the saturation of");
    EXPECT_NE(notByPh.find("BaSO4"), std::string::npos) << warning;
    EXPECT_EQ(notByPh.find("SiO2"), std::string::npos) << warning;

    // After the permeate: CO2 stripped, then lime.
    ChoosePage("Power consumption");
    VtPanel* post = ChoosePage("Post-treatment");
    ASSERT_NE(post, nullptr);
    AddTreatmentStep(post, "Remove CO2");
    AddTreatmentStep(post, "Add Ca(OH)2");
    ASSERT_NE(StepSlider(post), nullptr);
    MoveSlider(StepSlider(post), 300);
    ASSERT_EQ(Text("arrangement/treat.count"), "2");
    auto* data = dynamic_cast<ROProjectData*>(ModuleProject()->GetProjectData());
    ASSERT_NE(data, nullptr);
    std::map<std::string, double> final;
    for (const char* key : {"stream/lsi.perm", "stream/ccpp.perm"}) {
        double shown = 0;
        ASSERT_TRUE(Shown(FindByName(post, wxString("after.") + key)).ToCDouble(&shown)) << key;
        final[key] = data->FindTreatmentDetail(key, -2)->GetDoubleValue();
        EXPECT_NEAR(shown, final[key], 0.0005 + 1e-9) << key;
    }
    EXPECT_TRUE(Screenshot("three-stage-post-treatment"));
    ExpectNoHandlerErrors();

    // Printed with the scaling and post-treatment pages ticked.
    ASSERT_TRUE(Save());
    const fs::path target = PrintReport("report", [](wxDialog& dialog) {
        for (const char* page : {"Scaling of the concentrate", "Post-treatment"})
            if (wxWindow* box = FindByLabel(&dialog, page))
                SetChecked(box, true);
    });
    ASSERT_TRUE(fs::exists(target));
    EXPECT_EQ(OverlapsOf({target}), "");
    const std::string text = ReadPdfText(target);
    const auto line = [&](size_t at) { return text.substr(at, text.find('\n', at) - at); };

    // The messages: the saturation warning, followed by the salts the screen names.
    const size_t saturation = text.find("Saturation values exceeded");
    ASSERT_NE(saturation, std::string::npos) << text;
    for (const char* label : {"Saturation values exceeded:", "Not lowered by adjusting the pH:"}) {
        const size_t at = text.find(label, saturation);
        ASSERT_NE(at, std::string::npos) << label << "\n" << text;
        const std::string named = line(at);
        EXPECT_NE(named.find("BaSO4"), std::string::npos) << named;
        EXPECT_EQ(named.find("SiO2") != std::string::npos, label[0] == 'S') << named;
    }

    // The scaling page: the overview's figures in the rows of the design's concentrate.
    const size_t scaling = text.find("Concentrate of the design");
    ASSERT_NE(scaling, std::string::npos) << text;
    for (const auto& [label, key] : {std::pair{"Barium sulfate saturation", "stream/baso4"},
                                     std::pair{"Silica saturation", "stream/sio2"}}) {
        const size_t at = text.find(label, scaling);
        ASSERT_NE(at, std::string::npos) << label;
        EXPECT_NE(line(at).find(screen[key].utf8_string()), std::string::npos) << line(at) << " / " << screen[key];
    }
    // The post-treatment page: both steps by name, the last with the final LSI and CCPP.
    const size_t removal = text.find("Carbon dioxide removal");
    const size_t lime = text.find("Lime dosing");
    ASSERT_NE(removal, std::string::npos);
    ASSERT_NE(lime, std::string::npos);
    for (const char* key : {"stream/lsi.perm", "stream/ccpp.perm"}) {
        const std::string figure = wxString::Format("%.2f", final[key]).utf8_string();
        EXPECT_NE(line(lime).find(figure), std::string::npos) << key << " " << figure << " in " << line(lime);
    }
    // No chemical by its code anywhere.
    for (const char* code : {" hcl", "co2 ", "caoh2", "h2so4", "naoh"})
        EXPECT_EQ(text.find(code), std::string::npos) << code;

    // The plant page: three stages, the acid by name, the two steps.
    const size_t plant = text.rfind("Plant overview");
    ASSERT_NE(plant, std::string::npos);
    const std::string drawing = text.substr(plant, text.find('\f', plant) - plant);
    for (const char* expected : {"Stage 1", "Stage 2", "Stage 3", "Hydrochloric acid", "Post-treatment",
                                 "Carbon dioxide removal", "Lime dosing"})
        EXPECT_NE(drawing.find(expected), std::string::npos) << expected << "\n" << drawing;
    EXPECT_EQ(drawing.find("Stage 4"), std::string::npos) << drawing;

    EXPECT_TRUE(RenderPdfPages(target, 70));
    ExpectNoHandlerErrors();
}

TEST_F(RoPages, TwoPassDesignWithBlendingAndPhAdjustmentIsEnteredUndoneRedoneAndKept)
{
    NewProject("RO", "Brackish well");
    const std::vector<wxString> expected = {"Water analysis", "Design", "Power consumption", "Post-treatment",
                                            "Cost calculations"};
    ASSERT_EQ(PageNames(), expected);
    VtPanel* analysis = ChoosePage("Water analysis");
    ASSERT_NE(analysis, nullptr);
    EnterFeedWater(analysis);
    EXPECT_NEAR(LiquidValue("liquid/flow.rate", 1), 20.0, 1e-9);
    EXPECT_NEAR(LiquidValue("liquid/na.mgl", 1), 550.0, 1e-6);
    EXPECT_EQ(ModuleProject()->FindLiquidDetail("liquid/water.type", 1)->GetStringValue(), "WT_WELL");
    // Text in the flow field is refused; the stored flow stays and is shown again.
    TypeAndEnter(FindByName(analysis, "flow.rate"), "twenty");
    EXPECT_NEAR(LiquidValue("liquid/flow.rate", 1), 20.0, 1e-9);
    EXPECT_EQ(Shown(FindByName(analysis, "flow.rate")), "20");
    EXPECT_TRUE(Screenshot("water-analysis"));

    // The design page calculates the default design of the water at once.
    VtPanel* design = ChoosePage("Design");
    ASSERT_NE(design, nullptr);
    Command(Window(), 6150); // more room for the page: the overview is hidden
    EXPECT_EQ(Text("pass/water.type", 1), "WT_WELL");
    // One pass page, then the overview and the run comparison.
    EXPECT_EQ(DesignBook()->GetPageCount(), 3u);
    EXPECT_EQ(DesignBook()->GetPageText(1), "Overview");
    EXPECT_GT(Value("pass/flow.perm", 1), 0.0);
    EXPECT_GT(Value("stage/pressure.feed", 1, 1), 0.0);
    EXPECT_EQ(HistoryRows(), std::vector<wxString>{"Initial design"});

    // Recovery typed and entered: the permeate follows the given feed... or the feed the permeate.
    const bool feedGiven = Detail("pass/feed.selected", 1)->GetBoolValue();
    const double feed = Value("pass/flow.feed", 1);
    const double permeate = Value("pass/flow.perm", 1);
    TypeAndEnter(PassField(1, "pass/recovery.rate"), "75");
    EXPECT_NEAR(Value("pass/recovery.rate", 1), 75.0, 1e-9);
    if (feedGiven)
        EXPECT_NEAR(Value("pass/flow.perm", 1), 0.75 * feed, 1e-6);
    else
        EXPECT_NEAR(Value("pass/flow.feed", 1), permeate / 0.75, 1e-6);

    // pH adjustment of pass 1 with acid.
    SetChecked(FindById(PassPage(1), 13318), true);
    TypeAndEnter(PassField(1, "pass/ph.adjusted"), "6.8");
    EXPECT_NEAR(Value("pass/ph.adjusted", 1), 6.8, 1e-9);
    EXPECT_EQ(Text("pass/chemical", 1), "HCl");
    EXPECT_TRUE(Detail("pass/adjust.ph", 1)->GetBoolValue());
    EXPECT_GT(Value("pass/dosing", 1), 0.0);

    // A second pass, which takes the permeate of pass 1.
    SetChecked(FindById(PassPage(1), 13309), true);
    EXPECT_EQ(Detail("arrangement/pass.count")->GetLongValue(), 2);
    ASSERT_EQ(DesignBook()->GetPageCount(), 4u);
    EXPECT_EQ(DesignBook()->GetPageText(1), "Pass 2");
    EXPECT_EQ(DesignBook()->GetPageText(2), "Overview");
    EXPECT_EQ(DesignBook()->GetSelection(), 1);
    EXPECT_GT(Value("pass/flow.perm", 2), 0.0);

    // Pass 2: caustic to raise the pH, and part of the pass-1 permeate blended past pass 2.
    SetChecked(FindById(PassPage(2), 13344), true);
    TypeAndEnter(PassField(2, "pass/ph.adjusted"), "8.5");
    EXPECT_EQ(Text("pass/chemical", 2), "NaOH");
    const double fullPermeate = Value("pass/flow.perm", 2);
    const double recovery2 = Value("pass/recovery.rate", 2) / 100.0;
    TypeAndEnter(PassField(2, "pass/flow.perm"), wxString::Format("%.2f", fullPermeate - 1.0));
    EXPECT_TRUE(Detail("pass/blending.perm", 2)->GetBoolValue());
    // The part of the pass-1 permeate that pass 2 no longer needs bypasses it.
    EXPECT_NEAR(Value("pass/blending.perm.flow", 2), 1.0 / recovery2, 0.02);
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(FindById(PassPage(2), 13343))->GetValue());
    EXPECT_GT(Value("pass/flow.total", 2), Value("pass/flow.perm", 2));
    EXPECT_TRUE(Screenshot("design"));
    // The stage table and diagram, further down the pass page.
    if (auto scrolled = FindAll<wxScrolledWindow>(PassPage(2)); !scrolled.empty()) {
        scrolled.front()->Scroll(0, 700);
        EXPECT_TRUE(Screenshot("design-stages"));
        scrolled.front()->Scroll(0, 0);
    }
    ExpectNoHandlerErrors();

    // Undo restores the design before the last change exactly; redo the design after it.
    const auto after = DesignState();
    const auto fieldTexts = [](wxWindow* page) {
        std::vector<wxString> texts;
        for (wxTextCtrl* field : FindAll<wxTextCtrl>(page))
            texts.push_back(field->GetValue());
        return texts;
    };
    const std::vector<wxString> pass2Texts = fieldTexts(PassPage(2));
    const std::vector<wxString> rows = HistoryRows(2, "undo-history");
    ASSERT_GE(rows.size(), 6u);
    EXPECT_EQ(rows.front(), "Initial design");
    // The bypass switched blending on: pass 2 was laid out anew for its smaller feed.
    EXPECT_EQ(rows.back(), "Pass 2: Restore default array");
    Click(FindById(PassPage(2), wxID_UNDO));
    Idle();
    const auto undone = DesignState();
    EXPECT_NE(undone, after);
    EXPECT_NEAR(Value("pass/blending.perm.flow", 2), 0.0, 1e-12);
    Click(FindById(PassPage(2), wxID_REDO));
    Idle();
    EXPECT_EQ(Differences(DesignState(), after), "");
    // Back to the one-pass design in one step from the history, and forward again.
    Click(FindById(PassPage(2), wxID_UNDO));
    Idle();
    EXPECT_EQ(Differences(DesignState(), undone), "");
    Click(FindById(PassPage(1), wxID_REDO));
    Idle();
    EXPECT_EQ(Differences(DesignState(), after), "");
    // Pass 2 was hidden while pass 1 restored the design: chosen, it shows the restored design.
    DesignBook()->SetSelection(static_cast<std::size_t>(DesignBook()->FindPage(PassPage(2))));
    Idle();
    EXPECT_EQ(fieldTexts(PassPage(2)), pass2Texts);
    EXPECT_EQ(Differences(DesignState(), after), "");
    ExpectNoHandlerErrors();

    // Save, close, reopen: the design page shows the same design.
    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    ChoosePage("Water analysis");
    ASSERT_NE(ChoosePage("Design"), nullptr);
    EXPECT_EQ(Differences(DesignState(), after, 1e-12), "");
    EXPECT_EQ(DesignBook()->GetPageCount(), 4u);
    EXPECT_EQ(HistoryRows(), std::vector<wxString>{"Initial design"});
    for (int pass = 1; pass <= 2; ++pass) {
        EXPECT_EQ(Shown(FindByName(PassPage(pass), "vessels.1")), Text("stage/vessel.count", pass, 1)) << pass;
        EXPECT_EQ(Shown(FindByName(PassPage(pass), "elements.1")), Text("stage/element.count", pass, 1)) << pass;
    }

    // Units: US and back; the shown flow follows and returns to the same text.
    const wxString shownFlow = Shown(PassField(1, "pass/flow.feed"));
    SwitchUnits("us");
    EXPECT_NE(Shown(PassField(1, "pass/flow.feed")), shownFlow);
    EXPECT_TRUE(Screenshot("design-us"));
    SwitchUnits("iso");
    EXPECT_EQ(Shown(PassField(1, "pass/flow.feed")), shownFlow);
    EXPECT_EQ(Differences(DesignState(), after, 1e-12), "");
    // Language: German and back; the pages opened in German carry German texts, numbers take
    // the comma and return.
    SwitchLanguage("de_DE");
    const auto shows = [](wxWindow* page, const wxString& text) {
        for (wxControl* control : FindAll<wxControl>(page))
            if (control->GetLabel().StartsWith(text))
                return true;
        return false;
    };
    // The page on screen follows at once...
    EXPECT_TRUE(shows(CurrentPage(), "Anlagenparameter"));
    EXPECT_FALSE(shows(CurrentPage(), "System parameters"));
    // ...and every page opened in German carries German texts.
    VtPanel* german = ChoosePage(wxGetTranslation("Water analysis"));
    ASSERT_NE(german, nullptr);
    for (const char* text : {"Wasserquelle", "Probenahmedatum", "Ausbeute"})
        EXPECT_TRUE(shows(german, text)) << text;
    EXPECT_TRUE(Screenshot("water-analysis-de"));
    german = ChoosePage(wxGetTranslation("Design"));
    ASSERT_NE(german, nullptr);
    for (const char* text : {"Anlagenparameter", "Ausbeute", "Druckrohre", "Zulaufdruck", "Permeatdruck"})
        EXPECT_TRUE(shows(german, text)) << text;
    EXPECT_FALSE(shows(german, "System parameters"));
    EXPECT_TRUE(Screenshot("design-de"));
    ChoosePage(wxGetTranslation("Power consumption"));
    german = ChoosePage(wxGetTranslation("Post-treatment"));
    ASSERT_NE(german, nullptr);
    for (const char* text : {"Wasserbehandlung", "Angewandte Behandlungsfolge"})
        EXPECT_TRUE(shows(german, text)) << text;
    EXPECT_TRUE(Screenshot("post-treatment-de"));
    SwitchLanguage("en_GB");
    ChoosePage("Water analysis");
    ASSERT_NE(ChoosePage("Design"), nullptr);
    EXPECT_TRUE(shows(Panel(), "System parameters"));
    EXPECT_EQ(Shown(PassField(1, "pass/flow.feed")), shownFlow);
    EXPECT_EQ(Differences(DesignState(), after, 1e-12), "");
    ExpectNoHandlerErrors();
}

TEST_F(RoPages, UndoHistoryKeepsTheFirstDesignAndAtMostThirtyTwoEntries)
{
    ASSERT_NE(NewDesign(), nullptr);
    for (int i = 0; i < 40; ++i)
        TypeAndEnter(PassField(1, "pass/recovery.rate"), i % 2 ? "74" : "76");
    const std::vector<wxString> rows = HistoryRows();
    ASSERT_EQ(rows.size(), 32u);
    EXPECT_EQ(rows.front(), "Initial design");
    EXPECT_EQ(rows.back(), "Pass 1: Recovery changed");
    // Clearing keeps the first design and the current one.
    Click(FindById(PassPage(1), 13411));
    EXPECT_EQ(HistoryRows(), (std::vector<wxString>{"Initial design", "Cleared undo history"}));
    ExpectNoHandlerErrors();
}

TEST_F(RoPages, SampleProjectOpensWithItsAnalysisAndDesign)
{
    const std::vector<int> ids = Import();
    ASSERT_FALSE(ids.empty());
    ASSERT_NE(Open(ids.front()), nullptr);
    VtPanel* analysis = ChoosePage("Water analysis");
    ASSERT_NE(analysis, nullptr);
    EXPECT_GT(LiquidValue("liquid/sum.c.meql", 1), 0.0);
    EXPECT_FALSE(Shown(FindByName(analysis, "flow.rate")).empty());
    const auto before = Value("pass/flow.perm", 1);
    ASSERT_NE(ChoosePage("Design"), nullptr);
    EXPECT_NEAR(Value("pass/flow.perm", 1), before, 1e-6 * std::max(1.0, before));
    Command(Window(), 6150);
    EXPECT_TRUE(Screenshot("design-sample"));
    ExpectNoHandlerErrors();
}

} // namespace
