/*
 * Runs a notebook of two pass pages, an overview flow sheet and a run comparison, which all work
 * on one shared ROProject. The pages announce what happened as button events with ids of their
 * own; the handlers here read the new state from the project and refresh the pages concerned. Undo
 * keeps whole-design snapshots with a parallel list of labels, and the newest undo entry is the
 * design now in the project. Undo and Redo load a snapshot and queue an event, and its handler
 * then brings the pages into step. The stored pass count decides whether the pass-2 tab is
 * attached; a detached page is hidden but stays alive and is put back later.
 */
#include "RODesignPages.h"
#include "RODesignEventIds.h"

#include "RODesignComparison.h"
#include "RODesignComposition.h"
#include <vngui/membrane/MembraneList.h>
#include "RODesignOverview.h"

#include "ROElementEditor.h"
#include "ROPageSupport.h"

#include "ROVesselConfiguration.h"

#include <vnmod_ro/ROLiquids.h>
#include <vnmod_ro/ROProject.h>

#include <vncommon/report/ROOverviewDiagram.h>
#include <vncommon/report/ROPassDiagram.h>
#include <vndb/MasterDatabase.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/app/VTHelpFileProvider.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vnproject/Settings.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/choicebk.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcgraph.h>
#include <wx/gbsizer.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/textdlg.h>
#include <wx/utils.h>
#include <wx/valgen.h>
#include <wx/wrapsizer.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <cmath>

using namespace ropages;

// --- Design page ---------------------------------------------------------------------------------

RODesignPanel::RODesignPanel(ROProject* project, wxWindow* parent, const wxString& xsltPath,
                             const VTHelpFileProvider& help, int id, const wxPoint& pos, const wxSize& size, long style)
    : DesignPanelBase(parent, id, pos, size, style), m_project(project), m_xsltPath(xsltPath), m_help(help)
{
    // Raises a lower status to 2 and leaves a higher one as it is.
    if (m_project->GetStatus() < 2)
        m_project->SetStatus(2);
    // Command events from the pages end at this panel and do not travel on to its parents.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    CreateControls();
    // The sizer exists only once CreateControls has run.
    GetSizer()->SetSizeHints(this);
    if (wxWindow* parent = GetParent())
        parent->Layout();
    Centre(wxBOTH);
}

RODesignPanel::~RODesignPanel()
{
    TruncateHistory(false);
}

// Builds the pages, binds the handlers, and calls InitializePanel last because that touches every
// page. Other methods rely on the tab order: pass 1 at index 0, pass 2 at index 1 when attached,
// then the overview, then the comparison.
void RODesignPanel::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    m_notebook = new wxNotebook(this, 13101);
    m_passPages[0] = new RODesignPass(this, m_project, 1, m_notebook, Tr("Pass") + " 1", m_help, 13102);
    m_passPages[1] = new RODesignPass(this, m_project, 2, m_notebook, Tr("Pass") + " 2", m_help, 13103);
    m_overview = new RODesignOverview(m_project, m_notebook, 13104, wxDefaultPosition, wxDefaultSize,
                                      wxTAB_TRAVERSAL | wxNO_BORDER, Tr("Overview"));
    // With the extra styles cleared, wxWS_EX_BLOCK_EVENTS cannot hold back command events that
    // must climb to the handlers bound on this panel.
    m_overview->SetExtraStyle(0);
    m_comparison = new RODesignComparison(m_project, m_notebook, m_xsltPath, 13105);
    m_comparison->SetExtraStyle(0);
    m_notebook->AddPage(m_comparison, Tr("Run comparison") + " [0]", false);
    sizer->Add(m_notebook, 1, wxEXPAND | wxALL, 3);
    // The pass pages' parameter panels keep the overview's flow sheet in step with their edits.
    for (RODesignPass* page : m_passPages)
        page->SetOverviewDiagram(m_overview->GetDiagram());

    m_notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &RODesignPanel::OnPageChanged, this);
    Bind(wxEVT_BUTTON, &RODesignPanel::OnSecondPassAdded, this, kSecondPassAdded);
    Bind(wxEVT_BUTTON, &RODesignPanel::OnSecondPassRemoved, this, kSecondPassRemoved);
    Bind(wxEVT_BUTTON, &RODesignPanel::OnInterPassRecirculationChanged, this, kInterPassRecirculation);
    Bind(wxEVT_BUTTON, &RODesignPanel::OnPassCalculated, this, kPassCalculated);
    Bind(wxEVT_BUTTON, &RODesignPanel::OnPass1Calculated, this, kPass1Calculated);
    BindHistoryCommands();
    // One handler serves the whole id range; it reads the id to tell which pass page to show
    // afterwards.
    Bind(wxEVT_BUTTON, &RODesignPanel::OnDesignRestored, this, kRestored, kRestoredPass2);
    Bind(wxEVT_BUTTON, &RODesignPanel::OnAddToComparison, this, kAddRun);
    Bind(wxEVT_BUTTON, &RODesignPanel::OnRevertedToRun, this, kRevertedToRun);
    InitializePanel();
}

