// The regeneration parameter tab of the demineralization sequence page: the polisher beside the
// tree, cycle rinse, regenerants and progressive regeneration, first portions and dilution.
#include "VEPagesFixture.h"

namespace
{

// The regeneration parameters of a line with a polisher show all three steps beside the project
// tree at 1280 pixels, in English and in German, without scrolling: every field is as wide as the
// longest resin name, which reads whole on one line; long row labels take two lines.
TEST_F(VePages, RegenerationParameterTabShowsThePolisherBesideTheTree)
{
    ASSERT_NO_FATAL_FAILURE(NewFullCompoundLine("Polisher parameters", 10311));
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "40");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "12");
    for (const char* before : {"Plant parameter", "Filter dimensioning"})
        ASSERT_NE(ChoosePage(before), nullptr) << before << Errors();
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr) << Errors();
    for (const char* language : {"en_GB", "de_DE"})
    {
        SCOPED_TRACE(language);
        SwitchLanguage(language);
        wxWindow* tab = RegenerationParameterTab();
        ASSERT_NE(tab, nullptr);
        const std::vector<VtTextCtrl*> applied = pagetest::FindAllNamed<VtTextCtrl>(tab, "step/vol.a1");
        ASSERT_EQ(applied.size(), 3u);
        // The polisher's last field ends inside the tab, which does not scroll sideways.
        EXPECT_LE(applied[2]->GetScreenRect().GetRight(), tab->GetScreenRect().GetRight());
        EXPECT_LE(tab->GetVirtualSize().x, tab->GetClientSize().x);
        // Every resin name is shown whole on one line, in a field as wide as the figures below
        // it, which are as wide as the longest name needs.
        const std::vector<wxTextCtrl*> names = pagetest::FindAllNamed<wxTextCtrl>(tab, "compcomp/resin.name");
        ASSERT_EQ(names.size(), 4u);
        wxString widest;
        for (wxTextCtrl* name : names)
            if (name->GetTextExtent(name->GetValue()).x > name->GetTextExtent(widest).x)
                widest = name->GetValue();
        for (wxTextCtrl* name : names)
        {
            EXPECT_FALSE(name->GetValue().empty());
            EXPECT_FALSE(name->IsMultiLine()) << name->GetValue();
            EXPECT_EQ(name->GetSize().x, applied[0]->GetSize().x) << name->GetValue();
            EXPECT_GT(name->GetSize().x, name->GetTextExtent(widest).x) << name->GetValue();
        }
        for (VtTextCtrl* figure : pagetest::FindAll<VtTextCtrl>(tab))
            EXPECT_EQ(figure->GetSize().x, names.front()->GetSize().x) << figure->GetName();
        // That width is what a plain text field needs for the longest name, 100 at least.
        auto* probe = new wxTextCtrl(tab, wxID_ANY, wxString());
        const int needed = std::max(tab->FromDIP(100), probe->GetSizeFromTextSize(probe->GetTextExtent(widest)).x);
        probe->Destroy();
        EXPECT_EQ(names.front()->GetSize().x, needed) << widest;
        // The cation's and the anion's regenerant reach over both dilutions of their column; the
        // polisher's, with one dilution, is as wide as its figures.
        const std::vector<wxTextCtrl*> regenerants = pagetest::FindAllNamed<wxTextCtrl>(tab, "step/rm");
        const std::vector<VtTextCtrl*> second = pagetest::FindAllNamed<VtTextCtrl>(tab, "step/vol.a2");
        ASSERT_EQ(regenerants.size(), 3u);
        ASSERT_EQ(second.size(), 2u);
        for (int side = 0; side < 2; ++side)
        {
            EXPECT_EQ(regenerants[side]->GetScreenRect().GetLeft(), applied[side]->GetScreenRect().GetLeft()) << side;
            EXPECT_EQ(regenerants[side]->GetScreenRect().GetRight(), second[side]->GetScreenRect().GetRight()) << side;
        }
        EXPECT_EQ(regenerants[2]->GetSize().x, applied[2]->GetSize().x);
        EXPECT_TRUE(Screenshot(std::string("regeneration-parameter-polisher-") + language));
    }
    SwitchLanguage("en_GB");

    // The units stand in a column of their own wherever the tab has the room: at 1280 pixels
    // three steps with these names do not leave it, so the units stand beneath their labels; in
    // a wider window they take their column, and again move beneath when the window narrows.
    const auto unitsInTheirColumn = [](wxWindow* tab)
    {
        wxWindow* volume = pagetest::FindByLabel(tab, "Volume");
        wxWindow* litres = pagetest::FindByLabel(tab, "[l]");
        const std::vector<wxTextCtrl*> names = pagetest::FindAllNamed<wxTextCtrl>(tab, "compcomp/resin.name");
        if (!volume || !litres || names.empty())
            return testing::AssertionFailure() << "no volume row";
        const wxRect label = volume->GetScreenRect(), unit = litres->GetScreenRect();
        if (unit.GetLeft() > label.GetRight() && unit.GetRight() < names.front()->GetScreenRect().GetLeft())
            return testing::AssertionSuccess();
        if (unit.GetTop() < label.GetBottom())
            return testing::AssertionFailure() << "the unit overlaps its label";
        return testing::AssertionFailure() << "the unit stands beneath its label";
    };
    struct Width
    {
        int frame;
        bool column;
    };
    for (const Width& w : {Width{1280, false}, Width{1600, true}, Width{1280, false}})
    {
        SCOPED_TRACE(w.frame);
        Window()->SetSize(0, 0, w.frame, 800);
        // Measured once the page and its tabs stand at the new width, not while the toolkit may
        // still hold them at the old one.
        SettleWindowSize();
        wxWindow* tab = RegenerationParameterTab();
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(static_cast<bool>(unitsInTheirColumn(tab)), w.column) << unitsInTheirColumn(tab).message();
        EXPECT_LE(tab->GetVirtualSize().x, tab->GetClientSize().x);
        if (w.column)
        {
            EXPECT_TRUE(Screenshot("regeneration-parameter-polisher-wide"));
        }
    }

    // Without the polisher two steps fit with the units in a column of their own, right of the
    // row labels; the names still read whole on one line.
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    pagetest::SetChecked(ById(10340), false);
    pagetest::Idle();
    ASSERT_FALSE(Ve()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue());
    for (const char* before : {"Resins and regenerants", "Plant parameter", "Filter dimensioning"})
        ASSERT_NE(ChoosePage(before), nullptr) << before << Errors();
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr) << Errors();
    wxWindow* tab = RegenerationParameterTab();
    ASSERT_NE(tab, nullptr);
    const std::vector<wxTextCtrl*> names = pagetest::FindAllNamed<wxTextCtrl>(tab, "compcomp/resin.name");
    ASSERT_EQ(names.size(), 3u);
    for (wxTextCtrl* name : names)
    {
        EXPECT_FALSE(name->IsMultiLine()) << name->GetValue();
        EXPECT_GT(name->GetSize().x, name->GetTextExtent(name->GetValue()).x) << name->GetValue();
    }
    EXPECT_TRUE(unitsInTheirColumn(tab));
    EXPECT_LE(tab->GetVirtualSize().x, tab->GetClientSize().x);
    // A right-aligned row label broken onto two lines keeps both on the right.
    int broken = 0;
    for (wxStaticText* label : pagetest::FindAll<wxStaticText>(tab))
        if (wxSizerItem* cell = label->GetContainingSizer() ? label->GetContainingSizer()->GetItem(label) : nullptr;
            cell && (cell->GetFlag() & wxALIGN_RIGHT) && label->GetLabel().Contains("\n"))
        {
            ++broken;
            EXPECT_TRUE(label->GetWindowStyle() & wxALIGN_RIGHT) << label->GetLabel();
        }
    EXPECT_GT(broken, 0);
    EXPECT_TRUE(Screenshot("regeneration-parameter-two-steps"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The cycle rinse runs the line's water back over the exchangers before service: its flow rate
// and time are open on the cation tab only where the line rinses in cycles, and its volume is
// flow times time (30 m3/h for 20 min: 10 m3). The table's units follow the unit system.
TEST_F(VePages, CycleRinseIsSetOnTheCationTabWhereTheLineRinsesInCycles)
{
    NewProject("VE", "Cycle rinse line");
    ASSERT_NE(Ve(), nullptr);
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "10");
    const int cation = 1;
    for (const bool rinse : {false, true})
    {
        SCOPED_TRACE(rinse);
        resins = ChoosePage("Resins and regenerants");
        ASSERT_NE(resins, nullptr);
        wxWindow* box = pagetest::FindByLabel(resins, "Cycle rinse");
        ASSERT_NE(box, nullptr);
        pagetest::SetChecked(box, rinse);
        ASSERT_EQ(Ve()->FindDetail("step/cyclerinse", cation)->GetBoolValue(), rinse);
        for (const char* before : {"Plant parameter", "Filter dimensioning"})
            ASSERT_NE(ChoosePage(before), nullptr) << before << Errors();
        VtPanel* page = ChoosePage("Regeneration sequence");
        ASSERT_NE(page, nullptr) << Errors();
        auto books = pagetest::FindAll<wxNotebook>(page);
        ASSERT_EQ(books.size(), 1u);
        books.front()->SetSelection(1);
        pagetest::Idle();
        wxWindow* tab = books.front()->GetPage(1);
        wxWindow* flow = pagetest::FindByName(tab, "step/q.cyc");
        wxWindow* time = pagetest::FindByName(tab, "step/t.cyc");
        ASSERT_NE(flow, nullptr);
        ASSERT_NE(time, nullptr);
        EXPECT_EQ(flow->IsEnabled(), rinse);
        EXPECT_EQ(time->IsEnabled(), rinse);
        // The anion tab shows the anion step's cycle rinse, never as an input.
        books.front()->SetSelection(2);
        pagetest::Idle();
        auto* anionFlow = dynamic_cast<wxTextCtrl*>(pagetest::FindByName(books.front()->GetPage(2), "step/q.cyc"));
        ASSERT_NE(anionFlow, nullptr);
        EXPECT_FALSE(anionFlow->IsEditable());
        if (!rinse)
            continue;
        books.front()->SetSelection(1);
        pagetest::Idle();
        pagetest::TypeAndEnter(flow, "30");
        pagetest::TypeAndEnter(time, "20");
        EXPECT_DOUBLE_EQ(Value("step/q.cyc", cation), 30.0);
        EXPECT_DOUBLE_EQ(Value("step/t.cyc", cation), 20.0);
        EXPECT_NEAR(Value("step/vol.cyc", cation), 10.0, 1e-9);
        EXPECT_NEAR(Number(pagetest::FindByName(tab, "step/vol.cyc")), 10.0, 0.005);
        EXPECT_EQ(Ve()->GetStatus(), 6);

        // In US units the rates are in gpm, the volumes in gallons: 10 m3 = 2641.72 gal.
        EXPECT_NE(pagetest::FindByLabel(tab, "[m3/h]"), nullptr);
        SwitchUnits("us");
        EXPECT_EQ(pagetest::FindByLabel(tab, "[m3/h]"), nullptr);
        EXPECT_NEAR(Number(pagetest::FindByName(tab, "step/vol.cyc")), 2641.72, 0.01 * 2641.72);
        SwitchUnits("iso");
        EXPECT_NEAR(Number(pagetest::FindByName(tab, "step/vol.cyc")), 10.0, 0.005);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The regeneration parameters of a weak and strong cation, weak and strong anion line with a
// polisher: one column of values and one of portions per step, the polisher's own column, and
// the rules that keep regenerant, kind of regeneration, concentrations and portions together.
// The feed's calcium is 2.5 of 5 meq/l cations, a share of 50 %: sulfuric acid's first portion is
// the catalogue's 35 % (the step of 40 %; 60 % would give 50 %).
TEST_F(VePages, RegenerationParametersFollowTheRegenerantAndProgressiveRegeneration)
{
    NewProject("VE", "Regeneration parameters");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    for (int id : {10312, 10332})
        pagetest::SetChecked(ById(id), true);
    if (!Ve()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue())
        pagetest::SetChecked(ById(10340), true);
    pagetest::Idle();
    ASSERT_EQ(Text("arrangement/cap.config.c"), "WAC-SAC");
    ASSERT_EQ(Text("arrangement/cap.config.a"), "WBA-SBA");
    ASSERT_TRUE(Ve()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue());
    const int cation = 1, anion = 2, polisher = 3;
    // Whatever a polisher held, it takes all of its acid in one dilution.
    Ve()->FindDetail("step/konz.a1.portion", polisher)->SetValue(40.0);
    Ve()->FindDetail("step/konz.a2.portion", polisher)->SetValue(60.0);
    // Rinse inputs not set yet: building the page writes nothing into them (the calculation
    // takes the catalogue's 2 and 3 bed volumes in their place); a new line's first opening
    // starts its backwash at the feed's temperature.
    for (int s : {cation, anion, polisher})
        Ve()->FindDetail("step/bv.ww.in", s)->SetValue(0.0);
    Ve()->FindDetail("step/bw.temp", cation)->SetValue(0.0);
    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    for (int s : {cation, anion, polisher})
        EXPECT_DOUBLE_EQ(Value("step/bv.ww.in", s), 0.0) << s;
    EXPECT_DOUBLE_EQ(Value("step/bw.temp", cation), 15.0);
    pagetest::TypeAndEnter(pagetest::FindByName(page, "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(page, "project/lz"), "12");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", polisher), 100.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", polisher), 0.0);
    // Row labels end in a colon; the heading of the rinse rows does not.
    for (const char* text : {"Polisher step", "(as in Cation step)", "Concentration as applied:",
                             "Rinse water consumption", "Dilution in WAC:", "Neutralisation:", "Slow rinse:",
                             "Temperature (Regenerant):"})
        EXPECT_NE(pagetest::FindByLabel(page, text), nullptr) << text;
    auto cells = [&](const char* row, std::size_t count)
    {
        std::vector<wxWindow*> found;
        wxWindow* first = pagetest::FieldAfterLabel(CurrentPage(), row);
        bool after = false;
        for (wxWindow* sibling : first ? first->GetParent()->GetChildren() : wxWindowList())
        {
            after = after || sibling == first;
            if (after && !dynamic_cast<wxStaticText*>(sibling) && !dynamic_cast<wxStaticBitmap*>(sibling) &&
                found.size() < count)
                found.push_back(sibling);
        }
        return found;
    };
    // A weak and a strong resin are dosed by their ratio to the demand, the polisher by its level.
    const std::vector<wxWindow*> levels = cells("Specific consumption:", 3);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0]->GetName(), "step/rb.th.init");
    EXPECT_EQ(levels[1]->GetName(), "step/rb.th.init");
    EXPECT_EQ(levels[2]->GetName(), "step/rmb");
    for (wxWindow* level : levels)
        EXPECT_TRUE(level->IsEnabled()) << "a design's levels are entered";
    // Value and portion per step, then the polisher's one concentration.
    std::vector<wxWindow*> first = cells("1. Dilution:", 5);
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(first[1]->GetId(), 10413);
    EXPECT_EQ(first[3]->GetId(), 10414);
    EXPECT_EQ(first[4]->GetName(), "step/konz.a1");

    // Hydrochloric acid: one concentration, no progressive regeneration, no dilution in the
    // weak cation.
    ASSERT_EQ(Text("step/rm", cation), "HCl");
    auto* progressiveC = dynamic_cast<wxCheckBox*>(ById(10415));
    auto* progressiveA = dynamic_cast<wxCheckBox*>(ById(10416));
    ASSERT_NE(progressiveC, nullptr);
    ASSERT_NE(progressiveA, nullptr);
    EXPECT_FALSE(progressiveC->IsEnabled());
    EXPECT_FALSE(progressiveC->GetValue());
    EXPECT_FALSE(first[1]->IsEnabled());
    std::vector<wxWindow*> weak = cells("Dilution in WAC:", 2);
    ASSERT_EQ(weak.size(), 2u);
    EXPECT_FALSE(weak[0]->IsEnabled());
    // A dilution in the weak cation not set yet starts from the catalogue's 0.7 %.
    EXPECT_EQ(pagetest::Shown(weak[0]), "0.70");

    // Sulfuric acid switches progressive regeneration on: 1.5 % then 4 %, 35 % of the acid in
    // the first; 96 % as supplied; the polisher takes it at 150 g/l.
    const double polisherSupplied = Value("step/konz.d", polisher);
    ASSERT_GT(polisherSupplied, 0.0);
    ASSERT_TRUE(pagetest::Choose(ById(10411), "H2SO4"));
    pagetest::Idle();
    EXPECT_EQ(Text("step/rm", cation), "H2SO4") << Errors();
    EXPECT_EQ(Text("step/rm", polisher), "H2SO4");
    EXPECT_TRUE(Ve()->FindDetail("step/progressive", cation)->GetBoolValue());
    EXPECT_TRUE(progressiveC->IsEnabled());
    EXPECT_TRUE(progressiveC->GetValue());
    EXPECT_DOUBLE_EQ(Value("step/konz.a1", cation), 1.5);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2", cation), 4.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", cation), 35.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", cation), 65.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.d", cation), 96.0);
    // The polisher's strength as supplied stays as entered; only its range is sulfuric acid's.
    EXPECT_DOUBLE_EQ(Value("step/konz.d", polisher), polisherSupplied);
    {
        const std::vector<wxWindow*> supplied = pagetest::FindAllNamed<wxWindow>(CurrentPage(), "step/konz.d");
        ASSERT_EQ(supplied.size(), 3u);
        const DetailData range =
            Settings::GetSetting("VE", "konzd.init", "H2SO4", "-", "-");
        EXPECT_NEAR(pagetest::MinimumOf(supplied[2]), range.GetMinValue(), 1e-9);
        EXPECT_NEAR(pagetest::MaximumOf(supplied[2]), range.GetMaxValue(), 1e-9);
    }
    EXPECT_DOUBLE_EQ(Value("step/rmb", polisher), 150.0);
    first = cells("1. Dilution:", 5);
    EXPECT_TRUE(first[1]->IsEnabled());
    weak = cells("Dilution in WAC:", 2);
    EXPECT_TRUE(weak[0]->IsEnabled());
    EXPECT_TRUE(weak[1]->IsEnabled());
    // The first concentration stays within sulfuric acid's 0.5 .. 4 %: 12 is refused, 3 taken.
    pagetest::TypeAndEnter(first[0], "12");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/konz.a1", cation), 1.5) << Errors();
    pagetest::TypeAndEnter(cells("1. Dilution:", 1)[0], "3");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/konz.a1", cation), 3.0) << Errors();
    // The portion: 30 % leaves 70 % for the second dilution; below the least 20 % is refused.
    pagetest::TypeAndEnter(cells("1. Dilution:", 2)[1], "30");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", cation), 30.0) << Errors();
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", cation), 70.0);
    pagetest::TypeAndEnter(cells("1. Dilution:", 2)[1], "10");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", cation), 30.0) << Errors();
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", cation), 70.0);
    const std::vector<wxWindow*> second = cells("2. Dilution:", 2);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(pagetest::Shown(second[1]), "70.00");

    // The caustic progressively: 2 % then 4 %, half and half.
    EXPECT_TRUE(progressiveA->IsEnabled());
    if (progressiveA->GetValue())
    {
        pagetest::SetChecked(progressiveA, false);
        pagetest::Idle();
    }
    EXPECT_DOUBLE_EQ(Value("step/konz.a1", anion), 4.0); // one concentration of caustic
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", anion), 100.0);
    EXPECT_FALSE(cells("1. Dilution:", 4)[3]->IsEnabled());
    pagetest::SetChecked(progressiveA, true);
    pagetest::Idle();
    EXPECT_TRUE(Ve()->FindDetail("step/progressive", anion)->GetBoolValue()) << Errors();
    EXPECT_DOUBLE_EQ(Value("step/konz.a1", anion), 2.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2", anion), 4.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", anion), 50.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", anion), 50.0);
    EXPECT_TRUE(cells("1. Dilution:", 4)[3]->IsEnabled());
    // Five resin columns fit the page.
    EXPECT_TRUE(Screenshot("resins-and-regenerants-resin-selection"));
    // The page scrolls; the regeneration parameters at its foot are brought into view.
    for (wxScrolledWindow* scroll : pagetest::FindAll<wxScrolledWindow>(CurrentPage()))
        scroll->Scroll(0, scroll->GetVirtualSize().GetHeight());
    pagetest::Idle();
    EXPECT_TRUE(Screenshot("resins-and-regenerants-regeneration-parameter"));
    // Six columns at 1280 pixels: the polisher's fields and their units end inside the page.
    wxWindow* polisherUnit = nullptr;
    for (wxWindow* w : cells("Fast rinse:", 3)[2]->GetParent()->GetChildren())
        if (w->GetLabel() == "[BV]")
            polisherUnit = w; // the last row's last unit comes last
    ASSERT_NE(polisherUnit, nullptr);
    EXPECT_LE(polisherUnit->GetScreenRect().GetRight(), CurrentPage()->GetScreenRect().GetRight());
    // The regenerant temperature shows what was typed, to six significant digits.
    wxWindow* temperature = pagetest::FieldAfterLabel(CurrentPage(), "Temperature (Regenerant):");
    ASSERT_NE(temperature, nullptr);
    pagetest::TypeAndEnter(temperature, "35.125");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/reg.temp", anion), 35.125) << Errors();
    EXPECT_EQ(pagetest::Shown(pagetest::FieldAfterLabel(CurrentPage(), "Temperature (Regenerant):")), "35.125");
    // It shows six significant digits, whatever was typed beyond them.
    pagetest::TypeAndEnter(pagetest::FieldAfterLabel(CurrentPage(), "Temperature (Regenerant):"), "35.1234567");
    pagetest::Idle();
    EXPECT_EQ(pagetest::Shown(pagetest::FieldAfterLabel(CurrentPage(), "Temperature (Regenerant):")), "35.1235");
    pagetest::TypeAndEnter(pagetest::FieldAfterLabel(CurrentPage(), "Temperature (Regenerant):"), "35.125");
    pagetest::Idle();
    // In German the row labels keep their colon, and back.
    SwitchLanguage("de_DE");
    const wxString german = wxGetTranslation("Specific consumption");
    EXPECT_NE(german, "Specific consumption");
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), german + ":"), nullptr) << german;
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), wxGetTranslation("Neutralisation") + ":"), nullptr);
    // The German grid fits 1280 pixels too: its longer row labels take two lines.
    {
        wxWindow* unit = nullptr;
        for (wxWindow* w : cells((wxGetTranslation("Fast rinse") + ":").utf8_str(), 3)[2]->GetParent()->GetChildren())
            if (w->GetLabel() == "[BV]")
                unit = w;
        ASSERT_NE(unit, nullptr);
        EXPECT_LE(unit->GetScreenRect().GetRight(), CurrentPage()->GetScreenRect().GetRight());
        for (wxScrolledWindow* scroll : pagetest::FindAll<wxScrolledWindow>(CurrentPage()))
            scroll->Scroll(0, scroll->GetVirtualSize().GetHeight());
        pagetest::Idle();
        EXPECT_TRUE(Screenshot("resins-and-regenerants-regeneration-parameter-de"));
    }
    SwitchLanguage("en_GB");
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "Specific consumption:"), nullptr);

    // Switched off, the sulfuric acid goes in one concentration of 2 %.
    pagetest::SetChecked(progressiveC, false);
    pagetest::Idle();
    EXPECT_FALSE(Ve()->FindDetail("step/progressive", cation)->GetBoolValue());
    EXPECT_DOUBLE_EQ(Value("step/konz.a1", cation), 2.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2", cation), 0.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", cation), 100.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", cation), 0.0);

    // Back to hydrochloric acid: still one concentration, so the 2 % stays (hydrochloric acid
    // takes 1 .. 10 %); the dilution in the weak cation is closed again.
    ASSERT_TRUE(pagetest::Choose(ById(10411), "HCl"));
    pagetest::Idle();
    EXPECT_FALSE(progressiveC->IsEnabled());
    EXPECT_DOUBLE_EQ(Value("step/konz.a1", cation), 2.0) << "a kept concentration stays";
    weak = cells("Dilution in WAC:", 2);
    EXPECT_FALSE(weak[0]->IsEnabled());

    // The end point behind the polisher: below what the polisher reaches the page is not left;
    // adopting the limit takes the polisher's permissible conductivity and resistivity.
    const double reach = Value("step/wqlf.info", polisher);
    ASSERT_GT(reach, 0.0) << Errors();
    VtTextCtrl* polisherConductivity = nullptr;
    for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(CurrentPage()))
        if (field->GetName() == "step/wqlf")
            polisherConductivity = field; // the second box's field comes last
    ASSERT_NE(polisherConductivity, nullptr);
    const wxString typed = wxString::FromCDouble(0.5 * reach, 4);
    double half = 0.0;
    ASSERT_TRUE(typed.ToCDouble(&half));
    pagetest::TypeAndEnter(polisherConductivity, typed);
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/wqlf", polisher), half);
    // Resistivity is the reciprocal of conductivity: 1 / (uS/cm) in MOhm cm.
    EXPECT_NEAR(Value("step/wqws", polisher), 1.0 / half, 1e-9 / half);
    EXPECT_EQ(ById(10462)->GetName(), "error");
    pagetest::Record().Clear();
    EXPECT_EQ(ChoosePage("Plant parameter"), nullptr);
    ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
    EXPECT_TRUE(pagetest::Record().messages[0].Contains("not within the permissible limits"));
    pagetest::Click(ById(10462));
    pagetest::Idle();
    EXPECT_NEAR(Value("step/wqlf", polisher), Value("step/wqlf.info", polisher), 1e-12);
    EXPECT_NEAR(Value("step/wqws", polisher), Value("step/wqws.info", polisher), 1e-12);
    EXPECT_EQ(ById(10462)->GetName(), "attention");
    EXPECT_EQ(ById(10463)->GetName(), "attention");
    EXPECT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// Sulphuric acid's first portion follows the calcium share the feed's analysis shows (Ca/TSc),
