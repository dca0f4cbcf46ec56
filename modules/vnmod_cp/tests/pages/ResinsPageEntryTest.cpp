// The condensate polisher's resins and regenerants page in a real project window: what its
// switches, choices and entries hand on, take in, clear and leave to the next page.
#include "CpPagesFixture.h"

#include <set>

// What each choice and tick of the resins page leaves of the project's status, on a project that
// had reached the cost page: a regenerant, chosen anew or again, and a progressive regeneration
// set the project and its highest status back to this page; a resin, new or the same, is only
// taken and leaves the status alone (the next entry sets it back). Each marks the window, except
// a resin chosen again, which is no change. An acid chosen again keeps the level typed for it.
TEST_F(CpPages, ResinsPageChoicesSetTheStatusTheirControlsStandFor)
{
    ASSERT_NE(OpenSample("CP"), 0);
    ASSERT_TRUE(ModuleProject()->FindDetail("arrangement/use.primary.cation")->GetBoolValue());
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    auto choice = [&](const char* name) { return dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), name)); };
    auto other = [&](const char* name) {
        wxChoice* c = choice(name);
        for (unsigned i = 0; c && i < c->GetCount(); ++i)
            if (c->GetString(i) != c->GetStringSelection())
                return c->GetString(i);
        return wxString();
    };
    pagetest::TypeAndEnter(Inner(CurrentPage())->FindField("stepcomp/rmb", 1, 1), "123");
    pagetest::Idle();
    ASSERT_NEAR(Value("stepcomp/rmb", 1, -1, -1, 1), 123.0, 1e-9);

    enum class Use { Same, Other, Tick };
    struct Case
    {
        const char* control;
        Use use;
        long status, high;
        bool marked;
    };
    const Case cases[] = {
        {"regenerant1", Use::Same, 2, 2, true},   {"regenerant2", Use::Same, 2, 2, true},
        {"progressive", Use::Tick, 2, 2, true},   {"progressive.lead", Use::Tick, 2, 2, true},
        {"resin2", Use::Other, 5, 5, true},       {"primary.resin", Use::Other, 5, 5, true},
        {"primary.resin", Use::Same, 5, 5, false}, {"resin1", Use::Same, 5, 5, false},
        {"cyclerinse", Use::Tick, 2, 2, true},    {"bwsep.demi", Use::Tick, 2, 2, true},
        {"use.lead", Use::Tick, 2, 2, true},      {"use.lead", Use::Tick, 2, 2, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.control);
        ModuleProject()->ResetStatus(5);
        wxWindow* control = pagetest::FindByName(CurrentPage(), c.control);
        ASSERT_NE(control, nullptr);
        const wxString entry = c.use == Use::Other ? other(c.control)
                               : c.use == Use::Same ? choice(c.control)->GetStringSelection()
                                                    : wxString();
        const auto effect = EditOnPage([&](wxWindow*) {
            if (c.use == Use::Tick)
                pagetest::SetChecked(control, !dynamic_cast<wxCheckBox*>(control)->GetValue());
            else
                ASSERT_TRUE(pagetest::Choose(control, entry));
        });
        EXPECT_EQ(ModuleProject()->GetStatus(), c.status);
        EXPECT_EQ(ModuleProject()->GetHighStatus(), c.high);
        EXPECT_EQ(effect.marked, c.marked);
    }
    EXPECT_NEAR(Value("stepcomp/rmb", 1, -1, -1, 1), 123.0, 1e-9);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A switch, a progressive regeneration, a regeneration order, a bed resin and an adopted end
