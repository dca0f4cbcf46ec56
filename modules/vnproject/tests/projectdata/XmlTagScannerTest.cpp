// The tag scanner both fast readers of the program's own XML text use: what each set of rules
// takes, and that everything else is handed back as a failure.
#include <vnproject/XmlTagScanner.h>

#include <gtest/gtest.h>

#include <string>

namespace
{

using xmltext::XmlTagScanner;

// Scans the whole text; the tokens as a string ("<name a=v/>", "</>"), or "fail".
std::string Scan(const std::string& text, const XmlTagScanner::Rules& rules)
{
    // Starts at offset 0 of the text.
    XmlTagScanner scanner(text, 0, rules);
    std::string tokens;
    for (;;)
    {
        switch (scanner.Next())
        {
        case XmlTagScanner::Token::End:
            return tokens;
        case XmlTagScanner::Token::Fail:
            // Tokens gathered so far are dropped: "<a>" alone gives "fail", not "<a>".
            return "fail";
        case XmlTagScanner::Token::Close:
            tokens += "</>";
            break;
        case XmlTagScanner::Token::Open:
            tokens += "<" + std::string(scanner.Name());
            for (const XmlTagScanner::Attribute& a : scanner.Attributes())
                tokens += " " + std::string(a.name) + "=" + std::string(a.value);
            // An element closed in its own tag is a single token; no Close follows it.
            tokens += scanner.Empty() ? "/>" : ">";
            break;
        }
    }
}

TEST(XmlTagScanner, TakesTheWritersFormAndHandsBackEverythingElse)
{
    XmlTagScanner::Rules strict;
    // Empty elements count as a level: c inside a and b is the third and passes, d inside c is the
    // fourth and fails.
    strict.maxOpen = 3;
    // Five blanks in a row, as in the third case, are one too many for the strict rules; the loose
    // ones lift the limit.
    strict.maxBlankRun = 4;
    XmlTagScanner::Rules loose = strict;
    // Loose names may hold a colon or start with a digit.
    loose.names = XmlTagScanner::NameRule::Loose;
    loose.maxBlankRun = std::string::npos;
    struct Case
    {
        const char* text;
        const char* strict;
        const char* loose;
    };
    // Values come back as they stand in the text, so "&amp;" is not decoded. Single quotes, text
    // between tags and a declaration fail under both sets of rules.
    const Case cases[] = {
        {"<a x=\"1\" y = \"&amp;\"><b/></a>", "<a x=1 y=&amp;><b/></>", "<a x=1 y=&amp;><b/></>"},
        {" <a/> ", "<a/>", "<a/>"},
        {"<a>     <b/></a>", "fail", "<a><b/></>"},
        {"<x:a/>", "fail", "<x:a/>"},
        {"<1a/>", "fail", "<1a/>"},
        {"<a><b><c/></b></a>", "<a><b><c/></></>", "<a><b><c/></></>"},
        {"<a><b><c><d/></c></b></a>", "fail", "fail"},
        {"", "fail", "fail"},
        {"<a>", "fail", "fail"},
        {"<a/><b/>", "fail", "fail"},
        {"<a></b>", "fail", "fail"},
        {"<a x=\"1\" x=\"2\"/>", "fail", "fail"},
        {"<a x=\"1\"y=\"2\"/>", "fail", "fail"},
        {"<a x='1'/>", "fail", "fail"},
        {"<a x=\"1/>", "fail", "fail"},
        {"<a / >", "fail", "fail"},
        {"<a>text</a>", "fail", "fail"},
        {"<?xml version=\"1.0\"?><a/>", "fail", "fail"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Scan(c.text, strict), c.strict) << c.text;
        EXPECT_EQ(Scan(c.text, loose), c.loose) << c.text;
    }
}

} // namespace
