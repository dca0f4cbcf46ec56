#pragma once
// The multiple-choice dialog with an extra row of two buttons that check or uncheck all items.

#include <wx/choicdlg.h>

class VtMultiChoiceDialog : public wxMultiChoiceDialog {
public:
    VtMultiChoiceDialog(wxWindow* parent, const wxString& message, const wxString& caption, int n,
                        const wxString* choices, long style = wxCHOICEDLG_STYLE,
                        const wxPoint& pos = wxDefaultPosition);

    void OnSelectAll(wxCommandEvent& event);
    void OnDeselectAll(wxCommandEvent& event);

private:
    void CheckAll(bool check) const;
    void CreateControls();
};
