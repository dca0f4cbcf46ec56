// The `sqlite3` module of the upgrade scripts: databases opened through the cipher layer with
// the installation's key, statements, and the row iterators scripts commonly use.
#include "scripting/ScriptDatabase.h"

#include <vnbase/scripting/ScriptEngine.h>

#include <lua.hpp>

namespace
{
constexpr const char* kDbMeta = "vn.sqlite3.db";
constexpr const char* kStmtMeta = "vn.sqlite3.stmt";

// A null handle means closed; the memory block itself lives until Lua collects it.
struct Db
{
    sqlite3* handle = nullptr;
};

struct Stmt
{
    sqlite3_stmt* handle = nullptr;
};

// Raises a Lua error for a foreign value or a closed database. luaL_error does not return, so
// callers get a non-null handle.
Db* CheckDb(lua_State* L, int index)
{
    auto* db = static_cast<Db*>(luaL_checkudata(L, index, kDbMeta));
    if (!db->handle)
        luaL_error(L, "attempt to use closed sqlite database");
    return db;
}

Stmt* CheckStmt(lua_State* L, int index)
{
    auto* st = static_cast<Stmt*>(luaL_checkudata(L, index, kStmtMeta));
    if (!st->handle)
        luaL_error(L, "attempt to use closed sqlite statement");
    return st;
}

// Pushes exactly one value for a column of the current row. Text and blobs both become Lua strings
// with an explicit length, so embedded zero bytes survive. NULL takes the default branch and
// becomes nil.
void PushColumn(lua_State* L, sqlite3_stmt* st, int column)
{
    switch (sqlite3_column_type(st, column))
    {
    case SQLITE_INTEGER:
        lua_pushinteger(L, static_cast<lua_Integer>(sqlite3_column_int64(st, column)));
        break;
    case SQLITE_FLOAT:
        lua_pushnumber(L, sqlite3_column_double(st, column));
        break;
    case SQLITE_TEXT:
        lua_pushlstring(L, reinterpret_cast<const char*>(sqlite3_column_text(st, column)),
                        static_cast<size_t>(sqlite3_column_bytes(st, column)));
        break;
    case SQLITE_BLOB:
        lua_pushlstring(L, static_cast<const char*>(sqlite3_column_blob(st, column)),
                        static_cast<size_t>(sqlite3_column_bytes(st, column)));
        break;
    default:
        lua_pushnil(L);
        break;
    }
}

// Binds the Lua value at a stack index to a 1-based parameter and returns SQLite's code. An absent
// argument binds NULL, as nil does. The choice goes by lua_type, so the string "12" is bound as
// text. Tables, functions and other types raise an argument error.
int BindValue(lua_State* L, sqlite3_stmt* st, int param, int index)
{
    switch (lua_type(L, index))
    {
    case LUA_TNONE:
    case LUA_TNIL:
        return sqlite3_bind_null(st, param);
    case LUA_TBOOLEAN:
        return sqlite3_bind_int(st, param, lua_toboolean(L, index));
    case LUA_TNUMBER:
    {
        // Whole numbers are bound as integers: 42 survives the conversion and back, while 2.5
        // becomes 2, differs, and is bound as a double.
        const lua_Number n = lua_tonumber(L, index);
        const auto i = static_cast<sqlite3_int64>(n);
        if (static_cast<lua_Number>(i) == n)
            return sqlite3_bind_int64(st, param, i);
        return sqlite3_bind_double(st, param, n);
    }
    case LUA_TSTRING:
    {
        size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call. StmtBindNames pops the
        // value straight afterwards, and Lua may then collect the string.
        return sqlite3_bind_text(st, param, text, static_cast<int>(length), SQLITE_TRANSIENT);
    }
    default:
        return luaL_argerror(L, index, "value of this type cannot be bound");
    }
}

// --- statement ----------------------------------------------------------------------------

int PushStmt(lua_State* L, sqlite3_stmt* handle)
{
    // lua_newuserdata returns uninitialised memory, so the handle is stored before the metatable
    // brings __gc into play.
    auto* st = static_cast<Stmt*>(lua_newuserdata(L, sizeof(Stmt)));
    st->handle = handle;
    luaL_setmetatable(L, kStmtMeta);
    return 1;
}

// Hands the raw result to the script, which can compare it with the module's ROW and DONE; a
// failed step is a return value here, not a Lua error.
int StmtStep(lua_State* L)
{
    lua_pushinteger(L, sqlite3_step(CheckStmt(L, 1)->handle));
    return 1;
}

int StmtReset(lua_State* L)
{
    lua_pushinteger(L, sqlite3_reset(CheckStmt(L, 1)->handle));
    return 1;
}

// Also serves as __gc, so it checks the type without CheckStmt: a statement that is already
// finalized gives OK and nothing happens.
int StmtFinalize(lua_State* L)
{
    auto* st = static_cast<Stmt*>(luaL_checkudata(L, 1, kStmtMeta));
    int rc = SQLITE_OK;
    if (st->handle)
        rc = sqlite3_finalize(st->handle);
    st->handle = nullptr;
    lua_pushinteger(L, rc);
    return 1;
}

// Parameters count from 1, unlike columns. Without a third argument the parameter is set to NULL.
int StmtBind(lua_State* L)
{
    Stmt* st = CheckStmt(L, 1);
    const int param = static_cast<int>(luaL_checkinteger(L, 2));
    if (param < 1 || param > sqlite3_bind_parameter_count(st->handle))
        return luaL_argerror(L, 2, "index out of range");
    lua_pushinteger(L, BindValue(L, st->handle, param, 3));
    return 1;
}

// Argument i + 1 goes to parameter i, because the statement itself is argument 1. An explicit
// trailing nil counts: bind_values(7, nil) fits two parameters. After a failure the parameters
// already bound keep their new values.
int StmtBindValues(lua_State* L)
{
    Stmt* st = CheckStmt(L, 1);
    const int count = lua_gettop(L) - 1;
    if (count != sqlite3_bind_parameter_count(st->handle))
        return luaL_error(L, "incorrect number of parameters to bind (%d given, %d to bind)", count,
                          sqlite3_bind_parameter_count(st->handle));
    for (int i = 1; i <= count; ++i)
    {
        const int rc = BindValue(L, st->handle, i, i + 1);
        if (rc != SQLITE_OK)
        {
            lua_pushinteger(L, rc);
            return 1;
        }
    }
    lua_pushinteger(L, SQLITE_OK);
    return 1;
}

// A parameter :id, $id or @id reads the field "id"; a nameless ? or a numbered ?3 reads the array
// entry at its position. A missing entry reads as nil and so binds NULL without an error.
int StmtBindNames(lua_State* L)
{
    Stmt* st = CheckStmt(L, 1);
    luaL_checktype(L, 2, LUA_TTABLE);
    const int count = sqlite3_bind_parameter_count(st->handle);
    for (int i = 1; i <= count; ++i)
    {
        const char* name = sqlite3_bind_parameter_name(st->handle, i);
        if (name && (name[0] == ':' || name[0] == '$' || name[0] == '@'))
            lua_getfield(L, 2, name + 1);
        else
            lua_rawgeti(L, 2, i);
        const int rc = BindValue(L, st->handle, i, lua_gettop(L));
        lua_pop(L, 1);
        if (rc != SQLITE_OK)
        {
            lua_pushinteger(L, rc);
            return 1;
        }
    }
    lua_pushinteger(L, SQLITE_OK);
    return 1;
}

int StmtColumns(lua_State* L)
{
    lua_pushinteger(L, sqlite3_column_count(CheckStmt(L, 1)->handle));
    return 1;
}

// Columns count from 0. The column count is known once the statement is prepared, so names can be
// read before the first step.
int StmtGetName(lua_State* L)
{
    Stmt* st = CheckStmt(L, 1);
    const int column = static_cast<int>(luaL_checkinteger(L, 2));
    luaL_argcheck(L, column >= 0 && column < sqlite3_column_count(st->handle), 2, "index out of range");
    lua_pushstring(L, sqlite3_column_name(st->handle, column));
    return 1;
}

// The bound is sqlite3_data_count, which is 0 when no row is current, so reading before the first
// step or after DONE raises an error for any index.
int StmtGetValue(lua_State* L)
{
    Stmt* st = CheckStmt(L, 1);
    const int column = static_cast<int>(luaL_checkinteger(L, 2));
    luaL_argcheck(L, column >= 0 && column < sqlite3_data_count(st->handle), 2, "index out of range");
    PushColumn(L, st->handle, column);
    return 1;
}

// Column 0 lands at index 1. A NULL column leaves a hole, so the length operator may not give the
// column count. With no current row the table is empty.
void PushRowArray(lua_State* L, sqlite3_stmt* st)
{
    const int n = sqlite3_data_count(st);
    lua_createtable(L, n, 0);
    for (int i = 0; i < n; ++i)
    {
        PushColumn(L, st, i);
        lua_rawseti(L, -2, i + 1);
    }
}

// A NULL column assigns nil, so its key is absent. If two columns share a name, the later one
// overwrites the earlier.
void PushRowNamed(lua_State* L, sqlite3_stmt* st)
{
    const int n = sqlite3_data_count(st);
    lua_createtable(L, 0, n);
    for (int i = 0; i < n; ++i)
    {
        lua_pushstring(L, sqlite3_column_name(st, i));
        PushColumn(L, st, i);
        lua_rawset(L, -3);
    }
}

int StmtGetValues(lua_State* L)
{
    PushRowArray(L, CheckStmt(L, 1)->handle);
    return 1;
}

int StmtGetNamedValues(lua_State* L)
{
    PushRowNamed(L, CheckStmt(L, 1)->handle);
    return 1;
}

// Iterators: kind 0 = array rows, 1 = named rows, 2 = unpacked values. Upvalue 1 is the
// statement, upvalue 2 whether the iterator finalizes it at the end.
int RowIterator(lua_State* L)
{
    auto* st = static_cast<Stmt*>(lua_touserdata(L, lua_upvalueindex(1)));
    const int kind = static_cast<int>(lua_tointeger(L, lua_upvalueindex(2)));
    const bool owns = lua_toboolean(L, lua_upvalueindex(3));
    // An owning iterator clears the handle when it ends, so a further call returns nothing instead
    // of stepping a finalized statement.
    if (!st || !st->handle)
        return 0;
    const int rc = sqlite3_step(st->handle);
    if (rc == SQLITE_ROW)
    {
        if (kind == 0)
        {
            PushRowArray(L, st->handle);
            return 1;
        }
        if (kind == 1)
        {
            PushRowNamed(L, st->handle);
            return 1;
        }
        // Kind 2 returns each column as a separate result, so the stack is grown first: a wide row
        // could exceed the slots Lua guarantees a C function.
        const int n = sqlite3_data_count(st->handle);
        luaL_checkstack(L, n, "too many columns");
        for (int i = 0; i < n; ++i)
            PushColumn(L, st->handle, i);
        return n;
    }
    // The statement is finalized or rewound before the error check below, because luaL_error does
    // not return. A rewound one starts from its first row at the next call.
    if (owns)
    {
        sqlite3_finalize(st->handle);
        st->handle = nullptr;
    }
    else
    {
        sqlite3_reset(st->handle);
    }
    if (rc != SQLITE_DONE)
        return luaL_error(L, "sqlite step failed (%d)", rc);
    return 0;
}

// Closes over the statement, the kind and the ownership flag as upvalues 1, 2 and 3, the order
// RowIterator reads them in. Holding the statement also keeps it from being collected while the
// iterator is in use.
int PushIterator(lua_State* L, int stmtIndex, int kind, bool owns)
{
    lua_pushvalue(L, stmtIndex);
    lua_pushinteger(L, kind);
    lua_pushboolean(L, owns);
    lua_pushcclosure(L, RowIterator, 3);
    return 1;
}

// Iterators made from a prepared statement do not own it, so the script can loop over it again.
// CheckStmt reports a finalized statement at once, where the iterator would just yield nothing.
int StmtRows(lua_State* L)
{
    CheckStmt(L, 1);
    return PushIterator(L, 1, 0, false);
}
int StmtNrows(lua_State* L)
{
    CheckStmt(L, 1);
    return PushIterator(L, 1, 1, false);
}
int StmtUrows(lua_State* L)
{
    CheckStmt(L, 1);
    return PushIterator(L, 1, 2, false);
}

// --- database -----------------------------------------------------------------------------

int DbClose(lua_State* L)
{
    auto* db = static_cast<Db*>(luaL_checkudata(L, 1, kDbMeta));
    int rc = SQLITE_OK;
    // sqlite3_close_v2 lets statements outlive the close; SQLite frees the connection when the
    // last one is finalized. Lua may therefore collect a database and its statements in either
    // order.
    if (db->handle)
        rc = sqlite3_close_v2(db->handle);
    db->handle = nullptr;
    lua_pushinteger(L, rc);
    return 1;
}

int DbIsOpen(lua_State* L)
{
    lua_pushboolean(L, static_cast<Db*>(luaL_checkudata(L, 1, kDbMeta))->handle != nullptr);
    return 1;
}

int DbErrmsg(lua_State* L)
{
    lua_pushstring(L, sqlite3_errmsg(CheckDb(L, 1)->handle));
    return 1;
}

int DbErrcode(lua_State* L)
{
    lua_pushinteger(L, sqlite3_errcode(CheckDb(L, 1)->handle));
    return 1;
}

int DbChanges(lua_State* L)
{
    lua_pushinteger(L, sqlite3_changes(CheckDb(L, 1)->handle));
    return 1;
}

int DbTotalChanges(lua_State* L)
{
    lua_pushinteger(L, sqlite3_total_changes(CheckDb(L, 1)->handle));
    return 1;
}

int DbLastInsertRowid(lua_State* L)
{
    lua_pushnumber(L, static_cast<lua_Number>(sqlite3_last_insert_rowid(CheckDb(L, 1)->handle)));
    return 1;
}

// Context passed through sqlite3_exec to ExecRow; the two ints are absolute stack positions.
struct ExecCallback
{
    lua_State* L;
    int function;
    int data;
};

// Called by SQLite for each result row. The script's function gets its data value, the column
// count, a table of values and a table of names. Values arrive as text, and NULL leaves a gap.
int ExecRow(void* context, int count, char** values, char** names)
{
    auto* cb = static_cast<ExecCallback*>(context);
    lua_State* L = cb->L;
    lua_pushvalue(L, cb->function);
    lua_pushvalue(L, cb->data);
    lua_pushinteger(L, count);
    lua_createtable(L, count, 0);
    lua_createtable(L, count, 0);
    for (int i = 0; i < count; ++i)
    {
        if (values[i])
            lua_pushstring(L, values[i]);
        else
            lua_pushnil(L);
        lua_rawseti(L, -3, i + 1);
        lua_pushstring(L, names[i]);
        lua_rawseti(L, -2, i + 1);
    }
    lua_call(L, 4, 1);
    // A non-zero result makes sqlite3_exec stop and return SQLITE_ABORT. A function that returns
    // nothing gives 0, so the rows go on.
    const int abort = static_cast<int>(lua_tointeger(L, -1));
    lua_pop(L, 1);
    return abort;
}

// Runs the statements in the text one after another until one fails, where prepare takes just the
// first. A third argument that is not a function is ignored.
int DbExec(lua_State* L)
{
    Db* db = CheckDb(L, 1);
    const char* sql = luaL_checkstring(L, 2);
    int rc;
    if (lua_isfunction(L, 3))
    {
        // Forces exactly four slots: missing data becomes nil and extras are dropped, so positions
        // 3 and 4 are fixed for ExecRow.
        lua_settop(L, 4);
        ExecCallback cb{L, 3, 4};
        rc = sqlite3_exec(db->handle, sql, ExecRow, &cb, nullptr);
    }
    else
    {
        rc = sqlite3_exec(db->handle, sql, nullptr, nullptr, nullptr);
    }
    lua_pushinteger(L, rc);
    return 1;
}

// Returns a statement, or nil and a message. Text without a statement, such as a lone comment,
// compiles with SQLITE_OK but a null handle, and takes the failure path too.
int DbPrepare(lua_State* L)
{
    Db* db = CheckDb(L, 1);
    size_t length = 0;
    const char* sql = luaL_checklstring(L, 2, &length);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db->handle, sql, static_cast<int>(length), &st, nullptr) != SQLITE_OK || !st)
    {
        sqlite3_finalize(st);
        lua_pushnil(L);
        lua_pushstring(L, sqlite3_errmsg(db->handle));
        return 2;
    }
    return PushStmt(L, st);
}

