#include <vngui/feed/WaterAnalysisPanel.h>
#include "WaterAnalysisPanelSupport.h"

#include <vngui/feed/AlkalizationDialog.h>
#include <vngui/controls/FieldText.h>

#include <vnproject/Alkalization.h>

#include <algorithm>

#include <wx/log.h>
#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtButton.h>
#include <vngui/controls/VtTextCtrl.h>

#include <vnproject/Project.h>
#include <vncore/IonTable.h>
#include <vnproject/Settings.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/gbsizer.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/valgen.h>
#include <wx/wupdlock.h>

#include <cmath>
#include <functional>
#include <stdexcept>

using namespace water_analysis_panel;

namespace {

const int kChangesId = 11250;

// The unit of an ion row. A stored unit the row's choice does not offer (the hydrogen and
// hydroxide rows offer equivalent units only, while a liquid may hold mg/l for every ion) is
// shown as no selection and kept: an empty selection is no unit the user chose.
class UnitChoiceValidator : public wxValidator {
public:
    explicit UnitChoiceValidator(wxString* unit) : m_unit(unit) {}
    wxObject* Clone() const override { return new UnitChoiceValidator(m_unit); }
    bool Validate(wxWindow*) override { return true; }
    bool TransferToWindow() override
    {
        if (auto* choice = wxDynamicCast(GetWindow(), wxChoice))
            choice->SetSelection(choice->FindString(*m_unit, true));
        return true;
    }
    bool TransferFromWindow() override
    {
        if (auto* choice = wxDynamicCast(GetWindow(), wxChoice); choice && choice->GetSelection() != wxNOT_FOUND)
            *m_unit = choice->GetStringSelection();
        return true;
    }

private:
    wxString* m_unit;
};

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(WaterAnalysisPanel, VtPanel)
    EVT_RADIOBUTTON(ID_FULL, WaterAnalysisPanel::OnAnalysisFullSelected)
    EVT_RADIOBUTTON(ID_SHORT_TDS, WaterAnalysisPanel::OnAnalysisShortTdsSelected)
    EVT_RADIOBUTTON(ID_SHORT_COND, WaterAnalysisPanel::OnAnalysisShortCondSelected)
    EVT_UPDATE_UI_RANGE(11270, 11273, WaterAnalysisPanel::OnNameUpdate)
    EVT_UPDATE_UI_RANGE(11280, 11283, WaterAnalysisPanel::OnNameUpdate)
    EVT_UPDATE_UI_RANGE(ID_HPLUS, ID_HPLUS_UNIT, WaterAnalysisPanel::OnHPlusUpdate)
    EVT_UPDATE_UI_RANGE(ID_OHMINUS, ID_OHMINUS_UNIT, WaterAnalysisPanel::OnOhMinusUpdate)
    EVT_UPDATE_UI(ID_PH, WaterAnalysisPanel::OnPhUpdate)
    EVT_COMMAND_RANGE(11260, 11263, wxEVT_TEXT_ENTER, WaterAnalysisPanel::OnFieldUpdate)
    EVT_TEXT_ENTER(11203, WaterAnalysisPanel::OnShortTDSChanged)
    EVT_TEXT_ENTER(11205, WaterAnalysisPanel::OnShortCondChanged)
    EVT_CHECKBOX(ID_CALC_CO2, WaterAnalysisPanel::OnCalculateCO2Click)
    EVT_CHECKBOX(ID_BALANCE_AUTO, WaterAnalysisPanel::OnBalanceAutoClick)
    EVT_CHECKBOX(ID_BALANCE_PH, WaterAnalysisPanel::OnBalancePHClick)
    EVT_BUTTON(ID_ALKALIZE, WaterAnalysisPanel::OnAlkalizationClick)
    EVT_BUTTON(ID_CO2_CALCULATOR, WaterAnalysisPanel::OnCO2CalculatorClick)
wxEND_EVENT_TABLE()
// clang-format on

void WaterAnalysisPanel::SetCO2Calculator(CO2Calculator calculator)
{
    CO2CalculatorHook() = std::move(calculator);
}

WaterAnalysisPanel::WaterAnalysisPanel(Project* project, int liquidIndex, int options, wxWindow* parent,
                                       const VTHelpFileProvider& helpProvider, int id, const wxPoint& pos,
                                       const wxSize& size, long style)
    : VtPanel(), m_project(project), m_liquidIndex(liquidIndex), m_options(options), m_helpProvider(&helpProvider)
{
    if (!m_project)
        throw std::invalid_argument("WaterAnalysisPanel: the page needs a project");
    try {
        if (m_project->GetStatus() < 1)
            m_project->SetStatus(1);
        Create(parent, id, pos, size, style);
    } catch (const std::exception& e) {
        LogAndRethrow("WaterAnalysisPanel", e);
        throw;
    }
}

WaterAnalysisPanel::~WaterAnalysisPanel()
{
    if (m_scrolled)
        m_scrolled->Unbind(wxEVT_SIZE, &WaterAnalysisPanel::OnScrolledSize, this);
    m_project = nullptr;
}

void WaterAnalysisPanel::LogAndRethrow(const char* operation, const std::exception& e) const
{
    if (m_project)
        m_project->Log(std::string("Exception in  WaterAnalysisPanel::") + operation + ": " + e.what());
}

// A handler's failure is written to the project's log under the handler's name, then reported as
// every handler's failure is; it never leaves the handler.
void WaterAnalysisPanel::GuardLogged(const char* operation, const std::function<void()>& work)
{
    const std::string where = std::string("WaterAnalysisPanel::") + operation;
    gui_utils::GuardHandler(where.c_str(), [&] {
        try {
            work();
        } catch (const std::exception& e) {
            LogAndRethrow(operation, e);
            throw;
        }
    });
}

bool WaterAnalysisPanel::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
{
    try {
        SetExtraStyle(0);
        wxPanel::Create(parent, id, pos, size, style, wxPanelNameStr);
        if (m_project)
            m_isCondensatePolishing = m_project->GetModuleType() == "CP";
        CreateControls();
        // Built from a stored liquid, the page fills what the analysis leaves unset (its sums and
        // concentrations) without counting that as the user's change.
        m_showing = true;
        try {
            SynchronizeProject();
        } catch (...) {
            m_showing = false;
            throw;
        }
        m_showing = false;
        if (GetSizer())
            GetSizer()->SetSizeHints(this);
        Centre(wxBOTH);
        for (wxWindow* w = GetParent(); w && !w->IsTopLevel(); w = w->GetParent())
            if (dynamic_cast<wxScrolledWindow*>(w)) {
                m_scrolled = w;
                w->Bind(wxEVT_SIZE, &WaterAnalysisPanel::OnScrolledSize, this);
                break;
            }
        return true;
    } catch (const std::exception& e) {
        LogAndRethrow("Create", e);
        throw;
    }
}

DetailData* WaterAnalysisPanel::FindLiquid(const wxString& key) const
{
    return m_project ? m_project->FindLiquidDetail(key, m_liquidIndex) : nullptr;
}

DetailData* WaterAnalysisPanel::RequireLiquid(const wxString& key) const
{
    DetailData* d = FindLiquid(key);
    if (!d)
        throw std::runtime_error("Detail not found: " + key.utf8_string());
    return d;
}

WaterAnalysisPanel::IonRow* WaterAnalysisPanel::FindRow(const wxString& key)
{
    for (auto* rows : {&m_cations, &m_anions})
        for (IonRow& r : *rows)
            if (r.key == key)
                return &r;
    return nullptr;
}

void WaterAnalysisPanel::BuildIonRows()
{
    auto row = [](const char* key, const char* label) {
        IonRow r;
        r.key = key;
        r.label = label;
        return r;
    };
    auto freeRow = [](const char* key, int digit) {
        IonRow r;
        r.key = key;
        r.freeIon = true;
        r.equivalentOnly = true;
        r.nameId = ID_NAME_X1 + digit;
        r.inputId = ID_INPUT_X1 + digit;
        r.unitId = ID_UNIT_X1 + digit;
        return r;
    };
    m_cations = {row("na", "Na:"),   row("ca", "Ca:"),     row("mg", "Mg:"), row("k", "K:"),
                 row("sr", "Sr:"),   row("ba", "Ba:"),     row("nh4", "NH4:"), row("fe2", "Fe(II):"),
                 row("mn", "Mn:"),   row("al", "Al:")};
    if (m_options & ExtraIons) {
        m_cations.push_back(freeRow("x1", 0));
        m_cations.push_back(freeRow("x2", 1));
    }
    IonRow h = row("h.plus", "H+:");
    h.equivalentOnly = true;
    h.inputId = ID_HPLUS;
    h.unitId = ID_HPLUS_UNIT;
    m_cations.push_back(h);

    m_anions = {row("cl", "Cl:"),   row("so4", "SO4:"),   row("co3", "CO3:"), row("hco3", "HCO3:"),
                row("no3", "NO3:"), row("f", "F:"),       row("sio2", "SiO2:"), row("b", "B:"),
                row("po4", "PO4:"), row("br", "Br:"),     row("as3", "As(III):"), row("as5", "As(V):")};
    if (m_options & ExtraIons) {
        m_anions.push_back(freeRow("y1", 2));
        m_anions.push_back(freeRow("y2", 3));
    }
    IonRow oh = row("oh.minus", "OH-");
    oh.equivalentOnly = true;
    oh.inputId = ID_OHMINUS;
    oh.unitId = ID_OHMINUS_UNIT;
    m_anions.push_back(oh);
}

VtTextCtrl* WaterAnalysisPanel::MakeInput(wxWindow* parent, int id, const wxSize& size, long style)
{
    const wxString kind = wxString::Format("text %ld %d", style, size.x);
    auto* ctrl = new VtTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, m_measured.For(parent, kind, size), style);
    m_measured.Keep(parent, kind, ctrl);
    ctrl->SetBackgroundColour(m_inputColour);
    return ctrl;
}

