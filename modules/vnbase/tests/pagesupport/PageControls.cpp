/*
 * Finds controls in a wxWidgets window tree, reads what a page shows and compares it with the text
 * of a printed report. ShownFigures takes a field's label and unit from where the controls stand,
 * PrintedAfter takes value and unit from a report line, and SameFigure compares two values at the
 * coarser precision. The checks record test failures; an ASSERT ends only the function it is in,
 * so the caller goes on. Those that take a scenario leave their last page shown.
 */
#include "ScenarioProcess.h"

#include <ModuleTestSupport.h>

#include <vnbase/exchange/ExchangeFiles.h>
#include <pagesupport/FixedPaths.h>
#include <vnbase/project/MetaProject.h>
#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vnbase/projectwindow/MetaProjectTreeCtrl.h>
#include <vnbase/projectwindow/ProjectInformationPanel.h>
#include <vnbase/environment/UiHooks.h>
#include <vncommon/VTLocale.h>
#include <vndb/MasterDatabase.h>
#include <wx/datetime.h>
#include <wx/utils.h>
#include <vndb/ProjectDatabase.h>
#include <vngui/app/FileDialogFolder.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/app/UpdateUiMode.h>
#include <vngui/app/VTHelpFileProvider.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtPanel.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/WaterAnalysisPanel.h>
#include <vngui/app/Events.h>
#include <vngui/iex/DetailPage.h>
#include <vnproject/DetailData.h>
#include <vnproject/FileValidator.h>
#include <vnproject/Project.h>
#include <vnproject/ModuleBase.h>
#include <vnproject/groups/ProductWater.h>
#include <vnproject/ProjectFactory.h>

#include <guitest/Toolkit.h>
#include <wx/app.h>
#include <wx/uiaction.h>
#include <wx/filedlg.h>
#include <wx/utils.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/menu.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/slider.h>
#include <wx/mstream.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/spinctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/bookctrl.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/sstream.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>
#include <wx/zipstrm.h>

#include <unistd.h>

#include <cairo.h>
#include <dlfcn.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <iterator>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace pagetest {

using namespace process;

// --- Finding controls ----------------------------------------------------------------------------

wxWindow* FindByName(wxWindow* root, const wxString& name)
{
    // The walk is not ended by a match; the test of found keeps the first window visited and
    // ignores later ones of the same name.
    wxWindow* found = nullptr;
    detail::Walk(root, [&](wxWindow* w) {
        if (!found && w->GetName() == name)
            found = w;
    });
    return found;
}

wxWindow* FindById(wxWindow* root, int id)
{
    wxWindow* found = nullptr;
    detail::Walk(root, [&](wxWindow* w) {
        if (!found && w->GetId() == id)
            found = w;
    });
    return found;
}

wxWindow* FindByClassName(wxWindow* root, const wxString& className)
{
    wxWindow* found = nullptr;
    detail::Walk(root, [&](wxWindow* w) {
        if (!found && className == w->GetClassInfo()->GetClassName())
            found = w;
    });
    return found;
}

namespace {
// wxWidgets keeps a handler's static event table protected.
struct EventTableOf : wxEvtHandler
{
    static const wxEventTable* Of(const wxEvtHandler* handler)
    {
        // Naming the member through the derived struct satisfies the access rule, while its type
        // stays a member of wxEvtHandler and so fits other handlers. The call is virtual and
        // yields the table of the handler's actual class.
        return (handler->*&EventTableOf::GetEventTable)();
    }
};
} // namespace

std::vector<TableEntry> OwnEventTable(wxWindow* window)
{
    std::vector<TableEntry> entries;
    const wxEventTable* table = window ? EventTableOf::Of(window) : nullptr;
    // The table ends at the entry without a function. Tables of base classes are not followed, so
    // inherited handlers are not in the result. A null window gives an empty list.
    for (const wxEventTableEntry* e = table ? table->entries : nullptr; e && e->m_fn; ++e)
        entries.push_back({e->m_eventType, e->m_id, e->m_fn->GetEvtMethod()});
    return entries;
}

bool BoundAtRunTime(wxWindow* window, int type, int id)
{
    if (!window)
        return false;
    size_t cookie = 0;
    for (const wxDynamicEventTableEntry* e = window->GetFirstDynamicEntry(cookie); e;
         e = window->GetNextDynamicEntry(cookie))
    {
        if (e->m_eventType != type)
            continue;
        // An entry matches for any id, for this very id, or for a range that holds it: a binding
        // for 100 to 105 matches 103. A last id of wxID_ANY means there is no range.
        if (e->m_id == wxID_ANY || e->m_id == id || (e->m_lastId != wxID_ANY && id >= e->m_id && id <= e->m_lastId))
            return true;
    }
    return false;
}

