/*
 * Looks up a catalogue setting, going straight to the settings query unless the catalogue is
 * fixed. Otherwise answers are kept in a map shared by all callers, guarded by a mutex and emptied
 * when the catalogue generation differs.
 */
#include "VOZISettings.h"

#include <vnproject/DatabaseAccess.h>
#include <vnproject/Settings.h>

#include <cstdint>
#include <map>
#include <mutex>

namespace vozisettings
{

DetailData Get(const std::string& moduleType, const std::string& name, const std::string& regId,
               const std::string& resin, const std::string& processId)
{
    if (!DatabaseAccess::Get().IsCatalogueFixed())
        return Settings::GetSetting(moduleType, name, regId, resin, processId);

    static std::mutex mutex;
    static std::uint64_t generation = 0;
    static std::map<std::string, DetailData> kept;
    const char separator = '\x1f';
    // The separator keeps the parts apart, so that "ab" with "c" and "a" with "bc" give different
    // keys.
    const std::string key =
        moduleType + separator + name + separator + regId + separator + resin + separator + processId;
    const std::uint64_t now = DatabaseAccess::GetCatalogueGeneration();
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (generation != now) {
            kept.clear();
            generation = now;
        }
        auto it = kept.find(key);
        if (it != kept.end())
            return it->second;
    }
    // Asked outside the lock: the catalogue answers the same to whoever asks first.
    DetailData answer = Settings::GetSetting(moduleType, name, regId, resin, processId);
    std::lock_guard<std::mutex> lock(mutex);
    // If another call changed the generation during the query, this answer is returned but not
    // kept.
    if (generation == now)
        kept.emplace(key, answer);
    return answer;
}

} // namespace vozisettings
