#include "VOZIDesignOverview.h"

#include <vnmod_vozi/VOZIProject.h>

VOZIDesignOverview::VOZIDesignOverview(VOZIProject* project, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                       const wxSize& size, long style)
    : m_project(project)
{
    Create(parent, id, pos, size, style);
}

VOZIDesignOverview::~VOZIDesignOverview() = default;

void VOZIDesignOverview::TransferDetailsToWindow() {}

void VOZIDesignOverview::UpdateUnits(bool transfer)
{
    if (transfer)
        TransferDetailsToWindow();
}

void VOZIDesignOverview::Localize() {}

void VOZIDesignOverview::UpdateOverview() { TransferDetailsToWindow(); }

ROOverviewDiagram* VOZIDesignOverview::GetDiagram() const { return nullptr; }
