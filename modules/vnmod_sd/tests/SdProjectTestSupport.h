// What the softening project's tests share: an arrangement set up with the default resins, its
// messages read by id, and the waters and cases the message checks are run on.
#pragma once

#include "SdProjectSupport.h"
#include <WaterCostChecks.h>

#include <vnmod_sd/SDDesign.h>
#include <vnmod_sd/SDModule.h>

#include <vnproject/ProjectFactory.h>
#include <vnproject/groups/DetailUtility.h>

#include <vncommon/BedExpansionDesktopFactory.h>
#include <vncommon/report/BedExpansionI.h>
#include <vncore/IonTable.h>
#include <vncore/Temperature.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vnproject/DetailReplaceMapping.h>

#include <wx/log.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <limits>

namespace
{

using iex::sd::SDProject;

inline void Arrange(SDProject& p, const char* kind, bool layered = false, bool decarbonator = false,
                    bool downstream = false)
{
    p.Detail("arrangement/ds.type").SetValue(wxString(kind));
    p.Detail("arrangement/ds.layered.bed").SetValue(layered);
    p.Detail("arrangement/ds.use.decarbonator").SetValue(decarbonator);
    p.Detail("arrangement/ds.downstream.decarb").SetValue(downstream);
    p.AllocateArrangement(true);
    // The new line's steps hold no resin until the engineer picks them.
    sdproj::ChooseDefaultResins(p);
}

inline bool MessageActive(const SDProject& p, int id)
{
    for (const std::string& text : p.GetActiveMessagesFromGroup(SDG_REGENERATION_SEQUENCE))
        if (text == (id == SDM_REGENERATION_15 ? "Regeneration: The contact time of the acid/caustic is too short."
                                               : "Regeneration: The contact time of the acid is too long."))
            return true;
    return false;
}

inline void SetIon(SDProject& p, const char* ion, double meql)
{
    const double mgl = IonTable::Instance().MeqlToMgl(meql, ion);
    p.FindLiquidDetail(wxString("liquid/") + ion + ".orig", 1)->SetValue(mgl);
    p.FindLiquidDetail(wxString("liquid/") + ion + ".unit", 1)->SetValue(wxString("mg/l"));
    p.FindLiquidDetail(wxString("liquid/") + ion + ".mgl", 1)->SetValue(mgl);
    p.FindLiquidDetail(wxString("liquid/") + ion + ".meql", 1)->SetValue(meql);
}

inline void SetRunTime(SDProject& p, double hours)
{
    p.Detail("project/lz").SetValue(hours);
    p.Detail("project/lz").SetChanged(true);
}

inline bool Lists(const SDProject& p, int group, const std::string& text)
{
    const auto texts = p.GetActiveMessagesFromGroup(group);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// One message of the project's checks: what raises it in a plain softener and what takes it
// back, the text it shows and the pages (groups) that list it.
struct MessageCase
{
    int id;
    std::vector<int> groups;
    const char* text;
    std::function<void(SDProject&)> raise;
    std::function<void(SDProject&)> undo;
    bool analysis; // also judged by the analysis check alone, without a design
};

} // namespace
