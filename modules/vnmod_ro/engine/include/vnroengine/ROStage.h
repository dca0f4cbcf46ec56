#pragma once
// One stage of a pass: identical pressure vessels in parallel, elements in series.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <vncore/Liquid.h>
#include <vnroengine/ROElement.h>
#include <vnroengine/RORecords.h>

class ROStage
{
public:
    explicit ROStage(const ROStageConfig& config);
    virtual ~ROStage() = default;
    ROStage(const ROStage&) = delete;
    ROStage& operator=(const ROStage&) = delete;

    void AddElement(const ROElementConfig& config);
    // Element n of one vessel, counted from 1.
    ROElement& GetElement(int n);
    const ROElement& GetElement(int n) const;
    int GetElementCountPerVessel() const { return static_cast<int>(m_elements.size()); }

    // Evaluates the stage at the inlet pressure (before its booster); on return pressure holds
    // the outlet pressure. True when every element worked normally. Without updateQuality
    // the conductivities and scaling indices of its liquids are left for
    // UpdateQualityIndices (a pressure search needs them only for its last evaluation).
    bool Solve(const Liquid& feed, double& pressure, double tolerance, bool updateQuality = true);
    // feedDone, when given, is a liquid with its indices up to date that the stage feed may
    // take them from (the concentrate of the stage before).
    void UpdateQualityIndices(const Liquid* feedDone = nullptr);

    void SplitPermeate(double frontFlow, double rearFlow, Liquid& front, Liquid& rear, bool& filling) const;
    void CountElementTypes(std::map<std::string, int>& counts) const;
    void Reset();

    const ROStageConfig& GetConfig() const { return m_config; }
    const ROStageResult& GetResult() const { return m_result; }
    const std::vector<ROElementConfig>& GetElementConfigs() const { return m_elementConfigs; }
    const Liquid& GetFeed() const { return m_feed; }
    const Liquid& GetConcentrate() const { return m_concentrate; }
    // The mixed permeate of the vessels, settled when it is first read after a solve.
    const Liquid& GetPermeate() const
    {
        SettlePermeate();
        return m_permeate;
    }
    // The permeate flow of the last solve, without settling the mixed permeate.
    double GetPermeateFlow() const { return m_permeate.flowRate; }

private:
    // Sets the permeate flow of the first lastElement elements; their permeates are mixed into
    // the stage's by SettlePermeate, when the stage permeate is read: a pressure search reads
    // only the flow of every solve but the last.
    void MixPermeate(int lastElement);
    void SettlePermeate() const;
    void CheckLimits();
    void CollectResults(const Liquid& feed, double outletPressure, int lastElement);

    std::vector<ROElementConfig> m_elementConfigs; // one per distinct element type
    std::vector<std::unique_ptr<ROElement>> m_elements;
    ROStageResult m_result;
    ROStageConfig m_config;
    Liquid m_feed;
    Liquid m_concentrate;
    mutable Liquid m_permeate;
    mutable bool m_permeatePending = false; // the permeate holds its flow only
    Liquid m_vesselFeed; // the feed of one vessel, kept so that a solve copies into it
    int m_lastElement = 0;

    // What the limits and the results take of the element configurations, which do not change
    // once the elements are added: formed at the first solve after an element was added.
    struct ElementFigures
    {
        bool valid = false;
        double feedFlowMax = 0.0;
        double concentrateFlowMin = 0.0;
        double pressureMax = 0.0;
        double area = 0.0;
        double meanMembraneAge = 0.0;
    };
    const ElementFigures& Figures();
    ElementFigures m_figures;
};
