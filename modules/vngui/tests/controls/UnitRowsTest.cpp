#include "GuiTestSupport.h"

#include <vngui/app/Events.h>
#include <vngui/controls/FieldText.h>
#include <vngui/detail/InputCombinationUnitChoice.h>
#include <vngui/feed/IonConcentrationCtrl.h>

#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/validate.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

using namespace guitest;

class UnitRowsTest : public FrameFixture {
protected:
    static void Choose(wxChoice* choice, int n)
    {
        choice->SetSelection(n);
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetInt(n);
        event.SetEventObject(choice);
        choice->GetEventHandler()->ProcessEvent(event);
    }
};

TEST_F(UnitRowsTest, UnitChoiceRowPostsChangeThenUnitChangedAndKeepsTheNumber)
{
    DetailData value = MakeDouble("dose", "mg/l", 5.0);
    DetailData unit = MakeString("dose.unit", "g/m3");
    InputCombinationUnitChoice row(panel, 901, "Dose", {{0, "mg/l"}, {1, "ppm"}}, &value, &unit, nullptr, 0.0, 100.0,
                                   Validator::MaxCheck, Significant, 6, wxSize(80, -1), wxColour(255, 248, 208), 0,
                                   3, ":", wxSizerFlags(), wxSizerFlags(), wxSizerFlags());
    EXPECT_EQ(row.GetUnitChoice()->GetSelection(), 0) << "an unknown unit key falls back to the first entry";
    EXPECT_EQ(value.GetUnit(), "mg/l");
    EXPECT_EQ(row.GetField()->GetValue(), "5");

    std::vector<int> order;
    wxString unitText;
    panel->Bind(vtCHANGE_EVENT, [&](wxCommandEvent&) { order.push_back(1); });
    panel->Bind(vtUNITCHANGED_EVENT, [&](wxCommandEvent& e) {
        order.push_back(2);
        unitText = e.GetString();
    });
    Choose(row.GetUnitChoice(), 1);
    Pump();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(unitText, "ppm");
    EXPECT_EQ(value.GetUnit(), "ppm");
    EXPECT_EQ(unit.GetStringValue(), "ppm");
    EXPECT_DOUBLE_EQ(value.GetDoubleValue(), 5.0);

    row.UpdateLimitsFromDetail(); // no maximum in the detail: 0
    row.TransferDetailToWindow();  // the range flag travels on the display after the check
    EXPECT_EQ(value.GetRangeFlag(), 1);
    delete row.GetSizer();
}

// Enter in the row's number field transfers every field of its page out and back in; only a
// number that changed posts the change event, and the detail then holds it.
TEST_F(UnitRowsTest, UnitChoiceRowEnterTransfersThePageAndPostsAChangeOnlyForANewNumber)
{
    // A sibling field of the page that counts how often the page transfers its fields.
    class Counting : public wxValidator {
    public:
        Counting(int* from, int* to) : m_from(from), m_to(to) {}
        wxObject* Clone() const override { return new Counting(m_from, m_to); }
        bool Validate(wxWindow*) override { return true; }
        bool TransferFromWindow() override { return ++*m_from, true; }
        bool TransferToWindow() override { return ++*m_to, true; }

    private:
        int* m_from;
        int* m_to;
    };
    int from = 0, to = 0;
    new wxTextCtrl(panel, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, Counting(&from, &to));
    DetailData value = MakeDouble("dose", "mg/l", 5.0);
    DetailData unit = MakeString("dose.unit", "mg/l");
    InputCombinationUnitChoice row(panel, 902, "Dose", {{0, "mg/l"}, {1, "ppm"}}, &value, &unit, nullptr, 0.0, 100.0,
                                   0, Significant, 6, wxSize(80, -1), wxColour(255, 248, 208), 0, 3, ":",
                                   wxSizerFlags(), wxSizerFlags(), wxSizerFlags());
    int changes = 0;
    panel->Bind(vtCHANGE_EVENT, [&](wxCommandEvent& e) {
        ++changes;
        EXPECT_EQ(e.GetId(), 902);
    });
    struct Case {
        const char* typed;
        int changes;
        double stored;
    };
    for (const Case& c : {Case{"5", 0, 5.0}, Case{"7.5", 1, 7.5}}) {
        SCOPED_TRACE(c.typed);
        from = to = changes = 0;
        row.GetField()->ChangeValue(c.typed);
        row.GetField()->MarkDirty();
        wxCommandEvent enter(wxEVT_TEXT_ENTER, row.GetField()->GetId());
        enter.SetEventObject(row.GetField());
        row.GetField()->GetEventHandler()->ProcessEvent(enter);
        Pump();
        EXPECT_EQ(changes, c.changes);
        EXPECT_EQ(from, 1) << "the page's fields are read";
        EXPECT_EQ(to, 1) << "and shown again";
        EXPECT_DOUBLE_EQ(value.GetDoubleValue(), c.stored);
    }
    delete row.GetSizer();
}