// Checks that the page's static table holds exactly the given rows in order, that the entries of a
// row share one handler, and that the page does not also bind these events at run time. A row with
// ids 10 and 11 stands for two entries.
void ExpectEventTable(wxWindow* page, const std::vector<TableRow>& rows)
{
    ASSERT_NE(page, nullptr);
    const std::vector<TableEntry> table = OwnEventTable(page);
    std::vector<std::pair<int, int>> expected, actual;
    for (const TableRow& row : rows)
        for (int id : row.ids)
            expected.emplace_back(row.type, id);
    for (const TableEntry& e : table)
        actual.emplace_back(e.type, e.id);
    // Has to end the function on a difference: the loop below indexes the table while counting
    // through the rows, which needs lists of equal length.
    ASSERT_EQ(actual, expected) << "event and window id of each entry, in table order";
    std::size_t at = 0;
    std::vector<std::pair<wxEventFunction, std::string>> handlers;
    for (const TableRow& row : rows)
    {
        SCOPED_TRACE(row.handler);
        const wxEventFunction handler = table[at].handler;
        for (int id : row.ids)
        {
            EXPECT_EQ(table[at++].handler, handler) << id;
            EXPECT_FALSE(BoundAtRunTime(page, row.type, id)) << id;
            // For wxEVT_TEXT_ENTER a binding on the control itself is accepted. If the page has no
            // control with the id, FindById gives null and the check passes.
            if (row.type != wxEVT_TEXT_ENTER)
            {
                EXPECT_FALSE(BoundAtRunTime(FindById(page, id), row.type, id)) << id;
            }
        }
        // Rows may repeat a handler name and then share a function; one function under two names
        // is a failure.
        for (const auto& [other, name] : handlers)
            if (name != row.handler)
            {
                EXPECT_NE(other, handler) << "the same handler as " << name;
            }
        handlers.emplace_back(handler, row.handler);
    }
}

wxWindow* FindByLabel(wxWindow* root, const wxString& label)
{
    // Both sides lose their mnemonics before comparing. The root is left out below, or a window
    // titled like the control would be found in its place.
    const wxString wanted = StripMnemonics(label);
    wxWindow* found = nullptr;
    detail::Walk(root, [&](wxWindow* w) {
        if (!found && w != root && StripMnemonics(w->GetLabel()) == wanted)
            found = w;
    });
    return found;
}

wxString AllLabels(wxWindow* root)
{
    wxString all;
    for (wxStaticText* text : FindAll<wxStaticText>(root))
        all += text->GetLabel() + "\n";
    return all;
}

namespace {

// A text in a box with another field and without this one (a value-with-unit cell of its own)
// is that field's unit.
bool UnitOfAnother(wxStaticText* text, wxTextCtrl* field)
{
    auto* box = dynamic_cast<wxBoxSizer*>(text->GetContainingSizer());
    // wxStaticBoxSizer derives from wxBoxSizer and passes the cast above, but a framed group is
    // not a value-with-unit cell. A text in the field's own sizer is not another field's unit.
    if (!box || dynamic_cast<wxStaticBoxSizer*>(box) || box == field->GetContainingSizer())
        return false;
    for (wxSizerItem* item : box->GetChildren())
        if (wxWindow* w = item->GetWindow(); w && w->IsShown() && dynamic_cast<wxTextCtrl*>(w))
            return true;
    return false;
}

} // namespace

