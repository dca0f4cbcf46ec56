#include <vngui/membrane/CostsPanelBase.h>

#include <vngui/membrane/CostDistributionPanel.h>
#include <vngui/membrane/CurrencyBox.h>
#include <vngui/membrane/DesignPages.h>
#include <vngui/controls/FieldText.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtStaticText.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vnproject/DetailData.h>
#include <vnproject/Project.h>
#include <vnproject/Settings.h>
#include <vnproject/UnitSystemManager.h>
#include <vnproject/groups/PostTreatmentDosing.h>
#include <vnproject/groups/PreTreatmentCost.h>
#include <vnproject/groups/ROProjectData.h>

#include <vngui/app/FilledPageFocus.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <stdexcept>

namespace {

constexpr int kProjectWindowId = 5;
constexpr int kClamp = 16; // a value beyond a checked limit is replaced by the limit
// Sample numbers whose widths the fields take: counts, prices and inputs; operating amounts and
// product water costs; shares.
const char* const kWideSample = "123456789012345.0";
const char* const kAmountSample = "1234567890.123";
const char* const kShareSample = "12345.12";

wxString Tr(const char* text)
{
    return wxGetTranslation(wxString::FromUTF8(text));
}

using field_text::FreezeShown;
using field_text::StatusBarOf;
using field_text::TextWidth;

const char* const kCapitalLabels[] = {"Cartridge filters",   "RO trains",       "Membrane elements",
                                      "High pressure pumps", "Piping and valves", "Post-treatment",
                                      "Cleaning system",     "Electrical equipment", "Instrumentation and controls",
                                      "Contingency"};

// The sample text whose width a field gets where each kind of field has a width of its own:
// shares, doses, the operating, chemical and product water costs; every other field takes the
// widest sample (the page scrolls sideways where it does not fit beside the project tree).
const char* WidthSample(const std::string& key, const std::vector<std::pair<const char*, const char*>>& operatingItems)
{
    const auto starts = [&](const char* s) { return key.rfind(s, 0) == 0; };
    const auto ends = [&](const std::string& s) {
        return key.size() >= s.size() && key.compare(key.size() - s.size(), s.size(), s) == 0;
    };
    if (ends(".fraction"))
        return "12345.12";
    if (key.find(".dosing.") != std::string::npos)
        return "1234567890.1";
    bool cost = starts("cost/pre.cost.") || starts("cost/post.cost.") || starts("cost/cost.product.");
    for (const auto& item : operatingItems)
        cost = cost || key == std::string("cost/op.") + item.first + ".cost";
    return cost ? "1234567890.123" : "123456789012345.0";
}

// Keys built at run time stay alive as long as the fields that name them.
const char* Keep(const wxString& key)
{
    static std::deque<std::string> keys;
    keys.push_back(key.utf8_string());
    return keys.back().c_str();
}

} // namespace

void CostsPanelBase::UseEstimateLayout(Layout& layout)
{
    layout.texts = {{"Reference capacity", "Capacity"},
                    {"Specific cost", "Cost"},
                    {"Vessels and elements", "Cost parameters per train"},
                    {"Membrane elements", "RO membranes"},
                    {"High pressure pumps", "High pressure pumps and ERDs"},
                    {"Piping and valves", "Interconnecting piping"},
                    {"Cleaning system", "Membrane cleaning unit"},
                    {"Electrical equipment", "Electric system"},
                    {"Cleanings per year", "Membrane cleanings per year"},
                    {"Cost per cleaning and vessel", "Cost of cleaning per vessel"},
                    {"Plant operators", "Number of plant operators"},
                    {"Annual salary", "Annual average salary"},
                    {"Power consumption, pumps", "Power consumption, high pressure pumps"},
                    {"Power consumption, auxiliary", "Power consumption, auxiliary equipment"},
                    {"Plant life", "Projected plant life"},
                    {"Capital", "Capital cost"},
                    {"Operating", "Operating cost"}};
    layout.componentsBoxTitle = "Cost components";
    layout.componentTotals = false;
    layout.resultsBelowNotebook = true;
    Layout::Formats& f = layout.formats;
    f.refCostDecimals = 3;
    f.trimRefCapacity = true;
    f.unitPriceDecimals = 0;
    f.groupComponentCosts = true;
    f.trimOperatingInputs = true;
    f.powerConsumptionDecimals = 1;
    f.powerRateDecimals = 3;
    f.operatingCostDecimals = 3;
    f.productCostDecimals = 3;
    f.groupProjection = true;
    f.markNegativeResults = true;
    f.projectionSignificant = true;
    f.plantLifeMinimum = 0.0;
    f.plantLifeMaximum = 99.0;
    f.ratesLimitedTo100 = false;
    f.escalationUnit = "%/a";
}

const std::vector<const char*>& CostsPanelBase::CapitalItems()
{
    static const std::vector<const char*> items = {"cartridges", "rotrains", "membranes", "pumps",    "piping",
                                                   "posttreat",  "cleaning", "electric",  "controls", "contingency"};
    return items;
}

CostsPanelBase::CostsPanelBase(Project* project, Layout layout, wxWindow* parent, int id, const wxPoint& pos,
                               const wxSize& size, long style)
    : VtPanel(parent, id, pos, size, style, wxEmptyString), m_project(project), m_layout(std::move(layout)),
      m_notification(this, kProjectWindowId)
{
}

CostsPanelBase::CostsPanelBase() : m_project(nullptr), m_notification(nullptr, 0) {}

CostsPanelBase::~CostsPanelBase()
{
    // A field losing the focus while the page goes away commits itself; by then this page's
    // members are gone, so its Enter must no longer reach them.
    for (Field& f : m_fields)
        if (f.field && f.takesEnter)
            Unbind(wxEVT_TEXT_ENTER, &CostsPanelBase::OnTextEnter, this, f.field->GetId());
    // The project belongs to the project window and outlives the page.
    m_project = nullptr;
}

void CostsPanelBase::Build()
{
    if (m_project->GetStatus() < 5)
        m_project->SetStatus(5);
    CreateControls();
    if (m_layout.fitsPage) {
        GetSizer()->SetSizeHints(this);
        Centre(wxBOTH);
    }
    // The controls stand; then the defaults of a project opened for the first time, the
    // distribution, and what the costs take from the design as it stands now.
    const bool initialise = m_project->NeedsInitialization();
    if (initialise)
        InitializeFromDesign();
    m_distribution->LoadCostDistribution(initialise);
    TakeDesignQuantities();
    m_project->CalculateCost();
    m_currencyBox->SetCurrencyDisplay();
    UpdateUnits(false);
    TransferDetailsToWindow();
    if (m_layout.hideUnusedSizes)
        HideUnusedSizes();
    if (m_layout.fitsPage)
        Fit();
}

void CostsPanelBase::FitPage(bool virtualSize)
{
    if (!m_layout.fitsPage && !m_layout.refitsOnUnitsAndLanguage)
        return;
    GetSizer()->Fit(this);
    if (virtualSize)
        GetSizer()->FitInside(this);
    // The project window gives the page its area back.
    if (GetParent())
        GetParent()->Layout();
}

