#pragma once
// The page framework of the ion-exchange modules: a module page of number fields, check boxes,
// texts, choices and labels bound to project details. The fields show the details in the user's
// unit system, an input field refuses text and keeps its entries within its limits, every
// accepted edit runs the page's calculation, and the page shows its messages. What is module
// specific comes from the module: its calculation and message groups through the hooks below,
// the way its fields react through a `DetailPageStyle`, its rows through the page's own tables.
// A detail the project lacks leaves its field empty and disabled and is named on the page (or,
// with the reporting style, is said once and leaves its place empty).
#include <vngui/detail/DataCombination.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/detail/InputCombinationUnitChoice.h>
#include <vngui/panels/ModulePanelBase.h>
#include <vngui/app/VTHelpFileProvider.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtPanel.h>
#include <vngui/controls/VtTextCtrl.h>

#include <vnproject/DetailData.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <utility>
#include <set>
#include <vector>

class VtCheckBox;

// Where the modules' pages differ in how their fields behave: set once by a module's page class.
struct DetailPageStyle
{
    // An upper limit from 1e9 up means "none": such an input neither checks nor names a maximum.
    bool openEndedMaximum = false;
    // A typed value outside an input's limits is taken as the limit it passes instead of being
    // refused (a stored one outside is still shown as it is, coloured and flagged).
    bool typedToLimit = false;
    // Width of a number field, in device-independent pixels.
    int fieldWidth = 90;
    // An input shows its value without trailing zeros ("12" for 12.00); otherwise with all the
    // decimals of its format, as the tables of a regeneration sequence show their inputs.
    bool trimInputZeros = true;
    // A detail the project lacks is reported once (a box names it) and its field is left out;
    // otherwise the field stays empty and disabled and the page's message area names it.
    bool reportMissingDetails = false;
    // Whole-number details ("long") get whole-number fields.
    bool integerFields = false;
    // Only a field whose text the user changed is written back on an edit, so that an edit
    // elsewhere does not round a stored value to the shown digits.
    bool writeOnlyEditedFields = true;
    // Enter on the value as shown changes nothing and starts no calculation.
    bool skipUnchangedEnter = false;
    // Enter marks the project (and its status) changed only where a value changed.
    bool changeOnlyWhenChanged = false;
    // ... and an Enter that changes nothing clears the project's changed flag: the page has just
    // calculated, no calculation is pending.
    bool clearChangedWhenUnchanged = false;
    // ... and runs the page's calculation only then: an Enter that changes no value of the page
    // shows the page again and posts its messages (the project is then not marked changed).
    bool calculateOnlyWhenChanged = false;
    // Typed text that is no number is refused on the status bar (the field shows the stored value
    // again); otherwise a box names the field and its range, and so does a value outside them.
    bool refuseOnStatusBar = true;
    // Number fields take Enter only where the window the page sits in has a status bar when
    // they are made; elsewhere Enter does nothing beyond the field's own behaviour.
    bool enterOnlyWithStatusBar = false;
    // New limits given to a shown-only field make it a result judged against them (coloured
    // outside); otherwise they only take effect once the field is an input.
    bool limitsMarkResults = true;
    // Where a failed calculation is said: a box (the default), the page's message area, or the
    // log (the page then shows the values as they are).
    enum class Failure
    {
        Box,
        Page,
        Log
    } calculationFailure = Failure::Box;
    // The page sets the project status to its own when it is left.
    bool resetsStatus = true;
    // Window id of the page's labels.
    int labelId = wxID_STATIC;
    // Text after the label of every labelled row (":" on pages whose labels end in one).
    wxString labelSuffix;
    // Where a text made without an alignment of its own stands in its cell: at the left (0), or
    // at the right (wxALIGN_RIGHT) on pages whose row labels close up to their figures.
    int labelAlignment = 0;
    // A shown-only number drops the trailing zeros of its decimals ("90900" for 90900.00).
    bool trimShownZeros = false;
    // Width at which the message area breaks its lines (0: no breaking).
    int messageWrap = 0;
    // The page's table of rows ends in a message area of its own; pages whose messages stand
    // only in the project window's message list leave it out.
    bool messageArea = true;
    // The page's inputs tell the window's status bar what they accept when they take the focus;
    // a page without such help leaves the status bar to the refusal messages.
    bool fieldHelpOnStatusBar = true;
    // The page's result fields, too, name their limits there when they take the focus, so that a
    // figure shown against its range can be read against it.
    bool resultHelpOnStatusBar = false;
    // Width of a choice of texts, in device-independent pixels.
    int choiceWidth = 110;
    // The border of a table's cells (AddCell, AddTextField): its sides and its width in pixels;
    // a grid whose rows close up below each other leaves the bottom side out.
    int cellBorderSides = wxALL;
    int cellBorder = 2;
    // The border of a unit label: its width in pixels and its sides.
    int unitBorder = 2;
    int unitBorderSides = wxALL;
    // Where an input's text stands (wxTE_RIGHT, or 0 for the left), and what a shown-only number
    // field adds to its read-only style (a static border and rich text on pages whose results
    // are framed apart from their inputs).
    long inputAlignment = wxTE_RIGHT;
    long shownFieldStyle = 0;
    // What every number field, input or shown, adds to its style (rich text where a table asks
    // for it of all its fields).
    long numberFieldStyle = 0;
    // What a read-only text cell (a process, a component, a resin name) adds to its style: a
    // static border on pages that frame their texts as their figures.
    long textCellStyle = 0;
};

