#pragma once
// The read-only regeneration parameters of the regeneration-sequence page: the chemicals and the
// quantities the design worked out for regenerating and conditioning the filter. The variants for
// a free feed composition and for an organics feed add their own regenerant and dilution rows
// (BDRegenerationParametersSubpanelFullInput.h, BDRegenerationParametersSubpanelOrganics.h).
#include "BDPages.h"

#include <wx/sizer.h>

#include <deque>
#include <utility>
#include <vector>

class VtStaticText;

namespace bd
{

class BDRegenerationParametersSubpanel : public DetailPage
{
protected:
    BDRegenerationParametersSubpanel(BDProject* project, wxWindow* parent);

    // The sections of the used regeneration and conditioning, then a design of the project as it
    // stands: the framework's first transfer, before the panel is fitted, shows its figures.
    void DoCreateControls() override;
    void DoResetProjectStatus() override;
    void DoLocalize() override;

    // The rows of the regeneration section, into the grid that stands open.
    virtual void DoCreateDilutionRows() = 0;
    virtual void DoCreateRegenerantRows() = 0;

    // How many regeneration blocks the panel shows: one per dilution of the regenerant.
    std::size_t GetRegenerationBlockCount() const { return m_regenerationBlocks; }
    void SetRegenerationBlockCount(std::size_t count) { m_regenerationBlocks = count; }

    // A row of the open grid: label, the unit of the detail, its value (read only, to
    // `precision` significant digits) and an empty stretching cell.
    void AddParameterRow(const wxString& label, const wxString& detail, int precision = 6);
    // A row of the open grid that shows the text of a chemical detail.
    void AddChemicalRow(const wxString& label, const wxString& detail);
    // Above a dilution's rows: an empty row, an empty bold row and the dilution's title.
    void AddDilutionHeader(int dilution);
    // The parts of a row built by hand.
    VtStaticText* AddRowLabel(const wxString& english, bool bold = false, bool localize = true);
    void AddUnitCell(const wxString& unit);
    void AddStretchCells(int count);
    wxFlexGridSizer* GetGrid() const { return m_grids.empty() ? nullptr : m_grids.back(); }

    // The style of the value fields.
    static constexpr long kValueStyle = wxTE_READONLY | wxTE_RIGHT | wxTE_RICH2 | wxBORDER_STATIC;

private:
    void OpenSection(const wxString& title);
    void OpenGrid();

    std::size_t m_regenerationBlocks = 0;
    std::vector<wxStaticBoxSizer*> m_sections;
    std::vector<wxFlexGridSizer*> m_grids;
    // The variables the chemicals' name fields are bound to (their addresses stay put).
    std::deque<wxString> m_names;
    // The title above each dilution's rows and the dilution it names.
    std::vector<std::pair<VtStaticText*, int>> m_dilutionTitles;
};

// Mode 0: the free feed composition, 1: the organics feed; null for any other mode.
BDRegenerationParametersSubpanel* MakeRegenerationParametersSubpanel(int mode, BDProject* project, wxWindow* parent);

} // namespace bd
