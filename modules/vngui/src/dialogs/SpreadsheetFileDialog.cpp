#include <vngui/dialogs/SpreadsheetFileDialog.h>

#include <vngui/app/HandlerGuard.h>

#include <wx/filedlg.h>

namespace gui_utils {

wxString ChooseSpreadsheetFile(wxWindow* parent, const wxString& title, const wxString& folder, const wxString& name,
                               const wxString& wildcard)
{
    // The toolkit's save dialog asks itself before an existing file is replaced.
    wxFileDialog dialog(parent, title, folder, name, wildcard, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (ShowModal(dialog) != wxID_OK)
        return {};
    return dialog.GetPath();
}

} // namespace gui_utils
