// Commands of the main window that other windows or the project list start: a product a page
// asks for, and the export of projects with the names it proposes.
#include "FrameFixture.h"

#include <vnbase/exchange/ExchangeFiles.h>
#include <vnbase/mainwindow/AskOpenActionDialog.h>
#include <vnbase/mainwindow/ImportProjectsDialog.h>
#include <vnbase/project/MetaProject.h>
#include <vnbase/mainwindow/ProdivoPanel.h>
#include <vnbase/mainwindow/ProjectListView.h>
#include <vnbase/environment/UiHooks.h>
#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vnbase/projectwindow/ProjectFrame.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/app/Events.h>
#include <vndb/ProjectDatabase.h>

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/log.h>
#include <wx/textctrl.h>
#include <wx/wfstream.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>
#include <wx/zstream.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>

using namespace frametest;

namespace {

// Records what the toolkit's error log would show in a box.
class ErrorLog : public wxLog {
public:
    std::vector<wxString> errors;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo&) override
    {
        if (level <= wxLOG_Error)
            errors.push_back(message);
    }
};

// A combined project stored under this number and title in folder 1.
void StoreProject(ZuvuvuzMainFrame* frame, const wxString& number, const wxString& title)
{
    MetaProject project = frame->MakeMetaProject();
    project.SetText("project/prj.no", number);
    project.SetText("project/prj.title", title);
    ASSERT_TRUE(project.Save(1, false));
}

std::string FileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<wxString> EntryNames(const fs::path& path)
{
    std::vector<wxString> names;
    wxFFileInputStream file(path.string(), "rb");
    wxZipInputStream zip(file);
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry()))
        names.push_back(entry->GetName());
    return names;
}

