#pragma once
// Makes the chemical rinse sub-panel of a kind: the conditioning group, a regeneration group of a
// feed given by its compounds, or the regeneration group of a feed given as an organic load.
#include "BDChemicalRinsePanel.h"

namespace bd
{

class BDChemicalRinsePanelFactory
{
public:
    enum PanelKind : int
    {
        RINSE_CONDITIONING = 0,
        RINSE_REGENERATION_FULL = 1,
        RINSE_REGENERATION_ORGANICS = 2
    };
    // A new panel, a child window of `parent`; null for an unknown kind. A panel that is to stand
    // disabled is made so (`enabled` false): its lines are then made inside a disabled panel.
    static BDChemicalRinsePanel* MakePanel(int kind, int dilution, BDProject* project, wxWindow* parent,
                                           bool enabled = true);
    static BDChemicalRinsePanel* MakeConditioningPanel(BDProject* project, wxWindow* parent, bool enabled = true);
    static BDChemicalRinsePanel* MakeRegenerationPanelFullMode(BDProject* project, int dilution, wxWindow* parent,
                                                               bool enabled = true);
    static BDChemicalRinsePanel* MakeRegenerationPanelOrganicsMode(BDProject* project, wxWindow* parent,
                                                                   bool enabled = true);
};

} // namespace bd
