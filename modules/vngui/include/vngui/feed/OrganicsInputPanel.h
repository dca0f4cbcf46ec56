#pragma once
// A feed described by its medium and its organic load instead of a compound composition: the
// feed medium box and the "Organics" box (kind of organic substance and its value), with the
// controller that fills the choices from the master data and keeps the medium in the project.

#include <vngui/feed/FeedMediumBox.h>

#include <wx/panel.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class DetailData;
class Project;
class wxChoice;
class wxStatusBar;
template <typename T>
class InputCombination;

extern const wxEventTypeTag<wxCommandEvent> vtORGANICSMEDIUMCHANGED_EVENT;

class OrganicsInputPanel : public wxPanel
{
public:
    using OrganicsEntries = std::vector<std::pair<wxString, wxString>>; // id text, name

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
    wxChoice* GetOrganicsChoice() const { return m_organicsChoice; }

private:
    void PostMediumChangedEvent();
    void OnFeedMediumChanged(wxCommandEvent& event);
    void OnShow(wxShowEvent& event);
    void OnOrganicsChosen(wxCommandEvent& event);

    DetailData* m_organicsValueDetail;
    DetailData* m_organicsTypeDetail;
    wxStatusBar* m_statusBar;
    std::unique_ptr<InputCombination<double>> m_organicsValue;
    FeedMediumBox* m_mediumBox = nullptr;
    wxStaticBox* m_panelBox = nullptr;
    wxStaticBox* m_organicsBox = nullptr;
    wxChoice* m_organicsChoice = nullptr;
    OrganicsEntries m_entries;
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
