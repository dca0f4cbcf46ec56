#include "support/FakeDatabase.h"
#include "support/SampleProject.h"

#include <vnproject/IEXProject.h>

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

using testsupport::AddDetail;

namespace
{

class TestIEXProject : public iex::IEXProject
{
public:
    TestIEXProject() : IEXProject(1, 1, 1, 0, false, LoggerRef())
    {
        DetailList& p = GetProjectData()->GetDetails();
        for (const char* key : {"mono_gsc", "so4_gsa", "alkalinity", "na", "cl", "y3", "hplus", "ohminus",
                                "sumc", "suma", "temp", "ph", "toc", "gs", "a2"})
            AddDetail(p, "liquid", key, "double", "", "7");
        for (const char* key : {"qbrutto", "lz", "wbrutto"})
            AddDetail(p, "project", key, "double", "", "0");
        AddDetail(p, "arrangement", "type", "string", "", "MS");
        AddDetail(p, "arrangement", "feed.count", "long", "", "2");
        AddDetail(p, "arrangement", "calculate.qbrutto", "bool", "", "false");
        for (long id : {0L, 1L, 2L})
        {
            DetailList& l = GetProjectData()->InsertLiquid(id)->GetDetails();
            for (const char* ion : {"na", "ca", "mg", "k", "nh4", "cl", "so4", "hco3", "sio2", "co3", "co2",
                                    "na.plus", "cl.plus", "sum.c", "sum.a", "h.plus", "oh.minus"})
                AddDetail(l, "liquid", (std::string(ion) + ".meql").c_str(), "double", "", "0");
            for (const char* key : {"a1", "a2", "gh", "gs", "gsc", "gsa", "alk", "mono_gsc", "ca_gsc",
                                    "na_gsc", "kh_gsc", "mg_gh", "kh_gh", "so4_a1", "sio2_a2", "a2_a1a2"})
                AddDetail(l, "summary", key, "double", "", "9");
            AddDetail(l, "liquid", "flow.rate", "double", "m3/h", "10");
            AddDetail(l, "liquid", "temp", "double", "", "15");
        }
    }
    void CalculateDesign() override {}
    double Liquid(long id, const char* key) { return FindLiquidDetail(key, id)->GetDoubleValue(); }
    double Value(const char* key) { return FindDetail(key)->GetDoubleValue(); }
    void SetLiquid(long id, const char* key, double v) { FindLiquidDetail(key, id)->SetValue(v); }
};

} // namespace

TEST(IEXProject, SummaryOfAnEmptyFeedIsAllZero)
{
    TestIEXProject p;
    p.CalculateSummary(1);
    for (const char* key :
         {"summary/a1", "summary/gs", "summary/mono_gsc", "summary/mg_gh", "summary/a2_a1a2"})
        EXPECT_EQ(p.Liquid(1, key), 0.0) << key;
}

TEST(IEXProject, SummarySumsAndShares)
{
    TestIEXProject p;
    p.SetLiquid(0, "liquid/ca.meql", 2.0);
    p.SetLiquid(0, "liquid/mg.meql", 1.0);
    p.SetLiquid(0, "liquid/na.meql", 1.0);
    p.SetLiquid(0, "liquid/sum.c.meql", 4.0);
    p.SetLiquid(0, "liquid/hco3.meql", 3.0);
    p.SetLiquid(0, "liquid/co3.meql", 0.0);
    p.SetLiquid(0, "liquid/cl.meql", 1.0);
    p.CalculateSummary(0);
    EXPECT_EQ(p.Liquid(0, "summary/gh"), 3.0);
    EXPECT_EQ(p.Liquid(0, "summary/gsc"), 4.0);
    EXPECT_EQ(p.Liquid(0, "summary/gsa"), 4.0);
    EXPECT_EQ(p.Liquid(0, "summary/gs"), 4.0); // equal sums give the anion sum
    EXPECT_DOUBLE_EQ(p.Liquid(0, "summary/ca_gsc"), 50.0);
    EXPECT_DOUBLE_EQ(p.Liquid(0, "summary/a2_a1a2"), 75.0);

    p.CalculateNkParameters();
    EXPECT_DOUBLE_EQ(p.Value("liquid/alkalinity"), 1.0);
    p.SetLiquid(0, "liquid/hco3.meql", 0.0);
    p.CalculateNkParameters();
    EXPECT_EQ(p.Value("liquid/alkalinity"), 100.0);
}

