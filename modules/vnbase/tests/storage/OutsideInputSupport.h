/*
 * Builds exchange files in memory, writes them to temporary zip archives and feeds them to the
 * import dialog or to the direct import. A test usually exports a document, may alter one part of
 * it, pairs it with its digest in an archive, and then compares what the import accepted or the
 * errors it gave. The display, locale and database shutdown are handled once per test program, by
 * an environment that a test source has to register. The helpers use the open databases, so a test
 * sets up its catalogue and project database first.
 */
#pragma once

// What the tests of files from outside share: the toolkit they need, exchange files written on the
// fly, an exported step, and the import dialog and the direct import over data-only steps.

#include "StorageTestSupport.h"

#include <vnbase/updates/CheckUpdates.h>
#include <vnbase/exchange/ExchangeFiles.h>
#include <pagesupport/FixedPaths.h>
#include <vnbase/mainwindow/ImportProjectsDialog.h>
#include <vnbase/environment/UiHooks.h>
#include <vnbase/updates/UpdateSignature.h>
#include <vncommon/ChecksumCalculator.h>
#include <vncommon/ReplacingFile.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vndbcrypt/CipherVfs.h>
#include <vnproject/BoundedInput.h>
#include <vnproject/DetailData.h>
#include <vnproject/ModuleBase.h>
#include <vnproject/ProjectData.h>
#include <vnproject/XmlText.h>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <guitest/Toolkit.h>
#include <wx/app.h>
#include <wx/checklst.h>
#include <wx/datetime.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/mstream.h>
#include <wx/textctrl.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>
#include <wx/zipstrm.h>
#include <wx/zstream.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace outside_input {

using namespace storage_test;
namespace fs = std::filesystem;

class ToolkitEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // A failed assertion leaves SetUp at once, so wxTheApp is not touched when the toolkit did
        // not start.
        ASSERT_TRUE(guitest::StartToolkit("vnbase_outside_input_tests")) << "the display cannot be reached";
        ASSERT_TRUE(wxTheApp->CallOnInit());
        wxInitAllImageHandlers();
        // Set after the toolkit and the application have started, so that a locale chosen during
        // startup does not stay: under "C" the runtime writes 12.5 with a point, not a comma.
        std::setlocale(LC_ALL, "C");
        ui::SetMessageBoxHandler([](const wxString&, const wxString&, long, wxWindow*) { return int(wxID_OK); });
    }
    void TearDown() override
    {
        MasterDatabase::CloseDB();
        ProjectDatabase::Close();
        guitest::StopToolkit(true);
    }
};

inline std::string Digest(const std::string& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return ChecksumCalculator::MakeChecksumCalculator(ChecksumCalculator::MD5)->CalculateChecksum(in).utf8_string();
}

using Entries = std::vector<std::pair<std::string, std::string>>;

// The path depends only on the name and the process id, so a second call with the same name
// overwrites the first archive; a test can change a listed file that way. Entries keep the order
// given, and the caller removes the file.
inline fs::path WriteZip(const std::string& name, const Entries& entries)
{
    const fs::path path = fs::temp_directory_path() / ("vn_outside_" + name + "_" + std::to_string(::getpid()));
    wxFFileOutputStream file(path.string(), "wb");
    wxZipOutputStream zip(file, -1, wxConvUTF8);
    for (const auto& [entry, bytes] : entries) {
        zip.PutNextEntry(wxString::FromUTF8(entry));
        zip.Write(bytes.data(), bytes.size());
    }
    // Closing the zip writes its central directory into the file stream, so it has to come before
    // the file is closed.
    zip.Close();
    file.Close();
    return path;
}

// One reverse-osmosis step whose feed flow (a number detail of the module) is 12.5, as an export
// writes it.
inline std::string ExportedDocument(const std::string& number)
{
    MetaProject project{LoggerRef()};
    project.SetText("project/prj.no", wxString::FromUTF8(number));
    project.SetText("project/prj.title", "Imported");
    ModuleProjectHandle step = MarkedStep("RO", 1);
    // The pointer belongs to the step's details, so the value is set before the step is moved into
    // the project.
    DetailData* flow = step->GetProjectData()->GetDetails().TryGetDetail("project/qbrutto");
    EXPECT_NE(flow, nullptr);
    if (flow)
        flow->SetValue(12.5);
    project.InsertProductWaterProject(std::move(step));
    wxMemoryOutputStream out;
    project.SaveToXmlDocument().Save(out, 2);
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    // A new step's waters are sampled today; the document is dated on one fixed day so that
    // what is stored from it does not change with the day the tests run.
    const std::string today = wxDateTime::Today().FormatISODate().utf8_string();
    // Both dates have ten characters, so the text keeps its length. Searching on from at + 1 also
    // ends the loop on a day when today is itself the fixed date; searching from at would find the
    // same place forever.
    for (std::size_t at = bytes.find(today); at != std::string::npos; at = bytes.find(today, at + 1))
        bytes.replace(at, today.size(), "2026-12-30");
    return bytes;
}

inline std::string Replaced(std::string text, const std::string& what, const std::string& by)
{
    // Only the first occurrence is replaced. A missing one fails the test, since the unaltered
    // text returned would otherwise pass for the altered case.
    const std::size_t at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    if (at != std::string::npos)
        text.replace(at, what.size(), by);
    return text;
}

// The import dialog over data-only steps, as the main window opens it for dropped files.
class Dialog {
public:
    Dialog()
        : m_dialog(m_paths, m_information, m_allocator, LoggerRef(), 1, std::make_unique<wxString>("project"), nullptr,
                   18000, "Import projects")
    {
    }
    ~Dialog() { m_dialog.Destroy(); }
    ImportProjectsDialogFile& operator*() { return m_dialog; }
    ImportProjectsDialogFile* operator->() { return &m_dialog; }

    void Press(int id)
    {
        // The event is handled before Press returns, without a modal loop, so a test can read the
        // log or the entries right after it.
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(m_dialog.FindWindow(id));
        m_dialog.GetEventHandler()->ProcessEvent(click);
    }

    std::string LoadErrors() const
    {
        // Every error ends with a line break, so the result is empty exactly when there are no
        // errors.
        std::string all;
        for (const wxString& e : m_dialog.GetLoadErrors())
            all += e.utf8_string() + "\n";
        return all;
    }

private:
    // Members are built in this order and destroyed in reverse: the dialog is given the three
    // above it, so it must stay last.
    testpaths::FixedPaths m_paths;
    VtModuleInformation m_information;
    DataOnlyProjectAllocator m_allocator;
    ImportProjectsDialogFile m_dialog;
};

inline exchange::ImportResult ImportDirectly(const fs::path& file)
{
    return exchange::ImportFile(file.string(), 1, [] { return MetaProject(LoggerRef()); });
}

inline std::string Errors(const exchange::ImportResult& result)
{
    std::string all;
    for (const wxString& e : result.errors)
        all += e.utf8_string() + "\n";
    return all;
}

} // namespace outside_input
