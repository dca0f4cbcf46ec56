/*
 * Lets the user edit a tool's file, description, working directory and arguments in a modal
 * dialog. Values pass through three places: SetToolProperties copies an entry into members and
 * controls, OnSaveClick reads the controls back into the members, and GetToolEntry builds an entry
 * from the members. The controls must exist before SetToolProperties is called, which Create sees
 * to. The dialog closes with wxID_SAVE only after its checks pass, so that result tells the caller
 * that GetToolEntry holds the edited values.
 */
#include <vnbase/mainwindow/ToolList.h>

#include <vnbase/environment/UiHooks.h>

#include <wx/button.h>
#include <wx/filepicker.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/image.h>
#include <wx/textctrl.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(ToolEntryEditorDialog, wxDialog);

namespace
{
const wxColour kFieldColour(255, 248, 208);
}

namespace {
// A transparent 32 x 32 picture: the icon cell of an entry without an icon. (A bitmap made with
// a size alone holds whatever memory it was given.)
wxBitmap EmptyIcon()
{
    wxImage image(32, 32);
    // InitAlpha adds an alpha channel to an image without a mask as fully opaque, so the values
    // are then set to 0 to make the picture transparent.
    image.InitAlpha();
    std::fill_n(image.GetAlpha(), 32 * 32, static_cast<unsigned char>(0));
    return wxBitmap(image);
}
} // namespace

// Needed for wxWidgets' dynamic creation. No window or control exists yet; Create has to follow
// before the dialog is used.
ToolEntryEditorDialog::ToolEntryEditorDialog() : m_entry(new ToolEntry) {}

ToolEntryEditorDialog::ToolEntryEditorDialog(ToolList* panel, wxWindowID id, const wxString& caption,
                                             const wxPoint& pos, const wxSize& size, long style)
    : m_panel(panel), m_entry(new ToolEntry)
{
    Create(panel, id, caption, pos, size, style);
}

ToolEntryEditorDialog::~ToolEntryEditorDialog()
{
    // The entry belongs to the dialog, so a reference from GetToolEntry ends with it.
    delete m_entry;
}

bool ToolEntryEditorDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                                   const wxPoint& pos, const wxSize& size, long style)
{
    // Stops command events of the dialog's controls from travelling on to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    CreateControls();
    // Works only after CreateControls: the sizer then knows its contents and can fit the dialog
    // and set its minimum size. Centring follows because it depends on the final size.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void ToolEntryEditorDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(1);
    top->Add(grid, 0, wxEXPAND | wxALL, 3);
    // Fills the left cell of a grid row. The grid places items in the order they are added, so
    // each label must be followed by exactly one control to keep the two columns aligned.
    auto label = [&](const wxString& text)
    {
        grid->Add(new wxStaticText(this, wxID_STATIC, wxString(text) + ":"), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 3);
    };
    label(_("Location"));
    m_filePicker =
        new wxFilePickerCtrl(this, 10201, wxEmptyString, wxEmptyString, wxEmptyString, wxDefaultPosition,
                             wxDefaultSize, wxFLP_USE_TEXTCTRL | wxFLP_OPEN | wxFLP_FILE_MUST_EXIST);
    // A picker may have no text field, in which case GetTextCtrl returns null.
    if (m_filePicker->GetTextCtrl())
        m_filePicker->GetTextCtrl()->SetBackgroundColour(kFieldColour);
    grid->Add(m_filePicker, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 3);
    label(_("Description"));
    m_descriptionField = new wxTextCtrl(this, wxID_ANY, wxEmptyString);
    m_descriptionField->SetBackgroundColour(kFieldColour);
    grid->Add(m_descriptionField, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 3);
    label(_("Working directory"));
    m_dirPicker = new wxDirPickerCtrl(this, 10202, wxEmptyString, wxDirSelectorPromptStr, wxDefaultPosition,
                                      wxDefaultSize, wxDIRP_USE_TEXTCTRL | wxDIRP_DIR_MUST_EXIST);
    if (m_dirPicker->GetTextCtrl())
        m_dirPicker->GetTextCtrl()->SetBackgroundColour(kFieldColour);
    grid->Add(m_dirPicker, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 3);
    label(_("Arguments"));
    m_argumentsField = new wxTextCtrl(this, wxID_ANY, wxEmptyString);
    m_argumentsField->SetBackgroundColour(kFieldColour);
    grid->Add(m_argumentsField, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 3);
    label(_("Icon"));
    m_iconBitmap = new wxStaticBitmap(this, wxID_STATIC, EmptyIcon(), wxDefaultPosition, wxSize(32, 32));
    grid->Add(m_iconBitmap, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 3);
    buttons->Add(new wxButton(this, wxID_SAVE, _("Save")), 0, wxALL, 3);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALL, 3);

    // The handlers are bound by id, so 10201 has to stay equal to the id the file picker was
    // created with.
    Bind(wxEVT_FILEPICKER_CHANGED, &ToolEntryEditorDialog::OnToolEntryFilePickerChanged, this, 10201);
    Bind(wxEVT_BUTTON, &ToolEntryEditorDialog::OnSaveClick, this, wxID_SAVE);
    Bind(wxEVT_BUTTON, &ToolEntryEditorDialog::OnCancelClick, this, wxID_CANCEL);
}

