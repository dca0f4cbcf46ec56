/*
 * Helpers for page tests: they turn windows into PNG pictures and printed PDF reports into text
 * and figures that a test can compare. SaveScreenshot lets pending paints through, has DrawWindow
 * draw a top-level window, falls back to GrabScreen for the rest, and writes into ArtifactFolder.
 * ReadPdfText and RenderPdfPages run the poppler command line tools, and PrintedRow and
 * PrintedFigureBefore pick values out of such text. The state kept between calls is the process
 * record P(), whose folder OwnFile fills in on first use.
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

// --- Screenshots ---------------------------------------------------------------------------------

namespace {
// The window drawn by the toolkit into an image of its own, whatever covers it on the screen
// (test processes share one display). Null image when the toolkit's drawing call is not there.
wxImage DrawWindow(wxWindow* window)
{
    using DrawFunction = void (*)(void*, cairo_t*);
    // Looked up once by name at run time. If the symbol is not loaded, draw stays null, DrawWindow
    // returns a null image and SaveScreenshot reads the screen instead.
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
    // White goes on first because a new ARGB32 surface is fully transparent, and whatever the
    // widget leaves unpainted would come out black.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.x, size.y);
    cairo_t* context = cairo_create(surface);
    cairo_set_source_rgb(context, 1.0, 1.0, 1.0);
    cairo_paint(context);
    draw(widget, context);
    cairo_destroy(context);
    // Cairo must finish pending drawing before its pixel memory is read directly.
    cairo_surface_flush(surface);
    wxImage image(size.x, size.y, false);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Bytes from one row to the next, which may be more than 4 * width, so rows are found by the
    // stride.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            // Each pixel is one 32-bit number with alpha in the top byte: 0xFF336699 gives red
            // 0x33, green 0x66 and blue 0x99, and alpha is dropped.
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
    // XGetImage fails with an X error if the rectangle reaches beyond the root window, so it is
    // clipped first. A window at x -10 that is 200 wide gives a picture 190 wide.
    const wxRect area = wanted.Intersect(wxRect(0, 0, attributes.width, attributes.height));
    wxImage image;
    if (area.width > 0 && area.height > 0) {
        if (XImage* x = XGetImage(display, root, area.x, area.y, static_cast<unsigned>(area.width),
                                  static_cast<unsigned>(area.height), AllPlanes, ZPixmap)) {
            image.Create(area.width, area.height, false);
            // Counts the zero bits below a colour mask: 0xFF0000 gives 16, 0x00FF00 gives 8,
            // 0x0000FF gives 0. An empty mask gives 0 instead of looping for ever.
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
    // With an error code the call does not throw. The path is returned even if the folder could
    // not be made, and the failure shows when something is written there.
    std::error_code error;
    fs::create_directories(folder, error);
    return folder;
}

// Gives a path only; the file itself is not created.
fs::path OwnFile(const std::string& name)
{
    // The scenario's user folder carries the process id and goes when the process ends.
    Process& p = P();
    // The first call names the folder and registers its removal, once for the process.
    if (p.folder.empty()) {
        p.folder = fs::temp_directory_path() / ("page_scenario_user_" + std::to_string(::getpid()));
        moduletest::RemoveAtExit(p.folder);
    }
    // Done on each call, so the folder is there again even if a test has removed it.
    std::error_code error;
    fs::create_directories(p.folder, error);
    return p.folder / name;
}

// The ASSERT lines leave only this function, so the calling test goes on after a failure here.
void ExpectViewInWrapper(VtPanel* shown)
{
    auto* wrapper = dynamic_cast<DetailPageWrapper*>(shown);
    ASSERT_NE(wrapper, nullptr);
    ASSERT_NE(wrapper->GetPage(), nullptr);
    ASSERT_NE(wrapper->GetSizer(), nullptr);
    EXPECT_EQ(wrapper->GetMinSize(), wrapper->GetSizer()->GetMinSize());
    EXPECT_EQ(wrapper->GetName(), wxString());
    // Scrolling and border flags are masked out; any other style bit on the wrapper or its page
    // fails, with the class name in the message.
    for (wxWindow* w : {static_cast<wxWindow*>(wrapper), static_cast<wxWindow*>(wrapper->GetPage())})
        EXPECT_EQ(w->GetWindowStyleFlag() & ~long(wxHSCROLL | wxVSCROLL | wxBORDER_MASK), 0)
            << w->GetClassInfo()->GetClassName();
}

// Looks through the wrapper at the page itself. The result is -1 where there is no page, which
// keeps that case apart from 0, a page with no style beyond scrolling and border.
long FactoryStyle(VtPanel* shown)
{
    wxWindow* page = shown;
    if (auto* wrapper = dynamic_cast<DetailPageWrapper*>(shown))
        page = wrapper->GetPage();
    return page ? page->GetWindowStyleFlag() & ~long(wxHSCROLL | wxVSCROLL | wxBORDER_MASK) : -1;
}

// The -layout option keeps the cells of a printed row on one text line, which PrintedRow relies
// on. The result is empty both when the command fails and when the report has no text.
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

// Pictures of an earlier run go first, or a report that has become shorter would keep its old last
// pages. For report.pdf the new ones start with "report-page".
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

// The search for the label starts at the text in after, so a label printed in several sections is
// taken from the wanted one. With label "Total hardness", the line "Total hardness 3.2 meq/l"
// gives four words, the label's own two included.
std::vector<std::string> PrintedRow(const std::string& text, const std::string& after, const std::string& label)
{
    const std::size_t from = text.find(after);
    const std::size_t at = from == std::string::npos ? from : text.find(label, from);
    if (at == std::string::npos)
        return {};
    // On a last line without a newline the length becomes huge, and substr stops at the end of the
    // text.
    std::istringstream line(text.substr(at, text.find('\n', at) - at));
    return {std::istream_iterator<std::string>(line), std::istream_iterator<std::string>()};
}

// In "Flow 12.5 m3/h" with unit "m3/h", the space before the unit is at 9 and the one before the
// figure at 4, so "12.5" is returned. Only the first place where the unit follows a space counts.
std::string PrintedFigureBefore(const std::string& text, const std::string& unit)
{
    const std::size_t at = text.find(" " + unit);
    if (at == std::string::npos || at == 0)
        return std::string();
    const std::size_t start = text.find_last_of(" \n", at - 1);
    return text.substr(start == std::string::npos ? 0 : start + 1, at - (start == std::string::npos ? 0 : start + 1));
}

// "&Feed water (raw)" becomes "feed-water-raw": each run of other characters gives one dash, and
// none is left at either end. Labels that differ only in punctuation get the same name.
std::string FileNameOf(const wxString& label)
{
    std::string out;
    // Unsigned, because isalnum and tolower are undefined for negative values. Bytes from 0x80 up
    // are parts of UTF-8 letters and are kept.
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

// False means either that the callback never ran during act or that no busy cursor was on when it
// did.
bool ReadsTheCatalogueUnderTheBusyCursor(const std::string& module, const std::function<void()>& act)
{
    bool busy = false;
    {
        // The callback leaves the setting as it is and only notes the cursor. The inner block ends
        // the watch before the checks below.
        moduletest::ChangedSettings catalogue(DatabaseAccess::Get(), module,
                                              [&busy](const std::string&, const std::string&, const std::string&,
                                                      const std::string&, Setting&) { busy = busy || wxIsBusy(); });
        act();
    }
    EXPECT_FALSE(wxIsBusy());
    return busy;
}

// False for a null window, an empty area, no picture from either source, or a failed save.
bool SaveScreenshot(wxWindow* window, const std::string& module, const std::string& name)
{
    if (!window)
        return false;
    wxWindow* top = wxGetTopLevelParent(window);
    // Raising matters for the screen reading, which takes whatever lies on top in that area.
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
        // Twenty rounds of 15 ms give the server at least 300 ms.
        wxMilliSleep(15);
    }
    // Measured after the loop, since the layout above may have moved or resized the window.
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
    // Unlike the call in ArtifactFolder, this one throws if the folder cannot be made.
    fs::create_directories(folder);
    return shot.SaveFile(wxString((folder / (name + ".png")).string()), wxBITMAP_TYPE_PNG);
}

} // namespace pagetest
