#include <vncommon/report/SvgPathParser.h>

#include <charconv>
#include <string>

namespace
{
bool IsDigit(wxUniChar ch)
{
    return ch >= '0' && ch <= '9';
}

// Converts the ASCII number text (sign, digits, point, exponent) with a point
// as decimal separator, whatever the user's locale. Text without digits is 0.
double ConvertNumberText(const std::string& text)
{
    size_t start = 0;
    bool negative = false;
    if (start < text.size() && (text[start] == '+' || text[start] == '-'))
        negative = text[start++] == '-';
    bool hasDigit = false;
    for (size_t i = start; i < text.size() && !hasDigit; ++i)
        hasDigit = text[i] >= '0' && text[i] <= '9';
    if (!hasDigit)
        return 0.0;
    double value = 0.0;
    const auto result = std::from_chars(text.data() + start, text.data() + text.size(), value);
    if (result.ec != std::errc())
        return 0.0;
    return negative ? -value : value;
}

// Reads the number (sign, digits, point, exponent) that starts at `pos` and
// moves `pos` past it. Text that does not begin with a number gives 0.
double ScanNumber(const wxString& text, size_t& pos)
{
    std::string number;
    if (pos < text.length() && (text[pos] == '+' || text[pos] == '-'))
        number += static_cast<char>(text[pos++].GetValue());
    bool seenPoint = false;
    bool seenExponent = false;
    while (pos < text.length())
    {
        const wxUniChar ch = text[pos];
        if (IsDigit(ch))
            number += static_cast<char>(ch.GetValue());
        else if (ch == '.' && !seenPoint && !seenExponent)
        {
            seenPoint = true;
            number += '.';
        }
        else if ((ch == 'e' || ch == 'E') && !seenExponent)
        {
            seenExponent = true;
            number += 'e';
            if (pos + 1 < text.length() && (text[pos + 1] == '+' || text[pos + 1] == '-'))
                number += static_cast<char>(text[++pos].GetValue());
        }
        else
            break;
        ++pos;
    }
    return ConvertNumberText(number);
}

// Reads the number at the start of `text` (leading blanks allowed); trailing
// text such as a unit is ignored. Text that does not begin with a number gives 0.
double LeadingNumber(const wxString& text)
{
    size_t pos = 0;
    while (pos < text.length() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n' || text[pos] == '\r'))
        ++pos;
    return ScanNumber(text, pos);
}

// Calls `fn` with every piece of `text` between separators, trimmed; empty
// pieces included.
template <typename Fn>
void ForEachPiece(const wxString& text, wxUniChar separator, Fn&& fn)
{
    wxString rest = text;
    while (true)
    {
        const int at = rest.Find(separator);
        wxString piece = at == wxNOT_FOUND ? rest : rest.Left(static_cast<size_t>(at));
        piece.Trim(true).Trim(false);
        fn(piece);
        if (at == wxNOT_FOUND)
            return;
        rest = rest.Mid(static_cast<size_t>(at) + 1);
    }
}

// Rewrites a relative command as its absolute form against the current point
// (x, y). Absolute, closepath and unknown commands are left as they are; the
// command must carry its full parameter count.
void MakeAbsolute(SvgPathCommand& c, double x, double y)
{
    using P = SvgPathParser;
    if (c.type < P::MoveToRel || c.type > P::ArcToRel || c.type % 2 != 0)
        return;
    auto& p = c.params;
    switch (c.type)
    {
    case P::HorizontalToRel:
        p[0] += x;
        break;
    case P::VerticalToRel:
        p[0] += y;
        break;
    case P::ArcToRel: // radii, rotation and flags are not coordinates
        p[5] += x;
        p[6] += y;
        break;
    default: // every parameter is a coordinate pair
        for (size_t i = 0; i + 1 < P::ParameterCount(c.type); i += 2)
        {
            p[i] += x;
            p[i + 1] += y;
        }
        break;
    }
    c.type -= 1;
}

// Moves (x, y) to the end point of an absolute command; the end point is the
// last coordinate pair, or the one coordinate of a horizontal or vertical line.
void MoveToEndPoint(const SvgPathCommand& c, double& x, double& y)
{
    using P = SvgPathParser;
    const size_t count = P::ParameterCount(c.type);
    if (c.type == P::HorizontalTo)
        x = c.params[0];
    else if (c.type == P::VerticalTo)
        y = c.params[0];
    else if (count >= 2 && c.type % 2 != 0)
    {
        x = c.params[count - 2];
        y = c.params[count - 1];
    }
}
} // namespace

size_t SvgPathParser::ParameterCount(int32_t type)
{
    switch (type)
    {
    case MoveTo:
    case MoveToRel:
    case LineTo:
    case LineToRel:
    case SmoothQuadTo:
    case SmoothQuadToRel:
        return 2;
    case HorizontalTo:
    case HorizontalToRel:
    case VerticalTo:
    case VerticalToRel:
        return 1;
    case CurveTo:
    case CurveToRel:
        return 6;
    case SmoothCurveTo:
    case SmoothCurveToRel:
    case QuadTo:
    case QuadToRel:
        return 4;
    case ArcTo:
    case ArcToRel:
        return 7;
    default:
        return 0;
    }
}

bool SvgPathParser::IsWhitespace(wxUniChar ch)
{
    return ch == '\t' || ch == '\n' || ch == '\r' || ch == ' ' || ch == ',';
}

bool SvgPathParser::IsCommandChar(wxUniChar ch)
{
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

bool SvgPathParser::CanStartNumber(wxUniChar ch)
{
    return IsDigit(ch) || ch == '+' || ch == '-' || ch == '.';
}

void SvgPathParser::SkipWhitespace(const wxString& text, size_t& pos)
{
    while (pos < text.length() && IsWhitespace(text[pos]))
        ++pos;
}

double SvgPathParser::ParseNumber(const wxString& text, size_t& pos)
{
    SkipWhitespace(text, pos);
    return ScanNumber(text, pos);
}

void SvgPathParser::ParseParameters(const wxString& text, size_t& pos, std::vector<double>& params, size_t count)
{
    params.clear();
    for (size_t i = 0; i < count; ++i)
    {
        SkipWhitespace(text, pos);
        if (pos >= text.length() || !CanStartNumber(text[pos]))
            params.push_back(0.0); // a missing number reads as 0
        else
            params.push_back(ParseNumber(text, pos));
    }
}

void SvgPathParser::UpdateCurrentPoint(const SvgPathCommand& c)
{
    SvgPathCommand absolute = c;
    MakeAbsolute(absolute, m_currentX, m_currentY);
    const size_t count = ParameterCount(absolute.type);
    if (absolute.type == CurveTo || absolute.type == SmoothCurveTo || absolute.type == QuadTo)
    {
        // the control point ends the curve's last segment
        m_controlX = absolute.params[count - 4];
        m_controlY = absolute.params[count - 3];
    }
    MoveToEndPoint(absolute, m_currentX, m_currentY);
}

std::vector<SvgPathCommand> SvgPathParser::ParsePathData(const wxString& text)
{
    std::vector<SvgPathCommand> commands;
    m_currentX = m_currentY = m_controlX = m_controlY = 0.0;
    size_t pos = 0;
    const size_t length = text.length();

    auto readGroup = [&](int32_t type) {
        SvgPathCommand command;
        command.type = type;
        ParseParameters(text, pos, command.params, ParameterCount(type));
        UpdateCurrentPoint(command);
        commands.push_back(std::move(command));
    };
    auto nextStartsNumber = [&] {
        SkipWhitespace(text, pos);
        return pos < length && CanStartNumber(text[pos]);
    };

    // Every step consumes at least one character or ends the parse.
    while (true)
    {
        SkipWhitespace(text, pos);
        if (pos >= length)
            break;
        const wxUniChar ch = text[pos];
        if (IsCommandChar(ch))
        {
            ++pos;
            switch (static_cast<char>(ch.GetValue()))
            {
            case 'M':
                readGroup(MoveTo);
                break;
            case 'm':
                readGroup(MoveToRel);
                break;
            case 'Z':
            case 'z':
                commands.push_back(SvgPathCommand{ClosePath, {}});
                break;
            case 'L': case 'l': case 'H': case 'h': case 'V': case 'v': case 'C': case 'c':
            case 'S': case 's': case 'Q': case 'q': case 'T': case 't': case 'A': case 'a':
            {
                static const std::string letters = "LlHhVvCcSsQqTtAa";
                const int32_t type = static_cast<int32_t>(letters.find(static_cast<char>(ch.GetValue()))) + LineTo;
                readGroup(type);
                while (nextStartsNumber())
                    readGroup(type);
                break;
            }
            default:
                break; // an unknown letter is skipped
            }
            continue;
        }
        if (CanStartNumber(ch) && !commands.empty() &&
            (commands.back().type == MoveTo || commands.back().type == MoveToRel))
        {
            // Coordinate pairs after a moveto are implicit linetos.
            const int32_t type = commands.back().type == MoveTo ? LineTo : LineToRel;
            while (nextStartsNumber())
            {
                const size_t before = pos;
                readGroup(type);
                if (pos == before)
                    break; // a lone sign or point that reads no characters
            }
            continue;
        }
        break;
    }
    return commands;
}

std::vector<SvgPathCommand> SvgPathParser::ConvertToAbsolute(const std::vector<SvgPathCommand>& commands)
{
    std::vector<SvgPathCommand> result;
    result.reserve(commands.size());
    double cx = 0.0, cy = 0.0, sx = 0.0, sy = 0.0;
    for (const SvgPathCommand& in : commands)
    {
        SvgPathCommand out = in;
        if (out.params.size() < ParameterCount(in.type))
        {
            result.push_back(std::move(out));
            continue;
        }
        if (in.type == ClosePath)
        {
            cx = sx;
            cy = sy;
        }
        else
        {
            MakeAbsolute(out, cx, cy);
            MoveToEndPoint(out, cx, cy);
        }
        if (out.type == MoveTo)
        {
            sx = cx;
            sy = cy;
        }
        result.push_back(std::move(out));
    }
    return result;
}

SvgStyle SvgPathParser::ParseStyle(const wxString& style)
{
    SvgStyle result;
    if (style.empty())
        return result;
    ForEachPiece(style, ';', [&](const wxString& piece) {
        const int colon = piece.Find(':');
        if (colon == wxNOT_FOUND)
            return;
        wxString name = piece.Left(static_cast<size_t>(colon));
        wxString value = piece.Mid(static_cast<size_t>(colon) + 1);
        name.Trim(true).Trim(false);
        value.Trim(true).Trim(false);
        if (name == "fill")
            result.fill = value;
        else if (name == "stroke")
            result.stroke = value;
        else if (name == "fill-rule")
            result.fillRule = value;
        else if (name == "stroke-width")
            result.strokeWidth = LeadingNumber(value);
        else if (name == "fill-opacity")
            result.fillOpacity = LeadingNumber(value);
        else if (name == "stroke-opacity")
            result.strokeOpacity = LeadingNumber(value);
        else if (name == "stroke-dasharray" && !value.empty() && value != "none")
        {
            result.strokeDashArray.clear();
            ForEachPiece(value, ',',
                         [&](const wxString& entry) { result.strokeDashArray.push_back(LeadingNumber(entry)); });
        }
    });
    return result;
}

SvgViewBox SvgPathParser::ParseViewBox(const wxString& viewBox)
{
    SvgViewBox result;
    if (viewBox.empty())
        return result;
    size_t pos = 0;
    std::vector<double> numbers;
    ParseParameters(viewBox, pos, numbers, 4);
    result.x = numbers[0];
    result.y = numbers[1];
    result.width = numbers[2];
    result.height = numbers[3];
    result.valid = true;
    return result;
}
