#pragma once

#include <vndb/DBObjects.h>

#include <functional>
#include <string>

// Fills the placeholders "$(name)" and "$(name,modifier)" of a module message with the values
// of master-data settings in a unit system.
class IMessageBuilder {
public:
    virtual ~IMessageBuilder() = default;
    virtual std::string BuildMessage(const std::string& moduleType, const std::string& text,
                                     const std::string& unitSystem) const = 0;
};

class MessageBuilder : public IMessageBuilder {
public:
    using SettingLookup = std::function<Setting(const std::string& mtype, const std::string& process,
                                                const std::string& resin, const std::string& regid,
                                                const std::string& name)>;
    using ValueConversion =
        std::function<double(const std::string& quantity, const std::string& unitSystem, double value)>;
    using UnitText =
        std::function<std::string(const std::string& quantity, const std::string& unitSystem, bool flag)>;

    MessageBuilder(SettingLookup lookup, ValueConversion convert, UnitText unitText);

    // Throws what the number conversion of a setting's default throws (std::invalid_argument,
    // std::out_of_range) and what the callbacks throw.
    std::string BuildMessage(const std::string& moduleType, const std::string& text,
                             const std::string& unitSystem) const override;

private:
    SettingLookup m_lookup;
    ValueConversion m_convert;
    UnitText m_unitText;
};