// Prepares the design in the project first, then fills the pages from it, then runs the power
// calculation where one is due. Both flags are read before InitializeDesign so that they describe
// the project as it was on entry.
void RODesignPanel::InitializePanel()
{
    ROProject& p = *m_project;
    const bool needsInit = p.NeedsInitialization();
    const bool recalc = PassDetail(p, "arrangement/recalculate").GetBoolValue();
    p.InitializeDesign(needsInit);
    if (needsInit || recalc)
        TruncateHistory(false);
    // From here on the history holds at least one entry, which Undo needs as the design to fall
    // back to.
    if (m_undoSnapshots.empty())
        AddToHistory(Tr("Initial design"));
    UpdateUnits(true);
    m_passPages[0]->ResetErdParameters();
    m_passPages[1]->ResetErdParameters();
    m_overview->UpdateDiagram();
    m_comparison->UpdatePage();
    const long passes = PassDetail(p, "arrangement/pass.count").GetLongValue();
    // A new design gets power defaults for each pass it has, and one calculation after both are
    // set. A mere recalculation keeps the stored power parameters.
    if (needsInit) {
        p.SetPowerDefaults(1);
        p.UpdatePowerParameters(1);
        if (passes >= 2) {
            p.SetPowerDefaults(2);
            p.UpdatePowerParameters(2);
        }
        p.CalculatePower();
    } else if (recalc) {
        p.CalculatePower();
    }
    // More than three tabs means the pass-2 tab is still attached. Without this test a further
    // call would find the overview at index 1 and remove that instead.
    if (passes < 2 && m_notebook->GetPageCount() > 3) {
        m_passPages[0]->SetInterPassRecirculation(false);
        // Only the pass-2 tab goes: taking out and adding again the tabs behind it would have the
        // toolkit style their whole content anew, and they keep their texts as they are.
        m_notebook->RemovePage(1);
        // RemovePage only detaches the page; its window lives on as a child of the notebook and
        // has to be hidden separately.
        m_passPages[1]->Hide();
    }
    // The pass pages were filled before the power run: each pass's composition shows its power
    // figures only once the pages are filled again.
    m_passPages[0]->TransferDetailsToWindow();
    if (passes >= 2)
        m_passPages[1]->TransferDetailsToWindow();
    ReportDesignMessages();
    m_comparison->UpdateRunLabel();
}

void RODesignPanel::ReportDesignMessages()
{
    ReportMessages(this, *m_project, RO_GROUP_DESIGN);
}

// Undo needs two entries, since the newest one is the current design; redo needs just one. A page
// pointer that is still null is passed over.
void RODesignPanel::SetUndoRedoButtons()
{
    for (RODesignPass* page : m_passPages)
        if (page)
            page->SetUndoRedoEnabled(m_undoSnapshots.size() > 1, !m_redoSnapshots.empty());
}

// To be called after a change, because it stores the design as it now stands. A new entry drops
// whatever could be redone: with A, B, C and one undo, undo holds A, B and redo holds C; adding D
// gives A, B, D and an empty redo list.
void RODesignPanel::AddToHistory(const wxString& label)
{
    wxBusyCursor busy;
    auto snapshot = std::make_unique<wxMemoryOutputStream>();
    m_project->SaveDesignToMemory(*snapshot);
    m_undoSnapshots.push_back(std::move(snapshot));
    m_undoLabels.Add(label);
    // The first design stays; the second-oldest makes room.
    if (m_undoSnapshots.size() > kHistoryLimit) {
        m_undoSnapshots.erase(m_undoSnapshots.begin() + 1);
        m_undoLabels.RemoveAt(1);
    }
    m_redoSnapshots.clear();
    m_redoLabels.clear();
    SetUndoRedoButtons();
}

