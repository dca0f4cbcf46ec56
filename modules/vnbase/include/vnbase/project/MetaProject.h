#pragma once

#include <vnproject/GeneralProjectData.h>
#include <vnproject/Logger.h>
#include <vnproject/Project.h>
#include <vnproject/ProjectData.h>

#include <printing/ZuvuvuzReportConfig.h>
#include <vncommon/report/ProjectDataToXmlConverter.h>

#include <wx/string.h>
#include <wx/xml/xml.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class IPaths;
class ModuleInformation;

// A module project owned by a step; the deleter hands it back to the module library that made it.
using ModuleProjectHandle = std::unique_ptr<Project, std::function<void(Project*)>>;

// Creates module projects by module type.
class ProjectAllocator {
public:
    virtual ~ProjectAllocator() = default;
    virtual ModuleProjectHandle Allocate(const std::string& moduleType, int moduleVersion, int moduleMasterVersion,
                                         int masterVersion, int projectId, bool copy,
                                         const LoggerRef& logger) const = 0;
    // Whether the projects it makes keep their module's own groups as the text of their elements
    // (ProjectData::AddModuleGroupText), so that a reader may hand those on without building them.
    virtual bool KeepsModuleGroupsAsText() const { return false; }
};

// The application's allocator: the module factory makes (and loads) the project.
class VtProjectAllocator : public ProjectAllocator {
public:
    ModuleProjectHandle Allocate(const std::string& moduleType, int moduleVersion, int moduleMasterVersion,
                                 int masterVersion, int projectId, bool copy, const LoggerRef& logger) const override;
};

// One node of the tree of steps: child 0 is the product-water successor, child 1 the waste-water
// successor. A node owns its subtree.
template <typename T> class TreeNode {
public:
    TreeNode() = default;
    TreeNode(TreeNode&& other) noexcept
        : m_parent(other.m_parent), m_children(std::move(other.m_children)), m_value(std::move(other.m_value))
    {
    }
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;
    virtual ~TreeNode()
    {
        m_value = T();
        m_children[1].reset();
        m_children[0].reset();
    }

    TreeNode* GetChild(int pos) const
    {
        CheckPos(pos);
        return m_children[static_cast<std::size_t>(pos)].get();
    }
    std::unique_ptr<TreeNode> ReleaseChild(int pos)
    {
        CheckPos(pos);
        return std::move(m_children[static_cast<std::size_t>(pos)]);
    }
    // Moves the node into a new heap node at the position (destroying what was there).
    void SetChild(TreeNode&& node, int pos)
    {
        if (pos != 0 && pos != 1)
            return;
        auto moved = std::make_unique<TreeNode>(std::move(node));
        moved->m_parent = this;
        // Moving the children re-parented nothing; fix their links.
        for (auto& child : moved->m_children)
            if (child)
                child->m_parent = moved.get();
        m_children[static_cast<std::size_t>(pos)] = std::move(moved);
    }
    // Takes an owned node as it is (its children keep their parent links).
    void AdoptChild(std::unique_ptr<TreeNode> node, int pos)
    {
        CheckPos(pos);
        if (node)
            node->m_parent = this;
        m_children[static_cast<std::size_t>(pos)] = std::move(node);
    }

    TreeNode* m_parent = nullptr;
    std::array<std::unique_ptr<TreeNode>, 2> m_children;
    T m_value;

private:
    static void CheckPos(int pos)
    {
        if (pos != 0 && pos != 1)
            throw std::logic_error("Node has no child at pos: " + std::to_string(pos));
    }
};

template <typename T> class Tree {
public:
    Tree() : m_root(std::make_unique<TreeNode<T>>()) {}
    Tree(Tree&&) noexcept = default;
    Tree& operator=(Tree&&) noexcept = default;
    virtual ~Tree() = default;
    std::unique_ptr<TreeNode<T>> m_root;
};

