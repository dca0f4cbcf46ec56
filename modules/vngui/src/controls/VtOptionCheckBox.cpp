#include <vngui/controls/VtOptionCheckBox.h>

#include <vngui/app/HandlerGuard.h>

#include <wx/sizer.h>
#include <wx/statbox.h>

// --- VtOptionCheckBox --------------------------------------------------------------------

VtOptionCheckBox::VtOptionCheckBox(wxWindow* parent, int id, const wxString& label, const Option& option,
                                   DetailData*, const wxPoint& pos, const wxSize& size, long style,
                                   const wxValidator& validator, const wxString& name)
    : VtCheckBox(parent, id, label, pos, size, style, validator, name, nullptr, wxEmptyString), m_option(option)
{
    // The check handler of the base is bound by its construction.
    ApplyOption();
}

void VtOptionCheckBox::UpdateOption(const Option& option)
{
    m_option = option;
    ApplyOption();
}

bool VtOptionCheckBox::Enable(bool)
{
    return false;
}

void VtOptionCheckBox::ApplyOption()
{
    wxCheckBox::Enable(m_option.changeable != 0);
    Show(m_option.shown != 0);
}

// --- VtProcessOptionCheckBox -------------------------------------------------------------

VtProcessOptionCheckBox::VtProcessOptionCheckBox(wxWindow* parent, int id, const wxString& label,
                                                 const DBObjects::ProcessOption& option, DetailData* detail,
                                                 const wxPoint& pos, const wxSize& size, long style,
                                                 const wxValidator& validator, const wxString& name)
    : VtCheckBox(parent, id, label, pos, size, style, validator, name, detail, wxEmptyString), m_option(option)
{
    ApplyOption();
}

void VtProcessOptionCheckBox::UpdateOption(const DBObjects::ProcessOption& option)
{
    m_option = option;
    ApplyOption();
}

bool VtProcessOptionCheckBox::Enable(bool)
{
    return false;
}

void VtProcessOptionCheckBox::ApplyOption()
{
    wxCheckBox::Enable(m_option.changeable);
    Show(m_option.allowed);
    // An option the user may not change takes its default, also while it is hidden.
    if (!m_option.changeable && IsChecked() != m_option.defaultvalue) {
        SetDetailValue(m_option.defaultvalue);
        wxCheckBox::SetValue(m_option.defaultvalue);
    }
    TransferDetailToWindow();
}

// --- VtRadioButton -----------------------------------------------------------------------

VtRadioButton::VtRadioButton(wxWindow* parent, int id, const wxString& label, const wxPoint& pos,
                             const wxSize& size, long style, const wxValidator& validator, const wxString& name)
    : wxRadioButton(parent, id, label, pos, size, style, validator, name), m_label(label)
{
    Localize(std::string());
}

void VtRadioButton::Localize(const std::string&)
{
    SetLabel(gui_utils::Translate(m_label));
}

// --- AdvancedInputOptions ----------------------------------------------------------------

AdvancedInputOptions::AdvancedInputOptions(wxWindow* parent, int id, const wxString& label, const wxPoint& pos,
                                           const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, wxPanelNameStr), m_label(label)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, m_label);
    m_reset = new wxButton(box->GetStaticBox(), wxID_ANY, gui_utils::Translate("Reset"));
    box->Add(m_reset);
    SetSizer(box);
}
