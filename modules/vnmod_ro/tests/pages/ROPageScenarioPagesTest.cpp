// The pages as a whole: navigation, page classes and styles, the change mark, designs opened on
// missing or unknown data and a refused design.

#include "ROPageScenarioFixture.h"

#include <vngui/membrane/PowerConsumptionPanel.h>

#include <vncommon/report/ROPassDiagram.h>

namespace {

using namespace pagetest;
using namespace rotest;

TEST_F(RoPages, NavigationAlwaysKeepsAPageShown)
{
    ASSERT_NE(NewDesign(), nullptr);
    // From a module page (here: power consumption) the information page comes back, and next and
    // previous go on from it.
    EXPECT_NE(ChoosePage("Power consumption"), nullptr);
    ChooseInformation();
    EXPECT_TRUE(Panel()->GetInfoPage()->IsShown());
    EXPECT_EQ(CurrentLabel(), "Project");
    Command(Window(), 5106);
    EXPECT_EQ(CurrentLabel(), "Water analysis");
    ASSERT_NE(CurrentPage(), nullptr);
    EXPECT_TRUE(CurrentPage()->IsShown());
    EXPECT_FALSE(Panel()->GetInfoPage()->IsShown());
    Command(Window(), 5106);
    EXPECT_EQ(CurrentLabel(), "Design");
    Command(Window(), 5107);
    EXPECT_EQ(CurrentLabel(), "Water analysis");
    ExpectNoHandlerErrors();
}

// A change of the design resets the pages after it, as a change on any page of any step does:
// they are visited again, each showing the design as it now is.
TEST_F(RoPages, PagesAfterTheDesignAreResetAndShowTheChangedDesign)
{
    ASSERT_NE(NewDesign(), nullptr);
    const char* const later[] = {"Power consumption", "Post-treatment", "Cost calculations"};
    for (const char* page : later)
        ASSERT_NE(ChoosePage(page), nullptr) << page;
    ASSERT_NE(ChoosePage("Design"), nullptr);
    const double before = Detail("stream/tds", 1, -1, -1, 5)->GetDoubleValue();
    TypeAndEnter(PassField(1, "pass/recovery.rate"), "60");
    ASSERT_NEAR(Value("pass/recovery.rate", 1), 60.0, 1e-9);
    const double tds = Detail("stream/tds", 1, -1, -1, 5)->GetDoubleValue();
    ASSERT_GT(std::fabs(tds - before), 1e-3 * before);
    for (const char* page : later) {
        const auto* data = Panel()->GetTree()->GetPageData(PageItem(page));
        ASSERT_NE(data, nullptr) << page;
        EXPECT_FALSE(data->m_flag) << page << " is to be visited again";
    }
    for (const char* page : later) {
        ASSERT_NE(ChoosePage(page), nullptr) << page;
        EXPECT_EQ(CurrentLabel(), page);
        if (std::string(page) == "Post-treatment") { // the sequence starts from the changed permeate
            EXPECT_NEAR(LiquidValue("liquid/tds", 20), tds, 1e-3 * tds);
        }
    }
    ExpectNoHandlerErrors();
}

TEST_F(RoPages, NominalSpecificationsDialogIsRegisteredByThePlugIn)
{
    // This program holds none of the module's code: only the loaded plug-in can know the class.
    NewProject("RO", "Nominal specifications");
    std::unique_ptr<wxObject> object(wxCreateDynamicObject("RONominalElementSpecifications"));
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsKindOf(wxCLASSINFO(wxDialog)));
}