// A combined water project: the general data shared by all steps and the tree of module
// projects of its treatment steps (first step = feed-water step, product-water and waste-water
// successors). Steps are addressed by routes (0 product water, 1 waste water, from the first
// step); every walk over all steps visits a step, its product-water subtree, then its waste-water
// subtree.
class MetaProject {
public:
    using Handle = ModuleProjectHandle;
    using Node = TreeNode<Handle>;
    using Route = std::vector<int>;

    // The most treatment steps a combined project holds. Real plants have a handful; the bound
    // keeps a crafted file from building thousands of module projects.
    static constexpr int kMaxSteps = 32;

    MetaProject(const IPaths& paths, const LoggerRef& logger, const ModuleInformation& moduleInformation,
                const ProjectAllocator& allocator);
    // The same, starting from a copy of the given general data instead of reading the defaults and
    // the user's settings again: for a run that makes many projects while neither changes (an
    // import). The copy gets an identity of its own, as every new project does.
    MetaProject(const IPaths& paths, const LoggerRef& logger, const ModuleInformation& moduleInformation,
                const ProjectAllocator& allocator, const GeneralProjectData& startingData);
    // The data-only form: steps keep their module data without loading any module library
    // (sample generation, data that passes through unchanged).
    explicit MetaProject(const LoggerRef& logger);
    MetaProject(MetaProject&& other) noexcept;
    MetaProject(const MetaProject&) = delete;
    MetaProject& operator=(const MetaProject&) = delete;
    ~MetaProject();

    // Identity and general data.
    int GetPid() const { return m_pid; }
    // Another id makes it another project: its stored stamp is not known (see m_storedStamp).
    void SetPid(int pid)
    {
        m_pid = pid;
        m_storedStamp.reset();
    }
    void CreateModulePids(int firstId, bool force);
    GeneralProjectData* GetProjectData() { return m_projectData.get(); }
    const GeneralProjectData* GetProjectData() const { return m_projectData.get(); }
    wxString GetProjectNo() const;
    wxString GetProjectTitle() const;
    wxString GetProjectSubtitle() const;
    wxString GetAgent() const;
    void SetProjectTitle(const wxString& title);
    wxDateTime GetProjectDate() const;
    wxDateTime GetModDate();
    // "number / YYYY-MM-DD / title".
    wxString GetLongProjectTitle() const;
    wxString GetProjectStatus() const;
    wxString GetUuid();
    bool IsChanged() const { return m_isChanged; }
    void SetIsChanged(bool changed) { m_isChanged = changed; }
    // Text of a general detail (dates as ISO date); empty when missing.
    wxString GetText(const wxString& key) const;
    // Sets a general text detail, adding it (group "project", type "string") when missing.
    void SetText(const wxString& key, const wxString& value);

    // Data-only helpers of the form above.
    GeneralProjectData& GetGeneralData() { return *m_projectData; }
    int GetId() const { return m_pid; }
    wxString GetInfoText() const { return GetLongProjectTitle(); }
    // Appends a module project's data, held without its module, as the last product-water step.
    void AppendStep(std::unique_ptr<ProjectData> data);
    // A read view of the steps' data (rebuilt on every call; valid until the steps change).
    struct Step {
        ProjectData* data = nullptr;
        std::unique_ptr<Step> product;
        std::unique_ptr<Step> waste;
    };
    const Step* GetFirstStep() const;

