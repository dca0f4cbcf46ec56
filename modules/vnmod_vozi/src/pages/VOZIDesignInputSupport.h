#pragma once
// Small pieces the closed-circuit design-input pages share: the command ids they send to the
// design page, translated texts, unit labels, the standard value fields and the settings of the
// module.

#include <vngui/controls/FieldText.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/membrane/DesignPages.h>

#include <vncommon/report/ROPassDiagram.h>

#include <wx/bitmap.h>
#include <wx/string.h>

#include <string>

class VOZIProject;
class wxWindow;

namespace vozi_design {

// Commands that travel up to the design page (button command events).
enum Command : int {
    kPassCalculated = 13107,
    kPassChanged = 13109,
    kPass1Calculated = 13110,
    kAddRun = 13111,
    kRevertedToRun = 13112,
};
// ... and those of the undo history (undo, redo, history, clear, design restored).
using namespace membrane;
// The receiver of the change notifications (the project window's panel).
inline constexpr int kProjectWindowId = 5;
inline constexpr int kPass = 1;

wxString Tr(const char* text);
// "Pass 1: " followed by the translated text (and " changed" when asked).
wxString PassChange(const char* text, bool changed = false);
double FromIso(const VOZIProject& project, const char* unit, double value);
using field_text::FreezeShown;
using field_text::Label;
using field_text::ResultField;
using field_text::StatusBarOf;
using field_text::TextWidth;
// The display unit of an internal unit, in brackets.
using field_text::UnitLabel;
// An input field of the design pages (rich text, so that the validators can colour it).
VtTextCtrl* InputField(wxWindow* parent, int id, int width);
// Gives a label a new text; a bold label's width follows the text (its font was set after creation).
void SetLabelText(wxWindow* label, const wxString& text);
// A picture of the graphics archive, or a stock picture of the same meaning.
wxBitmap Picture(const wxString& name);
// A setting of the module with its value and limits.
struct SettingValue {
    double value = 0.0;
    double minimum = 0.0;
    double maximum = 0.0;
};
// The setting for the qualifier (element type) and water type, else the general one, else the
// fallback: the catalogue need not hold every limit the pages check against.
SettingValue ModuleSetting(const std::string& name, const SettingValue& fallback, const std::string& qualifier = "-",
                     const std::string& waterType = "-");
// A setting the page cannot do without (a limit or a default it applies): looked up as
// ModuleSetting does; one the catalogue lacks throws an error that names it, since a number of
// the program's own in its place would judge the entries against a limit nobody set.
SettingValue RequiredModuleSetting(const std::string& name, const std::string& qualifier = "-",
                                   const std::string& waterType = "-");
// Sends a button command with the id up the window's parents, at once.
void SendCommand(wxWindow* window, int id, long extra = 0);
// The drawing of the closed-circuit pass, the same on every page that shows it: one stage and
// its options (blending, recirculation, pH adjustment, throttling, energy recovery) as the
// project holds them.
ROPassInitConfig PassDiagramConfig(VOZIProject& project, int pass);

} // namespace vozi_design
