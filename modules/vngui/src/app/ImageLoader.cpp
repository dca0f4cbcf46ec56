#include <vngui/app/ImageLoader.h>

#include <vngui/app/HandlerGuard.h>
#include <vngui/app/XpmPicture.h>

#include <vncommon/ArchiveEntries.h>


#include <wx/artprov.h>
#include <wx/base64.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>

wxString ImageLoader::m_dataPath;

namespace {
// The archive holds PNG and XPM pictures; an XPM read as any other type never loads.
wxBitmapType TypeOf(const wxString& name)
{
    if (name.EndsWith(".png"))
        return wxBITMAP_TYPE_PNG;
    return name.EndsWith(".xpm") ? wxBITMAP_TYPE_XPM : wxBITMAP_TYPE_BMP;
}

// Pictures the pages and windows ask for that the graphics archive does not hold: the toolkit's
// stock picture of the same meaning (the project window's tools keep the pictures they showed).
struct StockPicture {
    const char* name;
    const char* art;
};
const StockPicture kStockPictures[] = {
    {"icons/i16/application.png", wxART_GO_HOME},
    {"icons/i16/application_go.png", wxART_EXECUTABLE_FILE},
    {"icons/i16/arrow_leftright2.png", wxART_LIST_VIEW},
    {"icons/i16/arrow_updown2.png", wxART_REPORT_VIEW},
    {"icons/i16/cancel.xpm", wxART_CLOSE},
    {"icons/i16/column-ordering.png", wxART_LIST_VIEW},
    {"icons/i16/default-pass1.png", wxART_UNDO},
    {"icons/i16/default-pass2.png", wxART_UNDO},
    {"icons/i16/folder_add.png", wxART_NEW_DIR},
    {"icons/i16/folder_delete.png", wxART_DELETE},
    {"icons/i16/folder_edit.png", wxART_EDIT},
    {"icons/i16/forward.xpm", wxART_GO_FORWARD},
    {"icons/i16/gear_in.png", wxART_HELP_SETTINGS},
    {"icons/i16/list-remove.png", wxART_MINUS},
    {"icons/i16/mime-xlsx.png", wxART_REPORT_VIEW},
    {"icons/i16/nextpage.xpm", wxART_GO_FORWARD},
    {"icons/i16/pdf.xpm", wxART_PRINT},
    {"icons/i16/prevpage.xpm", wxART_GO_BACK},
    {"icons/i16/prj_link_delete.png", wxART_DELETE},
    {"icons/i16/reload.png", wxART_REFRESH},
    {"icons/i16/search.xpm", wxART_FIND},
    {"icons/i16/stock_down16.png", wxART_GO_DOWN},
    {"icons/i16/stock_right16.png", wxART_GO_FORWARD},
    {"icons/i16/stock_up16.png", wxART_GO_UP},
    {"icons/i16/whatsnext.xpm", wxART_QUESTION},
    {"icons/i16/xmldoc.xpm", wxART_GO_DIR_UP},
    {"icons/i24/h2oanalysis.png", wxART_HARDDISK},
};

wxString Bare(const wxString& name)
{
    wxString bare = name;
    while (bare.StartsWith("/"))
        bare.Remove(0, 1);
    return bare;
}

// The names are compared as narrow texts: comparing a wide text with each narrow name of the
// table converts the name anew every time, which cost more than the rest of reading a picture.
const char* StockArtOf(const wxString& bare)
{
    const std::string narrow = bare.utf8_string();
    for (const StockPicture& picture : kStockPictures)
        if (narrow == picture.name)
            return picture.art;
    return nullptr;
}

// Greyed variants of stock pictures (for a button that is disabled), drawn from the stock picture;
// the greyed variants of the archive's pictures stand in the archive.
const char* const kGreyedStockPictures[] = {
    "icons/i16/list-remove-dis.png",
    "icons/i16/stock_down16-grey.png",
    "icons/i16/stock_right16-grey.png",
    "icons/i16/stock_up16-grey.png",
};

// "list-remove-dis.png" -> "list-remove.png": the stock picture a greyed variant is drawn from
// (empty when the name is none).
wxString UngreyedName(const wxString& bare)
{
    const std::string narrow = bare.utf8_string();
    if (std::find(std::begin(kGreyedStockPictures), std::end(kGreyedStockPictures), narrow) ==
        std::end(kGreyedStockPictures))
        return {};
    for (const char* mark : {"-dis", "_dis", "-grey"}) {
        const wxString suffix = wxString(mark) + ".png";
        if (bare.EndsWith(suffix))
            return bare.Left(bare.length() - suffix.length()) + ".png";
    }
    return {};
}

int StockSizeOf(const wxString& bare)
{
    if (bare.Contains("/i32/"))
        return 32;
    if (bare.Contains("/i24/"))
        return 24;
    return 16;
}

// The stock picture for a name of the table, or greyed for its greyed variant; false for a name
// the archive is to hold.
bool LoadStockImage(wxImage& image, const wxString& name)
{
    const wxString bare = Bare(name);
    const wxString ungreyed = UngreyedName(bare);
    const char* art = StockArtOf(bare);
    const char* greyedArt = art || ungreyed.empty() ? nullptr : StockArtOf(ungreyed);
    if (!art && !greyedArt)
        return false;
    const int size = StockSizeOf(bare);
    const wxBitmap bitmap = wxArtProvider::GetBitmap(art ? art : greyedArt, wxART_OTHER, wxSize(size, size));
    image = bitmap.IsOk() ? bitmap.ConvertToImage() : wxImage();
    if (image.IsOk() && greyedArt)
        image = image.ConvertToDisabled();
    return image.IsOk();
}

// Pictures read once and handed out again: the pages ask for the same few small pictures for
// every button of every showing, and reading and decoding an entry costs more than making the
// button. The toolkit's bitmaps share their pixels until one is drawn on or changed, which then
// takes a copy of its own, so a kept picture never changes. A picture the archive lacks is kept
// as such too. They are kept while the archive file stays as it was when they were read (the
// file is looked at once for every picture asked for); an archive changed, replaced or removed
// while the program runs, or another folder (Init), reads anew.
using KeptPictures = std::map<std::pair<wxString, wxBitmapType>, wxBitmap>;
struct Kept {
    archive_entries::FileState archive;
    KeptPictures pictures;
};

Kept& KeptState()
{
    // Never destroyed: its bitmaps would be freed after the toolkit has ended.
    static auto* kept = new Kept;
    return *kept;
}

wxString ArchivePath()
{
    return ImageLoader::m_dataPath + wxFileName::GetPathSeparator() + "vnbase.zrc";
}

bool LoadPicture(wxImage& image, const wxString& name, wxBitmapType type,
                 const archive_entries::FileState* state);

wxBitmap KeptBitmap(const wxString& name, wxBitmapType type)
{
    Kept& kept = KeptState();
    const archive_entries::FileState archive = archive_entries::StateOf(ArchivePath().utf8_string());
    if (archive != kept.archive) {
        kept.pictures.clear();
        kept.archive = archive;
    }
    const auto key = std::make_pair(name, type);
    if (const auto found = kept.pictures.find(key); found != kept.pictures.end())
        return found->second;
    wxImage image;
    const wxBitmap bitmap = LoadPicture(image, name, type, &archive) ? wxBitmap(image) : wxNullBitmap;
    return kept.pictures.emplace(key, bitmap).first->second;
}
} // namespace

