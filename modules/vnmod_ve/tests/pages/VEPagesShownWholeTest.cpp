// A page chosen in the project window stands on screen whole: the page, and every control of it
// not hidden on purpose, is shown; every label, box, button and field is as large as the toolkit
// measures it now that it is on screen, so no text is cut; and the arrangement's radio buttons
// show the configurations the project holds, whichever of each group was made first.
#include "VEPagesFixture.h"

namespace
{

// The windows of `page` shown themselves, under parents shown themselves up to the page.
std::vector<wxWindow*> ShownWindows(wxWindow* page)
{
    std::vector<wxWindow*> shown;
    pagetest::detail::Walk(page, [&](wxWindow* w) {
        for (wxWindow* up = w; up && up != page->GetParent(); up = up->GetParent())
            if (!up->IsShown())
                return;
        shown.push_back(w);
    });
    return shown;
}

// What a user sees cut: a control smaller than it measures on screen. Fields, choices and
// tables are given their widths by the pages; the controls that show their own text are not.
void ExpectNothingCut(wxWindow* page)
{
    for (wxWindow* w : ShownWindows(page))
    {
        const bool ownText = dynamic_cast<wxRadioButton*>(w) || dynamic_cast<wxCheckBox*>(w) ||
                             dynamic_cast<wxStaticText*>(w) || dynamic_cast<wxBitmapButton*>(w);
        if (!ownText)
            continue;
        w->InvalidateBestSize();
        const wxSize best = w->GetBestSize();
        const wxSize size = w->GetSize();
        EXPECT_GE(size.x, best.x) << w->GetClassInfo()->GetClassName() << " \"" << w->GetLabel() << "\"";
        EXPECT_GE(size.y, best.y) << w->GetClassInfo()->GetClassName() << " \"" << w->GetLabel() << "\"";
    }
}

class VePagesShown : public VePages
{
protected:
    // A new line with a polisher, its cation configured by the radio `cation`, run at 50 m3/h
    // for 10 h, so that every page opens.
    void NewLineRunningAtFifty(const char* name, int cation)
    {
        NewFullCompoundLine(name, cation);
        VtPanel* resins = ChoosePage("Resins and regenerants");
        ASSERT_NE(resins, nullptr) << Errors();
        pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "50");
        pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "10");
        pagetest::Idle();
    }
};

TEST_F(VePagesShown, ChosenPagesStandOnScreenWhole)
{
    struct Line
    {
        const char* name;
        int cation; // the cation configuration's radio: 0 for the sample as shipped
    };
    const Line lines[] = {{"sample", 0}, {"weak and strong acid, in one vessel", 10313}, {"strong acid only", 10311}};
    for (const Line& line : lines)
    {
        SCOPED_TRACE(line.name);
        if (line.cation)
            NewLineRunningAtFifty(line.name, line.cation);
        else
            OpenSample("VE");
        ASSERT_NE(Ve(), nullptr);
        for (const char* label : {"Arrangement", "Resins and regenerants", "Plant parameter", "Filter dimensioning",
                                  "Regeneration sequence"})
        {
            SCOPED_TRACE(label);
            VtPanel* chosen = ChoosePage(label);
            ASSERT_NE(chosen, nullptr) << Errors();
            pagetest::Idle();
            EXPECT_TRUE(chosen->IsShownOnScreen());
            const std::vector<wxWindow*> shown = ShownWindows(chosen);
            EXPECT_GT(shown.size(), 10u);
            for (wxWindow* w : shown)
                EXPECT_TRUE(w->IsShownOnScreen()) << w->GetClassInfo()->GetClassName() << " \"" << w->GetLabel() << "\"";
            ExpectNothingCut(chosen);
        }
    }
}

