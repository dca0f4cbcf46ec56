#pragma once
// The regeneration mode of a mixed bed (parallel or serial in either order) and the
// neutralization switch, written straight into two details of the project's first step.

#include <vngui/LocalizeableCtrl.h>

#include <vnproject/DetailData.h>

#include <wx/panel.h>

class MBRegenerationType : public wxPanel {
public:
    enum Ids { ID_PARALLEL = 6100, ID_SERIAL_ACID_FIRST = 6101, ID_SERIAL_CAUSTIC_FIRST = 6102,
               ID_NEUTRALIZATION = 6103, ID_LINE = 5105 };

    MBRegenerationType(DetailData* neutralization, DetailData* regenerationType, wxWindow* parent,
                       int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxTAB_TRAVERSAL, const wxString& name = wxPanelNameStr);
    ~MBRegenerationType() override = default;

    void Localize(const std::string& unitSystem);

private:
    void CreateControls();
    void OnRegenerationType(wxCommandEvent& event);
    void OnNeutralization(wxCommandEvent& event);

    DetailData* m_neutralization;
    DetailData* m_regenerationType;
    LocalizeableCtrl::List m_localizeableCtrls;
};
