#include "VOZIPages.h"
#include "VOZIScalingPanel.h"

#include <vnmod_vozi/VOZIDesignExport.h>
#include <vnmod_vozi/VOZIProject.h>

#include <vngui/CostDistributionPanel.h>
#include <vngui/CurrencyBox.h>
#include <vngui/DiagramCanvas.h>
#include <vngui/DataCombinationLong.h>
#include <vngui/Events.h>
#include <vngui/HandlerGuard.h>
#include <vngui/MembraneList.h>
#include <vngui/VOZIVesselConfiguration.h>
#include <vngui/WaterAnalysisPanel.h>

#include <vncommon/report/ROPassDiagram.h>
#include <vndb/MasterDatabase.h>
#include <vnproject/Settings.h>
#include <vnproject/groups/PostTreatmentDosing.h>
#include <vnproject/groups/PreTreatmentCost.h>
#include <vnproject/groups/ROProjectData.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combo.h>
#include <wx/dialog.h>
#include <wx/generic/filectrlg.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/numformatter.h>
#include <wx/wrapsizer.h>

#include <algorithm>
#include <deque>
#include <cmath>

namespace vozi_pages {

namespace {

// The rows of a form page get consecutive window ids from here.
constexpr int ID_FIRST_ROW = 12600;

} // namespace

// --- Form page -------------------------------------------------------------------------------

FormPage::FormPage(VOZIProject* project, wxWindow* parent, std::vector<Section> sections,
                   std::function<void(VOZIProject&)> calculate)
    : VtPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(400, 300), wxTAB_TRAVERSAL | wxNO_BORDER),
      m_project(project), m_calculate(std::move(calculate))
{
    // The page scrolls: a small project window shows every row and the whole cycle table.
    m_body = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxHSCROLL);
    m_body->SetScrollRate(10, 10);
    // Asked for its best size, the page answers small, so that the host gives it the page area
    // and the body scrolls inside it.
    m_body->SetMinSize(wxSize(300, 200));
    m_main = new wxBoxSizer(wxVERTICAL);
    // Boxes wrap below each other in a narrow project window instead of being cut off.
    auto* columns = new wxWrapSizer(wxHORIZONTAL);
    m_columns = columns;
    int id = ID_FIRST_ROW;
    for (const Section& section : sections) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, m_body, wxGetTranslation(section.title));
        m_titles.emplace_back(box->GetStaticBox(), section.title);
        auto* grid = new wxFlexGridSizer(3, 2, 4);
        for (const Row& row : section.rows) {
            DetailData* detail = project->GetProjectData()->FindDetail(row.detail, row.pass, row.stage, -1, -1);
            if (!detail)
                throw std::runtime_error(std::string("Closed-circuit reverse osmosis: detail ") + row.detail +
                                         " is missing");
            DataCombinationConfig c;
            c.parent = box->GetStaticBox();
            c.sizer = grid;
            c.precision = row.precision;
            c.format = Fixed;
            c.valueFieldSize = wxSize(90, -1);
            if (row.input && detail->IsLong()) {
                c.minimum = row.minimum;
                c.maximum = row.maximum;
                c.validatorFlags = 21;
                m_rows.push_back(std::make_unique<InputCombination<long>>(id++, wxGetTranslation(row.label),
                                                                          detail->GetUnit(), detail, c));
            } else if (row.input) {
                c.minimum = row.minimum;
                c.maximum = row.maximum;
                c.validatorFlags = 21;
                m_rows.push_back(std::make_unique<InputCombination<double>>(id++, wxGetTranslation(row.label),
                                                                            detail->GetUnit(), detail, c));
            } else if (detail->IsLong()) {
                m_rows.push_back(std::make_unique<OutputCombination<long>>(id++, wxGetTranslation(row.label),
                                                                           detail->GetUnit(), detail, c));
            } else {
                m_rows.push_back(std::make_unique<OutputCombination<double>>(id++, wxGetTranslation(row.label),
                                                                             detail->GetUnit(), detail, c));
            }
            m_resetsArray.push_back(row.resetsArray);
            m_labels.push_back(row.label);
            m_details.push_back(row.detail);
            box->GetStaticBox()->Bind(vtCHANGE_EVENT, &FormPage::OnChange, this);
        }
        box->Add(grid, 0, wxALL, 4);
        columns->Add(box, 0, wxALL, 4);
        m_boxes.push_back(box);
    }
    m_main->Add(columns, 0, wxALL | wxEXPAND, 2);
    m_status = new wxStaticText(m_body, wxID_ANY, wxEmptyString);
    m_main->Add(m_status, 0, wxALL | wxEXPAND, 6);
    m_body->SetSizer(m_main, false);
    m_body->SetVirtualSize(m_main->GetMinSize());
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(m_body, 1, wxEXPAND);
    SetSizer(outer);
    // Values and unit labels in the display unit system the window shows.
    UpdateUnits(false);
    // The wrapped boxes change height with the width: the scroll range follows every resize.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        CallAfter([this] {
            m_main->Layout();
            m_body->SetVirtualSize(m_main->CalcMin());
        });
    });
    TransferDetailsToWindow();
}

