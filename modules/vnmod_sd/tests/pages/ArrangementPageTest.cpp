// The softening arrangement page in a real project window: its columns, its layout and what it
// leaves to the later pages.
#include "SdPagesFixture.h"

#include <vngui/app/ImageLoader.h>

#include <wx/bmpbuttn.h>
#include <wx/choice.h>

TEST_F(SdPages, CarbonDioxideAfterTheDecarbonatorHasNoFixedCeiling)
{
    NewProject("SD", "Decarbonator");
    EnterFeed();
    VtPanel* page = WalkTo("Arrangement");
    ASSERT_NE(page, nullptr);
    pagetest::SetChecked(pagetest::FindById(page, 10311), true);  // dealkalization
    pagetest::SetChecked(pagetest::FindById(page, 10317), false); // and no softening
    EXPECT_EQ(Text("arrangement/ds.type"), "DG");
    pagetest::SetChecked(pagetest::FindById(page, 10314), true); // decarbonator
    wxWindow* co2 = Field("CO2 after decarbonator");
    ASSERT_NE(co2, nullptr);
    ASSERT_TRUE(co2->IsEnabled());
    // 12 meq/l lies above the old fixed ceiling of 10 and is taken as typed; a negative value is
    // taken as 0; six significant digits are kept.
    pagetest::TypeAndEnter(co2, "12");
    EXPECT_DOUBLE_EQ(Value("arrangement/ds.co2after"), 12.0);
    pagetest::TypeAndEnter(co2, "-1");
    EXPECT_DOUBLE_EQ(Value("arrangement/ds.co2after"), 0.0);
    pagetest::TypeAndEnter(co2, "0.123456");
    EXPECT_EQ(pagetest::Shown(co2), "0.123456");
    EXPECT_NEAR(Value("arrangement/ds.co2after"), 0.123456, 1e-12);
}

