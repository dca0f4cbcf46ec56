// The demineralization plant parameter page: its columns per step, the compound step rows held to
// the catalogue settings they name, the limits and colours, and what an Enter or an opening
// dimensions.
#include "VEPagesFixture.h"

namespace
{

// A catalogue whose plant limits differ from the shipped one: diameters of 100 to 200 mm (every
// real vessel lies above), a silica load limit of 0.01 g/l, and no wall thickness range at all.
void ChangePlantLimits(const std::string& name, Setting& row)
{
    if (name == "d.limit")
    {
        row.vminval = 100.0;
        row.vmaxval = 200.0;
    }
    else if (name == "sio2spec.limit2")
        row.vdefault = "0.01";
    else if (name == "ds.limit")
        row = Setting{};
}

// A compound cation step (weak and strong acid cation regenerated in series) before a strong
// base anion: the plant page shows the processes, the initial and actual overrun and regenerant
// ratio, the silica, organic and fouling rows, and holds each to the catalogue setting it names;
// an initial overrun typed outside them is taken as the limit it passes, the cation step's
// initial ratio is taken as typed and marked, one inside them taken. The fields keep the window numbers other
// parts of the program know them by.
TEST_F(VePages, CompoundStepRowsAreHeldToTheCatalogueSettingsTheyName)
{
    VtPanel* page = NewLinePlantPage("Compound step", {10312, 10331});
    ASSERT_EQ(Text("arrangement/cap.config.c"), "WAC-SAC");
    ASSERT_NE(page, nullptr) << Errors();

    EXPECT_EQ(ById(10505), pagetest::FindByName(page, "filter/d"));
    EXPECT_EQ(ById(10515), pagetest::FindByName(page, "compcomp/nk"));
    EXPECT_EQ(ById(10514), pagetest::FindByLabel(page, "Manual input"));
    EXPECT_EQ(ById(10520), pagetest::FindByLabel(page, "Calculate diameter"));
    const std::string processC = Text("arrangement/cap.process.c").utf8_string();
    auto* process = dynamic_cast<wxTextCtrl*>(pagetest::FindByName(page, "process"));
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->GetValue(),
              wxGetTranslation(wxString::FromUTF8(MasterDatabase::GetProcessDescription("VE", processC))));
    const bool cover = processC == "GG" || processC == "RB" || Text("arrangement/cap.process.a") == "GG" ||
                       Text("arrangement/cap.process.a") == "RB";
    EXPECT_EQ(pagetest::FindByLabel(page, "Max. bed depth (excl. cover)") != nullptr, cover);

    // The catalogue's rows, each for the regenerant, resin and process it names (a process's row
    // before the one for every process).
    auto setting = [](const std::string& name, const std::string& regenerant = "-", const std::string& resin = "-",
                      const std::string& process = "-") {
        DetailData d = Settings::GetSetting("VE", name, regenerant, resin, process);
        if (!d.IsOk())
            d = Settings::GetSetting("VE", name, regenerant, resin, "-");
        if (!d.IsOk())
            d = Settings::GetSetting("VE", name, regenerant, "-", "-");
        EXPECT_TRUE(d.IsOk()) << name;
        return d;
    };
    const std::string rm = Text("step/rm", 1).utf8_string();
    const std::string level = processC == "GS" ? processC : "-";
    const std::string sba = Text("compcomp/resin.name", 2, 1, 1, 1).utf8_string();
    ASSERT_FALSE(sba.empty());
    struct Limits
    {
        const char* key;
        double minimum, maximum;
    };
    const Limits rows[] = {
        {"stepcomp/overrun.init", 0.0, setting("overrun.limit").GetMaxValue()},
        {"step/rmb", setting("rmb.init", rm, "-", level).GetMinValue(),
         setting("rmb.limit.high", rm, "-", processC).GetDoubleValue()},
        {"step/rb.th.init", setting("rmf.init", rm, "-", level).GetMinValue(),
         setting("rmf.init", rm, "-", level).GetMaxValue()},
        {"step/rb.th", setting("rmf.init", rm, "-", level).GetMinValue(),
         setting("rmf.init", rm, "-", level).GetMaxValue()},
        {"compcomp/sio2spec", 0.0, setting("sio2spec.limit2").GetDoubleValue()},
        {"compcomp/rmbsio2spec", setting("sio2spec.factor").GetDoubleValue(), 999999.0},
        {"compcomp/tocspec", 0.0, setting("toc.limit", "-", sba).GetDoubleValue()},
        {"compcomp/fouling.index", 0.0, setting("fouling.limit", "-", sba).GetDoubleValue()},
        {"compcomp/svb", 0.0, setting("svb.limit.wac").GetMaxValue()},
        {"filter/v", setting("v.max.init", "-", "-", processC).GetMinValue(),
         setting("v.max.init", "-", "-", processC).GetMaxValue()},
        {"filter/ds", setting("ds.limit").GetMinValue(), setting("ds.limit").GetMaxValue()},
        {"filter/ds.gum", setting("ds.gum.init").GetMinValue(), setting("ds.gum.init").GetMaxValue()},
        {"compartment/sh.max", setting("sh.limit").GetMinValue(), setting("sh.limit").GetMaxValue()},
    };
    for (const Limits& row : rows)
    {
        SCOPED_TRACE(row.key);
        wxWindow* field = pagetest::FindByName(page, row.key);
        ASSERT_NE(field, nullptr);
        auto* limits = dynamic_cast<DoubleValidator*>(field->GetValidator());
        ASSERT_NE(limits, nullptr);
        EXPECT_GT(row.maximum, row.minimum);
        EXPECT_DOUBLE_EQ(limits->GetMinValue(), row.minimum);
        EXPECT_DOUBLE_EQ(limits->GetMaxValue(), row.maximum);
    }

    // The pressure loss of each of the cation side's two filters, of the anion resin's compartment.
    ASSERT_NE(pagetest::FindByName(page, "filter/dpmax"), nullptr);
    EXPECT_NEAR(Number(pagetest::FindByName(page, "filter/dpmax")), Value("filter/dpmax", 1, 1), 0.005);
    ASSERT_NE(pagetest::FindByName(page, "compartment/dpmax"), nullptr);
    EXPECT_NEAR(Number(pagetest::FindByName(page, "compartment/dpmax")), Value("compartment/dpmax", 2, 1, 1), 0.005);

