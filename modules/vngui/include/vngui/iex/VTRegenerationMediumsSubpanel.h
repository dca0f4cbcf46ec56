#pragma once
// The media a regeneration consumes and their volumes, in the project's unit system.

#include <vngui/iex/GridColumnFit.h>
#include <vngui/panels/ModulePanelBase.h>

#include <vnproject/IEXProject.h>

#include <wx/grid.h>

#include <map>
#include <string>
#include <vector>

namespace bd {

class VTRegSeqMediumsGrid : public wxGrid {
public:
    VTRegSeqMediumsGrid(wxWindow* parent, int id, const wxString& moduleType, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxWANTS_CHARS);

    void SetMediumVolumes(const std::map<std::string, double>& volumes);
    const std::map<std::string, double>& GetMediumVolumes() const { return m_volumes; }
    void Localize(const std::string& unitSystem);
    void UpdateColumnLabels();
    void RebuildRows();
    void FillRows();
    void SetMediumLabel(int row, int column, const wxString& mediumId);
    wxString FormatVolume(const std::string& quantityKey, double value) const;
    // Every column as wide as its cells and its heading, that width its minimum.
    void FitColumns();

private:
    // The headings UpdateColumnLabels sets, the texts FillRows puts into the cells (row by row),
    // in the current language and the grid's unit system.
    std::vector<wxString> ColumnLabelTexts() const;
    std::vector<wxString> CellTexts() const;
    // The medium's label in the current language.
    wxString MediumLabel(const std::string& mediumId) const;
    // Whether a rebuild of the rows would leave the grid as it stands: nothing moved, scrolled,
    // selected or resized since the last rebuild, and every cell in the text a rebuild gives now.
    bool ShowsWhatARebuildGives() const;

    // How the last rebuild left the grid.
    bool m_rebuilt = false;
    iex::gridfit::StandingView m_rebuiltView;
    // What the columns were last fitted to and what that left: the owning page refills the grid
    // at every refresh, mostly with the volumes it shows already.
    iex::gridfit::FittedColumns m_fitted;
    std::map<std::string, double> m_volumes;
    wxString m_unitSystem{"iso"};
    wxString m_moduleType;
};

} // namespace bd

class VTRegenerationMediumsSubpanel : public ModulePanelBase {
public:
    VTRegenerationMediumsSubpanel(iex::IEXProject* project, wxWindow* parent, int id = wxID_ANY,
                                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                  long style = wxTAB_TRAVERSAL, const wxString& name = wxPanelNameStr);

    void SetProjectStatusValue(int status) { m_statusValue = status; }
    void UpdateGrid();
    bd::VTRegSeqMediumsGrid* GetGrid() const { return m_grid; }

private:
    long GetPanelProjectStatus() const override { return m_statusValue; }
    void DoCreateControls() override;
    void DoUpdateValues() override {}
    void DoResetProjectStatus() override {}
    void DoResetMessages() override {}
    void DoSetTransferDetails() override {}
    void DoSetValidators() override {}
    void DoBindEvents() override {}
    void DoPrepare() override {}
    void DoUpdateUnits() override {}
    void DoLocalize() override {}
    void DoConnectVtTextCtrlsToStatusbar() override {}
    void DoSendVisualizeMessageEvent() override {}

    iex::IEXProject* m_iexProject;
    bd::VTRegSeqMediumsGrid* m_grid = nullptr;
    int m_statusValue = 0;
};