TEST_F(RoPages, PageAndDialogClassesAreCreatableByName)
{
    NewProject("RO", "Class names");
    const struct {
        const char* name;
        wxClassInfo* base;
    } classes[] = {{"ChemicalTreatmentPanel", wxCLASSINFO(wxPanel)},
                   {"ROTreatmentBook", wxCLASSINFO(wxBookCtrlBase)},
                   {"ROTreatmentBookEvent", wxCLASSINFO(wxNotifyEvent)},
                   {"VesselConfiguration", wxCLASSINFO(wxDialog)},
                   {"ROScalingPanel", wxCLASSINFO(wxPanel)},
                   {"ROCostsPanel", wxCLASSINFO(wxPanel)},
                   {"UndoRedoHistory", wxCLASSINFO(wxDialog)},
                   {"RODesignComparison", wxCLASSINFO(wxPanel)},
                   {"RODesignComposition", wxCLASSINFO(wxPanel)},
                   {"RODesignOverview", wxCLASSINFO(wxPanel)},
                   {"RODesignParamsPass1", wxCLASSINFO(wxPanel)},
                   {"RODesignParamsPass2", wxCLASSINFO(wxPanel)},
                   {"ROEnergyPanel", wxCLASSINFO(wxPanel)},
                   {"ROEnergyPassPanel", wxCLASSINFO(wxPanel)},
                   {"RONominalElementSpecifications", wxCLASSINFO(wxDialog)},
                   {"ROPostTreatmentPanel", wxCLASSINFO(wxPanel)}};
    for (const auto& c : classes) {
        std::unique_ptr<wxObject> object(wxCreateDynamicObject(c.name));
        ASSERT_NE(object, nullptr) << c.name;
        EXPECT_TRUE(object->IsKindOf(c.base)) << c.name;
        EXPECT_EQ(object->GetClassInfo()->GetClassName(), wxString(c.name));
    }
    // The run grid tells its row labels' pointer events with event types of its own.
    EXPECT_NE(wxEVT_RCG_ROW_LABEL_MOTION, wxEVT_RCG_ROW_LABEL_LEAVE);
    EXPECT_NE(wxEVT_RCG_ROW_LABEL_MOTION, wxEVT_NULL);
}

// A treatment step panel takes its choice, its slider's thumb and end of scroll, the feed flow's
// Enter and its report box through an event table of its own, each by its window id.
TEST_F(RoPages, TheTreatmentStepPanelTakesItsControlsThroughItsEventTable)
{
    ASSERT_NE(NewDesign(), nullptr);
    ChoosePage("Power consumption");
    VtPanel* post = ChoosePage("Post-treatment");
    ASSERT_NE(post, nullptr);
    wxWindow* step = nullptr;
    for (wxWindow* w : pagetest::FindAll<wxWindow>(post))
        if (!step && w->GetClassInfo()->GetClassName() == wxString("ChemicalTreatmentPanel") &&
            pagetest::FindById(w, 10381))
            step = w;
    ASSERT_NE(step, nullptr) << "no step panel with a chemical choice";
    const std::vector<pagetest::TableRow> rows = {{wxEVT_CHOICE, {10381}, "OnChemicalChoice"},
                                                  {wxEVT_SLIDER, {10382}, "OnSliderTrack"},
                                                  {wxEVT_SCROLL_CHANGED, {10382}, "OnSliderChanged"},
                                                  {wxEVT_TEXT_ENTER, {10383}, "OnFeedFlowEnter"},
                                                  {wxEVT_CHECKBOX, {10384}, "OnIncludeInReport"}};
    ASSERT_NO_FATAL_FAILURE(pagetest::ExpectEventTable(step, rows));
}

