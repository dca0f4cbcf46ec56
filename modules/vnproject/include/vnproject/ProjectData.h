#pragma once

#include <vnproject/DetailList.h>
#include <vnproject/Logger.h>
#include <vnproject/ProjectDataGroup.h>
#include <vnproject/ZuvuvuzException.h>

#include <wx/datetime.h>
#include <wx/mstream.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class wxXmlDocument;
class wxXmlNode;

// The data tree of one project: the project details, the liquids and, in the derived classes,
// the module's own groups. Owns the project XML and its persistence in the project database,
// in memory streams and in exchange files.
class ProjectData
{
public:
    explicit ProjectData(const LoggerRef& logger);
    ProjectData(const ProjectData& other) = default;
    ProjectData(ProjectData&& other) noexcept;
    ProjectData& operator=(const ProjectData& other);
    ProjectData& operator=(ProjectData&& other) noexcept;
    virtual ~ProjectData() = default;

    virtual const DetailData* FindDetail(const wxString& name, long step, long filter, long compartment,
                                         long component) const;
    virtual DetailData* FindDetail(const wxString& name, long step, long filter, long compartment,
                                   long component);

    DetailList& GetDetails() { return m_details; }
    const DetailList& GetDetails() const { return m_details; }
    long GetId() const { return m_id; }
    void SetId(long id) { m_id = id; }
    int GetProjectId() const { return m_projectId; }
    void SetProjectId(int id) { m_projectId = id; }
    const LoggerRef& GetLogger() const { return m_logger; }

    wxString GetModuleType() const { return m_moduleType; }
    void SetModuleType(const wxString& type);
    int GetModuleVersion() const { return m_moduleVersion; }
    int GetMasterVersion() const { return m_masterVersion; }
    wxString GetProjectNumber() const { return m_number; }
    wxString GetProjectTitle() const { return m_title; }
    wxString GetProjectSubtitle() const { return m_subtitle; }
    wxString GetProjectAgent() const { return m_agent; }
    wxString GetProjectUuid() const { return m_uuid; }
    wxString GetState() const { return m_state; }
    wxDateTime GetProjectDate() const { return m_projectDate; }
    wxDateTime GetModDate() const { return m_modDate; }
    void SetProjectUuid(const wxString& uuid) { m_uuid = uuid; }
    void SetModuleVersion(int version);
    void SetMasterVersion(int version);
    void SetModDate();
    void ResetStatusWithoutHigh();

    LiquidData* GetLiquid(long id);
    const LiquidData* GetLiquid(long id) const;
    LiquidData* InsertLiquid(long id);
    const std::map<long, LiquidData>& GetLiquids() const { return m_liquids; }
    DetailData* FindLiquidDetail(const wxString& name, long liquidId);
    const DetailData* FindLiquidDetail(const wxString& name, long liquidId) const;

    // Design runs kept with the project for comparison: a description and the stored design of
    // each. They are written with the project (database, exchange file) but not into a design
    // snapshot, and a snapshot loaded into the tree leaves them as they are.
    using StoredRun = std::pair<wxString, std::shared_ptr<wxMemoryOutputStream>>;
    std::vector<StoredRun>& GetStoredRuns() { return m_storedRuns; }
    const std::vector<StoredRun>& GetStoredRuns() const { return m_storedRuns; }

    void Save(wxXmlNode* parent, bool withRuns = true) const;
    bool Load(wxXmlNode* project);
    // Whether a project element holds an id the program could have written: present and a 32-bit
    // number. Load reads only the module elements of an element without an id; a step read into
    // a project (an import, a step of a design) is refused without a readable id.
    static bool HoldsReadableId(const wxXmlNode* project);
    // Appends a module group read elsewhere as its element's text (UTF-8, with or without a
    // declaration), which this class keeps as it keeps the groups Load reads: a reader that cut it
    // out of a larger text hands it on without building its nodes.
    void AddModuleGroupText(std::string text);
    // Reads the header fields from the details; false when one is missing or of another type.
    bool ExtractInfo();

    bool SaveToDatabase();
    bool LoadFromDatabase();

    // While one is open on a thread, the projects that thread stores under an id they already
    // hold (SaveToDatabase) are written out by Store(): their compressed documents are made a few
    // at a time on helper threads and each is stored as soon as it and those before it are done,
    // in the order the projects were saved. The bytes stored are those each save would have
    // stored at once; a project saved into the batch must not change until Store() has run.
    // Closing the batch drops what was not stored.
    class StoreBatch
    {
    public:
        StoreBatch();
        ~StoreBatch();
        StoreBatch(const StoreBatch&) = delete;
        StoreBatch& operator=(const StoreBatch&) = delete;
        // Stores the projects saved so far; throws what making or storing one of them threw,
        // the projects before it stored.
        void Store();

    private:
        friend class ProjectData;
        struct Pending;
        std::vector<Pending> m_pending;
        StoreBatch* m_outer = nullptr;
    };

