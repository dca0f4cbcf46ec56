/*
 * Holds one process-wide copy of a liquid: putting replaces it, while getting copies its detail
 * values into the caller's object and leaves it kept.
 */
#include <vngui/WaterClipboard.h>

#include <vnproject/ProjectDataGroup.h>

#include <memory>

namespace {
std::unique_ptr<LiquidData>& Kept()
{
    static std::unique_ptr<LiquidData> kept;
    return kept;
}
} // namespace

void WaterClipboard::PutLiquid(const LiquidData* liquid)
{
    // A null liquid leaves the earlier copy in place.
    if (liquid)
        Kept() = std::make_unique<LiquidData>(*liquid);
}

bool WaterClipboard::LiquidAvailable()
{
    return Kept() != nullptr;
}

bool WaterClipboard::GetLiquid(LiquidData* liquid)
{
    if (!liquid || !Kept())
        return false;
    liquid->GetDetails().CopyValues(Kept()->GetDetails());
    return true;
}

void WaterClipboard::Clear()
{
    Kept().reset();
}
