#include <vnbase/projectwindow/ProjectPrinting.h>

#include <vnbase/environment/IPaths.h>
#include <vnbase/messaging/POParser.h>
#include <vnbase/environment/UiHooks.h>
#include <vncommon/ReplacingFile.h>
#include <vncommon/report/ReportController.h>
#include <vngui/dialogs/FileNameCreator.h>
#include <vngui/app/HandlerGuard.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>

#include <printing/DrawingAdapters.h>
#include <printing/vtMapReplacementsXml.h>

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/xml/xml.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace printing {

std::string ChoosePrintoutLanguageCode(const std::vector<DBObjects::Language>& languages,
                                       const wxString& printoutLanguage)
{
    const std::string wanted = printoutLanguage.utf8_string();
    for (const auto& language : languages)
        if (language.lcid == wanted)
            return language.l_short;
    return "en";
}

void AddPlantOverviewGraphics(wxXmlNode* projectElement, const GraphicTypes& types, const std::string& moduleType)
{
    if (!projectElement)
        return;
    int step = 1;
    for (const auto& [type, ids] : types) {
        DBObjects::GraphicInfo info = MasterDatabase::GetGraphicInfo(moduleType, type, ids);
        const std::function<std::string(const std::string&)> replace = [](const std::string& id) {
            return MasterDatabase::GetDetailValueReplacement(id);
        };
        vtMapReplacementsXml::FillMapping(XmlNodeView<WxXmlBackend>(projectElement), info.mappings, replace,
                                          StepDetailsLocatorOf(wxString::FromUTF8(moduleType)));
        auto* overview = new wxXmlNode(wxXML_ELEMENT_NODE, "plantoverview_xml");
        overview->AddAttribute("stepid", wxString::Format("%d", step));
        overview->AddAttribute("filename", "#zip:" + wxString::FromUTF8(info.filename));
        for (const auto& mapping : info.mappings) {
            auto* replacement = new wxXmlNode(wxXML_ELEMENT_NODE, "replacement");
            replacement->AddAttribute("element", wxString::FromUTF8(mapping.textid));
            replacement->AddAttribute("value", wxString::FromUTF8(mapping.value));
            overview->AddChild(replacement);
        }
        projectElement->AddChild(overview);
        ++step;
    }
}

void AddPlantOverviewGraphics(ProjectDataToXmlConverter::Input& input)
{
    const size_t count = std::min(input.projects.size(), input.graphicConfigTypes.size());
    for (size_t i = 0; i < count; ++i) {
        const auto& node = input.projects[i];
        wxXmlNode* project = node.node ? node.node->GetChildren() : nullptr;
        while (project && project->GetType() != wxXML_ELEMENT_NODE)
            project = project->GetNext();
        AddPlantOverviewGraphics(project, input.graphicConfigTypes[i], node.moduleType.utf8_string());
    }
}

std::vector<ProjectDataToXmlConverter::ActiveReport> AllPagesOfFirstReports(const MetaProject& project)
{
    std::vector<ProjectDataToXmlConverter::ActiveReport> reports;
    for (const auto& [moduleType, status] : project.GetMaxModulesStati()) {
        const auto rows = MasterDatabase::GetReports(moduleType.utf8_string());
        if (rows.empty())
            continue;
        int mask = 0;
        for (const auto& page : rows.front().pages)
            if (status >= page.pagestate)
                mask |= page.pagemask;
        reports.push_back({moduleType.utf8_string(), mask, rows.front().xsltfile});
    }
    return reports;
}

std::string RenderReport(const MetaProject& project, const std::vector<ProjectDataToXmlConverter::ActiveReport>& pages,
                         const fs::path& localeFolder)
{
    const auto languages = MasterDatabase::GetAvailableLanguages();
    auto parser = std::make_unique<POParser>();
    parser->ParseFolder(languages, localeFolder);
    const std::string code = ChoosePrintoutLanguageCode(languages, project.GetPrintoutLanguage());
    const POParserTranslationProvider provider(*parser, code);

    ProjectDataToXmlConverter::Input input = project.CreateXmlConverterConfig();
    AddPlantOverviewGraphics(input);
    ReportController controller(std::move(input), project.GetPrintConfig(), provider);
    const wxMemoryOutputStream& pdf = controller.CreateReportTranslated(pages, *parser, code);
    std::string bytes(pdf.GetLength(), '\0');
    if (!bytes.empty())
        pdf.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

wxString WriteReportFile(const wxString& path, const std::string& bytes, int* error)
{
    ReplacingFile file(path);
    const bool written = file.Write(bytes.data(), bytes.size()) && file.Commit();
    if (error)
        *error = written ? 0 : file.GetError();
    return written ? wxString() : file.GetReason();
}

} // namespace printing

namespace {

// The file dialog and its question through the program's dialog hooks, so that a print can be
// driven without a user.
class PrintFileNameCreator : public FileNameCreator {
protected:
    bool ShowFileDialog(wxWindow* parent, const wxString& title, const wxString& folder, const wxString& name,
                        const wxString& filter, wxString& path) override
    {
        wxString startFolder = folder;
        wxString startName = name;
        if (!path.empty()) {
            const wxFileName last(path);
            startFolder = last.GetPath();
            startName = last.GetFullName();
        }
        const wxString chosen =
            ui::ChooseFile(parent, title, startFolder, startName, filter, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        if (chosen.empty())
            return false;
        path = chosen;
        return true;
    }
    bool AskChooseAnother(wxWindow* parent, const wxString& path) override
    {
        const wxString message = gui_utils::FormatTranslated("File '%s' is not writable!", {path}) + "\n\n" +
                                 gui_utils::Translate("Do you want to choose another file?");
        return ui::MessageBox(message, gui_utils::Translate("Printing Project as PDF"), wxYES_NO | wxICON_QUESTION,
                              parent) == wxYES;
    }
};

wxString IsoDate(const wxDateTime& date)
{
    return date.IsValid() ? date.FormatISODate() : wxString();
}

} // namespace

template <>
void VtReportController::CreateReport<MetaProject>(const MetaProject& project)
{
    wxWindow* parent = GetParent();
    const wxString title = project.GetProjectTitle();
    std::vector<std::pair<wxString, int>> items;
    for (const auto& [moduleType, status] : project.GetMaxModulesStati())
        items.emplace_back(moduleType, static_cast<int>(status));

    // A project without steps has no report pages to choose: nothing is printed.
    if (items.empty())
        return;

    std::vector<ProjectDataToXmlConverter::ActiveReport> pages;
    {
        PageSelectionDialog dialog(items, parent, 11100,
                                   gui_utils::Translate("Print PDF report for project") + ": " + title,
                                   wxDefaultPosition, wxSize(400, 300), wxCAPTION | wxCLOSE_BOX);
        if (ui::ShowModal(dialog) != wxID_OK)
            return;
        pages = dialog.GetActiveReports();
    }

    const wxString number = project.GetProjectNo();
    PrintFileNameCreator creator;
    wxFileName target = creator(parent, gui_utils::Translate("Choose a file name for printing the project") + " ",
                                number + " " + title, "pdf", wxString(), "ZuvuvuzProject");
    if (!target.IsOk() || target.GetFullName().empty())
        return;
    // A name typed without its extension still makes a PDF file that opens as one.
    if (target.GetExt().Lower() != "pdf")
        target.SetFullName(target.GetFullName() + ".pdf");
    const wxString path = target.GetFullPath();

    // Busy from the chosen file to the end of the print, the closing boxes included (a modal box
    // shows the normal cursor over itself while it waits).
    wxBusyCursor busy;
    const std::string pdf = printing::RenderReport(project, pages, fs::path(project.GetPaths().GetLocalePath()));

    const wxString caption = gui_utils::Translate("Printing Project as PDF");
    for (;;) {
        int error = 0;
        const wxString reason = printing::WriteReportFile(path, pdf, &error);
        if (reason.empty()) {
            // Without a viewer for PDF files the file stays written and the message still shows.
            ui::OpenWithDesktop(path);
            const wxString message = gui_utils::Translate("Project has been successfully printed to PDF") + ":\n" +
                                     number + " / " + IsoDate(project.GetProjectDate()) + " / " + title;
            ui::MessageBox(message, caption, wxOK | wxICON_INFORMATION, parent);
            return;
        }
        // The system's reason goes to the project's log; the box says what the user can do.
        if (ILogger* logger = project.GetLogger().Get())
            logger->Log(("Printing to " + path + " failed: " + reason).utf8_string(),
                        LogSource{"ProjectPrinting", "CreateReport", __LINE__});
        // Only a file or folder that may not be written is one to release or unprotect; any other
        // cause (a full disk, a missing folder, a name too long) is said as it is.
        const bool protectedFile = error == EACCES || error == EPERM || error == EROFS || error == ETXTBSY ||
                                   error == EBUSY;
        const wxString cause =
            protectedFile
                ? gui_utils::Translate("The file is locked by another application or is write protected.") + "\n" +
                      gui_utils::Translate("Please release the file or remove the write protection before retrying.")
                : reason;
        const wxString message = gui_utils::FormatTranslated("Unable to overwrite target file '%s'.", {path}) + "\n" +
                                 cause + "\n\n" + gui_utils::Translate("Do you want to retry overwriting the file?");
        if (ui::MessageBox(message, caption, wxYES_NO | wxICON_ERROR, parent) != wxYES)
            return;
    }
}
