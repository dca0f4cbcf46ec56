#pragma once

#include <vncore/Temperature.h>

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <wx/string.h>

class BedExpansionI;

enum DIAGRAM_TYPE
{
    PRESSURE_DROP = 0,
    BED_EXPANSION = 1
};
enum MEDIUM
{
    WATER = 0,
    NON_WATER = 1
};

// One curve's condition: water at a temperature, or (temperature, viscosity in cP).
using ParameterSetElement = std::variant<Temperature, std::pair<Temperature, double>>;
using ParameterSet = std::vector<ParameterSetElement>;

// The model behind the resin performance chart: resin, diagram type, medium and abscissa range,
// and the master data the chart needs.
class ChartViewerModel
{
public:
    ChartViewerModel();
    ~ChartViewerModel();

    std::string DoGetResin() const { return m_resin; }
    void DoSetResin(const std::string& name) { m_resin = name; }
    DIAGRAM_TYPE DoGetDiagramType() const { return m_diagramType; }
    void DoSetDiagramType(DIAGRAM_TYPE type) { m_diagramType = type; }
    MEDIUM DoGetMediumType() const { return m_medium; }
    void DoSetMediumType(MEDIUM medium) { m_medium = medium; }
    double DoGetStartValue() const { return m_start; }
    // Taken only below the end value (a value that compares false, such as NaN, is refused).
    void DoSetStartValue(double value);
    double DoGetEndValue() const { return m_end; }
    // Taken only above the start value.
    void DoSetEndValue(double value);
    // The conditions drawn, one curve each; none until the chart panel hands its sets over.
    const ParameterSet& DoGetParameterSets() const { return m_parameterSets; }
    void DoSetParameterSets(const ParameterSet& sets) { m_parameterSets = sets; }
    std::vector<std::string> DoGetResinNames() const;
    std::vector<std::pair<int, wxString>> DoGetResins() const;
    double DoGetPressureDropCoefficient(const std::string& resin) const;
    // A new bed-expansion object of the resin; valid until the next call or the model's end.
    const BedExpansionI& DoGetBedExpansionCoefficient(const std::string& resin);

private:
    std::string m_resin;
    DIAGRAM_TYPE m_diagramType = PRESSURE_DROP;
    MEDIUM m_medium = WATER;
    double m_start = 0.0;
    double m_end = 100.0;
    ParameterSet m_parameterSets;
    std::unique_ptr<BedExpansionI> m_bedExpansion;
};
