// The mixed bed's resins and regenerants page in a real project window.
#include "MbPagesFixture.h"

#include <vncore/KeptMasterCatalogue.h>
#include <vngui/feed/FeedWaterSpecification.h>

#include <guitest/DrawnUnderline.h>

TEST_F(MbPages, ResinsPageRowLabelsEndWithAColonInEveryLanguage)
{
    NewProject("MB", "Mixed bed labels");
    EnterFeed();
    ASSERT_NE(WalkTo("Resins and regenerants"), nullptr);
    struct LabelCase
    {
        const char* english;
        const char* german; // UTF-8
    };
    const LabelCase cases[] = {{"Resin", "Harz"},
                               {"Safety factor", "Sicherheitsfaktor"},
                               {"Regenerant", "Regeneriermittel"},
                               {"Fast rinse", "Schnellspülung"},
                               {"Slow rinse", nullptr},
                               {"1. Dilution", nullptr},
                               {"Conductivity", nullptr},
                               {"Silica", nullptr}};
    auto check = [&](const char* step) {
        for (const LabelCase& c : cases)
        {
            const wxString english = wxString::FromUTF8(c.english);
            const wxString shown = wxGetTranslation(english);
            EXPECT_NE(pagetest::FindByLabel(CurrentPage(), shown + ":"), nullptr) << step << ": " << c.english;
            EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), shown), nullptr) << step << ": " << c.english;
        }
        EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), wxGetTranslation("Rinse water consumption") + ":"), nullptr)
            << step;
        // The resins' label closes up to their choices: it ends where the safety factors' does.
        wxWindow* resin = pagetest::FindByLabel(CurrentPage(), wxGetTranslation("Resin") + ":");
        wxWindow* factor = pagetest::FindByLabel(CurrentPage(), wxGetTranslation("Safety factor") + ":");
        if (resin && factor)
        {
            EXPECT_EQ(resin->GetScreenRect().GetRight(), factor->GetScreenRect().GetRight()) << step;
        }
    };
    check("English");
    SwitchLanguage("de");
    check("German");
    for (const LabelCase& c : cases)
        if (c.german)
        {
            EXPECT_NE(pagetest::FindByLabel(CurrentPage(), wxString::FromUTF8(c.german) + ":"), nullptr) << c.german;
        }
    SwitchLanguage("en");
    check("English again");
}

// A new bed's two switches of the resin selection keep the labels they were made with when the
// language changes, while the page's boxes and row labels are translated again.
TEST_F(MbPages, ResinsPageSwitchesKeepTheirLabelsAfterALanguageSwitch)
{
    NewProject("MB", "Mixed bed switches in another language");
    EnterFeed();
    ASSERT_NE(WalkTo("Resins and regenerants"), nullptr);
    const std::pair<const char*, const char*> switches[] = {{"use.sio2", "Calculate and use SiO2 capacity"},
                                                             {"manual.ratio", "Manual ratio input"}};
    SwitchLanguage("de");
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), wxString::FromUTF8("Sicherheitsfaktor:")), nullptr);
    for (const auto& [name, english] : switches)
    {
        auto* box = dynamic_cast<wxCheckBox*>(pagetest::FindByName(CurrentPage(), name));
        ASSERT_NE(box, nullptr) << name;
        ASSERT_NE(wxGetTranslation(english), english) << name;
        EXPECT_EQ(box->GetLabel(), english) << name;
    }
    SwitchLanguage("en");
    for (const auto& [name, english] : switches)
        EXPECT_EQ(pagetest::FindByName(CurrentPage(), name)->GetLabel(), english) << name;
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The feed water block on the resins page of every kind widens with its labels and units: after
// a switch to German and to US units nothing of it is cut at its edge, and back in English and
// international units it takes its old width again.
TEST_F(MbPages, FeedWaterBlockFitsItsLabelsAfterALanguageOrUnitSwitch)
{
    NewProject("MB", "Mixed bed feed water block");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    for (const char* kind : {"MB", "MBCHECK", "RTUMB"})
    {
        SCOPED_TRACE(kind);
        if (std::string(kind) == "RTUMB")
        {
            ChooseKind(kind);
            ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        }
        else
            ASSERT_NE(ResinsPageOfKind(kind), nullptr);
        auto blocks = pagetest::FindAll<FeedWaterSpecification>(CurrentPage());
        ASSERT_EQ(blocks.size(), 1u);
        FeedWaterSpecification* block = blocks.front();
        const int english = block->GetSize().x;
        auto whole = [&](const std::string& where) {
            pagetest::Idle();
            ASSERT_NE(block->GetSizer(), nullptr);
            EXPECT_GE(block->GetSize().x, block->GetSizer()->GetMinSize().x) << where;
            // Every label and unit stands within the block.
            for (wxStaticText* text : pagetest::FindAll<wxStaticText>(block))
                EXPECT_LE(text->GetRect().GetRight(), block->GetClientSize().x) << where << ": " << text->GetLabel();
        };
        SwitchLanguage("de");
        whole("German");
        Screenshot(std::string("resins-and-regenerants-feed-water-de-") + kind);
        SwitchUnits("us");
        whole("German, US units");
        SwitchUnits("iso");
        SwitchLanguage("en");
        whole("English");
        EXPECT_EQ(block->GetSize().x, english);
    }
}

