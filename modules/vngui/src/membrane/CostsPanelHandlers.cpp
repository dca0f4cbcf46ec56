// What the cost pages do on Enter, on a restore button and on the report switch: take the fields
// into the project, recalculate the costs and show them again.
#include <vngui/membrane/CostsPanelBase.h>

#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/FieldText.h>
#include <vnproject/DetailData.h>
#include <vnproject/Project.h>

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/textctrl.h>

void CostsPanelBase::Recalculate(bool changed)
{
    // A field that loses the focus commits itself, also right after saving: only a real change
    // may mark the project modified again. The project window learns of it before the costs are
    // worked out, so that a calculation that fails does not hide the change from it.
    if (changed)
        m_notification.Send(vtCHANGE_EVENT, -1, 0, wxString());
    m_project->CalculateCost();
    UpdateUnits(true);
}

bool CostsPanelBase::Commit()
{
    TransferDataFromWindow();
    bool reported = false;
    const bool changed = TransferDetail::TransferFromWindow(m_transfers, m_project->GetUnitSystemDisplay(), reported,
                                                            Rate());
    bool named = false;
    if (m_extraName && !m_layout.chemicalNamesBound) {
        DetailData& extra = Detail("cost/pre.chemical.extra");
        named = extra.GetStringValue() != m_extraName->GetValue();
        if (named)
            extra.SetValue(m_extraName->GetValue());
        m_extraName->DiscardEdits();
    }
    // Nothing taken leaves the mark of an earlier edit that is not saved yet.
    if (changed || named)
        m_project->SetChanged(true);
    if (reported) {
        if (m_project->GetStatus() > 5)
            m_project->SetStatus(5);
        ResetCostMessages();
    }
    return changed || named;
}

void CostsPanelBase::OnTextEnter(wxCommandEvent& event)
{
    gui_utils::GuardHandler("cost page field", [&] {
        if (auto* field = dynamic_cast<wxTextCtrl*>(event.GetEventObject());
            field && !field_text::IsNumberText(field->GetValue())) {
            wxLogError("%s", wxGetTranslation("Please enter a number."));
            TransferDetailsToWindow();
            return;
        }
        Recalculate(Commit());
    });
}

void CostsPanelBase::RestoreBlock(Block block)
{
    gui_utils::GuardHandler("cost page defaults", [&] {
        switch (block) {
        case Block::Reference:
            SetReferenceSystemDefaults();
            break;
        case Block::Projection:
            SetCostProjectionDefaults();
            break;
        case Block::Capital:
            SetCostDefaultsCapital();
            break;
        case Block::Operating:
            if (m_layout.operatingRestoresAll) {
                SetReferenceSystemDefaults();
                SetCostProjectionDefaults();
                SetCostDefaultsCapital();
            }
            SetOperatingCostDefaults();
            break;
        case Block::PreTreatment:
            SetPreTreatmentDefaults();
            break;
        case Block::PostTreatment:
            SetPostTreatmentDefaults();
            break;
        }
        m_project->SetChanged(true);
        Recalculate(true);
    });
}

void CostsPanelBase::ChangeNotification()
{
    m_project->SetChanged(true);
    m_notification.Send(vtCHANGE_EVENT, -1, 0, wxString());
}

void CostsPanelBase::OnIncludeInReportClick(wxCommandEvent& event)
{
    gui_utils::GuardHandler("cost page report switch", [&] {
        // Whether the study is printed changes no cost: nothing is recalculated, and the project
        // window, which the notification reaches, marks the project modified.
        Detail("cost/used").SetValue(event.IsChecked());
        m_notification.Send(vtCHANGE_EVENT, -1, 0, wxString());
    });
}
