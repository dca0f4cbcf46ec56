#include "VOZIScalingPanel.h"

#include <vnmod_vozi/VOZIProject.h>

#include <vngui/HandlerGuard.h>
#include <vnproject/Settings.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/wrapsizer.h>

namespace vozi_pages {

namespace {

enum
{
    ID_ENABLE = 11301,
    ID_INNER = 11302,
    ID_RECOVERY = 11303,
    ID_SALT_PASSAGE = 11304,
    ID_TEMPERATURE = 11305,
    ID_ADJUSTED_PH = 11306,
    ID_CHEMICAL = 11307,
    ID_FIRST_RESULT = 11310
};

DetailData Setting(const char* name, const std::string& process = "-")
{
    DetailData d = Settings::GetSetting("VOZI", name, "-", "-", process);
    if (!d.IsOk() && process != "-")
        d = Settings::GetSetting("VOZI", name, "-", "-", "-");
    return d;
}

} // namespace

VOZIScalingPanel::VOZIScalingPanel(VOZIProject* project, int liquid, wxWindow* parent)
    : VtPanel(parent, 12119, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE),
      m_project(project), m_liquid(liquid), m_notification(this, 5)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    m_enable = new wxCheckBox(this, ID_ENABLE, _("Initial scaling calculation for the concentrate"));
    column->Add(m_enable, 0, wxALL, 3);
    m_inner = new wxPanel(this, ID_INNER, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN | wxTAB_TRAVERSAL);
    m_inner->SetBackgroundColour(wxColour(254, 244, 231));
    auto* inner = new wxBoxSizer(wxVERTICAL);
    auto* groups = new wxWrapSizer(wxHORIZONTAL);
    inner->Add(groups, 0, wxEXPAND);
    m_warning = new wxStaticText(m_inner, wxID_STATIC,
                                 _("Any cell marked red indicates conditions which may cause scaling; scale inhibitor "
                                   "required!"));
    wxFont bold = m_warning->GetFont();
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    m_warning->SetFont(bold);
    m_warning->SetForegroundColour(wxColour(108, 0, 206));
    inner->Add(m_warning, 0, wxALL, 3);
    m_inner->SetSizer(inner);
    column->Add(m_inner, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 3);
    SetSizer(column);

    const DetailData recoveryMax = Setting("recovery.max");
    const DetailData saltMax = Setting("salt.passage.max");
    const DetailData temperature = Setting("temp.init");
    const DetailData ph = Setting("ph.range");
    const auto detail = [&](const char* name) { return &m_project->LiquidDetail(name, m_liquid); };
    const auto grid = [&] {
        auto* g = new wxFlexGridSizer(3, 2, 4);
        groups->Add(g, 0, wxALL, 4);
        return g;
    };
    // Inputs: a value beyond a limit is kept at the limit.
    wxFlexGridSizer* inputs = grid();
    const auto input = [&](int id, const char* label, const char* name, double lo, double hi) {
        DataCombinationConfig c;
        c.parent = m_inner;
        c.sizer = inputs;
        c.minimum = lo;
        c.maximum = hi;
        c.validatorFlags = 21;
        c.format = Fixed;
        c.precision = 2;
        c.valueFieldSize = wxSize(80, -1);
        m_rows.push_back(std::make_unique<InputCombination<double>>(id, wxGetTranslation(label),
                                                                    detail(name)->GetUnit(), detail(name), c));
    };
    input(ID_RECOVERY, "Recovery", "scaling/recovery.rate", 0.0,
          recoveryMax.IsOk() ? recoveryMax.GetDoubleValue() : 99.0);
    input(ID_SALT_PASSAGE, "Salt passage", "scaling/salt.passage", 0.0,
          saltMax.IsOk() ? saltMax.GetDoubleValue() : 100.0);
    input(ID_TEMPERATURE, "Feed temperature", "scaling/temperature",
          temperature.IsOk() ? temperature.GetMinValue() : 0.1, temperature.IsOk() ? temperature.GetMaxValue() : 45.0);
    input(ID_ADJUSTED_PH, "Adjusted pH", "scaling/ph.adjusted", ph.IsOk() ? ph.GetMinValue() : 1.0,
          ph.IsOk() ? ph.GetMaxValue() : 13.0);
    m_chemicalLabel = new wxStaticText(m_inner, wxID_STATIC, _("Chemical"));
    inputs->Add(m_chemicalLabel, 0, wxALIGN_CENTER_VERTICAL);
    m_chemical = new wxChoice(m_inner, ID_CHEMICAL);
    inputs->Add(m_chemical, 0, wxALIGN_CENTER_VERTICAL);
    inputs->AddSpacer(1);

