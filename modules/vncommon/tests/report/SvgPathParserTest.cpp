#include <gtest/gtest.h>

#include <vncommon/ArchiveEntries.h>
#include <vncommon/report/SvgLoadPolicies.h>
#include <vncommon/report/SvgPathParser.h>

#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"

namespace
{
// Compact form of a command list: letter of the type followed by its numbers.
std::string Describe(const std::vector<SvgPathCommand>& commands)
{
    static const char* letters = "?MmLlHhVvCcSsQqTtAaZ";
    std::string out;
    for (const auto& c : commands)
    {
        if (!out.empty())
            out += " ";
        out += (c.type >= 1 && c.type <= 19) ? letters[c.type] : '?';
        for (double p : c.params)
        {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%g", p);
            out += std::string(",") + buffer;
        }
    }
    return out;
}

std::string Parse(const char* data)
{
    SvgPathParser parser;
    return Describe(parser.ParsePathData(wxString::FromUTF8(data)));
}

std::string ParseAbsolute(const char* data)
{
    SvgPathParser parser;
    return Describe(parser.ConvertToAbsolute(parser.ParsePathData(wxString::FromUTF8(data))));
}
} // namespace

TEST(SvgPathParserTest, EveryCommandWithItsParameters)
{
    struct Case
    {
        const char* data;
        const char* parsed;
    };
    const Case cases[] = {
        {"M 1 2 L 3 4 H 5 V 6 C 1 2 3 4 5 6 S 1 2 3 4 Q 1 2 3 4 T 7 8 A 5 6 30 1 0 9 10 Z",
         "M,1,2 L,3,4 H,5 V,6 C,1,2,3,4,5,6 S,1,2,3,4 Q,1,2,3,4 T,7,8 A,5,6,30,1,0,9,10 Z"},
        {"m1 2l3 4h5v6c1 2 3 4 5 6s1 2 3 4q1 2 3 4t7 8a5 6 30 1 0 9 10z",
         "m,1,2 l,3,4 h,5 v,6 c,1,2,3,4,5,6 s,1,2,3,4 q,1,2,3,4 t,7,8 a,5,6,30,1,0,9,10 Z"},
        // Implicit repeats and implicit linetos after a moveto.
        {"M10,20-30,40", "M,10,20 L,-30,40"},
        {"M 0 0 10 10 20 20 L 5 5", "M,0,0 L,10,10 L,20,20 L,5,5"},
        {"m 1 1 2 2", "m,1,1 l,2,2"},
        {"L 1 2 3 4", "L,1,2 L,3,4"},
        {"M0 0 h 1 2 3", "M,0,0 h,1 h,2 h,3"},
        {"M0 0 c 1 1 2 2 3 3 4 4 5 5 6 6", "M,0,0 c,1,1,2,2,3,3 c,4,4,5,5,6,6"},
        // Missing numbers read as 0.
        {"M 0 0 L 10", "M,0,0 L,10,0"},
        {"L 10 Z", "L,10,0 Z"},
        // What ends or skips the parse.
        {"Z 5 5", "Z"},
        {"5 5 L 1 1", ""},
        {"", ""},
        {"   ,, ", ""},
        {"M 0 0 X 3 4 L 5 6", "M,0,0 L,3,4 L,5,6"},
        {"M 0 0 L 1 1 # L 2 2", "M,0,0 L,1,1"},
        {"M 0 0 L 1 1 (2 2)", "M,0,0 L,1,1"},
        // Number syntax.
        {"M10-5", "M,10,-5"},
        {"M1.5.5", "M,1.5,0.5"},
        {"M2e-3 1E+3", "M,0.002,1000"},
        {"M-.5+3", "M,-0.5,3"},
        {"M.5e-1 1e3", "M,0.05,1000"},
        {"M - 4", "M,0,4"},
        {"M\t1\n2\r3 , 4", "M,1,2 L,3,4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse(c.data), c.parsed) << c.data;
}

TEST(SvgPathParserTest, ConversionToAbsoluteCoordinates)
{
    struct Case
    {
        const char* data;
        const char* absolute;
    };
    const Case cases[] = {
        {"m 1 1 2 2", "M,1,1 L,3,3"},
        {"M 0 0 h 10 v 10 z m 5 5", "M,0,0 H,10 V,10 Z M,5,5"},
        {"M 0 0 l 1 0 z M 10 10 l 1 0 z l 1 1", "M,0,0 L,1,0 Z M,10,10 L,11,10 Z L,11,11"},
        {"M 10 10 c 1 1 2 2 3 3", "M,10,10 C,11,11,12,12,13,13"},
        {"M 10 10 a 5 5 0 1 0 10 0", "M,10,10 A,5,5,0,1,0,20,10"},
        {"M 10 10 s 1 2 3 4 q 1 1 2 2 t 1 1", "M,10,10 S,11,12,13,14 Q,14,15,15,16 T,16,17"},
        {"M 1 1 H 5 v 2 V 0 h -1", "M,1,1 H,5 V,3 V,0 H,4"},
        {"M 5 5 L 6 6 z l 1 1", "M,5,5 L,6,6 Z L,6,6"},
        {"m 2 3 m 1 1 z l 1 0", "M,2,3 M,3,4 Z L,4,4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseAbsolute(c.data), c.absolute) << c.data;
}

TEST(SvgPathParserTest, InlineStyles)
{
    SvgPathParser parser;
    SvgStyle style = parser.ParseStyle("fill:#ff0000; stroke : blue ;");
    EXPECT_EQ(style.fill, "#ff0000");
    EXPECT_EQ(style.stroke, "blue");
    EXPECT_EQ(style.strokeWidth, 0.0);
    EXPECT_EQ(style.fillOpacity, 1.0);

    style = parser.ParseStyle("Fill:red;stroke-width:2.5px;fill-opacity:0.25;stroke-opacity:.5;fill-rule:evenodd;"
                              "stroke-dasharray:5, 3 ;junk;fill:green");
    EXPECT_EQ(style.fill, "green");
    EXPECT_EQ(style.strokeWidth, 2.5);
    EXPECT_EQ(style.fillOpacity, 0.25);
    EXPECT_EQ(style.strokeOpacity, 0.5);
    EXPECT_EQ(style.fillRule, "evenodd");
    EXPECT_EQ(style.strokeDashArray, (std::vector<double>{5, 3}));

    EXPECT_TRUE(parser.ParseStyle("stroke-dasharray:none").strokeDashArray.empty());
    EXPECT_TRUE(parser.ParseStyle("").fill.empty());
}

TEST(SvgPathParserTest, ViewBoxes)
{
    SvgPathParser parser;
    SvgViewBox box = parser.ParseViewBox("0 0 100");
    EXPECT_TRUE(box.valid);
    EXPECT_EQ(box.width, 100.0);
    EXPECT_EQ(box.height, 0.0);
    box = parser.ParseViewBox("-5,10 200.5 80");
    EXPECT_EQ(box.x, -5.0);
    EXPECT_EQ(box.y, 10.0);
    EXPECT_EQ(box.width, 200.5);
    EXPECT_EQ(box.height, 80.0);
    EXPECT_FALSE(parser.ParseViewBox("").valid);
}

namespace
{
std::string ThrownText(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const std::runtime_error& error)
    {
        return error.what();
    }
    return "<no exception>";
}

const char* const kSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"><rect width=\"4\"/></svg>";
} // namespace

TEST(SvgLoadPolicyTest, FilesFromFolders)
{
    ScratchFolder folder;
    folder.Write("a.svg", kSvg);
    folder.Write("broken.svg", "<svg><rect></svg>\n");
    for (const wxString& dir : {wxString(folder.Path()), wxString(folder.Path() + "/")})
    {
        auto document = FileLoadPolicy::Load("a.svg", dir);
        ASSERT_TRUE(document && document->GetRoot());
        EXPECT_EQ(document->GetRoot()->GetName(), "svg");
    }
    const std::string missingPath = folder.Path() + "/none.svg";
    EXPECT_EQ(ThrownText([&] { FileLoadPolicy::Load("none.svg", folder.Path()); }),
              "SvgRenderer: File not found at path: " + missingPath);
    const std::string parseError = ThrownText([&] { FileLoadPolicy::Load("broken.svg", folder.Path()); });
    EXPECT_EQ(parseError.rfind("SvgRenderer: Failed to parse XML from file: " + folder.Path() + "/broken.svg error: line: 1, column: ", 0), 0u)
        << parseError;
    EXPECT_NE(parseError.find("message: "), std::string::npos);
}

TEST(SvgLoadPolicyTest, FileInTheWorkingFolder)
{
    ScratchFolder folder;
    folder.Write("wd.svg", kSvg);
    const std::string previous = std::filesystem::current_path().string();
    std::filesystem::current_path(folder.Path());
    std::shared_ptr<wxXmlDocument> document;
    EXPECT_NO_THROW(document = FileLoadPolicy::Load("wd.svg", ""));
    std::filesystem::current_path(previous);
    ASSERT_TRUE(document && document->GetRoot());
}

TEST(SvgLoadPolicyTest, EntriesFromTheGraphicsArchive)
{
    ScratchFolder folder;
    folder.Write("a.svg", kSvg);
    folder.Write("bad.svg", "<svg><g></svg>");
    std::string output;
    ASSERT_EQ(RunCommand("cd '" + folder.Path() + "' && zip -q vnbase.zrc a.svg bad.svg", output), 0) << output;

    auto document = ArchiveLoadPolicy::Load("a.svg", folder.Path() + "/");
    ASSERT_TRUE(document && document->GetRoot());
    EXPECT_EQ(document->GetRoot()->GetName(), "svg");
    // Found but not well-formed: handed back without a root.
    auto bad = ArchiveLoadPolicy::Load("bad.svg", folder.Path() + "/");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->GetRoot(), nullptr);

    EXPECT_EQ(ThrownText([&] { ArchiveLoadPolicy::Load("missing.svg", folder.Path() + "/"); }),
              "SvgRenderer: File not found in archive");
    // The folder is joined to the archive name as it stands: no separator is added.
    EXPECT_EQ(ThrownText([&] { ArchiveLoadPolicy::Load("a.svg", folder.Path()); }),
              "SvgRenderer: File not found in archive");
}

namespace
{
std::string Serialized(const wxXmlDocument& document)
{
    wxStringOutputStream out;
    document.Save(out);
    return out.GetString().utf8_string();
}

// Makes the archive anew in the folder with the one entry "a.svg" of the given text.
void WriteArchive(ScratchFolder& folder, const std::string& svg)
{
    folder.Write("a.svg", svg);
    std::string output;
    ASSERT_EQ(RunCommand("cd '" + folder.Path() + "' && rm -f vnbase.zrc && zip -q vnbase.zrc a.svg", output), 0)
        << output;
}
} // namespace

// An entry read again is the entry as the archive holds it now, in a document of the caller's own.
TEST(SvgLoadPolicyTest, AnEntryReadAgainFollowsTheArchive)
{
    const std::string first = "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"4\"/></svg>";
    const std::string longer = "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"40\"/></svg>";
    struct Case
    {
        const char* what;
        const std::string* svg;   // the archive is made anew with this text, nullptr: left as it is
        const char* width;        // what the rect reads afterwards
    };
    const std::vector<Case> cases = {
        {"read again, archive unchanged", nullptr, "4"},
        {"archive made anew with a longer entry", &longer, "40"},
        {"archive made anew with an entry of the first size, file time moved on", &first, "4"},
    };

    ScratchFolder folder;
    WriteArchive(folder, first);
    const wxString dir = folder.Path() + "/";
    const std::filesystem::path archive = folder.Path() + "/vnbase.zrc";
    std::filesystem::file_time_type time = std::filesystem::last_write_time(archive);
    ArchiveLoadPolicy::Load("a.svg", dir);

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.svg)
        {
            WriteArchive(folder, *c.svg);
            // A file time that cannot equal the last one, however coarse the file system's clock.
            time += std::chrono::seconds(10);
            std::filesystem::last_write_time(archive, time);
        }
        auto one = ArchiveLoadPolicy::Load("a.svg", dir);
        ASSERT_TRUE(one && one->GetRoot() && one->GetRoot()->GetChildren());
        const std::string shown = Serialized(*one);
        EXPECT_EQ(one->GetRoot()->GetChildren()->GetAttribute("width"), c.width) << shown;

        // A change to one document reaches neither the next read nor a document read before.
        auto two = ArchiveLoadPolicy::Load("a.svg", dir);
        ASSERT_TRUE(two && two->GetRoot());
        EXPECT_NE(one.get(), two.get());
        one->GetRoot()->GetChildren()->DeleteAttribute("width");
        one->GetRoot()->AddAttribute("changed", "yes");
        EXPECT_EQ(Serialized(*two), shown);
        EXPECT_EQ(Serialized(*ArchiveLoadPolicy::Load("a.svg", dir)), shown);
    }

    // An entry of the same size at the same file time cannot be told from the one kept; once the
    // kept parses are dropped, the archive is read again.
    WriteArchive(folder, "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"5\"/></svg>");
    std::filesystem::last_write_time(archive, time);
    ArchiveLoadPolicy::Forget();
    auto afresh = ArchiveLoadPolicy::Load("a.svg", dir);
    ASSERT_TRUE(afresh && afresh->GetRoot() && afresh->GetRoot()->GetChildren());
    EXPECT_EQ(afresh->GetRoot()->GetChildren()->GetAttribute("width"), "5");

    // An archive that is gone is not read from what was kept.
    std::filesystem::remove(archive);
    EXPECT_EQ(ThrownText([&] { ArchiveLoadPolicy::Load("a.svg", dir); }), "SvgRenderer: File not found in archive");
}

