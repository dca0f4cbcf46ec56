#include <pagesupport/PageScenario.h>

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

// Installed files are not checked in the scenario tests.
class AcceptingValidator : public IFileValidator {
public:
    bool ValidateCheckSums(const wxString&, const std::vector<DBObjects::Checksum>&) const override { return true; }
    wxString CalculateChecksum(const wxString&) const override { return {}; }
};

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

struct Process {
    fs::path folder;
    std::unique_ptr<testpaths::FixedPaths> paths;
    VtModuleInformation information;
    VtProjectAllocator allocator;
    AcceptingValidator validator;
    std::unique_ptr<VTHelpFileProvider> help;
    Recorded recorded;
    std::function<int(wxDialog&)> dialogs;
    // Stands in for the main window, which every project window has as its parent.
    wxFrame* mainWindow = nullptr;
};

// Error and warning log records become recorded messages (the program shows them in a box).
class RecordingLog : public wxLog {
protected:
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo&) override;
};

Process& P()
{
    static Process process;
    return process;
}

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

} // namespace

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
// The toolkit's own calls, looked up in the running program: the tests are built without its
// headers.
using WidgetCall = void (*)(void*);
using WidgetSize = int (*)(void*);
WidgetCall LayOutCall()
{
    static const auto call = reinterpret_cast<WidgetCall>(dlsym(RTLD_DEFAULT, "gtk_container_check_resize"));
    return call;
}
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

// --- Screenshots ---------------------------------------------------------------------------------

namespace {
// The window drawn by the toolkit into an image of its own, whatever covers it on the screen
// (test processes share one display). Null image when the toolkit's drawing call is not there.
wxImage DrawWindow(wxWindow* window)
{
    using DrawFunction = void (*)(void*, cairo_t*);
    static const auto draw = reinterpret_cast<DrawFunction>(dlsym(RTLD_DEFAULT, "gtk_widget_draw"));
    const WidgetCall checkResize = LayOutCall();
    void* widget = window ? static_cast<void*>(window->GetHandle()) : nullptr;
    const wxSize size = window ? window->GetSize() : wxSize();
    if (!draw || !widget || size.x <= 0 || size.y <= 0)
        return {};
    // The toolkit draws nothing of a window whose new size it has not laid out yet (a layout or
    // scroll just before the picture queues one, and the frame clock of a display without a
    // compositor need not have run it): lay it out now.
    if (checkResize)
        checkResize(widget);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.x, size.y);
    cairo_t* context = cairo_create(surface);
    cairo_set_source_rgb(context, 1.0, 1.0, 1.0);
    cairo_paint(context);
    draw(widget, context);
    cairo_destroy(context);
    cairo_surface_flush(surface);
    wxImage image(size.x, size.y, false);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            const auto pixel = *reinterpret_cast<const uint32_t*>(data + y * stride + 4 * x);
            image.SetRGB(x, y, static_cast<unsigned char>((pixel >> 16) & 0xFF),
                         static_cast<unsigned char>((pixel >> 8) & 0xFF), static_cast<unsigned char>(pixel & 0xFF));
        }
    cairo_surface_destroy(surface);
    return image;
}

// What the X server shows in a screen rectangle, read over a connection of our own, so that the
// picture is the server's current content and never a copy the toolkit kept.
wxImage GrabScreen(const wxRect& wanted)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return {};
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    const wxRect area = wanted.Intersect(wxRect(0, 0, attributes.width, attributes.height));
    wxImage image;
    if (area.width > 0 && area.height > 0) {
        if (XImage* x = XGetImage(display, root, area.x, area.y, static_cast<unsigned>(area.width),
                                  static_cast<unsigned>(area.height), AllPlanes, ZPixmap)) {
            image.Create(area.width, area.height, false);
            auto shift = [](unsigned long mask) {
                int n = 0;
                while (mask && !(mask & 1UL)) {
                    mask >>= 1;
                    ++n;
                }
                return n;
            };
            const int rs = shift(x->red_mask), gs = shift(x->green_mask), bs = shift(x->blue_mask);
            for (int y = 0; y < area.height; ++y)
                for (int col = 0; col < area.width; ++col) {
                    const unsigned long pixel = XGetPixel(x, col, y);
                    image.SetRGB(col, y, static_cast<unsigned char>((pixel & x->red_mask) >> rs),
                                 static_cast<unsigned char>((pixel & x->green_mask) >> gs),
                                 static_cast<unsigned char>((pixel & x->blue_mask) >> bs));
                }
            XDestroyImage(x);
        }
    }
    XCloseDisplay(display);
    return image;
}
} // namespace

fs::path ArtifactFolder(const std::string& module)
{
    // There, whichever test of a fresh build writes into it first.
    const fs::path folder = fs::path(VN_ARTIFACT_DIR) / module;
    std::error_code error;
    fs::create_directories(folder, error);
    return folder;
}

fs::path OwnFile(const std::string& name)
{
    // The scenario's user folder carries the process id and goes when the process ends.
    Process& p = P();
    if (p.folder.empty()) {
        p.folder = fs::temp_directory_path() / ("page_scenario_user_" + std::to_string(::getpid()));
        moduletest::RemoveAtExit(p.folder);
    }
    std::error_code error;
    fs::create_directories(p.folder, error);
    return p.folder / name;
}