    // The initial overrun of the weak resin: a typed value above its range is taken as the
    // range's upper end, silently. The cation step's initial regenerant ratio outside its range
    // is taken as typed, in the range colour and flagged in the project.
    auto overrunOf = [this](double wanted) {
        bool found = false;
        for (int k = 1; k <= 2; ++k)
            found = found || std::abs(Value("stepcomp/overrun.init", 1, -1, -1, k) - wanted) < 1e-9;
        return found;
    };
    const double overrunLimit = setting("overrun.limit").GetMaxValue();
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(pagetest::FindByName(page, "stepcomp/overrun.init"), "150");
    pagetest::Idle();
    EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
    EXPECT_TRUE(overrunOf(overrunLimit));
    EXPECT_DOUBLE_EQ(Number(pagetest::FindByName(page, "stepcomp/overrun.init")), overrunLimit);
    // Three figures in the row's cell: the two overrun fields are narrow and still show their
    // figures whole (the limit of 100 % as "100.00").
    ASSERT_EQ(pagetest::Shown(pagetest::FindByName(page, "stepcomp/overrun.init")), "100.00");
    for (const char* key : {"stepcomp/overrun.init", "compcomp/overrun"})
    {
        SCOPED_TRACE(key);
        auto* field = dynamic_cast<wxTextCtrl*>(pagetest::FindByName(page, key));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->GetSize().x, page->FromDIP(50));
        const int room = guitest::EntryTextAreaWidth(field);
        ASSERT_GT(room, 0);
        for (const wxString& text : {pagetest::Shown(field), wxString("100.00")})
            EXPECT_LE(field->GetTextExtent(text).x, room) << text;
    }
    pagetest::ScrollIntoView(pagetest::FindByName(page, "stepcomp/overrun.init"));
    EXPECT_TRUE(Screenshot("plant-parameter-overrun"));
    pagetest::TypeAndEnter(pagetest::FindByName(page, "stepcomp/overrun.init"), "-3");
    EXPECT_TRUE(overrunOf(0.0));
    pagetest::TypeAndEnter(pagetest::FindByName(page, "stepcomp/overrun.init"), "20");
    EXPECT_TRUE(overrunOf(20.0));
    {
        wxWindow* ratio = pagetest::FindByName(page, "step/rb.th.init");
        const double lowest = setting("rmf.init", rm, "-", level).GetMinValue();
        ASSERT_GT(lowest, 50.0);
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(ratio, "50");
        pagetest::Idle();
        EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
        EXPECT_DOUBLE_EQ(Value("step/rb.th.init", 1), 50.0);
        EXPECT_EQ(Number(ratio), 50.0);
        EXPECT_EQ(ratio->GetBackgroundColour(), NumericValidator::BelowMinimumColour());
        EXPECT_EQ(Ve()->FindDetail("step/rb.th.init", 1, -1, -1, -1)->GetRangeFlag(), -1);
        pagetest::TypeAndEnter(ratio, "130");
        EXPECT_EQ(Number(ratio), 130.0);
        EXPECT_EQ(Ve()->FindDetail("step/rb.th.init", 1, -1, -1, -1)->GetRangeFlag(), 0);
    }
    EXPECT_DOUBLE_EQ(Value("step/rb.th.init", 1), 130.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    pagetest::ScrollIntoView(pagetest::FindByName(page, "step/rb.th.init"));
    EXPECT_TRUE(Screenshot("plant-parameter-compound"));
}

// A compound anion step (weak and strong base anion regenerated in series): an initial
// regenerant ratio typed outside the regenerant's range is taken as the limit it passes, and the
// actual ratio is shown within that range, as the limit it passes, while the project keeps what
// the design found.
void NarrowRegenerantRatios(const std::string& name, Setting& row)
{
    if (name == "rmf.init")
    {
        row.vminval = 100.0;
        row.vmaxval = 101.0;
    }
}

TEST_F(VePages, AnionCompoundStepHoldsItsRatiosToTheRegenerantsRange)
{
    // The ratio's unit "% Th." reads the same in every unit system: no unit lookup misses it.
    pagetest::StandardErrorCapture standardError;
    VtPanel* page = NewLinePlantPage("Anion compound step", {10332});
    ASSERT_EQ(Text("arrangement/cap.config.a"), "WBA-SBA");
    ASSERT_NE(page, nullptr) << Errors();
    const int anion = 2;
    wxWindow* initial = pagetest::FindByName(page, "step/rb.th.init");
    ASSERT_NE(initial, nullptr);
    auto* limits = dynamic_cast<DoubleValidator*>(initial->GetValidator());
    ASSERT_NE(limits, nullptr);
    const double lowest = limits->GetMinValue(), highest = limits->GetMaxValue();
    ASSERT_LT(lowest, highest);
    struct Typed
    {
        std::string text;
        double taken;
    };
    for (const Typed& t : {Typed{"1", lowest}, Typed{"9999", highest}})
    {
        SCOPED_TRACE(t.text);
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(initial, t.text);
        pagetest::Idle();
        EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
        EXPECT_DOUBLE_EQ(Value("step/rb.th.init", anion), t.taken);
        EXPECT_DOUBLE_EQ(Number(initial), t.taken);
    }
    const double actual = Value("step/rb.th", anion);
    ASSERT_GT(actual, 101.0);

    moduletest::EditedSettings catalogue("VE", NarrowRegenerantRatios);
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr) << Errors();
    page = ChoosePage("Plant parameter");
    ASSERT_NE(page, nullptr) << Errors();
    wxWindow* shown = pagetest::FindByName(page, "step/rb.th");
    ASSERT_NE(shown, nullptr);
    ASSERT_GT(Value("step/rb.th", anion), 101.0);
    EXPECT_DOUBLE_EQ(Number(shown), 101.0);
    EXPECT_EQ(Ve()->FindDetail("step/rb.th", anion, -1, -1, -1)->GetRangeFlag(), 0);
    // The stored initial ratio outside the new range is shown as stored, in the range colour.
    wxWindow* stored = pagetest::FindByName(page, "step/rb.th.init");
    EXPECT_DOUBLE_EQ(Number(stored), highest);
    EXPECT_EQ(stored->GetBackgroundColour(), NumericValidator::AboveMaximumColour());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    const std::string written = standardError.Take();
    EXPECT_EQ(written.find("Unit not found"), std::string::npos) << written;
}

