#pragma once
// What the saturation message of a membrane design adds for the plant as designed: the values
// over their limit and which of them adjusting the pH does not lower, so that the advice to
// adjust the pH does not stand alone where it cannot help. Which values those are is decided
// here once, for every membrane module, by the program's own saturation formulas.

#include <functional>
#include <string>
#include <vector>

namespace saturation_advice {

// Whether a lower or higher pH lowers the saturation of a value named as the scaling boxes name
// it ("SiO2", "LSI"). The carbonate indices, the phosphate and the hydroxide follow the pH; the
// silica solubility rises with the dissociated share of silicic acid above pH 7 and with the
// formula's correction below it, so it follows the pH too. The sulfates and the fluoride are
// computed from their ions alone, which the pH does not change.
bool LoweredByPh(const std::string& name);

// "Above the limit: A, B." and, when some of them are not lowered by the pH, "Adjusting the pH
// does not lower the saturation of C.", translated; empty when nothing is exceeded.
std::string Text(const std::vector<std::string>& exceeded);

// The same text in the words of the catalogue `translate` reads: a printout in its own language
// says what the page says.
std::string Text(const std::vector<std::string>& exceeded, const std::function<std::string(const std::string&)>& translate);

} // namespace saturation_advice
