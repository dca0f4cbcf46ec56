/*
 * Extends the toolkit's multiple choice dialog with two buttons that tick or clear the whole list.
 * The base constructor builds list and layout first; CreateControls then squeezes a button row
 * into that layout.
 */
#include <vngui/dialogs/vt_multichoicedialog.h>

#include <vngui/controls/VtButton.h>

#include <wx/checklst.h>
#include <wx/log.h>
#include <wx/sizer.h>

#include <exception>

VtMultiChoiceDialog::VtMultiChoiceDialog(wxWindow* parent, const wxString& message, const wxString& caption, int n,
                                         const wxString* choices, long style, const wxPoint& pos)
    : wxMultiChoiceDialog(parent, message, caption, n, choices, style, pos)
{
    CreateControls();
}

void VtMultiChoiceDialog::OnSelectAll(wxCommandEvent&)
{
    CheckAll(true);
}

void VtMultiChoiceDialog::OnDeselectAll(wxCommandEvent&)
{
    CheckAll(false);
}

void VtMultiChoiceDialog::CheckAll(bool check) const
{
    try {
        // m_listbox has a general list box type, and only a wxCheckListBox has ticks to set. With
        // another kind of list the buttons do nothing.
        auto* list = dynamic_cast<wxCheckListBox*>(m_listbox);
        if (!list)
            return;
        for (unsigned int i = 0; i < list->GetCount(); ++i)
            list->Check(i, check);
    } catch (const std::exception& e) {
        wxLogError("%s", wxString::FromUTF8(e.what()));
    }
}

void VtMultiChoiceDialog::CreateControls()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* selectAll = new VtButton(this, wxID_ANY, "Select all");
    auto* deselectAll = new VtButton(this, wxID_ANY, "Deselect all");
    row->Add(selectAll);
    row->AddStretchSpacer();
    row->Add(deselectAll);
    selectAll->Bind(wxEVT_BUTTON, &VtMultiChoiceDialog::OnSelectAll, this);
    deselectAll->Bind(wxEVT_BUTTON, &VtMultiChoiceDialog::OnDeselectAll, this);
    wxSizer* top = GetSizer();
    if (!top)
        return;
    const int border = 3 * wxSizerFlags::GetDefaultBorder();
    // Insert accepts no index beyond the end, hence the minimum. With three items the row goes in
    // before the third; with only one it becomes index 1, the end.
    top->Insert(std::min<size_t>(2, top->GetItemCount()), row, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, border));
    top->SetSizeHints(this);
    Fit();
}