    // Steps.
    Handle CreateProject(wxXmlNode* projectElement) const;
    Handle CreateProjectFromDB(const wxXmlNode* structureElement, int projectId) const;
    Project* GetProject(const Route& route) const;
    std::string GetModuleType(const Route& route) const;
    bool IsEmpty() const { return !FirstNode(); }
    // Whether one more step may be inserted (kMaxSteps); the insertions throw
    // std::length_error when not.
    bool HasRoomForStep() const;
    void InsertProductWaterProject(Handle&& project);
    void InsertWasteWaterProject(Handle&& project, unsigned int depth);
    void DeleteProject(const Route& route);
    void InsertFeedWaterProject(Handle&& project, bool& ionsMerged, bool& balancingTurnedOn,
                                wxString& mergedIonNames);
    void DeleteFeedWaterProject(bool& ionsMerged, bool& balancingTurnedOn, wxString& mergedIonNames);
    void Move(const Route& from, const Route& to, bool& ionsMerged, bool& balancingTurnedOn,
              wxString& mergedIonNames);
    void SetInputWaterAnalysisFromParentOutput(const Route& route);
    // True when the step took over its predecessor's water in this session and that water has
    // changed since (another analysis, temperature or flow upstream).
    bool IsHandoverStale(const Route& route) const;
    // A mark of the water a step hands on: its product water (kind 0) or its waste water (kind
    // 1) with the flow, in a form two equal waters share.
    static std::string HandoverMark(Project& step, int kind);
    // Takes the predecessor's water over again into the step, designs the step anew for it when
    // it had a design, and passes what the step then hands on to every later step whose water
    // has thereby changed since it took it over, down the chain.
    void TakeOverWaterAgain(const Route& route);
    // The flow a designed step draws and the flow its predecessor hands on, when the step took
    // its water over and the two differ; nothing when they agree or cannot be compared.
    struct FlowDisagreement {
        double drawn = 0.0;
        double handed = 0.0;
    };
    std::optional<FlowDisagreement> GetFlowDisagreement(const Route& route) const;
    // The sentence a step's pages show for it, the flows in the given unit system.
    static wxString DescribeFlowDisagreement(const FlowDisagreement& flows, const wxString& unitSystem);
    void SetValuesFromParent(const Route& route);
    bool IsWaterProject(const ProjectData* data) const;
    const std::vector<int>& GetDeletedProjectIds() const { return m_deletedProjectIds; }
    static std::vector<std::string> GetAllowedModules();

    // Whole combined project.
    void AdaptVersions();
    void CalculateDesigns();
    void SetAllStatusNew(long status);
    void SetStatusNew(long status, const Route& route);
    std::vector<std::pair<wxString, long>> GetMaxModulesStati() const;
    void ChangePrintoutUnitSystem(wxString system);
    void ChangeUnitSystemDisplay(wxString system);
    void SetRoundSystem(const wxString& system);
    wxString GetUnitSystem() const { return m_projectData->GetUnitSystem(); }
    wxString GetUnitSystemDisplay() const { return m_projectData->GetUnitSystemDisplay(); }
    wxString GetRoundSystem() const { return m_projectData->GetRoundSystem(); }
    // Every step's route in walk order.
    std::vector<Route> GetRoutes() const;

    // Storage in the project database.
    bool LoadFromDatabase(int id);
    bool Load(int id, const wxXmlNode* metaprojectElement);
    void LoadStructure(const wxXmlNode* structureElement);
    static wxXmlNode* GetProjectStructureNode(const wxXmlDocument& document);
    // The stored structure document of a combined project (empty when unreadable).
    static wxXmlDocument GetAsXml(int id, const LoggerRef& logger = LoggerRef());
    // The structure element of the stored document alone (the document's root): all a list of
    // the steps needs, read without parsing the general data, however large the project.
    static wxXmlDocument GetStructureAsXml(int id, const LoggerRef& logger = LoggerRef());
    bool Save(int folderId, bool asNew);
    void MakeProjectTitleUnique();
    static std::vector<wxString> GetUsedModulesShorthandle(int id);
    // The catalogue's short handle of each module type already asked for, kept by a caller
    // that lists many projects so that each type is asked once.
    using ShortHandles = std::map<std::string, wxString>;
    static std::vector<wxString> GetUsedModulesShorthandle(int id, ShortHandles& known);
    // The same for each of the stored projects `ids`, in their order; a long list's documents are
    // read on a few threads at once.
    static std::vector<std::vector<wxString>> GetUsedModulesShorthandles(const std::vector<int>& ids,
                                                                         ShortHandles& known);

