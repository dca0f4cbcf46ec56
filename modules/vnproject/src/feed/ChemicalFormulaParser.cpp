#include <vnproject/ChemicalFormulaParser.h>

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <limits>
#include <regex>

namespace
{

// A formula read from a file or a library is outside input and is read within a bound; the bound
// is far beyond any formula typed by hand, long organic chains written out included.
constexpr std::size_t kMaxFormulaLength = 4096;
// Keeps the recursive group handling shallow, whatever the formula's length.
constexpr int kMaxGroupDepth = 16;

bool IsUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}
bool IsLower(char c)
{
    return c >= 'a' && c <= 'z';
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A hydrate separator: '.', '*' or the middle dot (byte 0xB7 in Latin-1, 0xC2 0xB7 in UTF-8).
bool IsHydrateSeparator(char c)
{
    return c == '.' || c == '*' || static_cast<unsigned char>(c) == 0xB7;
}

// Reads a run of digits at pos as a count; false when it does not fit an int.
bool ReadCount(const std::string& text, std::size_t& pos, int& count, std::string& error)
{
    const std::size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos]))
        ++pos;
    long long value = 0;
    const auto [ptr, ec] = std::from_chars(text.data() + start, text.data() + pos, value);
    (void)ptr;
    if (ec != std::errc() || value > std::numeric_limits<int>::max())
    {
        error = fmt::format("The count \"{}\" is too large.", text.substr(start, pos - start));
        return false;
    }
    count = static_cast<int>(value);
    return true;
}

bool MultiplyCount(int& count, int factor, std::string& error)
{
    const long long product = static_cast<long long>(count) * factor;
    if (product > std::numeric_limits<int>::max())
    {
        error = "An atom count of the formula is too large.";
        return false;
    }
    count = static_cast<int>(product);
    return true;
}

// For every opening parenthesis the position of the one closing it (npos for none), found in
// one pass: a formula of any length is read in time proportional to it.
std::vector<std::size_t> MatchParentheses(const std::string& text)
{
    std::vector<std::size_t> closing(text.size(), std::string::npos);
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '(')
            open.push_back(i);
        else if (text[i] == ')' && !open.empty())
        {
            closing[open.back()] = i;
            open.pop_back();
        }
    }
    return closing;
}

class Scanner
{
public:
    Scanner(const std::vector<Element>& table, const std::string& text, std::string& error)
        : m_table(table), m_closing(MatchParentheses(text)), m_error(error)
    {
    }

    // Reads text[begin, end) into out; every count multiplied by factor.
    bool Segment(const std::string& text, std::size_t begin, std::size_t end, int factor, int depth,
                 std::vector<ChemicalFormulaParser::ParsedElement>& out)
    {
        if (depth > kMaxGroupDepth)
        {
            m_error = "The formula nests too many parentheses.";
            return false;
        }
        std::size_t pos = begin;
        while (pos < end)
        {
            const char c = text[pos];
            if (IsUpper(c))
            {
                std::size_t symbolEnd = pos + 1;
                if (symbolEnd < end && IsLower(text[symbolEnd]))
                    ++symbolEnd;
                const std::string symbol = text.substr(pos, symbolEnd - pos);
                pos = symbolEnd;
                int count = 1;
                if (pos < end && IsDigit(text[pos]) && !ReadCount(text, pos, count, m_error))
                    return false;
                const Element* element = Find(symbol);
                if (element == nullptr)
                {
                    m_error = fmt::format("\"{}\" is not an element symbol.", symbol);
                    return false;
                }
                if (!MultiplyCount(count, factor, m_error))
                    return false;
                out.emplace_back(*element, count);
            }
            else if (c == '(')
            {
                // A group closed beyond this part of the formula is no group of it.
                const std::size_t close = m_closing[pos];
                if (close != std::string::npos && close + 1 < end && IsDigit(text[close + 1]))
                {
                    std::size_t countPos = close + 1;
                    int count = 1;
                    if (!ReadCount(text, countPos, count, m_error) || !MultiplyCount(count, factor, m_error))
                        return false;
                    if (!Segment(text, pos + 1, close, count, depth + 1, out))
                        return false;
                    pos = countPos;
                }
                else
                {
                    // A group without a count is read as if the parentheses were not there.
                    ++pos;
                }
            }
            else
            {
                // Spaces, a closing parenthesis, a leading coefficient and other characters
                // that start no token are passed over.
                ++pos;
            }
        }
        return true;
    }

private:
    const Element* Find(const std::string& symbol) const
    {
        for (const Element& e : m_table)
        {
            if (e.element == symbol)
                return e.name.empty() ? nullptr : &e;
        }
        return nullptr;
    }

    const std::vector<Element>& m_table;
    const std::vector<std::size_t> m_closing;
    std::string& m_error;
};

} // namespace

ChemicalFormulaParser::ChemicalFormulaParser(std::vector<Element> elements) : m_elements(std::move(elements))
{
}

std::unique_ptr<ChemicalFormulaParser> ChemicalFormulaParser::Clone() const
{
    return std::make_unique<ChemicalFormulaParser>(m_elements);
}

std::vector<ChemicalFormulaParser::ParsedElement>
ChemicalFormulaParser::Parse(const std::string& formula) const
{
    std::vector<ParsedElement> result;
    if (!ParseInto(formula, result).empty())
        result.clear();
    return result;
}

std::string ChemicalFormulaParser::Explain(const std::string& formula) const
{
    std::vector<ParsedElement> result;
    return ParseInto(formula, result);
}

std::string ChemicalFormulaParser::ParseInto(const std::string& formula,
                                             std::vector<ParsedElement>& out) const
{
    out.clear();
    if (formula.empty())
        return "The formula is empty.";
    if (formula.size() > kMaxFormulaLength)
        return fmt::format("The formula is longer than {} characters.", kMaxFormulaLength);
    if (formula.find_first_of("+-") != std::string::npos)
        return "Formulas of ions with a charge sign cannot be read.";

    std::string error;
    Scanner scanner(m_elements, formula, error);
    // Hydrate parts (CuSO4·5H2O): the coefficient after a separator multiplies its part. A
    // coefficient in front of the whole formula describes an amount, not the compound, and is
    // passed over.
    std::size_t begin = 0;
    bool first = true;
    while (begin <= formula.size())
    {
        std::size_t end = begin;
        while (end < formula.size() && !IsHydrateSeparator(formula[end]))
            ++end;
        int factor = 1;
        std::size_t partBegin = begin;
        if (!first)
        {
            while (partBegin < end && std::isspace(static_cast<unsigned char>(formula[partBegin])))
                ++partBegin;
            if (partBegin < end && IsDigit(formula[partBegin]) &&
                !ReadCount(formula, partBegin, factor, error))
                return error;
        }
        if (!scanner.Segment(formula, partBegin, end, factor, 0, out))
            return error;
        if (end >= formula.size())
            break;
        begin = end + 1;
        first = false;
    }
    if (out.empty())
        return "The formula holds no element symbol.";
    return {};
}

std::vector<std::string> ChemicalFormulaParser::FindAll(const std::string& text,
                                                        const std::string& expression)
{
    std::vector<std::string> matches;
    const std::regex re(expression, std::regex::ECMAScript);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        matches.push_back(it->str());
    return matches;
}
