// The regeneration sequence page of the basic design: the regeneration parameters, the sequence
// and the mediums it uses, each on a tab of its own.
#include "BDRegenerationParametersSubpanel.h"
#include "BDSubPanels.h"

#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/iex/VTRegSeqSubPanel.h>
#include <vngui/iex/VTRegenerationMediumsSubpanel.h>

#include <vncommon/messages/BDMessages.h>

#include <wx/dialog.h>

namespace bd
{

namespace
{

// The tabs share one project. A change in the sequence panel comes up to the page as an event, and
// the page then refreshes the mediums grid and sends its message event, so the two panels need not
// know each other. The child windows belong to the wxWidgets window tree; the raw pointers here
// only refer to them.
class RegenerationSequencePage : public DetailPage
{
public:
    RegenerationSequencePage(BDProject* project, wxWindow* parent)
        : DetailPage(project, parent, 4, BDPageModule(), BD_MSGGROUP_REGENERATION_SEQUENCE, kBDEditPageSize,
                     kBDEditPageStyle)
    {
        SetName(wxString()); // the page's window has no name
        // Called here and not left to the base constructor, during which virtual calls would not
        // reach this class's overrides. The members already hold their null defaults.
        Create();
    }

protected:
    void DoCreateControls() override
    {
        auto* top = new wxBoxSizer(wxVERTICAL);
        SetSizer(top);
        m_notebook = new VtNotebook(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, wxString());
        AddLocalizeableCtrl(m_notebook);
        top->Add(m_notebook, 1, wxALL | wxEXPAND, 3);
        // Without regeneration or conditioning there is no parameter tab, and the tab indexes
        // shift: the sequence is tab 1 with it and tab 0 without.
        if (ProjectAs<BDProject>()->IsRegenerationOrConditioningUsed())
        {
            // Any text but INPUT_ORGANICS gives mode 0, so an empty or unknown mode is shown as a
            // free feed composition.
            const int mode = ProjectAs<BDProject>()->GetText("project/feed.input.mode") == "INPUT_ORGANICS" ? 1 : 0;
            if (BDRegenerationParametersSubpanel* parameters = MakeRegenerationParametersSubpanel(mode, ProjectAs<BDProject>(), m_notebook))
            {
                AddSubPanel(parameters);
                m_notebook->AddPage(parameters, "Regeneration parameter");
            }
        }
        m_sequence = new VTRegSeqSubPanel(ProjectAs<BDProject>(), m_notebook, static_cast<int>(GetPanelProjectStatus()),
                                          wxID_ANY, wxDefaultPosition, kBDEditPageSize, kBDEditPageStyle);
        m_controller = std::make_unique<VTRegSeqSubPanelController>(m_sequence, ProjectAs<BDProject>());
        AddSubPanel(m_sequence);
        m_notebook->AddPage(m_sequence, "Regeneration sequence");
        // The list's window has no name, as the page's.
        m_mediums = new VTRegenerationMediumsSubpanel(ProjectAs<BDProject>(), m_notebook, wxID_ANY, wxDefaultPosition,
                                                      wxDefaultSize, 0, wxString());
        m_mediums->SetProjectStatusValue(static_cast<int>(GetPanelProjectStatus()));
        AddSubPanel(m_mediums);
        m_notebook->AddPage(m_mediums, "Used mediums");
        // The tabs' titles in the user's language; the notebook keeps the English ones, so that it
        // translates them again when the language changes.
        for (std::size_t i = 0; i < m_notebook->GetPageCount(); ++i)
            m_notebook->SetPageText(i, wxGetTranslation(m_notebook->GetPageText(i)));
    }

    void DoBindEvents() override
    {
        Bind(VTRegSeqChangedEvent, [this](wxCommandEvent& event) {
            gui_utils::GuardHandler("RegenerationSequencePage::OnRegSeqChanged", [&] {
                m_mediums->UpdateGrid();
                DoSendVisualizeMessageEvent();
            });
            // Skipped outside the guarded body, so that the event goes on to further handlers and
            // to the parent windows.
            event.Skip();
        });
    }

    void DoTransferDetailsToWindows() override
    {
        DetailPage::DoTransferDetailsToWindows();
        // Null until DoCreateControls has got as far as the mediums tab.
        if (m_mediums)
            m_mediums->UpdateGrid();
    }

private:
    VtNotebook* m_notebook = nullptr;
    VTRegSeqSubPanel* m_sequence = nullptr;
    VTRegenerationMediumsSubpanel* m_mediums = nullptr;
    // As a member of the derived class it is destroyed before the base window deletes its
    // children, so the controller goes before the panel it was given.
    std::unique_ptr<VTRegSeqSubPanelController> m_controller;
};

} // namespace

ModulePanelBase* CreateRegenerationSequencePage(BDProject* project, wxWindow* parent)
{
    return new RegenerationSequencePage(project, parent);
}

} // namespace bd
