/*
 * Builds a fresh liquid record from the base group, marked with the given water type and country,
 * the current time and pH balancing off.
 */
#include <vnproject/groups/HandedOnWater.h>

#include <vnproject/DetailData.h>
#include <vnproject/DetailList.h>

#include <wx/datetime.h>

namespace handed_water {

LiquidData OutletWater(const LoggerRef& logger, const std::optional<wxString>& waterType,
                       const std::optional<wxString>& country)
{
    LiquidData water(logger);
    DetailList& details = water.GetDetails();
    details.LoadGroup("BASE", "liquid");
    // Works only after LoadGroup has filled the list: a key that the group lacks is skipped, not
    // added.
    const auto set = [&](const char* key, const auto& value) {
        if (DetailData* d = details.TryGetDetail(key))
            d->SetValue(value);
    };
    if (waterType)
        set("liquid/water.type", *waterType);
    if (country)
        set("liquid/country", *country);
    set("liquid/sampling.date", wxDateTime::Now());
    set("liquid/balance.ph", false);
    return water;
}

} // namespace handed_water
