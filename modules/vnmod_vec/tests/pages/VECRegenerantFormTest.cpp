// How the check's regenerant is given: by level, volume or amount, the vessel that must hold the
// bed, and the least levels the catalogue allows.
#include "VECPagesFixture.h"

namespace
{

// The regenerant amount of a compound step on the check's plant page is held below the high
// limit of the regenerant as the start level reads it: by the process "GS" for a co-current step,
// else by "-", never by another process of its own.
TEST_F(VecPages, RegenerantAmountLimitReadsTheProcessAsTheStartLevelDoes)
{
    ASSERT_NE(NewCompoundCationLine("Compound cation"), nullptr) << Errors();
    ASSERT_EQ(Check()->FindDetail("arrangement/cap.config.c")->GetStringValue(), "WAC-SAC");
    // The cation steps run by the process "GG": neither "GS" nor "-".
    ASSERT_EQ(Check()->FindDetail("step/process", 1)->GetStringValue(), "GG");
    const std::vector<wxWindow*> installed = RowCells("Active resin volume (as delivered)", 3);
    ASSERT_EQ(installed.size(), 3u);
    for (wxWindow* volume : installed)
        pagetest::TypeAndEnter(volume, "5000");
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/qbrutto"), "100");
    pagetest::Idle();
    // Every process but "-" and "GS" gets a high limit of 150 g/l of its own.
    moduletest::ChangedSettings catalogue(DatabaseAccess::Get(), "VEC",
                                          [](const std::string& name, const std::string& process,
                                             const std::string& resin, const std::string& regenerant, Setting& row) {
                                              if (name != "rmb.limit.high" || process == "-" || process == "GS")
                                                  return;
                                              row = Setting{"VEC", process, resin, regenerant, name, "double", "g/l",
                                                            "150", "", 0.0, 0.0, true};
                                          });
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    // The cation's hydrochloric acid: the high limit of process "-".
    const double high =
        Settings::GetSetting("VEC", "rmb.limit.high", Check()->FindDetail("step/rm", 1)->GetStringValue().utf8_string(),
                             "-", "-")
            .GetDoubleValue();
    ASSERT_GT(high, 0.0);
    ASSERT_NE(high, 150.0);
    auto amounts = pagetest::FindAllNamed<VtTextCtrl>(CurrentPage(), "step/rmb");
    ASSERT_FALSE(amounts.empty());
    auto* v = dynamic_cast<DoubleValidator*>(amounts.front()->GetValidator());
    ASSERT_NE(v, nullptr);
    EXPECT_DOUBLE_EQ(v->GetMaxValue(), high);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

TEST_F(VecPages, RegenerantIsGivenAsLevelVolumeOrAmountAndTheVesselMustHoldTheBed)
{
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    ASSERT_DOUBLE_EQ(Value("compcomp/vol.total", 1, 1, 1, 1), 3900.0);

    // The three forms of the regenerant quantity, each with a field per step; the chosen form
    // is entered, the others are shown.
    wxWindow* specific = pagetest::FindById(page, 10470);
    wxWindow* volume = pagetest::FindById(page, 10471);
    wxWindow* amount = pagetest::FindById(page, 10472);
    ASSERT_NE(specific, nullptr);
    ASSERT_NE(volume, nullptr);
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(Check()->FindDetail(kRegenerantForm)->GetStringValue(), "specific");
    // The end point after the anion step: per row the permissible limit, the button that adopts
    // it and the requested value, in this order; the requested one is held within its limits.
    ExpectEndPointRow(page, 10450, 10460, 10440);
    // The product information buttons of the check's resin columns: SAC and SBA.
    for (int position : {1, 3})
        EXPECT_NE(dynamic_cast<wxBitmapButton*>(pagetest::FindById(page, 10473 + position)), nullptr) << position;
    EXPECT_EQ(pagetest::FindById(page, 10465 + 1), nullptr);
    ExpectEndPointRow(page, 10451, 10461, 10441);
    ExpectEndPointRow(page, 10454, 10464, wxID_ANY);
    EXPECT_EQ(pagetest::FindById(page, 10442), nullptr); // no polisher yet
    EXPECT_EQ(pagetest::FindById(page, 10452), nullptr);
    auto cells = [this](const char* row)
    {
        std::vector<wxWindow*> c = RowCells(row, 2);
        EXPECT_EQ(c.size(), 2u) << row;
        return c;
    };
    auto enabled = [&](const char* row)
    {
        const std::vector<wxWindow*> c = cells(row);
        return c.size() == 2 && c[0]->IsEnabled() && c[1]->IsEnabled();
    };
    auto disabled = [&](const char* row)
    {
        const std::vector<wxWindow*> c = cells(row);
        return c.size() == 2 && !c[0]->IsEnabled() && !c[1]->IsEnabled();
    };
    EXPECT_TRUE(enabled("Specific consumption:"));
    EXPECT_TRUE(disabled("Volume as supplied:"));
    EXPECT_TRUE(disabled("Amount:"));
    // Beside each level a mark: within the regenerant's allowed range (hydrochloric acid and
    // caustic soda of the catalogue: 30 .. 300 g/l) or not, the range as its tool tip.
    auto marks = [this]
    {
        std::vector<wxStaticBitmap*> m;
        wxWindow* first = pagetest::FieldAfterLabel(CurrentPage(), "Specific consumption:");
        if (!first)
            return m;
        bool after = false;
        for (wxWindow* sibling : first->GetParent()->GetChildren())
        {
            after = after || sibling == first;
            if (auto* bitmap = dynamic_cast<wxStaticBitmap*>(sibling); after && bitmap && m.size() < 2)
                m.push_back(bitmap);
        }
        return m;
    };
    ASSERT_EQ(marks().size(), 2u);
    for (wxStaticBitmap* mark : marks())
    {
        EXPECT_EQ(mark->GetName(), "ok");
        EXPECT_EQ(mark->GetToolTipText(), "Allowed range: 30.00 .. 300.00");
    }
    // A level outside the range marks its side only; back in range it is ok again.
    pagetest::TypeAndEnter(cells("Specific consumption:")[1], "310");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/rmb", 2), 310.0) << Errors();
    EXPECT_EQ(marks()[0]->GetName(), "ok");
    EXPECT_EQ(marks()[1]->GetName(), "error");
    pagetest::TypeAndEnter(cells("Specific consumption:")[1], "60");
    pagetest::Idle();
    EXPECT_EQ(marks()[1]->GetName(), "ok");

    // The two dilutions share the caustic: 30 % in the first leaves 70 % for the second.
    std::vector<wxWindow*> kinds = RowCells("Kind of regeneration:", 2);
    ASSERT_EQ(kinds.size(), 2u);
    if (!Check()->FindDetail("step/progressive", 2)->GetBoolValue())
    {
        pagetest::SetChecked(kinds[1], true);
        pagetest::Idle();
    }
    ASSERT_TRUE(Check()->FindDetail("step/progressive", 2)->GetBoolValue()) << Errors();
    // Each dilution row holds per step the concentration and its portion.
    const std::vector<wxWindow*> firstDilution = RowCells("1. Dilution:", 4);
    ASSERT_EQ(firstDilution.size(), 4u);
    EXPECT_EQ(firstDilution[3]->GetId(), 10414);
    pagetest::TypeAndEnter(firstDilution[3], "30");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", 2), 30.0) << Errors();
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", 2), 70.0);
    const std::vector<wxWindow*> secondDilution = RowCells("2. Dilution:", 4);
    ASSERT_EQ(secondDilution.size(), 4u);
    auto* second = dynamic_cast<wxTextCtrl*>(secondDilution[3]);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->IsEditable());
    double shown = 0.0;
    EXPECT_TRUE(second->GetValue().ToCDouble(&shown)) << second->GetValue();
    EXPECT_DOUBLE_EQ(shown, 70.0);
    pagetest::SetChecked(kinds[1], false);
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", 2), 0.0);
    // Without a weak cation there is no dilution in it.
    EXPECT_EQ(pagetest::FindByLabel(page, "Dilution in WAC:"), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(page, "Dilution in WAC"), nullptr);

    // The quantity fields take a value typed below zero as zero and the amount is pure chemical;
    // the concentrations take a typed value beyond a limit as that limit (a stored value outside
    // is only coloured).
    const int minimumOnly = 129 | Validator::ClampTyped, both = 133 | Validator::ClampTyped;
    EXPECT_EQ(FlagsOf(cells("Specific consumption:")[0]), minimumOnly);
    EXPECT_EQ(FlagsOf(cells("Volume as supplied:")[1]), minimumOnly);
    EXPECT_EQ(FlagsOf(cells("Amount:")[0]), minimumOnly);
    EXPECT_EQ(FlagsOf(RowCells("Concentration as supplied:", 1).at(0)), both);
    {
        const std::vector<wxWindow*> first = RowCells("1. Dilution:", 2);
        const std::vector<wxWindow*> second = RowCells("2. Dilution:", 2);
        ASSERT_EQ(first.size(), 2u);
        ASSERT_EQ(second.size(), 2u);
        EXPECT_EQ(FlagsOf(first[0]), both);
        EXPECT_EQ(FlagsOf(first[1]), both);
        EXPECT_EQ(FlagsOf(second[0]), both);
        // The second portion is shown only, coloured outside 0 .. 100.
        EXPECT_EQ(FlagsOf(second[1]), 133);
        // Slow rinse within the catalogue's range, fast rinse not below zero.
        EXPECT_EQ(FlagsOf(RowCells("Slow rinse:", 1).at(0)), both);
        EXPECT_EQ(FlagsOf(RowCells("Fast rinse:", 1).at(0)), minimumOnly);
    }
    {
        // The unit label after the amount field.
        wxWindow* field = cells("Amount:")[0];
        const wxWindowList& siblings = field->GetParent()->GetChildren();
        auto at = std::find(siblings.begin(), siblings.end(), field);
        ASSERT_NE(at, siblings.end());
        auto* unit = dynamic_cast<wxStaticText*>(*std::next(at));
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->GetLabel(), "[kg 100%]");
    }

