#include "GuiTestSupport.h"

#include <vngui/controls/AutoComboBox.h>
#include <vngui/controls/VtChoice.h>
#include <vngui/detail/DataCombination.h>
#include <vngui/detail/DataCombinationLong.h>
#include <vngui/detail/DataCombinationText.h>
#include <vngui/detail/InputCombinationUnitChoice.h>
#include <vngui/app/Events.h>
#include <vngui/controls/LabelWrap.h>

#include <functional>
#include <map>
#include <memory>

using namespace guitest;

class CombinationTest : public FrameFixture {
protected:
    DataCombinationConfig Config(double min, double max, int flags)
    {
        DataCombinationConfig c;
        c.parent = panel;
        c.minimum = min;
        c.maximum = max;
        c.validatorFlags = flags;
        return c;
    }
    void Enter(InputCombination<double>& row, const wxString& text)
    {
        row.GetValueField()->ChangeValue(text);
        row.GetValueField()->MarkDirty();
        wxCommandEvent enter(wxEVT_TEXT_ENTER, row.GetValueField()->GetId());
        enter.SetEventObject(row.GetValueField());
        row.GetValueField()->GetEventHandler()->ProcessEvent(enter);
    }
};

TEST_F(CombinationTest, DefaultConfig)
{
    DataCombinationConfig c;
    EXPECT_EQ(c.valueFieldSize, wxSize(80, -1));
    EXPECT_EQ(c.precision, 6);
    EXPECT_DOUBLE_EQ(c.minimum, 0.0);
    EXPECT_DOUBLE_EQ(c.maximum, 0.0);
    EXPECT_EQ(c.validatorFlags, 32);
    EXPECT_TRUE(c.convertUnits);
    EXPECT_FALSE(c.unitLabelFirst);
}

TEST_F(CombinationTest, InputRowConvertsUnitsBothWaysUnderGermanLocale)
{
    NumericLocale german("de_DE.UTF-8");
    ASSERT_TRUE(german.Ok());
    RecordEvents(vtCHANGE_EVENT);
    DetailData flow = MakeDouble("flow", "m3/h", 22.71247);
    auto c = Config(0.0, 227.1247, Validator::MinCheck | Validator::MaxCheck | Validator::TrimZeros);
    c.format = Fixed;
    c.precision = 2;
    c.labelSuffix = ":";
    InputCombination<double> row(810, "Flow", "m3/h", &flow, c);
    KeepSizer(row.GetSizer());
    EXPECT_EQ(row.GetValueField()->GetValue(), "22,71");
    EXPECT_EQ(row.GetValueField()->GetBackgroundColour(), wxColour(255, 248, 208));

    row.Localize("us");
    EXPECT_EQ(row.GetValueField()->GetValue(), "100");
    EXPECT_EQ(row.GetUnitLabel()->GetLabel(), "[gpm]");
    EXPECT_EQ(row.GetLabel()->GetLabel(), "Flow:");

    ShownMessages().clear();
    Enter(row, "1.500,5");
    EXPECT_NEAR(flow.GetDoubleValue(), 22.71247, 1e-9) << "1500.5 gpm lie above the 1000 gpm maximum: refused";
    EXPECT_EQ(row.GetValueField()->GetValue(), "100");
    Pump();
    EXPECT_TRUE(received.empty());
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_TRUE(ShownMessages()[0].StartsWith("Flow [gpm]: ")) << ShownMessages()[0];
    EXPECT_TRUE(ShownMessages()[0].Contains("from 0 to 1000")) << ShownMessages()[0];

    Enter(row, "900,5");
    EXPECT_NEAR(flow.GetDoubleValue(), 900.5 * 0.2271247, 1e-9);
    row.TransferDetailToWindow();
    EXPECT_EQ(flow.GetRangeFlag(), 0);
    Pump();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].id, 810);

    // Enter without a change: no change event, but the page's fields are shown again, so the
    // same number typed another way reads as the row writes it.
    ASSERT_EQ(row.GetValueField()->GetValue(), "900,5");
    Enter(row, "900,50");
    Pump();
    EXPECT_EQ(received.size(), 1u);
    EXPECT_EQ(row.GetValueField()->GetValue(), "900,5");
}