// `text` as the project database stores documents: zlib-compressed.
std::string Compressed(const std::string& text)
{
    wxMemoryOutputStream memory;
    {
        wxZlibOutputStream zlib(memory, wxZ_DEFAULT_COMPRESSION, wxZLIB_ZLIB);
        zlib.Write(text.data(), text.size());
    }
    std::string bytes(memory.GetSize(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

struct FileDialogCall {
    wxString title;
    wxString folder;
    wxString file;
};

} // namespace

class MainWindowCommands : public FrameFixture {
protected:
    void TearDown() override
    {
        ui::SetFileDialogHandler({});
        FrameFixture::TearDown();
    }
};

// The frame answers its commands and notices from its own event table: run-time bindings on it
// are only those of the Windows menu's entries, which the menu makes as project windows open.
TEST_F(MainWindowCommands, OnlyTheWindowsMenuEntriesAreBoundAtRunTime)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    wxMenu* windows = frame->GetMenuBar()->GetMenu(2);
    size_t cookie = 0;
    for (const wxDynamicEventTableEntry* e = frame->GetFirstDynamicEntry(cookie); e;
         e = frame->GetNextDynamicEntry(cookie)) {
        EXPECT_EQ(e->m_eventType, wxEVT_MENU) << "event type " << e->m_eventType << ", id " << e->m_id;
        EXPECT_NE(windows->FindItem(e->m_id), nullptr) << "event type " << e->m_eventType << ", id " << e->m_id;
    }
}

// A page asks for a product: the main window comes up maximised with the product information in
// front, searching the text with the catalogue's spelling of product codes ("SP112" is written
// "SP 112" there).
TEST_F(MainWindowCommands, AProductAskedForIsSearchedAsTheCatalogueWritesItsCode)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    ProdivoPanel* panel = frame->GetProdivoPanel();
    ASSERT_NE(panel, nullptr);
    wxAuiNotebook* notebook = frame->GetNotebook();
    const int productPage = notebook->GetPageIndex(panel);
    ASSERT_NE(productPage, wxNOT_FOUND);

    struct Case {
        const char* asked;
        const char* searched;
    };
    const Case cases[] = {
        {"SP112", "SP 112"},   {"M600", "M 600"},       {"MP500", "MP 500"},
        {"S20", "S 20"},       {"ABS100", "ABS 100"},   {"sp112", "sp112"},
        {"Chelate AMP", "Chelate AMP"}, {"SP112/MP500 x", "SP 112/MP 500 x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        notebook->SetSelection(productPage == 0 ? 1 : 0);
        // Out of the way, as a minimised window is: the request brings it back maximised.
        frame->Hide();
        frame->Maximize(false);
        Pump();
        wxCommandEvent ask(vtSHOWPRODUCTINPRODIVO_EVENT, wxID_ANY);
        ask.SetString(c.asked);
        frame->GetEventHandler()->ProcessEvent(ask);
        Pump();
        EXPECT_EQ(panel->GetNameFilter()->GetValue(), c.searched);
        EXPECT_EQ(notebook->GetSelection(), productPage);
        EXPECT_TRUE(frame->IsMaximized());
    }
    frame->Show();
}

// The export of one selected project proposes its number and title as they can stand in a file
// name, or "ZuvuvuzProject" and its id when nothing of them can; several projects get the time.
TEST_F(MainWindowCommands, ExportProposesTheProjectsNameOrItsIdAndTheTimeForSeveral)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    struct Case {
        const char* number;
        const char* title;
        wxString proposed; // with %d for the project's id
    };
    const Case cases[] = {
        {"K/1", "Plant:A", "K 1 Plant A.vxf"},
        {"//", "**", "ZuvuvuzProject%d.vxf"},
        {"R-2", "Pilot", "R-2 Pilot.vxf"},
    };
    for (const Case& c : cases)
        StoreProject(frame, c.number, c.title);
    frame->RefreshProjectList();
    ProjectListView* list = frame->GetProjectList();
    ASSERT_EQ(list->GetRowCount(), 3);

    std::vector<FileDialogCall> calls;
    ui::SetFileDialogHandler([&](wxWindow*, const wxString& title, const wxString& folder, const wxString& file,
                                 const wxString&, long) {
        calls.push_back({title, folder, file});
        return wxString(); // cancelled: nothing is written
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        int row = -1;
        for (int r = 0; r < list->GetRowCount(); ++r)
            if (list->GetProjectDescription(r).projectNo == c.number)
                row = r;
        ASSERT_GE(row, 0);
        const ProjectDescription d = list->GetProjectDescription(row);
        for (long i = 0; i < list->GetItemCount(); ++i)
            list->Select(i, i == row);
        calls.clear();
        m_messages.clear();
        Menu(frame, 10011);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].file, wxString::Format(c.proposed, d.pid));
        EXPECT_EQ(calls[0].title, wxString("Choose a Zuvuvuz Exchange File for Export of Project ") + c.number);
        EXPECT_TRUE(m_messages.empty()) << LastMessage();

        // The single-project export proposes the same name.
        calls.clear();
        frame->ExportSelectedProject(row);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].file, wxString::Format(c.proposed, d.pid));
        EXPECT_EQ(calls[0].title, wxString("Choose a Zuvuvuz Exchange File for Export of Project ") + c.number);
    }

    // Several: the current time in the name, and the title for several projects.
    for (long i = 0; i < list->GetItemCount(); ++i)
        list->Select(i, true);
    calls.clear();
    Menu(frame, 10011);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].file.StartsWith("ZuvuvuzProjects_")) << calls[0].file;
    EXPECT_TRUE(calls[0].file.EndsWith(".vxf")) << calls[0].file;
    EXPECT_EQ(calls[0].file.length(), wxString("ZuvuvuzProjects_2026-12-28_08-00-00.vxf").length()) << calls[0].file;
    EXPECT_EQ(calls[0].title, "Choose a Zuvuvuz Exchange File for Export of selected Projects");

    // No row: the single-project export says so and asks nothing.
    calls.clear();
    m_messages.clear();
    frame->ExportSelectedProject(-1);
    EXPECT_TRUE(calls.empty());
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0], "Export projects: No project selected.");
}

// The single-project export of a combined project: the project model has no module project under
// the combined project's id, so the error log names the project and no file is written.
TEST_F(MainWindowCommands, TheSingleProjectExportNamesAProjectItCannotLoad)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    StoreProject(frame, "Q-9", "Quiet");
    frame->RefreshProjectList();
    ASSERT_EQ(frame->GetProjectList()->GetRowCount(), 1);
    const ProjectDescription d = frame->GetProjectList()->GetProjectDescription(0);
    const fs::path target = m_root / "single.vxf";
    ui::SetFileDialogHandler([&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&, long) {
        return wxString(target.string());
    });
    auto* log = new ErrorLog;
    wxLog* previous = wxLog::SetActiveTarget(log);
    m_messages.clear();
    frame->ExportSelectedProject(0);
    wxLog::SetActiveTarget(previous);
    const std::vector<wxString> errors = log->errors;
    delete log;
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Unable to load project from database for export:\n" + d.InfoString());
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(m_messages.empty()) << LastMessage();
}

