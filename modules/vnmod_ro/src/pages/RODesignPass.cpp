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

// --- Pass page -----------------------------------------------------------------------------------

RODesignPass::RODesignPass(RODesignPanel* designPanel, ROProject* project, int pass, wxBookCtrlBase* book,
                           const wxString& title, const VTHelpFileProvider& help, int id)
    : VtPanel(book, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, wxEmptyString),
      m_designPanel(designPanel), m_project(project), m_pass(pass), m_diagram(std::make_unique<ROPassDiagram>())
{
    SetExtraStyle(0);
    // Added to the book while still empty, so that its controls are styled once.
    membrane::AddPageAndBuild(book, this, title, [&] { CreateControls(help); });
}

void RODesignPass::CreateControls(const VTHelpFileProvider& help)
{
    m_diagram->InitializePass(MakeROPassInitConfig(*m_project, m_pass));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    auto* scrolled = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxSize(100, 100),
                                          wxHSCROLL | wxVSCROLL | wxNO_BORDER);
    scrolled->SetScrollbars(1, 1, 0, 0);
    // The page scrolls: its content must not make the design page taller than the window.
    scrolled->SetMinSize(wxSize(200, 150));
    sizer->Add(scrolled, 1, wxEXPAND | wxALL, 3);
    auto* scrolledSizer = new wxBoxSizer(wxVERTICAL);
    scrolled->SetSizer(scrolledSizer);
    auto* inner = new wxPanel(scrolled, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    inner->SetExtraStyle(0);
    scrolledSizer->Add(inner, 0, wxEXPAND | wxALL, 3);
    auto* innerSizer = new wxBoxSizer(wxVERTICAL);
    inner->SetSizer(innerSizer);
    // Parameters beside the stage table where the window is wide enough, above it where it is not.
    auto* row = new wxWrapSizer(wxHORIZONTAL);
    innerSizer->Add(row, 1, wxEXPAND | wxALL, 3);
    m_results = new RODesignResultsPanel(m_project, m_diagram.get(), m_pass, this, inner, help);
    if (m_pass == 1)
        m_params = new RODesignParamsPass1(m_project, m_results, m_diagram.get(), this, inner);
    else
        m_params = new RODesignParamsPass2(m_project, m_results, m_diagram.get(), this, inner);
    row->Add(m_params, 0, wxALL, 3);
    // The line parts the two columns; it goes while the stage table stands below the parameters.
    auto* columnLine = new wxStaticLine(inner, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL);
    // The hidden line keeps its room, so that showing it never pushes the stage table below.
    row->Add(columnLine, 0, wxEXPAND | wxTOP | wxBOTTOM | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 3);
    row->Add(m_results, 0, wxLEFT | wxTOP, 8);
    // The results of the pass follow below the wrapped parameters and stage table.
    scrolledSizer->Add(new wxStaticLine(scrolled, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0,
                       wxEXPAND | wxTOP | wxBOTTOM, 3);
    m_composition = new RODesignComposition(m_project, m_pass, scrolled);
    scrolledSizer->Add(m_composition, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 3);
    scrolled->Bind(wxEVT_SIZE, [scrolled, inner, columnLine, params = m_params, results = m_results,
                                composition = m_composition](wxSizeEvent& event) {
        // The wrapping follows the visible width; the scrolled height follows the wrapped layout.
        const int width = event.GetSize().x;
        inner->SetMinSize(wxSize(-1, -1));
        inner->GetSizer()->Layout();
        const wxSize needed = inner->GetSizer()->CalcMin();
        inner->SetMinSize(wxSize(std::max(std::min(needed.x, width - 10), 200), -1));
        // The result tabs take the visible width and wrap their groups into it; below their
        // narrowest the page scrolls sideways.
        composition->SetMinSize(wxSize(std::max(width - 10, composition->GetNarrowestWidth()), -1));
        scrolled->Layout();
        const bool sideBySide = results->GetPosition().x > params->GetRect().GetRight();
        if (columnLine->IsShown() != sideBySide) {
            columnLine->Show(sideBySide);
            scrolled->Layout();
        }
        scrolled->FitInside();
        event.Skip();
    });
    scrolled->FitInside();
}

RODesignPass::~RODesignPass() = default;

void RODesignPass::RefreshDiagramConfig()
{
    m_diagram->InitializePass(MakeROPassInitConfig(*m_project, m_pass));
    m_results->RefreshDiagram();
    m_params->UpdateOverviewDiagram();
}

void RODesignPass::SetOverviewDiagram(ROOverviewDiagram* diagram)
{
    if (m_params)
        m_params->SetOverviewDiagram(diagram);
}

void RODesignPass::Recalculate()
{
    wxBusyCursor busy;
    FreezeShown freeze(this);
    wxStopWatch watch;
    m_project->CalculateDesign(m_pass);
    m_project->UpdatePowerParameters(m_pass);
    m_project->CalculatePower();
    m_project->SetFlowRateToRawFlowRate();
    m_computingTime = watch.Time();
    m_project->UpdateDiscontinuedElementMessages(m_pass);
    if (m_pass == 1) {
        wxCommandEvent calculated(wxEVT_BUTTON, kPass1Calculated);
        calculated.SetEventObject(this);
        GetEventHandler()->ProcessEvent(calculated);
    }
    // The design page shows the results of every pass it holds; a pass page on its own shows its own.
    wxCommandEvent calculated(wxEVT_BUTTON, kPassCalculated);
    calculated.SetEventObject(this);
    if (!GetEventHandler()->ProcessEvent(calculated))
        TransferDetailsToWindow();
}

void RODesignPass::AddToHistory(const wxString& label)
{
    m_designPanel->AddToHistory(label);
}

void RODesignPass::ResetErdParameters()
{
    ROProject& p = *m_project;
    if (p.NeedsInitialization()) {
        const std::pair<const char*, const char*> defaults[] = {{"erd.bp.pressure.init", "pass/erd.bp.pressure"},
                                                                {"erd.ht.discharge.init", "pass/erd.ht.discharge"},
                                                                {"erd.ib.size.init", "pass/erd.ib.size.in"},
                                                                {"erd.ib.leakage.init", "pass/erd.ib.leakage"},
                                                                {"erd.ib.overflow.init", "pass/erd.ib.overflow"}};
        for (const auto& [setting, detail] : defaults)
            PassDetail(p, detail, m_pass).SetValue(SettingValue(setting));
    }
    m_params->UpdatePanel();
    m_results->InitializeStageElements();
    TransferDetailsToWindow();
}

void RODesignPass::SetInterPassRecirculation(bool on)
{
    PassDetail(*m_project, "pass/recirculation.interpass", m_pass).SetValue(on);
    RefreshDiagramConfig();
}

void RODesignPass::UpdatePhChemicalChoice()
{
    if (m_pass != 2)
        return;
    // Without pH adjustment pass 2 doses nothing, whatever pH the new pass-1 permeate has: the
    // target follows that pH, and neither the switch nor the chemical turns itself on.
    if (!PassDetail(*m_project, "pass/adjust.ph", 2).GetBoolValue()) {
        PassDetail(*m_project, "pass/ph.adjusted", 2).SetValue(m_params->FeedPh());
        return;
    }
    m_params->FillChemicalChoice(PassDetail(*m_project, "pass/chemical", 2).GetStringValue());
}

void RODesignPass::SetUndoRedoEnabled(bool undo, bool redo)
{
    m_results->EnableUndoRedo(undo, redo);
}

void RODesignPass::TransferDetailsToWindow()
{
    m_params->TransferDetailsToWindow();
    m_results->TransferDetailsToWindow();
    RefreshDiagramConfig();
    m_results->UpdateStageColumns(
        static_cast<int>(std::max(1L, PassDetail(*m_project, "pass/stage.count", m_pass).GetLongValue())));
    m_composition->TransferDetailsToWindow();
}

void RODesignPass::UpdateUnits(bool transfer)
{
    m_params->UpdateUnits(transfer);
    m_results->UpdateUnits(transfer);
    m_composition->UpdateUnits(transfer);
}

void RODesignPass::Localize()
{
    m_params->Localize();
    m_results->Localize();
    m_composition->Localize();
    Layout();
}
