/*
 * Runs FolderTreeCtrl against a database of its own and compares what the tree shows with what the
 * database holds. The fixture opens the databases and builds a frame with a project tree whose
 * root is folder 1. The tests insert folder rows first and then load the tree, because loading is
 * what turns the rows into items. Two tests add a second tree for tools, whose root is folder -1.
 * User actions are imitated by direct calls and events handled at once, so results can be checked
 * straight after. The log target and message box handler outlive a test and are put back by the
 * test that replaces them.
 */
#include "TestSupport.h"

#include <vnbase/mainwindow/FolderTreeCtrl.h>
#include <vndb/ProjectDatabase.h>

#include <gtest/gtest.h>

#include <vnbase/environment/UiHooks.h>

#include <wx/frame.h>
#include <wx/log.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using prefstest::TempFolder;

namespace
{
// Googletest makes a new object of this class for each test, so the tests can reuse the same
// folder ids without meeting one another's rows.
class FolderTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The returned string is kept because the drop test queries the link tables directly with
        // it, past the control and ProjectDatabase.
        m_database = prefstest::OpenInstalledDatabases(m_folder);
        m_frame = new wxFrame(nullptr, wxID_ANY, "folders");
        // The 1 is the root folder and "projects" the kind of reference the tree takes. A tools
        // tree is built with -1 and "tools" instead.
        m_tree = new FolderTreeCtrl(m_frame, 10030, wxSize(200, 300), 1, "projects");
        // The frame receives the tree's folder notices as button events with this id, and the
        // loading test listens for them under the same number.
        m_tree->SetNotificationId(10039);
    }
    void TearDown() override
    {
        // Destroying the frame takes its child windows along, so no test deletes a tree itself.
        // The null check covers a SetUp that failed before the frame was made, since TearDown runs
        // then too.
        if (m_frame)
            m_frame->Destroy();
    }
    // The labels of an item's children, top to bottom.
    std::vector<std::string> Children(const wxTreeItemId& parent) const
    {
        std::vector<std::string> labels;
        // The cookie holds the position of the walk, so the one filled by GetFirstChild has to be
        // passed on to GetNextChild. An item without children gives an invalid first child and
        // thus an empty list.
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = m_tree->GetFirstChild(parent, cookie); c.IsOk();
             c = m_tree->GetNextChild(parent, cookie))
            labels.push_back(m_tree->GetItemText(c).utf8_string());
        return labels;
    }
    TempFolder m_folder;
    std::string m_database;
    // Both pointers are plain because wxWidgets owns the windows: the frame owns the tree, and
    // TearDown destroys the frame.
    wxFrame* m_frame = nullptr;
    FolderTreeCtrl* m_tree = nullptr;
};
} // namespace

