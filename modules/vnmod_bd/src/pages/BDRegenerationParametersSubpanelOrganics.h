#pragma once
// The regeneration parameters of a project with an organics feed: one regenerant block, whose
// applied concentration is the mixed regenerant's concentration by its catalogue label.
#include "BDRegenerationParametersSubpanel.h"

class wxTextCtrl;

namespace bd
{

class BDRegenerationParametersSubpanelOrganics : public BDRegenerationParametersSubpanel
{
public:
    BDRegenerationParametersSubpanelOrganics(BDProject* project, wxWindow* parent);

protected:
    void DoUpdateProjectStatus() override;
    void DoPrepare() override;
    void DoTransferDetailsToWindows() override;
    void DoCreateRegenerantRows() override;
    void DoCreateDilutionRows() override;

private:
    void ShowMixedConcentration();

    wxTextCtrl* m_mixedConcentration = nullptr;
};

} // namespace bd
