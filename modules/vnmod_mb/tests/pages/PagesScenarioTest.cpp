// The mixed-bed pages in a real project window, driven through their controls: a new design after
// a two-bed line, the check of an installed bed and a ready-to-use unit chosen on the arrangement
// page, wrong input, unit system and language switches, save and reopen, screenshots of every page.
#include "MbPagesFixture.h"

TEST_F(MbPages, NewDesignCheckAndRentalUnitThroughThePages)
{
    NewProject("MB", "Mixed bed scenario");
    EXPECT_EQ(PageNames(), kPages);
    EnterFeed();
    ASSERT_NE(WalkTo("Arrangement"), nullptr);
    // The design kind alone: its three buttons in their box, nothing else on the page.
    for (wxWindow* w : pagetest::FindAll<wxTextCtrl>(CurrentPage()))
        ADD_FAILURE() << "a field on the arrangement page: " << w->GetName();
    EXPECT_EQ(pagetest::FindAll<wxRadioButton>(CurrentPage()).size(), 3u);
    EXPECT_EQ(pagetest::FindAll<wxStaticBox>(CurrentPage()).size(), 1u);
    Screenshot("arrangement");

    // The plant's flow and run time are given with the resins.
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/qbrutto"), "50");
    pagetest::Idle();
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/lz"), "168");
    pagetest::Idle();
    EXPECT_NEAR(Value("project/wbrutto"), 8400.0, 1e-6);
    // Text in a number field is refused and nothing changes.
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/qbrutto"), "fifty");
    pagetest::Idle();
    EXPECT_NEAR(Value("project/qbrutto"), 50.0, 1e-9);

    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    EXPECT_GT(Value("stepcomp/rb.ges", 1, -1, -1, 2), 0.0);
    pagetest::TypeAndEnter(pagetest::FieldAfterLabel(CurrentPage(), "Specific consumption:"), "100");
    pagetest::Idle();
    EXPECT_NEAR(Value("stepcomp/rmb", 1, -1, -1, 1), 100.0, 1e-9);
    // A level beyond what any resin takes is refused: the level stays.
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    const double level = Value("stepcomp/rmb", 1, -1, -1, 2);
    pagetest::TypeAndEnter(Page()->FindField("stepcomp/rmb", 1, 2), "1000");
    pagetest::Idle();
    EXPECT_NEAR(Value("stepcomp/rmb", 1, -1, -1, 2), level, 1e-9);
    pagetest::Record().Clear();
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    pagetest::TypeAndEnter(Page()->FindField("stepcomp/rmb", 1, 2), "80");
    pagetest::Idle();
    // A capacity is stated on the filter page in manual mode, not here.
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    EXPECT_EQ(Page()->FindField("compcomp/nk.init", 1, 1), nullptr);
    EXPECT_EQ(Page()->FindField("compcomp/nk", 1, 1), nullptr);
    Screenshot("resins-and-regenerants");
    {
        // The chosen anion resin in the product information, after the question is answered yes.
        // Kept alive by the handler: the window outlives this block.
        auto asked = std::make_shared<wxString>();
        const wxString& product = *asked;
        Window()->Bind(vtSHOWPRODUCTINPRODIVO_EVENT, [asked](wxCommandEvent& e) {
            *asked = e.GetString();
            e.Skip();
        });
        auto* info = dynamic_cast<wxBitmapButton*>(pagetest::FindByName(CurrentPage(), "product.info.2"));
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(SamePicture(info->GetBitmapLabel(), "/icons/i16/info.png"));
        EXPECT_EQ(info->GetToolTipText(), "Show product information in Prodivo");
        pagetest::Record().Clear();
        pagetest::Record().answer = wxNO;
        pagetest::Click(info);
        pagetest::Idle();
        EXPECT_TRUE(product.empty());
        pagetest::Record().answer = wxYES;
        pagetest::Click(info);
        pagetest::Idle();
        EXPECT_EQ(pagetest::Record().messages.size(), 2u);
        // A plain Yes / No question, no icon asked for.
        ASSERT_EQ(pagetest::Record().styles.size(), 2u);
        for (long style : pagetest::Record().styles)
            EXPECT_EQ(style, long{wxYES_NO});
        EXPECT_EQ(product, ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, 2)->GetStringValue());
        EXPECT_FALSE(product.empty());
        pagetest::Record().Clear();
    }
    {
        // The volume ratio is the design's own until the engineer fixes it. It stands in the
        // resins' table, under the anion resin, its switch below it.
        wxWindow* ratio = Page()->FindField("step/ratio.sac.sba", 1);
        wxWindow* manual = pagetest::FindByName(CurrentPage(), "manual.ratio");
        ASSERT_NE(ratio, nullptr);
        ASSERT_NE(manual, nullptr);
        wxWindow* safety = Page()->FindField("compcomp/sf", 1, 2);
        ASSERT_NE(safety, nullptr);
        EXPECT_EQ(ratio->GetContainingSizer(), safety->GetContainingSizer());
        EXPECT_EQ(manual->GetContainingSizer(), safety->GetContainingSizer());
        EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "Ratio SAC : SBA = 1 :"), nullptr);
        EXPECT_LT(std::abs(ratio->GetScreenPosition().x - safety->GetScreenPosition().x), 2);
        EXPECT_FALSE(ratio->IsEnabled());
        pagetest::SetChecked(manual, true);
        EXPECT_TRUE(ratio->IsEnabled());
        pagetest::SetChecked(manual, false);
        EXPECT_FALSE(ratio->IsEnabled());
    }
    {
        // The silica capacity asked for: the anion resin is sized with it, and back without.
        const double anion = Value("compcomp/vol", 1, 1, 1, 2);
        wxWindow* silica = pagetest::FindByName(CurrentPage(), "use.sio2");
        ASSERT_NE(silica, nullptr);
        pagetest::SetChecked(silica, true);
        EXPECT_TRUE(ModuleProject()->FindDetail("project/nk.use.sio2capacity")->GetBoolValue());
        EXPECT_NE(Value("compcomp/vol", 1, 1, 1, 2), anion);
        pagetest::SetChecked(silica, false);
        EXPECT_DOUBLE_EQ(Value("compcomp/vol", 1, 1, 1, 2), anion);
    }
    {
        // Sulphuric acid for the cation resin: injected progressively in two dilutions, which
        // the engineer may switch back to one.
        wxWindow* regenerant = pagetest::FindByName(CurrentPage(), "regenerant1");
        auto* progressive = dynamic_cast<wxCheckBox*>(pagetest::FindByName(CurrentPage(), "progressive"));
        ASSERT_NE(regenerant, nullptr);
        ASSERT_NE(progressive, nullptr);
        EXPECT_FALSE(progressive->IsEnabled());
        ASSERT_TRUE(pagetest::Choose(regenerant, "H2SO4"));
        pagetest::Idle();
        EXPECT_TRUE(progressive->IsEnabled());
        EXPECT_TRUE(progressive->GetValue());
        EXPECT_DOUBLE_EQ(Value("stepcomp/konz.a2", 1, -1, -1, 1), 4.0);
        EXPECT_TRUE(Page()->FindField("stepcomp/konz.a1.portion", 1, 1)->IsEnabled());
        EXPECT_GT(Value("stepcomp/vol.in2", 1, -1, -1, 1), 0.0);
        Screenshot("resins-and-regenerants-sulphuric-acid");
        pagetest::SetChecked(progressive, false);
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(Value("stepcomp/konz.a1.portion", 1, -1, -1, 1), 100.0);
        EXPECT_FALSE(Page()->FindField("stepcomp/konz.a1.portion", 1, 1)->IsEnabled());
        // Back to hydrochloric acid: one dilution; the level stays the one the bed had.
        const double level = Value("stepcomp/rmb", 1, -1, -1, 1);
        ASSERT_TRUE(pagetest::Choose(regenerant, "HCl"));
        pagetest::Idle();
        EXPECT_FALSE(progressive->IsEnabled());
        EXPECT_DOUBLE_EQ(Value("stepcomp/rmb", 1, -1, -1, 1), level);
        pagetest::TypeAndEnter(Page()->FindField("stepcomp/rmb", 1, 1), "100");
        pagetest::Idle();
    }
    {
        // An end point below what the resins reach keeps the engineer on the page with the reason.
        const double permissible = Value("step/wqlf.info", 1);
        ASSERT_GT(permissible, 0.056);
        pagetest::TypeAndEnter(Page()->FindField("step/wqlf", 1), "0.055");
        pagetest::Idle();
        pagetest::Record().messages.clear();
        ChoosePage("Filter dimensioning");
        EXPECT_EQ(CurrentLabel(), "Resins and regenerants");
        ASSERT_EQ(pagetest::Record().messages.size(), 1u);
        EXPECT_TRUE(pagetest::Record().messages[0].StartsWith("Check end point"));
        pagetest::Record().messages.clear();
        // The adopt button's icon: error beyond the permissible value, ok clear of it, attention
        // on it once adopted.
        auto icon = [&](const char* which = "adopt.conductivity") {
            auto* button = dynamic_cast<wxBitmapButton*>(pagetest::FindByName(CurrentPage(), which));
            if (!button || !button->GetBitmapLabel().IsOk())
                return wxString();
            const wxImage shown = button->GetBitmapLabel().ConvertToImage();
            for (const char* name : {"ok", "attention", "error"}) {
                const wxImage known =
                    ImageLoader::LoadPageBitmap(wxString::Format("/icons/i16/status-%s.xpm", name)).ConvertToImage();
                // A pixel of the disc's colour, away from the sign.
                if (known.IsOk() && known.GetRed(3, 8) == shown.GetRed(3, 8) &&
                    known.GetGreen(3, 8) == shown.GetGreen(3, 8) && known.GetBlue(3, 8) == shown.GetBlue(3, 8))
                    return wxString(name);
            }
            return wxString("unknown");
        };
        EXPECT_EQ(icon(), "error");
        EXPECT_EQ(icon("adopt.resistivity"), "error");
        const double strictCapacity = Value("compcomp/nk.theoretical", 1, 1, 1, 1);
        pagetest::TypeAndEnter(Page()->FindField("step/wqlf", 1), "0.5");
        pagetest::Idle();
        EXPECT_EQ(icon(), "ok");
        // Conductivity and resistivity are one end point: the resistivity follows, and with it
        // the resin's capacity (a less pure water leaves more of it usable).
        EXPECT_NEAR(Value("step/wqws", 1), 2.0, 1e-9);
        EXPECT_EQ(icon("adopt.resistivity"), "ok");
        EXPECT_GT(Value("compcomp/nk.theoretical", 1, 1, 1, 1), strictCapacity);
        pagetest::TypeAndEnter(Page()->FindField("step/wqws", 1), "4");
        pagetest::Idle();
        EXPECT_NEAR(Value("step/wqlf", 1), 0.25, 1e-9);
        // Another entry on the page leaves both as they are, though the fields show them rounded.
        pagetest::TypeAndEnter(Page()->FindField("step/wqsio2", 1), "20");
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(Value("step/wqlf", 1), 0.25);
        EXPECT_DOUBLE_EQ(Value("step/wqws", 1), 4.0);
        pagetest::TypeAndEnter(Page()->FindField("step/wqlf", 1), "0.3");
        pagetest::Idle();
        pagetest::TypeAndEnter(Page()->FindField("step/wqsio2", 1), "30");
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(Value("step/wqlf", 1), 0.3);
        EXPECT_DOUBLE_EQ(Value("step/wqws", 1), 1.0 / 0.3);
        // The permissible conductivity's range is that one value, the inverse of the cation resin's
        // purest resistivity: it is not flagged.
        {
            auto* v = dynamic_cast<DoubleValidator*>(Page()->FindField("step/wqlf.info", 1)->GetValidator());
            ASSERT_NE(v, nullptr);
            EXPECT_DOUBLE_EQ(v->GetMinValue(), v->GetMaxValue());
            EXPECT_NEAR(v->GetMaxValue(), permissible, 1e-9);
        }
        Page()->Scroll(0, 10000);
        pagetest::Idle();
        Screenshot("resins-and-regenerants-end-points");
        wxWindow* adopt = pagetest::FindByName(CurrentPage(), "adopt.conductivity");
        ASSERT_NE(adopt, nullptr);
        pagetest::Click(adopt);
        pagetest::Idle();
        EXPECT_NEAR(Value("step/wqlf", 1), permissible, 1e-9);
        EXPECT_NEAR(Value("step/wqws", 1), Value("step/wqws.info", 1), 1e-9);
        EXPECT_EQ(icon(), "attention");
        EXPECT_EQ(icon("adopt.resistivity"), "attention");
    }
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    const double diameter = Value("filter/d", 1, 1);
    EXPECT_GT(diameter, 0.0);
    EXPECT_NEAR(Number(Field("Filter diameter")), diameter, 0.5);
    {
        // A vessel the engineer gives keeps the wall and lining entered for it through the
        // calculation.
        const double wall = Value("filter/ds", 1, 1), lining = Value("filter/ds.gum", 1, 1);
        pagetest::TypeAndEnter(Field("Filter diameter"), wxString::FromCDouble(diameter + 200.0, 0));
        pagetest::TypeAndEnter(Field("Wall thickness"), "12.5");
        pagetest::TypeAndEnter(Field("Thickness of rubber lining"), "4");
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(Value("filter/ds", 1, 1), 12.5);
        EXPECT_DOUBLE_EQ(Value("filter/ds.gum", 1, 1), 4.0);
        EXPECT_NEAR(Number(Field("Wall thickness")), 12.5, 1e-9);
        pagetest::TypeAndEnter(Field("Thickness of rubber lining"), wxString::FromCDouble(lining, 1));
        pagetest::TypeAndEnter(Field("Wall thickness"), wxString::FromCDouble(wall, 1));
        pagetest::TypeAndEnter(Field("Filter diameter"), wxString::FromCDouble(diameter, 0));
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), diameter);
        EXPECT_DOUBLE_EQ(Value("filter/ds", 1, 1), wall);
        EXPECT_DOUBLE_EQ(Value("filter/ds.gum", 1, 1), lining);
        // The rows show their numbers as the dimensioning table asks: the loads and capacities
        // in significant digits or in decimals, the anion resin's installed capacity with more
        // decimals than the cation resin's.
        EXPECT_GT(Value("compcomp/sio2spec", 1, 1, 1, 2), 0.0);
        struct Format
        {
            const char* key;
            int component;
            VtTextCtrlFormat format;
            int precision;
        };
        const Format formats[] = {
            {"compcomp/ia", 1, Significant, 3}, {"compcomp/il", 2, Fixed, 0},
            {"compcomp/ik", 1, Fixed, 0},       {"compcomp/ik", 2, Fixed, 3},
            {"compcomp/sio2spec", 2, Fixed, 6}, {"compcomp/tocspec", 2, Significant, 6},
        };
        const NumberConverter& numbers =
            NumberConverter::GetInstance(gui_utils::GetDecimalSeparator(), gui_utils::GetGroupSeparator());
        for (const Format& f : formats)
        {
            SCOPED_TRACE(std::string(f.key) + " " + std::to_string(f.component));
            VtTextCtrl* field = Page()->FindField(f.key, 1, f.component);
            ASSERT_NE(field, nullptr);
            const double value = Value(f.key, 1, 1, 1, f.component);
            EXPECT_EQ(pagetest::Shown(field),
                      wxString::FromUTF8(f.format == Fixed ? numbers.FormatFixed(value, f.precision, false)
                                                           : numbers.FormatSignificantDigits(value, f.precision)));
        }
        // The plant's demand changed on this page: the throughput follows, and back.
        pagetest::TypeAndEnter(Field("Gross flow rate:"), "60");
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 60.0);
        EXPECT_NEAR(Value("project/wbrutto"), 60.0 * Value("project/lz"), 1e-6);
        pagetest::TypeAndEnter(Field("Gross flow rate:"), "50");
        pagetest::Idle();
        EXPECT_NEAR(Value("project/wbrutto"), 50.0 * Value("project/lz"), 1e-6);
        EXPECT_NEAR(Value("filter/d", 1, 1), diameter, 1e-9);
    }
    Screenshot("filter-dimensioning");
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    EXPECT_GT(Number(Page()->FindField("step/t.serv", 1)), 0.0);
    {
        // The catalogue's defaults of the sequence came in on the first visit; a later visit,
        // with nothing left to initialise, keeps what the project holds.
        ASSERT_FALSE(ModuleProject()->NeedsInitialization());
        DetailData* mixing = ModuleProject()->FindDetail("step/v.mix", 1);
        ASSERT_NE(mixing, nullptr);
        const double given = mixing->GetDoubleValue();
        EXPECT_GT(given, 0.0);
        mixing->SetValue(0.0);
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
        EXPECT_EQ(Value("step/v.mix", 1), 0.0);
        mixing->SetValue(given);
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    }
    {
        // One regeneration after the other, chosen with the resins, takes longer than both at
        // the same time; the change sends the later pages back to be calculated.
        const double parallel = Value("step/t.serv", 1);
        auto chooseOrder = [&](int id) {
            ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
            wxWindow* order = pagetest::FindByName(CurrentPage(), "reg.type");
            ASSERT_NE(order, nullptr);
            wxWindow* button = pagetest::FindById(order, id);
            ASSERT_NE(button, nullptr);
            pagetest::SetChecked(button, true);
            pagetest::Idle();
            EXPECT_LE(ModuleProject()->GetStatus(), 4);
            ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
        };
        chooseOrder(MBRegenerationType::ID_SERIAL_ACID_FIRST);
        EXPECT_EQ(ModuleProject()->FindDetail("step/reg.type", 1)->GetStringValue(), "serial1");
        EXPECT_GT(Value("step/t.serv", 1), parallel);
        chooseOrder(MBRegenerationType::ID_PARALLEL);
        EXPECT_EQ(ModuleProject()->FindDetail("step/reg.type", 1)->GetStringValue(), "parallel");
        EXPECT_NEAR(Value("step/t.serv", 1), parallel, 1e-9);
        // Backwash separation with demineralised water: its volume is service water.
        const double service = Value("step/vol.serv", 1), backwash = Value("step/vol.bw", 1);
        ASSERT_GT(backwash, 0.0);
        // The switch stands with the backwash separation among the regeneration parameters.
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        wxWindow* demi = pagetest::FindByName(CurrentPage(), "bwsep.demi");
        ASSERT_NE(demi, nullptr);
        pagetest::SetChecked(demi, true);
        EXPECT_TRUE(ModuleProject()->FindDetail("step/bwsep.demi", 1)->GetBoolValue());
        EXPECT_NEAR(Value("step/vol.serv", 1), service + backwash, 1e-6);
        pagetest::SetChecked(demi, false);
        EXPECT_NEAR(Value("step/vol.serv", 1), service, 1e-6);
        ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
    }
    {
        auto* book = dynamic_cast<wxNotebook*>(pagetest::FindByName(CurrentPage(), "regseq.tabs"));
        ASSERT_NE(book, nullptr);
        book->SetSelection(1);
        pagetest::Idle();
    }
    Screenshot("regeneration-sequence");
    {
        // Three tabs; the first sums up what a regeneration takes of each resin.
        auto* book = dynamic_cast<wxNotebook*>(pagetest::FindByName(CurrentPage(), "regseq.tabs"));
        ASSERT_NE(book, nullptr);
        ASSERT_EQ(book->GetPageCount(), 3u);
        EXPECT_EQ(book->GetPageText(0), "Regeneration parameter");
        EXPECT_EQ(book->GetPageText(1), "Regeneration sequence");
        EXPECT_EQ(book->GetPageText(2), "Net production and waste water");
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(book->GetPage(i)->GetId(), 10101 + static_cast<int>(i));
        book->SetSelection(0);
        pagetest::Idle();
        {
            // The resins' and regenerants' names share one width, in which the longest shows whole.
            int width = -1;
            for (const char* key : {"compcomp/resin.name", "stepcomp/rm"})
                for (int k = 1; k <= 2; ++k)
                {
                    auto* text = dynamic_cast<wxTextCtrl*>(
                        pagetest::FindByName(CurrentPage(), wxString::Format("%s.%d", key, k)));
                    ASSERT_NE(text, nullptr);
                    EXPECT_GE(text->GetSize().x, text->GetSizeFromTextSize(text->GetTextExtent(text->GetValue()).x).x)
                        << text->GetValue();
                    EXPECT_TRUE(width < 0 || width == text->GetSize().x);
                    width = text->GetSize().x;
                }
        }
        for (int k = 1; k <= 2; ++k)
        {
            EXPECT_EQ(pagetest::Shown(pagetest::FindByName(CurrentPage(), wxString::Format("compcomp/resin.name.%d", k))),
                      ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, k)->GetStringValue());
            EXPECT_EQ(pagetest::Shown(pagetest::FindByName(CurrentPage(), wxString::Format("stepcomp/rm.%d", k))),
                      ModuleProject()->FindDetail("stepcomp/rm", 1, -1, -1, k)->GetStringValue());
            const double amount = Value("stepcomp/rb1", 1, -1, -1, k);
            EXPECT_GT(amount, 0.0);
            EXPECT_NEAR(Number(Page()->FindField("stepcomp/rb1", 1, k)), amount, 0.06);
            EXPECT_FALSE(Page()->FindField("stepcomp/rb1", 1, k)->IsEditable());
        }
        // Each row named with a colon; its quantities in six significant digits, the volumes of
        // the solutions in whole litres.
        struct SummaryCase
        {
            const char* label;
            const char* key;
            int component;
            bool wholeNumber;
        };
        for (const SummaryCase& c : {SummaryCase{"Specific consumption", "stepcomp/rmb", 1, false},
                                     SummaryCase{"Concentration as supplied", "stepcomp/konz.d", 2, false},
                                     SummaryCase{"Amount", "stepcomp/rb1", 1, false},
                                     SummaryCase{"Amount", "stepcomp/rb1", 2, false},
                                     SummaryCase{"Volume as applied", "stepcomp/vol.a1", 1, true}})
        {
            EXPECT_NE(pagetest::FindByLabel(CurrentPage(), wxString(c.label) + ":"), nullptr) << c.label;
            const double v = Value(c.key, 1, -1, -1, c.component);
            EXPECT_EQ(pagetest::Shown(Page()->FindField(c.key, 1, c.component)),
                      c.wholeNumber ? wxString::Format("%.0f", v) : wxString::Format("%.6g", v))
                << c.key << " " << c.component;
        }
        Screenshot("regeneration-sequence-parameters");
        book->SetSelection(2);
        pagetest::Idle();
    }
    {
        // The net production and the waste water of a regeneration, as the design gave them.
        auto shown = [&](const wxString& name) {
            return Number(wxWindow::FindWindowByName(name, CurrentPage()));
        };
        ASSERT_NE(wxWindow::FindWindowByName("netCapacity#0", CurrentPage()), nullptr);
        EXPECT_GT(Value("project/wnetto"), 0.0);
        EXPECT_NEAR(shown("netCapacity#0"), Value("project/wnetto"), 0.01 * Value("project/wnetto"));
        EXPECT_NEAR(shown("netFlowRate#0"), Value("project/qnetto"), 0.01 * Value("project/qnetto"));
        EXPECT_GT(Value("step/m.cl", 1), 0.0);
        EXPECT_NEAR(shown("step/m.cl#1"), Value("step/m.cl", 1), 0.01 * Value("step/m.cl", 1));
        for (wxWindow* w = wxWindow::FindWindowByName("netCapacity#0", CurrentPage()); w; w = w->GetParent())
            if (auto* scrolled = dynamic_cast<wxScrollHelper*>(w))
                scrolled->Scroll(0, 10000);
        pagetest::Idle();
        Screenshot("regeneration-sequence-waste-water");
    }
    {
        // Neutralisation switched on where the regeneration is chosen: the caustic left free in
        // the waste is met by acid, which the waste-water tab shows as its chloride.
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        wxWindow* type = pagetest::FindByName(CurrentPage(), "reg.type");
        ASSERT_NE(type, nullptr);
        auto* neutral = dynamic_cast<wxCheckBox*>(type->FindWindow(MBRegenerationType::ID_NEUTRALIZATION));
        ASSERT_NE(neutral, nullptr);
        const double chloride = Value("step/m.cl", 1);
        pagetest::SetChecked(neutral, true);
        pagetest::Idle();
        EXPECT_TRUE(ModuleProject()->FindDetail("step/neutral", 1)->GetBoolValue());
        // The pages follow each other: the filter is sized before its regeneration.
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
        auto* book = dynamic_cast<wxNotebook*>(pagetest::FindByName(CurrentPage(), "regseq.tabs"));
        ASSERT_NE(book, nullptr);
        book->SetSelection(2);
        pagetest::Idle();
        const double dose = Value("stepcomp/rb.delta", 1, -1, -1, 1) / 0.03646; // eq of HCl
        EXPECT_GT(dose, 0.0);
        EXPECT_DOUBLE_EQ(Value("stepcomp/rb.delta", 1, -1, -1, 2), 0.0);
        EXPECT_NEAR(Value("step/m.cl", 1), chloride + dose, 1e-6 * chloride);
        EXPECT_NEAR(Number(wxWindow::FindWindowByName("step/m.cl#1", CurrentPage())), Value("step/m.cl", 1),
                    0.01 * Value("step/m.cl", 1));
        for (wxWindow* w = wxWindow::FindWindowByName("netCapacity#0", CurrentPage()); w; w = w->GetParent())
            if (auto* scrolled = dynamic_cast<wxScrollHelper*>(w))
                scrolled->Scroll(0, 10000);
        pagetest::Idle();
        Screenshot("waste-water-neutralisation");
    }
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr);
    Screenshot("cost-calculations");
    ASSERT_NE(ChoosePage("Plant overview"), nullptr);
    Screenshot("plant-overview");
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    Screenshot("water-analysis");

    // US units and back, German and back: the flow follows and does not drift.
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    SwitchUnits("us");
    EXPECT_NEAR(Number(pagetest::FindByName(CurrentPage(), "project/qbrutto")), 50.0 * 4.402868, 0.05);
    SwitchUnits("iso");
    EXPECT_NEAR(Number(pagetest::FindByName(CurrentPage(), "project/qbrutto")), 50.0, 1e-6);
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    SwitchLanguage("de");
    EXPECT_EQ(pagetest::FindByName(CurrentPage(), "kind.MB")->GetLabel(), "Mischbett");
    Screenshot("arrangement-de");
    SwitchLanguage("en");
    EXPECT_NEAR(Value("project/qbrutto"), 50.0, 1e-9);

    // Saved, closed, reopened: the same design.
    const double anion = Value("compcomp/vol", 1, 1, 1, 2);
    ASSERT_TRUE(Save());
    ASSERT_TRUE(Close());
    ASSERT_NE(Reopen(), nullptr);
    EXPECT_DOUBLE_EQ(Value("compcomp/vol", 1, 1, 1, 2), anion);
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), diameter);
    // The stored kind is the one checked; choosing it again keeps the design as it was.
    {
        ASSERT_NE(ChoosePage("Arrangement"), nullptr);
        auto checked = [&](const char* kind) {
            auto* button = dynamic_cast<wxRadioButton*>(pagetest::FindByName(CurrentPage(), wxString("kind.") + kind));
            return button && button->GetValue();
        };
        EXPECT_TRUE(checked("MB"));
        EXPECT_FALSE(checked("RTUMB"));
        EXPECT_FALSE(checked("MBCHECK"));
        ChooseKind("MB");
        EXPECT_DOUBLE_EQ(Value("compcomp/vol", 1, 1, 1, 2), anion);
        EXPECT_FALSE(Panel()->IsProjectChanged());
        Screenshot("arrangement-kinds");
    }

    // The installed bed checked: its run time from the installed volumes.
    // Choosing the kind calculates nothing.
    pagetest::Record().Clear();
    ChooseKind("MBCHECK");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    // Another kind starts again at the arrangement (the filter page is not reached yet): the
    // installed volumes are entered with the resins, the installed vessel on the filter page,
    // which shows both.
    EXPECT_EQ(ModuleProject()->GetStatus(), 2);
    EXPECT_EQ(ModuleProject()->GetHighStatus(), 2);
    EXPECT_EQ(ChoosePage("Filter dimensioning"), nullptr);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    for (int k : {1, 2})
    {
        VtTextCtrl* volume = Page()->FindField("compcomp/vol", 1, k);
        ASSERT_NE(volume, nullptr);
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(volume, k == 1 ? "1000" : "1500");
        pagetest::Idle();
        // The cation resin's volume alone cannot be rated yet: the calculation's objection goes
        // to the project's log, no box stops the engineer typing the anion resin's.
        for (const auto& e : pagetest::Record().handlerErrors)
            ADD_FAILURE() << e;
        for (const auto& m : pagetest::Record().messages)
            ADD_FAILURE() << m;
    }
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    pagetest::TypeAndEnter(Field("Filter diameter"), "1400");
    pagetest::Idle();
    EXPECT_FALSE(Page()->FindField("compcomp/vol", 1, 1)->IsEditable());
    EXPECT_NEAR(Number(Page()->FindField("compcomp/vol", 1, 2)), 1500.0, 0.5);
    EXPECT_NEAR(Value("compcomp/vol", 1, 1, 1, 1), 1000.0, 1e-9);
    EXPECT_GT(Value("compcomp/lz", 1, 1, 1, 1), 0.0);
    EXPECT_GT(Value("project/lz"), 0.0);
    Screenshot("filter-dimensioning-check");
    {
        // The check's own resins page: installed volumes and safety factors of what the bed holds.
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        VtTextCtrl* installed = Page()->FindField("compcomp/vol", 1, 1);
        ASSERT_NE(installed, nullptr);
        EXPECT_NEAR(Number(installed), 1000.0, 0.5);
        const double runTime = Value("compcomp/lz", 1, 1, 1, 1);
        pagetest::TypeAndEnter(Page()->FindField("compcomp/sf", 1, 1), "1.25");
        pagetest::Idle();
        EXPECT_NEAR(Value("compcomp/lz", 1, 1, 1, 1), runTime / 1.25, 1e-6 * runTime);
        Screenshot("resins-and-regenerants-check");
        pagetest::TypeAndEnter(Page()->FindField("compcomp/sf", 1, 1), "1");
        pagetest::Idle();
        // An installed volume ratio outside its band is asked about; "No" keeps the engineer on
        // the page, "Yes" goes on.
        pagetest::TypeAndEnter(Page()->FindField("compcomp/vol", 1, 2), "4000");
        pagetest::Idle();
        pagetest::Record().Clear();
        pagetest::Record().answer = wxNO;
        ChoosePage("Filter dimensioning");
        EXPECT_EQ(CurrentLabel(), "Resins and regenerants");
        ASSERT_EQ(pagetest::Record().messages.size(), 1u);
        EXPECT_TRUE(pagetest::Record().messages[0].StartsWith("Cation / anion resin volume ratio"))
            << pagetest::Record().messages[0];
        EXPECT_TRUE(pagetest::Record().messages[0].Contains("Do you want to proceed?"));
        pagetest::Record().answer = wxYES;
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        EXPECT_EQ(CurrentLabel(), "Filter dimensioning");
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        // The band is one of anion per cation resin (1 : 1 .. 2.5), as on the resins page of a
        // new bed: 800 l of anion resin to 1000 l of cation resin (1 : 0.8, in their shrunk forms
        // 1 : 0.66) lies below it.
        pagetest::TypeAndEnter(Page()->FindField("compcomp/vol", 1, 2), "800");
        pagetest::Idle();
        pagetest::Record().Clear();
        pagetest::Record().answer = wxNO;
        ChoosePage("Filter dimensioning");
        EXPECT_EQ(CurrentLabel(), "Resins and regenerants");
        ASSERT_EQ(pagetest::Record().messages.size(), 1u);
        EXPECT_TRUE(pagetest::Record().messages[0].Contains("Current ratio: 0.66")) << pagetest::Record().messages[0];
        pagetest::Record().answer = wxYES;
        // The bed as a new design builds it, 1 : 1.5, is in the band; the end point is reachable:
        // the engineer goes on without a question.
        pagetest::TypeAndEnter(Page()->FindField("compcomp/vol", 1, 2), "1500");
        pagetest::Idle();
        pagetest::Record().Clear();
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        EXPECT_TRUE(pagetest::Record().messages.empty()) << pagetest::Record().messages.front();
    }
    pagetest::Record().Clear();

    // A rental unit: its diameter cleared, the vessel is sized for the flow at the design
    // velocity, rounded as every vessel is; a diameter below the catalogue's least is its least.
    ChooseKind("RTUMB");
    ASSERT_NE(WalkToFilterOfTheKind(), nullptr) << CurrentLabel();
    pagetest::TypeAndEnter(Field("Inner filter diameter"), "10");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), 270.0);
    pagetest::TypeAndEnter(Field("Inner filter diameter"), "");
    pagetest::Idle();
    const double vessel = Value("filter/d", 1, 1);
    EXPECT_GT(vessel, 0.0);
    EXPECT_DOUBLE_EQ(std::fmod(vessel, 50.0), 0.0) << vessel;
    EXPECT_LE(Value("filter/v", 1, 1), Value("filter/vmax", 1, 1) + 1e-9);
    // The unit comes as it is: no wall or lining to choose.
    EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "Wall thickness"), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "Thickness of rubber lining"), nullptr);
    Screenshot("filter-dimensioning-rental-unit");
    {
        // The rental unit's page: its charge and the end points, no regeneration.
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        EXPECT_EQ(Page()->FindField("stepcomp/rmb", 1, 1), nullptr);
        EXPECT_NE(Page()->FindField("step/wqlf", 1), nullptr);
        EXPECT_NE(pagetest::FindByName(CurrentPage(), "adopt.silica"), nullptr);
        Screenshot("resins-and-regenerants-rental-unit");
    }
    // The unit is regenerated elsewhere: its sequence and cost pages are placeholders that
    // say so, and a unit change on them changes nothing. They are reached in the tree's order,
    // from the filter page on.
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    for (const char* name : {"Regeneration sequence", "Cost calculations"})
    {
        auto* placeholder = dynamic_cast<PanelNotExist*>(ChoosePage(name));
        ASSERT_NE(placeholder, nullptr) << name;
        ASSERT_NE(placeholder->GetText(), nullptr) << name;
        EXPECT_EQ(placeholder->GetText()->GetLabel(), "This panel doesn't exist for this configuration") << name;
        EXPECT_TRUE(placeholder->GetText()->IsShownOnScreen()) << name;
        wxCommandEvent unitChange;
        placeholder->OnChangeUnitSystem(unitChange);
        EXPECT_EQ(placeholder->GetText()->GetLabel(), "This panel doesn't exist for this configuration") << name;
    }
    Screenshot("cost-calculations-rental-unit");
    ASSERT_NE(ChoosePage("Plant overview"), nullptr);
    for (const auto& error : pagetest::Record().handlerErrors)
        ADD_FAILURE() << error;
}