void FormPage::TransferDetailsToWindow()
{
    for (auto& row : m_rows)
        row->TransferDetailToWindow();
    ShowResults();
}

void FormPage::UpdateUnits(bool showValues)
{
    const std::string system = m_project->GetUnitSystemDisplay().utf8_string();
    for (auto& row : m_rows) {
        row->UpdateUnit(system);
        row->Localize(system);
    }
    if (showValues)
        TransferDetailsToWindow();
    Layout();
}

void FormPage::Localize()
{
    for (auto& [box, title] : m_titles)
        box->SetLabel(wxGetTranslation(title));
    const std::string system = m_project->GetUnitSystemDisplay().utf8_string();
    for (auto& row : m_rows)
        row->Localize(system);
    Layout();
}

void FormPage::Recalculate()
{
    try {
        m_calculate(*m_project);
        m_status->SetLabel(StatusText());
    } catch (const std::exception& e) {
        // Input that gives no sequence is said in words; what was entered stays.
        const wxString text = wxString::FromUTF8(e.what());
        m_status->SetLabel(text);
        wxLogWarning("%s", text);
    }
    TransferDetailsToWindow();
    m_body->SetVirtualSize(m_main->CalcMin());
    Layout();
    ReportMessages();
    events::SendEvent(this, vtCHANGE_EVENT, -1, 0, wxString());
}

DataBaseCombination* FormPage::RowOf(const char* detail) const
{
    for (std::size_t i = 0; i < m_details.size(); ++i)
        if (std::string(m_details[i]) == detail)
            return m_rows[i].get();
    return nullptr;
}

void FormPage::FitToRows()
{
    // The boxes side by side, as wide as they are together, and the status below them.
    m_main->CalcMin();
    wxSize size;
    for (wxSizerItem* item : m_columns->GetChildren()) {
        const wxSize box = item->GetMinSizeWithBorder();
        size.x += box.x;
        size.y = std::max(size.y, box.y);
    }
    size += wxSize(8, m_status->GetBestSize().y + 20);
    m_body->SetMinSize(size);
    m_body->SetVirtualSize(size);
    Layout();
}

void FormPage::ShowInCurrency(const wxString& code, double rate)
{
    for (auto& row : m_rows)
        if (auto* money = dynamic_cast<DataCombination<double>*>(row.get()))
            money->SetCurrency(code, rate);
    m_body->SetVirtualSize(m_main->CalcMin());
    Layout();
}

wxString FormPage::StatusText() const
{
    wxString text = m_project->IsDesignValid() ? wxString()
                                               : wxString::Format(_("The design failed: %s"),
                                                                  wxString::FromUTF8(m_project->GetDesignFailureReason()));
    // Values that could not be formed (a division by a zero flow, recovery or efficiency) are
    // shown empty; the notes say why.
    for (const std::string& note : m_project->GetCalculationNotes())
        text += (text.empty() ? "" : "\n") + wxString::FromUTF8(note);
    return text;
}

void FormPage::OnChange(wxCommandEvent& event)
{
    if (event.GetId() == -1) {
        event.Skip();
        return;
    }
    gui_utils::GuardHandler("closed-circuit page change", [&] {
        const int row = event.GetId() - ID_FIRST_ROW;
        if (row >= 0 && static_cast<std::size_t>(row) < m_resetsArray.size() && m_resetsArray[row]) {
            // A new flow asks for a new array: flows first, so the concentrate flow is current.
            m_project->CalculateFlows(1);
            m_project->SetDefaultArray(1, false);
        }
        Recalculate();
        if (row >= 0 && static_cast<std::size_t>(row) < m_labels.size())
            Changed(wxString(m_labels[static_cast<std::size_t>(row)]) + " changed");
    });
}

// --- Power page --------------------------------------------------------------------------------

