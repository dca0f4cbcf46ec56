#include "PanelTestSupport.h"

#include <vngui/iex/DetailPage.h>

#include <guitest/DrawnPixels.h>
#include <guitest/EntryTextArea.h>

#include <vngui/controls/Validator.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

using namespace paneltest;

namespace {

// Two input fields: the gross flow shown with one decimal, the net output with none.
class TwoFieldPage : public DetailPage {
public:
    TwoFieldPage(Project* project, wxWindow* parent) : DetailPage(project, parent, 0) { Create(); }
    int calculations = 0;

protected:
    void Calculate() override { ++calculations; }
    std::vector<std::string> ActiveMessages() const override { return {}; }
    void DoCreateControls() override
    {
        auto* grid = new wxFlexGridSizer(3, 2, 6);
        AddNumber(this, grid, "Gross flow", "project/qbrutto", -1, -1, -1, -1, true, 1);
        AddNumber(this, grid, "Net output", "project/wnetto", -1, -1, -1, -1, true, 0);
        SetSizer(grid);
    }
};

// The gross flow as an input and the net output as a result, both limited by catalogue settings,
// with the page's message area.
class LimitedPage : public DetailPage {
public:
    LimitedPage(Project* project, wxWindow* parent, const char* process, const char* flowSetting)
        : DetailPage(project, parent, 0), m_process(process), m_flowSetting(flowSetting)
    {
        Create();
    }
    VtTextCtrl* flow = nullptr;
    VtTextCtrl* net = nullptr;
    bool flowLimited = false;
    wxString Messages() const { return GetMessageText(); }

protected:
    std::vector<std::string> ActiveMessages() const override { return {}; }
    void DoCreateControls() override
    {
        auto* top = new wxBoxSizer(wxVERTICAL);
        wxFlexGridSizer* grid = NewGrid();
        flow = AddNumber(this, grid, "Gross flow", "project/qbrutto", -1, -1, -1, -1, true, 1);
        net = AddNumber(this, grid, "Net output", "project/wnetto", -1, -1, -1, -1, false, 0);
        top->Add(grid);
        AddMessageArea(this, top);
        SetSizer(top);
    }
    void DoUpdateValidators() override
    {
        flowLimited = LimitBySetting(flow, m_flowSetting, m_process);
        LimitBySetting(net, "w.limit");
    }

private:
    wxString m_process, m_flowSetting;
};

// Two result fields as narrow as a row of three figures needs, one of them padded narrow.
class NarrowFieldPage : public DetailPage {
public:
    NarrowFieldPage(Project* project, wxWindow* parent) : DetailPage(project, parent, 0) { Create(); }
    VtTextCtrl* plain = nullptr;
    VtTextCtrl* narrow = nullptr;
    static constexpr int kWidth = 50;

protected:
    std::vector<std::string> ActiveMessages() const override { return {}; }
    void DoCreateControls() override
    {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        plain = AddCell(this, row, "project/qbrutto", -1, -1, -1, -1, false, 2);
        plain->SetMinSize(FromDIP(wxSize(kWidth, -1)));
        narrow = AddCell(this, row, "project/wnetto", -1, -1, -1, -1, false, 2);
        MakeNarrow(narrow, kWidth);
        SetSizer(row);
    }
};

// A page whose bold labels take the bold font the page gives out for their window.
class BoldLabelPage : public DetailPage {
public:
    BoldLabelPage(Project* project, wxWindow* parent) : DetailPage(project, parent, 0) { Create(); }
    wxStaticText* BoldLabel(wxWindow* parent)
    {
        auto* label = new wxStaticText(parent, wxID_ANY, "Regenerants");
        const wxFont plain = label->GetFont();
        label->SetFont(BoldFontOf(label));
        EXPECT_EQ(label->GetFont(), plain.Bold()) << "in a font of " << plain.GetPointSize() << " pt";
        return label;
    }

protected:
    std::vector<std::string> ActiveMessages() const override { return {}; }
    void DoCreateControls() override { SetSizer(new wxBoxSizer(wxVERTICAL)); }
};

// A row label and the unit labels of three quantities, one of them the same in every unit system.
class UnitRowPage : public DetailPage {
public:
    UnitRowPage(Project* project, wxWindow* parent) : DetailPage(project, parent, 0) { Create(); }
    wxStaticText* label = nullptr;
    std::vector<std::pair<wxStaticText*, std::string>> units;

protected:
    std::vector<std::string> ActiveMessages() const override { return {}; }
    void DoCreateControls() override
    {
        auto* grid = new wxFlexGridSizer(2, 2, 6);
        label = AddText(this, grid, "Gross flow");
        for (const char* unit : {"m3/h", "m3", "%"})
            units.emplace_back(AddUnitLabel(this, grid, unit), unit);
        SetSizer(grid);
    }
};

// A titled box holding a check box bound to a switch of the project.
class BoxAndCheckPage : public DetailPage {
public:
    BoxAndCheckPage(Project* project, wxWindow* parent) : DetailPage(project, parent, 0) { Create(); }
    wxStaticBox* box = nullptr;
    wxCheckBox* check = nullptr;

protected:
    std::vector<std::string> ActiveMessages() const override { return {}; }
    void DoCreateControls() override
    {
        auto* top = new wxBoxSizer(wxVERTICAL);
        wxStaticBoxSizer* titled = NewBox(this, "Backwash with raw water");
        box = titled->GetStaticBox();
        check = AddCheckAt(box, titled, "Intermediate rinse after the regeneration", "project/rinse", -1, -1, -1);
        top->Add(titled, 0, wxALL, 6);
        SetSizer(top);
    }
};

// Labels of every alignment and suffix, on the page and inside a titled box.
class LabelPage : public DetailPage
{
public:
    struct Asked
    {
        const char* english;
        int flags;
        bool inBox;
    };
    LabelPage(Project* project, wxWindow* parent, std::vector<Asked> asked, const wxString& suffix,
              int alignment)
        : DetailPage(project, parent, 0, StyleOf(suffix, alignment)), m_asked(std::move(asked))
    {
        Create();
    }
    std::vector<wxStaticText*> labels;
    wxStaticBoxSizer* MakeBox(const wxString& english) { return NewBox(this, english); }
    wxStaticBox* box = nullptr;
    wxStaticBoxSizer* boxSizer = nullptr;

protected:
    std::vector<std::string> ActiveMessages() const override { return {}; }
    void DoCreateControls() override
    {
        auto* top = new wxBoxSizer(wxVERTICAL);
        auto* grid = new wxFlexGridSizer(1, 2, 6);
        boxSizer = NewBox(this, "Backwash with raw water");
        box = boxSizer->GetStaticBox();
        auto* inner = new wxFlexGridSizer(1, 2, 6);
        for (const Asked& a : m_asked)
            labels.push_back(a.inBox ? AddText(box, inner, a.english, a.flags)
                                     : AddText(this, grid, a.english, a.flags));
        boxSizer->Add(inner, 0, wxALL, 4);
        top->Add(grid, 0, wxALL, 6);
        top->Add(boxSizer, 0, wxALL, 6);
        SetSizer(top);
    }

private:
    static DetailPageStyle StyleOf(const wxString& suffix, int alignment)
    {
        DetailPageStyle style;
        style.labelSuffix = suffix;
        style.labelAlignment = alignment;
        return style;
    }
    std::vector<Asked> m_asked;
};

class DetailPageTest : public FrameTest {};

// What a unit label of a quantity reads in a unit system.
wxString ShownUnit(const std::string& unit, const std::string& system)
{
    if (unit == "%")
        return "[%]";
    return "[" + wxString::FromUTF8(UnitSystemManager::GetUnit(unit, system, false)) + "]";
}

TEST_F(DetailPageTest, UnitLabelsAndRowLabelsShowTheirTextsAfterEveryUpdateWhateverTheyShowedBefore)
{
    // Each step updates the page's units in a unit system; some labels were first given another
    // text by someone else, which the update must not take for the text it would set.
    struct Step {
        const char* system;
        bool overwritten; // every label set to another text before the update
        bool localize;    // a language pass instead of a unit update
    };
    const Step steps[] = {
        {"us", false, false},  {"us", false, false}, {"us", true, false},  {"iso", false, false},
        {"iso", true, false},  {"iso", true, true},  {"us", false, true},  {"us", true, true},
    };
    for (const char* opened : {"iso", "us"}) {
        SCOPED_TRACE(std::string("opened in ") + opened);
        TestProject project;
        project.ChangeUnitSystemDisplay(opened);
        auto* page = new UnitRowPage(&project, frame);
        Pump();
        for (const auto& [label, unit] : page->units)
            EXPECT_EQ(label->GetLabel(), ShownUnit(unit, opened)) << unit;
        int index = 0;
        wxString row = "Gross flow";
        for (const Step& step : steps) {
            SCOPED_TRACE("step " + std::to_string(index++) + " " + step.system);
            if (step.overwritten) {
                for (const auto& unitLabel : page->units)
                    unitLabel.first->SetLabel("[?]");
                page->label->SetLabel("Net flow");
            }
            project.ChangeUnitSystemDisplay(step.system);
            if (step.localize)
                page->Localize(std::string());
            else
                page->UpdateUnits(true);
            for (const auto& [label, unit] : page->units)
                EXPECT_EQ(label->GetLabel(), ShownUnit(unit, step.system)) << unit;
            // A unit update leaves the row label as it stands; a language pass gives it its text.
            if (step.overwritten)
                row = "Net flow";
            if (step.localize)
                row = "Gross flow";
            EXPECT_EQ(page->label->GetLabel(), row);
        }
        page->Destroy();
        Pump();
    }
}

// A narrow field is as wide as asked and gives its figures room; the same width with the
// toolkit's usual padding does not (so the padding, not the width, makes the difference).
TEST_F(DetailPageTest, ANarrowFieldShowsItsFiguresWhole)
{
    TestProject project;
    auto* page = new NarrowFieldPage(&project, frame);
    // The toolkit gives the fields their room once the window is on the screen.
    frame->Show();
    frame->Layout();
    for (int i = 0; i < 20 && guitest::EntryTextAreaWidth(page->narrow) <= 0; ++i) {
        wxMilliSleep(10);
        wxYield();
    }
    const int width = page->FromDIP(NarrowFieldPage::kWidth);
    EXPECT_EQ(page->narrow->GetSize().x, width);
    EXPECT_EQ(page->plain->GetSize().x, width);
    const int room = guitest::EntryTextAreaWidth(page->narrow);
    ASSERT_GT(room, 0);
    for (const char* figures : {"10.00", "100.00", "999.99"})
        EXPECT_LE(page->narrow->GetTextExtent(figures).x, room) << figures;
    EXPECT_LT(guitest::EntryTextAreaWidth(page->plain), page->plain->GetTextExtent("10.00").x);
    page->Destroy();
    Pump();
}

// Every bold label shows the bold form of the font it would show otherwise: on the page, on a
// panel of the theme's font, on one with a larger font of its own, again on each, and on a panel
// made after one of them was destroyed (it may stand at the same address) in another font.
TEST_F(DetailPageTest, BoldLabelsShowTheBoldFormOfTheirWindowsFont)
{
    TestProject project;
    auto* page = new BoldLabelPage(&project, frame);
    auto* plain = new wxPanel(page);
    auto* larger = new wxPanel(page);
    larger->SetFont(larger->GetFont().Larger().Larger());
    for (wxWindow* parent : std::vector<wxWindow*>{page, plain, larger, plain, larger, page})
        page->BoldLabel(parent);
    for (int round = 0; round < 4; ++round) {
        plain->Destroy();
        plain = new wxPanel(page);
        plain->SetFont(plain->GetFont().Scaled(1.0f + 0.5f * (round % 2)));
        page->BoldLabel(plain);
        page->BoldLabel(plain);
    }
    page->Destroy();
    Pump();
}

TEST_F(DetailPageTest, CatalogueSettingsLimitFieldsInEveryUnitSystem)
{
    struct Case {
        const char* process;
        const char* setting;
        double isoMin, isoMax; // expected; 0 and 1e9 where the setting is missing
        bool found;
    };
    const Case cases[] = {
        {"P1", "q.limit", 5.0, 40.0, true},  // the process's own row
        {"P2", "q.limit", 2.0, 50.0, true},  // no row for the process: the one for every process
        {"-", "q.limit", 2.0, 50.0, true},
        {"P1", "no.such.limit", 0.0, 1e9, false},
    };
    for (const char* system : {"iso", "us"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(system) + " " + c.process + " " + c.setting);
            TestProject project;
            project.ChangeUnitSystemDisplay(system);
            project.FindDetail("project/wnetto")->SetValue(900.0); // above the result's range
            auto* page = new LimitedPage(&project, frame, c.process, c.setting);
            Pump();
            EXPECT_EQ(page->flowLimited, c.found);
            auto* validator = dynamic_cast<DoubleValidator*>(page->flow->GetValidator());
            ASSERT_NE(validator, nullptr);
            if (c.found) {
                EXPECT_NEAR(validator->GetMinValue(), UnitSystemManager::FromISO("m3/h", system, c.isoMin), 1e-9);
                EXPECT_NEAR(validator->GetMaxValue(), UnitSystemManager::FromISO("m3/h", system, c.isoMax), 1e-9);
                EXPECT_FALSE(page->Messages().Contains(c.setting));
            } else {
                // The missing setting is named on the page; the field keeps the limits it had.
                EXPECT_TRUE(page->Messages().Contains("no.such.limit")) << page->Messages();
                EXPECT_NEAR(validator->GetMaxValue(), UnitSystemManager::FromISO("m3/h", system, 1e9), 1.0);
            }
            // The result above its setting's range is flagged in the stored project.
            EXPECT_EQ(project.FindDetail("project/wnetto")->GetRangeFlag(), 1);
            EXPECT_DOUBLE_EQ(project.Value("project/wnetto"), 900.0);
            page->Destroy();
            Pump();
        }
    }
}