// The range a catalogue setting gives a field, and its default, in the detail's own (ISO) unit;
// without a setting a field is limited only by 0 and "no maximum".
struct SettingLimits
{
    double minimum = 0.0, maximum = 999999.0, value = 0.0;
};

// The data group of a resin position a row of a table of positions addresses.
enum class DetailLevel
{
    Step,
    Filter,
    Compartment,
    Component,
    // The regeneration details of a resin: step and component, no filter or compartment.
    StepComponent
};

// What the pages of one module share and the pages of another do not: data the module hands
// every page it builds on DetailPage (one value per module). An empty entry leaves the page's
// default.
struct DetailPageModule
{
    DetailPageStyle style;
    // The project status a page stands for, from the status it is built with (default: that one).
    std::function<long(Project*, long status)> pageStatus;
    // The messages of one of the module's message groups, as ShownGroups names them.
    std::function<std::vector<std::string>(Project*, int group)> messagesOfGroup;
    // The messages of a page, in place of those of its groups one by one.
    std::function<std::vector<std::string>(Project*, const std::vector<int>& groups)> messages;
    // Clears the messages of a page's group before it shows them again.
    std::function<void(Project*, int group)> clearMessages;
    // Remarks of the module's calculation above and below the page's notes in its message area.
    std::function<std::vector<wxString>(Project*)> leadingRemarks;
    std::function<std::vector<wxString>(Project*)> trailingRemarks;
    // Recalculate runs the project's design: the pages use Calculate for steps of their own that
    // end in Recalculate.
    bool designOnRecalculate = false;
    // The project's arrangement type (see IsKind).
    std::function<wxString(Project*)> arrangementType;
    // The resin positions of a table of positions: their column headings in column order, whether
    // the project has one, and the indices of its details at a level (-1 where the level does not
    // reach).
    std::vector<wxString> positionTitles;
    std::function<bool(Project*, int position)> hasPosition;
    std::function<void(Project*, int position, DetailLevel level, int& step, int& filter, int& compartment,
                       int& component)>
        indicesOf;    // The indices of a detail by its key alone, for pages of one part of a plant (see AddPartNumber).
    std::function<void(const wxString& key, int& step, int& filter, int& compartment, int& component)> indicesOfKey;
};

// One row of a table of rows: a number bound to a detail.
struct DetailRow
{
    const char* label;
    const char* detail;
    int step = -1, filter = -1, compartment = -1, component = -1;
    long liquid = 0; // > 0: a detail of that liquid
    bool input = false;
    int precision = 4;
    double minimum = 0.0, maximum = 1e9;
    const char* unit = nullptr; // shown unit where the detail carries none of its own
    // Limited by its detail's range (which the project takes from the catalogue): a result is
    // coloured outside it, an input keeps its entries within it.
    bool marked = false;
    // A page's own settings of the row (number format, label suffix and alignment, ISO units),
    // applied last to the row's configuration.
    std::function<void(DataCombinationConfig&)> adjust{};
};

// A titled box of such rows.
struct DetailSection
{
    const char* title;
    std::vector<DetailRow> rows;
};

class DetailPage : public ModulePanelBase
{
public:
    // status: the project status this page stands for; group: its message group (-1: none).
    DetailPage(Project* project, wxWindow* parent, long status, DetailPageStyle style = {}, int group = -1);
    // ... a page of a module (see DetailPageModule), showing the messages of its groups.
    DetailPage(Project* project, wxWindow* parent, long status, const DetailPageModule& module, int group = -1);
    // ... made in the size and with the window style given.
    DetailPage(Project* project, wxWindow* parent, long status, const DetailPageModule& module, int group,
               const wxSize& size, long style);
    DetailPage(Project* project, wxWindow* parent, long status, const DetailPageModule& module,
               std::vector<int> groups);
    // ... a page of titled boxes of rows bound to details, in two columns, with the page's own
    // controls above and below (AddOwnControls, AddOwnControlsBelow, ShowOwnControls).
    DetailPage(Project* project, wxWindow* parent, long status, const DetailPageModule& module, int group,
               std::vector<DetailSection> sections);

    // Builds the controls; separate from the constructor so that a page's own controls take part.
    void Build() { Create(); }

    // Whether a page of that status, opened now, opens the project for the first time (asked
    // before the page raises the status). A page made of several pages asks once, before its
    // first part raises the status, and hands the answer to the later parts.
    static bool IsFirstOpening(const Project* project, long status);

    // The project as the module's own class.
    template <typename P> P* ProjectAs() const { return static_cast<P*>(GetProject()); }

