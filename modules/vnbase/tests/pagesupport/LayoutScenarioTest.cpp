// Every module's sample in the smallest window the program serves, 1280 x 800, in English and in
// German: on each page, and on each tab of the notebooks it holds, every control shown lies within
// the visible part of its parent or within what the parent's shown scroll bars reach, no two
// controls of one parent overlap, a feed tab leaves no blank band under its flow row, no label, table heading or drop-down entry is cut short, every
// tab of a notebook can be reached, a table that holds rows shows one at least, a plant drawing
// draws its picture and a notch of the wheel scrolls a page by a line of text or more. The
// rectangles are the windows' own; a page shown while the language changes fits its drop-downs to
// the new entries.
// A screenshot of each goes to <build>/test-artifacts/<module>/layout-1280-<language>-<page>.png.
#include <pagesupport/PageScenario.h>

#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vngui/controls/VtPanel.h>
#include <vngui/feed/WaterAnalysisPages.h>
#include <vngui/feed/WaterAnalysisPanel.h>
#include <vngui/iex/IEXPlantOverviewPanelImpl.h>
#include <vngui/svg/SvgPanel.h>

#include <wx/aui/auibook.h>
#include <wx/aui/tabart.h>
#include <wx/bmpcbox.h>
#include <wx/bookctrl.h>
#include <wx/choice.h>
#include <wx/combo.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/headerctrl.h>
#include <wx/listctrl.h>
#include <wx/htmllbox.h>
#include <wx/scrolwin.h>
#include <wx/splitter.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/vscroll.h>
#include <wx/weakref.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Module {
    const char* type;
    const char* folder;
};

void PrintTo(const Module& module, std::ostream* out)
{
    *out << module.type;
}

// Windows whose children are laid out by the page (panels, notebooks, splitters, static boxes);
// the parts of a composite control (a grid's windows, a spin control's) are the control's own.
bool IsContainer(wxWindow* w)
{
    if (dynamic_cast<wxVarScrollHelperBase*>(w))
        return false; // list boxes drawn row by row
    return dynamic_cast<wxPanel*>(w) || dynamic_cast<wxBookCtrlBase*>(w) || dynamic_cast<wxSplitterWindow*>(w) ||
           dynamic_cast<wxStaticBox*>(w);
}

wxString Describe(wxWindow* w)
{
    wxString text = w->GetClassInfo()->GetClassName();
    if (!w->GetName().empty() && w->GetName() != "panel" && w->GetName() != "staticText")
        text += " '" + w->GetName() + "'";
    const wxString label = w->GetLabel();
    if (!label.empty())
        text += " \"" + label.Left(40) + "\"";
    const wxRect r = w->GetRect();
    return text + wxString::Format(" at %d,%d %dx%d", r.x, r.y, r.width, r.height);
}

// How far the parent shows or scrolls to, in its own coordinates, and where its view starts.
struct Reach {
    wxRect area;
    wxPoint origin;
};

Reach ReachOf(wxWindow* parent)
{
    Reach reach{wxRect(wxPoint(0, 0), parent->GetClientSize()), wxPoint(0, 0)};
    auto* scrolled = dynamic_cast<wxScrollHelperBase*>(parent);
    if (!scrolled)
        return reach;
    int unitX = 0, unitY = 0, x = 0, y = 0;
    scrolled->GetScrollPixelsPerUnit(&unitX, &unitY);
    scrolled->GetViewStart(&x, &y);
    reach.origin = wxPoint(x * unitX, y * unitY);
    // Only a scroll bar that shows takes the user beyond the visible part: one the toolkit keeps
    // out of sight until the pointer passes over it takes no room from the window, and nothing on
    // the screen says that more of the page exists.
    const wxSize outer = parent->GetSize();
    const wxSize inner = parent->GetClientSize();
    const auto reaches = [&](int orient, int unit, int client) {
        const int room = orient == wxHORIZONTAL ? outer.y - inner.y : outer.x - inner.x;
        if (unit <= 0 || !parent->HasScrollbar(orient) || parent->GetScrollRange(orient) <= parent->GetScrollThumb(orient) ||
            room < 6)
            return client;
        return std::max(client, parent->GetScrollRange(orient) * unit);
    };
    reach.area.width = reaches(wxHORIZONTAL, unitX, reach.area.width);
    reach.area.height = reaches(wxVERTICAL, unitY, reach.area.height);
    return reach;
}

