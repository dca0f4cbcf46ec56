/*
 * Keeps a list of compounds with feed and effluent concentrations in several units, plus their
 * totals and the pH of the mixture. A value entered in one unit is converted by Derive into the
 * others, then Recalculate rebuilds the totals, the pH of each entry and finally the overall pH.
 * Effluent values survive only while effluent input is switched on.
 */
#include <vnproject/FeedComposition.h>

#include <cmath>

void FeedComposition::AddCompound(const Compound& compound)
{
    // The entry holds its own copy, so later changes to the caller's compound do not reach it.
    m_entries.push_back(CompoundEntry{compound, {}, {}, 0.0});
    Recalculate();
}

void FeedComposition::RemoveCompound(unsigned index)
{
    // Later entries move down by one, so indexes held by callers shift.
    if (index < m_entries.size())
        m_entries.erase(m_entries.begin() + index);
    Recalculate();
}

std::optional<FeedComposition::CompoundEntry> FeedComposition::GetCompoundEntry(unsigned index) const
{
    if (index >= m_entries.size())
        return std::nullopt;
    return m_entries[index];
}

// Example: M 40, valency 2 and 80 mg/l give 2 mmol/l, 4 meq/l and 4000 µeq/l. An unlisted unit
// leaves the set unchanged.
void FeedComposition::Derive(const Compound& compound, Concentrations& s, Unit unit, double v) const
{
    const double M = compound.molarWeight;
    const double z = static_cast<double>(compound.valency);
    const double d = m_medium.density;
    // Density acts as kg per litre; ppb and ppt follow mg/l directly and do not depend on it.
    auto mgkgFromMgl = [&] { s[Mgkg] = d > 0.0 ? s[Mgl] / d : 0.0; };
    auto ppbPpt = [&]
    {
        s[Ppb] = s[Mgl] * 1000.0;
        s[Ppt] = s[Mgl] * 1000000.0;
    };
    auto fromMgl = [&](double mgl)
    {
        s[Mgl] = mgl;
        if (M > 0.0)
            s[Mmoll] = s[Mgl] / M;
        s[Meql] = z * s[Mmoll];
        s[Ueql] = s[Meql] * 1000.0;
        mgkgFromMgl();
        ppbPpt();
    };
    auto fromMeql = [&](double meql)
    {
        s[Meql] = meql;
        s[Ueql] = meql * 1000.0;
        // Guards the division; with valency 0 the stored mmol/l stays and mg/l is computed from
        // it.
        if (z > 0.0)
            s[Mmoll] = meql / z;
        s[Mgl] = M * s[Mmoll];
        mgkgFromMgl();
        ppbPpt();
    };
    switch (unit)
    {
    case Mgl:
        fromMgl(v);
        break;
    case Ppb:
        fromMgl(v / 1000.0);
        break;
    case Ppt:
        fromMgl(v / 1000000.0);
        break;
    case Mmoll:
        s[Mmoll] = v;
        s[Mgl] = v * M;
        s[Meql] = z * v;
        s[Ueql] = s[Meql] * 1000.0;
        mgkgFromMgl();
        ppbPpt();
        break;
    case Meql:
        fromMeql(v);
        break;
    case Ueql:
        fromMeql(v / 1000.0);
        break;
    case Mgkg:
        s[Mgkg] = v;
        s[Mgl] = d * v;
        if (M > 0.0)
            s[Mmoll] = s[Mgl] / M;
        s[Meql] = z * s[Mmoll];
        s[Ueql] = s[Meql] * 1000.0;
        ppbPpt();
        break;
    default:
        break;
    }
}

void FeedComposition::SetFeed(int index, Unit unit, double value)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_entries.size())
        return;
    CompoundEntry& entry = m_entries[static_cast<std::size_t>(index)];
    Derive(entry.compound, entry.feed, unit, value);
    Recalculate();
}