void ExpectViewInWrapper(VtPanel* shown)
{
    auto* wrapper = dynamic_cast<DetailPageWrapper*>(shown);
    ASSERT_NE(wrapper, nullptr);
    ASSERT_NE(wrapper->GetPage(), nullptr);
    ASSERT_NE(wrapper->GetSizer(), nullptr);
    EXPECT_EQ(wrapper->GetMinSize(), wrapper->GetSizer()->GetMinSize());
    EXPECT_EQ(wrapper->GetName(), wxString());
    for (wxWindow* w : {static_cast<wxWindow*>(wrapper), static_cast<wxWindow*>(wrapper->GetPage())})
        EXPECT_EQ(w->GetWindowStyleFlag() & ~long(wxHSCROLL | wxVSCROLL | wxBORDER_MASK), 0)
            << w->GetClassInfo()->GetClassName();
}

long FactoryStyle(VtPanel* shown)
{
    wxWindow* page = shown;
    if (auto* wrapper = dynamic_cast<DetailPageWrapper*>(shown))
        page = wrapper->GetPage();
    return page ? page->GetWindowStyleFlag() & ~long(wxHSCROLL | wxVSCROLL | wxBORDER_MASK) : -1;
}

std::string ReadPdfText(const fs::path& file)
{
    std::string text;
    if (FILE* pipe = ::popen(("pdftotext -layout '" + file.string() + "' -").c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            text.append(buffer, n);
        ::pclose(pipe);
    }
    return text;
}

bool RenderPdfPages(const fs::path& file, int dpi)
{
    const std::string prefix = file.stem().string() + "-page";
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            fs::remove(entry.path());
    const std::string render = "pdftoppm -r " + std::to_string(dpi) + " -png '" + file.string() + "' '" +
                               (file.parent_path() / prefix).string() + "'";
    return std::system(render.c_str()) == 0;
}

std::vector<std::string> PrintedRow(const std::string& text, const std::string& after, const std::string& label)
{
    const std::size_t from = text.find(after);
    const std::size_t at = from == std::string::npos ? from : text.find(label, from);
    if (at == std::string::npos)
        return {};
    std::istringstream line(text.substr(at, text.find('\n', at) - at));
    return {std::istream_iterator<std::string>(line), std::istream_iterator<std::string>()};
}

std::string PrintedFigureBefore(const std::string& text, const std::string& unit)
{
    const std::size_t at = text.find(" " + unit);
    if (at == std::string::npos || at == 0)
        return std::string();
    const std::size_t start = text.find_last_of(" \n", at - 1);
    return text.substr(start == std::string::npos ? 0 : start + 1, at - (start == std::string::npos ? 0 : start + 1));
}

std::string FileNameOf(const wxString& label)
{
    std::string out;
    for (unsigned char c : StripMnemonics(label).utf8_string()) {
        if (std::isalnum(c) || c >= 0x80)
            out += static_cast<char>(std::tolower(c));
        else if (!out.empty() && out.back() != '-')
            out += '-';
    }
    while (!out.empty() && out.back() == '-')
        out.pop_back();
    return out.empty() ? std::string("page") : out;
}

bool ReadsTheCatalogueUnderTheBusyCursor(const std::string& module, const std::function<void()>& act)
{
    bool busy = false;
    {
        moduletest::ChangedSettings catalogue(DatabaseAccess::Get(), module,
                                              [&busy](const std::string&, const std::string&, const std::string&,
                                                      const std::string&, Setting&) { busy = busy || wxIsBusy(); });
        act();
    }
    EXPECT_FALSE(wxIsBusy());
    return busy;
}

bool SaveScreenshot(wxWindow* window, const std::string& module, const std::string& name)
{
    if (!window)
        return false;
    wxWindow* top = wxGetTopLevelParent(window);
    if (top) {
        top->Raise();
        top->Layout();
        top->Refresh();
    }
    // The screen shows what the X server has drawn: let every pending paint reach it.
    for (int i = 0; i < 20; ++i) {
        Idle(1);
        if (top)
            top->Update();
        wxMilliSleep(15);
    }
    const wxRect area = window->GetScreenRect();
    if (area.width <= 0 || area.height <= 0)
        return false;
    // A top-level window (frame or dialog) is drawn on its own; anything else is read from the screen.
    wxImage shot = window->IsTopLevel() ? DrawWindow(window) : wxImage();
    if (!shot.IsOk())
        shot = GrabScreen(area);
    if (!shot.IsOk())
        return false;
    const fs::path folder = ArtifactFolder(module);
    fs::create_directories(folder);
    return shot.SaveFile(wxString((folder / (name + ".png")).string()), wxBITMAP_TYPE_PNG);
}

// --- Finding controls ----------------------------------------------------------------------------

wxWindow* FindByName(wxWindow* root, const wxString& name)
{
    wxWindow* found = nullptr;
    detail::Walk(root, [&](wxWindow* w) {
        if (!found && w->GetName() == name)
            found = w;
    });
    return found;
}

wxWindow* FindById(wxWindow* root, int id)
{
    wxWindow* found = nullptr;
    detail::Walk(root, [&](wxWindow* w) {
        if (!found && w->GetId() == id)
            found = w;
    });
    return found;
}

wxWindow* FindByClassName(wxWindow* root, const wxString& className)
{
    wxWindow* found = nullptr;
    detail::Walk(root, [&](wxWindow* w) {
        if (!found && className == w->GetClassInfo()->GetClassName())
            found = w;
    });
    return found;
}

namespace {
// wxWidgets keeps a handler's static event table protected.
struct EventTableOf : wxEvtHandler
{
    static const wxEventTable* Of(const wxEvtHandler* handler)
    {
        return (handler->*&EventTableOf::GetEventTable)();
    }
};
} // namespace

std::vector<TableEntry> OwnEventTable(wxWindow* window)
{
    std::vector<TableEntry> entries;
    const wxEventTable* table = window ? EventTableOf::Of(window) : nullptr;
    for (const wxEventTableEntry* e = table ? table->entries : nullptr; e && e->m_fn; ++e)
        entries.push_back({e->m_eventType, e->m_id, e->m_fn->GetEvtMethod()});
    return entries;
}

bool BoundAtRunTime(wxWindow* window, int type, int id)
{
    if (!window)
        return false;
    size_t cookie = 0;
    for (const wxDynamicEventTableEntry* e = window->GetFirstDynamicEntry(cookie); e;
         e = window->GetNextDynamicEntry(cookie))
    {
        if (e->m_eventType != type)
            continue;
        if (e->m_id == wxID_ANY || e->m_id == id || (e->m_lastId != wxID_ANY && id >= e->m_id && id <= e->m_lastId))
            return true;
    }
    return false;
}

void ExpectEventTable(wxWindow* page, const std::vector<TableRow>& rows)
{
    ASSERT_NE(page, nullptr);
    const std::vector<TableEntry> table = OwnEventTable(page);
    std::vector<std::pair<int, int>> expected, actual;
    for (const TableRow& row : rows)
        for (int id : row.ids)
            expected.emplace_back(row.type, id);
    for (const TableEntry& e : table)
        actual.emplace_back(e.type, e.id);
    ASSERT_EQ(actual, expected) << "event and window id of each entry, in table order";
    std::size_t at = 0;
    std::vector<std::pair<wxEventFunction, std::string>> handlers;
    for (const TableRow& row : rows)
    {
        SCOPED_TRACE(row.handler);
        const wxEventFunction handler = table[at].handler;
        for (int id : row.ids)
        {
            EXPECT_EQ(table[at++].handler, handler) << id;
            EXPECT_FALSE(BoundAtRunTime(page, row.type, id)) << id;
            if (row.type != wxEVT_TEXT_ENTER)
            {
                EXPECT_FALSE(BoundAtRunTime(FindById(page, id), row.type, id)) << id;
            }
        }
        for (const auto& [other, name] : handlers)
            if (name != row.handler)
            {
                EXPECT_NE(other, handler) << "the same handler as " << name;
            }
        handlers.emplace_back(handler, row.handler);
    }
}

wxWindow* FindByLabel(wxWindow* root, const wxString& label)
{
    const wxString wanted = StripMnemonics(label);
    wxWindow* found = nullptr;
    detail::Walk(root, [&](wxWindow* w) {
        if (!found && w != root && StripMnemonics(w->GetLabel()) == wanted)
            found = w;
    });
    return found;
}

wxString AllLabels(wxWindow* root)
{
    wxString all;
    for (wxStaticText* text : FindAll<wxStaticText>(root))
        all += text->GetLabel() + "\n";
    return all;
}

namespace {

// A text in a box with another field and without this one (a value-with-unit cell of its own)
// is that field's unit.
bool UnitOfAnother(wxStaticText* text, wxTextCtrl* field)
{
    auto* box = dynamic_cast<wxBoxSizer*>(text->GetContainingSizer());
    if (!box || dynamic_cast<wxStaticBoxSizer*>(box) || box == field->GetContainingSizer())
        return false;
    for (wxSizerItem* item : box->GetChildren())
        if (wxWindow* w = item->GetWindow(); w && w->IsShown() && dynamic_cast<wxTextCtrl*>(w))
            return true;
    return false;
}

} // namespace

std::vector<ShownFigure> ShownFigures(wxWindow* root)
{
    std::vector<ShownFigure> figures;
    for (wxTextCtrl* field : FindAll<wxTextCtrl>(root))
    {
        if (!field->IsShownOnScreen() || !field->GetParent())
            continue;
        ShownFigure figure{field->GetName(), wxString(), field->GetValue(), wxString(), field};
        // As the engineer reads the row: the nearest text to the left is the label, the nearest
        // to the right the unit (the order the controls were made in need not be the row's).
        const wxRect at = field->GetRect();
        // An empty (spacer) cell right of the field on its row ends the row's reading there:
        // a text further right belongs to another cell or box, not to this field.
        int end = std::numeric_limits<int>::max();
        if (wxSizer* cells = field->GetContainingSizer())
        {
            // Nor is a text beyond the right edge of the field's grid: it stands in the next box.
            if (dynamic_cast<wxFlexGridSizer*>(cells))
                end = cells->GetPosition().x + cells->GetSize().x;
            for (wxSizerItem* item : cells->GetChildren())
            {
                const wxRect r = item->GetRect();
                if (item->IsSpacer() && r.x >= at.GetRight() &&
                    std::abs((r.y + r.height / 2) - (at.y + at.height / 2)) <= at.height / 2)
                    end = std::min(end, r.x);
            }
        }
        const auto onRow = [&](const wxRect& r) {
            return std::abs((r.y + r.height / 2) - (at.y + at.height / 2)) <= at.height / 2;
        };
        // A choice further right on the row ends the reading at its left edge: it is the field's
        // unit or another row's control, and a text beyond it is not this field's. So does a text
        // ending in a colon: it labels a row or column further on and is never a unit.
        const auto labelsFurther = [](wxWindow* w) {
            auto* text = dynamic_cast<wxStaticText*>(w);
            return text && text->GetLabel().Strip(wxString::both).EndsWith(":");
        };
        for (wxWindow* sibling : field->GetParent()->GetChildren())
            if (sibling != field && sibling->IsShown() &&
                (dynamic_cast<wxControlWithItems*>(sibling) || labelsFurther(sibling)))
            {
                const wxRect r = sibling->GetRect();
                if (r.x >= at.GetRight() && onRow(r))
                    end = std::min(end, r.x);
            }
        int left = -1;
        std::vector<wxStaticText*> after;
        for (wxWindow* sibling : field->GetParent()->GetChildren())
        {
            auto* text = dynamic_cast<wxStaticText*>(sibling);
            if (!text || !text->IsShown())
                continue;
            const wxRect r = text->GetRect();
            if (!onRow(r))
                continue;
            if (r.GetRight() <= at.x && (left < 0 || r.GetRight() > left))
            {
                left = r.GetRight();
                figure.label = StripMnemonics(text->GetLabel());
            }
            if (r.x >= at.GetRight() && r.x < end && !UnitOfAnother(text, field))
                after.push_back(text);
        }
        // The nearest text is the unit; a unit written in pieces ("[", the currency, "/", "m3]")
        // goes on in the texts that close up to it.
        std::sort(after.begin(), after.end(),
                  [](wxStaticText* a, wxStaticText* b) { return a->GetRect().x < b->GetRect().x; });
        for (std::size_t i = 0; i < after.size(); ++i)
        {
            if (i > 0 && after[i]->GetRect().x > after[i - 1]->GetRect().GetRight() + 1)
                break;
            figure.unit += after[i]->GetLabel();
        }
        figures.push_back(figure);
    }
    return figures;
}

PrintedFigure PrintedAfter(const std::string& report, const std::string& label, int occurrence, std::size_t from)
{
    PrintedFigure figure;
    figure.value = std::nan("");
    std::size_t start = from;
    while (start < report.size())
    {
        std::size_t end = report.find('\n', start);
        if (end == std::string::npos)
            end = report.size();
        std::string line = report.substr(start, end - start);
        start = end + 1;
        const std::size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos || line.compare(first, label.size(), label) != 0)
            continue;
        const std::string rest = line.substr(first + label.size());
        // The label ends where the gap to the figure begins (not a longer label).
        if (rest.size() < 2 || rest[0] != ' ' || rest[1] != ' ')
            continue;
        if (occurrence-- > 0)
            continue;
        figure.line = line;
        const std::size_t at = rest.find_first_not_of(' ');
        if (at == std::string::npos)
            return figure;
        std::size_t stop = rest.find(' ', at);
        // Money is printed in groups of three digits a single space apart ("700 692").
        const auto digit = [&](std::size_t i) { return i < rest.size() && std::isdigit(static_cast<unsigned char>(rest[i])); };
        while (stop != std::string::npos && digit(stop + 1) && digit(stop + 2) && digit(stop + 3) &&
               (stop + 4 == rest.size() || rest[stop + 4] == ' ' || rest[stop + 4] == '.'))
            stop = rest.find(' ', stop + 1);
        std::string number = rest.substr(at, stop == std::string::npos ? std::string::npos : stop - at);
        number.erase(std::remove(number.begin(), number.end(), ' '), number.end());
        char* parsed = nullptr;
        const double value = std::strtod(number.c_str(), &parsed);
        if (parsed == number.c_str() || *parsed != '\0')
            return figure;
        figure.value = value;
        const std::size_t point = number.find('.');
        figure.decimals = point == std::string::npos ? 0 : static_cast<int>(number.size() - point - 1);
        if (stop != std::string::npos)
        {
            const std::size_t unit = rest.find_first_not_of(' ', stop);
            if (unit != std::string::npos)
                figure.unit = rest.substr(unit, rest.find_last_not_of(' ') + 1 - unit);
        }
        return figure;
    }
    return figure;
}

