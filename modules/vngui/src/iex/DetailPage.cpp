/*
 * Builds a page of project details from a module's callbacks and style, and keeps its fields in
 * step with the project. Controls are laid out once, as sections of rows, tables of positions or
 * columns of texts, and each is recorded in a member list. Later transfers, unit switches and
 * language switches walk those lists, so a control that is not recorded is not refreshed by them.
 * A recalculation changes project data, a transfer then brings it into the fields, and remarks on
 * failures and absent values gather in the message area.
 */
#include <vngui/controls/FieldText.h>
#include <vngui/controls/VtStaticText.h>
#include <vngui/controls/LabelWrap.h>
#include <vngui/iex/DetailPage.h>
#include "DetailPageUnitLabel.h"

#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/detail/InputCombinationUnitChoice.h>
#include <vngui/controls/Validator.h>
#include <vngui/panels/WhatIfDialog.h>
#include <vngui/panels/WhatIfGridPairLoader.h>

#include <vnproject/Project.h>
#include <vnproject/Settings.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/intl.h>
#include <wx/statbox.h>
#include <wx/valgen.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

using namespace detail_page;

namespace
{
// Decides by prefix which project lookup Find() uses. The match is case-sensitive and includes the
// slash, so "liquid/x" qualifies and "liquids" does not.
bool IsWaterDetail(const wxString& name)
{
    return name.StartsWith("liquid/") || name.StartsWith("summary/");
}
} // namespace

namespace
{
// Whether the project needs its first-time defaults once a page of the given level has raised
// its status to that level (the page's opening raises the highest status too, so the question
// is asked before).
bool NeedsInitializationAt(const Project* project, long status)
{
    if (!project)
        return false;
    const long high = project->GetHighStatus();
    // A highest status of 0 means yes at once. Otherwise the highest status must lie below the
    // level the page will raise it to: with a highest status of 2, a current status of 1 and a
    // page level of 3, 2 < 3 gives true; with a highest status of 3 it gives false.
    return high == 0 || high < std::max(project->GetStatus(), status);
}
} // namespace

// Gives a caller the same answer the constructors store in m_firstOpening, without needing a page
// object's state. It has to be asked before the status is raised, or the answer turns to false.
bool DetailPage::IsFirstOpening(const Project* project, long status)
{
    return NeedsInitializationAt(project, status);
}

// m_firstOpening is computed from m_status, and members are initialised in the order of their
// declaration, so m_status has to stay declared before m_firstOpening.
DetailPage::DetailPage(Project* project, wxWindow* parent, long status, DetailPageStyle style, int group)
    : ModulePanelBase(project, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wxPanelNameStr),
      m_status(status), m_group(group), m_style(style), m_firstOpening(NeedsInitializationAt(project, m_status))
{
}

DetailPage::DetailPage(Project* project, wxWindow* parent, long status, const DetailPageModule& module, int group)
    : DetailPage(project, parent, status, module, group, wxDefaultSize, wxTAB_TRAVERSAL)
{
}

// The status argument is only a proposal when the module has a pageStatus callback: its result
// becomes m_status, and the first-opening test uses that result, not the argument. The style
// argument holds window flags, while the page's own behaviour comes from module.style.
DetailPage::DetailPage(Project* project, wxWindow* parent, long status, const DetailPageModule& module, int group,
                       const wxSize& size, long style)
    : ModulePanelBase(project, parent, wxID_ANY, wxDefaultPosition, size, style, wxPanelNameStr),
      m_status(module.pageStatus ? module.pageStatus(project, status) : status), m_group(group),
      m_style(module.style), m_firstOpening(NeedsInitializationAt(project, m_status)), m_module(module)
{
}

// The single group is set to -1, meaning none, so ShownGroups() answers from the list alone. An
// empty list therefore leaves the page with no group at all.
DetailPage::DetailPage(Project* project, wxWindow* parent, long status, const DetailPageModule& module,
                       std::vector<int> groups)
    : DetailPage(project, parent, status, module, -1)
{
    m_groups = std::move(groups);
}

DetailPage::DetailPage(Project* project, wxWindow* parent, long status, const DetailPageModule& module, int group,
                       std::vector<DetailSection> sections)
    : DetailPage(project, parent, status, module, group)
{
    m_sections = std::move(sections);
    // Makes DoLocalize() localize the rows once more after the transfer and lay the page out
    // again.
    m_rowTable = true;
}

// ---- the module's part ------------------------------------------------------------------------

