#include <vnproject/ProjectData.h>
#include <vnbase/mainwindow/MainFrame.h>

#include <vnbase/projectwindow/ProjectPrinting.h>

#include <vnbase/projectwindow/AskNewTypeDialog.h>
#include <vnbase/mainwindow/AskOpenActionDialog.h>

#include <vnbase/mainwindow/FolderTreeCtrl.h>
#include <vnbase/mainwindow/ImportProjectsDialog.h>
#include <vnbase/project/MetaProject.h>
#include <vnbase/mainwindow/ProdivoPanel.h>
#include <vnbase/projectwindow/ProjectFrame.h>
#include <vncommon/VTLocale.h>
#include <vnbase/mainwindow/ProjectListView.h>
#include <vnbase/mainwindow/ToolList.h>
#include <vnbase/environment/UiHooks.h>
#include <vndb/ProjectDatabase.h>
#include <vnproject/DetailData.h>

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/log.h>
#include <wx/xml/xml.h>

#include <functional>

// Deleting, locking, references ----------------------------------------------------------------

ZuvuvuzMainFrame::AskUserDeleteConfirmationAnswer ZuvuvuzMainFrame::AskUserForProjectDeleteConfirmation(
    const wxString& info)
{
    const ui::CheckedAnswer a = ui::AskWithCheckBox(
        wxString(_("Do you really want to delete the selected project?")) + " \n\n" + info, _("Delete projects"),
        _("Remember my choice for all selected projects"), this);
    return {a.answer, a.remember};
}

void ZuvuvuzMainFrame::DeleteMetaProjectFromDb(int id)
{
    // The steps' ids from the stored structure, read by the bounded reader: a document that
    // nests without end must not take the program down with it.
    // Unreadable: nothing is deleted; the delete command finds the project still there and says so.
    // A document that reads but holds no structure names no steps: the project itself still goes.
    const wxXmlDocument doc = MetaProject::GetStructureAsXml(id);
    if ((!doc.IsOk() || !doc.GetRoot()) && !MetaProject::GetAsXml(id).IsOk())
        return;
    std::function<void(const wxXmlNode*)> walk = [&](const wxXmlNode* node) {
        for (const wxXmlNode* c = node ? node->GetChildren() : nullptr; c; c = c->GetNext()) {
            if (c->GetType() != wxXML_ELEMENT_NODE)
                continue;
            if (c->GetName() == "project") {
                long pid = 0;
                if (c->GetAttribute("id").ToLong(&pid))
                    ProjectDatabase::DeleteProjectFromDb(static_cast<int>(pid));
            }
            walk(c);
        }
    };
    walk(doc.GetRoot());
    ProjectDatabase::DeleteFromFolderProjects(id, -1);
    ProjectDatabase::DeleteFromMetaProjects(id);
}

void ZuvuvuzMainFrame::DeleteSelectedProjects(std::vector<int> rows)
{
    AskUserDeleteConfirmationAnswer answer;
    for (int row : rows) {
        const ProjectDescription d = m_projectList->GetProjectDescription(row);
        if (!answer.remember)
            answer = AskUserForProjectDeleteConfirmation(wxString::Format("%d: ", d.pid) + d.projectNo + " - " + d.title);
        if (answer.answer != wxID_YES)
            continue;
        try {
            DeleteMetaProjectFromDb(d.pid);
            // A stored structure that cannot be read leaves the project as it is (its steps' rows
            // are not known); the user is told, or the project would stay listed without a word.
            if (ProjectDatabase::MetaProjectIdExists(d.pid))
                DisplayProjectDeleteError(d);
        } catch (...) {
            DisplayProjectDeleteError(d);
        }
    }
    RefreshProjectList();
}

void ZuvuvuzMainFrame::DisplayProjectDeleteError(const ProjectDescription& d) const
{
    wxLogError("%s", wxString(_("Unable to delete project:")) + "\n" + BuildProjectInfoString(d));
}

wxString ZuvuvuzMainFrame::BuildProjectInfoString(const ProjectDescription& d) const
{
    return d.InfoString();
}

void ZuvuvuzMainFrame::DisplayInvalidMultiselectionWarning(wxString caption)
{
    ui::MessageBox(_("Please select a single project"), caption, wxOK, this);
}

void ZuvuvuzMainFrame::OnPrjDeleteClick(wxCommandEvent&)
{
    Guard("OnPrjDeleteClick", [&] {
        const auto rows = m_projectList->GetSelectedProjectRows();
        if (rows.empty()) {
            ui::MessageBox(_("No project selected."), _("Delete projects"), wxOK, this);
            return;
        }
        DeleteSelectedProjects(rows);
    });
}

