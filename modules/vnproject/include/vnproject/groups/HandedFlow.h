#pragma once
// The flow a membrane step is handed by the step before it in a combined project.

class PassData;
class ROProjectData;

namespace handed_flow {

// The raw water a pass blends into its permeate: the flow kept in its field counts only while
// blending is on (with blending off it is drawn from nowhere); 0 without either detail.
double BlendedRawFlow(const PassData& pass);

// A membrane plant is laid out for the feed of its first pass. That feed becomes the flow
// handed on (less the raw water blended into the permeate, which is drawn from the same water),
// and the permeate follows at the pass's recovery: otherwise the design would keep the permeate
// it had and draw a feed of its own, more or less than it is given. Nothing changes for a flow
// that is not a positive number, or without a first pass.
void LayOutFirstPassFor(ROProjectData& data, double flow);

} // namespace handed_flow
