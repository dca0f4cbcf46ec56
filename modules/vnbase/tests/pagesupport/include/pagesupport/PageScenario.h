#pragma once
// What every module's page scenario test needs: plain databases, the module plug-ins of this
// build, a real project window hosting the module's pages, and the user's actions on its
// controls (typing, Enter, choosing, clicking, tree items), unit system and language switches,
// save / close / reopen and screenshots under the build's test-artifacts folder.
//
// Controls are driven with the very events the toolkit sends for a user's action (with the data
// the control fills in), never with a page's own helper in place of the event.

#include <vnbase/projectwindow/ProjectFrame.h>

#include <wx/event.h>
#include <wx/string.h>
#include <wx/treebase.h>
#include <wx/weakref.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class DetailData;
class IPaths;
class ModulePanelBase;
class VTHelpFileProvider;
class Project;
class VtPanel;
class ZuvuvuzMetaProjectPanel;
class wxDialog;
class wxFileDialog;
class wxGrid;
class wxWindow;

class wxTextCtrl;

namespace pagetest {

// Lets queued and idle events run (layout, deferred deletions, posted commands).
void Idle(int rounds = 5);
// A notebook takes a new size at once, but the toolkit hands it, and with it its pages, that size
// only when it lays the window out, at a tick of its frame clock that a busy machine may hold
// back past any number of idle rounds: the window is laid out until every shown notebook holding
// `window` has been given the size the layout gave it. False when the toolkit never gave it (its
// pages then still have their earlier size).
bool LayOutTheBooksOf(wxWindow* window);
// The same for a window the toolkit shows anew (a notebook's tab just chosen): laid out until the
// window is shown on the screen with the size it holds and the notebooks holding it have theirs.
bool LayOutUntilShownAtItsSize(wxWindow* window);

// The folder screenshots of a module go to: <build>/test-artifacts/<module>/ (made when missing).
std::filesystem::path ArtifactFolder(const std::string& module);
// A file of that name in this test process's own folder (removed when the process ends), for what
// a test writes and reads back: two copies of one test at once write files of their own.
std::filesystem::path OwnFile(const std::string& name);
// A page with nothing to type as the project window gets it (a plant overview): inside its
// wrapper, which takes its least size from the page and has no window name, and neither has tab
// traversal.
void ExpectViewInWrapper(VtPanel* shown);
// The window style the page factory gave the page shown (the page inside its wrapper, if it has
// one), without the scroll bars and border the page was made with; -1 when there is no page.
long FactoryStyle(VtPanel* shown);
// Saves what the screen shows of a window as <build>/test-artifacts/<module>/<name>.png; false
// when the picture could not be written.
bool SaveScreenshot(wxWindow* window, const std::string& module, const std::string& name);
// Runs `act` and tells whether the module's catalogue was read while the busy cursor showed (a
// calculation the act started); the cursor must be back once it is done.
bool ReadsTheCatalogueUnderTheBusyCursor(const std::string& module, const std::function<void()>& act);
// The text of a PDF file as pdftotext lays it out (-layout); empty when it cannot be read.
std::string ReadPdfText(const std::filesystem::path& file);
// Renders each page of a PDF file as <stem>-page-<n>.png beside it at `dpi` dots per inch, the
// pages of an earlier rendering removed first (a shorter report leaves none of a longer one's
// behind); false when the pages could not be rendered.
bool RenderPdfPages(const std::filesystem::path& file, int dpi);
// The words of the printed row that begins with `label`, the first one after the text `after`
// (empty when there is none).
std::vector<std::string> PrintedRow(const std::string& text, const std::string& after, const std::string& label);
// The printed figure just before the first " <unit>" (empty when the unit is not printed).
std::string PrintedFigureBefore(const std::string& text, const std::string& unit);
// "Water analysis" -> "water-analysis" (lower case, runs of other characters as one dash).
std::string FileNameOf(const wxString& label);

// --- Finding controls (below `root`, the root included) ---------------------------------------
wxWindow* FindByName(wxWindow* root, const wxString& name);
wxWindow* FindById(wxWindow* root, int id);
// A control whose own label is the text (buttons, check boxes, static texts), mnemonics ignored.
wxWindow* FindByLabel(wxWindow* root, const wxString& label);
// The first input control after the static text with that label in its parent (a labelled field).
wxWindow* FieldAfterLabel(wxWindow* root, const wxString& label);
// Scrolls the page holding a field so that the field stands in view, for a picture.
void ScrollIntoView(wxWindow* field);
// The labels of every static text under `root`, one a line (what the page says).
wxString AllLabels(wxWindow* root);
// A figure a page shows: the text field (named after its detail), the nearest static text left of
// it on its row (its label, or the row's label in a table), what it shows and the nearest static
// text right of it (its unit), as the engineer reads them side by side.
struct ShownFigure
{
    wxString name, label, text, unit;
    wxWindow* field = nullptr;
};
// Every shown text field below root with its label and unit, in creation order.
std::vector<ShownFigure> ShownFigures(wxWindow* root);
// A figure of a printed report (text as ReadPdfText gives it): the n-th line (0: the first) at or
// after `from` that starts with `label` followed by a gap, its number, the decimals it is printed
// with and what follows the number (its unit), and the whole line; the value is NaN when no
// such line holds a number (a line of text is still given).
struct PrintedFigure
{
    double value = 0.0;
    int decimals = 0;
    std::string unit;
    std::string line;
};
PrintedFigure PrintedAfter(const std::string& report, const std::string& label, int occurrence = 0,
                           std::size_t from = 0);
// Whether what a field shows (English separators, digits grouped or not) is the printed number to
// the coarser of the two precisions.
bool SameFigure(const wxString& shown, const PrintedFigure& printed);
// The texts a page shows, sorted, whatever their order or where a long one breaks: shown labels
// and units, box titles, check box and radio labels, tab texts and the entries of its choices.
std::vector<wxString> ShownTexts(wxWindow* page);
// The texts only one of two sorted lists holds, a line each, for a failure message.
std::string TextDifferences(const std::vector<wxString>& live, const std::vector<wxString>& fresh);
// All windows of a type below root, in creation order.
template <typename T> std::vector<T*> FindAll(wxWindow* root);
// All windows of a type below root bound to one detail (named after it), in creation order.
template <typename T> std::vector<T*> FindAllNamed(wxWindow* root, const wxString& name);

// The window below root (root included) whose class is known to the toolkit by `className`.
wxWindow* FindByClassName(wxWindow* root, const wxString& className);

// --- Event tables ----------------------------------------------------------------------------
// One entry of a window's own static event table: the event, the window id and the member
// function it calls (entries calling the same function have the same handler).
struct TableEntry
{
    int type = 0;
    int id = 0;
    wxEventFunction handler = nullptr;
};
// The entries of the window's own static event table (not its base classes'), in table order.
std::vector<TableEntry> OwnEventTable(wxWindow* window);
// Whether a handler bound to `window` at run time takes event `type` from window id `id`.
bool BoundAtRunTime(wxWindow* window, int type, int id);
// A row a page's event table must hold: one handler taking an event from its window ids.
struct TableRow
{
    int type;
    std::vector<int> ids;
    const char* handler; // the handler's name in the page
};
// The page's own table holds exactly these rows' entries, in their order; a row's entries call
// one member function, different rows different ones, and none is also bound at run time on
// the page or on its control (a field's own Enter, which leaves it to the table, aside).
void ExpectEventTable(wxWindow* page, const std::vector<TableRow>& rows);

// --- User actions, as the toolkit reports them ----------------------------------------------
// Replaces the text of a text field as typing does (text events, modified flag).
void Type(wxWindow* control, const wxString& text);
// Enter in a text field (or combo box): the text-enter event with the field's text.
void PressEnter(wxWindow* control);
void TypeAndEnter(wxWindow* control, const wxString& text);
// Empties a text field and types the text key by key: each character goes through the field's
// key handling (its validator's key filter) and is inserted only when nothing swallowed it.
void TypeKeys(wxTextCtrl* field, const wxString& text);
// Focus leaves the control (fields that take their value on leaving).
void Leave(wxWindow* control);
// The text typed into the field, then the Tab key pressed through the X server with the pointer
// over the field, so that the toolkit moves the focus on as it does for the user. Tests that
// use it drive the display's one keyboard and pointer: they run alone (SERIAL).
void TypeAndTab(wxWindow* field, const wxString& text);
void Click(wxWindow* button);
void SetChecked(wxWindow* checkBoxOrRadio, bool on);
// Chooses an entry of a choice, combo box, list box or list control by its text (false when there
// is none); a list control gets its item-selected event.
bool Choose(wxWindow* control, const wxString& entry);
bool Choose(wxWindow* control, int index);
// Sets a spin control as its arrows do (the spin event with the new value).
void SetSpin(wxWindow* spinCtrl, int value);
// Moves a slider as its thumb does: the slider event, then the end of the scroll.
void MoveSlider(wxWindow* slider, int position);
// Edits a grid cell as the cell editor does: changing (vetoable), value, changed.
bool EditCell(wxGrid* grid, int row, int col, const wxString& text);
// A menu or tool-bar command of a frame.
void Command(wxWindow* frame, int id);
// The value a control shows (text, selection, label, "1"/"0" for check boxes).
wxString Shown(wxWindow* control);
// The number a field shows, in either notation (NaN when it shows none).
double ShownNumber(wxWindow* field);
// The limits a number field's validator holds, in the shown unit system (NaN without one).
double MinimumOf(wxWindow* field);
double MaximumOf(wxWindow* field);
// The shown fields under root coloured as outside their limits (below or above), each as its
// window name and the value it shows.
std::vector<wxString> FieldsOutsideTheirLimits(wxWindow* root);

// --- What a project holds --------------------------------------------------------------------
// The project as it would be stored.
wxString StoredText(Project& project);
// Everything the module project holds, one entry per stored element, as it would be stored, so
// that any value a page writes shows as a difference. Left out: how far the user has got through
// the pages ("status", "status.high", and "ds.check": the plant was dimensioned on its page),
// which showing a page advances by design, and the range marks, which showing a value sets by
// design.
std::vector<wxString> StoredForm(Project& project);
// The entries that differ between two stored forms, for a failure message (empty when none
// does). A number that differs only in its last digits (the same calculation done again in
// another order of operations) counts as the same.
wxString StoredDifferences(const std::vector<wxString>& before, const std::vector<wxString>& after);

// --- Answers in place of the user ------------------------------------------------------------
// Every message box of the program and the pages is recorded; the answer is `answer` (wxOK,
// wxYES, wxNO, wxCANCEL). Every handler failure is recorded as well.
struct Recorded {
    std::vector<wxString> messages; // "caption: text", or "log: text" for logged errors, warnings and messages
    std::vector<long> styles;       // the style (buttons, icon) of each message box shown, in order
    std::vector<wxString> handlerErrors;
    std::vector<wxString> opened; // files and addresses handed to the desktop (a printed PDF), never opened
    int answer = wxYES;
    void Clear()
    {
        messages.clear();
        styles.clear();
        handlerErrors.clear();
        opened.clear();
    }
};
Recorded& Record();
// The next modal dialogs are given to `work`, which runs inside the dialog's modal loop in place
// of the user; its buttons may end the dialog, otherwise the dialog ends with the id `work`
// returns. An empty function cancels every dialog.
void OnModalDialogs(std::function<int(wxDialog&)> work);
// Answers a file dialog with `path` as a user who typed it would. The toolkit's file chooser
// takes a new folder over asynchronously (it reads the folder off the main loop, the later the
// busier the machine), so the events are let run until the dialog reports the path. Returns the
// id the dialog is to end with: wxID_OK, or, when the chooser never took the path, a failure of
// the test and wxID_CANCEL, so that no file is written or read in another folder.
int AnswerFileDialog(wxFileDialog& dialog, const wxString& path);
// Runs `open`, which makes `window` pop a menu up, and picks the item `id` in that menu while it
// is open, as a user does; then the menu closes. False when no menu opened.
bool ChooseFromPopupMenu(wxWindow* window, int id, const std::function<void()>& open);

// --- The scenario ----------------------------------------------------------------------------
// Prepares the process once: toolkit, plain databases, module plug-ins of this build, a help
// book for the pages, answers for message boxes. Called by PageScenario itself.
// A failure to start (no display) is a fatal test failure: callers check with ASSERT_NO_FATAL_FAILURE.
void Prepare();

class PageScenario : public ::testing::Test {
public:
    // `module`: the plug-in folder name used for screenshots, for example "vnmod_ro".
    explicit PageScenario(std::string module);
    ~PageScenario() override;

