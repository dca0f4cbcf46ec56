/*
 * Each function answers one kind of catalogue query from a store of its own, handing it a key and
 * a lambda that asks MasterDatabase. The two queries without arguments use one constant key, so a
 * single answer serves every call.
 */
#include "KeptFeedCatalogue.h"

#include <vncore/KeptCatalogue.h>

namespace kept_feed_catalogue {

std::vector<DBObjects::Country> Countries()
{
    static catalogue::Kept<std::vector<DBObjects::Country>> kept;
    return kept.Get(std::string(), [] { return MasterDatabase::GetCountries(); });
}

std::vector<Element> PeriodicSystem()
{
    static catalogue::Kept<std::vector<Element>> kept;
    return kept.Get(std::string(), [] { return MasterDatabase::GetElementsFromPeriodicSystem(); });
}

std::vector<DBObjects::FeedMedium> FeedMediums(const std::string& moduleType, const std::string& inputMode)
{
    static catalogue::Kept<std::vector<DBObjects::FeedMedium>> kept;
    // Both arguments go into the key because the query depends on both. The lambda holds them by
    // reference, so it is valid only during this call.
    return kept.Get(catalogue::Key({moduleType, inputMode}),
                    [&] { return MasterDatabase::GetFeedMediums(moduleType, inputMode); });
}

DBObjects::FeedMedium FeedMedium(std::int32_t rowId)
{
    static catalogue::Kept<DBObjects::FeedMedium> kept;
    return kept.Get(std::to_string(rowId), [&] { return MasterDatabase::GetFeedMedium(rowId); });
}

std::vector<DBObjects::Organic> Organics(const std::string& moduleType)
{
    static catalogue::Kept<std::vector<DBObjects::Organic>> kept;
    return kept.Get(catalogue::Key({moduleType}), [&] { return MasterDatabase::GetOrganics(moduleType); });
}

} // namespace kept_feed_catalogue
