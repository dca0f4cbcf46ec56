#pragma once
// The pages of the closed-circuit module: water analysis of the feed, the design of the
// sequence with its cycle table, power consumption and costs. Each input row is bound to a
// detail of the project; Enter in a field recalculates through the project and shows the
// results it wrote.

#include <vngui/DataCombination.h>
#include <vngui/Events.h>
#include <vngui/VtPanel.h>

#include <vnmod_vozi/VOZIRuns.h>
#include <vnmod_vozi/VOZIUndoHistory.h>

#include <functional>
#include <memory>
#include <vector>

class CostDistributionPanel;
class CurrencyBox;
class DiagramCanvas;
class ROPassDiagram;
class VOZIProject;
class VTHelpFileProvider;
class WaterAnalysisPanel;
class wxButton;
class wxCheckBox;
class wxStaticBoxSizer;
class wxGrid;
class wxChoice;
class wxComboCtrl;
class wxStaticText;
#include <wx/scrolwin.h>

namespace vozi_pages {

// One row of a form: a detail of the project, shown with its own unit.
struct Row
{
    const char* label;
    const char* detail;
    int pass = -1;
    int stage = -1;
    bool input = false;
    double minimum = 0.0;
    double maximum = 0.0;
    int precision = 3;
    // A change of this input proposes the vessel array again before the calculation.
    bool resetsArray = false;
};

struct Section
{
    const char* title;
    std::vector<Row> rows;
};

// A page of labelled rows in boxes, recalculated through `calculate` after every accepted input.
class FormPage : public VtPanel
{
public:
    FormPage(VOZIProject* project, wxWindow* parent, std::vector<Section> sections,
             std::function<void(VOZIProject&)> calculate);
    // Made by name, a page has no window and no rows until its owner creates it.
    FormPage() : m_project(nullptr) {}

    void TransferDetailsToWindow() override;
    void UpdateUnits(bool showValues) override;
    void Localize() override;
    // A page inside another page takes the size of its rows instead of scrolling on its own.
    void FitToRows();

protected:
    // Runs the page's calculation; a failure is shown and logged, the page stays usable.
    void Recalculate();
    virtual void ShowResults() {}
    // What the page says under its rows after a calculation; empty when all went well.
    virtual wxString StatusText() const;
    // Posts the messages of the page's group to the project window.
    virtual void ReportMessages() {}
    // A user's change was calculated (the changed row's label and " changed").
    virtual void Changed(const wxString&) {}
    wxSizer* GetMainSizer() const { return m_main; }
    // The sizer the section boxes wrap in.
    wxSizer* GetColumns() const { return m_columns; }
    wxWindow* GetBody() const { return m_body; }
    // Money rows shown in a currency at a rate per EUR.
    void ShowInCurrency(const wxString& code, double rate);
    // The box of a section, in the order given; the row bound to a detail (null when none).
    wxStaticBoxSizer* SectionBox(std::size_t index) const { return m_boxes.at(index); }
    DataBaseCombination* RowOf(const char* detail) const;
    VOZIProject* m_project;
    wxStaticText* m_status = nullptr;

private:
    void OnChange(wxCommandEvent& event);

    std::vector<std::unique_ptr<DataBaseCombination>> m_rows;
    std::vector<bool> m_resetsArray;
    std::vector<const char*> m_labels;
    std::vector<const char*> m_details;
    std::vector<wxStaticBoxSizer*> m_boxes;
    wxSizer* m_columns = nullptr;
    std::vector<std::pair<wxWindow*, const char*>> m_titles;
    std::function<void(VOZIProject&)> m_calculate;
    wxSizer* m_main = nullptr;
    wxScrolledWindow* m_body = nullptr;
};

// The design: sequence inputs, element type, vessel array, the sequence and its results and
// the cycle table.
class DesignPage : public FormPage
{
public:
    DesignPage(VOZIProject* project, wxWindow* parent);
    wxGrid* GetCycleGrid() const { return m_cycles; }
    void UpdateUnits(bool showValues) override;
    void Localize() override;
    wxComboCtrl* GetElementChoice() const { return m_element; }

private:
    void ShowResults() override;
    wxString StatusText() const override;
    void ReportMessages() override;
    void OnElement(wxCommandEvent& event);
    void ShowElementType(const wxString& type);
    void LabelCycleColumns();
    void ShowElementCycles(int cycles);
    void ShowOverview(bool calculated);
    void ShowDiagram();
    void CreateComparison(wxWindow* body);
    void ShowRuns();
    void OnComparisonButton(wxCommandEvent& event);
    void OnExportDesign(wxCommandEvent& event);
    void Changed(const wxString& what) override;
    void UpdateHistoryButtons();
    void OnHistory(wxCommandEvent& event);
    // Shows the history; true when the user went to another design.
    bool ShowHistory();
    // The path of a spreadsheet to write, asked of the user; empty when cancelled.
    wxString AskSpreadsheetPath(const wxString& title, const wxString& name);
    void OnCalculate(wxCommandEvent& event);
    void OnVesselConfiguration(wxCommandEvent& event);

