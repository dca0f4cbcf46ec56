#include <vnproject/FileValidator.h>

#include <vncommon/ChecksumCalculator.h>

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/log.h>

#include <memory>

wxString FileValidator::CalculateChecksum(const wxString& path) const
{
    wxLogNull quiet;
    wxFileSystem fs;
    std::unique_ptr<wxFSFile> file(fs.OpenFile(path, wxFS_READ | wxFS_SEEKABLE));
    if (!file || !file->GetStream())
        return wxString();
    return m_calculator.CalculateChecksum(*file->GetStream());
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
