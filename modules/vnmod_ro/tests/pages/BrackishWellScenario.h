#pragma once
// The page scenario the reverse-osmosis result tests start from: a brackish well water of
// 20 m3/h entered on a new project's analysis page, its design page shown.

#include <pagesupport/PageScenario.h>

#include <vngui/controls/VtPanel.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/WaterAnalysisPanel.h>

#include <map>
#include <string>

namespace rotest {

class BrackishWellScenario : public pagetest::PageScenario {
protected:
    BrackishWellScenario() : PageScenario("vnmod_ro") {}

    // A new project with the well water typed in, ion by ion in mg/l, with its temperature, pH,
    // flow and water type; the design page then shown.
    void EnterBrackishWellAndShowDesign()
    {
        using namespace pagetest;
        NewProject("RO", "Brackish well");
        VtPanel* analysis = ChoosePage("Water analysis");
        ASSERT_NE(analysis, nullptr);
        auto* water = FindAll<WaterAnalysisPanel>(analysis).front();
        const std::map<std::string, const char*> ions = {{"na", "550"},  {"ca", "120"},  {"mg", "45"},
                                                         {"k", "10"},    {"cl", "780"},  {"so4", "320"},
                                                         {"hco3", "350"}, {"sio2", "20"}, {"no3", "10"}};
        for (const auto* rows : {&water->GetCationRows(), &water->GetAnionRows()})
            for (const auto& row : *rows)
                if (auto it = ions.find(row.key.utf8_string()); it != ions.end()) {
                    Choose(row.unit, "mg/l");
                    TypeAndEnter(row.input, it->second);
                }
        TypeAndEnter(FindById(water, 11219), "20");
        TypeAndEnter(FindById(water, 11222), "7.6");
        TypeAndEnter(FindByName(analysis, "flow.rate"), "20");
        ASSERT_TRUE(Choose(FindById(analysis, 12111), "Well water, SDI < 3"));
        ASSERT_NE(ChoosePage("Design"), nullptr);
    }
};

} // namespace rotest
