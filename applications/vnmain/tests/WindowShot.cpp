#include "WindowShot.h"

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/wx.h>

#include <dlfcn.h>

#include <vector>

namespace frametest {

bool SaveWindowImage(wxWindow* window, const std::filesystem::path& file)
{
    window->Layout();
    window->Refresh(true);
    for (int i = 0; i < 10; ++i)
        wxTheApp->Yield(true);
    // The window draws itself into an image of its own, so the picture does not depend on what
    // other windows (of other tests sharing the display) lie on top of it. The toolkit and cairo
    // are in the process already; their entry points are looked up there.
    using SurfaceCreate = void* (*)(int, int, int);
    using Create = void* (*)(void*);
    using Destroy = void (*)(void*);
    using WritePng = int (*)(void*, const char*);
    using Draw = void (*)(void*, void*);
    auto surfaceCreate = reinterpret_cast<SurfaceCreate>(dlsym(RTLD_DEFAULT, "cairo_image_surface_create"));
    auto create = reinterpret_cast<Create>(dlsym(RTLD_DEFAULT, "cairo_create"));
    auto destroy = reinterpret_cast<Destroy>(dlsym(RTLD_DEFAULT, "cairo_destroy"));
    auto surfaceDestroy = reinterpret_cast<Destroy>(dlsym(RTLD_DEFAULT, "cairo_surface_destroy"));
    auto writePng = reinterpret_cast<WritePng>(dlsym(RTLD_DEFAULT, "cairo_surface_write_to_png"));
    auto draw = reinterpret_cast<Draw>(dlsym(RTLD_DEFAULT, "gtk_widget_draw"));
    // A window with a size change still queued draws nothing: the change is carried out first.
    auto checkResize = reinterpret_cast<Destroy>(dlsym(RTLD_DEFAULT, "gtk_container_check_resize"));
    using Rgb = void (*)(void*, double, double, double);
    auto setRgb = reinterpret_cast<Rgb>(dlsym(RTLD_DEFAULT, "cairo_set_source_rgb"));
    auto paint = reinterpret_cast<Destroy>(dlsym(RTLD_DEFAULT, "cairo_paint"));
    if (!surfaceCreate || !create || !destroy || !surfaceDestroy || !writePng || !draw || !checkResize || !setRgb ||
        !paint)
        return false;
    const wxSize size = window->GetSize();
    void* surface = surfaceCreate(1 /* ARGB32 */, size.x, size.y);
    void* cr = create(surface);
    const wxColour background = window->GetBackgroundColour();
    setRgb(cr, background.Red() / 255.0, background.Green() / 255.0, background.Blue() / 255.0);
    paint(cr);
    using Translate = void (*)(void*, double, double);
    auto translate = reinterpret_cast<Translate>(dlsym(RTLD_DEFAULT, "cairo_translate"));
    auto save = reinterpret_cast<Destroy>(dlsym(RTLD_DEFAULT, "cairo_save"));
    auto restore = reinterpret_cast<Destroy>(dlsym(RTLD_DEFAULT, "cairo_restore"));
    if (!window->IsTopLevel() || !translate || !save || !restore) {
        draw(window->GetHandle(), cr);
    } else {
        // A top-level window with a size change still pending would draw nothing: its parts
        // (menu bar, tool bar, client windows, status bar) are drawn one by one where they lie.
        checkResize(window->GetHandle());
        std::vector<wxWindow*> parts(window->GetChildren().begin(), window->GetChildren().end());
        if (auto* frame = dynamic_cast<wxFrame*>(window); frame && frame->GetMenuBar())
            parts.push_back(frame->GetMenuBar());
        const wxPoint origin = window->GetScreenPosition();
        for (int i = 0; i < 10; ++i)
            wxTheApp->Yield(true);
        // The events just let through may have laid the window out again: that size change is
        // carried out too, or a part still waiting for its size is drawn (a toolkit assertion).
        checkResize(window->GetHandle());
        for (wxWindow* part : parts) {
            if (!part->IsShown() || part->IsTopLevel())
                continue;
            const wxPoint at = part->GetScreenPosition() - origin;
            save(cr);
            translate(cr, at.x, at.y);
            draw(part->GetHandle(), cr);
            restore(cr);
        }
    }
    destroy(cr);
    const bool ok = writePng(surface, file.string().c_str()) == 0;
    surfaceDestroy(surface);
    return ok;
}


} // namespace frametest