// Every summary value of a water whose balance added sodium and chloride, with carbonate counted
// at half its equivalents: each value differs, so one taken from the wrong ions shows.
TEST(IEXProject, SummaryCountsTheBalanceIonsAndHalfTheCarbonate)
{
    TestIEXProject p;
    const std::pair<const char*, double> water[] = {
        {"liquid/ca.meql", 2.0},   {"liquid/mg.meql", 1.0},      {"liquid/na.meql", 2.0},
        {"liquid/k.meql", 1.0},    {"liquid/na.plus.meql", 2.0}, {"liquid/sum.c.meql", 6.0},
        {"liquid/cl.meql", 1.0},   {"liquid/cl.plus.meql", 1.0}, {"liquid/so4.meql", 2.0},
        {"liquid/hco3.meql", 3.0}, {"liquid/co3.meql", 2.0},     {"liquid/sio2.meql", 0.5},
        {"liquid/co2.meql", 0.5},
    };
    for (const auto& [key, value] : water)
        p.SetLiquid(1, key, value);
    p.CalculateSummary(1);
    const std::pair<const char*, double> expected[] = {
        {"summary/gh", 3.0},         {"summary/gsc", 8.0},       {"summary/a1", 4.0},
        {"summary/a2", 5.0},         {"summary/gsa", 9.0},       {"summary/gs", 9.0},
        {"summary/alk", 3.0},        {"summary/mono_gsc", 62.5}, {"summary/na_gsc", 50.0},
        {"summary/kh_gsc", 37.5},    {"summary/ca_gsc", 25.0},   {"summary/mg_gh", 100.0 / 3.0},
        {"summary/kh_gh", 100.0},    {"summary/so4_a1", 50.0},   {"summary/sio2_a2", 10.0},
        {"summary/a2_a1a2", 500.0 / 9.0},
    };
    for (const auto& [key, value] : expected)
        EXPECT_NEAR(p.Liquid(1, key), value, 1e-12) << key;
    EXPECT_EQ(p.Liquid(0, "summary/gh"), 9.0); // another water is left as it was
}

TEST(IEXProject, CopyOfTheFeedAddsBalanceIons)
{
    TestIEXProject p;
    p.SetLiquid(0, "liquid/na.meql", 1.0);
    p.SetLiquid(0, "liquid/na.plus.meql", 0.5);
    p.SetLiquid(0, "liquid/cl.meql", 2.0);
    p.SetLiquid(0, "liquid/cl.plus.meql", 0.25);
    p.CopyLiquidToProject();
    EXPECT_EQ(p.Value("liquid/na"), 1.5);
    EXPECT_EQ(p.Value("liquid/cl"), 2.25);
    EXPECT_EQ(p.Value("liquid/y3"), 0.0);
    EXPECT_EQ(p.Value("liquid/temp"), 15.0);
    EXPECT_EQ(p.Value("liquid/gs"), 9.0);
}

TEST(IEXProject, GrossFlowRunTimeAndVolumeAgree)
{
    TestIEXProject p;
    auto set = [&](const char* key, double v, bool changed)
    {
        DetailData* d = p.FindDetail(key);
        d->SetValue(v);
        d->SetChanged(changed);
    };
    set("project/qbrutto", 10, true);
    set("project/lz", 5, true);
    set("project/wbrutto", 0, false);
    p.Specification();
    EXPECT_EQ(p.Value("project/wbrutto"), 50.0);
    set("project/qbrutto", 20, true);
    set("project/lz", 0, false);
    set("project/wbrutto", 100, false);
    p.Specification();
    EXPECT_EQ(p.Value("project/lz"), 5.0);
    set("project/qbrutto", 0, false);
    set("project/lz", 0, false);
    set("project/wbrutto", 100, true);
    p.Specification(); // nothing to derive from, and no division by zero
    EXPECT_EQ(p.Value("project/qbrutto"), 0.0);
    EXPECT_EQ(p.Value("project/lz"), 0.0);
}

TEST(IEXProject, ConditioningAndComponentIds)
{
    TestIEXProject p;
    EXPECT_EQ(p.DetermineFirstComponentId(3), 3);
    p.FindDetail("arrangement/type")->SetValue(wxString("ms"));
    EXPECT_EQ(p.DetermineFirstComponentId(3), 1);
    EXPECT_FALSE(p.HasConditioning());
}

