#include "FrameFixture.h"

#include "NetTestSupport.h"
#include "UpdateSigning.h"

#include <vnbase/projectwindow/AskNewTypeDialog.h>
#include <vnbase/mainwindow/ImportProjectsDialog.h>
#include <vncommon/ChecksumCalculator.h>
#include <vnbase/project/MetaProject.h>
#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vnbase/projectwindow/ModuleCombineWidget.h>
#include <vnbase/projectwindow/ProjectFrame.h>
#include <vnbase/projectwindow/ProjectInformationPanel.h>
#include <wx/radiobox.h>
#include <wx/utils.h>
#include <vnbase/mainwindow/ProjectListView.h>
#include <vndb/MasterDatabase.h>
#include <vnnet/Network.h>
#include <vnbase/updates/CheckUpdates.h>
#include <vnproject/ProjectDataGroup.h>
#include <vnproject/ProjectFactory.h>

#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <map>
#include <set>
#include <wx/listctrl.h>
#include <wx/toolbar.h>

using namespace frametest;

namespace {

// The list event the control sends for item `index` (selection, or activation by double click
// or Enter): the item's index and the data stored with the item.
void SendListEvent(wxListCtrl* list, wxEventType type, long index)
{
    wxListEvent event(type, list->GetId());
    event.SetEventObject(list);
    event.m_itemIndex = index;
    event.m_item.m_itemId = index;
    event.m_item.m_data = list->GetItemData(index);
    list->GetEventHandler()->ProcessEvent(event);
}

long FindListed(AskNewTypeDialog& dialog, const wxString& type)
{
    const std::vector<wxString> listed = dialog.GetListedTypes();
    for (std::size_t i = 0; i < listed.size(); ++i)
        if (listed[i] == type)
            return static_cast<long>(i);
    return -1;
}

// How the user confirms the choice in the dialog: with OK, or after a double click on the item
// first (which only selects; OK is what confirms).
enum class Confirm { OkButton, DoubleClickThenOk };

// Answers the next module choice: shows the real dialog modally and, from inside its modal
// loop, picks the type the way the user would. Records what the dialog offered.
struct ModuleChooser {
    wxString type;
    Confirm confirm = Confirm::OkButton;
    std::vector<wxString> offered;
    wxString shotName;
    wxSize size;
    int operator()(wxDialog& d)
    {
        auto* dialog = dynamic_cast<AskNewTypeDialog*>(&d);
        if (!dialog)
            return d.ShowModal();
        offered = dialog->GetListedTypes();
        size = dialog->GetSize();
        dialog->CallAfter([this, dialog] {
            if (!shotName.empty())
                FrameFixtureShot(dialog, shotName.utf8_string());
            wxListCtrl* list = dialog->GetList();
            const long index = FindListed(*dialog, type);
            if (index < 0) {
                dialog->EndModal(wxID_CANCEL);
                return;
            }
            list->SetItemState(index, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            SendListEvent(list, wxEVT_LIST_ITEM_SELECTED, index);
            if (confirm == Confirm::DoubleClickThenOk) {
                SendListEvent(list, wxEVT_LIST_ITEM_ACTIVATED, index);
                EXPECT_TRUE(dialog->IsModal()) << "a double click does not end the dialog";
            }
            wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
            click.SetEventObject(dialog->FindWindow(wxID_OK));
            dialog->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(click);
            // A confirmation that did not end the dialog leaves it to the test to notice.
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
        });
        return dialog->ShowModal();
    }
    static void FrameFixtureShot(wxWindow* w, const std::string& name);
};

class FrameTestAccess : public FrameFixture {
public:
    using FrameFixture::Pump;
    using FrameFixture::Shot;
};

void ModuleChooser::FrameFixtureShot(wxWindow* w, const std::string& name)
{
    FrameTestAccess::Shot(w, name);
}

// Double click on the diagram's tile at a place, as the mouse sends it.
void DoubleClickTile(ModuleCombineWidget* widget, ModuleImageContainer* tile)
{
    ASSERT_NE(tile, nullptr);
    const wxPoint inside = tile->GetOrigin() + wxSize(tile->GetImage().GetWidth() / 2, tile->GetImage().GetHeight() / 2);
    wxMouseEvent click(wxEVT_LEFT_DCLICK);
    click.SetEventObject(widget);
    const wxPoint scrolled = widget->CalcScrolledPosition(inside);
    click.m_x = scrolled.x;
    click.m_y = scrolled.y;
    widget->GetEventHandler()->ProcessEvent(click);
}

ProjectFrame* NewProjectWindow(ZuvuvuzMainFrame* frame)
{
    wxCommandEvent create(wxEVT_MENU, 10002);
    frame->GetEventHandler()->ProcessEvent(create);
    if (frame->GetProjectWindows().empty())
        return nullptr;
    return dynamic_cast<ProjectFrame*>(frame->GetProjectWindows().back());
}

// Types the text into the field as the keyboard does: the field changes and sends its event.
void Type(wxTextCtrl* field, const wxString& text)
{
    field->SetFocus();
    field->SetInsertionPointEnd();
    field->MarkDirty();
    field->WriteText(text); // the field sends its text event as it does for keystrokes
}

} // namespace

class Frame : public FrameFixture {};

// The main window and every project window show the application's icon.
TEST_F(Frame, MainAndProjectWindowsShowTheApplicationsIcon)
{
    const RedApplicationIcon red;
    ASSERT_TRUE(Start()) << LastMessage();
    EXPECT_TRUE(ShowsRedApplicationIcon(MainFrame())) << "main window";
    ProjectFrame* window = NewProjectWindow(MainFrame());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(ShowsRedApplicationIcon(window)) << "project window";
}

// A new user's first steps: New, then a double click on "Add component" and a module chosen in
// the dialog. Each installed module's own project arrives, whichever way the choice is confirmed.
TEST_F(Frame, NewProjectGetsAComponentOfEachInstalledModule)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    std::vector<wxString> installed;
    for (const auto& m : MasterDatabase::GetModules(true))
        if (ProjectFactory::IsInstalled(wxString::FromUTF8(m.mtype)))
            installed.push_back(wxString::FromUTF8(m.mtype));
    ASSERT_GE(installed.size(), 2u);
    const Confirm ways[] = {Confirm::OkButton, Confirm::DoubleClickThenOk};
    for (std::size_t k = 0; k < installed.size(); ++k) {
        SCOPED_TRACE(installed[k].utf8_string());
        m_messages.clear();
        ProjectFrame* window = NewProjectWindow(frame);
        ASSERT_NE(window, nullptr);
        Pump();
        ZuvuvuzMetaProjectPanel* panel = window->GetPanel();
        ModuleCombineWidget* widget = panel->GetCombineWidget();
        ModuleChooser chooser;
        chooser.type = installed[k];
        chooser.confirm = ways[k % 2];
        if (k == 0)
            chooser.shotName = "choose-type-dialog";
        ui::SetModalDialogHandler(std::ref(chooser));
        DoubleClickTile(widget, widget->GetDiagram().GetRoot());
        Pump();
        ui::SetModalDialogHandler({});
        // Every installed module is offered, with its own type behind its label.
        for (const wxString& type : installed)
            EXPECT_NE(std::find(chooser.offered.begin(), chooser.offered.end(), type), chooser.offered.end()) << type;
        EXPECT_GE(chooser.size.x, 300) << "the dialog shows the modules without sideways scrolling";
        EXPECT_TRUE(m_messages.empty()) << LastMessage();
        ASSERT_FALSE(panel->GetMetaProject().IsEmpty());
        EXPECT_EQ(wxString::FromUTF8(panel->GetMetaProject().GetProject({})->GetModuleType()), installed[k]);
        EXPECT_TRUE(panel->IsProjectChanged());
        MetaProjectTreeCtrl* tree = panel->GetTree();
        EXPECT_EQ(tree->GetChildrenCount(tree->GetRootItem(), false), 1u);
        if (k == 0) {
            // Only modules that are installed and may follow can be dragged from the palette.
            for (DroppableModuleImage* image : panel->GetPaletteImages())
                if (!ProjectFactory::IsInstalled(image->GetModuleName())) {
                    EXPECT_FALSE(image->IsActive()) << image->GetModuleName();
                }
        }
        m_answer = wxNO;
        window->Close();
        Pump();
    }
    EXPECT_TRUE(frame->GetProjectWindows().empty());
}

