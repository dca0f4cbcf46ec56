#pragma once
// The composition page of the closed-circuit pass page: tabs "Closed circuit", "Permeate",
// "Concentrate", "Element details" and "Power consumption" with the cycle's streams, the
// element-by-cycle table and the pass's power. Tabs other than the first open only for a
// calculated design.

#include <vngui/VtPanel.h>

#include <functional>

class VOZIProject;
class wxSpinCtrl;

class VOZIDesignComposition : public VtPanel {
public:
    // isCalculated tells whether the owning pass page holds a calculated design; tab changes
    // are refused while it does not. Empty: the project's arrangement/calculated is read.
    VOZIDesignComposition(VOZIProject* project, int pass, std::function<bool()> isCalculated, wxWindow* parent,
                          wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    ~VOZIDesignComposition() override;

    void TransferDetailsToWindow() override;
    void UpdateUnits(bool transfer) override;
    void Localize() override;
    // The element-by-cycle table; refreshGrid also rebuilds the grid.
    void UpdateElementDetails(bool refreshGrid);
    // Selects a tab without the calculated-design guard.
    void SelectPage(int tab);
    int GetSelectedPage() const;
    // The cycle shown (0 = plug flow); null before the page has its controls.
    wxSpinCtrl* GetCycleSpin() const;

private:
    VOZIProject* m_project;
    int m_pass;
    std::function<bool()> m_isCalculated;
};