void DetailPage::Calculate() { GetProject()->CalculateDesign(); }

// Single way into the calculation for Recalculate(). With designOnRecalculate set, the project's
// design calculation is run directly and Calculate() is passed over. Exceptions are let through,
// since Recalculate() turns them into the page's chosen kind of report.
void DetailPage::RunCalculation()
{
    if (m_module.designOnRecalculate)
        GetProject()->CalculateDesign();
    else
        Calculate();
}

// A list of groups wins over the single group. Group 0 is a valid group; only a negative number
// yields an empty list.
std::vector<int> DetailPage::ShownGroups() const
{
    if (!m_groups.empty())
        return m_groups;
    return m_group >= 0 ? std::vector<int>{m_group} : std::vector<int>();
}

std::vector<std::string> DetailPage::MessagesOfGroup(int group) const
{
    return m_module.messagesOfGroup ? m_module.messagesOfGroup(GetProject(), group) : std::vector<std::string>();
}

// A module's messages callback replaces the collection group by group and receives all shown
// groups in one call. Without it the texts are joined in group order and repeats are kept, so a
// text found in two groups appears twice.
std::vector<std::string> DetailPage::ActiveMessages() const
{
    if (m_module.messages)
        return m_module.messages(GetProject(), ShownGroups());
    std::vector<std::string> texts;
    for (int group : ShownGroups())
        for (const std::string& t : MessagesOfGroup(group))
            texts.push_back(t);
    return texts;
}

void DetailPage::ClearMessages()
{
    if (m_module.clearMessages)
        m_module.clearMessages(GetProject(), m_group);
}

std::vector<wxString> DetailPage::LeadingRemarks() const
{
    return m_module.leadingRemarks ? m_module.leadingRemarks(GetProject()) : std::vector<wxString>();
}

std::vector<wxString> DetailPage::TrailingRemarks() const
{
    // The page's messages stand in the project window's list only: the area holds what the page
    // alone knows.
    std::vector<wxString> lines;
    if (m_module.trailingRemarks)
        for (const wxString& remark : m_module.trailingRemarks(GetProject()))
            lines.push_back(remark);
    // These are the rows AddRow() left out for want of a usable detail. The fields named in
    // m_missingNames are a different case: they exist but stay empty, and
    // DoSendVisualizeMessageEvent() lists them.
    for (const wxString& name : m_missingRows)
        lines.push_back(wxString::Format(wxGetTranslation("The project has no value %s; its field is not shown."), name));
    return lines;
}

VtTextCtrl* DetailPage::AddPartNumber(wxSizer* grid, const wxString& label, const wxString& key, bool input,
                                      int precision, double isoMin, double isoMax)
{
    // All four indices are 0 when the module has no indicesOfKey, unlike IndicesOf(), where -1
    // stands for a level that does not apply.
    int step = 0, filter = 0, compartment = 0, component = 0;
    if (m_module.indicesOfKey)
        m_module.indicesOfKey(key, step, filter, compartment, component);
    return AddNumber(this, grid, label, key, step, filter, compartment, component, input, precision, isoMin, isoMax);
}

// Without an arrangementType callback the answer is false for every kind.
bool DetailPage::IsKind(const char* kind) const
{
    return m_module.arrangementType && m_module.arrangementType(GetProject()) == kind;
}

// ---- tables of positions ----------------------------------------------------------------------

std::vector<int> DetailPage::Positions() const
{
    std::vector<int> positions;
    // The titles set the range: a position without an entry in positionTitles is not even asked
    // for. Without a hasPosition callback the result is empty.
    for (int p = 0; p < static_cast<int>(m_module.positionTitles.size()); ++p)
        if (HasPosition(p))
            positions.push_back(p);
    return positions;
}

bool DetailPage::HasPosition(int position) const
{
    return m_module.hasPosition && m_module.hasPosition(GetProject(), position);
}

void DetailPage::IndicesOf(int position, DetailLevel level, int& step, int& filter, int& compartment,
                           int& component) const
{
    // Resetting to -1 first matters because callers read a negative step as "no field here". A
    // module without the callback, or one that leaves an index alone, thus yields -1 and not a
    // leftover value.
    step = filter = compartment = component = -1;
    if (m_module.indicesOf)
        m_module.indicesOf(GetProject(), position, level, step, filter, compartment, component);
}

wxString DetailPage::PositionTitle(int position) const
{
    return position >= 0 && position < static_cast<int>(m_module.positionTitles.size())
               ? m_module.positionTitles[static_cast<std::size_t>(position)]
               : wxString();
}

