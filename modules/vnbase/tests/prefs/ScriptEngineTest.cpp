#include "TestSupport.h"

#include <vnbase/scripting/ScriptEngine.h>

#include <gtest/gtest.h>

using prefstest::CapturingLog;
using prefstest::TempFolder;

namespace
{
wxArrayString Args(std::initializer_list<const char*> items)
{
    wxArrayString a;
    for (const char* item : items)
        a.Add(wxString::FromUTF8(item));
    return a;
}

// Runs `check` (a chunk that raises an error when its condition is false) on the engine.
::testing::AssertionResult Holds(const LuaUtil& engine, const char* check)
{
    CapturingLog log;
    const int rc = engine.DoString(wxString::FromUTF8(check), "check");
    if (rc == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "rc=" << rc << " "
           << (log.records.empty() ? std::string() : log.records.back().text.utf8_string());
}
} // namespace

TEST(ScriptEngine, NonAsciiTextIsLoadedCompletely)
{
    LuaUtil engine(false);
    ASSERT_EQ(0, engine.DoString(wxString::FromUTF8("s = \"\xC3\xA4\xC3\xB6\xC3\xBC\" t = 1"), "text"));
    EXPECT_TRUE(Holds(engine, "assert(#s == 6 and t == 1)"));
}

TEST(ScriptEngine, FailuresReturnTheLuaStatusAndLogTheMessage)
{
    struct Case
    {
        const char* code;
        int status;
        const char* logged;
    };
    const Case cases[] = {
        {"x = = 1", 3, "dbupgrade5"},
        {"error('boom')", 2, "boom"},
        {"error({})", 2, "(error object is not a string)"},
        {"error(nil)", 2, "(error object is not a string)"},
        {"error(42)", 2, "42"},
    };
    LuaUtil engine(false);
    for (const auto& c : cases)
    {
        CapturingLog log;
        EXPECT_EQ(c.status, engine.DoString(c.code, "dbupgrade5")) << c.code;
        ASSERT_EQ(1u, log.records.size()) << c.code;
        EXPECT_EQ(wxLOG_Error, log.records[0].level);
        EXPECT_TRUE(log.records[0].text.Contains(c.logged)) << log.records[0].text;
        EXPECT_EQ("LogState", log.records[0].function);
    }
    // The engine stays usable after failures.
    EXPECT_TRUE(Holds(engine, "assert(1 + 1 == 2)"));
}

TEST(ScriptEngine, QuietEngineLogsNothing)
{
    LuaUtil engine(true);
    CapturingLog log;
    EXPECT_EQ(2, engine.DoString("error('hidden')", "q"));
    EXPECT_EQ(3, engine.DoString("if", "q"));
    EXPECT_TRUE(log.records.empty());
}

TEST(ScriptEngine, FileVariants)
{
    TempFolder folder;
    const auto file = folder.File("script.lua");
    {
        FILE* f = std::fopen(file.c_str(), "w");
        std::fputs("fromfile = arg[0] .. '|' .. arg[1]", f);
        std::fclose(f);
    }
    LuaUtil engine(true);
    EXPECT_EQ(0, engine.DoFile(wxString::FromUTF8(file.string()), Args({"a", "b"})));
    EXPECT_TRUE(Holds(engine, "assert(fromfile == 'a|b')"));
    EXPECT_EQ(7, engine.DoFile(wxString::FromUTF8(folder.File("missing.lua").string())));
}

TEST(ScriptEngine, ArgumentsArePublishedFromKeyZero)
{
    LuaUtil engine(false);
    ASSERT_EQ(0, engine.DoString("a0, a1, n = arg[0], arg[1], #arg", "args",
                                 Args({"dbupgrade7.lua", "/tmp/x.db3"})));
    EXPECT_TRUE(Holds(engine, "assert(a0 == 'dbupgrade7.lua' and a1 == '/tmp/x.db3' and n == 1)"));
    // A run without arguments leaves the table in place.
    EXPECT_TRUE(Holds(engine, "assert(arg[0] == 'dbupgrade7.lua')"));
}

TEST(ScriptEngine, GlobalsPersistPerEngineOnly)
{
    LuaUtil first(false);
    ASSERT_EQ(0, first.DoString("shared = 17", "set"));
    EXPECT_TRUE(Holds(first, "assert(shared == 17)"));
    LuaUtil second(false);
    EXPECT_TRUE(Holds(second, "assert(shared == nil)"));
}

TEST(ScriptEngine, ModulesAreGlobals)
{
    LuaUtil engine(false);
    ASSERT_EQ(0, engine.DoString("u1, u2 = uuid.uuid(), uuid.uuid() h = md5.sumhexa('abc')", "mods"));
    EXPECT_TRUE(Holds(engine, "assert(h == '900150983cd24fb0d6963f7d28e17f72')"));
    EXPECT_TRUE(Holds(engine, "assert(type(sqlite3.open) == 'function' and sqlite3.DONE == 101)"));
    EXPECT_TRUE(Holds(engine, "assert(u1 ~= u2)"));
    EXPECT_TRUE(Holds(
        engine, "assert(u1:match('^%x%x%x%x%x%x%x%x%-%x%x%x%x%-%x%x%x%x%-%x%x%x%x%-%x+$') and #u1 == 36)"));
    EXPECT_TRUE(Holds(engine, "assert(u1 == u1:upper())"));
}

TEST(ScriptEngine, ScriptsCannotReachTheSystem)
{
    LuaUtil engine(true);
    for (const char* check :
         {"assert(os.execute == nil and os.remove == nil and os.exit == nil and os.getenv == nil)",
          "assert(io == nil and package == nil and debug == nil and require == nil)",
          "assert(dofile == nil and loadfile == nil)", "assert(type(os.time()) == 'number')",
          "assert(load('return 5')() == 5)", "assert(load(string.dump(function() return 1 end)) == nil)"})
        EXPECT_TRUE(Holds(engine, check)) << check;
    // A precompiled chunk is refused as a chunk, too.
    EXPECT_EQ(3, engine.DoString("\x1bLua\x52", "binary"));
}

TEST(ScriptEngine, Sqlite3ModuleWorksThroughTheCipherWithTheKey)
{
    TempFolder folder;
    const std::string path = folder.File("keyed.db3").string();
    LuaUtil::SetDatabaseKey(prefstest::Key());
    LuaUtil engine(false);
    wxArrayString args;
    args.Add("s.lua");
    args.Add(wxString::FromUTF8(path));
    const char* script = R"LUA(
local db = assert(sqlite3.open(arg[1]))
assert(db:exec("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, value REAL)") == sqlite3.OK)
local st = assert(db:prepare("INSERT INTO t (name, value) VALUES (?, ?)"))
for i, name in ipairs({"alpha", "beta", "gamma"}) do
  assert(st:bind_values(name, i * 1.5) == sqlite3.OK)
  assert(st:step() == sqlite3.DONE)
  st:reset()
end
st:finalize()
local names = {}
for row in db:nrows("SELECT name, value FROM t ORDER BY id") do names[#names + 1] = row.name .. "=" .. row.value end
joined = table.concat(names, ",")
local count
for n in db:urows("SELECT count(*) FROM t") do count = n end
counted = count
assert(db:exec("UPDATE t SET name = 'x' WHERE id = 'nothing'") == sqlite3.OK)
bad = db:exec("SELECT * FROM missing")
db:close()
)LUA";
    ASSERT_EQ(0, engine.DoString(script, "sqlite", args));
    EXPECT_TRUE(Holds(engine, "assert(joined == 'alpha=1.5,beta=3,gamma=4.5', joined)"));
    EXPECT_TRUE(Holds(engine, "assert(counted == 3 and bad == sqlite3.ERROR)"));

    // The file is encrypted: readable with the key, refused without it.
    EXPECT_EQ("beta", prefstest::Query(path, "SELECT name FROM t WHERE id = 2", prefstest::Key()));
    EXPECT_THROW(prefstest::Query(path, "SELECT name FROM t"), std::runtime_error);

    // Existing keyed databases are read the same way; a wrong key is a failed open, not an empty database.
    ASSERT_EQ(
        0, engine.DoString("local db = assert(sqlite3.open(arg[1])) for v in db:urows('SELECT value FROM t "
                           "WHERE id = 3') do third = v end db:close()",
                           "read", args));
    EXPECT_TRUE(Holds(engine, "assert(third == 4.5)"));
    LuaUtil::SetDatabaseKey("00000000000000000000000000000000");
    EXPECT_TRUE(
        Holds(engine,
              "local db, msg = sqlite3.open(arg[1]) assert(db == nil and msg:find('not a database'), msg)"));
    LuaUtil::SetDatabaseKey(prefstest::Key());
}
