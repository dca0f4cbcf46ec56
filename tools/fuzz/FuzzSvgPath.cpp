// Path data, style, view box, transform and colour texts of a drawing.
#include <vncommon/report/SvgPathParser.h>
#include <vncommon/report/SvgToPdfConverter.h>

#include <cstdint>
#include <cstdlib>

// Runs one text through the path parser, then through the style, view box, transform, colour and
// link readers.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Bytes that are not valid UTF-8 give an empty text.
    const wxString text = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);
    SvgPathParser parser;
    const auto commands = parser.ParsePathData(text);
    const auto absolute = parser.ConvertToAbsolute(commands);
    // Conversion must keep one command per input command, each with its full parameters; abort
    // makes a break count as a crash.
    if (absolute.size() != commands.size())
        std::abort();
    for (const auto& c : absolute)
        if (c.params.size() < SvgPathParser::ParameterCount(c.type))
            std::abort();
    parser.ParseStyle(text);
    parser.ParseViewBox(text);
    SvgToPdfConverter::ParseTransform(text);
    SvgToPdfConverter::ParseColour(text);
    SvgToPdfConverter::ExtractUrlId(text);
    return 0;
}
