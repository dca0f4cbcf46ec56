/*
 * Writes documents through SaveToZip into an archive on disk and inspects the result with the
 * unzip tools, or byte by byte when there are no entries. The helpers form a chain: fill memory
 * streams, save the archive, list its entries and extract their bytes. Each document entry is
 * expected to be followed by an entry holding its MD5 checksum, which is recomputed from the
 * extracted bytes.
 */
#include <gtest/gtest.h>

#include <vncommon/ChecksumCalculator.h>
#include <vncommon/report/SaveToZip.h>

#include <wx/mstream.h>
#include <wx/wfstream.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace
{
std::string ChecksumOf(const std::string& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return ChecksumCalculator::MakeChecksumCalculator(ChecksumCalculator::MD5)->CalculateChecksum(in).ToStdString();
}

void Fill(wxMemoryOutputStream& stream, const std::string& bytes)
{
    stream.Write(bytes.data(), bytes.size());
}

// The inner scope closes the file before the path is returned, so the unzip commands that follow
// see the complete archive.
std::string WriteArchive(const ScratchFolder& folder, SaveToZip& writer)
{
    const std::string path = folder.File("out.zip");
    {
        wxFileOutputStream out(path);
        writer.Save(out);
        EXPECT_TRUE(out.IsOk());
    }
    return path;
}

// Entry names in archive order, as the standard unzip tool lists them.
std::vector<std::string> EntryNames(const std::string& archive)
{
    // The -Z1 option prints bare names, one per line, without header or totals, so each non-empty
    // line is an entry.
    std::string listing;
    EXPECT_EQ(RunCommand("unzip -Z1 '" + archive + "'", listing), 0);
    std::vector<std::string> names;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            names.push_back(line);
    return names;
}

// With -p the content alone goes to the output, so it can be compared byte for byte. Both names
// stand in single quotes for the shell and must not contain one themselves.
std::string EntryBytes(const std::string& archive, const std::string& entry)
{
    std::string bytes;
    EXPECT_EQ(RunCommand("unzip -p '" + archive + "' '" + entry + "'", bytes), 0);
    return bytes;
}
} // namespace

TEST(SaveToZipTest, OneDocumentWithItsChecksum)
{
    ScratchFolder folder;
    const std::string xml = "<?xml version=\"1.0\"?>\n<compounds><compound name=\"x\"/></compounds>\n";
    wxMemoryOutputStream document;
    Fill(document, xml);
    SaveToZip writer(document, "compounds", "");
    const std::string archive = WriteArchive(folder, writer);

    std::string output;
    EXPECT_EQ(RunCommand("unzip -t '" + archive + "'", output), 0) << output;
    EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"compounds1.dat", "checksum1.dat"}));
    EXPECT_EQ(EntryBytes(archive, "compounds1.dat"), xml);
    const std::string checksum = EntryBytes(archive, "checksum1.dat");
    // An MD5 value has 16 bytes, hence 32 hexadecimal digits and no trailing newline.
    EXPECT_EQ(checksum.size(), 32u);
    EXPECT_EQ(checksum, ChecksumOf(EntryBytes(archive, "compounds1.dat")));
    // A changed document no longer matches its stored checksum.
    EXPECT_NE(checksum, ChecksumOf(xml + " "));
}

TEST(SaveToZipTest, ManyDocumentsLabelsAndEmptyStreams)
{
    ScratchFolder folder;
    std::vector<std::unique_ptr<wxMemoryOutputStream>> documents;
    SaveToZip writer(std::string("doc"));
    // Eleven documents take the numbering to two digits: doc10 must follow doc9 in archive order,
    // where sorting by name would put it right after doc1.
    for (int i = 1; i <= 11; ++i)
    {
        // Streams cannot be copied, and holding them by pointer keeps each one at its address
        // while the vector grows.
        documents.push_back(std::make_unique<wxMemoryOutputStream>());
        if (i != 3) // document 3 stays empty
            Fill(*documents.back(), "content " + std::to_string(i));
        writer.AddStream(*documents.back(), i == 2 ? wxString("second document") : wxString());
    }
    const std::string archive = WriteArchive(folder, writer);

    std::string output;
    EXPECT_EQ(RunCommand("unzip -t '" + archive + "'", output), 0) << output;
    const auto names = EntryNames(archive);
    // An ASSERT, because the loop below indexes up to 21: document 11 is at 2 * 10 = 20 and its
    // checksum at 21.
    ASSERT_EQ(names.size(), 22u);
    for (int i = 1; i <= 11; ++i)
    {
        EXPECT_EQ(names[2 * (i - 1)], "doc" + std::to_string(i) + ".dat");
        EXPECT_EQ(names[2 * (i - 1) + 1], "checksum" + std::to_string(i) + ".dat");
        const std::string bytes = EntryBytes(archive, names[2 * (i - 1)]);
        EXPECT_EQ(bytes, i == 3 ? std::string() : "content " + std::to_string(i));
        // For document 3 this compares with the checksum of zero bytes, so an empty stream still
        // gets both of its entries.
        EXPECT_EQ(EntryBytes(archive, names[2 * (i - 1) + 1]), ChecksumOf(bytes));
    }
    // Only the labelled document carries an entry comment.
    std::string comments;
    // The status checked is grep's, since the semicolon discards that of the first command. The
    // -A1 option keeps the line after each match, where the comment's text is printed.
    EXPECT_EQ(RunCommand("unzip -Z -z '" + archive + "' 2>/dev/null; zipinfo -v '" + archive + "' | grep -A1 'file comment'", comments), 0);
    EXPECT_NE(comments.find("second document"), std::string::npos) << comments;
}

TEST(SaveToZipTest, NoDocumentGivesAnEmptyArchive)
{
    ScratchFolder folder;
    SaveToZip writer(std::string("compounds"));
    const std::string archive = WriteArchive(folder, writer);
    const std::string bytes = ReadFileText(archive);
    // That record is 22 bytes long when the archive has no comment, so this size leaves no room
    // for an entry.
    ASSERT_EQ(bytes.size(), 22u); // end-of-central-directory record only
    EXPECT_EQ(bytes.substr(0, 4), std::string("PK\x05\x06", 4));
}