// A type whose project cannot be made leaves neither a project nor a tile behind.
TEST_F(Frame, FailedComponentLeavesNoTile)
{
    // The catalogue lists a selectable module whose library this installation lacks. It is one
    // no test loads: a library loaded once stays loaded for the whole process, also where an
    // earlier test's installation had it, and a module removed from a later copy of the
    // installation would still be made.
    MasterSql("INSERT INTO modules (mtype, mfile, selectable, description) VALUES "
              "('XP', 'libvnmod_xp', 'Y', 'Extra process');"
              "INSERT INTO modulenames (mtype, shorthandle, description) VALUES ('XP', 'XP', 'Extra process');");
    ASSERT_FALSE(fs::exists(m_program / "libvnmod_xp.so"));
    ASSERT_TRUE(Start()) << LastMessage();
    ProjectFrame* window = NewProjectWindow(MainFrame());
    ASSERT_NE(window, nullptr);
    ZuvuvuzMetaProjectPanel* panel = window->GetPanel();
    ModuleCombineWidget* widget = panel->GetCombineWidget();
    const ModuleImageContainer missing(wxPoint(0, 0), wxSize(32, 32), "XP", "Extra process", 0, false);
    widget->AddProductModule(&missing, 0);
    Pump();
    EXPECT_TRUE(AnyMessageContains("Create Module")) << LastMessage();
    EXPECT_TRUE(panel->GetMetaProject().IsEmpty());
    ModuleImageContainer* root = widget->GetDiagram().GetRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->ContainsModule());
    EXPECT_TRUE(root->GetProductOut() == nullptr || !root->GetProductOut()->ContainsModule());
    m_answer = wxNO;
    window->Close();
    Pump();
}

// Whatever is typed counts: a remark marks the project changed, Close asks, and Yes stores the
// remark even while the cursor is still in the field.
TEST_F(Frame, EditedRemarkPromptsOnCloseAndIsSaved)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    const int id = frame->CreateNewProject("RO");
    frame->GetProjectList()->Select(0);
    wxCommandEvent open(wxEVT_MENU, 10005);
    frame->GetEventHandler()->ProcessEvent(open);
    ASSERT_EQ(frame->GetProjectWindows().size(), 1u) << LastMessage();
    auto* window = dynamic_cast<ProjectFrame*>(frame->GetProjectWindows()[0]);
    Pump();
    ZuvuvuzMetaProjectPanel* panel = window->GetPanel();
    ASSERT_FALSE(panel->IsProjectChanged());
    ProjectInformationPanel* info = panel->GetInfoPage();
    Type(info->GetField(10001), "P-100");
    Type(info->GetField(10005), "Feed from the river intake, check silica in summer.");
    Pump();
    EXPECT_TRUE(panel->IsProjectChanged());
    EXPECT_TRUE(window->GetTitle().EndsWith("*")) << window->GetTitle();
    window->SetSize(1100, 750);
    Pump();
    EXPECT_TRUE(Shot(window, "project-window"));

    // No, then Cancel, keep the edit unsaved; the question comes each time.
    m_messages.clear();
    m_answer = wxCANCEL;
    window->Close();
    Pump();
    ASSERT_EQ(frame->GetProjectWindows().size(), 1u);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_TRUE(m_messages[0].StartsWith("Close project: ")) << m_messages[0];
    // Still typing in the remarks when Yes is answered.
    Type(info->GetField(10005), " Two lines.");
    m_answer = wxYES;
    window->Close();
    Pump();
    EXPECT_TRUE(frame->GetProjectWindows().empty()) << LastMessage();
    MetaProject saved = frame->MakeMetaProject();
    ASSERT_TRUE(saved.LoadFromDatabase(id));
    EXPECT_EQ(saved.GetText("project/prj.comment"),
              "Feed from the river intake, check silica in summer. Two lines.");
    EXPECT_EQ(saved.GetProjectNo(), "P-100");
}

// The main window comes back where the user left it, also after "Restore layout" (which only
// gives the project list its default column widths, once); a first start opens centred with a
// client area of 600 x 400.
TEST_F(Frame, MainWindowPlacementIsRememberedAndRestoreLayoutResetsItOnce)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    EXPECT_EQ(frame->GetClientSize(), wxSize(600, 400));
    EXPECT_EQ(frame->GetTitle(), "Korvane Zuvuvuz");
    frame->CreateNewProject("RO");
    EXPECT_TRUE(Shot(frame, "main-window"));
    frame->Move(100, 50);
    frame->SetClientSize(900, 640);
    Pump();
    const wxPoint placed = frame->GetPosition();
    Stop();

    ASSERT_TRUE(Start());
    frame = MainFrame();
    Pump();
    EXPECT_EQ(frame->GetClientSize(), wxSize(900, 640));
    EXPECT_EQ(frame->GetPosition(), placed);
    // The check item, as the menu sends it.
    wxCommandEvent restore(wxEVT_MENU, 10019);
    restore.SetInt(1);
    frame->GetEventHandler()->ProcessEvent(restore);
    Stop();
    std::string stored;

    ASSERT_TRUE(Start());
    frame = MainFrame();
    Pump();
    EXPECT_EQ(frame->GetClientSize(), wxSize(900, 640)) << "the placement stays after Restore layout";
    EXPECT_EQ(frame->GetPosition(), placed);
    ProjectDatabase::GetUserParameter("restore_layout", stored, "");
    EXPECT_EQ(stored, "N");
    EXPECT_FALSE(frame->GetMenuBar()->IsChecked(10019)) << "the item starts unticked";
    Stop();

    // The request held for one start: the next one keeps the user's placement, unticked.
    ASSERT_TRUE(Start());
    EXPECT_FALSE(MainFrame()->GetMenuBar()->IsChecked(10019));
}

// A main window left maximised starts maximised; the placement it had before is kept for when
// it is restored. (Without a window manager the toolkit takes a maximise request only while the
// window is hidden, so the test maximises it hidden, as a start does.)
TEST_F(Frame, MaximisedMainWindowStartsMaximised)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    frame->Move(60, 40);
    frame->SetClientSize(910, 650);
    Pump();
    Stop();
    ASSERT_TRUE(Start());
    frame = MainFrame();
    Pump();
    frame->Hide();
    frame->Maximize(true);
    Pump();
    ASSERT_TRUE(frame->IsMaximized());
    Stop();

    ASSERT_TRUE(Start());
    std::string stored;
    ProjectDatabase::GetUserParameter("/MainFrame/maximized", stored, "");
    EXPECT_EQ(stored, "Y");
    frame = MainFrame();
    Pump();
    EXPECT_TRUE(frame->IsMaximized()) << "maximised again";
    frame->Hide();
    frame->Maximize(false);
    Pump();
    EXPECT_FALSE(frame->IsMaximized());
    Stop();

    ASSERT_TRUE(Start());
    frame = MainFrame();
    Pump();
    EXPECT_FALSE(frame->IsMaximized());
    EXPECT_EQ(frame->GetClientSize(), wxSize(910, 650)) << "the size it had before it was maximised";
}

