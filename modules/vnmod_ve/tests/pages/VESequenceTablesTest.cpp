// The regeneration sequence tables of the demineralization line: progressive regeneration, the
// injection times and their total, what an Enter takes and marks, and how the figures are shown.
#include "VEPagesFixture.h"

#include <vncore/KeptMasterCatalogue.h>
#include <vnproject/Settings.h>
#include <vnproject/UnitSystemManager.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace
{

// The regeneration sequence follows progressive regeneration, switched on the resins page: the
// anion side gets a second caustic injection row and its second-dilution figures, and loses them
// again when it is switched off. An injection velocity typed on the sequence page and Enter
// recalculate the side: half the velocity doubles the injection time of the fixed regenerant
// volume and of the displacing behind it, and the side's total time grows by what both took longer.
TEST_F(VePages, SequencePageFollowsProgressiveRegenerationAndEnterRecalculates)
{
    NewProject("VE", "Sequence line");
    ASSERT_NE(Ve(), nullptr);
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "10");
    const int anion = 2, sba = 1;
    ASSERT_EQ(Text("arrangement/cap.config.a"), "SBA");
    auto tabOf = [](wxNotebook* book, const wxString& text) -> wxWindow*
    {
        for (size_t i = 0; i < book->GetPageCount(); ++i)
            if (book->GetPageText(i) == text)
            {
                book->SetSelection(i);
                pagetest::Idle();
                return book->GetPage(i);
            }
        return nullptr;
    };
    for (const bool progressive : {true, false, true})
    {
        SCOPED_TRACE(progressive);
        resins = ChoosePage("Resins and regenerants");
        ASSERT_NE(resins, nullptr);
        ASSERT_NE(ById(10416), nullptr);
        pagetest::SetChecked(ById(10416), progressive);
        ASSERT_EQ(Ve()->FindDetail("step/progressive", anion)->GetBoolValue(), progressive);
        for (const char* before : {"Plant parameter", "Filter dimensioning"})
            ASSERT_NE(ChoosePage(before), nullptr) << before << Errors();

        VtPanel* page = ChoosePage("Regeneration sequence");
        ASSERT_NE(page, nullptr) << Errors();
        auto books = pagetest::FindAll<wxNotebook>(page);
        ASSERT_EQ(books.size(), 1u);
        std::vector<wxString> tabs;
        for (size_t i = 0; i < books.front()->GetPageCount(); ++i)
            tabs.push_back(books.front()->GetPageText(i));
        EXPECT_EQ(tabs, (std::vector<wxString>{"Regeneration parameter", "Reg. Seq. (Cation)", "Reg. Seq. (Anion)",
                                               "Net production and waste water"}));
        // Second dilution of the anion on the parameter tab: shown, open only when progressive.
        std::vector<VtTextCtrl*> second;
        for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(tabOf(books.front(), "Regeneration parameter")))
            if (field->GetName() == "step/konz.a2")
                second.push_back(field);
        ASSERT_EQ(second.size(), 2u);
        EXPECT_EQ(second[1]->IsEnabled(), progressive);

        wxWindow* tab = tabOf(books.front(), "Reg. Seq. (Anion)");
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(pagetest::FindByLabel(tab, "Caustic Injection (1. dilution)") != nullptr, progressive);
        EXPECT_EQ(pagetest::FindByLabel(tab, "Caustic Injection (2. dilution)") != nullptr, progressive);
        EXPECT_EQ(pagetest::FindByLabel(tab, "Caustic Injection") != nullptr, !progressive);
        EXPECT_NE(pagetest::FindByLabel(tab, "Caustic Displacing"), nullptr);
        EXPECT_EQ(pagetest::FindByName(tab, "stepcomp/t.in2") != nullptr, progressive);
        if (progressive)
        {
            EXPECT_GT(Value("stepcomp/t.in2", anion, -1, -1, sba), 0.0);
            EXPECT_TRUE(Screenshot("regeneration-sequence-progressive"));
            continue;
        }
        // Without progressive regeneration: Enter in the injection velocity recalculates.
        wxWindow* velocity = pagetest::FieldAfterLabel(tab, "Caustic Injection");
        ASSERT_NE(velocity, nullptr);
        ASSERT_EQ(velocity->GetName(), "stepcomp/v.in1");
        const double v = Value("stepcomp/v.in1", anion, -1, -1, sba);
        const double t = Value("stepcomp/t.in1", anion, -1, -1, sba);
        const double total = Value("step/t.serv", anion);
        const double displacing = Value("stepcomp/t.ww", anion, -1, -1, sba);
        ASSERT_GT(v, 1.0);
        ASSERT_GT(t, 0.0);
        // A changed input sets the project back to the page's status 6; the highest status
        // reached stays.
        Ve()->ResetStatus(8);
        pagetest::TypeAndEnter(velocity, wxString::FromCDouble(v / 2.0));
        EXPECT_EQ(Ve()->GetStatus(), 6);
        EXPECT_EQ(Ve()->GetHighStatus(), 8);
        EXPECT_NEAR(Value("stepcomp/v.in1", anion, -1, -1, sba), v / 2.0, 1e-9);
        EXPECT_NEAR(Value("stepcomp/t.in1", anion, -1, -1, sba), 2.0 * t, 1e-6 * t);
        // The displacing runs at the injection velocity: it too takes twice as long.
        EXPECT_NEAR(Value("stepcomp/t.ww", anion, -1, -1, sba), 2.0 * displacing, 1e-6 * displacing);
        const double expected = total + t + displacing;
        EXPECT_NEAR(Value("step/t.serv", anion), expected, 1e-6 * total);
        wxWindow* shownTotal = pagetest::FieldAfterLabel(tab, "Total service water:");
        ASSERT_NE(shownTotal, nullptr);
        EXPECT_EQ(shownTotal->GetName(), "step/t.serv");
        EXPECT_NEAR(Number(shownTotal), expected, 0.5);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The two injections of a progressive regeneration together last as long as the catalogue's
// "t.in.init" allows. A total below its least moves each time field's lower limit a minute above
// its own time (both marked); on the cation side, regenerated progressively with sulphuric acid
// only, a total above its most moves both limits a minute below the times (marked); the anion's
// total has no upper limit. A total in range marks neither time.
TEST_F(VePages, ProgressiveInjectionTimesAreHeldToTheirAllowedTotal)
{
    double least = 20.0, most = 60.0;
    moduletest::EditedSettings catalogue("VE",
                                         [&](const std::string& name, Setting& row)
                                         {
                                             if (name == "t.in.init")
                                             {
                                                 row.vminval = least;
                                                 row.vmaxval = most;
                                             }
                                         });
    NewProject("VE", "Injection times");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "10");
    ASSERT_TRUE(pagetest::Choose(pagetest::FindById(resins, 10411), "H2SO4"));
    pagetest::Idle();
    pagetest::SetChecked(ById(10416), true);
    const int cation = 1, anion = 2, strong = 1;
    ASSERT_TRUE(Ve()->FindDetail("step/progressive", cation)->GetBoolValue());
    ASSERT_TRUE(Ve()->FindDetail("step/progressive", anion)->GetBoolValue());
    struct Case
    {
        int step, tab;
        double least, most;
        int shift;         // of the lower limits (0: the times are judged as a whole)
        bool upperFollows; // the upper limits move with them
        bool marked;
    };
    const Case cases[] = {
        {cation, 1, 1000.0, 2000.0, 1, true, true}, {cation, 1, 0.0, 1.0, -1, true, true},
        {cation, 1, 0.0, 5000.0, 0, false, false},  {anion, 2, 1000.0, 2000.0, 1, false, true},
        {anion, 2, 0.0, 1.0, 0, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "step " << c.step << ", " << c.least << ".." << c.most);
        least = c.least;
        most = c.most;
        for (const char* before : {"Plant parameter", "Filter dimensioning"})
            ASSERT_NE(ChoosePage(before), nullptr) << before << Errors();
        VtPanel* page = ChoosePage("Regeneration sequence");
        ASSERT_NE(page, nullptr) << Errors();
        auto books = pagetest::FindAll<wxNotebook>(page);
        ASSERT_EQ(books.size(), 1u);
        books.front()->SetSelection(c.tab);
        pagetest::Idle();
        wxWindow* tab = books.front()->GetPage(c.tab);
        const double t[2] = {Value("stepcomp/t.in1", c.step, -1, -1, strong),
                             Value("stepcomp/t.in2", c.step, -1, -1, strong)};
        ASSERT_GT(t[0], 1.0);
        ASSERT_GT(t[1], 1.0);
        const char* keys[2] = {"stepcomp/t.in1", "stepcomp/t.in2"};
        for (int n = 0; n < 2; ++n)
        {
            SCOPED_TRACE(keys[n]);
            auto* field = dynamic_cast<VtTextCtrl*>(pagetest::FindByName(tab, keys[n]));
            ASSERT_NE(field, nullptr);
            auto* validator = dynamic_cast<DoubleValidator*>(field->GetValidator());
            ASSERT_NE(validator, nullptr);
            EXPECT_DOUBLE_EQ(validator->GetMinValue(), c.shift == 0 ? 0.0 : t[n] + c.shift);
            EXPECT_DOUBLE_EQ(validator->GetMaxValue(), c.upperFollows ? t[n] + c.shift : 9999.0);
            EXPECT_EQ(validator->GetRangeFlag() != 0, c.marked);
        }
        if (c.step == cation && c.shift > 0)
        {
            EXPECT_TRUE(Screenshot("regeneration-sequence-injection-times-short"));
        }
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// Opening the sequence page raises a lower status to its own and keeps the highest status reached.
// Enter on the sequence page: in a field the user did not change it recalculates and shows the
// page again but marks nothing (the saved line stays saved at its status); a cycle-rinse time
// typed as text is refused with a box naming the row, column, unit and range, and the field keeps
// its 20 min, while one typed below 0 is taken as 0. An input without an upper limit names only
// its minimum.
TEST_F(VePages, SequencePageEnterMarksOnlyAChangeRefusesTextAndTakesTheMinimumBelowIt)
{
    NewProject("VE", "Sequence Enter");
    ASSERT_NE(Ve(), nullptr);
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "10");
    pagetest::SetChecked(pagetest::FindByLabel(resins, "Cycle rinse"), true);
    for (const char* before : {"Plant parameter", "Filter dimensioning"})
        ASSERT_NE(ChoosePage(before), nullptr) << before << Errors();
    // Opening the page raises a lower status to the page's 6 and leaves a higher one; the highest
    // status reached stays either way.
    const struct
    {
        long before, after;
    } openings[] = {{4, 6}, {8, 8}};
    for (const auto& opening : openings)
    {
        SCOPED_TRACE(opening.before);
        Ve()->ResetStatus(8);
        Ve()->SetStatus(opening.before);
        ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr) << Errors();
        EXPECT_EQ(Ve()->GetStatus(), opening.after);
        EXPECT_EQ(Ve()->GetHighStatus(), 8);
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr) << Errors();
    }
    VtPanel* page = ChoosePage("Regeneration sequence");
    ASSERT_NE(page, nullptr) << Errors();
    auto books = pagetest::FindAll<wxNotebook>(page);
    ASSERT_EQ(books.size(), 1u);
    books.front()->SetSelection(1);
    pagetest::Idle();
    auto* time = dynamic_cast<wxTextCtrl*>(pagetest::FindByName(books.front()->GetPage(1), "step/t.cyc"));
    ASSERT_NE(time, nullptr);
    pagetest::TypeAndEnter(time, "20");
    const int cation = 1;
    ASSERT_DOUBLE_EQ(Value("step/t.cyc", cation), 20.0);
    ASSERT_TRUE(Save());
    Ve()->SetStatus(8);
    const double total = Value("step/t.serv", cation);

    // Enter without a change, then with the same value typed again: the page has calculated
    // (a result spoilt before the Enter is the design's again), so no calculation is left
    // pending for the cost page.
    pagetest::Record().Clear();
    Ve()->SetChanged(true);
    ASSERT_GT(total, 0.0);
    Ve()->FindDetail("step/t.serv", cation)->SetValue(-1.0);
    pagetest::PressEnter(time);
    EXPECT_DOUBLE_EQ(Value("step/t.serv", cation), total);
    EXPECT_FALSE(Panel()->IsProjectChanged());
    EXPECT_FALSE(Ve()->GetChanged());
    EXPECT_EQ(Ve()->GetStatus(), 8);
    Ve()->SetChanged(true);
    pagetest::TypeAndEnter(time, "20");
    EXPECT_FALSE(Panel()->IsProjectChanged());
    EXPECT_FALSE(Ve()->GetChanged());
    EXPECT_EQ(Ve()->GetStatus(), 8);
    EXPECT_DOUBLE_EQ(Value("step/t.serv", cation), total);

    // No upper limit: the field checks and names only its minimum.
    auto* validator = dynamic_cast<DoubleValidator*>(time->GetValidator());
    ASSERT_NE(validator, nullptr);
    EXPECT_EQ(validator->DescribeRange(), "of at least 0");
    if (wxStatusBar* bar = Window()->GetStatusBar(); bar && bar->GetFieldsCount() > 1)
    {
        bar->SetStatusText(wxString(), 1);
        validator->UpdateStatusbar();
        EXPECT_EQ(bar->GetStatusText(1), wxString());
    }

    const struct
    {
        const char* typed;
        const char* message;
    } refused[] = {
        {"abc", "Input refused: Cycle rinse Time [min]: \"abc\" is not a number. Enter a number of at least 0; the field keeps 20."},
    };
    for (const auto& r : refused)
    {
        SCOPED_TRACE(r.typed);
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(time, r.typed);
        pagetest::Idle();
        ASSERT_EQ(pagetest::Record().messages.size(), 1u);
        EXPECT_EQ(pagetest::Record().messages[0], r.message);
        EXPECT_EQ(time->GetValue(), "20");
        EXPECT_DOUBLE_EQ(Value("step/t.cyc", cation), 20.0);
        EXPECT_FALSE(Panel()->IsProjectChanged());
        EXPECT_EQ(Ve()->GetStatus(), 8);
    }

    // Below its minimum the time is taken as the minimum, without a box.
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(time, "-5");
    pagetest::Idle();
    EXPECT_TRUE(pagetest::Record().messages.empty());
    EXPECT_DOUBLE_EQ(Value("step/t.cyc", cation), 0.0);
    EXPECT_EQ(time->GetValue(), "0");
    EXPECT_TRUE(Panel()->IsProjectChanged());

    // A changed value is taken: the line is marked and back at the page's status, and the
    // window asks to save it when it is closed.
    ASSERT_TRUE(Save());
    pagetest::TypeAndEnter(time, "30");
    EXPECT_DOUBLE_EQ(Value("step/t.cyc", cation), 30.0);
    EXPECT_TRUE(Panel()->IsProjectChanged());
    EXPECT_EQ(Ve()->GetStatus(), 6);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The sequence inputs a regeneration cannot run below take a typed value under their minimum