wxString ImageLoader::StockIdOf(const wxString& name)
{
    const wxString bare = Bare(name);
    if (const char* art = StockArtOf(bare))
        return art;
    const wxString ungreyed = UngreyedName(bare);
    if (const char* art = ungreyed.empty() ? nullptr : StockArtOf(ungreyed))
        return art;
    return {};
}

void ImageLoader::Init(const wxString& folder)
{
    m_dataPath = folder;
    KeptState() = Kept{};
    archive_entries::Forget();
}

namespace {
// The toolkit's image readers are added once: adding them all again, as a call for every picture
// did, makes each reader and drops it as already there.
void EnsureImageHandlers(wxBitmapType type)
{
    if (!wxImage::FindHandler(type) || !wxImage::FindHandler(wxBITMAP_TYPE_PNG) ||
        !wxImage::FindHandler(wxBITMAP_TYPE_XPM))
        wxInitAllImageHandlers();
}
} // namespace

namespace {
// An entry's bytes as the stream the toolkit's image readers read, of the same kind as the
// archive reader's entry stream: its length known, not seekable.
class EntryStream : public wxInputStream {
public:
    explicit EntryStream(const std::string& bytes) : m_bytes(bytes) {}
    wxFileOffset GetLength() const override { return static_cast<wxFileOffset>(m_bytes.size()); }
    bool IsSeekable() const override { return false; }

protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        const size_t count = std::min(size, m_bytes.size() - m_at);
        std::memcpy(buffer, m_bytes.data() + m_at, count);
        m_at += count;
        if (count == 0)
            m_lasterror = wxSTREAM_EOF;
        return count;
    }

private:
    const std::string& m_bytes;
    size_t m_at = 0;
};

