#pragma once
// The initial scaling estimate of the concentrate under the feed analysis: recovery, salt
// passage, temperature and an adjusted pH with its chemical in, the dosing, the carbonate system,
// the indices and the saturations of the concentrate out; a value that indicates scaling is
// marked.

#include <vngui/DataCombination.h>
#include <vngui/Events.h>
#include <vngui/VtPanel.h>

#include <memory>
#include <vector>

class VOZIProject;
class wxCheckBox;
class wxChoice;
class wxStaticText;

namespace vozi_pages {

class VOZIScalingPanel : public VtPanel
{
public:
    VOZIScalingPanel(VOZIProject* project, int liquid, wxWindow* parent);

    void TransferDetailsToWindow() override;
    void UpdateUnits(bool transfer) override;
    void Localize() override;

private:
    void InitializeScaling();
    void Calculate();
    void FillChemicals();
    void OnCheck(wxCommandEvent& event);
    void OnChange(wxCommandEvent& event);
    void OnChemical(wxCommandEvent& event);

    VOZIProject* m_project;
    int m_liquid;
    events::WindowNotification m_notification;
    wxCheckBox* m_enable = nullptr;
    wxPanel* m_inner = nullptr;
    wxChoice* m_chemical = nullptr;
    wxStaticText* m_chemicalLabel = nullptr;
    wxStaticText* m_warning = nullptr;
    std::vector<std::unique_ptr<DataBaseCombination>> m_rows;
    std::vector<std::pair<wxStaticText*, const char*>> m_labels;
};

} // namespace vozi_pages