// Limits the value to between 0 and the feed. With effluent input off, the closing Recalculate
// resets it to zero.
void FeedComposition::SetEffluent(int index, Unit unit, double value)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_entries.size())
        return;
    CompoundEntry& entry = m_entries[static_cast<std::size_t>(index)];
    // Compare with the feed in the unit the value is derived from.
    Unit base = unit;
    double v = value;
    if (unit == Ppb)
    {
        base = Mgl;
        v = value / 1000.0;
    }
    else if (unit == Ppt)
    {
        base = Mgl;
        v = value / 1000000.0;
    }
    else if (unit == Ueql)
    {
        base = Meql;
        v = value / 1000.0;
    }
    // 5000 ppb has become 5 mg/l by now; against a feed of 3 mg/l it is cut to 3.
    if (v < 0.0)
        v = 0.0;
    else if (v > entry.feed[base])
        v = entry.feed[base];
    Derive(entry.compound, entry.effluent, base, v);
    Recalculate();
}

// Holds mg/l fixed and refreshes the other units, such as mg/kg after a density change. Totals and
// pH wait for Recalculate.
void FeedComposition::RecalculateFeedFromMgl()
{
    for (auto& entry : m_entries)
        Derive(entry.compound, entry.feed, Mgl, entry.feed[Mgl]);
}

void FeedComposition::SetPhAdjusted(bool adjusted)
{
    m_phAdjusted = adjusted;
    UpdatePh();
}

// Switching off erases the stored effluent values, so switching on again starts from zero.
void FeedComposition::SetUseEffluentInput(bool use)
{
    m_useEffluentInput = use;
    SumEffluent();
}

void FeedComposition::SumEffluent()
{
    m_effluentTotals.fill(0.0);
    for (auto& entry : m_entries)
    {
        if (!m_useEffluentInput)
            entry.effluent.fill(0.0);
        for (int u = 0; u < UnitCount; ++u)
            m_effluentTotals[u] += entry.effluent[u];
    }
}

void FeedComposition::UpdatePh()
{
    // An adjusted pH is kept and only clamped below. Otherwise acid and base cancel: sums of 0.003
    // and 0.001 leave 0.002, pH 2.7, while a net hydroxide of 0.001 gives 11.
    if (!m_phAdjusted)
    {
        const double D = m_hydrogenSum - m_hydroxideSum;
        if (D > 0.0)
            m_ph = -std::log10(D);
        else if (D < 0.0)
            m_ph = 14.0 + std::log10(std::fabs(D));
        else
            m_ph = 7.0;
    }
    if (m_ph > 14.0)
        m_ph = 14.0;
    else if (m_ph < 0.0)
        m_ph = 0.0;
}

void FeedComposition::Recalculate()
{
    m_feedTotals.fill(0.0);
    for (const auto& entry : m_entries)
        for (int u = 0; u < UnitCount; ++u)
            m_feedTotals[u] += entry.feed[u];
    SumEffluent();
    // Uses equivalents, so 1 mmol/l of a strong acid with valency 2 counts as 2 meq/l. CalculatePH
    // refreshes the compound's constants, hence the non-const loop.
    for (auto& entry : m_entries)
        entry.ph = entry.compound.CalculatePH(entry.feed[Meql]);
    m_hydroxideSum = 0.0;
    m_hydrogenSum = 0.0;
    for (const auto& entry : m_entries)
    {
        if (!(entry.ph > 0.0))
            continue;
        switch (entry.compound.conjugate)
        {
        case 1:
        case 2:
            m_hydrogenSum += std::pow(10.0, -entry.ph);
            break;
        case 3:
        case 4:
            // Converts pH back to hydroxide: pH 11 adds 0.001. Both sums must be complete before
            // UpdatePh takes their difference.
            m_hydroxideSum += std::pow(10.0, entry.ph - 14.0);
            break;
        default:
            break;
        }
    }
    UpdatePh();
}
