// The project list of the main window over a folder of many stored projects: every row's cells
// and state image, columns fitted to texts of rows far from the top, the order of a clicked
// column, and the selection commands.
#include "FrameFixture.h"

#include <vnbase/mainwindow/FolderTreeCtrl.h>
#include <vnbase/mainwindow/ProjectListView.h>
#include <vnbase/project/MetaProject.h>
#include <vndb/ProjectDatabase.h>

#include <gtest/gtest.h>

#include <wx/listctrl.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <map>
#include <vector>

using namespace frametest;

namespace {

constexpr int kProjects = 140;

// The project number of the i-th stored project (from 0); one in the middle is far longer than
// the others, one near the end far longer subtitle.
wxString NumberOf(int i)
{
    return i == 77 ? wxString("N-077-A-MUCH-LONGER-PROJECT-NUMBER-THAN-THE-OTHERS") : wxString::Format("N-%03d", i);
}

wxString SubtitleOf(int i)
{
    return i == 121 ? wxString("A subtitle far longer than the others, of one project near the end of the list, "
                               "that would push the modules column out of view")
                    : wxString("Line");
}

// Column texts of a row as the control gives them.
std::vector<wxString> Cells(wxListCtrl* list, long row)
{
    std::vector<wxString> cells;
    for (int c = 0; c < 9; ++c)
        cells.push_back(list->GetItemText(row, c));
    return cells;
}

int RowImage(wxListCtrl* list, long row)
{
    wxListItem item;
    item.SetId(row);
    item.SetColumn(0);
    item.SetMask(wxLIST_MASK_IMAGE);
    return list->GetItem(item) ? item.GetImage() : -2;
}

void ClickColumn(ZuvuvuzMainFrame* frame, wxListCtrl* list, int column)
{
    wxListEvent event(wxEVT_LIST_COL_CLICK, list->GetId());
    event.SetEventObject(list);
    event.m_col = column;
    frame->GetEventHandler()->ProcessEvent(event);
}

} // namespace

class ProjectList : public FrameFixture {
protected:
    // Stores the projects in one transaction (each save its own part of it) and lists them.
    void StoreMany(ZuvuvuzMainFrame* frame)
    {
        ProjectDatabase::Transaction transaction;
        for (int i = 0; i < kProjects; ++i) {
            MetaProject project = frame->MakeMetaProject();
            project.SetText("project/prj.no", NumberOf(i));
            project.SetText("project/prj.title", wxString::Format("Plant %d", i % 7));
            project.SetText("project/prj.subtitle", SubtitleOf(i));
            ASSERT_TRUE(project.Save(1, false));
            m_ids[NumberOf(i)] = project.GetPid();
        }
        transaction.Commit();
    }

    std::map<wxString, int> m_ids;
};

