// The project window's export command and its stored window size, driven through the window's
// own tool commands: the proposed file name, what is written and said, and when the size of the
// window is kept for the next project window; and the cursors every window shows after a page change.

#include <pagesupport/PageScenario.h>

#include <vnbase/project/MetaProject.h>
#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vnbase/projectwindow/ProjectFrame.h>
#include <vnbase/projectwindow/ProjectInformationPanel.h>
#include <vnbase/environment/UiHooks.h>
#include <vndb/ProjectDatabase.h>
#include <vngui/app/Events.h>
#include <vngui/controls/VtTextCtrl.h>

#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include <dlfcn.h>
#include <string>

namespace fs = std::filesystem;

namespace {

class ProjectWindowCommands : public pagetest::PageScenario {
protected:
    ProjectWindowCommands() : PageScenario("vnbase") {}
    void TearDown() override
    {
        ui::SetFileDialogHandler({});
        PageScenario::TearDown();
    }
};

struct FileDialogCall {
    wxString title;
    wxString folder;
    wxString file;
    wxString wildcard;
};

long StoredLong(const char* key)
{
    long value = -1;
    ProjectDatabase::GetUserParameter(key, value, -1L);
    return value;
}

TEST_F(ProjectWindowCommands, ExportProposesTheNumberWritesTheFileWithoutABoxAndReportsAFailure)
{
    const int id = NewProject("RO", "Export check");
    ASSERT_NE(Window(), nullptr);
    MetaProject& project = Panel()->GetMetaProject();
    const fs::path folder = pagetest::ArtifactFolder("vnbase") / "export-command";
    fs::remove_all(folder);
    fs::create_directories(folder);

    std::vector<FileDialogCall> calls;
    fs::path answer;
    ui::SetFileDialogHandler([&](wxWindow*, const wxString& title, const wxString& start, const wxString& file,
                                 const wxString& wildcard, long) {
        calls.push_back({title, start, file, wildcard});
        return answer.empty() ? wxString() : wxString::FromUTF8(answer.string());
    });

    // The number as the file name where it has characters a file name keeps; else the id.
    struct Case {
        wxString number;
        wxString proposed;
    };
    const Case cases[] = {
        {"S-" + wxString::Format("%d", id), "S-" + wxString::Format("%d", id) + ".vxf"},
        {"A/B", "A B.vxf"},
        {"///", wxString::Format("ZuvuvuzProject%d.vxf", project.GetPid())},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number.utf8_string());
        project.SetText("project/prj.no", c.number);
        calls.clear();
        pagetest::Record().Clear();
        answer = folder / ("export" + std::to_string(++n) + ".vxf");
        pagetest::Command(Window(), 10709);
        pagetest::Idle(3);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].file, c.proposed);
        EXPECT_EQ(calls[0].title, "Choose a Zuvuvuz Exchange File for Export of Project " + c.number);
        EXPECT_EQ(calls[0].wildcard, "Zuvuvuz Exchange Files (*.vxf)|*.vxf");
        // Written, and nothing is said about it.
        EXPECT_TRUE(fs::exists(answer));
        EXPECT_GT(fs::file_size(answer), 0u);
        EXPECT_TRUE(pagetest::Record().messages.empty()) << pagetest::Record().messages.front();
    }
    // The tool bar's command carries no folder: the dialog starts in the folder chosen last.
    calls.clear();
    answer.clear();
    pagetest::Command(Window(), 10709);
    pagetest::Idle(3);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].folder, wxString::FromUTF8(folder.string()));

    // A file that cannot be written is reported with the project's number, date and title, and why.
    project.SetText("project/prj.no", "S-1");
    pagetest::Record().Clear();
    answer = folder / "no such folder" / "export.vxf";
    pagetest::Command(Window(), 10709);
    pagetest::Idle(3);
    // (The toolkit names the file it could not open first.)
    ASSERT_FALSE(pagetest::Record().messages.empty());
    EXPECT_LE(pagetest::Record().messages.size(), 2u) << pagetest::Record().messages.front();
    EXPECT_EQ(pagetest::Record().messages.back(),
              "log: Unable to export project:\nS-1 / " + project.GetText("project/prj.date") +
                  " / Export check\n\nThe folder does not exist.");

    // A number of blanks counts as none: nothing is asked, the user is told.
    project.SetText("project/prj.no", "   ");
    calls.clear();
    pagetest::Record().Clear();
    pagetest::Command(Window(), 10709);
    pagetest::Idle(3);
    EXPECT_TRUE(calls.empty());
    ASSERT_EQ(pagetest::Record().messages.size(), 1u);
    EXPECT_EQ(pagetest::Record().messages[0],
              "log: Please specify project number, date and title before exporting the project.");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

