#pragma once
// What the calculations read of the master catalogue, kept while the catalogue's session lasts.
// The catalogue is read-only while the program runs, yet a design reads the same rows for every
// step, component and recalculation, and reading them again dominated recalculating after an
// edit. A kept answer is the very answer of the database library's lookup of the same name; a
// lookup that throws keeps nothing and throws again the next time. Whatever was kept is dropped
// when the master session changes (opened, keyed or closed) and by Forget().

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace catalogue
{

// Changes whenever kept answers have to be dropped.
std::uint64_t Generation();
// Drops whatever was kept (for a catalogue changed behind the database library's back).
void Forget();

// The arguments of one lookup as one key.
std::string Key(std::initializer_list<std::string_view> parts);

// Answers of one kind of lookup by key, of the generation in force.
template <class Value> class Kept
{
public:
    template <class Read> Value Get(const std::string& key, Read read)
    {
        const std::uint64_t generation = Generation();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (generation != m_generation)
            {
                m_values.clear();
                m_generation = generation;
            }
            auto it = m_values.find(key);
            if (it != m_values.end())
                return it->second;
        }
        Value value = read();
        std::lock_guard<std::mutex> lock(m_mutex);
        if (generation == m_generation)
            m_values.emplace(key, value);
        return value;
    }

private:
    std::mutex m_mutex;
    std::uint64_t m_generation = 0;
    std::map<std::string, Value, std::less<>> m_values;
};

} // namespace catalogue
