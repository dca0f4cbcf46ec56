#pragma once

// What the plant page's fields are built from: the side a resin position belongs to and the
// range a catalogue setting gives a field.

#include "VEPages.h"

#include <optional>

namespace iex::ve
{

inline wxString SideOf(int position)
{
    return position <= POS_SAC ? "C" : (position <= POS_SBA ? "A" : "P");
}

// The range a catalogue setting gives, or none (0 to 1e9) where the setting is missing or names
// no range (0 to 0 would force every value to 0).
inline SettingLimits CatalogueRange(const std::optional<SettingLimits>& setting)
{
    if (!setting || setting->maximum <= setting->minimum)
        return SettingLimits{0.0, 1e9, setting ? setting->value : 0.0};
    return *setting;
}

} // namespace iex::ve
