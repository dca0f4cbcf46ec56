/*
 * Opens a window that charts pressure drop or bed expansion over velocity for a chosen resin. The
 * controller sits between the panel and the model: a panel event makes it copy the changed input
 * into the model, and it then redraws from the model. For a drawing it packs the axis values,
 * curve function, titles and legend into a ChartDescription, which the panel's chart builder turns
 * into a chart.
 */
#include <vnbase/curves/GraphFrame.h>

#include <vnbase/curves/CurveCalculations.h>
#include <vngui/app/ApplicationIcon.h>
#include <vncommon/report/BedExpansionI.h>
#include <vngui/charts/ChartViewerPanel.h>
#include <vngui/app/Events.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/intl.h>
#include <wx/sizer.h>

#include <sstream>
#include <stdexcept>

namespace {
std::string Text(const wxString& text)
{
    return text.utf8_string();
}

std::string Tr(const char* text)
{
    return Text(wxGetTranslation(text));
}

// A curve condition of the chart panel in the terms of the curve functions.
curve_calculations::Condition ToCondition(const ParameterSetElement& set)
{
    if (const auto* water = std::get_if<Temperature>(&set))
        return *water;
    // The two sides order the pair differently. The panel gives temperature and then viscosity;
    // the curve functions want the viscosity first, wrapped as a Celsius value, and the
    // temperature as a plain number. So (25 °C, 3.0) becomes (Temperature 3.0, 25.0).
    const auto& liquid = std::get<std::pair<Temperature, double>>(set);
    return curve_calculations::ViscosityAndTemperature(Temperature(liquid.second, Temperature::Celsius),
                                                       liquid.first.GetCelsius());
}
} // namespace

// Connects the panel's events to the handlers and draws the first chart straight away, so the
// model must already have its diagram type and resin. The controller keeps references to both
// arguments, which therefore have to outlive it.
template <typename Model, typename Panel>
ChartViewerController<Model, Panel>::ChartViewerController(Model& model, Panel& panel) : m_model(model), m_panel(panel)
{
    m_panel.Bind(UICallbackUpdateChart, &ChartViewerController::OnUpdateChart, this);
    m_panel.Bind(UIUpdateStartValue, &ChartViewerController::OnUpdateStartValue, this);
    m_panel.Bind(UIUpdateEndValue, &ChartViewerController::OnUpdateEndValue, this);
    m_panel.Bind(UIUpdateSetParameter, &ChartViewerController::OnUpdateSetParameter, this);
    m_panel.Bind(UIUpdateMedium, &ChartViewerController::OnUpdateMedium, this);
    m_panel.Bind(UIUpdateDiagramType, &ChartViewerController::OnUpdateDiagramType, this);
    // The curves and their labels come from the model's parameter sets, so these have to be loaded
    // before the first drawing.
    m_model.DoSetParameterSets(m_panel.DoGetSetParameter());
    UpdateChart();
}

// Takes diagram type and resin from the model, not from the panel, so a handler must store its
// change there before calling this.
template <typename Model, typename Panel>
void ChartViewerController<Model, Panel>::UpdateChart()
{
    DrawChart(m_model.DoGetDiagramType(), wxString::FromUTF8(m_model.DoGetResin()));
}

// Builds the description for the diagram type and shows the resulting chart. A type other than the
// two handled ones leaves the current chart in place. A std::exception raised on the way,
// including the one for a null chart, ends as an error message in the panel and does not reach the
// event handler.
template <typename Model, typename Panel>
void ChartViewerController<Model, Panel>::DrawChart(DIAGRAM_TYPE type, const wxString& resin)
{
    try {
        ChartDescription description;
        if (type == BED_EXPANSION)
            description = MakeBedExpansionDescription(resin);
        else if (type == PRESSURE_DROP)
            description = MakePressureDropDescription(resin);
        else
            return;
        vnchart::XYChart* chart = m_panel.GetChartBuilder().MakeChart(description);
        if (!chart)
            throw std::runtime_error("Chart couldn't be drawn");
        m_panel.GetChartView()->SetChart(chart);
    } catch (const std::exception& e) {
        m_panel.DoShowErrorMessage(std::string("An exception occurred: ") + e.what());
    }
}

// Returns 101 evenly spaced velocities. From 0 to 50 they are 0, 0.5, 1 and so on up to 49.5, and
// then 50.
template <typename Model, typename Panel>
std::vector<double> ChartViewerController<Model, Panel>::MakeAbscissaValues() const
{
    const double s = m_model.DoGetStartValue(), e = m_model.DoGetEndValue();
    std::vector<double> values;
    values.reserve(101);
    for (int i = 0; i < 100; ++i)
        values.push_back(s + i * (e - s) / 100.0);
    // The end value is added as it is rather than calculated, so the curve ends on it without a
    // rounding error.
    values.push_back(e);
    return values;
}