// The small things a new user meets in the main window.
TEST_F(Frame, WindowsMenuLockedProjectsAndCountryFromLocale)
{
    setenv("LC_ALL", "en_GB.UTF-8", 1);
    const bool started = Start();
    unsetenv("LC_ALL");
    ASSERT_TRUE(started) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    std::string country;
    ProjectDatabase::GetUserParameter("/Settings/Country", country, "");
    EXPECT_EQ(country, "GB");
    wxMenuBar* bar = frame->GetMenuBar();
    // The Windows menu is there from the start, empty until a project window opens.
    EXPECT_TRUE(bar->IsEnabledTop(2));
    EXPECT_EQ(bar->GetMenu(2)->GetMenuItemCount(), 0u);
    ProjectFrame* window = NewProjectWindow(frame);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(bar->IsEnabledTop(2));
    EXPECT_EQ(bar->GetMenu(2)->GetMenuItemCount(), 1u);
    m_answer = wxNO;
    window->Close();
    Pump();
    EXPECT_TRUE(bar->IsEnabledTop(2));
    EXPECT_EQ(bar->GetMenu(2)->GetMenuItemCount(), 0u);

    // A double click on a locked project does nothing, without a message.
    frame->CreateNewProject("RO");
    frame->GetProjectList()->Select(0);
    wxCommandEvent lock(wxEVT_MENU, 10007);
    frame->GetEventHandler()->ProcessEvent(lock);
    ASSERT_EQ(frame->GetProjectList()->GetProjectDescription(0).state, "L");
    m_messages.clear();
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, 10026);
    activated.m_itemIndex = 0;
    activated.SetEventObject(frame->GetProjectList());
    frame->GetProjectList()->GetEventHandler()->ProcessEvent(activated);
    EXPECT_TRUE(m_messages.empty()) << LastMessage();
    EXPECT_TRUE(frame->GetProjectWindows().empty());

    // Unlocking never brings the older-master-data state back: "U" locks to "L", then unlocks to "E".
    ProjectListView* list = frame->GetProjectList();
    const int id = list->GetProjectDescription(0).pid;
    ProjectDatabase::UpdateMetaProjectState(id, "U");
    frame->RefreshProjectList();
    for (const char* expected : {"L", "E"}) {
        int row = -1;
        for (int r = 0; r < list->GetRowCount(); ++r)
            if (list->GetProjectDescription(r).pid == id)
                row = r;
        ASSERT_GE(row, 0);
        for (int r = 0; r < list->GetRowCount(); ++r)
            list->Select(r, r == row);
        frame->GetEventHandler()->ProcessEvent(lock);
        for (int r = 0; r < list->GetRowCount(); ++r)
            if (list->GetProjectDescription(r).pid == id)
                EXPECT_EQ(list->GetProjectDescription(r).state, expected);
    }
}

// Each rebuild of the Windows menu takes its old entries' bindings away with them: however often
// the menu is rebuilt (renames, a window closing), every entry's command is bound once, and only
// the ids of the entries there are.
TEST_F(Frame, TheWindowsMenuBindsEachEntryOnceHoweverOftenItIsRebuilt)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    std::vector<ProjectFrame*> windows;
    for (int i = 0; i < 3; ++i) {
        windows.push_back(NewProjectWindow(frame));
        ASSERT_NE(windows.back(), nullptr) << LastMessage();
    }
    const auto menuBindings = [frame] {
        std::map<int, int> count;
        size_t cookie = 0;
        for (const wxDynamicEventTableEntry* e = frame->GetFirstDynamicEntry(cookie); e;
             e = frame->GetNextDynamicEntry(cookie))
            if (e->m_eventType == wxEVT_MENU)
                ++count[e->m_id];
        return count;
    };
    for (int round = 0; round < 3; ++round) {
        wxCommandEvent changing(wxEVT_MENU, 20101);
        changing.SetClientData(windows[0]);
        frame->GetEventHandler()->ProcessEvent(changing);
    }
    EXPECT_EQ(menuBindings(), (std::map<int, int>{{11000, 1}, {11001, 1}, {11002, 1}}));
    m_answer = wxNO;
    windows[1]->Close();
    Pump();
    ASSERT_EQ(frame->GetMenuBar()->GetMenu(2)->GetMenuItemCount(), 2u);
    EXPECT_EQ(menuBindings(), (std::map<int, int>{{11000, 1}, {11001, 1}}));
    // The second entry is the third window now; choosing it is answered.
    wxCommandEvent choose(wxEVT_MENU, 11001);
    EXPECT_TRUE(frame->GetEventHandler()->ProcessEvent(choose));
    for (ProjectFrame* w : {windows[0], windows[2]})
        w->Close();
    Pump();
    EXPECT_TRUE(menuBindings().empty());
}

// Preferences, German, OK: every label of the main window and of the open project windows is
// German at once, and the help follows the language.
TEST_F(Frame, LanguageSwitchRelabelsTheWholeMainWindowInGerman)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    frame->CreateNewProject("RO");
    ProjectFrame* window = NewProjectWindow(frame);
    ASSERT_NE(window, nullptr);
    std::vector<wxString> opened;
    ui::SetDesktopOpener([&](const wxString& target) {
        opened.push_back(target);
        return true;
    });
    wxCommandEvent help(wxEVT_MENU, wxID_HELP_CONTENTS);
    frame->GetEventHandler()->ProcessEvent(help);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened.back().EndsWith("/locale/en/help/index.html")) << opened.back();

    bool offered = false;
    ui::SetModalDialogHandler([&](wxDialog& dialog) {
        const int answer = ChooseLanguage(dialog, "de_DE");
        offered = answer == wxID_OK;
        return answer;
    });
    wxCommandEvent preferences(wxEVT_MENU, wxID_PREFERENCES);
    frame->GetEventHandler()->ProcessEvent(preferences);
    ui::SetModalDialogHandler({});
    ASSERT_TRUE(offered) << "German is offered in the preferences";
    Pump();

    wxMenuBar* bar = frame->GetMenuBar();
    const std::pair<int, const char*> menus[] = {{0, "&Projekt"}, {1, "E&xtras"}, {2, "&Fenster"}, {3, "&Hilfe"}};
    for (const auto& [index, label] : menus)
        EXPECT_EQ(bar->GetMenuLabel(index), wxString::FromUTF8(label));
    const std::pair<int, const char*> items[] = {
        {10002, "Anlegen"}, {10005, "Öffnen"}, {10010, "Importieren"}, {10019, "Layout zurücksetzen"},
        {wxID_PREFERENCES, "Einstellungen"}, {wxID_HELP_CONTENTS, "Hilfe-Inhalt"}, {wxID_ABOUT, "Über"}};
    for (const auto& [id, label] : items)
        EXPECT_EQ(bar->GetLabel(id), wxString::FromUTF8(label)) << id;
    EXPECT_EQ(frame->GetToolBar()->GetToolShortHelp(10002), "Neues Projekt anlegen");
    EXPECT_EQ(frame->GetToolBar()->GetToolShortHelp(wxID_EXIT), "Beenden");
    EXPECT_EQ(frame->FindWindow(10005)->GetToolTipText(), wxString::FromUTF8("Gewähltes Projekt öffnen"));
    EXPECT_EQ(frame->GetSearchField()->GetToolTipText(), "Projekte suchen");
    EXPECT_EQ(frame->GetNotebook()->GetPageText(0), "Projektliste");
    EXPECT_TRUE(frame->GetStatusBar()->GetStatusText(0).Contains("Projekt(e) gefunden"))
        << frame->GetStatusBar()->GetStatusText(0);
    // The open project window follows.
    EXPECT_EQ(window->GetProjectToolBar()->GetToolShortHelp(5003), "Projekt speichern und weiterbearbeiten");
    // Its unit-system choices read as words, without the accelerator marks of the catalogue.
    ProjectInformationPanel* info = window->GetPanel()->GetInfoPage();
    const std::pair<int, std::vector<const char*>> radios[] = {
        {10018, {"International", "US-amerikanisch", "Benutzerdefiniert"}}, {10019, {"International", "US-amerikanisch"}}};
    for (const auto& [id, labels] : radios) {
        auto* box = dynamic_cast<wxRadioBox*>(info->FindWindow(id));
        ASSERT_NE(box, nullptr) << id;
        ASSERT_EQ(box->GetCount(), labels.size()) << id;
        for (unsigned i = 0; i < labels.size(); ++i)
            EXPECT_EQ(box->GetString(i), wxString::FromUTF8(labels[i])) << id;
    }
    // The help pages of the new language.
    frame->GetEventHandler()->ProcessEvent(help);
    EXPECT_TRUE(opened.back().EndsWith("/locale/de/help/index.html")) << opened.back();
    m_answer = wxNO;
    window->Close();
    Pump();
    // A new empty window is recognised by its German default title; the numbered title it gets is
    // not translated.
    ProjectFrame* fresh = NewProjectWindow(frame);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->GetLabel().StartsWith("New project (")) << fresh->GetLabel();
    fresh->Close();
    Pump();
    frame->SetClientSize(1000, 600);
    EXPECT_TRUE(Shot(frame, "main-window-german"));
    // The choice is stored: the next start is German from the beginning.
    Stop();
    ASSERT_TRUE(Start());
    EXPECT_EQ(MainFrame()->GetMenuBar()->GetMenuLabel(0), "&Projekt");
}

