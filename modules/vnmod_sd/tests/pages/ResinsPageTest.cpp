// The softening resins and regenerants page in a real project window.
#include "SdPagesFixture.h"

#include <guitest/DrawnUnderline.h>

#include <wx/stattext.h>

#include <functional>

TEST_F(SdPages, RegenerationInputsSetWhatFollowsFromThem)
{
    NewProject("SD", "Softener");
    // The window's list of the shown page's messages.
    auto listed = [this](const wxString& part) { return Listed(part); };
    EnterFeed();
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
    pagetest::TypeAndEnter(Field("Cycle time"), "8");
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);

    // Progressive regeneration: 60 % of the salt in the first injection leaves 40 % for the
    // second, at its own concentration.
    wxWindow* progressive = pagetest::FindByLabel(CurrentPage(), "Progressive");
    ASSERT_NE(progressive, nullptr);
    pagetest::SetChecked(progressive, true);
    EXPECT_TRUE(Sd()->FindDetail("step/progressive", 1)->GetBoolValue());
    wxWindow* portion = FieldAfter(CurrentPage(), "1. Dilution", 1);
    ASSERT_NE(portion, nullptr);
    ASSERT_TRUE(portion->IsEnabled());
    pagetest::TypeAndEnter(portion, "60");
    pagetest::TypeAndEnter(FieldAfter(CurrentPage(), "2. Dilution", 0), "15");
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", 1), 60.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", 1), 40.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2", 1), 15.0);
    const double total = Value("step/rb.ges", 1);
    ASSERT_GT(total, 0.0);
    EXPECT_NEAR(Value("step/rb1", 1), 0.6 * total, 1e-9 * total);
    EXPECT_NEAR(Value("step/rb2", 1), 0.4 * total, 1e-9 * total);

    // Raw water for dilution and rinsing raises its hint on this page; treated water clears it.
    const wxString hint = "Using raw water for dilution and rinsing";
    wxWindow* treated = pagetest::FindById(CurrentPage(), 10420);
    ASSERT_NE(treated, nullptr);
    pagetest::SetChecked(treated, false);
    EXPECT_FALSE(Sd()->FindDetail("step/dilution.treated", 1)->GetBoolValue());
    EXPECT_TRUE(listed(hint));
    EXPECT_TRUE(Screenshot("resins-and-regenerants-raw-dilution-water"));
    pagetest::SetChecked(treated, true);
    EXPECT_FALSE(listed(hint));

    // A neutralisation switch's event reaching the page sets the plant's neutralisation and the
    // page status, and ends at the page, which keeps its controls' events to itself.
    {
        wxWindow* page = treated;
        while (page && !dynamic_cast<DetailPage*>(page))
            page = page->GetParent();
        ASSERT_NE(page, nullptr);
        auto passedOn = std::make_shared<bool>(false);
        Window()->Bind(wxEVT_CHECKBOX, [passedOn](wxCommandEvent& e) {
            *passedOn = *passedOn || e.GetId() == 10403;
            e.Skip();
        });
        for (const bool on : {true, false})
        {
            Sd()->SetStatus(5);
            wxCommandEvent neutralisation(wxEVT_CHECKBOX, 10403);
            neutralisation.SetInt(on ? 1 : 0);
            neutralisation.SetEventObject(page);
            page->GetEventHandler()->ProcessEvent(neutralisation);
            EXPECT_EQ(Sd()->FindDetail("step/neutral", 1)->GetBoolValue(), on);
            EXPECT_EQ(Sd()->GetStatus(), 3);
        }
        EXPECT_FALSE(*passedOn);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    }

    // The cycle rinse shows the fast rinse's default for the new way ("bv.fast.cycle.init" 2 BV
    // with, "bv.fast.init" 4 BV without), which the step takes with the page's next transfer; a
    // fast rinse entered afterwards stays.
    wxWindow* cycle = pagetest::FindByLabel(CurrentPage(), "Cycle rinse");
    ASSERT_NE(cycle, nullptr);
    pagetest::TypeAndEnter(Field("Fast rinse"), "6");
    EXPECT_DOUBLE_EQ(Value("step/bv.fast.in", 1), 6.0);
    pagetest::SetChecked(cycle, true);
    EXPECT_TRUE(Sd()->FindDetail("step/cyclerinse", 1)->GetBoolValue());
    EXPECT_DOUBLE_EQ(Number(Field("Fast rinse")), 2.0);
    EXPECT_DOUBLE_EQ(Value("step/bv.fast.in", 1), 6.0);
    pagetest::TypeAndEnter(Field("Fast rinse"), "3");
    EXPECT_DOUBLE_EQ(Value("step/bv.fast.in", 1), 3.0);
    pagetest::SetChecked(cycle, false);
    EXPECT_DOUBLE_EQ(Number(Field("Fast rinse")), 4.0);
    EXPECT_DOUBLE_EQ(Value("step/bv.fast.in", 1), 3.0);

    // Leaving the page for the next one stores what it shows.
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    EXPECT_DOUBLE_EQ(Value("step/bv.fast.in", 1), 4.0);

    // The sequence with its two injections.
    ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
    auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
    ASSERT_FALSE(books.empty());
    ASSERT_EQ(books.front()->GetPageCount(), 4u);
    EXPECT_EQ(books.front()->GetPageText(0), "Regeneration parameter");
    EXPECT_EQ(books.front()->GetPageText(1), "Regeneration Softening");
    EXPECT_EQ(books.front()->GetPageText(2), "Net production and waste water");
    EXPECT_EQ(books.front()->GetPageText(3), "Final water analysis");
    books.front()->SetSelection(1);
    pagetest::Idle();
    EXPECT_TRUE(Screenshot("regeneration-sequence-progressive"));
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "Injection (1. dilution)"), nullptr);
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "Injection (2. dilution)"), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "Injection"), nullptr);
    // The shortest injection time bounds the injection times alone, not the rates, volumes and
    // bed volumes beside them (after the label: regenerant, concentration, velocity, rate, time,
    // volume, bed volumes; the second row has no regenerant).
    const double tInMin = Settings::GetSetting("SD", "t.in.min", "-", "-", "-").GetDoubleValue();
    ASSERT_GT(tInMin, 0.0);
    for (const auto& [row, first] : {std::pair{"Injection (1. dilution)", 3}, std::pair{"Injection (2. dilution)", 2}})
        for (int n = first; n < first + 4; ++n)
        {
            SCOPED_TRACE(testing::Message() << row << " cell " << n);
            wxWindow* cell = FieldAfter(CurrentPage(), row, n);
            ASSERT_NE(cell, nullptr);
            auto* v = dynamic_cast<DoubleValidator*>(cell->GetValidator());
            ASSERT_NE(v, nullptr);
            EXPECT_DOUBLE_EQ(v->GetMinValue(), n == first + 1 ? tInMin : 0.0);
        }

    // Enter in a sequence input calculates again. The regeneration takes backwash, settling,
    // both injections, displacing and fast rinse one after the other; at half the injection
    // velocity the injections take the same brine twice as long, and the displacing, which
    // follows at the injection's velocity, too; the fast rinse runs at a velocity of its own.
    auto t = [this](const char* key) { return Value(key, 1, -1, -1, 1); };
    const double fixed = t("stepcomp/t.bw") + t("stepcomp/t.set") + t("stepcomp/t.fast");
    const double following = t("stepcomp/t.in1") + t("stepcomp/t.in2") + t("stepcomp/t.ww");
    ASSERT_GT(t("stepcomp/t.fast"), 0.0);
    ASSERT_GT(t("stepcomp/t.in1"), 0.0);
    ASSERT_NEAR(t("stepcomp/v.in1"), 5.0, 1e-9);
    EXPECT_NEAR(Value("step/t.serv", 1), fixed + following, 1e-6);
    EXPECT_NEAR(Number(pagetest::FieldAfterLabel(CurrentPage(), "Total service water:")), fixed + following, 0.5);
    wxWindow* velocity = FieldAfter(CurrentPage(), "Injection (1. dilution)", 2);
    ASSERT_NE(velocity, nullptr);
    // An input shows the decimals of its column, trailing zeros included.
    EXPECT_EQ(pagetest::Shown(velocity), "5.00");
    pagetest::TypeAndEnter(velocity, "2.5");
    EXPECT_EQ(pagetest::Shown(velocity), "2.50");
    EXPECT_DOUBLE_EQ(t("stepcomp/v.in1"), 2.5);
    EXPECT_NEAR(t("stepcomp/t.in1") + t("stepcomp/t.in2") + t("stepcomp/t.ww"), 2.0 * following, 1e-6 * following);
    EXPECT_NEAR(Number(pagetest::FieldAfterLabel(CurrentPage(), "Total service water:")), fixed + 2.0 * following, 0.5);
    // Below the catalogue's smallest injection velocity (2 m/h) the input is taken as it, without
    // a box; so is a backwash velocity below 0, as 0.
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(velocity, "1");
    EXPECT_DOUBLE_EQ(t("stepcomp/v.in1"), 2.0);
    EXPECT_EQ(pagetest::Shown(velocity), "2.00");
    EXPECT_TRUE(pagetest::Record().messages.empty());
    if (auto* backwash = dynamic_cast<wxTextCtrl*>(pagetest::FindByName(CurrentPage(), "stepcomp/v.bw"));
        backwash && backwash->IsEditable())
    {
        pagetest::TypeAndEnter(backwash, "-3");
        EXPECT_TRUE(pagetest::Record().messages.empty());
        EXPECT_GE(t("stepcomp/v.bw"), 0.0);
    }

    books.front()->SetSelection(2);
    pagetest::Idle();
    EXPECT_TRUE(Screenshot("net-production"));
    books.front()->SetSelection(3);
    pagetest::Idle();
    EXPECT_TRUE(Screenshot("final-water"));
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "As(III):"), nullptr);

    // Progressive regeneration off: one injection row, the second dilution's fields disabled.
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    progressive = pagetest::FindByLabel(CurrentPage(), "Progressive");
    ASSERT_NE(progressive, nullptr);
    pagetest::SetChecked(progressive, false);
    EXPECT_FALSE(Sd()->FindDetail("step/progressive", 1)->GetBoolValue());
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", 1), 100.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", 1), 0.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2", 1), 0.0);
    EXPECT_FALSE(FieldAfter(CurrentPage(), "1. Dilution", 1)->IsEnabled());
    // Scrolled down to the regeneration parameters, as a user looks at them.
    for (auto* scrolled : pagetest::FindAll<ModulePanelBase>(CurrentPage()))
        scrolled->Scroll(0, scrolled->GetVirtualSize().y);
    pagetest::Idle();
    EXPECT_TRUE(Screenshot("resins-and-regenerants"));
    ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "Injection"), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "Injection (2. dilution)"), nullptr);
    EXPECT_NEAR(Value("step/rb2", 1), 0.0, 1e-12);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The choices and switches of the resins page change inputs only: each marks the window and sets