TEST_F(ProjectList, ManyProjectsShowEveryCellTheirStateAndColumnsFittedToEveryRow)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    frame->SetSize(1500, 900);
    Pump();
    StoreMany(frame);
    ASSERT_FALSE(HasFatalFailure());
    // Locked, and locked with older master data: the state's image in the first column.
    ProjectDatabase::UpdateMetaProjectState(m_ids[NumberOf(3)], "L");
    ProjectDatabase::UpdateMetaProjectState(m_ids[NumberOf(100)], "D");
    ProjectDatabase::UpdateMetaProjectState(m_ids[NumberOf(101)], "U");
    // Widths to be chosen by the list, as on a first start: the next load fits the columns to
    // their texts.
    ProjectListView* list = frame->GetProjectList();
    // Ordered by number, so that where the long number stands does not hang on whether the saves
    // above shared one second of their stored date (the default order is by date, then number).
    list->SortByColumn(2);
    list->SetColumnWidths("-2/-2/-2/-2/-2/-2/-2/-2/-2/");
    frame->RefreshProjectList();
    Pump();
    ASSERT_EQ(list->GetRowCount(), kProjects);
    ASSERT_EQ(list->GetItemCount(), kProjects);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), wxString::Format("%d project(s) found.", kProjects));

    // Every row shows its own description, in every column.
    const std::map<wxString, int> stateImage = {{"E", 0}, {"U", 1}, {"L", 2}, {"D", 3}};
    for (long row = 0; row < list->GetItemCount(); ++row) {
        SCOPED_TRACE(row);
        const ProjectDescription d = list->GetProjectDescription(static_cast<int>(row));
        const std::vector<wxString> expected = {wxString(),
                                                wxString::Format("%d", d.pid),
                                                d.projectNo,
                                                d.projectDate.IsValid() ? d.projectDate.FormatISODate() : wxString(),
                                                d.modDate.IsValid() ? d.modDate.FormatISODate() : wxString(),
                                                d.title,
                                                d.subtitle,
                                                d.agent,
                                                d.usedModules};
        EXPECT_EQ(Cells(list, row), expected);
        EXPECT_EQ(m_ids[d.projectNo], d.pid);
        ASSERT_EQ(stateImage.count(d.state), 1u) << d.state;
        EXPECT_EQ(RowImage(list, row), stateImage.at(d.state));
    }
    // The dates as stored: the ISO date at the start of the stored stamps.
    const auto infos =
        ProjectDatabase::GetSortedProjectInfo(frame->GetActiveFolder(), list->GetSortColumn(), list->IsDescending(), {});
    ASSERT_EQ(infos.size(), static_cast<std::size_t>(kProjects));
    for (std::size_t row = 0; row < infos.size(); ++row) {
        SCOPED_TRACE(row);
        ASSERT_GE(infos[row].prjdate.size(), 10u);
        ASSERT_GE(infos[row].moddate.size(), 10u);
        EXPECT_EQ(list->GetItemText(static_cast<long>(row), 1), wxString::Format("%d", infos[row].pid));
        EXPECT_EQ(list->GetItemText(static_cast<long>(row), 3), wxString::FromUTF8(infos[row].prjdate.substr(0, 10)));
        EXPECT_EQ(list->GetItemText(static_cast<long>(row), 4), wxString::FromUTF8(infos[row].moddate.substr(0, 10)));
    }
    const auto rowOf = [&](const wxString& number) { return RowOf(list, number); };
    EXPECT_EQ(RowImage(list, rowOf(NumberOf(3))), 2);
    EXPECT_EQ(RowImage(list, rowOf(NumberOf(100))), 3);
    EXPECT_EQ(RowImage(list, rowOf(NumberOf(101))), 1);

    // The number column is as wide as its longest text, which stands in a row far from the top
    // and from the bottom of the list; it never gives way.
    const long longRow = rowOf(NumberOf(77));
    ASSERT_GE(longRow, 20);
    ASSERT_LT(longRow, kProjects - 20);
    EXPECT_GE(list->GetColumnWidth(2), list->GetTextExtent(NumberOf(77)).x);
    // The long subtitle's column is as wide as that text: widths the list chooses are the texts'
    // widths, the columns beyond the list's width reached by scrolling.
    EXPECT_GE(list->GetColumnWidth(6), list->GetTextExtent(SubtitleOf(121)).x);
    // The widths text: nine widths, each followed by a slash, as the list now shows them; the
    // chosen widths are pixel widths now.
    const auto widthsText = [&] {
        const wxString widths = list->GetColumnWidths();
        const wxArrayString parts = wxSplit(widths, '/', '\0');
        EXPECT_EQ(parts.size(), 10u) << widths;
        std::vector<int> values;
        for (std::size_t c = 0; c + 1 < parts.size(); ++c) {
            long value = 0;
            EXPECT_TRUE(parts[c].ToLong(&value)) << widths;
            values.push_back(static_cast<int>(value));
        }
        if (!parts.empty()) {
            EXPECT_TRUE(parts.back().empty()) << widths;
        }
        return values;
    };
    const auto shown = [&] {
        std::vector<int> values;
        for (int c = 0; c < 9; ++c)
            values.push_back(list->GetColumnWidth(c));
        return values;
    };
    const std::vector<int> first = shown();
    EXPECT_EQ(widthsText(), first);
    for (int c = 1; c < 9; ++c)
        EXPECT_GT(first[static_cast<std::size_t>(c)], 0) << c;
    Shot(frame, "project-list-many");

    // The wished widths persist: a narrower window and the next loads show them as they stood,
    // a width the user dragged included.
    frame->SetSize(1200, 900);
    Pump();
    EXPECT_EQ(shown(), first) << "narrower window";
    frame->RefreshProjectList();
    Pump();
    EXPECT_EQ(shown(), first) << "next load";
    list->SetColumnWidth(6, 90);
    wxListEvent dragged(wxEVT_LIST_COL_END_DRAG, list->GetId());
    dragged.m_col = 6;
    dragged.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(dragged);
    frame->RefreshProjectList();
    frame->SetSize(1500, 900);
    Pump();
    std::vector<int> dragWidths = first;
    dragWidths[6] = 90;
    EXPECT_EQ(shown(), dragWidths) << "after the drag";
    EXPECT_EQ(widthsText(), dragWidths);
}