// Snapshots and labels are cut together so that their indices keep matching. The redo side is
// emptied in either case. The buttons are not refreshed here; in InitializePanel the AddToHistory
// call that follows does it.
void RODesignPanel::TruncateHistory(bool keepFirst)
{
    if (keepFirst && !m_undoSnapshots.empty()) {
        m_undoSnapshots.resize(1);
        const wxString first = m_undoLabels[0];
        m_undoLabels.clear();
        m_undoLabels.Add(first);
    } else {
        m_undoSnapshots.clear();
        m_undoLabels.clear();
    }
    m_redoSnapshots.clear();
    m_redoLabels.clear();
}

// Moves the newest entries to the redo lists and loads the one that is then last. With A, B, C and
// 5 steps, n is min(5, 2) = 2: C and then B move over, A is loaded, and B is the next to be
// redone. The oldest entry never leaves the undo list.
void RODesignPanel::Undo(int steps, int restoreEventId)
{
    if (m_undoSnapshots.empty())
        return;
    // Read before the snapshot replaces the design; the event carries it so that its handler can
    // tell whether the tabs must change.
    const long before = PassDetail(*m_project, "arrangement/pass.count").GetLongValue();
    const int n = std::min(steps, static_cast<int>(m_undoSnapshots.size()) - 1);
    for (int i = 0; i < n; ++i) {
        m_redoSnapshots.push_back(std::move(m_undoSnapshots.back()));
        m_undoSnapshots.pop_back();
        m_redoLabels.Add(m_undoLabels.Last());
        m_undoLabels.RemoveAt(m_undoLabels.size() - 1);
    }
    m_project->LoadDesignFromMemory(*m_undoSnapshots.back());
    wxCommandEvent restored(wxEVT_BUTTON, restoreEventId);
    restored.SetExtraLong(before);
    // The event is copied and queued, so the pages are refreshed after the calling code has
    // returned to the event loop.
    GetEventHandler()->AddPendingEvent(restored);
    SetUndoRedoButtons();
}

// The reverse of Undo. Here n may use up the whole list, because the redo entries do not include
// the current design.
void RODesignPanel::Redo(int steps, int restoreEventId)
{
    const long before = PassDetail(*m_project, "arrangement/pass.count").GetLongValue();
    const int n = std::min(steps, static_cast<int>(m_redoSnapshots.size()));
    for (int i = 0; i < n; ++i) {
        m_undoSnapshots.push_back(std::move(m_redoSnapshots.back()));
        m_redoSnapshots.pop_back();
        m_undoLabels.Add(m_redoLabels.Last());
        m_redoLabels.RemoveAt(m_redoLabels.size() - 1);
    }
    // With nothing to redo the design is not loaded again, yet the restored event below is still
    // sent.
    if (n >= 1)
        m_project->LoadDesignFromMemory(*m_undoSnapshots.back());
    wxCommandEvent restored(wxEVT_BUTTON, restoreEventId);
    restored.SetExtraLong(before);
    GetEventHandler()->AddPendingEvent(restored);
    SetUndoRedoButtons();
}

// Detaches every tab behind pass 1 and adds them again in their fixed order. With select set, each
// added page is selected in turn, which leaves the comparison selected, so the caller has to
// choose the page it wants afterwards.
void RODesignPanel::LayPages(bool secondPass, bool select)
{
    while (m_notebook->GetPageCount() > 1)
        m_notebook->RemovePage(1);
    if (secondPass) {
        // The toolkit does not select a hidden page.
        m_passPages[1]->Show();
        m_notebook->AddPage(m_passPages[1], Tr("Pass") + " 2", select);
    } else {
        m_passPages[1]->Hide();
    }
    m_notebook->AddPage(m_overview, Tr("Overview"), select);
    // Without its count until the comparison next counts its runs.
    m_notebook->AddPage(m_comparison, Tr("Run comparison"), select);
}

// Lays the tabs anew only if the pass count changed, so equal counts keep the tabs and their
// texts. Undoing the addition of a second pass, for instance, gives before 2 and now 1, and pass 2
// is left out.
void RODesignPanel::RelayNotebook(int before)
{
    const long now = PassDetail(*m_project, "arrangement/pass.count").GetLongValue();
    if (before == now)
        return;
    LayPages(now == 2);
}

