#pragma once

// What the RO design parameters and the design results panel share about their fields.

#include "ROPageSupport.h"

#include <vngui/membrane/DesignPages.h>
#include <vnproject/Project.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/colour.h>
#include <wx/string.h>

#include <exception>
#include <string>

namespace {

// The largest value a number field takes where no catalogue limit holds it.
constexpr double kOpenMaximum = 999999.0;

const wxColour kInputColour(255, 248, 208);

// "Pass 1: " (the catalogue's whole text of the pass) followed by the text of the change.
inline wxString PassLabel(int pass, const wxString& text)
{
    return membrane::HistoryPassName(pass) + ": " + text;
}

inline wxString Quantity(const char* key)
{
    return wxString::FromUTF8(key);
}

inline double FromIso(const Project& project, const char* quantity, double value)
{
    try {
        return UnitSystemManager::FromISO(std::string(quantity), project.GetUnitSystemDisplay().utf8_string(), value);
    } catch (const std::exception&) {
        return value;
    }
}

} // namespace
