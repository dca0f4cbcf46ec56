/*
 * Runs a dialog that edits a copy of an element record next to a disabled column with the base
 * record's values. A table of rows ties record fields to quantities, ranges and controls; layout,
 * conversion, validation and marking loop over it. EditSpecification converts its ISO records to
 * display units, binds the validators, fills the window, runs the modal loop and converts back.
 * Meanwhile m_edited and m_baseDisplay hold display units and m_base stays in ISO, so comparing or
 * resetting needs a conversion.
 */
#include "ROElementEditor.h"

#include "ROPageSupport.h"

#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

#include <cmath>
#include <limits>

using namespace ropages;

ROElementEditor::ROElementEditor(const wxString& unitSystem, wxWindow* parent, wxWindowID id, const wxString& title,
                                 const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style),
      m_unitSystem(unitSystem.utf8_string())
{
    using S = ROElementSpecification;
    // The limits are in the ISO unit of the third column, and SetValidators converts them for
    // display. The zero pair of the permeate flow never serves as a range: SetValidators replaces
    // it by element size or drops the validator. The degree sign is split from the C because a hex
    // escape would take that letter as another digit.
    m_rows = {{"Nominal membrane area", &S::nominalArea, "m2", nullptr, 5, 1.0, 100.0},
              {"Nominal salt rejection", &S::nominalSaltRejection, nullptr, "[%]", 5, 85.0, 99.9},
              {"Nominal feed pressure", &S::nominalFeedPressure, "kPa", nullptr, 5, 1.0, 10000.0},
              {"Nominal feed salinity", &S::nominalFeedSalinity, nullptr, "[ppm]", 5, 1.0, 50000.0},
              {"Nominal recovery rate", &S::nominalRecovery, nullptr, "[%]", 3, 1.0, 99.9},
              {"Nominal temperature", &S::nominalTemperature, "\xC2\xB0" "C", nullptr, 4, 1.0, 100.0},
              {"Nominal permeate flow", &S::nominalPermeateFlow, "m3/d", nullptr, 5, 0.0, 0.0},
              {"pH", &S::nominalPh, nullptr, "[-]", 3, 0.0, 14.0}};
    CreateControls();
    BindEvents();
}

