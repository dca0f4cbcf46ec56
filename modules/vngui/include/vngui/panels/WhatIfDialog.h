/*
 * Presents rows of project details as an editable grid in a dialog, with a calculation and an undo
 * history behind it. The table class is the grid's data source: the grid asks it cell by cell for
 * text, type names and typed values. The undo history lives in that table too, so it lasts as long
 * as the table and not longer. The dialog surrounds both, taking grid, button, keyboard and idle
 * events in private handlers and working on the details through row and column lookups.
 */
#pragma once
// The what-if analysis: for each row the user enters a target value of a design result, and the
// solver searches the input that produces it. Every solve can be undone; "Apply" keeps the
// changes, "Discard" and closing take them back.

#include <vngui/controls/LocalizeableCtrl.h>
#include <vngui/panels/WhatIfGridPairLoader.h>

#include <vnproject/DisplayDetail.h>
#include <vnproject/UndoRedoDetailStack.h>

#include <wx/dialog.h>
#include <wx/grid.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class Project;
class VtBitmapButton;
class VtButton;
class VtStaticText;
class VTHelpFileProvider;

class WifTable : public wxGridTableBase {
public:
    // Rows and units arrive by value, so the table holds its own containers and does not depend on
    // the caller's.
    WifTable(WhatIfGridPairLoader::WifTable rows, std::string unitSystem, std::vector<wxString> unitsWithoutConversion);

    int GetNumberRows() override { return static_cast<int>(m_rows.size()); }
    // Valid column indices are 0 to 5; the cell methods and the column labels must agree on them.
    int GetNumberCols() override { return 6; }
    wxString GetValue(int row, int col) override;
    void SetValue(int row, int col, const wxString& value) override;
    // The grid picks a cell's renderer and editor by this name, so it has to match what
    // CanGetValueAs and CanSetValueAs accept for the same cell.
    wxString GetTypeName(int row, int col) override;
    bool CanGetValueAs(int row, int col, const wxString& typeName) override;
    bool CanSetValueAs(int row, int col, const wxString& typeName) override;
    long GetValueAsLong(int row, int col) override;
    double GetValueAsDouble(int row, int col) override;
    bool GetValueAsBool(int row, int col) override;
    // Typed writes are overridden for double alone; long and bool are overridden for reading only.
    void SetValueAsDouble(int row, int col, double value) override;
    void* GetValueAsCustom(int row, int col, const wxString& typeName) override;
    wxString GetColLabelValue(int col) override;

    // Hands out the table's own stack, not a copy: whatever the caller does to it changes the
    // history of this table.
    UndoRedoDetailStack& GetHistory() { return m_history; }

private:
    DetailData* DetailAt(int row, int col) const;

    WhatIfGridPairLoader::WifTable m_rows;
    UndoRedoDetailStack m_history;
    std::string m_unitSystem;
    std::vector<wxString> m_unitsWithoutConversion;
    // Members are initialised in declaration order, so the units above are ready before these two.
    DisplayFromDetail m_display;
    SetDetailFromDisplay m_store;
};

class WWhatIfGrid : public wxGrid {
public:
    // wxWANTS_CHARS lets the grid receive keys such as Enter and Tab, which dialog navigation
    // would otherwise take.
    WWhatIfGrid(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxWANTS_CHARS, const wxString& name = wxGridNameStr);
};

class WhatIfDialog : public wxDialog {
public:
    using UnitList = std::optional<std::reference_wrapper<const std::vector<wxString>>>;

    // UnitList wraps a reference, so passing it copies no units and the caller's vector must still
    // exist when it is read; std::nullopt means no list was given.
    WhatIfDialog(const WhatIfGridPairLoader::WifTable& table, Project* project, wxWindow* parent, int id,
                 const wxString& title, const VTHelpFileProvider& help, UnitList unitsWithoutConversion = std::nullopt,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxDEFAULT_DIALOG_STYLE, const wxString& name = wxDialogNameStr);
    ~WhatIfDialog() override;

    WWhatIfGrid* GetGrid() const { return m_grid; }
    WifTable* GetTable() const { return m_table; }
    wxString GetStatusText() const;
    bool UndoPossible() const;
    bool RedoPossible() const;
    void Undo();
    void Redo();

private:
    // The undo and redo buttons.
    void Undo(wxCommandEvent& event);
    // Shares its name with the public overload, so binding it as a handler needs a cast that
    // selects the signature.
    void Redo(wxCommandEvent& event);
    void OnLocalize(wxCommandEvent& event);
    void CreateControls(const WhatIfGridPairLoader::WifTable& table, UnitList unitsWithoutConversion);
    void BindEvents();
    void Localize();
    // Idle events come whenever the event queue runs empty, so the work done here has to stay
    // short.
    void OnIdle(wxIdleEvent& event);
    void OnEdited(wxGridEvent& event);
    void OnApply(wxCommandEvent& event);
    void OnDisard(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    // Sees a key before the focused control does; a key that is not skipped never reaches the
    // grid.
    void OnCharHook(wxKeyEvent& event);
    void OnOpenHelpClick(wxCommandEvent& event);
    void UndoAll();
    void RedoAll();
    void PushToUndoStack(DetailData* detail);
    // Gives two results: the returned number and, through `ok`, a flag.
    double Calculate(DetailData* adjusted, DetailData* target, bool& ok);
    bool CalculationErrorHandling(int row, bool ok, double deviation);
    void CalculateDesignAndDisplay();
    void RefreshTable();
    void SetRowColour(int row, const wxColour& colour);
    void SetColEditable(int col, bool editable);
    void SetDetailsChanged(DetailData* adjusted, DetailData* target, bool changed);
    DetailData* GetDetail(int row, int col) const;
    DetailData* GetDetailToAdjust(int row, int col) const;
    DetailData* GetFixedDetail(int row, int col) const;
    std::string GetCurrentDisplayUnitSystem() const;
    void EditRow(int row);
    void Finish(int code);

    WifTable* m_table = nullptr;
    WWhatIfGrid* m_grid = nullptr;
    VtBitmapButton* m_redoButton = nullptr;
    VtBitmapButton* m_undoButton = nullptr;
    VtButton* m_applyButton = nullptr;
    VtButton* m_discardButton = nullptr;
    VtStaticText* m_statusText = nullptr;
    LocalizeableCtrl::List m_localizeableCtrls;
    Project* m_project;
    int m_iterationLimit = 1000;
    double m_tolerance = 1e-5;
    VtBitmapButton* m_helpButton = nullptr;
    // A plain pointer, which does not keep the provider alive.
    const VTHelpFileProvider* m_help;
};
