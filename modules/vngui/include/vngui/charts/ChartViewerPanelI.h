#pragma once

// The static interface of a chart viewer panel: what a chart controller reads from and sets on
// the panel, resolved at compile time (no virtual operation), so that a controller is written
// once against any panel class that offers the Do* operations.

#include "vngui/charts/ChartBuilder.h"

#include <vnproject/ChartViewerModel.h>

#include <wx/string.h>

#include <string>

// The empty common base of a static interface: the object seen as the class implementing it.
template <typename T>
class crtp
{
protected:
    T& underlying() { return static_cast<T&>(*this); }
    const T& underlying() const { return static_cast<const T&>(*this); }
};

template <typename T>
class ChartViewerPanelI : public crtp<T>
{
public:
    DIAGRAM_TYPE GetDiagramTypeSelection() const { return this->underlying().DoGetDiagramTypeSelection(); }
    MEDIUM GetMediumSelection() const { return this->underlying().DoGetMediumSelection(); }
    std::string GetResinSelection() const { return this->underlying().DoGetResinSelection(); }
    double GetStartValue() const { return this->underlying().DoGetStartValue(); }
    double GetEndValue() const { return this->underlying().DoGetEndValue(); }
    void SetStartValue(double value) { this->underlying().DoSetStartValue(value); }
    void SetEndValue(double value) { this->underlying().DoSetEndValue(value); }
    void EnableMediumSelection(bool enable) { this->underlying().DoEnableMediumSelection(enable); }
    void SetMediumSelection(MEDIUM medium) { this->underlying().DoSetMediumSelection(medium); }
    ParameterSet GetSetParameter() const { return this->underlying().DoGetSetParameter(); }
    void UseTemperaturePanel() { this->underlying().DoUseTemperaturePanel(); }
    void UseViscosityAndTemperaturePanel() { this->underlying().DoUseViscosityAndTemperaturePanel(); }
    void UpdateSetLabels(const wxString& word) { this->underlying().DoUpdateSetLabels(word); }
    void UpdateSetUnits(const wxString& unit) { this->underlying().DoUpdateSetUnits(unit); }
    void ShowErrorMessage(const std::string& message) { this->underlying().DoShowErrorMessage(message); }
};
