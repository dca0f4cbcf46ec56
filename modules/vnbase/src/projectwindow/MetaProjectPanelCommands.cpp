// The project panel's commands: save, save as, export to an exchange file and print as PDF.
#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vnbase/projectwindow/ProjectPrinting.h>

#include <vnbase/exchange/SaveAsDialog.h>
#include <vnbase/environment/IPaths.h>
#include <vnbase/environment/UiHooks.h>
#include <vnbase/projectwindow/ProjectInformationPanel.h>
#include <vncommon/Files.h>
#include <vndb/MasterDatabase.h>
#include <vngui/app/BusyCursor.h>
#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vnproject/FileValidator.h>

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

// Stores the project in the given folder. It returns true only after a successful save: a blank
// number, an unchanged project, a refused save and an exception all end in false.
bool ZuvuvuzMetaProjectPanel::SaveMetaProject(int folderId)
{
    // The focus leaves the field being edited first, so that an entry taken over on losing the
    // focus is in the project before it is read below.
    gui_utils::MoveFocusTo(GetParent());
    gui_utils::BusyCursor busy;
    wxString number = m_metaProject.GetProjectNo();
    // Trim works in place on the local copy, so a number made of blanks counts as missing while
    // the project keeps its own text.
    if (number.Trim(true).empty()) {
        wxLogError("%s", _("Please specify the project number before saving the project."));
        return false;
    }
    try {
        // IsChanged is asked first, so an unchanged project never reaches Save. m_openAsCopy is
        // cleared only after a successful save; after a failed one the next try passes the same
        // value again.
        if (m_metaProject.IsChanged() && m_metaProject.Save(folderId, m_openAsCopy)) {
            m_openAsCopy = false;
            events::SendEvent(this, vtCHANGEWINDOWNAME_EVENT, wxID_ANY, 0, m_title.Left(m_title.length() - 1));
            events::SendEvent(this, vtUPDATEPROJECTLIST_EVENT, wxID_ANY, 0, wxString());
            return true;
        }
    } catch (const std::exception& e) {
        wxLogError("%s", wxString(_("Unable to save project")) + ":\n" + m_metaProject.GetProjectNo() +
                                              " / " + m_metaProject.GetText("project/prj.date") + " / " +
                                              m_metaProject.GetProjectTitle() + _("with error message") + ": " +
                                              wxString::FromUTF8(e.what()));
    }
    return false;
}

void ZuvuvuzMetaProjectPanel::OnSaveMetaProject(wxCommandEvent& event)
{
    // The folder id arrives as the event's integer. The result is not used here, since
    // SaveMetaProject logs its errors itself.
    SaveMetaProject(event.GetInt());
}

// Asks for number, title, subtitle and remarks, starting from the current ones, writes them into
// the open project and saves it. Save always gets true here, where SaveMetaProject passes
// m_openAsCopy.
void ZuvuvuzMetaProjectPanel::OnSaveAsMetaProject(wxCommandEvent& event)
{
    gui_utils::MoveFocusTo(GetParent());
    SaveAsDialog dialog(this, 12200, _("Save Project As"), wxDefaultPosition, wxSize(400, 300),
                        wxCAPTION | wxTAB_TRAVERSAL);
    dialog.SetProjectNo(m_metaProject.GetProjectNo());
    dialog.SetProjectTitle(m_metaProject.GetProjectTitle());
    dialog.SetProjectSubtitle(m_metaProject.GetProjectSubtitle());
    dialog.SetProjectRemarks(m_metaProject.GetText("project/prj.comment"));
    // Up to this point the project is only read, so cancelling leaves it as it was.
    if (ui::ShowModal(dialog) != wxID_OK)
        return;
    gui_utils::BusyCursor busy;
    m_metaProject.SetText("project/prj.no", dialog.GetProjectNo());
    m_metaProject.SetText("project/prj.title", dialog.GetProjectTitle());
    m_metaProject.SetText("project/prj.subtitle", dialog.GetProjectSubtitle());
    m_metaProject.SetText("project/prj.comment", dialog.GetProjectRemarks());
    try {
        if (m_metaProject.Save(event.GetInt(), true)) {
            // Rebuilt from the project after the save: number 17 and title Well give "17 Well". A
            // failed save leaves the window name alone.
            m_title = m_metaProject.GetProjectNo() + " " + m_metaProject.GetProjectTitle();
            events::SendEvent(GetParent(), vtCHANGEWINDOWNAME_EVENT, wxID_ANY, 0, m_title);
            events::SendEvent(GetParent(), vtUPDATEPROJECTLIST_EVENT, wxID_ANY, 0, wxString());
            m_infoPage->RefreshFromProject();
        }
    } catch (const std::exception& e) {
        wxLogError("%s",
                   wxString(_("Unable to save project")) + ":\n" + m_metaProject.GetProjectNo() + " / " +
                       m_metaProject.GetText("project/prj.date") + " / " + m_metaProject.GetProjectTitle() +
                       _("with error message") + ": " + wxString::FromUTF8(e.what()));
    }
}