// point of the polisher's resins page leave the design to the next Enter: the plant's and the filters' dimensioning
// messages of the last design no longer hold and go at once, while the water's, the resins' and
// the regeneration's stay (nothing designs them again before that Enter).
TEST_F(CpPages, ResinsPageSwitchesClearTheDimensioningMessagesOnly)
{
    ASSERT_NE(OpenSample("CP"), 0);
    ASSERT_TRUE(ModuleProject()->FindDetail("arrangement/use.primary.cation")->GetBoolValue());
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    if (pagetest::Shown(pagetest::FindByName(CurrentPage(), "regenerant1")) != "H2SO4")
    {
        ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "regenerant1"), "H2SO4"));
    }
    pagetest::Idle();
    // The messages by number: the plant's dimensioning (19, 8 to 13) and the filters' (6, 7, 14,
    // 21) go, the water analysis's (0 to 3, 17, 18), the resins' (5, 20) and the regeneration's
    // (15, 16, 22, 23) stay.
    long dimensioning = 0;
    for (int id : {19, 8, 9, 10, 11, 12, 13, 6, 7, 14, 21})
        dimensioning |= 1L << id;
    const long all = (1L << 24) - 1;
    DetailData* flags = ModuleProject()->FindDetail("project/msg.flags.1");
    ASSERT_NE(flags, nullptr);
    wxWindow* type = pagetest::FindByName(CurrentPage(), "reg.type");
    ASSERT_NE(type, nullptr);
    auto choice = [&](const char* name) { return dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), name)); };
    struct Case
    {
        const char* control; // a check box, a choice (another entry) or a regeneration order's id
        int id;
    };
    const Case cases[] = {{"use.lead", 0},   {"use.lead", 0},         {"progressive", 0}, {"progressive.lead", 0},
                          {"cyclerinse", 0}, {"bwsep.demi", 0},       {"resin1", 0},      {"resin2", 0},
                          {"reg.type", 10072}, {"reg.type", 10072}, {"reg.type", 10061}, {"reg.type", 10062},
                          {"reg.type", 10060}, {"adopt.conductivity", 0}, {"adopt.silica", 0}};
    const wxString order = ModuleProject()->FindDetail("step/reg.type", 1)->GetStringValue();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.control);
        wxWindow* control = c.id ? type->FindWindow(c.id) : pagetest::FindByName(CurrentPage(), c.control);
        ASSERT_NE(control, nullptr);
        flags->SetValue(Project::StoredFlagWord(all));
        ModuleProject()->LoadMessageFlags();
        ASSERT_EQ(ModuleProject()->GetMsgsFlags().at(0) & all, all);
        if (auto* box = dynamic_cast<wxCheckBox*>(control))
            pagetest::SetChecked(box, !box->GetValue());
        else if (dynamic_cast<wxButton*>(control))
            pagetest::Click(control);
        else if (c.id)
            pagetest::SetChecked(control, true);
        else
        {
            wxChoice* list = choice(c.control);
            ASSERT_NE(list, nullptr);
            ASSERT_GT(list->GetCount(), 1u);
            ASSERT_TRUE(pagetest::Choose(list, list->GetString(list->GetSelection() == 0 ? 1 : 0)));
        }
        pagetest::Idle();
        EXPECT_EQ(ModuleProject()->GetMsgsFlags().at(0) & all, all & ~dimensioning);
    }
    for (const auto& [id, stored] : {std::pair<int, const char*>{10060, "parallel"}, {10061, "serial1"}, {10062, "serial2"}})
        if (order == stored)
            pagetest::SetChecked(type->FindWindow(id), true);
    EXPECT_EQ(ModuleProject()->FindDetail("step/reg.type", 1)->GetStringValue(), order);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// Enter in a first dilution's portion (the primary filter's, the bed's) or in the requested
