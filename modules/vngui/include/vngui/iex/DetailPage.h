#pragma once
// A module page of number fields, check boxes and labels bound to project details: the fields show
// the details in the user's unit system, an input field refuses text and clamps to its limits,
// every accepted edit runs the page's calculation, and the page shows its message groups. What is
// module specific (the calculation, the message groups) comes from the module page deriving from
// it. A detail the project lacks leaves its field empty and disabled and is named on the page.
#include <vngui/ModulePanelBase.h>
#include <vngui/VtPanel.h>
#include <vngui/VtTextCtrl.h>

#include <vnproject/DetailData.h>

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <deque>
#include <string>
#include <vector>

class DetailPage : public ModulePanelBase
{
public:
    // status: the project status this page stands for.
    DetailPage(Project* project, wxWindow* parent, long status);

    // The number field bound to a detail (first match; step and component -1: any), for the pages
    // and tests.
    VtTextCtrl* FindField(const wxString& detail, int step = -1, int component = -1) const;
    wxString GetMessageText() const;

protected:
    struct NumberField
    {
        double value = 0.0;
        DetailData* detail = nullptr;
        VtTextCtrl* control = nullptr;
        wxString name;
        int step = -1, component = -1;
        double isoMin = 0.0, isoMax = 0.0;
        bool input = false;
        bool marked = false; // a result judged against its limits
        // The text the field showed last: only a field whose text the user changed is written
        // back, so that an edit elsewhere does not round a stored value to the shown digits.
        wxString shown;
    };
    struct BoolField
    {
        bool value = false;
        DetailData* detail = nullptr;
        wxCheckBox* control = nullptr;
    };

    // The module's part: its calculation, the texts of its message groups, and how it clears them.
    virtual void Calculate() = 0;
    virtual std::vector<std::string> ActiveMessages() const = 0;
    virtual void ClearMessages() {}

    // A labelled number row (label, field, unit) in a grid of three columns. Limits are in the
    // detail's own (ISO) unit. Water details ("liquid/...") take the liquid's number as step.
    VtTextCtrl* AddNumber(wxWindow* parent, wxSizer* grid, const wxString& label, const wxString& detail, int step,
                          int filter, int compartment, int component, bool input, int precision,
                          double isoMin = 0.0, double isoMax = 1e9);
    // The field and the unit of such a row alone, for tables whose rows share one unit cell.
    VtTextCtrl* AddField(wxWindow* parent, wxSizer* grid, const wxString& detail, int step, int filter,
                         int compartment, int component, bool input, int precision, double isoMin = 0.0,
                         double isoMax = 1e9);
    wxStaticText* AddUnit(wxWindow* parent, wxSizer* grid, const wxString& isoUnit);
    // New limits of a field, in the detail's own (ISO) unit: an input keeps its entries within
    // them, a result outside them is shown in the out-of-range colour.
    void SetFieldLimits(VtTextCtrl* field, double isoMin, double isoMax);
    // A step component's switch ("stepcomp/...") names its component.
    wxCheckBox* AddCheck(wxWindow* parent, wxSizer* sizer, const wxString& label, const wxString& detail,
                         int step = -1, int component = -1);
    wxStaticText* AddText(wxWindow* parent, wxSizer* sizer, const wxString& english);
    wxStaticBoxSizer* NewBox(wxWindow* parent, const wxString& english);
    void AddMessageArea(wxWindow* parent, wxSizer* sizer);
    // Runs the calculation; a failure is reported with its reason and the page stays. True when
    // it calculated.
    bool Recalculate();

    long GetPanelProjectStatus() const override { return m_status; }
    void DoResetProjectStatus() override;
    void DoResetMessages() override { ClearMessages(); }
    void DoSetTransferDetails() override {}
    void DoSetValidators() override {}
    void DoBindEvents() override {}
    void DoPrepare() override {}
    void DoUpdateUnits() override;
    void DoLocalize() override;
    void DoUpdateValues() override;
    void DoTransferDetailsToWindows() override;
    void DoConnectVtTextCtrlsToStatusbar() override;
    void DoSendVisualizeMessageEvent() override;

    long m_status;

private:
    NumberField& MakeField(wxWindow* parent, const wxString& detail, int step, int filter, int compartment,
                           int component, bool input, int precision, double isoMin, double isoMax);
    DetailData* Missing(const wxString& detail, const char* type, const char* value);

    std::deque<NumberField> m_numbers;
    std::deque<BoolField> m_bools;
    std::deque<DetailData> m_missing;
    std::vector<wxString> m_missingNames;
    std::vector<std::pair<wxWindow*, wxString>> m_labels;
    std::vector<std::pair<wxStaticBox*, wxString>> m_boxes;
    std::vector<std::pair<wxStaticText*, wxString>> m_units;
    wxStaticText* m_messages = nullptr;
};

// A module page where the project window expects a plain page: forwards units, language, values
// and the check before leaving to the page inside.
class DetailPageWrapper : public VtPanel
{
public:
    explicit DetailPageWrapper(wxWindow* parent);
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