    // While one is open on a thread, the projects that thread loads by `ids`, in that order
    // (LoadFromDatabase), read the documents helper threads have already unpacked and read, a few
    // ahead of the one loaded. A project loaded out of that order, or whose stored row or
    // document cannot be read so, is read by LoadFromDatabase itself, which reports what fails.
    // Where `targets` names the tree each id is loaded into (null: not known), a tree whose
    // loading reads nothing but its own document (LoadsOnAnyThread) is loaded on the helper too;
    // until its LoadFromDatabase takes it, nothing else may touch that tree.
    class ReadAhead
    {
    public:
        explicit ReadAhead(const std::vector<int>& ids, const std::vector<ProjectData*>& targets = {});
        ~ReadAhead();
        ReadAhead(const ReadAhead&) = delete;
        ReadAhead& operator=(const ReadAhead&) = delete;

    private:
        friend class ProjectData;
        struct Impl;
        // The read document of the id when it is the next one in order, or, where the helper
        // has loaded it into `into` already, whether that load succeeded (in `loaded`); false
        // when neither. What loading threw is thrown here.
        bool Take(int id, const ProjectData* into, std::unique_ptr<wxXmlDocument>& document,
                  std::optional<bool>& loaded);
        std::unique_ptr<Impl> m_impl;
        ReadAhead* m_outer = nullptr;
    };
    bool SaveToMemory(wxMemoryOutputStream& stream);
    bool LoadFromMemory(const wxMemoryOutputStream& stream);
    // LoadFromMemory in two halves, so that a snapshot read once can be loaded into more than
    // one tree: the document of the stream (null when it cannot be read), then the loading of
    // a document into this tree.
    static std::unique_ptr<wxXmlDocument> ReadMemoryDocument(const wxMemoryOutputStream& stream);
    bool LoadFromMemoryDocument(const wxXmlDocument& doc);

    // Single-project exchange file: a zip with "project.dat" and "checksum.dat". On failure an
    // earlier file of that name stays as it was and `reason` (when given) says why in words.
    bool SaveToFile(const wxString& path, wxString* reason = nullptr) const;
    bool LoadFromFile(const wxString& path, int index, wxString& error);

protected:
    static long GetNodeId(wxXmlNode* node);

private:
    void ResetStatus();
    void DeleteLiquid(long id);
    static bool DeleteFromDatabase(int projectId);
    virtual void DoSave(wxXmlNode* project) const;
    virtual bool DoLoad(wxXmlNode* project);

public:
    // Declared after the hooks above, which keep their places in the table of virtual calls.
    // A deep copy of the most derived data (module groups included); derived data override it.
    virtual std::unique_ptr<ProjectData> Clone() const { return std::make_unique<ProjectData>(*this); }
    // Takes the whole contents of a tree of its own kind (module groups included) by copy
    // assignment, keeping its own logger; false, and nothing changed, for a tree of another kind.
    virtual bool AssignWhole(const ProjectData& other);
    // Whether loading an element a second time only merges it again into the groups its first
    // loading filled (no group is read afresh), so that one Load inside a
    // DetailList::LoadingAsTwice leaves the data as two would.
    virtual bool LoadsAgainByMerging() const { return true; }

private:
    // Whether loading a document into this tree reads nothing but the document and the tree
    // (no database, no state other trees share unguarded): then it may run on a helper thread.
    virtual bool LoadsOnAnyThread() const { return false; }

    void SaveLiquids(wxXmlNode* project) const;
    bool ExtractInfoOrThrow();
    // The whole project document (root "zuvuvuz"), compressed with zlib.
    std::vector<char> BuildCompressedDocument(bool withRuns = true) const;
    void SaveRuns(wxXmlNode* project) const;
    bool LoadRuns(wxXmlNode* runs);
    bool LoadCompressedDocument(wxInputStream& compressed);
    // The document of a compressed text; with `straight`, read by the project's own reader where
    // it can (details standing in the tree as read, for loading only).
    static std::unique_ptr<wxXmlDocument> ReadCompressedDocument(wxInputStream& compressed, bool straight = false);
    bool LoadDocument(const wxXmlDocument& doc);

    DetailList m_details;
    int m_projectId = 0;
    long m_id = 0;
    LoggerRef m_logger;
    std::map<long, LiquidData> m_liquids;
    wxString m_moduleType;
    int m_moduleVersion = 0;
    int m_masterVersion = 0;
    wxDateTime m_modDate;
    wxString m_uuid;
    wxString m_number;
    wxDateTime m_projectDate;
    wxString m_title;
    wxString m_subtitle;
    wxString m_agent;
    wxString m_state;
    // The module's own groups (passes, steps, ...) of a document read by this class itself,
    // kept verbatim so that data passed on without its module (export, import, copy) loses none.
    // A group is kept as the UTF-8 text of its element, a small part of the size of its nodes
    // (a project of many steps is held in full during an import); one the text writer cannot
    // write is kept as nodes.
    struct ModuleGroup
    {
        std::shared_ptr<const std::string> text;
        std::shared_ptr<const wxXmlNode> node;
    };
    std::vector<ModuleGroup> m_moduleGroups;
    std::vector<StoredRun> m_storedRuns;
};
