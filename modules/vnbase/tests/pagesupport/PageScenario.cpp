/*
 * Runs a module project in a real project window for page tests: it creates or imports projects,
 * chooses pages, operates controls and checks what each step changed. Open sets the window; Panel,
 * ModuleProject and CurrentPage read through it and give null without one. The answers to
 * questions, the dialog handlers and the language live outside the object. TearDown therefore
 * clears the modal handler and puts back the language noted at the start, besides closing the
 * windows.
 */
#include "ScenarioProcess.h"

#include <ModuleTestSupport.h>

#include <vnbase/exchange/ExchangeFiles.h>
#include <pagesupport/FixedPaths.h>
#include <vnbase/project/MetaProject.h>
#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vnbase/projectwindow/MetaProjectTreeCtrl.h>
#include <vnbase/projectwindow/ProjectInformationPanel.h>
#include <vnbase/environment/UiHooks.h>
#include <vncommon/VTLocale.h>
#include <vndb/MasterDatabase.h>
#include <wx/datetime.h>
#include <wx/utils.h>
#include <vndb/ProjectDatabase.h>
#include <vngui/app/FileDialogFolder.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/app/UpdateUiMode.h>
#include <vngui/app/VTHelpFileProvider.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtPanel.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/WaterAnalysisPanel.h>
#include <vngui/app/Events.h>
#include <vngui/iex/DetailPage.h>
#include <vnproject/DetailData.h>
#include <vnproject/FileValidator.h>
#include <vnproject/Project.h>
#include <vnproject/ModuleBase.h>
#include <vnproject/groups/ProductWater.h>
#include <vnproject/ProjectFactory.h>

#include <guitest/Toolkit.h>
#include <wx/app.h>
#include <wx/uiaction.h>
#include <wx/filedlg.h>
#include <wx/utils.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/menu.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/slider.h>
#include <wx/mstream.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/spinctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/bookctrl.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/sstream.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>
#include <wx/zipstrm.h>

#include <unistd.h>

#include <cairo.h>
#include <dlfcn.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <iterator>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace pagetest {

using namespace process;

// --- The scenario --------------------------------------------------------------------------------

PageScenario::PageScenario(std::string module) : m_module(std::move(module))
{
    // Each scenario is a run of its own: no file dialog has been answered yet.
    gui_utils::ForgetFileDialogFolder();
    Prepare();
    // Noted for TearDown, which goes back to it if a test has switched.
    m_language = VTLocale::GetName();
    Record().Clear();
    Record().answer = wxYES;
}

// Closes no window; that is left to TearDown.
PageScenario::~PageScenario() = default;

// Shows a page in a bare frame, but still on the open project's data. An earlier plain window is
// destroyed, so a page from a previous call must not be used any more.
VtPanel* PageScenario::PageInPlainWindow(const wxString& label)
{
    if (m_plainWindow)
        m_plainWindow->Destroy();
    // Destroying a frame takes effect only in idle time, so this lets the old page go before its
    // factory is released by the assignment below.
    Idle();
    Project* project = ModuleProject();
    if (!project)
        return nullptr;
    auto factory = std::shared_ptr<ProjectPanelFactory>(
        ProjectFactory::createProjectPanelFactory(wxString::FromUTF8(project->GetModuleType())));
    if (!factory)
        return nullptr;
    // Kept in a member so that the factory is not freed at the end of this call while its page is
    // still in use.
    m_plainWindowPages = factory;
    auto* frame = new wxFrame(nullptr, wxID_ANY, label, wxDefaultPosition, wxSize(1280, 800));
    m_plainWindow = frame;
    // The page is made, and given the whole frame, before the frame shows: a page made in a
    // shown frame keeps the small size it was made at until the frame is resized, and its
    // scroll bars and notebooks are then laid out in less room than they need.
    VtPanel* page = factory->createProjectPanel(label, project, *P().paths, frame, *P().help);
    frame->Layout();
    frame->Show();
    Idle();
    return page;
}

