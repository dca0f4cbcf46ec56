#include "ROEnergyPages.h"

#include "RODesignPages.h"
#include "ROPageSupport.h"

#include <vnmod_ro/ROLiquids.h>
#include <vnmod_ro/ROProject.h>

#include <vncommon/report/ROPassDiagram.h>
#include <vngui/HandlerGuard.h>
#include <vngui/Validator.h>
#include <vngui/VtTextCtrl.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <cstring>
#include <stdexcept>

using namespace ropages;

namespace {

// Results: two decimals, a negative value is marked.
DoubleValidator ResultValidator(double* value)
{
    return DoubleValidator(value, Fixed, 2, 1, 0.0, 999999.0, 0.0);
}

// The minimum and maximum of a pressure setting (kPa) in the display unit system.
void PressureLimits(const Project& project, const std::string& setting, double& minimum, double& maximum)
{
    SettingRange(setting, minimum, maximum);
    const std::string system = project.GetUnitSystemDisplay().utf8_string();
    minimum = UnitSystemManager::FromISO(std::string("kPa"), system, minimum);
    maximum = UnitSystemManager::FromISO(std::string("kPa"), system, maximum);
}

void AddRow(wxWindow* parent, wxFlexGridSizer* grid, wxWindow* label, wxWindow* field, wxWindow* unit)
{
    grid->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM, 3);
    grid->Add(field, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 3);
    grid->Add(unit, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxBOTTOM, 3);
    (void)parent;
}

} // namespace

// --- Pass power page -----------------------------------------------------------------------------

