// The design an ion-exchange plant keeps after an Enter on its water analysis page: made for the
// water as stored, with the carbon dioxide calculated from pH and hydrogen carbonate.
#pragma once

#include "pagesupport/PageScenario.h"

#include <vnproject/Project.h>
#include <vnproject/DetailData.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pagetest {

// The resin figures a design writes for every step, filter, compartment and component the
// project holds: volume, operating capacity and ionic load per cycle. Later pages and the
// printout show them.
inline std::vector<std::pair<std::string, double>> ResinFigures(const Project& project)
{
    std::vector<std::pair<std::string, double>> figures;
    for (const char* key : {"compcomp/vol", "compcomp/nk", "compcomp/ik"})
        for (int step = 1; step <= 4; ++step)
            for (int filter = 1; filter <= 2; ++filter)
                for (int compartment = 1; compartment <= 2; ++compartment)
                    for (int component = 1; component <= 2; ++component)
                    {
                        // A place beyond the plant's arrangement is not held (or not found at all).
                        const DetailData* d = nullptr;
                        try {
                            d = project.FindDetail(key, step, filter, compartment, component);
                        } catch (const std::out_of_range&) {
                        }
                        if (d)
                            figures.emplace_back(std::string(key) + " " + std::to_string(step) + "/" +
                                                     std::to_string(filter) + "/" + std::to_string(compartment) +
                                                     "/" + std::to_string(component),
                                                 d->GetDoubleValue());
                    }
    return figures;
}

// On the shown water analysis page of a designed project: "Calculate CO2" ticked, the pH typed
// with an Enter, then `designMoment` (the page's own moment a design follows, nothing where the
// Enter designs). The resin figures the project then keeps are those of a design made afresh
// from the stored water, and that water holds its calculated carbon dioxide.
inline void ExpectDesignAfterPhEnterIsTheStoredWaters(PageScenario& scenario, double ph,
                                                      const std::function<void()>& designMoment)
{
    wxWindow* page = scenario.CurrentPage();
    ASSERT_NE(page, nullptr);
    wxWindow* calculate = FindById(page, 11226);
    ASSERT_NE(calculate, nullptr);
    SetChecked(calculate, true);
    Idle();
    Project* project = scenario.ModuleProject();
    ASSERT_NE(project, nullptr);
    const DetailData* calculated = project->FindLiquidDetail("liquid/calculate.co2", 1);
    ASSERT_NE(calculated, nullptr);
    ASSERT_TRUE(calculated->GetBoolValue());
    wxWindow* phField = FindById(page, 11222);
    ASSERT_NE(phField, nullptr);
    TypeAndEnter(phField, wxString::FromCDouble(ph));
    Idle();
    if (designMoment)
        designMoment();
    Idle();
    const DetailData* co2 = project->FindLiquidDetail("liquid/co2.meql", 1);
    ASSERT_NE(co2, nullptr);
    const double storedCo2 = co2->GetDoubleValue();
    EXPECT_GT(storedCo2, 0.0);

    const auto kept = ResinFigures(*project);
    ASSERT_FALSE(kept.empty());
    ASSERT_TRUE(std::any_of(kept.begin(), kept.end(), [](const auto& f) { return f.second > 0.0; }));
    project->CalculateFeed();
    project->CalculateDesign();
    EXPECT_NEAR(co2->GetDoubleValue(), storedCo2, 1e-12 * std::max(1.0, storedCo2));
    const auto fresh = ResinFigures(*project);
    ASSERT_EQ(fresh.size(), kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i)
        EXPECT_NEAR(kept[i].second, fresh[i].second, 1e-9 * std::max(1.0, std::fabs(fresh[i].second)))
            << kept[i].first;
}

// The whole check on an opened sample: every page of the tree shown once (so each has made its
// first design), then for two pH values the Enter on the water analysis page leaves the design
// of the stored water, and no handler failed on the way.
inline void ExpectEveryPhEnterLeavesTheStoredWatersDesign(PageScenario& scenario, const std::vector<wxString>& pages,
                                                          const std::function<void()>& designMoment)
{
    for (const wxString& page : pages)
        ASSERT_NE(scenario.ChoosePage(page), nullptr) << page.utf8_string();
    for (double ph : {7.4, 6.9})
    {
        SCOPED_TRACE(ph);
        ASSERT_NE(scenario.ChoosePage("Water analysis"), nullptr);
        ExpectDesignAfterPhEnterIsTheStoredWaters(scenario, ph, designMoment);
    }
    for (const auto& e : Record().handlerErrors)
        ADD_FAILURE() << e;
}

} // namespace pagetest
