#pragma once
// Copies of a liquid for the element iteration and the stages: the same values as the liquid's
// assignment, with its plain values copied as one block and its texts only where one is set.

#include <cstddef>
#include <cstring>
#include <type_traits>

#include <vncore/Liquid.h>

namespace liquidcopy
{

// The plain values of a liquid, from its flag to a2A1a2, lie one after the other before its
// texts: they are copied as one block (the element copies them into its three liquids on every
// solve; member by member that is some sixty moves).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
constexpr std::size_t kPlainBegin = offsetof(Liquid, flag);
constexpr std::size_t kPlainEnd = offsetof(Liquid, a2A1a2) + sizeof(Liquid::a2A1a2);
static_assert(kPlainBegin == 0 && kPlainEnd <= offsetof(Liquid, texts),
              "the plain values of a liquid no longer lead it: copy them member by member");
#pragma GCC diagnostic pop
static_assert(std::is_trivially_copyable_v<Temperature> && std::is_trivially_copyable_v<Ions>);

// Everything of a liquid but its meq/l and mg/l ion sets: the element writes those of its
// concentrate and permeate itself on every path.
inline void AssignAllButIonSets(Liquid& to, const Liquid& from)
{
    static_assert(sizeof(Liquid) == 2600, "Liquid changed: copy its new members here as well");
    std::memcpy(reinterpret_cast<char*>(&to) + kPlainBegin, reinterpret_cast<const char*>(&from) + kPlainBegin,
                kPlainEnd - kPlainBegin);
    // Mostly empty texts on both sides: those need no assignment (all of them empty, told by
    // one test of their lengths together).
    std::size_t lengths = 0;
    for (std::size_t i = 0; i < from.texts.size(); ++i)
        lengths |= from.texts[i].size() | to.texts[i].size();
    if (lengths != 0)
        for (std::size_t i = 0; i < from.texts.size(); ++i)
            if (!(from.texts[i].empty() && to.texts[i].empty()))
                to.texts[i] = from.texts[i];
    to.optionalValues = from.optionalValues;
    to.enteredIons = from.enteredIons;
    to.pKw = from.pKw;
    to.pK1 = from.pK1;
    to.pK2 = from.pK2;
    to.k1 = from.k1;
    to.k2 = from.k2;
    to.kw = from.kw;
}

// A whole liquid, as its assignment copies it.
inline void AssignLiquid(Liquid& to, const Liquid& from)
{
    if (&to == &from)
        return;
    AssignAllButIonSets(to, from);
    to.meql = from.meql;
    to.mgl = from.mgl;
}

} // namespace liquidcopy
