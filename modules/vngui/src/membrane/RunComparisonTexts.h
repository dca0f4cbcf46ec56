#pragma once

// Texts and figures the run comparison shows both in its grid and in the workbook it exports.

#include <wx/string.h>

#include <string>

namespace run_comparison {

wxString Tr(const char* text);
bool StartsWith(const std::string& text, const char* prefix);
bool IsPassAttribute(const std::string& name, bool stageAttributes);
bool IsProjectAttribute(const std::string& name);
wxString Caption(const std::string& description);
wxString SubCaption(const std::string& description);
wxString GroupText(int pass);
wxString MessageText(int level);
double FromIso(const wxString& unit, const wxString& system, double value);

} // namespace run_comparison