// Returns an iterator that owns its statement, since the script never sees it. A loop run to its
// end finalizes it at once; after a break it stays open until it is collected. Unlike DbPrepare, a
// query that does not compile raises an error.
int DbIterate(lua_State* L, int kind)
{
    Db* db = CheckDb(L, 1);
    const char* sql = luaL_checkstring(L, 2);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db->handle, sql, -1, &st, nullptr) != SQLITE_OK || !st)
    {
        sqlite3_finalize(st);
        return luaL_error(L, "%s", sqlite3_errmsg(db->handle));
    }
    PushStmt(L, st);
    return PushIterator(L, lua_gettop(L), kind, true);
}

int DbRows(lua_State* L)
{
    return DbIterate(L, 0);
}
int DbNrows(lua_State* L)
{
    return DbIterate(L, 1);
}
int DbUrows(lua_State* L)
{
    return DbIterate(L, 2);
}

// Creates a missing file and uses the key LuaUtil holds at that moment. Failure gives nil, a
// message and the ERROR code, whatever code SQLite reported.
int Open(lua_State* L)
{
    const char* path = luaL_checkstring(L, 1);
    std::string error;
    sqlite3* handle =
        scriptdb::Open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, LuaUtil::GetDatabaseKey(), error);
    if (!handle)
    {
        lua_pushnil(L);
        lua_pushstring(L, error.c_str());
        lua_pushinteger(L, SQLITE_ERROR);
        return 3;
    }
    auto* db = static_cast<Db*>(lua_newuserdata(L, sizeof(Db)));
    db->handle = handle;
    luaL_setmetatable(L, kDbMeta);
    return 1;
}

