#pragma once
// Small pieces of the shared water-analysis pages: detail lookups that name what is missing,
// fields and labels in the pages' look, pictures with stock stand-ins, and the notifications the
// project window listens to.

#include <vngui/Events.h>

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
wxString UnitLabel(const Project& project, const char* quantity);
DetailData& LiquidDetail(Project& project, const wxString& key, long liquid);
DetailData& ProjectDetail(Project& project, const wxString& key, int pass = -1);
bool FullAnalysis(const Project& project, long liquid);
int TextWidth(wxWindow* parent, const wxString& text);
VtTextCtrl* InputField(wxWindow* parent, int id, int width);
VtTextCtrl* ResultField(wxWindow* parent, int id, int width);
wxStaticText* Label(wxWindow* parent, const wxString& text, bool bold = false);
// A new text for a label; a bold one is widened for it (its width was fixed for the first text).
void Relabel(wxStaticText* label, const wxString& text);
wxStatusBar* StatusBarOf(wxWindow* window);
// Tells the project window which messages to show (queued on the window's parent).
void ReportMessages(wxWindow* window, const Project& project, const std::vector<std::string>& texts);
void NotifyChange(const events::WindowNotification& notification);

// Freezes a window that is on screen for the lifetime of the object; a window being built is left
// alone (freezing one that is not realised yet can leave its frame without repaints).
class FreezeShown {
public:
    explicit FreezeShown(wxWindow* window);
    ~FreezeShown();
    FreezeShown(const FreezeShown&) = delete;
    FreezeShown& operator=(const FreezeShown&) = delete;

private:
    wxWindow* m_window = nullptr;
};

} // namespace analysis_pages
