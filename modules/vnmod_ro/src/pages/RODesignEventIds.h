#pragma once

// The notifications the RO design page and its passes send each other.

#include <vngui/membrane/DesignPages.h>

namespace {

constexpr int kSecondPassAdded = 13106;
constexpr int kSecondPassRemoved = 13107;
constexpr int kInterPassRecirculation = 13108;
constexpr int kPassCalculated = 13109;
constexpr int kPass1Calculated = 13110;
constexpr int kRestored = membrane::kDesignRestored;
constexpr int kRestoredPass2 = membrane::kDesignRestoredPass2;
constexpr int kAddRun = 13111;
constexpr int kRevertedToRun = 13112;

} // namespace
