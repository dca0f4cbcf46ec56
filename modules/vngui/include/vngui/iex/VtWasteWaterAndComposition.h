#pragma once
// Read-only results page of the mixed-bed and condensate-polishing modules: net capacity and
// net flow rate of one or more treatment columns, and for one step the ionic composition of its
// regeneration waste water with the regenerant consumption.

#include <vngui/panels/ModulePanelBase.h>

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <vector>

class wxCheckBox;
class wxFlexGridSizer;

// One column of the net production box; the details belong to the project and outlive the page.
struct WasteData {
    wxString name;
    DetailData* netCapacity = nullptr;
    DetailData* netFlowRate = nullptr;
};

// 0 shows the regenerants of step components 1 and 2; any other value only component 1.
enum TwoRegenerants { TWO_REGENERANTS = 0, ONE_REGENERANT = 1 };

class VtWasteWaterAndComposition : public ModulePanelBase {
public:
    VtWasteWaterAndComposition(Project* project, wxWindow* parent, const std::vector<WasteData>& wasteData,
                               const wxString& title, int step, TwoRegenerants twoRegenerants, int id = wxID_ANY,
                               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                               long style = wxTAB_TRAVERSAL, const wxString& name = "VtWasteWaterAndComposition");
    // Where a step's values stand elsewhere than in the project's step details (a filter a module
    // designs apart from its steps): the detail for a step key ("step/..." with the component -1,
    // "stepcomp/..." with its component), null where there is none.
    using DetailLookup = std::function<DetailData*(const wxString& key, int component)>;
    VtWasteWaterAndComposition(Project* project, wxWindow* parent, const std::vector<WasteData>& wasteData,
                               const wxString& title, int step, TwoRegenerants twoRegenerants, DetailLookup lookup);

    // Window names of the fields: the detail name, for step components followed by "#" and the
    // component number (e.g. "stepcomp/rb.spec#2"); the net production fields are
    // "netCapacity#<column>" and "netFlowRate#<column>"; the step fields "<detail name>#<step>".
    static wxString FieldName(const wxString& detailName, int number);

    wxFlexGridSizer* GetNetProductionGrid() const { return m_netGrid; }
    wxFlexGridSizer* GetRegenerantGrid() const { return m_regenerantGrid; }
    wxCheckBox* GetNeutralisationCheckBox() const { return m_neutral; }

protected:
    long GetPanelProjectStatus() const override { return 0; }
    void DoCreateControls() override;
    void DoResetProjectStatus() override {}
    void DoResetMessages() override {}
    void DoSetTransferDetails() override {}
    void DoSetValidators() override {}
    void DoBindEvents() override {}
    void DoPrepare() override {}
    void DoUpdateUnits() override { FitBoldLabels(); }
    void DoLocalize() override { FitBoldLabels(); }
    void DoConnectVtTextCtrlsToStatusbar() override {}
    void DoSendVisualizeMessageEvent() override {}

private:
    void CreateNetProduction(wxSizer* main);
    void CreateComposition(wxSizer* main);
    wxFlexGridSizer* CreateIonGrid(const wxString& heading, const std::vector<std::pair<wxString, wxString>>& rows);
    wxWindow* NumberField(DetailData* detail, const wxString& name, const wxSize& size);
    wxWindow* Label(const wxString& text, bool bold = false, long style = 0);
    wxWindow* UnitLabel(const wxString& unit);
    DetailData* Find(const wxString& key, int component) const;
    // Bold text is wider than the size the label took with its normal font: each relabelled
    // bold label gets the room its text needs.
    void FitBoldLabels();

    std::vector<WasteData> m_wasteData;
    Project* m_project;
    wxString m_title;
    std::int32_t m_step;
    TwoRegenerants m_twoRegenerants;
    DetailLookup m_lookup;

    wxFlexGridSizer* m_netGrid = nullptr;
    wxFlexGridSizer* m_regenerantGrid = nullptr;
    wxCheckBox* m_neutral = nullptr;
    std::vector<wxWindow*> m_boldLabels;
};
