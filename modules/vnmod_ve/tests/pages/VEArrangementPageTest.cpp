// The demineralization arrangement page: its process choices, configurations and types, the
// carbon dioxide after the decarbonator, its scrolled window and its messages.
#include "VEPagesFixture.h"

#include <wx/checkbox.h>
#include <wx/statline.h>

#include <functional>

namespace
{

// Every process of every step reads whole on the arrangement page, in English and German, and
// the row of steps still fits the window without scrolling sideways.
TEST_F(VePages, ArrangementProcessChoicesShowTheirLongestProcessWhole)
{
    NewProject("VE", "Process names");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    const Arrangement cases[] = {
        {"counter-current blocked", {10313, 10333}, false},
        {"with polisher", {10311, 10332}, true},
    };
    for (const char* language : {"en_GB", "de_DE"})
        for (const Arrangement& c : cases)
        {
            SCOPED_TRACE(std::string(language) + " " + c.name);
            SwitchLanguage(language);
            for (int id : c.radios)
                pagetest::SetChecked(ById(id), true);
            auto* polisher = dynamic_cast<wxCheckBox*>(ById(10340));
            if (polisher && polisher->IsEnabled() && polisher->GetValue() != c.polisher)
                pagetest::SetChecked(polisher, c.polisher);
            pagetest::Idle();
            wxWindow* page = CurrentPage();
            int longest = 0;
            for (int id : {10351, 10352, 10353})
            {
                auto* choice = dynamic_cast<wxChoice*>(ById(id));
                ASSERT_NE(choice, nullptr) << id;
                ASSERT_GT(choice->GetCount(), 0u) << id;
                for (unsigned i = 0; i < choice->GetCount(); ++i)
                {
                    const int needed = choice->GetSizeFromTextSize(choice->GetTextExtent(choice->GetString(i)).x).x;
                    longest = std::max(longest, needed);
                    EXPECT_LE(needed, choice->GetSize().x) << choice->GetString(i);
                }
                EXPECT_LE(page->ScreenToClient(choice->GetScreenRect().GetBottomRight()).x, page->GetClientSize().x)
                    << id;
            }
            EXPECT_GT(longest, page->FromDIP(250)) << "a process name longer than the old width is offered";
            EXPECT_LE(page->GetVirtualSize().x, page->GetClientSize().x);
        }
    SwitchLanguage("de_DE");
    EXPECT_TRUE(Screenshot("arrangement-process-names-de"));
    SwitchLanguage("en_GB");
    EXPECT_TRUE(Screenshot("arrangement-process-names"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A stored configuration the catalogue offers no process for (a project from another
// catalogue): the arrangement page opens, says so, and another configuration clears it.
TEST_F(VePages, ConfigurationWithoutProcessLeavesTheArrangementUsable)
{
    NewProject("VE", "Unknown configuration");
    EnterFeed();
    Ve()->FindDetail("arrangement/cap.config.c")->SetValue(wxString("WAC-SAC-X"));
    pagetest::Record().Clear();
    VtPanel* page = ChoosePage("Arrangement");
    ASSERT_NE(page, nullptr) << Errors();
    auto note = [&] {
        wxString all;
        for (auto* t : pagetest::FindAll<wxStaticText>(CurrentPage()))
            all += t->GetLabel() + "\n";
        return all;
    };
    EXPECT_TRUE(note().Contains("no process for the configuration \"WAC-SAC-X\"")) << note();
    EXPECT_TRUE(Screenshot("arrangement-unknown-configuration"));
    pagetest::SetChecked(ById(10311), true);
    EXPECT_EQ(Text("arrangement/cap.config.c"), "SAC");
    EXPECT_FALSE(note().Contains("no process for the configuration")) << note();
    auto* process = dynamic_cast<wxChoice*>(ById(10351));
    ASSERT_NE(process, nullptr);
    EXPECT_TRUE(process->IsEnabled());
    EXPECT_GT(process->GetCount(), 0u);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A stored arrangement type that is neither "CAP" nor "MS" (a damaged or foreign project) shows
// neither type ticked and both parts greyed; choosing a type then stores it and enables its part.
TEST_F(VePages, UnknownArrangementTypeShowsNeitherTypeTicked)
{
    NewProject("VE", "Unknown arrangement type");
    EnterFeed();
    Ve()->FindDetail("arrangement/type")->SetValue(wxString("XY"));
    VtPanel* page = ChoosePage("Arrangement");
    ASSERT_NE(page, nullptr) << Errors();
    auto* cap = dynamic_cast<wxRadioButton*>(ById(10301));
    auto* ms = dynamic_cast<wxRadioButton*>(ById(10302));
    ASSERT_TRUE(cap && ms);
    EXPECT_FALSE(cap->GetValue());
    EXPECT_FALSE(ms->GetValue());
    EXPECT_TRUE(cap->IsEnabled());
    EXPECT_TRUE(ms->IsEnabled());
    EXPECT_FALSE(ById(10311)->IsEnabled()) << "cation-anion part";
    EXPECT_FALSE(ById(10351)->IsEnabled()) << "cation-anion part";
    wxWindow* msPicture = pagetest::FindByName(page, "picture MS");
    ASSERT_NE(msPicture, nullptr);
    EXPECT_FALSE(msPicture->IsEnabled()) << "multistep part";
    EXPECT_TRUE(Screenshot("arrangement-unknown-type"));

    pagetest::SetChecked(cap, true);
    EXPECT_EQ(Text("arrangement/type"), "CAP");
    EXPECT_TRUE(cap->GetValue());
    EXPECT_FALSE(ms->GetValue());
    EXPECT_TRUE(ById(10311)->IsEnabled());
    EXPECT_FALSE(msPicture->IsEnabled());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The polisher's part greys as a whole without a polisher (its box with everything drawn in it:
// pictures, radio buttons, the line and the choice), the multistep part (box, picture and text)
// without the multistep process, the line's steps without the cation-anion process; their
// pictures show their grey look then. On the check's page as on the design's.
TEST_F(VePages, ArrangementPartsGreyAsWholes)
{
    for (const char* module : {"VE", "VEC"})
    {
        SCOPED_TRACE(module);
        NewProject(module, "Parts grey as wholes");
        EnterFeed();
        VtPanel* page = ChoosePage("Arrangement");
        ASSERT_NE(page, nullptr) << Errors();
        auto box = [&](const wxString& label) -> wxWindow* {
            for (auto* b : pagetest::FindAll<wxStaticBox>(page))
                if (b->GetLabel() == label)
                    return b;
            return nullptr;
        };
        auto text = [&](const wxString& label) -> wxWindow* {
            for (auto* t : pagetest::FindAll<wxStaticText>(page))
                if (t->GetLabel() == label)
                    return t;
            return nullptr;
        };
        wxWindow* polisherBox = box("Polisher step");
        wxWindow* msBox = box("Multistep step");
        wxWindow* msText = text("SAC / SBA / SAC");
        auto* usePolisher = dynamic_cast<wxCheckBox*>(ById(10340));
        ASSERT_TRUE(polisherBox && msBox && msText && usePolisher);
        if (usePolisher->GetValue())
            pagetest::SetChecked(usePolisher, false);
        struct State
        {
            bool polisherBox, polisherRadio, msBox, msText, msPicture;
        };
        // Every control drawn inside a box greys and returns with it. A picture shows its grey
        // look only while it is disabled itself (greyed with its panel alone, the toolkit fades
        // the coloured one). The layered beds follow a rule of their own while their step is
        // enabled.
        auto expectInside = [&](wxWindow* frame, bool enabled) {
            int inside = 0;
            for (auto* w : pagetest::FindAll<wxWindow>(page))
                if (w != frame && w->IsShownOnScreen() && frame->GetScreenRect().Contains(w->GetScreenRect()))
                {
                    if (enabled && (w->GetId() == 10319 || w->GetId() == 10329))
                        continue;
                    ++inside;
                    const bool picture = dynamic_cast<wxBitmapButton*>(w) != nullptr;
                    EXPECT_EQ(picture ? w->IsThisEnabled() : w->IsEnabled(), enabled)
                        << w->GetClassInfo()->GetClassName() << " \"" << w->GetName() << "\" \"" << w->GetLabel()
                        << "\" in " << frame->GetLabel();
                }
            EXPECT_GT(inside, 0) << frame->GetLabel();
        };
        auto expect = [&](const State& s) {
            expectInside(polisherBox, s.polisherBox);
            expectInside(msBox, s.msBox);
            EXPECT_EQ(polisherBox->IsEnabled(), s.polisherBox);
            EXPECT_EQ(ById(10341)->IsEnabled(), s.polisherRadio);
            EXPECT_EQ(msBox->IsEnabled(), s.msBox);
            EXPECT_EQ(msText->IsEnabled(), s.msText);
            EXPECT_EQ(pagetest::FindByName(page, "picture MS")->IsEnabled(), s.msPicture);
        };
        expect({false, false, false, false, false});
        pagetest::SetChecked(usePolisher, true);
        expect({true, true, false, false, false});
        // The line's steps grey with their arrangement type: boxes, configurations, choices and
        // the decarbonator.
        auto expectCap = [&](bool enabled) {
            for (const char* label : {"Cation step", "Anion step"})
            {
                EXPECT_EQ(box(label)->IsEnabled(), enabled) << label;
                expectInside(box(label), enabled);
            }
            for (int id : {10311, 10331, 10351, 10352, 10320, 10340})
                EXPECT_EQ(ById(id)->IsEnabled(), enabled) << id;
        };
        expectCap(true);
        pagetest::SetChecked(ById(10302), true);
        expect({false, false, true, true, true});
        expectCap(false);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    }
}

// Each step's process choice stands under a line; only the cation's line is stretched across
// its box, the anion's and the polisher's keep their own length. On the check's page as on the
// design's.
TEST_F(VePages, OnlyTheCationStepsLineStretchesAcrossItsBox)
{
    for (const char* module : {"VE", "VEC"})
    {
        SCOPED_TRACE(module);
        NewProject(module, "Step lines");
        EnterFeed();
        ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
        const struct
        {
            const char* step;
            int choice;
            bool stretched;
        } lines[] = {
            {"cation", 10351, true},
            {"anion", 10352, false},
            {"polisher", 10353, false},
        };
        for (const auto& l : lines)
        {
            SCOPED_TRACE(l.step);
            wxWindow* choice = ById(l.choice);
            ASSERT_NE(choice, nullptr);
            wxSizer* process = choice->GetContainingSizer();
            ASSERT_NE(process, nullptr);
            ASSERT_GT(process->GetItemCount(), 1u);
            wxSizerItem* line = process->GetItem(std::size_t{0});
            ASSERT_TRUE(line->IsWindow());
            ASSERT_NE(dynamic_cast<wxStaticLine*>(line->GetWindow()), nullptr);
            EXPECT_EQ((line->GetFlag() & wxEXPAND) != 0, l.stretched);
        }
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    }
}

// A new line opening its arrangement for the first time takes the catalogue's carbon dioxide
// after the decarbonator, and a feed without carbon dioxide to speak of needs no decarbonator;
// opened again, the arrangement keeps what the engineer set.
TEST_F(VePages, FirstOpeningOfTheArrangementTakesTheCataloguesCarbonDioxide)
{
    NewProject("VE", "Arrangement first opening");
    EnterFeed();
    ASSERT_LT(Ve()->GetHighStatus(), 2);
    const DetailData setting = Settings::GetSetting("VE", "co2nr.init", "-", "-", "-");
    ASSERT_TRUE(setting.IsOk());
    Ve()->FindDetail("arrangement/cap.co2after")->SetValue(setting.GetDoubleValue() + 7.0);
    Ve()->FindDetail("arrangement/cap.use.decarbonater")->SetValue(true);
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    EXPECT_DOUBLE_EQ(Value("arrangement/cap.co2after"), setting.GetDoubleValue());
    const double co2 = Ve()->FindLiquidDetail("liquid/co2.meql", 0)->GetDoubleValue();
    EXPECT_EQ(Ve()->FindDetail("arrangement/cap.use.decarbonater")->GetBoolValue(), !(co2 < 0.2)) << co2;
    // The engineer's figure and decarbonator stand when the page opens again.
    Ve()->FindDetail("arrangement/cap.use.decarbonater")->SetValue(true);
    // In meq/l, to six significant digits, as the field shows it.
    wxWindow* co2Field = pagetest::FieldAfterLabel(CurrentPage(), "CO2 after Decarbonator:");
    EXPECT_EQ(pagetest::Shown(co2Field), "0.227273");
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "[meq/l]"), nullptr);
    pagetest::TypeAndEnter(co2Field, "0.272727");
    pagetest::Idle();
    ASSERT_DOUBLE_EQ(Value("arrangement/cap.co2after"), 0.272727);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    EXPECT_DOUBLE_EQ(Value("arrangement/cap.co2after"), 0.272727);
    EXPECT_TRUE(Ve()->FindDetail("arrangement/cap.use.decarbonater")->GetBoolValue());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The arrangement scrolls inside a sunken window, so that a small window still reaches every
// choice; a change of units shows the arrangement's messages again.
TEST_F(VePages, ArrangementScrollsInASunkenWindowAndPostsItsMessagesAfterAUnitChange)
{
    NewProject("VE", "Arrangement units");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    pagetest::Idle();
    const auto modulePages = pagetest::FindAll<DetailPage>(CurrentPage());
    ASSERT_EQ(modulePages.size(), 1u);
    const auto scrolled = pagetest::FindAll<wxScrolledWindow>(modulePages.front());
    ASSERT_EQ(scrolled.size(), 1u);
    EXPECT_TRUE(scrolled.front()->HasFlag(wxBORDER_SUNKEN));
    EXPECT_TRUE(scrolled.front()->IsDescendant(pagetest::FindById(modulePages.front(), 10351)));
    // The window fills the page three pixels in, and its panel the window; the controls keep
    // five pixels, on the sides the layout gives them.
    wxSizerItem* fill = scrolled.front()->GetContainingSizer()
                            ? scrolled.front()->GetContainingSizer()->GetItem(scrolled.front())
                            : nullptr;
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->GetBorder(), 3);
    EXPECT_EQ(fill->GetFlag() & wxALL, wxALL);
    const auto inner = scrolled.front()->GetChildren();
    ASSERT_EQ(inner.size(), 1u);
    wxSizerItem* panel = scrolled.front()->GetSizer() ? scrolled.front()->GetSizer()->GetItem(inner.front()) : nullptr;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetBorder(), 3);
    EXPECT_EQ(panel->GetFlag() & wxALL, wxALL);
    wxWindow* co2 = pagetest::FieldAfterLabel(CurrentPage(), "CO2 after Decarbonator:");
    ASSERT_NE(co2, nullptr);
    const struct
    {
        const char* name;
        wxWindow* control;
        int sides;
    } borders[] = {
        {"Cation-Anion-[Polisher] process", pagetest::FindById(modulePages.front(), 10301), wxALL},
        {"Multistep process", pagetest::FindById(modulePages.front(), 10302), wxALL},
        {"Decarbonator", pagetest::FindById(modulePages.front(), 10320), wxALL},
        {"after WBA", pagetest::FindById(modulePages.front(), 10321), wxLEFT | wxRIGHT | wxBOTTOM},
        {"CO2 label", pagetest::FindByLabel(CurrentPage(), "CO2 after Decarbonator:"), wxLEFT | wxRIGHT | wxTOP},
        {"CO2 field", co2, wxALL},
        {"CO2 unit", pagetest::FindByLabel(CurrentPage(), "[meq/l]"), wxRIGHT},
        {"Use Polisher", pagetest::FindById(modulePages.front(), 10340), wxALL},
        {"cation process", pagetest::FindById(modulePages.front(), 10351), wxALL},
        {"anion process", pagetest::FindById(modulePages.front(), 10352), wxALL},
        {"cation layered bed", pagetest::FindById(modulePages.front(), 10319), wxALL},
        {"anion layered bed", pagetest::FindById(modulePages.front(), 10329), wxALL},
        {"SAC", pagetest::FindById(modulePages.front(), 10311), wxALL},
    };
    for (const auto& b : borders)
    {
        SCOPED_TRACE(b.name);
        ASSERT_NE(b.control, nullptr);
        wxSizer* sizer = b.control->GetContainingSizer();
        ASSERT_NE(sizer, nullptr);
        wxSizerItem* item = sizer->GetItem(b.control);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetBorder(), 5);
        EXPECT_EQ(item->GetFlag() & wxALL, b.sides);
    }
    wxWindow* window = modulePages.front()->GetParent();
    int posted = 0;
    wxString units;
    auto count = [&posted, &units](VisualizeMessageEvent& e) {
        ++posted;
        units = e.GetUnitSystem();
        e.Skip();
    };
    window->Bind(vtVISUALIZE_MESSAGE, count);
    SwitchUnits("us");
    pagetest::Idle();
    window->Unbind(vtVISUALIZE_MESSAGE, count);
    EXPECT_GE(posted, 1);
    // ... in the new units.
    EXPECT_EQ(units, "us");
    SwitchUnits("iso");
    pagetest::Idle();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A negative carbon dioxide typed after the decarbonator is refused with a message that names the
// field by the label above it and the unit beside it, in the unit system shown.
TEST_F(VePages, RefusedCarbonDioxideIsNamedWithItsUnit)
{
    NewProject("VE", "Carbon dioxide refused");
    EnterFeed();
    for (const char* system : {"iso", "us"})
    {
        SCOPED_TRACE(system);
        SwitchUnits(system);
        ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
        pagetest::Idle();
        wxWindow* co2 = pagetest::FieldAfterLabel(CurrentPage(), "CO2 after Decarbonator:");
        ASSERT_NE(co2, nullptr);
        if (!co2->IsEnabled())
        {
            pagetest::SetChecked(ById(10320), true);
            pagetest::Idle();
        }
        const double stored = Value("arrangement/cap.co2after");
        const wxString name = "CO2 after Decarbonator " +
                              wxString::FromUTF8(UnitSystemManager::GetUnit("meq/l", system, true));
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(co2, "-5");
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(Value("arrangement/cap.co2after"), stored);
        ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
        EXPECT_TRUE(pagetest::Record().messages.front().Contains(name)) << pagetest::Record().messages.front();
    }
    SwitchUnits("iso");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The carbon dioxide left after the decarbonator, typed once the line is designed, lowers the
// project's status to the arrangement's and no more: the pages after it find the line set up and
// keep what the engineer entered on them.
TEST_F(VePages, CarbonDioxideTypedAfterTheDesignKeepsTheLaterPagesSetUp)
{
    NewProject("VE", "Carbon dioxide after the design");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    pagetest::SetChecked(pagetest::FindByLabel(CurrentPage(), "Decarbonator"), true);
    pagetest::Idle();
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "10");
    for (const char* page : {"Plant parameter", "Filter dimensioning", "Regeneration sequence"})
        ASSERT_NE(ChoosePage(page), nullptr) << page << Errors();
    const long high = Ve()->GetHighStatus();
    ASSERT_GT(high, 3);
    const int anion = 2;
    Ve()->FindDetail("step/bv.fast.in", anion)->SetValue(5.0);
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    wxWindow* co2Field = pagetest::FieldAfterLabel(CurrentPage(), "CO2 after Decarbonator:");
    ASSERT_NE(co2Field, nullptr);
    ASSERT_TRUE(co2Field->IsEnabled());
    // Held from below only.
    auto* co2Validator = dynamic_cast<DoubleValidator*>(co2Field->GetValidator());
    ASSERT_NE(co2Validator, nullptr);
    EXPECT_EQ(co2Validator->DescribeRange(), "of at least 0");
    pagetest::TypeAndEnter(co2Field, "0.3");
    pagetest::Idle();
    ASSERT_DOUBLE_EQ(Value("arrangement/cap.co2after"), 0.3);
    EXPECT_EQ(Ve()->GetStatus(), 2);
    EXPECT_EQ(Ve()->GetHighStatus(), high);
    // Enter again without a change: the line is calculated, nothing is left pending and
    // nothing marked for saving.
    // The arrangement's messages are posted again.
    ASSERT_TRUE(Save());
    Ve()->SetChanged(true);
    const double net = Value("project/wnetto");
    ASSERT_GT(net, 0.0);
    Ve()->FindDetail("project/wnetto")->SetValue(-1.0);
    int posted = 0;
    auto count = [&posted](VisualizeMessageEvent& e) {
        ++posted;
        e.Skip();
    };
    wxWindow* window = CurrentPage()->GetParent();
    window->Bind(vtVISUALIZE_MESSAGE, count);
    pagetest::PressEnter(co2Field);
    pagetest::Idle();
    window->Unbind(vtVISUALIZE_MESSAGE, count);
    EXPECT_DOUBLE_EQ(Value("project/wnetto"), net);
    EXPECT_GE(posted, 1);
    EXPECT_FALSE(Ve()->GetChanged());
    EXPECT_FALSE(Panel()->IsProjectChanged());
    EXPECT_EQ(Ve()->GetStatus(), 2);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    EXPECT_DOUBLE_EQ(Value("step/bv.fast.in", anion), 5.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The layered-bed and "after WBA" boxes follow the step's configuration, process and the
// decarbonator as the user changes them, and what they show is what the project stores: a
// blocked two-resin bed is always layered, a compacted one may be, any other is not; "after
// WBA" is open only with a decarbonator and a weak-base vessel of its own, and choosing "WBA"
// or "WBA - SBA" clears it.
TEST_F(VePages, LayeredBedAndAfterWeakBaseFollowTheirSteps)
{
    NewProject("VE", "Layered beds and after WBA");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    const auto radio = [this](int id) { return [this, id] { pagetest::SetChecked(ById(id), true); }; };
    const auto check = [this](int id, bool on)
    { return [this, id, on] { pagetest::SetChecked(ById(id), on); }; };
    const auto choose = [this](int id, const char* entry)
    { return [this, id, entry] { ASSERT_TRUE(pagetest::Choose(ById(id), entry)) << entry; }; };
    const auto both = [](std::function<void()> a, std::function<void()> b)
    {
        return [a, b]
        {
            a();
            b();
        };
    };
    const int layeredC = 10319, afterWba = 10321;
    const struct
    {
        const char* what;
        std::function<void()> act;
        int box;
        bool enabled, checked;
        const char* process; // the cation step's stored process, where the step sets it
    } steps[] = {
        {"WAC / SAC, first process (blocked)", radio(10313), layeredC, false, true, "GG"},
        {"compacted bed", choose(10351, "Counter-current regeneration, compacted bed"), layeredC, true, true,
         "UC"},
        {"compacted bed unlayered", check(layeredC, false), layeredC, true, false, "UC"},
        {"blocked bed again", choose(10351, "Counter-current regeneration, blocked bed"), layeredC, false,
         true, "GG"},
        {"SAC", radio(10311), layeredC, false, false, "GG"},
        {"WBA - SBA with a decarbonator", both(radio(10332), check(10320, true)), afterWba, true, false,
         nullptr},
        {"after WBA ticked", check(afterWba, true), afterWba, true, true, nullptr},
        {"WBA / SBA", radio(10333), afterWba, false, false, nullptr},
        {"WBA - SBA again", radio(10332), afterWba, true, false, nullptr},
        {"no decarbonator", both(check(afterWba, true), check(10320, false)), afterWba, false, false,
         nullptr},
        {"WBA alone", both(both(check(10320, true), check(afterWba, true)), radio(10334)), afterWba, true,
         false, nullptr},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.act();
        pagetest::Idle();
        auto* box = dynamic_cast<wxCheckBox*>(ById(step.box));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->IsEnabled(), step.enabled);
        EXPECT_EQ(box->GetValue(), step.checked);
        const char* key =
            step.box == layeredC ? "arrangement/cap.layered.bed.c" : "arrangement/cap.after.wba";
        EXPECT_EQ(Ve()->FindDetail(key)->GetBoolValue(), step.checked) << key;
        if (step.process)
        {
            EXPECT_EQ(Text("arrangement/cap.process.c"), step.process);
        }
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A line that cannot be designed yet (no run time entered) says why on its page, in the language
// shown: the reason follows a language switch as the page's own words do.
TEST_F(VePages, ReasonTheLineIsNotDesignedFollowsTheLanguage)
{
    NewProject("VE", "Not designed yet");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    // The reason, in each language, and a piece of it in the other language, which must be gone.
    const char* const reasons[][3] = {
        {"en_GB", "The line could not be calculated: Enter the run time or the gross volume per cycle of the line.",
         "Geben Sie"},
        {"de_DE",
         "Die Straße konnte nicht berechnet werden: Geben Sie die Laufzeit oder das Bruttovolumen je Zyklus der "
         "Straße ein.",
         "Enter the run time"},
    };
    for (const auto& [language, reason, foreign] : reasons)
    {
        SCOPED_TRACE(language);
        SwitchLanguage(language);
        pagetest::Idle();
        // A long note is wrapped: its lines read as one text.
        wxString said = pagetest::AllLabels(CurrentPage());
        said.Replace("\n", " ");
        EXPECT_TRUE(said.Contains(wxString::FromUTF8(reason))) << said.utf8_string();
        EXPECT_FALSE(said.Contains(foreign)) << said.utf8_string();
    }
    SwitchLanguage("en_GB");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

} // namespace