std::vector<wxWindow*> ShownChildren(wxWindow* parent)
{
    std::vector<wxWindow*> shown;
    for (wxWindow* child : parent->GetChildren())
        if (!child->IsTopLevel() && child->IsShown() && child->GetSize().x > 0 && child->GetSize().y > 0)
            shown.push_back(child);
    return shown;
}

// A table that holds rows shows one at least: one squeezed to its header hides what it holds.
bool ShowsARow(wxWindow* w)
{
    if (auto* grid = dynamic_cast<wxGrid*>(w); grid && grid->GetNumberRows() > 0)
        return grid->GetGridWindow()->GetClientSize().y >= std::min(grid->GetRowSize(0), grid->GetDefaultRowSize());
    if (auto* list = dynamic_cast<wxListCtrl*>(w); list && list->InReportView() && list->GetItemCount() > 0)
        return list->GetCountPerPage() >= 1;
    return true;
}

// A table's column headings are read whole: a heading cut short hides its unit ("Volume [...").
// Measured in the label font; a header control draws its title with a margin of 5 pixels on
// either side (which its own measure of the title leaves out).
void CheckHeadings(wxGrid* grid, std::vector<std::string>& problems)
{
    if (grid->GetColLabelSize() <= 0)
        return;
    wxHeaderCtrl* header = grid->IsUsingNativeHeader() ? grid->GetGridColHeader() : nullptr;
    wxClientDC dc(grid);
    dc.SetFont(grid->GetLabelFont());
    for (int col = 0; col < grid->GetNumberCols(); ++col) {
        if (grid->GetColSize(col) <= 0 || grid->GetColLabelValue(col).empty())
            continue;
        wxArrayString lines;
        grid->StringToLines(grid->GetColLabelValue(col), lines);
        long width = 0, height = 0;
        grid->GetTextBoxSize(dc, lines, &width, &height);
        int need = static_cast<int>(width) + 2;
        if (header)
            need = std::max(static_cast<int>(width) + 10, header->GetColumnTitleWidth(static_cast<unsigned>(col)));
        if (grid->GetColSize(col) + 1 < need || grid->GetColLabelSize() + 1 < height)
            problems.push_back((Describe(grid) + " heading \"" + grid->GetColLabelValue(col) + "\"" +
                                wxString::Format(" cut (%dx%d, needs %dx%ld)", grid->GetColSize(col),
                                                 grid->GetColLabelSize(), need, height))
                                   .utf8_string());
    }
}

// Each entry of a drop-down is read whole once chosen: its text in the control's font, with the
// control's frame, margins and button as the toolkit measures them (and the picture of a drop-down
// with pictures), fits the control's width. A cut entry ("Surface water, MF/UF ...") hides which
// one is chosen.
wxControl* DropDown(wxWindow* w, wxItemContainer** items = nullptr)
{
    wxItemContainer* entries = nullptr;
    wxControl* control = nullptr;
    if (auto* choice = dynamic_cast<wxChoice*>(w))
        entries = choice, control = choice;
    else if (auto* combo = dynamic_cast<wxComboBox*>(w))
        entries = combo, control = combo;
    else if (auto* pictures = dynamic_cast<wxBitmapComboBox*>(w))
        entries = pictures, control = pictures;
    if (items)
        *items = entries;
    return control;
}

// A drop-down whose list is a window of its own (the element pickers) shows the chosen value in its
// field: the value, in the control's font and behind the field's left margin, fits the field's text
// area (the control less its frame and button). Where the list is a table of rows, the field shows
// a row's first column once it is chosen, so each row's first column must fit as well.
void CheckShownValue(wxComboCtrl* combo, std::vector<std::string>& problems)
{
    std::vector<wxString> values{combo->GetValue()};
    wxComboPopup* popup = combo->GetPopupControl();
    if (auto* rows = popup ? dynamic_cast<wxListCtrl*>(popup->GetControl()) : nullptr; rows && rows->InReportView())
        for (long row = 0; row < rows->GetItemCount(); ++row)
            values.push_back(rows->GetItemText(row, 0));
    const int room = combo->GetTextRect().width;
    int need = 0;
    wxString longest;
    for (const wxString& value : values) {
        const int extent = value.empty() ? 0 : combo->GetTextExtent(value).x + std::max(combo->GetMargins().x, 0);
        if (extent > need)
            need = extent, longest = value;
    }
    if (room + 1 < need)
        problems.push_back((Describe(combo) + " value \"" + longest + "\"" +
                            wxString::Format(" cut (%d px of text area, needs %d)", room, need))
                               .utf8_string());
}

