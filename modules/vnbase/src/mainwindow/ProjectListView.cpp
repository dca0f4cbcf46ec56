/*
 * Shows the projects of the frame's active folder in a virtual list: the control holds no texts
 * but asks for them by row and column. LoadProjectList queries the database with the current
 * search words and sort column, fills m_rows (project data) and m_cells (finished texts) side by
 * side, then rebuilds the columns and their widths. Both vectors share one index, the list row, so
 * selection, menu, drag and icon code can go from a row to its project. Sorting loads the list
 * again instead of reordering it. Menu commands and file drops are handed to the main frame as
 * events.
 */
#include <vnbase/mainwindow/ProjectListView.h>

#include <vnbase/mainwindow/MainFrame.h>
#include <vnbase/project/MetaProject.h>
#include <vnbase/environment/UiHooks.h>
#include <vndb/ProjectDatabase.h>

#include <algorithm>

#include <wx/intl.h>
#include <wx/wupdlock.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/settings.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <map>
#include <string>

// These ids are the ones ShowRightClickMenu appends. An item added there needs an entry here too,
// or its click is not forwarded by OnRClickMenuItemClick.
wxBEGIN_EVENT_TABLE(ProjectListView, wxListView)
    EVT_MENU(10005, ProjectListView::OnRClickMenuItemClick)
    EVT_MENU(10006, ProjectListView::OnRClickMenuItemClick)
    EVT_MENU(10009, ProjectListView::OnRClickMenuItemClick)
    EVT_MENU(10011, ProjectListView::OnRClickMenuItemClick)
    EVT_MENU(10008, ProjectListView::OnRClickMenuItemClick)
    EVT_MENU(10007, ProjectListView::OnRClickMenuItemClick)
    EVT_MENU(10012, ProjectListView::OnRClickMenuItemClick)
    EVT_KEY_DOWN(ProjectListView::OnKeyDown)
wxEND_EVENT_TABLE()

bool ProjectDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& files)
{
    // The files are stored in the frame first, because the event below carries only an id and its
    // handler has to find them there.
    m_frame->SetDroppedProjectFiles(files);
    // QueueEvent takes ownership of the event, so it is made on the heap and not deleted here.
    // Queued, it is handled after this drop callback has returned.
    wxCommandEvent* event = new wxCommandEvent(wxEVT_BUTTON, 10021);
    m_frame->GetEventHandler()->QueueEvent(event);
    return true;
}

// With wxLC_VIRTUAL the rows exist only as an item count; texts and images come from the OnGetItem
// overrides. The window also takes ownership of the drop target set here.
ProjectListView::ProjectListView(wxWindow* parent, wxWindowID id, ZuvuvuzMainFrame* frame, wxStatusBar* statusBar)
    : wxListView(parent, id, wxDefaultPosition, wxSize(600, 450), wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxLC_VIRTUAL),
      m_parent(parent), m_frame(frame), m_statusBar(statusBar)
{
    // Until a load has measured the columns or saved widths are set, each column asks to be fitted
    // to its texts and header.
    m_widths.fill(wxLIST_AUTOSIZE_USEHEADER);
    SetDropTarget(new ProjectDropTarget(frame));
}

ProjectListView::~ProjectListView()
{
    // SetImageList leaves ownership with the caller, so the list is freed here.
    delete m_imageList;
}

void ProjectListView::InitImageList()
{
    // Frees the list of an earlier call, so this can run again when the bitmaps change.
    delete m_imageList;
    m_imageList = new wxImageList(16, 16, true);
    // The order of these calls fixes the image numbers used elsewhere: 0 to 3 are the state icons
    // StateImage returns, 4, 5 and 6 the header arrows LoadProjectList sets. Each getter must
    // return a valid pointer, as it is dereferenced at once.
    m_imageList->Add(*m_frame->GetBitmapNoLockStd());
    m_imageList->Add(*m_frame->GetBitmapNoLockUpd());
    m_imageList->Add(*m_frame->GetBitmapLockedStd());
    m_imageList->Add(*m_frame->GetBitmapLockedUpd());
    m_imageList->Add(*m_frame->GetBitmapArrowUp());
    m_imageList->Add(*m_frame->GetBitmapArrowDown());
    m_imageList->Add(*m_frame->GetBitmapArrowUpDown());
    SetImageList(m_imageList, wxIMAGE_LIST_SMALL);
}