    // The number field bound to a detail (first match; step and component -1: any), for the pages
    // and tests.
    VtTextCtrl* FindField(const wxString& detail, int step = -1, int component = -1) const;
    // ... and the one at a column of a table of positions (-1: the first one bound to it).
    VtTextCtrl* FindFieldAt(const wxString& detail, int position) const;
    // Puts a value (in ISO units) into the variable of a number field and shows it there without
    // storing it: the next transfer from the page writes it into the detail, as if typed. False
    // when the page has no such field.
    bool ProposeFieldValue(const wxString& detail, int step, double iso);
    wxString GetMessageText() const;
    bool HasMessageArea() const { return m_messages != nullptr; }

protected:
    // An unattached page (created by its class name); it shows nothing until built for a project.
    DetailPage() = default;
    // Fields whose Enter the page's own event table takes, by window id: their Enter is left to
    // go on to the page, whose handler passes it to EnterOfField.
    virtual bool EnterGoesToTable(int) const { return false; }
    // Check boxes whose click the page's own event table takes, by window id: the box stores
    // nothing itself and leaves the click to the page's handler.
    virtual bool CheckGoesToTable(int) const { return false; }
    // Enter in a number field, taken the way the field's own Enter is; false when the event
    // comes from no number field of the page.
    bool EnterOfField(wxCommandEvent& event);
    explicit DetailPage(const DetailPageModule& module) : m_style(module.style), m_module(module) {}

    struct NumberField
    {
        double value = 0.0;
        long count = 0; // whole-number details
        DetailData* detail = nullptr;
        VtTextCtrl* control = nullptr;
        wxStaticText* unit = nullptr;
        wxString name;
        int step = -1, component = -1, position = -1;
        double isoMin = 0.0, isoMax = 0.0;
        int precision = 2;
        VtTextCtrlFormat format = Fixed;
        bool input = false;
        bool limited = false; // a shown value is checked against its limits too
        bool readOnly = false; // an input made read-only (see SetFieldReadOnly)
        // The text the field showed last (see DetailPageStyle::writeOnlyEditedFields).
        wxString shown;
        // Shown in this unit instead of the detail's (see ShowDetailInUnit); empty: the detail's.
        wxString shownUnit;
        double perDetailUnit = 1.0;
    };
    struct BoolField
    {
        bool value = false;
        DetailData* detail = nullptr;
        wxCheckBox* control = nullptr;
    };
    struct TextField
    {
        DetailData* detail = nullptr;
        wxTextCtrl* control = nullptr;
        bool translate = false;
    };

    // The module's part: its calculation (the project's design by default), the messages the page
    // shows (those of ShownGroups by default, as MessagesOfGroup gives them), how it clears them,
    // and remarks of its own before and after the page's notes in the message area.
    virtual void Calculate();
    // What Recalculate runs: Calculate, unless a module's pages use that name for a step of their
    // own that ends in Recalculate (DetailPageModule::designOnRecalculate).
    virtual void RunCalculation();
    virtual std::vector<std::string> ActiveMessages() const;
    virtual std::vector<int> ShownGroups() const;
    virtual std::vector<std::string> MessagesOfGroup(int group) const;
    virtual void ClearMessages();
    virtual std::vector<wxString> LeadingRemarks() const;
    virtual std::vector<wxString> TrailingRemarks() const;

    // The row table (pages built with sections): the page's own controls above the boxes of rows,
    // below them, and shown again with the values.
    void DoCreateControls() override;
    virtual void AddOwnControls(wxSizer*) {}
    virtual void AddOwnControlsBelow(wxSizer*) {}
    virtual void ShowOwnControls() {}
    // A number row bound to its detail, placed into a grid of the page (label, field, unit);
    // null when the project lacks the detail (the page then names it among m_missingRows).
    DataCombination<double>* AddRow(const DetailRow& row, wxWindow* parent, wxSizer* grid);

    // A labelled number row of the page's part of the plant, its detail's indices by its key
    // (DetailPageModule::indicesOfKey).
    VtTextCtrl* AddPartNumber(wxSizer* grid, const wxString& label, const wxString& key, bool input, int precision,
                              double isoMin = 0.0, double isoMax = 1e9);
    // The project's arrangement is of this type.
    bool IsKind(const char* kind) const;
    wxFlexGridSizer* Grid() { return NewGrid(); }

