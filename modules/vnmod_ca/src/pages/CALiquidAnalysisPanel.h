#pragma once
// The brine analysis of the chlor-alkali feed: the alkaline-earth cations in a unit of the
// user's choice with their sum in meq/l on the left, the brine's temperature, properties and
// impurities on the right. The feed analysis page holds it below the feed's description; every
// accepted entry recalculates the design, which normalises the brine and raises the feed's
// messages.
#include "CAPages.h"

#include <vngui/controls/VtButton.h>
#include <vngui/feed/IonConcentrationCtrl.h>

#include <wx/bmpbuttn.h>

#include <utility>
#include <vector>

class VtBitmapButton;

namespace iex::ca
{

class CALiquidAnalysisPanel : public DetailPage
{
public:
    CALiquidAnalysisPanel(CAProject* project, wxWindow* parent);

    const std::vector<DynamicLimitIonInputCtrl*>& GetCationLines() const { return m_lines; }
    // What the panel has to say on the page that holds it: rows the project lacks.
    std::vector<wxString> Notes() const { return TrailingRemarks(); }

protected:
    void DoCreateControls() override;
    void DoPrepare() override;
    void ShowOwnControls() override;
    bool DoValidate() override;
    void DoUpdateValidators() override;
    void DoLocalize() override;

private:
    void AddCations(wxFlexGridSizer* grid);
    void AddOthers(wxFlexGridSizer* grid);
    void OnDefaultUnit();

    // The window id of the panel's own texts and unit labels.
    static constexpr int kLabelId = 5105;

    std::vector<DynamicLimitIonInputCtrl*> m_lines;
    InputCombinationIonConcentrationCtrl* m_temperature = nullptr;
    VtBitmapButton* m_defaultUnit = nullptr;
    VtValidatedDoubleTextCtrl* m_sum = nullptr;
    std::vector<std::pair<VtEnablingGroup*, wxWindow*>> m_enabling;
};

} // namespace iex::ca
