#pragma once
// The demineralization line's "Plant overview" page: the shared ion-exchange overview with the
// status, messages and drawing grid of this module.

#include <vngui/iex/IEXPlantOverviewPanelImpl.h>

namespace iex::ve
{

class VEProject;

class VEPlantOverviewPanelImpl : public iex::IEXPlantOverviewPanelImpl
{
public:
    // Builds the page at once: the drawings, then the line's design calculation.
    VEPlantOverviewPanelImpl(VEProject* project, wxWindow* parent, const wxString& dataFolder, int id = wxID_ANY,
                             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                             long style = 0);
    ~VEPlantOverviewPanelImpl() override;

protected:
    long GetPanelProjectStatus() const override;
    void DoResetMessages() override;
    std::vector<std::string> DoGetActiveMessages() const override;
    // Two-filter cation and anion sides have wide drawings: they stand one below the other;
    // every other line shows them two side by side.
    wxSizer* DoCreateSvgPanelSizer() const override;

private:
    VEProject* m_project;
};

} // namespace iex::ve