    // Tables of resin positions (see DetailPageModule): the positions the project has, in column
    // order, and the indices of a position's details at a level.
    std::vector<int> Positions() const;
    bool HasPosition(int position) const;
    void IndicesOf(int position, DetailLevel level, int& step, int& filter, int& compartment, int& component) const;
    // Column heading of a position.
    wxString PositionTitle(int position) const;
    // A row of a position grid (label, unit, one cell per position of `columns`). A cell whose
    // detail the position does not have, or that an earlier cell of the row already shows (two
    // resins in one filter), stays empty, so that one detail never has two bindings. With
    // `include` the row is built only when some position of `columns` is included; `format`
    // says whether `precision` counts decimals or significant digits. With `unitBesideLabel`
    // the row has no unit column: label and unit share the first cell, right-aligned (a grid of
    // one label column and the positions), and a row without a unit shows only its label.
    void AddPositionRow(wxWindow* parent, wxFlexGridSizer* grid, const std::vector<int>& columns,
                        const wxString& label, const wxString& detail, DetailLevel level, bool input, int precision,
                        double isoMin = 0.0, double isoMax = 1e9, const std::function<bool(int)>& include = {},
                        VtTextCtrlFormat format = Fixed, bool unitBesideLabel = false);
    // A row of read-only texts per position (resin names and the like); with `include` only of
    // the positions it includes.
    void AddPositionTextRow(wxWindow* parent, wxFlexGridSizer* grid, const std::vector<int>& columns,
                            const wxString& label, const wxString& detail, DetailLevel level,
                            const std::function<bool(int)>& include = {});
    // The heading row of a position grid.
    void AddPositionHeader(wxWindow* parent, wxFlexGridSizer* grid, const std::vector<int>& columns);
    // A position grid may instead have a column per group of positions (a step and its resins,
    // side by side in one cell), a gap column between two groups; until groups are set every
    // position is a column of its own. In a group's cell every field is as wide as the text
    // columns (see MeasureTextColumn), and a position without a field in the row leaves its place
    // empty, so that a resin's fields stand under each other; a cell without any field is a
    // spacer.
    struct PositionGroup
    {
        wxString title;
        std::vector<int> positions;
    };
    void SetPositionGroups(std::vector<PositionGroup> groups) { m_positionGroups = std::move(groups); }
    const std::vector<PositionGroup>& PositionGroups() const { return m_positionGroups; }
    // The columns of a position grid of `columns`: label, unit, then the cells (and gaps).
    int PositionGridColumns(const std::vector<int>& columns) const;
    // The cells of a row after its label and unit, one per group: `fill` puts what the group's
    // cell holds into it (nothing: the cell is a spacer).
    void AddGroupCells(wxFlexGridSizer* grid, const std::function<void(const PositionGroup&, wxSizer* cell)>& fill);
    // ... one per position of `columns` (grouped where groups are set): `fill` adds the
    // position's field to the cell, or answers false and adds nothing.
    void AddPositionCells(wxFlexGridSizer* grid, const std::vector<int>& columns,
                          const std::function<bool(int position, wxSizer* cell)>& fill);