void ZuvuvuzMetaProjectPanel::OnExportMetaProject(wxCommandEvent& event)
{
    // The event brings the folder in which the file dialog opens; after a choice m_exportFolder
    // holds the folder of the chosen file instead.
    m_exportFolder = event.GetString();
    const wxString number = m_metaProject.GetProjectNo();
    const wxString date = m_metaProject.GetText("project/prj.date");
    const wxString title = m_metaProject.GetProjectTitle();
    // A copy is trimmed, because the number is used unchanged for the file name and the messages.
    if (wxString(number).Trim(true).empty()) {
        wxLogError("%s",
                   _("Please specify project number, date and title before exporting the project."));
        return;
    }
    wxString proposed = Files::ConstructFileName(number);
    // If the number yields no file name, the project id stands in: id 12 is proposed as
    // ZuvuvuzProject12.vxf.
    if (proposed.empty())
        proposed = wxString::Format("ZuvuvuzProject%d", m_metaProject.GetPid());
    proposed += ".vxf";
    const wxString path = ui::ChooseFile(this, wxString(_("Choose a Zuvuvuz Exchange File for Export of Project")) +
                                                   " " + number,
                                         m_exportFolder, proposed,
                                         wxString(_("Zuvuvuz Exchange Files")) + " (*.vxf)|*.vxf",
                                         wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (path.empty())
        return;
    m_exportFolder = wxFileName(path).GetPath();
    wxString reason;
    if (!m_metaProject.SaveToFile(path, &reason))
        wxLogError("%s", wxString(_("Unable to export project")) + ":\n" + number + " / " + date + " / " + title +
                             (reason.empty() ? "" : "\n\n" + reason));
}

// Passes two checks before the report is made: the checksums of the data files must match, and the
// project must be stored and unchanged. Each failure ends with its own message.
void ZuvuvuzMetaProjectPanel::OnPrintProject(wxCommandEvent&)
{
    if (!m_fileValidator.ValidateCheckSums(wxString::FromUTF8(m_paths.GetDataPath()),
                                           MasterDatabase::GetChecksums("%", "%"))) {
        wxLogError("%s", _("XSLT files for PDF printing are not valid."));
        return;
    }
    // An id of 0 is treated like unsaved changes: there is no stored state to print from.
    if (m_metaProject.GetPid() == 0 || m_metaProject.IsChanged()) {
        // The report is made from the stored project.
        ui::MessageBox(_("Save project before printing as PDF"), _("Printing Project as PDF failed"),
                       wxOK | wxICON_ERROR, this);
        return;
    }
    try {
        VtReportController controller(this);
        controller.CreateReport(m_metaProject);
    } catch (const std::exception& e) {
        ui::MessageBox(wxString(_("PDF Creation failed with error: ")) + gui_utils::DescribeFailure(e),
                       _("PDF Creation error"), wxOK | wxICON_ERROR, this);
    }
}