// Folders stand in alphabetical order whatever the letter case of their names, at every moment
// the tree sorts: "alpha" comes before "Bravo", not after every name with a capital.
TEST_F(FolderTree, SiblingsStandInAlphabeticalOrderWhateverTheirLetterCase)
{
    // Neither group is inserted in alphabetical order, and capitals are mixed in on purpose. A
    // comparison by character code would put "Charlie" before "alpha", since 'C' is 67 and 'a' is
    // 97.
    ProjectDatabase::InsertFolder(2, "delta", 1);
    ProjectDatabase::InsertFolder(3, "Charlie", 1);
    ProjectDatabase::InsertFolder(4, "alpha", 1);
    ProjectDatabase::InsertFolder(5, "Zulu", 3);
    ProjectDatabase::InsertFolder(6, "echo", 3);
    ProjectDatabase::InsertFolder(7, "Foxtrot", 3);
    m_tree->LoadFolderTree(1);
    const wxTreeItemId root = m_tree->GetRootItem();
    const wxTreeItemId charlie = m_tree->FindFolderItem(3);
    ASSERT_TRUE(charlie.IsOk());

    // The moments run in table order, each on the tree and database the one before left behind.
    // Inserting or moving a row changes what the later ones must expect.
    struct Moment
    {
        const char* what;
        // Returns void because the ASSERT macros need it. A failed ASSERT leaves just this
        // function, and the order is still compared afterwards.
        std::function<void()> act;
        // A function and not an item, as the item must be looked up after act has run. The last
        // moment empties the tree, which makes earlier item ids stale.
        std::function<wxTreeItemId()> parent;
        std::vector<std::string> order;
    };
    const auto item = [this](int folder) { return [this, folder] { return m_tree->FindFolderItem(folder); }; };
    const std::vector<Moment> moments = {
        {"loaded", [] {}, item(1), {"alpha", "Charlie", "delta"}},
        {"expanded", [&] { m_tree->Expand(charlie); }, item(3), {"echo", "Foxtrot", "Zulu"}},
        {"added",
         [&]
         {
             // AddSubfolder puts the new folder below the selected item, so the root has to be
             // selected for "Bravo" to land among its children.
             m_tree->SelectItem(root);
             ASSERT_TRUE(m_tree->AddSubfolder("Bravo"));
         },
         item(1),
         {"alpha", "Bravo", "Charlie", "delta"}},
        {"renamed",
         [&] { ASSERT_TRUE(m_tree->RenameFolder(m_tree->FindFolderItem(2), "beta")); },
         item(1),
         {"alpha", "beta", "Bravo", "Charlie"}},
        {"moved",
         [&] { ASSERT_TRUE(m_tree->MoveFolder(m_tree->FindFolderItem(6), root)); },
         item(1),
         {"alpha", "beta", "Bravo", "Charlie", "echo"}},
        // The folder a load selects is sorted as every selected folder is, before it is opened.
        {"loaded with a subfolder selected",
         [&]
         {
             // The old items go first so that the second load starts from an empty tree. "echo"
             // went to the root in the moment before, which leaves "Foxtrot" and "Zulu" under
             // folder 3. The ASSERT that the folder is still closed proves that expanding it did
             // not do the sorting.
             m_tree->DeleteAllItems();
             m_tree->LoadFolderTree(3);
             ASSERT_FALSE(m_tree->IsExpanded(m_tree->FindFolderItem(3)));
         },
         item(3),
         {"Foxtrot", "Zulu"}},
    };
    for (const Moment& m : moments)
    {
        SCOPED_TRACE(m.what);
        m.act();
        EXPECT_EQ(Children(m.parent()), m.order);
    }
}

// Loading the tree makes the folder to select the owner's active folder: the owner hears of it
// once, with that folder's id, and not of the selections made while the tree was being built.
TEST_F(FolderTree, LoadingTellsTheOwnerOnceWhichFolderIsActive)
{
    ProjectDatabase::InsertFolder(2, "A", 1);
    ProjectDatabase::InsertFolder(3, "B", 1);
    ProjectDatabase::InsertFolder(4, "C", 2);
    struct Case
    {
        const char* what;
        int select;
        int told; // the active folder the owner is told of
    };
    // Folder 99 exists nowhere, so the load falls back to the root, and the notice carries 1, the
    // folder really selected, and not the 99 that was asked for.
    const Case cases[] = {
        {"a nested folder", 4, 4},
        {"the root", 1, 1},
        {"a folder the tree does not hold", 99, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<int> notices;
        // Kept in a named variable because Unbind finds a functor by its address. A second lambda
        // with the same text would not match and the handler would stay bound.
        auto listen = [&](wxCommandEvent& event) { notices.push_back(event.GetInt()); };
        // Emptied before the listener is bound, so that events sent while the old items go are not
        // counted as notices of the load.
        m_tree->DeleteAllItems();
        m_frame->Bind(wxEVT_BUTTON, listen, 10039);
        m_tree->LoadFolderTree(c.select);
        m_frame->Unbind(wxEVT_BUTTON, listen, 10039);
        // Comparing the whole list also catches surplus notices: for folder 4 a list of 1 and 4
        // would fail as much as an empty one.
        EXPECT_EQ(notices, std::vector<int>{c.told});
        EXPECT_EQ(m_tree->GetActiveFolderId(), c.told);
        EXPECT_EQ(FolderTreeCtrl::FolderIdOf(*m_tree, m_tree->GetSelection()), c.told);
    }
    // A selection by the user afterwards is told as well.
    std::vector<int> notices;
    m_frame->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) { notices.push_back(event.GetInt()); }, 10039);
    // The last case left the root selected, so this is a real change of selection and must give
    // exactly one notice.
    m_tree->SelectItem(m_tree->FindFolderItem(3));
    EXPECT_EQ(notices, std::vector<int>{3});
}

