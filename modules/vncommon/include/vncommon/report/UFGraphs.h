#pragma once

#include <memory>
#include <vector>

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/graphics.h>
#include <wx/string.h>

namespace uf
{
// The fixed layout of the ultrafiltration pictures on a virtual canvas of
// 640 x 360 units, scaled uniformly to the size asked for. It draws with a
// graphics context that the caller owns.
class GraphLayout
{
public:
    GraphLayout(wxGraphicsContext* gc, double width, double height);

    void SetSize(int width, int height);
    int GetWidth() const;
    int GetHeight() const;
    double GetScale() const { return m_scale; }

    void DrawLabel(const wxString& text, double x, double y);
    // room: the length the text may take along its direction (0: any).
    void DrawRotatedLabel(const wxString& text, double x, double y, double angle, double room = 0);
    void DrawBox(const wxString& text, const wxString& fill, const wxString& outline, double x, double y, double w,
                 double h);
    void DrawArrowLine(const std::vector<wxPoint2DDouble>& points, const wxString& colour, double headLength = 10);
    void DrawSplitRectangle(double x, double y, double w, double h, const wxString& first, const wxString& second);
    void DrawModule();

    // Picture elements shared by the graphs.
    void DrawFeed(const wxString& feedText);
    void DrawFeedAndReject(const wxString& feedText, const wxString& secondText);
    void DrawTank(const wxString& text);
    void DrawDesignPermeate();
    void DrawBackwashWater(const wxString& text);
    void DrawPermeateToTankAndOut(const wxString& text);
    void DrawAirScour(const wxString& text);
    void DrawChemicalBox(char which, const wxString& tankText);
    void DrawChemicalLine(char which, const wxString& flowText);

    static constexpr int ms_canvasWidth = 640;
    static constexpr int ms_canvasHeight = 360;

private:
    static wxColour Colour(const wxString& name);
    static double ScaleFor(double width, double height);

    wxGraphicsContext* m_gc;
    int m_moduleHeight = 180;
    int m_moduleWidth = 60;
    int m_boxSize = 60;
    double m_scale = 1.0;
};

// Common size operations of the four pictures.
class GraphBase
{
public:
    GraphBase(GraphBase&&) noexcept = default;
    GraphBase& operator=(GraphBase&&) noexcept = default;
    GraphBase(const GraphBase&) = delete;
    GraphBase& operator=(const GraphBase&) = delete;
    virtual ~GraphBase() = default;

    int GetWidth() const { return m_layout->GetWidth(); }
    int GetHeight() const { return m_layout->GetHeight(); }
    wxSize GetSize() const { return wxSize(GetWidth(), GetHeight()); }
    void SetSize(int width, int height) { m_layout->SetSize(width, height); }
    void SetSize(const wxSize& size) { m_layout->SetSize(size.GetWidth(), size.GetHeight()); }

protected:
    GraphBase(wxGraphicsContext* gc, double width, double height)
        : m_layout(std::make_unique<GraphLayout>(gc, width, height))
    {
    }
    std::unique_ptr<GraphLayout> m_layout;
};

// Feed into the module, permeate out of the top.
class DesignGraph : public GraphBase
{
public:
    DesignGraph(wxGraphicsContext* gc, double width, double height, const wxString& feedLabel);
};

// Backwash water from the tank down into the module. The feed text is accepted and not drawn.
class BackwashGraph : public GraphBase
{
public:
    BackwashGraph(wxGraphicsContext* gc, double width, double height, const wxString& feedLabel,
                  const wxString& backwashLabel);
};

// Module, feed and reject, backwash tank, air scour and three cleaning chemicals.
class OverviewGraph : public GraphBase
{
public:
    OverviewGraph(wxGraphicsContext* gc, double width, double height, const wxString& s1, const wxString& s2,
                  const wxString& s3, const wxString& s4, const wxString& s5, const wxString& s6,
                  const wxString& s7, const wxString& s8, const wxString& s9, const wxString& s10);
};

// The overview with a single cleaning chemical.
class OverviewGraphSeawater : public GraphBase
{
public:
    OverviewGraphSeawater(wxGraphicsContext* gc, double width, double height, const wxString& s1,
                          const wxString& s2, const wxString& s3, const wxString& s4, const wxString& s5,
                          const wxString& s6);
};
} // namespace uf
