#include "vncommon/Files.h"

#include <glib.h>

#include <wx/filefn.h>
#include <wx/filename.h>

#include <stdexcept>
#include <system_error>

std::vector<wxString> Files::ms_tempFiles;

namespace {
const wxString kAllowed = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 _+-.#$";
constexpr size_t kMaxLength = 72;

// The characters of the allowed set, and every letter and digit outside ASCII: a title in the
// user's language ("Kläranlage Süd") keeps its words in the proposed name.
bool IsKept(wxUniChar c)
{
    if (c.IsAscii())
        return kAllowed.Find(c) != wxNOT_FOUND;
    // By the Unicode tables, not the C library's locale, which a program may run without.
    return g_unichar_isalnum(static_cast<gunichar>(c.GetValue())) != 0;
}
} // namespace

wxString Files::ConstructFileName(const wxString& text)
{
    wxString result;
    wxUniChar last = ' ';
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
    {
        const wxUniChar c = *it;
        if (IsKept(c))
        {
            result += c;
            last = c;
        }
        else if (last != ' ')
        {
            result += ' ';
            last = ' ';
        }
    }
    result.Trim(true);
    return result.Left(kMaxLength);
}

wxString Files::CreateTempFile(const wxString& extension, const wxString& folder)
{
    wxFileName dir = wxFileName::DirName(folder);
    const wxString prefix = dir.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    wxString name = wxFileName::CreateTempFileName(prefix);
    // A failed creation must not yield a name: an empty one would turn into a file name
    // relative to the working folder, which the clean-up at exit would then delete.
    if (name.empty())
        throw std::runtime_error(("Could not create a temporary file in " + folder).utf8_string());
    if (!extension.empty())
    {
        wxRemoveFile(name);
        wxFileName fn(name);
        fn.SetExt(extension);
        name = fn.GetFullPath();
    }
    ms_tempFiles.push_back(name);
    return name;
}

void Files::RemoveTempFiles()
{
    for (const wxString& name : ms_tempFiles)
        if (wxFileName::FileExists(name))
            wxRemoveFile(name);
}

bool ReadFileStamp(const std::string& path, FileStamp& stamp)
{
    std::error_code error;
    const std::filesystem::path file(path);
    stamp.time = std::filesystem::last_write_time(file, error);
    if (error)
        return false;
    stamp.size = std::filesystem::file_size(file, error);
    return !error;
}
