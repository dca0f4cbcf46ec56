// The check's resin selection and arrangement: the resin columns and the resin written back,
// switches and portions stored without rating, and an arrangement changed on an installed line.
#include "VECPagesFixture.h"

namespace
{

// A full installed line (weak and strong cation, weak and strong anion, polisher): its resin
// columns are headed by their side and resin type, every resin choice has its product button
// beside it, the whole selection fits the page in English and German, and a resin the catalogue
// does not offer (or none) is replaced by the catalogue's default and written back.
TEST_F(VecPages, FullLineResinSelectionHeadsItsColumnsAndWritesTheOfferedResinBack)
{
    NewProject("VEC", "Full line");
    ASSERT_NE(Check(), nullptr);
    EnterFeed();
    VtPanel* arrangement = ChoosePage("Arrangement");
    ASSERT_NE(arrangement, nullptr);
    for (int id : {10312, 10332})
        pagetest::SetChecked(pagetest::FindById(arrangement, id), true);
    if (!Check()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue())
        pagetest::SetChecked(pagetest::FindById(arrangement, 10340), true);
    pagetest::Idle();
    ASSERT_EQ(Check()->FindDetail("arrangement/cap.config.c")->GetStringValue(), "WAC-SAC");
    ASSERT_EQ(Check()->FindDetail("arrangement/cap.config.a")->GetStringValue(), "WBA-SBA");
    ASSERT_NO_FATAL_FAILURE(ApplyArrangementAndComeBack());
    DetailData* strongAnion = ResinOf(Check(), "SBA");
    DetailData* weakCation = ResinOf(Check(), "WAC");
    ASSERT_NE(strongAnion, nullptr);
    ASSERT_NE(weakCation, nullptr);
    strongAnion->SetValue(wxString("Resin no longer made"));
    weakCation->SetValue(wxString());

    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    EXPECT_EQ(strongAnion->GetStringValue(), "SBA type 1 gel 1");
    EXPECT_EQ(weakCation->GetStringValue(), "WAC macro 1");
    // The polisher offers the catalogue's polisher resins, its default chosen.
    for (const auto& [id, shown] : {std::pair{10401, "WAC macro 1"}, std::pair{10404, "SBA type 1 gel 1"},
                                    std::pair{10405, "SAC gel 1"}})
    {
        auto* choice = dynamic_cast<wxChoice*>(pagetest::FindById(page, id));
        ASSERT_NE(choice, nullptr) << id;
        EXPECT_EQ(choice->GetStringSelection(), shown);
        for (unsigned i = 0; i < choice->GetCount(); ++i)
            EXPECT_FALSE(choice->GetString(i).Contains("Resin no longer made"));
    }

    for (const char* language : {"en_GB", "de_DE"})
    {
        SCOPED_TRACE(language);
        SwitchLanguage(language);
        page = CurrentPage();
        // The heads over the five columns in column order: side, then resin type.
        std::vector<wxString> heads, types;
        for (auto* text : pagetest::FindAll<wxStaticText>(page))
        {
            const wxString label = text->GetLabel();
            if (label == wxGetTranslation("Cation") || label == wxGetTranslation("Anion") ||
                label == wxGetTranslation("Polisher"))
                heads.push_back(label);
            if (label == "WAC" || label == "SAC" || label == "WBA" || label == "SBA")
                types.push_back(label);
        }
        const std::vector<wxString> sides = {wxGetTranslation("Cation"), wxGetTranslation("Cation"),
                                             wxGetTranslation("Anion"), wxGetTranslation("Anion"),
                                             wxGetTranslation("Polisher")};
        ASSERT_GE(heads.size(), 5u);
        EXPECT_EQ(std::vector<wxString>(heads.begin(), heads.begin() + 5), sides);
        ASSERT_GE(types.size(), 5u);
        EXPECT_EQ(std::vector<wxString>(types.begin(), types.begin() + 5),
                  (std::vector<wxString>{"WAC", "SAC", "WBA", "SBA", "SAC"}));
        // Each resin's product button stands beside its choice; the page scrolls sideways to the
        // last one.
        wxScrolledWindow* scroll = pagetest::FindAll<wxScrolledWindow>(page).front();
        scroll->Scroll(scroll->GetVirtualSize().x, 0);
        pagetest::Idle();
        for (int p = 0; p < 5; ++p)
        {
            wxWindow* choice = pagetest::FindById(page, 10401 + p);
            wxWindow* info = pagetest::FindById(page, 10473 + p);
            ASSERT_NE(choice, nullptr) << p;
            ASSERT_NE(info, nullptr) << p;
            EXPECT_EQ(choice->GetContainingSizer(), info->GetContainingSizer()) << p;
            // The choice is as wide as its longest name needs; the name it shows is all it
            // says, with no tip of its own.
            EXPECT_GE(choice->GetSize().x, choice->GetBestSize().x) << p;
            EXPECT_TRUE(choice->GetToolTipText().empty()) << p << ": " << choice->GetToolTipText();
            // The product button says what it does in the user's language.
            EXPECT_EQ(info->GetToolTipText(), wxGetTranslation("Show product information in Prodivo")) << p;
        }
        if (std::string(language) == "de_DE")
        {
            EXPECT_EQ(pagetest::FindById(page, 10474)->GetToolTipText(),
                      wxString::FromUTF8("Produktinformation in Prodivo anzeigen"));
        }
        EXPECT_LE(pagetest::FindById(page, 10477)->GetScreenRect().GetRight(), scroll->GetScreenRect().GetRight());
        EXPECT_EQ(pagetest::FindByLabel(page, "Product information"), nullptr);
        EXPECT_TRUE(Screenshot(std::string("resins-and-regenerants-full-line-") + language));
    }
    SwitchLanguage("en_GB");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The switches, progressive regeneration and the first portion of an installed line are stored
// as set, the status goes back to the page's, and nothing is rated until the next entry; the
// backwash and cycle-rinse switches show the messages again.
TEST_F(VecPages, InstalledLineSwitchesAndPortionsAreStoredWithoutRating)
{
    VtPanel* page = NewCompoundCationLine("Switches");
    ASSERT_NE(page, nullptr) << Errors();
    const std::vector<wxWindow*> volumes = RowCells("Active resin volume (as delivered)", 3);
    ASSERT_EQ(volumes.size(), 3u);
    for (std::size_t i = 0; i < volumes.size(); ++i)
        pagetest::TypeAndEnter(volumes[i], i == 0 ? "3000" : i == 1 ? "6000" : "15000");
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/qbrutto"), "100");
    ASSERT_TRUE(pagetest::Choose(pagetest::FindById(page, 10411), "H2SO4"));
    pagetest::Idle();
    ASSERT_GT(Value("project/lz"), 0.0) << Errors();
    const int cation = 1;
    const int weak = ComponentOf(Check(), "WAC")[0];
    ASSERT_GE(weak, 0);
    ASSERT_TRUE(Check()->FindDetail("step/progressive", cation)->GetBoolValue());
    // A rating would write the line's run time again.
    auto untouched = [this]
    {
        Check()->FindDetail("project/lz")->SetValue(-1.0);
        Check()->SetStatus(5);
        Check()->SetChanged(false);
    };
    struct Case
    {
        int id;
        const char* detail;
        int step;
    };
    for (const Case& c : {Case{10406, "step/neutral", cation}, Case{10417, "step/dilution.demi", weak},
                          Case{10430, "step/bwsep.demi", cation}, Case{10420, "step/cyclerinse", cation},
                          Case{10415, "step/progressive", cation}})
    {
        SCOPED_TRACE(c.detail);
        wxWindow* box = pagetest::FindById(page, c.id);
        if (!box) // the backwash rows belong to counter-current lines only
            continue;
        ASSERT_TRUE(box->IsEnabled());
        untouched();
        const bool before = Check()->FindDetail(c.detail, c.step)->GetBoolValue();
        pagetest::SetChecked(box, !before);
        pagetest::Idle();
        EXPECT_EQ(Check()->FindDetail(c.detail, c.step)->GetBoolValue(), !before) << Errors();
        EXPECT_EQ(Check()->GetStatus(), 3);
        EXPECT_TRUE(Check()->GetChanged());
        EXPECT_DOUBLE_EQ(Value("project/lz"), -1.0);
    }
    // Progressive regeneration off again, then on: the portions start from the catalogue; a
    // first portion of 30 % leaves 70 % for the second, stored and shown at once, unrated.
    if (!Check()->FindDetail("step/progressive", cation)->GetBoolValue())
    {
        pagetest::SetChecked(pagetest::FindById(page, 10415), true);
        pagetest::Idle();
    }
    ASSERT_TRUE(Check()->FindDetail("step/progressive", cation)->GetBoolValue());
    untouched();
    pagetest::TypeAndEnter(pagetest::FindById(page, 10413), "30");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", cation), 30.0) << Errors();
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", cation), 70.0);
    double shown = 0.0;
    EXPECT_TRUE(pagetest::Shown(pagetest::FindById(page, 10413)).ToCDouble(&shown));
    EXPECT_DOUBLE_EQ(shown, 30.0);
    EXPECT_EQ(Check()->GetStatus(), 3);
    EXPECT_TRUE(Check()->GetChanged());
    EXPECT_DOUBLE_EQ(Value("project/lz"), -1.0);
    // The next entry rates the line.
    pagetest::TypeAndEnter(volumes[1], "5000");
    pagetest::Idle();
    EXPECT_GT(Value("project/lz"), 0.0) << Errors();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The check's resins page rates the line as it is filled: a flow changed behind the page (by a
// file, or a page that rates nothing) gives the cycle the page opens with. Choosing the resin a
// position already holds rates the line again with what the page shows, volumes typed and not
// yet entered among it, and keeps the resin.
TEST_F(VecPages, ResinsPageRatesTheLineWhenFilledAndWhenTheSameResinIsChosenAgain)
{
    ASSERT_NE(NewArrangedLine("Rated when filled", [](wxWindow*) {}, {"6000", "15000"}, "100"), nullptr) << Errors();
    const double rated = Value("project/lz");
    ASSERT_GT(rated, 0.0) << Errors();
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    Check()->FindDetail("project/qbrutto")->SetValue(50.0);
    ASSERT_DOUBLE_EQ(Value("project/lz"), rated);
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    // Half the flow: the same beds last about twice as long.
    const double halfFlow = Value("project/lz");
    EXPECT_GT(halfFlow, 1.6 * rated) << Errors();
    EXPECT_LT(halfFlow, 2.4 * rated) << Errors();

    const std::vector<wxWindow*> volumes = RowCells("Active resin volume (as delivered)", 2);
    ASSERT_EQ(volumes.size(), 2u);
    pagetest::Type(volumes[0], "3000");
    pagetest::Type(volumes[1], "7500");
    auto* sac = dynamic_cast<wxChoice*>(pagetest::FindById(resins, 10402));
    ASSERT_NE(sac, nullptr);
    const wxString held = Check()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->GetStringValue();
    ASSERT_EQ(sac->GetStringSelection(), held);
    ASSERT_TRUE(pagetest::Choose(sac, sac->GetSelection()));
    EXPECT_DOUBLE_EQ(Value("compcomp/vol.total", 1, 1, 1, 1), 3000.0) << Errors();
    EXPECT_DOUBLE_EQ(Value("compcomp/vol.total", 2, 1, 1, 1), 7500.0) << Errors();
    // Half the resin: about half the cycle.
    EXPECT_LT(Value("project/lz"), 0.7 * halfFlow) << Errors();
    EXPECT_EQ(Check()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->GetStringValue(), held);
    EXPECT_EQ(sac->GetStringSelection(), held);
    // Shown in US units and in German, then back: the rating stays as it was.
    const double cycle = Value("project/lz");
    SwitchUnits("us");
    EXPECT_TRUE(Screenshot("resins-and-regenerants-us"));
    SwitchLanguage("de_DE");
    EXPECT_TRUE(Screenshot("resins-and-regenerants-de"));
    // The feed water block takes the width its German labels need: every label, field and unit
    // stands whole within it, and it within the box around it.
    const std::vector<FeedWaterSpecification*> blocks = pagetest::FindAll<FeedWaterSpecification>(CurrentPage());
    ASSERT_EQ(blocks.size(), 1u);
    for (wxWindow* part : blocks.front()->GetChildren())
    {
        SCOPED_TRACE(part->GetLabel().utf8_string());
        EXPECT_GE(part->GetSize().x, part->GetBestSize().x);
        EXPECT_LE(part->GetRect().GetRight(), blocks.front()->GetClientSize().x);
    }
    EXPECT_LE(blocks.front()->GetRect().GetRight(), blocks.front()->GetParent()->GetClientSize().x);
    SwitchLanguage("en_GB");
    SwitchUnits("iso");
    EXPECT_DOUBLE_EQ(Value("project/lz"), cycle);
    EXPECT_DOUBLE_EQ(Value("compcomp/vol.total", 2, 1, 1, 1), 7500.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The arrangement page rebuilds an installed line once, as it is left, and only when the line's
// shape differs from the one it found: a change undone on the page, or one of the polisher's
// process alone, keeps every resin volume and vessel figure the engineer entered.
TEST_F(VecPages, ArrangementChangesUndoneOrOfThePolisherKeepTheInstalledLine)
{
    ASSERT_NO_FATAL_FAILURE(NewLineWithPolisher("Installed line kept"));
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    ASSERT_TRUE(TypeThreeResinsAndFlow());
    // The vessels as installed.
    for (int s : {1, 2, 3})
    {
        Check()->FindDetail("filter/d", s, 1)->SetValue(1400.0 + 100.0 * s);
        Check()->FindDetail("filter/ds.gum", s, 1)->SetValue(3.0);
        Check()->FindDetail("compartment/h.cyl", s, 1, 1)->SetValue(2400.0 + 100.0 * s);
    }
    struct Figure
    {
        const char* key;
        int step, filter, compartment, component;
    };
    const Figure figures[] = {{"compcomp/vol.total", 1, 1, 1, 1}, {"compcomp/vol.total", 2, 1, 1, 1},
                              {"compcomp/vol.total", 3, 1, 1, 1}, {"filter/d", 1, 1, -1, -1},
                              {"filter/d", 2, 1, -1, -1},         {"filter/d", 3, 1, -1, -1},
                              {"filter/ds.gum", 1, 1, -1, -1},    {"compartment/h.cyl", 1, 1, 1, -1},
                              {"compartment/h.cyl", 2, 1, 1, -1}, {"compartment/h.cyl", 3, 1, 1, -1},
                              {"project/qbrutto", -1, -1, -1, -1}};
    std::vector<double> entered;
    for (const Figure& f : figures)
        entered.push_back(Value(f.key, f.step, f.filter, f.compartment, f.component));
    ASSERT_EQ(entered[0], 6000.0);
    auto expectKept = [&](const char* when)
    {
        SCOPED_TRACE(when);
        for (std::size_t i = 0; i < std::size(figures); ++i)
        {
            const Figure& f = figures[i];
            EXPECT_DOUBLE_EQ(Value(f.key, f.step, f.filter, f.compartment, f.component), entered[i])
                << f.key << " " << f.step;
        }
    };

    struct Change
    {
        const char* what;
        std::function<void(wxWindow*)> make;
    };
    auto choose = [](wxWindow* page, int id, int index)
    {
        auto* choice = dynamic_cast<wxChoice*>(pagetest::FindById(page, id));
        ASSERT_NE(choice, nullptr) << id;
        ASSERT_GT(choice->GetCount(), 1u) << id;
        ASSERT_TRUE(pagetest::Choose(choice, index));
    };
    const Change changes[] = {
        {"cation configuration changed and changed back",
         [](wxWindow* page)
         {
             pagetest::SetChecked(pagetest::FindById(page, 10312), true);
             pagetest::SetChecked(pagetest::FindById(page, 10311), true);
         }},
        {"anion process changed and changed back",
         [&](wxWindow* page)
         {
             auto* choice = dynamic_cast<wxChoice*>(pagetest::FindById(page, 10352));
             ASSERT_NE(choice, nullptr);
             const int was = choice->GetSelection();
             choose(page, 10352, was == 0 ? 1 : 0);
             choose(page, 10352, was);
         }},
        {"polisher process changed", [&](wxWindow* page)
         {
             auto* choice = dynamic_cast<wxChoice*>(pagetest::FindById(page, 10353));
             ASSERT_NE(choice, nullptr);
             choose(page, 10353, choice->GetSelection() == 0 ? 1 : 0);
         }},
        {"polisher switched off and on",
         [](wxWindow* page)
         {
             pagetest::SetChecked(pagetest::FindById(page, 10340), false);
             pagetest::SetChecked(pagetest::FindById(page, 10340), true);
         }}};
    for (const Change& c : changes)
    {
        SCOPED_TRACE(c.what);
        VtPanel* page = ChoosePage("Arrangement");
        ASSERT_NE(page, nullptr) << Errors();
        ASSERT_NO_FATAL_FAILURE(c.make(page));
        pagetest::Idle();
        // Nothing is rebuilt while the page is shown.
        expectKept("on the page");
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
        expectKept("page left");
    }
    // A change that stands reshapes the line as the page is left: a weak cation ahead of the
    // strong one gets a resin place of its own.
    VtPanel* page = ChoosePage("Arrangement");
    ASSERT_NE(page, nullptr);
    pagetest::SetChecked(pagetest::FindById(page, 10312), true);
    pagetest::Idle();
    EXPECT_EQ(ComponentOf(Check(), "WAC")[0], -1);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    EXPECT_GE(ComponentOf(Check(), "WAC")[0], 0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// Leaving the arrangement page without a change: a line still to be set up (its set-up status
// below its status) remembers no arrangement, so it is built anew and its status and set-up
// status both go back to the arrangement's; a line already set up keeps them.
TEST_F(VecPages, ALineStillToBeSetUpIsBuiltAnewWhenItsArrangementPageIsLeft)
{
    struct Case
    {
        const char* what;
        long high;
        long statusAfter;
    };
    for (const Case& c : {Case{"still to be set up", 0, 2}, Case{"set up", 5, 5}})
    {
        SCOPED_TRACE(c.what);
        NewProject("VEC", c.what);
        ASSERT_NE(Check(), nullptr);
        EnterFeed();
        Check()->FindDetail("project/status")->SetValue(5L);
        Check()->FindDetail("project/status.high")->SetValue(c.high);
        ASSERT_EQ(Check()->NeedsInitialization(), c.high < 5);
        ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
        EXPECT_TRUE(CurrentPage()->Validate());
        EXPECT_EQ(Check()->GetStatus(), c.statusAfter);
        EXPECT_EQ(Check()->GetHighStatus(), c.statusAfter);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
        Close(wxNO);
    }
}

// The carbon dioxide after the decarbonator of an installed line, typed once the line is rated,
// sets the status back to the arrangement's and leaves what the line was set up for; leaving the
// page keeps the line (the figure is no part of its shape) with the resin volumes entered.
TEST_F(VecPages, CarbonDioxideTypedOnARatedLineKeepsItsSetUp)
{
    VtPanel* resins = NewArrangedLine(
        "Carbon dioxide on a rated line",
        [](wxWindow* page) { pagetest::SetChecked(pagetest::FindById(page, 10320), true); }, {"6000", "8000"}, "100");
    ASSERT_NE(resins, nullptr) << Errors();
    ASSERT_TRUE(Check()->FindDetail("arrangement/cap.use.decarbonater")->GetBoolValue());
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    const long high = Check()->GetHighStatus();
    ASSERT_GE(high, 4);
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    wxWindow* co2Field = pagetest::FieldAfterLabel(CurrentPage(), "CO2 after Decarbonator:");
    ASSERT_NE(co2Field, nullptr);
    pagetest::TypeAndEnter(co2Field, "0.3");
    pagetest::Idle();
    ASSERT_DOUBLE_EQ(Value("arrangement/cap.co2after"), 0.3);
    EXPECT_EQ(Check()->GetStatus(), 2);
    EXPECT_EQ(Check()->GetHighStatus(), high);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    EXPECT_EQ(Check()->GetHighStatus(), high);
    const std::vector<wxWindow*> volumes = RowCells("Active resin volume (as delivered)", 2);
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_EQ(pagetest::Shown(volumes[0]), "6000");
    EXPECT_EQ(pagetest::Shown(volumes[1]), "8000");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// Opening the resins page raises a lower status to its own and leaves a higher one: a line
// already rated further is not sent back by being looked at.
TEST_F(VecPages, OpeningTheResinsPageRaisesTheStatusToItsOwnOnly)
{
    struct Case
    {
        long before, after;
    };
    for (const Case c : {Case{1, 3}, Case{2, 3}, Case{5, 5}})
    {
        SCOPED_TRACE(c.before);
        ASSERT_NE(NewArrangedLine("Status on opening", [](wxWindow*) {}, {"6000", "8000"}, "100"), nullptr) << Errors();
        ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
        Check()->SetStatus(c.before);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
        EXPECT_EQ(Check()->GetStatus(), c.after);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The page's bindings run in the order the line is read: each resin's name, volume and safety
// factor column by column, the end points (requested before permissible, the polisher's after
// the line's), then figure by figure the regenerants, the neutralisation, the quantities, the
// concentrations, the rinses and the backwash, each of the cation, anion and polisher step in
// turn; a line without backwash rows keeps its backwash figures bound, as stored. The regenerant
// choices are bound: a regenerant the catalogue lacks selects nothing and is
// kept through a transfer, one chosen is the line's.
TEST_F(VecPages, ResinsPageBindsItsFiguresInTheOrderTheLineIsRead)
{
    const auto times = [](const char* key, int n)
    {
        std::string keys;
        for (int i = 0; i < n; ++i)
            keys += std::string(key) + " ";
        return keys;
    };
    const std::string resin = "compcomp/resin.name compcomp/vol.total compcomp/sf.init ";
    const std::string endPoints = "step/wqlf step/wqws step/wqsio2 step/wqlf.info step/wqws.info step/wqsio2.info ";
    const auto figures = [&](int steps, bool weakCation)
    {
        return times("step/rm", 2) + "step/neutral " + times("step/rmb", steps) + times("step/vol.d", steps) +
               times("step/rb.ges", steps) + times("step/konz.d", steps) + times("step/konz.a1", steps) +
               times("step/konz.a1.portion", 2) + times("step/konz.a2", 2) + times("step/konz.a2.portion", 2) +
               (weakCation ? "step/konz.a3 step/dilution.demi " : "") + "step/reg.temp " +
               times("step/bv.ww.in", steps) + times("step/bv.fast.in", steps) +
               "step/cyclerinse step/bw.temp step/bwsep.demi ";
    };
    enum Line
    {
        CationAndAnion,
        Full, // weak and strong resins on both sides and a polisher
        Multistep // no backwash rows: the backwash figures are bound without a control
    };
    struct Case
    {
        Line line;
        std::string order;
    };
    const Case cases[] = {
        {CationAndAnion, resin + resin + endPoints + figures(2, false)},
        {Full, resin + resin + resin + resin + resin + endPoints +
                   "step/wqlf step/wqws step/wqlf.info step/wqws.info " + figures(3, true)},
        {Multistep, resin + resin + resin + endPoints + figures(3, false)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        VtPanel* wrapper = nullptr;
        if (c.line == Full)
            wrapper = NewFullLineWithPolisher("Binding order, full line", "500");
        else if (c.line == Multistep)
            wrapper = NewArrangedLine("Binding order, multistep",
                                      [](wxWindow* page) { pagetest::SetChecked(pagetest::FindById(page, 10302), true); },
                                      {"2400", "6000", "100"}, "100");
        else
            wrapper = NewArrangedLine("Binding order", [](wxWindow*) {}, {"6000", "8000"}, "100");
        ASSERT_NE(wrapper, nullptr) << Errors();
        auto* page = dynamic_cast<DetailPage*>(pagetest::FindByClassName(wrapper, "VECRegParmPanel"));
        ASSERT_NE(page, nullptr);
        std::string order;
        for (const DetailData* d : page->GetBoundDetails())
            order += (d ? (d->GetClass() + "/" + d->GetName()).ToStdString() : std::string("-")) + " ";
        EXPECT_EQ(order, c.order);

        // Choosing a resin, the one shown as well, takes the page's values into the line.
        auto* regenerant = wxDynamicCast(pagetest::FindById(wrapper, 10411), wxChoice);
        auto* resinChoice = wxDynamicCast(pagetest::FindById(wrapper, 10402), wxChoice);
        ASSERT_NE(regenerant, nullptr);
        ASSERT_NE(resinChoice, nullptr);
        ASSERT_GT(resinChoice->GetCount(), 0u);
        auto chooseAResin = [&]
        {
            const int other = resinChoice->GetCount() > 1 && resinChoice->GetSelection() == 0 ? 1 : 0;
            ASSERT_TRUE(pagetest::Choose(resinChoice, resinChoice->GetString(static_cast<unsigned>(other))));
            pagetest::Idle();
        };
        DetailData* cationRegenerant = Check()->FindDetail("step/rm", 1);
        ASSERT_NE(cationRegenerant, nullptr);
        cationRegenerant->SetValue(wxString("HNO3"));
        page->TransferDetailsToWindow();
        EXPECT_EQ(regenerant->GetSelection(), wxNOT_FOUND);
        ASSERT_NO_FATAL_FAILURE(chooseAResin());
        EXPECT_EQ(cationRegenerant->GetStringValue(), "HNO3");
        ASSERT_TRUE(regenerant->SetStringSelection("H2SO4"));
        ASSERT_NO_FATAL_FAILURE(chooseAResin());
        EXPECT_EQ(cationRegenerant->GetStringValue(), "H2SO4");
        if (c.line == Multistep)
        {
            ASSERT_EQ(pagetest::FindAllNamed<wxWindow>(wrapper, "step/bw.temp").size(), 0u);
            DetailData* backwash = Check()->FindDetail("step/bw.temp", 1);
            ASSERT_NE(backwash, nullptr);
            backwash->SetValue(33.0);
            page->TransferDetailsToWindow();
            ASSERT_NO_FATAL_FAILURE(chooseAResin());
            EXPECT_DOUBLE_EQ(backwash->GetDoubleValue(), 33.0);
        }
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    }
}

} // namespace
