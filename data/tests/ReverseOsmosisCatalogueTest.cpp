#include "CatalogueTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using cattest::PlainMaster;

namespace {

// The element list statement of the catalogue lookup, with the diameter band appended.
const std::string kElementQuery =
    "SELECT m.elementname, m.elementtype, m.status, s1.vdefault, s2.vdefault, CAST(s3.vdefault AS VARCHAR), "
    "s4.vdefault, s5.vdefault, s6.vdefault "
    "FROM membranes m, settings s1, settings s2, settings s3, settings s4, settings s5, settings s6 "
    "WHERE m.mtype=:mtype and m.status <> 'N' "
    "and s1.mtype=:mtype and s1.processid='-' and s1.resin=m.elementname and s1.regid='-' and s1.vname='nom.flow.perm' "
    "and s2.mtype=:mtype and s2.processid='-' and s2.resin=m.elementname and s2.regid='-' and s2.vname='nom.salt.rejection' "
    "and s3.mtype=:mtype and s3.processid='-' and s3.resin=m.elementname and s3.regid='-' and s3.vname='element.comment' "
    "and s4.mtype=:mtype and s4.processid='-' and s4.resin=m.elementname and s4.regid='-' and s4.vname='element.size' "
    "and s5.mtype=:mtype and s5.processid='-' and s5.resin=m.elementname and s5.regid='-' and s5.vname='feed.spacer' "
    "and s6.mtype=:mtype and s6.processid='-' and s6.resin=m.elementname and s6.regid='-' and s6.vname='nom.membrane.area' "
    "and CAST(s4.vdefault AS FLOAT) ";

const char* kIpcIons[] = {"na", "ca", "mg", "k",  "sr",   "ba", "nh4", "fe2", "mn",  "al",  "cl",
                          "so4", "co3", "hco3", "no3", "f", "sio2", "b",  "po4", "br", "as3", "as5"};

double Setting(const std::string& process, const std::string& resin, const std::string& name)
{
    auto rows = PlainMaster().Query("SELECT vdefault FROM settings WHERE mtype = 'RO' AND processid = ? AND resin = ? "
                                    "AND regid = '-' AND vname = ?",
                                    {process, resin, name});
    if (rows.size() != 1)
        throw std::runtime_error("setting " + name + " of " + resin + "/" + process + " found " +
                                 std::to_string(rows.size()) + " times");
    return std::stod(rows[0][0]);
}

std::vector<std::string> OfferedElements()
{
    std::vector<std::string> names;
    for (const auto& r : PlainMaster().Query(kElementQuery + ">= 0.0;", {"RO"}))
        names.push_back(r[0]);
    return names;
}

std::vector<std::string> RoWaterTypes()
{
    std::vector<std::string> types;
    for (const auto& r : PlainMaster().Query("SELECT watertype FROM watertypemapping WHERE mtype = 'RO' ORDER BY seqno"))
        types.push_back(r[0]);
    return types;
}

}  // namespace

TEST(ReverseOsmosisCatalogue, ElementListOffersEveryActiveElementInItsDiameterBand)
{
    const auto& db = PlainMaster();
    const auto all = db.Query(kElementQuery + ">= 0.0;", {"RO"});
    EXPECT_EQ(static_cast<long long>(all.size()), db.Count("SELECT count(*) FROM membranes WHERE mtype = 'RO' AND status <> 'N'"));
    const auto small = db.Query(kElementQuery + "< 152.4;", {"RO"});
    const auto large = db.Query(kElementQuery + "> 152.4;", {"RO"});
    EXPECT_GE(small.size(), 3u);
    EXPECT_GE(large.size(), 6u);
    EXPECT_EQ(small.size() + large.size(), all.size());
    for (const auto& r : all) {
        SCOPED_TRACE(r[0]);
        for (int c : {3, 4, 6, 7, 8}) {
            size_t used = 0;
            EXPECT_GT(std::stod(r[c], &used), 0.0);
            EXPECT_EQ(used, r[c].size());
        }
        EXPECT_FALSE(r[5].empty());
    }
    // Every element kind the engine treats apart is on offer in both sizes.
    for (const char* kind : {"BRACKISH", "LOW_ENERGY", "SEAWATER"})
        for (const char* band : {"< 152.4;", "> 152.4;"}) {
            bool found = false;
            for (const auto& r : db.Query(kElementQuery + band, {"RO"}))
                found = found || r[1] == kind;
            EXPECT_TRUE(found) << kind << " " << band;
        }
}