namespace {

// The limits of an input are those of its setting.
Row Limited(const char* label, const char* detail, const char* setting, double lo, double hi)
{
    DetailData d = Settings::GetSetting("VOZI", setting, "-", "-", "-");
    if (d.IsOk()) {
        lo = d.GetMinValue();
        hi = d.GetMaxValue();
    }
    return {label, detail, 1, -1, true, lo, hi, 1};
}

std::vector<Section> PassPowerSections()
{
    return {
        {"System parameters",
         {{"Feed flow", "pass/flow.feed", 1, -1, false, 0, 0, 2}, {"Recovery", "pass/recovery.rate", 1, -1, false, 0, 0, 2}}},
        {"High pressure pump",
         {{"Pump flow", "pass/hpp.flow.pump", 1, -1, false, 0, 0, 2},
          Limited("Pump suction pressure", "pass/hpp.pressure.suction", "pump.pressure.suction.init", 0.0, 1000.0),
          {"Required feed pressure", "pass/hpp.pressure.feed", 1, -1, false, 0, 0, 2},
          {"Additional pump pressure", "pass/hpp.pressure.additional", 1, -1, true, 0.0, 999999.0, 1},
          {"Pump discharge pressure", "pass/hpp.pressure.discharge", 1, -1, false, 0, 0, 2},
          Limited("Pump efficiency", "pass/hpp.efficiency.pump", "efficiency.pump.init", 10.0, 100.0),
          Limited("Motor efficiency", "pass/hpp.efficiency.motor", "efficiency.motor.init", 10.0, 100.0),
          Limited("VFD efficiency", "pass/hpp.efficiency.vfd", "efficiency.vfd.init", 10.0, 100.0),
          {"Motor power", "pass/hpp.motor.load", 1, -1, false, 0, 0, 2}}},
        {"Recirculation pump",
         {{"Booster flow", "pass/erd.bp.flow.pump", 1, -1, false, 0, 0, 2},
          {"Booster pressure", "pass/erd.bp.pressure", 1, -1, false, 0, 0, 2},
          Limited("Booster efficiency", "pass/erd.bp.efficiency.boost", "efficiency.pump.init", 10.0, 100.0),
          Limited("Motor efficiency", "pass/erd.bp.efficiency.motor", "efficiency.motor.init", 10.0, 100.0),
          Limited("VFD efficiency", "pass/erd.bp.efficiency.vfd", "efficiency.vfd.init", 10.0, 100.0),
          {"Motor power", "pass/erd.bp.motor.load", 1, -1, false, 0, 0, 2}}},
    };
}

std::vector<Section> PlantPowerSections()
{
    return {
        {"Designed system",
         {{"System capacity", "cost/system.capacity", -1, -1, false, 0, 0, 1},
          {"System recovery", "cost/system.recovery", -1, -1, false, 0, 0, 1}}},
        {"System power consumption",
         {{"Total electric power", "project/power.total", -1, -1, false, 0, 0, 2},
          {"Specific power consumption", "project/power.consumpt", -1, -1, false, 0, 0, 2}}},
    };
}

} // namespace

EnergyPassPage::EnergyPassPage(VOZIProject* project, wxWindow* parent, std::function<void(VOZIProject&)> calculate)
    : FormPage(project, parent, PassPowerSections(), std::move(calculate))
{
    m_restore = new wxButton(SectionBox(0)->GetStaticBox(), ID_RESTORE_DEFAULTS, _("Restore default values"));
    SectionBox(0)->Add(m_restore, 0, wxALL, 4);
    // The efficiency of a frequency drive counts only while its pump has one.
    m_pumpDrive = new wxCheckBox(SectionBox(1)->GetStaticBox(), ID_HPP_VFD_USE, _("VFD efficiency"));
    SectionBox(1)->Add(m_pumpDrive, 0, wxALL, 4);
    m_boosterDrive = new wxCheckBox(SectionBox(2)->GetStaticBox(), ID_BOOSTER_VFD_USE, _("VFD efficiency"));
    SectionBox(2)->Add(m_boosterDrive, 0, wxALL, 4);
    m_pumpDrive->Bind(wxEVT_CHECKBOX, &EnergyPassPage::OnDrive, this);
    m_boosterDrive->Bind(wxEVT_CHECKBOX, &EnergyPassPage::OnDrive, this);
    // The pass's parameters above the high-pressure pump; the drawing of the pass above the
    // recirculation pump beside them.
    auto* left = new wxBoxSizer(wxVERTICAL);
    for (std::size_t i : {0u, 1u}) {
        GetColumns()->Detach(SectionBox(i));
        left->Add(SectionBox(i), 0, wxALL | wxEXPAND, 4);
    }
    GetColumns()->Insert(0, left, 0, 0, 0);
    m_diagram = std::make_unique<ROPassDiagram>();
    ROPassInitConfig config;
    config.stageCount = 1;
    m_diagram->InitializePass(config);
    m_diagram->SetIsClosedCircuit(true, Combined);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(new DiagramCanvas(m_diagram.get(), GetBody(), wxID_ANY, wxDefaultPosition, wxSize(300, 120)), 0,
               wxALL, 4);
    GetColumns()->Detach(SectionBox(2));
    right->Add(SectionBox(2), 0, wxALL | wxEXPAND, 4);
    GetColumns()->Add(right, 0, 0, 0);
    m_restore->Bind(wxEVT_BUTTON, &EnergyPassPage::OnRestore, this);
    TransferDetailsToWindow();
    FitToRows();
}

