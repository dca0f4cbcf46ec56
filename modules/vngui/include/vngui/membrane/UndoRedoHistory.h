#pragma once
// The list of a design page's undo history: the older designs, the one shown now (marked with an
// arrow) and the designs taken back by undo (the next to redo first, on light green). Activating
// a row chooses how far to go: a positive number of steps to undo, a negative one to redo. The
// dialog changes nothing itself.

#include <wx/arrstr.h>
#include <wx/dialog.h>

#include <functional>

class wxCloseEvent;
class wxListCtrl;
class wxListEvent;

class UndoRedoHistory : public wxDialog {
public:
    // Two-step creation: the descriptions now, the window with Create.
    UndoRedoHistory(); // made by class name: no entries, no window
    UndoRedoHistory(const wxArrayString& undoDescriptions, const wxArrayString& redoDescriptions);
    // Created at once with the standard window id, title and size.
    UndoRedoHistory(const wxArrayString& undoDescriptions, const wxArrayString& redoDescriptions, wxWindow* parent);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);

    int GetSteps() const { return m_steps; }
    // Shows the dialog modally and goes the chosen number of steps: back through `undo` or
    // forward through `redo`, under a busy cursor. False when the user cancelled.
    bool Go(const std::function<void(int)>& undo, const std::function<void(int)>& redo);
    wxListCtrl* GetList() const { return m_list; }
    // The user activated a row (double click or Enter).
    void Activate(long row);

protected:
    // Set before Create: descriptions wider than 500 pixels get a list of fixed width that
    // scrolls sideways. Without it the list is always as wide as its two columns.
    bool m_fixedWideList = false;

private:
    void FillList();
    void OnClose(wxCloseEvent& event);
    void OnItemActivated(wxListEvent& event);

    wxArrayString m_undoDescriptions;
    wxArrayString m_redoDescriptions;
    wxListCtrl* m_list = nullptr;
    int m_steps = 0;

    wxDECLARE_DYNAMIC_CLASS(UndoRedoHistory);
    wxDECLARE_EVENT_TABLE();
};