    // A labelled number row (label, field, unit) in a grid of three columns. Limits are in the
    // detail's own (ISO) unit. Water details ("liquid/...", "summary/...") take the liquid's
    // number as step. `position` names the column of a table of positions the field stands in;
    // `format` how the number is shown (precision decimals, or significant digits); `id` the
    // field's window id, given when it is made (handlers bound by id find it from the start).
    // A field that is to stand disabled (`enabled` false) is made so: it shows its disabled look
    // at once, where a field disabled after it was made fades into it.
    VtTextCtrl* AddNumber(wxWindow* parent, wxSizer* grid, const wxString& label, const wxString& detail, int step,
                          int filter, int compartment, int component, bool input, int precision,
                          double isoMin = 0.0, double isoMax = 1e9, int position = -1,
                          VtTextCtrlFormat format = Fixed, int id = wxID_ANY, bool enabled = true);
    // The field and the unit of such a row alone, for tables whose rows share one unit cell.
    VtTextCtrl* AddField(wxWindow* parent, wxSizer* grid, const wxString& detail, int step, int filter,
                         int compartment, int component, bool input, int precision, double isoMin = 0.0,
                         double isoMax = 1e9);
    // A number field without a label of its own (tables); where the detail is missing and the
    // style reports it, a spacer. `validatorFlags` (Validator::Flags) replaces the usual checks
    // where a field has rules of its own: clamping to the violated limit, or limits that only
    // colour a shown value; the field's number format last.
    VtTextCtrl* AddCell(wxWindow* parent, wxSizer* sizer, const wxString& detail, int step, int filter,
                        int compartment, int component, bool input, int precision, double isoMin = 0.0,
                        double isoMax = 1e9, int position = -1, int validatorFlags = -1,
                        VtTextCtrlFormat format = Fixed);
    // ... in a format of its own; a shown-only field with check flags marks a value outside its
    // limits. `id` is the field's window id, given when it is made.
    VtTextCtrl* AddCell(wxWindow* parent, wxSizer* sizer, const wxString& detail, int step, int filter,
                        int compartment, int component, bool input, int precision, double isoMin, double isoMax,
                        VtTextCtrlFormat format, int shownFlags = 0, int id = wxID_ANY);
    // A labelled whole-number input row (label, field, empty unit column); a typed value
    // outside the limits is refused with a message.
    VtTextCtrl* AddInteger(wxWindow* parent, wxSizer* grid, const wxString& label, const wxString& detail, int step,
                           int filter, long minimum, long maximum);
    wxStaticText* AddUnitLabel(wxWindow* parent, wxSizer* sizer, const wxString& isoUnit);
    // An input field made read-only shows its value only: Enter in it does nothing and its text
    // is no longer written into its detail; made editable again it works as when it was made.
    void SetFieldReadOnly(VtTextCtrl* field, bool readOnly);
    // A field narrower than the page's fields (device-independent pixels), where a row holds more
    // figures than the others: it pads its text less, so that the figures still show whole.
    void MakeNarrow(VtTextCtrl* field, int width);
    // The unit label of a labelled number row shows this unit instead of its detail's (one of
    // the same measure: "BV/h" for "1/h", "g/l SBA" for "g/l"); the value is not converted.
    void ShowUnitAs(VtTextCtrl* field, const wxString& isoUnit);
    // The number fields of `detail` made from now on show its value in another unit of the same
    // quantity, in that unit's display unit: `perDetailUnit` of `isoUnit` make one of the detail's
    // own unit (a silica held in mg/l shown in ppb: 1000). Entries and limits are converted with
    // it, the detail keeps its unit.
    void ShowDetailInUnit(const wxString& detail, const wxString& isoUnit, double perDetailUnit);
    wxStaticText* AddUnit(wxWindow* parent, wxSizer* grid, const wxString& isoUnit)
    {
        return AddUnitLabel(parent, grid, isoUnit);
    }
    // Columns of read-only texts (steps, processes, resins): a cell shows a detail's text, or a
    // fixed text where the detail is empty (translated where asked), shown again with the values;
    // a text longer than the column wraps onto up to three lines. The columns are as wide as
    // MeasureTextColumn found the longest of the texts they will show, at least 110 pixels.
    wxTextCtrl* AddTextCell(wxWindow* parent, wxSizer* sizer, const wxString& detail, int step, int filter,
                            int compartment, int component, const wxString& fixed = wxString(),
                            bool translate = false);
    void MeasureTextColumn(const std::vector<wxString>& texts);
    // The first cells of a row of columns: its label, then its unit (or nothing) and a box for the
    // fields, which it returns.
    wxBoxSizer* BeginRow(wxWindow* parent, wxSizer* grid, const wxString& label, const wxString& isoUnit);
    // A read-only text showing a detail's text (translated where asked).
    wxTextCtrl* AddTextField(wxWindow* parent, wxSizer* sizer, DetailData* detail, bool translate = false);
    // A labelled value given in one of several units, chosen beside it (the unit's text kept in
    // `unitDetail`); the value stays in the chosen unit whatever the unit system. Field and choice
    // are named after their details.
    // A line of a module panel made of the shared row (an InputCombination<double>) in `grid`: the
    // label with the page's label suffix at the right of its cell, the number field named after
    // its detail, and the unit label of `unitKey`. The limits are in the unit key's own unit (a
    // negative minimum or a maximum of 0 sets none); a typed value outside them is refused with
    // a message. The line reports its edits to this page, tells the status bar what it takes and
    // is translated and expressed in the unit system with the page; with `showWithValues` it also
    // shows its detail again whenever the page shows its values. Labels longer than `wrapWidth`
    // (device-independent pixels, 0: none) break. Null where the project lacks the detail.
    InputCombination<double>* AddInputLine(wxWindow* parent, wxSizer* grid, const wxString& label,
                                           const wxString& detail, int step, const wxString& unitKey,
                                           double minimum, double maximum, bool showWithValues,
                                           int wrapWidth = 0);
    // A labelled choice of (id, English text) entries bound to a detail that keeps the chosen
    // entry's text (a VtStaticText with the page's label suffix and a vtChoice named after the
    // detail), placed into `grid` with the given settings. The choice shows its entries
    // translated, shows the detail again with the page's values, and an edit in it runs the
    // page's field update. Null where the project lacks the detail.
    vtChoice* AddChoiceLine(wxWindow* parent, wxSizer* grid, const wxString& label, const wxString& detail,
                            int step, const vtChoice::Entries& entries, const wxSize& size,
                            const wxSizerFlags& labelFlags, const wxSizerFlags& choiceFlags);
    InputCombinationUnitChoice* AddValueWithUnitChoice(wxWindow* parent, wxSizer* grid, int id, const wxString& label,
                                                       const wxString& valueDetail, const wxString& unitDetail,
                                                       int step, int filter, int compartment, int component,
                                                       const std::vector<wxString>& units);
    // A step component's switch ("stepcomp/...") names its component.
    wxCheckBox* AddCheck(wxWindow* parent, wxSizer* sizer, const wxString& label, const wxString& detail,
                         int step = -1, int component = -1)
    {
        return AddCheckAt(parent, sizer, label, detail, step, -1, component);
    }
    wxCheckBox* AddCheckAt(wxWindow* parent, wxSizer* sizer, const wxString& label, const wxString& detail, int step,
                           int filter, int component, int id = wxID_ANY, long style = 0);
    // A switch that is itself bound to its detail: it stores the flag when toggled (and the page
    // recalculates), shows the detail again with the page's other fields and translates itself
    // with them. Placed with `flags` and no border.
    VtCheckBox* AddDetailCheck(wxWindow* parent, wxSizer* sizer, const wxString& label, const wxString& detail,
                               int step, int filter, int compartment, int component, int flags);
    // A step's switch with a window id and style of its own.
    wxCheckBox* AddStepCheck(wxWindow* parent, wxSizer* sizer, const wxString& label, const wxString& detail, int step,
                             int id, long style = 0)
    {
        return AddCheckAt(parent, sizer, label, detail, step, -1, -1, id, style);
    }
    // A choice of texts stored in a detail: (stored value, English label) per entry.
    wxChoice* AddTextChoice(wxWindow* parent, wxSizer* grid, const wxString& label, const wxString& detail, int step,
                            int filter, int compartment, int component,
                            const std::vector<std::pair<wxString, wxString>>& entries);
    void ShowChoices();
    // Replaces the entries of a choice made by AddTextChoice (the list may depend on other inputs).
    void SetTextChoiceEntries(wxChoice* choice, const std::vector<std::pair<wxString, wxString>>& entries);
    // Widens a choice of AddTextChoice beyond the page's width to hold its longest entry.
    bool FitChoice(wxChoice* choice);
    // A module panel inside this page: it follows the page's units, language and display, and
    // an edit in it shows this page's values again.
    void AddSubPanel(ModulePanelBase* panel);
    void RemoveSubPanel(ModulePanelBase* panel);
    // The bold form of the font a label just made shows. The labels made on one window show that
    // window's font, so it is taken once per window: a label without a font of its own asks the
    // theme for it every time.
    wxFont BoldFontOf(wxStaticText* label);
    // Gives a window a text unless it shows that text already: setting a label drops the size the
    // toolkit keeps for it, so an unchanged label would be measured again for nothing.
    static void ShowText(wxWindow* window, const wxString& text);
    wxStaticText* AddText(wxWindow* parent, wxSizer* sizer, const wxString& english,
                          int flags = wxALIGN_CENTER_VERTICAL);
    // A window whose label is the translation of `english`, again after a language switch.
    void AddTranslated(wxWindow* window, const wxString& english) { m_labels.emplace_back(window, english); }
    // A window made with a translated label (a switch of AddCheckAt) keeps the label it was made
    // with when the language changes, while the page's other labels are translated again.
    void KeepLabel(wxWindow* window);
    // The labels of a grid wider than `width` (device-independent pixels) break into lines, also
    // after a language switch, so that the page fits beside the project tree.
    void WrapLabels(wxSizer* grid, int width);
    // The long labels made into `grid` from now on (AddText, the labels of the rows), until the
    // page breaks the grid's labels with WrapLabels(grid, width), are made showing the lines
    // WrapLabels would give them: measured once, for their lines.
    void WrapLabelsOfRows(wxSizer* grid, int width);
    wxFlexGridSizer* NewGrid(int columns = 3);
    wxStaticBoxSizer* NewBox(wxWindow* parent, const wxString& english, int orientation = wxVERTICAL);
    void AddMessageArea(wxWindow* parent, wxSizer* sizer, int border = 6);
    // A window on the page (sunken unless `frameBorder` says otherwise) that scrolls a pixel at a
    // time in both directions, holding one panel `border` pixels inside its edges (taking the
    // window's spare height with a proportion of 1): the panel the page's controls are built on,
    // so that they scroll as a whole while the messages stay below. Returns the panel; `frame` is
    // the window.
    wxPanel* NewScrolledFrame(wxScrolledWindow*& frame, int proportion = 0, int border = 3,
                              long frameBorder = wxBORDER_SUNKEN);

