#pragma once
// Conversions between the chemistry library's liquids and the liquid, stream and treatment
// details of a reverse-osmosis project, and the diagram set-up records built from details.

#include <vnroengine/PostTreatmentStep.h>

#include <vncommon/report/ROOverviewDiagram.h>
#include <vncommon/report/ROPassDiagram.h>

#include <vnproject/DetailList.h>
#include <vnproject/ProjectDataGroup.h>

#include <vncore/FeedRecords.h>
#include <vncore/Liquid.h>

#include <string>

class ROProject;
struct ROElementSpecification;

// The 25 ion keys that the liquid and stream details carry, in writing order.
const std::vector<std::string>& ROStreamIonKeys();

Liquid LoadLiquidFromLiquidData(const LiquidData& data);
Liquid LoadLiquidFromProject(ROProject& project, long liquid);
Liquid LoadLiquidFromTreatment(ROProject& project, long step);
void LoadIonsFromDetails(Ions& ions, const DetailList& details, const std::string& suffix);
void SaveLiquidToLiquidData(const Liquid& liquid, LiquidData& data);
void SaveLiquidToTreatment(ROProject& project, const Liquid& liquid, long step);
void SaveTreatmentStepToDetails(ROProject& project, const PostTreatmentStep& step, long n);
void SaveFeedResultToDetails(ROProject& project, const FeedResult& result);

// Writes one design stream; clears and sets the liquid's saturation flag, and without pH
// adjustment of the pass sets its Mg(OH)2 saturation to 0.
void SaveLiquidToStream(ROProject& project, Liquid& liquid, int pass, int stage, int element, int stream);
void SaveIonsToDetails(const Ions& ions, DetailList& list, const std::string& suffix);
void SaveElementConfigToDetails(ROProject& project, const ROElementSpecification& elementSpec, int pass, int stage,
                                int element);

ROOverviewInitConfig MakeROOverviewInitConfig(ROProject& project);
ROPassInitConfig MakeROPassInitConfig(ROProject& project, int pass);

// The hydroxide concentration (mmol/l) of a water from its pH, through the salinity-dependent
// ion product of water.
double HydroxideFromPh(double temperatureKelvin, double tds, double ph);
