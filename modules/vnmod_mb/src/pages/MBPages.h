#pragma once
// The module's pages, created by its page factory by their index in the list of page names.
#include <vnmod_mb/MBProject.h>

#include <vnbase/environment/IPaths.h>
#include <vngui/controls/Validator.h>
#include <vngui/iex/DetailPage.h>
#include <vngui/controls/VtPanel.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class VTHelpFileProvider;
class VtWasteWaterAndComposition;
class WaterAnalysisSummaryPanel;

namespace iex::mb
{

// "Water analysis": the ion-exchange analysis notebook with the bed's catalogue and messages.
VtPanel* CreateMixedBedAnalysisPage(MBProject* project, wxWindow* parent, const VTHelpFileProvider& help);
// The summary panel the analysis page shows under each water (unset: the shared one).
void SetMixedBedSummaryMaker(std::function<WaterAnalysisSummaryPanel*(Project*, int, wxWindow*)> maker);
// The page at that place of the module's page list: the analysis and the arrangement for every
// kind, the others from the design kind's process page factory; null beyond the list.
VtPanel* CreateMixedBedPage(int index, MBProject* project, const IPaths& paths, wxWindow* parent,
                            const VTHelpFileProvider& help);
// A filter ahead of the bed (a polisher's primary filter) in a column of its own before the bed's
// two resins on the resins page: its resin, safety factor, capacity and leakage in the resins'
// table, its acid and regeneration level in the regeneration table. A switch takes it in and out;
// while it is off its column stays but cannot be edited.
struct LeadingResinColumn
{
    int step = -1;                 // the column's step in the project data
    std::string useKey;            // the detail of its switch
    wxString useLabel;             // the switch's text
    std::vector<wxString> resins;  // the resins it may take
    // The catalogue's process of its resins: with one, the page offers those of them that stand
    // the feed water's temperature instead of `resins`.
    std::string process;
    std::function<wxString()> resin;
    std::function<void(const wxString&)> chooseResin;
    std::vector<wxString> acids;   // the acids it may be regenerated with
    std::function<wxString()> acid;
    std::function<void(const wxString&)> chooseAcid;
    std::function<std::vector<std::string>()> messages; // shown besides the bed's
    // Clears the messages of the filters' dimensioning, which a switch on the page makes stale
    // before the design runs again (the next design raises what still holds).
    std::function<void()> resetDimensioningMessages;
    // The catalogue setting whose range limits the bed's resin ratio (empty: the values of
    // "ratio.min" and "ratio.max", as a plain mixed bed has it).
    std::string ratioSetting;
};
// The resins page of the bed with such a column before its resins, starting at `size` with
// `style`.
VtPanel* CreateMixedBedResinsPage(MBProject* project, wxWindow* parent, LeadingResinColumn lead, const wxSize& size,
                                  long style);

// An empty label (id wxID_STATIC) on `parent`; a bold one is made in the bold form of the font a
// label there shows, given before its toolkit widget is made: set on a label already shown, the
// toolkit styles and measures it anew, and sizes the whole window once more at its next style pass.
wxStaticText* NewSequenceLabel(wxWindow* parent, bool bold);
// A label of a page's tables placed as DetailPage::AddText places one (`flags` with all borders of
// 3, centred in height only beside its neighbours) and given `text` once it stands, made in `font`
// where one is given: given before the toolkit's widget is made, the font is what the label is
// styled and measured in once. The page registers the label for translation itself.
wxStaticText* AddTableLabel(wxWindow* parent, wxSizer* sizer, int id, const wxString& text, int flags,
                            const wxFont& font = wxNullFont);
// The regeneration sequence of the bed alone, without the tabs of its parameters and its waste
// water (for a page that shows those with other filters'); null for a ready-to-use unit. onReset
// runs when "Reset to default" is pressed, besides the bed's own reset of its backwash velocity;
// firstOpening: the composed page's DetailPage::IsFirstOpening, asked before its first part.
VtPanel* CreateMixedBedSequence(MBProject* project, wxWindow* parent, std::function<void()> onReset = {},
                                std::optional<bool> firstOpening = {});
// The bed's net production and the waste water of its regeneration.
// The bed's net water is the plant's ("project/wnetto", "project/qnetto"), or with netStep > 0
// that step's own ("step/wnetto", "step/qnetto").
VtWasteWaterAndComposition* CreateMixedBedWasteWater(MBProject* project, wxWindow* parent, int id = wxID_ANY,
                                                     int netStep = -1);

} // namespace iex::mb