void ROElementEditor::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* baseRow = new wxBoxSizer(wxHORIZONTAL);
    baseRow->Add(Label(this, Tr("Based on element type")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    auto* baseName = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(200, -1), wxTE_READONLY);
    baseName->SetValidator(wxGenericValidator(&m_baseName));
    baseRow->Add(baseName, 1, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    top->Add(baseRow, 0, wxEXPAND | wxALL, 3);
    // Four columns: label, edited value, base value, unit. A row must add exactly four cells, or
    // the ones after it shift.
    auto* grid = new wxFlexGridSizer(4, 0, 0);
    // The field padding of both measures cancels: a value field as wide as ".123456789".
    const int width = GetValueFieldWidth();
    for (Row& row : m_rows) {
        row.label = new wxStaticText(this, wxID_STATIC, Tr(row.text));
        grid->Add(row.label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        row.edit = InputField(this, wxID_ANY, width);
        row.edit->SetName(row.text);
        grid->Add(row.edit, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP, 3);
        row.base = InputField(this, wxID_ANY, width);
        row.base->Disable();
        grid->Add(row.base, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP, 3);
        // fixedUnit is null wherever a quantity is set, so it may be turned into a string only for
        // the other rows.
        const wxString unit = row.quantity ? wxString::FromUTF8(UnitSystemManager::GetUnit(std::string(row.quantity),
                                                                                         m_unitSystem, true))
                                           : wxString(row.fixedUnit);
        grid->Add(new wxStaticText(this, wxID_STATIC, unit), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    }
    top->Add(grid, 0, wxALL, 3);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    const std::tuple<int, const char*, const char*> defs[] = {
        {wxID_RESET, "Reset", "Reset to nominal specifications of base element type"},
        {wxID_APPLY, "Apply", "Apply the modified nominal specifications"},
        {wxID_CANCEL, "Cancel", "Cancel"}};
    for (const auto& [id, text, tip] : defs) {
        auto* button = new wxButton(this, id, Tr(text));
        button->SetToolTip(Tr(tip));
        buttons->Add(button, 0, wxALL, 3);
    }
    top->Add(buttons, 0, wxALL, 3);
    top->SetSizeHints(this);
}

void ROElementEditor::BindEvents()
{
    // Enter in a value field reaches the dialog by the field's own id.
    for (const Row& row : m_rows)
        Bind(wxEVT_TEXT_ENTER, &ROElementEditor::OnValueEnter, this, row.edit->GetId());
    Bind(wxEVT_BUTTON, &ROElementEditor::OnResetClick, this, wxID_RESET);
    Bind(wxEVT_BUTTON, &ROElementEditor::OnApplyClick, this, wxID_APPLY);
    Bind(wxEVT_BUTTON, &ROElementEditor::OnCancelClick, this, wxID_CANCEL);
}

int ROElementEditor::GetValueFieldWidth()
{
    return TextWidth(this, "0.123456789") - TextWidth(this, "0");
}

void ROElementEditor::ConvertValuesFromISO(ROElementSpecification& elementData) const
{
    ConvertValues(elementData, false);
}

void ROElementEditor::ConvertValuesToISO(ROElementSpecification& elementData) const
{
    ConvertValues(elementData, true);
}

void ROElementEditor::ConvertValues(ROElementSpecification& elementData, bool toIso) const
{
    for (const Row& row : m_rows)
        if (row.quantity) {
            // The member pointer picks the field in whichever record is passed. Nothing in the
            // record tells its current units, so callers must pair the two directions; a second
            // conversion the same way would spoil the values unnoticed.
            double& value = elementData.*(row.field);
            value = toIso ? UnitSystemManager::ToISO(std::string(row.quantity), m_unitSystem, value)
                          : UnitSystemManager::FromISO(std::string(row.quantity), m_unitSystem, value);
        }
}

void ROElementEditor::SetValidators()
{
    for (Row& row : m_rows) {
        double minimum = row.minimum, maximum = row.maximum;
        if (row.field == &ROElementSpecification::nominalPermeateFlow) {
            // The permeate-flow range belongs to the element size; an unknown size has none.
            const int size = static_cast<int>(std::lround(m_edited.elementSize));
            // The size is rounded to the nearest whole number first, so 200.6 counts as 201 and
            // gets 20 to 70 m3/d.
            if (size == 201) {
                minimum = 20.0;
                maximum = 70.0;
            } else if (size == 101) {
                minimum = 3.0;
                maximum = 12.0;
            } else {
                // When the dialog is used again for another element, the previous range must not
                // stay behind. Without validators the transfers pass both fields by, and m_edited
                // keeps the flow it was loaded with.
                row.edit->SetValidator(wxDefaultValidator);
                row.base->SetValidator(wxDefaultValidator);
                continue;
            }
        }
        // The fields hold display units, so the limits must as well. In a unit system showing bar,
        // 1 to 10000 kPa would become 0.01 to 100.
        if (row.quantity) {
            minimum = UnitSystemManager::FromISO(std::string(row.quantity), m_unitSystem, minimum);
            maximum = UnitSystemManager::FromISO(std::string(row.quantity), m_unitSystem, maximum);
        }
        // The validators keep addresses inside m_edited and m_baseDisplay, so assigning a new
        // record to these members is enough to change what the next transfer shows.
        row.edit->SetValidator(DoubleValidator(&(m_edited.*(row.field)), Significant, row.precision, 21, minimum,
                                               maximum, 0.0));
        row.base->SetValidator(DoubleValidator(&(m_baseDisplay.*(row.field)), Significant,
                                               row.field == &ROElementSpecification::nominalPh ? 3 : 5, 21, minimum,
                                               maximum, 0.0));
    }
}

int ROElementEditor::EditSpecification(ROElementSpecification& edited, const ROElementSpecification& base)
{
    m_base = base;
    m_baseDisplay = base;
    m_edited = edited;
    ConvertValuesFromISO(m_edited);
    ConvertValuesFromISO(m_baseDisplay);
    m_baseName = wxString::FromUTF8(m_edited.modelName);
    // Must follow the filling of m_edited, whose element size selects the permeate-flow range, and
    // precede the transfer, which works through the validators.
    SetValidators();
    TransferDataToWindow();
    MarkChangedValues();
    const int result = gui_utils::ShowModal(*this) == wxID_APPLY ? wxID_APPLY : wxID_CANCEL;
    if (result == wxID_CANCEL) {
        // Cancel, the close box and Escape hand back the base record.
        m_edited = m_base;
        // The conversion to ISO below runs for both outcomes and expects display units, so the ISO
        // base record is converted here first.
        ConvertValuesFromISO(m_edited);
    }
    ConvertValuesToISO(m_edited);
    ConvertValuesToISO(m_baseDisplay);
    edited = m_edited;
    return result;
}

void ROElementEditor::MarkChangedValues()
{
    // The labels are recoloured together: the dialog is drawn once.
    FreezeShown freeze(this);
    // The comparison runs in ISO on a copy, because the fields are bound to m_edited and need it
    // in display units.
    ROElementSpecification editedIso = m_edited;
    ConvertValuesToISO(editedIso);
    m_edited.edited = false;
    for (Row& row : m_rows) {
        const double a = editedIso.*(row.field);
        const double b = m_base.*(row.field);
        // The tolerance grows with the larger value: at 40 it is about 8.9e-15, just over one step
        // between neighbouring doubles, so a single rounding step from the unit conversion does
        // not mark a row. Two zeros are equal, since 0 <= 0.
        const bool same = std::fabs(a - b) <= std::numeric_limits<double>::epsilon() * std::max(std::fabs(a), std::fabs(b));
        row.label->SetBackgroundColour(same ? wxNullColour : *wxGREEN);
        row.label->Refresh();
        if (!same)
            m_edited.edited = true;
    }
}

void ROElementEditor::OnValueEnter(wxCommandEvent&)
{
    gui_utils::GuardHandler("ROElementEditor::OnValueEnter", [&] {
        // Reading comes first: the other way round, the stored value would overwrite the typed
        // one. Writing back then shows the value in the validator's format.
        TransferDataFromWindow();
        TransferDataToWindow();
        MarkChangedValues();
    });
}

void ROElementEditor::OnResetClick(wxCommandEvent&)
{
    gui_utils::GuardHandler("ROElementEditor::OnResetClick", [&] {
        // Replaces the whole record, not just the listed rows. The dialog stays open.
        m_edited = m_base;
        ConvertValuesFromISO(m_edited);
        TransferDataToWindow();
        MarkChangedValues();
    });
}

void ROElementEditor::OnApplyClick(wxCommandEvent&)
{
    gui_utils::GuardHandler("ROElementEditor::OnApplyClick", [&] {
        // The values remain in display units here; EditSpecification converts them after the loop
        // ends. EndModal is valid only inside a modal loop, so otherwise just the return code is
        // set.
        TransferDataFromWindow();
        if (IsModal())
            EndModal(wxID_APPLY);
        else
            SetReturnCode(wxID_APPLY);
    });
}

void ROElementEditor::OnCancelClick(wxCommandEvent&)
{
    gui_utils::GuardHandler("ROElementEditor::OnCancelClick", [&] {
        m_edited = m_base;
        ConvertValuesFromISO(m_edited);
        if (IsModal())
            EndModal(wxID_CANCEL);
        else
            SetReturnCode(wxID_CANCEL);
    });
}