// the status back to the page's level, and the design runs with the next Enter (or the next page
// opened), not with the choice or the switch.
TEST_F(SdPages, ResinsPageSwitchesChangeInputsAndLeaveTheDesignToTheNextEnter)
{
    struct Case
    {
        int id;
        const char* what;
    };
    ASSERT_NE(OpenSample("SD"), 0);
    for (const Case& c : {Case{10401, "resin"}, Case{10415, "progressive"}, Case{10420, "dilution with treated water"},
                          Case{10425, "backwash with treated water"}, Case{10430, "cycle rinse"}})
    {
        SCOPED_TRACE(c.what);
        ASSERT_NE(Reopen(), nullptr);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        wxWindow* control = pagetest::FindById(CurrentPage(), c.id);
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->IsEnabled());
        auto* box = dynamic_cast<wxCheckBox*>(control);
        auto* choice = dynamic_cast<wxChoice*>(control);
        ASSERT_TRUE(box || (choice && choice->GetCount() > 1));
        // A result no design gives: a design run writes it again.
        DetailData* volume = Sd()->FindDetail("compcomp/vol", 1, 1, 1, 1);
        ASSERT_NE(volume, nullptr);
        volume->SetValue(-1.0);
        Sd()->SetStatus(5);
        const BeyondThePage beyond = EditOnPage([&](wxWindow*) {
            if (box)
                pagetest::SetChecked(box, !box->GetValue());
            else
                ASSERT_TRUE(pagetest::Choose(choice, choice->GetSelection() == 0 ? 1 : 0));
        });
        EXPECT_TRUE(beyond.marked);
        EXPECT_EQ(Sd()->GetStatus(), 3);
        EXPECT_DOUBLE_EQ(volume->GetDoubleValue(), -1.0);
        // The next Enter designs.
        ASSERT_NE(Field("Safety factor"), nullptr);
        pagetest::TypeAndEnter(Field("Safety factor"), wxString::FromCDouble(Value("compcomp/sf", 1, 1, 1, 1) + 0.1));
        pagetest::Idle();
        EXPECT_GT(volume->GetDoubleValue(), 0.0);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The resins page blocks its controls' events: none reaches the windows around the page once the
// page has taken it, neither the switches of treated water for dilution and for the backwash nor a
// neutralisation switch's event reaching the page (whose handlers hand them on after their work),
// nor the resins, the regenerants, the ways of giving the quantity, the progressive boxes, the
// cycle rinse and Enter in a first-dilution portion or in the hardness leakage.
TEST_F(SdPages, ResinsPageControlsEventsEndAtThePage)
{
    ASSERT_NE(OpenSample("SD"), 0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    wxWindow* page = pagetest::FindById(CurrentPage(), 10401);
    while (page && !dynamic_cast<DetailPage*>(page))
        page = page->GetParent();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetParent(), nullptr);
    // What reached the page's parent, by the window that raised it.
    auto arrived = std::make_shared<std::vector<wxObject*>>();
    for (const wxEventType kind : {wxEVT_CHOICE, wxEVT_CHECKBOX, wxEVT_RADIOBUTTON, wxEVT_TEXT_ENTER})
        page->GetParent()->Bind(wxEventTypeTag<wxCommandEvent>(kind), [arrived](wxCommandEvent& e) {
            arrived->push_back(e.GetEventObject());
            e.Skip();
        });
    // A choice takes another entry and its own again; a check box is switched and switched back,
    // or set on or off; a radio button is selected; a field takes Enter with what it shows; the
    // neutralisation's event is sent to the page, on and then off.
    enum class Act { Choose, Toggle, On, Off, Select, Enter, Neutralisation };
    struct Case
    {
        int id;
        Act act;
        bool passesOn;
        bool secondStep; // absent from a plant of one step
    };
    const Case cases[] = {
        {10401, Act::Choose, false, false}, {10402, Act::Choose, false, true},
        {10410, Act::Choose, false, false}, {10411, Act::Choose, false, true},
        {10403, Act::Neutralisation, false, false},
        {10405, Act::Select, false, false}, {10406, Act::Enter, false, false}, {10404, Act::Select, false, false},
        {10415, Act::On, false, false},     {10417, Act::Enter, false, false}, {10415, Act::Off, false, false},
        {10416, Act::On, false, true},      {10418, Act::Enter, false, true},  {10416, Act::Off, false, true},
        {10420, Act::Toggle, false, false}, {10425, Act::Toggle, false, false}, {10430, Act::Toggle, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        wxWindow* control = c.act == Act::Neutralisation ? page : pagetest::FindById(page, c.id);
        if (!control && c.secondStep)
            continue;
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->IsEnabled());
        arrived->clear();
        std::size_t events = 1;
        switch (c.act)
        {
        case Act::Choose: {
            auto* choice = dynamic_cast<wxChoice*>(control);
            ASSERT_NE(choice, nullptr);
            const int own = choice->GetSelection();
            ASSERT_GE(own, 0);
            if (choice->GetCount() > 1)
            {
                ASSERT_TRUE(pagetest::Choose(choice, own == 0 ? 1 : 0));
                ++events;
            }
            ASSERT_TRUE(pagetest::Choose(choice, own));
            break;
        }
        case Act::Toggle: {
            auto* box = dynamic_cast<wxCheckBox*>(control);
            ASSERT_NE(box, nullptr);
            const bool was = box->GetValue();
            pagetest::SetChecked(box, !was);
            pagetest::SetChecked(box, was);
            events = 2;
            break;
        }
        case Act::On:
        case Act::Off:
        case Act::Select:
            pagetest::SetChecked(control, c.act != Act::Off);
            break;
        case Act::Enter:
            pagetest::TypeAndEnter(control, pagetest::Shown(control));
            break;
        case Act::Neutralisation:
            for (const bool on : {true, false})
            {
                wxCommandEvent neutralisation(wxEVT_CHECKBOX, c.id);
                neutralisation.SetInt(on ? 1 : 0);
                neutralisation.SetEventObject(page);
                page->GetEventHandler()->ProcessEvent(neutralisation);
            }
            events = 2;
            break;
        }
        pagetest::Idle();
        const auto reached = static_cast<std::size_t>(std::count(arrived->begin(), arrived->end(), control));
        EXPECT_EQ(reached, c.passesOn ? events : 0u);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The resins page's shown-only fields: the end point the design gives stands in four decimals;
// the second-dilution portion and the brine's concentration as supplied drop trailing zeros, and
// a portion outside 0 to 100 % is marked.
TEST_F(SdPages, ResinsPageShownFieldsKeepTheirFormatsAndMarkWhatLiesOutside)
{
    ASSERT_NE(OpenSample("SD"), 0);
    const wxColour below(128, 192, 255), above(255, 160, 144);
    struct Case
    {
        double portion;
        const char* portionText;
        int portionMark; // -1 below, 0 inside, 1 above
        double endPoint;
        const char* endPointText;
    };
    for (const Case& c : {Case{50.0, "50", 0, 0.02, "0.0200"}, Case{120.0, "120", 1, -0.01, "-0.0100"},
                          Case{-20.0, "-20", -1, 0.0146, "0.0146"}, Case{37.5, "37.5", 0, 1000.0, "1000.0000"}})
    {
        SCOPED_TRACE(c.portionText);
        ASSERT_NE(ChoosePage("Water analysis"), nullptr);
        DetailData* progressive = Sd()->FindDetail("step/progressive", 1);
        DetailData* first = Sd()->FindDetail("step/konz.a1.portion", 1);
        DetailData* second = Sd()->FindDetail("step/konz.a2.portion", 1);
        ASSERT_TRUE(progressive && first && second);
        progressive->SetValue(true);
        first->SetValue(100.0 - c.portion);
        second->SetValue(c.portion);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        // The end point is the design's: shown again as it stands after another design.
        DetailData* residual = Sd()->FindDetail("project/residual.hardness");
        ASSERT_NE(residual, nullptr);
        residual->SetValue(c.endPoint);
        CurrentPage()->TransferDetailsToWindow();
        auto* endPoint = dynamic_cast<VtTextCtrl*>(pagetest::FindById(CurrentPage(), 10458));
        ASSERT_NE(endPoint, nullptr);
        // Its four decimals stand, trailing zeros too; only an end point below 0 is marked.
        EXPECT_EQ(pagetest::Shown(endPoint), c.endPointText);
        EXPECT_EQ(endPoint->GetBackgroundColour() == below, c.endPoint < 0.0);
        EXPECT_NE(endPoint->GetBackgroundColour(), above);
        auto* portion = dynamic_cast<VtTextCtrl*>(pagetest::FindByName(CurrentPage(), "step/konz.a2.portion"));
        ASSERT_NE(portion, nullptr);
        EXPECT_EQ(pagetest::Shown(portion), c.portionText);
        EXPECT_EQ(portion->GetBackgroundColour() == below, c.portionMark < 0);
        EXPECT_EQ(portion->GetBackgroundColour() == above, c.portionMark > 0);
        auto* supply = dynamic_cast<VtTextCtrl*>(pagetest::FindByName(CurrentPage(), "step/konz.d"));
        ASSERT_NE(supply, nullptr);
        // The salt's strength as supplied, 100 %, without its trailing zeros.
        EXPECT_EQ(pagetest::Shown(supply), "100");
    }
    // In US units the end point keeps its four decimals in the unit shown beside it.
    SwitchUnits("us");
    pagetest::Idle();
    auto* endPoint = dynamic_cast<VtTextCtrl*>(pagetest::FindById(CurrentPage(), 10458));
    ASSERT_NE(endPoint, nullptr);
    EXPECT_EQ(pagetest::Shown(endPoint),
              wxString::Format("%.4f", UnitSystemManager::FromISO("meq/l", "us", Value("project/residual.hardness"))));
    Screenshot("resins-and-regenerants-us");
    SwitchUnits("iso");
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// Enter in a field of the resins page designs again each time; only a changed value marks the
// project and sets its status back to the page's.
TEST_F(SdPages, ResinsPageEnterMarksAndSetsTheStatusOnlyWhenAValueChanged)
{
    ASSERT_NE(OpenSample("SD"), 0);
    struct Case
    {
        const char* label;
        int n; // the n-th field after the label: a second step's stands after the first's
        bool twoSteps;
    };
    const Case cases[] = {
        {"Safety factor", 0, false},      {"Specific consumption", 0, false}, {"Hardness leakage", 0, false},
        {"Brine concentration", 0, false}, {"1. Dilution", 0, false},         {"Backwash water temperature", 0, false},
        {"Slow rinse", 0, false},          {"Fast rinse", 0, false},
        // Dealkalization before the softener: the fields of the second step.
        {"Safety factor", 1, true},        {"Specific consumption", 1, true}, {"Brine concentration", 0, true},
        {"1. Dilution", 2, true},          {"Slow rinse", 1, true},           {"Fast rinse", 1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.label) + (c.twoSteps ? ", second step" : ""));
        if (c.twoSteps)
        {
            ASSERT_NE(ChoosePage("Arrangement"), nullptr);
            pagetest::SetChecked(pagetest::FindById(CurrentPage(), 10311), true);
        }
        ASSERT_NO_FATAL_FAILURE(ResinsPageOfAProjectSetUpToItsLastPage());
        ASSERT_EQ(HasStep(2), c.twoSteps);
        if (std::string(c.label) == "Hardness leakage")
        {
            // The leakage is taken only while the softener's regenerant follows from it.
            pagetest::SetChecked(pagetest::FindById(CurrentPage(), 10405), true);
            pagetest::Idle();
            ASSERT_NO_FATAL_FAILURE(ResinsPageOfAProjectSetUpToItsLastPage());
        }
        DetailData* result = Sd()->FindDetail("compcomp/vol", 1, 1, 1, 1);
        ASSERT_NE(result, nullptr);
        wxWindow* field = FieldAfter(CurrentPage(), c.label, c.n);
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->IsEnabled());
        ExpectAnUnchangedEnterOnlyCalculates(field, *result);
        const EnterEffect changed = EnterIn(field, wxString::Format("%g", Number(field) * 1.01), *result);
        EXPECT_TRUE(changed.marked);
        EXPECT_TRUE(changed.calculated);
        EXPECT_FALSE(changed.stored.empty());
        EXPECT_EQ(Sd()->GetStatus(), 3);
        ASSERT_NE(OpenSample("SD"), 0);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The resins page's number fields take Enter only in a window with a status bar (where their
// limits are shown): without one an Enter in the safety factor stores and designs nothing, while
// the first-dilution portion and the hardness leakage take theirs through the page's handlers.
// The program's window has one, and there the safety factor is taken and designed.
TEST_F(SdPages, ResinsPageFieldsTakeEnterOnlyInAWindowWithAStatusBar)
{
    ASSERT_NE(OpenSample("SD"), 0);
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    VtPanel* plain = PageInPlainWindow("Resins and regenerants");
    ASSERT_NE(plain, nullptr);
    DetailData* result = Sd()->FindDetail("compcomp/vol", 1, 1, 1, 1);
    ASSERT_NE(result, nullptr);
    const double safety = Value("compcomp/sf", 1, 1, 1, 1);
    const wxString raised = wxString::Format("%g", safety + 0.1);
    result->SetValue(-1.0);
    pagetest::TypeAndEnter(pagetest::FindByName(plain, "compcomp/sf"), raised);
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("compcomp/sf", 1, 1, 1, 1), safety);
    EXPECT_DOUBLE_EQ(result->GetDoubleValue(), -1.0);

    auto* progressive = dynamic_cast<wxCheckBox*>(pagetest::FindByName(plain, "progressive1"));
    ASSERT_NE(progressive, nullptr);
    if (!progressive->GetValue())
        pagetest::SetChecked(progressive, true);
    pagetest::TypeAndEnter(pagetest::FindById(plain, 10417), "35");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", 1), 35.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", 1), 65.0);

    pagetest::SetChecked(pagetest::FindById(plain, 10405), true); // the quantity from the leakage
    wxWindow* leakage = pagetest::FindById(plain, 10406);
    ASSERT_NE(leakage, nullptr);
    ASSERT_TRUE(leakage->IsEnabled());
    result->SetValue(-1.0);
    pagetest::TypeAndEnter(leakage, pagetest::Shown(leakage));
    pagetest::Idle();
    EXPECT_GT(result->GetDoubleValue(), 0.0);

    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    result->SetValue(-1.0);
    pagetest::TypeAndEnter(Field("Safety factor"), raised);
    pagetest::Idle();
    EXPECT_NEAR(Value("compcomp/sf", 1, 1, 1, 1), safety + 0.1, 1e-9);
    EXPECT_GT(result->GetDoubleValue(), 0.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A value typed on the resins page without Enter is taken when the page is left for the next: a
// changed one marks the window and sets the status back to the page's, which also lets the
// backwash velocity follow the bed again; leaving the page as it shows keeps both.
TEST_F(SdPages, LeavingTheResinsPageWithAChangedValueSetsTheStatusBack)
{
    const int id = OpenSample("SD");
    ASSERT_NE(id, 0);
    for (const bool change : {false, true})
    {
        SCOPED_TRACE(change);
        ASSERT_NO_FATAL_FAILURE(ResinsPageOfAProjectSetUpToItsLastPage());
        const long status = Sd()->GetStatus();
        DetailData* backwash = Sd()->FindDetail("stepcomp/v.bw.in", 1, -1, -1, 1);
        ASSERT_NE(backwash, nullptr);
        backwash->SetValue(12.0);
        Panel()->GetMetaProject().SetIsChanged(false);
        wxWindow* safety = Field("Safety factor");
        ASSERT_NE(safety, nullptr);
        const double before = Value("compcomp/sf", 1, 1, 1, 1);
        if (change)
            pagetest::Type(safety, wxString::Format("%g", before + 0.1));
        else
        {
            // Left as it shows: no calculation waits for the page, and the window stays unmarked.
            Sd()->SetChanged(true);
            EXPECT_TRUE(CurrentPage()->Validate());
            EXPECT_FALSE(Sd()->GetChanged());
            EXPECT_FALSE(Panel()->IsProjectChanged());
        }
        // The next page checks the resins page as it is left, and raises the status to its own.
        ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
        EXPECT_NEAR(Value("compcomp/sf", 1, 1, 1, 1), change ? before + 0.1 : before, 1e-9);
        EXPECT_EQ(Panel()->IsProjectChanged(), change);
        EXPECT_EQ(Sd()->GetStatus(), change ? 4 : status);
        EXPECT_DOUBLE_EQ(backwash->GetDoubleValue(), change ? 0.0 : 12.0);
    }
    // Closing asks about the change; saved, the project opens again with it.
    const double taken = Value("compcomp/sf", 1, 1, 1, 1);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    ASSERT_TRUE(Close(wxYES));
    ASSERT_NE(Open(id), nullptr);
    EXPECT_NEAR(Value("compcomp/sf", 1, 1, 1, 1), taken, 1e-9);
}

// Enter in a first-dilution portion gives the second dilution of its step the rest and shows it;
// it takes the page's inputs but does not design (the later pages do): a changed portion marks
// the project and sets its status back to the page's, one entered as shown changes nothing, and
// text or a portion above 100 % is refused. Both steps of a dealkalization and softening line.
TEST_F(SdPages, ResinsPagePortionEnterSetsTheSecondPortionWithoutDesigning)
{
    ASSERT_NE(OpenSample("SD"), 0);
    VtPanel* arrangement = ChoosePage("Arrangement");
    ASSERT_NE(arrangement, nullptr);
    pagetest::SetChecked(pagetest::FindById(arrangement, 10311), true); // dealkalization as well
    ASSERT_EQ(Text("arrangement/ds.type"), "DS");
    for (int step : {1, 2})
    {
        SCOPED_TRACE(step);
        const int other = 3 - step;
        ASSERT_NO_FATAL_FAILURE(ResinsPageOfAProjectSetUpToItsLastPage());
        ASSERT_TRUE(HasStep(2));
        if (!Sd()->FindDetail("step/progressive", step)->GetBoolValue())
        {
            wxWindow* progressive = pagetest::FindByName(CurrentPage(), step == 1 ? "progressive1" : "progressive2");
            ASSERT_NE(progressive, nullptr);
            pagetest::SetChecked(progressive, true);
            // Another field's Enter designs the ticked box's dilutions; the later pages set the
            // status up again.
            pagetest::TypeAndEnter(Field("Safety factor"), wxString::Format("%g", Number(Field("Safety factor")) + 0.1));
            ASSERT_NO_FATAL_FAILURE(ResinsPageOfAProjectSetUpToItsLastPage());
        }
        ASSERT_TRUE(Sd()->FindDetail("step/progressive", step)->GetBoolValue());
        DetailData* result = Sd()->FindDetail("compcomp/vol", 1, 1, 1, 1);
        ASSERT_NE(result, nullptr);
        wxWindow* first = pagetest::FindById(CurrentPage(), step == 1 ? 10417 : 10418);
        VtTextCtrl* second = nullptr;
        int found = 0;
        for (VtTextCtrl* f : pagetest::FindAll<VtTextCtrl>(CurrentPage()))
            if (f->GetName() == "step/konz.a2.portion" && ++found == step)
                second = f;
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        ASSERT_TRUE(first->IsEnabled());
        const double otherFirst = Value("step/konz.a1.portion", other);
        const double otherSecond = Value("step/konz.a2.portion", other);

        const EnterEffect same = EnterIn(first, wxString(), *result);
        EXPECT_FALSE(same.calculated) << "Enter as shown";
        EXPECT_FALSE(same.marked) << "Enter as shown";
        EXPECT_TRUE(same.statusKept) << "Enter as shown";
        EXPECT_TRUE(same.stored.empty()) << "Enter as shown" << same.stored;

        const EnterEffect changed = EnterIn(first, "70", *result);
        EXPECT_FALSE(changed.calculated);
        EXPECT_TRUE(changed.marked);
        EXPECT_TRUE(Panel()->IsProjectChanged());
        EXPECT_EQ(Sd()->GetStatus(), 3);
        EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", step), 70.0);
        EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", step), 30.0);
        EXPECT_EQ(pagetest::Shown(second), "30");
        EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", other), otherFirst);
        EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", other), otherSecond);
        // Text and a portion above 100 % are refused; the portions stay.
        for (const wxString& wrong : {wxString("abc"), wxString("150")})
        {
            const EnterEffect refused = EnterIn(first, wrong, *result);
            EXPECT_FALSE(refused.calculated) << wrong;
            EXPECT_TRUE(refused.stored.empty()) << wrong << refused.stored;
            EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", step), 70.0) << wrong;
            EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", step), 30.0) << wrong;
        }
        // The design the next page opens with takes the portions entered.
        ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
        const double total = Value("step/rb.ges", step);
        ASSERT_GT(total, 0.0);
        EXPECT_NEAR(Value("step/rb2", step), 0.3 * total, 1e-9 * total);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The resins page as the engineer works it on the sample: the step holds the resin shown with the
// catalogue's setting for it, the safety factor starts at the catalogue's lowest; another resin
// marks the window; an Enter that changes nothing designs and leaves no change pending; progressive
// regeneration with a first portion of 70 % gives the second 30 %; US units and German show the
// same figures; all of it is saved and found again.
TEST_F(SdPages, ResinsPageChoicesAndEntriesSurviveUnitsLanguageAndReopen)
{
    ASSERT_NE(OpenSample("SD"), 0);
    // A resin setting the step holds from an older catalogue.
    DetailData* sr = Sd()->FindDetail("compcomp/sr", 1, 1, 1, 1);
    ASSERT_NE(sr, nullptr);
    sr->SetValue(0.0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    auto Resin = [this] {
        const DetailData* d = Sd()->FindDetail("compcomp/resin.name", 1, 1, 1, 1);
        return d ? d->GetStringValue() : wxString();
    };
    auto catalogueSr = [](const wxString& resin) {
        const DetailData d = Settings::GetSetting("SD", "sr", "-", resin.utf8_string(), "-");
        return d.IsOk() ? d.GetDoubleValue() : NAN;
    };
    EXPECT_EQ(Resin(), "SAC softening gel 1");
    EXPECT_DOUBLE_EQ(Value("compcomp/sr", 1, 1, 1, 1), catalogueSr("SAC softening gel 1"));
    // The safety factor from the catalogue's lowest factor on.
    auto* safety = dynamic_cast<VtTextCtrl*>(Field("Safety factor"));
    ASSERT_NE(safety, nullptr);
    auto* safetyLimits = dynamic_cast<DoubleValidator*>(safety->GetValidator());
    ASSERT_NE(safetyLimits, nullptr);
    const DetailData lowest = Settings::GetSetting("SD", "sf.init", "-", "-", "-");
    ASSERT_TRUE(lowest.IsOk());
    EXPECT_DOUBLE_EQ(safetyLimits->GetMinValue(), lowest.GetMinValue());

    // Another resin: stored with its own setting, the window marked.
    Panel()->GetMetaProject().SetIsChanged(false);
    Sd()->SetChanged(false);
    ASSERT_TRUE(pagetest::Choose(pagetest::FindById(CurrentPage(), 10401), "SAC softening macro 1"));
    pagetest::Idle();
    EXPECT_EQ(Resin(), "SAC softening macro 1");
    EXPECT_DOUBLE_EQ(Value("compcomp/sr", 1, 1, 1, 1), catalogueSr("SAC softening macro 1"));
    EXPECT_TRUE(Panel()->IsProjectChanged());
    EXPECT_TRUE(Sd()->GetChanged());
    // An Enter that changes nothing designs for the new resin; nothing is left to calculate, and
    // the window stays marked for the resin.
    DetailData* volume = Sd()->FindDetail("compcomp/vol", 1, 1, 1, 1);
    ASSERT_NE(volume, nullptr);
    volume->SetValue(-1.0);
    pagetest::PressEnter(Field("Fast rinse"));
    pagetest::Idle();
    EXPECT_GT(volume->GetDoubleValue(), 0.0);
    EXPECT_FALSE(Sd()->GetChanged());
    EXPECT_TRUE(Panel()->IsProjectChanged());

    // Progressive regeneration: 70 % in the first dilution leaves 30 % to the second.
    pagetest::SetChecked(pagetest::FindById(CurrentPage(), 10415), true);
    pagetest::Idle();
    EXPECT_TRUE(Sd()->FindDetail("step/progressive", 1)->GetBoolValue());
    pagetest::TypeAndEnter(pagetest::FindById(CurrentPage(), 10417), "70");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", 1), 70.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", 1), 30.0);
    EXPECT_EQ(pagetest::Shown(pagetest::FindByName(CurrentPage(), "step/konz.a2.portion")), "30");

    // US units: the salt dose in the unit shown beside it; back, the same figure.
    const double dose = Value("step/rmb", 1);
    SwitchUnits("us");
    pagetest::Idle();
    EXPECT_NEAR(Number(Field("Specific consumption")), UnitSystemManager::FromISO("g/l", "us", dose), 0.01);
    EXPECT_TRUE(Screenshot("resins-and-regenerants-progressive-us"));
    SwitchUnits("iso");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/rmb", 1), dose);
    EXPECT_EQ(pagetest::Shown(Field("Specific consumption")), wxString::Format("%g", dose));
    // German: the rows in German, the figures as they were.
    SwitchLanguage("de_DE");
    for (const char* row : {"Resin", "Safety factor", "Kind of regeneration", "1. Dilution", "Fast rinse"})
    {
        EXPECT_NE(wxGetTranslation(row), wxString(row)) << row;
        EXPECT_NE(pagetest::FindByLabel(CurrentPage(), wxGetTranslation(row)), nullptr) << row;
    }
    // A heading with a colon is its text's translation followed by the colon.
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), wxGetTranslation("Concentration as applied") + ":"), nullptr);
    EXPECT_EQ(pagetest::Shown(pagetest::FindByName(CurrentPage(), "step/konz.a2.portion")), "30");
    // The feed water block takes the width its German labels need: no unit is cut off.
    pagetest::Idle();
    auto blocks = pagetest::FindAll<FeedWaterSpecification>(CurrentPage());
    ASSERT_EQ(blocks.size(), 1u);
    for (wxWindow* child : blocks.front()->GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(child))
        {
            EXPECT_LE(text->GetRect().GetRight(), blocks.front()->GetClientSize().x) << text->GetLabel();
            EXPECT_GE(text->GetSize().x, text->GetTextExtent(text->GetLabel()).x) << text->GetLabel();
        }
    EXPECT_TRUE(Screenshot("resins-and-regenerants-progressive-de"));
    SwitchLanguage("en_GB");
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "Kind of regeneration"), nullptr);
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "Concentration as applied:"), nullptr);

    // Saved and found again.
    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    EXPECT_EQ(Resin(), "SAC softening macro 1");
    EXPECT_DOUBLE_EQ(Value("compcomp/sr", 1, 1, 1, 1), catalogueSr("SAC softening macro 1"));
    EXPECT_TRUE(Sd()->FindDetail("step/progressive", 1)->GetBoolValue());
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", 1), 70.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", 1), 30.0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    EXPECT_EQ(pagetest::Shown(pagetest::FindById(CurrentPage(), 10401)), "SAC softening macro 1");
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(pagetest::FindById(CurrentPage(), 10415))->GetValue());
    EXPECT_EQ(pagetest::Shown(pagetest::FindById(CurrentPage(), 10417)), "70");
    EXPECT_TRUE(Screenshot("resins-and-regenerants-reopened"));
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// Each quantity switch (regenerant amount or hardness leakage) stands in its field's cell, after
// the unit.
TEST_F(SdPages, ResinsPageQuantitySwitchesStandAfterTheirFieldsUnit)
{
    NewProject("SD", "Softener");
    EnterFeed();
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    for (const auto& [radio, field] : {std::pair{10404, "step/rmb"}, std::pair{10405, "step/th.leakage"}})
    {
        wxWindow* r = pagetest::FindById(CurrentPage(), radio);
        wxWindow* f = pagetest::FindByName(CurrentPage(), field);
        ASSERT_NE(r, nullptr) << radio;
        ASSERT_NE(f, nullptr) << field;
        EXPECT_EQ(r->GetContainingSizer(), f->GetContainingSizer()) << field;
        EXPECT_GT(r->GetPosition().x, f->GetRect().GetRight()) << field;
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// Opening the page applies each step's regenerant: a first dilution not yet given takes the
// regenerant's default, and a single dilution takes the whole regenerant, whatever a stored
// second dilution said.
TEST_F(SdPages, ResinsPageOpeningAppliesTheStepsRegenerant)
{
    NewProject("SD", "Softener");
    EnterFeed();
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    Sd()->FindDetail("step/progressive", 1)->SetValue(false);
    Sd()->FindDetail("step/konz.a1", 1)->SetValue(0.0);
    Sd()->FindDetail("step/konz.a2", 1)->SetValue(12.0);
    Sd()->FindDetail("step/konz.a1.portion", 1)->SetValue(60.0);
    Sd()->FindDetail("step/konz.a2.portion", 1)->SetValue(40.0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    const double salt = 10.0; // the catalogue's first dilution of salt
    EXPECT_DOUBLE_EQ(Value("step/konz.a1", 1), salt);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2", 1), 0.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", 1), 100.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", 1), 0.0);
    EXPECT_EQ(pagetest::Shown(pagetest::FindById(CurrentPage(), 10417)), "100");
    EXPECT_FALSE(pagetest::FindById(CurrentPage(), 10417)->IsEnabled());

    // A progressive step keeps the dilutions given for it.
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    Sd()->FindDetail("step/progressive", 1)->SetValue(true);
    Sd()->FindDetail("step/konz.a1", 1)->SetValue(8.0);
    Sd()->FindDetail("step/konz.a2", 1)->SetValue(12.0);
    Sd()->FindDetail("step/konz.a1.portion", 1)->SetValue(60.0);
    Sd()->FindDetail("step/konz.a2.portion", 1)->SetValue(40.0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    EXPECT_DOUBLE_EQ(Value("step/konz.a1", 1), 8.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2", 1), 12.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", 1), 60.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", 1), 40.0);

    // A progressive step without a first dilution takes both of the regenerant's and half the
    // regenerant in each.
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    Sd()->FindDetail("step/konz.a1", 1)->SetValue(0.0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    EXPECT_DOUBLE_EQ(Value("step/konz.a1", 1), salt);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2", 1), 10.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", 1), 50.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", 1), 50.0);
    EXPECT_TRUE(pagetest::FindById(CurrentPage(), 10417)->IsEnabled());
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// Each step's resin choice offers the catalogue's resins for the step's kind and resin type: the
// dealkalizer its weak-acid resin, the softener its strong-acid resins, with the default chosen.
TEST_F(SdPages, ResinsPageOffersEachStepTheResinsOfItsKind)
{
    ASSERT_NE(OpenSample("SD"), 0);
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    pagetest::SetChecked(pagetest::FindById(CurrentPage(), 10311), true); // dealkalization as well
    ASSERT_EQ(Text("arrangement/ds.type"), "DS");
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    struct Case
    {
        int id;
        std::vector<wxString> offered;
        wxString chosen;
    };
    const Case cases[] = {{10401, {"WAC dealk macro 1"}, "WAC dealk macro 1"},
                          {10402, {"SAC softening gel 1", "SAC softening macro 1"}, "SAC softening gel 1"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        auto* choice = dynamic_cast<wxChoice*>(pagetest::FindById(CurrentPage(), c.id));
        ASSERT_NE(choice, nullptr);
        std::vector<wxString> offered;
        for (unsigned i = 0; i < choice->GetCount(); ++i)
            offered.push_back(choice->GetString(i));
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(choice->GetStringSelection(), c.chosen);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The page's number fields are as wide as a text control needs for "0.12345678"; the end point's
// is 80 pixels wide.
TEST_F(SdPages, ResinsPageNumberFieldsTakeTheWidthOfTheirLongestNumber)
{
    ASSERT_NE(OpenSample("SD"), 0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    wxWindow* page = CurrentPage();
    auto* probe = new wxTextCtrl(page, wxID_ANY, wxString());
    const int width = probe->GetSizeFromTextSize(probe->GetTextExtent("0.12345678").x).x;
    probe->Destroy();
    for (const char* label : {"Safety factor", "Specific consumption", "1. Dilution", "Fast rinse"})
    {
        SCOPED_TRACE(label);
        wxWindow* field = Field(label);
        ASSERT_NE(field, nullptr);
        EXPECT_NEAR(field->GetSize().x, width, 1);
    }
    wxWindow* endPoint = pagetest::FindById(page, 10458);
    ASSERT_NE(endPoint, nullptr);
    EXPECT_EQ(endPoint->GetSize().x, endPoint->FromDIP(80));
    // The end point is a read-only, right-aligned figure in a static border.
    EXPECT_EQ(endPoint->GetWindowStyleFlag() & wxBORDER_MASK, long(wxBORDER_STATIC));
    EXPECT_TRUE(endPoint->HasFlag(wxTE_READONLY) && endPoint->HasFlag(wxTE_RIGHT));
}

// The page's sections scroll in a window of their own (sunken, both scroll bars, one-pixel
// steps), on one panel inside it; the messages stand below it.
TEST_F(SdPages, ResinsPageSectionsScrollInAWindowOfTheirOwn)
{
    ASSERT_NE(OpenSample("SD"), 0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    wxWindow* resin = pagetest::FindById(CurrentPage(), 10401);
    ASSERT_NE(resin, nullptr);
    wxWindow* panel = resin->GetParent();
    ASSERT_NE(panel, nullptr);
    auto* scroll = dynamic_cast<wxScrolledWindow*>(panel->GetParent());
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(dynamic_cast<DetailPage*>(scroll->GetParent()) != nullptr);
    EXPECT_EQ(scroll->GetWindowStyleFlag() & wxBORDER_MASK, long(wxBORDER_SUNKEN));
    EXPECT_TRUE(scroll->HasFlag(wxVSCROLL) && scroll->HasFlag(wxHSCROLL));
    int x = 0, y = 0;
    scroll->GetScrollPixelsPerUnit(&x, &y);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    for (const int id : {10410, 10415, 10420, 10430})
        EXPECT_EQ(pagetest::FindById(CurrentPage(), id)->GetParent(), panel) << id;
    // The resin selection's box lays its grid out side by side, the regeneration parameters' box
    // from top to bottom.
    for (const auto& [id, orientation] : {std::pair{10401, wxHORIZONTAL}, std::pair{10410, wxVERTICAL}})
    {
        wxSizer* within = pagetest::FindById(CurrentPage(), id)->GetContainingSizer();
        wxStaticBoxSizer* box = nullptr;
        std::function<bool(wxSizer*)> holds = [&](wxSizer* s) {
            for (wxSizerItem* item : s->GetChildren())
                if (item->IsSizer() && (item->GetSizer() == within || holds(item->GetSizer())))
                {
                    if (!box)
                        box = dynamic_cast<wxStaticBoxSizer*>(s);
                    return true;
                }
            return false;
        };
        holds(panel->GetSizer());
        ASSERT_NE(box, nullptr) << id;
        EXPECT_EQ(box->GetOrientation(), orientation) << id;
    }
    // The window takes the page's space and the panel the window's, each in a border of 3.
    ASSERT_NE(scroll->GetContainingSizer(), nullptr);
    ASSERT_NE(panel->GetContainingSizer(), nullptr);
    const struct
    {
        const char* name;
        wxSizerItem* item;
        int proportion;
    } items[] = {{"scrolled window", scroll->GetContainingSizer()->GetItem(scroll), 1},
                 {"panel", panel->GetContainingSizer()->GetItem(panel), 0}};
    for (const auto& i : items)
    {
        SCOPED_TRACE(i.name);
        ASSERT_NE(i.item, nullptr);
        EXPECT_EQ(i.item->GetProportion(), i.proportion);
        EXPECT_EQ(i.item->GetFlag() & (wxALL | wxEXPAND), wxALL | wxEXPAND);
        EXPECT_EQ(i.item->GetBorder(), 3);
    }
}

// Every control of the page's sections stands in a border of 3 pixels, the feed water block, the
// choices, the step titles and the figures as the labels.
TEST_F(SdPages, ResinsPageControlsStandInABorderOfThree)
{
    ASSERT_NE(OpenSample("SD"), 0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    wxWindow* resin = pagetest::FindById(CurrentPage(), 10401);
    ASSERT_NE(resin, nullptr);
    wxWindow* panel = resin->GetParent();
    ASSERT_NE(panel->GetSizer(), nullptr);
    int windows = 0;
    std::function<void(wxSizer*)> walk = [&](wxSizer* sizer) {
        for (wxSizerItem* item : sizer->GetChildren())
        {
            if (item->IsSizer())
            {
                walk(item->GetSizer());
                continue;
            }
            wxWindow* w = item->GetWindow();
            if (!w)
                continue;
            ++windows;
            wxString what = w->GetClassInfo()->GetClassName();
            if (auto* text = dynamic_cast<wxStaticText*>(w))
                what += " \"" + text->GetLabel() + "\"";
            else if (!w->GetName().empty())
                what += " " + w->GetName();
            SCOPED_TRACE(what.utf8_string());
            EXPECT_EQ(item->GetBorder(), 3);
        }
    };
    walk(panel->GetSizer());
    EXPECT_GT(windows, 30);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The page's number fields are right-aligned rich text; those that take input also take Enter.
TEST_F(SdPages, ResinsPageNumberFieldsAreRightAlignedRichText)
{
    ASSERT_NE(OpenSample("SD"), 0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    wxWindow* resin = pagetest::FindById(CurrentPage(), 10401);
    ASSERT_NE(resin, nullptr);
    // The page's own fields (the feed water block's are the block's).
    const auto fields = pagetest::FindAll<VtTextCtrl>(resin->GetParent());
    int inputs = 0;
    for (VtTextCtrl* field : fields)
    {
        if (field->GetParent() != resin->GetParent())
            continue;
        SCOPED_TRACE(field->GetName().utf8_string());
        EXPECT_TRUE(field->HasFlag(wxTE_RICH2));
        EXPECT_TRUE(field->HasFlag(wxTE_RIGHT));
        if (field->IsEditable())
        {
            ++inputs;
            EXPECT_TRUE(field->HasFlag(wxTE_PROCESS_ENTER));
        }
    }
    EXPECT_GT(inputs, 5);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The safety factor and the fast rinse check their minimum only: a figure above a million is
// taken as typed.
TEST_F(SdPages, ResinsPageSafetyFactorAndFastRinseHaveNoUpperLimit)
{
    ASSERT_NE(OpenSample("SD"), 0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    const std::pair<const char*, const char*> cases[] = {{"Safety factor", "compcomp/sf"},
                                                         {"Fast rinse", "step/bv.fast.in"}};
    for (const auto& [label, detail] : cases)
    {
        SCOPED_TRACE(label);
        wxWindow* field = Field(label);
        ASSERT_NE(field, nullptr);
        pagetest::TypeAndEnter(field, "2000000");
        const DetailData* d = std::string(detail) == "compcomp/sf" ? Sd()->FindDetail(detail, 1, 1, 1, 1)
                                                                   : Sd()->FindDetail(detail, 1);
        ASSERT_NE(d, nullptr);
        EXPECT_DOUBLE_EQ(d->GetDoubleValue(), 2000000.0);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// An entry in the page's feed water block reaches the project window through the page's scrolled
// window and its own event blocking: the window is marked and the flow stored.
TEST_F(SdPages, ResinsPageFeedBlockEntryMarksTheWindow)
{
    ASSERT_NE(OpenSample("SD"), 0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    wxWindow* flow = pagetest::FindByName(CurrentPage(), "project/qbrutto");
    ASSERT_NE(flow, nullptr);
    Panel()->GetMetaProject().SetIsChanged(false);
    pagetest::TypeAndEnter(flow, wxString::Format("%g", Value("project/qbrutto") + 5.0));
    pagetest::Idle();
    EXPECT_TRUE(Panel()->IsProjectChanged());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A new project's resins page, opened first before the plant has a flow, takes its defaults after
// its feed water block has run the design: the end point is the catalogue's starting hardness of
// the arrangement's process, not the nought of a plant not sized yet, and the fast rinse its
// starting bed volumes.
TEST_F(SdPages, ResinsPageFirstOpeningSetsItsDefaultsAfterTheFeedBlocksDesign)
{
    NewProject("SD", "Softener");
    EnterFeed();
    ASSERT_FALSE(Value("project/qbrutto") > 0.0) << "the plant has no flow yet";
    ASSERT_NE(WalkTo("Resins and regenerants"), nullptr);
    // A dealkalizer-softener takes the starting hardness of its kind, a single softener its own.
    const std::string process = Sd()->FindDetail("arrangement/type")->GetStringValue() == "DS"
                                    ? Sd()->FindDetail("arrangement/ds.type")->GetStringValue().utf8_string()
                                    : "SP";
    const DetailData start = Settings::GetSetting("SD", "rh.init", "-", "-", process);
    ASSERT_TRUE(start.IsOk());
    ASSERT_GT(start.GetDoubleValue(), 0.0);
    EXPECT_DOUBLE_EQ(Value("project/residual.hardness"), start.GetDoubleValue());
    wxWindow* endPoint = pagetest::FindByName(CurrentPage(), "project/residual.hardness");
    ASSERT_NE(endPoint, nullptr);
    EXPECT_EQ(pagetest::Shown(endPoint).utf8_string(), wxString::Format("%.4f", start.GetDoubleValue()).utf8_string());
    const double fast =
        Settings::GetSetting("SD", Sd()->FindDetail("step/cyclerinse", 1)->GetBoolValue() ? "bv.fast.cycle.init" : "bv.fast.init",
                             "-", "-", "-")
            .GetDoubleValue();
    EXPECT_DOUBLE_EQ(Value("step/bv.fast.in", 1), fast);
    wxWindow* fastRinse = pagetest::FindByName(CurrentPage(), "step/bv.fast.in");
    ASSERT_NE(fastRinse, nullptr);
    EXPECT_DOUBLE_EQ(std::stod(pagetest::Shown(fastRinse).ToStdString()), fast);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// Another regenerant for a step brings its own quantity and concentrations; the slow and fast
// rinse the engineer gave belong to the step, not to the regenerant, and stay as given. The
// catalogue offers the softener a second salt here.
TEST_F(SdPages, ResinsPageAnotherRegenerantKeepsTheRinseVolumesGiven)
{
    ASSERT_NE(OpenSample("SD"), 0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    struct Case
    {
        const char* label;
        const char* detail;
        const char* typed;
        double value;
    };
    const Case cases[] = {{"Slow rinse", "step/bv.ww.in", "3.5", 3.5}, {"Fast rinse", "step/bv.fast.in", "6", 6.0}};
    for (const Case& c : cases)
    {
        ASSERT_NE(FieldAfter(CurrentPage(), c.label), nullptr) << c.label;
        pagetest::TypeAndEnter(FieldAfter(CurrentPage(), c.label), c.typed);
        ASSERT_DOUBLE_EQ(Value(c.detail, 1), c.value) << c.label;
    }
    auto* choice = dynamic_cast<wxChoice*>(pagetest::FindById(CurrentPage(), 10410));
    ASSERT_NE(choice, nullptr);
    choice->Append("KCl");
    ASSERT_TRUE(pagetest::Choose(choice, "KCl"));
    EXPECT_EQ(Text("step/rm", 1), "KCl");
    EXPECT_EQ(Sd()->GetStatus(), 3);
    for (const Case& c : cases)
    {
        EXPECT_DOUBLE_EQ(Value(c.detail, 1), c.value) << c.label;
        EXPECT_DOUBLE_EQ(Number(FieldAfter(CurrentPage(), c.label)), c.value) << c.label;
    }
    // Leaving the page stores what it shows.
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Value(c.detail, 1), c.value) << c.label;
}

// A stored regenerant that differs from a catalogue entry only in case takes the catalogue's
// spelling, so that the step's settings are found under it; one the catalogue does not offer at
// all gives way to the first regenerant offered. The entry taken is the last offered, so that with
// a catalogue of several a fall back to the first cannot pass for it.
TEST_F(SdPages, ResinsPageReplacesARegenerantNotOfferedUnderItsExactName)
{
    NewProject("SD", "Softener");
    EnterFeed();
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    auto* first = dynamic_cast<wxChoice*>(pagetest::FindById(CurrentPage(), 10410));
    ASSERT_NE(first, nullptr);
    ASSERT_GT(first->GetCount(), 0u);
    const wxString head = first->GetString(0);
    const wxString last = first->GetString(first->GetCount() - 1);
    ASSERT_NE(last.Lower(), last);
    const struct
    {
        const char* label;
        wxString stored;
        wxString shown;
    } cases[] = {{"spelled otherwise", last.Lower(), last}, {"not offered", "not offered", head}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
        Sd()->FindDetail("step/rm", 1)->SetValue(c.stored);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        auto* choice = dynamic_cast<wxChoice*>(pagetest::FindById(CurrentPage(), 10410));
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(Text("step/rm", 1), c.shown);
        EXPECT_EQ(choice->GetStringSelection(), c.shown);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The rinse water's heading of the regeneration table is drawn underlined (not only given an
// underlined font) as the page opens and after each language switch; the rinse rows beside it
// stay plain.
TEST_F(SdPages, RinseWaterHeadingIsDrawnUnderlinedInEveryLanguage)
{
    NewProject("SD", "Softener rinse heading");
    EnterFeed();
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    for (const char* language : {"", "de_DE", "en_GB"})
    {
        SCOPED_TRACE(*language ? language : "opened");
        if (*language)
            SwitchLanguage(language);
        pagetest::Idle();
        // The first label that reads the text, whatever follows it.
        const auto labelled = [this](const char* english) -> wxStaticText* {
            for (wxStaticText* label : pagetest::FindAll<wxStaticText>(CurrentPage()))
                if (label->GetLabel().StartsWith(wxGetTranslation(english)))
                    return label;
            return nullptr;
        };
        wxStaticText* rinse = labelled("Rinse water consumption");
        ASSERT_NE(rinse, nullptr);
        EXPECT_TRUE(rinse->GetFont().GetUnderlined());
        wxStaticText* fast = labelled("Fast rinse");
        ASSERT_NE(fast, nullptr);
        EXPECT_FALSE(fast->GetFont().GetUnderlined());
#ifdef __WXGTK3__
        EXPECT_TRUE(guitest::DrawnUnderlined(rinse));
        EXPECT_FALSE(guitest::DrawnUnderlined(fast));
#endif
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}