// Whatever a page's choices, ticks and buttons change is the project's: the project window is
// marked changed by each of them (Save stores only a marked project, Close asks only then). The
// water analysis and the kinds have tests of their own.
TEST_F(MbPages, EveryControlOfTheSamplesPagesMarksTheWindow)
{
    ASSERT_NE(OpenSample("MB"), 0);
    pagetest::ExpectEveryControlMarksTheWindow(*this, kPages, {"Water analysis", "Arrangement"});
}

// The pages of the check of an installed bed and of a ready-to-use unit: each choice, box and
// button that changes the project marks the project window changed, as on a design's pages.
TEST_F(MbPages, EveryControlOfACheckMarksTheWindow)
{
    NewProject("MB", "Check controls");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ChooseKind("MBCHECK");
    ASSERT_NE(WalkToFilterOfTheKind(), nullptr) << CurrentLabel();
    for (const wxString& page : PageNames())
        ASSERT_NE(ChoosePage(page), nullptr) << page.utf8_string();
    ASSERT_TRUE(Save());
    pagetest::ExpectEveryControlMarksTheWindow(*this, PageNames(), {"Water analysis", "Arrangement"});
}

TEST_F(MbPages, EveryControlOfARentalUnitMarksTheWindow)
{
    NewProject("MB", "Rental unit controls");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ChooseKind("RTUMB");
    ASSERT_NE(WalkToFilterOfTheKind(), nullptr) << CurrentLabel();
    for (const wxString& page : PageNames())
        ASSERT_NE(ChoosePage(page), nullptr) << page.utf8_string();
    ASSERT_TRUE(Save());
    pagetest::ExpectEveryControlMarksTheWindow(*this, PageNames(), {"Water analysis", "Arrangement"});
}

