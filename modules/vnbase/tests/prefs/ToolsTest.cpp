/*
 * Runs ToolList, its list view, its editor dialog and its drop target against databases opened in
 * a temporary folder, and checks what they store, start, show and refuse. Nothing is really
 * started and no one has to answer: program starts, message boxes, file dialogs, modal dialogs and
 * the clock go through replaceable hooks that record the call or supply a scripted reply. Those
 * hooks are global and often capture locals of a test by reference, so each one set here is
 * cleared again before its locals go away. The Tools fixture covers the static functions, and
 * ToolPanel adds one system tool, two user tools and a real panel on top of it. Tools are
 * identified by number, while folder numbers such as -1 or -3 name the places they are linked to.
 */
#include "TestSupport.h"

#include <vnbase/mainwindow/FolderTreeCtrl.h>
#include <vnbase/mainwindow/ToolList.h>
#include <vnbase/environment/UiHooks.h>
#include <vndb/ProjectDatabase.h>

#include <vngui/app/ImageLoader.h>

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/statbmp.h>

#include <wx/filefn.h>
#include <wx/filepicker.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/mimetype.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>

#include <fstream>
#include <vector>
#include <sys/stat.h>

using prefstest::MessageBoxes;
using prefstest::TempFolder;

namespace
{
// A file type that the tests own: opened with "vnopen --file <name>".
void RegisterTestFileTypes()
{
    // The MIME manager lives as long as the process while SetUp runs for each test, so the flag
    // keeps the type from being added again and again.
    static bool done = false;
    if (done)
        return;
    // Both extensions share one open command, so a vntest or xlsvn file starts as "vnopen",
    // "--file", path. The extension list is variadic and needs the null pointer as its end mark.
    const wxFileTypeInfo info("application/x-vntest", "vnopen --file %s", "", "Test document", "vntest",
                              "xlsvn", wxNullPtr);
    wxTheMimeTypesManager->AddFallback(info);
    done = true;
}

// One recorded start: argv[0] is the program and the rest are its arguments, already split.
struct Launch
{
    wxArrayString argv;
    wxString cwd;
};

// Records starts in place of running programs while alive.
class Launches
{
public:
    Launches()
    {
        // The lambda holds a pointer to this object, so a Launches must stay where it was built
        // and must not be copied while it is installed.
        ToolList::SetLauncher(
            [this](const wxArrayString& argv, const wxString& cwd)
            {
                // Returning true after recording makes the code under test go on as if the program
                // had started.
                started.push_back({argv, cwd});
                return true;
            });
    }
    // An empty function takes the place of the lambda, which would otherwise point to a destroyed
    // object.
    ~Launches() { ToolList::SetLauncher({}); }
    std::vector<Launch> started;
};

// Creates the file, or overwrites it when it exists, and returns its full path for passing
// straight to a ToolEntry or to CheckTool.
wxString MakeFile(const TempFolder& folder, const std::string& name, const char* content = "x")
{
    // The temporary stream is closed at the end of this statement, so the content is on disk
    // before the path is handed out.
    std::ofstream(folder.File(name)) << content;
    return wxString::FromUTF8(folder.File(name).string());
}

// The full stored record of a linked tool (tid -1 when none is linked).
DBObjects::Tool Stored(int tid)
{
    // Searches only the tools linked to folder -1, so a tool that exists but is linked elsewhere
    // alone is reported as not found.
    for (const auto& t : ProjectDatabase::GetToolsInFolder(-1))
        if (t.tid == tid)
            return t;
    DBObjects::Tool none;
    none.tid = -1;
    return none;
}

// Builds a record whose key and title follow from the id: 5 gives key "pkg.5" and title "System
// 5". The type "KVS" is what sets it apart from the "USER" records.
DBObjects::Tool SystemTool(int id, const std::string& file)
{
    return DBObjects::Tool{
        id, "pkg." + std::to_string(id), "KVS", file, "System " + std::to_string(id), "abc", "", "", "", -1};
}
} // namespace

// GoogleTest makes a new fixture object for each test, so each one gets its own folder and
// databases, and ids or links left by one test do not reach the next.
class Tools : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The same folder holds the databases and the files made by MakeFile.
        prefstest::OpenInstalledDatabases(m_folder);
        RegisterTestFileTypes();
    }
    TempFolder m_folder;
};

