/*
 * Shows the nominal values of an element type in a dialog and keeps the user's changes as one text
 * of "key=value;" entries. The catalogue value of each row is loaded first, the entries of the
 * given text are laid over it, and the result goes to the fields. Rows hold their figures in the
 * displayed unit system, while the catalogue and the text hold ISO units, so values are converted
 * on the way in and out. The check mark of a row decides whether Apply writes it; Cancel leaves
 * the text alone.
 */
#include <vngui/membrane/NominalElementSpecifications.h>

#include <vncore/NumberConverter.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vnproject/Settings.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

// The English text is itself the key of the translation and comes back unchanged where there is
// none.
wxString Tr(const char* text)
{
    return wxGetTranslation(wxString::FromUTF8(text));
}

// The text is the same in every language: "." as decimal separator, "," as group separator.
const NumberConverter& TextNumbers()
{
    static const NumberConverter converter(false, '.', ',');
    return converter;
}

} // namespace

// The constructor pairs these keys with labels and units by index, so a change of order here must
// be made there too. The same keys name the catalogue settings and the entries of the modification
// text, so a renamed key no longer finds its value in texts written before.
const std::array<const char*, NominalElementSpecifications::kRows>& NominalElementSpecifications::Keys()
{
    static const std::array<const char*, kRows> keys = {"nom.membrane.area", "nom.salt.rejection", "nom.pressure.feed",
                                                        "nom.salinity.feed", "nom.recovery.rate",  "nom.temperature",
                                                        "nom.flow.perm",     "dp.factor",          "dp.power"};
    return keys;
}

wxIMPLEMENT_DYNAMIC_CLASS(VOZINominalElementSpecifications, wxDialog);

// Enter in a field is not listed here, because the fields get their ids at run time;
// CreateControls binds them one by one.
wxBEGIN_EVENT_TABLE(NominalElementSpecifications, wxDialog)
    EVT_BUTTON(wxID_RESET, NominalElementSpecifications::OnReset)
    EVT_BUTTON(wxID_APPLY, NominalElementSpecifications::OnApply)
    EVT_BUTTON(wxID_CANCEL, NominalElementSpecifications::OnCancel)
wxEND_EVENT_TABLE()

