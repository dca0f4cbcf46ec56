#pragma once
// A feed described by its medium and its organic load instead of a compound composition: the
// feed medium box and the "Organics" box (kind of organic substance and its value), with the
// controller that fills the choices from the master data and keeps the medium in the project.

#include <vngui/controls/LocalizeableCtrl.h>
#include <vngui/controls/VtChoiceT.h>
#include <vngui/feed/FeedMediumBox.h>

#include <wx/panel.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class DetailData;
class Project;
class VtStaticBoxSizer;
class wxStatusBar;
template <typename T>
class InputCombination;

extern const wxEventTypeTag<wxCommandEvent> vtORGANICSMEDIUMCHANGED_EVENT;

class OrganicsInputPanel : public wxPanel
{
public:
    using OrganicsChoice = vtChoiceT<wxString, ChoiceDetail>;
    using OrganicsEntries = OrganicsChoice::Entries; // id text, name

    OrganicsInputPanel(DetailData* organicsType, DetailData* organicsValue, wxWindow* parent, wxStatusBar* statusBar,
                       int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    ~OrganicsInputPanel() override;

    FeedMedium::Data GetMedium() const;
    void SetMedium(const FeedMedium::Data& medium);
    void SetMediumSelection(const vtChoice::Entries& entries);
    void SetTemperatureUnitSelection(const vtChoice::Entries& entries);
    void SetOrganicsSelection(const OrganicsEntries& entries);
    void Localize(const std::string& language);
    void TransferDetailsToWindow();

    FeedMediumBox* GetMediumBox() const { return m_mediumBox; }
    OrganicsChoice* GetOrganicsChoice() const { return m_organicsChoice; }

private:
    void AddMediumBox(wxSizer* sizer);
    void AddOrganicsChoice(wxSizer* sizer);
    void AddOrganicsValue();
    void PostMediumChangedEvent();
    void OnFeedMediumChanged(wxCommandEvent& event);
    void OnShow(wxShowEvent& event);

    DetailData* m_organicsValueDetail;
    DetailData* m_organicsTypeDetail;
    LocalizeableCtrl::List m_localizeableCtrls;        // translated by Localize, in this order
    std::vector<DetailContainerWindow*> m_transfers;  // controls that show their detail when built
    wxStatusBar* m_statusBar;
    std::unique_ptr<InputCombination<double>> m_organicsValue;
    FeedMediumBox* m_mediumBox = nullptr;
    VtStaticBoxSizer* m_panelBox = nullptr;
    VtStaticBoxSizer* m_organicsBox = nullptr;
    // Writes the chosen kind's id text, never its translated name, into the kind's detail and
    // tells the project window of the change.
    OrganicsChoice* m_organicsChoice = nullptr;
};

class OrganicsInputPanelController
{
public:
    OrganicsInputPanelController(Project* project, OrganicsInputPanel* panel);
    ~OrganicsInputPanelController();
    OrganicsInputPanelController(const OrganicsInputPanelController&) = delete;
    OrganicsInputPanelController& operator=(const OrganicsInputPanelController&) = delete;

private:
    void InitMediumSelection();
    void InitOrganicsSelection();
    void InitTemperatureUnitSelection();
    void UpdateMedium();
    void OnMediumChanged(wxCommandEvent& event);

    OrganicsInputPanel* m_panel;
    Project* m_project;
};

// The medium of the page completed from the master data: name and temperature range of the
// stored medium, its density unless typed, the temperature limited to the range and the
// viscosity at that temperature unless typed.
FeedMedium::Data CompleteFeedMedium(const FeedMedium::Data& shown);