bool SameFigure(const wxString& shown, const PrintedFigure& printed)
{
    wxString text = shown;
    text.Replace(",", "");
    text.Trim(true).Trim(false);
    double value = 0.0;
    if (std::isnan(printed.value) || !text.ToCDouble(&value))
        return false;
    const int point = text.Find('.');
    const int decimals = point == wxNOT_FOUND ? 0 : static_cast<int>(text.length()) - point - 1;
    const double step = std::pow(10.0, -std::min(decimals, printed.decimals));
    return std::abs(value - printed.value) <= 0.5 * step * 1.0001;
}

void TypeAnalysis(wxWindow* page, const std::vector<std::pair<const char*, const char*>>& ions)
{
    const auto panels = FindAll<WaterAnalysisPanel>(page);
    ASSERT_FALSE(panels.empty());
    for (const auto& [ion, value] : ions)
    {
        wxWindow* input = nullptr;
        for (const auto* rows : {&panels.front()->GetCationRows(), &panels.front()->GetAnionRows()})
            for (const auto& row : *rows)
                if (row.key == ion)
                    input = row.input;
        ASSERT_NE(input, nullptr) << ion;
        TypeAndEnter(input, value);
    }
    Idle();
}

void ExpectReportNamesProject(const std::string& report, const wxString& title, int projectId, std::size_t from)
{
    const std::size_t information = report.find("Project information", from);
    ASSERT_NE(information, std::string::npos);
    // Only this project page: an empty row must not be answered by the next report's.
    const std::string page = report.substr(information, report.find("Project information", information + 1) - information);
    EXPECT_NE(PrintedAfter(page, "Project title").line.find(title.utf8_string()), std::string::npos);
    EXPECT_NE(PrintedAfter(page, "Project number").line.find(wxString::Format("S-%d", projectId).utf8_string()),
              std::string::npos);
}

