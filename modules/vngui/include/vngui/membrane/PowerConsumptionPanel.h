#pragma once
// The "Power consumption" page of the membrane modules: capacity, recovery and electric power of
// the whole plant, and one page per pass with its high-pressure pump and the pumps of the pass's
// energy recovery or recirculation. The modules supply their project's power calculation and
// the pump blocks beside the high-pressure pump.

#include <vngui/app/Events.h>
#include <vngui/detail/TransferDetail.h>
#include <vngui/controls/VtPanel.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class DiagramCanvas;
class PowerConsumptionPanel;
class Project;
class ROPassDiagram;
struct ROPassFeatures;
struct ROPassInitConfig;
class VtTextCtrl;
class wxButton;
class wxCheckBox;
class wxNotebook;
class wxStaticBox;
class wxStaticBoxSizer;
class wxStaticText;

class PowerPassPanel : public VtPanel {
public:
    enum Ids {
        ID_RESTORE_DEFAULTS = 10411,
        ID_HPP_VFD_USE = 10412,
        ID_BOOSTER_VFD_USE = 10414,
        // The second booster of a reverse-osmosis pass.
        ID_BOOSTER2_VFD_USE = 10415
    };

    ~PowerPassPanel() override;

    // Refreshes the page from the project: pump defaults where missing, the pump blocks, the
    // diagram and the values.
    void UpdatePanel();
    void TransferDetailsToWindow() override;
    void UpdateUnits(bool transfer) override;
    void Localize() override;

    int GetPass() const { return m_pass; }
    // What the page's drawing shows of the pass.
    const ROPassFeatures& DrawnPass() const;
    // The summary page goes away before its pass pages: they must no longer call it.
    void ForgetOwner() { m_energyPanel = nullptr; }
    // Makes the page's controls (CreateControls and the module's steps after it). The summary
    // page calls it once, after the page has joined the pass notebook while still empty.
    virtual void BuildControls() = 0;

protected:
    struct Row {
        const char* label;
        const char* key;
        const char* unit; // quantity of the unit label, null for "[%]", empty for none
        bool input;
        // Pump block of the module beside the high-pressure pump (-1: system and pump rows).
        int section = -1;
        bool count = false;
        wxStaticText* labelText = nullptr;
        VtTextCtrl* field = nullptr;
        wxStaticText* unitText = nullptr;
        double value = 0.0;
        long whole = 0;
        // Members of the module's page that take the row's controls and hold its value instead
        // of `value` (all null: the row keeps them itself).
        wxStaticText** labelSlot = nullptr;
        VtTextCtrl** fieldSlot = nullptr;
        wxStaticText** unitSlot = nullptr;
        double* valueSlot = nullptr;
        wxCheckBox** driveSlot = nullptr;
        // The variable of the field's validator and binding.
        double* Value() { return valueSlot ? valueSlot : &value; }
    };
    // A frequency drive: its check box, the switch and the efficiency it brings in.
    struct Drive {
        wxCheckBox* box;
        const char* use;
        const char* efficiency;
        // The project window hears of a change of the switch.
        bool notifies;
    };

    // `module` names the module type of the pump settings.
    PowerPassPanel(Project* project, const std::string& module, int pass, PowerConsumptionPanel* owner,
                   wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);
    // Made by class name: no project, no pass, no controls and no diagram.
    PowerPassPanel();

    // Builds the system and pump blocks and the canvas, then the module's blocks; the module's
    // BuildControls calls it, its rows being in `m_rows` since the constructor.
    void CreateControls();
    // The diagram's geometry around a stage as large as a value field.
    void SetDiagramGeometry(int feedFirstStage);

    // The rows of one module block in a three-column grid; a "VFD efficiency" row gets a check
    // box with `vfdId` for its label. Returns that check box (null when the block has none).
    wxCheckBox* AddSectionRows(wxWindow* parent, wxSizer* sizer, int section, int vfdId);
    // Inputs clamped to the limits of a setting of the module.
    void LimitBySetting(const char* key, const char* setting);
    // A setting of the module, read once while the controls are made.
    const DetailData& BuildSetting(const std::string& name);
    Row& RowOf(const char* key);
    void EnableDrive(const Drive& drive, bool on);
    wxString Tr(const char* text) const;
    // A detail of this pass; throws naming it when the project lacks it.
    class DetailData& PassDetail(const char* key) const;

    virtual ROPassInitConfig PassConfig() const = 0;
    virtual void UpdatePowerParameters() = 0;
    virtual void SetPowerDefaults() = 0;
    // The module's pump blocks: `page` is the page's sizer, `right` the column under the canvas.
    virtual void CreatePumpBlocks(wxSizer* page, wxSizer* right) = 0;
    // Shows and titles the module's blocks by the pass's data, after the pump values were updated.
    virtual void ShowPumpBlocks() = 0;
    virtual void LocalizePumpBlocks() = 0;
    // The suction pressure's limits in the display unit system; a module page may run it under
    // its own name.
    virtual void UpdateSuctionPressureLimits();
    // The pump values of the pass again, the module's blocks and the drive switches; a module
    // page may run it under its own name.
    virtual void UpdateControls();

