/*
 * Gets the product liquid of a project ready for use, creating it if the project has none. The
 * base details are loaded first and then filled in with water type, country and date; a detail
 * that the list lacks is skipped.
 */
#include <vnproject/groups/ProductWater.h>

#include <vnproject/DetailData.h>
#include <vnproject/DetailList.h>
#include <vnproject/ProjectData.h>

#include <wx/datetime.h>

namespace post_treatment {

LiquidData& PrepareProductWater(ProjectData& data)
{
    LiquidData* product = data.GetLiquid(kProductLiquid);
    if (!product)
        product = data.InsertLiquid(kProductLiquid);
    DetailList& details = product->GetDetails();
    details.LoadGroup("BASE", "liquid");
    if (DetailData* type = details.TryGetDetail("liquid/water.type"))
        type->SetValue(wxString("WT_PERMEATE"));
    // The country comes from liquid 0; without that liquid or its country detail, the value
    // already there stays.
    if (DetailData* country = details.TryGetDetail("liquid/country"))
        if (const LiquidData* feed = data.GetLiquid(0))
            if (const DetailData* origin = feed->GetDetails().TryGetDetail("liquid/country"))
                country->SetValue(origin->GetStringValue());
    if (DetailData* date = details.TryGetDetail("liquid/sampling.date"))
        date->SetValue(wxDateTime::Now());
    // The liquid remains in the project's hands; the caller gets a reference to it, not a copy.
    return *product;
}

} // namespace post_treatment
