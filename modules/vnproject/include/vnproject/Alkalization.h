#pragma once
// The polisher's feed is dosed with an alkalizing agent to the alkalization's target pH: the
// agent the strong-acid resin takes up counts as the water's ammonium, the plant pH and the
// water ions follow. The project's calculation and the water-analysis page run this one
// function, so the design depends on its inputs only and not on which page was shown.

class Project;

namespace alkalization {

// Doses the project's water (its ions taken from their entered values) to the stored target pH
// (a target of 0 starts from the water's pH), writes the alkalization's results and the dosed
// water. A water without an agent the catalogue lists is left as it is. Throws when a detail is
// missing.
void DoseToTargetPh(Project& project, long liquidIndex = 1);

} // namespace alkalization
