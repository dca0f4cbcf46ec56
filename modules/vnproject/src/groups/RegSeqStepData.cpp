/*
 * Sets up the groups for regeneration sequence steps and their sums, and answers two questions
 * about a step from its details. Whether a step is active is an optional detail, which
 * AddDetailActive supplies.
 */
#include <vnproject/groups/RegSeqStepData.h>

#include "GroupXml.h"

RegSeqStepData::RegSeqStepData(const LoggerRef& logger) : ProjectDataGroup(0, "regseqstep", logger) {}

RegSeqStepData::RegSeqStepData(int id, const LoggerRef& logger) : ProjectDataGroup(id, "regseqstep", logger)
{
}

void RegSeqStepData::AddDetailActive()
{
    DetailData active("regseqstep", "active", "bool", "-", "1", 0, "1");
    active.SetValue(true);
    GetDetails().AddDetail("regseqstep/active", active);
}

RegSeqSumData::RegSeqSumData(const LoggerRef& logger) : ProjectDataGroup(0, "regseqsum", logger) {}

RegSeqSumData::RegSeqSumData(int id, const LoggerRef& logger) : ProjectDataGroup(id, "regseqsum", logger) {}

// Compares the whole text, despite the name: a type that merely contains the given one does not
// match.
bool RegSeqStepContainsType(const RegSeqStepData& step, const std::string& type)
{
    return groupxml::TextOf(step.GetDetails(), "regseqstep/type") == type;
}

bool RegSeqStepIsActive(const RegSeqStepData& step)
{
    const DetailData* d = step.GetDetails().TryGetDetail("regseqstep/active");
    // A step without the detail counts as active, so only an explicit false switches it off.
    return d ? d->GetBoolValue() : true;
}
