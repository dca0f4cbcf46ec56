#pragma once
// Shared frame of the demineralization pages: number fields bound to project details with their
// unit labels, rows with one field per resin position of the line (weak and strong cation, weak
// and strong anion, polisher), check boxes, the page's messages, recalculation after every edit,
// and the wrapper that lets a module page stand where the project window expects a page.
#include <vnmod_ve/VEProject.h>

#include <vngui/HandlerGuard.h>
#include <vngui/ModulePanelBase.h>
#include <vngui/VTHelpFileProvider.h>
#include <vngui/VtPanel.h>
#include <vngui/VtTextCtrl.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

class IPaths;

namespace iex::ve
{

// Resin positions of a line, in the order the columns show them.
enum Position : int
{
    POS_WAC = 0,
    POS_SAC = 1,
    POS_WBA = 2,
    POS_SBA = 3,
    POS_POLISHER = 4
};

// Which data group of a position a row addresses.
enum class Level
{
    Step,
    Filter,
    Compartment,
    Component,
    // The regeneration details of a resin: step and component, no filter or compartment.
    StepComponent
};

class VEPageBase : public ModulePanelBase
{
public:
    // status: the project status this page stands for; group: its message group.
    VEPageBase(VEBaseProject* project, wxWindow* parent, long status, VEMessageGroups group);

    VEBaseProject* GetVEProject() const { return m_ve; }
    // The number field bound to a detail at a resin position (-1: the first one bound to it).
    VtTextCtrl* FindField(const wxString& detail, int position = -1) const;
    wxString GetMessageText() const;

    // The positions the line has, in column order.
    std::vector<int> Positions() const;
    bool HasPosition(int position) const;
    // Indices of a position's details at a level (-1 where the level does not reach).
    void IndicesOf(int position, Level level, int& step, int& filter, int& compartment, int& component) const;
    // Column heading of a position ("WAC", "SAC", "WBA", "SBA", "Polisher").
    static wxString PositionTitle(int position);

protected:
    struct NumberField
    {
        double value = 0.0;
        long count = 0; // counts (filters, compartments) are whole numbers
        DetailData* detail = nullptr;
        VtTextCtrl* control = nullptr;
        wxString name;
        int position = -1;
        double isoMin = 0.0, isoMax = 0.0;
        int precision = 2;
        bool input = false;
        bool limited = false; // a shown value is checked against its limits too
    };
    struct BoolField
    {
        bool value = false;
        DetailData* detail = nullptr;
        wxCheckBox* control = nullptr;
    };
    struct TextField
    {
        DetailData* detail = nullptr;
        wxTextCtrl* control = nullptr;
        bool translate = false;
    };

    // A labelled number row of a grid of three columns (label, field, unit). Limits are in the
    // detail's own (ISO) unit; an input field refuses typed text and values outside them. A
    // detail the project lacks gives a message naming it (the page still opens).
    VtTextCtrl* AddNumber(wxWindow* parent, wxSizer* grid, const wxString& label, const wxString& detail,
                          int step, int filter, int compartment, int component, bool input, int precision,
                          double isoMin = 0.0, double isoMax = 1e9, int position = -1);
    // Number field without a label of its own (tables); a spacer where the detail is missing.
    // `validatorFlags` (Validator::Flags) replaces the usual checks where a field has rules of its
    // own: clamping to the violated limit, or limits that only colour a shown value.
    VtTextCtrl* AddCell(wxWindow* parent, wxSizer* sizer, const wxString& detail, int step, int filter,
                        int compartment, int component, bool input, int precision, double isoMin = 0.0,
                        double isoMax = 1e9, int position = -1, int validatorFlags = -1);
    // A row of a position grid (label, unit, one cell per position of `columns`). A cell whose
    // detail the position does not have, or that an earlier cell of the row already shows (two
    // resins in one filter), stays empty, so that one detail never has two bindings. With
    // `include` the row is built only when some position of `columns` is included.
    void AddPositionRow(wxWindow* parent, wxFlexGridSizer* grid, const std::vector<int>& columns,
                        const wxString& label, const wxString& detail, Level level, bool input, int precision,
                        double isoMin = 0.0, double isoMax = 1e9, const std::function<bool(int)>& include = {});
    // A row of read-only texts per position (resin names and the like).
    void AddPositionTextRow(wxWindow* parent, wxFlexGridSizer* grid, const std::vector<int>& columns,
                            const wxString& label, const wxString& detail, Level level);
    // The heading row of a position grid.
    void AddPositionHeader(wxWindow* parent, wxFlexGridSizer* grid, const std::vector<int>& columns);
    wxTextCtrl* AddTextField(wxWindow* parent, wxSizer* sizer, DetailData* detail, bool translate = false);
    wxStaticText* AddUnitLabel(wxWindow* parent, wxSizer* sizer, const wxString& isoUnit);
    wxCheckBox* AddCheck(wxWindow* parent, wxSizer* sizer, const wxString& label, const wxString& detail,
                         int step = -1, int id = wxID_ANY, long style = 0);
    wxStaticText* AddText(wxWindow* parent, wxSizer* sizer, const wxString& english,
                          int flags = wxALIGN_CENTER_VERTICAL);
    wxFlexGridSizer* NewGrid(int columns = 3);
    wxStaticBoxSizer* NewBox(wxWindow* parent, const wxString& english, int orientation = wxVERTICAL);
    void AddMessageArea(wxWindow* parent, wxSizer* sizer);
    // Reports a detail the page needs but the project lacks (once per name) and goes on.
    void ReportMissing(const wxString& detail);
    // Detail lookup that never throws for an index the project does not have.
    DetailData* Find(const wxString& detail, int step = -1, int filter = -1, int compartment = -1,
                     int component = -1) const;

