#include "BDRegenerationParametersSubpanelFullInput.h"

namespace bd
{

namespace
{

// The key of a per-dilution detail: no digit for dilution 1 and for any number but 2 and 3.
wxString DilutionKey(const char* base, int dilution)
{
    return dilution == 2 || dilution == 3 ? wxString::Format("%s%d", base, dilution) : wxString(base);
}

} // namespace

BDRegenerationParametersSubpanelFullInput::BDRegenerationParametersSubpanelFullInput(BDProject* project,
                                                                                     wxWindow* parent)
    : BDRegenerationParametersSubpanel(project, parent)
{
    Create();
}

void BDRegenerationParametersSubpanelFullInput::DoUpdateProjectStatus() { GetProject()->SetStatus(4); }

// The regenerant rows belong to the first dilution: without any there is nothing to show.
void BDRegenerationParametersSubpanelFullInput::DoCreateRegenerantRows()
{
    if (GetRegenerationBlockCount() == 0)
        return;
    AddChemicalRow(wxTRANSLATE("Regenerant"), "step/rm");
    AddParameterRow(wxTRANSLATE("Specific consumption"), "step/rmb");
    AddParameterRow(wxTRANSLATE("Concentration as supplied"), "step/konz.d");
}

void BDRegenerationParametersSubpanelFullInput::DoCreateDilutionRows()
{
    const std::size_t count = GetRegenerationBlockCount();
    for (std::size_t n = 1; n <= count; ++n)
    {
        const int dilution = static_cast<int>(n);
        if (count > 1)
            AddDilutionHeader(dilution);
        AddParameterRow(wxTRANSLATE("Concentration as applied"), DilutionKey("step/konz.a", dilution));
        AddParameterRow(wxTRANSLATE("Amount"), DilutionKey("step/reg.rb", dilution));
        AddParameterRow(wxTRANSLATE("Volume as supplied"), DilutionKey("step/vol.reg.d", dilution));
        AddParameterRow(wxTRANSLATE("Volume as applied"), DilutionKey("step/vol.reg.a", dilution));
    }
}

} // namespace bd
