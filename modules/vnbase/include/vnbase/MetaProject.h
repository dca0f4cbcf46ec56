#pragma once

#include <vnproject/GeneralProjectData.h>
#include <vnproject/Logger.h>
#include <vnproject/ProjectData.h>

#include <wx/string.h>
#include <wx/xml/xml.h>

#include <memory>
#include <utility>
#include <vector>

// A stored combined water project as the main window handles it: the general data and the tree
// of module-project data (product-water and waste-water successors). The module projects are
// kept as their data only; the project window builds the calculating projects from them.
class MetaProject {
public:
    struct Step {
        std::unique_ptr<ProjectData> data;
        std::unique_ptr<Step> product;
        std::unique_ptr<Step> waste;
    };

    explicit MetaProject(const LoggerRef& logger);

    // Loads the stored combined project; false when it cannot be read (nothing thrown).
    bool LoadFromDatabase(int id);
    // Marks the project as adapted to the current versions.
    void AdaptVersions();
    // Stores header, module projects, structure and the folder link. With asNew a new id and
    // identifier are drawn. When a write fails, the rows written by this save are removed
    // again and the exception passes on.
    bool Save(int folderId, bool asNew);
    // Appends the `metaproject` element of the exchange form.
    void SaveToXml(wxXmlNode* parent) const;
    // Reads a combined-project (or single-project) exchange document; text empty on success.
    std::pair<bool, wxString> LoadFromXmlDocument(const wxXmlDocument& document);

    static std::vector<wxString> GetUsedModulesShorthandle(int id);

    int GetId() const { return m_pid; }
    void SetId(int id) { m_pid = id; }
    GeneralProjectData& GetGeneralData() { return m_general; }
    const Step* GetFirstStep() const { return m_first.get(); }
    wxString GetText(const wxString& key) const;
    void SetText(const wxString& key, const wxString& value);
    wxDateTime GetProjectDate() const;
    // "number / YYYY-MM-DD / title".
    wxString GetInfoText() const;

    // Appends a module project as the last product-water step (tests, sample data).
    Step* AppendStep(std::unique_ptr<ProjectData> data);
    // Appends a copy of a module project's data (a project made by its module) as the last
    // product-water step; the copy keeps the module's own data groups and is stored as new.
    Step* AppendModuleProject(const ProjectData& source);

private:
    static wxXmlDocument GetAsXml(int id);
    void LoadStructure(const wxXmlNode* structure);
    std::unique_ptr<ProjectData> StepFromDatabase(const wxXmlNode* project) const;
    std::unique_ptr<ProjectData> StepFromXml(wxXmlNode* project) const;
    void SaveToXmlNodeForFile(wxXmlNode* parent, const Step& step) const;
    void SaveToXmlNode(wxXmlNode* parent, const Step& step) const;
    Step* LastOfChain();
    Step* ChainAt(int depth);

    LoggerRef m_logger;
    GeneralProjectData m_general;
    std::unique_ptr<Step> m_first;
    int m_pid = 0;
};
