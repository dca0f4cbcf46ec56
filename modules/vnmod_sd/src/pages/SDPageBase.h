#pragma once
// Shared frame of the softening pages: number fields bound to project details with their unit
// labels, check boxes and choices, the page's messages, recalculation after every edit, and
// the wrapper that lets a module page stand where the project window expects a page.
#include <vnmod_sd/SDProject.h>

#include <vngui/ModulePanelBase.h>
#include <vngui/VtPanel.h>
#include <vngui/VTHelpFileProvider.h>
#include <vngui/Validator.h>
#include <vngui/VtTextCtrl.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace iex::sd
{

class SDPageBase : public ModulePanelBase
{
public:
    // status: the project status this page stands for; group: its message group (-1: none).
    SDPageBase(SDProject* project, wxWindow* parent, long status, int group);

    SDProject* GetSDProject() const { return m_sd; }
    // The number field bound to a detail (first match), for tests and for the pages themselves.
    VtTextCtrl* FindField(const wxString& detail, int step = -1) const;
    wxString GetMessageText() const;

protected:
    // An unattached page (created by its class name); it shows nothing until built for a project.
    SDPageBase() : m_sd(nullptr), m_status(0), m_group(-1) {}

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
    // Number field without a label of its own (tables). A shown-only field with check flags
    // marks a value outside its limits.
    VtTextCtrl* AddCell(wxWindow* parent, wxSizer* sizer, const wxString& detail, int step, int filter,
                        int compartment, int component, bool input, int precision, double isoMin = 0.0,
                        double isoMax = 1e9, VtTextCtrlFormat format = Fixed, int shownFlags = 0);
    // New limits (in the detail's own unit) of a field made by AddNumber or AddCell.
    void SetFieldLimits(VtTextCtrl* control, double isoMin, double isoMax);
    // A catalogue setting the page needs is missing: the page names it among its messages.
    void NoteMissingSetting(const wxString& name);
    wxStaticText* AddUnitLabel(wxWindow* parent, wxSizer* sizer, const wxString& isoUnit);
    wxCheckBox* AddCheck(wxWindow* parent, wxSizer* sizer, const wxString& label, const wxString& detail,
                         int step = -1);
    wxStaticText* AddText(wxWindow* parent, wxSizer* sizer, const wxString& english, int flags = wxALIGN_CENTER_VERTICAL);
    wxFlexGridSizer* NewGrid(int columns = 3);
    wxStaticBoxSizer* NewBox(wxWindow* parent, const wxString& english);
    void AddMessageArea(wxWindow* parent, wxSizer* sizer);

    // The message groups this page shows (its own by default).
    virtual std::vector<int> ShownGroups() const { return m_group >= 0 ? std::vector<int>{m_group} : std::vector<int>(); }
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

    SDProject* m_sd;
    long m_status;
    int m_group;

private:
    NumberField& MakeField(wxWindow* parent, const wxString& detail, int step, int filter, int compartment,
                           int component, bool input, int precision, double isoMin, double isoMax,
                           VtTextCtrlFormat format = Fixed, int shownFlags = 0);

    std::deque<NumberField> m_numbers;
    std::deque<DetailData> m_missing;
    std::vector<wxString> m_missingNames;
    std::vector<wxString> m_missingSettings;
    std::deque<BoolField> m_bools;
    std::vector<std::pair<wxWindow*, wxString>> m_labels;
    std::vector<std::pair<wxStaticBox*, wxString>> m_boxes;
    std::vector<std::pair<wxStaticText*, wxString>> m_units;
    wxStaticText* m_messages = nullptr;
};

// A module page where the project window expects a plain page: forwards units, language and
// the check before leaving to the module page inside.
class SDPageWrapper : public VtPanel
{
public:
    explicit SDPageWrapper(wxWindow* parent);
    void SetPage(ModulePanelBase* page);
    ModulePanelBase* GetPage() const { return m_page; }
    void UpdateUnits(bool showValues) override;
    void Localize() override;
    void TransferDetailsToWindow() override;
    void SetStatusBar(wxStatusBar* statusBar) override;
    bool Validate() override;

private:
    ModulePanelBase* m_page = nullptr;
};

// The eight pages, created by the module's page factory.
wxWindow* CreateAnalysisPage(SDProject* project, wxWindow* parent, const VTHelpFileProvider& help);
ModulePanelBase* CreateArrangementPage(SDProject* project, wxWindow* parent);
ModulePanelBase* CreateRegenerationParameterPage(SDProject* project, wxWindow* parent);
ModulePanelBase* CreatePlantPage(SDProject* project, wxWindow* parent);
ModulePanelBase* CreateFilterPage(SDProject* project, wxWindow* parent);
ModulePanelBase* CreateRegenerationSequencePage(SDProject* project, wxWindow* parent);
VtPanel* CreateCostPage(SDProject* project, wxWindow* parent);
ModulePanelBase* CreatePlantOverviewPage(SDProject* project, wxWindow* parent, const wxString& dataFolder);

} // namespace iex::sd
