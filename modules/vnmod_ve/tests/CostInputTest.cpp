// The prices and financial figures a design is costed with: every cost detail of the project
// reaches its own place in the cost input, whatever the arrangement of the line.
#include "VeTestSupport.h"

#include <vnmod_ve/VEDesignAdaptor.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// Each detail gets a value of its own, so that two figures read from each other's detail (or
// one detail read twice) show as a wrong value at one of them.
struct CostField
{
    const char* detail;
    std::function<double(const VECostInput&)> member;
};

const std::vector<CostField>& CostFields()
{
    static const std::vector<CostField> fields = {
        {"cost/cost.plant.life", [](const VECostInput& c) { return c.plantLife; }},
        {"cost/cost.interest.rate", [](const VECostInput& c) { return c.interestRate; }},
        {"cost/cost.oper.escalation", [](const VECostInput& c) { return c.escalation; }},
        {"cost/cc.cost.piping", [](const VECostInput& c) { return c.capital.piping; }},
        {"cost/cc.cost.pumps", [](const VECostInput& c) { return c.capital.pumps; }},
        {"cost/cc.cost.valves", [](const VECostInput& c) { return c.capital.valves; }},
        {"cost/cc.cost.measctrl", [](const VECostInput& c) { return c.capital.measurementControl; }},
        {"cost/cc.cost.electrics", [](const VECostInput& c) { return c.capital.electrics; }},
        {"cost/cc.cost.filtervessels", [](const VECostInput& c) { return c.capital.filterVessels; }},
        {"cost/cc.cost.nozzles", [](const VECostInput& c) { return c.capital.nozzles; }},
        {"cost/cc.cost.chemneutralogistics", [](const VECostInput& c) { return c.capital.chemicalsLogistics; }},
        {"cost/cc.cost.QT61", [](const VECostInput& c) { return c.capital.inertPrice1; }},
        {"cost/cc.cost.QT69", [](const VECostInput& c) { return c.capital.inertPrice2; }},
        {"cost/op.cost.servwater", [](const VECostInput& c) { return c.serviceWaterPrice; }},
        {"cost/op.cost.wastewater", [](const VECostInput& c) { return c.wasteWaterPrice; }},
    };
    return fields;
}

const char* const kResinPrices[] = {"cost/cc.cost.resin1", "cost/cc.cost.resin2", "cost/cc.cost.resin3",
                                    "cost/cc.cost.resin4", "cost/cc.cost.resin5"};

struct Arrangement
{
    const char *type, *cation, *anion;
    bool polisher;
};

void Arrange(iex::ve::VEProject& p, const Arrangement& a)
{
    p.Detail("arrangement/type").SetValue(wxString(a.type));
    p.Detail("arrangement/cap.config.c").SetValue(wxString(a.cation));
    p.Detail("arrangement/cap.config.a").SetValue(wxString(a.anion));
    p.Detail("arrangement/cap.use.polisher").SetValue(a.polisher);
    p.AllocateArrangement(true, false);
}

} // namespace

TEST(VeCostInput, EveryCostDetailReachesItsOwnFigure)
{
    const Arrangement arrangements[] = {
        {"CAP", "SAC", "SBA", false},
        {"CAP", "WAC-SAC", "WBA-SBA", true},
        {"CAP", "WAC", "WBA", false},
        {"MS", "SAC", "SBA", false},
    };
    for (const Arrangement& a : arrangements)
    {
        SCOPED_TRACE(std::string(a.type) + " " + a.cation + " " + a.anion + (a.polisher ? " with polisher" : ""));
        auto p = vetest::NewProject();
        Arrange(*p, a);
        double value = 1.0;
        for (const CostField& f : CostFields())
            p->Detail(f.detail).SetValue(value++);
        for (const char* resin : kResinPrices)
            p->Detail(resin).SetValue(value++);

        iex::ve::VEDesignAdaptor adaptor;
        const VECostInput in = adaptor.CreateCostInput(p.get());

        value = 1.0;
        for (const CostField& f : CostFields())
            EXPECT_DOUBLE_EQ(f.member(in), value++) << f.detail;
        // The five resin prices in their order, whichever resins the line holds.
        std::vector<double> resins;
        for (std::size_t k = 0; k < std::size(kResinPrices); ++k)
            resins.push_back(value++);
        EXPECT_EQ(in.capital.resinPrices, resins);
        // One regenerant price for the cation side and one for the anion side, a polisher or not.
        EXPECT_EQ(in.regenerantPrices.size(), 2u);
    }
}
