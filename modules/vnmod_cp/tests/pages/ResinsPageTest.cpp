// The condensate polisher's resins and regenerants page in a real project window: its limits,
// figures and fields, and the catalogue values its choices bring.
#include "CpPagesFixture.h"

#include <set>

TEST_F(CpPages, LimitsFollowTheCatalogueAndColourWhatLiesOutside)
{
    StartPlant("Polisher changed limits");
    ASSERT_FALSE(HasFatalFailure());
    // The resins' inputs within the catalogue's ranges: permitted leakage 0 to 50 %, the
    // bed's resin ratio 1 to 2.5, safety factors from 0.5, the requested conductivity 0.055 to 10.
    DetailPage* resins = Inner(CurrentPage());
    ASSERT_NE(resins, nullptr);
    EXPECT_DOUBLE_EQ(MinimumOf(resins->FindField("step/leakage.max")), 0.0);
    EXPECT_DOUBLE_EQ(MaximumOf(resins->FindField("step/leakage.max")), 50.0);
    EXPECT_DOUBLE_EQ(MinimumOf(resins->FindField("step/ratio.sac.sba", 1)), 1.0);
    EXPECT_DOUBLE_EQ(MaximumOf(resins->FindField("step/ratio.sac.sba", 1)), 2.5);
    for (int step : {1, 2})
        EXPECT_DOUBLE_EQ(MinimumOf(resins->FindField("compcomp/sf", step, 1)), 0.5) << step;
    EXPECT_DOUBLE_EQ(MinimumOf(resins->FindField("step/wqlf", 1)), 0.055);
    EXPECT_DOUBLE_EQ(MaximumOf(resins->FindField("step/wqlf", 1)), 10.0);
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    DetailPage* filter = Inner(CurrentPage());
    ASSERT_NE(filter, nullptr);
    // The vessels from the catalogue's least diameter up: its largest is kept and not checked,
    // so a larger vessel is taken as typed.
    EXPECT_DOUBLE_EQ(MinimumOf(filter->FindField("filter/d", 1)), 400.0);
    EXPECT_DOUBLE_EQ(MaximumOf(filter->FindField("filter/d", 1)), 4000.0);
    // The primary filter's pressure loss by its resin's limit, the bed's by theirs; nothing missing.
    EXPECT_DOUBLE_EQ(MaximumOf(filter->FindField("compcomp/dp", 2, 1)), 200.0);
    EXPECT_DOUBLE_EQ(MaximumOf(filter->FindField("compcomp/dp", 1, 1)), 250.0);
    EXPECT_DOUBLE_EQ(MaximumOf(filter->FindField("compcomp/dp", 1, 2)), 250.0);
    EXPECT_EQ(filter->GetMessageText().Find("The catalogue has no setting"), wxNOT_FOUND) << filter->GetMessageText();
    {
        // The primary filter's cells show their numbers as the bed's row they stand on: the
        // ionic load in three significant digits (the bed's anion resin's without decimals), the
        // installed capacities and the vessel's diameter without decimals, the specific flow with
        // two decimals; the bed's silica load in six significant digits.
        struct Format
        {
            const char* key;
            int step, component;
            VtTextCtrlFormat format;
            int precision;
        };
        const Format formats[] = {
            {"compcomp/ia", 2, 1, Significant, 3},   {"compcomp/ia", 1, 1, Significant, 3},
            {"compcomp/ia", 1, 2, Fixed, 0},
            {"compcomp/ik", 2, 1, Fixed, 0},         {"compcomp/ik", 1, 2, Fixed, 0},
            {"compartment/svb", 2, -1, Fixed, 2},    {"filter/d", 2, -1, Fixed, 0},
            {"compcomp/sio2spec", 1, 2, Significant, 6},
        };
        const NumberConverter& numbers =
            NumberConverter::GetInstance(gui_utils::GetDecimalSeparator(), gui_utils::GetGroupSeparator());
        for (const Format& f : formats)
        {
            SCOPED_TRACE(std::string(f.key) + " step " + std::to_string(f.step));
            VtTextCtrl* field = filter->FindField(f.key, f.step, f.component);
            ASSERT_NE(field, nullptr);
            const bool compartment = f.component < 0;
            const double value = f.step == 2 ? Primary(f.key) : Value(f.key, 1, 1, 1, compartment ? -1 : f.component);
            EXPECT_EQ(pagetest::Shown(field),
                      wxString::FromUTF8(f.format == Fixed ? numbers.FormatFixed(value, f.precision, false)
                                                           : numbers.FormatSignificantDigits(value, f.precision)));
        }
    }
    {
        // A freeboard ratio cleared is the catalogue's largest (50 to 120 %), in either column.
        for (int step : {1, 2})
        {
            SCOPED_TRACE(step);
            VtTextCtrl* ratio = filter->FindField("compartment/h.fb.ratio.in", step);
            ASSERT_NE(ratio, nullptr);
            pagetest::TypeAndEnter(ratio, "");
            pagetest::Idle();
            filter = Inner(CurrentPage());
            ASSERT_NE(filter, nullptr);
            const double stored = step == 2 ? Primary("compartment/h.fb.ratio.in")
                                            : Value("compartment/h.fb.ratio.in", 1, 1, 1);
            EXPECT_DOUBLE_EQ(stored, 120.0);
        }
        // A vessel too short for its bed: the primary filter shows no freeboard rather than a
        // negative one; the bed's is shown as it is, below its range.
        for (int step : {1, 2})
            const_cast<DetailData*>(step == 2 ? PrimaryDetail("compartment/h.fb")
                                              : ModuleProject()->FindDetail("compartment/h.fb", 1, 1, 1, -1))
                ->SetValue(-50.0);
        CurrentPage()->TransferDetailsToWindow();
        EXPECT_EQ(pagetest::Shown(filter->FindField("compartment/h.fb", 2)), "0");
        EXPECT_EQ(pagetest::Shown(filter->FindField("compartment/h.fb", 1)), "-50");
        EXPECT_EQ(filter->FindField("compartment/h.fb", 1)->GetBackgroundColour(), wxColour(128, 192, 255));
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        filter = Inner(CurrentPage());
        ASSERT_NE(filter, nullptr);
    }
    const double velocity = Primary("filter/v");
    ASSERT_GT(velocity, 40.0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);

    // A cation process limited to 20 to 40 m/h, a primary resin built for 1 kPa, and leakage
    // of at most 1 %.
    moduletest::ChangedSettings catalogue(DatabaseAccess::Get(), "CP",
                                          [](const std::string& name, const std::string& process,
                                             const std::string& resin, const std::string&, Setting& row) {
                                              if (name == "v.max.init" && process == "GS")
                                              {
                                                  row.found = true;
                                                  row.vtype = "double";
                                                  row.vunit = "m/h";
                                                  row.vdefault = "30";
                                                  row.vminval = 20.0;
                                                  row.vmaxval = 40.0;
                                              }
                                              else if (name == "dp.max" && resin.rfind("Polycat", 0) == 0)
                                                  row.vdefault = "1";
                                              else if (name == "cation.leakage")
                                                  row.vmaxval = 1.0;
                                          });
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    filter = Inner(CurrentPage());
    ASSERT_NE(filter, nullptr);
    VtTextCtrl* primaryVelocity = filter->FindField("filter/v", 2);
    ASSERT_NE(primaryVelocity, nullptr);
    EXPECT_DOUBLE_EQ(MinimumOf(primaryVelocity), 20.0);
    EXPECT_DOUBLE_EQ(MaximumOf(primaryVelocity), 40.0);
    EXPECT_EQ(primaryVelocity->GetBackgroundColour(), wxColour(255, 160, 144));
    EXPECT_EQ(PrimaryDetail("filter/v")->GetRangeFlag(), 1);
    // The bed keeps the limits of every process.
    EXPECT_DOUBLE_EQ(MaximumOf(filter->FindField("filter/v", 1)), 120.0);
    VtTextCtrl* primaryLoss = filter->FindField("compcomp/dp", 2, 1);
    ASSERT_NE(primaryLoss, nullptr);
    EXPECT_EQ(primaryLoss->GetBackgroundColour(), wxColour(255, 160, 144));
    EXPECT_EQ(PrimaryDetail("compcomp/dp")->GetRangeFlag(), 1);
    ScrollTo(primaryVelocity);
    EXPECT_TRUE(Screenshot("limits-out-of-range"));
    // In US units the velocity limits in ft/h... as the unit system gives them.
    SwitchUnits("us");
    filter = Inner(CurrentPage());
    EXPECT_NEAR(MaximumOf(filter->FindField("filter/v", 2)), UnitSystemManager::FromISO(std::string("m/h"), "us", 40.0),
                1e-9);
    SwitchUnits("iso");

    // The stored 2 % leakage now lies above the range: shown as stored, coloured, and refused
    // when typed again.
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    resins = Inner(CurrentPage());
    ASSERT_NE(resins, nullptr);
    VtTextCtrl* leakage = resins->FindField("step/leakage.max");
    ASSERT_NE(leakage, nullptr);
    EXPECT_DOUBLE_EQ(Primary("step/leakage.max"), 2.0);
    EXPECT_EQ(pagetest::Shown(leakage), "2.00");
    EXPECT_EQ(leakage->GetBackgroundColour(), wxColour(255, 160, 144));
    pagetest::TypeAndEnter(leakage, "3");
    EXPECT_DOUBLE_EQ(Primary("step/leakage.max"), 2.0);
    pagetest::TypeAndEnter(resins->FindField("step/leakage.max"), "0.5");
    EXPECT_DOUBLE_EQ(Primary("step/leakage.max"), 0.5);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The polisher's resins page states its leakage, consumptions, rinses and times in hundredths and
// its regenerants as supplied in thousandths: a value typed in those figures is stored and shown as
// typed, in the primary filter's column as in the bed's.
TEST_F(CpPages, ResinsPageKeepsThePolishersFigures)
{
    StartPlant("Polisher resins figures");
    ASSERT_FALSE(HasFatalFailure());
    struct Case
    {
        const char* key;
        int step, component;
        const char* typed;
        double stored;
    };
    const Case cases[] = {
        {"step/leakage.max", 2, -1, "1.25", 1.25},       {"stepcomp/rmb", 2, 1, "120.25", 120.25},
        {"stepcomp/rmb", 1, 2, "80.75", 80.75},          {"stepcomp/konz.d", 1, 1, "30.125", 30.125},
        {"stepcomp/konz.d", 1, 2, "49.875", 49.875},     {"stepcomp/bv.ww.in", 2, 1, "4.25", 4.25},
        {"stepcomp/bv.ww.in", 1, 2, "5.75", 5.75},       {"step/bv.fast.in", 1, -1, "5.25", 5.25},
        {"step/t.bw", 1, -1, "15.5", 15.5},              {"step/bw.temp", 1, -1, "20.25", 20.25},
        {"stepcomp/reg.temp", 1, 2, "35.5", 35.5},        {"step/wqlf", 1, -1, "0.0625", 0.0625},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + " step " + std::to_string(c.step));
        DetailPage* resins = Inner(CurrentPage());
        ASSERT_NE(resins, nullptr);
        VtTextCtrl* field = resins->FindField(c.key, c.step, c.component);
        ASSERT_NE(field, nullptr);
        pagetest::TypeAndEnter(field, c.typed);
        pagetest::Idle();
        const DetailData* d = ModuleProject()->FindDetail(c.key, c.step, -1, -1, wxString(c.key).StartsWith("stepcomp/") ? c.component : -1);
        ASSERT_NE(d, nullptr);
        EXPECT_NEAR(d->GetDoubleValue(), c.stored, 1e-9);
        resins = Inner(CurrentPage());
        EXPECT_EQ(pagetest::Shown(resins->FindField(c.key, c.step, c.component)), c.typed);
    }
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "Max. leakage [%]:"), nullptr);
    // The regeneration table in fixed decimals without trailing zeros, the caustic's first
    // dilution with them.
    struct Format
    {
        const char* key;
        int step, component;
        double stored;
        const char* shown;
    };
    for (const Format& f : {Format{"stepcomp/rmb", 1, 1, 80.123456, "80.12"},
                            Format{"stepcomp/rmb", 2, 1, 120.0, "120"},
                            Format{"stepcomp/konz.d", 1, 2, 48.76543, "48.765"},
                            Format{"stepcomp/konz.a1", 1, 2, 4.0, "4.00"},
                            Format{"stepcomp/reg.temp", 1, 2, 35.0, "35"},
                            Format{"stepcomp/bv.ww.in", 1, 2, 5.678, "5.68"},
                            Format{"step/bv.fast.in", 1, -1, 5.25, "5.25"},
                            Format{"step/t.bw", 1, -1, 15.0, "15"},
                            Format{"step/bw.temp", 1, -1, 20.126, "20.13"}})
    {
        SCOPED_TRACE(std::string(f.key) + " step " + std::to_string(f.step));
        DetailData* d = ModuleProject()->FindDetail(f.key, f.step, -1, -1,
                                                    wxString(f.key).StartsWith("stepcomp/") ? f.component : -1);
        ASSERT_NE(d, nullptr);
        d->SetValue(f.stored);
        Inner(CurrentPage())->TransferDetailsToWindow();
        EXPECT_EQ(pagetest::Shown(Inner(CurrentPage())->FindField(f.key, f.step, f.component)), f.shown);
    }
    pagetest::ScrollIntoView(Inner(CurrentPage())->FindField("step/bw.temp", 1));
    EXPECT_TRUE(Screenshot("resins-and-regenerants-regeneration-formats"));
    // The end point in six significant digits, the permissible one as the requested; silica,
    // held in mg/l, in ppb.
    const NumberConverter& numbers =
        NumberConverter::GetInstance(gui_utils::GetDecimalSeparator(), gui_utils::GetGroupSeparator());
    for (const auto& [key, shownPerStored] : {std::pair{"step/wqws", 1.0}, std::pair{"step/wqlf.info", 1.0},
                                              std::pair{"step/wqws.info", 1.0}, std::pair{"step/wqsio2.info", 1000.0}})
        EXPECT_EQ(pagetest::Shown(Inner(CurrentPage())->FindField(key, 1)),
                  wxString::FromUTF8(numbers.FormatSignificantDigits(shownPerStored * Value(key, 1), 6)))
            << key;
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The safety factors, the primary filter's leakage and the resin ratio are stated in
// hundredths, trailing zeros included: "1.00", "2.00", "1.50".
TEST_F(CpPages, ResinsPageSafetyFactorsLeakageAndRatioKeepTheirDecimals)
{
    StartPlantWithPrimaryFilter("Polisher hundredths");
    ASSERT_FALSE(HasFatalFailure());
    struct Case
    {
        const char* key;
        int step, component;
        double stored;
        const char* shown;
    };
    const Case cases[] = {{"compcomp/sf", 2, 1, 1.0, "1.00"},     {"compcomp/sf", 1, 1, 1.0, "1.00"},
                          {"compcomp/sf", 1, 2, 1.1, "1.10"},     {"step/leakage.max", 2, -1, 2.0, "2.00"},
                          {"step/ratio.sac.sba", 1, -1, 1.5, "1.50"}};
    for (const Case& c : cases)
        ASSERT_TRUE(Store(c.key, c.step, c.component, c.stored)) << c.key;
    Inner(CurrentPage())->TransferDetailsToWindow();
    pagetest::Idle();
    for (const Case& c : cases)
        EXPECT_EQ(pagetest::Shown(Inner(CurrentPage())->FindField(c.key, c.step, c.component)), c.shown)
            << c.key << " step " << c.step;
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The safety factors and the permissible end point check only the limits the page gives them: a
// factor its least value (a large one typed is taken as it is), the permissible conductivity and
// silica their least value, the permissible resistivity its greatest. None names an unchecked
// 999999 in its range.
TEST_F(CpPages, ResinsPageSafetyFactorsAndPermissibleEndPointCheckOneSideOnly)
{
    StartPlantWithPrimaryFilter("Polisher one-sided limits");
    ASSERT_FALSE(HasFatalFailure());
    const int checks = Validator::MinCheck | Validator::MaxCheck;
    struct Case
    {
        const char* key;
        int step, component;
        int checked;
    };
    const Case cases[] = {{"compcomp/sf", 2, 1, Validator::MinCheck},   {"compcomp/sf", 1, 1, Validator::MinCheck},
                          {"compcomp/sf", 1, 2, Validator::MinCheck},   {"step/wqlf.info", 1, -1, Validator::MinCheck},
                          {"step/wqws.info", 1, -1, Validator::MaxCheck}, {"step/wqsio2.info", 1, -1, Validator::MinCheck}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + " step " + std::to_string(c.step) + " component " + std::to_string(c.component));
        VtTextCtrl* field = Inner(CurrentPage())->FindField(c.key, c.step, c.component);
        ASSERT_NE(field, nullptr);
        auto* validator = dynamic_cast<DoubleValidator*>(field->GetValidator());
        ASSERT_NE(validator, nullptr);
        EXPECT_EQ(validator->GetFlags() & checks, c.checked);
        EXPECT_EQ(validator->DescribeRange().Find("999999"), wxNOT_FOUND) << validator->DescribeRange();
    }
    EXPECT_EQ(dynamic_cast<DoubleValidator*>(Inner(CurrentPage())->FindField("compcomp/sf", 2, 1)->GetValidator())
                  ->DescribeRange(),
              "of at least 0.5");
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(Inner(CurrentPage())->FindField("compcomp/sf", 1, 2), "1500000");
    pagetest::Idle();
    EXPECT_NEAR(Value("compcomp/sf", 1, 1, 1, 2), 1500000.0, 1e-6);
    EXPECT_TRUE(pagetest::Record().messages.empty());
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// Every field of the page (resins, end points, regeneration table) is as wide as a text field
// needs for "0.123456789", the four portions seven digits: in English and in German, where the
// page scrolls sideways to what the window beside the project tree does not show. The feed
// water's fields are its panel's own.
TEST_F(CpPages, ResinsPageFieldsTakeTheWidthOfATenDigitFigure)
{
    StartPlantWithPrimaryFilter("Polisher field widths");
    ASSERT_FALSE(HasFatalFailure());
    for (const char* language : {"en", "de"})
    {
        SCOPED_TRACE(language);
        SwitchLanguage(language);
        ASSERT_NE(ChoosePage(wxGetTranslation("Filter dimensioning")), nullptr);
        ASSERT_NE(ChoosePage(wxGetTranslation("Resins and regenerants")), nullptr);
        DetailPage* page = Inner(CurrentPage());
        ASSERT_NE(page, nullptr);
        auto* probe = new wxTextCtrl(page, wxID_ANY);
        const int width = probe->GetTextExtent("0.123456789").x, portion = 7 * probe->GetTextExtent("0").x;
        probe->Destroy();
        const std::set<int> portions{10081, 10083, 10085, 10087};
        int fields = 0;
        for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(page))
        {
            bool feedWater = false;
            for (wxWindow* w = field->GetParent(); w && w != page; w = w->GetParent())
                feedWater = feedWater || dynamic_cast<FeedWaterSpecification*>(w);
            if (feedWater)
                continue;
            ++fields;
            EXPECT_EQ(field->GetMinSize().x, portions.count(field->GetId()) ? portion : width)
                << field->GetName() << " id " << field->GetId();
            EXPECT_GE(field->GetSize().x, field->GetMinSize().x) << field->GetName();
        }
        // 3 safety factors, leakage, ratio, 2 cycle times, 6 end points, 24 regeneration figures.
        EXPECT_EQ(fields, 36);
        // The regeneration table, wider than the window in German, is reached by scrolling the
        // page's frame.
        auto* heading = pagetest::FindByLabel(page, wxGetTranslation("Cation step"));
        ASSERT_NE(heading, nullptr);
        wxScrolled<wxPanel>* frame = ScrolledAbove(heading);
        ASSERT_NE(frame, nullptr);
        EXPECT_GE(frame->GetVirtualSize().x, heading->GetContainingSizer()->CalcMin().x);
    }
    SwitchLanguage("en");
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// Each figure of the regeneration table stands whole in its field, in either unit system: an
// acid of 30.125 % and a caustic of 48.765 % read so, not cut to "30.12" and "48.76".
TEST_F(CpPages, ResinsPageRegenerationFiguresStandWholeInTheirFields)
{
    StartPlantWithPrimaryFilter("Polisher figures whole");
    ASSERT_FALSE(HasFatalFailure());
    struct Figure
    {
        const char* key;
        int step, component;
        double stored;
    };
    const Figure figures[] = {{"stepcomp/rmb", 2, 1, 999.99},      {"stepcomp/rmb", 1, 1, 880.12},
                              {"stepcomp/rmb", 1, 2, 880.75},      {"stepcomp/konz.d", 1, 1, 30.125},
                              {"stepcomp/konz.d", 1, 2, 48.765},   {"stepcomp/konz.a1", 2, 1, 12.34},
                              {"stepcomp/konz.a1", 1, 1, 12.34},   {"stepcomp/konz.a1", 1, 2, 14.25},
                              {"stepcomp/reg.temp", 1, 2, 135.25}, {"stepcomp/bv.ww.in", 2, 1, 112.75},
                              {"stepcomp/bv.ww.in", 1, 1, 112.75}, {"stepcomp/bv.ww.in", 1, 2, 112.75},
                              {"step/bv.fast.in", 2, -1, 112.25},  {"step/bv.fast.in", 1, -1, 112.25},
                              {"step/t.bw", 2, -1, 115.75},        {"step/t.bw", 1, -1, 115.75},
                              {"step/bw.temp", 1, -1, 20.13}};
    for (const char* system : {"iso", "us"})
    {
        SCOPED_TRACE(system);
        SwitchUnits(system);
        for (const Figure& f : figures)
            ASSERT_TRUE(Store(f.key, f.step, f.component, f.stored)) << f.key;
        Inner(CurrentPage())->TransferDetailsToWindow();
        pagetest::Idle();
        for (const Figure& f : figures)
        {
            SCOPED_TRACE(std::string(f.key) + " step " + std::to_string(f.step));
            VtTextCtrl* field = Inner(CurrentPage())->FindField(f.key, f.step, f.component);
            ASSERT_NE(field, nullptr);
            // The field's frame and inner margin take some 10 pixels on either side of the text.
            const wxString shown = field->GetValue();
            EXPECT_GE(field->GetSize().x, field->GetTextExtent(shown).x + 2 * field->FromDIP(10))
                << "\"" << shown << "\" cut in a field " << field->GetSize().x << " px wide";
        }
        if (std::string(system) == "iso")
        {
            EXPECT_EQ(pagetest::Shown(Inner(CurrentPage())->FindField("stepcomp/konz.d", 1, 2)), "48.765");
            pagetest::ScrollIntoView(Inner(CurrentPage())->FindField("step/bw.temp", 1));
            EXPECT_TRUE(Screenshot("resins-and-regenerants-figures-whole"));
        }
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// What the resins page's choices and entries bring along. A caustic chosen anew (a stored project
// held another) brings the catalogue's specific consumption, concentrations and temperature for
// it; a resin chosen anew its swelling rate and a safety factor of 1, the bed's anion resin the
// permissible silica it gives; the first dilution's portion leaves the rest to the second, in
// the primary filter's column as in the bed's; the cycle-rinse switch sets both fast rinses; the
// regeneration type puts later pages back.
// The resins page opens with the acid the project holds, without trailing blanks, and with
// hydrochloric acid where it holds none. The bed's resin ratio is the engineer's: it stays as
// typed through the design, and leaving the page asks nothing about it even where the resins'
// volumes lie outside the catalogue's band.
TEST_F(CpPages, ResinsPageAcidAndTypedRatio)
{
    StartPlant("Polisher acid and ratio");
    ASSERT_FALSE(HasFatalFailure());
    for (const auto& [stored, shown] : {std::pair{"", "HCl"}, std::pair{"H2SO4  ", "H2SO4"}, std::pair{"HCl", "HCl"}})
    {
        SCOPED_TRACE(stored);
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        ModuleProject()->FindDetail("stepcomp/rm", 1, -1, -1, 1)->SetValue(wxString(stored));
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        auto* acid = dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), "regenerant1"));
        ASSERT_NE(acid, nullptr);
        EXPECT_EQ(acid->GetStringSelection(), shown);
        EXPECT_EQ(ModuleProject()->FindDetail("stepcomp/rm", 1, -1, -1, 1)->GetStringValue(), shown);
    }
    VtTextCtrl* ratio = Inner(CurrentPage())->FindField("step/ratio.sac.sba", 1);
    ASSERT_NE(ratio, nullptr);
    EXPECT_TRUE(ratio->IsEnabled());
    pagetest::TypeAndEnter(ratio, "2.25");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/ratio.sac.sba", 1), 2.25);
    // Three times the anion resin the bed needs: far outside the band of volumes.
    pagetest::TypeAndEnter(Inner(CurrentPage())->FindField("compcomp/sf", 1, 2), "3");
    pagetest::Idle();
    pagetest::Record().Clear();
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    for (const wxString& m : pagetest::Record().messages)
        ADD_FAILURE() << m;
    EXPECT_DOUBLE_EQ(Value("step/ratio.sac.sba", 1), 2.25);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    EXPECT_EQ(Number(Inner(CurrentPage())->FindField("step/ratio.sac.sba", 1)), 2.25);
}