void CheckEntries(wxWindow* w, std::vector<std::string>& problems)
{
    if (auto* combo = dynamic_cast<wxComboCtrl*>(w)) {
        CheckShownValue(combo, problems);
        return;
    }
    wxItemContainer* items = nullptr;
    wxControl* control = DropDown(w, &items);
    if (!control || items->IsEmpty())
        return;
    int picture = 0;
    if (auto* pictures = dynamic_cast<wxBitmapComboBoxBase*>(w); pictures && pictures->GetBitmapSize().x > 0)
        picture = pictures->GetBitmapSize().x + 4;
    int widest = 0;
    wxString longest;
    for (unsigned i = 0; i < items->GetCount(); ++i) {
        const int extent = control->GetTextExtent(items->GetString(i)).x;
        if (extent > widest)
            widest = extent, longest = items->GetString(i);
    }
    const int need = control->GetSizeFromTextSize(widest).x + picture;
    if (control->GetSize().x + 1 < need)
        problems.push_back((Describe(control) + " entry \"" + longest + "\"" +
                            wxString::Format(" cut (%d px wide, needs %d)", control->GetSize().x, need))
                               .utf8_string());
}

// The tabs of a notebook of the toolkit-independent kind stand in its strip: without scroll
// buttons, a tab beyond the strip's end cannot be reached (the "+" tab that adds a page, for one).
// Measured by the notebook's own tab art, the chosen tab with its close button.
void CheckTabs(wxAuiNotebook* book, std::vector<std::string>& problems)
{
    if (book->HasFlag(wxAUI_NB_SCROLL_BUTTONS) || book->GetPageCount() == 0)
        return;
    wxAuiTabArt* art = book->GetArtProvider();
    if (!art)
        return;
    wxClientDC dc(book);
    const bool closeAll = book->HasFlag(wxAUI_NB_CLOSE_ON_ALL_TABS);
    const bool closeActive = book->HasFlag(wxAUI_NB_CLOSE_ON_ACTIVE_TAB);
    int strip = art->GetIndentSize();
    for (std::size_t i = 0; i < book->GetPageCount(); ++i) {
        const bool active = static_cast<int>(i) == book->GetSelection();
        const bool close = closeAll || (closeActive && active);
        int extent = 0;
        art->GetTabSize(dc, book, book->GetPageText(i), book->GetPageBitmap(i), active,
                        close ? wxAUI_BUTTON_STATE_NORMAL : wxAUI_BUTTON_STATE_HIDDEN, &extent);
        strip += extent;
    }
    // The strip is laid out to the notebook's own width, within its frame (a pixel each side):
    // a layout left from an earlier size shows it narrower or wider than the notebook.
    for (wxWindow* child : book->GetChildren())
        if (auto* tabs = dynamic_cast<wxAuiTabCtrl*>(child);
            tabs && tabs->IsShown() && std::abs(tabs->GetSize().x - book->GetClientSize().x) > 2)
            problems.push_back((Describe(book) + wxString::Format(" tab strip laid out %d px wide, the notebook is %d",
                                                                  tabs->GetSize().x, book->GetClientSize().x))
                                   .utf8_string());
    if (strip > book->GetClientSize().x + 2)
        problems.push_back((Describe(book) + wxString::Format(" tabs need %d px, its strip is %d", strip,
                                                              book->GetClientSize().x))
                               .utf8_string());
}

// A plant overview draws its plant: it holds a drawing, and each of its drawings found its
// picture (a missing graphics archive left the page blank).
void CheckDrawings(iex::IEXPlantOverviewPanelImpl* overview, std::vector<std::string>& problems)
{
    if (overview->GetSvgPanels().empty())
        problems.push_back((Describe(overview) + " holds no plant drawing").utf8_string());
    for (SvgPanel* drawing : overview->GetSvgPanels())
        if (!drawing->GetRenderer() || drawing->GetRenderer()->GetDrawableMinSize().x <= 0)
            problems.push_back((Describe(drawing) + " draws no plant picture").utf8_string());
}

