#include "FeedTestSupport.h"

#include <vngui/controls/FieldColours.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/FeedComposition.h>
#include <vngui/feed/FeedCompositionPanel.h>

#include <guitest/DrawnPixels.h>
#include <guitest/FieldSheets.h>
#include <guitest/Theme.h>

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/translation.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <dlfcn.h>

namespace
{

// The compound details: hidden while no compound is chosen, shown with the chosen compound's
// texts, in their box and at the same place either way (their space is kept), so that the page
// does not move when a compound is picked or let go.
class FeedCompositionPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "feed", wxDefaultPosition, wxSize(1200, 900));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        m_panel = new FeedCompositionPanel(m_frame, wxID_ANY, nullptr);
        sizer->Add(m_panel, 1, wxEXPAND);
        m_frame->SetSizer(sizer);
        m_frame->Show();
        m_frame->Layout();
        feedtest::Pump();
    }
    void TearDown() override
    {
        m_frame->Destroy();
        feedtest::Pump();
    }

    // The details fields: the page's own text fields (the totals stand on the notebook's tabs).
    std::vector<wxTextCtrl*> DetailFields() const
    {
        std::vector<wxTextCtrl*> fields;
        for (wxWindow* child : m_panel->GetChildren())
            if (auto* field = dynamic_cast<wxTextCtrl*>(child))
                fields.push_back(field);
        return fields;
    }
    wxStaticBox* DetailsBox() const
    {
        for (wxWindow* child : m_panel->GetChildren())
            if (auto* box = dynamic_cast<wxStaticBox*>(child); box && box->GetLabel() == "Compound details")
                return box;
        return nullptr;
    }

    wxFrame* m_frame = nullptr;
    FeedCompositionPanel* m_panel = nullptr;
};

TEST_F(FeedCompositionPanelTest, CompoundDetailsShowAndHideInTheirKeptPlace)
{
    const std::vector<wxTextCtrl*> fields = DetailFields();
    ASSERT_EQ(fields.size(), 8u);
    wxStaticBox* box = DetailsBox();
    ASSERT_NE(box, nullptr);
    std::vector<wxRect> places;
    for (wxTextCtrl* field : fields)
        places.push_back(field->GetRect());

    struct Step
    {
        const char* what;
        const char* chosen; // the chosen compound's name, nullptr for none
    };
    const Step steps[] = {
        {"nothing chosen on a new page", nullptr},
        {"a compound chosen", "Sodium chloride"},
        {"another compound chosen", "Calcium chloride"},
        {"the compound let go", nullptr},
        {"let go again", nullptr},
        {"a compound chosen again", "Sodium sulphate"},
    };
    bool first = true;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        if (!first && step.chosen)
        {
            FeedCompositionPanel::CompoundDetails details;
            details.name = step.chosen;
            details.formula = "NaCl";
            m_panel->ShowCompoundDetails(details);
        }
        else if (!first)
            m_panel->UnSelectedCompound();
        first = false;
        feedtest::Pump();
        EXPECT_TRUE(box->IsShown()) << "the box stays";
        for (std::size_t i = 0; i < fields.size(); ++i)
        {
            EXPECT_EQ(fields[i]->IsShown(), step.chosen != nullptr) << "field " << i;
            EXPECT_EQ(fields[i]->GetRect(), places[i]) << "field " << i;
            EXPECT_TRUE(box->GetRect().Contains(fields[i]->GetRect())) << "field " << i;
        }
        EXPECT_EQ(fields.front()->GetValue(), step.chosen ? wxString(step.chosen) : wxString());
        EXPECT_EQ(m_panel->GetData().details.name, step.chosen ? wxString(step.chosen) : wxString());
    }
}

