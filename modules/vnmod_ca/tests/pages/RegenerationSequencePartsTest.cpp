// Parts of the chlor-alkali regeneration sequence page: every figure in the unit its label names
// through unit system and language switches (whichever order the user switches in), the dilution
// boxes and their labels, headings, the used mediums and the sequence editor's size.
#include "CaPagePartsFixture.h"

namespace
{

// The regeneration parameters in US units show pounds and gallons, also after the language is
// switched on the page or before the page is opened, and the sequence grid its volumes in
// gallons.
TEST_F(CaPageParts, RegenerationFiguresStayInTheUnitsTheyNameAcrossALanguageSwitch)
{
    ASSERT_NO_FATAL_FAILURE(DesignBrine("Sequence in US units"));
    // Regenerated in two dilutions, as a stored project holds it: the second column too.
    Ca()->FindDetail("stepcomp/progressive", 1, -1, -1, 1)->SetValue(true);
    Ca()->FindDetail("stepcomp/konz.a1.portion", 1, -1, -1, 1)->SetValue(60.0);
    Ca()->FindDetail("stepcomp/konz.a2", 1, -1, -1, 1)->SetValue(7.0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    const double amount = Value("stepcomp/rb1", 1, -1, -1, 1);
    const double second = Value("stepcomp/rb2", 1, -1, -1, 1);
    const double applied = Value("stepcomp/vol.a1", 1, -1, -1, 1);
    ASSERT_GT(amount, 0.0);
    ASSERT_GT(second, 0.0);
    ASSERT_EQ(Ca()->FindDetail("stepcomp/vol.a1", 1, -1, -1, 1)->GetUnit(), "l");

    // The first step's volume in the sequence grid (its eighth column, volume in m3 or gal) when
    // the column's head names `unit`.
    auto gridVolume = [&](const char* when, const wxString& unit) -> double {
        auto grids = pagetest::FindAll<VTRegSeqGrid>(CurrentPage());
        EXPECT_EQ(grids.size(), 1u) << when;
        if (grids.empty() || grids.front()->GetNumberRows() == 0 || grids.front()->GetNumberCols() < 8)
            return NAN;
        VTRegSeqGrid* grid = grids.front();
        EXPECT_TRUE(grid->GetColLabelValue(7).EndsWith("[" + unit + "]")) << when << ": " << grid->GetColLabelValue(7);
        wxString text = grid->GetCellValue(0, 7);
        text.Replace(",", ".");
        double shown = NAN;
        text.ToCDouble(&shown);
        return shown;
    };
    auto expectGridVolume = [&](const char* when, const wxString& unit, double expected) {
        EXPECT_NEAR(gridVolume(when, unit), expected, 0.01 + 0.01 * expected) << when;
    };
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    const double firstVolume = gridVolume("international units", "m3");
    ASSERT_GT(firstVolume, 0.0);

    auto expectUs = [&](const char* when, const wxString& amountLabel, const wxString& volumeLabel) {
        auto* notebook = dynamic_cast<wxNotebook*>(pagetest::FindByName(CurrentPage(), "sequence notebook"));
        ASSERT_NE(notebook, nullptr) << when;
        notebook->SetSelection(0);
        pagetest::Idle();
        EXPECT_NEAR(Number(Field(amountLabel)), amount * kPoundsPerKilogram, 0.01 + 0.005 * amount) << when;
        EXPECT_NEAR(Number(pagetest::FindByName(CurrentPage(), "stepcomp/rb2")), second * kPoundsPerKilogram,
                    0.01 + 0.005 * second) << when;
        EXPECT_NEAR(Number(Field(volumeLabel)), applied * kGallonsPerCubicMetre / 1000.0, 0.01 + 0.005 * applied) << when;
        EXPECT_TRUE(ShowsLabel(CurrentPage(), "[lb]")) << when;
        EXPECT_FALSE(ShowsLabel(CurrentPage(), "[kg]")) << when;
        // The sequence grid's volume column in gallons, as its head says.
        ASSERT_NO_FATAL_FAILURE(expectGridVolume(when, "gal", firstVolume * kGallonsPerCubicMetre));
    };

    // Units first, then the language, on the page.
    SwitchUnits("us");
    ASSERT_NO_FATAL_FAILURE(expectUs("US units", "Amount", "Volume as applied"));
    SwitchLanguage("de_DE");
    ASSERT_NO_FATAL_FAILURE(expectUs("US units, then German", "Menge", "Volumen verdünnt"));
    // The page's notebook translates its tabs with the page.
    auto* notebook = dynamic_cast<VtNotebook*>(pagetest::FindByName(CurrentPage(), "sequence notebook"));
    ASSERT_NE(notebook, nullptr);
    EXPECT_EQ(notebook->GetPageText(0), "Regenerationsparameter");
    SwitchLanguage("en_GB");
    ASSERT_NO_FATAL_FAILURE(expectUs("US units, German and back", "Amount", "Volume as applied"));
    // The language switched on another page, the sequence page opened afterwards.
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    SwitchLanguage("de_DE");
    ASSERT_NE(ChoosePage("Regenerierablauf"), nullptr);
    ASSERT_NO_FATAL_FAILURE(expectUs("German on another page", "Menge", "Volumen verdünnt"));
    // The language first, then the units.
    SwitchUnits("iso");
    EXPECT_TRUE(ShowsLabel(CurrentPage(), "[kg]"));
    SwitchUnits("us");
    ASSERT_NO_FATAL_FAILURE(expectUs("German, then US units", "Menge", "Volumen verdünnt"));
    SwitchLanguage("en_GB");
    SwitchUnits("iso");
    EXPECT_NEAR(Number(Field("Amount")), amount, 0.01);
    EXPECT_NEAR(Number(pagetest::FindByName(CurrentPage(), "stepcomp/rb2")), second, 0.01);
    EXPECT_TRUE(ShowsLabel(CurrentPage(), "[kg]"));
    EXPECT_FALSE(ShowsLabel(CurrentPage(), "[lb]"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The resins page's dilution boxes after each thing that shows their rows again: every value
// row's label that is wider than the boxes allow stands on two lines (in every language), and
// the boxes stand as laying them out afresh places them.
TEST_F(CaPageParts, DilutionBoxesKeepTheirBrokenLabelsAndTheirLayout)
{
    ASSERT_NO_FATAL_FAILURE(DesignBrine("Dilution labels"));
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    auto dilutions = [&] { return pagetest::FindAll<VtChemicalDiliutionPanel>(CurrentPage()); };
    auto enterIn = [&](std::size_t panel, const wxString& label, const wxString& text) {
        const auto panels = dilutions();
        ASSERT_EQ(panels.size(), 2u);
        wxWindow* field = pagetest::FieldAfterLabel(panels[panel], label);
        ASSERT_NE(field, nullptr) << label;
        pagetest::TypeAndEnter(field, text);
        pagetest::Idle();
    };
    struct Step
    {
        const char* what;
        std::function<void()> act;
        // A label the step must show on two lines.
        wxString broken;
    };
    const std::vector<Step> steps = {
        {"shown", [] {}, "Concentration as supplied:"},
        {"consumption entered", [&] { enterIn(0, "Specific consumption:", "140"); }, "Concentration as supplied:"},
        {"conditioning temperature entered", [&] { enterIn(1, "Temperature (Conditioner):", "55"); },
         "Temperature (Conditioner):"},
        {"US units", [&] { SwitchUnits("us"); }, "Concentration as supplied:"},
        {"German", [&] { SwitchLanguage("de_DE"); }, ""},
        {"entered in German", [&] { enterIn(0, "Spezifischer Verbrauch:", "150"); }, ""},
        {"English again", [&] { SwitchLanguage("en_GB"); }, "Concentration as supplied:"},
        {"international units", [&] { SwitchUnits("iso"); }, "Concentration as supplied:"},
        {"chosen again", [&] { ASSERT_NE(ChoosePage("Plant design"), nullptr);
                               ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr); },
         "Temperature (Regenerant):"},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        ASSERT_NO_FATAL_FAILURE(step.act());
        const auto panels = dilutions();
        ASSERT_EQ(panels.size(), 2u);
        auto* frame = dynamic_cast<wxScrolledWindow*>(pagetest::FindByName(CurrentPage(), "resins and regenerants"));
        ASSERT_NE(frame, nullptr);
        const int width = frame->FromDIP(125);
        bool found = step.broken.empty();
        for (VtChemicalDiliutionPanel* panel : panels)
            for (InputCombination<double>* row : panel->GetValueRows())
            {
                wxStaticText* label = row->GetLabel();
                const wxString text = label->GetLabel();
                SCOPED_TRACE(text);
                // One long word may stand wider; a label of several words does not.
                for (const wxString& line : wxSplit(text, '\n'))
                {
                    if (line.Contains(" "))
                    {
                        EXPECT_LE(label->GetTextExtent(line).x, width);
                    }
                }
                wxString oneLine = text;
                oneLine.Replace("\n", " ");
                if (!step.broken.empty() && text.Contains("\n") && oneLine == step.broken)
                    found = true;
            }
        EXPECT_TRUE(found) << step.broken;
        // Where every window of the boxes stands, and then where laying them out again puts it.
        auto places = [&] {
            std::vector<std::string> rects;
            const auto place = [&](const wxString& name, const wxRect& r) {
                rects.push_back(wxString::Format("%s %d,%d %dx%d", name, r.x, r.y, r.width, r.height).ToStdString());
            };
            for (VtChemicalDiliutionPanel* panel : panels)
                for (wxWindow* child : panel->GetChildren())
                    place(child->GetLabel(), child->GetRect());
            return rects;
        };
        const std::vector<std::string> before = places();
        for (VtChemicalDiliutionPanel* panel : panels)
            panel->GetSizer()->SetSizeHints(panel);
        frame->Layout();
        frame->FitInside();
        const std::vector<std::string> after = places();
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i], before[i]);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Every label of the resins page's dilution boxes (the value rows' and the others, units aside)
// shows its one-line text as the toolkit breaks it at the boxes' width where the text stands wider,
// and unbroken where it does not, at the size a label showing those lines takes: as opened, after a
// switch of language or units on the page, and opened again in another language.
TEST_F(CaPageParts, DilutionLabelsShowTheirTextBrokenOnlyWhereItIsTooWide)
{
    ASSERT_NO_FATAL_FAILURE(DesignBrine("Dilution label lines"));
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    struct Step
    {
        const char* what;
        std::function<void()> act;
    };
    const std::vector<Step> steps = {
        {"opened", [] {}},
        {"German", [&] { SwitchLanguage("de_DE"); }},
        {"US units", [&] { SwitchUnits("us"); }},
        {"English again", [&] { SwitchLanguage("en_GB"); }},
        {"opened again in German", [&] {
             SwitchUnits("iso");
             ASSERT_NE(ChoosePage("Plant design"), nullptr);
             SwitchLanguage("de_DE");
             ASSERT_NE(ChoosePage("Harze und Regeneriermittel"), nullptr);
         }},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        ASSERT_NO_FATAL_FAILURE(step.act());
        auto* frame = dynamic_cast<wxScrolledWindow*>(pagetest::FindByName(CurrentPage(), "resins and regenerants"));
        ASSERT_NE(frame, nullptr);
        const int width = frame->FromDIP(125);
        const auto panels = pagetest::FindAll<VtChemicalDiliutionPanel>(CurrentPage());
        ASSERT_EQ(panels.size(), 2u);
        int broken = 0;
        for (VtChemicalDiliutionPanel* panel : panels)
            for (wxWindow* child : panel->GetChildren())
            {
                auto* label = dynamic_cast<wxStaticText*>(child);
                if (!label || dynamic_cast<VtUnitLabel*>(child))
                    continue;
                wxString oneLine = label->GetLabel();
                oneLine.Replace("\n", " ");
                SCOPED_TRACE(oneLine);
                // The toolkit's own label beside it, given the text and broken by the toolkit.
                auto* expected = new wxStaticText(panel, wxID_ANY, oneLine);
                if (expected->GetBestSize().x > width)
                    expected->Wrap(width);
                const auto size = [](const wxSize& s) { return wxString::Format("%dx%d", s.x, s.y).ToStdString(); };
                EXPECT_EQ(label->GetLabel().utf8_string(), expected->GetLabel().utf8_string());
                EXPECT_EQ(size(label->GetBestSize()), size(expected->GetBestSize()));
                EXPECT_GE(label->GetSize().x, expected->GetBestSize().x);
                broken += label->GetLabel().Contains("\n") ? 1 : 0;
                expected->Destroy();
            }
        EXPECT_GT(broken, 0);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The headings of the brine analysis and of the plant design are translatable labels of their own
// in the bold form of the font their plain neighbours show, at the width of their text in it, in
// English and after a switch to German; the analysis headings keep the panel's text id.
TEST_F(CaPageParts, HeadingsShowTheBoldFormOfTheirNeighboursFont)
{
    ASSERT_NO_FATAL_FAILURE(DesignBrine("Headings"));
    struct Heading
    {
        const char* page;
        const char* text;
        const char* neighbour; // a plain label of the same panel
        bool textId;
    };
    const Heading headings[] = {
        {"Feed analysis", "Cations", "Original", true},
        {"Feed analysis", "Others", "Original", true},
        {"Plant design", "Filter", "Flow rate", false},
        {"Plant design", "Filter compartment", "Flow rate", false},
    };
    const auto check = [&](const Heading& h) {
        const wxString label = wxGetTranslation(h.text);
        SCOPED_TRACE(label);
        auto* heading = dynamic_cast<VtStaticText*>(pagetest::FindByLabel(CurrentPage(), label));
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->GetUntranslatedLabel(), h.text);
        EXPECT_EQ(heading->GetId() == 5105, h.textId);
        const wxString neighbour = wxGetTranslation(h.neighbour);
        wxStaticText* plain = nullptr;
        for (wxStaticText* w : pagetest::FindAll<wxStaticText>(heading->GetParent()))
            if (w != heading && w->GetLabel().StartsWith(neighbour))
                plain = w;
        ASSERT_NE(plain, nullptr) << neighbour;
        EXPECT_EQ(plain->GetFont().GetWeight(), wxFONTWEIGHT_NORMAL);
        EXPECT_EQ(heading->GetFont(), plain->GetFont().Bold());
        EXPECT_NEAR(heading->GetBestSize().x, heading->GetTextExtent(heading->GetLabel()).x, 3);
        EXPECT_GE(heading->GetSize().x, heading->GetTextExtent(heading->GetLabel()).x - 1);
    };
    for (const char* page : {"Feed analysis", "Plant design"})
    {
        SCOPED_TRACE(page);
        ASSERT_NE(ChoosePage(page), nullptr);
        for (const char* language : {"en_GB", "de_DE", "en_GB"})
        {
            SCOPED_TRACE(language);
            SwitchLanguage(language);
            for (const Heading& h : headings)
            {
                if (std::string(h.page) == page)
                {
                    ASSERT_NO_FATAL_FAILURE(check(h));
                }
            }
        }
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The sequence page's list of used mediums shows the sequence's sums, each volume in the unit its
// column names, after every refresh of the page: when the design has changed them behind the
// page, when nothing changed, and across unit and language switches.
TEST_F(CaPageParts, UsedMediumsShowTheSequenceSumsAfterEveryRefresh)
{
    ASSERT_NO_FATAL_FAILURE(DesignBrine("Used mediums"));
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    auto* notebook = dynamic_cast<wxNotebook*>(pagetest::FindByName(CurrentPage(), "sequence notebook"));
    ASSERT_NE(notebook, nullptr);
    auto* page = dynamic_cast<ModulePanelBase*>(notebook->GetParent());
    ASSERT_NE(page, nullptr);
    DetailData* consumption = Ca()->FindDetail("stepcomp/rmb", 1, -1, -1, 1);
    ASSERT_NE(consumption, nullptr);
    const auto sums = [&] {
        std::map<std::string, double> volumes;
        for (const MediumSumsData& m : dynamic_cast<iex::IEXProject*>(Ca())->GetRegSeqSums(1, 1, 1, 1))
            volumes[m.medium.utf8_string()] = m.sum;
        return volumes;
    };
    // The design worked out again with another consumption, the page told to show its details.
    const auto redesignAndRefresh = [&](double factor) {
        const auto before = sums();
        consumption->SetValue(consumption->GetDoubleValue() * factor);
        Ca()->CalculateDesign();
        ASSERT_NE(sums(), before) << "the sums the page is to follow";
        page->TransferDetailsToWindow();
        pagetest::Idle();
    };
    struct Step
    {
        const char* what;
        std::function<void()> act;
        bool us; // the volumes shown in US gallons
    };
    const std::vector<Step> steps = {
        {"opened", [] {}, false},
        {"redesigned behind the page", [&] { redesignAndRefresh(1.5); }, false},
        {"refreshed with nothing changed", [&] { page->TransferDetailsToWindow(); }, false},
        {"US units", [&] { SwitchUnits("us"); }, true},
        {"redesigned in US units", [&] { redesignAndRefresh(0.5); }, true},
        {"German", [&] { SwitchLanguage("de_DE"); }, true},
        {"redesigned in German", [&] { redesignAndRefresh(1.25); }, true},
        {"English and international units", [&] { SwitchLanguage("en_GB"); SwitchUnits("iso"); }, false},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        ASSERT_NO_FATAL_FAILURE(step.act());
        auto grids = pagetest::FindAll<bd::VTRegSeqMediumsGrid>(CurrentPage());
        ASSERT_EQ(grids.size(), 1u);
        bd::VTRegSeqMediumsGrid* grid = grids.front();
        const auto volumes = sums();
        ASSERT_FALSE(volumes.empty());
        ASSERT_EQ(grid->GetNumberRows(), static_cast<int>(volumes.size()));
        EXPECT_TRUE(grid->GetColLabelValue(1).EndsWith(step.us ? "[gal]" : "[m3]")) << grid->GetColLabelValue(1);
        int row = 0;
        for (const auto& [medium, volume] : volumes)
        {
            SCOPED_TRACE(medium);
            wxString text = grid->GetCellValue(row, 1);
            text.Replace(",", ".");
            double shown = NAN;
            EXPECT_TRUE(text.ToCDouble(&shown)) << text;
            const double expected = step.us ? volume * kGallonsPerCubicMetre : volume;
            EXPECT_NEAR(shown, expected, 0.005 + 1e-9 * expected);
            EXPECT_FALSE(grid->GetCellValue(row, 0).empty());
            ++row;
        }
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The sequence page's four tabs stand in their order whatever the project's dilutions, and each
// chemical's tab has the second dilution column exactly when that chemical is applied in two
// dilutions: the regenerant follows its own flag, the conditioning chemical its own.
TEST_F(CaPageParts, SequenceTabsShowASecondDilutionColumnOnlyForTheChemicalThatHasOne)
{
    ASSERT_NO_FATAL_FAILURE(DesignBrine("Dilution columns"));
    struct Case
    {
        bool regeneration;
        bool conditioning;
    };
    const Case cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("regeneration ") + (c.regeneration ? "in two dilutions" : "in one") +
                     ", conditioning " + (c.conditioning ? "in two dilutions" : "in one"));
        Ca()->FindDetail("stepcomp/progressive", 1, -1, -1, 1)->SetValue(c.regeneration);
        Ca()->FindDetail("stepcomp/cond.progressive", 1, -1, -1, 1)->SetValue(c.conditioning);
        // The page is made anew for the flags as the project now holds them.
        ASSERT_NE(ChoosePage("Plant design"), nullptr);
        ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
        auto* notebook = dynamic_cast<wxNotebook*>(pagetest::FindByName(CurrentPage(), "sequence notebook"));
        ASSERT_NE(notebook, nullptr);
        ASSERT_EQ(notebook->GetPageCount(), 4u);
        const char* titles[] = {"Regeneration parameters", "Conditioning parameters", "Regeneration sequence",
                                "Used mediums"};
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(notebook->GetPageText(i), titles[i]) << i;
        wxWindow* regeneration = notebook->GetPage(0);
        wxWindow* conditioning = notebook->GetPage(1);
        EXPECT_EQ(pagetest::FindByName(regeneration, "stepcomp/rb2") != nullptr, c.regeneration);
        EXPECT_EQ(ShowsLabel(regeneration, "2.Dilution"), c.regeneration);
        EXPECT_EQ(pagetest::FindByName(conditioning, "stepcomp/cond.rb2") != nullptr, c.conditioning);
        EXPECT_EQ(ShowsLabel(conditioning, "2.Dilution"), c.conditioning);
        // Neither tab shows the other chemical's second dilution.
        EXPECT_EQ(pagetest::FindByName(regeneration, "stepcomp/cond.rb2"), nullptr);
        EXPECT_EQ(pagetest::FindByName(conditioning, "stepcomp/rb2"), nullptr);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The sequence editor is made at the size its own fit gives it with its grid's least size: the
// page's fits as it opens find the editor at that size and give it no other before the notebook
// puts it in its place.
TEST_F(CaPageParts, SequenceEditorIsMadeAtTheSizeItsGridsLeastSizeGives)
{
    ASSERT_NO_FATAL_FAILURE(DesignBrine("Editor size"));
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    // Every size a sequence editor is given while the page opens, editor by editor.
    struct EditorSizes : wxEventFilter
    {
        std::map<const wxObject*, std::vector<wxSize>> sizes;
        int FilterEvent(wxEvent& event) override
        {
            if (event.GetEventType() == wxEVT_SIZE && dynamic_cast<VTRegSeqSubPanel*>(event.GetEventObject()))
                sizes[event.GetEventObject()].push_back(static_cast<wxSizeEvent&>(event).GetSize());
            return Event_Skip;
        }
    } recorded;
    wxEvtHandler::AddFilter(&recorded);
    wxWindow* page = ChoosePage("Regeneration sequence");
    pagetest::Idle();
    wxEvtHandler::RemoveFilter(&recorded);
    ASSERT_NE(page, nullptr);
    const auto editors = pagetest::FindAll<VTRegSeqSubPanel>(page);
    ASSERT_EQ(editors.size(), 1u);
    VTRegSeqSubPanel* editor = editors.front();
    ASSERT_NE(editor->GetGrid(), nullptr);
    EXPECT_EQ(editor->GetGrid()->GetMinSize(), editor->FromDIP(wxSize(300, 200)));
    const std::vector<wxSize>& sizes = recorded.sizes[editor];
    ASSERT_FALSE(sizes.empty());
    // Made at its fit's size, then given only its place in the notebook.
    EXPECT_EQ(sizes.front(), editor->GetSizer()->ComputeFittingWindowSize(editor));
    for (size_t i = 1; i < sizes.size(); ++i)
        EXPECT_EQ(sizes[i], editor->GetSize()) << "size " << i;
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The resins page's two dilution boxes show every unit and figure in the unit system the page is
// shown in: opened in either system, switched on the page, across a language switch.
TEST_F(CaPageParts, DilutionBoxesShowTheirFiguresInThePagesUnits)
{
    ASSERT_NO_FATAL_FAILURE(DesignBrine("Dilution units"));
    struct Step
    {
        const char* what;
        std::function<void()> act;
        const char* system;
    };
    const auto reopen = [&] {
        ASSERT_NE(ChoosePage("Plant design"), nullptr);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    };
    const std::vector<Step> steps = {
        {"opened", [&] { ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr); }, "iso"},
        {"US units", [&] { SwitchUnits("us"); }, "us"},
        {"opened in US units", reopen, "us"},
        {"German", [&] { SwitchLanguage("de_DE"); }, "us"},
        {"international units in German", [&] { SwitchUnits("iso"); }, "iso"},
        {"English", [&] { SwitchLanguage("en_GB"); }, "iso"},
        {"opened again", reopen, "iso"},
        {"US units again", [&] { SwitchUnits("us"); }, "us"},
        {"back", [&] { SwitchUnits("iso"); }, "iso"},
    };
    const std::pair<const char*, const char*> figures[2] = {{"stepcomp/rmb", "stepcomp/reg.temp"},
                                                            {"stepcomp/cond.consumption", "stepcomp/cond.temp"}};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        ASSERT_NO_FATAL_FAILURE(step.act());
        const auto panels = pagetest::FindAll<VtChemicalDiliutionPanel>(CurrentPage());
        ASSERT_EQ(panels.size(), 2u);
        for (std::size_t p = 0; p < panels.size(); ++p)
        {
            SCOPED_TRACE(p);
            int checked = 0;
            for (InputCombination<double>* row : panels[p]->GetValueRows())
            {
                VtUnitLabel* unit = row->GetUnitLabel();
                ASSERT_NE(unit, nullptr);
                const std::string iso = unit->GetIsoUnit().utf8_string();
                SCOPED_TRACE(iso);
                EXPECT_TRUE(unit->GetLabel().Contains(wxString::FromUTF8(UnitSystemManager::GetUnit(iso, step.system, false))))
                    << unit->GetLabel();
                const char* key = iso == "g/l" ? figures[p].first : iso == wxString::FromUTF8("°C").utf8_string() ? figures[p].second : nullptr;
                if (!key)
                    continue;
                const DetailData* detail = Ca()->FindDetail(key, 1, -1, -1, 1);
                ASSERT_NE(detail, nullptr);
                const double expected = UnitSystemManager::FromISO(iso, step.system, detail->GetDoubleValue());
                EXPECT_NEAR(Number(row->GetValueField()), expected, 1e-3 * std::max(1.0, std::fabs(expected)));
                ++checked;
            }
            EXPECT_EQ(checked, 2) << "the consumption and the temperature";
        }
    }
    // The two systems name other units for these figures, so that the steps tell them apart.
    EXPECT_NE(UnitSystemManager::GetUnit(wxString::FromUTF8("°C").utf8_string(), "us", false),
              UnitSystemManager::GetUnit(wxString::FromUTF8("°C").utf8_string(), "iso", false));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The resins page's dilution boxes, when the page shows its details again, are laid out anew
// when a text in them has changed since they were last laid out (whoever changed it), and stay
// as they stand when nothing has: every window of the boxes stands where laying them out afresh
// puts it, and no label is cut.
TEST_F(CaPageParts, DilutionBoxesFollowAChangedTextAtTheNextRefresh)
{
    ASSERT_NO_FATAL_FAILURE(DesignBrine("Dilution layout"));
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    auto* frame = dynamic_cast<wxScrolledWindow*>(pagetest::FindByName(CurrentPage(), "resins and regenerants"));
    ASSERT_NE(frame, nullptr);
    auto* page = dynamic_cast<ModulePanelBase*>(frame->GetParent());
    ASSERT_NE(page, nullptr);
    const auto panels = pagetest::FindAll<VtChemicalDiliutionPanel>(CurrentPage());
    ASSERT_EQ(panels.size(), 2u);
    // A label of each box that is neither a value row's label nor a unit label, and a unit label.
    const auto plainLabel = [&](std::size_t p) -> wxStaticText* {
        std::set<const wxWindow*> rows;
        for (InputCombination<double>* row : panels[p]->GetValueRows())
            rows.insert(row->GetLabel());
        for (wxWindow* child : panels[p]->GetChildren())
            if (auto* text = dynamic_cast<wxStaticText*>(child); text && !dynamic_cast<VtUnitLabel*>(child) && !rows.count(child))
                return text;
        return nullptr;
    };
    wxStaticText* regenerant = plainLabel(0);
    ASSERT_NE(regenerant, nullptr);
    ASSERT_FALSE(panels[1]->GetValueRows().empty());
    wxStaticText* unit = panels[1]->GetValueRows().front()->GetUnitLabel();
    ASSERT_NE(unit, nullptr);
    // The end point box's "Requested" heading, outside the dilution boxes.
    wxStaticText* requested = nullptr;
    for (wxStaticText* text : pagetest::FindAll<wxStaticText>(frame))
        if (text->GetLabel() == "Requested")
            requested = text;
    ASSERT_NE(requested, nullptr);
    struct Step
    {
        const char* what;
        wxStaticText* label; // null: nothing changed
        const char* text;    // null: the label hidden or shown instead
        bool shown = true;
    };
    const Step steps[] = {
        {"nothing changed", nullptr, ""},
        {"a unit label much wider", unit, "[kilograms per cubic metre of resin]"},
        {"nothing changed after it", nullptr, ""},
        {"the wide unit label hidden", unit, nullptr, false},
        {"nothing changed while hidden", nullptr, ""},
        {"the wide unit label shown again", unit, nullptr, true},
        {"a label of the other box wider", regenerant, "Regenerant with a name of many words:"},
        {"the same label short again", regenerant, "R:"},
        // Narrower than the other labels of its column, the box keeps its size: the label still
        // moves to the right of its cell.
        {"the short label shorter still", regenerant, "R"},
        {"the short label a little longer", regenerant, "Reg:"},
        {"the unit label short again", unit, "[-]"},
        {"a heading of the end points wider", requested, "Requested by the operator of the plant"},
        {"the heading as it was", requested, "Requested"},
    };
    // Where every window under the frame stands.
    const auto places = [&] {
        std::vector<std::string> rects;
        std::vector<wxWindow*> open(frame->GetChildren().begin(), frame->GetChildren().end());
        while (!open.empty())
        {
            wxWindow* window = open.back();
            open.pop_back();
            const wxRect r = window->GetRect();
            rects.push_back(wxString::Format("%s %s %d,%d %dx%d", window->GetClassInfo()->GetClassName(),
                                             window->GetLabel(), r.x, r.y, r.width, r.height)
                                .ToStdString());
            open.insert(open.end(), window->GetChildren().begin(), window->GetChildren().end());
        }
        return rects;
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        const std::vector<std::string> standing = places();
        if (step.label && step.text)
            step.label->SetLabel(step.text);
        else if (step.label)
            step.label->Show(step.shown);
        page->TransferDetailsToWindow();
        pagetest::Idle();
        if (!step.label)
        {
            EXPECT_EQ(places(), standing);
        }
        for (wxStaticText* text : pagetest::FindAll<wxStaticText>(frame))
            if (text->IsShown())
            {
                EXPECT_GE(text->GetSize().x, text->GetBestSize().x) << text->GetLabel();
            }
        const std::vector<std::string> before = places();
        for (VtChemicalDiliutionPanel* panel : panels)
            panel->GetSizer()->SetSizeHints(panel);
        frame->Layout();
        frame->FitInside();
        const std::vector<std::string> after = places();
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i], before[i]);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace
