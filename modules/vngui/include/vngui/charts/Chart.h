#pragma once

// A small chart layer: XY line charts with a title block, logos, legend, primary and
// secondary axes and point tooltips, drawn through wxGraphicsContext so that the same chart
// goes into a window, an image file or a PDF page.
//
// Colours are 0xAARRGGBB integers in which the high byte counts transparency (0 = opaque);
// -1 stands for "the default". Texts may start with a markup block
// "<*font=Face [Bold] [Italic],size=N,color=0xRRGGBB*>", and "<*img=@/name,height=N*>" draws a
// picture registered with setResource.

#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/string.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class wxDC;

namespace vnchart {

constexpr int kDefaultColour = -1;
constexpr int kTextColour = 0x000000;
constexpr int kTopLeft = 7;

class DrawArea
{
public:
    void setSize(int width, int height, int background = 0xFFFFFF);
    void pixel(int x, int y, int colour);
    // Scales the picture to the new size (filter and blur select a smooth scaling).
    void resize(int width, int height, int filter = 1, double blur = 1.0);
    int getWidth() const { return m_image.IsOk() ? m_image.GetWidth() : 0; }
    int getHeight() const { return m_image.IsOk() ? m_image.GetHeight() : 0; }
    const wxImage& GetImage() const { return m_image; }

private:
    wxImage m_image;
};

class BaseChart;

class TextBox
{
public:
    int getWidth() const;
    int getHeight() const;
    int getTopY() const { return m_y; }
    int getLeftX() const { return m_x; }
    void setPos(int x, int y)
    {
        m_x = x;
        m_y = y;
    }
    const wxString& GetText() const { return m_text; }
    // The text without its markup blocks.
    wxString GetPlainText() const;

private:
    friend class BaseChart;
    TextBox(BaseChart* chart, int x, int y, const wxString& text, const wxString& font, double size, int colour);
    void Draw(wxGraphicsContext& gc) const;
    void Measure() const;

    BaseChart* m_chart;
    int m_x, m_y;
    wxString m_text;
    wxString m_font;
    double m_size;
    int m_colour;
    mutable int m_width = -1, m_height = -1;
};

class Axis
{
public:
    void setTitle(const wxString& text, const wxString& font = wxString(), double size = 8, int colour = kTextColour)
    {
        m_title = text;
        m_titleSize = size;
        m_titleColour = colour;
        (void)font;
    }
    // Ties this axis to another: value here = slope × value there + intercept.
    void syncAxis(const Axis* other, double slope = 1, double intercept = 0)
    {
        m_sync = other;
        m_slope = slope;
        m_intercept = intercept;
    }
    const wxString& GetTitle() const { return m_title; }
    bool IsSynced() const { return m_sync != nullptr; }
    const Axis* GetSyncSource() const { return m_sync; }
    double GetSlope() const { return m_slope; }
    // Range and tick values (after the chart has been laid out).
    double GetMin() const { return m_min; }
    double GetMax() const { return m_max; }
    const std::vector<double>& GetTicks() const { return m_ticks; }

private:
    friend class XYChart;
    wxString m_title;
    double m_titleSize = 8;
    int m_titleColour = kTextColour;
    const Axis* m_sync = nullptr;
    double m_slope = 1, m_intercept = 0;
    double m_min = 0, m_max = 10;
    std::vector<double> m_ticks;
};

struct DataSet
{
    std::vector<double> values;
    int colour;
    wxString name;
};

class LineLayer
{
public:
    void setLineWidth(int width) { m_lineWidth = width; }
    void setXData(const std::vector<double>& x) { m_x = x; }
    void setHTMLImageMap(const wxString& url, const wxString& queryFormat, const wxString& extraAttr)
    {
        m_url = url;
        m_query = queryFormat;
        m_extra = extraAttr;
    }
    void addDataSet(const std::vector<double>& values, int colour, const wxString& name)
    {
        m_dataSets.push_back({values, colour, name});
    }
    const std::vector<DataSet>& GetDataSets() const { return m_dataSets; }
    const std::vector<double>& GetXData() const { return m_x; }
    int GetLineWidth() const { return m_lineWidth; }
    const wxString& GetExtraAttributes() const { return m_extra; }

private:
    int m_lineWidth = 1;
    std::vector<double> m_x;
    std::vector<DataSet> m_dataSets;
    wxString m_url, m_query, m_extra;
};

class LegendBox
{
public:
    void setBackground(int colour, int border = kDefaultColour, int raisedEffect = 0)
    {
        m_background = colour;
        m_border = border;
        (void)raisedEffect;
    }

private:
    friend class XYChart;
    friend class BaseChart;
    int m_x = 0, m_y = 0;
    bool m_vertical = true;
    double m_size = 10;
    int m_background = 0xFFFFFF;
    int m_border = kDefaultColour;
};

// One point tooltip of the image map: a hot spot and its title.
struct HotSpot
{
    double x, y, radius;
    wxString title;
};

class BaseChart
{
public:
    BaseChart(int width, int height, int background, int border, int raisedEffect);
    virtual ~BaseChart();
    BaseChart(const BaseChart&) = delete;
    BaseChart& operator=(const BaseChart&) = delete;

