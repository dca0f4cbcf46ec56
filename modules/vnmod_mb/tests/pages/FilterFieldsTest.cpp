// The fields of the mixed bed's filter page of a design and of a check in a real project window:
// how they are framed, and the capacities stated in them by hand.
#include "MbPagesFixture.h"

#include <vnproject/UnitSystemManager.h>

#include <string>

// The grid of a design's and a check's filter page: every figure, entered or shown, stands framed
// and right-aligned; a check's figures are rich text as well, its resins' names framed rich
// read-only text at the right of their fields and its two headings framed rich read-only text.
TEST_F(MbPages, FilterPageGridFramesItsFigures)
{
    NewProject("MB", "Mixed bed filter frames");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    // What a kind gives each sort of field of the grid: the style bits it must have.
    struct Kind
    {
        const char* kind;
        long figure, name, heading;
    };
    const Kind kinds[] = {
        {"MB", wxBORDER_STATIC | wxTE_RIGHT, 0, 0},
        {"MBCHECK", wxBORDER_STATIC | wxTE_RICH2 | wxTE_RIGHT, wxBORDER_STATIC | wxTE_RICH2 | wxTE_RIGHT | wxTE_READONLY,
         wxBORDER_STATIC | wxTE_RICH2 | wxTE_READONLY},
    };
    auto has = [](wxWindow* w, long bits) {
        const long style = w->GetWindowStyleFlag();
        return (bits & wxBORDER_MASK ? (style & wxBORDER_MASK) == (bits & wxBORDER_MASK) : true) &&
               (style & bits & ~wxBORDER_MASK) == (bits & ~wxBORDER_MASK);
    };
    for (const Kind& k : kinds)
    {
        SCOPED_TRACE(k.kind);
        ChooseKind(k.kind);
        ASSERT_NE(WalkToFilterOfTheKind(), nullptr);
        int figures = 0, names = 0, headings = 0;
        for (wxTextCtrl* f : pagetest::FindAll<wxTextCtrl>(CurrentPage()))
        {
            if (!f->IsShown())
                continue;
            const wxString name = f->GetName();
            SCOPED_TRACE(name.ToStdString() + " " + f->GetValue().ToStdString());
            // The plant's figures in their box keep the looks of their own rows.
            if (name.StartsWith("project/"))
                continue;
            if (name.StartsWith("resin.name."))
            {
                ++names;
                EXPECT_TRUE(has(f, k.name));
            }
            else if (f->GetValue() == "SAC" || f->GetValue() == "SBA")
            {
                ++headings;
                EXPECT_TRUE(has(f, k.heading));
            }
            else
            {
                ++figures;
                EXPECT_TRUE(has(f, k.figure));
            }
        }
        EXPECT_EQ(names, 2);
        EXPECT_EQ(headings, 2);
        EXPECT_GT(figures, 30);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// In manual mode an Enter in a capacity field of a design's or a check's filter page states the
// capacity the field shows, typed anew or not, in the display unit of "eq/l": the design keeps it
// from then on, and the project is to be saved. The other resin's capacity stays the design's.
TEST_F(MbPages, EnterInAManualCapacityStatesTheCapacityShown)
{
    NewProject("MB", "Mixed bed capacity stated by Enter");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    struct Case
    {
        const char* kind;
        const char* system;
        int component;
    };
    const Case cases[] = {{"MB", "iso", 1}, {"MB", "us", 2}, {"MBCHECK", "iso", 2}, {"MBCHECK", "us", 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.kind) + " " + c.system + " " + std::to_string(c.component));
        ChooseKind(c.kind);
        ASSERT_NE(WalkToFilterOfTheKind(), nullptr);
        SwitchUnits(c.system);
        pagetest::SetChecked(pagetest::FindByName(CurrentPage(), "manual.input"), true);
        pagetest::Idle();
        for (int k = 1; k <= 2; ++k)
            ModuleProject()->FindDetail("compcomp/nk.init", 1, 1, 1, k)->SetValue(0.0);
        VtTextCtrl* field = Page()->FindField("compcomp/nk", 1, c.component);
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->IsEditable());
        const double shown = Number(field);
        ASSERT_GT(shown, 0.0);
        ModuleProject()->SetChanged(false);
        pagetest::PressEnter(field);
        pagetest::Idle();
        const double iso = UnitSystemManager::ToISO("eq/l", c.system, shown);
        EXPECT_NEAR(Value("compcomp/nk.init", 1, 1, 1, c.component), iso, 1e-9 * iso);
        EXPECT_NEAR(Value("compcomp/nk", 1, 1, 1, c.component), iso, 1e-9 * iso);
        EXPECT_TRUE(ModuleProject()->GetChanged());
        EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", 1, 1, 1, 3 - c.component), 0.0);
        // Cleared again for the next case.
        pagetest::SetChecked(pagetest::FindByName(CurrentPage(), "manual.input"), false);
        pagetest::Idle();
    }
    SwitchUnits("iso");
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A rental unit's Enter takes only what changed, yet in manual mode an Enter in its capacity
// field states the capacity the field shows, typed anew or not: the design takes it, the project
// is to be saved where the stated capacity is new, and the project status stays where it stands.
// A changed diameter, flow or cycle sets the status back to the page's, and a new flow or cycle
// gives the gross capacity as their product. How far the project was set up (its
// high status) stays in every case: lowered, a later page would take itself as opened for the
// first time.
TEST_F(MbPages, RentalUnitCapacityEnterStatesItAndKeepsTheStatus)
{
    NewProject("MB", "Rental unit capacity stated by Enter");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ChooseKind("RTUMB");
    ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
    pagetest::SetChecked(pagetest::FindByName(CurrentPage(), "manual.input"), true);
    pagetest::Idle();
    ModuleProject()->FindDetail("compcomp/nk.init", 1, 1, 1, 1)->SetValue(0.0);
    VtTextCtrl* capacity = Page()->FindField("compcomp/nk", 1, 1);
    ASSERT_NE(capacity, nullptr);
    ASSERT_TRUE(capacity->IsEditable());
    struct Case
    {
        const char* what;
        const char* key;
        const char* typed; // empty: Enter in the field as it shows
        bool marked, statusKept;
    };
    const Case cases[] = {
        {"capacity as shown", "compcomp/nk", "", true, true},
        {"the same capacity again", "compcomp/nk", "", false, true},
        {"capacity typed", "compcomp/nk", "1.2", true, true},
        // A rental unit's capacity has no upper limit: it is taken as typed.
        {"capacity typed above every range", "compcomp/nk", "2000000", true, true},
        {"capacity typed again", "compcomp/nk", "1.2", true, true},
        {"inner diameter typed", "filter/d", "900", true, false},
        {"gross flow rate typed", "project/qbrutto", "60", true, false},
        {"cycle time typed", "project/lz", "20", true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string key = c.key;
        VtTextCtrl* field = key == "filter/d"       ? Page()->FindField("filter/d", 1)
                            : key == "compcomp/nk" ? capacity
                                                   : Page()->FindField(c.key);
        ASSERT_NE(field, nullptr);
        const double shown = Number(capacity);
        ASSERT_GT(shown, 0.0);
        ModuleProject()->ResetStatus(6);
        const EnterEffect effect = EnterIn(field, c.typed, *ModuleProject()->FindDetail("compcomp/vol", 1, 1, 1, 1));
        EXPECT_TRUE(effect.calculated);
        EXPECT_EQ(effect.marked, c.marked);
        EXPECT_EQ(effect.statusKept, c.statusKept);
        EXPECT_EQ(ModuleProject()->GetHighStatus(), 6);
        if (field == capacity)
        {
            const double stated = *c.typed ? std::stod(c.typed) : shown;
            EXPECT_NEAR(Value("compcomp/nk.init", 1, 1, 1, 1), stated, 1e-9 * stated);
            EXPECT_NEAR(Value("compcomp/nk", 1, 1, 1, 1), stated, 1e-9 * stated);
        }
        else
            EXPECT_EQ(ModuleProject()->GetStatus(), 4);
        // A new flow or cycle gives the unit's gross capacity as their product.
        if (key == "project/qbrutto" || key == "project/lz")
        {
            EXPECT_NEAR(Value("project/wbrutto"), Value("project/qbrutto") * Value("project/lz"), 1e-6);
        }
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The filter page of a check and of a rental unit in another language: the row labels are
// translated again, the "Manual input" switch keeps the label it was made with.
TEST_F(MbPages, ALanguageSwitchTranslatesTheRowsAndKeepsTheManualSwitch)
{
    NewProject("MB", "Mixed bed filter page in another language");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    for (const char* kind : {"MBCHECK", "RTUMB"})
    {
        SCOPED_TRACE(kind);
        ChooseKind(kind);
        ASSERT_NE(WalkToFilterOfTheKind(), nullptr);
        auto* manual = dynamic_cast<wxCheckBox*>(pagetest::FindByName(CurrentPage(), "manual.input"));
        ASSERT_NE(manual, nullptr);
        SwitchLanguage("de");
        ASSERT_NE(wxGetTranslation("Manual input"), "Manual input");
        for (const char* english : {"Ionic load", "Operating capacity"})
        {
            EXPECT_NE(wxGetTranslation(english), english) << english;
            EXPECT_NE(pagetest::FindByLabel(CurrentPage(), wxGetTranslation(english)), nullptr) << english;
        }
        EXPECT_EQ(manual->GetLabel(), "Manual input");
        SwitchLanguage("en");
        EXPECT_EQ(manual->GetLabel(), "Manual input");
        EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "Ionic load"), nullptr);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A rental unit's result sheet scrolls in a sunken window of its own that fills the page above
// the messages, a pixel at a time in both directions, on one panel 3 pixels inside its edges;
// the row of the grid and the plant's box stands 3 pixels inside that panel. A design's page
// scrolls as a whole, its row at the page's edge.
TEST_F(MbPages, RentalUnitFilterSheetScrollsInASunkenWindowOfItsOwn)
{
    NewProject("MB", "Rental unit filter skeleton");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ChooseKind("RTUMB");
    ASSERT_NE(WalkToFilterOfTheKind(), nullptr);
    pagetest::Idle();
    VtTextCtrl* flow = Page()->FindField("project/qbrutto");
    ASSERT_NE(flow, nullptr);
    wxWindow* panel = flow->GetParent();
    auto* frame = dynamic_cast<wxScrolledWindow*>(panel->GetParent());
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->GetParent(), Page());
    // The window: sunken, both scroll bars, a pixel a step, taking the page's spare height.
    EXPECT_EQ(frame->GetWindowStyleFlag() & wxBORDER_MASK, wxBORDER_SUNKEN);
    EXPECT_TRUE(frame->GetWindowStyleFlag() & wxVSCROLL);
    EXPECT_TRUE(frame->GetWindowStyleFlag() & wxHSCROLL);
    int x = 0, y = 0;
    frame->GetScrollPixelsPerUnit(&x, &y);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    wxSizerItem* inPage = Page()->GetSizer()->GetItem(frame);
    ASSERT_NE(inPage, nullptr);
    EXPECT_EQ(inPage->GetProportion(), 1);
    EXPECT_TRUE(inPage->GetFlag() & wxEXPAND);
    // The panel: no border of its own, 3 pixels inside the window, expanded.
    EXPECT_EQ(panel->GetWindowStyleFlag() & wxBORDER_MASK, wxBORDER_NONE);
    wxSizerItem* inFrame = frame->GetSizer()->GetItem(panel);
    ASSERT_NE(inFrame, nullptr);
    EXPECT_EQ(inFrame->GetFlag() & (wxALL | wxEXPAND), wxALL | wxEXPAND);
    EXPECT_EQ(inFrame->GetBorder(), 3);
    // The row, 3 pixels inside the panel, holds the grid and the plant's box.
    ASSERT_NE(panel->GetSizer(), nullptr);
    ASSERT_EQ(panel->GetSizer()->GetItemCount(), 1u);
    wxSizerItem* row = panel->GetSizer()->GetItem(static_cast<size_t>(0));
    ASSERT_TRUE(row->IsSizer());
    EXPECT_EQ(row->GetFlag() & wxALL, wxALL);
    EXPECT_EQ(row->GetBorder(), 3);
    EXPECT_EQ(row->GetSizer()->GetItemCount(), 2u);
    // Every control of the sheet stands on that panel: the grid's fields and the switch too.
    EXPECT_EQ(Page()->FindField("compcomp/ia", 1, 1)->GetParent(), panel);
    EXPECT_EQ(Page()->FindField("filter/d", 1)->GetParent(), panel);
    EXPECT_EQ(pagetest::FindByName(CurrentPage(), "manual.input")->GetParent(), panel);
    Screenshot("filter-dimensioning-rental-unit-sheet");

    // A design's page keeps its own scrolling.
    ChooseKind("MB");
    ASSERT_NE(WalkToFilterOfTheKind(), nullptr);
    VtTextCtrl* designFlow = Page()->FindField("project/qbrutto");
    ASSERT_NE(designFlow, nullptr);
    EXPECT_EQ(designFlow->GetParent(), Page());
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}