void CostsPanelBase::HideUnusedSizes()
{
    // Decided once, when the page is built from the design as it stands.
    const char* counts[] = {"cost/cc.element8.count", "cost/cc.element4.count"};
    for (int size = 0; size < 2; ++size)
        if (Detail(counts[size]).GetLongValue() == 0) {
            for (wxWindow* w : m_sizeRows[size])
                w->Hide();
            // One size left: its column needs no heading.
            for (wxWindow* w : m_sizeHeadings)
                w->Hide();
        }
    Layout();
}

// --- Controls ------------------------------------------------------------------------------------

wxFlexGridSizer* CostsPanelBase::Box(wxWindow* parent, wxSizer* sizer, const char* title, int columns,
                                     wxStaticBoxSizer** boxSizerOut, int orientation)
{
    title = Text(title);
    auto* box = new wxStaticBox(parent, wxID_ANY, Tr(title));
    m_texts.emplace_back(box, title);
    auto* boxSizer = new wxStaticBoxSizer(box, orientation);
    if (boxSizerOut)
        *boxSizerOut = boxSizer;
    sizer->Add(boxSizer, 0, wxALL | wxEXPAND, 3);
    auto* grid = new wxFlexGridSizer(columns, 0, 0);
    boxSizer->Add(grid, 0, wxALL, 3);
    return grid;
}

void CostsPanelBase::Reflag(wxSizerItem* item, int flags) const
{
    if (m_layout.sectionFlags && item)
        item->SetFlag(flags);
}

void CostsPanelBase::BindingsKindByKind(std::size_t first, std::size_t kinds, std::size_t trailing)
{
    // The rows are made with their fields side by side (a cost and its share; a dosing, its price
    // and its cost); the bindings hold each kind for all rows, in row order.
    TransferDetail::List rows;
    for (std::size_t i = first; i < m_transfers.size(); ++i)
        rows.push_back(std::move(m_transfers[i]));
    m_transfers.resize(first);
    const std::size_t inRows = rows.size() - std::min(trailing, rows.size());
    for (std::size_t kind = 0; kind < kinds; ++kind)
        for (std::size_t i = kind; i < inRows; i += kinds)
            m_transfers.push_back(std::move(rows[i]));
    for (std::size_t i = inRows; i < rows.size(); ++i)
        m_transfers.push_back(std::move(rows[i]));
}

void CostsPanelBase::ShareRow(wxSizer* row)
{
    for (wxSizerItem* item : row->GetChildren())
        item->SetProportion(1);
}

const char* CostsPanelBase::Text(const char* common) const
{
    for (const auto& [from, to] : m_layout.texts)
        if (std::string(from) == common)
            return to;
    return common;
}

void CostsPanelBase::AddLabel(wxWindow* parent, wxSizer* grid, const char* text)
{
    text = Text(text);
    auto* label = new wxStaticText(parent, wxID_STATIC, Tr(text));
    if (m_boldLabel) {
        // Set on the label made, so that it is measured in the bold font it is drawn in: set
        // before, the label was measured in the plain font and its bold text stood cut at its
        // field.
        label->SetFont(VtStaticText::BoldFontOn(*parent));
        m_boldLabel = false;
    }
    m_texts.emplace_back(label, text);
    grid->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM, 3);
}

wxButton* CostsPanelBase::AddButton(wxWindow* parent, wxSizer* sizer, int id, const char* text, const char* tip)
{
    auto* button = new wxButton(parent, id, Tr(text));
    m_texts.emplace_back(button, text);
    if (tip) {
        button->SetToolTip(Tr(tip));
        m_tips.emplace_back(button, tip);
    }
    sizer->Add(button, 0, wxALL, 3);
    return button;
}

wxFlexGridSizer* CostsPanelBase::ComponentsGrid(wxWindow* parent, wxSizer* sizer, const char* title,
                                                const wxString& costKey)
{
    if (!m_layout.componentHeadings)
        return Box(parent, sizer, title, 5);
    wxStaticBoxSizer* box = nullptr;
    wxFlexGridSizer* grid = Box(parent, sizer, title, 3, &box);
    // The heading row starts the grid: no border above it.
    box->GetItem(grid)->SetFlag(wxLEFT | wxRIGHT | wxBOTTOM);
    const int centred = wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL;
    grid->Add(5, 5, 0, wxALL | centred, 3);
    MoneyUnitLabel money;
    const wxString unit = costKey.empty() ? wxString() : Detail(costKey).GetUnit();
    money.Create(parent, unit.empty() ? wxString() : MoneyUnit(unit.utf8_str()), Currency(),
                 m_layout.composedMoneyUnits,
                 m_layout.sectionFlags ? static_cast<int>(wxEXPAND) : wxALIGN_CENTER_VERTICAL);
    money.AddTo(grid, wxLEFT | wxRIGHT | wxBOTTOM | centred, 3);
    grid->Add(new wxStaticText(parent, wxID_STATIC, "[%]"), 0, wxLEFT | wxRIGHT | wxBOTTOM | centred, 5);
    m_componentHeadings.emplace_back(money, costKey);
    ShowComponentHeadings();
    return grid;
}

void CostsPanelBase::ShowComponentHeadings()
{
    for (auto& [label, key] : m_componentHeadings) {
        const wxString unit = key.empty() ? wxString() : Detail(key).GetUnit();
        label.SetLabel(unit.empty() ? wxString() : MoneyUnit(unit.utf8_str()), Currency());
    }
    const wxString code = Detail("cost/currency").GetStringValue();
    for (MoneyHeading& heading : m_moneyHeadings) {
        heading.currency->SetLabel(code.empty() ? wxString("EUR") : code);
        // The unit as the display unit system writes "EUR/t" or "EUR/m3", from what follows
        // "EUR/" on.
        const std::string iso = Detail(heading.key).GetUnit().utf8_string();
        std::string shown = iso;
        try {
            const std::string display =
                UnitSystemManager::GetUnit(iso, m_project->GetUnitSystemDisplay().utf8_string(), false);
            if (!display.empty())
                shown = display;
        } catch (const std::exception&) {
            // A unit the tables do not know is shown as stored.
        }
        heading.unit->SetLabel(wxString::FromUTF8(shown.size() > 4 ? shown.substr(4) : std::string()));
    }
}

CostsPanelBase::Field& CostsPanelBase::AddComponentField(wxWindow* parent, wxFlexGridSizer* grid, const char* label,
                                                         const char* key, const char* unit, int decimals,
                                                         double minimum, double maximum, int flags)
{
    m_unitCell.none = m_layout.componentHeadings;
    Field& f = AddField(parent, grid, label, key, unit, false, decimals, false, minimum, maximum, flags);
    m_unitCell.none = false;
    if (m_layout.componentHeadings) {
        // The heading row carries the unit; a share follows its cost in the same row.
        f.unitLabel.DetachFrom(grid);
        f.unitLabel.Hide();
    }
    return f;
}

wxString CostsPanelBase::MoneyUnit(const char* unit) const
{
    // Money per volume follows the unit system like the bindings do (EUR/m3 becomes a price per
    // US volume); a unit the tables do not know gives no text.
    wxString text = unit && std::string(unit) == "%" ? wxString("[%]") : field_text::UnitLabel(*m_project, unit);
    // A plain amount of money (a salary) shows the currency alone.
    if (unit && std::string(unit) == "EUR")
        text = "[EUR]";
    if (text.empty() && unit && std::string(unit) == "%/a")
        text = "[%/a]";
    text.Replace("EUR", Currency());
    return text;
}