    // Exchange document and file.
    // On failure an earlier file of that name stays as it was; `reason` (when given) says why.
    bool SaveToFile(const wxString& path, wxString* reason = nullptr) const;
    wxXmlDocument SaveToXmlDocument() const;
    // The exchange document's text, byte for byte as the document writer writes it (UTF-8,
    // indented by 2) for SaveToXmlDocument, not through the writer's conversions; written step
    // by step, so that the document of a large project is never held as one tree.
    std::string SaveToXmlText() const;
    // SaveToXmlText, handed on while it is written: `written` is given each piece once it is
    // final, in order, the pieces together the text returned (valid during the call only).
    // Throws std::runtime_error where the text to return cannot continue what was handed on.
    using TextWritten = std::function<void(std::string_view piece)>;
    std::string SaveToXmlText(const TextWritten& written) const;
    // The same pieces handed on without the text ever being held whole: each piece is let go
    // once `written` has had it, so a large project's document costs a step's text at a time.
    void HandOnXmlText(const TextWritten& written) const;
    // What HandOnXmlText hands on for the stored project `id` as LoadFromDatabase reads it, read
    // a step at a time and each step let go once its text is written: a large project is never
    // held whole. Called on an empty project, which holds the general data afterwards. False,
    // nothing handed on, where LoadFromDatabase would fail before any step is read; throws
    // StoredStepUnreadable where a step cannot be read after text was handed on.
    bool HandOnStoredXmlText(int id, const TextWritten& written);
    struct StoredStepUnreadable : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // The text of a document as wxXmlDocument::Save(stream, 2) writes it.
    static std::string DocumentText(const wxXmlDocument& doc);
    void SaveToXml(wxXmlNode* parent) const;
    bool LoadFromFile(const wxString& path, int index, wxString& message);
    std::pair<bool, wxString> LoadFromXmlDocument(const wxXmlDocument& document);
    // The same, taking the document: the part of each step is released as soon as the step
    // holds it, so that an import never holds the whole document and the whole project at once.
    std::pair<bool, wxString> LoadFromXmlDocument(wxXmlDocument&& document);
    // The same from the document's text, building each step as soon as its part has been read
    // and releasing that part: an import holds the text, the project and one step's part of the
    // document, never the whole document. `unreadable` tells a text beyond the reader's bounds
    // (the message names the bound) or no XML at all (the message is empty).
    std::pair<bool, wxString> LoadFromXmlText(const char* data, std::size_t size, bool& unreadable);
    // The same, showing `onRead` the document as the reader left it (the steps built and taken
    // out of it, everything else as read), with the reader's bound message and the first refused
    // detail (bounded_input::LoadXml), before the rest is built: a list that checks and titles a
    // document reads it in the same pass.
    using TextRead = std::function<void(const wxXmlDocument& document, const wxString& problem,
                                        const wxString& invalidDetail)>;
    std::pair<bool, wxString> LoadFromXmlText(const char* data, std::size_t size, bool& unreadable,
                                              const TextRead& onRead);
    // The same for a text the caller keeps unchanged while it is read: a text in the program's
    // own written form is then read in place, without a copy of it.
    std::pair<bool, wxString> LoadFromXmlText(const std::string& text, bool& unreadable,
                                              const TextRead& onRead = TextRead());
    // The same for a text handed over: one in the program's own written form is read in parts,
    // the text let go before the steps are built and each step's part once the step holds it, so
    // that the text and the project are never held whole at once. `whole` (when given) is called
    // once with the whole text and the work that reads it, which it must run; what else it reads
    // of the text (a checksum) it may read alongside.
    using WholeText = std::function<void(const std::string& text, const std::function<void()>& work)>;
    std::pair<bool, wxString> LoadFromTakenXmlText(std::string text, bool& unreadable, const WholeText& whole = {});
    // Such a text in its parts (MetaProjectTakenText.cpp).
    struct WrittenParts;
    // Takes the steps and general data of another project built with the same modules (its
    // paths, module information and allocator stay); the other is left an empty project.
    void TakeContent(MetaProject&& other);
    // Reads only the general data (number, dates, title, ...) of such a document, or of the
    // part bounded_input::LoadXmlHeader builds of it; no step is built. The same checks and
    // failure texts as LoadFromXmlDocument for what it reads.
    std::pair<bool, wxString> LoadGeneralDataFromXmlDocument(const wxXmlDocument& document);

