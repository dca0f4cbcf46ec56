#pragma once

#include <vngui/controls/VtPanel.h>

#include <wx/datetime.h>

#include <array>

class MetaProject;
class wxDateEvent;
class wxDatePickerCtrl;
class wxRadioBox;
class wxTextCtrl;
class wxStaticText;
class wxStaticBoxSizer;

// The general page of a project window: number, dates, titles, remarks, customer and designer
// contact data and the unit systems of printout and rounding of the combined project.
class ProjectInformationPanel : public VtPanel {
public:
    ProjectInformationPanel(MetaProject* project, wxWindow* parent, int windowId, const wxPoint& position,
                            const wxSize& size, long style);
    void CreateControls();
    void SetTransferDetails();
    void SetValidators();
    void BindEvents();
    void RefreshFromProject();
    bool Check();
    bool Validate() override;
    void Localize() override;
    void UpdateUnits(bool) override {}
    void SetPrintoutUnitSelection(int index);

    wxTextCtrl* GetField(int windowId) const;
    wxRadioBox* GetPrintoutRadio() const { return m_printout; }
    wxRadioBox* GetRoundingRadio() const { return m_rounding; }
    wxDatePickerCtrl* GetDatePicker() const { return m_date; }

    // Takes the fields' texts into the project; true when a value changed (the project is then
    // told through a change event).
    bool CommitEdits(int windowId);
    void OnTextEnter(wxCommandEvent& event);
    void OnTextChanged(wxCommandEvent& event);
    void OnDateChanged(wxDateEvent& event);
    void OnPrintoutUnitSystemChanged(wxCommandEvent& event);
    void OnRoundSystemChanged(wxCommandEvent& event);

private:
    MetaProject* m_project;
    std::array<wxString, 16> m_texts; // number, then the fifteen texts in table order
    std::array<wxTextCtrl*, 16> m_fields{};
    wxDateTime m_projectDate;
    wxDateTime m_modDate;
    wxString m_printoutSystem;
    wxString m_roundSystem;
    wxDatePickerCtrl* m_date = nullptr;
    wxDatePickerCtrl* m_modified = nullptr;
    wxRadioBox* m_printout = nullptr;
    wxRadioBox* m_rounding = nullptr;
    std::vector<std::pair<wxStaticText*, wxString>> m_labels;
    std::vector<std::pair<wxStaticBoxSizer*, wxString>> m_boxes;
};
