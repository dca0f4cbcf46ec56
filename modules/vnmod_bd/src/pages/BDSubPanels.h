#pragma once
// The module panels that the basic design pages embed: the backwash temperature, the chemical
// of a regenerant dilution or of the conditioning, and the read-only regeneration parameters.
// Each edit recalculates the project and tells the embedding page, which shows its values again.
#include "BDPages.h"

#include <wx/sizer.h>

#include <deque>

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
    BDBackwashPanel(BDProject* project, wxWindow* parent, const wxString& title, const wxString& label,
                    const wxString& temperatureDetail);

protected:
    void DoCreateControls() override;

private:
    // The framed group with the title and the four-column grid the input lines go into.
    wxFlexGridSizer* CreateFrame(const wxString& title);
    // A line of label, value field and unit in the grid; the unit label shows `unitKey` (a unit
    // of the detail's quantity) and the limits are in the detail's own unit.
    VtTextCtrl* AddInputRow(const wxString& label, const wxString& detail, const wxString& unitKey, double minimum,
                            double maximum);

    wxString m_title, m_label, m_detail;
    wxFlexGridSizer* m_grid = nullptr;
    VtTextCtrl* m_temperature = nullptr;
};

class BDChemicalRinsePanel : public DetailPage
{
public:
    enum PanelKind
    {
        RINSE_CONDITIONING = 0,
        RINSE_REGENERATION_FULL = 1,
        RINSE_REGENERATION_ORGANICS = 2
    };
    // Null for an unknown kind. Dilution 1 edits everything; a later dilution only its own
    // applied concentration.
    static BDChemicalRinsePanel* MakePanel(int kind, int dilution, BDProject* project, wxWindow* parent);

    int GetDilution() const { return m_dilution; }
    int GetKind() const { return m_kind; }

protected:
    BDChemicalRinsePanel(BDProject* project, wxWindow* parent, int kind, int dilution);
    void DoCreateControls() override;
    void DoUpdateValues() override;
    void DoPrepare() override;

private:
    void UpdateConcentrationChoice();

    int m_kind;
    int m_dilution;
    wxChoice* m_concentration = nullptr;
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

private:
    bool m_organics;
    wxTextCtrl* m_mixedConcentration = nullptr;
    // The variables the chemicals' name fields are bound to (their addresses stay put).
    std::deque<wxString> m_names;
};

} // namespace bd
