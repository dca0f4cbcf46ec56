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

// Where a module keeps the values of a numbered part of its plant that the project's `steps` do
// not hold: given the project element and the number of a drawing value that names neither
// filter nor component, the `details` element to read, or nothing. Asked only when the project
// has no step of that number.
using StepDetailsLocator = std::function<const wxXmlNode*(const wxXmlNode& project, long step)>;

// Sets the locator of a module type (an empty function removes it).
void SetStepDetailsLocator(const wxString& moduleType, StepDetailsLocator locator);
// The locator of the module type; an empty function when it has none.
StepDetailsLocator StepDetailsLocatorOf(const wxString& moduleType);

} // namespace printing