void DetailPage::AddPositionHeader(wxWindow* parent, wxFlexGridSizer* grid, const std::vector<int>& columns)
{
    // The two spacers fill the label and unit columns, so that the first title stands above the
    // first position's cells.
    grid->AddSpacer(1);
    grid->AddSpacer(1);
    for (int p : columns)
    {
        // Made in its bold font and given its text once it stands on its window: styled and
        // measured once, in that font.
        wxStaticText* title = NewStaticTextInFont(parent, wxID_STATIC, VtStaticText::BoldFontOn(*parent));
        title->SetLabel(wxGetTranslation(PositionTitle(p)));
        AddTranslated(title, PositionTitle(p));
        grid->Add(title, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 3);
    }
}

// Has to agree with the number of items a row puts into the grid, or later rows shift sideways.
// Without groups, three positions need 2 + 3 = 5 columns. With three groups it is 2 + 6 - 1 = 7:
// label, unit, three cells and the two gaps between them.
int DetailPage::PositionGridColumns(const std::vector<int>& columns) const
{
    if (m_positionGroups.empty())
        return 2 + static_cast<int>(columns.size());
    return 2 + 2 * static_cast<int>(m_positionGroups.size()) - 1;
}

// Puts one item into the grid for each group and one gap between neighbours, which is the count
// PositionGridColumns() reckons with. The fill callback may leave its cell empty, but the grid
// still gets an item for it.
void DetailPage::AddGroupCells(wxFlexGridSizer* grid,
                               const std::function<void(const PositionGroup&, wxSizer* cell)>& fill)
{
    for (std::size_t g = 0; g < m_positionGroups.size(); ++g)
    {
        if (g > 0)
            grid->Add(FromDIP(5), FromDIP(5), 0, wxALIGN_CENTER);
        auto* cell = new wxBoxSizer(wxHORIZONTAL);
        fill(m_positionGroups[g], cell);
        if (cell->IsEmpty())
        {
            // The sizer has not been handed to the grid yet, so nothing else owns it and it must
            // be deleted here. The spacer takes its place and keeps the following cells in their
            // columns.
            delete cell;
            grid->Add(FromDIP(5), FromDIP(5), 0, wxALIGN_CENTER);
        }
        else
            grid->Add(cell, 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(3));
    }
}

// Runs fill for each position and keeps the columns aligned. Without groups, fill writes straight
// into the grid and must add exactly one item when it returns true; false gets a spacer. With
// groups, several positions share one cell, and a position of the group that is not among the
// columns is skipped without keeping room.
void DetailPage::AddPositionCells(wxFlexGridSizer* grid, const std::vector<int>& columns,
                                  const std::function<bool(int position, wxSizer* cell)>& fill)
{
    if (m_positionGroups.empty())
    {
        for (int p : columns)
            if (!fill(p, grid))
                grid->AddSpacer(1);
        return;
    }
    AddGroupCells(grid, [&](const PositionGroup& group, wxSizer* cell) {
        // While this stays false the cell holds nothing but spacers. They are cleared at the end,
        // and AddGroupCells() then finds an empty sizer and swaps it for a small gap.
        bool any = false;
        for (int p : group.positions)
        {
            if (std::find(columns.begin(), columns.end(), p) == columns.end())
                continue;
            // Counting the items detects a fill that returns true but adds nothing, which is
            // treated like false. It also guarantees that the last item read below is the field
            // just added, whose minimum width is then set to the column width.
            const std::size_t before = cell->GetItemCount();
            if (!fill(p, cell) || cell->GetItemCount() == before)
            {
                // The place of the field (its border included) stays empty.
                cell->Add(m_textWidth + 4, 1);
                continue;
            }
            any = true;
            if (wxWindow* field = cell->GetItem(cell->GetItemCount() - 1)->GetWindow())
                field->SetMinSize(wxSize(m_textWidth, -1));
        }
        // A cell of no field at all is a spacer.
        if (!any)
            cell->Clear(true);
    });
}

