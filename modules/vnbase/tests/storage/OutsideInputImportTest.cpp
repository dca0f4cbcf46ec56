// Exchange files read through the import dialog: what its file field shows while and after the
// files are read, why a file could not be listed, and projects imported again, answered
// duplicate or replacing a stored one that cannot be read.
#include "OutsideInputSupport.h"

namespace {

using namespace storage_test;
using namespace outside_input;
namespace fs = std::filesystem;

} // namespace

// A file the dialog cannot list whole (cut off part-way here) is said to be so in its log, also
// when the files were given to it (dropped) and errors are not shown as messages.
TEST(OutsideInput, TheImportDialogSaysWhenItCouldNotListEveryProjectOfAFile)
{
    OpenCatalogue();
    FreshProjectDatabase("unlisted");
    std::vector<exchange::ExportItem> items;
    for (const char* number : {"U-1", "U-2", "U-3"}) {
        MetaProject project{LoggerRef()};
        project.SetText("project/prj.no", number);
        project.SetText("project/prj.title", "Plant");
        project.InsertProductWaterProject(MarkedStep("RO", 1));
        ASSERT_TRUE(project.Save(1, false));
        items.push_back({project.GetPid(), wxString(number) + " / Plant"});
    }
    const fs::path file = fs::temp_directory_path() / ("vn_outside_unlisted_" + std::to_string(::getpid()) + ".vxf");
    wxString failed;
    ASSERT_TRUE(exchange::SaveProjectsToFile(items, file.string(), failed, LoggerRef())) << failed;
    fs::resize_file(file, fs::file_size(file) * 2 / 3);
    Dialog dialog;
    dialog->SetFiles({wxString(file.string())});
    fs::remove(file);
    const wxString log = dialog->GetLog()->GetValue();
    EXPECT_LT(dialog->GetEntries().size(), 3u);
    EXPECT_TRUE(log.Contains("Not every project of the file could be listed")) << log;
    EXPECT_FALSE(dialog.LoadErrors().empty());
}

// A project exported from this database and imported into it again, answered "Duplicate": the
// copy is stored beside the original under a title of its own.
TEST(OutsideInput, ReimportingAnExportAnsweredDuplicateStoresACopy)
{
    OpenCatalogue();
    FreshProjectDatabase("again");
    MetaProject original{LoggerRef()};
    original.SetText("project/prj.no", "D-1");
    original.SetText("project/prj.title", "Plant");
    original.InsertProductWaterProject(MarkedStep("RO", 1));
    ASSERT_TRUE(original.Save(1, false));
    const fs::path file = fs::temp_directory_path() / ("vn_outside_again_" + std::to_string(::getpid()) + ".vxf");
    wxString failed;
    ASSERT_TRUE(exchange::SaveProjectsToFile({{original.GetPid(), "D-1 / Plant"}}, file.string(), failed, LoggerRef()))
        << failed;

    int questions = 0;
    ui::SetModalDialogHandler([&](wxDialog& dialog) {
        EXPECT_NE(dynamic_cast<ImportMessage*>(&dialog), nullptr);
        ++questions;
        return int(ImportMessage::kDuplicate);
    });
    Dialog dialog;
    dialog->SetFiles({wxString(file.string())});
    ASSERT_EQ(dialog->GetEntries().size(), 1u) << dialog.LoadErrors();
    dialog.Press(wxID_YESTOALL);
    dialog.Press(wxID_OK);
    ui::SetModalDialogHandler({});
    fs::remove(file);
    const wxString log = dialog->GetLog()->GetValue();
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(log.Contains("Project copy successfully imported")) << log;
    EXPECT_EQ(dialog->GetImportedCount(), 1) << log;
    const Census census = TakeCensus();
    EXPECT_EQ(census.problems, std::vector<std::string>{});
    ASSERT_EQ(census.byNumber.count("D-1"), 1u);
    std::vector<std::string> titles;
    for (const StoredProject& stored : census.byNumber.at("D-1"))
        titles.push_back(stored.title);
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (std::vector<std::string>{"Plant", "Plant (Copy)"}));
}