void ExpectPrintedAsShown(PageScenario& scenario, const std::string& report, const std::vector<Printed>& rows)
{
    for (const Printed& row : rows)
    {
        SCOPED_TRACE(std::string(row.page) + ": " + row.field + " / " + row.label);
        ASSERT_NE(scenario.ChoosePage(row.page), nullptr);
        Idle();
        wxWindow* page = scenario.CurrentPage();
        // The shown fields named after the detail (a hidden column does not count), else the
        // field after the label.
        std::vector<wxTextCtrl*> named;
        for (wxTextCtrl* f : FindAllNamed<wxTextCtrl>(page, row.field))
            if (f->IsShownOnScreen())
                named.push_back(f);
        wxWindow* field = named.empty() ? FieldAfterLabel(page, row.field)
                          : static_cast<int>(named.size()) > row.fieldIndex ? named[row.fieldIndex]
                                                                          : nullptr;
        ASSERT_NE(field, nullptr);
        // A section within a section: "Regeneration|Anion exchange resin".
        std::size_t from = 0;
        for (const wxString& heading : wxSplit(row.section, '|'))
        {
            from = report.find(heading.utf8_string(), from);
            ASSERT_NE(from, std::string::npos) << heading;
        }
        const PrintedFigure printed = PrintedAfter(report, row.label, row.line, from);
        EXPECT_TRUE(SameFigure(Shown(field), printed))
            << "page " << Shown(field) << ", report: " << printed.line;
        for (const ShownFigure& shown : ShownFigures(page))
            if (shown.field == field && shown.unit.StartsWith("["))
            {
                wxString unit = shown.unit.AfterFirst('[').BeforeLast(']');
                EXPECT_EQ(unit.utf8_string(), printed.unit) << printed.line;
                break;
            }
    }
}

