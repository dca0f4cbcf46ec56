/*
 * Builds the design notebook, brings the project's design into a state that can be shown, and then
 * acts as the hub between the pages. Child pages send button commands up; the handlers here change
 * the project or its history, refresh the pages and post the design messages to the parent.
 * Project and history are the shared state, and the project's calculated mark decides whether a
 * change becomes a snapshot. The controls must exist before Initialize runs, since it already
 * fills the pages and sets the undo buttons. Undo and redo change the project at once but refresh
 * the pages through a queued event.
 */
#include "VOZIDesignPanel.h"

#include "VOZIDesignComparison.h"
#include "VOZIDesignInputSupport.h"
#include "VOZIDesignOverview.h"
#include "VOZIDesignPass.h"

#include <vnmod_vozi/VOZIProject.h>

#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>

#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

using namespace vozi_design;

namespace {

constexpr int kNotebookId = 13101;
constexpr int kHistoryDialogId = 13200;
// A run's name in the history is cut to this many characters.
constexpr std::size_t kRunNameLength = 30;

wxArrayString ToArray(const std::vector<std::string>& texts)
{
    wxArrayString array;
    for (const std::string& t : texts)
        array.Add(wxString::FromUTF8(t));
    return array;
}

} // namespace

// The project and the help provider are kept by pointer and reference, not copied, so both must
// outlive the page.
VOZIDesignPanel::VOZIDesignPanel(VOZIProject* project, wxWindow* parent, const wxString& styleSheetFolder,
                                 const VTHelpFileProvider& helpProvider, wxWindowID id, const wxPoint& pos,
                                 const wxSize& size, long style)
    : DesignPanelBase(parent, id, pos, size, style), m_project(project), m_styleSheetFolder(styleSheetFolder),
      m_helpProvider(helpProvider)
{
    // Raises the status to at least 2 and never lowers it: 1 becomes 2, 3 stays 3.
    if (m_project->GetStatus() < 2)
        m_project->SetStatus(2);
    m_calculated = false;
    // Command events from the children stop at this window, which is why CreateControls forwards
    // the change notice by hand.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    CreateControls();
    if (GetSizer()) {
        GetSizer()->SetSizeHints(this);
        if (GetParent())
            GetParent()->Layout();
    }
    Centre(wxBOTH);
    Initialize();
}

// The page pointers are child windows, which the toolkit destroys with their parent; the project
// is not deleted here.
VOZIDesignPanel::~VOZIDesignPanel() = default;

void VOZIDesignPanel::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    m_notebook = new wxNotebook(this, kNotebookId, wxDefaultPosition, wxDefaultSize, 0);
    // The order of creation fixes the tab indices: pass page 0, overview 1, comparison 2.
    // ChangeSelection and SetPageText below use these numbers.
    m_passPage = new VOZIDesignPass(this, m_project, kPass, m_notebook, &m_helpProvider, 13102, wxDefaultPosition,
                                    wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, Tr("Pass") + " 1");
    // Clears the extra styles, event blocking among them, so that the page's commands can rise to
    // the handlers bound here.
    m_passPage->SetExtraStyle(0);
    m_overview = new VOZIDesignOverview(m_project, m_notebook, 13104, wxDefaultPosition, wxDefaultSize,
                                        wxTAB_TRAVERSAL | wxNO_BORDER, Tr("Overview"));
    m_overview->SetExtraStyle(0);
    m_comparison = new VOZIDesignComparison(m_project, m_notebook, m_styleSheetFolder, 13105);
    m_comparison->SetExtraStyle(0);
    m_notebook->AddPage(m_comparison, Tr("Run comparison") + " [0]", false);
    sizer->Add(m_notebook, 1, wxEXPAND | wxALL, 3);
    // Possible only now that both pages exist: the pass page gets the overview's own diagram, not
    // a second one.
    m_passPage->SetOverviewDiagram(m_overview->GetDiagram());

    m_notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &VOZIDesignPanel::OnPageChanged, this);
    Bind(wxEVT_BUTTON, &VOZIDesignPanel::OnUpdatePass, this, kPassChanged);
    // Notices of the pass page that need nothing from this page: they end here.
    Bind(wxEVT_BUTTON, [](wxCommandEvent&) {}, kPassCalculated);
    Bind(wxEVT_BUTTON, [](wxCommandEvent&) {}, kPass1Calculated);
    Bind(wxEVT_BUTTON, &VOZIDesignPanel::OnAddRunToComparison, this, kAddRun);
    Bind(wxEVT_BUTTON, &VOZIDesignPanel::OnRevertToComparisonRun, this, kRevertedToRun);
    BindHistoryCommands();
    // One handler serves the whole range of ids from kDesignRestored to kDesignRestoredPass2.
    Bind(wxEVT_BUTTON, &VOZIDesignPanel::OnDesignRestored, this, kDesignRestored, kDesignRestoredPass2);
    // The page stops its children's commands, but not the notice that the project changed: the
    // project window marks the project for Save and for the question on Close.
    Bind(vtCHANGE_EVENT, [this](wxCommandEvent& event) {
        if (wxWindow* parent = GetParent())
            parent->GetEventHandler()->ProcessEvent(event);
    });
}