namespace {
// What of the project list the user cannot reach: a column ending beyond the list's width
// or beyond what a horizontal scroll bar that shows reaches, or the list itself
// outside the window. From the control's own rectangles and column widths.
std::vector<std::string> UnreachableOfProjectList(ZuvuvuzMainFrame* frame)
{
    std::vector<std::string> problems;
    ProjectListView* list = frame->GetProjectList();
    const wxRect window(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
    if (!list->IsShownOnScreen() || !window.Contains(list->GetScreenRect()))
        problems.push_back("the list lies outside the window");
    int reach = list->GetClientSize().x;
    int unitX = 0, unitY = 0;
    if (auto* scrolled = dynamic_cast<wxScrollHelperBase*>(list))
        scrolled->GetScrollPixelsPerUnit(&unitX, &unitY);
    // A scroll bar takes the user further when the list has set its range beyond what it shows.
    // The desktop may lay the bar over the list's last row until the pointer comes near it
    // rather than give it room (and on a busy display gives it room only some time later), so
    // the room it takes is not asked. The list's bar is the list's own, though the list does
    // not report having one.
    const bool bar = unitX > 0 && list->GetScrollRange(wxHORIZONTAL) > list->GetScrollThumb(wxHORIZONTAL);
    // Scrolled to its end, the list shows its width from the last scroll position on.
    if (bar)
        reach = std::max(reach, (list->GetScrollRange(wxHORIZONTAL) - list->GetScrollThumb(wxHORIZONTAL)) * unitX +
                                    list->GetClientSize().x);
    int right = 0;
    for (int c = 0; c < list->GetColumnCount(); ++c) {
        wxListItem column;
        column.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(c, column);
        right += list->GetColumnWidth(c);
        if (right > reach + 1)
            problems.push_back(wxString::Format("column \"%s\" ends at %d, the list reaches %d", column.GetText(),
                                                right, reach)
                                   .utf8_string());
        if (list->GetColumnWidth(c) < 8)
            problems.push_back(wxString::Format("column \"%s\" is %d px wide", column.GetText(),
                                                list->GetColumnWidth(c))
                                   .utf8_string());
    }
    return problems;
}
} // namespace

// The project list in the smallest window the program serves, 1280 x 800, with projects of long
// titles, subtitles and contacts: in English and in German, with the widths the list chooses
// and with widths the user stored wider than the window, every column up to the modules' lies
// within what the list's shown scroll bar reaches.
TEST_F(Frame, ProjectListColumnsCanBeReachedAtTheSmallestWindowInBothLanguages)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    RestoreSamples(frame);
    Pump();
    ASSERT_GE(frame->GetProjectList()->GetRowCount(), 2);
    // Two projects whose texts are far wider than their columns' headings.
    for (int row : {0, 1}) {
        MetaProject project = frame->MakeMetaProject();
        ASSERT_TRUE(project.LoadFromDatabase(frame->GetProjectList()->GetProjectDescription(row).pid));
        project.SetText("project/prj.title",
                        "Seawater desalination for the municipal supply of the northern coastal district, stage two");
        project.SetText("project/prj.subtitle", "Second pass with boron removal, energy recovery and remineralisation");
        project.SetText("project/ac.agent", "Process engineering department, water treatment plant design");
        ASSERT_TRUE(project.Save(1, false));
    }
    // Widths the list chooses fit the texts, widths the user stored are kept; the columns beyond
    // the list's width are reached by scrolling.
    struct Case {
        const char* language;
        const char* widths; // stored by the user; empty: chosen by the list
    };
    const Case cases[] = {
        {"en_GB", ""},
        {"de_DE", ""},
        {"de_DE", "0/120/200/160/160/500/500/400/300/"},
        {"en_GB", "0/120/200/160/160/500/500/400/300/"},
    };
    // The window is left at 1280 x 800: each start comes back at that size.
    frame->SetSize(1280, 800);
    Pump();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " widths '" + c.widths + "'");
        // The language is chosen in the preferences and the program started anew in it, with
        // the layout restored, so that the list chooses its widths for the language's headings
        // as a start does.
        ui::SetModalDialogHandler([&](wxDialog& dialog) { return ChooseLanguage(dialog, c.language); });
        Menu(MainFrame(), wxID_PREFERENCES);
        ui::SetModalDialogHandler({});
        wxCommandEvent restore(wxEVT_MENU, 10019);
        restore.SetInt(1);
        MainFrame()->GetEventHandler()->ProcessEvent(restore);
        Stop();
        ASSERT_TRUE(Start()) << LastMessage();
        frame = MainFrame();
        Pump();
        ASSERT_EQ(frame->GetSize(), wxSize(1280, 800));
        if (*c.widths)
            frame->GetProjectList()->SetColumnWidths(c.widths);
        frame->RefreshProjectList();
        Pump();
        ProjectListView* list = frame->GetProjectList();
        ASSERT_GE(list->GetRowCount(), 2);
        ASSERT_EQ(list->GetColumnCount(), 9);
        wxListItem last;
        last.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(8, last);
        EXPECT_EQ(last.GetText(), std::string(c.language) == "de_DE" ? "Module" : "Modules");
        // The list sets its scroll bar a few event rounds after its columns change; on a busy
        // display that takes longer, so it is given time before its reach is judged.
        std::vector<std::string> problems = UnreachableOfProjectList(frame);
        for (int round = 0; round < 40 && !problems.empty(); ++round) {
            wxMilliSleep(50);
            Pump();
            problems = UnreachableOfProjectList(frame);
        }
        for (const std::string& problem : problems)
            ADD_FAILURE() << problem;
        // Widths the list chose cut no title, subtitle or contact short.
        if (!*c.widths)
            for (int column : {5, 6, 7}) {
                int longest = 0;
                for (long row = 0; row < list->GetItemCount(); ++row)
                    longest = std::max(longest, list->GetTextExtent(list->GetItemText(row, column)).x);
                EXPECT_GE(list->GetColumnWidth(column), longest) << "column " << column;
            }
        EXPECT_TRUE(Shot(frame, std::string("project-list-1280-") + (std::string(c.language) == "de_DE" ? "de" : "en") +
                                    (*c.widths ? "-stored-widths" : "")));
    }
}

