#pragma once
// The regeneration parameters of a project with a free feed composition: the regenerant as
// supplied, then each dilution's applied concentration, amount and volumes.
#include "BDRegenerationParametersSubpanel.h"

namespace bd
{

class BDRegenerationParametersSubpanelFullInput : public BDRegenerationParametersSubpanel
{
public:
    BDRegenerationParametersSubpanelFullInput(BDProject* project, wxWindow* parent);

protected:
    void DoUpdateProjectStatus() override;
    void DoCreateRegenerantRows() override;
    void DoCreateDilutionRows() override;
};

} // namespace bd
