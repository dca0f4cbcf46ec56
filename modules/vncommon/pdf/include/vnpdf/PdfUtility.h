#pragma once

#include <wx/string.h>

namespace vnpdf
{

// Locale-independent text to number: leading blanks skipped, then the longest prefix of
// the form [+-]digits[.digits][(e|E)[+-]digits]; a text without digits gives 0. The decimal
// separator is always the point.
double String2Double(const wxString& text);

} // namespace vnpdf
