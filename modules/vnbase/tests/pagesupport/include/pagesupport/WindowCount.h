#pragma once
// The windows below a root (a shown page), counted by kind, as the page benchmarks report them.
#include <map>
#include <string>

class wxWindow;

namespace pagetest {

// The windows of a page (the page and all its descendants) by kind. A grid or list control is
// one window: its header and cell windows belong to it, as a text field's parts do.
struct ControlCount {
    int labels = 0;      // static texts, our label classes among them
    int texts = 0;       // text fields
    int choices = 0;     // choices and combo boxes (bitmap combo boxes too)
    int choiceItems = 0; // the entries of all those choices together
    int buttons = 0;     // push, bitmap and toggle buttons
    int checks = 0;      // check boxes, radio buttons and radio boxes
    int notebooks = 0;   // book controls
    int tabs = 0;        // the pages of all those book controls together
    int grids = 0;       // grids, list controls, list boxes, trees, data views
    int tables = 0;      // the grids (tables of cells) among them
    int gridRows = 0;    // the rows and columns of those tables, together
    int gridColumns = 0;
    int panels = 0;      // panels and scrolled windows (the page itself among them)
    int other = 0;
    std::map<std::string, int> otherClasses; // what the other windows are, by class name

    int Total() const { return labels + texts + choices + buttons + checks + notebooks + grids + panels + other; }
    // The entries a choice holds on average (0 without choices), rounded to the nearest entry.
    int AverageItems() const;
    // The rows and columns a table has on average (0 without tables).
    int AverageGridRows() const;
    int AverageGridColumns() const;
    // "12 labels, 30 texts, ..." (kinds with none left out), for a benchmark label.
    std::string Summary() const;
    // "wxStaticBox 12, wxStaticBitmap 3" (most frequent first).
    std::string OtherSummary() const;
};

ControlCount CountControls(wxWindow* root);

} // namespace pagetest
