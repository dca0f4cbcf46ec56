#include <vnproject/Logger.h>

#include <array>
#include <cctype>
#include <fmt/format.h>
#include <utility>

namespace logging_detail {

namespace {

bool IsNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The keyword "operator" as a whole word at pos.
bool IsOperatorAt(std::string_view text, std::size_t pos)
{
    constexpr std::string_view keyword = "operator";
    return text.substr(pos, keyword.size()) == keyword && (pos == 0 || !IsNameChar(text[pos - 1])) &&
           (pos + keyword.size() >= text.size() || !IsNameChar(text[pos + keyword.size()]));
}

// Where the name that starts with "operator" at pos ends: after "()" or "[]", before the parameter
// list for a symbol ("operator<<"), a conversion ("operator bool") or "operator new".
std::size_t OperatorNameEnd(std::string_view text, std::size_t pos)
{
    std::size_t i = pos + 8;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (text.substr(i, 2) == "()" || text.substr(i, 2) == "[]")
        return i + 2;
    int angle = 0;
    const bool conversion = i < text.size() && IsNameChar(text[i]);
    for (; i < text.size(); ++i)
    {
        if (conversion && text[i] == '<')
            ++angle;
        else if (conversion && text[i] == '>' && angle > 0)
            --angle;
        else if (text[i] == '(' && angle == 0)
            break;
    }
    return i;
}

std::string WithoutAnonymousNamespaces(std::string_view signature)
{
    std::string text(signature);
    for (std::string_view anonymous : {std::string_view("{anonymous}::"), std::string_view("(anonymous namespace)::")})
        for (std::size_t at = text.find(anonymous); at != std::string::npos; at = text.find(anonymous, at))
            text.erase(at, anonymous.size());
    return text;
}

// Cuts the template arguments some compilers list after the signature (" [with T = int]").
void CutTrailingTemplateArguments(std::string& text)
{
    if (text.empty() || text.back() != ']')
        return;
    int depth = 0;
    for (std::size_t i = text.size(); i-- > 0;)
    {
        if (text[i] == ']')
            ++depth;
        else if (text[i] == '[' && --depth == 0)
        {
            text.erase(i);
            while (!text.empty() && text.back() == ' ')
                text.pop_back();
            return;
        }
    }
}

} // namespace

FunctionName SplitFunctionName(std::string_view signature)
{
    std::string text = WithoutAnonymousNamespaces(signature);
    CutTrailingTemplateArguments(text);

    // The qualified name ends at the first parameter list outside template brackets; what a lambda
    // or a local class adds after it belongs to that function.
    std::size_t nameEnd = std::string::npos;
    std::size_t operatorAt = std::string::npos;
    int angle = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (IsOperatorAt(text, i))
        {
            const std::size_t end = OperatorNameEnd(text, i);
            if (angle == 0)
            {
                operatorAt = i;
                nameEnd = end;
                break;
            }
            i = end - 1;
        }
        else if (text[i] == '<')
            ++angle;
        else if (text[i] == '>' && angle > 0)
            --angle;
        else if (text[i] == '(' && angle == 0)
        {
            // "int (* ns::C::Get())(int)": the bracket groups the declarator of a returned pointer.
            std::size_t next = i + 1;
            while (next < text.size() && text[next] == ' ')
                ++next;
            if (next < text.size() && (text[next] == '*' || text[next] == '&'))
                continue;
            nameEnd = i;
            break;
        }
    }
    if (nameEnd == std::string::npos)
        nameEnd = text.size();

    // The name starts after the return type: at the last space, '*', '&' or '(' outside template
    // brackets before it (before "operator" for an operator, whose name may hold a space).
    const std::size_t scanFrom = operatorAt != std::string::npos ? operatorAt : nameEnd;
    std::size_t nameStart = 0;
    angle = 0;
    for (std::size_t i = scanFrom; i-- > 0;)
    {
        const char c = text[i];
        if (c == '>')
            ++angle;
        else if (c == '<' && angle > 0)
            --angle;
        else if (angle == 0 && (c == ' ' || c == '*' || c == '&' || c == '('))
        {
            nameStart = i + 1;
            break;
        }
    }

    // The scope ends at the last "::" outside template brackets (before "operator" for an operator).
    std::size_t scopeEnd = std::string::npos;
    angle = 0;
    for (std::size_t i = scanFrom; i > nameStart + 1; --i)
    {
        const char c = text[i - 1];
        if (c == '>')
            ++angle;
        else if (c == '<' && angle > 0)
            --angle;
        else if (angle == 0 && c == ':' && text[i - 2] == ':')
        {
            scopeEnd = i - 2;
            break;
        }
    }

    FunctionName result;
    if (scopeEnd == std::string::npos)
        result.name = text.substr(nameStart, nameEnd - nameStart);
    else
    {
        result.scope = text.substr(nameStart, scopeEnd - nameStart);
        result.name = text.substr(scopeEnd + 2, nameEnd - scopeEnd - 2);
    }
    while (!result.name.empty() && result.name.back() == ' ')
        result.name.pop_back();
    return result;
}

std::string FormatUtcStamp(std::time_t when)
{
    std::tm utc{};
    gmtime_r(&when, &utc);
    static constexpr std::array<const char*, 7> days{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return fmt::format("{} {} {:02} {:02}:{:02}:{:02} {}", days[utc.tm_wday % 7], months[utc.tm_mon % 12],
                       utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, utc.tm_year + 1900);
}

std::string FormatEntry(std::time_t when, const std::string& message, const LogSource& source)
{
    std::string entry = "[" + FormatUtcStamp(when) + " GMT]\n";
    if (!source.className.empty() && !source.functionName.empty())
        entry += fmt::format("[{}::{}:{}]\n", source.className, source.functionName, source.line);
    entry += message;
    entry += '\n';
    return entry;
}

} // namespace logging_detail

LogSource LogSourceAt(const std::source_location& where)
{
    logging_detail::FunctionName function = logging_detail::SplitFunctionName(where.function_name());
    return LogSource{std::move(function.scope), std::move(function.name), static_cast<std::int32_t>(where.line())};
}
