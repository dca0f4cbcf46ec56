/*
 * Shows a translated HTML message with an OK button and a check box for not seeing it again. The
 * dialog only records that choice in m_dontShowAgain; acting on it is left to whoever opened it.
 */
#include <vngui/dialogs/InfoMessageDialog.h>

#include <vngui/app/HandlerGuard.h>

#include <wx/html/htmlwin.h>
#include <wx/sizer.h>

InfoMessageDialog::InfoMessageDialog(const wxString& message, wxWindow* parent, int id, const wxString& title,
                                     const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : wxDialog(parent, id, gui_utils::Translate(title), pos, size, style, name)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* html = new wxHtmlWindow(this, wxID_ANY, wxDefaultPosition, wxSize(400, 200),
                                  wxHW_SCROLLBAR_AUTO | wxBORDER_THEME, "htmlWindow");
    html->AppendToPage(gui_utils::Translate(message));
    top->Add(html, 0);
    m_checkBox = new wxCheckBox(this, wxID_ANY, gui_utils::Translate("&Don't show this message again."));
    // Copied on every click, so the member always matches the box and can be read without touching
    // the control.
    m_checkBox->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_dontShowAgain = m_checkBox->IsChecked(); });
    top->Add(m_checkBox, wxSizerFlags().Border(wxALL));
    top->AddSpacer(5);
    if (wxSizer* buttons = CreateStdDialogButtonSizer(wxOK))
        top->Add(buttons, wxSizerFlags().Center());
    SetSizerAndFit(top);
}