TEST_F(DetailPageTest, AnEntryOutsideACatalogueRangeIsRefusedAndOneWithinItTaken)
{
    TestProject project;
    auto* page = new LimitedPage(&project, frame, "P1", "q.limit");
    Pump();
    for (const char* outside : {"75", "1"}) {
        TypeAndEnter(page->flow, outside);
        Pump();
        EXPECT_DOUBLE_EQ(project.Value("project/qbrutto"), 10.0) << outside;
    }
    TypeAndEnter(page->flow, "30");
    Pump();
    EXPECT_DOUBLE_EQ(project.Value("project/qbrutto"), 30.0);
    page->Destroy();
    Pump();
}

TEST_F(DetailPageTest, AnEditWritesOnlyTheFieldTheUserChanged)
{
    for (const char* system : {"iso", "us"}) {
        SCOPED_TRACE(system);
        TestProject project;
        project.ChangeUnitSystemDisplay(system);
        project.FindDetail("project/qbrutto")->SetValue(10.12345);
        project.FindDetail("project/wnetto")->SetValue(500.4321);
        auto* page = new TwoFieldPage(&project, frame);
        Pump();
        const int before = page->calculations;

        // The net output edited: the gross flow keeps every digit it had, though it shows fewer.
        TypeAndEnter(page->FindField("project/wnetto"), "600");
        Pump();
        EXPECT_EQ(page->calculations, before + 1);
        EXPECT_DOUBLE_EQ(project.Value("project/qbrutto"), 10.12345);
        EXPECT_NE(project.Value("project/wnetto"), 500.4321);

        // Now the gross flow edited: the net output, as just entered, stays; the flow is taken.
        const double net = project.Value("project/wnetto");
        TypeAndEnter(page->FindField("project/qbrutto"), "12.5");
        Pump();
        EXPECT_DOUBLE_EQ(project.Value("project/wnetto"), net);
        EXPECT_NE(project.Value("project/qbrutto"), 10.12345);
        if (std::string(system) == "iso") {
            EXPECT_DOUBLE_EQ(project.Value("project/wnetto"), 600.0);
            EXPECT_DOUBLE_EQ(project.Value("project/qbrutto"), 12.5);
        }

        // Leaving the page writes nothing the user did not change either.
        project.FindDetail("project/qbrutto")->SetValue(7.654321);
        page->TransferDetailsToWindow();
        EXPECT_TRUE(page->Validate());
        TypeAndEnter(page->FindField("project/wnetto"), "700");
        Pump();
        EXPECT_DOUBLE_EQ(project.Value("project/qbrutto"), 7.654321);
        page->Destroy();
        Pump();
    }
}

} // namespace