// The homepages and the support request open in the browser; a browser that does not start
// is reported.
TEST_F(Frame, HomepagesOpenThroughTheDesktop)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    std::vector<wxString> opened;
    bool works = true;
    ui::SetDesktopOpener([&](const wxString& target) {
        opened.push_back(target);
        return works;
    });
    const std::pair<int, const char*> cases[] = {
        {10081, "https://www.zuvuvuz-water.example/"},
        {10082, "https://resins.zuvuvuz-water.example/"}};
    for (const auto& [id, target] : cases) {
        wxCommandEvent command(wxEVT_MENU, id);
        frame->GetEventHandler()->ProcessEvent(command);
        ASSERT_FALSE(opened.empty()) << id;
        EXPECT_EQ(opened.back(), target);
    }
    EXPECT_TRUE(m_messages.empty()) << LastMessage();
    works = false;
    wxCommandEvent command(wxEVT_MENU, 10081);
    frame->GetEventHandler()->ProcessEvent(command);
    EXPECT_TRUE(AnyMessageContains("Error displaying Internet Homepage")) << LastMessage();
}

// Without the English help book the installation is incomplete: start-up ends with a message.
TEST_F(Frame, MissingHelpBookEndsStartUp)
{
    fs::remove_all(m_program / "locale");
    fs::create_directories(m_program / "locale");
    EXPECT_FALSE(Start());
    EXPECT_TRUE(AnyMessageContains("could not be started")) << LastMessage();
    EXPECT_EQ(MainFrame(), nullptr);
}

namespace {
// Presses a button of a dialog as a click does.
void Press(wxWindow* dialog, int id)
{
    wxWindow* button = dialog->FindWindow(id);
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

// Rewrites an exchange file with the document of one entry replaced (and its checksum made to
// match, so that only the document itself is damaged).
void DamageEntry(const std::string& path, const wxString& entryName, const std::string& document)
{
    std::vector<std::pair<wxString, std::string>> entries;
    {
        wxFFileInputStream file(path, "rb");
        wxZipInputStream zip(file);
        while (std::unique_ptr<wxZipEntry> entry{zip.GetNextEntry()}) {
            std::string bytes;
            char buffer[4096];
            while (!zip.Eof()) {
                zip.Read(buffer, sizeof buffer);
                bytes.append(buffer, zip.LastRead());
                if (zip.LastRead() == 0)
                    break;
            }
            entries.emplace_back(entry->GetName(), bytes);
        }
    }
    const wxString number = entryName.AfterFirst('t').BeforeFirst('.'); // "project2.dat" -> "2"
    for (auto& [name, bytes] : entries) {
        if (name == entryName)
            bytes = document;
        if (name == "checksum" + number + ".dat") {
            wxMemoryInputStream in(document.data(), document.size());
            bytes = ChecksumCalculator::MakeChecksumCalculator(ChecksumCalculator::MD5)->CalculateChecksum(in).utf8_string();
        }
    }
    wxFFileOutputStream file(path, "wb");
    wxZipOutputStream zip(file);
    for (const auto& [name, bytes] : entries) {
        zip.PutNextEntry(name);
        zip.Write(bytes.data(), bytes.size());
    }
    zip.Close();
}

std::set<wxString> StoredNumbers(ZuvuvuzMainFrame* frame)
{
    frame->RefreshProjectList();
    std::set<wxString> numbers;
    for (int r = 0; r < frame->GetProjectList()->GetRowCount(); ++r)
        numbers.insert(frame->GetProjectList()->GetProjectDescription(r).projectNo + "|" +
                       frame->GetProjectList()->GetProjectDescription(r).title);
    return numbers;
}
} // namespace

// Import through the dialog: a damaged project of a file is logged and the good ones are stored;
// a run aborted at a conflict keeps what it stored before; a duplicate gets its own title.
TEST_F(Frame, ImportStoresChosenProjectsAndAnAbortKeepsThoseBefore)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    for (const char* number : {"P-1", "P-2", "P-3"}) {
        MetaProject project = frame->MakeMetaProject();
        project.SetText("project/prj.no", number);
        project.SetText("project/prj.title", wxString("Plant ") + number);
        ASSERT_TRUE(project.Save(1, false));
    }
    frame->RefreshProjectList();
    ASSERT_EQ(frame->GetProjectList()->GetRowCount(), 3);
    wxArrayLong rows;
    for (int r = 0; r < 3; ++r)
        rows.Add(r);
    const std::string file = (m_root / "three.vxf").string();
    wxString failed;
    ASSERT_TRUE(frame->SaveProjectsToFile(rows, file, failed)) << failed;
    // Which entry holds P-2 depends on the list's order: find and damage that one.
    wxString damaged;
    {
        wxFFileInputStream in(file, "rb");
        wxZipInputStream zip(in);
        while (std::unique_ptr<wxZipEntry> entry{zip.GetNextEntry()}) {
            std::string bytes(static_cast<std::size_t>(entry->GetSize()), '\0');
            zip.Read(bytes.data(), bytes.size());
            if (entry->GetName().StartsWith("project") && bytes.find("P-2") != std::string::npos)
                damaged = entry->GetName();
        }
    }
    ASSERT_FALSE(damaged.empty());
    DamageEntry(file, damaged, "<?xml version=\"1.0\"?><zuvuvuz2><nothing/></zuvuvuz2>");
    for (int r = 0; r < 3; ++r)
        ZuvuvuzMainFrame::DeleteMetaProjectFromDb(frame->GetProjectList()->GetProjectDescription(r).pid);
    ASSERT_TRUE(StoredNumbers(frame).empty());

    ui::SetFileDialogHandler([&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&,
                                 long style) {
        EXPECT_TRUE(style & wxFD_MULTIPLE);
        return wxString(file);
    });
    int conflictAnswer = wxID_ABORT;
    int questions = 0;
    wxString log;
    std::vector<wxString> listed;
    ui::SetModalDialogHandler([&](wxDialog& dialog) {
        if (dynamic_cast<ImportMessage*>(&dialog)) {
            ++questions;
            Press(&dialog, conflictAnswer);
            return dialog.GetReturnCode();
        }
        auto* import = dynamic_cast<ImportProjectsDialogFile*>(&dialog);
        if (!import)
            return int(wxID_CANCEL);
        Press(import, 18001);       // "...": the file
        // The field only shows the files chosen: nothing typed there is read.
        EXPECT_FALSE(import->GetFileField()->IsEditable());
        EXPECT_EQ(import->GetFileField()->GetValue(), wxString(file));
        listed.clear();
        for (unsigned i = 0; i < import->GetProjectList()->GetCount(); ++i)
            listed.push_back(import->GetProjectList()->GetString(i));
        Press(import, wxID_YESTOALL); // "Select all"
        Press(import, wxID_OK);       // "Start import"
        log = import->GetLog()->GetValue();
        Press(import, wxID_CANCEL);
        return dialog.GetReturnCode();
    });
    wxCommandEvent command(wxEVT_MENU, 10010);
    frame->GetEventHandler()->ProcessEvent(command);
    // The damaged project is named, the two good ones are listed and stored.
    EXPECT_EQ(listed.size(), 2u);
    EXPECT_TRUE(log.Contains("Import of project not possible")) << log;
    EXPECT_TRUE(AnyMessageContains(damaged)) << LastMessage();
    EXPECT_EQ(StoredNumbers(frame), (std::set<wxString>{"P-1|Plant P-1", "P-3|Plant P-3"})) << log;
    EXPECT_EQ(questions, 0);

    // The list shows the titles the exporter wrote into the entries' comments.
    ASSERT_EQ(listed.size(), 2u);
    const bool p1First = listed[0].StartsWith("P-1 / ");
    EXPECT_TRUE(listed[p1First ? 1 : 0].StartsWith("P-3 / ")) << listed[0] << " | " << listed[1];

