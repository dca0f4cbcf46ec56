#pragma once

// What the plant page's fields are built from: the side a resin position belongs to and the
// range a catalogue setting gives a field.

#include "VEPages.h"

#include <functional>
#include <optional>
#include <vector>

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

// The positions of a step column of the plant page, the weak resin's first.
std::vector<int> ColumnPositions(int column);

// The process of a resin position's side (the polisher's own).
wxString ProcessOf(const VEBaseProject& project, int p);

// The label of the maximum bed depth: a cover layer's resin (a cover step on any side) is not
// counted in it.
wxString BedDepthText(const VEBaseProject& project);

// A range the catalogue gives the field of a detail at a resin position (ISO units).
struct PositionRange
{
    const char* detail;
    int position;
    double minimum, maximum;
};

// What the plant page reads the ranges from: a catalogue setting by name, process and regenerant
// (a missing one named on the page), a resin's own setting, the resin of a position, whether the
// page has a position's field, the regenerant of a strong resin's step.
struct PlantRangeSources
{
    std::function<std::optional<SettingLimits>(const wxString&, const wxString&, const wxString&)> setting;
    std::function<std::optional<SettingLimits>(const wxString&, const wxString&)> resinSetting;
    std::function<wxString(int)> resinOf;
    std::function<bool(const char*, int)> hasField;
    std::function<wxString(int)> regenerantOf;
};

// Every range of the plant page's fields at the positions that the catalogue gives, in the order
// the page limits them; the settings are read in a fixed order, so a missing one is named in it.
std::vector<PositionRange> PlantFieldRanges(VEBaseProject& project, const std::vector<int>& positions,
                                            const PlantRangeSources& sources);

} // namespace iex::ve
