#pragma once
// An information dialog with a formatted (HTML) message, a "don't show again" check box and an
// OK button. It only records the check box; the caller decides what to do with it.

#include <wx/checkbox.h>
#include <wx/dialog.h>

class InfoMessageDialog : public wxDialog {
public:
    InfoMessageDialog(const wxString& message, wxWindow* parent, int id = wxID_ANY,
                      const wxString& title = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE,
                      const wxString& name = wxDialogNameStr);
    ~InfoMessageDialog() override = default;

    bool GetDontShowAgainValue() const { return m_dontShowAgain; }
    wxCheckBox* GetCheckBox() const { return m_checkBox; }

private:
    bool m_dontShowAgain = false;
    wxCheckBox* m_checkBox = nullptr;
};
