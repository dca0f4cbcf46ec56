#pragma once
// Data tree of a membrane project: the project details and liquids with the passes of the plant
// and the post-treatment steps.

#include <vnproject/ProjectData.h>
#include <vnproject/groups/FeedCompoundData.h>
#include <vnproject/groups/PassData.h>

#include <map>
#include <memory>

class ROProjectData : public ProjectData
{
public:
    explicit ROProjectData(const LoggerRef& logger);
    ROProjectData(const ROProjectData& other);
    ROProjectData(ROProjectData&& other) noexcept;
    ROProjectData& operator=(const ROProjectData& other);
    ROProjectData& operator=(ROProjectData&& other) noexcept;
    ~ROProjectData() override;

    std::unique_ptr<ProjectData> Clone() const override { return std::make_unique<ROProjectData>(*this); }
    bool AssignWhole(const ProjectData& other) override;

    PassData* InsertPass(long id);
    PassData* GetPass(long id);
    const PassData* GetPass(long id) const;
    void DeletePass(long id);
    const std::map<long, PassData>& GetPasses() const { return m_passes; }

    TreatmentData* InsertTreatment(long id);
    TreatmentData* GetTreatment(long id);
    const TreatmentData* GetTreatment(long id) const;
    void DeleteTreatment(long id);
    const std::map<long, TreatmentData>& GetTreatments() const { return m_treatments; }

    // pass < 0: a project detail; otherwise the pass (which must exist) resolves stage, element
    // and stream.
    const DetailData* FindDetail(const wxString& name, long pass, long stage, long element,
                                 long stream) const override;
    DetailData* FindDetail(const wxString& name, long pass, long stage, long element, long stream) override;
    // The treatment must exist (std::out_of_range otherwise).
    const DetailData* FindTreatmentDetail(const wxString& name, long treatment) const;
    DetailData* FindTreatmentDetail(const wxString& name, long treatment);

private:
    void DoSave(wxXmlNode* project) const override;
    bool DoLoad(wxXmlNode* project) override;
    // Passes, stages, elements, streams and treatments are read from the document alone.
    bool LoadsOnAnyThread() const override { return true; }
    void LoadPasses(bool& ok, wxXmlNode* passes);
    void LoadTreatments(bool& ok, wxXmlNode* treatments);
    void SavePasses(wxXmlNode*& passes) const;
    void SaveTreatments(wxXmlNode*& treatments) const;

    std::map<long, PassData> m_passes;
    std::map<long, TreatmentData> m_treatments;
};

// Copies the design's values (project details, both passes with their streams, stages
// firstStage..lastStage with their streams and elements 1..10) from one tree into another of the
// same shape; a group either tree lacks is passed over. Stages are numbered from 1 in the
// reverse-osmosis tree and from 0 in the closed-circuit one.
void CopyDesignValues(const ROProjectData& from, ROProjectData& to, long firstStage, long lastStage);