void EnergyPassPage::TransferDetailsToWindow()
{
    FormPage::TransferDetailsToWindow();
    if (!m_pumpDrive)
        return;
    const bool pump = m_project->GetBool("pass/hpp.vfd.use", 1);
    const bool booster = m_project->GetBool("pass/erd.bp.vfd.use", 1);
    m_pumpDrive->SetValue(pump);
    m_boosterDrive->SetValue(booster);
    if (DataBaseCombination* row = RowOf("pass/hpp.efficiency.vfd"))
        row->EnableCtrl(pump);
    if (DataBaseCombination* row = RowOf("pass/erd.bp.efficiency.vfd"))
        row->EnableCtrl(booster);
}

void EnergyPassPage::Localize()
{
    FormPage::Localize();
    m_restore->SetLabel(_("Restore default values"));
    m_pumpDrive->SetLabel(_("VFD efficiency"));
    m_boosterDrive->SetLabel(_("VFD efficiency"));
    FitToRows();
}

void EnergyPassPage::OnDrive(wxCommandEvent& event)
{
    gui_utils::GuardHandler("closed-circuit frequency drive", [&] {
        const bool pump = event.GetId() == ID_HPP_VFD_USE;
        m_project->Detail(pump ? "pass/hpp.vfd.use" : "pass/erd.bp.vfd.use", 1)
            .SetValue((pump ? m_pumpDrive : m_boosterDrive)->GetValue());
        m_project->SetChanged(true);
        Recalculate();
    });
}

void EnergyPassPage::OnRestore(wxCommandEvent&)
{
    gui_utils::GuardHandler("closed-circuit pump defaults", [&] {
        m_project->SetPowerDefaults(1);
        m_project->SetChanged(true);
        Recalculate();
    });
}

PowerPage::PowerPage(VOZIProject* project, wxWindow* parent, std::function<void(VOZIProject&)> calculate)
    : FormPage(project, parent, PlantPowerSections(), calculate)
{
    // Opening a page takes the project to that page's step.
    if (m_project->GetStatus() < 3)
        m_project->SetStatus(3);
    m_notebook = new wxNotebook(GetBody(), 10401);
    m_pass = new EnergyPassPage(project, m_notebook, std::move(calculate));
    m_notebook->AddPage(m_pass, _("Pass 1"), false);
    GetMainSizer()->Insert(0, m_notebook, 0, wxALL, 4);
    // The pass page recalculated: the plant's values follow.
    Bind(vtCHANGE_EVENT, [this](wxCommandEvent& event) {
        if (event.GetId() == -1 && event.GetEventObject() != this)
            FormPage::TransferDetailsToWindow();
        event.Skip();
    });
    TransferDetailsToWindow();
}

void PowerPage::TransferDetailsToWindow()
{
    FormPage::TransferDetailsToWindow();
    if (m_pass)
        m_pass->TransferDetailsToWindow();
}

void PowerPage::UpdateUnits(bool showValues)
{
    FormPage::UpdateUnits(showValues);
    if (m_pass) {
        m_pass->UpdateUnits(showValues);
        RefitPass();
    }
}

void PowerPage::Localize()
{
    FormPage::Localize();
    if (m_pass) {
        m_notebook->SetPageText(0, _("Pass 1"));
        m_pass->Localize();
        RefitPass();
    }
}

void PowerPage::RefitPass()
{
    // Other texts or units change the width of the pass page: the notebook takes its new size.
    m_pass->FitToRows();
    m_pass->InvalidateBestSize();
    m_notebook->InvalidateBestSize();
    m_notebook->SetMinSize(m_notebook->GetBestSize());
    GetMainSizer()->Layout();
    GetBody()->SetVirtualSize(GetMainSizer()->CalcMin());
    Layout();
}

// --- Cost page ---------------------------------------------------------------------------------

