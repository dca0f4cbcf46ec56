#pragma once
// A fixed set of detail keys in the order a detail list keeps its details, so that the values
// of one list are read or written in a single walk of the list. The result writer fills every
// stream and cycle table of the design on each calculation; a lookup per value (a tree search
// comparing whole keys) cost more than the values were worth.

#include <vnproject/AsciiText.h>
#include <vnproject/DetailList.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <cwchar>
#include <vector>

namespace vozikeys
{

// A number as the project keeps it: whole for a whole-number detail. No detail may receive an
// infinity or NaN: such a value is shown as not computable.
inline void StoreNumber(DetailData& d, double value)
{
    if (!std::isfinite(value))
    {
        d.SetValue(0.0);
        d.SetNotComputable();
        return;
    }
    if (d.IsLong())
        d.SetValue(static_cast<long>(std::lround(value)));
    else
        d.SetValue(value);
}

class OrderedKeys
{
public:
    // Keys as the code names them (ASCII, every one once).
    explicit OrderedKeys(std::vector<std::string> keys) : m_keys(std::move(keys))
    {
        for (std::size_t i = 0; i < m_keys.size(); ++i)
        {
            if (!asciitext::IsAscii(m_keys[i].c_str()))
                throw std::logic_error("a detail key of a walk is not ASCII: " + m_keys[i]);
            m_wide.emplace_back(m_keys[i].begin(), m_keys[i].end());
            m_order.push_back(i);
        }
        // The list's own order: that of the keys' wide texts, as wxString compares them.
        const auto before = [this](std::size_t a, std::size_t b) { return m_wide[a] < m_wide[b]; };
        std::sort(m_order.begin(), m_order.end(), before);
        for (std::size_t i = 1; i < m_order.size(); ++i)
            if (!before(m_order[i - 1], m_order[i]))
                throw std::logic_error("a detail key of a walk is named twice: " + m_keys[m_order[i]]);
    }

    std::size_t Size() const { return m_keys.size(); }
    const std::string& Key(std::size_t index) const { return m_keys.at(index); }

    // Calls visit(index, detail) for every key the list holds, index as the keys were given.
    // The list hands out its details read-only; the tree they belong to is the caller's to change.
    template <class Visit>
    void ForEach(const DetailList& list, Visit&& visit) const
    {
        auto it = list.begin();
        const auto end = list.end();
        for (const std::size_t index : m_order)
        {
            const std::wstring_view key = m_wide[index];
            // Mostly the next detail is the key: equal lengths and texts settle it; the order is
            // compared only to pass a detail no key names or to find a key missing.
            while (it != end)
            {
                const std::wstring_view text(it->first.wc_str(), it->first.length());
                if (text.size() == key.size() && std::wmemcmp(text.data(), key.data(), key.size()) == 0)
                {
                    visit(index, const_cast<DetailData&>(it->second));
                    ++it;
                    break;
                }
                if (key < text)
                    break; // the list lacks the key
                ++it;
            }
            if (it == end)
                return;
        }
    }

    // The details of every key in the order the keys were given; null for a key the list lacks.
    void Find(const DetailList& list, std::vector<DetailData*>& found) const
    {
        found.assign(m_keys.size(), nullptr);
        ForEach(list, [&](std::size_t index, DetailData& d) { found[index] = &d; });
    }

private:
    std::vector<std::string> m_keys;
    std::vector<std::wstring> m_wide;
    std::vector<std::size_t> m_order;
};

} // namespace vozikeys
