#pragma once

#include <cstdint>
#include <vector>

#include <wx/string.h>

// One command of an SVG path. Absolute kinds are odd, their relative forms the
// next even number; 19 is closepath.
struct SvgPathCommand
{
    int32_t type = 0;
    std::vector<double> params;
};

// Paint properties of one element. Empty texts mean "not given".
struct SvgStyle
{
    wxString fill;
    wxString stroke;
    double strokeWidth = 0.0;
    wxString fillRule;
    double fillOpacity = 1.0;
    double strokeOpacity = 1.0;
    std::vector<double> strokeDashArray;
};

struct SvgViewBox
{
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    bool valid = false;
};

// Reads SVG path data, inline styles and view boxes. Never fails: at
// unexpected input it stops and returns what it has read.
class SvgPathParser
{
public:
    enum CommandType : int32_t
    {
        MoveTo = 1,
        MoveToRel = 2,
        LineTo = 3,
        LineToRel = 4,
        HorizontalTo = 5,
        HorizontalToRel = 6,
        VerticalTo = 7,
        VerticalToRel = 8,
        CurveTo = 9,
        CurveToRel = 10,
        SmoothCurveTo = 11,
        SmoothCurveToRel = 12,
        QuadTo = 13,
        QuadToRel = 14,
        SmoothQuadTo = 15,
        SmoothQuadToRel = 16,
        ArcTo = 17,
        ArcToRel = 18,
        ClosePath = 19
    };

    std::vector<SvgPathCommand> ParsePathData(const wxString& pathData);
    std::vector<SvgPathCommand> ConvertToAbsolute(const std::vector<SvgPathCommand>& commands);
    SvgStyle ParseStyle(const wxString& style);
    SvgViewBox ParseViewBox(const wxString& viewBox);

    // Number of parameters a command type takes (0 for closepath and unknown types).
    static size_t ParameterCount(int32_t type);

private:
    void SkipWhitespace(const wxString& text, size_t& pos);
    double ParseNumber(const wxString& text, size_t& pos);
    void ParseParameters(const wxString& text, size_t& pos, std::vector<double>& params, size_t count);
    static bool IsWhitespace(wxUniChar ch);
    static bool IsCommandChar(wxUniChar ch);
    static bool CanStartNumber(wxUniChar ch);
    void UpdateCurrentPoint(const SvgPathCommand& command);

    double m_currentX = 0.0;
    double m_currentY = 0.0;
    double m_controlX = 0.0;
    double m_controlY = 0.0;
};