// A new acid is the acid of both cation columns and brings its catalogue values for their level,
// strength and dilutions; the slow rinses typed for the columns are no values of the acid and stay.
TEST_F(CpPages, ResinsPageNewAcidKeepsTheSlowRinses)
{
    StartPlant("Polisher acid and rinses");
    ASSERT_FALSE(HasFatalFailure());
    for (const char* acid : {"H2SO4", "HCl"})
    {
        SCOPED_TRACE(acid);
        for (int step : {2, 1})
        {
            pagetest::TypeAndEnter(Inner(CurrentPage())->FindField("stepcomp/bv.ww.in", step, 1), "7");
            pagetest::Idle();
            ASSERT_NEAR(Value("stepcomp/bv.ww.in", step, -1, -1, 1), 7.0, 1e-9);
        }
        ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "regenerant1"), acid));
        pagetest::Idle();
        for (int step : {2, 1})
        {
            SCOPED_TRACE(step);
            EXPECT_EQ(ModuleProject()->FindDetail("stepcomp/rm", step, -1, -1, 1)->GetStringValue(), acid);
            EXPECT_NEAR(Value("stepcomp/bv.ww.in", step, -1, -1, 1), 7.0, 1e-9);
            EXPECT_NEAR(Number(Inner(CurrentPage())->FindField("stepcomp/bv.ww.in", step, 1)), 7.0, 1e-9);
        }
    }
    for (const wxString& error : pagetest::Record().handlerErrors)
        ADD_FAILURE() << error;
}

