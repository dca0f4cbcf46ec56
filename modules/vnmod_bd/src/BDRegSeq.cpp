// The regeneration sequence of the basic design project: before every calculation the
// regenerant and conditioner steps are brought in line with the regeneration settings of the
// step; after it the calculated volumes per medium are stored.
#include <vnmod_bd/BDProject.h>

#include <vnproject/groups/IEXProjectData.h>
#include <vnproject/Settings.h>

#include <array>

namespace bd
{

namespace
{

// The step type of each regenerant dilution (1, 2, 3).
const std::array<const char*, 3>& DilutionTypes()
{
    // The order matters: a dilution's position here is its number less one, so dilution 2 is found
    // at index 1.
    static const std::array<const char*, 3> types = {"REGSEQ_REGEN", "REGSEQ_REGEN_SECOND", "REGSEQ_REGEN_THIRD"};
    return types;
}

bool IsRegenerationType(const std::string& type)
{
    for (const char* t : DilutionTypes())
        if (type == t)
            return true;
    return false;
}

// A step without a type detail yields an empty text. That matches no type looked for in this code,
// so pruning keeps such a step and no medium is written to it.
std::string TypeOf(const RegSeqStepData& step)
{
    const DetailData* d = step.GetDetails().TryGetDetail("regseqstep/type");
    return d ? d->GetStdStringValue() : std::string();
}

bool ExistsType(BDProject& project, const std::string& type)
{
    for (const auto& [id, step] : project.GetProjectData()->GetRegSeqStepList())
        if (TypeOf(step) == type)
            return true;
    return false;
}

// Keys that the loaded group does not define are skipped without an error, unlike
// BDProject::Detail, which throws for a missing one.
void SetIfPresent(DetailList& details, const char* key, const wxString& value)
{
    if (DetailData* d = details.TryGetDetail(key))
        d->SetValue(value);
}

// The group has to be loaded before any value is set, because the setters only fill details that
// exist and would otherwise leave the new step blank.
void AddStep(BDProject& project, const char* type, const wxString& medium)
{
    RegSeqStepData* step = project.GetProjectData()->InsertRegSeqStepAtFirstNewIndex(0);
    DetailList& d = step->GetDetails();
    d.LoadGroup(wxString(project.GetModuleType()), "regseqstep");
    SetIfPresent(d, "regseqstep/type", wxString(type));
    SetIfPresent(d, "regseqstep/medium", medium);
    if (DetailData* r = d.TryGetDetail("regseqstep/removeable"))
        r->SetValue(false);
    SetIfPresent(d, "regseqstep/direction", wxString("UP"));
    // A chemical is injected at the catalogue's velocity, so that its flow and time follow from
    // the volume the regeneration gives; at 0 the step would show no flow and no time at all.
    if (DetailData* v = d.TryGetDetail("regseqstep/v"))
    {
        // Without a usable, positive setting the velocity stays as the group load left it.
        const DetailData velocity = Settings::GetSetting(project.GetModuleType(), "v.in.init", "-", "-", "-");
        if (velocity.IsOk() && velocity.GetDoubleValue() > 0.0)
            v->SetValue(velocity.GetDoubleValue());
    }
}

// Changes every step of the type, so duplicates all get the same medium.
void SetMediumOfType(BDProject& project, const std::string& type, const wxString& medium)
{
    for (auto& [id, step] : project.GetProjectData()->GetRegSeqStepList())
        if (TypeOf(step) == type)
            SetIfPresent(step.GetDetails(), "regseqstep/medium", medium);
}

} // namespace

// A missing detail counts as 0 dilutions, with which pruning drops all regenerant steps and none
// are added.
long BDProject::GetDilutionCount() const
{
    return GetLong("step/regen.dilution.count", 1);
}

bool BDProject::IsRegenerationUsed() const
{
    return GetBool("step/use.regeneration", 1);
}

// Drops the regenerant steps that the settings no longer cover; steps of other types, conditioning
// included, always stay. A later dilution survives only if the earlier ones are present. With a
// count of 3 and only the first and third steps in the list, the third goes too, and
// AddRegenerationSteps then creates both the second and the third.
void BDProject::PruneRegenerationSteps()
{
    IEXProjectData::RegSeqStepMap& list = GetProjectData()->GetRegSeqStepList();
    // Gathered over the whole list before anything is dropped, so the result does not depend on
    // where the steps stand in it.
    bool hasFirst = false, hasSecond = false;
    for (const auto& [id, step] : list)
    {
        const std::string type = TypeOf(step);
        hasFirst = hasFirst || type == "REGSEQ_REGEN";
        hasSecond = hasSecond || type == "REGSEQ_REGEN_SECOND";
    }
    const bool used = IsRegenerationUsed();
    const long n = GetDilutionCount();
    IEXProjectData::RegSeqStepMap kept;
    for (const auto& [id, step] : list)
    {
        const std::string type = TypeOf(step);
        bool keep = !IsRegenerationType(type);
        if (used && !keep)
            keep = (type == "REGSEQ_REGEN" && n >= 1) || (type == "REGSEQ_REGEN_SECOND" && n >= 2 && hasFirst) ||
                   (type == "REGSEQ_REGEN_THIRD" && n >= 3 && hasFirst && hasSecond);
        if (keep)
            kept.emplace(id, step);
    }
    // The surviving steps keep their ids, so gaps can remain where steps were dropped.
    list = std::move(kept);
}

void BDProject::AddRegenerationSteps()
{
    if (!IsRegenerationUsed())
        return;
    const wxString rm = GetText("step/rm", 1);
    const long n = GetDilutionCount();
    // The table size caps the loop: a count of 5 still gives three steps, and a count of 0 or less
    // gives none.
    for (long d = 1; d <= n && d <= static_cast<long>(DilutionTypes().size()); ++d)
    {
        const char* type = DilutionTypes()[static_cast<std::size_t>(d - 1)];
        if (!ExistsType(*this, type))
            AddStep(*this, type, rm);
    }
}

// New steps already get the regenerant when they are added; the second pass is for steps that
// existed before and may still carry a previously chosen one.
void BDProject::UpdateRegenerationSteps()
{
    AddRegenerationSteps();
    const wxString rm = GetText("step/rm", 1);
    for (const char* type : DilutionTypes())
        SetMediumOfType(*this, type, rm);
}

void BDProject::UpdateConditioningSteps()
{
    const wxString chemical = GetText("step/cond.chemical", 1);
    if (!ExistsType(*this, "REGSEQ_COND"))
        AddStep(*this, "REGSEQ_COND", chemical);
    else
        SetMediumOfType(*this, "REGSEQ_COND", chemical);
}

// Erasing invalidates the iterator to the removed element, so the loop goes on from the one that
// erase returns.
void BDProject::RemoveConditioningSteps()
{
    IEXProjectData::RegSeqStepMap& list = GetProjectData()->GetRegSeqStepList();
    for (auto it = list.begin(); it != list.end();)
        it = TypeOf(it->second) == "REGSEQ_COND" ? list.erase(it) : std::next(it);
}

void BDProject::StoreRegSeqSums(const std::map<std::string, double>& sums)
{
    std::vector<MediumSumsData> records;
    for (const auto& [medium, sum] : sums)
    {
        // Volumes without a medium, or with the "none" medium, belong to no chemical and get no
        // record.
        if (medium.empty() || medium == "REGSEQ_NONE")
            continue;
        records.push_back({"regseqsum/medium", wxString::FromUTF8(medium), "regseqsum/sum", sum});
    }
    IEXProjectData* data = GetProjectData();
    ComponentData* component = data->InsertStep(1, false)->InsertFilter(1)->InsertCompartment(1)->InsertComponent(1);
    component->InsertRegSeqSum(0)->GetDetails().LoadGroup(wxString(GetModuleType()), "regseqsum");
    data->SetRegSeqSums(1, 1, 1, 1, records);
}

// Pruning comes first so that a leftover later dilution whose predecessor is gone is removed and
// created afresh, rather than completed around its old values. When regeneration is off, pruning
// alone clears the regenerant steps.
void BDProject::BringSequenceInLine()
{
    PruneRegenerationSteps();
    if (IsRegenerationUsed())
        UpdateRegenerationSteps();
    if (GetBool("step/use.conditioning", 1))
        UpdateConditioningSteps();
    else
        RemoveConditioningSteps();
}

// The unit of the first compartment's capacity decides which feed total is the limit; any text
// other than "eq/l", an empty one included, selects the mg/l total.
double BDProject::GetMaximumEffluentConcentration() const
{
    const BDConcentrations feed = GetFeedConcentration();
    return GetText("compcomp/nk.unit", 1, 1, 1, 1) == "eq/l" ? feed[BD_MEQL] : feed[BD_MGL];
}

// Throws if the effluent detail is missing, so the project groups must be loaded first. A value
// above the limit is lowered to it: with a limit of 4, a stored 6 becomes 4, while 3 stays.
void BDProject::LimitEffluentConcentration()
{
    DetailData& effluent = Detail("feedcomposition/conc.effluent.meql");
    const double m = GetMaximumEffluentConcentration();
    effluent.SetMinValue(0.0);
    effluent.SetMaxValue(m);
    if (effluent.GetDoubleValue() > m)
        effluent.SetValue(m);
}

void BDProject::UpdatePressureDropCoefficients()
{
    for (int c = 1; c <= kMaxCompartments && c <= GetCompartmentCount(); ++c)
    {
        // A coefficient marked as edited is left alone; the others are fetched again before each
        // calculation, so they follow a change of resin.
        if (!FindDetail("compcomp/dp.coef", 1, 1, c, 1) || GetBool("compcomp/edited", 1, 1, c, 1))
            continue;
        const wxString resin = GetText("compcomp/resin.name", 1, 1, c, 1);
        if (resin.empty())
            continue;
        const DetailData setting = Settings::GetSetting(GetModuleType(), "dp.coef", "-", resin.ToStdString(), "-");
        // A resin without a setting gets 0, which replaces the coefficient of the resin chosen
        // before.
        Detail("compcomp/dp.coef", 1, 1, c, 1).SetValue(setting.IsOk() ? setting.GetDoubleValue() : 0.0);
    }
}

// The first compartment's capacity is the master value: whatever the others held is overwritten
// before each calculation.
void BDProject::CopyOperatingCapacity()
{
    const double nk = GetDouble("compcomp/nk", 1, 1, 1, 1);
    for (int c = 1; c <= kMaxCompartments && c <= GetCompartmentCount(); ++c)
        if (DetailData* d = FindDetail("compcomp/nk", 1, 1, c, 1))
            d->SetValue(nk);
}

} // namespace bd