ROEnergyPassPanel::ROEnergyPassPanel(ROProject* project, int pass, ROEnergyPanel* owner, wxWindow* parent, int id,
                                     const wxPoint& pos, const wxSize& size, long style)
    : VtPanel(parent, id, pos, size, style, wxEmptyString), m_project(project), m_pass(pass), m_owner(owner),
      m_notification(this, kProjectWindowId), m_diagram(std::make_unique<ROPassDiagram>())
{
    m_rows = {{"Feed flow", "pass/flow.feed", "m3/h", false},
              {"Recovery", "pass/recovery.rate", nullptr, false},
              {"Pump flow", "pass/hpp.flow.pump", "m3/h", false},
              {"Pump suction pressure", "pass/hpp.pressure.suction", "kPa", true},
              {"Required feed pressure", "pass/hpp.pressure.feed", "kPa", false},
              {"Additional pump pressure", "pass/hpp.pressure.additional", "kPa", true},
              {"Pump discharge pressure", "pass/hpp.pressure.discharge", "kPa", false},
              {"Pump efficiency", "pass/hpp.efficiency.pump", nullptr, true},
              {"Motor efficiency", "pass/hpp.efficiency.motor", nullptr, true},
              {"VFD efficiency", "pass/hpp.efficiency.vfd", nullptr, true},
              {"Motor power", "pass/hpp.motor.load", "kW", false}};
    // Energy recovery: boosters (or the circulation pump of an isobaric device), the isobaric
    // device and the hydraulic turbocharger; only the efficiencies and the device's feed pressure
    // are entered here.
    for (int b = 0; b < 2; ++b) {
        const bool second = b == 1;
        const int section = second ? ERD_BOOSTER2 : ERD_BOOSTER;
        const std::vector<Row> booster = {
            {"Booster flow", second ? "pass/erd.bp2.flow.pump" : "pass/erd.bp.flow.pump", "m3/h", false, section},
            {"Booster pressure", second ? "pass/erd.bp2.pressure" : "pass/erd.bp.pressure", "kPa", false, section},
            {"Booster efficiency", second ? "pass/erd.bp2.efficiency.boost" : "pass/erd.bp.efficiency.boost", nullptr,
             true, section},
            {"Motor efficiency", second ? "pass/erd.bp2.efficiency.motor" : "pass/erd.bp.efficiency.motor", nullptr,
             true, section},
            {"VFD efficiency", second ? "pass/erd.bp2.efficiency.vfd" : "pass/erd.bp.efficiency.vfd", nullptr, true,
             section},
            {"Motor power", second ? "pass/erd.bp2.motor.load" : "pass/erd.bp.motor.load", "kW", false, section}};
        m_rows.insert(m_rows.end(), booster.begin(), booster.end());
    }
    const std::vector<Row> erd = {
        {"Concentrate flow", "pass/erd.ib.flow.conc", "m3/h", false, ERD_ISOBARIC},
        {"Number of ERD units", "pass/erd.ib.count", "", false, ERD_ISOBARIC, true},
        {"Flow per unit", "pass/erd.ib.size", "m3/h", false, ERD_ISOBARIC},
        {"Lubrication per unit", "pass/erd.ib.lubrication", "m3/h", false, ERD_ISOBARIC},
        {"ERD feed pressure", "pass/erd.ib.pressure.feed", "kPa", true, ERD_ISOBARIC},
        {"Inlet pressure", "pass/erd.ib.pressure.inlet", "kPa", false, ERD_ISOBARIC},
        {"Discharge pressure (high)", "pass/erd.ib.discharge.high", "kPa", false, ERD_ISOBARIC},
        {"Discharge pressure (low)", "pass/erd.ib.discharge.low", "kPa", false, ERD_ISOBARIC},
        {"Leakage", "pass/erd.ib.leakage", nullptr, false, ERD_ISOBARIC},
        {"Overflow", "pass/erd.ib.overflow", nullptr, false, ERD_ISOBARIC},
        {"ERD efficiency", "pass/erd.ib.efficiency", nullptr, false, ERD_ISOBARIC},
        {"Turbine flow", "pass/erd.ht.flow.turbine", "m3/h", false, ERD_TURBOCHARGER},
        {"Pump flow", "pass/erd.ht.flow.pump", "m3/h", false, ERD_TURBOCHARGER},
        {"Inlet pressure", "pass/erd.ht.pressure.inlet", "kPa", false, ERD_TURBOCHARGER},
        {"Outlet pressure", "pass/erd.ht.discharge", "kPa", false, ERD_TURBOCHARGER},
        {"Pressure boost", "pass/erd.ht.pressure", "kPa", false, ERD_TURBOCHARGER},
        {"ERD efficiency", "pass/erd.ht.efficiency", nullptr, false, ERD_TURBOCHARGER}};
    m_rows.insert(m_rows.end(), erd.begin(), erd.end());
    m_diagram->InitializePass(MakeROPassInitConfig(*m_project, m_pass));
    CreateControls();
    const wxSize field = RowOf("pass/flow.feed").field->GetSize();
    m_diagram->SetStageWidth(field.x);
    m_diagram->SetStageHeight(field.y);
    m_diagram->SetFeedFirstStage(40);
    m_diagram->SetMarginTop(20);
    m_diagram->SetCirculationHeight(10);
    m_diagram->SetMarginBottom(10);
    m_diagram->SetConcentrateLastStage(10);
    m_diagram->SetConcentrateOffset(15);
    m_diagram->SetOutgoingErdHeight(10);
    m_diagram->SetFontSize(7);
}

ROEnergyPassPanel::~ROEnergyPassPanel()
{
    // A field losing the focus while the page goes away commits itself; by then this page's
    // members are gone, so its fields must no longer reach it.
    for (Row& r : m_rows)
        if (r.input && r.field)
            r.field->Unbind(wxEVT_TEXT_ENTER, &ROEnergyPassPanel::OnTextEnter, this);
    m_project = nullptr;
}

void ROEnergyPassPanel::ForgetOwner()
{
    m_owner = nullptr;
}

ROEnergyPassPanel::Row& ROEnergyPassPanel::RowOf(const char* key)
{
    for (Row& row : m_rows)
        if (std::strcmp(row.key, key) == 0)
            return row;
    throw std::logic_error(std::string("The power page has no field for ") + key);
}