// The commands that act on one project refuse a selection of two with the same box under their
// own caption, and a project that cannot be deleted is named by number, date and title.
TEST_F(MainWindowCommands, OneProjectCommandsRefuseTwoAndADeleteFailureNamesTheProject)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    StoreProject(frame, "A-1", "First");
    StoreProject(frame, "A-2", "Second");
    frame->RefreshProjectList();
    ProjectListView* list = frame->GetProjectList();
    ASSERT_EQ(list->GetRowCount(), 2);

    struct Case {
        // 0: the frame's own operation with the caption; -1: the frame's removal of a reference,
        // as the list view asks for it, which removes nothing
        int command;
        const char* caption;
    };
    const Case cases[] = {
        {10005, "Open the selected project"},
        {10006, "Copy the selected project to a new project"},
        {10009, "Print the selected project as PDF"},
        {10012, "Remove the selected project reference from this folder"},
        {-1, "Remove the selected project reference from this folder"},
        {0, "Any caption"},
    };
    const int first = list->GetProjectDescription(0).pid;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        list->Select(0);
        list->Select(1);
        m_messages.clear();
        if (c.command == 0) {
            frame->DisplayInvalidMultiselectionWarning(c.caption);
        } else if (c.command == -1) {
            const int references = frame->GetProjectReferenceCount(first);
            EXPECT_FALSE(frame->RemoveProjectReference(first));
            EXPECT_EQ(frame->GetProjectReferenceCount(first), references);
        } else {
            wxCommandEvent command(wxEVT_MENU, c.command);
            frame->GetEventHandler()->ProcessEvent(command);
        }
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_EQ(m_messages[0], wxString(c.caption) + ": Please select a single project");
        EXPECT_TRUE(frame->GetProjectWindows().empty());
    }

    ProjectDescription d;
    d.projectNo = "A-7";
    d.title = "Plant";
    d.projectDate = wxDateTime(5, wxDateTime::Mar, 2025);
    EXPECT_EQ(frame->BuildProjectInfoString(d), "A-7 / 2025-03-05 / Plant");
    d.projectDate = wxDateTime();
    EXPECT_EQ(frame->BuildProjectInfoString(d), "A-7 /  / Plant");

    auto* log = new ErrorLog;
    wxLog* previous = wxLog::SetActiveTarget(log);
    d.projectDate = wxDateTime(5, wxDateTime::Mar, 2025);
    frame->DisplayProjectDeleteError(d);
    wxLog::SetActiveTarget(previous);
    const std::vector<wxString> errors = log->errors;
    delete log;
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Unable to delete project:\nA-7 / 2025-03-05 / Plant");
}

