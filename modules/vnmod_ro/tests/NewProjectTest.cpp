// What a new reverse-osmosis project takes from the user's settings when it is made.

#include "RoTestSupport.h"

#include <vndb/ProjectDatabase.h>

#include <gtest/gtest.h>

namespace {

// The contact data and the country come from the user's parameters; one the user never set
// leaves its detail empty.
TEST(NewProject, TakesTheUsersContactDataAndCountry)
{
    rotest::ScopedOverrides overrides;
    auto& user = overrides.access().userParameters;
    user["/Licensee/Name"] = "Water Works Ltd";
    user["/Licensee/Location"] = "Riverside";
    user["/Licensee/Agent"] = "";
    user["/Licensee/Phone"] = "+44 1234 5678";
    user["/Licensee/Fax"] = "";
    user["/Licensee/Mail"] = "plant@example.org";
    user["/Settings/Country"] = "GB";
    auto project = rotest::NewProject();
    const std::pair<const char*, const char*> rows[] = {
        {"project/ac.name", "Water Works Ltd"}, {"project/ac.location", "Riverside"},
        {"project/ac.agent", ""},               {"project/ac.phone", "+44 1234 5678"},
        {"project/ac.fax", ""},                 {"project/ac.mail", "plant@example.org"}};
    for (const auto& [detail, value] : rows)
        EXPECT_EQ(project->GetText(detail), value) << detail;
    EXPECT_EQ(project->LiquidDetail("liquid/country", 1).GetStdStringValue(), "GB");
    EXPECT_EQ(project->GetText("project/mtype"), "RO");
}

// The currency is the user's; its stored conversion rate goes with it, and a rate of 0 (no rate
// known) counts as 1, so that no cost is multiplied away.
TEST(NewProject, TakesTheUsersCurrencyWithAUsableRate)
{
    rotest::ScopedOverrides overrides;
    overrides.access().userParameters["/Settings/Currency"] = "XTS";
    const struct {
        double stored;
        double taken;
    } cases[] = {{1.25, 1.25}, {0.0, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored rate " << c.stored);
        ASSERT_TRUE(ProjectDatabase::SetConversionRate("XTS", c.stored));
        auto project = rotest::NewProject();
        EXPECT_EQ(project->GetText("cost/currency"), "XTS");
        EXPECT_DOUBLE_EQ(project->GetDouble("cost/currency.rate"), c.taken);
    }
}

} // namespace
