#pragma once
// What the scenario tests of the modules that share the mixed bed's resins page (the mixed bed and
// the condensate polisher) drive on it alike.
#include <pagesupport/PageScenario.h>

#include <wx/string.h>

class DetailData;
class Project;
class wxWindow;

#include <vector>

namespace pagetest {

// What the engineer of a new mixed bed or polisher gives before the design is looked at, put into
// the module project before it is first stored (see PageScenario::NewProject): the plant's flow
// (m3/h) and run time (h), and the catalogue's default product for each resin of the design kind
// (the polisher's filter ahead included). The polisher keeps the run time at its bed and starts
// its rinses at the plant's flow.
void EnterPlantAndResins(Project& project, double flow = 50.0, double runTime = 168.0);

// The scenario of a mixed bed or polisher whose new projects hold what EnterPlantAndResins enters.
class MixedBedScenario : public PageScenario
{
public:
    using PageScenario::PageScenario;
    int NewProject(const wxString& moduleType, const wxString& title = "Scenario project")
    {
        return PageScenario::NewProject({moduleType}, title, [](Project& p) { EnterPlantAndResins(p); });
    }
};

// Every page of `pages` but those in `leftOut`, each on the project as it is stored (reopened
// first): each named choice, box and button the page has marks the project window changed (see
// ControlsThatLeaveTheWindowUnmarked; the product-information buttons open another window and
// are left out).
void ExpectEveryControlMarksTheWindow(PageScenario& scenario, const std::vector<wxString>& pages,
                                      const std::vector<wxString>& leftOut);

// On the shown resins page: another anion resin (`preferred` where it is offered), sulphuric
// acid, progressive regeneration ticked and the permissible conductivity adopted each mark the
// window; Close then asks (cancelled), Save stores the project and after reopening the page shows
// each choice and the project holds it. A screenshot of the reopened page is saved as
// "resins-and-regenerants-saved-choices".
void ExpectResinsPageChoicesSaved(PageScenario& scenario, const wxString& preferred = wxString());

// A control of the resins page, how it is used (another entry chosen, the entry shown chosen
// again, the box ticked the other way, the button pressed) and whether that designs the bed at
// once.
struct ResinsPageControl
{
    const char* name;
    enum class Use
    {
        Other,
        Same,
        Tick,
        Press
    } use;
    bool designs;
};

// On the shown resins page, in turn: each control of `controls` is used; the window is marked and
// the design result `result` (a value no design gives is put there first) is written again only
// where the control designs; then a changed entry with Enter in the field of `enterKey` (step 1,
// component 1) marks the window and designs where `enterDesigns` says. Each starts from the
// project as the one before left it.
void ExpectResinsPageDesignsWhereItsControlsSay(PageScenario& scenario, const std::vector<ResinsPageControl>& controls,
                                                DetailData& result, const char* enterKey, bool enterDesigns = true);

// On the shown resins page of a mixed bed or a polisher (`page`, the window the boxes stand in or
// one above it), laid out wide enough for the resins and the end point side by side: each of the
// page's four boxes is expanded with a border of 3 on all sides, only the end point with a
// proportion, and the end point's box reaches to the end of its row. The polisher's row has no
// border of its own, the bed's one of 3; the polisher's end point is a row-wise box with its grid
// (no gaps) centred in its height and its regeneration parameters a column-wise box, the bed's the
// other way round; the feed water's box is row-wise on both.
void ExpectResinsPageBoxesLaidOut(wxWindow* page, bool polisher);

// The frame a page of a mixed bed or a polisher (`page`) scrolls its contents in: `panel` (no
// border, no extra style) 3 pixels inside a sunken window of the page's own (both scroll bars, a
// pixel at a time) that fills the page above the messages; the window scrolls over all of the
// panel.
void ExpectSunkenScrolledFrame(wxWindow* page, wxWindow* panel);

// The frame a polisher's or a rental unit's resins page scrolls its boxes in: as above, the panel
// (with tab traversal, at its own height in the window) holding every box and control, the
// messages' text the only control outside it. `inside` is the least count of controls on the
// panel.
void ExpectResinsPageFrame(wxWindow* page, wxWindow* panel, int inside);

// The kinds of resins page the mixed bed's page class builds.
enum class ResinsPageKind
{
    Design,
    Check,
    ReadyToUse,
    Polisher
};

// The cells of the shown resins page's grids, as each kind's page has them: the resins' grid (its
// columns, gaps, border and box), a bed's resin choice beside its product button in one cell, the
// end point's box and grid, its empty cells of 5 x 5 and its buttons' borders, the polisher's
// controls 3 pixels apart, the regeneration grid's gaps, empty cells and regenerant choices'
// borders.
void ExpectResinsPageGridCells(wxWindow* page, ResinsPageKind kind);

} // namespace pagetest
