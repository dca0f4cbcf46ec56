// A layered bed holds both resins in one vessel: the softening step's resin is the second
// component of the dealkalization step's filter. A stored layered project must come back with
// that filter, both resins and the same design.
#include "SdProjectSupport.h"

#include <vnmod_sd/SDDesign.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using iex::sd::SDProject;

TEST(SdLayeredBed, StoredLayeredBedOpensWithItsOneFilterAndTheSameDesign)
{
    auto p = sdproj::NewProject();
    p->Detail("arrangement/ds.type").SetValue(wxString("DS"));
    p->Detail("arrangement/ds.layered.bed").SetValue(true);
    p->AllocateArrangement(true);
    sdproj::ChooseDefaultResins(*p);
    sdproj::EnterFeed(*p, 20.0, 8.0);
    p->CalculateDesign();
    ASSERT_TRUE(p->IsLayered());
    const int second = p->GetStepInfo(2u).componentNo;
    ASSERT_EQ(second, 2);

    // The values a reopened project must show again, each at the place the pages read it.
    struct Shown
    {
        const char* key;
        int step, filter, compartment, component;
    };
    const Shown shown[] = {
        {"compcomp/resin.name", 1, 1, 1, 1},   {"compcomp/resin.name", 2, 1, 1, 2},
        {"compcomp/vol.total", 1, 1, 1, 1},    {"compcomp/vol.total", 2, 1, 1, 2},
        {"compcomp/sf", 2, 1, 1, 2},           {"filter/d", 1, 1, -1, -1},
        {"filter/d", 2, 1, -1, -1},            {"compartment/sh.max", 1, 1, 1, -1},
        {"compartment/sh.inert", 2, 1, 1, -1}, {"step/rb.ges", 2, -1, -1, -1},
    };
    auto value = [](SDProject& project, const Shown& s) -> wxString {
        const DetailData* d = project.FindDetail(s.key, s.step, s.filter, s.compartment, s.component);
        return d ? d->GetValueAsString() : wxString("(missing)");
    };
    std::vector<wxString> before;
    for (const Shown& s : shown)
        before.push_back(value(*p, s));
    // One vessel: the steps read one diameter.
    EXPECT_EQ(p->GetDouble("filter/d", 1, 1), p->GetDouble("filter/d", 2, 1));
    EXPECT_GT(p->GetDouble("compcomp/vol.total", 2, 1, 1, 2), 0.0);
    ASSERT_TRUE(p->Save());

    SDProject reloaded(100, 1, 1, p->GetProjectId(), false, LoggerRef());
    reloaded.GetProjectData()->SetModuleType("SD");
    ASSERT_TRUE(reloaded.Load());
    ASSERT_TRUE(reloaded.IsLayered());
    for (std::size_t i = 0; i < std::size(shown); ++i)
    {
        SCOPED_TRACE(std::string(shown[i].key) + " of step " + std::to_string(shown[i].step));
        EXPECT_EQ(value(reloaded, shown[i]), before[i]);
    }
    reloaded.CalculateDesign();
    for (std::size_t i = 0; i < std::size(shown); ++i)
    {
        SCOPED_TRACE(std::string("recalculated ") + shown[i].key + " of step " + std::to_string(shown[i].step));
        EXPECT_EQ(value(reloaded, shown[i]), before[i]);
    }
}

// The plant and filter pages show the vessel of a layered bed once, in the first step's column:
// what is typed there (diameter, wall, lining, inert layer) is the vessel both resins sit in.
TEST(SdLayeredBed, TheVesselTypedForTheFirstStepHoldsTheSofteningResinToo)
{
    auto p = sdproj::NewProject();
    p->Detail("arrangement/ds.type").SetValue(wxString("DS"));
    p->Detail("arrangement/ds.layered.bed").SetValue(true);
    p->AllocateArrangement(true);
    sdproj::ChooseDefaultResins(*p);
    sdproj::EnterFeed(*p, 20.0, 8.0);
    p->CalculateDesign();
    p->Detail("filter/d.init", 1, 1).SetValue(1600.0);
    p->Detail("filter/ds", 1, 1).SetValue(12.0);
    p->Detail("filter/ds.gum", 1, 1).SetValue(4.0);
    p->Detail("compartment/sh.inert", 1, 1, 1).SetValue(300.0);
    p->CalculateDesign();
    struct Row
    {
        const char* key;
        int compartment;
        double typed;
    };
    const Row rows[] = {{"filter/d", -1, 1600.0},
                        {"filter/ds", -1, 12.0},
                        {"filter/ds.gum", -1, 4.0},
                        {"compartment/sh.inert", 1, 300.0}};
    for (const Row& r : rows)
        for (const int step : {1, 2})
        {
            SCOPED_TRACE(std::string(r.key) + " of step " + std::to_string(step));
            EXPECT_DOUBLE_EQ(p->GetDouble(r.key, step, 1, r.compartment), r.typed);
        }
    EXPECT_GT(p->GetDouble("compcomp/vol.total", 2, 1, 1, 2), 0.0);
}

} // namespace
