#include <vngui/FieldText.h>
#include <vngui/iex/DetailPage.h>

#include <vngui/Events.h>
#include <vngui/HandlerGuard.h>
#include <vngui/InputCombinationUnitChoice.h>
#include <vngui/Validator.h>
#include <vngui/WhatIfDialog.h>
#include <vngui/WhatIfGridPairLoader.h>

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

namespace
{
// Limits from this one up mean "no upper limit" where the style says so.
constexpr double kNoMaximum = 1e9;
const wxColour kInputColour(255, 248, 208);

// The binding of an input field that writes only an edited field: a field still showing the text
// it was given holds the stored value rounded to its digits, which is no entry.
class EditedFieldTransfer : public TransferDetailBase
{
public:
    EditedFieldTransfer(std::unique_ptr<TransferDetailBase> inner, const wxTextCtrl* control, const wxString* shown)
        : m_inner(std::move(inner)), m_control(control), m_shown(shown)
    {
    }
    bool TransferFromWindow(const wxString& unitSystem, bool& changed, double factor) override
    {
        if (m_control->GetValue() == *m_shown)
            return false;
        return m_inner->TransferFromWindow(unitSystem, changed, factor);
    }
    void TransferToWindow(const wxString& unitSystem, double factor) override
    {
        m_inner->TransferToWindow(unitSystem, factor);
    }
    void TransferRangeFlags() override { m_inner->TransferRangeFlags(); }

private:
    std::unique_ptr<TransferDetailBase> m_inner;
    const wxTextCtrl* m_control;
    const wxString* m_shown;
};

// The binding of a number field that shows its detail in another unit of the same quantity
// (see DetailPage::ShowDetailInUnit): `perDetailUnit` of the shown unit make one of the detail's.
class ShownInUnitTransfer : public TransferDetailBase
{
public:
    ShownInUnitTransfer(int flags, double* variable, wxWindow* window, DetailData* detail, std::string unit,
                        double perDetailUnit)
        : m_flags(flags), m_variable(variable), m_window(window), m_detail(detail), m_unit(std::move(unit)),
          m_perDetailUnit(perDetailUnit)
    {
    }
    bool TransferFromWindow(const wxString& unitSystem, bool& changed, double) override
    {
        if (!(m_flags & Input))
            return false;
        const std::string system = transfer_detail::EffectiveUnitSystem(m_flags, unitSystem).utf8_string();
        const double value = UnitSystemManager::ToISO(m_unit, system, *m_variable) / m_perDetailUnit;
        const bool thisChanged = std::fabs(value - m_detail->GetDoubleValue()) > transfer_detail::kChangeTolerance;
        m_detail->SetChanged(thisChanged);
        if (thisChanged && (m_flags & ReportChange))
            changed = true;
        m_detail->SetValue(value);
        return thisChanged;
    }
    void TransferToWindow(const wxString& unitSystem, double) override
    {
        const std::string system = transfer_detail::EffectiveUnitSystem(m_flags, unitSystem).utf8_string();
        *m_variable = m_detail->IsNotComputable()
                          ? std::numeric_limits<double>::quiet_NaN()
                          : UnitSystemManager::FromISO(m_unit, system, m_detail->GetDoubleValue() * m_perDetailUnit);
    }
    void TransferRangeFlags() override { transfer_detail::CopyRangeFlag(m_window, *m_detail); }

private:
    int m_flags;
    double* m_variable;
    wxWindow* m_window;
    DetailData* m_detail;
    std::string m_unit;
    double m_perDetailUnit;
};

// Vertical centring only where the sizer lays its items out side by side.
int Centred(wxSizer* sizer, int flags)
{
    auto* box = dynamic_cast<wxBoxSizer*>(sizer);
    if (box && box->GetOrientation() == wxVERTICAL)
        flags &= ~wxALIGN_CENTER_VERTICAL;
    return flags;
}

bool IsWaterDetail(const wxString& name)
{
    return name.StartsWith("liquid/") || name.StartsWith("summary/");
}

// The unit label of a quantity in a unit system: in brackets, a unit no unit system converts (an
// amount in eq) as it is, a quantity of a chemical as 100 % substance in the system's mass unit.
wxString UnitLabel(const wxString& unit, const std::string& system)
{
    if (unit.empty() || unit == "-")
        return wxString();
    if (unit == "%")
        return "[%]";
    // A unit with what it counts against ("kg 100%", "g/l SBA"): the unit in the unit system,
    // the rest as it stands.
    for (const char* suffix : {" 100%", " SBA"})
        if (unit.EndsWith(suffix))
        {
            const wxString base = unit.BeforeLast(' ');
            const std::string shown = UnitSystemManager::GetUnit(base.utf8_string(), system, false);
            return "[" + (shown.empty() ? base : wxString::FromUTF8(shown)) + suffix + "]";
        }
    const std::string shown = UnitSystemManager::GetUnit(unit.utf8_string(), system, false);
    return "[" + (shown.empty() ? unit : wxString::FromUTF8(shown)) + "]";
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
    return high == 0 || high < std::max(project->GetStatus(), status);
}
} // namespace

bool DetailPage::IsFirstOpening(const Project* project, long status)
{
    return NeedsInitializationAt(project, status);
}

DetailPage::DetailPage(Project* project, wxWindow* parent, long status, DetailPageStyle style, int group)
    : ModulePanelBase(project, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wxPanelNameStr),
      m_status(status), m_group(group), m_style(style), m_firstOpening(NeedsInitializationAt(project, m_status))
{
}

DetailPage::DetailPage(Project* project, wxWindow* parent, long status, const DetailPageModule& module, int group)
    : ModulePanelBase(project, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wxPanelNameStr),
      m_status(module.pageStatus ? module.pageStatus(project, status) : status), m_group(group),
      m_style(module.style), m_firstOpening(NeedsInitializationAt(project, m_status)), m_module(module)
{
}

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
    m_rowTable = true;
}

// ---- the module's part ------------------------------------------------------------------------

void DetailPage::Calculate() { GetProject()->CalculateDesign(); }