// The sequence page's tabs stand in their order under their titles, and each, brought to the
// front, shows its controls whole, scrolling over all of its content.
TEST_F(VePagesShown, SequenceTabsStandInTheirOrderEachWhole)
{
    struct Line
    {
        const char* name;
        bool polisher;
        std::vector<wxString> titles;
    };
    const Line lines[] = {{"sample", false,
                           {"Regeneration parameter", "Reg. Seq. (Cation)", "Reg. Seq. (Anion)",
                            "Net production and waste water"}},
                          {"with a polisher", true,
                           {"Regeneration parameter", "Reg. Seq. (Cation)", "Reg. Seq. (Anion)", "Reg. Seq. (Polisher)",
                            "Net production and waste water"}}};
    for (const Line& line : lines)
    {
        SCOPED_TRACE(line.name);
        if (line.polisher)
        {
            NewLineRunningAtFifty(line.name, 10312);
            ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
            ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr) << Errors();
        }
        else
            OpenSample("VE");
        VtPanel* page = ChoosePage("Regeneration sequence");
        ASSERT_NE(page, nullptr) << Errors();
        pagetest::Idle();
        auto books = pagetest::FindAll<wxNotebook>(page);
        ASSERT_EQ(books.size(), 1u);
        wxNotebook* book = books.front();
        std::vector<wxString> titles;
        for (std::size_t i = 0; i < book->GetPageCount(); ++i)
            titles.push_back(book->GetPageText(i));
        EXPECT_EQ(titles, line.titles);
        EXPECT_EQ(book->GetSelection(), 0);
        for (std::size_t i = 0; i < book->GetPageCount(); ++i)
        {
            SCOPED_TRACE(titles[i]);
            book->SetSelection(i);
            pagetest::Idle();
            wxWindow* tab = book->GetPage(i);
            EXPECT_TRUE(tab->IsShownOnScreen());
            for (wxWindow* w : ShownWindows(tab))
                EXPECT_TRUE(w->IsShownOnScreen()) << w->GetClassInfo()->GetClassName() << " \"" << w->GetLabel() << "\"";
            ExpectNothingCut(tab);
            auto scrolled = pagetest::FindAll<wxScrolledWindow>(tab);
            ASSERT_FALSE(scrolled.empty());
            wxWindow* content = scrolled.front()->GetChildren().front();
            const wxSize virt = scrolled.front()->GetVirtualSize();
            EXPECT_GE(virt.x, content->GetBestSize().x);
            EXPECT_GE(virt.y, content->GetBestSize().y);
        }
        book->SetSelection(0);
        pagetest::Idle();
    }
}

// The headings of the grids stand in the bold form of the font their plain neighbours show, in
// the language shown.
TEST_F(VePagesShown, GridHeadingsStandInTheBoldFormOfTheirNeighboursFont)
{
    const std::pair<const char*, std::vector<wxString>> cases[] = {
        {"Resins and regenerants", {"Cation step", "Anion step"}},
        {"Plant parameter", {"Cation step", "Anion step"}},
        {"Filter dimensioning", {"Step", "Filter geometry", "Filter compartment"}},
        {"Regeneration sequence",
         {"Velocity", "Cation / Anion", "Regenerants", "Acid Displacing", "Caustic Displacing"}}};
    OpenSample("VE");
    ASSERT_NE(Ve(), nullptr);
    // Each page's headings in English, in German and in English again (the page stays chosen).
    for (const auto& [label, headings] : cases)
    {
        for (const char* language : {"", "de_DE", "en_GB"})
        {
            SCOPED_TRACE(std::string(label) + " " + language);
            wxWindow* page = *language ? CurrentPage() : ChoosePage(label);
            ASSERT_NE(page, nullptr) << Errors();
            if (*language)
                SwitchLanguage(language);
            const auto texts = pagetest::FindAll<wxStaticText>(page);
            for (const wxString& english : headings)
            {
                // The regenerant phases read the translated regenerant and the translated phase.
                const wxString heading = english.StartsWith("Acid ") || english.StartsWith("Caustic ")
                                             ? wxGetTranslation(english.BeforeFirst(' ')) + " " +
                                                   wxGetTranslation(english.AfterFirst(' '))
                                             : wxGetTranslation(english);
                SCOPED_TRACE(heading);
                // Another label may read the same in a language (a plain row label): the heading is
                // the bold one of them.
                const auto found = std::find_if(texts.begin(), texts.end(), [&](wxStaticText* t) {
                    return t->GetLabel() == heading && t->GetFont().GetWeight() == wxFONTWEIGHT_BOLD;
                });
                ASSERT_NE(found, texts.end());
                wxStaticText* bold = *found;
                // A plain label on the same window shows the font the heading is the bold form of.
                const auto plain = std::find_if(texts.begin(), texts.end(), [&](wxStaticText* t) {
                    return t->GetParent() == bold->GetParent() && t->GetFont().GetWeight() == wxFONTWEIGHT_NORMAL;
                });
                ASSERT_NE(plain, texts.end());
                EXPECT_EQ(bold->GetFont(), (*plain)->GetFont().Bold());
                // Nothing of a sequence heading is cut: its least width holds its bold text.
                if (std::string(label) == "Regeneration sequence")
                {
                    EXPECT_GE(bold->GetMinSize().x, bold->GetTextExtent(bold->GetLabel()).x) << "least width";
                }
                // The regenerant phases in the regenerant's colour.
                if (english.StartsWith("Acid "))
                {
                    EXPECT_EQ(bold->GetForegroundColour(), wxColour(204, 34, 0));
                }
                if (english.StartsWith("Caustic "))
                {
                    EXPECT_EQ(bold->GetForegroundColour(), wxColour(0, 51, 153));
                }
            }
        }
    }
}

