#pragma once

// The "Regeneration sequence" page of a demineralization line: its frame and the sequence tabs
// in VERegSeqPanel.cpp, the two tabs that only show figures (regenerant quantities, net
// production and waste water) in VERegSeqPanelResultTabs.cpp. The check of an installed line
// shows the same page, from the library its plug-in links.

#include "VEPages.h"

#include <vngui/controls/Validator.h>
#include <vngui/controls/VtTextCtrl.h>

#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "VERegSeqPanelParts.h"

namespace iex::ve
{

class [[gnu::visibility("hidden")]] VERegSeqPanel : public DetailPage
{
public:
    // Unattached, for creation by class name: no project and no window.
    VERegSeqPanel() : DetailPage(VEPageModule()) {}
    VE_DECLARE_PAGE_CLASS(VERegSeqPanel);

    VERegSeqPanel(VEBaseProject* project, wxWindow* parent)
        : DetailPage(project, parent, 6, VEPageModule(), VEG_REGENERATION_SEQUENCE)
    {
        m_servesCheck = IsCheckProject(project);
        // What the page's own controls send stops at the page: it handles them itself and tells
        // its parent of changes and messages directly.
        SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
        // Velocities, rates and times are typed and shown in the decimals of their column.
        m_style.trimInputZeros = false;
        // Every Enter calculates the sequence again; one that changed nothing leaves no
        // calculation pending (what the window asks to save is marked by the change event).
        m_style.clearChangedWhenUnchanged = true;
        // The inputs take Enter only in a window with a status bar, where they name their limits.
        m_style.enterOnlyWithStatusBar = true;
        // Entries are typed from the left; the figures the sequence works out stand framed, to
        // the right.
        m_style.inputAlignment = 0;
        m_style.shownFieldStyle = wxTE_RICH2 | wxBORDER_STATIC;
        // The check's tables stand every cell on a border of 3.
        if (m_servesCheck)
        {
            m_style.cellBorder = 3;
            m_style.unitBorder = 3;
        }
        Create();
    }

protected:
    void DoCreateControls() override;

    void TakeEveryEnter(wxWindow* window);

    void DoPrepare() override;

    // Runs after every calculation of the page.
    void DoUpdateValidators() override { CheckInjectionTimes(); }

    // Opening the page raises a lower status to the page's, a changed sequence input sets the
    // project back to it; the highest status reached stays either way, so the cost and overview
    // pages keep what they were set up with.
    void DoSetProjectStatusToPage() override { GetProject()->SetStatus(GetPanelProjectStatus()); }

    void DoUpdateUnits() override;

    void DoLocalize() override;

    void DoTransferDetailsToWindows() override;

private:
    using TabBuilder = void (VERegSeqPanel::*)(wxWindow*);

    // ---- page frame -----------------------------------------------------------------------

    wxWindow* NewTabContent(wxWindow*& content, int id, int border);

    void AddTab(TabBuilder build, const char* title, int id);

    void AddSequenceTab(const char* kind, const char* tabText, const char* longTitle, int id);

    wxStaticText* AddComposed(wxWindow* parent, wxSizer* sizer, std::function<wxString()> text, int flags = 0,
                              bool bold = false);

    wxStaticText* BoldText(wxWindow* parent, wxSizer* sizer, const char* english, int flags = 0);

    void Significant(VtTextCtrl* field);

    wxStaticText* KeepBold(wxStaticText* label);

    wxTextCtrl* AddNameField(wxWindow* parent, wxSizer* sizer, DetailData* detail);

    void AddResinName(wxWindow* parent, wxSizer* sizer, DetailData* detail, int width, int position);

    wxTextCtrl* AddShownText(wxWindow* parent, wxSizer* sizer, DetailData* detail, bool ownSize = false);
    wxTextCtrl* AddBoundShownText(wxWindow* parent, wxSizer* sizer, DetailData* detail, int position,
                                  bool ownSize = false);

    int SideStep(int side) const;
    int CationStep() const { return SideStep(0); }

    // A setting of the project's module for a process (see ModuleSetting).
    DetailData PageSetting(const std::string& name, const std::string& process) const;

    void ReadInjectionTimeRange();

    void InitializeSequence();

    // ---- regeneration parameter --------------------------------------------------------------

    void CreateRegenerationParameterTab(wxWindow* panel);

    void FitParameterUnits();

    void PlaceParameterUnits(bool beneath);

    int ResinNameWidth(int least) const;

    // ---- sequence tabs ------------------------------------------------------------------------

    void CreateSequenceTab(const wxString& kind, const char* longTitle, wxWindow* panel);

