#pragma once
// The dialog in which the vessels of one stage are composed of up to three groups of elements,
// each with its own element type, count per vessel, membrane age and nominal specifications
// (at most 10 elements per vessel).

#include <vndb/DBObjects.h>

#include <wx/dialog.h>

#include <string>
#include <vector>

class MembraneListPopup;
class ROProject;
class VtTextCtrl;
class wxBitmapButton;
class wxComboCtrl;
class wxSpinCtrl;
class wxStaticText;

struct VesselGroup {
    std::string elementType;
    long count = 0;
    double membraneAge = 0.0;
    long specialForm = 0;
    std::string specialData;
};

class VesselConfiguration : public wxDialog {
public:
    static constexpr long kMaxElements = 10;
    static constexpr int kMaxGroups = 3;

    VesselConfiguration(ROProject* project, int pass, int stage, wxWindow* parent);

    // Writes the confirmed groups into the stage's details.
    void SaveToDetails();
    bool IsVesselConfiguration() const { return m_vesselConfig; }
    long GetTotal() const { return m_total; }
    int GetGroupCount() const { return m_groupCount; }
    // The groups as read from the details, and after OK as confirmed.
    const std::vector<VesselGroup>& GetGroups() const { return m_records; }
    DiameterConstraint GetDiameterConstraint() const { return m_constraint; }

    // An element of at least 152.4 mm diameter; an element without a known size counts as small.
    static bool HasLargeDiameter(const wxString& elementType);

private:
    // The values of one row as the controls show them.
    struct Row {
        wxBitmapButton* remove = nullptr;
        wxStaticText* number = nullptr;
        wxComboCtrl* type = nullptr;
        MembraneListPopup* list = nullptr;
        wxSpinCtrl* count = nullptr;
        VtTextCtrl* age = nullptr;
        wxStaticText* unit = nullptr;
        wxBitmapButton* defaultAge = nullptr;
        wxBitmapButton* nominal = nullptr;
        wxString typeValue;
        long countValue = 0;
        double ageValue = 0.0;
        long specialForm = 0;
        std::string specialData;
    };

    void LoadFromDetails();
    void CreateControls();
    void InitElementCombo(int group);
    // Refills the list of a group with `name` shown in it; `name` becomes the catalogue's name.
    void RefillList(int group, wxString& name);
    void ShowRow(int group, bool shown);
    void ShowAges();
    void TakeAges();
    void UpdateTotal();
    void MarkEditedGroups();
    void SetEditMarker(bool marked, int group);
    void EditNominalSpecifications(int group);
    void Relayout();

    void OnAddGroup(wxCommandEvent& event);
    void OnRemoveGroup2(wxCommandEvent& event);
    void OnRemoveGroup3(wxCommandEvent& event);
    void OnCountChanged(int group);
    void OnElementTypeChanged(wxCommandEvent& event);
    void OnAgeEnter(wxCommandEvent& event);
    void OnSetDefaultAge(wxCommandEvent& event);
    void OnEditNominal(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    ROProject* m_project;
    int m_pass;
    int m_stage;
    double m_passAge = 0.0;
    bool m_vesselConfig = false;
    int m_groupCount = 1;
    long m_total = 0;
    DiameterConstraint m_constraint = DiameterConstraint::Any;
    std::vector<VesselGroup> m_records;
    Row m_rows[kMaxGroups];
    wxBitmapButton* m_add = nullptr;
    VtTextCtrl* m_totalField = nullptr;
};
