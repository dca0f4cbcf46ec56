#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// Where a log entry comes from: the class that logs (with its namespaces), the logging method's
// plain name and the source line of the call.
struct LogSource
{
    std::string className;
    std::string functionName;
    std::int32_t line = 0;
};

// The application's logging interface; the daily file logger and the empty logger implement it.
class ILogger
{
public:
    virtual ~ILogger() = default;
    virtual void Log(const std::string& message, const LogSource& source) = 0;
};

// Handle to the application logger: one pointer, copied freely, owning nothing.
class LoggerRef
{
public:
    LoggerRef() = default;
    explicit LoggerRef(ILogger* logger) : m_logger(logger) {}

    ILogger* Get() const { return m_logger; }
    // Writes the message with an empty source record; does nothing without a logger.
    void Log(const std::string& message) const
    {
        if (m_logger)
            m_logger->Log(message, LogSource{});
    }

private:
    ILogger* m_logger = nullptr;
};

namespace logging_detail {
// "[Wed Jan 02 02:03:55 1980 GMT]" style stamp text of a UTC time (without brackets and zone).
std::string FormatUtcStamp(std::time_t when);
// The whole entry: stamp line, optional source line, message line, each ended by '\n'.
std::string FormatEntry(std::time_t when, const std::string& message, const LogSource& source);
} // namespace logging_detail

// Formats an entry (UTC stamp, source, message) and hands it to the concrete logger's DoLog.
template <typename Derived>
class Logger : public ILogger
{
public:
    void Log(const std::string& message, const LogSource& source) override
    {
        static_cast<Derived*>(this)->DoLog(logging_detail::FormatEntry(std::time(nullptr), message, source));
    }
};

// Formats and discards every entry: the logger of a run without logging, and of what a library
// makes without a caller's logger.
class EmptyLogger : public Logger<EmptyLogger>
{
private:
    friend class Logger<EmptyLogger>;
    void DoLog(const std::string&) {}
};
