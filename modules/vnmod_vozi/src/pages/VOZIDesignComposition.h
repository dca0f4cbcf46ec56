#pragma once
// The composition page of the closed-circuit pass page: tabs "Closed circuit", "Permeate",
// "Concentrate", "Element details" and "Power consumption" with the cycle's streams, the
// element-by-cycle table and the pass's power. Tabs other than the first open only for a
// calculated design.

#include <vngui/membrane/StreamCompositionPanel.h>

#include <functional>
#include <optional>

class Liquid;
class VOZIProject;
class wxBookCtrlEvent;
class wxSpinCtrl;
class wxSpinEvent;

class VOZIDesignComposition : public StreamCompositionPanel {
public:
    // isCalculated tells whether the owning pass page holds a calculated design; tab changes
    // are refused while it does not. Empty: the project's arrangement/calculated is read.
    VOZIDesignComposition(VOZIProject* project, int pass, std::function<bool()> isCalculated, wxWindow* parent,
                          wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    // A page without controls (for creation by class name), with the table storage of one.
    VOZIDesignComposition();
    ~VOZIDesignComposition() override;

    void TransferDetailsToWindow() override;
    void UpdateUnits(bool transfer) override;
    void Localize() override;
    // The element-by-cycle table; refreshGrid also rebuilds the grid.
    void UpdateElementDetails(bool refreshGrid);
    // Selects a tab without the calculated-design guard; returns the tab shown before.
    int SelectPage(int tab);
    int GetSelectedPage() const;
    // The cycle shown (0 = plug flow); null before the page has its controls.
    wxSpinCtrl* GetCycleSpin() const;

    // The field of a closed-circuit value ("pass/ccd...") on the first tab.
    VtTextCtrl* CycleField(const char* key) const;
    int GetSelectedCycle() const { return m_selectedCycle; }

private:
    struct CycleValue {
        const char* key;
        VtTextCtrl* field = nullptr;
        double value = 0.0;
    };

    void AddLeadingTabs() override;
    void AddConcentrateHeading(wxWindow* tab, wxSizer* heading) override;
    void UpdateCopyButtons() override;
    void PrepareTransfer() override;
    std::size_t FillElementRows() override;
    bool FillCopiedWater(bool permeate, LiquidData& water) override;

    // Reads the feed-flow maximum and concentrate-flow minimum per vessel of the stage's element
    // type into the validators of the flow-per-vessel fields.
    void UpdateFlowLimits();
    // The rounded cycle count as far as the page shows it (at most 200).
    int ShownCycles() const;
    // The concentrate at the end of cycle n (from 1): the calculated design's, or the one the
    // project stored for that cycle; none when neither exists.
    std::optional<Liquid> CycleConcentrate(int n) const;
    bool DesignCalculated() const;
    CycleValue& Cycle(const char* key);

    void OnPageChanging(wxBookCtrlEvent& event);
    void OnCycleChanged(wxSpinEvent& event);

    VOZIProject* m_project = nullptr;
    std::function<bool()> m_isCalculated;
    bool m_allowPageChange = true;
    int m_selectedCycle = 1;
    wxSpinCtrl* m_cycleSpin = nullptr;
    wxStaticText* m_cycleLabel = nullptr;
    std::vector<std::unique_ptr<CycleValue>> m_cycleValues;
    std::vector<std::pair<wxStaticText*, const char*>> m_cycleLabels;

    wxDECLARE_DYNAMIC_CLASS(VOZIDesignComposition);
    wxDECLARE_EVENT_TABLE();
};