// conductivity or resistivity is taken in by the field, designs nothing and ends at the page; the
// Enter of another field, a specific consumption, goes on to the project window.
TEST_F(CpPages, ResinsPageEntersOfPortionsAndEndPointEndAtThePage)
{
    ASSERT_NE(OpenSample("CP"), 0);
    ASSERT_TRUE(ModuleProject()->FindDetail("arrangement/use.primary.cation")->GetBoolValue());
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    if (pagetest::Shown(pagetest::FindByName(CurrentPage(), "regenerant1")) != "H2SO4")
    {
        ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "regenerant1"), "H2SO4"));
    }
    pagetest::Idle();
    auto reached = std::make_shared<std::vector<int>>();
    Window()->Bind(wxEVT_TEXT_ENTER, [reached](wxCommandEvent& e) {
        reached->push_back(e.GetId());
        e.Skip();
    });
    struct Case
    {
        const char* key;
        int step, component;
        const char* text;
        bool goesOn;
    };
    const Case cases[] = {{"stepcomp/konz.a1.portion", 2, 1, "30", false},
                          {"stepcomp/konz.a1.portion", 1, 1, "40", false},
                          {"step/wqlf", 1, -1, "0.2", false},
                          {"step/wqws", 1, -1, "4", false},
                          {"stepcomp/rmb", 1, 1, "101", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key + std::string(" ") + std::to_string(c.step));
        VtTextCtrl* field = Inner(CurrentPage())->FindField(c.key, c.step, c.component);
        ASSERT_NE(field, nullptr);
        reached->clear();
        // A value no design gives: the Enter designs nothing, the pages after this one do.
        ModuleProject()->FindDetail("step/vol.waste", 1)->SetValue(-1.0);
        pagetest::TypeAndEnter(field, c.text);
        pagetest::Idle();
        EXPECT_EQ(Value("step/vol.waste", 1), -1.0);
        EXPECT_EQ(std::count(reached->begin(), reached->end(), field->GetId()) > 0, c.goesOn);
    }
    EXPECT_NEAR(Value("stepcomp/konz.a2.portion", 2, -1, -1, 1), 70.0, 1e-9);
    EXPECT_NEAR(Value("stepcomp/konz.a2.portion", 1, -1, -1, 1), 60.0, 1e-9);
    EXPECT_NEAR(Value("step/wqlf", 1), 0.25, 1e-9); // the resistivity typed last
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// Which controls of the resins page hand their event on to the windows around the page once the
// page has taken it: the resin and regenerant choices (new or the same entry), the regeneration
// order and the neutralisation, the progressive boxes, the cycle rinse and the backwash with
// demineralised water do; the switch of the primary filter, the product information and the
// adopt buttons end at the page. Each control carries the window number it is known by.
TEST_F(CpPages, ResinsPageControlsHandOnTheEventsTheirHandlersPassOn)
{
    ASSERT_NE(OpenSample("CP"), 0);
    ASSERT_TRUE(ModuleProject()->FindDetail("arrangement/use.primary.cation")->GetBoolValue());
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    if (pagetest::Shown(pagetest::FindByName(CurrentPage(), "regenerant1")) != "H2SO4")
    {
        ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "regenerant1"), "H2SO4"));
    }
    pagetest::Idle();
    DetailPage* page = Inner(CurrentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetParent(), nullptr);
    wxWindow* type = pagetest::FindByName(CurrentPage(), "reg.type");
    ASSERT_NE(type, nullptr);
    const wxString order = ModuleProject()->FindDetail("step/reg.type", 1)->GetStringValue();
    // What reached the page's parent, by the control that raised it.
    auto arrived = std::make_shared<std::vector<wxObject*>>();
    for (const wxEventType kind : {wxEVT_CHOICE, wxEVT_CHECKBOX, wxEVT_RADIOBUTTON, wxEVT_BUTTON})
        page->GetParent()->Bind(wxEventTypeTag<wxCommandEvent>(kind), [arrived](wxCommandEvent& e) {
            arrived->push_back(e.GetEventObject());
            e.Skip();
        });
    // A choice takes another entry and its own again (its only one once); a check box is
    // switched and switched back; a radio button is selected; a button is pressed.
    enum class Act { Choose, Toggle, Select, Press };
    struct Case
    {
        const char* name; // nullptr: the regeneration order's control of that number
        int id;           // 0: no window number of its own
        Act act;
        bool passesOn;
    };
    const Case cases[] = {
        {"use.lead", 10050, Act::Toggle, false},
        {"primary.resin", 10051, Act::Choose, true},
        {"resin1", 10052, Act::Choose, true},
        {"resin2", 10053, Act::Choose, true},
        {"product.info.lead", 0, Act::Press, false},
        {"product.info.1", 0, Act::Press, false},
        {"product.info.2", 0, Act::Press, false},
        {"adopt.conductivity", 10110, Act::Press, false},
        {"adopt.resistivity", 10111, Act::Press, false},
        {"adopt.silica", 10112, Act::Press, false},
        {nullptr, 10060, Act::Select, true},
        {nullptr, 10061, Act::Select, true},
        {nullptr, 10062, Act::Select, true},
        {nullptr, 10072, Act::Toggle, true},
        {"regenerant1", 10054, Act::Choose, true},
        {"regenerant2", 10055, Act::Choose, true},
        {"progressive.lead", 10070, Act::Toggle, true},
        {"progressive", 10071, Act::Toggle, true},
        {"cyclerinse", 10073, Act::Toggle, true},
        {"bwsep.demi", 10074, Act::Toggle, true},
    };
    // The product information is not opened: the question is answered no.
    pagetest::Record().answer = wxNO;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name ? c.name : "regeneration type");
        wxWindow* control = c.name ? pagetest::FindByName(CurrentPage(), c.name) : type->FindWindow(c.id);
        ASSERT_NE(control, nullptr);
        if (c.id)
        {
            EXPECT_EQ(control->GetId(), c.id);
        }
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
        case Act::Select:
            pagetest::SetChecked(control, true);
            break;
        case Act::Press:
            pagetest::Click(control);
            break;
        }
        pagetest::Idle();
        const auto reached = static_cast<std::size_t>(std::count(arrived->begin(), arrived->end(), control));
        EXPECT_EQ(reached, c.passesOn ? events : 0u);
    }
    pagetest::Record().answer = wxYES;
    for (const auto& [id, stored] : {std::pair<int, const char*>{10060, "parallel"}, {10061, "serial1"}, {10062, "serial2"}})
        if (order == stored)
            pagetest::SetChecked(type->FindWindow(id), true);
    EXPECT_EQ(ModuleProject()->FindDetail("step/reg.type", 1)->GetStringValue(), order);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A switch, a progressive box, a regeneration order, a new bed or primary resin and an adopted end