// Runs each file through the three ways of calling CheckTool: silent, reporting without a parent
// window, which goes to the log, and reporting with a parent, which goes to a message box.
TEST_F(Tools, CheckToolDecidesAndReports)
{
    const wxString doc = MakeFile(m_folder, "manual.vntest");
    const wxString unknown = MakeFile(m_folder, "data.zzqq");
    // The mode is set explicitly to 0644 afterwards, so the missing execute permission does not
    // depend on the umask of the machine.
    const wxString program = MakeFile(m_folder, "setup.exe");
    ::chmod(program.utf8_str(), 0644);
    struct Case
    {
        wxString file;
        bool passes;
        // Compared as the beginning of the reported text, since the message box appends a request
        // to choose another file. It is empty for files that pass.
        const char* reason;
    };
    // A document whose extension is written in capitals still finds the type registered for it.
    const wxString shouted = MakeFile(m_folder, "MANUAL.VNTEST");
    const Case cases[] = {
        {doc, true, ""},
        {shouted, true, ""},
        {unknown, false, "The type of the selected tool file 'data.zzqq' could not be determined."},
        {wxString::FromUTF8(m_folder.File("gone.vntest").string()), false,
         "The selected tool file 'gone.vntest' does not exist at the specified location"},
        {program, false, "The selected tool file 'setup.exe' does not have execute permissions."},
        {MakeFile(m_folder, "link.lnk"), false,
         "No default application is associated with the selected tool file 'link.lnk'."},
        // Neither a program (not executable) nor a file with a type to ask for.
        {MakeFile(m_folder, "README"), false, "The type of the selected tool file 'README' could not be determined."},
    };
    for (const auto& c : cases)
    {
        {
            // The block ends this log before the next call, so records from the silent check
            // cannot be counted with those of the reporting one.
            prefstest::CapturingLog log;
            EXPECT_EQ(c.passes, ToolList::CheckTool(c.file, nullptr, false)) << c.file;
            EXPECT_TRUE(log.records.empty());
        }
        {
            prefstest::CapturingLog log;
            ToolList::CheckTool(c.file, nullptr, true);
            EXPECT_EQ(c.passes ? 0u : 1u, log.records.size());
            // EXPECT_EQ lets the test go on after a failure, so the list is checked again before
            // its first record is read.
            if (!c.passes && !log.records.empty())
            {
                EXPECT_TRUE(log.records[0].text.StartsWith(c.reason)) << log.records[0].text;
            }
        }
        wxFrame frame(nullptr, wxID_ANY, "parent");
        MessageBoxes boxes;
        ToolList::CheckTool(c.file, &frame, true);
        // ASSERT rather than EXPECT, because the lines below index the first box and must not run
        // when there is none.
        ASSERT_EQ(c.passes ? 0u : 1u, boxes.shown.size());
        if (!c.passes)
        {
            EXPECT_TRUE(boxes.shown[0].message.StartsWith(c.reason));
            EXPECT_TRUE(boxes.shown[0].message.EndsWith("\n\nPlease select another tool file."));
            EXPECT_EQ("Tool editor error", boxes.shown[0].caption);
        }
    }
    ::chmod(program.utf8_str(), 0755);
    // The same file passes once its mode is 0755, which shows that the permission alone decided
    // the earlier refusal.
    EXPECT_TRUE(ToolList::CheckTool(program, nullptr, false));

    // A program name in capitals is checked as a document (what it is refused for depends on the
    // machine's registered types), never for its execute permission.
    const wxString shoutedProgram = MakeFile(m_folder, "SETUP.EXE");
    ::chmod(shoutedProgram.utf8_str(), 0644);
    prefstest::CapturingLog log;
    // The result is ignored on purpose, as it varies with the types known to the machine; only the
    // wording of a report is checked.
    ToolList::CheckTool(shoutedProgram, nullptr, true);
    for (const auto& record : log.records)
        EXPECT_FALSE(record.text.Contains("execute permissions")) << record.text;
}

// Follows a user tool through its life: added from a file, linked twice, edited, unlinked and
// deleted, with the reference count checked along the way.
TEST_F(Tools, UserToolsAreStoredEditedAndDeleted)
{
    // Read before anything is added, so the ids given out below can be predicted from it.
    const int first = ProjectDatabase::GetNextToolId();
    wxArrayString files;
    files.Add(MakeFile(m_folder, "one.vntest"));
    files.Add(wxString::FromUTF8(m_folder.File("missing.vntest").string()));
    files.Add(MakeFile(m_folder, "two.vntest"));
    // Three paths go in and two tools come out. The missing file in the middle is skipped without
    // using up an id, so "one" gets first and "two" gets first + 1.
    EXPECT_EQ(2, ToolList::AddUserTools(files, -1));
    const DBObjects::Tool one = ProjectDatabase::GetTool("USERTOOL." + std::to_string(first));
    const DBObjects::Tool two = ProjectDatabase::GetTool("USERTOOL." + std::to_string(first + 1));
    EXPECT_EQ(first, one.tid);
    // The title is the file name without folder and extension.
    EXPECT_EQ("one", one.title);
    EXPECT_EQ("USER", one.tooltype);
    EXPECT_EQ(files[0].utf8_string(), one.filename);
    EXPECT_EQ(first + 1, two.tid);
    EXPECT_EQ("two", two.title);

    // A second folder link, then edits and removal.
    ProjectDatabase::InsertFolderTools(-5, first);
    // One link to folder -1 from AddUserTools and one to -5 from the line above.
    EXPECT_EQ(2, ToolList::GetToolReferenceCount(first));
    // Puts a checksum into the record, so that finding it empty after the edit proves the update
    // cleared it and not that it was never set.
    ProjectDatabase::UpdateTool({first, "", "USER", one.filename, one.title, "stale", "", "", "", 0});
    // Id, key, type and checksum are deliberately wrong here. The update must take the id from its
    // argument, keep the type "USER" and leave the checksum empty, while file, title, parameters
    // and icon index are taken over.
    ToolEntry edited(0, "ignored", "KVS", "/elsewhere/three.vntest", "Three", "c", "/tmp", "-x 1", "icon.png",
                     4);
    EXPECT_TRUE(ToolList::UpdateUserTool(first, edited));
    // Stored can find the tool because its link to folder -1 is still there.
    const DBObjects::Tool after = Stored(first);
    EXPECT_EQ("USER", after.tooltype);
    EXPECT_EQ("Three", after.title);
    EXPECT_EQ("/elsewhere/three.vntest", after.filename);
    EXPECT_EQ("", after.checksum);
    EXPECT_EQ("-x 1", after.params);
    EXPECT_EQ(4, after.iconindex);

    // Removes just the link to -5; the record and the link to -1 stay, so the count goes from 2 to
    // 1.
    EXPECT_TRUE(ToolList::RemoveToolReference(first, -5));
    EXPECT_EQ(1, ToolList::GetToolReferenceCount(first));
    // Deleting takes the record and the remaining link together, so both lookups below return an
    // id of -1.
    EXPECT_TRUE(ToolList::DeleteUserTool(first));
    EXPECT_EQ(0, ToolList::GetToolReferenceCount(first));
    EXPECT_EQ(-1, Stored(first).tid);
    EXPECT_EQ(-1, ProjectDatabase::GetTool("USERTOOL." + std::to_string(first)).tid);

    // A single entry added through the editor path gets the next id and the folder link.
    const int next = ProjectDatabase::GetNextToolId();
    // The entry's own id 99, key, type and checksum are replaced: the stored record has the next
    // free id, a "USERTOOL." key, the type "USER" and no checksum.
    EXPECT_TRUE(
        ToolList::AddUserTool(ToolEntry(99, "k", "KVS", "/a/b.vntest", "B", "sum", "", "", "", 0), -7));
    const DBObjects::Tool added = ProjectDatabase::GetTool("USERTOOL." + std::to_string(next));
    EXPECT_EQ(next, added.tid);
    EXPECT_EQ("USER", added.tooltype);
    EXPECT_EQ("", added.checksum);
    EXPECT_EQ(1u, ProjectDatabase::GetToolsInFolder(-7).size());
}

