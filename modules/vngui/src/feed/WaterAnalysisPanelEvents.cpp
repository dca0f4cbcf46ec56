#include <vngui/feed/WaterAnalysisPanel.h>
#include "WaterAnalysisPanelSupport.h"

#include <vngui/feed/AlkalizationDialog.h>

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
#include <wx/valgen.h>
#include <wx/wupdlock.h>

#include <cmath>
#include <functional>
#include <stdexcept>

using namespace water_analysis_panel;

namespace {

// Rows whose unit choice follows the default-unit button: every ion but sodium, whose unit it
// hands on, and CO3, H+ and OH-, which keep theirs.
const char* const kDefaultUnitRows[] = {"ca", "mg", "k", "sr", "ba", "nh4", "fe2", "mn", "al", "cl", "so4",
                                        "hco3", "no3", "f", "sio2", "b", "po4", "br", "as3", "as5", "x1",
                                        "x2", "y1", "y2"};

} // namespace

void WaterAnalysisPanel::OnFieldUpdate(wxCommandEvent&)
{
    gui_utils::GuardHandler("WaterAnalysisPanel::OnFieldUpdate", [&] { UpdateAnalysis(); });
}

// Enter events for the short-analysis ids that reach the page from elsewhere (the fields' own
// Enter goes to OnFieldUpdate).
void WaterAnalysisPanel::OnShortTDSChanged(wxCommandEvent&)
{
    GuardLogged("OnShortTDSChanged", [&] {
        const bool status = TakeInputAndPost();
        ShortAnalysisTDS();
        SynchronizeProject();
        UpdateAnalysis();
        if (status)
            SignalChanges();
        ShowAll();
    });
}

void WaterAnalysisPanel::OnShortCondChanged(wxCommandEvent&)
{
    GuardLogged("OnShortCondChanged", [&] {
        const bool status = TakeInputAndPost();
        ShortAnalysisCond();
        SynchronizeProject();
        if (status)
            SignalChanges();
        ShowAll();
    });
}

bool WaterAnalysisPanel::TakeInputAndPost()
{
    ForEachValidator(this, [](wxValidator* v) { v->TransferFromWindow(); });
    bool keyChanged = false;
    if (TransferDetail::TransferFromWindow(m_transfers, wxString(m_unitSystem), keyChanged, 1.0))
        m_project->SetChanged(true);
    SendChangeEvent();
    return keyChanged;
}

void WaterAnalysisPanel::OnAnalysisFullSelected(wxCommandEvent&)
{
    GuardLogged("OnAnalysisFullSelected", [&] {
        RequireLiquid("liquid/analysis.type")->SetValue(wxString("FULL"));
        m_fullAnalysis = true;
        if (m_includeCarbonateSpecies)
            InitializeExtended();
        NormalizeLiquid();
        TransferDetailsToWindow();
        SignalChanges();
        CheckAnalysisType();
    });
}

void WaterAnalysisPanel::OnAnalysisShortTdsSelected(wxCommandEvent&)
{
    GuardLogged("OnAnalysisShortTdsSelected", [&] {
        RequireLiquid("liquid/analysis.type")->SetValue(wxString("SHORT_TDS"));
        m_fullAnalysis = false;
        RequireLiquid("liquid/tds.short")->SetValue(RequireLiquid("liquid/tds")->GetDoubleValue());
        TransferDetailsToWindow();
        SignalChanges();
        CheckAnalysisType();
    });
}

void WaterAnalysisPanel::OnAnalysisShortCondSelected(wxCommandEvent&)
{
    GuardLogged("OnAnalysisShortCondSelected", [&] {
        RequireLiquid("liquid/analysis.type")->SetValue(wxString("SHORT_COND"));
        m_fullAnalysis = false;
        RequireLiquid("liquid/cond.short")->SetValue(RequireLiquid("liquid/cond")->GetDoubleValue());
        TransferDetailsToWindow();
        SignalChanges();
        CheckAnalysisType();
    });
}