// A new project holds no flow, run time or resin of its own. Designed as it is, it keeps the
// engineer on the resins page with the message that names what is missing (never a bed of
// nothing further on); the page chooses the catalogue's resins itself, and once the flow and run
// time are typed the bed is sized. The rental unit is refused alike.
TEST_F(MbPages, ANewProjectWithoutFlowRunTimeOrResinSaysWhatIsMissing)
{
    PageScenario::NewProject({"MB"}, "Bare mixed bed", nullptr);
    ASSERT_NE(ModuleProject(), nullptr);
    for (const char* key : {"project/qbrutto", "project/lz", "project/wbrutto"})
        EXPECT_EQ(Value(key), 0.0) << key;
    for (int k = 1; k <= 2; ++k)
        EXPECT_EQ(ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, k)->GetStringValue(), "") << k;
    EnterFeed();
    for (const char* kind : {"RTUMB", "MB"})
    {
        SCOPED_TRACE(kind);
        ChooseKind(kind);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        pagetest::Record().Clear();
        EXPECT_EQ(ChoosePage("Filter dimensioning"), nullptr);
        EXPECT_EQ(CurrentLabel(), "Resins and regenerants");
        ASSERT_EQ(pagetest::Record().messages.size(), 1u);
        EXPECT_NE(pagetest::Record().messages[0].Find("Please provide source flow rate and running time!"),
                  wxNOT_FOUND);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
        EXPECT_EQ(Value("compcomp/vol", 1, 1, 1, 1), 0.0);
        EXPECT_FALSE(ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->GetStringValue().empty());
        ChoosePage("Water analysis");
    }
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/lz"), "168");
    pagetest::Idle();
    pagetest::Record().Clear();
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    EXPECT_GT(Value("compcomp/vol", 1, 1, 1, 1), 0.0);
    EXPECT_GT(Value("compcomp/vol", 1, 1, 1, 2), 0.0);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The module's page factory knows a page only by its exact name. A name it does not know goes to
