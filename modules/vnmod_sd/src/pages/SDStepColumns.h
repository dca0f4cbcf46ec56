#pragma once
// What the plant and filter pages share: their limits' markers and the texts of their step
// columns.
#include <vnmod_sd/SDProject.h>

#include <vngui/controls/Validator.h>
#include <vngui/iex/DetailPage.h>

#include <wx/string.h>

#include <vector>

namespace iex::sd
{

inline constexpr double kNoMaximum = 999999.0;
inline constexpr int kBelow = Validator::MinCheck;
inline constexpr int kAbove = Validator::MaxCheck;

using Range = SettingLimits;

// A process's description from the catalogue, or the process's own name when it has none.
wxString ProcessText(const wxString& process);

// The texts the step columns of both pages show: the steps' titles and resins, and each word of
// the process description, which wraps between its words but cannot within one (a German
// compound as long as "Gleichstromregeneration").
std::vector<wxString> ColumnTexts(const SDProject& project, const std::vector<SDProject::SDStepInfo>& steps);

// The width of both pages' figures: "0.12345678" in a text field's font, never narrower than
// 110 pixels, so that a long resin name widens the text rows only.
int FigureWidth(wxWindow* page);

} // namespace iex::sd