wxString CostsPanelBase::Currency() const
{
    const wxString code = Detail("cost/currency").GetStringValue();
    return code.empty() ? wxString("EUR") : code;
}

CostsPanelBase::Field& CostsPanelBase::AddField(wxWindow* parent, wxFlexGridSizer* grid, const char* label,
                                                const char* key, const char* unit, bool input, int decimals,
                                                bool count, double minimum, double maximum, int flags)
{
    if (label)
        AddLabel(parent, grid, label);
    m_boldLabel = false;
    Field& f = m_fields.emplace_back();
    f.key = key;
    DetailData& detail = Detail(key);
    const wxString detailUnit = detail.GetUnit();
    f.unit = unit;
    // Reverse osmosis sizes each section's fields by its sample text, the closed-circuit page
    // by the kind of value a field holds.
    const wxString sample = m_layout.formats.sampleWidths && m_widthSample ? wxString(m_widthSample)
                            : m_layout.kindWidths ? wxString(WidthSample(key, m_layout.operatingItems))
                                                  : wxString("1234567890.00");
    const int width = TextWidth(parent, sample);
    if (input)
        f.field = field_text::InputField(parent, wxID_ANY, width);
    else if (m_layout.plainResultFields)
        f.field = new VtTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(width, -1),
                                 wxTE_READONLY | wxTE_RIGHT);
    else
        f.field = field_text::ResultField(parent, wxID_ANY, width);
    f.field->SetName(key);
    // A field is centred in its cell both ways, but on the capital and operating pages only in
    // its row's height: there the prices and amounts stand at the left of their cells.
    const int centred = m_centreFields ? static_cast<int>(wxALIGN_CENTER) : static_cast<int>(wxALIGN_CENTER_VERTICAL);
    grid->Add(f.field, 0, m_layout.sectionFlags && m_fieldFlags ? m_fieldFlags : centred | wxBOTTOM, 3);
    wxString unitText;
    if (unit && std::string(unit) == "*")
        unitText = detailUnit.empty() ? wxString() : MoneyUnit(detailUnit.utf8_str());
    else if (unit)
        unitText = MoneyUnit(unit);
    // With section flags a field without unit has a spacer in the unit's cell and a unit of
    // pieces a border on both sides. A field whose unit stands elsewhere (a heading row, the
    // field beside it) has no unit of its own at all, not even a hidden one.
    const bool own = m_layout.sectionFlags;
    const UnitCell& cell = m_unitCell;
    if (own && !cell.none && !unit) {
        f.unitLabel.CreateSpacer();
        f.unitLabel.AddTo(grid, wxALL | wxALIGN_CENTER, 3);
    } else if (!own && !unit && m_layout.spacerUnitCells) {
        f.unitLabel.CreateSpacer();
        f.unitLabel.AddTo(grid, wxALIGN_CENTER_VERTICAL | wxLEFT | wxBOTTOM, 3);
    } else if (!cell.none) {
        // A water price's one text reads the unit as stored ("[EUR/m3]") until the page shows its
        // units in the project's currency and unit system, as its other currency labels read EUR.
        const bool stored = own && m_unitWhole && !detailUnit.empty();
        f.unitLabel.Create(parent, stored ? "[" + detailUnit + "]" : unitText, Currency(),
                           m_layout.composedMoneyUnits && !m_unitWhole,
                           own && !cell.currencyCentred ? static_cast<int>(wxEXPAND) : wxALIGN_CENTER_VERTICAL,
                           own && cell.boxed);
        const int extra = !own ? 0 : f.unitLabel.IsRow() ? wxRIGHT | cell.rowFlags : cell.textFlags;
        f.unitLabel.AddTo(grid, wxALIGN_CENTER_VERTICAL | wxLEFT | wxBOTTOM | extra, 3);
    }
    maximum = MaximumFor(flags, maximum);
    if (count) {
        f.field->SetValidator(IntegerValidator(&f.count, static_cast<VtTextCtrlFormat>(m_layout.formats.countFormat),
                                               flags | 1, static_cast<long>(minimum),
                                               static_cast<long>(maximum), 0));
        m_transfers.push_back(std::make_unique<TransferDetail>(input ? 3 : 0, &f.count, f.field, &detail));
    } else {
        f.field->SetValidator(DoubleValidator(&f.value, Fixed, decimals, flags | 1, minimum, maximum, 0.0));
        m_transfers.push_back(std::make_unique<TransferDetail>(input ? 3 : 0, &f.value, f.field, &detail));
    }
    if (count && !input && m_layout.enterOnCounts)
        f.field->SetWindowStyleFlag(f.field->GetWindowStyleFlag() | wxTE_PROCESS_ENTER);
    f.takesEnter = input || (count && m_layout.enterOnCounts);
    return f;
}

void CostsPanelBase::BindName(wxTextCtrl* field, const wxString& key, int flags, wxString& variable)
{
    field->SetValidator(wxTextValidator(wxFILTER_NONE, &variable));
    m_transfers.push_back(std::make_unique<TransferDetail>(flags, &variable, field, &Detail(key)));
}

double CostsPanelBase::MaximumFor(int flags, double maximum) const
{
    const double unchecked = m_layout.formats.uncheckedMaximum;
    return unchecked > 0.0 && !(flags & (Validator::MaxCheck | Validator::MaxCheckInclusive)) ? unchecked : maximum;
}