// as the minimum, without a box: the first injection velocity its catalogue minimum, the
// backwash velocity and the settling time 0. The blocking velocities keep refusing.
TEST_F(VePages, SequenceVelocitiesAndTimesTypedBelowTheirMinimumAreTakenAsIt)
{
    wxNotebook* book = SequenceOfANewLine("Sequence minimum");
    ASSERT_NE(book, nullptr) << Errors();
    book->SetSelection(1);
    pagetest::Idle();
    wxWindow* tab = book->GetPage(1);
    int found = 0;
    for (const char* name : {"stepcomp/v.in1", "stepcomp/v.bw", "stepcomp/t.set", "stepcomp/v.comp"})
    {
        auto* field = dynamic_cast<wxTextCtrl*>(pagetest::FindByName(tab, name));
        if (!field || !field->IsEditable())
            continue;
        SCOPED_TRACE(name);
        ++found;
        auto* validator = dynamic_cast<DoubleValidator*>(field->GetValidator());
        ASSERT_NE(validator, nullptr);
        EXPECT_TRUE(validator->HasFlag(Validator::ClampTyped));
        const double minimum = validator->GetMinValue();
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(field, "-1");
        pagetest::Idle();
        EXPECT_TRUE(pagetest::Record().messages.empty());
        EXPECT_FALSE(validator->WasRefused());
        // A backwash velocity or settling time of 0 leaves it to the calculation, which shows its
        // own figure; the injection velocity stays at the minimum it was taken as.
        if (std::string(name) != "stepcomp/v.in1")
            continue;
        wxString shown = field->GetValue();
        shown.Replace(",", ".");
        double value = -1.0;
        ASSERT_TRUE(shown.ToCDouble(&value)) << shown;
        EXPECT_NEAR(value, minimum, 0.006) << shown;
        EXPECT_GT(minimum, 0.0);
    }
    EXPECT_GE(found, 1) << "no editable injection velocity on the cation tab";
    for (wxTextCtrl* field : pagetest::FindAll<wxTextCtrl>(tab))
        if (field->GetName().StartsWith("stepcomp/v.block"))
            if (auto* validator = dynamic_cast<DoubleValidator*>(field->GetValidator()))
            {
                EXPECT_FALSE(validator->HasFlag(Validator::ClampTyped)) << field->GetName();
            }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The sequence tables stay legible and honest: the narrow percentage fields of column 2 show
// a percentage with its two decimals in full, the resin name field is as wide as the name, and
// a shown figure that a calculation left below 0 is marked rather than passed off as a value
// (a calculated fast-rinse flow below 0 is shown as 0).
TEST_F(VePages, SequenceTablesShowTheirFiguresInFullAndMarkWhatFallsBelowZero)
{
    wxNotebook* book = SequenceOfANewLine("Sequence figures");
    ASSERT_NE(book, nullptr) << Errors();
    VtPanel* page = CurrentPage();
    book->SetSelection(2);
    pagetest::Idle();
    wxWindow* tab = book->GetPage(2);
    const int anion = 2, sba = 1;

    int narrow = 0;
    for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(tab))
        if (field->GetName() == "step/konz.a1" || field->GetName() == "stepcomp/block.in")
        {
            SCOPED_TRACE(field->GetName());
            ++narrow;
            EXPECT_GE(field->GetSize().x, field->GetTextExtent("100.00").x + field->FromDIP(16));
            EXPECT_LT(field->GetSize().x, field->FromDIP(80));
        }
    EXPECT_GE(narrow, 1);
    for (wxTextCtrl* name : pagetest::FindAll<wxTextCtrl>(tab))
        if (!dynamic_cast<VtTextCtrl*>(name) && !name->GetValue().empty())
        {
            EXPECT_GE(name->GetSize().x, name->GetTextExtent(name->GetValue()).x + name->FromDIP(16)) << name->GetValue();
        }

    // Every input shows the decimals of its column, trailing zeros included ("2.50 m/h",
    // "15 min", a cycle-rinse flow "0.000 m3/h").
    const std::map<wxString, int> decimals = {{"stepcomp/v.bw", 2},  {"stepcomp/t.bw", 0},  {"stepcomp/t.set", 0},
                                              {"stepcomp/block.in", 2}, {"stepcomp/v.in1", 2}, {"stepcomp/v.fast", 2},
                                              {"step/q.cyc", 3},     {"step/t.cyc", 0}};
    int inputs = 0;
    for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(tab))
    {
        const auto expected = decimals.find(field->GetName());
        if (expected == decimals.end() || !field->IsEditable())
            continue;
        ++inputs;
        const wxString shown = pagetest::Shown(field);
        const int separator = shown.find_first_of(".,");
        const int shownDecimals = separator == wxNOT_FOUND ? 0 : static_cast<int>(shown.length()) - separator - 1;
        EXPECT_EQ(shownDecimals, expected->second) << field->GetName() << ": " << shown;
    }
    EXPECT_GE(inputs, 6);

    const auto rangeFlag = [&](const char* key)
    {
        auto* field = dynamic_cast<VtTextCtrl*>(pagetest::FindByName(tab, key));
        auto* validator = field ? dynamic_cast<NumericValidator*>(field->GetValidator()) : nullptr;
        return validator ? validator->GetRangeFlag() : -1;
    };
    for (const char* key : {"stepcomp/vol.ww", "stepcomp/q.fast", "step/vol.waste"})
        EXPECT_EQ(rangeFlag(key), 0) << key;
    const double volume = Value("stepcomp/vol.ww", anion, -1, -1, sba);
    const double rate = Value("stepcomp/q.fast", anion, -1, -1, sba);
    const double waste = Value("step/vol.waste", anion);
    Ve()->FindDetail("stepcomp/vol.ww", anion, -1, -1, sba)->SetValue(-volume);
    Ve()->FindDetail("stepcomp/q.fast", anion, -1, -1, sba)->SetValue(-rate);
    Ve()->FindDetail("step/vol.waste", anion)->SetValue(-waste);
    page->TransferDetailsToWindow();
    EXPECT_NE(rangeFlag("stepcomp/vol.ww"), 0);
    EXPECT_NE(rangeFlag("step/vol.waste"), 0);
    EXPECT_NEAR(Number(pagetest::FindByName(tab, "stepcomp/q.fast")), 0.0, 1e-9);
    Ve()->FindDetail("stepcomp/vol.ww", anion, -1, -1, sba)->SetValue(volume);
    Ve()->FindDetail("stepcomp/q.fast", anion, -1, -1, sba)->SetValue(rate);
    Ve()->FindDetail("step/vol.waste", anion)->SetValue(waste);
    page->TransferDetailsToWindow();
    for (const char* key : {"stepcomp/vol.ww", "stepcomp/q.fast", "step/vol.waste"})
        EXPECT_EQ(rangeFlag(key), 0) << key;
    EXPECT_NEAR(Number(pagetest::FindByName(tab, "stepcomp/q.fast")), rate, 0.0005 + 1e-9 * rate);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The tabs that only show figures frame every field alike, texts as numbers: the resin names and