    // The element type, picked from the catalogue's list with the elements' data.
    wxComboCtrl* m_element = nullptr;
    wxButton* m_vesselButton = nullptr;
    // The flow sheet of the pass: the closed circuit with its recirculation and the drain.
    std::unique_ptr<ROPassDiagram> m_diagram;
    DiagramCanvas* m_canvas = nullptr;
    wxGrid* m_cycles = nullptr;
    wxStaticText* m_cycleTitle = nullptr;
    wxStaticText* m_elementLabel = nullptr;
    wxStaticText* m_elementTitle = nullptr;
    wxGrid* m_elementCycles = nullptr;
    wxStaticText* m_overviewTitle = nullptr;
    wxGrid* m_streams = nullptr;
    wxGrid* m_scaling = nullptr;
    // Runs stored for comparison while the page lives.
    VOZIRunStore m_store;
    wxGrid* m_runs = nullptr;
    wxWindow* m_comparisonBox = nullptr;
    std::vector<std::pair<wxWindow*, const char*>> m_comparisonButtons;
    wxString m_exportFolder;
    wxButton* m_exportDesign = nullptr;
    wxButton* m_undoButton = nullptr;
    wxButton* m_redoButton = nullptr;
    wxButton* m_clearHistoryButton = nullptr;
    wxButton* m_historyButton = nullptr;
    VOZIUndoHistory m_history;
};

// A notebook page of the cost page: its rows, shown in the cost page's currency.
class CostItemsPage : public FormPage
{
public:
    using FormPage::FormPage;
    using FormPage::FitToRows;
    using FormPage::ShowInCurrency;
    // "Restore default values" below the rows.
    wxButton* AddRestoreButton(int id);
    // A line of text above the rows.
    wxStaticText* AddNote();
};

// Costs: the currency box and "Include in report" above the cost rows; below them the capital
// and operating cost items, the post-treatment chemicals and the capital cost distribution.
// Money is shown in the project's currency.
class CostPage : public FormPage
{
public:
    enum Ids { ID_NOTEBOOK = 10606, ID_CAPITAL = 10610, ID_RESTORE_CAPITAL = 10611, ID_OPERATING = 10620,
               ID_RESTORE_OPERATING = 10621, ID_PRE_TREATMENT = 10630, ID_RESTORE_PRE_TREATMENT = 10632,
               ID_POST_TREATMENT = 10640, ID_RESTORE_POST_TREATMENT = 10641,
               ID_DISTRIBUTION = 10650, ID_INCLUDE_IN_REPORT = 10700 };
    CostPage(VOZIProject* project, wxWindow* parent, std::vector<Section> sections,
             std::function<void(VOZIProject&)> calculate);
    void TransferDetailsToWindow() override;
    void UpdateUnits(bool showValues) override;
    void Localize() override;

private:
    void Changed();
    void ShowAll();
    void OnRestore(wxCommandEvent& event);
    void RefitNotebook();
    CurrencyBox* m_currency = nullptr;
    events::WindowNotification m_notification;
    wxCheckBox* m_includeInReport = nullptr;
    class wxNotebook* m_notebook = nullptr;
    std::vector<CostItemsPage*> m_itemPages;
    std::vector<wxButton*> m_restoreButtons;
    wxStaticText* m_passChemical = nullptr;
    ::CostDistributionPanel* m_distribution = nullptr;
};

class AnalysisPage : public VtPanel
{
public:
    AnalysisPage(VOZIProject* project, wxWindow* parent, const VTHelpFileProvider& help);
    void TransferDetailsToWindow() override;
    void UpdateUnits(bool showValues) override;
    void Localize() override;

private:
    VOZIProject* m_project;
    WaterAnalysisPanel* m_analysis = nullptr;
    class VOZIScalingPanel* m_scaling = nullptr;
};

// Runs the whole design: the feed taken over from the analysis, sequence, flows, the design
// run, pump operating points, power and costs.
void CalculateAll(VOZIProject& project);

} // namespace vozi_pages