// Taking a page's fields over marks the project changed when a value changed and never clears
// the mark: after an edit that is not saved yet, an Enter in a field left as it was (feed, stage
// table, power, cost and blend fields) leaves the project marked, so that closing still asks to
// save; a typed change marks it.
TEST_F(RoPages, AnUnchangedFieldKeepsTheMarkOfAnEditNotSaved)
{
    NewProject("RO", "Unsaved edit");
    VtPanel* analysis = ChoosePage("Water analysis");
    ASSERT_NE(analysis, nullptr);
    EnterFeedWater(analysis);
    ChoosePage("Design");
    ChoosePage("Power consumption");
    ChoosePage("Post-treatment");
    ChoosePage("Cost calculations");
    ASSERT_TRUE(Save());

    // The unsaved edit: a country picked on the feed page.
    analysis = ChoosePage("Water analysis");
    ASSERT_NE(analysis, nullptr);
    auto* country = dynamic_cast<wxComboBox*>(FindById(analysis, 12112));
    ASSERT_NE(country, nullptr);
    ASSERT_GT(country->GetCount(), 2u);
    ASSERT_TRUE(Choose(country, country->GetString(country->GetSelection() == 1 ? 2 : 1)));
    ASSERT_TRUE(ModuleProject()->GetChanged());
    TypeAndEnter(FindById(analysis, 12122), Shown(FindById(analysis, 12122)));
    EXPECT_TRUE(ModuleProject()->GetChanged()) << "place";

    struct Case {
        const char* page;
        std::function<wxWindow*(wxWindow*)> field;
    };
    const Case cases[] = {
        {"Water analysis", [](wxWindow* page) { return FindById(page, 12110); }},
        {"Water analysis", [](wxWindow* page) { return FindByName(page, "flow.rate"); }},
        {"Design", [this](wxWindow*) { return FindById(PassPage(1), 13421); }},
        {"Design", [this](wxWindow*) { return FindById(PassPage(1), 13431); }},
        {"Power consumption", [](wxWindow* page) { return FirstEditableField(page); }},
        {"Cost calculations", [](wxWindow* page) { return FirstEditableField(page); }},
    };
    for (const Case& c : cases) {
        // An Enter on the feed page takes the project back to the analysis: the cost page opens
        // again after the post-treatment page.
        if (std::string(c.page) == "Cost calculations")
            ChoosePage("Post-treatment");
        VtPanel* page = ChoosePage(c.page);
        ASSERT_NE(page, nullptr) << c.page;
        wxWindow* field = c.field(page);
        ASSERT_NE(field, nullptr) << c.page;
        SCOPED_TRACE(std::string(c.page) + ": " + field->GetName().utf8_string());
        ModuleProject()->SetChanged(true);
        TypeAndEnter(field, Shown(field));
        EXPECT_TRUE(ModuleProject()->GetChanged());
    }
    ModuleProject()->SetChanged(false);
    TypeAndEnter(FindById(ChoosePage("Water analysis"), 12122), "Lower well");
    EXPECT_TRUE(ModuleProject()->GetChanged());

    // The blend page of two feeds: its flows as they stand.
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    wxWindow* blend = AddFeedAndOpenBlend(page, [this](VtPanel* feed2) { EnterFeedWater(feed2); });
    ASSERT_NE(blend, nullptr);
    TypeAndEnter(FindByName(blend, "flow.rate.1"), "10");
    for (const char* flow : {"flow.rate.1", "flow.rate.2"}) {
        SCOPED_TRACE(flow);
        ModuleProject()->SetChanged(true);
        TypeAndEnter(FindByName(blend, flow), Shown(FindByName(blend, flow)));
        EXPECT_TRUE(ModuleProject()->GetChanged());
    }
    ExpectNoHandlerErrors();
}

// The page factory builds each page with its own window style.
TEST_F(RoPages, PagesAreBuiltWithTheirStyles)
{
    ASSERT_NE(NewDesign(), nullptr);
    const long dialogLike = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL;
    const long resizable = wxTAB_TRAVERSAL | wxRESIZE_BORDER;
    const std::pair<const char*, long> pages[] = {{"Design", dialogLike},
                                                  {"Power consumption", wxTAB_TRAVERSAL},
                                                  {"Post-treatment", resizable},
                                                  {"Cost calculations", resizable},
                                                  {"Water analysis", dialogLike}};
    for (const auto& [label, style] : pages) {
        SCOPED_TRACE(label);
        VtPanel* page = ChoosePage(label);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetWindowStyleFlag() & style, style);
        // The post-treatment page takes its least size from its sizer, not only its inner panel.
        if (std::string(label) == "Post-treatment") {
            EXPECT_NE(page->GetMinSize(), wxDefaultSize);
        }
        // The analysis page keeps the toolkit's default panel name, whatever name the factory passes.
        if (std::string(label) == "Water analysis") {
            EXPECT_EQ(page->GetName(), wxString(wxPanelNameStr));
        }
    }
    // The water analysis's notebook fills its page to the edges.
    wxWindow* notebook = FindById(CurrentPage(), 10111);
    ASSERT_NE(notebook, nullptr);
    EXPECT_EQ(notebook->GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(notebook->GetSize(), CurrentPage()->GetClientSize());
    ExpectNoHandlerErrors();
}