void DetailPage::RunCalculation()
{
    if (m_module.designOnRecalculate)
        GetProject()->CalculateDesign();
    else
        Calculate();
}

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
    std::vector<wxString> lines;
    if (m_module.messagesOnPage)
        for (const std::string& t : ActiveMessages())
            lines.push_back(wxGetTranslation(wxString::FromUTF8(t)));
    if (m_module.trailingRemarks)
        for (const wxString& remark : m_module.trailingRemarks(GetProject()))
            lines.push_back(remark);
    for (const wxString& name : m_missingRows)
        lines.push_back(wxString::Format(wxGetTranslation("The project has no value %s; its field is not shown."), name));
    return lines;
}

VtTextCtrl* DetailPage::AddPartNumber(wxSizer* grid, const wxString& label, const wxString& key, bool input,
                                      int precision, double isoMin, double isoMax)
{
    int step = 0, filter = 0, compartment = 0, component = 0;
    if (m_module.indicesOfKey)
        m_module.indicesOfKey(key, step, filter, compartment, component);
    return AddNumber(this, grid, label, key, step, filter, compartment, component, input, precision, isoMin, isoMax);
}

bool DetailPage::IsKind(const char* kind) const
{
    return m_module.arrangementType && m_module.arrangementType(GetProject()) == kind;
}

// ---- tables of positions ----------------------------------------------------------------------

std::vector<int> DetailPage::Positions() const
{
    std::vector<int> positions;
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
    grid->AddSpacer(1);
    grid->AddSpacer(1);
    for (int p : columns)
    {
        auto* title = new wxStaticText(parent, wxID_STATIC, wxGetTranslation(PositionTitle(p)));
        title->SetFont(title->GetFont().Bold());
        AddTranslated(title, PositionTitle(p));
        grid->Add(title, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 3);
    }
}

int DetailPage::PositionGridColumns(const std::vector<int>& columns) const
{
    if (m_positionGroups.empty())
        return 2 + static_cast<int>(columns.size());
    return 2 + 2 * static_cast<int>(m_positionGroups.size()) - 1;
}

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
            delete cell;
            grid->Add(FromDIP(5), FromDIP(5), 0, wxALIGN_CENTER);
        }
        else
            grid->Add(cell, 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(3));
    }
}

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
        bool any = false;
        for (int p : group.positions)
        {
            if (std::find(columns.begin(), columns.end(), p) == columns.end())
                continue;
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

void DetailPage::AddPositionRow(wxWindow* parent, wxFlexGridSizer* grid, const std::vector<int>& columns,
                                const wxString& label, const wxString& detail, DetailLevel level, bool input,
                                int precision, double isoMin, double isoMax, const std::function<bool(int)>& include,
                                VtTextCtrlFormat format)
{
    // A row meant for some positions only is left out where the line has none of them.
    if (include && std::none_of(columns.begin(), columns.end(), include))
        return;
    AddText(parent, grid, label);
    wxString unit;
    std::vector<const DetailData*> shown;
    std::vector<std::pair<int, DetailData*>> cells;
    for (int p : columns)
    {
        int s = -1, f = -1, c = -1, k = -1;
        IndicesOf(p, level, s, f, c, k);
        const bool wanted = !include || include(p);
        DetailData* d =
            (!wanted || s < 0 || (level != DetailLevel::Step && level != DetailLevel::StepComponent && f < 0))
                ? nullptr
                : Find(detail, s, f, c, k);
        if (d && std::find(shown.begin(), shown.end(), d) != shown.end())
            d = nullptr;
        if (d)
        {
            shown.push_back(d);
            unit = d->GetUnit();
        }
        cells.emplace_back(p, d);
    }
    AddUnitLabel(parent, grid, unit);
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
    const int room = std::max(1, m_textWidth - FromDIP(36));
    const int lines = std::min(3, GetTextExtent(shown).x / room + 1);
    const bool wrap = lines > 1;
    const int height = wrap ? lines * (GetCharHeight() + FromDIP(2)) + FromDIP(14) : -1;
    auto* text = new wxTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, wxSize(m_textWidth, height),
                                wxTE_READONLY | (wrap ? wxTE_MULTILINE | wxTE_NO_VSCROLL | wxTE_WORDWRAP : 0));
    text->SetBackgroundColour(vt_colours::ReadOnly());
    sizer->Add(text, 0, wxALL | wxALIGN_CENTER_VERTICAL, 2);
    m_textCells.push_back({text, detail, step, filter, compartment, component, fixed, translate});
    return text;
}

void DetailPage::MeasureTextColumn(const std::vector<wxString>& texts)
{
    m_textWidth = FromDIP(110);
    for (const wxString& text : texts)
        m_textWidth = std::max(m_textWidth, GetTextExtent(text).x + FromDIP(36));
}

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
        for (const DetailRow& row : section.rows)
            AddRow(row, box->GetStaticBox(), grid);
        box->Add(grid, 0, wxALL | wxEXPAND, 4);
        (s % 2 == 0 ? left : right)->Add(box, 0, wxALL | wxEXPAND, 6);
    }
    columns->Add(left, 0);
    columns->Add(right, 0);
    top->Add(columns, 0, wxEXPAND);
    AddOwnControlsBelow(top);
    AddMessageArea(this, top, 8);
    SetSizer(top);
    for (auto& row : m_rows)
        row->UpdateUnit(GetUnitSystemDisplay().ToStdString());
    DoTransferDetailsToWindows();
}

DataCombination<double>* DetailPage::AddRow(const DetailRow& row, wxWindow* parent, wxSizer* grid)
{
    DetailData* detail = nullptr;
    try
    {
        detail = row.liquid > 0 ? GetProject()->FindLiquidDetail(row.detail, row.liquid)
                                : GetProject()->FindDetail(row.detail, row.step, row.filter, row.compartment,
                                                           row.component);
    }
    catch (const std::exception&)
    {
        detail = nullptr; // a level of the arrangement that is missing
    }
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
        c.minimum = detail->HasMinValue() ? detail->GetMinValue() : 0.0;
        c.maximum = detail->HasMaxValue() ? detail->GetMaxValue() : row.maximum;
    }
    c.valueFieldSize = FromDIP(wxSize(90, -1));
    if (row.adjust)
        row.adjust(c);
    const int id = 20000 + static_cast<int>(m_rows.size()) + 1;
    const wxString unit = detail->GetUnit();
    std::unique_ptr<DataCombination<double>> combination;
    if (row.input)
        combination = std::make_unique<InputCombination<double>>(id, wxGetTranslation(row.label),
                                                                 row.unit ? wxString(row.unit) : unit, detail, c);
    else
        combination = std::make_unique<OutputCombination<double>>(id, wxGetTranslation(row.label), unit, detail, c);
    AddToDetailContainerWindows(combination.get());
    // The field reports to the window it sits in; the change rises to the page.
    if (row.input)
        BindControlToOnFieldUpdate(combination.get(), vtCHANGE_EVENT);
    m_rows.push_back(std::move(combination));
    if (row.marked)
        m_ranged.push_back({m_rows.back().get(), detail, row.maximum});
    return m_rows.back().get();
}