// A project whose stored document cannot be read is not deleted: its steps' rows are not known,
// and its header row and folder links alone would leave them behind. The delete error names it,
// once for each such project, and the sound projects of the same command are deleted. A document
// that reads but holds no structure names no steps: that project is deleted like a sound one.
TEST_F(MainWindowCommands, AProjectThatCannotBeReadIsKeptAndNamedWhileTheOthersAreDeleted)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    ProjectListView* list = frame->GetProjectList();
    struct Case {
        const char* what;
        std::vector<const char*> sound;
        std::vector<const char*> damaged;
        std::string blob; // what the damaged projects' stored documents are made
        bool remember;    // the question is answered once for all
        bool readable = false; // the blob reads: the damaged projects are deleted too, unnamed
    };
    const Case cases[] = {
        {"alone", {}, {"B-1"}, "not a document", false},
        {"with a sound one", {"C-1"}, {"C-2"}, "not a document", false},
        {"cut off after compression, answered for all", {"D-1", "D-3"}, {"D-2"},
         Compressed("<?xml version=\"1.0\"?><zuvuvuz><metaproject id=\"1\"><details/><structure>"
                    "<project id=\"7\" mtype=\"RO\">"),
         true},
        {"two damaged, answered for all", {"E-2"}, {"E-1", "E-3"}, "<zuvuvuz><metaproject", true},
        {"read but without structure", {"F-1"}, {"F-2"},
         Compressed("<?xml version=\"1.0\"?><zuvuvuz><metaproject id=\"1\"><details/></metaproject></zuvuvuz>"),
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto* group : {&c.sound, &c.damaged})
            for (const char* number : *group)
                StoreProject(frame, number, "Delete");
        frame->RefreshProjectList();
        std::vector<ProjectDescription> damaged;
        for (const char* number : c.damaged) {
            const long row = RowOf(list, number);
            ASSERT_GE(row, 0);
            damaged.push_back(list->GetProjectDescription(static_cast<int>(row)));
            ProjectDatabase::InsertIntoMetaProjectsData(damaged.back().pid, c.blob.data(),
                                                        static_cast<std::int32_t>(c.blob.size()));
        }
        std::vector<int> soundIds;
        for (const char* number : c.sound)
            soundIds.push_back(list->GetProjectDescription(static_cast<int>(RowOf(list, number))).pid);
        for (long i = 0; i < list->GetItemCount(); ++i)
            list->Select(i, false);
        for (const auto* group : {&c.sound, &c.damaged})
            for (const char* number : *group)
                list->Select(RowOf(list, number), true);

        int asked = 0;
        ui::SetCheckedQuestionHandler([&](const wxString&, const wxString&, const wxString&, wxWindow*) {
            ++asked;
            return ui::CheckedAnswer{wxID_YES, c.remember};
        });
        auto* log = new ErrorLog;
        wxLog* previous = wxLog::SetActiveTarget(log);
        m_messages.clear();
        Menu(frame, 10008);
        wxLog::SetActiveTarget(previous);
        // Reloading the list names each unreadable project as well; only the delete errors count here.
        std::vector<wxString> errors;
        for (const wxString& e : log->errors)
            if (e.StartsWith("Unable to delete project:"))
                errors.push_back(e);
        delete log;

        EXPECT_EQ(asked, c.remember ? 1 : static_cast<int>(c.sound.size() + c.damaged.size()));
        std::vector<wxString> expected;
        for (const ProjectDescription& d : damaged)
            if (!c.readable)
                expected.push_back("Unable to delete project:\n" + d.InfoString());
        std::sort(errors.begin(), errors.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(errors, expected);
        EXPECT_TRUE(m_messages.empty()) << LastMessage();
        for (const ProjectDescription& d : damaged) {
            EXPECT_EQ(ProjectDatabase::MetaProjectIdExists(d.pid), !c.readable) << d.projectNo;
            EXPECT_EQ(RowOf(list, d.projectNo) >= 0, !c.readable) << d.projectNo << " listed";
        }
        for (std::size_t k = 0; k < c.sound.size(); ++k) {
            EXPECT_FALSE(ProjectDatabase::MetaProjectIdExists(soundIds[k])) << c.sound[k];
            EXPECT_EQ(RowOf(list, c.sound[k]), -1) << c.sound[k];
        }
    }
}

