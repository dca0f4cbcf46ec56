#include <vnbase/project/MetaProject.h>

#include <vnbase/environment/IPaths.h>
#include <vnbase/messaging/MessageBuilder.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vnproject/AsciiText.h>
#include <vnproject/BoundedInput.h>

#include <cerrno>
#include <cstring>
#include <vector>
#include <vnproject/DetailReplaceMapping.h>

#include <memory>
#include <vnproject/UnitSystemManager.h>
#include <vnproject/XmlText.h>
#include <vnproject/HelperThreads.h>
#include <vnproject/ModuleBase.h>
#include <vnproject/ProjectFactory.h>

#include <wx/intl.h>
#include <wx/uilocale.h>

// Report inputs -----------------------------------------------------------------------------

wxXmlNode* MetaProject::GetGeneralDataXMLNode() const
{
    auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, "zuvuvuz");
    m_projectData->Save(element);
    return element;
}

std::vector<std::pair<wxXmlNode*, wxString>> MetaProject::GetProjectDataXMLNodes() const
{
    // Owned here until every step is written: a step whose document cannot be made leaves no
    // element of the steps before it behind.
    std::vector<std::pair<std::unique_ptr<wxXmlNode>, wxString>> owned;
    const wxString system = m_projectData->GetUnitSystem();
    Walk([&](Node& node) {
        if (!node.m_value)
            return;
        node.m_value->ChangePrintoutUnitSystem(system);
        node.m_value->CompleteReportDetails();
        auto element = std::make_unique<wxXmlNode>(wxXML_ELEMENT_NODE, "zuvuvuz");
        // A report reads no comparison runs: they stay out of its input.
        node.m_value->GetProjectData()->Save(element.get(), false);
        // A step's own title is its name in the plant; its report names the combined project
        // by the project's number and title, which only the general data holds.
        auto* general = new wxXmlNode(wxXML_ELEMENT_NODE, "general");
        element->AddChild(general);
        m_projectData->Save(general);
        owned.emplace_back(std::move(element), wxString::FromUTF8(node.m_value->GetModuleType()));
    });
    std::vector<std::pair<wxXmlNode*, wxString>> nodes;
    nodes.reserve(owned.size());
    for (auto& [element, type] : owned)
        nodes.emplace_back(element.release(), type);
    return nodes;
}

namespace {

using StepGraphicTypes = std::vector<std::pair<std::string, std::vector<std::string>>>;

// A step whose arrangement names no drawing (a damaged or imported file) is printed without
// its plant drawing; the report and the other steps' drawings do not depend on it.
StepGraphicTypes ReadableGraphicTypes(Project& step, const LoggerRef& logger)
{
    try {
        return step.GetGraphicConfigTypes();
    } catch (const std::exception& e) {
        logger.Log("Plant drawing of " + step.GetModuleType() + " left out: " + e.what());
        return {};
    }
}

} // namespace

std::vector<std::vector<std::pair<std::string, std::vector<std::string>>>> MetaProject::GetGraphicConfigTypes() const
{
    std::vector<std::vector<std::pair<std::string, std::vector<std::string>>>> list;
    Walk([&](Node& node) {
        if (node.m_value)
            list.push_back(ReadableGraphicTypes(*node.m_value, m_logger));
    });
    return list;
}

std::string MetaProject::GetCompanyLogoPath() const
{
    std::string path;
    ProjectDatabase::GetUserParameter("/Licensee/CompanyLogo", path, std::string());
    return path;
}

wxString MetaProject::GetDecimalSeparatorType() const
{
    const wxString language = GetPrintoutLanguage();
    wxLocaleIdent ident = wxLocaleIdent::FromTag(language);
    wxString separator;
    if (!language.empty() && !ident.IsEmpty())
        separator = wxUILocale::FromTag(language).GetInfo(wxLOCALE_DECIMAL_POINT, wxLOCALE_CAT_NUMBER);
    else
        // The user's own system settings, not the language the program's windows are shown in.
        separator = wxUILocale(wxUILocale::GetSystemLocaleId()).GetInfo(wxLOCALE_DECIMAL_POINT, wxLOCALE_CAT_NUMBER);
    return separator.empty() || separator == "." ? "point" : "comma";
}

wxString MetaProject::GetProgramVersionInfo() const
{
    return wxString::Format("B%d-MD%d", m_moduleInformation->GetModuleVersion("BASE"),
                            MasterDatabase::GetMasterVersion());
}

wxString MetaProject::CreatePDFAuthorString() const
{
    std::string name;
    std::string location;
    ProjectDatabase::GetUserParameter("/Licensee/Name", name, std::string());
    ProjectDatabase::GetUserParameter("/Licensee/Location", location, std::string());
    wxString author;
    for (const std::string& part : {name, location}) {
        if (part.empty())
            continue;
        if (!author.empty())
            author += ", ";
        author += wxString::FromUTF8(part.c_str(), part.size());
    }
    return author;
}

