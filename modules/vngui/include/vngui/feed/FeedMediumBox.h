#pragma once
// The "Medium" group of the feed pages: the liquid medium, its temperature with a unit, its
// density, its viscosity and optionally its TOC. The box only records what the user enters
// (typed densities and viscosities are marked manual) and reports every change with
// vtFEEDMEDIUMCHANGED_EVENT; its controller does the rest.

#include <vngui/feed/FeedMedium.h>
#include <vngui/controls/LocalizeableCtrl.h>
#include <vngui/controls/VtChoice.h>

#include <wx/panel.h>

#include <string>

class VtTextCtrl;
class wxStatusBar;
class wxSizer;

extern const wxEventTypeTag<wxCommandEvent> vtFEEDMEDIUMCHANGED_EVENT;

class FeedMediumBox : public wxPanel
{
public:
    enum Ids
    {
        ID_DENSITY = 6150,
        ID_TEMPERATURE = 6151,
        ID_TEMPERATURE_UNIT = 6152,
        ID_VISCOSITY = 6153,
        ID_MEDIUM = 6154,
        ID_TOC = 6155,
    };

    FeedMediumBox(wxStatusBar* statusBar, wxWindow* parent, bool withoutToc, int id = wxID_ANY,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    ~FeedMediumBox() override = default;

    FeedMedium::Data GetMedium() const { return m_data; }
    void SetMedium(const FeedMedium::Data& data);
    void SetMediumSelection(const vtChoice::Entries& entries);
    void SetTemperatureUnitSelection(const vtChoice::Entries& entries);
    void Localize(const std::string& language);

private:
    void CreateControls();
    void BindEvents();
    void UpdateTemperatureUnit();
    void PostChanged();
    void AddLocalizeableCtrl(std::shared_ptr<LocalizeableCtrl::LocalizableTrait> control);
    wxSizer* AddLabelChoiceCombo(wxSizer* box);
    wxSizer* AddLabelTextChoiceCombo(wxSizer* box);
    wxSizer* AddLabelTextUnitCombo(wxSizer* box, const wxString& label, int id, double* value,
                                   const wxString& unit);

    void OnMediumChosen(wxCommandEvent& event);
    void OnDensityEntered(wxCommandEvent& event);
    void OnViscosityEntered(wxCommandEvent& event);
    void OnTocEntered(wxCommandEvent& event);
    void OnTemperatureChanged(wxCommandEvent& event);

    FeedMedium::Data m_data;
    vtChoice* m_mediumChoice = nullptr;
    LocalizeableCtrl::List m_localizeable;
    wxStatusBar* m_statusBar = nullptr;
    bool m_withoutToc = false;
    vtChoice* m_temperatureUnitChoice = nullptr;
    VtTextCtrl* m_temperatureCtrl = nullptr;
};