// Returns one label per parameter set, in the order of the sets, so that label i belongs to curve
// i.
template <typename Model, typename Panel>
std::vector<std::string> ChartViewerController<Model, Panel>::CurveLabels() const
{
    std::vector<std::string> labels;
    for (const ParameterSetElement& set : m_model.DoGetParameterSets())
        labels.push_back(curve_calculations::LegendText(ToCondition(set)));
    return labels;
}

template <typename Model, typename Panel>
ChartDescription ChartViewerController<Model, Panel>::MakeBedExpansionDescription(const wxString& resin)
{
    const BedExpansionI& expansion = m_model.DoGetBedExpansionCoefficient(Text(resin));
    ChartDescription d;
    d.abscissaValues = MakeAbscissaValues();
    d.parameterSets = m_model.DoGetParameterSets();
    const curve_calculations::BedExpansion curve(expansion);
    // The function object is captured by value because the description is returned and outlives
    // the local curve. The lambda also converts the panel's parameter set for each point.
    d.curveFunction = [curve](double v, const ParameterSetElement& set) { return curve(v, ToCondition(set)); };
    // Converting 1.0 yields the factor between the metric axis and the second axis.
    d.secondaryAbscissaFactor = UnitSystemManager::FromISO("m/h", "us", 1.0);
    // Expansion is a percentage and needs no conversion, so the factor is 0 and no title is set
    // for a second ordinate.
    d.secondaryOrdinateFactor = 0;
    d.title = Tr("Bed expansion vs. linear velocity: ") + "Ionara " + Text(resin);
    d.subtitle = "Backwash bed expansion: " + expansion.GetCoefficientText() + " [%/(m/h)] @ 20" + "\xC2\xB0" "C";
    d.abscissaTitle = Tr("Backwash linear velocity: ") + "m/h";
    d.ordinateTitle = Tr("Resin bed expansion: ") + "%";
    d.secondaryAbscissaTitle = Tr("Backwash linear velocity: ") + UnitSystemManager::GetUnit("m/h", "us", false);
    d.curveLabels = CurveLabels();
    return d;
}

template <typename Model, typename Panel>
ChartDescription ChartViewerController<Model, Panel>::MakePressureDropDescription(const wxString& resin)
{
    const double c = m_model.DoGetPressureDropCoefficient(Text(resin));
    ChartDescription d;
    d.abscissaValues = MakeAbscissaValues();
    d.parameterSets = m_model.DoGetParameterSets();
    const curve_calculations::PressureDrop drop(c);
    d.curveFunction = [drop](double v, const ParameterSetElement& set) { return drop(v, ToCondition(set)); };
    d.secondaryAbscissaFactor = UnitSystemManager::FromISO("m/h", "us", 1.0);
    // The ordinate is pressure per bed length, so the factor for kPa is divided by the one for m.
    // If 1 kPa is 0.145 psi and 1 m is 3.28 ft, the result is about 0.044 psi/ft.
    d.secondaryOrdinateFactor =
        UnitSystemManager::FromISO("kPa", "us", 1.0) / UnitSystemManager::FromISO("m", "us", 1.0);
    d.title = Tr("Pressure drop vs. linear velocity: ") + "Ionara " + Text(resin);
    std::ostringstream coefficient;
    // The stream's default format keeps six significant digits, so 0.1234567 appears as 0.123457.
    coefficient << c;
    d.subtitle = "Specific pressure loss: " + coefficient.str() + " [kPa/(m2/h)]";
    d.abscissaTitle = Tr("Linear velocity: ") + "m/h";
    d.ordinateTitle = Tr("Pressure drop: ") + "kPa" + " / " + "m";
    d.secondaryAbscissaTitle = Tr("Linear velocity: ") + UnitSystemManager::GetUnit("m/h", "us", false);
    d.secondaryOrdinateTitle = Tr("Pressure drop: ") + UnitSystemManager::GetUnit("kPa", "us", false) + " / " +
                               UnitSystemManager::GetUnit("m", "us", false);
    d.curveLabels = CurveLabels();
    return d;
}

// Names the quantity the user varies between curves: temperature for water, viscosity for other
// liquids. For another medium value both texts are set to empty.
template <typename Model, typename Panel>
void ChartViewerController<Model, Panel>::UpdateSetLabelsAndUnits(MEDIUM medium)
{
    wxString unit, word;
    if (medium == WATER) {
        unit = wxString::FromUTF8("\xC2\xB0" "C");
        word = "Temperature";
    } else if (medium == NON_WATER) {
        unit = "cP";
        word = "Viscosity";
    }
    m_panel.DoUpdateSetUnits(unit);
    m_panel.DoUpdateSetLabels(word);
}

// Decides from the model's medium and diagram type, so both must be up to date before the call.
// Bed expansion uses the temperature panel whatever the medium, and viscosity input appears only
// for pressure drop with a medium other than water.
template <typename Model, typename Panel>
void ChartViewerController<Model, Panel>::ChooseParameterPanel()
{
    if (m_model.DoGetMediumType() == WATER || m_model.DoGetDiagramType() == BED_EXPANSION)
        m_panel.DoUseTemperaturePanel();
    else if (m_model.DoGetMediumType() == NON_WATER && m_model.DoGetDiagramType() == PRESSURE_DROP)
        m_panel.DoUseViscosityAndTemperaturePanel();
}