void RODesignPanel::OnPageChanged(wxBookCtrlEvent& event)
{
    gui_utils::GuardHandler("RODesignPanel::OnPageChanged", [&] {
        // The books inside the pages send their own page changes up through this one; their
        // numbers are not this notebook's pages.
        if (event.GetEventObject() != m_notebook)
            return;
        const int selection = event.GetSelection();
        // A selection of -1 means no page, and the cast below would turn it into a huge index.
        if (selection < 0)
            return;
        wxWindow* page = m_notebook->GetPage(static_cast<std::size_t>(selection));
        if (page == m_overview) {
            // The flow sheet is already in step (the pass pages update it); the figures of the
            // last calculation are shown now.
            m_overview->Show();
            m_overview->TransferDetailsToWindow();
        } else if (page) {
            page->TransferDataToWindow();
        }
    });
    // Skipped in every case, ignored events included, so that other handlers still receive the
    // page change.
    event.Skip();
}

void RODesignPanel::OnSecondPassAdded(wxCommandEvent&)
{
    gui_utils::GuardHandler("RODesignPanel::OnSecondPassAdded", [&] {
        FreezeShown freeze(this);
        ROProject& p = *m_project;
        p.SetPowerDefaults(2);
        // Pass 1 is told of the recirculation only if pass 2 recirculates concentrate and has the
        // inter-pass option set as well.
        const bool flag = PassDetail(p, "pass/recirculation.conc", 2).GetBoolValue() &&
                          PassDetail(p, "pass/recirculation.interpass", 2).GetBoolValue();
        m_passPages[0]->SetInterPassRecirculation(flag);
        LayPages(true, true);
        m_comparison->UpdateRunLabel();
        // ChangeSelection raises no page event, so OnPageChanged does not run and the page is
        // filled explicitly below.
        m_notebook->ChangeSelection(1);
        m_passPages[1]->ResetErdParameters();
        m_passPages[1]->TransferDetailsToWindow();
    });
}

void RODesignPanel::OnSecondPassRemoved(wxCommandEvent&)
{
    gui_utils::GuardHandler("RODesignPanel::OnSecondPassRemoved", [&] {
        m_passPages[0]->SetInterPassRecirculation(false);
        // Pass 1 is selected first so that the tab being removed is not the one on display.
        m_notebook->ChangeSelection(0);
        // Only the pass-2 tab goes; the others keep their texts.
        if (const int page = m_notebook->FindPage(m_passPages[1]); page != wxNOT_FOUND)
            m_notebook->RemovePage(static_cast<std::size_t>(page));
        m_passPages[1]->Hide();
    });
}

// The event's extra long carries the new state; anything but 0 means on.
void RODesignPanel::OnInterPassRecirculationChanged(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignPanel::OnInterPassRecirculationChanged",
                            [&] { m_passPages[0]->SetInterPassRecirculation(event.GetExtraLong() != 0); });
}

// Which chemicals pass 2 offers depends on whether its pH target lies above or below the pH of its
// feed, and that feed comes from pass 1.
void RODesignPanel::OnPass1Calculated(wxCommandEvent&)
{
    gui_utils::GuardHandler("RODesignPanel::OnPass1Calculated", [&] { m_passPages[1]->UpdatePhChemicalChoice(); });
}

// Refreshes both passes whichever one was calculated; pass 2 only if the design has it.
void RODesignPanel::OnPassCalculated(wxCommandEvent&)
{
    gui_utils::GuardHandler("RODesignPanel::OnPassCalculated", [&] {
        m_passPages[0]->TransferDetailsToWindow();
        if (PassDetail(*m_project, "arrangement/pass.count").GetLongValue() > 1)
            m_passPages[1]->TransferDetailsToWindow();
        ReportDesignMessages();
    });
}

// The id passes through to Undo or Redo, so the page that opened the history can be shown again.
// The callbacks capture it by reference and are valid only while this function runs.
void RODesignPanel::ShowUndoHistory(int restoreEventId)
{
    UndoRedoHistory dialog(m_undoLabels, m_redoLabels, this);
    dialog.Go([&](int steps) { Undo(steps, restoreEventId); }, [&](int steps) { Redo(steps, restoreEventId); });
}

// Completes an undo or redo: the project already holds the restored design, and the extra long
// holds the pass count from before.
void RODesignPanel::OnDesignRestored(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignPanel::OnDesignRestored", [&] {
        wxBusyCursor busy;
        FreezeShown freeze(this);
        // Tab 0 is the one LayPages never removes, so it is a sound selection while the others are
        // exchanged.
        m_notebook->ChangeSelection(0);
        const long before = event.GetExtraLong();
        RelayNotebook(static_cast<int>(before));
        const long passes = PassDetail(*m_project, "arrangement/pass.count").GetLongValue();
        // Pass 2 is shown again only if the restored design still has it; undoing its addition
        // from its own page ends on pass 1.
        const int shown = event.GetId() == kRestoredPass2 && passes > 1 ? 1 : 0;
        // Both pass pages show the restored design at once, the one not on display as well.
        m_passPages[0]->ResetErdParameters();
        if (passes > 1)
            m_passPages[1]->ResetErdParameters();
        m_overview->UpdateDiagram();
        m_comparison->UpdatePage();
        ReportDesignMessages();
        if (shown == 1)
            m_notebook->ChangeSelection(1);
    });
}