VtTextCtrl* WaterAnalysisPanel::MakeResult(wxWindow* parent, int id, const wxSize& size, bool border)
{
    const long style = wxTE_READONLY | wxTE_RIGHT | wxTE_RICH2 | (border ? wxBORDER_STATIC : 0);
    const wxString kind = wxString::Format("text %ld %d", style, size.x);
    auto* ctrl = new VtTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, m_measured.For(parent, kind, size), style);
    m_measured.Keep(parent, kind, ctrl);
    return ctrl;
}

wxStaticText* WaterAnalysisPanel::MakeUnitLabel(wxWindow* parent, const std::string& unitSystem, const char* unit)
{
    auto* label = field_text::StaticText(parent, kStaticId,
                                   wxString::FromUTF8(UnitSystemManager::GetUnit(unit, unitSystem, true)));
    m_unitLabels.push_back({label, unit});
    return label;
}

void WaterAnalysisPanel::CreateControls()
{
    try {
        m_unitSystem = ShownUnitSystem(m_project->GetUnitSystemDisplay());

        const std::vector<wxString> fullUnits = {"meq/l", "mg/l", "ppm", "ppb", "ppm CaCO3",
                                                 wxString::FromUTF8("\xC2\xB0"
                                                                    "d"),
                                                 wxString::FromUTF8("\xC2\xB0"
                                                                    "f"),
                                                 wxString::FromUTF8("\xC2\xB0"
                                                                    "a"),
                                                 wxString::FromUTF8("\xC2\xB0"
                                                                    "e")};
        const std::vector<wxString> equivalentUnits = {fullUnits[0], fullUnits[4], fullUnits[5],
                                                       fullUnits[6], fullUnits[7], fullUnits[8]};
        const wxString defaultUnit = (m_options & MglDefaultUnit) ? "mg/l" : "meq/l";

        int zero = 0;
        {
            auto* probe = new wxTextCtrl(this, wxID_ANY);
            int w = 0, h = 0;
            probe->GetTextExtent("0.0123456789", &w, &h);
            probe->GetTextExtent("0", &zero, &h);
            probe->Destroy();
            m_inputFieldSize = wxSize(w - zero, -1);
            m_resultFieldSize = wxSize(w + 5 * zero / 3, -1);
        }

        BuildIonRows();

        m_mainSizer = new wxBoxSizer(wxVERTICAL);
        SetSizer(m_mainSizer);
        m_topRowSizer = new wxBoxSizer(wxHORIZONTAL);
        m_mainSizer->Add(m_topRowSizer, 0, wxEXPAND);
        // Side by side the three types need about 1 000 pixels; a page in a narrower notebook
        // stacks them, one type with its field and unit to a row.
        const bool stacked = (m_options & StackedAnalysisType) != 0;
        m_analysisTypeSizer = new wxBoxSizer(stacked ? wxVERTICAL : wxHORIZONTAL);
        wxBoxSizer* typeRow = m_analysisTypeSizer;
        // One row to a type, so that the types can also stand one below another on a narrow page.
        auto nextRow = [&] {
            typeRow = new wxBoxSizer(wxHORIZONTAL);
            m_analysisTypeSizer->Add(typeRow, 0, stacked ? wxBOTTOM : 0, 3);
        };
        nextRow();
        m_topRowSizer->Add(m_analysisTypeSizer, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);

        wxFont headerFont = GetFont();
        headerFont.SetWeight(wxFONTWEIGHT_BOLD);
        // The full analysis stands in the bold font from the start: a font given once the button
        // is made has the toolkit work out its look again, its ticked mark drawn anew. It is as
        // wide as its mark and its bold words.
        m_fullRadio = new wxRadioButton();
        m_fullRadio->wxWindowBase::SetFont(headerFont);
        m_fullRadio->Create(this, ID_FULL, Tr("Full analysis"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
        m_fullRadio->SetValue(true);
        m_fullRadio->SetMinSize(m_fullRadio->GetBestSize());
        m_textLabels.push_back({m_fullRadio, "Full analysis", ""});
        typeRow->Add(m_fullRadio, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 15);
        nextRow();

        m_shortTdsRadio = new wxRadioButton(this, ID_SHORT_TDS, Tr("Short analysis based on TDS") + ":");
        m_textLabels.push_back({m_shortTdsRadio, "Short analysis based on TDS", ":"});
        m_tdsShortCtrl = MakeInput(this, ID_TDS_SHORT, m_inputFieldSize, wxTE_PROCESS_ENTER);
        m_tdsShortCtrl->Disable();
        m_tdsShortUnit = MakeUnitLabel(this, m_unitSystem, "mg/l");
        m_tdsShortUnit->Disable();
        typeRow->Add(m_shortTdsRadio, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
        typeRow->Add(m_tdsShortCtrl, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
        typeRow->Add(m_tdsShortUnit, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 15);
        nextRow();

        m_shortCondRadio = new wxRadioButton(this, ID_SHORT_COND, Tr("Short analysis based on conductivity") + ":");
        m_textLabels.push_back({m_shortCondRadio, "Short analysis based on conductivity", ":"});
        m_condShortCtrl = MakeInput(this, ID_COND_SHORT, m_inputFieldSize, wxTE_PROCESS_ENTER);
        m_condShortUnit = MakeUnitLabel(this, m_unitSystem, "uS/cm");
        typeRow->Add(m_shortCondRadio, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
        typeRow->Add(m_condShortCtrl, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
        typeRow->Add(m_condShortUnit, 0, wxALIGN_CENTER_VERTICAL);

        m_topLine = new wxStaticLine(this, kStaticId);
        m_mainSizer->Add(m_topLine, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
        if (m_options & HideAnalysisType) {
            m_topRowSizer->Show(m_analysisTypeSizer, false);
            m_mainSizer->Show(m_topLine, false);
        }

        auto* bottom = new wxBoxSizer(wxHORIZONTAL);
        m_mainSizer->Add(bottom, 0, wxLEFT | wxRIGHT | wxTOP, 5);
        if (m_options & CollapsibleIons) {
            m_ionPane = new wxCollapsiblePane(this, wxID_ANY, Tr("Ions"), wxDefaultPosition, wxDefaultSize,
                                              wxCP_DEFAULT_STYLE | wxCP_NO_TLW_RESIZE);
            m_ionPane->Collapse(true);
            wxWindow* paneWindow = m_ionPane->GetPane();
            auto* paneSizer = new wxBoxSizer(wxVERTICAL);
            paneSizer->SetMinSize(wxSize(m_ionPane->GetSize().GetWidth(), -1));
            wxPanel* ions = CreateIonPanel(paneWindow, m_unitSystem, fullUnits, equivalentUnits, defaultUnit, 0, 0,
                                           headerFont);
            paneSizer->Add(ions, 1, wxEXPAND | wxLEFT | wxRIGHT, 3);
            paneWindow->SetSizer(paneSizer);
            paneSizer->SetSizeHints(paneWindow);
            bottom->Add(m_ionPane, 1, wxEXPAND);
            FitIonPane();
        } else {
            wxPanel* ions =
                CreateIonPanel(this, m_unitSystem, fullUnits, equivalentUnits, defaultUnit, 0, 0, headerFont);
            bottom->Add(ions, 0, wxFIXED_MINSIZE);
        }
        m_bottomSizer = bottom;
        m_bottomLine = new wxStaticLine(this, kStaticId, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL);
        bottom->Add(m_bottomLine, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
        auto* column = new wxPanel(this, wxID_ANY);
        m_otherColumn = column;
        auto* columnSizer = new wxBoxSizer(wxVERTICAL);
        column->SetSizer(columnSizer);
        columnSizer->Add(CreateOthersPanel(column, m_unitSystem, fullUnits, static_cast<int>(fullUnits.size()), zero,
                                           headerFont),
                         0, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
        columnSizer->Add(CreateSummaryPanel(column, m_unitSystem, 0, headerFont), 0,
                         wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
        if (m_options & CollapsibleIons)
            columnSizer->AddSpacer(40);
        columnSizer->Fit(column);
        bottom->Add(column, 0, wxEXPAND | wxLEFT, 3);
        m_mainSizer->Fit(this);

        SetTransferInfo();

        m_tempUnitChoice->Bind(wxEVT_CHOICE, &WaterAnalysisPanel::OnTemparatureUnitChanged, this);
        // Enter in a short-analysis field synchronises as every other field does: the water is
        // derived from the value, and only a changed value is reported as a change.
        m_tdsShortCtrl->Bind(wxEVT_TEXT_ENTER, &WaterAnalysisPanel::OnFieldUpdate, this);
        m_condShortCtrl->Bind(wxEVT_TEXT_ENTER, &WaterAnalysisPanel::OnFieldUpdate, this);
        for (auto* rows : {&m_cations, &m_anions}) {
            for (IonRow& r : *rows) {
                r.unit->Bind(wxEVT_CHOICE, &WaterAnalysisPanel::OnFieldUpdate, this);
                r.input->Bind(wxEVT_TEXT_ENTER, &WaterAnalysisPanel::OnFieldUpdate, this);
                if (r.name)
                    r.name->Bind(wxEVT_KILL_FOCUS, &WaterAnalysisPanel::OnFocusLost, this);
            }
        }
        for (VtTextCtrl* c : {m_tempOrigCtrl, m_co2OrigCtrl, m_phCtrl})
            c->Bind(wxEVT_TEXT_ENTER, &WaterAnalysisPanel::OnFieldUpdate, this);
        for (ValueField& f : m_otherValues)
            f.ctrl->Bind(wxEVT_TEXT_ENTER, &WaterAnalysisPanel::OnFieldUpdate, this);
        Bind(wxEVT_COLLAPSIBLEPANE_CHANGED, &WaterAnalysisPanel::OnCollPaneChanged, this);

        SetValidators(m_unitSystem);

        wxWindow* top = this;
        while (top && !top->IsTopLevel())
            top = top->GetParent();
        if (auto* frame = wxDynamicCast(top, wxFrame); frame && frame->GetStatusBar()) {
            wxStatusBar* bar = frame->GetStatusBar();
            auto hand = [bar](wxWindow* w) {
                if (auto* v = dynamic_cast<Validator*>(w->GetValidator()))
                    v->SetStatusBar(bar);
            };
            for (auto* rows : {&m_cations, &m_anions})
                for (IonRow& r : *rows)
                    if (!r.freeIon)
                        hand(r.input);
            for (wxWindow* w : {static_cast<wxWindow*>(m_tempOrigCtrl), static_cast<wxWindow*>(m_co2OrigCtrl),
                                static_cast<wxWindow*>(m_phCtrl)})
                hand(w);
            for (ValueField& f : m_otherValues)
                hand(f.ctrl);
        }

        TransferDetail::TransferToWindow(m_transfers, wxString(m_unitSystem), 1.0);
        ShowValidatedValues(this);
        TransferDetail::TransferRangeFlags(m_transfers);
        CheckAnalysisType();
    } catch (const std::exception& e) {
        LogAndRethrow("CreateControls", e);
        throw;
    }
}

void WaterAnalysisPanel::DisableShortAnalysis(bool hide)
{
    m_topRowSizer->Show(m_analysisTypeSizer, !hide);
    m_mainSizer->Show(m_topLine, !hide);
    m_mainSizer->Fit(this);
    m_mainSizer->SetSizeHints(this);
    m_mainSizer->Layout();
}

void WaterAnalysisPanel::EnableDefaultUnitButton(bool enable)
{
    m_defaultUnitEnabled = enable;
    CheckAnalysisType();
}

// --- Bindings -------------------------------------------------------------------------------

void WaterAnalysisPanel::SetTransferInfo()
{
    try {
        m_transfers.clear();
        // Room for every binding the largest page makes (113), so filling never moves the list.
        if (m_transfers.capacity() < 200)
            m_transfers.reserve(200);
        auto bind = [this](int flags, void* variable, wxWindow* window, const wxString& key) {
            m_transfers.push_back(std::make_unique<TransferDetail>(flags, variable, window, RequireLiquid(key)));
        };
        bind(3, &m_tdsShort, m_tdsShortCtrl, "liquid/tds.short");
        bind(3, &m_condShort, m_condShortCtrl, "liquid/cond.short");
        auto bindRows = [&](std::vector<IonRow>& rows) {
            for (IonRow& r : rows) {
                const wxString base = "liquid/" + r.key;
                if (r.freeIon)
                    bind(3, &r.nameText, r.name, base + ".name");
                bind(3, &r.orig, r.input, base + ".orig");
                bind(3, &r.unitText, r.unit, base + ".unit");
                bind(0, &r.meql, r.result, base + ".meql");
            }
        };
        bindRows(m_cations);
        bind(0, &m_sumCations, m_sumCationsCtrl, "liquid/sum.c.meql");
        bind(0, &m_naPlus, m_naPlusCtrl, "liquid/na.plus.meql");
        bindRows(m_anions);
        bind(0, &m_sumAnions, m_sumAnionsCtrl, "liquid/sum.a.meql");
        bind(0, &m_clPlus, m_clPlusCtrl, "liquid/cl.plus.meql");
        bind(3, &m_tempOrig, m_tempOrigCtrl, "liquid/temp.orig");
        bind(3, &m_tempUnit, m_tempUnitChoice, "liquid/temp.unit");
        bind(0, &m_temp, m_tempCtrl, "liquid/temp");
        bind(3, &m_ph, m_phCtrl, "liquid/ph");
        bind(3, &m_co2Orig, m_co2OrigCtrl, "liquid/co2.orig");
        bind(3, &m_co2Unit, m_co2UnitChoice, "liquid/co2.unit");
        bind(0, &m_co2Mgl, m_co2MglCtrl, "liquid/co2.mgl");
        for (ValueField& f : m_otherValues)
            bind(3, &f.value, f.ctrl, f.key);
        for (ValueField& f : m_summaryValues)
            bind(0, &f.value, f.ctrl, f.key);
        m_transfers.shrink_to_fit();
    } catch (const std::exception& e) {
        LogAndRethrow("SetTransferInfo", e);
        throw;
    }
}

void WaterAnalysisPanel::NameIonField(const IonRow& r)
{
    // A row whose label is no text before the field (a free ion's name field, the condensate
    // polisher's "Alkalize" button) names its field itself in a refusal.
    auto* v = r.input ? dynamic_cast<Validator*>(r.input->GetValidator()) : nullptr;
    if (!v)
        return;
    if (r.name) {
        const wxString typed = r.name->GetValue().Strip(wxString::both);
        v->SetFieldName(typed.empty() ? r.key.Upper() : typed);
    } else if (r.labelWindow && !wxDynamicCast(r.labelWindow, wxStaticText)) {
        wxString label = r.label;
        v->SetFieldName(label.EndsWith(":") ? label.RemoveLast() : label);
    }
}

void WaterAnalysisPanel::SetValidators(const std::string& unitSystem)
{
    try {
        using V = Validator;
        const int both = V::MinCheck | V::MaxCheck;
        // Inputs are clamped to their limits; calculated values outside theirs keep their value
        // and are flagged (coloured, range flag in the detail).
        const int clamped = both | V::Clamp | V::TrimZeros;
        auto set = [](VtTextCtrl* c, double* v, VtTextCtrlFormat format, int digits, int flags, double min = 0.0,
                      double max = 999999.0) {
            c->SetValidator(DoubleValidator(v, format, digits, flags, min, max, 0.0));
        };
        set(m_tdsShortCtrl, &m_tdsShort, Fixed, 4, clamped);
        set(m_condShortCtrl, &m_condShort, Fixed, 4, clamped);
        for (auto* rows : {&m_cations, &m_anions}) {
            for (IonRow& r : *rows) {
                const bool traces = r.key == "al" || r.key == "br" || r.key == "as3" || r.key == "as5";
                // An ion field emptied or holding no number keeps the ion's value: an empty field
                // is not an ion of 0.
                if (traces)
                    set(r.input, &r.orig, Significant, 6, both | V::Clamp | V::EmptyRefused);
                else
                    set(r.input, &r.orig, Fixed, 4, clamped | V::EmptyRefused);
                NameIonField(r);
                r.unit->SetValidator(UnitChoiceValidator(&r.unitText));
                if (r.key == "h.plus" || r.key == "oh.minus")
                    set(r.result, &r.meql, Fixed, 5, V::MinCheck);
                else
                    set(r.result, &r.meql, Fixed, 5, clamped);
                if (r.name)
                    r.name->SetValidator(TextEnterValidator(&r.nameText));
            }
        }
        set(m_sumCationsCtrl, &m_sumCations, Fixed, 5, V::MinCheck);
        set(m_sumAnionsCtrl, &m_sumAnions, Fixed, 5, V::MinCheck);
        // Any balance addition is worth the user's attention.
        set(m_naPlusCtrl, &m_naPlus, Fixed, 5, both, 0.0, 0.0);
        set(m_clPlusCtrl, &m_clPlus, Fixed, 5, both, 0.0, 0.0);
        double minC = 0.0, maxC = 100.0;
        ReadTemperatureRange(minC, maxC, m_tempCtrl);
        // Wide enough for the highest temperature in any of the three units until the unit's own
        // limits replace it (a liquid without a unit text keeps these).
        set(m_tempOrigCtrl, &m_tempOrig, Fixed, 4, clamped, 0.0, maxC + 273.15);
        UpdateTempOrigCtrlValidatorLimits(RequireLiquid("liquid/temp.unit")->GetStringValue());
        m_tempUnitChoice->SetValidator(wxGenericValidator(&m_tempUnit));
        const std::string system = ShownUnitSystem(wxString::FromUTF8(unitSystem));
        set(m_tempCtrl, &m_temp, Fixed, 2, both, UnitSystemManager::FromISO("°C", system, minC),
            UnitSystemManager::FromISO("°C", system, maxC));
        double minPh = 0.0, maxPh = 14.0;
        ReadSettingRange("ph.range", minPh, maxPh);
        set(m_phCtrl, &m_ph, Fixed, 2, clamped, minPh, maxPh);
        set(m_co2OrigCtrl, &m_co2Orig, Fixed, 2, clamped);
        m_co2UnitChoice->SetValidator(wxGenericValidator(&m_co2Unit));
        set(m_co2MglCtrl, &m_co2Mgl, Fixed, 2, V::MinCheck | V::Clamp);
        for (ValueField& f : m_otherValues)
            set(f.ctrl, &f.value, Fixed, 4, clamped);
        for (ValueField& f : m_summaryValues)
            set(f.ctrl, &f.value, Fixed, f.key == "liquid/ionic.strength" ? 3 : 2, both | V::Clamp);
    } catch (const std::exception& e) {
        LogAndRethrow("SetValidators", e);
        throw;
    }
}

bool WaterAnalysisPanel::ReadSettingRange(const char* name, double& minimum, double& maximum) const
{
    try {
        const DetailData setting = Settings::GetSetting(m_project->GetModuleType(), name, "-", "-", "-");
        if (setting.IsOk() && setting.GetName() != "?" && setting.GetMaxValue() > setting.GetMinValue()) {
            minimum = setting.GetMinValue();
            maximum = setting.GetMaxValue();
            return true;
        }
    } catch (const std::exception&) {
        // A catalogue without the setting keeps the physical range given by the caller.
    }
    return false;
}

void WaterAnalysisPanel::TransferDetailsToWindow()
{
    try {
        FollowStoredTemperatureUnit();
        TransferDetail::TransferToWindow(m_transfers, wxString(m_unitSystem), 1.0);
        ShowValidatedValues(this);
        TransferDetail::TransferRangeFlags(m_transfers);
        // The balance options as the liquid holds them now, boxes and flags alike.
        if (m_balanceAutoCheck) {
            m_balanceAuto = RequireLiquid("liquid/balance.auto")->GetBoolValue();
            m_balanceAutoCheck->SetValue(m_balanceAuto);
        }
        if (m_balancePhCheck) {
            m_balancePh = RequireLiquid("liquid/balance.ph")->GetBoolValue();
            m_balancePhCheck->SetValue(m_balancePh);
        }
        EnableInputFields();
    } catch (const std::exception& e) {
        LogAndRethrow("TransferDetailsToWindow", e);
        throw;
    }
}

bool WaterAnalysisPanel::TransferDetailsFromWindow()
{
    try {
        ForEachValidator(this, [](wxValidator* v) { v->TransferFromWindow(); });
        bool keyChanged = false;
        // Only a change marks the project: a transfer without one leaves an earlier change standing.
        if (TransferDetail::TransferFromWindow(m_transfers, wxString(m_unitSystem), keyChanged, 1.0)) {
            m_project->SetChanged(true);
            SendChangeEvent();
        }
        if (keyChanged)
            m_project->SetStatus(1);
        return keyChanged;
    } catch (const std::exception& e) {
        LogAndRethrow("TransferDetailsFromWindow", e);
        throw;
    }
}

void WaterAnalysisPanel::ShowAll()
{
    TransferDetailsToWindow();
}

void WaterAnalysisPanel::SendChangeEvent()
{
    events::SendEvent(GetParent(), vtCHANGE_EVENT, wxID_ANY, 0, wxEmptyString);
}

void WaterAnalysisPanel::SignalChanges()
{
    // Processed at once: the embedding page sees the new analysis before the handler that
    // changed it returns. Being a command event it travels up to that page.
    wxCommandEvent event(wxEVT_BUTTON, kChangesId);
    const long full = m_fullRadio && m_fullRadio->GetValue() ? 1 : 0;
    event.SetExtraLong(full);
    event.SetInt(static_cast<int>(full));
    event.SetEventObject(this);
    GetEventHandler()->ProcessEvent(event);
}

void WaterAnalysisPanel::NormalizeLiquid()
{
    try {
        // Nothing is taken from a field the user cannot edit. With "calculate CO2" the carbon dioxide
        // is what the feed calculation derived from pH and hydrogen carbonate, and its field is off:
        // normalising it from that field would have the design that follows (on showing the page or
        // an Enter in it) made for a water without it; the feed calculation after it designs nothing.
        const DetailData* calculated = FindLiquid("liquid/calculate.co2");
        DetailData* meql = FindLiquid("liquid/co2.meql");
        DetailData* mgl = FindLiquid("liquid/co2.mgl");
        const bool keepCo2 = m_includeCarbonateSpecies && calculated && calculated->GetBoolValue() && meql && mgl;
        const double keptMeql = keepCo2 ? meql->GetDoubleValue() : 0.0;
        const double keptMgl = keepCo2 ? mgl->GetDoubleValue() : 0.0;
        m_project->NormalizeIons(m_liquidIndex, m_includeCarbonateSpecies);
        // The project's normalisation sets the entry of a free ion without a name to 0; its meq/l and
        // mg/l go with it, or a cleared name would leave the ion in the water.
        for (const auto* rows : {&m_cations, &m_anions})
            for (const IonRow& r : *rows)
                if (r.name)
                    if (const DetailData* stored = FindLiquid("liquid/" + r.key + ".name");
                        stored && wxString(stored->GetStringValue()).Trim(true).empty())
                        NormalizeIon(r.key, true);
        if (keepCo2) {
            meql->SetValue(keptMeql);
            mgl->SetValue(keptMgl);
        }
        if (m_isCondensatePolishing)
            CalculateAlkalization();
    } catch (const std::exception& e) {
        LogAndRethrow("NormalizeLiquid", e);
        throw;
    }
}

namespace {
// Runs the work with the extended ions left out of the normalisation, restoring the flag after.
template <typename F>
void WithoutExtendedIons(bool& flag, F&& work)
{
    const bool kept = flag;
    flag = false;
    try {
        work();
    } catch (...) {
        flag = kept;
        throw;
    }
    flag = kept;
}
} // namespace

void WaterAnalysisPanel::ShortAnalysisTDS()
{
    try {
        WithoutExtendedIons(m_includeCarbonateSpecies, [this] { NormalizeLiquid(); });
        TransferDetailsToWindow();
    } catch (const std::exception& e) {
        LogAndRethrow("ShortAnalysisTDS", e);
        throw;
    }
}

void WaterAnalysisPanel::ShortAnalysisCond()
{
    WithoutExtendedIons(m_includeCarbonateSpecies, [this] { NormalizeLiquid(); });
}

void WaterAnalysisPanel::UpdateAnalysis()
{
    SynchronizeProject();
    CheckAnalysisType();
}

void WaterAnalysisPanel::NormalizeIon(const wxString& ion, bool checkName)
{
    try {
        const wxString key = "liquid/" + ion;
        double meql = 0.0;
        double mgl = 0.0;
        wxString name;
        bool blank = false;
        if (checkName) {
            const DetailData* stored = FindLiquid(key + ".name");
            name = stored ? stored->GetStringValue() : wxString();
            blank = wxString(name).Trim(true).empty();
            if (blank)
                RequireLiquid(key + ".orig")->SetValue(0.0);
        }
        if (!blank) {
            const double value = RequireLiquid(key + ".orig")->GetDoubleValue();
            const wxString unit = RequireLiquid(key + ".unit")->GetStringValue();
            const IonTable& table = IonTable::Instance();
            meql = table.ConvertToMeql(value, ion.utf8_string(), unit.utf8_string());
            // A free ion converts through the equivalent weight of the ion it stands for.
            std::string weightOf = ion.utf8_string();
            if (ion.StartsWith("x"))
                weightOf = name.IsSameAs("nh4", false) ? "nh4" : "na";
            else if (ion.StartsWith("y"))
                weightOf = "cl";
            mgl = table.MeqlToMgl(meql, weightOf);
        }
        RequireLiquid(key + ".meql")->SetValue(meql);
        RequireLiquid(key + ".mgl")->SetValue(mgl);
    } catch (const std::exception& e) {
        LogAndRethrow("NormalizeIon", e);
        throw;
    }
}

double WaterAnalysisPanel::ReversePolarizationEffect(double measured)
{
    if (measured == 0.0)
        return 0.0;
    const double slope = 0.075 / std::log(10.0);
    double c = measured;
    for (int step = 0; step < 20; ++step) {
        const double g = 1.0783 - 0.075 * std::log10(c);
        const double next = c - (g * c - measured) / (g - slope);
        const bool done = std::fabs(next - c) <= 1e-6;
        c = next;
        // A value outside the logarithm's domain cannot be improved on.
        if (done || !(c > 0.0))
            break;
    }
    return c;
}

void WaterAnalysisPanel::SynchronizeProject()
{
    try {
        ForEachValidator(this, [](wxValidator* v) { v->TransferFromWindow(); });
        bool keyChanged = false;
        const bool changed =
            TransferDetail::TransferFromWindow(m_transfers, wxString(m_unitSystem), keyChanged, 1.0) && !m_showing;
        if (changed)
            m_project->SetChanged(true);
        // A feed's analysis taken in has the blend mixed again; a page being built asks for nothing
        // (a blend typed in would be mixed over by merely opening a feed's page). With one feed the
        // design water is that feed: it is mixed anew only when the feed took a change, so that an
        // analysis worked out again leaves the design water as it was entered.
        const DetailData* feeds = m_project->FindDetail("arrangement/feed.count");
        const bool oneFeed = !feeds || feeds->GetLongValue() <= 1;
        if (m_liquidIndex != 0 && !m_showing && (changed || !oneFeed))
            if (DetailData* blend = m_project->FindDetail("arrangement/calculate.blend"))
                blend->SetValue(true);
        const DetailData* type = RequireLiquid("liquid/analysis.type");
        const wxString text = type->GetStringValue();
        // Short analyses: the design calculation derives the ions from TDS or conductivity.
        if (text == "SHORT_TDS")
            ShortAnalysisTDS();
        else if (text == "SHORT_COND")
            ShortAnalysisCond();
        else
            NormalizeLiquid();
        // The design follows the analysis, also as soon as the page is built. An analysis being
        // entered is often not yet one a module can design for (no turbidity, no flow): the
        // values are kept and shown all the same; the module's design page reports what its
        // calculation needs.
        if (m_designsOnEdit) {
            try {
                m_project->CalculateDesign();
            } catch (const std::exception& e) {
                // Not for a box: the state is the design page's to report.
                m_project->Log(std::string("Analysis entered, design not calculated: ") + e.what());
            }
        }
        ShowAll();
        if (changed) {
            SendChangeEvent();
            SignalChanges();
        }
    } catch (const std::exception& e) {
        LogAndRethrow("SynchronizeProject", e);
        throw;
    }
}

void WaterAnalysisPanel::UpdateUnits(bool showValues)
{
    try {
        ShowUnits(showValues);
    } catch (const std::exception& e) {
        LogAndRethrow("UpdateUnits", e);
        throw;
    }
}

void WaterAnalysisPanel::ShowUnits(bool showValues)
{
    m_unitSystem = ShownUnitSystem(m_project->GetUnitSystemDisplay());
    for (UnitLabel& u : m_unitLabels)
        u.label->SetLabel(wxString::FromUTF8(UnitSystemManager::GetUnit(u.unit, m_unitSystem, true)));
    ShowTemperatureLimits();
    if (showValues)
        TransferDetailsToWindow();
    RefitInnerPanels();
}

void WaterAnalysisPanel::Localize()
{
    try {
        for (TextLabel& t : m_textLabels) {
            if (t.window == m_fullRadio) {
                field_text::RelabelBox(m_fullRadio, Tr(t.text) + t.suffix);
                continue;
            }
            t.window->SetLabel(Tr(t.text) + t.suffix);
            FitToWords(t.window);
        }
        if (m_ionPane)
            RelabelIonPane(Tr("Ions"));
        if (m_defaultUnitButton)
            m_defaultUnitButton->SetToolTip(Tr("Set default unit (based on 'Na' unit)"));
        // The two buttons keep their untranslated label and tool tip and translate them anew.
        if (m_alkalizeButton)
            m_alkalizeButton->Localize(m_unitSystem);
        if (m_co2CalculatorButton)
            m_co2CalculatorButton->Localize(m_unitSystem);
        RefitInnerPanels();
    } catch (const std::exception& e) {
        LogAndRethrow("Localize", e);
        throw;
    }
}

void WaterAnalysisPanel::RefitInnerPanels()
{
    // Each inner panel took its size from the texts it was built with; longer ones (German
    // labels, other units) would push its last column, the meq/l values, out of sight.
    std::function<void(wxWindow*)> refit = [&](wxWindow* window) {
        for (wxWindow* child : window->GetChildren())
            if (!child->IsTopLevel())
                refit(child);
        // The collapsible pane and its inner window follow the expander's state (FitIonPane).
        if (window == this || !window->GetSizer() || wxDynamicCast(window, wxCollapsiblePane) ||
            wxDynamicCast(window->GetParent(), wxCollapsiblePane))
            return;
        window->InvalidateBestSize();
        window->SetMinSize(wxDefaultSize);
        window->GetSizer()->SetSizeHints(window);
        // A panel placed with a fixed least size keeps the one it had when added unless told.
        if (wxSizer* holder = window->GetContainingSizer())
            if (wxSizerItem* item = holder->GetItem(window))
                if (item->GetFlag() & wxFIXED_MINSIZE)
                    item->SetMinSize(window->GetMinSize());
    };
    refit(this);
    FitIonPane();
    // The panel's own least size is what its rows need now, not a size fixed when it was built:
    // the toolkit measures its controls anew once they are shown, and a fixed size would squeeze
    // the analysis-type row and cut its last unit.
    InvalidateBestSize();
    SetMinSize(wxDefaultSize);
    Layout();
    if (GetParent())
        GetParent()->Layout();
    FollowScrolledWidth();
}

void WaterAnalysisPanel::RelabelIonPane(const wxString& label)
{
    // While collapsed the expander keeps the width it measured for its first title, so a
    // longer one (German "Ionen") would be laid out narrower than it needs and the toolkit
    // complains at every layout. What the arrow takes beside the title is measured on the old
    // one, and the new title's width is given as the least width (FitIonPane).
    if (m_ionPane->IsCollapsed() && m_ionPane->GetBestSize().x > 0)
        m_ionTitleExtra =
            std::max(0, m_ionPane->GetBestSize().x - m_ionPane->GetTextExtent(m_ionPane->GetLabel()).x);
    m_ionPane->SetLabel(label);
    if (m_ionTitleExtra >= 0)
        m_ionTitleWidth = m_ionPane->GetTextExtent(label).x + m_ionTitleExtra;
}

void WaterAnalysisPanel::FitIonPane()
{
    if (!m_ionPane)
        return;
    // The inner window takes the ion table's size when the ions are shown; collapsed, the
    // expander needs its title's width, expanded the toolkit measures it with the table.
    wxWindow* pane = m_ionPane->GetPane();
    const bool expanded = !m_ionPane->IsCollapsed();
    if (expanded)
        pane->GetSizer()->SetSizeHints(pane);
    m_ionPane->SetMinSize(!expanded && m_ionTitleWidth > 0 ? wxSize(m_ionTitleWidth, -1) : wxDefaultSize);
    m_ionPane->InvalidateBestSize();
}

void WaterAnalysisPanel::OnScrolledSize(wxSizeEvent& event)
{
    event.Skip();
    FollowScrolledWidth();
}

void WaterAnalysisPanel::FollowScrolledWidth()
{
    if (!m_scrolled || m_scrolled->GetSize().GetWidth() <= 0)
        return;
    if (!m_narrow)
        m_wideWidth = GetEffectiveMinSize().GetWidth();
    // The panel's margin within what the window scrolls, taken on both sides, and a vertical
    // scroll bar taken as shown, so that the scroll bar a change brings cannot change it back.
    int left = 0;
    for (wxWindow* w = this; w && w != m_scrolled; w = w->GetParent()) {
        int x = w->GetPosition().x;
        if (w->GetParent() == m_scrolled)
            static_cast<wxScrolledWindow*>(m_scrolled)->CalcUnscrolledPosition(x, 0, &x, nullptr);
        left += std::max(0, x);
    }
    const int available =
        m_scrolled->GetSize().GetWidth() - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_scrolled) - 2 * left;
    const bool narrow = available < m_wideWidth;
    if (narrow != m_narrow)
        CallAfter([this, narrow] {
            if (narrow != m_narrow)
                Arrange(narrow);
        });
}

void WaterAnalysisPanel::Arrange(bool narrow)
{
    m_narrow = narrow;
    const bool stacked = narrow || (m_options & StackedAnalysisType) != 0;
    m_analysisTypeSizer->SetOrientation(stacked ? wxVERTICAL : wxHORIZONTAL);
    for (wxSizerItem* row : m_analysisTypeSizer->GetChildren())
        row->SetFlag(stacked ? wxBOTTOM : 0);
    if (m_ionGrids) {
        m_ionGrids->SetOrientation(narrow ? wxVERTICAL : wxHORIZONTAL);
        m_ionGrids->Show(m_ionLine, !narrow);
    }
    if (m_balanceSizer)
        m_balanceSizer->SetOrientation(narrow ? wxVERTICAL : wxHORIZONTAL);
    // Narrow, the other values come first, above the ions, and the line between them goes.
    m_bottomSizer->SetOrientation(narrow ? wxVERTICAL : wxHORIZONTAL);
    m_bottomSizer->Show(m_bottomLine, !narrow);
    m_bottomSizer->Detach(m_otherColumn);
    if (narrow)
        m_bottomSizer->Insert(0, m_otherColumn, 0, wxEXPAND | wxBOTTOM, 5);
    else
        m_bottomSizer->Add(m_otherColumn, 0, wxEXPAND | wxLEFT, 3);
    RefitInnerPanels();
    // The windows up to the scrolled one take the panel's new size as their least size.
    for (wxWindow* w = GetParent(); w && w != m_scrolled; w = w->GetParent()) {
        w->InvalidateBestSize();
        if (w->GetSizer())
            w->GetSizer()->SetSizeHints(w);
    }
    auto* scrolled = static_cast<wxScrolledWindow*>(m_scrolled);
    scrolled->FitInside();
    scrolled->Layout();
    scrolled->Refresh();
}

// --- Analysis type and enabled state ----------------------------------------------------------

void WaterAnalysisPanel::EnableRow(IonRow& row, bool enable)
{
    row.input->Enable(enable);
    row.unit->Enable(enable);
}

void WaterAnalysisPanel::CheckAnalysisType()
{
    try {
        const wxString type = RequireLiquid("liquid/analysis.type")->GetStringValue();
        m_fullAnalysis = type == "FULL";
        if (m_fullAnalysis) {
            m_fullRadio->SetValue(true);
            const double na = RequireLiquid("liquid/na.meql")->GetDoubleValue();
            const double sumC = RequireLiquid("liquid/sum.c.meql")->GetDoubleValue();
            const double cl = RequireLiquid("liquid/cl.meql")->GetDoubleValue();
            const double sumA = RequireLiquid("liquid/sum.a.meql")->GetDoubleValue();
            const double sio2 = RequireLiquid("liquid/sio2.meql")->GetDoubleValue();
            const double b = RequireLiquid("liquid/b.meql")->GetDoubleValue();
            const bool shortAllowed =
                std::fabs(na - sumC) < 1e-6 && std::fabs(cl - sumA) < 1e-6 && sio2 < 1e-6 && b < 1e-6;
            m_shortTdsRadio->Enable(shortAllowed);
            m_shortCondRadio->Enable(shortAllowed);
            m_tdsShortCtrl->Disable();
            m_tdsShortUnit->Disable();
            m_condShortCtrl->Disable();
            m_condShortUnit->Disable();
        } else {
            m_fullRadio->Enable();
            m_shortTdsRadio->Enable();
            m_shortCondRadio->Enable();
            const bool tds = type == "SHORT_TDS";
            (tds ? m_shortTdsRadio : m_shortCondRadio)->SetValue(true);
            m_tdsShortCtrl->Enable(tds);
            m_tdsShortUnit->Enable(tds);
            m_condShortCtrl->Enable(!tds);
            m_condShortUnit->Enable(!tds);
        }
        m_defaultUnitButton->Enable(m_fullAnalysis && m_defaultUnitEnabled);
        const bool f = m_fullAnalysis;
        for (auto* rows : {&m_cations, &m_anions}) {
            for (IonRow& r : *rows) {
                if (r.freeIon) {
                    r.name->Enable(f);
                    const bool named = !RequireLiquid("liquid/" + r.key + ".name")->GetStringValue().empty();
                    EnableRow(r, f && named);
                } else if (r.key == "nh4" || r.key == "h.plus" || r.key == "oh.minus") {
                    EnableRow(r, f && !m_isCondensatePolishing);
                } else {
                    EnableRow(r, f);
                }
            }
        }
        const bool calculateCo2 = RequireLiquid("liquid/calculate.co2")->GetBoolValue();
        m_co2OrigCtrl->Enable(f && !calculateCo2);
        m_co2UnitChoice->Enable(f && !calculateCo2);
    } catch (const std::exception& e) {
        LogAndRethrow("CheckAnalysisType", e);
        throw;
    }
}

void WaterAnalysisPanel::EnableInputFields()
{
    try {
        IonRow* h = FindRow("h.plus");
        IonRow* oh = FindRow("oh.minus");
        const bool f = m_fullAnalysis;
        if (m_isCondensatePolishing) {
            EnableRow(*h, false);
            EnableRow(*oh, false);
            m_phCtrl->Disable();
        } else {
            const double hv = RequireLiquid("liquid/h.plus.meql")->GetDoubleValue();
            const double ov = RequireLiquid("liquid/oh.minus.meql")->GetDoubleValue();
            if (hv > 0.0) {
                EnableRow(*h, f);
                EnableRow(*oh, false);
            } else if (ov > 0.0) {
                EnableRow(*h, false);
                EnableRow(*oh, f);
            } else {
                EnableRow(*h, f);
                EnableRow(*oh, f);
            }
        }
        EnableRow(*FindRow("co3"), f);
        const bool c = RequireLiquid("liquid/calculate.co2")->GetBoolValue();
        m_calculateCo2Check->Enable();
        m_calculateCo2Check->SetValue(c);
        m_co2OrigCtrl->Enable(f && !c);
        m_co2UnitChoice->Enable(f && !c);
        m_balanceAutoCheck->Enable();
        m_balancePhCheck->Enable(m_balanceAuto);
    } catch (const std::exception& e) {
        LogAndRethrow("EnableInputFields", e);
        throw;
    }
}

void WaterAnalysisPanel::InitializeExtended()
{
    try {
        if (m_isCondensatePolishing)
            return;
        for (const char* ion : {"h.plus", "oh.minus"}) {
            const wxString base = wxString("liquid/") + ion;
            RequireLiquid(base + ".meql")->SetValue(0.0);
            RequireLiquid(base + ".mgl")->SetValue(0.0);
            RequireLiquid(base + ".orig")->SetValue(0.0);
            RequireLiquid(base + ".unit")->SetValue(wxString("meq/l"));
        }
    } catch (const std::exception& e) {
        LogAndRethrow("InitializeExtended", e);
        throw;
    }
}

void WaterAnalysisPanel::CalculateAlkalization()
{
    try {
        // The very dosing the project's calculation runs, so that showing the page gives the
        // water the design was made for and changes no input.
        alkalization::DoseToTargetPh(*m_project, m_liquidIndex);
    } catch (const std::exception& e) {
        LogAndRethrow("CalculateAlkalization", e);
        throw;
    }
}

// --- Handlers -----------------------------------------------------------------------------------