    // A new combined project with one step of the module type (as the main window creates it:
    // stored, then opened in a project window), numbered "S-<id>" so that its pages may be
    // chosen. Returns the project id.
    int NewProject(const wxString& moduleType, const wxString& title = "Scenario project");
    // The same with a step of each module type, in product-water order.
    int NewProject(const std::vector<wxString>& moduleTypes, const wxString& title);
    // The same, each module project given what `prepare` enters into it before it is stored (as
    // if the engineer had entered it and saved before the test begins).
    int NewProject(const std::vector<wxString>& moduleTypes, const wxString& title,
                   const std::function<void(Project&)>& prepare);
    // The projects of an exchange file, or the catalogue's sample projects (empty path), imported
    // into the project list; returns their ids in file order.
    std::vector<int> Import(const wxString& exchangeFile = wxString());
    // Imports the catalogue's sample projects and opens the one of the module type; its id, 0
    // when the catalogue has none.
    int OpenSample(const wxString& moduleType);
    // Opens a stored project in a new project window (the window is 1280 x 800 and shown);
    // `asCopy` opens it as the project list's "Copy" does.
    ProjectFrame* Open(int projectId, bool asCopy = false);
    // Saves through the window's Save command; true when the project is no longer changed.
    bool Save();
    // Closes through the window's Close command; with unsaved changes the question is answered
    // `saveAnswer` (wxYES, wxNO, wxCANCEL). True when the window is gone.
    bool Close(int saveAnswer = wxNO);
    // Closes (without saving) and opens the same project again.
    ProjectFrame* Reopen();