TEST_F(CombinationTest, RowWithoutUnitConversionStaysIso)
{
    DetailData length = MakeDouble("len", "m", 3.0);
    auto c = Config(0.0, 10.0, Validator::MaxCheck);
    c.convertUnits = false;
    c.unitLabelFirst = true;
    OutputCombination<double> row(wxID_ANY, "Length", "m", &length, c);
    row.Localize("us");
    EXPECT_EQ(row.GetValueField()->GetValue(), "3");
    EXPECT_EQ(row.GetUnitLabel()->GetLabel(), "[m]");
    EXPECT_NEAR(dynamic_cast<DoubleValidator*>(row.GetValueField()->GetValidator())->GetMaxValue(), 10.0, 1e-12);
    EXPECT_FALSE(row.GetValueField()->IsEditable());
    // The unit label stands between label and value field.
    ASSERT_EQ(row.GetSizer()->GetItemCount(), 3u);
    EXPECT_EQ(row.GetSizer()->GetItem(1)->GetWindow(), row.GetUnitLabel());
    EXPECT_EQ(row.GetSizer()->GetItem(2)->GetWindow(), row.GetValueField());
    delete row.GetSizer();
}

TEST_F(CombinationTest, DisablingARowGreysOnlyItsValueField)
{
    DetailData flow = MakeDouble("flow", "m3/h", 5.0);
    InputCombination<double> row(811, "Flow", "m3/h", &flow, Config(0.0, 100.0, Validator::MaxCheck));
    KeepSizer(row.GetSizer());
    row.EnableCtrl(false);
    EXPECT_FALSE(row.GetValueField()->IsEnabled());
    EXPECT_TRUE(row.GetLabel()->IsEnabled());
    EXPECT_TRUE(row.GetUnitLabel()->IsEnabled());
    row.EnableCtrl(true);
    EXPECT_TRUE(row.GetValueField()->IsEnabled());
}

// A text row placed again (InitCtrls) stands in its sizer once, in the order it was made with,
// its field in the colour given and its label still translated with the suffix.
TEST_F(CombinationTest, TextRowPlacedAgainKeepsItsOrderAndTakesTheColour)
{
    DetailData place = MakeString("place", "Harbour");
    DataCombinationConfig c = Config(0.0, 0.0, 0);
    c.labelSuffix = ":";
    c.unitLabelFirst = true;
    c.valueFieldSizerFlags = wxSizerFlags(1).Align(wxALIGN_CENTER_VERTICAL);
    InputCombination<wxString> row(812, "Place", wxString(), &place, c);
    wxSizer* sizer = row.GetTextField()->GetContainingSizer();
    ASSERT_NE(sizer, nullptr);
    KeepSizer(sizer);
    row.InitCtrls(wxColour(200, 230, 255));
    ASSERT_EQ(sizer->GetItemCount(), 3u);
    EXPECT_EQ(sizer->GetItem(size_t(0))->GetWindow(), row.GetLabel());
    EXPECT_NE(sizer->GetItem(size_t(1))->GetWindow(), row.GetTextField()) << "the unit label stands first";
    EXPECT_EQ(sizer->GetItem(size_t(2))->GetWindow(), row.GetTextField());
    EXPECT_EQ(row.GetTextField()->GetBackgroundColour(), wxColour(200, 230, 255));
    EXPECT_EQ(row.GetLabel()->GetLabel(), "Place:");
    EXPECT_EQ(row.GetTextField()->GetValue(), "Harbour");
}