    // Detail lookup that never throws for an index the project does not have; water details by
    // the liquid's number.
    DetailData* Find(const wxString& detail, int step = -1, int filter = -1, int compartment = -1,
                     int component = -1) const;
    // Reports a detail the page needs but the project lacks (once per name) and goes on.
    void ReportMissing(const wxString& detail);
    // A catalogue setting the page needs is missing: the page names it among its messages.
    void NoteMissingSetting(const wxString& name);
    // An empty chemical, or one not offered (a cation regenerant after the feed became an organic
    // load), takes the first one offered: the calculation could not use it and a choice could not
    // show it.
    void TakeOfferedChemical(const wxString& key, const std::vector<std::string>& offered);

    // New limits of a field, in the detail's own (ISO) unit: an input keeps its entries within
    // them, a result outside them is shown in the out-of-range colour.
    void SetFieldLimits(VtTextCtrl* field, double isoMin, double isoMax);
    // An input emptied and entered takes this value (in the detail's own unit) instead of being
    // refused as no number.
    void SetEmptiedValue(VtTextCtrl* field, double isoValue);
    // The module's catalogue setting `name` for a process (falling back to the one for every
    // process) and a regenerant. A missing setting is named among the page's messages and gives
    // nothing; SettingRange then gives 0 to 1e9.
    // A resin names the resin the setting is kept for ("-": every resin).
    std::optional<SettingLimits> ReadSetting(const wxString& name, const wxString& process = "-",
                                             const wxString& regenerant = "-", const wxString& resin = "-");
    SettingLimits SettingRange(const wxString& name, const wxString& process = "-", const wxString& regenerant = "-",
                               const wxString& resin = "-");
    // A field limited by the range of a catalogue setting (see ReadSetting; a missing one leaves
    // the field's limits as they are): an input keeps its entries within it as the page's style
    // says, a result outside it is coloured, its range flag goes into the project with the next
    // display, and the limits follow the unit system. Pages call it where their limits may
    // change (DoUpdateValidators). False where the setting is missing.
    bool LimitBySetting(VtTextCtrl* field, const wxString& name, const wxString& process = "-",
                        const wxString& regenerant = "-", const wxString& resin = "-");
    // A field limited by the values of catalogue settings (not their ranges): from the value of
    // `lowest` (empty: from 0) to the value of `highest` (empty: no maximum). A missing setting is
    // named and leaves that end open. False where one is missing.
    bool LimitBySettingValues(VtTextCtrl* field, const wxString& lowest, const wxString& highest,
                              const wxString& process = "-", const wxString& resin = "-");
    // Moves the limits (ISO units) of the field bound to `detail` at a position; the validator
    // follows at once, a value typed outside them is refused on Enter.
    void SetFieldLimits(const wxString& detail, int position, double isoMin, double isoMax);
    // Lets a shown-only field mark a value outside [minimum, maximum] (display units) the next
    // time the values are shown; the value itself is left alone.
    void MarkOutside(VtTextCtrl* control, double minimum, double maximum);
    // Shows a shown-only field in significant digits, marking a value below zero.
    void ShowSignificant(VtTextCtrl* control, int digits);
    // Shows a note of the page above the calculation's messages (empty: none).
    void SetPageNote(const wxString& note);

