// The analysis temperature of the water analysis panel: the catalogue's range, the limits of the
// entry in the unit the water is given in and in the unit system shown, and a change of the unit.
#include <vngui/feed/WaterAnalysisPanel.h>
#include "WaterAnalysisPanelSupport.h"

#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtTextCtrl.h>

#include <vnproject/DetailData.h>
#include <vnproject/Project.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/choice.h>

#include <stdexcept>

using namespace water_analysis_panel;

namespace {

double ToDisplayTemperature(double celsius, const wxString& unit)
{
    if (unit == kDegF)
        return celsius * 9.0 / 5.0 + 32.0;
    if (unit == "K")
        return celsius + 273.15;
    return celsius;
}

} // namespace

void WaterAnalysisPanel::ReadTemperatureRange(double& minimum, double& maximum, wxWindow* field) const
{
    if (ReadSettingRange("temp.init", minimum, maximum))
        return;
    // The range the field falls back to is no catalogue's: the user and the log are told which
    // setting is missing.
    const wxString missing = wxString::Format(wxGetTranslation("The catalogue has no setting \"%s\"."), "temp.init");
    if (field)
        field->SetToolTip(missing);
    m_project->Log(missing.utf8_string());
}

void WaterAnalysisPanel::UpdateTempOrigCtrlValidatorLimits(wxString unit)
{
    try {
        if (unit.empty())
            return;
        double minC = 0.0, maxC = 100.0;
        ReadTemperatureRange(minC, maxC, m_tempOrigCtrl);
        if (unit != kDegC && unit != kDegF && unit != "K") {
            m_project->Log(
                "Silent exception in  WaterAnalysisPanel::UpdateTempOrigCtrlValidatorLimits, set limits from Celsius as default.");
            unit = kDegC;
        }
        if (auto* v = dynamic_cast<DoubleValidator*>(m_tempOrigCtrl->GetValidator())) {
            v->SetMaxValue(ToDisplayTemperature(maxC, unit));
            v->SetMinValue(ToDisplayTemperature(minC, unit));
        }
    } catch (const std::exception& e) {
        LogAndRethrow("UpdateTempOrigCtrlValidatorLimits", e);
        throw;
    }
}

void WaterAnalysisPanel::FollowStoredTemperatureUnit()
{
    // A water that came with another temperature unit (reset, pasted, loaded) is shown within
    // that unit's limits: those of the unit shown before would cut its temperature off.
    if (m_tempOrigCtrl)
        if (const wxString unit = RequireLiquid("liquid/temp.unit")->GetStringValue(); unit != m_tempUnit)
            UpdateTempOrigCtrlValidatorLimits(unit);
}

void WaterAnalysisPanel::ShowTemperatureLimits()
{
    // The analysis temperature's limits are the catalogue's range in the units now shown.
    if (auto* v = m_tempCtrl ? dynamic_cast<DoubleValidator*>(m_tempCtrl->GetValidator()) : nullptr) {
        double minC = 0.0, maxC = 100.0;
        ReadTemperatureRange(minC, maxC, m_tempCtrl);
        v->SetMinValue(UnitSystemManager::FromISO("°C", m_unitSystem, minC));
        v->SetMaxValue(UnitSystemManager::FromISO("°C", m_unitSystem, maxC));
    }
}

void WaterAnalysisPanel::OnTemparatureUnitChanged(wxCommandEvent& event)
{
    gui_utils::GuardHandler("WaterAnalysisPanel::OnTemparatureUnitChanged", [&] {
        UpdateTempOrigCtrlValidatorLimits(event.GetString());
        SynchronizeProject();
    });
}
