#pragma once

// What the ion kernel's sources share: the entries of the strength sum and their charges, the
// two-lane arithmetic and the pH of a stream.

#include "IonKernel.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ionkernel::internal
{

// Entries of the dissolved solids, in the order they are summed.
constexpr int kTds[] = {Na, NaPlus, Ca, Mg, K, Sr, Ba, Nh4, Fe2, Mn, Al, X1, X2, Cl,
                        ClPlus, So4, Co3, Hco3, No3, F, Sio2, B, Po4, Br, As3, As5, Y1, Y2};

// Entries of the ionic strength and the osmotic pressure, in the order they are summed.
constexpr int kStrength[] = {Na, Ca, Mg, K, Sr, Ba, Nh4, Fe2, Mn, Al, X1, X2, Cl,
                             So4, Co3, Hco3, No3, F, Sio2, B, Po4, Br, As3, As5, Y1, Y2};

// Two values worked on at once: each lane is the same IEEE operation as the scalar one, so the
// results are those of the scalar loop, bit for bit (there is no contraction into fused
// operations in ISO C++ mode).
using Pair = double __attribute__((vector_size(2 * sizeof(double))));

inline Pair LoadPair(const double* p)
{
    Pair v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void StorePair(double* p, Pair v)
{
    std::memcpy(p, &v, sizeof v);
}

// v > cap ? cap : v in each lane (NaN stays NaN): the minimum with cap first, which takes cap
// only where cap < v, in one instruction where the machine has it.
inline Pair AtMost(Pair v, Pair cap)
{
#if defined(__SSE2__)
    return reinterpret_cast<Pair>(_mm_min_pd(reinterpret_cast<__m128d>(cap), reinterpret_cast<__m128d>(v)));
#else
    return v > cap ? cap : v;
#endif
}

// The constants of the two sums by position: the mass factor of each solid, and the charge of
// each ion of the strength (plain when every one of them is in the table, as they are).
struct SumPlan
{
    double tds[std::size(kTds)];
    double charge[std::size(kStrength)];
    bool strengthPlain = true;
    // The charges by entry (0 for an entry outside the sum), for the terms formed by entry.
    alignas(16) double chargeOf[Ions::Count] = {};

    SumPlan()
    {
        const Constants& c = Table();
        for (std::size_t k = 0; k < std::size(kTds); ++k)
            tds[k] = c.massFactor[kTds[k]];
        for (std::size_t k = 0; k < std::size(kStrength); ++k)
        {
            charge[k] = c.charge[kStrength[k]];
            chargeOf[kStrength[k]] = charge[k];
            strengthPlain = strengthPlain && c.known[kStrength[k]];
        }
    }
};

// Inline everywhere: the sums are formed thousands of times per design, the plan once.
[[gnu::always_inline]] inline const SumPlan& Plan()
{
    static const SumPlan plan;
    return plan;
}

// The pH -lg(x) of a stream: at once, or when it is first read (ResolvePh, WriteTo).
inline void SetPh(Stream& s, double x, bool now)
{
    if (now)
    {
        s.ph = -std::log10(x);
        s.phPending = false;
    }
    else
    {
        s.phArgument = x;
        s.phPending = true;
    }
}

// Charges of the ion table at the positions of the strength sum, as the table holds them:
// the osmotic sum is unrolled on them (and taken the general way should the table differ).
constexpr int kStrengthCharge[] = {1, 2, 2, 1, 2, 2, 1, 2, 2, 3, 1, 1, 1, 2, 2, 1, 1, 1, 0, 0, 3, 1, 3, 3, 1, 1};
static_assert(std::size(kStrengthCharge) == std::size(kStrength));

inline bool TableHasTheseCharges()
{
    const Constants& c = Table();
    for (std::size_t k = 0; k < std::size(kStrength); ++k)
        if (!c.known[kStrength[k]] || c.charge[kStrength[k]] != kStrengthCharge[k])
            return false;
    return true;
}

} // namespace ionkernel::internal