void ROEnergyPassPanel::CreateControls()
{
    m_fieldWidth = TextWidth(this, "0.12345678");
    auto* page = new wxBoxSizer(wxVERTICAL);
    SetSizer(page);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    page->Add(row, 1, wxEXPAND | wxALL, 3);
    auto* left = new wxBoxSizer(wxVERTICAL);
    row->Add(left, 0, wxEXPAND | wxALL, 3);
    auto* right = new wxBoxSizer(wxVERTICAL);
    row->Add(right, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 3);

    m_systemBox = new wxStaticBox(this, wxID_ANY, Tr("System parameters"));
    auto* systemSizer = new wxStaticBoxSizer(m_systemBox, wxHORIZONTAL);
    left->Add(systemSizer, 0, wxEXPAND | wxALL, 3);
    auto* systemGrid = new wxFlexGridSizer(3, 0, 0);
    systemSizer->Add(systemGrid, 0, wxALL, 3);
    left->Add(5, 5, 1, wxALL | wxALIGN_CENTER_HORIZONTAL, 3);
    m_restore = new wxButton(this, 10411, Tr("Restore default values"));
    left->Add(m_restore, 0, wxALL, 3);
    m_pumpBox = new wxStaticBox(this, wxID_ANY, Tr("High pressure pump"));
    auto* pumpSizer = new wxStaticBoxSizer(m_pumpBox, wxVERTICAL);
    left->Add(pumpSizer, 0, wxLEFT | wxRIGHT | wxTOP | wxALIGN_CENTER_HORIZONTAL, 3);
    auto* pumpGrid = new wxFlexGridSizer(3, 0, 0);
    pumpSizer->Add(pumpGrid, 0, wxALL, 3);

    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        Row& r = m_rows[i];
        if (r.section >= 0)
            continue;
        wxFlexGridSizer* grid = i < 2 ? systemGrid : pumpGrid;
        r.field = r.input ? InputField(this, wxID_ANY, m_fieldWidth) : ResultField(this, wxID_ANY, m_fieldWidth);
        r.field->SetName(r.key);
        r.unitText = new wxStaticText(this, wxID_STATIC, r.unit ? UnitLabel(*m_project, r.unit) : wxString("[%]"));
        wxWindow* label = nullptr;
        if (std::strcmp(r.key, "pass/hpp.efficiency.vfd") == 0) {
            m_vfd = new wxCheckBox(this, 10412, Tr(r.label));
            label = m_vfd;
        } else {
            r.labelText = new wxStaticText(this, wxID_STATIC, Tr(r.label));
            label = r.labelText;
        }
        AddRow(this, grid, label, r.field, r.unitText);
        m_transfers.push_back(std::make_unique<TransferDetail>(r.input ? 3 : 0, &r.value, r.field,
                                                               &PassDetail(*m_project, r.key, m_pass)));
    }

    m_canvas = new RODesignCanvas(m_diagram.get(), this, wxID_ANY, wxDefaultPosition, wxSize(7 * m_fieldWidth, 180));
    right->Add(m_canvas, 0, wxALL, 3);
    // The device sections side by side below the pump and the diagram, where the page is wide
    // enough for two of them.
    auto* erdRow = new wxBoxSizer(wxHORIZONTAL);
    page->Add(erdRow, 0, wxLEFT | wxRIGHT | wxBOTTOM, 3);
    CreateErdSections(erdRow);
    right->Add(5, 5, 1, wxALL | wxALIGN_CENTER_HORIZONTAL, 3);

    // Validators: results with two decimals; inputs clamped to the limits of their settings.
    double minimum = 0.0;
    double maximum = 0.0;
    for (Row& r : m_rows)
        if (!r.input && !r.count)
            r.field->SetValidator(ResultValidator(&r.value));
    RowOf("pass/erd.ib.count").field->SetValidator(IntegerValidator(&RowOf("pass/erd.ib.count").whole, Fixed, 1, 0,
                                                                    999999, 0));
    for (const auto& [key, setting] : {std::pair<const char*, const char*>{"pass/erd.ib.leakage", "erd.ib.leakage.init"},
                                       {"pass/erd.ib.overflow", "erd.ib.overflow.init"}}) {
        SettingRange(setting, minimum, maximum);
        RowOf(key).field->SetValidator(DoubleValidator(&RowOf(key).value, Fixed, 2, 5, minimum, maximum, 0.0));
    }
    PressureLimits(*m_project, "pump.pressure.suction.init", minimum, maximum);
    for (const char* key : {"pass/hpp.pressure.suction", "pass/erd.ib.pressure.feed"})
        RowOf(key).field->SetValidator(DoubleValidator(&RowOf(key).value, Significant, 6, 21, minimum, maximum, 0.0));
    RowOf("pass/hpp.pressure.additional").field->SetValidator(
        DoubleValidator(&RowOf("pass/hpp.pressure.additional").value, Significant, 6, 17, 0.0, 999999.0, 0.0));
    const std::pair<const char*, const char*> efficiencies[] = {
        {"pass/hpp.efficiency.pump", "efficiency.pump.init"},        {"pass/hpp.efficiency.motor", "efficiency.motor.init"},
        {"pass/hpp.efficiency.vfd", "efficiency.vfd.init"},          {"pass/erd.bp.efficiency.boost", "efficiency.pump.init"},
        {"pass/erd.bp.efficiency.motor", "efficiency.motor.init"},   {"pass/erd.bp.efficiency.vfd", "efficiency.vfd.init"},
        {"pass/erd.bp2.efficiency.boost", "efficiency.pump.init"},   {"pass/erd.bp2.efficiency.motor", "efficiency.motor.init"},
        {"pass/erd.bp2.efficiency.vfd", "efficiency.vfd.init"}};
    for (const auto& [key, setting] : efficiencies) {
        SettingRange(setting, minimum, maximum);
        RowOf(key).field->SetValidator(DoubleValidator(&RowOf(key).value, Significant, 6, 21, minimum, maximum, 0.0));
    }

    wxStatusBar* status = StatusBarOf(this);
    for (Row& r : m_rows)
        if (r.input) {
            r.field->Bind(wxEVT_TEXT_ENTER, &ROEnergyPassPanel::OnTextEnter, this);
            if (auto* v = dynamic_cast<Validator*>(r.field->GetValidator()); v && status)
                v->SetStatusBar(status);
        }
    Bind(wxEVT_BUTTON, &ROEnergyPassPanel::OnRestoreClick, this, 10411);
    Bind(wxEVT_CHECKBOX, &ROEnergyPassPanel::OnPumpVfdClick, this, 10412);
    Bind(wxEVT_CHECKBOX, &ROEnergyPassPanel::OnBoosterVfdClick, this, 10414, 10415);
    Fit();
}