// Checks that the command is built as a list of arguments and not as one line of text, so blanks
// and semicolons in a file name have no special meaning.
TEST_F(Tools, UserToolsStartWithoutAShell)
{
    Launches launches;
    MessageBoxes boxes;
    const wxString doc = MakeFile(m_folder, "my report; rm -rf ~.vntest");
    ToolEntry entry(1, "USERTOOL.1", "USER", doc, "Report", "", "", "--page 2 \"two words\"", "", 0);
    EXPECT_TRUE(ToolList::ExecuteUserTool(entry, nullptr));
    ASSERT_EQ(1u, launches.started.size());
    const wxArrayString& argv = launches.started[0].argv;
    // Three come from the type's command (program, "--file", path) and three from the parameters,
    // where the quotes hold "two words" together and are then dropped: 3 + 3 = 6.
    ASSERT_EQ(6u, argv.size());
    EXPECT_EQ("vnopen", argv[0]);
    EXPECT_EQ("--file", argv[1]);
    EXPECT_EQ(doc, argv[2]); // one argument, however odd the name
    EXPECT_EQ("--page", argv[3]);
    EXPECT_EQ("2", argv[4]);
    EXPECT_EQ("two words", argv[5]);
    // The entry names no working directory, so the user data directory is used in its place.
    EXPECT_EQ(wxStandardPaths::Get().GetUserDataDir(), launches.started[0].cwd);
    EXPECT_TRUE(boxes.shown.empty());

    // A relative path is resolved against the current directory; the working directory is used.
    const wxString previous = wxGetCwd();
    // Makes the folder with the document current, so that a path starting with "./" can lead to
    // it.
    wxSetWorkingDirectory(wxString::FromUTF8(m_folder.Path().string()));
    // No folder "sub" is created, so "sub/.." has to be cancelled out in the text of the path for
    // the result to equal doc.
    ToolEntry relative(2, "USERTOOL.2", "USER", "./sub/../my report; rm -rf ~.vntest", "R", "", "/tmp", "",
                       "", 0);
    EXPECT_TRUE(ToolList::ExecuteUserTool(relative, nullptr));
    // Restored before the next ASSERT, which leaves the test on failure and would otherwise keep
    // the whole process in the temporary folder.
    wxSetWorkingDirectory(previous);
    ASSERT_EQ(2u, launches.started.size());
    EXPECT_EQ(doc, launches.started[1].argv[2]);
    EXPECT_EQ("/tmp", launches.started[1].cwd);
    EXPECT_EQ(previous, wxGetCwd());

    // A tool the check accepted with its extension in capitals starts with the type's program.
    const wxString shouted = MakeFile(m_folder, "NOTES.VNTEST");
    EXPECT_TRUE(ToolList::ExecuteUserTool(ToolEntry(6, "USERTOOL.6", "USER", shouted, "S", "", "", "", "", 0),
                                          nullptr));
    ASSERT_EQ(3u, launches.started.size());
    EXPECT_EQ("vnopen", launches.started[2].argv[0]);
    EXPECT_EQ(shouted, launches.started[2].argv[2]);
    // Drops this third start, so the count at the end of the test can be compared with the two
    // starts before it.
    launches.started.pop_back();

    // Refusals.
    ToolEntry missing(3, "USERTOOL.3", "USER", "/no/such/file.vntest", "M", "", "", "", "", 0);
    EXPECT_FALSE(ToolList::ExecuteUserTool(missing, nullptr));
    ToolEntry untyped(4, "USERTOOL.4", "USER", MakeFile(m_folder, "x.zzqq"), "U", "", "", "", "", 0);
    EXPECT_FALSE(ToolList::ExecuteUserTool(untyped, nullptr));
    // A name without an extension offers no type to look up and ends in the same message as an
    // unknown extension.
    ToolEntry bare(5, "USERTOOL.5", "USER", MakeFile(m_folder, "NOTES"), "N", "", "", "", "", 0);
    EXPECT_FALSE(ToolList::ExecuteUserTool(bare, nullptr));
    // One box for each refused entry, in the order of the calls. They appear although the parent
    // is null, where CheckTool would write to the log.
    ASSERT_EQ(3u, boxes.shown.size());
    EXPECT_EQ("The user tool filename '/no/such/file.vntest' could not be normalized.\n\nThe tool could not "
              "be executed.",
              boxes.shown[0].message);
    EXPECT_EQ("Error on executing tool", boxes.shown[0].caption);
    EXPECT_TRUE(boxes.shown[1].message.StartsWith(
        "No default application is associated with the selected tool file 'x.zzqq'."));
    EXPECT_TRUE(boxes.shown[2].message.StartsWith(
        "No default application is associated with the selected tool file 'NOTES'."));
    // Still two, so none of the three refused entries reached the launcher.
    EXPECT_EQ(2u, launches.started.size());
}

