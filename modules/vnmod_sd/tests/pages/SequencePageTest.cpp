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
