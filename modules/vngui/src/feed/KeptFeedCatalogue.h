#pragma once
// The catalogue lists that the water and feed pages read at every showing: the countries, the
// elements of the periodic system, the feed media of a module and input mode, a feed medium by
// its row, and the organics of a module. The catalogue is read-only while the program runs, so
// each answer is the database library's own and is kept as vncore/KeptCatalogue.h tells: until
// the catalogue's session is opened anew, keyed or closed, or kept answers are forgotten.

#include <vndb/MasterDatabase.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kept_feed_catalogue {

std::vector<DBObjects::Country> Countries();
std::vector<Element> PeriodicSystem();
std::vector<DBObjects::FeedMedium> FeedMediums(const std::string& moduleType, const std::string& inputMode);
DBObjects::FeedMedium FeedMedium(std::int32_t rowId);
std::vector<DBObjects::Organic> Organics(const std::string& moduleType);

} // namespace kept_feed_catalogue