// An export of three projects whose second cannot be read (its stored document is damaged) names
// that project before it replaces anything: kept, the earlier
// file stays byte for byte; skipped, the file holds the other two under their own numbers. In
// German the question and what the export says after it are German.
TEST_F(MainWindowCommands, AnExportWithAProjectThatCannotBeLoadedAsksBeforeItReplacesTheEarlierFile)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    for (const char* number : {"X-1", "X-2", "X-3"})
        StoreProject(frame, number, "Export");
    frame->RefreshProjectList();
    ProjectListView* list = frame->GetProjectList();
    std::vector<long> rows;
    for (const char* number : {"X-1", "X-2", "X-3"})
        rows.push_back(RowOf(list, number));
    ASSERT_EQ(std::count(rows.begin(), rows.end(), -1), 0);
    const ProjectDescription gone = list->GetProjectDescription(static_cast<int>(rows[1]));
    const std::string garbage = "not a document";
    ProjectDatabase::InsertIntoMetaProjectsData(gone.pid, garbage.data(), static_cast<std::int32_t>(garbage.size()));
    // The three are selected (again after a language switch, which lists the projects anew).
    const auto select = [&] {
        for (long i = 0; i < list->GetItemCount(); ++i)
            list->Select(i, false);
        for (const char* number : {"X-1", "X-2", "X-3"})
            list->Select(RowOf(list, number), true);
    };
    select();

    const fs::path target = m_root / "earlier.vxf";
    const std::string earlier("an earlier export\0\x01", 19);
    ui::SetFileDialogHandler([&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&, long) {
        return wxString(target.string());
    });
    // The question and what follows it in the language the user chose.
    struct Language {
        const char* code;
        const char* caption;
        const char* failed;
        const char* question;
        const char* kept;
        const char* written;
    };
    const Language english{"en_GB", "Export projects", "The export of the following projects failed:",
                           "Do you want to export the other projects without them?\n"
                           "An earlier file of that name will be replaced.",
                           "The export file was not written.", "The other projects have been exported to file:\n\n"};
    const Language german{"de_DE", "Projekte exportieren", "Der Export folgender Projekte ist fehlgeschlagen:",
                          "Möchten Sie die übrigen Projekte ohne sie exportieren?\n"
                          "Eine frühere Datei dieses Namens wird ersetzt.",
                          "Die Exportdatei wurde nicht geschrieben.",
                          "Die übrigen Projekte wurden exportiert in die Datei:\n\n"};
    struct Case {
        const char* what;
        const Language& language;
        int answer;
        std::vector<wxString> entries; // none: the earlier file is kept
    };
    const Case cases[] = {
        {"kept", english, wxNO, {}},
        {"skipped", english, wxYES, {"project1.dat", "checksum1.dat", "project3.dat", "checksum3.dat"}},
        {"kept, in German", german, wxNO, {}},
        {"skipped, in German", german, wxYES, {"project1.dat", "checksum1.dat", "project3.dat", "checksum3.dat"}},
    };
    const char* language = "en_GB";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (std::string(c.language.code) != language) {
            language = c.language.code;
            ui::SetModalDialogHandler([&](wxDialog& dialog) { return ChooseLanguage(dialog, language); });
            Menu(frame, wxID_PREFERENCES);
            ui::SetModalDialogHandler({});
            Pump();
            select();
        }
        const wxString caption = wxString::FromUTF8(c.language.caption) + ": ";
        const wxString failed = caption + wxString::FromUTF8(c.language.failed) + "\n\n" + gone.InfoString() + "\n\n";
        const wxString ending = wxString::FromUTF8(c.entries.empty() ? c.language.kept : c.language.written);
        std::ofstream(target, std::ios::binary) << earlier;
        std::vector<wxString> boxes;
        std::vector<std::string> beforeAnswer;
        ui::SetMessageBoxHandler([&](const wxString& m, const wxString& caption, long style, wxWindow*) {
            boxes.push_back(caption + ": " + m);
            beforeAnswer.push_back(FileBytes(target));
            return (style & wxYES_NO) ? c.answer : int(wxOK);
        });
        Menu(frame, 10011);
        Pump();
        ASSERT_EQ(boxes.size(), 2u) << boxes.front();
        EXPECT_EQ(boxes[0], failed + wxString::FromUTF8(c.language.question));
        EXPECT_EQ(beforeAnswer[0], earlier) << "replaced before the user was asked";
        EXPECT_TRUE(boxes[1].StartsWith(failed)) << boxes[1];
        EXPECT_NE(boxes[1].Find(ending), wxNOT_FOUND) << boxes[1];
        if (c.entries.empty())
            EXPECT_EQ(FileBytes(target), earlier);
        else
            EXPECT_EQ(EntryNames(target), c.entries);
        std::size_t beside = 0;
        for (const auto& entry : fs::directory_iterator(m_root))
            beside += entry.path().extension() == ".tmp" ? 1 : 0;
        EXPECT_EQ(beside, 0u);
    }
}