// Works in two passes. The first finds each position's detail, because the unit label must enter
// the grid before the cells and the unit is known only from the details. The second builds the
// cells from what was found. With an include test, a row without a matching position adds nothing,
// so the grid stays aligned.
void DetailPage::AddPositionRow(wxWindow* parent, wxFlexGridSizer* grid, const std::vector<int>& columns,
                                const wxString& label, const wxString& detail, DetailLevel level, bool input,
                                int precision, double isoMin, double isoMax, const std::function<bool(int)>& include,
                                VtTextCtrlFormat format, bool unitBesideLabel)
{
    // A row meant for some positions only is left out where the line has none of them.
    if (include && std::none_of(columns.begin(), columns.end(), include))
        return;
    // With the unit beside the label, both share this one sizer and take one grid column instead
    // of two, so the grid needs one column fewer than the usual label and unit pair.
    wxBoxSizer* head = nullptr;
    if (unitBesideLabel)
    {
        head = new wxBoxSizer(wxHORIZONTAL);
        AddText(parent, head, label);
        grid->Add(head, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    }
    else
        AddText(parent, grid, label);
    wxString unit;
    std::vector<const DetailData*> shown;
    std::vector<std::pair<int, DetailData*>> cells;
    for (int p : columns)
    {
        int s = -1, f = -1, c = -1, k = -1;
        IndicesOf(p, level, s, f, c, k);
        const bool wanted = !include || include(p);
        // A negative step means the position has no such detail. A negative filter rules it out
        // too, except at the Step and StepComponent levels, which are looked up without a filter.
        DetailData* d =
            (!wanted || s < 0 || (level != DetailLevel::Step && level != DetailLevel::StepComponent && f < 0))
                ? nullptr
                : Find(detail, s, f, c, k);
        // Two positions can lead to the same detail, for instance when both belong to step 1 and
        // the level is Step. Only the first gets the field; the second becomes an empty cell, so
        // one value is not editable in two places.
        if (d && std::find(shown.begin(), shown.end(), d) != shown.end())
            d = nullptr;
        if (d)
        {
            shown.push_back(d);
            // The last detail shown sets the unit for the whole row, so the positions of a row
            // should share one unit. With no detail shown the unit stays empty.
            unit = d->GetUnit();
        }
        cells.emplace_back(p, d);
    }
    if (!head)
        AddUnitLabel(parent, grid, unit);
    else if (!unit.empty())
        AddUnitLabel(parent, head, unit);
    // AddPositionCells() calls this before it returns, so capturing the local lists by reference
    // holds. The indices are asked for again because cells keeps only the detail, while AddCell()
    // takes the name and indices.
    AddPositionCells(grid, columns, [&](int p, wxSizer* cell) {
        const auto found = std::find_if(cells.begin(), cells.end(), [p](const auto& c) { return c.first == p; });
        if (found == cells.end() || !found->second)
            return false;
        int s = -1, f = -1, c = -1, k = -1;
        IndicesOf(p, level, s, f, c, k);
        AddCell(parent, cell, detail, s, f, c, k, input, precision, isoMin, isoMax, p, -1, format);
        return true;
    });
}

// Text counterpart of AddPositionRow(), with an empty unit column. It differs in three ways: the
// label stays even if include accepts no position, a detail shared by two positions is shown
// twice, and a negative filter does not rule a position out.
void DetailPage::AddPositionTextRow(wxWindow* parent, wxFlexGridSizer* grid, const std::vector<int>& columns,
                                    const wxString& label, const wxString& detail, DetailLevel level,
                                    const std::function<bool(int)>& include)
{
    AddText(parent, grid, label);
    grid->AddSpacer(1);
    AddPositionCells(grid, columns, [&](int p, wxSizer* cell) {
        int s = -1, f = -1, c = -1, k = -1;
        IndicesOf(p, level, s, f, c, k);
        DetailData* d = s < 0 || (include && !include(p)) ? nullptr : Find(detail, s, f, c, k);
        if (d)
            AddTextField(parent, cell, d);
        return d != nullptr;
    });
}

// ---- columns of texts -------------------------------------------------------------------------

wxTextCtrl* DetailPage::AddTextCell(wxWindow* parent, wxSizer* sizer, const wxString& detail, int step, int filter,
                                    int compartment, int component, const wxString& fixed, bool translate)
{
    // A text longer than the column (a process description) wraps onto a second line.
    const wxString shown = translate ? wxGetTranslation(fixed) : fixed;
    // The lower bound of 1 keeps the division below from dividing by zero or a negative number
    // when the column width has not been measured or is very narrow.
    const int room = std::max(1, m_textWidth - FromDIP(36));
    // Estimates the lines from the text's width, at most three. At 100% scaling and a column of
    // 110, room is 74: a text 60 wide gives 0 + 1 = 1 line, one 150 wide gives 2 + 1 = 3. The
    // estimate uses the fixed text, not the value of a detail that may later replace it.
    const int lines = std::min(3, GetTextExtent(shown).x / room + 1);
    const bool wrap = lines > 1;
    const int height = wrap ? lines * (GetCharHeight() + FromDIP(2)) + FromDIP(14) : -1;
    auto* text = new wxTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, wxSize(m_textWidth, height),
                                wxTE_READONLY | m_style.textCellStyle |
                                    (wrap ? wxTE_MULTILINE | wxTE_NO_VSCROLL | wxTE_WORDWRAP : 0));
    text->SetBackgroundColour(vt_colours::ReadOnly());
    sizer->Add(text, 0, wxALL | wxALIGN_CENTER_VERTICAL, 2);
    // The control is created empty. This record is what lets DoTransferDetailsToWindows() fill it,
    // with the detail's value if one is found and the fixed text otherwise.
    m_textCells.push_back({text, detail, step, filter, compartment, component, fixed, translate});
    return text;
}

