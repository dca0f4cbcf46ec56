#pragma once
// The regeneration-sequence editor: a grid of the sequence's steps, step buttons and a remarks
// text. It only exchanges a RegSeqUIData record with its controller and reports each user
// action as an event posted to itself; the controller keeps the project's sequence.

#include <vngui/panels/ModulePanelBase.h>
#include <vngui/iex/GridColumnFit.h>
#include <vngui/iex/VTRegSeqGrid.h>

#include <vnproject/IEXProject.h>

#include <vngui/controls/VtButton.h>
#include <vngui/controls/VtStaticText.h>
#include <vngui/controls/VtTextCtrl.h>

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

class VtGridCellChoiceEditor;

#include <cstdint>
#include <memory>
#include <vector>

extern const wxEventTypeTag<wxCommandEvent> RegSeqAddStepEvent;
extern const wxEventTypeTag<wxCommandEvent> RegSeqRemoveStepEvent;
extern const wxEventTypeTag<wxCommandEvent> RegSeqMoveUpEvent;
extern const wxEventTypeTag<wxCommandEvent> RegSeqMoveDownEvent;
extern const wxEventTypeTag<wxCommandEvent> RegSeqRemarksChangedEvent;

// The grid of the editor: one row per step, which it keeps with the choice lists.
class RegSeqStepGrid : public VTRegSeqGrid {
public:
    RegSeqStepGrid(const wxString& unitSystem, wxWindow* parent, int id);
    ~RegSeqStepGrid() override;

    void SetChoicesType(const Choices& choices);
    void SetChoicesMedium(const Choices& choices);
    void SetChoicesDirection(const Choices& choices);
    const Choices& GetChoicesType() const { return m_types; }
    const Choices& GetChoicesMedium() const { return m_mediums; }
    const Choices& GetChoicesDirection() const { return m_directions; }
    void SetSequenceRows(const std::vector<RegSeqStep>& steps);
    const std::vector<RegSeqStep>& GetSequenceRows() const { return m_steps; }
    std::vector<uint32_t> GetSelectedStepRows() const;
    std::vector<uint32_t> GetSelectedAndRemoveableRows() const;
    void SetDisplayUnitSystem(const wxString& unitSystem);
    // Takes the display unit system and the language: labels set again and every row rebuilt.
    void Localize(const std::string& unitSystem);

    // Takes an entry of a cell into its step (as the cell editor does); false when refused.
    bool ApplyCellValue(int row, int col, const wxString& text);
    // The cell's choice editor (type, medium and direction cells), or null.
    VtGridCellChoiceEditor* GetChoiceEditor(int row, int col) const;
    // Every column as wide as its cells and its heading (a quantity over its unit), that width
    // its minimum; the heading row as high as its two lines.
    void FitColumns();

protected:
    void OnCellChanged(wxGridEvent& event) override;

private:
    // `offers`: the lists' entries as OfferedTexts translated them, or null to translate them here.
    void FillRow(int row, const std::vector<wxString>* offers = nullptr);
    // What a rebuild puts into a cell: a choice's translated label or a value in the display units.
    wxString CellText(int row, int col, const std::vector<wxString>* offers = nullptr) const;
    // The translated labels of the three lists, as a rebuild gives them to the choice editors.
    std::vector<wxString> OfferedTexts() const;
    // Whether a rebuild would leave the grid as it stands: nothing moved, scrolled, selected,
    // resized or edited since the last one, and every heading, cell and list entry in the texts
    // a rebuild gives now.
    bool ShowsWhatARebuildGives() const;
    // The choice editor of a column (type, medium or direction), one shared by all its cells:
    // made from the lists in the current language at the first row after a rebuild, so a
    // rebuild measures and translates each list once instead of once a row.
    wxGridCellEditor* SharedEditor(int columnId);
    void DropSharedEditors();
    // The translated label of the entry whose id is `id` (`translated`: the list's labels as
    // translated already, entry by entry), or an empty text.
    wxString LabelOf(const Choices& choices, const std::string& id, const wxString* translated = nullptr) const;

    Choices m_types;
    Choices m_mediums;
    Choices m_directions;
    std::vector<RegSeqStep> m_steps;
    wxString m_displayUnitSystem{"iso"};
    // What the columns were last fitted to and what that left: the page shows its values again
    // on every refresh, mostly unchanged.
    iex::gridfit::FittedColumns m_fitted;
    wxGridCellEditor* m_typeEditor = nullptr;
    wxGridCellEditor* m_mediumEditor = nullptr;
    wxGridCellEditor* m_directionEditor = nullptr;
    // How the last rebuild left the grid, and the list entries it gave the editors.
    bool m_rebuilt = false;
    iex::gridfit::StandingView m_rebuiltView;
    std::vector<wxString> m_rebuiltOffers;
};

class VTRegSeqSubPanel : public ModulePanelBase {
public:
    enum Ids { ID_GRID = 6001, ID_ADD = 6002, ID_REMOVE = 6003, ID_MOVE_UP = 6004, ID_MOVE_DOWN = 6005,
               ID_REMARKS = 6006 };

    // `gridMinSize`: the least size of the grid, given before the editor fits itself to its
    // controls, so that its fits already count with it (by default the grid asks for its best
    // size).
    VTRegSeqSubPanel(iex::IEXProject* project, wxWindow* parent, int panelStatus, int id = wxID_ANY,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxTAB_TRAVERSAL, const wxSize& gridMinSize = wxDefaultSize);

    bool Validate() override { return true; }
    void SetStatusBar(wxStatusBar*) override {}

