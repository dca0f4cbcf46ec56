#include <vngui/feed/InitialScalingPanel.h>

#include <vngui/panels/AnalysisPageSupport.h>

#include <vngui/app/HandlerGuard.h>
#include <vngui/feed/WaterAnalysisPages.h>
#include <vnproject/DetailData.h>
#include <vnproject/Project.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

#include <iterator>

using namespace analysis_pages;

namespace {
constexpr int kInputFlags = 149;
const char* const kCheckText = "Initial scaling calculation for the concentrate";
const char* const kNoteText = "Any cell marked red indicates conditions which may cause scaling; scale inhibitor required!";
// What the engineer decides in the section and the project keeps; the results follow from them.
const char* const kStoredInputs[] = {"scaling/recovery.rate", "scaling/salt.passage", "scaling/temperature",
                                     "scaling/ph.adjusted", "scaling/chemical"};
} // namespace

InitialScalingPanel::InitialScalingPanel() = default;

InitialScalingPanel::~InitialScalingPanel() = default;

InitialScalingPanel::InitialScalingPanel(const WaterAnalysisModule& module, Project* project, int liquid, wxWindow* parent,
                                         int id, const wxPoint& pos, const wxSize& size, long style)
    : VtPanel(parent, id, pos, size, style, wxEmptyString), m_module(&module), m_project(project), m_liquid(liquid),
      m_notification(std::make_unique<events::WindowNotification>(this, kProjectWindowId))
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    // The section opens collapsed: whether it was open is kept nowhere.
    m_inner->Hide();
    m_chemical->Disable();
}