template <typename Model, typename Panel>
void ChartViewerController<Model, Panel>::OnUpdateChart(wxCommandEvent&)
{
    m_model.DoSetDiagramType(m_panel.DoGetDiagramTypeSelection());
    m_model.DoSetResin(m_panel.DoGetResinSelection());
    UpdateChart();
}

template <typename Model, typename Panel>
void ChartViewerController<Model, Panel>::OnUpdateDiagramType(wxCommandEvent&)
{
    const DIAGRAM_TYPE type = m_panel.DoGetDiagramTypeSelection();
    // Bed expansion is calculated for water conditions only, so the medium is switched to water
    // and locked. The parameter sets are read again after that switch, to replace those of the
    // previous medium. Going back to pressure drop merely unlocks the choice, and the medium stays
    // as it was.
    if (type != PRESSURE_DROP) {
        m_panel.DoSetMediumSelection(WATER);
        m_panel.DoEnableMediumSelection(false);
        m_model.DoSetMediumType(WATER);
        m_model.DoSetParameterSets(m_panel.DoGetSetParameter());
        UpdateSetLabelsAndUnits(WATER);
    } else {
        m_panel.DoEnableMediumSelection(true);
    }
    // The new type has to be stored before the next two calls, since both read it from the model.
    m_model.DoSetDiagramType(type);
    ChooseParameterPanel();
    UpdateChart();
}

template <typename Model, typename Panel>
void ChartViewerController<Model, Panel>::OnUpdateMedium(wxCommandEvent&)
{
    const MEDIUM medium = m_panel.DoGetMediumSelection();
    m_model.DoSetMediumType(medium);
    // The sets depend on the medium, so they are fetched again along with it.
    m_model.DoSetParameterSets(m_panel.DoGetSetParameter());
    UpdateSetLabelsAndUnits(medium);
    ChooseParameterPanel();
    UpdateChart();
}

template <typename Model, typename Panel>
void ChartViewerController<Model, Panel>::OnUpdateSetParameter(wxCommandEvent&)
{
    m_model.DoSetParameterSets(m_panel.DoGetSetParameter());
    UpdateChart();
}

template <typename Model, typename Panel>
void ChartViewerController<Model, Panel>::OnUpdateStartValue(wxCommandEvent&)
{
    m_model.DoSetStartValue(m_panel.DoGetStartValue());
    // The value is read back from the model, so the panel shows what the model holds after the
    // assignment, even if that differs from the input.
    m_panel.DoSetStartValue(m_model.DoGetStartValue());
    UpdateChart();
}

template <typename Model, typename Panel>
void ChartViewerController<Model, Panel>::OnUpdateEndValue(wxCommandEvent&)
{
    m_model.DoSetEndValue(m_panel.DoGetEndValue());
    m_panel.DoSetEndValue(m_model.DoGetEndValue());
    UpdateChart();
}

// The member definitions are in a .cpp file, so this line generates the code for the one model and
// panel pair that GraphFrame uses. Another pair would need its own line here.
template class ChartViewerController<ChartViewerModel, ChartViewerPanel>;

GraphFrame::GraphFrame(wxWindow* parent, int id, const wxString& title, const wxPoint& pos, const wxSize& size,
                       long style, const wxString& name)
    : wxFrame(parent, id, title, pos, size, style, name)
{
    SetIcon(ui::ApplicationIcon());
    CreateControls();
}

// The controller refers to the panel and to m_model, so it is released while both still exist. The
// panel, a child window, is destroyed later by the base class.
GraphFrame::~GraphFrame()
{
    m_controller.reset();
}

void GraphFrame::CreateControls()
{
    const ChartViewerPanel::Entries types{{0, "Pressure drop"}, {1, "Bed expansion"}};
    const ChartViewerPanel::Entries mediums{{0, "Water"}, {1, "Non water"}};
    // Diagram type and resin are set before the controller is made, because its constructor draws
    // at once. With an empty resin list the model's resin is left untouched.
    m_model.DoSetDiagramType(PRESSURE_DROP);
    const auto first = m_model.DoGetResins();
    if (!first.empty())
        m_model.DoSetResin(first.front().second.utf8_string());
    // The panel lists the resins as the catalogue holds them when it is made.
    ChartViewerPanel::Entries resins;
    for (const auto& [index, name] : m_model.DoGetResins())
        resins.emplace_back(index, name);
    // The panel is a child of this frame, which owns and deletes it, so m_panel is a plain
    // pointer.
    m_panel = new ChartViewerPanel(types, resins, mediums, this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    m_controller = std::make_unique<ChartViewerController<ChartViewerModel, ChartViewerPanel>>(m_model, *m_panel);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_panel, 1, wxEXPAND);
    SetSizer(sizer);
    sizer->Fit(this);
    // This replaces the size chosen by Fit with the panel's full virtual size, so its content fits
    // without scrolling.
    SetClientSize(m_panel->GetVirtualSize());
}