// ---- details ----------------------------------------------------------------------------------

DetailData* DetailPage::Find(const wxString& detail, int step, int filter, int compartment, int component) const
{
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
    if (!d || offered.empty() ||
        std::find(offered.begin(), offered.end(), d->GetStringValue().utf8_string()) != offered.end())
        return;
    d->SetValue(wxString::FromUTF8(offered.front()));
    d->SetChanged(true);
}

// ---- number fields ----------------------------------------------------------------------------

int DetailPage::InputFlags(double isoMax) const
{
    // No clamping: a typed value outside is refused before it is taken, and clamping would only
    // show a stored value outside as the limit, uncoloured, while the project keeps another.
    int flags = Validator::MinCheck | Validator::MaxCheck | (m_style.trimInputZeros ? Validator::TrimZeros : 0);
    if (m_style.openEndedMaximum && isoMax >= kNoMaximum)
        flags &= ~Validator::MaxCheck;
    if (m_style.typedToLimit)
        flags |= Validator::ClampTyped;
    return flags;
}

DetailPage::NumberField* DetailPage::MakeField(wxWindow* parent, const wxString& detail, int step, int filter,
                                               int compartment, int component, bool input, int precision,
                                               double isoMin, double isoMax, int position, int validatorFlags,
                                               VtTextCtrlFormat format, int id)
{
    DetailData* d = Find(detail, step, filter, compartment, component);
    const bool missing = d == nullptr;
    if (missing)
        d = Missing(detail, "double", "0");
    if (!d)
        return nullptr;
    NumberField& f = m_numbers.emplace_back();
    f.detail = d;
    f.name = detail;
    f.step = step;
    f.component = component;
    f.position = position;
    f.isoMin = isoMin;
    f.isoMax = isoMax;
    f.precision = precision;
    f.format = format;
    f.input = input && !missing;
    f.limited = validatorFlags >= 0;
    const int checks = validatorFlags >= 0 ? validatorFlags
                       : f.input              ? InputFlags(isoMax)
                                              : (m_style.trimShownZeros ? Validator::TrimZeros : 0);
    const long style = wxTE_RIGHT | (f.input ? wxTE_PROCESS_ENTER : wxTE_READONLY);
    const int transfer = f.input || m_bindShownFields ? TransferDetailBase::Input | TransferDetailBase::ReportChange : 0;
    const wxSize size = FromDIP(wxSize(m_style.fieldWidth, -1));
    if (m_style.integerFields && d->GetType() == "long")
    {
        f.control = new VtTextCtrl(parent, id, wxString(), wxDefaultPosition, size, style,
                                   IntegerValidator(&f.count, Fixed, checks, static_cast<long>(isoMin),
                                                    static_cast<long>(isoMax), 0));
        AddTransfer(TransferDetail(transfer, &f.count, f.control, d));
    }
    else
    {
        f.control = new VtTextCtrl(parent, id, wxString(), wxDefaultPosition, size, style,
                                   DoubleValidator(&f.value, format, precision, checks, isoMin, isoMax, 0.0));
        std::unique_ptr<TransferDetailBase> binding;
        if (const auto shown = m_shownUnits.find(detail); shown != m_shownUnits.end() && !missing)
        {
            f.shownUnit = shown->second.first;
            f.perDetailUnit = shown->second.second;
            binding = std::make_unique<ShownInUnitTransfer>(transfer, &f.value, f.control, d,
                                                            f.shownUnit.utf8_string(), f.perDetailUnit);
        }
        else
            binding = std::make_unique<TransferDetail>(transfer, &f.value, f.control, d);
        if (f.input && m_style.writeOnlyEditedFields)
            AddTransfer(std::make_unique<EditedFieldTransfer>(std::move(binding), f.control, &f.shown));
        else
            AddTransfer(std::move(binding));
    }
    // Named after its detail, so that a field can be found by what it shows.
    f.control->SetName(detail);
    if (missing)
        f.control->Enable(false);
    if (f.input)
    {
        ConnectControlToStatusBar(f.control);
        f.control->SetBackgroundColour(kInputColour);
        NumberField* field = &f;
        // Enter is handled here, whether or not the window has a status bar, unless the page's
        // style asks for one.
        const bool takesEnter = !m_style.enterOnlyWithStatusBar || field_text::StatusBarOf(this) != nullptr;
        f.control->Bind(wxEVT_TEXT_ENTER, [this, field, takesEnter](wxCommandEvent& event) {
            if (EnterGoesToTable(field->control->GetId()) || !takesEnter)
                event.Skip();
            else
                OnNumberEnter(*field, event);
        });
    }
    else
        f.control->SetBackgroundColour(vt_colours::ReadOnly());
    return &f;
}

void DetailPage::ShowDetailInUnit(const wxString& detail, const wxString& isoUnit, double perDetailUnit)
{
    if (perDetailUnit > 0.0)
        m_shownUnits[detail] = {isoUnit, perDetailUnit};
}

double DetailPage::ShownFromIso(const NumberField& field, const std::string& system, double iso) const
{
    if (field.shownUnit.empty())
        return UnitSystemManager::FromISO(field.detail->GetUnit().utf8_string(), system, iso);
    return UnitSystemManager::FromISO(field.shownUnit.utf8_string(), system, iso * field.perDetailUnit);
}