// A system tool that is a spreadsheet is not opened itself: the user chooses a target, the file is
// copied there, the copy is stored as a user tool in the given folder, and the copy is started.
TEST_F(Tools, SystemSpreadsheetIsCopiedStoredAndTheCopyStarted)
{
    Launches launches;
    MessageBoxes boxes;
    const std::string resources = m_folder.Path().string() + "/";
    MakeFile(m_folder, "calc.xlsvn");
    MakeFile(m_folder, "guide.vntest");
    const std::string copy = m_folder.File("my calc.xlsvn").string();
    // The handler captures this by reference, so changing it changes the next reply. While it is
    // empty, the dialog acts as if the user had cancelled.
    wxString answer;
    ui::SetFileDialogHandler([&](wxWindow*, const wxString&, const wxString&, const wxString&,
                                 const wxString&, long) { return answer; });
    const ToolEntry sheet(50, "pkg.calc", "KVS", "calc.xlsvn", "Calc", "", "", "", "", -1);

    // Cancelling is not an error: the call returns false, but no message is shown and nothing is
    // started.
    EXPECT_FALSE(ToolList::ExecuteSystemTool(sheet, nullptr, -3, wxString::FromUTF8(resources)));
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(launches.started.empty());

    answer = wxString::FromUTF8(copy);
    // Taken right before the second run, so it is the id the stored copy receives.
    const int next = ProjectDatabase::GetNextToolId();
    EXPECT_TRUE(ToolList::ExecuteSystemTool(sheet, nullptr, -3, wxString::FromUTF8(resources)));
    ui::SetFileDialogHandler({});
    EXPECT_TRUE(wxFileExists(answer));
    ASSERT_EQ(1u, launches.started.size());
    EXPECT_EQ(answer, launches.started[0].argv[2]);
    const DBObjects::Tool stored = ProjectDatabase::GetTool("USERTOOL." + std::to_string(next));
    // The title comes from the name chosen for the copy, not from the system tool's title "Calc".
    EXPECT_EQ("my calc", stored.title);
    EXPECT_EQ(copy, stored.filename);
    // Exactly one entry, so the cancelled run stored no link either.
    EXPECT_EQ(1u, ProjectDatabase::GetToolsInFolder(-3).size());

    // Other system tools start in place.
    const ToolEntry guide(51, "pkg.guide", "KVS", "guide.vntest", "Guide", "", "", "", "", -1);
    // The vntest file has the same registered program as the xlsvn file but is started from the
    // resource folder, so it is the kind of file that decides about copying.
    EXPECT_TRUE(ToolList::ExecuteSystemTool(guide, nullptr, -3, wxString::FromUTF8(resources)));
    ASSERT_EQ(2u, launches.started.size());
    EXPECT_EQ(wxString::FromUTF8(resources + "guide.vntest"), launches.started[1].argv[2]);
    // Unlike a user tool without a working directory, a system tool is started with none at all.
    EXPECT_TRUE(launches.started[1].cwd.empty());
    EXPECT_TRUE(boxes.shown.empty());
}

// The copy is opened as the spreadsheet it is: with the program of the system tool's type,
// also when the name chosen for it has no extension or another one.
TEST_F(Tools, SpreadsheetCopyOpensWithTheSystemToolsProgramWhateverItsName)
{
    Launches launches;
    MessageBoxes boxes;
    const std::string resources = m_folder.Path().string() + "/";
    MakeFile(m_folder, "calc.xlsvn");
    const ToolEntry sheet(50, "pkg.calc", "KVS", "calc.xlsvn", "Calc", "", "", "", "", -1);
    // Neither name has an extension that the tests register, so "vnopen" can only come from the
    // type of calc.xlsvn.
    for (const char* name : {"copy without extension", "copy.vnother"}) {
        const wxString chosen = wxString::FromUTF8(m_folder.File(name).string());
        ui::SetFileDialogHandler([&](wxWindow*, const wxString&, const wxString&, const wxString&,
                                     const wxString&, long) { return chosen; });
        // Each pass counts its starts from zero, as the recorder is shared by both.
        launches.started.clear();
        EXPECT_TRUE(ToolList::ExecuteSystemTool(sheet, nullptr, -3, wxString::FromUTF8(resources))) << name;
        // The lambda refers to the path of this pass, so it is removed before that string goes out
        // of scope.
        ui::SetFileDialogHandler({});
        EXPECT_TRUE(wxFileExists(chosen)) << name;
        ASSERT_EQ(1u, launches.started.size()) << name;
        EXPECT_EQ("vnopen", launches.started[0].argv[0]) << name;
        ASSERT_EQ(3u, launches.started[0].argv.size()) << name;
        EXPECT_EQ(chosen, launches.started[0].argv[2]) << name;
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// First checks the rule for names by itself, then that both ways of opening a system tool obey it.
TEST_F(Tools, SystemToolNamesLeadingOutOfTheResourcesAreNeitherCopiedNorOpened)
{
    // Two dots count only as a whole path component, so "a..b.pdf" is accepted while
    // "docs/../../x.xlsx" is not. A backslash separates components too, and empty names, absolute
    // paths and drive letters are refused.
    const std::vector<std::pair<const char*, bool>> names = {
        {"guide.pdf", true},          {"docs/guide.pdf", true},     {"a..b.pdf", true},
        {"../guide.pdf", false},      {"docs/../../x.xlsx", false}, {"..\\x.xlsx", false},
        {"/etc/passwd", false},       {"", false},                  {"C:/x.xlsx", false},
    };
    for (const auto& [name, inside] : names)
        EXPECT_EQ(ToolList::IsResourceFileName(wxString::FromUTF8(name)), inside) << name;

    Launches launches;
    MessageBoxes boxes;
    // This file really exists one level above the resource folder, so its refusal comes from the
    // name and not from a missing file.
    MakeFile(m_folder, "outside.xlsvn");
    const std::string resources = m_folder.Path().string() + "/inner/";
    std::filesystem::create_directories(resources);
    // Shows whether the user was asked for a target; a refused name must be turned down before
    // that question.
    bool asked = false;
    ui::SetFileDialogHandler([&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&,
                                 long) {
        asked = true;
        return wxString::FromUTF8(m_folder.File("copy.xlsvn").string());
    });
    // One name would take the copying path and the other would be opened in place.
    for (const char* name : {"../outside.xlsvn", "../outside.vntest"}) {
        const ToolEntry entry(52, "pkg.bad", "KVS", name, "Bad", "", "", "", "", -1);
        EXPECT_FALSE(ToolList::ExecuteSystemTool(entry, nullptr, -3, wxString::FromUTF8(resources))) << name;
    }
    ui::SetFileDialogHandler({});
    EXPECT_FALSE(asked);
    EXPECT_TRUE(launches.started.empty());
    // One message for each refused name.
    EXPECT_EQ(boxes.shown.size(), 2u);
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(m_folder.File("copy.xlsvn").string())));
}