// A stored pass-1 water type that the catalogue does not hold (a project made elsewhere or by
// hand) opens the design page all the same: the choice shows the catalogue's default type, the
// limits that depend on the water type stay open, and no message carries a program's failure.
// Choosing a known type puts its limits on again and designs the plant.
TEST_F(RoPages, DesignOpensOnAWaterTypeTheCatalogueLacksAndTakesAKnownOne)
{
    ASSERT_NE(OpenSample("RO"), 0);
    ASSERT_NE(ChoosePage("Design"), nullptr);
    Detail("pass/water.type", 1)->SetValue(wxString("WT_NOT_IN_THE_CATALOGUE"));
    ASSERT_NE(ChoosePage("Power consumption"), nullptr);
    Record().Clear();
    ASSERT_NE(ChoosePage("Design"), nullptr);
    EXPECT_EQ(CurrentLabel(), "Design");
    ExpectNoReadFailureTold();
    ExpectNoHandlerErrors();
    auto* choice = dynamic_cast<wxChoice*>(FindById(PassPage(1), 13310));
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->GetStringSelection(), "Unknown water source");
    EXPECT_EQ(Text("pass/water.type", 1), "WT_NOT_IN_THE_CATALOGUE");
    wxWindow* flux = PassField(1, "pass/flux.perm.avg");
    ASSERT_NE(flux, nullptr);
    EXPECT_GE(MaximumOf(flux), 999999.0);
    // A design on that type is refused with the page's own message, which says why.
    TypeAndEnter(PassField(1, "pass/recovery.rate"), "41");
    ExpectNoHandlerErrors();
    wxString shown;
    for (auto* label : FindAll<wxStaticText>(PassPage(1)))
        if (label->GetLabel().StartsWith("Calculation failed!"))
            shown = label->GetLabel();
    EXPECT_TRUE(shown.Contains("\"WT_NOT_IN_THE_CATALOGUE\" (pass 1): choose a water type for the pass.")) << shown;

    Detail("pass/pressure.feed", 1)->SetValue(-1.0);
    Record().Clear();
    ASSERT_TRUE(Choose(choice, "Seawater, MF/UF pretreatment"));
    EXPECT_EQ(Text("pass/water.type", 1), "WT_SEA_MFUF");
    EXPECT_NEAR(MaximumOf(flux), 28.0, 1e-9);
    EXPECT_GT(Value("pass/pressure.feed", 1), 0.0);
    EXPECT_EQ(FindByLabel(PassPage(1), "Calculation failed!"), nullptr);
    ExpectNoReadFailureTold();
    ExpectNoHandlerErrors();
    Command(Window(), 6150);
    EXPECT_TRUE(Screenshot("design-unknown-water-type"));
}

// The same for a feed water whose type the catalogue lacks: leaving the water analysis hands the
// type to pass 1, and the design page opens on it all the same.
TEST_F(RoPages, DesignOpensOnAFeedWaterTypeTheCatalogueLacks)
{
    ASSERT_NE(OpenSample("RO"), 0);
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    for (long liquid : {0L, 1L})
        ModuleProject()->FindLiquidDetail("liquid/water.type", liquid)->SetValue(wxString("WT_NOT_IN_THE_CATALOGUE"));
    ModuleProject()->SetStatus(1);
    Detail("arrangement/recalculate")->SetValue(true);
    Record().Clear();
    const auto said = [] {
        wxString all;
        for (const wxString& m : Record().messages)
            all += m + "\n";
        for (const wxString& m : Record().handlerErrors)
            all += m + "\n";
        return all;
    };
    ASSERT_NE(ChoosePage("Design"), nullptr) << said();
    EXPECT_EQ(CurrentLabel(), "Design");
    EXPECT_EQ(Text("pass/water.type", 1), "WT_NOT_IN_THE_CATALOGUE");
    ExpectNoReadFailureTold();
    ExpectNoHandlerErrors();
    auto* choice = dynamic_cast<wxChoice*>(FindById(PassPage(1), 13310));
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(Choose(choice, "Well water, SDI < 3"));
    EXPECT_EQ(FindByLabel(PassPage(1), "Calculation failed!"), nullptr);
    ExpectNoHandlerErrors();
}

