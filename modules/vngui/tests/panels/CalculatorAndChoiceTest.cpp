/*
 * Runs the carbon dioxide calculator, the resin choice, the placeholder page and the plant
 * overview in a test frame and checks what each leaves in its project or detail. The calculator is
 * never shown modally: a test builds it, types into its fields, sends a button event straight to
 * OK or Cancel and then reads the liquid's details and the return code. A small design function
 * takes the place of the chemistry, so expected results can be worked out by hand. The resin
 * choice does its work while it is constructed, so its tests read the detail right after. The
 * overview tests bind and clear what they observe before the page is opened.
 */
#include "PanelTestSupport.h"

#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtStaticText.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/panels/vtCO2CalculatorDialog.h>
#include <vngui/iex/vtResinChoice.h>

using namespace paneltest;

namespace {

// Holds a project with one liquid, number 1, carrying the details these tests read and write.
// GoogleTest builds a new fixture for each test, so changes carry over only between the rounds of
// a loop inside one test.
class CO2CalculatorTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        DetailList& l = project.GetProjectData()->InsertLiquid(1)->GetDetails();
        // Splits the key at its first slash, so "liquid/temp.orig" becomes group "liquid" and name
        // "temp.orig", while the list files the detail under the whole key. Unit and value are
        // read as UTF-8 because the degree sign takes two bytes.
        auto add = [&](const char* key, const char* type, const char* unit, const char* value) {
            const wxString k(key);
            DetailData d(k.BeforeFirst('/'), k.AfterFirst('/'), type, wxString::FromUTF8(unit));
            d.SetValueFromString(wxString::FromUTF8(value));
            l.AddDetail(k, d);
        };
        add("liquid/ph", "double", "", "7.5");
        add("liquid/temp.orig", "double", "", "20");
        // The literal is split before F because a hex escape takes every hex digit that follows:
        // written in one piece, the F would become part of the second escape.
        add("liquid/temp.unit", "string", "", "\xC2\xB0" "F");
        add("liquid/hco3.orig", "double", "", "3");
        add("liquid/hco3.unit", "string", "", "meq/l");
        // The same 3 as the entered value, since the entry is already in meq/l. Cancelling has to
        // bring back both.
        add("liquid/hco3.meql", "double", "", "3");
        add("liquid/co2.mgl", "double", "mg/l", "0");
        add("liquid/calculate.co2", "bool", "", "false");
        // The project's chemistry, reduced to what the calculator shows.
        project.design = [](TestProject& p) {
            // The result depends on the pH alone: 7.5 gives 15, 8 gives 16. A new temperature or
            // hydrogen carbonate therefore runs the design again but leaves 15 standing.
            p.FindLiquidDetail("liquid/co2.mgl", 1)->SetValue(p.FindLiquidDetail("liquid/ph", 1)->GetDoubleValue() * 2);
        };
    }
    // The key must be one that SetUp added, as the detail found is used without a null check.
    double Liquid(const char* key) { return project.FindLiquidDetail(key, 1)->GetDoubleValue(); }
    // Counts only the text fields that are direct children of the dialog's panel, in child order:
    // 0 is the pH, 1 the temperature, 2 the hydrogen carbonate. Returns null when there are fewer.
    // A field inserted before these shifts the indices used throughout the tests.
    VtTextCtrl* Field(vtCO2CalculatorDialog& dialog, int index)
    {
        int seen = 0;
        for (wxWindow* child : dialog.GetPanel()->GetChildren())
            if (auto* field = dynamic_cast<VtTextCtrl*>(child))
                if (seen++ == index)
                    return field;
        return nullptr;
    }

    TestProject project{"RO"};
};

TEST_F(CO2CalculatorTest, CancelRestoresTheOpeningValues)
{
    // Constructing the dialog is enough to switch the calculating on and run the design; SetUp
    // stored false and a result of 0.
    vtCO2CalculatorDialog dialog(&project, 1, frame);
    EXPECT_TRUE(project.FindLiquidDetail("liquid/calculate.co2", 1)->GetBoolValue());
    EXPECT_DOUBLE_EQ(Liquid("liquid/co2.mgl"), 15.0) << "computed as soon as it opens";
    TypeAndEnter(Field(dialog, 0), "8");
    Pump();
    // Enter has already written the 8 into the liquid, so Cancel cannot merely drop the entry: it
    // has to write the 7.5 back.
    EXPECT_DOUBLE_EQ(Liquid("liquid/ph"), 8.0);
    EXPECT_DOUBLE_EQ(Liquid("liquid/co2.mgl"), 16.0);
    wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
    dialog.FindWindow(wxID_CANCEL)->GetEventHandler()->ProcessEvent(cancel);
    EXPECT_DOUBLE_EQ(Liquid("liquid/ph"), 7.5);
    EXPECT_FALSE(project.FindLiquidDetail("liquid/calculate.co2", 1)->GetBoolValue());
    EXPECT_EQ(dialog.GetReturnCode(), wxID_CANCEL);
}

