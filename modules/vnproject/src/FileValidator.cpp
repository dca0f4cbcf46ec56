#include <vnproject/FileValidator.h>

#include <vncommon/ChecksumCalculator.h>

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/log.h>
#include <wx/wfstream.h>

wxString FileValidator::CalculateChecksum(const wxString& path) const
{
    // A file URL names the file its decoded path names; anything else is a plain path. The file is
    // then opened by its name: as a location of the virtual file system, a folder name holding
    // "#", "%" or ":" would be read as an archive member, an escape or a protocol, and an
    // installation in such a folder would look damaged.
    const wxString name =
        path.Lower().StartsWith("file:") ? wxFileSystem::URLToFileName(path).GetFullPath() : path;
    if (!wxFileName::FileExists(name))
        return wxString();
    wxLogNull quiet;
    wxFFileInputStream file(name, "rb");
    if (!file.IsOk())
        return wxString();
    return m_calculator.CalculateChecksum(file);
}

bool FileValidator::ValidateCheckSums(const wxString& directory,
                                      const std::vector<DBObjects::Checksum>& checksums) const
{
    wxFileName base = wxFileName::DirName(directory);
    base.AppendDir("..");
    base.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    const wxString folder = base.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    for (const auto& record : checksums)
    {
        const wxString path = folder + wxString::FromUTF8(record.filename);
        if (CalculateChecksum(path) != wxString::FromUTF8(record.checksum))
            return false;
    }
    return true;
}