TEST(ReverseOsmosisCatalogue, EveryOfferedElementHasTheEngineData)
{
    const char* perElement[] = {"element.type", "nom.pressure.feed", "nom.salinity.feed", "nom.recovery.rate", "nom.temperature",
                                "nom.ph", "temp.coef1", "temp.coef2", "temp.coef1.a1", "temp.coef1.b1", "temp.coef1.a2",
                                "temp.coef1.b2", "temp.coef2.a1", "temp.coef2.b1", "temp.coef2.a2", "temp.coef2.b2",
                                "flow.conc.min.1", "flow.conc.min.2", "pressure.max", "pressure.perm.max", "temperature.max",
                                "salt.factor.3", "nom.corr.factor", "salt.factor.1.c0", "dp.factor", "dp.power"};
    const auto& db = PlainMaster();
    for (const auto& element : OfferedElements()) {
        SCOPED_TRACE(element);
        for (const char* name : perElement)
            EXPECT_EQ(db.Count("SELECT count(*) FROM settings WHERE mtype = 'RO' AND processid = '-' AND resin = ? "
                               "AND regid = '-' AND vname = ?",
                               {element, name}),
                      1)
                << name;
        for (const auto& wt : RoWaterTypes())
            for (const char* name : {"flow.feed.max", "flow.conc.min"})
                EXPECT_GT(Setting(wt, element, name), 0.0) << wt << " " << name;
        EXPECT_LT(Setting(RoWaterTypes()[0], element, "flow.conc.min"), Setting(RoWaterTypes()[0], element, "flow.feed.max"));
        EXPECT_EQ(db.Count("SELECT count(*) FROM ionpassages WHERE mtype = 'RO' AND elementname = ?", {element}), 22);
    }
    // The generic set serves a pass and every element type without its own rows.
    for (const char* ion : kIpcIons)
        EXPECT_EQ(db.Count("SELECT count(*) FROM ionpassages WHERE mtype = 'RO' AND elementname = '-' AND ionid = ? AND ipc > 0",
                           {ion}),
                  1)
            << ion;
    EXPECT_EQ(db.Count("SELECT count(*) FROM ionpassages WHERE ionid NOT IN (SELECT ionid FROM ions)"), 0);
}

// The element model derives its water permeability from the nominal data. Data that leave no
// net driving pressure, or a salinity factor far from 1 at test conditions, make the design
// calculation fail or drift, so check them the way the model computes them.
TEST(ReverseOsmosisCatalogue, NominalDataGiveAPositivePermeabilityAndNeutralFactorsAtTestConditions)
{
    const double ewNaCl = PlainMaster().Count("SELECT count(*) FROM ions WHERE ionid IN ('na', 'cl')") == 2 ? 22.99 + 35.45 : 0;
    ASSERT_GT(ewNaCl, 0.0);
    for (const auto& e : OfferedElements()) {
        SCOPED_TRACE(e);
        const double area = Setting("-", e, "nom.membrane.area");
        const double qn = Setting("-", e, "nom.flow.perm");
        const double pf = Setting("-", e, "nom.pressure.feed");
        const double sal = Setting("-", e, "nom.salinity.feed");
        const double rn = Setting("-", e, "nom.recovery.rate") / 100.0;
        const double t = Setting("-", e, "nom.temperature");
        const double rej = Setting("-", e, "nom.salt.rejection");
        const double dpf = Setting("-", e, "dp.factor");
        const double dpp = Setting("-", e, "dp.power");
        const double c0 = Setting("-", e, "salt.factor.1.c0");

        const double jn = qn * 1000.0 / (area * 24.0);
        // Osmotic pressure of the test solution with the activity coefficient the element model
        // uses in operation (and so in its calibration).
        const double molar = sal / (ewNaCl * 1000.0);
        const double root = std::sqrt(molar);
        const double activity = 2.0 * molar * std::exp(-0.509 * (root / (root + 1.0) - 0.2 * molar));
        const double pin = (t + 273.15) * 0.09 * activity * 100.0;
        const double dpn = dpf * 100.0 * std::pow((2.0 / rn - 1.0) * (qn / 24.0) * 0.5, dpp);
        const double bn = std::exp(1.5 * rn / (2.0 - rn));
        const double pim = (1.0 / (1.0 - rn) + 1.0) * pin * 0.5 * bn;
        const double netPressure = pf - pim - dpn * 0.5;
        EXPECT_GT(netPressure, 0.3 * pf) << "little net driving pressure";
        const double a = jn / netPressure;
        EXPECT_GT(a, 0.002);
        EXPECT_LT(a, 0.1);
        EXPECT_GT(jn, 10.0);
        EXPECT_LT(jn, 60.0);
        EXPECT_GT(dpn, 5.0);
        EXPECT_LT(dpn, 80.0) << "pressure drop at test conditions in kPa";
        EXPECT_GT(rej, 95.0);
        EXPECT_LT(rej, 100.0);

        const double kT = (t + 273.15) * 4.9e-5;
        const double meanOsmotic = (pin + pin / (1.0 - rn)) / 2.0;
        const double saltFactor = std::max(Setting("-", "-", "salt.factor.1.limit"), c0 - meanOsmotic * kT / 100.0);
        EXPECT_NEAR(saltFactor, 1.0, 0.01);
        EXPECT_LT(Setting("-", e, "pressure.max"), 10000.0);
        EXPECT_GT(Setting("-", e, "pressure.max"), pf);
    }
}