// Collects one entry for each text field visible on screen. The right-hand limit for the unit is
// settled first, from spacers, choices and colon texts; only then are texts gathered. A label or
// unit not found stays empty.
std::vector<ShownFigure> ShownFigures(wxWindow* root)
{
    std::vector<ShownFigure> figures;
    for (wxTextCtrl* field : FindAll<wxTextCtrl>(root))
    {
        if (!field->IsShownOnScreen() || !field->GetParent())
            continue;
        ShownFigure figure{field->GetName(), wxString(), field->GetValue(), wxString(), field};
        // As the engineer reads the row: the nearest text to the left is the label, the nearest
        // to the right the unit (the order the controls were made in need not be the row's).
        const wxRect at = field->GetRect();
        // An empty (spacer) cell right of the field on its row ends the row's reading there:
        // a text further right belongs to another cell or box, not to this field.
        int end = std::numeric_limits<int>::max();
        if (wxSizer* cells = field->GetContainingSizer())
        {
            // Nor is a text beyond the right edge of the field's grid: it stands in the next box.
            if (dynamic_cast<wxFlexGridSizer*>(cells))
                end = cells->GetPosition().x + cells->GetSize().x;
            for (wxSizerItem* item : cells->GetChildren())
            {
                const wxRect r = item->GetRect();
                // The spacer is on the row if its middle is within half the field's height of the
                // field's middle. For a field at y 100 and 24 high, a middle of 120 counts and one
                // of 130 does not.
                if (item->IsSpacer() && r.x >= at.GetRight() &&
                    std::abs((r.y + r.height / 2) - (at.y + at.height / 2)) <= at.height / 2)
                    end = std::min(end, r.x);
            }
        }
        const auto onRow = [&](const wxRect& r) {
            return std::abs((r.y + r.height / 2) - (at.y + at.height / 2)) <= at.height / 2;
        };
        // A choice further right on the row ends the reading at its left edge: it is the field's
        // unit or another row's control, and a text beyond it is not this field's. So does a text
        // ending in a colon: it labels a row or column further on and is never a unit.
        const auto labelsFurther = [](wxWindow* w) {
            auto* text = dynamic_cast<wxStaticText*>(w);
            return text && text->GetLabel().Strip(wxString::both).EndsWith(":");
        };
        // This pass must be finished before texts are collected: siblings come in creation order,
        // so a control that ends the row may follow a text beyond it.
        for (wxWindow* sibling : field->GetParent()->GetChildren())
            if (sibling != field && sibling->IsShown() &&
                (dynamic_cast<wxControlWithItems*>(sibling) || labelsFurther(sibling)))
            {
                const wxRect r = sibling->GetRect();
                if (r.x >= at.GetRight() && onRow(r))
                    end = std::min(end, r.x);
            }
        int left = -1;
        std::vector<wxStaticText*> after;
        for (wxWindow* sibling : field->GetParent()->GetChildren())
        {
            auto* text = dynamic_cast<wxStaticText*>(sibling);
            if (!text || !text->IsShown())
                continue;
            const wxRect r = text->GetRect();
            if (!onRow(r))
                continue;
            // The text with the largest right edge still left of the field wins: for a field at x
            // 200, a text ending at 190 replaces one ending at 80.
            if (r.GetRight() <= at.x && (left < 0 || r.GetRight() > left))
            {
                left = r.GetRight();
                figure.label = StripMnemonics(text->GetLabel());
            }
            if (r.x >= at.GetRight() && r.x < end && !UnitOfAnother(text, field))
                after.push_back(text);
        }
        // The nearest text is the unit; a unit written in pieces ("[", the currency, "/", "m3]")
        // goes on in the texts that close up to it.
        std::sort(after.begin(), after.end(),
                  [](wxStaticText* a, wxStaticText* b) { return a->GetRect().x < b->GetRect().x; });
        for (std::size_t i = 0; i < after.size(); ++i)
        {
            // GetRight is the last pixel inside a rectangle. A piece at x 300 and 10 wide ends at
            // 309, so a text at 310 continues the unit and one at 312 ends it.
            if (i > 0 && after[i]->GetRect().x > after[i - 1]->GetRect().GetRight() + 1)
                break;
            figure.unit += after[i]->GetLabel();
        }
        figures.push_back(figure);
    }
    return figures;
}

