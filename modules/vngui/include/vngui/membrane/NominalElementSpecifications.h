#pragma once
// The dialog "Nominal element specifications" of one element group of a vessel configuration:
// the nine nominal data the catalogue holds for the group's element type, each of which the user
// may replace for that group alone. The replacements travel as one text of entries
// "key=value;" (ISO units, "." as decimal separator); neither the catalogue nor the project is
// changed by the dialog.

#include <wx/dialog.h>
#include <wx/intl.h>

#include <array>
#include <string>

class VtTextCtrl;
class wxButton;
class wxCheckBox;
class wxStaticText;
class wxTextCtrl;

class NominalElementSpecifications : public wxDialog {
public:
    static constexpr int kRows = 9;

    // `moduleType` and `elementType` name the catalogue settings; `modification` is the group's
    // current text (empty: nothing replaced); values are shown in `unitSystem`. The dialog takes
    // the size of its contents, whatever `size` asks.
    NominalElementSpecifications(const std::string& moduleType, const wxString& elementType,
                                 const wxString& modification, const wxString& unitSystem, wxWindow* parent,
                                 int id = 10000,
                                 const wxString& title = wxGetTranslation(wxString("Nominal element specifications")),
                                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                                 long style = wxCAPTION | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    // Made by name: no window until the owner builds one.
    NominalElementSpecifications() = default;

    // After Apply: the entries of the marked rows, in row order; empty when no row differs.
    const wxString& GetModification() const { return m_modification; }

    // The rows' keys in order (the catalogue setting names and the keys of the text).
    static const std::array<const char*, kRows>& Keys();

private:
    struct Row {
        const char* label;
        const char* key;
        const char* quantity; // converted with the unit system, or null
        const char* fixedUnit;
        double base = 0.0;    // display units
        double current = 0.0; // display units
        wxCheckBox* mark = nullptr;
        wxStaticText* labelText = nullptr;
        VtTextCtrl* field = nullptr;
        wxStaticText* unitText = nullptr;
    };

    // The element type field, every row's controls and the three buttons.
    void ClearControls();
    void CreateControls();
    void LoadNominalValues();
    void ReadModifiedValues();
    void MarkChangedRows();
    // The text rebuilt from the marked rows, in row order, values in ISO units.
    void WriteModifiedValues();
    void AppendModifiedValue(const char* key, double value);
    void OnValueEntered(wxCommandEvent& event);
    void OnReset(wxCommandEvent& event);
    void OnApply(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    std::string m_moduleType;
    wxString m_elementType;
    wxString m_modification;
    std::string m_unitSystem;
    std::array<Row, kRows> m_rows;
    wxTextCtrl* m_elementTypeCtrl = nullptr;
    wxButton* m_resetButton = nullptr;
    wxButton* m_applyButton = nullptr;
    wxButton* m_cancelButton = nullptr;
    wxDECLARE_EVENT_TABLE();
};

// The dialog as the closed-circuit module opens it: the closed-circuit catalogue's nominal data.
class VOZINominalElementSpecifications : public NominalElementSpecifications {
public:
    VOZINominalElementSpecifications() = default;
    VOZINominalElementSpecifications(const wxString& elementType, const wxString& modification,
                                     const wxString& unitSystem, wxWindow* parent, int id, const wxString& title,
                                     const wxPoint& pos, const wxSize& size, long style)
        : NominalElementSpecifications("VOZI", elementType, modification, unitSystem, parent, id, title, pos, size,
                                       style)
    {
    }

private:
    wxDECLARE_DYNAMIC_CLASS(VOZINominalElementSpecifications);
};