// Enter on the plant page takes every field of the page; only a changed value dimensions the
// plant and marks the project. An Enter that changes nothing shows the page again and leaves the
// results, the status and the project's changed mark as they were.
TEST_F(VePages, PlantPageEnterThatChangesNothingDimensionsNothing)
{
    OpenSample("VE");
    ASSERT_NE(Ve(), nullptr);
    VtPanel* page = ChoosePage("Plant parameter");
    ASSERT_NE(page, nullptr) << Errors();
    // Diameters and walls as the user gives them (the dimensioning would work them out).
    pagetest::SetChecked(pagetest::FindByLabel(page, "Calculate diameter"), false);
    const double load = Value("compcomp/il", 1, 1, 1, 1);
    ASSERT_GT(load, 0.0);
    DetailData* result = Ve()->FindDetail("compcomp/il", 1, 1, 1, 1);
    ASSERT_NE(result, nullptr);
    for (const char* key : {"filter/ds", "project/qbrutto", "project/lz"})
    {
        SCOPED_TRACE(key);
        wxWindow* field = pagetest::FindByName(CurrentPage(), key);
        ASSERT_NE(field, nullptr);
        // A result no dimensioning would give: it stays while nothing is dimensioned.
        result->SetValue(-1.0);
        Ve()->SetChanged(false);
        const long status = Ve()->GetStatus();
        pagetest::Record().Clear();
        pagetest::PressEnter(field);
        EXPECT_DOUBLE_EQ(result->GetDoubleValue(), -1.0);
        EXPECT_FALSE(Ve()->GetChanged());
        EXPECT_EQ(Ve()->GetStatus(), status);
        // The page shows the project again.
        EXPECT_EQ(Number(pagetest::FindByName(CurrentPage(), "compcomp/il")), -1.0);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    }
    // A wall typed without Enter is taken by an Enter in another field, which then dimensions.
    const double wall = Value("filter/ds", 1, 1);
    pagetest::Type(pagetest::FindByName(CurrentPage(), "filter/ds"), wxString::Format("%g", wall + 1.0));
    pagetest::PressEnter(pagetest::FindByName(CurrentPage(), "filter/ds.gum"));
    EXPECT_DOUBLE_EQ(Value("filter/ds", 1, 1), wall + 1.0);
    EXPECT_NEAR(result->GetDoubleValue(), load, 1e-6 * load);
    EXPECT_TRUE(Ve()->GetChanged());
    EXPECT_TRUE(Panel()->IsProjectChanged());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// Opening the plant page marks the plant as dimensioned ("project/ds.check"), however it was
// stored; the mark is no change the window would ask to save.
TEST_F(VePages, OpeningThePlantPageMarksThePlantDimensioned)
{
    OpenSample("VE");
    ASSERT_NE(Ve(), nullptr);
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr) << Errors();
    ExpectChoosingMarks("Plant parameter", "project/ds.check", true);
}