void CostsPanelBase::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    auto* scrolled = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxSize(100, 100),
                                          wxHSCROLL | wxVSCROLL | wxSUNKEN_BORDER);
    scrolled->SetScrollbars(1, 1, 0, 0);
    sizer->Add(scrolled, 1, wxEXPAND | (m_layout.scrolledToEdges ? 0 : wxALL), 3);
    m_scrolled = scrolled;
    auto* scrolledSizer = new wxBoxSizer(wxVERTICAL);
    scrolled->SetSizer(scrolledSizer);
    wxWindow* inner = scrolled;
    if (m_layout.contentPanel) {
        // One panel carries the whole study inside the scrolled window.
        inner = new wxPanel(scrolled, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
        scrolledSizer->Add(inner, 0, wxEXPAND | wxALL, 3);
        scrolledSizer = new wxBoxSizer(wxVERTICAL);
        inner->SetSizer(scrolledSizer);
    }

    // Made bold from the start: a font given to a box already made is styled and measured again.
    m_includeInReport = new wxCheckBox;
    field_text::BeginBold(m_includeInReport, *inner);
    m_includeInReport->Create(inner, m_layout.includeInReportId, Tr("Include in report"));
    field_text::EndBold(m_includeInReport);
    m_texts.emplace_back(m_includeInReport, "Include in report");
    m_includeInReport->SetValue(Detail("cost/used").GetBoolValue());
    scrolledSizer->Add(m_includeInReport, 0, wxALL, m_layout.contentPanel ? 0 : 6);

    // Two boxes to a row: the page fits beside the project tree of a 1280 pixel wide window.
    // A module with its results below the notebook has the currency in the first row.
    const Layout::Formats& fmt = m_layout.formats;
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    // Beside the water savings the header row and the notebook take the page's width, the
    // currency at the header's right edge.
    const int acrossPage =
        (m_layout.resultsBelowNotebook && m_layout.waterSavings) || m_layout.rowsAcrossPage ? wxEXPAND : 0;
    scrolledSizer->Add(top, 0, wxALL | acrossPage, 3);
    wxBoxSizer* second = nullptr;
    if (!m_layout.resultsBelowNotebook) {
        second = new wxBoxSizer(wxHORIZONTAL);
        scrolledSizer->Add(second, 0, wxALL, 3);
    }
    m_widthSample = kWideSample;
    m_fieldFlags = wxALIGN_CENTER | wxBOTTOM;
    m_centreFields = true;
    wxStaticBoxSizer* designBox = nullptr;
    wxFlexGridSizer* design = Box(inner, top, "Designed system", 3, &designBox);
    // The designed and the reference grid stand centred across their boxes.
    designBox->GetItem(design)->SetFlag(wxALL | wxALIGN_CENTER_HORIZONTAL);
    // The two boxes keep their own height, centred in the row beside the taller currency box.
    Reflag(top->GetItem(designBox), wxALL | wxALIGN_CENTER_VERTICAL);
    AddField(inner, design, "System capacity", "cost/system.capacity", "m3/d", false, 1, false, 0.0, 999999.0, kClamp);
    AddField(inner, design, "System recovery", "cost/system.recovery", "%", false, 1, false, 0.0, 999999.0, kClamp);
    AddField(inner, design, "Number of trains", "cost/train.count", nullptr, true, 0, true, 1, 999999, kClamp);

    wxStaticBoxSizer* referenceBox = nullptr;
    wxFlexGridSizer* reference = Box(inner, top, "Reference system cost", 3, &referenceBox);
    referenceBox->GetItem(reference)->SetFlag(wxALL | wxALIGN_CENTER_HORIZONTAL);
    Reflag(top->GetItem(referenceBox), wxALL | wxALIGN_CENTER_VERTICAL);
    AddLabel(inner, reference, "Application");
    if (m_layout.applicationField) {
        // A read-only field as wide as the values beside it, not bound to the type it names.
        m_applicationField = new wxTextCtrl(inner, wxID_ANY, Tr("Brackish"), wxDefaultPosition,
                                            wxSize(TextWidth(inner, kWideSample), -1), wxTE_READONLY);
        m_applicationField->SetName("cost/ref.type");
        reference->Add(m_applicationField, 0, wxALIGN_CENTER | wxBOTTOM, 3);
    } else {
        m_application = new wxStaticText(inner, wxID_STATIC, wxEmptyString);
        reference->Add(m_application, 0, wxALIGN_CENTER_VERTICAL | wxBOTTOM, 3);
    }
    // The restore stands centred in the unit column, without a border above it.
    if (m_layout.referenceRestoreId)
        reference->GetItem(AddButton(inner, reference, m_layout.referenceRestoreId, "Restore",
                                     "Restore default values for reference system"))
            ->SetFlag(wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM);
    else
        reference->AddSpacer(1);
    // Both check their minimum only: the maximum is carried, not enforced.
    AddField(inner, reference, "Reference capacity", "cost/ref.capacity", "m3/d", true, 1, false, 0.1, 999999.0,
             kClamp | (fmt.trimRefCapacity ? 32 : 0));
    AddField(inner, reference, "Specific cost", "cost/ref.cost", "*", true, fmt.refCostDecimals, false, 0.0,
             999999.0, kClamp | (fmt.trimRefCapacity ? 32 : 0));

    m_currencyBox = std::make_unique<CurrencyBox>(*m_project, inner, CurrencyBox::Page
                                    {[this] { ChangeNotification(); }, [this] { Commit(); },
                                     [this] {
                                         m_project->CalculateCost();
                                         UpdateUnits(true);
                                     },
                                     m_layout.sectionFlags, m_layout.zeroListRateIsOne,
                                     m_layout.currencyInPageTable, m_layout.firstCurrencyWithoutUser});
    if (second) {
        second->Add(m_currencyBox->Sizer(), 0, wxALL | wxEXPAND, 3);
    } else {
        top->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        top->Add(m_currencyBox->Sizer(), 0, wxALL | wxEXPAND, 3);
    }

    if (m_layout.centredRowBoxes) {
        CentreBoxesOfRow(top);
        // The currency box fills the row's height, the others are centred beside it.
        if (wxSizerItem* currency = top->GetItem(m_currencyBox->Sizer()))
            currency->SetFlag(wxALL | wxEXPAND);
    }
    m_notebook = new wxNotebook(inner, m_layout.notebookId);
    CreateCapitalPage();
    CreateOperatingPage();
    CreateChemicalPages();
    // The distribution's shares reach the project with "Apply distribution"; the costs follow.
    m_distribution = new CostDistributionPanel(
        *m_project, m_notebook, ID_DIST_PAGE, [this](const std::string& name) { return Setting(name); },
        [this] { ChangeNotification(); },
        [this] {
            m_project->CalculateCost();
            TransferDetailsToWindow();
        });
    if (m_layout.plainResultFields)
        m_distribution->UsePlainFields();
    if (m_layout.sectionFlags)
        m_distribution->UseUnnamedSliders();
    if (m_layout.distributionInPageTable)
        m_distribution->LeaveCommandsToPage();
    membrane::AddPageAndBuild(m_notebook, m_distribution, Tr("Capital cost distribution"),
                              [this] { m_distribution->CreateControls(); });
    m_texts.emplace_back(nullptr, "Capital cost distribution");

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    m_note = new wxStaticText(inner, wxID_ANY, wxEmptyString);
    m_note->SetForegroundColour(wxColour(160, 0, 0));
    m_note->Hide();
    if (m_layout.resultsBelowNotebook) {
        scrolledSizer->Add(m_note, 0, wxLEFT | wxRIGHT, 9);
        scrolledSizer->Add(m_notebook, 0, wxALL | acrossPage, 3);
        scrolledSizer->Add(bottom, 0, wxALL | wxEXPAND, 3);
        CreateResultRow(inner, bottom);
    } else {
        scrolledSizer->Add(bottom, 0, wxALL, 3);
        scrolledSizer->Add(m_notebook, 0, wxALL, 3);
        CreateResultRow(inner, bottom);
        scrolledSizer->Insert(scrolledSizer->GetItemCount() - 2, m_note, 0, wxLEFT | wxRIGHT, 9);
        CreateProductWaterBox(inner, second);
    }

    // Enter and the limit hints come with the window's status bar: a page in a frame without one
    // takes no Enter in its fields, only the currency box's own rate field answers it.
    wxStatusBar* status = StatusBarOf(this);
    for (Field& f : m_fields) {
        if (status && f.takesEnter)
            Bind(wxEVT_TEXT_ENTER, &CostsPanelBase::OnTextEnter, this, f.field->GetId());
        auto* v = dynamic_cast<Validator*>(f.field->GetValidator());
        const bool calculated = !f.field->IsEditable() && !dynamic_cast<IntegerValidator*>(v);
        if (v && status && !(m_layout.statusBarOnInputs && calculated))
            v->SetStatusBar(status);
    }
    m_currencyBox->SetStatusBar(status);
    scrolled->FitInside();
    // The controls stand: the currency and its rates are shown and stored, the costs follow.
    m_currencyBox->UpdateCurrencyConversionInfo(true);
}

