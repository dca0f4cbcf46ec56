#include "VOZIPages.h"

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

wxIMPLEMENT_DYNAMIC_CLASS(VOZIEnergyPassPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(VOZIEnergyPanel, wxPanel);

VOZIEnergyPassPanel::VOZIEnergyPassPanel(VOZIProject* project, wxWindow* parent, std::function<void(VOZIProject&)> calculate)
    : FormPage(project, parent, PassPowerSections(), std::move(calculate))
{
    m_restore = new wxButton(SectionBox(0)->GetStaticBox(), ID_RESTORE_DEFAULTS, _("Restore default values"));
    SectionBox(0)->Add(m_restore, 0, wxALL, 4);
    // The efficiency of a frequency drive counts only while its pump has one.
    m_pumpDrive = new wxCheckBox(SectionBox(1)->GetStaticBox(), ID_HPP_VFD_USE, _("VFD efficiency"));
    SectionBox(1)->Add(m_pumpDrive, 0, wxALL, 4);
    m_boosterDrive = new wxCheckBox(SectionBox(2)->GetStaticBox(), ID_BOOSTER_VFD_USE, _("VFD efficiency"));
    SectionBox(2)->Add(m_boosterDrive, 0, wxALL, 4);
    m_pumpDrive->Bind(wxEVT_CHECKBOX, &VOZIEnergyPassPanel::OnDrive, this);
    m_boosterDrive->Bind(wxEVT_CHECKBOX, &VOZIEnergyPassPanel::OnDrive, this);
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
    m_restore->Bind(wxEVT_BUTTON, &VOZIEnergyPassPanel::OnRestore, this);
    TransferDetailsToWindow();
    FitToRows();
}

void VOZIEnergyPassPanel::TransferDetailsToWindow()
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

void VOZIEnergyPassPanel::Localize()
{
    FormPage::Localize();
    m_restore->SetLabel(_("Restore default values"));
    m_pumpDrive->SetLabel(_("VFD efficiency"));
    m_boosterDrive->SetLabel(_("VFD efficiency"));
    FitToRows();
}

void VOZIEnergyPassPanel::OnDrive(wxCommandEvent& event)
{
    gui_utils::GuardHandler("closed-circuit frequency drive", [&] {
        const bool pump = event.GetId() == ID_HPP_VFD_USE;
        m_project->Detail(pump ? "pass/hpp.vfd.use" : "pass/erd.bp.vfd.use", 1)
            .SetValue((pump ? m_pumpDrive : m_boosterDrive)->GetValue());
        m_project->SetChanged(true);
        Recalculate();
    });
}

void VOZIEnergyPassPanel::OnRestore(wxCommandEvent&)
{
    gui_utils::GuardHandler("closed-circuit pump defaults", [&] {
        m_project->SetPowerDefaults(1);
        m_project->SetChanged(true);
        Recalculate();
    });
}

VOZIEnergyPanel::VOZIEnergyPanel(VOZIProject* project, wxWindow* parent, std::function<void(VOZIProject&)> calculate)
    : FormPage(project, parent, PlantPowerSections(), calculate)
{
    // Opening a page takes the project to that page's step.
    if (m_project->GetStatus() < 3)
        m_project->SetStatus(3);
    m_notebook = new wxNotebook(GetBody(), 10401);
    m_pass = new VOZIEnergyPassPanel(project, m_notebook, std::move(calculate));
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

void VOZIEnergyPanel::TransferDetailsToWindow()
{
    FormPage::TransferDetailsToWindow();
    if (m_pass)
        m_pass->TransferDetailsToWindow();
}

void VOZIEnergyPanel::UpdateUnits(bool showValues)
{
    FormPage::UpdateUnits(showValues);
    if (m_pass) {
        m_pass->UpdateUnits(showValues);
        RefitPass();
    }
}

void VOZIEnergyPanel::Localize()
{
    FormPage::Localize();
    if (m_pass) {
        m_notebook->SetPageText(0, _("Pass 1"));
        m_pass->Localize();
        RefitPass();
    }
}

void VOZIEnergyPanel::RefitPass()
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

} // namespace vozi_pages