void ROEnergyPassPanel::UpdatePressureLimits()
{
    double minimum = 0.0;
    double maximum = 0.0;
    PressureLimits(*m_project, "pump.pressure.suction.init", minimum, maximum);
    for (const char* key : {"pass/hpp.pressure.suction", "pass/erd.ib.pressure.feed"})
        if (auto* v = dynamic_cast<DoubleValidator*>(RowOf(key).field->GetValidator())) {
            v->SetMinValue(minimum);
            v->SetMaxValue(maximum);
        }
}

void ROEnergyPassPanel::UpdateParameters()
{
    m_project->UpdatePowerParameters(m_pass);
    // Only the sections of the pass's energy recovery device show.
    const wxString type = PassDetail(*m_project, "pass/erd.type", m_pass).GetStringValue();
    const bool second = PassDetail(*m_project, "pass/erd.bp2.use", m_pass).GetBoolValue() &&
                        PassDetail(*m_project, "pass/erd.bp2.stage", m_pass).GetLongValue() > 1;
    ShowErdSection(ERD_BOOSTER, type == "BP" || type == "IB");
    ShowErdSection(ERD_BOOSTER2, type == "BP" && second);
    ShowErdSection(ERD_ISOBARIC, type == "IB");
    ShowErdSection(ERD_TURBOCHARGER, type == "HT");
    if (type == "BP" || type == "IB")
        m_erdBox[ERD_BOOSTER]->SetLabel(BoosterTitle());
    const std::pair<const char*, const char*> vfds[] = {{"pass/hpp.vfd.use", "pass/hpp.efficiency.vfd"},
                                                        {"pass/erd.bp.vfd.use", "pass/erd.bp.efficiency.vfd"},
                                                        {"pass/erd.bp2.vfd.use", "pass/erd.bp2.efficiency.vfd"}};
    wxCheckBox* boxes[] = {m_vfd, m_boosterVfd[0], m_boosterVfd[1]};
    for (std::size_t i = 0; i < 3; ++i) {
        const bool vfd = PassDetail(*m_project, vfds[i].first, m_pass).GetBoolValue();
        boxes[i]->SetValue(vfd);
        Row& row = RowOf(vfds[i].second);
        row.field->Enable(vfd);
        row.unitText->Enable(vfd);
    }
    Layout();
}

