#pragma once
// The results below the design of a membrane pass, as the reverse-osmosis and the closed-circuit
// pages show them: the permeate and concentrate compositions with their scaling, a table of the
// elements' results, the system's power consumption, and copying the calculated permeate or
// concentrate into the water clipboard as a water analysis. A module's page derives from it and
// adds what is its own: tabs in front of the permeate, the rows of the element table, the water
// it copies and when the copy buttons are enabled.

#include <vngui/controls/VtPanel.h>

#include <wx/arrstr.h>
#include <wx/grid.h>

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

class DetailData;
class LiquidData;
class Project;
class VtTextCtrl;
class wxBitmapButton;
class wxNotebook;
class wxSizer;
class wxStaticBox;
class wxStaticText;

// A read-only view of a page's element-table texts: the grid keeps no cell data of its own, it
// reads the page's columns when it draws, and shows only the rows of the last refresh.
class DetailsGridTable : public wxGridTableBase {
public:
    DetailsGridTable(const wxArrayString& labels, const std::array<wxArrayString, 12>& columns)
        : m_labels(labels), m_columns(columns)
    {
    }
    int GetNumberRows() override { return m_rows; }
    int GetNumberCols() override { return static_cast<int>(m_labels.size()); }
    bool IsEmptyCell(int, int) override { return false; }
    wxString GetValue(int row, int col) override;
    void SetValue(int, int, const wxString&) override {}
    wxString GetTypeName(int, int) override { return wxGRID_VALUE_STRING; }
    bool CanGetValueAs(int, int, const wxString& typeName) override { return typeName == wxGRID_VALUE_STRING; }
    bool CanSetValueAs(int row, int col, const wxString& typeName) override { return CanGetValueAs(row, col, typeName); }
    long GetValueAsLong(int, int) override { return 0; }
    bool GetValueAsBool(int, int) override { return false; }
    void SetValueAsLong(int, int, long) override {}
    void SetValueAsBool(int, int, bool) override {}
    wxString GetColLabelValue(int col) override;
    bool AppendRows(size_t rows = 1) override;
    void Clear() override;

private:
    const wxArrayString& m_labels;
    const std::array<wxArrayString, 12>& m_columns;
    int m_rows = 0;

    wxDECLARE_ABSTRACT_CLASS(DetailsGridTable);
};

class StreamCompositionPanel : public VtPanel {
public:
    // What differs between the modules' pages in the shared tabs.
    struct Shape {
        int notebookId = 13501;
        int firstTabId = 13502;      // the permeate tab; concentrate, element table and power follow
        int gridId = 13506;
        int permeateCopyId = 13507;
        int concentrateCopyId = 13508;
        int concentrateStage = -1;   // the stage index of the concentrate's stream details
        std::size_t tableRows = 40;  // capacity of the element table
        const char* firstColumn = "Stage";
        bool keepsConductivity25 = false; // the concentrate's conductivity at 25 °C, bound but not shown
        // The module's page routes both copy buttons to OnCopyWaterAnalysis in its own event
        // table; otherwise the page binds them when it is built.
        bool copyButtonsInEventTable = false;
    };

    ~StreamCompositionPanel() override;

    void TransferDetailsToWindow() override;
    void UpdateUnits(bool transfer) override;
    void Localize() override;
    // Writes the element table's titles and rows; refreshGrid also shows them in the grid.
    void UpdateElementDetails(bool refreshGrid);

    // The least width at which every tab shows whole, its wrapping groups one below the other.
    int GetNarrowestWidth() const;

    wxNotebook* GetNotebook() const { return m_notebook; }
    wxBitmapButton* GetCopyButton(bool permeate) const { return permeate ? m_permeateCopyButton : m_concentrateCopyButton; }
    wxGrid* GetDetailsGrid() const { return m_detailsGrid; }
    // The element table's column labels and cell texts the grid reads.
    const wxArrayString& GetDetailLabels() const { return m_detailLabels; }
    const std::array<wxArrayString, 12>& GetDetailColumns() const { return m_detailColumns; }
    // The field of a stream detail on the permeate (stream 5) or concentrate (stream 3) tab.
    VtTextCtrl* Field(int stream, const char* key) const;
    VtTextCtrl* PowerField(bool total) const { return total ? m_totalPower.field : m_specificPower.field; }

protected:
    // A page without window or controls (for creation by class name); its table storage is
    // made all the same, as the full constructor makes it.
    StreamCompositionPanel() { Init(); }
    explicit StreamCompositionPanel(const Shape& shape) : m_shape(shape) { Init(); }
    StreamCompositionPanel(Project* project, int pass, const Shape& shape, wxWindow* parent, int id,
                           const wxPoint& pos, const wxSize& size, long style);

    // Builds the tabs, binds the fields and shows the project's values; the derived page calls it
    // at the end of its constructor, when its own members exist for the hooks.
    void CreateControls();
    // The table's storage at its full size: empty labels and empty cells.
    void Init();

    // --- What a module's page adds -----------------------------------------------------------
    // Tabs in front of the permeate tab.
    virtual void AddLeadingTabs() {}
    // Controls after the concentrate's "Composition" heading.
    virtual void AddConcentrateHeading(wxWindow*, wxSizer*) {}
    virtual void UpdateCopyButtons() = 0;
    // Runs at the start of TransferDetailsToWindow, before the fields take their values.
    virtual void PrepareTransfer() {}
    // Writes the element table's rows through SetDetailRow; returns their number.
    virtual std::size_t FillElementRows() = 0;
    // The calculated water to copy into the analysis; false when there is none yet.
    virtual bool FillCopiedWater(bool permeate, LiquidData& water) = 0;
    // Either copy button (the event's id tells which): the calculated water into the clipboard.
    void OnCopyWaterAnalysis(wxCommandEvent& event);

