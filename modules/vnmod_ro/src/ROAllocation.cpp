#include <vnmod_ro/ROProject.h>

#include "RODetailHelpers.h"

namespace {

// Module and group names of the attribute groups, converted once (the tree loads some 400 groups).
const wxString& Name(const char* text)
{
    return ROProject::DetailName(text);
}

void AllocatePassTree(PassData& pass, bool setElementCounts, long stageCount, long elementCount)
{
    pass.GetDetails().LoadGroup(Name("RO"), Name("pass"));
    for (long k = 0; k <= 5; ++k)
        pass.InsertStream(k)->GetDetails().LoadGroup(Name("RO"), Name("stream"));
    for (long s = 1; s <= 4; ++s) {
        StageData* stage = pass.InsertStage(s);
        stage->GetDetails().LoadGroup(Name("RO"), Name("stage"));
        if (setElementCounts || s > stageCount) {
            if (DetailData* d = stage->GetDetails().TryGetDetail("stage/element.count"))
                ro_detail::SetNumber(*d, static_cast<double>(elementCount));
        }
        for (long k = 2; k <= 4; ++k)
            stage->InsertStream(k)->GetDetails().LoadGroup(Name("RO"), Name("stream"));
        for (long e = 1; e <= 10; ++e) {
            ElementData* element = stage->InsertElement(e);
            element->GetDetails().LoadGroup(Name("RO"), Name("element"));
            for (long k = 2; k <= 4; ++k)
                element->InsertStream(k)->GetDetails().LoadGroup(Name("RO"), Name("stream"));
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
        if (newProject || n > feeds)
            InitializeLiquid(liquid);
    }
    LiquidData* product = data->InsertLiquid(20);
    product->GetDetails().LoadGroup(Name("BASE"), Name("liquid"));
    if (newProject)
        InitializeLiquid(product);

    for (long p = 1; p <= 2; ++p) {
        PassData* pass = data->InsertPass(p);
        pass->GetDetails().LoadGroup(Name("RO"), Name("pass"));
        long stages = stageInit;
        if (!newProject && p <= passes) {
            stages = GetLong("pass/stage.count", static_cast<int>(p));
        } else {
            ro_detail::SetNumber(Detail("pass/stage.count", static_cast<int>(p)), static_cast<double>(stageInit));
        }
        AllocatePassTree(*pass, newProject, stages, elementInit);
    }

    for (long t = -2; t <= treatments; ++t) {
        TreatmentData* treatment = data->InsertTreatment(t);
        treatment->GetDetails().LoadGroup(Name("RO"), Name("treat"));
        treatment->GetDetails().LoadGroup(Name("RO"), Name("stream"));
    }
}

std::unique_ptr<ROProjectData> ROProject::AllocateDesign() const
{
    auto design = std::make_unique<ROProjectData>(GetLogger());
    design->GetDetails().LoadGroup(Name("RO"), Name("project"));
    design->GetDetails().LoadGroup(Name("RO"), Name("arrangement"));
    for (long p = 1; p <= 2; ++p) {
        PassData* pass = design->InsertPass(p);
        pass->GetDetails().LoadGroup(Name("RO"), Name("pass"));
        for (long k = 0; k <= 5; ++k)
            pass->InsertStream(k)->GetDetails().LoadGroup(Name("RO"), Name("stream"));
        for (long s = 1; s <= 4; ++s) {
            StageData* stage = pass->InsertStage(s);
            stage->GetDetails().LoadGroup(Name("RO"), Name("stage"));
            for (long k = 2; k <= 4; ++k)
                stage->InsertStream(k)->GetDetails().LoadGroup(Name("RO"), Name("stream"));
            for (long e = 1; e <= 10; ++e) {
                ElementData* element = stage->InsertElement(e);
                element->GetDetails().LoadGroup(Name("RO"), Name("element"));
                for (long k = 2; k <= 4; ++k)
                    element->InsertStream(k)->GetDetails().LoadGroup(Name("RO"), Name("stream"));
            }
        }
    }
    return design;
}
