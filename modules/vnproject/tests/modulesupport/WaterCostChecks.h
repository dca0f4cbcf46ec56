#pragma once
// The water cost of a calculated ion-exchange project checked against the figures it stores:
// the capital repaid as an annuity over the plant life and spread over a year's net water, the
// operating cost of a cycle over that cycle's net water.

#include <vnproject/DetailData.h>
#include <vnproject/Project.h>

#include <gtest/gtest.h>

#include <string>

namespace moduletest {

// Sets the plant life and interest rate of the cost details.
inline void SetFinancing(Project& p, double interestPercent, double plantLifeYears)
{
    p.FindDetail("cost/cost.interest.rate")->SetValue(interestPercent);
    p.FindDetail("cost/cost.plant.life")->SetValue(plantLifeYears);
}

// annuityFactor is the hand value of the test's interest rate and plant life. Returns the
// capital cost per m3 the project stores.
inline double ExpectWaterCostsPerNetCubicMetre(Project& p, double annuityFactor, const std::string& what)
{
    SCOPED_TRACE(what);
    auto value = [&p](const char* key) {
        const DetailData* d = p.FindDetail(key);
        EXPECT_NE(d, nullptr) << key;
        return d ? d->GetDoubleValue() : 0.0;
    };
    const double gross = value("project/wbrutto"), net = value("project/wnetto");
    const double flow = value("project/qbrutto");
    EXPECT_GT(gross, 0.0);
    EXPECT_GT(net, 0.0);
    EXPECT_LE(net, gross);
    EXPECT_GT(flow, 0.0);
    const double capital = value("cost/cost.system.total");
    const double operating = value("cost/cost.op.total");
    EXPECT_GT(capital, 0.0);
    EXPECT_GT(operating, 0.0);
    const double yearlyNet = flow * 8760.0 / gross * net;
    const double capitalPerM3 = capital * annuityFactor / yearlyNet;
    EXPECT_NEAR(value("cost/cc.watercost"), capitalPerM3, 1e-9 * (1.0 + capitalPerM3));
    EXPECT_NEAR(value("cost/op.watercost"), operating / net, 1e-9 * (1.0 + operating / net));
    EXPECT_NEAR(value("cost/system.watercost"), capitalPerM3 + operating / net, 1e-9 * (1.0 + operating));
    EXPECT_NEAR(value("cost/cost.oper.annual"), operating / net * yearlyNet, 1e-6 * (1.0 + operating));
    return value("cost/cc.watercost");
}

// The hand values of the annuity factor the module tests use.
inline constexpr double kAnnuity5PercentOver10Years = 0.1295045750;
inline constexpr double kAnnuity5PercentOver20Years = 0.0802425872;

} // namespace moduletest
