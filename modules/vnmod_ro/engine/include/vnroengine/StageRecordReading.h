#pragma once
// The stage record of a design run as both membrane modules read it from a project: the pass's
// limits and booster pumps, the stage's vessels and their element groups, and the boost before
// the stage. Each module hands in its own details and settings.

#include <string>

#include <vnroengine/RORecords.h>

// The details of one pass (stage -1) or of one of its stages, and the module's settings by water
// type, as a module keeps them. A missing detail or setting raises the module's own error.
class StageDetails
{
public:
    virtual ~StageDetails() = default;
    virtual std::string Text(const char* name, int pass, int stage = -1) const = 0;
    virtual double Number(const char* name, int pass, int stage = -1) const = 0;
    virtual long Whole(const char* name, int pass, int stage = -1) const = 0;
    virtual bool Flag(const char* name, int pass, int stage = -1) const = 0;
    virtual double Setting(const std::string& name, const std::string& waterType) const = 0;
};

// The record of stage `stage` of pass `pass`. A vessel holds at most three element groups; without
// a vessel configuration it holds one group of all the stage's elements.
ROStageConfig ReadStageRecord(const StageDetails& details, int pass, int stage);
