#pragma once
// The water a treatment step hands on to the next one or to the clipboard: its product, its
// permeate or its concentrate.

#include <vnproject/Logger.h>
#include <vnproject/ProjectDataGroup.h>

#include <wx/string.h>

#include <optional>

namespace handed_water {

// The water before its analysis is filled in: the shared liquid details, of the water type and
// the country given (a value not given keeps the catalogue's), sampled now and without pH
// balancing.
LiquidData OutletWater(const LoggerRef& logger, const std::optional<wxString>& waterType,
                       const std::optional<wxString>& country);

} // namespace handed_water