TEST_F(UnitRowsTest, IonLineWithExternalSizerPlacesSiblingsAndSelectsUnitsWithoutWriting)
{
    DetailData input = MakeDouble("na.orig", "", 12.0);
    DetailData unit = MakeString("na.unit", "mg/l");
    DetailData output = MakeDouble("na.meql", "", 0.52);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    panel->SetSizer(sizer);
    auto* line = new InputCombinationIonConcentrationCtrl(panel, wxID_ANY, "Sodium", ":", &input, &unit, &output,
                                                          sizer, {"mg/l", "meq/l"}, nullptr, 0.0, 99999.0);
    EXPECT_EQ(sizer->GetItemCount(), 4u);
    EXPECT_EQ(line->GetLabelCtrl()->GetParent(), panel);
    EXPECT_EQ(line->GetChildren().GetCount(), 0u);
    EXPECT_FALSE(line->GetOutputControl()->IsEditable());

    line->UpdateUnit("nothing");
    EXPECT_EQ(line->GetUnlocalizedSelectedUnit(), "mg/l");
    line->UpdateUnit("meq/l");
    EXPECT_EQ(line->GetUnlocalizedSelectedUnit(), "meq/l");
    EXPECT_EQ(unit.GetStringValue(), "mg/l") << "the unit detail follows only the user's choice";

    // Disabling the line disables what takes input, the value (second in the row) and its unit;
    // the label and the converted value keep their state.
    EXPECT_TRUE(line->Enable(false));
    EXPECT_FALSE(sizer->GetItem(std::size_t{1})->GetWindow()->IsThisEnabled());
    EXPECT_FALSE(line->GetUnitChoice()->IsThisEnabled());
    EXPECT_TRUE(line->GetLabelCtrl()->IsThisEnabled());
    EXPECT_TRUE(line->GetOutputControl()->IsThisEnabled());
    EXPECT_TRUE(line->Enable(true));
    EXPECT_TRUE(sizer->GetItem(std::size_t{1})->GetWindow()->IsThisEnabled());
    EXPECT_TRUE(line->GetUnitChoice()->IsThisEnabled());

    auto* own = new InputCombinationIonConcentrationCtrl(panel, wxID_ANY, "Potassium", ":", &input, &unit, &output,
                                                         {"mg/l"}, nullptr, 0.0, 99999.0);
    EXPECT_EQ(own->GetChildren().GetCount(), 4u);
}

