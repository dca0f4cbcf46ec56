/*
 * Loads and saves two kinds of record, each an id with a detail list, through one shared pair of
 * helpers, with only the written element name differing; a separate function derives ion values
 * from a conductivity.
 */
#include <vnproject/groups/FeedCompoundData.h>

#include "GroupXml.h"

using namespace groupxml;

namespace
{

bool LoadNumberedList(wxXmlNode* node, long& id, DetailList& details)
{
    long read = 0;
    if (!ReadId(node, read))
        return false;
    // Reading into a local first keeps the old id when ReadId fails.
    id = read;
    bool ok = true;
    // A node without a details element still loads successfully; the first one that fails to load
    // ends the loop.
    for (wxXmlNode* child = node->GetChildren(); child && ok; child = child->GetNext())
        if (IsElement(child, "details"))
            ok = details.Load(child);
    return ok;
}

void SaveNumberedList(wxXmlNode* parent, const char* name, long id, const DetailList& details)
{
    wxXmlNode* element = AppendElementWithId(nullptr, name, id);
    details.Save(AppendElement(element, "details"));
    parent->AddChild(element);
}

} // namespace

FeedCompoundData::FeedCompoundData(const LoggerRef& logger) : m_details(logger) {}

bool FeedCompoundData::Load(wxXmlNode* node)
{
    return LoadNumberedList(node, m_id, m_details);
}

void FeedCompoundData::Save(wxXmlNode* parent) const
{
    SaveNumberedList(parent, "feedcompound", m_id, m_details);
}

TreatmentData::TreatmentData(const LoggerRef& logger) : m_details(logger) {}

bool TreatmentData::Load(wxXmlNode* node)
{
    return LoadNumberedList(node, m_id, m_details);
}

void TreatmentData::Save(wxXmlNode* parent) const
{
    SaveNumberedList(parent, "treatment", m_id, m_details);
}

// For conductivity 247 and factor 1, na is 1.0, cl 0.01976 and oh, their difference, 0.98024;
// silica is only scaled.
EndWaterAnalysisDemi CalculateEndWaterAnalysis(double conductivity, double silica, double factor)
{
    // Sodium hydroxide slip dominates the end conductivity: 247 uS/cm per meq/l of NaOH.
    const double x = conductivity * factor;
    EndWaterAnalysisDemi result;
    result.na = x / 247.0;
    result.cl = x * 0.00008;
    result.sio2 = silica * factor;
    result.oh = result.na - result.cl;
    return result;
}