// "Replace" takes the stored project out, whether its stored document can be read or not: one
// that cannot be read keeps its steps' rows (nothing names them) but not its entry and folder
// links, or it would stay listed beside the project said to have replaced it.
TEST(OutsideInput, ReplacingAStoredProjectThatCannotBeReadLeavesOnlyTheImportedOne)
{
    OpenCatalogue();
    struct Case {
        const char* what;
        std::string stored; // what the stored project's document is made; empty: as saved
    };
    const Case cases[] = {
        {"as saved", ""},
        {"not a document", "not a document"},
        {"cut off", "<zuvuvuz><metaproject id=\"1\"><details/><structure><project id=\"1\""},
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshProjectDatabase("replace" + std::to_string(++k));
        MetaProject original{LoggerRef()};
        original.SetText("project/prj.no", "R-1");
        original.SetText("project/prj.title", "Plant");
        original.InsertProductWaterProject(MarkedStep("RO", 1));
        ASSERT_TRUE(original.Save(1, false));
        const int old = original.GetPid();
        const fs::path file =
            fs::temp_directory_path() / ("vn_outside_replace_" + std::to_string(::getpid()) + ".vxf");
        wxString failed;
        ASSERT_TRUE(exchange::SaveProjectsToFile({{old, "R-1 / Plant"}}, file.string(), failed, LoggerRef()))
            << failed;
        if (!c.stored.empty())
            ProjectDatabase::InsertIntoMetaProjectsData(old, c.stored.data(),
                                                        static_cast<std::int32_t>(c.stored.size()));

        int questions = 0;
        ui::SetModalDialogHandler([&](wxDialog&) {
            ++questions;
            return int(ImportMessage::kReplace);
        });
        struct Errors : wxLog {
            std::vector<wxString> texts;
            void DoLogTextAtLevel(wxLogLevel level, const wxString& text) override
            {
                if (level <= wxLOG_Error)
                    texts.push_back(text);
            }
        };
        auto* errors = new Errors;
        wxLog* previous = wxLog::SetActiveTarget(errors);
        wxString log;
        {
            Dialog dialog;
            dialog->SetFiles({wxString(file.string())});
            dialog.Press(wxID_YESTOALL);
            dialog.Press(wxID_OK);
            log = dialog->GetLog()->GetValue();
        }
        ui::SetModalDialogHandler({});
        fs::remove(file);
        // Taken while errors are collected: a stored project that does not load reports it.
        const Census census = TakeCensus();
        wxLog::SetActiveTarget(previous);
        const std::vector<wxString> refused = errors->texts;
        delete errors;
        EXPECT_EQ(refused, std::vector<wxString>{});
        EXPECT_EQ(questions, 1);
        EXPECT_TRUE(log.Contains("Project successfully replaced")) << log;
        // One project is stored, the imported one (its id may be the freed one), in one folder.
        ASSERT_EQ(census.byNumber.count("R-1"), 1u);
        ASSERT_EQ(census.byNumber.at("R-1").size(), 1u);
        EXPECT_EQ(census.byNumber.at("R-1")[0].types, std::vector<std::string>{"RO"});
        EXPECT_EQ(ProjectDatabase::GetProjectRefCount(census.byNumber.at("R-1")[0].pid), 1);
        if (census.byNumber.at("R-1")[0].pid != old) {
            EXPECT_FALSE(ProjectDatabase::MetaProjectIdExists(old));
        }
        // Only the unreadable project's step is left behind, and only because nothing names it.
        for (const std::string& problem : census.problems)
            EXPECT_FALSE(c.stored.empty()) << problem;
        for (const std::string& problem : census.problems)
            EXPECT_NE(problem.find("belongs to no combined project"), std::string::npos) << problem;
    }
}

// The file field only shows the chosen files, joined by "; ": it takes no typing, and
// "Start import" imports the projects of the files chosen.
TEST(OutsideInput, TheImportDialogsFileFieldOnlyShowsTheChosenFiles)
{
    OpenCatalogue();
    FreshProjectDatabase("typed");
    const std::string a = ExportedDocument("Y-1"), b = ExportedDocument("Y-2");
    const fs::path one = WriteZip("typed1", {{"project.dat", a}, {"checksum.dat", Digest(a)}});
    const fs::path two = WriteZip("typed2", {{"project1.dat", a}, {"checksum1.dat", Digest(a)}, {"project2.dat", b},
                                             {"checksum2.dat", Digest(b)}});
    std::vector<wxString> boxes;
    ui::SetMessageBoxHandler([&](const wxString& text, const wxString&, long, wxWindow*) {
        boxes.push_back(text);
        return wxOK;
    });
    Dialog dialog;
    wxTextCtrl* field = dialog->GetFileField();
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->IsEditable());
    dialog->SetFiles({wxString(one.string()), wxString(two.string())});
    EXPECT_EQ(field->GetValue(), wxString(one.string()) + "; " + wxString(two.string()));
    ASSERT_EQ(dialog->GetEntries().size(), 3u) << dialog.LoadErrors();
    dialog->SetFiles({wxString(two.string())});
    EXPECT_EQ(field->GetValue(), wxString(two.string()));
    ASSERT_EQ(dialog->GetEntries().size(), 2u) << dialog.LoadErrors();
    dialog.Press(wxID_YESTOALL);
    dialog.Press(wxID_OK);
    EXPECT_EQ(dialog->GetImportedCount(), 2) << dialog->GetLog()->GetValue();
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    ui::SetMessageBoxHandler({});
    fs::remove(one);
    fs::remove(two);
}

