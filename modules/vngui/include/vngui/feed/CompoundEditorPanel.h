#pragma once
// The panel of the compound editor: the fields of one user compound and the element list of its
// formula. The panel talks to the outside only through three queued events (update, save, clear).

#include <vngui/feed/Compound.h>
#include <vngui/controls/VtChoice.h>

#include <wx/panel.h>

#include <vector>

class wxButton;
class wxGridSizer;
class CompoundElementListCtrl;

extern const wxEventTypeTag<wxCommandEvent> vtCOMPOUNDEDITORUPDATE_EVENT;
extern const wxEventTypeTag<wxCommandEvent> vtCOMPOUNDEDITORSAVE_EVENT;
extern const wxEventTypeTag<wxCommandEvent> vtCOMPOUNDEDITORCLEAR_EVENT;

class CompoundEditorPanel : public wxPanel
{
public:
    enum Ids
    {
        ID_NAME = 6111,
        ID_FORMULA = 6112,
        ID_OXIDATION = 6113,
        ID_VALENCY = 6114,
        ID_PKA = 6115,
        ID_KA = 6116,
        ID_PKB = 6117,
        ID_KB = 6118,
        ID_ACID_BASE = 6119,
        ID_IONIC_CHARGE = 6120,
        ID_MOLWEIGHT = 6121,
        ID_BASE_FRACTION = 6122,
        ID_BASE_OXIDATION = 6123,
        ID_SAVE = 6124,
        ID_CLEAR = 6125,
        ID_CATEGORY = 6126,
    };

    struct Data
    {
        wxString name;
        wxString formula;
        long oxidationNumber = 0;
        long valency = 0;
        double pKa = 0.0, ka = 0.0, pKb = 0.0, kb = 0.0;
        int conjugate = 0;
        int ionicCharge = 0;
        double molarWeight = 0.0;
        double baseElementFraction = 0.0;
        wxString baseElementOxidationNumbers;
        wxString category;
        std::vector<Compound::CompoundElement> elements;
        bool saved = false;
    };

    CompoundEditorPanel(wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = 0);
    ~CompoundEditorPanel() override = default;

    Data GetData() const { return m_data; }
    void SetData(const Data& data);
    void UpdateDisplay();
    void UpdateSelectionBoxes();
    bool TransferSelectionDataFromWindow();
    void UpdateButtons();
    void UpdateElementList();
    vtChoice* GetChoiceControl(int id) const;
    // Makes a new vertical box sizer the panel's sizer (the panel's own construction makes its
    // sizer in CreateControls).
    void CreateMainSizer();

    // Queue the editor's events to the panel itself; the controller (and, for save, the dialog)
    // handles them once the control's own event has finished.
    void PostUICallbackUpdateEvent();
    void PostUICallbackSaveEvent();
    void PostUICallbackClearEvent();

private:
    void CreateControls();
    void AddButtons();
    void AddHeaderFields();
    void AddListControl();
    void BindEvents();
    void AddLabelTextCombo(wxGridSizer* grid, const wxString& label, int id, long style, const wxValidator& validator);
    void AddLabelSelectionBoxCombo(wxGridSizer* grid, const wxString& label, int id, const vtChoice::Entries& entries);
    void SetSelectionBoxValue(int choiceId, int entryId);
    void OnModelUpdate(wxCommandEvent& event);
    void OnSaveClick(wxCommandEvent& event);
    void OnClearClick(wxCommandEvent& event);
    void Post(const wxEventTypeTag<wxCommandEvent>& type);

    wxBoxSizer* m_mainSizer = nullptr;

    CompoundElementListCtrl* m_list = nullptr;
    wxGridSizer* m_grid = nullptr;
    Data m_data;
    wxButton* m_saveButton = nullptr;
    wxButton* m_clearButton = nullptr;
};
