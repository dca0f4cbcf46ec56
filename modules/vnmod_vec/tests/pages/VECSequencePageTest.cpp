// The check's regeneration sequence page: progressive regeneration, the polisher column, cycle
// rinse, injection limits, the changed flag an Enter sets, and the first portions' limits.
#include "VECPagesFixture.h"
#include <vndb/MasterDatabase.h>

namespace
{

// The check's regeneration sequence follows progressive regeneration of its anion side, switched
// on the resins page: a second caustic injection row with its time, shown with the first in the
// allowed range of their total, and gone again when switched off. On the cation tab a halved acid
// injection velocity and Enter double the injection time of the installed line's acid and lengthen
// the cation side's regeneration by as much as its injection and displacing took longer.
TEST_F(VecPages, SequencePageFollowsProgressiveRegenerationAndEnterRecalculates)
{
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    const int cation = 1, anion = 2, sac = 1, sba = 1;
    ASSERT_EQ(Check()->FindDetail("arrangement/cap.config.a")->GetStringValue(), "SBA");
    auto select = [](wxNotebook* book, const wxString& text) -> wxWindow*
    {
        for (std::size_t i = 0; i < book->GetPageCount(); ++i)
            if (book->GetPageText(i) == text)
            {
                book->SetSelection(i);
                pagetest::Idle();
                return book->GetPage(i);
            }
        return nullptr;
    };
    for (const bool progressive : {false, true})
    {
        SCOPED_TRACE(progressive);
        VtPanel* resins = ChoosePage("Resins and regenerants");
        ASSERT_NE(resins, nullptr) << Errors();
        ASSERT_NE(pagetest::FindById(resins, 10416), nullptr);
        pagetest::SetChecked(pagetest::FindById(resins, 10416), progressive);
        ASSERT_EQ(Check()->FindDetail("step/progressive", anion)->GetBoolValue(), progressive);
        wxNotebook* book = SequenceAfterResins();
        ASSERT_NE(book, nullptr) << Errors();
        const std::vector<wxNotebook*> books = {book};
        EXPECT_EQ(books.front()->GetPageCount(), 4u);
        wxWindow* tab = select(books.front(), "Reg. Seq. (Anion)");
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(pagetest::FindByLabel(tab, "Caustic Injection (1. dilution)") != nullptr, progressive);
        EXPECT_EQ(pagetest::FindByLabel(tab, "Caustic Injection (2. dilution)") != nullptr, progressive);
        EXPECT_EQ(pagetest::FindByLabel(tab, "Caustic Injection") != nullptr, !progressive);
        auto* second = dynamic_cast<VtTextCtrl*>(pagetest::FindByName(tab, "stepcomp/t.in2"));
        EXPECT_EQ(second != nullptr, progressive);
        if (progressive)
        {
            ASSERT_NE(second, nullptr);
            EXPECT_GT(Value("stepcomp/t.in2", anion, -1, -1, sba), 0.0);
            // Both injection times lie inside their limits (half a minute beyond them), or both
            // outside when their total is not within the allowed injection time.
            auto* first = dynamic_cast<VtTextCtrl*>(pagetest::FindByName(tab, "stepcomp/t.in1"));
            ASSERT_NE(first, nullptr);
            const double t1 = Value("stepcomp/t.in1", anion, -1, -1, sba);
            const double t2 = Value("stepcomp/t.in2", anion, -1, -1, sba);
            auto* v1 = dynamic_cast<DoubleValidator*>(first->GetValidator());
            auto* v2 = dynamic_cast<DoubleValidator*>(second->GetValidator());
            ASSERT_NE(v1, nullptr);
            ASSERT_NE(v2, nullptr);
            EXPECT_DOUBLE_EQ(v1->GetMinValue(), v2->GetMinValue());
            const double low = v1->GetMinValue();
            EXPECT_TRUE(low == std::min(t1, t2) - 0.5 || low == std::max(t1, t2) + 0.5) << low;
            EXPECT_TRUE(Screenshot("regeneration-sequence-progressive"));
            continue;
        }
        tab = select(books.front(), "Reg. Seq. (Cation)");
        ASSERT_NE(tab, nullptr);
        wxWindow* velocity = pagetest::FieldAfterLabel(tab, "Acid Injection");
        ASSERT_NE(velocity, nullptr);
        ASSERT_EQ(velocity->GetName(), "stepcomp/v.in1");
        const double v = Value("stepcomp/v.in1", cation, -1, -1, sac);
        const double t = Value("stepcomp/t.in1", cation, -1, -1, sac);
        const double displacing = Value("stepcomp/t.ww", cation, -1, -1, sac);
        const double total = Value("step/t.serv", cation);
        ASSERT_GT(v, 1.0);
        ASSERT_GT(t, 0.0);
        pagetest::TypeAndEnter(velocity, wxString::FromCDouble(v / 2.0));
        EXPECT_NEAR(Value("stepcomp/v.in1", cation, -1, -1, sac), v / 2.0, 1e-9);
        EXPECT_NEAR(Value("stepcomp/t.in1", cation, -1, -1, sac), 2.0 * t, 1e-6 * t);
        const double longer = Value("stepcomp/t.in1", cation, -1, -1, sac) - t +
                              Value("stepcomp/t.ww", cation, -1, -1, sac) - displacing;
        EXPECT_NEAR(Value("step/t.serv", cation), total + longer, 1e-6 * total);
        wxWindow* shown = pagetest::FieldAfterLabel(tab, "Total service water:");
        ASSERT_NE(shown, nullptr);
        double number = NAN;
        pagetest::Shown(shown).ToCDouble(&number);
        EXPECT_NEAR(number, total + longer, 0.5);

        // The last tab shows what the rated line delivers and what its regeneration discharges,
        // as the rating stored it; nothing there is entered.
        tab = select(books.front(), "Net production and waste water");
        ASSERT_NE(tab, nullptr);
        for (const char* key : {"project/wnetto", "project/qnetto", "step/m.th", "step/rb.spec"})
        {
            SCOPED_TRACE(key);
            auto* field = dynamic_cast<wxTextCtrl*>(pagetest::FindByName(tab, key));
            ASSERT_NE(field, nullptr);
            EXPECT_FALSE(field->IsEditable());
            double net = NAN;
            EXPECT_TRUE(pagetest::Shown(field).ToCDouble(&net)) << pagetest::Shown(field);
            double stored = Value(key, wxString(key).StartsWith("project/") ? -1 : cation);
            // The specific consumption is kept in g/m3 and shown in kg/m3.
            if (wxString(key) == "step/rb.spec")
                stored /= 1000.0;
            EXPECT_NEAR(net, stored, 5e-3 * std::max(1.0, std::fabs(stored)));
        }
        EXPECT_GT(Value("project/wnetto"), 0.0);
        EXPECT_NEAR(Value("project/qnetto"), Value("project/wnetto") / Value("project/lz"), 1e-9 * Value("project/qnetto"));
        EXPECT_TRUE(Screenshot("regeneration-sequence-net-production"));
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// An installed line with a polisher: the polisher's column takes the cation's acid, its level
// and the same three forms of the regenerant; sulfuric acid follows the check's own rule (the
// usual first concentration, the first portion from the feed's calcium share in steps: 5 of 10
// meq/l cations is 50 %, the catalogue's 35 % of the step at 40 %).
// On the check's sequence page a first injection velocity typed below the catalogue's minimum is
// taken as the minimum without a box; a blocking velocity is never moved to a limit.
TEST_F(VecPages, SequenceInjectionVelocityTypedBelowItsMinimumIsTakenAsIt)
{
    wxWindow* tab = SampleSequenceTab(1);
    ASSERT_NE(tab, nullptr) << Errors();
    auto* velocity = dynamic_cast<wxTextCtrl*>(pagetest::FindByName(tab, "stepcomp/v.in1"));
    ASSERT_NE(velocity, nullptr);
    ASSERT_TRUE(velocity->IsEditable());
    auto* validator = dynamic_cast<DoubleValidator*>(velocity->GetValidator());
    ASSERT_NE(validator, nullptr);
    EXPECT_TRUE(validator->HasFlag(Validator::ClampTyped));
    EXPECT_GT(validator->GetMinValue(), 0.0);
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(velocity, "0");
    pagetest::Idle();
    EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
    wxString shown = velocity->GetValue();
    shown.Replace(",", ".");
    double value = -1.0;
    ASSERT_TRUE(shown.ToCDouble(&value)) << shown;
    EXPECT_NEAR(value, validator->GetMinValue(), 0.006);
    for (wxTextCtrl* field : pagetest::FindAll<wxTextCtrl>(tab))
        if (field->GetName().StartsWith("stepcomp/v.block"))
            if (auto* v = dynamic_cast<DoubleValidator*>(field->GetValidator()))
            {
                EXPECT_FALSE(v->HasFlag(Validator::ClampTyped)) << field->GetName();
            }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

TEST_F(VecPages, PolisherColumnAndTheCheckOwnRegenerantRules)
{
    ASSERT_NO_FATAL_FAILURE(NewLineWithPolisher("Check with polisher"));
    const int cation = 1, polisher = 3;
    Check()->FindDetail("step/konz.a1.portion", polisher)->SetValue(40.0);
    Check()->FindDetail("step/konz.a2.portion", polisher)->SetValue(60.0);
    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    // The polisher always takes its acid in one dilution.
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", polisher), 100.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", polisher), 0.0);
    for (const char* text : {"Polisher step", "(as in Cation step)", "End point after Polisher step",
                             "Rinse water consumption"})
        EXPECT_NE(pagetest::FindByLabel(page, text), nullptr) << text;
    EXPECT_NE(pagetest::FindById(page, 10462), nullptr);
    EXPECT_NE(pagetest::FindById(page, 10463), nullptr);
    ASSERT_TRUE(TypeThreeResinsAndFlow());

    // Sulfuric acid: progressive, 1.5 % then 4 %, 35 % of it first; the polisher takes it at
    // 150 g/l (allowed 50 .. 400 g/l); its strength as supplied stays as entered (only its
    // range is the new acid's).
    const double polisherSupplied = Value("step/konz.d", polisher);
    ASSERT_TRUE(pagetest::Choose(pagetest::FindById(page, 10411), "H2SO4"));
    pagetest::Idle();
    EXPECT_EQ(Check()->FindDetail("step/rm", polisher)->GetStringValue(), "H2SO4") << Errors();
    EXPECT_TRUE(Check()->FindDetail("step/progressive", cation)->GetBoolValue());
    EXPECT_DOUBLE_EQ(Value("step/konz.a1", cation), 1.5);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2", cation), 4.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", cation), 35.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", cation), 65.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.d", polisher), polisherSupplied);
    EXPECT_DOUBLE_EQ(Value("step/rmb", polisher), 150.0);
    // 150 g/l on 100 l of polisher resin: 15 kg a regeneration.
    EXPECT_NEAR(Value("step/rb.ges", polisher), 15.0, 1e-9) << Errors();
    std::vector<wxStaticBitmap*> marks = pagetest::FindAll<wxStaticBitmap>(page);
    ASSERT_GE(marks.size(), 3u);
    wxStaticBitmap* polisherMark = nullptr;
    for (wxStaticBitmap* mark : marks)
        if (mark->GetToolTipText() == "Allowed range: 50.00 .. 400.00" && mark->GetName() == "ok")
            polisherMark = mark;
    EXPECT_NE(polisherMark, nullptr) << "the cation's and the polisher's sulfuric acid ranges";

    // The amount: 12 kg in the polisher is 120 g/l; the levels are then shown, not entered.
    const std::vector<wxWindow*> amounts = RowCells("Amount:", 3);
    const std::vector<wxWindow*> levels = RowCells("Specific consumption:", 3);
    ASSERT_EQ(amounts.size(), 3u);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_FALSE(amounts[2]->IsEnabled());
    pagetest::SetChecked(pagetest::FindById(page, 10472), true);
    pagetest::Idle();
    EXPECT_TRUE(amounts[2]->IsEnabled());
    EXPECT_FALSE(levels[2]->IsEnabled());
    pagetest::TypeAndEnter(amounts[2], "12");
    pagetest::Idle();
    EXPECT_NEAR(Value("step/rmb", polisher), 120.0, 1e-9) << Errors();
    pagetest::SetChecked(pagetest::FindById(page, 10471), true);
    pagetest::Idle();
    EXPECT_TRUE(RowCells("Volume as supplied:", 3)[2]->IsEnabled());
    EXPECT_FALSE(amounts[2]->IsEnabled());
    pagetest::SetChecked(pagetest::FindById(page, 10470), true);
    pagetest::Idle();
    EXPECT_TRUE(levels[2]->IsEnabled());

    // Progressive regeneration switched off: one concentration of 2 %, all of it at once.
    pagetest::SetChecked(pagetest::FindById(page, 10415), false);
    pagetest::Idle();
    EXPECT_FALSE(Check()->FindDetail("step/progressive", cation)->GetBoolValue()) << Errors();
    EXPECT_DOUBLE_EQ(Value("step/konz.a1", cation), 2.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", cation), 100.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", cation), 0.0);
    // The caustic is warmed no more than the anion resin stands (60 degrees C in the catalogue):
    // a warmer one typed is taken as 60.
    const int anion = 2;
    ASSERT_DOUBLE_EQ(Value("step/reg.temp", anion), 35.0);
    wxWindow* temperature = pagetest::FieldAfterLabel(page, "Temperature (Regenerant):");
    ASSERT_NE(temperature, nullptr);
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(temperature, "70");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/reg.temp", anion), 60.0);
    EXPECT_EQ(pagetest::Shown(pagetest::FieldAfterLabel(page, "Temperature (Regenerant):")), "60");
    EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
    pagetest::TypeAndEnter(pagetest::FieldAfterLabel(page, "Temperature (Regenerant):"), "45");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/reg.temp", anion), 45.0) << Errors();
    for (wxScrolledWindow* scroll : pagetest::FindAll<wxScrolledWindow>(CurrentPage()))
        scroll->Scroll(0, scroll->GetVirtualSize().GetHeight());
    pagetest::Idle();
    EXPECT_TRUE(Screenshot("resins-and-regenerants"));

    // The sequence page's regeneration parameters show the polisher beside the project tree:
    // every field as wide as the longest resin name (at least 110 pixels), the units beneath
    // their row labels; in English and in German without scrolling sideways (the vessels are
    // tall enough).
    for (const char* before : {"Plant parameter", "Filter dimensioning"})
        ASSERT_NE(ChoosePage(before), nullptr) << before << Errors();
    for (wxWindow* height : RowCells("Minimum cylindric height", 3))
        pagetest::TypeAndEnter(height, "9000");
    pagetest::Idle();
    pagetest::Record().Clear();
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr) << Errors() << CurrentLabel();
    for (const char* language : {"en_GB", "de_DE"})
    {
        SCOPED_TRACE(language);
        SwitchLanguage(language);
        auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
        ASSERT_EQ(books.size(), 1u);
        books.front()->SetSelection(0);
        pagetest::Idle();
        wxWindow* tab = books.front()->GetPage(0);
        const std::vector<VtTextCtrl*> applied = pagetest::FindAllNamed<VtTextCtrl>(tab, "step/vol.a1");
        ASSERT_EQ(applied.size(), 3u);
        for (VtTextCtrl* field : applied)
            EXPECT_GE(field->GetSize().x, 110);
        const wxString widest = "SBA type 1 gel 1";
        for (auto* name : pagetest::FindAllNamed<wxTextCtrl>(tab, "compcomp/resin.name"))
        {
            EXPECT_GE(name->GetSize().x, name->GetTextExtent(widest).x) << name->GetValue();
            EXPECT_FALSE(name->IsMultiLine()) << name->GetValue();
        }
        EXPECT_LE(applied[2]->GetScreenRect().GetRight(), tab->GetScreenRect().GetRight());
        EXPECT_LE(tab->GetVirtualSize().x, tab->GetClientSize().x);
        // Every row label stands whole inside the tab.
        for (auto* label : pagetest::FindAll<wxStaticText>(tab))
            EXPECT_GE(label->GetScreenRect().GetLeft(), tab->GetScreenRect().GetLeft()) << label->GetLabel();
        EXPECT_TRUE(Screenshot(std::string("regeneration-parameter-polisher-") + language));
    }
    SwitchLanguage("en_GB");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The regeneration parameters of an installed line: its resins with their volumes as installed,
