/*
 * Builds one pass page from the parameter panel (for pass 1), the results panel and the
 * composition panel, and calculates the pass for them. A child's change enters at
 * RecalculateAfterChange, which clears the calculated flag, forms the sequence again and ends in
 * CalculatePass; that works on the shared project and sends commands upward. Refreshing goes the
 * other way: the project's values are handed down to the children and the diagram is set up anew.
 * The diagram belongs to the page and is shared with the children by raw pointer, so it must exist
 * before they are built.
 */
#include "VOZIDesignPass.h"

#include "VOZIDesignComposition.h"
#include "VOZIDesignInputSupport.h"
#include "VOZIDesignPanel.h"
#include "VOZIDesignParamsPass1.h"
#include "VOZIDesignResultsPanel.h"

#include <vnmod_vozi/VOZIProject.h>

#include <vncommon/report/ROPassDiagram.h>

#include <wx/bookctrl.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/utils.h>

#include <stdexcept>

using namespace vozi_design;

// The page handles no command itself: what its panels send travels on to the design page.
wxBEGIN_EVENT_TABLE(VOZIDesignPass, VtPanel)
wxEND_EVENT_TABLE()

VOZIDesignPass::VOZIDesignPass(VOZIDesignPanel* designPanel, VOZIProject* project, int pass, wxWindow* parent,
                               const VTHelpFileProvider* helpProvider, wxWindowID id, const wxPoint& pos,
                               const wxSize& size, long style, const wxString& bookTitle)
    : VtPanel(parent, id, pos, size, style, wxEmptyString), m_designPanel(designPanel), m_project(project),
      m_pass(pass), m_helpProvider(helpProvider)
{
    m_notification = std::make_unique<events::WindowNotification>(this, kProjectWindowId);
    SetExtraStyle(0);
    // Given a title, added to the book while still empty, so that its controls are styled once.
    if (auto* book = dynamic_cast<wxBookCtrlBase*>(parent); book && !bookTitle.empty())
        membrane::AddPageAndBuild(book, this, bookTitle, [this] { CreateControls(); });
    else
        CreateControls();
}

// Defined here because the header only forward-declares ROPassDiagram, and the unique_ptr needs
// the full type to delete it. The diagram goes before the child windows, which the base class
// destroys, so no child destructor may use it.
VOZIDesignPass::~VOZIDesignPass() = default;

// Only sets up the drawing from the project; showing it takes a RedrawCanvas of the results panel
// afterwards, which the refreshing methods call.
void VOZIDesignPass::InitializeDiagram()
{
    m_passDiagram->InitializePass(vozi_design::PassDiagramConfig(*m_project, m_pass));
}