TEST(ReverseOsmosisCatalogue, CorrectionCurvesAreOrderedAndNeutralAtTestConditions)
{
    const auto& db = PlainMaster();
    for (const char* name : {"ph.corr", "salt.corr"}) {
        SCOPED_TRACE(name);
        auto points = db.Query("SELECT xval, yval FROM tabulars WHERE mtype = 'RO' AND refid = '-' AND tname = ? ORDER BY tseqno", {name});
        ASSERT_GE(points.size(), 2u);
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_GT(std::stod(points[i][1]), 0.0);
            if (i > 0) {
                EXPECT_LT(std::stod(points[i - 1][0]), std::stod(points[i][0])) << "x must rise with the sequence";
            }
        }
    }
    // Linear interpolation of ph.corr at pH 8 (the nominal pH) and salt.corr at the mean
    // membrane salinity of the brackish test (about 2450 mg/l).
    auto interpolate = [&](const char* name, double x) {
        auto p = db.Query("SELECT xval, yval FROM tabulars WHERE mtype = 'RO' AND refid = '-' AND tname = ? ORDER BY tseqno", {name});
        for (size_t i = 1; i < p.size(); ++i) {
            double x0 = std::stod(p[i - 1][0]), x1 = std::stod(p[i][0]);
            if (x >= x0 && x <= x1)
                return std::stod(p[i - 1][1]) + (std::stod(p[i][1]) - std::stod(p[i - 1][1])) * (x - x0) / (x1 - x0);
        }
        return -1.0;
    };
    EXPECT_NEAR(interpolate("ph.corr", 8.0), 1.0, 1e-9);
    EXPECT_NEAR(interpolate("salt.corr", 2450.0), 1.0, 0.02);
}