// stepped by the catalogue's portion table: shares of 0, 50 and 90 % give 20, 35 and 65 %. A
// share the water detail still holds from elsewhere plays no part.
TEST_F(VePages, SulphuricAcidFirstPortionFollowsTheAnalysisCalciumShare)
{
    const struct
    {
        const char* calcium;
        const char* sodium;
        double share, portion;
    } waters[] = {{"0", "10", 0.0, 20.0}, {"5", "5", 50.0, 35.0}, {"9", "1", 90.0, 65.0}};
    const int cation = 1;
    for (const auto& w : waters)
    {
        SCOPED_TRACE(w.calcium);
        NewProject("VE", "Calcium share");
        ASSERT_NE(Ve(), nullptr);
        EnterFeed({{"ca", w.calcium}, {"na", w.sodium}, {"cl", "10"}});
        const DetailData* share = Ve()->FindLiquidDetail("summary/ca_gsc", 0);
        ASSERT_NE(share, nullptr);
        EXPECT_NEAR(share->GetDoubleValue(), w.share, 1e-9);
        DetailData* stale = Ve()->FindLiquidDetail("liquid/ca_gsc", 0);
        ASSERT_NE(stale, nullptr);
        stale->SetValue(100.0);
        ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
        VtPanel* resins = ChoosePage("Resins and regenerants");
        ASSERT_NE(resins, nullptr) << Errors();
        ASSERT_TRUE(pagetest::Choose(pagetest::FindById(resins, 10411), "H2SO4"));
        pagetest::Idle();
        ASSERT_TRUE(Ve()->FindDetail("step/progressive", cation)->GetBoolValue()) << Errors();
        EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", cation), w.portion);
        EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", cation), 100.0 - w.portion);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// "with DEMI water" beside the weak cation's dilution is a switch of the cation step: ticked, the
// cation's third dilution is made up with demineralized water, which the design then counts in
// the step's own water.
TEST_F(VePages, WeakCationDilutionWithDemiWaterReachesTheCationRegeneration)
{
    NewProject("VE", "Dilution with DEMI water");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    pagetest::SetChecked(ById(10312), true);
    pagetest::Idle();
    ASSERT_EQ(Text("arrangement/cap.config.c"), "WAC-SAC");
    const int cation = 1;
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "12");
    ASSERT_TRUE(pagetest::Choose(ById(10411), "H2SO4"));
    pagetest::Idle();
    ASSERT_EQ(Text("step/rm", cation), "H2SO4") << Errors();
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    const double without = Value("step/vol.serv", cation);
    ASSERT_GT(without, 0.0);

    resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    auto* demi = dynamic_cast<wxCheckBox*>(ById(10417));
    ASSERT_NE(demi, nullptr);
    ASSERT_TRUE(demi->IsEnabled());
    ASSERT_FALSE(demi->GetValue());
    pagetest::SetChecked(demi, true);
    pagetest::Idle();
    EXPECT_TRUE(Ve()->FindDetail("step/dilution.demi", cation)->GetBoolValue());
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    EXPECT_GT(Value("step/vol.serv", cation), without + 1e-6);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The "Regeneration parameter" grid follows the arrangement it was made for: a column per side
// and, with a polisher or a multistep vessel, one for the polisher step; the dilution in the
// weak cation only with one; the backwash rows only where a step is regenerated co- or
// counter-currently; the levels by the ratio to the demand where a weak and a strong resin are
// dosed together, a weak-base anion alone by its own level.
TEST_F(VePages, RegenerationParameterGridFollowsTheArrangement)
{
    struct Case
    {
        const char* name;
        std::vector<int> radios;
        bool polisher;
        int columns;
        bool weakDilution, backwash;
        const char* cationLevel;
        const char* anionLevel;
        const char* anionSetting; // the anion level's range
    };
    const Case cases[] = {
        {"strong resins", {10311, 10331}, false, 5, false, true, "step/rmb", "step/rmb", "rmb.init"},
        {"weak and strong resins with a polisher", {10312, 10332}, true, 6, true, true, "step/rb.th.init",
         "step/rb.th.init", "rmf.init"},
        {"weak-base anion alone", {10311, 10334}, false, 5, false, true, "step/rmb", "step/rmb", "rmb.init.wba"},
        {"multistep", {10302}, false, 6, false, false, "step/rmb", "step/rmb", "rmb.init"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NewProject("VE", c.name);
        EnterFeed();
        ASSERT_NE(ChoosePage("Arrangement"), nullptr);
        for (int id : c.radios)
            pagetest::SetChecked(ById(id), true);
        if (auto* polisher = dynamic_cast<wxCheckBox*>(ById(10340)); polisher && polisher->GetValue() != c.polisher)
            pagetest::SetChecked(polisher, c.polisher);
        pagetest::Idle();
        VtPanel* page = ChoosePage("Resins and regenerants");
        ASSERT_NE(page, nullptr) << Errors();
        wxWindow* regenerant = pagetest::FindByLabel(page, "Regenerant:");
        ASSERT_NE(regenerant, nullptr);
        auto* grid = dynamic_cast<wxFlexGridSizer*>(regenerant->GetContainingSizer());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetCols(), c.columns);
        EXPECT_EQ(pagetest::FindByLabel(page, "Polisher step") != nullptr, c.columns == 6);
        EXPECT_EQ(pagetest::FindByLabel(page, "Dilution in WAC:") != nullptr, c.weakDilution);
        // Only the regenerant's row label and the polisher's note stand right in their cells;
        // the other row labels stand left.
        auto rightInCell = [&](wxWindow* w)
        {
            wxSizerItem* cell = w ? grid->GetItem(w) : nullptr;
            return cell && (cell->GetFlag() & wxALIGN_RIGHT) != 0;
        };
        EXPECT_TRUE(rightInCell(regenerant));
        int left = 0;
        for (const char* text : {"Specific consumption:", "Kind of regeneration:", "Concentration as applied:",
                                 "1. Dilution:", "2. Dilution:", "Temperature (Regenerant):"})
            if (wxWindow* label = pagetest::FindByLabel(page, text))
            {
                ++left;
                EXPECT_FALSE(rightInCell(label)) << text;
            }
        EXPECT_GE(left, 2);
        if (wxWindow* note = pagetest::FindByLabel(page, "(as in Cation step)"))
            EXPECT_TRUE(rightInCell(note));
        EXPECT_EQ(pagetest::FindByLabel(page, "Backwash:") != nullptr, c.backwash);
        EXPECT_EQ(pagetest::FindByLabel(page, "Backwash water temperature:") != nullptr, c.backwash);
        const std::vector<wxWindow*> levels = pagetest::FindAllNamed<wxWindow>(page, c.cationLevel);
        ASSERT_FALSE(levels.empty());
        wxWindow* level = Field("Specific consumption:");
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->GetName(), c.cationLevel);
        // The anion's level is the next one of its kind in the row.
        std::vector<VtTextCtrl*> row;
        bool after = false;
        for (wxWindow* sibling : level->GetParent()->GetChildren())
        {
            after = after || sibling == level;
            if (auto* field = dynamic_cast<VtTextCtrl*>(sibling); after && field && row.size() < 2)
                row.push_back(field);
        }
        ASSERT_EQ(row.size(), 2u);
        EXPECT_EQ(row[1]->GetName(), c.anionLevel);
        const DetailData range = Settings::GetSetting("VE", c.anionSetting, "NaOH", "-", "-");
        ASSERT_TRUE(range.IsOk()) << c.anionSetting;
        EXPECT_DOUBLE_EQ(pagetest::MinimumOf(row[1]), range.GetMinValue());
        EXPECT_DOUBLE_EQ(pagetest::MaximumOf(row[1]), range.GetMaxValue());
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
        ASSERT_TRUE(Close(wxNO));
    }
}

// Progressive regeneration of the cation belongs to sulfuric acid, named exactly so: a project
// that stores it with another acid loses it when the page opens, its concentrations start again
// from that acid's settings, and the project is marked changed with its status set back. The
// weak cation's own dilution is open to "H2SO4" only.
TEST_F(VePages, StoredProgressiveCationWithAnotherAcidIsSetRightOnOpening)
{
    struct Case
    {
        const char* stored;
        bool progressiveAfter;
        double first, portion; // the first concentration and portion after opening
        bool weakDilution;
        const char* missing; // the setting named as missing, if any
    };
    for (const Case& c : {Case{"H2SO4", true, 2.5, 30.0, true, nullptr}, Case{"HCl", false, 5.0, 100.0, false, nullptr},
                          Case{"h2so4", false, 2.5, 100.0, false, "konza.single.init"}})
    {
        SCOPED_TRACE(c.stored);
        NewProject("VE", "Stored progressive cation");
        EnterFeed();
        ASSERT_NE(ChoosePage("Arrangement"), nullptr);
        pagetest::SetChecked(ById(10312), true);
        pagetest::Idle();
        ASSERT_EQ(Text("arrangement/cap.config.c"), "WAC-SAC");
        const int cation = 1;
        Ve()->FindDetail("step/rm", cation)->SetValue(wxString(c.stored));
        Ve()->FindDetail("step/progressive", cation)->SetValue(true);
        Ve()->FindDetail("step/konz.a1", cation)->SetValue(2.5);
        Ve()->FindDetail("step/konz.a2", cation)->SetValue(5.0);
        Ve()->FindDetail("step/konz.a1.portion", cation)->SetValue(30.0);
        Ve()->FindDetail("step/konz.a2.portion", cation)->SetValue(70.0);
        Ve()->SetStatus(5);
        pagetest::Idle();
        Ve()->SetChanged(false);
        VtPanel* page = ChoosePage("Resins and regenerants");
        ASSERT_NE(page, nullptr) << Errors();
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
        EXPECT_EQ(Text("step/rm", cation), c.stored);
        EXPECT_EQ(Ve()->FindDetail("step/progressive", cation)->GetBoolValue(), c.progressiveAfter);
        EXPECT_EQ(dynamic_cast<wxCheckBox*>(ById(10415))->GetValue(), c.progressiveAfter);
        EXPECT_EQ(ById(10415)->IsEnabled(), c.progressiveAfter);
        EXPECT_DOUBLE_EQ(Value("step/konz.a1", cation), c.first);
        EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", cation), c.portion);
        EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", cation), 100.0 - c.portion);
        if (!c.progressiveAfter)
        {
            EXPECT_DOUBLE_EQ(Value("step/konz.a2", cation), 0.0);
            EXPECT_TRUE(Ve()->GetChanged());
            EXPECT_LE(Ve()->GetStatus(), 3);
        }
        wxWindow* weak = Field("Dilution in WAC:");
        ASSERT_NE(weak, nullptr);
        EXPECT_EQ(weak->IsEnabled(), c.weakDilution);
        if (c.missing)
        {
            EXPECT_NE(pagetest::AllLabels(CurrentPage()).Find(c.missing), wxNOT_FOUND);
        }
        // A stored acid the catalogue does not list selects no entry.
        EXPECT_EQ(dynamic_cast<wxChoice*>(ById(10411))->GetSelection() < 0, c.missing != nullptr);
        ASSERT_TRUE(Close(wxNO));
    }
}

// The project window's status bar names what a regeneration field accepts when the field takes
// the focus; the anion's first portion names nothing there (its Enter is taken all the same).
TEST_F(VePages, RegenerationFieldsNameTheirLimitsOnTheStatusBarButTheAnionFirstPortion)
{
    ASSERT_NE(NewLineResinsPage("Status bar hints"), nullptr) << Errors();
    wxStatusBar* bar = Window()->GetStatusBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_GT(bar->GetFieldsCount(), 1);
    auto* anionProgressive = dynamic_cast<wxCheckBox*>(ById(10416));
    ASSERT_NE(anionProgressive, nullptr);
    if (!anionProgressive->GetValue())
        pagetest::SetChecked(anionProgressive, true);
    const struct
    {
        const char* name;
        wxWindow* field;
        bool hints;
    } cases[] = {
        {"cation first portion", ById(10413), true},
        {"anion first portion", ById(10414), false},
        {"cation first dilution", Field("1. Dilution:"), true},
        {"regenerant temperature", Field("Temperature (Regenerant):"), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.field, nullptr);
        for (int i = 0; i < bar->GetFieldsCount(); ++i)
            bar->SetStatusText(wxString(), i);
        wxFocusEvent focus(wxEVT_SET_FOCUS, c.field->GetId());
        focus.SetEventObject(c.field);
        c.field->GetEventHandler()->ProcessEvent(focus);
        if (c.hints)
            EXPECT_TRUE(bar->GetStatusText(0).StartsWith("Min: ")) << bar->GetStatusText(0);
        else
            EXPECT_EQ(bar->GetStatusText(0) + bar->GetStatusText(1), wxString());
    }
    // The portion is still taken on Enter, the second taking the rest.
    const int anion = 2;
    pagetest::TypeAndEnter(ById(10414), "40");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", anion), 40.0) << Errors();
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", anion), 60.0) << Errors();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// Switching cycle rinse on the resins page starts every step's fast rinse again from the
// catalogue's figure for the new way of rinsing (2 bed volumes with cycle rinse, 4 without),
// the polisher's included, shows them at once and posts the page's messages again.
TEST_F(VePages, CycleRinseSetsEveryFastRinseFromTheCatalogue)
{
    NewProject("VE", "Cycle rinse");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    if (!Ve()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue())
        pagetest::SetChecked(ById(10340), true);
    pagetest::Idle();
    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(page, "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(page, "project/lz"), "12");
    pagetest::Idle();
    // A fast rinse typed by hand is replaced too: the way of rinsing changed.
    pagetest::TypeAndEnter(pagetest::FieldAfterLabel(page, "Fast rinse:"), "6");
    pagetest::Idle();
    ASSERT_DOUBLE_EQ(Value("step/bv.fast.in", 1), 6.0);
    // Each switch posts the page's messages to the window once.
    const auto modulePages = pagetest::FindAll<DetailPage>(CurrentPage());
    ASSERT_EQ(modulePages.size(), 1u);
    wxWindow* window = modulePages.front()->GetParent();
    int posted = 0;
    auto count = [&posted](VisualizeMessageEvent& e) {
        ++posted;
        e.Skip();
    };
    window->Bind(vtVISUALIZE_MESSAGE, count);
    // The switch stores itself at once; the fields propose the catalogue's fast rinse for the new
    // way of rinsing, which the details take with the next entry on the page.
    auto fastRinseFields = [this] { return pagetest::FindAllNamed<wxTextCtrl>(CurrentPage(), "step/bv.fast.in"); };
    ASSERT_EQ(fastRinseFields().size(), 3u);
    for (const auto& [on, rinse] : {std::pair{true, 2.0}, std::pair{false, 4.0}})
    {
        SCOPED_TRACE(on);
        std::vector<double> stored;
        for (int step : {1, 2, 3})
            stored.push_back(Value("step/bv.fast.in", step));
        // A switch set just before keeps its state through the rinse switch and the next entry.
        auto* neutral = dynamic_cast<wxCheckBox*>(pagetest::FindById(CurrentPage(), 10406));
        ASSERT_NE(neutral, nullptr);
        const bool neutralised = !neutral->GetValue();
        pagetest::SetChecked(neutral, neutralised);
        pagetest::Idle();
        posted = 0;
        pagetest::SetChecked(pagetest::FindByLabel(CurrentPage(), "Cycle rinse"), on);
        pagetest::Idle();
        EXPECT_EQ(posted, 1);
        EXPECT_EQ(Ve()->FindDetail("step/cyclerinse", 1)->GetBoolValue(), on);
        EXPECT_EQ(Ve()->GetStatus(), 3);
        EXPECT_EQ(neutral->GetValue(), neutralised);
        for (int step : {1, 2, 3})
            EXPECT_DOUBLE_EQ(Value("step/bv.fast.in", step), stored[step - 1]) << step;
        for (wxTextCtrl* field : fastRinseFields())
            EXPECT_DOUBLE_EQ(Number(field), rinse) << field->GetName();
        // Enter in another field takes what the page shows, the proposed rinses among it.
        wxWindow* slow = pagetest::FindByName(CurrentPage(), "step/bv.ww.in");
        ASSERT_NE(slow, nullptr);
        pagetest::TypeAndEnter(slow, pagetest::Shown(slow));
        pagetest::Idle();
        for (int step : {1, 2, 3})
            EXPECT_DOUBLE_EQ(Value("step/bv.fast.in", step), rinse) << step;
        EXPECT_EQ(Ve()->FindDetail("step/cyclerinse", 1)->GetBoolValue(), on);
        EXPECT_EQ(Ve()->FindDetail("step/neutral", 1)->GetBoolValue(), neutralised);
        EXPECT_EQ(neutral->GetValue(), neutralised);
    }
    window->Unbind(vtVISUALIZE_MESSAGE, count);
    // Switched and left forward without an entry: leaving takes the fields, so the stored
    // switch never stands beside the former way's rinses.
    pagetest::SetChecked(pagetest::FindByLabel(CurrentPage(), "Cycle rinse"), true);
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/bv.fast.in", 1), 4.0);
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    EXPECT_TRUE(Ve()->FindDetail("step/cyclerinse", 1)->GetBoolValue());
    for (int step : {1, 2, 3})
        EXPECT_DOUBLE_EQ(Value("step/bv.fast.in", step), 2.0) << step;
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A regenerant chosen tells the project window once for the choice and once more where it turns
// progressive regeneration on or off, and sets the line back to status 3; the regenerant already
// shown tells nothing and leaves the status as it was.
TEST_F(VePages, RegenerantChoiceTellsOfEachChangeItMakes)
{
    NewProject("VE", "Regenerant change events");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    int changeEvents = 0;
    auto count = [&](wxCommandEvent& event)
    {
        ++changeEvents;
        event.Skip();
    };
    Panel()->Bind(vtCHANGE_EVENT, count);
    struct Case
    {
        const char* chosen;
        int events;
        long status;
        bool progressive;
    };
    const int cation = 1;
    for (const Case& c : {Case{"H2SO4", 2, 3, true}, Case{"H2SO4", 0, 5, true}, Case{"HCl", 2, 3, false},
                          Case{"HCl", 0, 5, false}})
    {
        SCOPED_TRACE(c.chosen);
        Ve()->SetStatus(5);
        changeEvents = 0;
        ASSERT_TRUE(pagetest::Choose(ById(10411), c.chosen));
        pagetest::Idle();
        EXPECT_EQ(changeEvents, c.events);
        EXPECT_EQ(Ve()->GetStatus(), c.status);
        EXPECT_EQ(Text("step/rm", cation), c.chosen);
        EXPECT_EQ(Ve()->FindDetail("step/progressive", cation)->GetBoolValue(), c.progressive);
    }
    Panel()->Unbind(vtCHANGE_EVENT, count);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

} // namespace
