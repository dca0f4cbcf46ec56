#include <vngui/feed/WaterClipboard.h>

#include <vnproject/Logger.h>
#include <vnproject/ProjectDataGroup.h>

namespace {
// The kept water is made here, not by a caller that hands its logger in: what it logs is
// formatted and dropped.
EmptyLogger& KeptWaterLogger()
{
    static EmptyLogger logger;
    return logger;
}

struct Kept {
    bool available = false;
    LiquidData water{LoggerRef(&KeptWaterLogger())};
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
