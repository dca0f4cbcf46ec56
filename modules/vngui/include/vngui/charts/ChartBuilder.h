/*
 * Computes one curve for each parameter set and puts the curves into a fixed 750 x 590 chart that
 * the builder owns. MakeChart runs the whole path: it stores the texts, has NewChart replace the
 * chart with a fresh frame, evaluates the curve function, ties the secondary axes and then adds
 * either the curves or a notice. The frame takes its texts and logos from the builder's members,
 * so logos need to be filled before MakeChart. The chart refers to those logos by address and its
 * pointer is good only until the next NewChart or the builder's end.
 */
#pragma once

// Turns a description of resin curves into one chart: logos, title, subtitle, one line per
// curve with legend and point tooltips, axes in two unit systems, or a notice when every
// computed value is trivial.

#include "vngui/charts/Chart.h"

#include <vnproject/ChartViewerModel.h>

#include <wx/image.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

using CurveFunction = std::function<double(double, const ParameterSetElement&)>;

// Texts are UTF-8. Labels match parameter sets by position.
struct ChartDescription
{
    std::vector<double> abscissaValues;
    ParameterSet parameterSets;
    CurveFunction curveFunction;
    // Secondary value per primary value: with 2, primary 10 stands at secondary 20. Zero leaves
    // the secondary axis untied.
    double secondaryAbscissaFactor = 0;
    double secondaryOrdinateFactor = 0;
    std::string title;
    std::string subtitle;
    std::string abscissaTitle, ordinateTitle;
    std::string secondaryAbscissaTitle, secondaryOrdinateTitle;
    std::vector<std::string> curveLabels;
};

class ChartBuilder
{
public:
    ChartBuilder();
    ~ChartBuilder();
    // A copy's chart would still point at the logos of the builder it came from.
    ChartBuilder(const ChartBuilder&) = delete;
    ChartBuilder& operator=(const ChartBuilder&) = delete;

    static void SetLogo(const wxImage& image, vnchart::DrawArea& area);
    vnchart::DrawArea& GetLeftLogo() { return m_leftLogo; }
    vnchart::DrawArea& GetRightLogo() { return m_rightLogo; }

    // The new chart (owned by the builder), or null without abscissa values or parameter sets.
    vnchart::XYChart* MakeChart(const ChartDescription& description)
    {
        // Stored first because NewChart reads them. They change even when null is returned, while
        // GetChart then still gives the previous chart.
        m_title = description.title;
        m_subtitle = description.subtitle;
        if (description.abscissaValues.empty() || description.parameterSets.empty())
            return nullptr;
        NewChart();
        const std::vector<std::vector<double>> curves = CalculateCurves(description);
        if (description.secondaryAbscissaFactor != 0)
            m_chart->xAxis2()->syncAxis(m_chart->xAxis(), description.secondaryAbscissaFactor, 0);
        if (description.secondaryOrdinateFactor != 0)
            m_chart->yAxis2()->syncAxis(m_chart->yAxis(), description.secondaryOrdinateFactor, 0);
        // Curves are drawn once some value differs from 0 and some value differs from 3, exactly
        // compared. All 0 or all 3 gives the notice; a mix of 0 and 3 is drawn, and so is NaN,
        // which equals neither.
        bool notZero = false, notThree = false;
        for (const auto& curve : curves)
            for (double v : curve)
            {
                notZero = notZero || !(v == 0);
                notThree = notThree || !(v == 3);
            }
        if (notZero && notThree)
        {
            AddCurves(description, curves);
        }
        else
        {
            vnchart::TextBox* notice =
                m_chart->addText(0, 0, "<*font=Times New Roman Italic,size=16,color=0xf11a29*> No data available");
            // Centres the notice on the plot area: 60 + 615 / 2 = 367 and 180 + 360 / 2 = 360. A
            // notice 200 wide starts at x = 267.
            notice->setPos(367 - notice->getWidth() / 2, 360 - notice->getHeight() / 2);
        }
        m_chart->xAxis()->setTitle(wxString::FromUTF8(description.abscissaTitle));
        m_chart->yAxis()->setTitle(wxString::FromUTF8(description.ordinateTitle));
        m_chart->xAxis2()->setTitle(wxString::FromUTF8(description.secondaryAbscissaTitle));
        m_chart->yAxis2()->setTitle(wxString::FromUTF8(description.secondaryOrdinateTitle));
        return m_chart.get();
    }

    vnchart::XYChart* GetChart() const { return m_chart.get(); }
    const std::vector<int>& GetCurveColours() const { return m_colours; }

    void NewChart()
    {
        m_chart = std::make_unique<vnchart::XYChart>(750, 590, 0xFFFFFF, 0x000000, 1);
        m_chart->setResource("logo_left", &m_leftLogo);
        m_chart->setResource("logo_right", &m_rightLogo);
        m_chart->setPlotArea(60, 180, 615, 360, 0xFFFFFF, -1, -1, 0xCCCCCC, 0xCCCCCC);
        m_chart->setClipping(0);
        m_chart->addText(5, 5, "<*img=@/logo_left,height=70*>");
        // The right edge lies at 740 by the logo's width at this moment, so a logo 200 wide starts
        // at 540.
        m_chart->addText(740 - m_rightLogo.getWidth(), 5, "<*img=@/logo_right,height=70*>");
        AddTitle();
        vnchart::TextBox* sub = m_chart->addText(0, 0, wxString::FromUTF8(m_subtitle));
        sub->setPos(m_chart->getDrawArea().x / 2 - sub->getWidth() / 2, 120);
    }

    void AddTitle()
    {
        vnchart::TextBox* title =
            m_chart->addText(0, 90, "<*font=Times New Roman Italic,size=16*>" + wxString::FromUTF8(m_title));
        // The width is known only once the text box exists, hence the move afterwards; 375 is half
        // the chart width.
        title->setPos(375 - title->getWidth() / 2, title->getTopY());
    }

    std::vector<std::vector<double>> CalculateCurves(const ChartDescription& description) const
    {
        std::vector<std::vector<double>> curves;
        for (const ParameterSetElement& set : description.parameterSets)
        {
            std::vector<double> values;
            for (double x : description.abscissaValues)
                values.push_back(description.curveFunction(x, set)); // empty function: bad_function_call
            curves.push_back(std::move(values));
        }
        return curves;
    }

    void AddCurves(const ChartDescription& description, const std::vector<std::vector<double>>& curves)
    {
        vnchart::LineLayer* layer = m_chart->addLineLayer2(0, 0);
        layer->setLineWidth(2);
        layer->setXData(description.abscissaValues);
        layer->setHTMLImageMap("", "", "title='[{dataSetName}] X = {x}, Y = {value}'");
        // A curve without a label is left out, as is a label without a curve.
        const size_t n = std::min(curves.size(), description.curveLabels.size());
        // Colours repeat after the last one: with three, the fourth curve (i = 3) takes the first
        // again.
        for (size_t i = 0; i < n; ++i)
            layer->addDataSet(curves[i], m_colours[i % m_colours.size()],
                              wxString::FromUTF8(description.curveLabels[i]));
        m_chart->addLegend(65, 185, true, wxString(), 10)->setBackground(0xFFFFFF, -1, 0);
    }

private:
    std::unique_ptr<vnchart::XYChart> m_chart;
    std::string m_title, m_subtitle;
    vnchart::DrawArea m_rightLogo, m_leftLogo;
    // Must not be empty, since AddCurves takes the index modulo its size.
    std::vector<int> m_colours{0xCCCCCC, 0xF11A29, 0x000000};
};
