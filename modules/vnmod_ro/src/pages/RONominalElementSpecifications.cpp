/*
 * Lets the user tick nominal element values and turns the ticked ones into a text of key=value;
 * pairs in ISO units. SetValues supplies the unit system and the values, the validators carry them
 * between the fields and m_values, and Apply reads the fields, builds the text, closes the dialog
 * and notifies the project window. The static table, the row controls and the value arrays share
 * one index, so their order must agree. Reset returns to the values last given to SetValues.
 */
#include "RONominalElementSpecifications.h"

#include "ROPageSupport.h"

#include <vncore/NumberConverter.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

using namespace ropages;

namespace {

// A row has either a quantity or a fixed unit, and the other pointer is null. The key serves both
// as control name and as name in the override text.
struct RowDefinition {
    const char* text;
    const char* key;
    const char* quantity; // converted into ISO units with the unit system, or null
    const char* fixedUnit;
};

// The order is a contract with the callers of SetValues, whose array is read by the same index:
// element 0 is the area, element 8 the pressure-drop power.
const RowDefinition kRows[RONominalElementSpecifications::kRowCount] = {
    {"Nominal membrane area", "nom.membrane.area", "m2", nullptr},
    {"Nominal salt rejection", "nom.salt.rejection", nullptr, "[%]"},
    {"Nominal feed pressure", "nom.pressure.feed", "kPa", nullptr},
    {"Nominal feed salinity", "nom.salinity.feed", nullptr, "[ppm]"},
    {"Nominal recovery rate", "nom.recovery.rate", nullptr, "[%]"},
    {"Nominal temperature", "nom.temperature", "\xC2\xB0" "C", nullptr},
    {"Nominal permeate flow", "nom.flow.perm", "m3/d", nullptr},
    {"Pressure-drop factor", "dp.factor", nullptr, "[-]"},
    {"Pressure-drop power", "dp.power", nullptr, "[-]"},
};

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(RONominalElementSpecifications, wxDialog);

// wxDialog turns Escape and the close box into a click on wxID_CANCEL, so these also end in
// OnCancelClick.
wxBEGIN_EVENT_TABLE(RONominalElementSpecifications, wxDialog)
    EVT_BUTTON(wxID_RESET, RONominalElementSpecifications::OnResetClick)
    EVT_BUTTON(wxID_APPLY, RONominalElementSpecifications::OnApplyClick)
    EVT_BUTTON(wxID_CANCEL, RONominalElementSpecifications::OnCancelClick)
wxEND_EVENT_TABLE()

RONominalElementSpecifications::RONominalElementSpecifications()
    : m_notification(std::make_unique<events::WindowNotification>(this, kProjectWindowId))
{
    ClearControls();
}

RONominalElementSpecifications::RONominalElementSpecifications(wxWindow* parent, wxWindowID id)
    : RONominalElementSpecifications()
{
    Create(parent, id);
}

RONominalElementSpecifications::~RONominalElementSpecifications() = default;

void RONominalElementSpecifications::ClearControls()
{
    // Null pointers mark controls not created yet; the loops over the rows test for them.
    m_rows.fill(RowControls{});
}

bool RONominalElementSpecifications::Create(wxWindow* parent, wxWindowID id)
{
    if (!wxDialog::Create(parent, id, Tr("Nominal element specifications"), wxDefaultPosition, wxDefaultSize,
                          wxCAPTION | wxCLOSE_BOX | wxTAB_TRAVERSAL))
        return false;
    // The receiver is only known once the dialog has its parent.
    m_notification = std::make_unique<events::WindowNotification>(this, kProjectWindowId);
    CreateControls();
    Centre(wxBOTH);
    return true;
}

void RONominalElementSpecifications::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* grid = new wxFlexGridSizer(3, 0, 0);
    const int width = TextWidth(this, "0.123456789");
    for (int i = 0; i < kRowCount; ++i) {
        RowControls& row = m_rows[static_cast<std::size_t>(i)];
        const RowDefinition& def = kRows[i];
        row.check = new wxCheckBox(this, wxID_ANY, Tr(def.text));
        row.check->SetName(def.key);
        grid->Add(row.check, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        row.value = InputField(this, wxID_ANY, width);
        row.value->SetName(def.key);
        // Bound to the address of one array element, so SetValues and Reset only have to assign
        // m_values and transfer.
        row.value->SetValidator(
            DoubleValidator(&m_values[static_cast<std::size_t>(i)], Significant, 6, 0, 0.0, 0.0, 0.0));
        grid->Add(row.value, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP, 3);
        row.unit = new wxStaticText(this, wxID_STATIC, wxEmptyString);
        grid->Add(row.unit, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    }
    top->Add(grid, 0, wxALL, 3);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_RESET, Tr("Reset")), 0, wxALL, 3);
    buttons->Add(new wxButton(this, wxID_APPLY, Tr("Apply")), 0, wxALL, 3);
    buttons->Add(new wxButton(this, wxID_CANCEL, Tr("Cancel")), 0, wxALL, 3);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 3);
    // Fills the unit texts, created empty above, before the final size is worked out.
    UpdateUnitLabels();
    TransferDataToWindow();
    top->SetSizeHints(this);
}