TEST_F(MbPages, FeedWaterSpecificationOnEveryResinsPage)
{
    NewProject("MB", "Mixed bed feed water");
    EnterFeed();
    auto block = [&]() -> FeedWaterSpecification* {
        auto blocks = pagetest::FindAll<FeedWaterSpecification>(CurrentPage());
        return blocks.size() == 1 ? blocks.front() : nullptr;
    };
    ASSERT_NE(WalkTo("Resins and regenerants"), nullptr);
    FeedWaterSpecification* feed = block();
    ASSERT_NE(feed, nullptr);
    auto field = [&](const char* key) { return pagetest::FindByName(feed, key); };
    // The block lies below the resins: scrolled into view for the pictures.
    auto showBlock = [&]() {
        int unit = 1;
        Page()->GetScrollPixelsPerUnit(nullptr, &unit);
        const int y = Page()->CalcUnscrolledPosition(feed->GetScreenPosition() - Page()->GetScreenPosition()).y;
        Page()->Scroll(0, std::max(0, y - 300) / std::max(1, unit));
        pagetest::Idle();
    };
    ASSERT_NE(field("project/lz"), nullptr);
    ASSERT_NE(field("project/wbrutto"), nullptr);
    // One line unless the engineer says otherwise; none is taken as one.
    EXPECT_EQ(pagetest::Shown(field("project/nlines")), "1");
    pagetest::TypeAndEnter(field("project/nlines"), "0");
    pagetest::Idle();
    EXPECT_EQ(ModuleProject()->FindDetail("project/nlines")->GetLongValue(), 1);
    pagetest::TypeAndEnter(field("project/nlines"), "2");
    pagetest::Idle();
    EXPECT_EQ(ModuleProject()->FindDetail("project/nlines")->GetLongValue(), 2);
    // Flow and running time give the volume through the design calculation.
    pagetest::TypeAndEnter(field("project/qbrutto"), "40");
    pagetest::TypeAndEnter(field("project/lz"), "100");
    pagetest::Idle();
    EXPECT_NEAR(Value("project/qbrutto"), 40.0, 1e-9);
    EXPECT_NEAR(Value("project/wbrutto"), 4000.0, 1e-6);
    EXPECT_NEAR(Number(field("project/wbrutto")), 4000.0, 0.5);
    showBlock();
    Screenshot("resins-and-regenerants-feed-water");

    // Without flow and volume (typed, not even confirmed) nothing relates the line: the engineer
    // stays on the page and is told why.
    pagetest::Record().Clear();
    pagetest::Record().answer = wxYES;
    pagetest::Type(field("project/qbrutto"), "0");
    pagetest::Type(field("project/wbrutto"), "0");
    ChoosePage("Filter dimensioning");
    EXPECT_EQ(CurrentLabel(), "Resins and regenerants");
    ASSERT_FALSE(pagetest::Record().messages.empty());
    EXPECT_TRUE(pagetest::Record().messages.back().StartsWith("Check end point"));
    EXPECT_TRUE(pagetest::Record().messages.back().Contains("Feed water specification is missing"))
        << pagetest::Record().messages.back();
    feed = block();
    ASSERT_NE(feed, nullptr);
    pagetest::Type(field("project/wbrutto"), "4000");
    pagetest::TypeAndEnter(field("project/qbrutto"), "40");
    pagetest::Idle();
    EXPECT_NEAR(Value("project/wbrutto"), 4000.0, 1e-6);
    pagetest::Record().Clear();
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    EXPECT_EQ(CurrentLabel(), "Filter dimensioning");

    // A check rates the installed bed for a flow: no running time or volume in its block.
    ChooseKind("MBCHECK");
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    feed = block();
    ASSERT_NE(feed, nullptr);
    EXPECT_EQ(field("project/lz"), nullptr);
    EXPECT_EQ(field("project/wbrutto"), nullptr);
    EXPECT_EQ(pagetest::Shown(field("project/nlines")), "2");
    showBlock();
    Screenshot("resins-and-regenerants-check-feed-water");
    // No volumes installed yet: the check's calculation says so, which is not this block's.
    pagetest::Record().Clear();

    // The rental unit's page has the whole block.
    ChooseKind("RTUMB");
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    feed = block();
    ASSERT_NE(feed, nullptr);
    EXPECT_NE(field("project/lz"), nullptr);
    showBlock();
    Screenshot("resins-and-regenerants-rental-unit-feed-water");
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The resins page shows its figures in six significant digits (the check's safety factors in
// two decimals): an end point of 0.12345 uS/cm and an acid of 31.2345 % read as typed, on the
// design's page and on the check's.
TEST_F(MbPages, ResinsPageFiguresInSixSignificantDigits)
{
    NewProject("MB", "Mixed bed figures");
    EnterFeed();
    for (const char* kind : {"MB", "MBCHECK"})
    {
        SCOPED_TRACE(kind);
        ASSERT_NE(ResinsPageOfKind(kind), nullptr);
        const std::pair<const char*, const char*> typed[] = {{"step/wqlf", "0.12345"}, {"stepcomp/konz.d", "31.2345"},
                                                             {"step/bv.fast.in", "5.25"}};
        for (const auto& [key, text] : typed)
        {
            wxWindow* field = pagetest::FindByName(CurrentPage(), key);
            ASSERT_NE(field, nullptr) << key;
            pagetest::TypeAndEnter(field, text);
            pagetest::Idle();
            EXPECT_EQ(pagetest::Shown(pagetest::FindByName(CurrentPage(), key)), text) << key;
        }
        EXPECT_NEAR(Value("stepcomp/konz.d", 1, -1, -1, 1), 31.2345, 1e-9);
        if (kind[2] == 'C')
        {
            EXPECT_EQ(pagetest::Shown(pagetest::FindByName(CurrentPage(), "compcomp/sf")), "1.00");
        }
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The design's safety factors and resin ratio are stated in hundredths, trailing zeros included:
// a factor of 1 reads "1.00", a ratio of 1.5 "1.50".
TEST_F(MbPages, ResinsPageSafetyFactorsAndRatioKeepTheirDecimals)
{
    ASSERT_NE(OpenSample("MB"), 0);
    ModuleProject()->FindDetail("compcomp/sf", 1, 1, 1, 1)->SetValue(1.0);
    ModuleProject()->FindDetail("compcomp/sf", 1, 1, 1, 2)->SetValue(1.1);
    ModuleProject()->FindDetail("step/ratio.sac.sba", 1)->SetValue(1.5);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(pagetest::Shown(Page()->FindField("compcomp/sf", 1, 1)), "1.00");
    EXPECT_EQ(pagetest::Shown(Page()->FindField("compcomp/sf", 1, 2)), "1.10");
    EXPECT_EQ(pagetest::Shown(Page()->FindField("step/ratio.sac.sba", 1)), "1.50");
    // Typed, the factor is shown so again.
    pagetest::TypeAndEnter(Page()->FindField("compcomp/sf", 1, 2), "1.2");
    pagetest::Idle();
    EXPECT_EQ(pagetest::Shown(Page()->FindField("compcomp/sf", 1, 2)), "1.20");
    EXPECT_NEAR(Value("compcomp/sf", 1, 1, 1, 2), 1.2, 1e-12);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// Each figure of the regeneration table stands whole in its field, six significant digits
// included: an acid of 31.2345 % reads so on the design's page and on the check's, not cut to
// "31.23".
TEST_F(MbPages, ResinsPageRegenerationFiguresStandWholeInTheirFields)
{
    NewProject("MB", "Mixed bed figures whole");
    EnterFeed();
    struct Figure
    {
        const char* key;
        int component;
        double stored;
    };
    const Figure figures[] = {{"stepcomp/rmb", 1, 180.123},     {"stepcomp/rmb", 2, 180.765},
                              {"stepcomp/konz.d", 1, 31.2345},  {"stepcomp/konz.d", 2, 48.7654},
                              {"stepcomp/konz.a1", 1, 5.12345}, {"stepcomp/konz.a1", 2, 4.12345},
                              {"stepcomp/reg.temp", 2, 35.1234}, {"stepcomp/bv.ww.in", 1, 5.67891},
                              {"stepcomp/bv.ww.in", 2, 5.67891}, {"step/bv.fast.in", -1, 12.3456},
                              {"step/t.bw", -1, 15.1234},       {"step/bw.temp", -1, 20.1234}};
    for (const char* kind : {"MB", "MBCHECK"})
    {
        SCOPED_TRACE(kind);
        ASSERT_NE(ResinsPageOfKind(kind), nullptr);
        for (const Figure& f : figures)
        {
            DetailData* d = ModuleProject()->FindDetail(f.key, 1, -1, -1, f.component);
            ASSERT_NE(d, nullptr) << f.key;
            d->SetValue(f.stored);
        }
        ASSERT_NE(Page(), nullptr);
        Page()->TransferDetailsToWindow();
        pagetest::Idle();
        int found = 0;
        for (const Figure& f : figures)
        {
            SCOPED_TRACE(std::string(f.key) + " component " + std::to_string(f.component));
            VtTextCtrl* field = Page()->FindField(f.key, 1, f.component);
            if (!field)
                continue;
            ++found;
            // The field's frame and inner margin take some 10 pixels on either side of the text.
            const wxString shown = field->GetValue();
            EXPECT_GE(field->GetSize().x, field->GetTextExtent(shown).x + 2 * field->FromDIP(10))
                << "\"" << shown << "\" cut in a field " << field->GetSize().x << " px wide";
        }
        EXPECT_GE(found, 8);
        EXPECT_EQ(pagetest::Shown(Page()->FindField("stepcomp/konz.d", 1, 1)), "31.2345");
        pagetest::ScrollIntoView(Page()->FindField("step/bw.temp", 1));
        EXPECT_TRUE(Screenshot(std::string("resins-and-regenerants-figures-whole-") + kind));
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The design's resins page reads from the top: the resins and, beside them or below where the
// page is narrow, the end point; then the feed water, the kind of regeneration and its figures.
TEST_F(MbPages, ResinsPageBoxesStandInTheirOrder)
{
    NewProject("MB", "Mixed bed boxes");
    EnterFeed();
    ASSERT_NE(WalkTo("Resins and regenerants"), nullptr);
    auto top = [this](const wxString& title) {
        for (wxStaticBox* box : pagetest::FindAll<wxStaticBox>(CurrentPage()))
            if (box->GetLabel() == title)
                return box->GetScreenPosition().y;
        ADD_FAILURE() << "no box " << title;
        return -1;
    };
    // The feed water block is found by its class; its box holds nothing else.
    const auto blocks = pagetest::FindAll<FeedWaterSpecification>(CurrentPage());
    ASSERT_EQ(blocks.size(), 1u);
    const int feed = blocks.front()->GetScreenPosition().y;
    const int resins = top("Resin selection"), end = top("End point"), regeneration = top("Regeneration parameter");
    EXPECT_LE(resins, end);
    EXPECT_LT(end, feed);
    EXPECT_LT(feed, regeneration);
}

// In a window wide enough for both, the end point's box takes what width the top row leaves
// beside the resins; every box, and the row itself, stands 3 pixels from its neighbours; the feed
// water and the regeneration parameters are row-wise boxes.
TEST_F(MbPages, ResinsPageBoxesKeepTheirBordersAndTheEndPointTakesTheRowsSpareWidth)
{
    NewProject("MB", "Mixed bed box borders");
    EnterFeed();
    ASSERT_NE(WalkTo("Resins and regenerants"), nullptr);
    Window()->SetSize(2600, 1200);
    SettleWindowSize();
    pagetest::ExpectResinsPageBoxesLaidOut(CurrentPage(), false);
}

// The cells inside the grids of each kind's resins page: the resins' grid without gaps, the
// design's resin choice beside its product button, empty cells of 5 x 5, the buttons' and the
// regenerant choices' borders.
TEST_F(MbPages, ResinsPageGridCellsStandAsEachKindsPageHasThem)
{
    NewProject("MB", "Mixed bed grid cells");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    const std::pair<const char*, pagetest::ResinsPageKind> kinds[] = {{"MB", pagetest::ResinsPageKind::Design},
                                                                      {"MBCHECK", pagetest::ResinsPageKind::Check},
                                                                      {"RTUMB", pagetest::ResinsPageKind::ReadyToUse}};
    for (const auto& [kind, layout] : kinds)
    {
        SCOPED_TRACE(kind);
        ChooseKind(kind);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        pagetest::ExpectResinsPageGridCells(CurrentPage(), layout);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// On the mixed bed's own resins page and on the check's, which are built with the same helpers,
// every unit label of the end point and of the regeneration figures stands centred beside its
// figure on a border of 3 to its left, its right and below, none above.
TEST_F(MbPages, ResinsPageUnitLabelsStandOnTheirSidesAndBelow)
{
    NewProject("MB", "Mixed bed unit borders");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    const char* const units[] = {"[uS/cm]", "[MOhm cm]", "[ppb SiO2]", "[g/l]", "[%]", "[BV]", "[min]"};
    for (const char* kind : {"MB", "MBCHECK"})
    {
        SCOPED_TRACE(kind);
        ChooseKind(kind);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        for (const char* unit : units)
        {
            SCOPED_TRACE(unit);
            int seen = 0;
            for (wxStaticText* text : pagetest::FindAll<wxStaticText>(CurrentPage()))
            {
                if (text->GetLabel() != unit || !text->GetContainingSizer())
                    continue;
                // The feed water's block is a panel of its own; its units are not the page's.
                if (dynamic_cast<FeedWaterSpecification*>(text->GetParent()))
                    continue;
                wxSizerItem* item = text->GetContainingSizer()->GetItem(text);
                ASSERT_NE(item, nullptr);
                EXPECT_EQ(item->GetFlag() & wxALL, wxLEFT | wxRIGHT | wxBOTTOM);
                EXPECT_TRUE(item->GetFlag() & wxALIGN_CENTER_VERTICAL);
                EXPECT_EQ(item->GetBorder(), 3);
                ++seen;
            }
            EXPECT_GT(seen, 0);
        }
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Silica is held in mg/l and shown in ppb, as its row's unit says, on the resins page of every
// kind: the catalogue's 0.01 and 0.02 mg/l stand as 10 and 20 ppb SiO2, a typed ppb figure is
// stored in mg/l, and the requested silica keeps within the catalogue's 0 to 1 mg/l as ppb.
TEST_F(MbPages, SilicaEndPointIsShownInPpbAndStoredInMgPerLitre)
{
    NewProject("MB", "Mixed bed silica in ppb");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    struct Case
    {
        const char* kind;
        double permissible; // mg/l, the catalogue's for the kind's default resin (0: as rated)
    };
    for (const Case& c : {Case{"MB", 0.01}, Case{"MBCHECK", 0.0}, Case{"RTUMB", 0.02}})
    {
        SCOPED_TRACE(c.kind);
        ChooseKind(c.kind);
        if (std::string(c.kind) == "MBCHECK")
            for (int k = 1; k <= 2; ++k)
                ModuleProject()->FindDetail("compcomp/vol", 1, 1, 1, k)->SetValue(k == 1 ? 1000.0 : 1500.0);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        if (c.permissible > 0.0)
        {
            ASSERT_NEAR(Value("step/wqsio2.info", 1), c.permissible, 1e-12);
        }
        ASSERT_GT(Value("step/wqsio2.info", 1), 0.0);
        VtTextCtrl* permissible = Page()->FindField("step/wqsio2.info", 1);
        VtTextCtrl* requested = Page()->FindField("step/wqsio2", 1);
        ASSERT_NE(permissible, nullptr);
        ASSERT_NE(requested, nullptr);
        EXPECT_NEAR(Number(permissible), Value("step/wqsio2.info", 1) * 1000.0, 1e-4);
        EXPECT_NEAR(Number(requested), Value("step/wqsio2", 1) * 1000.0, 1e-4);
        EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "[ppb SiO2]"), nullptr);
        auto* limits = dynamic_cast<DoubleValidator*>(requested->GetValidator());
        ASSERT_NE(limits, nullptr);
        EXPECT_NEAR(limits->GetMinValue(), 0.0, 1e-12);
        EXPECT_NEAR(limits->GetMaxValue(), 1000.0, 1e-9);
        pagetest::TypeAndEnter(requested, "35");
        pagetest::Idle();
        EXPECT_NEAR(Value("step/wqsio2", 1), 0.035, 1e-12);
        EXPECT_NEAR(Number(Page()->FindField("step/wqsio2", 1)), 35.0, 1e-9);
        for (const auto& e : pagetest::Record().handlerErrors)
            ADD_FAILURE() << e;
        pagetest::Record().Clear();
    }
    Screenshot("resins-and-regenerants-silica-in-ppb");
}

// A new design's permissible silica is bounded by 0 alone as the resins page opens, whatever
// the anion resin; an anion resin chosen on the page bounds it by that resin's purest water
// (10 ppb), while the permissible conductivity keeps the bounds it opened with.
TEST_F(MbPages, DesignPermissibleSilicaIsBoundByTheAnionResinOnceOneIsChosen)
{
    NewProject("MB", "Mixed bed permissible silica");
    EnterFeed();
    ASSERT_NE(WalkTo("Resins and regenerants"), nullptr);
    ASSERT_NE(Page(), nullptr);
    VtTextCtrl* silica = Page()->FindField("step/wqsio2.info", 1);
    VtTextCtrl* conductivity = Page()->FindField("step/wqlf.info", 1);
    ASSERT_NE(silica, nullptr);
    ASSERT_NE(conductivity, nullptr);
    const std::string anion = wxString(ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, 2)->GetStringValue()).ToStdString();
    ASSERT_GT(Settings::GetSetting("MB", "wqsio2.init", "-", anion, "-").GetDoubleValue(), 0.0);
    EXPECT_DOUBLE_EQ(pagetest::MinimumOf(silica), 0.0);
    const double lowest = pagetest::MinimumOf(conductivity), highest = pagetest::MaximumOf(conductivity);
    // Opened again: still 0.
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    silica = Page()->FindField("step/wqsio2.info", 1);
    EXPECT_DOUBLE_EQ(pagetest::MinimumOf(silica), 0.0);
    auto* choice = dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), "resin2"));
    ASSERT_NE(choice, nullptr);
    ASSERT_GT(choice->GetCount(), 1u);
    const wxString other = choice->GetString(choice->GetSelection() == 0 ? 1 : 0);
    ASSERT_TRUE(pagetest::Choose(choice, other));
    pagetest::Idle();
    ASSERT_EQ(ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, 2)->GetStringValue(), other);
    silica = Page()->FindField("step/wqsio2.info", 1);
    conductivity = Page()->FindField("step/wqlf.info", 1);
    // The catalogue's purest water of the resin in mg/l, shown in ppb.
    EXPECT_NEAR(pagetest::MinimumOf(silica),
                Settings::GetSetting("MB", "wqsio2.init", "-", other.ToStdString(), "-").GetDoubleValue() * 1000.0, 1e-9);
    EXPECT_DOUBLE_EQ(pagetest::MinimumOf(conductivity), lowest);
    EXPECT_DOUBLE_EQ(pagetest::MaximumOf(conductivity), highest);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A resin or regenerant chosen anew on a new design's or the check's resins page sets the status
// back to the page: whatever the later pages had reached was rated for the bed as it was. A
// resin, and an installed bed's regenerant, set the highest status back too; a designed bed's
// regenerant keeps it, as the bed has just been designed with the new regenerant.
TEST_F(MbPages, ResinsPageChoiceSetsTheStatusLevelsToThePage)
{
    for (const char* kind : {"MB", "MBCHECK"})
    {
        SCOPED_TRACE(kind);
        NewProject("MB", wxString("Mixed bed choices ") + kind);
        EnterFeed();
        ChooseKind(kind);
        for (int k = 1; k <= 2; ++k)
            ModuleProject()->FindDetail("compcomp/vol", 1, 1, 1, k)->SetValue(k == 1 ? 1000.0 : 1500.0);
        // The catalogue holds one caustic, which cannot be chosen anew.
        for (const char* name : {"resin1", "resin2", "regenerant1"})
        {
            SCOPED_TRACE(name);
            ASSERT_NE(ChoosePage("Arrangement"), nullptr);
            ModuleProject()->ResetStatus(5);
            ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
            ASSERT_EQ(ModuleProject()->GetHighStatus(), 5);
            auto* choice = dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), name));
            ASSERT_NE(choice, nullptr);
            ASSERT_GT(choice->GetCount(), 1u);
            const wxString before = choice->GetStringSelection();
            const wxString other = choice->GetString(choice->GetSelection() == 0 ? 1 : 0);
            pagetest::Record().Clear();
            ASSERT_TRUE(pagetest::Choose(choice, other));
            pagetest::Idle();
            EXPECT_EQ(ModuleProject()->GetStatus(), 3);
            const bool designedRegenerant = std::string(kind) == "MB" && std::string(name) == "regenerant1";
            EXPECT_EQ(ModuleProject()->GetHighStatus(), designedRegenerant ? 5 : 3);
            if (designedRegenerant)
                EXPECT_EQ(ModuleProject()->FindDetail("stepcomp/rm", 1, -1, -1, 1)->GetStringValue(), other);
            for (const auto& e : pagetest::Record().handlerErrors)
                ADD_FAILURE() << e;
            // The next choice is made on the bed as it was.
            ASSERT_TRUE(pagetest::Choose(choice, before));
            pagetest::Idle();
        }
    }
}

// A resin, a regenerant and a switch of the resins page take in what the page's fields hold,
// typed without Enter, before they design or store: the typed figure is neither lost nor shown
// back as it stood. A rental unit's page takes in its requested silica before its new resin.
TEST_F(MbPages, ResinsPageChoicesTakeInWhatWasTypedWithoutEnter)
{
    struct Case
    {
        const char* kind;
        const char* key; // the field typed into
        int component;
        double stored; // the stored figure per shown one
        std::vector<const char*> controls; // each chosen anew and back again
    };
    const Case cases[] = {
        {"MB", "stepcomp/bv.ww.in", 1, 1.0,
         {"resin1", "resin1", "resin2", "resin2", "regenerant1", "regenerant1", "cyclerinse", "cyclerinse"}},
        {"MBCHECK", "stepcomp/bv.ww.in", 1, 1.0,
         {"resin1", "resin1", "resin2", "resin2", "regenerant1", "regenerant1", "cyclerinse", "cyclerinse"}},
        {"RTUMB", "step/wqsio2", -1, 1e-3, {"resin1", "resin1"}}, // ppb shown, mg/l stored
        {"RTUMB", "step/wqlf", -1, 1.0, {"resin1", "resin1"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        NewProject("MB", wxString("Mixed bed typed before a choice ") + c.kind);
        EnterFeed();
        pagetest::Record().answer = wxNO;
        ChooseKind(c.kind);
        // A bed whose resins are installed (the rental unit is sized on its filter page).
        for (int k = 1; k <= 2 && c.component > 0; ++k)
            ModuleProject()->FindDetail("compcomp/vol", 1, 1, 1, k)->SetValue(k == 1 ? 1000.0 : 1500.0);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        double typed = Value(c.key, 1, -1, -1, c.component) / c.stored;
        ASSERT_FALSE(std::isnan(typed));
        for (const char* name : c.controls)
        {
            SCOPED_TRACE(name);
            VtTextCtrl* field = Page()->FindField(c.key, 1, c.component);
            ASSERT_NE(field, nullptr);
            typed += 0.5;
            pagetest::Type(field, wxString::FromCDouble(typed, 1));
            wxWindow* control = pagetest::FindByName(CurrentPage(), name);
            ASSERT_NE(control, nullptr);
            if (auto* box = dynamic_cast<wxCheckBox*>(control))
                pagetest::SetChecked(box, !box->GetValue());
            else if (auto* list = dynamic_cast<wxChoice*>(control))
            {
                ASSERT_GT(list->GetCount(), 1u);
                ASSERT_TRUE(pagetest::Choose(list, list->GetString(list->GetSelection() == 0 ? 1 : 0)));
            }
            pagetest::Idle();
            EXPECT_NEAR(Value(c.key, 1, -1, -1, c.component), typed * c.stored, 1e-9);
            double shown = 0.0;
            EXPECT_TRUE(field->GetValue().ToCDouble(&shown)) << field->GetValue();
            EXPECT_NEAR(shown, typed, 1e-9);
        }
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The resin, acid, progressive regeneration and adopted end point chosen on the sample are
// marked, asked for at Close, saved and found again after reopening.
TEST_F(MbPages, ResinsPageChoicesAreSavedAndFoundAfterReopening)
{
    ASSERT_NE(OpenSample("MB"), 0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    pagetest::ExpectResinsPageChoicesSaved(*this, "MB SBA type 1 macro 1");
}

// On the design's resins page a resin or a regenerant is taken in with the whole page and designs
// at once; progressive regeneration switched sets the dilutions and marks the window, the design
// follows with the next Enter.
TEST_F(MbPages, ResinsPageProgressiveLeavesTheDesignToTheNextEnter)
{
    ASSERT_NE(OpenSample("MB"), 0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    // Progressive regeneration is offered for sulphuric acid.
    if (pagetest::Shown(pagetest::FindByName(CurrentPage(), "regenerant1")) != "H2SO4")
    {
        ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "regenerant1"), "H2SO4"));
    }
    pagetest::Idle();
    using Use = pagetest::ResinsPageControl::Use;
    DetailData* result = ModuleProject()->FindDetail("compcomp/nk", 1, 1, 1, 2);
    ASSERT_NE(result, nullptr);
    pagetest::ExpectResinsPageDesignsWhereItsControlsSay(*this,
                                                         {{"progressive", Use::Tick, false},
                                                          {"progressive", Use::Tick, false},
                                                          {"resin2", Use::Other, true},
                                                          {"regenerant1", Use::Same, true},
                                                          {"regenerant2", Use::Same, true},
                                                          {"cyclerinse", Use::Tick, true},
                                                          {"bwsep.demi", Use::Tick, true},
                                                          {"adopt.conductivity", Use::Press, false},
                                                          {"adopt.silica", Use::Press, false}},
                                                         *result, "stepcomp/rmb");
}

// A regenerant chosen on the mixed bed's resins page, another one or the same, ends at the page:
// its handler designs and shows the page and hands the choice on to no window around it.
TEST_F(MbPages, ResinsPageRegenerantChoicesEndAtThePage)
{
    ASSERT_NE(OpenSample("MB"), 0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    ASSERT_NE(Page(), nullptr);
    ASSERT_NE(Page()->GetParent(), nullptr);
    auto arrived = std::make_shared<std::vector<wxObject*>>();
    Page()->GetParent()->Bind(wxEVT_CHOICE, [arrived](wxCommandEvent& e) {
        arrived->push_back(e.GetEventObject());
        e.Skip();
    });
    for (const char* name : {"regenerant1", "regenerant2"})
    {
        SCOPED_TRACE(name);
        auto* choice = dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), name));
        ASSERT_NE(choice, nullptr);
        const int own = choice->GetSelection();
        ASSERT_GE(own, 0);
        arrived->clear();
        if (choice->GetCount() > 1)
        {
            ASSERT_TRUE(pagetest::Choose(choice, own == 0 ? 1 : 0));
        }
        ASSERT_TRUE(pagetest::Choose(choice, own));
        pagetest::Idle();
        EXPECT_EQ(std::count(arrived->begin(), arrived->end(), choice), 0);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A new design is offered only the resins whose catalogue maximum temperature the feed does not
// exceed: at 40 degC both resins of each kind, at 70 degC no anion resin (the catalogue's stand
// 60 degC). A stored resin not offered for the water gives way to the catalogue's default of
// those offered, none when none is, so that the design does not size the bed with it.
TEST_F(MbPages, ResinsPageOffersTheDesignOnlyTheResinsRatedForTheFeedTemperature)
{
    NewProject("MB", "Mixed bed feed temperature");
    EnterFeed();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(WalkTo("Arrangement"), nullptr);
    auto offered = [](wxWindow* window) {
        std::string all;
        if (auto* choice = dynamic_cast<wxChoice*>(window))
            for (unsigned i = 0; i < choice->GetCount(); ++i)
                all += choice->GetString(i).utf8_string() + "\n";
        return all;
    };
    auto resin = [&](int k) { return ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, k)->GetStringValue(); };
    struct Case
    {
        double temperature;
        const char* cation;
        const char* anion;
        const char* anionOpened;
    };
    const Case cases[] = {
        {40.0, "MB SAC gel 1\nMB SAC macro 1\n", "MB SBA type 1 gel 1\nMB SBA type 1 macro 1\n", "MB SBA type 1 macro 1"},
        {70.0, "MB SAC gel 1\nMB SAC macro 1\n", "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.temperature << " C");
        ASSERT_NE(ChoosePage("Arrangement"), nullptr);
        for (long liquid : {0L, 1L})
            ModuleProject()->FindLiquidDetail("liquid/temp", liquid)->SetValue(c.temperature);
        ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, 2)->SetValue(wxString("MB SBA type 1 macro 1"));
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        pagetest::Idle();
        auto* cation = dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), "resin1"));
        auto* anion = dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), "resin2"));
        ASSERT_NE(cation, nullptr);
        ASSERT_NE(anion, nullptr);
        EXPECT_EQ(offered(cation), c.cation);
        EXPECT_EQ(offered(anion), c.anion);
        EXPECT_EQ(cation->GetStringSelection(), resin(1));
        EXPECT_EQ(resin(2), c.anionOpened);
        EXPECT_EQ(anion->GetStringSelection(), c.anionOpened);
        // The resin given up for the warmer feed is named with both temperatures in the page's
        // messages; one the feed does not exceed is not.
        std::string named;
        if (auto* list = Panel()->GetMessageList())
            for (const wxString& line : list->GetStrings())
                if (line.Contains("MB SBA type 1 macro 1"))
                    named += line.utf8_string() + "\n";
        if (c.temperature > 60.0)
        {
            EXPECT_NE(named.find("60 °C"), std::string::npos) << named;
            EXPECT_NE(named.find("70 °C"), std::string::npos) << named;
        }
        else
            EXPECT_EQ(named, "");
        // The product information stays beside each choice, and asks also while the column
        // holds no resin.
        wxWindow* info = pagetest::FindByName(CurrentPage(), "product.info.2");
        ASSERT_NE(info, nullptr);
        pagetest::Record().Clear();
        pagetest::Record().answer = wxNO;
        pagetest::Click(info);
        pagetest::Idle();
        EXPECT_EQ(pagetest::Record().messages.size(), 1u);
        pagetest::Record().answer = wxYES;
    }
}