// Sets m_textWidth, which AddTextCell() and the grouped branch of AddPositionCells() read while
// building. It must run before them, since cells already built are not resized here.
void DetailPage::MeasureTextColumn(const std::vector<wxString>& texts)
{
    // Each text is measured as a text field needs it; the column's cells also keep the room
    // AddTextCell leaves beside a text on one line.
    m_textWidth = field_text::TextFieldWidth(this, texts, FromDIP(110));
    for (const wxString& text : texts)
        m_textWidth = std::max(m_textWidth, GetTextExtent(text).x + FromDIP(36));
}

// Adds three grid items (label, unit or spacer, cell sizer), so the grid must have three columns.
// The returned sizer belongs to the grid; the caller fills it but must not delete it.
wxBoxSizer* DetailPage::BeginRow(wxWindow* parent, wxSizer* grid, const wxString& label, const wxString& isoUnit)
{
    AddText(parent, grid, label, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    if (isoUnit.empty())
        grid->AddSpacer(5);
    else
        AddUnitLabel(parent, grid, isoUnit);
    auto* cells = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(cells, 0, wxALL, 0);
    return cells;
}

// ---- table of rows ----------------------------------------------------------------------------

void DetailPage::DoCreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    AddOwnControls(top);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* right = new wxBoxSizer(wxVERTICAL);
    for (std::size_t s = 0; s < m_sections.size(); ++s)
    {
        const DetailSection& section = m_sections[s];
        wxStaticBoxSizer* box = NewBox(this, section.title);
        wxFlexGridSizer* grid = NewGrid();
        // Rows are created as children of the static box, as wxWidgets recommends for controls
        // inside a wxStaticBoxSizer. A row without a usable detail adds nothing, so the grid
        // closes up.
        for (const DetailRow& row : section.rows)
            AddRow(row, box->GetStaticBox(), grid);
        // Sections alternate between the columns: 0, 2 and 4 go left, 1, 3 and 5 go right. Their
        // order in m_sections therefore decides the layout.
        box->Add(grid, 0, wxALL | wxEXPAND, 4);
        (s % 2 == 0 ? left : right)->Add(box, 0, wxALL | wxEXPAND, 6);
    }
    columns->Add(left, 0);
    columns->Add(right, 0);
    top->Add(columns, 0, wxEXPAND);
    AddOwnControlsBelow(top);
    if (m_style.messageArea)
        AddMessageArea(this, top, 8);
    SetSizer(top);
    for (auto& row : m_rows)
        row->UpdateUnit(GetUnitSystemDisplay().ToStdString());
    // Comes last because it fills the controls through the lists that the steps above have
    // populated.
    DoTransferDetailsToWindows();
}