// An Enter in a line's value tells the page once more, from the line itself (id -1): the plain
// line has handed the typed value to its detail first, the line of a user-named ion leaves that
// to the page. A named ion's name takes at most 10 characters, and showing a unit on the named
// line selects it without writing the unit detail.
TEST_F(UnitRowsTest, EnterInALineTellsThePageFromTheLineAndANamedLineLeavesTheDetailsToIt)
{
    RecordEvents(vtCHANGE_EVENT);
    struct Case {
        bool named;
        double stored;
    };
    const Case cases[] = {{false, 15.0}, {true, 12.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named ? "named ion" : "ion");
        DetailData name = MakeString("x1.name", "X1");
        DetailData input = MakeDouble("x1.orig", "", 12.0);
        DetailData unit = MakeString("x1.unit", "mg/l");
        DetailData output = MakeDouble("x1.meql", "", 0.5);
        const std::vector<wxString> units = {"mg/l", "meq/l"};
        wxWindow* line = nullptr;
        wxWindow* first = nullptr;
        if (c.named) {
            auto* named = new InputCombinationNamedIonConcentrationCtrl(panel, wxID_ANY, &name, &input, &unit,
                                                                        &output, units, nullptr);
            named->TransferDetailToWindow();
            // Typed one character after another, as the user does.
            named->GetNameControl()->ChangeValue(wxString());
            for (const char ch : std::string("ABCDEFGHIJKL"))
                named->GetNameControl()->AppendText(wxString(ch));
            EXPECT_EQ(named->GetNameControl()->GetValue(), "ABCDEFGHIJ");
            named->UpdateUnit("meq/l");
            EXPECT_EQ(named->GetUnlocalizedSelectedUnit(), "meq/l");
            EXPECT_EQ(unit.GetStringValue(), "mg/l");
            line = named;
            first = named->GetNameControl();
            // In a page's grid the same line stands centred in its cells.
            auto* host = new wxPanel(panel);
            auto* grid = new wxFlexGridSizer(4);
            host->SetSizer(grid);
            new InputCombinationNamedIonConcentrationCtrl(host, wxID_ANY, &name, &input, &unit, &output, grid, units,
                                                          nullptr);
            EXPECT_EQ(grid->GetItemCount(), 4u);
            host->Destroy();
        } else {
            auto* plain = new InputCombinationIonConcentrationCtrl(panel, wxID_ANY, "X1", ":", &input, &unit,
                                                                   &output, units, nullptr, 0.0, 99999.0);
            plain->TransferDetailToWindow();
            line = plain;
            first = plain->GetLabelCtrl();
        }
        auto* field = dynamic_cast<wxTextCtrl*>(first->GetNextSibling());
        ASSERT_NE(field, nullptr);
        Pump();
        received.clear();
        field->ChangeValue("15");
        field->MarkDirty();
        wxCommandEvent enter(wxEVT_TEXT_ENTER, field->GetId());
        enter.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(enter);
        Pump();
        const auto fromLine = std::count_if(received.begin(), received.end(),
                                            [](const Received& r) { return r.id == -1; });
        EXPECT_EQ(fromLine, 1);
        EXPECT_DOUBLE_EQ(input.GetDoubleValue(), c.stored);
        line->Destroy();
        Pump();
    }
}