namespace {

TEST_F(DetailPageTest, ABoxAndACheckBoxShowTheirTextsAtTheSizeTheTextTakes)
{
    for (const bool ticked : {false, true}) {
        SCOPED_TRACE(ticked ? "ticked" : "not ticked");
        TestProject project;
        project.Add("project/rinse", "bool", "", ticked ? "true" : "false");
        auto* page = new BoxAndCheckPage(&project, frame);
        Pump();
        ASSERT_NE(page->check, nullptr);
        EXPECT_EQ(page->box->GetLabel(), "Backwash with raw water");
        EXPECT_EQ(page->check->GetLabel(), "Intermediate rinse after the regeneration");
        EXPECT_EQ(page->check->GetValue(), ticked);
        auto* plain = new wxCheckBox(page->box, wxID_ANY, "Intermediate rinse after the regeneration");
        EXPECT_EQ(page->check->GetBestSize(), plain->GetBestSize());
        EXPECT_GE(page->check->GetSize().x, plain->GetBestSize().x) << "the whole text has room";
        plain->Destroy();
        // The box is as wide as its title or its content, whichever is wider.
        EXPECT_GE(page->box->GetSize().x, page->check->GetSize().x);
        page->Destroy();
        Pump();
    }
}

} // namespace

namespace
{

// What a plain label of the toolkit made with the text and alignment measures.
wxSize PlainLabelSize(wxWindow* parent, const wxString& text, long style)
{
    auto* plain = new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, style);
    const wxSize best = plain->GetBestSize();
    plain->Destroy();
    return best;
}

