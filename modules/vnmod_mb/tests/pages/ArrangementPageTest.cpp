// The mixed bed's arrangement page in a real project window: the kind buttons and what a kind
// change lays out.
#include "MbPagesFixture.h"

// The click only queues the kind change: the new kind is laid out once the click has been handled.
TEST_F(MbPages, AKindChangeIsLaidOutAfterTheClick)
{
    NewProject("MB", "Kind change after the click");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    auto* radio = dynamic_cast<wxRadioButton*>(pagetest::FindByName(CurrentPage(), "kind.RTUMB"));
    ASSERT_NE(radio, nullptr);
    radio->SetValue(true);
    wxCommandEvent click(wxEVT_RADIOBUTTON, radio->GetId());
    click.SetInt(1);
    click.SetEventObject(radio);
    radio->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(ModuleProject()->FindDetail("arrangement/type")->GetStringValue(), "MB");
    pagetest::Idle();
    EXPECT_EQ(ModuleProject()->FindDetail("arrangement/type")->GetStringValue(), "RTUMB");
    EXPECT_EQ(ModuleProject()->GetStatus(), 2);
}

// A kind change still queued when its page goes (another page chosen) or its window is closed
// under it is dropped: the project keeps the kind it has, laid out as it was, and no half-made
// change stays. A closed window goes only at the next idle time, after the queue has run, so the
// queue is let run while it still stands. Once the click has been handled the kind is laid out and
// the window knows of the change: closing it then asks about the unsaved change.
TEST_F(MbPages, AQueuedKindChangeGoesWithItsPageOrItsClosedWindow)
{
    enum class Then
    {
        OtherPage,
        WindowClosedAtOnce,
        ClosedAfterwards
    };
    struct Case
    {
        const char* name;
        Then then;
        const char* kind; // afterwards
        bool asked;       // whether closing asked about unsaved changes
    };
    const Case cases[] = {{"another page chosen", Then::OtherPage, "MB", false},
                          {"window closed at once", Then::WindowClosedAtOnce, "MB", false},
                          {"closed once the click was handled", Then::ClosedAfterwards, "RTUMB", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NewProject("MB", "Kind change left behind");
        EnterFeed();
        ASSERT_NE(ChoosePage("Arrangement"), nullptr);
        auto* radio = dynamic_cast<wxRadioButton*>(pagetest::FindByName(CurrentPage(), "kind.RTUMB"));
        ASSERT_NE(radio, nullptr);
        ModuleProject()->ResetStatus(5);
        ModuleProject()->SetChanged(false);
        Panel()->GetMetaProject().SetIsChanged(false);
        pagetest::Record().Clear();
        pagetest::Record().answer = wxNO;
        radio->SetValue(true);
        wxCommandEvent click(wxEVT_RADIOBUTTON, radio->GetId());
        click.SetInt(1);
        click.SetEventObject(radio);
        radio->GetEventHandler()->ProcessEvent(click);
        wxCommandEvent close(vtCLOSEPROJECT_EVENT, -1);
        switch (c.then)
        {
        case Then::OtherPage:
            Panel()->GetTree()->SelectItem(PageItem("Water analysis"));
            break;
        case Then::WindowClosedAtOnce:
            Window()->GetEventHandler()->ProcessEvent(close);
            break;
        case Then::ClosedAfterwards:
            pagetest::Idle();
            Window()->GetEventHandler()->AddPendingEvent(close);
            break;
        }
        wxTheApp->ProcessPendingEvents();
        ASSERT_NE(Window(), nullptr);
        EXPECT_EQ(ModuleProject()->FindDetail("arrangement/type")->GetStringValue(), c.kind);
        const bool laidOut = wxString(c.kind) == "RTUMB";
        EXPECT_EQ(ModuleProject()->FindDetail("compcomp/resin.type", 1, 1, 1, 1)->GetStringValue(),
                  laidOut ? "RTUMB" : "SAC");
        // A lookup of a component the compartment lacks throws.
        bool secondResin = false;
        try
        {
            secondResin = ModuleProject()->FindDetail("compcomp/resin.type", 1, 1, 1, 2) != nullptr;
        }
        catch (const std::out_of_range&)
        {
        }
        EXPECT_EQ(secondResin, !laidOut);
        EXPECT_EQ(ModuleProject()->GetStatus(), laidOut ? 2 : 5);
        EXPECT_EQ(ModuleProject()->GetChanged(), laidOut);
        pagetest::Idle();
        EXPECT_EQ(Window() == nullptr, c.then != Then::OtherPage);
        ASSERT_EQ(pagetest::Record().messages.size(), c.asked ? 1u : 0u);
        if (c.asked)
        {
            EXPECT_TRUE(pagetest::Record().messages[0].Contains("unsaved changes")) << pagetest::Record().messages[0];
        }
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    }
}

// The buttons show the stored kind whenever the page shows the project's details.
TEST_F(MbPages, ArrangementButtonsShowTheStoredKind)
{
    NewProject("MB", "Buttons show the stored kind");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    auto* page = dynamic_cast<VtPanel*>(CurrentPage());
    ASSERT_NE(page, nullptr);
    for (const char* stored : {"MBCHECK", "RTUMB", "MB"})
    {
        SCOPED_TRACE(stored);
        ModuleProject()->FindDetail("arrangement/type")->SetValue(wxString(stored));
        page->TransferDetailsToWindow();
        for (const char* kind : {"MB", "RTUMB", "MBCHECK"})
        {
            auto* radio = dynamic_cast<wxRadioButton*>(pagetest::FindByName(page, wxString("kind.") + kind));
            ASSERT_NE(radio, nullptr);
            EXPECT_EQ(radio->GetValue(), wxString(kind) == stored) << kind;
        }
    }
}

// The arrangement page as built: the box "Design selection" holding the three bold buttons in
// their order as one group, scrolled a pixel at a time. Opening it raises a project below its
// level to 2 (both status levels) and leaves a later level as it is, marking nothing changed.
TEST_F(MbPages, ArrangementPageControlsAndTheStatusItsOpeningSets)
{
    NewProject("MB", "Arrangement page as opened");
    EnterFeed();
    const char* labels[] = {"Mixed bed", "Ready to use mixed bed", "Mixed bed check"};
    for (const auto& [before, after] : {std::pair<long, long>{0, 2}, {1, 2}, {5, 5}})
    {
        SCOPED_TRACE(before);
        ModuleProject()->ResetStatus(before);
        ModuleProject()->SetChanged(false);
        auto* page = dynamic_cast<DetailPageWrapper*>(PageInPlainWindow("Arrangement"));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(ModuleProject()->GetStatus(), after);
        EXPECT_EQ(ModuleProject()->GetHighStatus(), after);
        EXPECT_FALSE(ModuleProject()->GetChanged());
        int x = 0, y = 0;
        page->GetPage()->GetScrollPixelsPerUnit(&x, &y);
        EXPECT_EQ(x, 1);
        EXPECT_EQ(y, 1);
        const auto buttons = pagetest::FindAll<wxRadioButton>(page);
        ASSERT_EQ(buttons.size(), std::size(labels));
        for (std::size_t i = 0; i < buttons.size(); ++i)
        {
            EXPECT_EQ(buttons[i]->GetLabel(), labels[i]);
            EXPECT_EQ(buttons[i]->GetFont().GetWeight(), wxFONTWEIGHT_BOLD) << labels[i];
            auto* box = dynamic_cast<wxStaticBox*>(buttons[i]->GetParent());
            ASSERT_NE(box, nullptr) << labels[i];
            EXPECT_EQ(box->GetLabel(), "Design selection");
            // The group box stands on a borderless tab-traversal panel inside a sunken
            // scrolled window that scrolls a pixel at a time.
            wxWindow* content = box->GetParent();
            ASSERT_NE(content, nullptr);
            EXPECT_TRUE(content->HasFlag(wxTAB_TRAVERSAL)) << labels[i];
            EXPECT_EQ(content->GetBorder(), wxBORDER_NONE) << labels[i];
            auto* scrolled = dynamic_cast<wxScrolledWindow*>(content->GetParent());
            ASSERT_NE(scrolled, nullptr) << labels[i];
            EXPECT_EQ(scrolled->GetWindowStyleFlag() & wxBORDER_MASK, long(wxBORDER_SUNKEN)) << labels[i];
            int sx = 0, sy = 0;
            scrolled->GetScrollPixelsPerUnit(&sx, &sy);
            EXPECT_EQ(sx, 1);
            EXPECT_EQ(sy, 1);
            EXPECT_EQ(scrolled->GetParent(), page->GetPage()) << labels[i];
        }
        EXPECT_TRUE(buttons[0]->GetValue());
        buttons[2]->SetValue(true);
        EXPECT_FALSE(buttons[0]->GetValue());
        EXPECT_FALSE(buttons[1]->GetValue());
    }
}

// Choosing another design kind lays its arrangement out and puts both status levels back to the
// arrangement's, whatever they were, but calculates nothing: the later pages design the new kind.
// A rental unit's resins page then shows the end point its charge gives (its feed-water block
// calculates the unit as it is built) and takes a requested end point within it, refusing one
// beyond it.
TEST_F(MbPages, AKindChangeRunsNoDesignYetTheRentalUnitsEndPointIsKnown)
{
    NewProject("MB", "Kind change runs no design");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    for (const char* kind : {"MBCHECK", "RTUMB", "MB", "RTUMB"})
    {
        SCOPED_TRACE(kind);
        ASSERT_NE(ChoosePage("Arrangement"), nullptr);
        ModuleProject()->ResetStatus(5);
        // Every design writes the net throughput: a stand-in shows whether one ran.
        ModuleProject()->FindDetail("project/wnetto")->SetValue(-1.0);
        pagetest::Record().Clear();
        ChooseKind(kind);
        EXPECT_EQ(ModuleProject()->FindDetail("arrangement/type")->GetStringValue(), kind);
        EXPECT_EQ(ModuleProject()->GetStatus(), 2);
        EXPECT_EQ(ModuleProject()->GetHighStatus(), 2);
        EXPECT_DOUBLE_EQ(Value("project/wnetto"), -1.0);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    }
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    const std::string charge =
        ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->GetStringValue().ToStdString();
    ASSERT_FALSE(charge.empty());
    const double purest = Settings::GetSetting("MB", "wqws.init", "-", charge, "RTUMB").GetDoubleValue();
    const double requested = Settings::GetSetting("MB", "wqlf.init", "-", "-", "RTUMB").GetDoubleValue();
    ASSERT_GT(purest, 0.0);
    ASSERT_GE(requested * 1.01, 1.0 / purest);
    EXPECT_NEAR(Value("step/wqws.info", 1), purest, 1e-12);
    EXPECT_NEAR(Value("step/wqlf.info", 1), 1.0 / purest, 1e-12);
    EXPECT_NEAR(Number(Page()->FindField("step/wqws.info", 1)), purest, 1e-9);
    EXPECT_NEAR(Value("step/wqlf", 1), requested, 1e-12);
    EXPECT_NEAR(Value("step/wqws", 1), 1.0 / requested, 1e-12);
    EXPECT_GT(Value("step/wqsio2.info", 1), 0.0);
    EXPECT_NEAR(Value("step/wqsio2", 1), Value("step/wqsio2.info", 1), 1e-15);
    Screenshot("resins-and-regenerants-rental-after-kind-change");
    // A purer water than the charge gives is refused with the end-point message...
    VtTextCtrl* conductivity = Page()->FindField("step/wqlf", 1);
    ASSERT_NE(conductivity, nullptr);
    pagetest::TypeAndEnter(conductivity, wxString::FromCDouble(0.5 / purest));
    pagetest::Idle();
    pagetest::Record().Clear();
    ChoosePage("Filter dimensioning");
    EXPECT_EQ(CurrentLabel(), "Resins and regenerants");
    ASSERT_EQ(pagetest::Record().messages.size(), 1u);
    EXPECT_TRUE(pagetest::Record().messages[0].Contains("The requested end point is not within the permissible limits"))
        << pagetest::Record().messages[0];
    // ... one within its reach is taken, and the filter page designs the unit for it.
    pagetest::TypeAndEnter(Page()->FindField("step/wqlf", 1), wxString::FromCDouble(2.0 / purest));
    pagetest::Idle();
    pagetest::Record().Clear();
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    EXPECT_EQ(CurrentLabel(), "Filter dimensioning");
    EXPECT_TRUE(pagetest::Record().messages.empty()) << pagetest::Record().messages.front();
    EXPECT_NEAR(Value("step/wqlf", 1), 2.0 / purest, 1e-12);
    EXPECT_NEAR(Value("step/wqws", 1), purest / 2.0, 1e-9);
    EXPECT_NEAR(Value("step/wqws.info", 1), purest, 1e-12);
    EXPECT_GT(Value("project/wnetto"), 0.0);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}