    ProjectFrame* Window() const { return m_window.get(); }
    ZuvuvuzMetaProjectPanel* Panel() const;
    int ProjectId() const { return m_projectId; }
    // The module project of a step (route from the first step), null when there is none.
    Project* ModuleProject(const std::vector<int>& route = {}) const;

    // Tree: the page labels under a step's item (step 0 is the first step).
    std::vector<wxString> PageNames(int step = 0) const;
    wxTreeItemId PageItem(const wxString& label, int step = 0) const;
    // Chooses the page's tree item as a click does (selection events); returns the page shown,
    // null when none (the factory made none or navigation refused).
    VtPanel* ChoosePage(const wxString& label, int step = 0);
    // The installation folders and the help book the project window hands to a module's page
    // factory, for a test that asks a factory for a page itself.
    static const IPaths& Paths();
    static const VTHelpFileProvider& Help();
    // The details a page's bindings reach, in the order of its binding list: each as
    // "class/name " ("- " for a binding without a detail).
    static std::string BindingOrder(const ModulePanelBase& page);
    // The project information page (the tree's root item).
    void ChooseInformation();
    VtPanel* CurrentPage() const;
    // The tree label of the shown page.
    wxString CurrentLabel() const;

    // Display unit system through the window's choice: "iso", "us" or "user".
    void SwitchUnits(const wxString& system);
    // Interface language (for example "de_DE", "en_GB"), and the window localised as the main
    // window does it.
    void SwitchLanguage(const std::string& code);
    // Display and printout alike in the unit system `system`; interface and printout language
    // `language` (for example "de_DE"), or as they are when it is empty.
    void SwitchDisplayAndPrintout(const wxString& system, const std::string& language);
    // The text the field named `name` shows on the page `label` made in a plain window (see
    // PageInPlainWindow); empty when the page or the field is missing.
    std::string FieldTextOnPage(const wxString& label, const wxString& name);