// Decodes an entry read from the archive as the toolkit's reader of the type does; XPM
// pictures of the archive's own form are read directly (see XpmPicture.h).
void DecodeEntry(wxImage& image, const std::string& bytes, wxBitmapType type)
{
    if (type == wxBITMAP_TYPE_XPM && !image.HasOption(wxIMAGE_OPTION_MAX_WIDTH) &&
        !image.HasOption(wxIMAGE_OPTION_MAX_HEIGHT) && xpm_picture::Read(bytes, image)) {
        image.SetType(wxBITMAP_TYPE_XPM);
        return;
    }
    EntryStream stream(bytes);
    wxLogNull noLog;
    image.LoadFile(stream, type);
}
} // namespace

bool ImageLoader::LoadImageResource(wxImage& image, const wxString& name, wxBitmapType type)
{
    return LoadPicture(image, name, type, nullptr);
}

namespace {
// The picture of `name`; `state` is the archive file's state when the caller has just taken it.
bool LoadPicture(wxImage& image, const wxString& name, wxBitmapType type,
                 const archive_entries::FileState* state)
{
    EnsureImageHandlers(type);
    if (LoadStockImage(image, name))
        return true;
    wxString archive = ArchivePath();
    gui_utils::EnsureArchiveFileSystem();
    // The archive's entries come from one copy of the file; what that copy does not read the
    // toolkit's archive reader reads from the file.
    std::string bytes;
    const std::string path = archive.utf8_string();
    switch (state ? archive_entries::ReadEntry(path, name.utf8_string(), bytes, *state)
                  : archive_entries::ReadEntry(path, name.utf8_string(), bytes)) {
    case archive_entries::Entry::Read:
        DecodeEntry(image, bytes, type);
        return image.IsOk();
    case archive_entries::Entry::Missing:
        return image.IsOk();
    case archive_entries::Entry::Unreadable:
        break;
    }
    wxString location = wxFileSystem::FileNameToURL(wxFileName(archive));
    wxFileSystem fs;
    std::unique_ptr<wxFSFile> file(fs.OpenFile(location + "#zip:" + name));
    if (file && file->GetStream()) {
        wxLogNull noLog;
        image.LoadFile(*file->GetStream(), type);
    }
    return image.IsOk();
}
} // namespace

wxImage ImageLoader::LoadImageResource(const wxString& name)
{
    wxImage image;
    if (!LoadImageResource(image, name, TypeOf(name)))
        return wxImage();
    return image;
}

wxBitmap ImageLoader::LoadBitmapResource(const wxString& name)
{
    return KeptBitmap(name, TypeOf(name));
}

wxBitmap ImageLoader::LoadPageBitmap(const wxString& name)
{
    return KeptBitmap(name, name.EndsWith(".png") ? wxBITMAP_TYPE_PNG : wxBITMAP_TYPE_XPM);
}

wxBitmap ImageLoader::FromBase64(const wxString& text)
{
    EnsureImageHandlers(wxBITMAP_TYPE_PNG);
    size_t errorPos = 0;
    wxMemoryBuffer bytes = wxBase64Decode(text, wxBase64DecodeMode_Strict, &errorPos);
    if (bytes.GetDataLen() == 0)
        return wxBitmap();
    wxMemoryInputStream stream(bytes.GetData(), bytes.GetDataLen());
    wxImage image;
    {
        wxLogNull noLog;
        image.LoadFile(stream, wxBITMAP_TYPE_PNG);
    }
    if (!image.IsOk())
        return wxBitmap();
    return wxBitmap(image);
}