// Every label shows its text, alignment and size as a plain label with that text would, on the
// page and in a box, when made and after later texts (a longer and a shorter one): a label that
// stopped sizing itself to a new text would cut a longer text off or keep the room of the old one.
TEST_F(DetailPageTest, LabelsShowTheirTextAlignmentAndSizeWhenMadeAndAfterANewText)
{
    struct Case
    {
        const char* name;
        wxString suffix;
        int alignment; // the page's alignment of labels made without one of their own
    };
    const Case cases[] = {{"left, no suffix", "", 0}, {"right, colon", ":", wxALIGN_RIGHT}};
    const std::vector<LabelPage::Asked> asked = {
        {"Gross flow", 0, false},
        {"Regenerant concentration at the inlet of the exchanger", wxALIGN_RIGHT, false},
        {"Rinse", wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT, false},
        {"Backwash flow", 0, true},
        {"Height of the resin bed after backwash", wxALIGN_RIGHT, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestProject project;
        auto* page = new LabelPage(&project, frame, asked, c.suffix, c.alignment);
        page->SetSize(page->GetBestSize());
        Pump();
        ASSERT_EQ(page->labels.size(), asked.size());
        for (std::size_t i = 0; i < asked.size(); ++i)
        {
            wxStaticText* label = page->labels[i];
            SCOPED_TRACE(asked[i].english);
            const bool right = (asked[i].flags | c.alignment) & wxALIGN_RIGHT;
            const long style = right ? wxALIGN_RIGHT : 0;
            EXPECT_EQ(label->GetParent(), asked[i].inBox ? static_cast<wxWindow*>(page->box) : page);
            EXPECT_EQ((label->GetWindowStyleFlag() & wxALIGN_RIGHT) != 0, right);
            EXPECT_EQ(label->GetWindowStyleFlag() & wxST_NO_AUTORESIZE, 0)
                << "the label sizes itself to a new text";
            const wxString text = wxString(asked[i].english) + c.suffix;
            EXPECT_EQ(label->GetLabel(), text);
            EXPECT_EQ(label->GetBestSize(), PlainLabelSize(label->GetParent(), text, style));
            EXPECT_EQ(label->GetSize(), label->GetBestSize()) << "made";
            for (const wxString& later : {text + " of the second line taken", wxString("Rinse")})
            {
                SCOPED_TRACE(later);
                label->SetLabel(later);
                const wxSize plain = PlainLabelSize(label->GetParent(), later, style);
                EXPECT_EQ(label->GetBestSize(), plain);
                EXPECT_EQ(label->GetSize(), plain);
            }
        }
        // The box holds its labels and its title.
        EXPECT_EQ(page->box->GetLabel(), "Backwash with raw water");
        page->Destroy();
        Pump();
    }
}

// A titled box shows its title, and the box and its sizer take the size a plain titled box of
// the toolkit takes with the same title and content, when made and after the page's language pass.
TEST_F(DetailPageTest, ABoxShowsItsTitleAtTheSizeOfAPlainTitledBox)
{
    for (const char* title :
         {"Backwash with raw water",
          "Regeneration of the cation exchanger with hydrochloric acid in counter-current"})
    {
        SCOPED_TRACE(title);
        TestProject project;
        auto* page = new LabelPage(&project, frame, {{"Rinse", 0, true}}, "", 0);
        // The page's box in the title of the case, as NewBox makes it.
        auto* sizer = page->MakeBox(title);
        auto* plain = new wxStaticBoxSizer(wxVERTICAL, page, title);
        plain->Add(new wxStaticText(plain->GetStaticBox(), wxID_ANY, "Rinse"), 0, wxALL, 4);
        sizer->Add(new wxStaticText(sizer->GetStaticBox(), wxID_ANY, "Rinse"), 0, wxALL, 4);
        page->GetSizer()->Add(sizer);
        page->GetSizer()->Add(plain);
        page->Layout();
        Pump();
        for (const char* step : {"made", "translated"})
        {
            SCOPED_TRACE(step);
            if (std::string(step) == "translated")
                page->Localize(std::string());
            page->Layout();
            EXPECT_EQ(sizer->GetStaticBox()->GetLabel(), title);
            EXPECT_EQ(sizer->GetStaticBox()->GetBestSize(), plain->GetStaticBox()->GetBestSize());
            EXPECT_EQ(sizer->CalcMin(), plain->CalcMin());
            EXPECT_EQ(sizer->GetStaticBox()->GetSize(), plain->GetStaticBox()->GetSize());
        }
        page->Destroy();
        Pump();
    }
}

} // namespace