// point of the polisher's resins page first take in what the page's fields hold, typed without
// Enter.
TEST_F(CpPages, ResinsPageSwitchesTakeInWhatWasTypedWithoutEnter)
{
    ASSERT_NE(OpenSample("CP"), 0);
    ASSERT_TRUE(ModuleProject()->FindDetail("arrangement/use.primary.cation")->GetBoolValue());
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    if (pagetest::Shown(pagetest::FindByName(CurrentPage(), "regenerant1")) != "H2SO4")
    {
        ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "regenerant1"), "H2SO4"));
    }
    pagetest::Idle();
    const double start = Value("stepcomp/rmb", 1, -1, -1, 1);
    ASSERT_GT(start, 0.0);
    wxWindow* type = pagetest::FindByName(CurrentPage(), "reg.type");
    ASSERT_NE(type, nullptr);
    const std::pair<const char*, int> controls[] = {
        {"use.lead", 0},   {"use.lead", 0}, {"progressive", 0},       {"progressive.lead", 0},
        {"bwsep.demi", 0}, {"resin2", 0},   {"primary.resin", 0},     {"adopt.silica", 0},
        {"reg.type", 10061}, {"reg.type", 10060}};
    double typed = start;
    for (const auto& [name, id] : controls)
    {
        SCOPED_TRACE(name);
        VtTextCtrl* field = Inner(CurrentPage())->FindField("stepcomp/rmb", 1, 1);
        ASSERT_NE(field, nullptr);
        typed += 1.0;
        pagetest::Type(field, wxString::FromCDouble(typed, 2));
        wxWindow* control = id ? type->FindWindow(id) : pagetest::FindByName(CurrentPage(), name);
        ASSERT_NE(control, nullptr);
        if (auto* box = dynamic_cast<wxCheckBox*>(control))
            pagetest::SetChecked(box, !box->GetValue());
        else if (auto* list = dynamic_cast<wxChoice*>(control))
            ASSERT_TRUE(pagetest::Choose(list, list->GetString(list->GetSelection() == 0 ? 1 : 0)));
        else if (id)
            pagetest::SetChecked(control, true);
        else
            pagetest::Click(control);
        pagetest::Idle();
        EXPECT_NEAR(Value("stepcomp/rmb", 1, -1, -1, 1), typed, 1e-9);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A regenerant of the polisher's bed, chosen anew or again, is designed with the whole page: what
// a field holds, typed without Enter, is taken in first and shown as typed.
TEST_F(CpPages, ResinsPageRegenerantsTakeInWhatWasTypedWithoutEnter)
{
    ASSERT_NE(OpenSample("CP"), 0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    const double start = Value("stepcomp/bv.ww.in", 1, -1, -1, 2);
    ASSERT_GT(start, 0.0);
    double typed = start;
    for (const char* name : {"regenerant1", "regenerant1", "regenerant2"})
    {
        SCOPED_TRACE(name);
        VtTextCtrl* field = Inner(CurrentPage())->FindField("stepcomp/bv.ww.in", 1, 2);
        ASSERT_NE(field, nullptr);
        typed += 0.25;
        pagetest::Type(field, wxString::FromCDouble(typed, 2));
        auto* list = dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), name));
        ASSERT_NE(list, nullptr);
        // The acid anew (and back), the catalogue's one caustic again.
        const wxString chosen =
            list->GetCount() > 1 ? list->GetString(list->GetSelection() == 0 ? 1 : 0) : list->GetStringSelection();
        ASSERT_TRUE(pagetest::Choose(list, chosen));
        pagetest::Idle();
        EXPECT_NEAR(Value("stepcomp/bv.ww.in", 1, -1, -1, 2), typed, 1e-9);
        double shown = 0.0;
        EXPECT_TRUE(field->GetValue().ToCDouble(&shown)) << field->GetValue();
        EXPECT_NEAR(shown, typed, 1e-9);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A resin, a progressive regeneration and a switch of the polisher's resins page take what they
// stand for and mark the window, but design nothing. A regenerant, chosen anew or again, is taken
// in with the whole page and designs nothing either; nor does an Enter, which is taken and marks
// the window: the plant is designed on the pages after this one.
TEST_F(CpPages, ResinsPageChoicesSwitchesAndEntersLeaveTheDesignToTheNextPage)
{
    ASSERT_NE(OpenSample("CP"), 0);
    ASSERT_TRUE(ModuleProject()->FindDetail("arrangement/use.primary.cation")->GetBoolValue());
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    // Progressive regeneration is offered for sulphuric acid.
    if (pagetest::Shown(pagetest::FindByName(CurrentPage(), "regenerant1")) != "H2SO4")
    {
        ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "regenerant1"), "H2SO4"));
    }
    pagetest::Idle();
    using Use = pagetest::ResinsPageControl::Use;
    DetailData* result = ModuleProject()->FindDetail("project/qnetto");
    ASSERT_NE(result, nullptr);
    pagetest::ExpectResinsPageDesignsWhereItsControlsSay(*this,
                                                         {{"resin2", Use::Other, false},
                                                          {"primary.resin", Use::Other, false},
                                                          {"progressive", Use::Tick, false},
                                                          {"progressive.lead", Use::Tick, false},
                                                          {"cyclerinse", Use::Tick, false},
                                                          {"bwsep.demi", Use::Tick, false},
                                                          {"regenerant1", Use::Same, false},
                                                          {"regenerant2", Use::Same, false},
                                                          {"use.lead", Use::Tick, false},
                                                          {"use.lead", Use::Tick, false},
                                                          {"adopt.resistivity", Use::Press, false},
                                                          {"adopt.silica", Use::Press, false}},
                                                         *result, "stepcomp/rmb", false);
}

