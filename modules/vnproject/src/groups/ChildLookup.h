#pragma once
// Lookup of a child group by its id. An id that the map does not hold throws
// std::out_of_range with one text, whichever level of the tree was asked, so that a caller
// or a log sees the same failure of a keyed lookup on every platform.

#include <stdexcept>

namespace groupchild
{

inline constexpr const char* kMissingKey = "invalid map<K, T> key";

template <class Map, class Key> auto& At(Map& children, const Key& id)
{
    auto it = children.find(id);
    if (it == children.end())
        throw std::out_of_range(kMissingKey);
    return it->second;
}

} // namespace groupchild
