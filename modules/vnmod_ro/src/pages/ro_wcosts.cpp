#include "ro_wcosts.h"

#include "ROPageSupport.h"

#include <vnmod_ro/ROProject.h>

#include <vncore/KeptMasterCatalogue.h>
#include <vngui/membrane/CostDistributionPanel.h>
#include <vngui/membrane/CurrencyBox.h>
#include <vnproject/DetailData.h>
#include <vnproject/groups/PostTreatmentDosing.h>
#include <vnproject/groups/PreTreatmentCost.h>
#include <vnproject/groups/ROProjectData.h>

#include <algorithm>

using namespace ropages;

namespace {

constexpr int kNotebookId = 10606;
constexpr int kCapitalPageId = 10610;
constexpr int kOperatingPageId = 10620;
constexpr int kReferenceRestoreId = 10607;
constexpr int kProjectionRestoreId = 10608;
constexpr int kCapitalRestoreId = 10611;
constexpr int kOperatingRestoreId = 10621;

const char* const kOperatingLabels[] = {"Power",           "Cartridge replacement",    "Membrane replacement",
                                        "Pre-treatment chemicals", "Post-treatment chemicals", "Membrane cleanings",
                                        "Maintenance and parts", "Labor",                   "Water supply/disposal",
                                        "Contingency"};

CostsPanelBase::Layout RoLayout()
{
    CostsPanelBase::Layout layout;
    layout.moduleType = "RO";
    layout.includeInReportId = ROCostsPanel::ID_INCLUDE_IN_REPORT;
    layout.notebookId = kNotebookId;
    // Each block restores its own defaults only.
    layout.referenceRestoreId = kReferenceRestoreId;
    layout.projectionRestoreId = kProjectionRestoreId;
    layout.capitalRestoreId = kCapitalRestoreId;
    layout.operatingRestoreId = kOperatingRestoreId;
    CostsPanelBase::UseEstimateLayout(layout);
    // The application reads "Brackish" for a brackish reference only, "Seawater" otherwise.
    layout.brackishByExactType = true;
    layout.applicationField = true;
    // A price row of the train grid carries its currency once, after both sizes; the component
    // grids carry their units once, in a heading row; the operating restore stands under its
    // parameters.
    layout.trainRowUnit = true;
    layout.componentHeadings = true;
    layout.restoreAtBoxBottom = true;
    // A size without elements in the design shows no fields, and one size alone needs no
    // column headings; decided once, when the page is built.
    layout.hideUnusedSizes = true;
    // Enter in a count runs the page's update as in an input; only inputs and counts show their
    // limits in the status bar.
    layout.enterOnCounts = true;
    layout.statusBarOnInputs = true;
    // A unit of money is composed of its texts: "[", the currency, "/", the unit, "]".
    layout.composedMoneyUnits = true;
    // The currency's choice, project rate and buttons reach the page's event table.
    layout.currencyInPageTable = true;
    // The chemicals' names are bound like the figures of their rows.
    layout.chemicalNamesBound = true;
    // So do the distribution's radio buttons, sliders and buttons.
    layout.distributionInPageTable = true;
    // A count or a number of trains has an empty 5 x 5 cell where other rows show their unit.
    layout.spacerUnitCells = true;
    // The counts of vessels and elements stand at the right of their cells.
    layout.countsAtRight = true;
    // Counts, prices and inputs as wide as the widest sample, amounts and shares narrower.
    layout.formats.sampleWidths = true;
    // Shown-only fields are plain read-only right-aligned texts; the counts' whole-number
    // validators take the format the page gives every integer field.
    layout.plainResultFields = true;
    layout.formats.countFormat = 3;
    // A field that checks no maximum still hands its validator 999999.
    layout.formats.uncheckedMaximum = 999999.0;
    // The study stands on one panel in the scrolled window: the header row across its width
    // with the currency at the right, the boxes of the header and the result row centred in
    // the row's height, the notebook as wide as the page.
    layout.scrolledToEdges = true;
    layout.contentPanel = true;
    layout.rowsAcrossPage = true;
    layout.centredRowBoxes = true;
    // The notebook's pages are added unselected: the first one added is shown.
    layout.selectCapitalPage = false;
    layout.fitsPage = true;
    layout.capitalPageId = kCapitalPageId;
    layout.operatingPageId = kOperatingPageId;
    const auto& items = ROCostsPanel::OperatingItems();
    for (std::size_t i = 0; i < items.size(); ++i)
        layout.operatingItems.emplace_back(items[i], kOperatingLabels[i]);
    return layout;
}

// A setting missing in older files is left alone.
template <typename T>
void SetIfPresent(Project& project, const wxString& key, T value)
{
    if (DetailData* d = project.FindDetail(key, -1, -1, -1, -1))
        d->SetValue(value);
}

} // namespace

const std::vector<const char*>& ROCostsPanel::OperatingItems()
{
    static const std::vector<const char*> items = {"power",     "cartridges", "membranes",   "pretreat", "posttreat",
                                                   "cleanings", "maintenance", "labor",      "water",    "contingency"};
    return items;
}