// Finds the line that begins with the label, after any indentation, and splits the rest into
// value, decimals and unit. Occurrence 0 is the first such line from the offset. The value is NaN
// if there is no such line, and also if its figure cannot be read, but then the line is filled.
PrintedFigure PrintedAfter(const std::string& report, const std::string& label, int occurrence, std::size_t from)
{
    PrintedFigure figure;
    figure.value = std::nan("");
    std::size_t start = from;
    while (start < report.size())
    {
        std::size_t end = report.find('\n', start);
        if (end == std::string::npos)
            end = report.size();
        std::string line = report.substr(start, end - start);
        start = end + 1;
        const std::size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos || line.compare(first, label.size(), label) != 0)
            continue;
        // For the label "Flow" the line "Flow rate  12" leaves " rate  12", whose second character
        // is no blank, so it is passed over.
        const std::string rest = line.substr(first + label.size());
        // The label ends where the gap to the figure begins (not a longer label).
        if (rest.size() < 2 || rest[0] != ' ' || rest[1] != ' ')
            continue;
        if (occurrence-- > 0)
            continue;
        figure.line = line;
        const std::size_t at = rest.find_first_not_of(' ');
        if (at == std::string::npos)
            return figure;
        std::size_t stop = rest.find(' ', at);
        // Money is printed in groups of three digits a single space apart ("700 692").
        const auto digit = [&](std::size_t i) { return i < rest.size() && std::isdigit(static_cast<unsigned char>(rest[i])); };
        // Moves the end of the number past a blank followed by exactly three digits and then a
        // blank, a point or the line's end. In "700 692.50 EUR" it moves from the blank after 700
        // to the one before EUR, leaving 700692.50 with two decimals.
        while (stop != std::string::npos && digit(stop + 1) && digit(stop + 2) && digit(stop + 3) &&
               (stop + 4 == rest.size() || rest[stop + 4] == ' ' || rest[stop + 4] == '.'))
            stop = rest.find(' ', stop + 1);
        std::string number = rest.substr(at, stop == std::string::npos ? std::string::npos : stop - at);
        number.erase(std::remove(number.begin(), number.end(), ' '), number.end());
        char* parsed = nullptr;
        const double value = std::strtod(number.c_str(), &parsed);
        // The whole text has to be a number: for "12x" strtod stops at the x, and the value stays
        // NaN.
        if (parsed == number.c_str() || *parsed != '\0')
            return figure;
        figure.value = value;
        const std::size_t point = number.find('.');
        figure.decimals = point == std::string::npos ? 0 : static_cast<int>(number.size() - point - 1);
        if (stop != std::string::npos)
        {
            const std::size_t unit = rest.find_first_not_of(' ', stop);
            if (unit != std::string::npos)
                figure.unit = rest.substr(unit, rest.find_last_not_of(' ') + 1 - unit);
        }
        return figure;
    }
    return figure;
}

// A field without a number, or a printed value of NaN, is never the same, so a figure missing from
// the report cannot pass.
bool SameFigure(const wxString& shown, const PrintedFigure& printed)
{
    wxString text = shown;
    text.Replace(",", "");
    text.Trim(true).Trim(false);
    double value = 0.0;
    if (std::isnan(printed.value) || !text.ToCDouble(&value))
        return false;
    const int point = text.Find('.');
    const int decimals = point == wxNOT_FOUND ? 0 : static_cast<int>(text.length()) - point - 1;
    // Compares at the precision of the side with fewer decimals. Shown 12.35 against printed 12.3
    // gives a tolerance of 0.05, so they agree; the factor 1.0001 keeps binary rounding from
    // failing such an exact half.
    const double step = std::pow(10.0, -std::min(decimals, printed.decimals));
    return std::abs(value - printed.value) <= 0.5 * step * 1.0001;
}

void TypeAnalysis(wxWindow* page, const std::vector<std::pair<const char*, const char*>>& ions)
{
    const auto panels = FindAll<WaterAnalysisPanel>(page);
    ASSERT_FALSE(panels.empty());
    for (const auto& [ion, value] : ions)
    {
        wxWindow* input = nullptr;
        for (const auto* rows : {&panels.front()->GetCationRows(), &panels.front()->GetAnionRows()})
            for (const auto& row : *rows)
                if (row.key == ion)
                    input = row.input;
        ASSERT_NE(input, nullptr) << ion;
        TypeAndEnter(input, value);
    }
    Idle();
}

void ExpectReportNamesProject(const std::string& report, const wxString& title, int projectId, std::size_t from)
{
    const std::size_t information = report.find("Project information", from);
    // substr below would throw on npos. For the last section of its kind the second search finds
    // nothing, and the page then runs to the end of the report.
    ASSERT_NE(information, std::string::npos);
    // Only this project page: an empty row must not be answered by the next report's.
    const std::string page = report.substr(information, report.find("Project information", information + 1) - information);
    // A missing row gives an empty line, in which a title that is not empty cannot be found. The
    // number is expected as PageScenario::NewProject writes it, S-12 for project 12.
    EXPECT_NE(PrintedAfter(page, "Project title").line.find(title.utf8_string()), std::string::npos);
    EXPECT_NE(PrintedAfter(page, "Project number").line.find(wxString::Format("S-%d", projectId).utf8_string()),
              std::string::npos);
}