namespace {

std::vector<Section> CapitalSections()
{
    return {
        {"Pressure vessels and elements",
         {{"Cost per 4-inch pressure vessel", "cost/cc.vessel4.cost", -1, -1, true, 0.0, 1e6, 0},
          {"Cost per 8-inch pressure vessel", "cost/cc.vessel8.cost", -1, -1, true, 0.0, 1e6, 0},
          {"Cost per 4-inch membrane element", "cost/cc.element4.cost", -1, -1, true, 0.0, 1e6, 0},
          {"Cost per 8-inch membrane element", "cost/cc.element8.cost", -1, -1, true, 0.0, 1e6, 0},
          {"Number of pressure vessels", "cost/cc.vessel.count", -1, -1, false, 0, 0, 0},
          {"Number of membrane elements", "cost/cc.element.count", -1, -1, false, 0, 0, 0}}},
        {"Cost components",
         {{"Cartridge filters", "cost/cc.cartridges.cost", -1, -1, false, 0, 0, 0},
          {"RO trains", "cost/cc.rotrains.cost", -1, -1, false, 0, 0, 0},
          {"Membrane elements", "cost/cc.membranes.cost", -1, -1, false, 0, 0, 0},
          {"High pressure pumps", "cost/cc.pumps.cost", -1, -1, false, 0, 0, 0},
          {"Piping and valves", "cost/cc.piping.cost", -1, -1, false, 0, 0, 0},
          {"Post-treatment", "cost/cc.posttreat.cost", -1, -1, false, 0, 0, 0},
          {"Cleaning system", "cost/cc.cleaning.cost", -1, -1, false, 0, 0, 0},
          {"Electrical equipment", "cost/cc.electric.cost", -1, -1, false, 0, 0, 0},
          {"Instrumentation and controls", "cost/cc.controls.cost", -1, -1, false, 0, 0, 0},
          {"Contingency", "cost/cc.contingency.cost", -1, -1, false, 0, 0, 0},
          {"Total system cost", "cost/cost.system.total", -1, -1, false, 0, 0, 0}}},
    };
}

std::vector<Section> OperatingSections()
{
    return {
        {"Operating parameters",
         {{"Power consumption, pumps", "cost/op.power.consumpt.pumps", -1, -1, false, 0, 0, 3},
          {"Power consumption, auxiliary", "cost/op.power.consumpt.aux", -1, -1, false, 0, 0, 3},
          {"Membrane life", "cost/op.membrane.life.time", -1, -1, true, 0.5, 50.0, 1},
          {"Cleanings per year", "cost/op.cleaning.count", -1, -1, true, 0.0, 365.0, 0},
          {"Cost of cleaning per vessel", "cost/op.cleaning.cost", -1, -1, true, 0.0, 1e6, 2},
          {"Number of operators", "cost/op.operator.count", -1, -1, true, 0.0, 1000.0, 0},
          {"Annual average salary", "cost/op.operator.cost", -1, -1, true, 0.0, 1e7, 0},
          {"Water supply", "cost/cost.supply.oper", -1, -1, true, 0.0, 1000.0, 3},
          {"Waste water disposal", "cost/cost.waste.oper", -1, -1, true, 0.0, 1000.0, 3}}},
        {"Cost components",
         {{"Power", "cost/op.power.cost", -1, -1, false, 0, 0, 4},
          {"Cartridge replacement", "cost/op.cartridges.cost", -1, -1, false, 0, 0, 4},
          {"Membrane replacement", "cost/op.membranes.cost", -1, -1, false, 0, 0, 4},
          {"Pre-treatment chemicals", "cost/op.pretreat.cost", -1, -1, false, 0, 0, 4},
          {"Post-treatment chemicals", "cost/op.posttreat.cost", -1, -1, false, 0, 0, 4},
          {"Membrane cleaning", "cost/op.cleanings.cost", -1, -1, false, 0, 0, 4},
          {"Maintenance", "cost/op.maintenance.cost", -1, -1, false, 0, 0, 4},
          {"Labour", "cost/op.labor.cost", -1, -1, false, 0, 0, 4},
          {"Water supply", "cost/op.water.cost", -1, -1, false, 0, 0, 4},
          {"Waste water disposal", "cost/op.wastewater.cost", -1, -1, false, 0, 0, 4},
          {"Contingency", "cost/op.contingency.cost", -1, -1, false, 0, 0, 4}}},
    };
}

// The pH adjustment of the feed (its chemical and dosing from the design), the scale inhibitor
// and the biocide, each priced per tonne.
std::vector<Section> PreTreatmentCostSections()
{
    return {
        {"pH adjustment",
         {{"Dosing", "cost/pre.dosing.pass1", -1, -1, false, 0, 0, 1},
          {"Price", "cost/pre.price.pass1", -1, -1, true, 0.0, 999999.0, 2},
          {"Cost", "cost/pre.cost.pass1", -1, -1, false, 0, 0, 4}}},
        {"Scale inhibitor",
         {{"Dosing", "cost/pre.dosing.inhibitor", -1, -1, true, 0.0, 999999.0, 1},
          {"Price", "cost/pre.price.inhibitor", -1, -1, true, 0.0, 999999.0, 2},
          {"Cost", "cost/pre.cost.inhibitor", -1, -1, false, 0, 0, 4}}},
        {"Biocide",
         {{"Dosing", "cost/pre.dosing.biocide", -1, -1, true, 0.0, 999999.0, 1},
          {"Price", "cost/pre.price.biocide", -1, -1, true, 0.0, 999999.0, 2},
          {"Cost", "cost/pre.cost.biocide", -1, -1, false, 0, 0, 4},
          {"Total", "cost/op.pretreat.cost", -1, -1, false, 0, 0, 4}}},
    };
}

void RestorePreTreatmentDefaults(VOZIProject& p)
{
    if (ROProjectData* data = p.GetProjectData())
        pre_treatment_cost::TakePassChemicals(*data, VOZIProject::PreTreatmentPrice, false);
    for (const char* x : {"dosing.init.inhibitor", "dosing.init.biocide", "price.init.inhibitor", "price.init.biocide"}) {
        const std::string name(x);
        const std::string kind = name.substr(0, name.find('.')), chemical = name.substr(name.rfind('.') + 1);
        p.SetNumber(wxString::FromUTF8("cost/pre." + kind + "." + chemical), VOZIProject::Setting(name));
    }
}

// The post-treatment chemicals: the dosings come from the post-treatment steps, the prices are
// typed per tonne.
std::vector<Section> PostTreatmentCostSections()
{
    static std::deque<std::string> keys;
    if (keys.empty())
        for (const auto& chemical : post_treatment_cost::Chemicals())
            for (const char* what : {"cost/post.dosing.", "cost/post.price.", "cost/post.cost."})
                keys.push_back(std::string(what) + chemical.key);
    Section dosing{"Dosing", {}}, price{"Price", {}}, cost{"Cost", {}};
    std::size_t k = 0;
    for (const auto& chemical : post_treatment_cost::Chemicals()) {
        dosing.rows.push_back({chemical.label, keys[k++].c_str(), -1, -1, false, 0, 0, 1});
        price.rows.push_back({chemical.label, keys[k++].c_str(), -1, -1, true, 0.0, 999999.0, 2});
        cost.rows.push_back({chemical.label, keys[k++].c_str(), -1, -1, false, 0, 0, 4});
    }
    cost.rows.push_back({"Total", "cost/op.posttreat.cost", -1, -1, false, 0, 0, 4});
    return {dosing, price, cost};
}

// The default cost parameters of a block of the cost page, from the catalogue's settings.
void RestoreCapitalDefaults(VOZIProject& p)
{
    // Vessels and elements are priced as in the reverse-osmosis catalogue, for the water type.
    const std::string suffix = p.Detail("pass/water.type", 1).GetStringValue().StartsWith("WT_SEA") ? ".sw" : ".bw";
    for (const char* item : {"vessel4", "vessel8", "element4", "element8"})
        p.SetNumber(wxString("cost/cc.") + item + ".cost",
                    Settings::GetSetting("RO", std::string("cost.") + item + ".init" + suffix, "-", "-", "-")
                        .GetDoubleValue());
}

void RestoreOperatingDefaults(VOZIProject& p)
{
    const auto count = [](const char* name) { return Settings::GetSetting("VOZI", name, "-", "-", "-").GetLongValue(); };
    p.Detail("cost/op.cleaning.count").SetValue(count("cleaning.count.init"));
    // A larger plant needs more operators than the catalogue's least number.
    const double capacity = p.GetDouble("cost/system.capacity");
    const double needed = std::isfinite(capacity) && capacity > 0.0 ? capacity * 0.00035 + 1.5 : 1.5;
    p.Detail("cost/op.operator.count").SetValue(std::max(count("operator.count.init"), static_cast<long>(std::min(needed, 1e6))));
    p.SetNumber("cost/op.membrane.life.time", VOZIProject::Setting("membrane.lifetime.init"));
    p.SetNumber("cost/op.cleaning.cost", VOZIProject::Setting("cleaning.cost.init"));
    p.SetNumber("cost/op.operator.cost", VOZIProject::Setting("operator.cost.init"));
    p.SetNumber("cost/op.power.rate", VOZIProject::Setting("power.rate.init"));
    p.SetNumber("cost/op.plant.load.factor", VOZIProject::Setting("plant.load.factor.init"));
    p.SetNumber("cost/op.water.cost", 0.0);
    p.SetNumber("cost/cost.supply.oper", 0.1);
    p.SetNumber("cost/cost.waste.oper", 0.1);
}

void RestorePostTreatmentPrices(VOZIProject& p)
{
    for (const auto& chemical : post_treatment_cost::Chemicals())
        p.SetNumber(wxString("cost/post.price.") + chemical.key,
                    VOZIProject::Setting(std::string("price.init.") + chemical.key));
}

} // namespace

