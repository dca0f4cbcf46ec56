/*
 * Buttons and check boxes that keep their untranslated texts and show the translations, so
 * Localize can start from the original text each time. A check box may be tied to a DetailData:
 * the box is loaded from it, and a click writes the new state back, marks it changed and then
 * sends vtCHANGE_EVENT. VtEnablingGroup adds a list of windows that are enabled and disabled with
 * the box, through its own SetValue and a second handler for the same event.
 */
#include <vngui/controls/VtButton.h>

#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>

#include <wx/tooltip.h>

// --- VtButton ----------------------------------------------------------------------------

VtButton::VtButton(wxWindow* parent, int id, const wxString& label, const wxPoint& pos, const wxSize& size,
                   long style, const wxValidator& validator, const wxString& name)
    : wxButton(parent, id, label, pos, size, style, validator, name), m_label(label)
{
    Localize(std::string());
}

void VtButton::Localize(const std::string&)
{
    // A page translates its controls again each time it is prepared, mostly to the texts they
    // already show; setting the same label again would make the toolkit build the button's
    // inner label anew and size it again for nothing.
    const wxString label = gui_utils::Translate(m_label);
    if (GetLabel() != label)
        SetLabel(label);
    if (!m_tooltip.empty()) {
        const wxString tip = gui_utils::Translate(m_tooltip);
        if (GetToolTipText() != tip)
            ShowToolTip(tip);
    }
}

void VtButton::ShowToolTip(const wxString& translated)
{
    // The toolkit may answer this call by making a tip object and handing it to the virtual
    // DoSetToolTip. The flag tells that method the text is translated already; without it the
    // translation would replace the original in m_tooltip and be translated once more.
    m_showingTranslation = true;
    wxButton::DoSetToolTipText(translated);
    m_showingTranslation = false;
}

void VtButton::DoSetToolTipText(const wxString& tip)
{
    m_tooltip = tip;
    ShowToolTip(gui_utils::Translate(tip));
}

void VtButton::DoSetToolTip(wxToolTip* tip)
{
    if (!tip)
        return;
    if (m_showingTranslation) {
        wxButton::DoSetToolTip(tip);
        return;
    }
    // The text is read before the delete, since the button owns the passed tip from here on. Only
    // the text is carried over to the new tip.
    m_tooltip = tip->GetTip();
    delete tip;
    wxButton::DoSetToolTip(new wxToolTip(gui_utils::Translate(m_tooltip)));
}

// --- VtBitmapButton ----------------------------------------------------------------------

VtBitmapButton::VtBitmapButton(wxWindow* parent, int id, const wxBitmap& bitmap, const wxControl* sibling,
                               const wxPoint& pos, const wxSize& size, long style, const wxValidator& validator,
                               const wxString& name, const wxString& tooltip)
    : wxBitmapButton(parent, id, bitmap, pos, size, style, validator, name), m_tooltip(tooltip), m_sibling(sibling)
{
    Localize(std::string());
}

void VtBitmapButton::Localize(const std::string&)
{
    // The button's own tip, translated; a button made without one ends without a tip, also when
    // a page set one on it meanwhile.
    const wxString tip = gui_utils::Translate(m_tooltip);
    if (tip.empty()) {
        if (GetToolTip())
            UnsetToolTip();
    } else if (GetToolTipText() != tip) {
        SetToolTip(tip);
    }
}

// --- VtCheckBox --------------------------------------------------------------------------

VtCheckBox::VtCheckBox(wxWindow* parent, int id, const wxString& label, const wxPoint& pos, const wxSize& size,
                       long style, const wxValidator& validator, const wxString& name, DetailData* detail,
                       const wxString& suffix)
    : wxCheckBox(parent, id, label, pos, size, style, validator, name), m_label(label), m_detail(detail),
      m_suffix(suffix)
{
    Localize(std::string());
    if (m_detail)
        wxCheckBox::SetValue(m_detail->GetBoolValue());
    BindEvents();
}

void VtCheckBox::BindEvents()
{
    Bind(wxEVT_CHECKBOX, &VtCheckBox::OnCheckBox, this);
}

void VtCheckBox::Localize(const std::string&)
{
    // The suffix is added after the translation, so it is shown as given and is no part of the
    // text looked up.
    SetLabel(gui_utils::Translate(m_label) + m_suffix);
}

void VtCheckBox::Localize()
{
    Localize(std::string());
    if (m_detail)
        wxCheckBox::SetValue(m_detail->GetBoolValue());
}

void VtCheckBox::TransferDetailToWindow()
{
    // The qualified call goes past VtEnablingGroup::SetValue, so loading from the detail neither
    // writes back to it nor switches the group's members.
    if (m_detail)
        wxCheckBox::SetValue(m_detail->GetBoolValue());
}

void VtCheckBox::SetDetailValue(bool value) const
{
    // Unlike a click, this leaves the detail's changed mark alone.
    if (m_detail)
        m_detail->SetValue(value);
}

void VtCheckBox::SetFontWeight(wxFontWeight weight)
{
    wxFont font = GetFont();
    font.SetWeight(weight);
    SetFont(font);
}

void VtCheckBox::OnCheckBox(wxCommandEvent& event)
{
    gui_utils::GuardHandler("VtCheckBox::OnCheckBox", [&] {
        // Unqualified on purpose of dispatch: SetValue is virtual, and for a VtEnablingGroup it
        // also switches the members.
        SetValue(event.IsChecked());
        if (m_detail) {
            m_detail->SetValue(IsChecked());
            m_detail->SetChanged(true);
        }
        events::SendEvent(this, vtCHANGE_EVENT, GetId(), 0, wxString());
    });
    event.Skip();
}

// --- VtEnablingGroup ---------------------------------------------------------------------

VtEnablingGroup::VtEnablingGroup(wxWindow* parent, int id, const wxString& label, const wxPoint& pos,
                                 const wxSize& size, long style, const wxValidator& validator, const wxString& name,
                                 DetailData* detail, const wxString& suffix)
    : VtCheckBox(parent, id, label, pos, size, style, validator, name, detail, suffix)
{
    // The toolkit runs the handler bound last first, so this one comes before the one bound by
    // VtCheckBox; its Skip passes the event on.
    Bind(wxEVT_CHECKBOX, &VtEnablingGroup::OnCheckBox, this);
}

void VtEnablingGroup::Add(wxWindow* window)
{
    if (!window)
        return;
    // A new member takes on the box's present state at once. Only the pointer is kept and nothing
    // here removes it, so the window must outlive its use by the group.
    window->Enable(IsChecked());
    m_members.push_back(window);
}

void VtEnablingGroup::EnableMembers(bool enable)
{
    for (wxWindow* w : m_members)
        w->Enable(enable);
}

void VtEnablingGroup::SetValue(bool checked)
{
    EnableMembers(checked);
    SetDetailValue(checked);
    wxCheckBox::SetValue(checked);
}

void VtEnablingGroup::OnCheckBox(wxCommandEvent& event)
{
    EnableMembers(event.IsChecked());
    event.Skip();
}
