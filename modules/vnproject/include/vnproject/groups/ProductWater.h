#pragma once
// The treated product water of a membrane plant's post-treatment.

class LiquidData;
class ProjectData;

namespace post_treatment {

// The liquid of the treated product.
constexpr long kProductLiquid = 20;

// Makes the product (inserted when the data lack it) a permeate from the feed's country, sampled
// now. It holds the shared liquid details, the date of sampling among them; details it already
// holds keep their values. The date is stored as a date, as the pages and the next step read it.
LiquidData& PrepareProductWater(ProjectData& data);

} // namespace post_treatment