// Opening the resins page gives each column's resin its column's type (a stored type with
// trailing blanks is that type and stays as stored) and the catalogue's swelling of the resin.
TEST_F(CpPages, ResinsPageOpensWithTheColumnsTypesAndSwelling)
{
    StartPlant("Polisher resin types");
    ASSERT_FALSE(HasFatalFailure());
    struct Case
    {
        int step, component;
        const char* stored;
        const char* opened;
    };
    const Case cases[] = {{2, 1, "SAC  ", "SAC  "}, {1, 1, "SBA", "SAC"}, {1, 2, "", "SBA"}};
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    for (const Case& c : cases)
    {
        ModuleProject()->FindDetail("compcomp/resin.type", c.step, 1, 1, c.component)->SetValue(wxString(c.stored));
        ModuleProject()->FindDetail("compcomp/sr", c.step, 1, 1, c.component)->SetValue(9.5);
    }
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.step) + " " + std::to_string(c.component));
        EXPECT_EQ(ModuleProject()->FindDetail("compcomp/resin.type", c.step, 1, 1, c.component)->GetStringValue(),
                  c.opened);
        const wxString resin = ModuleProject()->FindDetail("compcomp/resin.name", c.step, 1, 1, c.component)->GetStringValue();
        const DetailData sr = Settings::GetSetting("CP", "sr", "-", resin.ToStdString(), "-");
        ASSERT_TRUE(sr.IsOk()) << resin;
        EXPECT_DOUBLE_EQ(Value("compcomp/sr", c.step, 1, 1, c.component), sr.GetDoubleValue());
    }
}