void VOZIDesignPanel::Initialize()
{
    VOZIProject& p = *m_project;
    // The stored mark as the page opens; the pass page's refresh below takes it again after the
    // initialisation may have run the design.
    m_calculated = p.GetBool("arrangement/calculated");
    // Both flags are taken before InitializeDesign, so the choice below rests on the project as it
    // was stored.
    const bool needsInitialization = p.NeedsInitialization();
    const bool recalculate = p.GetBool("arrangement/recalculate");
    p.InitializeDesign(needsInitialization);
    // A new design gets its power defaults first, then the parameters, then the calculation. A
    // stored design marked for recalculation keeps its parameters and has only its power
    // calculated; any other is left alone here.
    if (needsInitialization) {
        p.SetPowerDefaults(kPass);
        p.UpdatePowerParameters(kPass);
        p.CalculatePower();
    } else if (recalculate) {
        p.CalculatePower();
    }
    // Comes after the initialisation, so a first snapshot holds the initialised design.
    if (m_history.Empty())
        AddToHistory(Tr("Initial design"));
    UpdateUnits(true);
    RefreshChildren();
    SendVisualizeMessageEvent();
}

// For changes that touch the project as a whole: opening, a restored snapshot, a reverted run.
void VOZIDesignPanel::RefreshChildren()
{
    m_passPage->ResetErdParameters();
    m_overview->UpdateOverview();
    m_comparison->RefreshLayout();
}

void VOZIDesignPanel::SendVisualizeMessageEvent()
{
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    VisualizeMessageEvent event(vtVISUALIZE_MESSAGE, 0, wxString(m_project->GetModuleType()),
                                m_project->GetUnitSystemDisplay(), m_project->GetActiveMessageTexts(MSGGROUP_DESIGN));
    // Posted, not processed at once: the parent gets it from the event loop, on opening therefore
    // after the constructor has returned.
    wxPostEvent(parent, event);
}

void VOZIDesignPanel::UpdateUndoRedo()
{
    m_passPage->EnableUndoRedo(m_history.CanUndo(), m_history.CanRedo());
}

// Sets the page's copy and the project's mark together. AddToHistory reads the project's, so a
// finished calculation has to be marked here before it is recorded.
void VOZIDesignPanel::SetCalculated(bool calculated)
{
    m_calculated = calculated;
    m_project->Detail("arrangement/calculated").SetValue(calculated);
}

void VOZIDesignPanel::AddToHistory(const wxString& description)
{
    const bool calculated = m_project->GetBool("arrangement/calculated");
    if (calculated) {
        wxBusyCursor busy;
        m_history.Record(*m_project, description.utf8_string(), true);
        // Only this branch adds a step to go back to; a pending text leaves the buttons as they
        // are.
        UpdateUndoRedo();
    } else {
        m_history.Record(*m_project, description.utf8_string(), false);
    }
}

void VOZIDesignPanel::TruncateHistory(bool keepFirst)
{
    m_history.Truncate(keepFirst);
}

wxArrayString VOZIDesignPanel::GetUndoDescriptions() const
{
    return ToArray(m_history.Descriptions());
}

wxArrayString VOZIDesignPanel::GetRedoDescriptions() const
{
    return ToArray(m_history.RedoDescriptions());
}

void VOZIDesignPanel::ReportUnreadableSnapshot()
{
    const wxString text = Tr("The design of the undo history could not be restored; the design stays as it is.");
    // The text goes in as an argument, so a percent sign in a translation is not taken for a
    // format code.
    wxLogWarning("%s", text);
    gui_utils::ShowMessage(text, Tr("Undo history"), wxOK | wxICON_ERROR, this);
}

void VOZIDesignPanel::Undo(int steps, int notificationId)
{
    Restore(true, steps, notificationId);
}

void VOZIDesignPanel::Redo(int steps, int notificationId)
{
    Restore(false, steps, notificationId);
}

void VOZIDesignPanel::Restore(bool undo, int steps, int notificationId)
{
    // Read before the step replaces the project's contents: the event carries the pass count from
    // before the restore.
    const long passes = m_project->GetLong("arrangement/pass.count");
    // A failed step is reported but does not end the method; the pages are still refreshed and the
    // buttons set.
    if (!(undo ? m_history.UndoSteps(*m_project, steps) : m_history.RedoSteps(*m_project, steps)))
        ReportUnreadableSnapshot();
    // The pages are shown anew from the event loop, after this handler.
    wxCommandEvent restored(wxEVT_BUTTON, notificationId);
    restored.SetExtraLong(passes);
    GetEventHandler()->AddPendingEvent(restored);
    UpdateUndoRedo();
}

