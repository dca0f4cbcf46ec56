// Every element the catalogue offers delivers its rated permeate flow and salt rejection at its
// own test conditions: a new element, the sodium chloride test solution at the rated salinity,
// temperature and pH, the rated recovery and feed pressure, no permeate back pressure.
#include "RoTestSupport.h"

#include <vndb/MasterDatabase.h>
#include <vnroengine/ROElement.h>

#include <vncore/IonTable.h>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

ROElementConfig CatalogueElement(ROProject& project, const std::string& model)
{
    ROElementConfig r;
    r.pass = 1;
    r.stage = 1;
    r.element = 1;
    project.LoadElementDesignData(1, r);
    // The model is set after the design data for the first position is loaded, so it replaces
    // whatever element type that load left there.
    r.elementType = model;
    r.ionPassage = IonPassageCoefficients(MasterDatabase::GetIpcs("RO", model));
    project.LoadElementDataFromMasterData(r);
    // Zeroed after both loads, so no ageing allowance from either can lower the result below that
    // of a new element.
    r.membraneAge = 0.0;
    r.fluxDeclineRatio = 0.0;
    r.saltPassageIncrease = 0.0;
    r.specialForm = 0;
    return r;
}

Liquid TestSolution(const ROElementConfig& c)
{
    const IonTable& table = IonTable::Instance();
    Liquid w;
    w.temperature = Temperature(c.nominalTemperature, Temperature::Celsius);
    w.ph = c.nominalPh;
    // One equivalent of salt weighs the sum of both ions, so a salinity of 2000 gives 2000 / 58.44
    // = 34.2 meq of each, and the charges balance.
    const double nacl = table.GetEquivalentWeight("na") + table.GetEquivalentWeight("cl");
    w.meql.na.value = c.nominalFeedSalinity / nacl;
    w.meql.cl.value = c.nominalFeedSalinity / nacl;
    w.UpdateMglIons();
    w.UpdateTds();
    w.UpdateIonicStrength();
    w.CalculateOsmoticPressure();
    w.CalculateConductivity();
    // Daily permeate flow becomes hourly, then feed: 48 per day at a recovery of 0.15 is 2 per
    // hour of permeate and 13.33 of feed.
    w.flowRate = c.nominalPermeateFlow / 24.0 / c.nominalRecovery;
    return w;
}

} // namespace

TEST(CatalogueElements, DeliverTheirRatingAtTheirTestConditions)
{
    rotest::OpenDatabases();
    auto project = rotest::NewProject();
    rotest::EnterBrackishWell(*project, 20.0);
    project->InitializeDesign(true);
    const auto elements = MasterDatabase::GetROElements("RO", DiameterConstraint::Any);
    // An empty list would skip the loop and pass without checking anything.
    ASSERT_FALSE(elements.empty());
    for (const auto& e : elements) {
        const ROElementConfig c = CatalogueElement(*project, e.elementname);
        ROElement element(c);
        const Liquid feed = TestSolution(c);
        double pressure = c.nominalFeedPressure;
        // A failed solve ends the whole test, while a missed rating below is recorded and the loop
        // goes on.
        ASSERT_TRUE(element.Solve(feed, pressure, 0.0, 1e-9)) << e.elementname;
        const double flow = element.GetPermeate().flowRate * 24.0;
        const double rejection = 100.0 * (1.0 - element.GetPermeate().tds / feed.tds);
        std::printf("%-22s flow %8.3f of %8.3f (%+.2f %%)  rejection %.3f of %.3f\n", e.elementname.c_str(), flow,
                    c.nominalPermeateFlow, 100.0 * (flow / c.nominalPermeateFlow - 1.0), rejection,
                    c.nominalSaltRejection * 100.0);
        EXPECT_NEAR(flow, c.nominalPermeateFlow, 0.01 * c.nominalPermeateFlow) << e.elementname;
        // The rated rejection is a fraction, and the tolerance is in percentage points: 0.995
        // accepts 99.4 to 99.6.
        EXPECT_NEAR(rejection, c.nominalSaltRejection * 100.0, 0.1) << e.elementname;
    }
}
