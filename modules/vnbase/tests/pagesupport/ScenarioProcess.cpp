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

namespace {

// The toolkit application of the test process: a GUI application, whoever initialises first
// (the plain-database set-up initialises the toolkit as well).
class PageTestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// Scroll bars shown as the program shows them (see its start). Set while the program loads: the
// toolkit starts in a test environment's set-up, before any scenario runs.
[[maybe_unused]] const bool g_scrollBarsShown = ::setenv("GTK_OVERLAY_SCROLLING", "0", 0) == 0;
// A test session has no desktop settings service: what the toolkit's file chooser remembers
// when it closes stays in memory instead of failing to reach the service, on standard error.
[[maybe_unused]] const bool g_settingsInMemory = ::setenv("GSETTINGS_BACKEND", "memory", 0) == 0;

} // namespace

wxIMPLEMENT_APP_NO_MAIN(PageTestApp);

namespace pagetest {

namespace {

// The build's installation for programs and modules; user data in a folder of the process.
// The build's installation with the user's folders in the scenario's own folder.
testpaths::FixedPaths ScenarioPaths(const fs::path& user)
{
    testpaths::FixedPaths paths;
    paths.executable = VN_DIST_DIR;
    paths.resourceRoot = VN_DIST_DIR;
    paths.userData = user.string() + "/";
    paths.data = std::string(VN_DATA_DIR) + "/";
    paths.font = std::string(VN_DIST_DIR) + "/fonts/";
    // The installation's catalogues, as the program reads them: a German printout is translated.
    paths.locale = std::string(VN_DIST_DIR) + "/locale/";
    paths.xslt = std::string(VN_DIST_DIR) + "/xslt/";
    paths.module = std::string(VN_MODULES_DIR) + "/";
    paths.download = (user / "download").string() + "/";
    paths.cache = (user / "cache").string() + "/";
    paths.update = (user / "update").string() + "/";
    paths.projectDatabase = (user / "project.db3").string();
    paths.masterDatabase = (user / "master.db3").string();
    paths.log = (user / "logs").string() + "/";
    paths.userProfile = user.string();
    return paths;
}

// A minimal help book: a zip with a project file and one page.
void WriteHelpBook(const fs::path& path)
{
    fs::create_directories(path.parent_path());
    wxFFileOutputStream file(wxString(path.string()));
    wxZipOutputStream zip(file);
    zip.PutNextEntry("book.hhp");
    const std::string project = "[OPTIONS]\nContents file=book.hhc\nIndex file=book.hhk\nTitle=Help\n"
                                "Default topic=index.htm\n\n[FILES]\nindex.htm\n";
    zip.Write(project.data(), project.size());
    zip.PutNextEntry("index.htm");
    const std::string page = "<html><body>Help</body></html>";
    zip.Write(page.data(), page.size());
    zip.Close();
}

// Error and warning log records become recorded messages (the program shows them in a box).
class RecordingLog : public wxLog {
protected:
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo&) override;
};

} // namespace

namespace process {

Process& P()
{
    static Process process;
    return process;
}

} // namespace process

using namespace process;

namespace {

void RecordingLog::DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo&)
{
    // Messages as well: the program shows them in a box.
    if (level <= wxLOG_Message)
        P().recorded.messages.push_back("log: " + message);
}

int AnswerDialog(wxDialog& dialog)
{
    if (!P().dialogs)
        return wxID_CANCEL;
    // The dialog runs modally as for the user; the test's work runs from inside its event loop, so
    // that its buttons may end it as they do for the user, and the dialog paints (screenshots).
    auto work = P().dialogs;
    dialog.CallAfter([&dialog, work] {
        Idle();
        const int answer = work(dialog);
        if (dialog.IsModal())
            dialog.EndModal(answer);
    });
    return dialog.ShowModal();
}

} // namespace

namespace process {

MetaProject MakeMetaProject()
{
    return MetaProject(*P().paths, LoggerRef(), P().information, P().allocator);
}

wxString StripMnemonics(const wxString& label)
{
    wxString text = wxStripMenuCodes(label);
    // A label wrapped to its column reads as the one line it was made from.
    text.Replace("\n", " ");
    text.Trim(true).Trim(false);
    return text;
}

void Send(wxWindow* control, wxEvent& event)
{
    event.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(event);
}

// The toolkit's own calls, looked up in the running program: the tests are built without its
// headers.
WidgetCall LayOutCall()
{
    static const auto call = reinterpret_cast<WidgetCall>(dlsym(RTLD_DEFAULT, "gtk_container_check_resize"));
    return call;
}

} // namespace process


wxString StoredText(Project& project)
{
    wxXmlNode root(wxXML_ELEMENT_NODE, "project");
    project.GetProjectData()->Save(&root);
    wxXmlDocument document;
    document.SetRoot(new wxXmlNode(root));
    wxStringOutputStream out;
    document.Save(out, wxXML_NO_INDENTATION);
    return out.GetString();
}

