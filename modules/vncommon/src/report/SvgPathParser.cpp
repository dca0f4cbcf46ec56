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

// Reads the number at the start of `text` (leading blanks allowed); trailing
// text such as a unit is ignored. Text that does not begin with a number gives 0.
double LeadingNumber(const wxString& text)
{
    size_t pos = 0;
    while (pos < text.length() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n' || text[pos] == '\r'))
        ++pos;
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
    const auto& p = c.params;
    switch (c.type)
    {
    case MoveTo:
    case LineTo:
    case SmoothQuadTo:
        m_currentX = p[0];
        m_currentY = p[1];
        break;
    case MoveToRel:
    case LineToRel:
    case SmoothQuadToRel:
        m_currentX += p[0];
        m_currentY += p[1];
        break;
    case HorizontalTo:
        m_currentX = p[0];
        break;
    case HorizontalToRel:
        m_currentX += p[0];
        break;
    case VerticalTo:
        m_currentY = p[0];
        break;
    case VerticalToRel:
        m_currentY += p[0];
        break;
    case CurveTo:
        m_controlX = p[2];
        m_controlY = p[3];
        m_currentX = p[4];
        m_currentY = p[5];
        break;
    case CurveToRel:
        m_controlX = m_currentX + p[2];
        m_controlY = m_currentY + p[3];
        m_currentX += p[4];
        m_currentY += p[5];
        break;
    case SmoothCurveTo:
    case QuadTo:
        m_controlX = p[0];
        m_controlY = p[1];
        m_currentX = p[2];
        m_currentY = p[3];
        break;
    case SmoothCurveToRel:
    case QuadToRel:
        m_controlX = m_currentX + p[0];
        m_controlY = m_currentY + p[1];
        m_currentX += p[2];
        m_currentY += p[3];
        break;
    case ArcTo:
        m_currentX = p[5];
        m_currentY = p[6];
        break;
    case ArcToRel:
        m_currentX += p[5];
        m_currentY += p[6];
        break;
    default:
        break;
    }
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
        auto& p = out.params;
        if (p.size() < ParameterCount(in.type))
        {
            result.push_back(std::move(out));
            continue;
        }
        switch (in.type)
        {
        case MoveTo:
        case LineTo:
        case SmoothQuadTo:
            cx = p[0];
            cy = p[1];
            break;
        case HorizontalTo:
            cx = p[0];
            break;
        case VerticalTo:
            cy = p[0];
            break;
        case CurveTo:
            cx = p[4];
            cy = p[5];
            break;
        case SmoothCurveTo:
        case QuadTo:
            cx = p[2];
            cy = p[3];
            break;
        case ArcTo:
            cx = p[5];
            cy = p[6];
            break;
        case MoveToRel:
        case LineToRel:
        case SmoothQuadToRel:
            p[0] += cx;
            p[1] += cy;
            out.type = in.type - 1;
            cx = p[0];
            cy = p[1];
            break;
        case HorizontalToRel:
            p[0] += cx;
            out.type = HorizontalTo;
            cx = p[0];
            break;
        case VerticalToRel:
            p[0] += cy;
            out.type = VerticalTo;
            cy = p[0];
            break;
        case CurveToRel:
            for (int i = 0; i < 6; i += 2)
            {
                p[i] += cx;
                p[i + 1] += cy;
            }
            out.type = CurveTo;
            cx = p[4];
            cy = p[5];
            break;
        case SmoothCurveToRel:
        case QuadToRel:
            for (int i = 0; i < 4; i += 2)
            {
                p[i] += cx;
                p[i + 1] += cy;
            }
            out.type = in.type - 1;
            cx = p[2];
            cy = p[3];
            break;
        case ArcToRel:
            p[5] += cx;
            p[6] += cy;
            out.type = ArcTo;
            cx = p[5];
            cy = p[6];
            break;
        case ClosePath:
            cx = sx;
            cy = sy;
            break;
        default:
            break;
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
    wxString rest = style;
    while (true)
    {
        const int semicolon = rest.Find(';');
        wxString piece = semicolon == wxNOT_FOUND ? rest : rest.Left(static_cast<size_t>(semicolon));
        piece.Trim(true).Trim(false);
        const int colon = piece.Find(':');
        if (colon != wxNOT_FOUND)
        {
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
                wxString dashes = value;
                while (true)
                {
                    const int comma = dashes.Find(',');
                    wxString entry = comma == wxNOT_FOUND ? dashes : dashes.Left(static_cast<size_t>(comma));
                    entry.Trim(true).Trim(false);
                    result.strokeDashArray.push_back(LeadingNumber(entry));
                    if (comma == wxNOT_FOUND)
                        break;
                    dashes = dashes.Mid(static_cast<size_t>(comma) + 1);
                }
            }
        }
        if (semicolon == wxNOT_FOUND)
            break;
        rest = rest.Mid(static_cast<size_t>(semicolon) + 1);
    }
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