void WaterAnalysisPanel::OnNameUpdate(wxUpdateUIEvent& event)
{
    GuardLogged("OnNameUpdate", [&] {
        const int digit = event.GetId() % 10;
        auto* name = wxDynamicCast(FindWindow(ID_NAME_X1 + digit), wxTextCtrl);
        if (!name)
            return;
        wxString text = name->GetValue();
        const bool blank = text.Trim().empty();
        event.Enable(m_fullAnalysis && !blank);
        if (!blank || !name->IsModified())
            return;
        // A name the user cleared while the liquid still holds one reaches the liquid at once,
        // so that the row's value goes to 0 with it. A field merely not yet filled from the
        // liquid (not edited) stores nothing.
        const IonRow* row = RowOfName(name);
        const DetailData* stored = row ? FindLiquid("liquid/" + row->key + ".name") : nullptr;
        if (stored && !wxString(stored->GetStringValue()).Trim().empty())
            CommitClearedName(name);
    });
}

// H+, OH- and pH exclude each other: the user gives a pH, an H+ excess or an OH- excess. The
// rule holds only for a full analysis outside condensate polishing, and compares the values as
// the page last showed them.
void WaterAnalysisPanel::OnHPlusUpdate(wxUpdateUIEvent& event)
{
    gui_utils::GuardHandler("WaterAnalysisPanel::OnHPlusUpdate", [&] {
        const IonRow* oh = FindRow("oh.minus");
        if (!m_includeCarbonateSpecies || !m_fullAnalysis || m_isCondensatePolishing || !oh)
            return;
        event.Enable(oh->meql <= 0.0);
    });
}

void WaterAnalysisPanel::OnOhMinusUpdate(wxUpdateUIEvent& event)
{
    gui_utils::GuardHandler("WaterAnalysisPanel::OnOhMinusUpdate", [&] {
        const IonRow* h = FindRow("h.plus");
        if (!m_includeCarbonateSpecies || !m_fullAnalysis || m_isCondensatePolishing || !h)
            return;
        event.Enable(h->meql <= 0.0);
    });
}

void WaterAnalysisPanel::OnPhUpdate(wxUpdateUIEvent& event)
{
    gui_utils::GuardHandler("WaterAnalysisPanel::OnPhUpdate", [&] {
        const IonRow* h = FindRow("h.plus");
        const IonRow* oh = FindRow("oh.minus");
        if (!m_includeCarbonateSpecies || !m_fullAnalysis || m_isCondensatePolishing || !h || !oh)
            return;
        event.Enable(h->meql <= 0.0 && oh->meql <= 0.0);
    });
}

// The check boxes act only on a state the liquid does not hold yet.
void WaterAnalysisPanel::OnCalculateCO2Click(wxCommandEvent& event)
{
    GuardLogged("OnCalculateCO2Click", [&] {
        const bool value = event.GetInt() != 0;
        DetailData* calculate = RequireLiquid("liquid/calculate.co2");
        if (calculate->GetBoolValue() == value)
            return;
        calculate->SetValue(value);
        m_project->SetChanged(true);
        SendChangeEvent();
        EnableInputFields();
        SynchronizeProject();
        CheckAnalysisType();
    });
}

void WaterAnalysisPanel::OnBalanceAutoClick(wxCommandEvent& event)
{
    GuardLogged("OnBalanceAutoClick", [&] {
        const bool value = event.GetInt() != 0;
        if (RequireLiquid("liquid/balance.auto")->GetBoolValue() == value)
            return;
        RequireLiquid("liquid/balance.auto")->SetValue(value);
        RequireLiquid("liquid/balance.ph")->SetValue(value);
        m_balanceAuto = value;
        m_balancePh = value;
        m_balancePhCheck->SetValue(value);
        m_project->SetChanged(true);
        SendChangeEvent();
        EnableInputFields();
        UpdateAnalysis();
        SignalChanges();
    });
}

void WaterAnalysisPanel::OnBalancePHClick(wxCommandEvent& event)
{
    GuardLogged("OnBalancePHClick", [&] {
        const bool value = event.GetInt() != 0;
        if (RequireLiquid("liquid/balance.ph")->GetBoolValue() == value)
            return;
        RequireLiquid("liquid/balance.ph")->SetValue(value);
        m_balancePh = value;
        m_project->SetChanged(true);
        SendChangeEvent();
        EnableInputFields();
        UpdateAnalysis();
        SignalChanges();
    });
}

