#pragma once
// What the design pages of the membrane modules (reverse osmosis and closed circuit) share: the
// design page that keeps the undo history of the design, and the array table of a pass that asks
// it for undo, redo, the history and clearing it. The parts send their commands up to the design
// page as button command events, with the pass number as extra value.

#include <vngui/controls/VtPanel.h>

#include <functional>
#include <utility>
#include <vector>

class DiagramCanvas;
class ROPassDiagram;
class wxBitmapButton;
class wxBookCtrlBase;
class wxRadioButton;
class wxStaticText;

namespace membrane
{

// Adds `page` to `book` under `title`, then makes its controls with `build`. The toolkit gives a
// page added to a notebook a new place and styles its whole content anew: a page added while
// still empty has its controls styled once, as they are made. A build that throws takes the page
// out of the book again before the exception goes on (the page is being destroyed).
void AddPageAndBuild(wxBookCtrlBase* book, wxWindow* page, const wxString& title, const std::function<void()>& build);

// The pass as the undo history names it: the catalogue's whole text of "Pass 1" (or "Pass 2"),
// the number filled in before the text is translated.
wxString HistoryPassName(int pass);

// The commands of the undo history, as the parts of a design page send them.
enum HistoryCommand : int
{
    kUndo = 13113,
    kRedo = 13114,
    kUndoHistory = 13115,
    kClearHistory = 13116,
    // What the design page sends its parts after it restored a design (of pass 1 or of pass 2).
    kDesignRestored = 13117,
    kDesignRestoredPass2 = 13118,
};

// The design page: undo and redo go one step, the history dialog as far as the user chooses, and
// clearing keeps only the design shown, noted as the first entry.
class DesignPanelBase : public VtPanel
{
public:
    DesignPanelBase(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    // Records a design change under its description.
    virtual void AddToHistory(const wxString& description) = 0;
    virtual void TruncateHistory(bool keepFirst) = 0;
    // Goes `steps` back or forward; the restored design is announced to the parts with the
    // command `restoreEventId`.
    virtual void Undo(int steps, int restoreEventId) = 0;
    virtual void Redo(int steps, int restoreEventId) = 0;

protected:
    // Binds the commands of the undo history; called once the parts exist.
    void BindHistoryCommands();
    // The history dialog; its steps restore the design with `restoreEventId`.
    virtual void ShowUndoHistory(int restoreEventId) = 0;

private:
    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    void OnUndoHistory(wxCommandEvent& event);
    void OnClearUndoHistory(wxCommandEvent& event);
};

// The array table of a pass: its drawing and commands beside the rows of the stages. The history
// buttons (wxID_UNDO, wxID_REDO, 13410 for the history, 13411 to clear it, the last after asking)
// send their commands up to the design page.
class PassArrayPanelBase : public VtPanel
{
public:
    PassArrayPanelBase(wxWindow* parent, ROPassDiagram* diagram, int pass, wxWindowID id, const wxPoint& pos,
                       const wxSize& size, long style);

    // Undo and redo as far as the design's history reaches.
    void EnableUndoRedo(bool canUndo, bool canRedo);

protected:
    // Binds the history buttons; called once they exist.
    void BindHistoryButtons();
    // Sends a command up to the design page, the pass as extra value.
    void SendToDesign(int id);
    // After undo, redo or the history were asked of the design page.
    virtual void HistoryCommandSent() {}
    // Each asks the design page for its step, with the pass (for a module's own event table).
    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    void OnUndoHistory(wxCommandEvent& event);
    void OnClearUndoHistory(wxCommandEvent& event);

    ROPassDiagram* m_diagram;
    int m_pass;
    // One element type in every stage, or a hybrid configuration of the vessels.
    wxRadioButton* m_sameElements = nullptr;
    wxRadioButton* m_hybrid = nullptr;
    wxBitmapButton* m_addRun = nullptr;
    wxBitmapButton* m_undo = nullptr;
    wxBitmapButton* m_redo = nullptr;
    DiagramCanvas* m_canvas = nullptr; // the drawing of the pass
    std::vector<wxStaticText*> m_pressureUnits, m_fluxUnits, m_flowUnits;
    std::vector<std::pair<wxWindow*, const char*>> m_texts;

private:
    void SendHistoryCommand(int id);
};

} // namespace membrane
