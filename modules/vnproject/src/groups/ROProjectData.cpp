/*
 * Extends the project data with passes and treatments, both kept in maps by id. Copying, moving,
 * loading and saving treat the base part first or leave it to ProjectData, and then deal with the
 * two maps. Detail lookups with a negative pass go to the project's own details, others go down
 * into the pass. When saving, counts among the details decide which passes and treatments reach
 * the file. CopyDesignValues transfers values between two projects, but only where both already
 * have the same group.
 */
#include <vnproject/groups/ROProjectData.h>

#include "ChildLookup.h"
#include "GroupChildren.h"

#include <typeinfo>
#include <vnproject/XmlText.h>

using namespace groupxml;

ROProjectData::ROProjectData(const LoggerRef& logger) : ProjectData(logger) {}

ROProjectData::ROProjectData(const ROProjectData& other)
    : ProjectData(other), m_passes(other.m_passes), m_treatments(other.m_treatments)
{
}

// Moving the base part out of other does not touch the two maps, which belong to this class, so
// they can still be moved afterwards.
ROProjectData::ROProjectData(ROProjectData&& other) noexcept
    : ProjectData(std::move(other)), m_passes(std::move(other.m_passes)),
      m_treatments(std::move(other.m_treatments))
{
    // The standard leaves a moved-from container in a valid but unspecified state. Clearing makes
    // sure that the source really has no passes or treatments left.
    other.m_passes.clear();
    other.m_treatments.clear();
}

ROProjectData& ROProjectData::operator=(const ROProjectData& other)
{
    if (this != &other)
    {
        ProjectData::operator=(other);
        m_passes = other.m_passes;
        m_treatments = other.m_treatments;
    }
    return *this;
}

ROProjectData& ROProjectData::operator=(ROProjectData&& other) noexcept
{
    // Without this test a self-move would end in the clear calls below and empty the object.
    if (this != &other)
    {
        ProjectData::operator=(std::move(other));
        m_passes = std::move(other.m_passes);
        m_treatments = std::move(other.m_treatments);
        other.m_passes.clear();
        other.m_treatments.clear();
    }
    return *this;
}

// Both objects must be exactly ROProjectData. With a derived type on either side the assignment
// would copy only the part known here, so the call is refused and this object stays unchanged.
bool ROProjectData::AssignWhole(const ProjectData& other)
{
    if (typeid(*this) != typeid(ROProjectData) || typeid(other) != typeid(ROProjectData))
        return false;
    *this = static_cast<const ROProjectData&>(other);
    return true;
}

ROProjectData::~ROProjectData()
{
    m_treatments.clear();
    m_passes.clear();
}

// Gives back the existing pass if there is one, with its data kept; only a new id leads to a new
// PassData.
PassData* ROProjectData::InsertPass(long id)
{
    return &m_passes.try_emplace(id, id, GetLogger()).first->second;
}

PassData* ROProjectData::GetPass(long id)
{
    auto it = m_passes.find(id);
    return it == m_passes.end() ? nullptr : &it->second;
}

const PassData* ROProjectData::GetPass(long id) const
{
    auto it = m_passes.find(id);
    return it == m_passes.end() ? nullptr : &it->second;
}

void ROProjectData::DeletePass(long id)
{
    m_passes.erase(id);
}

// The constructor used here takes no id, so a new treatment gets its id afterwards. An existing
// one is returned without any change.
TreatmentData* ROProjectData::InsertTreatment(long id)
{
    auto [it, inserted] = m_treatments.try_emplace(id, GetLogger());
    if (inserted)
        it->second.SetId(id);
    return &it->second;
}

TreatmentData* ROProjectData::GetTreatment(long id)
{
    auto it = m_treatments.find(id);
    return it == m_treatments.end() ? nullptr : &it->second;
}

const TreatmentData* ROProjectData::GetTreatment(long id) const
{
    auto it = m_treatments.find(id);
    return it == m_treatments.end() ? nullptr : &it->second;
}

void ROProjectData::DeleteTreatment(long id)
{
    m_treatments.erase(id);
}

const DetailData* ROProjectData::FindDetail(const wxString& name, long pass, long stage, long element,
                                            long stream) const
{
    // The qualified call is needed: a plain FindDetail would enter this function again with pass
    // -1 and never return. Stage, element and stream are dropped on this path.
    if (pass < 0)
        return ProjectData::FindDetail(name, -1, -1, -1, -1);
    return groupchild::At(m_passes, pass).FindDetail(name, stage, element, stream);
}

DetailData* ROProjectData::FindDetail(const wxString& name, long pass, long stage, long element, long stream)
{
    if (pass < 0)
        return ProjectData::FindDetail(name, -1, -1, -1, -1);
    return groupchild::At(m_passes, pass).FindDetail(name, stage, element, stream);
}

// Goes through groupchild::At and so has no null answer for an unknown treatment; use GetTreatment
// to test whether one exists.
const DetailData* ROProjectData::FindTreatmentDetail(const wxString& name, long treatment) const
{
    return groupchild::At(m_treatments, treatment).FindDetail(name);
}

