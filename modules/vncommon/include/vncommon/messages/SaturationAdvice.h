#pragma once
// What the saturation message of a membrane design adds for the plant as designed: the values
// over their limit and which of them adjusting the pH does not lower, so that the advice to
// adjust the pH does not stand alone where it cannot help.

#include <functional>
#include <string>
#include <vector>

namespace saturation_advice {

struct Exceeded
{
    std::string name;  // as the scaling boxes name the value ("SiO2", "LSI")
    bool yieldsToAcid; // the carbonate indices, the phosphate and the hydroxide do; the sulfates, the fluoride and silica not
};

// "Above the limit: A, B." and, when some of them do not yield to acid, "Adjusting the pH does
// not lower the saturation of C.", translated; empty when nothing is exceeded.
std::string Text(const std::vector<Exceeded>& exceeded);

// Whether adjusting the pH lowers the saturation of a value named as the scaling boxes name it.
bool LoweredByPh(const std::string& name);

// The same text for values given by name (judged by LoweredByPh), in the words of the catalogue
// `translate` reads: a printout in its own language says what the page says.
std::string Text(const std::vector<std::string>& over, const std::function<std::string(const std::string&)>& translate);

} // namespace saturation_advice
