/*
 * Sets up the common vessel dialog for one stage and keeps the nominal specifications of each
 * element group as a text with a flag. The constructor fills a Kind and hands it to Build. The two
 * overrides work on the row of the group they are given and keep its edit marker in line with
 * specialForm.
 */
#include "VOZIVesselConfiguration.h"

#include <vngui/app/HandlerGuard.h>
#include <vngui/membrane/NominalElementSpecifications.h>
#include <vnproject/Project.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(VOZIVesselConfiguration, wxDialog);

VOZIVesselConfiguration::VOZIVesselConfiguration(Project* project, const std::string& moduleType, int pass, int stage,
                                                 long maxElements, wxWindow* parent, bool editNominal)
{
    Kind kind;
    kind.moduleType = moduleType;
    // Never below one position: a maxElements of 0 gives 1, and the limit note then names 1 as
    // well.
    kind.vesselSize = std::max(1L, maxElements);
    kind.limitNote =
        wxString::Format(wxGetTranslation(wxString::FromUTF8("The total number of elements can't exceed %ld!")),
                         kind.vesselSize);
    kind.cancellable = true;
    kind.nominal = editNominal;
    kind.themedTypeBorder = true;
    // Only the title row's label is bold.
    kind.boldGroupHeadings = false;
    // As the design page's element list: the shown element is found whatever its letter case.
    kind.caseBlindElementSearch = true;
    Build(project, kind, pass, stage, parent);
}

void VOZIVesselConfiguration::EditNominalSpecifications(int group)
{
    Row& row = RowOf(group);
    VOZINominalElementSpecifications dialog(row.typeValue,
                                            row.specialForm > 0 ? wxString::FromUTF8(row.specialData) : wxString(),
                                            GetProject().GetUnitSystemDisplay(), this, 10000,
                                            wxGetTranslation(wxString("Nominal element specifications")),
                                            wxDefaultPosition, wxSize(400, 300),
                                            wxCAPTION | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    // Only wxID_APPLY stores anything; closing the dialog otherwise leaves the row as it was.
    // Applying an empty text sets specialForm back to 0, so the group counts as unmodified again.
    if (gui_utils::ShowModal(dialog) == wxID_APPLY) {
        row.specialData = dialog.GetModification().utf8_string();
        row.specialForm = row.specialData.empty() ? 0 : 1;
    }
    SetEditMarker(row.specialForm > 0, group);
}

void VOZIVesselConfiguration::ElementTypeChanged(int group)
{
    Row& row = RowOf(group);
    if (row.specialForm <= 0)
        return;
    row.specialForm = 0;
    row.specialData.clear();
    SetEditMarker(false, group);
}