// Checks that entries neither change the stored value nor start a calculation. An entry with an
// empty text is left as shown; each is ended by leaving the field or by Enter.
void PageScenario::ExpectEntriesTakeNothing(wxWindow* page, const std::vector<FieldEntry>& entries,
                                            const wxString& result)
{
    Project* project = ModuleProject();
    ASSERT_NE(project, nullptr);
    DetailData* calculated = project->FindDetail(result, -1, -1, -1, -1);
    ASSERT_NE(calculated, nullptr) << result;
    for (const FieldEntry& e : entries) {
        SCOPED_TRACE(e.key);
        wxWindow* field = FindByName(page, e.key);
        ASSERT_NE(field, nullptr);
        auto* validator = dynamic_cast<Validator*>(field->GetValidator());
        ASSERT_NE(validator, nullptr);
        EXPECT_EQ(validator->GetStatusBar(), nullptr);
        DetailData* detail = project->FindDetail(e.key, -1, -1, -1, -1);
        ASSERT_NE(detail, nullptr);
        const auto stored = [detail] {
            return detail->IsLong() ? static_cast<double>(detail->GetLongValue()) : detail->GetDoubleValue();
        };
        const double before = stored();
        // A marker: a calculation would overwrite it, so finding -1 afterwards shows that none
        // ran.
        calculated->SetValue(-1.0);
        if (*e.typed)
            Type(field, e.typed);
        if (e.left)
            Leave(field);
        else
            PressEnter(field);
        Idle();
        EXPECT_DOUBLE_EQ(stored(), before);
        EXPECT_DOUBLE_EQ(calculated->GetDoubleValue(), -1.0);
    }
}

// Returns the path where the PDF is expected; whether it exists is for the caller to check.
// Questions are answered with wxNO, and that answer stays set afterwards.
std::filesystem::path PageScenario::PrintReport(const std::string& name, std::function<void(wxDialog&)> choose)
{
    const fs::path target = ArtifactFolder(m_module) / (name + ".pdf");
    // Otherwise a PDF of an earlier run could pass for this one.
    fs::remove(target);
    // Modal dialogs are closed with OK after the caller's function has had them. Both handlers
    // must stand before the command is sent, since the dialogs open while it runs.
    OnModalDialogs([choose = std::move(choose)](wxDialog& dialog) {
        if (choose)
            choose(dialog);
        return wxID_OK;
    });
    const auto previousFile = ui::SetFileDialogHandler(
        [&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&, long) {
            return wxString(target.string());
        });
    Record().Clear();
    Record().answer = wxNO; // do not open the PDF
    Command(Window(), 5010);
    // The handler refers to the local target, so it must be gone before this function returns.
    ui::SetFileDialogHandler(previousFile);
    OnModalDialogs({});
    return target;
}

// The plain window goes first because its page works on a project held by the project window. The
// language comes last, when no window is left to show it.
void PageScenario::TearDown()
{
    if (m_plainWindow)
        m_plainWindow->Destroy();
    OnModalDialogs({});
    if (m_window) {
        Record().answer = wxNO;
        Close(wxNO);
    }
    // The window is still there if closing was refused; it is then destroyed without asking.
    if (m_window)
        m_window->Destroy();
    Idle();
    if (!m_language.empty() && VTLocale::GetName() != m_language)
        VTLocale::ActivateLocale(m_language);
}

int PageScenario::NewProject(const wxString& moduleType, const wxString& title)
{
    return NewProject(std::vector<wxString>{moduleType}, title);
}

int PageScenario::NewProject(const std::vector<wxString>& moduleTypes, const wxString& title)
{
    return NewProject(moduleTypes, title, nullptr);
}

// Creates, stores and opens a project with one module per given type, in that order; the other
// overloads end here. It throws if a module cannot be allocated or the save fails.
int PageScenario::NewProject(const std::vector<wxString>& moduleTypes, const wxString& title,
                             const std::function<void(Project&)>& prepare)
{
    const int master = MasterDatabase::GetMasterVersion();
    MetaProject meta = MakeMetaProject();
    for (const wxString& moduleType : moduleTypes) {
        ProjectPtr project = ProjectFactory::AllocateProject(
            moduleType, ProjectFactory::GetModuleVersion(moduleType), master, master, 0, false, LoggerRef());
        if (!project)
            throw std::runtime_error("no project of module " + moduleType.utf8_string());
        // Has to come before the move below, and before saving, so that the changes are in the
        // stored project.
        if (prepare)
            prepare(*project);
        meta.InsertProductWaterProject(std::move(project));
    }
    // The project window leaves its information page only for a project with a number.
    meta.SetText("project/prj.no", wxString::Format("S-%d", ProjectDatabase::GetNextMetaProjectId()));
    meta.SetText("project/prj.title", title);
    if (DetailData* date = meta.GetProjectData()->FindDetail("project/prj.date"))
        date->SetValue(wxDateTime::Today());
    else
        meta.SetText("project/prj.date", wxDateTime::Today().FormatISODate());
    meta.GetProjectData()->SetState("E");
    if (!meta.Save(1, false))
        throw std::runtime_error("cannot store the new project");
    // The project number was formed from the next free id before saving, 12 giving S-12.
    // ExpectReportNamesProject looks for S- with this id, so the two have to agree.
    const int id = meta.GetPid();
    Open(id);
    return id;
}