    // P-1 goes again; importing both now meets P-3 first or second: the abort at the conflict
    // keeps P-1 when it was stored before it.
    for (int r = 0; r < frame->GetProjectList()->GetRowCount(); ++r)
        if (frame->GetProjectList()->GetProjectDescription(r).projectNo == "P-1")
            ZuvuvuzMainFrame::DeleteMetaProjectFromDb(frame->GetProjectList()->GetProjectDescription(r).pid);
    m_messages.clear();
    frame->GetEventHandler()->ProcessEvent(command);
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(log.Contains("Import of projects aborted")) << log;
    EXPECT_EQ(StoredNumbers(frame), p1First ? (std::set<wxString>{"P-1|Plant P-1", "P-3|Plant P-3"})
                                            : (std::set<wxString>{"P-3|Plant P-3"}))
        << log;

    // Duplicate: every project met again is stored as a copy with its own title.
    conflictAnswer = ImportMessage::kDuplicate;
    frame->GetEventHandler()->ProcessEvent(command);
    EXPECT_EQ(questions, p1First ? 3 : 2);
    EXPECT_EQ(StoredNumbers(frame),
              p1First ? (std::set<wxString>{"P-1|Plant P-1", "P-1|Plant P-1 (Copy)", "P-3|Plant P-3",
                                            "P-3|Plant P-3 (Copy)"})
                      : (std::set<wxString>{"P-1|Plant P-1", "P-3|Plant P-3", "P-3|Plant P-3 (Copy)"}))
        << log;
}

namespace {
// A drop on the diagram as the drop target hands it on: the carried module at the point.
wxDragResult DropOn(ModuleCombineWidget* widget, ModuleImageContainer* place, const ModuleTileDataObject& data)
{
    const wxPoint inside = place->GetOrigin() + wxSize(place->GetImage().GetWidth() / 2, place->GetImage().GetHeight() / 2);
    const wxPoint at = widget->CalcScrolledPosition(inside);
    return widget->DropTile(at.x, at.y, data);
}

double FeedTemperature(Project* project)
{
    LiquidData* feed = project ? project->GetProjectData()->GetLiquid(1) : nullptr;
    const DetailData* temp = feed ? feed->GetDetails().GetDetail("liquid/temp") : nullptr;
    return temp ? temp->GetDoubleValue() : -1.0;
}
} // namespace

// Components dragged from the palette arrive as a double click would add them; a step dragged
// in front of the chain becomes the first one, takes the feed water with it, and the walk
// order of the project follows.
TEST_F(Frame, DraggedComponentsChangeWalkOrderAndWaterHandover)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ProjectFrame* window = NewProjectWindow(MainFrame());
    ASSERT_NE(window, nullptr);
    ZuvuvuzMetaProjectPanel* panel = window->GetPanel();
    ModuleCombineWidget* widget = panel->GetCombineWidget();
    auto palette = [&](const wxString& type) -> DroppableModuleImage* {
        for (DroppableModuleImage* image : panel->GetPaletteImages())
            if (image->GetModuleName() == type)
                return image;
        return nullptr;
    };
    DroppableModuleImage* ro = palette("RO");
    ASSERT_NE(ro, nullptr);
    ModuleTileDataObject data;
    ro->FillDragData(data);
    // Onto "Add component": the first step.
    EXPECT_EQ(DropOn(widget, widget->GetDiagram().GetRoot(), data), wxDragCopy);
    Pump();
    MetaProject& project = panel->GetMetaProject();
    ASSERT_EQ(project.GetRoutes().size(), 1u) << LastMessage();
    // Onto its "Product treatment" place: the second step, titled as a double click titles it.
    ModuleImageContainer* first = widget->GetDiagram().FindTile(false, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->GetProductOut(), nullptr);
    EXPECT_EQ(DropOn(widget, first->GetProductOut(), data), wxDragCopy);
    Pump();
    ASSERT_EQ(project.GetRoutes(), (std::vector<std::vector<int>>{{}, {0}}));
    auto title = [&](const std::vector<int>& route) {
        return project.GetProject(route)->FindDetail("project/prj.title", -1, -1, -1, -1)->GetValueAsString();
    };
    EXPECT_EQ(title({0}), "Reverse osmosis");
    // A module dropped on a step that is there already places nothing.
    EXPECT_EQ(DropOn(widget, first, data), wxDragNone);
    // The steps told apart by their titles; the first one's feed water is 31 degrees.
    project.GetProject({})->FindDetail("project/prj.title", -1, -1, -1, -1)->SetValue(wxString("Line A"));
    project.GetProject({0})->FindDetail("project/prj.title", -1, -1, -1, -1)->SetValue(wxString("Line B"));
    LiquidData* feed = project.GetProject({})->GetProjectData()->GetLiquid(1);
    ASSERT_NE(feed, nullptr);
    feed->GetDetails().GetDetail("liquid/temp")->SetValue(31.0);
    const double handed = FeedTemperature(project.GetProject({}));
    ASSERT_NE(handed, FeedTemperature(project.GetProject({0})));

    // The second step is dragged onto "Feed treatment" in front of the chain.
    ModuleImageContainer* second = widget->GetDiagram().FindTile(false, 1);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->ContainsModule());
    ModuleTileDataObject moving;
    moving.SetTile(*second);
    const wxDragResult result = DropOn(widget, widget->GetDiagram().GetRoot(), moving);
    EXPECT_EQ(result, wxDragMove);
    widget->CompleteTileDrag(second, result); // the drag source's end of the move
    Pump();
    EXPECT_EQ(project.GetRoutes(), (std::vector<std::vector<int>>{{}, {0}}));
    EXPECT_EQ(title({}), "Line B");
    EXPECT_EQ(title({0}), "Line A");
    EXPECT_DOUBLE_EQ(FeedTemperature(project.GetProject({})), handed) << "the feed water moves with the first step";
    MetaProjectTreeCtrl* tree = panel->GetTree();
    ASSERT_EQ(tree->GetChildrenCount(tree->GetRootItem(), false), 2u);
    EXPECT_EQ(tree->GetItemText(tree->GetModuleItem(0)), "Line B");
    // The diagram shows the new order and a fresh place below the last step.
    EXPECT_TRUE(widget->GetDiagram().FindTile(false, 0)->ContainsModule());
    EXPECT_TRUE(widget->GetDiagram().FindTile(false, 1)->ContainsModule());
    EXPECT_TRUE(panel->IsProjectChanged());
    window->SetSize(1100, 750);
    Pump();
    EXPECT_TRUE(Shot(window, "project-window-two-steps"));
    m_answer = wxNO;
    window->Close();
    Pump();
}

namespace {
// The project window's diagram and tree as a test drives them: modules dropped from the palette
// on a place, a tile dragged to another place.
struct Diagram {
    ZuvuvuzMetaProjectPanel* panel;
    ModuleCombineWidget* widget;
    explicit Diagram(ProjectFrame* window) : panel(window->GetPanel()), widget(panel->GetCombineWidget()) {}
    void Place(ModuleImageContainer* at, const wxString& type) const
    {
        for (DroppableModuleImage* image : panel->GetPaletteImages())
            if (image->GetModuleName() == type) {
                ModuleTileDataObject data;
                image->FillDragData(data);
                EXPECT_EQ(DropOn(widget, at, data), wxDragCopy) << type;
                FrameTestAccess::Pump();
            }
    }
    ModuleImageContainer* Step(int n) const { return widget->GetDiagram().FindTile(false, n); }
    // The feed step with a second step after it and a waste-water step on the first.
    void PlaceTwoStepsAndAWasteWaterStep() const
    {
        Place(widget->GetDiagram().GetRoot(), "RO");
        Place(Step(0)->GetProductOut(), "RO");
        Place(Step(0)->GetWasteOut(), "CP");
    }
    void Move(ModuleImageContainer* tile, ModuleImageContainer* to) const
    {
        ModuleTileDataObject moving;
        moving.SetTile(*tile);
        const wxDragResult result = DropOn(widget, to, moving);
        ASSERT_EQ(result, wxDragMove);
        widget->CompleteTileDrag(tile, result);
        FrameTestAccess::Pump();
    }
};

void ChooseInterfaceLanguage(ZuvuvuzMainFrame* frame, const char* code)
{
    ui::SetModalDialogHandler([&](wxDialog& dialog) { return ChooseLanguage(dialog, code); });
    Menu(frame, wxID_PREFERENCES);
    ui::SetModalDialogHandler([](wxDialog&) { return int(wxID_CANCEL); });
    FrameTestAccess::Pump();
}
} // namespace

