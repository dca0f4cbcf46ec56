#pragma once
// Entry point of the reverse-osmosis engine: one or two passes solved from plain records.

#include <memory>
#include <string>
#include <vector>

#include <vncore/Liquid.h>
#include <vnroengine/ROPass.h>
#include <vnroengine/RORecords.h>

class RODesign
{
public:
    static constexpr int MaxInterpassRounds = 10;

    explicit RODesign(const RODesignConfig& config);
    virtual ~RODesign() = default;
    RODesign(const RODesign&) = delete;
    RODesign& operator=(const RODesign&) = delete;

    RODesignResult Calculate();

    // Feed, concentrate and permeate liquids of one element (three in a row); null when the
    // element does not exist.
    Liquid* GetElementLiquids(int pass, int stage, int element);
    ROPass* GetPass(int n); // from 1, null when absent
    int GetPassCount() const { return static_cast<int>(m_passes.size()); }
    const RODesignResult& GetResult() const { return m_result; }

    void ResetResult();
    void CalculatePass2();
    void AssembleResult();
    std::string MakeElementList() const;

    // Why the configuration cannot be calculated; empty when it can.
    std::string ValidateConfig() const;

private:
    std::vector<std::unique_ptr<ROPass>> m_passes;
    Liquid m_feed;
    Liquid m_rearPermeate;
    double m_blendingFlow = 0.0; // permeate blending flow of pass 1
    RODesignResult m_result;
};
