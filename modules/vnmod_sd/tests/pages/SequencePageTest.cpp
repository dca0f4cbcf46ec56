// The softening regeneration-sequence page in a real project window.
#include "SdPagesFixture.h"

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/statline.h>

#include <functional>
#include <map>

// The resins page asks for the feed water before it is left, switches between a given salt dose
// and a given leakage, and asks before opening the product information; the sequence page takes
// a backwash velocity over the calculated one and the cycle rinse only where it runs.
TEST_F(SdPages, ResinsPageOptionsAndSequenceInputs)
{
    NewProject("SD", "Softener options");
    EnterFeed();
    VtPanel* page = nullptr;
    for (const wxString p : {"Water analysis", "Arrangement", "Resins and regenerants"})
        page = ChoosePage(p);
    ASSERT_NE(page, nullptr);
    ASSERT_DOUBLE_EQ(Value("project/wbrutto"), 0.0);
    // Without a running time there is no volume to treat: the page is not left.
    pagetest::Record().Clear();
    EXPECT_EQ(ChoosePage("Plant parameter"), nullptr);
    EXPECT_EQ(CurrentLabel(), "Resins and regenerants");
    ASSERT_FALSE(pagetest::Record().messages.empty());
    EXPECT_TRUE(pagetest::Record().messages.back().Contains("Feed water specification is missing"));
    SpecifyFeedWater(CurrentPage(), "20", "8");
    EXPECT_DOUBLE_EQ(Value("project/wbrutto"), 160.0);

    // The leakage wanted instead of the salt dose: its field takes input, the dose's not.
    wxWindow* byLeakage = pagetest::FindById(CurrentPage(), 10405);
    ASSERT_NE(byLeakage, nullptr);
    pagetest::SetChecked(byLeakage, true);
    EXPECT_FALSE(Sd()->FindDetail("step/use.rmb", 1)->GetBoolValue());
    EXPECT_TRUE(pagetest::FindById(CurrentPage(), 10406)->IsEnabled());
    EXPECT_FALSE(Field("Specific consumption")->IsEnabled());
    // The leakage the softener can reach follows the water: after the feed's sodium has changed
    // behind the open page, a unit switch takes the range that water gives, in the new unit.
    {
        auto leakageRange = [&]
        {
            auto* v = dynamic_cast<DoubleValidator*>(pagetest::FindById(CurrentPage(), 10406)->GetValidator());
            return v ? std::pair{v->GetMinValue(), v->GetMaxValue()} : std::pair{0.0, 0.0};
        };
        const auto gel = leakageRange();
        ASSERT_LT(gel.first, gel.second);
        std::map<std::pair<long, std::string>, double> kept;
        for (long liquid : {0L, 1L})
            for (const char* name : {"liquid/na", "liquid/na.meql", "liquid/na.orig"})
                if (DetailData* d = Sd()->FindLiquidDetail(name, liquid))
                {
                    kept[{liquid, name}] = d->GetDoubleValue();
                    d->SetValue(4.0 * d->GetDoubleValue());
                }
        ASSERT_FALSE(kept.empty());
        SwitchUnits("us");
        const auto us = leakageRange();
        SwitchUnits("iso");
        const auto salty = leakageRange();
        EXPECT_NE(salty, gel);
        EXPECT_LT(salty.first, salty.second);
        EXPECT_NEAR(us.first, UnitSystemManager::FromISO("meq/l", "us", salty.first), 1e-9);
        EXPECT_NEAR(us.second, UnitSystemManager::FromISO("meq/l", "us", salty.second), 1e-9);
        for (const auto& [at, value] : kept)
            Sd()->FindLiquidDetail(at.second, at.first)->SetValue(value);
        SwitchUnits("us");
        SwitchUnits("iso");
        EXPECT_EQ(leakageRange(), gel);
    }
    // A leakage is shown in five significant digits, however small.
    {
        auto* v = dynamic_cast<DoubleValidator*>(pagetest::FindById(CurrentPage(), 10406)->GetValidator());
        ASSERT_NE(v, nullptr);
        const double typed = v->GetMinValue() + 0.3141592653 * (v->GetMaxValue() - v->GetMinValue());
        pagetest::TypeAndEnter(pagetest::FindById(CurrentPage(), 10406), wxString::Format("%.10f", typed));
        pagetest::Idle();
        wxString digits = pagetest::Shown(pagetest::FindById(CurrentPage(), 10406));
        digits.Replace(".", "");
        digits.Replace(",", "");
        while (digits.StartsWith("0"))
            digits.Remove(0, 1);
        EXPECT_EQ(digits.length(), 5u) << pagetest::Shown(pagetest::FindById(CurrentPage(), 10406)) << " for " << typed;
    }
    pagetest::SetChecked(pagetest::FindById(CurrentPage(), 10404), true);
    EXPECT_TRUE(Sd()->FindDetail("step/use.rmb", 1)->GetBoolValue());
    EXPECT_TRUE(Field("Specific consumption")->IsEnabled());

    // At either end of the salt dose the calculated leakage, shown rounded, does not hold the
    // page (the counter-current catalogue range is 60 to 250 g/l).
    for (const char* dose : {"250", "60"})
    {
        pagetest::TypeAndEnter(Field("Specific consumption"), dose);
        EXPECT_TRUE(CurrentPage()->Validate()) << dose;
    }
    pagetest::TypeAndEnter(Field("Specific consumption"), "120");

    // The safety factor is the resin's own input here too.
    pagetest::TypeAndEnter(Field("Safety factor"), "1.3");
    EXPECT_DOUBLE_EQ(Value("compcomp/sf", 1, 1, 1, 1), 1.3);

    // The regenerant's temperature is no input of this page: no row names it, and the
    // calculation keeps the catalogue's figure for the salt.
    {
        EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "Regenerant temperature"), nullptr);
        const DetailData warmth = Settings::GetSetting("SD", "reg.temp.init", "NaCl", "-", "-");
        ASSERT_TRUE(warmth.IsOk());
        ASSERT_EQ(Text("step/rm", 1), "NaCl");
        EXPECT_DOUBLE_EQ(Value("step/reg.temp", 1), warmth.GetDoubleValue());
    }

    // Product information: asked first; "No" keeps the project window.
    wxWindow* resin = pagetest::FindById(CurrentPage(), 10401);
    ASSERT_NE(resin, nullptr);
    wxWindow* info = nullptr;
    bool after = false;
    for (wxWindow* sibling : resin->GetParent()->GetChildren())
    {
        if (sibling == resin)
            after = true;
        else if (after && dynamic_cast<wxBitmapButton*>(sibling))
        {
            info = sibling;
            break;
        }
    }
    ASSERT_NE(info, nullptr);
    pagetest::Record().Clear();
    pagetest::Record().answer = wxNO;
    pagetest::Click(info);
    ASSERT_FALSE(pagetest::Record().messages.empty());
    EXPECT_TRUE(pagetest::Record().messages.back().Contains("Prodivo"));
    // A step without a resin chosen asks all the same (and would name no product).
    auto* resinChoice = dynamic_cast<wxChoice*>(resin);
    ASSERT_NE(resinChoice, nullptr);
    const int chosen = resinChoice->GetSelection();
    resinChoice->SetSelection(wxNOT_FOUND);
    pagetest::Record().Clear();
    pagetest::Click(info);
    EXPECT_FALSE(pagetest::Record().messages.empty()) << "no resin chosen";
    resinChoice->SetSelection(chosen);

    // The sequence: a backwash velocity typed over the calculated one is kept as the input.
    ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
    auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
    ASSERT_FALSE(books.empty());
    books.front()->SetSelection(1);
    pagetest::Idle();
    wxWindow* backwash = FieldAfter(CurrentPage(), "Backwash", 0);
    ASSERT_NE(backwash, nullptr);
    const double wasteBefore = Value("step/vol.waste", 1);
    const double bwVolume = Value("stepcomp/vol.bw", 1, -1, -1, 1);
    pagetest::TypeAndEnter(backwash, "8");
    EXPECT_DOUBLE_EQ(Value("stepcomp/v.bw.in", 1, -1, -1, 1), 8.0);
    EXPECT_DOUBLE_EQ(Value("stepcomp/v.bw", 1, -1, -1, 1), 8.0);
    // The same backwash time at 8 instead of about 13.7 m/h: less backwash water, less waste.
    EXPECT_LT(Value("stepcomp/vol.bw", 1, -1, -1, 1), bwVolume);
    EXPECT_NEAR(Value("step/vol.waste", 1), wasteBefore - (bwVolume - Value("stepcomp/vol.bw", 1, -1, -1, 1)), 1e-6);

    // The cycle rinse is entered only where it runs.
    wxWindow* cycleFlow = FieldAfter(CurrentPage(), "Cycle rinse", 1);
    ASSERT_NE(cycleFlow, nullptr);
    EXPECT_FALSE(cycleFlow->IsEnabled());
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    pagetest::SetChecked(pagetest::FindById(CurrentPage(), 10430), true);
    EXPECT_TRUE(Sd()->FindDetail("step/cyclerinse", 1)->GetBoolValue());
    ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
    books = pagetest::FindAll<wxNotebook>(CurrentPage());
    books.front()->SetSelection(1);
    pagetest::Idle();
    EXPECT_TRUE(FieldAfter(CurrentPage(), "Cycle rinse", 1)->IsEnabled());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// What the engineer typed for the filter and the regeneration sequence stays when the line is
