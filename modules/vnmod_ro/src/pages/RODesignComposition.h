#pragma once
// The results of one pass below its design: permeate and concentrate compositions with their
// scaling, the element-by-element results and the system's power consumption; the calculated
// permeate or concentrate can be copied into the water clipboard.

#include <vngui/VtPanel.h>

#include <wx/arrstr.h>
#include <wx/grid.h>

#include <array>
#include <memory>
#include <vector>

class ROProject;
class VtTextCtrl;
class wxBitmapButton;
class wxNotebook;
class wxStaticBox;
class wxStaticText;

// A read-only view of the page's element-detail texts.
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
    wxString GetColLabelValue(int col) override;
    bool AppendRows(size_t rows = 1) override;
    void Clear() override;

private:
    const wxArrayString& m_labels;
    const std::array<wxArrayString, 12>& m_columns;
    int m_rows = 0;
};

class RODesignComposition : public VtPanel {
public:
    RODesignComposition(ROProject* project, int pass, wxWindow* parent, int id = wxID_ANY,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    ~RODesignComposition() override;

    void TransferDetailsToWindow() override;
    void UpdateUnits(bool transfer) override;
    void Localize() override;
    void UpdateElementDetails(bool refreshGrid);

    wxNotebook* GetNotebook() const { return m_notebook; }
    wxBitmapButton* GetCopyButton(bool permeate) const { return permeate ? m_permeateCopy : m_concentrateCopy; }
    wxGrid* GetDetailsGrid() const { return m_detailsGrid; }
    // The field of a stream detail on the permeate (stream 5) or concentrate (stream 3) tab.
    VtTextCtrl* Field(int stream, const char* key) const;
    VtTextCtrl* PowerField(bool total) const { return total ? m_totalPower.field : m_specificPower.field; }

private:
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
        const char* word; // translated and followed by the suffix; null for plain labels
        const char* suffix;
    };
    struct Unit {
        wxStaticText* text;
        const char* unit;
    };

    void CreateControls();
    wxPanel* BuildSummaryTab(int stream, int id);
    void BuildComposition(wxWindow* panel, wxSizer* sizer, int stream, int decimals);
    void AddSummaryCell(wxWindow* panel, wxSizer* grid, const char* word, const char* plain, const char* suffix,
                        int stream, const char* key, const char* unit, int decimals, int kind, bool bottom,
                        bool hidden = false);
    Value& AddValue(wxWindow* panel, int stream, const char* key, int decimals, int kind);
    void UpdateCopyButtons();
    void OnCopyWaterAnalysis(wxCommandEvent& event);

    ROProject* m_project;
    int m_pass;
    int m_width = 90;
    wxNotebook* m_notebook = nullptr;
    wxBitmapButton* m_permeateCopy = nullptr;
    wxBitmapButton* m_concentrateCopy = nullptr;
    std::vector<std::unique_ptr<Value>> m_values;
    std::vector<TextLabel> m_labels;
    std::vector<Unit> m_units;
    wxStaticText* m_compositionHeadings[2] = {};
    wxGrid* m_detailsGrid = nullptr;
    DetailsGridTable* m_detailsTable = nullptr;
    wxArrayString m_detailLabels;
    std::array<wxArrayString, 12> m_detailColumns;
    wxStaticBox* m_powerBox = nullptr;
    wxStaticText* m_totalPowerLabel = nullptr;
    wxStaticText* m_specificPowerLabel = nullptr;
    Value m_totalPower{-1, "project/power.total"};
    Value m_specificPower{-1, "project/power.consumpt"};
};
