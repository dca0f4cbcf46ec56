#pragma once
// The check line's "Plant overview" page: the line's shared overview of the installed line with
// the check's own message group.

#include "VEPlantOverviewPanelBase.h"

namespace iex::vec
{

class VECPlantOverviewPanelImpl : public iex::ve::VEPlantOverviewPanelBase
{
public:
    // Builds the page at once: the drawings, then the line's design calculation. The drawings
    // of an installed line scroll pixel by pixel.
    VECPlantOverviewPanelImpl(iex::ve::VEBaseProject* project, wxWindow* parent, const wxString& dataFolder,
                              int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                              const wxSize& size = wxDefaultSize, long style = 0);
    ~VECPlantOverviewPanelImpl() override;

protected:
    std::vector<std::string> DoGetActiveMessages() const override;

private:
    iex::ve::VEBaseProject* m_project;
};

} // namespace iex::vec
