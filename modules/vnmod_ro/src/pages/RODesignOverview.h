#pragma once
// The overview of a reverse-osmosis design: element types and counts, the plant's flow sheet,
// recovery rates, pressures, flow/TDS/conductivity/pH at every numbered position of each pass and
// the scaling tendency of each pass's concentrate. A tab of the design page's notebook.

#include "RODesignPages.h"

#include <vngui/VtPanel.h>

#include <wx/scrolwin.h>

#include <array>
#include <memory>
#include <vector>

class ROOverviewDiagram;
class ROProject;
class VtTextCtrl;
class wxListCtrl;
class wxStaticBox;
class wxStaticBoxSizer;
class wxStaticText;

// The flow sheet canvas of the overview; its preferred width follows the number of passes.
class RODesignCanvasOverviewPanel : public RODesignCanvas {
public:
    RODesignCanvasOverviewPanel(BaseDiagram* diagram, wxWindow* parent);
    void SetTwoPasses(bool on) { m_twoPasses = on; }
    bool HasTwoPasses() const { return m_twoPasses; }

protected:
    wxSize DoGetBestClientSize() const override;

private:
    bool m_twoPasses = false;
    int m_widthOnePass = 300;
    int m_widthTwoPasses = 540;
    int m_height = 200;
};

class RODesignOverview : public wxScrolled<VtPanel> {
public:
    RODesignOverview(ROProject* project, wxWindow* parent, int id = 13104, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    ~RODesignOverview() override;

    void TransferDetailsToWindow() override;
    void UpdateUnits(bool transfer) override;
    void Localize() override;
    // Sets the flow sheet up again from the project's arrangement, then shows the values.
    void UpdateDiagram();

    ROOverviewDiagram* GetDiagram() const { return m_diagram.get(); }
    wxListCtrl* GetElementList() const { return m_elementList; }
    RODesignCanvasOverviewPanel* GetCanvas() const { return m_canvas; }
    // A stream-table row by its position name ("F1.2", "P2.3", ...); null for an unknown name.
    struct StreamRow {
        wxString name;
        wxStaticText* label = nullptr;
        VtTextCtrl* main[4] = {};
        VtTextCtrl* alternate[4] = {};
        double mainValue[4] = {};
        double alternateValue[4] = {};
    };
    const StreamRow* Row(const wxString& name) const;
    VtTextCtrl* ScalingField(int pass, const char* key) const;
    VtTextCtrl* RecoveryField(int index) const { return m_recovery[static_cast<std::size_t>(index)].field; }
    VtTextCtrl* PressureField(int pass, bool feed) const;
    wxStaticBox* GetPassBox(int pass) const { return m_passBox[pass - 1]; }

private:
    struct Value {
        VtTextCtrl* field = nullptr;
        double value = 0.0;
    };
    struct Scaling {
        const char* key;
        VtTextCtrl* field = nullptr;
        double value = 0.0;
    };
    struct PassTable {
        std::array<StreamRow, 8> rows; // F.1 F.2 P.1 P.2 P.3 C.1 C.2 C.3
        wxStaticText* headers[4] = {};
        wxStaticText* position = nullptr;
        wxStaticText* units[3] = {};
        wxStaticText* groups[3] = {};
        wxStaticText* pressureLabels[2] = {};
        wxStaticText* pressureUnits[2] = {};
        Value pressure[2];
        wxStaticText* scalingTitle = nullptr;
        std::vector<Scaling> scaling;
    };

    void CreateControls();
    void BuildPassBox(int pass, wxSizer* row);
    void BuildScaling(int pass);
    void BindValue(Value& v, const char* key, int pass = -1, int stream = -1);
    void BindRowValue(VtTextCtrl* field, double* value, const char* key, int pass, int stream);
    void FillElementList();
    void UpdateVisibility();
    void OnSize(wxSizeEvent& event);
    StreamRow& RowAt(int pass, int index) { return m_tables[pass - 1].rows[static_cast<std::size_t>(index)]; }

    ROProject* m_project;
    std::unique_ptr<ROOverviewDiagram> m_diagram;
    wxPanel* m_content = nullptr;
    RODesignCanvasOverviewPanel* m_canvas = nullptr;
    wxStaticBox* m_typesBox = nullptr;
    wxListCtrl* m_elementList = nullptr;
    wxStaticBox* m_recoveryBox = nullptr;
    std::array<Value, 5> m_recovery;
    wxStaticText* m_recoveryLabels[8] = {}; // Pass 1, Recovery, Hydraulic, Pass 2, Recovery, Hydraulic, System, Recovery
    wxStaticBox* m_passBox[2] = {};
    wxStaticBoxSizer* m_passSizer[2] = {};
    PassTable m_tables[2];
    int m_valueWidth = 80;
    int m_recoveryWidth = 60;
};