    // 80 g/l of hydrochloric acid on the 3 900 l of cation resin: 312 kg per regeneration.
    EXPECT_DOUBLE_EQ(Value("step/rmb", 1), 80.0);
    EXPECT_NEAR(Value("step/rb.ges", 1), 312.0, 1e-9);

    // The amount: 400 kg per regeneration is 400 000 g over 3 900 l, 102.56 g/l.
    pagetest::SetChecked(amount, true);
    pagetest::Idle();
    EXPECT_EQ(Check()->FindDetail(kRegenerantForm)->GetStringValue(), "amount");
    EXPECT_TRUE(disabled("Specific consumption:"));
    EXPECT_TRUE(disabled("Volume as supplied:"));
    EXPECT_TRUE(enabled("Amount:"));
    pagetest::TypeAndEnter(cells("Amount:")[0], "400");
    pagetest::Idle();
    EXPECT_NEAR(Value("step/rb.ges", 1), 400.0, 1e-9) << Errors();
    EXPECT_NEAR(Value("step/rmb", 1), 400000.0 / 3900.0, 1e-9);
    const double solution = Value("step/vol.d", 1);
    EXPECT_GT(solution, 400.0 / 0.4); // stronger than 40 % no hydrochloric acid is supplied
    // The picture shows the regenerant form radio box and the quantity rows of the grid.
    for (wxScrolledWindow* scroll : pagetest::FindAll<wxScrolledWindow>(CurrentPage()))
    {
        int unit = 1;
        scroll->GetScrollPixelsPerUnit(nullptr, &unit);
        if (wxWindow* endPoint = pagetest::FindById(CurrentPage(), 10440))
            scroll->Scroll(0, endPoint->GetPosition().y / std::max(unit, 1));
    }
    pagetest::Idle();
    EXPECT_TRUE(Screenshot("resins-regenerant-form"));
    // The grid's and the end points' row labels end in a colon, in German and back in English;
    // the silica label keeps the text the page was built with.
    {
        const char* rows[] = {"Specific consumption", "Volume as supplied", "Amount", "Concentration as supplied",
                              "1. Dilution", "Fast rinse", "Conductivity", "Silica"};
        SwitchLanguage("de_DE");
        for (const char* row : rows)
        {
            EXPECT_NE(wxGetTranslation(row), row);
            const wxString shown = std::string(row) == "Silica" ? wxString(row) : wxGetTranslation(row);
            EXPECT_NE(pagetest::FindByLabel(CurrentPage(), shown + ":"), nullptr) << row;
        }
        EXPECT_TRUE(Screenshot("resins-regenerant-form-de"));
        SwitchLanguage("en_GB");
        for (const char* row : rows)
            EXPECT_NE(pagetest::FindByLabel(CurrentPage(), wxString(row) + ":"), nullptr) << row;
    }

