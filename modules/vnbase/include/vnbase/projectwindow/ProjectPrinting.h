#pragma once
// Printing a combined water project as a PDF report: the report chain fed from the project,
// translated into the project's printout language, and the file written without leaving a
// half-written PDF behind.

#include <vnbase/project/MetaProject.h>
#include <vngui/panels/PageSelectionDialog.h>
#include <vncommon/report/ProjectDataToXmlConverter.h>
#include <vndb/DBObjects.h>

#include <wx/string.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

class wxXmlNode;

namespace printing {

using GraphicTypes = std::vector<std::pair<std::string, std::vector<std::string>>>;

// The catalogue folder name of the printout language: the l_short of the first language whose
// lcid equals the project's printout language exactly, "en" when none does.
std::string ChoosePrintoutLanguageCode(const std::vector<DBObjects::Language>& languages,
                                       const wxString& printoutLanguage);

// Appends one "plantoverview_xml" element per graphic type to a step's project element: the
// drawing in the graphics archive and the texts of its placeholders, filled from the step.
void AddPlantOverviewGraphics(wxXmlNode* projectElement, const GraphicTypes& types, const std::string& moduleType);
// The same for every step of a converter input (steps without graphic types get none).
void AddPlantOverviewGraphics(ProjectDataToXmlConverter::Input& input);

// Every page of the first report of each module type in the project (the page selection's
// starting choice with all optional pages ticked).
std::vector<ProjectDataToXmlConverter::ActiveReport> AllPagesOfFirstReports(const MetaProject& project);

// The complete PDF of the project with the chosen pages, its texts translated with the PO
// catalogues of the locale folder. Throws what the report chain throws.
std::string RenderReport(const MetaProject& project, const std::vector<ProjectDataToXmlConverter::ActiveReport>& pages,
                         const std::filesystem::path& localeFolder);

// Writes the bytes to the path. The file appears complete or not at all (written beside the
// target under a temporary name, then renamed); an existing target that may not be written is
// left alone. Returns an empty text on success, else the reason in words (and its errno value in
// `error` when given).
wxString WriteReportFile(const wxString& path, const std::string& bytes, int* error = nullptr);


} // namespace printing

template <>
void VtReportController::CreateReport<MetaProject>(const MetaProject& project);
