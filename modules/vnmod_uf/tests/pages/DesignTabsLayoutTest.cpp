// The tabs of the ultrafiltration design page as laid out and titled: the group titles in the box
// font in bold, each tab in its place, sized for all it holds and drawn when chosen, and the
// maintenance cleaning groups and rows with their titles in the language of the moment.

#include "UfPagesFixture.h"

using namespace uf_pages;

namespace
{

// Every group title on every tab of the design shows the font a box of that tab has of its own,
// in bold: the same face and size as a box made there now.
TEST_P(UfPages, EveryGroupTitleIsTheBoxFontInBold)
{
    NewProject("UF", GetParam().name);
    EnterFeed(GetParam().water);
    auto* design = dynamic_cast<uf::UFDesignPanel*>(ChoosePage("Design"));
    ASSERT_NE(design, nullptr);
    ASSERT_NE(design->GetNotebook(), nullptr);
    int titled = 0;
    for (VtPanel* tab : design->GetNotebook()->GetPages())
    {
        auto* probe = new wxStaticBox(tab, wxID_ANY, "probe");
        const wxFont expected = probe->GetFont().Bold();
        probe->Destroy();
        for (wxStaticBox* box : pagetest::FindAll<wxStaticBox>(tab))
        {
            if (box->GetLabel().empty())
                continue;
            ++titled;
            EXPECT_EQ(box->GetFont().GetNativeFontInfoDesc(), expected.GetNativeFontInfoDesc()) << box->GetLabel();
        }
    }
    EXPECT_GT(titled, 0);
}

// The bold of the group titles stays with the boxes: every label and field on every tab shows
// the font a plain label or field shows, made on the design page beside the notebook.
TEST_P(UfPages, OnlyTheGroupTitlesOfTheTabsAreBold)
{
    NewProject("UF", GetParam().name);
    EnterFeed(GetParam().water);
    auto* design = dynamic_cast<uf::UFDesignPanel*>(ChoosePage("Design"));
    ASSERT_NE(design, nullptr);
    ASSERT_NE(design->GetNotebook(), nullptr);
    auto* label = new wxStaticText(design, wxID_ANY, "probe");
    auto* field = new wxTextCtrl(design, wxID_ANY, "1");
    const wxString labelFont = label->GetFont().GetNativeFontInfoDesc();
    const wxString fieldFont = field->GetFont().GetNativeFontInfoDesc();
    EXPECT_NE(label->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    label->Destroy();
    field->Destroy();
    int seen = 0;
    for (VtPanel* tab : design->GetNotebook()->GetPages())
    {
        for (wxStaticText* text : pagetest::FindAll<wxStaticText>(tab))
        {
            ++seen;
            EXPECT_EQ(text->GetFont().GetNativeFontInfoDesc(), labelFont) << text->GetLabel();
        }
        for (wxTextCtrl* text : pagetest::FindAll<wxTextCtrl>(tab))
            EXPECT_EQ(text->GetFont().GetNativeFontInfoDesc(), fieldFont) << text->GetName();
    }
    EXPECT_GT(seen, 0);
}

// The four tabs are the notebook's own pages in their places, the first one shown, and the
// notebook and the design page take the size of everything the tabs hold: a size asked anew
// equals the one the page was laid out with, and every control of a tab lies within its tab.
TEST_P(UfPages, EveryTabStandsInItsPlaceAndIsSizedForAllItHolds)
{
    NewProject("UF", GetParam().name);
    EnterFeed(GetParam().water);
    for (const char* language : {"en_GB", "de_DE"})
    {
        SCOPED_TRACE(language);
        SwitchLanguage(language);
        // The tree names its pages in the language: the design page is the last.
        ASSERT_EQ(PageNames().size(), 2u);
        auto* design = dynamic_cast<uf::UFDesignPanel*>(ChoosePage(PageNames().back()));
        ASSERT_NE(design, nullptr);
        uf::UFDesignNotebook* book = design->GetNotebook();
        ASSERT_NE(book, nullptr);
        ASSERT_EQ(book->GetPageCount(), 4u);
        ASSERT_EQ(book->GetPages().size(), 4u);
        EXPECT_EQ(book->GetSelection(), 0);
        for (std::size_t i = 0; i < 4; ++i)
        {
            EXPECT_EQ(book->GetPage(i), book->GetPages()[i]) << i;
            EXPECT_EQ(book->GetPages()[i]->GetParent(), book) << i;
        }
        EXPECT_TRUE(book->GetPages()[0]->IsShownOnScreen());

        const wxSize bookBest = book->GetBestSize();
        const wxSize pageBest = design->GetBestSize();
        for (VtPanel* tab : book->GetPages())
            tab->InvalidateBestSize();
        book->InvalidateBestSize();
        design->InvalidateBestSize();
        EXPECT_EQ(book->GetBestSize(), bookBest);
        EXPECT_EQ(design->GetBestSize(), pageBest);

        for (std::size_t i = 0; i < 3; ++i)
        {
            auto* tab = dynamic_cast<wxScrolled<VtPanel>*>(book->GetPages()[i]);
            ASSERT_NE(tab, nullptr) << i;
            book->SetSelection(i);
            pagetest::Idle();
            const wxRect area(wxPoint(0, 0), tab->GetVirtualSize());
            for (wxTextCtrl* field : pagetest::FindAll<wxTextCtrl>(tab))
            {
                if (!field->IsShown())
                    continue;
                const wxPoint at = tab->CalcUnscrolledPosition(field->GetScreenPosition() - tab->GetScreenPosition());
                EXPECT_TRUE(area.Contains(wxRect(at, field->GetSize())))
                    << i << ": " << field->GetName() << " at " << at.x << "," << at.y << " in " << area.width << "x"
                    << area.height;
            }
        }
        book->SetSelection(0);
    }
    SwitchLanguage("en_GB");
}

// Each tab's window is a page of the notebook in the toolkit too: inside the notebook's own
// widget, drawn when its tab is chosen (and only then), every field of it on screen at the size
// the page laid it out with.
TEST_P(UfPages, EveryTabIsDrawnInTheNotebookWhenChosen)
{
    using Widget = void* (*)(void*);
    using Flag = int (*)(void*);
    using Extent = int (*)(void*);
    const auto parentOf = reinterpret_cast<Widget>(dlsym(RTLD_DEFAULT, "gtk_widget_get_parent"));
    const auto mapped = reinterpret_cast<Flag>(dlsym(RTLD_DEFAULT, "gtk_widget_get_mapped"));
    const auto width = reinterpret_cast<Extent>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocated_width"));
    const auto height = reinterpret_cast<Extent>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocated_height"));
    if (!parentOf || !mapped || !width || !height)
        GTEST_SKIP() << "not the toolkit these pages are drawn with";
    NewProject("UF", GetParam().name);
    EnterFeed(GetParam().water);
    auto* design = dynamic_cast<uf::UFDesignPanel*>(ChoosePage("Design"));
    ASSERT_NE(design, nullptr);
    uf::UFDesignNotebook* book = design->GetNotebook();
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->GetPages().size(), 4u);
    for (std::size_t chosen = 0; chosen < 4; ++chosen)
    {
        book->SetSelection(chosen);
        pagetest::Idle();
        for (std::size_t i = 0; i < 4; ++i)
        {
            VtPanel* tab = book->GetPages()[i];
            EXPECT_EQ(parentOf(tab->GetHandle()), book->GetHandle()) << i;
            EXPECT_EQ(mapped(tab->GetHandle()) != 0, i == chosen) << "tab " << i << ", chosen " << chosen;
        }
        VtPanel* tab = book->GetPages()[chosen];
        std::vector<wxWindow*> shown;
        for (wxTextCtrl* field : pagetest::FindAll<wxTextCtrl>(tab))
            shown.push_back(field);
        // The overview holds no field: its drawing is its whole page.
        if (shown.empty())
            shown.push_back(tab);
        for (wxWindow* window : shown)
        {
            if (!window->IsShown())
                continue;
            EXPECT_TRUE(mapped(window->GetHandle())) << chosen << ": " << window->GetName();
            EXPECT_EQ(wxSize(width(window->GetHandle()), height(window->GetHandle())), window->GetSize())
                << chosen << ": " << window->GetName();
        }
    }
    book->SetSelection(0);
}

// After a switch to German every group title of the maintenance cleaning tab reads in German:
// the general group and each group of the fresh-water or seawater page; back in English the
// titles are those the page was made with.
TEST_P(UfPages, MaintenanceCleaningGroupTitlesFollowTheLanguage)
{
    NewProject("UF", GetParam().name);
    EnterFeed(GetParam().water);
    auto* design = dynamic_cast<uf::UFDesignPanel*>(ChoosePage("Design"));
    ASSERT_NE(design, nullptr);
    design->GetNotebook()->SetSelection(2);
    pagetest::Idle();
    // The titles of the general box and of the boxes in the grid below it.
    const auto groupTitles = [this]() {
        std::vector<wxString> titles;
        auto* shown = dynamic_cast<uf::UFDesignPanel*>(CurrentPage());
        if (!shown || shown->GetNotebook()->GetPages().size() < 3)
            return titles;
        wxSizer* main = shown->GetNotebook()->GetPages()[2]->GetSizer();
        if (!main || main->GetItemCount() < 3)
            return titles;
        const auto titleOf = [](wxSizerItem* item) {
            auto* box = dynamic_cast<wxStaticBoxSizer*>(item->GetSizer());
            return box ? box->GetStaticBox()->GetLabel() : wxString("(no box)");
        };
        titles.push_back(titleOf(main->GetItem(std::size_t{0})));
        if (wxSizer* groups = main->GetItem(std::size_t{2})->GetSizer())
            for (std::size_t i = 0; i < groups->GetItemCount(); ++i)
                titles.push_back(titleOf(groups->GetItem(i)));
        return titles;
    };
    const std::vector<wxString> english = groupTitles();
    ASSERT_EQ(english.size(), GetParam().seawater ? 3u : 5u);
    SwitchLanguage("de_DE");
    const std::vector<wxString> german = groupTitles();
    ASSERT_EQ(german.size(), english.size());
    for (std::size_t i = 0; i < english.size(); ++i)
        EXPECT_NE(german[i], english[i]) << "still English: " << english[i];
    SwitchLanguage("en_GB");
    EXPECT_EQ(groupTitles(), english);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The maintenance cleaning tab: the general box across the page, then the groups two by two, each
// box and each grid of rows taking the room it is given without a border of its own; the rows
// each group holds. The backwash tab's general grid takes its natural size.
TEST_P(UfPages, MaintenanceCleaningGroupsAndRowsStandAsLaidOut)
{
    const Plant& plant = GetParam();
    NewProject("UF", plant.name);
    EnterFeed(plant.water);
    auto* design = dynamic_cast<uf::UFDesignPanel*>(ChoosePage("Design"));
    ASSERT_NE(design, nullptr);
    uf::UFDesignNotebook* book = design->GetNotebook();
    ASSERT_NE(book, nullptr);
    book->SetSelection(2);
    pagetest::Idle();
    VtPanel* cleaning = book->GetPages()[2];
    wxSizer* main = cleaning->GetSizer();
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->GetItemCount(), 3u);
    // A box's item and the item of its grid of rows: proportion, flags, border.
    const auto expectItem = [](wxSizerItem* item, int proportion, int flags, const wxString& what) {
        ASSERT_NE(item, nullptr) << what;
        EXPECT_EQ(item->GetProportion(), proportion) << what;
        EXPECT_EQ(item->GetFlag(), flags) << what;
        EXPECT_EQ(item->GetBorder(), 0) << what;
    };
    const auto titleOf = [](wxSizerItem* item) {
        auto* box = dynamic_cast<wxStaticBoxSizer*>(item->GetSizer());
        return box ? box->GetStaticBox()->GetLabel() : wxString();
    };
    const auto expectGroup = [&](wxSizerItem* item, int proportion) {
        const wxString title = titleOf(item);
        expectItem(item, proportion, wxEXPAND, title);
        auto* box = dynamic_cast<wxStaticBoxSizer*>(item->GetSizer());
        ASSERT_NE(box, nullptr) << title;
        EXPECT_EQ(box->GetStaticBox()->GetFont().GetWeight(), wxFONTWEIGHT_BOLD) << title;
        ASSERT_EQ(box->GetItemCount(), 1u) << title;
        wxSizerItem* rows = box->GetItem(std::size_t{0});
        expectItem(rows, 1, wxEXPAND, title + " rows");
        auto* grid = dynamic_cast<wxFlexGridSizer*>(rows->GetSizer());
        ASSERT_NE(grid, nullptr) << title;
        EXPECT_EQ(grid->GetCols(), 3) << title;
        EXPECT_EQ(grid->GetVGap(), 1) << title;
        EXPECT_EQ(grid->GetHGap(), 3) << title;
    };
    EXPECT_EQ(titleOf(main->GetItem(std::size_t{0})), "General maintenance cleaning parameters");
    expectGroup(main->GetItem(std::size_t{0}), 0);
    EXPECT_TRUE(main->GetItem(std::size_t{1})->IsSpacer());
    EXPECT_EQ(main->GetItem(std::size_t{1})->GetMinSize().y, 10);
    wxSizerItem* groupsItem = main->GetItem(std::size_t{2});
    expectItem(groupsItem, 1, wxEXPAND, "groups");
    auto* groups = dynamic_cast<wxFlexGridSizer*>(groupsItem->GetSizer());
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(groups->GetCols(), 2);
    EXPECT_TRUE(groups->IsColGrowable(0));
    EXPECT_TRUE(groups->IsColGrowable(1));
    const std::vector<wxString> titles =
        plant.seawater ? std::vector<wxString>{"Hypochlorite injection parameters", "Maintenance cleaning pumps"}
                       : std::vector<wxString>{"Acid injection parameters", "Hypochlorite injection parameters",
                                               "Base injection parameters", "Maintenance cleaning pumps"};
    ASSERT_EQ(groups->GetItemCount(), titles.size());
    for (std::size_t i = 0; i < titles.size(); ++i)
    {
        EXPECT_EQ(titleOf(groups->GetItem(i)), titles[i]);
        expectGroup(groups->GetItem(i), 1);
    }
    // Two general rows and the groups' rows, each by its window id.
    const std::vector<int> ids = plant.seawater
                                     ? std::vector<int>{6302, 6301, 6350, 6351, 6353, 6352}
                                     : std::vector<int>{6302, 6301, 6350, 6352, 6353, 6354, 6355,
                                                        6356, 6357, 6358, 6359, 6360, 6361};
    for (int id : ids)
        EXPECT_NE(FindById(cleaning, id), nullptr) << id;
    // Each row's label, unit and figure: outputs with their fixed decimals, inputs editable.
    {
        struct RowCase
        {
            int id;
            const char* label;
            const char* unit;
            int decimals; // -1: an input
        };
        const std::vector<RowCase> rows =
            plant.seawater
                ? std::vector<RowCase>{{6302, "Backwash quantity after maintenance cleaning", "", -1},
                                       {6301, "Maintenance cleaning duration", "min", 2},
                                       {6350, "Concentration as delivered", "%", 2},
                                       {6351, "Concentration", "g/l", 2},
                                       {6353, "Frequency (every x days)", "d", -1},
                                       {6352, "Hypochlorite dosing pump capacity", "m3/h", 5}}
                : std::vector<RowCase>{{6302, "Backwash quantity after maintenance cleaning", "", -1},
                                       {6301, "Maintenance cleaning duration", "min", 2},
                                       {6352, "Concentration", "g/l", 3},
                                       {6353, "Frequency (every x days)", "d", -1},
                                       {6354, "Concentration as delivered", "%", 2},
                                       {6355, "Concentration", "g/l", 3},
                                       {6357, "Concentration", "g/l", 3},
                                       {6358, "Frequency (every x days)", "d", -1},
                                       {6359, "Acid dosing pump capacity", "m3/h", 5},
                                       {6360, "Hypochlorite dosing pump capacity", "m3/h", 5},
                                       {6361, "Base dosing pump capacity", "m3/h", 5}};
        auto* screen = dynamic_cast<uf::UFScreenBase*>(cleaning);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->GetRows().size(), rows.size() + (plant.seawater ? 0u : 2u)) << "with the two choices";
        for (const RowCase& row : rows)
        {
            SCOPED_TRACE(row.id);
            DataBaseCombination* found = screen->FindRow(row.id);
            ASSERT_NE(found, nullptr);
            wxStaticText* label = nullptr;
            wxStaticText* unit = nullptr;
            if (auto* decimal = dynamic_cast<DataCombination<double>*>(found))
            {
                label = decimal->GetLabel();
                unit = decimal->GetUnitLabel();
            }
            else if (auto* whole = dynamic_cast<DataCombination<long>*>(found))
            {
                label = whole->GetLabel();
                unit = whole->GetUnitLabel();
            }
            ASSERT_NE(label, nullptr);
            // A long label may break onto a second line.
            wxString labelText = label->GetLabel();
            labelText.Replace("\n", " ");
            EXPECT_TRUE(labelText.StartsWith(row.label)) << label->GetLabel();
            // A unit stands in brackets; a row without one shows none.
            const wxString shownUnit = unit ? unit->GetLabel().Trim().Trim(false) : wxString();
            EXPECT_EQ(shownUnit, *row.unit ? "[" + wxString(row.unit) + "]" : wxString()) << shownUnit;
            wxTextCtrl* field = Field(cleaning, row.id);
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->IsEditable(), row.decimals < 0);
            if (row.decimals >= 0)
            {
                EXPECT_EQ(static_cast<int>(field->GetValue().AfterFirst('.').length()), row.decimals)
                    << field->GetValue();
            }
        }
    }
    // A changed cleaning interval posts the design messages to the notebook once, a changed
    // chemical none; a chemical the master data does not know is said so and the page goes on.
    {
        UFProject* project = Uf();
        ASSERT_NE(project, nullptr);
        auto counter = std::make_shared<int>(0);
        int& posted = *counter;
        book->Bind(vtVISUALIZE_MESSAGE, [counter](VisualizeMessageEvent& e) {
            ++*counter;
            e.Skip();
        });
        pagetest::Idle();
        posted = 0;
        DetailData* interval = plant.seawater ? project->GetMCBaseChlorideFrequency() : project->GetMCAcidFrequency();
        const double days = interval->GetDoubleValue() + 1.0;
        TypeAndEnter(Field(cleaning, 6353), wxString::FromCDouble(days));
        EXPECT_DOUBLE_EQ(interval->GetDoubleValue(), days);
        pagetest::Idle();
        EXPECT_EQ(posted, 1) << "interval";
        // An interval the design refuses: one error box under the row's own caption, no messages.
        // The project keeps the interval the design kept, not the refused one.
        struct Refusal
        {
            int id;
            wxString caption;
            DetailData* detail;
        };
        const std::vector<Refusal> refusals =
            plant.seawater
                ? std::vector<Refusal>{{6353, "Error while changing the frequency for hypochlorite maintenance cleaning",
                                        project->GetMCBaseChlorideFrequency()}}
                : std::vector<Refusal>{{6353, "Error while changing the frequency for acid maintenance cleaning",
                                        project->GetMCAcidFrequency()},
                                       {6358, "Error while changing the frequency for basic maintenance cleaning",
                                        project->GetMCBaseChlorideFrequency()}};
        for (const auto& [id, caption, detail] : refusals)
        {
            SCOPED_TRACE(id);
            const wxString before = Field(cleaning, id)->GetValue();
            const double kept = detail->GetDoubleValue();
            pagetest::Record().Clear();
            posted = 0;
            TypeAndEnter(Field(cleaning, id), "0");
            pagetest::Idle();
            const auto& messages = pagetest::Record().messages;
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_TRUE(messages.front().StartsWith(caption + ": ")) << messages.front();
            EXPECT_EQ(posted, 0);
            EXPECT_DOUBLE_EQ(detail->GetDoubleValue(), kept);
            TypeAndEnter(Field(cleaning, id), before);
            pagetest::Idle();
        }
        // A negative number of backwashes is refused and the stored one stays.
        const long backwashes = project->GetBackwashQuantityAfterMaintenanceCleaning()->GetLongValue();
        TypeAndEnter(Field(cleaning, uf::ID_MC_BACKWASH_QUANTITY), "-1");
        EXPECT_EQ(project->GetBackwashQuantityAfterMaintenanceCleaning()->GetLongValue(), backwashes);
        pagetest::Record().Clear();
        if (!plant.seawater)
        {
            auto* acid = dynamic_cast<wxChoice*>(FindById(cleaning, 6350));
            ASSERT_NE(acid, nullptr);
            ASSERT_GE(acid->GetCount(), 1u);
            EXPECT_EQ(acid->GetStringSelection(), project->GetMCAcidName()->GetStringValue());
            // Both choices list the master data's chemicals in its order, the stored one selected.
            auto* base = dynamic_cast<wxChoice*>(FindById(cleaning, 6356));
            ASSERT_NE(base, nullptr);
            EXPECT_EQ(base->GetStringSelection(), project->GetMCBaseName()->GetStringValue());
            using Listed = std::pair<wxChoice*, std::vector<std::string>>;
            for (const auto& [choice, names] :
                 {Listed{acid, project->GetAvailaleAcids()}, Listed{base, project->GetAvailaleBasics()}})
            {
                ASSERT_EQ(choice->GetCount(), names.size());
                for (std::size_t i = 0; i < names.size(); ++i)
                    EXPECT_EQ(choice->GetString(static_cast<unsigned>(i)), wxString::FromUTF8(names[i])) << i;
            }
            posted = 0;
            pagetest::Record().Clear();
            const int other = acid->GetSelection() == 0 && acid->GetCount() > 1 ? 1 : 0;
            acid->SetSelection(other);
            wxCommandEvent chosen(wxEVT_CHOICE, 6350);
            chosen.SetEventObject(acid);
            chosen.SetInt(other);
            chosen.SetString(acid->GetString(other));
            acid->ProcessWindowEvent(chosen);
            pagetest::Idle();
            EXPECT_EQ(project->GetMCAcidName()->GetStringValue(), acid->GetString(other));
            EXPECT_EQ(posted, 0) << "chemical";
            EXPECT_TRUE(pagetest::Record().messages.empty());

            project->GetMCAcidName()->SetValue(wxString("No such acid"));
            wxCommandEvent unknown(vtCHANGE_EVENT, 6350);
            cleaning->ProcessWindowEvent(unknown);
            pagetest::Idle();
            const auto& messages = pagetest::Record().messages;
            EXPECT_NE(std::find(messages.begin(), messages.end(),
                                wxString("Error: Could not load details for chosen acid: No such acid")),
                      messages.end());
            EXPECT_EQ(posted, 0);
            EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
            project->GetMCAcidName()->SetValue(acid->GetString(other));
            wxCommandEvent known(vtCHANGE_EVENT, 6350);
            cleaning->ProcessWindowEvent(known);
            pagetest::Idle();
        }
    }

    // The design tab's parameter and information grids have no gaps; the element type row
    // (label, combo box, logo without a border) stands above a blank row of three 10-pixel spacers.
    {
        wxSizer* screenMain = book->GetPages()[0]->GetSizer();
        ASSERT_NE(screenMain, nullptr);
        auto* upper = dynamic_cast<wxFlexGridSizer*>(screenMain->GetItem(std::size_t{0})->GetSizer());
        ASSERT_NE(upper, nullptr);
        // The first column: "Water flow", its flow panel filling it, above the parameter column
        // with "System parameters"; each of them shares the column's height.
        expectItem(upper->GetItem(std::size_t{0}), 1, wxEXPAND, "first column");
        wxSizer* left = upper->GetItem(std::size_t{0})->GetSizer();
        ASSERT_NE(left, nullptr);
        ASSERT_EQ(left->GetItemCount(), 2u);
        EXPECT_EQ(titleOf(left->GetItem(std::size_t{0})), "Water flow");
        expectItem(left->GetItem(std::size_t{0}), 1, wxEXPAND, "Water flow");
        auto* waterFlow = dynamic_cast<wxStaticBoxSizer*>(left->GetItem(std::size_t{0})->GetSizer());
        ASSERT_NE(waterFlow, nullptr);
        ASSERT_EQ(waterFlow->GetItemCount(), 1u);
        wxSizerItem* flows = waterFlow->GetItem(std::size_t{0});
        ASSERT_TRUE(flows->IsWindow());
        EXPECT_NE(dynamic_cast<uf::WaterInputPanel*>(flows->GetWindow()), nullptr);
        expectItem(flows, 1, wxEXPAND, "the flow panel");
        expectItem(left->GetItem(std::size_t{1}), 1, wxEXPAND, "parameter column");
        wxSizer* parameterColumn = left->GetItem(std::size_t{1})->GetSizer();
        ASSERT_NE(parameterColumn, nullptr);
        ASSERT_EQ(parameterColumn->GetItemCount(), 1u);
        wxSizerItem* parameterGroup = parameterColumn->GetItem(std::size_t{0});
        EXPECT_EQ(titleOf(parameterGroup), "System parameters");
        expectItem(parameterGroup, 1, wxEXPAND, "System parameters");
        EXPECT_EQ(titleOf(upper->GetItem(std::size_t{1})), "System information");
        expectItem(upper->GetItem(std::size_t{1}), 1, wxEXPAND, "System information");
        const auto rowsOf = [](wxSizerItem* item) {
            auto* box = dynamic_cast<wxStaticBoxSizer*>(item->GetSizer());
            return box ? dynamic_cast<wxFlexGridSizer*>(box->GetItem(std::size_t{0})->GetSizer()) : nullptr;
        };
        for (wxFlexGridSizer* grid : {rowsOf(parameterGroup), rowsOf(upper->GetItem(std::size_t{1}))})
        {
            ASSERT_NE(grid, nullptr);
            EXPECT_EQ(grid->GetCols(), 3);
            EXPECT_EQ(grid->GetVGap(), 0);
            EXPECT_EQ(grid->GetHGap(), 0);
        }
        wxFlexGridSizer* parameters = rowsOf(parameterGroup);
        ASSERT_GE(parameters->GetItemCount(), 7u);
        wxSizerItem* logo = parameters->GetItem(std::size_t{2});
        ASSERT_TRUE(logo->IsWindow());
        EXPECT_EQ(logo->GetWindow()->GetId(), 6134);
        EXPECT_EQ(logo->GetFlag(), 0);
        EXPECT_EQ(logo->GetBorder(), 0);
        for (std::size_t i = 3; i < 6; ++i)
        {
            EXPECT_TRUE(parameters->GetItem(i)->IsSpacer()) << i;
            EXPECT_EQ(parameters->GetItem(i)->GetMinSize(), wxSize(10, 10)) << i;
        }
    }

    // The backwash tab's general rows keep their natural size inside their box.
    auto* backwash = book->GetPages()[1];
    wxSizerItem* general = backwash->GetSizer()->GetItem(std::size_t{0});
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(titleOf(general), "General backwash parameters");
    expectItem(general, 0, wxEXPAND, "general backwash box");
    auto* generalBox = dynamic_cast<wxStaticBoxSizer*>(general->GetSizer());
    ASSERT_NE(generalBox, nullptr);
    expectItem(generalBox->GetItem(std::size_t{0}), 1, 0, "general backwash rows");
    EXPECT_TRUE(Screenshot(plant.seawater ? "maintenance-cleaning-groups-seawater" : "maintenance-cleaning-groups"));
}

} // namespace
