/*
 * Builds and fills the parameter rows for a project fed with organics, where a single regenerant
 * block is shown. The base class supplies the grid and the rows bound to plain details. The
 * applied concentration is a field made by hand instead, because its text is looked up in the
 * master database from the module type and a project detail. That text is written on preparation
 * and again after each transfer of details to the windows.
 */
#include "BDRegenerationParametersSubpanelOrganics.h"

#include <vndb/MasterDatabase.h>

#include <wx/textctrl.h>

namespace bd
{

BDRegenerationParametersSubpanelOrganics::BDRegenerationParametersSubpanelOrganics(BDProject* project,
                                                                                   wxWindow* parent)
    : BDRegenerationParametersSubpanel(project, parent)
{
    // An organics feed is regenerated with one mixed regenerant, whatever the dilution count.
    SetRegenerationBlockCount(1);
    // Virtual calls reach the overrides here only from this constructor's body on, and the block
    // count has to be set by then.
    Create();
}

void BDRegenerationParametersSubpanelOrganics::DoUpdateProjectStatus() { GetProject()->SetStatus(4); }

void BDRegenerationParametersSubpanelOrganics::DoCreateRegenerantRows()
{
    AddChemicalRow(wxTRANSLATE("Regenerant"), "step/rm");
    AddParameterRow(wxTRANSLATE("Specific consumption"), "step/rmb");
}

void BDRegenerationParametersSubpanelOrganics::DoCreateDilutionRows()
{
    // The applied concentration is the mixed regenerant's, a label of the catalogue.
    AddRowLabel(wxTRANSLATE("Concentration as applied"));
    AddUnitCell("-");
    m_mixedConcentration =
        new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, kValueStyle);
    m_mixedConcentration->SetName("step/mixedregconc");
    GetGrid()->Add(m_mixedConcentration);
    AddStretchCells(1);
    AddParameterRow(wxTRANSLATE("Amount"), "step/reg.rb", 4);
    AddParameterRow(wxTRANSLATE("Volume as applied"), "step/vol.reg.a");
}

void BDRegenerationParametersSubpanelOrganics::DoPrepare() { ShowMixedConcentration(); }

void BDRegenerationParametersSubpanelOrganics::DoTransferDetailsToWindows()
{
    BDRegenerationParametersSubpanel::DoTransferDetailsToWindows();
    ShowMixedConcentration();
}

void BDRegenerationParametersSubpanelOrganics::ShowMixedConcentration()
{
    // There is no field until the rows are built. ChangeValue, unlike SetValue, sends no text
    // event.
    if (m_mixedConcentration)
        m_mixedConcentration->ChangeValue(wxString::FromUTF8(MasterDatabase::GetMixedChemicalConcentrationLabel(
            ProjectAs<BDProject>()->GetModuleType(), ProjectAs<BDProject>()->GetText("step/mixedregconc", 1).ToStdString())));
}

} // namespace bd
