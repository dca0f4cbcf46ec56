#pragma once
// The module panels that the basic design pages embed: the backwash temperature and the
// read-only regeneration parameters (the chemical rinse panels: BDChemicalRinsePanel.h).
// Each edit recalculates the project and tells the embedding page, which shows its values again.
#include "BDPages.h"

#include <wx/sizer.h>

#include <deque>
#include <utility>
#include <vector>

class VtStaticText;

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

class BDRegenerationParametersSubpanel : public DetailPage
{
public:
    // Mode 0: full input, 1: organics; null for any other mode.
    static BDRegenerationParametersSubpanel* Make(int mode, BDProject* project, wxWindow* parent);
    bool IsOrganics() const { return m_organics; }

protected:
    BDRegenerationParametersSubpanel(BDProject* project, wxWindow* parent, bool organics);
    void DoCreateControls() override;
    void DoResetProjectStatus() override;
    void DoPrepare() override;
    void DoTransferDetailsToWindows() override;
    void DoLocalize() override;

private:
    void CreateSections();
    void ShowMixedConcentration();

    bool m_organics;
    wxTextCtrl* m_mixedConcentration = nullptr;
    // The variables the chemicals' name fields are bound to (their addresses stay put).
    std::deque<wxString> m_names;
    // The title above each dilution's rows and the dilution it names.
    std::vector<std::pair<VtStaticText*, int>> m_dilutionTitles;
};

} // namespace bd
