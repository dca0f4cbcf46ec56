/*
 * Keeps the four texts of the copy as plain strings beside the text controls that edit them. A
 * caller presets the strings through the setters and reads them back through the getters; neither
 * touches a control, so an edit shows in a getter only once it has been carried over into its
 * string.
 */
#pragma once

#include <wx/dialog.h>

class wxTextCtrl;

// Asks for the number, title, subtitle and remarks of the copy a "save as" makes; refuses OK
// while the number is empty.
class SaveAsDialog : public wxDialog {
public:
    SaveAsDialog(wxWindow* parent, int windowId, const wxString& caption, const wxPoint& position, const wxSize& size,
                 long style);
    bool Create(wxWindow* parent, int windowId, const wxString& caption, const wxPoint& position, const wxSize& size,
                long style);
    void CreateControls();
    void SetValidators();
    void BindEvents();
    void OnOkClick(wxCommandEvent& event);

    wxString GetProjectNo() const { return m_number; }
    wxString GetProjectTitle() const { return m_title; }
    wxString GetProjectSubtitle() const { return m_subtitle; }
    wxString GetProjectRemarks() const { return m_remarks; }
    // Changes the string alone; a control already showing the old text is not updated by this
    // call.
    void SetProjectNo(const wxString& v) { m_number = v; }
    void SetProjectTitle(const wxString& v) { m_title = v; }
    void SetProjectSubtitle(const wxString& v) { m_subtitle = v; }
    void SetProjectRemarks(const wxString& v) { m_remarks = v; }
    // Null until the control has been created.
    wxTextCtrl* GetNumberField() const { return m_numberField; }

private:
    // Not owning: wxWidgets destroys child controls together with their parent window.
    wxTextCtrl* m_numberField = nullptr;
    wxTextCtrl* m_titleField = nullptr;
    wxTextCtrl* m_subtitleField = nullptr;
    wxTextCtrl* m_remarksField = nullptr;
    wxString m_number;
    wxString m_title;
    wxString m_subtitle;
    wxString m_remarks;
};
