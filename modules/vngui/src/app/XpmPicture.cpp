/*
 * Decodes the text of an XPM picture into a wxImage, accepting a narrow, plain form of the format
 * and answering false for everything else. Read drives the work: QuotedLines cuts the text into
 * its quoted lines, ReadHeader takes the four numbers from the first, and the colour lines and
 * then the pixel rows follow in that order. The lines are views into the caller's text, so nothing
 * is copied and the text has to stay unchanged meanwhile. The pixels go into a local picture that
 * is assigned to the caller's image at the very end, so a failed read leaves that image as it was.
 */
#include <vngui/app/XpmPicture.h>

#include <wx/palette.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace xpm_picture
{

namespace
{
// The quoted lines of the text, outside its comments; false for a text whose reading could
// depend on details of the toolkit's reader (quotes of another kind, escapes, a comment left
// open or directly followed by a quote or another comment, a line broken inside its quotes).
bool QuotedLines(const std::string& text, std::vector<std::string_view>& lines)
{
    // These characters are refused wherever they stand, even inside a comment, so that the scan
    // below can pair double quotes without thinking of escapes.
    for (const char c : text)
        if (c == '\\' || c == '\'' || c == '\0')
            return false;
    std::size_t at = 0;
    while (at < text.size())
    {
        if (text[at] == '/' && at + 1 < text.size() && text[at + 1] == '*')
        {
            const std::size_t close = text.find("*/", at + 2);
            if (close == std::string::npos)
                return false;
            at = close + 2;
            if (at < text.size() && (text[at] == '"' || text[at] == '/'))
                return false;
            continue;
        }
        if (text[at] == '"')
        {
            const std::size_t close = text.find('"', at + 1);
            if (close == std::string::npos)
                return false;
            const std::string_view line(text.data() + at + 1, close - at - 1);
            for (const char c : line)
                if (c == '\r' || c == '\n')
                    return false;
            lines.push_back(line);
            at = close + 1;
            continue;
        }
        ++at;
    }
    // Success promises at least one line; Read relies on this when it takes lines[0].
    return !lines.empty();
}

// "w h colours characters": four plain numbers and nothing else.
bool ReadHeader(std::string_view line, std::array<unsigned, 4>& values)
{
    std::size_t at = 0;
    for (unsigned& value : values)
    {
        while (at < line.size() && line[at] == ' ')
            ++at;
        if (at == line.size() || line[at] < '0' || line[at] > '9')
            return false;
        value = 0;
        for (int digits = 0; at < line.size() && line[at] >= '0' && line[at] <= '9'; ++at, ++digits)
        {
            // A seventh digit fails, so a value is at most 999999 and the multiplication cannot
            // overflow.
            if (digits == 6)
                return false;
            value = value * 10 + static_cast<unsigned>(line[at] - '0');
        }
        // A number must end at a space or at the end of the line: "16x16" fails here.
        if (at < line.size() && line[at] != ' ')
            return false;
    }
    // Trailing spaces are fine, but a fifth number makes the header unreadable.
    return line.find_first_not_of(' ', at) == std::string_view::npos;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsNone(std::string_view value)
{
    // Setting bit 0x20 turns an ASCII capital into its small letter, so "None", "NONE" and "none"
    // all match.
    if (value.size() != 4)
        return false;
    const char* none = "none";
    for (std::size_t i = 0; i < 4; ++i)
        if ((value[i] | 0x20) != none[i])
            return false;
    return true;
}

struct Colour
{
    std::uint32_t key = 0;
    std::uint32_t rgb = 0;
};

// Packs the one or two characters of a key into a number, the first one highest: "ab" gives
// 0x6162. The cast to unsigned char keeps a byte above 127 from spreading its sign over the other
// bits.
std::uint32_t KeyOf(std::string_view chars)
{
    std::uint32_t key = 0;
    for (char c : chars)
        key = key << 8 | static_cast<unsigned char>(c);
    return key;
}
} // namespace

bool Read(const std::string& text, wxImage& image)
{
    std::vector<std::string_view> lines;
    if (!QuotedLines(text, lines))
        return false;
    std::array<unsigned, 4> header{};
    if (!ReadHeader(lines[0], header))
        return false;
    const auto [width, height, count, chars] = header;
    // The count may not exceed the number of different keys that one or two bytes can form. Lines
    // beyond the last pixel row are tolerated and ignored.
    if (width == 0 || height == 0 || count == 0 || width > 8192 || height > 8192 || (chars != 1 && chars != 2) ||
        count > (chars == 1 ? 256u : 65536u) || lines.size() < 1 + std::size_t{count} + height)
        return false;

    // The colour table: "<key> c #RRGGBB" or "<key> c None", each key once, "None" at most once.
    std::vector<Colour> colours;
    colours.reserve(count);
    std::unordered_map<std::uint32_t, std::uint32_t> indexOfKey;
    std::uint32_t previous = 0; // the colour of the line before, black before the first
    int none = -1;
    for (unsigned i = 0; i < count; ++i)
    {
        const std::string_view line = lines[1 + i];
        // The length is tested first, so the compare and the substr below stay within the line.
        // With one character per key, "a c #FF0000" has its value at position 4.
        if (line.size() < chars + 3 || line.compare(chars, 3, " c ") != 0)
            return false;
        const std::string_view value = line.substr(chars + 3);
        // A "None" line holds the previous colour for now; the mask colour replaces it once the
        // table is complete.
        Colour colour{KeyOf(line.substr(0, chars)), previous};
        if (IsNone(value))
        {
            if (none >= 0)
                return false;
            none = static_cast<int>(i);
        }
        else
        {
            if (value.size() != 7 || value[0] != '#')
                return false;
            std::uint32_t rgb = 0;
            for (std::size_t d = 1; d < 7; ++d)
            {
                const int digit = HexDigit(value[d]);
                if (digit < 0)
                    return false;
                rgb = rgb << 4 | static_cast<std::uint32_t>(digit);
            }
            colour.rgb = rgb;
            previous = rgb;
        }
        // A failed insertion means that the key was already in the table.
        if (!indexOfKey.emplace(colour.key, i).second)
            return false;
        colours.push_back(colour);
    }
    bool masked = false;
    if (none >= 0)
    {
        // The lowest colour the table does not name stands for "None".
        std::vector<std::uint32_t> used;
        used.reserve(colours.size());
        for (const Colour& colour : colours)
            used.push_back(colour.rgb);
        std::sort(used.begin(), used.end());
        std::uint32_t mask = 0;
        // One pass over the sorted colours finds the first gap, and repeated colours do no harm:
        // 0, 0, 1, 5 gives 2. The placeholder of "None" is among them, so with "None" on the first
        // line black counts as taken.
        for (std::uint32_t rgb : used)
            if (rgb == mask)
                ++mask;
        colours[static_cast<std::size_t>(none)].rgb = mask;
        masked = true;
    }

    // Each pixel's colour by its key, looked up in a table of all keys of one character.
    std::array<int, 256> single{};
    // -1 marks a character that is no key; a pixel using it makes the read fail.
    single.fill(-1);
    if (chars == 1)
        for (std::size_t i = 0; i < colours.size(); ++i)
            single[colours[i].key] = static_cast<int>(i);
    // The image is not cleared first, because the loops below write every pixel or give up.
    wxImage picture(static_cast<int>(width), static_cast<int>(height), false);
    if (!picture.IsOk())
        return false;
    unsigned char* data = picture.GetData();
    for (unsigned row = 0; row < height; ++row)
    {
        const std::string_view line = lines[1 + count + row];
        // A row may be longer than needed, the rest being ignored, but a shorter one fails before
        // any of it is read.
        if (line.size() < std::size_t{width} * chars)
            return false;
        for (unsigned column = 0; column < width; ++column, data += 3)
        {
            int index;
            if (chars == 1)
                index = single[static_cast<unsigned char>(line[column])];
            else
            {
                const auto found = indexOfKey.find(KeyOf(line.substr(std::size_t{column} * 2, 2)));
                index = found == indexOfKey.end() ? -1 : static_cast<int>(found->second);
            }
            if (index < 0)
                return false;
            const std::uint32_t rgb = colours[static_cast<std::size_t>(index)].rgb;
            data[0] = static_cast<unsigned char>(rgb >> 16);
            data[1] = static_cast<unsigned char>(rgb >> 8);
            data[2] = static_cast<unsigned char>(rgb);
        }
    }
    if (masked)
    {
        const std::uint32_t mask = colours[static_cast<std::size_t>(none)].rgb;
        picture.SetMaskColour(static_cast<unsigned char>(mask >> 16), static_cast<unsigned char>(mask >> 8),
                              static_cast<unsigned char>(mask));
    }
#if wxUSE_PALETTE
    // The toolkit's reader gives the image the table's colours as its palette.
    std::vector<unsigned char> red, green, blue;
    // The entries keep the order of the table, with the mask colour in the place of "None".
    for (const Colour& colour : colours)
    {
        red.push_back(static_cast<unsigned char>(colour.rgb >> 16));
        green.push_back(static_cast<unsigned char>(colour.rgb >> 8));
        blue.push_back(static_cast<unsigned char>(colour.rgb));
    }
    picture.SetPalette(wxPalette(static_cast<int>(colours.size()), red.data(), green.data(), blue.data()));
#endif
    image = picture;
    return true;
}

} // namespace xpm_picture
