#include <vngui/dialogs/FileNameCreator.h>

#include <vngui/app/FileDialogFolder.h>
#include <vngui/app/HandlerGuard.h>

#include <vncommon/Files.h>
#include <vncore/KeptMasterCatalogue.h>
#include <vndb/MasterDatabase.h>

#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include <algorithm>

wxString FileNameCreator::MakeTitle(const wxString& titlePrefix, const wxString& text)
{
    if (text.length() > 50)
        return titlePrefix + text.Left(50) + "...";
    return titlePrefix + text;
}

wxString FileNameCreator::MakeProposedName(const wxString& text, const wxString& extension,
                                           const wxString& defaultName)
{
    wxString name = Files::ConstructFileName(text);
    if (name.empty())
        name = defaultName;
    return name + "." + extension.Lower();
}

wxString FileNameCreator::MakeFilter(const wxString& extension)
{
    return "Zuvuvuz " + extension.Upper() + " " + gui_utils::Translate("Files") + " (*." + extension.Lower() +
           ")|*." + extension.Lower();
}

bool FileNameCreator::ShowFileDialog(wxWindow* parent, const wxString& title, const wxString& folder,
                                     const wxString& name, const wxString& filter, wxString& path)
{
    wxString startFolder = folder;
    wxString startName = name;
    if (!path.empty()) {
        wxFileName last(path);
        startFolder = last.GetPath();
        startName = last.GetFullName();
    }
    wxFileDialog dialog(parent, title, gui_utils::FileDialogStartFolder(startFolder), startName, filter,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, wxFileDialogNameStr);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    path = dialog.GetPath();
    gui_utils::RememberFileDialogChoice(path);
    return true;
}

bool FileNameCreator::AskChooseAnother(wxWindow* parent, const wxString& path)
{
    const wxString message = gui_utils::FormatTranslated("File '%s' is not writable!", {path}) + "\n\n" +
                             gui_utils::Translate("Do you want to choose another file?");
    return wxMessageBox(message, gui_utils::Translate("Printing Project as PDF"), wxYES_NO | wxICON_QUESTION,
                        parent) == wxYES;
}

wxFileName FileNameCreator::operator()(wxWindow* parent, const wxString& titlePrefix, const wxString& text,
                                       const wxString& extension, const wxString& defaultFolder,
                                       const wxString& defaultName)
{
    const wxString title = MakeTitle(titlePrefix, text);
    const wxString proposed = MakeProposedName(text, extension, defaultName);
    const wxString filter = MakeFilter(extension);
    wxString path;
    // Asks until the file can be written or the user decides; each round needs the user's answer.
    for (;;) {
        if (!ShowFileDialog(parent, title, defaultFolder, proposed, filter, path))
            return wxFileName();
        wxFileName chosen(path);
        if (!chosen.FileExists() || chosen.IsFileWritable())
            return chosen;
        if (!AskChooseAnother(parent, path))
            return chosen;
    }
}

namespace gui_utils {

std::vector<std::pair<wxString, wxString>> SortCountries(const std::vector<DBObjects::Country>& rows)
{
    std::vector<std::pair<wxString, wxString>> result;
    for (const auto& row : rows) {
        std::pair<wxString, wxString> entry{wxString::FromUTF8(row.cc2), wxString::FromUTF8(row.name)};
        if (std::find(result.begin(), result.end(), entry) != result.end())
            continue;
        auto at = std::upper_bound(result.begin(), result.end(), entry,
                                   [](const auto& a, const auto& b) { return a.second.compare(b.second) < 0; });
        result.insert(at, entry);
    }
    return result;
}

std::vector<std::pair<wxString, wxString>> GetCountries()
{
    return SortCountries(KeptMasterCatalogue::GetCountries());
}

} // namespace gui_utils
