#pragma once
// A window as the toolkit draws it, drawn off the screen into an image of its own, so that no
// other window on the display can cover it: the pixels a user sees of it.

#include <wx/window.h>

#include <dlfcn.h>

#include <vector>

namespace guitest {

// Blue, green, red and alpha of every pixel, row by row; empty where the toolkit's drawing
// functions are not there (another toolkit).
inline std::vector<unsigned char> DrawnPixels(wxWindow* window)
{
    using Size = int (*)(void* widget);
    using NewSurface = void* (*)(int format, int width, int height);
    using NewContext = void* (*)(void* surface);
    using Draw = void (*)(void* widget, void* context);
    using Release = void (*)(void* object);
    using Data = unsigned char* (*)(void* surface);
    using Stride = int (*)(void* surface);
    const auto find = [](const char* name) { return dlsym(RTLD_DEFAULT, name); };
    static const auto width = reinterpret_cast<Size>(find("gtk_widget_get_allocated_width"));
    static const auto height = reinterpret_cast<Size>(find("gtk_widget_get_allocated_height"));
    static const auto newSurface = reinterpret_cast<NewSurface>(find("cairo_image_surface_create"));
    static const auto newContext = reinterpret_cast<NewContext>(find("cairo_create"));
    static const auto draw = reinterpret_cast<Draw>(find("gtk_widget_draw"));
    static const auto flush = reinterpret_cast<Release>(find("cairo_surface_flush"));
    static const auto freeContext = reinterpret_cast<Release>(find("cairo_destroy"));
    static const auto freeSurface = reinterpret_cast<Release>(find("cairo_surface_destroy"));
    static const auto data = reinterpret_cast<Data>(find("cairo_image_surface_get_data"));
    static const auto stride = reinterpret_cast<Stride>(find("cairo_image_surface_get_stride"));
    if (!width || !height || !newSurface || !newContext || !draw || !flush || !freeContext || !freeSurface || !data ||
        !stride || !window)
        return {};
    void* widget = window->GetHandle();
    const int w = width(widget), h = height(widget);
    constexpr int kArgb32 = 0;
    void* surface = newSurface(kArgb32, w, h);
    void* context = newContext(surface);
    draw(widget, context);
    flush(surface);
    const unsigned char* bytes = data(surface);
    std::vector<unsigned char> pixels(bytes, bytes + static_cast<std::size_t>(stride(surface)) * h);
    freeContext(context);
    freeSurface(surface);
    return pixels;
}

} // namespace guitest
