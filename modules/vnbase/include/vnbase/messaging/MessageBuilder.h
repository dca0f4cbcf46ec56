#pragma once

#include <printing/ReportInterfaces.h>
#include <vndb/DBObjects.h>

#include <functional>
#include <string>

// The builder of module messages over three look-ups: the master-data setting, the conversion
// from ISO units and the unit text of a unit system.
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
