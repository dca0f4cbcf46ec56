/*
 * Walks a window tree depth first and tallies its windows by kind, then turns the tally into short
 * texts. CountControls starts the walk, and Count hands each window to CountOne, whose answer
 * decides whether the children are visited. One ControlCount is passed by reference through the
 * whole walk and only added to, so the averages and summaries make sense once it has ended.
 */
#include <pagesupport/WindowCount.h>

#include <wx/anybutton.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combo.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/dataview.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace pagetest {

namespace {

// Windows of a control that are part of it (a grid's cell and label windows, a combo box's
// drop-down, a date picker's calendar) are not counted apart.
bool IsGridOrList(wxWindow* w)
{
    return dynamic_cast<wxGrid*>(w) || dynamic_cast<wxListCtrl*>(w) || dynamic_cast<wxListBox*>(w) ||
           dynamic_cast<wxTreeCtrl*>(w) || dynamic_cast<wxDataViewCtrl*>(w);
}

// The toolkit's run-time class name: a class that declares none of its own goes under its nearest
// declaring base.
std::string ClassName(wxWindow* w)
{
    return w->GetClassInfo() ? wxString(w->GetClassInfo()->GetClassName()).utf8_string() : std::string("?");
}

// Counts the window by kind; false for a control whose child windows are part of it.
bool CountOne(wxWindow* w, ControlCount& count)
{
    // A grid is a scrolled window too, and a combo box a choice in some ports: the narrower kinds first.
    if (IsGridOrList(w)) {
        ++count.grids;
        // Lists and trees raise only grids; tables is the divisor for rows and columns. One 3x4
        // grid beside a list gives 2 grids, 1 table and an average of 3x4.
        if (auto* grid = dynamic_cast<wxGrid*>(w)) {
            ++count.tables;
            count.gridRows += grid->GetNumberRows();
            count.gridColumns += grid->GetNumberCols();
        }
        return false;
    }
    if (dynamic_cast<wxChoice*>(w) || dynamic_cast<wxComboBox*>(w) || dynamic_cast<wxComboCtrl*>(w)) {
        ++count.choices;
        // The entries sit in a separate base class, hence the cross cast; a control without that
        // base still counts as a choice and lowers the average.
        if (auto* items = dynamic_cast<wxItemContainerImmutable*>(w))
            count.choiceItems += static_cast<int>(items->GetCount());
        return false;
    }
    if (dynamic_cast<wxDatePickerCtrlBase*>(w)) {
        ++count.other;
        ++count.otherClasses[ClassName(w)];
        return false;
    }
    if (dynamic_cast<wxStaticText*>(w))
        ++count.labels;
    else if (dynamic_cast<wxTextCtrl*>(w))
        ++count.texts;
    else if (dynamic_cast<wxAnyButton*>(w))
        ++count.buttons;
    else if (dynamic_cast<wxCheckBox*>(w) || dynamic_cast<wxRadioButton*>(w) || dynamic_cast<wxRadioBox*>(w))
        ++count.checks;
    else if (auto* book = dynamic_cast<wxBookCtrlBase*>(w)) {
        // The pages are tallied as tabs here and, since the walk goes on into the book, again as
        // windows of their own kind.
        ++count.notebooks;
        count.tabs += static_cast<int>(book->GetPageCount());
    } else if (dynamic_cast<wxPanel*>(w) || dynamic_cast<wxScrollHelperBase*>(w))
        ++count.panels;
    else {
        ++count.other;
        ++count.otherClasses[ClassName(w)];
    }
    return true;
}

void Count(wxWindow* w, ControlCount& count)
{
    // The window itself is counted before its children, so the root is part of the result.
    if (!CountOne(w, count))
        return;
    for (wxWindow* child : w->GetChildren())
        if (!child->IsTopLevel()) // a frame or pop-up of its own is not shown with the page
            Count(child, count);
}

} // namespace

namespace {
int Average(int sum, int n)
{
    // Halves round away from zero: 10 entries in 4 choices give 2.5, shown as 3. Without any
    // control the average is 0.
    return n ? static_cast<int>(std::lround(static_cast<double>(sum) / n)) : 0;
}
} // namespace

int ControlCount::AverageItems() const
{
    return Average(choiceItems, choices);
}

int ControlCount::AverageGridRows() const
{
    return Average(gridRows, tables);
}

int ControlCount::AverageGridColumns() const
{
    return Average(gridColumns, tables);
}

std::string ControlCount::Summary() const
{
    std::string text;
    // Kinds with no window are left out, and the comma goes only before later entries.
    const auto add = [&](int n, const std::string& kind) {
        if (n)
            text += (text.empty() ? "" : ", ") + std::to_string(n) + " " + kind;
    };
    add(labels, "labels");
    add(texts, "texts");
    add(choices, "choices of " + std::to_string(AverageItems()) + " entries");
    add(buttons, "buttons");
    add(checks, "checks");
    add(notebooks, "notebooks with " + std::to_string(tabs) + " tabs");
    add(grids, "grids of " + std::to_string(AverageGridRows()) + "x" + std::to_string(AverageGridColumns()));
    add(panels, "panels");
    add(other, "other");
    return text;
}

std::string ControlCount::OtherSummary() const
{
    std::vector<std::pair<std::string, int>> classes(otherClasses.begin(), otherClasses.end());
    // Most frequent class first; the stable sort keeps equal counts in the order otherClasses
    // gives them.
    std::stable_sort(classes.begin(), classes.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string text;
    for (const auto& [name, n] : classes)
        text += (text.empty() ? "" : ", ") + name + " " + std::to_string(n);
    return text;
}

ControlCount CountControls(wxWindow* root)
{
    ControlCount count;
    // A null root is accepted and adds nothing to the count.
    if (root)
        Count(root, count);
    return count;
}

} // namespace pagetest
