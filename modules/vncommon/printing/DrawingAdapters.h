#pragma once

#include "printing/SvgGraphicInfo.h"

#include <wx/string.h>

#include <functional>
#include <memory>
#include <vector>

class wxXmlNode;

namespace printing {

// What a module does to one of its plant drawings in the report before the placeholders are
// filled: it may change the drawing's copy and take the placeholders it handles out of the list.
// The report fills what is left into the drawing's texts for every module alike.
using DrawingAdapter =
    std::function<void(wxXmlNode& root, std::vector<std::shared_ptr<TextReplaceMapping>>& replacements,
                       const wxString& unitSystem)>;

// Sets the adapter of a module type (an empty function removes it).
void SetDrawingAdapter(const wxString& moduleType, DrawingAdapter adapter);
// Runs the adapter of the module type, if it has one.
void AdaptDrawing(const wxString& moduleType, wxXmlNode& root,
                  std::vector<std::shared_ptr<TextReplaceMapping>>& replacements, const wxString& unitSystem);

} // namespace printing