TEST_F(CO2CalculatorTest, OkKeepsTheValuesAndLimitsApply)
{
    vtCO2CalculatorDialog dialog(&project, 1, frame);
    // A pH outside the module's range, 1 to 13, is refused; one within is taken.
    TypeAndEnter(Field(dialog, 0), "20");
    Pump();
    EXPECT_DOUBLE_EQ(Liquid("liquid/ph"), 7.5);
    // 13 is the limit itself, so this also shows that the upper end of the range is allowed.
    TypeAndEnter(Field(dialog, 0), "13");
    Pump();
    EXPECT_DOUBLE_EQ(Liquid("liquid/ph"), 13.0);
    // The temperature limits follow the entry's unit (°F here): 1 to 45 °C.
    auto* validator = dynamic_cast<DoubleValidator*>(Field(dialog, 1)->GetValidator());
    // The cast gives null for any other kind of validator; the assertion ends the test before the
    // pointer is used.
    ASSERT_NE(validator, nullptr);
    EXPECT_DOUBLE_EQ(validator->GetMaxValue(), 45.0 * 9.0 / 5.0 + 32.0);
    EXPECT_DOUBLE_EQ(validator->GetMinValue(), 1.0 * 9.0 / 5.0 + 32.0);
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    dialog.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_TRUE(project.FindLiquidDetail("liquid/calculate.co2", 1)->GetBoolValue());
    EXPECT_DOUBLE_EQ(Liquid("liquid/ph"), 13.0);
}

