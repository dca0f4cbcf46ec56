#include <vnproject/Logger.h>

#include <array>
#include <fmt/format.h>

namespace logging_detail {

std::string FormatUtcStamp(std::time_t when)
{
    std::tm utc{};
    gmtime_r(&when, &utc);
    static constexpr std::array<const char*, 7> days{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return fmt::format("{} {} {:02} {:02}:{:02}:{:02} {}", days[utc.tm_wday % 7], months[utc.tm_mon % 12],
                       utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, utc.tm_year + 1900);
}

std::string FormatEntry(std::time_t when, const std::string& message, const LogSource& source)
{
    std::string entry = "[" + FormatUtcStamp(when) + " GMT]\n";
    if (!source.className.empty() && !source.functionName.empty())
        entry += fmt::format("[{}::{}:{}]\n", source.className, source.functionName, source.line);
    entry += message;
    entry += '\n';
    return entry;
}

} // namespace logging_detail