void ExpectPrintedAsShown(PageScenario& scenario, const std::string& report, const std::vector<Printed>& rows)
{
    for (const Printed& row : rows)
    {
        SCOPED_TRACE(std::string(row.page) + ": " + row.field + " / " + row.label);
        ASSERT_NE(scenario.ChoosePage(row.page), nullptr);
        Idle();
        wxWindow* page = scenario.CurrentPage();
        // The shown fields named after the detail (a hidden column does not count), else the
        // field after the label.
        std::vector<wxTextCtrl*> named;
        for (wxTextCtrl* f : FindAllNamed<wxTextCtrl>(page, row.field))
            if (f->IsShownOnScreen())
                named.push_back(f);
        // The index counts only the visible fields of that name. If there are too few, the test
        // stops; the label is tried only when no visible field has the name.
        wxWindow* field = named.empty() ? FieldAfterLabel(page, row.field)
                          : static_cast<int>(named.size()) > row.fieldIndex ? named[row.fieldIndex]
                                                                          : nullptr;
        ASSERT_NE(field, nullptr);
        // A section within a section: "Regeneration|Anion exchange resin".
        std::size_t from = 0;
        // Each heading is searched from where the one before it was found, so the resin is taken
        // from below "Regeneration" even if it also occurs earlier. An empty section leaves from
        // at 0.
        for (const wxString& heading : wxSplit(row.section, '|'))
        {
            from = report.find(heading.utf8_string(), from);
            ASSERT_NE(from, std::string::npos) << heading;
        }
        const PrintedFigure printed = PrintedAfter(report, row.label, row.line, from);
        EXPECT_TRUE(SameFigure(Shown(field), printed))
            << "page " << Shown(field) << ", report: " << printed.line;
        // The unit is compared only where the page shows one in brackets: "[m3/h]" must be printed
        // as "m3/h".
        for (const ShownFigure& shown : ShownFigures(page))
            if (shown.field == field && shown.unit.StartsWith("["))
            {
                wxString unit = shown.unit.AfterFirst('[').BeforeLast(']');
                EXPECT_EQ(unit.utf8_string(), printed.unit) << printed.line;
                break;
            }
    }
}

// Returns how many messages the pages showed, so that a caller can tell a check that compared
// something from one that met no message at all.
int ExpectReportListsPagesMessages(PageScenario& scenario, const std::string& report,
                                   const std::vector<const char*>& pages, const std::string& listEnd,
                                   std::size_t from)
{
    const std::size_t messages = report.find("Messages", from);
    if (messages == std::string::npos)
    {
        ADD_FAILURE() << "the report has no message list";
        return 0;
    }
    const std::size_t end = std::min(report.find(listEnd, messages), report.size());
    const std::string list = report.substr(messages, end - messages);
    int shown = 0;
    for (const char* label : pages)
    {
        SCOPED_TRACE(label);
        if (!scenario.ChoosePage(label))
        {
            ADD_FAILURE() << "no page " << label;
            continue;
        }
        Idle();
        auto* listed = scenario.Panel() ? scenario.Panel()->GetMessageList() : nullptr;
        if (!listed)
            continue;
        for (const wxString& line : listed->GetStrings())
        {
            // The report breaks a long message over lines: its start stands on one.
            const std::string text = line.utf8_string().substr(0, 60);
            ++shown;
            // The 60 are bytes of UTF-8. A cut inside a character does no harm, since find
            // compares bytes as well.
            EXPECT_NE(list.find(text), std::string::npos) << "shown, not printed: " << line.utf8_string();
        }
    }
    return shown;
}

void ScrollIntoView(wxWindow* field)
{
    if (auto* scrolled = field ? dynamic_cast<wxScrolled<wxPanel>*>(field->GetParent()) : nullptr)
    {
        int x = 0, y = 0, unitX = 0, unitY = 0;
        scrolled->CalcUnscrolledPosition(0, field->GetPosition().y, &x, &y);
        scrolled->GetScrollPixelsPerUnit(&unitX, &unitY);
        // Scroll counts in scroll units, not pixels, and 250 pixels stay in view above the field:
        // y 900 with a unit of 10 gives 65, y 100 gives 0. A unit of zero would divide by zero.
        if (unitY > 0)
            scrolled->Scroll(0, std::max(0, y - 250) / unitY);
        Idle();
    }
}

// Goes by the order in which siblings were created, not by position as ShownFigures does, so the
// field must be created after its label. If a label has no such sibling, the walk goes on to the
// next one with the same text.
wxWindow* FieldAfterLabel(wxWindow* root, const wxString& label)
{
    const wxString wanted = StripMnemonics(label);
    wxWindow* found = nullptr;
    detail::Walk(root, [&](wxWindow* w) {
        if (found || !dynamic_cast<wxStaticText*>(w) || StripMnemonics(w->GetLabel()) != wanted || !w->GetParent())
            return;
        bool after = false;
        for (wxWindow* sibling : w->GetParent()->GetChildren()) {
            if (sibling == w) {
                after = true;
                continue;
            }
            if (after && !dynamic_cast<wxStaticText*>(sibling) && sibling->IsShown()) {
                found = sibling;
                return;
            }
        }
    });
    return found;
}

} // namespace pagetest