// The file field names the chosen files while they are read: an error box about one of them
// stands over a field that already shows it, also when the files chosen through "..." are added
// to those chosen before. (Dropped files show no load errors.)
TEST(OutsideInput, TheImportDialogsFileFieldNamesTheFilesWhileTheyAreRead)
{
    OpenCatalogue();
    FreshProjectDatabase("named");
    const fs::path first = fs::temp_directory_path() / "named-first-missing.vxf";
    const fs::path second = fs::temp_directory_path() / "named-second-missing.vxf";
    fs::remove(first);
    fs::remove(second);
    std::vector<wxString> shownWithBoxes;
    Dialog dialog;
    ui::SetMessageBoxHandler([&](const wxString&, const wxString&, long, wxWindow*) {
        shownWithBoxes.push_back(dialog->GetFileField()->GetValue());
        return wxOK;
    });
    wxString chosen = wxString(first.string());
    const auto previousFile = ui::SetFileDialogHandler(
        [&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&, long) { return chosen; });
    dialog.Press(18001);
    ASSERT_EQ(shownWithBoxes.size(), 1u);
    EXPECT_EQ(shownWithBoxes[0], wxString(first.string()));
    chosen = wxString(second.string());
    dialog.Press(18001);
    const wxString both = wxString(first.string()) + "; " + wxString(second.string());
    ASSERT_EQ(shownWithBoxes.size(), 3u);
    EXPECT_EQ(shownWithBoxes[1], both);
    EXPECT_EQ(shownWithBoxes[2], both);
    EXPECT_EQ(dialog->GetFileField()->GetValue(), both);
    ui::SetFileDialogHandler(previousFile);
    ui::SetMessageBoxHandler({});
}

// The dialog lists the projects of a file without keeping their texts: a chosen project is read
// from the file again at import and verified again, so a file changed after it was listed
// imports nothing of the changed entry, and an unchanged one imports as listed.
TEST(OutsideInput, TheImportDialogKeepsNoProjectTextAndReadsTheFileAgain)
{
    OpenCatalogue();
    FreshProjectDatabase("reread");
    const std::string a = ExportedDocument("R-1"), b = ExportedDocument("R-2");
    const fs::path file = WriteZip("reread", {{"project1.dat", a}, {"checksum1.dat", Digest(a)}, {"project2.dat", b},
                                              {"checksum2.dat", Digest(b)}});
    Dialog dialog;
    dialog->SetFiles({wxString(file.string())});
    ASSERT_EQ(dialog->GetEntries().size(), 2u) << dialog.LoadErrors();
    for (const ImportProjectEntry& entry : dialog->GetEntries())
        EXPECT_TRUE(entry.text.empty()) << entry.title << " keeps " << entry.text.size() << " bytes";
    // The second project is changed in the file after the listing, its checksum no longer fits.
    const std::string changed = ExportedDocument("R-9");
    const fs::path again = WriteZip("reread", {{"project1.dat", a}, {"checksum1.dat", Digest(a)},
                                               {"project2.dat", changed}, {"checksum2.dat", Digest(b)}});
    ASSERT_EQ(again, file);
    dialog.Press(wxID_YESTOALL);
    dialog.Press(wxID_OK);
    fs::remove(file);
    const wxString log = dialog->GetLog()->GetValue();
    EXPECT_EQ(dialog->GetImportedCount(), 1) << log;
    EXPECT_TRUE(log.Contains("Checksum error")) << log;
    const Census census = TakeCensus();
    EXPECT_EQ(census.byNumber.count("R-1"), 1u);
    EXPECT_EQ(census.byNumber.count("R-2"), 0u);
    EXPECT_EQ(census.byNumber.count("R-9"), 0u);
}

// The dialog names the reason the reader gave: the bound that was hit, not "No entries found"
// or "Invalid document type".
TEST(OutsideInput, TheImportDialogNamesTheReasonTheReaderGave)
{
    OpenCatalogue();
    FreshProjectDatabase("reasons");
    std::string deep;
    for (int i = 0; i < 300; ++i)
        deep += "<a>";
    for (int i = 0; i < 300; ++i)
        deep += "</a>";
    const std::string nested = Replaced(ExportedDocument("R-1"), "<structure>", "<structure>" + deep);
    const std::string wide = Replaced(ExportedDocument("R-1"), "<structure>",
                                      "<structure><x a=\"" + std::string(600000, 'x') + "\" b=\"" +
                                          std::string(600000, 'x') + "\"/>");
    struct Case {
        const char* what;
        Entries entries;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"nested too deep", {{"project1.dat", nested}, {"checksum1.dat", Digest(nested)}}, "nests deeper than 256 levels"},
        {"a tag too large", {{"project1.dat", wide}, {"checksum1.dat", Digest(wide)}}, "attributes are longer than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = WriteZip("reasons", c.entries);
        Dialog dialog;
        dialog->SetFiles({wxString(file.string())});
        fs::remove(file);
        EXPECT_TRUE(dialog->GetEntries().empty());
        EXPECT_NE(dialog.LoadErrors().find(c.reason), std::string::npos) << dialog.LoadErrors();
        EXPECT_EQ(dialog.LoadErrors().find("Invalid document type"), std::string::npos) << dialog.LoadErrors();
    }
}

// Update packages ------------------------------------------------------------------------------