// A project that lacks a pass cannot show the design: each pass page joins the notebook before its
// controls are made, and one whose controls cannot be made leaves it again, so the failure is
// told and the window goes on (a notebook keeping the page being destroyed would crash).
TEST_F(RoPages, ADesignWithAMissingPassIsToldInsteadOfCrashing)
{
    for (const long pass : {1L, 2L}) {
        SCOPED_TRACE(pass);
        ASSERT_NE(OpenSample("RO"), 0);
        ASSERT_NE(ChoosePage("Water analysis"), nullptr);
        auto* data = dynamic_cast<ROProjectData*>(ModuleProject()->GetProjectData());
        ASSERT_NE(data, nullptr);
        data->DeletePass(pass);
        Record().Clear();
        EXPECT_EQ(ChoosePage("Design"), nullptr);
        EXPECT_FALSE(Record().messages.empty());
        ExpectNoHandlerErrors();
        EXPECT_NE(ChoosePage("Water analysis"), nullptr);
        Close(wxNO);
    }
}

// The power page's pass pages join their notebook before their controls are made: one that
// cannot be made must leave the notebook again, not stay there destroyed.
TEST_F(RoPages, APowerPageWithAMissingPassIsToldInsteadOfCrashing)
{
    for (const long pass : {1L, 2L}) {
        SCOPED_TRACE(pass);
        ASSERT_NE(OpenSample("RO"), 0);
        ASSERT_NE(ChoosePage("Water analysis"), nullptr);
        auto* data = dynamic_cast<ROProjectData*>(ModuleProject()->GetProjectData());
        ASSERT_NE(data, nullptr);
        // Two passes, so that the page makes both of its pass pages.
        DetailData* passes = data->FindDetail("arrangement/pass.count", -1, -1, -1, -1);
        ASSERT_NE(passes, nullptr);
        passes->SetValue(2L);
        data->DeletePass(pass);
        Record().Clear();
        EXPECT_EQ(ChoosePage("Power consumption"), nullptr);
        EXPECT_FALSE(Record().messages.empty());
        ExpectNoHandlerErrors();
        EXPECT_NE(ChoosePage("Water analysis"), nullptr);
        Close(wxNO);
    }
}

