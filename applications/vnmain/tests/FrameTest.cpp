#include "FrameFixture.h"

#include <vnbase/AskNewTypeDialog.h>
#include <vnbase/MetaProject.h>
#include <vnbase/MetaProjectPanel.h>
#include <vnbase/ModuleCombineWidget.h>
#include <vnbase/ProjectFrame.h>
#include <vnbase/ProjectInformationPanel.h>
#include <vnbase/ProjectListView.h>
#include <vndb/MasterDatabase.h>
#include <vnproject/ProjectFactory.h>

#include <wx/listctrl.h>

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

// How the user confirms the choice in the dialog.
enum class Confirm { OkButton, DoubleClick, EnterKey };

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
            switch (confirm) {
            case Confirm::OkButton: {
                list->SetItemState(index, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                SendListEvent(list, wxEVT_LIST_ITEM_SELECTED, index);
                wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
                click.SetEventObject(dialog->FindWindow(wxID_OK));
                dialog->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(click);
                break;
            }
            case Confirm::DoubleClick:
                SendListEvent(list, wxEVT_LIST_ITEM_ACTIVATED, index);
                break;
            case Confirm::EnterKey:
                // Enter on the list activates the focused item, as a double click does; Enter
                // elsewhere presses the default button, which is OK.
                EXPECT_EQ(dialog->GetDefaultItem(), dialog->FindWindow(wxID_OK));
                list->SetItemState(index, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                   wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
                SendListEvent(list, wxEVT_LIST_ITEM_ACTIVATED, index);
                break;
            }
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
    const wxPoint inside = tile->GetOrigin() + wxSize(tile->GetSize().x / 2, tile->GetSize().y / 2);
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
    const Confirm ways[] = {Confirm::OkButton, Confirm::DoubleClick, Confirm::EnterKey};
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
        chooser.confirm = ways[k % 3];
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
                if (!ProjectFactory::IsInstalled(image->GetModuleName()))
                    EXPECT_FALSE(image->IsActive()) << image->GetModuleName();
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
    ASSERT_TRUE(Start()) << LastMessage();
    ProjectFrame* window = NewProjectWindow(MainFrame());
    ASSERT_NE(window, nullptr);
    ZuvuvuzMetaProjectPanel* panel = window->GetPanel();
    ModuleCombineWidget* widget = panel->GetCombineWidget();
    // A selectable module whose library is not installed.
    ModuleImageContainer missing("CP", "Condensate polishing");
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
    frame->Hide();
    window->Move(0, 0);
    window->SetSize(1100, 750);
    Pump();
    EXPECT_TRUE(Shot(window, "project-window"));
    frame->Show();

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

// The main window comes back where the user left it; "Restore layout" gives the default layout
// once; a first start opens large enough for the project list.
TEST_F(Frame, MainWindowPlacementIsRememberedAndRestoreLayoutResetsItOnce)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    EXPECT_GE(frame->GetClientSize().x, 900);
    EXPECT_GE(frame->GetClientSize().y, 600);
    EXPECT_EQ(frame->GetTitle(), "Zuvuvuz");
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
    EXPECT_NE(frame->GetClientSize(), wxSize(900, 640)) << "the default layout after Restore layout";
    ProjectDatabase::GetUserParameter("restore_layout", stored, "");
    EXPECT_EQ(stored, "N");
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
    EXPECT_FALSE(bar->IsEnabledTop(2)) << "no empty Windows menu";
    ProjectFrame* window = NewProjectWindow(frame);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(bar->IsEnabledTop(2));
    m_answer = wxNO;
    window->Close();
    Pump();
    EXPECT_FALSE(bar->IsEnabledTop(2));

    // A double click on a locked project explains why nothing opens.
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
    EXPECT_TRUE(AnyMessageContains("Locked projects can't be opened!")) << LastMessage();
    EXPECT_TRUE(frame->GetProjectWindows().empty());
}