// The design line's plant page shows its figures framed: every figure it only shows is a
// right-aligned rich-text field with a static border, every text (component, resin) a framed
// read-only field, and the line's cycle time an entry with a sunken border.
TEST_F(VePages, PlantPageFramesWhatItShowsAndSinksTheCycleTime)
{
    OpenSample("VE");
    ASSERT_NE(Ve(), nullptr);
    VtPanel* page = ChoosePage("Plant parameter");
    ASSERT_NE(page, nullptr) << Errors();
    int figures = 0, texts = 0;
    for (wxTextCtrl* field : pagetest::FindAll<wxTextCtrl>(page))
    {
        const long style = field->GetWindowStyleFlag();
        if (dynamic_cast<VtTextCtrl*>(field))
        {
            if (!(style & wxTE_READONLY))
                continue;
            ++figures;
            EXPECT_EQ(style & (wxTE_RIGHT | wxTE_RICH2 | wxBORDER_STATIC), wxTE_RIGHT | wxTE_RICH2 | wxBORDER_STATIC)
                << field->GetName();
        }
        else
        {
            ++texts;
            EXPECT_TRUE(field->HasFlag(wxTE_READONLY)) << field->GetName();
            EXPECT_TRUE(field->HasFlag(wxBORDER_STATIC)) << field->GetName();
        }
    }
    EXPECT_GT(figures, 0);
    // The processes, the components and the resins of the two steps.
    EXPECT_EQ(texts, 6);
    wxWindow* cycle = pagetest::FindByName(page, "project/lz");
    ASSERT_NE(cycle, nullptr);
    EXPECT_FALSE(cycle->HasFlag(wxTE_READONLY));
    EXPECT_TRUE(cycle->HasFlag(wxBORDER_SUNKEN));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// "Calculate diameter" switches whether the diameters are worked out and dimensions the plant at
// once, in both directions: the diameter fields become editable or read-only, the project is
// marked, and the project's status stays where the later pages left it (only "Manual input" and
// the fields are inputs that set it back).
TEST_F(VePages, CalculateDiameterDimensionsThePlantAndKeepsTheStatus)
{
    OpenSample("VE");
    ASSERT_NE(Ve(), nullptr);
    VtPanel* page = ChoosePage("Plant parameter");
    ASSERT_NE(page, nullptr) << Errors();
    wxWindow* box = ById(10520);
    ASSERT_NE(box, nullptr);
    DetailData* load = Ve()->FindDetail("compcomp/il", 1, 1, 1, 1);
    ASSERT_NE(load, nullptr);
    const double dimensioned = load->GetDoubleValue();
    ASSERT_GT(dimensioned, 0.0);
    for (const bool calculate : {false, true})
    {
        SCOPED_TRACE(calculate ? "on" : "off");
        Ve()->ResetStatus(8);
        Ve()->SetChanged(false);
        // A result no dimensioning gives: the switch replaces it.
        load->SetValue(-1.0);
        pagetest::Record().Clear();
        pagetest::SetChecked(box, calculate);
        EXPECT_EQ(Ve()->FindDetail("project/calculate.diameter")->GetBoolValue(), calculate);
        EXPECT_NEAR(load->GetDoubleValue(), dimensioned, 1e-9 * dimensioned);
        EXPECT_EQ(Ve()->GetStatus(), 8);
        EXPECT_TRUE(Ve()->GetChanged());
        auto* diameter = dynamic_cast<VtTextCtrl*>(pagetest::FindByName(CurrentPage(), "filter/d"));
        ASSERT_NE(diameter, nullptr);
        EXPECT_EQ(diameter->IsEditable(), !calculate);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    }
}

// A dimensioning that an entry on the plant page starts (a changed field, the "Manual input"
// switch) runs under the busy cursor: the catalogue is read while the cursor shows it. "Calculate
// diameter" dimensions at once without it. The cursor is back once each handler is done.
TEST_F(VePages, PlantPageDimensionsAnEntryUnderTheBusyCursor)
{
    OpenSample("VE");
    ASSERT_NE(Ve(), nullptr);
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    auto typedAbove = [this](const char* key, double added) {
        return [this, key, added] {
            wxWindow* field = pagetest::FindByName(CurrentPage(), key);
            ASSERT_NE(field, nullptr) << key;
            pagetest::TypeAndEnter(field, wxString::Format("%g", Number(field) + added));
        };
    };
    struct Case
    {
        const char* what;
        std::function<void()> act;
        bool busy;
    };
    const Case cases[] = {
        {"gross flow rate", typedAbove("project/qbrutto", 5.0), true},
        {"cycle time", typedAbove("project/lz", 1.0), true},
        {"wall thickness", typedAbove("filter/ds", 1.0), true},
        {"manual input on", [this] { pagetest::SetChecked(ById(10514), true); }, true},
        {"manual input off", [this] { pagetest::SetChecked(ById(10514), false); }, true},
        {"calculate diameter off", [this] { pagetest::SetChecked(ById(10520), false); }, false},
        {"calculate diameter on", [this] { pagetest::SetChecked(ById(10520), true); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        pagetest::Record().Clear();
        auto busy = std::make_shared<std::vector<bool>>();
        {
            moduletest::ChangedSettings catalogue(DatabaseAccess::Get(), "VE",
                                                  [busy](const std::string&, const std::string&, const std::string&,
                                                         const std::string&, Setting&) { busy->push_back(wxIsBusy()); });
            c.act();
            pagetest::Idle();
        }
        ASSERT_FALSE(busy->empty());
        EXPECT_EQ(std::find(busy->begin(), busy->end(), true) != busy->end(), c.busy) << busy->size() << " reads";
        EXPECT_FALSE(wxIsBusy());
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    }
}

// The plant page binds its fields in the order the line is read: the two switches and the
// pressure losses as the grid is built, then resin by resin its filter and its figures (a compound
// side's overrun and consumption after its weak resin), the polisher with its cycle and capacity,
// the anion step's silica and organic figures, and last the line's flow, cycle and capacity.
TEST_F(VePages, PlantPageBindsItsFieldsResinByResin)
{
    const std::string checks = "project/nk.manual.overwrite project/calculate.diameter ";
    const std::string filter = "filter/count compartment/count filter/d filter/ds filter/ds.gum filter/v ";
    const std::string figures = "compcomp/resin.type compcomp/resin.name compcomp/vol.total compcomp/ia compcomp/il "
                                "compcomp/ik compcomp/nk compcomp/svb compcomp/vol.deliver compartment/sh.max ";
    const std::string compound = "stepcomp/overrun.init compcomp/overrun step/rmb step/rb.th.init step/rb.th ";
    const std::string anion = "compcomp/sio2spec compcomp/rmbsio2spec compcomp/tocspec compcomp/fouling.index ";
    const std::string totals = "project/qbrutto project/lz project/wbrutto ";
    struct Case
    {
        const char* what;
        std::vector<int> boxes; // the arrangement's radios and boxes; none: the sample line
        bool ownCompartments;   // both sides' two resins in one vessel, each in a compartment of its own
        std::string order;
    };
    const Case cases[] = {
        {"cation and anion", {}, false,
         checks + "compartment/dpmax compartment/dpmax " + filter + figures + filter + figures + anion + totals},
        {"weak and strong resins in two filters on both sides and a polisher", {10312, 10332, 10340}, false,
         checks + "filter/dpmax filter/dpmax filter/dpmax filter/dpmax filter/dpmax " + filter + figures + compound +
             filter + figures + filter + figures + compound + filter + figures + filter + figures +
             "step/lz step/wbrutto " + anion + totals},
        // The weak resin's own compartment count comes before its figures, the vessel after them.
        {"weak and strong resins in one vessel on both sides", {10313, 10333}, true,
         checks + "compartment/dpmax compartment/dpmax compartment/dpmax compartment/dpmax compartment/count " +
             figures + compound + filter + figures + "compartment/count " + figures + compound + filter + figures +
             anion + totals},
        // A weak base alone has its filter where the strong base's would stand: after its figures.
        {"weak base alone", {10311, 10334}, false,
         checks + "compartment/dpmax compartment/dpmax " + filter + figures + figures + filter + anion + totals},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        VtPanel* wrapper = nullptr;
        if (c.boxes.empty())
        {
            OpenSample("VE");
            wrapper = ChoosePage("Plant parameter");
        }
        else
        {
            NewProject("VE", "Plant binding order");
            EnterFeed();
            ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
            for (int id : c.boxes)
                pagetest::SetChecked(ById(id), true);
            if (c.ownCompartments)
            {
                // The vessel regenerated upflow with its bed not layered: each resin in a
                // compartment of its own.
                for (int id : {10351, 10352})
                {
                    auto* process = dynamic_cast<wxChoice*>(ById(id));
                    ASSERT_NE(process, nullptr);
                    process->SetSelection(1);
                    wxCommandEvent chosen(wxEVT_CHOICE, id);
                    chosen.SetEventObject(process);
                    chosen.SetInt(1);
                    process->GetEventHandler()->ProcessEvent(chosen);
                }
                for (int id : {10319, 10329})
                    pagetest::SetChecked(ById(id), false);
            }
            VtPanel* resins = ChoosePage("Resins and regenerants");
            ASSERT_NE(resins, nullptr) << Errors();
            pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "50");
            pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "10");
            wrapper = ChoosePage("Plant parameter");
            if (c.ownCompartments)
                for (const char* side : {"c", "a"})
                {
                    EXPECT_EQ(Text((std::string("arrangement/cap.process.") + side).c_str()), "UC") << side;
                    EXPECT_FALSE(Ve()->FindDetail(std::string("arrangement/cap.layered.bed.") + side)->GetBoolValue())
                        << side;
                }
        }
        ASSERT_NE(wrapper, nullptr) << Errors();
        auto* page = dynamic_cast<DetailPage*>(pagetest::FindByClassName(wrapper, "VEPlantPanel"));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(BindingOrder(*page), c.order);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    }
}

// The dimensioning pages: an Enter in a field as it shows stores nothing, marks nothing and
// calculates nothing; an Enter after a changed value does all three.
TEST_F(VePages, DimensioningPagesCalculateOnlyWhatAnEnterChanged)
{
    OpenSample("VE");
    ASSERT_NE(Ve(), nullptr);
    struct Case
    {
        const char* page;
        const char* field;
        double added; // to the shown value, for the changed Enter
        const char* result;
        int step, filter, compartment, component;
    };
    const Case cases[] = {
        {"Plant parameter", "project/lz", 1.0, "compcomp/il", 1, 1, 1, 1},
        {"Plant parameter", "project/qbrutto", 5.0, "compcomp/il", 1, 1, 1, 1},
        {"Filter dimensioning", "compartment/sh.cover", 10.0, "filter/h.cyl", 1, 1, -1, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.page) + ": " + c.field);
        ASSERT_NE(ChoosePage(c.page), nullptr) << Errors();
        wxWindow* field = pagetest::FindByName(CurrentPage(), c.field);
        ASSERT_NE(field, nullptr);
        DetailData* result = Ve()->FindDetail(c.result, c.step, c.filter, c.compartment, c.component);
        ASSERT_NE(result, nullptr);
        ExpectOnlyAChangedEnterCounts(field, wxString::Format("%g", Number(field) + c.added), *result);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    }
}

