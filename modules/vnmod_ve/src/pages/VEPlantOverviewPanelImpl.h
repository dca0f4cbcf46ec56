#pragma once
// The demineralization line's "Plant overview" page: the line's shared overview with the messages
// of this module's design.

#include "VEPlantOverviewPanelBase.h"

namespace iex::ve
{

class VEProject;

class VEPlantOverviewPanelImpl : public VEPlantOverviewPanelBase
{
public:
    // Builds the page at once: the drawings, then the line's design calculation.
    VEPlantOverviewPanelImpl(VEProject* project, wxWindow* parent, const wxString& dataFolder, int id = wxID_ANY,
                             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                             long style = 0);
    ~VEPlantOverviewPanelImpl() override;

protected:
    std::vector<std::string> DoGetActiveMessages() const override;

private:
    VEProject* m_project;
};

} // namespace iex::ve