// The condensate cost lines are emptied where they exist and a missing one is passed over; the
// end points of step 1 take the allowed values of the step named; the sequence page gets the
// remarks back with empty choice lists when the catalogue offers no rows, and no row selected.
TEST(IEXProject, CondensateLinesEndPointsAndTheSequenceExchange)
{
    TestIEXProject p;
    DetailList& d = p.GetProjectData()->GetDetails();
    for (const char* key : {"op.name.cond1", "op.name.cond3"})
        AddDetail(d, "cost", key, "string", "", "Condensate");
    for (const char* key : {"op.amount.cond1", "op.amount.cond3"})
        AddDetail(d, "cost", key, "double", "", "5");
    ASSERT_NO_THROW(p.ClearCondCostDetails());
    for (const char* key : {"cost/op.name.cond1", "cost/op.name.cond3"})
        EXPECT_EQ(p.FindDetail(key)->GetStringValue(), "") << key;
    for (const char* key : {"cost/op.amount.cond1", "cost/op.amount.cond3"})
        EXPECT_EQ(p.Value(key), 0.0) << key;
    EXPECT_EQ(p.FindDetail("cost/op.name.cond2"), nullptr);

    for (long step : {1L, 2L})
    {
        DetailList& s = p.GetProjectData()->InsertStep(step, false)->GetDetails();
        // The allowed values of step n: n01 silica, n02 resistivity, n03 conductivity.
        long allowed = step * 100;
        for (const char* key : {"wqsio2", "wqws", "wqlf"})
        {
            AddDetail(s, "step", key, "double", "", "0");
            AddDetail(s, "step", (std::string(key) + ".info").c_str(), "double", "",
                      wxString::Format("%ld", ++allowed));
        }
    }
    auto endPoint = [&](const char* key) { return p.FindDetail(key, 1)->GetDoubleValue(); };
    p.SetEndpointSilicaToAllowedValue(2);
    EXPECT_EQ(endPoint("step/wqsio2"), 201.0);
    EXPECT_EQ(endPoint("step/wqws"), 0.0); // the silica adjustment leaves the resistivity alone
    p.SetEnpointConductivityResistivityToAllowedValues(2);
    EXPECT_EQ(endPoint("step/wqws"), 202.0);
    EXPECT_EQ(endPoint("step/wqlf"), 203.0);
    p.SetEndpointSilicaToAllowedValue(1);
    EXPECT_EQ(endPoint("step/wqsio2"), 101.0);
    EXPECT_EQ(p.FindDetail("step/wqsio2", 2)->GetDoubleValue(), 0.0);

    AddDetail(d, "project", "regseq.remarks", "string", "", "");
    RegSeqUIData data;
    data.remarks = "Rinse twice";
    data.selectedRows = {0, 1};
    p.SaveRegSeqData(data);
    EXPECT_EQ(p.GetRegSeqRemarks(), "Rinse twice");
    const RegSeqUIData back = p.GetRegSeqData();
    EXPECT_EQ(back.remarks, "Rinse twice");
    EXPECT_TRUE(back.typeChoices.empty());
    EXPECT_TRUE(back.mediumChoices.empty());
    EXPECT_TRUE(back.directionChoices.empty());
    EXPECT_TRUE(back.selectedRows.empty());
}

// An edited feed flow is noted for the next design and is the plant's gross flow at once (the
// feeds' flows together, without an entry mark), so that a design refused afterwards (no run time
// yet) does not leave the old gross flow for the next one, which no longer sees the flow edited.
TEST(IEXProject, QBruttoFollowsEditedFeedFlows)
{
    TestIEXProject p;
    ASSERT_GE(p.FindDetail("arrangement/feed.count")->GetLongValue(), 2);
    p.FindLiquidDetail("liquid/flow.rate", 1)->SetValue(30.0);
    p.FindLiquidDetail("liquid/flow.rate", 2)->SetValue(20.0);
    DetailData* gross = p.FindDetail("project/qbrutto");
    gross->SetValue(0.0);
    gross->SetChanged(false);
    WaterProject::InitCalculateQBrutto(&p); // nothing edited: the gross flow stays
    EXPECT_FALSE(p.FindDetail("arrangement/calculate.qbrutto")->GetBoolValue());
    EXPECT_EQ(gross->GetDoubleValue(), 0.0);

    p.FindLiquidDetail("liquid/flow.rate", 2)->SetChanged(true);
    WaterProject::InitCalculateQBrutto(&p);
    EXPECT_TRUE(p.FindDetail("arrangement/calculate.qbrutto")->GetBoolValue());
    EXPECT_FALSE(p.FindLiquidDetail("liquid/flow.rate", 2)->HasChanged());
    EXPECT_EQ(gross->GetDoubleValue(), 50.0);
    EXPECT_FALSE(gross->HasChanged());
    WaterProject::InitCalculateQBrutto(&p);
    EXPECT_FALSE(p.FindDetail("arrangement/calculate.qbrutto")->GetBoolValue());
    EXPECT_EQ(gross->GetDoubleValue(), 50.0);
}