// in whole litres, every field at least 110 pixels wide (or as wide as the longest resin name).
TEST_F(VecPages, RegenerationParametersShowTheInstalledResinVolumesInWholeLitres)
{
    const std::vector<int> ids = Import();
    ASSERT_FALSE(ids.empty());
    ASSERT_NE(Open(ids.back()), nullptr);
    VtPanel* page = ChoosePage("Regeneration sequence");
    ASSERT_NE(page, nullptr) << Errors();
    auto books = pagetest::FindAll<wxNotebook>(page);
    ASSERT_EQ(books.size(), 1u);
    wxWindow* tab = books.front()->GetPage(0);
    int volumes = 0;
    for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(tab))
    {
        EXPECT_GE(field->GetMinSize().x, field->FromDIP(110)) << field->GetName();
        if (field->GetName() != "compcomp/vol.total")
            continue;
        ++volumes;
        const wxString shown = pagetest::Shown(field);
        EXPECT_FALSE(shown.Contains(".") || shown.Contains(",")) << shown;
        double litres = NAN;
        EXPECT_TRUE(shown.ToCDouble(&litres)) << shown;
        EXPECT_GT(litres, 0.0);
    }
    EXPECT_GE(volumes, 2);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// Enter in a sequence input of an installed line stores, rates and shows the line; the project