void RONominalElementSpecifications::UpdateUnitLabels()
{
    for (int i = 0; i < kRowCount; ++i) {
        wxStaticText* unit = m_rows[static_cast<std::size_t>(i)].unit;
        if (!unit)
            continue;
        const RowDefinition& def = kRows[i];
        // Three cases: a quantity with a unit system shows that system's unit, a quantity without
        // one shows nothing because its fixedUnit is null, and the other rows show their fixed
        // text, such as [-] for the pressure-drop factor.
        unit->SetLabel(def.quantity && !m_unitSystem.empty() ? wxString::FromUTF8(UnitSystemManager::GetUnit(
                                          std::string(def.quantity), m_unitSystem.utf8_string(), true))
                                    : wxString(def.fixedUnit ? def.fixedUnit : ""));
    }
    // The new unit texts may be wider or narrower, so the dialog is fitted again.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
}

void RONominalElementSpecifications::SetValues(const wxString& unitSystem,
                                               const std::array<double, kRowCount>& values)
{
    m_unitSystem = unitSystem;
    m_values = values;
    // The copy Reset goes back to; editing and Apply leave it alone. The values are expected in
    // the units of the given system, since BuildOverrideText converts from them. The ticks are not
    // changed here.
    m_saved = values;
    UpdateUnitLabels();
    TransferDataToWindow();
}

void RONominalElementSpecifications::BuildOverrideText()
{
    // Starting empty keeps a second Apply from adding to the first one's text. With no row ticked
    // the text stays empty.
    m_overrideText.clear();
    for (int i = 0; i < kRowCount; ++i) {
        const RowControls& row = m_rows[static_cast<std::size_t>(i)];
        if (!row.check || !row.check->GetValue())
            continue;
        const RowDefinition& def = kRows[i];
        double value = m_values[static_cast<std::size_t>(i)];
        // Without a unit system the values are taken as ISO values already: an unknown system
        // name would otherwise abort the conversion.
        if (def.quantity && !m_unitSystem.empty())
            value = UnitSystemManager::ToISO(std::string(def.quantity), m_unitSystem.utf8_string(), value);
        // Ticking both pressure-drop rows gives dp.factor=...;dp.power=...; in table order. These
        // two have no quantity and go in unconverted.
        AppendOverride(def.key, value);
    }
}

void RONominalElementSpecifications::AppendOverride(const wxString& key, double value)
{
    // Fixed separators: the calculation reads the text whatever the user's locale.
    static const NumberConverter converter(true, '.', ',');
    // Each pair ends with its own semicolon, the last one too, so no case is needed for the first
    // or last entry.
    m_overrideText << key << "=" << wxString::FromUTF8(converter.FormatScientific(value, 16)) << ";";
}

void RONominalElementSpecifications::OnApplyClick(wxCommandEvent&)
{
    gui_utils::GuardHandler("RONominalElementSpecifications::OnApplyClick", [&] {
        // Must come before BuildOverrideText, which reads m_values and not the fields.
        TransferDataFromWindow();
        BuildOverrideText();
        Finish(wxID_APPLY);
        // Sent last, when the override text and the return code are both in place for whoever
        // reacts to it.
        NotifyChange(*m_notification);
    });
}

void RONominalElementSpecifications::OnResetClick(wxCommandEvent&)
{
    gui_utils::GuardHandler("RONominalElementSpecifications::OnResetClick", [&] {
        // The fields change only with the transfer below; assigning m_values alone would leave the
        // old text on screen. Unlike Apply, the dialog stays open, but the project window is
        // notified just the same.
        m_values = m_saved;
        for (RowControls& row : m_rows)
            if (row.check)
                row.check->SetValue(false);
        TransferDataToWindow();
        NotifyChange(*m_notification);
    });
}

void RONominalElementSpecifications::Finish(int code)
{
    // Shown without a modal loop, the dialog still tells its caller how it was left.
    SetReturnCode(code);
    // Ends the modal loop if there is one and otherwise hides the window. The dialog object lives
    // on, so OnApplyClick can still use its notification.
    EndDialog(code);
}

void RONominalElementSpecifications::OnCancelClick(wxCommandEvent&)
{
    // Reads nothing from the fields and sends no notification, so m_values and the override text
    // stay as they were.
    Finish(wxID_CANCEL);
}