// What is wrong with the layout below `root` (root's own place in its parent included).
void CollectProblems(wxWindow* root, std::vector<std::string>& problems)
{
    std::function<void(wxWindow*)> visit = [&](wxWindow* parent) {
        const std::vector<wxWindow*> children = ShownChildren(parent);
        const bool book = dynamic_cast<wxBookCtrlBase*>(parent) != nullptr;
        const Reach reach = ReachOf(parent);
        for (wxWindow* child : children) {
            {
                // Where the child stands in the parent's client area (a notebook's pages report
                // their place in the notebook's parent).
                wxRect r = book ? wxRect(parent->ScreenToClient(child->GetScreenPosition()), child->GetSize())
                                : child->GetRect();
                r.Offset(reach.origin);
                // A notebook's frame around its pages is not part of its client area here.
                const wxRect area = reach.area.Inflate(book ? 3 : 1, book ? 3 : 1);
                if (!area.Contains(r))
                    problems.push_back((Describe(child) + " out of reach in " + Describe(parent) +
                                        wxString::Format(" (reaches %dx%d)", reach.area.width, reach.area.height))
                                           .utf8_string());
            }
            if (auto* text = dynamic_cast<wxStaticText*>(child);
                text && !text->HasFlag(wxST_ELLIPSIZE_END | wxST_ELLIPSIZE_MIDDLE | wxST_ELLIPSIZE_START)) {
                // Measured afresh, in the font it is drawn in: the size the toolkit kept can be one
                // taken before the label's own font applied (a bold label measured in the plain
                // font stands cut by the width its bold text needs more).
                text->InvalidateBestSize();
                const wxSize needs = text->GetBestSize();
                if (text->GetSize().x + 2 < needs.x || text->GetSize().y + 2 < needs.y)
                    problems.push_back(
                        (Describe(child) + wxString::Format(" cut (needs %dx%d)", needs.x, needs.y)).utf8_string());
            }
            if (!ShowsARow(child))
                problems.push_back((Describe(child) + " shows none of its rows").utf8_string());
            if (auto* grid = dynamic_cast<wxGrid*>(child))
                CheckHeadings(grid, problems);
            CheckEntries(child, problems);
            if (auto* tabs = dynamic_cast<wxAuiNotebook*>(child))
                CheckTabs(tabs, problems);
            // A plant overview whose pictures were not found is an empty page.
            if (auto* overview = dynamic_cast<iex::IEXPlantOverviewPanelImpl*>(child))
                CheckDrawings(overview, problems);
        }
        if (!book)
            for (std::size_t i = 0; i < children.size(); ++i)
                for (std::size_t j = i + 1; j < children.size(); ++j) {
                    wxWindow* a = children[i];
                    wxWindow* b = children[j];
                    // A static box frames its siblings.
                    if (dynamic_cast<wxStaticBox*>(a) || dynamic_cast<wxStaticBox*>(b))
                        continue;
                    const wxRect overlap = a->GetRect().Intersect(b->GetRect());
                    if (overlap.width > 2 && overlap.height > 2)
                        problems.push_back((Describe(a) + " overlaps " + Describe(b)).utf8_string());
                }
        for (wxWindow* child : children)
            if (IsContainer(child))
                visit(child);
    };
    // The part and the windows holding it, up to the project window, each within the one around it.
    for (wxWindow* w = root; w && w->GetParent() && !w->GetParent()->IsTopLevel(); w = w->GetParent()) {
        wxWindow* parent = w->GetParent();
        // A scrolled window holding the part reaches as far as its shown scroll bars; the windows
        // around it must show it whole, or its scroll bars (and what they reach) are out of sight.
        const Reach reach = ReachOf(parent);
        const int frame = dynamic_cast<wxBookCtrlBase*>(parent) ? 3 : 1;
        wxRect r = dynamic_cast<wxBookCtrlBase*>(parent)
                       ? wxRect(parent->ScreenToClient(w->GetScreenPosition()), w->GetSize())
                       : w->GetRect();
        r.Offset(reach.origin);
        if (!wxRect(reach.area).Inflate(frame, frame).Contains(r))
            problems.push_back((Describe(w) + " larger than its window " + Describe(parent)).utf8_string());
        // Nothing beside it covers it (the message pane below the page, for one).
        if (!dynamic_cast<wxBookCtrlBase*>(parent))
            for (wxWindow* sibling : ShownChildren(parent)) {
                if (sibling == w || dynamic_cast<wxStaticBox*>(sibling))
                    continue;
                const wxRect overlap = w->GetRect().Intersect(sibling->GetRect());
                if (overlap.width > 2 && overlap.height > 2)
                    problems.push_back((Describe(w) + " covered by " + Describe(sibling)).utf8_string());
            }
    }
    if (auto* overview = dynamic_cast<iex::IEXPlantOverviewPanelImpl*>(root))
        CheckDrawings(overview, problems);
    visit(root);
}

