#include "VOZICostsPanel.h"

#include <vnmod_vozi/VOZIProject.h>

#include <vnproject/DetailData.h>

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
    layout.sectionFlags = true;
    layout.composedMoneyUnits = true;
    layout.plainResultFields = true;
    layout.chemicalBindingsByKind = true;
    // The counts' whole-number validators take the format the page gives every integer field.
    layout.formats.countFormat = 3;
    return layout;
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(VOZICostsPanel, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(VOZICostsPanel, CostsPanelBase)
    EVT_CHECKBOX(VOZICostsPanel::ID_INCLUDE_IN_REPORT, VOZICostsPanel::OnIncludeInReportClick)
    EVT_BUTTON(VOZICostsPanel::ID_REFERENCE_RESTORE, VOZICostsPanel::OnReferenceRestoreClick)
    EVT_BUTTON(VOZICostsPanel::ID_PROJECTION_RESTORE, VOZICostsPanel::OnCostProjectionRestoreClick)
    EVT_BUTTON(VOZICostsPanel::ID_CAPITAL_RESTORE, VOZICostsPanel::OnCapitalRestoreClick)
    EVT_BUTTON(VOZICostsPanel::ID_OPERATING_RESTORE, VOZICostsPanel::OnOperatingRestoreClick)
    EVT_BUTTON(CostsPanelBase::ID_RESTORE_PRE, VOZICostsPanel::OnRestorePreTreatmentDefaults)
    EVT_BUTTON(CostsPanelBase::ID_RESTORE_POST, VOZICostsPanel::OnRestorePostTreatmentDefaults)
wxEND_EVENT_TABLE()
// clang-format on

VOZICostsPanel::VOZICostsPanel(VOZIProject* project, wxWindow* parent, int id, const wxPoint& pos,
                               const wxSize& size, long style)
    : CostsPanelBase(project, VoziLayout(), parent, id, pos, size, style), m_vozi(project)
{
    Build();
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