// A text row's field, editable or shown only, is checked by the text validator of the text rows
// (the toolkit keeps a clone of it), which shows the row's text.
TEST_F(CombinationTest, TextRowsFieldIsCheckedByTheTextRowsValidator)
{
    DetailData place = MakeString("place", "Harbour");
    DataCombinationConfig c = Config(0.0, 0.0, 0);
    auto* sizer = new wxFlexGridSizer(3, 2, 2); // label, value, unit, as the pages place rows
    KeepSizer(sizer);
    c.sizer = sizer;
    struct Case {
        const char* name;
        std::function<DataCombination<wxString>*()> make;
        bool editable;
    };
    std::vector<std::unique_ptr<DataCombination<wxString>>> rows;
    const std::vector<Case> cases = {
        {"input", [&] { return new InputCombination<wxString>(840, "Place", wxString(), &place, c); }, true},
        {"output", [&] { return new OutputCombination<wxString>(841, "Place", wxString(), &place, c); }, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        rows.emplace_back(k.make());
        VtTextCtrl* field = rows.back()->GetTextField();
        auto* validator = dynamic_cast<ValidatorT<wxString>*>(field->GetValidator());
        ASSERT_NE(validator, nullptr);
        EXPECT_EQ(field->GetValue(), "Harbour");
        EXPECT_EQ(field->IsEditable(), k.editable);
    }
}

// A row's label shows the toolkit's lines for its text, wrap width and font after every step
// that may change one of them, and is put right again after its text was set past the row; the
// value field shows the row's value in its own format from the start.
TEST_F(CombinationTest, LabelShowsTheLinesOfItsTextWidthAndFontAfterEveryStep)
{
    DetailData flow = MakeDouble("flow", "m3/h", 12.5);
    auto c = Config(0.0, 100.0, Validator::TrimZeros);
    c.labelWrapWidth = 90;
    InputCombination<double> row(811, "Regenerant flow at the inlet of the vessel", "m3/h", &flow, c);
    KeepSizer(row.GetSizer());
    EXPECT_EQ(row.GetValueField()->GetValue(), "12.5");
    const auto linesOf = [&](const wxString& text, int width, bool bold) {
        auto* plain = new wxStaticText(panel, wxID_ANY, text);
        if (bold)
            plain->SetFont(plain->GetFont().Bold());
        plain->Wrap(width);
        const wxString lines = plain->GetLabel();
        plain->Destroy();
        return lines;
    };
    const std::string english = "Regenerant flow at the inlet of the vessel";
    const std::string german = "Regeneriermittelstrom am Einlauf des Beh\xC3\xA4lters";
    struct Step {
        const char* name;
        std::function<void()> make;
        wxString text;
        int width;
        bool bold;
    };
    const std::vector<Step> steps = {
        {"made", [] {}, english, 90, false},
        {"translated again", [&] { row.Localize("iso"); }, english, 90, false},
        {"another language", [&] {
             UseTranslations({{english, german}});
             row.Localize("iso");
         }, wxString::FromUTF8(german), 90, false},
        {"back", [&] {
             UseTranslations({});
             row.Localize("iso");
         }, english, 90, false},
        {"wider", [&] { row.SetLabelWrapWidth(200); }, english, 200, false},
        {"bold", [&] {
             row.GetLabel()->SetFont(row.GetLabel()->GetFont().Bold());
             row.Localize("iso");
         }, english, 200, true},
        {"text set past the row", [&] {
             row.GetLabel()->SetLabel("other");
             row.Localize("iso");
         }, english, 200, true},
        {"unwrapped", [&] { row.SetLabelWrapWidth(0); }, english, -1, true},
    };
    for (const Step& step : steps) {
        step.make();
        const wxString expected = step.width < 0 ? step.text : linesOf(step.text, step.width, step.bold);
        EXPECT_EQ(row.GetLabel()->GetLabel(), expected) << step.name;
    }
}

// Every kind of row shows, as soon as it is made, its label translated with its suffix at the
// size a label of that text takes, and its value in the row's own format.
TEST_F(CombinationTest, EveryKindOfRowShowsItsTranslatedLabelAndValueFromTheStart)
{
    UseTranslations({{"Flow", "Durchfluss"}, {"Count", "Anzahl"}, {"Place", "Ort"}, {"Dose", "Dosis"}});
    DetailData flow = MakeDouble("flow", "m3/h", 12.5);
    DetailData count("project", "count", "long", "");
    count.SetValue(7L);
    DetailData place = MakeString("place", "Quay 4");
    DetailData dose = MakeDouble("dose", "mg/l", 0.25);
    DetailData doseUnit = MakeString("dose.unit", "mg/l");
    struct Case {
        const char* name;
        std::function<std::pair<wxStaticText*, wxTextCtrl*>()> make;
        wxString label, value;
    };
    std::vector<std::unique_ptr<DataBaseCombination>> rows;
    std::vector<std::unique_ptr<InputCombinationUnitChoice>> unitRows;
    auto* sizer = new wxFlexGridSizer(3, 2, 2); // label, value, unit, as the pages place rows
    KeepSizer(sizer);
    auto config = [&](const char* suffix) {
        auto c = Config(0.0, 1000.0, Validator::TrimZeros);
        c.sizer = sizer;
        c.labelSuffix = suffix;
        return c;
    };
    const std::vector<Case> cases = {
        {"number input", [&] {
             auto* row = new InputCombination<double>(820, "Flow", "m3/h", &flow, config(":"));
             rows.emplace_back(row);
             return std::make_pair(row->GetLabel(), static_cast<wxTextCtrl*>(row->GetValueField()));
         }, "Durchfluss:", "12.5"},
        {"number result", [&] {
             auto* row = new OutputCombination<double>(821, "Flow", "m3/h", &flow, config(""));
             rows.emplace_back(row);
             return std::make_pair(row->GetLabel(), static_cast<wxTextCtrl*>(row->GetValueField()));
         }, "Durchfluss", "12.5"},
        {"whole number", [&] {
             auto* row = new InputCombination<long>(822, "Count", wxString(), &count, config(":"));
             rows.emplace_back(row);
             return std::make_pair(row->GetLabel(), static_cast<wxTextCtrl*>(row->GetValueField()));
         }, "Anzahl:", "7"},
        {"text", [&] {
             auto* row = new InputCombination<wxString>(823, "Place", wxString(), &place, config(":"));
             rows.emplace_back(row);
             return std::make_pair(row->GetLabel(), static_cast<wxTextCtrl*>(row->GetTextField()));
         }, "Ort:", "Quay 4"},
        {"number with its unit to choose", [&] {
             auto* row = new InputCombinationUnitChoice(panel, 824, "Dose", {{0, "mg/l"}, {1, "ppm"}}, &dose,
                                                        &doseUnit, sizer, 0.0, 100.0, 0, Significant, 6,
                                                        wxSize(80, -1), wxColour(255, 248, 208), 0, 3, ":",
                                                        wxSizerFlags(), wxSizerFlags(), wxSizerFlags());
             unitRows.emplace_back(row);
             auto* label = dynamic_cast<wxStaticText*>(sizer->GetItem(sizer->GetItemCount() - 3)->GetWindow());
             return std::make_pair(label, static_cast<wxTextCtrl*>(row->GetField()));
         }, "Dosis:", "0.25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [label, field] = c.make();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetLabel(), c.label);
        auto* plain = new wxStaticText(panel, wxID_ANY, c.label);
        EXPECT_EQ(label->GetBestSize(), plain->GetBestSize());
        EXPECT_EQ(label->GetSize(), plain->GetSize());
        plain->Destroy();
        EXPECT_EQ(field->GetValue(), c.value);
    }
    UseTranslations({});
}

// The unit label of a row is made without a window name, as the row's value field is; a unit
// label given a name keeps it. A name the label took on its own would set it apart from the
// windows of its row wherever windows are told by their names.
TEST_F(CombinationTest, UnitLabelsCarryTheNameTheyAreGivenAnEmptyOneToo)
{
    DetailData flow = MakeDouble("flow", "m3/h", 12.5);
    DetailData count("project", "count", "long", "");
    count.SetValue(7L);
    std::vector<std::unique_ptr<DataBaseCombination>> rows;
    struct Case {
        const char* kind;
        std::function<wxWindow*()> unitLabel;
        wxString name;
    };
    const std::vector<Case> cases = {
        {"number input", [&]() -> wxWindow* {
             auto* row = new InputCombination<double>(830, "Flow", "m3/h", &flow, Config(0.0, 100.0, 0));
             rows.emplace_back(row);
             return row->GetUnitLabel();
         }, wxString()},
        {"number result", [&]() -> wxWindow* {
             auto* row = new OutputCombination<double>(831, "Flow", "m3/h", &flow, Config(0.0, 100.0, 0));
             rows.emplace_back(row);
             return row->GetUnitLabel();
         }, wxString()},
        {"whole number", [&]() -> wxWindow* {
             auto* row = new InputCombination<long>(832, "Count", "m3/h", &count, Config(0.0, 100.0, 0));
             rows.emplace_back(row);
             return row->GetUnitLabel();
         }, wxString()},
        {"unit label on its own", [&]() -> wxWindow* { return new VtUnitLabel(panel, "m3/h", true, true); },
         wxString()},
        {"unit label given a name", [&]() -> wxWindow* {
             return new VtUnitLabel(panel, "m3/h", true, true, wxEmptyString, wxID_STATIC, wxDefaultPosition,
                                    wxDefaultSize, 0, "unit.flow");
         }, "unit.flow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        wxWindow* label = c.unitLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetName(), c.name);
        EXPECT_EQ(label->GetLabel(), "[m3/h]") << "the name leaves what the label shows alone";
    }
}

// A text row and a row with a unit to choose show their label translated with its suffix after
// every pass of their page, at the size a plain label of that text takes: the same language again,
// another language with a longer text, a unit system, English. A label kept at the size of an
// earlier text would cut a longer translation off or keep the room of a longer one.
TEST_F(CombinationTest, TextAndUnitChoiceRowsLabelsFollowEveryLanguageAtThePlainLabelsSize)
{
    const std::string german = "Spezifischer Regeneriermittelverbrauch";
    UseTranslations({{"Specific consumption", "Verbrauch"}});
    DetailData dose = MakeDouble("dose", "mg/l", 80.0);
    DetailData doseUnit = MakeString("dose.unit", "mg/l");
    DetailData place = MakeString("place", "Quay 4");
    auto* sizer = new wxFlexGridSizer(3, 2, 2);
    KeepSizer(sizer);
    InputCombinationUnitChoice unitRow(panel, 830, "Specific consumption", {{0, "mg/l"}, {1, "ppm"}}, &dose,
                                       &doseUnit, sizer, 0.0, 0.0, 0, Significant, 6, wxSize(80, -1),
                                       wxColour(255, 248, 208), 0, 3, ":", wxSizerFlags(), wxSizerFlags(),
                                       wxSizerFlags());
    auto c = Config(0.0, 0.0, 0);
    c.sizer = sizer;
    c.labelSuffix = ":";
    InputCombination<wxString> textRow(831, "Specific consumption", wxString(), &place, c);
    struct Row {
        const char* name;
        DataBaseCombination* row;
        wxStaticText* label;
        wxTextCtrl* field;
        wxString value;
    };
    const std::vector<Row> rows = {
        {"unit choice", &unitRow, dynamic_cast<wxStaticText*>(sizer->GetItem(size_t{0})->GetWindow()),
         unitRow.GetField(), "80"},
        {"text", &textRow, textRow.GetLabel(), textRow.GetTextField(), "Quay 4"},
    };
    struct Step {
        const char* name;
        std::map<std::string, std::string> translations;
        const char* system;
        wxString shown;
    };
    const std::vector<Step> steps = {
        {"made", {{"Specific consumption", "Verbrauch"}}, nullptr, "Verbrauch:"},
        {"the same language again", {{"Specific consumption", "Verbrauch"}}, "iso", "Verbrauch:"},
        {"a longer translation", {{"Specific consumption", german}}, "iso", wxString::FromUTF8(german) + ":"},
        {"another unit system", {{"Specific consumption", german}}, "us", wxString::FromUTF8(german) + ":"},
        {"English", {}, "iso", "Specific consumption:"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        UseTranslations(step.translations);
        for (const Row& r : rows) {
            SCOPED_TRACE(r.name);
            ASSERT_NE(r.label, nullptr);
            if (step.system)
                r.row->Localize(step.system);
            sizer->Layout();
            EXPECT_EQ(r.label->GetLabel(), step.shown);
            EXPECT_EQ(r.label->GetWindowStyleFlag() & wxST_NO_AUTORESIZE, 0) << "the label sizes itself to a new text";
            auto* plain = new wxStaticText(panel, wxID_ANY, step.shown);
            EXPECT_EQ(r.label->GetBestSize(), plain->GetBestSize());
            EXPECT_EQ(r.label->GetSize(), plain->GetSize());
            plain->Destroy();
            EXPECT_EQ(r.field->GetValue(), r.value);
        }
    }
    UseTranslations({});
}

// A row that does not break its label itself leaves the lines a page broke its text into as they
// are when it is translated again; another text, another font or a wrap width of the row's own
// give the label the row's lines again.
TEST_F(CombinationTest, ALabelThePageBrokeStandsUntilItsTextFontOrWidthChanges)
{
    DetailData supplied = MakeDouble("supplied", "m3/h", 30.0);
    auto c = Config(0.0, 100.0, Validator::TrimZeros);
    c.labelSuffix = ":";
    InputCombination<double> row(813, "Concentration as supplied", "m3/h", &supplied, c);
    KeepSizer(row.GetSizer());
    wxStaticText* label = row.GetLabel();
    const wxString english = "Concentration as supplied:";
    const std::string german = "Konzentration bei Anlieferung";
    const int narrow = label->GetTextExtent("Concentration").x + 4;
    const auto brokenByThePage = [&] {
        gui_utils::WrapLabel(label, narrow);
        return label->GetLabel();
    };
    const auto linesAt = [&](const wxString& text, int width) {
        auto* plain = new wxStaticText(panel, wxID_ANY, text);
        plain->SetFont(label->GetFont());
        plain->Wrap(width);
        const wxString lines = plain->GetLabel();
        plain->Destroy();
        return lines;
    };
    struct Step {
        const char* name;
        std::function<wxString()> run; // what the label must show afterwards
    };
    const std::vector<Step> steps = {
        {"broken by the page, translated again", [&] {
             const wxString lines = brokenByThePage();
             EXPECT_NE(lines, english) << "the page broke the text";
             row.Localize("iso");
             return lines;
         }},
        {"another unit system", [&] {
             const wxString lines = label->GetLabel();
             row.Localize("us");
             return lines;
         }},
        {"another language", [&] {
             UseTranslations({{"Concentration as supplied", german}});
             row.Localize("iso");
             return wxString::FromUTF8(german) + ":";
         }},
        {"broken again, back to English", [&] {
             brokenByThePage();
             UseTranslations({});
             row.Localize("iso");
             return english;
         }},
        {"other words broken onto lines", [&] {
             label->SetLabel("Concentration\nas applied:");
             row.Localize("iso");
             return english;
         }},
        {"the text broken elsewhere than at a space", [&] {
             label->SetLabel("Concentration as sup\nplied:");
             row.Localize("iso");
             return english;
         }},
        {"broken by the page, then a font of its own", [&] {
             brokenByThePage();
             label->SetFont(label->GetFont().Bold());
             row.Localize("iso");
             return english;
         }},
        {"broken by the page, then a wrap width of the row's own", [&] {
             brokenByThePage();
             row.SetLabelWrapWidth(2 * narrow);
             return linesAt(english, 2 * narrow);
         }},
        {"broken narrower by the page where the row breaks it itself", [&] {
             label->SetLabel("Concentration\nas\nsupplied:"); // a word on each line
             row.Localize("iso");
             return linesAt(english, 2 * narrow);
         }},
    };
    for (const Step& step : steps) {
        const wxString expected = step.run();
        EXPECT_EQ(label->GetLabel(), expected) << step.name;
    }
}

// Every kind of number row, with its label on one line or broken at the row's wrap width, shows
// the lines and takes the size a label given that text (and broken at that width) shows and
// takes: when made, in another language with a longer text, and back.
TEST_F(CombinationTest, RowLabelsTakeTheSizeOfTheirLinesWhenMadeAndWhenTranslated)
{
    const std::string english = "Backwash flow";
    const std::string german = "R\xC3\xBC" "cksp\xC3\xBCl-Durchfluss je Element bei Betrieb";
    DetailData flow = MakeDouble("flow", "m3/h", 12.5);
    DetailData count("project", "count", "long", "");
    count.SetValue(7L);
    const int narrow = panel->GetTextExtent("Backwash").x + 6;
    struct Kind {
        const char* name;
        std::function<wxStaticText*(const DataCombinationConfig&)> make;
    };
    std::vector<std::unique_ptr<DataBaseCombination>> rows;
    const std::vector<Kind> kinds = {
        {"number input", [&](const DataCombinationConfig& c) {
             auto* row = new InputCombination<double>(830, english, "m3/h", &flow, c);
             rows.emplace_back(row);
             return row->GetLabel();
         }},
        {"number result", [&](const DataCombinationConfig& c) {
             auto* row = new OutputCombination<double>(831, english, "m3/h", &flow, c);
             rows.emplace_back(row);
             return row->GetLabel();
         }},
        {"whole number input", [&](const DataCombinationConfig& c) {
             auto* row = new InputCombination<long>(832, english, wxString(), &count, c);
             rows.emplace_back(row);
             return row->GetLabel();
         }},
        {"whole number result", [&](const DataCombinationConfig& c) {
             auto* row = new OutputCombination<long>(833, english, wxString(), &count, c);
             rows.emplace_back(row);
             return row->GetLabel();
         }},
    };
    auto* sizer = new wxFlexGridSizer(3, 2, 2);
    KeepSizer(sizer);
    // Widths just beyond the one-line text: the text stands on one line as the toolkit leaves it.
    const int whole = [&] {
        auto* plain = new wxStaticText(panel, wxID_ANY, english + ":");
        const int width = plain->GetBestSize().x;
        plain->Destroy();
        return width;
    }();
    for (const Kind& kind : kinds) {
        for (const int width : {0, narrow, whole + 1, whole + 3}) {
            SCOPED_TRACE(std::string(kind.name) + ", wrap width " + std::to_string(width));
            UseTranslations({});
            auto c = Config(0.0, 1000.0, Validator::TrimZeros);
            c.sizer = sizer;
            c.labelSuffix = ":";
            c.labelWrapWidth = width;
            wxStaticText* label = kind.make(c);
            const std::size_t row = rows.size() - 1;
            struct Step {
                const char* name;
                std::map<std::string, std::string> translations;
                wxString text;
            };
            const std::vector<Step> steps = {
                {"made", {}, english + ":"},
                {"another language", {{english, german}}, wxString::FromUTF8(german) + ":"},
                {"back", {}, english + ":"},
            };
            for (const Step& step : steps) {
                SCOPED_TRACE(step.name);
                if (step.name != std::string("made")) {
                    UseTranslations(step.translations);
                    rows[row]->Localize("iso");
                }
                auto* plain = new wxStaticText(panel, wxID_ANY, step.text);
                if (width > 0)
                    plain->Wrap(width);
                EXPECT_EQ(label->GetLabel(), plain->GetLabel());
                EXPECT_EQ(label->GetBestSize(), plain->GetBestSize());
                EXPECT_EQ(label->GetSize(), plain->GetSize());
                EXPECT_EQ(label->GetMinSize(), plain->GetMinSize());
                plain->Destroy();
            }
        }
    }
    UseTranslations({});
}

// A whole-number row keeps the lines a page broke its label into when the page is translated
// again, as a decimal row does, and shows its own text again once the text or font changes.
TEST_F(CombinationTest, AWholeNumberRowKeepsTheLinesThePageBrokeItsLabelInto)
{
    DetailData count("project", "count", "long", "");
    count.SetValue(4L);
    auto c = Config(0.0, 100.0, Validator::TrimZeros);
    c.labelSuffix = ":";
    c.sizer = new wxBoxSizer(wxHORIZONTAL);
    KeepSizer(c.sizer);
    InputCombination<long> row(834, "Number of parallel trains", wxString(), &count, c);
    wxStaticText* label = row.GetLabel();
    const wxString english = "Number of parallel trains:";
    const std::string german = "Anzahl paralleler Stra\xC3\x9F" "en";
    const int narrow = label->GetTextExtent("Number of").x + 4;
    const auto brokenByThePage = [&] {
        gui_utils::WrapLabel(label, narrow);
        return label->GetLabel();
    };
    struct Step {
        const char* name;
        std::function<wxString()> run; // what the label must show afterwards
    };
    const std::vector<Step> steps = {
        {"broken by the page, translated again", [&] {
             const wxString lines = brokenByThePage();
             EXPECT_NE(lines, english) << "the page broke the text";
             row.Localize("iso");
             return lines;
         }},
        {"another language", [&] {
             UseTranslations({{"Number of parallel trains", german}});
             row.Localize("iso");
             return wxString::FromUTF8(german) + ":";
         }},
        {"broken again, back to English", [&] {
             brokenByThePage();
             UseTranslations({});
             row.Localize("iso");
             return english;
         }},
        {"broken by the page, then a font of its own", [&] {
             brokenByThePage();
             label->SetFont(label->GetFont().Bold());
             row.Localize("iso");
             return english;
         }},
    };
    for (const Step& step : steps) {
        const wxString expected = step.run();
        EXPECT_EQ(label->GetLabel(), expected) << step.name;
    }
}

// Enter in a text row takes the typed text into the detail and reports a change only when the
// text differs from the stored one, letter case included. A row given no sizer places its
// controls in a horizontal row of its own without the toolkit's complaint about alignments a
// horizontal row cannot have.
TEST_F(CombinationTest, TextRowReportsAChangeOnlyWhenItsTextDiffers)
{
    RecordEvents(vtCHANGE_EVENT);
    struct Case {
        const char* stored;
        const char* typed;
        std::size_t changes;
    };
    const Case cases[] = {
        {"", "", 0},
        {"Harbour", "Harbour", 0},
        {"Harbour", "harbour", 1},
        {"", "Harbour", 1},
    };
    // Each row made with its own sizer, as a row given none is; the rows stay with their
    // fields, whose validators the panel's transfers reach.
    std::vector<std::unique_ptr<DetailData>> details;
    std::vector<std::unique_ptr<InputCombination<wxString>>> rows;
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.stored) + " -> " + k.typed);
        received.clear();
        details.push_back(std::make_unique<DetailData>(MakeString("place", k.stored)));
        DetailData& place = *details.back();
        rows.push_back(std::make_unique<InputCombination<wxString>>(850 + static_cast<int>(rows.size()), "Place",
                                                                    wxString(), &place, Config(0.0, 0.0, 0)));
        InputCombination<wxString>& row = *rows.back();
        VtTextCtrl* field = row.GetTextField();
        KeepSizer(field->GetContainingSizer());
        EXPECT_EQ(field->GetValue(), k.stored);
        field->ChangeValue(k.typed);
        field->MarkDirty();
        wxCommandEvent enter(wxEVT_TEXT_ENTER, field->GetId());
        enter.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(enter);
        Pump();
        EXPECT_EQ(place.GetStringValue(), k.typed);
        EXPECT_EQ(received.size(), k.changes);
    }
}

// The country/place row: a country the detail names but the list lacks leaves the box as it
// stands, a country chosen again reports nothing, and the row acts as one for its owner.
TEST_F(CombinationTest, CountryPlaceRowReportsEachNewCountryOnceAndActsAsOneRow)
{
    RecordEvents(vtCHANGE_EVENT);
    DetailData country = MakeString("country", "DE");
    DetailData place = MakeString("place", "Hamburg");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    KeepSizer(sizer);
    CountryPlaceCombinationConfig c;
    c.countryDetail = &country;
    c.placeDetail = &place;
    c.countryLabel = "Country";
    c.placeLabel = "Place";
    c.sizer = sizer;
    c.parent = panel;
    c.entries = {{"DE", "Germany"}, {"FR", "France"}};
    c.comboId = 860;
    c.placeId = 861;
    CountryPlaceCombination row(c);
    vtAutoComboBox* combo = row.GetComboBox();
    EXPECT_EQ(combo->GetValue(), "") << "the country shows once the owner transfers";
    row.TransferDetailToWindow();
    EXPECT_EQ(combo->GetValue(), "Germany");
    EXPECT_EQ(row.GetPlace()->GetTextField()->GetValue(), "Hamburg");

    country.SetValue(wxString("XX"));
    row.TransferDetailToWindow();
    EXPECT_EQ(combo->GetValue(), "Germany") << "no entry carries the id";

    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        combo->SelectWithEvent(1);
        Pump();
        EXPECT_EQ(country.GetStringValue(), "FR");
        ASSERT_EQ(received.size(), 1u) << "only the first choice of France is a change";
        EXPECT_EQ(received.front().id, 860);
    }

    EXPECT_EQ(row.GetId(), -1);
    row.EnableCtrl(false);
    EXPECT_FALSE(combo->IsEnabled());
    EXPECT_FALSE(row.GetPlace()->GetTextField()->IsEnabled());
    row.EnableCtrl(true);
    EXPECT_TRUE(combo->IsEnabled());
    EXPECT_TRUE(row.GetPlace()->GetTextField()->IsEnabled());
}