TEST_F(CpPages, ResinsPageChoicesBringTheirCatalogueValues)
{
    StartPlant("Polisher resin choices");
    ASSERT_FALSE(HasFatalFailure());
    auto setting = [](const char* name, const char* regenerant, const char* resin) {
        const DetailData d = Settings::GetSetting("CP", name, regenerant, resin, "-");
        return d.IsOk() ? d.GetDoubleValue() : NAN;
    };

    // The caustic: a project that held another one takes caustic soda at its own values (the
    // design refuses the caustic it does not know until then).
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    for (const char* key : {"stepcomp/rmb", "stepcomp/konz.d", "stepcomp/konz.a1", "stepcomp/reg.temp"})
        ModuleProject()->FindDetail(key, 1, -1, -1, 2)->SetValue(1.0);
    ModuleProject()->FindDetail("stepcomp/rm", 1, -1, -1, 2)->SetValue(wxString("KOH"));
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "regenerant2"), "NaOH"));
    pagetest::Idle();
    pagetest::Record().Clear();
    EXPECT_EQ(ModuleProject()->FindDetail("stepcomp/rm", 1, -1, -1, 2)->GetStringValue(), "NaOH");
    const std::pair<const char*, const char*> caustic[] = {{"stepcomp/rmb", "rmb.init"},
                                                           {"stepcomp/konz.d", "konzd.init"},
                                                           {"stepcomp/konz.a1", "konza1.init"},
                                                           {"stepcomp/reg.temp", "reg.temp.init"}};
    for (const auto& [key, name] : caustic)
    {
        ASSERT_FALSE(std::isnan(setting(name, "NaOH", "-"))) << name;
        EXPECT_NEAR(Value(key, 1, -1, -1, 2), setting(name, "NaOH", "-"), 1e-9) << key;
    }
    // The caustic's temperature: from freezing point upwards, never warmer than the catalogue's
    // range for the anion resin (a plain mixed bed keeps the range's lower end as well); a
    // warmer one is refused and the temperature stays.
    {
        const DetailData range = Settings::GetSetting("CP", "reg.temp.init", "NaOH", "-", "-");
        ASSERT_TRUE(range.HasMinValue() && range.HasMaxValue());
        ASSERT_GT(range.GetMinValue(), 2.0);
        ASSERT_LT(range.GetMaxValue(), 95.0);
        struct Typed
        {
            const char* text;
            double stored;
            bool refused;
        };
        for (const Typed& t : {Typed{"2", 2.0, false}, Typed{"0", 0.0, false}, Typed{"95", 0.0, true},
                               Typed{"30", 30.0, false}})
        {
            SCOPED_TRACE(t.text);
            pagetest::Record().Clear();
            pagetest::TypeAndEnter(Inner(CurrentPage())->FindField("stepcomp/reg.temp", 1, 2), t.text);
            pagetest::Idle();
            EXPECT_NEAR(Value("stepcomp/reg.temp", 1, -1, -1, 2), t.stored, 1e-9);
            EXPECT_EQ(!pagetest::Record().messages.empty(), t.refused);
        }
        pagetest::Record().Clear();
    }
    // The caustic chosen again is no new one: an engineer's level stays.
    pagetest::TypeAndEnter(Inner(CurrentPage())->FindField("stepcomp/rmb", 1, 2), "100");
    pagetest::Idle();
    ASSERT_NEAR(Value("stepcomp/rmb", 1, -1, -1, 2), 100.0, 1e-9);
    ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "regenerant2"), "NaOH"));
    pagetest::Idle();
    EXPECT_NEAR(Value("stepcomp/rmb", 1, -1, -1, 2), 100.0, 1e-9);

    // Resins: each column's new resin with its swelling rate and a safety factor of 1.
    struct ResinCase
    {
        const char* choice;
        int step, component;
        const char* resin;
    };
    for (const ResinCase& c : {ResinCase{"primary.resin", 2, 1, "Polycat SAC 8 macro"},
                               ResinCase{"resin1", 1, 1, "MB SAC macro 1"},
                               ResinCase{"resin2", 1, 2, "MB SBA type 1 macro 1"}})
    {
        SCOPED_TRACE(c.resin);
        wxWindow* safety = Inner(CurrentPage())->FindField("compcomp/sf", c.step, c.component);
        ASSERT_NE(safety, nullptr);
        pagetest::TypeAndEnter(safety, "1.4");
        pagetest::Idle();
        ASSERT_NEAR(Value("compcomp/sf", c.step, 1, 1, c.component), 1.4, 1e-12);
        ModuleProject()->FindDetail("compcomp/sr", c.step, 1, 1, c.component)->SetValue(99.0);
        ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), c.choice), c.resin));
        pagetest::Idle();
        EXPECT_EQ(ModuleProject()->FindDetail("compcomp/resin.name", c.step, 1, 1, c.component)->GetStringValue(),
                  c.resin);
        EXPECT_NEAR(Value("compcomp/sf", c.step, 1, 1, c.component), 1.0, 1e-12);
        ASSERT_FALSE(std::isnan(setting("sr", "-", c.resin)));
        EXPECT_NEAR(Value("compcomp/sr", c.step, 1, 1, c.component), setting("sr", "-", c.resin), 1e-12);
        // The resin chosen again is no new one: a safety factor given since stays.
        pagetest::TypeAndEnter(safety, "1.4");
        pagetest::Idle();
        ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), c.choice), c.resin));
        pagetest::Idle();
        EXPECT_NEAR(Value("compcomp/sf", c.step, 1, 1, c.component), 1.4, 1e-12);
    }
    // The bed's gel resin again: the macroporous one has no capacity with sulphuric acid.
    ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "resin1"), "MB SAC gel 1"));
    pagetest::Idle();
    // The anion resin sets the permissible silica.
    // A resin is only taken: the project's status and the highest it reached stay.
    ModuleProject()->FindDetail("step/wqsio2.info", 1)->SetValue(0.5);
    ModuleProject()->ResetStatus(5);
    ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "resin2"), "MB SBA type 1 gel 1"));
    pagetest::Idle();
    EXPECT_EQ(ModuleProject()->GetStatus(), 5);
    EXPECT_EQ(ModuleProject()->GetHighStatus(), 5);
    EXPECT_NEAR(Value("step/wqsio2.info", 1), setting("wqsio2.init", "-", "MB SBA type 1 gel 1"), 1e-12);
    // It is held in mg/l and shown in ppb, as its row's unit says.
    EXPECT_NEAR(Number(Inner(CurrentPage())->FindField("step/wqsio2.info", 1)),
                1000.0 * setting("wqsio2.init", "-", "MB SBA type 1 gel 1"), 1e-6);
    // The anion resin's silica is also the least the field takes, in the unit it shows.
    {
        auto* v = dynamic_cast<DoubleValidator*>(Inner(CurrentPage())->FindField("step/wqsio2.info", 1)->GetValidator());
        ASSERT_NE(v, nullptr);
        EXPECT_NEAR(v->GetMinValue(), 1000.0 * setting("wqsio2.init", "-", "MB SBA type 1 gel 1"), 1e-6);
    }

    // Portions: 30 % in the first dilution leaves 70 % for the second, in both cation columns;
    // the Enter sets the project and its highest status back to this page.
    ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "regenerant1"), "H2SO4"));
    pagetest::Idle();
    for (int step : {2, 1})
    {
        SCOPED_TRACE(step);
        ASSERT_TRUE(ModuleProject()->FindDetail("stepcomp/progressive", step, -1, -1, 1)->GetBoolValue());
        ModuleProject()->ResetStatus(5);
        pagetest::TypeAndEnter(Inner(CurrentPage())->FindField("stepcomp/konz.a1.portion", step, 1), "30");
        pagetest::Idle();
        EXPECT_EQ(ModuleProject()->GetStatus(), 2);
        EXPECT_EQ(ModuleProject()->GetHighStatus(), 2);
        EXPECT_NEAR(Value("stepcomp/konz.a1.portion", step, -1, -1, 1), 30.0, 1e-9);
        EXPECT_NEAR(Value("stepcomp/konz.a2.portion", step, -1, -1, 1), 70.0, 1e-9);
        EXPECT_NEAR(Number(Inner(CurrentPage())->FindField("stepcomp/konz.a2.portion", step, 1)), 70.0, 1e-9);
        EXPECT_EQ(pagetest::Shown(Inner(CurrentPage())->FindField("stepcomp/konz.a2.portion", step, 1)), "70");
    }
    // Cycle rinse on and off: the bed's and the primary filter's fast-rinse fields show the
    // catalogue's volume for each, over what was typed; the project takes it with the page's next
    // transfer (here an Enter), not at the click.
    for (const bool rinse : {true, false})
    {
        SCOPED_TRACE(rinse);
        for (int step : {1, 2})
        {
            pagetest::TypeAndEnter(Inner(CurrentPage())->FindField("step/bv.fast.in", step), "7");
            pagetest::Idle();
            ASSERT_NEAR(Value("step/bv.fast.in", step), 7.0, 1e-9);
        }
        pagetest::SetChecked(pagetest::FindByName(CurrentPage(), "cyclerinse"), rinse);
        pagetest::Idle();
        EXPECT_EQ(ModuleProject()->FindDetail("step/cyclerinse", 1)->GetBoolValue(), rinse);
        const double volume = setting(rinse ? "bv.fast.cycle.init" : "bv.fast.init", "-", "-");
        for (int step : {1, 2})
        {
            EXPECT_NEAR(Number(Inner(CurrentPage())->FindField("step/bv.fast.in", step)), volume, 1e-6) << step;
            EXPECT_NEAR(Value("step/bv.fast.in", step), 7.0, 1e-9) << step;
        }
        DesignWithEnter();
        for (int step : {1, 2})
            EXPECT_NEAR(Value("step/bv.fast.in", step), volume, 1e-9) << step;
    }
    // The regeneration type puts later pages back to be calculated where they were reached: a
    // parallel one from this page on, a serial one from the filter page on; neutralisation
    // always from this page on.
    struct StatusCase
    {
        int control;
        long reached, expected;
    };
    for (const StatusCase& c : {StatusCase{10061, 5, 3}, StatusCase{10060, 5, 2}, StatusCase{10062, 3, 3},
                                StatusCase{10060, 3, 3}, StatusCase{10072, 5, 2}})
    {
        SCOPED_TRACE(c.control);
        ModuleProject()->ResetStatus(c.reached);
        wxWindow* control = pagetest::FindById(CurrentPage(), c.control);
        ASSERT_NE(control, nullptr);
        auto* check = dynamic_cast<wxCheckBox*>(control);
        pagetest::SetChecked(control, check ? !check->GetValue() : true);
        pagetest::Idle();
        EXPECT_EQ(ModuleProject()->GetStatus(), c.expected);
        EXPECT_EQ(ModuleProject()->GetHighStatus(), c.expected);
    }
    Screenshot("resins-and-regenerants-choices");
    for (const wxString& error : pagetest::Record().handlerErrors)
        ADD_FAILURE() << error;
}

