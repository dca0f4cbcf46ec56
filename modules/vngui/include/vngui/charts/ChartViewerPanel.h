#pragma once

// The scrolled panel that shows one resin performance chart with the controls deciding what
// is drawn. It computes nothing: every change becomes one of six panel events, and a
// controller reads the panel through its Do* operations and draws through its chart builder.

#include "vngui/charts/ChartBuilder.h"
#include "vngui/charts/ChartViewerPanelI.h"
#include "vngui/app/Events.h" // the six panel events
#include "vngui/controls/LocalizeableCtrl.h"
#include "vngui/controls/VtChoice.h"

#include <vnproject/ChartViewerModel.h>

#include <wx/panel.h>
#include <wx/scrolwin.h>

#include <string>
#include <utility>
#include <vector>

class VtStaticText;
class VtUnitLabel;


// Shows a chart and the title of the point under the mouse as tooltip.
class ChartView : public wxPanel
{
public:
    ChartView(wxWindow* parent, int id = wxID_ANY, long style = wxTAB_TRAVERSAL);
    void SetChart(vnchart::BaseChart* chart);
    vnchart::BaseChart* GetChart() const { return m_chart; }

private:
    void OnPaint(wxPaintEvent&);
    void OnMotion(wxMouseEvent& event);
    vnchart::BaseChart* m_chart = nullptr;
    wxString m_tip;
};

class ChartViewerWaterParameterPdPanel : public wxPanel
{
public:
    ChartViewerWaterParameterPdPanel(wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                                     const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    std::vector<Temperature> m_temperatures;
    LocalizeableCtrl::List m_localizeable; // the row labels
};

// Labels a run of row labels "<base> <n>:", n counting up from counter; counter is left advanced
// by the number of labels.
template <typename It>
void NumberRowLabels(It first, It last, const wxString& base, int& counter)
{
    for (; first != last; ++first)
        (*first)->SetLabelText(base + wxString::Format(" %d:", counter++));
}

class ChartViewerNonWaterParameterPdPanel : public wxPanel
{
public:
    ChartViewerNonWaterParameterPdPanel(wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                                        const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    std::vector<std::pair<Temperature, double>> m_sets;
    // The rows' label and unit-label controls, in row order (viscosity, then temperature, per set).
    std::vector<VtStaticText*> m_labels;
    std::vector<VtUnitLabel*> m_unitLabels;
    LocalizeableCtrl::List m_localizeable; // the row labels
};

class ChartViewerPanel : public wxScrolled<wxPanel>, public ChartViewerPanelI<ChartViewerPanel>
{
public:
    using Entries = std::vector<std::pair<long, wxString>>;
    ChartViewerPanel(const Entries& diagramTypes, const Entries& resins, const Entries& mediums, wxWindow* parent,
                     int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxTAB_TRAVERSAL);
    ~ChartViewerPanel() override;

    DIAGRAM_TYPE DoGetDiagramTypeSelection() const;
    MEDIUM DoGetMediumSelection() const;
    std::string DoGetResinSelection() const;
    double DoGetStartValue() const { return m_startValue; }
    double DoGetEndValue() const { return m_endValue; }
    void DoSetStartValue(double value);
    void DoSetEndValue(double value);
    void DoEnableMediumSelection(bool enable);
    void DoSetMediumSelection(MEDIUM medium);
    ParameterSet DoGetSetParameter() const;
    void DoUseTemperaturePanel();
    void DoUseViscosityAndTemperaturePanel();
    void DoUpdateSetLabels(const wxString& word);
    void DoUpdateSetUnits(const wxString& unit);
    void DoShowErrorMessage(const std::string& message);

    ChartBuilder& GetChartBuilder() { return m_builder; }
    ChartView* GetChartView() const { return m_view; }
    // Writes the builder's chart into an image file; false (and an error log) on failure.
    bool ExportChart(const wxString& path);

private:
    void CreateControls(const Entries& diagramTypes, const Entries& resins, const Entries& mediums);
    void BindEvents();
    void Post(const wxEventType& type);
    void OnResinChoice(wxCommandEvent& event);
    void OnDiagramTypeChoice(wxCommandEvent& event);
    void OnMediumChoice(wxCommandEvent& event);
    void OnParameterEnter(wxCommandEvent& event);
    void OnStartValueEnter(wxCommandEvent& event);
    void OnEndValueEnter(wxCommandEvent& event);
    void OnExportChart(wxCommandEvent&);
    // Takes the values of every field of the panel, the parameter panels' included.
    void TakeAllFields();
    void OnLocalize(wxCommandEvent&);

    ChartBuilder m_builder;
    ChartView* m_view = nullptr;
    vtChoice* m_resinChoice = nullptr;
    vtChoice* m_diagramTypeChoice = nullptr;
    vtChoice* m_mediumChoice = nullptr;
    LocalizeableCtrl::List m_localizeable; // the export button and the labels of the abscissa rows
    double m_startValue = 0;
    double m_endValue = 100;
    std::vector<VtStaticText*> m_labels;
    std::vector<VtUnitLabel*> m_unitLabels;
    ChartViewerWaterParameterPdPanel* m_waterPanel = nullptr;
    ChartViewerNonWaterParameterPdPanel* m_nonWaterPanel = nullptr;
};