// the regenerants of "Regeneration parameter" and the regenerants of "Net production and waste
// water" stand read-only with a static border and rich text beside the figures. A sequence tab's
// resin name stays a plain read-only field above its table.
TEST_F(VePages, FigureTabsFrameTheirTextsAsTheirNumbers)
{
    wxNotebook* book = SequenceOfANewLine("Framed figures");
    ASSERT_NE(book, nullptr) << Errors();
    struct Case
    {
        const char* tab;
        bool textsFramed;
        std::size_t leastTexts; // plain text fields (names, regenerants) the tab holds
    };
    const Case cases[] = {{"Regeneration parameter", true, 4},
                          {"Net production and waste water", true, 2},
                          {"Reg. Seq. (Anion)", false, 1}};
    const long framed = wxBORDER_STATIC | wxTE_RICH2 | wxTE_READONLY;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tab);
        wxWindow* tab = nullptr;
        for (size_t i = 0; i < book->GetPageCount(); ++i)
            if (book->GetPageText(i) == c.tab)
            {
                book->SetSelection(i);
                pagetest::Idle();
                tab = book->GetPage(i);
            }
        ASSERT_NE(tab, nullptr);
        std::size_t texts = 0;
        for (wxTextCtrl* field : pagetest::FindAll<wxTextCtrl>(tab))
        {
            const long style = field->GetWindowStyleFlag();
            if (dynamic_cast<VtTextCtrl*>(field))
            {
                // The figures: framed on every tab where they are only shown.
                if (!field->IsEditable())
                {
                    EXPECT_EQ(style & framed, framed) << field->GetName();
                }
                continue;
            }
            ++texts;
            EXPECT_TRUE(style & wxTE_READONLY) << field->GetName() << ": " << field->GetValue();
            EXPECT_EQ((style & framed) == framed, c.textsFramed) << field->GetName() << ": " << field->GetValue();
        }
        EXPECT_GE(texts, c.leastTexts);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A sequence tab's resin name field is as wide as a text field needs for exactly that name: the
