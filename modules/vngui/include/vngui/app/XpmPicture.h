#pragma once
// The program's XPM pictures read straight into an image. The toolkit's XPM reader turns the
// key of every pixel into a string of its own and looks it up in a string map, which for a
// 32 x 32 picture costs more than making the window that shows it. Read here is the form the
// archive's pictures have: one or two characters a pixel, colours given as "c #RRGGBB" or
// "c None", C comments and a declaration around the quoted lines. The image is the one the
// toolkit's reader makes of the same text: the same pixels, and for "None" the same mask
// colour (the lowest colour the table does not name, counting "None" as the colour named on
// the line before it, or black on the first line, as that reader does).

#include <wx/image.h>

#include <string>

namespace xpm_picture
{

// Fills `image` from the XPM text and returns true; false, `image` untouched, for any text not
// of that form (then the toolkit's reader is to read it).
bool Read(const std::string& text, wxImage& image);

} // namespace xpm_picture