// The page hands a line's fields in through the line: the plain line its entered value, the line
// of a user-named ion its name as well.
TEST_F(UnitRowsTest, APageTransferOfALineTakesItsValueAndTheNamedLinesName)
{
    for (const bool isNamed : {false, true}) {
        SCOPED_TRACE(isNamed ? "named ion" : "ion");
        DetailData name = MakeString("x1.name", "X1");
        DetailData input = MakeDouble("x1.orig", "", 12.0);
        DetailData unit = MakeString("x1.unit", "mg/l");
        DetailData output = MakeDouble("x1.meql", "", 0.5);
        const std::vector<wxString> units = {"mg/l", "meq/l"};
        InputCombinationNamedIonConcentrationCtrl* named = nullptr;
        InputCombinationIonConcentrationCtrl* plain = nullptr;
        wxWindow* first = nullptr;
        if (isNamed) {
            named = new InputCombinationNamedIonConcentrationCtrl(panel, wxID_ANY, &name, &input, &unit, &output,
                                                                  units, nullptr);
            named->TransferDetailToWindow();
            named->GetNameControl()->ChangeValue("Y2");
            named->GetNameControl()->MarkDirty();
            first = named->GetNameControl();
        } else {
            plain = new InputCombinationIonConcentrationCtrl(panel, wxID_ANY, "X1", ":", &input, &unit, &output,
                                                             units, nullptr, 0.0, 99999.0);
            plain->TransferDetailToWindow();
            first = plain->GetLabelCtrl();
        }
        auto* field = dynamic_cast<wxTextCtrl*>(first->GetNextSibling());
        ASSERT_NE(field, nullptr);
        field->ChangeValue("15");
        field->MarkDirty();
        if (named)
            named->TransferDetailsFromWindow();
        else
            plain->TransferDetailsFromWindow();
        EXPECT_DOUBLE_EQ(input.GetDoubleValue(), 15.0);
        EXPECT_EQ(name.GetStringValue(), isNamed ? "Y2" : "X1");
        EXPECT_EQ(unit.GetStringValue(), "mg/l");
        (named ? static_cast<wxWindow*>(named) : plain)->Destroy();
        Pump();
    }
}

// A line's input field takes its detail's limits where the detail has them, unless the line keeps
// its own; in the display unit system either way. A line that keeps its own limits takes a value
// beyond the detail's as typed.
TEST_F(UnitRowsTest, IonLineTakesTheDetailsLimitsUnlessItKeepsItsOwn)
{
    struct Case {
        bool keep;
        const char* system;
        double minimum, maximum;
    };
    const Case cases[] = {
        {false, "iso", 40.0, 90.0},
        {true, "iso", -273.15, 99999.0},
        {true, "us", -273.15 * 9.0 / 5.0 + 32.0, 99999.0 * 9.0 / 5.0 + 32.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keep ? "own limits, " : "detail's limits, ") + c.system);
        const wxString celsius = wxString::FromUTF8("\xC2\xB0" "C");
        DetailData input = MakeDouble("temp.orig", celsius, 60.0);
        input.SetMinValue(40.0);
        input.SetMaxValue(90.0);
        DetailData unit = MakeString("temp.unit", celsius);
        DetailData output = MakeDouble("temp", celsius, 60.0);
        auto* host = new wxPanel(panel);
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        host->SetSizer(sizer);
        auto* line = new InputCombinationIonConcentrationCtrl(host, wxID_ANY, "Temperature", ":", &input, &unit,
                                                              &output, sizer, {celsius, "K"}, nullptr, -273.15,
                                                              99999.0);
        if (c.keep)
            line->KeepOwnLimits();
        line->UpdateValidator(c.system);
        auto* field = dynamic_cast<VtValidatedDoubleTextCtrl*>(sizer->GetItem(1)->GetWindow());
        ASSERT_NE(field, nullptr);
        auto* validator = dynamic_cast<DoubleValidator*>(field->GetValidator());
        ASSERT_NE(validator, nullptr);
        EXPECT_NEAR(validator->GetMinValue(), c.minimum, 1e-9);
        EXPECT_NEAR(validator->GetMaxValue(), c.maximum, 1e-6);
        host->Destroy();
    }
}

