// The demineralization resins and regenerants page: its layout, resin and regenerant choices,
// switches and portions, the catalogue settings a regenerant brings, and a lift bed's chambers.
#include "VEPagesFixture.h"

#include <guitest/DrawnUnderline.h>

#include <vngui/panels/ModulePanelBase.h>

namespace
{

// Choosing another regenerant sets its figures up and marks the line changed, but designs
// nothing: the line is designed with the regenerant at the next entry.
TEST_F(VePages, RegenerantChoiceDesignsOnlyWithTheNextEntry)
{
    VtPanel* page = NewLineResinsPage("Regenerant choice");
    ASSERT_NE(page, nullptr) << Errors();
    const double acid = Value("step/rb.ges", 1);
    const double volume = Value("compcomp/vol.total", 1, 1, 1, 1);
    ASSERT_GT(acid, 0.0) << Errors();
    Ve()->SetChanged(false);

    ASSERT_TRUE(pagetest::Choose(ById(10411), "H2SO4"));
    pagetest::Idle();
    EXPECT_EQ(Text("step/rm", 1), "H2SO4") << Errors();
    EXPECT_TRUE(Ve()->GetChanged());
    EXPECT_DOUBLE_EQ(Value("step/rb.ges", 1), acid);
    EXPECT_DOUBLE_EQ(Value("compcomp/vol.total", 1, 1, 1, 1), volume);

    pagetest::TypeAndEnter(pagetest::FindByName(page, "project/lz"), "11");
    EXPECT_NE(Value("step/rb.ges", 1), acid) << Errors();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// Only an entered value and a changed resin design the line: the page's switches and a first
// portion are stored, mark the line changed and lower its status, and design nothing.
TEST_F(VePages, SwitchesAndPortionsAreStoredWithoutDesigning)
{
    VtPanel* page = NewLineResinsPage("Switches");
    ASSERT_NE(page, nullptr) << Errors();
    ASSERT_GT(Value("step/rb.ges", 1), 0.0) << Errors();
    // A design would write the acid of a regeneration again.
    auto untouched = [this]
    {
        Ve()->FindDetail("step/rb.ges", 1)->SetValue(-1.0);
        Ve()->SetStatus(5);
        Ve()->SetChanged(false);
    };
    struct Case
    {
        int id;
        const char* detail;
        int step;
    };
    int tried = 0;
    for (const Case& c : {Case{10406, "step/neutral", 1}, Case{10430, "step/bwsep.demi", 1},
                          Case{10420, "step/cyclerinse", 1}, Case{10416, "step/progressive", 2}})
    {
        SCOPED_TRACE(c.detail);
        wxWindow* box = pagetest::FindById(page, c.id);
        if (!box || !box->IsEnabled()) // the backwash rows belong to counter-current lines only
            continue;
        ++tried;
        untouched();
        const bool before = Ve()->FindDetail(c.detail, c.step)->GetBoolValue();
        pagetest::SetChecked(box, !before);
        pagetest::Idle();
        EXPECT_EQ(Ve()->FindDetail(c.detail, c.step)->GetBoolValue(), !before) << Errors();
        EXPECT_EQ(Ve()->GetStatus(), 3);
        EXPECT_TRUE(Ve()->GetChanged());
        EXPECT_DOUBLE_EQ(Value("step/rb.ges", 1), -1.0);
    }
    EXPECT_GE(tried, 3);
    // The anion's progressive regeneration on: a first portion of 30 % leaves 70 % for the
    // second, stored and shown at once, not designed.
    if (!Ve()->FindDetail("step/progressive", 2)->GetBoolValue())
        pagetest::SetChecked(pagetest::FindById(page, 10416), true);
    pagetest::Idle();
    ASSERT_TRUE(Ve()->FindDetail("step/progressive", 2)->GetBoolValue());
    untouched();
    pagetest::TypeAndEnter(pagetest::FindById(page, 10414), "30");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", 2), 30.0) << Errors();
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", 2), 70.0);
    EXPECT_TRUE(Ve()->GetChanged());
    EXPECT_DOUBLE_EQ(Value("step/rb.ges", 1), -1.0);
    // The next entry designs the line.
    pagetest::TypeAndEnter(pagetest::FindByName(page, "project/lz"), "11");
    pagetest::Idle();
    EXPECT_GT(Value("step/rb.ges", 1), 0.0) << Errors();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A line whose regeneration was never set up: on the first opening of the resins page the
// backwash water is taken at the feed's temperature and every fast rinse starts from the
// catalogue's figure; once set up, the page keeps what the line holds.
TEST_F(VePages, FirstOpeningOfTheResinsPageStartsTheBackwashAtTheFeedTemperature)
{
    NewProject("VE", "Backwash temperature");
    EnterFeed();
    VtPanel* analysis = ChoosePage("Water analysis");
    ASSERT_NE(analysis, nullptr);
    wxWindow* temperature = pagetest::FieldAfterLabel(analysis, "Temperature:");
    ASSERT_NE(temperature, nullptr);
    pagetest::TypeAndEnter(temperature, "22");
    pagetest::Idle();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    ASSERT_NEAR(Ve()->FindLiquidDetail("liquid/temp", 0)->GetDoubleValue(), 22.0, 1e-9);
    const int cation = 1, anion = 2;
    Ve()->FindDetail("step/bw.temp", cation)->SetValue(30.0);
    Ve()->FindDetail("step/bv.fast.in", cation)->SetValue(9.0);
    Ve()->FindDetail("step/bv.fast.in", anion)->SetValue(9.0);
    ASSERT_LT(Ve()->GetHighStatus(), 3);
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    EXPECT_DOUBLE_EQ(Value("step/bw.temp", cation), 22.0);
    EXPECT_DOUBLE_EQ(Value("step/bv.fast.in", cation), 4.0);
    EXPECT_DOUBLE_EQ(Value("step/bv.fast.in", anion), 4.0);
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "10");
    // Set up and calculated page by page: what the line holds stays when the page opens again.
    for (const char* page : {"Plant parameter", "Filter dimensioning", "Regeneration sequence"})
        ASSERT_NE(ChoosePage(page), nullptr) << page << Errors();
    Ve()->FindDetail("step/bw.temp", cation)->SetValue(18.0);
    Ve()->FindDetail("step/bv.fast.in", anion)->SetValue(5.0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    EXPECT_DOUBLE_EQ(Value("step/bw.temp", cation), 18.0);
    EXPECT_DOUBLE_EQ(Value("step/bv.fast.in", anion), 5.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// "Resins and regenerants", in the design and in the check: one inner panel in a sunken
// scrolled window that scrolls by the pixel holds every control; the resin selection, the
// end points and the feed water stand in horizontal boxes that take the page's width; the type
// labels are static texts, right-aligned over the anion and polisher resins.
TEST_F(VePages, ResinsPageStandsOnOnePanelInASunkenScrolledWindow)
{
    // The static box sizer of a static box, searched for from a sizer down.
    std::function<wxStaticBoxSizer*(wxSizer*, const wxStaticBox*)> boxSizer =
        [&](wxSizer* sizer, const wxStaticBox* box) -> wxStaticBoxSizer* {
        if (!sizer)
            return nullptr;
        if (auto* s = dynamic_cast<wxStaticBoxSizer*>(sizer); s && s->GetStaticBox() == box)
            return s;
        for (wxSizerItem* item : sizer->GetChildren())
            if (wxStaticBoxSizer* found = boxSizer(item->GetSizer(), box))
                return found;
        return nullptr;
    };
    // The item that holds a window or sizer, searched for from a sizer down.
    std::function<wxSizerItem*(wxSizer*, const wxObject*)> itemOf = [&](wxSizer* sizer,
                                                                        const wxObject* of) -> wxSizerItem* {
        for (wxSizerItem* item : sizer ? sizer->GetChildren() : wxSizerItemList())
        {
            if (item->GetWindow() == of || item->GetSizer() == of)
                return item;
            if (wxSizerItem* found = itemOf(item->GetSizer(), of))
                return found;
        }
        return nullptr;
    };
    for (const char* module : {"VE", "VEC"})
    {
        SCOPED_TRACE(module);
        NewProject(module, "Resins page layout");
        EnterFeed();
        ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
        pagetest::SetChecked(ById(10340), true); // with a polisher behind the line
        VtPanel* page = ChoosePage("Resins and regenerants");
        ASSERT_NE(page, nullptr) << Errors();
        pagetest::Idle();
        auto* sac = ById(10402);
        ASSERT_NE(sac, nullptr);
        auto* inner = dynamic_cast<wxPanel*>(sac->GetParent());
        ASSERT_NE(inner, nullptr);
        auto* scrolled = dynamic_cast<wxScrolledWindow*>(inner->GetParent());
        ASSERT_NE(scrolled, nullptr);
        EXPECT_EQ(scrolled->GetChildren().GetCount(), 1u);
        EXPECT_TRUE(scrolled->HasFlag(wxBORDER_SUNKEN));
        int unitX = 0, unitY = 0;
        scrolled->GetScrollPixelsPerUnit(&unitX, &unitY);
        EXPECT_EQ(unitX, 1);
        EXPECT_EQ(unitY, 1);
        EXPECT_TRUE(inner->HasFlag(wxTAB_TRAVERSAL));
        EXPECT_EQ(inner->GetExtraStyle() & wxWS_EX_BLOCK_EVENTS, 0);
        wxSizerItem* innerItem = itemOf(scrolled->GetSizer(), inner);
        ASSERT_NE(innerItem, nullptr);
        EXPECT_EQ(innerItem->GetProportion(), 0);
        EXPECT_EQ(innerItem->GetFlag() & (wxEXPAND | wxALL), wxEXPAND | wxALL);
        EXPECT_EQ(innerItem->GetBorder(), 3);
        wxSizerItem* scrolledItem = itemOf(scrolled->GetParent()->GetSizer(), scrolled);
        ASSERT_NE(scrolledItem, nullptr);
        EXPECT_EQ(scrolledItem->GetProportion(), 1);
        EXPECT_EQ(scrolledItem->GetBorder(), 3);
        const wxString wide[] = {"Resin selection", "End point after Anion step", "End point after Polisher step",
                                 "Feed water specification"};
        for (const wxString& title : wide)
        {
            SCOPED_TRACE(title.utf8_string());
            wxStaticBox* box = nullptr;
            for (wxStaticBox* b : pagetest::FindAll<wxStaticBox>(inner))
                if (b->GetLabel() == wxGetTranslation(title))
                    box = b;
            ASSERT_NE(box, nullptr);
            wxStaticBoxSizer* sizer = boxSizer(inner->GetSizer(), box);
            ASSERT_NE(sizer, nullptr);
            EXPECT_EQ(sizer->GetOrientation(), wxHORIZONTAL);
            wxSizerItem* item = itemOf(inner->GetSizer(), sizer);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->GetFlag() & (wxEXPAND | wxALL), wxEXPAND | wxALL);
            EXPECT_EQ(item->GetBorder(), 3);
            EXPECT_GE(box->GetSize().x, inner->GetClientSize().x / 3);
        }
        // The type labels, in column order SAC, SBA and the polisher's (a strong-acid one): in
        // the design right-aligned over the strong-base anion and the polisher; in the check
        // at the left of every column, centred vertically only.
        const bool check = std::string(module) == "VEC";
        std::vector<wxStaticText*> types;
        for (wxStaticText* t : pagetest::FindAll<wxStaticText>(inner))
            if (t->GetLabel() == "SAC" || t->GetLabel() == "SBA")
                types.push_back(t);
        ASSERT_EQ(types.size(), 3u);
        const bool right[] = {false, !check, !check};
        for (size_t i = 0; i < types.size(); ++i)
        {
            EXPECT_EQ(types[i]->GetId(), wxID_STATIC) << i;
            wxSizerItem* item = itemOf(inner->GetSizer(), types[i]);
            ASSERT_NE(item, nullptr) << i;
            EXPECT_EQ((item->GetFlag() & wxALIGN_RIGHT) != 0, right[i]) << i;
            if (check)
            {
                EXPECT_EQ(item->GetFlag() & (wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL),
                          wxALIGN_CENTER_VERTICAL)
                    << i;
            }
        }
        // The resin grid has one label column and a column per resin: a row's unit stands in
        // its label's cell, right-aligned before the fields (the check's installed volumes in
        // litres), and the safety factor's label carries its colon.
        wxStaticText* resinLabel = nullptr;
        for (wxStaticText* t : pagetest::FindAll<wxStaticText>(inner))
            if (t->GetLabel() == wxGetTranslation("Resin") + ":")
                resinLabel = t;
        ASSERT_NE(resinLabel, nullptr);
        auto* grid = dynamic_cast<wxFlexGridSizer*>(resinLabel->GetContainingSizer());
        ASSERT_NE(grid, nullptr);
        const int cols = grid->GetCols();
        EXPECT_EQ(cols, 1 + 3);
        ASSERT_EQ(grid->GetItemCount() % static_cast<size_t>(cols), 0u);
        struct RowHead
        {
            const char* label;  // null: an empty cell
            const char* unit;   // null: no unit
        };
        std::vector<RowHead> rows = {{nullptr, nullptr}, {nullptr, nullptr}, {"Resin:", nullptr}};
        if (module == std::string("VEC"))
            rows.push_back({"Active resin volume (as delivered)", "l"});
        rows.push_back({"Safety factor:", nullptr});
        ASSERT_EQ(grid->GetItemCount(), rows.size() * static_cast<size_t>(cols));
        // The check's grid has no gaps: each cell stands on a border of 3 beside and below it,
        // vertically centred, and in the resin row the choice and its product button do.
        if (module == std::string("VEC"))
        {
            EXPECT_EQ(grid->GetVGap(), 0);
            EXPECT_EQ(grid->GetHGap(), 0);
            const int sides = wxLEFT | wxRIGHT | wxBOTTOM;
            for (size_t i = 0; i < grid->GetItemCount(); ++i)
            {
                SCOPED_TRACE(i);
                wxSizerItem* item = grid->GetItem(i);
                const bool resinCell = i / static_cast<size_t>(cols) == 2 && i % static_cast<size_t>(cols) > 0;
                if (resinCell)
                {
                    // The cell itself on the border of every cell, centred, not stretched.
                    EXPECT_EQ(item->GetFlag() & (wxALL | wxEXPAND), sides);
                    EXPECT_NE(item->GetFlag() & wxALIGN_CENTER_VERTICAL, 0);
                    EXPECT_EQ(item->GetBorder(), 3);
                    ASSERT_NE(item->GetSizer(), nullptr);
                    ASSERT_EQ(item->GetSizer()->GetItemCount(), 2u);
                    for (wxSizerItem* part : item->GetSizer()->GetChildren())
                    {
                        EXPECT_EQ(part->GetFlag() & (wxALL | wxEXPAND), sides | wxEXPAND);
                        EXPECT_EQ(part->GetBorder(), 3);
                    }
                    continue;
                }
                EXPECT_EQ(item->GetFlag() & wxALL, sides);
                EXPECT_EQ(item->GetBorder(), 3);
                EXPECT_TRUE(item->GetFlag() & (wxALIGN_CENTER_VERTICAL | wxEXPAND));
                // The heads are centred over their columns.
                if (i / static_cast<size_t>(cols) == 0 && i % static_cast<size_t>(cols) > 0)
                {
                    EXPECT_NE(item->GetFlag() & wxALIGN_CENTER_HORIZONTAL, 0);
                }
            }
        }
        for (size_t r = 0; r < rows.size(); ++r)
        {
            SCOPED_TRACE(r);
            wxSizerItem* head = grid->GetItem(r * static_cast<size_t>(cols));
            const RowHead& want = rows[r];
            if (!want.label)
            {
                EXPECT_TRUE(head->IsSpacer());
                continue;
            }
            std::vector<wxString> texts;
            if (wxWindow* w = head->GetWindow())
                texts.push_back(static_cast<wxStaticText*>(w)->GetLabel());
            else
            {
                ASSERT_NE(head->GetSizer(), nullptr);
                for (wxSizerItem* item : head->GetSizer()->GetChildren())
                {
                    auto* text = dynamic_cast<wxStaticText*>(item->GetWindow());
                    ASSERT_NE(text, nullptr);
                    texts.push_back(text->GetLabel());
                }
            }
            EXPECT_TRUE(head->GetFlag() & wxALIGN_RIGHT);
            ASSERT_EQ(texts.size(), want.unit ? 2u : 1u);
            const wxString label = want.label;
            EXPECT_EQ(texts[0], label.EndsWith(":") ? wxGetTranslation(label.BeforeLast(':')) + ":"
                                                     : wxGetTranslation(label));
            if (want.unit)
            {
                EXPECT_TRUE(texts[1].Contains(want.unit)) << texts[1];
            }
            // The row's other cells are the resins' own.
            for (int c = 1; c < cols; ++c)
                EXPECT_FALSE(grid->GetItem(r * static_cast<size_t>(cols) + static_cast<size_t>(c))->IsSpacer()) << c;
            // An entry refused in any resin's field names the row, with its unit.
            wxString name = texts[0];
            if (name.EndsWith(":"))
                name.RemoveLast();
            if (want.unit)
                name += " " + texts[1];
            for (int c = 1; c < cols; ++c)
            {
                wxSizerItem* cell = grid->GetItem(r * static_cast<size_t>(cols) + static_cast<size_t>(c));
                wxWindow* field = cell->GetWindow();
                if (!field && cell->GetSizer() && !cell->GetSizer()->IsEmpty())
                    field = cell->GetSizer()->GetItem(static_cast<size_t>(0))->GetWindow();
                auto* validator = field && wxDynamicCast(field, wxTextCtrl)
                                      ? dynamic_cast<DoubleValidator*>(field->GetValidator())
                                      : nullptr;
                if (validator)
                {
                    EXPECT_EQ(validator->GetFieldName(), name) << c;
                }
            }
        }
        // The product buttons are the program's bitmap buttons.
        int productButtons = 0;
        for (int id = 0; id < 5; ++id)
            if (wxWindow* w = ById((module == std::string("VE") ? 10465 : 10473) + id))
            {
                ++productButtons;
                EXPECT_NE(dynamic_cast<VtBitmapButton*>(w), nullptr) << id;
            }
        EXPECT_EQ(productButtons, 3);
        EXPECT_TRUE(Screenshot(std::string("resins-and-regenerants-with-polisher-") + (module == std::string("VE") ? "design" : "check")));

        // Without a polisher the line's end-point box alone takes the row's width, as wide as
        // the resin selection above it.
        ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
        pagetest::SetChecked(ById(10340), false);
        page = ChoosePage("Resins and regenerants");
        ASSERT_NE(page, nullptr) << Errors();
        pagetest::Idle();
        wxStaticBox *selection = nullptr, *endPoint = nullptr;
        for (wxStaticBox* b : pagetest::FindAll<wxStaticBox>(page))
        {
            if (b->GetLabel() == wxGetTranslation("Resin selection"))
                selection = b;
            if (b->GetLabel() == wxGetTranslation("End point after Anion step"))
                endPoint = b;
        }
        ASSERT_NE(selection, nullptr);
        ASSERT_NE(endPoint, nullptr);
        EXPECT_EQ(endPoint->GetSize().x, selection->GetSize().x);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    }
}

// A resin place without a resin takes the one its choice shows when the page opens, on every
// side of the line; a stored resin stays, and opening the page marks nothing changed.
TEST_F(VePages, ResinsPageWritesTheResinItsChoiceShowsWhereNoneIsStored)
{
    OpenSample("VE");
    ASSERT_NE(Ve(), nullptr);
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    // The anion resin stored, not the catalogue's default one (a type 1 gel); the cation resin
    // not chosen.
    const wxString kept = "SBA type 1 macro 1";
    Ve()->FindDetail("compcomp/resin.name", 2, 1, 1, 1)->SetValue(kept);
    Ve()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->SetValue(wxString("  "));
    Ve()->SetChanged(false);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    auto* sac = dynamic_cast<wxChoice*>(ById(10402));
    ASSERT_NE(sac, nullptr);
    ASSERT_NE(sac->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(Text("compcomp/resin.name", 1, 1, 1, 1), sac->GetStringSelection());
    EXPECT_EQ(Text("compcomp/resin.name", 2, 1, 1, 1), kept);
    EXPECT_FALSE(Ve()->GetChanged());
}

// A regenerant chosen on the resins page: its level, its strength as supplied and their ranges
// come from its catalogue settings, shown in the display units; the kind of regeneration follows
// the acid (sulfuric acid progressively, stronger at first for a water without calcium), and
// going back to hydrochloric acid gives its one concentration. Choosing the regenerant shown
// changes nothing.
TEST_F(VePages, ChosenRegenerantTakesItsSettingsInTheDisplayUnits)
{
    struct Case
    {
        const char* system;
        bool calcium;
        double firstConcentration; // sulfuric acid's, progressively
        const char* process;       // the cation's
        double hydrochloric;       // hydrochloric acid's level for that process (g/l)
    };
    // Counter-current regeneration has a level of its own for hydrochloric acid; sulfuric acid
    // has one level for every process.
    for (const Case& c : {Case{"iso", true, 1.5, "GG", 80.0}, Case{"us", true, 1.5, "GG", 80.0},
                          Case{"iso", false, 3.0, "GG", 80.0}, Case{"us", true, 1.5, "GS", 110.0}})
    {
        SCOPED_TRACE(std::string(c.system) + (c.calcium ? " with calcium " : " without calcium ") + c.process);
        NewProject("VE", "Regenerant settings");
        if (c.calcium)
            EnterFeed();
        else
            EnterFeed({{"mg", "3.5"}, {"na", "1.5"}, {"cl", "1.5"}, {"so4", "1"}, {"hco3", "2.5"}});
        ASSERT_NE(ChoosePage("Arrangement"), nullptr);
        auto* process = dynamic_cast<wxChoice*>(ById(10351));
        ASSERT_NE(process, nullptr);
        for (int i = 0; i < static_cast<int>(process->GetCount()) && Text("arrangement/cap.process.c") != c.process; ++i)
        {
            pagetest::Choose(process, i);
            pagetest::Idle();
        }
        ASSERT_EQ(Text("arrangement/cap.process.c"), c.process);
        VtPanel* page = ChoosePage("Resins and regenerants");
        ASSERT_NE(page, nullptr) << Errors();
        pagetest::TypeAndEnter(pagetest::FindByName(page, "project/qbrutto"), "50");
        pagetest::TypeAndEnter(pagetest::FindByName(page, "project/lz"), "10");
        SwitchUnits(c.system);
        pagetest::Idle();
        const std::string system = c.system;
        const int cation = 1;
        ASSERT_EQ(Text("step/rm", cation), "HCl");
        auto level = [&] { return Field("Specific consumption:"); };
        auto supplied = [&] { return Field("Concentration as supplied:"); };
        ASSERT_NE(level(), nullptr);
        ASSERT_EQ(level()->GetName(), "step/rmb");
        ASSERT_NE(supplied(), nullptr);
        // The level in g/l and its range as the display shows them.
        auto expectLevel = [&](double iso, double lowest, double highest)
        {
            EXPECT_DOUBLE_EQ(Value("step/rmb", cation), iso);
            EXPECT_NEAR(pagetest::ShownNumber(level()), UnitSystemManager::FromISO("g/l", system, iso), 0.006);
            EXPECT_NEAR(pagetest::MinimumOf(level()), UnitSystemManager::FromISO("g/l", system, lowest), 1e-6);
            EXPECT_NEAR(pagetest::MaximumOf(level()), UnitSystemManager::FromISO("g/l", system, highest), 1e-6);
        };
        auto expectSupplied = [&](double strength, double lowest, double highest)
        {
            EXPECT_DOUBLE_EQ(Value("step/konz.d", cation), strength);
            EXPECT_DOUBLE_EQ(pagetest::ShownNumber(supplied()), strength);
            EXPECT_DOUBLE_EQ(pagetest::MinimumOf(supplied()), lowest);
            EXPECT_DOUBLE_EQ(pagetest::MaximumOf(supplied()), highest);
        };

        // The regenerant is no colder than the catalogue's least temperature, and no warmer than
        // the line's anion resin stands (60 degrees C), in the units shown.
        wxWindow* temperature = Field("Temperature (Regenerant):");
        ASSERT_NE(temperature, nullptr);
        EXPECT_NEAR(pagetest::MinimumOf(temperature), UnitSystemManager::FromISO("°C", system, 5.0), 1e-9);
        EXPECT_NEAR(pagetest::MaximumOf(temperature), UnitSystemManager::FromISO("°C", system, 60.0), 1e-6);
        // The backwash water's limits are the catalogue's, converted the same way.
        wxWindow* backwash = Field("Backwash water temperature:");
        ASSERT_NE(backwash, nullptr);
        const DetailData backwashLimits = Settings::GetSetting("VE", "bw.temp.limit", "-", "-", "-");
        ASSERT_TRUE(backwashLimits.IsOk());
        const std::string backwashUnit = backwashLimits.GetUnit().utf8_string();
        EXPECT_NEAR(pagetest::MinimumOf(backwash),
                    UnitSystemManager::FromISO(backwashUnit, system, backwashLimits.GetMinValue()), 1e-6);
        EXPECT_NEAR(pagetest::MaximumOf(backwash),
                    UnitSystemManager::FromISO(backwashUnit, system, backwashLimits.GetMaxValue()), 1e-6);

        Ve()->SetChanged(false);
        ASSERT_TRUE(pagetest::Choose(ById(10411), "H2SO4"));
        pagetest::Idle();
        EXPECT_EQ(Text("step/rm", cation), "H2SO4") << Errors();
        EXPECT_TRUE(Ve()->GetChanged());
        EXPECT_EQ(Ve()->GetStatus(), 3);
        expectLevel(120.0, 50.0, 400.0);
        expectSupplied(96.0, 50.0, 98.0);
        EXPECT_TRUE(Ve()->FindDetail("step/progressive", cation)->GetBoolValue());
        EXPECT_DOUBLE_EQ(Value("step/konz.a1", cation), c.firstConcentration);
        EXPECT_DOUBLE_EQ(Value("step/konz.a2", cation), 4.0);
        EXPECT_GT(Value("step/konz.a1.portion", cation), 0.0);
        EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", cation) + Value("step/konz.a2.portion", cation), 100.0);

        // The regenerant already shown: no change reaches the window.
        Ve()->SetStatus(5);
        pagetest::Idle();
        Ve()->SetChanged(false);
        const BeyondThePage again = EditOnPage([&](wxWindow*) { pagetest::Choose(ById(10411), "H2SO4"); });
        EXPECT_FALSE(again.marked);
        EXPECT_FALSE(Ve()->GetChanged());
        EXPECT_EQ(Ve()->GetStatus(), 5);
        const BeyondThePage caustic = EditOnPage([&](wxWindow*) { pagetest::Choose(ById(10412), "NaOH"); });
        EXPECT_FALSE(caustic.marked);
        EXPECT_FALSE(Ve()->GetChanged());

        // Back to hydrochloric acid: one concentration, the catalogue's 5 %, all of it at once.
        ASSERT_TRUE(pagetest::Choose(ById(10411), "HCl"));
        pagetest::Idle();
        expectLevel(c.hydrochloric, 30.0, 300.0);
        expectSupplied(30.0, 10.0, 37.0);
        EXPECT_FALSE(Ve()->FindDetail("step/progressive", cation)->GetBoolValue());
        EXPECT_DOUBLE_EQ(Value("step/konz.a1", cation), 5.0);
        EXPECT_DOUBLE_EQ(Value("step/konz.a2", cation), 0.0);
        EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", cation), 100.0);
        EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", cation), 0.0);
        EXPECT_FALSE(ById(10415)->IsEnabled());
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
        if (system == "us" && std::string(c.process) == "GG")
        {
            for (wxScrolledWindow* scroll : pagetest::FindAll<wxScrolledWindow>(CurrentPage()))
                scroll->Scroll(0, scroll->GetVirtualSize().GetHeight());
            pagetest::Idle();
            EXPECT_TRUE(Screenshot("resins-and-regenerants-regeneration-parameter-us"));
        }
        // Saved straight away, the project holds the level and strength of the regenerant it
        // names, not those of the one before.
        SwitchUnits("iso");
        ASSERT_TRUE(Save());
        ASSERT_NE(Reopen(), nullptr);
        EXPECT_EQ(Text("step/rm", cation), "HCl");
        EXPECT_DOUBLE_EQ(Value("step/rmb", cation), c.hydrochloric);
        EXPECT_DOUBLE_EQ(Value("step/konz.d", cation), 30.0);
        EXPECT_DOUBLE_EQ(Value("step/konz.a1", cation), 5.0);
        ASSERT_TRUE(Close(wxNO));
    }
}

// A regenerant whose catalogue lacks one of its settings: the page names the setting among its
// messages, the field keeps what it held within the general range, and the regenerant's other
// settings are taken.
TEST_F(VePages, RegenerantWithoutACatalogueSettingIsNamedOnThePage)
{
    VtPanel* page = NewLineResinsPage("Regenerant without a setting");
    ASSERT_NE(page, nullptr) << Errors();
    const int cation = 1;
    ASSERT_DOUBLE_EQ(Value("step/konz.d", cation), 30.0);
    moduletest::ChangedSettings catalogue(DatabaseAccess::Get(), "VE",
                                          [](const std::string& name, const std::string&, const std::string&,
                                             const std::string& regenerant, Setting& row)
                                          {
                                              if (name == "konzd.init" && regenerant == "H2SO4")
                                                  row = Setting{};
                                          });
    EXPECT_EQ(pagetest::AllLabels(CurrentPage()).Find("konzd.init"), wxNOT_FOUND);
    ASSERT_TRUE(pagetest::Choose(ById(10411), "H2SO4"));
    pagetest::Idle();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    EXPECT_EQ(Text("step/rm", cation), "H2SO4");
    EXPECT_DOUBLE_EQ(Value("step/rmb", cation), 120.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.d", cation), 30.0);
    EXPECT_NE(pagetest::AllLabels(CurrentPage()).Find("konzd.init"), wxNOT_FOUND);
    wxWindow* supplied = Field("Concentration as supplied:");
    ASSERT_NE(supplied, nullptr);
    EXPECT_DOUBLE_EQ(pagetest::MinimumOf(supplied), 0.5);
    EXPECT_DOUBLE_EQ(pagetest::MaximumOf(supplied), 100.0);
}

// A lift bed's chambers hold one resin: the chosen resin fills both, and leaving the resins page
// fills the upper chamber of a stored project whose chambers differ; the strong cation's
// backwash velocity, a calculated one while the resins are chosen, is determined again by the
// next calculation, not by leaving.
TEST_F(VePages, LeavingTheResinsPageFillsBothChambersOfALiftBed)
{
    NewProject("VE", "Lift bed");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    ASSERT_TRUE(pagetest::Choose(ById(10351), "Lift bed"));
    ASSERT_TRUE(pagetest::Choose(ById(10352), "Lift bed"));
    ASSERT_EQ(Text("arrangement/cap.process.c"), "LB");
    ASSERT_EQ(Text("arrangement/cap.process.a"), "LB");
    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(page, "project/qbrutto"), "40");
    pagetest::TypeAndEnter(pagetest::FindByName(page, "project/lz"), "12");
    // Anion lift bed: the strong base resin chosen fills the upper chamber too.
    ASSERT_TRUE(pagetest::Choose(ById(10404), "SBA type 2 gel 1"));
    EXPECT_EQ(Text("compcomp/resin.name", 2, 1, 2, 1), "SBA type 2 gel 1");
    EXPECT_EQ(Text("compcomp/resin.name", 2, 1, 1, 1), "SBA type 2 gel 1");
    // A lift bed is not backwashed in its filter: it works out no backwash velocity.
    ASSERT_GT(Value("project/lz"), 0.0) << Errors();
    ASSERT_EQ(Value("stepcomp/v.bw", 1, -1, -1, 1), 0.0) << Errors();

    // A project whose cation chambers differ, with a backwash velocity of the former resins.
    Ve()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->SetValue(wxString("SAC macro 1"));
    Ve()->FindDetail("stepcomp/v.bw", 1, -1, -1, 1)->SetValue(99.0);
    // Leaving the page fills the upper chamber with the resin shown, without asking, and sets
    // the former resins' backwash velocity back to 0 (a lift bed's stays 0 with the next
    // calculation).
    pagetest::Record().Clear();
    Ve()->SetChanged(false);
    ASSERT_LE(Ve()->GetStatus(), 3);
    EXPECT_TRUE(page->Validate()) << Errors();
    EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
    EXPECT_EQ(Value("stepcomp/v.bw", 1, -1, -1, 1), 0.0);
    EXPECT_EQ(Text("compcomp/resin.name", 1, 1, 1, 1), Text("compcomp/resin.name", 1, 1, 2, 1));
    EXPECT_NE(Text("compcomp/resin.name", 1, 1, 1, 1), "SAC macro 1");
    EXPECT_TRUE(Ve()->GetChanged());
    // Chambers alike: nothing to ask.
    pagetest::Record().Clear();
    EXPECT_TRUE(page->Validate()) << Errors();
    EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();

    // The strong resin's chamber of a lift bed takes its freeboard as the height the calculation
    // reads, held to the catalogue's range for its resin.
    VtPanel* plant = ChoosePage("Plant parameter");
    ASSERT_NE(plant, nullptr) << Errors();
    EXPECT_EQ(Value("stepcomp/v.bw", 1, -1, -1, 1), 0.0);
    // The plant's per-compartment rows show both chambers of each lift bed in its step's cell,
    // the lower one in the weak resin's place.
    for (const char* row : {"compcomp/vol.deliver", "compartment/sh.max", "compartment/dpmax"})
    {
        SCOPED_TRACE(row);
        std::vector<VtTextCtrl*> fields;
        for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(plant))
            if (field->GetName() == row)
                fields.push_back(field);
        ASSERT_EQ(fields.size(), 4u);
        EXPECT_EQ(fields[0]->GetContainingSizer(), fields[1]->GetContainingSizer());
        EXPECT_EQ(fields[2]->GetContainingSizer(), fields[3]->GetContainingSizer());
        EXPECT_NE(fields[1]->GetContainingSizer(), fields[2]->GetContainingSizer());
        EXPECT_LT(fields[0]->GetScreenPosition().x, fields[1]->GetScreenPosition().x);
        EXPECT_LT(fields[2]->GetScreenPosition().x, fields[3]->GetScreenPosition().x);
    }
    page = ChoosePage("Filter dimensioning");
    ASSERT_NE(page, nullptr) << Errors();
    // Both chambers of each lift bed stand in its step's cell, the lower one in the weak resin's
    // place: its resin, its freeboard as a share of its bed, its cylinder height.
    {
        std::vector<VtTextCtrl*> chambers, ratios;
        for (VtTextCtrl* t : pagetest::FindAll<VtTextCtrl>(page))
            if (t->GetName() == "compcomp/vol.deliver")
                chambers.push_back(t);
            else if (t->GetName() == "compartment/h.fb.ratio.in")
                ratios.push_back(t);
        ASSERT_EQ(chambers.size(), 4u);
        EXPECT_EQ(chambers[0]->GetContainingSizer(), chambers[1]->GetContainingSizer());
        EXPECT_NE(chambers[1]->GetContainingSizer(), chambers[2]->GetContainingSizer());
        EXPECT_NEAR(pagetest::ShownNumber(chambers[0]) + pagetest::ShownNumber(chambers[1]),
                    Value("compcomp/vol.delivered", 1, 1, 2, 1), 1.0);
        ASSERT_EQ(ratios.size(), 2u);
        EXPECT_EQ(ratios[0]->GetScreenPosition().x, chambers[0]->GetScreenPosition().x);
        EXPECT_TRUE(ratios[0]->IsEditable());
    }
    wxWindow* height = nullptr;
    for (VtTextCtrl* t : pagetest::FindAll<VtTextCtrl>(page))
        if (t->GetName() == "compartment/h.fb.in" && t->IsEditable() && !height)
            height = t;
    ASSERT_NE(height, nullptr);
    const double stored = Value("compartment/h.fb.in", 1, 1, 2);
    const DetailData range = Settings::GetSetting("VE", "h.fb.ratio.limit.sac", "-", "-", "-");
    ASSERT_TRUE(range.IsOk() && range.HasMinValue());
    EXPECT_GE(stored, range.GetMinValue());
    // Below the resin's range: refused, the height stays.
    pagetest::TypeAndEnter(height, "1");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("compartment/h.fb.in", 1, 1, 2), stored);
    pagetest::Record().Clear();
    EXPECT_TRUE(Screenshot("filter-lift-bed"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

} // namespace

// The row labels of the resins page end in one colon and the headings in none: when the page
// opens, in German and back in English.
TEST_F(VePages, ResinsRowLabelsKeepTheirColonInEveryLanguage)
{
    VtPanel* page = NewLineResinsPage("Colons");
    ASSERT_NE(page, nullptr) << Errors();
    const char* rows[] = {"Resin", "Conductivity", "Resistivity", "Silica", "Specific consumption", "Slow rinse"};
    const char* headings[] = {"Permissible limit", "Requested", "Rinse water consumption"};
    for (const char* language : {"", "de_DE", "en_GB"})
    {
        SCOPED_TRACE(*language ? language : "opened");
        if (*language)
            SwitchLanguage(language);
        pagetest::Idle();
        std::map<wxString, int> shown;
        for (wxStaticText* label : pagetest::FindAll<wxStaticText>(CurrentPage()))
        {
            wxString reads = label->GetLabel();
            reads.Replace("\n", " ");
            ++shown[reads];
        }
        for (const char* row : rows)
        {
            const wxString text = wxGetTranslation(row);
            EXPECT_GE(shown[text + ":"], 1) << row;
            EXPECT_EQ(shown[text], 0) << row << " without its colon";
            EXPECT_EQ(shown[text + "::"], 0) << row << " with two colons";
        }
        for (const char* heading : headings)
        {
            EXPECT_GE(shown[wxGetTranslation(heading)], 1) << heading;
            EXPECT_EQ(shown[wxGetTranslation(heading) + ":"], 0) << heading << " with a colon";
        }
    }
}

// The rinse water's heading is drawn underlined (not only given an underlined font) when the page
// opens and after it is translated.
TEST_F(VePages, ResinsRinseWaterHeadingIsDrawnUnderlined)
{
    VtPanel* page = NewLineResinsPage("Rinse heading");
    ASSERT_NE(page, nullptr) << Errors();
    for (const char* language : {"", "de_DE"})
    {
        SCOPED_TRACE(*language ? language : "opened");
        if (*language)
            SwitchLanguage(language);
        pagetest::Idle();
        wxStaticText* heading = nullptr;
        for (wxStaticText* label : pagetest::FindAll<wxStaticText>(CurrentPage()))
        {
            wxString reads = label->GetLabel();
            reads.Replace("\n", " ");
            if (reads == wxGetTranslation("Rinse water consumption"))
                heading = label;
        }
        ASSERT_NE(heading, nullptr);
        EXPECT_TRUE(heading->GetFont().GetUnderlined());
#ifdef __WXGTK3__
        EXPECT_TRUE(guitest::DrawnUnderlined(heading));
#endif
    }
}

// The page's bindings run in the order the line is read: each resin with its safety factor, the
// end points, then each side's regenerant ahead of its figures, the polisher's, and the switches
// the whole line shares. The choices are bound: a regenerant the catalogue lacks is kept as it
// stands through a transfer, with no entry chosen.
TEST_F(VePages, ResinsPageBindsItsChoicesInTheOrderTheLineIsRead)
{
    const std::string endPoints = "step/wqlf step/wqws step/wqsio2 step/wqlf.info step/wqws.info step/wqsio2.info ";
    const std::string rinses = "step/bv.ww.in step/bv.fast.in ";
    const std::string cation = "step/rm step/rmb step/konz.d step/konz.a1 step/konz.a1.portion step/konz.a2 "
                               "step/konz.a2.portion " + rinses;
    const std::string anion = "step/rm step/rmb step/konz.d step/konz.a1 step/konz.a1.portion step/konz.a2 "
                              "step/konz.a2.portion step/reg.temp " + rinses;
    const std::string shared = "step/neutral step/cyclerinse step/bw.temp step/bwsep.demi ";
    const std::string resin = "compcomp/resin.name compcomp/sf ";
    struct Case
    {
        bool fullLine; // weak and strong resins on both sides and a polisher
        std::string order;
    };
    const Case cases[] = {
        {false, resin + resin + endPoints + cation + anion + shared},
        {true, resin + resin + resin + resin + resin + endPoints +
                   "step/wqlf step/wqws step/wqlf.info step/wqws.info " +
                   "step/rm step/rb.th.init step/konz.d step/konz.a1 step/konz.a1.portion step/konz.a2 "
                   "step/konz.a2.portion " + rinses + "step/konz.a3 step/dilution.demi " +
                   "step/rm step/rb.th.init step/konz.d step/konz.a1 step/konz.a1.portion step/konz.a2 "
                   "step/konz.a2.portion step/reg.temp " + rinses +
                   "step/rmb step/konz.d step/konz.a1 " + rinses + shared},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fullLine ? "full line" : "cation and anion");
        VtPanel* wrapper = nullptr;
        if (c.fullLine)
        {
            ASSERT_NO_FATAL_FAILURE(NewFullCompoundLine("Binding order, full line"));
            wrapper = ChoosePage("Resins and regenerants");
        }
        else
            wrapper = NewLineResinsPage("Binding order");
        ASSERT_NE(wrapper, nullptr) << Errors();
        auto* page = dynamic_cast<DetailPage*>(pagetest::FindByClassName(wrapper, "VERegParmPanel"));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(BindingOrder(*page), c.order);

        // A regenerant the catalogue does not offer selects nothing and goes through a transfer as
        // it was stored; the regenerant chosen is the line's after a transfer. Choosing another
        // resin transfers the page.
        auto* regenerant = wxDynamicCast(ById(10411), wxChoice);
        auto* resinChoice = wxDynamicCast(ById(10402), wxChoice);
        ASSERT_NE(regenerant, nullptr);
        ASSERT_NE(resinChoice, nullptr);
        ASSERT_GT(resinChoice->GetCount(), 1u);
        auto chooseAnotherResin = [&]
        {
            const int other = resinChoice->GetSelection() == 0 ? 1 : 0;
            ASSERT_TRUE(pagetest::Choose(resinChoice, resinChoice->GetString(static_cast<unsigned>(other))));
            pagetest::Idle();
        };
        const int cationStep = 1;
        ASSERT_NE(Ve()->FindDetail("step/rm", cationStep), nullptr);
        Ve()->FindDetail("step/rm", cationStep)->SetValue(wxString("HNO3"));
        page->TransferDetailsToWindow();
        EXPECT_EQ(regenerant->GetSelection(), wxNOT_FOUND);
        ASSERT_NO_FATAL_FAILURE(chooseAnotherResin());
        EXPECT_EQ(Text("step/rm", cationStep), "HNO3");
        ASSERT_TRUE(regenerant->SetStringSelection("H2SO4"));
        ASSERT_NO_FATAL_FAILURE(chooseAnotherResin());
        EXPECT_EQ(Text("step/rm", cationStep), "H2SO4");
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    }
}

// The regenerant quantities tab binds what it shows side by side: each resin's name and volume,
// then its side's regenerant and figures, the polisher last; the net production tab binds its
// figures as it reads them, each step's regenerant among them.
TEST_F(VePages, RegenerantQuantitiesTabBindsItsFiguresSideBySide)
{
    ASSERT_NO_FATAL_FAILURE(NewFullCompoundLine("Quantities binding order"));
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "10");
    VtPanel* wrapper = nullptr;
    for (const char* before : {"Plant parameter", "Filter dimensioning", "Regeneration sequence"})
        wrapper = ChoosePage(before);
    ASSERT_NE(wrapper, nullptr) << Errors();
    auto* page = dynamic_cast<DetailPage*>(pagetest::FindByClassName(wrapper, "VERegSeqPanel"));
    ASSERT_NE(page, nullptr);
    const std::string order = BindingOrder(*page);
    const std::string resin = "compcomp/resin.name compcomp/vol.total ";
    const std::string figures = "step/rm step/rmb step/konz.d step/konz.a1 step/konz.a2 step/konz.a1.portion "
                                "step/konz.a2.portion step/rb1 step/rb2 step/vol.d1 step/vol.d2 step/vol.a1 "
                                "step/vol.a2 ";
    const std::string tab = resin + resin + figures + resin + resin + figures + resin +
                            "step/rm step/rmb step/konz.d step/konz.a1 step/konz.a1.portion step/rb1 step/vol.d1 "
                            "step/vol.a1 ";
    EXPECT_NE(order.find(tab), std::string::npos) << order;
    // The net production tab: the line's and the polisher's net figures, the waste water's loads
    // and concentrations, then each step's regenerant at the head of its figures.
    std::string net = "project/wnetto project/qnetto step/wnetto step/qnetto ";
    for (const char* group : {"step/m.", "step/c."})
        for (const char* ion : {"th", "na_k_nh4", "other.c", "cl", "so4", "hco3", "sio2", "other.a"})
            net += std::string(group) + ion + " ";
    for (int side = 0; side < 2; ++side)
        net += "step/rm step/m.neutral step/rb.neutral step/rb.delta step/rb.spec ";
    EXPECT_NE(order.find(net), std::string::npos) << order;
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The page's take of its fields, as its handlers run it: true when a value changed; `reported`
// tells whether a change the results depend on was among them.
struct PageTake : ModulePanelBase
{
    static bool Run(ModulePanelBase& page, bool& reported)
    {
        bool (ModulePanelBase::*take)(bool&) = &PageTake::TransferDetailsFromWindow;
        return (page.*take)(reported);
    }
};

// A resin entry selected without the choice's event (as a transfer to the window leaves it) is
// written back with the page's next take as a change the results depend on: the former resin's
// results no longer stand, and leaving the page sets the line back to be designed again.
TEST_F(VePages, ResinSelectedWithoutItsEventIsTakenAndReported)
{
    VtPanel* page = NewLineResinsPage("Resin without event");
    ASSERT_NE(page, nullptr) << Errors();
    auto* sac = dynamic_cast<wxChoice*>(ById(10402));
    ASSERT_NE(sac, nullptr);
    // The page itself, inside the project window's wrapper.
    ModulePanelBase* base = nullptr;
    for (wxWindow* w = sac; w && !base; w = w->GetParent())
        base = dynamic_cast<ModulePanelBase*>(w);
    ASSERT_NE(base, nullptr);
    ASSERT_GT(sac->GetCount(), 1u);
    bool reported = false;
    PageTake::Run(*base, reported); // whatever the page still held
    const int other = sac->GetSelection() == 0 ? 1 : 0;
    const wxString chosen = sac->GetString(static_cast<unsigned>(other));
    ASSERT_NE(Text("compcomp/resin.name", 1, 1, 1, 1), chosen);
    Ve()->SetStatus(5);
    sac->SetSelection(other);

    reported = false;
    EXPECT_TRUE(PageTake::Run(*base, reported));
    EXPECT_TRUE(reported);
    EXPECT_EQ(Text("compcomp/resin.name", 1, 1, 1, 1), chosen);
    EXPECT_TRUE(Ve()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->HasChanged());
    // Taken again: the stored name is the one chosen, nothing changes.
    EXPECT_FALSE(PageTake::Run(*base, reported));
    EXPECT_FALSE(reported);
    EXPECT_FALSE(Ve()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->HasChanged());

    // Back to the first resin without the event, the line designed: leaving the page takes the
    // entry and sets the status back to the page's level.
    sac->SetSelection(other == 0 ? 1 : 0);
    Ve()->SetStatus(5);
    page->Validate();
    EXPECT_NE(Text("compcomp/resin.name", 1, 1, 1, 1), chosen);
    EXPECT_EQ(Ve()->GetStatus(), 3);
    // The choice's own event, the line designed, ends at the same status.
    Ve()->SetStatus(5);
    ASSERT_TRUE(pagetest::Choose(sac, chosen));
    EXPECT_EQ(Text("compcomp/resin.name", 1, 1, 1, 1), chosen);
    EXPECT_EQ(Ve()->GetStatus(), 3);
}

// A line without backwash rows (a multistep vessel) still binds its backwash figures, last, and
// carries them through a transfer as stored, ready for a line that backwashes again.
TEST_F(VePages, ResinsPageKeepsTheBackwashFiguresBoundWithoutBackwashRows)
{
    ASSERT_NO_FATAL_FAILURE(NewMultistepLineOnItsPlantPage("Backwash figures of a multistep line"));
    const int cation = 1; // the vessel's first chamber, whose step holds the line's switches
    Ve()->FindDetail("step/bw.temp", cation)->SetValue(17.5);
    Ve()->FindDetail("step/bwsep.demi", cation)->SetValue(true);
    VtPanel* wrapper = ChoosePage("Resins and regenerants");
    ASSERT_NE(wrapper, nullptr) << Errors();
    auto* page = dynamic_cast<DetailPage*>(pagetest::FindByClassName(wrapper, "VERegParmPanel"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pagetest::FindByName(wrapper, "step/bw.temp"), nullptr);
    EXPECT_EQ(ById(10430), nullptr);
    const std::string order = BindingOrder(*page);
    const std::string last = "step/neutral step/cyclerinse step/bw.temp step/bwsep.demi ";
    ASSERT_GE(order.size(), last.size());
    EXPECT_EQ(order.substr(order.size() - last.size()), last) << order;
    page->TransferDetailsToWindow();
    bool reported = false;
    PageTake::Run(*page, reported);
    EXPECT_DOUBLE_EQ(Value("step/bw.temp", cation), 17.5);
    EXPECT_TRUE(Ve()->FindDetail("step/bwsep.demi", cation)->GetBoolValue());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// Opening the resins page brings a line below its level up to it (3) and leaves a line further
// on where it stands; an edit on the page afterwards sets it back to 3 either way.
TEST_F(VePages, OpeningTheResinsPageRaisesTheStatusToItsLevelOnly)
{
    NewProject("VE", "Resins page status");
    EnterFeed();
    struct Case
    {
        long before, opened;
    };
    for (const Case& c : {Case{1, 3}, Case{2, 3}, Case{5, 5}})
    {
        SCOPED_TRACE(c.before);
        ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
        Ve()->ResetStatus(c.before);
        VtPanel* page = ChoosePage("Resins and regenerants");
        ASSERT_NE(page, nullptr) << Errors();
        pagetest::Idle();
        EXPECT_EQ(Ve()->GetStatus(), c.opened);
        Ve()->SetStatus(5);
        wxWindow* box = pagetest::FindById(page, 10406);
        ASSERT_NE(box, nullptr);
        pagetest::SetChecked(box, !Ve()->FindDetail("step/neutral", 1)->GetBoolValue());
        pagetest::Idle();
        EXPECT_EQ(Ve()->GetStatus(), 3);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The polisher's captions (its column head, its step heading and its end-point box) stand on the
// page only where the line has a polisher, and follow a change of language there.
TEST_F(VePages, ResinsPagePolisherCaptionsFollowTheLanguageWhereThePolisherStands)
{
    for (bool polisher : {false, true})
    {
        SCOPED_TRACE(polisher ? "with a polisher" : "without a polisher");
        NewProject("VE", "Polisher captions");
        EnterFeed();
        ASSERT_NE(ChoosePage("Arrangement"), nullptr);
        if (Ve()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue() != polisher)
            pagetest::SetChecked(ById(10340), polisher);
        pagetest::Idle();
        ASSERT_EQ(Ve()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue(), polisher);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
        for (const char* language : {"", "de_DE", "en_GB"})
        {
            SCOPED_TRACE(*language ? language : "opened");
            if (*language)
                SwitchLanguage(language);
            pagetest::Idle();
            std::map<wxString, int> shown;
            for (wxStaticText* label : pagetest::FindAll<wxStaticText>(CurrentPage()))
                ++shown[label->GetLabel()];
            for (wxStaticBox* box : pagetest::FindAll<wxStaticBox>(CurrentPage()))
                ++shown[box->GetLabel()];
            for (const char* caption : {"Polisher", "Polisher step", "End point after Polisher step"})
            {
                if (polisher)
                    EXPECT_GE(shown[wxGetTranslation(caption)], 1) << caption;
                else
                    EXPECT_EQ(shown[wxGetTranslation(caption)], 0) << caption;
            }
        }
        SwitchLanguage("en_GB");
        ASSERT_TRUE(Close(wxNO));
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}
