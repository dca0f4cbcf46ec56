#pragma once
// The modal dialog in which the user writes or edits a free comment text.

#include <wx/dialog.h>
#include <wx/textctrl.h>

class CommentEntryDialog : public wxDialog {
public:
    CommentEntryDialog();
    CommentEntryDialog(wxWindow* parent, int id = wxID_ANY, const wxString& title = wxEmptyString,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    bool Create(wxWindow* parent, int id = wxID_ANY, const wxString& title = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    // Two-step construction as the note under a comment button: no title, its top right corner
    // on the button's bottom right corner (screen coordinates), and `size` again once it has
    // fitted itself to its contents, since that corner takes it as `size` wide. Its contents may
    // keep it a few pixels taller.
    bool CreateUnder(wxWindow* parent, const wxWindow* button, long style,
                     const wxSize& size = wxSize(225, 100));

    void SetComment(const wxString& comment);
    wxString GetComment() const { return m_comment; }
    wxTextCtrl* GetTextField() const { return m_text; }
    // Where its caller placed the dialog (a window manager may show a modal dialog elsewhere).
    const wxPoint& GetRequestedPosition() const { return m_position; }

private:
    void CreateControls();
    void BindEvents();
    void SetValidators();
    void OnSaveClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);

    wxPoint m_position;
    wxSize m_size;
    wxTextCtrl* m_text = nullptr;
    wxString m_comment;
};