TEST_F(UnitRowsTest, DynamicLimitsFollowTheSelectedUnit)
{
    DetailData input = MakeDouble("na.orig", "", 50.0);
    input.SetMinValue(0.0);
    input.SetMaxValue(2.0);
    input.SetLimitUnit("meq/l");
    DetailData unit = MakeString("na.unit", "meq/l");
    DetailData output = MakeDouble("na.meql", "", 0.0);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    panel->SetSizer(sizer);
    new DynamicLimitIonInputCtrl(panel, wxID_ANY, "Na", ":", &input, &unit, &output, sizer, {"meq/l", "mg/l"},
                                 std::make_unique<UnitConverter>(), nullptr, 0.0, 99999.0);
    EXPECT_DOUBLE_EQ(input.GetDoubleValue(), 2.0) << "clamped to the limit in the limit's own unit";

    DetailData inMg = MakeDouble("na.orig", "", 50.0);
    inMg.SetMaxValue(2.0);
    inMg.SetLimitUnit("meq/l");
    DetailData unitMg = MakeString("na.unit", "mg/l");
    new DynamicLimitIonInputCtrl(panel, wxID_ANY, "Na", ":", &inMg, &unitMg, &output, sizer, {"meq/l", "mg/l"},
                                 std::make_unique<UnitConverter>(), nullptr, 0.0, 99999.0);
    EXPECT_NEAR(inMg.GetDoubleValue(), 2.0 * 22.99, 1e-9) << "2 meq/l of sodium are 45.98 mg/l";
}

// A value the limits admit keeps every digit it was entered with, in the limit's unit and in
// another, when the line is made and whenever its limits are updated; one they leave outside is
// clamped to the limit it passes, without a box. The field shows the value in its four
// significant digits.
TEST_F(UnitRowsTest, DynamicLimitsKeepAnAdmittedValueWholeAndClampOnlyWhatLiesOutside)
{
    struct Case {
        const char* unit;
        double entered;
        double stored;
        const char* shown;
    };
    // Limits 0.001 to 2 meq/l of sodium: 0.02299 to 45.98 mg/l.
    const Case cases[] = {
        {"meq/l", 1.234567, 1.234567, "1.235"}, {"meq/l", 0.0123456, 0.0123456, "0.01235"},
        {"meq/l", 2.0, 2.0, "2"},               {"meq/l", 2.5, 2.0, "2"},
        {"meq/l", 0.0001, 0.001, "0.001"},      {"mg/l", 12.345678, 12.345678, "12.35"},
        {"mg/l", 45.97, 45.97, "45.97"},        {"mg/l", 50.0, 2.0 * 22.99, "45.98"},
    };
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    panel->SetSizer(sizer);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + std::to_string(c.entered));
        DetailData input = MakeDouble("na.orig", "", c.entered);
        input.SetMinValue(0.001);
        input.SetMaxValue(2.0);
        input.SetLimitUnit("meq/l");
        DetailData unit = MakeString("na.unit", c.unit);
        DetailData output = MakeDouble("na.meql", "", 0.0);
        auto* line = new DynamicLimitIonInputCtrl(panel, wxID_ANY, "Na", ":", &input, &unit, &output, sizer,
                                                  {"meq/l", "mg/l"}, std::make_unique<UnitConverter>(), nullptr,
                                                  0.0, 99999.0);
        EXPECT_NEAR(input.GetDoubleValue(), c.stored, 1e-12 * c.stored) << "made";
        for (const char* system : {"iso", "us", "iso"}) {
            line->UpdateValidator(system);
            EXPECT_NEAR(input.GetDoubleValue(), c.stored, 1e-12 * c.stored) << system;
        }
        auto* field = dynamic_cast<wxTextCtrl*>(line->GetLabelCtrl()->GetNextSibling());
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->GetValue(), c.shown);
        // Nobody typed the value now: a clamp asks the user for nothing.
        Pump();
        EXPECT_EQ(ShownMessages(), std::vector<wxString>{});
        ShownMessages().clear();
    }
}

