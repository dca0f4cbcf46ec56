#pragma once

#include <cstdint>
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