// The plant page takes every limit its rows name from the catalogue: the shipped ranges hold the
// typed filter inputs, a changed catalogue moves the limits (in the units shown), a stored value
// outside them is shown as stored in the range colour and flagged in the project, a result
// outside them likewise, and a limit setting the catalogue lacks is named on the page.
TEST_F(VePages, PlantLimitsFollowTheCatalogueAndColourWhatLiesOutside)
{
    OpenSample("VE");
    ASSERT_NE(Ve(), nullptr);
    VtPanel* page = ChoosePage("Plant parameter");
    ASSERT_NE(page, nullptr) << Errors();
    // The diameters are the user's from here on.
    pagetest::SetChecked(pagetest::FindByLabel(page, "Calculate diameter"), false);
    ASSERT_FALSE(Ve()->FindDetail("project/calculate.diameter")->GetBoolValue());
    auto validator = [this](const char* key) {
        wxWindow* field = pagetest::FindByName(CurrentPage(), key);
        return field ? dynamic_cast<DoubleValidator*>(field->GetValidator()) : nullptr;
    };
    // The shipped ranges: diameters 400 to 4000 mm, walls 2 to 50 mm, linings 0 to 10 mm, the
    // polisher's cross flow velocity 5 to 60 m/h, silica loads up to 4 g/l.
    ASSERT_NE(validator("filter/d"), nullptr);
    EXPECT_DOUBLE_EQ(validator("filter/d")->GetMinValue(), 400.0);
    EXPECT_DOUBLE_EQ(validator("filter/d")->GetMaxValue(), 4000.0);
    ASSERT_NE(validator("compcomp/sio2spec"), nullptr);
    EXPECT_DOUBLE_EQ(validator("compcomp/sio2spec")->GetMaxValue(), 4.0);
    // A typed diameter, wall or lining outside its range is taken as the end of the range it
    // passes; one inside as typed.
    struct Typed
    {
        const char* key;
        const char* outside;
        double limit;
        const char* inside;
        double stored;
    };
    for (const Typed& t : {Typed{"filter/ds", "70", 50.0, "8", 8.0}, Typed{"filter/ds.gum", "20", 10.0, "4", 4.0},
                           Typed{"filter/d", "5000", 4000.0, "1600", 1600.0}, Typed{"filter/d", "100", 400.0, "1600", 1600.0}})
    {
        SCOPED_TRACE(t.key);
        wxWindow* field = pagetest::FindByName(CurrentPage(), t.key);
        ASSERT_NE(field, nullptr);
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(field, t.outside);
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(Value(t.key, 1, 1), t.limit);
        EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
        pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), t.key), t.inside);
        EXPECT_DOUBLE_EQ(Value(t.key, 1, 1), t.stored);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();

    moduletest::EditedSettings catalogue("VE", ChangePlantLimits);
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr) << Errors();
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    // The stored 1600 mm lies above the new 100 to 200 mm: shown as stored, in the above-maximum
    // colour, flagged in the project, and kept when another field is edited.
    auto* diameter = dynamic_cast<VtTextCtrl*>(pagetest::FindByName(CurrentPage(), "filter/d"));
    ASSERT_NE(diameter, nullptr);
    EXPECT_DOUBLE_EQ(validator("filter/d")->GetMinValue(), 100.0);
    EXPECT_DOUBLE_EQ(validator("filter/d")->GetMaxValue(), 200.0);
    EXPECT_EQ(pagetest::Shown(diameter), "1600");
    EXPECT_EQ(diameter->GetBackgroundColour(), wxColour(255, 160, 144));
    EXPECT_EQ(Ve()->FindDetail("filter/d", 1, 1)->GetRangeFlag(), 1);
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "filter/ds.gum"), "5");
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), 1600.0);
    // The silica load the design gives lies above 0.01 g/l: a result in the above-maximum colour,
    // flagged in the project.
    auto* silica = dynamic_cast<VtTextCtrl*>(pagetest::FindByName(CurrentPage(), "compcomp/sio2spec"));
    ASSERT_NE(silica, nullptr);
    EXPECT_DOUBLE_EQ(validator("compcomp/sio2spec")->GetMaxValue(), 0.01);
    EXPECT_GT(Number(silica), 0.01);
    EXPECT_EQ(silica->GetBackgroundColour(), wxColour(255, 160, 144));
    // The detail the field shows (the strong-base resin's).
    int flagged = 0;
    for (int s = 1; s <= 3; ++s)
        for (int f = 1; f <= 2; ++f)
            for (int c = 1; c <= 3; ++c)
                for (int k = 1; k <= 3; ++k)
                    if (std::abs(Value("compcomp/sio2spec", s, f, c, k) - Number(silica)) < 1e-3)
                    {
                        EXPECT_EQ(Ve()->FindDetail("compcomp/sio2spec", s, f, c, k)->GetRangeFlag(), 1);
                        ++flagged;
                    }
    EXPECT_GT(flagged, 0);
    // In US units the same limits stand in inches: 100 mm = 3.937 in, 200 mm = 7.874 in.
    SwitchUnits("us");
    ASSERT_NE(validator("filter/d"), nullptr);
    EXPECT_NEAR(validator("filter/d")->GetMinValue(), 3.937, 1e-3);
    EXPECT_NEAR(validator("filter/d")->GetMaxValue(), 7.874, 1e-3);
    SwitchUnits("iso");
    // The wall thickness setting is missing: the page names it and takes a wall as typed.
    EXPECT_NE(pagetest::AllLabels(CurrentPage()).Find("ds.limit"), wxNOT_FOUND);
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "filter/ds"), "70");
    EXPECT_DOUBLE_EQ(Value("filter/ds", 1, 1), 70.0);
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "filter/ds"), "8");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    pagetest::ScrollIntoView(silica);
    EXPECT_TRUE(Screenshot("limits-out-of-range"));
}

