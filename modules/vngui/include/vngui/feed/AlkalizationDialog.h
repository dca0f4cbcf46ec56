/*
 * Keeps the figures of one dosing calculation in plain members, which TransferDetail bindings
 * connect with the controls and the details. An Alkalizer does the chemistry: its input is built
 * from the members, and its output is handed to SaveAlkalizerOutput. Choosing an agent, choosing a
 * calculation type and editing a field each have their own handler. Calculating and saving are
 * separate public steps. The project is only borrowed and must outlive the dialog.
 */
#pragma once
// Dialog in which an alkalizing agent is dosed into the feed water of a condensate-polishing
// project: the dose, the target pH or the target conductivity is fixed, the others follow.

#include <vngui/detail/TransferDetail.h>

#include <vncore/Ions.h>
#include <vnproject/Alkalizer.h>

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <memory>
#include <vector>

class Project;
class VTHelpFileProvider;
class VtTextCtrl;
class VtBitmapButton;


class AlkalizationDialog : public wxDialog {
public:
    AlkalizationDialog(Project* project, wxWindow* parent, const VTHelpFileProvider& help, int id,
                       const wxString& title, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize,
                       long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    ~AlkalizationDialog() override;

    bool Create(wxWindow* parent, int id, const wxString& title, const wxPoint& pos, const wxSize& size, long style);
    void CalculateAlkalization();
    void TransferDetailsFromWindow();
    void SaveAlkalization();

    // Read access for the water-analysis page and tests.
    const wxString& GetCalculationType() const { return m_calculationType; }
    // These getters return the members as they stand and start no calculation, so what they report
    // is as old as the last step that set them.
    int GetAgentIndex() const { return m_agentIndex; }
    int GetAgentCount() const { return m_agentCount; }
    double GetOtherAmmonium() const { return m_otherAmmonium; }
    double GetIonSum() const { return m_ionSum; }
    double GetIonExcess() const { return m_ionExcess; }

private:
    void CreateControls();
    void CreateAlkModeSelection(wxSizer* sizer);
    void CreateInputArea(wxSizer* sizer);
    void CreateOutputArea(wxSizer* sizer);
    void CreateButtonRow(wxSizer* sizer);
    void CreateStatusbar(wxSizer* sizer);
    void ConnectStatusbar();
    void ConnectEvents();
    void GetNumFieldWidths(int& w1, int& w2, int& w3);
    void SetValidators();
    void SetupTransfer();
    void LoadAlkalizingAgents();
    void LoadAlkalization();
    void EnableAlkModeCtrls();
    void InitOnFirstCalculation();
    // Takes no arguments and is const, so it can draw only on state already held; edits still
    // sitting in the controls must be transferred to the members first.
    Alkalizer::Input CreateAlkalizerInput() const;
    void SaveAlkalizerOutput(const Alkalizer::Output& out);
    // The Alkalizer is passed by value, so trying out limits on it leaves the caller's object
    // unchanged.
    void UpdateLimits(Alkalizer alkalizer);
    // Six doubles in the order dose, conductivity, pH, each minimum before maximum. The compiler
    // cannot notice swapped arguments, so check the order at every call.
    void UpdateValidators(double doseMin, double doseMax, double conductivityMin, double conductivityMax,
                          double phMin, double phMax);
    void TransferDetailsToWindow();

    void OnAlkAgentSelected(wxCommandEvent& event);
    void OnCalcTypeSelected(wxCommandEvent& event);
    void OnFieldUpdate(wxCommandEvent& event);
    void OnApplyClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);
    void OnOpenHelpClick(wxCommandEvent& event);

    // Although these lookups are const, they return a writable detail, so a const method of the
    // dialog can still change values through them.
    DetailData* ProjectDetail(const wxString& key) const;
    DetailData* LiquidDetail(const wxString& key) const;
    std::string UnitSystem() const;

    // The control pointers are null until the controls are created, so methods that use them must
    // run after that. wxWidgets destroys child windows with their parent; do not delete them here.
    wxRadioButton* m_agentRadio = nullptr;
    wxRadioButton* m_phRadio = nullptr;
    wxRadioButton* m_conductivityRadio = nullptr;
    wxChoice* m_agentChoice = nullptr;
    VtTextCtrl* m_doseCtrl = nullptr;
    VtTextCtrl* m_doseMeqlCtrl = nullptr;
    VtTextCtrl* m_targetPhCtrl = nullptr;
    VtTextCtrl* m_referencePhCtrl = nullptr;
    VtTextCtrl* m_referenceTemperatureCtrl = nullptr;
    VtTextCtrl* m_plantPhCtrl = nullptr;
    VtTextCtrl* m_plantTemperatureCtrl = nullptr;
    VtTextCtrl* m_conductivityCtrl = nullptr;
    VtTextCtrl* m_temperatureCtrl = nullptr;
    wxTextCtrl* m_cationNameCtrl = nullptr;
    VtTextCtrl* m_cationMglCtrl = nullptr;
    VtTextCtrl* m_cationMeqlCtrl = nullptr;
    VtTextCtrl* m_hydroxideMglCtrl = nullptr;
    VtTextCtrl* m_hydroxideMeqlCtrl = nullptr;
    VtTextCtrl* m_removedMglCtrl = nullptr;
    VtTextCtrl* m_removedMeqlCtrl = nullptr;
    VtBitmapButton* m_helpButton = nullptr;
    wxStatusBar* m_statusBar = nullptr;
    int m_agentCount = 0;
    int m_agentIndex = 0;
    int m_liquidIndex = 1;
    bool m_balanceAuto = false;
    bool m_balancePh = false;
    // TransferDetail takes its variable as an untyped pointer, so changing the type of a bound
    // member compiles without complaint but breaks its binding.
    double m_dose = 0.0;
    double m_doseMeql = 0.0;
    double m_targetPh = 0.0;
    double m_referencePh = 0.0;
    double m_plantPh = 0.0;
    double m_conductivity = 0.0;
    double m_temperature = 0.0;
    double m_referenceTemperature = 0.0;
    double m_plantTemperature = 0.0;
    double m_cationMgl = 0.0;
    double m_cationMeql = 0.0;
    double m_hydroxideMgl = 0.0;
    double m_hydroxideMeql = 0.0;
    double m_removedMgl = 0.0;
    double m_removedMeql = 0.0;
    double m_otherAmmonium = 0.0;
    double m_ionExcess = 0.0;
    double m_ionSum = 0.0;
    wxString m_calculationType;
    // Keys, names and constants sit in separate lists, so code that fills, sorts or clears one
    // must keep the positions in the others matching.
    std::vector<wxString> m_agentKeys;
    std::vector<wxString> m_cationKeys;
    std::vector<wxString> m_agentNames;
    std::vector<wxString> m_cationNames;
    std::vector<double> m_dissociationConstants;
    // The only object here held by an owning pointer of its own; it is null until assigned.
    std::unique_ptr<Ions> m_ions;
    Project* m_project = nullptr;
    // Declared after the variables, so it is destroyed before them and no binding outlives a
    // member it points to. The child windows go later still, in the base class destructor.
    TransferDetail::List m_transfers;
    // Kept as a pointer although the constructor takes a reference, so the provider must live as
    // long as the dialog; a temporary would not do.
    const VTHelpFileProvider* m_helpProvider = nullptr;
};
