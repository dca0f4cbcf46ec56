#pragma once

#include <cstdint>
#include <ctime>
#include <source_location>
#include <string>
#include <string_view>

// Where a log entry comes from: the class that logs (with its namespaces), the logging method's
// plain name and the source line of the call.
struct LogSource
{
    std::string className;
    std::string functionName;
    std::int32_t line = 0;
};

// The source record of a call site: the scope (namespaces and class) and plain name of the function
// that holds it, and its line. Callers leave the location to its default, so the compiler fills it
// at the call.
LogSource LogSourceAt(const std::source_location& where = std::source_location::current());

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
    // Writes the message under the calling function and line; does nothing without a logger.
    void Log(const std::string& message, const std::source_location& where = std::source_location::current()) const
    {
        if (m_logger)
            m_logger->Log(message, LogSourceAt(where));
    }
    // Writes the message under the given source record (an empty one leaves the entry's source
    // line out); does nothing without a logger.
    void Log(const std::string& message, const LogSource& source) const
    {
        if (m_logger)
            m_logger->Log(message, source);
    }

private:
    ILogger* m_logger = nullptr;
};

namespace logging_detail {
// Splits a function's signature as the compiler names it ("std::string ns::C::Get(int) const",
// "ns::C::Load()::<lambda()>") into its scope ("ns::C") and plain name ("Get", "Load"); a lambda
// counts as the function it stands in. The scope is empty for a function outside any namespace.
struct FunctionName
{
    std::string scope;
    std::string name;
};
FunctionName SplitFunctionName(std::string_view signature);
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
