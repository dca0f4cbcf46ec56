#pragma once
// The resin-curve window: pressure drop of a resin bed and bed expansion during backwash
// against the linear velocity, one curve per temperature (water) or per temperature and
// viscosity (other liquids), for the resins of the master catalogue.

#include <vngui/charts/ChartBuilder.h>
#include <vnproject/ChartViewerModel.h>

#include <wx/frame.h>

#include <memory>

class ChartViewerPanel;

// Turns the panel's events into model changes and has the chart drawn for the model.
template <typename Model, typename Panel>
class ChartViewerController
{
public:
    ChartViewerController(Model& model, Panel& panel);

    void UpdateChart();
    void DrawChart(DIAGRAM_TYPE type, const wxString& resin);
    ChartDescription MakeBedExpansionDescription(const wxString& resin);
    ChartDescription MakePressureDropDescription(const wxString& resin);
    std::vector<double> MakeAbscissaValues() const;
    void UpdateSetLabelsAndUnits(MEDIUM medium);

private:
    void OnUpdateChart(wxCommandEvent& event);
    void OnUpdateStartValue(wxCommandEvent& event);
    void OnUpdateEndValue(wxCommandEvent& event);
    void OnUpdateSetParameter(wxCommandEvent& event);
    void OnUpdateMedium(wxCommandEvent& event);
    void OnUpdateDiagramType(wxCommandEvent& event);
    void ChooseParameterPanel();
    std::vector<std::string> CurveLabels() const;

    Model& m_model;
    Panel& m_panel;
};

class GraphFrame : public wxFrame
{
public:
    GraphFrame(wxWindow* parent, int id = wxID_ANY, const wxString& title = wxEmptyString,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxDEFAULT_FRAME_STYLE, const wxString& name = wxFrameNameStr);
    ~GraphFrame() override;

    ChartViewerPanel* GetPanel() const { return m_panel; }
    ChartViewerModel& GetModel() { return m_model; }

private:
    void CreateControls();

    ChartViewerModel m_model;
    ChartViewerPanel* m_panel = nullptr;
    std::unique_ptr<ChartViewerController<ChartViewerModel, ChartViewerPanel>> m_controller;
};