// The plant page lays the line out as the steps it has: a column per step (cation, anion,
// polisher), the weak and the strong resin of a step side by side in its cell, the filter fields
// under the step's filters, the line's flow and cycle in the anion column and the polisher's own
// cycle and capacity in its column. Under manual input the operating capacities are typed in
// their own fields, kept as the resins' manual capacities in the calculation's units, and
// forgotten when manual input is switched off.
TEST_F(VePages, PlantPageHasAColumnPerStepWithItsResinsSideBySide)
{
    NewProject("VE", "Steps side by side");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    for (int id : {10312, 10332})
        pagetest::SetChecked(ById(id), true);
    auto* polisherBox = dynamic_cast<wxCheckBox*>(ById(10340));
    ASSERT_NE(polisherBox, nullptr);
    ASSERT_TRUE(polisherBox->IsEnabled());
    pagetest::SetChecked(polisherBox, true);
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "40");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "12");
    VtPanel* page = ChoosePage("Plant parameter");
    ASSERT_NE(page, nullptr) << Errors();
    const wxString cation = Text("arrangement/cap.config.c"), anionConfig = Text("arrangement/cap.config.a");
    ASSERT_TRUE(cation.Contains("WAC") && cation.Contains("SAC")) << cation;

    // Label, unit, cation, gap, anion, gap, polisher, last column.
    wxWindow* step = pagetest::FindByLabel(page, "Step");
    ASSERT_NE(step, nullptr);
    auto* grid = dynamic_cast<wxFlexGridSizer*>(step->GetContainingSizer());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetCols(), 8);
    for (const char* title : {"Cation step", "Anion step", "Polisher step"})
        EXPECT_NE(pagetest::FindByLabel(page, title), nullptr) << title;

    // One cell per step: the ionic loads of the cation's two resins share one, the anion's
    // resins another, the polisher its own.
    std::vector<VtTextCtrl*> loads;
    for (VtTextCtrl* t : pagetest::FindAll<VtTextCtrl>(page))
        if (t->GetName() == "compcomp/ia")
            loads.push_back(t);
    const std::size_t anion = (anionConfig.Contains("WBA") ? 1 : 0) + (anionConfig.Contains("SBA") ? 1 : 0);
    ASSERT_EQ(loads.size(), 2 + anion + 1);
    EXPECT_EQ(loads[0]->GetContainingSizer(), loads[1]->GetContainingSizer());
    EXPECT_NE(loads[1]->GetContainingSizer(), loads[2]->GetContainingSizer());
    EXPECT_EQ(loads[2]->GetContainingSizer(), loads[1 + anion]->GetContainingSizer());
    EXPECT_NE(loads[1 + anion]->GetContainingSizer(), loads.back()->GetContainingSizer());
    // The anion step's single figures stand under the resin they belong to: silica, caustic per
    // silica and fouling under the strong-base resin, the organic load under the weak-base
    // resin where the step has one.
    for (const auto& [key, position] : {std::pair{"compcomp/sio2spec", 1 + anion},
                                        std::pair{"compcomp/rmbsio2spec", 1 + anion},
                                        std::pair{"compcomp/fouling.index", 1 + anion},
                                        std::pair{"compcomp/tocspec", std::size_t{2}}})
    {
        wxWindow* figure = pagetest::FindByName(page, key);
        ASSERT_NE(figure, nullptr) << key;
        EXPECT_EQ(figure->GetScreenPosition().x, loads[position]->GetScreenPosition().x) << key;
    }
    // The line's cycle in the anion column, the polisher's own beside it.
    wxWindow* cycle = pagetest::FindByName(page, "project/lz");
    wxWindow* polisherCycle = pagetest::FindByName(page, "step/lz");
    ASSERT_NE(cycle, nullptr);
    ASSERT_NE(polisherCycle, nullptr);
    EXPECT_EQ(cycle->GetScreenPosition().x, loads[2]->GetScreenPosition().x);
    EXPECT_EQ(polisherCycle->GetScreenPosition().x, loads.back()->GetScreenPosition().x);
    // The filter diameters by their window numbers: the strong resins' filters and the
    // polisher's; the weak acid resin's own only where it has a filter of its own.
    for (int id : {10506, 10508, 10513})
        EXPECT_NE(ById(id), nullptr) << id;
    EXPECT_EQ(ById(10505) != nullptr, cation == "WAC-SAC");

    // Decimals as the rows give them: whole millimetres, velocities with two decimals, gross
    // capacities with three.
    auto decimals = [](wxWindow* field) {
        const wxString shown = pagetest::Shown(field);
        const int separator = std::max(shown.Find('.'), shown.Find(','));
        return separator == wxNOT_FOUND ? 0 : static_cast<int>(shown.length()) - separator - 1;
    };
    EXPECT_EQ(decimals(ById(10506)), 0);
    EXPECT_EQ(decimals(pagetest::FindByName(page, "filter/v")), 2);
    EXPECT_EQ(decimals(pagetest::FindByName(page, "project/wbrutto")), 3);
    EXPECT_EQ(decimals(pagetest::FindByName(page, "compcomp/vol.total")), 0);

    // Manual input: the capacity fields become inputs; a capacity typed for the strong acid
    // resin is its manual capacity, in the calculation's units whatever the units shown.
    // The fields report Enter with and without manual input; only under it does a handler
    // take it.
    auto takesEnter = [](VtTextCtrl* field) {
        wxCommandEvent enter(wxEVT_TEXT_ENTER, field->GetId());
        enter.SetEventObject(field);
        enter.SetString(field->GetValue());
        return field->GetEventHandler()->ProcessEvent(enter);
    };
    auto* sac = dynamic_cast<VtTextCtrl*>(ById(10516));
    ASSERT_NE(sac, nullptr);
    EXPECT_FALSE(sac->IsEditable());
    EXPECT_TRUE(sac->HasFlag(wxTE_PROCESS_ENTER));
    EXPECT_FALSE(takesEnter(sac));
    pagetest::SetChecked(ById(10514), true);
    sac = dynamic_cast<VtTextCtrl*>(ById(10516));
    ASSERT_NE(sac, nullptr);
    EXPECT_TRUE(sac->IsEditable());
    EXPECT_TRUE(sac->HasFlag(wxTE_PROCESS_ENTER));
    // The strong acid resin's component (the first step's second resin).
    pagetest::TypeAndEnter(sac, "1.3");
    int s = 0, f = 0, c = 0, k = 0;
    for (int is = 1; is <= 3 && !s; ++is)
        for (int jf = 1; jf <= 2 && !s; ++jf)
            for (int jc = 1; jc <= 3 && !s; ++jc)
                for (int jk = 1; jk <= 3 && !s; ++jk)
                    if (Value("compcomp/nk.init", is, jf, jc, jk) == 1.3)
                        std::tie(s, f, c, k) = std::tuple{is, jf, jc, jk};
    ASSERT_NE(s, 0) << Errors();
    EXPECT_EQ(Text("compcomp/resin.type", s, f, c, k), "SAC");
    EXPECT_NEAR(Value("compcomp/nk", s, f, c, k), 1.3, 1e-9);
    EXPECT_EQ(pagetest::Shown(ById(10516)), "1.3");
    SwitchUnits("us");
    pagetest::TypeAndEnter(ById(10516), "25");
    EXPECT_NEAR(Value("compcomp/nk.init", s, f, c, k), UnitSystemManager::ToISO("eq/l", "us", 25.0), 1e-9);
    SwitchUnits("iso");
    EXPECT_TRUE(Screenshot("plant-parameter-polisher"));
    EXPECT_DOUBLE_EQ(Value("compcomp/sf", s, f, c, k), 1.0);
    pagetest::SetChecked(ById(10514), false);
    EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", s, f, c, k), 0.0);
    // The margin the manual capacities took out stays out until the engineer gives it back.
    EXPECT_DOUBLE_EQ(Value("compcomp/sf", s, f, c, k), 1.0);
    sac = dynamic_cast<VtTextCtrl*>(ById(10516));
    ASSERT_NE(sac, nullptr);
    EXPECT_FALSE(sac->IsEditable());
    EXPECT_TRUE(sac->HasFlag(wxTE_PROCESS_ENTER));
    EXPECT_FALSE(takesEnter(sac));
    pagetest::TypeAndEnter(sac, "2");
    EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", s, f, c, k), 0.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A compound line with a polisher: five fields a row, each at least 110 pixels and as wide as