// name's extent with the margins the toolkit gives a text field, measured on a text field of the
// page, so that neither a long name is cut nor a short one padded.
TEST_F(VePages, SequenceResinNamesTakeTheWidthATextFieldNeedsForThem)
{
    wxNotebook* book = SequenceOfANewLine("Resin name widths");
    ASSERT_NE(book, nullptr) << Errors();
    std::size_t names = 0;
    for (const char* title : {"Reg. Seq. (Cation)", "Reg. Seq. (Anion)"})
        for (size_t i = 0; i < book->GetPageCount(); ++i)
        {
            if (book->GetPageText(i) != title)
                continue;
            SCOPED_TRACE(title);
            book->SetSelection(i);
            pagetest::Idle();
            wxWindow* tab = book->GetPage(i);
            auto* probe = new wxTextCtrl(tab, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
            for (wxTextCtrl* field : pagetest::FindAll<wxTextCtrl>(tab))
            {
                if (field == probe || dynamic_cast<VtTextCtrl*>(field))
                    continue;
                ++names;
                const int needed = probe->GetSizeFromTextSize(probe->GetTextExtent(field->GetValue()).x).x;
                EXPECT_EQ(field->GetSize().x, needed) << field->GetValue();
            }
            probe->Destroy();
        }
    EXPECT_GE(names, 2u);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The regenerant table of "Net production and waste water" names each step's regenerant in a text
// field of the toolkit's own size; its figures stand 80 wide and the net production 110.
TEST_F(VePages, NetProductionTabSizesItsFields)
{
    wxNotebook* book = SequenceOfANewLine("Net production fields");
    ASSERT_NE(book, nullptr) << Errors();
    wxWindow* tab = nullptr;
    for (size_t i = 0; i < book->GetPageCount(); ++i)
        if (book->GetPageText(i) == "Net production and waste water")
        {
            book->SetSelection(i);
            pagetest::Idle();
            tab = book->GetPage(i);
        }
    ASSERT_NE(tab, nullptr);
    auto* plain = new wxTextCtrl(tab, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                 wxBORDER_STATIC | wxTE_RICH2 | wxTE_READONLY);
    const wxSize standard = plain->GetBestSize();
    plain->Destroy();
    std::vector<wxString> regenerants;
    int figures = 0;
    for (wxTextCtrl* field : pagetest::FindAll<wxTextCtrl>(tab))
    {
        if (dynamic_cast<VtTextCtrl*>(field))
        {
            const bool net = field->GetName().StartsWith("project/");
            EXPECT_EQ(field->GetSize().x, tab->FromDIP(net ? 110 : 80)) << field->GetName();
            ++figures;
            continue;
        }
        regenerants.push_back(field->GetValue());
        EXPECT_EQ(field->GetSize().x, standard.x) << field->GetValue();
    }
    EXPECT_EQ(regenerants, (std::vector<wxString>{"HCl", "NaOH"}));
    EXPECT_EQ(figures, 2 + 16 + 8);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A layered cation bed has one backwash: the strong acid resin's velocity is the input, and
// what is typed there is what the backwash flow is calculated with; the weak acid resin of the
// same filter shows the same velocity and flow, read-only.
TEST_F(VePages, LayeredBedBackwashFollowsTheTypedStrongResinVelocity)
{
    NewProject("VE", "Layered backwash");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    for (int id : {10313, 10333})
        pagetest::SetChecked(ById(id), true);
    ASSERT_TRUE(Ve()->FindDetail("arrangement/cap.layered.bed.c")->GetBoolValue());
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "10");
    for (const char* before : {"Plant parameter", "Filter dimensioning"})
        ASSERT_NE(ChoosePage(before), nullptr) << before << Errors();
    VtPanel* page = ChoosePage("Regeneration sequence");
    ASSERT_NE(page, nullptr) << Errors();
    auto books = pagetest::FindAll<wxNotebook>(page);
    ASSERT_EQ(books.size(), 1u);
    books.front()->SetSelection(1);
    pagetest::Idle();
    wxWindow* tab = books.front()->GetPage(1);
    ASSERT_EQ(books.front()->GetPageText(1), "Reg. Seq. (Cation)");

    // The stage tables in grid order: strong acid resin first, then the weak acid resin.
    const auto fields = [&](const char* key)
    {
        std::vector<VtTextCtrl*> found;
        for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(tab))
            if (field->GetName() == key)
                found.push_back(field);
        return found;
    };
    const auto velocity = fields("stepcomp/v.bw");
    const auto flow = fields("stepcomp/q.bw");
    ASSERT_EQ(velocity.size(), 2u);
    ASSERT_EQ(flow.size(), 2u);
    EXPECT_TRUE(velocity[0]->IsEditable());
    EXPECT_FALSE(velocity[1]->IsEditable());
    // One cation filter; its two resins are the two step components of the cation step.
    const int cation = 1;
    const double area = Value("filter/fa", cation, 1);
    ASSERT_GT(area, 0.0);
    // Calculated before anything is typed: both resins show the one velocity of the bed.
    EXPECT_GT(Number(velocity[0]), 0.0);
    EXPECT_NEAR(Number(velocity[0]), Number(velocity[1]), 1e-9);

    pagetest::TypeAndEnter(velocity[0], "20");
    pagetest::Idle();
    for (int k : {1, 2})
    {
        EXPECT_DOUBLE_EQ(Value("stepcomp/v.bw", cation, -1, -1, k), 20.0) << k;
        EXPECT_NEAR(Value("stepcomp/q.bw", cation, -1, -1, k), 20.0 * area, 1e-9) << k;
    }
    EXPECT_NEAR(Number(velocity[0]), 20.0, 1e-9);
    EXPECT_NEAR(Number(velocity[1]), 20.0, 1e-9);
    for (VtTextCtrl* shown : flow)
        EXPECT_NEAR(Number(shown), 20.0 * area, 0.0005 + 1e-9 * area);
    EXPECT_TRUE(Screenshot("regeneration-sequence-layered-backwash"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// Where the weak acid resin shares the strong one's filter ("WAC / SAC"), its backwash (or
// compaction) velocity and time are the strong resin's: shown only, yet taken back into the
// project with every Enter of the page, as their fields show them, like its settling time. A
// figure that no longer matches its field (here put there behind the page) counts as a change:
// the side is calculated again and shows what the project holds. Shown only, the velocity and
// the settling time still never stand below 0.
TEST_F(VePages, SharedFilterPhasesOfTheWeakResinAreTakenBackWithEveryEnter)
{
    struct Case
    {
        const char* process;
        std::vector<const char*> shownOnly;
    };
    const Case cases[] = {
        {"GG", {"stepcomp/v.bw", "stepcomp/t.bw"}},
        {"UC", {"stepcomp/v.comp", "stepcomp/t.comp"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.process);
        NewProject("VE", wxString("Shared filter ") + c.process);
        EnterFeed();
        ASSERT_NE(ChoosePage("Arrangement"), nullptr);
        pagetest::SetChecked(ById(10313), true);
        const auto processes = KeptMasterCatalogue::GetProcesses("VE", "WAC/SAC", "C", "-");
        const auto at = std::find_if(processes.begin(), processes.end(),
                                     [&](const auto& row) { return row.processid == c.process; });
        ASSERT_NE(at, processes.end());
        pagetest::Choose(ById(10351), static_cast<int>(at - processes.begin()));
        ASSERT_EQ(Text("arrangement/cap.process.c"), c.process);
        VtPanel* resins = ChoosePage("Resins and regenerants");
        ASSERT_NE(resins, nullptr);
        pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "50");
        pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "10");
        for (const char* before : {"Plant parameter", "Filter dimensioning"})
            ASSERT_NE(ChoosePage(before), nullptr) << before << Errors();
        VtPanel* page = ChoosePage("Regeneration sequence");
        ASSERT_NE(page, nullptr) << Errors();
        auto books = pagetest::FindAll<wxNotebook>(page);
        ASSERT_EQ(books.size(), 1u);
        books.front()->SetSelection(1);
        pagetest::Idle();
        wxWindow* tab = books.front()->GetPage(1);
        const auto fields = [&](const char* key)
        {
            std::vector<VtTextCtrl*> found;
            for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(tab))
                if (field->GetName() == key)
                    found.push_back(field);
            return found;
        };
        // The strong resin's table first, the weak resin's second; in their one filter the weak
        // resin is the cation step's first component.
        const int cation = 1, weak = 1;
        // A velocity of the strong resin typed whole, so that the figures shown are what the
        // project holds and an Enter that changes nothing typed takes nothing else.
        pagetest::TypeAndEnter(fields(c.shownOnly[0]).front(), "20");
        pagetest::Idle();
        std::map<std::string, double> shown;
        for (const char* key : c.shownOnly)
        {
            const auto found = fields(key);
            ASSERT_EQ(found.size(), 2u) << key;
            ASSERT_TRUE(found[0]->IsEditable()) << key;
            ASSERT_FALSE(found[1]->IsEditable()) << key;
            shown[key] = Number(found[1]);
            Ve()->FindDetail(key, cation, -1, -1, weak)->SetValue(shown[key] + 7.0);
        }
        // Enter in the strong resin's time, its figure unchanged.
        VtTextCtrl* strongTime = fields(c.shownOnly[1]).front();
        pagetest::TypeAndEnter(strongTime, strongTime->GetValue());
        pagetest::Idle();
        EXPECT_TRUE(Ve()->GetChanged());
        for (const char* key : c.shownOnly)
            EXPECT_NEAR(Value(key, cation, -1, -1, weak), shown[key], 1e-9) << key;

        // Below zero, the shown velocity and the settling time stand at 0, as they would once
        // typed.
        for (const char* key : {c.shownOnly[0], "stepcomp/t.set"})
            Ve()->FindDetail(key, cation, -1, -1, weak)->SetValue(-3.0);
        SwitchUnits("us");
        for (const char* key : {c.shownOnly[0], "stepcomp/t.set"})
        {
            const auto found = fields(key);
            ASSERT_EQ(found.size(), 2u) << key;
            EXPECT_FALSE(found[1]->IsEditable()) << key;
            EXPECT_DOUBLE_EQ(Number(found[1]), 0.0) << key;
        }
        SwitchUnits("iso");
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    }
}

// A fast-rinse velocity typed on the sequence against the switches of the resins page: the
// progressive and cycle-rinse switches change the shape of the regeneration, so the sequence is
// set up afresh on its next opening through the plant pages; a plain switch keeps the entry.
TEST_F(VePages, SequenceEntrySurvivesPlainSwitchesAndIsSetUpAgainAfterReshapingOnes)
{
    struct Case
    {
        int id;
        const char* what;
        bool setUpAgain;
    };
    const int cation = 1, component = 1;
    int tried = 0;
    for (const Case& c : {Case{10416, "progressive anion", true}, Case{10420, "cycle rinse", true},
                          Case{10406, "neutralisation", false}, Case{10430, "backwash with DEMI water", false}})
    {
        SCOPED_TRACE(c.what);
        wxNotebook* book = SequenceOfANewLine(c.what);
        ASSERT_NE(book, nullptr) << Errors();
        book->SetSelection(1);
        pagetest::Idle();
        auto* velocity = dynamic_cast<VtTextCtrl*>(pagetest::FindByName(book->GetPage(1), "stepcomp/v.fast"));
        ASSERT_NE(velocity, nullptr);
        const double typed = Value("stepcomp/v.fast", cation, -1, -1, component) + 1.5;
        pagetest::TypeAndEnter(velocity, wxString::FromCDouble(typed));
        pagetest::Idle();
        ASSERT_NEAR(Value("stepcomp/v.fast", cation, -1, -1, component), typed, 1e-9) << Errors();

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
        EXPECT_FALSE(Ve()->NeedsInitialization());
        if (c.setUpAgain)
            EXPECT_GT(std::abs(Value("stepcomp/v.fast", cation, -1, -1, component) - typed), 1e-9);
        else
            EXPECT_NEAR(Value("stepcomp/v.fast", cation, -1, -1, component), typed, 1e-9);
        if (c.id == 10406)
        {
            auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
            ASSERT_EQ(books.size(), 1u);
            books.front()->SetSelection(1);
            pagetest::Idle();
            EXPECT_TRUE(Screenshot("regeneration-sequence-entry-kept"));
        }
    }
    EXPECT_GE(tried, 3);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

} // namespace

namespace
{

// The injection velocity of a weak resin regenerated behind the strong one is shown, not typed:
// it is judged against the catalogue's least injection velocity of its process and marked below
// it, in the unit system shown, also after the unit system changes.
TEST_F(VePages, ShownInjectionVelocitiesAreJudgedByTheLeastVelocityOfTheirProcess)
{
    NewFullCompoundLine("Shown injection velocities");
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "10");
    for (const char* before : {"Plant parameter", "Filter dimensioning"})
        ASSERT_NE(ChoosePage(before), nullptr) << before << Errors();
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr) << Errors();
    for (const char* system : {"iso", "us"})
    {
        SCOPED_TRACE(system);
        SwitchUnits(system);
        pagetest::Idle();
        int shown = 0;
        for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(CurrentPage()))
        {
            if (field->GetName() != "stepcomp/v.in1" || field->IsEditable())
                continue;
            ++shown;
            const auto* validator = dynamic_cast<const DoubleValidator*>(field->GetValidator());
            ASSERT_NE(validator, nullptr);
            EXPECT_NE(validator->GetFlags() & Validator::MinCheck, 0);
            // The least velocity of the cation's or the anion's process, whichever side it is.
            bool found = false;
            for (const wxString& process : {Text("arrangement/cap.process.c"), Text("arrangement/cap.process.a")})
            {
                DetailData setting = Settings::GetSetting("VE", "v.in.init", "-", "-", process.utf8_string());
                if (!setting.IsOk()) // no row of the process's own: the general one
                    setting = Settings::GetSetting("VE", "v.in.init", "-", "-", "-");
                ASSERT_TRUE(setting.IsOk() && setting.HasMinValue()) << process;
                ASSERT_GT(setting.GetMinValue(), 0.0) << process;
                const double least = UnitSystemManager::FromISO("m/h", system, setting.GetMinValue());
                found = found || std::abs(pagetest::MinimumOf(field) - least) < 1e-9;
            }
            EXPECT_TRUE(found) << pagetest::MinimumOf(field);
        }
        EXPECT_EQ(shown, 2); // the weak cation and the weak anion resin
    }
    SwitchUnits("iso");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

} // namespace
