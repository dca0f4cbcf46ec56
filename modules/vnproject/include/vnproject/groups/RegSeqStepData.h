#pragma once
// One step of a regeneration sequence and one per-medium sum of a component's sequence.

#include <vnproject/ProjectDataGroup.h>

#include <wx/string.h>

#include <string>

class RegSeqStepData : public ProjectDataGroup
{
public:
    explicit RegSeqStepData(const LoggerRef& logger);
    RegSeqStepData(int id, const LoggerRef& logger);

    // Adds "regseqstep/active" (true) when the step has no such detail.
    void AddDetailActive();
};

class RegSeqSumData : public ProjectDataGroup
{
public:
    explicit RegSeqSumData(const LoggerRef& logger);
    RegSeqSumData(int id, const LoggerRef& logger);
};

// One per-medium sum as exchanged with the pages: the detail names and their values.
struct MediumSumsData
{
    wxString mediumKey;
    wxString medium;
    wxString sumKey;
    double sum = 0.0;
};

// The step's "regseqstep/type" equals the type byte for byte (a step without a type has the
// empty type).
bool RegSeqStepContainsType(const RegSeqStepData& step, const std::string& type);
// The step's "regseqstep/active"; a step without that detail counts as active.
bool RegSeqStepIsActive(const RegSeqStepData& step);