DetailData* ROProjectData::FindTreatmentDetail(const wxString& name, long treatment)
{
    return groupchild::At(m_treatments, treatment).FindDetail(name);
}

// Leaves the pointer alone if there are no passes, so DoSave adds no "passes" node. With passes in
// memory and a count of 0 the node is created, but passes with ids from 1 up are not written.
void ROProjectData::SavePasses(wxXmlNode*& passes) const
{
    if (m_passes.empty())
        return;
    // Passes beyond the count stay in memory but are not written. Without a count every pass is
    // written, so no data is dropped.
    long count = 0;
    const bool limited = CountOf(GetDetails(), "arrangement/pass.count", count);
    passes = NewElement("passes");
    xmltext::SaveEachBehind(*passes, m_passes, [&](const auto& entry, wxXmlNode* scratch) {
        if (!limited || entry.first <= count)
            entry.second.Save(scratch);
    });
}

void ROProjectData::SaveTreatments(wxXmlNode*& treatments) const
{
    if (m_treatments.empty())
        return;
    long count = 0;
    const bool limited = CountOf(GetDetails(), "arrangement/treat.count", count);
    // Unlike the passes, a treatment count below 1 suppresses the whole node rather than leaving
    // it empty.
    if (limited && count < 1)
        return;
    treatments = NewElement("treatments");
    xmltext::SaveEachBehind(*treatments, m_treatments, [&](const auto& entry, wxXmlNode* scratch) {
        // The lower bound holds only together with a count: with a count of 2, id -1 is left out,
        // but without a count it is written.
        if (!limited || (entry.first >= 0 && entry.first <= count))
            entry.second.Save(scratch);
    });
}

// Both nodes are built before either is attached. AddChild appends and hands ownership to the
// project node, so the passes stand before the treatments.
void ROProjectData::DoSave(wxXmlNode* project) const
{
    wxXmlNode* passes = nullptr;
    wxXmlNode* treatments = nullptr;
    SavePasses(passes);
    SaveTreatments(treatments);
    if (passes)
        project->AddChild(passes);
    if (treatments)
        project->AddChild(treatments);
}

// Since && stops at a false ok, an earlier failure is kept and nothing more is merged.
void ROProjectData::LoadPasses(bool& ok, wxXmlNode* passes)
{
    ok = ok && MergeChildren(passes, "pass", m_passes, GetLogger());
}

void ROProjectData::LoadTreatments(bool& ok, wxXmlNode* treatments)
{
    ok = ok && MergeChildren(treatments, "treatment", m_treatments, GetLogger());
}

// Handles only the id and the two child lists of this class; other children of the project node
// are passed over here. A failure stops the loop, but what was loaded up to then stays.
bool ROProjectData::DoLoad(wxXmlNode* project)
{
    long id = 0;
    if (!ReadId(project, id))
        return false;
    SetId(id);
    bool ok = true;
    for (wxXmlNode* child = project->GetChildren(); child && ok; child = child->GetNext())
    {
        if (IsElement(child, "passes"))
            LoadPasses(ok, child);
        else if (IsElement(child, "treatments"))
            LoadTreatments(ok, child);
    }
    return ok;
}

// Both stage limits are inclusive, and a first stage above the last copies no stage at all.
// Nothing is inserted into the target: a group missing on either side is skipped together with
// everything below it. Treatments are not copied.
void CopyDesignValues(const ROProjectData& from, ROProjectData& to, long firstStage, long lastStage)
{
    const auto copy = [](const DetailList* a, DetailList* b) {
        if (a && b)
            b->CopyValues(*a);
    };
    to.GetDetails().CopyValues(from.GetDetails());
    for (long p = 1; p <= 2; ++p) {
        const PassData* src = from.GetPass(p);
        PassData* dst = to.GetPass(p);
        if (!src || !dst)
            continue;
        dst->GetDetails().CopyValues(src->GetDetails());
        // The id ranges are fixed here: streams 0 to 5 for a pass, 2 to 4 for stages and elements,
        // and elements 1 to 10. Groups with ids beyond these are not copied, so a wider layout
        // needs changes in these loops.
        for (long k = 0; k <= 5; ++k)
            copy(src->GetStreamDetails(k), dst->GetStreamDetails(k));
        for (long s = firstStage; s <= lastStage; ++s) {
            const StageData* a = src->GetStage(s);
            StageData* b = dst->GetStage(s);
            if (!a || !b)
                continue;
            b->GetDetails().CopyValues(a->GetDetails());
            for (long k = 2; k <= 4; ++k)
                copy(a->GetStreamDetails(k), b->GetStreamDetails(k));
            for (long e = 1; e <= 10; ++e) {
                const ElementData* x = a->GetElement(e);
                ElementData* y = b->GetElement(e);
                if (!x || !y)
                    continue;
                y->GetDetails().CopyValues(x->GetDetails());
                for (long k = 2; k <= 4; ++k)
                    copy(x->GetStreamDetails(k), y->GetStreamDetails(k));
            }
        }
    }
}
