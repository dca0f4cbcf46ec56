#pragma once
// One compound of the feed composition of an ion-exchange project, one post-treatment step of a
// membrane project (both a numbered detail list), and the end water of a demineralization line.

#include <vnproject/DetailList.h>
#include <vnproject/Logger.h>

class wxXmlNode;

class FeedCompoundData
{
public:
    explicit FeedCompoundData(const LoggerRef& logger);
    FeedCompoundData(const FeedCompoundData&) = default;
    FeedCompoundData(FeedCompoundData&&) noexcept = default;
    FeedCompoundData& operator=(const FeedCompoundData&) = default;
    FeedCompoundData& operator=(FeedCompoundData&&) noexcept = default;
    virtual ~FeedCompoundData() = default;

    long GetId() const { return m_id; }
    void SetId(long id) { m_id = id; }
    DetailList* GetDetails() { return &m_details; }
    const DetailList* GetDetails() const { return &m_details; }
    DetailData* FindDetail(const wxString& name) { return m_details.GetDetail(name); }
    const DetailData* FindDetail(const wxString& name) const { return m_details.GetDetail(name); }

    // Reads the "id" attribute (false when missing or not a decimal integer) and every
    // "details" child, stopping at the first that fails.
    bool Load(wxXmlNode* node);
    // Appends <feedcompound id="..."><details/></feedcompound>.
    void Save(wxXmlNode* parent) const;

private:
    long m_id = 0;
    DetailList m_details;
};

class TreatmentData
{
public:
    explicit TreatmentData(const LoggerRef& logger);
    TreatmentData(const TreatmentData&) = default;
    TreatmentData(TreatmentData&&) noexcept = default;
    TreatmentData& operator=(const TreatmentData&) = default;
    TreatmentData& operator=(TreatmentData&&) noexcept = default;
    virtual ~TreatmentData() = default;

    long GetId() const { return m_id; }
    void SetId(long id) { m_id = id; }
    DetailList& GetDetails() { return m_details; }
    const DetailList& GetDetails() const { return m_details; }
    DetailData* FindDetail(const wxString& name) { return m_details.GetDetail(name); }
    const DetailData* FindDetail(const wxString& name) const { return m_details.GetDetail(name); }

    bool Load(wxXmlNode* node);
    // Appends <treatment id="..."><details/></treatment>.
    void Save(wxXmlNode* parent) const;

private:
    long m_id = 0;
    DetailList m_details;
};

// End-water ions of a demineralization line, meq/l.
struct EndWaterAnalysisDemi
{
    double na = 0.0;
    double cl = 0.0;
    double sio2 = 0.0;
    double oh = 0.0;
};

// The product-water ions of a line from its conductivity end point, its silica end point (meq/l)
// and the module's factor.
EndWaterAnalysisDemi CalculateEndWaterAnalysis(double conductivity, double silica, double factor);