// The temperature limits are the module's 1 to 45 degrees Celsius in the unit the liquid was
// entered in: kelvin, Fahrenheit, and Celsius for any other unit text. The units beside the
// temperature and the hydrogen carbonate are the liquid's when the calculator opened, also after
// the liquid's units change while it is open.
TEST_F(CO2CalculatorTest, TemperatureLimitsFollowTheEntrysUnit)
{
    // Kelvin adds 273.15, so 1 and 45 become 274.15 and 318.15; Fahrenheit gives 1 x 9/5 + 32 =
    // 33.8 and 45 x 9/5 + 32 = 113. "deg" stands for a unit text that is not recognised and gets
    // the Celsius limits.
    const struct {
        const char* unit;
        double minimum, maximum;
    } cases[] = {
        {"K", 274.15, 318.15},
        {"\xC2\xB0" "F", 33.8, 113.0},
        {"\xC2\xB0" "C", 1.0, 45.0},
        {"deg", 1.0, 45.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        // Set before the dialog is built, because the limits and the unit labels come from the
        // unit found at opening.
        project.FindLiquidDetail("liquid/temp.unit", 1)->SetValue(wxString::FromUTF8(c.unit));
        vtCO2CalculatorDialog dialog(&project, 1, frame);
        auto* validator = dynamic_cast<DoubleValidator*>(Field(dialog, 1)->GetValidator());
        ASSERT_NE(validator, nullptr);
        EXPECT_NEAR(validator->GetMinValue(), c.minimum, 1e-9);
        EXPECT_NEAR(validator->GetMaxValue(), c.maximum, 1e-9);

        // Both units change behind the open dialog. The pH entry that follows makes it calculate
        // again, which would show if the labels were read anew from the liquid.
        project.FindLiquidDetail("liquid/temp.unit", 1)->SetValue(wxString("other"));
        project.FindLiquidDetail("liquid/hco3.unit", 1)->SetValue(wxString("mg/l"));
        TypeAndEnter(Field(dialog, 0), "8");
        Pump();
        std::vector<wxString> units;
        // The unit labels are recognised by their opening bracket and collected in child order,
        // which the three checks by index rely on.
        for (wxWindow* child : dialog.GetPanel()->GetChildren())
            if (auto* text = wxDynamicCast(child, wxStaticText); text && text->GetLabel().StartsWith("["))
                units.push_back(text->GetLabel());
        ASSERT_EQ(units.size(), 3u) << "the temperature's, the hydrogen carbonate's and the result's";
        EXPECT_EQ(units[0], "[" + wxString::FromUTF8(c.unit) + "]");
        EXPECT_EQ(units[1], "[meq/l]");
        EXPECT_EQ(units[2], "[mg/l]");

        wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
        dialog.FindWindow(wxID_CANCEL)->GetEventHandler()->ProcessEvent(cancel);
        // The next round expects [meq/l] again. The temperature unit needs no such step, as each
        // round sets it at its start.
        project.FindLiquidDetail("liquid/hco3.unit", 1)->SetValue(wxString("meq/l"));
    }
}

// Cancelling puts the opening values back and stops calculating the carbon dioxide, also where
// the liquid calculated it before the calculator was opened.
TEST_F(CO2CalculatorTest, CancelClearsCalculatingAlsoWhenItWasOnBefore)
{
    // With the flag on beforehand, false after Cancel shows that it is cleared and not put back to
    // its opening value.
    project.FindLiquidDetail("liquid/calculate.co2", 1)->SetValue(true);
    vtCO2CalculatorDialog dialog(&project, 1, frame);
    TypeAndEnter(Field(dialog, 2), "5");
    Pump();
    EXPECT_DOUBLE_EQ(Liquid("liquid/hco3.orig"), 5.0);
    wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
    dialog.FindWindow(wxID_CANCEL)->GetEventHandler()->ProcessEvent(cancel);
    EXPECT_DOUBLE_EQ(Liquid("liquid/hco3.orig"), 3.0);
    EXPECT_DOUBLE_EQ(Liquid("liquid/hco3.meql"), 3.0);
    EXPECT_FALSE(project.FindLiquidDetail("liquid/calculate.co2", 1)->GetBoolValue());
    EXPECT_EQ(dialog.GetReturnCode(), wxID_CANCEL);
}

// A value typed and not yet confirmed with Enter is taken by "OK" as leaving its field takes it:
// into the liquid, which is calculated again for it. One the field refuses is named in a message
// and keeps the dialog open, the liquid as it was.
TEST_F(CO2CalculatorTest, OkTakesTheValueStillBeingTyped)
{
    // One value left unconfirmed in a field when OK is pressed: `kept` is what the detail under
    // `key` must hold afterwards, `co2` the result then, and `closes` tells whether the field
    // accepts the text.
    struct Case {
        int field;
        const char* typed;
        const char* key;
        double kept;
        double co2;
        bool closes;
    };
    // 60 is accepted because the entry is in °F, where the limits are 33.8 to 113. The last two
    // rows are refused, one for its range and one for not being a number, and keep the opening
    // values.
    const Case cases[] = {
        {0, "8", "liquid/ph", 8.0, 16.0, true},
        {1, "60", "liquid/temp.orig", 60.0, 15.0, true},
        {2, "4", "liquid/hco3.orig", 4.0, 15.0, true},
        {0, "20", "liquid/ph", 7.5, 15.0, false},
        {2, "many", "liquid/hco3.orig", 3.0, 15.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " typed " + c.typed);
        std::vector<wxString> boxes;
        // Records the message instead of showing a box, which would wait for a user.
        const auto previous = gui_utils::SetMessageBoxFunction([&](const wxString& message, const wxString&, long,
                                                                   wxWindow*) {
            boxes.push_back(message);
            return int(wxOK);
        });
        {
            vtCO2CalculatorDialog dialog(&project, 1, frame);
            // Read after the dialog has opened, since opening runs the design too and would
            // otherwise count as the run caused by OK.
            const int runs = project.designRuns;
            VtTextCtrl* field = Field(dialog, c.field);
            ASSERT_NE(field, nullptr);
            // ChangeValue sends no text event in wxWidgets, so the field is marked as edited by
            // hand. No Enter follows: OK itself has to pick the text up.
            field->ChangeValue(c.typed);
            field->MarkDirty();
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            dialog.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
            Pump();
            EXPECT_DOUBLE_EQ(Liquid(c.key), c.kept);
            EXPECT_DOUBLE_EQ(Liquid("liquid/co2.mgl"), c.co2);
            if (c.closes) {
                EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
                EXPECT_GT(project.designRuns, runs) << "calculated again for the value taken";
                EXPECT_TRUE(boxes.empty());
            } else {
                EXPECT_NE(dialog.GetReturnCode(), wxID_OK);
                EXPECT_EQ(boxes.size(), 1u);
            }
            // Sent after an accepted OK as well, to put the opening values back for the next row:
            // the second row's 15 needs the pH to be 7.5 again after the first row set it to 8.
            wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
            dialog.FindWindow(wxID_CANCEL)->GetEventHandler()->ProcessEvent(cancel);
        }
        // The recording function refers to this round's `boxes`, so it is replaced before that
        // vector goes away, and after the dialog in the inner block has been destroyed.
        gui_utils::SetMessageBoxFunction(previous);
        Pump();
    }
}

TEST_F(FrameTest, ResinChoiceOffersFittingResinsAndTheDefault)
{
    DetailData resin("compcomp", "resin.name", "string", "");
    resin.SetValueFromString("");
    auto* choice = new vtResinChoice("SAC", "GEL", "TS", "P1", 50.0, &resin, frame);
    ASSERT_EQ(choice->GetCount(), 3u) << "the resin marked N is never offered";
    EXPECT_EQ(choice->GetString(0), "Resin A");
    // Resin B is not the first entry, so this tells the default apart from the fallback to the
    // first resin.
    EXPECT_EQ(resin.GetStringValue(), "Resin B") << "an empty detail gets the default resin";

    DetailData hot("compcomp", "resin.name", "string", "");
    hot.SetValueFromString("");
    auto* hotChoice = new vtResinChoice("SAC", "GEL", "TS", "P1", 80.0, &hot, frame);
    EXPECT_EQ(hotChoice->GetCount(), 2u);
    // No default among the fitting resins: the empty value selects the entry with id 0, which
    // no resin has, so nothing stands selected and the choice writes its first resin back.
    EXPECT_EQ(hotChoice->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(hot.GetStringValue(), hotChoice->GetString(0));
    EXPECT_TRUE(hot.HasChanged());

    // A named resin that the list no longer offers is replaced by the first one offered.
    DetailData gone("compcomp", "resin.name", "string", "");
    gone.SetValue(wxString("Old resin"));
    auto* goneChoice = new vtResinChoice("SAC", "GEL", "TS", "P1", 50.0, &gone, frame);
    // Unlike the empty value above, an unknown name leaves the first entry visibly selected.
    EXPECT_EQ(goneChoice->GetSelection(), 0);
    EXPECT_EQ(gone.GetStringValue(), "Resin A");

    DetailData kept("compcomp", "resin.name", "string", "");
    kept.SetValue(wxString("Old resin"));
    // With an empty list there is no first resin to write back, so the detail stays untouched.
    auto* keptChoice = new vtResinChoice("SAC", "GEL", "TS", "P1", 500.0, &kept, frame);
    EXPECT_EQ(keptChoice->GetCount(), 0u) << "no resin withstands the temperature";
    EXPECT_EQ(kept.GetStringValue(), "Old resin") << "a named resin is kept though no longer offered";
}

TEST_F(FrameTest, PlaceholderPageIgnoresUnitChanges)
{
    // The page is given no project, so handling the unit change must do without one.
    auto* page = new PanelNotExist(nullptr, frame, wxID_ANY, "Missing");
    EXPECT_EQ(page->GetText()->GetLabel(), "This panel doesn't exist for this configuration");
    wxCommandEvent change(vtCHANGEUNITSYSTEM_EVENT);
    page->GetEventHandler()->ProcessEvent(change);
    EXPECT_EQ(page->GetText()->GetLabel(), "This panel doesn't exist for this configuration");
}

} // namespace

#include <vngui/svg/SvgPanel.h>
#include <vngui/iex/IEXPlantOverviewPanelImpl.h>

namespace {

// The smallest concrete overview: fixed answers for the message, the sizer and the status level 8
// that the tests look for.
class TestOverview : public iex::IEXPlantOverviewPanelImpl {
public:
    TestOverview(Project* project, wxWindow* parent, const wxString& data = "/data")
        : IEXPlantOverviewPanelImpl(project, parent, data)
    {
        // Called here and not left to a base constructor, because virtual calls made while a base
        // is being constructed do not reach the overrides of this class.
        Create();
    }

private:
    std::vector<std::string> DoGetActiveMessages() const override { return {"overview.hint"}; }
    wxSizer* DoCreateSvgPanelSizer() const override { return new wxBoxSizer(wxVERTICAL); }
    long GetPanelProjectStatus() const override { return 8; }
    void DoResetMessages() override {}
};

TEST_F(FrameTest, OverviewWithoutGraphicsLogsAndStillPostsMessages)
{
    TestProject project;
    // Drops entries made while the project was set up, so the single entry counted below comes
    // from the page.
    project.logger.entries.clear();
    auto* holder = new wxPanel(frame);
    std::vector<std::string> messages;
    // Bound on the parent before the page exists, so that no message sent during its creation is
    // missed.
    holder->Bind(vtVISUALIZE_MESSAGE, [&](VisualizeMessageEvent& e) { messages = e.GetMessages(); });
    auto* page = new TestOverview(&project, holder);
    Pump();
    EXPECT_TRUE(page->GetSvgPanels().empty());
    ASSERT_EQ(project.logger.entries.size(), 1u);
    EXPECT_EQ(project.logger.entries[0], "No graphic available for this arrangement");
    EXPECT_EQ(messages, std::vector<std::string>{"overview.hint"});
    EXPECT_EQ(project.GetStatus(), 8) << "opening the page raises the status to its level";
}

// A demineralization line whose arrangement is drawn in the diagrams `graphics` names.
class DiagramProject : public TestProject {
public:
    explicit DiagramProject(std::vector<std::string> graphics) : TestProject("VE"), m_graphics(std::move(graphics)) {}

private:
    // Pairs each name with an empty list and keeps the order given, which is the order the
    // diagrams are checked in.
    std::vector<std::pair<std::string, std::vector<std::string>>> DoGetGraphicConfigTypes() override
    {
        std::vector<std::pair<std::string, std::vector<std::string>>> types;
        for (const std::string& g : m_graphics)
            types.push_back({g, {}});
        return types;
    }
    std::vector<std::string> m_graphics;
};

// One diagram per graphic, in the module's sizer in the project's order, each as large as its
// drawing; a graphic the catalogue cannot draw ends the drawing with a log entry, and the
// diagrams drawn before it stay.
TEST_F(FrameTest, OverviewDrawsOneDiagramPerGraphicInTheProjectsOrder)
{
    // `drawn` counts the graphics before the first one that cannot be drawn, not all the drawable
    // ones: in the second case the double filter after the unknown name is left out, giving 1.
    struct Case {
        std::vector<std::string> graphics;
        std::size_t drawn;
    };
    const std::vector<Case> cases = {{{"UP_DOUBLE_FILTER", "UP_SINGLE_FILTER"}, 2},
                                     {{"UP_SINGLE_FILTER", "NO_SUCH_DRAWING", "UP_DOUBLE_FILTER"}, 1},
                                     {{"NO_SUCH_DRAWING", "UP_SINGLE_FILTER"}, 0}};
    for (const Case& c : cases) {
        // Reads the first two names, so each case needs at least two graphics.
        SCOPED_TRACE(c.graphics.front() + ", " + c.graphics[1]);
        DiagramProject project(c.graphics);
        auto* page = new TestOverview(&project, frame, VN_TEST_DATA_DIR);
        Pump();
        const auto& panels = page->GetSvgPanels();
        ASSERT_EQ(panels.size(), c.drawn) << (project.logger.entries.empty() ? "" : project.logger.entries[0]);
        // Drawing stops at the first failure, so a case that falls short logs exactly one entry.
        EXPECT_EQ(project.logger.entries.size(), c.drawn == c.graphics.size() ? 0u : 1u);
        for (std::size_t i = 0; i < panels.size(); ++i) {
            wxSizer* diagrams = panels[i]->GetParent()->GetSizer();
            ASSERT_NE(diagrams, nullptr);
            // An exact count also shows that the sizer holds nothing but diagrams, and it keeps
            // the index used below within range.
            ASSERT_EQ(diagrams->GetItemCount(), c.drawn);
            EXPECT_EQ(diagrams->GetItem(i)->GetWindow(), static_cast<wxWindow*>(panels[i]));
            EXPECT_EQ(panels[i]->GetSize(), panels[i]->GetMinSize());
            EXPECT_GE(panels[i]->GetSize().y, 300);
        }
        // The page was given a pointer to this round's project, so it is destroyed before the
        // project goes out of scope.
        page->Destroy();
        Pump();
    }
}

} // namespace
