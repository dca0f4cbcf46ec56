#include <vnbase/messaging/MessageBuilder.h>

#include <gtest/gtest.h>

#include <map>

namespace {
MessageBuilder MakeBuilder()
{
    auto lookup = [](const std::string&, const std::string&, const std::string&, const std::string&,
                     const std::string& name) {
        static const std::map<std::string, Setting> settings = [] {
            std::map<std::string, Setting> m;
            Setting sdi;
            sdi.vname = "sdi.limit";
            sdi.vunit = "-";
            sdi.vdefault = "5";
            m["sdi.limit"] = sdi;
            Setting vel;
            vel.vname = "v.range";
            vel.vunit = "m/h";
            vel.vdefault = "10";
            vel.vminval = 0.5;
            vel.vmaxval = 12;
            m["v.range"] = vel;
            Setting temp;
            temp.vname = "temp.standardrange";
            temp.vunit = "K";
            temp.vdefault = "298.15";
            temp.vmaxval = 313.15;
            m["temp.standardrange"] = temp;
            return m;
        }();
        const auto it = settings.find(name);
        return it == settings.end() ? Setting{} : it->second;
    };
    auto convert = [](const std::string& unit, const std::string&, double v) { return unit == "K" ? v - 273.15 : v; };
    auto unitText = [](const std::string& unit, const std::string&, bool) {
        return unit == "K" ? std::string("\xC2\xB0" "C") : unit;
    };
    return MessageBuilder(lookup, convert, unitText);
}
} // namespace

TEST(MessageBuilder, FillsPlaceholdersOfEveryKind)
{
    const MessageBuilder b = MakeBuilder();
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"No placeholder.", "No placeholder."},
        {"SDI above $(sdi.limit).", "SDI above 5."},
        {"Max $(temp.standardrange,max)", "Max 40 \xC2\xB0" "C"},
        {"Range $(v.range,range)", "Range 0.5 - 12 m/h"},
        {"Unit $(v.range,unit) only", "Unit m/h only"},
        {"Other modifier $(v.range,a,b)", "Other modifier 10 m/h"},
        {"Unknown $(nope) here", "Unknown ?!? here"},
        {"Open $(sdi.limit", "Open ?!?"},
        {"Empty $() and $(sdi.limit)", "Empty $() and $(sdi.limit)"},
        {"x$(sdi.limit)$(sdi.limit)", "x5$(sdi.limit)"},
        {"$(sdi.limit)$(sdi.limit)", "55"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(b.BuildMessage("RO", c.in, "iso"), c.out) << c.in;
}

TEST(MessageBuilder, DefaultThatIsNoNumberThrows)
{
    auto lookup = [](const std::string&, const std::string&, const std::string&, const std::string&,
                     const std::string&) {
        Setting s;
        s.vname = "x";
        s.vunit = "-";
        s.vdefault = "abc";
        return s;
    };
    MessageBuilder b(lookup, [](const std::string&, const std::string&, double v) { return v; },
                     [](const std::string&, const std::string&, bool) { return std::string(); });
    EXPECT_THROW(b.BuildMessage("RO", "$(x)", "iso"), std::invalid_argument);
}
