#pragma once
// A feed made of chemical compounds dissolved in a medium: concentrations in seven units per
// compound for the feed and the treated effluent, their totals, and the pH of the solution.

#include <vnproject/Compound.h>
#include <vnproject/FeedMedium.h>

#include <array>
#include <optional>
#include <vector>

class FeedComposition
{
public:
    // Unit order of every concentration set: mg/l, mmol/l, meq/l, mg/kg, µeq/l, ppb, ppt.
    enum Unit
    {
        Mgl = 0,
        Mmoll,
        Meql,
        Mgkg,
        Ueql,
        Ppb,
        Ppt,
        UnitCount
    };
    using Concentrations = std::array<double, UnitCount>;

    struct CompoundEntry
    {
        Compound compound;
        Concentrations feed{};
        Concentrations effluent{};
        double ph = 0.0;
    };

    void AddCompound(const Compound& compound);
    void RemoveCompound(unsigned index);
    std::optional<CompoundEntry> GetCompoundEntry(unsigned index) const;

    void SetFeedMgl(int index, double value) { SetFeed(index, Mgl, value); }
    void SetFeedMmoll(int index, double value) { SetFeed(index, Mmoll, value); }
    void SetFeedMeql(int index, double value) { SetFeed(index, Meql, value); }
    void SetFeedMgkg(int index, double value) { SetFeed(index, Mgkg, value); }
    void SetFeedUeql(int index, double value) { SetFeed(index, Ueql, value); }
    void SetFeedPpb(int index, double value) { SetFeed(index, Ppb, value); }
    void SetFeedPpt(int index, double value) { SetFeed(index, Ppt, value); }
    void SetEffluentMgl(int index, double value) { SetEffluent(index, Mgl, value); }
    void SetEffluentMmoll(int index, double value) { SetEffluent(index, Mmoll, value); }
    void SetEffluentMeql(int index, double value) { SetEffluent(index, Meql, value); }
    void SetEffluentMgkg(int index, double value) { SetEffluent(index, Mgkg, value); }
    void SetEffluentUeql(int index, double value) { SetEffluent(index, Ueql, value); }
    void SetEffluentPpb(int index, double value) { SetEffluent(index, Ppb, value); }
    void SetEffluentPpt(int index, double value) { SetEffluent(index, Ppt, value); }
    // The feed concentration of an entry entered in the given unit. An index outside the
    // entries changes nothing.
    void SetFeed(int index, Unit unit, double value);
    void SetEffluent(int index, Unit unit, double value);

    void RecalculateFeedFromMgl();
    void SetMedium(const FeedMedium::Data& medium) { m_medium = medium; }
    void SetPh(double ph) { m_ph = ph; }
    void SetPhAdjusted(bool adjusted);
    void SetUseEffluentInput(bool use);
    void Recalculate();
    void SumEffluent();
    void UpdatePh();

    const std::vector<CompoundEntry>& GetEntries() const { return m_entries; }
    const Concentrations& GetFeedTotals() const { return m_feedTotals; }
    const Concentrations& GetEffluentTotals() const { return m_effluentTotals; }
    const FeedMedium::Data& GetMedium() const { return m_medium; }
    double GetPh() const { return m_ph; }
    double GetHydroxideSum() const { return m_hydroxideSum; }
    double GetHydrogenSum() const { return m_hydrogenSum; }
    bool IsPhAdjusted() const { return m_phAdjusted; }
    bool UsesEffluentInput() const { return m_useEffluentInput; }

private:
    // Sets one value of a set and derives the other six from it.
    void Derive(const Compound& compound, Concentrations& set, Unit unit, double value) const;

    std::vector<CompoundEntry> m_entries;
    Concentrations m_feedTotals{};
    Concentrations m_effluentTotals{};
    FeedMedium::Data m_medium;
    double m_ph = 0.0;
    double m_hydroxideSum = 0.0;
    double m_hydrogenSum = 0.0;
    bool m_phAdjusted = false;
    bool m_useEffluentInput = false;
};