// The first opening of a new line's arrangement drops the decarbonator for a water without
// carbon dioxide: the box, "after WBA" and the CO2 field show it as soon as the page stands,
// and a water with carbon dioxide keeps them as stored.
TEST_F(VePagesShown, FirstOpeningShowsTheDecarbonatorAsTheWaterLeavesIt)
{
    const std::pair<const char*, Ions> waters[] = {
        {"hard hydrogen carbonate water", {{"ca", "3.5"}, {"mg", "1.5"}, {"na", "1"}, {"cl", "0.5"}, {"so4", "0.5"}, {"hco3", "5"}}},
        {"brackish well water", {{"ca", "2.5"}, {"mg", "1"}, {"na", "1.5"}, {"cl", "1.5"}, {"so4", "1"}, {"hco3", "2.5"}}},
        {"water without alkalinity", {{"ca", "2.5"}, {"mg", "1"}, {"na", "1.5"}, {"cl", "2.5"}, {"so4", "2.5"}}}};
    std::set<bool> seen;
    for (const auto& [name, ions] : waters)
    {
        SCOPED_TRACE(name);
        NewProject("VE", name);
        EnterFeed(ions);
        Ve()->FindDetail("arrangement/cap.use.decarbonater")->SetValue(true);
        // Weak base before strong base, so that "after WBA" is allowed with a decarbonator.
        Ve()->FindDetail("arrangement/cap.config.a")->SetValue(wxString("WBA-SBA"));
        Ve()->FindDetail("arrangement/cap.after.wba")->SetValue(true);
        VtPanel* page = ChoosePage("Arrangement");
        ASSERT_NE(page, nullptr) << Errors();
        pagetest::Idle();
        const bool kept = Ve()->FindDetail("arrangement/cap.use.decarbonater")->GetBoolValue();
        auto* decarbonator = dynamic_cast<wxCheckBox*>(wxWindow::FindWindowById(10320, page));
        auto* afterWba = dynamic_cast<wxCheckBox*>(wxWindow::FindWindowById(10321, page));
        ASSERT_NE(decarbonator, nullptr);
        ASSERT_NE(afterWba, nullptr);
        wxWindow* co2Field = pagetest::FieldAfterLabel(page, "CO2 after Decarbonator:");
        ASSERT_NE(co2Field, nullptr);
        EXPECT_EQ(decarbonator->GetValue(), kept);
        EXPECT_EQ(afterWba->IsEnabled(), kept);
        EXPECT_EQ(afterWba->GetValue(), kept);
        EXPECT_EQ(co2Field->IsEnabled(), kept);
        const DetailData* co2 = Ve()->FindLiquidDetail("liquid/co2.meql", 0);
        ASSERT_NE(co2, nullptr);
        EXPECT_EQ(kept, !(co2->GetDoubleValue() < 0.2)) << co2->GetDoubleValue();
        seen.insert(kept);
    }
    EXPECT_EQ(seen.size(), 2u) << "both a dropped and a kept decarbonator";
}

// Each configuration group shows exactly the configuration stored, also where it is not the
// group's first button, and every button of the group keeps the size of its label.
TEST_F(VePagesShown, ArrangementRadiosShowTheStoredConfigurations)
{
    struct Case
    {
        const char* cation;
        const char* anion;
        const char* polisher;
    };
    const Case cases[] = {{"SAC", "SBA", "SAC"}, {"WAC-SAC", "WBA/SBA", "WAC"}, {"WAC/SAC", "WBA", "SAC"},
                          {"SAC", "WBA-SBA", "WAC"}};
    const std::pair<int, std::pair<char, const char*>> radios[] = {
        {10311, {'C', "SAC"}},     {10312, {'C', "WAC-SAC"}}, {10313, {'C', "WAC/SAC"}},
        {10331, {'A', "SBA"}},     {10332, {'A', "WBA-SBA"}}, {10333, {'A', "WBA/SBA"}},
        {10334, {'A', "WBA"}},     {10341, {'P', "SAC"}},     {10342, {'P', "WAC"}}};
    OpenSample("VE");
    ASSERT_NE(Ve(), nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.cation) + " " + c.anion + " " + c.polisher);
        ASSERT_NE(ChoosePage("Water analysis"), nullptr) << Errors();
        Ve()->FindDetail("arrangement/cap.config.c")->SetValue(wxString(c.cation));
        Ve()->FindDetail("arrangement/cap.config.a")->SetValue(wxString(c.anion));
        Ve()->FindDetail("arrangement/cap.config.p")->SetValue(wxString(c.polisher));
        VtPanel* page = ChoosePage("Arrangement");
        ASSERT_NE(page, nullptr) << Errors();
        pagetest::Idle();
        for (const auto& [id, config] : radios)
        {
            auto* radio = dynamic_cast<wxRadioButton*>(wxWindow::FindWindowById(id, page));
            ASSERT_NE(radio, nullptr) << id;
            const char* stored = config.first == 'C' ? c.cation : config.first == 'A' ? c.anion : c.polisher;
            EXPECT_EQ(radio->GetValue(), wxString(stored) == config.second) << radio->GetLabel();
            radio->InvalidateBestSize();
            EXPECT_EQ(radio->GetSize(), radio->GetBestSize()) << radio->GetLabel();
            EXPECT_EQ(radio->GetMinSize(), wxDefaultSize) << radio->GetLabel() << ": measured, not set";
        }
    }
}

} // namespace

