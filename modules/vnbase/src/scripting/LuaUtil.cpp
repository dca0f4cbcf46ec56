/*
 * Sets up a Lua interpreter with a chosen set of libraries and runs script files or strings in it,
 * returning 0 or Lua's error status. The constructor creates the state, opens the libraries and
 * then runs a short Lua chunk that replaces or removes some base functions. A run that fails goes
 * through one routine that logs the message, pops it and collects garbage. Globals persist between
 * runs on one object, while the database key is held once for the process and read whenever a
 * script opens a database.
 */
#include <vnbase/scripting/ScriptEngine.h>

#include "scripting/ScriptDatabase.h"

#include <wx/log.h>

#include <lua.hpp>
#include <uuid/uuid.h>

#include <cstdio>
#include <cstring>

extern "C" int luaopen_md5_core(lua_State* L);

namespace
{
// Created on first use and shared by all LuaUtil objects. A new key affects later opens, not
// connections that already exist.
std::string& DatabaseKeyStore()
{
    static std::string key;
    return key;
}

// A new GUID, its 16 bytes in stored order as upper-case hex in 8-4-4-4-12 groups.
int NewUuid(lua_State* L)
{
    uuid_t id;
    uuid_generate(id);
    // 32 hex digits, 4 hyphens and the terminating zero.
    char text[37];
    std::snprintf(text, sizeof(text), "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                  id[0], id[1], id[2], id[3], id[4], id[5], id[6], id[7], id[8], id[9], id[10], id[11],
                  id[12], id[13], id[14], id[15]);
    lua_pushstring(L, text);
    return 1;
}

int OpenUuid(lua_State* L)
{
    const luaL_Reg functions[] = {{"uuid", NewUuid}, {nullptr, nullptr}};
    lua_createtable(L, 0, 1);
    luaL_setfuncs(L, functions, 0);
    return 1;
}

// The operating-system library reduced to clock and calendar functions: the scripts must not
// start programs, remove files or end the process.
int OpenSafeOs(lua_State* L)
{
    // The full table stays on the stack only as the source of the copies. Removing it at the end
    // leaves the reduced table on top, and that is what luaL_requiref registers as the library.
    luaopen_os(L);
    lua_createtable(L, 0, 4);
    for (const char* name : {"time", "date", "clock", "difftime"})
    {
        lua_getfield(L, -2, name);
        lua_setfield(L, -2, name);
    }
    lua_remove(L, -2);
    return 1;
}

// Text chunks only (no precompiled code), and no reading of files by name.
constexpr const char* kHardenBase = R"(
local rawload = load
load = function(chunk, name, mode, ...)
  if select('#', ...) > 0 then return rawload(chunk, name, "t", ...) end
  return rawload(chunk, name, "t")
end
dofile = nil
loadfile = nil
md5.sumhexa = function(k)
  return (string.gsub(md5.sum(k), ".", function(c) return string.format("%02x", string.byte(c)) end))
end
)";
} // namespace

// lua_close runs the pending __gc methods, so databases and statements a script left open are
// closed here.
void LuaUtil::StateCloser::operator()(lua_State* state) const
{
    if (state)
        lua_close(state);
}

void LuaUtil::SetDatabaseKey(const std::string& key)
{
    DatabaseKeyStore() = key;
}

const std::string& LuaUtil::GetDatabaseKey()
{
    return DatabaseKeyStore();
}

LuaUtil::LuaUtil(const bool& quiet) : m_quiet(quiet)
{
    CreateNewState();
    lua_gc(m_state.get(), LUA_GCSTOP, 0);
    OpenLibraries();
    lua_gc(m_state.get(), LUA_GCRESTART, 0);
}

LuaUtil::~LuaUtil() = default;

void LuaUtil::CreateNewState()
{
    lua_State* state = luaL_newstate();
    if (!state)
        throw std::bad_alloc();
    m_state.reset(state);
}