std::vector<wxString> StoredForm(Project& project)
{
    std::vector<wxString> entries;
    for (wxString entry : wxSplit(StoredText(project), '>', '\0')) {
        if (entry.Contains("class=\"project\" name=\"status") || entry.Contains("class=\"project\" name=\"ds.check\""))
            continue;
        if (const int at = entry.Find(" rangeflag=\""); at != wxNOT_FOUND)
            entry = entry.Left(static_cast<size_t>(at)) + entry.Mid(static_cast<size_t>(at) + 13).AfterFirst('"');
        entries.push_back(entry);
    }
    return entries;
}

namespace {

// The calculated water a step keeps (its product, stamped with the date it is calculated on). A
// page shown just after midnight recalculates it with the new day's date although nothing was
// changed: yesterday's date followed by today's is the same stored value there. A water the user
// enters keeps the date typed, so any change of its date is one.
bool SameDayStamp(const wxString& restA, const wxString& restB, const wxString& name, bool calculatedWater)
{
    if (!calculatedWater || !name.Contains("name=\"sampling.date\""))
        return false;
    wxDateTime before, after;
    if (!before.ParseISODate(restA.BeforeFirst('"')) || !after.ParseISODate(restB.BeforeFirst('"')))
        return false;
    const wxDateTime today = wxDateTime::Today();
    return after.IsSameDate(today) && before.IsSameDate(today - wxDateSpan::Day());
}

bool SameStored(const wxString& a, const wxString& b, bool calculatedWater)
{
    if (a == b)
        return true;
    const wxString key = " value=\"";
    const int at = a.Find(key);
    if (at == wxNOT_FOUND || b.Find(key) != at)
        return false;
    const wxString restA = a.Mid(static_cast<size_t>(at) + key.size());
    const wxString restB = b.Mid(static_cast<size_t>(at) + key.size());
    if (a.Left(static_cast<size_t>(at)) == b.Left(static_cast<size_t>(at)) &&
        restA.AfterFirst('"') == restB.AfterFirst('"') && SameDayStamp(restA, restB, a.Left(static_cast<size_t>(at)), calculatedWater))
        return true;
    double x = 0.0, y = 0.0;
    if (a.Left(static_cast<size_t>(at)) != b.Left(static_cast<size_t>(at)) ||
        restA.AfterFirst('"') != restB.AfterFirst('"') || !restA.BeforeFirst('"').ToCDouble(&x) ||
        !restB.BeforeFirst('"').ToCDouble(&y))
        return false;
    return std::fabs(x - y) <= 1e-9 * std::max({1.0, std::fabs(x), std::fabs(y)});
}

} // namespace

wxString StoredDifferences(const std::vector<wxString>& before, const std::vector<wxString>& after)
{
    if (before.size() != after.size())
        return wxString::Format("%zu entries before, %zu after", before.size(), after.size());
    wxString text;
    // Whether the entries stand in the element of the calculated product water.
    bool calculatedWater = false;
    const wxString product = wxString::Format("<liquid id=\"%ld\"", post_treatment::kProductLiquid);
    for (size_t i = 0; i < before.size(); ++i) {
        if (before[i].StartsWith("<liquid "))
            calculatedWater = before[i] == product || before[i].StartsWith(product + " ");
        else if (before[i].StartsWith("</liquid"))
            calculatedWater = false;
        if (!SameStored(before[i], after[i], calculatedWater))
            text += "\n  " + before[i] + "\n  -> " + after[i];
    }
    return text;
}

namespace detail {
void Walk(wxWindow* root, const std::function<void(wxWindow*)>& visit)
{
    if (!root)
        return;
    visit(root);
    for (wxWindow* child : root->GetChildren())
        Walk(child, visit);
}
} // namespace detail

void Idle(int rounds)
{
    if (!wxTheApp)
        return;
    for (int i = 0; i < rounds; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
    }
}

namespace {
using WidgetSize = int (*)(void*);
} // namespace

namespace {
// Lays the window out until every shown notebook holding `window` (and `window` itself where
// `itself` says so) has been given the size the layout gave it.
bool LayOutUntilGiven(wxWindow* window, bool itself)
{
    static const auto width = reinterpret_cast<WidgetSize>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocated_width"));
    static const auto height = reinterpret_cast<WidgetSize>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocated_height"));
    wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
    if (!top || !width || !height)
        return false;
    const auto sized = [&](wxWindow* w) {
        return width(w->GetHandle()) == w->GetSize().x && height(w->GetHandle()) == w->GetSize().y;
    };
    const auto given = [&] {
        if (itself && (!window->IsShownOnScreen() || !sized(window)))
            return false;
        for (wxWindow* w = window; w && w != top; w = w->GetParent())
            if (dynamic_cast<wxBookCtrlBase*>(w) && w->IsShownOnScreen() && !sized(w))
                return false;
        return true;
    };
    // Bounded only so that a toolkit that never answers cannot hang the test.
    for (int round = 0; round < 2000 && !given(); ++round) {
        if (LayOutCall())
            LayOutCall()(top->GetHandle());
        Idle(1);
        if (!given())
            wxMilliSleep(1);
    }
    Idle();
    return given();
}
} // namespace