// counts as changed exactly when a value did (status 6 then, from any status). The flow of the
// cycle rinse, the fast-rinse velocity and the backwash time are marked, not refused, outside
// their limits: a typed value below zero is taken as typed and shown in the range colour.
TEST_F(VecPages, SequenceEnterSetsTheChangedFlagAsItFindsItAndMarksWhatItTakes)
{
    wxWindow* tab = SampleSequenceTab(1);
    ASSERT_NE(tab, nullptr) << Errors();
    ASSERT_EQ(Check()->GetModuleType(), "VEC");
    const int cation = 1, sac = 1;
    auto* velocity = dynamic_cast<VtTextCtrl*>(pagetest::FindByName(tab, "stepcomp/v.fast"));
    ASSERT_NE(velocity, nullptr);
    ASSERT_TRUE(velocity->IsEditable());

    // Enter on the value as shown: rated again, the changed flag cleared, the status kept.
    Check()->SetChanged(true);
    Check()->SetStatus(7);
    Check()->FindDetail("project/lz")->SetValue(-1.0);
    pagetest::TypeAndEnter(velocity, pagetest::Shown(velocity));
    pagetest::Idle();
    EXPECT_FALSE(Check()->GetChanged());
    EXPECT_EQ(Check()->GetStatus(), 7);
    EXPECT_GT(Value("project/lz"), 0.0) << Errors();
    // A new value: stored, changed, status 6.
    const double typed = Value("stepcomp/v.fast", cation, -1, -1, sac) + 1.0;
    pagetest::TypeAndEnter(velocity, wxString::FromCDouble(typed));
    pagetest::Idle();
    EXPECT_NEAR(Value("stepcomp/v.fast", cation, -1, -1, sac), typed, 1e-9) << Errors();
    EXPECT_TRUE(Check()->GetChanged());
    EXPECT_EQ(Check()->GetStatus(), 6);

    // Below zero: taken and marked, with no refusal (a fast-rinse velocity taken below zero the
    // rating works out itself, so only its taking is seen).
    struct Case
    {
        const char* detail;
        int component;
    };
    int marked = 0;
    for (const Case& c : {Case{"stepcomp/v.fast", sac}, Case{"stepcomp/t.bw", sac}, Case{"step/q.cyc", -1}})
    {
        SCOPED_TRACE(c.detail);
        auto* field = dynamic_cast<VtTextCtrl*>(pagetest::FindByName(tab, c.detail));
        if (!field && std::string(c.detail) == "stepcomp/t.bw") // backwash rows of counter-current lines
            continue;
        ASSERT_NE(field, nullptr);
        if (!field->IsEnabled() || !field->IsEditable())
            continue;
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(field, "-2");
        pagetest::Idle();
        EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
        if (std::string(c.detail) == "stepcomp/v.fast")
            continue;
        EXPECT_DOUBLE_EQ(Value(c.detail, cation, -1, -1, c.component), -2.0);
        auto* validator = dynamic_cast<NumericValidator*>(field->GetValidator());
        ASSERT_NE(validator, nullptr);
        EXPECT_EQ(validator->GetRangeFlag(), -1);
        ++marked;
    }
    EXPECT_GE(marked, 1);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The cycle-rinse flow and time of the sample's sequence follow the "Cycle rinse" switch when the
// sequence is set up (the first opening after the switch changed), and keep their open state on
// a later opening, the entered flow kept.
TEST_F(VecPages, CycleRinseInputsFollowTheSwitchWhenTheSequenceIsSetUp)
{
    const std::vector<int> ids = Import();
    ASSERT_FALSE(ids.empty());
    ASSERT_NE(Open(ids.back()), nullptr);
    const int cation = 1;
    auto cycleFields = [this]
    {
        std::vector<wxTextCtrl*> found;
        for (const char* key : {"step/q.cyc", "step/t.cyc"})
            for (wxTextCtrl* field : pagetest::FindAllNamed<wxTextCtrl>(CurrentPage(), key))
                found.push_back(field);
        return found;
    };
    auto openSequence = [&]
    {
        for (const char* page : {"Plant parameter", "Filter dimensioning", "Regeneration sequence"})
            if (!ChoosePage(page))
                return false;
        return true;
    };
    for (const bool on : {false, true})
    {
        SCOPED_TRACE(on);
        VtPanel* resins = ChoosePage("Resins and regenerants");
        ASSERT_NE(resins, nullptr) << Errors();
        wxWindow* cycle = pagetest::FindById(resins, 10420);
        ASSERT_NE(cycle, nullptr);
        if (Check()->FindDetail("step/cyclerinse", cation)->GetBoolValue() == on)
            pagetest::SetChecked(cycle, !on);
        pagetest::SetChecked(cycle, on);
        pagetest::Idle();
        ASSERT_EQ(Check()->FindDetail("step/cyclerinse", cation)->GetBoolValue(), on);
        ASSERT_TRUE(Check()->NeedsInitialization() || Check()->GetHighStatus() < 6);
        ASSERT_TRUE(openSequence()) << Errors() << CurrentLabel();
        // Cation tab (input) and anion tab (shown) alike.
        std::vector<wxTextCtrl*> fields = cycleFields();
        ASSERT_EQ(fields.size(), 4u);
        for (wxTextCtrl* field : fields)
            EXPECT_EQ(field->IsEnabled(), on) << field->GetName();
        if (!on)
        {
            ASSERT_TRUE(ShowTab("Reg. Seq. (Cation)"));
            EXPECT_TRUE(Screenshot("regeneration-sequence-cycle-rinse-off"));
        }
        const double flow = Value("step/q.cyc", cation);
        // Opened again, the sequence set up: the fields open, the flow as it was.
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr) << Errors();
        ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr) << Errors();
        ASSERT_FALSE(Check()->NeedsInitialization());
        fields = cycleFields();
        ASSERT_EQ(fields.size(), 4u);
        for (wxTextCtrl* field : fields)
            EXPECT_TRUE(field->IsEnabled()) << field->GetName();
        EXPECT_DOUBLE_EQ(Value("step/q.cyc", cation), flow);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// Switching cycle rinse on an installed line's resins page posts the page's messages to the
// window once, as on a design: the fields show the new rinses, nothing is rated.
TEST_F(VecPages, CycleRinseSwitchPostsThePageMessagesOnce)
{
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    const auto modulePages = pagetest::FindAll<DetailPage>(resins);
    ASSERT_EQ(modulePages.size(), 1u);
    wxWindow* window = modulePages.front()->GetParent();
    wxWindow* cycle = pagetest::FindById(resins, 10420);
    ASSERT_NE(cycle, nullptr);
    pagetest::Idle();
    int posted = 0;
    auto count = [&posted](VisualizeMessageEvent& e) {
        ++posted;
        e.Skip();
    };
    window->Bind(vtVISUALIZE_MESSAGE, count);
    const bool stored = Check()->FindDetail("step/cyclerinse", 1)->GetBoolValue();
    // The fields propose the catalogue's fast rinse for the new way of rinsing; the details take
    // it with the page's next store.
    const double fastRinse = Value("step/bv.fast.in", 1);
    for (const bool on : {!stored, stored})
    {
        SCOPED_TRACE(on);
        posted = 0;
        pagetest::SetChecked(cycle, on);
        pagetest::Idle();
        EXPECT_EQ(Check()->FindDetail("step/cyclerinse", 1)->GetBoolValue(), on);
        EXPECT_EQ(posted, 1);
        EXPECT_DOUBLE_EQ(Value("step/bv.fast.in", 1), fastRinse);
        const double proposed =
            Settings::GetSetting("VEC", on ? "bv.fast.cycle.init" : "bv.fast.init", "-", "-", "-").GetDoubleValue();
        const auto fields = pagetest::FindAllNamed<wxTextCtrl>(resins, "step/bv.fast.in");
        ASSERT_FALSE(fields.empty());
        for (wxTextCtrl* field : fields)
        {
            double shown = NAN;
            pagetest::Shown(field).ToCDouble(&shown);
            EXPECT_DOUBLE_EQ(shown, proposed) << field->GetName();
        }
    }
    window->Unbind(vtVISUALIZE_MESSAGE, count);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// Sulphuric acid's first portion on an installed line follows the calcium share of the cations
// the analysis shows, in the catalogue's steps: a water without calcium takes the first row.
TEST_F(VecPages, SulphuricAcidFirstPortionFollowsTheAnalysisCalciumShare)
{
    const struct
    {
        const char* calcium;
        const char* sodium;
        double share, portion;
    } waters[] = {{"0", "10", 0.0, 20.0}, {"5", "5", 50.0, 35.0}, {"9", "1", 90.0, 65.0}};
    for (const auto& w : waters)
    {
        SCOPED_TRACE(w.calcium);
        NewProject("VEC", "Calcium share");
        ASSERT_NE(Check(), nullptr);
        EnterFeed({{"ca", w.calcium}, {"na", w.sodium}, {"cl", "10"}});
        const DetailData* share = Check()->FindLiquidDetail("summary/ca_gsc", 0);
        ASSERT_NE(share, nullptr);
        EXPECT_NEAR(share->GetDoubleValue(), w.share, 1e-9);
        ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
        VtPanel* resins = ChoosePage("Resins and regenerants");
        ASSERT_NE(resins, nullptr) << Errors();
        ASSERT_TRUE(pagetest::Choose(pagetest::FindById(resins, 10411), "H2SO4"));
        pagetest::Idle();
        ASSERT_TRUE(Check()->FindDetail("step/progressive", 1)->GetBoolValue()) << Errors();
        EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", 1), w.portion);
        EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", 1), 100.0 - w.portion);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A weak cation resin layered with the strong one in one vessel is backwashed, settled and
// compacted with it: its velocities and times are shown only, yet every Enter of the tab takes
// what they show back into the weak resin's details (as entries of the line), so that they hold
// the strong resin's figures the rating gives them. The details are set apart from what the
// fields show before the Enter; the take marks each as changed, which the rating leaves.
TEST_F(VecPages, WeakResinSharingItsVesselTakesItsShownBackwashAndCompactionBackOnEnter)
{
    struct Case
    {
        const char* process;
        std::vector<const char*> keys;
    };
    for (const Case& c : {Case{"GG", {"stepcomp/v.bw", "stepcomp/t.bw", "stepcomp/t.set"}},
                          Case{"UC", {"stepcomp/v.comp", "stepcomp/t.comp"}}})
    {
        SCOPED_TRACE(c.process);
        NewProject("VEC", c.process);
        ASSERT_NE(Check(), nullptr);
        EnterFeed();
        VtPanel* arrangement = ChoosePage("Arrangement");
        ASSERT_NE(arrangement, nullptr);
        pagetest::SetChecked(pagetest::FindById(arrangement, 10313), true);
        pagetest::Idle();
        ASSERT_EQ(Check()->FindDetail("arrangement/cap.config.c")->GetStringValue(), "WAC/SAC");
        auto* processes = dynamic_cast<wxChoice*>(pagetest::FindById(arrangement, 10351));
        ASSERT_NE(processes, nullptr);
        for (unsigned i = 0; i < processes->GetCount() &&
                             Check()->FindDetail("arrangement/cap.process.c")->GetStringValue() != c.process;
             ++i)
        {
            pagetest::Choose(processes, static_cast<int>(i));
            pagetest::Idle();
        }
        ASSERT_EQ(Check()->FindDetail("arrangement/cap.process.c")->GetStringValue(), c.process);

        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
        const std::vector<wxWindow*> volumes = RowCells("Active resin volume (as delivered)", 3);
        ASSERT_EQ(volumes.size(), 3u);
        for (std::size_t i = 0; i < volumes.size(); ++i)
            pagetest::TypeAndEnter(volumes[i], i == 0 ? "3000" : "6000");
        pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/qbrutto"), "50");
        pagetest::Idle();
        for (const char* before : {"Plant parameter", "Filter dimensioning"})
            ASSERT_NE(ChoosePage(before), nullptr) << before << Errors();
        for (wxWindow* height : RowCells("Minimum cylindric height", 2))
            pagetest::TypeAndEnter(height, "9000");
        pagetest::Idle();
        VtPanel* page = ChoosePage("Regeneration sequence");
        ASSERT_NE(page, nullptr) << Errors();
        auto books = pagetest::FindAll<wxNotebook>(page);
        ASSERT_EQ(books.size(), 1u);
        books.front()->SetSelection(1);
        pagetest::Idle();
        wxWindow* tab = books.front()->GetPage(1);

        const auto at = ComponentOf(Check(), "WAC");
        ASSERT_GE(at[0], 0);
        const int step = at[0], weak = at[3];
        VtTextCtrl* strongVelocity = nullptr;
        std::vector<DetailData*> taken;
        for (const char* key : c.keys)
        {
            SCOPED_TRACE(key);
            // The strong resin's block comes first, then the weak resin's.
            const std::vector<VtTextCtrl*> fields = pagetest::FindAllNamed<VtTextCtrl>(tab, key);
            ASSERT_EQ(fields.size(), 2u);
            EXPECT_TRUE(fields[0]->IsEditable());
            EXPECT_FALSE(fields[1]->IsEditable());
            if (!strongVelocity)
                strongVelocity = fields[0];
            DetailData* detail = Check()->FindDetail(key, step, -1, -1, weak);
            ASSERT_NE(detail, nullptr);
            detail->SetValue(detail->GetDoubleValue() + 7.0);
            detail->SetChanged(false);
            taken.push_back(detail);
        }
        ASSERT_NE(strongVelocity, nullptr);
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(strongVelocity, strongVelocity->GetValue());
        pagetest::Idle();
        for (std::size_t i = 0; i < taken.size(); ++i)
            EXPECT_TRUE(taken[i]->HasChanged()) << c.keys[i];
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    }
}

// A sequence entry against the switches of the resins page: the progressive and cycle-rinse
// switches change the shape of the regeneration, so the sequence is set up afresh on its next
// opening (the entry gives way to the catalogue's figure); a plain switch keeps the entry.
TEST_F(VecPages, SequenceEntrySurvivesPlainSwitchesAndIsSetUpAgainAfterReshapingOnes)
{
    struct Case
    {
        int id;
        const char* what;
        bool setUpAgain;
    };
    const int cation = 1, sac = 1;
    int tried = 0;
    for (const Case& c : {Case{10416, "progressive anion", true}, Case{10420, "cycle rinse", true},
                          Case{10406, "neutralisation", false}, Case{10417, "dilution with DEMI water", false}})
    {
        SCOPED_TRACE(c.what);
        wxWindow* tab = SampleSequenceTab(1);
        ASSERT_NE(tab, nullptr) << Errors();
        auto* velocity = dynamic_cast<VtTextCtrl*>(pagetest::FindByName(tab, "stepcomp/v.fast"));
        ASSERT_NE(velocity, nullptr);
        const double typed = Value("stepcomp/v.fast", cation, -1, -1, sac) + 1.5;
        pagetest::TypeAndEnter(velocity, wxString::FromCDouble(typed));
        pagetest::Idle();
        ASSERT_NEAR(Value("stepcomp/v.fast", cation, -1, -1, sac), typed, 1e-9) << Errors();

        VtPanel* resins = ChoosePage("Resins and regenerants");
        ASSERT_NE(resins, nullptr) << Errors();
        auto* box = dynamic_cast<wxCheckBox*>(pagetest::FindById(resins, c.id));
        if (!box || !box->IsEnabled()) // not every line has every switch
            continue;
        ++tried;
        pagetest::SetChecked(box, !box->GetValue());
        pagetest::Idle();
        for (const char* page : {"Plant parameter", "Filter dimensioning", "Regeneration sequence"})
            ASSERT_NE(ChoosePage(page), nullptr) << page << Errors();
        EXPECT_FALSE(Check()->NeedsInitialization());
        if (c.setUpAgain)
            EXPECT_GT(std::abs(Value("stepcomp/v.fast", cation, -1, -1, sac) - typed), 1e-9);
        else
            EXPECT_NEAR(Value("stepcomp/v.fast", cation, -1, -1, sac), typed, 1e-9);
    }
    EXPECT_GE(tried, 3);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The allowed total injection time of a two-dilution regeneration (20 .. 60 min in the
// catalogue) moves the limits of both injection-time fields of a side: half a minute beyond the
// farther time while the total lies outside the range, so that both fields show the violation,
// and half a minute beyond the nearer one otherwise, so that both show in range. Only sulfuric
// acid has an upper limit; the caustic's stays as the tab set it. Nothing is recalculated.
TEST_F(VecPages, InjectionTimeLimitsFollowTheTotalOfBothDilutions)
{
    const DetailData range = Settings::GetSetting("VEC", "t.in.init", "-", "-", "-");
    ASSERT_DOUBLE_EQ(range.GetMinValue(), 20.0);
    ASSERT_DOUBLE_EQ(range.GetMaxValue(), 60.0);
    const std::vector<int> ids = Import();
    ASSERT_FALSE(ids.empty());
    ASSERT_NE(Open(ids.back()), nullptr);
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    ASSERT_TRUE(pagetest::Choose(pagetest::FindById(resins, 10411), "H2SO4"));
    pagetest::SetChecked(pagetest::FindById(resins, 10416), true);
    pagetest::Idle();
    const int cation = 1, anion = 2, sac = 1, sba = 1;
    ASSERT_TRUE(Check()->FindDetail("step/progressive", cation)->GetBoolValue()) << Errors();
    ASSERT_TRUE(Check()->FindDetail("step/progressive", anion)->GetBoolValue()) << Errors();
    wxNotebook* book = SequenceAfterResins();
    ASSERT_NE(book, nullptr) << Errors();
    ASSERT_GE(book->GetPageCount(), 3u);
    VtPanel* page = CurrentPage();
    auto validators = [&](std::size_t tab)
    {
        std::array<DoubleValidator*, 2> v{};
        const char* keys[] = {"stepcomp/t.in1", "stepcomp/t.in2"};
        for (int n = 0; n < 2; ++n)
            if (wxWindow* field = pagetest::FindByName(book->GetPage(tab), keys[n]))
                v[n] = dynamic_cast<DoubleValidator*>(field->GetValidator());
        return v;
    };
    ASSERT_NE(validators(2)[0], nullptr);
    const double causticMax = validators(2)[0]->GetMaxValue();

    struct Case
    {
        double t1, t2;
        double low, acidHigh;
    };
    for (const Case& c : {Case{10.0, 5.0, 10.5, 10.5},   // 15 min in all: too short, both below
                          Case{20.0, 15.0, 14.5, 20.5},  // 35 min: both inside
                          Case{15.0, 20.0, 14.5, 20.5},  // the same the other way round
                          Case{40.0, 30.0, 29.5, 29.5}}) // 70 min: too long, both above (acid)
    {
        SCOPED_TRACE(testing::Message() << c.t1 << " + " << c.t2);
        for (const auto& [step, component] : {std::pair{cation, sac}, std::pair{anion, sba}})
        {
            Check()->FindDetail("stepcomp/t.in1", step, -1, -1, component)->SetValue(c.t1);
            Check()->FindDetail("stepcomp/t.in2", step, -1, -1, component)->SetValue(c.t2);
        }
        page->UpdateUnits(false);
        for (const std::size_t tab : {std::size_t{1}, std::size_t{2}})
        {
            SCOPED_TRACE(tab == 1 ? "acid" : "caustic");
            const auto v = validators(tab);
            for (DoubleValidator* field : v)
            {
                ASSERT_NE(field, nullptr);
                EXPECT_DOUBLE_EQ(field->GetMinValue(), c.low);
                EXPECT_DOUBLE_EQ(field->GetMaxValue(), tab == 1 ? c.acidHigh : causticMax);
            }
        }
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The check's resins page names the limits of both first portions on the project window's status
// bar, the anion's as well as the cation's.
TEST_F(VecPages, ResinsPageNamesTheLimitsOfBothFirstPortionsOnTheStatusBar)
{
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    wxStatusBar* bar = Window()->GetStatusBar();
    ASSERT_NE(bar, nullptr);
    for (int id : {10413, 10414})
    {
        SCOPED_TRACE(id);
        wxWindow* field = pagetest::FindById(page, id);
        ASSERT_NE(field, nullptr);
        for (int i = 0; i < bar->GetFieldsCount(); ++i)
            bar->SetStatusText(wxString(), i);
        wxFocusEvent focus(wxEVT_SET_FOCUS, id);
        focus.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(focus);
        EXPECT_TRUE(bar->GetStatusText(0).StartsWith("Min: ")) << bar->GetStatusText(0);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The regenerant table of the last tab: five columns whose corner cells, beside the heading and
// beside the units, are labels without text, with the cation and the anion regenerant below.
TEST_F(VecPages, RegenerantTableCornersAreEmptyLabels)
{
    wxWindow* tab = SampleSequenceTab(0);
    ASSERT_NE(tab, nullptr) << Errors();
    auto* book = dynamic_cast<wxNotebook*>(tab->GetParent());
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->GetPageText(book->GetPageCount() - 1), "Net production and waste water");
    book->SetSelection(book->GetPageCount() - 1);
    pagetest::Idle();
    wxWindow* heading = pagetest::FindByLabel(book->GetPage(book->GetPageCount() - 1), "Regenerants");
    ASSERT_NE(heading, nullptr);
    auto* grid = dynamic_cast<wxFlexGridSizer*>(heading->GetContainingSizer());
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetCols(), 5);
    ASSERT_GE(grid->GetItemCount(), 20u);
    for (const std::size_t cell : {std::size_t{1}, std::size_t{5}})
    {
        SCOPED_TRACE(cell);
        auto* label = dynamic_cast<wxStaticText*>(grid->GetItem(cell)->GetWindow());
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->GetLabel().empty());
    }
    auto* cationRegenerant = dynamic_cast<wxTextCtrl*>(grid->GetItem(std::size_t{10})->GetWindow());
    ASSERT_NE(cationRegenerant, nullptr);
    EXPECT_EQ(cationRegenerant->GetValue(), "HCl");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The last tab's two boxes hold their content side by side: the net figures centred in theirs;
// the neutralisation switch below the cations' grid takes the height the anions leave, on a
// border beside and above it.
TEST_F(VecPages, NetProductionBoxesLayTheirContentSideBySide)
{
    wxWindow* tab = SampleSequenceTab(0);
    ASSERT_NE(tab, nullptr) << Errors();
    auto* book = dynamic_cast<wxNotebook*>(tab->GetParent());
    ASSERT_NE(book, nullptr);
    book->SetSelection(book->GetPageCount() - 1);
    pagetest::Idle();
    wxWindow* last = book->GetPage(book->GetPageCount() - 1);
    for (const char* title : {"Net production", "Waste water and neutralisation (without polisher)"})
    {
        SCOPED_TRACE(title);
        wxStaticBox* box = nullptr;
        for (wxStaticBox* b : pagetest::FindAll<wxStaticBox>(last))
            if (b->GetLabel() == title)
                box = b;
        ASSERT_NE(box, nullptr);
        auto* sizer = dynamic_cast<wxStaticBoxSizer*>(box->GetContainingSizer());
        ASSERT_NE(sizer, nullptr);
        EXPECT_EQ(sizer->GetOrientation(), wxHORIZONTAL);
    }
    wxWindow* capacity = pagetest::FindByName(last, "project/wnetto");
    ASSERT_NE(capacity, nullptr);
    auto* grid = capacity->GetContainingSizer();
    ASSERT_NE(grid, nullptr);
    wxSizerItem* gridItem = nullptr;
    for (wxStaticBox* b : pagetest::FindAll<wxStaticBox>(last))
        if (auto* sizer = dynamic_cast<wxStaticBoxSizer*>(b->GetContainingSizer()))
            for (wxSizerItem* item : sizer->GetChildren())
                if (item->GetSizer() == grid)
                    gridItem = item;
    ASSERT_NE(gridItem, nullptr);
    EXPECT_EQ(gridItem->GetFlag(), wxLEFT | wxRIGHT | wxBOTTOM | wxALIGN_CENTER);
    // The net figures stand at the right of their column; the units of the loads and
    // concentrations centred over theirs.
    for (const char* key : {"project/wnetto", "project/qnetto"})
    {
        wxWindow* figure = pagetest::FindByName(last, key);
        ASSERT_NE(figure, nullptr) << key;
        const int flags = figure->GetContainingSizer()->GetItem(figure)->GetFlag();
        EXPECT_EQ(flags & (wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL), wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL) << key;
    }
    for (const char* heading : {"Cations", "Anions"})
    {
        wxWindow* head = pagetest::FindByLabel(last, heading);
        ASSERT_NE(head, nullptr) << heading;
        wxSizer* ions = head->GetContainingSizer();
        ASSERT_NE(ions, nullptr);
        for (std::size_t unit : {std::size_t{1}, std::size_t{2}})
        {
            wxSizerItem* cell = ions->GetItem(unit);
            ASSERT_NE(cell, nullptr);
            EXPECT_NE(dynamic_cast<wxStaticText*>(cell->GetWindow()), nullptr) << heading << " " << unit;
            EXPECT_EQ(cell->GetFlag() & wxALIGN_CENTER_HORIZONTAL, wxALIGN_CENTER_HORIZONTAL) << heading << " " << unit;
        }
    }
    wxWindow* neutralisation = pagetest::FindById(last, 10740);
    ASSERT_NE(neutralisation, nullptr);
    wxSizerItem* item = neutralisation->GetContainingSizer()->GetItem(neutralisation);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetProportion(), 1);
    EXPECT_EQ(item->GetFlag(), wxLEFT | wxRIGHT | wxTOP);
    EXPECT_EQ(item->GetBorder(), 3);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A change of the unit system while the sequence page is shown gives the regeneration parameters
// their units whole: a wider unit ("[gal]" for "[l]") moves with its label instead of being cut
// by the fields beside it.
TEST_F(VecPages, RegenerationParameterUnitsStayWholeAfterAUnitChange)
{
    ASSERT_NE(NewFullLineWithPolisher("Units whole", "1000"), nullptr) << Errors();
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    // The installed vessels' cylinder heights, so that the filter page may be left.
    for (int step = 1; step <= 3; ++step)
        for (int filter = 1; filter <= 2; ++filter)
            for (int compartment = 1; compartment <= 2; ++compartment)
                try
                {
                    if (DetailData* height = Check()->FindDetail("compartment/h.cyl", step, filter, compartment, -1))
                        height->SetValue(4000.0);
                }
                catch (const std::exception&)
                {
                    // No such compartment in this line.
                }
    wxNotebook* book = SequenceAfterResins();
    ASSERT_NE(book, nullptr) << Errors();
    book->SetSelection(0);
    pagetest::Idle();
    SwitchUnits("us");
    pagetest::Idle();
    wxWindow* tab = book->GetPage(0);
    int units = 0;
    for (wxStaticText* unit : pagetest::FindAll<wxStaticText>(tab))
    {
        const wxString label = unit->GetLabel();
        if (!unit->IsShown() || !label.StartsWith("[") || !label.EndsWith("]"))
            continue;
        ++units;
        const wxRect at(unit->GetScreenPosition(), unit->GetBestSize());
        for (wxTextCtrl* field : pagetest::FindAll<wxTextCtrl>(tab))
            EXPECT_FALSE(at.Intersects(wxRect(field->GetScreenPosition(), field->GetSize())))
                << label << " under " << field->GetName();
    }
    EXPECT_GE(units, 5);
    SwitchUnits("iso");
    pagetest::Idle();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// Every cell of a sequence tab stands on a border of 3, empty cells and fields centred; the
// cycle rinse's flow and time are held to their lower limit on the anion tab as well, where they
// are only shown (the time, like the velocity, shown no lower than 0; the flow marked below it).
TEST_F(VecPages, SequenceTabCellsStandOnOneBorderAndTheAnionCycleRinseKeepsItsLimits)
{
    wxWindow* tab = SampleSequenceTab(2);
    ASSERT_NE(tab, nullptr) << Errors();
    wxWindow* flow = pagetest::FindByName(tab, "step/q.cyc");
    wxWindow* time = pagetest::FindByName(tab, "step/t.cyc");
    ASSERT_NE(flow, nullptr);
    ASSERT_NE(time, nullptr);
    auto* grid = dynamic_cast<wxFlexGridSizer*>(flow->GetContainingSizer());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetCols(), 7);
    int spacers = 0;
    for (wxSizerItem* item : grid->GetChildren())
    {
        EXPECT_EQ(item->GetBorder(), 3) << (item->GetWindow() ? item->GetWindow()->GetName() : "spacer");
        if (item->IsSpacer())
        {
            ++spacers;
            EXPECT_EQ(item->GetFlag() & wxALIGN_CENTER, wxALIGN_CENTER);
        }
        // Fields stand in the middle of their columns.
        if (item->GetWindow() && wxDynamicCast(item->GetWindow(), wxTextCtrl))
        {
            EXPECT_EQ(item->GetFlag() & wxALIGN_CENTER, wxALIGN_CENTER) << item->GetWindow()->GetName();
        }
    }
    EXPECT_GT(spacers, 0);
    const struct
    {
        wxWindow* field;
        int flags;
    } cases[] = {{flow, Validator::MinCheck}, {time, Validator::MinCheck | Validator::Clamp}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.field->GetName());
        EXPECT_FALSE(dynamic_cast<wxTextCtrl*>(c.field)->IsEditable());
        EXPECT_EQ(FlagsOf(c.field) & (Validator::MinCheck | Validator::MaxCheck | Validator::Clamp), c.flags);
        EXPECT_DOUBLE_EQ(pagetest::MinimumOf(c.field), 0.0);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A sequence tab's box is titled by its long title and, in parentheses, the catalogue's
// description of the side's process; a process the catalogue does not describe (a project from
// another catalogue) leaves the parentheses empty, not filled with its bare code, also after the
// language changed.
TEST_F(VecPages, SequenceTabTitlesNameTheProcessOrLeaveItsParenthesesEmpty)
{
    ASSERT_NE(SampleSequenceTab(1), nullptr) << Errors();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    Check()->FindDetail("arrangement/cap.process.c")->SetValue(wxString("ZZ"));
    ASSERT_TRUE(MasterDatabase::GetProcessDescription("VEC", "ZZ").empty());
    const std::string anion = Check()->FindDetail("arrangement/cap.process.a")->GetStringValue().utf8_string();
    const std::string described = MasterDatabase::GetProcessDescription("VEC", anion);
    ASSERT_FALSE(described.empty());
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    wxNotebook* book = SequenceAfterResins();
    ASSERT_NE(book, nullptr) << Errors();
    auto titles = [book]
    {
        std::vector<std::string> shown;
        for (wxStaticBox* box : pagetest::FindAll<wxStaticBox>(book))
            if (box->GetLabel().StartsWith(wxGetTranslation("Cation regeneration sequence")) ||
                box->GetLabel().StartsWith(wxGetTranslation("Anion regeneration sequence")))
                shown.push_back(box->GetLabel().utf8_string());
        return shown;
    };
    for (const char* language : {"en_GB", "de_DE", "en_GB"})
    {
        SCOPED_TRACE(language);
        SwitchLanguage(language);
        pagetest::Idle();
        const std::vector<std::string> expected = {
            (wxGetTranslation("Cation regeneration sequence") + " ()").utf8_string(),
            (wxGetTranslation("Anion regeneration sequence") + " (" + wxGetTranslation(wxString::FromUTF8(described)) +
             ")")
                .utf8_string()};
        EXPECT_EQ(titles(), expected);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The regeneration-parameter tab of an installed line binds what it shows side by side: each
// resin's name and volume, then its side's regenerant and figures, the cation side first.
TEST_F(VecPages, RegenerationParameterTabBindsItsFiguresSideBySide)
{
    DetailPage* page = SampleSequencePage();
    ASSERT_NE(page, nullptr) << Errors();
    std::string order;
    for (const DetailData* d : page->GetBoundDetails())
        order += (d ? (d->GetClass() + "/" + d->GetName()).ToStdString() : std::string("-")) + " ";
    const std::string resin = "compcomp/resin.name compcomp/vol.total ";
    const std::string figures = "step/rm step/rmb step/konz.d step/konz.a1 step/konz.a2 step/konz.a1.portion "
                                "step/konz.a2.portion step/rb1 step/rb2 step/vol.d1 step/vol.d2 step/vol.a1 "
                                "step/vol.a2 ";
    // The sample line: one strong resin on each side, no polisher.
    EXPECT_EQ(order.rfind(resin + figures + resin + figures, 0), 0u) << order;
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// Every figure the regeneration-parameter tab shows is marked when it falls below 0 (its range
// flag then set in the project), and none is marked for its size: the regenerant's specific
// consumption and delivered concentration as much as the resin volumes and the dilutions.
TEST_F(VecPages, RegenerationParameterFiguresAreMarkedBelowZeroOnly)
{
    DetailPage* page = SampleSequencePage();
    ASSERT_NE(page, nullptr) << Errors();
    auto books = pagetest::FindAll<wxNotebook>(page);
    ASSERT_EQ(books.size(), 1u);
    wxWindow* tab = books.front()->GetPage(0);
    const int cation = 1;
    struct Figure
    {
        const char* key;
        int component; // -1 for a figure of the step
    };
    const Figure figures[] = {{"step/rmb", -1},           {"step/konz.d", -1}, {"step/konz.a1", -1},
                              {"step/konz.a1.portion", -1}, {"compcomp/vol.total", 1}};
    auto detail = [&](const Figure& f)
    {
        return f.component < 0 ? Check()->FindDetail(f.key, cation)
                               : Check()->FindDetail(f.key, cation, 1, 1, f.component);
    };
    auto field = [&](const Figure& f) -> VtTextCtrl*
    {
        // The cation side's field stands first on the tab.
        for (VtTextCtrl* shown : pagetest::FindAll<VtTextCtrl>(tab))
            if (shown->GetName() == f.key)
                return shown;
        return nullptr;
    };
    for (const double value : {-1.0, 2.0e6})
    {
        SCOPED_TRACE(value);
        for (const Figure& f : figures)
        {
            ASSERT_NE(detail(f), nullptr) << f.key;
            detail(f)->SetValue(value);
        }
        page->TransferDetailsToWindow();
        for (const Figure& f : figures)
        {
            SCOPED_TRACE(f.key);
            VtTextCtrl* shown = field(f);
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(detail(f)->GetRangeFlag(), value < 0.0 ? -1 : 0);
            EXPECT_EQ(shown->GetBackgroundColour() == NumericValidator::BelowMinimumColour(), value < 0.0);
        }
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

} // namespace
