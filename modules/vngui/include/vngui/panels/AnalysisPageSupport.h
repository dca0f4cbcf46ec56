#pragma once
// Small pieces the pages of the modules share: detail lookups that name what is missing, fields
// and labels in the pages' look, pictures with stock stand-ins, and the notifications the project
// window listens to.

#include <vngui/app/Events.h>
#include <vngui/controls/FieldText.h>

#include <wx/bitmap.h>
#include <wx/string.h>

#include <string>
#include <vector>

class DetailData;
class Project;
class VtTextCtrl;
class wxStaticText;
class wxStatusBar;
class wxWindow;

namespace analysis_pages {

// The id of the project window's panel, the receiver of change notifications.
inline constexpr int kProjectWindowId = 5;
// The colour of input fields.
wxColour InputColour();

wxString Tr(const char* text);
// A picture of the graphics archive, or a stock picture of the same meaning when it lacks it.
wxBitmap PageBitmap(const wxString& name);
using field_text::UnitLabel;
DetailData& LiquidDetail(Project& project, const wxString& key, long liquid);
DetailData& ProjectDetail(Project& project, const wxString& key, int pass = -1);
bool FullAnalysis(const Project& project, long liquid);
using field_text::InputField;
using field_text::ResultField;
using field_text::TextWidth;
using field_text::Label;
// A new text for a label; a bold one is widened for it (its width was fixed for the first text).
void Relabel(wxStaticText* label, const wxString& text);
using field_text::StatusBarOf;
// Tells the project window which messages to show (queued on the window's parent).
void ReportMessages(wxWindow* window, const Project& project, const std::vector<std::string>& texts);
void NotifyChange(const events::WindowNotification& notification);

using field_text::FreezeShown;

} // namespace analysis_pages
