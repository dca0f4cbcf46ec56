/*
 * Answers the DatabaseAccess queries from public containers that a test fills and inspects
 * directly. The Google Test environment at the end installs the one shared instance before the
 * first test and removes it after the last. Lookups filter or search the containers, while
 * StoreProject writes to two maps that GetNextProjectId and GetProjectData read later. Two
 * switches, connected and failStore, make calls throw so that error paths can be tested. The
 * instance lives for the whole program, so rows and switches set by one test are still there in
 * the next unless it resets them.
 */
#pragma once

// In-memory stand-in for both databases, installed through DatabaseAccess in the tests.

#include <vnproject/DatabaseAccess.h>

#include <wx/init.h>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace testsupport
{

// The literal is split because C is a hex digit: written in one piece, the escape would run on as
// \xB0C. The same holds for the F below.
inline const std::string kDegC = "\xC2\xB0"
                                 "C";
inline const std::string kDegF = "\xC2\xB0"
                                 "F";

class FakeDatabase : public DatabaseAccess
{
public:
    // The two numbers fit (shown + offset) * factor = base value: 212 °F gives (212 - 32) * 5/9 =
    // 100 °C, and 2 bar gives 200 kPa.
    FakeDatabase()
    {
        // iso and us rows: unitid is the quantity key, unit the display text.
        units = {
            {"iso", kDegC, kDegC, 1.0, 0.0, ""},
            {"iso", "m3/h", "m3/h", 1.0, 0.0, ""},
            {"iso", "kPa", "kPa", 1.0, 0.0, ""},
            {"iso", "mm", "mm", 1.0, 0.0, ""},
            {"iso", "m", "m", 1.0, 0.0, ""},
            {"us", kDegC, kDegF, 5.0 / 9.0, -32.0, ""},
            {"us", "m3/h", "gpm", 0.2271247, 0.0, ""},
            {"us", "kPa", "psi", 6.894757, 0.0, ""},
            {"us", "mm", "in", 25.4, 0.0, ""},
            {"us", "m", "ft", 0.3048, 0.0, ""},
            // user rows: unit is the quantity key, unitid the selectable unit.
            {"user", kDegC, kDegC, 1.0, 0.0, "degC"},
            {"user", kDegF, kDegC, 5.0 / 9.0, -32.0, "degF"},
            {"user", "m3/h", "m3/h", 1.0, 0.0, "m3/h"},
            {"user", "gpm", "m3/h", 0.2271247, 0.0, "gpm"},
            {"user", "kPa", "kPa", 1.0, 0.0, "kPa"},
            {"user", "bar", "kPa", 100.0, 0.0, "bar"},
        };
    }

    // Only a lone "%" is a wildcard. A pattern such as "m%" is compared literally, and case
    // counts.
    static bool Like(const std::string& pattern, const std::string& value)
    {
        return pattern == "%" || pattern == value;
    }

    std::vector<DBObjects::Attribute> GetAttributes(const std::string& m, const std::string& c) override
    {
        CheckConnected();
        std::vector<DBObjects::Attribute> rows;
        for (const auto& a : attributes)
            if (a.mtype == m && a.vclass == c)
                rows.push_back(a);
        return rows;
    }
    // Exactly one row must match. None or several give a default Setting, so a duplicate row added
    // by a test hides the setting instead of picking one.
    Setting GetSetting(const std::string& m, const std::string& p, const std::string& r, const std::string& g,
                       const std::string& n) override
    {
        CheckConnected();
        Setting found;
        int count = 0;
        for (const auto& s : settings)
            if (s.mtype == m && s.processid == p && s.resin == r && s.regid == g && s.vname == n)
            {
                found = s;
                ++count;
            }
        if (count != 1)
            return Setting{};
        // Set on the copy, so tests need not fill in this flag in their rows.
        found.found = true;
        return found;
    }
    // The exact resin wins; otherwise the row whose resin is "-" serves as the default. Duplicate
    // rows for the exact resin also lead to the default, because GetSetting rejects them.
    Setting GetResinSettingD(const std::string& m, const std::string& p, const std::string& r,
                             const std::string& g, const std::string& n) override
    {
        Setting s = GetSetting(m, p, r, g, n);
        return s.found ? s : GetSetting(m, p, "-", g, n);
    }
    // Unlike GetSetting, the first matching row wins and duplicates go unnoticed.
    DBObjects::LiquidSetting GetLiquidSetting(const std::string& m, int t, const std::string& n) override
    {
        CheckConnected();
        for (const auto& s : liquidSettings)
            if (s.mtype == m && s.liquidtype == t && s.name == n)
            {
                auto copy = s;
                copy.found = true;
                return copy;
            }
        return {};
    }
    std::vector<DBObjects::Unit> GetUnits(const std::string& utsid, const std::string& unitid,
                                          const std::string& unit) override
    {
        CheckConnected();
        std::vector<DBObjects::Unit> rows;
        for (const auto& u : units)
            if (Like(utsid, u.utsid) && Like(unitid, u.unitid) && Like(unit, u.unit))
                rows.push_back(u);
        // Sorted by unitid in byte order; rows with equal unitid keep their table order. For
        // example, ("user", "%", "kPa") gives bar, then kPa.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return a.unitid < b.unitid; });
        return rows;
    }
    std::vector<DBObjects::Module> GetModules(bool) override
    {
        CheckConnected();
        return modules;
    }
    std::vector<DBObjects::RegSeqType> GetRegSeqStepTypes(const std::string&) override { return {}; }
    std::vector<DBObjects::RegSeqMedium> GetRegSeqMediumTypes(const std::string&) override { return {}; }
    std::vector<DBObjects::RegSeqDirection> GetRegSeqStepDirections(const std::string&) override
    {
        return {};
    }
    std::vector<std::string> GetResinNames() override { return resinNames; }
    // An unknown resin gives 0.0, which a caller cannot tell from a stored zero.
    double GetPressureDropCoefficient(const std::string& resin) override
    {
        auto it = pressureDrop.find(resin);
        return it == pressureDrop.end() ? 0.0 : it->second;
    }
    // An id without a replacement comes back unchanged.
    std::string GetDetailValueReplacement(const std::string& id) override
    {
        auto it = replacements.find(id);
        return it == replacements.end() ? id : it->second;
    }

    // Returns true even when the parameter is missing and value receives def.
    bool GetUserParameter(const std::string& name, std::string& value, const std::string& def) override
    {
        auto it = userParams.find(name);
        value = it == userParams.end() ? def : it->second;
        return true;
    }
    int GetNextProjectId() override
    {
        CheckConnected();
        // The map is ordered by id, so its last key is the largest: ids 2 and 7 give 8. Nothing is
        // reserved, so a second call before StoreProject returns the same number.
        return projects.empty() ? 1 : projects.rbegin()->first + 1;
    }
    std::vector<char> GetProjectData(int pid) override
    {
        CheckConnected();
        auto it = blobs.find(pid);
        if (it == blobs.end())
            return {};
        return it->second;
    }
    void StoreProject(const DBObjects::ProjectInfo& info, const char* data, unsigned size) override
    {
        CheckConnected();
        // Tested before either map is touched, so a failed store leaves the earlier project and
        // its bytes intact.
        if (failStore)
            throw std::runtime_error("disk I/O error");
        projects[info.pid] = info;
        // The bytes are copied, so the caller may release its buffer after the call. Storing an
        // existing pid replaces the old content.
        blobs[info.pid] = std::vector<char>(data, data + size);
    }
    void DeleteProjectFromDb(int pid) override { projects.erase(pid); }
    void DeleteFromFolderProjects(int, int) override {}

    void CheckConnected() const
    {
        // A logic_error, whereas a failed store throws a runtime_error, so a test can tell the two
        // apart.
        if (!connected)
            throw std::logic_error("No database connection.");
    }

    bool connected = true;
    // Stays in force for every StoreProject call until a test clears it.
    bool failStore = false;
    std::vector<DBObjects::Unit> units;
    std::vector<DBObjects::Attribute> attributes;
    std::vector<Setting> settings;
    std::vector<DBObjects::LiquidSetting> liquidSettings;
    std::vector<DBObjects::Module> modules;
    std::vector<std::string> resinNames;
    std::map<std::string, double> pressureDrop;
    std::map<std::string, std::string> replacements;
    std::map<std::string, std::string> userParams;
    std::map<int, DBObjects::ProjectInfo> projects;
    std::map<int, std::vector<char>> blobs;
};

// One fake database for the whole test program, installed before any test runs, with wx set up.
class FakeDatabaseEnvironment : public ::testing::Environment
{
public:
    static FakeDatabase& Db()
    {
        static FakeDatabase db;
        return db;
    }
    void SetUp() override
    {
        wxInitialize();
        DatabaseAccess::Install(&Db());
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the pointer is withdrawn while wx is still up.
        DatabaseAccess::Install(nullptr);
        wxUninitialize();
    }
};

// Initialising this variable registers the environment before main runs, and inline keeps it to
// one registration however many sources include the header. Google Test takes ownership of the
// object, so it must not be deleted here.
inline ::testing::Environment* const kFakeDatabaseEnvironment =
    ::testing::AddGlobalTestEnvironment(new FakeDatabaseEnvironment);

} // namespace testsupport