void WaterAnalysisPanel::OnAlkalizationClick(wxCommandEvent&)
{
    GuardLogged("OnAlkalizationClick", [&] {
        AlkalizationDialog dialog(m_project, this, *m_helpProvider, 12000, Tr("Alkalization"), wxDefaultPosition,
                                  wxSize(400, 300));
        if (gui_utils::ShowModal(dialog) == wxID_OK) {
            dialog.SaveAlkalization();
            TransferDetailsToWindow();
            SynchronizeProject();
            CheckAnalysisType();
            SignalChanges();
        }
    });
}

void WaterAnalysisPanel::OnCO2CalculatorClick(wxCommandEvent&)
{
    gui_utils::GuardHandler("WaterAnalysisPanel::OnCO2CalculatorClick", [&] {
        try {
            const CO2Calculator& calculator = CO2CalculatorHook();
            if (!calculator)
                return;
            if (calculator(m_project, m_liquidIndex, this)) {
                TransferDetailsToWindow();
                SynchronizeProject();
                CheckAnalysisType();
                SignalChanges();
            }
        } catch (const std::exception& e) {
            m_project->Log(std::string("Exception in WaterAnalysisPanel::OnCO2CalculatorClick: ") + e.what());
            throw;
        }
    });
}

void WaterAnalysisPanel::OnDefaultUnitClicked(wxCommandEvent&)
{
    GuardLogged("OnDefaultUnitClicked", [&] {
        wxString unit = FindRow("na")->unit->GetStringSelection();
        if (unit.empty())
            unit = "meq/l";
        for (const char* key : kDefaultUnitRows) {
            IonRow* row = FindRow(key);
            if (!row)
                continue;
            if (!row->unit->SetStringSelection(unit))
                row->unit->SetStringSelection("meq/l");
        }
        // The change event goes out on every click, once, whether or not a unit changed. The
        // step's status stays as it is: the project window resets the later pages.
        TakeInputAndPost();
        m_project->SetChanged(true);
        NormalizeLiquid();
        TransferDetailsToWindow();
        SignalChanges();
    });
}

void WaterAnalysisPanel::OnFocusLost(wxFocusEvent& event)
{
    event.Skip();
    GuardLogged("OnFocusLost", [&] {
        auto* name = wxDynamicCast(event.GetEventObject(), wxTextCtrl);
        if (!name)
            return;
        wxString text = name->GetValue();
        if (!text.Trim().empty())
            return;
        CommitClearedName(name);
    });
}

void WaterAnalysisPanel::OnNameChange(wxCommandEvent& event)
{
    GuardLogged("OnNameChange", [&] {
        auto* name = wxDynamicCast(FindWindow(ID_NAME_X1 + event.GetId() % 10), wxTextCtrl);
        if (!name) {
            event.Skip();
            return;
        }
        wxString text = name->GetValue();
        if (name->IsModified() && text.Trim().empty())
            CommitClearedName(name);
    });
}

const WaterAnalysisPanel::IonRow* WaterAnalysisPanel::RowOfName(const wxTextCtrl* name) const
{
    for (const auto* rows : {&m_cations, &m_anions})
        for (const IonRow& r : *rows)
            if (r.name == name)
                return &r;
    return nullptr;
}

void WaterAnalysisPanel::CommitClearedName(wxTextCtrl* name)
{
    // One change event for the commit, whether or not a value changed.
    const bool relevant = TakeInputAndPost();
    NormalizeLiquid();
    if (const IonRow* row = RowOfName(name))
        NormalizeIon(row->key, true);
    TransferDetailsToWindow();
    // Leaving an empty name field that was empty before changes nothing the design reads: the
    // analysis is not reported as changed (which would uncheck a blend and mark the plant for
    // a new design).
    if (relevant)
        SignalChanges();
}

void WaterAnalysisPanel::OnCollPaneChanged(wxCollapsiblePaneEvent& event)
{
    // Frozen while the panes move, so that the page is drawn once, laid out.
    wxWindowUpdateLocker frozen(this);
    FitIonPane();
    Layout();
    if (GetParent())
        GetParent()->Layout();
    event.Skip();
}