    // --- Building blocks for a module's page --------------------------------------------------
    static wxString Tr(const char* text);
    // The detail, or null when the project lacks it (or its pass or stage).
    DetailData* TryDetail(const char* key, int pass = -1, int stage = -1, int element = -1, int stream = -1) const;
    // Binds a field to a detail; a detail the project lacks leaves the field empty and is named in
    // the message the page gives when it is built.
    void BindDetail(double* value, wxWindow* field, const char* key, int pass = -1, int stage = -1,
                    int element = -1, int stream = -1);
    VtTextCtrl* NewResultField(wxWindow* parent);
    // A bracketed unit label that follows the display unit system.
    wxStaticText* AddUnitLabel(wxWindow* parent, const char* unit);
    // A label translated again by Localize: the word's translation followed by the suffix.
    wxStaticText* AddTextLabel(wxWindow* parent, const char* word, const char* suffix = "");
    wxStaticText* BoldLabel(wxWindow* parent, const wxString& text);
    wxString UnitText(const char* unit) const;
    double Converted(const char* unit, double value) const;
    // A table cell: the number with two decimals in the user's notation; empty (and counted for
    // the table's note) when the value could not be formed.
    wxString Cell(double value);
    void SetDetailRow(std::size_t row, const std::array<wxString, 12>& cells, bool betaHigh, bool fluxHigh);
    std::size_t TableCapacity() const { return m_shape.tableRows; }
    void LayoutTabs();

    Project* m_compositionProject = nullptr;
    int m_pass = 0;
    int m_width = 90;
    wxNotebook* m_notebook = nullptr;
    std::size_t m_leadingTabs = 0;
    // The width the tabs were last wrapped to; a new one lays the page out again at its height.
    int m_wrappedWidth = -1;
    bool m_followPending = false;
    // A row of the tabs whose last part goes below the others where the tab is too narrow for
    // the whole row (the third summary group; the concentrate's saturation column).
    struct WrappingRow {
        wxWindow* page = nullptr;
        wxSizer* lines = nullptr;   // vertical: the row, and the last part once wrapped
        wxSizer* row = nullptr;     // horizontal
        wxSizer* last = nullptr;    // the part that wraps
        wxWindow* divider = nullptr; // shown only while the row is whole
        int lead = 0;               // width in front of the row's sizer (copy button)
        int lastFlags = 0;          // how the last part stands in the whole row, to stand so again
        int lastBorder = 0;
        bool wrapped = false;
    };
    std::vector<WrappingRow> m_wrappingRows;

private:
    // The summary groups and the concentrate's saturation column wrap to the page's width: the
    // tabs' heights are taken again and the window holding the page lays it out once more.
    void FollowWidth();
    // FollowWidth once after the events of the moment: it reads the sizes as they stand when it
    // runs, so a second request made before it ran would only repeat its layout.
    void FollowWidthLater();
    void WrapRows();

    struct Value {
        int stream;
        const char* key;
        VtTextCtrl* field = nullptr;
        double value = 0.0;
        int decimals = 2;
        int kind = 0; // 0 quantity, 1 index (empty for zero), 2 phosphate index, 3 saturation, 4 permeate index
        bool hidden = false;
    };
    struct TextLabel {
        wxStaticText* text;
        const char* word;
        const char* suffix;
    };
    struct Unit {
        wxStaticText* text;
        const char* unit;
    };

    void BuildSummaryTab(int stream, int id, const wxString& title);
    void BuildComposition(wxWindow* panel, wxSizer* sizer, int stream, int decimals);
    void AddSummaryCell(wxWindow* panel, wxSizer* grid, const char* word, const char* plain, const char* suffix,
                        int stream, const char* key, const char* unit, int decimals, int kind, bool bottom,
                        bool hidden = false);
    Value& AddValue(wxWindow* panel, int stream, const char* key, int decimals, int kind);
    void BuildDetailsTab();
    void BuildPowerTab();
    void BindValues();
    // Fits the element table's columns to their texts once it is on screen and its texts changed.
    void SizeDetailsColumns();

    Shape m_shape;
    wxBitmapButton* m_permeateCopyButton = nullptr;
    wxBitmapButton* m_concentrateCopyButton = nullptr;
    std::vector<std::unique_ptr<Value>> m_values;
    std::vector<TextLabel> m_labels;
    std::vector<Unit> m_units;
    wxStaticText* m_compositionHeadings[2] = {};
    wxGrid* m_detailsGrid = nullptr;
    DetailsGridTable* m_detailsTable = nullptr;
    wxStaticText* m_detailsNote = nullptr;
    wxArrayString m_detailLabels;
    std::array<wxArrayString, 12> m_detailColumns;
    std::vector<unsigned char> m_rowMarks; // bit 0: beta above its maximum, bit 1: flux above its maximum
    std::size_t m_unformedCells = 0;
    bool m_detailsSizePending = false;
    bool m_detailsFillPending = false; // the table's rows wait for its tab to be shown
    std::vector<wxString> m_missing;
    wxStaticBox* m_powerBox = nullptr;
    wxStaticText* m_totalPowerLabel = nullptr;
    wxStaticText* m_specificPowerLabel = nullptr;
    Value m_totalPower{-1, "project/power.total"};
    Value m_specificPower{-1, "project/power.consumpt"};
};