TEST_F(Tools, DefaultIcons)
{
    // None of these files exists, so the icon is worked out from the name alone.
    EXPECT_FALSE(ToolList::DetermineDefaultIcon("/some/file_without_extension").IsOk());
    EXPECT_TRUE(ToolList::DetermineDefaultIcon("/some/file.bin").IsOk());
    EXPECT_TRUE(ToolList::DetermineDefaultIcon("/some/file.docx").IsOk());

    // Without an icon of the system, a file kind the list knows shows its own picture from the
    // archive, any other kind the add-on picture.
    ImageLoader::Init(VN_DATA_DIR);
    // Returns the colour bytes, three per pixel, so a 32 x 32 picture gives 3072. The length is
    // passed because the data can contain zero bytes and has no end mark. Transparency is held
    // apart in wxImage and is not compared.
    const auto pixels = [](const wxBitmap& bitmap) {
        const wxImage image = bitmap.ConvertToImage();
        return std::string(reinterpret_cast<const char*>(image.GetData()),
                           static_cast<size_t>(image.GetWidth()) * image.GetHeight() * 3);
    };
    // These extensions only begin like xls and pdf, so a lookup by the exact extension would end
    // at the add-on picture for all three.
    for (const auto& [file, picture] : {std::pair{"/some/file.xlsqq", "/icons/i32/mime-xls.png"},
                                        std::pair{"/some/file.pdfqq", "/icons/i32/mime-pdf.png"},
                                        std::pair{"/some/file.zzqq", "/icons/i32/mime-addon.png"}}) {
        SCOPED_TRACE(file);
        const wxBitmap shipped = ImageLoader::LoadBitmapResource(picture);
        ASSERT_TRUE(shipped.IsOk());
        wxBitmap shown;
        // The function returns an icon, which is turned into a bitmap so that size and pixels can
        // be compared with the shipped picture.
        shown.CopyFromIcon(ToolList::DetermineDefaultIcon(file));
        ASSERT_TRUE(shown.IsOk());
        EXPECT_EQ(shown.GetSize(), wxSize(32, 32));
        EXPECT_EQ(pixels(shown), pixels(shipped));
    }
    // The archive was set through a static call and would stay in use for the tests that run after
    // this one.
    ImageLoader::Init(wxString());
}