// The power page of a two-pass plant makes its pass pages in its notebook before it calculates
// the power and tells the design messages: both pages are complete and in order, pass 1 stays
// in front, the messages are told once at the page's building and never by a recalculation,
// and German titles the tabs again.
TEST_F(RoPages, APowerPageOfTwoPassesIsCompleteAndTellsItsMessagesOnce)
{
    struct MessageCounter : wxEvtHandler {
        int told = 0;
        void OnMessages(VisualizeMessageEvent& e)
        {
            ++told;
            e.Skip();
        }
    };
    const auto number = [](wxWindow* field) {
        wxString text = Shown(field);
        text.Replace(",", "");
        double value = std::nan("");
        EXPECT_TRUE(text.ToCDouble(&value)) << text;
        return value;
    };
    ASSERT_NE(NewDesign(), nullptr);
    SetChecked(FindById(PassPage(1), 13309), true); // add pass 2
    ASSERT_EQ(Detail("arrangement/pass.count")->GetLongValue(), 2);
    Idle();

    MessageCounter counter;
    Panel()->Bind(vtVISUALIZE_MESSAGE, &MessageCounter::OnMessages, &counter);
    VtPanel* power = ChoosePage("Power consumption");
    ASSERT_NE(power, nullptr) << (Record().messages.empty() ? wxString() : Record().messages.back())
                              << (Record().handlerErrors.empty() ? wxString() : Record().handlerErrors.back());
    Idle();
    EXPECT_EQ(counter.told, 1);
    ExpectNoHandlerErrors();

    auto* book = dynamic_cast<wxNotebook*>(FindById(power, 10401));
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->GetPageCount(), 2u);
    EXPECT_EQ(book->GetSelection(), 0);
    const struct {
        const char* title;
        int id;
    } tabs[] = {{"Pass 1", 10402}, {"Pass 2", 10403}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(tabs[i].title);
        EXPECT_EQ(book->GetPageText(i), tabs[i].title);
        wxWindow* pass = book->GetPage(i);
        EXPECT_EQ(pass->GetId(), tabs[i].id);
        EXPECT_EQ(pass->GetParent(), book);
        // Built, and shown with the power the page calculated as it was built.
        wxWindow* load = FindByName(pass, "pass/hpp.motor.load");
        ASSERT_NE(load, nullptr);
        EXPECT_GT(number(load), 0.0);
        EXPECT_NEAR(number(load), Value("pass/hpp.motor.load", static_cast<int>(i) + 1), 0.006);
    }
    EXPECT_NEAR(number(FindByName(power, "project/power.total")),
                Value("pass/hpp.motor.load", 1) + Value("pass/hpp.motor.load", 2), 0.011);

    // A recalculation from pass 2 tells no messages.
    const BeyondThePage beyond = EditOnPage([&](wxWindow* page) {
        TypeAndEnter(FindByName(FindById(page, 10403), "pass/hpp.efficiency.pump"), "77");
    });
    EXPECT_EQ(beyond.messages, 0);
    EXPECT_NEAR(Value("pass/hpp.efficiency.pump", 2), 77.0, 1e-9);
    Panel()->Unbind(vtVISUALIZE_MESSAGE, &MessageCounter::OnMessages, &counter);
    EXPECT_EQ(counter.told, 1);

    SwitchLanguage("de_DE");
    power = CurrentPage();
    ASSERT_NE(power, nullptr);
    book = dynamic_cast<wxNotebook*>(FindById(power, 10401));
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->GetPageCount(), 2u);
    EXPECT_EQ(book->GetPageText(0), "Durchgang 1");
    EXPECT_EQ(book->GetPageText(1), "Durchgang 2");
    SwitchLanguage("en_GB");
    ExpectNoHandlerErrors();
    Close(wxNO);
}

// The pass page's drawing keeps the pass it was set up with when the page was made: a refresh
// redraws it and takes nothing new from the project (the page is made again at every opening).
TEST_F(RoPages, APowerPassRefreshKeepsTheDrawingThePageWasMadeWith)
{
    ASSERT_NE(NewDesign(), nullptr);
    VtPanel* power = ChoosePage("Power consumption");
    ASSERT_NE(power, nullptr);
    Idle();
    const auto passes = FindAll<PowerPassPanel>(power);
    ASSERT_FALSE(passes.empty());
    DetailData* blending = Detail("pass/blending.perm", 1);
    ASSERT_NE(blending, nullptr);
    const bool before = blending->GetBoolValue();
    ASSERT_EQ(passes.front()->DrawnPass().permeateBlending, before);

    blending->SetValue(!before);
    passes.front()->UpdatePanel();
    Idle();
    EXPECT_EQ(passes.front()->DrawnPass().permeateBlending, before);
    blending->SetValue(before);
    ExpectNoHandlerErrors();
    Close(wxNO);
}

// A design refused because its array forms no plant (a hand-edited file: a stage without
// vessels) says on the design page why, with the field named, in English and in German; the
// page said only "Calculation failed!".
TEST_F(RoPages, ARefusedDesignNamesTheFieldsOnTheDesignPageInEnglishAndGerman)
{
    ASSERT_NE(OpenSample("RO"), 0);
    struct Case {
        const char* language;
        const char* failed;
        const char* field;
    };
    for (const Case& c : {Case{"en_GB", "Calculation failed!", "pass 1 stage 2 \"Vessels\" 0 (1 to 999999)"},
                          Case{"de_DE", "Berechnung fehlgeschlagen!", "Durchgang 1 Stufe 2 \"Druckrohre\" 0 (1 bis 999999)"}}) {
        SCOPED_TRACE(c.language);
        SwitchLanguage(c.language);
        ASSERT_NE(ChoosePage(c.language[0] == 'd' ? "Leistungsaufnahme" : "Power consumption"), nullptr);
        Detail("stage/vessel.count", 1, 2)->SetValue(0L);
        Detail("arrangement/recalculate")->SetValue(true);
        ModuleProject()->SetStatus(1);
        ASSERT_NE(ChoosePage(c.language[0] == 'd' ? "Auslegung" : "Design"), nullptr);
        wxString shown;
        for (auto* label : FindAll<wxStaticText>(PassPage(1)))
            if (label->GetLabel().StartsWith(wxString::FromUTF8(c.failed)))
                shown = label->GetLabel();
        EXPECT_TRUE(shown.Contains(wxString::FromUTF8(c.field))) << shown;
    }
    SwitchLanguage("en_GB");
}

} // namespace

