#pragma once
// The feed water a plant has to treat, as the ion-exchange regeneration pages ask for it:
// source flow rate, running time, water volume and number of lines, each bound to its project
// detail. The block relates nothing itself: after each edit the project's design calculation
// does, and the block shows the details again.

#include <vngui/detail/DetailContainerWindow.h>
#include <vngui/detail/TransferDetail.h>

#include <wx/panel.h>

#include <string>

class Project;
class VtTextCtrl;
class wxStaticText;

class FeedWaterSpecification : public wxPanel, public DetailContainerWindow
{
public:
    FeedWaterSpecification(Project* project, int reserved, wxWindow* parent, int id = wxID_ANY,
                           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                           long style = wxTAB_TRAVERSAL, bool flowOnly = false);
    ~FeedWaterSpecification() override = default;

    // True when the flow, and unless flow only the volume, are given.
    bool Check() const;
    void EnableFlowRate(bool enable);
    void Localize();
    void Localize(const std::string&) { Localize(); }
    void UpdateUnit(const std::string& unitSystem) override;
    void TransferDetailToWindow() override;
    void TransferDetailsFromWindow();

private:
    // The sizer flags of a row's label, field and unit cells.
    struct CellFlags {
        int label;
        int field;
        int unit;
    };
    VtTextCtrl* AddField(wxSizer* grid, wxStaticText* label, const wxValidator& validator, void* variable,
                         const char* detail, wxStaticText* unit, const CellFlags& flags);
    void OnFieldUpdate(wxCommandEvent& event);
    // The block's size follows its texts as they stand now.
    void FitToTexts();

    Project* m_project;
    wxStaticText* m_flowLabel = nullptr;
    wxStaticText* m_flowUnit = nullptr;
    wxStaticText* m_timeLabel = nullptr;
    wxStaticText* m_timeUnit = nullptr;
    wxStaticText* m_volumeLabel = nullptr;
    wxStaticText* m_volumeUnit = nullptr;
    wxStaticText* m_linesLabel = nullptr;
    VtTextCtrl* m_flowCtrl = nullptr;
    VtTextCtrl* m_timeCtrl = nullptr;
    VtTextCtrl* m_volumeCtrl = nullptr;
    double m_flow = 0.0;
    double m_time = 0.0;
    double m_volume = 0.0;
    long m_lines = 0;
    bool m_flowOnly;
    wxSize m_fieldSize;
    TransferDetail::List m_bindings;
};