// the process pages of the design kind: a design's have no page for it, a check's and a rental
// unit's answer with the placeholder that says the page does not exist, as they do for the pages
// their kind lacks.
TEST_F(MbPages, APageNameNotInTheListIsNoPageOrThePlaceholderOfTheKind)
{
    NewProject("MB", "Mixed bed page names");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    enum class Made
    {
        None,
        Placeholder,
        Page
    };
    struct Case
    {
        const char* kind;
        const char* name;
        Made made;
    };
    const Case cases[] = {
        {"MB", "water analysis", Made::None},
        {"MB", "No such page", Made::None},
        {"MB", "Plant overview", Made::Page},
        {"MBCHECK", "plant overview", Made::Placeholder},
        {"MBCHECK", "No such page", Made::Placeholder},
        {"MBCHECK", "Regeneration sequence", Made::Page},
        {"RTUMB", "plant overview", Made::Placeholder},
        {"RTUMB", "Regeneration sequence", Made::Placeholder},
        {"RTUMB", "Plant overview", Made::Page},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.kind) + ": " + c.name);
        if (ModuleProject()->FindDetail("arrangement/type")->GetStringValue() != c.kind)
        {
            ChooseKind(c.kind);
            if (std::string(c.kind) == "MBCHECK")
            {
                // The installed bed's resins and volumes, without which its pages cannot rate it.
                ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
                pagetest::TypeAndEnter(Page()->FindField("compcomp/vol", 1, 1), "1000");
                pagetest::TypeAndEnter(Page()->FindField("compcomp/vol", 1, 2), "1500");
                pagetest::Idle();
            }
        }
        VtPanel* page = PageInPlainWindow(c.name);
        EXPECT_EQ(page != nullptr, c.made != Made::None);
        EXPECT_EQ(dynamic_cast<PanelNotExist*>(page) != nullptr, c.made == Made::Placeholder);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}
