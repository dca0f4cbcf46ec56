#include "VOZICostsPanel.h"

#include <vnmod_vozi/VOZIProject.h>

#include <vngui/membrane/CostDistributionPanel.h>
#include <vngui/membrane/CurrencyBox.h>
#include <vnproject/DetailData.h>

#include <wx/textctrl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

CostsPanelBase::Layout VoziLayout()
{
    CostsPanelBase::Layout layout;
    layout.moduleType = "VOZI";
    layout.includeInReportId = VOZICostsPanel::ID_INCLUDE_IN_REPORT;
    layout.notebookId = VOZICostsPanel::ID_NOTEBOOK;
    layout.referenceRestoreId = VOZICostsPanel::ID_REFERENCE_RESTORE;
    layout.capitalRestoreId = VOZICostsPanel::ID_CAPITAL_RESTORE;
    layout.operatingRestoreId = VOZICostsPanel::ID_OPERATING_RESTORE;
    layout.projectionRestoreId = VOZICostsPanel::ID_PROJECTION_RESTORE;
    // One item holds the water's supply and its disposal: the calculation puts both prices
    // into it, so a disposal item of its own would only ever show 0.
    layout.operatingItems = {{"power", "Power"},
                             {"cartridges", "Cartridge replacement"},
                             {"membranes", "Membrane replacement"},
                             {"pretreat", "Pre-treatment chemicals"},
                             {"posttreat", "Post-treatment chemicals"},
                             {"cleanings", "Membrane cleanings"},
                             {"maintenance", "Maintenance and parts"},
                             {"labor", "Labor"},
                             {"water", "Water supply/disposal"},
                             {"contingency", "Contingency"}};
    layout.waterSavings = true;
    layout.hideUnusedSizes = true;
    // The page takes its sizer's least size (the scrolled window's) and is centred when built,
    // and fits itself to its sizer then and after a change of units or language.
    layout.fitsPage = true;
    layout.refitsOnUnitsAndLanguage = true;
    // The scrolled window fills the page to its edges.
    layout.scrolledToEdges = true;
    layout.enterOnCounts = true;
    layout.capitalPageId = VOZICostsPanel::ID_CAPITAL_PAGE;
    layout.operatingPageId = VOZICostsPanel::ID_OPERATING_PAGE;
    CostsPanelBase::UseEstimateLayout(layout);
    // The closed-circuit page heads its component columns with their units and keeps each
    // box's Restore at the box's foot.
    layout.componentHeadings = true;
    layout.restoreAtBoxBottom = true;
    layout.brackishByExactType = true;
    layout.kindWidths = true;
    layout.trainRowUnit = true;
    layout.contentPanel = true;
    layout.selectCapitalPage = false;
    layout.centredRowBoxes = true;
    layout.applicationField = true;
    layout.zeroListRateIsOne = true;
    // The savings against a conventional plant read a recovery of 0 as none and say so.
    layout.noFeedRecoveryZero = true;
    layout.statusBarOnInputs = true;
    // The currency's choice, project rate and buttons and the distribution's radio buttons,
    // sliders and buttons reach the page's event table.
    layout.currencyInPageTable = true;
    layout.firstCurrencyWithoutUser = true;
    layout.distributionInPageTable = true;
    layout.sectionFlags = true;
    layout.composedMoneyUnits = true;
    layout.plainResultFields = true;
    layout.chemicalBindingsByKind = true;
    // The chemicals' names are bound like the figures of the page, ahead of them.
    layout.chemicalNamesBound = true;
    // The counts' whole-number validators take the format the page gives every integer field.
    layout.formats.countFormat = 3;
    // A field that checks no maximum hands its validator 999999.
    layout.formats.uncheckedMaximum = 999999.0;
    return layout;
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(VOZICostsPanel, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(VOZICostsPanel, CostsPanelBase)
    EVT_CHECKBOX(VOZICostsPanel::ID_INCLUDE_IN_REPORT, VOZICostsPanel::OnIncludeInReportClick)
    EVT_CHOICE(CurrencyBox::ID_CURRENCY, VOZICostsPanel::OnCurrencySelected)
    EVT_TEXT_ENTER(CurrencyBox::ID_PROJECT_RATE, VOZICostsPanel::OnProjectRateEnter)
    EVT_BUTTON(CurrencyBox::ID_UPDATE_RATES, VOZICostsPanel::OnUpdateRatesClick)
    EVT_BUTTON(CurrencyBox::ID_COPY_RATE, VOZICostsPanel::OnCopyRateClick)
    EVT_BUTTON(CurrencyBox::ID_SET_RATE, VOZICostsPanel::OnSetRateClick)
    EVT_BUTTON(VOZICostsPanel::ID_REFERENCE_RESTORE, VOZICostsPanel::OnReferenceRestoreClick)
    EVT_BUTTON(VOZICostsPanel::ID_PROJECTION_RESTORE, VOZICostsPanel::OnCostProjectionRestoreClick)
    EVT_BUTTON(VOZICostsPanel::ID_CAPITAL_RESTORE, VOZICostsPanel::OnCapitalRestoreClick)
    EVT_BUTTON(VOZICostsPanel::ID_OPERATING_RESTORE, VOZICostsPanel::OnOperatingRestoreClick)
    EVT_BUTTON(CostsPanelBase::ID_RESTORE_PRE, VOZICostsPanel::OnRestorePreTreatmentDefaults)
    EVT_BUTTON(CostsPanelBase::ID_RESTORE_POST, VOZICostsPanel::OnRestorePostTreatmentDefaults)
    EVT_COMMAND_RANGE(CostDistributionPanel::ID_BALANCE_FIRST,
                      CostDistributionPanel::ID_BALANCE_FIRST + CostDistributionPanel::kCategories - 1,
                      wxEVT_RADIOBUTTON, VOZICostsPanel::OnDistributionRadio)
    EVT_BUTTON(CostDistributionPanel::ID_RESTORE, VOZICostsPanel::OnRestoreDistributionClick)
    EVT_BUTTON(CostDistributionPanel::ID_APPLY, VOZICostsPanel::OnApplyDistributionClick)
    EVT_COMMAND_RANGE(CostDistributionPanel::ID_SLIDER_FIRST,
                      CostDistributionPanel::ID_SLIDER_FIRST + CostDistributionPanel::kCategories - 1,
                      wxEVT_SLIDER, VOZICostsPanel::OnDistributionSlider)
wxEND_EVENT_TABLE()
// clang-format on

VOZICostsPanel::VOZICostsPanel(VOZIProject* project, wxWindow* parent, int id, const wxPoint& pos,
                               const wxSize& size, long style)
    : CostsPanelBase(project, VoziLayout(), parent, id, pos, size, style), m_vozi(project)
{
    Build();
}

// The currency box's commands reach the page's event table and go on to the box.
void VOZICostsPanel::OnCurrencySelected(wxCommandEvent& event)
{
    if (CurrencyBox* box = GetCurrencyBox())
        box->OnCurrencySelected(event);
}

void VOZICostsPanel::OnProjectRateEnter(wxCommandEvent& event)
{
    if (CurrencyBox* box = GetCurrencyBox())
        box->OnConversionRateUpdate(event);
}

void VOZICostsPanel::OnUpdateRatesClick(wxCommandEvent& event)
{
    if (CurrencyBox* box = GetCurrencyBox())
        box->OnUpdateRatesClick(event);
}

void VOZICostsPanel::OnCopyRateClick(wxCommandEvent& event)
{
    if (CurrencyBox* box = GetCurrencyBox())
        box->OnCopyRateClick(event);
}

void VOZICostsPanel::OnSetRateClick(wxCommandEvent& event)
{
    if (CurrencyBox* box = GetCurrencyBox())
        box->OnSetRateClick(event);
}

// The distribution's commands reach the page's event table and go on to the distribution.
void VOZICostsPanel::OnDistributionRadio(wxCommandEvent& event)
{
    if (CostDistributionPanel* distribution = GetDistribution())
        distribution->OnBalanceCategorySelected(event);
}

void VOZICostsPanel::OnRestoreDistributionClick(wxCommandEvent& event)
{
    if (CostDistributionPanel* distribution = GetDistribution())
        distribution->OnRestoreDistributionClick(event);
}

void VOZICostsPanel::OnApplyDistributionClick(wxCommandEvent& event)
{
    if (CostDistributionPanel* distribution = GetDistribution())
        distribution->OnApplyDistributionClick(event);
}

void VOZICostsPanel::OnDistributionSlider(wxCommandEvent& event)
{
    if (CostDistributionPanel* distribution = GetDistribution())
        distribution->OnDistributionSliderChanged(event);
    else
        event.Skip();
}

void VOZICostsPanel::OnReferenceRestoreClick(wxCommandEvent&)
{
    RestoreBlock(Block::Reference);
}

void VOZICostsPanel::OnCostProjectionRestoreClick(wxCommandEvent&)
{
    RestoreBlock(Block::Projection);
}

void VOZICostsPanel::OnCapitalRestoreClick(wxCommandEvent&)
{
    RestoreBlock(Block::Capital);
}

void VOZICostsPanel::OnOperatingRestoreClick(wxCommandEvent&)
{
    RestoreBlock(Block::Operating);
}

void VOZICostsPanel::OnRestorePreTreatmentDefaults(wxCommandEvent&)
{
    RestoreBlock(Block::PreTreatment);
}

void VOZICostsPanel::OnRestorePostTreatmentDefaults(wxCommandEvent&)
{
    RestoreBlock(Block::PostTreatment);
}

void VOZICostsPanel::TakeDesignQuantities()
{
    m_vozi->CountVesselsAndElements();
    m_vozi->TakeCostQuantities();
}

double VOZICostsPanel::PassChemicalPrice(const wxString& chemical) const
{
    return VOZIProject::PreTreatmentPrice(chemical);
}

double VOZICostsPanel::SecondPassChemicalPrice(const wxString& chemical, double firstPassPrice) const
{
    return VOZIProject::SecondPassPreTreatmentPrice(chemical, firstPassPrice);
}

void VOZICostsPanel::SetReferenceSystemDefaults()
{
    CostsPanelBase::SetReferenceSystemDefaults();
    // A traditional plant reaches less than the closed circuit; where the catalogue's recovery
    // comes too close to the design's, the design's less a margin is taken.
    // The catalogue holds all three settings whichever the rule takes: a missing one is named
    // even where the rule would not need it.
    const double designed = Detail("cost/system.recovery").GetDoubleValue();
    double traditional = Setting(std::string("savings.recovery.trad") + (Seawater() ? ".sw" : ".bw"));
    const double closest = Setting("savings.recovery.delta.1");
    const double margin = Setting("savings.recovery.delta.2");
    if (traditional + closest > designed)
        traditional = std::max(0.0, designed - margin);
    Detail("cost/savings.recovery.trad").SetValue(traditional);
}

wxString VOZICostsPanel::CalculationNote() const
{
    // Each reason once, in the order the calculation met it.
    std::vector<std::string> seen;
    wxString text;
    for (const std::string& note : m_vozi->GetCalculationNotes()) {
        if (std::find(seen.begin(), seen.end(), note) != seen.end())
            continue;
        seen.push_back(note);
        text += (text.empty() ? "" : "\n") + wxGetTranslation(wxString::FromUTF8(note));
    }
    return text;
}
