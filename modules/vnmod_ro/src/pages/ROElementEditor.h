#pragma once
// The dialog "Nominal element specifications": the nominal values of an element type beside those
// of its base type, changed rows marked, every entry kept inside its range.

#include <vnmod_ro/ROElementSpecification.h>

#include <wx/dialog.h>

#include <vector>

class VtTextCtrl;
class wxStaticText;

class ROElementEditor : public wxDialog {
public:
    ROElementEditor(const wxString& unitSystem, wxWindow* parent, wxWindowID id, const wxString& title,
                    const wxPoint& pos, const wxSize& size, long style);

    // Shows the dialog; both records in ISO units. Returns wxID_APPLY or wxID_CANCEL; `edited`
    // then holds the dialog's record in ISO units (the base record after Cancel).
    int EditSpecification(ROElementSpecification& edited, const ROElementSpecification& base);

    VtTextCtrl* GetValueField(int row) const { return m_rows[static_cast<std::size_t>(row)].edit; }
    wxStaticText* GetRowLabel(int row) const { return m_rows[static_cast<std::size_t>(row)].label; }
    const ROElementSpecification& GetEdited() const { return m_edited; }

private:
    struct Row {
        const char* text;
        double ROElementSpecification::*field;
        const char* quantity; // converted with the unit system, or null
        const char* fixedUnit;
        int precision;
        double minimum, maximum;
        wxStaticText* label = nullptr;
        VtTextCtrl* edit = nullptr;
        VtTextCtrl* base = nullptr;
    };

    void CreateControls();
    void BindEvents();
    void SetValidators();
    // The width of a value field: ".123456789" in the dialog's font.
    int GetValueFieldWidth();
    // Area, permeate flow, temperature and feed pressure between ISO and the display units;
    // the other values have fixed units.
    void ConvertValuesFromISO(ROElementSpecification& elementData) const;
    void ConvertValuesToISO(ROElementSpecification& elementData) const;
    void ConvertValues(ROElementSpecification& elementData, bool toIso) const;
    void MarkChangedValues();
    void OnValueEnter(wxCommandEvent& event);
    void OnResetClick(wxCommandEvent& event);
    void OnApplyClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);

    std::string m_unitSystem;
    wxString m_baseName;
    ROElementSpecification m_base;
    ROElementSpecification m_baseDisplay;
    ROElementSpecification m_edited;
    std::vector<Row> m_rows;
};