wxIMPLEMENT_DYNAMIC_CLASS(ROCostsPanel, CostsPanelBase);

// clang-format off
wxBEGIN_EVENT_TABLE(ROCostsPanel, CostsPanelBase)
    EVT_CHECKBOX(ROCostsPanel::ID_INCLUDE_IN_REPORT, ROCostsPanel::OnIncludeInReportClick)
    EVT_CHOICE(CurrencyBox::ID_CURRENCY, ROCostsPanel::OnCurrencySelected)
    EVT_TEXT_ENTER(CurrencyBox::ID_PROJECT_RATE, ROCostsPanel::OnConversionRateUpdate)
    EVT_BUTTON(CurrencyBox::ID_UPDATE_RATES, ROCostsPanel::OnUpdateRatesClick)
    EVT_BUTTON(CurrencyBox::ID_COPY_RATE, ROCostsPanel::OnCopyRateClick)
    EVT_BUTTON(CurrencyBox::ID_SET_RATE, ROCostsPanel::OnSetRateClick)
    EVT_BUTTON(kReferenceRestoreId, ROCostsPanel::OnReferenceRestoreClick)
    EVT_BUTTON(kProjectionRestoreId, ROCostsPanel::OnCostProjectionRestoreClick)
    EVT_BUTTON(kCapitalRestoreId, ROCostsPanel::OnCapitalRestoreClick)
    EVT_BUTTON(kOperatingRestoreId, ROCostsPanel::OnOperatingCostRestoreClick)
    EVT_BUTTON(CostsPanelBase::ID_RESTORE_PRE, ROCostsPanel::OnRestorePreTreatmentClick)
    EVT_BUTTON(CostsPanelBase::ID_RESTORE_POST, ROCostsPanel::OnRestorePostTreatmentClick)
    EVT_COMMAND_RANGE(CostDistributionPanel::ID_BALANCE_FIRST,
                      CostDistributionPanel::ID_BALANCE_FIRST + CostDistributionPanel::kCategories - 1,
                      wxEVT_RADIOBUTTON, ROCostsPanel::OnBalanceCategorySelected)
    EVT_BUTTON(CostDistributionPanel::ID_RESTORE, ROCostsPanel::OnRestoreDistributionClick)
    EVT_BUTTON(CostDistributionPanel::ID_APPLY, ROCostsPanel::OnApplyDistributionClick)
    EVT_COMMAND_RANGE(CostDistributionPanel::ID_SLIDER_FIRST,
                      CostDistributionPanel::ID_SLIDER_FIRST + CostDistributionPanel::kCategories - 1,
                      wxEVT_SLIDER, ROCostsPanel::OnDistributionSliderChanged)
wxEND_EVENT_TABLE()
// clang-format on

ROCostsPanel::ROCostsPanel(ROProject* project, wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                           long style)
    : CostsPanelBase(project, RoLayout(), parent, id, pos, size, style), m_roProject(project)
{
    Build();
}

void ROCostsPanel::InitializeFromDesign()
{
    SetCostDefaults();
}

// The currency box's commands reach the page's event table and go on to the box.
void ROCostsPanel::OnCurrencySelected(wxCommandEvent& event)
{
    if (CurrencyBox* box = GetCurrencyBox())
        box->OnCurrencySelected(event);
}

void ROCostsPanel::OnConversionRateUpdate(wxCommandEvent& event)
{
    if (CurrencyBox* box = GetCurrencyBox())
        box->OnConversionRateUpdate(event);
}

void ROCostsPanel::OnUpdateRatesClick(wxCommandEvent& event)
{
    if (CurrencyBox* box = GetCurrencyBox())
        box->OnUpdateRatesClick(event);
}

void ROCostsPanel::OnCopyRateClick(wxCommandEvent& event)
{
    if (CurrencyBox* box = GetCurrencyBox())
        box->OnCopyRateClick(event);
}

void ROCostsPanel::OnSetRateClick(wxCommandEvent& event)
{
    if (CurrencyBox* box = GetCurrencyBox())
        box->OnSetRateClick(event);
}

// The distribution's commands reach the page's event table and go on to the distribution.
void ROCostsPanel::OnBalanceCategorySelected(wxCommandEvent& event)
{
    if (CostDistributionPanel* distribution = GetDistribution())
        distribution->OnBalanceCategorySelected(event);
}

void ROCostsPanel::OnRestoreDistributionClick(wxCommandEvent& event)
{
    if (CostDistributionPanel* distribution = GetDistribution())
        distribution->OnRestoreDistributionClick(event);
}

void ROCostsPanel::OnApplyDistributionClick(wxCommandEvent& event)
{
    if (CostDistributionPanel* distribution = GetDistribution())
        distribution->OnApplyDistributionClick(event);
}

void ROCostsPanel::OnDistributionSliderChanged(wxCommandEvent& event)
{
    if (CostDistributionPanel* distribution = GetDistribution())
        distribution->OnDistributionSliderChanged(event);
    else
        event.Skip();
}