bool DetailPage::ShowsValue(const NumberField& field) const
{
    wxString text = field.control->GetValue();
    text.Trim().Trim(false);
    text.Replace(",", ".");
    double number = 0.0;
    if (text.empty() || !text.ToCDouble(&number))
        return false;
    if (m_style.integerFields && field.detail->GetType() == "long")
        return number == static_cast<double>(field.count);
    // Half a unit of the last digit shown: of the last decimal, or of the last significant digit.
    double half = 0.5 * std::pow(10.0, -field.precision);
    if (field.format == Significant && field.value != 0.0 && std::isfinite(field.value))
        half = 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(field.value))) - field.precision + 1);
    return std::abs(number - field.value) <= half * (1.0 + 1e-9);
}

bool DetailPage::EnterOfField(wxCommandEvent& event)
{
    for (NumberField& field : m_numbers)
        if (field.control && field.control == event.GetEventObject())
        {
            OnNumberEnter(field, event);
            return true;
        }
    return false;
}

void DetailPage::OnNumberEnter(NumberField& field, wxCommandEvent& event)
{
    // A field losing the focus while the page goes away reports its text once more; the page
    // is no longer there to take it.
    if (IsBeingDeleted())
        return;
    VtTextCtrl* control = field.control;
    // Which field this Enter came from, while it is taken (a calculation may ask).
    struct EnteredMark {
        VtTextCtrl*& mark;
        VtTextCtrl* previous;
        ~EnteredMark() { mark = previous; }
    } entered{m_enteredField, m_enteredField};
    m_enteredField = control;
    if (m_style.refuseOnStatusBar)
    {
        // Text that is not a number is refused: the field shows the stored value again and the
        // status bar says why; a number goes the common way (limits, project, calculation).
        double number = 0.0;
        wxString text = control->GetValue();
        text.Trim().Trim(false);
        text.Replace(",", ".");
        if (text.empty() ? m_emptiedTaken.count(control) == 0 : !text.ToCDouble(&number))
        {
            gui_utils::GuardHandler("DetailPage::OnFieldEnter", [&] {
                DoTransferDetailsToWindows();
                if (wxStatusBar* bar = GetStatusBar())
                    bar->SetStatusText(wxString::Format(wxGetTranslation("Not a number: %s"), control->GetValue()));
            });
            return;
        }
    }
    // Typed text that is no number or lies outside the field's limits is refused the common
    // way: the field keeps its value, nothing is taken or calculated.
    else if (!AcceptTypedText(control))
        return;
    if (m_style.skipUnchangedEnter && ShowsValue(field))
        return;
    if (m_style.changeOnlyWhenChanged)
    {
        // Enter recalculates and shows the page again; only a value that changed marks the
        // project (and its status) as changed.
        Guarded("DetailPage::OnFieldEnter", [&] {
            if (m_style.calculateOnlyWhenChanged)
                TakeEnteredInputs();
            else if (SynchronizeProject(true))
                SendChangeEvent();
        });
        event.Skip();
        return;
    }
    OnFieldUpdate(event);
}

void DetailPage::TakeEnteredInputs()
{
    // Every field of the page is taken, not only the one Enter was pressed in. The take happens
    // once: the calculation reads which values were just entered from the details' marks.
    const bool changed = TransferDetailsFromWindow();
    GetProject()->SetChanged(changed);
    if (changed)
    {
        DoResetMessages();
        DoUpdateValidators();
        DoUpdateValues();
        DoUpdateValidators();
        GetProject()->ResetStatus(GetPanelProjectStatus());
        DoResetProjectStatus();
        SendChangeEvent();
    }
    DoSendVisualizeMessageEvent();
    DoTransferDetailsToWindows();
}

VtTextCtrl* DetailPage::AddNumber(wxWindow* parent, wxSizer* grid, const wxString& label, const wxString& detail,
                                  int step, int filter, int compartment, int component, bool input, int precision,
                                  double isoMin, double isoMax, int position, VtTextCtrlFormat format, int id)
{
    AddText(parent, grid, label);
    NumberField* f = MakeField(parent, detail, step, filter, compartment, component, input, precision, isoMin, isoMax,
                               position, -1, format, id);
    if (!f)
    {
        ReportMissing(detail);
        grid->AddSpacer(1);
        grid->AddSpacer(1);
        return nullptr;
    }
    grid->Add(f->control, 0, Centred(grid, wxALL | wxALIGN_CENTER_VERTICAL), 2);
    f->unit = AddUnitLabel(parent, grid, f->detail->GetUnit());
    return f->control;
}

VtTextCtrl* DetailPage::AddField(wxWindow* parent, wxSizer* grid, const wxString& detail, int step, int filter,
                                 int compartment, int component, bool input, int precision, double isoMin,
                                 double isoMax)
{
    return AddCell(parent, grid, detail, step, filter, compartment, component, input, precision, isoMin, isoMax);
}

VtTextCtrl* DetailPage::AddCell(wxWindow* parent, wxSizer* sizer, const wxString& detail, int step, int filter,
                                int compartment, int component, bool input, int precision, double isoMin,
                                double isoMax, int position, int validatorFlags, VtTextCtrlFormat format)
{
    NumberField* f = MakeField(parent, detail, step, filter, compartment, component, input, precision, isoMin, isoMax,
                               position, validatorFlags, format);
    if (!f)
    {
        sizer->AddSpacer(1);
        return nullptr;
    }
    sizer->Add(f->control, 0, Centred(sizer, wxALL | wxALIGN_CENTER_VERTICAL), 2);
    return f->control;
}

VtTextCtrl* DetailPage::AddCell(wxWindow* parent, wxSizer* sizer, const wxString& detail, int step, int filter,
                                int compartment, int component, bool input, int precision, double isoMin,
                                double isoMax, VtTextCtrlFormat format, int shownFlags)
{
    NumberField* f = MakeField(parent, detail, step, filter, compartment, component, input, precision, isoMin, isoMax,
                               -1, input || shownFlags == 0 ? -1 : shownFlags, format);
    if (!f)
    {
        sizer->AddSpacer(1);
        return nullptr;
    }
    sizer->Add(f->control, 0, Centred(sizer, wxALL | wxALIGN_CENTER_VERTICAL), 2);
    return f->control;
}