// A feed tab's header: the water's identification follows the flow row closely, beside the feed
// buttons or on the line under them, with no blank band between.
void CheckFeedHeader(wxWindow* root, std::vector<std::string>& problems)
{
    wxWindow* flow = pagetest::FindByName(root, "flow.rate");
    wxWindow* source = pagetest::FindById(root, WaterAnalysisFeedPage::ID_WATER_SOURCE);
    if (!flow || !source || !flow->IsShownOnScreen() || !source->IsShownOnScreen())
        return;
    const int gap = source->GetScreenRect().GetTop() - flow->GetScreenRect().GetBottom();
    if (gap >= 20)
        problems.push_back(wxString::Format("the water source stands %d px below the flow row", gap).utf8_string());
}

// One notch of the wheel over each scrolled window of the part that reaches further down than it
// shows moves it by a line of its text at least (pages that scroll in single pixels moved three
// pixels a notch). Each is put back where it stood. A window of coarse scroll units (a line's
// height or more) is left out: the toolkit scrolls those itself, by its own steps of several units,
// and a notch sent as an event of the library does not reach that.
void CheckWheel(wxWindow* root, std::vector<std::string>& problems)
{
    std::vector<wxWindow*> scrolled;
    std::function<void(wxWindow*)> walk = [&](wxWindow* w) {
        for (wxWindow* child : ShownChildren(w)) {
            if (dynamic_cast<wxScrollHelperBase*>(child) && IsContainer(child))
                scrolled.push_back(child);
            if (IsContainer(child))
                walk(child);
        }
    };
    if (dynamic_cast<wxScrollHelperBase*>(root))
        scrolled.push_back(root);
    walk(root);
    for (wxWindow* w : scrolled) {
        auto* helper = dynamic_cast<wxScrollHelperBase*>(w);
        int unitX = 0, unitY = 0;
        helper->GetScrollPixelsPerUnit(&unitX, &unitY);
        const int line = w->GetCharHeight();
        if (unitY <= 0 || unitY >= 8 || !w->HasScrollbar(wxVERTICAL) ||
            (w->GetScrollRange(wxVERTICAL) - w->GetScrollThumb(wxVERTICAL)) * unitY < 2 * line)
            continue;
        int x = 0, top = 0;
        helper->GetViewStart(&x, &top);
        wxMouseEvent notch(wxEVT_MOUSEWHEEL);
        notch.SetEventObject(w);
        notch.m_wheelRotation = -120; // towards the user: what lies below
        notch.m_wheelDelta = 120;
        notch.m_linesPerAction = 3;
        notch.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
        notch.SetPosition(wxPoint(w->GetClientSize().x / 2, w->GetClientSize().y / 2));
        w->GetEventHandler()->ProcessEvent(notch);
        pagetest::Idle();
        int y = 0;
        helper->GetViewStart(&x, &y);
        if ((y - top) * unitY < line)
            problems.push_back((Describe(w) + wxString::Format(" moved %d px a wheel notch (a line is %d px)",
                                                                (y - top) * unitY, line))
                                   .utf8_string());
        helper->Scroll(-1, top);
    }
    pagetest::Idle();
}

// The notebooks directly below `root` (not those inside one of them).
std::vector<wxBookCtrlBase*> OuterBooks(wxWindow* root)
{
    std::vector<wxBookCtrlBase*> books;
    std::function<void(wxWindow*)> walk = [&](wxWindow* w) {
        for (wxWindow* child : w->GetChildren()) {
            if (child->IsTopLevel() || !child->IsShown())
                continue;
            if (auto* book = dynamic_cast<wxBookCtrlBase*>(child))
                books.push_back(book);
            else
                walk(child);
        }
    };
    walk(root);
    return books;
}

class PageLayout : public pagetest::PageScenario, public ::testing::WithParamInterface<Module> {
protected:
    PageLayout() : PageScenario(GetParam().folder) {}
    ~PageLayout() override { SwitchLanguage("en_GB"); }