    void SetData(const RegSeqUIData& data);
    RegSeqUIData GetData() const;
    // The building blocks of SetData and GetData; without grid or remarks field the getters give
    // empty values and the setters do nothing.
    VTRegSeqGrid::Choices GetChoicesType() const;
    VTRegSeqGrid::Choices GetChoicesMedium() const;
    VTRegSeqGrid::Choices GetChoicesDirection() const;
    void SetChoicesType(const VTRegSeqGrid::Choices& choices);
    void SetChoicesMedium(const VTRegSeqGrid::Choices& choices);
    void SetChoicesDirection(const VTRegSeqGrid::Choices& choices);
    std::vector<RegSeqStep> GetSequenceRows() const;
    void SetSequenceRows(const std::vector<RegSeqStep>& steps);
    wxString GetRemarks() const;
    // Sets the remarks without a text event and counts them.
    void SetRemarks(const wxString& remarks);
    // Clears the grid's selection, then adds each row of the list.
    void SelectRows(const std::vector<uint32_t>& rows);
    std::vector<uint32_t> GetSelectedRows() const;
    std::vector<uint32_t> GetSelectedAndRemoveableRows() const;

    RegSeqStepGrid* GetGrid() const { return m_grid; }
    // Enables or disables the four step buttons together.
    void EnableButtons(bool enable);
    const std::vector<VtButton*>& GetButtons() const { return m_buttons; }
    VtStaticText* GetCounter() const { return m_counter; }
    VtTextCtrl* GetRemarksCtrl() const { return m_remarks; }

private:
    long GetPanelProjectStatus() const override { return m_panelStatus; }
    void DoCreateControls() override;
    void DoBindEvents() override;
    void DoPrepare() override { CalculateDesign(); }
    void DoUpdateValues() override;
    void DoTransferDetailsToWindows() override {}
    void DoResetProjectStatus() override {}
    void DoResetMessages() override {}
    void DoSetTransferDetails() override {}
    void DoSetValidators() override {}
    void DoUpdateUnits() override;
    void DoLocalize() override;
    void DoConnectVtTextCtrlsToStatusbar() override {}
    void DoSendVisualizeMessageEvent() override {}

    // The parts of the layout, top to bottom.
    wxBoxSizer* CreateMainSizer();
    void CreateSequenceGrid(wxSizer* main);
    void CreateButtonRow(wxSizer* main);
    VtButton* CreateButton(wxWindow* parent, wxSizer* sizer, int id, const wxString& label);
    void CreateRemarksCharCounter(wxSizer* main);
    void CreateCommentCtrl();

    void PostToSelf(const wxEventType& type);
    // Synchronises the project, posts the action, marks the page changed, posts the change.
    void OnButton(const wxEventType& action);
    void OnButtonAddClicked(wxCommandEvent& event);
    void OnButtonRemoveClicked(wxCommandEvent& event);
    void OnButtonMoveUpClicked(wxCommandEvent& event);
    void OnButtonMoveDownClicked(wxCommandEvent& event);
    // Synchronises the project, posts the remarks change and marks the page changed.
    void HandleRemarksChanged();
    void OnRemarksTextEnter(wxCommandEvent& event);
    void OnRemarksTextChanged(wxCommandEvent& event);
    void OnRemarksKillFocus(wxFocusEvent& event);
    void OnGridCellChanged(wxGridEvent& event);
    void UpdateCharLimitCounter();

    iex::IEXProject* m_iexProject;
    int m_panelStatus;
    wxSize m_gridMinSize;
    RegSeqStepGrid* m_grid = nullptr;
    VtTextCtrl* m_remarks = nullptr;
    VtStaticText* m_counter = nullptr;
    std::vector<VtButton*> m_buttons; // Add, Remove, Move up, Move down
};

// Joins one editor with a project: keeps a working copy of the sequence, answers the editor's
// events, stores the copy in the project, recalculates and shows the project's data again.
class VTRegSeqSubPanelController {
public:
    VTRegSeqSubPanelController(VTRegSeqSubPanel* panel, iex::IEXProject* project);
    // Copies panel, record and project; only the original answers the panel's events.
    VTRegSeqSubPanelController(const VTRegSeqSubPanelController& other);
    VTRegSeqSubPanelController& operator=(const VTRegSeqSubPanelController& other);
    virtual ~VTRegSeqSubPanelController();

    void AddStep();
    void RemoveSteps();
    void StepsMoveUp();
    void StepsMoveDown();
    void Calculate();
    void GetDataFromView();
    void SetDataToView();
    void LoadDataFromDetails();
    void SaveDataToProject();
    void ClearSelectedGridRows() { m_data.selectedRows.clear(); }
    void SelectGridRow(unsigned int row) { m_data.selectedRows.push_back(row); }

    const RegSeqUIData& GetData() const { return m_data; }

private:
    void RegisterCallbacks();
    void OnUIUpdate(wxCommandEvent& event);
    void OnRemarksChanged(wxCommandEvent& event);
    void OnStepAdd(wxCommandEvent& event);
    void OnStepRemove(wxCommandEvent& event);
    void OnStepMoveUp(wxCommandEvent& event);
    void OnStepMoveDown(wxCommandEvent& event);
    void Reload();
    void Show();

    VTRegSeqSubPanel* m_panel;
    RegSeqUIData m_data;
    iex::IEXProject* m_project;
    // Handlers bound on the panel reach the controller through this cell, emptied on destruction,
    // so a panel that outlives its controller does not call into a deleted one.
    std::shared_ptr<VTRegSeqSubPanelController*> m_self;
};