void ZuvuvuzMainFrame::ChangeLockState(int row)
{
    if (row < 0) {
        ui::MessageBox(_("No project selected."), _("Change lock state of project"), wxOK, this);
        return;
    }
    const ProjectDescription d = m_projectList->GetProjectDescription(row);
    const std::string state = d.state == "E" || d.state == "U" ? "L" : "E";
    try {
        ProjectDatabase::UpdateMetaProjectState(d.pid, state);
        RefreshProjectList();
    } catch (const std::exception& e) {
        ui::MessageBox(wxString(_("Changing the project's lock state failed.\nError=")) + ", " +
                           wxString::FromUTF8(e.what()),
                       _("Change lock state of project"), wxOK | wxICON_ERROR, this);
    }
}

void ZuvuvuzMainFrame::OnPrjToggleLockClick(wxCommandEvent&)
{
    Guard("OnPrjToggleLockClick", [&] {
        // Each change reloads the list; the ids are taken before the first one.
        std::vector<ProjectDescription> selected;
        for (int row : m_projectList->GetSelectedProjectRows())
            selected.push_back(m_projectList->GetProjectDescription(row));
        for (const auto& d : selected) {
            for (int r = 0; r < m_projectList->GetRowCount(); ++r)
                if (m_projectList->GetProjectDescription(r).pid == d.pid) {
                    ChangeLockState(r);
                    break;
                }
        }
    });
}

bool ZuvuvuzMainFrame::RemoveProjectReference(int id)
{
    if (m_projectList->GetSelectedProjectRows().size() >= 2) {
        DisplayInvalidMultiselectionWarning(_("Remove the selected project reference from this folder"));
        return false;
    }
    try {
        ProjectDatabase::DeleteFromFolderProjects(id, m_activeFolder);
        RefreshProjectList();
        return true;
    } catch (...) {
        return false;
    }
}

int ZuvuvuzMainFrame::GetProjectReferenceCount(int id) const
{
    try {
        return ProjectDatabase::GetProjectRefCount(id);
    } catch (...) {
        return 0;
    }
}

void ZuvuvuzMainFrame::OnPrjRemoveReferenceClick(wxCommandEvent&)
{
    Guard("OnPrjRemoveReferenceClick", [&] {
        if (m_projectList->GetSelectedProjectRows().size() >= 2) {
            DisplayInvalidMultiselectionWarning(_("Remove the selected project reference from this folder"));
            return;
        }
        m_projectList->RemoveProjectReferences();
    });
}

void ZuvuvuzMainFrame::OnPrjSearchClick(wxCommandEvent&)
{
    Guard("OnPrjSearchClick", [&] {
        m_searchText = m_searchField->GetValue();
        RefreshProjectList();
    });
}

void ZuvuvuzMainFrame::OnPrjSearchClearClick(wxCommandEvent&)
{
    Guard("OnPrjSearchClearClick", [&] {
        ClearSearch();
        RefreshProjectList();
    });
}

void ZuvuvuzMainFrame::OnRefreshProjectList(wxCommandEvent&)
{
    Guard("OnRefreshProjectList", [&] { RefreshProjectList(); });
}

void ZuvuvuzMainFrame::OnFolderAddClick(wxCommandEvent&)
{
    Guard("OnFolderAddClick", [&] {
        wxString name = m_folderName->GetValue();
        name.Trim(true);
        if (m_folderTree->AddSubfolder(name))
            m_folderName->ChangeValue(wxString());
    });
}

void ZuvuvuzMainFrame::OnFolderEditNameClick(wxCommandEvent&)
{
    Guard("OnFolderEditNameClick", [&] { m_folderTree->EditSelectedFolderName(); });
}

void ZuvuvuzMainFrame::OnFolderRemoveClick(wxCommandEvent&)
{
    Guard("OnFolderRemoveClick", [&] { m_folderTree->RemoveSelectedFolder(); });
}

void ZuvuvuzMainFrame::OnFolderChanged(wxCommandEvent& event)
{
    Guard("OnFolderChanged", [&] {
        m_activeFolder = event.GetInt();
        ClearSearch();
        RefreshProjectList();
    });
}

void ZuvuvuzMainFrame::OnProjectViewColLeftClick(wxListEvent& event)
{
    Guard("OnProjectViewColLeftClick", [&] { m_projectList->SortByColumn(event.GetColumn()); });
}

void ZuvuvuzMainFrame::OnProjectViewColBeginDrag(wxListEvent& event)
{
    if (event.GetColumn() == 0)
        event.Veto();
}

void ZuvuvuzMainFrame::OnProjectViewColEndDrag(wxListEvent& event)
{
    const int column = event.GetColumn();
    int width = m_projectList->GetColumnWidth(column);
    if (width < 2) {
        m_projectList->SetColumnWidth(column, wxLIST_AUTOSIZE_USEHEADER);
        width = m_projectList->GetColumnWidth(column);
    }
    m_projectList->SaveColumnWidth(column, width);
}

void ZuvuvuzMainFrame::OnProjectViewRightClick(wxListEvent&)
{
    Guard("OnProjectViewRightClick", [&] { m_projectList->ShowRightClickMenu(); });
}

void ZuvuvuzMainFrame::OnProjectViewBeginDrag(wxListEvent&)
{
    Guard("OnProjectViewBeginDrag", [&] { m_projectList->BeginDragSelectedRows(); });
}
