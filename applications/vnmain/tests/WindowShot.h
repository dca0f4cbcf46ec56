#pragma once
// A window drawn into a PNG image of its own, for people to look at: the picture does not depend on
// what other windows (of other tests sharing the display) lie on top of it.

#include <filesystem>

class wxWindow;

namespace frametest {

bool SaveWindowImage(wxWindow* window, const std::filesystem::path& file);

} // namespace frametest