wxStaticText* CostItemsPage::AddNote()
{
    auto* note = new wxStaticText(GetBody(), wxID_ANY, wxEmptyString);
    GetMainSizer()->Insert(0, note, 0, wxALL, 6);
    return note;
}

wxButton* CostItemsPage::AddRestoreButton(int id)
{
    auto* button = new wxButton(GetBody(), id, _("Restore default values"));
    // Below the rows, above the status line.
    GetMainSizer()->Insert(GetMainSizer()->GetItemCount() - 1, button, 0, wxALL, 6);
    return button;
}

CostPage::CostPage(VOZIProject* project, wxWindow* parent, std::vector<Section> sections,
                   std::function<void(VOZIProject&)> calculate)
    : FormPage(project, parent, std::move(sections), calculate), m_notification(this, 5)
{
    if (m_project->GetStatus() < 5)
        m_project->SetStatus(5);
    // The dosings are what the feed's pH adjustment and the post-treatment steps add now; a price
    // typed for the feed's chemical stays while the design keeps that chemical.
    m_project->TakeCostQuantities();
    m_project->CalculateCost();
    CurrencyBox::PrepareProject(*m_project);
    CurrencyBox::Page page;
    page.changed = [this] { Changed(); };
    // Amounts are held in EUR: another currency or rate changes only how they are shown.
    page.refresh = [this] { ShowAll(); };
    m_currency = new CurrencyBox(*m_project, GetBody(), std::move(page));
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(m_currency, 0, wxALL, 6);
    m_includeInReport = new wxCheckBox(GetBody(), ID_INCLUDE_IN_REPORT, _("Include in report"));
    wxFont bold = m_includeInReport->GetFont();
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    m_includeInReport->SetFont(bold);
    top->Add(m_includeInReport, 0, wxALL | wxALIGN_CENTER_VERTICAL, 10);
    GetMainSizer()->Insert(0, top, 0, 0, 0);
    m_includeInReport->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
        gui_utils::GuardHandler("closed-circuit costs in the report", [&] {
            m_project->Detail("cost/used").SetValue(event.IsChecked());
            Changed();
        });
    });

    m_notebook = new wxNotebook(GetBody(), ID_NOTEBOOK);
    const std::pair<int, std::vector<Section>> pages[] = {
        {ID_CAPITAL, CapitalSections()}, {ID_OPERATING, OperatingSections()},
        {ID_PRE_TREATMENT, PreTreatmentCostSections()}, {ID_POST_TREATMENT, PostTreatmentCostSections()}};
    for (const auto& [id, rows] : pages) {
        auto* items = new CostItemsPage(project, m_notebook, rows, calculate);
        items->SetId(id);
        m_itemPages.push_back(items);
    }
    m_passChemical = m_itemPages[2]->AddNote();
    for (int id : {ID_RESTORE_CAPITAL, ID_RESTORE_OPERATING, ID_RESTORE_PRE_TREATMENT, ID_RESTORE_POST_TREATMENT}) {
        m_restoreButtons.push_back(m_itemPages[m_restoreButtons.size()]->AddRestoreButton(id));
        m_restoreButtons.back()->Bind(wxEVT_BUTTON, &CostPage::OnRestore, this);
    }
    m_notebook->AddPage(m_itemPages[0], _("Capital cost"), true);
    m_notebook->AddPage(m_itemPages[1], _("Operating cost"), false);
    m_notebook->AddPage(m_itemPages[2], _("Pre-treatment details"), false);
    m_notebook->AddPage(m_itemPages[3], _("Post-treatment details"), false);
    // The shares reach the project with "Apply distribution"; the costs follow.
    m_distribution = new CostDistributionPanel(
        *m_project, m_notebook, ID_DISTRIBUTION, [](const std::string& name) { return VOZIProject::Setting(name); },
        [this] {
            Changed();
            Recalculate();
        });
    m_notebook->AddPage(m_distribution, _("Capital cost distribution"), false);
    m_distribution->Load(false);
    GetMainSizer()->Insert(1, m_notebook, 0, wxALL, 4);
    // A change on a notebook page: the results above and on the other pages follow.
    Bind(vtCHANGE_EVENT, [this](wxCommandEvent& event) {
        if (event.GetId() == -1 && event.GetEventObject() != this)
            TransferDetailsToWindow();
        event.Skip();
    });
    m_currency->ShowProjectCurrency();
    TransferDetailsToWindow();
    RefitNotebook();
}