void InitialScalingPanel::CreateControls()
{
    const int wide = TextWidth(this, "0.12345678");
    // The three inputs of the first grid take eight digits; every other field a decimal number.
    const int narrow = TextWidth(this, "00000000");
    const WaterAnalysisModule::ScalingStyle style = m_module->ScalingSection();
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    if (style.ownColumn) {
        auto* column = new wxBoxSizer(wxVERTICAL);
        top->Add(column, 0, wxEXPAND, 3);
        top = column;
    }
    m_check = new wxCheckBox(this, 11301, Tr(kCheckText));
    top->Add(m_check, 0, wxALL, 3);
    m_inner = new wxPanel(this, 11302, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    m_inner->SetBackgroundColour(wxColour(254, 244, 231));
    top->Add(m_inner, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 3);
    auto* innerSizer = new wxBoxSizer(wxVERTICAL);
    m_inner->SetSizer(innerSizer);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    innerSizer->Add(row, 0, wxEXPAND | (style.ownColumn ? 0 : wxALL), 3);
    // Grids A to E leave the next grid's left border to it; the last one has its border all round.
    const int gridFlags = style.ownColumn ? wxFIXED_MINSIZE | wxLEFT | wxTOP | wxBOTTOM : wxALL;
    const int inputFlags = style.ownColumn ? wxALIGN_CENTER_VERTICAL : 0;
    const long resultBorder = style.resultsBordered ? wxBORDER_STATIC : 0;

    const std::string system = m_project->GetUnitSystemDisplay().utf8_string();
    wxSizer* inputsGrid = nullptr;
    wxSizer* chemistryGrid = nullptr;
    auto grid = [&](int columns) {
        auto* g = new wxFlexGridSizer(columns, 2, 4);
        return g;
    };
    auto label = [&](wxSizer* g, const char* text, const char* suffix = ":") {
        auto* l = Label(m_inner, Tr(text) + suffix);
        m_labels.emplace_back(l, text);
        const bool inputGrid = g == inputsGrid || g == chemistryGrid;
        g->Add(l, 0, (style.labelsLeft && inputGrid ? wxALIGN_LEFT : wxALIGN_RIGHT) | wxALIGN_CENTER_VERTICAL);
        return l;
    };
    auto plain = [&](wxSizer* g, const char* text) { g->Add(Label(m_inner, text), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL); };
    auto unit = [&](wxSizer* g, const wxString& text) {
        auto* u = Label(m_inner, text);
        g->Add(u, 0, wxALIGN_CENTER_VERTICAL);
        return u;
    };
    auto result = [&](wxSizer* g, double* value, const char* detail, int precision, int flags, double minimum,
                      double maximum) {
        auto* f = ResultField(m_inner, wxID_ANY, wide, resultBorder);
        f->SetValidator(DoubleValidator(value, Fixed, precision, flags, minimum, maximum, 0.0));
        g->Add(f, 0, wxALIGN_CENTER_VERTICAL);
        m_transfers.push_back(std::make_unique<TransferDetail>(0, value, f, &LiquidDetail(*m_project, detail, m_liquid)));
        return f;
    };

    double phMin = 0, phMax = 14;
    m_module->SettingRange("ph.range", phMin, phMax);
    const double recoveryMax = m_module->SettingValue("recovery.max");
    const double saltPassageMax = m_module->SettingValue("salt.passage.max");

    // Inputs
    auto* inputs = grid(3);
    inputsGrid = inputs;
    // Each input grid starts with an empty row, so that its fields line up with the results'
    // rows under their headers.
    for (int c = 0; c < 3; ++c)
        inputs->Add(5, 5);
    label(inputs, "Recovery");
    auto* recovery = InputField(m_inner, 11303, narrow);
    recovery->SetValidator(DoubleValidator(&m_recovery, Significant, 4, kInputFlags, 0.0, recoveryMax, 0.0));
    inputs->Add(recovery, 0, inputFlags);
    unit(inputs, "[%]");
    label(inputs, "Salt passage");
    auto* saltPassage = InputField(m_inner, 11304, narrow);
    saltPassage->SetValidator(DoubleValidator(&m_saltPassage, Significant, 4, kInputFlags, 0.0, saltPassageMax, 0.0));
    inputs->Add(saltPassage, 0, inputFlags);
    unit(inputs, "[%]");
    label(inputs, "Feed temperature");
    m_temperatureField = InputField(m_inner, 11305, narrow);
    m_temperatureField->SetValidator(DoubleValidator(&m_temperature, Significant, 4, kInputFlags, 0.0, 100.0, 0.0));
    inputs->Add(m_temperatureField, 0, inputFlags);
    m_temperatureUnit = unit(inputs, UnitLabel(*m_project, "\xC2\xB0" "C"));
    row->Add(inputs, 0, gridFlags, 3);

    auto* chemistry = grid(3);
    chemistryGrid = chemistry;
    for (int c = 0; c < 3; ++c)
        chemistry->Add(5, 5);
    label(chemistry, "Adjusted pH");
    m_phField = InputField(m_inner, 11306, wide);
    m_phField->SetValidator(DoubleValidator(&m_phAdjusted, Significant, 4, kInputFlags, phMin, phMax, 0.0));
    chemistry->Add(m_phField, 0, inputFlags);
    unit(chemistry, wxString());
    label(chemistry, "Chemical");
    m_chemical = new wxChoice(m_inner, 11307, wxDefaultPosition, wxSize(wide, -1));
    m_chemical->SetBackgroundColour(InputColour());
    m_chemical->SetValidator(wxGenericValidator(&m_chemicalText));
    chemistry->Add(m_chemical, 0, inputFlags);
    if (style.ownColumn)
        chemistry->Add(1, 4); // the chemical has no unit
    else
        unit(chemistry, wxString());
    label(chemistry, "Dosing", " (100%):");
    auto* dosing = ResultField(m_inner, wxID_ANY, wide, resultBorder);
    dosing->SetValidator(DoubleValidator(&m_dosing, Fixed, 4, 1, 0.0, 999999.0, 0.0));
    chemistry->Add(dosing, 0, inputFlags);
    m_massUnits.push_back(unit(chemistry, UnitLabel(*m_project, "mg/l")));
    row->Add(chemistry, 0, gridFlags, 3);
    row->Add(new wxStaticLine(m_inner, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
             style.ownColumn ? wxEXPAND | wxLEFT | wxRIGHT : wxEXPAND | wxALL, style.ownColumn ? 5 : 3);

    // Results
    auto* species = grid(2);
    species->AddSpacer(5);
    m_massUnits.push_back(unit(species, UnitLabel(*m_project, "mg/l")));
    plain(species, "HCO3:");
    result(species, &m_hco3, "scaling/hco3", 2, 1, 0.0, 999999.0);
    plain(species, "CO3:");
    result(species, &m_co3, "scaling/co3", 2, 1, 0.0, 999999.0);
    plain(species, "CO2:");
    result(species, &m_co2, "scaling/co2", 2, 1, 0.0, 999999.0);
    row->Add(species, 0, gridFlags, 3);
    row->AddStretchSpacer();
    auto* indices = grid(2);
    indices->AddSpacer(5);
    indices->AddSpacer(5);
    label(indices, "LSI");
    result(indices, &m_lsi, "scaling/lsi", 2, 4, 0.0, 0.0);
    label(indices, "SDSI");
    result(indices, &m_sdsi, "scaling/sdsi", 2, 4, 0.0, 0.0);
    plain(indices, "Ca3(PO4)2:");
    result(indices, &m_ca3po42, "scaling/ca3po42", 2, 4, 0.0, 0.0);
    row->Add(indices, 0, gridFlags, 3);
    row->AddStretchSpacer();
    auto* sulfates = grid(2);
    sulfates->AddSpacer(5);
    m_saturationHeaders.push_back(unit(sulfates, "[% " + Tr("Sat.") + "]"));
    plain(sulfates, "CaSO4:");
    result(sulfates, &m_caso4, "scaling/caso4", 2, 4, 0.0, 100.0);
    plain(sulfates, "BaSO4:");
    result(sulfates, &m_baso4, "scaling/baso4", 2, 4, 0.0, 100.0);
    plain(sulfates, "SrSO4:");
    result(sulfates, &m_srso4, "scaling/srso4", 2, 4, 0.0, 100.0);
    row->Add(sulfates, 0, gridFlags, 3);
    row->AddStretchSpacer();
    auto* others = grid(2);
    others->AddSpacer(5);
    m_saturationHeaders.push_back(unit(others, "[% " + Tr("Sat.") + "]"));
    plain(others, "SiO2:");
    result(others, &m_sio2, "scaling/sio2", 2, 4, 0.0, 100.0);
    plain(others, "CaF2:");
    result(others, &m_caf2, "scaling/caf2", 2, 4, 0.0, 100.0);
    // The concentrate's pH is no saturation: a double line sets it apart.
    for (int c = 0; c < 2; ++c)
        others->Add(new wxStaticLine(m_inner, wxID_STATIC), 0, wxEXPAND | wxTOP | wxBOTTOM, 2);
    plain(others, "pH:");
    result(others, &m_ph, "scaling/ph", 2, 5, phMin, phMax);
    row->Add(others, 0, style.ownColumn ? wxFIXED_MINSIZE | wxALL : wxALL, 3);

    m_note = Label(m_inner, Tr(kNoteText), true);
    m_note->SetForegroundColour(wxColour(108, 0, 206));
    if (style.noteStretches)
        innerSizer->Add(m_note, 1, wxALIGN_RIGHT | wxRIGHT, 3);
    else
        innerSizer->Add(m_note, 0, wxALL, 5);

    // Bindings in their fixed order: inputs first, then the chemical, then the results above.
    std::vector<std::unique_ptr<TransferDetail>> results = std::move(m_transfers);
    m_transfers.clear();
    m_transfers.push_back(std::make_unique<TransferDetail>(3, &m_recovery, recovery,
                                                           &LiquidDetail(*m_project, "scaling/recovery.rate", m_liquid)));
    m_transfers.push_back(std::make_unique<TransferDetail>(3, &m_saltPassage, saltPassage,
                                                           &LiquidDetail(*m_project, "scaling/salt.passage", m_liquid)));
    m_transfers.push_back(std::make_unique<TransferDetail>(3, &m_temperature, m_temperatureField,
                                                           &LiquidDetail(*m_project, "scaling/temperature", m_liquid)));
    m_transfers.push_back(std::make_unique<TransferDetail>(3, &m_phAdjusted, m_phField,
                                                           &LiquidDetail(*m_project, "scaling/ph.adjusted", m_liquid)));
    m_transfers.push_back(std::make_unique<TransferDetail>(3, &m_chemicalText, m_chemical,
                                                           &LiquidDetail(*m_project, "scaling/chemical", m_liquid)));
    m_transfers.push_back(std::make_unique<TransferDetail>(0, &m_dosing, dosing,
                                                           &LiquidDetail(*m_project, "scaling/dosing", m_liquid)));
    // The results in the order of the concentrate's record: carbonate species, pH, indices,
    // saturations, the phosphate index last (the grids show them otherwise).
    static constexpr std::size_t kResultOrder[] = {0, 1, 2, 11, 3, 4, 6, 7, 8, 9, 10, 5};
    static_assert(std::size(kResultOrder) == 12);
    for (std::size_t built : kResultOrder)
        m_transfers.push_back(std::move(results.at(built)));

    SetTemperatureLimits();
    if (wxStatusBar* bar = StatusBarOf(this))
        for (wxWindow* f : {static_cast<wxWindow*>(recovery), static_cast<wxWindow*>(saltPassage),
                            static_cast<wxWindow*>(m_temperatureField), static_cast<wxWindow*>(m_phField)})
            if (auto* v = dynamic_cast<Validator*>(f->GetValidator()))
                v->SetStatusBar(bar);

    // Focus events do not rise to the panel: each input gets its handler itself. The adjusted pH
    // is taken on Enter only, since it decides the chemical.
    for (wxWindow* f : {static_cast<wxWindow*>(recovery), static_cast<wxWindow*>(saltPassage),
                        static_cast<wxWindow*>(m_temperatureField)})
        f->Bind(wxEVT_KILL_FOCUS, &InitialScalingPanel::OnInputKillFocus, this);
    ShowValues();
}

void InitialScalingPanel::BindControlEvents()
{
    m_check->Bind(wxEVT_CHECKBOX, &InitialScalingPanel::OnScalingCheckBox, this);
    for (int id : {ID_RECOVERY, ID_SALT_PASSAGE, ID_TEMPERATURE})
        m_inner->FindWindow(id)->Bind(wxEVT_TEXT_ENTER, &InitialScalingPanel::OnInputEnter, this);
    m_phField->Bind(wxEVT_TEXT_ENTER, &InitialScalingPanel::OnAdjustedPhEnter, this);
    m_chemical->Bind(wxEVT_CHOICE, &InitialScalingPanel::OnChemicalChoice, this);
}

void InitialScalingPanel::SetTemperatureLimits()
{
    double tMin = 0, tMax = 100;
    m_module->SettingRange("temp.init", tMin, tMax);
    const std::string system = m_project->GetUnitSystemDisplay().utf8_string();
    if (auto* v = dynamic_cast<DoubleValidator*>(m_temperatureField->GetValidator())) {
        v->SetMinValue(UnitSystemManager::FromISO(std::string("\xC2\xB0" "C"), system, tMin));
        v->SetMaxValue(UnitSystemManager::FromISO(std::string("\xC2\xB0" "C"), system, tMax));
    }
}

void InitialScalingPanel::ShowValues()
{
    const wxString system = m_project->GetUnitSystemDisplay();
    // The stored chemical is selected when the choice offers it; only a new adjusted pH fills it.
    TransferDetail::TransferToWindow(m_transfers, system, 1.0);
    TransferDataToWindow();
    TransferDetail::TransferRangeFlags(m_transfers);
}

void InitialScalingPanel::TransferDetailsToWindow()
{
    ShowValues();
}

void InitialScalingPanel::EnableScalingCalculation(bool enable)
{
    if (!m_check)
        return;
    m_check->Enable(enable);
    if (m_check->IsChecked())
        ResetFromAnalysis();
}

void InitialScalingPanel::ResetFromAnalysis()
{
    Project& p = *m_project;
    const std::string waterType = LiquidDetail(p, "liquid/water.type", m_liquid).GetStdStringValue();
    LiquidDetail(p, "scaling/recovery.rate", m_liquid).SetValue(m_module->SettingValue("recovery.rate.std", waterType));
    LiquidDetail(p, "scaling/salt.passage", m_liquid).SetValue(1.0);
    LiquidDetail(p, "scaling/temperature", m_liquid).SetValue(LiquidDetail(p, "liquid/temp", m_liquid).GetDoubleValue());
    const double carbonate = 0.5 * LiquidDetail(p, "liquid/co3.meql", m_liquid).GetDoubleValue() +
                             LiquidDetail(p, "liquid/hco3.meql", m_liquid).GetDoubleValue() +
                             LiquidDetail(p, "liquid/co2.meql", m_liquid).GetDoubleValue();
    LiquidDetail(p, "scaling/ph.adjusted", m_liquid).SetValue(LiquidDetail(p, "liquid/ph", m_liquid).GetDoubleValue());
    LiquidDetail(p, "scaling/chemical", m_liquid).SetValue(wxString("HCl"));
    LiquidDetail(p, "scaling/dosing", m_liquid).SetValue(0.0);
    m_phField->Enable(carbonate > 0.0);
    // The choice keeps its entries: only a new adjusted pH decides which chemicals it offers.
    m_chemical->Disable();
    // Also reached while the page is built: a water the estimate refuses (a pH outside 0 to 14)
    // is reported, the page still comes up.
    gui_utils::GuardHandler("InitialScalingPanel::ResetFromAnalysis", [&] { m_module->CalculateScaling(p, m_liquid); });
    ShowValues();
}

void InitialScalingPanel::Commit()
{
    TransferDataFromWindow();
    // Only an enabled choice holds the chemical chosen: one that offers nothing (no adjusted pH
    // entered yet, or the water's own pH) or still shows what a former adjusted pH offered (the
    // inputs started again from the analysis) leaves the stored chemical standing, rather than
    // taking an empty or stale name as a change.
    if (!m_chemical->IsEnabled() || m_chemical->GetSelection() == wxNOT_FOUND)
        m_chemicalText = LiquidDetail(*m_project, "scaling/chemical", m_liquid).GetStringValue();
    bool changed = false;
    const bool any = TransferDetail::TransferFromWindow(m_transfers, m_project->GetUnitSystemDisplay(), changed, 1.0);
    // An unchanged value leaves the project's mark alone: clearing it would let unsaved changes
    // made elsewhere go without the save question.
    if (any) {
        m_project->SetChanged(true);
        NotifyChange(*m_notification);
    }
    m_module->CalculateScaling(*m_project, m_liquid);
    ShowValues();
}

std::vector<DetailData::Value> InitialScalingPanel::StoredInputs() const
{
    std::vector<DetailData::Value> values;
    for (const char* key : kStoredInputs)
        if (const DetailData* d = m_project->FindLiquidDetail(key, m_liquid))
            values.push_back(d->GetVariant());
    return values;
}

void InitialScalingPanel::MarkIfStoredInputsChanged(const std::vector<DetailData::Value>& before)
{
    // A stored input the project is not marked for would be lost on Close without the question,
    // and a print would take it as saved. The project window hears of it as of any other input
    // of the section; an entry that leaves every input as it was marks nothing.
    if (StoredInputs() == before)
        return;
    m_project->SetChanged(true);
    NotifyChange(*m_notification);
}

void InitialScalingPanel::OnInputEnter(wxCommandEvent&)
{
    gui_utils::GuardHandler("InitialScalingPanel::OnInputEnter", [&] { Commit(); });
}

void InitialScalingPanel::OnInputKillFocus(wxFocusEvent& event)
{
    // Left by the focus as confirmed by Enter: a stored input the project window is not told of
    // would be dropped on Close without the question.
    gui_utils::GuardHandler("InitialScalingPanel::OnInputKillFocus", [&] { Commit(); });
    event.Skip();
}

void InitialScalingPanel::OnAdjustedPhEnter(wxCommandEvent&)
{
    gui_utils::GuardHandler("InitialScalingPanel::OnAdjustedPhEnter", [&] {
        Project& p = *m_project;
        const std::vector<DetailData::Value> before = StoredInputs();
        TransferDataFromWindow();
        LiquidDetail(p, "scaling/ph.adjusted", m_liquid).SetValue(m_phAdjusted);
        const double ph = LiquidDetail(p, "liquid/ph", m_liquid).GetDoubleValue();
        const wxString previous = m_chemical->GetStringSelection();
        m_chemical->Clear();
        if (m_phAdjusted > ph) {
            m_chemical->Append("NaOH");
            m_chemical->SetSelection(0);
            LiquidDetail(p, "scaling/chemical", m_liquid).SetValue(wxString("NaOH"));
            m_chemical->Enable();
        } else if (m_phAdjusted < ph) {
            const wxString text = previous == "H2SO4" ? wxString("H2SO4") : wxString("HCl");
            m_chemical->Append("HCl");
            m_chemical->Append("H2SO4");
            m_chemical->SetSelection(0);
            LiquidDetail(p, "scaling/chemical", m_liquid).SetValue(text);
            m_chemical->Enable();
        } else {
            m_chemical->Disable();
        }
        LiquidDetail(p, "scaling/dosing", m_liquid).SetValue(0.0);
        // Marked before the estimate, which may refuse the water: the input is stored either way.
        MarkIfStoredInputsChanged(before);
        m_module->CalculateScaling(p, m_liquid);
        ShowValues();
    });
}

void InitialScalingPanel::OnChemicalChoice(wxCommandEvent&)
{
    gui_utils::GuardHandler("InitialScalingPanel::OnChemicalChoice", [&] {
        const std::vector<DetailData::Value> before = StoredInputs();
        LiquidDetail(*m_project, "scaling/chemical", m_liquid).SetValue(m_chemical->GetStringSelection());
        MarkIfStoredInputsChanged(before);
        m_module->CalculateScaling(*m_project, m_liquid);
        ShowValues();
    });
}

void InitialScalingPanel::OnScalingCheckBox(wxCommandEvent&)
{
    gui_utils::GuardHandler("InitialScalingPanel::OnScalingCheckBox", [&] {
        const std::vector<DetailData::Value> before = StoredInputs();
        // The box only opens and closes the section; clearing it leaves every detail as it is.
        if (m_check->IsChecked()) {
            ResetFromAnalysis();
            m_inner->Show();
            m_chemical->Disable();
        } else {
            m_inner->Hide();
        }
        // Ticking starts the inputs again from the analysis, so it may change them as well.
        MarkIfStoredInputsChanged(before);
        // The section's least size changes with it: a page too narrow for the open section
        // scrolls rather than cutting its results off.
        GetSizer()->SetSizeHints(this);
        Layout();
        for (wxWindow* w = GetParent(); w; w = w->GetParent()) {
            // The panel a scrolled window scrolls holds its least size as measured: measure again.
            if (w->GetSizer() && w->GetParent() && dynamic_cast<wxScrolledWindow*>(w->GetParent()))
                w->GetSizer()->SetSizeHints(w);
            w->Layout();
            if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(w))
                scrolled->FitInside();
            if (w->IsTopLevel())
                break;
        }
    });
}

void InitialScalingPanel::UpdateUnits(bool transfer)
{
    m_temperatureUnit->SetLabel(UnitLabel(*m_project, "\xC2\xB0" "C"));
    SetTemperatureLimits();
    for (wxStaticText* u : m_massUnits)
        u->SetLabel(UnitLabel(*m_project, "mg/l"));
    if (!m_saturationHeaders.empty())
        m_saturationHeaders.front()->SetLabel("[% " + Tr("Sat.") + "]");
    if (transfer)
        ShowValues();
}

void InitialScalingPanel::Localize()
{
    m_check->SetLabel(Tr(kCheckText));
    if (m_module->ScalingSection().noteRelabelled)
        m_note->SetLabel(Tr(kNoteText));
    for (auto& [label, text] : m_labels)
        label->SetLabel(Tr(text) + (std::string(text) == "Dosing" ? " (100%):" : ":"));
    for (wxStaticText* h : m_saturationHeaders)
        h->SetLabel("[% " + Tr("Sat.") + "]");
    // The numbers in the new language's notation: an input left in the old one would be read
    // wrongly when it is next taken.
    ShowValues();
    Layout();
}