// Counts equal handles and joins them in the map's sorted order, not in the order of the steps.
// For example, "B", "A", "B" gives "A, B [2]"; a single use gets no number, and no handles give an
// empty text.
wxString ProjectListView::ModulesSummary(const std::vector<wxString>& handles)
{
    std::map<wxString, int> counts;
    for (const auto& h : handles)
        ++counts[h];
    wxString summary;
    for (const auto& [handle, count] : counts) {
        if (!summary.empty())
            summary += ", ";
        summary += handle;
        if (count > 1)
            summary += wxString::Format(" [%d]", count);
    }
    return summary;
}

namespace {
// The digits of text[first, first + count) as a number; -1 when any of them is no digit.
int Digits(const std::string& text, std::size_t first, std::size_t count)
{
    // The caller must make sure that text holds first + count characters; nothing is checked here.
    // ParseDate does so by asking for a size of at least 10.
    int value = 0;
    for (std::size_t k = first; k < first + count; ++k) {
        if (text[k] < '0' || text[k] > '9')
            return -1;
        value = value * 10 + (text[k] - '0');
    }
    return value;
}

// A stored date and the text the list shows for it, its ISO date (empty when it is no date).
struct ListedDate {
    wxDateTime date;
    wxString shown;
};

ListedDate ParseDate(const std::string& text)
{
    // The stored form, "YYYY-MM-DD" and perhaps a time, read without the toolkit's general date
    // parser, which took a tenth of a long list's load; anything else goes to that parser. A
    // valid date of a four-digit year is shown as it is stored, without formatting it anew.
    if (text.size() >= 10 && text[4] == '-' && text[7] == '-' && (text.size() == 10 || text[10] == ' ')) {
        // Any part with a non-digit becomes -1 and fails the range checks below, so "20x4-05-01"
        // goes on to the general parser.
        const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
        // The month is checked before it is cast, since wxDateTime counts months from 0. The day
        // is checked against that month and year: "2023-02-29" fails because 29 > 28, while
        // "2024-02-29" passes.
        if (year >= 0 && month >= 1 && month <= 12 && day >= 1 &&
            day <= wxDateTime::GetNumberOfDays(static_cast<wxDateTime::Month>(month - 1), year)) {
            ListedDate listed;
            listed.date = wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day),
                                     static_cast<wxDateTime::Month>(month - 1), year);
            listed.shown = year >= 1000 ? wxString::FromAscii(text.data(), 10) : listed.date.FormatISODate();
            return listed;
        }
    }
    wxDateTime date;
    const wxString value = wxString::FromUTF8(text);
    if (!date.ParseISODate(value.Left(10)))
        return {wxInvalidDateTime, wxString()};
    return {date, date.FormatISODate()};
}

// Turns a state into an image number from InitImageList. "E", an empty state and any other text
// share image 0.
int StateImage(const wxString& state)
{
    if (state == "U")
        return 1;
    if (state == "L")
        return 2;
    if (state == "D")
        return 3;
    return 0;
}
} // namespace

