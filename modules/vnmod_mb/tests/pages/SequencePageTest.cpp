// The mixed bed's regeneration-parameter and regeneration-sequence pages in a real project window.
#include "MbPagesFixture.h"

// The regeneration parameters: the backwash water starts at the feed's temperature and is the
// engineer's to set; a backwash separation without a time takes the catalogue's.
TEST_F(MbPages, BackwashWaterAndSeparationAreSetWithTheRegenerationParameters)
{
    NewProject("MB", "Mixed bed backwash");
    EnterFeed();
    // The backwash water of a design started anew is the feed at its temperature (a new
    // project's 15 °C), whatever it was before.
    ASSERT_NE(WalkTo("Arrangement"), nullptr);
    ASSERT_NEAR(ModuleProject()->FindLiquidDetail("liquid/temp", 0)->GetDoubleValue(), 15.0, 1e-12);
    ModuleProject()->FindDetail("step/bw.temp", 1)->SetValue(30.0);
    ModuleProject()->FindDetail("step/t.bw", 1)->SetValue(0.0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    EXPECT_NEAR(Value("step/bw.temp", 1), 15.0, 1e-12);
    EXPECT_NEAR(Number(Page()->FindField("step/bw.temp", 1)), 15.0, 1e-12);
    EXPECT_NEAR(Value("step/t.bw", 1), 15.0, 1e-12); // the catalogue's time
    VtTextCtrl* temperature = Page()->FindField("step/bw.temp", 1);
    ASSERT_NE(temperature, nullptr);
    EXPECT_TRUE(temperature->IsEditable());
    pagetest::TypeAndEnter(temperature, "20");
    pagetest::Idle();
    EXPECT_NEAR(Value("step/bw.temp", 1), 20.0, 1e-12);
    // The anion resin is regenerated in one dilution; the cation resin's second portion is what
    // the first leaves, shown, not entered.
    EXPECT_NEAR(Value("stepcomp/konz.a1.portion", 1, -1, -1, 2), 100.0, 1e-12);
    EXPECT_NEAR(Value("stepcomp/konz.a2.portion", 1, -1, -1, 2), 0.0, 1e-12);
    VtTextCtrl* second = Page()->FindField("stepcomp/konz.a2.portion", 1, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->IsEditable());
    // The limits of the regeneration's inputs follow the regenerant (the catalogue's 60 to
    // 150 g/l of hydrochloric acid, 80 to 200 g/l of sulphuric acid, 5 to 35 °C of backwash water).
    auto limits = [&](const char* key, int component) {
        auto* v = dynamic_cast<DoubleValidator*>(Page()->FindField(key, 1, component)->GetValidator());
        return v ? std::pair{v->GetMinValue(), v->GetMaxValue()} : std::pair{double(NAN), double(NAN)};
    };
    EXPECT_EQ(limits("stepcomp/rmb", 1), (std::pair{60.0, 150.0}));
    EXPECT_EQ(limits("step/bw.temp", -1), (std::pair{5.0, 35.0}));
    ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "regenerant1"), "H2SO4"));
    pagetest::Idle();
    EXPECT_EQ(limits("stepcomp/rmb", 1), (std::pair{80.0, 200.0}));
    EXPECT_EQ(limits("stepcomp/konz.a1.portion", 1).first, 20.0); // the least first portion
    pagetest::TypeAndEnter(Page()->FindField("stepcomp/konz.a1.portion", 1, 1), "30");
    pagetest::Idle();
    EXPECT_NEAR(Value("stepcomp/konz.a2.portion", 1, -1, -1, 1), 70.0, 1e-9);
    EXPECT_NEAR(Number(second), 70.0, 1e-9);
    // Shown as the typed first portion beside it is, without decimals of its own.
    EXPECT_EQ(pagetest::Shown(second), "70");
    Screenshot("resins-and-regenerants-regeneration-parameter");
    {
        // The design's regeneration grid takes its box's width between side borders of 3; its
        // end-point grid stands with a border of 5 all round.
        VtTextCtrl* fast = Page()->FindField("step/bv.fast.in", 1);
        ASSERT_NE(fast, nullptr);
        wxSizer* page = fast->GetParent()->GetSizer();
        ASSERT_NE(page, nullptr);
        // The item that places the given sizer, wherever it stands.
        std::function<wxSizerItem*(wxSizer*, wxSizer*)> placing = [&](wxSizer* in, wxSizer* target) -> wxSizerItem* {
            for (wxSizerItem* item : in->GetChildren())
                if (wxSizer* child = item->GetSizer())
                {
                    if (child == target)
                        return item;
                    if (wxSizerItem* found = placing(child, target))
                        return found;
                }
            return nullptr;
        };
        // A regeneration figure stands in a box with its unit, the box in the grid.
        wxFlexGridSizer* regeneration = nullptr;
        std::function<wxFlexGridSizer*(wxSizer*)> gridOf = [&](wxSizer* in) -> wxFlexGridSizer* {
            for (wxSizerItem* item : in->GetChildren())
                if (wxSizer* child = item->GetSizer())
                {
                    if (child == fast->GetContainingSizer())
                        return dynamic_cast<wxFlexGridSizer*>(in);
                    if (wxFlexGridSizer* found = gridOf(child))
                        return found;
                }
            return nullptr;
        };
        regeneration = gridOf(page);
        ASSERT_NE(regeneration, nullptr);
        wxSizerItem* placed = placing(page, regeneration);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->GetFlag() & (wxALL | wxEXPAND), wxLEFT | wxRIGHT | wxEXPAND);
        EXPECT_EQ(placed->GetBorder(), 3);
        VtTextCtrl* requested = Page()->FindField("step/wqlf", 1);
        ASSERT_NE(requested, nullptr);
        auto* endPoint = dynamic_cast<wxFlexGridSizer*>(requested->GetContainingSizer());
        ASSERT_NE(endPoint, nullptr);
        placed = placing(page, endPoint);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->GetFlag() & wxALL, wxALL);
        EXPECT_EQ(placed->GetBorder(), 5);
    }
    {
        // Either regenerant chosen runs the acid's rule anew, the anion resin's as well (here
        // the catalogue's one caustic once more): sulphuric acid goes back to two dilutions, at
        // the catalogue's concentrations (2 % and 4 %) and the table's first portion, over what
        // the engineer had set; the regeneration data stay, and the caustic's limits follow it.
        ASSERT_NEAR(Value("stepcomp/konz.a1.portion", 1, -1, -1, 1), 30.0, 1e-12);
        pagetest::TypeAndEnter(Page()->FindField("stepcomp/rmb", 1, 1), "123");
        pagetest::Idle();
        pagetest::TypeAndEnter(Page()->FindField("stepcomp/konz.d", 1, 1), "93");
        pagetest::Idle();
        pagetest::SetChecked(pagetest::FindByName(CurrentPage(), "progressive"), false);
        pagetest::Idle();
        ASSERT_FALSE(ModuleProject()->FindDetail("stepcomp/progressive", 1, -1, -1, 1)->GetBoolValue());
        pagetest::TypeAndEnter(Page()->FindField("stepcomp/konz.a1", 1, 1), "2.5");
        pagetest::Idle();
        ASSERT_NEAR(Value("stepcomp/konz.a1", 1, -1, -1, 1), 2.5, 1e-12);
        const double temperature = Value("stepcomp/reg.temp", 1, -1, -1, 2);
        ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "regenerant2"), "NaOH"));
        pagetest::Idle();
        EXPECT_TRUE(ModuleProject()->FindDetail("stepcomp/progressive", 1, -1, -1, 1)->GetBoolValue());
        EXPECT_TRUE(dynamic_cast<wxCheckBox*>(pagetest::FindByName(CurrentPage(), "progressive"))->GetValue());
        EXPECT_NEAR(Value("stepcomp/konz.a1", 1, -1, -1, 1), 2.0, 1e-12);
        EXPECT_NEAR(Value("stepcomp/konz.a2", 1, -1, -1, 1), 4.0, 1e-12);
        const double portion = Value("stepcomp/konz.a1.portion", 1, -1, -1, 1);
        EXPECT_GE(portion, 20.0); // the table's, never below the least first portion
        EXPECT_NE(portion, 30.0);
        EXPECT_NEAR(Value("stepcomp/konz.a2.portion", 1, -1, -1, 1), 100.0 - portion, 1e-12);
        EXPECT_TRUE(Page()->FindField("stepcomp/konz.a2", 1, 1)->IsEnabled());
        EXPECT_NEAR(Value("stepcomp/rmb", 1, -1, -1, 1), 123.0, 1e-12);
        EXPECT_NEAR(Value("stepcomp/konz.d", 1, -1, -1, 1), 93.0, 1e-12);
        EXPECT_NEAR(Value("stepcomp/reg.temp", 1, -1, -1, 2), temperature, 1e-12);
        EXPECT_EQ(limits("stepcomp/rmb", 2), (std::pair{60.0, 150.0}));
        EXPECT_EQ(limits("stepcomp/reg.temp", 2), (std::pair{5.0, 50.0}));
        EXPECT_EQ(limits("stepcomp/konz.d", 2), (std::pair{0.0, 100.0}));
        // The acid: another one and back. Hydrochloric acid in one dilution at its catalogue
        // strength, sulphuric acid in two again (switched on whatever the box showed), each time
        // with the level and the strength as supplied the engineer gave.
        struct AcidCase
        {
            const char* acid;
            bool progressive;
            double first, second, portion;
        };
        for (const AcidCase& c : {AcidCase{"HCl", false, 5.0, 0.0, 100.0}, AcidCase{"H2SO4", true, 2.0, 4.0, portion}})
        {
            SCOPED_TRACE(c.acid);
            ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "regenerant1"), c.acid));
            pagetest::Idle();
            EXPECT_EQ(ModuleProject()->FindDetail("stepcomp/progressive", 1, -1, -1, 1)->GetBoolValue(), c.progressive);
            EXPECT_NEAR(Value("stepcomp/konz.a1", 1, -1, -1, 1), c.first, 1e-12);
            EXPECT_NEAR(Value("stepcomp/konz.a2", 1, -1, -1, 1), c.second, 1e-12);
            EXPECT_NEAR(Value("stepcomp/konz.a1.portion", 1, -1, -1, 1), c.portion, 1e-12);
            EXPECT_NEAR(Value("stepcomp/rmb", 1, -1, -1, 1), 123.0, 1e-12);
            EXPECT_NEAR(Value("stepcomp/konz.d", 1, -1, -1, 1), 93.0, 1e-12);
        }
        pagetest::TypeAndEnter(Page()->FindField("stepcomp/konz.a1.portion", 1, 1), "30");
        pagetest::Idle();
    }
    {
        // The fast rinse is the engineer's, in bed volumes, and the sequence rinses with it.
        VtTextCtrl* fast = Page()->FindField("step/bv.fast.in", 1);
        ASSERT_NE(fast, nullptr);
        EXPECT_TRUE(fast->IsEditable());
        pagetest::TypeAndEnter(fast, "7");
        pagetest::Idle();
        EXPECT_NEAR(Value("step/bv.fast.in", 1), 7.0, 1e-12);
        EXPECT_NEAR(Value("step/bv.fast", 1), 7.0, 1e-6);
    }
    // Opened again, the entered temperature and time stand.
    pagetest::TypeAndEnter(Page()->FindField("step/t.bw", 1), "25");
    pagetest::Idle();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    EXPECT_NEAR(Value("step/bw.temp", 1), 20.0, 1e-12);
    EXPECT_NEAR(Value("step/t.bw", 1), 25.0, 1e-12);
    // A project without regenerants (stored before they were chosen) takes the catalogue's first
    // of each kind when the page is built; a chosen one stays.
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    ModuleProject()->FindDetail("stepcomp/rm", 1, -1, -1, 2)->SetValue(wxString());
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    const std::vector<std::string> caustics = MasterDatabase::GetRegIds("MB", "A");
    ASSERT_FALSE(caustics.empty());
    EXPECT_EQ(ModuleProject()->FindDetail("stepcomp/rm", 1, -1, -1, 2)->GetStringValue(), caustics.front());
    EXPECT_EQ(dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), "regenerant2"))->GetStringSelection(),
              caustics.front());
    EXPECT_EQ(ModuleProject()->FindDetail("stepcomp/rm", 1, -1, -1, 1)->GetStringValue(), "H2SO4");
}

