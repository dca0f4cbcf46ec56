#pragma once
// The capital cost distribution of the membrane cost pages: eleven cost categories whose shares
// (percent, in "cost/dist.<category>") split the reference plant's cost. The user moves one share
// with its slider; the balancing category chosen with the radio buttons takes up the difference,
// so the sum stays. Moves reach the project only with "Apply distribution".

#include <wx/panel.h>
#include <wx/stattext.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class Project;
class VtDoubleSlider;
class VtTextCtrl;
class wxButton;

class CostDistributionPanel : public wxPanel {
public:
    enum Ids { ID_BALANCE_FIRST = 10660, ID_SLIDER_FIRST = 10680, ID_RESTORE = 10698, ID_APPLY = 10699 };
    static constexpr int kCategories = 11;
    // The categories in page order (detail key stems after "cost/dist.").
    static const std::vector<const char*>& Categories();

    // defaultShare gives the default share of a category from its setting name
    // ("dist.<category>.init"). Once the shares were written into the project, changed runs (the
    // page marks the project changed and tells the project window), then "Apply distribution" is
    // disabled and recalculate runs (the page calculates the costs and shows them).
    CostDistributionPanel(Project& project, wxWindow* parent, int id,
                          std::function<double(const std::string&)> defaultShare, std::function<void()> changed,
                          std::function<void()> recalculate);
    // The page's controls; made once, after the page has joined its notebook (a page added with its
    // controls has them styled anew there).
    void CreateControls();
    // Before CreateControls: the share and total fields plain read-only right-aligned texts.
    void UsePlainFields() { m_plain = true; }
    // Before CreateControls: the sliders without a window name.
    void UseUnnamedSliders() { m_unnamedSliders = true; }
    // Before CreateControls: the page's own event table takes the radio buttons', sliders' and
    // buttons' commands and hands each to its handler below; otherwise the panel binds them.
    void LeaveCommandsToPage() { m_commandsInPage = true; }

    // The project's shares, or the defaults, which then go into the project at once.
    void LoadCostDistribution(bool fromDefaults);
    // The page's shares into the project's details.
    void ApplyCostDistribution();
    void Localize();

    // The commands: another balancing category, a slider moved, "Restore default distribution"
    // and "Apply distribution".
    void OnBalanceCategorySelected(wxCommandEvent& event);
    void OnDistributionSliderChanged(wxCommandEvent& event);
    void OnRestoreDistributionClick(wxCommandEvent& event);
    void OnApplyDistributionClick(wxCommandEvent& event);

private:
    void FitHeadings();
    void ShowShare(int row);

    Project& m_project;
    std::function<double(const std::string&)> m_defaultShare;
    std::function<void()> m_changed;
    std::function<void()> m_recalculate;
    double m_shares[kCategories] = {};
    double m_total = 100.0;
    int m_balanceId = ID_BALANCE_FIRST + kCategories - 1;
    VtTextCtrl* m_shareFields[kCategories] = {};
    VtDoubleSlider* m_sliders[kCategories] = {};
    VtTextCtrl* m_totalField = nullptr;
    wxButton* m_apply = nullptr;
    bool m_plain = false;
    bool m_unnamedSliders = false;
    bool m_commandsInPage = false;
    std::vector<std::pair<wxWindow*, const char*>> m_texts;
    // The bold column heads, as wide as their texts in the bold font.
    std::vector<wxStaticText*> m_headings;
};