namespace {

// Unit labels show the unit of the project's unit system at the size of a plain label of that
// text, from the start and after every change of the unit system: a label that stopped sizing
// itself to its text would cut a longer unit off or keep the room of the one before.
TEST_F(DetailPageTest, UnitLabelsShowTheirUnitAtItsSizeFromTheStartAndAfterEveryUnitChange)
{
    const std::vector<std::vector<const char*>> walks = {{"iso", "us", "iso"}, {"us", "iso", "us", "us"}};
    for (const auto& walk : walks) {
        SCOPED_TRACE(std::string("opened in ") + walk.front());
        TestProject project;
        project.ChangeUnitSystemDisplay(walk.front());
        auto* page = new UnitRowPage(&project, frame);
        page->SetSize(page->GetBestSize());
        Pump();
        int index = 0;
        for (const char* system : walk) {
            SCOPED_TRACE("step " + std::to_string(index) + " " + system);
            if (index++ > 0) {
                project.ChangeUnitSystemDisplay(system);
                page->UpdateUnits(true);
            }
            for (const auto& [label, unit] : page->units) {
                SCOPED_TRACE(unit);
                const wxString shown = ShownUnit(unit, system);
                EXPECT_EQ(label->GetLabel(), shown);
                EXPECT_EQ(label->GetWindowStyleFlag() & wxST_NO_AUTORESIZE, 0);
                const wxSize plain = PlainLabelSize(label->GetParent(), shown, 0);
                EXPECT_EQ(label->GetBestSize(), plain);
                EXPECT_EQ(label->GetSize(), plain);
            }
        }
        page->Destroy();
        Pump();
    }
}

} // namespace

