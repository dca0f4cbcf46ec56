#include "Sessions.h"

#include "EmptyBackend.h"

#include "vndb/DatabaseFailure.h"

#include <soci/sqlite3/soci-sqlite3.h>

#include <mutex>
#include <stdexcept>

#if __has_include(<vndbcrypt/CipherVfs.h>)
#include <vndbcrypt/CipherVfs.h>
#define VNDB_HAVE_CIPHER 1
#endif

namespace vndb::detail {

namespace {

void RegisterCipherOnce()
{
#ifdef VNDB_HAVE_CIPHER
    static std::once_flag once;
    std::call_once(once, [] { vndbcrypt::RegisterCipherVfs(); });
#endif
}

} // namespace

std::unique_ptr<SociDatabase> OpenSession(const std::string& path, DBType type)
{
    try {
        RegisterCipherOnce();
        auto session = std::make_unique<soci::session>();
        switch (type) {
        case DBType::SQLITE3:
            session->open(*soci::factory_sqlite3(), path);
            // Another program window may hold the file for a moment (its save): wait for it a
            // bounded time rather than fail at once with "database is locked".
            if (auto* backend = static_cast<soci::sqlite3_session_backend*>(session->get_backend()))
                sqlite3_busy_timeout(backend->conn_, kBusyTimeoutMilliseconds);
            break;
        case DBType::EMPTY:
            session->open(EmptyBackendFactory(), path);
            break;
        default:
            throw std::logic_error("DB interface not implemented");
        }
        return std::make_unique<SociDatabase>(std::move(session));
    } catch (...) {
        throw std::logic_error("DB Connection failed to " + path);
    }
}

std::string KeyPragma(const std::string& key)
{
    std::string literal = "'";
    for (char c : key) {
        literal += c;
        if (c == '\'')
            literal += '\'';
    }
    literal += "'";
    return "pragma key = " + literal;
}

void ApplyKey(SociDatabase& db, const std::string& key)
{
    try {
        db.Execute(KeyPragma(key));
    } catch (const std::exception&) {
        throw soci::soci_error("The database key could not be set.");
    }
}

} // namespace vndb::detail