std::unique_ptr<IMessageBuilder> MetaProject::MakeMessageBuilder() const
{
    return std::make_unique<MessageBuilder>(
        [](const std::string& mtype, const std::string& process, const std::string& resin, const std::string& regid,
           const std::string& name) { return MasterDatabase::GetSetting(mtype, process, resin, regid, name); },
        [](const std::string& quantity, const std::string& system, double value) {
            return UnitSystemManager::FromISO(quantity, system, value);
        },
        // The report writes UTF-8: the unit text goes through as the unit table holds it.
        [](const std::string& quantity, const std::string& system, bool flag) {
            return UnitSystemManager::GetUnit(quantity, system, flag);
        });
}

ZuvuvuzReportConfig::FontInfo GetLocaleFontInfo(const wxString& language)
{
    const std::string lcid = language.empty() ? std::string("en_GB") : language.utf8_string();
    auto rows = MasterDatabase::GetLocales(lcid);
    if (rows.empty())
        rows = MasterDatabase::GetLocales("en_GB");
    if (rows.empty() || rows.front().printable != "Y")
        return {};
    return {wxString::FromUTF8(rows.front().fonttype), wxString::FromUTF8(rows.front().fontfamily)};
}

std::map<wxString, std::vector<SvgGraphicInfo<ArchiveLoadPolicy>>> MetaProject::GetGraphicInfos() const
{
    std::map<wxString, std::vector<SvgGraphicInfo<ArchiveLoadPolicy>>> infos;
    const std::string unitSystem = GetUnitSystem().utf8_string();
    // The drawings of the report read in the printout's language, as its text does.
    const wxUniChar mark = GetDecimalSeparatorType() == "comma" ? ',' : '.';
    const wxString dataPath = wxString::FromUTF8(m_paths.GetDataPath());
    Walk([&](Node& node) {
        if (!node.m_value)
            return;
        Project& project = *node.m_value;
        const auto types = ReadableGraphicTypes(project, m_logger);
        if (types.empty())
            return;
        auto& list = infos[project.GetProjectData()->GetProjectUuid()];
        for (const auto& [type, ids] : types) {
            // A drawing that cannot be built is left out; the step's other drawings stay.
            try {
                const auto records = MasterDatabase::GetGraphicInfo(project.GetModuleType(), type, ids);
                list.push_back(FromDbGraphicInfo(
                    records, &project, dataPath,
                    [](std::string id) { return MasterDatabase::GetDetailValueReplacement(id); }, unitSystem));
                list.back().decimalMark = mark;
            } catch (const std::exception& e) {
                m_logger.Log("Plant drawing " + type + " of " + project.GetModuleType() + " left out: " + e.what());
            }
        }
    });
    return infos;
}

ProjectDataToXmlConverter::Input MetaProject::CreateXmlConverterConfig() const
{
    ProjectDataToXmlConverter::Input input;
    // The trees are handed over only when everything is built; until then they are ours.
    std::unique_ptr<wxXmlNode> general;
    std::vector<std::unique_ptr<wxXmlNode>> steps;
    try {
        input.unitSystem = GetUnitSystem();
        input.decimalSeparator = GetDecimalSeparatorType();
        input.styleSheetFolder = wxString::FromUTF8(m_paths.GetXsltPath());
        general.reset(GetGeneralDataXMLNode());
        for (auto& [element, moduleType] : GetProjectDataXMLNodes()) {
            steps.emplace_back(element);
            input.projects.push_back({element, moduleType});
        }
        input.graphicConfigTypes = GetGraphicConfigTypes();
    } catch (...) {
        input.projects.clear();
        throw;
    }
    input.generalData = general.release();
    for (auto& step : steps)
        step.release();
    return input;
}

ZuvuvuzReportConfig MetaProject::GetPrintConfig() const
{
    ZuvuvuzReportConfig config;
    config.unitSystem = GetUnitSystem();
    config.author = CreatePDFAuthorString();
    config.longTitle = GetLongProjectTitle();
    config.shortTitle = GetProjectSubtitle();
    config.versionInfo = GetProgramVersionInfo();
    config.projectNumber = GetText("project/prj.no");
    config.projectTitle = GetProjectTitle();
    config.projectAgent = GetAgent();
    config.companyLogo = wxString::FromUTF8(GetCompanyLogoPath());
    config.language = GetPrintoutLanguage();
    config.resourcePath = wxString::FromUTF8(m_paths.GetXsltPath());
    config.fontPath = wxString::FromUTF8(m_paths.GetFontPath());
    config.graphicsFolder = wxString::FromUTF8(m_paths.GetDataPath());
    config.font = GetLocaleFontInfo(GetPrintoutLanguage());
    config.diagramFactory = std::make_unique<ZuvuvuzReportDiagramFactory>();
    config.messageBuilder = MakeMessageBuilder();
    return config;
}