    // The solution as supplied: the amount the page showed for 400 kg gives 400 kg again.
    pagetest::SetChecked(volume, true);
    pagetest::Idle();
    EXPECT_TRUE(enabled("Volume as supplied:"));
    EXPECT_TRUE(disabled("Amount:"));
    pagetest::TypeAndEnter(cells("Volume as supplied:")[0], wxString::FromCDouble(2.0 * solution, 6));
    pagetest::Idle();
    EXPECT_NEAR(Value("step/rb.ges", 1), 800.0, 1e-3) << Errors();
    EXPECT_NEAR(Value("step/rmb", 1), 800000.0 / 3900.0, 1e-3);

    // Back to the level.
    pagetest::SetChecked(specific, true);
    pagetest::Idle();
    pagetest::TypeAndEnter(cells("Specific consumption:")[0], "80");
    pagetest::Idle();
    EXPECT_NEAR(Value("step/rb.ges", 1), 312.0, 1e-9) << Errors();
    const double runTime = Value("project/lz");

    // Twice the cation resin, which does not end the cycle: the run stays, the regenerant
    // doubles, and the installed vessel has no room for the deeper bed: the filter page shows
    // the freeboard below zero and does not let the rating go on.
    const std::vector<wxWindow*> installed = RowCells("Active resin volume (as delivered)", 2);
    ASSERT_EQ(installed.size(), 2u);
    pagetest::TypeAndEnter(installed[0], "7800");
    pagetest::Idle();
    EXPECT_NEAR(Value("project/lz"), runTime, 1e-9 * runTime) << Errors();
    EXPECT_NEAR(Value("step/rb.ges", 1), 624.0, 1e-9);
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr) << Errors();
    EXPECT_DOUBLE_EQ(Value("compartment/h.cyl", 1, 1, 1), 5200.0);
    EXPECT_LT(Value("compartment/h.fb", 1, 1, 1), 0.0);
    pagetest::Record().Clear();
    EXPECT_EQ(ChoosePage("Regeneration sequence"), nullptr);
    ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
    EXPECT_TRUE(pagetest::Record().messages[0].Contains("free board heights are negative")) << Errors();
    EXPECT_EQ(CurrentLabel(), "Filter dimensioning");
    // The page shows what went wrong: the freeboard below zero, the beds deeper than a vessel
    // takes ("sh.limit"); the installed filter areas in whole square metres.
    {
        const DetailData limit = Settings::GetSetting("VEC", "sh.limit", "-", "-", "-");
        ASSERT_TRUE(limit.IsOk() && limit.HasMaxValue());
        ASSERT_GT(Value("compcomp/sh.deliver", 1, 1, 1, 1), limit.GetMaxValue());
        auto first = [&](const char* key) -> VtTextCtrl* {
            for (VtTextCtrl* t : pagetest::FindAll<VtTextCtrl>(CurrentPage()))
                if (t->GetName() == key)
                    return t;
            return nullptr;
        };
        for (const char* key : {"compartment/h.fb", "compartment/h.fb.ratio"})
        {
            ASSERT_NE(first(key), nullptr) << key;
            EXPECT_EQ(first(key)->GetBackgroundColour(), NumericValidator::BelowMinimumColour()) << key;
        }
        for (const char* key : {"compartment/sh.max.total", "compcomp/sh.deliver", "compcomp/sh.regen",
                                "compcomp/sh.exhaust"})
        {
            ASSERT_NE(first(key), nullptr) << key;
            EXPECT_EQ(first(key)->GetBackgroundColour(), NumericValidator::AboveMaximumColour()) << key;
        }
        ASSERT_NE(first("filter/fa"), nullptr);
        EXPECT_EQ(pagetest::Shown(first("filter/fa")).Find('.'), wxNOT_FOUND) << pagetest::Shown(first("filter/fa"));
    }
    EXPECT_TRUE(Screenshot("filter-dimensioning-bed-too-deep"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();

    // A polisher behind the line: its column on the resins page takes its installed volume and
    // its regenerant in the same three forms, with the cation step's acid.
    VtPanel* arrangement = ChoosePage("Arrangement");
    ASSERT_NE(arrangement, nullptr) << Errors();
    ASSERT_NE(pagetest::FindById(arrangement, 10340), nullptr);
    pagetest::SetChecked(pagetest::FindById(arrangement, 10340), true);
    pagetest::Idle();
    ASSERT_TRUE(Check()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue());
    page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    EXPECT_NE(pagetest::FindByLabel(page, "(as in Cation step)"), nullptr);
    const std::vector<wxWindow*> volumes = RowCells("Active resin volume (as delivered)", 3);
    ASSERT_EQ(volumes.size(), 3u);
    pagetest::TypeAndEnter(volumes[0], "3900");
    pagetest::TypeAndEnter(volumes[1], "9900");
    pagetest::TypeAndEnter(volumes[2], "50");
    const std::vector<wxWindow*> polisherLevels = RowCells("Specific consumption:", 3);
    ASSERT_EQ(polisherLevels.size(), 3u);
    EXPECT_TRUE(polisherLevels[2]->IsEnabled());
    pagetest::TypeAndEnter(polisherLevels[2], "100");
    pagetest::Idle();
    const int polisher = 3; // the third step of the line
    // 100 g/l on 50 l of polisher resin: 5 kg per regeneration.
    EXPECT_NEAR(Value("step/rb.ges", polisher), 5.0, 1e-9) << Errors();
    EXPECT_GT(Value("step/lz", polisher), 0.0);
    ExpectEndPointRow(page, 10452, 10462, 10442);
    ExpectEndPointRow(page, 10453, 10463, 10443);
    EXPECT_TRUE(Screenshot("resins-regenerant-form-polisher"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();

    // A weak cation ahead of the strong one: its sulfuric acid is diluted further, a row of its
    // own that only sulfuric acid opens.
    arrangement = ChoosePage("Arrangement");
    ASSERT_NE(arrangement, nullptr) << Errors();
    ASSERT_NE(pagetest::FindById(arrangement, 10312), nullptr);
    pagetest::SetChecked(pagetest::FindById(arrangement, 10312), true);
    pagetest::Idle();
    ASSERT_EQ(Check()->FindDetail("arrangement/cap.config.c")->GetStringValue(), "WAC-SAC");
    page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    // The cation step is the line's first; the weak resin's step is the one holding it.
    const int cation = 1;
    int weak = -1;
    for (int st = 0; st < 4 && weak < 0; ++st)
        for (int f = 0; f < 3; ++f)
            for (int c = 0; c < 3; ++c)
                for (int k = 0; k < 4; ++k)
                    try
                    {
                        const DetailData* type = Check()->FindDetail("compcomp/resin.type", st, f, c, k);
                        if (type && type->GetStringValue() == "WAC" && weak < 0)
                            weak = st;
                    }
                    catch (const std::exception&) // an index the line does not have
                    {
                    }
    ASSERT_GE(weak, 0);
    std::vector<wxWindow*> dilution = RowCells("Dilution in WAC:", 2);
    ASSERT_EQ(dilution.size(), 2u);
    ASSERT_NE(dynamic_cast<wxCheckBox*>(dilution[1]), nullptr);
    ASSERT_EQ(Check()->FindDetail("step/rm", cation)->GetStringValue(), "HCl");
    EXPECT_FALSE(dilution[0]->IsEnabled());
    EXPECT_FALSE(dilution[1]->IsEnabled());

    // Sulfuric acid: its level (120 g/l, allowed 50 .. 400 g/l), progressive regeneration on,
    // the row opened.
    wxWindow* acid = pagetest::FindById(page, 10411);
    ASSERT_NE(acid, nullptr);
    ASSERT_TRUE(pagetest::Choose(acid, "H2SO4"));
    pagetest::Idle();
    EXPECT_EQ(Check()->FindDetail("step/rm", cation)->GetStringValue(), "H2SO4") << Errors();
    EXPECT_DOUBLE_EQ(Value("step/rmb", cation), 120.0);
    EXPECT_TRUE(Check()->FindDetail("step/progressive", cation)->GetBoolValue());
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", cation) + Value("step/konz.a2.portion", cation), 100.0);
    EXPECT_EQ(marks()[0]->GetToolTipText(), "Allowed range: 50.00 .. 400.00");
    EXPECT_EQ(marks()[0]->GetName(), "ok");
    dilution = RowCells("Dilution in WAC:", 2);
    ASSERT_EQ(dilution.size(), 2u);
    EXPECT_TRUE(dilution[0]->IsEnabled());
    EXPECT_TRUE(dilution[1]->IsEnabled());
    pagetest::TypeAndEnter(dilution[0], "0.8");
    pagetest::SetChecked(dilution[1], true);
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/konz.a3", weak), 0.8) << Errors();
    EXPECT_TRUE(Check()->FindDetail("step/dilution.demi", weak)->GetBoolValue());
    EXPECT_TRUE(Screenshot("resins-dilution-in-wac"));

    // Back to hydrochloric acid: one concentration, all of it in the first, the row closed.
    ASSERT_TRUE(pagetest::Choose(pagetest::FindById(page, 10411), "HCl"));
    pagetest::Idle();
    EXPECT_FALSE(Check()->FindDetail("step/progressive", cation)->GetBoolValue()) << Errors();
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", cation), 100.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", cation), 0.0);
    // Hydrochloric acid's level: 80 g/l, counter-current 110 g/l.
    EXPECT_TRUE(Value("step/rmb", cation) == 80.0 || Value("step/rmb", cation) == 110.0) << Value("step/rmb", cation);
    dilution = RowCells("Dilution in WAC:", 2);
    ASSERT_EQ(dilution.size(), 2u);
    EXPECT_FALSE(dilution[0]->IsEnabled());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A regenerant form the page does not know (a file of another version) selects none of the three
// forms and leaves every quantity row closed, until the user chooses one.
TEST_F(VecPages, UnknownRegenerantFormSelectsNoneOfTheThree)
{
    const std::vector<int> ids = Import();
    ASSERT_FALSE(ids.empty());
    ASSERT_NE(Open(ids.back()), nullptr);
    Check()->FindDetail(kRegenerantForm)->SetValue(wxString("by weight"));
    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    std::vector<wxRadioButton*> forms;
    for (int id : {10470, 10471, 10472})
    {
        forms.push_back(dynamic_cast<wxRadioButton*>(pagetest::FindById(page, id)));
        ASSERT_NE(forms.back(), nullptr) << id;
        EXPECT_FALSE(forms.back()->GetValue()) << id;
    }
    for (const char* row : {"Specific consumption:", "Volume as supplied:", "Amount:"})
        for (wxWindow* cell : RowCells(row, 2))
            EXPECT_FALSE(cell->IsEnabled()) << row;

    pagetest::SetChecked(forms[0], true);
    pagetest::Idle();
    EXPECT_EQ(Check()->FindDetail(kRegenerantForm)->GetStringValue(), "specific");
    EXPECT_TRUE(forms[0]->GetValue());
    for (wxWindow* cell : RowCells("Specific consumption:", 2))
        EXPECT_TRUE(cell->IsEnabled());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// Levels below the catalogue's least on all three steps of a line with polisher are named in one
// message, a line per step in the order cation, anion, polisher with the least level each, and
// the closing request after them; levels at the least let the page be left.
TEST_F(VecPages, LevelsBelowTheLeastAreNamedTogetherCationAnionPolisher)
{
    ASSERT_NO_FATAL_FAILURE(NewLineWithPolisher("Least levels"));
    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    ASSERT_TRUE(TypeThreeResinsAndFlow());
    const int steps[] = {1, 2, 3};
    const std::string acid = Check()->FindDetail("step/rm", 1)->GetStringValue().Strip(wxString::trailing).utf8_string();
    const std::string caustic =
        Check()->FindDetail("step/rm", 2)->GetStringValue().Strip(wxString::trailing).utf8_string();
    const double least[] = {Settings::GetSetting("VEC", "rmb.init", acid, "-", "-").GetMinValue(),
                            Settings::GetSetting("VEC", "rmb.init", caustic, "-", "-").GetMinValue(),
                            Settings::GetSetting("VEC", "rmb.init.pol", acid, "-", "-").GetMinValue()};
    const char* const lines[] = {"Specific acid consumption in cation step below",
                                 "Specific caustic consumption in anion step below",
                                 "consumption in polisher step below"};
    struct Case
    {
        double offset; // from each step's least level
        bool refused;
    };
    for (const Case& c : {Case{-1.0, true}, Case{0.0, false}})
    {
        SCOPED_TRACE(c.offset);
        for (std::size_t i = 0; i < 3; ++i)
        {
            ASSERT_GT(least[i], 1.0) << i;
            Check()->FindDetail("step/rmb", steps[i])->SetValue(least[i] + c.offset);
        }
        page->TransferDetailsToWindow();
        pagetest::Record().Clear();
        const bool left = ChoosePage("Plant parameter") != nullptr;
        EXPECT_EQ(left, !c.refused) << Errors();
        if (!c.refused)
            continue;
        ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
        const wxString said = pagetest::Record().messages[0];
        std::size_t before = 0;
        for (std::size_t i = 0; i < 3; ++i)
        {
            const std::size_t at = said.find(lines[i]);
            ASSERT_NE(at, wxString::npos) << lines[i] << "\n" << said;
            EXPECT_GE(at, before) << lines[i];
            EXPECT_NE(said.find(wxString::Format("below %.2f ", least[i]), at), wxString::npos) << lines[i];
            before = at;
        }
        // The message closes with its request to change the regenerant, after the three lines.
        EXPECT_GT(said.find("Please change the regenerant "), before) << said;
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// An anion line of a weak-base resin alone is held to the caustic's least level for a weak-base
// resin ("rmb.init.wba"), any other anion line to the caustic's general one ("rmb.init"): the
// level's mark shows that range, and a level below its least keeps the page from being left.
TEST_F(VecPages, WeakBaseAnionAloneIsHeldToItsOwnLeastLevel)
{
    struct Case
    {
        const char* name;
        int configuration; // 0: the arrangement as it comes
        const char* setting;
    };
    for (const Case& c : {Case{"Strong-base anion", 0, "rmb.init"}, Case{"Weak-base anion alone", 10334, "rmb.init.wba"}})
    {
        SCOPED_TRACE(c.name);
        VtPanel* page = NewCationAnionLine(c.name, c.configuration);
        ASSERT_NE(page, nullptr) << Errors();
        const std::string caustic =
            Check()->FindDetail("step/rm", 2)->GetStringValue().Strip(wxString::trailing).utf8_string();
        const DetailData range = Settings::GetSetting("VEC", c.setting, caustic, "-", "-");
        ASSERT_TRUE(range.IsOk() && range.GetMinValue() > 1.0);
        std::vector<wxStaticBitmap*> marks;
        for (wxStaticBitmap* icon : pagetest::FindAll<wxStaticBitmap>(page))
            if (icon->GetToolTipText().StartsWith("Allowed range"))
                marks.push_back(icon);
        ASSERT_EQ(marks.size(), 2u);
        EXPECT_EQ(marks[1]->GetToolTipText(),
                  wxString::Format("Allowed range: %.2f .. %.2f", range.GetMinValue(), range.GetMaxValue()));
        Check()->FindDetail("step/rmb", 2)->SetValue(range.GetMinValue() - 1.0);
        page->TransferDetailsToWindow();
        pagetest::Record().Clear();
        EXPECT_EQ(ChoosePage("Plant parameter"), nullptr);
        ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
        EXPECT_TRUE(pagetest::Record().messages[0].Contains(
            wxString::Format("Specific caustic consumption in anion step below %.2f ", range.GetMinValue())))
            << pagetest::Record().messages[0];
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    }
}

// An installed weak and strong cation is regenerated at the level the engineer gives, like any
// other side: a level below the catalogue's least one keeps the page from being left.
TEST_F(VecPages, CompoundCationLevelBelowTheCataloguesLeastIsRefused)
{
    VtPanel* page = NewCompoundCationLine("Compound cation level");
    ASSERT_NE(page, nullptr) << Errors();
    const std::vector<wxWindow*> installed = RowCells("Active resin volume (as delivered)", 3);
    ASSERT_EQ(installed.size(), 3u);
    for (std::size_t i = 0; i < installed.size(); ++i)
        pagetest::TypeAndEnter(installed[i], i == 2 ? "9000" : "2000");
    pagetest::TypeAndEnter(pagetest::FindByName(page, "project/qbrutto"), "50");
    const auto levels = pagetest::FindAllNamed<VtTextCtrl>(page, "step/rmb");
    ASSERT_FALSE(levels.empty());
    pagetest::TypeAndEnter(levels.front(), "20");
    pagetest::Idle();
    ASSERT_DOUBLE_EQ(Value("step/rmb", 1), 20.0) << Errors();
    pagetest::Record().Clear();
    EXPECT_EQ(ChoosePage("Plant parameter"), nullptr);
    bool said = false;
    for (const wxString& m : pagetest::Record().messages)
        said = said || m.Contains("Specific acid consumption in cation step below");
    EXPECT_TRUE(said) << Errors();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// An installed multistep vessel's polisher chamber is dosed by its level too: a level below the
// catalogue's least is refused as the page is left.
TEST_F(VecPages, MultistepPolisherLevelBelowTheCataloguesLeastIsRefused)
{
    ASSERT_NE(NewArrangedLine("Multistep polisher level",
                              [](wxWindow* page) { pagetest::SetChecked(pagetest::FindById(page, 10302), true); },
                              {"2400", "6000", "100"}, "40"),
              nullptr)
        << Errors();
    ASSERT_EQ(Check()->FindDetail("arrangement/type")->GetStringValue(), "MS");
    // Accepted as it stands.
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    const DetailData least = Settings::GetSetting("VEC", "rmb.init.pol", "HCl", "-", "-");
    ASSERT_TRUE(least.IsOk() && least.GetMinValue() > 1.0);
    Check()->FindDetail("step/rmb", 3)->SetValue(least.GetMinValue() - 1.0);
    // Shown on the page, which stores what it shows as it is left.
    page->TransferDetailsToWindow();
    pagetest::Record().Clear();
    EXPECT_EQ(ChoosePage("Plant parameter"), nullptr);
    bool said = false;
    for (const wxString& m : pagetest::Record().messages)
        said = said || m.Contains("consumption in polisher step below");
    EXPECT_TRUE(said) << Errors();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A new regenerant's catalogue figures replace the previous regenerant's, also a figure of 0:
// sulfuric acid whose strength as supplied a catalogue gives as 0 is shown and stored so, never
// with hydrochloric acid's 30 % kept.
TEST_F(VecPages, NewRegenerantTakesItsCatalogueFiguresAlsoWhenZero)
{
    VtPanel* resins = NewArrangedLine("Regenerant figures of 0", [](wxWindow*) {}, {"6000", "15000"}, "100");
    ASSERT_NE(resins, nullptr) << Errors();
    ASSERT_EQ(Check()->FindDetail("step/rm", 1)->GetStringValue().Strip(wxString::trailing), "HCl");
    ASSERT_DOUBLE_EQ(Value("step/konz.d", 1), 30.0);
    moduletest::ChangedSettings catalogue(DatabaseAccess::Get(), "VEC",
                                          [](const std::string& name, const std::string&, const std::string&,
                                             const std::string& regenerant, Setting& row) {
                                              if (name == "konzd.init" && regenerant == "H2SO4")
                                                  row.vdefault = "0";
                                          });
    ASSERT_TRUE(pagetest::Choose(pagetest::FindById(resins, 10411), "H2SO4"));
    EXPECT_EQ(Check()->FindDetail("step/rm", 1)->GetStringValue(), "H2SO4");
    EXPECT_DOUBLE_EQ(Value("step/konz.d", 1), 0.0) << Errors();
    std::vector<VtTextCtrl*> supplied = pagetest::FindAllNamed<VtTextCtrl>(resins, "step/konz.d");
    ASSERT_FALSE(supplied.empty());
    EXPECT_DOUBLE_EQ(pagetest::ShownNumber(supplied.front()), 0.0);
}

// A counter-current cation line is held to its regenerant's least level when the page is left,
// whether the catalogue gives the regenerant a row of its own for that process (hydrochloric
// acid) or one row for every process (sulfuric acid); a level at or above the least passes.
TEST_F(VecPages, CounterCurrentCationLevelBelowItsRegenerantsLeastIsRefused)
{
    struct Case
    {
        const char* acid;
        const char* level;
        const char* said; // empty: the page is left
    };
    for (const Case& c : {Case{"H2SO4", "40", "Specific acid consumption in cation step below 50.00"},
                          Case{"H2SO4", "50", ""},
                          Case{"HCl", "25", "Specific acid consumption in cation step below 30.00"},
                          Case{"HCl", "30", ""}})
    {
        SCOPED_TRACE(std::string(c.acid) + " at " + c.level);
        VtPanel* page = NewArrangedLine(
            "Counter-current level",
            [this](wxWindow* arrangement)
            {
                auto* processes = dynamic_cast<wxChoice*>(pagetest::FindById(arrangement, 10351));
                if (!processes)
                    return;
                for (unsigned i = 0; i < processes->GetCount() &&
                                     Check()->FindDetail("arrangement/cap.process.c")->GetStringValue() != "GS";
                     ++i)
                {
                    pagetest::Choose(processes, static_cast<int>(i));
                    pagetest::Idle();
                }
            },
            {"6000", "15000"}, "100");
        ASSERT_NE(page, nullptr) << Errors();
        ASSERT_EQ(Check()->FindDetail("arrangement/cap.process.c")->GetStringValue(), "GS");
        const int cation = 1;
        if (Check()->FindDetail("step/rm", cation)->GetStringValue() != c.acid)
        {
            ASSERT_TRUE(pagetest::Choose(pagetest::FindById(page, 10411), c.acid));
            pagetest::Idle();
        }
        ASSERT_EQ(Check()->FindDetail("step/rm", cation)->GetStringValue(), c.acid) << Errors();
        const std::vector<wxWindow*> levels = RowCells("Specific consumption:", 2);
        ASSERT_EQ(levels.size(), 2u);
        pagetest::TypeAndEnter(levels[0], c.level);
        pagetest::Idle();
        ASSERT_DOUBLE_EQ(Value("step/rmb", cation), std::stod(c.level)) << Errors();
        pagetest::Record().Clear();
        const bool left = ChoosePage("Plant parameter") != nullptr;
        bool said = false, anyLevel = false;
        for (const wxString& m : pagetest::Record().messages)
        {
            said = said || (*c.said && m.Contains(c.said));
            anyLevel = anyLevel || m.Contains("consumption in cation step below");
        }
        if (*c.said)
        {
            EXPECT_FALSE(left);
            EXPECT_TRUE(said) << Errors();
            EXPECT_EQ(CurrentLabel(), "Resins and regenerants");
        }
        else
        {
            EXPECT_TRUE(left) << Errors();
            EXPECT_FALSE(anyLevel) << Errors();
        }
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
        ASSERT_TRUE(Close(wxNO));
    }
}

} // namespace