namespace {

// A refusal shown on the design page is said again in the language chosen afterwards, with the
// field named as the page now names it, before the design runs again.
TEST_F(RoPages, ARefusedDesignIsSaidAgainInTheLanguageChosenAfterwards)
{
    ASSERT_NE(OpenSample("RO"), 0);
    SwitchLanguage("en_GB");
    ASSERT_NE(ChoosePage("Power consumption"), nullptr);
    Detail("stage/vessel.count", 1, 2)->SetValue(0L);
    Detail("arrangement/recalculate")->SetValue(true);
    ModuleProject()->SetStatus(1);
    ASSERT_NE(ChoosePage("Design"), nullptr);
    const auto shown = [&](const char* failed) {
        for (auto* label : FindAll<wxStaticText>(PassPage(1)))
            if (label->GetLabel().StartsWith(wxString::FromUTF8(failed)))
                return label->GetLabel();
        return wxString();
    };
    ASSERT_TRUE(shown("Calculation failed!").Contains("pass 1 stage 2 \"Vessels\" 0 (1 to 999999)"));
    const struct {
        const char* language;
        const char* failed;
        const char* field;
    } cases[] = {{"de_DE", "Berechnung fehlgeschlagen!", "Durchgang 1 Stufe 2 \"Druckrohre\" 0 (1 bis 999999)"},
                 {"en_GB", "Calculation failed!", "pass 1 stage 2 \"Vessels\" 0 (1 to 999999)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        SwitchLanguage(c.language);
        EXPECT_TRUE(shown(c.failed).Contains(wxString::FromUTF8(c.field))) << shown(c.failed);
    }
    ExpectNoHandlerErrors();
}

} // namespace

// The check box of each frequency drive (the high-pressure pump's and both boosters') stands in a
// horizontal box of its own in its row's label cell, centred in the row's height with a border of
// 3 on all sides; the box itself adds no border.
TEST_F(RoPages, EachDriveCheckBoxStandsInABoxOfItsOwnInItsLabelCell)
{
    ASSERT_NE(NewDesign(), nullptr);
    VtPanel* power = ChoosePage("Power consumption");
    ASSERT_NE(power, nullptr);
    wxWindow* pass = FindById(power, 10402);
    ASSERT_NE(pass, nullptr);
    for (const int id : {10412, 10414, 10415}) {
        SCOPED_TRACE(id);
        auto* drive = dynamic_cast<wxCheckBox*>(FindById(pass, id));
        ASSERT_NE(drive, nullptr);
        EXPECT_EQ(drive->GetLabel(), "VFD efficiency");
        auto* cell = dynamic_cast<wxBoxSizer*>(drive->GetContainingSizer());
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(dynamic_cast<wxFlexGridSizer*>(cell), nullptr);
        EXPECT_EQ(cell->GetOrientation(), wxHORIZONTAL);
        const wxSizerItem* item = cell->GetItem(drive);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetFlag() & wxALL, wxALL);
        EXPECT_TRUE(item->GetFlag() & wxALIGN_CENTER_VERTICAL);
        EXPECT_EQ(item->GetBorder(), 3);
        // The box in the grid's label cell: centred in the row, without a border.
        std::function<const wxSizerItem*(wxSizer*)> holder = [&](wxSizer* sizer) -> const wxSizerItem* {
            if (!sizer)
                return nullptr;
            for (wxSizerItem* child : sizer->GetChildren()) {
                if (child->GetSizer() == cell)
                    return child;
                if (const wxSizerItem* found = holder(child->GetSizer()))
                    return found;
            }
            return nullptr;
        };
        const wxSizerItem* inGrid = holder(pass->GetSizer());
        ASSERT_NE(inGrid, nullptr);
        EXPECT_TRUE(inGrid->GetFlag() & wxALIGN_CENTER_VERTICAL);
        EXPECT_EQ(inGrid->GetFlag() & wxALL, 0);
    }
    ExpectNoHandlerErrors();
}