// The flow typed into the resins page's feed water block is the plant's: the gross throughput
// follows it at the bed's cycle time; without a flow the page is not left, and the block's
// message says what is missing.
TEST_F(CpPages, FeedWaterBlockFlowSizesThePlantAndNoFlowKeepsThePage)
{
    StartPlant("Polisher feed water");
    const auto blocks = pagetest::FindAll<FeedWaterSpecification>(CurrentPage());
    ASSERT_EQ(blocks.size(), 1u);
    FeedWaterSpecification* feed = blocks.front();
    wxWindow* flow = pagetest::FindByName(feed, "project/qbrutto");
    ASSERT_NE(flow, nullptr);
    EXPECT_DOUBLE_EQ(Value("step/lz", 1), 500.0);
    const double before = Value("project/wbrutto");
    ASSERT_GT(before, 0.0);

    pagetest::TypeAndEnter(flow, "250");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 250.0);
    EXPECT_NEAR(Value("project/wbrutto") / before, 250.0 / 200.0, 1e-9);
    EXPECT_EQ(Number(pagetest::FindByName(feed, "project/qbrutto")), 250.0);
    ScrollTo(feed);
    EXPECT_TRUE(Screenshot("feed-water-block"));

    pagetest::TypeAndEnter(pagetest::FindByName(feed, "project/qbrutto"), "0");
    pagetest::Idle();
    EXPECT_FALSE(feed->Check());
    // The end point holds, so the derived backwash velocities are given up before the feed water
    // is judged, even though the page is then kept.
    ASSERT_LE(ModuleProject()->GetStatus(), 2);
    ModuleProject()->FindDetail("step/v.bw", 1)->SetValue(11.0);
    ModuleProject()->FindDetail("step/v.bw", 2)->SetValue(13.0);
    pagetest::Record().messages.clear();
    EXPECT_FALSE(CurrentPage()->Validate());
    EXPECT_TRUE(std::any_of(pagetest::Record().messages.begin(), pagetest::Record().messages.end(),
                            [](const wxString& m) { return m.Contains("Feed water ") && m.Contains(" is missing"); }));
    EXPECT_DOUBLE_EQ(Value("step/v.bw", 1), 0.0);
    EXPECT_DOUBLE_EQ(Primary("step/v.bw"), 0.0);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A polisher's page judges what a new bed's page does, in the same order: an end point beyond the
