/*
 * Turns the check input and a calculated design into a set of message numbers. The feed checks
 * come first, then those on flow, velocity, bed depth, regenerants and pressure drop. All of them
 * insert into one shared set, so their order does not matter and a number raised twice is kept
 * once. The design has to be calculated beforehand, because velocity, depth and pressure drop are
 * read from its results.
 */
#include <vnmod_ca/CAMessageChecks.h>

namespace ca
{

namespace
{

// ids holds three triples, for HCl, NaOH and KOH, each ordered low, high, general. A concentration
// exactly on a bound raises no warning, while the general message goes in at any concentration.
void CheckRegenerants(const CACheckInput& in, const RegenerantWarnLevels& l, const int ids[9], std::set<int>& m)
{
    if (in.regenerant == "HCl")
    {
        if (in.regenerantConcentration < l.hclLow)
            m.insert(ids[0]);
        else if (in.regenerantConcentration > l.hclHigh)
            m.insert(ids[1]);
        m.insert(ids[2]);
    }
    if (in.conditioning == "NaOH")
    {
        if (in.conditioningConcentration < l.naohLow)
            m.insert(ids[3]);
        else if (in.conditioningConcentration > l.naohHigh)
            m.insert(ids[4]);
        m.insert(ids[5]);
    }
    else if (in.conditioning == "KOH")
    {
        if (in.conditioningConcentration < l.kohLow)
            m.insert(ids[6]);
        else if (in.conditioningConcentration > l.kohHigh)
            m.insert(ids[7]);
        m.insert(ids[8]);
    }
}

// Without a feed nothing is added, not even message 28, which otherwise goes in unconditionally.
void CheckFeed(const CACheckInput& in, std::set<int>& m)
{
    if (!in.feed)
        return;
    const CAFeedCheckValues& f = *in.feed;
    const CALimitSettings& l = in.limits;
    if (f.tss)
        m.insert({0, 1});
    if (f.heavyMetals)
        m.insert({2, 3});
    if (f.mercury)
        m.insert(16);
    if (f.freeChlorine)
        m.insert(20);
    if (f.peroxide)
        m.insert(21);

    // The higher limit is tested first, so a value above both gives 10 and not 9 as well.
    if (f.sr > l.srWarnMax)
        m.insert(10);
    else if (f.sr > l.srWarnHigh)
        m.insert(9);
    if (f.ba > l.baWarnMax)
        m.insert(12);
    else if (f.ba > l.baWarnHigh)
        m.insert(11);
    const double camg = f.ca + f.mg;
    if (camg < l.camgSumWarnLow || camg > l.camgSumWarnHigh)
        m.insert(22);
    if (f.ca > l.caWarnHigh)
        m.insert(23);
    if (f.mg > l.mgWarnHigh)
        m.insert(24);
    if (f.ph < l.phWarnLow)
        m.insert({17, 18});
    else if (f.ph > l.phWarnHigh)
        m.insert({17, 19});

    // 13 accompanies either temperature message, just as 17 accompanies either pH message.
    if (f.temperature < l.tempMin)
        m.insert({14, 13});
    else if (f.temperature > l.tempMax)
        m.insert({15, 13});
    if (in.camgEndPoint < l.camgEndPointMin || in.camgEndPoint > l.camgEndPointMax)
        m.insert(26);
    m.insert(28);
}

} // namespace

std::set<int> CheckCAMessages(const CACheckInput& in, const CADesign& design)
{
    std::set<int> m;
    CheckFeed(in, m);
    if (in.feed && (in.feed->sr > 0.0 || in.feed->ba > 0.0) && in.filterConfig == 0)
        m.insert(25);
    m.insert({48, 49});
    // From 10 to 20 inclusive nothing is added; the margins from 5 to 10 and from 20 to 25 give
    // 51. A flow of 7 yields 51, a flow of 4 yields 50.
    if (in.specificFlow < 5.0)
        m.insert(50);
    else if (in.specificFlow > 25.0)
        m.insert(52);
    else if (in.specificFlow < 10.0 || in.specificFlow > 20.0)
        m.insert(51);

    // The velocity and bed-depth warnings compare what the run computed: the first filter's
    // linear velocity and its first compartment's total bed depth.
    const CAFilter* filter = nullptr;
    // With no step or no filter the pointer stays null, and both checks on computed values are
    // skipped.
    if (!design.GetSteps().empty() && !design.GetSteps().front()->GetFilters().empty())
        filter = design.GetSteps().front()->GetFilters().front().get();
    if (filter)
    {
        const double v = filter->IEXFilter::GetResult()->velocity;
        if (v < 10.0 || v > 30.0)
            m.insert(54);
    }
    if (in.freeboardRatioIn < 80.0)
        m.insert(53);
    if (filter && !filter->GetCompartments().empty())
    {
        const double depth = filter->GetCompartments().front()->GetResult().bedHeightMaxTotalIex;
        if (depth < 800.0 || depth > 1400.0)
            m.insert(55);
    }

    // With the first table, HCl below its low level gives 30 and 42.
    static const int unigra[9] = {30, 31, 42, 32, 33, 43, 34, 35, 44};
    static const int qkv[9] = {36, 37, 45, 38, 39, 46, 40, 41, 47};
    for (const std::shared_ptr<CAStep>& each : design.GetSteps())
    {
        const CAStep& step = *each;
        if (in.backwashTemperature < in.limits.bwTempMin || in.backwashTemperature > in.limits.bwTempMax)
            m.insert(27);
        // The check does not depend on k: further components repeat the same inserts, but a step
        // without components adds no regenerant message.
        for (std::size_t k = 0; k < step.GetStepComponents().size(); ++k)
        {
            if (in.resinName.find("Unigra") != std::string::npos)
                CheckRegenerants(in, in.limits.unigraLevels, unigra, m);
            else if (in.resinName.find("QKV") != std::string::npos)
                CheckRegenerants(in, in.limits.qkvLevels, qkv, m);
        }
        for (const std::shared_ptr<CAFilter>& f : step.GetFilters())
            for (const std::shared_ptr<CACompartment>& c : f->GetCompartments())
                for (const std::shared_ptr<CAComponent>& component : c->GetComponents())
                {
                    // These notes need at least one component in the design; a single component
                    // above the pressure limit is enough for 56.
                    if (in.manualCaMg)
                        m.insert(4);
                    if (in.manualSr)
                        m.insert(5);
                    if (in.manualBa)
                        m.insert(6);
                    if (in.resinName.find("QKV") != std::string::npos)
                        m.insert(29);
                    if (component->GetResult().pressureDrop > in.pressureDropMax)
                        m.insert(56);
                }
    }
    return m;
}

} // namespace ca
