/*
 * Pulls the tags of a text out one per call, without building a tree or decoding values. Each
 * Next() takes one whole tag from m_at and reports it as opening or closing; name, attributes and
 * emptiness stay in members until the next opening tag overwrites them. The stack m_open pairs
 * closing tags with opening ones, and m_closed records that the root is complete. Attribute values
 * are views into the text, which must therefore outlive them.
 */
#include <vnproject/XmlTagScanner.h>

namespace xmltext
{
namespace
{

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsStrictNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsStrictNameByte(char c)
{
    return IsStrictNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool IsLooseNameByte(char c)
{
    return IsStrictNameByte(c) || c == ':';
}

} // namespace

XmlTagScanner::XmlTagScanner(std::string_view text, std::size_t at, const Rules& rules)
    : m_text(text), m_at(at), m_rules(rules)
{
}

// Takes the longest run of name bytes at m_at. An empty result means no name starts here, which is
// how "<!" and "<?" come to fail in Next().
std::string_view XmlTagScanner::ReadName()
{
    const std::size_t size = m_text.size();
    const std::size_t start = m_at;
    if (m_rules.names == NameRule::Loose)
    {
        while (m_at < size && IsLooseNameByte(m_text[m_at]))
            ++m_at;
    }
    else if (m_at < size && IsStrictNameStart(m_text[m_at]))
    {
        while (m_at < size && IsStrictNameByte(m_text[m_at]))
            ++m_at;
    }
    return m_text.substr(start, m_at - start);
}

void XmlTagScanner::SkipBlanks()
{
    while (m_at < m_text.size() && IsBlank(m_text[m_at]))
        ++m_at;
}

XmlTagScanner::Token XmlTagScanner::Next()
{
    const std::string_view text = m_text;
    const std::size_t size = text.size();
    const std::size_t blanks = m_at;
    SkipBlanks();
    // Only blanks outside tags count towards this bound; those inside a tag are skipped uncounted.
    if (m_at - blanks > m_rules.maxBlankRun)
        return Token::Fail;
    if (m_at >= size)
        return m_closed ? Token::End : Token::Fail;
    // Character data between tags fails here, as does a second root.
    if (text[m_at] != '<' || m_closed)
        return Token::Fail;
    ++m_at;
    if (m_at < size && text[m_at] == '/')
    {
        ++m_at;
        const std::string_view closing = ReadName();
        SkipBlanks();
        if (m_at >= size || text[m_at] != '>' || m_open.empty() || m_open.back() != closing)
            return Token::Fail;
        ++m_at;
        m_open.pop_back();
        m_closed = m_open.empty();
        return Token::Close;
    }
    m_name = ReadName();
    if (m_name.empty())
        return Token::Fail;
    m_attributes.clear();
    m_empty = false;
    for (;;)
    {
        const std::size_t before = m_at;
        SkipBlanks();
        if (m_at >= size)
            return Token::Fail;
        if (text[m_at] == '>')
        {
            ++m_at;
            break;
        }
        if (text[m_at] == '/')
        {
            if (m_at + 1 >= size || text[m_at + 1] != '>')
                return Token::Fail;
            m_at += 2;
            m_empty = true;
            break;
        }
        // Attributes are parted from the name and from each other by blanks.
        if (m_at == before)
            return Token::Fail;
        const std::string_view attribute = ReadName();
        if (attribute.empty())
            return Token::Fail;
        SkipBlanks();
        if (m_at >= size || text[m_at] != '=')
            return Token::Fail;
        ++m_at;
        SkipBlanks();
        if (m_at >= size || text[m_at] != '"')
            return Token::Fail;
        const std::size_t start = ++m_at;
        // The value runs to the next quote, so a '>' in it does not end the tag. References stay
        // undecoded and '<' is let through; checking both is left to the caller.
        const std::size_t end = text.find('"', start);
        if (end == std::string_view::npos)
            return Token::Fail;
        m_at = end + 1;
        if (m_attributes.size() >= m_rules.maxAttributes)
            return Token::Fail;
        for (const Attribute& a : m_attributes)
            if (a.name == attribute)
                return Token::Fail;
        m_attributes.push_back({attribute, text.substr(start, end - start)});
    }
    // Tested for empty elements too: with maxOpen 2, the c of <a><b><c/> fails.
    if (m_open.size() >= m_rules.maxOpen)
        return Token::Fail;
    // An empty element never gets a closing tag, so it is not pushed; with nothing open it was the
    // root itself, and the document is complete.
    if (!m_empty)
        m_open.push_back(m_name);
    else
        m_closed = m_open.empty();
    return Token::Open;
}

} // namespace xmltext
