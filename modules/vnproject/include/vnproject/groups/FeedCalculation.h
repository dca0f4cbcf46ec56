#pragma once
// Completes the feed waters of a project and blends them into the design feed (water 0).

#include <vncore/FeedRecords.h>
#include <vncore/Liquid.h>
#include <vncore/Temperature.h>

#include <string>
#include <vector>

class FeedCalculation
{
public:
    explicit FeedCalculation(const FeedConfig& config, FeedResult result = FeedResult());

    // Fills the result from the inputs. Runs once on a freshly built object (it appends to the
    // result's vectors). Throws std::invalid_argument for a feed that cannot be blended: a
    // negative or non-numeric flow, or negative concentrations.
    void Calculate();
    // Mixes the completed feeds by their flow fractions into the blend.
    void MixFeeds();

    const FeedResult& GetResult() const { return m_result; }
    FeedResult& GetResult() { return m_result; }
    bool GetCalculateBlend() const { return m_calculateBlend; }

private:
    // Inputs: a member-wise copy of the feed configuration.
    bool m_calculateBlend = false;
    // The mixed blend's pH was worked out from its mixed CO2 and bicarbonate.
    bool m_blendPhFromCarbonate = false;
    bool m_takeEnteredSolids = false;
    std::vector<PerLiquidInput> m_feeds;
    PerLiquidInput m_blendInput;
    double m_initialFlowRate = 0.0;
    double m_balanceTolerance = 0.0;
    double m_a2A1a2Limit = 0.0;
    double m_khGscLimit = 0.0;
    // Output.
    FeedResult m_result;
};

// Brings a liquid up to date after its input: temperature, balance, sums, pH, CO2 and the
// derived quantities.
void RecalculateLiquid(Liquid& liquid, bool keepPh, bool calculateCo2, bool balance, bool balancePh,
                       const Temperature& temperature);