void ProjectListView::LoadProjectList(const wxString& searchText)
{
    // Holds back repainting until the method ends, so the list is not drawn while its rows and
    // columns are being replaced.
    wxWindowUpdateLocker freeze(this);
    // Kept so that SortByColumn can load again with the same search.
    m_searchText = searchText;
    {
        wxBusyCursor busy;
        std::vector<std::string> words;
        // wxTOKEN_STRTOK drops empty tokens, so repeated, leading or trailing blanks add no empty
        // search word.
        wxStringTokenizer tokens(searchText, " ", wxTOKEN_STRTOK);
        while (tokens.HasMoreTokens())
            words.push_back(tokens.GetNextToken().utf8_string());
        const auto infos = ProjectDatabase::GetSortedProjectInfo(m_frame->GetActiveFolder(), m_sortColumn,
                                                                  m_descending, words);
        // The catalogue's short handle of each module type is asked once per load, not once
        // per step of every listed project; the projects' documents are read all at once.
        MetaProject::ShortHandles handles;
        std::vector<int> ids;
        ids.reserve(infos.size());
        for (const auto& info : infos)
            ids.push_back(info.pid);
        // The result is read by position below: steps[k] must belong to ids[k], and so to
        // infos[k].
        const std::vector<std::vector<wxString>> steps = MetaProject::GetUsedModulesShorthandles(ids, handles);
        // m_rows and m_cells are cleared and filled together. One entry is added to each per
        // project, which keeps their indexes equal.
        m_rows.clear();
        m_cells.clear();
        m_rows.reserve(infos.size());
        m_cells.reserve(infos.size());
        for (std::size_t k = 0; k < infos.size(); ++k) {
            const auto& info = infos[k];
            ProjectDescription d;
            d.pid = info.pid;
            d.dataVersion = info.dversion;
            ListedDate modified = ParseDate(info.moddate);
            ListedDate created = ParseDate(info.prjdate);
            d.modDate = modified.date;
            d.projectDate = created.date;
            d.uuid = wxString::FromUTF8(info.prjuuid);
            d.projectNo = wxString::FromUTF8(info.prjno);
            d.title = wxString::FromUTF8(info.prjtitle);
            d.subtitle = wxString::FromUTF8(info.prjsubtitle);
            d.agent = wxString::FromUTF8(info.prjagent);
            d.state = wxString::FromUTF8(info.prjstate);
            d.usedModules = ModulesSummary(steps[k]);
            // The nine texts stand in the order of the headers below. The first is empty because
            // the status column shows only an icon. This must come before d is moved into m_rows,
            // as it copies texts out of d.
            m_cells.push_back({wxString(), wxString::FromAscii(std::to_string(d.pid).c_str()), d.projectNo,
                               std::move(created.shown), std::move(modified.shown), d.title, d.subtitle, d.agent,
                               d.usedModules});
            m_rows.push_back(std::move(d));
        }
    }
    if (m_statusBar)
        m_statusBar->SetStatusText(wxString::Format(_("%zu project(s) found."), m_rows.size()), 0);
    DeleteAllItems();
    // The columns are built anew on each load, which also moves the sort arrow to the current
    // column.
    DeleteAllColumns();
    const wxString headers[9] = {_("Status"), _("Project ID"), _("Project No."), _("Created"), _("Modified"),
                                 _("Title"),  _("Subtitle"),   _("Contact"),     _("Modules")};
    for (int c = 0; c < 9; ++c) {
        wxListItem column;
        column.SetText(headers[c]);
        column.SetAlign(c <= 1 ? wxLIST_FORMAT_CENTRE : wxLIST_FORMAT_LEFT);
        // Columns 1 to 7 carry an arrow: image 4 for ascending or 5 for descending on the sorted
        // one, 6 on the others. Status and Modules have none.
        if (c >= 1 && c <= 7)
            column.SetImage(c == m_sortColumn ? (m_descending ? 5 : 4) : 6);
        InsertColumn(c, column);
    }
    // Comes last because it needs both the new columns and the filled m_cells. It also sets the
    // item count, without which the virtual list would show no new rows.
    ApplyColumnWidths();
}

void ProjectListView::ApplyColumnWidths()
{
    // A column fitted to its texts is measured by the control over the rows it holds. Over
    // thousands of rows that is most of the time of a load (and the control would then measure
    // only as many as it finds time for): it is shown, for the measuring alone, the rows with
    // the longest texts of each column, in list order, then the whole list.
    constexpr std::size_t kLongestPerColumn = 10;
    // A non-empty m_measured switches OnGetItemText and OnGetItemImage to the sample rows, so it
    // has to be empty whenever the whole list is shown.
    m_measured.clear();
    // Sampling pays only above 90 rows, as up to 9 * 10 rows can be picked. The limit also
    // guarantees the 10 elements that partial_sort needs.
    if (m_cells.size() > 9 * kLongestPerColumn) {
        std::vector<std::size_t> order(m_cells.size());
        for (int c = 0; c < 9; ++c) {
            for (std::size_t r = 0; r < order.size(); ++r)
                order[r] = r;
            // Brings the 10 rows with the longest text in column c to the front. Length is counted
            // in characters, so several candidates are kept rather than one: a shorter text can be
            // wider in pixels. Equal lengths go by the lower row, which makes the choice
            // repeatable.
            std::partial_sort(order.begin(), order.begin() + kLongestPerColumn, order.end(),
                              [&](std::size_t a, std::size_t b) {
                                  const std::size_t la = m_cells[a][c].length(), lb = m_cells[b][c].length();
                                  return la != lb ? la > lb : a < b;
                              });
            m_measured.insert(m_measured.end(), order.begin(), order.begin() + kLongestPerColumn);
        }
        // Restores list order and drops repeats, since a row may be among the longest in several
        // columns. Sorting has to come first, because unique removes only neighbouring duplicates.
        std::sort(m_measured.begin(), m_measured.end());
        m_measured.erase(std::unique(m_measured.begin(), m_measured.end()), m_measured.end());
        SetItemCount(static_cast<long>(m_measured.size()));
    } else {
        SetItemCount(static_cast<long>(m_cells.size()));
    }
    // Each column gets its wished width; the width the control then shows is the wished width
    // from now on, so a width the list chose for the texts becomes a width in pixels that later
    // loads keep.
    for (int c = 0; c < 9; ++c) {
        SetColumnWidth(c, m_widths[c]);
        m_widths[c] = GetColumnWidth(c);
    }
    if (!m_measured.empty()) {
        // The sample is dropped before the full count is set, so that rows asked for from then on
        // are read directly.
        m_measured.clear();
        SetItemCount(static_cast<long>(m_cells.size()));
    }
}