TEST_F(ProjectWindowCommands, TheWindowSizeIsKeptOnlyWhenClosingSavesTheProject)
{
    const int id = NewProject("RO", "Size check");
    ASSERT_NE(Window(), nullptr);
    ProjectDatabase::SetUserParameter("/Settings/ProjectFrameSizeX", 1111L);
    ProjectDatabase::SetUserParameter("/Settings/ProjectFrameSizeY", 777L);

    // Unchanged: closed without a question, the stored size stays.
    Window()->SetSize(1200, 760);
    pagetest::Idle(3);
    ASSERT_TRUE(Close(wxYES));
    EXPECT_EQ(StoredLong("/Settings/ProjectFrameSizeX"), 1111);
    EXPECT_EQ(StoredLong("/Settings/ProjectFrameSizeY"), 777);

    // Changed, answered No: closed without saving, the stored size stays.
    ASSERT_NE(Open(id), nullptr);
    Panel()->SetProjectChanged();
    Window()->SetSize(1250, 780);
    pagetest::Idle(3);
    ASSERT_TRUE(Close(wxNO));
    EXPECT_EQ(StoredLong("/Settings/ProjectFrameSizeX"), 1111);
    EXPECT_EQ(StoredLong("/Settings/ProjectFrameSizeY"), 777);

    // Changed, answered Yes: saved, and the window's size is kept; a maximised window is kept
    // with the size it has, and nothing else is stored about it.
    for (const bool maximised : {false, true}) {
        SCOPED_TRACE(maximised ? "maximised" : "not maximised");
        ASSERT_NE(Open(id), nullptr);
        Panel()->SetProjectChanged();
        if (maximised)
            Window()->Maximize(true);
        else
            Window()->SetSize(1300, 900);
        pagetest::Idle(5);
        const wxSize size = Window()->GetSize();
        ASSERT_GT(size.x, 1000);
        ASSERT_GT(size.y, 720);
        ASSERT_TRUE(Close(wxYES));
        EXPECT_EQ(StoredLong("/Settings/ProjectFrameSizeX"), size.x);
        EXPECT_EQ(StoredLong("/Settings/ProjectFrameSizeY"), size.y);
        std::string flag;
        ProjectDatabase::GetUserParameter("/Settings/ProjectFrameMaximized", flag, std::string("none"));
        EXPECT_EQ(flag, "none");
    }

    // The next window opens at the stored size and is not maximised.
    ASSERT_NE(Open(id), nullptr);
    Window()->SetDefaultFrameSize();
    pagetest::Idle(3);
    EXPECT_FALSE(Window()->IsMaximized());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The window title and its changed marker: the first change adds "*" to the title, later ones
// leave it; a new number or title from the information page keeps the marker as " *"; an empty
// text changes nothing and "*" alone reads "Project *"; a save takes the marker off again.
// Choosing the unit system already in force marks nothing.
TEST_F(ProjectWindowCommands, TheTitleCarriesTheChangedMarkerAsTheProjectChanges)
{
    const int id = NewProject("RO", "Marked");
    ASSERT_NE(Window(), nullptr);
    pagetest::Idle(3);
    const wxString title = wxString::Format("S-%d Marked", id);
    ASSERT_EQ(Window()->GetTitle(), title);
    ASSERT_FALSE(Panel()->IsProjectChanged());

    // The entry in force, chosen again: nothing changes.
    wxWindow* units = pagetest::FindById(Panel(), 6200);
    ASSERT_NE(units, nullptr);
    pagetest::Choose(units, 0);
    pagetest::Idle(3);
    EXPECT_FALSE(Panel()->IsProjectChanged());
    EXPECT_EQ(Window()->GetTitle(), title);

    Panel()->SetProjectChanged();
    pagetest::Idle(3);
    EXPECT_EQ(Window()->GetTitle(), title + "*");
    Panel()->SetProjectChanged();
    pagetest::Idle(3);
    EXPECT_EQ(Window()->GetTitle(), title + "*");

    struct Case {
        int id;
        const char* text;
        wxString shown;
    };
    const Case cases[] = {
        {33333, "N-2 Renamed", "N-2 Renamed *"}, // the information page, while the marker shows
        {wxID_ANY, "", "N-2 Renamed *"},         // an empty text leaves the title
        {wxID_ANY, "*", "Project *"},
        {33333, "N-3 Again", "N-3 Again *"},
        {wxID_ANY, "Plain text", "Plain text"},
        {33333, "N-4 Unmarked", "N-4 Unmarked"}, // no marker before: none added
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        events::SendEvent(Panel(), vtCHANGEWINDOWNAME_EVENT, c.id, 0, c.text);
        pagetest::Idle(3);
        EXPECT_EQ(Window()->GetTitle(), c.shown);
    }

    // A save takes the last character off the title: the marker of a changed project goes.
    events::SendEvent(Panel(), vtCHANGEWINDOWNAME_EVENT, wxID_ANY, 0, title);
    pagetest::Idle(3);
    Panel()->GetMetaProject().SetIsChanged(false);
    Panel()->SetProjectChanged();
    pagetest::Idle(3);
    ASSERT_EQ(Window()->GetTitle(), title + "*");
    ASSERT_TRUE(Save());
    pagetest::Idle(3);
    EXPECT_EQ(Window()->GetTitle(), title);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A project opened as a copy is marked changed at once; its window shows the project's number and
// title with the marker from the first showing, and without it once saved.
TEST_F(ProjectWindowCommands, ACopysWindowCarriesItsNumberAndTitle)
{
    const int id = NewProject("RO", "Copied");
    ASSERT_TRUE(Close());
    ASSERT_NE(Open(id, true), nullptr);
    pagetest::Idle(3);
    const wxString title = wxString::Format("S-%d Copied", id);
    EXPECT_TRUE(Panel()->IsProjectChanged());
    EXPECT_EQ(Window()->GetTitle(), title + "*");
    ASSERT_TRUE(Save());
    pagetest::Idle(3);
    EXPECT_EQ(Window()->GetTitle(), title);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A project opened in a German session shows its steps' module names in German, and in English
// again after a switch; a title the user gave a step stays as typed.
TEST_F(ProjectWindowCommands, StepTitlesShowInTheSessionsLanguage)
{
    // A project whose steps were never saved, and one saved in English (as the samples are).
    for (const bool saved : {false, true})
    {
        SCOPED_TRACE(saved ? "saved in English" : "never saved");
        const int id = NewProject(std::vector<wxString>{"RO", "MB"}, "Two steps");
        if (saved)
        {
            Panel()->SetProjectChanged();
            ASSERT_TRUE(Save());
        }
        ASSERT_TRUE(Close());
        SwitchLanguage("de_DE");
        ASSERT_NE(Open(id), nullptr);
        MetaProjectTreeCtrl* tree = Panel()->GetTree();
        EXPECT_EQ(tree->GetTitle(tree->GetModuleItem(0)), "Umkehrosmose");
        EXPECT_EQ(tree->GetTitle(tree->GetModuleItem(1)), "Mischbett");
        SwitchLanguage("en_GB");
        pagetest::Idle(3);
        EXPECT_EQ(tree->GetTitle(tree->GetModuleItem(0)), "Reverse osmosis");
        EXPECT_EQ(tree->GetTitle(tree->GetModuleItem(1)), "Mixed bed");
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Every module's step made in a German session stands in the tree by the module's German name,
// and by its English one once the language is switched back.
TEST_F(ProjectWindowCommands, EveryModulesStepIsNamedInTheSessionsLanguage)
{
    const struct {
        const char* type;
        const char* english;
        const char* german;
    } modules[] = {
        {"BD", "Ion exchange basic design", "Ionenaustauscher-Grundauslegung"},
        {"CA", "Chlor-alkali", "Chloralkali"},
        {"CP", "Condensate polishing", "Kondensatreinigung"},
        {"MB", "Mixed bed", "Mischbett"},
        {"RO", "Reverse osmosis", "Umkehrosmose"},
        {"SD", "Softening / dealkalization", "Enthärtung / Entcarbonisierung"},
        {"UF", "Ultrafiltration", "Ultrafiltration"},
        {"VE", "Demineralization", "Vollentsalzung"},
        {"VEC", "Demineralization check", "Vollentsalzung – Nachrechnung"},
        {"VOZI", "Closed-circuit reverse osmosis", "Umkehrosmose im geschlossenen Kreislauf"},
    };
    for (const auto& m : modules)
    {
        SCOPED_TRACE(m.type);
        SwitchLanguage("de_DE");
        ASSERT_GT(NewProject(m.type, "Names"), 0);
        MetaProjectTreeCtrl* tree = Panel()->GetTree();
        EXPECT_EQ(tree->GetTitle(tree->GetModuleItem(0)), wxString::FromUTF8(m.german));
        SwitchLanguage("en_GB");
        pagetest::Idle(3);
        EXPECT_EQ(tree->GetTitle(tree->GetModuleItem(0)), wxString::FromUTF8(m.english));
        ASSERT_TRUE(Close());
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace

// The report is made from the stored project: printing a project never saved, or a changed
// one, says so with OK only and prints nothing; nothing is saved by it.
TEST_F(ProjectWindowCommands, PrintingAnUnsavedOrChangedProjectSaysSaveFirstAndPrintsNothing)
{
    NewProject("RO", "Print check");
    ASSERT_NE(Window(), nullptr);
    MetaProject& project = Panel()->GetMetaProject();
    int pageDialogs = 0;
    pagetest::OnModalDialogs([&](wxDialog&) {
        ++pageDialogs;
        return wxID_CANCEL;
    });
    const auto print = [&] {
        pagetest::Record().Clear();
        pagetest::Record().answer = wxOK;
        pagetest::Command(Window(), 5010);
        pagetest::Idle(3);
        ASSERT_EQ(pagetest::Record().messages.size(), 1u);
        EXPECT_EQ(pagetest::Record().messages[0], "Printing Project as PDF failed: Save project before printing as PDF");
        EXPECT_EQ(pageDialogs, 0);
    };
    // Never saved (the project as a window holds it before its first save), nothing changed.
    project.SetPid(0);
    project.SetIsChanged(false);
    print();
    EXPECT_EQ(project.GetPid(), 0);

    // Saved, then changed.
    project.SetText("project/prj.no", "P-1");
    project.SetIsChanged(true);
    ASSERT_TRUE(Panel()->SaveMetaProject(0));
    project.SetText("project/prj.comment", "changed before printing");
    project.SetIsChanged(true);
    print();
    EXPECT_TRUE(project.IsChanged());
    MetaProject stored{LoggerRef()};
    ASSERT_TRUE(stored.LoadFromDatabase(project.GetPid()));
    EXPECT_NE(stored.GetText("project/prj.comment"), "changed before printing");
    pagetest::OnModalDialogs({});
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A stored project without steps has no report pages: PDF shows no page selection, no file
// dialog and no message, and writes no file.
TEST_F(ProjectWindowCommands, PrintingAProjectWithoutStepsShowsNothingAndWritesNothing)
{
    NewProject(std::vector<wxString>{}, "No steps");
    ASSERT_NE(Window(), nullptr);
    MetaProject& project = Panel()->GetMetaProject();
    ASSERT_GT(project.GetPid(), 0);
    project.SetIsChanged(false);
    const fs::path folder = pagetest::ArtifactFolder("vnbase") / "print-without-steps";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path target = folder / "empty.pdf";
    int pageDialogs = 0;
    pagetest::OnModalDialogs([&](wxDialog&) {
        ++pageDialogs;
        return wxID_OK;
    });
    int fileDialogs = 0;
    ui::SetFileDialogHandler([&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&, long) {
        ++fileDialogs;
        return wxString::FromUTF8(target.string());
    });
    pagetest::Record().Clear();
    pagetest::Record().answer = wxOK;
    pagetest::Command(Window(), 5010);
    pagetest::Idle(3);
    pagetest::OnModalDialogs({});
    ui::SetFileDialogHandler({});
    EXPECT_EQ(pageDialogs, 0);
    EXPECT_EQ(fileDialogs, 0);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(pagetest::Record().messages.empty()) << pagetest::Record().messages.front();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The information page: the project number field is 100 pixels wide, the "Mail" and "Fax"
// labels stand right-aligned in their 80 pixels, and a date picked in the date picker is the
// date the event carries, taken into the project and marking it changed.
TEST_F(ProjectWindowCommands, InformationPageNumberFieldLabelsAndPickedDate)
{
    NewProject("RO", "Information page");
    ASSERT_NE(Window(), nullptr);
    wxWindow* info = Panel()->GetInfoPage();
    wxWindow* number = pagetest::FindById(info, 10001);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->GetSize().x, 100);
    int labels = 0;
    for (wxStaticText* label : pagetest::FindAll<wxStaticText>(info))
        if (label->GetLabel() == "Mail:" || label->GetLabel() == "Fax:") {
            ++labels;
            EXPECT_TRUE(label->HasFlag(wxALIGN_RIGHT)) << label->GetLabel();
            EXPECT_EQ(label->GetSize().x, 80) << label->GetLabel();
        }
    EXPECT_EQ(labels, 4) << "Mail and Fax of the customer and the designer";
    MetaProject& project = Panel()->GetMetaProject();
    project.SetIsChanged(false);
    auto* picker = dynamic_cast<wxDatePickerCtrl*>(pagetest::FindById(info, 10002));
    ASSERT_NE(picker, nullptr);
    const wxDateTime picked(14, wxDateTime::Mar, 2026);
    picker->SetValue(picked);
    wxDateEvent changed(picker, picked, wxEVT_DATE_CHANGED);
    picker->GetEventHandler()->ProcessEvent(changed);
    pagetest::Idle();
    EXPECT_EQ(project.GetProjectDate().FormatISODate(), "2026-03-14");
    EXPECT_TRUE(Panel()->IsProjectChanged());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The sixteen texts of the information page are the program's own text fields, input-coloured
// and taking Enter (the remarks on several lines), and a text taken with Enter reaches the project.
TEST_F(ProjectWindowCommands, InformationPageTextsAreTheProgramsTextFields)
{
    NewProject("RO", "Information texts");
    ASSERT_NE(Window(), nullptr);
    wxWindow* info = Panel()->GetInfoPage();
    for (int id = 10001; id <= 10017; ++id) {
        if (id == 10002)
            continue; // the date picker
        SCOPED_TRACE(::testing::Message() << "field " << id);
        wxWindow* field = pagetest::FindById(info, id);
        ASSERT_NE(field, nullptr);
        EXPECT_NE(dynamic_cast<VtTextCtrl*>(field), nullptr);
        EXPECT_NE(field->GetWindowStyleFlag() & wxTE_PROCESS_ENTER, 0L);
        EXPECT_EQ(field->GetWindowStyleFlag() & wxTE_MULTILINE, id == 10005 ? wxTE_MULTILINE : 0L);
        EXPECT_EQ(field->GetBackgroundColour(), wxColour(255, 248, 208));
    }
    MetaProject& project = Panel()->GetMetaProject();
    project.SetIsChanged(false);
    pagetest::TypeAndEnter(pagetest::FindById(info, 10001), "P-42");
    pagetest::Idle();
    EXPECT_EQ(project.GetProjectNo(), "P-42");
    EXPECT_TRUE(Panel()->IsProjectChanged());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

namespace {

// The window whose cursor a window shows: itself or the nearest one above it with a cursor of
// its own (as the toolkit looks for it when the pointer comes over the window).
const wxWindow* CursorOwner(const wxWindow* window)
{
    for (; window; window = window->GetParent())
        if (window->GetCursor().IsOk())
            return window;
    return nullptr;
}

void ForEachWindow(wxWindow* window, const std::function<void(wxWindow*)>& visit)
{
    visit(window);
    for (wxWindow* child : window->GetChildren())
        ForEachWindow(child, visit);
}

} // namespace

TEST_F(ProjectWindowCommands, EveryWindowOfAPageShowsThePageHostsArrowAndTheBusyCursorWhenBusy)
{
    if (OpenSample("SD") == 0)
        GTEST_SKIP() << "the catalogue has no softening sample";
    const std::vector<wxString> pages = PageNames();
    ASSERT_FALSE(pages.empty());
    for (const wxString& label : {pages.front(), pages.back()}) {
        SCOPED_TRACE(label.utf8_string());
        VtPanel* page = ChoosePage(label);
        ASSERT_NE(page, nullptr);
        const wxWindow* host = CursorOwner(page);
        ASSERT_NE(host, nullptr);
        EXPECT_TRUE(Panel()->IsDescendant(const_cast<wxWindow*>(host))) << "the owner lies outside the project window";
        EXPECT_TRUE(host->IsDescendant(page));
        EXPECT_TRUE(host->GetCursor().IsSameAs(*wxSTANDARD_CURSOR));
        int windows = 0;
        ForEachWindow(page, [&](wxWindow* w) {
            ++windows;
            EXPECT_EQ(CursorOwner(w), host) << "a window of the page shows a cursor of its own: "
                                            << w->GetClassInfo()->GetClassName();
        });
        EXPECT_GT(windows, 1);
        // A page change shows the toolkit's busy cursor on every window, the host included.
        {
            wxBusyCursor busy;
            EXPECT_TRUE(wxIsBusy());
        }
        EXPECT_FALSE(wxIsBusy());
        EXPECT_TRUE(host->GetCursor().IsSameAs(*wxSTANDARD_CURSOR));
    }
}

namespace {

// The cursor of every toolkit window of the program's shown top-level windows, in the toolkit's
// order of the windows (the same for the same windows).
std::vector<std::pair<std::string, void*>> CursorsShown()
{
    struct List {
        void* data;
        List* next;
        List* prev;
    };
    using Get = void* (*)(void*);
    using Children = List* (*)(void*);
    using UserData = void (*)(void*, void**);
    using Name = const char* (*)(void*);
    static const auto windowOf = reinterpret_cast<Get>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    static const auto cursorOf = reinterpret_cast<Get>(dlsym(RTLD_DEFAULT, "gdk_window_get_cursor"));
    static const auto children = reinterpret_cast<Children>(dlsym(RTLD_DEFAULT, "gdk_window_peek_children"));
    static const auto userData = reinterpret_cast<UserData>(dlsym(RTLD_DEFAULT, "gdk_window_get_user_data"));
    static const auto typeName = reinterpret_cast<Name>(dlsym(RTLD_DEFAULT, "g_type_name_from_instance"));
    std::vector<std::pair<std::string, void*>> shown;
    if (!windowOf || !cursorOf || !children || !userData || !typeName)
        return shown;
    std::function<void(void*)> collect = [&](void* window) {
        void* owner = nullptr;
        userData(window, &owner);
        shown.emplace_back(owner ? typeName(owner) : "(none)", cursorOf(window));
        for (List* child = children(window); child; child = child->next)
            collect(child->data);
    };
    for (wxWindow* top : wxTopLevelWindows)
        if (top->IsShown() && top->GetHandle())
            if (void* window = windowOf(top->GetHandle()))
                collect(window);
    return shown;
}

} // namespace

TEST_F(ProjectWindowCommands, AfterAPageChangeEveryWindowShowsTheCursorTheToolkitsBusyCursorLeaves)
{
    if (OpenSample("SD") == 0)
        GTEST_SKIP() << "the catalogue has no softening sample";
    const std::vector<wxString> pages = PageNames();
    ASSERT_GE(pages.size(), 3u);
    auto command = [this](int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        Panel()->GetEventHandler()->ProcessEvent(event);
        pagetest::Idle();
    };
    struct Way {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Way> ways = {
        {"the first page chosen in the tree", [&] { ChoosePage(pages.front()); }},
        {"the next page command", [&] { command(5106); }},
        {"the next page command again", [&] { command(5106); }},
        {"the previous page command", [&] { command(5107); }},
        {"the last page chosen in the tree", [&] { ChoosePage(pages.back()); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        const wxTreeItemId before = Panel()->GetCurrentItem();
        way.change();
        ASSERT_NE(Panel()->GetCurrentItem(), before) << "the page changed";
        EXPECT_FALSE(wxIsBusy());
        const auto shown = CursorsShown();
        int textCursors = 0;
        for (const auto& [owner, cursor] : shown)
            textCursors += cursor && owner == "GtkEntry";
        EXPECT_GT(textCursors, 0) << "the page's fields show their text cursor";
        // The toolkit's own busy cursor ended: what every window shows then.
        { wxBusyCursor busy; }
        const auto toolkit = CursorsShown();
        ASSERT_EQ(shown.size(), toolkit.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].first, toolkit[i].first) << "window " << i;
            EXPECT_EQ(shown[i].second, toolkit[i].second) << "the cursor of window " << i << " of " << shown[i].first;
        }
    }
}

// Export writes the project as it stands and print refuses a changed one: a value typed into a
// page field, without Enter, is taken into the project before either looks at it, as it is for
// saving.
TEST_F(ProjectWindowCommands, ExportAndPrintTakeTheValueOfTheFieldBeingEdited)
{
    NewProject("RO", "Edit check");
    ASSERT_NE(Window(), nullptr);
    MetaProject& project = Panel()->GetMetaProject();
    project.SetText("project/prj.no", "E-1");
    project.SetIsChanged(true);
    ASSERT_TRUE(Panel()->SaveMetaProject(0));
    wxWindow* flow = pagetest::FindByName(ChoosePage("Water analysis"), "flow.rate");
    ASSERT_NE(flow, nullptr);
    pagetest::Idle(3);
    project.SetIsChanged(false);

    pagetest::Type(flow, "37");
    int asked = 0;
    bool changedWhenAsked = false;
    ui::SetFileDialogHandler([&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&, long) {
        ++asked;
        changedWhenAsked = project.IsChanged();
        return wxString();
    });
    pagetest::Command(Window(), 10709);
    pagetest::Idle(3);
    ASSERT_EQ(asked, 1);
    EXPECT_TRUE(changedWhenAsked) << "the export did not take the typed value";

    ASSERT_TRUE(Panel()->SaveMetaProject(0));
    flow = pagetest::FindByName(ChoosePage("Water analysis"), "flow.rate");
    ASSERT_NE(flow, nullptr);
    pagetest::Idle(3);
    ASSERT_FALSE(project.IsChanged());
    pagetest::Type(flow, "38");
    pagetest::Record().Clear();
    pagetest::Record().answer = wxOK;
    pagetest::Command(Window(), 5010);
    pagetest::Idle(3);
    ASSERT_EQ(pagetest::Record().messages.size(), 1u);
    EXPECT_EQ(pagetest::Record().messages[0], "Printing Project as PDF failed: Save project before printing as PDF");
    EXPECT_TRUE(project.IsChanged());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}
