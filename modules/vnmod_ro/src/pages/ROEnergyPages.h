#pragma once
// The reverse-osmosis "Power consumption" page: capacity, recovery and electric power of the whole
// plant, and one page per pass with its high-pressure pump.

#include <vngui/Events.h>
#include <vngui/TransferDetail.h>
#include <vngui/VtPanel.h>

#include <memory>
#include <vector>

class ROEnergyPanel;
class ROPassDiagram;
class DiagramCanvas;
class ROProject;
class VtTextCtrl;
class wxCheckBox;
class wxNotebook;
class wxStaticBox;
class wxStaticBoxSizer;
class wxStaticText;

class ROEnergyPassPanel : public VtPanel {
public:
    ROEnergyPassPanel(ROProject* project, int pass, ROEnergyPanel* owner, wxWindow* parent, int id,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    ~ROEnergyPassPanel() override;

    void UpdatePanel();
    void TransferDetailsToWindow() override;
    void UpdateUnits(bool transfer) override;
    void Localize() override;

    int GetPass() const { return m_pass; }
    void ForgetOwner();

private:
    struct Row {
        const char* label;
        const char* key;
        const char* unit; // quantity of the unit label, or null for "[%]"
        bool input;
        // Energy recovery section of the row (-1: system and pump rows); a count is a whole number.
        int section = -1;
        bool count = false;
        wxStaticText* labelText = nullptr;
        VtTextCtrl* field = nullptr;
        wxStaticText* unitText = nullptr;
        double value = 0.0;
        long whole = 0;
    };
    // The energy recovery sections below the pass diagram.
    enum ErdSection { ERD_BOOSTER = 0, ERD_BOOSTER2 = 1, ERD_ISOBARIC = 2, ERD_TURBOCHARGER = 3, ERD_SECTIONS = 4 };

    void CreateControls();
    void UpdatePressureLimits();
    void UpdateParameters();
    void Recalculate(bool changed);
    void OnTextEnter(wxCommandEvent& event);
    void OnRestoreClick(wxCommandEvent& event);
    void OnPumpVfdClick(wxCommandEvent& event);
    void OnBoosterVfdClick(wxCommandEvent& event);
    void CreateErdSections(wxSizer* row);
    void ShowErdSection(int section, bool show);
    wxString BoosterTitle() const;
    Row& RowOf(const char* key);

    ROProject* m_project;
    int m_pass;
    ROEnergyPanel* m_owner;
    events::WindowNotification m_notification;
    std::unique_ptr<ROPassDiagram> m_diagram;
    DiagramCanvas* m_canvas = nullptr;
    std::vector<Row> m_rows;
    TransferDetail::List m_transfers;
    wxStaticBox* m_systemBox = nullptr;
    wxStaticBox* m_pumpBox = nullptr;
    wxCheckBox* m_vfd = nullptr;
    wxStaticBox* m_erdBox[ERD_SECTIONS] = {};
    wxStaticBoxSizer* m_erdSizer[ERD_SECTIONS] = {};
    wxCheckBox* m_boosterVfd[2] = {};
    wxButton* m_restore = nullptr;
    int m_fieldWidth = 80;
};

class ROEnergyPanel : public VtPanel {
public:
    ROEnergyPanel(ROProject* project, wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxSize(400, 300), long style = wxTAB_TRAVERSAL);
    ~ROEnergyPanel() override;

    void RecalculatePower();
    void TransferDetailsToWindow() override;
    void UpdateUnits(bool transfer) override;
    void Localize() override;

    ROEnergyPassPanel* GetPassPage(int pass) const { return pass == 1 ? m_pass1 : pass == 2 ? m_pass2 : nullptr; }

private:
    void CreateControls();
    void UpdatePanel();

    ROProject* m_project;
    wxNotebook* m_notebook = nullptr;
    ROEnergyPassPanel* m_pass1 = nullptr;
    ROEnergyPassPanel* m_pass2 = nullptr;
    wxStaticBox* m_designBox = nullptr;
    wxStaticBox* m_powerBox = nullptr;
    std::vector<std::pair<wxStaticText*, const char*>> m_labels;
    wxStaticText* m_capacityUnit = nullptr;
    wxStaticText* m_totalUnit = nullptr;
    wxStaticText* m_specificUnit = nullptr;
    double m_capacity = 0.0;
    double m_recovery = 0.0;
    double m_total = 0.0;
    double m_specific = 0.0;
    TransferDetail::List m_transfers;
};