// The compound list is at least as wide as its columns side by side, as the toolkit measures
// the list: before it is filled, filled with short and long names, emptied, and after the user
// dragged a column's edge. The panel's least width, which decides where the page scrolls, is the
// one the toolkit's own measure of the list gives.
TEST_F(FeedCompositionPanelTest, TheCompoundListIsAtLeastAsWideAsItsColumns)
{
    wxListView* list = m_panel->GetCompoundList();
    ASSERT_NE(list, nullptr);
    // The toolkit's width of the list, and the panel's least width with it, asked with no least
    // width of the list's own.
    const auto toolkit = [&](int& panelWidth) {
        const wxSize kept = list->GetMinSize();
        list->SetMinSize(wxSize(wxDefaultCoord, kept.y));
        const int width = list->GetBestSize().x;
        panelWidth = m_panel->GetSizer()->CalcMin().x;
        list->SetMinSize(kept);
        return width;
    };
    const wxString longName(wxString::FromUTF8("Tetrakis(hydroxymethyl)phosphonium sulphate, technical grade, 75 % solution"));
    struct Step
    {
        const char* what;
        std::vector<Compound> compounds;
        int dragged = 0; // a width the user drags the first column to, or 0
    };
    Step steps[4];
    steps[0].what = "filled with short names";
    steps[0].compounds.push_back(feedtest::MakeCompound("Sodium chloride", "NaCl"));
    steps[0].compounds.push_back(feedtest::MakeCompound("Calcium chloride", "CaCl2", 0, 2));
    steps[1].what = "filled with a long name";
    steps[1].compounds.push_back(feedtest::MakeCompound(longName.utf8_string(), "C4H12O4P"));
    steps[1].compounds.push_back(feedtest::MakeCompound("Sodium chloride", "NaCl"));
    steps[2].what = "emptied";
    steps[3].what = "a column dragged wider";
    steps[3].compounds.push_back(feedtest::MakeCompound("Sodium chloride", "NaCl"));
    steps[3].dragged = 900;

    int panelWidth = 0;
    EXPECT_EQ(list->GetMinSize().x, toolkit(panelWidth)) << "before it is filled";
    EXPECT_EQ(m_panel->GetSizer()->CalcMin().x, panelWidth) << "before it is filled";
    int widths[4] = {};
    for (std::size_t i = 0; i < 4; ++i)
    {
        const Step& step = steps[i];
        SCOPED_TRACE(step.what);
        m_panel->SetCompoundSelection(step.compounds);
        if (step.dragged)
        {
            // The header takes the new width, then tells the list the drag ended.
            list->SetColumnWidth(0, step.dragged);
            wxListEvent ended(wxEVT_LIST_COL_END_DRAG, list->GetId());
            ended.SetEventObject(list);
            ended.m_col = 0;
            list->GetEventHandler()->ProcessEvent(ended);
        }
        feedtest::Pump();
        ASSERT_EQ(list->GetItemCount(), static_cast<int>(step.compounds.size()));
        widths[i] = toolkit(panelWidth);
        EXPECT_EQ(list->GetMinSize().x, widths[i]);
        EXPECT_EQ(list->GetMinSize().y, list->FromDIP(110)) << "the list's least height stays";
        EXPECT_EQ(m_panel->GetSizer()->CalcMin().x, panelWidth);
        // Laid out as the panel lays itself out on a size change: it scrolls to its least width.
        m_panel->FitInside();
        m_panel->Layout();
        EXPECT_GE(list->GetSize().x, widths[i]) << "laid out at least that wide";
    }
    EXPECT_GT(widths[1], widths[0]) << "the long name widens the list";
    EXPECT_GT(widths[3], 900) << "the dragged column widens the list";
}