void ROEnergyPassPanel::UpdatePanel()
{
    FreezeShown freeze(this);
    if (m_project->NeedsInitialization() || !(PassDetail(*m_project, "pass/hpp.efficiency.pump", m_pass).GetDoubleValue() > 0.0))
        m_project->SetPowerDefaults(m_pass);
    UpdateParameters();
    m_canvas->DrawDiagram();
    TransferDetailsToWindow();
    GetSizer()->Fit(this);
    if (GetParent())
        GetParent()->Layout();
    // The sections shown may make the page larger: the scrolled page around it scrolls to them.
    for (wxWindow* w = GetParent(); w; w = w->GetParent())
        if (auto* scrolled = wxDynamicCast(w, wxScrolledWindow)) {
            if (wxWindow* inner = scrolled->GetChildren().empty() ? nullptr : scrolled->GetChildren().front())
                if (inner->GetSizer())
                    inner->GetSizer()->SetSizeHints(inner);
            scrolled->FitInside();
            break;
        }
}

void ROEnergyPassPanel::TransferDetailsToWindow()
{
    UpdatePressureLimits();
    TransferDetail::TransferToWindow(m_transfers, m_project->GetUnitSystemDisplay(), 1.0);
    TransferDataToWindow();
    TransferDetail::TransferRangeFlags(m_transfers);
}

void ROEnergyPassPanel::UpdateUnits(bool transfer)
{
    FreezeShown freeze(this);
    for (Row& r : m_rows)
        if (r.unit && *r.unit)
            r.unitText->SetLabel(UnitLabel(*m_project, r.unit));
    UpdatePressureLimits();
    if (transfer)
        TransferDetailsToWindow();
    GetSizer()->Fit(this);
    if (GetParent())
        GetParent()->Layout();
}

void ROEnergyPassPanel::Localize()
{
    FreezeShown freeze(this);
    m_systemBox->SetLabel(Tr("System parameters"));
    m_pumpBox->SetLabel(Tr("High pressure pump"));
    m_restore->SetLabel(Tr("Restore default values"));
    for (Row& r : m_rows) {
        if (r.labelText)
            r.labelText->SetLabel(Tr(r.label));
    }
    m_vfd->SetLabel(Tr("VFD efficiency"));
    for (wxCheckBox* box : m_boosterVfd)
        box->SetLabel(Tr("VFD efficiency"));
    m_erdBox[ERD_BOOSTER]->SetLabel(BoosterTitle());
    m_erdBox[ERD_BOOSTER2]->SetLabel(Tr("Booster pump") + " 2");
    m_erdBox[ERD_ISOBARIC]->SetLabel(Tr("Isobaric ERD"));
    m_erdBox[ERD_TURBOCHARGER]->SetLabel(Tr("Hydraulic turbocharger"));
    GetSizer()->Fit(this);
    FitInside();
    if (GetParent())
        GetParent()->Layout();
    Refresh(true);
}

void ROEnergyPassPanel::Recalculate(bool changed)
{
    UpdateParameters();
    if (m_owner)
        m_owner->RecalculatePower();
    else
        TransferDetailsToWindow();
    // A field that loses the focus commits itself, also right after saving: only a real change
    // may mark the project modified again.
    if (changed)
        NotifyChange(m_notification);
}