// Files dropped on the project list: when they hold no project, nothing but "No projects found
// for import!" is said (no reasons, no import dialog); a file with projects opens the dialog
// listing them.
TEST_F(MainWindowCommands, DroppedFilesWithoutProjectsAreSaidToHoldNone)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    StoreProject(frame, "DR-1", "Dropped");
    frame->RefreshProjectList();
    wxArrayLong rows;
    rows.Add(0);
    const fs::path good = m_root / "good.vxf";
    wxString failed;
    ASSERT_TRUE(frame->SaveProjectsToFile(rows, good.string(), failed)) << failed;
    const fs::path damaged = m_root / "damaged.vxf";
    std::ofstream(damaged, std::ios::binary) << "not an exchange file";

    std::vector<wxString> listed;
    int dialogs = 0;
    ui::SetModalDialogHandler([&](wxDialog& dialog) {
        ++dialogs;
        if (auto* import = dynamic_cast<ImportProjectsDialog*>(&dialog))
            for (const auto& entry : import->GetEntries())
                listed.push_back(entry.title);
        return int(wxID_CANCEL);
    });
    struct Case {
        std::vector<fs::path> files;
        bool dialog;
    };
    const Case cases[] = {{{}, false}, {{damaged}, false}, {{m_root / "missing.vxf"}, false}, {{damaged, good}, true}};
    for (const Case& c : cases) {
        wxArrayString files;
        for (const fs::path& f : c.files)
            files.Add(wxString(f.string()));
        SCOPED_TRACE(wxJoin(files, ';').utf8_string());
        frame->SetDroppedProjectFiles(files);
        m_messages.clear();
        dialogs = 0;
        listed.clear();
        // As the drop target sends it.
        wxCommandEvent dropped(wxEVT_BUTTON, 10021);
        frame->GetEventHandler()->ProcessEvent(dropped);
        Pump();
        if (c.dialog) {
            EXPECT_EQ(dialogs, 1);
            EXPECT_TRUE(m_messages.empty()) << LastMessage();
            ASSERT_EQ(listed.size(), 1u);
            EXPECT_TRUE(listed[0].StartsWith("DR-1 / ")) << listed[0];
        } else {
            EXPECT_EQ(dialogs, 0);
            EXPECT_EQ(m_messages, std::vector<wxString>{"Import message: No projects found for import!"});
        }
    }
    ui::SetModalDialogHandler({});
}

// The frame opens no project window while it holds 24 direct child windows (its tool bar, status
// bar and notebook among them): New says so and opens none; with one child fewer it opens one.
TEST_F(MainWindowCommands, NewOpensNoProjectWindowWhileTheFrameHoldsTwentyFourChildWindows)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    std::vector<wxWindow*> fillers;
    while (frame->GetChildren().GetCount() < 24)
        fillers.push_back(new wxWindow(frame, wxID_ANY, wxDefaultPosition, wxSize(1, 1)));
    const std::size_t windows = frame->GetProjectWindows().size();
    m_messages.clear();
    Menu(frame, 10002);
    Pump();
    EXPECT_EQ(frame->GetProjectWindows().size(), windows);
    EXPECT_EQ(m_messages,
              std::vector<wxString>{"Too many open projects: Please close a project before opening another one."});
    ASSERT_FALSE(fillers.empty());
    fillers.back()->Destroy();
    Pump();
    m_messages.clear();
    Menu(frame, 10002);
    Pump();
    EXPECT_EQ(frame->GetProjectWindows().size(), windows + 1);
    EXPECT_TRUE(m_messages.empty()) << LastMessage();
}

// The frame's modal service dialogs go when they close: a dialog kept as a child of the frame
// would take the place of a project window, until after enough of them New and Open refused
// with no project open.
TEST_F(MainWindowCommands, ServiceDialogsLeaveNoChildWindowOfTheFrameBehind)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    Pump();
    int shown = 0;
    ui::SetModalDialogHandler([&](wxDialog&) {
        ++shown;
        return int(wxID_CANCEL);
    });
    const std::pair<int, const char*> commands[] = {{10087, "support request"},
                                                    {wxID_ABOUT, "about"},
                                                    {wxID_PREFERENCES, "preferences"},
                                                    {10010, "import"}};
    for (const auto& [id, name] : commands) {
        SCOPED_TRACE(name);
        const std::size_t before = frame->GetChildren().GetCount();
        shown = 0;
        for (int round = 0; round < 3; ++round) {
            Menu(frame, id);
            Pump();
        }
        EXPECT_EQ(shown, 3);
        EXPECT_EQ(frame->GetChildren().GetCount(), before);
    }
    ui::SetModalDialogHandler({});
}

namespace {

// The message-flag words every step of a combined project stores, as 32 bits each.
std::vector<std::uint32_t> FlagWords(const MetaProject& project)
{
    std::vector<std::uint32_t> words;
    for (const MetaProject::Route& route : project.GetRoutes())
        for (const char* key : {"project/msg.flags.1", "project/msg.flags.2"})
            if (const DetailData* d = project.GetProject(route)->FindDetail(key))
                words.push_back(static_cast<std::uint32_t>(d->GetLongValue()));
    return words;
}

} // namespace

