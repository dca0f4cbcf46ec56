#include <vnroengine/StageRecordReading.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

constexpr const char* kPermeate = "WT_PERMEATE";

} // namespace

ROStageConfig ReadStageRecord(const StageDetails& details, int pass, int stage)
{
    ROStageConfig c;
    c.stage = stage;
    c.pass = pass;
    c.waterType = details.Text("pass/water.type", pass);
    // The water type only chooses which of the two general limits holds; they are read for no
    // water type.
    c.betaMax = details.Setting(c.waterType == kPermeate ? "beta.max.2" : "beta.max.1", "-");
    c.fluxDeclineRatio = details.Number("pass/flux.decline.ratio", pass) / 100.0;
    c.fluxDeclineAgeCoefficient = details.Setting("flux.decline.age.coef", c.waterType);
    c.saltPassageIncrease = details.Number("pass/salt.passage.increase", pass) / 100.0;
    c.membraneAge = details.Number("pass/membrane.age", pass);
    c.permeateThrottled = details.Flag("pass/throttling.perm", pass);
    c.boosterPressure = details.Number("pass/erd.bp.pressure", pass);
    c.secondBoosterPressure = details.Number("pass/erd.bp2.pressure", pass);
    c.boosterStage = static_cast<int32_t>(details.Whole("pass/erd.bp.stage", pass));
    c.secondBoosterStage = static_cast<int32_t>(details.Whole("pass/erd.bp2.stage", pass));
    c.secondBoosterUsed = details.Flag("pass/erd.bp2.use", pass);
    // The type is compared as stored: the pages store it in capitals.
    c.boosterInstalled = details.Text("pass/erd.type", pass) == "BP";
    c.fluxLimit = details.Setting("flux.perm.lead", c.waterType);
    c.elementType = details.Text("stage/element.type", pass, stage);
    c.elementCount = static_cast<int32_t>(details.Whole("stage/element.count", pass, stage));
    c.vesselCount = static_cast<int32_t>(details.Whole("stage/vessel.count", pass, stage));
    c.vesselConfig = details.Flag("stage/vessel.config", pass, stage);
    if (c.vesselConfig) {
        c.groupCount = static_cast<int32_t>(std::clamp(details.Whole("stage/vessel.element.types", pass, stage), 0L, 3L));
        for (int g = 1; g <= c.groupCount; ++g) {
            const std::string n = std::to_string(g);
            ROVesselGroup& group = c.groups[static_cast<std::size_t>(g - 1)];
            group.elementType = details.Text(("stage/vessel.element.type." + n).c_str(), pass, stage);
            group.count = static_cast<int32_t>(details.Whole(("stage/vessel.element.count." + n).c_str(), pass, stage));
            group.membraneAge = details.Number(("stage/vessel.membrane.age." + n).c_str(), pass, stage);
            group.specialForm =
                static_cast<int32_t>(details.Whole(("stage/vessel.special.form." + n).c_str(), pass, stage));
            group.specialData = details.Text(("stage/vessel.special.data." + n).c_str(), pass, stage);
        }
    } else {
        c.groupCount = 1;
        c.groups[0] = {c.elementType, c.elementCount, c.membraneAge, 0, ""};
    }
    c.permeatePressure = c.permeateThrottled ? details.Number("stage/pressure.perm", pass, stage) : 0.0;
    // The second booster belongs to the booster arrangement: its box may stay ticked after the pass
    // took another energy recovery (or none), and then no pump stands in front of the stage.
    if (c.boosterInstalled && c.boosterStage == stage)
        c.stageBoost = c.boosterPressure;
    else if (c.boosterInstalled && c.secondBoosterUsed && c.secondBoosterStage == stage)
        c.stageBoost = c.secondBoosterPressure;
    return c;
}