// A reference drag dropped on a folder moves or copies the links of the dragged projects or tools
// from the folder the drag came from to the highlighted one. Tools of the built-in type (the
// second group) never leave a folder with a negative id and never go into one.
TEST_F(FolderTree, DroppedReferencesMoveOrCopyTheLinksOfTheirKind)
{
    ProjectDatabase::InsertFolder(5, "Five", 1);
    ProjectDatabase::InsertFolder(8, "Eight", 1);
    // The tools tree gets one folder with a negative and one with a positive id, so that the rule
    // for built-in tools can be tried in both directions.
    ProjectDatabase::InsertFolder(-3, "Minus three", -1);
    ProjectDatabase::InsertFolder(12, "Twelve", -1);
    for (int pid : {1, 2})
        ProjectDatabase::InsertIntoMetaProjects(1, "2027-01-01", "u" + std::to_string(pid), "P" + std::to_string(pid),
                                                "2027-01-01", "t", "s", "a", "", pid);
    for (int tid : {17, 18})
        ProjectDatabase::InsertTool(
            DBObjects::Tool{tid, "tool." + std::to_string(tid), "KVS", "f.vntest", "T", "", "", "", "", -1});
    m_tree->LoadFolderTree(1);
    auto* tools = new FolderTreeCtrl(m_frame, wxID_ANY, wxSize(200, 300), -1, "tools");
    tools->LoadFolderTree(-1);

    // Gives a link table as text, ordered by reference and then by folder. With projects 1 and 2
    // both in folders 5 and 8 it reads "1:5 1:8 2:5 2:8". Without coalesce an empty table would
    // give NULL, not an empty string.
    const auto links = [this](const char* table, const char* id)
    {
        return prefstest::Query(m_database,
                                std::string("SELECT coalesce(group_concat(r, ' '), '') FROM (SELECT ") + id +
                                    " || ':' || fid AS r FROM " + table + " ORDER BY " + id + ", fid)",
                                prefstest::Key());
    };
    struct Drop
    {
        const char* what;
        bool onTools;
        // Project drags read source folder, then project ids. Tool drags put two counts between,
        // the sizes of the first and the built-in group: "-3:1:1:17:18" is folder -3, tool 17 of
        // the first group and tool 18 of the second.
        const char* text;
        int target; // 0: no folder highlighted
        bool copy;
        // The value DropText must return. In the rows with false the links have to stay as they
        // were.
        bool done;
        const char* projects; // project:folder links afterwards
        const char* toolLinks;
    };
    const char* const before = "1:5 2:5";
    const char* const toolsBefore = "17:-3 18:-3";
    // In the row with source "abc" the drop counts as coming from root 1, where project 1 has no
    // link. The move therefore removes nothing and just adds 1:8, while 1:5 stays. In the last row
    // tool 17 moves to 12, but built-in tool 18 keeps its link to -3 and gains one to 12.
    const Drop drops[] = {
        {"two projects moved", false, "projects.source=5:1:2", 8, false, true, "1:8 2:8", toolsBefore},
        {"two projects copied", false, "projects.source=5:1:2", 8, true, true, "1:5 1:8 2:5 2:8", toolsBefore},
        {"a part that is no number is skipped", false, "projects.source=5:1:x:2", 8, false, true, "1:8 2:8",
         toolsBefore},
        {"a source that is no number is the root", false, "projects.source=abc:1", 8, false, true, "1:5 1:8 2:5",
         toolsBefore},
        {"from the root onto the root", false, "projects.source=abc:1", 1, false, false, before, toolsBefore},
        {"onto the folder it came from", false, "projects.source=5:1", 5, false, false, before, toolsBefore},
        {"no folder highlighted", false, "projects.source=5:1", 0, false, false, before, toolsBefore},
        {"a tool drag on the project tree", false, "tools.source=-3:1:0:17", 8, false, false, before, toolsBefore},
        {"a project drag on the tools tree", true, "projects.source=5:1", 12, false, false, before, toolsBefore},
        {"tools of the first group moved", true, "tools.source=-3:2:0:17:18", 12, false, true, before,
         "17:12 18:12"},
        {"built-in tools from a negative folder are copied on a move", true, "tools.source=-3:0:2:17:18", 12,
         false, true, before, "17:-3 17:12 18:-3 18:12"},
        {"built-in tools never go into a negative folder", true, "tools.source=12:0:2:17:18", -3, false, false,
         before, toolsBefore},
        {"one of each group", true, "tools.source=-3:1:1:17:18", 12, false, true, before, "17:12 18:-3 18:12"},
    };
    for (const Drop& d : drops)
    {
        SCOPED_TRACE(d.what);
        // Links are rebuilt before each drop. Otherwise those of one row would leak into the next,
        // as 2:8 from a move would into the row that expects "1:5 1:8 2:5".
        for (int pid : {1, 2})
            ProjectDatabase::DeleteFromFolderProjects(pid, -1);
        for (int tid : {17, 18})
            ProjectDatabase::DeleteToolFolder(tid);
        for (int pid : {1, 2})
            ProjectDatabase::InsertIntoFolderProjects(5, pid);
        for (int tid : {17, 18})
            ProjectDatabase::InsertFolderTools(-3, tid);
        FolderTreeCtrl* tree = d.onTools ? tools : m_tree;
        // The drop target the control installed itself is used. Highlight and DropText take the
        // place of the mouse, so no real drag is needed.
        auto* target = dynamic_cast<ReferencesDropTarget*>(tree->GetDropTarget());
        ASSERT_NE(target, nullptr);
        // Target 0 passes an invalid item, which stands for no highlighted folder and replaces the
        // highlight of the row before. The ASSERT below keeps a folder that was not found from
        // passing as that case.
        const wxTreeItemId item = d.target ? tree->FindFolderItem(d.target) : wxTreeItemId();
        ASSERT_EQ(item.IsOk(), d.target != 0);
        target->Highlight(item);
        EXPECT_EQ(target->DropText(d.text, d.copy), d.done);
        // Both tables are compared in each row, so a drop that touched links of the other kind
        // would be noticed.
        EXPECT_EQ(links("folderprojects", "pid"), d.projects);
        EXPECT_EQ(links("foldertools", "tid"), d.toolLinks);
    }
}

