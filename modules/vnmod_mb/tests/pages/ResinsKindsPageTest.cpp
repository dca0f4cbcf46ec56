// The resins and regenerants pages of the check and the ready-to-use unit in a real project window.
#include "MbPagesFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include <wx/scrolwin.h>

// A rental unit's charge brings the purest water it gives: another resin sets the permissible
// resistivity (and conductivity) to its own, so that an end point it reaches is taken and one it
// cannot reach is refused, whichever resin was chosen first.
TEST_F(MbPages, ReadyToUseResinChangeTakesTheNewResinsPermissibleEndPoint)
{
    NewProject("MB", "Rental unit resins");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ChooseKind("RTUMB");
    ASSERT_NE(WalkTo("Resins and regenerants"), nullptr);
    wxWindow* choice = pagetest::FindByName(CurrentPage(), "resin1");
    ASSERT_NE(choice, nullptr);
    struct Case
    {
        const char* resin;
        double purest; // MOhm cm
    } const cases[] = {{"MB ready mix high purity 1", 18.0}, {"MB ready mix 1", 5.0}, {"MB ready mix high purity 1", 18.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.resin);
        // Another charge starts from its catalogue capacity, and the unit is set back to this page.
        ModuleProject()->FindDetail("compcomp/sf", 1, 1, 1, 1)->SetValue(1.3);
        ModuleProject()->SetStatus(5);
        ASSERT_TRUE(pagetest::Choose(choice, c.resin));
        pagetest::Idle();
        EXPECT_EQ(ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->GetStringValue(), c.resin);
        EXPECT_NEAR(Value("step/wqws.info", 1), c.purest, 1e-9);
        EXPECT_NEAR(Value("step/wqlf.info", 1), 1.0 / c.purest, 1e-12);
        EXPECT_NEAR(Value("compcomp/sr", 1, 1, 1, 1), -5.0, 1e-9);
        EXPECT_DOUBLE_EQ(Value("compcomp/sf", 1, 1, 1, 1), 1.0);
        EXPECT_EQ(ModuleProject()->GetStatus(), 3);
    }
    // A conductivity typed is the resistivity's reciprocal.
    VtTextCtrl* conductivity = Page()->FindField("step/wqlf", 1);
    ASSERT_NE(conductivity, nullptr);
    pagetest::TypeAndEnter(conductivity, "0.1");
    pagetest::Idle();
    EXPECT_NEAR(Value("step/wqws", 1), 10.0, 1e-9);
    // 10 MOhm cm is within the high-purity charge's reach: the page may be left towards it.
    ModuleProject()->FindDetail("step/wqws", 1)->SetValue(10.0);
    ModuleProject()->FindDetail("step/wqlf", 1)->SetValue(0.1);
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    EXPECT_EQ(CurrentLabel(), "Filter dimensioning");
    EXPECT_NEAR(Value("step/wqws.info", 1), 18.0, 1e-9);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The resins page of every kind scrolls a pixel at a time, as the other pages do: the design's
// and the check's page itself, the rental unit's the sunken window its boxes stand in.
TEST_F(MbPages, ResinsPageOfEveryKindScrollsByThePixel)
{
    NewProject("MB", "Resins page scrolled");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    for (const char* kind : {"MB", "MBCHECK", "RTUMB"})
    {
        SCOPED_TRACE(kind);
        ChooseKind(kind);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        ASSERT_NE(Page(), nullptr);
        wxScrolled<wxPanel>* scrolled = Page();
        if (std::string(kind) == "RTUMB")
        {
            wxWindow* choice = pagetest::FindByName(Page(), "resin1");
            ASSERT_NE(choice, nullptr);
            ASSERT_NE(choice->GetParent(), nullptr);
            scrolled = dynamic_cast<wxScrolled<wxPanel>*>(choice->GetParent()->GetParent());
            ASSERT_NE(scrolled, nullptr);
        }
        int x = 0, y = 0;
        scrolled->GetScrollPixelsPerUnit(&x, &y);
        EXPECT_EQ(x, 1);
        EXPECT_EQ(y, 1);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A rental unit's boxes scroll in a sunken window of their own (both scroll bars) that fills the
// page above the messages; inside it one panel, 3 pixels from its edges, holds every box and
// control, and the window scrolls over all of it.
TEST_F(MbPages, RentalUnitResinsPageScrollsInASunkenWindowOfItsOwn)
{
    NewProject("MB", "Rental unit resins frame");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ChooseKind("RTUMB");
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    DetailPage* resins = Page();
    ASSERT_NE(resins, nullptr);
    wxWindow* choice = pagetest::FindByName(resins, "resin1");
    ASSERT_NE(choice, nullptr);
    wxWindow* panel = choice->GetParent();
    // Every control of the page stands on that panel, the feed water's included; only the
    // messages' text stands on the page itself.
    pagetest::ExpectResinsPageFrame(resins, panel, 15);
    for (const char* name : {"adopt.conductivity", "adopt.resistivity", "adopt.silica"})
    {
        wxWindow* button = pagetest::FindByName(resins, name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->GetParent(), panel) << name;
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The acid's second portion is the rest of the first: the field that shows it, on the mixed
// bed's page as on the installed bed's, is checked against 0 to 100 %.
TEST_F(MbPages, SecondAcidPortionIsShownWithinZeroToHundred)
{
    NewProject("MB", "Second portion range");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    for (const char* kind : {"MB", "MBCHECK"})
    {
        SCOPED_TRACE(kind);
        ChooseKind(kind);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        ASSERT_NE(Page(), nullptr);
        VtTextCtrl* second = Page()->FindField("stepcomp/konz.a2.portion", 1, 1);
        ASSERT_NE(second, nullptr);
        EXPECT_FALSE(second->IsEditable());
        auto* validator = dynamic_cast<DoubleValidator*>(second->GetValidator());
        ASSERT_NE(validator, nullptr);
        EXPECT_EQ(validator->DescribeRange(), "from 0 to 100");
        EXPECT_EQ(validator->GetFlags() & (Validator::MinCheck | Validator::MaxCheck),
                  Validator::MinCheck | Validator::MaxCheck);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A safety factor is held to the catalogue's least value only, on a new bed's page as on a rental
// unit's: no maximum is checked or named, and a large factor typed is taken as it is.
TEST_F(MbPages, SafetyFactorsCheckTheirLeastValueOnly)
{
    NewProject("MB", "Safety factor without maximum");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    struct Case
    {
        const char* kind;
        int resins;
    };
    for (const Case& c : {Case{"MB", 2}, Case{"RTUMB", 1}})
    {
        SCOPED_TRACE(c.kind);
        ChooseKind(c.kind);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        for (int k = 1; k <= c.resins; ++k)
        {
            VtTextCtrl* sf = Page()->FindField("compcomp/sf", 1, k);
            ASSERT_NE(sf, nullptr) << k;
            auto* validator = dynamic_cast<DoubleValidator*>(sf->GetValidator());
            ASSERT_NE(validator, nullptr) << k;
            EXPECT_EQ(validator->GetFlags() & (Validator::MinCheck | Validator::MaxCheck), Validator::MinCheck) << k;
            EXPECT_EQ(validator->DescribeRange(), "of at least 0.5") << k;
        }
    }
    // The rental unit's page (still shown) stores what is typed without designing.
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(Page()->FindField("compcomp/sf", 1, 1), "1500000");
    pagetest::Idle();
    EXPECT_NEAR(Value("compcomp/sf", 1, 1, 1, 1), 1500000.0, 1e-6);
    EXPECT_TRUE(pagetest::Record().messages.empty());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The rental unit's resins page designs nothing (the unit is sized on its filter page): an Enter,
// a resin chosen and an adopted end point only store. Enter in the requested conductivity gives
// the resistivity as its reciprocal and the reverse, 0 for 0.
TEST_F(MbPages, ReadyToUseResinsPageRunsNoDesignAndTakesTheOtherEndPointAsItsReciprocal)
{
    NewProject("MB", "Rental unit resins page designs nothing");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ChooseKind("RTUMB");
    ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    DetailData* result = ModuleProject()->FindDetail("compcomp/il", 1, 1, 1, 1);
    ASSERT_NE(result, nullptr);
    struct Case
    {
        const char* key;
        const char* typed;
        double conductivity, resistivity; // stored afterwards
    };
    const Case cases[] = {{"step/wqlf", "0.1", 0.1, 10.0}, {"step/wqws", "4", 0.25, 4.0},
                          {"step/wqws", "8", 0.125, 8.0},  {"step/wqlf", "0.2", 0.2, 5.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + " " + c.typed);
        VtTextCtrl* field = Page()->FindField(c.key, 1);
        ASSERT_NE(field, nullptr);
        const EnterEffect effect = EnterIn(field, c.typed, *result);
        EXPECT_FALSE(effect.calculated);
        EXPECT_TRUE(effect.marked);
        EXPECT_NEAR(Value("step/wqlf", 1), c.conductivity, 1e-12);
        EXPECT_NEAR(Value("step/wqws", 1), c.resistivity, 1e-9);
    }
    // 0 lies below the catalogue's least requested conductivity and resistivity: refused, the
    // end point stays.
    for (const char* key : {"step/wqlf", "step/wqws"})
    {
        SCOPED_TRACE(key);
        const EnterEffect effect = EnterIn(Page()->FindField(key, 1), "0", *result);
        EXPECT_FALSE(effect.calculated);
        EXPECT_NEAR(Value("step/wqlf", 1), 0.2, 1e-12);
        EXPECT_NEAR(Value("step/wqws", 1), 5.0, 1e-9);
    }
    // The safety factor, a resin chosen and an adopted end point: stored, not designed.
    EXPECT_FALSE(EnterIn(Page()->FindField("compcomp/sf", 1), "1.1", *result).calculated);
    EXPECT_NEAR(Value("compcomp/sf", 1, 1, 1, 1), 1.1, 1e-9);
    result->SetValue(-1.0);
    ASSERT_TRUE(pagetest::Choose(pagetest::FindById(CurrentPage(), 10051), "MB ready mix high purity 1"));
    pagetest::Idle();
    EXPECT_EQ(ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->GetStringValue(),
              "MB ready mix high purity 1");
    pagetest::Click(pagetest::FindById(CurrentPage(), 10111));
    pagetest::Idle();
    EXPECT_NEAR(Value("step/wqws", 1), 18.0, 1e-9);
    EXPECT_DOUBLE_EQ(result->GetDoubleValue(), -1.0);
    // The filter page sizes the unit.
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    EXPECT_GT(result->GetDoubleValue(), 0.0);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The installed bed's and the rental unit's resins pages take what was typed without Enter when
// the engineer moves on: the values are judged and kept as typed, and the project asks to be saved.
TEST_F(MbPages, CheckAndRentalResinsPagesKeepWhatWasTypedWithoutEnterWhenLeft)
{
    NewProject("MB", "Mixed bed typed without Enter");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    struct Typed
    {
        const char* key;
        int component;
        const char* text;
        double stored;
    };
    struct Case
    {
        const char* kind;
        std::vector<Typed> entered; // with Enter, first
        std::vector<Typed> typed;
    };
    // An installed bed is rated (and its permissible end point known) once its volumes are entered.
    const Case cases[] = {
        {"RTUMB", {}, {{"compcomp/sf", 1, "1.3", 1.3}}},
        {"MBCHECK",
         {{"compcomp/vol", 1, "1000", 1000.0}, {"compcomp/vol", 2, "1500", 1500.0}},
         {{"compcomp/vol", 2, "1600", 1600.0}, {"compcomp/sf", 1, "1.2", 1.2}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        ChooseKind(c.kind);
        // A check has nothing to rate until its volumes are given (the kind's first design says so).
        pagetest::Record().Clear();
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        for (const Typed& t : c.entered)
        {
            pagetest::TypeAndEnter(Page()->FindField(t.key, 1, t.component), t.text);
            pagetest::Idle();
        }
        // (until both are entered the check says which one it lacks)
        pagetest::Record().Clear();
        ASSERT_TRUE(Save());
        for (const Typed& t : c.typed)
        {
            VtTextCtrl* field = Page()->FindField(t.key, 1, t.component);
            ASSERT_NE(field, nullptr) << t.key;
            pagetest::Type(field, t.text);
        }
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        EXPECT_EQ(CurrentLabel(), "Filter dimensioning");
        for (const Typed& t : c.typed)
            EXPECT_NEAR(Value(t.key, 1, 1, 1, t.component), t.stored, 1e-9) << t.key;
        EXPECT_TRUE(Panel()->IsProjectChanged());
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The rental unit's resins page offers every resin of the kind that stands the feed's temperature,
// keeps a stored charge only while it is offered (else the catalogue's default, with its swelling),
// and numbers its controls as the page's table does.
TEST_F(MbPages, ReadyToUseResinsPageOffersTheKindsResinsByItsWindowNumbers)
{
    NewProject("MB", "Rental unit offered resins");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ChooseKind("RTUMB");
    ASSERT_NE(WalkTo("Resins and regenerants"), nullptr);
    auto* choice = dynamic_cast<wxChoice*>(pagetest::FindById(CurrentPage(), 10051));
    ASSERT_NE(choice, nullptr);
    ASSERT_EQ(choice->GetCount(), 2u);
    EXPECT_EQ(choice->GetString(0), "MB ready mix 1");
    EXPECT_EQ(choice->GetString(1), "MB ready mix high purity 1");
    EXPECT_EQ(pagetest::FindByName(CurrentPage(), "product.info.1"), nullptr);
    const std::pair<const char*, int> fields[] = {{"compcomp/sf", 10055},    {"step/wqlf", 10090},
                                                  {"step/wqws", 10091},      {"step/wqlf.info", 10100},
                                                  {"step/wqws.info", 10101}, {"step/wqsio2.info", 10102}};
    for (const auto& [key, id] : fields)
        EXPECT_EQ(pagetest::FindById(CurrentPage(), id), Page()->FindField(key, 1)) << key;
    for (const auto& [name, id] : {std::pair{"adopt.conductivity", 10110}, std::pair{"adopt.resistivity", 10111},
                                   std::pair{"adopt.silica", 10112}})
        EXPECT_EQ(pagetest::FindById(CurrentPage(), id), pagetest::FindByName(CurrentPage(), name)) << name;
    // A charge the kind does not offer gives way to the default one when the page opens.
    ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->SetValue(wxString("MB SAC gel 1"));
    ModuleProject()->FindDetail("compcomp/sr", 1, 1, 1, 1)->SetValue(3.0);
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    EXPECT_EQ(ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->GetStringValue(), "MB ready mix 1");
    EXPECT_NEAR(Value("compcomp/sr", 1, 1, 1, 1), -5.0, 1e-9);
    EXPECT_EQ(dynamic_cast<wxChoice*>(pagetest::FindById(CurrentPage(), 10051))->GetStringSelection(),
              "MB ready mix 1");
    // The permissible end point within the charge's own limits: shown in the plain colour.
    VtTextCtrl* permissible = Page()->FindField("step/wqlf.info", 1);
    ASSERT_NE(permissible, nullptr);
    EXPECT_NEAR(pagetest::MinimumOf(permissible), 0.2, 1e-12);
    EXPECT_NE(permissible->GetBackgroundColour(), wxColour(255, 160, 144));
    EXPECT_NEAR(pagetest::MaximumOf(Page()->FindField("step/wqws.info", 1)), 5.0, 1e-12);
    // The row labels end with a colon, again after a change of language; the charge stands
    // beside its end point, the feed water below both.
    auto labelsHold = [&] {
        for (const char* label : {"Resin", "Safety factor", "Conductivity", "Resistivity", "Silica"})
        {
            EXPECT_NE(pagetest::FindByLabel(CurrentPage(), wxString(label) + ":"), nullptr) << label;
            EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), label), nullptr) << label;
        }
    };
    labelsHold();
    SwitchLanguage("de");
    SwitchLanguage("en");
    labelsHold();
    wxWindow* resinBox = pagetest::FindByLabel(CurrentPage(), "Resin selection");
    wxWindow* endBox = pagetest::FindByLabel(CurrentPage(), "End point");
    wxWindow* feedBox = pagetest::FindByLabel(CurrentPage(), "Feed water specification");
    ASSERT_TRUE(resinBox && endBox && feedBox);
    // Where the page is too narrow for both (the window at 1280 x 800), the end point wraps
    // below the charge; wide enough, they stand side by side.
    auto placed = [&](bool besideEachOther) {
        if (besideEachOther)
        {
            EXPECT_EQ(resinBox->GetPosition().y, endBox->GetPosition().y);
            EXPECT_GE(endBox->GetPosition().x, resinBox->GetRect().GetRight());
        }
        else
            EXPECT_GT(endBox->GetPosition().y, resinBox->GetRect().GetBottom());
        EXPECT_GE(feedBox->GetPosition().y, std::max(resinBox->GetRect().GetBottom(), endBox->GetRect().GetBottom()));
    };
    const bool fits = CurrentPage()->GetClientSize().x >
                      resinBox->GetSize().x + endBox->GetSize().x + CurrentPage()->FromDIP(40);
    placed(fits);
    Screenshot("resins-and-regenerants-rental-offered");
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The check's resins page opened with nothing calculated beyond it rates the installed bed and
// puts both status levels to its own, so the later pages' results count as no longer current;
// opened with later pages calculated it changes neither level.
TEST_F(MbPages, CheckResinsPageOpenedAtItsLevelRatesTheBedAndPutsBothStatusLevelsThere)
{
    NewProject("MB", "Mixed bed check opened at its level");
    EnterFeed();
    ChooseKind("MBCHECK");
    for (int k = 1; k <= 2; ++k)
        ModuleProject()->FindDetail("compcomp/vol", 1, 1, 1, k)->SetValue(k == 1 ? 1000.0 : 1500.0);
    struct Case
    {
        long status, high;         // before the page opens
        long shownStatus, shownHigh; // once it is open
    };
    for (const Case& c : {Case{3, 5, 3, 3}, Case{2, 2, 3, 3}, Case{0, 0, 3, 3}, Case{4, 5, 4, 5}, Case{5, 5, 5, 5}})
    {
        SCOPED_TRACE(testing::Message() << "status " << c.status << ", high " << c.high);
        ASSERT_NE(ChoosePage("Arrangement"), nullptr);
        ModuleProject()->ResetStatus(c.high);
        ModuleProject()->FindDetail("project/status")->SetValue(c.status);
        // A stand-in permissible conductivity, which only the rating writes.
        ModuleProject()->FindDetail("step/wqlf.info", 1)->SetValue(-1.0);
        pagetest::Record().Clear();
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        EXPECT_EQ(ModuleProject()->GetStatus(), c.shownStatus);
        EXPECT_EQ(ModuleProject()->GetHighStatus(), c.shownHigh);
        EXPECT_GT(Value("step/wqlf.info", 1), 0.0);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    }
}

// The check's resins page: what the installed bed holds beside its end point, the regeneration
// table of a new design's page, and the checks made before the engineer goes on, in their order.
TEST_F(MbPages, CheckResinsPageShowsTheInstalledBedAndChecksItInOrder)
{
    NewProject("MB", "Mixed bed check resins page");
    EnterFeed();
    ChooseKind("MBCHECK");
    // Opening the page gives the anion resin one dilution and the backwash separation a time.
    ModuleProject()->FindDetail("stepcomp/konz.a1.portion", 1, -1, -1, 2)->SetValue(30.0);
    ModuleProject()->FindDetail("stepcomp/konz.a2.portion", 1, -1, -1, 2)->SetValue(70.0);
    ModuleProject()->FindDetail("step/t.bw", 1)->SetValue(0.0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    EXPECT_DOUBLE_EQ(Value("stepcomp/konz.a1.portion", 1, -1, -1, 2), 100.0);
    EXPECT_DOUBLE_EQ(Value("stepcomp/konz.a2.portion", 1, -1, -1, 2), 0.0);
    EXPECT_DOUBLE_EQ(Value("step/t.bw", 1), 15.0); // the catalogue's time

    struct FieldCase
    {
        const char* label; // its row's label
        const char* key;
        int component;
        bool editable;
    };
    for (const FieldCase& c : {FieldCase{"Resin volume:", "compcomp/vol", 1, true},
                               FieldCase{"Resin volume:", "compcomp/vol", 2, true},
                               FieldCase{"Safety factor:", "compcomp/sf", 2, true},
                               FieldCase{"Specific consumption:", "stepcomp/rmb", 2, true},
                               FieldCase{"1. Dilution:", "stepcomp/konz.a1", 2, true},
                               FieldCase{"2. Dilution:", "stepcomp/konz.a2.portion", 1, false},
                               FieldCase{"Temperature (Regenerant):", "stepcomp/reg.temp", 2, true},
                               FieldCase{"Fast rinse:", "step/bv.fast.in", -1, true},
                               FieldCase{"Backwash separation:", "step/t.bw", -1, true},
                               FieldCase{"Backwash water temperature:", "step/bw.temp", -1, true}})
    {
        EXPECT_NE(pagetest::FindByLabel(CurrentPage(), c.label), nullptr) << c.label;
        VtTextCtrl* field = Page()->FindField(c.key, 1, c.component);
        ASSERT_NE(field, nullptr) << c.key;
        EXPECT_EQ(field->IsEditable(), c.editable) << c.key;
    }
    EXPECT_NE(pagetest::FindByName(CurrentPage(), "bwsep.demi"), nullptr);
    // The installed bed's safety factors start at 1; the regenerant amounts are the filter page's.
    EXPECT_DOUBLE_EQ(MinimumOf(Page()->FindField("compcomp/sf", 1, 1)), 1.0);
    EXPECT_EQ(Page()->FindField("stepcomp/rb.ges", 1, 1), nullptr);
    Screenshot("resins-and-regenerants-check-layout");
    // The end point's and the regeneration's grids have no gaps; the regeneration's stands
    // expanded in its box with borders at the sides. The end point's texts are centred between
    // borders at the sides, its figures have a border at the left and below. The installed
    // bed's row labels stand at the right with a border above; its figures are expanded, the
    // anion resin's without a border at the right.
    {
        auto itemOf = [](wxWindow* w) -> wxSizerItem* {
            return w && w->GetContainingSizer() ? w->GetContainingSizer()->GetItem(w) : nullptr;
        };
        // The sizer that holds the given one.
        std::function<wxSizer*(wxSizer*, wxSizer*)> holderOf = [&](wxSizer* in, wxSizer* target) -> wxSizer* {
            for (wxSizerItem* item : in->GetChildren())
                if (wxSizer* child = item->GetSizer())
                {
                    if (child == target)
                        return in;
                    if (wxSizer* found = holderOf(child, target))
                        return found;
                }
            return nullptr;
        };
        // The end point's requested conductivity stands in the grid itself.
        VtTextCtrl* requested = Page()->FindField("step/wqlf", 1);
        ASSERT_NE(requested, nullptr);
        auto* endPoint = dynamic_cast<wxFlexGridSizer*>(requested->GetContainingSizer());
        ASSERT_NE(endPoint, nullptr);
        wxSizerItem* item = itemOf(requested);
        EXPECT_EQ(item->GetFlag() & wxALL, wxLEFT | wxBOTTOM);
        EXPECT_EQ(item->GetBorder(), 3);
        wxSizerItem* head = itemOf(pagetest::FindByLabel(CurrentPage(), "Requested"));
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->GetFlag() & wxALL, wxLEFT | wxRIGHT);
        EXPECT_NE(head->GetFlag() & wxALIGN_CENTER_HORIZONTAL, 0);
        // A regeneration figure stands in a box with its unit, in the grid.
        VtTextCtrl* fast = Page()->FindField("step/bv.fast.in", 1);
        ASSERT_NE(fast, nullptr);
        auto* regeneration =
            dynamic_cast<wxFlexGridSizer*>(holderOf(fast->GetParent()->GetSizer(), fast->GetContainingSizer()));
        ASSERT_NE(regeneration, nullptr);
        wxSizer* frame = holderOf(fast->GetParent()->GetSizer(), regeneration);
        ASSERT_NE(frame, nullptr);
        wxSizerItem* placed = frame->GetItem(regeneration);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->GetFlag() & (wxALL | wxEXPAND), wxLEFT | wxRIGHT | wxEXPAND);
        EXPECT_EQ(placed->GetBorder(), 3);
        for (wxFlexGridSizer* grid : {endPoint, regeneration})
        {
            EXPECT_EQ(grid->GetHGap(), 0);
            EXPECT_EQ(grid->GetVGap(), 0);
        }
        // Its row labels stand at the right with a border at the right and above.
        for (const char* text : {"Specific consumption:", "1. Dilution:", "Fast rinse:"})
        {
            SCOPED_TRACE(text);
            wxWindow* shown = pagetest::FindByLabel(CurrentPage(), text);
            ASSERT_NE(shown, nullptr);
            wxSizerItem* row = regeneration->GetItem(shown);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->GetFlag() & wxALL, wxRIGHT | wxTOP);
            EXPECT_NE(row->GetFlag() & wxALIGN_RIGHT, 0);
        }
        // Its empty cells are 5 x 5, its regenerant choices have borders above and below.
        ASSERT_TRUE(regeneration->GetItem(static_cast<std::size_t>(0))->IsSpacer());
        EXPECT_EQ(regeneration->GetItem(static_cast<std::size_t>(0))->GetSpacer(), wxSize(5, 5));
        for (const char* name : {"regenerant1", "regenerant2"})
        {
            SCOPED_TRACE(name);
            wxSizerItem* choice = itemOf(pagetest::FindByName(CurrentPage(), name));
            ASSERT_NE(choice, nullptr);
            EXPECT_EQ(choice->GetFlag() & wxALL, wxTOP | wxBOTTOM);
            EXPECT_EQ(choice->GetBorder(), 3);
        }
        wxSizerItem* label = itemOf(pagetest::FindByLabel(CurrentPage(), "Resin volume:"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetFlag() & wxALL, wxTOP);
        EXPECT_NE(label->GetFlag() & wxALIGN_RIGHT, 0);
        for (int k = 1; k <= 2; ++k)
        {
            wxSizerItem* volume = itemOf(Page()->FindField("compcomp/vol", 1, k));
            ASSERT_NE(volume, nullptr);
            EXPECT_NE(volume->GetFlag() & wxEXPAND, 0);
            EXPECT_EQ(volume->GetFlag() & wxALL, k == 1 ? wxALL : wxLEFT | wxTOP | wxBOTTOM);
            EXPECT_EQ(volume->GetBorder(), 3);
        }
    }
    Page()->Scroll(0, 1000);
    pagetest::Idle();
    Screenshot("resins-and-regenerants-check-regeneration");
    Page()->Scroll(0, 0);

    // A regenerant chosen sets the acid's dilutions anew and keeps the installed bed's
    // regeneration data: sulphuric acid in two dilutions, any other acid in one.
    pagetest::TypeAndEnter(Page()->FindField("stepcomp/rmb", 1, 1), "123");
    pagetest::Idle();
    struct RegenerantCase
    {
        const char* acid;
        bool progressive;
        double first, second, portion; // concentrations (%) and the first dilution's share (%)
    };
    for (const RegenerantCase& c : {RegenerantCase{"H2SO4", true, 2.0, 4.0, -1.0},
                                    RegenerantCase{"HCl", false, 5.0, 0.0, 100.0}})
    {
        ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "regenerant1"), c.acid));
        pagetest::Idle();
        EXPECT_EQ(ModuleProject()->FindDetail("stepcomp/progressive", 1, -1, -1, 1)->GetBoolValue(), c.progressive);
        EXPECT_DOUBLE_EQ(Value("stepcomp/konz.a1", 1, -1, -1, 1), c.first) << c.acid;
        EXPECT_DOUBLE_EQ(Value("stepcomp/konz.a2", 1, -1, -1, 1), c.second) << c.acid;
        if (c.portion >= 0.0)
        {
            EXPECT_DOUBLE_EQ(Value("stepcomp/konz.a1.portion", 1, -1, -1, 1), c.portion) << c.acid;
        }
        EXPECT_DOUBLE_EQ(Value("stepcomp/rmb", 1, -1, -1, 1), 123.0) << c.acid;
        EXPECT_EQ(Page()->FindField("stepcomp/konz.a2", 1, 1)->IsEnabled(), c.progressive) << c.acid;
    }

    // The end point is judged first (a purer water than the permissible one within 1 %), then
    // the installed volumes, the ratio and last the feed water.
    struct OrderCase
    {
        const char* resistivity; // requested, the permissible being 10 MOhm cm
        const char* cationVolume;
        const char* flow;
        const char* message; // "": the engineer goes on
    };
    auto* feed = pagetest::FindAll<FeedWaterSpecification>(CurrentPage()).front();
    for (const OrderCase& c : {OrderCase{"10.05", "1000", "50", ""},
                               OrderCase{"10.15", "0", "0", "not within the permissible limits"},
                               OrderCase{"10.05", "0", "0", "One or more resin volumes are not specified"},
                               OrderCase{"10.05", "1000", "0", "Please provide source flow rate"}})
    {
        if (CurrentLabel() != "Resins and regenerants")
        {
            ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
            feed = pagetest::FindAll<FeedWaterSpecification>(CurrentPage()).front();
        }
        pagetest::TypeAndEnter(Page()->FindField("compcomp/vol", 1, 1), c.cationVolume);
        pagetest::TypeAndEnter(Page()->FindField("compcomp/vol", 1, 2), "1500");
        pagetest::TypeAndEnter(pagetest::FindByName(feed, "project/qbrutto"), c.flow);
        pagetest::TypeAndEnter(Page()->FindField("step/wqws", 1), c.resistivity);
        pagetest::Idle();
        ASSERT_NEAR(Value("step/wqws.info", 1), 10.0, 1e-9);
        pagetest::Record().Clear();
        pagetest::Record().answer = wxYES;
        ChoosePage("Filter dimensioning");
        if (!*c.message)
        {
            EXPECT_EQ(CurrentLabel(), "Filter dimensioning") << c.resistivity;
            EXPECT_TRUE(pagetest::Record().messages.empty()) << pagetest::Record().messages.front();
            continue;
        }
        EXPECT_EQ(CurrentLabel(), "Resins and regenerants") << c.message;
        ASSERT_EQ(pagetest::Record().messages.size(), 1u) << c.message;
        EXPECT_TRUE(pagetest::Record().messages[0].Contains(c.message)) << pagetest::Record().messages[0];
    }

    // A bed whose ratio cannot be calculated is not let through: the engineer stays with the
    // reason.
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(pagetest::FindAll<FeedWaterSpecification>(CurrentPage()).front(),
                                                "project/qbrutto"),
                           "50");
    pagetest::Idle();
    ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, 2)->SetValue(wxString("no such resin"));
    pagetest::Record().Clear();
    ChoosePage("Filter dimensioning");
    EXPECT_EQ(CurrentLabel(), "Resins and regenerants");
    ASSERT_FALSE(pagetest::Record().handlerErrors.empty());
    EXPECT_TRUE(pagetest::Record().handlerErrors.front().Contains("no such resin"))
        << pagetest::Record().handlerErrors.front();
}

// The check's regeneration table shows each figure whole in fields 80 pixels wide, in US units too,
// where a consumption of 80 g/l reads 4.99424 lb/ft3.
TEST_F(MbPages, CheckRegenerationFiguresShowWholeInUsUnits)
{
    ASSERT_NE(OpenSample("MB"), 0);
    pagetest::Record().answer = wxNO;
    ChooseKind("MBCHECK");
    ASSERT_NE(WalkToFilterOfTheKind(), nullptr) << CurrentLabel();
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    ModuleProject()->FindDetail("stepcomp/rmb", 1, -1, -1, 1)->SetValue(80.0);
    SwitchUnits("us");
    struct FieldCase
    {
        const char* key;
        int component;
    };
    for (const FieldCase& c : {FieldCase{"stepcomp/rmb", 1}, {"stepcomp/rmb", 2}, {"stepcomp/konz.d", 1},
                               {"stepcomp/konz.d", 2}, {"stepcomp/konz.a1", 1}, {"stepcomp/konz.a1.portion", 1},
                               {"stepcomp/konz.a1", 2}, {"stepcomp/konz.a2", 1}, {"stepcomp/konz.a2.portion", 1},
                               {"stepcomp/reg.temp", 2}, {"stepcomp/bv.ww.in", 1}, {"stepcomp/bv.ww.in", 2},
                               {"step/bv.fast.in", -1}, {"step/t.bw", -1}, {"step/bw.temp", -1}})
    {
        VtTextCtrl* field = Page()->FindField(c.key, 1, c.component);
        ASSERT_NE(field, nullptr) << c.key << " " << c.component;
        const wxString shown = pagetest::Shown(field);
        EXPECT_GE(field->GetSize().x, field->FromDIP(80)) << c.key << " " << c.component;
        // A field's frame and inner margins take about three digits' width beside the figure.
        EXPECT_GE(field->GetSize().x, field->GetTextExtent(shown).x + field->GetTextExtent("000").x)
            << c.key << " " << c.component << ": " << shown;
    }
    EXPECT_EQ(pagetest::Shown(Page()->FindField("stepcomp/rmb", 1, 1)), "4.99424");
    Page()->FindField("stepcomp/rmb", 1, 1)->SetFocus();
    Page()->Scroll(0, 100000);
    EXPECT_TRUE(Screenshot("resins-and-regenerants-check-us"));
    SwitchUnits("iso");
}

// A rental unit whose operating capacity is stated by hand on the filter page takes no safety
// factor on top of it: the page opens with the factor's field disabled, and enabled again once the
// capacity is the design's.
TEST_F(MbPages, RentalUnitSafetyFactorIsClosedWhileTheCapacityIsStatedByHand)
{
    NewProject("MB", "Rental unit manual capacity");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ChooseKind("RTUMB");
    for (const bool manual : {true, false, true})
    {
        SCOPED_TRACE(manual);
        ASSERT_NE(ChoosePage("Arrangement"), nullptr);
        ModuleProject()->FindDetail("project/nk.manual.overwrite")->SetValue(manual);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        ASSERT_NE(Page(), nullptr);
        VtTextCtrl* safety = Page()->FindField("compcomp/sf", 1, 1);
        ASSERT_NE(safety, nullptr);
        EXPECT_EQ(safety->IsEnabled(), !manual);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A ready-to-use unit's end point changed on its resins page after the filter page: the status
// goes back to the resins page's level, how far the project was set up stays.
TEST_F(MbPages, RentalUnitEndPointEntrySetsOnlyTheStatus)
{
    NewProject("MB", "Rental unit end point");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ChooseKind("RTUMB");
    ASSERT_NE(WalkToFilterOfTheKind(), nullptr) << CurrentLabel();
    const long high = ModuleProject()->GetHighStatus();
    ASSERT_GT(high, 3);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    VtTextCtrl* requested = Page()->FindField("step/wqlf", 1);
    ASSERT_NE(requested, nullptr);
    // Within the catalogue's 0.055 to 10 uS/cm, and another value than shown.
    pagetest::TypeAndEnter(requested, Number(requested) > 0.45 && Number(requested) < 0.55 ? "0.8" : "0.5");
    pagetest::Idle();
    EXPECT_EQ(ModuleProject()->GetStatus(), 3);
    EXPECT_EQ(ModuleProject()->GetHighStatus(), high);
    // Enter in a requested field as it shows stores, marks and sets back nothing; the page runs
    // no design of its own.
    ASSERT_NE(WalkToFilterOfTheKind(), nullptr) << CurrentLabel();
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    ASSERT_GT(ModuleProject()->GetStatus(), 3);
    DetailData* result = ModuleProject()->FindDetail("compcomp/vol", 1, 1, 1, 1);
    ASSERT_NE(result, nullptr);
    for (const char* key : {"step/wqlf", "step/wqws", "step/wqsio2"})
    {
        SCOPED_TRACE(key);
        VtTextCtrl* field = Page()->FindField(key, 1);
        ASSERT_NE(field, nullptr);
        const EnterEffect same = EnterIn(field, wxString(), *result);
        EXPECT_FALSE(same.marked);
        EXPECT_TRUE(same.statusKept);
        EXPECT_TRUE(same.stored.empty()) << same.stored;
        EXPECT_FALSE(same.calculated);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A ready-to-use unit's requested end point takes Enter only in a window with a status bar,
// which names its limits: without one an Enter stores nothing and leaves the other form of the
// end point as it was. The program's window has one, and there each entry is taken, the
// conductivity and the resistivity as each other's reciprocal.
TEST_F(MbPages, RentalUnitEndPointTakesEnterOnlyInAWindowWithAStatusBar)
{
    NewProject("MB", "Rental unit Enter without a status bar");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ChooseKind("RTUMB");
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    struct Case
    {
        const char* key;
        const char* reciprocal; // the other form of the same end point, or none
    };
    const Case cases[] = {{"step/wqlf", "step/wqws"}, {"step/wqws", "step/wqlf"}, {"step/wqsio2", nullptr}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        // A value inside the field's limits and other than the one shown.
        VtTextCtrl* shown = Page()->FindField(c.key, 1);
        ASSERT_NE(shown, nullptr);
        const double low = pagetest::MinimumOf(shown), high = pagetest::MaximumOf(shown);
        ASSERT_LT(low, high);
        const double typed = low + 0.37 * (std::min(high, low + 10.0) - low);
        ASSERT_GT(std::abs(typed - Number(shown)), 1e-3);
        const double before = Value(c.key, 1);
        const double otherBefore = c.reciprocal ? Value(c.reciprocal, 1) : 0.0;

        VtPanel* plain = PageInPlainWindow("Resins and regenerants");
        ASSERT_NE(plain, nullptr);
        pagetest::TypeAndEnter(pagetest::FindByName(plain, c.key), wxString::FromCDouble(typed));
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(Value(c.key, 1), before);
        if (c.reciprocal)
        {
            EXPECT_DOUBLE_EQ(Value(c.reciprocal, 1), otherBefore);
        }

        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        pagetest::TypeAndEnter(Page()->FindField(c.key, 1), wxString::FromCDouble(typed));
        pagetest::Idle();
        EXPECT_NE(Value(c.key, 1), before);
        EXPECT_NEAR(Number(Page()->FindField(c.key, 1)), typed, 1e-6 * typed);
        if (c.reciprocal)
        {
            EXPECT_NEAR(Value(c.reciprocal, 1) * Value(c.key, 1), 1.0, 1e-9);
        }
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A ready-to-use unit's adopt buttons after the filter page: an adopted end point other than the
// requested one sets the status back to the resins page's level (how far the project was set up
// stays); adopting what is already requested keeps the status.
TEST_F(MbPages, RentalUnitAdoptedEndPointSetsOnlyTheStatus)
{
    struct Case
    {
        const char* button;
        const char* requested;
        const char* permissible;
    };
    for (const Case& c : {Case{"adopt.conductivity", "step/wqlf", "step/wqlf.info"},
                          Case{"adopt.resistivity", "step/wqws", "step/wqws.info"},
                          Case{"adopt.silica", "step/wqsio2", "step/wqsio2.info"}})
    {
        SCOPED_TRACE(c.button);
        NewProject("MB", wxString("Rental unit adopted ") + c.button);
        EnterFeed();
        pagetest::Record().answer = wxNO;
        ChooseKind("RTUMB");
        ASSERT_NE(WalkToFilterOfTheKind(), nullptr) << CurrentLabel();
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        // A requested end point clear of the permissible one, so that adopting changes it.
        DetailData* requested = ModuleProject()->FindDetail(c.requested, 1);
        ASSERT_NE(requested, nullptr);
        const double permissible = Value(c.permissible, 1);
        ASSERT_GT(permissible, 0.0);
        requested->SetValue(std::string(c.requested) == "step/wqws" ? 0.5 * permissible : 2.0 * permissible);
        if (std::string(c.requested) != "step/wqsio2")
        {
            const bool conductivity = std::string(c.requested) == "step/wqlf";
            ModuleProject()->FindDetail(conductivity ? "step/wqws" : "step/wqlf", 1)->SetValue(1.0 / requested->GetDoubleValue());
        }
        CurrentPage()->TransferDetailsToWindow();
        ASSERT_NE(WalkToFilterOfTheKind(), nullptr) << CurrentLabel();
        const long high = ModuleProject()->GetHighStatus();
        ASSERT_GT(ModuleProject()->GetStatus(), 3);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        const long opened = ModuleProject()->GetStatus();
        ASSERT_GT(opened, 3);
        wxWindow* button = pagetest::FindByName(CurrentPage(), c.button);
        ASSERT_NE(button, nullptr);
        pagetest::Click(button);
        pagetest::Idle();
        EXPECT_NEAR(Value(c.requested, 1), Value(c.permissible, 1), 1e-12);
        EXPECT_TRUE(Panel()->IsProjectChanged());
        EXPECT_EQ(ModuleProject()->GetStatus(), 3);
        EXPECT_EQ(ModuleProject()->GetHighStatus(), high);
        // Adopted once more, nothing changes: the status stays where it is.
        ModuleProject()->SetStatus(opened);
        pagetest::Click(button);
        pagetest::Idle();
        EXPECT_EQ(ModuleProject()->GetStatus(), opened);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A rental unit's resins page: its safety factor in hundredths ("1.00"); the safety factor's and
// the silica's labels stand at the right of their columns (the silica's ending where the widest label ends), the conductivity's and the
// resistivity's at the left, in English and in German.
TEST_F(MbPages, RentalUnitSafetyFactorInHundredthsAndItsLabelsAtTheRight)
{
    NewProject("MB", "Rental unit labels");
    EnterFeed();
    ChooseKind("RTUMB");
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    // The safety factor in hundredths, trailing zeros included, as typed too.
    ASSERT_NE(Page(), nullptr);
    ASSERT_DOUBLE_EQ(Value("compcomp/sf", 1, 1, 1, 1), 1.0);
    EXPECT_EQ(pagetest::Shown(Page()->FindField("compcomp/sf", 1, 1)), "1.00");
    pagetest::TypeAndEnter(Page()->FindField("compcomp/sf", 1, 1), "1.2");
    pagetest::Idle();
    EXPECT_EQ(pagetest::Shown(Page()->FindField("compcomp/sf", 1, 1)), "1.20");
    for (const char* language : {"en", "de"})
    {
        SCOPED_TRACE(language);
        if (std::string(language) == "de")
            SwitchLanguage("de");
        auto label = [&](const char* english) {
            return pagetest::FindByLabel(CurrentPage(), wxGetTranslation(english) + ":");
        };
        wxWindow *conductivity = label("Conductivity"), *resistivity = label("Resistivity"), *silica = label("Silica"),
                 *resin = label("Resin"), *factor = label("Safety factor");
        ASSERT_TRUE(conductivity && resistivity && silica && resin && factor);
        // The column is as wide as its widest label: the silica's ends at its right.
        EXPECT_GE(silica->GetScreenRect().GetRight(), conductivity->GetScreenRect().GetRight());
        EXPECT_GE(silica->GetScreenRect().GetRight(), resistivity->GetScreenRect().GetRight());
        EXPECT_EQ(resistivity->GetScreenRect().GetLeft(), conductivity->GetScreenRect().GetLeft());
        EXPECT_TRUE(silica->GetWindowStyleFlag() & wxALIGN_RIGHT);
        EXPECT_TRUE(factor->GetWindowStyleFlag() & wxALIGN_RIGHT);
        EXPECT_EQ(resin->GetScreenRect().GetLeft(), factor->GetScreenRect().GetLeft());
    }
    Screenshot("resins-and-regenerants-rental-unit-labels-de");
    SwitchLanguage("en");
}

// A ready-to-use unit's resin chosen again, as it stands, changes nothing of the unit but still
// tells the project window of the choice.
TEST_F(MbPages, RentalUnitResinChosenAgainTellsTheWindow)
{
    NewProject("MB", "Rental unit resin again");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ChooseKind("RTUMB");
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    auto* choice = dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), "resin1"));
    ASSERT_NE(choice, nullptr);
    const wxString resin = choice->GetStringSelection();
    ASSERT_FALSE(resin.empty());
    ASSERT_TRUE(Save());
    ASSERT_FALSE(Panel()->IsProjectChanged());
    const double safety = Value("compcomp/sf", 1, 1, 1, 1);
    ASSERT_TRUE(pagetest::Choose(choice, resin));
    pagetest::Idle();
    EXPECT_TRUE(Panel()->IsProjectChanged());
    EXPECT_EQ(ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->GetStringValue(), resin);
    EXPECT_DOUBLE_EQ(Value("compcomp/sf", 1, 1, 1, 1), safety);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The resin chosen again takes in what the page's fields hold: a safety factor and an end point
// typed without Enter are stored, the end point's icon follows what was taken, and the unit is
// set back to this page as by an entry.
TEST_F(MbPages, RentalUnitResinChosenAgainTakesWhatWasTyped)
{
    NewProject("MB", "Rental unit resin again typed");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ChooseKind("RTUMB");
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    auto* choice = dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), "resin1"));
    ASSERT_NE(choice, nullptr);
    const wxString resin = choice->GetStringSelection();
    ASSERT_FALSE(resin.empty());
    ASSERT_NE(Page(), nullptr);
    auto* adopt = dynamic_cast<wxBitmapButton*>(pagetest::FindByName(CurrentPage(), "adopt.conductivity"));
    ASSERT_NE(adopt, nullptr);
    const char* error = "/icons/i16/status-error.xpm";
    ASSERT_FALSE(SamePicture(adopt->GetBitmapLabel(), error));
    const double permissible = Value("step/wqlf.info", 1);
    ASSERT_GT(permissible, 0.0);
    ModuleProject()->SetStatus(5);
    pagetest::Type(Page()->FindField("compcomp/sf", 1, 1), "1.3");
    // Below the permissible conductivity: a water purer than the resin gives.
    pagetest::Type(Page()->FindField("step/wqlf", 1), wxString::FromCDouble(permissible / 2.0));
    ASSERT_TRUE(pagetest::Choose(choice, resin));
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("compcomp/sf", 1, 1, 1, 1), 1.3);
    EXPECT_NEAR(Value("step/wqlf", 1), permissible / 2.0, 1e-6 * permissible);
    EXPECT_TRUE(SamePicture(adopt->GetBitmapLabel(), error));
    EXPECT_EQ(ModuleProject()->GetStatus(), 3);
    EXPECT_EQ(ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->GetStringValue(), resin);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The rental unit's charge is chosen in a choice coloured as the page's entry fields (window
// 10051), under an empty bold heading numbered as the page's labels are.
TEST_F(MbPages, RentalUnitResinChoiceIsAnInputUnderAnEmptyBoldHeading)
{
    NewProject("MB", "Rental unit resin selection");
    EnterFeed();
    ChooseKind("RTUMB");
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    ASSERT_NE(Page(), nullptr);
    auto* choice = dynamic_cast<wxChoice*>(pagetest::FindByName(Page(), "resin1"));
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->GetId(), 10051);
    EXPECT_EQ(choice->GetBackgroundColour(), wxColour(255, 248, 208));
    std::vector<wxStaticText*> headings;
    for (wxStaticText* text : pagetest::FindAll<wxStaticText>(Page()))
        if (text->GetLabel().empty() && text->GetFont().GetWeight() == wxFONTWEIGHT_BOLD)
            headings.push_back(text);
    ASSERT_EQ(headings.size(), 1u);
    EXPECT_EQ(headings.front()->GetId(), wxID_STATIC);
    EXPECT_EQ(wxID_STATIC, 5105);
    // It heads the resin's rows: above the choice.
    EXPECT_LT(headings.front()->GetScreenRect().GetBottom(), choice->GetScreenRect().GetTop());
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The permissible end point is shown only: framed, right-aligned and read-only, where the
// requested values beside it are entries; an installed bed's and a rental unit's are rich text.
TEST_F(MbPages, PermissibleEndPointIsFramedReadOnlyText)
{
    NewProject("MB", "Permissible end point");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    const struct
    {
        const char* permissible;
        const char* requested;
    } rows[] = {{"step/wqlf.info", "step/wqlf"}, {"step/wqws.info", "step/wqws"}, {"step/wqsio2.info", "step/wqsio2"}};
    const struct
    {
        const char* kind;
        bool rich;
    } kinds[] = {{"MB", false}, {"MBCHECK", true}, {"RTUMB", true}};
    for (const auto& k : kinds)
    {
        SCOPED_TRACE(k.kind);
        ChooseKind(k.kind);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        ASSERT_NE(Page(), nullptr);
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.permissible);
            VtTextCtrl* shown = Page()->FindField(row.permissible, 1);
            VtTextCtrl* typed = Page()->FindField(row.requested, 1);
            ASSERT_NE(shown, nullptr);
            ASSERT_NE(typed, nullptr);
            const long style = shown->GetWindowStyleFlag();
            EXPECT_EQ(style & wxBORDER_MASK, long(wxBORDER_STATIC));
            EXPECT_EQ(bool(style & wxTE_RICH2), k.rich);
            EXPECT_TRUE(style & wxTE_RIGHT);
            EXPECT_TRUE(style & wxTE_READONLY);
            EXPECT_FALSE(shown->IsEditable());
            EXPECT_NE(typed->GetWindowStyleFlag() & wxBORDER_MASK, long(wxBORDER_STATIC));
            EXPECT_TRUE(typed->IsEditable());
        }
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// On an installed bed's and a rental unit's page every choice, resin and regenerant alike, is an
// input coloured as the page's entry fields are.
TEST_F(MbPages, CheckAndRentalUnitChoicesAreColouredAsInputs)
{
    NewProject("MB", "Choices coloured as inputs");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    const struct
    {
        const char* kind;
        std::vector<std::string> choices;
    } kinds[] = {{"MBCHECK", {"resin1", "resin2", "regenerant1", "regenerant2"}}, {"RTUMB", {"resin1"}}};
    for (const auto& k : kinds)
    {
        SCOPED_TRACE(k.kind);
        ChooseKind(k.kind);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        ASSERT_NE(Page(), nullptr);
        std::vector<std::string> found;
        for (wxChoice* choice : pagetest::FindAll<wxChoice>(Page()))
        {
            found.push_back(choice->GetName().utf8_string());
            EXPECT_EQ(choice->GetBackgroundColour(), wxColour(255, 248, 208))
                << found.back() << " " << choice->GetBackgroundColour().GetAsString().utf8_string();
        }
        std::sort(found.begin(), found.end());
        std::vector<std::string> expected = k.choices;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The permissible end point's bounds as the page shows them. A resin that names no purest water
// allows a resistivity of 0 and no more (the rental unit's page offers only charges that name
// theirs). The
// rental unit's silica bound is a figure in ppb as shown; the design's is a stored mg/l.
TEST_F(MbPages, PermissibleEndPointBoundsFollowTheResinsPurestWater)
{
    NewProject("MB", "Permissible end point bounds");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    // Which sides of their ranges the permissible fields judge: a rental unit's only the side of
    // the purest water (resistivity at most, conductivity and silica at least), a design's both.
    const int both = Validator::MinCheck | Validator::MaxCheck;
    struct Case
    {
        const char* kind;
        double resistivityMax, silicaMax; // as shown
        int resistivityChecks, conductivityChecks, silicaChecks;
    };
    const Case cases[] = {{"RTUMB", 18.0, 999999.0, Validator::MaxCheck, Validator::MinCheck, Validator::MinCheck},
                          {"MB", 10.0, 99999000.0, both, both, both}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        ChooseKind(c.kind);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        ASSERT_NE(Page(), nullptr);
        if (std::string(c.kind) == "RTUMB")
        {
            ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "resin1"), "MB ready mix high purity 1"));
            pagetest::Idle();
        }
        VtTextCtrl* resistivity = Page()->FindField("step/wqws.info", 1);
        VtTextCtrl* silica = Page()->FindField("step/wqsio2.info", 1);
        ASSERT_NE(resistivity, nullptr);
        ASSERT_NE(silica, nullptr);
        EXPECT_NEAR(pagetest::MaximumOf(resistivity), c.resistivityMax, 1e-9);
        EXPECT_NEAR(pagetest::MaximumOf(silica), c.silicaMax, 1e-6);
        VtTextCtrl* conductivity = Page()->FindField("step/wqlf.info", 1);
        ASSERT_NE(conductivity, nullptr);
        const auto checks = [&](VtTextCtrl* field) {
            auto* validator = dynamic_cast<Validator*>(field->GetValidator());
            return validator ? validator->GetFlags() & both : -1;
        };
        EXPECT_EQ(checks(resistivity), c.resistivityChecks);
        EXPECT_EQ(checks(conductivity), c.conductivityChecks);
        EXPECT_EQ(checks(silica), c.silicaChecks);
        ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A new bed's and an installed bed's resins pages name the limits of their results on the status
// bar as they do their entries', so that the permissible end point and the second dilution's
// portion can be read against their range; a rental unit's page names those of its entries only.
TEST_F(MbPages, ResinsPageResultsNameTheirLimitsOnTheStatusBarByKind)
{
    NewProject("MB", "Resins page status bar");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    const struct
    {
        const char* kind;
        bool results;
    } kinds[] = {{"MB", true}, {"MBCHECK", true}, {"RTUMB", false}};
    for (const auto& k : kinds)
    {
        SCOPED_TRACE(k.kind);
        ChooseKind(k.kind);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        ASSERT_NE(Page(), nullptr);
        auto* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(Page()));
        wxStatusBar* bar = frame ? frame->GetStatusBar() : nullptr;
        ASSERT_NE(bar, nullptr);
        const auto barOf = [](VtTextCtrl* field) -> wxStatusBar* {
            auto* validator = field ? dynamic_cast<Validator*>(field->GetValidator()) : nullptr;
            return validator ? validator->GetStatusBar() : nullptr;
        };
        VtTextCtrl* entry = Page()->FindField("compcomp/sf", 1, 1);
        VtTextCtrl* permissible = Page()->FindField("step/wqlf.info", 1);
        ASSERT_TRUE(entry && permissible);
        EXPECT_EQ(barOf(entry), bar) << "an entry";
        EXPECT_EQ(barOf(permissible), k.results ? bar : nullptr) << "the permissible conductivity";
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}