wxStaticBoxSizer* CostsPanelBase::CreateTrainGrid(wxWindow* capital, wxSizer* capitalSizer)
{
    // Per quantity one row, the 8-inch size left of the 4-inch one; a price carries its
    // currency beside each field, or once after both (the unit of the row).
    const Layout::Formats& fmt = m_layout.formats;
    const bool rowUnit = m_layout.trainRowUnit;
    wxStaticBoxSizer* box = nullptr;
    wxFlexGridSizer* grid = Box(capital, capitalSizer, "Vessels and elements", rowUnit ? 4 : 5, &box);
    // The heading's spacers: centred with a border where the section flags are given.
    const auto headingSpacer = [&] {
        if (m_layout.sectionFlags)
            grid->Add(5, 5, 0, wxALL | wxALIGN_CENTER, 3);
        else
            grid->AddSpacer(5);
    };
    headingSpacer();
    for (const char* heading : {"8\"", "4\""}) {
        auto* text = new wxStaticText(capital, wxID_STATIC, heading);
        grid->Add(text, 0, wxALIGN_CENTER | wxLEFT | wxRIGHT | wxBOTTOM, 3);
        if (!rowUnit)
            headingSpacer();
        m_sizeHeadings.push_back(text);
    }
    if (rowUnit)
        headingSpacer();
    const std::pair<const char*, const char*> rows[] = {{"Number of pressure vessels", "vessel%d.count"},
                                                        {"Cost per pressure vessel", "vessel%d.cost"},
                                                        {"Number of membrane elements", "element%d.count"},
                                                        {"Cost per membrane element", "element%d.cost"}};
    const std::size_t first = m_transfers.size();
    for (const auto& [label, pattern] : rows) {
        AddLabel(capital, grid, label);
        const bool count = std::string(pattern).find("count") != std::string::npos;
        for (const int size : {8, 4}) {
            const char* key = Keep("cost/cc." + wxString::Format(pattern, size));
            m_fieldFlags = wxLEFT | wxRIGHT | wxBOTTOM | (count ? wxALIGN_CENTER : wxALIGN_CENTER_VERTICAL);
            m_unitCell.none = rowUnit && size == 8;
            m_unitCell.currencyCentred = true;
            Field& f = count ? AddField(capital, grid, nullptr, key, nullptr, false, 0, true, 0, 999999, kClamp)
                             : AddField(capital, grid, nullptr, key, "*", true, fmt.unitPriceDecimals, false, 0.0,
                                        999999.0, kClamp);
            m_unitCell = UnitCell();
            if (count && m_layout.countsAtRight && !m_layout.sectionFlags)
                if (wxSizerItem* cell = grid->GetItem(f.field))
                    cell->SetFlag(cell->GetFlag() | wxALIGN_RIGHT);
            std::vector<wxWindow*>& column = m_sizeRows[size == 8 ? 0 : 1];
            column.push_back(f.field);
            if (!rowUnit) {
                for (wxWindow* w : f.unitLabel.Windows())
                    column.push_back(w);
            } else if (size == 8) {
                // The 4-inch field's unit, last in the row, stands for both sizes.
                f.unitLabel.DetachFrom(grid);
                f.unitLabel.Hide();
            }
        }
    }
    // The 8-inch fields stand left, a row per quantity; the bindings hold the 4-inch size before
    // the 8-inch one, each size's count before its price, the vessels before the elements.
    TransferDetail::List made;
    for (std::size_t i = first; i < m_transfers.size(); ++i)
        made.push_back(std::move(m_transfers[i]));
    m_transfers.resize(first);
    for (const std::size_t item : {0, 4})
        for (const std::size_t size : {1, 0})
            for (const std::size_t quantity : {0, 2})
                m_transfers.push_back(std::move(made.at(item + quantity + size)));
    return box;
}

void CostsPanelBase::CreateCapitalPage()
{
    m_centreFields = false;
    // Capital cost: the priced vessels and elements of the design and the cost per item with its
    // share of the total.
    const Layout::Formats& fmt = m_layout.formats;
    auto* capital = new wxPanel(m_notebook, m_layout.capitalPageId, wxDefaultPosition, wxDefaultSize,
                                wxTAB_TRAVERSAL | wxNO_BORDER);
    // Each page joins the notebook while still empty: the toolkit styles an added page's whole
    // content anew, so its controls are styled once, as they are made.
    gui_utils::KeepTheFocusOffAnEmptyPage(m_notebook, capital);
    m_notebook->AddPage(capital, Tr("Capital cost"), m_layout.selectCapitalPage);
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    capital->SetSizer(pageSizer);
    // The prices and the components stand side by side and share the page's width.
    auto* capitalSizer = new wxBoxSizer(wxHORIZONTAL);
    pageSizer->Add(capitalSizer, 1, wxEXPAND | wxALL, 3);
    // The restore of the unit prices stands in the box of the prices it restores.
    wxSizer* restoreSizer = CreateTrainGrid(capital, capitalSizer);
    if (m_layout.capitalRestoreId)
        AddButton(capital, restoreSizer, m_layout.capitalRestoreId, "Restore default values");
    const double minimum = fmt.markNegativeResults ? 0.0 : -1e15;
    wxFlexGridSizer* items =
        ComponentsGrid(capital, capitalSizer, m_layout.componentsBoxTitle ? m_layout.componentsBoxTitle : "Capital cost",
                       wxString("cost/cc.") + CapitalItems().front() + ".cost");
    m_fieldFlags = wxRIGHT | wxBOTTOM | wxALIGN_CENTER;
    const std::size_t capitalComponents = m_transfers.size();
    for (std::size_t i = 0; i < CapitalItems().size(); ++i) {
        m_widthSample = kWideSample;
        AddComponentField(capital, items, kCapitalLabels[i], Keep(wxString("cost/cc.") + CapitalItems()[i] + ".cost"),
                          "*", 0, minimum, 1e15, fmt.groupComponentCosts ? 256 : 0);
        m_widthSample = kShareSample;
        AddComponentField(capital, items, nullptr, Keep(wxString("cost/cc.") + CapitalItems()[i] + ".fraction"), "%",
                          1, minimum);
    }
    BindingsKindByKind(capitalComponents, 2);
    m_widthSample = kWideSample;
    if (m_layout.componentTotals)
        AddField(capital, items, "Total capital cost", "cost/cost.system.total", "*", false, 0, false, -1e15);
    ShareRow(capitalSizer);
    m_texts.emplace_back(nullptr, "Capital cost");
    gui_utils::HandOnTheFocusOfAFilledPage(capital);
}