// The sequence table: the rows of a regeneration the line does, in the order it does them.
TEST_F(MbPages, RegenerationSequenceRowsFollowTheRegeneration)
{
    NewProject("MB", "Mixed bed sequence");
    EnterFeed();
    ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
    auto label = [&](const char* name) -> wxString {
        wxWindow* w = pagetest::FindByName(CurrentPage(), name);
        return w ? w->GetLabel() : wxString("(none)");
    };
    auto row = [&](const char* name) { return pagetest::FindByName(CurrentPage(), name); };
    // Hydrochloric acid, both resins at once: one injection per resin, no leading blocking water.
    EXPECT_EQ(ModuleProject()->FindDetail("step/reg.type", 1)->GetStringValue(), "parallel");
    EXPECT_EQ(label("regseq.title"), "Parallel regeneration");
    EXPECT_EQ(label("regseq.footnote"), "*) (u) - upflow, (d) - downflow");
    EXPECT_EQ(label("row.1.in1"), "Acid Injection (u)");
    EXPECT_EQ(row("row.1.in2"), nullptr);
    EXPECT_EQ(label("row.1.ww"), "Acid Displacing (u)");
    EXPECT_EQ(label("row.1.block2"), "Acid Blocking water (d)");
    EXPECT_EQ(label("row.2.in1"), "Caustic Injection (d)");
    EXPECT_EQ(label("row.2.block2"), "Caustic Blocking water (u)");
    EXPECT_EQ(row("row.1.block1"), nullptr);
    EXPECT_EQ(row("row.2.block1"), nullptr);
    EXPECT_LT(row("row.1.in1")->GetPosition().y, row("row.2.in1")->GetPosition().y);
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "refers to"), nullptr);

    // The table takes the height of its tab; a blank bold head closes its first row. The labels
    // of backwash separation, settling and cycle rinse are open below, the other rows' closed all
    // round; the figures have a border above and at both sides, the waste water's all round.
    {
        wxWindow* title = row("regseq.title");
        ASSERT_NE(title, nullptr);
        auto* grid = dynamic_cast<wxFlexGridSizer*>(title->GetContainingSizer());
        ASSERT_NE(grid, nullptr);
        ASSERT_NE(title->GetParent()->GetSizer()->GetItem(grid), nullptr);
        EXPECT_EQ(title->GetParent()->GetSizer()->GetItem(grid)->GetProportion(), 1);
        auto* blank = dynamic_cast<wxStaticText*>(row("regseq.blank"));
        ASSERT_NE(blank, nullptr);
        EXPECT_EQ(blank->GetLabel(), " ");
        EXPECT_EQ(blank->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
        EXPECT_EQ(grid->GetChildren().IndexOf(grid->GetItem(blank)), 7);
        auto sides = [&](wxWindow* w) {
            wxSizerItem* item = w ? grid->GetItem(w) : nullptr;
            EXPECT_NE(item, nullptr);
            if (!item)
                return 0;
            EXPECT_EQ(item->GetBorder(), 3);
            return item->GetFlag() & wxALL;
        };
        const std::pair<const char*, int> labels[] = {{"Backwash separation (u)", wxLEFT | wxRIGHT | wxTOP},
                                                      {"Settling (u)", wxLEFT | wxRIGHT | wxTOP},
                                                      {"Cycle rinse (d)", wxLEFT | wxRIGHT | wxTOP},
                                                      {"Draining", wxALL},
                                                      {"Mixing (air) (u)", wxALL},
                                                      {"Filling (d)", wxALL},
                                                      {"Fast rinse (d)", wxALL}};
        for (const auto& [text, expected] : labels)
        {
            SCOPED_TRACE(text);
            EXPECT_EQ(sides(pagetest::FindByLabel(CurrentPage(), text)), expected);
        }
        const std::pair<const char*, int> fields[] = {{"step/v.bw", wxLEFT | wxRIGHT | wxTOP},
                                                      {"step/t.drain", wxLEFT | wxRIGHT | wxTOP},
                                                      {"step/vol.serv", wxLEFT | wxRIGHT | wxTOP},
                                                      {"step/vol.waste", wxALL},
                                                      {"step/bv.waste", wxALL}};
        for (const auto& [key, expected] : fields)
        {
            SCOPED_TRACE(key);
            VtTextCtrl* field = Page()->FindField(key, 1);
            EXPECT_EQ(sides(field), expected);
            EXPECT_NE(grid->GetItem(field)->GetFlag() & wxALIGN_CENTER_HORIZONTAL, 0);
        }
        for (const char* head : {"Velocity", "Rate", "refers to"})
        {
            SCOPED_TRACE(head);
            wxWindow* w = pagetest::FindByLabel(CurrentPage(), head);
            ASSERT_NE(w, nullptr);
            EXPECT_NE(grid->GetItem(w)->GetFlag() & wxALIGN_CENTER_HORIZONTAL, 0);
        }
        // The second head row, the flow, the five units and "refers to": centred, with a border
        // at both sides and below.
        for (std::size_t i = 8; i <= 14; ++i)
        {
            SCOPED_TRACE(i);
            wxSizerItem* item = grid->GetItem(i);
            ASSERT_NE(item, nullptr);
            ASSERT_NE(item->GetWindow(), nullptr);
            EXPECT_EQ(item->GetBorder(), 3);
            EXPECT_EQ(item->GetFlag() & wxALL, wxLEFT | wxRIGHT | wxBOTTOM);
            EXPECT_NE(item->GetFlag() & wxALIGN_CENTER_HORIZONTAL, 0);
        }
    }

    // Progressive regeneration switched on and off where it is chosen: the second dilution's row
    // comes and goes with it.
    auto resins = [&] {
        EXPECT_NE(ChoosePage("Resins and regenerants"), nullptr);
        return CurrentPage();
    };
    ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(resins(), "regenerant1"), "H2SO4"));
    pagetest::Idle();
    ASSERT_TRUE(ModuleProject()->FindDetail("stepcomp/progressive", 1, -1, -1, 1)->GetBoolValue());
    ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
    EXPECT_EQ(label("row.1.in1"), "Acid Injection (1. dilution) (u)");
    EXPECT_EQ(label("row.1.in2"), "Acid Injection (2. dilution) (u)");
    EXPECT_LT(row("row.1.in1")->GetPosition().y, row("row.1.in2")->GetPosition().y);
    EXPECT_LT(row("row.1.in2")->GetPosition().y, row("row.1.ww")->GetPosition().y);
    EXPECT_GT(Value("stepcomp/t.in2", 1, -1, -1, 1), 0.0);
    {
        auto* book = dynamic_cast<wxNotebook*>(pagetest::FindByName(CurrentPage(), "regseq.tabs"));
        ASSERT_NE(book, nullptr);
        book->SetSelection(1);
        pagetest::Idle();
    }
    Screenshot("regeneration-sequence-progressive");
    pagetest::SetChecked(pagetest::FindByName(resins(), "progressive"), false);
    pagetest::Idle();
    ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
    EXPECT_EQ(label("row.1.in1"), "Acid Injection (u)");
    EXPECT_EQ(row("row.1.in2"), nullptr);
    pagetest::SetChecked(pagetest::FindByName(resins(), "progressive"), true);
    pagetest::Idle();
    ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
    EXPECT_NE(row("row.1.in2"), nullptr);

    // Caustic first: its rows come first, behind the blocking water through the cation resin.
    {
        wxWindow* order = pagetest::FindByName(resins(), "reg.type");
        ASSERT_NE(order, nullptr);
        pagetest::SetChecked(pagetest::FindById(order, MBRegenerationType::ID_SERIAL_CAUSTIC_FIRST), true);
        pagetest::Idle();
    }
    ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
    EXPECT_EQ(label("regseq.title"), "Serial regeneration");
    EXPECT_EQ(label("row.2.block1"), "Caustic Blocking water (u)");
    EXPECT_EQ(row("row.1.block1"), nullptr);
    EXPECT_LT(row("row.2.block1")->GetPosition().y, row("row.2.in1")->GetPosition().y);
    EXPECT_LT(row("row.2.block2")->GetPosition().y, row("row.1.in1")->GetPosition().y);

    // An entered settling time is taken with Enter: the total regeneration time grows by the
    // same ten minutes.
    const double settling = Value("step/t.set", 1), total = Value("step/t.serv", 1);
    pagetest::TypeAndEnter(Page()->FindField("step/t.set", 1), wxString::Format("%g", settling + 10.0));
    pagetest::Idle();
    EXPECT_NEAR(Value("step/t.set", 1), settling + 10.0, 1e-9);
    EXPECT_NEAR(Value("step/t.serv", 1), total + 10.0, 1e-6);
    EXPECT_NEAR(Number(Page()->FindField("step/t.serv", 1)), std::round(total + 10.0), 0.5);

    // "Reset to default": the backwash velocity the design finds replaces the one entered.
    pagetest::Click(pagetest::FindByName(CurrentPage(), "reset.default"));
    pagetest::Idle();
    const double found = Value("step/v.bw", 1);
    ASSERT_GT(found, 0.0);
    pagetest::TypeAndEnter(Page()->FindField("step/v.bw", 1), "12");
    pagetest::Idle();
    EXPECT_NEAR(Value("step/v.bw", 1), 12.0, 1e-12);
    pagetest::Click(pagetest::FindByName(CurrentPage(), "reset.default"));
    pagetest::Idle();
    EXPECT_NEAR(Value("step/v.bw", 1), found, 1e-9);
    EXPECT_NE(found, 12.0);
}