// A waste-water step moved to another step's concentrate place is named in the tree by its title
// as a reopened project names it: the default title already carries the concentrate prefix, so
// the prefix is never doubled, and a title of the user's own gets none added.
TEST_F(Frame, AMovedConcentrateStepIsNamedAsTheReopenedProjectNamesIt)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    struct Case {
        const char* language;
        const char* ownTitle; // empty: the default title
        const char* shown;
    };
    for (const Case& c : {Case{"en_GB", "", "Concentrate out: Condensate polishing"},
                          Case{"de_DE", "", "Konzentrat: Kondensatreinigung"}, Case{"en_GB", "Line W", "Line W"}}) {
        SCOPED_TRACE(std::string(c.language) + " '" + c.ownTitle + "'");
        ChooseInterfaceLanguage(frame, c.language);
        ProjectFrame* window = NewProjectWindow(frame);
        ASSERT_NE(window, nullptr);
        const Diagram diagram(window);
        diagram.PlaceTwoStepsAndAWasteWaterStep();
        MetaProject& project = diagram.panel->GetMetaProject();
        ASSERT_EQ(project.GetRoutes(), (std::vector<std::vector<int>>{{}, {0}, {1}})) << LastMessage();
        DetailData* title = project.GetProject({1})->FindDetail("project/prj.title", -1, -1, -1, -1);
        ASSERT_NE(title, nullptr);
        if (*c.ownTitle)
            title->SetValue(wxString(c.ownTitle));

        diagram.Move(diagram.widget->GetDiagram().FindTile(true, 0), diagram.Step(1)->GetWasteOut());
        ASSERT_EQ(project.GetRoutes(), (std::vector<std::vector<int>>{{}, {0}, {0, 1}}));
        MetaProjectTreeCtrl* tree = diagram.panel->GetTree();
        const wxString moved = tree->GetTitle(tree->GetLastItemOfModule(1));
        EXPECT_EQ(moved, c.shown);

        project.SetText("project/prj.no", "M-1");
        ASSERT_TRUE(project.Save(frame->GetActiveFolder(), false));
        m_answer = wxNO;
        window->Close();
        Pump();
        frame->RefreshProjectList();
        ASSERT_EQ(frame->GetProjectList()->GetRowCount(), 1);
        frame->GetProjectList()->Select(0);
        Menu(frame, 10005);
        Pump();
        ASSERT_EQ(frame->GetProjectWindows().size(), 1u) << LastMessage();
        auto* reopened = dynamic_cast<ProjectFrame*>(frame->GetProjectWindows()[0]);
        ASSERT_NE(reopened, nullptr);
        MetaProjectTreeCtrl* reopenedTree = reopened->GetPanel()->GetTree();
        EXPECT_EQ(reopenedTree->GetTitle(reopenedTree->GetLastItemOfModule(1)), moved);
        m_answer = wxNO;
        reopened->Close();
        Pump();
        ZuvuvuzMainFrame::DeleteMetaProjectFromDb(frame->GetProjectList()->GetProjectDescription(0).pid);
        frame->RefreshProjectList();
    }
}

// A waste-water step's default title is stored in one language, the interface's when the step is
// made: its concentrate prefix follows a language switch as its module's name does.
TEST_F(Frame, ADefaultConcentrateTitleIsStoredInTheLanguageOfItsMaking)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    struct Case {
        const char* language;
        const char* stored;
    };
    for (const Case& c : {Case{"en_GB", "Concentrate out: Condensate polishing"},
                          Case{"de_DE", "Konzentrat: Kondensatreinigung"},
                          Case{"en_GB", "Concentrate out: Condensate polishing"}}) {
        SCOPED_TRACE(c.language);
        ChooseInterfaceLanguage(frame, c.language);
        ProjectFrame* window = NewProjectWindow(frame);
        ASSERT_NE(window, nullptr);
        const Diagram diagram(window);
        diagram.PlaceTwoStepsAndAWasteWaterStep();
        MetaProject& project = diagram.panel->GetMetaProject();
        ASSERT_EQ(project.GetRoutes(), (std::vector<std::vector<int>>{{}, {0}, {1}})) << LastMessage();
        const DetailData* title = project.GetProject({1})->FindDetail("project/prj.title", -1, -1, -1, -1);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->GetValueAsString().utf8_string(), c.stored);
        m_answer = wxNO;
        window->Close();
        Pump();
    }
}

// After a language switch the concentrate step beside a step's last page is still passed over:
// a step appended after a step whose pages are done starts reachable.
TEST_F(Frame, AStepAddedAfterALanguageSwitchFollowsTheDonePagesBeforeIt)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ProjectFrame* window = NewProjectWindow(MainFrame());
    ASSERT_NE(window, nullptr);
    const Diagram diagram(window);
    diagram.Place(diagram.widget->GetDiagram().GetRoot(), "RO");
    diagram.Place(diagram.Step(0)->GetWasteOut(), "CP");
    MetaProjectTreeCtrl* tree = diagram.panel->GetTree();
    const wxTreeItemId first = tree->GetModuleItem(0);
    ASSERT_TRUE(first.IsOk());
    ASSERT_TRUE(tree->GetComponentData(tree->GetLastChild(first))) << "the concentrate step";
    // The first step's pages all done, its concentrate step not.
    tree->EnablePages(first, static_cast<int>(tree->GetChildrenCount(first, false)) - 1);
    ASSERT_TRUE(tree->IsLastPageDone(first));

    ChooseInterfaceLanguage(MainFrame(), "de_DE");
    EXPECT_TRUE(tree->IsLastPageDone(first));
    diagram.Place(diagram.Step(0)->GetProductOut(), "RO");
    const wxTreeItemId second = tree->GetModuleItem(1);
    ASSERT_TRUE(second.IsOk());
    EXPECT_TRUE(tree->GetComponentData(second)->m_flag);
    ChooseInterfaceLanguage(MainFrame(), "en_GB");
    m_answer = wxNO;
    window->Close();
    Pump();
}

