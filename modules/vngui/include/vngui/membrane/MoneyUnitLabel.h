#pragma once
// The unit beside a cost figure. A unit of money stands as separate texts, "[", the currency,
// "]" or "[", the currency, "/", the unit the money is counted per, "]", so that a change of
// currency rewrites the currency alone; any other unit ("[%]", none) is one text, or, for a
// field without a unit, a 5 x 5 spacer where the page wants an empty cell.

#include <wx/defs.h>
#include <wx/string.h>

#include <vector>

class wxSizer;
class wxSizerItem;
class wxStaticText;
class wxWindow;

class MoneyUnitLabel {
public:
    // text as the page writes a unit ("[EUR/m3/d]", "[EUR]", "[%]", ""), currency the code it
    // holds; composed: a unit of money stands as its texts, the currency with currencyFlags in
    // their row; boxed: a unit of one text stands in a row of its own all the same.
    void Create(wxWindow* parent, const wxString& text, const wxString& currency, bool composed,
                int currencyFlags = wxALIGN_CENTER_VERTICAL, bool boxed = false);
    // A cell without a unit: an empty 5 x 5 spacer.
    void CreateSpacer();
    // True when the unit stands as a row of texts (a composed or boxed unit).
    bool IsRow() const { return m_row != nullptr; }
    // Adds the unit's cell to the grid (one text, a row of texts or the spacer); nothing for a
    // unit never created.
    void AddTo(wxSizer* grid, int flags, int border);
    void DetachFrom(wxSizer* grid);
    // Hidden for good: a later label does not show it again.
    void Hide();
    void SetLabel(const wxString& text, const wxString& currency);
    // Every window of the cell, to show or hide with its row.
    std::vector<wxWindow*> Windows() const;

private:
    wxStaticText* m_whole = nullptr; // the unit, or the currency when composed
    wxStaticText* m_open = nullptr;
    wxStaticText* m_slash = nullptr;
    wxStaticText* m_per = nullptr;
    wxStaticText* m_close = nullptr;
    wxSizer* m_row = nullptr;
    bool m_spacer = false;
    wxSizerItem* m_spacerItem = nullptr;
    bool m_hidden = false;
};