// --- Handlers --------------------------------------------------------------------------------------

void VOZIDesignPanel::OnPageChanged(wxBookCtrlEvent& event)
{
    // With one pass the pass count equals the overview's tab index, 1, so its values are read
    // again whenever that tab opens.
    gui_utils::GuardHandler("VOZIDesignPanel::OnPageChanged", [&] {
        // The books inside the pages send their own page changes up through this one.
        if (event.GetEventObject() == m_notebook &&
            event.GetSelection() == static_cast<int>(m_project->GetLong("arrangement/pass.count")))
            m_overview->TransferDetailsToWindow();
    });
    event.Skip();
}

void VOZIDesignPanel::OnUpdatePass(wxCommandEvent&)
{
    gui_utils::GuardHandler("VOZIDesignPanel::OnUpdatePass", [&] {
        m_passPage->TransferDetailsToWindow();
        SendVisualizeMessageEvent();
    });
}

void VOZIDesignPanel::OnAddRunToComparison(wxCommandEvent& event)
{
    gui_utils::GuardHandler("VOZIDesignPanel::OnAddRunToComparison", [&] {
        // Centred on the "Add to comparison list" button that asked for it.
        wxWindow* button = wxDynamicCast(event.GetEventObject(), wxWindow);
        wxTextEntryDialog dialog(button ? button : this, Tr("Please enter a short description for the run:"),
                                 Tr("Add current run to comparison list"), m_comparison->GetLastRunDescription(),
                                 wxOK | wxCANCEL | wxCENTRE);
        // Cancel leaves the comparison list untouched; the busy cursor starts only once the dialog
        // has closed.
        if (gui_utils::ShowModal(dialog) != wxID_OK)
            return;
        wxBusyCursor busy;
        m_comparison->AddRun(dialog.GetValue());
    });
}

void VOZIDesignPanel::ShowUndoHistory(int)
{
    VOZIUndoRedoHistory dialog(GetUndoDescriptions(), GetRedoDescriptions());
    dialog.Create(this, kHistoryDialogId, Tr("Undo history"), wxDefaultPosition, wxSize(400, 400),
                  wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    // The number of steps chosen is passed on in a single call, so going back three entries
    // refreshes the pages once.
    dialog.Go([&](int steps) { Undo(steps, kDesignRestored); }, [&](int steps) { Redo(steps, kDesignRestored); });
}

void VOZIDesignPanel::OnDesignRestored(wxCommandEvent&)
{
    gui_utils::GuardHandler("VOZIDesignPanel::OnDesignRestored", [&] {
        FreezeShown freeze(this);
        // Unlike SetSelection, ChangeSelection sends no page-change event, so OnPageChanged does
        // not run; the refresh below covers the overview.
        m_notebook->ChangeSelection(0);
        RefreshChildren();
        SendVisualizeMessageEvent();
    });
}

void VOZIDesignPanel::OnRevertToComparisonRun(wxCommandEvent&)
{
    gui_utils::GuardHandler("VOZIDesignPanel::OnRevertToComparisonRun", [&] {
        wxBusyCursor busy;
        FreezeShown freeze(this);
        m_notebook->ChangeSelection(0);
        RefreshChildren();
        SendVisualizeMessageEvent();
        wxString name = m_comparison->GetRevertedRunDescription();
        // A name of 42 characters becomes its first 30 and "..."; one of exactly 30 stays whole.
        if (name.length() > kRunNameLength)
            name = name.Left(kRunNameLength) + "...";
        // Recorded last, when the project already holds the reverted run, so a snapshot taken here
        // contains that run.
        AddToHistory(Tr("Reverted to comparison run") + ": " + name);
    });
}

void VOZIDesignPanel::UpdateUnits(bool transfer)
{
    FreezeShown freeze(this);
    m_passPage->UpdateUnits(transfer);
    m_overview->UpdateUnits(transfer);
    m_comparison->UpdateUnits(transfer);
    // Fitted once, after all three pages have changed, since other unit texts can change their
    // sizes.
    if (GetSizer())
        GetSizer()->Fit(this);
    if (GetParent())
        GetParent()->Layout();
}

void VOZIDesignPanel::Localize()
{
    FreezeShown freeze(this);
    // Each page is laid out right after its texts change, because translated labels differ in
    // width.
    m_passPage->Localize();
    m_passPage->Layout();
    m_overview->Localize();
    m_overview->Layout();
    m_comparison->Localize();
    m_comparison->Layout();
    m_notebook->SetPageText(0, Tr("Pass") + " 1");
    m_notebook->SetPageText(1, Tr("Overview"));
    // The comparison page sets the third tab's label itself.
    m_comparison->UpdateRunLabel();
    if (GetSizer())
        GetSizer()->Fit(this);
    // Recomputes the scrollable area from the new sizes.
    FitInside();
    if (GetParent())
        GetParent()->Layout();
}