// A page that cannot be made never leaves the window without a page: the information page
// comes back, the tree returns to its root, and every page can still be chosen.
TEST_F(Frame, NavigationNeverLosesItsCurrentPage)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    const int id = frame->CreateNewProject("RO");
    {
        MetaProject stored = frame->MakeMetaProject();
        ASSERT_TRUE(stored.LoadFromDatabase(id));
        stored.SetText("project/prj.no", "N-1");
        stored.SetIsChanged(true);
        ASSERT_TRUE(stored.Save(frame->GetActiveFolder(), false));
    }
    frame->RefreshProjectList();
    frame->GetProjectList()->Select(0);
    wxCommandEvent open(wxEVT_MENU, 10005);
    frame->GetEventHandler()->ProcessEvent(open);
    ASSERT_EQ(frame->GetProjectWindows().size(), 1u) << LastMessage();
    auto* window = dynamic_cast<ProjectFrame*>(frame->GetProjectWindows()[0]);
    Pump();
    ZuvuvuzMetaProjectPanel* panel = window->GetPanel();
    MetaProjectTreeCtrl* tree = panel->GetTree();
    const wxTreeItemId component = tree->GetModuleItem(0);
    ASSERT_TRUE(component.IsOk());
    wxTreeItemIdValue cookie;
    const wxTreeItemId page = tree->GetFirstChild(component, cookie);
    ASSERT_TRUE(page.IsOk());
    // A page name no factory knows: nothing can be made for it.
    tree->GetPageData(page)->m_value = "No such page";
    m_answer = wxNO; // the first-visit question
    tree->SelectItem(page); // the tree sends its selection event
    Pump();
    EXPECT_EQ(panel->GetCurrentPage(), static_cast<VtPanel*>(panel->GetInfoPage()));
    EXPECT_TRUE(panel->GetInfoPage()->IsShown());
    EXPECT_EQ(panel->GetCurrentItem(), tree->GetRootItem());
    EXPECT_EQ(tree->GetSelection(), tree->GetRootItem());
    // Next page goes on from there as from the information page.
    EXPECT_EQ(panel->GetNextPageItem(), page);
    wxCommandEvent next(wxEVT_MENU, 5106);
    window->GetProjectToolBar()->GetEventHandler()->ProcessEvent(next);
    Pump();
    EXPECT_NE(panel->GetCurrentPage(), nullptr);
    m_answer = wxNO;
    window->Close();
    Pump();
}

// Check for updates over the network layer: a newer build signed by the publisher is offered in
// the update information dialog; an older one is "No updates available."; a damaged, unsigned or
// foreign-signed package is named and not offered.
TEST_F(Frame, CheckForUpdatesOffersANewerBuild)
{
    std::string package;
    nettest::LocalHttpServer server([&](const nettest::Request& request) {
        if (request.target.find("/download") != std::string::npos)
            return nettest::Response{200, package, {"Content-Type: application/octet-stream"}};
        return nettest::Response{200, "ok"};
    });
    const std::string base = server.Base();
    // The catalogue's addresses of this installation point at the local service.
    MasterSql("UPDATE global_params SET pvalue='" + base + "/download' WHERE pname='vtro.url2.download';"
              "UPDATE global_params SET pvalue='" + base + "/setup/' WHERE pname='vtro.url2.dlsetup';");
    TestSigner publisher, stranger;
    ASSERT_TRUE(publisher.WritePublicKey(m_program / "data" / "update-signing-key.pem"));
    AcceptDataFile("update-signing-key.pem");
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    Network::SetConnectionTestAddress(wxString::FromUTF8(base) + "/connectiontest.html");
    std::vector<wxString> offered;
    ui::SetModalDialogHandler([&](wxDialog& dialog) {
        if (dialog.GetId() == 19100)
            offered.push_back(dialog.GetTitle());
        return static_cast<int>(wxID_CANCEL);
    });
    struct Case {
        std::string build;
        bool goodChecksum;
        const TestSigner* signer;
        const char* message; // empty: no message, the dialog is offered
    };
    const Case cases[] = {{"200000002", true, &publisher, ""},
                          {"200000001", true, &publisher, "No updates available."},
                          {"200000002", false, &publisher, "Checksum invalid for Zuvuvuz update information"},
                          {"200000002", true, nullptr, "not signed by the publisher"},
                          {"200000002", true, &stranger, "not signed by the publisher"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        package = SignedUpdatePackage(c.build, c.goodChecksum, c.signer);
        m_messages.clear();
        offered.clear();
        wxCommandEvent check(wxEVT_MENU, 10018);
        frame->GetEventHandler()->ProcessEvent(check);
        if (*c.message) {
            EXPECT_TRUE(AnyMessageContains(c.message)) << LastMessage();
            EXPECT_TRUE(offered.empty());
        } else {
            EXPECT_TRUE(m_messages.empty()) << LastMessage();
            ASSERT_EQ(offered.size(), 1u);
            EXPECT_EQ(offered[0], "Zuvuvuz Update Information");
        }
    }
    Network::SetConnectionTestAddress("");
}

// The automatic check at the first idle time: connection test, package download on the download
// thread, and the offer of the newer build; switched off, nothing happens.
TEST_F(Frame, AutomaticUpdateCheckRunsOnceAfterStart)
{
    TestSigner publisher;
    ASSERT_TRUE(publisher.WritePublicKey(m_program / "data" / "update-signing-key.pem"));
    AcceptDataFile("update-signing-key.pem");
    const std::string package = SignedUpdatePackage("200000002", true, &publisher);
    nettest::LocalHttpServer server([&](const nettest::Request& request) {
        if (request.target.find("/download") != std::string::npos)
            return nettest::Response{200, package, {"Content-Type: application/octet-stream"}};
        return nettest::Response{200, "ok"};
    });
    const std::string base = server.Base();
    MasterSql("UPDATE global_params SET pvalue='" + base + "/download' WHERE pname='vtro.url2.download';"
              "UPDATE global_params SET pvalue='" + base + "/setup/' WHERE pname='vtro.url2.dlsetup';");
    Network::SetConnectionTestAddress(wxString::FromUTF8(base) + "/connectiontest.html");
    int offers = 0;
    ui::SetModalDialogHandler([&](wxDialog& dialog) {
        offers += dialog.GetId() == 19100;
        return static_cast<int>(wxID_CANCEL); // the offer is declined
    });
    // The update found is first offered as a question; Yes opens the update dialog.
    m_answer = wxYES;
    ASSERT_TRUE(Start()) << LastMessage();
    // The chain runs on its threads; the events bring it back to the window.
    for (int i = 0; i < 500 && offers == 0; ++i) {
        Pump(1);
        wxMilliSleep(10);
    }
    EXPECT_EQ(offers, 1) << LastMessage();
    EXPECT_TRUE(AnyMessageContains("Do you want to download and install the update now?")) << LastMessage();
    Stop();

    // Switched off in the preferences: no check at all.
    ASSERT_TRUE(Start());
    ProjectDatabase::SetUserParameter("/Settings/UpdateAutoCheck", std::string("false"));
    Stop();
    const std::size_t requests = server.Requests().size();
    m_messages.clear();
    offers = 0;
    ASSERT_TRUE(Start());
    Pump(20);
    EXPECT_EQ(server.Requests().size(), requests);
    EXPECT_EQ(offers, 0);
    Network::SetConnectionTestAddress("");
}

// The automatic check at start-up against an update site whose package never ends: the transfer
// stops at the package bound, nothing of it stays in the download folder, the status bar says
// why and no message interrupts the start.
TEST_F(Frame, AnEndlessUpdatePackageAtStartIsStoppedAndTheStatusSaysWhy)
{
    nettest::LocalHttpServer server([&](const nettest::Request& request) {
        nettest::Response response{200, "ok"};
        response.endless = request.target.find("/download") != std::string::npos;
        return response;
    });
    const std::string base = server.Base();
    MasterSql("UPDATE global_params SET pvalue='" + base + "/download' WHERE pname='vtro.url2.download';");
    Network::SetConnectionTestAddress(wxString::FromUTF8(base) + "/connectiontest.html");
    ASSERT_TRUE(Start()) << LastMessage();
    wxStatusBar* status = MainFrame()->GetStatusBar();
    ASSERT_NE(status, nullptr);
    ASSERT_GT(status->GetFieldsCount(), 1);
    for (int i = 0; i < 1000 && !status->GetStatusText(1).StartsWith("Check for updates failed!"); ++i) {
        Pump(1);
        wxMilliSleep(10);
    }
    EXPECT_EQ(status->GetStatusText(1),
              "Check for updates failed! The reply is larger than 4 MB; the transfer was stopped.");
    EXPECT_TRUE(m_messages.empty()) << LastMessage();
    EXPECT_FALSE(fs::exists(UserFolder() / "download" / CheckUpdates::kPackageName));
    EXPECT_LT(server.BodyBytesSent(), std::size_t{64} << 20);
    Network::SetConnectionTestAddress("");
}
