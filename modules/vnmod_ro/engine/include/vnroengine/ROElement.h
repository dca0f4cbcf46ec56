#pragma once
// One membrane element position of a pressure vessel, working on the flow of one vessel.

#include <memory>
#include <string>
#include <vector>

#include <vncore/Liquid.h>
#include <vnroengine/RORecords.h>

class ROElement
{
public:
    explicit ROElement(const ROElementConfig& config);
    // The same element; like, an element built before, lends its model coefficients where they
    // are formed from the same nominal data (the elements of a vessel are mostly of one type).
    ROElement(const ROElementConfig& config, const ROElement& like);
    virtual ~ROElement();

    // Solves the element for its recovery at the given inlet pressure and permeate back
    // pressure. On return feedPressure holds the outlet pressure. False when the element
    // ended with no permeate (state -1) or with everything permeated (state 1).
    bool Solve(const Liquid& feed, double& feedPressure, double permeatePressure, double tolerance);

    // Adapts passage coefficients of weak acids and the pH dependence to a feed.
    void CorrectWeakAcidPassage(const Liquid& feed, IonPassageCoefficients& coefficients) const;
    double GetWaterTemperatureFactor(const Temperature& temperature) const;
    // Empties concentrate and permeate and clears the solution (element behind a failure).
    void Reset();

    static std::vector<std::string> SplitText(const std::string& text, char delimiter);

    const ROElementConfig& GetConfig() const { return m_config; }
    const ROElementResult& GetResult() const { return m_result; }
    const Liquid& GetFeed() const { return m_liquids[0]; }
    const Liquid& GetConcentrate() const { return m_liquids[1]; }
    const Liquid& GetPermeate() const
    {
        SettlePermeate();
        return m_liquids[2];
    }
    // The permeate flow of the last solve, without settling the permeate's chemistry.
    double GetPermeateFlow() const { return m_liquids[2].flowRate; }
    // Feed, concentrate and permeate in this order.
    Liquid* GetLiquids()
    {
        SettlePermeate();
        m_emptied = false; // the caller may change them
        return m_liquids;
    }

private:
    // Applied while the element is built (before its model coefficients are formed): the
    // configuration of an element does not change after that.
    void ApplyNominalOverrides(const std::string& text);
    void CalculateNominalCoefficients();
    // True when the model coefficients of both configurations are formed from the same values.
    static bool SameNominalData(const ROElementConfig& a, const ROElementConfig& b);
    void InitResult();
    // The weak-acid terms of the nominal test conditions, which CorrectWeakAcidPassage compares
    // every feed with.
    void CalculateNominalAcidTerms();
    double ConcentrateTotalCarbon(double recovery) const;

    Liquid& Feed() { return m_liquids[0]; }
    Liquid& Concentrate() { return m_liquids[1]; }
    Liquid& Permeate() { return m_liquids[2]; }

    // A solve settles the permeate as far as the concentrate needs it; its mass values, pH,
    // hydroxide and osmotic pressure follow when it is first read: a pressure search reads only
    // the permeate flow of every solve but the last.
    struct PendingPermeate;
    void SettlePermeate() const;

    ROElementConfig m_config;
    ROElementResult m_result;
    mutable Liquid m_liquids[3]; // feed, concentrate, permeate of one vessel (permeate settled when read)
    std::unique_ptr<PendingPermeate> m_pending;
    // Concentrate and permeate are as Reset left them: emptying them again changes nothing (a
    // pressure search empties the elements behind a failing one at every pressure it tries).
    bool m_emptied = false;
    double m_nominalBoricRatio = 0.0;  // boric acid constant over [H] at the test conditions
    double m_nominalSilicicRatio = 0.0; // the same for silicic acid

    // What depends on the feed's temperature alone, kept for the next feed of the same
    // temperature (an element meets one temperature in all the solves of a design). Kept by
    // const members too: an element is worked on by one thread at a time.
    struct TemperatureTerms
    {
        bool valid = false;
        Temperature source;  // the temperature these terms were formed for, as given
        double kelvin = 0.0;
        double celsius = 0.0;
        double logKelvin = 0.0;   // ln T of the acid constants
        double waterFactor = 0.0; // temperature factors of water and salt passage
        double saltFactor = 0.0;
        double pK1 = 0.0, pK2 = 0.0;     // of carbonic acid
        double k1 = 0.0, k2 = 0.0;       // 10^-pK1, 10^-pK2
        double lnKwA = 0.0, lnKwB = 0.0; // terms of the ion product of water
    };
    const TemperatureTerms& TermsAt(const Temperature& temperature) const;
    mutable TemperatureTerms m_terms;

    // The passage coefficients corrected for the last feed, kept for the next feed of the same
    // solids, pH and temperature, which is all the correction reads of it (the first element of
    // a vessel meets one feed at every pressure a search tries).
    struct PassageTerms
    {
        bool valid = false;
        double tds = 0.0, ph = 0.0, kelvin = 0.0;
        IonPassageCoefficients coefficients;
    };
    const IonPassageCoefficients& PassageFor(const Liquid& feed);
    PassageTerms m_passage;
};