// the longest resin name, and the switches in the grid's last column, do not fit beside the
// project tree at 1280 pixels; the page scrolls sideways to them, in English and in German.
TEST_F(VePages, ACompoundLineWithAPolisherKeepsItsColumnWidthsAndScrollsToItsSwitches)
{
    NewProject("VE", "Column widths");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    for (int id : {10312, 10332})
        pagetest::SetChecked(ById(id), true);
    auto* polisherBox = dynamic_cast<wxCheckBox*>(ById(10340));
    ASSERT_NE(polisherBox, nullptr);
    pagetest::SetChecked(polisherBox, true);
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "40");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "12");
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    // The fields of the step columns, one per resin, as wide as each other and at least 110
    // pixels; the switches after the polisher's column, beside no field; the page scrolls to
    // them.
    auto stepFields = [this] {
        std::vector<VtTextCtrl*> fields;
        for (VtTextCtrl* t : pagetest::FindAll<VtTextCtrl>(CurrentPage()))
            if (t->GetName() == "compcomp/ia")
                fields.push_back(t);
        return fields;
    };
    for (const char* language : {"en_GB", "de_DE"})
    {
        SCOPED_TRACE(language);
        SwitchLanguage(language);
        VtPanel* page = CurrentPage();
        ASSERT_NE(page, nullptr) << Errors();
        pagetest::Idle();
        const std::vector<VtTextCtrl*> fields = stepFields();
        ASSERT_EQ(fields.size(), 5u);
        // The grid's panel scrolls within the page's sunken frame.
        auto* scrolled = dynamic_cast<wxScrolled<wxPanel>*>(fields.front()->GetParent()->GetParent());
        ASSERT_NE(scrolled, nullptr);
        for (int id : {10514, 10520})
        {
            scrolled->Scroll(0, 0);
            pagetest::Idle();
            int right = 0;
            for (VtTextCtrl* t : fields)
            {
                EXPECT_GE(t->GetSize().x, t->FromDIP(110));
                EXPECT_EQ(t->GetSize().x, fields.front()->GetSize().x);
                right = std::max(right, t->GetScreenPosition().x + t->GetSize().x);
            }
            wxWindow* check = ById(id);
            ASSERT_NE(check, nullptr);
            EXPECT_GT(check->GetScreenPosition().x, right) << id;
            // Scrolled to the right, the switch stands whole on the page.
            scrolled->Scroll(scrolled->GetVirtualSize().x, 0);
            pagetest::ScrollIntoView(check);
            int x = 0, y = 0, unitX = 0, unitY = 0;
            scrolled->GetViewStart(&x, &y);
            scrolled->GetScrollPixelsPerUnit(&unitX, &unitY);
            scrolled->Scroll(scrolled->GetVirtualSize().x, y);
            pagetest::Idle();
            EXPECT_LE(check->GetScreenPosition().x + check->GetSize().x,
                      scrolled->GetScreenPosition().x + scrolled->GetClientSize().x)
                << id;
            EXPECT_GE(check->GetScreenPosition().x, scrolled->GetScreenPosition().x) << id;
        }
        const std::string suffix = std::string(language).substr(0, 2);
        scrolled->Scroll(0, 0);
        pagetest::Idle();
        EXPECT_TRUE(Screenshot("plant-parameter-compound-polisher-" + suffix));
        pagetest::ScrollIntoView(ById(10520));
        int x = 0, y = 0;
        scrolled->GetViewStart(&x, &y);
        scrolled->Scroll(scrolled->GetVirtualSize().x, y);
        pagetest::Idle();
        EXPECT_TRUE(Screenshot("plant-parameter-compound-polisher-filters-" + suffix));
        scrolled->Scroll(0, 0);
    }
    SwitchLanguage("en_GB");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();

    // A product name longer than a field widens every field of the step columns alike, so that
    // it is shown on one line.
    int renamed = 0;
    wxString longest;
    for (int s = 1; s <= 3; ++s)
        for (int f = 1; f <= 2; ++f)
            for (int c = 1; c <= 3; ++c)
                for (int k = 1; k <= 3; ++k)
                try
                {
                    if (DetailData* name = Ve()->FindDetail("compcomp/resin.name", s, f, c, k);
                        name && !name->GetStringValue().empty())
                    {
                        name->SetValue(name->GetStringValue() + wxString(" uniform grade"));
                        if (name->GetStringValue().length() > longest.length())
                            longest = name->GetStringValue();
                        ++renamed;
                    }
                }
                catch (const std::exception&)
                {
                    // No such resin in this line.
                }
    EXPECT_EQ(renamed, 5);
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    VtPanel* page = ChoosePage("Plant parameter");
    ASSERT_NE(page, nullptr) << Errors();
    pagetest::Idle();
    const std::vector<VtTextCtrl*> fields = stepFields();
    ASSERT_EQ(fields.size(), 5u);
    auto* probe = new wxTextCtrl(page, wxID_ANY, wxString());
    const int needed = probe->GetSizeFromTextSize(probe->GetTextExtent(longest)).x;
    probe->Destroy();
    EXPECT_GT(needed, fields.front()->FromDIP(110)) << longest;
    for (VtTextCtrl* t : fields)
    {
        EXPECT_EQ(t->GetSize().x, fields.front()->GetSize().x);
        EXPECT_GE(t->GetSize().x, needed) << longest;
    }
    EXPECT_TRUE(Screenshot("plant-parameter-long-resin-names"));
}

