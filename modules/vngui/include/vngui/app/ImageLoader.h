#pragma once
// Bitmaps and images of the program from the graphics archive "vnbase.zrc", by entry name. The
// few pictures the archive does not hold are the toolkit's stock pictures (see StockIdOf), asked of
// the toolkit by their stock id and never of the archive; the greyed variant of such a picture
// (a disabled button's) is drawn from it.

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
    // The toolkit's stock picture that stands for `name` (a leading slash ignored; a greyed
    // variant stands for its picture), empty when the archive is to hold it.
    static wxString StockIdOf(const wxString& name);

    static wxString m_dataPath;
};
