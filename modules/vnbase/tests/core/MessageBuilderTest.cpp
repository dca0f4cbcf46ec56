/*
 * Checks how placeholders of the form $(name) or $(name,modifier) in message texts are replaced by
 * setting values and units. MessageBuilder receives three callables: one finds a setting, one
 * converts a value and one gives the unit text. The first tests pass small fakes and compare exact
 * results. The later ones pass the real setting catalogue and unit system, which must be opened
 * and initialised before a message is built.
 */
#include <vnbase/messaging/MessageBuilder.h>

#include <vncommon/messages/AllMessages.h>
#include <vncommon/messages/MakeMessageManager.h>
#include <vncommon/messages/MessageManager.h>
#include <vndb/MasterDatabase.h>
#include <vnproject/UnitSystemManager.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <map>
#include <vector>

// The tests on the real catalogue call this before their builder looks up a setting.
void OpenDatabases();

// The manager over a module's own catalogue: the report's factory knows every module but reverse
// osmosis, whose catalogue only its own pages use.
static std::unique_ptr<messages::IMessageManager> CatalogueManager(const std::string& module)
{
    if (module == "RO")
        return std::make_unique<messages::MessageManager<ROMessages, ROMessageGroups>>(ROMessageTable, ROMessageGroupTable,
                                                                                       ROMessageOrder);
    // The result can be tested for null, and the caller does so before using it.
    return messages::MakeMessageManager(module);
}

namespace {
// Builds a builder on three fixed settings, so the placeholder rules are tested without a
// database. The lookup ignores its first four arguments and goes by the setting name alone.
MessageBuilder MakeBuilder()
{
    auto lookup = [](const std::string&, const std::string&, const std::string&, const std::string&,
                     const std::string& name) {
        // Filled on the first lookup and shared by later ones. Defaults are held as text, limits
        // as numbers.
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
            // Held in kelvin but shown in degrees Celsius: the maximum of 313.15 becomes 313.15 -
            // 273.15 = 40, so this setting proves that value and unit are both converted.
            Setting temp;
            temp.vname = "temp.standardrange";
            temp.vunit = "K";
            temp.vdefault = "298.15";
            temp.vmaxval = 313.15;
            m["temp.standardrange"] = temp;
            return m;
        }();
        const auto it = settings.find(name);
        // An unknown name yields an empty Setting instead of an error; the builder is expected to
        // show "?!?" for it.
        return it == settings.end() ? Setting{} : it->second;
    };
    auto convert = [](const std::string& unit, const std::string&, double v) { return unit == "K" ? v - 273.15 : v; };
    auto unitText = [](const std::string& unit, const std::string&, bool) {
        // The literal is split before the C because C is also a hexadecimal digit and would
        // otherwise be read as part of the \xB0 escape.
        return unit == "K" ? std::string("\xC2\xB0" "C") : unit;
    };
    return MessageBuilder(lookup, convert, unitText);
}
} // namespace

TEST(MessageBuilder, FillsPlaceholdersOfEveryKind)
{
    // Without a modifier, or with one that is not known, the default value is shown with its unit.
    // The unit "-" is left out after a value, as in "SDI above 5.", but shown when the unit itself
    // is asked for. An unknown name or a missing closing bracket gives "?!?", and an empty name
    // leaves the rest of the text as it stands.
    const MessageBuilder b = MakeBuilder();
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"No placeholder.", "No placeholder."},
        {"SDI above $(sdi.limit).", "SDI above 5."},
        {"Max $(temp.standardrange,max)", "Max 40 \xC2\xB0" "C"},
        {"Range $(v.range,range)", "Range 0.5 - 12 m/h"},
        {"Min $(v.range,min)", "Min 0.5 m/h"},
        {"Unit of $(sdi.limit,unit)", "Unit of -"},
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
    // Returns the same setting for every name, with a default that cannot be read as a number.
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
    // The bad default has to surface as an exception to the caller, not as a "?!?" in the text.
    EXPECT_THROW(b.BuildMessage("RO", "$(x)", "iso"), std::invalid_argument);
}