// Adds a panel that lists three tools linked to folder -1: system tool 5 and user tools 17 and 18.
// Tests name tools by these ids and turn them into rows with IndexOf.
class ToolPanel : public Tools
{
protected:
    void SetUp() override
    {
        // The base must run first, since it opens the databases that the inserts below write to.
        Tools::SetUp();
        m_doc = MakeFile(m_folder, "a.vntest");
        ProjectDatabase::InsertTool(SystemTool(5, "manual.vntest"));
        ProjectDatabase::InsertFolderTools(-1, 5);
        // Both user tools point to the same file, so a test that tells them apart does so by the
        // tool and not by its path.
        ProjectDatabase::InsertTool(
            {17, "USERTOOL.17", "USER", m_doc.utf8_string(), "Seventeen", "", "", "", "", 0});
        ProjectDatabase::InsertTool(
            {18, "USERTOOL.18", "USER", m_doc.utf8_string(), "Eighteen", "", "", "", "", 0});
        ProjectDatabase::InsertFolderTools(-1, 17);
        ProjectDatabase::InsertFolderTools(-1, 18);
        m_frame = new wxFrame(nullptr, wxID_ANY, "tools");
        // Built after the records are stored, so they are there whenever the panel loads its list.
        // The frame is its parent and destroys it, which is why m_panel is never deleted here.
        m_panel = new ToolList(m_frame, m_folder.Path().string() + "/");
    }
    // Runs also when SetUp stopped early, before the frame was made.
    void TearDown() override
    {
        if (m_frame)
            m_frame->Destroy();
    }
    // Searches the list anew on each call, as rows can move when tools are added or deleted.
    // Returns -1 for a tool that is not listed.
    int IndexOf(int toolId)
    {
        for (int i = 0; i < m_panel->GetToolView()->GetToolCount(); ++i)
            if (m_panel->GetToolView()->GetToolEntry(i).GetToolId() == toolId)
                return i;
        return -1;
    }
    // Replaces the selection: all rows are cleared first, so nothing from an earlier call stays
    // selected. An empty list of ids just clears it.
    void Select(const std::vector<int>& toolIds)
    {
        ToolListView* view = m_panel->GetToolView();
        for (int i = 0; i < view->GetToolCount(); ++i)
            view->SetItemState(i, 0, wxLIST_STATE_SELECTED);
        for (int id : toolIds)
            view->SetItemState(IndexOf(id), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    wxString m_doc;
    // Starts as null so that TearDown can tell whether SetUp got as far as creating the frame.
    wxFrame* m_frame = nullptr;
    ToolList* m_panel = nullptr;
};

// The icon cell of an entry without a usable icon is empty (transparent), before and after the
// properties of an entry with an icon were shown.
TEST_F(ToolPanel, AnEntryWithoutIconShowsAnEmptyIconCell)
{
    // True only for a 32 x 32 picture whose alpha values are all zero. HasAlpha is checked before
    // the loop because GetAlpha returns null for an image without an alpha channel.
    const auto transparent = [](wxStaticBitmap* cell) {
        wxImage image = cell->GetBitmap().ConvertToImage();
        if (!image.IsOk() || image.GetWidth() != 32 || image.GetHeight() != 32 || !image.HasAlpha())
            return false;
        for (int i = 0; i < 32 * 32; ++i)
            if (image.GetAlpha()[i] != 0)
                return false;
        return true;
    };
    ToolEntryEditorDialog dialog(m_panel);
    // The dialog is never shown; this looks at the cell as the constructor left it.
    EXPECT_TRUE(transparent(dialog.GetIconCell()));
    const ToolEntry& entry = m_panel->GetToolView()->GetToolEntry(IndexOf(17));
    wxBitmap red(32, 32);
    {
        // The inner block ends the device context, since a bitmap must not be used elsewhere while
        // it is still selected into one.
        wxMemoryDC dc(red);
        dc.SetBackground(*wxRED_BRUSH);
        dc.Clear();
    }
    wxIcon icon;
    icon.CopyFromBitmap(red);
    dialog.SetToolProperties(entry, icon);
    EXPECT_FALSE(transparent(dialog.GetIconCell()));
    // The red icon is still in the cell at this point, so this fails if a missing icon merely
    // leaves the old picture standing.
    dialog.SetToolProperties(entry, wxNullIcon);
    EXPECT_TRUE(transparent(dialog.GetIconCell()));
}

TEST_F(ToolPanel, ListsDragsAndDeletes)
{
    ToolListView* view = m_panel->GetToolView();
    ASSERT_EQ(3, view->GetToolCount());
    // The folder field shows the root. If the control were missing, the empty text would fail the
    // comparison without a null pointer being used.
    EXPECT_EQ("/", m_panel->FindWindow(10114)
                       ? dynamic_cast<wxTextCtrl*>(m_panel->FindWindow(10114))->GetValue()
                       : "");
    Select({17, 18, 5});
    wxArrayInt users, systems;
    EXPECT_EQ(3, view->GetSelectedToolIds(users, systems));
    const wxString drag = m_panel->BuildDragText();
    // After the source folder -1 come the number of user tools (2), the number of system tools
    // (1), and then the ids with the user tools first. The order of 17 and 18 follows the list, so
    // both are accepted.
    EXPECT_TRUE(drag == "tools.source=-1:2:1:17:18:5" || drag == "tools.source=-1:2:1:18:17:5") << drag;

    MessageBoxes boxes(wxYES);
    // The recorder answers yes, so the two user tools go while the selected system tool stays and
    // is only mentioned in the question.
    view->DeleteSelectedTools();
    ASSERT_EQ(1u, boxes.shown.size());
    EXPECT_EQ("Are you sure that you want to delete all selected user tool entries?\n\nNote: 1 selected "
              "system tool "
              "entries will not be deleted.",
              boxes.shown[0].message);
    view->LoadToolList(-1);
    ASSERT_EQ(1, view->GetToolCount());
    EXPECT_EQ(5, view->GetToolEntry(0).GetToolId());

    Select({5});
    view->DeleteSelectedTools();
    // With nothing deletable selected there is a plain notice in place of a question, and the list
    // keeps its one row.
    EXPECT_EQ("All selected tool entries refer to system tools that can't be deleted.",
              boxes.shown.back().message);
    EXPECT_EQ(1, view->GetToolCount());
}

TEST_F(ToolPanel, ContextMenuAndReferenceRemoval)
{
    ToolListView* view = m_panel->GetToolView();
    // Gives the system tool a second link, so its disabled entry 3 cannot be explained by the rule
    // about the last link.
    ProjectDatabase::InsertFolderTools(-4, 5);
    Select({5});
    // The caller owns the returned menu, hence the unique_ptr.
    std::unique_ptr<wxMenu> menu(view->BuildContextMenu(IndexOf(5)));
    EXPECT_FALSE(menu->IsEnabled(2)); // system tools are not deleted
    EXPECT_FALSE(menu->IsEnabled(1)); // nor edited
    EXPECT_FALSE(menu->IsEnabled(3)); // "All tools": no reference removal for system tools
    Select({17});
    menu.reset(view->BuildContextMenu(IndexOf(17)));
    EXPECT_TRUE(menu->IsEnabled(2));
    EXPECT_TRUE(menu->IsEnabled(1));
    EXPECT_FALSE(menu->IsEnabled(3)); // one link only

    // The button keeps a tool's last link even after the user agreed.
    MessageBoxes boxes(wxYES);
    wxCommandEvent remove(wxEVT_BUTTON, 10113);
    // Handled at once rather than queued, so the box and the link count can be checked directly
    // afterwards. Tool 17 is still the selected one.
    m_panel->GetEventHandler()->ProcessEvent(remove);
    ASSERT_EQ(1u, boxes.shown.size());
    EXPECT_EQ("Do you really want to remove the selected tool reference from this folder?",
              boxes.shown[0].message);
    EXPECT_EQ(1, ToolList::GetToolReferenceCount(17));
}

// A right click adds the clicked item to the selection; the menu's entries follow the clicked
// item, not the first of the selection.
TEST_F(ToolPanel, ContextMenuFollowsTheClickedItem)
{
    ToolListView* view = m_panel->GetToolView();
    ProjectDatabase::InsertFolderTools(-4, 18); // 18 has two links, 17 one
    struct Case
    {
        std::vector<int> selected;
        int clicked;
        bool editable;  // "Delete" and "Properties"
        bool removable; // "Remove reference"
    };
    // In each row, clicking a user tool allows editing and deleting, and removal also needs a
    // second link. The system tool allows none of the three, whatever else is selected.
    const Case cases[] = {
        {{5}, 18, true, true},     // a system tool selected, a user tool with two links clicked
        {{5}, 17, true, false},    // the same with a user tool linked once
        {{17}, 18, true, true},    // a user tool linked once selected, one with two links clicked
        {{18}, 5, false, false},   // a user tool selected, the system tool clicked
        {{17, 18}, 5, false, false},
    };
    for (const Case& c : cases)
    {
        Select(c.selected);
        const int index = IndexOf(c.clicked);
        // Done by hand as a right click would do it: the clicked row joins the rows already
        // selected.
        view->SetItemState(index, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        std::unique_ptr<wxMenu> menu(view->BuildContextMenu(index));
        EXPECT_TRUE(menu->IsEnabled(0)) << "clicked " << c.clicked;
        EXPECT_EQ(c.editable, menu->IsEnabled(2)) << "clicked " << c.clicked;
        EXPECT_EQ(c.editable, menu->IsEnabled(1)) << "clicked " << c.clicked;
        EXPECT_EQ(c.removable, menu->IsEnabled(3)) << "clicked " << c.clicked;
    }
}

// "Remove reference" is enabled for the clicked item but acts on the first of the selection:
// that tool keeps its last link, and a system tool its link while every tool is shown.
TEST_F(ToolPanel, MenuReferenceRemovalHoldsTheToolItActsOnToTheMenuRule)
{
    ToolListView* view = m_panel->GetToolView();
    ProjectDatabase::InsertFolderTools(-4, 18); // 18 has two links
    struct Case
    {
        int selected;  // comes before 18 in the list, so the removal acts on it
        int links;     // its links before and after
    };
    const Case cases[] = {{17, 1}, {5, 1}};
    for (const Case& c : cases)
    {
        Select({c.selected});
        // The removal takes the first selected row, so the case means something only while this
        // tool stands above 18.
        ASSERT_LT(IndexOf(c.selected), IndexOf(18));
        view->SetItemState(IndexOf(18), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        std::unique_ptr<wxMenu> menu(view->BuildContextMenu(IndexOf(18)));
        // Enabled because the clicked tool 18 has two links, although the tool acted on has one.
        ASSERT_TRUE(menu->IsEnabled(3));
        // The question ends with the title of the tool it is about, which shows that the first
        // selected one was taken and not the clicked one.
        const wxString title = view->GetToolEntry(IndexOf(c.selected)).GetTitle();
        MessageBoxes boxes(wxYES);
        wxCommandEvent remove(wxEVT_MENU, 3);
        view->OnMenuRemoveReference(remove);
        ASSERT_EQ(1u, boxes.shown.size());
        EXPECT_TRUE(boxes.shown[0].message.EndsWith("\n\n" + title)) << boxes.shown[0].message;
        EXPECT_EQ(c.links, ToolList::GetToolReferenceCount(c.selected)) << c.selected;
        EXPECT_EQ(2, ToolList::GetToolReferenceCount(18));
        EXPECT_EQ(3, view->GetToolCount()) << "tool " << c.selected << " is listed no more";
    }
    // The clicked tool itself, first of the selection, loses the link to the active folder.
    Select({18});
    MessageBoxes boxes(wxYES);
    wxCommandEvent remove(wxEVT_MENU, 3);
    // The same handler does remove a link when the tool has two: 18 drops from 2 to 1 and keeps
    // the one to folder -4.
    view->OnMenuRemoveReference(remove);
    EXPECT_EQ(1, ToolList::GetToolReferenceCount(18));
}

// The repeat is measured per item and in milliseconds. Tool 17 starts at 1000000 and is ignored at
// 1001999; tool 18 starts at 1001999 without delay and again at 1003999, exactly 2000 later.
TEST_F(ToolPanel, StartingTheSameItemTwiceWithinTwoSecondsStartsItOnce)
{
    Launches launches;
    long long now = 1000000;
    // The clock reads the local variable by reference, so the test moves time forward by adding to
    // it and needs no waiting.
    ToolList::SetClock([&] { return now; });
    ToolListView* view = m_panel->GetToolView();
    auto activate = [&](int toolId)
    {
        // Stands in for a double click on the row; the handler learns the item from the index
        // alone.
        wxListEvent event(wxEVT_LIST_ITEM_ACTIVATED, 10116);
        event.m_itemIndex = IndexOf(toolId);
        view->OnItemActivated(event);
    };
    activate(17);
    now += 1999;
    activate(17);
    EXPECT_EQ(1u, launches.started.size());
    activate(18);
    EXPECT_EQ(2u, launches.started.size());
    now += 2000;
    activate(18);
    EXPECT_EQ(3u, launches.started.size());
    // The lambda refers to a local of this test and must not stay installed after it.
    ToolList::SetClock({});
}

TEST_F(ToolPanel, EditorRefusesSystemToolsAndSavesUserTools)
{
    MessageBoxes boxes;
    int dialogs = 0;
    // Answers for the dialog without showing it, and counts how often one was requested.
    ui::SetModalDialogHandler(
        [&](wxDialog&)
        {
            ++dialogs;
            return wxID_CANCEL;
        });
    m_panel->InvokeToolEntryEditor(IndexOf(5), false);
    // The system tool is refused with a message before any editor is opened.
    EXPECT_EQ(0, dialogs);
    ASSERT_EQ(1u, boxes.shown.size());
    EXPECT_EQ("System tool entries are not editable.", boxes.shown[0].message);

    // Cancel stores nothing.
    m_panel->InvokeToolEntryEditor(IndexOf(17), false);
    EXPECT_EQ(1, dialogs);
    EXPECT_EQ("Seventeen", Stored(17).title);

    // A real modal run: an empty description is refused, then a valid one is saved.
    const wxString other = MakeFile(m_folder, "b.vntest");
    wxString focusedAfterRefusal;
    // Replaces the counting handler with one that really shows the dialog.
    ui::SetModalDialogHandler(
        [&](wxDialog& d)
        {
            auto& dialog = dynamic_cast<ToolEntryEditorDialog&>(d);
            EXPECT_EQ(m_doc, dialog.GetFilePicker()->GetPath());
            EXPECT_EQ("Seventeen", dialog.GetDescriptionField()->GetValue());
            // Queued before ShowModal and run by its event loop, so the steps happen while the
            // dialog is open. The captured references stay valid because ShowModal returns only
            // after the dialog has closed.
            dialog.CallAfter(
                [&dialog, &other, this]
                {
                    dialog.GetDescriptionField()->ChangeValue("");
                    wxCommandEvent save(wxEVT_BUTTON, wxID_SAVE);
                    // With the description empty, this save only produces the message and the
                    // dialog stays open for the corrected values and the second save.
                    dialog.GetEventHandler()->ProcessEvent(save);
                    dialog.GetFilePicker()->SetPath(other);
                    dialog.GetDescriptionField()->ChangeValue("Renamed");
                    dialog.GetArgumentsField()->ChangeValue("--fast");
                    dialog.GetEventHandler()->ProcessEvent(save);
                });
            // Queued behind the first callback as a way out: if the second save did not close the
            // dialog, it is cancelled here and the test fails instead of waiting forever. EndModal
            // is valid only while the dialog is modal.
            dialog.CallAfter(
                [&dialog]
                {
                    if (dialog.IsModal())
                        dialog.EndModal(wxID_CANCEL);
                });
            return dialog.ShowModal();
        });
    m_panel->InvokeToolEntryEditor(IndexOf(17), false);
    ui::SetModalDialogHandler({});
    // The first box is the refusal of the system tool from the start of the test, so the one from
    // the empty description has index 1.
    ASSERT_EQ(2u, boxes.shown.size());
    EXPECT_EQ(
        "No tool file selected or no tool description given.\n\nPlease select a tool file or enter a tool "
        "description.",
        boxes.shown[1].message);
    const DBObjects::Tool saved = Stored(17);
    EXPECT_EQ("Renamed", saved.title);
    EXPECT_EQ(other.utf8_string(), saved.filename);
    EXPECT_EQ("--fast", saved.params);
    EXPECT_EQ("USER", saved.tooltype);
}

TEST_F(ToolPanel, DroppedFilesBecomeUserTools)
{
    const int next = ProjectDatabase::GetNextToolId();
    wxArrayString files;
    files.Add(MakeFile(m_folder, "d1.vntest"));
    files.Add(wxString::FromUTF8(m_folder.File("nope.vntest").string()));
    files.Add(MakeFile(m_folder, "d2.vntest"));
    prefstest::CapturingLog log;
    ToolDropTarget target(m_panel->GetToolView());
    // Dropping succeeds as soon as one file could be added. The missing one gives a single log
    // record and uses no id, so d2 follows d1 directly.
    EXPECT_TRUE(target.OnDropFiles(0, 0, files));
    EXPECT_EQ(1u, log.records.size());
    EXPECT_EQ("d1", ProjectDatabase::GetTool("USERTOOL." + std::to_string(next)).title);
    EXPECT_EQ("d2", ProjectDatabase::GetTool("USERTOOL." + std::to_string(next + 1)).title);
    // The three tools of the fixture plus two new ones, so the view was refreshed by the drop
    // itself.
    EXPECT_EQ(5, m_panel->GetToolView()->GetToolCount());
    wxArrayString none;
    none.Add(wxString::FromUTF8(m_folder.File("nope.vntest").string()));
    // With no usable file in the drop, the result is false.
    EXPECT_FALSE(target.OnDropFiles(0, 0, none));
}

// Every control of the panel stands 3 pixels off its neighbours and the panel's edges; the two
// rows above the tree and the list only hold their controls and add no border of their own, so
// the buttons stand 3 pixels, not 6, from the splitter's edge and the tree or list below them.
TEST_F(ToolPanel, ControlsStandThreePixelsApartAndTheButtonRowsAddNoBorder)
{
    m_panel->GetToolView();
    // Border and side flags belong to the sizer item that wraps a control, not to the control, so
    // they are looked up through its sizer.
    const auto item = [](wxWindow* w) { return w->GetContainingSizer()->GetItem(w); };
    for (int id : {10101, 10102, 10103, 10104, 10105, 10106, 10109, 10113, 10114, 10116})
    {
        wxWindow* w = m_panel->FindWindow(id);
        ASSERT_NE(nullptr, w) << id;
        ASSERT_NE(nullptr, w->GetContainingSizer()) << id;
        EXPECT_EQ(3, item(w)->GetBorder()) << id;
        // wxALL is made up of four side bits, so the comparison requires the border on all four
        // sides and not just on some.
        EXPECT_EQ(wxALL, item(w)->GetFlag() & wxALL) << id;
    }
    // One button from each row leads to the row's sizer, which is itself an item in the sizer of
    // the parent window.
    for (int id : {10102, 10109})
    {
        wxWindow* button = m_panel->FindWindow(id);
        wxSizer* row = button->GetContainingSizer();
        wxSizerItem* rowItem = button->GetParent()->GetSizer()->GetItem(row);
        ASSERT_NE(nullptr, rowItem) << id;
        // A sizer item applies its border only on the sides named in its flags, so no side bits
        // means no border whatever its width.
        EXPECT_EQ(0, rowItem->GetFlag() & wxALL) << id;
        EXPECT_TRUE(rowItem->GetFlag() & wxEXPAND) << id;
    }
}

// The 5 x 5 gap between the execute and the remove-reference buttons is framed like the
// controls around it, so the two buttons stand 3 + 5 + 3 + 3 + 3 = 17 pixels apart.
TEST_F(ToolPanel, GapBetweenExecuteAndRemoveButtonsTakesTheThreePixelBorder)
{
    m_panel->GetToolView();
    wxWindow* execute = m_panel->FindWindow(10109);
    ASSERT_NE(nullptr, execute);
    wxSizer* row = execute->GetContainingSizer();
    ASSERT_NE(nullptr, row);
    const wxSizerItemList& items = row->GetChildren();
    // Makes sure the three items exist before they are indexed: execute button, gap,
    // remove-reference button.
    ASSERT_GE(items.size(), 3u);
    wxSizerItem* gap = items[1];
    // Checked first, since only a spacer item has a spacer size to compare.
    ASSERT_TRUE(gap->IsSpacer());
    EXPECT_EQ(wxSize(5, 5), gap->GetSpacer());
    EXPECT_EQ(3, gap->GetBorder());
    EXPECT_EQ(wxALL, gap->GetFlag() & wxALL);
    EXPECT_EQ(execute, items[0]->GetWindow());
    EXPECT_EQ(m_panel->FindWindow(10113), items[2]->GetWindow());
}