    void setResource(const wxString& name, const DrawArea* area) { m_resources[name] = area; }
    TextBox* addText(int x, int y, const wxString& text, const wxString& font = wxString(), double size = 8,
                     int colour = kTextColour, int alignment = kTopLeft);
    LegendBox* addLegend(int x, int y, bool vertical = true, const wxString& font = wxString(), double size = 10);
    // Size of the chart's drawing surface.
    const wxSize& getDrawArea() const { return m_size; }
    // Writes the chart as an image; the file name's extension chooses the format.
    bool makeChart(const std::string& fileName);

    // Draws the whole chart with its top left at the context's origin, one unit per pixel.
    virtual void Draw(wxGraphicsContext& gc);
    // Draws on any device context (a window's, a memory bitmap's or a PDF page's).
    void DrawOnDC(wxDC& dc);
    wxBitmap MakeBitmap();
    // The HTML image map of the point tooltips; valid after a draw or layout.
    wxString GetHTMLImageMap(const wxString& mapName) const;
    const std::vector<HotSpot>& GetHotSpots() const { return m_hotSpots; }
    // The tooltip title at a chart position, empty when no point is near.
    wxString HitTest(double x, double y) const;
    const std::vector<std::unique_ptr<TextBox>>& GetTexts() const { return m_texts; }
    const LegendBox* GetLegend() const { return m_legend.get(); }

    const DrawArea* FindResource(const wxString& name) const;

protected:
    virtual void Layout() {}
    wxSize m_size;
    int m_background, m_border, m_raised;
    std::map<wxString, const DrawArea*> m_resources;
    std::vector<std::unique_ptr<TextBox>> m_texts;
    std::unique_ptr<LegendBox> m_legend;
    std::vector<HotSpot> m_hotSpots;
};

class XYChart : public BaseChart
{
public:
    XYChart(int width, int height, int background = 0xFFFFFF, int border = kDefaultColour, int raisedEffect = 0);
    ~XYChart() override;

    void setPlotArea(int x, int y, int width, int height, int background = 0xFFFFFF, int altBackground = -1,
                     int edgeColour = -1, int hGridColour = 0xC0C0C0, int vGridColour = -1);
    void setClipping(int margin = 0) { m_clipMargin = margin; }
    LineLayer* addLineLayer2(int dataCombineMethod = 0, int depth = 0);
    Axis* xAxis() { return &m_x; }
    Axis* yAxis() { return &m_y; }
    Axis* xAxis2() { return &m_x2; }
    Axis* yAxis2() { return &m_y2; }
    const std::vector<std::unique_ptr<LineLayer>>& GetLayers() const { return m_layers; }
    wxRect GetPlotArea() const { return m_plot; }

    void Draw(wxGraphicsContext& gc) override;

protected:
    void Layout() override;

private:
    void DrawAxes(wxGraphicsContext& gc);
    void DrawLegend(wxGraphicsContext& gc);
    double MapX(double v) const;
    double MapY(double v) const;

    wxRect m_plot{0, 0, 0, 0};
    int m_plotBackground = 0xFFFFFF, m_hGrid = 0xC0C0C0, m_vGrid = -1, m_edge = -1;
    int m_clipMargin = 0;
    Axis m_x, m_y, m_x2, m_y2;
    std::vector<std::unique_ptr<LineLayer>> m_layers;
};

// Nice tick values covering [lo, hi] (at most about maxTicks + 1 of them).
std::vector<double> NiceTicks(double& lo, double& hi, int maxTicks = 8);

} // namespace vnchart
