#pragma once
// Bitmaps and images of the program from the graphics archive "vnbase.zrc", by entry name.

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/string.h>

class ImageLoader {
public:
    ImageLoader() = delete;

    static void Init(const wxString& folder);
    static bool LoadImageResource(wxImage& image, const wxString& name, wxBitmapType type);
    static wxImage LoadImageResource(const wxString& name);
    static wxBitmap LoadBitmapResource(const wxString& name);
    // A page's icon: read as PNG when the name ends in ".png", as XPM otherwise (the pages'
    // small icons are XPM); a null bitmap when the archive does not hold it.
    static wxBitmap LoadPageBitmap(const wxString& name);
    static wxBitmap FromBase64(const wxString& text);

    static wxString m_dataPath;
};