wxString ProjectListView::OnGetItemText(long item, long column) const
{
    // While widths are measured, item is a position in m_measured. With m_measured = {3, 17, 42},
    // item 1 reads row 17, and item 3 becomes m_cells.size(), which the check below answers with
    // an empty text. A negative item turns into a huge row here and is caught by the same check.
    std::size_t row = static_cast<std::size_t>(item);
    if (!m_measured.empty())
        row = row < m_measured.size() ? m_measured[row] : m_cells.size();
    if (item < 0 || row >= m_cells.size() || column < 0 || column >= 9)
        return wxString();
    return m_cells[row][static_cast<std::size_t>(column)];
}

int ProjectListView::OnGetItemImage(long item) const
{
    // Uses the same translation as OnGetItemText, so that icon and text come from the same project
    // during measuring. The result -1 means no image.
    std::size_t row = static_cast<std::size_t>(item);
    if (!m_measured.empty())
        row = row < m_measured.size() ? m_measured[row] : m_rows.size();
    if (item < 0 || row >= m_rows.size())
        return -1;
    return StateImage(m_rows[row].state);
}

int ProjectListView::OnGetItemColumnImage(long item, long column) const
{
    return column == 0 ? OnGetItemImage(item) : -1;
}

void ProjectListView::SortByColumn(int column)
{
    if (column < 0 || column > 7)
        return;
    // Evaluated before m_sortColumn changes: the same column again flips the direction, another
    // one starts ascending. From column 3 ascending, choosing 3 gives descending, and then
    // choosing 5 gives ascending. Column 8 is refused above; its text is put together only after
    // the database has sorted.
    m_descending = column == m_sortColumn && !m_descending;
    m_sortColumn = column;
    LoadProjectList(m_searchText);
    Refresh();
}

std::vector<int> ProjectListView::GetSelectedProjectRows() const
{
    std::vector<int> rows;
    for (long i = GetFirstSelected(); i != -1; i = GetNextSelected(i))
        rows.push_back(static_cast<int>(i));
    return rows;
}

int ProjectListView::GetSelectedProjectRows(wxArrayLong& rows) const
{
    rows.clear();
    for (int r : GetSelectedProjectRows())
        rows.push_back(r);
    return static_cast<int>(rows.size());
}

// Reduces the selection to its first row and returns that row, so it changes what the user sees
// selected. With nothing selected it returns -1.
int ProjectListView::GetSelectedProjectRow()
{
    const auto rows = GetSelectedProjectRows();
    if (rows.empty())
        return -1;
    for (std::size_t i = 1; i < rows.size(); ++i)
        Select(rows[i], false);
    return rows.front();
}

ProjectDescription ProjectListView::GetProjectDescription(int row) const
{
    // A negative row is read as row 0, so a caller holding the -1 of GetSelectedProjectRow must
    // test for it first. A row past the end gives a default description.
    if (row < 0)
        row = 0;
    if (row >= static_cast<int>(m_rows.size()))
        return {};
    return m_rows[row];
}