VtTextCtrl* DetailPage::AddInteger(wxWindow* parent, wxSizer* grid, const wxString& label, const wxString& detail,
                                   int step, int filter, long minimum, long maximum)
{
    AddText(parent, grid, label);
    DetailData* d = Find(detail, step, filter);
    long* value = &m_integers.emplace_back(0);
    const int checks = Validator::MinCheck | Validator::MaxCheck | Validator::Clamp | Validator::TrimZeros;
    auto* control = new VtTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition,
                                   FromDIP(wxSize(m_style.fieldWidth, -1)),
                                   wxTE_RIGHT | (d ? wxTE_PROCESS_ENTER : wxTE_READONLY),
                                   IntegerValidator(value, Fixed, checks, minimum, maximum, 0));
    control->SetName(detail);
    grid->Add(control, 0, Centred(grid, wxALL | wxALIGN_CENTER_VERTICAL), 2);
    grid->AddSpacer(1);
    if (!d || d->GetType() != "long")
    {
        // Without its detail the row stays empty and disabled; the page names what is missing.
        control->Enable(false);
        m_missingNames.push_back(detail);
        return control;
    }
    control->SetBackgroundColour(kInputColour);
    ConnectControlToStatusBar(control);
    AddTransfer(TransferDetail(TransferDetailBase::Input | TransferDetailBase::ReportChange, value, control, d));
    control->Bind(wxEVT_TEXT_ENTER, [this, control, value](wxCommandEvent& event) {
        if (!AcceptTypedText(control))
            return;
        long number = 0;
        wxString text = control->GetValue();
        text.Trim().Trim(false);
        // Enter on the value as shown changes nothing and starts no calculation.
        if (!text.empty() && text.ToLong(&number) && number == *value)
            return;
        OnFieldUpdate(event);
    });
    return control;
}

void DetailPage::MakeNarrow(VtTextCtrl* field, int width)
{
    if (!field)
        return;
    field->UseNarrowPadding();
    const wxSize size(FromDIP(width), -1);
    field->SetMinSize(size);
    field->SetSize(wxSize(size.x, field->GetSize().y));
}

wxStaticText* DetailPage::AddUnitLabel(wxWindow* parent, wxSizer* sizer, const wxString& isoUnit)
{
    auto* unit = new wxStaticText(parent, wxID_STATIC, wxString());
    sizer->Add(unit, 0, Centred(sizer, wxALL | wxALIGN_CENTER_VERTICAL), 2);
    m_units.emplace_back(unit, isoUnit);
    return unit;
}

void DetailPage::ShowUnitAs(VtTextCtrl* field, const wxString& isoUnit)
{
    for (NumberField& f : m_numbers)
    {
        if (f.control != field || !f.unit)
            continue;
        for (auto& [label, unit] : m_units)
            if (label == f.unit)
                unit = isoUnit;
        f.unit->SetLabel(UnitLabel(isoUnit, GetCurrentDisplayUnitSystem()));
        return;
    }
}

wxTextCtrl* DetailPage::AddTextField(wxWindow* parent, wxSizer* sizer, DetailData* detail, bool translate)
{
    TextField& t = m_texts.emplace_back();
    t.detail = detail;
    t.translate = translate;
    t.control =
        new wxTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, FromDIP(wxSize(120, -1)), wxTE_READONLY);
    t.control->SetBackgroundColour(vt_colours::ReadOnly());
    sizer->Add(t.control, 0, Centred(sizer, wxALL | wxALIGN_CENTER_VERTICAL), 2);
    return t.control;
}

InputCombinationUnitChoice* DetailPage::AddValueWithUnitChoice(wxWindow* parent, wxSizer* grid, int id,
                                                               const wxString& label, const wxString& valueDetail,
                                                               const wxString& unitDetail, int step, int filter,
                                                               int compartment, int component,
                                                               const std::vector<wxString>& units)
{
    DetailData* value = Find(valueDetail, step, filter, compartment, component);
    DetailData* unitChoice = Find(unitDetail, step, filter, compartment, component);
    if (!value || !unitChoice)
        throw std::runtime_error("detail " + (value ? unitDetail : valueDetail).ToStdString() + " doesn't exist");
    vtChoice::Entries entries;
    for (const wxString& unit : units)
        entries.emplace_back(static_cast<long>(entries.size()), unit);
    const wxSizerFlags flags = wxSizerFlags(0).Border(wxALL, 2).Align(wxALIGN_CENTER_VERTICAL);
    m_unitChoices.push_back(std::make_unique<InputCombinationUnitChoice>(
        parent, id, label, entries, value, unitChoice, grid, 0.0, 0.0, 0, Significant, 6,
        FromDIP(wxSize(m_style.fieldWidth, -1)), kInputColour, 0,
        TransferDetailBase::Input | TransferDetailBase::ReportChange, m_style.labelSuffix, flags,
        wxSizerFlags(0).Border(wxALL, 3).Align(wxALIGN_CENTER_VERTICAL), flags));
    InputCombinationUnitChoice* line = m_unitChoices.back().get();
    line->GetField()->SetName(valueDetail);
    line->GetUnitChoice()->SetName(unitDetail);
    AddToDetailContainerWindows(line);
    AddLocalizeableCtrl(line);
    BindControlToOnFieldUpdate(line, vtCHANGE_EVENT);
    return line;
}

void DetailPage::SetFieldLimits(VtTextCtrl* field, double isoMin, double isoMax)
{
    for (NumberField& f : m_numbers)
    {
        if (f.control != field)
            continue;
        f.isoMin = isoMin;
        f.isoMax = isoMax;
        auto* validator = dynamic_cast<DoubleValidator*>(f.control->GetValidator());
        if (!validator)
            return;
        if (!f.input && m_style.limitsMarkResults)
        {
            // A result judged against its limits from now on.
            f.limited = true;
            validator->SetFlags(validator->GetFlags() | Validator::MinCheck | Validator::MaxCheck);
        }
        const std::string system = GetCurrentDisplayUnitSystem();
        validator->SetMinValue(ShownFromIso(f, system, isoMin));
        validator->SetMaxValue(ShownFromIso(f, system, isoMax));
        return;
    }
}

void DetailPage::SetEmptiedValue(VtTextCtrl* field, double isoValue)
{
    for (NumberField& f : m_numbers)
    {
        if (f.control != field || !f.input)
            continue;
        if (auto* validator = dynamic_cast<DoubleValidator*>(f.control->GetValidator()))
        {
            validator->SetUndefinedValue(ShownFromIso(f, GetCurrentDisplayUnitSystem(), isoValue));
            m_emptiedTaken.insert(field);
        }
        return;
    }
}