void ROEnergyPassPanel::OnTextEnter(wxCommandEvent& event)
{
    gui_utils::GuardHandler("ROEnergyPassPanel::OnTextEnter", [&] {
        if (auto* field = dynamic_cast<wxTextCtrl*>(event.GetEventObject()); field && !IsNumberText(field->GetValue())) {
            wxLogError("%s", Tr("Please enter a number."));
            TransferDetailsToWindow();
            return;
        }
        TransferDataFromWindow();
        bool relevant = false;
        const bool changed =
            TransferDetail::TransferFromWindow(m_transfers, m_project->GetUnitSystemDisplay(), relevant, 1.0);
        m_project->SetChanged(changed);
        if (relevant)
            m_project->SetStatus(3);
        Recalculate(changed);
    });
}

void ROEnergyPassPanel::OnRestoreClick(wxCommandEvent&)
{
    gui_utils::GuardHandler("ROEnergyPassPanel::OnRestoreClick", [&] {
        m_project->SetPowerDefaults(m_pass);
        m_project->SetChanged(true);
        Recalculate(true);
    });
}

void ROEnergyPassPanel::OnPumpVfdClick(wxCommandEvent& event)
{
    gui_utils::GuardHandler("ROEnergyPassPanel::OnPumpVfdClick", [&] {
        const bool ticked = event.GetInt() != 0;
        Row& row = RowOf("pass/hpp.efficiency.vfd");
        row.field->Enable(ticked);
        row.unitText->Enable(ticked);
        PassDetail(*m_project, "pass/hpp.vfd.use", m_pass).SetValue(ticked);
        m_project->SetChanged(true);
        if (m_owner)
            m_owner->RecalculatePower();
        NotifyChange(m_notification);
    });
}

wxString ROEnergyPassPanel::BoosterTitle() const
{
    const wxString type = PassDetail(*m_project, "pass/erd.type", m_pass).GetStringValue();
    if (type == "IB")
        return Tr("Circulation pump");
    if (type == "BP" && PassDetail(*m_project, "pass/erd.bp2.use", m_pass).GetBoolValue())
        return Tr("Booster pump") + " 1";
    return Tr("Booster pump");
}

void ROEnergyPassPanel::CreateErdSections(wxSizer* row)
{
    for (int section = 0; section < ERD_SECTIONS; ++section) {
        const wxString title = section == ERD_BOOSTER    ? BoosterTitle()
                               : section == ERD_BOOSTER2 ? Tr("Booster pump") + " 2"
                               : section == ERD_ISOBARIC ? Tr("Isobaric ERD")
                                                         : Tr("Hydraulic turbocharger");
        m_erdBox[section] = new wxStaticBox(this, wxID_ANY, title);
        m_erdSizer[section] = new wxStaticBoxSizer(m_erdBox[section], wxVERTICAL);
        row->Add(m_erdSizer[section], 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 3);
        auto* grid = new wxFlexGridSizer(3, 0, 0);
        m_erdSizer[section]->Add(grid, 0, wxALL, 3);
        for (Row& r : m_rows) {
            if (r.section != section)
                continue;
            r.field = r.input ? InputField(this, wxID_ANY, m_fieldWidth) : ResultField(this, wxID_ANY, m_fieldWidth);
            r.field->SetName(r.key);
            r.unitText = new wxStaticText(this, wxID_STATIC,
                                          !r.unit ? wxString("[%]") : *r.unit ? UnitLabel(*m_project, r.unit) : wxString());
            wxWindow* label = nullptr;
            if (std::string(r.label) == "VFD efficiency") {
                m_boosterVfd[section] = new wxCheckBox(this, 10414 + section, Tr(r.label));
                label = m_boosterVfd[section];
            } else {
                r.labelText = new wxStaticText(this, wxID_STATIC, Tr(r.label));
                label = r.labelText;
            }
            AddRow(this, grid, label, r.field, r.unitText);
            DetailData& detail = PassDetail(*m_project, r.key, m_pass);
            if (r.count)
                m_transfers.push_back(std::make_unique<TransferDetail>(0, &r.whole, r.field, &detail));
            else
                m_transfers.push_back(std::make_unique<TransferDetail>(r.input ? 3 : 0, &r.value, r.field, &detail));
        }
        // Hidden until the pass's device type is known.
        ShowErdSection(section, false);
    }
}