namespace
{
// The error-level entries logged while it is the active log target.
struct LoggedErrors : wxLog
{
    std::vector<wxString> texts;
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&) override
    {
        // The wxLog levels grow as the severity falls, so this keeps errors and fatal errors and
        // drops warnings and messages.
        if (level <= wxLOG_Error)
            texts.push_back(text);
    }
};
} // namespace

// What the folder commands refuse, what they ask and what they tell: each step of a small tree
// (A with C below it, and B, under the root) with the errors it logs, the questions it asks and
// the folders the tree and the database hold afterwards.
TEST_F(FolderTree, FolderCommandsRefuseAskAndKeepTreeAndDatabaseInStep)
{
    ProjectDatabase::InsertFolder(2, "A", 1);
    ProjectDatabase::InsertFolder(3, "B", 1);
    ProjectDatabase::InsertFolder(4, "C", 2);
    ProjectDatabase::InsertIntoMetaProjects(1, "2027-01-01", "u1", "P1", "2027-01-01", "t", "s", "a", "", 1);
    // Project 1 is linked to C, not to A, so the later refusal to remove A shows that subfolders
    // are searched too.
    ProjectDatabase::InsertIntoFolderProjects(4, 1);
    m_tree->LoadFolderTree(1);
    const wxTreeItemId root = m_tree->GetRootItem();
    EXPECT_EQ(m_tree->GetItemText(root), "All projects");
    EXPECT_EQ(m_tree->GetFolderPath(1), "/");
    const wxString pathOfC = m_tree->GetFolderPath(4);
    // The control's path is the database's path without its first four characters. They are cut
    // after decoding, so characters are counted and not UTF-8 bytes.
    EXPECT_EQ(pathOfC, wxString::FromUTF8(ProjectDatabase::GetFolderPath(4)).Mid(4));
    EXPECT_TRUE(pathOfC.EndsWith("A/C")) << pathOfC;

    LoggedErrors* errors = new LoggedErrors;
    // SetActiveTarget hands the old target over to the caller. The unique_ptr holds it until it is
    // installed again.
    std::unique_ptr<wxLog> previous(wxLog::SetActiveTarget(errors));
    std::vector<wxString> asked;
    int answer = wxNO;
    // Records the question instead of showing a box, and marks with [No] that No is the default
    // button. The answer is captured by reference, so changing the variable later changes the
    // reply.
    ui::SetMessageBoxHandler([&](const wxString& m, const wxString& c, long style, wxWindow*)
                             {
                                 asked.push_back(c + ": " + m + ((style & wxNO_DEFAULT) ? " [No]" : ""));
                                 return answer;
                             });
    const auto item = [this](int folder) { return m_tree->FindFolderItem(folder); };
    // Sends the event as the control would and returns whether the handler let it through. A label
    // edit starts out allowed, so the handler must veto it for the root.
    const auto beginEvent = [this](wxEventType type, const wxTreeItemId& at)
    {
        wxTreeEvent event(type, m_tree, at);
        // The tree control offers a drag vetoed: the handler must allow it.
        if (type == wxEVT_TREE_BEGIN_DRAG)
            event.Veto();
        m_tree->GetEventHandler()->ProcessEvent(event);
        return event.IsAllowed();
    };
    // The steps build on one another, so rootChildren is the state after this and the steps before
    // it. The two lists hold what this step alone logged and asked.
    struct Step
    {
        const char* what;
        std::function<void()> act;
        std::vector<wxString> errors;
        std::vector<wxString> asked;
        std::vector<std::string> rootChildren;
    };
    const std::vector<std::string> ab = {"A", "B"};
    // Renaming to " 0B  " stores " 0B": trailing blanks are cut and the leading one stays. The
    // folder then sorts before "A", as a blank comes before letters. A name of blanks only is
    // refused without a message, unlike an empty name for a new folder.
    const Step steps[] = {
        {"an empty new name", [&] { EXPECT_FALSE(m_tree->AddSubfolder("")); },
         {"Please enter a non-empty name for the new folder."}, {}, ab},
        {"renamed to blanks only", [&] { EXPECT_FALSE(m_tree->RenameFolder(item(3), "   ")); }, {}, {}, ab},
        {"renamed with blanks around", [&] { EXPECT_TRUE(m_tree->RenameFolder(item(3), " 0B  ")); }, {}, {},
         {" 0B", "A"}},
        {"the root's label edited", [&] { EXPECT_FALSE(beginEvent(wxEVT_TREE_BEGIN_LABEL_EDIT, root)); }, {}, {},
         {" 0B", "A"}},
        {"a folder's label edited", [&] { EXPECT_TRUE(beginEvent(wxEVT_TREE_BEGIN_LABEL_EDIT, item(2))); }, {}, {},
         {" 0B", "A"}},
        {"the root dragged", [&] { EXPECT_FALSE(beginEvent(wxEVT_TREE_BEGIN_DRAG, root)); },
         {"Sorry, the root folder cannot be dragged."}, {}, {" 0B", "A"}},
        {"A dropped on its own child, itself and its parent", [&]
         {
             // Folder 4 lies below A and would close a loop, 2 is A itself, and 1 already is its
             // parent. The three are refused silently.
             for (int target : {4, 2, 1})
                 EXPECT_FALSE(m_tree->MoveFolder(item(2), item(target))) << target;
         },
         {}, {}, {" 0B", "A"}},
        {"A holding a reference below it removed", [&]
         {
             m_tree->SelectItem(item(2));
             m_tree->RemoveSelectedFolder();
         },
         {"The folder 'A' cannot be removed.\nThe folder itself or at least one of its subfolders still contains "
          "references."},
         {}, {" 0B", "A"}},
        {"A moved under B", [&] { EXPECT_TRUE(m_tree->MoveFolder(item(2), item(3))); }, {}, {}, {" 0B"}},
        {"the empty C is not removed on No", [&]
         {
             // Takes the project out of C, so that the removal gets past the reference check and
             // reaches the question. The answer is still No here.
             ProjectDatabase::MoveProjectToFolder(1, 4, {1}, false);
             m_tree->SelectItem(item(4));
             m_tree->RemoveSelectedFolder();
         },
         {}, {"Remove folder: Do you really want to remove folder 'C'? [No]"}, {" 0B"}},
        {"the root removed", [&]
         {
             m_tree->SelectItem(root);
             m_tree->RemoveSelectedFolder();
         },
         {}, {}, {" 0B"}},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.what);
        // The lists are emptied before the step, so what an earlier step logged or asked cannot
        // hide a missing or extra entry.
        errors->texts.clear();
        asked.clear();
        s.act();
        EXPECT_EQ(errors->texts, s.errors);
        EXPECT_EQ(asked, s.asked);
        EXPECT_EQ(Children(root), s.rootChildren);
    }
    // The database holds what the tree shows: the rename without its trailing blanks, A with C
    // below B, C still there after No.
    EXPECT_EQ(m_tree->GetFolderPath(3), " 0B");
    EXPECT_EQ(m_tree->GetFolderPath(4), " 0B/A/C");
    EXPECT_EQ(Children(item(3)), std::vector<std::string>{"A"});
    EXPECT_EQ(Children(item(2)), std::vector<std::string>{"C"});

    // On Yes the empty folder goes from the tree and the database.
    answer = wxYES;
    // The last step left the root selected, and removal works on the selection, so C has to be
    // selected again.
    m_tree->SelectItem(item(4));
    m_tree->RemoveSelectedFolder();
    EXPECT_FALSE(item(4).IsOk());
    // A folder id that the database does not hold gives an empty path, which shows that the row is
    // gone as well as the item.
    EXPECT_EQ(ProjectDatabase::GetFolderPath(4), "");
    // The handler refers to local variables of this test, so it must be taken out before they go.
    ui::SetMessageBoxHandler({});
    // The old target is installed before the recording one is deleted, so that the log has a valid
    // target throughout. The release is needed because the unique_ptr would otherwise delete a
    // target in use.
    wxLog::SetActiveTarget(previous.release());
    delete errors;

    auto* tools = new FolderTreeCtrl(m_frame, wxID_ANY, wxSize(200, 300), -1, "tools");
    tools->LoadFolderTree(-1);
    EXPECT_EQ(tools->GetItemText(tools->GetRootItem()), "All tools");
}