// The element filter stands at the size the toolkit gives it for its entries, whatever their
// order and number, and again after it is filled anew: its size is checked against the toolkit's
// own measure of the filled filter.
TEST_F(FeedCompositionPanelTest, TheElementFilterTakesTheToolkitsSizeForItsEntries)
{
    auto* filter = dynamic_cast<wxChoice*>(m_panel->FindWindow("element filter"));
    ASSERT_NE(filter, nullptr);
    const auto elements = [](std::size_t count, std::size_t longAt) {
        vtChoice::Entries entries;
        for (std::size_t i = 0; i < count; ++i)
            entries.emplace_back(static_cast<long>(i) - 1,
                                 i == longAt ? wxString("All elements of the table") : wxString::Format("E%zu", i % 100));
        return entries;
    };
    struct Case
    {
        const char* what;
        vtChoice::Entries entries;
    };
    const Case cases[] = {
        {"the widest first, as the filter is filled", elements(120, 0)},
        {"the widest in the middle", elements(120, 57)},
        {"the widest last", elements(120, 119)},
        {"all as narrow", elements(40, 1000)},
        {"two entries", elements(2, 1)},
        {"one entry", elements(1, 0)},
        {"none", {}},
        {"many again after none", elements(120, 3)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_panel->SetElementSelection(c.entries);
        feedtest::Pump();
        ASSERT_EQ(filter->GetCount(), c.entries.size());
        for (std::size_t i = 0; i < c.entries.size(); ++i)
            ASSERT_EQ(filter->GetString(static_cast<unsigned>(i)), c.entries[i].second);
        EXPECT_EQ(filter->GetSelection(), c.entries.empty() ? wxNOT_FOUND : 0);
        const wxSize kept = filter->GetBestSize();
        filter->InvalidateBestSize();
        const wxSize measured = filter->GetBestSize();
        EXPECT_EQ(kept, measured);
        m_frame->Layout();
        m_panel->Layout();
        feedtest::Pump();
        EXPECT_EQ(filter->GetSize(), measured);
    }
}


// What the toolkit itself asks of a drop-down when it lays the window out: its least and natural
// width, and its least and natural height for a width.
struct ToolkitSize
{
    int minWidth = 0, natWidth = 0, minHeight = 0, natHeight = 0;
    bool operator==(const ToolkitSize& o) const
    {
        return minWidth == o.minWidth && natWidth == o.natWidth && minHeight == o.minHeight && natHeight == o.natHeight;
    }
};
std::ostream& operator<<(std::ostream& out, const ToolkitSize& s)
{
    return out << s.minWidth << "/" << s.natWidth << " x " << s.minHeight << "/" << s.natHeight;
}
ToolkitSize AskToolkit(wxWindow* control, int forWidth)
{
    using Width = void (*)(void*, int*, int*);
    using Height = void (*)(void*, int, int*, int*);
    static const auto width = reinterpret_cast<Width>(dlsym(RTLD_DEFAULT, "gtk_widget_get_preferred_width"));
    static const auto height =
        reinterpret_cast<Height>(dlsym(RTLD_DEFAULT, "gtk_widget_get_preferred_height_for_width"));
    ToolkitSize size;
    if (width && height)
    {
        width(control->GetHandle(), &size.minWidth, &size.natWidth);
        height(control->GetHandle(), forWidth, &size.minHeight, &size.natHeight);
    }
    return size;
}

// The entry the drop-down's field shows (-1 for none), as the toolkit draws it.
int ShownEntry(wxWindow* control)
{
    using Child = void* (*)(void*);
    using Row = void* (*)(void*);
    using Indices = int* (*)(void*);
    using Free = void (*)(void*);
    static const auto child = reinterpret_cast<Child>(dlsym(RTLD_DEFAULT, "gtk_bin_get_child"));
    static const auto row = reinterpret_cast<Row>(dlsym(RTLD_DEFAULT, "gtk_cell_view_get_displayed_row"));
    static const auto indices = reinterpret_cast<Indices>(dlsym(RTLD_DEFAULT, "gtk_tree_path_get_indices"));
    static const auto free = reinterpret_cast<Free>(dlsym(RTLD_DEFAULT, "gtk_tree_path_free"));
    if (!child || !row || !indices || !free)
        return -2;
    void* path = row(child(control->GetHandle()));
    if (!path)
        return -1;
    const int shown = indices(path)[0];
    free(path);
    return shown;
}

// Chooses an entry as the toolkit does when one is picked in the popup or with the keyboard.
void ChooseInToolkit(wxWindow* control, int entry)
{
    using SetActive = void (*)(void*, int);
    static const auto setActive = reinterpret_cast<SetActive>(dlsym(RTLD_DEFAULT, "gtk_combo_box_set_active"));
    if (setActive)
        setActive(control->GetHandle(), entry);
}

// The element filter of many entries has, whichever entry is chosen, exactly the size a plain
// drop-down of the same entries has: the program's best size, the toolkit's own sizes (asked as
// the toolkit asks them when it lays the window out) and the size it is given on the page, in
// English and in German, where another entry is the widest (switching the language measures the
// filter again for the widest of its new texts, narrower or wider). Only the entry for all
// elements is translated; the symbols show as they are ("No" stays "No" in German). Every entry
// stays in it; the field shows the chosen entry, also one picked as in the popup, and the program
// hears of the pick.
TEST_F(FeedCompositionPanelTest, TheElementFilterHasAPlainDropDownsSizeWhicheverEntryIsChosen)
{
    auto* filter = dynamic_cast<wxChoice*>(m_panel->FindWindow("element filter"));
    ASSERT_NE(filter, nullptr);
    // English: "Parameter" the widest; German: "Wiederherstellen", the translation of entry -1.
    vtChoice::Entries entries{{-1, "Redo"}, {1, "Parameter"}, {2, "No"}};
    for (long i = 3; i < 120; ++i)
        entries.emplace_back(i, wxString::Format("E%ld", i));
    m_panel->SetElementSelection(entries);
    feedtest::Pump();
    ASSERT_EQ(filter->GetCount(), entries.size());
    EXPECT_EQ(ShownEntry(filter), 0) << "the field shows the chosen entry, not the widest one";

    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(VN_DIST_DIR "/locale");
    for (const char* language : {"en", "de", "en"})
    {
        auto* translations = new wxTranslations;
        wxTranslations::Set(translations);
        translations->SetLanguage(language);
        translations->AddCatalog("zuvuvuz");
        m_panel->Localize(language);
        EXPECT_EQ(ShownEntry(filter), filter->GetSelection()) << "the field shows the chosen entry";
        if (std::string(language) == "de")
        {
            ASSERT_EQ(filter->GetString(0), "Wiederherstellen") << "German is loaded";
            EXPECT_EQ(filter->GetString(2), "No") << "a symbol is translated as a word";
        }
        wxArrayString texts;
        for (const auto& entry : entries)
            texts.Add(entry.first == -1 ? wxGetTranslation(entry.second) : entry.second);
        auto* plain = new wxChoice(filter->GetParent(), wxID_ANY, wxDefaultPosition, wxDefaultSize, texts);
        for (const int chosen : {0, 1, 2, 57, 119})
        {
            SCOPED_TRACE(std::string(language) + ", chosen " + std::to_string(chosen));
            filter->SetSelection(chosen);
            plain->SetSelection(chosen);
            feedtest::Pump();
            ASSERT_EQ(filter->GetCount(), texts.size());
            for (unsigned i = 0; i < texts.size(); ++i)
                ASSERT_EQ(filter->GetString(i), texts[i]);
            EXPECT_EQ(filter->GetBestSize(), plain->GetBestSize());
            const int width = plain->GetBestSize().x;
            for (const int forWidth : {width, width + 40})
                EXPECT_EQ(AskToolkit(filter, forWidth), AskToolkit(plain, forWidth)) << "for width " << forWidth;
            EXPECT_EQ(ShownEntry(filter), chosen);
        }
        m_frame->Layout();
        m_panel->Layout();
        feedtest::Pump();
        EXPECT_EQ(filter->GetSize(), plain->GetBestSize());
        plain->Destroy();
        wxTranslations::Set(nullptr);
    }
    m_panel->Localize("en");

    // Picked as in the popup: the program hears of it and the field shows the picked entry.
    int picked = wxNOT_FOUND;
    filter->Bind(wxEVT_CHOICE, [&](wxCommandEvent& event) {
        picked = event.GetSelection();
        event.Skip();
    });
    for (const int entry : {57, 1, 119, 0})
    {
        SCOPED_TRACE(entry);
        picked = wxNOT_FOUND;
        ChooseInToolkit(filter, entry);
        feedtest::Pump();
        EXPECT_EQ(picked, entry);
        EXPECT_EQ(filter->GetSelection(), entry);
        EXPECT_EQ(ShownEntry(filter), entry);
    }
}

// Each column of the compound list is as wide as its heading or its widest entry, whichever is
// wider, as the toolkit measures heading and entries on a plain list of the same texts: empty,
// with entries narrower than their headings, with a long name, formula or category, in English
// and in German.
TEST_F(FeedCompositionPanelTest, EachCompoundColumnFitsItsHeadingAndItsWidestEntry)
{
    wxListView* list = m_panel->GetCompoundList();
    ASSERT_NE(list, nullptr);
    const auto compound = [](const char* name, const char* formula, const char* category) {
        return Compound(feedtest::MakeParser(), -1, name, formula, 0.0, 1, 0, 0, 0, category);
    };
    struct Fill
    {
        const char* what;
        std::vector<Compound> compounds;
    };
    std::vector<Fill> fills;
    fills.push_back({"empty", {}});
    fills.push_back({"narrower than the headings", {compound("Na", "Na", "A"), compound("K", "K", "B")}});
    fills.push_back({"a long name", {compound("Sodium chloride", "NaCl", "Salts"),
                                     compound("Tetrakis(hydroxymethyl)phosphonium sulphate, technical grade",
                                              "C8H24O12P2S", "Biocides")}});
    fills.push_back({"a long formula and category",
                     {compound("Alum", "KAl(SO4)2(H2O)12", "Coagulants and flocculants of every kind")}});

    const auto heading = [&](int col) {
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(col, item);
        return item.GetText();
    };
    // The widths the toolkit gives a plain list of the same texts: each column fitted to its
    // heading and to its entries, the wider taken.
    const auto plainWidths = [&](const Fill& fill) {
        auto* plain = new wxListView(list->GetParent(), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
        for (int col = 0; col < 3; ++col)
            plain->AppendColumn(heading(col));
        long row = 0;
        for (const Compound& c : fill.compounds)
        {
            const long item = plain->InsertItem(row++, wxGetTranslation(wxString::FromUTF8(c.name)));
            plain->SetItem(item, 1, wxString::FromUTF8(c.formula));
            plain->SetItem(item, 2, wxGetTranslation(wxString::FromUTF8(c.category)));
        }
        std::vector<int> widths;
        for (int col = 0; col < 3; ++col)
        {
            plain->SetColumnWidth(col, wxLIST_AUTOSIZE_USEHEADER);
            const int heading = plain->GetColumnWidth(col);
            plain->SetColumnWidth(col, wxLIST_AUTOSIZE);
            const int entries = fill.compounds.empty() ? 0 : plain->GetColumnWidth(col);
            widths.push_back(std::max(heading, entries));
        }
        plain->Destroy();
        return widths;
    };

    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(VN_DIST_DIR "/locale");
    for (const char* language : {"en", "de", "en"})
    {
        auto* translations = new wxTranslations;
        wxTranslations::Set(translations);
        translations->SetLanguage(language);
        translations->AddCatalog("zuvuvuz");
        for (const Fill& fill : fills)
        {
            SCOPED_TRACE(std::string(language) + ", " + fill.what);
            m_panel->SetCompoundSelection(fill.compounds);
            feedtest::Pump();
            ASSERT_EQ(list->GetColumnCount(), 3);
            if (std::string(language) == "de")
            {
                ASSERT_EQ(heading(2), wxString::FromUTF8("Kategorie")) << "German is loaded";
            }
            const std::vector<int> expected = plainWidths(fill);
            for (int col = 0; col < 3; ++col)
                EXPECT_EQ(list->GetColumnWidth(col), expected[col]) << "column " << col;
        }
    }
    wxTranslations::Set(nullptr);
}

// The total pH field, only shown, takes the read-only colour of the program's fields, with a
// number or without; typed into, the input colour. Drawn pixel for pixel as a field given that
// colour the program's own way. Colouring it adds no sheet to the screen (a colour outside the
// program's sheet, the page's grey, once had the first page of feed compounds shown make the
// toolkit work out the look of every window of the program again).
TEST_F(FeedCompositionPanelTest, TheTotalPhFieldShowsItsColoursWithoutAScreenSheetOfItsOwn)
{
    auto* pH = dynamic_cast<VtTextCtrl*>(m_panel->FindWindow(FeedCompositionPanel::ID_TOTAL_PH));
    ASSERT_NE(pH, nullptr);
    auto* other = new wxFrame(nullptr, wxID_ANY, "other", wxDefaultPosition, wxSize(300, 100));
    other->Show();
    feedtest::Pump();
    const wxColour grey = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    ASSERT_FALSE(guitest::ScreenHasSheetFor(grey)) << "no field of the program is grey yet";
    ASSERT_TRUE(guitest::ScreenHasSheetFor(vt_colours::Editable())) << "the program's sheet is found";
    const double none = std::numeric_limits<double>::quiet_NaN();
    struct Step
    {
        const char* what;
        bool adjustPh;
        double ph;
        wxColour shows;
    };
    const Step steps[] = {
        {"only shown at first", false, 7.2, vt_colours::ReadOnly()},
        {"shown again", false, 7.2, vt_colours::ReadOnly()},
        {"typed into once adjusted", true, 7.2, vt_colours::Editable()},
        {"only shown, no number", false, none, vt_colours::ReadOnly()},
        {"typed into, no number", true, none, vt_colours::Editable()},
        {"only shown again with a number", false, 6.5, vt_colours::ReadOnly()},
    };
    const auto composition = [](const Step& step) {
        FeedComposition c;
        c.AddCompound(feedtest::MakeCompound("Sodium chloride", "NaCl", 0, 1));
        c.SetFeedMgl(0, 58.44);
        c.SetPhAdjusted(step.adjustPh);
        c.SetPh(step.ph);
        return c;
    };
    const auto html = [](const wxColour& colour) { return colour.GetAsString(wxC2S_HTML_SYNTAX); };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        m_panel->SetComposition(composition(step));
        feedtest::Pump();
        EXPECT_EQ(pH->IsEditable(), step.adjustPh);
        EXPECT_EQ(pH->GetValue().empty(), std::isnan(step.ph));
        EXPECT_EQ(html(pH->GetBackgroundColour()), html(step.shows));
        EXPECT_FALSE(guitest::ScreenHasSheetFor(grey));
    }

    // The program's own way of giving a field a colour, on a field of the same size and text. The
    // theme fades a field from one colour to the next: the fades are switched off to compare them.
    const guitest::StyleChangesAtOnce noFades;
    const auto settle = [] {
        for (int i = 0; i < 10; ++i)
        {
            wxTheApp->Yield(true);
            wxMilliSleep(10);
        }
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(std::string("drawn: ") + step.what);
        m_panel->SetComposition(composition(step));
        auto* plain = new VtTextCtrl(other, wxID_ANY, pH->GetValue(), wxPoint(0, 0), pH->GetSize(),
                                     wxTE_RIGHT | (step.adjustPh ? 0 : wxTE_READONLY));
        plain->SetBackgroundColour(step.shows);
        settle();
        ASSERT_EQ(plain->GetSize(), pH->GetSize());
        const std::vector<unsigned char> drawn = guitest::DrawnPixels(pH);
        ASSERT_FALSE(drawn.empty());
        EXPECT_TRUE(drawn == guitest::DrawnPixels(plain));
        plain->Destroy();
    }
    other->Destroy();
    feedtest::Pump();
}

} // namespace
