/*
 * Configures the common vessel dialog for the RO module and links its element groups to the
 * element details of the project. Positions count from 1 through the groups in row order, so a
 * group's place follows from the counts of the rows before it. Both overrides rely on this rule,
 * one to find the group of a position, the other to find the positions of a group.
 */
#include "ROVesselConfiguration.h"

#include "ROElementEditor.h"
#include "ROPageSupport.h"

#include <vnmod_ro/ROLiquids.h>
#include <vnmod_ro/ROProject.h>

#include <vnproject/DetailData.h>
#include <vnproject/Settings.h>

#include <wx/combo.h>

#include <algorithm>

using namespace ropages;

wxIMPLEMENT_DYNAMIC_CLASS(VesselConfiguration, wxDialog);

VesselConfiguration::VesselConfiguration(ROProject* project, int pass, int stage, wxWindow* parent)
    : m_roProject(project)
{
    Kind kind;
    kind.moduleType = "RO";
    kind.vesselSize = kMaxElements;
    kind.limitNote = Tr("The total number of elements can't exceed 10!");
    kind.boldGroupHeadings = false; // only the title row is bold
    // Runs in this constructor's body because virtual calls reach this class's overrides only from
    // here on; m_roProject, which they dereference, is already set.
    Build(project, kind, pass, stage, parent);
}

bool VesselConfiguration::HasLargeDiameter(const wxString& elementType)
{
    return VesselConfigurationDialog::HasLargeDiameter("RO", elementType);
}

void VesselConfiguration::MarkEditedGroups()
{
    ROProject& p = *m_roProject;
    const long positions =
        std::min(PassDetail(p, "stage/element.count", GetPass(), GetStage()).GetLongValue(), kMaxElements);
    for (long position = 1; position <= positions; ++position) {
        const DetailData* edited = p.FindDetail("element/edited", GetPass(), GetStage(), static_cast<int>(position));
        if (!edited || !edited->GetBoolValue())
            continue;
        long end = 0;
        // Finds the first group whose running end reaches the position: with counts 3 and 2,
        // position 4 passes end 3 and falls within end 5, so group 1 is marked. A position beyond
        // all groups marks none.
        for (int g = 0; g < kMaxGroups; ++g) {
            end += RowOf(g).countValue;
            if (position <= end) {
                SetEditMarker(true, g);
                break;
            }
        }
    }
}

void VesselConfiguration::EditNominalSpecifications(int group)
{
    ROProject& p = *m_roProject;
    const int pass = GetPass();
    const int stage = GetStage();
    const Row& row = RowOf(group);
    long first = 1;
    for (int g = 0; g < group; ++g)
        first += RowOf(g).countValue;
    const std::string type = row.type->GetValue().utf8_string();
    ROElementSpecification element;
    element.modelName = type;
    // The first position speaks for the whole group: its specification is edited and then written
    // to the others, replacing any differences between them.
    p.GetElementSpecification(element, pass, stage, first);
    ROElementSpecification base;
    base.modelName = type;
    p.GetElementSpecificationFromMasterData(base, pass, stage, first);
    ROElementEditor editor(p.GetUnitSystemDisplay(), this, 10000, Tr("Nominal element specifications"), wxDefaultPosition,
                           wxSize(400, 300), wxCAPTION | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    // Any result but Apply leaves before the first write, so the details and the marker stay as
    // they were.
    if (editor.EditSpecification(element, base) != wxID_APPLY)
        return;
    // The positions of the group carry its own age and the flow limits of its element type.
    const std::string water = PassDetail(p, "pass/water.type", pass).GetStdStringValue();
    ElementFlowLimits(type, water, element.feedFlowMax, element.concentrateFlowMin);
    element.membraneAge = row.ageValue;
    // After a group of 8, a group of 4 starts at 9 and is cut from 12 to 10. A count of 0 puts
    // last below first, so nothing is saved.
    const long last = std::min(first + row.countValue - 1, kMaxElements);
    for (long position = first; position <= last; ++position)
        SaveElementConfigToDetails(p, element, pass, stage, static_cast<int>(position));
    SetEditMarker(element.edited, group);
    p.SetChanged(true);
    p.SetStatus(2);
}