namespace {

// One input line of a label at a wrap width, as a sub-panel's line is made.
class InputLinePage : public DetailPage {
public:
    InputLinePage(Project* project, wxWindow* parent, const char* label, int wrapWidth)
        : DetailPage(project, parent, 0, StyleWithColon()), m_label(label), m_wrapWidth(wrapWidth)
    {
        Create();
    }
    InputCombination<double>* line = nullptr;

protected:
    std::vector<std::string> ActiveMessages() const override { return {}; }
    void DoCreateControls() override
    {
        auto* grid = new wxFlexGridSizer(3, 0, 0);
        line = AddInputLine(this, grid, m_label, "project/qbrutto", -1, "m3/h", 0.0, 100.0, true, m_wrapWidth);
        SetSizer(grid);
    }

private:
    static DetailPageStyle StyleWithColon()
    {
        DetailPageStyle style;
        style.labelSuffix = ":";
        return style;
    }
    const char* m_label;
    int m_wrapWidth;
};

// The label of an input line stands against its field line by line: a label broken onto lines
// of unequal width draws each line to the right, pixel for pixel as a plain right-aligned label
// of the same lines, when made, after the page's language pass and after a unit change. A label
// that only carries the right-alignment flag draws its lines to the left on this toolkit.
TEST_F(DetailPageTest, AnInputLinesLabelDrawsEveryLineAgainstItsField)
{
    struct Case {
        const char* label;
        int wrapWidth;
        bool broken; // onto lines of unequal width
    };
    const Case cases[] = {
        {"Regenerant concentration at the inlet of the exchanger", 90, true},
        {"Specific consumption of the regenerant in the rinse", 120, true},
        {"Temperature", 150, false},
        {"Concentration as applied", 0, false},
    };
    frame->SetClientSize(600, 400);
    frame->Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TestProject project;
        auto* page = new InputLinePage(&project, frame, c.label, c.wrapWidth);
        page->SetSize(frame->GetClientSize());
        ASSERT_NE(page->line, nullptr);
        wxStaticText* label = page->line->GetLabel();
        for (const char* step : {"made", "translated", "units changed"}) {
            SCOPED_TRACE(step);
            if (std::string(step) == "translated")
                page->Localize(std::string());
            if (std::string(step) == "units changed") {
                project.ChangeUnitSystemDisplay("us");
                page->UpdateUnits(true);
            }
            page->Layout();
            const wxString lines = label->GetLabel();
            EXPECT_EQ(lines.Contains("\n"), c.broken) << lines;
            EXPECT_NE(label->GetWindowStyleFlag() & wxALIGN_RIGHT, 0);
            EXPECT_EQ(label->GetWindowStyleFlag() & wxST_NO_AUTORESIZE, 0) << "the label sizes itself to a new text";
            // Plain labels of the same lines, the same size, beside it.
            auto* right = new wxStaticText(page, wxID_ANY, lines, wxDefaultPosition, label->GetSize(), wxALIGN_RIGHT);
            auto* left = new wxStaticText(page, wxID_ANY, lines, wxDefaultPosition, label->GetSize(), 0);
            right->SetSize(label->GetSize());
            left->SetSize(label->GetSize());
            EXPECT_EQ(label->GetBestSize(), right->GetBestSize());
            // The toolkit gives the windows their places at its next frames.
            for (int i = 0; i < 20; ++i) {
                Pump();
                wxYield();
                wxMilliSleep(5);
            }
            const std::vector<unsigned char> drawn = guitest::DrawnPixels(label);
            ASSERT_FALSE(drawn.empty());
            EXPECT_TRUE(drawn == guitest::DrawnPixels(right)) << "every line drawn against the field";
            // Lines of unequal width show where they stand.
            if (c.broken)
            {
                EXPECT_FALSE(guitest::DrawnPixels(left) == guitest::DrawnPixels(right)) << "the lines differ in width";
            }
            right->Destroy();
            left->Destroy();
        }
        page->Destroy();
        Pump();
    }
}

} // namespace