// permissible one keeps the derived backwash velocities and says so alone; once it holds they are
// given up, also where the feed water then keeps the page.
TEST_F(CpPages, APolisherJudgesItsEndPointBeforeItsFeedWaterAsABedDoes)
{
    StartPlant("Polisher checks in order");
    struct Case
    {
        const char* flow;
        double conductivityFactor; // the permissible conductivity times this is requested
        const char* message;       // the one message shown, or empty
        bool released;
    };
    for (const Case& c : {Case{"200", 0.99, "not within the permissible limits", false},
                          Case{"0", 1.0, "Please provide source flow rate", true}})
    {
        SCOPED_TRACE(::testing::Message() << "flow " << c.flow << ", end point x" << c.conductivityFactor);
        pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/qbrutto"), c.flow);
        pagetest::Idle();
        VtTextCtrl* requested = Inner(CurrentPage())->FindField("step/wqlf", 1);
        ASSERT_NE(requested, nullptr);
        pagetest::TypeAndEnter(requested, wxString::FromCDouble(Value("step/wqlf.info", 1) * c.conductivityFactor));
        pagetest::Idle();
        ASSERT_LE(ModuleProject()->GetStatus(), 2);
        ModuleProject()->FindDetail("step/v.bw", 1)->SetValue(11.0);
        ModuleProject()->FindDetail("step/v.bw", 2)->SetValue(13.0);
        pagetest::Record().Clear();
        EXPECT_FALSE(CurrentPage()->Validate());
        ASSERT_EQ(pagetest::Record().messages.size(), 1u);
        EXPECT_TRUE(pagetest::Record().messages[0].Contains(c.message)) << pagetest::Record().messages[0];
        EXPECT_EQ(Value("step/v.bw", 1) != 11.0, c.released) << Value("step/v.bw", 1);
        EXPECT_EQ(Primary("step/v.bw") != 13.0, c.released) << Primary("step/v.bw");
        for (const auto& e : pagetest::Record().handlerErrors)
            ADD_FAILURE() << e;
    }
}