// The flow the step before hands on is the gross flow an ion-exchange plant is laid out for, held
// as typed (so the design keeps it) and no longer derived from the feeds; a flow that is no
// positive number leaves the gross flow as it was.
TEST(IEXProject, AHandedFlowIsTheGrossFlowAsIfTyped)
{
    struct Case
    {
        double handed;
        bool taken;
    };
    const Case cases[] = {{57.0, true}, {0.0, false}, {-3.0, false}, {std::nan(""), false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.handed);
        TestIEXProject p;
        DetailData* gross = p.FindDetail("project/qbrutto");
        gross->SetValue(12.0);
        gross->SetChanged(false);
        p.FindDetail("arrangement/calculate.qbrutto")->SetValue(true);
        Project& step = p;
        step.SetInputWaterFlow(c.handed);
        EXPECT_EQ(gross->GetDoubleValue(), c.taken ? c.handed : 12.0);
        EXPECT_EQ(gross->HasChanged(), c.taken);
        EXPECT_EQ(p.FindDetail("arrangement/calculate.qbrutto")->GetBoolValue(), !c.taken);
        if (std::isfinite(c.handed))
        {
            EXPECT_EQ(p.Liquid(1, "liquid/flow.rate"), c.handed);
        }
    }
}

TEST(IEXProject, CopyKeepsTheIonExchangeData)
{
    TestIEXProject p;
    p.GetProjectData()->InsertStep(1, false);
    TestIEXProject copy(p);
    ASSERT_NE(copy.GetProjectData(), nullptr);
    EXPECT_EQ(copy.GetProjectData()->NumberSteps(), 1u);
    EXPECT_TRUE(copy.GetCopy());
}

// A cost line written in a German session ("HCl (30,00%)") prices the product in any session.
TEST(IEXProject, RegenerantPriceLineWrittenInAnotherLanguageStillPricesTheProduct)
{
    for (const char* line : {"HCl (30,00%)", "HCl (30.00%)"})
    {
        SCOPED_TRACE(line);
        TestIEXProject p;
        DetailList& d = p.GetProjectData()->GetDetails();
        AddDetail(d, "cost", "op.name.regen1", "string", "", "");
        AddDetail(d, "cost", "op.cost.regen1", "double", "", "0");
        p.FindDetail("cost/op.name.regen1")->SetValue(wxString(line));
        p.FindDetail("cost/op.cost.regen1")->SetValue(240.0);
        const std::optional<double> price = p.RegenerantPricePerKg("HCl", 30.0, 0);
        ASSERT_TRUE(price.has_value());
        EXPECT_NEAR(*price, 240.0 / 300.0, 1e-12);
    }
}

// Prices per kg of pure regenerant from the cost page's lines, which price a tonne of the product
// as supplied: its own line, a line of the same chemical at another strength (the page adds such
// a product to that line), the line at the caller's position while the page has named none.
TEST(IEXProject, RegenerantPricePerKgComesFromThePagesLineOfTheProduct)
{
    struct Case
    {
        const char* name;
        double percent;
        int fallbackLine;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"HCl", 30.0, 2, 240.0 / 300.0},     // its own line, wherever it stands
        {"H2SO4", 96.0, 0, 120.0 / 960.0},   // third line
        {"HCl", 33.0, 0, 240.0 / 300.0},     // same acid at another strength: the listed product
        {"NaOH", 50.0, 1, 240.0 / 500.0},    // no line of its own: the line at its position
        {"NaOH", 50.0, 0, std::nullopt},     // nothing prices it
        {"NaCl", 0.0, 1, 0.0},               // strength unknown: no price rather than infinity
    };
    for (const Case& c : cases)
    {
        TestIEXProject p;
        DetailList& d = p.GetProjectData()->GetDetails();
        for (const char* key : {"op.name.regen1", "op.name.regen2", "op.name.regen3"})
            AddDetail(d, "cost", key, "string", "", "");
        for (const char* key : {"op.cost.regen1", "op.cost.regen2", "op.cost.regen3"})
            AddDetail(d, "cost", key, "double", "", "0");
        p.FindDetail("cost/op.cost.regen1")->SetValue(240.0);
        p.FindDetail("cost/op.cost.regen2")->SetValue(80.0);
        p.FindDetail("cost/op.cost.regen3")->SetValue(120.0);
        if (std::string(c.name) != "NaOH" && std::string(c.name) != "NaCl")
        {
            p.FindDetail("cost/op.name.regen1")->SetValue(wxString("HCl (30.00%)"));
            p.FindDetail("cost/op.name.regen3")->SetValue(wxString("H2SO4 (96.00%)"));
        }
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.percent));
        const std::optional<double> price = p.RegenerantPricePerKg(c.name, c.percent, c.fallbackLine);
        ASSERT_EQ(price.has_value(), c.expected.has_value());
        if (price)
        {
            EXPECT_NEAR(*price, *c.expected, 1e-12);
        }
    }
}