// An empty name imports the samples of the master database. Import errors are recorded as
// failures, but the ids of the projects that were stored are still returned.
std::vector<int> PageScenario::Import(const wxString& exchangeFile)
{
    const int first = ProjectDatabase::GetNextMetaProjectId();
    exchange::ImportResult result;
    if (exchangeFile.empty()) {
        const std::string samples = MasterDatabase::GetDefaultProjectSamples();
        // The stream reads the string's memory without copying it, so samples has to live until
        // the import is done.
        wxMemoryInputStream stream(samples.data(), samples.size());
        result = exchange::ImportStream(stream, 1, [] { return MakeMetaProject(); });
    } else {
        result = exchange::ImportFile(exchangeFile, 1, [] { return MakeMetaProject(); });
    }
    for (const wxString& error : result.errors)
        ADD_FAILURE() << "import: " << error;
    std::vector<int> ids;
    // New projects are recognised by their ids. With 7 as next id before and 10 after, 7, 8 and 9
    // are looked up, and missing ones left out.
    for (int id = first; id < ProjectDatabase::GetNextMetaProjectId(); ++id)
        if (ProjectDatabase::MetaProjectIdExists(id))
            ids.push_back(id);
    return ids;
}

// Imports the samples again at each call and opens them in turn until one has the module type. On
// 0 the last sample opened is still open.
int PageScenario::OpenSample(const wxString& moduleType)
{
    for (int id : Import()) {
        Open(id);
        if (ModuleProject() && ModuleProject()->GetModuleType() == moduleType)
            return id;
    }
    return 0;
}

