#pragma once
// The pH adjustment chemicals of the passes as the membrane cost pages price them: the chemical
// and dosing of each pass taken from the design into "cost/pre.chemical.passN" and
// "cost/pre.dosing.passN", with a price per tonne in "cost/pre.price.passN".

#include <wx/string.h>

#include <functional>

class ROProjectData;

namespace pre_treatment_cost {

// The default price per tonne of a pass's chemical.
using PriceOf = std::function<double(const wxString& chemical)>;
// The default price per tonne of the second pass's chemical, given the default price the first
// pass's chemical took (the alkali's price when the first pass doses nothing).
using SecondPassPriceOf = std::function<double(const wxString& chemical, double firstPassPrice)>;

// Takes each pass's chemical and dosing from the design (a pass without pH adjustment, or one the
// design does not have, gets no chemical, dosing 0 and price 0). With keepPrices, a price the user
// typed stays while the pass's chemical is the one priced before; a new chemical starts with its
// default price. Without, every price is the default.
// The second pass is priced by `price` too unless `secondPassPrice` is given; the alkali is the
// first pass's chemical `alkali` names for the first pass's default price without dosing.
void TakePassChemicals(ROProjectData& data, const PriceOf& price, bool keepPrices,
                       const SecondPassPriceOf& secondPassPrice = {}, const wxString& alkali = "NaOH");

} // namespace pre_treatment_cost