namespace
{
// Makes the archive anew in the folder with the entries given, in this order.
void WriteEntries(ScratchFolder& folder, const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string names;
    for (const auto& [name, svg] : entries)
    {
        folder.Write(name, svg);
        names += " " + name;
    }
    std::string output;
    ASSERT_EQ(RunCommand("cd '" + folder.Path() + "' && rm -f vnbase.zrc && zip -q vnbase.zrc" + names, output), 0)
        << output;
}

std::string RectWidth(const std::string& entry, const wxString& dir)
{
    std::shared_ptr<wxXmlDocument> document;
    try
    {
        document = ArchiveLoadPolicy::Load(entry, dir);
    }
    catch (const std::exception& e)
    {
        return std::string("(thrown: ") + e.what() + ")";
    }
    if (!document || !document->GetRoot() || !document->GetRoot()->GetChildren())
        return "(no drawing)";
    return document->GetRoot()->GetChildren()->GetAttribute("width").utf8_string();
}

std::string Rect(const char* width)
{
    return std::string("<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"") + width + "\"/></svg>";
}
} // namespace

// Entries looked up one after the other come from the archive as it is at each look-up: a
// replaced archive's entries are found where the new file has them, however many entries of
// the one before were read, and an archive of another folder is never read for this one.
TEST(SvgLoadPolicyTest, EntriesComeFromTheArchiveAsItIsNow)
{
    ScratchFolder folder, other;
    const wxString dir = folder.Path() + "/";
    const std::filesystem::path archive = folder.Path() + "/vnbase.zrc";
    WriteEntries(folder, {{"a.svg", Rect("1")}, {"c.svg", Rect("3")}});
    WriteEntries(other, {{"a.svg", Rect("7")}, {"b.svg", Rect("8")}});
    std::filesystem::file_time_type time = std::filesystem::last_write_time(archive);

    struct Step
    {
        const char* what;
        std::vector<std::pair<std::string, std::string>> remade; // empty: the archive stays
        const char* entry;
        bool fromOther;
        std::string width; // what the entry's rect reads; empty: the entry is not found
    };
    const std::vector<Step> steps = {
        {"first entry", {}, "a.svg", false, "1"},
        {"an entry after it, same archive", {}, "c.svg", false, "3"},
        {"the same name in another folder's archive", {}, "a.svg", true, "7"},
        {"an entry only the other archive has", {}, "b.svg", false, ""},
        {"archive replaced: a new entry ahead of the others",
         {{"b.svg", Rect("20")}, {"a.svg", Rect("11")}, {"c.svg", Rect("33")}}, "b.svg", false, "20"},
        {"an entry read before, now further on in the new file", {}, "a.svg", false, "11"},
        {"the last entry of the new file", {}, "c.svg", false, "33"},
        {"archive replaced without an entry read before", {{"a.svg", Rect("12")}}, "c.svg", false, ""},
        {"the entry left", {}, "a.svg", false, "12"},
        {"the other folder's archive is still its own", {}, "b.svg", true, "8"},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        if (!step.remade.empty())
        {
            WriteEntries(folder, step.remade);
            // A file time that cannot equal the last one, however coarse the file system's clock.
            time += std::chrono::seconds(10);
            std::filesystem::last_write_time(archive, time);
        }
        const wxString from = step.fromOther ? wxString(other.Path() + "/") : dir;
        if (step.width.empty())
            EXPECT_EQ(ThrownText([&] { ArchiveLoadPolicy::Load(step.entry, from); }),
                      "SvgRenderer: File not found in archive");
        else
            EXPECT_EQ(RectWidth(step.entry, from), step.width);
    }
}

// Archives and entries of a form the kept copy of the archive does not read are read by the
// toolkit's archive reader from the file as it is now; an entry that is not there is not found
// whichever reader looks, and an archive written over in place is seen even when its size and
// modification time are those of the file read before.
TEST(SvgLoadPolicyTest, EveryFormOfArchiveIsReadAsTheFileIsNow)
{
    ScratchFolder folder;
    const wxString dir = folder.Path() + "/";
    const std::string archive = folder.Path() + "/vnbase.zrc";
    const auto remake = [&](const std::string& command) {
        std::string output;
        ASSERT_EQ(RunCommand("cd '" + folder.Path() + "' && rm -f vnbase.zrc zip.tmp && " + command, output), 0)
            << output;
    };
    folder.Write("a.svg", Rect("1"));
    folder.Write("my drawing.svg", Rect("2"));
    folder.Write("broken.svg", "<svg><rect width=\"3\"></svg>");
    folder.Write("stub.bin", std::string(300, 'x'));

    struct Case
    {
        const char* what;
        std::string command; // makes vnbase.zrc in the folder; empty: no archive at all
        const char* entry;
        bool copyReads;    // the kept copy reads the entry itself; otherwise it leaves it to the toolkit
        std::string width; // what the entry's rect reads; empty: not found
    };
    const std::vector<Case> cases = {
        {"plain archive", "zip -q vnbase.zrc a.svg broken.svg", "a.svg", true, "1"},
        {"plain archive, entry not there", "zip -q vnbase.zrc a.svg", "c.svg", false, ""},
        {"plain archive, entry not well-formed", "zip -q vnbase.zrc a.svg broken.svg", "broken.svg", true,
         "(no drawing)"},
        {"an entry named with a blank", "zip -q vnbase.zrc a.svg 'my drawing.svg'", "my drawing.svg", false, "2"},
        {"a plain entry beside it", "zip -q vnbase.zrc a.svg 'my drawing.svg'", "a.svg", true, "1"},
        {"an entry not there beside it", "zip -q vnbase.zrc a.svg 'my drawing.svg'", "c.svg", false, ""},
        {"bytes ahead of the archive", "zip -q zip.tmp a.svg broken.svg && cat stub.bin zip.tmp > vnbase.zrc",
         "a.svg", false, "1"},
        {"bytes ahead of the archive, entry not well-formed",
         "zip -q zip.tmp a.svg broken.svg && cat stub.bin zip.tmp > vnbase.zrc", "broken.svg", false,
         "(no drawing)"},
        {"bytes ahead of the archive, entry not there",
         "zip -q zip.tmp a.svg && cat stub.bin zip.tmp > vnbase.zrc", "c.svg", false, ""},
        {"not an archive", "cp stub.bin vnbase.zrc", "a.svg", false, ""},
        {"a folder in the archive's place", "mkdir vnbase.zrc", "a.svg", false, ""},
        {"no archive", "true", "a.svg", false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(archive);
        remake(c.command);
        std::string bytes;
        const archive_entries::Entry form = archive_entries::ReadEntry(archive, c.entry, bytes);
        EXPECT_EQ(form == archive_entries::Entry::Read, c.copyReads);
        if (c.width.empty())
            EXPECT_EQ(ThrownText([&] { ArchiveLoadPolicy::Load(c.entry, dir); }),
                      "SvgRenderer: File not found in archive");
        else
            EXPECT_EQ(RectWidth(c.entry, dir), c.width);
    }

    // Written over in place with an entry of the same size and the file's time put back: the file
    // is another one all the same (its change time moved on), and the drawing shown is the new one.
    std::filesystem::remove_all(archive);
    remake("zip -q -0 vnbase.zrc a.svg");
    const std::uintmax_t size = std::filesystem::file_size(archive);
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(archive);
    EXPECT_EQ(RectWidth("a.svg", dir), "1");
    folder.Write("a.svg", Rect("9"));
    std::string output;
    ASSERT_EQ(RunCommand("cd '" + folder.Path() + "' && zip -q -0 zip.tmp a.svg && cat zip.tmp > vnbase.zrc", output), 0)
        << output;
    std::filesystem::last_write_time(archive, time);
    ASSERT_EQ(std::filesystem::file_size(archive), size);
    EXPECT_EQ(RectWidth("a.svg", dir), "9");
}