int ExpectReportListsPagesMessages(PageScenario& scenario, const std::string& report,
                                   const std::vector<const char*>& pages, const std::string& listEnd,
                                   std::size_t from)
{
    const std::size_t messages = report.find("Messages", from);
    if (messages == std::string::npos)
    {
        ADD_FAILURE() << "the report has no message list";
        return 0;
    }
    const std::size_t end = std::min(report.find(listEnd, messages), report.size());
    const std::string list = report.substr(messages, end - messages);
    int shown = 0;
    for (const char* label : pages)
    {
        SCOPED_TRACE(label);
        if (!scenario.ChoosePage(label))
        {
            ADD_FAILURE() << "no page " << label;
            continue;
        }
        Idle();
        auto* listed = scenario.Panel() ? scenario.Panel()->GetMessageList() : nullptr;
        if (!listed)
            continue;
        for (const wxString& line : listed->GetStrings())
        {
            // The report breaks a long message over lines: its start stands on one.
            const std::string text = line.utf8_string().substr(0, 60);
            ++shown;
            EXPECT_NE(list.find(text), std::string::npos) << "shown, not printed: " << line.utf8_string();
        }
    }
    return shown;
}

void ScrollIntoView(wxWindow* field)
{
    if (auto* scrolled = field ? dynamic_cast<wxScrolled<wxPanel>*>(field->GetParent()) : nullptr)
    {
        int x = 0, y = 0, unitX = 0, unitY = 0;
        scrolled->CalcUnscrolledPosition(0, field->GetPosition().y, &x, &y);
        scrolled->GetScrollPixelsPerUnit(&unitX, &unitY);
        if (unitY > 0)
            scrolled->Scroll(0, std::max(0, y - 250) / unitY);
        Idle();
    }
}

wxWindow* FieldAfterLabel(wxWindow* root, const wxString& label)
{
    const wxString wanted = StripMnemonics(label);
    wxWindow* found = nullptr;
    detail::Walk(root, [&](wxWindow* w) {
        if (found || !dynamic_cast<wxStaticText*>(w) || StripMnemonics(w->GetLabel()) != wanted || !w->GetParent())
            return;
        bool after = false;
        for (wxWindow* sibling : w->GetParent()->GetChildren()) {
            if (sibling == w) {
                after = true;
                continue;
            }
            if (after && !dynamic_cast<wxStaticText*>(sibling) && sibling->IsShown()) {
                found = sibling;
                return;
            }
        }
    });
    return found;
}

// --- Actions -------------------------------------------------------------------------------------