    // Results: above the limit (red) indicates scaling.
    struct Result
    {
        const char* label;
        const char* name;
        double lo, hi;
        int flags;
    };
    const Result results[] = {
        {"Dosing (100%)", "scaling/dosing", 0, 999999, 1}, {"HCO3", "scaling/hco3", 0, 999999, 1},
        {"CO3", "scaling/co3", 0, 999999, 1},              {"CO2", "scaling/co2", 0, 999999, 1},
        {"pH", "scaling/ph", ph.IsOk() ? ph.GetMinValue() : 1.0, ph.IsOk() ? ph.GetMaxValue() : 13.0, 5},
        {"LSI", "scaling/lsi", 0, 0, 4},                   {"SDSI", "scaling/sdsi", 0, 0, 4},
        {"Ca3(PO4)2", "scaling/ca3po42", 0, 0, 4},         {"CaSO4", "scaling/caso4", 0, 100, 4},
        {"BaSO4", "scaling/baso4", 0, 100, 4},             {"SrSO4", "scaling/srso4", 0, 100, 4},
        {"SiO2", "scaling/sio2", 0, 100, 4},               {"CaF2", "scaling/caf2", 0, 100, 4}};
    int id = ID_FIRST_RESULT;
    wxFlexGridSizer* outputs = nullptr;
    int n = 0;
    for (const Result& r : results) {
        if (n++ % 5 == 0)
            outputs = grid();
        DataCombinationConfig c;
        c.parent = m_inner;
        c.sizer = outputs;
        c.minimum = r.lo;
        c.maximum = r.hi;
        c.validatorFlags = r.flags;
        c.format = Fixed;
        c.precision = 2;
        c.valueFieldSize = wxSize(80, -1);
        m_rows.push_back(std::make_unique<OutputCombination<double>>(id++, wxGetTranslation(r.label),
                                                                     detail(r.name)->GetUnit(), detail(r.name), c));
    }
    m_inner->Bind(vtCHANGE_EVENT, &VOZIScalingPanel::OnChange, this);
    m_enable->Bind(wxEVT_CHECKBOX, &VOZIScalingPanel::OnCheck, this);
    m_chemical->Bind(wxEVT_CHOICE, &VOZIScalingPanel::OnChemical, this);
    m_inner->Hide();
    UpdateUnits(true);
}

void VOZIScalingPanel::FillChemicals()
{
    // Lowering the pH takes an acid, raising it caustic soda; none when the pH stays.
    const double target = m_project->LiquidDetail("scaling/ph.adjusted", m_liquid).GetDoubleValue();
    const double feed = m_project->LiquidDetail("liquid/ph", m_liquid).GetDoubleValue();
    DetailData& chemical = m_project->LiquidDetail("scaling/chemical", m_liquid);
    m_chemical->Clear();
    if (target > feed) {
        m_chemical->Append("NaOH");
        chemical.SetValue(wxString("NaOH"));
    } else if (target < feed) {
        m_chemical->Append("HCl");
        m_chemical->Append("H2SO4");
        if (chemical.GetStringValue() != "H2SO4")
            chemical.SetValue(wxString("HCl"));
    }
    m_chemical->Enable(m_chemical->GetCount() > 0);
    m_chemical->SetStringSelection(chemical.GetStringValue());
}