NominalElementSpecifications::NominalElementSpecifications(const std::string& moduleType, const wxString& elementType,
                                                           const wxString& modification, const wxString& unitSystem,
                                                           wxWindow* parent, int id, const wxString& title,
                                                           const wxPoint& pos, const wxSize& size, long style)
    : m_moduleType(moduleType), m_elementType(elementType), m_modification(modification),
      m_unitSystem(unitSystem.utf8_string())
{
    // Each row has either a quantity, whose figure is converted and whose unit follows the unit
    // system, or a fixed unit shown as it stands. The degree sign and the "C" are separate
    // literals because C is a hexadecimal digit: written together, the escape would run on and
    // take it in.
    const Row rows[kRows] = {{"Nominal membrane area", Keys()[0], "m2", nullptr},
                             {"Nominal salt rejection", Keys()[1], nullptr, "[%]"},
                             {"Nominal feed pressure", Keys()[2], "kPa", nullptr},
                             {"Nominal feed salinity", Keys()[3], nullptr, "[ppm]"},
                             {"Nominal recovery rate", Keys()[4], nullptr, "[%]"},
                             {"Nominal temperature", Keys()[5], "\xC2\xB0" "C", nullptr},
                             {"Nominal permeate flow", Keys()[6], "m3/d", nullptr},
                             {"Pressure drop factor", Keys()[7], nullptr, "[-]"},
                             {"Pressure drop power", Keys()[8], nullptr, "[-]"}};
    for (int i = 0; i < kRows; ++i)
        m_rows[static_cast<std::size_t>(i)] = rows[i];
    ClearControls();
    // Keeps command events of the controls from climbing on to the parent window's handlers.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    Create(parent, id, title, pos, size, style);
    CreateControls();
    // Fits the dialog to its contents and makes that its least size, so CreateControls must have
    // set the sizer by now.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

// Only forgets the pointers; the windows belong to the dialog and are destroyed with it. Values
// and text stay.
void NominalElementSpecifications::ClearControls()
{
    m_elementTypeCtrl = nullptr;
    for (Row& row : m_rows) {
        row.mark = nullptr;
        row.labelText = nullptr;
        row.field = nullptr;
        row.unitText = nullptr;
    }
    m_resetButton = m_applyButton = m_cancelButton = nullptr;
}

void NominalElementSpecifications::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    outer->Add(columns, 0, wxALL, 3);
    auto* left = new wxBoxSizer(wxVERTICAL);
    columns->Add(left, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    auto* baseRow = new wxBoxSizer(wxHORIZONTAL);
    baseRow->Add(new wxStaticText(this, wxID_STATIC, Tr("Based on element type")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                 3);
    m_elementTypeCtrl = new wxTextCtrl(this, wxID_ANY, m_elementType, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    baseRow->Add(m_elementTypeCtrl, 1, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    left->Add(baseRow, 0, wxEXPAND | wxALL, 3);
    int width = 0;
    {
        // A passing field, made only to measure text and destroyed at the end of this block. The
        // width is that of the eleven characters "0.123456789" less one "0", plus 16 pixels.
        wxTextCtrl probe(this, wxID_ANY);
        width = probe.GetTextExtent("0.123456789").x - probe.GetTextExtent("0").x + 16;
        probe.Hide();
    }
    auto* grid = new wxFlexGridSizer(4, 0, 0);
    // The loop must take the rows by reference: the validator is given the address of row.current,
    // and a copy would be gone after the pass.
    for (Row& row : m_rows) {
        // The mark says whether the row differs from the catalogue; the user does not set it.
        row.mark = new wxCheckBox(this, wxID_ANY, wxEmptyString);
        row.mark->Disable();
        grid->Add(row.mark, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        row.labelText = new wxStaticText(this, wxID_STATIC, Tr(row.label));
        grid->Add(row.labelText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        row.field = new VtTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(width, -1),
                                   wxTE_RIGHT | wxTE_PROCESS_ENTER);
        row.field->SetName(row.key);
        row.field->SetBackgroundColour(wxColour(255, 248, 208));
        // Below 0 becomes 0; the maximum is not enforced.
        row.field->SetValidator(DoubleValidator(&row.current, Significant, 6, 1 | 16, 0.0, 999999.0, 0.0));
        grid->Add(row.field, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP, 3);
        wxString unit = row.fixedUnit ? wxString(row.fixedUnit) : wxString();
        if (row.quantity)
            unit = wxString::FromUTF8(UnitSystemManager::GetUnit(row.quantity, m_unitSystem, true));
        row.unitText = new wxStaticText(this, wxID_STATIC, unit);
        grid->Add(row.unitText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        Bind(wxEVT_TEXT_ENTER, &NominalElementSpecifications::OnValueEntered, this, row.field->GetId());
    }
    left->Add(grid, 0, wxEXPAND | wxALL, 4);
    auto* noteRow = new wxBoxSizer(wxHORIZONTAL);
    noteRow->Add(new wxStaticText(this, wxID_STATIC, "*) " + Tr("Modified values are flagged with a check mark.")));
    left->Add(noteRow, 0, wxEXPAND | wxALL, 3);
    auto* right = new wxBoxSizer(wxVERTICAL);
    columns->Add(right, 0, wxEXPAND | wxALL, 3);
    m_resetButton = new wxButton(this, wxID_RESET, Tr("Reset"));
    m_resetButton->SetToolTip(Tr("Reset to nominal specifications of base element type"));
    right->Add(m_resetButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
    right->Add(5, 5, 1);
    m_applyButton = new wxButton(this, wxID_APPLY, Tr("Apply"));
    m_applyButton->SetToolTip(Tr("Apply the modified nominal specifications"));
    right->Add(m_applyButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
    right->Add(5, 5, 0);
    m_cancelButton = new wxButton(this, wxID_CANCEL, Tr("Cancel"));
    right->Add(m_cancelButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
    // The order matters: ReadModifiedValues starts from the loaded base values and sets marks that
    // must exist already, and only then are there figures to show.
    LoadNominalValues();
    ReadModifiedValues();
    TransferDataToWindow();
}

// Leaves row.base in displayed units, ready to be compared with what the user types. Rows without
// a quantity, such as the percentages, are taken as they are. An exception from here leaves
// through CreateControls and the constructor, so no dialog comes about.
void NominalElementSpecifications::LoadNominalValues()
{
    for (Row& row : m_rows) {
        const DetailData setting = Settings::GetSetting(m_moduleType, row.key, "-", m_elementType.utf8_string(), "-");
        // A setting the catalogue lacks is no nominal value of the element type: the failure
        // goes to the caller instead of showing as the figure 0.
        if (!setting.IsOk())
            throw std::runtime_error("The master data hold no setting \"" + std::string(row.key) + "\" of module " +
                                     m_moduleType + " for element type \"" + m_elementType.utf8_string() + "\".");
        row.base = setting.GetDoubleValue();
        if (row.quantity)
            row.base = UnitSystemManager::FromISO(row.quantity, m_unitSystem, row.base);
    }
}

// Every row first falls back to its catalogue value, so a row the text does not name shows that.
// For "dp.factor=1.5;dp.power=2;" two rows are changed and marked, and the empty piece after the
// last ";" matches no key. If a key comes twice, the later readable entry wins.
void NominalElementSpecifications::ReadModifiedValues()
{
    for (Row& row : m_rows) {
        row.mark->SetValue(false);
        row.current = row.base;
    }
    // Entries with a key the dialog does not show, or a value that is no number, are skipped.
    wxStringTokenizer entries(m_modification, ";", wxTOKEN_RET_EMPTY_ALL);
    while (entries.HasMoreTokens()) {
        const wxString entry = entries.GetNextToken();
        const wxString key = entry.BeforeFirst('=');
        wxString text = entry.Contains("=") ? entry.AfterFirst('=') : wxString();
        // Group separators are dropped before parsing: "1,200.5" is read as "1200.5".
        text.Replace(",", "");
        double value = 0.0;
        if (!TextNumbers().TryParseDouble(text.utf8_string(), value))
            continue;
        for (Row& row : m_rows) {
            if (key != row.key)
                continue;
            // The text holds ISO units, the row displayed ones; WriteModifiedValues converts back.
            row.current = row.quantity ? UnitSystemManager::FromISO(row.quantity, m_unitSystem, value) : value;
            // Marked even if the value equals the base, since the text named it.
            row.mark->SetValue(true);
        }
    }
}

// Compares by relative difference, so that small rounding does not count as a change. With a base
// of 40, a value of 40.00001 differs by 2.5e-7 and stays unmarked, while 40.001 differs by 2.5e-5
// and is marked.
void NominalElementSpecifications::MarkChangedRows()
{
    for (Row& row : m_rows) {
        // A base of 0 has no relative difference: any other value differs.
        const bool changed = row.base != 0.0 ? std::fabs(row.current - row.base) / std::fabs(row.base) >= 1e-6
                                             : row.current != 0.0;
        row.mark->SetValue(changed);
    }
}

void NominalElementSpecifications::OnValueEntered(wxCommandEvent&)
{
    gui_utils::GuardHandler("NominalElementSpecifications::OnValueEntered", [&] {
        // The values are read into the rows and written back, so that the fields show what was
        // really taken over, for instance 0 for a negative entry. All rows are then compared, not
        // just the one entered.
        TransferDataFromWindow();
        TransferDataToWindow();
        MarkChangedRows();
    });
}

void NominalElementSpecifications::OnReset(wxCommandEvent&)
{
    gui_utils::GuardHandler("NominalElementSpecifications::OnReset", [&] {
        // Goes back to the values loaded at the start without asking the catalogue again. The text
        // changes only on Apply, which then finds no marks and leaves it empty.
        for (Row& row : m_rows) {
            row.current = row.base;
            row.mark->SetValue(false);
        }
        TransferDataToWindow();
    });
}

void NominalElementSpecifications::OnApply(wxCommandEvent&)
{
    gui_utils::GuardHandler("NominalElementSpecifications::OnApply", [&] {
        // Brings the fields into row.current, from which the text is built. That must be done
        // before EndModal, as the caller goes on from there.
        TransferDataFromWindow();
        // The marks alone decide what is written: a field left after typing has compared its row
        // already (its validator sends Enter), and a row given marked stays written as given.
        WriteModifiedValues();
        EndModal(wxID_APPLY);
    });
}

// Builds the text anew instead of editing it, so entries whose key the dialog does not know are
// dropped. With no row marked the text is empty.
void NominalElementSpecifications::WriteModifiedValues()
{
    m_modification.clear();
    for (const Row& row : m_rows) {
        if (!row.mark->GetValue())
            continue;
        AppendModifiedValue(row.key, row.quantity ? UnitSystemManager::ToISO(row.quantity, m_unitSystem, row.current)
                                                  : row.current);
    }
}

// Every entry ends with its own ";", so entries can be joined without regard to what stands before
// them. The number has "." as its decimal separator whatever the language, as ReadModifiedValues
// expects.
void NominalElementSpecifications::AppendModifiedValue(const char* key, double value)
{
    // Exponent notation keeps every digit the calculation reads back.
    m_modification += wxString(key) + "=" + wxString::FromUTF8(TextNumbers().FormatScientific(value, 16)) + ";";
}

void NominalElementSpecifications::OnCancel(wxCommandEvent&)
{
    // The caller keeps the group's text as it was.
    EndModal(wxID_CANCEL);
}