// A text typed into the field and not yet handed in is taken when the limits are updated, as
// before: the typed figure, not the one stored before it; one beyond the limits is refused and
// the stored figure stays.
TEST_F(UnitRowsTest, DynamicLimitsTakeATextTypedAndNotYetHandedIn)
{
    struct Case {
        const char* typed;
        double stored;
    };
    const Case cases[] = {{"1.5", 1.5}, {"1.23456", 1.23456}, {"7", 0.5}};
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    panel->SetSizer(sizer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        DetailData input = MakeDouble("na.orig", "", 0.5);
        input.SetMinValue(0.001);
        input.SetMaxValue(2.0);
        input.SetLimitUnit("meq/l");
        DetailData unit = MakeString("na.unit", "meq/l");
        DetailData output = MakeDouble("na.meql", "", 0.0);
        auto* line = new DynamicLimitIonInputCtrl(panel, wxID_ANY, "Na", ":", &input, &unit, &output, sizer,
                                                  {"meq/l", "mg/l"}, std::make_unique<UnitConverter>(), nullptr,
                                                  0.0, 99999.0);
        auto* field = dynamic_cast<wxTextCtrl*>(line->GetLabelCtrl()->GetNextSibling());
        ASSERT_NE(field, nullptr);
        field->ChangeValue(c.typed);
        field->MarkDirty();
        line->UpdateValidator("iso");
        EXPECT_NEAR(input.GetDoubleValue(), c.stored, 1e-12);
    }
}

// The lines of one grid with the same units (the cations of a brine) show their unit choices at
// the size a choice of those units measures in that grid, whichever line measured it; a line of
// other units, or one standing in its own sizer, is as large as its own units make it; and a
// choice whose units are set anew afterwards grows or shrinks with them as a plain one does.
TEST_F(UnitRowsTest, LinesOfOneKindShowTheirUnitChoicesAtTheSizeTheirUnitsMeasure)
{
    const std::vector<wxString> cationUnits = {"meq/l", "mg/l", "g/l", "ppm", "ppb", "ppm CaCO3"};
    const std::vector<wxString> shortUnits = {"K", "F"};
    const std::vector<wxString> longUnits = {"mg/l", "a much longer unit than any other"};
    struct Line {
        const char* what;
        const std::vector<wxString>* units;
        bool ownSizer;
    };
    const Line lines[] = {
        {"first cation", &cationUnits, false},  {"second cation", &cationUnits, false},
        {"temperature", &shortUnits, false},     {"third cation", &cationUnits, false},
        {"long units", &longUnits, false},       {"fourth cation", &cationUnits, false},
        {"cation in its own row", &cationUnits, true},
    };
    frame->SetSize(1400, 900);
    auto* grid = new wxFlexGridSizer(4, 2, 2);
    panel->SetSizer(grid);
    std::vector<DetailData> details;
    details.reserve(3 * std::size(lines));
    std::vector<InputCombinationIonConcentrationCtrl*> made;
    for (const Line& l : lines) {
        details.push_back(MakeDouble("ca.orig", "", 1.0));
        details.push_back(MakeString("ca.unit", (*l.units)[0]));
        details.push_back(MakeDouble("ca.meql", "", 1.0));
        DetailData* d = &details[details.size() - 3];
        if (l.ownSizer) {
            auto* line = new InputCombinationIonConcentrationCtrl(panel, wxID_ANY, l.what, ":", d, d + 1, d + 2,
                                                                  *l.units, nullptr, 0.0, 99999.0);
            grid->Add(line, 0, wxEXPAND);
            for (int i = 0; i < 3; ++i)
                grid->AddSpacer(0);
            made.push_back(line);
        } else {
            made.push_back(new InputCombinationIonConcentrationCtrl(panel, wxID_ANY, l.what, ":", d, d + 1, d + 2,
                                                                    grid, *l.units, nullptr, 0.0, 99999.0));
        }
    }
    // What a choice of each line's units measures by itself, beside the lines.
    const auto plain = [&](wxWindow* parent, const std::vector<wxString>& units) {
        vtChoice::Entries entries;
        for (const wxString& u : units)
            entries.emplace_back(static_cast<long>(entries.size()), u);
        return new vtUnitChoice(parent, entries, nullptr, wxID_ANY);
    };
    std::vector<vtUnitChoice*> measured;
    for (std::size_t i = 0; i < made.size(); ++i) {
        wxWindow* parent = lines[i].ownSizer ? static_cast<wxWindow*>(made[i]) : panel;
        measured.push_back(plain(parent, *lines[i].units));
        (lines[i].ownSizer ? made[i]->GetSizer() : grid)->Add(measured.back());
    }
    const auto layOut = [&] {
        for (std::size_t i = 0; i < made.size(); ++i)
            if (lines[i].ownSizer)
                made[i]->InvalidateBestSize();
        panel->Layout();
        for (std::size_t i = 0; i < made.size(); ++i)
            if (lines[i].ownSizer)
                made[i]->Layout();
        Pump();
    };
    layOut();
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(lines[i].what);
        vtUnitChoice* choice = made[i]->GetUnitChoice();
        EXPECT_EQ(choice->GetEffectiveMinSize(), measured[i]->GetEffectiveMinSize());
        EXPECT_EQ(choice->GetSize(), measured[i]->GetSize());
        EXPECT_EQ(choice->GetCount(), lines[i].units->size());
    }

    // Units set anew: every line's choice measures them, as the plain choice given the same.
    vtChoice::Entries longer;
    for (const wxString& u : longUnits)
        longer.emplace_back(static_cast<long>(longer.size()), u + " per hour");
    for (std::size_t i = 0; i < made.size(); ++i) {
        made[i]->GetUnitChoice()->Set(longer);
        measured[i]->Set(longer);
    }
    layOut();
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(std::string(lines[i].what) + ", units set anew");
        EXPECT_EQ(made[i]->GetUnitChoice()->GetEffectiveMinSize(), measured[i]->GetEffectiveMinSize());
        EXPECT_EQ(made[i]->GetUnitChoice()->GetSize(), measured[i]->GetSize());
    }
}