// Detached pages are updated too, so pass 2 has the right units when its tab comes back.
void RODesignPanel::UpdateUnits(bool transfer)
{
    FreezeShown freeze(this);
    for (RODesignPass* page : m_passPages)
        page->UpdateUnits(transfer);
    m_overview->UpdateUnits(transfer);
    m_comparison->UpdateUnits(transfer);
    FitToParent(false);
}

// The page takes the size its pages now need, then the window holding it gives it its place.
void RODesignPanel::FitToParent(bool virtualSize)
{
    GetSizer()->Fit(this);
    if (virtualSize)
        GetSizer()->FitInside(this);
    // The parent's sizer places the resized panel; without one, the panel lays out just its own
    // children.
    if (wxWindow* parent = GetParent(); parent && parent->GetSizer())
        parent->Layout();
    else
        Layout();
}

// Texts are replaced before the pages are laid out, since the new language changes the widths.
// Overview and comparison are looked up by page because their indices depend on pass 2: 2 and 3
// with it, 1 and 2 without.
void RODesignPanel::Localize()
{
    FreezeShown freeze(this);
    for (RODesignPass* page : m_passPages)
        page->Localize();
    m_overview->Localize();
    m_comparison->Localize();
    for (RODesignPass* page : m_passPages)
        page->Layout();
    m_overview->Layout();
    m_comparison->Layout();
    m_notebook->SetPageText(0, Tr("Pass") + " 1");
    if (m_notebook->FindPage(m_passPages[1]) != wxNOT_FOUND)
        m_notebook->SetPageText(1, Tr("Pass") + " 2");
    if (const int overview = m_notebook->FindPage(m_overview); overview != wxNOT_FOUND)
        m_notebook->SetPageText(static_cast<std::size_t>(overview), Tr("Overview"));
    // Without its count until the comparison next counts its runs.
    if (const int page = m_notebook->FindPage(m_comparison); page != wxNOT_FOUND)
        m_notebook->SetPageText(static_cast<std::size_t>(page), Tr("Run comparison"));
    FitToParent(true);
}

void RODesignPanel::OnAddToComparison(wxCommandEvent&)
{
    gui_utils::GuardHandler("RODesignPanel::OnAddToComparison", [&] {
        // The dialog belongs to the button that asked for it, on the pass page on display.
        RODesignPass* shown = m_notebook->GetSelection() == 1 ? m_passPages[1] : m_passPages[0];
        wxWindow* parent = shown->GetResults()->FindWindow(13409);
        // Falls back to this panel as parent if the button is not found.
        wxTextEntryDialog dialog(parent ? parent : this, Tr("Please enter a short description for the run:"),
                                 Tr("Add current run to comparison list"), m_comparison->GetLastRunLabel());
        if (gui_utils::ShowModal(dialog) != wxID_OK)
            return;
        wxBusyCursor busy;
        m_comparison->AddCurrentRun(dialog.GetValue());
    });
}

// Follows the same path as a restored design, but ends with a history entry of its own: the revert
// counts as a new change, so it can be undone and it clears the redo list.
void RODesignPanel::OnRevertedToRun(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RODesignPanel::OnRevertedToRun", [&] {
        wxBusyCursor busy;
        FreezeShown freeze(this);
        const long before = event.GetExtraLong();
        m_notebook->ChangeSelection(0);
        const long now = PassDetail(*m_project, "arrangement/pass.count").GetLongValue();
        if (now != before)
            LayPages(now > 1);
        m_passPages[0]->ResetErdParameters();
        m_passPages[0]->TransferDetailsToWindow();
        if (now > 1) {
            m_passPages[1]->ResetErdParameters();
            m_passPages[1]->TransferDetailsToWindow();
        }
        m_overview->UpdateDiagram();
        m_comparison->UpdatePage();
        ReportDesignMessages();
        wxString label = m_comparison->GetRevertedRunLabel();
        // A label of 30 characters stays whole; one of 31 is cut to its first 30 and three dots.
        if (label.length() > 30)
            label = label.Left(30) + "...";
        AddToHistory(Tr("Reverted to comparison run") + ": " + label);
    });
}