// Each resin column offers the resins rated for the feed water's temperature. A stored resin
// not offered gives way to the default one; a column none of whose resins stands the water offers
// none and is left without a resin.
TEST_F(CpPages, ResinsPageOffersTheResinsRatedForTheFeedTemperature)
{
    StartPlant("Polisher feed temperature");
    ASSERT_FALSE(HasFatalFailure());
    // The scenario's condensate is cooled to what the bed's anion resin stands.
    EXPECT_DOUBLE_EQ(ModuleProject()->FindLiquidDetail("liquid/temp", 0)->GetDoubleValue(), 60.0);
    const char* const sac = "MB SAC gel 1\nMB SAC macro 1\n";
    const char* const sba = "MB SBA type 1 gel 1\nMB SBA type 1 macro 1\n";
    const char* const primary = "Polycat SAC 8\nPolycat SAC 8 macro\n";
    struct Column
    {
        const char* choice;
        int step, component;
        const char* stored;
    };
    const Column columns[] = {{"primary.resin", 2, 1, "Polycat SAC 8 macro"},
                              {"resin1", 1, 1, "No such resin"},
                              {"resin2", 1, 2, ""}};
    struct Case
    {
        double temperature;
        bool primaryFilter;
        const char* offered[3]; // the resins each column offers
        const char* opened[3];  // the resin each column opens with
    };
    const Case cases[] = {
        {60.0, true, {primary, sac, sba}, {"Polycat SAC 8 macro", "MB SAC gel 1", "MB SBA type 1 gel 1"}},
        {90.0, true, {primary, sac, ""}, {"Polycat SAC 8 macro", "MB SAC gel 1", ""}},
        {125.0, true, {"", "", ""}, {"", "", ""}},
        // The primary filter's column is filled whether or not the filter runs.
        {125.0, false, {"", "", ""}, {"", "", ""}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.temperature << " C" << (c.primaryFilter ? "" : ", no primary filter"));
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        for (long liquid : {0L, 1L})
            ModuleProject()->FindLiquidDetail("liquid/temp", liquid)->SetValue(c.temperature);
        ModuleProject()->FindDetail("arrangement/use.primary.cation")->SetValue(c.primaryFilter);
        for (const Column& col : columns)
            ModuleProject()->FindDetail("compcomp/resin.name", col.step, 1, 1, col.component)->SetValue(wxString(col.stored));
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        pagetest::Idle();
        for (int i = 0; i < 3; ++i)
        {
            const Column& col = columns[i];
            SCOPED_TRACE(col.choice);
            auto* choice = dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), col.choice));
            ASSERT_NE(choice, nullptr);
            EXPECT_EQ(Offered(choice), c.offered[i]);
            EXPECT_EQ(choice->GetStringSelection(), c.opened[i]);
            EXPECT_EQ(ModuleProject()->FindDetail("compcomp/resin.name", col.step, 1, 1, col.component)->GetStringValue(),
                      c.opened[i]);
        }
        if (c.temperature > 100.0 && c.primaryFilter)
            Screenshot("resins-and-regenerants-unrated-resins");
    }
    // A running primary filter without a resin is reported by the calculation, and nothing else.
    for (const auto& e : pagetest::Record().handlerErrors)
        EXPECT_EQ(e, "Calculation: Primary cation filter: no resin is chosen.");
}