    // Moves the limits (ISO units) of the input field bound to `detail` at a position; the
    // validator follows at once, a value typed outside them is refused on Enter.
    void SetFieldLimits(const wxString& detail, int position, double isoMin, double isoMax);
    // Lets a shown-only field mark a value outside [minimum, maximum] (display units) the next
    // time the values are shown; the value itself is left alone.
    void MarkOutside(VtTextCtrl* control, double minimum, double maximum);
    // Shows a shown-only field in significant digits, marking a value below zero.
    void ShowSignificant(VtTextCtrl* control, int digits);

    // While set, shown-only fields made by AddCell and AddNumber keep a binding that takes their
    // value back into the project (it can only be the value shown, so it changes nothing).
    bool m_bindShownFields = false;

    // Runs the design and reports a failure; true when it calculated.
    bool Recalculate();
    void Refresh() { DoTransferDetailsToWindows(); }
    template <typename F> void Guarded(const char* where, F&& work) { gui_utils::GuardHandler(where, work); }

    long GetPanelProjectStatus() const override { return m_status; }
    void DoResetProjectStatus() override;
    void DoResetMessages() override {}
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

    VEBaseProject* m_ve;
    long m_status;
    VEMessageGroups m_group;

    // Shows a note of the page above the calculation's messages (empty: none).
    void SetPageNote(const wxString& note)
    {
        if (note == m_pageNote)
            return;
        m_pageNote = note;
        DoSendVisualizeMessageEvent();
    }

private:
    NumberField* MakeField(wxWindow* parent, const wxString& detail, int step, int filter, int compartment,
                           int component, bool input, int precision, double isoMin, double isoMax, int position,
                           int validatorFlags = -1);
    void OnNumberEnter(VtTextCtrl* control, wxCommandEvent& event);

    std::deque<NumberField> m_numbers;
    std::deque<BoolField> m_bools;
    std::deque<TextField> m_texts;
    std::vector<std::pair<wxWindow*, wxString>> m_labels;
    std::vector<std::pair<wxStaticBox*, wxString>> m_boxes;
    std::vector<std::pair<wxStaticText*, wxString>> m_units;
    std::vector<wxString> m_reported;
    wxStaticText* m_messages = nullptr;
    wxString m_calculationError;
    // A page's own note above the calculation's messages (empty: none).
    wxString m_pageNote;
};

// `translated` formatted with a number and a unit when it holds exactly the conversions of
// `english` in the same order, otherwise `english` itself: a faulty catalogue entry neither
// breaks the formatting nor prints garbage.
wxString FormatChecked(const wxString& english, const wxString& translated, double value, const wxString& unit);

// A module page where the project window expects a plain page: forwards units, language and
// the check before leaving to the module page inside.
class VEPageWrapper : public VtPanel
{
public:
    explicit VEPageWrapper(wxWindow* parent);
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

// Page `page` (0 to 7, in the order of the page list) of a line's project, in the wrapper the
// project window expects; null with the reason reported when it cannot be built.
VtPanel* CreateLinePage(int page, VEBaseProject* project, const wxString& name, const IPaths& paths,
                        wxWindow* parent, const VTHelpFileProvider& help);

// The eight pages, created by the module's page factory.
wxWindow* CreateAnalysisPage(VEBaseProject* project, wxWindow* parent, const VTHelpFileProvider& help);
ModulePanelBase* CreateArrangementPage(VEBaseProject* project, wxWindow* parent);
ModulePanelBase* CreateResinsPage(VEBaseProject* project, wxWindow* parent);
ModulePanelBase* CreatePlantPage(VEBaseProject* project, wxWindow* parent);
ModulePanelBase* CreateFilterPage(VEBaseProject* project, wxWindow* parent);
ModulePanelBase* CreateRegenerationSequencePage(VEBaseProject* project, wxWindow* parent);
VtPanel* CreateCostPage(VEBaseProject* project, wxWindow* parent);
ModulePanelBase* CreatePlantOverviewPage(VEBaseProject* project, wxWindow* parent, const wxString& dataFolder);

} // namespace iex::ve