void ROEnergyPassPanel::ShowErdSection(int section, bool show)
{
    m_erdBox[section]->Show(show);
    m_erdSizer[section]->ShowItems(show);
}

void ROEnergyPassPanel::OnBoosterVfdClick(wxCommandEvent& event)
{
    gui_utils::GuardHandler("ROEnergyPassPanel::OnBoosterVfdClick", [&] {
        const bool second = event.GetId() == 10415;
        const bool ticked = event.GetInt() != 0;
        Row& row = RowOf(second ? "pass/erd.bp2.efficiency.vfd" : "pass/erd.bp.efficiency.vfd");
        row.field->Enable(ticked);
        row.unitText->Enable(ticked);
        PassDetail(*m_project, second ? "pass/erd.bp2.vfd.use" : "pass/erd.bp.vfd.use", m_pass).SetValue(ticked);
        m_project->SetChanged(true);
        if (m_owner)
            m_owner->RecalculatePower();
    });
}

// --- Power consumption page ----------------------------------------------------------------------

ROEnergyPanel::ROEnergyPanel(ROProject* project, wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                             long style)
    : VtPanel(parent, id, pos, size, style, wxEmptyString), m_project(project)
{
    if (m_project->GetStatus() < 3)
        m_project->SetStatus(3);
    CreateControls();
    GetSizer()->SetSizeHints(this);
    UpdatePanel();
}

ROEnergyPanel::~ROEnergyPanel()
{
    // The pass pages outlive this page's own part during destruction; they must not call back.
    for (ROEnergyPassPanel* page : {m_pass1, m_pass2})
        if (page)
            page->ForgetOwner();
}