// Builds one label, value and unit row and returns a pointer that m_rows owns. The result is null
// when the detail is missing, so a caller has to check it.
DataCombination<double>* DetailPage::AddRow(const DetailRow& row, wxWindow* parent, wxSizer* grid)
{
    DetailData* detail = nullptr;
    try
    {
        // A positive liquid number selects the liquid lookup, and the row's step, filter,
        // compartment and component are then ignored.
        detail = row.liquid > 0 ? GetProject()->FindLiquidDetail(row.detail, row.liquid)
                                : GetProject()->FindDetail(row.detail, row.step, row.filter, row.compartment,
                                                           row.component);
    }
    catch (const std::exception&)
    {
        detail = nullptr; // a level of the arrangement that is missing
    }
    // A detail of another type is treated like a missing one, because the combination built below
    // handles doubles only. TrailingRemarks() names the row to the user.
    if (!detail || detail->GetType() != "double")
    {
        m_missingRows.push_back(row.detail);
        return nullptr;
    }
    DataCombinationConfig c;
    c.parent = parent;
    c.sizer = grid;
    c.minimum = row.minimum;
    c.maximum = row.maximum;
    c.precision = row.precision;
    // A marked row takes the below-minimum or above-maximum colour outside its detail's range. An
    // input is not clamped: a typed value outside is refused, and a stored one is shown as the
    // project holds it, coloured.
    c.validatorFlags = Validator::TrimZeros | (row.input || row.marked ? Validator::MinCheck : 0) |
                       (row.marked ? Validator::MaxCheck : 0);
    if (row.marked)
    {
        // A marked row takes its limits from the detail and drops row.minimum. A detail with a
        // maximum of 50 and no minimum gives 0 to 50; without a maximum, row.maximum is the
        // fallback. DoTransferDetailsToWindows() applies the same rule, so the two must be changed
        // together.
        c.minimum = detail->HasMinValue() ? detail->GetMinValue() : 0.0;
        c.maximum = detail->HasMaxValue() ? detail->GetMaxValue() : row.maximum;
    }
    c.valueFieldSize = FromDIP(wxSize(90, -1));
    // Runs after all defaults are set and before the combination is built, so a row's adjust
    // callback can override any of them, limits included.
    if (row.adjust)
        row.adjust(c);
    // Numbered from 20001 by the rows built so far. A skipped row uses up no number, so an id
    // depends on which details the project has.
    const int id = 20000 + static_cast<int>(m_rows.size()) + 1;
    const wxString unit = detail->GetUnit();
    std::unique_ptr<DataCombination<double>> combination;
    // Only an input honours the row's own unit; an output takes the detail's unit.
    if (row.input)
        combination = std::make_unique<InputCombination<double>>(id, wxGetTranslation(row.label),
                                                                 row.unit ? wxString(row.unit) : unit, detail, c);
    else
        combination = std::make_unique<OutputCombination<double>>(id, wxGetTranslation(row.label), unit, detail, c);
    AddToDetailContainerWindows(combination.get());
    // The field reports to the window it sits in; the change rises to the page. An input names
    // its limits on the status bar from the moment it is built, as the number fields do.
    if (row.input)
    {
        BindControlToOnFieldUpdate(combination.get(), vtCHANGE_EVENT);
        if (m_style.fieldHelpOnStatusBar)
            ConnectControlToStatusBar(combination.get());
    }
    // Moving the pointer leaves the object where it is, so the registrations made above stay
    // valid. The local is empty afterwards, which is why the lines below go through m_rows.back().
    m_rows.push_back(std::move(combination));
    if (row.marked)
        m_ranged.push_back({m_rows.back().get(), detail, row.maximum});
    return m_rows.back().get();
}

// ---- details ----------------------------------------------------------------------------------

DetailData* DetailPage::Find(const wxString& detail, int step, int filter, int compartment, int component) const
{
    // For water details the step argument serves as the liquid number and the other indices are
    // ignored. Only std::out_of_range becomes null; any other exception reaches the caller.
    try
    {
        return IsWaterDetail(detail) ? GetProject()->FindLiquidDetail(detail, step)
                                     : GetProject()->FindDetail(detail, step, filter, compartment, component);
    }
    catch (const std::out_of_range&)
    {
        return nullptr;
    }
}

// Chooses how an absent detail is handled. If the style reports missing details, null is returned
// and the caller must cope with it. Otherwise a substitute is appended to m_missing, named by the
// part after the first slash ("a/b" gives "b"), and its address is returned. That address stays
// usable only while the container keeps its elements in place as it grows.
DetailData* DetailPage::Missing(const wxString& detail, const char* type, const char* value)
{
    if (m_style.reportMissingDetails)
        return nullptr;
    // A detail the project lacks (an older project, a catalogue row missing): the field stays
    // empty and disabled, the page names what is missing and stays usable.
    m_missing.emplace_back("missing", detail.AfterFirst('/'), type, "", value, 0L, value);
    m_missingNames.push_back(detail);
    return &m_missing.back();
}

void DetailPage::ReportMissing(const wxString& detail)
{
    // Each name is reported once in the page's lifetime, so repeated lookups do not repeat the
    // message.
    if (std::find(m_reported.begin(), m_reported.end(), detail) != m_reported.end())
        return;
    m_reported.push_back(detail);
    gui_utils::ReportHandlerError(
        "Page", wxString::Format(wxGetTranslation("The project has no value \"%s\" for this page."), detail));
}

