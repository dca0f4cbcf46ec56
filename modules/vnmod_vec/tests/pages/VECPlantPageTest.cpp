// The check's plant parameter page: the installed geometry and freeboard, the limits of the
// check catalogue, manual operating capacities, a lift bed and what an Enter rates.
#include "VECPagesFixture.h"

namespace
{

// A check catalogue whose plant limits differ from the shipped one: diameters of 100 to 200 mm
// (every real vessel lies above), strong-acid resins loaded at up to 5 bed volumes an hour, and
// no wall thickness range at all.
void ChangeCheckLimits(const std::string& name, Setting& row)
{
    if (name == "d.limit")
    {
        row.vminval = 100.0;
        row.vmaxval = 200.0;
    }
    else if (name == "svb.limit.sac")
        row.vmaxval = 5.0;
    else if (name == "ds.limit")
        row = Setting{};
}

// The check's plant page reads its limits from the check's own catalogue rows: the installed
// vessel's typed diameter is held to them, a changed catalogue moves them (in the units shown),
// the stored diameter and the rated specific flow rate outside them are shown in the range
// colour and flagged in the project, and a missing limit setting is named on the page.
// The check's plant and filter pages: an Enter in a field as it shows stores nothing, marks
// nothing and rates nothing; an Enter after a changed value does all three.
TEST_F(VecPages, DimensioningPagesRateOnlyWhatAnEnterChanged)
{
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    struct Case
    {
        const char* page;
        const char* field;
        double added; // to the shown value, for the changed Enter
    };
    for (const Case& c : {Case{"Plant parameter", "project/qbrutto", -10.0},
                          Case{"Filter dimensioning", "compartment/h.cyl", 100.0}})
    {
        SCOPED_TRACE(std::string(c.page) + ": " + c.field);
        ASSERT_NE(ChoosePage(c.page), nullptr) << Errors();
        wxWindow* field = pagetest::FindByName(CurrentPage(), c.field);
        ASSERT_NE(field, nullptr);
        // The cycle the rating gives the installed line.
        DetailData* result = Check()->FindDetail("project/lz");
        ASSERT_NE(result, nullptr);
        ExpectOnlyAChangedEnterCounts(field, wxString::Format("%g", pagetest::ShownNumber(field) + c.added), *result);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    }
}

TEST_F(VecPages, PlantLimitsComeFromTheCheckCatalogueAndColourWhatLiesOutside)
{
    const std::vector<int> ids = Import();
    ASSERT_FALSE(ids.empty());
    ASSERT_NE(Open(ids.back()), nullptr);
    ASSERT_NE(Check(), nullptr);
    ASSERT_EQ(Check()->GetModuleType(), "VEC");
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    auto field = [this](const char* key) { return pagetest::FindByName(CurrentPage(), key); };
    auto validator = [&](const char* key) {
        wxWindow* f = field(key);
        return f ? dynamic_cast<DoubleValidator*>(f->GetValidator()) : nullptr;
    };
    auto number = [](wxWindow* f) {
        double v = NAN;
        pagetest::Shown(f).ToCDouble(&v);
        return v;
    };
    ASSERT_NE(validator("filter/d"), nullptr);
    EXPECT_DOUBLE_EQ(validator("filter/d")->GetMinValue(), 400.0);
    EXPECT_DOUBLE_EQ(validator("filter/d")->GetMaxValue(), 4000.0);
    const double stored = Value("filter/d", 1, 1);
    ASSERT_GT(stored, 200.0);
    // A diameter or wall typed outside the range is taken as the limit it passes.
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(field("filter/d"), "5000");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), 4000.0);
    EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
    pagetest::TypeAndEnter(field("filter/d"), wxString::FromCDouble(stored));
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), stored);
    const DetailData wall = Settings::GetSetting("VEC", "ds.limit", "-", "-", "-");
    ASSERT_TRUE(wall.IsOk());
    pagetest::TypeAndEnter(field("filter/ds"), "70");
    EXPECT_DOUBLE_EQ(Value("filter/ds", 1, 1), wall.GetMaxValue());

    moduletest::EditedSettings catalogue("VEC", ChangeCheckLimits);
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr) << Errors();
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    auto* diameter = dynamic_cast<VtTextCtrl*>(field("filter/d"));
    ASSERT_NE(diameter, nullptr);
    EXPECT_DOUBLE_EQ(validator("filter/d")->GetMaxValue(), 200.0);
    EXPECT_DOUBLE_EQ(number(diameter), stored);
    EXPECT_EQ(diameter->GetBackgroundColour(), wxColour(255, 160, 144));
    EXPECT_EQ(Check()->FindDetail("filter/d", 1, 1)->GetRangeFlag(), 1);
    // The strong-acid resin's specific flow rate, a result of the rating, lies above 5 1/h.
    auto* flow = dynamic_cast<VtTextCtrl*>(field("compcomp/svb"));
    ASSERT_NE(flow, nullptr);
    EXPECT_DOUBLE_EQ(validator("compcomp/svb")->GetMaxValue(), 5.0);
    EXPECT_GT(number(flow), 5.0);
    EXPECT_EQ(flow->GetBackgroundColour(), wxColour(255, 160, 144));
    EXPECT_EQ(Check()->FindDetail("compcomp/svb", 1, 1, 1, 1)->GetRangeFlag(), 1);
    // An edit elsewhere keeps the stored diameter.
    pagetest::TypeAndEnter(field("filter/ds.gum"), "4");
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), stored);
    // The limits follow the units: in US units 200 mm stand as 7.874 in, and back in metric
    // units as 200 mm again.
    for (const auto& [system, maximum] : {std::pair{"us", 7.874}, std::pair{"iso", 200.0}})
    {
        SwitchUnits(system);
        ASSERT_NE(validator("filter/d"), nullptr) << system;
        EXPECT_NEAR(validator("filter/d")->GetMaxValue(), maximum, 1e-3) << system;
    }
    // No wall thickness range in the catalogue: named on the page, the wall taken as typed.
    EXPECT_NE(pagetest::AllLabels(CurrentPage()).Find("ds.limit"), wxNOT_FOUND);
    pagetest::TypeAndEnter(field("filter/ds"), "70");
    EXPECT_DOUBLE_EQ(Value("filter/ds", 1, 1), 70.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    EXPECT_TRUE(Screenshot("limits-out-of-range"));
}