    void PhaseRow(wxWindow* parent, wxFlexGridSizer* grid, wxWindow* label, wxWindow* narrow,
                  const regseq_parts::PhaseKeys& keys, int step, int component, int position, std::array<bool, 5> inputs,
                  std::array<double, 5> minima = {}, std::array<VtTextCtrl**, 5> kept = {},
                  std::array<bool, 5> bound = {});

    void MarkTyped(VtTextCtrl* field, const wxString& key);

    static std::array<bool, 5> KeptEntries();

    // Only the minimum is checked: these inputs have no upper limit.
    static int TypedToLimit() { return Validator::MinCheck | Validator::ClampTyped; }
    // An empty cell of a sequence table: 5 x 5, centred, on the border every cell stands on.
    void Gap(wxFlexGridSizer* grid) const { grid->Add(5, 5, 0, wxALL | wxALIGN_CENTER, m_style.cellBorder); }

    wxStaticText* NewLabel(wxWindow* parent, std::function<wxString()> text, bool bold = false,
                           const wxColour& colour = wxNullColour);

    wxStaticText* RegenerantLabel(wxWindow* parent, const wxString& kind, std::function<wxString()> phase);

    void CreateComponentRows(const wxString& kind, const wxString& process, int position, bool series,
                             bool ownSettling, wxWindow* parent, wxFlexGridSizer* grid);

    VtTextCtrl* NarrowField(wxWindow* parent, const wxString& key, int step, int component, bool input, int position,
                            const char* tip);

    void CreateInjectionRows(const wxString& kind, const wxString& process, int position, int s, int k, bool series,
                             bool ownSettling, wxWindow* parent, wxFlexGridSizer* grid);

    void UpdateInjectionVelocityMinima();

    void CheckInjectionTimes();

    bool InjectionTimes(int strong, int& s, int& k) const;

    void CheckInstalledInjectionTimes();

    // ---- net production and waste water -------------------------------------------------------

    void CreateNetProductionTab(wxWindow* panel);

    void AddSpecificConsumption(wxWindow* panel, wxSizer* grid, int step);

    void NameInputs();

    void LocalizeChecks();

    wxNotebook* m_book = nullptr;
    std::vector<wxString> m_titles;
    std::vector<std::pair<wxStaticText*, std::function<wxString()>>> m_composed;
    std::vector<std::pair<wxStaticBox*, std::function<wxString()>>> m_composedBoxes;
    std::vector<std::pair<wxCheckBox*, const char*>> m_checkLabels;
    std::vector<VtTextCtrl*> m_cycleRinseFields;
    std::vector<wxStaticText*> m_dilutionHeads;
    // The rows of the regeneration parameters: label and unit, each in a box of its own cell.
    struct ParameterRow
    {
        wxBoxSizer* head = nullptr;
        wxBoxSizer* units = nullptr;
        wxStaticText* label = nullptr;
        wxStaticText* unit = nullptr;
        // What the label was last given (its whole text, translated), at which width it was
        // broken, and what it showed then.
        wxString placedFrom;
        int placedWidth = -1;
        wxString placedShown;
    };
    std::vector<ParameterRow> m_parameterRows;
    std::vector<wxString> m_parameterLabels;
    wxFlexGridSizer* m_parameterGrid = nullptr;
    wxSizerItem* m_parameterGridItem = nullptr;
    wxWindow* m_parameterTab = nullptr;
    bool m_unitsBeneath = false;
    bool m_fittingUnits = false;
    struct NamedInput
    {
        VtTextCtrl* field;
        wxWindow* row;
        int column;
        wxStaticText* unit;
    };
    std::vector<NamedInput> m_namedInputs;
    // The unit labels of the stage table built last, by column.
    std::array<wxStaticText*, 5> m_tableUnits = {};
    std::vector<wxStaticText*> m_boldLabels;
    wxCheckBox* m_neutralization = nullptr;
    // The shown figures of the specific consumptions, which their bindings fill.
    std::vector<std::unique_ptr<double>> m_specificConsumptions;
    // Per side (cation, anion): regenerated progressively, as the page was built.
    bool m_progressive[2] = {false, false};
    double m_injectionTimeMin = 0.0, m_injectionTimeMax = 9999.0;
    // Per resin position.
    VtTextCtrl* m_injectionVelocity1[5] = {};
    VtTextCtrl* m_injectionVelocity2[5] = {};
    VtTextCtrl* m_injectionTime1[5] = {};
    VtTextCtrl* m_injectionTime2[5] = {};
    double m_injectionVelocityMin[5] = {};

    wxDECLARE_EVENT_TABLE();
};

} // namespace iex::ve