    // Report inputs.
    wxXmlNode* GetGeneralDataXMLNode() const;
    std::vector<std::pair<wxXmlNode*, wxString>> GetProjectDataXMLNodes() const;
    std::vector<std::vector<std::pair<std::string, std::vector<std::string>>>> GetGraphicConfigTypes() const;
    std::string GetCompanyLogoPath() const;
    wxString GetDecimalSeparatorType() const;
    wxString GetProgramVersionInfo() const;
    wxString GetPrintoutLanguage() const { return m_projectData->GetPrintoutLanguage(); }
    // Everything the report chain needs: the XML of the general data and of every step (in walk
    // order, with each step's graphic configuration types beside it) and the report
    // configuration. Both hand their trees and objects over to the caller.
    ProjectDataToXmlConverter::Input CreateXmlConverterConfig() const;
    ZuvuvuzReportConfig GetPrintConfig() const;
    // Plant graphics of every step that has graphic configuration types, by step identifier.
    std::map<wxString, std::vector<SvgGraphicInfo<ArchiveLoadPolicy>>> GetGraphicInfos() const;
    // The licensee's name and location, as far as the preferences hold them.
    wxString CreatePDFAuthorString() const;
    // The message builder of printed reports (unit texts in UTF-8).
    std::unique_ptr<IMessageBuilder> MakeMessageBuilder() const;
    const IPaths& GetPaths() const { return m_paths; }
    const LoggerRef& GetLogger() const { return m_logger; }

private:
    Handle AllocateProject(const std::string& moduleType) const;
    // CreateProject; with readOnce, a step without a module reads its element once, as the
    // import of a text does (DataOnlyProject::LoadFromElement).
    Handle CreateStep(wxXmlNode* projectElement, bool readOnce) const;
    // A step built ahead of its placing, its ids cleared; none when it cannot be built (it is
    // refused where the steps are placed). Only running out of memory passes.
    Handle PrebuildStep(wxXmlNode* projectElement) const;
    void CheckRoomForStep() const;
    wxString ExtractModuleType(const wxXmlNode* projectElement) const;
    void CreateMetaPID(bool force);
    void CreateNewUuid();
    Node* FirstNode() const { return m_tree.m_root ? m_tree.m_root->m_children[0].get() : nullptr; }
    Node* GetNode(const Route& route) const;
    // The step of the route, or none where the route leads nowhere.
    Node* TryGetNode(const Route& route) const;
    std::unique_ptr<Node> DetachNode(const Route& route);
    void InsertFirstNode(std::unique_ptr<Node> node);
    void RemoveNode(const Route& route);
    void MoveNode(const Route& from, const Route& to);
    void Walk(const std::function<void(Node&)>& visit) const;
    void SaveModules(bool asNew);
    wxString NextModDate(const std::optional<std::string>& stored);
    void SaveXmlMetaStructure();
    void SaveToXmlNode(wxXmlNode* parent, const Node* node) const;
    static void SaveToXmlNodeForFile(wxXmlNode* parent, const Node* node);
    // The text of SaveToXml's document, written step by step; false when the project's writer
    // cannot write some part of it (then the document's own writer must).
    // `beforeStep` is called before each step's elements are added: what the text holds then
    // stays as it is (where the writing does not fail). It may take what it has handed on from
    // the front of the text; it returns how many bytes it took.
    using BeforeStep = std::function<std::size_t()>;
    // Where the steps' own elements come from when the tree does not hold the steps' data: `make`
    // writes step i's at the depth given (on helper threads), `ready` is called with i on the
    // calling thread before that text is taken, `stop` once the writing ends, however it ends.
    struct StepSource {
        std::function<std::optional<std::string>(std::size_t i, std::size_t depth)> make;
        std::function<void(std::size_t i)> ready;
        std::function<void()> stop;
    };
    bool WriteXmlText(std::string& text, const BeforeStep& beforeStep = {}, const StepSource* source = nullptr) const;
    // HandOnXmlText over WriteXmlText with the source given; `whole` gives the document writer's
    // text should the project's writer fail.
    void HandOn(const TextWritten& written, const StepSource* source, const std::function<std::string()>& whole) const;
    // Writes the steps' elements in document order; each step's own elements are the next text
    // `step` gives (none when that step cannot be written so). `taken` counts the bytes taken
    // from the front of the text so far.
    using StepText = std::function<std::optional<std::string>()>;
    static bool WriteStepsText(const Node* node, std::size_t depth, const StepText& step, std::string& text,
                               const std::size_t& taken);
    enum class Reading { Whole, Consuming, GeneralData };
    std::pair<bool, wxString> ReadXmlDocument(const wxXmlDocument& document, Reading reading);
    // LoadFromXmlText for a text in the program's own written form, read without the XML reader;
    // false, this project unchanged, for any other text and for one that is refused, which the
    // XML reader then reads and judges.
    // `text` is the caller's string holding the data, or null.
    bool LoadWrittenText(const char* data, std::size_t size, const std::string* text, const TextRead& onRead,
                         std::pair<bool, wxString>& result);
    // LoadWrittenText for a text in its parts; false, the parts and this project unchanged, where
    // a part is refused before any step is built.
    bool LoadWrittenParts(WrittenParts& parts, std::pair<bool, wxString>& result);
    std::pair<bool, wxString> ReadXmlText(const char* data, std::size_t size, const std::string* text,
                                          bool& unreadable, const TextRead& onRead);
    // The general data's load from the element (a combined project's details, or a single
    // project's element, whose details it reads).
    bool LoadGeneralDataFromXml(const wxXmlNode* element);
    bool ImportFromZuvuvuz1Vxf(wxXmlNode* root, bool consume);
    bool ImportFromZuvuvuz2Vxf(wxXmlNode* metaprojectElement, bool consume);
    void LoadProjectDataFromXml(wxXmlNode* structureElement, bool consume);
    void CopyFeedAnalyses(Project& source, Project& target, bool& ionsMerged, bool& balancingTurnedOn,
                          wxString& mergedIonNames);