void DetailPage::NoteMissingSetting(const wxString& name)
{
    if (std::find(m_missingSettings.begin(), m_missingSettings.end(), name) == m_missingSettings.end())
        m_missingSettings.push_back(name);
}

void DetailPage::TakeOfferedChemical(const wxString& key, const std::vector<std::string>& offered)
{
    DetailData* d = GetProject()->FindDetail(key, 1);
    // The project's value stays if it is among those offered, and also if nothing is offered.
    // Otherwise the first offered one replaces it, so the order of the list decides the default.
    // The comparison is on exact UTF-8 text.
    if (!d || offered.empty() ||
        std::find(offered.begin(), offered.end(), d->GetStringValue().utf8_string()) != offered.end())
        return;
    d->SetValue(wxString::FromUTF8(offered.front()));
    d->SetChanged(true);
}

// ---- life cycle -------------------------------------------------------------------------------

bool DetailPage::Recalculate()
{
    try
    {
        RunCalculation();
        // Reached only when the calculation has not thrown, so an earlier failure stays on the
        // page until a run succeeds.
        m_calculationError.clear();
        return true;
    }
    catch (const std::exception& e)
    {
        switch (m_style.calculationFailure)
        {
        case DetailPageStyle::Failure::Page:
            // The page shows why the design could not be calculated and stays usable, in the
            // user's language where the catalogue has the engine's text: kept as the engine
            // gave it and translated when shown, so that a language switch reaches it too.
            m_calculationError = wxString::FromUTF8(e.what());
            break;
        case DetailPageStyle::Failure::Log:
            GetProject()->Log(gui_utils::Translate("An exception occured").utf8_string() + ": " + e.what());
            break;
        default:
            gui_utils::ReportHandlerError("Calculation", wxGetTranslation(wxString::FromUTF8(e.what())));
            break;
        }
        return false;
    }
}

void DetailPage::DoResetProjectStatus()
{
    if (m_style.resetsStatus)
        GetProject()->SetStatus(m_status);
}

void DetailPage::DoUpdateValues() { Recalculate(); }

void DetailPage::DoTransferDetailsToWindows()
{
    // The project takes the row ranges from the catalogue with each calculation.
    for (const RangedRow& r : m_ranged)
        r.row->SetLimits(r.detail->HasMinValue() ? r.detail->GetMinValue() : 0.0,
                         r.detail->HasMaxValue() ? r.detail->GetMaxValue() : r.maximum);
    ModulePanelBase::DoTransferDetailsToWindows();
    for (TextField& t : m_texts)
    {
        const wxString value = t.detail->GetStringValue();
        // ChangeValue() sends no text event, unlike SetValue(), so filling the field is not
        // mistaken for an edit by the user.
        t.control->ChangeValue(t.translate ? wxGetTranslation(value) : value);
    }
    ShowChoices();
    for (ModulePanelBase* sub : m_subPanels)
        sub->TransferDetailsToWindow();
    // Taken after the transfer above, so that shown holds the text the field now displays.
    for (NumberField& f : m_numbers)
        f.shown = f.control->GetValue();
    for (TextCell& t : m_textCells)
    {
        wxString value = t.fixed;
        // The detail is looked up afresh at each transfer, so no pointer to it is kept. An empty
        // name or a null result leaves the fixed text in place.
        if (!t.detail.empty())
            if (const DetailData* d = GetProject()->FindDetail(t.detail, t.step, t.filter, t.compartment, t.component))
                value = d->GetStringValue();
        t.control->ChangeValue(t.translate ? wxGetTranslation(value) : value);
    }
    ShowOwnControls();
}

void DetailPage::DoUpdateUnits()
{
    for (ModulePanelBase* sub : m_subPanels)
        sub->UpdateUnits(false);
    // A row shows its value and its unit label in the new system together (the unit beside a
    // converted value would otherwise still name the old unit).
    for (auto& row : m_rows)
        row->Localize(GetUnitSystemDisplay().ToStdString());
    const std::string system = GetCurrentDisplayUnitSystem();
    for (auto& [label, unit] : m_units)
        ShowText(label, UnitLabel(unit, system));
    for (NumberField& f : m_numbers)
    {
        auto* validator = dynamic_cast<DoubleValidator*>(f.control->GetValidator());
        // Fields without a number validator, and results that are not limited, have no limits to
        // convert.
        if (!validator || !(f.input || f.limited))
            continue;
        // The limits are converted from the stored ISO values each time, not from those last
        // shown, so switching back and forth does not pile up rounding errors.
        validator->SetMinValue(ShownFromIso(f, system, f.isoMin));
        validator->SetMaxValue(ShownFromIso(f, system, f.isoMax));
    }
}