// The plant and the filter page dimension the line each time they open: a result an edit
// elsewhere left behind is worked out again before the page shows it, and opening marks nothing.
TEST_F(VePages, DimensioningPagesDimensionTheLineWhenTheyOpen)
{
    OpenSample("VE");
    ASSERT_NE(Ve(), nullptr);
    struct Case
    {
        const char* page;
        const char* result;
        int step, filter, compartment, component;
    };
    const Case cases[] = {
        {"Plant parameter", "compcomp/il", 1, 1, 1, 1},
        {"Filter dimensioning", "filter/h.cyl", 1, 1, -1, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.page);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
        DetailData* result = Ve()->FindDetail(c.result, c.step, c.filter, c.compartment, c.component);
        ASSERT_NE(result, nullptr);
        const double designed = result->GetDoubleValue();
        ASSERT_GT(designed, 0.0);
        // A figure no dimensioning gives.
        result->SetValue(-1.0);
        Ve()->SetChanged(false);
        ASSERT_NE(ChoosePage(c.page), nullptr) << Errors();
        EXPECT_NEAR(result->GetDoubleValue(), designed, 1e-6 * designed);
        EXPECT_NEAR(Number(pagetest::FindByName(CurrentPage(), c.result)), designed, 0.5);
        EXPECT_FALSE(Ve()->GetChanged());
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    }
}

} // namespace

// The bed depth's row says "(excl. cover)" where a step has a cover layer (a cover process on the
// cation or the anion side), when the page opens and after a switch to German and back; like every
// row label, one wider than the label column breaks onto lines at its blanks.
TEST_F(VePages, BedDepthRowNamesTheCoverLayerInTheLanguageShown)
{
    struct Case
    {
        const char* cation;
        const char* anion;
        bool cover;
    };
    for (const Case& c : {Case{"GG", "GS", true}, Case{"GS", "RB", true}, Case{"GS", "WS", false}})
    {
        SCOPED_TRACE(std::string(c.cation) + " / " + c.anion);
        NewProject("VE", "Bed depth");
        EnterFeed();
        ASSERT_NE(ChoosePage("Arrangement"), nullptr);
        const std::pair<int, const char*> sides[] = {{10351, "arrangement/cap.process.c"},
                                                     {10352, "arrangement/cap.process.a"}};
        for (const auto& [id, key] : sides)
        {
            const wxString wanted = id == 10351 ? c.cation : c.anion;
            auto* process = dynamic_cast<wxChoice*>(ById(id));
            ASSERT_NE(process, nullptr);
            for (int i = 0; i < static_cast<int>(process->GetCount()) && Text(key) != wanted; ++i)
            {
                pagetest::Choose(process, i);
                pagetest::Idle();
            }
            ASSERT_EQ(Text(key), wanted);
        }
        VtPanel* resins = ChoosePage("Resins and regenerants");
        ASSERT_NE(resins, nullptr) << Errors();
        pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "50");
        pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "10");
        ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
        for (const char* language : {"", "de_DE", "en_GB"})
        {
            SCOPED_TRACE(*language ? language : "opened");
            if (*language)
                SwitchLanguage(language);
            pagetest::Idle();
            const wxString plain = wxGetTranslation("Max. bed depth");
            const wxString expected = c.cover ? plain + " " + wxGetTranslation("(excl. cover)") : plain;
            std::vector<wxStaticText*> found;
            for (wxStaticText* label : pagetest::FindAll<wxStaticText>(CurrentPage()))
            {
                wxString reads = label->GetLabel();
                reads.Replace("\n", " ");
                if (reads.StartsWith(plain))
                    found.push_back(label);
            }
            ASSERT_EQ(found.size(), 1u);
            wxString reads = found.front()->GetLabel();
            reads.Replace("\n", " ");
            EXPECT_EQ(reads, expected);
            const int column = found.front()->FromDIP(104);
            for (const wxString& line : wxSplit(found.front()->GetLabel(), '\n'))
                if (line.Contains(" "))
                {
                    EXPECT_LE(found.front()->GetTextExtent(line).x, column) << line;
                }
            if (found.front()->GetTextExtent(expected).x > column)
            {
                EXPECT_TRUE(found.front()->GetLabel().Contains("\n")) << "a label wider than its column breaks";
            }
        }
    }
}

