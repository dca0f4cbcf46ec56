/*
 * A panel that offers three ways of regeneration as radio buttons and neutralization as a check
 * box, and writes the user's choices into two project details. Both constructors store the details
 * and window ids and then build the controls from kModes. The handlers write to the detail that
 * belongs to their control, and either detail may be null, in which case the panel still works but
 * stores nothing for it.
 */
#include <vngui/iex/MBRegenerationType.h>

#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/VtButton.h>
#include <vngui/controls/VtOptionCheckBox.h>
#include <vngui/controls/VtStaticText.h>

#include <wx/statbox.h>
#include <wx/statline.h>

namespace {

// The id is a pointer to a member of WindowIds, not a number, so one constant table serves panels
// with different ids.
struct Mode {
    int MBRegenerationType::WindowIds::*id;
    const char* label;
    const char* value;
};

// The values are the texts stored in the detail. OnRegenerationType spells them out again, so a
// change here has to be made there too.
constexpr Mode kModes[] = {
    {&MBRegenerationType::WindowIds::parallel, "Parallel", "parallel"},
    {&MBRegenerationType::WindowIds::serialAcidFirst, "Serial (1. acid / 2. caustic)", "serial1"},
    {&MBRegenerationType::WindowIds::serialCausticFirst, "Serial (1. caustic / 2. acid)", "serial2"},
};

} // namespace

MBRegenerationType::MBRegenerationType(DetailData* neutralization, DetailData* regenerationType, wxWindow* parent,
                                       int id, const wxPoint& pos, const wxSize& size, long style,
                                       const wxString& name)
    : wxPanel(parent, id, pos, size, style, name), m_neutralization(neutralization),
      m_regenerationType(regenerationType)
{
    CreateControls();
}

// Takes the caller's window ids. They are set in the initializer list because CreateControls
// already reads them.
MBRegenerationType::MBRegenerationType(DetailData* neutralization, DetailData* regenerationType, wxWindow* parent,
                                       const WindowIds& ids)
    : wxPanel(parent, wxID_ANY), m_ids(ids), m_neutralization(neutralization), m_regenerationType(regenerationType)
{
    CreateControls();
}

void MBRegenerationType::CreateControls()
{
    auto* box = new VtStaticBoxSizer(wxHORIZONTAL, this, "Regeneration type");
    LocalizeableCtrl::Add(m_localizeableCtrls, box);
    // A null detail gives an empty text, which matches none of the modes.
    const wxString current = m_regenerationType ? m_regenerationType->GetStringValue() : wxString();
    for (const Mode& mode : kModes) {
        // With ids.*id the button gets this panel's own id for the mode, the same one the handler
        // compares with.
        auto* button = new VtRadioButton(box->GetStaticBox(), m_ids.*mode.id, mode.label);
        button->SetValue(current == mode.value);
        box->Add(button, 0, wxEXPAND | wxALL, 3);
        button->Bind(wxEVT_RADIOBUTTON, &MBRegenerationType::OnRegenerationType, this);
        LocalizeableCtrl::Add(m_localizeableCtrls, button);
    }
    box->Add(new wxStaticLine(box->GetStaticBox(), ID_LINE, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
             wxEXPAND | wxLEFT | wxRIGHT, 3);
    auto* check = new VtCheckBox(box->GetStaticBox(), m_ids.neutralization, "Neutralization", wxDefaultPosition,
                                 wxDefaultSize, wxCHK_2STATE | wxALIGN_RIGHT, wxDefaultValidator, wxCheckBoxNameStr,
                                 nullptr, ":");
    LocalizeableCtrl::Add(m_localizeableCtrls, check);
    check->SetValue(true);
    check->Bind(wxEVT_CHECKBOX, &MBRegenerationType::OnNeutralization, this);
    box->Add(check, 0, wxEXPAND | wxALL, 3);
    SetSizerAndFit(box);
}

// Finds the mode by the button's id; any id other than the first two counts as "serial2". Choosing
// the acid first button stores "serial1".
void MBRegenerationType::OnRegenerationType(wxCommandEvent& event)
{
    gui_utils::GuardHandler("MBRegenerationType::OnRegenerationType", [&] {
        const char* value = event.GetId() == m_ids.parallel            ? "parallel"
                            : event.GetId() == m_ids.serialAcidFirst ? "serial1"
                                                                     : "serial2";
        if (m_regenerationType)
            m_regenerationType->SetValue(wxString(value));
        // Sent after the detail is set, so a receiver already finds the new value there.
        events::SendEvent(this, vtCHANGE_EVENT, -1, 0, wxString());
    });
    // Skipping lets handlers further up see the event as well.
    event.Skip();
}

void MBRegenerationType::OnNeutralization(wxCommandEvent& event)
{
    gui_utils::GuardHandler("MBRegenerationType::OnNeutralization", [&] {
        // The state comes from the event, so the check box need not be kept as a member.
        if (m_neutralization)
            m_neutralization->SetValue(event.IsChecked());
    });
    event.Skip();
}

// Reaches the box, the radio buttons and the check box through the list CreateControls filled; a
// new control with a text has to be added to that list.
void MBRegenerationType::Localize(const std::string& unitSystem)
{
    LocalizeableCtrl::LocalizeAll(m_localizeableCtrls, unitSystem);
}