    // Checks the shown part, saves its picture, then each tab of its notebooks in turn.
    void CheckShown(wxWindow* part, const std::string& name, int depth)
    {
        pagetest::Idle();
        std::vector<std::string> problems;
        CollectProblems(part, problems);
        CheckFeedHeader(part, problems);
        EXPECT_TRUE(pagetest::SaveScreenshot(Window(), Module(), name)) << name;
        CheckWheel(part, problems);
        if (!problems.empty()) {
            std::string list;
            for (std::size_t i = 0; i < problems.size() && i < 25; ++i)
                list += "\n  " + problems[i];
            if (problems.size() > 25)
                list += "\n  ... " + std::to_string(problems.size() - 25) + " more";
            ADD_FAILURE() << name << ": " << problems.size() << " layout faults" << list;
        }
        // The tabs of the page's own notebooks (those within a tab are left to the tab's module).
        if (depth >= 1)
            return;
        std::vector<wxWeakRef<wxBookCtrlBase>> books;
        for (wxBookCtrlBase* book : OuterBooks(part))
            books.emplace_back(book);
        for (wxWeakRef<wxBookCtrlBase>& book : books) {
            // A tab may build its page anew, or the notebook itself.
            if (!book)
                continue;
            const int kept = book->GetSelection();
            for (std::size_t tab = 0; book && tab < book->GetPageCount(); ++tab) {
                if (static_cast<int>(tab) == kept && depth > 0)
                    continue;
                const wxString title = book->GetPageText(tab);
                book->SetSelection(tab);
                pagetest::Idle();
                if (!book || tab >= book->GetPageCount())
                    break;
                wxWindow* page = book->GetPage(tab);
                if (!page || !page->IsShownOnScreen())
                    continue;
                CheckShown(page, name + "-" + pagetest::FileNameOf(title), depth + 1);
            }
            if (book && kept != wxNOT_FOUND && static_cast<std::size_t>(kept) < book->GetPageCount())
                book->SetSelection(static_cast<std::size_t>(kept));
            pagetest::Idle();
        }
    }
};