// While the primary filter runs, the page opens with the permissible conductivity and resistivity
// of the bed's cation resin and the silica of its anion resin, whatever they held; a bed's cation
// resin chosen then leaves them. The bed's resin bounds the permissible resistivity from above and
// the conductivity from below, neither on the other side.
TEST_F(CpPages, ResinsPageOpensWithTheBedsPermissibleEndPoint)
{
    StartPlant("Polisher permissible end point");
    ASSERT_FALSE(HasFatalFailure());
    auto setting = [](const char* name, const wxString& resin) {
        return Settings::GetSetting("CP", name, "-", resin.ToStdString(), "-").GetDoubleValue();
    };
    auto resin = [&](int k) { return ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, k)->GetStringValue(); };
    for (bool primary : {false, true})
    {
        SCOPED_TRACE(primary ? "with the primary filter" : "without it");
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        ModuleProject()->FindDetail("arrangement/use.primary.cation")->SetValue(primary);
        for (const char* key : {"step/wqws.info", "step/wqlf.info", "step/wqsio2.info"})
            ModuleProject()->FindDetail(key, 1)->SetValue(0.5);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        const double r = setting("wqws.init", resin(1));
        ASSERT_GT(r, 0.0);
        EXPECT_DOUBLE_EQ(Value("step/wqws.info", 1), r);
        EXPECT_DOUBLE_EQ(Value("step/wqlf.info", 1), 1.0 / r);
        EXPECT_DOUBLE_EQ(Value("step/wqsio2.info", 1), setting("wqsio2.init", resin(2)));
        EXPECT_NEAR(MaximumOf(Inner(CurrentPage())->FindField("step/wqws.info", 1)), r, 1e-9);
        EXPECT_DOUBLE_EQ(MinimumOf(Inner(CurrentPage())->FindField("step/wqws.info", 1)), 0.0);
        // The permissible conductivity is bounded below by the bed's purest water only: a
        // primary filter's resin may give a higher one.
        EXPECT_NEAR(MinimumOf(Inner(CurrentPage())->FindField("step/wqlf.info", 1)), 1.0 / r, 1e-9);
        EXPECT_GE(MaximumOf(Inner(CurrentPage())->FindField("step/wqlf.info", 1)), 99999.0);
    }
    // The primary filter runs: the bed's cation resin chosen anew leaves the permissible values.
    ModuleProject()->FindDetail("step/wqws.info", 1)->SetValue(0.5);
    auto* bed = pagetest::FindByName(CurrentPage(), "resin1");
    ASSERT_TRUE(pagetest::Choose(bed, "MB SAC macro 1"));
    pagetest::Idle();
    EXPECT_EQ(resin(1), "MB SAC macro 1");
    EXPECT_DOUBLE_EQ(Value("step/wqws.info", 1), 0.5);
}

// The resin, acid, progressive regeneration and adopted end point chosen on the sample are
// marked, asked for at Close, saved and found again after reopening.
TEST_F(CpPages, ResinsPageChoicesAreSavedAndFoundAfterReopening)
{
    ASSERT_NE(OpenSample("CP"), 0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    pagetest::ExpectResinsPageChoicesSaved(*this);
}
