#pragma once
// Moves water analyses and feed configurations between the detail lists of a project and the
// water-analysis records of the chemistry library.

#include <vnproject/DetailList.h>

#include <vncore/FeedRecords.h>
#include <vncore/Liquid.h>

class Project;

namespace DetailUtility
{

Liquid LoadLiquidFromDetailList(const DetailList& details);
Ions LoadMeqlIonsFromDetailList(const DetailList& details);
Ions LoadMglIonsFromDetailList(const DetailList& details);
LiquidUnits LoadIonUnitsFromDetailList(const DetailList& details);
Liquid::InputLiquidCalculationConfig LoadLiquidCalculationConfig(const Project* project, int liquidId);
PerLiquidInput GetLiquidInput(const Project* project, int liquidId);
FeedConfig LoadFeedConfig(const Project* project);

// The save functions never store a value that is not a finite number: a record holding one
// is refused with std::invalid_argument before any detail changes.
void SaveLiquidToDetailList(const Liquid& liquid, DetailList& details);
void SaveMeqlIonsToDetailList(const Ions& ions, DetailList& details);
void SaveMglIonsToDetailList(const Ions& ions, DetailList& details);
void SaveOrigIonsToDetailList(const Ions& ions, DetailList& details);
// CO2 and bicarbonate alone, in meq/l and mg/l, entered as mg/l.
void SaveCarbonToDetailList(const Liquid& liquid, DetailList& details);
void SaveLiquid(Project* project, const Liquid& liquid, int liquidId);
void SaveBlend(Project* project, const FeedResult& result);
void SaveFeed(Project* project, const FeedResult& result);

} // namespace DetailUtility
