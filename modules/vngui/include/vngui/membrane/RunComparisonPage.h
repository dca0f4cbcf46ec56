#pragma once
// Run comparison of a membrane design page: the designs the engineer stored as runs, side by side
// for a chosen set of results, with revert, removal, sorting and a spreadsheet export. The
// reverse-osmosis and the closed-circuit design pages both show it; they differ in where the runs'
// snapshots live, how a design is saved and restored, and how its message state is read, which
// each supplies by overriding the hooks below.

#include <vngui/controls/VtPanel.h>

#include <vndb/DBObjects.h>
#include <vnproject/DetailData.h>

#include <wx/arrstr.h>
#include <wx/grid.h>
#include <wx/mstream.h>
#include <wx/scrolwin.h>
#include <wx/treebase.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Project;
class RunComparisonPage;
class wxCheckTreeCtrl;
class wxCheckTreeCtrlEvent;
class wxSplitterWindow;
class wxStaticText;

// The values one run holds for the attributes, in attribute-list order, and the kind of the most
// severe message its design raised (0 none, 1 saturation, 2 design limit, 3 calculation failed).
struct ComparisonRun {
    std::vector<DetailData> values;
    int messageLevel = 0;
};

// A view of the page's runs and shown attributes; holds no values of its own.
class ComparisonGridTable : public wxGridTableBase {
public:
    // Made once the page has read its attributes: it keeps where the pass count stands among them
    // and starts from the count of the shown columns.
    explicit ComparisonGridTable(RunComparisonPage& page);
    ~ComparisonGridTable() override = default;

    // The captured detail of a run (stored order) for a display column; null when the run's
    // design has no such value. The grid's cells, the sort and the export read it.
    const DetailData* GetCellDetail(int run, int column) const;

    int GetNumberRows() override;
    int GetNumberCols() override;
    bool IsEmptyCell(int, int) override { return false; }
    wxString GetValue(int row, int col) override;
    void SetValue(int, int, const wxString&) override {}
    // Every cell is text: it is read and written as nothing else.
    wxString GetTypeName(int, int) override { return wxGRID_VALUE_STRING; }
    bool CanGetValueAs(int, int, const wxString& typeName) override { return typeName == wxGRID_VALUE_STRING; }
    bool CanSetValueAs(int row, int col, const wxString& typeName) override
    {
        return CanGetValueAs(row, col, typeName);
    }
    long GetValueAsLong(int, int) override { return 0; }
    bool GetValueAsBool(int, int) override { return false; }
    void SetValueAsLong(int, int, long) override {}
    void SetValueAsBool(int, int, bool) override {}
    void Clear() override;
    bool AppendRows(size_t rows = 1) override;
    bool DeleteRows(size_t pos = 0, size_t rows = 1) override;
    bool AppendCols(size_t cols = 1) override;
    bool DeleteCols(size_t pos = 0, size_t cols = 1) override;
    wxString GetRowLabelValue(int row) override;
    wxString GetColLabelValue(int col) override;

private:
    RunComparisonPage& m_page;
    int m_rows = 0;
    int m_cols = 0;
    int m_passCountAttribute = -1;
};

// The pointer moving over, or leaving, the run grid's row labels: command events with the id of
// the row-label window, which travel up to the grid.
wxDECLARE_EVENT(wxEVT_RCG_ROW_LABEL_MOTION, wxCommandEvent);
wxDECLARE_EVENT(wxEVT_RCG_ROW_LABEL_LEAVE, wxCommandEvent);

// The run grid: draws the sort arrow on the label of the column the rows are sorted by, and shows
// the whole label of the run under the pointer as the row labels' tool tip.
class RunComparisonGrid : public wxGrid {
public:
    RunComparisonGrid(wxWindow* parent, int id);
    // The tool tip of a display row; the page gives the run label of the row.
    void SetRowTip(std::function<wxString(int row)> tip) { m_rowTip = std::move(tip); }
    int GetHoverRow() const { return m_hoverRow; }
    // Whether a motion over the row labels with a mouse button held moves the hovered row too
    // (otherwise only a motion without a button does).
    void SetTellsMotionWithButton(bool tells) { m_tellsMotionWithButton = tells; }
    void SetSort(int column, bool ascending)
    {
        m_sortColumn = column;
        m_sortAscending = ascending;
    }
    int GetSortColumn() const { return m_sortColumn; }
    bool IsSortAscending() const { return m_sortAscending; }
    // The width a cell's contents need, as the grid measures it when it sizes a column.
    int CellBestWidth(wxDC& dc, int row, int col) const;
    // The least width a column can be dragged to.
    int GetColumnMinimalWidth(int col) const { return GetColMinimalWidth(col); }

protected:
    void DrawColLabel(wxDC& dc, int col) override;

private:
    void OnRowLabelMouse(wxMouseEvent& event);
    void OnRowLabelMotion(wxCommandEvent& event);
    void OnRowLabelLeave(wxCommandEvent& event);

    int m_sortColumn = -1;
    bool m_sortAscending = true;
    int m_hoverRow = -1;
    bool m_tellsMotionWithButton = false;
    std::function<wxString(int row)> m_rowTip;

    wxDECLARE_EVENT_TABLE();
};

