/*
 * Builds the data tree that the reverse-osmosis design works on, at full size whatever the project
 * uses: two passes of four stages with ten elements per stage, and their streams.
 * AllocateArrangement fills the project's own tree, setting start values for a new project and
 * keeping the stored ones of a loaded project. AllocateDesign makes a separate tree with loaded
 * groups and leaves the values as loaded. Both hand one GroupLoader through the nested loops, so a
 * group repeated over hundreds of nodes is loaded once per allocation.
 */
#include <vnmod_ro/ROProject.h>

#include "RODetailHelpers.h"

#include <map>
#include <memory>
#include <string>

namespace {

// Module and group names of the attribute groups, converted once (the tree loads some 400 groups).
const wxString& Name(const char* text)
{
    return ROProject::DetailName(text);
}

// The groups of the reverse-osmosis tree as one allocation loads them: an empty list becomes a
// shared copy of the group loaded once (what loading the group into it gives; most of a tree's
// lists are never read), a list that holds details already loads the group itself and keeps their
// values.
class GroupLoader
{
public:
    void Load(DetailList& list, const char* group)
    {
        // Sharing a copy would replace what the list holds, so the short cut is for empty lists; a
        // filled list takes the slower path.
        if (!list.IsEmpty()) {
            list.LoadGroup(Name("RO"), Name(group));
            return;
        }
        auto it = m_groups.find(group);
        if (it == m_groups.end()) {
            // The first list that asks for a group lends its logger to the shared one. The map
            // holds it as const, since later lists of this allocation start from the same content.
            auto loaded = std::make_shared<DetailList>(list.GetLogger());
            loaded->LoadGroup(Name("RO"), Name(group));
            it = m_groups.emplace(group, std::move(loaded)).first;
        }
        list.ShareCopyOf(it->second);
    }

private:
    std::map<std::string, std::shared_ptr<const DetailList>> m_groups;
};

// Stage and element nodes get streams 2 to 4, the pass itself streams 0 to 5. That makes 6 + 4 *
// (1 + 3 + 10 * 4) = 182 lists below one pass, nearly all of them from two groups.
void AllocatePassTree(PassData& pass, bool setElementCounts, long stageCount, long elementCount,
                      GroupLoader& groups)
{
    pass.GetDetails().LoadGroup(Name("RO"), Name("pass"));
    for (long k = 0; k <= 5; ++k)
        groups.Load(pass.InsertStream(k)->GetDetails(), "stream");
    for (long s = 1; s <= 4; ++s) {
        StageData* stage = pass.InsertStage(s);
        groups.Load(stage->GetDetails(), "stage");
        // Stages within stageCount keep their stored element count unless setElementCounts is set.
        // With a stored count of 2, stages 3 and 4 get the default, so that they are usable when a
        // stage is added.
        if (setElementCounts || s > stageCount) {
            if (DetailData* d = stage->GetDetails().TryGetDetail("stage/element.count"))
                ro_detail::SetNumber(*d, static_cast<double>(elementCount));
        }
        for (long k = 2; k <= 4; ++k)
            groups.Load(stage->InsertStream(k)->GetDetails(), "stream");
        for (long e = 1; e <= 10; ++e) {
            ElementData* element = stage->InsertElement(e);
            groups.Load(element->GetDetails(), "element");
            for (long k = 2; k <= 4; ++k)
                groups.Load(element->InsertStream(k)->GetDetails(), "stream");
        }
    }
}

} // namespace

void ROProject::AllocateArrangement(bool newProject)
{
    const long passInit = SettingLong("pass.count.init");
    const long stageInit = SettingLong("stage.count.init");
    const long elementInit = SettingLong("element.count.init");
    ROProjectData* data = GetProjectData();

    long feeds = 1;
    long passes = passInit;
    long treatments = 0;
    // A new project must have its counts written before anything reads them; a loaded one supplies
    // them, and they decide below which nodes keep their values.
    if (newProject) {
        ro_detail::SetNumber(Detail("arrangement/feed.count"), 1.0);
        ro_detail::SetNumber(Detail("arrangement/pass.count"), static_cast<double>(passInit));
    } else {
        feeds = GetLong("arrangement/feed.count");
        passes = GetLong("arrangement/pass.count");
        treatments = GetLong("arrangement/treat.count");
    }

    for (long n = 0; n <= 3; ++n) {
        LiquidData* liquid = data->InsertLiquid(n);
        DetailList& details = liquid->GetDetails();
        details.LoadGroup(Name("BASE"), Name("liquid"));
        details.LoadGroup(Name("RO"), Name("liquid"));
        details.LoadGroup(Name("RO"), Name("scaling"));
        details.LoadGroup(Name("RO"), Name("summary"));
        // In a loaded project with one feed, liquids 0 and 1 keep their values while 2 and 3 are
        // initialized.
        if (newProject || n > feeds)
            InitializeLiquid(liquid);
    }
    LiquidData* product = data->InsertLiquid(20);
    product->GetDetails().LoadGroup(Name("BASE"), Name("liquid"));
    if (newProject)
        InitializeLiquid(product);

    GroupLoader groups;
    for (long p = 1; p <= 2; ++p) {
        PassData* pass = data->InsertPass(p);
        // The pass group has to be there before the stage count is read or written below, which is
        // ahead of the load in AllocatePassTree.
        pass->GetDetails().LoadGroup(Name("RO"), Name("pass"));
        long stages = stageInit;
        if (!newProject && p <= passes) {
            stages = GetLong("pass/stage.count", static_cast<int>(p));
        } else {
            ro_detail::SetNumber(Detail("pass/stage.count", static_cast<int>(p)), static_cast<double>(stageInit));
        }
        AllocatePassTree(*pass, newProject, stages, elementInit, groups);
    }

    // Treatments start at -2, so a new project, where treatments is 0, still gets -2, -1 and 0. A
    // loaded one with 3 treatments gets six nodes.
    for (long t = -2; t <= treatments; ++t) {
        TreatmentData* treatment = data->InsertTreatment(t);
        treatment->GetDetails().LoadGroup(Name("RO"), Name("treat"));
        treatment->GetDetails().LoadGroup(Name("RO"), Name("stream"));
    }
}

std::unique_ptr<ROProjectData> ROProject::AllocateDesign() const
{
    // The caller owns the returned tree; no count or start value is set on it here.
    auto design = std::make_unique<ROProjectData>(GetLogger());
    design->GetDetails().LoadGroup(Name("RO"), Name("project"));
    design->GetDetails().LoadGroup(Name("RO"), Name("arrangement"));
    GroupLoader groups;
    for (long p = 1; p <= 2; ++p) {
        PassData* pass = design->InsertPass(p);
        groups.Load(pass->GetDetails(), "pass");
        for (long k = 0; k <= 5; ++k)
            groups.Load(pass->InsertStream(k)->GetDetails(), "stream");
        for (long s = 1; s <= 4; ++s) {
            StageData* stage = pass->InsertStage(s);
            groups.Load(stage->GetDetails(), "stage");
            for (long k = 2; k <= 4; ++k)
                groups.Load(stage->InsertStream(k)->GetDetails(), "stream");
            for (long e = 1; e <= 10; ++e) {
                ElementData* element = stage->InsertElement(e);
                groups.Load(element->GetDetails(), "element");
                for (long k = 2; k <= 4; ++k)
                    groups.Load(element->InsertStream(k)->GetDetails(), "stream");
            }
        }
    }
    return design;
}
