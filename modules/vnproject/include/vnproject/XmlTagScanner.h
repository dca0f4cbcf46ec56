#pragma once

#include <cstddef>
#include <limits>
#include <string_view>
#include <vector>

namespace xmltext
{

// Reads the tags of the program's own XML text form without the XML reader: elements, attributes
// in double quotes and white space between tags, one root element. Whatever falls outside that
// form makes Next() give Fail, and the caller hands the text to the XML reader. Attribute values
// are given raw, up to the closing quote; what they may hold is the caller's to judge.
class XmlTagScanner
{
public:
    enum class NameRule
    {
        // Names of letters, digits, '_', '-', '.' and ':', starting with any of them.
        Loose,
        // Names starting with a letter or '_', followed by letters, digits, '_', '-' and '.'.
        Strict,
    };

    struct Rules
    {
        NameRule names = NameRule::Strict;
        // The longest run of blanks taken between two tags.
        std::size_t maxBlankRun = std::numeric_limits<std::size_t>::max();
        // The most elements open around a new element.
        std::size_t maxOpen = 0;
        // The most attributes of one tag: each is compared with those before it.
        std::size_t maxAttributes = std::numeric_limits<std::size_t>::max();
    };

    struct Attribute
    {
        std::string_view name;
        std::string_view value;
    };

    enum class Token
    {
        // The end of the text after the root element closed.
        End,
        // An element's start tag: Name(), Attributes(), Empty().
        Open,
        // An element's end tag matching the innermost open element.
        Close,
        Fail,
    };

    XmlTagScanner(std::string_view text, std::size_t at, const Rules& rules);

    Token Next();

    std::string_view Name() const { return m_name; }
    const std::vector<Attribute>& Attributes() const { return m_attributes; }
    bool Empty() const { return m_empty; }

private:
    std::string_view ReadName();
    void SkipBlanks();

    std::string_view m_text;
    std::size_t m_at;
    Rules m_rules;
    std::vector<std::string_view> m_open;
    bool m_closed = false;
    std::string_view m_name;
    std::vector<Attribute> m_attributes;
    bool m_empty = false;
};

} // namespace xmltext