// Takes a window off the list of translated labels, so that DoLocalize() leaves its present text
// alone. A window not on the list changes nothing.
void DetailPage::KeepLabel(wxWindow* window)
{
    m_labels.erase(std::remove_if(m_labels.begin(), m_labels.end(),
                                  [window](const auto& label) { return label.first == window; }),
                   m_labels.end());
}

void DetailPage::DoLocalize()
{
    for (ModulePanelBase* sub : m_subPanels)
        sub->Localize(std::string());
    // Translates from the stored English text, not from what is on screen, so any number of
    // language switches works. Only labels in m_rowLabels get the suffix.
    for (auto& [window, english] : m_labels)
        ShowText(window, wxGetTranslation(english) + (m_rowLabels.count(window) ? m_style.labelSuffix : wxString()));
    for (auto& [box, english] : m_boxes)
        ShowText(box, wxGetTranslation(english));
    // Wrapping follows the new texts because their widths decide the breaks. The loop runs over a
    // copy, so it stays valid even if WrapLabels() changes m_wrapped.
    for (const auto& [grid, width] : std::vector<std::pair<wxSizer*, int>>(m_wrapped))
        WrapLabels(grid, width);
    bool refit = false;
    for (TextChoice& c : m_choices)
    {
        for (std::size_t i = 0; i < c.entries.size() && i < c.control->GetCount(); ++i)
        {
            const wxString entry = wxGetTranslation(c.entries[i].second);
            if (c.control->GetString(static_cast<unsigned>(i)) != entry)
                c.control->SetString(static_cast<unsigned>(i), entry);
        }
        // FitChoice() stands first so that it runs for each choice; with refit in front, the short
        // circuit would skip all choices after the first that changed.
        refit = FitChoice(c.control) || refit;
    }
    if (refit)
        Layout();
    DoUpdateUnits();
    // The numbers are shown again in the new language's format at once: a field still showing
    // "45,425" would otherwise be read back as 45425 by the next transfer. Showing the values
    // sends the page's messages again too.
    DoTransferDetailsToWindows();
    if (m_rowTable)
    {
        for (auto& row : m_rows)
            row->Localize(GetUnitSystemDisplay().ToStdString());
        Layout();
    }
}

// The inputs are connected as they are built; a result names no limits on the status bar, also
// one coloured against its range. A page whose results do adds them in its own override.
void DetailPage::DoConnectVtTextCtrlsToStatusbar() {}

void DetailPage::DoSendVisualizeMessageEvent()
{
    const std::vector<std::string> texts = ActiveMessages();
    // The event goes out even on a page without a message area; only the text below depends on
    // m_messages.
    SendVisualizeMessageEvent(texts);
    if (!m_messages)
        return;
    // The window's message list shows the catalogue's messages; the page adds what only it knows.
    std::vector<wxString> lines = LeadingRemarks();
    if (!m_pageNote.empty())
        lines.push_back(m_pageNote);
    if (!m_calculationError.empty())
        lines.push_back(wxGetTranslation("The line could not be calculated:") + " " +
                        wxGetTranslation(m_calculationError));
    for (const wxString& name : m_missingNames)
        lines.push_back(wxString::Format(wxGetTranslation("The project has no value %s; its field stays empty."), name));
    for (const wxString& name : m_missingSettings)
        lines.push_back(
            wxString::Format(wxGetTranslation("The catalogue has no setting %s; its limits are not checked."), name));
    for (const wxString& remark : TrailingRemarks())
        lines.push_back(remark);
    wxString shown;
    // The line break goes before each line but the first, so the text has no empty first line.
    for (const wxString& line : lines)
        shown += (shown.empty() ? "" : "\n") + line;
    shown.Trim();
    // An unchanged text is not set again, which spares the page a new layout when nothing differs.
    if (m_messages->GetLabel() != shown)
    {
        m_messages->SetLabel(shown);
        if (m_style.messageWrap > 0)
            gui_utils::WrapLabel(m_messages, FromDIP(m_style.messageWrap));
        Layout();
    }
}
