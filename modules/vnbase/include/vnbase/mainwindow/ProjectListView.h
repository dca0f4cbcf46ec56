#pragma once

#include <vnbase/project/ProjectDescription.h>

#include <wx/dnd.h>
#include <wx/listctrl.h>

#include <array>
#include <vector>

class ZuvuvuzMainFrame;
class wxStatusBar;

// Hands files dropped on the project list to the main frame for import.
class ProjectDropTarget : public wxFileDropTarget {
public:
    explicit ProjectDropTarget(ZuvuvuzMainFrame* frame) : m_frame(frame) {}
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override;

private:
    ZuvuvuzMainFrame* m_frame;
};

// The stored combined projects of the active folder, searched and sorted. The control holds no
// items of its own: it asks for the texts and images of the rows it shows, so a folder of
// thousands of projects is listed in the time of a screenful.
class ProjectListView : public wxListView {
public:
    ProjectListView(wxWindow* parent, wxWindowID id, ZuvuvuzMainFrame* frame, wxStatusBar* statusBar);
    ~ProjectListView() override;

    void InitImageList();
    void LoadProjectList(const wxString& searchText);
    void SortByColumn(int column);
    std::vector<int> GetSelectedProjectRows() const;
    int GetSelectedProjectRows(wxArrayLong& rows) const;
    int GetSelectedProjectRow();
    ProjectDescription GetProjectDescription(int row) const;
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    void SelectAll();
    wxString GetColumnWidths();
    void SetColumnWidths(const wxString& widths);
    void SaveColumnWidth(int column, int width);
    void ShowRightClickMenu();
    void RemoveProjectReferences();
    void BeginDragSelectedRows();
    // The reference drag text of the current selection ("projects.source=<folder>:<id>...").
    wxString BuildDragText() const;
    int GetSortColumn() const { return m_sortColumn; }
    bool IsDescending() const { return m_descending; }

    // Builds "A, B [2]" from the short handles of a combined project's steps.
    static wxString ModulesSummary(const std::vector<wxString>& handles);

protected:
    wxString OnGetItemText(long item, long column) const override;
    int OnGetItemImage(long item) const override;
    int OnGetItemColumnImage(long item, long column) const override;

private:
    // The texts of one row's cells, formed once when the rows are loaded.
    using CellTexts = std::array<wxString, 9>;

    void ApplyColumnWidths();
    void PostMenuClickEventToMainframe(int id) const;
    void OnRClickMenuItemClick(wxCommandEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    std::array<int, 9> m_widths;
    int m_sortColumn = -1;
    bool m_descending = false;
    wxWindow* m_parent;
    ZuvuvuzMainFrame* m_frame;
    std::vector<ProjectDescription> m_rows;
    std::vector<CellTexts> m_cells;
    // While the columns are fitted to their texts: the rows the control is shown in place of
    // the whole list (empty otherwise).
    std::vector<std::size_t> m_measured;
    wxStatusBar* m_statusBar;
    wxImageList* m_imageList = nullptr;
    wxString m_searchText;

    wxDECLARE_EVENT_TABLE();
};
