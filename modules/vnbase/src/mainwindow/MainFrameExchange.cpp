#include <vncommon/Files.h>
#include <vnproject/ProjectData.h>
#include <vnbase/settings/ProjectDatabaseUpdater.h>
#include <vnbase/mainwindow/MainFrame.h>

#include <vnbase/projectwindow/ProjectPrinting.h>

#include <vnbase/projectwindow/AskNewTypeDialog.h>
#include <vnbase/mainwindow/AskOpenActionDialog.h>

#include <vnbase/exchange/ExchangeFiles.h>
#include <vnbase/mainwindow/ImportProjectsDialog.h>
#include <vnbase/project/MetaProject.h>
#include <vngui/app/HandlerGuard.h>
#include <vnbase/projectwindow/ProjectFrame.h>
#include <vnbase/mainwindow/ProjectListView.h>
#include <vnbase/mainwindow/ToolList.h>
#include <vnbase/environment/UiHooks.h>
#include <vndb/MasterDatabase.h>

#include <wx/intl.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/log.h>
#include <wx/progdlg.h>
#include <wx/utils.h>

// Exchange files ----------------------------------------------------------------------------------

bool ZuvuvuzMainFrame::SaveProjectsToFile(const wxArrayLong& rows, const wxString& path, wxString& failed,
                                          wxString* reason, bool* written)
{
    std::vector<exchange::ExportItem> items;
    for (long row : rows) {
        const ProjectDescription d = m_projectList->GetProjectDescription(static_cast<int>(row));
        items.push_back({d.pid, d.InfoString()});
    }
    // A long export can be followed and cancelled; what was written before a cancel stays a
    // valid exchange file.
    wxProgressDialog progress(_("Export projects"), wxString(_("Export of selected projects in progress")) + " ...\n\n\n",
                              static_cast<int>(items.size()), this,
                              wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxPD_SMOOTH | wxPD_ELAPSED_TIME |
                                  wxPD_ESTIMATED_TIME | wxPD_REMAINING_TIME);
    const auto step = [&](int k, const wxString& message) {
        for (int round = 0; round < 1000; ++round) {
            if (progress.Update(k, message))
                return true;
            if (ui::MessageBox(_("Do you really want to cancel exporting your selected projects?"), _("Export projects"),
                               wxYES_NO | wxICON_QUESTION, this) == wxYES)
                return false;
            progress.Resume();
        }
        return false;
    };
    // Projects that cannot be loaded are named before anything is replaced; the user may skip them
    // and write the others, or keep the earlier file.
    const auto skip = [&](const wxString& names) {
        return ui::MessageBox(wxString(_("The export of the following projects failed:")) + "\n\n" + names + "\n" +
                                  _("Do you want to export the other projects without them?") + "\n" +
                                  _("An earlier file of that name will be replaced."),
                              _("Export projects"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) == wxYES;
    };
    return exchange::SaveProjectsToFile(items, path, failed, [this] { return MakeMetaProject(); }, step, reason, skip,
                                        written);
}

wxString ZuvuvuzMainFrame::ProposedExportName(const ProjectDescription& d)
{
    wxString file = Files::ConstructFileName(d.projectNo + " " + d.title);
    if (file.empty())
        file = wxString::Format("ZuvuvuzProject%d", d.pid);
    return file + ".vxf";
}

void ZuvuvuzMainFrame::ExportSelectedProject(int row)
{
    if (row < 0) {
        ui::MessageBox(_("No project selected."), _("Export projects"), wxOK, this);
        return;
    }
    const ProjectDescription d = m_projectList->GetProjectDescription(row);
    const wxString info = d.InfoString();
    const wxString path = ui::ChooseFile(this, wxString(_("Choose a Zuvuvuz Exchange File for Export of Project ")) + d.projectNo,
                                         wxString::FromUTF8(m_paths.GetUserProfilePath()), ProposedExportName(d),
                                         wxString(_("Zuvuvuz Exchange Files")) + " (*.vxf)|*.vxf",
                                         wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (path.empty())
        return;
    wxWindowDisabler disabled;
    wxBusyCursor busy;
    ProjectData project(GetLogger());
    project.SetProjectId(d.pid);
    if (!project.LoadFromDatabase()) {
        wxLogError("%s", wxString(_("Unable to load project from database for export:")) + "\n" + info);
        return;
    }
    wxString reason;
    if (project.SaveToFile(path, &reason))
        ui::MessageBox(wxString(_("Project has been successfully exported:")) + "\n" + info, _("Export projects"), wxOK,
                       this);
    else
        wxLogError("%s", wxString(_("Unable to export project:")) + "\n" + info + (reason.empty() ? "" : "\n\n" + reason));
}

void ZuvuvuzMainFrame::ExportSelectedProjects(const wxArrayLong& rows)
{
    if (rows.empty()) {
        ui::MessageBox(_("No project selected."), _("Export projects"), wxOK, this);
        return;
    }
    wxString file;
    wxString title;
    if (rows.size() > 1) {
        file = wxDateTime::Now().Format("ZuvuvuzProjects_%Y-%m-%d_%H-%M-%S.vxf");
        title = _("Choose a Zuvuvuz Exchange File for Export of selected Projects");
    } else {
        const ProjectDescription d = m_projectList->GetProjectDescription(static_cast<int>(rows[0]));
        file = ProposedExportName(d);
        title = wxString(_("Choose a Zuvuvuz Exchange File for Export of Project ")) + d.projectNo;
    }
    const wxString path = ui::ChooseFile(this, title, wxString::FromUTF8(m_paths.GetUserProfilePath()), file,
                                         wxString(_("Zuvuvuz Exchange Files")) + " (*.vxf)|*.vxf",
                                         wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (path.empty())
        return;
    wxString failed, reason;
    bool written = false;
    if (SaveProjectsToFile(rows, path, failed, &reason, &written))
        ui::MessageBox(wxString(_("Selected projects have been successfully exported to file:")) + "\n\n" + path,
                       _("Export projects"), wxOK, this);
    else if (!failed.empty() && written)
        ui::MessageBox(wxString(_("The export of the following projects failed:")) + "\n\n" + failed + "\n" +
                           _("The other projects have been exported to file:") + "\n\n" + path,
                       _("Export projects"), wxOK | wxICON_ERROR, this);
    else if (!failed.empty())
        // Nothing was written: an earlier file of that name is still the one there.
        ui::MessageBox(wxString(_("The export of the following projects failed:")) + "\n\n" + failed + "\n" +
                           _("The export file was not written.") + (reason.empty() ? "" : "\n\n" + reason),
                       _("Export projects"), wxOK | wxICON_ERROR, this);
    else
        // A file that cannot be written must not look like a finished export.
        ui::MessageBox(wxString(_("The export file could not be written:")) + "\n\n" + path +
                           (reason.empty() ? "" : "\n\n" + reason),
                       _("Export projects"), wxOK | wxICON_ERROR, this);
}

void ZuvuvuzMainFrame::OnPrjExportClick(wxCommandEvent&)
{
    Guard("OnPrjExportClick", [&] {
        wxArrayLong rows;
        m_projectList->GetSelectedProjectRows(rows);
        ExportSelectedProjects(rows);
    });
}

void ZuvuvuzMainFrame::OnPrjImportClick(wxCommandEvent&)
{
    Guard("OnPrjImportClick", [&] {
        // The user chooses the files in the dialog, sees their projects and picks those to import.
        ImportProjectsDialogFile dialog(m_paths, m_moduleInformation, m_allocator, GetLogger(), m_activeFolder,
                                        std::make_unique<wxString>("project"), this, 18000, _("Import projects"));
        ui::ShowModal(dialog);
        RefreshProjectList();
    });
}

void ZuvuvuzMainFrame::OnPrjImportDroppedClick(wxCommandEvent&)
{
    Guard("OnPrjImportDroppedClick", [&] {
        const wxArrayString files = m_droppedFiles;
        ImportProjectsDialogFile dialog(m_paths, m_moduleInformation, m_allocator, GetLogger(), m_activeFolder,
                                        std::make_unique<wxString>("project"), this, 18000, _("Import projects"));
        dialog.SetFiles(std::vector<wxString>(files.begin(), files.end()));
        // Dropped files show no load errors: files that hold no project are said to hold none.
        if (dialog.GetEntries().empty()) {
            ui::MessageBox(_("No projects found for import!"), _("Import message"), wxOK | wxICON_INFORMATION, this);
            return;
        }
        ui::ShowModal(dialog);
        RefreshProjectList();
    });
}

void ZuvuvuzMainFrame::OnPrjPdfprintClick(wxCommandEvent&)
{
    Guard("OnPrjPdfprintClick", [&] {
        if (m_projectList->GetSelectedProjectRows().size() >= 2) {
            DisplayInvalidMultiselectionWarning(_("Print the selected project as PDF"));
            return;
        }
        PrintSelectedProject(m_projectList->GetSelectedProjectRow());
    });
}

void ZuvuvuzMainFrame::PrintSelectedProject(int row)
{
    if (!m_fileValidator.ValidateCheckSums(wxString::FromUTF8(m_paths.GetDataPath()),
                                            MasterDatabase::GetChecksums("%", "XSLT"))) {
        wxLogError("%s", _("XSLT files for PDF printing are not valid."));
        return;
    }
    if (row < 0) {
        ui::MessageBox(_("No project selected."), _("Printing Project as PDF"), wxOK, this);
        return;
    }
    const ProjectDescription d = m_projectList->GetProjectDescription(row);
    try {
        MetaProject project = MakeMetaProject();
        if (!project.LoadFromDatabase(d.pid))
            return;
        VtReportController controller(this);
        controller.CreateReport(project);
    } catch (const std::exception& e) {
        ui::MessageBox(wxString(_("PDF Creation failed with error: ")) + gui_utils::DescribeFailure(e),
                       _("PDF Creation error"), wxOK | wxICON_ERROR, this);
    }
}