    // While set, shown-only fields made by AddCell and AddNumber keep a binding that takes their
    // value back into the project (it can only be the value shown, so it changes nothing).
    bool m_bindShownFields = false;
    // With m_bindShownFields: false takes the shown value back without reporting it as a change,
    // so that writing it neither sets the project's status back nor marks the project changed.
    bool m_shownFieldsReportChange = true;
    // While set, shown-only fields made by AddCell and AddNumber report the Enter key (a page
    // that lets such a field take an entry at times binds its own handler to it while it may).
    bool m_shownFieldsReportEnter = false;

    // While set, the bindings of the number fields made are held back; BindHeldFieldsByPosition
    // then lists them position by position (see there), BindHeldInputsFirst the inputs before
    // the shown-only fields, BindHeldInRankOrder by the rank the page gives each field's detail
    // and position (each in the order made), and each ends the holding.
    bool m_holdBindings = false;
    void BindHeldFieldsByPosition();
    void BindHeldInputsFirst();
    void BindHeldInRankOrder(const std::function<int(const wxString& detail, int position)>& rank);
    // Lists a binding on the page, or holds it back while m_holdBindings is set.
    void Register(std::unique_ptr<TransferDetailBase> binding, const wxString& detail, int position, bool input);

    // The field whose Enter is being taken (while its entry reaches the project and the page's
    // calculation runs); null otherwise.
    VtTextCtrl* EnteredField() const { return m_enteredField; }
    // Whether an Enter in `field` states the value it shows even where it changes nothing (a
    // capacity given by hand). On a page whose Enter takes only changed inputs such an Enter is
    // calculated all the same; the value stated alone leaves the project status where it stands,
    // which only a changed input of another field sets back to the page's.
    virtual bool EnterStatesValue(const VtTextCtrl* field) const { (void)field; return false; }

    // Runs the calculation; a failure is reported with its reason and the page stays. True when
    // it calculated.
    bool Recalculate();
    // Shows every field again from the details.
    void Refresh() { DoTransferDetailsToWindows(); }
    template <typename F> void Guarded(const char* where, F&& work) { gui_utils::GuardHandler(where, work); }

    long GetPanelProjectStatus() const override { return m_status; }
    void DoResetProjectStatus() override;
    void DoResetMessages() override { ClearMessages(); }
    void DoSetTransferDetails() override {}
    void DoSetValidators() override {}
    void DoBindEvents() override {}
    void DoPrepare() override {}
    void DoUpdateUnits() override;
    void DoLocalize() override;
    void DoUpdateValues() override;
    void DoTransferDetailsToWindows() override;
    void DoConnectVtTextCtrlsToStatusbar() override;
    void DoSendVisualizeMessageEvent() override;

    long m_status = 0;
    int m_group = -1;
    DetailPageStyle m_style;
    // The project needed its first-time defaults when the page opened (Project::NeedsInitialization
    // as it was before the page raised the status to its own level, which raises the highest
    // status with it).
    bool m_firstOpening = false;
    // Rows of the row table whose details the project lacks; their fields are not shown and the
    // page names them.
    std::vector<wxString> m_missingRows;
    // Width of the text columns (see AddTextCell).
    int m_textWidth = 110;

private:
    DetailPageModule m_module;
    std::map<wxWindow*, std::pair<wxWeakRef<wxWindow>, wxFont>> m_boldFonts; // by the labels' window
    std::vector<int> m_groups;
    std::vector<PositionGroup> m_positionGroups;
    std::vector<DetailSection> m_sections;
    bool m_rowTable = false;
    std::vector<std::unique_ptr<DataCombination<double>>> m_rows;
    // The rows limited by their detail's range, with the upper limit of a detail that has none.
    struct RangedRow
    {
        DataCombination<double>* row;
        const DetailData* detail;
        double maximum;
    };
    std::vector<RangedRow> m_ranged;
    struct TextCell
    {
        wxTextCtrl* control = nullptr;
        wxString detail; // empty: a fixed text
        int step = -1, filter = -1, compartment = -1, component = -1;
        wxString fixed;
        bool translate = false;
    };
    std::vector<TextCell> m_textCells;