// The polisher's second-dilution portions are the rest of the first: one outside 0 to 100 % is
// marked, below in the below-minimum colour, above in the above-maximum colour; its fast rinse and
// backwash separation take figures up to 999999 as any figure of theirs.
TEST_F(CpPages, ResinsPageMarksASecondPortionOutsideItsRangeAndTakesLongRinses)
{
    StartPlantWithPrimaryFilter("Polisher second portions");
    ASSERT_FALSE(HasFatalFailure());
    const wxColour below(128, 192, 255), above(255, 160, 144);
    struct Portion
    {
        double stored;
        int mark; // -1 below, 0 inside, 1 above
    };
    for (const int step : {2, 1})
        for (const Portion p : {Portion{30.0, 0}, Portion{120.0, 1}, Portion{-20.0, -1}, Portion{100.0, 0}})
        {
            SCOPED_TRACE(wxString::Format("step %d, portion %g", step, p.stored).utf8_string());
            ASSERT_TRUE(Store("stepcomp/konz.a2.portion", step, 1, p.stored));
            Inner(CurrentPage())->TransferDetailsToWindow();
            pagetest::Idle();
            VtTextCtrl* field = Inner(CurrentPage())->FindField("stepcomp/konz.a2.portion", step, 1);
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(pagetest::Shown(field), wxString::Format("%g", p.stored));
            EXPECT_EQ(field->GetBackgroundColour() == below, p.mark < 0);
            EXPECT_EQ(field->GetBackgroundColour() == above, p.mark > 0);
            // The figure is only shown: the project keeps it as it stands.
            EXPECT_DOUBLE_EQ(ModuleProject()->FindDetail("stepcomp/konz.a2.portion", step, -1, -1, 1)->GetDoubleValue(),
                             p.stored);
        }
    pagetest::Record().Clear();
    struct Long
    {
        const char* key;
        int step;
    };
    for (const Long l : {Long{"step/bv.fast.in", 1}, Long{"step/bv.fast.in", 2}, Long{"step/t.bw", 1},
                         Long{"step/t.bw", 2}})
    {
        SCOPED_TRACE(std::string(l.key) + " step " + std::to_string(l.step));
        VtTextCtrl* field = Inner(CurrentPage())->FindField(l.key, l.step, -1);
        ASSERT_NE(field, nullptr);
        pagetest::TypeAndEnter(field, "150000");
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(ModuleProject()->FindDetail(l.key, l.step)->GetDoubleValue(), 150000.0);
        for (const wxString& m : pagetest::Record().messages)
            EXPECT_TRUE(m.StartsWith("log:")) << m;
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(Inner(CurrentPage())->FindField(l.key, l.step, -1), "5");
        pagetest::Idle();
    }
    pagetest::ScrollIntoView(Inner(CurrentPage())->FindField("stepcomp/konz.a2.portion", 1, 1));
    EXPECT_TRUE(Screenshot("resins-and-regenerants-second-portions"));
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The first opening of the resins page starts both steps' fast rinse from the catalogue's volume
// for the way the bed rinses (with or without cycle rinse) and the backwash water at the feed's
// temperature; a later opening keeps what the steps hold.
TEST_F(CpPages, ResinsPageFirstOpeningStartsTheFastRinseForTheCycleRinse)
{
    struct Case
    {
        bool cycleRinse;
        const char* setting;
    };
    for (const Case& c : {Case{false, "bv.fast.init"}, Case{true, "bv.fast.cycle.init"}})
    {
        SCOPED_TRACE(c.setting);
        NewProject("CP", c.cycleRinse ? "Cycle rinse" : "No cycle rinse");
        EnterCondensate();
        ASSERT_FALSE(HasFatalFailure());
        ModuleProject()->FindDetail("step/cyclerinse", 1)->SetValue(c.cycleRinse);
        for (int step : {1, 2})
            ASSERT_TRUE(Store("step/bv.fast.in", step, -1, 7.5));
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        const DetailData volume = Settings::GetSetting("CP", c.setting, "-", "-", "-");
        ASSERT_TRUE(volume.IsOk());
        for (int step : {1, 2})
            EXPECT_DOUBLE_EQ(Value("step/bv.fast.in", step), volume.GetDoubleValue()) << step;
        EXPECT_DOUBLE_EQ(Value("step/bw.temp", 1), ModuleProject()->FindLiquidDetail("liquid/temp", 0)->GetDoubleValue());

        // Opened again, the page keeps the volumes the steps hold.
        ASSERT_NE(ChoosePage("Water analysis"), nullptr);
        for (int step : {1, 2})
            ASSERT_TRUE(Store("step/bv.fast.in", step, -1, 7.5));
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        for (int step : {1, 2})
            EXPECT_DOUBLE_EQ(Value("step/bv.fast.in", step), 7.5) << step;
        for (const auto& e : pagetest::Record().handlerErrors)
            ADD_FAILURE() << e;
    }
}

// An entry on the resins page clears the plant's and the filters' dimensioning messages, which
// spoke of the resins before it, as its switches do; the other pages' messages stay.
TEST_F(CpPages, ResinsPageEntriesClearTheDimensioningMessagesOnly)
{
    ASSERT_NE(OpenSample("CP"), 0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    long dimensioning = 0;
    for (int id : {19, 8, 9, 10, 11, 12, 13, 6, 7, 14, 21})
        dimensioning |= 1L << id;
    const long all = (1L << 24) - 1;
    DetailData* flags = ModuleProject()->FindDetail("project/msg.flags.1");
    ASSERT_NE(flags, nullptr);
    DetailPage* page = Inner(CurrentPage());
    ASSERT_NE(page, nullptr);
    struct Case
    {
        const char* key;
        int step, component;
        double by;
    };
    const Case cases[] = {{"compcomp/sf", 1, 1, 0.1}, {"step/leakage.max", 2, -1, 1.0}, {"stepcomp/bv.ww.in", 1, 2, 1.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        VtTextCtrl* field = page->FindField(c.key, c.step, c.component);
        ASSERT_NE(field, nullptr);
        flags->SetValue(Project::StoredFlagWord(all));
        ModuleProject()->LoadMessageFlags();
        ASSERT_EQ(ModuleProject()->GetMsgsFlags().at(0) & all, all);
        pagetest::TypeAndEnter(field, wxString::FromCDouble(Number(field) + c.by));
        pagetest::Idle();
        EXPECT_EQ(ModuleProject()->GetMsgsFlags().at(0) & all, all & ~dimensioning);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// Tab goes through the regeneration table as it stands: the two regenerants, then the specific
// consumptions and strengths, then the two "Progressive" switches (the filter ahead's first), then
// the dilutions.
TEST_F(CpPages, ResinsPageTabFollowsTheRegenerationTable)
{
    ASSERT_NE(OpenSample("CP"), 0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    wxWindow* acid = pagetest::FindById(CurrentPage(), 10054);
    ASSERT_NE(acid, nullptr);
    const wxWindowList& siblings = acid->GetParent()->GetChildren();
    auto place = [&](wxWindow* w) {
        int i = 0;
        for (wxWindow* child : siblings)
        {
            if (child == w)
                return i;
            ++i;
        }
        return -1;
    };
    DetailPage* page = Inner(CurrentPage());
    ASSERT_NE(page, nullptr);
    const std::vector<std::pair<const char*, wxWindow*>> order = {
        {"acid", acid},
        {"caustic", pagetest::FindById(CurrentPage(), 10055)},
        {"consumption of the filter ahead", page->FindField("stepcomp/rmb", 2, 1)},
        {"consumption of the caustic", page->FindField("stepcomp/rmb", 1, 2)},
        {"caustic as supplied", page->FindField("stepcomp/konz.d", 1, 2)},
        {"progressive of the filter ahead", pagetest::FindById(CurrentPage(), 10070)},
        {"progressive of the bed", pagetest::FindById(CurrentPage(), 10071)},
        {"first dilution of the filter ahead", pagetest::FindById(CurrentPage(), 10080)},
    };
    int last = -1;
    for (const auto& [what, w] : order)
    {
        ASSERT_NE(w, nullptr) << what;
        const int at = place(w);
        EXPECT_GT(at, last) << what;
        last = at;
    }
}

// A polisher's stored acid or caustic stands only when the catalogue offers it under that exact
// name; one that differs in case gives way to the catalogue's spelling, in the choice and in the
// project.
TEST_F(CpPages, ResinsPageReplacesARegenerantNotOfferedUnderItsExactName)
{
    ASSERT_NE(OpenSample("CP"), 0);
    const struct
    {
        const char* name;
        int k;
        const char* stored;
        const char* kept;
    } cases[] = {{"regenerant1", 1, "hcl", "HCl"}, {"regenerant2", 2, "naoh", "NaOH"}};
    for (const auto& c : cases)
    {
        DetailData* rm = ModuleProject()->FindDetail("stepcomp/rm", 1, -1, -1, c.k);
        ASSERT_NE(rm, nullptr);
        rm->SetValue(wxString(c.stored));
    }
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* choice = dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), c.name));
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(choice->GetStringSelection(), c.kept);
        EXPECT_EQ(ModuleProject()->FindDetail("stepcomp/rm", 1, -1, -1, c.k)->GetStringValue(), c.kept);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A resin chosen again, in any of the three columns, is no entry: the page only shows what the
// project holds again, so a figure typed without Enter goes back to the stored one and nothing is
// written.
TEST_F(CpPages, ResinChosenAgainShowsThePageAgainWithoutTakingItIn)
{
    ASSERT_NE(OpenSample("CP"), 0);
    ASSERT_TRUE(ModuleProject()->FindDetail("arrangement/use.primary.cation")->GetBoolValue());
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    pagetest::Idle();
    const double stored = Value("stepcomp/rmb", 1, -1, -1, 1);
    ASSERT_GT(stored, 0.0);
    for (const char* name : {"resin1", "resin2", "primary.resin"})
    {
        SCOPED_TRACE(name);
        VtTextCtrl* field = Inner(CurrentPage())->FindField("stepcomp/rmb", 1, 1);
        ASSERT_NE(field, nullptr);
        const wxString shown = field->GetValue();
        pagetest::Type(field, wxString::FromCDouble(stored + 7.0, 2));
        auto* choice = dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), name));
        ASSERT_NE(choice, nullptr);
        ASSERT_TRUE(pagetest::Choose(choice, choice->GetStringSelection()));
        pagetest::Idle();
        EXPECT_NEAR(Value("stepcomp/rmb", 1, -1, -1, 1), stored, 1e-9);
        EXPECT_EQ(field->GetValue(), shown);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}