TEST_P(PageLayout, EveryPageFitsTheSmallestWindowInEnglishAndGerman)
{
    const int id = OpenSample(GetParam().type);
    ASSERT_NE(id, 0);
    ASSERT_NE(Open(id), nullptr);
    ASSERT_EQ(Window()->GetSize(), wxSize(1280, 800));
    for (const char* language : {"en", "de"}) {
        SCOPED_TRACE(language);
        SwitchLanguage(std::string(language) == "de" ? "de_DE" : "en_GB");
        const std::vector<wxString> pages = PageNames();
        ASSERT_FALSE(pages.empty());
        for (const wxString& label : pages) {
            SCOPED_TRACE(label.utf8_string());
            VtPanel* page = ChoosePage(label);
            ASSERT_NE(page, nullptr);
            SettleWindowSize();
            CheckShown(page, "layout-1280-" + std::string(language) + "-" + pagetest::FileNameOf(label), 0);
        }
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << pagetest::Record().handlerErrors.front();
}

// The water analysis as the window leaves it room: in the 1280 x 800 window temperature, pH and
// CO2 stand in sight of the page as it opens, with nothing of the analysis beyond the page's right
// edge; in a wide window the cations, the anions and the other values stand side by side again,
// and narrowing the window brings the first arrangement back. (The pages of the modules left out
// hold no analysis or give it a page of its own that stacks it always.)
class AnalysisLayout : public PageLayout {};

TEST_P(AnalysisLayout, TheWaterAnalysisKeepsCo2InSightAndGoesSideBySideWhenThereIsRoom)
{
    const int id = OpenSample(GetParam().type);
    ASSERT_NE(id, 0);
    ASSERT_NE(Open(id), nullptr);
    WaterAnalysisPanel* analysis = nullptr;
    for (const wxString& label : PageNames()) {
        VtPanel* page = ChoosePage(label);
        ASSERT_NE(page, nullptr) << label;
        for (WaterAnalysisPanel* panel : pagetest::FindAll<WaterAnalysisPanel>(page))
            if (panel->IsShownOnScreen())
                analysis = panel;
        if (analysis)
            break;
    }
    ASSERT_NE(analysis, nullptr) << "no page shows a water analysis";
    wxWindow* scrolled = analysis->GetParent();
    while (scrolled && !dynamic_cast<wxScrolledWindow*>(scrolled))
        scrolled = scrolled->GetParent();
    ASSERT_NE(scrolled, nullptr);
    const auto label = [&](const wxString& text) -> wxWindow* {
        for (wxStaticText* t : pagetest::FindAll<wxStaticText>(analysis))
            if (t->GetLabel() == text && t->IsShown())
                return t;
        return nullptr;
    };
    wxWindow* cations = label("Cations");
    wxWindow* anions = label("Anions");
    ASSERT_TRUE(cations && anions);
    const auto inSight = [&](const char* text) -> ::testing::AssertionResult {
        wxWindow* l = label(text);
        if (!l)
            return ::testing::AssertionFailure() << "no label " << text;
        const wxRect view(scrolled->ClientToScreen(wxPoint(0, 0)), scrolled->GetClientSize());
        const wxRect row = l->GetScreenRect();
        // The label and every control of its row.
        for (wxWindow* w : l->GetParent()->GetChildren()) {
            const wxRect r = w->GetScreenRect();
            if (!w->IsShown() || r.GetBottom() < row.GetTop() || r.GetTop() > row.GetBottom())
                continue;
            if (!view.Contains(r))
                return ::testing::AssertionFailure() << text << " row: " << w->GetClassInfo()->GetClassName() << " \""
                                                     << w->GetLabel() << "\" at " << r.x << "," << r.y << " " << r.width
                                                     << "x" << r.height << " outside the view " << view.x << "," << view.y
                                                     << " " << view.width << "x" << view.height;
        }
        return ::testing::AssertionSuccess();
    };
    const auto resize = [&](int width, int height) {
        Window()->SetSize(0, 0, width, height);
        SettleWindowSize();
        pagetest::Idle();
        ASSERT_EQ(Window()->GetSize(), wxSize(width, height));
    };
    for (const auto& [width, height] : {std::pair{1280, 800}, std::pair{2400, 1152}, std::pair{1280, 800}}) {
        SCOPED_TRACE(width);
        resize(width, height);
        const wxRect c = cations->GetScreenRect(), a = anions->GetScreenRect();
        const wxRect view(scrolled->ClientToScreen(wxPoint(0, 0)), scrolled->GetClientSize());
        if (width == 1280) {
            EXPECT_TRUE(inSight("Temperature:"));
            EXPECT_TRUE(inSight("pH:"));
            EXPECT_TRUE(inSight("CO2:"));
            EXPECT_GT(a.GetTop(), c.GetBottom()) << "the anions below the cations";
            // What the analysis holds, not the panel, which stretches over a wider section below it.
            EXPECT_LE(analysis->GetScreenPosition().x + analysis->GetSizer()->GetMinSize().GetWidth(), view.GetRight())
                << "the analysis is cut at the right";
        } else {
            EXPECT_LE(a.GetTop(), c.GetBottom()) << "the anions beside the cations";
            EXPECT_LE(c.GetTop(), a.GetBottom()) << "the anions beside the cations";
            EXPECT_GT(a.GetLeft(), c.GetRight());
            EXPECT_GT(label("CO2:")->GetScreenRect().GetLeft(), a.GetRight()) << "the other values right of the ions";
        }
        EXPECT_TRUE(pagetest::SaveScreenshot(Window(), GetParam().folder,
                                             "analysis-arrangement-" + std::to_string(width)));
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << pagetest::Record().handlerErrors.front();
}

INSTANTIATE_TEST_SUITE_P(Samples, AnalysisLayout,
                         ::testing::Values(Module{"RO", "vnmod_ro"}, Module{"VOZI", "vnmod_vozi"},
                                           Module{"VE", "vnmod_ve"}, Module{"VEC", "vnmod_vec"},
                                           Module{"SD", "vnmod_sd"}, Module{"MB", "vnmod_mb"},
                                           Module{"CP", "vnmod_cp"}),
                         [](const ::testing::TestParamInfo<Module>& info) { return std::string(info.param.type); });

INSTANTIATE_TEST_SUITE_P(Samples, PageLayout,
                         ::testing::Values(Module{"RO", "vnmod_ro"}, Module{"VOZI", "vnmod_vozi"},
                                           Module{"UF", "vnmod_uf"}, Module{"VE", "vnmod_ve"},
                                           Module{"VEC", "vnmod_vec"}, Module{"SD", "vnmod_sd"},
                                           Module{"MB", "vnmod_mb"}, Module{"CP", "vnmod_cp"},
                                           Module{"CA", "vnmod_ca"}, Module{"BD", "vnmod_bd"}),
                         [](const ::testing::TestParamInfo<Module>& info) { return std::string(info.param.type); });

// The drop-downs of a page shown while the language changes are fitted to their translated
// entries, and narrow back to the page's widths when the language changes back.
struct DropDownPage {
    const char* type;
    const char* folder;
    const char* page;
};

void PrintTo(const DropDownPage& row, std::ostream* out)
{
    *out << row.type << " " << row.page;
}

class DropDownLanguage : public pagetest::PageScenario, public ::testing::WithParamInterface<DropDownPage> {
protected:
    DropDownLanguage() : PageScenario(GetParam().folder) {}
    ~DropDownLanguage() override { SwitchLanguage("en_GB"); }
};

// The drop-downs shown below `root` and what is cut in their entries.
void DropDowns(wxWindow* root, std::vector<wxControl*>& found, std::vector<std::string>& problems)
{
    for (wxWindow* child : ShownChildren(root)) {
        if (wxControl* control = DropDown(child); control && control->IsShownOnScreen()) {
            found.push_back(control);
            CheckEntries(control, problems);
        }
        if (IsContainer(child))
            DropDowns(child, found, problems);
    }
}

TEST_P(DropDownLanguage, EntriesShowWholeAfterTheLanguageChanges)
{
    const int id = OpenSample(GetParam().type);
    ASSERT_NE(id, 0);
    ASSERT_NE(Open(id), nullptr);
    ASSERT_NE(ChoosePage(GetParam().page), nullptr);
    SettleWindowSize();
    std::vector<wxControl*> english;
    std::vector<std::string> problems;
    DropDowns(CurrentPage(), english, problems);
    ASSERT_FALSE(english.empty()) << "no drop-down shown";
    EXPECT_TRUE(problems.empty()) << problems.front();
    std::vector<int> widths;
    for (wxControl* control : english)
        widths.push_back(control->GetSize().x);

    SwitchLanguage("de_DE");
    SettleWindowSize();
    std::vector<wxControl*> german;
    problems.clear();
    DropDowns(CurrentPage(), german, problems);
    ASSERT_EQ(german, english) << "the page keeps its drop-downs";
    for (const std::string& problem : problems)
        ADD_FAILURE() << "de: " << problem;
    EXPECT_TRUE(Screenshot(std::string("drop-downs-de-") + GetParam().type));
    // Those that the longer German entries widened.
    std::vector<std::size_t> widened;
    for (std::size_t i = 0; i < german.size(); ++i)
        if (german[i]->GetSize().x > widths[i])
            widened.push_back(i);
    EXPECT_FALSE(widened.empty()) << "no drop-down of the page has a longer German entry";

    SwitchLanguage("en_GB");
    SettleWindowSize();
    for (std::size_t i : widened)
        EXPECT_LE(english[i]->GetSize().x, widths[i])
            << Describe(english[i]) << " is not as narrow as it was in English";
}

INSTANTIATE_TEST_SUITE_P(Pages, DropDownLanguage,
                         ::testing::Values(DropDownPage{"RO", "vnmod_ro", "Water analysis"},
                                           DropDownPage{"VE", "vnmod_ve", "Water analysis"},
                                           DropDownPage{"UF", "vnmod_uf", "Water analysis"},
                                           DropDownPage{"VOZI", "vnmod_vozi", "Design"}),
                         [](const ::testing::TestParamInfo<DropDownPage>& info) { return std::string(info.param.type); });

// The message pane wraps a long message at its width: the message is read whole, not cut at
// the pane's right edge.
class MessagePane : public pagetest::PageScenario {
protected:
    MessagePane() : PageScenario("vnbase") {}
};

TEST_F(MessagePane, ALongMessageWrapsAtThePanesWidth)
{
    ASSERT_GT(NewProject("RO", "Messages"), 0);
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    pagetest::Idle();
    MessageListBox* list = Panel()->GetMessageList();
    ASSERT_NE(list, nullptr);
    list->Clear();
    wxString text = "Feed water: ";
    while (text.length() < 900)
        text += "the concentration of silica exceeds the limit for the chosen element & <type> ";
    list->Append(text);
    list->Append("short");
    pagetest::Idle();
    EXPECT_EQ(list->GetString(0), text) << "the entry keeps its text";
    const int line = list->GetCharHeight();
    const wxRect first = list->GetItemRect(0);
    const wxRect second = list->GetItemRect(1);
    EXPECT_LE(first.GetRight(), list->GetClientSize().x);
    EXPECT_GT(first.height, 2 * line) << "the long message stands on several lines";
    EXPECT_LT(second.height, 2 * line) << "a short one on one";
    EXPECT_TRUE(Screenshot("message-pane-wrapped"));
}

} // namespace