// Every kind of row stands in the sizer its owner gives it, a column as well as a row, without
// the toolkit's complaint about alignments that sizer cannot have, a right-aligned label
// included; its controls keep their order (label, field, then a value row's unit label).
TEST_F(CombinationTest, EachRowKindTakesAColumnOrARowAsItsSizer)
{
    DetailData flow = MakeDouble("flow", "m3/h", 1.5);
    DetailData place = MakeString("place", "Harbour");
    DetailData country = MakeString("country", "DE");
    DetailData kind("project", "kind", "long", "");
    kind.SetValue(0L);
    DetailData count("project", "count", "long", "");
    count.SetValue(4L);
    struct Kind {
        const char* name;
        std::function<std::vector<wxWindow*>(const DataCombinationConfig&)> make;
    };
    std::vector<std::unique_ptr<DataBaseCombination>> rows;
    const Kind kinds[] = {
        {"number",
         [&](const DataCombinationConfig& c) {
             auto* row = new InputCombination<double>(870, "Flow", "m3/h", &flow, c);
             rows.emplace_back(row);
             return std::vector<wxWindow*>{row->GetLabel(), row->GetValueField()};
         }},
        {"whole number",
         [&](const DataCombinationConfig& c) {
             auto* row = new InputCombination<long>(871, "Count", wxString(), &count, c);
             rows.emplace_back(row);
             return std::vector<wxWindow*>{row->GetLabel(), row->GetValueField()};
         }},
        {"text",
         [&](const DataCombinationConfig& c) {
             auto* row = new InputCombination<wxString>(872, "Place", wxString(), &place, c);
             rows.emplace_back(row);
             return std::vector<wxWindow*>{row->GetLabel(), row->GetTextField()};
         }},
        {"choice",
         [&](const DataCombinationConfig& c) {
             auto* row = new VtChoiceCombination(c.parent, 873, "Kind", &kind, c.sizer, {}, wxDefaultPosition,
                                                 wxString(), wxDefaultSize, "iso", *wxWHITE, wxALIGN_RIGHT);
             rows.emplace_back(row);
             return std::vector<wxWindow*>{row->GetLabel(), row->GetChoice()};
         }},
        {"completing choice",
         [&](const DataCombinationConfig& c) {
             auto* row = new vtAutoComboBoxCombination(c.parent, 874, "Country", &country, c.sizer, {}, wxString(),
                                                       wxDefaultPosition, wxString(), wxDefaultSize, "iso", *wxWHITE,
                                                       wxALIGN_RIGHT);
             rows.emplace_back(row);
             return std::vector<wxWindow*>{row->GetLabel(), row->GetControl()};
         }},
    };
    for (const int orientation : {wxVERTICAL, wxHORIZONTAL}) {
        for (const Kind& k : kinds) {
            SCOPED_TRACE(std::string(k.name) + (orientation == wxVERTICAL ? " in a column" : " in a row"));
            auto* sizer = new wxBoxSizer(orientation);
            KeepSizer(sizer);
            auto c = Config(0.0, 100.0, 0);
            c.sizer = sizer;
            c.labelAlignment = wxALIGN_RIGHT;
            const std::vector<wxWindow*> controls = k.make(c);
            ASSERT_GE(sizer->GetItemCount(), controls.size());
            for (std::size_t i = 0; i < controls.size(); ++i)
                EXPECT_EQ(sizer->GetItem(i)->GetWindow(), controls[i]) << i;
            // The value rows end with their unit label.
            if (sizer->GetItemCount() > controls.size())
                EXPECT_NE(dynamic_cast<VtUnitLabel*>(sizer->GetItem(controls.size())->GetWindow()), nullptr);
        }
    }
}