    NumberField* MakeField(wxWindow* parent, const wxString& detail, int step, int filter, int compartment,
                           int component, bool input, int precision, double isoMin, double isoMax, int position,
                           int validatorFlags, VtTextCtrlFormat format, int id = wxID_ANY, bool enabled = true);
    // The place of a missing detail: a stand-in that keeps the field empty, or null where the
    // style reports it.
    DetailData* Missing(const wxString& detail, const char* type, const char* value);
    int InputFlags(double isoMax) const;
    // A long label of a grid whose labels are made broken (see WrapLabelsOfRows), made showing
    // its lines; null where the label is made as any other.
    wxStaticText* MakeWrappedLabel(wxWindow* parent, wxSizer* grid, const wxString& shown, long style);
    struct HeldBinding
    {
        wxString detail;
        int position;
        bool input;
        std::unique_ptr<TransferDetailBase> binding;
    };
    std::vector<HeldBinding> m_heldBindings;
    void ListHeldBindings();
    void OnNumberEnter(NumberField& field, wxCommandEvent& event);
    void TakeEnteredInputs();
    bool ShowsValue(const NumberField& field) const;

    // A number field's value in the display unit system from its detail's own (ISO) unit.
    double ShownFromIso(const NumberField& field, const std::string& system, double iso) const;

    std::deque<NumberField> m_numbers;
    std::map<wxString, std::pair<wxString, double>> m_shownUnits;
    std::set<const VtTextCtrl*> m_emptiedTaken; // inputs an emptied text gives a value
    std::deque<BoolField> m_bools;
    std::deque<TextField> m_texts;
    std::deque<long> m_integers;
    std::deque<DetailData> m_missing;
    std::vector<wxString> m_missingNames;
    std::vector<wxString> m_missingSettings;
    std::vector<wxString> m_reported;
    std::vector<std::pair<wxSizer*, int>> m_wrapped;
    std::pair<wxSizer*, int> m_rowsWrapped{nullptr, 0}; // see WrapLabelsOfRows
    std::vector<std::unique_ptr<InputCombinationUnitChoice>> m_unitChoices;
    std::vector<std::unique_ptr<DataBaseCombination>> m_lines; // made by AddInputLine
    struct TextChoice
    {
        wxChoice* control;
        wxString detail;
        int step, filter, compartment, component;
        std::vector<std::pair<wxString, wxString>> entries;
    };
    std::vector<TextChoice> m_choices;
    std::vector<std::pair<wxWindow*, wxString>> m_labels;
    std::set<const wxWindow*> m_rowLabels; // labels that take the style's label suffix
    std::vector<std::pair<wxStaticBox*, wxString>> m_boxes;
    std::vector<std::pair<wxStaticText*, wxString>> m_units;
    std::vector<ModulePanelBase*> m_subPanels;
    bool m_subPanelEventBound = false;
    wxStaticText* m_messages = nullptr;
    wxString m_calculationError;
    VtTextCtrl* m_enteredField = nullptr;
    wxString m_pageNote;
};

// A module page where the project window expects a plain page: forwards units, language, values
// and the what-if analysis to the page inside. The check before leaving is the window's own
// validation, which validates the page inside as one of its child windows.
class DetailPageWrapper : public VtPanel
{
public:
    explicit DetailPageWrapper(wxWindow* parent, long style = 0);
    void SetPage(ModulePanelBase* page);
    ModulePanelBase* GetPage() const { return m_page; }
    void UpdateUnits(bool showValues) override;
    void Localize() override;
    void TransferDetailsToWindow() override;
    void SetStatusBar(wxStatusBar* statusBar) override;
    // A what-if table set on the wrapper is its own analysis; otherwise the page inside answers.
    bool HasWhatIf() override { return m_whatIfTable != nullptr || (m_page && m_page->HasWhatIf()); }
    void ShowWhatIf() override;
    // The what-if table this page offers (none by default), the help the dialog offers and the
    // text that leads the error-level log line of an analysis that fails (nothing else is
    // shown then: the page and the project stay as they are). The text is given untranslated:
    // it is translated when the failure is logged, in the language then chosen.
    void SetWhatIfTable(const char* table, const VTHelpFileProvider* help, const wxString& failureText)
    {
        m_whatIfTable = table;
        m_help = help;
        m_whatIfFailureText = failureText;
    }

    // The page `make` builds inside a new wrapper of the window style given; the page's status is
    // raised to its own where the project's is lower. A page that cannot be built leaves nothing
    // half-made behind: the wrapper goes and the exception goes on.
    static DetailPageWrapper* Wrap(wxWindow* parent, const std::function<ModulePanelBase*(DetailPageWrapper*)>& make,
                                   long style = 0);
    // ... a page of class Page, built as Page(project, wrapper, args...).
    template <typename Page, typename P, typename... A> static DetailPageWrapper* Wrap(wxWindow* parent, P* project, A&&... args)
    {
        return Wrap(parent, [&](DetailPageWrapper* wrapper) -> ModulePanelBase* {
            return new Page(project, wrapper, std::forward<A>(args)...);
        });
    }

private:
    ModulePanelBase* m_page = nullptr;
    const char* m_whatIfTable = nullptr;
    const VTHelpFileProvider* m_help = nullptr;
    wxString m_whatIfFailureText;
};