// The plant page judges each rated figure on the side its limit names only: the specific flow
// rate, the silica and organic loads and the fouling index above their maxima (a figure below 0
// is not coloured or flagged), the caustic per silica below its minimum, the cross-flow velocity
// and the bed depth on both sides.
TEST_F(VecPages, PlantResultsAreJudgedOnlyOnTheSidesTheirLimitsName)
{
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    struct Case
    {
        const char* key;
        const char* resin;
        std::size_t field; // of the row's fields, the cation column's first
        bool below, above; // the sides judged
        double outside;    // a figure beyond the side not judged (or the lower one)
    };
    for (const Case& c : {Case{"compcomp/svb", "SAC", 0, false, true, -1.0},
                          Case{"compcomp/svb", "SBA", 1, false, true, -1.0},
                          Case{"compcomp/sio2spec", "SBA", 0, false, true, -0.5},
                          Case{"compcomp/tocspec", "SBA", 0, false, true, -0.5},
                          Case{"compcomp/fouling.index", "SBA", 0, false, true, -0.5},
                          Case{"compcomp/rmbsio2spec", "SBA", 0, true, false, 2e6},
                          Case{"filter/v", "SAC", 0, true, true, -1.0},
                          Case{"compartment/sh.max", "SBA", 1, true, true, -1.0}})
    {
        SCOPED_TRACE(std::string(c.key) + " " + c.resin);
        const auto fields = pagetest::FindAllNamed<VtTextCtrl>(CurrentPage(), c.key);
        ASSERT_GT(fields.size(), c.field);
        VtTextCtrl* field = fields[c.field];
        const int flags = FlagsOf(field);
        EXPECT_EQ((flags & Validator::MinCheck) != 0, c.below);
        EXPECT_EQ((flags & Validator::MaxCheck) != 0, c.above);
        const auto at = ComponentOf(Check(), c.resin);
        const wxString key = c.key;
        DetailData* d = key.StartsWith("filter/")        ? Check()->FindDetail(key, at[0], at[1])
                        : key.StartsWith("compartment/") ? Check()->FindDetail(key, at[0], at[1], at[2])
                                                         : Check()->FindDetail(key, at[0], at[1], at[2], at[3]);
        ASSERT_NE(d, nullptr);
        d->SetValue(c.outside);
        CurrentPage()->TransferDetailsToWindow();
        const bool judged = c.outside < 0.0 ? c.below : c.above;
        EXPECT_EQ(d->GetRangeFlag(), judged ? (c.outside < 0.0 ? -1 : 1) : 0);
        EXPECT_EQ(field->GetBackgroundColour() == wxColour(128, 192, 255), judged && c.outside < 0.0);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The check's catalogue holds the compartment count a filter starts with, one compartment within
// one to five, and the plant page reads it as it is built: without the row the page names it.
TEST_F(VecPages, PlantPageReadsTheStartCompartmentCountOfTheCheck)
{
    const DetailData start = Settings::GetSetting("VEC", "compartmentcount.init", "-", "-", "-");
    ASSERT_TRUE(start.IsOk());
    EXPECT_EQ(start.GetLongValue(), 1);
    EXPECT_DOUBLE_EQ(start.GetMinValue(), 1.0);
    EXPECT_DOUBLE_EQ(start.GetMaxValue(), 5.0);

    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    EXPECT_EQ(pagetest::AllLabels(CurrentPage()).Find("compartmentcount.init"), wxNOT_FOUND);

    moduletest::EditedSettings catalogue("VEC", [](const std::string& name, Setting& row) {
        if (name == "compartmentcount.init")
            row = Setting{};
    });
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr) << Errors();
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    EXPECT_NE(pagetest::AllLabels(CurrentPage()).Find("compartmentcount.init"), wxNOT_FOUND);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The diameter fields of an installed line are numbered per side, first and second: the only
// vessel of a side is its second, whichever resin it holds.
TEST_F(VecPages, OnlyDiameterFieldOfASideIsItsSecond)
{
    ASSERT_NE(NewArrangedLine("Weak-base anion alone",
                              [](wxWindow* page) { pagetest::SetChecked(pagetest::FindById(page, 10334), true); },
                              {"6000", "8000"}, "100"),
              nullptr)
        << Errors();
    ASSERT_EQ(Check()->FindDetail("arrangement/cap.config.a")->GetStringValue(), "WBA");
    VtPanel* plant = ChoosePage("Plant parameter");
    ASSERT_NE(plant, nullptr) << Errors();
    for (int id : {10506, 10508})
    {
        wxWindow* field = pagetest::FindById(plant, id);
        ASSERT_NE(field, nullptr) << id;
        EXPECT_EQ(field->GetName(), "filter/d") << id;
    }
    for (int id : {10505, 10507})
        EXPECT_EQ(pagetest::FindById(plant, id), nullptr) << id;
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The anion step's silica, caustic-per-silica, organic and fouling rows show their figure for
// every line: a weak-base anion alone shows the figures the rating stores at its one resin (which
// both places of its step name), the silica load held to its catalogue maximum as on any other
// line.
TEST_F(VecPages, WeakBaseAnionAloneShowsItsSilicaAndFoulingFigures)
{
    ASSERT_NE(NewArrangedLine("Weak-base anion alone",
                              [](wxWindow* page) { pagetest::SetChecked(pagetest::FindById(page, 10334), true); },
                              {"6000", "8000"}, "100"),
              nullptr)
        << Errors();
    ASSERT_EQ(Check()->FindDetail("arrangement/cap.config.a")->GetStringValue(), "WBA");
    VtPanel* plant = ChoosePage("Plant parameter");
    ASSERT_NE(plant, nullptr) << Errors();
    const auto wba = ComponentOf(Check(), "WBA");
    for (const char* key :
         {"compcomp/sio2spec", "compcomp/rmbsio2spec", "compcomp/tocspec", "compcomp/fouling.index"})
    {
        SCOPED_TRACE(key);
        const auto fields = pagetest::FindAllNamed<VtTextCtrl>(plant, key);
        ASSERT_EQ(fields.size(), 1u);
        const DetailData* d = Check()->FindDetail(key, wba[0], wba[1], wba[2], wba[3]);
        ASSERT_NE(d, nullptr);
        EXPECT_NEAR(pagetest::ShownNumber(fields[0]), d->GetDoubleValue(), 1e-5 * (1.0 + std::fabs(d->GetDoubleValue())));
    }
    const DetailData limit = Settings::GetSetting("VEC", "sio2spec.limit2", "-", "-", "-");
    ASSERT_TRUE(limit.IsOk());
    EXPECT_NEAR(pagetest::MaximumOf(pagetest::FindByName(plant, "compcomp/sio2spec")),
                UnitSystemManager::FromISO("g/l", Check()->GetUnitSystemDisplay().ToStdString(),
                                           limit.GetDoubleValue()),
                1e-9);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// An installed vessel's freeboard: a bed backwashed outside its vessel ("UC", "WS") in whole
// millimetres held to its resin's range, the others to two decimals without one.
TEST_F(VecPages, InstalledFreeboardFollowsHowTheBedIsBackwashed)
{
    auto arrange = [](wxWindow* page)
    {
        pagetest::Choose(pagetest::FindById(page, 10351), "Counter-current regeneration, compacted bed");
        pagetest::Choose(pagetest::FindById(page, 10352), "Counter-current regeneration, blocked bed");
    };
    ASSERT_NE(NewArrangedLine("Freeboard", arrange, {"6000", "8000"}, "100"), nullptr) << Errors();
    ASSERT_EQ(Check()->FindDetail("arrangement/cap.process.c")->GetStringValue(), "UC");
    ASSERT_EQ(Check()->FindDetail("arrangement/cap.process.a")->GetStringValue(), "GG");
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr) << Errors();
    const std::vector<wxWindow*> freeboard = RowCells("Freeboard", 2);
    ASSERT_EQ(freeboard.size(), 2u);
    const DetailData sac = Settings::GetSetting("VEC", "h.fb.ratio.limit.sac", "-", "-", "-");
    ASSERT_TRUE(sac.IsOk());
    EXPECT_NEAR(pagetest::MinimumOf(freeboard[0]), sac.GetMinValue(), 1e-9);
    EXPECT_NEAR(pagetest::MaximumOf(freeboard[0]), sac.GetMaxValue(), 1e-9);
    auto decimals = [](wxWindow* field)
    {
        const wxString text = pagetest::Shown(field);
        const int point = text.Find('.');
        return point == wxNOT_FOUND ? 0 : static_cast<int>(text.length()) - point - 1;
    };
    EXPECT_EQ(decimals(freeboard[0]), 0) << pagetest::Shown(freeboard[0]);
    EXPECT_EQ(decimals(freeboard[1]), 2) << pagetest::Shown(freeboard[1]);
    // An inert "UC" cation beside a "GG" anion: both inert totals, " QT61" 75 pixels wide and
    // " QT69" 80.
    const std::pair<const char*, int> totals[] = {{"project/vol.inert.total", 75},
                                                  {"project/vol.inert.total.uc", 80}};
    for (const auto& [key, width] : totals)
    {
        wxWindow* total = pagetest::FindByName(CurrentPage(), key);
        ASSERT_NE(total, nullptr) << key;
        EXPECT_EQ(total->GetMinSize().x, total->FromDIP(width)) << key;
    }
    // Their names are the page's static texts, in bold.
    for (const char* name : {" QT61", " QT69"})
    {
        wxWindow* label = pagetest::FindByLabel(CurrentPage(), name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->GetId(), wxID_STATIC) << name;
        EXPECT_EQ(label->GetFont().GetWeight(), wxFONTWEIGHT_BOLD) << name;
    }
    // Each total's line is a box of its own in the cation column, centred on its row; its name
    // and field stand in it as the fields of the other boxes do.
    for (const auto& [name, key] : {std::pair<const char*, const char*>{" QT61", "project/vol.inert.total"},
                                    {" QT69", "project/vol.inert.total.uc"}})
    {
        SCOPED_TRACE(name);
        wxWindow* label = pagetest::FindByLabel(CurrentPage(), name);
        wxWindow* total = pagetest::FindByName(CurrentPage(), key);
        ASSERT_NE(label, nullptr);
        ASSERT_NE(total, nullptr);
        wxSizer* line = label->GetContainingSizer();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(total->GetContainingSizer(), line);
        for (wxWindow* inLine : {label, total})
        {
            EXPECT_EQ(line->GetItem(inLine)->GetFlag(), wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP);
            EXPECT_EQ(line->GetItem(inLine)->GetBorder(), inLine->FromDIP(3));
        }
        wxSizerItem* box = nullptr;
        for (wxSizerItem* item : total->GetParent()->GetSizer()->GetChildren())
            if (item->IsSizer())
                if (wxSizerItem* grid = item->GetSizer()->GetItem(line))
                    box = grid;
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetFlag(), wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT);
        EXPECT_EQ(box->GetBorder(), total->FromDIP(3));
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The installed line's strong-acid filter shows its geometry to six significant digits, the other
// filters in the design's formats (diameter in whole millimetres, walls to two significant
// digits); a project opened without manual input keeps no manual operating capacity.
TEST_F(VecPages, PlantPageShowsTheInstalledGeometryAndKeepsNoManualCapacityWithoutManualInput)
{
    const std::vector<int> ids = Import();
    ASSERT_FALSE(ids.empty());
    ASSERT_NE(Open(ids.back()), nullptr);
    ASSERT_NE(Check(), nullptr);
    // The sample line: one strong-acid cation filter (step 1), one strong-base anion filter
    // (step 2), a resin each.
    struct Case
    {
        const char* detail;
        double stored;
        const char* cationShown;
        const char* anionShown;
    };
    const Case cases[] = {
        {"filter/d", 1600.7, "1600.7", "1601"},
        {"filter/ds", 12.25, "12.25", "12"},
        {"filter/ds.gum", 3.125, "3.125", "3.1"},
    };
    for (const Case& c : cases)
        for (int step : {1, 2})
            Check()->FindDetail(c.detail, step, 1)->SetValue(c.stored);
    Check()->FindDetail("project/nk.manual.overwrite")->SetValue(false);
    for (int step : {1, 2})
        Check()->FindDetail("compcomp/nk.init", step, 1, 1, 1)->SetValue(1.2);

    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    for (int step : {1, 2})
        EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", step, 1, 1, 1), 0.0) << step;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.detail);
        std::vector<VtTextCtrl*> fields;
        for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(CurrentPage()))
            if (field->GetName() == c.detail)
                fields.push_back(field);
        ASSERT_EQ(fields.size(), 2u);
        EXPECT_EQ(pagetest::Shown(fields[0]), c.cationShown);
        EXPECT_EQ(pagetest::Shown(fields[1]), c.anionShown);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// An installed polisher's cycle time is shown only; a negative one is shown as 0 and that 0 is
// taken back with the page's next entry, even one that changes no field, which rates the line
// anew.
TEST_F(VecPages, InstalledPolisherCycleBelowZeroIsTakenBackAsZeroWithTheNextEntry)
{
    NewLineWithPolisher("Polisher cycle");
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    ASSERT_TRUE(TypeThreeResinsAndFlow()) << Errors();
    VtPanel* plant = ChoosePage("Plant parameter");
    ASSERT_NE(plant, nullptr) << Errors();
    std::vector<VtTextCtrl*> cycles;
    for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(plant))
        if (field->GetName() == "step/lz")
            cycles.push_back(field);
    ASSERT_EQ(cycles.size(), 3u);
    EXPECT_FALSE(cycles[2]->IsEditable());
    // The polisher is the line's third step.
    DetailData* cycle = Check()->FindDetail("step/lz", 3);
    ASSERT_NE(cycle, nullptr);
    const double rated = cycle->GetDoubleValue();
    ASSERT_GT(rated, 0.0);
    EXPECT_EQ(pagetest::Shown(cycles[2]), wxString::Format("%.2f", rated));
    cycle->SetValue(-5.0);
    plant->TransferDetailsToWindow();
    EXPECT_EQ(pagetest::Shown(cycles[2]), "0.00");
    wxWindow* diameter = pagetest::FindByName(plant, "filter/d");
    ASSERT_NE(diameter, nullptr);
    pagetest::TypeAndEnter(diameter, pagetest::Shown(diameter));
    pagetest::Idle();
    EXPECT_NEAR(cycle->GetDoubleValue(), rated, 1e-9 * rated);
    EXPECT_EQ(pagetest::Shown(cycles[2]), wxString::Format("%.2f", rated));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// Under manual input an operating capacity typed on the plant page (in the units shown) is the
// resin's manual capacity, which the rating of the installed line takes; switched off, every
// manual capacity is cleared and the fields no longer take an entry.
TEST_F(VecPages, ManualOperatingCapacityIsRatedAndClearedWithTheSwitch)
{
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    Check()->FindDetail("project/nk.manual.overwrite")->SetValue(false);
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    const double calculated = Value("compcomp/nk", 1, 1, 1, 1);
    const double factor = Value("compcomp/sf.init", 1, 1, 1, 1);
    ASSERT_GT(calculated, 0.0);
    ASSERT_GT(factor, 1.0);
    // The sample line's strong-acid resin (position 1) and strong-base resin (position 3).
    auto* sac = dynamic_cast<VtTextCtrl*>(pagetest::FindById(CurrentPage(), 10516));
    ASSERT_NE(sac, nullptr);
    EXPECT_NE(pagetest::FindById(CurrentPage(), 10518), nullptr);
    EXPECT_EQ(pagetest::FindById(CurrentPage(), 10515), nullptr);
    EXPECT_FALSE(sac->IsEditable());
    pagetest::SetChecked(pagetest::FindById(CurrentPage(), 10514), true);
    pagetest::Idle();
    sac = dynamic_cast<VtTextCtrl*>(pagetest::FindById(CurrentPage(), 10516));
    ASSERT_NE(sac, nullptr);
    EXPECT_TRUE(sac->IsEditable());
    for (const auto& [system, typed] : {std::pair{"iso", "1.2"}, std::pair{"us", "25"}})
    {
        SCOPED_TRACE(system);
        SwitchUnits(system);
        sac = dynamic_cast<VtTextCtrl*>(pagetest::FindById(CurrentPage(), 10516));
        ASSERT_NE(sac, nullptr);
        pagetest::TypeAndEnter(sac, typed);
        pagetest::Idle();
        double number = 0.0;
        wxString(typed).ToCDouble(&number);
        const double iso = UnitSystemManager::ToISO("eq/l", system, number);
        EXPECT_NEAR(Value("compcomp/nk.init", 1, 1, 1, 1), iso, 1e-9 * iso);
        EXPECT_NEAR(Value("compcomp/nk", 1, 1, 1, 1), iso, 1e-6 * iso);
        EXPECT_EQ(pagetest::Shown(pagetest::FindById(CurrentPage(), 10516)), typed);
    }
    SwitchUnits("iso");
    pagetest::SetChecked(pagetest::FindById(CurrentPage(), 10514), false);
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", 1, 1, 1, 1), 0.0);
    // Calculated again, without the margin that switching manual input on took out.
    EXPECT_DOUBLE_EQ(Value("compcomp/sf.init", 1, 1, 1, 1), 1.0);
    EXPECT_NEAR(Value("compcomp/nk", 1, 1, 1, 1), calculated * factor, 1e-6 * calculated);
    sac = dynamic_cast<VtTextCtrl*>(pagetest::FindById(CurrentPage(), 10516));
    ASSERT_NE(sac, nullptr);
    EXPECT_FALSE(sac->IsEditable());
    pagetest::TypeAndEnter(sac, "2");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", 1, 1, 1, 1), 0.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The operating-capacity fields report Enter whether or not manual input is on, and stay
// enabled. Without manual input they are read-only and no handler of the page hears their Enter
// (nothing stored, marked or calculated); under manual input they are editable, and an Enter
// there always dimensions the plant, while only a capacity that changed marks the project and
// sets the status back to the page's.
TEST_F(VecPages, OperatingCapacityEnterIsTakenOnlyUnderManualInputAndCountsOnlyAChange)
{
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    Check()->FindDetail("project/nk.manual.overwrite")->SetValue(false);
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    // The sample line's strong-acid (position 1) and strong-base (position 3) resins.
    const int ids[] = {10516, 10518};
    auto capacity = [&](int id) { return dynamic_cast<VtTextCtrl*>(pagetest::FindById(CurrentPage(), id)); };
    // Whether a handler takes an Enter in the field (the event as the field sends it).
    auto taken = [](VtTextCtrl* field) {
        wxCommandEvent enter(wxEVT_TEXT_ENTER, field->GetId());
        enter.SetEventObject(field);
        enter.SetString(field->GetValue());
        return field->GetEventHandler()->ProcessEvent(enter);
    };
    DetailData* rated = Check()->FindDetail("compcomp/nk", 1, 1, 1, 1);
    ASSERT_NE(rated, nullptr);
    for (const bool manual : {false, true, false})
    {
        SCOPED_TRACE(manual ? "manual input" : "calculated");
        if (Check()->FindDetail("project/nk.manual.overwrite")->GetBoolValue() != manual)
        {
            pagetest::SetChecked(pagetest::FindById(CurrentPage(), 10514), manual);
            pagetest::Idle();
        }
        for (int id : ids)
        {
            VtTextCtrl* field = capacity(id);
            ASSERT_NE(field, nullptr) << id;
            EXPECT_TRUE(field->HasFlag(wxTE_PROCESS_ENTER)) << id;
            EXPECT_TRUE(field->IsEnabled()) << id;
            EXPECT_EQ(field->IsEditable(), manual) << id;
            EXPECT_EQ(taken(field), manual) << id;
            pagetest::Idle();
        }
        if (!manual)
        {
            const double shown = rated->GetDoubleValue();
            for (int id : ids)
            {
                const EnterEffect effect = EnterIn(capacity(id), wxString(), *rated);
                EXPECT_FALSE(effect.calculated) << id;
                EXPECT_FALSE(effect.marked) << id;
                EXPECT_TRUE(effect.statusKept) << id;
                EXPECT_TRUE(effect.stored.empty()) << id << effect.stored;
                rated->SetValue(shown);
            }
            EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", 1, 1, 1, 1), 0.0);
            continue;
        }
        EXPECT_TRUE(Screenshot("plant-manual-input"));
        // A later page had been reached: an Enter that changes nothing keeps its status (and
        // stores nothing beyond the rating it runs again).
        Check()->SetStatus(7);
        const std::vector<wxString> before = pagetest::StoredForm(*Check());
        const EnterEffect same = EnterIn(capacity(10516), wxString(), *rated);
        EXPECT_TRUE(same.calculated);
        EXPECT_FALSE(same.marked);
        EXPECT_TRUE(same.statusKept);
        const wxString differences = pagetest::StoredDifferences(before, pagetest::StoredForm(*Check()));
        EXPECT_TRUE(differences.empty()) << differences;
        Check()->SetStatus(7);
        const EnterEffect typed = EnterIn(capacity(10516), "1.5", *rated);
        EXPECT_TRUE(typed.calculated);
        EXPECT_TRUE(typed.marked);
        EXPECT_FALSE(typed.statusKept);
        EXPECT_EQ(Check()->GetStatus(), 4);
        EXPECT_FALSE(typed.stored.empty());
        EXPECT_NEAR(Value("compcomp/nk.init", 1, 1, 1, 1), UnitSystemManager::ToISO("eq/l", "iso", 1.5), 1e-12);
    }
    EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", 1, 1, 1, 1), 0.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A lift bed holding the strong-acid resin alone is rated from the one volume the resins page
// offers for it (the filter's second compartment): both chambers carry that bed, and the line's
// cycle comes from it without a volume asked for the first compartment.
TEST_F(VecPages, LiftBedOfTheStrongResinAloneIsRatedFromItsEnteredVolume)
{
    ASSERT_NE(NewArrangedLine("Lift bed rated",
                              [](wxWindow* page) { pagetest::Choose(pagetest::FindById(page, 10351), "Lift bed"); },
                              {"4000", "6000"}, "100"),
              nullptr)
        << Errors();
    ASSERT_EQ(Check()->FindDetail("arrangement/cap.process.c")->GetStringValue(), "LB");
    EXPECT_DOUBLE_EQ(Value("compcomp/vol.total", 1, 1, 2, 1), 4000.0);
    EXPECT_DOUBLE_EQ(Value("compcomp/vol.total", 1, 1, 1, 1), 0.0);
    pagetest::Record().Clear();
    VtPanel* plant = ChoosePage("Plant parameter");
    ASSERT_NE(plant, nullptr) << Errors();
    // Rated again from the plant page, which lists what the rating says.
    pagetest::TypeAndEnter(pagetest::FieldAfterLabel(plant, "Gross flow rate"), "100");
    pagetest::Idle();
    for (auto* t : pagetest::FindAll<wxStaticText>(CurrentPage()))
        EXPECT_FALSE(t->GetLabel().Contains("installed resin volume")) << t->GetLabel();
    // The bed of 4 m3 is regenerated and bought once; the cycle is the shorter of the two lines'.
    EXPECT_NEAR(Value("step/vol.total", 1), 4000.0, 1e-9);
    ASSERT_GT(Value("step/lz", 1), 0.0) << Errors();
    ASSERT_GT(Value("step/lz", 2), 0.0) << Errors();
    EXPECT_NEAR(Value("project/lz"), std::min(Value("step/lz", 1), Value("step/lz", 2)), 1e-9 * Value("project/lz"));
    EXPECT_NEAR(Value("project/wbrutto"), 100.0 * Value("project/lz"), 1e-6 * Value("project/wbrutto"));
    EXPECT_DOUBLE_EQ(Value("compcomp/vol.total", 1, 1, 2, 1), 4000.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    EXPECT_TRUE(Screenshot("plant-parameter-lift-bed"));
}

// A lift bed holding the strong-acid resin alone shows its lower chamber under the weak resin's
// place in the per-compartment rows: its resin volume, bed depth and pressure loss; so does an
// anion lift bed holding the strong-base resin alone.
TEST_F(VecPages, LiftBedShowsItsLowerChamberUnderTheWeakResinsPlace)
{
    ASSERT_NE(NewArrangedLine("Lift bed",
                              [](wxWindow* page) { pagetest::Choose(pagetest::FindById(page, 10351), "Lift bed"); },
                              {"4000", "6000"}, "100"),
              nullptr)
        << Errors();
    ASSERT_EQ(Check()->FindDetail("arrangement/cap.process.c")->GetStringValue(), "LB");
    VtPanel* plant = ChoosePage("Plant parameter");
    ASSERT_NE(plant, nullptr) << Errors();
    for (const char* row : {"compcomp/vol.deliver", "compartment/sh.max", "compartment/dpmax"})
    {
        SCOPED_TRACE(row);
        std::vector<VtTextCtrl*> fields;
        for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(plant))
            if (field->GetName() == row)
                fields.push_back(field);
        // Both chambers of the cation's bed, then the anion's resin.
        ASSERT_EQ(fields.size(), 3u);
        EXPECT_EQ(fields[0]->GetContainingSizer(), fields[1]->GetContainingSizer());
        EXPECT_NE(fields[1]->GetContainingSizer(), fields[2]->GetContainingSizer());
        EXPECT_LT(fields[0]->GetScreenPosition().x, fields[1]->GetScreenPosition().x);
    }

    ASSERT_NE(NewArrangedLine("Lift beds",
                              [](wxWindow* page) {
                                  pagetest::Choose(pagetest::FindById(page, 10351), "Lift bed");
                                  pagetest::Choose(pagetest::FindById(page, 10352), "Lift bed");
                              },
                              {"4000", "6000"}, "100"),
              nullptr)
        << Errors();
    ASSERT_EQ(Check()->FindDetail("arrangement/cap.process.a")->GetStringValue(), "LB");
    plant = ChoosePage("Plant parameter");
    ASSERT_NE(plant, nullptr) << Errors();
    for (const char* row : {"compcomp/vol.deliver", "compartment/sh.max", "compartment/dpmax"})
    {
        SCOPED_TRACE(std::string("both lift beds: ") + row);
        std::vector<VtTextCtrl*> fields;
        for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(plant))
            if (field->GetName() == row)
                fields.push_back(field);
        ASSERT_EQ(fields.size(), 4u);
        EXPECT_EQ(fields[2]->GetContainingSizer(), fields[3]->GetContainingSizer());
        EXPECT_NE(fields[1]->GetContainingSizer(), fields[2]->GetContainingSizer());
        EXPECT_LT(fields[2]->GetScreenPosition().x, fields[3]->GetScreenPosition().x);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// An entry on the check's plant page that rates the installed line anew does so under the busy
// cursor: the catalogue is read while the cursor shows it, and it is back once the Enter is done.
TEST_F(VecPages, PlantPageRatesAnEnteredVesselUnderTheBusyCursor)
{
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    VtPanel* plant = ChoosePage("Plant parameter");
    ASSERT_NE(plant, nullptr) << Errors();
    wxWindow* diameter = nullptr;
    for (int id : {10505, 10506, 10507, 10508, 10513})
        if (!diameter)
            if (wxWindow* w = pagetest::FindById(plant, id); w && w->IsEnabled())
                diameter = w;
    ASSERT_NE(diameter, nullptr);
    const double typed = std::round(pagetest::ShownNumber(diameter)) + 50.0;
    ASSERT_TRUE(std::isfinite(typed));
    auto busy = std::make_shared<std::vector<bool>>();
    {
        moduletest::ChangedSettings catalogue(DatabaseAccess::Get(), "VEC",
                                              [busy](const std::string&, const std::string&, const std::string&,
                                                     const std::string&, Setting&) { busy->push_back(wxIsBusy()); });
        pagetest::TypeAndEnter(diameter, wxString::FromCDouble(typed));
        pagetest::Idle();
    }
    EXPECT_DOUBLE_EQ(pagetest::ShownNumber(diameter), typed) << Errors();
    EXPECT_NE(std::find(busy->begin(), busy->end(), true), busy->end()) << busy->size() << " reads";
    EXPECT_FALSE(wxIsBusy());
    EXPECT_EQ(Check()->GetStatus(), 4);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A filter count typed above the side's largest is taken as that largest, one below the least as
// the least, one within the range as typed; an emptied count is refused (the program takes no
// value nobody typed) and the count stays as it was.
TEST_F(VecPages, PlantFilterCountsTypedOutsideTheirRangeAreTakenAsTheLimit)
{
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    std::vector<VtTextCtrl*> counts;
    for (VtTextCtrl* f : pagetest::FindAll<VtTextCtrl>(CurrentPage()))
        if (f->GetName() == "filter/count" && f->IsEnabled())
            counts.push_back(f);
    ASSERT_FALSE(counts.empty());
    VtTextCtrl* count = counts.front();
    auto* range = dynamic_cast<IntegerValidator*>(count->GetValidator());
    ASSERT_NE(range, nullptr);
    const double least = double(range->GetMinValue()), largest = double(range->GetMaxValue());
    ASSERT_LT(least + 1.0, largest);
    struct Case
    {
        wxString typed;
        double taken;
    };
    const Case cases[] = {{wxString::Format("%d", int(largest) + 3), largest},
                          {wxString::Format("%d", int(least) - 1), least},
                          {wxString::Format("%d", int(least) + 1), least + 1.0},
                          {wxString(), least + 1.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.typed.utf8_string()));
        pagetest::TypeAndEnter(count, c.typed);
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(pagetest::ShownNumber(count), c.taken);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}


// The check's plant page binds its fields in the order the installed line is read: the manual
// input switch as the grid is built, the pressure losses, then resin by resin its filter and its
// figures (a compound side's overrun and consumption after its weak resin), the polisher with its
// filter, figures, cycle and capacity, the anion step's silica and organic figures, and last the
// line's flow with the cation and anion cycles and capacities.
TEST_F(VecPages, PlantPageBindsItsFieldsResinByResin)
{
    const std::string filter = "filter/count compartment/count filter/d filter/ds filter/ds.gum filter/v ";
    const std::string figures = "compcomp/resin.type compcomp/resin.name compcomp/vol.total compcomp/ia compcomp/il "
                                "compcomp/ik compcomp/nk compcomp/svb compcomp/vol.deliver compartment/sh.max ";
    const std::string compound = "compcomp/overrun step/rmb step/rb.th ";
    const std::string anion = "compcomp/sio2spec compcomp/rmbsio2spec compcomp/tocspec compcomp/fouling.index ";
    const std::string totals = "project/qbrutto step/lz step/lz step/wbrutto step/wbrutto ";
    enum Line
    {
        CationAndAnion,
        Full,     // weak and strong resins in two filters on both sides and a polisher
        LiftBed,  // the strong cation resin alone in a lift bed: its lower chamber's place is bound first
        Multistep // one vessel: only the anion filter has fields, the polisher its cycle and capacity
    };
    struct Case
    {
        Line line;
        std::string order;
    };
    const std::string switchAndLosses = "project/nk.manual.overwrite compartment/dpmax compartment/dpmax ";
    const Case cases[] = {
        {CationAndAnion, switchAndLosses + filter + figures + filter + figures + anion + totals},
        {Full, "project/nk.manual.overwrite filter/dpmax filter/dpmax filter/dpmax filter/dpmax filter/dpmax " + filter +
                   figures + compound + filter + figures + filter + figures + compound + filter + figures + filter +
                   figures + "step/lz step/wbrutto " + anion + totals},
        {LiftBed, switchAndLosses + "compartment/dpmax compcomp/vol.deliver compartment/sh.max " + filter + figures +
                      filter + figures + anion + totals},
        {Multistep, switchAndLosses + "compartment/dpmax " + figures + filter + figures + figures +
                        "step/lz step/wbrutto " + anion + totals},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        switch (c.line)
        {
        case CationAndAnion:
            ASSERT_NE(NewCationAnionLine("Plant binding order, two vessels", 0), nullptr) << Errors();
            break;
        case Full:
            ASSERT_NE(NewFullLineWithPolisher("Plant binding order", "500"), nullptr) << Errors();
            break;
        case LiftBed:
            ASSERT_NE(NewArrangedLine(
                          "Plant binding order, lift bed",
                          [](wxWindow* page) { pagetest::Choose(pagetest::FindById(page, 10351), "Lift bed"); },
                          {"4000", "6000"}, "100"),
                      nullptr)
                << Errors();
            break;
        case Multistep:
            ASSERT_NE(NewArrangedLine(
                          "Plant binding order, multistep",
                          [](wxWindow* page) { pagetest::SetChecked(pagetest::FindById(page, 10302), true); },
                          {"2400", "6000", "100"}, "100"),
                      nullptr)
                << Errors();
            break;
        }
        VtPanel* wrapper = ChoosePage("Plant parameter");
        ASSERT_NE(wrapper, nullptr) << Errors();
        auto* page = dynamic_cast<DetailPage*>(pagetest::FindByClassName(wrapper, "VECPlantPanel"));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(BindingOrder(*page), c.order);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    }
}

} // namespace