void ROCostsPanel::OnReferenceRestoreClick(wxCommandEvent&)
{
    RestoreBlock(Block::Reference);
}

void ROCostsPanel::OnCostProjectionRestoreClick(wxCommandEvent&)
{
    RestoreBlock(Block::Projection);
}

void ROCostsPanel::OnCapitalRestoreClick(wxCommandEvent&)
{
    RestoreBlock(Block::Capital);
}

void ROCostsPanel::OnOperatingCostRestoreClick(wxCommandEvent&)
{
    RestoreBlock(Block::Operating);
}

void ROCostsPanel::OnRestorePreTreatmentClick(wxCommandEvent&)
{
    RestoreBlock(Block::PreTreatment);
}

void ROCostsPanel::OnRestorePostTreatmentClick(wxCommandEvent&)
{
    RestoreBlock(Block::PostTreatment);
}

void ROCostsPanel::ResetCostMessages()
{
    m_roProject->ResetMessages(5);
}

// Default price per tonne of a pass's pH adjustment chemical.
double ROCostsPanel::PassChemicalPrice(const wxString& chemical) const
{
    const double hcl = Setting("price.init.hcl"), h2so4 = Setting("price.init.h2so4"),
                 naoh = Setting("price.init.naoh");
    if (chemical == "HCl")
        return hcl;
    if (chemical == "H2SO4")
        return h2so4;
    if (chemical == "NaOH")
        return naoh;
    return 0.0;
}

// What the costs take from the design as it stands when the page is made.
void ROCostsPanel::TakeDesignQuantities()
{
    UpdateCostParameterCapital();
    UpdatePowerConsumption();
    UpdatePassChemicals();
    UpdatePostTreatmentDosings();
}

// The power of the design, with the auxiliary equipment as a share of it.
void ROCostsPanel::UpdatePowerConsumption()
{
    ROProject& p = *m_roProject;
    const std::string suffix = PassDetail(p, "cost/ref.type").GetStringValue() == "SEAWATER" ? ".sw" : ".bw";
    const double specific = PassDetail(p, "project/power.consumpt").GetDoubleValue();
    PassDetail(p, "cost/op.power.consumpt.pumps").SetValue(specific);
    PassDetail(p, "cost/op.power.consumpt.aux").SetValue(specific * Setting("power.aux.factor" + suffix) / 100.0);
}

// The pH adjustment chemical of each pass as the design chose it; a changed chemical brings its
// default price, an unchanged one keeps the price the user typed.
void ROCostsPanel::UpdatePassChemicals()
{
    if (ROProjectData* data = m_roProject->GetProjectData())
        pre_treatment_cost::TakePassChemicals(
            *data, [this](const wxString& chemical) { return PassChemicalPrice(chemical); }, true);
}

// What the post-treatment steps add, chemical by chemical (mg/l as the steps hold it).
void ROCostsPanel::UpdatePostTreatmentDosings()
{
    if (ROProjectData* data = m_roProject->GetProjectData())
        post_treatment_cost::StoreDosings(*data);
}

void ROCostsPanel::UpdateCostParameterCapital()
{
    ROProject& p = *m_roProject;
    // Vessels and elements of the design, counted by element diameter (8 and 4 inch).
    long v = 0, e = 0, v8 = 0, e8 = 0, v4 = 0, e4 = 0;
    const long passes = std::clamp(PassDetail(p, "arrangement/pass.count").GetLongValue(), 0L, 2L);
    for (int pass = 1; pass <= passes; ++pass) {
        const long stages = std::clamp(PassDetail(p, "pass/stage.count", pass).GetLongValue(), 0L, 4L);
        for (int stage = 1; stage <= stages; ++stage) {
            DetailData* vessels = p.FindDetail("stage/vessel.count", pass, stage, -1, -1);
            DetailData* elements = p.FindDetail("stage/element.count", pass, stage, -1, -1);
            DetailData* type = p.FindDetail("stage/element.type", pass, stage, -1, -1);
            if (!vessels || !elements || !type)
                continue;
            const long n = vessels->GetLongValue();
            const long m = n * elements->GetLongValue();
            v += n;
            e += m;
            const double diameter = KeptMasterCatalogue::GetMembraneDiameter("RO", type->GetStringValue().utf8_string());
            if (diameter == 201) {
                v8 += n;
                e8 += m;
            } else if (diameter == 101) {
                v4 += n;
                e4 += m;
            }
        }
    }
    PassDetail(p, "cost/cc.vessel8.count").SetValue(v8);
    PassDetail(p, "cost/cc.vessel4.count").SetValue(v4);
    PassDetail(p, "cost/cc.element8.count").SetValue(e8);
    PassDetail(p, "cost/cc.element4.count").SetValue(e4);
    SetIfPresent(p, "cost/cc.vessel.count", v);
    SetIfPresent(p, "cost/cc.element.count", e);
}
