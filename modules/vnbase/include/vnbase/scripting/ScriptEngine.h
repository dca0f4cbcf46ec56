#pragma once
// The embedded interpreter that runs the project-database upgrade scripts of the catalogue.

#include <wx/arrstr.h>
#include <wx/string.h>

#include <memory>
#include <string>

struct lua_State;

// Runs script chunks; every operation returns 0 on success, otherwise the interpreter's status
// (2 run-time error, 3 syntax error, 4 out of memory, 5/6 error handling errors, 7 file error).
class IScriptEngine
{
public:
    IScriptEngine() = default;
    IScriptEngine(const IScriptEngine&) = default;
    IScriptEngine& operator=(const IScriptEngine&) = default;
    virtual ~IScriptEngine() = default;

    virtual int DoFile(const wxString& path, const wxArrayString& args) const = 0;
    virtual int DoFile(const wxString& path) const = 0;
    virtual int DoString(const wxString& code, const wxString& name, const wxArrayString& args) const = 0;
    virtual int DoString(const wxString& code, const wxString& name) const = 0;
};

// Lua 5.2 engine. One interpreter state lives as long as the engine, so globals set by one chunk
// are seen by the next. The scripts get the base, coroutine, table, string, bit32 and math
// libraries, a reduced `os` (time, date, clock, difftime) and the modules `sqlite3`, `uuid` and
// `md5`; nothing that starts programs, loads native code or reads arbitrary files is offered.
class LuaUtil : public IScriptEngine
{
public:
    explicit LuaUtil(const bool& quiet);
    ~LuaUtil() override;
    LuaUtil(const LuaUtil&) = delete;
    LuaUtil& operator=(const LuaUtil&) = delete;

    int DoFile(const wxString& path, const wxArrayString& args) const override;
    int DoFile(const wxString& path) const override;
    int DoString(const wxString& code, const wxString& name, const wxArrayString& args) const override;
    int DoString(const wxString& code, const wxString& name) const override;

    // Key with which the scripts' `sqlite3.open` keys every database it opens (the installation's
    // database key; empty: files are opened unkeyed). Never shown to the scripts.
    static void SetDatabaseKey(const std::string& key);
    static const std::string& GetDatabaseKey();

private:
    struct StateCloser
    {
        void operator()(lua_State* state) const;
    };

    void CreateNewState();
    void OpenLibraries();
    int RunFile(const wxString& path) const;
    int RunString(const wxString& code, const wxString& name) const;
    int Fail(int status) const;
    void SetScriptArguments(const wxArrayString& args) const;
    void LogState() const;

    std::unique_ptr<lua_State, StateCloser> m_state;
    bool m_quiet = false;
};