// laid out again over its steps: leaving the arrangement page unchanged must not put the
// catalogue's inert bed, freeboard and settling time back behind the user's back, nor into the
// saved project.
TEST_F(SdPages, PassingTheArrangementPageKeepsTheFilterAndSequenceEntries)
{
    NewProject("SD", "Entries kept");
    EnterFeed();
    VtPanel* page = WalkTo("Arrangement");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(pagetest::Choose(pagetest::FindById(page, 10319), "Counter-current regeneration, compacted bed"));
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
    pagetest::TypeAndEnter(Field("Cycle time"), "8");
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    ASSERT_NE(Field("Bed depth (inert)"), nullptr);
    ASSERT_NE(Field("Freeboard"), nullptr);
    pagetest::TypeAndEnter(Field("Bed depth (inert)"), "150");
    pagetest::TypeAndEnter(Field("Freeboard"), "650");
    ASSERT_DOUBLE_EQ(Value("compartment/sh.inert", 1, 1, 1), 150.0);
    ASSERT_DOUBLE_EQ(Value("compartment/h.fb.in", 1, 1, 1), 650.0);
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    VtTextCtrl* settling = SettlingTimeOnTheSequencePage();
    ASSERT_NE(settling, nullptr);
    pagetest::TypeAndEnter(settling, "7");
    ASSERT_DOUBLE_EQ(Value("stepcomp/t.set", 1, -1, -1, 1), 7.0);
    const double volume = Value("compcomp/vol", 1, 1, 1, 1);

    // Through the arrangement page and back: leaving it lays the line out over its steps.
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    EXPECT_DOUBLE_EQ(Value("compartment/sh.inert", 1, 1, 1), 150.0);
    EXPECT_DOUBLE_EQ(Value("compartment/h.fb.in", 1, 1, 1), 650.0);
    EXPECT_NEAR(Number(Field("Bed depth (inert)")), 150.0, 1e-9);
    EXPECT_NEAR(Number(Field("Freeboard")), 650.0, 1e-9);
    EXPECT_DOUBLE_EQ(Value("stepcomp/t.set", 1, -1, -1, 1), 7.0);
    EXPECT_NEAR(Value("compcomp/vol", 1, 1, 1, 1), volume, volume * 1e-9);
    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    EXPECT_DOUBLE_EQ(Value("compartment/sh.inert", 1, 1, 1), 150.0);
    EXPECT_DOUBLE_EQ(Value("compartment/h.fb.in", 1, 1, 1), 650.0);
    EXPECT_DOUBLE_EQ(Value("stepcomp/t.set", 1, -1, -1, 1), 7.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

TEST_F(SdPages, SequenceEntrySurvivesPlainSwitchesAndIsSetUpAgainAfterReshapingOnes)
{
    struct Case
    {
        int id;
        const char* what;
        bool setUpAgain;
    };
    const int step = 1, component = 1;
    int tried = 0;
    for (const Case& c : {Case{10430, "cycle rinse", true}, Case{10415, "progressive", true},
                          Case{10403, "neutralisation", false}, Case{10420, "dilution with treated water", false},
                          Case{10425, "backwash with treated water", false}, Case{-1, "safety factor", false}})
    {
        SCOPED_TRACE(c.what);
        NewProject("SD", c.what);
        EnterFeed();
        ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
        auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
        ASSERT_EQ(books.size(), 1u);
        books.front()->SetSelection(1);
        pagetest::Idle();
        auto* settling = dynamic_cast<VtTextCtrl*>(pagetest::FindByName(books.front()->GetPage(1), "stepcomp/t.set"));
        ASSERT_NE(settling, nullptr);
        const double typed = Value("stepcomp/t.set", step, -1, -1, component) + 7.0;
        pagetest::TypeAndEnter(settling, wxString::FromCDouble(typed));
        pagetest::Idle();
        ASSERT_DOUBLE_EQ(Value("stepcomp/t.set", step, -1, -1, component), typed);

        VtPanel* resins = ChoosePage("Resins and regenerants");
        ASSERT_NE(resins, nullptr);
        if (c.id < 0)
        {
            const double factor = Value("compcomp/sf", 1, 1, 1, 1) + 0.1;
            pagetest::TypeAndEnter(Field("Safety factor"), wxString::FromCDouble(factor));
            pagetest::Idle();
            ASSERT_NEAR(Value("compcomp/sf", 1, 1, 1, 1), factor, 1e-9);
        }
        else
        {
            auto* box = dynamic_cast<wxCheckBox*>(pagetest::FindById(resins, c.id));
            if (!box || !box->IsEnabled()) // not every line has every switch
                continue;
            pagetest::SetChecked(box, !box->GetValue());
            pagetest::Idle();
        }
        ++tried;
        for (const char* page : {"Plant parameter", "Filter dimensioning", "Regeneration sequence"})
            ASSERT_NE(ChoosePage(page), nullptr) << page;
        if (c.setUpAgain)
            EXPECT_NE(Value("stepcomp/t.set", step, -1, -1, component), typed);
        else
            EXPECT_DOUBLE_EQ(Value("stepcomp/t.set", step, -1, -1, component), typed);
    }
    EXPECT_GE(tried, 5);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Enter in a sequence input as it shows calculates and shows the tabs again, but marks nothing
// and keeps the status and the highest status the project reached; a changed value marks the
// project changed and keeps the highest status.
TEST_F(SdPages, SequenceEnterMarksAndSetsTheStatusOnlyWhenAValueChanged)
{
    ASSERT_NE(OpenSample("SD"), 0);
    for (const wxString& page : kPages)
        ASSERT_NE(ChoosePage(page), nullptr) << page.utf8_string();
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    const long high = Sd()->GetHighStatus();
    ASSERT_GT(high, 6);
    VtTextCtrl* settling = SettlingTimeOnTheSequencePage();
    ASSERT_NE(settling, nullptr);
    DetailData* result = Sd()->FindDetail("compcomp/il", 1, 1, 1, 1);
    ASSERT_NE(result, nullptr);
    ExpectAnUnchangedEnterOnlyCalculates(settling, *result);
    EXPECT_EQ(Sd()->GetHighStatus(), high);
    // The page has just calculated: an Enter that changed nothing leaves no calculation pending,
    // whatever was pending before, and the window stays as it was.
    const long status = Sd()->GetStatus();
    Sd()->SetChanged(true);
    Panel()->GetMetaProject().SetIsChanged(false);
    pagetest::PressEnter(settling);
    pagetest::Idle();
    EXPECT_FALSE(Sd()->GetChanged());
    EXPECT_FALSE(Panel()->IsProjectChanged());
    EXPECT_EQ(Sd()->GetStatus(), status);
    const EnterEffect changed = EnterIn(settling, wxString::Format("%g", Number(settling) + 5.0), *result);
    EXPECT_TRUE(changed.marked);
    EXPECT_TRUE(Panel()->IsProjectChanged());
    EXPECT_TRUE(changed.calculated);
    EXPECT_EQ(Sd()->GetStatus(), 6);
    EXPECT_EQ(Sd()->GetHighStatus(), high);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// After a language switch the sequence page reads as one made in the new language: the tab
// titles, the parameters, the net production with its waste water and the final water with its
// notes and the copy button's tip; the step tabs keep their own labels (not compared here).
TEST_F(SdPages, SequencePageSwitchedToGermanReadsAsOneMadeInGerman)
{
    ASSERT_NE(OpenSample("SD"), 0);
    for (const wxString& page : kPages)
        ASSERT_NE(ChoosePage(page), nullptr) << page.utf8_string();
    struct Shown
    {
        std::vector<wxString> titles, labels, tips;
        // The step tabs' own texts, which keep the language the tab was built in.
        std::vector<wxString> stepLabels;
    };
    const auto shown = [this] {
        Shown s;
        auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
        if (books.size() != 1u)
            return s;
        for (size_t tab = 0; tab < books.front()->GetPageCount(); ++tab)
        {
            wxWindow* page = books.front()->GetPage(tab);
            s.titles.push_back(books.front()->GetPageText(tab));
            const bool stepTab = page->GetId() == 10720 || page->GetId() == 10721;
            s.labels.push_back(stepTab ? wxString() : pagetest::AllLabels(page));
            if (stepTab)
                s.stepLabels.push_back(pagetest::AllLabels(page));
            wxString tips;
            for (wxWindow* w : pagetest::FindAll<wxWindow>(page))
                if (!w->GetToolTipText().empty())
                    tips += w->GetToolTipText() + "\n";
            s.tips.push_back(tips);
        }
        return s;
    };
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    const Shown english = shown();
    ASSERT_EQ(english.titles.size(), 4u);
    EXPECT_TRUE(english.labels[2].Contains("Cations\n"));
    EXPECT_TRUE(english.labels[2].Contains("Regenerants\n"));
    EXPECT_TRUE(english.labels[3].Contains("Note: \n"));
    EXPECT_EQ(english.tips[3], "Copy water analysis of final product\n");
    SwitchLanguage("de_DE");
    const Shown switched = shown();
    // As the engineer sees it at 1280 x 800, in German and in US units.
    Window()->SetSize(0, 0, 1280, 800);
    SwitchUnits("us");
    if (auto books = pagetest::FindAll<wxNotebook>(CurrentPage()); books.size() == 1u)
        for (size_t tab = 0; tab < books.front()->GetPageCount(); ++tab)
        {
            books.front()->SetSelection(tab);
            pagetest::Idle();
            EXPECT_TRUE(Screenshot(wxString::Format("regeneration-sequence-switched-de-us-%zu", tab).ToStdString()));
        }
    SwitchUnits("iso");
    ASSERT_NE(ChoosePage(wxGetTranslation("Plant overview")), nullptr);
    ASSERT_NE(ChoosePage(wxGetTranslation("Regeneration sequence")), nullptr);
    const Shown made = shown();
    SwitchLanguage("en_GB");
    ASSERT_EQ(made.titles.size(), english.titles.size());
    EXPECT_EQ(switched.titles, made.titles);
    EXPECT_EQ(made.titles[2], "Nettoproduktion und Abwasser");
    for (size_t tab = 0; tab < made.labels.size(); ++tab)
    {
        EXPECT_EQ(switched.labels[tab], made.labels[tab]) << tab;
        EXPECT_EQ(switched.tips[tab], made.tips[tab]) << tab;
    }
    EXPECT_TRUE(made.labels[2].Contains("Kationen\n"));
    EXPECT_TRUE(made.labels[3].Contains("Hinweis: \n"));
    // The step tab reads as it was built until the page is built again in the new language.
    ASSERT_EQ(english.stepLabels.size(), 1u);
    EXPECT_EQ(switched.stepLabels, english.stepLabels);
    ASSERT_EQ(made.stepLabels.size(), 1u);
    EXPECT_TRUE(english.stepLabels[0].Contains("Backwash\n"));
    EXPECT_TRUE(english.stepLabels[0].Contains("Total waste water:\n"));
    EXPECT_TRUE(made.stepLabels[0].Contains("Abwasser gesamt:\n"));
    EXPECT_EQ(made.tips[3], "Wasseranalyse des Endprodukts kopieren\n");
    // Back in English the page reads as it did.
    EXPECT_EQ(shown().labels, english.labels);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The sequence page's tabs follow the arrangement as the page is made: one step, both steps each
// on its tab, both steps of a layered bed on one tab, and the final water only for the kinds that
// have one; a page without it changes language and units as any other.
TEST_F(SdPages, SequenceTabsFollowTheArrangement)
{
    NewProject("SD", "Sequence tabs");
    EnterFeed();
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
    pagetest::TypeAndEnter(Field("Cycle time"), "8");
    const auto tabs = [this] {
        std::vector<std::pair<wxString, int>> shown;
        auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
        if (books.size() == 1u)
            for (size_t tab = 0; tab < books.front()->GetPageCount(); ++tab)
                shown.emplace_back(books.front()->GetPageText(tab), books.front()->GetPage(tab)->GetId());
        return shown;
    };
    using Tabs = std::vector<std::pair<wxString, int>>;
    const struct
    {
        const char* name;
        std::function<void()> arrange;
        Tabs expected;
        bool walk = true; // through the pages before (the arrangement page lays the kind out again)
    } cases[] = {
        {"one step", [] {},
         {{"Regeneration parameter", 10710}, {"Regeneration Softening", 10720},
          {"Net production and waste water", 10730}, {"Final water analysis", 10730}}},
        {"both steps",
         [this] {
             pagetest::SetChecked(pagetest::FindById(ChoosePage("Arrangement"), 10311), true);
             ChoosePage("Resins and regenerants");
         },
         {{"Regeneration parameter", 10710}, {"Regeneration Dealkalization", 10720},
          {"Regeneration Softening", 10721}, {"Net production and waste water", 10730},
          {"Final water analysis", 10730}}},
        {"layered bed, stored",
         [this] {
             Sd()->FindDetail("arrangement/ds.layered.bed")->SetValue(true);
             Sd()->FindDetail("arrangement/ds.use.decarbonator")->SetValue(false);
             Sd()->FindDetail("arrangement/ds.downstream.decarb")->SetValue(false);
             ASSERT_TRUE(Save());
             ASSERT_NE(Reopen(), nullptr);
         },
         {{"Regeneration parameter", 10710}, {"Regeneration sequence", 10720},
          {"Net production and waste water", 10730}, {"Final water analysis", 10730}}},
        // A kind stored in small letters is no kind with a final water.
        {"kind in small letters",
         [this] {
             ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
             Sd()->FindDetail("arrangement/ds.type")->SetValue(wxString("ds"));
         },
         {{"Regeneration parameter", 10710}, {"Regeneration sequence", 10720},
          {"Net production and waste water", 10730}},
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(c.arrange());
        ASSERT_NE(c.walk ? WalkTo("Regeneration sequence") : ChoosePage("Regeneration sequence"), nullptr);
        EXPECT_EQ(tabs(), c.expected);
    }
    SwitchLanguage("de_DE");
    SwitchUnits("us");
    EXPECT_EQ(tabs().back().first, "Nettoproduktion und Abwasser");
    SwitchUnits("iso");
    SwitchLanguage("en_GB");
    EXPECT_EQ(tabs().back().first, "Net production and waste water");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Each step's injection velocity is held to the smallest the catalogue allows for the step's
// process, in the units shown: after a switch to US units the limit is the same velocity in the
// new unit.
TEST_F(SdPages, InjectionVelocitiesKeepTheCataloguesSmallestInEveryUnit)
{
    NewProject("SD", "Injection limits");
    EnterFeed();
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
    pagetest::TypeAndEnter(Field("Cycle time"), "8");
    pagetest::SetChecked(pagetest::FindById(ChoosePage("Arrangement"), 10311), true); // both steps
    ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
    auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
    ASSERT_EQ(books.size(), 1u);
    const auto smallest = [this](const char* processKey) {
        wxString process = Text(processKey);
        if (process.empty() || process == "-")
            process = "GS";
        // Every process a step can have holds its own row.
        const DetailData d = Settings::GetSetting("SD", "v.in.init", "-", "-", process.ToStdString());
        EXPECT_TRUE(d.IsOk() && d.HasMinValue()) << process;
        return d.IsOk() && d.HasMinValue() ? d.GetMinValue() : 0.0;
    };
    const struct
    {
        int tab;
        const char* process;
    } steps[] = {{1, "arrangement/ds.process.d"}, {2, "arrangement/ds.process.s"}};
    for (const char* system : {"iso", "us", "iso"})
    {
        SwitchUnits(system);
        for (const auto& s : steps)
        {
            SCOPED_TRACE(testing::Message() << system << " tab " << s.tab);
            ASSERT_EQ(books.front()->GetPage(s.tab)->GetId(), 10719 + s.tab);
            wxWindow* velocity = pagetest::FindByName(books.front()->GetPage(s.tab), "stepcomp/v.in1");
            ASSERT_NE(velocity, nullptr);
            const double iso = smallest(s.process);
            ASSERT_GT(iso, 0.0);
            EXPECT_NEAR(pagetest::MinimumOf(velocity), UnitSystemManager::FromISO("m/h", system, iso), 1e-9);
        }
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Opening the sequence page raises a lower status to the page's own and never lowers a higher
// one; how far the project was set up stays either way.
TEST_F(SdPages, OpeningTheSequencePageRaisesTheStatusToItsOwnOnly)
{
    ASSERT_NE(OpenSample("SD"), 0);
    for (const wxString& page : kPages)
        ASSERT_NE(ChoosePage(page), nullptr) << page.utf8_string();
    const long high = Sd()->GetHighStatus();
    ASSERT_GT(high, 7);
    for (const auto& [before, after] : {std::pair{7L, 7L}, std::pair{3L, 6L}})
    {
        SCOPED_TRACE(before);
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        Sd()->SetStatus(before);
        ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
        EXPECT_EQ(Sd()->GetStatus(), after);
        EXPECT_EQ(Sd()->GetHighStatus(), high);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The sequence page's tabs show results beside the few inputs: a result below 0 is marked where
// it stands, one above the field's range is not marked.
TEST_F(SdPages, SequenceResultsBelowZeroAreMarked)
{
    ASSERT_NE(OpenSample("SD"), 0);
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    const wxColour below(128, 192, 255), above(255, 160, 144);
    enum Group { Step, StepComp, CompComp, Plant };
    const struct
    {
        int tab;
        const char* detail;
        Group group;
        double value;
        bool marked;
    } cases[] = {
        {10710, "step/rmb", Step, -5.0, true},
        {10710, "step/rmb", Step, 120.0, false},
        {10710, "step/konz.d", Step, -1.0, true},
        {10710, "step/rb1", Step, -0.5, true},
        {10710, "step/vol.a1", Step, 2000000.0, false},
        {10710, "step/vol.brine1", Step, -3.0, true},
        {10710, "compcomp/vol.total", CompComp, -10.0, true},
        {10720, "stepcomp/q.bw", StepComp, -1.0, true},
        {10720, "stepcomp/vol.ww", StepComp, -0.2, true},
        {10720, "step/konz.a1", Step, -2.0, true},
        {10720, "step/vol.waste", Step, -4.0, true},
        {10720, "step/vol.waste", Step, 4.0, false},
        {10730, "project/wnetto", Plant, -1.0, true},
        {10730, "step/m.cl", Step, -1.0, true},
    };
    // The sample's one step: filter, compartment and resin 1.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.detail) + " " + std::to_string(c.value));
        wxWindow* tab = pagetest::FindById(CurrentPage(), c.tab);
        ASSERT_NE(tab, nullptr);
        DetailData* d = nullptr;
        switch (c.group)
        {
        case Step: d = Sd()->FindDetail(c.detail, 1); break;
        case StepComp: d = Sd()->FindDetail(c.detail, 1, -1, -1, 1); break;
        case CompComp: d = Sd()->FindDetail(c.detail, 1, 1, 1, 1); break;
        case Plant: d = Sd()->FindDetail(c.detail); break;
        }
        ASSERT_NE(d, nullptr);
        d->SetValue(c.value);
        CurrentPage()->TransferDetailsToWindow();
        // The net production tab's figures carry no name: they are found through their bindings.
        ASSERT_NE(ShownDetailPage(), nullptr);
        auto* field = c.tab == 10730 ? ShownDetailPage()->FindField(c.detail, c.group == Plant ? -1 : 1)
                                     : dynamic_cast<VtTextCtrl*>(pagetest::FindByName(tab, c.detail));
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(tab->IsDescendant(field));
        EXPECT_EQ(field->GetBackgroundColour() == below, c.marked);
        EXPECT_NE(field->GetBackgroundColour(), above);
    }
}

// The second dilution's injection: its velocity is marked only below the catalogue's smallest
// injection velocity, however high it is; its time is marked below the least injection time and
// above 9999 minutes.
TEST_F(SdPages, SecondInjectionIsMarkedOnlyOutsideItsOwnLimits)
{
    ASSERT_NE(OpenSample("SD"), 0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    Sd()->FindDetail("step/progressive", 1)->SetValue(true);
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    wxWindow* tab = pagetest::FindById(CurrentPage(), 10720);
    ASSERT_NE(tab, nullptr);
    const wxColour below(128, 192, 255), above(255, 160, 144);
    const struct
    {
        const char* detail;
        double value;
        bool belowMarked, aboveMarked;
    } cases[] = {
        {"stepcomp/v.in2", -1.0, true, false},
        {"stepcomp/v.in2", 2000000.0, false, false},
        {"stepcomp/t.in2", 20000.0, false, true},
        {"stepcomp/t.in2", -1.0, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.detail) + " " + std::to_string(c.value));
        DetailData* d = Sd()->FindDetail(c.detail, 1, -1, -1, 1);
        ASSERT_NE(d, nullptr);
        d->SetValue(c.value);
        CurrentPage()->TransferDetailsToWindow();
        auto* field = dynamic_cast<VtTextCtrl*>(pagetest::FindByName(tab, c.detail));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->GetBackgroundColour() == below, c.belowMarked);
        EXPECT_EQ(field->GetBackgroundColour() == above, c.aboveMarked);
    }
}

// The injection times are shown only, yet they name their limits in the status bar as the inputs
// do; the other shown figures name none.
TEST_F(SdPages, InjectionTimesNameTheirLimitsInTheStatusBar)
{
    ASSERT_NE(OpenSample("SD"), 0);
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    wxWindow* tab = pagetest::FindById(CurrentPage(), 10720);
    ASSERT_NE(tab, nullptr);
    const struct
    {
        const char* detail;
        bool named;
    } cases[] = {{"stepcomp/t.in1", true}, {"stepcomp/v.in1", true}, {"stepcomp/q.in1", false},
                 {"stepcomp/vol.in1", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.detail);
        auto* field = dynamic_cast<VtTextCtrl*>(pagetest::FindByName(tab, c.detail));
        ASSERT_NE(field, nullptr);
        auto* validator = dynamic_cast<Validator*>(field->GetValidator());
        ASSERT_NE(validator, nullptr);
        EXPECT_EQ(validator->GetStatusBar() != nullptr, c.named);
    }
}

// The net production stands in a grid without gaps, in fields 110 wide; the waste water and the
// regenerants in fields 80 wide, or as wide as the longest six-digit figure needs where that is
// more; the regenerant's name in a field of the toolkit's own width. With both steps the second
// step's net production has a column of its own. The regenerant table's empty cells of its head
// and unit row are empty texts.
TEST_F(SdPages, NetProductionTabSizesItsGridAndFields)
{
    const auto check = [this](bool twoSteps) {
        wxWindow* tab = pagetest::FindById(CurrentPage(), 10730);
        ASSERT_NE(tab, nullptr);
        auto* measure = new wxTextCtrl(tab, wxID_ANY);
        const int figure = measure->GetSizeFromTextSize(measure->GetTextExtent("0.0000123456").x).x;
        measure->Destroy();
        // The tab's figures carry no window name; they are found through their bindings.
        ASSERT_NE(ShownDetailPage(), nullptr);
        for (VtTextCtrl* f : pagetest::FindAll<VtTextCtrl>(tab))
            EXPECT_TRUE(f->GetName().empty()) << f->GetName();
        const auto field = [&](const char* detail, int step = -1) -> wxWindow* {
            VtTextCtrl* f = ShownDetailPage()->FindField(detail, step);
            return f && tab->IsDescendant(f) ? f : nullptr;
        };
        const struct
        {
            const char* detail;
            int step; // -1: the plant's
            int width;
        } cases[] = {{"project/wnetto", -1, 110}, {"project/qnetto", -1, 110}, {"step/m.th", 1, 80},
                     {"step/c.other.a", 1, 80},   {"step/m.neutral", 1, 80},   {"step/rb.spec", 1, 80},
                     {"step/wnetto", 2, 110},     {"step/qnetto", 2, 110},     {"step/rb.neutral", 2, 80}};
        for (const auto& c : cases)
        {
            if (c.step == 2 && !twoSteps)
                continue;
            SCOPED_TRACE(std::string(c.detail) + " " + std::to_string(c.step));
            wxWindow* f = field(c.detail, c.step);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->GetMinSize().x, c.width == 80 ? std::max(f->FromDIP(80), figure) : f->FromDIP(c.width));
        }
        auto* grid = dynamic_cast<wxFlexGridSizer*>(field("project/wnetto")->GetContainingSizer());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetCols(), twoSteps ? 5 : 3);
        EXPECT_EQ(grid->GetHGap(), 0);
        EXPECT_EQ(grid->GetVGap(), 0);
        // Both boxes lay out side by side; the waste water's column holds the tables over a spacer,
        // the note, the regenerants and a closing spacer, the cation table two spacers below it.
        wxSizer* content = field("project/wnetto")->GetParent()->GetSizer();
        ASSERT_NE(content, nullptr);
        ASSERT_EQ(content->GetItemCount(), 2u);
        std::vector<wxStaticBoxSizer*> boxes;
        for (size_t i = 0; i < 2; ++i)
            boxes.push_back(dynamic_cast<wxStaticBoxSizer*>(content->GetItem(i)->GetSizer()));
        for (wxStaticBoxSizer* box : boxes)
        {
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->GetOrientation(), wxHORIZONTAL) << box->GetStaticBox()->GetLabel();
        }
        ASSERT_EQ(boxes[1]->GetItemCount(), 1u);
        wxSizer* column = boxes[1]->GetItem(size_t{0})->GetSizer();
        ASSERT_NE(column, nullptr);
        const auto isSpacer = [](wxSizerItem* item) { return item->IsSpacer() && item->GetSize() == wxSize(5, 5); };
        ASSERT_EQ(column->GetItemCount(), 5u);
        EXPECT_TRUE(isSpacer(column->GetItem(1)));
        EXPECT_TRUE(isSpacer(column->GetItem(4)));
        wxSizer* tables = column->GetItem(size_t{0})->GetSizer();
        ASSERT_NE(tables, nullptr);
        wxSizer* cations = tables->GetItem(size_t{0})->GetSizer();
        ASSERT_NE(cations, nullptr);
        ASSERT_EQ(cations->GetItemCount(), 3u);
        EXPECT_TRUE(isSpacer(cations->GetItem(1)));
        EXPECT_TRUE(isSpacer(cations->GetItem(2)));
        // The regenerant table's head leaves its second column, and its unit row its first, an
        // empty text.
        wxSizer* regenerants = column->GetItem(3)->GetSizer();
        ASSERT_NE(regenerants, nullptr);
        for (size_t cell : {size_t{1}, size_t{4}})
        {
            SCOPED_TRACE("regenerant table cell " + std::to_string(cell));
            auto* text = dynamic_cast<wxStaticText*>(regenerants->GetItem(cell)->GetWindow());
            ASSERT_NE(text, nullptr);
            EXPECT_TRUE(text->GetLabel().empty());
        }
        int names = 0;
        for (wxTextCtrl* t : pagetest::FindAll<wxTextCtrl>(tab))
            if (!dynamic_cast<VtTextCtrl*>(t))
            {
                ++names;
                EXPECT_EQ(t->GetMinSize().x, wxDefaultCoord) << t->GetValue();
            }
        EXPECT_EQ(names, twoSteps ? 2 : 1);
    };

    OnTheSequencePagesOfOneAndOfBothSteps("Net production of both steps", check);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The regeneration-parameter tab gives all its fields one width: the widest of 110 pixels, the
// first step's resin name and the second step's resin type, as a text field needs it. Each
// step's regenerant stretches over its column, and the two dilution heads share their cell.
TEST_F(SdPages, RegenerationParameterTabGivesAllFieldsTheWidthOfTheWidestResinText)
{
    const auto check = [this](bool twoSteps) {
        wxWindow* tab = pagetest::FindById(CurrentPage(), 10710);
        ASSERT_NE(tab, nullptr);
        Project* project = ModuleProject();
        ASSERT_NE(project, nullptr);
        const int steps = twoSteps ? 2 : 1;
        auto* measure = new wxTextCtrl(tab, wxID_ANY);
        int width = tab->FromDIP(110);
        // Each step's resin is the first component of its first compartment and filter.
        for (int s = 1; s <= steps; ++s)
        {
            const DetailData* d = project->FindDetail(s == 1 ? "compcomp/resin.name" : "compcomp/resin.type", s, 1, 1, 1);
            ASSERT_NE(d, nullptr) << s;
            width = std::max(width, measure->GetSizeFromTextSize(measure->GetTextExtent(d->GetStringValue()).x).x);
        }
        measure->Destroy();
        std::vector<wxTextCtrl*> texts;
        const std::vector<wxTextCtrl*> fields = pagetest::FindAll<wxTextCtrl>(tab);
        ASSERT_FALSE(fields.empty());
        for (wxTextCtrl* f : fields)
        {
            EXPECT_EQ(f->GetMinSize().x, width) << f->GetName() << " " << f->GetValue();
            if (!dynamic_cast<VtTextCtrl*>(f))
                texts.push_back(f);
        }
        // The resin names first, then the regenerants, a step each.
        ASSERT_EQ(texts.size(), 2u * steps);
        EXPECT_EQ(texts.front()->GetValue(), project->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->GetStringValue());
        wxSizer* content = fields.front()->GetParent()->GetSizer();
        ASSERT_NE(content, nullptr);
        const auto stretched = [&](wxWindow* w) {
            wxSizer* cell = w->GetContainingSizer();
            ASSERT_NE(cell, nullptr);
            wxSizerItem* item = cell->GetItem(w);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->GetProportion(), 1) << w->GetName();
            wxSizerItem* inGrid = content->GetItem(cell, true);
            ASSERT_NE(inGrid, nullptr);
            EXPECT_TRUE(inGrid->GetFlag() & wxEXPAND) << w->GetName();
        };
        for (std::size_t n = steps; n < texts.size(); ++n)
        {
            SCOPED_TRACE("regenerant " + std::to_string(n));
            stretched(texts[n]);
        }
        int heads = 0;
        for (wxStaticText* t : pagetest::FindAll<wxStaticText>(tab))
            if (t->GetLabel() == "1. Dilution" || t->GetLabel() == "2. Dilution")
            {
                ++heads;
                SCOPED_TRACE(t->GetLabel().ToStdString());
                stretched(t);
            }
        EXPECT_EQ(heads, 2 * steps);
    };

    OnTheSequencePagesOfOneAndOfBothSteps("Regeneration parameters of both steps", check);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The regeneration-parameter grid has borders of 3 pixels, each kind of cell on its own sides: a
// row label above and beside it, a unit above and after it, a spacer all round, a step's cell
// after it, and inside the cell each field and heading above and before it; the regenerant,
// specific consumption and concentration as supplied stand in the step's column itself with their
// borders above and before them, the stretched regenerant's also after it. The grid has no gaps,
// and it and its box stretch in borders of 3.
TEST_F(SdPages, RegenerationParameterGridCellsHaveTheirBordersOnTheirOwnSides)
{
    const auto check = [this](bool twoSteps) {
        wxWindow* tab = pagetest::FindById(CurrentPage(), 10710);
        ASSERT_NE(tab, nullptr);
        const std::vector<VtTextCtrl*> fields = pagetest::FindAll<VtTextCtrl>(tab);
        ASSERT_FALSE(fields.empty());
        // The grid is the table the first figure's cell stands in.
        std::function<wxFlexGridSizer*(wxSizer*)> gridOf = [&](wxSizer* sizer) -> wxFlexGridSizer* {
            for (wxSizerItem* item : sizer->GetChildren())
                if (wxSizer* inner = item->GetSizer())
                {
                    if (auto* grid = dynamic_cast<wxFlexGridSizer*>(inner))
                        return grid;
                    if (wxFlexGridSizer* grid = gridOf(inner))
                        return grid;
                }
            return nullptr;
        };
        wxFlexGridSizer* grid = gridOf(fields.front()->GetParent()->GetSizer());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetCols(), twoSteps ? 5 : 3);
        EXPECT_EQ(grid->GetHGap(), 0);
        EXPECT_EQ(grid->GetVGap(), 0);
        // The grid stretches over its box, a horizontal one, which stretches over the tab.
        wxSizerItem* boxItem = fields.front()->GetParent()->GetSizer()->GetItem(size_t{0});
        auto* box = dynamic_cast<wxStaticBoxSizer*>(boxItem->GetSizer());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetStaticBox()->GetLabel(), "Resins and regenerants");
        EXPECT_EQ(box->GetOrientation(), wxHORIZONTAL);
        wxSizerItem* gridItem = box->GetItem(grid);
        ASSERT_NE(gridItem, nullptr);
        for (wxSizerItem* framed : {boxItem, gridItem})
        {
            EXPECT_EQ(framed->GetFlag() & (wxEXPAND | wxALL), wxEXPAND | wxALL);
            EXPECT_EQ(framed->GetBorder(), 3);
        }
        const auto sides = [](const wxSizerItem* item) { return item->GetFlag() & wxALL; };
        const int columns = grid->GetCols();
        int index = 0, cells = 0, inCells = 0, direct = 0;
        for (wxSizerItem* item : grid->GetChildren())
        {
            const int column = index++ % columns;
            SCOPED_TRACE("item " + std::to_string(index - 1));
            EXPECT_EQ(item->GetBorder(), 3);
            if (item->IsSpacer())
                EXPECT_EQ(sides(item), wxALL);
            else if (item->IsWindow() && column >= 2)
            {
                // The regenerant, specific consumption and concentration as supplied stand in the
                // step's column itself.
                ++direct;
                const bool stretched = item->GetProportion() > 0;
                EXPECT_EQ(stretched, dynamic_cast<VtTextCtrl*>(item->GetWindow()) == nullptr);
                EXPECT_EQ(sides(item), stretched ? wxTOP | wxLEFT | wxRIGHT : wxTOP | wxLEFT);
                EXPECT_TRUE(item->GetFlag() & (stretched ? wxEXPAND : wxALIGN_CENTER_VERTICAL));
            }
            else if (item->IsWindow())
                EXPECT_EQ(sides(item), column == 0 ? wxTOP | wxLEFT | wxRIGHT : wxTOP | wxRIGHT);
            else if (wxSizer* cell = item->GetSizer())
            {
                ++cells;
                EXPECT_EQ(sides(item), wxRIGHT);
                for (wxSizerItem* inner : cell->GetChildren())
                    if (inner->IsWindow())
                    {
                        ++inCells;
                        const bool stretched = inner->GetProportion() > 0 && dynamic_cast<wxTextCtrl*>(inner->GetWindow());
                        EXPECT_EQ(inner->GetBorder(), 3);
                        EXPECT_EQ(sides(inner), stretched ? wxTOP | wxLEFT | wxRIGHT : wxTOP | wxLEFT);
                        EXPECT_TRUE(inner->GetFlag() & wxALIGN_CENTER_VERTICAL);
                    }
            }
        }
        EXPECT_GT(cells, 0);
        EXPECT_GT(inCells, cells);
        EXPECT_EQ(direct, 3 * (twoSteps ? 2 : 1));
    };
    OnTheSequencePagesOfOneAndOfBothSteps("Regeneration parameter borders of both steps", check);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Every figure of the net production tab stands whole in its field, in each unit system and
// language: a waste-water or regenerant figure of six significant digits below 0.1 (the sample's
// specific consumption in lb/ft3) needs more room than 80 pixels leave inside the field's frame.
TEST_F(SdPages, NetProductionFiguresStandWholeInEveryUnitSystemAndLanguage)
{
    ASSERT_NE(OpenSample("SD"), 0);
    const struct
    {
        const char* language;
        const char* page;
        const char* units;
    } settings[] = {{"en_GB", "Regeneration sequence", "iso"}, {"en_GB", "Regeneration sequence", "us"},
                    {"en_GB", "Regeneration sequence", "user"}, {"de_DE", "Regenerierablauf", "iso"},
                    {"de_DE", "Regenerierablauf", "us"},       {"de_DE", "Regenerierablauf", "user"}};
    for (const auto& s : settings)
    {
        SCOPED_TRACE(std::string(s.language) + " " + s.units);
        SwitchLanguage(s.language);
        SwitchUnits(s.units);
        ASSERT_NE(ChoosePage(s.page), nullptr);
        wxWindow* tab = pagetest::FindById(CurrentPage(), 10730);
        ASSERT_NE(tab, nullptr);
        auto* measure = new wxTextCtrl(tab, wxID_ANY);
        int figures = 0;
        for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(tab))
        {
            const wxString shown = field->GetValue();
            ASSERT_FALSE(shown.empty()) << field->GetName();
            EXPECT_LE(measure->GetSizeFromTextSize(measure->GetTextExtent(shown).x).x, field->GetMinSize().x)
                << field->GetName() << " \"" << shown << "\"";
            ++figures;
        }
        measure->Destroy();
        EXPECT_EQ(figures, 21); // net capacity and flow, 16 waste-water figures, 3 of the regenerant
    }
    SwitchLanguage("en_GB");
    SwitchUnits("iso");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A waste-water or regenerant figure stands whole however small it is: six significant digits are
// written out down to 0.00001 (a soft feed's specific consumption in lb/ft3 reads "0.000390175"),
// and below that with a power of ten. Each figure is put into a waste-water amount, a concentration
// and a regenerant field, with the decimal point and with the decimal comma.
TEST_F(SdPages, SmallWasteWaterAndRegenerantFiguresStandWhole)
{
    ASSERT_NE(OpenSample("SD"), 0);
    const struct
    {
        double value;
        const char* shown;
    } figures[] = {{0.0238007, "0.0238007"},
                   {0.000390175, "0.000390175"},
                   {0.0000123456, "0.0000123456"},
                   {0.00000123456, "1.23456e-06"},
                   {999999.0, "999999"}};
    for (const char* language : {"en_GB", "de_DE"})
    {
        SwitchLanguage(language);
        ASSERT_NE(ChoosePage(std::string(language) == "en_GB" ? "Regeneration sequence" : "Regenerierablauf"), nullptr);
        wxWindow* tab = pagetest::FindById(CurrentPage(), 10730);
        ASSERT_NE(tab, nullptr);
        auto* measure = new wxTextCtrl(tab, wxID_ANY);
        for (const auto& f : figures)
            for (const char* detail : {"step/m.other.c", "step/c.sio2", "step/rb.spec"})
            {
                SCOPED_TRACE(std::string(language) + " " + detail + " " + f.shown);
                DetailData* d = Sd()->FindDetail(detail, 1);
                ASSERT_NE(d, nullptr);
                d->SetValue(f.value);
                CurrentPage()->TransferDetailsToWindow();
                // The tab's figures carry no name: they are found through their bindings.
                ASSERT_NE(ShownDetailPage(), nullptr);
                VtTextCtrl* field = ShownDetailPage()->FindField(detail, 1);
                ASSERT_NE(field, nullptr);
                ASSERT_TRUE(tab->IsDescendant(field));
                wxString expected = f.shown;
                if (std::string(language) == "de_DE")
                    expected.Replace(".", ",");
                const wxString shown = field->GetValue();
                EXPECT_EQ(shown, expected);
                EXPECT_LE(measure->GetSizeFromTextSize(measure->GetTextExtent(shown).x).x, field->GetMinSize().x);
            }
        measure->Destroy();
    }
    SwitchLanguage("en_GB");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A step table's eight columns stand without gaps. Every figure, entered or shown, stands in a
// field 80 wide, the regenerant's concentration in one 50 wide or as wide as its figure needs; the regenerant's name and the
// resin type in plain fields 50 wide, the resin's name in one as wide as its text; every field
// sits centred in its cell.
TEST_F(SdPages, StepTabsSizeTheirGridAndFields)
{
    const auto check = [this](bool twoSteps) {
        for (int id : twoSteps ? std::vector<int>{10720, 10721} : std::vector<int>{10720})
        {
            SCOPED_TRACE(id);
            wxWindow* tab = pagetest::FindById(CurrentPage(), id);
            ASSERT_NE(tab, nullptr);
            const struct
            {
                const char* detail;
                int width;
                bool always;
            } cases[] = {{"stepcomp/v.bw", 80, false},  {"stepcomp/t.bw", 80, false}, {"stepcomp/q.bw", 80, false},
                         {"stepcomp/t.set", 80, false}, {"stepcomp/v.in1", 80, true}, {"stepcomp/q.in1", 80, true},
                         {"stepcomp/t.in1", 80, true},  {"stepcomp/bv.ww", 80, true}, {"stepcomp/v.fast", 80, true},
                         {"step/q.cyc", 80, true},      {"step/t.cyc", 80, true},     {"step/t.serv", 80, true},
                         {"step/vol.waste", 80, true}};
            for (const auto& c : cases)
            {
                SCOPED_TRACE(c.detail);
                wxWindow* f = pagetest::FindByName(tab, c.detail);
                if (!f && !c.always)
                    continue;
                ASSERT_NE(f, nullptr);
                EXPECT_EQ(f->GetMinSize().x, f->FromDIP(c.width));
            }
            // The concentration stands 50 wide, or wider where its figure would be cut there.
            auto* concentration = dynamic_cast<wxTextCtrl*>(pagetest::FindByName(tab, "step/konz.a1"));
            ASSERT_NE(concentration, nullptr);
            EXPECT_GE(concentration->GetMinSize().x, concentration->FromDIP(50));
            EXPECT_GE(concentration->GetSize().x,
                      concentration->GetSizeFromTextSize(concentration->GetTextExtent(concentration->GetValue())).x)
                << concentration->GetValue();
            auto* grid = dynamic_cast<wxFlexGridSizer*>(pagetest::FindByName(tab, "stepcomp/v.in1")->GetContainingSizer());
            ASSERT_NE(grid, nullptr);
            EXPECT_EQ(grid->GetCols(), 8);
            EXPECT_EQ(grid->GetHGap(), 0);
            EXPECT_EQ(grid->GetVGap(), 0);
            // The unit row opens with the resin's name and type.
            ASSERT_GT(grid->GetItemCount(), 9u);
            auto* name = dynamic_cast<wxTextCtrl*>(grid->GetItem(size_t{8})->GetWindow());
            auto* type = dynamic_cast<wxTextCtrl*>(grid->GetItem(size_t{9})->GetWindow());
            ASSERT_NE(name, nullptr);
            ASSERT_NE(type, nullptr);
            EXPECT_FALSE(name->GetValue().empty());
            auto* measure = new wxTextCtrl(tab, wxID_ANY);
            EXPECT_EQ(name->GetMinSize().x, measure->GetSizeFromTextSize(measure->GetTextExtent(name->GetValue()).x).x);
            measure->Destroy();
            EXPECT_EQ(type->GetSize().x, type->FromDIP(50));
            int regenerants = 0;
            for (wxTextCtrl* t : pagetest::FindAll<wxTextCtrl>(tab))
                if (!dynamic_cast<VtTextCtrl*>(t) && t != name && t != type)
                {
                    ++regenerants;
                    EXPECT_EQ(t->GetSize().x, t->FromDIP(50)) << t->GetValue();
                }
            EXPECT_EQ(regenerants, 1);
            // Fields sit centred in their cells, the text fields as the figures.
            for (wxTextCtrl* t : pagetest::FindAll<wxTextCtrl>(tab))
                if (wxSizerItem* item = grid->GetItem(t))
                {
                    const int centred = dynamic_cast<VtTextCtrl*>(t) ? wxALIGN_CENTER_VERTICAL : wxALIGN_CENTER;
                    EXPECT_EQ(item->GetFlag() & centred, centred) << t->GetName() << " " << t->GetValue();
                }
        }
    };
    OnTheSequencePagesOfOneAndOfBothSteps("Step tables of both steps", check);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Every tab holds a scrolled window over its whole panel and in it the tab's content at its own
// height, in a border of 3 all round. The scrolled window stands without a border on the
// regeneration-parameter and step tabs, in one of 3 on the net production and final water tabs.
TEST_F(SdPages, EveryTabScrollsItsContentAtTheContentsOwnHeight)
{
    const auto check = [this](bool) {
        auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
        ASSERT_EQ(books.size(), 1u);
        const std::map<int, int> scrolledBorder = {{10710, 0}, {10720, 0}, {10721, 0}, {10730, 3}};
        for (size_t n = 0; n < books.front()->GetPageCount(); ++n)
        {
            SCOPED_TRACE(books.front()->GetPageText(n).ToStdString());
            wxWindow* tab = books.front()->GetPage(n);
            ASSERT_EQ(scrolledBorder.count(tab->GetId()), 1u) << tab->GetId();
            ASSERT_NE(tab->GetSizer(), nullptr);
            ASSERT_EQ(tab->GetSizer()->GetItemCount(), 1u);
            wxSizerItem* scrolledItem = tab->GetSizer()->GetItem(size_t{0});
            auto* scrolled = dynamic_cast<wxScrolledWindow*>(scrolledItem->GetWindow());
            ASSERT_NE(scrolled, nullptr);
            ASSERT_NE(scrolled->GetSizer(), nullptr);
            wxSizerItem* contentItem = scrolled->GetSizer()->GetItem(size_t{0});
            ASSERT_NE(dynamic_cast<wxPanel*>(contentItem->GetWindow()), nullptr);
            const int border = scrolledBorder.at(tab->GetId());
            const struct
            {
                const char* item;
                wxSizerItem* sizerItem;
                int proportion, border;
            } cases[] = {{"scrolled window", scrolledItem, 1, border}, {"content", contentItem, 0, 3}};
            for (const auto& c : cases)
            {
                SCOPED_TRACE(c.item);
                EXPECT_EQ(c.sizerItem->GetProportion(), c.proportion);
                EXPECT_EQ(c.sizerItem->GetFlag() & (wxEXPAND | wxALL), c.border ? wxEXPAND | wxALL : wxEXPAND);
                EXPECT_EQ(c.sizerItem->GetBorder(), c.border);
            }
        }
    };
    OnTheSequencePagesOfOneAndOfBothSteps("Tab frames of both steps", check);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The final water's general grid (label, value, unit) and its ion grid stand without gaps, every
// cell vertically centred in a border of 3 (the general grid's labels at the right); the general
// grid has a border of 3 all round, the line between the grids 3 at each side, and the row of
// both 3 at the sides and below.
TEST_F(SdPages, FinalWaterGridsStandWithoutGapsInBordersOfThree)
{
    ASSERT_NE(OpenSample("SD"), 0);
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    const auto field = [this](const char* detail) -> wxWindow* {
        for (wxWindow* w : pagetest::FindAll<VtTextCtrl>(CurrentPage()))
            if (w->GetName() == detail)
                return w;
        return nullptr;
    };
    ASSERT_NE(field("liquid/tds"), nullptr);
    ASSERT_NE(field("liquid/na.meql"), nullptr);
    auto* general = dynamic_cast<wxFlexGridSizer*>(field("liquid/tds")->GetContainingSizer());
    auto* ions = dynamic_cast<wxFlexGridSizer*>(field("liquid/na.meql")->GetContainingSizer());
    ASSERT_NE(general, nullptr);
    ASSERT_NE(ions, nullptr);
    const struct
    {
        const char* name;
        wxFlexGridSizer* grid;
        int columns;
    } grids[] = {{"general", general, 3}, {"ions", ions, 9}};
    for (const auto& g : grids)
    {
        SCOPED_TRACE(g.name);
        EXPECT_EQ(g.grid->GetCols(), g.columns);
        EXPECT_EQ(g.grid->GetHGap(), 0);
        EXPECT_EQ(g.grid->GetVGap(), 0);
        int index = 0;
        for (wxSizerItem* item : g.grid->GetChildren())
        {
            SCOPED_TRACE(index);
            const bool row1 = g.grid == general && index == 0;
            const bool label = g.grid == general && index % 3 == 0 && !row1;
            ++index;
            EXPECT_EQ(item->GetBorder(), 3);
            EXPECT_EQ(item->GetFlag() & wxALL, wxALL);
            if (row1)
                continue;
            EXPECT_EQ(item->GetFlag() & wxALIGN_CENTER_VERTICAL, wxALIGN_CENTER_VERTICAL);
            EXPECT_EQ((item->GetFlag() & wxALIGN_RIGHT) != 0, label);
        }
    }
    // The first cell: the copy button, a stretching 5 x 5 spacer, the TDS label.
    wxSizer* first = general->GetItem(size_t{0})->GetSizer();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->GetItemCount(), 3u);
    EXPECT_NE(dynamic_cast<wxBitmapButton*>(first->GetItem(size_t{0})->GetWindow()), nullptr);
    EXPECT_TRUE(first->GetItem(1)->IsSpacer());
    EXPECT_EQ(first->GetItem(1)->GetMinSize(), wxSize(5, 5));
    EXPECT_EQ(first->GetItem(1)->GetProportion(), 1);

    wxSizer* row = nullptr;
    // The row holding both grids: found as the sizer whose first item is the general grid.
    wxSizer* box = nullptr;
    wxWindow* content = field("liquid/tds")->GetParent();
    std::function<void(wxSizer*)> find = [&](wxSizer* s) {
        for (wxSizerItem* item : s->GetChildren())
            if (wxSizer* inner = item->GetSizer())
            {
                if (inner->GetItemCount() == 3u && inner->GetItem(size_t{0})->GetSizer() == general)
                {
                    row = inner;
                    box = s;
                }
                else
                    find(inner);
            }
    };
    find(content->GetSizer());
    ASSERT_NE(row, nullptr);
    ASSERT_NE(box, nullptr);
    const struct
    {
        const char* name;
        wxSizerItem* item;
        int sides;
    } items[] = {{"general grid", row->GetItem(size_t{0}), wxALL},
                 {"line", row->GetItem(1), wxLEFT | wxRIGHT | wxEXPAND},
                 {"ion grid", row->GetItem(2), wxLEFT | wxRIGHT | wxBOTTOM},
                 {"row of the grids", box->GetItem(row), wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND}};
    for (const auto& i : items)
    {
        SCOPED_TRACE(i.name);
        ASSERT_NE(i.item, nullptr);
        EXPECT_EQ(i.item->GetFlag() & (wxALL | wxEXPAND), i.sides);
        EXPECT_EQ(i.item->GetBorder(), 3);
    }
    EXPECT_NE(dynamic_cast<wxStaticLine*>(row->GetItem(1)->GetWindow()), nullptr);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Every figure of the sequence page is right-aligned rich text, read-only where it is a result
// and taking Enter where it is an input; the final water's figures are rich text of both kinds.
// The step tabs' resin, resin type and regenerant and the final water's ion names are plain
// read-only texts, the other tabs' names rich text.
TEST_F(SdPages, SequenceFiguresAreRightAlignedRichText)
{
    ASSERT_NE(OpenSample("SD"), 0);
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    auto* book = pagetest::FindAll<wxNotebook>(CurrentPage()).front();
    ASSERT_NE(book, nullptr);
    struct Tab
    {
        const char* title;
        long figure; // what every figure has besides wxTE_RIGHT
        bool richNames;
    };
    const Tab tabs[] = {
        {"Regeneration parameter", wxTE_RICH2, true},
        {"Regeneration Softening", wxTE_RICH2, false},
        {"Net production and waste water", wxTE_RICH2, true},
        {"Final water analysis", wxTE_RICH | wxTE_RICH2, false},
    };
    ASSERT_EQ(book->GetPageCount(), std::size(tabs));
    for (size_t t = 0; t < std::size(tabs); ++t)
    {
        SCOPED_TRACE(tabs[t].title);
        EXPECT_EQ(book->GetPageText(t), tabs[t].title);
        int figures = 0, names = 0;
        for (wxTextCtrl* f : pagetest::FindAll<wxTextCtrl>(book->GetPage(t)))
        {
            SCOPED_TRACE((f->GetName() + " " + f->GetValue()).ToStdString());
            const long style = f->GetWindowStyleFlag();
            if (dynamic_cast<VtTextCtrl*>(f))
            {
                ++figures;
                EXPECT_EQ(style & (tabs[t].figure | wxTE_RIGHT), tabs[t].figure | wxTE_RIGHT);
                EXPECT_TRUE(f->IsEditable() ? (style & wxTE_PROCESS_ENTER) != 0 : (style & wxTE_READONLY) != 0);
                continue;
            }
            ++names;
            EXPECT_TRUE(style & wxTE_READONLY);
            EXPECT_EQ((style & wxTE_RICH2) != 0, tabs[t].richNames);
        }
        EXPECT_GT(figures, 0);
        EXPECT_GT(names, 0);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The final water names the salt's quality as the cause of the hardness leakage only where a
// softening step runs other than co-current: the accuracy note stands for every kind with a final
// water, the hardness note only with such a softening step.
TEST_F(SdPages, FinalWaterNamesTheSaltQualityOnlyForASofteningStepNotRunCoCurrent)
{
    const char* hardness = "The hardness leakage depends on the NaCl quality (please refer to DIN 19604).";
    const char* accuracy =
        "The accuracy of the final water analysis depends mainly on the reliability of the feed water analysis.";
    const struct
    {
        const char* name;
        std::function<void(wxWindow* arrangement)> arrange;
        const char* type;
        bool hardnessNote;
    } cases[] = {
        {"softening, co-current", [](wxWindow*) {}, "SG", false},
        {"softening, another process",
         [](wxWindow* page) { ASSERT_TRUE(pagetest::Choose(pagetest::FindById(page, 10319), 1)); }, "SG", true},
        {"dealkalization alone",
         [](wxWindow* page) {
             pagetest::SetChecked(pagetest::FindById(page, 10311), true);
             pagetest::SetChecked(pagetest::FindById(page, 10317), false);
         },
         "DG", false},
        {"both steps, softening by another process",
         [](wxWindow* page) {
             pagetest::SetChecked(pagetest::FindById(page, 10311), true);
             ASSERT_TRUE(pagetest::Choose(pagetest::FindById(page, 10319), 1));
         },
         "DS", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        NewProject("SD", c.name);
        EnterFeed();
        ASSERT_NE(WalkTo("Plant parameter"), nullptr);
        pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
        pagetest::TypeAndEnter(Field("Cycle time"), "8");
        VtPanel* arrangement = ChoosePage("Arrangement");
        ASSERT_NE(arrangement, nullptr);
        ASSERT_NO_FATAL_FAILURE(c.arrange(arrangement));
        ASSERT_EQ(Text("arrangement/ds.type"), c.type);
        ChoosePage("Resins and regenerants");
        ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
        // The softening step runs the process chosen for it.
        EXPECT_EQ(Text("arrangement/ds.process.s") != "GS", c.hardnessNote);
        auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
        ASSERT_EQ(books.size(), 1u);
        wxNotebook* book = books.front();
        ASSERT_EQ(book->GetPageText(book->GetPageCount() - 1), "Final water analysis");
        const wxString labels = pagetest::AllLabels(book->GetPage(book->GetPageCount() - 1));
        EXPECT_TRUE(labels.Contains(wxString(accuracy) + "\n"));
        EXPECT_EQ(labels.Contains(wxString(hardness) + "\n"), c.hardnessNote);
        // One "Note: " before each note shown.
        size_t notes = 0;
        for (size_t at = labels.find("Note: \n"); at != wxString::npos; at = labels.find("Note: \n", at + 1))
            ++notes;
        EXPECT_EQ(notes, c.hardnessNote ? 2u : 1u);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The first step's cycle-rinse rate and time are inputs, for a step alone as for the first of
// two, and stand enabled only where that step runs a cycle rinse; the second step's are shown
// only and stay enabled.
TEST_F(SdPages, FirstStepCycleRinseFollowsWhetherTheStepRunsOne)
{
    const struct
    {
        const char* name;
        bool bothSteps;
    } kinds[] = {{"softening alone", false}, {"both steps", true}};
    for (const auto& k : kinds)
    {
        SCOPED_TRACE(k.name);
        NewProject("SD", k.name);
        EnterFeed();
        ASSERT_NE(WalkTo("Plant parameter"), nullptr);
        pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
        pagetest::TypeAndEnter(Field("Cycle time"), "8");
        if (k.bothSteps)
        {
            pagetest::SetChecked(pagetest::FindById(ChoosePage("Arrangement"), 10311), true);
            ChoosePage("Resins and regenerants");
        }
        for (bool cycle : {false, true, false})
        {
            SCOPED_TRACE(cycle ? "cycle rinse" : "no cycle rinse");
            ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
            Sd()->FindDetail("step/cyclerinse", 1)->SetValue(cycle);
            ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
            auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
            ASSERT_EQ(books.size(), 1u);
            std::vector<wxWindow*> stepTabs;
            for (size_t tab = 0; tab < books.front()->GetPageCount(); ++tab)
                if (books.front()->GetPage(tab)->GetId() == 10720 || books.front()->GetPage(tab)->GetId() == 10721)
                    stepTabs.push_back(books.front()->GetPage(tab));
            ASSERT_EQ(stepTabs.size(), k.bothSteps ? 2u : 1u);
            for (size_t s = 0; s < stepTabs.size(); ++s)
                for (int column : {1, 2}) // rate, time
                {
                    wxWindow* field = FieldAfter(stepTabs[s], "Cycle rinse", column);
                    ASSERT_NE(field, nullptr) << s << " " << column;
                    EXPECT_EQ(field->IsEnabled(), s == 0 ? cycle : true) << "step " << s + 1 << ", column " << column;
                    EXPECT_EQ(static_cast<wxTextCtrl*>(field)->IsEditable(), s == 0) << "step " << s + 1 << ", column " << column;
                }
        }
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}
