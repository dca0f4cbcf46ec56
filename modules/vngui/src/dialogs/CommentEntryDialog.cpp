#include <vngui/dialogs/CommentEntryDialog.h>

#include <vngui/app/HandlerGuard.h>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/valtext.h>

CommentEntryDialog::CommentEntryDialog() = default;

CommentEntryDialog::CommentEntryDialog(wxWindow* parent, int id, const wxString& title, const wxPoint& pos,
                                       const wxSize& size, long style)
{
    Create(parent, id, title, pos, size, style);
}

bool CommentEntryDialog::Create(wxWindow* parent, int id, const wxString& title, const wxPoint& pos,
                                const wxSize& size, long style)
{
    m_position = pos;
    m_size = size;
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, title, pos, size, style, wxDialogNameStr);
    CreateControls();
    BindEvents();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    return true;
}

bool CommentEntryDialog::CreateUnder(wxWindow* parent, const wxWindow* button, long style, const wxSize& size)
{
    const wxPoint corner = button->GetScreenPosition() + button->GetSize();
    if (!Create(parent, wxID_ANY, wxEmptyString, wxPoint(corner.x - size.x, corner.y), size, style))
        return false;
    SetSize(size);
    return true;
}

void CommentEntryDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* label = new wxStaticText(this, wxID_STATIC, gui_utils::Translate("Comments") + ":");
    top->Add(label, 0, wxLEFT | wxRIGHT | wxTOP, 3);
    m_text = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    m_text->SetBackgroundColour(wxColour(255, 248, 208));
    top->Add(m_text, 1, wxEXPAND | wxALL, 3);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_SAVE, gui_utils::Translate("&Save")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, gui_utils::Translate("&Cancel")));
    buttons->Realize();
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
    SetValidators();
}

void CommentEntryDialog::SetValidators()
{
    m_text->SetValidator(wxTextValidator(wxFILTER_NONE, &m_comment));
}

void CommentEntryDialog::BindEvents()
{
    Bind(wxEVT_BUTTON, &CommentEntryDialog::OnCancelClick, this, wxID_CANCEL);
    Bind(wxEVT_BUTTON, &CommentEntryDialog::OnSaveClick, this, wxID_SAVE);
}

void CommentEntryDialog::SetComment(const wxString& comment)
{
    m_comment = comment;
}

void CommentEntryDialog::OnCancelClick(wxCommandEvent& event)
{
    event.Skip();
}

void CommentEntryDialog::OnSaveClick(wxCommandEvent&)
{
    gui_utils::GuardHandler("CommentEntryDialog::OnSaveClick", [&] {
        m_comment = m_text->GetValue();
        EndModal(wxID_SAVE);
    });
}
