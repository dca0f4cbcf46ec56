#pragma once
// The six pages of the chlor-alkali module: rows of detail-bound number fields (inputs and
// results, the shared page's table of rows), the choices of resin and chemicals, the filter
// arrangement, the regeneration sequence as calculated, and the page's messages. Every edit
// recalculates the design.
#include <vnmod_ca/CAProject.h>

#include <vngui/detail/DataCombination.h>
#include <vngui/app/VTHelpFileProvider.h>
#include <vngui/iex/DetailPage.h>
#include <vndb/DBObjects.h>

#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace iex::ca
{

// The rows of a page: numbers bound to details, in titled boxes.
using CARow = DetailRow;
using CASection = DetailSection;

// What the chlor-alkali pages share: a failed calculation is logged and the page shows the values
// as they are, an edit sets the project status back to the page's own, and the messages are
// those of the page's group (with the design's remarks on the sequence). They go to the project
// window's message list, which fills in their values; the pages have no message area of their
// own.
const DetailPageModule& CAPageModule();

// The catalogue's lists the pages offer, each the very answer of the database library's lookup of
// the same name. The catalogue is read-only while the program runs and the pages are made anew at
// every showing: a list is read once a catalogue session (dropped when the session is opened,
// keyed or closed, or the catalogue is forgotten), not at every showing of its page.
// The processes of the cation step in the step's configuration (`GetProcesses`, any liquid).
std::vector<DBObjects::Process> CatalogueCationProcesses(const std::string& moduleType, const std::string& config);
// The cation regenerants and conditioning chemicals of the module (`GetRegIds`, `GetConditionerIds`).
std::vector<std::string> CatalogueCationRegenerants();
std::vector<std::string> CatalogueCationConditioners();
// The brine types of the module (`GetApplicationTypes`).
std::vector<std::pair<std::int32_t, std::string>> CatalogueApplicationTypes(const std::string& moduleType);

DetailPage* CreateCAPage(int index, CAProject* project, wxWindow* parent);
// The feed analysis page: the feed's description above the brine analysis.
DetailPage* CreateCAFeedAnalysisPanel(CAProject* project, wxWindow* parent);
// The arrangement page: resin type, process and filter arrangement of the cation step.
DetailPage* CreateCAArrangementPanel(CAProject* project, wxWindow* parent);
// The resins and regenerants page: resin, end points, regenerant and conditioning dilutions.
DetailPage* CreateCARegParmPanel(CAProject* project, wxWindow* parent);
// The plant design page: flows, cycles, loads and capacities, the filter and its compartment.
DetailPage* CreateCAPlantFilterPanel(CAProject* project, wxWindow* parent);
// The regeneration sequence page: the chemicals as designed, the sequence and its media.
DetailPage* CreateCARegSeqPanel(CAProject* project, wxWindow* parent);
// What the design worked out for a chemical of the regeneration, by kind: 0 the regenerant, 1 the
// regenerant in two dilutions, 2 the conditioning chemical, 3 that in two dilutions; null for any
// other kind.
DetailPage* CreateChemicalParametersSubpanel(int kind, CAProject* project, wxWindow* parent);
// The drawing of the lead and lag filters with the design's figures.
ModulePanelBase* CreateCAPlantOverviewPage(CAProject* project, wxWindow* parent, const wxString& dataFolder);

} // namespace iex::ca