void CostsPanelBase::CreateOperatingPage()
{
    m_centreFields = false;
    // Operating cost per m3 of product water, each item with its share.
    const Layout::Formats& fmt = m_layout.formats;
    const int trim = fmt.trimOperatingInputs ? 32 : 0;
    auto* operating = new wxPanel(m_notebook, m_layout.operatingPageId, wxDefaultPosition, wxDefaultSize,
                                  wxTAB_TRAVERSAL | wxNO_BORDER);
    m_notebook->AddPage(operating, Tr("Operating cost"), false);
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    operating->SetSizer(pageSizer);
    // The parameters and the components stand side by side and share the page's width.
    auto* operatingSizer = new wxBoxSizer(wxHORIZONTAL);
    pageSizer->Add(operatingSizer, 1, wxEXPAND | wxALL, 3);
    wxStaticBoxSizer* paramsBox = nullptr;
    m_widthSample = kWideSample;
    m_fieldFlags = wxBOTTOM | wxALIGN_CENTER;
    wxFlexGridSizer* params = Box(operating, operatingSizer, "Cost parameters", 3, &paramsBox);
    AddField(operating, params, "Membrane life time", "cost/op.membrane.life.time", "a", true, 1, false, 0.0, 1e6,
             kClamp | trim);
    AddField(operating, params, "Cleanings per year", "cost/op.cleaning.count", nullptr, true, 0, true, 0, 999999,
             kClamp);
    AddField(operating, params, "Cost per cleaning and vessel", "cost/op.cleaning.cost", "*", true, 2, false, 0.0, 1e12,
             kClamp | trim);
    AddField(operating, params, "Plant operators", "cost/op.operator.count", nullptr, true, 0, true, 0, 999999,
             kClamp);
    AddField(operating, params, "Annual salary", "cost/op.operator.cost", "EUR", true, 2, false, 0.0, 1e12,
             kClamp | trim);
    AddField(operating, params, "Power consumption, pumps", "cost/op.power.consumpt.pumps", "kWh/m3", false,
             fmt.powerConsumptionDecimals);
    AddField(operating, params, "Power consumption, auxiliary", "cost/op.power.consumpt.aux", "kWh/m3", false,
             fmt.powerConsumptionDecimals);
    AddField(operating, params, "Power rate", "cost/op.power.rate", "*", true, fmt.powerRateDecimals, false, 0.0, 1e6,
             kClamp);
    AddField(operating, params, "Plant load factor", "cost/op.plant.load.factor", "%", true, 1, false, 50.0, 100.0,
             kClamp | 4 | trim);
    // The water prices carry their unit in one text.
    m_unitWhole = true;
    AddField(operating, params, "Water supply", "cost/cost.supply.oper", "*", true, 2, false, 0.0, 1e6);
    AddField(operating, params, "Waste water disposal", "cost/cost.waste.oper", "*", true, 2, false, 0.0, 1e6);
    m_unitWhole = false;
    if (m_layout.operatingRestoreId && m_layout.restoreAtBoxBottom) {
        paramsBox->Add(5, 5, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
        AddButton(operating, paramsBox, m_layout.operatingRestoreId, "Restore default values");
    } else if (m_layout.operatingRestoreId) {
        AddButton(operating, params, m_layout.operatingRestoreId, "Restore default values");
    }
    const double minimum = fmt.markNegativeResults ? 0.0 : -1e15;
    wxFlexGridSizer* opItems =
        ComponentsGrid(operating, operatingSizer,
                       m_layout.componentsBoxTitle ? m_layout.componentsBoxTitle : "Operating cost",
                       m_layout.operatingItems.empty()
                           ? wxString()
                           : wxString("cost/op.") + m_layout.operatingItems.front().first + ".cost");
    m_fieldFlags = wxRIGHT | wxBOTTOM | wxALIGN_CENTER;
    const std::size_t operatingComponents = m_transfers.size();
    for (const auto& [item, label] : m_layout.operatingItems) {
        m_widthSample = kAmountSample;
        AddComponentField(operating, opItems, label, Keep(wxString("cost/op.") + item + ".cost"), "*",
                          fmt.operatingCostDecimals, minimum);
        m_widthSample = kShareSample;
        AddComponentField(operating, opItems, nullptr, Keep(wxString("cost/op.") + item + ".fraction"), "%", 1,
                          minimum);
    }
    BindingsKindByKind(operatingComponents, 2);
    m_widthSample = kAmountSample;
    if (m_layout.componentTotals)
        AddField(operating, opItems, "Total operating cost", "cost/cost.product.oper", "*", false, 4, false, -1e15);
    ShareRow(operatingSizer);
    m_texts.emplace_back(nullptr, "Operating cost");
}

void CostsPanelBase::CreateProductWaterBox(wxWindow* parent, wxSizer* row)
{
    m_centreFields = true;
    const Layout::Formats& fmt = m_layout.formats;
    const double minimum = fmt.markNegativeResults ? 0.0 : -1e15;
    m_widthSample = kAmountSample;
    m_fieldFlags = wxBOTTOM | wxALIGN_CENTER;
    // The box lays its one grid out across, centred in the box's height.
    wxStaticBoxSizer* waterBox = nullptr;
    wxFlexGridSizer* water = Box(parent, row, "Product water cost", 3, &waterBox, wxHORIZONTAL);
    Reflag(waterBox->GetItem(water), wxALL | wxALIGN_CENTER_VERTICAL);
    m_unitCell.rowFlags = wxALIGN_CENTER_HORIZONTAL;
    AddField(parent, water, "Capital", "cost/cost.product.capital", "*", false, fmt.productCostDecimals, false, minimum);
    AddField(parent, water, "Operating", "cost/cost.product.oper", "*", false, fmt.productCostDecimals, false, minimum);
    m_boldLabel = true;
    AddField(parent, water, "Total water cost", "cost/cost.product.total", "*", false, fmt.productCostDecimals, false,
             minimum);
    m_unitCell = UnitCell();
}

void CostsPanelBase::CreateResultRow(wxWindow* inner, wxSizer* bottom)
{
    m_centreFields = true;
    // Cost projection over the plant's life; the water saved against a conventional plant.
    const Layout::Formats& fmt = m_layout.formats;
    const double minimum = fmt.markNegativeResults ? 0.0 : -1e15;
    const int grouped = fmt.groupProjection ? 256 : 0;
    const int rateLimit = fmt.ratesLimitedTo100 ? 4 : 0;
    const double rateMaximum = fmt.ratesLimitedTo100 ? 100.0 : 1e15;
    // Typed inputs of the projection in significant digits where the module shows them so.
    const auto input = [&](Field& f, int flags, double low, double high) {
        if (fmt.projectionSignificant)
            f.field->SetValidator(
                DoubleValidator(&f.value, Significant, 6, flags | 1, low, MaximumFor(flags, high), 0.0));
    };
    wxStaticBoxSizer* projectionBox = nullptr;
    m_widthSample = kWideSample;
    m_fieldFlags = wxBOTTOM | wxALIGN_CENTER;
    wxFlexGridSizer* projection = Box(inner, bottom, "Cost projection", 3, &projectionBox, wxHORIZONTAL);
    // Without component totals the system's total opens the projection: the total and the
    // inputs of the plant's life and interest, with their restore, on the left; the operating
    // cost, its escalation and the present value on the right.
    const bool twoGrids = !m_layout.componentTotals;
    wxFlexGridSizer* results = projection;
    if (twoGrids) {
        results = new wxFlexGridSizer(3, 0, 0);
        AddField(inner, projection, "Total system cost", "cost/cost.system.total", "*", false, 0, false, minimum, 1e15,
                 grouped);
    }
    const int lifeFlags = kClamp | 4;
    Field& life = AddField(inner, projection, "Plant life", "cost/cost.plant.life", "a", true, 1, false,
                           fmt.plantLifeMinimum, fmt.plantLifeMaximum, lifeFlags);
    input(life, lifeFlags, fmt.plantLifeMinimum, fmt.plantLifeMaximum);
    Field& interest = AddField(inner, projection, "Interest rate", "cost/cost.interest.rate", "%", true, 2, false, 0.0,
                               rateMaximum, kClamp | rateLimit);
    input(interest, kClamp | rateLimit, 0.0, rateMaximum);
    const auto restore = [&] {
        if (m_layout.projectionRestoreId)
            Reflag(projection->GetItem(AddButton(inner, projection, m_layout.projectionRestoreId, "Restore",
                                                 "Restore default values for cost projection")),
                   wxLEFT | wxRIGHT | wxBOTTOM);
    };
    const auto escalation = [&] {
        Field& f = AddField(inner, results, "Operating cost escalation", "cost/cost.oper.escalation",
                            fmt.escalationUnit, true, 2, false, 0.0, rateMaximum, kClamp | rateLimit);
        // The escalation's validator also asks for trailing zeros to be dropped, which only a
        // fixed number of decimals does.
        input(f, kClamp | rateLimit | (fmt.projectionSignificant ? static_cast<int>(Validator::TrimZeros) : 0), 0.0,
              rateMaximum);
    };
    if (twoGrids) {
        restore();
        projectionBox->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        projectionBox->Add(results, 0, wxALL, 3);
        AddField(inner, results, "Annual operating cost", "cost/cost.oper.annual", "*", false, 0, false, minimum,
                 1e15, grouped);
        escalation();
    } else {
        escalation();
        AddField(inner, results, "Annual operating cost", "cost/cost.oper.annual", "*", false, 0, false, minimum,
                 1e15, grouped);
    }
    m_boldLabel = true;
    AddField(inner, results, "Net present value", "cost/cost.npv", "*", false, 0, false, minimum, 1e15, grouped);
    if (!twoGrids)
        restore();
    // Below the notebook the product water box (with the water savings beside it, where there
    // are any) sits at the row's right edge, the free width between it and the projection.
    if (m_layout.resultsBelowNotebook)
        bottom->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    if (m_layout.resultsBelowNotebook)
        CreateProductWaterBox(inner, bottom);
    if (m_layout.waterSavings) {
        m_widthSample = nullptr;
        wxStaticBoxSizer* savingsBox = nullptr;
        wxFlexGridSizer* savings = Box(inner, bottom, "Water savings", 3, &savingsBox,
                                       m_layout.sectionFlags ? wxHORIZONTAL : wxVERTICAL);
        Reflag(savingsBox->GetItem(savings), wxALL | wxALIGN_CENTER_VERTICAL);
        // Negative savings (a traditional recovery above the design's) are shown and marked.
        m_unitCell.textFlags = wxRIGHT;
        AddField(inner, savings, "Volume savings", "cost/savings.volume", "m3/a", false, 1, false, 0.0);
        m_unitCell = UnitCell();
        AddField(inner, savings, "Cost savings", "cost/savings.cost", "*", false, 0, false, 0.0, 1e12, grouped);
        m_unitCell.boxed = true;
        AddField(inner, savings, "Traditional recovery", "cost/savings.recovery.trad", "%", true, 1, false, 0.0, 100.0);
        m_unitCell = UnitCell();
    }
    if (m_layout.centredRowBoxes)
        CentreBoxesOfRow(bottom);
}

void CostsPanelBase::CentreBoxesOfRow(wxSizer* row)
{
    // Boxes of different heights keep their own height, centred in the row.
    for (wxSizerItem* item : row->GetChildren())
        if (item->IsSizer())
            item->SetFlag(wxALL | wxALIGN_CENTER_VERTICAL);
}

void CostsPanelBase::TransferDetailsToWindow()
{
    if (!m_layout.chemicalNamesBound) {
        for (int pass = 0; pass < 2; ++pass)
            if (m_passChemical[pass])
                m_passChemical[pass]->ChangeValue(
                    Detail(wxString::Format("cost/pre.chemical.pass%d", pass + 1)).GetStringValue());
        if (m_extraName && !m_extraName->IsModified())
            m_extraName->ChangeValue(Detail("cost/pre.chemical.extra").GetStringValue());
    }
    const wxString type = Detail("cost/ref.type").GetStringValue();
    const wxString application = m_layout.brackishByExactType ? Tr(type == "BRACKISH" ? "Brackish" : "Seawater")
                                                              : Tr(type == "SEAWATER" ? "Seawater" : "Brackish water");
    if (m_applicationField) {
        if (m_applicationField->GetValue() != application)
            m_applicationField->ChangeValue(application);
    } else if (m_application->GetLabel() != application) {
        m_application->SetLabel(application);
    }
    TransferDetail::TransferToWindow(m_transfers, m_project->GetUnitSystemDisplay(), Rate());
    TransferDataToWindow();
    TransferDetail::TransferRangeFlags(m_transfers);
    if (m_note) {
        const wxString note = CalculationNote();
        if (note != m_note->GetLabel()) {
            m_note->SetLabel(note);
            m_note->Show(!note.empty());
            if (wxWindow* parent = m_note->GetParent())
                parent->Layout();
            if (m_scrolled) {
                m_scrolled->Layout();
                m_scrolled->FitInside();
            }
        }
    }
}

void CostsPanelBase::UpdateUnits(bool transfer)
{
    FreezeShown freeze(this);
    for (Field& f : m_fields) {
        if (!f.unit)
            continue;
        if (std::string(f.unit) == "*") {
            const wxString unit = Detail(f.key).GetUnit();
            f.unitLabel.SetLabel(unit.empty() ? wxString() : MoneyUnit(unit.utf8_str()), Currency());
        } else {
            f.unitLabel.SetLabel(MoneyUnit(f.unit), Currency());
        }
    }
    ShowComponentHeadings();
    if (transfer)
        TransferDetailsToWindow();
    Layout();
    FitPage(false);
}

void CostsPanelBase::Localize()
{
    FreezeShown freeze(this);
    int page = 0;
    for (auto& [window, text] : m_texts) {
        if (window == m_includeInReport)
            field_text::RelabelBox(m_includeInReport, Tr(text));
        else if (window)
            window->SetLabel(Tr(text));
        else
            m_notebook->SetPageText(page++, Tr(text));
    }
    for (auto& [window, tip] : m_tips)
        window->SetToolTip(Tr(tip));
    m_currencyBox->Localize();
    m_distribution->Localize();
    TransferDetailsToWindow();
    Layout();
    // Texts of another length: the notebook's pages are laid out anew, and the notebook and
    // the scrolled study take the size they need now.
    for (std::size_t i = 0; i < m_notebook->GetPageCount(); ++i)
        m_notebook->GetPage(i)->InvalidateBestSize();
    if (m_scrolled)
        m_scrolled->Layout();
    m_notebook->GetParent()->Layout();
    for (std::size_t i = 0; i < m_notebook->GetPageCount(); ++i)
        m_notebook->GetPage(i)->Layout();
    if (m_scrolled)
        m_scrolled->FitInside();
    FitPage(true);
    Refresh();
}

// ---- Chemical cost pages ------------------------------------------------------------------------

void CostsPanelBase::CreateChemicalPages()
{
    constexpr int kClampTrim = 16 | 32;
    const int centred = wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL;
    for (const bool pre : {true, false}) {
        const wxString stem = pre ? "cost/pre." : "cost/post.";
        const wxString firstRow = pre ? wxString("pass1") : wxString(post_treatment_cost::Chemicals().front().key);
        auto* page = new wxPanel(m_notebook, pre ? ID_PRE_PAGE : ID_POST_PAGE, wxDefaultPosition, wxDefaultSize,
                                 wxTAB_TRAVERSAL | wxNO_BORDER);
        const char* title = pre ? "Pre-treatment details" : "Post-treatment details";
        m_notebook->AddPage(page, Tr(title), false);
        auto* pageSizer = new wxBoxSizer(wxVERTICAL);
        page->SetSizer(pageSizer);
        auto* across = new wxBoxSizer(wxHORIZONTAL);
        pageSizer->Add(across, 1, wxEXPAND | wxALL, 3);
        wxStaticBoxSizer* boxSizer = nullptr;
        // Per row: chemical, dosing, price per mass, a spacer, cost per volume of product water;
        // the units stand once, in the heading row.
        wxFlexGridSizer* grid = Box(page, across, "Chemical cost", 5, &boxSizer);
        if (!pre)
            Reflag(boxSizer->GetItem(grid), wxLEFT | wxRIGHT | wxBOTTOM);
        m_fieldFlags = wxRIGHT | wxBOTTOM | wxALIGN_CENTER;
        ShareRow(across);
        grid->Add(5, 5, 0, wxALL | centred, 3);
        for (const char* part : std::initializer_list<const char*>{"dosing.", "price.", nullptr, "cost."}) {
            if (!part) {
                grid->Add(5, 5, 0, wxALL | centred, 3);
                continue;
            }
            if (std::string(part) == "dosing.") {
                MoneyUnitLabel unit;
                unit.Create(page, wxEmptyString, Currency(), false);
                if (m_layout.sectionFlags)
                    unit.AddTo(grid, centred, 0);
                else
                    unit.AddTo(grid, wxLEFT | wxRIGHT | wxBOTTOM | centred, 3);
                m_componentHeadings.emplace_back(unit, stem + part + firstRow);
                continue;
            }
            // Money per mass or volume: the currency and the unit are texts of their own, so that
            // a change of either re-texts only that one.
            auto* group = new wxBoxSizer(wxHORIZONTAL);
            MoneyHeading& heading = m_moneyHeadings.emplace_back();
            heading.key = stem + part + firstRow;
            group->Add(new wxStaticText(page, wxID_STATIC, "["));
            heading.currency = new wxStaticText(page, wxID_STATIC, "EUR");
            group->Add(heading.currency);
            group->Add(new wxStaticText(page, wxID_STATIC, "/"));
            heading.unit = new wxStaticText(page, wxID_STATIC, wxEmptyString);
            group->Add(heading.unit);
            group->Add(new wxStaticText(page, wxID_STATIC, "]"));
            grid->Add(group, 0, wxLEFT | wxRIGHT | wxBOTTOM | centred, 3);
        }
        ShowComponentHeadings();
        const std::size_t rowsFirst = m_transfers.size();
        const auto field = [&](const char* sample, const wxString& key, bool input, int decimals, int flags) {
            m_widthSample = sample;
            m_unitCell.none = true;
            Field& f = AddField(page, grid, nullptr, Keep(key), "*", input, decimals, false, 0.0, 999999.0, flags);
            m_unitCell.none = false;
            // The grid has no gaps: the border at the right keeps a row's figures apart.
            if (wxSizerItem* cell = grid->GetItem(f.field))
                cell->SetFlag(wxRIGHT | wxBOTTOM | wxALIGN_CENTER);
            f.unitLabel.DetachFrom(grid);
            f.unitLabel.Hide();
        };
        auto row = [&](const wxString& suffix, bool dosingInput) {
            field("1234567890.1", stem + "dosing." + suffix, dosingInput, 1, dosingInput ? kClampTrim : 32);
            field(kWideSample, stem + "price." + suffix, true, 2, kClampTrim);
            grid->Add(5, 5, 0, wxALL | centred, 3);
            field(kAmountSample, stem + "cost." + suffix, false, 3, 0);
        };
        if (pre) {
            for (int pass = 0; pass < 2; ++pass) {
                auto* name = new wxBoxSizer(wxHORIZONTAL);
                m_passChemical[pass] = new wxTextCtrl(page, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                                      FromDIP(wxSize(45, -1)), wxTE_READONLY);
                m_passChemical[pass]->SetName(wxString::Format("cost/pre.chemical.pass%d", pass + 1));
                if (m_layout.chemicalNamesBound && !m_layout.chemicalBindingsByKind)
                    BindName(m_passChemical[pass], m_passChemical[pass]->GetName(), 0, m_names[pass]);
                name->Add(m_passChemical[pass], 0, wxALIGN_CENTER_VERTICAL);
                const char* text = pass == 0 ? "in pass 1" : "in pass 2";
                auto* label = new wxStaticText(page, wxID_STATIC, Tr(text));
                m_texts.emplace_back(label, text);
                name->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
                grid->Add(name, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
                row(wxString::Format("pass%d", pass + 1), false);
            }
            // The chemical pages' labels have their border on all sides.
            for (const auto& [label, key] :
                 {std::pair{"Scale inhibitor", "inhibitor"}, std::pair{"Biocide", "biocide"}}) {
                AddLabel(page, grid, label);
                Reflag(grid->GetItem(m_texts.back().first), wxALIGN_CENTER_VERTICAL | wxALL);
                row(key, true);
            }
            m_extraName = new wxTextCtrl(page, ID_EXTRA_NAME, wxEmptyString);
            m_extraName->SetBackgroundColour(wxColour(255, 248, 208));
            if (m_layout.chemicalNamesBound && !m_layout.chemicalBindingsByKind)
                BindName(m_extraName, "cost/pre.chemical.extra", 3, m_names[2]);
            grid->Add(m_extraName, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 3);
            Reflag(grid->GetItem(m_extraName), wxEXPAND | wxRIGHT | wxBOTTOM);
            row("extra", true);
        } else {
            for (const auto& [key, label] : post_treatment_cost::Chemicals()) {
                auto* formula = new wxStaticText(page, wxID_STATIC, label);
                grid->Add(formula, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM, 3);
                Reflag(grid->GetItem(formula), wxALIGN_CENTER_VERTICAL | wxALL);
                row(key, false);
            }
        }
        for (int i = 0; i < 3; ++i)
            grid->Add(5, 5, 0, wxALL | centred, 3);
        auto* total = new wxStaticText(page, wxID_STATIC, Tr("Total"));
        m_texts.emplace_back(total, "Total");
        grid->Add(total, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM, 3);
        Reflag(grid->GetItem(total), wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL);
        field(kAmountSample, pre ? "cost/op.pretreat.cost" : "cost/op.posttreat.cost", false, 3, pre ? 16 : 0);
        if (m_layout.chemicalBindingsByKind)
            BindingsKindByKind(rowsFirst, 3, 1);
        if (pre && m_layout.chemicalNamesBound && m_layout.chemicalBindingsByKind) {
            // Bound kind by kind, the three names come first, before every figure of the page.
            BindName(m_passChemical[0], m_passChemical[0]->GetName(), 0, m_names[0]);
            BindName(m_passChemical[1], m_passChemical[1]->GetName(), 0, m_names[1]);
            BindName(m_extraName, "cost/pre.chemical.extra", 3, m_names[2]);
            std::rotate(m_transfers.begin() + static_cast<std::ptrdiff_t>(rowsFirst), m_transfers.end() - 3,
                        m_transfers.end());
        }
        // The spacer pushes the button to the foot of the box.
        boxSizer->Add(5, 5, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
        AddButton(page, boxSizer, pre ? ID_RESTORE_PRE : ID_RESTORE_POST, "Restore default values");
        m_texts.emplace_back(nullptr, title);
    }
    m_widthSample = nullptr;
}
