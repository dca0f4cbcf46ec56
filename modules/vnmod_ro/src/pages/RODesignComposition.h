#pragma once
// The results of one pass below its design: permeate and concentrate compositions with their
// scaling, the element-by-element results and the system's power consumption; the calculated
// permeate or concentrate can be copied into the water clipboard.

#include <vngui/membrane/StreamCompositionPanel.h>

class ROProject;

class RODesignComposition : public StreamCompositionPanel {
public:
    RODesignComposition() = default; // made by class name: no project, no window
    RODesignComposition(ROProject* project, int pass, wxWindow* parent, int id = wxID_ANY,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    ~RODesignComposition() override;

private:
    // The permeate's (13507) and the concentrate's (13508) copy button.
    void OnCopyWaterAnalysis(wxCommandEvent& event);
    void UpdateCopyButtons() override;
    std::size_t FillElementRows() override;
    bool FillCopiedWater(bool permeate, LiquidData& water) override;

    ROProject* m_project = nullptr;

    wxDECLARE_DYNAMIC_CLASS(RODesignComposition);
    wxDECLARE_EVENT_TABLE();
};
