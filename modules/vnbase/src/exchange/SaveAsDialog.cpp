/*
 * Asks for the number, title, subtitle and remarks of a project copy in a modal dialog. The
 * constructor builds the window, ties each text field to a string member through a validator and
 * then binds the OK button. wxWidgets fills the fields from those strings when the dialog opens,
 * and OnOkClick copies the fields back before it closes the dialog, so the strings carry both the
 * initial values and the result.
 */
#include <vnbase/exchange/SaveAsDialog.h>

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

namespace {
const wxColour kInput(255, 248, 208);
}

SaveAsDialog::SaveAsDialog(wxWindow* parent, int windowId, const wxString& caption, const wxPoint& position,
                           const wxSize& size, long style)
{
    // The order matters: SetValidators uses the field pointers that CreateControls, called from
    // Create, fills in.
    Create(parent, windowId, caption, position, size, style);
    SetValidators();
    BindEvents();
}

bool SaveAsDialog::Create(wxWindow* parent, int windowId, const wxString& caption, const wxPoint& position,
                          const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, windowId, caption, position, size, style);
    CreateControls();
    // SetSizeHints fits the window to its content and makes that the smallest size, so it must
    // follow CreateControls. Centring comes last because it needs the final size.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void SaveAsDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    top->Add(new wxStaticText(this, wxID_STATIC, _("You are about to create a copy of your active project.")), 0,
             wxALL, 3);
    top->Add(new wxStaticText(this, wxID_STATIC, _("Please adjust the project description:")), 0, wxALL, 3);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Project description"));
    top->Add(box, 0, wxEXPAND | wxALL, 3);
    auto* grid = new wxFlexGridSizer(2);
    // Column 1, counted from 0, holds the fields and takes the spare width. Cells fill from left
    // to right, so each label must be added just before its field.
    grid->AddGrowableCol(1);
    box->Add(grid, 0, wxEXPAND | wxALL, 3);
    auto label = [this](const wxString& text) { return new wxStaticText(this, wxID_STATIC, text + ":"); };
    const int labelFlags = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL;
    grid->Add(label(_("Project No.")), 0, labelFlags, 3);
    m_numberField = new wxTextCtrl(this, 12201);
    auto* numberRow = new wxBoxSizer(wxHORIZONTAL);
    numberRow->Add(m_numberField, 0, wxALL, 3);
    grid->Add(numberRow, 0, wxALL, 3);
    grid->Add(label(_("Project title")), 0, labelFlags, 3);
    m_titleField = new wxTextCtrl(this, 12202);
    grid->Add(m_titleField, 1, wxEXPAND | wxALL, 3);
    grid->Add(label(_("Project subtitle")), 0, labelFlags, 3);
    m_subtitleField = new wxTextCtrl(this, 12203);
    grid->Add(m_subtitleField, 1, wxEXPAND | wxALL, 3);
    auto* remarksLabel = new wxBoxSizer(wxHORIZONTAL);
    remarksLabel->Add(label(_("Remarks")), 0, wxALL, 3);
    box->Add(remarksLabel, 0, wxALL, 3);
    m_remarksField = new wxTextCtrl(this, 12204, wxString(), wxDefaultPosition, wxSize(450, 60), wxTE_MULTILINE);
    auto* remarksRow = new wxBoxSizer(wxHORIZONTAL);
    remarksRow->Add(m_remarksField, 1, wxEXPAND | wxALL, 3);
    box->Add(remarksRow, 0, wxEXPAND | wxALL, 3);
    for (wxTextCtrl* field : {m_numberField, m_titleField, m_subtitleField, m_remarksField})
        field->SetBackgroundColour(kInput);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxALL, 3);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALL, 3);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
}

void SaveAsDialog::SetValidators()
{
    // wxFILTER_NONE checks nothing; the validators are here to carry text between the fields and
    // the members whose addresses they keep.
    m_numberField->SetValidator(wxTextValidator(wxFILTER_NONE, &m_number));
    m_titleField->SetValidator(wxTextValidator(wxFILTER_NONE, &m_title));
    m_subtitleField->SetValidator(wxTextValidator(wxFILTER_NONE, &m_subtitle));
    m_remarksField->SetValidator(wxTextValidator(wxFILTER_NONE, &m_remarks));
}

void SaveAsDialog::BindEvents()
{
    Bind(wxEVT_BUTTON, &SaveAsDialog::OnOkClick, this, wxID_OK);
}

// The event is not skipped, so the dialog's default closing does not run and an empty number
// leaves the window open.
void SaveAsDialog::OnOkClick(wxCommandEvent&)
{
    if (!Validate() || !TransferDataFromWindow())
        return;
    // Trim(true) cuts blanks on the right: "P-7  " becomes "P-7", and a number of blanks alone
    // becomes empty and is refused.
    m_number.Trim(true);
    if (!m_number.empty()) {
        EndModal(wxID_OK);
        return;
    }
    wxLogError("%s", _("Please specify a non-empty project number."));
}