// Every message a design or a check of a shipped module can raise, filled as the project window
// and the report fill it (the catalogue's settings, in metric and in US units): no placeholder
// stays, none names a setting the catalogue lacks. A sample or its check raises a part of these.
TEST(MessageBuilder, EveryMessageOfEveryShippedModuleIsFilledFromTheCatalogue)
{
    OpenDatabases();
    UnitSystemManager::Init();
    // The lambdas only forward, which ties the builder to the real catalogue and unit tables.
    const MessageBuilder builder(
        [](const std::string& a, const std::string& b, const std::string& c, const std::string& d,
           const std::string& e) { return MasterDatabase::GetSetting(a, b, c, d, e); },
        [](const std::string& q, const std::string& s, double v) { return UnitSystemManager::FromISO(q, s, v); },
        [](const std::string& q, const std::string& s, bool f) { return UnitSystemManager::GetUnit(q, s, f); });
    for (const char* module : {"VE", "VEC", "SD", "MB", "CP", "CA", "BD", "RO", "UF", "VOZI"})
    {
        // Adds the module to each failure message, as the loop runs the same checks for all of
        // them.
        SCOPED_TRACE(module);
        const auto manager = CatalogueManager(module);
        ASSERT_NE(manager, nullptr);
        // Eight words of 32 set bits raise 256 flags at once, so that messages which no single
        // design would raise together are all active. Flags beyond that number would not be set by
        // this call.
        manager->SetMessageFlags(std::vector<std::uint32_t>(8, 0xFFFFFFFFu));
        const std::vector<std::string> texts = manager->GetAllActiveMessageTexts();
        // Without this, a module with no active texts would pass, since the loop below would have
        // nothing to check.
        ASSERT_FALSE(texts.empty());
        for (const std::string& text : texts)
            for (const char* system : {"iso", "us"})
            {
                const std::string built = builder.BuildMessage(module, text, system);
                // A leftover "$(" means a placeholder was not replaced, and "?!?" means its
                // setting was not found. The second check prints the raw text, because the built
                // one no longer shows the name.
                EXPECT_EQ(built.find("$("), std::string::npos) << system << ": " << built;
                EXPECT_EQ(built.find("?!?"), std::string::npos) << system << ": " << text;
            }
    }
}

// The catalogue writes its defaults with "." whatever language the session runs in; a German
// session (whose interface language sets the process locale) keeps the decimals of "2.5".
TEST(MessageBuilder, CatalogueDefaultsKeepTheirDecimalsInAGermanSession)
{
    OpenDatabases();
    UnitSystemManager::Init();
    const MessageBuilder builder(
        [](const std::string& a, const std::string& b, const std::string& c, const std::string& d,
           const std::string& e) { return MasterDatabase::GetSetting(a, b, c, d, e); },
        [](const std::string& q, const std::string& s, double v) { return UnitSystemManager::FromISO(q, s, v); },
        [](const std::string& q, const std::string& s, bool f) { return UnitSystemManager::GetUnit(q, s, f); });
    // setlocale returns null and changes nothing if the locale is not installed. Stopping here
    // keeps the test from passing under the "C" locale, where it would prove nothing.
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr) << "de_DE.UTF-8 is not generated";
    const std::string built = builder.BuildMessage(
        "MB", "not within the recommended range (1 : $(ratio.min) .. $(ratio.max)).", "iso");
    // The locale belongs to the whole process, so it is set back before the result is compared and
    // before other tests run.
    std::setlocale(LC_NUMERIC, "C");
    // Number parsing that follows the German locale expects a comma and would stop at the point,
    // turning "2.5" into 2; output that follows it would show "2,5". Either one fails this
    // comparison.
    EXPECT_EQ(built, "not within the recommended range (1 : 1 .. 2.5).");
}
