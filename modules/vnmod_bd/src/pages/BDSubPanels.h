#pragma once
// The module panels that the basic design pages embed: the backwash temperature (the read-only
// regeneration parameters: BDRegenerationParametersSubpanel.h; the chemical rinse panels:
// BDChemicalRinsePanel.h).
// Each edit recalculates the project and tells the embedding page, which shows its values again.
#include "BDPages.h"

#include <wx/sizer.h>

namespace bd
{

// Sizer presets shared by the rows of the basic design pages (border 3 pixels).
namespace layout
{
wxSizerFlags FlagsCentreLRB();
wxSizerFlags FlagsRightAll();
wxSizerFlags FlagsCentreLRBStretch();
wxSizerFlags FlagsRightLRT();
wxSizerFlags FlagsVCentreLRT();
wxSizerFlags FlagsRightLB();
// Gives the cell of a window these settings (the shared page's helpers place their cells by the
// page's own style).
void Place(wxSizer* sizer, wxWindow* window, const wxSizerFlags& flags);
} // namespace layout

class BDBackwashPanel : public DetailPage
{
public:
    BDBackwashPanel(BDProject* project, wxWindow* parent, int id, const wxString& title, const wxString& label,
                    const wxString& temperatureDetail);

protected:
    void DoCreateControls() override;
    // Recalculates the project (the line shows its own value again).
    void DoUpdateValues() override;
    // The panel has no messages of its own: the embedding page posts the design's messages after
    // an edit here, and an empty list from the panel would only clear what the page shows.
    void DoSendVisualizeMessageEvent() override {}

private:
    // The framed group with the title and the four-column grid the input lines go into.
    wxFlexGridSizer* CreateFrame(const wxString& title);
    // A line of label, value field and unit in the grid; the unit label shows `unitKey` (a unit
    // of the detail's quantity) and the limits are in the detail's own unit.
    InputCombination<double>* AddInputRow(const wxString& label, const wxString& detail, const wxString& unitKey,
                                          double minimum, double maximum);

    wxString m_title, m_label, m_detail;
    wxFlexGridSizer* m_grid = nullptr;
    InputCombination<double>* m_temperature = nullptr;
};

} // namespace bd