std::optional<SettingLimits> DetailPage::ReadSetting(const wxString& name, const wxString& process,
                                                     const wxString& regenerant, const wxString& resin)
{
    const std::string module = GetProject()->GetModuleType();
    DetailData d = Settings::GetSetting(module, name.utf8_string(), regenerant.utf8_string(), resin.utf8_string(),
                                        process.utf8_string());
    if (!d.IsOk() && process != "-")
        d = Settings::GetSetting(module, name.utf8_string(), regenerant.utf8_string(), resin.utf8_string(), "-");
    if (!d.IsOk())
    {
        NoteMissingSetting(name);
        return std::nullopt;
    }
    return SettingLimits{d.GetMinValue(), d.GetMaxValue(), d.GetDoubleValue()};
}

SettingLimits DetailPage::SettingRange(const wxString& name, const wxString& process, const wxString& regenerant,
                                       const wxString& resin)
{
    return ReadSetting(name, process, regenerant, resin).value_or(SettingLimits{0.0, 1e9, 0.0});
}

bool DetailPage::LimitBySetting(VtTextCtrl* field, const wxString& name, const wxString& process,
                                const wxString& regenerant, const wxString& resin)
{
    const std::optional<SettingLimits> range = ReadSetting(name, process, regenerant, resin);
    if (!range)
        return false;
    SetFieldLimits(field, range->minimum, range->maximum);
    return true;
}

bool DetailPage::LimitBySettingValues(VtTextCtrl* field, const wxString& lowest, const wxString& highest,
                                      const wxString& process, const wxString& resin)
{
    const std::optional<SettingLimits> low = lowest.empty() ? SettingLimits{} : ReadSetting(lowest, process, "-", resin);
    const std::optional<SettingLimits> high =
        highest.empty() ? SettingLimits{0.0, 0.0, kNoMaximum} : ReadSetting(highest, process, "-", resin);
    SetFieldLimits(field, low ? low->value : 0.0, high ? high->value : kNoMaximum);
    return low && high;
}

void DetailPage::SetFieldLimits(const wxString& detail, int position, double isoMin, double isoMax)
{
    const std::string system = GetCurrentDisplayUnitSystem();
    for (NumberField& f : m_numbers)
    {
        if (!(f.input || f.limited) || f.name != detail || f.position != position)
            continue;
        const bool maximumChecked = (InputFlags(f.isoMax) & Validator::MaxCheck) != 0;
        f.isoMin = isoMin;
        f.isoMax = isoMax;
        auto* before = dynamic_cast<DoubleValidator*>(f.control->GetValidator());
        if (f.input && maximumChecked != ((InputFlags(isoMax) & Validator::MaxCheck) != 0) && before)
        {
            // An upper limit came or went: the field checks and names it from now on, or not. A
            // field with rules of its own (taking a typed value as the limit) keeps them.
            const int flags = f.limited ? (before->GetFlags() & ~Validator::MaxCheck) |
                                              (InputFlags(isoMax) & Validator::MaxCheck)
                                        : InputFlags(isoMax);
            f.control->SetValidator(DoubleValidator(&f.value, f.format, f.precision, flags, 0.0, 0.0, 0.0));
            ConnectControlToStatusBar(f.control);
        }
        if (auto* validator = dynamic_cast<DoubleValidator*>(f.control->GetValidator()))
        {
            validator->SetMinValue(ShownFromIso(f, system, isoMin));
            validator->SetMaxValue(ShownFromIso(f, system, isoMax));
        }
    }
}

void DetailPage::MarkOutside(VtTextCtrl* control, double minimum, double maximum)
{
    for (NumberField& f : m_numbers)
        if (f.control == control && !f.input)
            control->SetValidator(DoubleValidator(&f.value, f.format, f.precision,
                                                  Validator::MinCheck | Validator::MaxCheck, minimum, maximum, 0.0));
}

void DetailPage::ShowSignificant(VtTextCtrl* control, int digits)
{
    for (NumberField& f : m_numbers)
        if (f.control == control && !f.input)
            control->SetValidator(
                DoubleValidator(&f.value, Significant, digits, Validator::MinCheck, 0.0, 999999.0, 0.0));
}

VtTextCtrl* DetailPage::FindField(const wxString& detail, int step, int component) const
{
    for (const NumberField& f : m_numbers)
        if (f.name == detail && (step < 0 || f.step == step) && (component < 0 || f.component == component))
            return f.control;
    return nullptr;
}

VtTextCtrl* DetailPage::FindFieldAt(const wxString& detail, int position) const
{
    for (const NumberField& f : m_numbers)
        if (f.name == detail && (position < 0 || f.position == position))
            return f.control;
    return nullptr;
}

bool DetailPage::ProposeFieldValue(const wxString& detail, int step, double iso)
{
    for (NumberField& f : m_numbers)
        if (f.name == detail && f.step == step && f.detail)
        {
            f.value = ShownFromIso(f, GetCurrentDisplayUnitSystem(), iso);
            if (wxValidator* shown = f.control ? f.control->GetValidator() : nullptr)
                shown->TransferToWindow();
            return true;
        }
    return false;
}

// ---- other controls ---------------------------------------------------------------------------

wxCheckBox* DetailPage::AddCheckAt(wxWindow* parent, wxSizer* sizer, const wxString& label, const wxString& detail,
                                   int step, int filter, int component, int id, long style)
{
    DetailData* d = Find(detail, step, filter, -1, component);
    if (!d)
        d = Missing(detail, "bool", "false");
    if (!d)
    {
        ReportMissing(detail);
        return nullptr;
    }
    BoolField& b = m_bools.emplace_back();
    b.detail = d;
    b.control = new wxCheckBox(parent, id, wxGetTranslation(label), wxDefaultPosition, wxDefaultSize, style,
                               wxGenericValidator(&b.value));
    m_labels.emplace_back(b.control, label);
    AddTransfer(TransferDetail(TransferDetailBase::Input | TransferDetailBase::ReportChange, &b.value, b.control, d));
    b.control->SetName(detail);
    if (id == wxID_ANY || !CheckGoesToTable(id))
        BindControlToOnFieldUpdate(b.control, wxEVT_CHECKBOX);
    sizer->Add(b.control, 0, Centred(sizer, wxALL | wxALIGN_CENTER_VERTICAL), 3);
    return b.control;
}