// The id, key, type and checksum of the entry are not taken over. A caller that needs them must
// keep them itself.
void ToolEntryEditorDialog::SetToolProperties(const ToolEntry& entry, const wxIcon& icon)
{
    m_location = entry.GetFileName();
    m_description = entry.GetTitle();
    m_workingDirectory = entry.GetWorkingDirectory();
    m_arguments = entry.GetArguments();
    m_iconFile = entry.GetIconFile();
    m_iconIndex = entry.GetIconIndex();
    m_icon = icon;
    // ChangeValue, unlike SetValue, sends no text event, so filling the fields does not look like
    // typing.
    m_descriptionField->ChangeValue(m_description);
    m_argumentsField->ChangeValue(m_arguments);
    m_filePicker->SetPath(m_location);
    m_dirPicker->SetPath(m_workingDirectory);
    // An entry without a usable icon shows an empty cell, not the icon of the entry before.
    m_iconBitmap->SetBitmap(m_icon.IsOk() ? wxBitmap(m_icon) : EmptyIcon());
}

// Reflects the members, not the controls: typed text appears only after OnSaveClick has copied it.
// Id, key, type and checksum are left blank or 0. Each call overwrites the same object, so copy
// the result to keep it.
ToolEntry& ToolEntryEditorDialog::GetToolEntry()
{
    *m_entry = ToolEntry(0, wxString(), wxString(), m_location, m_description, wxString(), m_workingDirectory,
                         m_arguments, m_iconFile, m_iconIndex);
    return *m_entry;
}

void ToolEntryEditorDialog::OnToolEntryFilePickerChanged(wxFileDirPickerEvent& event)
{
    m_location = event.GetPath();
    // Previews the icon of the newly chosen file at once, before anything is saved.
    m_icon = ToolList::DetermineDefaultIcon(m_location, m_panel);
    // An entry without a usable icon shows an empty cell, not the icon of the entry before.
    m_iconBitmap->SetBitmap(m_icon.IsOk() ? wxBitmap(m_icon) : EmptyIcon());
}

void ToolEntryEditorDialog::OnSaveClick(wxCommandEvent&)
{
    // The controls are read here because edits to the description, directory and arguments are not
    // followed while typing.
    m_location = m_filePicker->GetPath();
    m_description = m_descriptionField->GetValue();
    m_workingDirectory = m_dirPicker->GetPath();
    m_arguments = m_argumentsField->GetValue();
    // Both the file and the description are required. Working directory and arguments may stay
    // empty.
    if (m_location.empty() || m_description.empty())
    {
        ui::MessageBox(wxString(_("No tool file selected or no tool description given.")) + "\n\n" +
                           _("Please select a tool file or enter a tool description."),
                       _("Tool editor error"), wxOK | wxICON_ERROR, this);
        // Puts the cursor in the field to be filled; when both are empty, the file comes first.
        if (m_location.empty())
            m_filePicker->SetFocus();
        else
            m_descriptionField->SetFocus();
        return;
    }
    // If CheckTool returns false, the dialog stays open with its input, so the user can correct it
    // or cancel.
    if (ToolList::CheckTool(m_location, this, false))
        EndModal(wxID_SAVE);
}

void ToolEntryEditorDialog::OnCancelClick(wxCommandEvent&)
{
    // Ends without reading the controls. The caller should go by the result, since a file picked
    // earlier has already changed m_location.
    EndModal(wxID_CANCEL);
}
