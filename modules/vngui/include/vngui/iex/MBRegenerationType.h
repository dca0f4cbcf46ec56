#pragma once
// The regeneration mode of a mixed bed (parallel or serial in either order) and the
// neutralization switch, written straight into two details of the project's first step.

#include <vngui/controls/LocalizeableCtrl.h>

#include <vnproject/DetailData.h>

#include <wx/panel.h>

class MBRegenerationType : public wxPanel {
public:
    enum Ids { ID_PARALLEL = 6100, ID_SERIAL_ACID_FIRST = 6101, ID_SERIAL_CAUSTIC_FIRST = 6102,
               ID_NEUTRALIZATION = 6103, ID_LINE = 5105 };

    // The window numbers of the three mode buttons and of the neutralization switch; a page that
    // numbers its controls itself gives them its own.
    struct WindowIds {
        int parallel = ID_PARALLEL;
        int serialAcidFirst = ID_SERIAL_ACID_FIRST;
        int serialCausticFirst = ID_SERIAL_CAUSTIC_FIRST;
        int neutralization = ID_NEUTRALIZATION;
    };

    MBRegenerationType(DetailData* neutralization, DetailData* regenerationType, wxWindow* parent,
                       int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxTAB_TRAVERSAL, const wxString& name = wxPanelNameStr);
    MBRegenerationType(DetailData* neutralization, DetailData* regenerationType, wxWindow* parent,
                       const WindowIds& ids);
    ~MBRegenerationType() override = default;

    void Localize(const std::string& unitSystem);
    const WindowIds& GetIds() const { return m_ids; }

private:
    void CreateControls();
    void OnRegenerationType(wxCommandEvent& event);
    void OnNeutralization(wxCommandEvent& event);

    WindowIds m_ids;
    DetailData* m_neutralization;
    DetailData* m_regenerationType;
    LocalizeableCtrl::List m_localizeableCtrls;
};