// What sets one module's comparison page apart from the others'.
struct RunComparisonKind {
    // The page keeps its controls' commands to itself from its creation on.
    bool blockEvents = false;
    // While the tree or the export holds the other windows disabled, the events already waiting
    // run once, so that the busy cursor and the control just used are drawn.
    bool runPendingWhileBusy = false;
    // Each button of the two button rows has its border only on the sides the closed-circuit
    // page gives it, and the buttons stand centred in their rows.
    bool closedCircuitButtonBorders = false;
    // Setting the columns' attributes sizes them to their contents as their least widths.
    bool columnsAtLeastContents = true;
    // Attributes whose key begins with "stage" are fetched and shown per pass, as those of the
    // pass are; without it they name no cell.
    bool stageAttributes = false;
};

class RunComparisonPage : public wxScrolled<VtPanel> {
    friend class ComparisonGridTable;

public:
    // `moduleType` selects the catalogue's comparison attributes and attribute tree.
    RunComparisonPage(Project* project, const std::string& moduleType, wxWindow* parent,
                      const wxString& styleSheetFolder, int id, const wxPoint& pos, const wxSize& size, long style,
                      const RunComparisonKind& kind = RunComparisonKind());
    ~RunComparisonPage() override;

    void UpdateUnits(bool transfer) override;
    void Localize() override;

    // Stores the current design as a run and shows it as the last row; false (nothing stored)
    // when the page takes no further run.
    bool AddCurrentRun(const wxString& description);
    wxString GetLastRunLabel() const;
    wxString GetRevertedRunLabel() const { return m_revertedRunLabel; }
    // "Run comparison [n]" on the notebook's tab of this page.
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
    const ComparisonGridTable& GetTable() const { return *m_table; }
    wxString CellText(int run, int column) const;
    wxString ColumnLabel(int column) const;
    int CompareRuns(bool ascending, int column, int a, int b) const;

    RunComparisonGrid* GetGrid() const { return m_grid; }
    wxCheckTreeCtrl* GetTree() const { return m_tree; }
    // The grid's display rows the user selected, each once.
    std::vector<int> GetSelectedRows() const;
    // Where the row-label menu of a label click opens, in the page's coordinates.
    wxPoint RowMenuPosition(const wxGridEvent& click) const;

protected:
    // Made by class name: no project, no window and no controls.
    RunComparisonPage() = default;
    // The project's design as a snapshot, and the project returned to one (false when it could
    // not be restored).
    virtual void SaveDesign(wxMemoryOutputStream& stream) = 0;
    virtual bool LoadDesign(const wxMemoryOutputStream& stream) = 0;
    // The kind of the most severe message of a project's design (see ComparisonRun).
    virtual int MessageLevel(Project& source) const = 0;
    // The path the user chose for the export; empty when cancelled. By default the pages' own
    // spreadsheet save dialog.
    virtual wxString ChooseExportFile(const wxString& title, const wxString& folder, const wxString& file,
                                      const wxString& wildcard);
    // Where the runs' snapshots live: by default in the page, for as long as it lives.
    virtual void KeepRun(const wxString& description, std::unique_ptr<wxMemoryOutputStream> snapshot);
    virtual const wxMemoryOutputStream& RunSnapshot(int run) const;
    virtual void ForgetRun(int run);
    virtual void RenameRun(int, const wxString&) {}
    // Whether a further run may be stored; tells the user when not.
    virtual bool CanStoreRun() { return true; }
    // The project took the design of a run.
    virtual void Reverted() {}

    // Shows a run whose snapshot the store already holds (a page built over stored runs).
    void ShowStoredRun(Project& design, const wxString& label);
    // Appends the values of one run, read from a design (a stored run's, loaded into a project of
    // its own) or from the page's project.
    void AddRunValues(Project& source);
    void AddCurrentRunValues();
    Project* GetComparedProject() const { return m_baseProject; }

    // The page's commands; a page with an event table of its own hands them on to these.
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

private:
    void Init();
    void CreateControls();
    void LoadAttributes();
    void FillAttributeTree();
    ComparisonRun CaptureRun(Project& source) const;
    void AppendRunRow(const wxString& label);
    void SetColumnAttributes();
    void CollectSelectedAttributes();
    void CollectCheckedAttributes(const wxTreeItemId& item);
    void UpdateShownColumns();
    // The columns again from the column order; the sort marker goes to the column of the
    // attribute the rows are sorted by (a list index, -1 for none), or away when it is not shown.
    void RebuildColumns(int previousCount, int sortedAttribute);
    int SortedAttribute() const;
    void AdjustAttributePane();
    void ApplyCheckRule(const wxTreeItemId& item, bool checked);
    // The direct children of an item that are neither checked nor partial.
    int CountUncheckedChildren(const wxTreeItemId& item) const;
    wxString UnitText(const std::string& unit) const;
    long PassCount(const Project& source) const;
    void RemoveRuns(std::vector<int> rows);
    void RunPendingWhileBusy();

    Project* m_baseProject = nullptr;
    std::string m_moduleType;
    RunComparisonKind m_kind;
    wxString m_styleSheetFolder;
    wxString m_lastExportFolder;
    wxString m_revertedRunLabel;
    std::vector<DBObjects::ComparisonAttribute> m_attributes;
    int m_passCountAttribute = -1;
    ComparisonGridTable* m_table = nullptr; // owned by the grid
    wxArrayString m_runLabels;
    std::vector<ComparisonRun> m_runs;
    std::vector<std::unique_ptr<wxMemoryOutputStream>> m_snapshots;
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

    wxDECLARE_EVENT_TABLE();
};
