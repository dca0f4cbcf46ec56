// The regeneration sequence page of the chlor-alkali module: the chemicals as the design worked
// them out, the sequence and the media it uses.
#include "CAPages.h"

#include <vngui/app/Events.h>
#include <vngui/app/FilledPageFocus.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/VtPanel.h>
#include <vngui/iex/VTRegSeqSubPanel.h>
#include <vngui/iex/VTRegenerationMediumsSubpanel.h>

#include <wx/sizer.h>
#include <wx/toplevel.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace iex::ca
{

namespace
{

// The project status the regeneration sequence stands for (its sub-panels carry the same).
constexpr long kRegenerationSequenceStatus = 6;

// The regeneration sequence: what the design worked out for the regenerant and the conditioning
// chemical, the sequence editor shared by the ion-exchange modules (its steps are the project's
// own: cells and remarks are edited, no step is added, removed or moved) and the media the
// sequence uses.
class CARegSeqPanel : public DetailPage
{
public:
    CARegSeqPanel(CAProject* p, wxWindow* parent)
        : DetailPage(p, parent, kRegenerationSequenceStatus, CAPageModule(), CAG_REGENERATION_SEQUENCE, {})
    {
        SetName(wxString()); // the page's window has no name
    }

protected:
    // An edit of the sequence sets the project back to the sequence's level.
    void DoResetProjectStatus() override { ProjectAs<CAProject>()->SetStatus(kRegenerationSequenceStatus); }

    void AddOwnControls(wxSizer* top) override
    {
        m_notebook = new VtNotebook(this, wxID_ANY, wxString());
        m_notebook->SetName("sequence notebook");
        top->Add(m_notebook, 1, wxLEFT | wxEXPAND, 3);
        AddLocalizeableCtrl(m_notebook);
        const bool progressive = ProjectAs<CAProject>()->GetBool("stepcomp/progressive", 1, -1, -1, 1);
        const bool condProgressive = ProjectAs<CAProject>()->GetBool("stepcomp/cond.progressive", 1, -1, -1, 1);
        for (bool conditioning : {false, true})
        {
            const bool twoDilutions = conditioning ? condProgressive : progressive;
            DetailPage* sub = CreateChemicalParametersSubpanel((conditioning ? 2 : 0) + (twoDilutions ? 1 : 0), ProjectAs<CAProject>(),
                                                           m_notebook);
            m_subPanels.push_back(sub);
            // Put in the notebook before it is filled: the toolkit takes a page off the notebook
            // it was made in and puts it back as a page, and moving a page costs for every
            // control it holds (each is taken off the screen, styled and put back).
            gui_utils::KeepTheFocusOffAnEmptyPage(m_notebook, sub);
            AddPage(sub, conditioning ? "Conditioning parameters" : "Regeneration parameters");
            sub->Build();
            gui_utils::HandOnTheFocusOfAFilledPage(sub);
        }
        // The grid scrolls inside the page rather than widening it beyond the window. Its least
        // size goes in with the editor, so the editor's own fits count with it and the page's
        // later fits find the editor at its size.
        m_sequence = new VTRegSeqSubPanel(ProjectAs<CAProject>(), m_notebook, static_cast<int>(GetPanelProjectStatus()), wxID_ANY,
                                          wxDefaultPosition, FromDIP(wxSize(400, 300)),
                                          wxCAPTION | wxRESIZE_BORDER | wxTAB_TRAVERSAL, FromDIP(wxSize(300, 200)));
        m_sequence->EnableButtons(false);
        m_sequence->SetMinSize(FromDIP(wxSize(300, 200)));
        m_controller = std::make_unique<VTRegSeqSubPanelController>(m_sequence, ProjectAs<CAProject>());
        m_subPanels.push_back(m_sequence);
        AddPage(m_sequence, "Regeneration sequence");
        // The list's window has no name, as the page's.
        m_mediums = new VTRegenerationMediumsSubpanel(ProjectAs<CAProject>(), m_notebook, wxID_ANY, wxDefaultPosition,
                                                     wxDefaultSize, 0, wxString());
        m_mediums->SetProjectStatusValue(static_cast<int>(GetPanelProjectStatus()));
        AddPage(m_mediums, "Used mediums");
    }

    void DoBindEvents() override
    {
        DetailPage::DoBindEvents();
        // The editor's controller has stored the edited sequence and recalculated.
        Bind(VTRegSeqChangedEvent, [this](wxCommandEvent&) {
            gui_utils::GuardHandler("CARegSeqPanel::OnRegSeqChanged", [&] {
                m_mediums->UpdateGrid();
                DoSendVisualizeMessageEvent();
                DoTransferDetailsToWindows();
            });
        });
    }
    void ShowOwnControls() override
    {
        if (m_sequence && m_sequence->GetGrid())
            m_sequence->GetGrid()->FitColumns();
        ShowMediums();
        for (ModulePanelBase* sub : m_subPanels)
            if (sub != m_sequence)
                sub->TransferDetailsToWindow();
    }
    // The notebook is a translatable control of the page: a change of unit system or language
    // retitles its tabs and shows every sub-panel anew through it.

private:
    // The mediums list refilled from the sequence's sums when they differ from the volumes it
    // shows: a refill deletes and makes every row again and sizes the columns, and the page's
    // refreshes (four a showing) mostly find the sums it was made with. A change of units or
    // language refills the list itself.
    void ShowMediums()
    {
        if (!m_mediums)
            return;
        const bd::VTRegSeqMediumsGrid* grid = m_mediums->GetGrid();
        if (!grid)
            return;
        std::map<std::string, double> volumes;
        try
        {
            for (const MediumSumsData& sum : ProjectAs<CAProject>()->GetRegSeqSums(1, 1, 1, 1))
                volumes[sum.medium.utf8_string()] = sum.sum;
        }
        catch (const std::out_of_range&)
        {
            volumes.clear(); // no first step: nothing is consumed
        }
        if (volumes != grid->GetMediumVolumes())
            m_mediums->UpdateGrid();
    }

    void AddPage(wxWindow* page, const char* title)
    {
        m_notebook->AddPage(page, title);
        m_notebook->SetPageText(m_notebook->GetPageCount() - 1, wxGetTranslation(title));
    }

    VtNotebook* m_notebook = nullptr;
    std::vector<ModulePanelBase*> m_subPanels;
    VTRegSeqSubPanel* m_sequence = nullptr;
    VTRegenerationMediumsSubpanel* m_mediums = nullptr;
    std::unique_ptr<VTRegSeqSubPanelController> m_controller;
};

} // namespace

DetailPage* CreateCARegSeqPanel(CAProject* project, wxWindow* parent)
{
    return new CARegSeqPanel(project, parent);
}

} // namespace iex::ca