    Tree<Handle> m_tree;
    std::unique_ptr<GeneralProjectData> m_projectData;
    std::vector<int> m_deletedProjectIds;
    int m_pid = 0;
    // The modification stamp the project had in the database when it was loaded or last saved
    // here; a save finding another one there refuses to overwrite what another window stored.
    std::optional<std::string> m_storedStamp;
    const ModuleInformation* m_moduleInformation;
    const ProjectAllocator* m_allocator;
    const IPaths& m_paths;
    bool m_isChanged = false;
    LoggerRef m_logger;
    mutable std::unique_ptr<Step> m_stepView;
    // Steps built while their document was read, by their element; used up by the load.
    std::map<const wxXmlNode*, Handle> m_prebuilt;
    // Module groups of the step elements being read, kept as their texts until the step is built
    // (with the child of the step element each followed).
    struct CutGroup {
        wxXmlNode* after;
        std::string text;
    };
    std::map<const wxXmlNode*, std::vector<CutGroup>> m_cutGroups;
    // Puts cut groups back into their step element as nodes, where they were.
    static void RestoreCutGroups(wxXmlNode& element, std::vector<CutGroup>& groups);
};

// The report font of a printout language from the locale table: empty when the language (or,
// failing that, en_GB) has no printable row.
ZuvuvuzReportConfig::FontInfo GetLocaleFontInfo(const wxString& language);

// Makes steps that hold their module project's data only (no module library is loaded).
class DataOnlyProjectAllocator : public ProjectAllocator {
public:
    ModuleProjectHandle Allocate(const std::string& moduleType, int moduleVersion, int moduleMasterVersion,
                                 int masterVersion, int projectId, bool copy, const LoggerRef& logger) const override;
    bool KeepsModuleGroupsAsText() const override { return true; }
    static ModuleProjectHandle Wrap(std::unique_ptr<ProjectData> data, const LoggerRef& logger);
};

// Free-ion handling of the water handover (exposed for the tests).
namespace water_handover {
void SwitchBalancingOn(DetailList& liquid, bool& balancingTurnedOn);
void MergeFreeIons(DetailList& liquid, bool& ionsMerged, wxString& mergedIonNames);
} // namespace water_handover