// The design's resins page opened on a project short of it sets the project to this page's
// level. The project's changed flag is marked first and then assigned by the acid's dilution
// rule the page runs while it is built: an opening that keeps the dilution scheme leaves the
// flag clear, one that switches it (here the stored scheme is one sulphuric acid cannot keep)
// leaves it set. (What closing asks to save is the project window's mark, not this flag.)
TEST_F(MbPages, OpeningTheResinsPageShortOfItMarksTheProjectAtItsLevel)
{
    NewProject("MB", "Resins page opened short of it");
    EnterFeed();
    struct Case
    {
        long reached;
        bool progressiveStored;
        bool changed;
    };
    for (const Case c : {Case{1L, false, false}, Case{2L, false, false}, Case{1L, true, true}})
    {
        SCOPED_TRACE(c.reached);
        ASSERT_NE(ChoosePage("Arrangement"), nullptr);
        ModuleProject()->ResetStatus(c.reached);
        ModuleProject()->FindDetail("stepcomp/rm", 1, -1, -1, 1)->SetValue(wxString("HCl"));
        ModuleProject()->FindDetail("stepcomp/progressive", 1, -1, -1, 1)->SetValue(c.progressiveStored);
        ModuleProject()->SetChanged(false);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        EXPECT_EQ(ModuleProject()->GetStatus(), 3);
        EXPECT_EQ(ModuleProject()->GetChanged(), c.changed);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A regenerant left empty is the first of its kind in the catalogue once the page is built; one
// chosen stays.
TEST_F(MbPages, AnEmptyRegenerantIsTheFirstOfItsKindWhenThePageIsBuilt)
{
    ASSERT_NE(OpenSample("MB"), 0);
    const std::vector<std::string> caustics = MasterDatabase::GetRegIds("MB", "A");
    ASSERT_FALSE(caustics.empty());
    const wxString acid = ModuleProject()->FindDetail("stepcomp/rm", 1, -1, -1, 1)->GetStringValue();
    ASSERT_FALSE(acid.empty());
    ModuleProject()->FindDetail("stepcomp/rm", 1, -1, -1, 2)->SetValue(wxString());
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    EXPECT_EQ(ModuleProject()->FindDetail("stepcomp/rm", 1, -1, -1, 2)->GetStringValue(),
              wxString::FromUTF8(caustics.front()));
    EXPECT_EQ(ModuleProject()->FindDetail("stepcomp/rm", 1, -1, -1, 1)->GetStringValue(), acid);
    auto* choice = dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), "regenerant2"));
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->GetStringSelection(), wxString::FromUTF8(caustics.front()));
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The bed's dilution fields and its resin ratio take entries by their own rules, on a page opened
// on each combination: the progressive box only with sulphuric acid, the second dilution and the
// first one's share only with progressive dilution, the ratio only once fixed by hand.
TEST_F(MbPages, ResinsPageOpensWithEachDilutionFieldInItsRulesState)
{
    ASSERT_NE(OpenSample("MB"), 0);
    DetailData* acid = ModuleProject()->FindDetail("stepcomp/rm", 1, -1, -1, 1);
    DetailData* progressive = ModuleProject()->FindDetail("stepcomp/progressive", 1, -1, -1, 1);
    DetailData* manual = ModuleProject()->FindDetail("step/use.manual.ratio", 1);
    ASSERT_TRUE(acid && progressive && manual);
    struct Case
    {
        const char* acid;
        bool progressive;
        bool manualRatio;
    };
    for (const Case& c : {Case{"H2SO4", true, false}, Case{"H2SO4", false, true}, Case{"HCl", false, false},
                          Case{"HCl", false, true}, Case{"H2SO4", true, true}})
    {
        SCOPED_TRACE(testing::Message() << c.acid << ", progressive " << c.progressive << ", ratio by hand "
                                        << c.manualRatio);
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        acid->SetValue(wxString(c.acid));
        progressive->SetValue(c.progressive);
        manual->SetValue(c.manualRatio);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        pagetest::Idle();
        for (const char* key : {"stepcomp/konz.a1.portion", "stepcomp/konz.a2", "stepcomp/konz.a2.portion"})
        {
            VtTextCtrl* field = Page()->FindField(key, 1, 1);
            ASSERT_NE(field, nullptr) << key;
            EXPECT_EQ(field->IsThisEnabled(), c.progressive) << key;
        }
        for (const char* key : {"stepcomp/konz.a1", "stepcomp/rmb"})
            if (VtTextCtrl* field = Page()->FindField(key, 1, 1))
            {
                EXPECT_TRUE(field->IsThisEnabled()) << key;
            }
        auto* box = dynamic_cast<wxCheckBox*>(pagetest::FindByName(CurrentPage(), "progressive"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->IsThisEnabled(), wxString(c.acid) == "H2SO4");
        EXPECT_EQ(box->GetValue(), c.progressive);
        VtTextCtrl* ratio = Page()->FindField("step/ratio.sac.sba", 1);
        ASSERT_NE(ratio, nullptr);
        EXPECT_EQ(ratio->IsThisEnabled(), c.manualRatio);
    }
}

// The headings of the resins' tables are bold in the bold form of the font a plain label of the
// page shows, and drawn in it (the toolkit's width of a heading is its text's width in bold), as
// made and after a language switch and back; the rinse water's heading is underlined.
TEST_F(MbPages, ResinsPageHeadingsShowTheBoldFormOfTheLabelFont)
{
    NewProject("MB", "Mixed bed resins headings");
    EnterFeed();
    ASSERT_NE(WalkTo("Resins and regenerants"), nullptr);
    const char* const headings[] = {"Mixbed (Cation)", "Mixbed (Anion)", "SAC", "SBA"};
    for (const char* language : {"en_GB", "de_DE", "en_GB"})
    {
        SCOPED_TRACE(language);
        SwitchLanguage(language);
        pagetest::Idle();
        const auto labels = pagetest::FindAll<wxStaticText>(CurrentPage());
        auto* plain = dynamic_cast<wxStaticText*>(pagetest::FindByLabel(CurrentPage(), wxGetTranslation("Resin") + ":"));
        ASSERT_NE(plain, nullptr);
        EXPECT_NE(plain->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
        for (const char* english : headings)
        {
            SCOPED_TRACE(english);
            int found = 0;
            for (wxStaticText* label : labels)
            {
                wxString shown = label->GetLabel();
                shown.Replace("\n", " ");
                if (shown != wxGetTranslation(english))
                    continue;
                ++found;
                EXPECT_EQ(label->GetFont(), plain->GetFont().Bold());
                if (shown.length() >= 4 && !label->GetLabel().Contains("\n"))
                {
                    EXPECT_NEAR(label->GetBestSize().x, label->GetTextExtent(shown).x, 3);
                }
            }
            EXPECT_GT(found, 0);
        }
        // The row labels beside them stay plain.
        for (const char* english : {"Regenerant", "Safety factor", "1. Dilution"})
            if (wxWindow* label = pagetest::FindByLabel(CurrentPage(), wxGetTranslation(english) + ":"))
            {
                EXPECT_NE(label->GetFont().GetWeight(), wxFONTWEIGHT_BOLD) << english;
            }
        // The rinse water's heading is underlined in the page's font, and drawn in it.
        auto* rinse = dynamic_cast<wxStaticText*>(
            pagetest::FindByLabel(CurrentPage(), wxGetTranslation("Rinse water consumption")));
        ASSERT_NE(rinse, nullptr);
        ASSERT_NE(Page(), nullptr);
        EXPECT_TRUE(rinse->GetFont().GetUnderlined());
        EXPECT_EQ(rinse->GetFont(), Page()->GetFont().Underlined());
        EXPECT_NEAR(rinse->GetBestSize().x, rinse->GetTextExtent(rinse->GetLabel()).x, 3);
#ifdef __WXGTK3__
        EXPECT_TRUE(guitest::DrawnUnderlined(rinse));
#endif
    }
}

// A stored regenerant that differs from a catalogue entry only in case takes the catalogue's
// spelling, in the choice and in the project, so that the step's settings are found; one the
// catalogue does not offer at all gives way to the first regenerant listed. The entry taken is the
// last listed, so that a fall back to the first cannot pass for it.
TEST_F(MbPages, ResinsPageReplacesARegenerantNotOfferedUnderItsExactName)
{
    ASSERT_NE(OpenSample("MB"), 0);
    const struct
    {
        const char* name;
        int k;
        const char* regClass;
        bool listed;  // the stored name is the last entry in lower case, else a name not offered
    } cases[] = {{"regenerant1", 1, "C", true}, {"regenerant2", 2, "A", true},
                 {"regenerant1", 1, "C", false}, {"regenerant2", 2, "A", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + (c.listed ? " spelled otherwise" : " not offered"));
        const auto offered = KeptMasterCatalogue::GetRegenerants("MB", c.regClass);
        // The catalogue offers several acids and a single caustic.
        ASSERT_GT(offered.size(), c.k == 1 ? 1u : 0u);
        const wxString last = wxString::FromUTF8(offered.back().regid);
        ASSERT_NE(last.Lower(), last);
        const wxString expected = c.listed ? last : wxString::FromUTF8(offered.front().regid);
        DetailData* rm = ModuleProject()->FindDetail("stepcomp/rm", 1, -1, -1, c.k);
        ASSERT_NE(rm, nullptr);
        rm->SetValue(c.listed ? last.Lower() : wxString("not offered"));
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        auto* choice = dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), c.name));
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(choice->GetStringSelection(), expected);
        EXPECT_EQ(ModuleProject()->FindDetail("stepcomp/rm", 1, -1, -1, c.k)->GetStringValue(), expected);
        ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}
