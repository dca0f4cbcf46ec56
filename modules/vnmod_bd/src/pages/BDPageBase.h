#pragma once
// Shared frame of the basic design pages: number fields bound to project details with their unit
// labels, check boxes and choices, the page's messages, recalculation after every edit, and
// the wrapper that lets a module page stand where the project window expects a page.
#include <vnmod_bd/BDProject.h>

#include <vngui/InputCombinationUnitChoice.h>
#include <vngui/ModulePanelBase.h>
#include <vngui/VtPanel.h>
#include <vngui/VTHelpFileProvider.h>
#include <vngui/VtTextCtrl.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bd
{

class BDPageBase : public ModulePanelBase
{
public:
    // status: the project status this page stands for; group: its message group (-1: none).
    BDPageBase(BDProject* project, wxWindow* parent, long status, int group);

    BDProject* GetBDProject() const { return m_bd; }
    // The number field bound to a detail (first match), for tests and for the pages themselves.
    VtTextCtrl* FindField(const wxString& detail, int step = -1) const;
    wxString GetMessageText() const;

protected:
    struct NumberField
    {
        double value = 0.0;
        DetailData* detail = nullptr;
        VtTextCtrl* control = nullptr;
        wxStaticText* unit = nullptr;
        wxString name;
        int step = -1;
        double isoMin = 0.0, isoMax = 0.0;
        bool input = false;
        int precision = 0;
    };
    struct BoolField
    {
        bool value = false;
        DetailData* detail = nullptr;
        wxCheckBox* control = nullptr;
    };

    // A labelled number row in a grid of four columns (label, field, unit, spacer). The limits
    // are in the detail's own (ISO) unit; an input field refuses text and takes values outside
    // them as the nearest limit.
    VtTextCtrl* AddNumber(wxWindow* parent, wxSizer* grid, const wxString& label, const wxString& detail,
                          int step, int filter, int compartment, int component, bool input, int precision,
                          double isoMin = 0.0, double isoMax = 1e9);
    // Number field without a label of its own (tables).
    VtTextCtrl* AddCell(wxWindow* parent, wxSizer* sizer, const wxString& detail, int step, int filter,
                        int compartment, int component, bool input, int precision, double isoMin = 0.0,
                        double isoMax = 1e9);
    // A labelled whole-number input row (label, field, empty unit column); values outside the
    // limits are taken as the nearest limit.
    VtTextCtrl* AddInteger(wxWindow* parent, wxSizer* grid, const wxString& label, const wxString& detail, int step,
                           int filter, long minimum, long maximum);
    wxStaticText* AddUnitLabel(wxWindow* parent, wxSizer* sizer, const wxString& isoUnit);
    // A labelled value given in one of several units, chosen beside it (the unit's text kept in
    // `unitDetail`); the value stays in the chosen unit whatever the unit system. Field and choice
    // are named after their details.
    InputCombinationUnitChoice* AddValueWithUnitChoice(wxWindow* parent, wxSizer* grid, int id, const wxString& label,
                                                       const wxString& valueDetail, const wxString& unitDetail,
                                                       int step, int filter, int compartment, int component,
                                                       const std::vector<wxString>& units);
    wxCheckBox* AddCheck(wxWindow* parent, wxSizer* sizer, const wxString& label, const wxString& detail,
                         int step = -1, int filter = -1);
    // A choice of texts stored in a detail: (stored value, English label) per entry.
    wxChoice* AddTextChoice(wxWindow* parent, wxSizer* grid, const wxString& label, const wxString& detail, int step,
                            int filter, int compartment, int component,
                            const std::vector<std::pair<wxString, wxString>>& entries);
    void ShowChoices();
    // Replaces the entries of a choice made by AddTextChoice (the list may depend on other inputs).
    void SetTextChoiceEntries(wxChoice* choice, const std::vector<std::pair<wxString, wxString>>& entries);
    // A module panel inside this page: it follows the page's units, language and display, and
    // an edit in it shows this page's values again.
    void AddSubPanel(ModulePanelBase* panel);
    void RemoveSubPanel(ModulePanelBase* panel);
    wxStaticText* AddText(wxWindow* parent, wxSizer* sizer, const wxString& english, int flags = wxALIGN_CENTER_VERTICAL);
    // The labels of a grid wider than `width` (device-independent pixels) break into lines, also
    // after a language switch, so that the page fits beside the project tree.
    void WrapLabels(wxSizer* grid, int width);
    wxFlexGridSizer* NewGrid(int columns = 3);
    wxStaticBoxSizer* NewBox(wxWindow* parent, const wxString& english);
    void AddMessageArea(wxWindow* parent, wxSizer* sizer);

    // The message groups this page shows (its own by default).
    virtual std::vector<int> ShownGroups() const { return m_group >= 0 ? std::vector<int>{m_group} : std::vector<int>(); }
    // An empty chemical, or one not offered (a cation regenerant after the feed became an organic
    // load), takes the first one offered: the calculation could not use it and a choice could not
    // show it.
    void TakeOfferedChemical(const wxString& key, const std::vector<std::string>& offered);
    // Runs the design and reports a failure; true when it calculated.
    bool Recalculate();
    // Shows every field again from the details.
    void Refresh();

    long GetPanelProjectStatus() const override { return m_status; }
    void DoResetProjectStatus() override;
    void DoResetMessages() override;
    void DoSetTransferDetails() override {}
    void DoSetValidators() override {}
    void DoBindEvents() override {}
    void DoPrepare() override {}
    void DoUpdateUnits() override;
    void DoLocalize() override;
    void DoUpdateValues() override;
    void DoConnectVtTextCtrlsToStatusbar() override;
    void DoSendVisualizeMessageEvent() override;
    void DoTransferDetailsToWindows() override;

    BDProject* m_bd;
    long m_status;
    int m_group;

private:
    NumberField& MakeField(wxWindow* parent, const wxString& detail, int step, int filter, int compartment,
                           int component, bool input, int precision, double isoMin, double isoMax);

    std::deque<NumberField> m_numbers;
    std::deque<DetailData> m_missing;
    std::vector<wxString> m_missingNames;
    std::deque<BoolField> m_bools;
    std::deque<long> m_integers;
    std::vector<std::pair<wxSizer*, int>> m_wrapped;
    std::vector<std::unique_ptr<InputCombinationUnitChoice>> m_unitChoices;
    struct TextChoice
    {
        wxChoice* control;
        wxString detail;
        int step, filter, compartment, component;
        std::vector<std::pair<wxString, wxString>> entries;
    };
    std::vector<TextChoice> m_choices;
    std::vector<std::pair<wxWindow*, wxString>> m_labels;
    std::vector<std::pair<wxStaticBox*, wxString>> m_boxes;
    std::vector<std::pair<wxStaticText*, wxString>> m_units;
    std::vector<ModulePanelBase*> m_subPanels;
    bool m_subPanelEventBound = false;
    wxStaticText* m_messages = nullptr;
};

// A module page where the project window expects a plain page: forwards units, language and
// the check before leaving to the module page inside.
class BDPageWrapper : public VtPanel
{
public:
    explicit BDPageWrapper(wxWindow* parent);
    void SetPage(ModulePanelBase* page);
    ModulePanelBase* GetPage() const { return m_page; }
    void UpdateUnits(bool showValues) override;
    void Localize() override;
    void TransferDetailsToWindow() override;
    void SetStatusBar(wxStatusBar* statusBar) override;
    bool Validate() override;
    bool HasWhatIf() override { return m_whatIfTable != nullptr; }
    void ShowWhatIf() override;
    // The what-if table this page offers (none by default).
    void SetWhatIfTable(const char* table, const VTHelpFileProvider* help)
    {
        m_whatIfTable = table;
        m_help = help;
    }

private:
    ModulePanelBase* m_page = nullptr;
    const char* m_whatIfTable = nullptr;
    const VTHelpFileProvider* m_help = nullptr;
};

// The four pages, created by the module's page factory.
ModulePanelBase* CreateFeedAnalysisPage(BDProject* project, wxWindow* parent);
ModulePanelBase* CreatePlantDesignPage(BDProject* project, wxWindow* parent);
ModulePanelBase* CreateRegenerationSequencePage(BDProject* project, wxWindow* parent);
ModulePanelBase* CreatePlantOverviewPage(BDProject* project, wxWindow* parent, const wxString& dataFolder);

} // namespace bd
