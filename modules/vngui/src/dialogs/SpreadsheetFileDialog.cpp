#include <vngui/dialogs/SpreadsheetFileDialog.h>

#include <vngui/app/HandlerGuard.h>

#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/generic/filectrlg.h>
#include <wx/intl.h>
#include <wx/sizer.h>

namespace gui_utils {

wxString ChooseSpreadsheetFile(wxWindow* parent, const wxString& title, const wxString& folder, const wxString& name,
                               const wxString& wildcard)
{
    wxDialog dialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(640, 460),
                    wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    auto* files = new wxGenericFileCtrl(&dialog, wxID_ANY, folder, name, wildcard, wxFC_SAVE);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(files, 1, wxEXPAND | wxALL, 6);
    column->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 6);
    dialog.SetSizer(column);
    if (ShowModal(dialog) != wxID_OK)
        return {};
    wxString path = files->GetPath();
    if (path.empty())
        return {};
    if (!path.Lower().EndsWith(".xlsx"))
        path += ".xlsx";
    if (wxFileName::FileExists(path) &&
        ShowMessage(wxString::Format(wxGetTranslation("The file %s exists. Do you want to replace it?"), path), title,
                    wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, parent) != wxYES)
        return {};
    return path;
}

} // namespace gui_utils