// The dealkalization step, the decarbonator and the softening step stand in one row where the
// window is wide enough, the softening step below the other two where it is not (1280 pixels),
// and back again; nothing is cut off, overlaps or runs off the page. Each step's resin is named
// in its frame beside its picture, and greys with the step; the CO2 row follows the decarbonator
// switch.
TEST_F(SdPages, ArrangementColumnsStandInOneRowAndWrapWhereThePageIsNarrow)
{
    NewProject("SD", "Arrangement layout");
    EnterFeed();
    VtPanel* page = WalkTo("Arrangement");
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(Text("arrangement/ds.type"), "SG");
    auto at = [page](int id) { return pagetest::FindById(page, id); };
    for (int id : {10311, 10312, 10313, 10314, 10315, 10316, 10317, 10318, 10319})
        ASSERT_NE(at(id), nullptr) << id;
    wxWindow* co2 = Field("CO2 after decarbonator");
    ASSERT_NE(co2, nullptr);
    wxWindow* co2Label = pagetest::FindByLabel(page, "CO2 after decarbonator");
    ASSERT_NE(co2Label, nullptr);
    wxWindow* co2Unit = pagetest::FindByLabel(page, "[meq/l]");
    ASSERT_NE(co2Unit, nullptr);

    // The controls of each column, in the page's order, with the frames around them.
    const std::vector<wxWindow*> columns[] = {
        {at(10311), at(10312), at(10313), pagetest::FindByName(page, "picture wac32")},
        {at(10314), at(10315), co2Label, co2, co2Unit, at(10316)},
        {at(10317), at(10318), at(10319), pagetest::FindByName(page, "picture sac32")}};
    const auto extent = [page](const std::vector<wxWindow*>& controls) {
        wxRect all;
        for (wxWindow* control : controls)
        {
            wxRect r = control->GetScreenRect();
            for (wxStaticBox* frame : pagetest::FindAll<wxStaticBox>(page))
                if (frame->GetScreenRect().Contains(control->GetScreenRect()))
                    r.Union(frame->GetScreenRect());
            all = all.IsEmpty() ? r : all.Union(r);
        }
        return all;
    };
    struct WindowSize
    {
        int width, height;
        bool oneRow;
    };
    for (const WindowSize& w :
         {WindowSize{1920, 1080, true}, WindowSize{1280, 800, false}, WindowSize{1920, 1080, true}})
    {
        SCOPED_TRACE(testing::Message() << w.width << " x " << w.height);
        Window()->SetSize(0, 0, w.width, w.height);
        SettleWindowSize();
        ASSERT_EQ(CurrentPage(), page);
        std::vector<wxRect> rects;
        for (const auto& column : columns)
        {
            for (wxWindow* control : column)
            {
                ASSERT_NE(control, nullptr);
                // Whole: as large as its text asks (a number field has a width of its own), and
                // inside the page's width.
                if (!dynamic_cast<wxTextCtrl*>(control))
                {
                    EXPECT_GE(control->GetSize().x, control->GetBestSize().x) << control->GetLabel();
                    EXPECT_GE(control->GetSize().y, control->GetBestSize().y) << control->GetLabel();
                }
                EXPECT_LE(page->ScreenToClient(control->GetScreenRect().GetBottomRight()).x, page->GetClientSize().x)
                    << control->GetLabel();
            }
            rects.push_back(extent(column));
        }
        EXPECT_LE(page->GetVirtualSize().x, page->GetClientSize().x);
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(rects[i].Intersects(rects[j])) << i << " overlaps " << j;
        // Dealkalization, decarbonator, softening from left to right, their switches on one line.
        const wxRect &dealk = rects[0], &decarb = rects[1], &soft = rects[2];
        EXPECT_EQ(at(10311)->GetScreenPosition().y, at(10314)->GetScreenPosition().y);
        EXPECT_LT(dealk.GetRight(), decarb.GetLeft());
        if (w.oneRow)
        {
            EXPECT_EQ(at(10314)->GetScreenPosition().y, at(10317)->GetScreenPosition().y);
            EXPECT_LT(decarb.GetRight(), soft.GetLeft());
        }
        else
        {
            // The softening step under the dealkalization step, at the row's start.
            EXPECT_GT(soft.GetTop(), std::max(dealk.GetBottom(), decarb.GetBottom()));
            EXPECT_EQ(soft.GetLeft(), dealk.GetLeft());
        }
        EXPECT_TRUE(Screenshot(w.oneRow ? "arrangement-wide" : "arrangement-1280x800"));
    }
    Window()->SetSize(0, 0, 1280, 800);
    pagetest::Idle();

    struct Resin
    {
        int radio;
        const char* label;
        const char* picture;
    };
    for (const Resin& r : {Resin{10312, "WAC", "picture wac32"}, Resin{10318, "SAC", "picture sac32"}})
    {
        auto* radio = dynamic_cast<wxRadioButton*>(at(r.radio));
        ASSERT_NE(radio, nullptr);
        EXPECT_EQ(radio->GetLabel(), r.label);
        EXPECT_TRUE(radio->GetValue());
        wxWindow* picture = pagetest::FindByName(page, r.picture);
        ASSERT_NE(picture, nullptr) << r.picture;
        EXPECT_EQ(picture->IsEnabled(), radio->IsEnabled()) << r.label;
    }
    // Softening alone: the weak-acid frame is grey, the decarbonator and its CO2 too.
    EXPECT_FALSE(at(10312)->IsEnabled());
    EXPECT_FALSE(at(10313)->IsEnabled());
    EXPECT_TRUE(at(10318)->IsEnabled());
    EXPECT_FALSE(co2->IsEnabled());
    EXPECT_FALSE(co2Label->IsEnabled());
    // Dealkalization alone, with its decarbonator.
    pagetest::SetChecked(at(10311), true);
    pagetest::SetChecked(at(10317), false);
    ASSERT_EQ(Text("arrangement/ds.type"), "DG");
    pagetest::SetChecked(at(10314), true);
    EXPECT_TRUE(at(10312)->IsEnabled());
    EXPECT_FALSE(at(10318)->IsEnabled());
    EXPECT_TRUE(co2->IsEnabled());
    EXPECT_TRUE(co2Label->IsEnabled());
    EXPECT_TRUE(Screenshot("arrangement-steps-and-decarbonator"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The arrangement chosen is laid out when the page is left for the next one: anew (the steps
// start from the catalogue's defaults again) where the steps or a process changed since the
// page was opened, over the steps as they are otherwise. A change left by going back is laid out
// anew when the page is next left for the next one.
TEST_F(SdPages, ArrangementIsLaidOutWhenThePageIsLeft)
{
    struct Case
    {
        const char* what;
        std::function<void(wxWindow* page)> change;
        bool backFirst; // the user goes back to the water analysis and returns before moving on
        bool anew;
        bool twoSteps;
    };
    const Case cases[] = {
        {"dealkalization ticked", [](wxWindow* page) { pagetest::SetChecked(pagetest::FindById(page, 10311), true); },
         false, true, true},
        {"other softening process", [](wxWindow* page) { ASSERT_TRUE(pagetest::Choose(pagetest::FindById(page, 10319), 1)); },
         false, true, false},
        {"nothing", [](wxWindow*) {}, false, false, false},
        {"dealkalization ticked, then back", [](wxWindow* page) { pagetest::SetChecked(pagetest::FindById(page, 10311), true); },
         true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        NewProject("SD", c.what);
        EnterFeed();
        ASSERT_NE(WalkTo("Plant parameter"), nullptr);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        // A safety factor of the engineer's: a step laid out anew takes the catalogue's again.
        const double catalogue = Value("compcomp/sf", 1, 1, 1, 1);
        ASSERT_GT(catalogue, 0.0);
        pagetest::TypeAndEnter(Field("Safety factor"), wxString::FromCDouble(catalogue + 0.05, 2));
        ASSERT_NEAR(Value("compcomp/sf", 1, 1, 1, 1), catalogue + 0.05, 1e-9);
        const wxString process = Text("step/process", 1);

        VtPanel* page = ChoosePage("Arrangement");
        ASSERT_NE(page, nullptr);
        c.change(page);
        pagetest::Idle();
        // Not laid out yet: the steps are as they were.
        EXPECT_FALSE(HasStep(2));
        EXPECT_EQ(Text("step/process", 1), process);
        EXPECT_NEAR(Value("compcomp/sf", 1, 1, 1, 1), catalogue + 0.05, 1e-9);
        if (c.backFirst)
        {
            ASSERT_NE(ChoosePage("Water analysis"), nullptr);
            EXPECT_FALSE(HasStep(2));
            ASSERT_NE(ChoosePage("Arrangement"), nullptr);
        }
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        EXPECT_EQ(HasStep(2), c.twoSteps);
        if (c.anew)
            EXPECT_NEAR(Value("compcomp/sf", 1, 1, 1, 1), catalogue, 1e-9);
        else
            EXPECT_NEAR(Value("compcomp/sf", 1, 1, 1, 1), catalogue + 0.05, 1e-9);
        EXPECT_EQ(Text("step/process", 1) == process, !c.anew);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    }
}

// The CO2 after the decarbonator is part of the arrangement: Enter takes it without a
// calculation, and an Enter that changes nothing leaves the project as it was.
TEST_F(SdPages, CarbonDioxideEnterOnTheArrangementCalculatesNothing)
{
    NewProject("SD", "Decarbonator entry");
    EnterFeed();
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    VtPanel* page = ChoosePage("Arrangement");
    ASSERT_NE(page, nullptr);
    pagetest::SetChecked(pagetest::FindById(page, 10311), true);  // dealkalization
    pagetest::SetChecked(pagetest::FindById(page, 10317), false); // and no softening
    pagetest::SetChecked(pagetest::FindById(page, 10314), true);  // decarbonator
    wxWindow* co2 = Field("CO2 after decarbonator");
    ASSERT_NE(co2, nullptr);
    ASSERT_TRUE(co2->IsEnabled());
    DetailData* result = Sd()->FindDetail("compcomp/il", 1, 1, 1, 1);
    ASSERT_NE(result, nullptr);
    ExpectOnlyAChangedEnterCounts(co2, wxString::FromCDouble(Value("arrangement/ds.co2after") + 1.0, 2), *result,
                                  false);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A new softener opening its arrangement for the first time takes the catalogue's carbon dioxide
// after the decarbonator; opened again, the arrangement keeps the engineer's figure.
TEST_F(SdPages, FirstOpeningOfTheArrangementTakesTheCataloguesCarbonDioxide)
{
    NewProject("SD", "Arrangement first opening");
    EnterFeed();
    ASSERT_LT(ModuleProject()->GetHighStatus(), 2);
    const DetailData setting = Settings::GetSetting("SD", "co2nr.init", "-", "-", "-");
    ASSERT_TRUE(setting.IsOk());
    ModuleProject()->FindDetail("arrangement/ds.co2after")->SetValue(setting.GetDoubleValue() + 7.0);
    VtPanel* page = WalkTo("Arrangement");
    ASSERT_NE(page, nullptr);
    EXPECT_DOUBLE_EQ(Value("arrangement/ds.co2after"), setting.GetDoubleValue());
    pagetest::SetChecked(pagetest::FindById(page, 10311), true); // dealkalization
    pagetest::SetChecked(pagetest::FindById(page, 10314), true); // decarbonator
    wxWindow* co2 = Field("CO2 after decarbonator");
    ASSERT_NE(co2, nullptr);
    pagetest::TypeAndEnter(co2, "12");
    pagetest::Idle();
    ASSERT_DOUBLE_EQ(Value("arrangement/ds.co2after"), 12.0);
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    EXPECT_DOUBLE_EQ(Value("arrangement/ds.co2after"), 12.0);
}

// A new softener opening its arrangement for the first time starts the later pages' messages
// afresh (message groups 1 to 5: resins, regeneration parameters, plant, filter, sequence) and
// keeps what the water analysis said; a later opening leaves every message as it stands.
TEST_F(SdPages, FirstOpeningOfTheArrangementClearsTheLaterPagesMessages)
{
    // Bits of the catalogue's messages, one per record: 0-3, 17 and 18 belong to the water
    // analysis, all the others to the pages after it.
    static constexpr long kAll = (1L << 22) - 1;
    static constexpr long kAnalysis = 0xF | (1L << 17) | (1L << 18);
    const auto setAll = [this] {
        ModuleProject()->FindDetail("project/msg.flags.1")->SetValue(kAll);
        ModuleProject()->LoadMessageFlags();
        ASSERT_EQ(ModuleProject()->GetMsgsFlags().at(0), kAll);
    };
    NewProject("SD", "Arrangement first opening messages");
    EnterFeed();
    ASSERT_LT(ModuleProject()->GetHighStatus(), 2);
    setAll();
    ASSERT_NE(WalkTo("Arrangement"), nullptr);
    EXPECT_EQ(ModuleProject()->GetMsgsFlags().at(0) & ~kAnalysis, 0L) << std::hex << ModuleProject()->GetMsgsFlags().at(0);
    EXPECT_EQ(ModuleProject()->GetMsgsFlags().at(0) & kAnalysis, kAnalysis);

    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    setAll();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    EXPECT_EQ(ModuleProject()->GetMsgsFlags().at(0), kAll);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A step switched on the arrangement page shows the arrangement's messages at once: both steps
// bring the remark on the residual conductivity, one step takes it away.
TEST_F(SdPages, StepSwitchShowsTheArrangementsMessagesAtOnce)
{
    NewProject("SD", "Arrangement messages");
    EnterFeed();
    VtPanel* page = WalkTo("Arrangement");
    ASSERT_NE(page, nullptr);
    auto listed = [this](const wxString& part) { return Listed(part); };
    const wxString remark = "Residual conductivity relates to Na leakage";
    EXPECT_FALSE(listed(remark));
    pagetest::SetChecked(pagetest::FindById(page, 10311), true); // dealkalization before the softening
    EXPECT_TRUE(listed(remark));
    pagetest::SetChecked(pagetest::FindById(page, 10311), false);
    EXPECT_FALSE(listed(remark));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// After a change of language the arrangement page's labels read in the new language, while its
// process choices keep the descriptions they were filled with.
TEST_F(SdPages, ArrangementProcessesKeepTheirLanguageAfterASwitch)
{
    NewProject("SD", "Arrangement language");
    EnterFeed();
    VtPanel* page = WalkTo("Arrangement");
    ASSERT_NE(page, nullptr);
    auto* softening = dynamic_cast<wxChoice*>(pagetest::FindById(page, 10319));
    ASSERT_NE(softening, nullptr);
    ASSERT_GT(softening->GetCount(), 0u);
    const wxString english = softening->GetString(0);
    SwitchLanguage("de_DE");
    ASSERT_NE(wxGetTranslation(english), english); // the description has a German text
    EXPECT_EQ(pagetest::FindById(page, 10317)->GetLabel(), wxGetTranslation("Softening"));
    EXPECT_EQ(softening->GetString(0), english);
    EXPECT_EQ(softening->GetSelection(), 0);
    SwitchLanguage("en_GB");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Each configuration of the special softening is drawn beside its button with its own resins, in
// colour and greyed: every picture comes from the graphics archive, none is a blank stand-in.
TEST_F(SdPages, SpecialSofteningConfigurationsHaveTheirPictures)
{
    NewProject("SD", "Special softening pictures");
    EnterFeed();
    VtPanel* page = WalkTo("Arrangement");
    ASSERT_NE(page, nullptr);
    for (const char* name : {"sac32", "sac-sac32", "sac-wac32", "wac32", "wac-wac32"})
    {
        auto* picture = dynamic_cast<wxBitmapButton*>(pagetest::FindByName(page, wxString("picture ") + name));
        ASSERT_NE(picture, nullptr) << name;
        for (const wxString& file : {wxString::Format("/processes/%s.xpm", name), wxString::Format("/processes/d%s.xpm", name)})
        {
            const wxBitmap stored = ImageLoader::LoadBitmapResource(file);
            ASSERT_TRUE(stored.IsOk()) << file;
            EXPECT_EQ(stored.GetSize(), wxSize(32, 32)) << file;
        }
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}