void CostPage::OnRestore(wxCommandEvent& event)
{
    gui_utils::GuardHandler("closed-circuit cost defaults", [&] {
        if (event.GetId() == ID_RESTORE_CAPITAL)
            RestoreCapitalDefaults(*m_project);
        else if (event.GetId() == ID_RESTORE_OPERATING)
            RestoreOperatingDefaults(*m_project);
        else if (event.GetId() == ID_RESTORE_PRE_TREATMENT)
            RestorePreTreatmentDefaults(*m_project);
        else
            RestorePostTreatmentPrices(*m_project);
        Changed();
        Recalculate();
    });
}

void CostPage::Changed()
{
    m_project->SetChanged(true);
    m_notification.Send(vtCHANGE_EVENT, -1, 0, wxString());
}

void CostPage::ShowAll()
{
    const wxString code = CurrencyBox::ProjectCurrency(*m_project);
    const double rate = CurrencyBox::ProjectRate(*m_project);
    ShowInCurrency(code, rate);
    for (CostItemsPage* items : m_itemPages)
        items->ShowInCurrency(code, rate);
    if (m_notebook)
        RefitNotebook();
}

void CostPage::TransferDetailsToWindow()
{
    FormPage::TransferDetailsToWindow();
    for (CostItemsPage* items : m_itemPages)
        items->TransferDetailsToWindow();
    if (m_includeInReport)
        m_includeInReport->SetValue(m_project->GetBool("cost/used"));
    if (m_passChemical) {
        const wxString chemical = m_project->Detail("cost/pre.chemical.pass1").GetStringValue();
        m_passChemical->SetLabel(chemical.empty() ? _("The feed's pH is not adjusted.")
                                                  : wxString::Format(_("pH adjustment with %s"), chemical));
    }
}

