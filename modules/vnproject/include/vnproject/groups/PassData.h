#pragma once
// Plant structure of a membrane project: passes hold stages and streams, stages hold elements
// and streams, elements hold streams. A negative id in a lookup stands for the level itself.

#include <vnproject/ProjectDataGroup.h>

#include <map>
#include <memory>

class StreamData : public ProjectDataGroup
{
public:
    explicit StreamData(const LoggerRef& logger);
    StreamData(long id, const LoggerRef& logger);
    ~StreamData() override = default;
};

class ElementData : public ProjectDataGroup
{
public:
    explicit ElementData(const LoggerRef& logger);
    ElementData(long id, const LoggerRef& logger);
    ElementData(const ElementData&) = default;
    ElementData(ElementData&&) noexcept = default;
    ElementData& operator=(const ElementData& other) = default;
    ElementData& operator=(ElementData&& other) noexcept = default;
    ~ElementData() override = default;

    bool Load(wxXmlNode* node) override;
    void Save(wxXmlNode* parent) const override;
    using ProjectDataGroup::FindDetail;

    StreamData* InsertStream(long id);
    DetailList* GetStreamDetails(long id);
    const DetailList* GetStreamDetails(long id) const;
    DetailData* FindDetail(const wxString& name, long stream);
    const DetailData* FindDetail(const wxString& name, long stream) const;
    const std::map<long, StreamData>& GetStreams() const { return m_streams; }

private:
    std::map<long, StreamData> m_streams;
};

class StageData : public ProjectDataGroup
{
public:
    explicit StageData(const LoggerRef& logger);
    StageData(long id, const LoggerRef& logger);
    StageData(const StageData&) = default;
    StageData(StageData&&) noexcept = default;
    StageData& operator=(const StageData& other) = default;
    StageData& operator=(StageData&& other) noexcept = default;
    ~StageData() override = default;

    bool Load(wxXmlNode* node) override;
    void Save(wxXmlNode* parent) const override;
    using ProjectDataGroup::FindDetail;

    ElementData* InsertElement(long id);
    StreamData* InsertStream(long id);
    ElementData* GetElement(long id);
    const ElementData* GetElement(long id) const;
    DetailList* GetElementDetails(long id);
    DetailList* GetStreamDetails(long id);
    const DetailList* GetStreamDetails(long id) const;
    DetailData* FindDetail(const wxString& name, long element, long stream);
    const DetailData* FindDetail(const wxString& name, long element, long stream) const;
    DetailList* FindStreamDetails(long element, long stream);
    const DetailList* FindStreamDetails(long element, long stream) const;
    const std::map<long, ElementData>& GetElements() const { return m_elements; }
    const std::map<long, StreamData>& GetStreams() const { return m_streams; }

private:
    std::map<long, ElementData> m_elements;
    std::map<long, StreamData> m_streams;
};

class PassData : public ProjectDataGroup
{
public:
    explicit PassData(const LoggerRef& logger);
    PassData(long id, const LoggerRef& logger);
    PassData(const PassData&) = default;
    PassData(PassData&&) noexcept = default;
    PassData& operator=(const PassData& other) = default;
    PassData& operator=(PassData&& other) noexcept = default;
    ~PassData() override = default;

    bool Load(wxXmlNode* node) override;
    void Save(wxXmlNode* parent) const override;
    using ProjectDataGroup::FindDetail;

    StageData* InsertStage(long id);
    StreamData* InsertStream(long id);
    StageData* GetStage(long id);
    const StageData* GetStage(long id) const;
    DetailList* GetStageDetails(long id);
    StreamData* GetStream(long id);
    DetailList* GetStreamDetails(long id);
    const DetailList* GetStreamDetails(long id) const;
    DetailData* FindDetail(const wxString& name, long stage, long element, long stream);
    const DetailData* FindDetail(const wxString& name, long stage, long element, long stream) const;
    DetailList* FindStreamDetails(long stage, long element, long stream);
    const DetailList* FindStreamDetails(long stage, long element, long stream) const;
    const std::map<long, StageData>& GetStages() const { return m_stages; }
    const std::map<long, StreamData>& GetStreams() const { return m_streams; }

    // A stage of id `firstId` or above that stored data hold and this pass does not yet starts,
    // before its values are read, as a copy of `start`: the module's groups of such a stage with
    // their defaults. The values read then go into the details of their groups, and a miss is
    // logged only for a detail no group holds. Without a start such a stage holds only what was
    // read. Copying reads no catalogue, so a document may still be loaded on any thread.
    void SetStoredStageStart(long firstId, std::shared_ptr<const StageData> start);

private:
    std::map<long, StageData> m_stages;
    std::map<long, StreamData> m_streams;
    long m_storedStageFirst = 0;
    std::shared_ptr<const StageData> m_storedStageStart;
};