void Type(wxWindow* control, const wxString& text)
{
    if (auto* field = dynamic_cast<wxTextCtrl*>(control)) {
        field->SetFocus();
        field->SetValue(text); // sends the text event as typing does
        field->MarkDirty();
        return;
    }
    if (auto* combo = dynamic_cast<wxComboBox*>(control)) {
        combo->SetFocus();
        combo->SetValue(text);
        return;
    }
    throw std::invalid_argument("Type: not a text field: " + control->GetName().utf8_string());
}

void PressEnter(wxWindow* control)
{
    wxCommandEvent enter(wxEVT_TEXT_ENTER, control->GetId());
    if (auto* field = dynamic_cast<wxTextCtrl*>(control))
        enter.SetString(field->GetValue());
    else if (auto* combo = dynamic_cast<wxComboBox*>(control))
        enter.SetString(combo->GetValue());
    Send(control, enter);
    Idle();
}

void TypeKeys(wxTextCtrl* field, const wxString& text)
{
    field->SetFocus();
    field->SetValue(wxString());
    for (const wxUniChar c : text) {
        wxKeyEvent key(wxEVT_CHAR);
        key.SetEventObject(field);
        key.m_keyCode = static_cast<int>(c.GetValue());
        key.m_uniChar = static_cast<wxChar>(c.GetValue());
        if (!field->GetEventHandler()->ProcessEvent(key))
            field->WriteText(wxString(c));
    }
    field->MarkDirty();
}

void TypeAndEnter(wxWindow* control, const wxString& text)
{
    Type(control, text);
    PressEnter(control);
}

void Leave(wxWindow* control)
{
    wxFocusEvent leave(wxEVT_KILL_FOCUS, control->GetId());
    Send(control, leave);
    Idle();
}