// Every sample with every message of its modules active (a word with bit 31 set among them) is
// stored, exported and imported again: each step of each imported project stores the words to
// the last bit.
TEST_F(MainWindowCommands, EverySampleWithEveryMessageActiveIsImportedAgainToTheLastBit)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    RestoreSamples(frame);
    Pump();
    std::vector<exchange::ExportItem> items;
    std::vector<std::vector<std::uint32_t>> expected;
    bool topBit = false;
    const int end = ProjectDatabase::GetNextMetaProjectId();
    for (int pid = 1; pid < end; ++pid) {
        if (!ProjectDatabase::MetaProjectIdExists(pid))
            continue;
        SCOPED_TRACE(pid);
        MetaProject project = frame->MakeMetaProject();
        ASSERT_TRUE(project.LoadFromDatabase(pid));
        for (const MetaProject::Route& route : project.GetRoutes()) {
            Project* step = project.GetProject(route);
            for (unsigned word = 0; word < 2; ++word)
                step->SetMsgFlag(0xFFFFFFFFL, word);
            step->LoadMessageFlags();
        }
        // The save writes each module's words into its details.
        ASSERT_TRUE(project.Save(1, false));
        expected.push_back(FlagWords(project));
        for (std::uint32_t word : expected.back())
            topBit = topBit || (word & 0x80000000u) != 0;
        items.push_back({pid, project.GetText("project/prj.no")});
    }
    ASSERT_GE(items.size(), 3u) << "the samples were restored";
    EXPECT_TRUE(topBit) << "no sample holds a word with bit 31 set";

    const fs::path file = m_root / "all-messages.vxf";
    wxString failed;
    // Written and read back as stored: the steps' data alone (opened with its module, the
    // softening step shows and exports the messages of the design it makes again).
    ASSERT_TRUE(exchange::SaveProjectsToFile(items, file.string(), failed, LoggerRef())) << failed;
    const int first = ProjectDatabase::GetNextMetaProjectId();
    const exchange::ImportResult again = exchange::ImportFile(file.string(), 1, [] { return MetaProject(LoggerRef()); });
    ASSERT_TRUE(again.errors.empty()) << again.errors.front();
    ASSERT_EQ(again.imported, static_cast<int>(items.size()));
    size_t k = 0;
    for (int pid = first; pid < ProjectDatabase::GetNextMetaProjectId() && k < items.size(); ++pid) {
        if (!ProjectDatabase::MetaProjectIdExists(pid))
            continue;
        SCOPED_TRACE(items[k].info);
        // Read as stored: the steps' data without their modules.
        MetaProject imported{LoggerRef()};
        ASSERT_TRUE(imported.LoadFromDatabase(pid));
        EXPECT_EQ(imported.GetText("project/prj.no"), items[k].info);
        EXPECT_EQ(FlagWords(imported), expected[k]);
        ++k;
    }
    EXPECT_EQ(k, items.size());
}