TEST(ReverseOsmosisCatalogue, WaterTypeSettingsAndDefaultElementsExist)
{
    const auto& db = PlainMaster();
    const char* perType[] = {"stage.count.init", "flow.feed.init", "recovery.rate.std", "flux.perm.avg", "flux.decline.ratio",
                             "salt.passage.inc", "flow.perm.low", "recovery.element.max", "flux.perm.lead",
                             "flux.decline.age.coef", "beta.max.1", "beta.max.2", "limit.feed.tds"};
    for (const auto& wt : RoWaterTypes()) {
        SCOPED_TRACE(wt);
        for (const char* name : perType)
            EXPECT_NO_THROW(Setting(wt, "-", name)) << name;
        EXPECT_LT(Setting(wt, "-", "flux.perm.avg"), Setting(wt, "-", "flux.perm.lead"));
        for (auto [name, band] : {std::pair{"model.default", "> 152.4;"}, std::pair{"model.default.low", "< 152.4;"}}) {
            auto model = db.Query("SELECT vdefault FROM settings WHERE mtype = 'RO' AND processid = ? AND resin = '-' AND vname = ?",
                                  {wt, name});
            ASSERT_EQ(model.size(), 1u) << name;
            bool offered = false;
            for (const auto& r : db.Query(kElementQuery + band, {"RO"}))
                offered = offered || r[0] == model[0][0];
            EXPECT_TRUE(offered) << name << " " << model[0][0];
        }
    }
    for (const char* name : {"model.tds.low1.default", "model.tds.low2.default", "model.tds.high.default",
                             "model.tds.low1.default.low", "model.tds.low2.default.low", "model.tds.high.default.low"})
        EXPECT_EQ(db.Count("SELECT count(*) FROM settings s JOIN membranes m ON m.mtype = 'RO' AND m.elementname = s.vdefault "
                           "AND m.status <> 'N' WHERE s.mtype = 'RO' AND s.processid = '-' AND s.resin = '-' AND s.vname = ?",
                           {name}),
                  1)
            << name;
    EXPECT_LT(Setting("-", "-", "model.tds.limit.low1"), Setting("-", "-", "model.tds.limit.low2"));
    EXPECT_LT(Setting("-", "-", "model.tds.limit.low2"), Setting("-", "-", "model.tds.limit.high"));
}

TEST(ReverseOsmosisCatalogue, ModuleSettingsTheEngineAndPagesReadExistOnce)
{
    const char* names[] = {"sdi.limit", "toc.limit", "turbidity.limit", "cl.free.limit", "tol.balance", "al.limit", "mn.limit",
                           "fe2.limit", "pass.count.init", "stage.count.init", "element.count.init", "element.count.init.low",
                           "flow.perm.min", "membrane.age.init", "salt.factor.1.limit", "salt.factor.1.power", "beta.max.1",
                           "beta.max.2", "recovery.max", "salt.factor.2.seawater", "ipc2.b", "ipc2.sio2", "ipc3.sio2",
                           "ipc2.as3", "ipc2.as5", "pump.pressure.suction.init", "pump.pressure.additional.init",
                           "efficiency.pump.init", "efficiency.motor.init", "efficiency.vfd.init", "erd.ib.discharge.low.min",
                           "ref.system.cost.power.sw", "ref.system.cost.power.bw", "maintenance.cost.factor",
                           "contingency.cost.factor", "plant.load.factor.init", "temp.init", "ph.range", "flow.rate.init",
                           "kh.gsc.limit", "a2.a1a2.limit", "treat.def.ph.limit", "treat.def.ph.min", "treat.add.naoh.max", "price.init.h2so4",
                           "dist.contingency.init", "cost.element8.init.bw", "train.count.init"};
    for (const char* name : names)
        EXPECT_NO_THROW(Setting("-", "-", name)) << name;
    // Limits used as ranges must be ordered.
    EXPECT_EQ(PlainMaster().Count("SELECT count(*) FROM settings WHERE mtype = 'RO' AND vminval > vmaxval"), 0);
    // Dosing chemicals of the pH adjustment.
    for (const char* chemical : {"H2SO4", "HCl", "NaOH"})
        EXPECT_EQ(PlainMaster().Count("SELECT count(*) FROM regenerants WHERE mtype = 'RO' AND regid = ? AND regmol > 0", {chemical}), 1)
            << chemical;
}

TEST(ReverseOsmosisCatalogue, DiscontinuedElementsMapToOfferedOnes)
{
    const auto& db = PlainMaster();
    for (const char* old : {"RO Q710 HF", "RO Q714 HF", "RO Q710 HR", "RO Q714 HR", "RO Q708 HF 4040", "RO Q737 HR", "RO Q710 LE"}) {
        EXPECT_EQ(db.Count("SELECT count(*) FROM membranes WHERE mtype = 'RO' AND elementname = ? AND status = 'N'", {old}), 1) << old;
        EXPECT_EQ(db.Count("SELECT count(*) FROM membrane_element_mapping x JOIN membranes m ON m.mtype = x.mtype "
                           "AND m.elementname = x.mapping AND m.status <> 'N' WHERE x.mtype = 'RO' AND x.element = ?",
                           {old}),
                  1)
            << old;
    }
}
