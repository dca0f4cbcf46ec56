#pragma once
// The process-wide clipboard of water analyses: one liquid copied on one page and pasted into
// another liquid of any project of the running program.

class LiquidData;

class WaterClipboard {
public:
    static void PutLiquid(const LiquidData* liquid);
    static bool LiquidAvailable();
    // Copies the kept values into the liquid's same-named details; false when nothing is kept.
    static bool GetLiquid(LiquidData* liquid);
    static void Clear();
};