// The sizes the ion lines share, kept for the run: what was measured in a parent is given out
// for that parent until the parent is destroyed and not after (another window may be made at its
// place), and only the parent's own end forgets it, not the end of a window within it.
TEST_F(UnitRowsTest, SizesKeptForTheRunAreForgottenWithTheirParent)
{
    field_text::KnownSizes& sizes = field_text::KnownSizes::WhileParentsLive();
    auto* first = new wxPanel(panel);
    auto* second = new wxPanel(panel);
    auto* wide = new wxChoice(first, wxID_ANY);
    wide->Append("a much longer unit than any other");
    auto* narrow = new wxChoice(second, wxID_ANY);
    narrow->Append("K");
    const wxSize wideSize = wide->GetEffectiveMinSize();
    const wxSize narrowSize = narrow->GetEffectiveMinSize();
    ASSERT_NE(wideSize, narrowSize);
    sizes.Keep(first, "units", wide);
    sizes.Keep(first, "other units", narrow);
    sizes.Keep(second, "units", narrow);
    sizes.Keep(second, "units", wide); // the first of a kind stands
    EXPECT_EQ(sizes.For(first, "units", wxDefaultSize), wideSize);
    EXPECT_EQ(sizes.For(first, "units", wxSize(40, -1)), wxSize(40, wideSize.y));
    EXPECT_EQ(sizes.For(second, "units", wxDefaultSize), narrowSize);

    // A window within the parent ends: the parent's sizes stand.
    (new wxPanel(second))->Destroy();
    narrow->Destroy();
    EXPECT_EQ(sizes.For(second, "units", wxDefaultSize), narrowSize);

    const wxWindow* gone = first;
    first->Destroy();
    EXPECT_EQ(sizes.For(gone, "units", wxDefaultSize), wxDefaultSize);
    EXPECT_EQ(sizes.For(gone, "other units", wxDefaultSize), wxDefaultSize);
    EXPECT_EQ(sizes.For(second, "units", wxDefaultSize), narrowSize);
    const wxWindow* alsoGone = second;
    second->Destroy();
    EXPECT_EQ(sizes.For(alsoGone, "units", wxDefaultSize), wxDefaultSize);
}