void TypeAndTab(wxWindow* field, const wxString& text)
{
    const auto settle = [] {
        for (int i = 0; i < 20; ++i) {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->Yield(true);
            wxMilliSleep(5);
        }
        Idle();
    };
    // The keyboard reaches the window under the pointer.
    wxGetTopLevelParent(field)->Raise();
    const wxRect rect = field->GetScreenRect();
    wxUIActionSimulator().MouseMove(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
    settle();
    Type(field, text);
    settle();
    wxUIActionSimulator().Char(WXK_TAB);
    settle();
}

void Click(wxWindow* button)
{
    if (!button->IsEnabled())
        throw std::logic_error("Click: control is disabled: " + button->GetLabel().utf8_string());
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    Send(button, click);
    Idle();
}

void SetChecked(wxWindow* control, bool on)
{
    if (auto* box = dynamic_cast<wxCheckBox*>(control)) {
        box->SetValue(on);
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
        event.SetInt(on ? 1 : 0);
        Send(box, event);
    } else if (auto* radio = dynamic_cast<wxRadioButton*>(control)) {
        radio->SetValue(on);
        wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
        event.SetInt(on ? 1 : 0);
        Send(radio, event);
    } else {
        throw std::invalid_argument("SetChecked: not a check box or radio button");
    }
    Idle();
}

bool Choose(wxWindow* control, int index)
{
    if (auto* list = dynamic_cast<wxListCtrl*>(control)) {
        if (index < 0 || index >= list->GetItemCount())
            return false;
        list->SetItemState(index, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        wxListEvent event(wxEVT_LIST_ITEM_SELECTED, list->GetId());
        event.m_itemIndex = index;
        Send(list, event);
        Idle();
        return true;
    }
    auto* items = dynamic_cast<wxItemContainer*>(control);
    if (!items || index < 0 || static_cast<unsigned>(index) >= items->GetCount())
        return false;
    wxEventType type = wxEVT_CHOICE;
    if (dynamic_cast<wxComboBox*>(control))
        type = wxEVT_COMBOBOX;
    else if (dynamic_cast<wxListBox*>(control))
        type = wxEVT_LISTBOX;
    items->SetSelection(index);
    wxCommandEvent event(type, control->GetId());
    event.SetInt(index);
    event.SetString(items->GetString(static_cast<unsigned>(index)));
    if (items->HasClientObjectData())
        event.SetClientObject(items->GetClientObject(static_cast<unsigned>(index)));
    else if (items->HasClientUntypedData())
        event.SetClientData(items->GetClientData(static_cast<unsigned>(index)));
    Send(control, event);
    Idle();
    return true;
}

bool Choose(wxWindow* control, const wxString& entry)
{
    if (auto* list = dynamic_cast<wxListCtrl*>(control)) {
        const long index = list->FindItem(-1, entry);
        return index != wxNOT_FOUND && Choose(control, static_cast<int>(index));
    }
    auto* items = dynamic_cast<wxItemContainer*>(control);
    if (!items)
        return false;
    const int index = items->FindString(entry, true);
    return index != wxNOT_FOUND && Choose(control, index);
}

void SetSpin(wxWindow* control, int value)
{
    auto* spin = dynamic_cast<wxSpinCtrl*>(control);
    if (!spin)
        throw std::invalid_argument("SetSpin: not a spin control");
    spin->SetValue(value);
    wxSpinEvent event(wxEVT_SPINCTRL, spin->GetId());
    event.SetPosition(spin->GetValue());
    event.SetInt(spin->GetValue());
    Send(spin, event);
    Idle();
}

void MoveSlider(wxWindow* control, int position)
{
    auto* slider = dynamic_cast<wxSlider*>(control);
    if (!slider)
        throw std::invalid_argument("MoveSlider: not a slider");
    slider->SetValue(position);
    wxCommandEvent moved(wxEVT_SLIDER, slider->GetId());
    moved.SetInt(slider->GetValue());
    Send(slider, moved);
    wxScrollEvent released(wxEVT_SCROLL_CHANGED, slider->GetId(), slider->GetValue(), wxHORIZONTAL);
    Send(slider, released);
    Idle();
}

bool EditCell(wxGrid* grid, int row, int col, const wxString& text)
{
    const wxString old = grid->GetCellValue(row, col);
    wxGridEvent changing(grid->GetId(), wxEVT_GRID_CELL_CHANGING, grid, row, col);
    changing.SetString(text);
    grid->GetEventHandler()->ProcessEvent(changing);
    if (!changing.IsAllowed())
        return false;
    grid->SetCellValue(row, col, text);
    wxGridEvent changed(grid->GetId(), wxEVT_GRID_CELL_CHANGED, grid, row, col);
    changed.SetString(old);
    grid->GetEventHandler()->ProcessEvent(changed);
    Idle();
    return true;
}

void Command(wxWindow* frame, int id)
{
    wxCommandEvent command(wxEVT_MENU, id);
    // A tool's command comes from the tool bar that holds it, as the toolkit sends it.
    auto* owner = dynamic_cast<wxFrame*>(frame);
    wxToolBar* tools = owner ? owner->GetToolBar() : nullptr;
    Send(tools && tools->FindById(id) ? static_cast<wxWindow*>(tools) : frame, command);
    Idle();
}

double MinimumOf(wxWindow* field)
{
    auto* limits = field ? dynamic_cast<DoubleValidator*>(field->GetValidator()) : nullptr;
    return limits ? limits->GetMinValue() : NAN;
}

double MaximumOf(wxWindow* field)
{
    auto* limits = field ? dynamic_cast<DoubleValidator*>(field->GetValidator()) : nullptr;
    return limits ? limits->GetMaxValue() : NAN;
}

std::vector<wxString> FieldsOutsideTheirLimits(wxWindow* root)
{
    std::vector<wxString> names;
    if (!root)
        return names;
    const wxColour colour = root->GetBackgroundColour();
    const auto* limits = dynamic_cast<const NumericValidator*>(root->GetValidator());
    const bool marked = (limits && limits->GetRangeFlag() != 0) || colour == wxColour(128, 192, 255) ||
                        colour == wxColour(255, 160, 144);
    if (marked && root->IsShownOnScreen())
        names.push_back(root->GetName() + " = " + Shown(root));
    for (wxWindow* child : root->GetChildren())
        for (const wxString& name : FieldsOutsideTheirLimits(child))
            names.push_back(name);
    return names;
}

wxString Shown(wxWindow* control)
{
    if (!control)
        return {};
    if (auto* field = dynamic_cast<wxTextCtrl*>(control))
        return field->GetValue();
    if (auto* combo = dynamic_cast<wxComboBox*>(control))
        return combo->GetValue();
    if (auto* choice = dynamic_cast<wxChoice*>(control))
        return choice->GetStringSelection();
    if (auto* list = dynamic_cast<wxListBox*>(control))
        return list->GetStringSelection();
    if (auto* box = dynamic_cast<wxCheckBox*>(control))
        return box->GetValue() ? "1" : "0";
    if (auto* radio = dynamic_cast<wxRadioButton*>(control))
        return radio->GetValue() ? "1" : "0";
    return control->GetLabel();
}

double ShownNumber(wxWindow* field)
{
    double v = NAN;
    wxString text = Shown(field);
    text.Replace(",", ".");
    text.ToCDouble(&v);
    return v;
}

// --- The scenario --------------------------------------------------------------------------------

PageScenario::PageScenario(std::string module) : m_module(std::move(module))
{
    // Each scenario is a run of its own: no file dialog has been answered yet.
    gui_utils::ForgetFileDialogFolder();
    Prepare();
    m_language = VTLocale::GetName();
    Record().Clear();
    Record().answer = wxYES;
}

PageScenario::~PageScenario() = default;

VtPanel* PageScenario::PageInPlainWindow(const wxString& label)
{
    if (m_plainWindow)
        m_plainWindow->Destroy();
    Idle();
    Project* project = ModuleProject();
    if (!project)
        return nullptr;
    auto factory = std::shared_ptr<ProjectPanelFactory>(
        ProjectFactory::createProjectPanelFactory(wxString::FromUTF8(project->GetModuleType())));
    if (!factory)
        return nullptr;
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

std::filesystem::path PageScenario::PrintReport(const std::string& name, std::function<void(wxDialog&)> choose)
{
    const fs::path target = ArtifactFolder(m_module) / (name + ".pdf");
    fs::remove(target);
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
    ui::SetFileDialogHandler(previousFile);
    OnModalDialogs({});
    return target;
}

void PageScenario::TearDown()
{
    if (m_plainWindow)
        m_plainWindow->Destroy();
    OnModalDialogs({});
    if (m_window) {
        Record().answer = wxNO;
        Close(wxNO);
    }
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
    const int id = meta.GetPid();
    Open(id);
    return id;
}

std::vector<int> PageScenario::Import(const wxString& exchangeFile)
{
    const int first = ProjectDatabase::GetNextMetaProjectId();
    exchange::ImportResult result;
    if (exchangeFile.empty()) {
        const std::string samples = MasterDatabase::GetDefaultProjectSamples();
        wxMemoryInputStream stream(samples.data(), samples.size());
        result = exchange::ImportStream(stream, 1, [] { return MakeMetaProject(); });
    } else {
        result = exchange::ImportFile(exchangeFile, 1, [] { return MakeMetaProject(); });
    }
    for (const wxString& error : result.errors)
        ADD_FAILURE() << "import: " << error;
    std::vector<int> ids;
    for (int id = first; id < ProjectDatabase::GetNextMetaProjectId(); ++id)
        if (ProjectDatabase::MetaProjectIdExists(id))
            ids.push_back(id);
    return ids;
}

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

bool PageScenario::Save()
{
    if (!m_window)
        return false;
    Command(m_window.get(), 5003);
    return !Panel()->IsProjectChanged();
}

bool PageScenario::Close(int saveAnswer)
{
    if (!m_window)
        return true;
    const int previous = Record().answer;
    Record().answer = saveAnswer;
    Command(m_window.get(), 5101);
    Record().answer = previous;
    Idle(5);
    return !m_window;
}

ProjectFrame* PageScenario::Reopen()
{
    const int id = m_projectId;
    Close(wxNO);
    if (m_window)
        return nullptr;
    return Open(id);
}

PageScenario::EnterEffect PageScenario::EnterIn(wxWindow* field, const wxString& typed, DetailData& result)
{
    EnterEffect effect;
    Project* project = ModuleProject();
    if (!field || !project || !Panel())
        return effect;
    // No calculation gives a negative result of this kind.
    const double unwritten = -1.0;
    result.SetValue(unwritten);
    project->SetChanged(false);
    Panel()->GetMetaProject().SetIsChanged(false);
    const long status = project->GetStatus();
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
const wxEventTypeTag<wxCommandEvent> kPageCommands[] = {wxEVT_CHECKBOX, wxEVT_CHOICE, wxEVT_TEXT_ENTER, wxEVT_BUTTON,
                                                        wxEVT_RADIOBUTTON};
} // namespace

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
    Idle();
    ArrivalCounter counter;
    for (const auto& type : kPageCommands)
        above->Bind(type, &ArrivalCounter::OnCommand, &counter);
    Panel()->Bind(vtVISUALIZE_MESSAGE, &ArrivalCounter::OnMessages, &counter);
    Panel()->GetMetaProject().SetIsChanged(false);
    edit(page);
    Idle();
    beyond.marked = Panel()->IsProjectChanged();
    Panel()->Unbind(vtVISUALIZE_MESSAGE, &ArrivalCounter::OnMessages, &counter);
    // The edit may have shown the page anew, in a new wrapper.
    if (wxWindow* still = wrapper ? CurrentPage() : above; still == above)
        for (const auto& type : kPageCommands)
            above->Unbind(type, &ArrivalCounter::OnCommand, &counter);
    beyond.commands = counter.commands;
    beyond.messages = counter.messages;
    return beyond;
}

std::vector<wxString> PageScenario::ControlsThatLeaveTheWindowUnmarked(const std::vector<wxString>& skip)
{
    auto pageOf = [this]() -> wxWindow* {
        auto* wrapper = dynamic_cast<DetailPageWrapper*>(CurrentPage());
        return wrapper && wrapper->GetPage() ? static_cast<wxWindow*>(wrapper->GetPage()) : CurrentPage();
    };
    auto usable = [](wxWindow* w) {
        return (dynamic_cast<wxChoice*>(w) || dynamic_cast<wxCheckBox*>(w) || dynamic_cast<wxRadioButton*>(w) ||
                dynamic_cast<wxBitmapButton*>(w)) &&
               !w->GetName().empty() && w->GetName() != wxChoiceNameStr && w->GetName() != wxCheckBoxNameStr &&
               w->GetName() != wxRadioButtonNameStr && w->GetName() != wxButtonNameStr;
    };
    std::vector<wxString> names, unmarked;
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
        if ((radio && radio->GetValue()) || (choice && choice->GetCount() < 2))
            continue;
        const int wasChosen = choice ? choice->GetSelection() : -1;
        const bool wasTicked = dynamic_cast<wxCheckBox*>(control) && static_cast<wxCheckBox*>(control)->GetValue();
        const BeyondThePage beyond = EditOnPage([&](wxWindow*) {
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
            if (choice && dynamic_cast<wxChoice*>(again))
                Choose(again, wasChosen);
            else if (auto* box = dynamic_cast<wxCheckBox*>(again))
                SetChecked(box, wasTicked);
        }
        Idle();
    }
    return unmarked;
}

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

std::string PageScenario::BindingOrder(const ModulePanelBase& page)
{
    std::string order;
    for (const DetailData* d : page.GetBoundDetails())
        order += (d ? (d->GetClass() + "/" + d->GetName()).ToStdString() : std::string("-")) + " ";
    return order;
}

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
    VTLocale::ActivateLocale(code);
    if (m_window)
        m_window->Localize();
    Idle();
}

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
