#include <vngui/feed/WaterClipboard.h>

#include <vnproject/ProjectDataGroup.h>

namespace {
struct Kept {
    bool available = false;
    LiquidData water{LoggerRef()};
};

Kept& Clipboard()
{
    static Kept kept;
    return kept;
}
} // namespace

void WaterClipboard::PutLiquid(const LiquidData* liquid)
{
    Kept& kept = Clipboard();
    if (!liquid) {
        RemoveLiquid();
        return;
    }
    DetailList& details = kept.water.GetDetails();
    details.LoadGroup("BASE", "liquid");
    details.CopyValues(liquid->GetDetails());
    kept.available = true;
}

bool WaterClipboard::LiquidAvailable()
{
    return Clipboard().available;
}

bool WaterClipboard::GetLiquid(LiquidData* liquid)
{
    const Kept& kept = Clipboard();
    if (!liquid || !kept.available)
        return false;
    liquid->GetDetails().CopyValues(kept.water.GetDetails());
    return true;
}

void WaterClipboard::RemoveLiquid()
{
    Kept& kept = Clipboard();
    kept.water.GetDetails().ClearValues();
    kept.available = false;
}