void VOZIScalingPanel::InitializeScaling()
{
    VOZIProject& p = *m_project;
    const auto liquid = [&](const char* name) -> DetailData& { return p.LiquidDetail(name, m_liquid); };
    const DetailData recovery = Setting("recovery.rate.std", liquid("liquid/water.type").GetStdStringValue());
    liquid("scaling/recovery.rate").SetValue(recovery.IsOk() ? recovery.GetDoubleValue() : 75.0);
    liquid("scaling/salt.passage").SetValue(1.0);
    liquid("scaling/temperature").SetValue(liquid("liquid/temp").GetDoubleValue());
    liquid("scaling/ph.adjusted").SetValue(liquid("liquid/ph").GetDoubleValue());
    liquid("scaling/chemical").SetValue(wxString("HCl"));
    liquid("scaling/dosing").SetValue(0.0);
    const double carbonate = liquid("liquid/hco3.meql").GetDoubleValue() +
                             0.5 * liquid("liquid/co3.meql").GetDoubleValue() + liquid("liquid/co2.meql").GetDoubleValue();
    // Without carbonate the pH cannot be adjusted.
    for (auto& row : m_rows)
        if (row->GetId() == ID_ADJUSTED_PH)
            row->EnableCtrl(carbonate > 0.0);
    m_chemical->Clear();
    m_chemical->Disable();
    Calculate();
}

void VOZIScalingPanel::Calculate()
{
    m_project->CalculateScaling(m_liquid);
    TransferDetailsToWindow();
}

void VOZIScalingPanel::OnCheck(wxCommandEvent&)
{
    gui_utils::GuardHandler("closed-circuit scaling check box", [&] {
        if (m_enable->GetValue())
            InitializeScaling();
        m_inner->Show(m_enable->GetValue());
        GetParent()->Layout();
        Layout();
    });
}

void VOZIScalingPanel::OnChange(wxCommandEvent& event)
{
    if (event.GetId() == -1) {
        event.Skip();
        return;
    }
    gui_utils::GuardHandler("closed-circuit scaling input", [&] {
        if (event.GetId() == ID_ADJUSTED_PH) {
            FillChemicals();
            m_project->LiquidDetail("scaling/dosing", m_liquid).SetValue(0.0);
        }
        Calculate();
        m_project->SetChanged(true);
        m_notification.Send(vtCHANGE_EVENT, -1, 0, wxString());
    });
}

void VOZIScalingPanel::OnChemical(wxCommandEvent&)
{
    gui_utils::GuardHandler("closed-circuit scaling chemical", [&] {
        m_project->LiquidDetail("scaling/chemical", m_liquid).SetValue(m_chemical->GetStringSelection());
        Calculate();
        m_project->SetChanged(true);
    });
}

void VOZIScalingPanel::TransferDetailsToWindow()
{
    for (auto& row : m_rows)
        row->TransferDetailToWindow();
}

void VOZIScalingPanel::UpdateUnits(bool transfer)
{
    const std::string system = m_project->GetUnitSystemDisplay().utf8_string();
    for (auto& row : m_rows) {
        row->UpdateUnit(system);
        row->Localize(system);
    }
    if (transfer)
        TransferDetailsToWindow();
    Layout();
}

void VOZIScalingPanel::Localize()
{
    m_enable->SetLabel(_("Initial scaling calculation for the concentrate"));
    m_warning->SetLabel(_("Any cell marked red indicates conditions which may cause scaling; scale inhibitor required!"));
    m_chemicalLabel->SetLabel(_("Chemical"));
    const std::string system = m_project->GetUnitSystemDisplay().utf8_string();
    for (auto& row : m_rows)
        row->Localize(system);
    Layout();
}

} // namespace vozi_pages