namespace {

// An input and a result of each kind a page builds: number fields and rows.
class InputsAndResultsPage : public DetailPage {
public:
    InputsAndResultsPage(Project* project, wxWindow* parent, bool help)
        : DetailPage(project, parent, 0, Style(help))
    {
        Create();
    }
    VtTextCtrl* inputField = nullptr;
    VtTextCtrl* resultField = nullptr;
    DataCombination<double>* inputRow = nullptr;
    DataCombination<double>* resultRow = nullptr;

protected:
    std::vector<std::string> ActiveMessages() const override { return {}; }
    void DoCreateControls() override
    {
        auto* grid = new wxFlexGridSizer(3, 2, 6);
        inputField = AddNumber(this, grid, "Gross flow", "project/qbrutto", -1, -1, -1, -1, true, 1);
        resultField = AddNumber(this, grid, "Net output", "project/wnetto", -1, -1, -1, -1, false, 0);
        DetailRow input{"Gross flow", "project/qbrutto"};
        input.input = true;
        inputRow = AddRow(input, this, grid);
        DetailRow result{"Net output", "project/wnetto"};
        result.marked = true; // coloured against its range, still a result
        resultRow = AddRow(result, this, grid);
        SetSizer(grid);
    }

private:
    static DetailPageStyle Style(bool help)
    {
        DetailPageStyle style;
        style.fieldHelpOnStatusBar = help;
        return style;
    }
};

wxStatusBar* StatusBarOfField(wxWindow* field)
{
    auto* validator = field ? dynamic_cast<Validator*>(field->GetValidator()) : nullptr;
    return validator ? validator->GetStatusBar() : nullptr;
}

// The status bar names the limits of a page's inputs, fields and rows alike, from the moment the
// page is built; a result names none there, also one coloured against its range. A page that
// gives no field help connects nothing.
TEST_F(DetailPageTest, OnlyInputsNameTheirLimitsOnTheStatusBar)
{
    wxStatusBar* bar = frame->GetStatusBar();
    ASSERT_NE(bar, nullptr);
    for (const bool help : {true, false}) {
        SCOPED_TRACE(help ? "field help" : "no field help");
        TestProject project;
        auto* page = new InputsAndResultsPage(&project, frame, help);
        ASSERT_TRUE(page->inputField && page->resultField && page->inputRow && page->resultRow);
        const struct {
            const char* what;
            wxWindow* field;
            bool input;
        } cases[] = {
            {"input field", page->inputField, true},
            {"result field", page->resultField, false},
            {"input row", page->inputRow->GetValueField(), true},
            {"result row", page->resultRow->GetValueField(), false},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(StatusBarOfField(c.field), help && c.input ? bar : nullptr);
        }
        page->Destroy();
        Pump();
    }
}

} // namespace