    Project* m_project;
    std::string m_module;
    int m_pass;
    PowerConsumptionPanel* m_energyPanel;
    events::WindowNotification m_changeNotifier;
    std::unique_ptr<ROPassDiagram> m_passDiagram;
    DiagramCanvas* m_canvas = nullptr;
    std::vector<Row> m_rows;
    // The high-pressure pump's drive first, then the module's.
    std::vector<Drive> m_drives;
    // Inputs that take the limits of the suction pressure setting in the display unit system.
    std::vector<const char*> m_suctionLimited;
    // The settings read while the controls are made, each once.
    std::map<std::string, DetailData> m_buildSettings;
    wxStaticBox* m_systemBox = nullptr;
    wxStaticBox* m_hppBox = nullptr;
    wxButton* m_restoreButton = nullptr;
    int m_fieldWidth = 80;
    // A drive's check box stands in a box of its own in its label cell (set before
    // CreateControls); otherwise in the cell as the labels do.
    bool m_boxedDrives = false;
    // Result fields are plain read-only right-aligned texts (set before CreateControls).
    bool m_plainResults = false;
    // A refresh sets the drawing up again from the project's pass (set before CreateControls);
    // otherwise the drawing keeps the pass it was set up with when the page was made.
    bool m_drawingFollowsRefresh = false;

    // The restore button and a drive's check box (found by the event's id); a module whose page
    // names its own handlers routes its event table to these.
    void OnRestoreDefaultsClick(wxCommandEvent& event);
    void OnVfdClick(wxCommandEvent& event);

private:
    // The label (or drive check box, then in `vfd`), field and unit of a row, and its binding.
    wxWindow* CreateRow(Row& row, wxWindow* parent, int vfdId, wxCheckBox*& vfd);
    void Recalculate(bool changed);
    void OnTextEnter(wxCommandEvent& event);
    wxDECLARE_EVENT_TABLE();
};

class PowerConsumptionPanel : public VtPanel {
public:
    enum Ids { ID_NOTEBOOK = 10401, ID_PASS1 = 10402, ID_PASS2 = 10403 };

    ~PowerConsumptionPanel() override;

    // The project's power again and every value shown; the pass pages call it after a change.
    void RecalculatePower();
    void TransferDetailsToWindow() override;
    void UpdateUnits(bool transfer) override;
    void Localize() override;

    PowerPassPanel* GetPassPage(int pass) const
    {
        return pass == 1 ? m_passPage1 : pass == 2 ? m_passPage2 : nullptr;
    }

protected:
    // Null when made by class name: no project and no controls.
    explicit PowerConsumptionPanel(Project* project);
    // Creates the window and its contents; the derived constructor calls it.
    void Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);

    virtual PowerPassPanel* NewPassPage(int pass, wxWindow* parent, int id) = 0;
    virtual void CalculatePower() = 0;
    // After the first calculation: what the module tells the user about it.
    virtual void ReportMessages() {}

    Project* m_project;
    // Border around the scrolled area of the page (set before Create).
    int m_scrolledBorder = 3;
    // Result fields are plain read-only right-aligned texts (set before Create).
    bool m_plainResults = false;

private:
    // The notebook, both pass pages and the boxes, labels, fields and units of the system rows.
    void ClearControls();
    void CreateControls();
    void UpdatePanel();
    void Refit();
    // The module's page of `pass`, made in the pass notebook and built there.
    PowerPassPanel* AddPassPage(int pass, int id);

    wxNotebook* m_notebook = nullptr;
    PowerPassPanel* m_passPage1 = nullptr;
    // Null while the project has fewer than two passes.
    PowerPassPanel* m_passPage2 = nullptr;
    wxStaticBox* m_designedSystemBox = nullptr;
    wxStaticText* m_capacityLabel = nullptr;
    VtTextCtrl* m_capacityCtrl = nullptr;
    wxStaticText* m_capacityUnit = nullptr;
    wxStaticText* m_systemRecoveryLabel = nullptr;
    VtTextCtrl* m_systemRecoveryCtrl = nullptr;
    wxStaticText* m_systemRecoveryUnit = nullptr;
    wxStaticBox* m_systemPowerBox = nullptr;
    wxStaticText* m_totalPowerLabel = nullptr;
    VtTextCtrl* m_totalPowerCtrl = nullptr;
    wxStaticText* m_totalPowerUnit = nullptr;
    wxStaticText* m_specificPowerLabel = nullptr;
    VtTextCtrl* m_specificPowerCtrl = nullptr;
    wxStaticText* m_specificPowerUnit = nullptr;
    // The validators' variables of the four fields, in display units.
    double m_capacity = 0.0;
    double m_systemRecovery = 0.0;
    double m_totalPower = 0.0;
    double m_specificPower = 0.0;
    // The scrolled area and the panel in it that holds the notebook and the system boxes.
    wxWindow* m_scrolled = nullptr;
    wxPanel* m_inner = nullptr;
};
