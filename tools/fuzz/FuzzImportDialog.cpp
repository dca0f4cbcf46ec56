// The reading path of the import dialog: the bytes as an exchange file of their own, and as the
// document of a project entry with a matching checksum, listed by the dialog's reader and read
// again and built as an import reads the chosen entries.
#include "groups/GroupsTestSupport.h"

#include <vnbase/mainwindow/ImportProjectsDialog.h>
#include <vnbase/project/MetaProject.h>
#include <vncommon/ChecksumCalculator.h>
#include <vnproject/BoundedInput.h>

#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>
#include <wx/zipstrm.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace
{
std::string Digest(const char* data, size_t size)
{
    wxMemoryInputStream in(data, size);
    return ChecksumCalculator::MakeChecksumCalculator(ChecksumCalculator::MD5)->CalculateChecksum(in).utf8_string();
}

std::string Archive(const char* data, size_t size)
{
    const std::string sum = Digest(data, size);
    wxMemoryOutputStream memory;
    {
        wxZipOutputStream zip(memory);
        zip.PutNextEntry("project1.dat");
        zip.Write(data, size);
        zip.PutNextEntry("checksum1.dat");
        zip.Write(sum.data(), sum.size());
        zip.Close();
    }
    std::string bytes(memory.GetLength(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// The dialog's listing (only the general data built, for the title) and the import of every
// listed entry: kept texts as the stream variant keeps them, entries read again from their file
// as the file variant reads them, each built into a data-only combined project.
void ReadAll(const std::string& archive)
{
    auto titleOf = [](const wxXmlDocument& header) {
        MetaProject project{LoggerRef()};
        return ListTitle(project, header);
    };
    for (const bool keepTexts : {true, false}) {
        wxMemoryInputStream stream(archive.data(), archive.size());
        std::vector<ImportProjectEntry> entries;
        wxString error;
        ReadProjects("project", stream, titleOf, [](const wxString&, const wxString&) {}, entries, error, keepTexts);
        for (const auto& entry : entries) {
            wxMemoryInputStream again(archive.data(), archive.size());
            MetaProject project{LoggerRef()};
            LoadListedProject(keepTexts ? nullptr : &again, "project", entry, project);
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    wxInitialize();
    // wx frees its own tables only in wxUninitialize: without it every run ends in leak reports.
    std::atexit([] { wxUninitialize(); });
    DatabaseAccess::Install(new groupstest::GroupsDatabase());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxLogNull quiet;
    const char* bytes = reinterpret_cast<const char*>(data);
    ReadAll(std::string(bytes, size));
    ReadAll(Archive(bytes, size));
    return 0;
}
