#pragma once
// Run comparison of the reverse-osmosis design page: the designs the engineer stored as runs, side
// by side for a chosen set of results, with revert, removal, sorting and a spreadsheet export.

#include <vngui/VtPanel.h>

#include <vndb/DBObjects.h>
#include <vnproject/DetailData.h>

#include <wx/arrstr.h>
#include <wx/grid.h>
#include <wx/scrolwin.h>
#include <wx/treebase.h>

#include <map>
#include <memory>
#include <vector>

class Project;
class ROProject;
class RODesignComparison;
class wxCheckTreeCtrl;
class wxCheckTreeCtrlEvent;
class wxSplitterWindow;
class wxStaticText;
class wxTreeItemId;

// The values one run holds for the attributes, in attribute-list order, and the kind of the most
// severe message its design raised (0 none, 1 saturation, 2 design limit, 3 calculation failed).
struct ComparisonRun {
    std::vector<DetailData> values;
    int messageLevel = 0;
};

// A view of the page's runs and shown attributes; holds no values of its own.
class ComparisonGridTable : public wxGridTableBase {
public:
    explicit ComparisonGridTable(RODesignComparison& page) : m_page(page) {}

    int GetNumberRows() override;
    int GetNumberCols() override;
    bool IsEmptyCell(int, int) override { return false; }
    wxString GetValue(int row, int col) override;
    void SetValue(int, int, const wxString&) override {}
    wxString GetRowLabelValue(int row) override;
    wxString GetColLabelValue(int col) override;
    bool AppendRows(size_t rows = 1) override;
    bool DeleteRows(size_t pos = 0, size_t rows = 1) override;
    bool AppendCols(size_t cols = 1) override;
    bool DeleteCols(size_t pos = 0, size_t cols = 1) override;
    void Clear() override;

private:
    RODesignComparison& m_page;
    int m_rows = 0;
    int m_cols = 0;
};

// The run grid: draws the sort arrow on the label of the column the rows are sorted by.
class RunComparisonGrid : public wxGrid {
public:
    RunComparisonGrid(wxWindow* parent, int id);
    void SetSort(int column, bool ascending)
    {
        m_sortColumn = column;
        m_sortAscending = ascending;
    }
    int GetSortColumn() const { return m_sortColumn; }
    bool IsSortAscending() const { return m_sortAscending; }

protected:
    void DrawColLabel(wxDC& dc, int col) override;

private:
    int m_sortColumn = -1;
    bool m_sortAscending = true;
};

class RODesignComparison : public wxScrolled<VtPanel> {
public:
    RODesignComparison(ROProject* project, wxWindow* parent, const wxString& styleSheetFolder, int id = 13105,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    ~RODesignComparison() override;

    void UpdateUnits(bool transfer) override;
    void Localize() override;

    // Stores the current design as a run of the project and shows it as the last row.
    void AddCurrentRun(const wxString& description);
    wxString GetLastRunLabel() const;
    wxString GetRevertedRunLabel() const { return m_revertedRunLabel; }
    void UpdateRunLabel();
    void UpdatePage();
    // Writes every run and every shown attribute to a workbook; false with the reason when the
    // workbook could not be written.
    bool ExportToSpreadsheet(const wxString& path, wxString& error);

    // The values of the grid and the export.
    const std::vector<DBObjects::ComparisonAttribute>& GetAttributes() const { return m_attributes; }
    const std::vector<int>& GetColumnOrder() const { return m_columnOrder; }
    const std::vector<int>& GetRowOrder() const { return m_rowOrder; }
    const wxArrayString& GetRunLabels() const { return m_runLabels; }
    std::size_t GetRunCount() const { return m_runs.size(); }
    // The captured detail of a run (stored order) for a display column; null when the run's
    // design has no such value.
    const DetailData* GetCellDetail(int run, int column) const;
    wxString CellText(int run, int column) const;
    wxString ColumnLabel(int column) const;
    int CompareRuns(bool ascending, int column, int a, int b) const;

    RunComparisonGrid* GetGrid() const { return m_grid; }
    wxCheckTreeCtrl* GetTree() const { return m_tree; }
    // Shows or hides the attribute of that key and pass as a column, as ticking it in the tree does.
    bool ShowAttribute(const wxString& key, int pass, int stream, bool show);
    // The grid's display rows the user selected, each once.
    std::vector<int> GetSelectedRows() const;

private:
    void CreateControls();
    void LoadAttributes();
    void FillAttributeTree();
    void LoadStoredRuns();
    ComparisonRun CaptureRun(ROProject& source) const;
    void AppendRunRow(const wxString& label);
    void SetColumnAttributes();
    void CollectSelectedAttributes();
    void CollectCheckedAttributes(const wxTreeItemId& item);
    void UpdateShownColumns();
    void RebuildColumns(int previousCount);
    void AdjustAttributePane();
    void ApplyCheckRule(const wxTreeItemId& item, bool checked);
    wxString UnitText(const std::string& unit) const;
    wxString MessageText(int level) const;
    void RemoveRuns(std::vector<int> rows);

    void OnAttributeChecked(wxCheckTreeCtrlEvent& event);
    void OnAttributeUnchecked(wxCheckTreeCtrlEvent& event);
    void OnSetDefaultSelection(wxCommandEvent& event);
    void OnSaveUserDefault(wxCommandEvent& event);
    void OnRestoreSystemDefault(wxCommandEvent& event);
    void OnRestoreColumnOrder(wxCommandEvent& event);
    void OnRevertToSelectedRun(wxCommandEvent& event);
    void OnRemoveSelectedRuns(wxCommandEvent& event);
    void OnRemoveAllRuns(wxCommandEvent& event);
    void OnExportRuns(wxCommandEvent& event);
    void OnColumnLabelClick(wxGridEvent& event);
    void OnRowLabelRightClick(wxGridEvent& event);
    void OnEditDescription(wxCommandEvent& event);

    ROProject* m_project;
    wxString m_styleSheetFolder;
    wxString m_lastExportFolder;
    wxString m_revertedRunLabel;
    std::vector<DBObjects::ComparisonAttribute> m_attributes;
    int m_passCountAttribute = -1;
    wxArrayString m_runLabels;
    std::vector<ComparisonRun> m_runs;
    std::vector<int> m_rowOrder;
    std::vector<int> m_columnOrder;
    std::vector<int> m_selected;
    std::map<int, wxTreeItemId> m_items;
    int m_contextRow = -1;

    wxSplitterWindow* m_splitter = nullptr;
    wxStaticText* m_caption = nullptr;
    wxCheckTreeCtrl* m_tree = nullptr;
    RunComparisonGrid* m_grid = nullptr;
    std::vector<std::pair<wxWindow*, const char*>> m_tips;
};