TEST_F(ProjectList, AClickedColumnOrdersTheRowsAndSelectionsAnswerTheCommands)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    StoreMany(frame);
    ASSERT_FALSE(HasFatalFailure());
    frame->RefreshProjectList();
    ProjectListView* list = frame->GetProjectList();
    ASSERT_EQ(list->GetItemCount(), kProjects);

    const auto column = [&](int c) {
        std::vector<wxString> texts;
        for (long row = 0; row < list->GetItemCount(); ++row)
            texts.push_back(list->GetItemText(row, c));
        return texts;
    };
    const auto ids = [&] {
        std::vector<long> values;
        for (const wxString& text : column(1)) {
            long value = 0;
            EXPECT_TRUE(text.ToLong(&value)) << text;
            values.push_back(value);
        }
        return values;
    };
    // Clicks on the project number column: ascending, descending, ascending again; on the id
    // column ascending then descending. The header of the sort column shows its direction.
    struct Click {
        int column;
        bool descending;
    };
    const Click clicks[] = {{2, false}, {2, true}, {2, false}, {1, false}, {1, true}};
    for (const Click& click : clicks) {
        SCOPED_TRACE(testing::Message() << click.column << (click.descending ? " descending" : " ascending"));
        ClickColumn(frame, list, click.column);
        EXPECT_EQ(list->GetSortColumn(), click.column);
        EXPECT_EQ(list->IsDescending(), click.descending);
        ASSERT_EQ(list->GetItemCount(), kProjects);
        if (click.column == 2) {
            std::vector<wxString> numbers = column(2);
            std::vector<wxString> sorted = numbers;
            std::sort(sorted.begin(), sorted.end());
            if (click.descending)
                std::reverse(sorted.begin(), sorted.end());
            EXPECT_EQ(numbers, sorted);
        } else {
            std::vector<long> values = ids();
            std::vector<long> sorted = values;
            std::sort(sorted.begin(), sorted.end());
            if (click.descending)
                std::reverse(sorted.begin(), sorted.end());
            EXPECT_EQ(values, sorted);
        }
        // The rows' records follow the shown order.
        for (long row : {0L, 77L, static_cast<long>(kProjects - 1)})
            EXPECT_EQ(list->GetItemText(row, 2), list->GetProjectDescription(static_cast<int>(row)).projectNo);
        wxListItem header;
        header.SetMask(wxLIST_MASK_IMAGE);
        ASSERT_TRUE(list->GetColumn(click.column, header));
        EXPECT_EQ(header.GetImage(), click.descending ? 5 : 4);
        ASSERT_TRUE(list->GetColumn(click.column == 2 ? 1 : 2, header));
        EXPECT_EQ(header.GetImage(), 6);
    }
    // The modules column is not sortable.
    ClickColumn(frame, list, 8);
    EXPECT_EQ(list->GetSortColumn(), 1);

    // Ctrl+A selects every row; the single-row query keeps only the first one selected.
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = 'A';
    key.m_controlDown = true;
    key.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(key);
    std::vector<int> selected = list->GetSelectedProjectRows();
    ASSERT_EQ(selected.size(), static_cast<std::size_t>(kProjects));
    for (int row = 0; row < kProjects; ++row)
        EXPECT_EQ(selected[row], row);
    wxArrayLong rows;
    EXPECT_EQ(list->GetSelectedProjectRows(rows), kProjects);
    EXPECT_EQ(list->GetSelectedProjectRow(), 0);
    EXPECT_EQ(list->GetSelectedProjectRows(), std::vector<int>{0});
    // Rows far down the list: the drag text names their projects in ascending row order.
    list->Select(0, false);
    list->Select(120);
    list->Select(90);
    EXPECT_EQ(list->GetSelectedProjectRows(), (std::vector<int>{90, 120}));
    EXPECT_EQ(list->BuildDragText(), wxString::Format("projects.source=%d:%d:%d", frame->GetActiveFolder(),
                                                      list->GetProjectDescription(90).pid,
                                                      list->GetProjectDescription(120).pid));
    // A reload does not carry the selection over.
    frame->RefreshProjectList();
    EXPECT_TRUE(list->GetSelectedProjectRows().empty());
    EXPECT_EQ(list->GetSelectedProjectRow(), -1);
}