void ProjectListView::SelectAll()
{
    // For the list control, item -1 stands for all items, which spares a loop over the rows.
    if (GetItemCount() > 0)
        SetItemState(-1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

wxString ProjectListView::GetColumnWidths()
{
    wxString text;
    for (int c = 0; c < 9; ++c) {
        // Takes in widths the user has dragged. Before the first load there are no columns, and
        // the wished widths are written instead.
        if (c < GetColumnCount())
            m_widths[c] = GetColumnWidth(c);
        text += wxString::Format("%d/", m_widths[c]);
    }
    return text;
}

void ProjectListView::SetColumnWidths(const wxString& widths)
{
    if (widths.empty())
        return;
    // Reads the text GetColumnWidths writes, such as "40/80/120/". The '\0' turns off escaping.
    // Parts that are no number leave their column unchanged, and anything after the ninth part is
    // ignored.
    const wxArrayString parts = wxSplit(widths, '/', '\0');
    for (std::size_t c = 0; c < parts.size() && c < 9; ++c) {
        long value = 0;
        if (!parts[c].ToLong(&value))
            continue;
        // The stored width of column 0 is not used; that column is fitted anew. Without columns
        // the values just wait in m_widths until ApplyColumnWidths runs.
        m_widths[c] = c == 0 ? wxLIST_AUTOSIZE_USEHEADER : static_cast<int>(value);
        if (static_cast<int>(c) < GetColumnCount()) {
            SetColumnWidth(static_cast<int>(c), m_widths[c]);
        }
    }
}

void ProjectListView::SaveColumnWidth(int column, int width)
{
    if (column >= 1 && column <= 8) {
        m_widths[column] = width;
    }
}

void ProjectListView::PostMenuClickEventToMainframe(int id) const
{
    // ProcessEvent runs the frame's handler before it returns, so an event on the stack is enough
    // here.
    wxCommandEvent event(wxEVT_MENU, id);
    m_frame->GetEventHandler()->ProcessEvent(event);
}

void ProjectListView::OnRClickMenuItemClick(wxCommandEvent& event)
{
    PostMenuClickEventToMainframe(event.GetId());
}

void ProjectListView::ShowRightClickMenu()
{
    const auto rows = GetSelectedProjectRows();
    if (rows.empty())
        return;
    wxMenu menu;
    if (rows.size() == 1) {
        const ProjectDescription d = GetProjectDescription(rows.front());
        // Only the states "E" and "U" allow opening or deleting a single project.
        const bool unlocked = d.state == "E" || d.state == "U";
        menu.Append(10005, _("Open"))->Enable(unlocked);
        menu.Append(10006, _("Copy"));
        menu.Append(10007, _("Lock/Unlock"));
        menu.Append(10009, _("Print to PDF"));
        menu.Append(10011, _("Export"));
        menu.Append(10008, _("Delete"))->Enable(unlocked);
        menu.AppendSeparator();
        // Matches the test in RemoveProjectReferences: the last remaining reference cannot be
        // removed.
        menu.Append(10012, _("Remove reference"))->Enable(m_frame->GetProjectReferenceCount(d.pid) >= 2);
    } else {
        menu.Append(10007, _("Lock/Unlock"));
        menu.Append(10011, _("Export"));
        menu.Append(10008, _("Delete"));
    }
    // Returns only after the menu is closed, so the local menu lives long enough. The chosen item
    // arrives through the event table.
    PopupMenu(&menu);
}

void ProjectListView::RemoveProjectReferences()
{
    const auto rows = GetSelectedProjectRows();
    if (rows.empty()) {
        ui::MessageBox(_("No project selected."), _("Remove project reference"), wxOK, this);
        return;
    }
    // Only the first selected project is handled, even when several rows are selected.
    const ProjectDescription d = GetProjectDescription(rows.front());
    if (m_frame->GetProjectReferenceCount(d.pid) <= 1)
        return;
    const wxString text =
        wxString(_("Do you really want to remove the project reference from this folder?")) + "\n\n" + d.InfoString();
    if (ui::MessageBox(text, _("Remove project reference"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) == wxYES)
        m_frame->RemoveProjectReference(d.pid);
}

// Builds the source folder followed by the project ids: projects 12 and 15 dragged from folder 7
// give "projects.source=7:12:15".
wxString ProjectListView::BuildDragText() const
{
    wxString text = wxString::Format("projects.source=%d", m_frame->GetActiveFolder());
    for (int row : GetSelectedProjectRows())
        text += wxString::Format(":%d", GetProjectDescription(row).pid);
    return text;
}

void ProjectListView::BeginDragSelectedRows()
{
    // Taken before the drag, because the refresh below may change the selection; the status text
    // needs the number of rows dragged.
    const auto rows = GetSelectedProjectRows();
    if (rows.empty())
        return;
    wxTextDataObject data(BuildDragText());
    wxDropSource source(data, this);
    // Blocks until the drop or its cancelling, so data and source may be locals.
    const wxDragResult result = source.DoDragDrop(wxDrag_DefaultMove);
    m_frame->RefreshProjectList();
    const int n = static_cast<int>(rows.size());
    wxString text;
    switch (result) {
    case wxDragError: text = _("Error on dragging projects references!"); break;
    case wxDragNone: text = _("No project references moved or copied."); break;
    case wxDragCopy: text = wxString::Format(_("%d project reference(s) copied."), n); break;
    case wxDragMove: text = wxString::Format(_("%d project reference(s) moved."), n); break;
    case wxDragCancel: text = _("Dragging of project references cancelled."); break;
    default: text = _("Unknown drag status."); break;
    }
    if (m_frame->GetStatusBar())
        m_frame->GetStatusBar()->SetStatusText(text, 0);
}

void ProjectListView::OnKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() == 'A' && event.ControlDown()) {
        SelectAll();
        return;
    }
    // Passes all other keys on, so that the control's own keys, such as the arrows, keep working.
    event.Skip();
}
