#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace vndb {

// A value or the text of why there is none. Lookups whose "not found" is an expected
// outcome (not an exception) return this; callers test has_value().
template <typename T>
class Expected {
public:
    Expected(T value) : m_data(std::in_place_index<0>, std::move(value)) {}

    static Expected Error(std::string text)
    {
        Expected e;
        e.m_data.template emplace<1>(std::move(text));
        return e;
    }

    bool has_value() const noexcept { return m_data.index() == 0; }
    explicit operator bool() const noexcept { return has_value(); }

    const T& value() const
    {
        if (!has_value())
            throw std::logic_error(error());
        return std::get<0>(m_data);
    }
    T& value()
    {
        if (!has_value())
            throw std::logic_error(error());
        return std::get<0>(m_data);
    }
    const T& operator*() const { return value(); }
    const T* operator->() const { return &value(); }

    // The error text; empty when a value is held.
    const std::string& error() const
    {
        static const std::string none;
        return has_value() ? none : std::get<1>(m_data);
    }

private:
    Expected() = default;
    std::variant<T, std::string> m_data;
};

} // namespace vndb