void ROEnergyPanel::CreateControls()
{
    const int width = TextWidth(this, "0.12345678");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    auto* scrolled = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxSize(100, 100),
                                          wxHSCROLL | wxVSCROLL | wxSUNKEN_BORDER);
    scrolled->SetScrollbars(1, 1, 0, 0);
    sizer->Add(scrolled, 1, wxEXPAND | wxALL, 3);
    auto* scrolledSizer = new wxBoxSizer(wxVERTICAL);
    scrolled->SetSizer(scrolledSizer);
    auto* inner = new wxPanel(scrolled, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    inner->SetExtraStyle(0);
    scrolledSizer->Add(inner, 0, wxEXPAND | wxALL, 3);
    auto* innerSizer = new wxBoxSizer(wxVERTICAL);
    inner->SetSizer(innerSizer);

    m_notebook = new wxNotebook(inner, 10401);
    innerSizer->Add(m_notebook, 0, wxEXPAND | wxALL, 3);
    m_pass1 = new ROEnergyPassPanel(m_project, 1, this, m_notebook, 10402);
    m_notebook->AddPage(m_pass1, Tr("Pass 1"), false);

    auto* boxes = new wxBoxSizer(wxHORIZONTAL);
    innerSizer->Add(boxes, 0, wxEXPAND | wxALL, 3);
    m_designBox = new wxStaticBox(inner, wxID_ANY, Tr("Designed system"));
    auto* designSizer = new wxStaticBoxSizer(m_designBox, wxVERTICAL);
    boxes->Add(designSizer, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    auto* designGrid = new wxFlexGridSizer(3, 0, 0);
    designSizer->Add(designGrid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
    m_powerBox = new wxStaticBox(inner, wxID_ANY, Tr("System power consumption"));
    auto* powerSizer = new wxStaticBoxSizer(m_powerBox, wxHORIZONTAL);
    boxes->Add(powerSizer, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    auto* powerGrid = new wxFlexGridSizer(3, 0, 0);
    powerSizer->Add(powerGrid, 0, wxALL, 3);

    struct Shown {
        const char* label;
        const char* key;
        double* value;
        int decimals;
        wxFlexGridSizer* grid;
        const char* unit;
        wxStaticText** unitText;
    };
    wxStaticText* recoveryUnit = nullptr;
    const Shown rows[] = {
        {"System capacity", "cost/system.capacity", &m_capacity, 1, designGrid, "m3/d", &m_capacityUnit},
        {"System recovery", "cost/system.recovery", &m_recovery, 1, designGrid, nullptr, &recoveryUnit},
        {"Total electric power", "project/power.total", &m_total, 2, powerGrid, "kW", &m_totalUnit},
        {"Specific power consumption", "project/power.consumpt", &m_specific, 2, powerGrid, "kWh/m3", &m_specificUnit}};
    for (const Shown& s : rows) {
        auto* label = new wxStaticText(inner, wxID_STATIC, Tr(s.label));
        m_labels.emplace_back(label, s.label);
        VtTextCtrl* field = ResultField(inner, wxID_ANY, width);
        field->SetName(s.key);
        *s.unitText = new wxStaticText(inner, wxID_STATIC, s.unit ? UnitLabel(*m_project, s.unit) : wxString("[%]"));
        AddRow(inner, s.grid, label, field, *s.unitText);
        m_transfers.push_back(std::make_unique<TransferDetail>(0, s.value, field, &PassDetail(*m_project, s.key)));
        field->SetValidator(DoubleValidator(s.value, Fixed, s.decimals, 1, 0.0, 999999.0, 0.0));
    }
}

void ROEnergyPanel::UpdatePanel()
{
    FreezeShown freeze(this);
    if (PassDetail(*m_project, "arrangement/pass.count").GetLongValue() >= 2) {
        m_pass2 = new ROEnergyPassPanel(m_project, 2, this, m_notebook, 10403);
        m_notebook->AddPage(m_pass2, Tr("Pass 2"), false);
    }
    for (ROEnergyPassPanel* page : {m_pass1, m_pass2})
        if (page)
            page->UpdatePanel();
    UpdateUnits(false);
    m_project->CalculatePower();
    TransferDetailsToWindow();
    ReportMessages(this, *m_project, RO_GROUP_DESIGN);
    GetSizer()->Fit(this);
    if (GetParent())
        GetParent()->Layout();
}

void ROEnergyPanel::RecalculatePower()
{
    m_project->CalculatePower();
    TransferDetailsToWindow();
}

void ROEnergyPanel::TransferDetailsToWindow()
{
    for (ROEnergyPassPanel* page : {m_pass1, m_pass2})
        if (page)
            page->TransferDetailsToWindow();
    TransferDetail::TransferToWindow(m_transfers, m_project->GetUnitSystemDisplay(), 1.0);
    TransferDataToWindow();
    TransferDetail::TransferRangeFlags(m_transfers);
}

void ROEnergyPanel::UpdateUnits(bool transfer)
{
    FreezeShown freeze(this);
    for (ROEnergyPassPanel* page : {m_pass1, m_pass2})
        if (page)
            page->UpdateUnits(transfer);
    m_capacityUnit->SetLabel(UnitLabel(*m_project, "m3/d"));
    m_totalUnit->SetLabel(UnitLabel(*m_project, "kW"));
    m_specificUnit->SetLabel(UnitLabel(*m_project, "kWh/m3"));
    if (transfer)
        TransferDetailsToWindow();
    GetSizer()->Fit(this);
    if (GetParent())
        GetParent()->Layout();
}

void ROEnergyPanel::Localize()
{
    FreezeShown freeze(this);
    if (m_pass1) {
        m_notebook->SetPageText(0, Tr("Pass 1"));
        m_pass1->Localize();
    }
    if (m_pass2) {
        m_notebook->SetPageText(1, Tr("Pass 2"));
        m_pass2->Localize();
    }
    m_designBox->SetLabel(Tr("Designed system"));
    m_powerBox->SetLabel(Tr("System power consumption"));
    for (auto& [label, text] : m_labels)
        if (label)
            label->SetLabel(Tr(text));
    GetSizer()->Fit(this);
    if (GetParent())
        GetParent()->Layout();
    Refresh(true);
}
