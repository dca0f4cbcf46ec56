/*
 * Carries the chemical and dosing of the first two passes into the project's cost details and puts
 * a price beside them. The passes are handled in order, because the default price found for the
 * first can be an input to the price of the second. Details that must exist are fetched through
 * one helper that throws, so a lookup without a result ends the whole run; values stored before
 * that point remain.
 */
#include <vnproject/groups/PreTreatmentCost.h>

#include <vnproject/DetailData.h>
#include <vnproject/groups/ROProjectData.h>

#include <stdexcept>

namespace pre_treatment_cost {

namespace {

// Turns a null from FindDetail into an exception that names the detail. Without a pass argument
// the search stays on the project's own details.
DetailData& Required(ROProjectData& data, const wxString& name, long pass = -1)
{
    DetailData* detail = data.FindDetail(name, pass, -1, -1, -1);
    if (!detail)
        throw std::runtime_error("pre-treatment cost: the project has no detail " + name.utf8_string());
    return *detail;
}

} // namespace

void TakePassChemicals(ROProjectData& data, const PriceOf& price, bool keepPrices,
                       const SecondPassPriceOf& secondPassPrice, const wxString& alkali)
{
    const long passes = Required(data, "arrangement/pass.count").GetLongValue();
    // The default price of the first pass's chemical, for a second pass that takes it over.
    double firstPassPrice = 0.0;
    for (long pass = 1; pass <= 2; ++pass) {
        const wxString suffix = wxString::Format("pass%ld", pass);
        DetailData& name = Required(data, "cost/pre.chemical." + suffix);
        DetailData& dosing = Required(data, "cost/pre.dosing." + suffix);
        DetailData& cost = Required(data, "cost/pre.price." + suffix);
        // The order of the tests matters: "pass/adjust.ph" is looked up only for a pass that is
        // counted and present. A second pass still in memory while the count is 1 is treated as
        // not adjusted.
        const bool adjusted =
            pass <= passes && data.GetPass(pass) && Required(data, "pass/adjust.ph", pass).GetBoolValue();
        if (!adjusted) {
            // If the first pass doses nothing, the second still needs a price to start from, and
            // takes that of the alkali.
            if (pass == 1 && secondPassPrice)
                firstPassPrice = price(alkali);
            name.SetValue(wxString());
            dosing.SetValue(0.0);
            cost.SetValue(0.0);
            continue;
        }
        const wxString chemical = Required(data, "pass/chemical", pass).GetStringValue();
        // The old name has to be read before the next line overwrites it, as it decides below
        // whether the price may stay.
        const wxString before = name.GetStringValue();
        name.SetValue(chemical);
        dosing.SetValue(Required(data, "pass/dosing", pass).GetDoubleValue());
        const double standard =
            pass == 2 && secondPassPrice ? secondPassPrice(chemical, firstPassPrice) : price(chemical);
        if (pass == 1)
            firstPassPrice = standard;
        // A kept price belongs to one chemical, so it survives only if keepPrices is set and the
        // chemical is the same as before.
        if (!keepPrices || chemical != before)
            cost.SetValue(standard);
    }
}

} // namespace pre_treatment_cost
