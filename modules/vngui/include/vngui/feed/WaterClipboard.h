#pragma once
// The process-wide clipboard of water analyses: one liquid copied on one page and pasted into
// another liquid of any project of the running program. It keeps only the liquid details that
// all modules share (the common liquid group, free ions included); a module's own liquid details
// are neither copied nor touched by a paste.

class LiquidData;

class WaterClipboard {
public:
    // Keeps the shared details of the liquid; null empties the clipboard.
    static void PutLiquid(const LiquidData* liquid);
    static bool LiquidAvailable();
    // Copies the kept values into the liquid's same-named details; false when nothing is kept.
    static bool GetLiquid(LiquidData* liquid);
    static void RemoveLiquid();
    static void Clear() { RemoveLiquid(); }
};
