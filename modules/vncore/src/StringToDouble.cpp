#include <vncore/StringToDouble.h>

#include <cctype>
#include <charconv>
#include <stdexcept>
#include <system_error>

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
    const char* begin = text.data();
    const char* const end = text.data() + text.size();
    while (begin != end && std::isspace(static_cast<unsigned char>(*begin)))
        ++begin;
    // from_chars takes no leading plus sign; std::stod does.
    if (begin != end && *begin == '+' && begin + 1 != end && *(begin + 1) != '-')
        ++begin;
    double value = 0.0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error == std::errc::invalid_argument)
        throw std::invalid_argument("invalid stod argument");
    if (error == std::errc::result_out_of_range)
        throw std::out_of_range("stod argument out of range");
    (void)stop;
    return value;
}

std::string FormatCFixed(double value)
{
    return fmt::format("{:f}", value);
}

} // namespace vncore