int Version(lua_State* L)
{
    lua_pushstring(L, sqlite3_libversion());
    return 1;
}

const luaL_Reg kDbMethods[] = {{"close", DbClose},
                               {"isopen", DbIsOpen},
                               {"errmsg", DbErrmsg},
                               {"error_message", DbErrmsg},
                               {"errcode", DbErrcode},
                               {"error_code", DbErrcode},
                               {"changes", DbChanges},
                               {"total_changes", DbTotalChanges},
                               {"last_insert_rowid", DbLastInsertRowid},
                               {"exec", DbExec},
                               {"execute", DbExec},
                               {"prepare", DbPrepare},
                               {"rows", DbRows},
                               {"nrows", DbNrows},
                               {"urows", DbUrows},
                               {"__gc", DbClose},
                               {nullptr, nullptr}};

const luaL_Reg kStmtMethods[] = {{"step", StmtStep},
                                 {"reset", StmtReset},
                                 {"finalize", StmtFinalize},
                                 {"bind", StmtBind},
                                 {"bind_values", StmtBindValues},
                                 {"bind_names", StmtBindNames},
                                 {"columns", StmtColumns},
                                 {"get_name", StmtGetName},
                                 {"get_value", StmtGetValue},
                                 {"get_values", StmtGetValues},
                                 {"get_named_values", StmtGetNamedValues},
                                 {"rows", StmtRows},
                                 {"nrows", StmtNrows},
                                 {"urows", StmtUrows},
                                 {"__gc", StmtFinalize},
                                 {nullptr, nullptr}};

