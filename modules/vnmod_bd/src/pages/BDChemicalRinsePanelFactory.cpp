/*
 * Creates the conditioning and regeneration panels by tying captions, the project's list of
 * chemicals and the detail keys together. MakePanel picks the maker from the kind. The panels are
 * created with new under the given parent window, which destroys them along with itself as usual
 * in wxWidgets.
 */
#include "BDChemicalRinsePanelFactory.h"
#include "BDChemicalRinsePanelFullInput.h"
#include "BDChemicalRinsePanelOrganicsInput.h"

#include <vndb/MasterDatabase.h>

namespace bd
{

namespace
{
// The key of a per-dilution detail: no digit for dilution 1 and for any number but 2 and 3.
wxString DilutionKey(const char* base, int dilution)
{
    // "step/konz.a" becomes "step/konz.a2" for dilution 2 and stays as it is for dilution 1.
    return dilution == 2 || dilution == 3 ? wxString::Format("%s%d", base, dilution) : wxString(base);
}

} // namespace

BDChemicalRinsePanel* BDChemicalRinsePanelFactory::MakePanel(int kind, int dilution, BDProject* project,
                                                             wxWindow* parent, bool enabled)
{
    // The dilution matters to the full regeneration panel alone; the other kinds ignore it.
    switch (kind)
    {
    case RINSE_CONDITIONING:
        return MakeConditioningPanel(project, parent, enabled);
    case RINSE_REGENERATION_FULL:
        return MakeRegenerationPanelFullMode(project, dilution, parent, enabled);
    case RINSE_REGENERATION_ORGANICS:
        return MakeRegenerationPanelOrganicsMode(project, parent, enabled);
    // An unknown kind gives null, so the caller has to check before using the panel.
    default:
        return nullptr;
    }
}

BDChemicalRinsePanel* BDChemicalRinsePanelFactory::MakeConditioningPanel(BDProject* project, wxWindow* parent,
                                                                         bool enabled)
{
    // wxTRANSLATE only marks a text for the catalogue and leaves it untranslated here. Passing 1
    // as the dilution keeps every line editable.
    return new BDChemicalRinsePanelFullInput(
        project, parent, wxID_ANY, wxTRANSLATE("Conditioning parameters"), wxTRANSLATE("Conditioner"),
        wxTRANSLATE("Specific consumption"), wxTRANSLATE("Concentration as applied"),
        wxTRANSLATE("Concentration as supplied"), wxTRANSLATE("Temperature (Conditioner)"), "step/cond.chemical",
        "step/cond.consumption", "step/cond.consumption.unit", "step/cond.konz.a", "step/cond.konz.d",
        "step/cond.temp", project->GetConditioners(), 1, enabled);
}

BDChemicalRinsePanel* BDChemicalRinsePanelFactory::MakeRegenerationPanelFullMode(BDProject* project, int dilution,
                                                                                 wxWindow* parent, bool enabled)
{
    // Only the applied concentration has a key per dilution. The other lines of all dilutions show
    // the same details, which is why just dilution 1 may edit them.
    return new BDChemicalRinsePanelFullInput(
        project, parent, wxID_ANY, wxTRANSLATE("Regeneration parameters"), wxTRANSLATE("Regenerant"),
        wxTRANSLATE("Specific consumption"), wxTRANSLATE("Concentration as applied"),
        wxTRANSLATE("Concentration as supplied"), wxTRANSLATE("Temperature (Regenerant)"), "step/rm", "step/rmb",
        "step/rmb.unit", DilutionKey("step/konz.a", dilution), "step/konz.d", "step/reg.temp",
        project->GetRegenerants(), dilution, enabled);
}

BDChemicalRinsePanel* BDChemicalRinsePanelFactory::MakeRegenerationPanelOrganicsMode(BDProject* project,
                                                                                     wxWindow* parent, bool enabled)
{
    // Captures nothing, so the panel can keep it and look up the concentrations for whichever
    // regenerant is chosen.
    auto source = [](const wxString& regenerant) {
        return MasterDatabase::GetMixedChemicalConcentrations("BD", regenerant.utf8_string());
    };
    // A mixture has one detail for its concentrations and no supplied concentration, as it comes
    // ready-made.
    return new BDChemicalRinsePanelOrganicsInput(
        project, parent, wxID_ANY, wxTRANSLATE("Regeneration parameters"), wxTRANSLATE("Regenerant"),
        wxTRANSLATE("Specific consumption"), wxTRANSLATE("Concentration as applied"),
        wxTRANSLATE("Temperature (Regenerant)"), "step/rm", "step/rmb", "step/rmb.unit", "step/mixedregconc",
        "step/reg.temp", project->GetRegenerants(), source, enabled);
}

} // namespace bd