// The dates of the list's rows: the ISO date of a stored date, with or without its time, also of
// years at the ends of the four-digit range and of a date written without its leading zeros;
// nothing for a text that is no date.
TEST_F(ProjectList, DatesAreShownAsTheirIsoDate)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    struct Case {
        const char* stored;
        const char* shown;
    };
    const Case cases[] = {
        {"2024-03-05", "2024-03-05"}, {"2024-03-05 10:11:12", "2024-03-05"}, {"1000-01-01", "1000-01-01"},
        {"9999-12-31", "9999-12-31"}, {"2024-02-29", "2024-02-29"},        {"2023-02-29", ""},
        {"2024-13-01", ""},           {"2024-1-05", "2024-01-05"},                    {"no date", ""},
        {"", ""},
    };
    const int first = ProjectDatabase::GetNextMetaProjectId();
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const int pid = first + static_cast<int>(k);
        // The creation date is the case's, the modification date the one of the case before.
        const std::string modified = k == 0 ? std::string("2024-01-01") : cases[k - 1].stored;
        ProjectDatabase::InsertIntoMetaProjects(1, modified, "u" + std::to_string(pid), "D-" + std::to_string(k),
                                                cases[k].stored, "Dates", "s", "a", "E", pid);
        ProjectDatabase::InsertIntoFolderProjects(1, pid);
    }
    frame->RefreshProjectList();
    Pump();
    ProjectListView* list = frame->GetProjectList();
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(cases[k].stored);
        const long row = RowOf(list, wxString::FromUTF8("D-" + std::to_string(k)));
        ASSERT_GE(row, 0);
        EXPECT_EQ(list->GetItemText(row, 3), wxString(cases[k].shown));
        EXPECT_EQ(list->GetItemText(row, 4), k == 0 ? wxString("2024-01-01") : wxString(cases[k - 1].shown));
        const ProjectDescription d = list->GetProjectDescription(static_cast<int>(row));
        EXPECT_EQ(d.projectDate.IsValid(), *cases[k].shown != '\0');
        if (d.projectDate.IsValid()) {
            EXPECT_EQ(d.projectDate.FormatISODate(), wxString(cases[k].shown));
        }
    }
}

// Selected projects dragged from the list onto a folder of the folder tree are filed in that
// folder: the text the list's drag carries, dropped where the tree's drop target finds the folder.
TEST_F(ProjectList, ProjectsDraggedOntoAFolderAreListedInIt)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    frame->GetFolderNameField()->ChangeValue("Line 1");
    wxCommandEvent add(wxEVT_BUTTON, 10034);
    frame->GetEventHandler()->ProcessEvent(add);
    FolderTreeCtrl* tree = frame->GetFolderTree();
    const wxTreeItemId folder = tree->FindFolderItem(2);
    ASSERT_TRUE(folder.IsOk());
    for (const char* number : {"M-1", "M-2", "M-3"}) {
        MetaProject project = frame->MakeMetaProject();
        project.SetText("project/prj.no", number);
        project.SetText("project/prj.title", "Plant");
        ASSERT_TRUE(project.Save(1, false));
    }
    frame->RefreshProjectList();
    ProjectListView* list = frame->GetProjectList();
    ASSERT_EQ(list->GetItemCount(), 3);
    list->Select(RowOf(list, "M-1"));
    list->Select(RowOf(list, "M-3"));
    const wxString dragged = list->BuildDragText();

    auto* target = dynamic_cast<ReferencesDropTarget*>(tree->GetDropTarget());
    ASSERT_NE(target, nullptr);
    const auto over = [&](const wxTreeItemId& item) {
        tree->EnsureVisible(item);
        Pump();
        wxRect rect;
        EXPECT_TRUE(tree->GetBoundingRect(item, rect, true));
        return target->OnDragOver(rect.GetX() + rect.GetWidth() / 2, rect.GetY() + rect.GetHeight() / 2, wxDragMove);
    };
    ASSERT_EQ(over(folder), wxDragMove);
    EXPECT_TRUE(target->DropText(dragged, false));
    frame->RefreshProjectList();

    // The folder chosen in the tree lists them.
    tree->SelectItem(tree->FindFolderItem(2));
    Pump();
    ASSERT_EQ(frame->GetActiveFolder(), 2);
    EXPECT_EQ(list->GetItemCount(), 2);
    EXPECT_GE(RowOf(list, "M-1"), 0);
    EXPECT_GE(RowOf(list, "M-3"), 0);
    EXPECT_EQ(RowOf(list, "M-2"), -1);
    // The folder the projects are listed from takes no drop of its own.
    EXPECT_EQ(over(tree->FindFolderItem(2)), wxDragNone);
}