// A project calculated with older master data ("U") asks what to do before it opens, with the
// warning picture of the graphics archive beside the centred text and its four actions; Copy asks
// as well, Upgrade stores the project upgraded and then opens a copy, Cancel opens nothing.
TEST_F(MainWindowCommands, AProjectOfOlderMasterDataAsksBeforeItOpens)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    {
        AskOpenActionDialog dialog(frame, 10210, "Choose action to perform on project", wxDefaultPosition,
                                   wxSize(400, 300), wxCAPTION);
        wxStaticBitmap* picture = nullptr;
        wxStaticText* text = nullptr;
        std::vector<std::pair<int, wxString>> buttons;
        for (wxWindow* child : dialog.GetChildren()) {
            if (auto* b = dynamic_cast<wxStaticBitmap*>(child))
                picture = b;
            else if (auto* t = dynamic_cast<wxStaticText*>(child))
                text = t;
            else if (auto* button = dynamic_cast<wxButton*>(child))
                buttons.emplace_back(button->GetId(), button->GetLabel());
        }
        ASSERT_NE(picture, nullptr);
        const wxBitmap archived = ImageLoader::LoadBitmapResource("/emblem-important.png");
        ASSERT_TRUE(archived.IsOk()) << "the archive holds the dialog's picture";
        const wxImage shown = picture->GetBitmap().ConvertToImage(), expected = archived.ConvertToImage();
        ASSERT_EQ(shown.GetSize(), wxSize(32, 32));
        EXPECT_TRUE(std::equal(shown.GetData(), shown.GetData() + 32 * 32 * 3, expected.GetData()))
            << "the stock warning picture is shown instead of the archive's";
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->HasFlag(wxALIGN_CENTRE_HORIZONTAL));
        EXPECT_TRUE(text->GetLabel().StartsWith("The project was calculated using an older version"));
        const std::vector<std::pair<int, wxString>> expectedButtons = {
            {10214, "&Upgrade"}, {wxID_COPY, "&Duplicate"}, {10215, "&Print as PDF"}, {wxID_CANCEL, "&Cancel"}};
        EXPECT_EQ(buttons, expectedButtons);
        // Each button, clicked while the dialog is shown, ends it with its own id.
        for (const auto& [id, label] : expectedButtons) {
            dialog.CallAfter([&dialog, id = id] {
                wxWindow* button = dialog.FindWindow(id);
                wxCommandEvent click(wxEVT_BUTTON, id);
                click.SetEventObject(button);
                button->GetEventHandler()->ProcessEvent(click);
            });
            EXPECT_EQ(dialog.ShowModal(), id) << label;
        }
    }

    const auto store = [&](const wxString& number) {
        MetaProject project = frame->MakeMetaProject();
        project.SetText("project/prj.no", number);
        project.SetText("project/prj.title", "Older plant");
        project.GetProjectData()->SetState("U");
        EXPECT_TRUE(project.Save(1, false));
        return project.GetPid();
    };
    const int upgraded = store("U-1");
    store("U-2");
    frame->RefreshProjectList();
    ProjectListView* list = frame->GetProjectList();
    int asked = 0;
    int answer = 10214;
    const auto previous = AskOpenActionDialog::SetAnswerHook([&] {
        ++asked;
        return answer;
    });

    // Cancel: nothing opens and the project stays as stored.
    answer = wxID_CANCEL;
    list->Select(RowOf(list, "U-2"));
    Menu(frame, 10005);
    Pump();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(frame->GetProjectWindows().empty());
    EXPECT_EQ(list->GetProjectDescription(static_cast<int>(RowOf(list, "U-2"))).state, "U");

    // Copy asks too; Upgrade stores the project as current and the window holds a copy of it.
    answer = 10214;
    list->Select(RowOf(list, "U-2"), false);
    list->Select(RowOf(list, "U-1"));
    Menu(frame, 10006);
    Pump();
    EXPECT_EQ(asked, 2);
    AskOpenActionDialog::SetAnswerHook(previous);
    frame->RefreshProjectList();
    EXPECT_EQ(list->GetProjectDescription(static_cast<int>(RowOf(list, "U-1"))).state, "E");
    ASSERT_EQ(frame->GetProjectWindows().size(), 1u);
    auto* window = dynamic_cast<ProjectFrame*>(frame->GetProjectWindows()[0]);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->GetPanel()->SaveMetaProject(1));
    EXPECT_NE(window->GetPanel()->GetMetaProject().GetPid(), upgraded) << "the copy is stored as a project of its own";
    m_answer = wxNO;
    window->Close();
    Pump();
}

// An installation marked as waiting for its update opens no project: New, Open and Copy end
// without effect while the mark is exactly "Y", and work again for any other text.
TEST_F(MainWindowCommands, TheUpdateMarkStopsEveryProjectCommand)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    StoreProject(frame, "M-1", "Marked plant");
    frame->RefreshProjectList();
    ProjectListView* list = frame->GetProjectList();
    const struct {
        const char* mark;
        bool opens;
    } marks[] = {{"Y", false}, {"y", true}, {"YES", true}, {"Y ", true}};
    for (const auto& m : marks) {
        ProjectDatabase::SetUserParameter("update_required", std::string(m.mark));
        for (const int command : {10002, 10005, 10006}) {
            SCOPED_TRACE(wxString::Format("mark \"%s\", command %d", m.mark, command).utf8_string());
            list->Select(RowOf(list, "M-1"));
            m_messages.clear();
            Menu(frame, command);
            Pump();
            EXPECT_EQ(frame->GetProjectWindows().size(), m.opens ? 1u : 0u);
            if (!m.opens) {
                EXPECT_TRUE(m_messages.empty()) << LastMessage();
            }
            m_answer = wxNO;
            for (wxWindow* window : frame->GetProjectWindows())
                window->Close();
            Pump();
            ASSERT_TRUE(frame->GetProjectWindows().empty());
        }
    }
}