    // What Enter in a field of the shown page did: `typed` is typed first (empty: the field is
    // left as it shows). `result` is a detail the page's calculation writes: it is set to a value
    // no calculation gives before the Enter, so that a calculation shows in it.
    struct EnterEffect {
        bool calculated = false;    // the result was written again
        bool marked = false;        // the project or its window was marked changed
        bool statusKept = false;    // the project status stayed
        wxString stored;            // what else changed in the stored project (see StoredDifferences)
    };
    EnterEffect EnterIn(wxWindow* field, const wxString& typed, DetailData& result);
    // Enter in the field as it shows stores nothing, marks nothing, keeps the status and
    // calculates nothing (see EnterIn); Enter after `changed` was typed stores, marks and, where
    // `calculates`, calculates.
    void ExpectOnlyAChangedEnterCounts(wxWindow* field, const wxString& changed, DetailData& result,
                                       bool calculates = true);
    // Enter in the field as it shows calculates again and shows the page, but marks nothing, keeps
    // the status and leaves the stored project as it was (the result written again the same).
    void ExpectAnUnchangedEnterOnlyCalculates(wxWindow* field, DetailData& result);
    // The project's status is set to 1 and `pages` are chosen in their order (the last one the
    // highest level); then a changed interest rate on the page `costs` is taken but leaves the
    // status and the highest status where the pages left them.
    void ExpectACostEntryKeepsTheStatus(const std::vector<wxString>& pages, const wxString& costs);
    // The page `label`, chosen from the page `before` once with the focus left in a field of
    // `before` and once in the project's tree (where a click on the page's item leaves it), opens
    // on the first tab of its first notebook with the focus in the first text field of that tab (never on
    // the tab or the panels that hold the field). The focus is the display's: a test of it runs
    // in a test program of its own, alone.
    void ExpectTheFocusInTheFirstFieldOfTheFirstTab(const wxString& label, const wxString& before);
    // The page `label` scrolls its controls in a sunken frame of its own. In a window too small
    // for them (1100 x 460), Tab on from the last control wholly in the frame's view, through the
    // controls beside and below it that stood outside the view, keeps the focused control in
    // the view (the frame scrolls to it), as a page that scrolls its controls itself does. The
    // frame's panel is larger than the view, so the window's own handling of a child's focus
    // would leave the control where it is, out of sight. The focus is the display's: run alone.
    void ExpectTabKeepsTheFocusInTheFrameView(const wxString& label);
    // The project's bool detail `mark` is set false, then the page `label` is chosen: afterwards
    // the mark is `marked`, the project is not marked changed and no handler failed.
    void ExpectChoosingMarks(const wxString& label, const char* mark, bool marked);