// The regeneration parameters of both resins in four columns: the row's word, the cation resin's
// values (two dilutions side by side where it has them), the anion resin's and one unit for the
// row, right of both; no headings over the columns (the resin row names them).
TEST_F(MbPages, RegenerationParameterTabGivesEachRowOneUnitRightOfBothResins)
{
    NewProject("MB", "Mixed bed regeneration parameters");
    EnterFeed();
    ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(WalkTo("Resins and regenerants"), "regenerant1"), "H2SO4"));
    pagetest::Idle();
    ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
    auto* book = dynamic_cast<wxNotebook*>(pagetest::FindByName(CurrentPage(), "regseq.tabs"));
    ASSERT_NE(book, nullptr);
    book->SetSelection(0);
    pagetest::Idle();
    // Each of the first two tabs is a panel of its own number holding the window that scrolls
    // its table by the pixel.
    for (std::size_t i = 0; i < 2; ++i)
    {
        wxWindow* t = book->GetPage(i);
        EXPECT_EQ(t->GetId(), 10101 + static_cast<int>(i));
        const auto scrolled = pagetest::FindAll<wxScrolledWindow>(t);
        ASSERT_EQ(scrolled.size(), 1u);
        EXPECT_EQ(scrolled[0]->GetParent(), t);
        int x = 0, y = 0;
        scrolled[0]->GetScrollPixelsPerUnit(&x, &y);
        EXPECT_EQ(x, 1);
        EXPECT_EQ(y, 1);
    }
    wxWindow* tab = book->GetPage(0);
    struct Row
    {
        const char* first;
        const char* second; // the cation resin's second dilution
        const char* unit;
    };
    const Row rows[] = {{"compcomp/vol", nullptr, "[l]"},
                        {"stepcomp/rmb", nullptr, "[g/l]"},
                        {"stepcomp/konz.d", nullptr, "[%]"},
                        {"stepcomp/konz.a1", "stepcomp/konz.a2", "[%]"},
                        {"stepcomp/konz.a1.portion", "stepcomp/konz.a2.portion", "[%]"},
                        {"stepcomp/rb1", "stepcomp/rb2", "[kg 100%]"},
                        {"stepcomp/vol.d1", "stepcomp/vol.d2", "[l]"},
                        {"stepcomp/vol.a1", "stepcomp/vol.a2", "[l]"}};
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.first);
        auto* unit = dynamic_cast<wxStaticText*>(pagetest::FindByName(tab, wxString("unit.") + r.first));
        ASSERT_NE(unit, nullptr);
        if (r.unit)
            EXPECT_EQ(unit->GetLabel(), r.unit);
        else
            EXPECT_FALSE(unit->GetLabel().empty());
        std::vector<wxWindow*> fields;
        for (const char* key : {r.first, r.second})
            if (key)
                for (VtTextCtrl* f : pagetest::FindAllNamed<VtTextCtrl>(tab, key))
                    fields.push_back(f);
        ASSERT_EQ(fields.size(), r.second ? 3u : 2u);
        for (wxWindow* f : fields)
        {
            EXPECT_LT(f->GetScreenRect().GetRight(), unit->GetScreenRect().GetLeft());
            EXPECT_NEAR(f->GetScreenRect().GetTop() + f->GetSize().y / 2,
                        unit->GetScreenRect().GetTop() + unit->GetSize().y / 2, f->GetSize().y / 2);
            EXPECT_GE(f->GetSize().x, tab->FromDIP(80));
        }
    }
    // One unit label per row, none else beside the values.
    int units = 0;
    for (wxStaticText* t : pagetest::FindAll<wxStaticText>(tab))
    {
        EXPECT_NE(t->GetLabel(), "Cation");
        EXPECT_NE(t->GetLabel(), "Anion");
        if (t->GetLabel().StartsWith("["))
            ++units;
    }
    EXPECT_EQ(units, static_cast<int>(std::size(rows)));
    // The names of the resins and regenerants are read-only rich texts.
    for (const char* name : {"compcomp/resin.name.1", "compcomp/resin.name.2", "stepcomp/rm.1", "stepcomp/rm.2"})
    {
        SCOPED_TRACE(name);
        wxWindow* text = pagetest::FindByName(tab, name);
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->HasFlag(wxTE_RICH));
        EXPECT_TRUE(text->HasFlag(wxTE_READONLY));
    }
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(pagetest::FindByName(tab, "stepcomp/rm.2"))->GetValue(),
              ModuleProject()->FindDetail("stepcomp/rm", 1, -1, -1, 2)->GetStringValue());
    Screenshot("regeneration-parameter-tab");
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The figures the sequence page only shows, on both of its tables, judge their minimum without
// changing what they show: a negative result keeps its value in the below-minimum colour.
TEST_F(MbPages, SequenceFiguresBelowTheirMinimumAreShownAsTheyAreAndMarked)
{
    NewProject("MB", "Mixed bed sequence results");
    EnterFeed();
    ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
    auto* book = dynamic_cast<wxNotebook*>(pagetest::FindByName(CurrentPage(), "regseq.tabs"));
    ASSERT_NE(book, nullptr);
    int shown = 0;
    for (std::size_t tab : {0u, 1u})
        for (VtTextCtrl* f : pagetest::FindAll<VtTextCtrl>(book->GetPage(tab)))
        {
            auto* v = dynamic_cast<NumericValidator*>(f->GetValidator());
            if (f->IsEditable() || !v)
                continue;
            SCOPED_TRACE(f->GetName().utf8_string());
            EXPECT_NE(v->GetFlags() & Validator::MinCheck, 0);
            EXPECT_EQ(v->GetFlags() & (Validator::Clamp | Validator::ClampTyped), 0);
            ++shown;
        }
    EXPECT_GT(shown, 40);
    ModuleProject()->FindDetail("step/vol.waste", 1)->SetValue(-2.5);
    ModuleProject()->FindDetail("stepcomp/vol.a1", 1, -1, -1, 2)->SetValue(-3.0);
    Page()->TransferDetailsToWindow();
    pagetest::Idle();
    VtTextCtrl* waste = Page()->FindField("step/vol.waste", 1);
    ASSERT_NE(waste, nullptr);
    EXPECT_EQ(waste->GetValue(), "-2.50");
    EXPECT_EQ(waste->GetBackgroundColour(), NumericValidator::BelowMinimumColour());
    const auto applied = pagetest::FindAllNamed<VtTextCtrl>(book->GetPage(0), "stepcomp/vol.a1");
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_EQ(applied[1]->GetValue(), "-3");
    EXPECT_EQ(applied[1]->GetBackgroundColour(), NumericValidator::BelowMinimumColour());
    EXPECT_NE(applied[0]->GetBackgroundColour(), NumericValidator::BelowMinimumColour());
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The sequence's inputs are held to their minimum only: a large value is taken as typed, and the
// status bar names no maximum.
TEST_F(MbPages, SequenceInputsHaveNoMaximum)
{
    NewProject("MB", "Mixed bed sequence maximum");
    EnterFeed();
    ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
    const std::pair<const char*, int> inputs[] = {{"step/v.bw", -1},  {"step/t.set", -1},  {"step/t.drain", -1},
                                                  {"step/v.mix", -1}, {"step/t.mix", -1},  {"step/q.fill", -1},
                                                  {"step/q.fast", -1}, {"stepcomp/v.in1", 1}, {"stepcomp/v.in1", 2}};
    for (const auto& [key, component] : inputs)
    {
        SCOPED_TRACE(std::string(key) + " " + std::to_string(component));
        VtTextCtrl* field = Page()->FindField(key, 1, component);
        ASSERT_NE(field, nullptr);
        auto* v = dynamic_cast<Validator*>(field->GetValidator());
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->GetFlags() & Validator::MaxCheck, 0);
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(field, "1234567");
        pagetest::Idle();
        EXPECT_TRUE(pagetest::Record().messages.empty()) << pagetest::Record().messages.front().utf8_string();
        EXPECT_NEAR(Value(key, 1, -1, -1, component), 1234567.0, 1e-6);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The sequence page of a design: an Enter in an input as it shows calculates the sequence again
// and shows it, but marks nothing (it clears the project's changed flag) and keeps the status the
// cost page raised; a changed value is
// taken, marks the project and puts the later pages back to the sequence.
TEST_F(MbPages, RegenerationSequenceEnterChangesOnlyWhatItChanged)
{
    NewProject("MB", "Mixed bed sequence Enter");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ASSERT_NE(WalkTo("Cost calculations"), nullptr);
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    ASSERT_GT(ModuleProject()->GetStatus(), 5);
    const long high = ModuleProject()->GetHighStatus();
    DetailData* result = ModuleProject()->FindDetail("step/t.serv", 1);
    ASSERT_NE(result, nullptr);
    const std::pair<const char*, int> inputs[] = {{"step/v.bw", -1},  {"step/t.set", -1},  {"step/t.drain", -1},
                                                  {"step/v.mix", -1}, {"step/t.mix", -1},  {"step/q.fill", -1},
                                                  {"step/q.fast", -1}, {"stepcomp/v.in1", 1}, {"stepcomp/v.in1", 2}};
    for (const auto& [key, component] : inputs)
    {
        SCOPED_TRACE(std::string(key) + " " + std::to_string(component));
        VtTextCtrl* field = Page()->FindField(key, 1, component);
        ASSERT_NE(field, nullptr);
        ExpectAnUnchangedEnterOnlyCalculates(field, *result);
        // The Enter calculates: a calculation pending from before is pending no more.
        ModuleProject()->SetChanged(true);
        pagetest::PressEnter(field);
        pagetest::Idle();
        EXPECT_FALSE(ModuleProject()->GetChanged());
    }
    VtTextCtrl* settling = Page()->FindField("step/t.set", 1);
    // The project's own changed flag says whether the Enter changed a value: one that changes
    // nothing clears it.
    ModuleProject()->SetChanged(true);
    pagetest::PressEnter(settling);
    pagetest::Idle();
    EXPECT_FALSE(ModuleProject()->GetChanged());
    const double before = Value("step/t.set", 1);
    const EnterEffect changed = EnterIn(settling, wxString::Format("%g", before + 10.0), *result);
    EXPECT_TRUE(changed.calculated);
    EXPECT_TRUE(changed.marked);
    EXPECT_TRUE(ModuleProject()->GetChanged());
    EXPECT_NEAR(Value("step/t.set", 1), before + 10.0, 1e-9);
    EXPECT_EQ(ModuleProject()->GetStatus(), 5);
    // The status only: how far the project was set up stays.
    EXPECT_EQ(ModuleProject()->GetHighStatus(), high);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A design whose sequence page was never opened takes the catalogue's sequence on that page's
// first opening, whatever the project held; opened again after the engineer's changes it keeps
// them. The resins page likewise takes the feed's temperature for the backwash water only once:
// a later change of the analysis leaves the engineer's temperature alone.
TEST_F(MbPages, FirstOpeningSetsTheSequenceDefaultsAndLaterOpeningsKeepTheEngineersValues)
{
    NewProject("MB", "Mixed bed first opening");
    EnterFeed();
    ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
    ASSERT_LT(ModuleProject()->GetHighStatus(), 5);
    struct Default
    {
        const char* key;
        int component;
        const char* setting;
    };
    const Default defaults[] = {{"step/t.set", -1, "t.set.init"},      {"step/t.drain", -1, "t.drain.init"},
                                {"step/v.mix", -1, "v.mix.init"},      {"stepcomp/v.in1", 1, "v.in.init"},
                                {"stepcomp/v.in1", 2, "v.in.init"}};
    auto detail = [&](const Default& d) { return ModuleProject()->FindDetail(d.key, 1, -1, -1, d.component); };
    auto setting = [](const char* name) {
        const DetailData d = Settings::GetSetting("MB", name, "-", "-", "-");
        return d.IsOk() ? d.GetDoubleValue() : NAN;
    };
    for (const Default& d : defaults)
    {
        ASSERT_NE(detail(d), nullptr) << d.key;
        detail(d)->SetValue(0.0);
    }
    const bool cycle = ModuleProject()->FindDetail("step/cyclerinse", 1)->GetBoolValue();
    ModuleProject()->FindDetail("step/t.cyc", 1)->SetValue(99.0);
    ModuleProject()->FindDetail("step/t.mix", 1)->SetValue(4.0);
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    for (const Default& d : defaults)
    {
        const double expected = setting(d.setting);
        EXPECT_GT(expected, 0.0) << d.setting;
        EXPECT_NEAR(detail(d)->GetDoubleValue(), expected, 1e-9) << d.key << " " << d.component;
    }
    // A time already given stays, though the catalogue has a default for it.
    EXPECT_GT(setting("t.mix.init"), 0.0);
    EXPECT_NEAR(Value("step/t.mix", 1), 4.0, 1e-9);
    EXPECT_GT(setting("t.cyc.init"), 0.0);
    EXPECT_NEAR(Value("step/t.cyc", 1),
                cycle ? setting("t.cyc.init") : 0.0, 1e-9);
    // The engineer's settling time, typed on the page, and a mixing time changed elsewhere stand
    // when the page opens again.
    VtTextCtrl* settling = Page()->FindField("step/t.set", 1);
    ASSERT_NE(settling, nullptr);
    pagetest::TypeAndEnter(settling, "7");
    pagetest::Idle();
    ASSERT_NEAR(Value("step/t.set", 1), 7.0, 1e-9);
    // (The filter page calculates the design when it opens: a cycle-rinse time stands only
    // while the bed rinses in cycle.)
    ModuleProject()->FindDetail("step/t.mix", 1)->SetValue(3.0);
    if (cycle)
        ModuleProject()->FindDetail("step/t.cyc", 1)->SetValue(12.0);
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    EXPECT_NEAR(Value("step/t.set", 1), 7.0, 1e-9);
    EXPECT_NEAR(Value("step/t.mix", 1), 3.0, 1e-9);
    EXPECT_NEAR(Value("step/t.cyc", 1), cycle ? 12.0 : 0.0, 1e-9);

    // The backwash water set by the engineer stays through later openings; a changed feed sends
    // the design back to its start, and the backwash water takes the new feed temperature.
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    pagetest::TypeAndEnter(Page()->FindField("step/bw.temp", 1), "20");
    pagetest::Idle();
    ASSERT_NEAR(Value("step/bw.temp", 1), 20.0, 1e-9);
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    EXPECT_NEAR(Value("step/bw.temp", 1), 20.0, 1e-9);
    VtPanel* analysis = ChoosePage("Water analysis");
    ASSERT_NE(analysis, nullptr);
    wxWindow* temperature = pagetest::FieldAfterLabel(analysis, "Temperature:");
    ASSERT_NE(temperature, nullptr);
    pagetest::TypeAndEnter(temperature, "25");
    pagetest::Idle();
    ASSERT_NE(WalkTo("Resins and regenerants"), nullptr);
    ASSERT_NEAR(ModuleProject()->FindLiquidDetail("liquid/temp", 0)->GetDoubleValue(), 25.0, 1e-9);
    EXPECT_NEAR(Value("step/bw.temp", 1), 25.0, 1e-9);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Opening the sequence page designs the bed with what the page completed and shows the result:
// the first opening with the filling rate it gave, and so does every later opening.
TEST_F(MbPages, OpeningTheSequencePageDesignsTheBedAndShowsItsWater)
{
    NewProject("MB", "Mixed bed sequence opening");
    EnterFeed();
    for (const bool first : {true, false})
    {
        SCOPED_TRACE(first ? "first opening" : "later opening");
        ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
        if (first)
        {
            ASSERT_LT(ModuleProject()->GetHighStatus(), 5);
            ModuleProject()->FindDetail("step/q.fill", 1)->SetValue(0.0);
        }
        // Figures no design gives: what the page shows must be the design's.
        for (const char* key : {"step/vol.serv", "step/vol.waste", "step/vol.fill"})
            ModuleProject()->FindDetail(key, 1)->SetValue(-77.0);
        for (const char* key : {"project/vol.serv.all", "project/vol.waste.all"})
            ModuleProject()->FindDetail(key)->SetValue(-99.0);
        ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
        EXPECT_GT(Value("step/q.fill", 1), 0.0);
        for (const char* key : {"step/vol.serv", "step/vol.waste", "step/vol.fill"})
            EXPECT_GT(Value(key, 1), 0.0) << key;
        EXPECT_NEAR(Value("project/vol.serv.all"), Value("step/vol.serv", 1), 1e-9);
        EXPECT_NEAR(Value("project/vol.waste.all"), Value("step/vol.waste", 1), 1e-9);
        VtTextCtrl* fill = Page()->FindField("step/vol.fill", 1);
        ASSERT_NE(fill, nullptr);
        EXPECT_FALSE(pagetest::Shown(fill).StartsWith("-")) << pagetest::Shown(fill);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The sequence table's inputs show every decimal of their table, as the shown results do: a
// velocity of 10 m/h reads "10.00", an injection velocity "4.00", a rate of 0.5 m3/h "0.500".
TEST_F(MbPages, SequenceInputsKeepTheDecimalsOfTheirTable)
{
    NewProject("MB", "Mixed bed sequence decimals");
    EnterFeed();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    struct Input
    {
        const char* key;
        int component;
        const char* typed;
        const char* shown;
    };
    const Input inputs[] = {{"step/v.mix", -1, "10", "10.00"},
                            {"stepcomp/v.in1", 1, "4", "4.00"},
                            {"stepcomp/v.in1", 2, "4", "4.00"},
                            {"step/q.fast", -1, "0.5", "0.500"}};
    for (const Input& in : inputs)
    {
        SCOPED_TRACE(in.key);
        VtTextCtrl* field = Page()->FindField(in.key, 1, in.component);
        ASSERT_NE(field, nullptr);
        pagetest::TypeAndEnter(field, in.typed);
        pagetest::Idle();
        field = Page()->FindField(in.key, 1, in.component);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(pagetest::Shown(field), in.shown);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The bold labels of the sequence's tabs (headings, the regenerant's rows) show the bold form of
// the font their plain neighbours show, and the toolkit draws them in it: each takes the width
// of its text in bold, as made and after a switch to another language.
TEST_F(MbPages, SequenceBoldLabelsShowTheBoldFormOfTheLabelFont)
{
    NewProject("MB", "Mixed bed bold labels");
    EnterFeed();
    ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(WalkTo("Resins and regenerants"), "regenerant1"), "H2SO4"));
    pagetest::Idle();
    ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
    for (const char* language : {"en_GB", "de_DE", "en_GB"})
    {
        SCOPED_TRACE(language);
        SwitchLanguage(language);
        auto* book = dynamic_cast<wxNotebook*>(pagetest::FindByName(CurrentPage(), "regseq.tabs"));
        ASSERT_NE(book, nullptr);
        int bold = 0;
        for (std::size_t tab = 0; tab < book->GetPageCount(); ++tab)
        {
            SCOPED_TRACE(tab);
            book->SetSelection(tab);
            pagetest::Idle();
            const auto labels = pagetest::FindAll<wxStaticText>(book->GetPage(tab));
            for (wxStaticText* label : labels)
            {
                // The table's title and the regenerants' rows are bold; others may be.
                const bool mustBeBold = label->GetName() == "regseq.title" || label->GetName().StartsWith("row.");
                if (mustBeBold)
                {
                    ++bold;
                    EXPECT_EQ(label->GetFont().GetWeight(), wxFONTWEIGHT_BOLD) << label->GetName();
                }
                if (label->GetFont().GetWeight() != wxFONTWEIGHT_BOLD)
                    continue;
                SCOPED_TRACE(label->GetLabel());
                // A plain label beside it: the bold one's font is its font in bold.
                for (wxStaticText* plain : labels)
                    if (plain->GetParent() == label->GetParent() && plain->GetFont().GetWeight() != wxFONTWEIGHT_BOLD)
                    {
                        EXPECT_EQ(label->GetFont(), plain->GetFont().Bold());
                        break;
                    }
                // Drawn in bold: the toolkit's own width of the label is its text's width in bold.
                const wxString text = label->GetLabel();
                if (text.length() < 4 || text.Contains("\n"))
                    continue;
                EXPECT_NEAR(label->GetBestSize().x, label->GetTextExtent(text).x, 3);
            }
        }
        EXPECT_GT(bold, 0);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The mixed bed's own sequence page frames what it only shows apart from what is typed: every
// shown figure of both tables is framed read-only rich text at the right, every input an editable
// field that reports Enter, its text at the left; the names of the resins and regenerants are
// framed read-only rich text at the left.
TEST_F(MbPages, SequenceResultsAreFramedRichTextAndItsInputsStandAtTheLeft)
{
    NewProject("MB", "Mixed bed sequence field styles");
    EnterFeed();
    // A second dilution and blocking water ahead of the caustic: every kind of row stands.
    ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(WalkTo("Resins and regenerants"), "regenerant1"), "H2SO4"));
    pagetest::Idle();
    {
        wxWindow* order = pagetest::FindByName(CurrentPage(), "reg.type");
        ASSERT_NE(order, nullptr);
        pagetest::SetChecked(pagetest::FindById(order, MBRegenerationType::ID_SERIAL_CAUSTIC_FIRST), true);
        pagetest::Idle();
    }
    ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
    ASSERT_NE(pagetest::FindByName(CurrentPage(), "row.1.in2"), nullptr);
    ASSERT_NE(pagetest::FindByName(CurrentPage(), "row.2.block1"), nullptr);
    auto* book = dynamic_cast<wxNotebook*>(pagetest::FindByName(CurrentPage(), "regseq.tabs"));
    ASSERT_NE(book, nullptr);
    auto framed = [](wxWindow* w) { return (w->GetWindowStyleFlag() & wxBORDER_MASK) == wxBORDER_STATIC; };
    int shown = 0, typed = 0;
    for (std::size_t tab : {0u, 1u})
        for (VtTextCtrl* f : pagetest::FindAll<VtTextCtrl>(book->GetPage(tab)))
        {
            SCOPED_TRACE(f->GetName().utf8_string());
            const bool input = !f->HasFlag(wxTE_READONLY);
            if (input)
            {
                ++typed;
                EXPECT_TRUE(f->HasFlag(wxTE_PROCESS_ENTER));
                EXPECT_FALSE(f->HasFlag(wxTE_RIGHT));
                EXPECT_FALSE(f->HasFlag(wxTE_RICH2));
                EXPECT_FALSE(framed(f));
                continue;
            }
            ++shown;
            EXPECT_TRUE(f->HasFlag(wxTE_RICH2));
            EXPECT_TRUE(f->HasFlag(wxTE_RIGHT));
            EXPECT_TRUE(framed(f));
        }
    // Backwash, settling, draining, mixing (2), filling, fast rinse, cycle rinse (2) and one
    // injection velocity per resin.
    EXPECT_EQ(typed, 11);
    EXPECT_GT(shown, 60);
    for (const char* name : {"compcomp/resin.name.1", "compcomp/resin.name.2", "stepcomp/rm.1", "stepcomp/rm.2"})
    {
        SCOPED_TRACE(name);
        wxWindow* text = pagetest::FindByName(book->GetPage(0), name);
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(framed(text));
        EXPECT_TRUE(text->HasFlag(wxTE_RICH));
        EXPECT_FALSE(text->HasFlag(wxTE_RIGHT));
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// In a window without a status bar the sequence's inputs take no Enter (nothing is stored), while
// "Reset to default" still works; in the program's window each Enter is taken.
TEST_F(MbPages, SequenceInputsTakeEnterOnlyInAWindowWithAStatusBar)
{
    NewProject("MB", "Mixed bed sequence without a status bar");
    EnterFeed();
    ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
    const double found = Value("step/v.bw", 1);
    ASSERT_GT(found, 0.0);
    const std::pair<const char*, int> inputs[] = {{"step/t.set", -1}, {"step/v.bw", -1}, {"stepcomp/v.in1", 2}};
    for (const auto& [key, component] : inputs)
    {
        SCOPED_TRACE(key);
        const double before = Value(key, 1, -1, -1, component);
        auto* plain = dynamic_cast<DetailPageWrapper*>(PageInPlainWindow("Regeneration sequence"));
        ASSERT_NE(plain, nullptr);
        auto* page = dynamic_cast<DetailPage*>(plain->GetPage());
        ASSERT_NE(page, nullptr);
        VtTextCtrl* field = page->FindField(key, 1, component);
        ASSERT_NE(field, nullptr);
        pagetest::TypeAndEnter(field, wxString::FromCDouble(std::round(before) + 7.0));
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(Value(key, 1, -1, -1, component), before);
    }
    // The button keeps its click: an entered backwash velocity gives way to the design's.
    ModuleProject()->FindDetail("step/v.bw", 1)->SetValue(found + 5.0);
    {
        VtPanel* plain = PageInPlainWindow("Regeneration sequence");
        ASSERT_NE(plain, nullptr);
        pagetest::Click(pagetest::FindByName(plain, "reset.default"));
        pagetest::Idle();
    }
    EXPECT_NEAR(Value("step/v.bw", 1), found, 1e-9);

    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    for (const auto& [key, component] : inputs)
    {
        SCOPED_TRACE(key);
        const double before = Value(key, 1, -1, -1, component);
        const double typed = std::round(before) + 7.0;
        pagetest::TypeAndEnter(Page()->FindField(key, 1, component), wxString::FromCDouble(typed));
        pagetest::Idle();
        EXPECT_NEAR(Value(key, 1, -1, -1, component), typed, 1e-9);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The four names of the parameter tab share one width, that of the longer resin name (80 pixels
// at least): a long regenerant name scrolls in its field and widens none of them.
TEST_F(MbPages, ParameterNamesShareTheWidthOfTheLongerResinName)
{
    NewProject("MB", "Mixed bed name widths");
    EnterFeed();
    ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
    auto* book = dynamic_cast<wxNotebook*>(pagetest::FindByName(CurrentPage(), "regseq.tabs"));
    ASSERT_NE(book, nullptr);
    const char* names[] = {"compcomp/resin.name.1", "compcomp/resin.name.2", "stepcomp/rm.1", "stepcomp/rm.2"};
    auto widths = [&] {
        std::vector<int> w;
        for (const char* name : names)
            if (wxWindow* text = pagetest::FindByName(book->GetPage(0), name))
                w.push_back(text->GetMinSize().x);
        return w;
    };
    const std::vector<int> first = widths();
    ASSERT_EQ(first.size(), 4u);
    for (int w : first)
        EXPECT_EQ(w, first[0]);
    wxWindow* resin = pagetest::FindByName(book->GetPage(0), "compcomp/resin.name.2");
    const int resinText = resin->GetTextExtent(dynamic_cast<wxTextCtrl*>(resin)->GetValue()).x;
    EXPECT_GE(first[0], std::max(resin->FromDIP(80), resinText));

    struct Case
    {
        const char* key;
        int component;
        const char* text;
        bool widens;
    };
    const Case cases[] = {
        {"stepcomp/rm", 1, "Hydrochloric acid of technical grade, 33 per cent, delivered by road tanker", false},
        {"compcomp/resin.name", 1, "A cation resin whose name is longer than any regenerant's", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        DetailData* d = c.key[0] == 'c' ? ModuleProject()->FindDetail(c.key, 1, 1, 1, c.component)
                                        : ModuleProject()->FindDetail(c.key, 1, -1, -1, c.component);
        ASSERT_NE(d, nullptr);
        const wxString kept = d->GetStringValue();
        d->SetValue(wxString(c.text));
        Page()->TransferDetailsToWindow();
        pagetest::Idle();
        const std::vector<int> now = widths();
        ASSERT_EQ(now.size(), 4u);
        for (int w : now)
            EXPECT_EQ(w, now[0]);
        if (c.widens)
            EXPECT_GT(now[0], first[0]);
        else
            EXPECT_EQ(now[0], first[0]);
        d->SetValue(kept);
        Page()->TransferDetailsToWindow();
        pagetest::Idle();
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}