void CostPage::UpdateUnits(bool showValues)
{
    FormPage::UpdateUnits(showValues);
    for (CostItemsPage* items : m_itemPages)
        items->UpdateUnits(showValues);
    if (m_notebook)
        RefitNotebook();
}

void CostPage::Localize()
{
    FormPage::Localize();
    m_currency->Localize();
    m_includeInReport->SetLabel(_("Include in report"));
    for (wxButton* button : m_restoreButtons)
        button->SetLabel(_("Restore default values"));
    const char* titles[] = {"Capital cost", "Operating cost", "Pre-treatment details", "Post-treatment details",
                            "Capital cost distribution"};
    for (std::size_t i = 0; i < std::size(titles); ++i)
        m_notebook->SetPageText(i, wxGetTranslation(titles[i]));
    for (CostItemsPage* items : m_itemPages)
        items->Localize();
    m_distribution->Localize();
    TransferDetailsToWindow();
    RefitNotebook();
}

void CostPage::RefitNotebook()
{
    // Other texts, units or currencies change the width of the notebook's pages.
    for (CostItemsPage* items : m_itemPages) {
        items->FitToRows();
        items->InvalidateBestSize();
    }
    m_notebook->InvalidateBestSize();
    m_notebook->SetMinSize(m_notebook->GetBestSize());
    GetMainSizer()->Layout();
    GetBody()->SetVirtualSize(GetMainSizer()->CalcMin());
    Layout();
}

// --- Analysis page -----------------------------------------------------------------------------

AnalysisPage::AnalysisPage(VOZIProject* project, wxWindow* parent, const VTHelpFileProvider& help)
    : VtPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(400, 300), wxTAB_TRAVERSAL | wxNO_BORDER),
      m_project(project)
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    m_analysis = new WaterAnalysisPanel(project, 1, WaterAnalysisPanel::MembraneSummary | WaterAnalysisPanel::MglDefaultUnit,
                                        this, help, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                        wxTAB_TRAVERSAL | wxNO_BORDER);
    main->Add(m_analysis, 1, wxEXPAND | wxALL, 3);
    m_scaling = new VOZIScalingPanel(project, 1, this);
    main->Add(m_scaling, 0, wxEXPAND | wxALL, 3);
    SetSizer(main);
    // A changed analysis invalidates the design until it is calculated again.
    Bind(vtCHANGE_EVENT, [this](wxCommandEvent& event) {
        gui_utils::GuardHandler("closed-circuit analysis change", [&] {
            m_project->SetStatus(1);
            m_project->ResetMessages(1);
            // The feed calculation completes the analysis (sums, salinity, conductivity, osmotic
            // pressure) before the design and the printout take it over.
            m_project->CalculateFeed();
            m_project->CopyFeed1ToBlend();
            m_project->SetMessagesAnalysis();
        });
        event.Skip();
    });
}

void AnalysisPage::TransferDetailsToWindow()
{
    m_analysis->TransferDetailsToWindow();
    m_scaling->TransferDetailsToWindow();
}

void AnalysisPage::UpdateUnits(bool showValues)
{
    m_analysis->UpdateUnits(showValues);
    m_scaling->UpdateUnits(showValues);
}

void AnalysisPage::Localize()
{
    m_analysis->Localize();
    m_scaling->Localize();
}

} // namespace vozi_pages
