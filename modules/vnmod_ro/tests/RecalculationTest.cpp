// A design run again after an edit, on the kept catalogue rows and with the feed calculation left
// out while nothing it reads has changed, gives the numbers of a run that reads and calculates
// everything again (a catalogue that can change keeps nothing).
#include "RoTestSupport.h"

#include <vncore/IonTable.h>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <variant>

namespace {

// Every value of the blend, the first feed, pass 1 and its streams, by where it sits (dates, which
// a new project takes from the clock, left out).
std::map<std::string, DetailData::Value> DesignValues(ROProject& project)
{
    std::map<std::string, DetailData::Value> values;
    const auto add = [&](const std::string& where, const DetailList& list) {
        for (const auto& [key, detail] : list)
            if (!std::holds_alternative<wxDateTime>(detail.GetVariant()))
                values[where + "|" + key.utf8_string()] = detail.GetVariant();
    };
    add("liquid0", project.GetLiquidDetails(0));
    add("liquid1", project.GetLiquidDetails(1));
    PassData* pass = project.GetProjectData()->GetPass(1);
    add("pass1", pass->GetDetails());
    for (long k = 0; k <= 5; ++k)
        add("pass1.stream" + std::to_string(k), *pass->FindStreamDetails(-1, -1, k));
    for (long e = 1; e <= 6; ++e)
        for (long k = 2; k <= 4; ++k)
            add("stage1.element" + std::to_string(e) + ".stream" + std::to_string(k),
                *pass->FindStreamDetails(1, e, k));
    return values;
}

// The same values bit for bit, named by the first that differs.
void ExpectSameValues(const std::map<std::string, DetailData::Value>& expected,
                      const std::map<std::string, DetailData::Value>& actual)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (const auto& [key, value] : expected) {
        const auto it = actual.find(key);
        ASSERT_NE(it, actual.end()) << key;
        const double* x = std::get_if<double>(&value);
        const double* y = std::get_if<double>(&it->second);
        if (x && y)
            ASSERT_EQ(0, std::memcmp(x, y, sizeof(double))) << key << ": " << *x << " and " << *y;
        else
            ASSERT_TRUE(value == it->second) << key;
    }
}

// The calcium of the first feed as the analysis page enters it.
void EnterCalcium(ROProject& project, double mgl)
{
    project.LiquidDetail("liquid/ca.orig", 1).SetValue(mgl);
    project.LiquidDetail("liquid/ca.unit", 1).SetValue(wxString("mg/l"));
    project.LiquidDetail("liquid/ca.mgl", 1).SetValue(mgl);
    project.LiquidDetail("liquid/ca.meql", 1).SetValue(IonTable::Instance().ConvertToMeql(mgl, "ca", "mg/l"));
}

// The sample, then the pass recovery and the feed's calcium edited with a design run after each:
// the values after every run.
std::vector<std::map<std::string, DetailData::Value>> EditAndDesign()
{
    auto project = rotest::NewProject();
    rotest::CalculateSample(*project);
    std::vector<std::map<std::string, DetailData::Value>> runs;
    project->CalculateDesign(1);
    runs.push_back(DesignValues(*project));
    project->Detail("pass/recovery.rate", 1).SetValue(70.0);
    project->CalculateDesign(1);
    runs.push_back(DesignValues(*project));
    EnterCalcium(*project, 240.0);
    project->CalculateDesign(1);
    runs.push_back(DesignValues(*project));
    project->CalculateDesign(1);
    runs.push_back(DesignValues(*project));
    return runs;
}

TEST(Recalculation, KeptCatalogueAndSettledFeedGiveTheNumbersOfAFullRun)
{
    const auto kept = EditAndDesign();
    std::vector<std::map<std::string, DetailData::Value>> full;
    {
        // An access that may change its rows: every run reads and calculates everything again.
        rotest::ScopedOverrides overrides;
        ASSERT_FALSE(DatabaseAccess::Get().IsCatalogueFixed());
        full = EditAndDesign();
    }
    ASSERT_EQ(kept.size(), full.size());
    for (std::size_t run = 0; run < kept.size(); ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ExpectSameValues(full[run], kept[run]);
    }
}

TEST(Recalculation, AnEditedFeedIsCalculatedAgain)
{
    auto project = rotest::NewProject();
    rotest::CalculateSample(*project);
    project->CalculateDesign(1);
    const double blendBefore = project->LiquidDetail("liquid/ca.mgl", 0).GetDoubleValue();
    const double pressureBefore = project->GetDouble("pass/pressure.feed", 1);
    EnterCalcium(*project, 240.0);
    project->CalculateDesign(1);
    EXPECT_NEAR(project->LiquidDetail("liquid/ca.mgl", 0).GetDoubleValue(), 240.0, 1e-6);
    EXPECT_NE(blendBefore, project->LiquidDetail("liquid/ca.mgl", 0).GetDoubleValue());
    EXPECT_NE(pressureBefore, project->GetDouble("pass/pressure.feed", 1));
}

} // namespace
