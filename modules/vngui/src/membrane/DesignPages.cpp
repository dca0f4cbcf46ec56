/*
 * Carries undo, redo and history commands from the array table of a pass to the design page, and
 * adds pages to a book so that a failed build leaves no page in it. A button on the table panel
 * becomes a new button event that bears the pass number and climbs the parent windows to the
 * design page's handlers. These have finished when the sender goes on. Both panels react only once
 * their Bind method has been called.
 */
#include <vngui/membrane/DesignPages.h>

#include <vngui/app/FilledPageFocus.h>
#include <vngui/app/HandlerGuard.h>

#include <wx/bmpbuttn.h>
#include <wx/bookctrl.h>
#include <wx/intl.h>
#include <wx/utils.h>

namespace membrane
{

void AddPageAndBuild(wxBookCtrlBase* book, wxWindow* page, const wxString& title, const std::function<void()>& build)
{
    gui_utils::KeepTheFocusOffAnEmptyPage(book, page);
    book->AddPage(page, title, false);
    try {
        build();
        gui_utils::HandOnTheFocusOfAFilledPage(page);
    } catch (...) {
        // The place is looked up again, as build() may have changed the book's pages. RemovePage
        // takes the page out without deleting its window.
        if (const int at = book->FindPage(page); at != wxNOT_FOUND)
            book->RemovePage(static_cast<std::size_t>(at));
        throw;
    }
}

wxString HistoryPassName(int pass)
{
    // The number is put in before the lookup, so each pass needs its own entry in the
    // translations: pass 2 looks for "Pass 2", and without an entry that text itself is returned.
    return wxGetTranslation(wxString::Format("Pass %d", pass));
}

namespace
{
constexpr int kHistoryButton = 13410;
constexpr int kClearHistoryButton = 13411;

// The design of pass 2 is restored with its own command, so that its page is shown again.
int RestoreCommand(const wxCommandEvent& event)
{
    // The extra long is the pass set by SendToDesign. An event that sets none has 0 and is treated
    // like pass 1.
    return event.GetExtraLong() > 1 ? kDesignRestoredPass2 : kDesignRestored;
}
} // namespace

// ---- design page ------------------------------------------------------------------------------

DesignPanelBase::DesignPanelBase(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : VtPanel(parent, id, pos, size, style, wxEmptyString)
{
}

void DesignPanelBase::BindHistoryCommands()
{
    Bind(wxEVT_BUTTON, &DesignPanelBase::OnUndo, this, kUndo);
    Bind(wxEVT_BUTTON, &DesignPanelBase::OnRedo, this, kRedo);
    Bind(wxEVT_BUTTON, &DesignPanelBase::OnUndoHistory, this, kUndoHistory);
    Bind(wxEVT_BUTTON, &DesignPanelBase::OnClearUndoHistory, this, kClearHistory);
}

void DesignPanelBase::OnUndo(wxCommandEvent& event)
{
    gui_utils::GuardHandler("DesignPanelBase::OnUndo", [&] {
        wxBusyCursor busy;
        Undo(1, RestoreCommand(event));
    });
}

void DesignPanelBase::OnRedo(wxCommandEvent& event)
{
    gui_utils::GuardHandler("DesignPanelBase::OnRedo", [&] {
        wxBusyCursor busy;
        Redo(1, RestoreCommand(event));
    });
}

void DesignPanelBase::OnUndoHistory(wxCommandEvent& event)
{
    gui_utils::GuardHandler("DesignPanelBase::OnUndoHistory", [&] { ShowUndoHistory(RestoreCommand(event)); });
}

void DesignPanelBase::OnClearUndoHistory(wxCommandEvent&)
{
    gui_utils::GuardHandler("DesignPanelBase::OnClearUndoHistory", [&] {
        wxBusyCursor busy;
        // Truncated first, so that the entry added next is not cut off along with the old ones.
        TruncateHistory(true);
        AddToHistory(wxGetTranslation("Cleared undo history"));
    });
}

// ---- array table of a pass --------------------------------------------------------------------

PassArrayPanelBase::PassArrayPanelBase(wxWindow* parent, ROPassDiagram* diagram, int pass, wxWindowID id,
                                       const wxPoint& pos, const wxSize& size, long style)
    : VtPanel(parent, id, pos, size, style, wxEmptyString), m_diagram(diagram), m_pass(pass)
{
}

void PassArrayPanelBase::EnableUndoRedo(bool canUndo, bool canRedo)
{
    m_undo->Enable(canUndo);
    m_redo->Enable(canRedo);
}

void PassArrayPanelBase::BindHistoryButtons()
{
    Bind(wxEVT_BUTTON, &PassArrayPanelBase::OnUndo, this, wxID_UNDO);
    Bind(wxEVT_BUTTON, &PassArrayPanelBase::OnRedo, this, wxID_REDO);
    Bind(wxEVT_BUTTON, &PassArrayPanelBase::OnUndoHistory, this, kHistoryButton);
    Bind(wxEVT_BUTTON, &PassArrayPanelBase::OnClearUndoHistory, this, kClearHistoryButton);
}

// The event starts at this panel, so the id must differ from those bound in BindHistoryButtons, or
// the panel would catch its own command.
void PassArrayPanelBase::SendToDesign(int id)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetExtraLong(m_pass);
    event.SetEventObject(this);
    GetEventHandler()->ProcessEvent(event);
}

void PassArrayPanelBase::SendHistoryCommand(int id)
{
    // ProcessEvent works at once, so HistoryCommandSent runs after the design page has handled the
    // command.
    SendToDesign(id);
    HistoryCommandSent();
}

void PassArrayPanelBase::OnUndo(wxCommandEvent&)
{
    gui_utils::GuardHandler("PassArrayPanelBase::OnUndo", [&] { SendHistoryCommand(kUndo); });
}

void PassArrayPanelBase::OnRedo(wxCommandEvent&)
{
    gui_utils::GuardHandler("PassArrayPanelBase::OnRedo", [&] { SendHistoryCommand(kRedo); });
}

void PassArrayPanelBase::OnUndoHistory(wxCommandEvent&)
{
    gui_utils::GuardHandler("PassArrayPanelBase::OnUndoHistory", [&] { SendHistoryCommand(kUndoHistory); });
}

void PassArrayPanelBase::OnClearUndoHistory(wxCommandEvent&)
{
    gui_utils::GuardHandler("PassArrayPanelBase::OnClearUndoHistory", [&] {
        // The question is asked here alone: the design page clears without asking when it gets
        // kClearHistory. HistoryCommandSent is not called on this path.
        if (gui_utils::ShowMessage(wxGetTranslation("Do you really want to clear the undo history?"),
                                   wxGetTranslation("Clear undo history"), wxYES_NO | wxICON_QUESTION, this) == wxYES)
            SendToDesign(kClearHistory);
    });
}

} // namespace membrane