wxChoice* DetailPage::AddTextChoice(wxWindow* parent, wxSizer* grid, const wxString& label, const wxString& detail,
                                    int step, int filter, int compartment, int component,
                                    const std::vector<std::pair<wxString, wxString>>& entries)
{
    AddText(parent, grid, label);
    auto* choice = new wxChoice(parent, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(110, -1)));
    choice->SetName(detail);
    for (const auto& [value, english] : entries)
        choice->Append(wxGetTranslation(english));
    grid->Add(choice, 0, Centred(grid, wxALL | wxALIGN_CENTER_VERTICAL), 2);
    grid->AddSpacer(1);
    m_choices.push_back({choice, detail, step, filter, compartment, component, entries});
    choice->Bind(wxEVT_CHOICE, [this, choice](wxCommandEvent& event) {
        gui_utils::GuardHandler("DetailPage::OnChoice", [&] {
            for (const TextChoice& c : m_choices)
                if (c.control == choice && choice->GetSelection() >= 0 &&
                    choice->GetSelection() < static_cast<int>(c.entries.size()))
                    if (DetailData* d = Find(c.detail, c.step, c.filter, c.compartment, c.component))
                    {
                        d->SetValue(c.entries[static_cast<std::size_t>(choice->GetSelection())].first);
                        d->SetChanged(true);
                    }
            OnFieldUpdate(event);
        });
    });
    return choice;
}

void DetailPage::ShowChoices()
{
    for (const TextChoice& c : m_choices)
    {
        const DetailData* d = Find(c.detail, c.step, c.filter, c.compartment, c.component);
        const wxString value = d ? d->GetStringValue() : wxString();
        int selection = wxNOT_FOUND;
        for (std::size_t i = 0; i < c.entries.size(); ++i)
            if (c.entries[i].first == value)
                selection = static_cast<int>(i);
        c.control->SetSelection(selection);
    }
}

void DetailPage::SetTextChoiceEntries(wxChoice* choice, const std::vector<std::pair<wxString, wxString>>& entries)
{
    for (TextChoice& c : m_choices)
        if (c.control == choice)
        {
            c.entries = entries;
            choice->Clear();
            for (const auto& [value, english] : entries)
                choice->Append(wxGetTranslation(english));
        }
    ShowChoices();
}

void DetailPage::AddSubPanel(ModulePanelBase* panel)
{
    m_subPanels.push_back(panel);
    if (m_subPanelEventBound)
        return;
    m_subPanelEventBound = true;
    // A sub-panel reports its edits to its parent, after it has recalculated the project.
    Bind(vtCHANGE_EVENT, [this](wxCommandEvent& event) {
        gui_utils::GuardHandler("DetailPage::OnSubPanelChange", [&] {
            DoTransferDetailsToWindows();
            DoSendVisualizeMessageEvent();
        });
        event.Skip();
    });
}

void DetailPage::RemoveSubPanel(ModulePanelBase* panel)
{
    m_subPanels.erase(std::remove(m_subPanels.begin(), m_subPanels.end(), panel), m_subPanels.end());
}

wxStaticText* DetailPage::AddText(wxWindow* parent, wxSizer* sizer, const wxString& english, int flags)
{
    // A label set to the right of its cell keeps its lines to the right as well where it is
    // broken onto two.
    auto* text = new wxStaticText(parent, m_style.labelId, wxGetTranslation(english) + m_style.labelSuffix,
                                  wxDefaultPosition, wxDefaultSize, flags & wxALIGN_RIGHT ? wxALIGN_RIGHT : 0);
    m_labels.emplace_back(text, english);
    if (!m_style.labelSuffix.empty())
        m_rowLabels.insert(text);
    sizer->Add(text, 0, Centred(sizer, wxALL | flags), 3);
    return text;
}

void DetailPage::DropLabelSuffix(wxStaticText* text, const wxString& english)
{
    m_rowLabels.erase(text);
    text->SetLabel(wxGetTranslation(english));
}

void DetailPage::WrapLabels(wxSizer* grid, int width)
{
    if (std::find(m_wrapped.begin(), m_wrapped.end(), std::make_pair(grid, width)) == m_wrapped.end())
        m_wrapped.emplace_back(grid, width);
    for (wxSizerItem* item : grid->GetChildren())
        if (auto* label = dynamic_cast<wxStaticText*>(item->GetWindow()))
            if (label->GetId() == m_style.labelId && label->GetBestSize().x > FromDIP(width))
                label->Wrap(FromDIP(width));
}

wxFlexGridSizer* DetailPage::NewGrid(int columns) { return new wxFlexGridSizer(columns, 2, 6); }

wxStaticBoxSizer* DetailPage::NewBox(wxWindow* parent, const wxString& english, int orientation)
{
    auto* box = new wxStaticBoxSizer(orientation, parent, wxGetTranslation(english));
    m_boxes.emplace_back(box->GetStaticBox(), english);
    return box;
}

void DetailPage::AddMessageArea(wxWindow* parent, wxSizer* sizer, int border)
{
    m_messages = new wxStaticText(parent, wxID_ANY, wxString());
    m_messages->SetForegroundColour(wxColour(160, 32, 0));
    sizer->Add(m_messages, 0, wxALL | wxEXPAND, border);
}

wxString DetailPage::GetMessageText() const { return m_messages ? m_messages->GetLabel() : wxString(); }

void DetailPage::SetPageNote(const wxString& note)
{
    if (note == m_pageNote)
        return;
    m_pageNote = note;
    DoSendVisualizeMessageEvent();
}

// ---- life cycle -------------------------------------------------------------------------------

