/*
 * Holds the project's XPM reader to the toolkit's own decoder. A text that xpm_picture::Read
 * accepts must give the image wxXPMDecoder gives; a text it declines must return false and leave
 * the caller's image as it was. The tables build their texts with Xpm, then compare two images
 * through ExpectSameImage or look for changes in a marked 1 by 1 image. Cuts of one picture and
 * the pictures packed in the program's archive go through the same comparison.
 */
#include <vngui/app/XpmPicture.h>

#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/xpmdecod.h>
#include <wx/zipstrm.h>

#include <memory>
#include <string>

namespace
{

// What the toolkit's own XPM reader makes of the text.
wxImage ToolkitImage(const std::string& text)
{
    // Logging stays off until the function returns, so a complaint of the decoder does not reach
    // the test's output and the image alone is judged.
    wxLogNull quiet;
    wxMemoryInputStream stream(text.data(), text.size());
    return wxXPMDecoder().ReadFile(stream);
}

std::string Pixels(const wxImage& image)
{
    // wxImage keeps three bytes a pixel without padding, so a 3 by 2 image gives 18 bytes. The
    // length is passed because black pixels are zero bytes, which would end a C string. The image
    // must be valid.
    return std::string(reinterpret_cast<const char*>(image.GetData()),
                       static_cast<std::size_t>(image.GetWidth()) * image.GetHeight() * 3);
}

// The two images show the same: size, every pixel, the mask and its colour.
void ExpectSameImage(const wxImage& ours, const wxImage& toolkit)
{
    // A failed ASSERT leaves only this helper, not the test calling it. Both images must be valid
    // before Pixels reads their data.
    ASSERT_TRUE(toolkit.IsOk());
    ASSERT_TRUE(ours.IsOk());
    EXPECT_EQ(ours.GetSize(), toolkit.GetSize());
    EXPECT_EQ(Pixels(ours), Pixels(toolkit));
    EXPECT_EQ(ours.HasMask(), toolkit.HasMask());
    if (toolkit.HasMask())
    {
        EXPECT_EQ(ours.GetMaskRed(), toolkit.GetMaskRed());
        EXPECT_EQ(ours.GetMaskGreen(), toolkit.GetMaskGreen());
        EXPECT_EQ(ours.GetMaskBlue(), toolkit.GetMaskBlue());
    }
    EXPECT_FALSE(ours.HasAlpha());
}

std::string Xpm(const std::string& lines)
{
    // The caller's lines bring their own quotes, commas and line ends; the last row goes without a
    // comma.
    return "/* XPM */\nstatic const char *picture[] = {\n" + lines + "};\n";
}

TEST(XpmPicture, ReadsTheArchivesFormAsTheToolkitDoes)
{
    // The header gives width, height, colours and characters a pixel. In "3 1 3 2" the single row
    // "aaabba" splits into the keys aa, ab and ba. A row may be longer than needed: at width 2,
    // "xyzz" counts as "xy".
    const struct
    {
        const char* what;
        std::string text;
    } cases[] = {
        {"none first: black counts as named", Xpm("\"3 2 3 1\",\n\". c None\",\n\"a c #010203\",\n\"b c #000001\",\n"
                                                  "\".ab\",\n\"ba.\"\n")},
        {"none after black and its neighbour",
         Xpm("\"2 2 3 1\",\n\"a c #000000\",\n\"b c #000001\",\n\". c None\",\n\"ab\",\n\".a\"\n")},
        {"none counted as the colour before it",
         Xpm("\"3 1 3 1\",\n\"a c #000001\",\n\". c None\",\n\"b c #FFFFFF\",\n\"a.b\"\n")},
        {"none in the middle", Xpm("\"2 1 3 1\",\n\"a c #000000\",\n\". c none\",\n\"b c #FFFFFF\",\n\".b\"\n")},
        {"no mask", Xpm("\"2 2 2 1\",\n\"r c #FF0000\",\n\"g c #00ff00\",\n\"rg\",\n\"gr\"\n")},
        {"two characters a pixel",
         Xpm("\"3 1 3 2\",\n\"aa c #102030\",\n\"ab c NONE\",\n\"ba c #405060\",\n\"aaabba\"\n")},
        {"comments and longer rows",
         Xpm("/* size */ \"2 2 2 1\",\n/* colours */\n\"x c #123456\",\n\"y c #654321\",\n/* pixels */\n"
             "\"xyzz\",\n\"yx\"\n")},
        {"spaces in the header", Xpm("\" 1  1 1 1 \",\n\"a c #ABCDEF\",\n\"a\"\n")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        wxImage ours;
        ASSERT_TRUE(xpm_picture::Read(c.text, ours));
        ExpectSameImage(ours, ToolkitImage(c.text));
    }
}

TEST(XpmPicture, LeavesEveryOtherFormToTheToolkit)
{
    const struct
    {
        const char* what;
        std::string text;
    } cases[] = {
        {"named colour", Xpm("\"1 1 1 1\",\n\"a c red\",\n\"a\"\n")},
        {"short hex colour", Xpm("\"1 1 1 1\",\n\"a c #F00\",\n\"a\"\n")},
        {"long hex colour", Xpm("\"1 1 1 1\",\n\"a c #FFFF00000000\",\n\"a\"\n")},
        {"other keys", Xpm("\"1 1 1 1\",\n\"a s edge c #FF0000\",\n\"a\"\n")},
        {"hot spot", Xpm("\"1 1 1 1 0 0\",\n\"a c #FF0000\",\n\"a\"\n")},
        {"three characters a pixel", Xpm("\"1 1 1 3\",\n\"abc c #FF0000\",\n\"abc\"\n")},
        {"unknown pixel", Xpm("\"2 1 1 1\",\n\"a c #FF0000\",\n\"ab\"\n")},
        {"row too short", Xpm("\"2 1 1 1\",\n\"a c #FF0000\",\n\"a\"\n")},
        {"rows missing", Xpm("\"1 2 1 1\",\n\"a c #FF0000\",\n\"a\"\n")},
        {"key twice", Xpm("\"1 1 2 1\",\n\"a c #FF0000\",\n\"a c #00FF00\",\n\"a\"\n")},
        {"none twice", Xpm("\"2 1 2 1\",\n\"a c None\",\n\"b c None\",\n\"ab\"\n")},
        {"single quotes", Xpm("\"1 1 1 1\",\n'a c #FF0000',\n\"a c #FF0000\",\n\"a\"\n")},
        {"escapes", Xpm("\"1 1 1 1\",\n\"a c #FF0000\",\n\"a\\\"\"\n")},
        {"comment left open", Xpm("\"1 1 1 1\",\n\"a c #FF0000\",\n\"a\"\n/* open")},
        {"comment before a quote", Xpm("\"1 1 1 1\",/**/\"a c #FF0000\",\n\"a\"\n")},
        {"no lines", "/* XPM */"},
        {"empty header", Xpm("\"0 0 0 0\",\n")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Many of these texts state a 1 by 1 picture themselves, so the size alone would not
        // betray a picture written before the refusal. The red value does: #FF0000 would turn the
        // 7 into 255.
        wxImage untouched(1, 1);
        untouched.SetRGB(0, 0, 7, 8, 9);
        EXPECT_FALSE(xpm_picture::Read(c.text, untouched));
        EXPECT_EQ(untouched.GetSize(), wxSize(1, 1));
        EXPECT_EQ(untouched.GetRed(0, 0), 7);
    }
}

TEST(XpmPicture, ADamagedPictureIsLeftToTheToolkit)
{
    // Sizes stated far beyond the rows given, past the largest picture read here, or past what
    // 32-bit arithmetic holds: declined, however many rows are missing or short.
    const std::string rows8192 = [] {
        // Under a stated width of 8192 these one-pixel rows are too short. With one more row
        // behind them they make a complete picture 8193 high, which only the limit on height can
        // decline.
        std::string rows;
        for (int i = 0; i < 8192; ++i)
            rows += "\"a\",\n";
        return rows;
    }();
    // 4294967297 is 2 to the 32nd plus 1 and would wrap to 1 in 32 bits, turning the text into a
    // readable 1 by 1 picture. 257 colours cannot have distinct keys of one byte, while 65536
    // two-byte keys are possible, so there it is the missing colour lines that count. In the last
    // case the row is already long enough without the nul.
    const struct
    {
        const char* what;
        std::string text;
    } cases[] = {
        {"largest size, every row short", Xpm("\"8192 8192 1 1\",\n\"a c #FF0000\",\n" + rows8192)},
        {"largest size, one row", Xpm("\"8192 8192 1 1\",\n\"a c #FF0000\",\n\"a\"\n")},
        {"wider than read here", Xpm("\"8193 1 1 1\",\n\"a c #FF0000\",\n\"" + std::string(8193, 'a') + "\"\n")},
        {"taller than read here", Xpm("\"1 8193 1 1\",\n\"a c #FF0000\",\n" + rows8192 + "\"a\"\n")},
        {"six digits", Xpm("\"999999 999999 1 1\",\n\"a c #FF0000\",\n\"a\"\n")},
        {"past 32 bits", Xpm("\"4294967297 1 1 1\",\n\"a c #FF0000\",\n\"a\"\n")},
        {"colours past 32 bits", Xpm("\"1 1 4294967297 1\",\n\"a c #FF0000\",\n\"a\"\n")},
        {"more colours than keys", Xpm("\"1 1 257 1\",\n\"a c #FF0000\",\n\"a\"\n")},
        {"colours stated, lines missing", Xpm("\"1 1 65536 2\",\n\"aa c #FF0000\",\n\"aa\"\n")},
        {"colour line short", Xpm("\"1 1 1 2\",\n\"a c\",\n\"aa\"\n")},
        {"colour line only a key", Xpm("\"1 1 1 1\",\n\"a\",\n\"a\"\n")},
        {"last row short", Xpm("\"2 2 1 2\",\n\"aa c #FF0000\",\n\"aaaa\",\n\"aaa\"\n")},
        {"last row empty", Xpm("\"2 2 1 1\",\n\"a c #FF0000\",\n\"aa\",\n\"\"\n")},
        {"line broken in its quotes", Xpm("\"1 1 1 1\",\n\"a c #FF\n0000\",\n\"a\"\n")},
        {"quote left open", "/* XPM */\n\"1 1 1 1\",\n\"a c #FF0000\",\n\"a"},
        {"nul inside", Xpm(std::string("\"1 1 1 1\",\n\"a c #FF0000\",\n\"a") + '\0' + "\"\n")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        wxImage untouched(1, 1);
        untouched.SetRGB(0, 0, 7, 8, 9);
        EXPECT_FALSE(xpm_picture::Read(c.text, untouched));
        EXPECT_EQ(untouched.GetSize(), wxSize(1, 1));
        EXPECT_EQ(untouched.GetRed(0, 0), 7);
    }

    // Cut short anywhere: declined, or, where what is left is still a whole picture, read as
    // the toolkit reads what is left.
    const std::string whole = Xpm("\"3 2 3 2\",\n\"aa c None\",\n\"ab c #010203\",\n\"ba c #A0B0C0\",\n"
                                  "\"aaabba\",\n\"babaab\"\n");
    // The lengths run from the empty text to the whole one. Which cuts are accepted is left to the
    // reader; its answer and its image must agree.
    for (std::size_t length = 0; length <= whole.size(); ++length)
    {
        SCOPED_TRACE(length);
        const std::string cut = whole.substr(0, length);
        wxImage ours;
        if (xpm_picture::Read(cut, ours))
            ExpectSameImage(ours, ToolkitImage(cut));
        else
            EXPECT_FALSE(ours.IsOk());
    }
}

// Every XPM picture the program ships reads here, as the toolkit reads it.
TEST(XpmPicture, EveryShippedPictureReadsAsTheToolkitReadsIt)
{
    wxFFileInputStream file(VN_DATA_DIR "/vnbase.zrc");
    ASSERT_TRUE(file.IsOk());
    // The zip stream reads through the file stream without owning it, so the file is declared
    // first and destroyed last.
    wxZipInputStream zip(file);
    int pictures = 0;
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry()))
    {
        const wxString name = entry->GetName(wxPATH_UNIX);
        if (!name.EndsWith(".xpm"))
            continue;
        SCOPED_TRACE(name.utf8_string());
        // The buffer takes the entry's unpacked size. A shorter read would leave nuls at its end,
        // hence the check of LastRead before the text is used.
        std::string text(static_cast<std::size_t>(entry->GetSize()), '\0');
        zip.Read(text.data(), text.size());
        ASSERT_EQ(zip.LastRead(), text.size());
        wxImage ours;
        ASSERT_TRUE(xpm_picture::Read(text, ours));
        ExpectSameImage(ours, ToolkitImage(text));
        ++pictures;
    }
    // Without this an archive holding no pictures would pass with nothing compared.
    EXPECT_GT(pictures, 0);
}

} // namespace