    // What an edit of the shown page sends beyond it. `edit` gets the module page itself (inside
    // the window's page wrapper, where there is one); counted while it runs and the events it
    // queued are handled: the command events of the page's controls that leave the page (check
    // box, choice, Enter, button, radio button), the message events that reach the project
    // window, and whether the window marked the project changed (its mark is cleared first).
    struct BeyondThePage {
        int commands = 0;
        int messages = 0;
        bool marked = false;
    };
    BeyondThePage EditOnPage(const std::function<void(wxWindow* page)>& edit);
    // Every named choice, check box, radio button and picture button of the shown page that is
    // shown and enabled when its turn comes is used once as the user would (the next entry
    // chosen, the box ticked the other way, an unchecked radio button checked, the button
    // pressed), each in an EditOnPage of its own and set back afterwards (a choice to its entry,
    // a box to its tick); those named in `skip` are left out. The names of those after which the
    // project window was not marked changed.
    std::vector<wxString> ControlsThatLeaveTheWindowUnmarked(const std::vector<wxString>& skip = {});

    // The page `label` of the module project made by its module's page factory, as the project
    // window makes it, but in a plain frame of its own (1280 x 800, shown, no status bar), the page filling it; null
    // when the factory makes none. The frame goes with the next call or at the end of the test.
    VtPanel* PageInPlainWindow(const wxString& label);
    // An entry into a field of a page: `typed` typed into the field named `key` (nothing typed
    // when empty), confirmed with Enter or, when `left`, by the focus leaving the field.
    struct FieldEntry {
        const char* key;
        const char* typed;
        bool left = false;
    };
    // Each entry, made on `page` with `result` (a project-wide detail the page's calculation
    // writes) set to -1 before it, leaves the entry's detail and `result` as they were; the
    // field's validator has no status bar. For a page in a window without one (PageInPlainWindow).
    void ExpectEntriesTakeNothing(wxWindow* page, const std::vector<FieldEntry>& entries, const wxString& result);