bool DetailPage::Recalculate()
{
    try
    {
        RunCalculation();
        m_calculationError.clear();
        return true;
    }
    catch (const std::exception& e)
    {
        switch (m_style.calculationFailure)
        {
        case DetailPageStyle::Failure::Page:
            // The page shows why the design could not be calculated and stays usable, in the
            // user's language where the catalogue has the engine's text.
            m_calculationError = wxGetTranslation(wxString::FromUTF8(e.what()));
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
        t.control->ChangeValue(t.translate ? wxGetTranslation(value) : value);
    }
    ShowChoices();
    for (ModulePanelBase* sub : m_subPanels)
        sub->TransferDetailsToWindow();
    for (NumberField& f : m_numbers)
        f.shown = f.control->GetValue();
    for (TextCell& t : m_textCells)
    {
        wxString value = t.fixed;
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
    for (auto& row : m_rows)
        row->UpdateUnit(GetUnitSystemDisplay().ToStdString());
    const std::string system = GetCurrentDisplayUnitSystem();
    for (auto& [label, unit] : m_units)
        label->SetLabel(UnitLabel(unit, system));
    for (NumberField& f : m_numbers)
    {
        auto* validator = dynamic_cast<DoubleValidator*>(f.control->GetValidator());
        if (!validator || !(f.input || f.limited))
            continue;
        validator->SetMinValue(ShownFromIso(f, system, f.isoMin));
        validator->SetMaxValue(ShownFromIso(f, system, f.isoMax));
    }
}

void DetailPage::DoLocalize()
{
    for (ModulePanelBase* sub : m_subPanels)
        sub->Localize(std::string());
    for (auto& [window, english] : m_labels)
        window->SetLabel(wxGetTranslation(english) + (m_rowLabels.count(window) ? m_style.labelSuffix : wxString()));
    for (auto& [box, english] : m_boxes)
        box->SetLabel(wxGetTranslation(english));
    for (const auto& [grid, width] : std::vector<std::pair<wxSizer*, int>>(m_wrapped))
        WrapLabels(grid, width);
    for (TextChoice& c : m_choices)
        for (std::size_t i = 0; i < c.entries.size() && i < c.control->GetCount(); ++i)
            c.control->SetString(static_cast<unsigned>(i), wxGetTranslation(c.entries[i].second));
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

void DetailPage::DoConnectVtTextCtrlsToStatusbar()
{
    for (NumberField& f : m_numbers)
        if (f.input)
            ConnectControlToStatusBar(f.control);
    for (auto& row : m_rows)
        ConnectControlToStatusBar(row.get());
}

void DetailPage::DoSendVisualizeMessageEvent()
{
    const std::vector<std::string> texts = ActiveMessages();
    SendVisualizeMessageEvent(texts);
    if (!m_messages)
        return;
    // The window's message list shows the catalogue's messages; the page adds what only it knows.
    std::vector<wxString> lines = LeadingRemarks();
    if (!m_pageNote.empty())
        lines.push_back(m_pageNote);
    if (!m_calculationError.empty())
        lines.push_back(wxGetTranslation("The line could not be calculated:") + " " + m_calculationError);
    for (const wxString& name : m_missingNames)
        lines.push_back(wxString::Format(wxGetTranslation("The project has no value %s; its field stays empty."), name));
    for (const wxString& name : m_missingSettings)
        lines.push_back(
            wxString::Format(wxGetTranslation("The catalogue has no setting %s; its limits are not checked."), name));
    for (const wxString& remark : TrailingRemarks())
        lines.push_back(remark);
    wxString shown;
    for (const wxString& line : lines)
        shown += (shown.empty() ? "" : "\n") + line;
    shown.Trim();
    if (m_messages->GetLabel() != shown)
    {
        m_messages->SetLabel(shown);
        if (m_style.messageWrap > 0)
            m_messages->Wrap(FromDIP(m_style.messageWrap));
        Layout();
    }
}

// ---- wrapper ----------------------------------------------------------------------------------

DetailPageWrapper::DetailPageWrapper(wxWindow* parent) : VtPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0)
{
}

DetailPageWrapper* DetailPageWrapper::Wrap(wxWindow* parent,
                                           const std::function<ModulePanelBase*(DetailPageWrapper*)>& make)
{
    auto* wrapper = new DetailPageWrapper(parent);
    try
    {
        ModulePanelBase* page = make(wrapper);
        wrapper->SetPage(page);
        page->UpdateProjectStatus();
    }
    catch (...)
    {
        wrapper->Destroy();
        throw;
    }
    return wrapper;
}

void DetailPageWrapper::SetPage(ModulePanelBase* page)
{
    m_page = page;
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(page, 1, wxEXPAND, 0);
    SetSizer(sizer);
    // The page scrolls inside the area it is given rather than forcing its full size on it.
    page->SetMinSize(FromDIP(wxSize(200, 150)));
    Layout();
}

void DetailPageWrapper::UpdateUnits(bool showValues)
{
    if (m_page)
        gui_utils::GuardHandler("DetailPageWrapper::UpdateUnits", [&] { m_page->UpdateUnits(showValues); });
}

void DetailPageWrapper::Localize()
{
    if (m_page)
        gui_utils::GuardHandler("DetailPageWrapper::Localize", [&] { m_page->Localize("iso"); });
}

void DetailPageWrapper::TransferDetailsToWindow()
{
    if (m_page)
        gui_utils::GuardHandler("DetailPageWrapper::TransferDetailsToWindow", [&] { m_page->TransferDetailsToWindow(); });
}

void DetailPageWrapper::SetStatusBar(wxStatusBar* statusBar)
{
    if (m_page)
        m_page->SetStatusBar(statusBar);
}

void DetailPageWrapper::ShowWhatIf()
{
    if (!m_page)
        return;
    if (!m_whatIfTable)
    {
        gui_utils::GuardHandler("ShowWhatIf", [&] { m_page->ShowWhatIf(); });
        return;
    }
    if (!m_help)
        return;
    gui_utils::GuardHandler("ShowWhatIf", [&] {
        Project* project = m_page->GetProject();
        const WhatIfGridPairLoader::WifTable table = WhatIfGridPairLoader::GetTable(project, m_whatIfTable, {});
        WhatIfDialog dialog(table, project, this, wxID_ANY, wxGetTranslation("What if"), *m_help);
        gui_utils::ShowModal(dialog);
    });
    // Whatever the user applied in the dialog is in the details already.
    m_page->TransferDetailsToWindow();
}

bool DetailPageWrapper::Validate() { return !m_page || m_page->Validate(); }
