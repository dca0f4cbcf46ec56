// The condensate polisher's pages in a real project window, driven through their controls: warm
// ammonia-conditioned condensate, the plant flow, the primary cation filter switched off and on,
// wrong input, unit system and language switches, save and reopen, screenshots of every page.
#include "CpPagesFixture.h"

TEST_F(CpPages, PolisherWithPrimaryCationFilterThroughThePages)
{
    NewProject("CP", "Condensate polisher scenario");
    EXPECT_EQ(PageNames(), kPages);
    EnterCondensate();
    Screenshot("water-analysis");
    // The primary step's column stands before the mixed bed's resins in the resins' table and in
    // the regeneration table; the plant's flow and run time in the feed water block.
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/qbrutto"), "200");
    // The plant's run time is the mixed bed's step's; the plant holds none.
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "plant.lz"), "500");
    Design();
    EXPECT_DOUBLE_EQ(Value("step/lz", 1), 500.0);
    EXPECT_DOUBLE_EQ(Value("project/lz"), 0.0);
    EXPECT_NEAR(Value("project/wbrutto"), 100000.0, 1e-6);
    // The polisher's resin ratio is always typed: no switch for it.
    EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "Manual ratio input"), nullptr);
    {
        // Each step's cycle time stands in the resins' table, the primary step's and the bed's on
        // one row; the feed water block holds the flow alone.
        wxWindow* resinBox = pagetest::FindByLabel(CurrentPage(), "Resin selection");
        wxWindow* feedBox = pagetest::FindByLabel(CurrentPage(), "Feed water specification");
        wxWindow* bedRunTime = pagetest::FindByName(CurrentPage(), "plant.lz");
        wxWindow* primaryRunTime = Inner(CurrentPage())->FindField("step/lz", 2);
        ASSERT_TRUE(resinBox && feedBox && bedRunTime && primaryRunTime);
        EXPECT_EQ(bedRunTime, Inner(CurrentPage())->FindField("step/lz", 1));
        for (wxWindow* field : {bedRunTime, primaryRunTime})
            EXPECT_TRUE(resinBox->GetScreenRect().Contains(field->GetScreenRect()));
        EXPECT_EQ(bedRunTime->GetScreenPosition().y, primaryRunTime->GetScreenPosition().y);
        EXPECT_GT(bedRunTime->GetScreenPosition().x, primaryRunTime->GetScreenPosition().x);
        for (const char* label : {"Running time", "Running time:", "Water volume", "Water volume:"})
            for (wxStaticText* text : pagetest::FindAll<wxStaticText>(CurrentPage()))
                if (text->IsShown() && text->GetLabel() == label)
                {
                    EXPECT_FALSE(feedBox->GetScreenRect().Intersects(text->GetScreenRect())) << label;
                }
    }
    {
        // Each table holds the primary step's value and the bed's two on one row, headed in that order.
        for (const char* label : {"Resin selection", "Primary SAC", "Mixbed (SAC)", "Mixbed (SBA)",
                                  "Regeneration parameter", "Cation step", "Mixbed (Cation)", "Mixbed (Anion)"})
            EXPECT_NE(pagetest::FindByLabel(CurrentPage(), label), nullptr) << label;
        // The regeneration table with the primary step's column is reached whole in the page's
        // frame, which scrolls sideways where the window is narrower than the frame's panel;
        // the three resins' names are shown whole.
        {
            wxWindow* heading = pagetest::FindByLabel(CurrentPage(), "Cation step");
            ASSERT_NE(heading, nullptr);
            wxScrolled<wxPanel>* frame = ScrolledAbove(heading);
            ASSERT_NE(frame, nullptr);
            EXPECT_GE(frame->GetVirtualSize().x, heading->GetParent()->GetSize().x);
            EXPECT_GE(heading->GetParent()->GetSize().x, heading->GetContainingSizer()->CalcMin().x);
        }
        EXPECT_TRUE(ResinNamesShowWhole());
        ResinTableHoldsEachValueInItsCell();
        // A value typed into each column reaches that column's detail and no other.
        struct RowCase
        {
            const char* label;
            const char* key;
            const char* typed;
            bool threeColumns; // the bed's two resins beside the primary step's
            bool regeneration; // a row of the regeneration table: portions after each cation resin
        };
        for (const RowCase& c : {RowCase{"Specific consumption", "stepcomp/rmb", "120", true, true},
                                 RowCase{"Slow rinse", "stepcomp/bv.ww.in", "3", true, true},
                                 RowCase{"Fast rinse", "step/bv.fast.in", "5", false, true},
                                 RowCase{"Backwash separation", "step/t.bw", "20", false, true}})
        {
            wxWindow* lead = Field(c.label);
            ASSERT_NE(lead, nullptr) << c.label;
            // The resins' table: label, then field and unit of each column. The regeneration
            // table: label, then each column's field boxed with its unit, with a column of portions
            // after each cation resin.
            wxSizer* holder = lead->GetContainingSizer();
            auto* grid = dynamic_cast<wxFlexGridSizer*>(
                c.regeneration ? pagetest::FindByLabel(CurrentPage(), "Cation step")->GetContainingSizer() : holder);
            ASSERT_NE(grid, nullptr) << c.label;
            EXPECT_EQ(grid->GetCols(), c.regeneration ? 6 : 7) << c.label;
            auto holds = [&](size_t i) {
                wxSizerItem* item = grid->GetItem(i);
                return c.regeneration ? item->GetSizer() == holder : item->GetWindow() == lead;
            };
            size_t index = 0;
            while (index < grid->GetItemCount() && !holds(index))
                ++index;
            ASSERT_LT(index, grid->GetItemCount()) << c.label;
            auto windowAt = [&](size_t i) -> wxWindow* {
                wxSizerItem* item = grid->GetItem(i);
                if (item && item->IsSizer() && item->GetSizer()->GetItemCount() > 0)
                    return item->GetSizer()->GetItem(size_t{0})->GetWindow();
                return item ? item->GetWindow() : nullptr;
            };
            const bool resin = wxString(c.key).StartsWith("compcomp/");
            std::vector<std::pair<wxWindow*, const DetailData*>> cells = {{lead, PrimaryDetail(c.key)}};
            for (int k = 1; k <= 2; ++k)
            {
                wxWindow* field = windowAt(index + 2 * k);
                if (!c.threeColumns)
                {
                    EXPECT_EQ(dynamic_cast<VtTextCtrl*>(field), nullptr) << c.label;
                    continue;
                }
                cells.emplace_back(field, ModuleProject()->FindDetail(c.key, 1, resin ? 1 : -1, resin ? 1 : -1, k));
            }
            for (const auto& [field, detail] : cells)
            {
                ASSERT_NE(detail, nullptr) << c.label;
                std::vector<double> before;
                for (const auto& other : cells)
                    before.push_back(other.second->GetDoubleValue());
                const wxString shown = pagetest::Shown(field);
                pagetest::TypeAndEnter(field, c.typed);
                pagetest::Idle();
                for (size_t i = 0; i < cells.size(); ++i)
                    EXPECT_NEAR(cells[i].second->GetDoubleValue(),
                                cells[i].first == field ? wxAtof(c.typed) : before[i], 1e-9)
                        << c.label << " column " << i;
                pagetest::TypeAndEnter(field, shown);
                pagetest::Idle();
            }
        }
    }
    pagetest::TypeAndEnter(Field("Max. leakage [%]"), "2");
    pagetest::Idle();
    Screenshot("resins-and-regenerants");
    if (auto* scrolled = ScrolledAbove(Field("Backwash separation")))
    {
        // The lower rows of the regeneration table, scrolled into view for the picture.
        scrolled->Scroll(0, 400);
        pagetest::Idle();
        Screenshot("resins-and-regenerants-regeneration-table");
        scrolled->Scroll(0, 0);
        pagetest::Idle();
    }
    SwitchLanguage("de");
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), wxGetTranslation("Mixbed (Anion)")), nullptr);
    Screenshot("resins-and-regenerants-de");
    {
        // In German the regeneration table with the filter ahead of the bed still fits the
        // window, and the note that the filter takes the bed's acid is shown whole. The resins'
        // table, three choices each with its button beside it after the row labels, is wider
        // than the page beside the project tree: the page scrolls sideways to it.
        {
            auto* heading = pagetest::FindByLabel(CurrentPage(), wxGetTranslation("Cation step"));
            ASSERT_NE(heading, nullptr);
            wxScrolled<wxPanel>* scrolled = ScrolledAbove(heading);
            ASSERT_NE(scrolled, nullptr);
            EXPECT_LE(heading->GetContainingSizer()->CalcMin().x, scrolled->GetClientSize().x);
        }
        EXPECT_TRUE(ResinNamesShowWhole());
        auto* asInBed = dynamic_cast<wxStaticText*>(pagetest::FindByLabel(CurrentPage(), "(wie Mischbettstufe)"));
        ASSERT_NE(asInBed, nullptr);
        EXPECT_GE(asInBed->GetSize().x, asInBed->GetTextExtent("Mischbettstufe)").x);
        if (auto* scrolled = ScrolledAbove(Field(wxGetTranslation("Backwash separation"))))
        {
            scrolled->Scroll(0, 400);
            pagetest::Idle();
            Screenshot("resins-and-regenerants-regeneration-table-de");
            scrolled->Scroll(0, 0);
            pagetest::Idle();
        }
    }
    SwitchLanguage("en");
    const double load = Primary("compcomp/il"), volume = Primary("compcomp/vol");
    EXPECT_GT(load, 0.0);
    EXPECT_GT(volume, 0.0);
    EXPECT_GE(Primary("compcomp/ik"), load * (1.0 - 1e-12));

    // Text in a number field is refused and nothing changes.
    pagetest::TypeAndEnter(Field("Max. leakage [%]"), "two");
    pagetest::Idle();
    EXPECT_NEAR(Primary("step/leakage.max"), 2.0, 1e-9);

    // A longer run of the primary filter needs more resin.
    pagetest::TypeAndEnter(Field("Cycle time"), "1000");
    Design();
    EXPECT_GT(Primary("compcomp/vol"), volume);

    // Another primary resin: the macroporous one holds a little less, so more of it is needed.
    {
        const double gel = Primary("compcomp/vol");
        wxWindow* resin = pagetest::FindByName(CurrentPage(), "primary.resin");
        ASSERT_NE(resin, nullptr);
        ASSERT_TRUE(pagetest::Choose(resin, "Polycat SAC 8 macro"));
        pagetest::Idle();
        DesignWithEnter();
        EXPECT_EQ(PrimaryDetail("compcomp/resin.name")->GetStringValue(), "Polycat SAC 8 macro");
        // 1.1 eq/l at 100 g/l; a new filter is regenerated at the catalogue's 80 g/l.
        EXPECT_NEAR(Primary("compcomp/nk"), 1.1 / (1.0 - std::exp(-100.0 / 70.0)) * (1.0 - std::exp(-80.0 / 70.0)), 1e-9);
        EXPECT_GE(Primary("compcomp/vol"), gel);
        ASSERT_TRUE(pagetest::Choose(resin, "Polycat SAC 8"));
        pagetest::Idle();
        DesignWithEnter();
        EXPECT_NEAR(Primary("compcomp/vol"), gel, 1e-9);
    }
    // The primary filter's resin in the product information, as the bed's resins: asked first,
    // nothing on "no", the chosen resin's name to the main window on "yes", on every press.
    {
        auto asked = std::make_shared<std::vector<wxString>>();
        Window()->Bind(vtSHOWPRODUCTINPRODIVO_EVENT, [asked](wxCommandEvent& e) {
            asked->push_back(e.GetString());
            e.Skip();
        });
        auto* info = dynamic_cast<wxBitmapButton*>(pagetest::FindByName(CurrentPage(), "product.info.lead"));
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->IsShown());
        // The polisher's product buttons carry no tip.
        EXPECT_EQ(info->GetToolTipText().utf8_string(), "");
        ScrollTo(info);
        Screenshot("resins-and-regenerants-primary-resin");
        pagetest::Record().Clear();
        pagetest::Record().answer = wxNO;
        pagetest::Click(info);
        pagetest::Idle();
        EXPECT_TRUE(asked->empty());
        pagetest::Record().answer = wxYES;
        pagetest::Click(info);
        pagetest::Click(info);
        pagetest::Idle();
        EXPECT_EQ(pagetest::Record().messages.size(), 3u);
        // A plain Yes / No question, no icon asked for.
        ASSERT_EQ(pagetest::Record().styles.size(), 3u);
        for (long style : pagetest::Record().styles)
            EXPECT_EQ(style, long{wxYES_NO});
        ASSERT_EQ(asked->size(), 2u);
        EXPECT_EQ(asked->front(), "Polycat SAC 8");
        EXPECT_EQ(asked->back(), PrimaryDetail("compcomp/resin.name")->GetStringValue());
        // With no resin in the choice (none offered for the feed) the question is still asked,
        // and "yes" asks for no product by name.
        auto* choice = dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), "primary.resin"));
        ASSERT_NE(choice, nullptr);
        const int chosen = choice->GetSelection();
        choice->SetSelection(wxNOT_FOUND);
        pagetest::Record().Clear();
        pagetest::Click(info);
        pagetest::Idle();
        EXPECT_EQ(pagetest::Record().messages.size(), 1u);
        ASSERT_EQ(asked->size(), 3u);
        EXPECT_EQ(asked->back(), "");
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
        choice->SetSelection(chosen);
        pagetest::Record().Clear();
    }
    // The acid follows the regeneration level (100 % HCl), and so does the resin's capacity by
    // the catalogue's model: 1.2 eq/l at 100 g/l, 1.2 / (1 - exp(-100/70)) x (1 - exp(-150/70))
    // = 1.39306 eq/l at 150 g/l, so that less resin carries the load.
    pagetest::TypeAndEnter(Field("Specific consumption"), "100");
    Design();
    EXPECT_NEAR(Primary("compcomp/nk"), 1.2, 1e-9);
    const double volumeAt100 = Primary("compcomp/vol");
    pagetest::TypeAndEnter(Field("Specific consumption"), "150");
    Design();
    EXPECT_NEAR(Primary("compcomp/nk"), 1.39306, 1e-5);
    EXPECT_LT(Primary("compcomp/vol"), volumeAt100);
    EXPECT_NEAR(Primary("stepcomp/rb.neutral"), 150.0 * Primary("compcomp/vol") / 1000.0, 1e-6);
    // The page states no amounts of its own: they stand on the regeneration sequence.
    EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "Regenerant per regeneration"), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "Regenerant per regeneration:"), nullptr);
    // The window numbers of the page's table.
    {
        DetailPage* resins = Inner(CurrentPage());
        ASSERT_NE(resins, nullptr);
        const std::pair<const char*, int> named[] = {{"use.lead", 10050},         {"primary.resin", 10051},
                                                     {"resin1", 10052},           {"resin2", 10053},
                                                     {"regenerant1", 10054},      {"regenerant2", 10055},
                                                     {"progressive.lead", 10070}, {"progressive", 10071},
                                                     {"cyclerinse", 10073},       {"bwsep.demi", 10074},
                                                     {"adopt.conductivity", 10110}, {"adopt.resistivity", 10111},
                                                     {"adopt.silica", 10112}};
        for (const auto& [name, id] : named)
        {
            wxWindow* w = pagetest::FindByName(CurrentPage(), name);
            ASSERT_NE(w, nullptr) << name;
            EXPECT_EQ(w->GetId(), id) << name;
        }
        const std::tuple<const char*, int, int, int> fields[] = {
            {"stepcomp/konz.a1", 2, 1, 10080}, {"stepcomp/konz.a1.portion", 2, 1, 10081},
            {"stepcomp/konz.a2", 2, 1, 10082}, {"stepcomp/konz.a1", 1, 1, 10084},
            {"stepcomp/konz.a2", 1, 1, 10086}, {"step/wqlf", 1, -1, 10090},
            {"step/wqws", 1, -1, 10091},       {"step/wqlf.info", 1, -1, 10100},
            {"step/wqws.info", 1, -1, 10101},  {"step/wqsio2.info", 1, -1, 10102}};
        for (const auto& [key, step, component, id] : fields)
        {
            VtTextCtrl* field = resins->FindField(key, step, component);
            ASSERT_NE(field, nullptr) << key << " " << step;
            EXPECT_EQ(field->GetId(), id) << key << " " << step;
        }
        // The regeneration type's three buttons and the neutralisation switch, by the page's own
        // numbers; the numbers the shared control gives them elsewhere are not on this page.
        wxWindow* type = pagetest::FindByName(CurrentPage(), "reg.type");
        ASSERT_NE(type, nullptr);
        const std::pair<int, const char*> typeControls[] = {{10060, "Parallel"},
                                                            {10061, "Serial (1. acid / 2. caustic)"},
                                                            {10062, "Serial (1. caustic / 2. acid)"},
                                                            {10072, "Neutralization"}};
        for (const auto& [id, label] : typeControls)
        {
            wxWindow* control = type->FindWindow(id);
            ASSERT_NE(control, nullptr) << id;
            EXPECT_TRUE(control->GetLabel().StartsWith(label)) << id << " " << control->GetLabel();
        }
        for (int id : {6100, 6101, 6102, 6103})
            EXPECT_EQ(type->FindWindow(id), nullptr) << id;
        // Each button stores its own order; the one the project had is chosen again afterwards.
        const wxString before = ModuleProject()->FindDetail("step/reg.type", 1)->GetStringValue();
        const long status = ModuleProject()->GetStatus(), high = ModuleProject()->GetHighStatus();
        const std::pair<int, const char*> orders[] = {{10061, "serial1"}, {10062, "serial2"}, {10060, "parallel"}};
        for (const auto& [id, stored] : orders)
        {
            pagetest::SetChecked(type->FindWindow(id), true);
            pagetest::Idle();
            EXPECT_EQ(ModuleProject()->FindDetail("step/reg.type", 1)->GetStringValue(), stored) << id;
        }
        for (const auto& [id, stored] : orders)
            if (before == stored)
                pagetest::SetChecked(type->FindWindow(id), true);
        pagetest::Idle();
        ASSERT_EQ(ModuleProject()->FindDetail("step/reg.type", 1)->GetStringValue(), before);
        ModuleProject()->ResetStatus(high);
        ModuleProject()->SetStatus(status);
    }

    // Another acid of the catalogue, chosen once for both cation resins, brings the primary
    // filter its own level, and with the next entry (the choice designs nothing) its own
    // capacity; back to hydrochloric acid, its own return (its level of 100 g/l with it).
    {
        const double hclVolume = Primary("compcomp/vol");
        EXPECT_EQ(pagetest::FindByName(CurrentPage(), "primary.acid"), nullptr);
        EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "(as in mixbed step)"), nullptr);
        wxWindow* acid = pagetest::FindByName(CurrentPage(), "regenerant1");
        ASSERT_NE(acid, nullptr);
        ASSERT_TRUE(pagetest::Choose(acid, "H2SO4"));
        pagetest::Idle();
        EXPECT_EQ(PrimaryDetail("stepcomp/rm")->GetStringValue(), "H2SO4");
        EXPECT_EQ(ModuleProject()->FindDetail("stepcomp/rm", 1, -1, -1, 1)->GetStringValue(), "H2SO4");
        EXPECT_NEAR(Number(Field("Specific consumption")), 150.0, 1e-9);
        EXPECT_NEAR(Primary("compcomp/vol"), hclVolume, 1e-9);
        pagetest::TypeAndEnter(Field("Specific consumption"), "150");
        Design();
        EXPECT_NEAR(Primary("compcomp/nk"), 0.9, 1e-9);
        EXPECT_GE(Primary("compcomp/vol"), hclVolume);
        Screenshot("resins-and-regenerants-sulphuric-acid");
        ASSERT_TRUE(pagetest::Choose(acid, "HCl"));
        pagetest::Idle();
        pagetest::TypeAndEnter(Field("Specific consumption"), "100");
        Design();
        EXPECT_EQ(PrimaryDetail("stepcomp/rm")->GetStringValue(), "HCl");
        EXPECT_FALSE(PrimaryDetail("stepcomp/progressive")->GetBoolValue());
        EXPECT_NEAR(Primary("stepcomp/rmb"), 100.0, 1e-9);
        EXPECT_NEAR(Primary("compcomp/vol"), volumeAt100, 1e-9);
    }
    // A safety factor reaches the resin volume and is taken back; a capacity is stated on the
    // filter page in manual mode, not here.
    {
        const double volume = Primary("compcomp/vol");
        EXPECT_EQ(Field("Operating capacity, given"), nullptr);
        pagetest::TypeAndEnter(Field("Safety factor"), "2");
        Design();
        EXPECT_NEAR(Primary("compcomp/sf"), 2.0, 1e-12);
        EXPECT_GT(Primary("compcomp/vol"), volume);
        pagetest::TypeAndEnter(Field("Safety factor"), "1");
        Design();
        EXPECT_NEAR(Primary("compcomp/vol"), volume, 1e-9);
    }

    // The filter dimensioning shows the cation step's column beside the mixed bed's, each with
    // its cycle time, throughput of a cycle, vessel and bed.
    SwitchUnits("us");
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    Screenshot("filter-dimensioning-us-default");
    SwitchUnits("iso");
    EXPECT_NEAR(Number(Field("Resin volume (as supplied)")), Primary("compcomp/vol"), 0.5);
    EXPECT_NEAR(Number(Field("Gross capacity")), Primary("step/wbrutto"), 1.0);
    EXPECT_NEAR(Primary("step/wbrutto"), 200000.0, 0.1);
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "Mixbed step"), nullptr);
    for (const char* gone : {"Design velocity", "Diameter (0: from the velocity)", "Wall thickness (0: catalogue)",
                             "Throughput per cycle", "Cation leakage to the mixed bed", "Gross flow rate"})
        EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), gone), nullptr) << gone;
    Screenshot("filter-dimensioning-cation-step");
    // One table: the primary filter's column and the bed's resins on the same rows.
    {
        auto* grid = dynamic_cast<wxFlexGridSizer*>(Field("Resin volume (as supplied)")->GetContainingSizer());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetCols(), 5); // label, unit, cation step, the bed's pair, the manual switch
    }
    // A vessel of a given diameter is built as given.
    const double diameter = Primary("filter/d");
    pagetest::TypeAndEnter(Field("Filter diameter"), "1900");
    pagetest::Idle();
    EXPECT_NEAR(Primary("filter/d"), 1900.0, 1e-9);
    EXPECT_NEAR(Number(Field("Filter diameter")), 1900.0, 0.5);
    // The vessel's wall is the catalogue's for its size (9.8 mm at 1.9 m, read between 8 mm at 1 m
    // and 10 mm at 2 m); a wall and a lining given narrow the inside further: the area shrinks, the
    // outside stays as given.
    {
        EXPECT_NEAR(Primary("filter/ds"), 9.8, 1e-9);
        EXPECT_NEAR(Number(Field("Wall thickness")), 9.8, 0.05);
        // Inside the wall and the new project's 5 mm lining.
        const double area = Primary("filter/fa");
        EXPECT_NEAR(area, M_PI / 4.0 * 1.8704 * 1.8704, 1e-9);
        pagetest::TypeAndEnter(Field("Wall thickness"), "10");
        pagetest::TypeAndEnter(Field("Thickness of rubber lining"), "5");
        pagetest::Idle();
        EXPECT_NEAR(Primary("filter/ds"), 10.0, 1e-9);
        EXPECT_NEAR(Primary("filter/ds.gum"), 5.0, 1e-9);
        EXPECT_NEAR(Primary("filter/d"), 1900.0, 1e-9);
        EXPECT_NEAR(Primary("filter/fa"), area * (1.87 * 1.87) / (1.8704 * 1.8704), 1e-9);
        Screenshot("filter-dimensioning-cation-step-given-vessel");
        // Below the catalogue's least wall the least is taken.
        pagetest::TypeAndEnter(Field("Wall thickness"), "1");
        pagetest::TypeAndEnter(Field("Thickness of rubber lining"), "0");
        pagetest::Idle();
        EXPECT_NEAR(Primary("filter/ds"), 4.0, 1e-9);
        EXPECT_NEAR(Primary("filter/fa"), M_PI / 4.0 * 1.892 * 1.892, 1e-12);
    }
    // Cleared, or typed below the catalogue's least vessel, the diameter is that least one; the
    // vessel sized before is typed back.
    for (const char* typed : {"", "100"})
    {
        pagetest::TypeAndEnter(Field("Filter diameter"), typed);
        pagetest::Idle();
        EXPECT_NEAR(Primary("filter/d"), 400.0, 1e-9) << "'" << typed << "'";
        EXPECT_NEAR(Number(Field("Filter diameter")), 400.0, 0.5) << "'" << typed << "'";
    }
    pagetest::TypeAndEnter(Field("Filter diameter"), wxString::FromCDouble(diameter));
    pagetest::Idle();
    EXPECT_NEAR(Primary("filter/d"), diameter, 1e-9);
    EXPECT_LE(Primary("filter/v"), 110.0);


    // The regeneration sequence: one row of tabs, the parameters, each filter's sequence, and
    // each filter's net production and waste water.
    {
        VtPanel* page = ChoosePage("Regeneration sequence");
        ASSERT_NE(page, nullptr);
        auto books = pagetest::FindAll<wxNotebook>(page);
        ASSERT_EQ(books.size(), 1u);
        wxNotebook* book = books.front();
        const std::vector<wxString> tabs = {"Regeneration parameter", "Reg. Seq. (Cation step)", "Reg. Seq. (Mixbed)",
                                            "Net production and waste water (Cation Step)",
                                            "Net production and waste water (Mixedbed)"};
        ASSERT_EQ(book->GetPageCount(), tabs.size());
        for (std::size_t i = 0; i < tabs.size(); ++i)
            EXPECT_EQ(book->GetPageText(i), tabs[i]);
        // The primary filter's waste: the ammonium it took up over its cycle and all of its
        // hydrochloric acid as chloride, more than the cations (the excess that regenerates).
        {
            book->SetSelection(3);
            pagetest::Idle();
            wxWindow* waste = book->GetPage(3);
            auto shown = [&](const char* name) { return Number(pagetest::FindByName(waste, name)); };
            const double chloride = Primary("stepcomp/rb.neutral") / 0.03646;
            EXPECT_NEAR(Primary("step/m.cl"), chloride, 1e-9 * chloride);
            EXPECT_NEAR(shown("step/m.cl#2"), chloride, 1e-3 * chloride);
            // The backwash with condensate brings its cations as well.
            const double taken = Primary("step/m.na_k_nh4") + Primary("step/m.th");
            const double cycle = Primary("step/wbrutto");
            EXPECT_NEAR(taken, Primary("compcomp/il") * (cycle + Primary("step/vol.bw")) / cycle,
                        1e-9 * taken);
            EXPECT_GT(Primary("step/m.na_k_nh4"), 0.9 * taken); // ammonium above all
            EXPECT_NEAR(shown("step/m.na_k_nh4#2"), Primary("step/m.na_k_nh4"),
                        1e-3 * Primary("step/m.na_k_nh4"));
            // All of the acid is counted in the waste, the share beyond the cations as well.
            EXPECT_NEAR(Primary("stepcomp/m.neutral"), chloride, 1e-6 * chloride);
            // As delivered: hydrochloric acid of 30 %.
            EXPECT_NEAR(Primary("stepcomp/rb.delivered"), Primary("stepcomp/rb.neutral") / 0.30, 1e-9);
            EXPECT_NEAR(shown("step/c.cl#2") * Primary("step/vol.waste"), chloride, 1e-3 * chloride);
            EXPECT_NEAR(shown("netCapacity#0"), Primary("step/wnetto"), 1e-3 * Primary("step/wnetto"));
            EXPECT_EQ(pagetest::Shown(pagetest::FindByName(waste, "stepcomp/rm#1")), "HCl");
            Screenshot("regeneration-waste-water-cation-step");
            book->SetSelection(4);
            pagetest::Idle();
            // The bed's net water per run; the plant's "project/wnetto" is its net water per day.
            EXPECT_NEAR(Number(pagetest::FindByName(book->GetPage(4), "netCapacity#0")), Value("step/wnetto", 1),
                        1e-3 * Value("step/wnetto", 1));
            Screenshot("regeneration-waste-water-mixed-bed");
        }
        EXPECT_EQ(book->GetPageText(1), "Reg. Seq. (Cation step)");
        book->SetSelection(1);
        pagetest::Idle();
        const double backwash = Primary("step/vol.bw"), time = Primary("step/t.bw");
        EXPECT_GT(backwash, 0.0);
        ASSERT_GT(time, 0.0);
        pagetest::TypeAndEnter(Inner(book->GetPage(1))->FindField("step/t.bw", 2), "30");
        pagetest::Idle();
        EXPECT_NEAR(Primary("step/t.bw"), 30.0, 1e-9);
        EXPECT_NEAR(Primary("step/vol.bw"), 30.0 / time * backwash, 1e-6 * backwash);
        EXPECT_GT(Primary("stepcomp/t.in1"), 10.0); // acid contact time of a real regeneration
        EXPECT_GT(Primary("step/vol.waste"), Primary("step/vol.serv") - 1e-9);
        EXPECT_EQ(pagetest::FindByLabel(book->GetPage(1), "Acid Injection (2. dilution)"), nullptr);
        // The table is headed by the primary filter's resin type, its resin below it.
        EXPECT_EQ(PrimaryDetail("compcomp/resin.type")->GetStringValue(), "SAC");
        EXPECT_NE(pagetest::FindByLabel(book->GetPage(1), "SAC"), nullptr);
        Screenshot("regeneration-sequence-cation-step");
    }
    // Progressive injection: sulphuric acid, chosen once for both cation resins, goes in two
    // dilutions where the catalogue's table gives a first portion at the feed's calcium share
    // (its first row, 20 %, for a condensate without calcium), at the catalogue's 2 % and 4 %.
    // The acid brings its level and strengths; the bed's cation temperature is no acid's value
    // and stays as stored.
    {
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        ModuleProject()->FindDetail("stepcomp/reg.temp", 1, -1, -1, 1)->SetValue(25.0);
        ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "regenerant1"), "H2SO4"));
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(Value("stepcomp/reg.temp", 1, -1, -1, 1), 25.0);
        EXPECT_TRUE(PrimaryDetail("stepcomp/progressive")->GetBoolValue());
        EXPECT_NEAR(Primary("stepcomp/konz.a1.portion"), 20.0, 1e-9);
        EXPECT_NEAR(Primary("stepcomp/konz.a2.portion"), 80.0, 1e-9);
        EXPECT_NEAR(Primary("stepcomp/konz.a1"), 2.0, 1e-9);
        EXPECT_NEAR(Primary("stepcomp/konz.a2"), 4.0, 1e-9);
        DetailPage* resins = Inner(CurrentPage());
        ASSERT_NE(resins, nullptr);
        EXPECT_TRUE(pagetest::FindByName(CurrentPage(), "progressive.lead")->IsEnabled());
        pagetest::TypeAndEnter(resins->FindField("stepcomp/konz.a2", 2), "10");
        Design();
        EXPECT_NEAR(Primary("stepcomp/konz.a2"), 10.0, 1e-9);
        ASSERT_GT(Primary("stepcomp/vol.in2"), 0.0);
        VtPanel* page = WalkToSequence();
        ASSERT_NE(page, nullptr);
        wxNotebook* book = pagetest::FindAll<wxNotebook>(page).front();
        book->SetSelection(1);
        pagetest::Idle();
        EXPECT_NE(pagetest::FindByLabel(book->GetPage(1), "Acid Injection (1. dilution)"), nullptr);
        EXPECT_NE(pagetest::FindByLabel(book->GetPage(1), "Acid Injection (2. dilution)"), nullptr);
        EXPECT_NEAR(Number(Inner(book->GetPage(1))->FindField("stepcomp/vol.in2", 2)), Primary("stepcomp/vol.in2"),
                    0.006);
        EXPECT_NEAR(Number(Inner(book->GetPage(1))->FindField("stepcomp/konz.a2", 2)), 10.0, 1e-9);
        Screenshot("regeneration-sequence-cation-step-progressive");
        // The bed's cation resin, with the same acid, in two dilutions as well; an entry there
        // recalculates the bed's totals, and the plant's water is that of both steps.
        book->SetSelection(2);
        pagetest::Idle();
        EXPECT_NE(pagetest::FindByLabel(book->GetPage(2), "Acid Injection (1. dilution) (u)"), nullptr);
        EXPECT_NE(pagetest::FindByLabel(book->GetPage(2), "Acid Injection (2. dilution) (u)"), nullptr);
        DetailPage* bed = Inner(book->GetPage(2));
        ASSERT_NE(bed, nullptr);
        const double settling = Value("step/t.set", 1), total = Value("step/t.serv", 1);
        pagetest::TypeAndEnter(bed->FindField("step/t.set", 1), wxString::Format("%g", settling + 10.0));
        pagetest::Idle();
        EXPECT_NEAR(Value("step/t.serv", 1), total + 10.0, 1e-6);
        EXPECT_NEAR(Value("project/vol.serv.all"), Value("step/vol.serv", 1) + Primary("step/vol.serv"), 1e-9);
        EXPECT_NEAR(Value("project/vol.waste.all"), Value("step/vol.waste", 1) + Primary("step/vol.waste"), 1e-9);
        Screenshot("regeneration-sequence-progressive");
        // "Reset to default" on the cation step's table: both backwash velocities are the
        // design's again.
        wxWindow* reset = pagetest::FindByName(book->GetPage(1), "reset.default.cation");
        ASSERT_NE(reset, nullptr);
        pagetest::Click(reset);
        pagetest::Idle();
        const double bedVelocity = Value("step/v.bw", 1), primaryVelocity = Primary("step/v.bw");
        ASSERT_GT(bedVelocity, 0.0);
        ASSERT_GT(primaryVelocity, 0.0);
        pagetest::TypeAndEnter(bed->FindField("step/v.bw", 1), "12");
        pagetest::TypeAndEnter(Inner(book->GetPage(1))->FindField("step/v.bw", 2), "30");
        pagetest::Idle();
        EXPECT_NEAR(Value("step/v.bw", 1), 12.0, 1e-12);
        EXPECT_NEAR(Primary("step/v.bw"), 30.0, 1e-12);
        pagetest::Click(reset);
        pagetest::Idle();
        EXPECT_NEAR(Value("step/v.bw", 1), bedVelocity, 1e-9);
        EXPECT_NEAR(Primary("step/v.bw"), primaryVelocity, 1e-9);
        // Switched off, one dilution at the catalogue's one-step strength.
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        pagetest::SetChecked(pagetest::FindByName(CurrentPage(), "progressive.lead"), false);
        pagetest::Idle();
        EXPECT_FALSE(PrimaryDetail("stepcomp/progressive")->GetBoolValue());
        EXPECT_NEAR(Primary("stepcomp/konz.a1.portion"), 100.0, 1e-9);
        EXPECT_NEAR(Primary("stepcomp/konz.a1"), 4.0, 1e-9);
        page = WalkToSequence();
        ASSERT_NE(page, nullptr);
        book = pagetest::FindAll<wxNotebook>(page).front();
        EXPECT_EQ(pagetest::FindByLabel(book->GetPage(1), "Acid Injection (2. dilution)"), nullptr);
        EXPECT_NE(pagetest::FindByLabel(book->GetPage(1), "Acid Injection"), nullptr);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "regenerant1"), "HCl"));
        pagetest::Idle();
        // Hydrochloric acid: the bed's cation resin in one dilution, its injection rows follow.
        EXPECT_FALSE(ModuleProject()->FindDetail("stepcomp/progressive", 1, -1, -1, 1)->GetBoolValue());
        page = WalkToSequence();
        ASSERT_NE(page, nullptr);
        book = pagetest::FindAll<wxNotebook>(page).front();
        ASSERT_EQ(book->GetPageText(2), "Reg. Seq. (Mixbed)");
        EXPECT_EQ(pagetest::FindByLabel(book->GetPage(2), "Acid Injection (2. dilution) (u)"), nullptr);
        EXPECT_EQ(pagetest::FindByLabel(book->GetPage(2), "Acid Injection (1. dilution) (u)"), nullptr);
        EXPECT_NE(pagetest::FindByLabel(book->GetPage(2), "Acid Injection (u)"), nullptr);
    }
    {
        VtPanel* page = WalkToSequence();
        ASSERT_NE(page, nullptr);
        wxNotebook* book = pagetest::FindAll<wxNotebook>(page).front();
        // The first tab shows the regeneration parameters of every resin, the primary's acid
        // as the design left it; nothing there can be edited.
        book->SetSelection(0);
        pagetest::Idle();
        EXPECT_EQ(book->GetPageText(0), "Regeneration parameter");
        auto shown = pagetest::FindAll<VtTextCtrl>(book->GetPage(0));
        ASSERT_FALSE(shown.empty());
        for (VtTextCtrl* f : shown)
            EXPECT_FALSE(f->IsEditable());
        // One table: label, unit, the primary filter's resin, the bed's cation and anion resins.
        wxWindow* resinType = pagetest::FindByLabel(book->GetPage(0), "Resin type");
        ASSERT_NE(resinType, nullptr);
        auto* table = dynamic_cast<wxFlexGridSizer*>(resinType->GetContainingSizer());
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->GetCols(), 5);
        // The primary filter's acid, all of it in the first dilution of a single-dilution
        // regeneration, as supplied and as applied.
        ASSERT_FALSE(PrimaryDetail("stepcomp/progressive")->GetBoolValue());
        EXPECT_GT(Primary("stepcomp/rb.neutral"), 0.0);
        EXPECT_NEAR(Primary("stepcomp/rb1"), Primary("stepcomp/rb.neutral"), 1e-9);
        EXPECT_NEAR(Primary("stepcomp/rb2"), 0.0, 1e-9);
        EXPECT_NEAR(Primary("stepcomp/vol.a1"), Primary("stepcomp/vol.in1") * 1000.0, 1e-6);
        EXPECT_NEAR(Number(pagetest::FieldAfterLabel(book->GetPage(0), "Amount")), Primary("stepcomp/rb1"),
                    1e-3 * Primary("stepcomp/rb1"));
        // The acid as supplied at the catalogue's strength (hydrochloric acid, 30 %), beside the
        // bed's cation resin's as entered.
        EXPECT_EQ(pagetest::FieldAfterLabel(book->GetPage(0), "Concentration as supplied"),
                  pagetest::FindByName(book->GetPage(0), "primary.konz.d"));
        EXPECT_NEAR(Number(pagetest::FindByName(book->GetPage(0), "primary.konz.d")), 30.0, 1e-9);
        Screenshot("regeneration-parameter");
        // Hydrochloric acid in one dilution: the primary filter keeps no second concentration.
        EXPECT_DOUBLE_EQ(Primary("stepcomp/konz.a2"), 0.0);
        book->SetSelection(2);
        pagetest::Idle();
        Screenshot("regeneration-sequence-mixed-bed");
        // The filling and fast-rinse rates shown are the ones the design ran with: the plant flow
        // the project was made with (the catalogue's), through the bed's cross-section at the
        // velocities shown.
        auto* sequence = dynamic_cast<DetailPage*>(book->GetPage(2));
        if (!sequence && !pagetest::FindAll<DetailPage>(book->GetPage(2)).empty())
            sequence = pagetest::FindAll<DetailPage>(book->GetPage(2)).front();
        ASSERT_NE(sequence, nullptr);
        // The bed's table scrolls by the pixel; every cell of its own rows has a border all
        // round, the totals stand at the left like the other labels, and of the mixing row's
        // empty cells only the bed volumes and "refers to" are the small ones.
        {
            int x = 0, y = 0;
            sequence->GetScrollPixelsPerUnit(&x, &y);
            EXPECT_EQ(x, 1);
            EXPECT_EQ(y, 1);
            wxWindow* mixing = pagetest::FindByLabel(sequence, "Mixing (air) (u)");
            ASSERT_NE(mixing, nullptr);
            auto* grid = dynamic_cast<wxFlexGridSizer*>(mixing->GetContainingSizer());
            ASSERT_NE(grid, nullptr);
            for (const char* text : {"Backwash separation (u)", "Settling (u)", "Draining", "Mixing (air) (u)",
                                     "Cycle rinse (d)", "Total service water:", "Total waste water:", "Velocity"})
            {
                SCOPED_TRACE(text);
                wxWindow* w = pagetest::FindByLabel(sequence, text);
                ASSERT_NE(w, nullptr);
                ASSERT_NE(grid->GetItem(w), nullptr);
                EXPECT_EQ(grid->GetItem(w)->GetFlag() & wxALL, wxALL);
                EXPECT_EQ(grid->GetItem(w)->GetBorder(), 3);
                EXPECT_EQ(grid->GetItem(w)->GetFlag() & wxALIGN_RIGHT, 0);
            }
            for (const char* key : {"step/v.bw", "step/t.drain", "step/vol.serv", "step/vol.waste"})
            {
                SCOPED_TRACE(key);
                ASSERT_NE(grid->GetItem(sequence->FindField(key, 1)), nullptr);
                EXPECT_EQ(grid->GetItem(sequence->FindField(key, 1))->GetFlag() & wxALL, wxALL);
            }
            const int at = grid->GetChildren().IndexOf(grid->GetItem(mixing));
            ASSERT_GE(at, 0);
            const int sizes[] = {3, 3, 5};
            for (int i = 0; i < 3; ++i)
            {
                wxSizerItem* cell = grid->GetItem(static_cast<std::size_t>(at + 5 + i));
                ASSERT_NE(cell, nullptr);
                ASSERT_TRUE(cell->IsSpacer());
                EXPECT_EQ(cell->GetSpacer().x, sizes[i]) << i;
            }
        }
        const double area = Value("step/q.bw", 1) / Value("step/v.bw", 1);
        EXPECT_NE(Value("step/q.fast", 1), Value("project/qbrutto"));
        // The primary filter's rinse runs at its own velocity through its own filter.
        EXPECT_NEAR(Primary("step/q.fast"), Primary("step/v.fast") * Primary("step/q.bw") / Primary("step/v.bw"), 1e-9);
        EXPECT_NEAR(Value("step/q.fill", 1), Value("step/q.fast", 1), 1e-9);
        for (const auto& [rate, velocity] : {std::pair{"step/q.fill", "step/v.fill"}, {"step/q.fast", "step/v.fast"}})
        {
            SCOPED_TRACE(rate);
            VtTextCtrl* field = sequence->FindField(rate, 1);
            ASSERT_NE(field, nullptr);
            EXPECT_GT(Number(field), 0.0);
            EXPECT_NEAR(Number(field), Value(rate, 1), 1e-3);
            EXPECT_NEAR(Value(velocity, 1) * area, Value(rate, 1), 1e-6);
        }
        SwitchLanguage("de");
        EXPECT_EQ(book->GetPageText(2), wxGetTranslation("Reg. Seq. (Mixbed)"));
        // The mixing row's flow marker stands untranslated; the others' are translated.
        EXPECT_NE(pagetest::FindByLabel(sequence, wxGetTranslation("Mixing (air)") + " (u)"), nullptr);
        EXPECT_NE(wxGetTranslation("(u)"), "(u)");
        EXPECT_NE(pagetest::FindByLabel(sequence, wxGetTranslation("Settling") + " " + wxGetTranslation("(u)")),
                  nullptr);
        EXPECT_EQ(book->GetPageText(3), wxGetTranslation("Net production and waste water (Cation Step)"));
        EXPECT_NE(book->GetPageText(3), "Net production and waste water (Cation Step)");
        // The parameters' rows and dilution heads in German.
        book->SetSelection(0);
        pagetest::Idle();
        for (const char* label : {"Resin type", "Concentration as applied", "Volume as supplied", "1. Dilution"})
        {
            EXPECT_NE(wxGetTranslation(label), label);
            EXPECT_NE(pagetest::FindByLabel(book->GetPage(0), wxGetTranslation(label)), nullptr) << label;
        }
        Screenshot("regeneration-parameter-de");
        book->SetSelection(1);
        pagetest::Idle();
        Screenshot("regeneration-sequence-cation-step-de");
        SwitchLanguage("en");
        // The new step's title is the module's name, translated there and back.
        EXPECT_EQ(Panel()->GetTree()->GetItemText(Panel()->GetTree()->GetModuleItem(0)), "Condensate polishing");
        // A unit switch reaches the tab not shown as well.
        book->SetSelection(2);
        pagetest::Idle();
        SwitchUnits("us");
        const double bwVelocity = Primary("step/v.bw");
        ASSERT_GT(bwVelocity, 0.0);
        EXPECT_NEAR(Number(Inner(book->GetPage(1))->FindField("step/v.bw", 2)),
                    UnitSystemManager::FromISO(std::string("m/h"), "us", bwVelocity), 0.05);
        const double net = UnitSystemManager::FromISO(std::string("m3"), "us", Primary("step/wnetto"));
        EXPECT_NEAR(Number(pagetest::FindByName(book->GetPage(3), "netCapacity#0")), net, 1e-3 * net);
        SwitchUnits("iso");
        EXPECT_NEAR(Number(Inner(book->GetPage(1))->FindField("step/v.bw", 2)), bwVelocity, 0.05);
    }
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);

    // Neutralisation of the mixed bed's waste switched on where its regeneration is chosen: the
    // bed's waste is counted from the primary filter's effluent and never asks for a negative dose.
    {
        wxWindow* type = pagetest::FindByName(CurrentPage(), "reg.type");
        ASSERT_NE(type, nullptr);
        auto* neutral = dynamic_cast<wxCheckBox*>(type->FindWindow(10072));
        ASSERT_NE(neutral, nullptr);
        pagetest::SetChecked(neutral, true);
        pagetest::Idle();
        EXPECT_TRUE(ModuleProject()->FindDetail("step/neutral", 1)->GetBoolValue());
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        VtPanel* page = ChoosePage("Regeneration sequence");
        ASSERT_NE(page, nullptr);
        wxNotebook* book = pagetest::FindAll<wxNotebook>(page).front();
        ASSERT_EQ(book->GetPageCount(), 5u);
        book->SetSelection(4);
        pagetest::Idle();
        for (int k : {1, 2})
            EXPECT_GE(Value("stepcomp/rb.delta", 1, -1, -1, k), 0.0);
        // The bed's waste holds its caustic's sodium and only the cations that slip through the
        // primary filter (2 % of those the primary filter takes up with its own cycle's water).
        const double fromWater =
            Value("step/m.na_k_nh4", 1) + Value("step/m.th", 1) - Value("stepcomp/m.neutral", 1, -1, -1, 2);
        EXPECT_LT(fromWater, 0.05 * Primary("compcomp/il"));
        wxWindow* waste = book->GetPage(4);
        EXPECT_NEAR(Number(pagetest::FindByName(waste, "step/m.cl#1")), Value("step/m.cl", 1),
                    1e-3 * Value("step/m.cl", 1));
        Screenshot("waste-water-neutralisation");
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    }

    // One cycle-rinse switch for the plant: the primary filter rinses with the mixed bed, at the
    // gross flow for the catalogue's time, and both take the catalogue's shorter fast rinse with
    // it; switched off, its rinse is gone again.
    {
        const double regeneration = Primary("step/t.serv"), waste = Primary("step/vol.waste");
        const double fastRinse = Primary("step/t.fast");
        wxWindow* cycle = pagetest::FindByName(CurrentPage(), "cyclerinse");
        ASSERT_NE(cycle, nullptr);
        pagetest::SetChecked(cycle, true);
        pagetest::Idle();
        DesignWithEnter();
        EXPECT_TRUE(ModuleProject()->FindDetail("step/cyclerinse", 1)->GetBoolValue());
        EXPECT_TRUE(PrimaryDetail("step/cyclerinse")->GetBoolValue());
        EXPECT_NEAR(Primary("step/q.cyc"), 200.0, 1e-9);
        EXPECT_NEAR(Primary("step/t.cyc"), 30.0, 1e-9);
        EXPECT_NEAR(Primary("step/vol.cyc"), 100.0, 1e-9);
        EXPECT_NEAR(Primary("step/v.cyc"), 200.0 / Primary("filter/fa"), 1e-9);
        EXPECT_NEAR(Primary("step/bv.cyc"), 100.0 / (Primary("compcomp/vol") / 1000.0), 1e-9);
        const DetailData cycleFastRinse = Settings::GetSetting("CP", "bv.fast.cycle.init", "-", "-", "-");
        ASSERT_TRUE(cycleFastRinse.IsOk());
        EXPECT_NEAR(Primary("step/bv.fast.in"), cycleFastRinse.GetDoubleValue(), 1e-9);
        EXPECT_NEAR(Value("step/bv.fast.in", 1), cycleFastRinse.GetDoubleValue(), 1e-9);
        // The rinse's time, less what the fast rinse saves.
        EXPECT_GT(Primary("step/t.serv"), regeneration + 30.0 + Primary("step/t.fast") - fastRinse - 1e-9);
        EXPECT_LE(Primary("step/vol.waste"), waste + 1e-9); // the rinse water circulates back
        // The pages follow each other: the filters are sized before their regeneration.
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        VtPanel* page = ChoosePage("Regeneration sequence");
        ASSERT_NE(page, nullptr);
        wxNotebook* book = pagetest::FindAll<wxNotebook>(page).front();
        book->SetSelection(1);
        pagetest::Idle();
        wxWindow* tab = book->GetPage(1);
        auto* flow = dynamic_cast<VtTextCtrl*>(pagetest::FindByName(tab, "step/q.cyc"));
        ASSERT_NE(flow, nullptr);
        EXPECT_TRUE(flow->IsEnabled());
        EXPECT_FALSE(flow->IsEditable());
        EXPECT_NEAR(Number(flow), 200.0, 0.05);
        // The rinse stands far down the tab: scrolled to it for the picture.
        ScrollTo(flow);
        Screenshot("regeneration-sequence-cation-step-cycle-rinse");
        // The bed's cycle rinse gives its water too, in cubic metres and in the bed's volumes.
        book->SetSelection(2);
        pagetest::Idle();
        if (DetailPage* bed = Inner(book->GetPage(2)); bed != nullptr)
        {
            for (const char* key : {"step/vol.cyc", "step/bv.cyc"})
            {
                VtTextCtrl* shown = bed->FindField(key, 1);
                ASSERT_NE(shown, nullptr) << key;
                EXPECT_NEAR(Number(shown), Value(key, 1), 0.006) << key;
            }
        }
        else
            ADD_FAILURE() << "no mixed-bed tab";
        book->SetSelection(1);
        pagetest::Idle();
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        cycle = pagetest::FindByName(CurrentPage(), "cyclerinse");
        pagetest::SetChecked(cycle, false);
        pagetest::Idle();
        DesignWithEnter();
        EXPECT_FALSE(PrimaryDetail("step/cyclerinse")->GetBoolValue());
        for (const char* key : {"step/q.cyc", "step/t.cyc", "step/vol.cyc", "step/v.cyc"})
            EXPECT_EQ(Primary(key), 0.0) << key;
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        page = ChoosePage("Regeneration sequence");
        ASSERT_NE(page, nullptr);
        book = pagetest::FindAll<wxNotebook>(page).front();
        book->SetSelection(1);
        pagetest::Idle();
        flow = dynamic_cast<VtTextCtrl*>(pagetest::FindByName(book->GetPage(1), "step/q.cyc"));
        ASSERT_NE(flow, nullptr);
        EXPECT_FALSE(flow->IsEnabled());
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    }

    // Without the primary filter its results are cleared.
    wxWindow* use = pagetest::FindByLabel(CurrentPage(), "Use primary cation step");
    ASSERT_NE(use, nullptr);
    pagetest::SetChecked(use, false);
    pagetest::Idle();
    DesignWithEnter();
    EXPECT_EQ(Primary("compcomp/vol"), 0.0);
    // ... its column of the resins page stays but takes no entries; the bed's columns do.
    for (const char* name : {"primary.resin", "progressive.lead"})
        EXPECT_FALSE(pagetest::FindByName(CurrentPage(), name)->IsEnabled()) << name;
    EXPECT_FALSE(Field("Max. leakage [%]")->IsEnabled());
    EXPECT_FALSE(Field("Specific consumption")->IsEnabled());
    EXPECT_FALSE(Inner(CurrentPage())->FindField("step/lz", 2)->IsEnabled());
    EXPECT_FALSE(pagetest::FindByLabel(CurrentPage(), "Primary SAC")->IsEnabled());
    EXPECT_TRUE(pagetest::FindByName(CurrentPage(), "resin1")->IsEnabled());
    // The primary resin can still be looked up in the product information, and the bed's ratio
    // and cycle time are still typed.
    EXPECT_TRUE(pagetest::FindByName(CurrentPage(), "product.info.lead")->IsEnabled());
    for (const char* key : {"step/ratio.sac.sba", "step/lz"})
        EXPECT_TRUE(Inner(CurrentPage())->FindField(key, 1)->IsEnabled()) << key;
    Screenshot("primary-cation-filter-off");
    {
        // ... its column of the filter dimensioning and its regeneration tab are gone.
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        wxWindow* cationHead = pagetest::FindByLabel(CurrentPage(), "Cation step");
        ASSERT_NE(cationHead, nullptr);
        EXPECT_FALSE(cationHead->IsShown());
        EXPECT_TRUE(pagetest::FindByLabel(CurrentPage(), "Mixbed step")->IsShown());
        VtPanel* page = ChoosePage("Regeneration sequence");
        ASSERT_NE(page, nullptr);
        auto books = pagetest::FindAll<wxNotebook>(page);
        ASSERT_EQ(books.size(), 1u);
        ASSERT_EQ(books.front()->GetPageCount(), 3u);
        EXPECT_EQ(books.front()->GetPageText(1), "Reg. Seq. (Mixbed)");
        EXPECT_EQ(books.front()->GetPageText(2), "Net production and waste water (Mixedbed)");
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        use = pagetest::FindByLabel(CurrentPage(), "Use primary cation step");
        ASSERT_NE(use, nullptr);
    }
    pagetest::SetChecked(use, true);
    pagetest::Idle();
    DesignWithEnter();
    EXPECT_GT(Primary("compcomp/vol"), 0.0);

    for (const char* p : {"Filter dimensioning", "Regeneration sequence", "Cost calculations", "Plant overview"})
    {
        ASSERT_NE(ChoosePage(p), nullptr) << p;
        Screenshot(pagetest::FileNameOf(p));
    }
    {
        // The primary filter's resin has its own priced line on the cost page; a price typed
        // there enters the plant's capital cost.
        VtPanel* costs = ChoosePage("Cost calculations");
        ASSERT_NE(costs, nullptr);
        EXPECT_NE(pagetest::FindByLabel(costs, "Polycat SAC 8"), nullptr);
        EXPECT_NEAR(Value("cost/cc.volume.resin3"), Primary("compcomp/vol"), 1e-9);
        // System and net capacity are both per day.
        int perDay = 0;
        for (wxStaticText* label : pagetest::FindAll<wxStaticText>(costs))
            perDay += label->GetLabel() == "[m3/d]" ? 1 : 0;
        EXPECT_EQ(perDay, 2);
        const double before = Value("cost/cost.system.total");
        const double pricedAt = Value("cost/cc.cost.resin3");
        auto fields = pagetest::FindAll<VtTextCtrl>(costs);
        // The price field follows its resin's volume field in the page's order.
        VtTextCtrl* price = nullptr;
        for (std::size_t i = 0; i + 1 < fields.size(); ++i)
            if (std::abs(Number(fields[i]) - Primary("compcomp/vol")) < 0.5)
                price = fields[i + 1];
        ASSERT_NE(price, nullptr);
        pagetest::TypeAndEnter(price, "10");
        pagetest::Idle();
        EXPECT_NEAR(Value("cost/cc.cost.resin3"), 10.0, 1e-9);
        EXPECT_NEAR(Value("cost/cost.system.total") - before, (10.0 - pricedAt) * Primary("compcomp/vol"), 1e-6);
        Screenshot("cost-calculations-primary-resin");
    }
    {
        // A primary filter regenerated with sulphuric acid while the bed takes hydrochloric acid:
        // its acid has a line of its own, and the price typed there enters the operating cost
        // with the primary filter's acid of one bed cycle.
        // The resins page chooses one acid for both cation resins; a project stored with another
        // acid for the primary filter still costs it on a line of its own.
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        auto storePrimaryAcid = [&](const char* acid) {
            // As the resins page stores another acid: it and its catalogue values.
            Project* project = ModuleProject();
            project->FindDetail("stepcomp/rm", 2, -1, -1, 1)->SetValue(wxString(acid));
            auto setting = [&](const char* name, const char* resin, const char* process) {
                return Settings::GetSetting("CP", name, acid, resin, process).GetDoubleValue();
            };
            const std::pair<const char*, double> values[] = {
                {"stepcomp/rmb", setting("rmb.init", "Polycat SAC 8", "GS")},
                {"stepcomp/konz.d", setting("konzd.init", "-", "-")},
                {"stepcomp/konz.a1", setting("konza1.init", "-", "-")},
                {"stepcomp/konz.a2", 0.0},
                {"stepcomp/bv.ww.in", setting("bv.ww.c.init", "-", "-")}};
            for (const auto& [key, value] : values)
                project->FindDetail(key, 2, -1, -1, 1)->SetValue(value);
            project->SetChanged(true);
            ModuleProject()->ResetStatus(2);
        };
        storePrimaryAcid("H2SO4");
        // The change lowers the project's status: the pages are walked to the costs again.
        for (const char* p : {"Filter dimensioning", "Regeneration sequence"})
            ASSERT_NE(ChoosePage(p), nullptr) << p;
        VtPanel* costs = ChoosePage("Cost calculations");
        ASSERT_NE(costs, nullptr);
        wxWindow* line = pagetest::FindByLabel(costs, "H2SO4 (96.00%)");
        ASSERT_NE(line, nullptr);
        // The lines stand in the order of their labels: the primary filter's acid before the bed's.
        EXPECT_EQ(ModuleProject()->FindDetail("cost/op.name.regen1")->GetStringValue(), "H2SO4 (96.00%)");
        EXPECT_TRUE(ModuleProject()->FindDetail("cost/op.name.regen2")->GetStringValue().StartsWith("HCl ("));
        EXPECT_TRUE(ModuleProject()->FindDetail("cost/op.name.regen3")->GetStringValue().StartsWith("NaOH ("));
        // The line's fields: its amount of acid as delivered, then its price.
        std::vector<wxWindow*> fields;
        bool after = false;
        for (wxWindow* w : line->GetParent()->GetChildren())
        {
            if (w == line)
                after = true;
            else if (after && dynamic_cast<VtTextCtrl*>(w))
                fields.push_back(w);
        }
        ASSERT_GE(fields.size(), 2u);
        // Its amount: the primary filter's acid as delivered in a year, in tonnes.
        const double primaryRunTime = Primary("step/lz") > 0.0 ? Primary("step/lz") : Value("step/lz", 1);
        const double perYear = Primary("stepcomp/rb.delivered") / primaryRunTime * 8760.0;
        ASSERT_GT(perYear, 0.0);
        EXPECT_NEAR(Number(fields[0]), perYear / 1000.0, 0.006);
        const double before = Value("cost/cost.oper.annual");
        const double pricedAt = Value("cost/op.cost.regen1");
        pagetest::TypeAndEnter(fields[1], "90");
        pagetest::Idle();
        EXPECT_NEAR(Value("cost/op.cost.regen1"), 90.0, 1e-12);
        // The price is per tonne of the acid as delivered: the year's acid at that price.
        const double acidCost = (90.0 - pricedAt) * perYear / 1000.0;
        EXPECT_NEAR(Value("cost/cost.oper.annual") - before, acidCost, 1e-3 * acidCost);
        // The water rows show the plant's water of a year, as the costs count it.
        for (const auto& [label, key] : {std::pair<const char*, const char*>{"Supply and service water",
                                                                             "cost/op.amount.servwater"},
                                         {"Waste water", "cost/op.amount.wastewater"}})
        {
            SCOPED_TRACE(label);
            wxWindow* name = pagetest::FindByLabel(costs, label);
            ASSERT_NE(name, nullptr);
            VtTextCtrl* amount = nullptr;
            bool next = false;
            for (wxWindow* w : name->GetParent()->GetChildren())
            {
                if (w == name)
                    next = true;
                else if (next && !amount)
                    amount = dynamic_cast<VtTextCtrl*>(w);
            }
            ASSERT_NE(amount, nullptr);
            EXPECT_GT(Value(key), 0.0);
            EXPECT_NEAR(Number(amount), Value(key), 0.05 + 1e-3 * Value(key));
        }
        auto* tabs = dynamic_cast<wxNotebook*>(pagetest::FindById(costs, IRXCostsPanel::ID_NOTEBOOK));
        ASSERT_NE(tabs, nullptr);
        tabs->SetSelection(1);
        pagetest::Idle();
        Screenshot("cost-calculations-primary-acid");
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        storePrimaryAcid("HCl");
        for (const char* p : {"Filter dimensioning", "Regeneration sequence", "Cost calculations"})
            ASSERT_NE(ChoosePage(p), nullptr) << p;
        EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "H2SO4 (96.00%)"), nullptr);
    }
    {
        // The conversion rates are fetched on a transfer thread: the button waits meanwhile, the
        // page goes on; the list takes the fetched rate (rates per US dollar: 1.1 / 0.8 USD per
        // EUR) and the project keeps its own until it is copied.
        auto* costs = dynamic_cast<IRXCostsPanel*>(CurrentPage());
        ASSERT_NE(costs, nullptr);
        auto* currency = dynamic_cast<wxChoice*>(pagetest::FindById(costs, IRXCostsPanel::ID_CURRENCY));
        ASSERT_NE(currency, nullptr);
        ASSERT_TRUE(pagetest::Choose(currency, currency->GetString(costs->GetCurrencyCodes().Index("USD"))));
        const double projectRate = Value("cost/currency.rate");
        auto waitFor = [&](const char* caption) {
            for (int i = 0; i < 500; ++i)
            {
                for (const wxString& m : pagetest::Record().messages)
                    if (m.Contains(caption))
                        return true;
                wxMilliSleep(10);
                pagetest::Idle(1);
            }
            return false;
        };
        std::mutex gate;
        gate.lock(); // the server answers once the page has been looked at during the transfer
        nettest::LocalHttpServer server([&](const nettest::Request&) {
            std::lock_guard<std::mutex> wait(gate);
            return nettest::Response{
                200, "<UN_OPERATIONAL_RATES_DATASET>"
                     "<UN_OPERATIONAL_RATES><f_curr_code>EUR</f_curr_code><rate>0.8</rate></UN_OPERATIONAL_RATES>"
                     "<UN_OPERATIONAL_RATES><f_curr_code>USD</f_curr_code><rate>1.1</rate></UN_OPERATIONAL_RATES>"
                     "</UN_OPERATIONAL_RATES_DATASET>"};
        });
        Network::SetCurrencyFeedAddress(server.Base() + "/rates");
        Network::SetConnectionVerified(true);
        pagetest::Record().Clear();
        wxWindow* update = pagetest::FindById(costs, IRXCostsPanel::ID_UPDATE_RATES);
        ASSERT_NE(update, nullptr);
        pagetest::Click(update);
        EXPECT_TRUE(costs->IsUpdatingRates());
        EXPECT_FALSE(update->IsEnabled());
        pagetest::Idle();
        gate.unlock();
        EXPECT_TRUE(waitFor("Conversion Rate Update Info"));
        Network::SetCurrencyFeedAddress("");
        EXPECT_FALSE(costs->IsUpdatingRates());
        EXPECT_TRUE(update->IsEnabled());
        EXPECT_NEAR(costs->GetListRate(), 1.1 / 0.8, 1e-9);
        EXPECT_NEAR(Value("cost/currency.rate"), projectRate, 1e-12);
        for (const auto& e : pagetest::Record().handlerErrors)
            ADD_FAILURE() << e;
        pagetest::Record().Clear(); // the success message was expected

        // A download that fails after the connection test, and a reply that cannot be read: the
        // box says the update failed, and the cause stands once in the log.
        nettest::LocalHttpServer garbage([](const nettest::Request&) { return nettest::Response{200, "no rates"}; });
        const struct {
            wxString address;
            const char* logged;
        } failures[] = {
            {wxString::Format("http://127.0.0.1:%d/rates", nettest::ClosedPort()),
             "log: Failed to connect to the currency server."},
            {garbage.Base() + "/rates", "log: Invalid data received from currency server."},
        };
        for (const auto& f : failures)
        {
            SCOPED_TRACE(f.logged);
            Network::SetCurrencyFeedAddress(f.address);
            Network::SetConnectionVerified(true);
            pagetest::Record().Clear();
            pagetest::Click(update);
            EXPECT_TRUE(waitFor("Conversion Rate Update Error"));
            Network::SetCurrencyFeedAddress("");
            int logged = 0;
            for (const wxString& m : pagetest::Record().messages)
                logged += m.StartsWith(f.logged) ? 1 : 0;
            EXPECT_EQ(logged, 1) << "the cause is logged once";
            EXPECT_TRUE(update->IsEnabled());
        }
        pagetest::Record().Clear();
    }
    EXPECT_GT(Value("compcomp/vol", 1, 1, 1, 1), 0.0);

    for (const char* p : {"Resins and regenerants", "Filter dimensioning"})
    {
        ASSERT_NE(ChoosePage(p), nullptr) << p;
        SwitchUnits("us");
        Screenshot(pagetest::FileNameOf(p) + "-us");
        SwitchUnits("iso");
        SwitchLanguage("de");
        Screenshot(pagetest::FileNameOf(p) + "-de");
        SwitchLanguage("en");
    }

    // Walked to its last page, the project stands at the status of that page, its place in the
    // list: reopened, every page is open and showing the last one changes nothing.
    for (const char* p : {"Filter dimensioning", "Regeneration sequence", "Cost calculations", "Plant overview"})
        ASSERT_NE(ChoosePage(p), nullptr) << p;
    EXPECT_EQ(ModuleProject()->GetStatus(), static_cast<long>(kPages.size()));
    const double stored = Primary("compcomp/vol");
    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    EXPECT_NEAR(Primary("compcomp/vol"), stored, 1e-9);
    ASSERT_NE(ChoosePage("Plant overview"), nullptr);
    EXPECT_FALSE(Panel()->IsProjectChanged());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
    for (const auto& m : pagetest::Record().messages)
        ADD_FAILURE() << m;
}
