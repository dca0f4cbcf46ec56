#include "VOZIDesignComposition.h"

#include <vnmod_vozi/VOZIProject.h>

VOZIDesignComposition::VOZIDesignComposition(VOZIProject* project, int pass, std::function<bool()> isCalculated,
                                             wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                             long style)
    : VtPanel(parent, id, pos, size, style), m_project(project), m_pass(pass), m_isCalculated(std::move(isCalculated))
{
}

VOZIDesignComposition::~VOZIDesignComposition() = default;

void VOZIDesignComposition::TransferDetailsToWindow() {}

void VOZIDesignComposition::UpdateUnits(bool transfer)
{
    if (transfer)
        TransferDetailsToWindow();
}

void VOZIDesignComposition::Localize() {}

void VOZIDesignComposition::UpdateElementDetails(bool) {}

void VOZIDesignComposition::SelectPage(int) {}

int VOZIDesignComposition::GetSelectedPage() const { return 0; }

wxSpinCtrl* VOZIDesignComposition::GetCycleSpin() const { return nullptr; }