ProjectFrame* PageScenario::Open(int projectId, bool asCopy)
{
    if (m_window)
        Close(wxNO);
    ProjectDescription description;
    description.pid = projectId;
    if (!P().mainWindow)
        P().mainWindow = new wxFrame(nullptr, wxID_ANY, "Main window", wxPoint(1500, 1100), wxSize(50, 50));
    auto* frame = new ProjectFrame(*P().paths, LoggerRef(), P().information, P().allocator, P().validator,
                                   P().mainWindow,
                                   *P().help, description, 1, asCopy, 1, 10710, "Project", wxPoint(0, 0),
                                   wxSize(1280, 800),
                                   wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    frame->SetSize(0, 0, 1280, 800);
    frame->Show();
    m_window = frame;
    m_projectId = projectId;
    Idle(10);
    return frame;
}

// Success is read from the mark: the result is true if the window no longer counts as changed,
// also when there was nothing to save.
bool PageScenario::Save()
{
    if (!m_window)
        return false;
    Command(m_window.get(), 5003);
    return !Panel()->IsProjectChanged();
}

// Returns true if the window is gone. The answer about saving holds only for this call; the
// earlier one is put back.
bool PageScenario::Close(int saveAnswer)
{
    if (!m_window)
        return true;
    const int previous = Record().answer;
    Record().answer = saveAnswer;
    Command(m_window.get(), 5101);
    Record().answer = previous;
    // The window is destroyed in idle time only, and m_window becomes null with it; without this
    // the result would be false for a window that is closing.
    Idle(5);
    return !m_window;
}

// Unsaved changes are lost, so what the new window shows comes from the database. Null means that
// the old window did not close.
ProjectFrame* PageScenario::Reopen()
{
    const int id = m_projectId;
    Close(wxNO);
    if (m_window)
        return nullptr;
    return Open(id);
}

// Presses Enter in a field, after typing if a text is given, and reports the effects on the
// project. If nothing is calculated, result is left at -1.
PageScenario::EnterEffect PageScenario::EnterIn(wxWindow* field, const wxString& typed, DetailData& result)
{
    EnterEffect effect;
    Project* project = ModuleProject();
    if (!field || !project || !Panel())
        return effect;
    // No calculation gives a negative result of this kind.
    const double unwritten = -1.0;
    result.SetValue(unwritten);
    // Project and window each have a mark; both are cleared, or an earlier edit would be reported
    // as this one's.
    project->SetChanged(false);
    Panel()->GetMetaProject().SetIsChanged(false);
    const long status = project->GetStatus();
    // Taken after the marker is written, so that the marker itself is not listed as a difference.
    const std::vector<wxString> before = StoredForm(*project);
    if (!typed.empty())
        Type(field, typed);
    PressEnter(field);
    Idle();
    effect.calculated = result.GetDoubleValue() != unwritten;
    effect.marked = project->GetChanged() || Panel()->IsProjectChanged();
    effect.statusKept = project->GetStatus() == status;
    effect.stored = StoredDifferences(before, StoredForm(*project));
    return effect;
}

// Enter in an untouched field must do nothing; Enter after a new value must mark and store it. The
// text in changed therefore has to differ from the value shown.
void PageScenario::ExpectOnlyAChangedEnterCounts(wxWindow* field, const wxString& changed, DetailData& result,
                                                 bool calculates)
{
    const EnterEffect same = EnterIn(field, wxString(), result);
    EXPECT_FALSE(same.calculated) << "Enter as shown";
    EXPECT_FALSE(same.marked) << "Enter as shown";
    EXPECT_TRUE(same.statusKept) << "Enter as shown";
    EXPECT_TRUE(same.stored.empty()) << "Enter as shown" << same.stored;
    const EnterEffect after = EnterIn(field, changed, result);
    EXPECT_EQ(after.calculated, calculates) << "Enter after " << changed;
    EXPECT_TRUE(after.marked) << "Enter after " << changed;
    EXPECT_FALSE(after.stored.empty()) << "Enter after " << changed;
}

void PageScenario::ExpectAnUnchangedEnterOnlyCalculates(wxWindow* field, DetailData& result)
{
    Project* project = ModuleProject();
    ASSERT_NE(project, nullptr);
    // Taken before EnterIn writes its marker. EnterIn's own comparison starts from -1, so a
    // correct recalculation could appear there as a difference; here it must bring back the
    // earlier data.
    const std::vector<wxString> before = StoredForm(*project);
    const EnterEffect same = EnterIn(field, wxString(), result);
    EXPECT_TRUE(same.calculated) << "Enter as shown";
    EXPECT_FALSE(same.marked) << "Enter as shown";
    EXPECT_TRUE(same.statusKept) << "Enter as shown";
    const wxString differences = StoredDifferences(before, StoredForm(*project));
    EXPECT_TRUE(differences.empty()) << "Enter as shown" << differences;
}

namespace {
// Counts what arrives while it is bound.
struct ArrivalCounter : wxEvtHandler
{
    int commands = 0;
    int messages = 0;
    void OnCommand(wxCommandEvent& e)
    {
        ++commands;
        e.Skip();
    }
    void OnMessages(VisualizeMessageEvent& e)
    {
        ++messages;
        e.Skip();
    }
};
// Command events climb from a control to its parents until handled without Skip. Those of these
// types that get beyond the page are what EditOnPage counts.
const wxEventTypeTag<wxCommandEvent> kPageCommands[] = {wxEVT_CHECKBOX, wxEVT_CHOICE, wxEVT_TEXT_ENTER, wxEVT_BUTTON,
                                                        wxEVT_RADIOBUTTON};
} // namespace

// Runs an edit on the shown page and reports what got out of it: commands reaching the window
// above, messages reaching the panel, and the changed mark.
PageScenario::BeyondThePage PageScenario::EditOnPage(const std::function<void(wxWindow* page)>& edit)
{
    BeyondThePage beyond;
    VtPanel* shown = CurrentPage();
    if (!shown || !Panel())
    {
        ADD_FAILURE() << "no page shown";
        return beyond;
    }
    auto* wrapper = dynamic_cast<DetailPageWrapper*>(shown);
    wxWindow* page = wrapper && wrapper->GetPage() ? static_cast<wxWindow*>(wrapper->GetPage()) : shown;
    // Above the page: the wrapper, or else the window the page sits in.
    wxWindow* above = page == shown ? shown->GetParent() : static_cast<wxWindow*>(shown);
    // Lets events still waiting from before arrive now, so that they are not counted as the
    // edit's.
    Idle();
    ArrivalCounter counter;
    for (const auto& type : kPageCommands)
        above->Bind(type, &ArrivalCounter::OnCommand, &counter);
    Panel()->Bind(vtVISUALIZE_MESSAGE, &ArrivalCounter::OnMessages, &counter);
    Panel()->GetMetaProject().SetIsChanged(false);
    edit(page);
    Idle();
    beyond.marked = Panel()->IsProjectChanged();
    // The counter is local and must be unbound before returning. A replaced wrapper may be
    // destroyed already, so it is only compared by address and not called.
    Panel()->Unbind(vtVISUALIZE_MESSAGE, &ArrivalCounter::OnMessages, &counter);
    // The edit may have shown the page anew, in a new wrapper.
    if (wxWindow* still = wrapper ? CurrentPage() : above; still == above)
        for (const auto& type : kPageCommands)
            above->Unbind(type, &ArrivalCounter::OnCommand, &counter);
    beyond.commands = counter.commands;
    beyond.messages = counter.messages;
    return beyond;
}

// Operates each named choice, check box, radio button and bitmap button once and returns the names
// of those that left the project without a changed mark.
std::vector<wxString> PageScenario::ControlsThatLeaveTheWindowUnmarked(const std::vector<wxString>& skip)
{
    auto pageOf = [this]() -> wxWindow* {
        auto* wrapper = dynamic_cast<DetailPageWrapper*>(CurrentPage());
        return wrapper && wrapper->GetPage() ? static_cast<wxWindow*>(wrapper->GetPage()) : CurrentPage();
    };
    // Controls that kept the toolkit's default name are left out: several can share it, and
    // FindByName would find the first of them only.
    auto usable = [](wxWindow* w) {
        return (dynamic_cast<wxChoice*>(w) || dynamic_cast<wxCheckBox*>(w) || dynamic_cast<wxRadioButton*>(w) ||
                dynamic_cast<wxBitmapButton*>(w)) &&
               !w->GetName().empty() && w->GetName() != wxChoiceNameStr && w->GetName() != wxCheckBoxNameStr &&
               w->GetName() != wxRadioButtonNameStr && w->GetName() != wxButtonNameStr;
    };
    std::vector<wxString> names, unmarked;
    // Names are gathered, not pointers, because operating a control can rebuild the page and
    // destroy the others.
    if (wxWindow* page = pageOf())
        detail::Walk(page, [&](wxWindow* w) {
            if (usable(w) && std::find(names.begin(), names.end(), w->GetName()) == names.end() &&
                std::find(skip.begin(), skip.end(), w->GetName()) == skip.end())
                names.push_back(w->GetName());
        });
    for (const wxString& name : names)
    {
        // Found again: an earlier control may have shown the page anew.
        wxWindow* control = pageOf() ? FindByName(pageOf(), name) : nullptr;
        if (!control || !control->IsShownOnScreen() || !control->IsEnabled())
            continue;
        auto* radio = dynamic_cast<wxRadioButton*>(control);
        auto* choice = dynamic_cast<wxChoice*>(control);
        // A radio button already set and a choice with fewer than two entries cannot change, and
        // would be reported wrongly.
        if ((radio && radio->GetValue()) || (choice && choice->GetCount() < 2))
            continue;
        const int wasChosen = choice ? choice->GetSelection() : -1;
        const bool wasTicked = dynamic_cast<wxCheckBox*>(control) && static_cast<wxCheckBox*>(control)->GetValue();
        const BeyondThePage beyond = EditOnPage([&](wxWindow*) {
            // Takes the next entry and wraps around: of three entries, 2 is followed by 0. Without
            // a selection, -1 leads to 0.
            if (choice)
                Choose(choice, (choice->GetSelection() + 1) % static_cast<int>(choice->GetCount()));
            else if (auto* box = dynamic_cast<wxCheckBox*>(control))
                SetChecked(box, !box->GetValue());
            else if (radio)
                SetChecked(radio, true);
            else
                Click(control);
        });
        if (!beyond.marked)
            unmarked.push_back(name);
        // Set back, so that the next control works on the project as it was (a button and a
        // radio button stay as they are).
        if (wxWindow* again = pageOf() ? FindByName(pageOf(), name) : nullptr; again && again->IsEnabled())
        {
            // choice may point to a destroyed control by now; it is tested only for null, to tell
            // the kind, and the control found again is set.
            if (choice && dynamic_cast<wxChoice*>(again))
                Choose(again, wasChosen);
            else if (auto* box = dynamic_cast<wxCheckBox*>(again))
                SetChecked(box, wasTicked);
        }
        Idle();
    }
    return unmarked;
}

// Going back to the cost page and changing a value there must not lower the status reached.
// Choosing the pages in the given order is what raises it.
void PageScenario::ExpectACostEntryKeepsTheStatus(const std::vector<wxString>& pages, const wxString& costs)
{
    Project* project = ModuleProject();
    ASSERT_NE(project, nullptr);
    project->ResetStatus(1);
    long costLevel = 0;
    for (const wxString& page : pages)
    {
        ASSERT_NE(ChoosePage(page), nullptr) << page;
        if (page == costs)
            costLevel = project->GetStatus();
    }
    const long reached = project->GetStatus(), high = project->GetHighStatus();
    // Without this the last checks would prove nothing, as there would be no higher status to
    // lose.
    ASSERT_GT(reached, costLevel) << "the last page lies beyond the cost level";
    ASSERT_NE(ChoosePage(costs), nullptr);
    wxWindow* field = FieldAfterLabel(CurrentPage(), "Interest rate");
    ASSERT_NE(field, nullptr) << "no interest rate";
    const double typed = ShownNumber(field) + 1.0;
    TypeAndEnter(field, wxString::FromCDouble(typed));
    Idle();
    EXPECT_NEAR(ShownNumber(FieldAfterLabel(CurrentPage(), "Interest rate")), typed, 1e-9);
    EXPECT_EQ(project->GetStatus(), reached);
    EXPECT_EQ(project->GetHighStatus(), high);
}

// Choosing the page must set the given flag, or leave it unset if marked is false; in neither case
// may the window count as changed.
void PageScenario::ExpectChoosingMarks(const wxString& label, const char* mark, bool marked)
{
    ASSERT_NE(ModuleProject(), nullptr);
    DetailData* detail = ModuleProject()->FindDetail(mark);
    ASSERT_NE(detail, nullptr) << mark;
    detail->SetValue(false);
    Panel()->GetMetaProject().SetIsChanged(false);
    Record().Clear();
    ASSERT_NE(ChoosePage(label), nullptr) << label;
    Idle();
    EXPECT_EQ(detail->GetBoolValue(), marked) << mark;
    EXPECT_FALSE(Panel()->IsProjectChanged()) << label;
    for (const wxString& e : Record().handlerErrors)
        ADD_FAILURE() << e;
}

ZuvuvuzMetaProjectPanel* PageScenario::Panel() const
{
    return m_window ? m_window->GetPanel() : nullptr;
}

Project* PageScenario::ModuleProject(const std::vector<int>& route) const
{
    if (!Panel())
        return nullptr;
    try {
        // A route that leads to no project throws; that becomes null, so callers have one case to
        // test.
        return Panel()->GetMetaProject().GetProject(route);
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::vector<wxString> PageScenario::PageNames(int step) const
{
    std::vector<wxString> names;
    if (!Panel())
        return names;
    MetaProjectTreeCtrl* tree = Panel()->GetTree();
    const wxTreeItemId item = tree->GetModuleItem(step);
    if (!item.IsOk())
        return names;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk(); child = tree->GetNextChild(item, cookie))
        if (tree->IsPageItem(child))
            names.push_back(tree->GetItemText(child));
    return names;
}

// Matches the text the tree shows now, so the label has to be in the current language. The first
// match wins.
wxTreeItemId PageScenario::PageItem(const wxString& label, int step) const
{
    if (!Panel())
        return {};
    MetaProjectTreeCtrl* tree = Panel()->GetTree();
    const wxTreeItemId item = tree->GetModuleItem(step);
    if (!item.IsOk())
        return {};
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk(); child = tree->GetNextChild(item, cookie))
        if (tree->IsPageItem(child) && tree->GetItemText(child) == label)
            return child;
    return {};
}

const IPaths& PageScenario::Paths()
{
    return *P().paths;
}

const VTHelpFileProvider& PageScenario::Help()
{
    return *P().help;
}

// Writes class/name for a bound detail and a dash for a null one, so that two orders can be
// compared as text, such as "X/y - X/z ".
std::string PageScenario::BindingOrder(const ModulePanelBase& page)
{
    std::string order;
    for (const DetailData* d : page.GetBoundDetails())
        order += (d ? (d->GetClass() + "/" + d->GetName()).ToStdString() : std::string("-")) + " ";
    return order;
}

// A label not in the tree is recorded as a failure. If the panel does not move to the item, the
// result is null without one.
VtPanel* PageScenario::ChoosePage(const wxString& label, int step)
{
    const wxTreeItemId item = PageItem(label, step);
    if (!item.IsOk()) {
        ADD_FAILURE() << "no page item \"" << label << "\" under step " << step;
        return nullptr;
    }
    Panel()->GetTree()->SelectItem(item); // sends the selection events a click sends
    Idle();
    return Panel()->GetCurrentItem() == item ? CurrentPage() : nullptr;
}

void PageScenario::ChooseInformation()
{
    if (!Panel())
        return;
    Panel()->GetTree()->SelectItem(Panel()->GetTree()->GetRootItem());
    Idle();
}

void PageScenario::SettleWindowSize() const
{
    wxSize last;
    // Ends after five equal sizes in a row; a change starts the count again. The limit of 200
    // rounds, at least a second of sleeping, ends a wait that never settles.
    for (int round = 0, same = 0; round < 200 && same < 5; ++round) {
        Idle(1);
        wxMilliSleep(5);
        const wxSize now = CurrentPage() ? CurrentPage()->GetSize() : wxSize();
        same = now == last ? same + 1 : 0;
        last = now;
    }
    Idle();
    // The page keeps its size, but the toolkit may not yet have handed that size to a notebook
    // on it or holding it (their pages then still stand at their earlier size, and a layout
    // measured now is that of the earlier window): each shown one is laid out until it has.
    // A notebook that never takes its size fails the test: what it then measures is a layout
    // of the earlier window, which can agree with what the test expects for the wrong reason.
    if (wxWindow* page = CurrentPage()) {
        EXPECT_TRUE(LayOutTheBooksOf(page)) << "a notebook holding the page did not take the window's new size";
        for (wxBookCtrlBase* book : FindAll<wxBookCtrlBase>(page))
            if (book->IsShownOnScreen() && book->GetCurrentPage())
                EXPECT_TRUE(LayOutTheBooksOf(book->GetCurrentPage()))
                    << "the notebook " << book->GetName() << " on the page did not take the window's new size";
    }
}

// Checked twice, with the focus coming from the page chosen before and from the tree, as the two
// ways may move it differently.
void PageScenario::ExpectTheFocusInTheFirstFieldOfTheFirstTab(const wxString& label, const wxString& before)
{
    // The window of `focus` that is a page of `book`, or null.
    const auto pageHolding = [](wxBookCtrlBase* book, wxWindow* focus) -> wxWindow* {
        for (wxWindow* w = focus; w; w = w->GetParent())
            if (w->GetParent() == book)
                return w;
        return nullptr;
    };
    for (const bool fromTree : {false, true}) {
        SCOPED_TRACE((label + (fromTree ? ", from the tree" : ", from a field")).utf8_string());
        ASSERT_NE(ChoosePage(before), nullptr);
        if (fromTree) {
            Panel()->GetTree()->SetFocus();
            Idle();
        }
        ASSERT_NE(ChoosePage(label), nullptr);
        const auto books = FindAll<wxNotebook>(CurrentPage());
        ASSERT_FALSE(books.empty());
        EXPECT_EQ(books.front()->GetSelection(), 0);
        wxWindow* focus = wxWindow::FindFocus();
        ASSERT_NE(focus, nullptr);
        EXPECT_NE(dynamic_cast<wxTextCtrl*>(focus), nullptr) << focus->GetClassInfo()->GetClassName();
        EXPECT_EQ(pageHolding(books.front(), focus), books.front()->GetPage(0));
        // The first of the tab's fields that can take the focus, in the order they were made.
        wxTextCtrl* first = nullptr;
        for (wxTextCtrl* field : FindAll<wxTextCtrl>(books.front()->GetPage(0)))
            if (field->IsShown() && field->IsEnabled()) {
                first = field;
                break;
            }
        EXPECT_EQ(focus, first) << "the focus is on " << focus->GetName() << ", the first field is "
                                << (first ? first->GetName() : wxString("(none)"));
    }
}

// Makes the window small so that the frame has controls below its view, then moves on with Tab.
// The focus must stay in the frame and visible.
void PageScenario::ExpectTabKeepsTheFocusInTheFrameView(const wxString& label)
{
    SCOPED_TRACE(label.utf8_string());
    VtPanel* page = ChoosePage(label);
    ASSERT_NE(page, nullptr);
    wxWindow* top = wxGetTopLevelParent(page);
    top->SetClientSize(top->FromDIP(wxSize(1100, 460)));
    top->Layout();
    SettleWindowSize();
    wxScrolledWindow* frame = nullptr;
    for (wxScrolledWindow* s : FindAll<wxScrolledWindow>(page))
        if ((s->GetWindowStyleFlag() & wxBORDER_MASK) == wxBORDER_SUNKEN)
            frame = s;
    ASSERT_NE(frame, nullptr);
    frame->Scroll(0, 0);
    Idle();
    const wxRect view(frame->GetScreenPosition(), frame->GetClientSize());
    // In creation order, the last control wholly in the view and the next one below it.
    wxControl* before = nullptr;
    wxControl* below = nullptr;
    for (wxControl* t : FindAll<wxControl>(frame)) {
        if (!t->IsShownOnScreen() || !t->IsEnabled() || !t->AcceptsFocusFromKeyboard())
            continue;
        // A control cut by the edge of the view is neither: before has to be wholly visible, and
        // below has to start under the view.
        if (view.Contains(t->GetScreenRect()))
            before = t;
        else if (before && t->GetScreenRect().GetTop() >= view.GetBottom()) {
            below = t;
            break;
        }
    }
    ASSERT_NE(before, nullptr);
    ASSERT_NE(below, nullptr) << "the page must have a control below the frame's view";
    // The test window takes the focus from the display once it is raised.
    for (int i = 0; i < 5 && wxWindow::FindFocus() != before; ++i) {
        top->Raise();
        before->SetFocus();
        Idle();
    }
    ASSERT_EQ(wxWindow::FindFocus(), before);
    // Tab until the focus is outside the view or the frame has scrolled down to a control.
    wxWindow* focused = wxWindow::FindFocus();
    // The limit of 40 ends the loop if Tab goes round among visible controls and never leaves the
    // view.
    for (int i = 0; i < 40 && focused && view.Contains(focused->GetScreenRect()) && frame->GetViewStart().y == 0;
         ++i) {
        focused->Navigate(wxNavigationKeyEvent::IsForward);
        Idle();
        focused = wxWindow::FindFocus();
    }
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(frame->IsDescendant(focused));
    EXPECT_TRUE(view.Contains(focused->GetScreenRect())) << focused->GetName();
}

// The information page counts as no page, so null can also mean that it is shown.
VtPanel* PageScenario::CurrentPage() const
{
    if (!Panel())
        return nullptr;
    VtPanel* page = Panel()->GetCurrentPage();
    return page == Panel()->GetInfoPage() ? nullptr : page;
}

wxString PageScenario::CurrentLabel() const
{
    if (!Panel() || !Panel()->GetCurrentItem().IsOk())
        return {};
    return Panel()->GetTree()->GetItemText(Panel()->GetCurrentItem());
}

void PageScenario::SwitchUnits(const wxString& system)
{
    const int index = ZuvuvuzMetaProjectPanel::UnitSystemIndex(system);
    Choose(FindById(Panel(), 6200), index);
}

void PageScenario::SwitchLanguage(const std::string& code)
{
    // Without an application (a start that could not reach the display removes it) there is no
    // locale to switch, and a fixture's clean-up would stop the program here.
    if (!wxTheApp)
        return;
    // The locale must change first, since the window takes its texts from it. Only the project
    // window is translated anew, not a plain one.
    VTLocale::ActivateLocale(code);
    if (m_window)
        m_window->Localize();
    Idle();
}

// Units of the display and of the printout are kept apart, so both are set, and likewise the
// languages. An empty language leaves those alone.
void PageScenario::SwitchDisplayAndPrintout(const wxString& system, const std::string& language)
{
    SwitchUnits(system);
    Panel()->GetMetaProject().ChangePrintoutUnitSystem(system);
    if (language.empty())
        return;
    SwitchLanguage(language);
    if (DetailData* printout = Panel()->GetMetaProject().GetProjectData()->FindDetail("project/printout.language"))
        printout->SetValue(wxString::FromUTF8(language));
}

// Replaces an earlier plain window. An empty result can mean an empty field as well as a page or
// field that was not found.
std::string PageScenario::FieldTextOnPage(const wxString& label, const wxString& name)
{
    VtPanel* page = PageInPlainWindow(label);
    auto* field = page ? dynamic_cast<wxTextCtrl*>(FindByName(page, name)) : nullptr;
    return field ? field->GetValue().utf8_string() : std::string();
}

bool PageScenario::Screenshot(const std::string& name)
{
    if (!m_window)
        return false;
    return SaveScreenshot(m_window.get(), m_module, name.empty() ? FileNameOf(CurrentLabel()) : name);
}

} // namespace pagetest
