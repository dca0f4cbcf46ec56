#include <vncore/StringToDouble.h>

#include <vndb/SociDatabase.h>

#include <fmt/format.h>

#include <sstream>

namespace vncore
{

double StringToDouble(const std::string& text)
{
    std::istringstream in(text);
    // The facet is owned by the stream's locale (reference count starts at 0).
    in.imbue(std::locale(std::locale(), new dot_separator));
    double value = 0.0;
    in >> value;
    if (in.fail())
        return 0.0;
    return value;
}

double ReadCNumber(const std::string& text)
{
    // One strict C-locale reading for the whole program: the database library's.
    return ::StringToDouble(text);
}

std::string FormatCFixed(double value)
{
    return fmt::format("{:f}", value);
}

} // namespace vncore