// A drive switch of a pass page stores its switch, opens or closes its efficiency field, marks
// the project modified, tells the project window and has the power worked out again: the drive's
// efficiency counts in the power the plant draws, not in the motor power shown. A booster's switch
// tells the window as the pump's does, or a saved project whose only edit is that switch would
// neither be written by Save nor asked about on Close.
TEST_F(RoPages, EachDriveSwitchCountsInThePowerDrawnAndTellsTheWindow)
{
    ASSERT_NE(NewDesign(), nullptr);
    Detail("pass/erd.type", 1)->SetValue(wxString("BP"));
    Detail("pass/erd.bp2.use", 1)->SetValue(true);
    Detail("pass/erd.bp2.stage", 1)->SetValue(2L);
    ModuleProject()->CalculateDesign();
    ASSERT_NE(ChoosePage("Design"), nullptr);
    VtPanel* power = ChoosePage("Power consumption");
    ASSERT_NE(power, nullptr);
    wxWindow* pass = FindById(power, 10402);
    ASSERT_NE(pass, nullptr);
    const struct {
        int id;
        const char* use;
        const char* efficiency;
        const char* motor;
        int notifications;
    } drives[] = {{10412, "pass/hpp.vfd.use", "pass/hpp.efficiency.vfd", "pass/hpp.motor.load", 1},
                  {10414, "pass/erd.bp.vfd.use", "pass/erd.bp.efficiency.vfd", "pass/erd.bp.motor.load", 1},
                  {10415, "pass/erd.bp2.vfd.use", "pass/erd.bp2.efficiency.vfd", "pass/erd.bp2.motor.load", 1}};
    for (const auto& d : drives) {
        SCOPED_TRACE(d.use);
        auto* drive = dynamic_cast<wxCheckBox*>(FindById(pass, d.id));
        wxWindow* efficiency = FindByName(pass, d.efficiency);
        ASSERT_TRUE(drive && efficiency);
        ASSERT_FALSE(drive->GetValue());
        EXPECT_FALSE(efficiency->IsEnabled());
        const double motor = Value(d.motor, 1);
        const double drawn = Value("project/power.total");
        const double driveShare = Value(d.efficiency, 1) / 100.0;
        ASSERT_GT(driveShare, 0.0);
        ASSERT_LT(driveShare, 1.0);
        for (const bool on : {true, false}) {
            SCOPED_TRACE(on);
            wxTheApp->ProcessPendingEvents();
            ModuleProject()->SetChanged(false);
            ChangeNotificationCounter notifications;
            SetChecked(drive, on);
            wxTheApp->ProcessPendingEvents();
            EXPECT_EQ(Detail(d.use, 1)->GetBoolValue(), on);
            EXPECT_EQ(efficiency->IsEnabled(), on);
            EXPECT_TRUE(ModuleProject()->GetChanged());
            EXPECT_EQ(notifications.count, d.notifications);
            EXPECT_DOUBLE_EQ(Value(d.motor, 1), motor);
            // Drawn through its drive, the pump takes its motor power over the drive's efficiency.
            const double expected = on ? drawn + motor * (1.0 / driveShare - 1.0) : drawn;
            EXPECT_NEAR(Value("project/power.total"), expected, 1e-9 * std::max(1.0, expected));
        }
    }
    // Saved, and then only a booster's switch changed: the window holds the project changed.
    ASSERT_TRUE(Save());
    SetChecked(dynamic_cast<wxCheckBox*>(FindById(pass, 10414)), true);
    wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(Panel()->IsProjectChanged());
    ExpectNoHandlerErrors();
}
