// "Regeneration sequence", "Cost calculations" and "Plant overview".
#include "SDPageBase.h"

#include <vngui/HandlerGuard.h>
#include <vngui/iex/IEXPlantOverviewPanelImpl.h>
#include <vngui/iex/IRXCostsPanel.h>
#include <vngui/ImageLoader.h>
#include <vngui/WaterClipboard.h>

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>

#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/toplevel.h>

namespace iex::sd
{

namespace
{

// ---- Cost calculations ----------------------------------------------------------------------

// The ion-exchange cost page with the softening line's resins: the first step's resin, and the
// second step's where it stands in a filter of its own or as the second layer of a layered bed.
class SDCostsPanel : public IRXCostsPanel
{
public:
    SDCostsPanel(SDProject* project, wxWindow* parent)
        : IRXCostsPanel(project, parent, wxID_ANY, wxDefaultPosition, wxSize(400, 300),
                        wxTAB_TRAVERSAL | wxRESIZE_BORDER, false),
          m_sdProject(project)
    {
        if (m_sdProject->GetStatus() < 7)
            m_sdProject->SetStatus(7);
        CheckProjectArrangement();
        Create(parent, wxID_ANY, wxDefaultPosition, wxSize(400, 300), wxTAB_TRAVERSAL | wxRESIZE_BORDER);
    }

    void CheckProjectArrangement() override
    {
        AddToFilterarray(m_sdProject->GetText("compcomp/resin.name", 1, 1, 1, 1), 1, 1, 1, 1);
        if (m_sdProject->HasTwoSteps() && m_sdProject->HasTwoFilters())
            AddToFilterarray(m_sdProject->GetText("compcomp/resin.name", 2, 1, 1, 1), 2, 1, 1, 1);
        else if (m_sdProject->IsLayered())
            AddToFilterarray(m_sdProject->GetText("compcomp/resin.name", 2, 1, 1, 2), 2, 1, 1, 2);
        if (m_sdProject->GetDouble("project/vol.inert.total") != 0.0)
            m_hasInertResin1 = true;
        if (m_sdProject->GetDouble("project/vol.inert.total.uc") != 0.0)
            m_hasInertResin2 = true;
    }

    std::vector<std::string> DoGetActiveMessagesFromGroup() const override
    {
        return m_sdProject->GetActiveMessagesFromGroup(SDG_COSTS);
    }

    // The cost calculation runs the whole design; a failure is reported and the page stays.
    void Prepare() override
    {
        gui_utils::GuardHandler("Cost calculations", [&] { IRXCostsPanel::Prepare(); });
    }

private:
    SDProject* m_sdProject;
};

// ---- Plant overview -------------------------------------------------------------------------

class SDPlantOverviewPanelImpl : public iex::IEXPlantOverviewPanelImpl
{
public:
    SDPlantOverviewPanelImpl(SDProject* project, wxWindow* parent, const wxString& dataFolder)
        : IEXPlantOverviewPanelImpl(project, parent, dataFolder), m_sd(project)
    {
        Create();
    }

protected:
    std::vector<std::string> DoGetActiveMessages() const override
    {
        return m_sd->GetActiveMessagesFromGroup(SDG_PLANT_OVERVIEW);
    }
    wxSizer* DoCreateSvgPanelSizer() const override { return new wxBoxSizer(wxVERTICAL); }
    long GetPanelProjectStatus() const override { return 7; }
    void DoResetMessages() override {}

private:
    SDProject* m_sd;
};

} // namespace


VtPanel* CreateCostPage(SDProject* project, wxWindow* parent)
{
    return new SDCostsPanel(project, parent);
}

ModulePanelBase* CreatePlantOverviewPage(SDProject* project, wxWindow* parent, const wxString& dataFolder)
{
    return new SDPlantOverviewPanelImpl(project, parent, dataFolder);
}

} // namespace iex::sd
