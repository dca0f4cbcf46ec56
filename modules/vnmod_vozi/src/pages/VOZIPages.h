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

// One pass of the power page: the pumps' inputs and operating points, the frequency drives of
// both pumps, and the pump defaults restored on request.
class VOZIEnergyPassPanel : public FormPage
{
public:
    enum Ids { ID_RESTORE_DEFAULTS = 10411, ID_HPP_VFD_USE = 10412, ID_BOOSTER_VFD_USE = 10414 };
    VOZIEnergyPassPanel(VOZIProject* project, wxWindow* parent, std::function<void(VOZIProject&)> calculate);
    VOZIEnergyPassPanel() = default;
    void TransferDetailsToWindow() override;
    void Localize() override;

private:
    void OnDrive(wxCommandEvent& event);
    void OnRestore(wxCommandEvent& event);
    std::unique_ptr<ROPassDiagram> m_diagram;
    wxCheckBox* m_pumpDrive = nullptr;
    wxCheckBox* m_boosterDrive = nullptr;
    wxButton* m_restore = nullptr;
    wxDECLARE_DYNAMIC_CLASS(VOZIEnergyPassPanel);
};

// Power consumption: the pass page in a notebook, the plant's capacity and recovery, its power
// and specific energy below; every change on the pass page shows the plant's values anew.
class VOZIEnergyPanel : public FormPage
{
public:
    VOZIEnergyPanel(VOZIProject* project, wxWindow* parent, std::function<void(VOZIProject&)> calculate);
    VOZIEnergyPanel() = default;
    void TransferDetailsToWindow() override;
    void UpdateUnits(bool showValues) override;
    void Localize() override;

private:
    void RefitPass();
    class wxNotebook* m_notebook = nullptr;
    VOZIEnergyPassPanel* m_pass = nullptr;
    wxDECLARE_DYNAMIC_CLASS(VOZIEnergyPanel);
};

} // namespace vozi_pages
