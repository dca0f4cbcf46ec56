#pragma once
// Small pieces the reverse-osmosis pages share: detail lookups that name what is missing, unit
// labels in the display unit system, the standard value fields, and the notifications that the
// project window listens to.

#include <vnmod_ro/ROMessages.h>

#include <vngui/panels/AnalysisPageSupport.h>
#include <vngui/app/Events.h>
#include <vngui/controls/FieldText.h>
#include <vngui/controls/VtTextCtrl.h>

#include <wx/bitmap.h>
#include <wx/string.h>

class DetailData;
class Project;
class ROProject;
class wxStatusBar;
class wxStaticText;
class wxWindow;

namespace ropages {

// The id of the project window's panel, the receiver of change notifications.
inline constexpr int kProjectWindowId = 5;
// The window id of labels.
inline constexpr int kLabelId = 5105;

using analysis_pages::Tr;
// A picture of the graphics archive, or the matching stock picture when the archive lacks it.
using analysis_pages::PageBitmap;
// The unit text of a quantity in the project's display unit system, with brackets.
using field_text::UnitLabel;
// A detail that must exist; throws naming the detail when the project lacks it.
using analysis_pages::LiquidDetail;
DetailData& PassDetail(Project& project, const wxString& key, int pass = -1, int stage = -1, int element = -1,
                       int stream = -1);
using field_text::InputField;
using field_text::ResultField;
using field_text::TextWidth;
using field_text::Label;
using field_text::StatusBarOf;
// Tells the project window which messages of a group to show (queued on the window's parent).
void ReportMessages(wxWindow* window, ROProject& project, ROMessageGroups group);
// The project changed: the project window marks it and greys the later pages.
using analysis_pages::NotifyChange;
// A number with fixed decimals in the user's notation.
wxString FormatNumber(double value, int decimals);
// The text of a field parses as a number in the user's notation (empty counts as a number).
bool IsNumberText(const wxString& text);

using field_text::FreezeShown;

// Setting value lookups of the module ("RO", name, "-", "-", process).
double SettingValue(const std::string& name, const std::string& process = "-");
void SettingRange(const std::string& name, double& minimum, double& maximum, const std::string& process = "-");
// A setting the catalogue may lack, such as one of a water type that a stored project names but
// the catalogue does not hold: false leaves `value` as it was, so the limit it would set stays open.
bool OptionalSetting(const std::string& name, const std::string& process, double& value,
                     const std::string& element = "-");
// The flow limits of an element type for a water type; a limit the catalogue lacks is 0 (none).
void ElementFlowLimits(const std::string& element, const std::string& water, double& feedFlowMax,
                       double& concentrateFlowMin);

} // namespace ropages
