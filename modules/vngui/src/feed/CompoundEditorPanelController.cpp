/*
 * Links a Compound held elsewhere with the editor panel through a working copy, m_copy. An update
 * reads the panel into the copy and shows the copy again, so values the user cannot edit are
 * refreshed too. Saving does the same and also writes the copy over the original, the one place
 * where the original changes.
 */
#include <vngui/feed/CompoundEditorPanelController.h>

#include <vngui/app/HandlerGuard.h>
#include <vngui/feed/CompoundEditorPanel.h>
#include <vngui/panels/AnalysisPageSupport.h>

using analysis_pages::Tr;

// The compound must not be null, as it is copied at once. The pointers are kept, so the compound
// and the panel have to stay alive while events can arrive.
CompoundEditorPanelController::CompoundEditorPanelController(Compound* compound, CompoundEditorPanel* panel)
    : m_compound(compound), m_copy(*compound), m_panel(panel)
{
    m_panel->Bind(vtCOMPOUNDEDITORUPDATE_EVENT, &CompoundEditorPanelController::OnUpdate, this);
    m_panel->Bind(vtCOMPOUNDEDITORSAVE_EVENT, &CompoundEditorPanelController::OnSave, this);
    m_panel->Bind(vtCOMPOUNDEDITORCLEAR_EVENT, &CompoundEditorPanelController::OnClear, this);
    UpdatePanel();
}

// The panel must still exist here. Without unbinding, an event still in its queue would call a
// destroyed controller.
CompoundEditorPanelController::~CompoundEditorPanelController()
{
    m_panel->Unbind(vtCOMPOUNDEDITORUPDATE_EVENT, &CompoundEditorPanelController::OnUpdate, this);
    m_panel->Unbind(vtCOMPOUNDEDITORSAVE_EVENT, &CompoundEditorPanelController::OnSave, this);
    m_panel->Unbind(vtCOMPOUNDEDITORCLEAR_EVENT, &CompoundEditorPanelController::OnClear, this);
}

// Clearing m_saved makes UpdatePanel enable the Save button. Showing the copy again also replaces
// a refused formula with the one that was kept.
void CompoundEditorPanelController::OnUpdate(wxCommandEvent&)
{
    gui_utils::GuardHandler("CompoundEditorPanelController::OnUpdate", [&] {
        m_saved = false;
        ReadFromPanel();
        UpdatePanel();
    });
}

void CompoundEditorPanelController::OnSave(wxCommandEvent&)
{
    gui_utils::GuardHandler("CompoundEditorPanelController::OnSave", [&] {
        m_saved = true;
        ReadFromPanel();
        *m_compound = m_copy;
        UpdatePanel();
    });
}

// Empties the working copy only; the original keeps its content until a later save. With m_saved
// true the Save button is off until the next edit.
void CompoundEditorPanelController::OnClear(wxCommandEvent&)
{
    gui_utils::GuardHandler("CompoundEditorPanelController::OnClear", [&] {
        m_saved = true;
        m_copy.Clear();
        UpdatePanel();
    });
}

// Only the formula can be refused; the other fields are taken over even then. An empty formula, or
// a copy without a parser, skips the check and goes straight to SetFormula.
void CompoundEditorPanelController::ReadFromPanel()
{
    const CompoundEditorPanel::Data data = m_panel->GetData();
    const std::string formula = data.formula.utf8_string();
    // A formula that cannot be read is refused with the reason; the compound keeps the formula
    // it had, so that a typing error never silently empties it.
    const std::string problem =
        formula.empty() || !m_copy.GetParser() ? std::string() : m_copy.GetParser()->Explain(formula);
    if (problem.empty())
        m_copy.SetFormula(formula);
    else
        gui_utils::ShowMessage(wxString::Format(Tr("The formula \"%s\" cannot be read: %s"), data.formula,
                                                wxGetTranslation(wxString::FromUTF8(problem))),
                               Tr("Compound editor"), wxOK | wxICON_ERROR, m_panel);
    m_copy.SetPKa(data.pKa);
    // The panel limits this field to 0 to 999999, which fits an int.
    m_copy.valency = static_cast<int>(data.valency);
    m_copy.name = data.name.utf8_string();
    m_copy.SetConjugate(data.conjugate);
    m_copy.ionicCharge = data.ionicCharge;
    m_copy.oxidationNrCommon = static_cast<int>(data.oxidationNumber);
    m_copy.category = data.category.utf8_string();
}

// Builds the whole record anew from the copy. Ka, pKb, Kb, the molar weight, the base element
// values and the elements go this way only; ReadFromPanel does not take them back.
void CompoundEditorPanelController::UpdatePanel()
{
    CompoundEditorPanel::Data d;
    d.name = wxString::FromUTF8(m_copy.name);
    d.formula = wxString::FromUTF8(m_copy.formula);
    d.oxidationNumber = m_copy.oxidationNrCommon;
    d.valency = m_copy.valency;
    d.pKa = m_copy.pKa;
    d.ka = m_copy.ka;
    d.pKb = m_copy.pKb;
    d.kb = m_copy.kb;
    d.conjugate = m_copy.conjugate;
    d.ionicCharge = m_copy.ionicCharge;
    d.molarWeight = m_copy.molarWeight;
    d.baseElementFraction = m_copy.baseElementFraction;
    d.baseElementOxidationNumbers = wxString::FromUTF8(m_copy.baseElementOxidationNumbers);
    d.category = wxString::FromUTF8(m_copy.category);
    d.elements = m_copy.elements;
    d.saved = m_saved;
    m_panel->SetData(d);
}