bool LayOutTheBooksOf(wxWindow* window)
{
    return LayOutUntilGiven(window, false);
}

bool LayOutUntilShownAtItsSize(wxWindow* window)
{
    return LayOutUntilGiven(window, true);
}

bool ChooseFromPopupMenu(wxWindow* window, int id, const std::function<void()>& open)
{
    using MenuCall = void (*)(void*);
    static const auto popdown = reinterpret_cast<MenuCall>(dlsym(RTLD_DEFAULT, "gtk_menu_popdown"));
    if (!window || !popdown)
        return false;
    bool opened = false;
    const auto onOpen = [&](wxMenuEvent& event) {
        event.Skip();
        wxMenu* menu = event.GetMenu();
        if (opened || !menu)
            return;
        opened = true;
        // The pick comes from the menu's own loop, while the menu is still open.
        wxTheApp->CallAfter([menu, id] {
            menu->SendEvent(id);
            popdown(menu->m_menu);
        });
    };
    window->Bind(wxEVT_MENU_OPEN, onOpen);
    open();
    window->Unbind(wxEVT_MENU_OPEN, onOpen);
    Idle();
    return opened;
}

Recorded& Record()
{
    return P().recorded;
}

void OnModalDialogs(std::function<int(wxDialog&)> work)
{
    P().dialogs = std::move(work);
}

int AnswerFileDialog(wxFileDialog& dialog, const wxString& path)
{
    dialog.SetPath(path);
    // Bounded only so that a chooser that never takes the path cannot hang the test.
    for (int round = 0; round < 5000 && dialog.GetPath() != path; ++round) {
        Idle(1);
        if (dialog.GetPath() != path)
            wxMilliSleep(1);
    }
    if (dialog.GetPath() == path)
        return wxID_OK;
    // Confirmed, the dialog would hand its caller the file of the chooser's earlier folder, and
    // the caller would write it there (into the tests' working folder) or read another file.
    ADD_FAILURE() << "the file chooser did not take " << path << " (it reports " << dialog.GetPath() << ")";
    return wxID_CANCEL;
}

void Prepare()
{
    static bool prepared = false;
    if (prepared)
        return;
    if (!wxTheApp) {
        ASSERT_TRUE(guitest::StartToolkit("page_scenario", [] { return new PageTestApp; }))
            << "the display cannot be reached";
    }
    // As the program's start sets it (whoever started the toolkit).
    gui_utils::SendIdleUpdatesOnlyWhereAsked();
    wxInitAllImageHandlers();
    moduletest::OpenPlainDatabases("page_scenario");
    delete wxLog::SetActiveTarget(new RecordingLog);
    wxLog::EnableLogging(true);
    Process& p = P();
    p.folder = fs::temp_directory_path() / ("page_scenario_user_" + std::to_string(::getpid()));
    fs::create_directories(p.folder);
    moduletest::RemoveAtExit(p.folder);
    p.paths = std::make_unique<testpaths::FixedPaths>(ScenarioPaths(p.folder));
    WriteHelpBook(p.folder / "locale" / VTHelpFileProvider::kBookName);
    p.help = std::make_unique<VTHelpFileProvider>((p.folder / "locale").string(), "en");
    VTLocale::Init(std::string(VN_DIST_DIR) + "/locale");
    ImageLoader::Init(VN_DATA_DIR);
    ProjectFactory::Initialize(VN_DIST_DIR, VN_MODULES_DIR);
    // A module's library is loaded only with the first project of its type; every installed one
    // is loaded now and kept for the whole run, so that the pages' classes are known by their
    // names before a scenario has made its first project.
    for (const auto& module : MasterDatabase::GetModules(false))
    {
        const wxString type = wxString::FromUTF8(module.mtype);
        if (ProjectFactory::IsInstalled(type))
            dlopen(ProjectFactory::GetLibraryPath(type, wxString::FromUTF8(module.mfile)).fn_str(), RTLD_NOW);
    }

    auto message = [](const wxString& text, const wxString& caption, long style, wxWindow*) {
        P().recorded.messages.push_back(caption + ": " + text);
        P().recorded.styles.push_back(style);
        return P().recorded.answer;
    };
    ui::SetMessageBoxHandler(message);
    gui_utils::SetMessageBoxFunction(message);
    ui::SetModalDialogHandler(AnswerDialog);
    gui_utils::SetModalDialogFunction(AnswerDialog);
    ui::SetCheckedQuestionHandler([](const wxString& text, const wxString& caption, const wxString&, wxWindow*) {
        P().recorded.messages.push_back(caption + ": " + text);
        return ui::CheckedAnswer{P().recorded.answer == wxNO ? wxID_NO : wxID_YES, false};
    });
    ui::SetDesktopOpener([](const wxString& target) {
        P().recorded.opened.push_back(target);
        return true;
    });
    gui_utils::SetHandlerErrorReporter([](const wxString& where, const wxString& text) {
        P().recorded.handlerErrors.push_back(where + ": " + text);
    });
    prepared = true;
}

} // namespace pagetest