    // The toolkit hands a new window size down to the pages over several rounds of events (more
    // of them on a busy machine): they are let through until the current page keeps its size and
    // every shown notebook on it, or holding it, has been given its size (LayOutTheBooksOf).
    void SettleWindowSize() const;

    // Prints the project through the window's PDF command into
    // <build>/test-artifacts/<module>/<name>.pdf (every dialog confirmed, the PDF not opened);
    // the file's path. `choose` is given each dialog first, to tick or untick the pages of the
    // print dialog as a user would.
    std::filesystem::path PrintReport(const std::string& name, std::function<void(wxDialog&)> choose = {});

    // Screenshot of the whole window showing the current page, named after its tree label
    // (or `name`).
    bool Screenshot(const std::string& name = std::string());
    bool Screenshot(wxWindow* window, const std::string& name) { return SaveScreenshot(window, m_module, name); }

    const std::string& Module() const { return m_module; }

protected:
    // Closes the window and its plain frame, and gives the process back the language the
    // scenario began in: a test that stops at a failed assertion after switching the language
    // would otherwise leave every later test of its program in that language.
    void TearDown() override;

private:
    std::string m_module;
    std::string m_language; // the program's language when the scenario began
    wxWeakRef<ProjectFrame> m_window;
    wxWeakRef<wxFrame> m_plainWindow;
    std::shared_ptr<void> m_plainWindowPages; // the page factory of the plain window's page
    int m_projectId = 0;
};

// --- A report against its pages ---------------------------------------------------------------
// A page figure and the report line that prints it: the field (by its name, or by its label where
// no field has that name), which of the page's shown fields of that name, the report's section
// ("Regeneration|Anion exchange resin": a section within a section), the report's label and which
// of the section's lines with that label.
struct Printed
{
    const char* page;
    const char* field;
    int fieldIndex;
    const char* section;
    const char* label;
    int line;
};
// The values typed, each with Enter, into the ion fields of the first water analysis panel of the
// page: {"na", "0.05"}, ...
void TypeAnalysis(wxWindow* page, const std::vector<std::pair<const char*, const char*>>& ions);
// The module's report page "Project information" (the first from `from` on) names the combined
// project: its title and its number "S-<id>".
void ExpectReportNamesProject(const std::string& report, const wxString& title, int projectId,
                              std::size_t from = 0);
// Each row's page is chosen and its figure read as shown: the report prints the same number to
// the coarser precision of the two, and the unit the page gives it.
void ExpectPrintedAsShown(PageScenario& scenario, const std::string& report, const std::vector<Printed>& rows);
// Each of `pages` is chosen in turn: every message the window's message list then shows stands in
// the report's message list, which runs from its heading "Messages" (the first from `from` on) to
// `listEnd` ("\f": the end of its page). Returns how many messages the pages showed.
int ExpectReportListsPagesMessages(PageScenario& scenario, const std::string& report,
                                   const std::vector<const char*>& pages, const std::string& listEnd,
                                   std::size_t from = 0);

// --- Template definitions --------------------------------------------------------------------
namespace detail {
void Walk(wxWindow* root, const std::function<void(wxWindow*)>& visit);
}

template <typename T> std::vector<T*> FindAll(wxWindow* root)
{
    std::vector<T*> found;
    detail::Walk(root, [&](wxWindow* w) {
        if (auto* t = dynamic_cast<T*>(w))
            found.push_back(t);
    });
    return found;
}

template <typename T> std::vector<T*> FindAllNamed(wxWindow* root, const wxString& name)
{
    std::vector<T*> found;
    detail::Walk(root, [&](wxWindow* w) {
        if (auto* t = dynamic_cast<T*>(w); t && w->GetName() == name)
            found.push_back(t);
    });
    return found;
}

} // namespace pagetest
