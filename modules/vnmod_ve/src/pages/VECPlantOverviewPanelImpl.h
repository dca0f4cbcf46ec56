#pragma once
// The check line's "Plant overview" page: the shared ion-exchange overview of the installed line
// with the status, messages and drawing grid of the check module.

#include <vngui/iex/IEXPlantOverviewPanelImpl.h>

namespace iex::ve
{
class VEBaseProject;
}

namespace iex::vec
{

class VECPlantOverviewPanelImpl : public iex::IEXPlantOverviewPanelImpl
{
public:
    // Builds the page at once: the drawings, then the line's design calculation. The drawings
    // of an installed line scroll pixel by pixel.
    VECPlantOverviewPanelImpl(iex::ve::VEBaseProject* project, wxWindow* parent, const wxString& dataFolder,
                              int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                              const wxSize& size = wxDefaultSize, long style = 0);
    ~VECPlantOverviewPanelImpl() override;

protected:
    long GetPanelProjectStatus() const override;
    void DoResetMessages() override;
    std::vector<std::string> DoGetActiveMessages() const override;
    // Two-filter cation and anion sides have wide drawings: they stand one below the other;
    // every other line shows them two side by side.
    wxSizer* DoCreateSvgPanelSizer() const override;

private:
    iex::ve::VEBaseProject* m_project;
};

} // namespace iex::vec