void VOZIDesignPass::CreateControls()
{
    m_passDiagram = std::make_unique<ROPassDiagram>();
    m_passDiagram->SetIsClosedCircuit(true, Combined);
    InitializeDiagram();

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    auto* scrolled = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxSize(100, 100),
                                          wxHSCROLL | wxVSCROLL | wxNO_BORDER);
    scrolled->SetScrollRate(1, 1);
    sizer->Add(scrolled, 1, wxEXPAND);
    auto* scrolledSizer = new wxBoxSizer(wxVERTICAL);
    scrolled->SetSizer(scrolledSizer);
    auto* inner = new wxPanel(scrolled, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    inner->SetExtraStyle(0);
    scrolledSizer->Add(inner, 0, wxEXPAND | wxALL, 3);
    auto* innerSizer = new wxBoxSizer(wxVERTICAL);
    inner->SetSizer(innerSizer);
    // The parameters above the array and its results, the cycle composition below: side by side
    // the page would not fit a 1280x800 screen.
    m_resultsPanel = new VOZIDesignResultsPanel(m_project, m_passDiagram.get(), m_pass, this, inner, m_helpProvider);
    m_resultsPanel->SetExtraStyle(0);
    if (m_pass == 1) {
        m_parametersPage =
            new VOZIDesignParamsPass1(m_project, m_resultsPanel, m_passDiagram.get(), m_pass, this, inner);
        m_parametersPage->SetExtraStyle(0);
        // The results panel had to exist first, as the parameters take its pointer, so tabbing
        // would start there; this puts the parameters first, as on the screen.
        m_parametersPage->MoveBeforeInTabOrder(m_resultsPanel);
        innerSizer->Add(m_parametersPage, 0, wxALL, 3);
        innerSizer->Add(new wxStaticLine(inner, wxID_STATIC), 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
    }
    innerSizer->Add(m_resultsPanel, 0, wxALL, 3);
    innerSizer->Add(new wxStaticLine(inner, wxID_STATIC), 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
    m_compositionPage = new VOZIDesignComposition(
        m_project, m_pass, [this] { return IsCalculated(); }, inner);
    m_compositionPage->SetExtraStyle(0);
    innerSizer->Add(m_compositionPage, 0, wxEXPAND | wxALL, 3);
    scrolled->FitInside();
}

void VOZIDesignPass::CalculatePass(bool calculate)
{
    wxBusyCursor busy;
    FreezeShown freeze(this);
    VOZIProject& p = *m_project;
    // The project forms the flows, selects the cycle, runs the design when the rounded cycle count
    // lies within its limits (message 25 says when it does not), and checks ranges and elements.
    const bool run = p.CalculatePass(m_pass, calculate);
    // The computing time is the design run's, without the flows and checks around it.
    m_calculationTime = run ? p.GetDesignRunTime() : 0;
    const long selected = p.GetLong("pass/ccd.cycle.selected", m_pass);
    if (run) {
        // The selected cycle is read after the calculation, which may have changed it, and shown
        // in the spin control. A design that ran but is not valid sends the composition back to
        // page 0, as does a pass that did not run.
        if (wxSpinCtrl* spin = m_compositionPage->GetCycleSpin())
            spin->SetValue(static_cast<int>(selected));
        if (!p.IsDesignValid() && m_compositionPage->GetSelectedPage() != 0)
            m_compositionPage->SelectPage(0);
        if (m_pass == 1)
            SendCommand(this, kPass1Calculated);
    } else if (m_compositionPage->GetSelectedPage() != 0) {
        m_compositionPage->SelectPage(0);
    }
    // The flag says that the design ran, not that its result is valid. It is set before the
    // command goes out, so a receiver finds the new state.
    SetCalculated(run);
    SendCommand(this, kPassChanged);
}

void VOZIDesignPass::CheckDesignRanges()
{
    m_project->CheckDesignRanges(m_pass);
}

void VOZIDesignPass::RecalculateAfterChange()
{
    VOZIProject& p = *m_project;
    // Cleared first, so an exception other than the one caught below leaves the pass marked as not
    // calculated.
    SetCalculated(false);
    try {
        p.CalculateClosedCircuitParameters(m_pass);
    } catch (const std::invalid_argument&) {
        // The inputs give no sequence: the pass shows it as not calculated, the ranges say why.
    }
    CheckDesignRanges();
    // With automatic calculation off this still forms the flows and runs the checks, but leaves
    // the flag cleared.
    CalculatePass(p.GetBool("arrangement/calculate.auto"));
}

void VOZIDesignPass::CheckElementTypes()
{
    m_project->UpdateDiscontinuedElementMessages(m_pass);
}

// The design panel takes the flag when there is one; a page without it writes straight to the
// project. IsCalculated reads by the same choice, so the two must change together.
void VOZIDesignPass::SetCalculated(bool calculated)
{
    if (m_designPanel)
        m_designPanel->SetCalculated(calculated);
    else
        m_project->Detail("arrangement/calculated").SetValue(calculated);
}

bool VOZIDesignPass::IsCalculated() const
{
    return m_designPanel ? m_designPanel->IsCalculated() : m_project->GetBool("arrangement/calculated");
}

void VOZIDesignPass::AddHistoryStep(const wxString& description)
{
    if (m_designPanel)
        m_designPanel->AddToHistory(description);
}

void VOZIDesignPass::SetOverviewDiagram(ROOverviewDiagram* diagram)
{
    if (diagram && m_parametersPage)
        m_parametersPage->SetOverviewDiagram(diagram);
}

void VOZIDesignPass::EnableUndoRedo(bool canUndo, bool canRedo)
{
    m_resultsPanel->EnableUndoRedo(canUndo, canRedo);
}

void VOZIDesignPass::ResetErdParameters()
{
    VOZIProject& p = *m_project;
    if (p.NeedsInitialization()) {
        // Starting values, as pairs of project key and module setting. They are written only while
        // the project asks for initialization, so later refreshes keep what was entered; a key
        // without a detail for this pass is skipped.
        const std::pair<const char*, const char*> defaults[] = {{"pass/erd.bp.pressure", "erd.bp.pressure.init"},
                                                                {"pass/erd.ht.discharge", "erd.ht.discharge.init"},
                                                                {"pass/erd.ib.size.in", "erd.ib.size.init"},
                                                                {"pass/erd.ib.leakage", "erd.ib.leakage.init"},
                                                                {"pass/erd.ib.overflow", "erd.ib.overflow.init"}};
        for (const auto& [key, setting] : defaults)
            if (DetailData* d = p.GetProjectData()->FindDetail(key, m_pass, -1, -1, -1))
                d->SetValue(RequiredModuleSetting(setting).value);
    }
    if (m_parametersPage)
        m_parametersPage->RefreshFromProject();
    m_resultsPanel->InitializeControls();
    m_compositionPage->TransferDetailsToWindow();
    InitializeDiagram();
    m_resultsPanel->RedrawCanvas();
    // Passes the stored flag on to the design panel, which has to follow when undo or redo
    // replaced the project.
    SetCalculated(p.GetBool("arrangement/calculated"));
}

void VOZIDesignPass::TransferDetailsToWindow()
{
    if (m_parametersPage)
        m_parametersPage->TransferDetailsToWindow();
    m_resultsPanel->TransferDetailsToWindow();
    m_compositionPage->TransferDetailsToWindow();
    InitializeDiagram();
    m_resultsPanel->RedrawCanvas();
    const long stages = m_project->GetLong("pass/stage.count", m_pass);
    m_resultsPanel->ShowStageControls(stages > 0 ? stages : 1);
}

void VOZIDesignPass::UpdateUnits(bool transfer)
{
    if (m_parametersPage)
        m_parametersPage->UpdateUnits(transfer);
    m_resultsPanel->UpdateUnits(transfer);
    m_compositionPage->UpdateUnits(transfer);
}

void VOZIDesignPass::Localize()
{
    if (m_parametersPage)
        m_parametersPage->Localize();
    m_resultsPanel->Localize();
    m_compositionPage->Localize();
    Layout();
}
