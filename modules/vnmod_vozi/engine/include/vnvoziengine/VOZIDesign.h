#pragma once
// One closed-circuit design run over plain records.

#include <string>

#include <vncore/Liquid.h>
#include <vnvoziengine/VOZIPass.h>
#include <vnvoziengine/VOZIRecords.h>

class VOZIDesign
{
public:
    explicit VOZIDesign(const VOZIDesignConfig& config);
    VOZIDesign(const VOZIDesign&) = delete;
    VOZIDesign& operator=(const VOZIDesign&) = delete;

    // Runs the design once and returns out, replaced whole by the run's result (nothing of what
    // it held before stays). Input that cannot be calculated gives a failed result with its
    // reason, without calculating.
    VOZIDesignResult& Run(VOZIDesignResult& out);
    // The same into a fresh record.
    VOZIDesignResult Calculate()
    {
        VOZIDesignResult result;
        Run(result);
        return result;
    }

    const VOZIPass& GetResults() const { return m_pass; }
    const VOZIDesignResult& GetResult() const { return m_result; }
    // Concentrate of cycle record n - 1 (n from 1); null outside the records.
    const Liquid* GetCycleConcentrate(int n) const;
    // Feed, concentrate and permeate of element n (from 1) of stage slot 0..3; null outside.
    const Liquid* GetElementLiquids(int slot, int n) const;

    void ClearResults() { m_result = VOZIDesignResult{}; }
    void BuildResults();
    std::string BuildElementList() const;

    // Why the configuration cannot be calculated; empty when it can.
    static std::string ValidateConfig(const VOZIDesignConfig& config);

private:
    Liquid m_feed;
    VOZIPass m_pass;
    double m_blendingFlow = 0.0;
    VOZIDesignResult m_result;
    std::string m_invalid;
};
