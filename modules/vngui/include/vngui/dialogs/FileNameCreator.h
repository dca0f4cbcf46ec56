#pragma once
// Asking the user where to write an output file (a safe proposed name, a filter for the file
// type, and a writable file or the user's explicit decision), and the country list.

#include <vndb/DBObjects.h>

#include <wx/filename.h>
#include <wx/window.h>

#include <utility>
#include <vector>

class FileNameCreator {
public:
    virtual ~FileNameCreator() = default;

    // The chosen file, or an empty file name when the user cancels.
    wxFileName operator()(wxWindow* parent, const wxString& titlePrefix, const wxString& text,
                          const wxString& extension, const wxString& defaultFolder, const wxString& defaultName);

    static wxString MakeTitle(const wxString& titlePrefix, const wxString& text);
    // The text reduced to safe file-name characters (default name when nothing is left), with
    // the extension in lower case.
    static wxString MakeProposedName(const wxString& text, const wxString& extension, const wxString& defaultName);
    static wxString MakeFilter(const wxString& extension);

protected:
    // Shows the save dialog; false when the user did not confirm. The path keeps the last choice.
    virtual bool ShowFileDialog(wxWindow* parent, const wxString& title, const wxString& folder,
                                const wxString& name, const wxString& filter, wxString& path);
    // Asks whether to choose another file for a path that cannot be written.
    virtual bool AskChooseAnother(wxWindow* parent, const wxString& path);
};

namespace gui_utils {

// The countries of the master database as (code, name) pairs sorted by name.
std::vector<std::pair<wxString, wxString>> GetCountries();
// The sorting step: equal pairs once, sorted by name, database order among equal names.
std::vector<std::pair<wxString, wxString>> SortCountries(const std::vector<DBObjects::Country>& rows);

} // namespace gui_utils
