#include <vngui/app/ImageLoader.h>

#include <vngui/app/HandlerGuard.h>

#include <wx/base64.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <memory>

wxString ImageLoader::m_dataPath;

namespace {
wxBitmapType TypeOf(const wxString& name)
{
    return name.EndsWith(".png") ? wxBITMAP_TYPE_PNG : wxBITMAP_TYPE_BMP;
}
} // namespace

void ImageLoader::Init(const wxString& folder)
{
    m_dataPath = folder;
}

bool ImageLoader::LoadImageResource(wxImage& image, const wxString& name, wxBitmapType type)
{
    wxInitAllImageHandlers();
    wxString archive = m_dataPath + wxFileName::GetPathSeparator() + "vnbase.zrc";
    wxString location = wxFileSystem::FileNameToURL(wxFileName(archive));
    gui_utils::EnsureArchiveFileSystem();
    wxFileSystem fs;
    std::unique_ptr<wxFSFile> file(fs.OpenFile(location + "#zip:" + name));
    if (file && file->GetStream()) {
        wxLogNull noLog;
        image.LoadFile(*file->GetStream(), type);
    }
    return image.IsOk();
}

wxImage ImageLoader::LoadImageResource(const wxString& name)
{
    wxImage image;
    if (!LoadImageResource(image, name, TypeOf(name)))
        return wxImage();
    return image;
}

wxBitmap ImageLoader::LoadBitmapResource(const wxString& name)
{
    wxImage image;
    if (!LoadImageResource(image, name, TypeOf(name)))
        return wxNullBitmap;
    return wxBitmap(image);
}

wxBitmap ImageLoader::LoadPageBitmap(const wxString& name)
{
    wxImage image;
    if (!LoadImageResource(image, name, name.EndsWith(".png") ? wxBITMAP_TYPE_PNG : wxBITMAP_TYPE_XPM))
        return wxNullBitmap;
    return wxBitmap(image);
}

wxBitmap ImageLoader::FromBase64(const wxString& text)
{
    wxInitAllImageHandlers();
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
