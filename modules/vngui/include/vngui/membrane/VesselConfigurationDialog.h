#pragma once
// The dialog in which the vessels of one stage of a membrane module are composed of up to three
// groups of elements, each with its own element type from the module's catalogue list, count per
// vessel, membrane age and nominal element specifications; the groups together fill at most the
// vessel's element positions. The membrane modules differ only in how a group's nominal
// specifications are kept and in whether the dialog can be cancelled; their dialogs derive from
// this one and supply those parts.

#include <vndb/DBObjects.h>

#include <wx/dialog.h>

#include <string>
#include <vector>

class MembraneListPopup;
class Project;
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

class VesselConfigurationDialog : public wxDialog {
public:
    static constexpr int kMaxGroups = 3;

    // Writes the confirmed groups into the stage's details.
    void SaveToDetails();
    bool IsVesselConfiguration() const { return m_vesselConfig; }
    long GetTotal() const { return m_total; }
    int GetGroupCount() const { return m_groupCount; }
    // The groups as read from the details, and after OK as confirmed.
    const std::vector<VesselGroup>& GetGroups() const { return m_records; }
    DiameterConstraint GetDiameterConstraint() const { return m_constraint; }

    // An element of at least 152.4 mm diameter in the module's catalogue; an element without a
    // known size counts as small.
    static bool HasLargeDiameter(const std::string& moduleType, const wxString& elementType);

protected:
    // What sets the dialog of one module apart from the others'.
    struct Kind {
        std::string moduleType;   // names the element list and the settings
        long vesselSize = 10;     // element positions of one vessel
        wxString limitNote;       // the permanent line that states the vessel size
        bool cancellable = false; // a Cancel button; OK without any change then ends as cancel
        bool nominal = true;      // each group has a button for its nominal specifications
        bool themedTypeBorder = false; // the element-type fields drawn with the theme's border
        bool boldGroupHeadings = true; // "Group", "Element type", "Count" and "Membrane age" in bold
        // The element lists find the shown element whatever its letter case (the toolkit's own
        // whole-text search); otherwise only letter for letter, as the module's other lists do.
        bool caseBlindElementSearch = false;
    };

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

    // An empty dialog: no window, no controls, fresh groups.
    VesselConfigurationDialog() = default;

    // Reads the stage's details and builds the window. Called by the constructor of the module's
    // dialog, so that the module's parts below serve while the controls are built.
    void Build(Project* project, Kind kind, int pass, int stage, wxWindow* parent);

    // Edits the nominal specifications of group `group` (0-based).
    virtual void EditNominalSpecifications(int group) = 0;
    // Marks the groups whose specifications differ from the catalogue's; by default the special
    // form each group carries decides.
    virtual void MarkEditedGroups() {}
    // The user chose another element type for a group.
    virtual void ElementTypeChanged(int /*group*/) {}

    void SetEditMarker(bool marked, int group);
    // The ages as the fields show them, after the limits of their validators.
    void TakeAges();
    Row& RowOf(int group) { return m_rows[group]; }
    const Row& RowOf(int group) const { return m_rows[group]; }
    Project& GetProject() const { return *m_project; }
    const Kind& GetKind() const { return m_kind; }
    int GetPass() const { return m_pass; }
    int GetStage() const { return m_stage; }

private:
    void LoadFromDetails();
    void CreateControls();
    void InitElementCombo(int group);
    // Refills the list of a group with `name` shown in it; `name` becomes the catalogue's name.
    void RefillList(int group, wxString& name);
    void ShowRow(int group, bool shown);
    void ShowAges();
    void UpdateTotal();
    void Relayout();
    // A group of the working values differs from the one read.
    bool Changed() const;

    void OnAddGroup(wxCommandEvent& event);
    void OnRemoveGroup2(wxCommandEvent& event);
    void OnRemoveGroup3(wxCommandEvent& event);
    void OnCountChanged(int group);
    void OnElementTypeChanged(wxCommandEvent& event);
    void OnAgeEnter(wxCommandEvent& event);
    void OnSetDefaultAge(wxCommandEvent& event);
    void OnEditNominal(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    Project* m_project = nullptr;
    Kind m_kind;
    int m_pass = 0;
    int m_stage = 0;
    // The pass and stage numbers as their read-only fields show them (counted from 1).
    long m_passNumber = 1;
    long m_stageNumber = 1;
    double m_passAge = 0.0;
    bool m_vesselConfig = false;
    int m_loadedGroupCount = 1;
    int m_groupCount = 1;
    long m_total = 0;
    DiameterConstraint m_constraint = DiameterConstraint::Any;
    std::vector<VesselGroup> m_records;
    Row m_rows[kMaxGroups];
    wxBitmapButton* m_add = nullptr;
    VtTextCtrl* m_totalField = nullptr;
};
