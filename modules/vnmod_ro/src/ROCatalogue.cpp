/*
 * Keeps catalogue values in memory so that repeated design runs need not read them again. The
 * public functions each own a static Kept cache, build a key and hand over a reader that runs on a
 * miss. Kept compares the catalogue generation on entry and empties itself when it has changed.
 * Its mutex guards the map and the generation, but not the read.
 */
#include "ROCatalogue.h"

#include <vnproject/DatabaseAccess.h>

#include <vndb/MasterDatabase.h>

#include <cstdint>
#include <map>
#include <mutex>

namespace ro_catalogue {
namespace {

// Values read once per catalogue generation, by key.
template <class T>
class Kept
{
public:
    template <class Read>
    T Get(const std::string& key, Read read)
    {
        if (!DatabaseAccess::Get().IsCatalogueFixed())
            return read();
        // Taken before the read: a value read while the catalogue is replaced is then filed under
        // the old generation at most, and the next call drops it.
        const std::uint64_t generation = DatabaseAccess::GetCatalogueGeneration();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (generation != m_generation) {
                m_values.clear();
                m_generation = generation;
            }
            auto it = m_values.find(key);
            if (it != m_values.end())
                return it->second;
        }
        // Runs without the lock, so a slow read does not hold up other keys. Two threads may read
        // the same key at once; emplace keeps the first value.
        T value = read();
        std::lock_guard<std::mutex> lock(m_mutex);
        if (generation == m_generation)
            m_values.emplace(key, value);
        return value;
    }

private:
    std::mutex m_mutex;
    std::uint64_t m_generation = 0;
    std::map<std::string, T> m_values;
};

std::string Key(const std::string& a, const std::string& b, const std::string& c)
{
    // The separator keeps different splits apart: "ab" with "c" and "a" with "bc" would otherwise
    // give the same key.
    std::string key;
    key.reserve(a.size() + b.size() + c.size() + 2);
    key += a;
    key += '\x1f';
    key += b;
    key += '\x1f';
    key += c;
    return key;
}

} // namespace

double Number(const std::string& name, const std::string& process, const std::string& resin,
              const std::function<double()>& read)
{
    // The reader is not part of the key, so callers passing the same three names must read the
    // same setting.
    static Kept<double> kept;
    return kept.Get(Key(name, process, resin), read);
}

long Whole(const std::string& name, const std::string& process, const std::string& resin,
           const std::function<long()>& read)
{
    static Kept<long> kept;
    return kept.Get(Key(name, process, resin), read);
}

std::string Text(const std::string& name, const std::string& process, const std::string& resin,
                 const std::function<std::string()>& read)
{
    static Kept<std::string> kept;
    return kept.Get(Key(name, process, resin), read);
}

IonPassageCoefficients IonPassage(const std::string& element)
{
    static Kept<IonPassageCoefficients> kept;
    return kept.Get(element, [&] { return IonPassageCoefficients(MasterDatabase::GetIpcs("RO", element)); });
}

InterpolatingTabular Curve(const std::string& name, const std::string& refId)
{
    static Kept<InterpolatingTabular> kept;
    return kept.Get(Key(name, refId, std::string()),
                    [&] { return InterpolatingTabular(MasterDatabase::GetTabular("RO", name, refId)); });
}

double MolarMass(const std::string& chemical)
{
    static Kept<double> kept;
    return kept.Get(chemical, [&] { return MasterDatabase::GetRegMol("RO", chemical); });
}

} // namespace ro_catalogue