void LuaUtil::OpenLibraries()
{
    lua_State* L = m_state.get();
    const luaL_Reg libraries[] = {{"_G", luaopen_base},
                                  {LUA_COLIBNAME, luaopen_coroutine},
                                  {LUA_TABLIBNAME, luaopen_table},
                                  {LUA_OSLIBNAME, OpenSafeOs},
                                  {LUA_STRLIBNAME, luaopen_string},
                                  {LUA_BITLIBNAME, luaopen_bit32},
                                  {LUA_MATHLIBNAME, luaopen_math},
                                  {"sqlite3", luaopen_vn_sqlite3},
                                  {"uuid", OpenUuid},
                                  {"md5", luaopen_md5_core}};
    // luaL_requiref also sets each library as a global and leaves a copy on the stack, hence the
    // pop. The hardening chunk has to follow this loop, since it wraps the global load and adds a
    // function to md5.
    for (const auto& library : libraries)
    {
        luaL_requiref(L, library.name, library.func, 1);
        lua_pop(L, 1);
    }
    luaL_getsubtable(L, LUA_REGISTRYINDEX, "_PRELOAD");
    lua_pop(L, 1);
    if (luaL_loadbufferx(L, kHardenBase, std::strlen(kHardenBase), "=init", "t") != LUA_OK ||
        lua_pcall(L, 0, 0, 0) != LUA_OK)
    {
        LogState();
        lua_settop(L, 0);
    }
}

int LuaUtil::DoFile(const wxString& path, const wxArrayString& args) const
{
    SetScriptArguments(args);
    return RunFile(path);
}

// Leaves the global arg as it is, so values from an earlier run on this object stay visible.
int LuaUtil::DoFile(const wxString& path) const
{
    return RunFile(path);
}

int LuaUtil::DoString(const wxString& code, const wxString& name, const wxArrayString& args) const
{
    SetScriptArguments(args);
    return RunString(code, name);
}

int LuaUtil::DoString(const wxString& code, const wxString& name) const
{
    return RunString(code, name);
}

// The order matters: LogState reads the message on top of the stack, then it is popped. The full
// collection closes databases the failed script no longer references, without waiting for a later
// cycle.
int LuaUtil::Fail(int status) const
{
    lua_State* L = m_state.get();
    LogState();
    lua_settop(L, -2);
    lua_gc(L, LUA_GCCOLLECT, 0);
    return status;
}

int LuaUtil::RunFile(const wxString& path) const
{
    lua_State* L = m_state.get();
    const wxScopedCharBuffer file = path.utf8_str();
    int status = luaL_loadfilex(L, file.data(), nullptr);
    if (status == LUA_OK)
        status = lua_pcallk(L, 0, 0, 0, 0, nullptr);
    return status == LUA_OK ? 0 : Fail(status);
}

int LuaUtil::RunString(const wxString& code, const wxString& name) const
{
    lua_State* L = m_state.get();
    const wxScopedCharBuffer chunk = code.utf8_str();
    const wxScopedCharBuffer chunkName = name.utf8_str();
    // Text only: a precompiled chunk from outside is refused.
    int status = luaL_loadbufferx(L, chunk.data(), chunk.length(), chunkName.data(), "t");
    if (status == LUA_OK)
        status = lua_pcallk(L, 0, 0, 0, 0, nullptr);
    return status == LUA_OK ? 0 : Fail(status);
}

// Replaces the global arg with a new table filled from index 0: two arguments land in arg[0] and
// arg[1].
void LuaUtil::SetScriptArguments(const wxArrayString& args) const
{
    lua_State* L = m_state.get();
    const int n = static_cast<int>(args.size());
    luaL_checkstack(L, n + 3, "too many arguments to script");
    lua_createtable(L, n, n + 1);
    for (int i = 0; i < n; ++i)
    {
        lua_pushstring(L, args[static_cast<size_t>(i)].utf8_str().data());
        lua_rawseti(L, -2, i);
    }
    lua_setglobal(L, "arg");
}

// Reads the error value but leaves it for the caller to pop. A table without text form, or a
// message that is not valid UTF-8, leaves the text empty and gets the fixed wording. Quiet mode
// drops just the log entry; the status is still returned.
void LuaUtil::LogState() const
{
    if (m_quiet)
        return;
    lua_State* L = m_state.get();
    wxString text;
    if (!lua_isnil(L, -1))
    {
        size_t length = 0;
        if (const char* message = lua_tolstring(L, -1, &length))
            text = wxString::FromUTF8(message, length);
    }
    if (text.empty())
        text = "(error object is not a string)";
    wxLogger(wxLOG_Error, __FILE__, __LINE__, "LogState", wxLOG_COMPONENT).Log("%s", text);
}
