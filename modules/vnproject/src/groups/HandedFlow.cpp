/*
 * Sets the feed of a project's first pass from a given flow, less the part blended past the
 * membranes, and derives the permeate from the recovery. Without that pass, its feed detail or a
 * finite positive flow, nothing changes.
 */
#include <vnproject/groups/HandedFlow.h>

#include <vnproject/groups/PassData.h>
#include <vnproject/groups/ROProjectData.h>

#include <cmath>

namespace handed_flow {

double BlendedRawFlow(const PassData& pass)
{
    const DetailData* blending = pass.FindDetail("pass/blending.perm");
    const DetailData* blendFlow = pass.FindDetail("pass/blending.perm.flow");
    return blending && blending->GetBoolValue() && blendFlow ? blendFlow->GetDoubleValue() : 0.0;
}

void LayOutFirstPassFor(ROProjectData& data, double flow)
{
    PassData* pass = data.GetPass(1);
    DetailData* passFeed = pass ? pass->FindDetail("pass/flow.feed") : nullptr;
    if (!passFeed || !std::isfinite(flow) || !(flow > 0.0))
        return;
    double membraneFeed = flow;
    const double blended = BlendedRawFlow(*pass);
    // With flow 100 and blend 20 the feed becomes 80, and 75 percent recovery gives permeate 60. A
    // blend at or above the flow is ignored, which keeps the feed positive.
    if (blended > 0.0 && blended < flow)
        membraneFeed = flow - blended;
    passFeed->SetValue(membraneFeed);
    if (DetailData* stage1 = pass->FindDetail("pass/flow.feed.stage1"))
        stage1->SetValue(membraneFeed);
    const DetailData* recovery = pass->FindDetail("pass/recovery.rate");
    DetailData* permeate = pass->FindDetail("pass/flow.perm");
    if (recovery && permeate && recovery->GetDoubleValue() > 0.0 && recovery->GetDoubleValue() < 100.0)
        permeate->SetValue(membraneFeed * recovery->GetDoubleValue() / 100.0);
}

} // namespace handed_flow