// Making the metatable its own __index lets db:exec(...) find the methods. __gc must be in it
// before an object receives it, because Lua marks an object for finalization at that moment.
void MakeMeta(lua_State* L, const char* name, const luaL_Reg* methods)
{
    luaL_newmetatable(L, name);
    luaL_setfuncs(L, methods, 0);
    lua_pushvalue(L, -1);
    lua_setfield(L, -2, "__index");
    lua_pop(L, 1);
}
} // namespace

int luaopen_vn_sqlite3(lua_State* L)
{
    MakeMeta(L, kDbMeta, kDbMethods);
    MakeMeta(L, kStmtMeta, kStmtMethods);
    const luaL_Reg functions[] = {{"open", Open}, {"version", Version}, {nullptr, nullptr}};
    luaL_newlib(L, functions);
    const std::pair<const char*, int> codes[] = {{"OK", SQLITE_OK},
                                                 {"ERROR", SQLITE_ERROR},
                                                 {"BUSY", SQLITE_BUSY},
                                                 {"LOCKED", SQLITE_LOCKED},
                                                 {"READONLY", SQLITE_READONLY},
                                                 {"CONSTRAINT", SQLITE_CONSTRAINT},
                                                 {"MISMATCH", SQLITE_MISMATCH},
                                                 {"NOTADB", SQLITE_NOTADB},
                                                 {"ROW", SQLITE_ROW},
                                                 {"DONE", SQLITE_DONE},
                                                 {"INTEGER", SQLITE_INTEGER},
                                                 {"FLOAT", SQLITE_FLOAT},
                                                 {"TEXT", SQLITE_TEXT},
                                                 {"BLOB", SQLITE_BLOB},
                                                 {"NULL", SQLITE_NULL}};
    for (const auto& [name, value] : codes)
    {
        lua_pushinteger(L, value);
        lua_setfield(L, -2, name);
    }
    return 1;
}
