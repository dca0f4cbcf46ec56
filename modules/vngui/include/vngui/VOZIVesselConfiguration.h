#pragma once
// The dialog in which the vessels of one stage of a membrane module are composed of up to three
// groups of elements, each with its own element type, count per vessel and membrane age; the
// groups together fill at most the vessel's element positions.

#include <wx/dialog.h>

#include <string>
#include <vector>

class Project;
class VtTextCtrl;
class wxBitmapButton;
class wxChoice;
class wxSpinCtrl;
class wxSpinEvent;
class wxStaticText;

struct VesselGroup {
    std::string elementType;
    long count = 0;
    double membraneAge = 0.0;
    long specialForm = 0;
    std::string specialData;
};

class VOZIVesselConfiguration : public wxDialog {
public:
    // `moduleType` names the element list and the settings; `maxElements` is the number of element
    // positions of one vessel. With `editNominal` each group has a button that edits its nominal
    // element specifications, and the groups of one vessel hold elements of one diameter.
    VOZIVesselConfiguration(Project* project, const std::string& moduleType, int pass, int stage, long maxElements,
                        wxWindow* parent, bool editNominal = false);

    // Writes the confirmed groups into the stage's details.
    void SaveToDetails();
    bool IsVesselConfiguration() const { return m_vesselConfig; }
    long GetTotal() const { return m_total; }
    const std::vector<VesselGroup>& GetGroups() const { return m_groups; }

private:
    struct Row {
        wxBitmapButton* remove = nullptr;
        wxStaticText* number = nullptr;
        wxChoice* type = nullptr;
        wxSpinCtrl* count = nullptr;
        VtTextCtrl* age = nullptr;
        wxStaticText* unit = nullptr;
        wxBitmapButton* defaultAge = nullptr;
        wxBitmapButton* edit = nullptr;
        double ageValue = 0.0;
    };

    void CreateControls();
    void ShowGroups();
    // The elements a group may choose: all, or those of the first group's diameter.
    std::vector<wxString> Choosable() const;
    void TakeFromControls();
    void UpdateTotal();
    void OnAddGroup(wxCommandEvent& event);
    void OnRemoveGroup(wxCommandEvent& event);
    void OnCountChanged(wxCommandEvent& event);
    void OnSpin(wxSpinEvent& event);
    void OnSetDefaultAge(wxCommandEvent& event);
    void OnEditNominal(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    Project* m_project;
    std::string m_moduleType;
    long m_maxElements;
    bool m_editNominal;
    int m_pass;
    int m_stage;
    double m_passAge = 0.0;
    bool m_vesselConfig = false;
    long m_total = 0;
    std::vector<VesselGroup> m_groups;
    Row m_rows[3];
    wxBitmapButton* m_add = nullptr;
    wxStaticText* m_totalField = nullptr;
    std::vector<wxString> m_elementNames;
    std::vector<double> m_elementDiameters;
};
