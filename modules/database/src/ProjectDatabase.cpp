/*
 * Keeps the single session on the project database and runs the reads and writes for user
 * parameters, projects, folders, tools, compounds, conversion rates and the water library. OpenDB
 * has to come first: Database() throws std::logic_error until then and again after Close. Beside
 * the session a descriptor with a shared one-byte lock tells other processes that the file is in
 * use and lets this process notice that it was replaced. Many failures reach the caller as
 * exceptions, while user parameters, water library writes and some id lookups turn them into
 * defaults or flags. Session, path, holder and failure handler are static, so all callers share
 * them.
 */
#include "vndb/ProjectDatabase.h"

#include "RowAccess.h"
#include "Sessions.h"
#include "Statements.h"
#include "vndb/SociDatabase.h"

#include <fmt/format.h>
#include <soci/sqlite3/soci-sqlite3.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <locale>
#include <optional>
#include <sstream>
#include <stdexcept>

using namespace vndb::detail;
// The SQLite interface as the session backend declares it.
using namespace sqlite_api;
namespace sql = vndb::sql;

// Set by a successful OpenDB and emptied by Close.
std::unique_ptr<SociDatabase> ProjectDatabase::ms_database;
// The path of the last successful OpenDB. Close does not clear it, so a filled path alone does not
// mean that a session is open.
std::string ProjectDatabase::ms_path;

namespace {

const char* const kNoConnection = "No database connection (Project Database).";

// Integer user parameters are read as a stream reads them in the classic locale: leading
// blanks, a sign, digits up to the first other character; no number reads as 0.
long long ReadLeadingInteger(const std::string& text)
{
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    long long value = 0;
    stream >> value;
    // Extraction beyond the range of long long also sets the fail state but leaves the nearest
    // limit in value. That limit is kept, so a text of twenty nines ends as the largest int32
    // after ClampToInt32 instead of as 0.
    if (stream.fail() && value == 0)
        return 0;
    return value;
}

// Limits first, casts last, so the cast cannot change the value: 3000000000 becomes 2147483647.
std::int32_t ClampToInt32(long long value)
{
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

// Real user parameters are what a stream extracts in the classic locale: no number reads as 0,
// a number beyond double's range as the largest double of its sign.
double ReadLeadingDouble(const std::string& text)
{
    std::istringstream stream(text);
    // The classic locale fixes the point as decimal sign whatever the user's settings are: "1.5 m"
    // reads as 1.5, "3,7" as 3.
    stream.imbue(std::locale::classic());
    double value = 0.0;
    stream >> value;
    return value;
}

// Exactly these four spellings count as true. "yes", " true" and "2" read as false, while a
// parameter stored as the int 1 reads as true.
bool IsTrueText(const std::string& text)
{
    return text == "true" || text == "TRUE" || text == "True" || text == "1";
}

// The stored value text of a user parameter, or false when it cannot be read as exactly one
// row of text; every failure falls back to the caller's default.
bool ReadUserParameterText(SociDatabase& db, const std::string& name, std::string& text)
{
    try {
        const auto rows = db.LoadRows(sql::kGetUserParameter, name);
        // A missing parameter and a name stored several times are treated alike: no row is picked
        // and the default applies.
        if (rows.size() != 1)
            return false;
        text = Text(rows[0], 0);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The handler lives in a function so that it is constructed on first use, and can be set even
// while other static objects are still being initialised.
ProjectDatabase::WriteFailureHandler& WriteFailureStore()
{
    static ProjectDatabase::WriteFailureHandler handler;
    return handler;
}

// Runs inside the catch block of WriteUserParameter, which promises false and no exception. A
// handler that throws is therefore silenced here, and with no handler set nothing happens.
void ReportWriteFailure(const std::string& name, const std::string& error) noexcept
{
    try {
        if (const auto& handler = WriteFailureStore())
            handler(name, error);
    } catch (...) {
    }
}

// Stores a value as text together with a word for its type. A std::exception on the way is
// reported to the write failure handler and answered with false, so callers that ignore the result
// still leave a trace through the handler.
template <typename Value>
bool WriteUserParameter(SociDatabase& db, const std::string& name, const char* typeWord, const Value& value)
{
    try {
        std::string text;
        if constexpr (std::is_same_v<Value, std::string>) {
            text = value;
        } else if constexpr (std::is_floating_point_v<Value>) {
            // The shortest text that reads back as the same double: no digits are lost.
            text = fmt::format("{}", value);
        } else {
            // Only integers get this far. A double would come out of std::to_string with six
            // decimals, turning 0.0000001 into 0.000000.
            text = std::to_string(value);
        }
        const std::string type = typeWord;
        db.Prepare(sql::kSetUserParameter, name, type, text).Execute();
        return true;
    } catch (const std::exception& e) {
        ReportWriteFailure(name, e.what());
        return false;
    }
}

// Adds 1 to the number the statement delivers: 41 gives 42, and a value left at 0 gives 1. Nothing
// is reserved, so the new row has to be stored before the next call, or the same number is handed
// out twice.
int NextIdentifier(SociDatabase& db, const char* statement)
{
    long maxId = 0;
    db.SelectValue(statement, maxId);
    return static_cast<int>(maxId) + 1;
}

// Any failure of the query gives 1 instead of an exception. The callers evaluate Database() before
// the try block is entered, so a missing session still throws.
int NextIdentifierOrOne(SociDatabase& db, const char* statement)
{
    try {
        return NextIdentifier(db, statement);
    } catch (...) {
        return 1;
    }
}

// Counts arrive as text and are read as decimal integers; column is the count's name as the
// statement reports it.
int CountOf(const std::vector<DBRow>& rows, const char* column)
{
    if (rows.empty())
        return 0;
    // The count stands in the first cell. The 1 is the row number, counted from 1 as elsewhere.
    return WholeNumberCell(rows[0], 0, 1, column);
}

// Reads the count more leniently than CountOf: the stream takes the leading digits, and a text
// without a number counts as 0.
long StreamCountOf(const std::vector<DBRow>& rows)
{
    if (rows.empty())
        return 0;
    std::istringstream stream(Text(rows[0], 0));
    stream.imbue(std::locale::classic());
    long count = 0;
    stream >> count;
    return count;
}

// Turns an id into a text for a LIKE comparison, with one agreed id standing for "all": with all =
// -1, id 7 gives "7" and -1 gives "%". Which id means "all" is the caller's choice; the folder
// filter of GetSortedProjectInfo uses 1, the others use -1.
std::string IdPattern(int id, int all) { return id == all ? std::string("%") : std::to_string(id); }

// Writes a document through a SOCI blob, which the Prepare helper of the other writes is not used
// for. The statement must take the id as its first placeholder and the blob as its second. With
// size 0 data is not touched and an empty document is stored.
void WriteDocument(SociDatabase& db, const char* statement, int pid, const char* data, std::size_t size)
{
    soci::blob blob(db.Session());
    if (size > 0)
        blob.write(0, data, size);
    soci::statement st(db.Session());
    int id = pid;
    // SOCI keeps references to the bound variables, so id and blob must live until execute has
    // run.
    st.exchange(soci::use(id));
    st.exchange(soci::use(blob));
    // The order is fixed by SOCI: the variables are exchanged first, then alloc, prepare and
    // define_and_bind follow, and execute(true) runs the statement with the bound data.
    st.alloc();
    st.prepare(statement, soci::details::st_one_time_query);
    st.define_and_bind();
    st.execute(true);
}

// Shared by projects and tools, which differ only in their statements. Moving 10 and 11 from
// folder 3 to folder 7 handles the pairs (7, 10) and (7, 11) in the target, then (3, 10) and (3,
// 11) in the source. With copy set, the source step is left out and the entries stand in both
// folders.
void MoveReferences(SociDatabase& db, const char* deleteTarget, const char* insertTarget, const char* deleteSource,
                    int target, int source, const std::vector<long>& references, bool copy)
{
    std::vector<int> ids;
    ids.reserve(references.size());
    for (long r : references)
        ids.push_back(static_cast<int>(r));
    // Bulk binding pairs the vectors element by element, so the folder id is repeated once per
    // reference.
    const std::vector<int> targets(ids.size(), target);
    // All statements or none: a failure part-way must not leave a selection half moved.
    db.InTransaction([&] {
        // Clearing the pair first keeps an entry that already lies in the target folder from
        // appearing there twice.
        db.Prepare(deleteTarget, targets, ids).Execute();
        db.Prepare(insertTarget, targets, ids).Execute();
        if (!copy) {
            const std::vector<int> sources(ids.size(), source);
            db.Prepare(deleteSource, sources, ids).Execute();
        }
    });
}

// Expects ten columns, rowid first and category last. GetCompound and the list queries share this
// function, so their statements have to select the same columns in the same order.
DBObjects::Compound CompoundFromRow(const DBRow& row)
{
    DBObjects::Compound c;
    c.rowid = Int(row, 0);
    c.baseElement = Text(row, 1);
    c.name = Text(row, 2);
    c.formula = Text(row, 3);
    c.pka = Real(row, 4);
    c.valency = Int(row, 5);
    c.oxidationNrCommon = Int(row, 6);
    c.conjugate = Int(row, 7);
    c.ionicCharge = Int(row, 8);
    c.category = Text(row, 9);
    return c;
}

bool IsLowerAscii(char c) { return c >= 'a' && c <= 'z'; }

// Whether the formula holds the element where neither neighbour is a lower-case letter
// (Cl in KCl, not in NaCl; C in CO2, not in CaCO3). An empty text is found at position 0,
// so it keeps any formula that starts with a capital letter.
bool FormulaHoldsElement(const std::string& formula, const std::string& element)
{
    std::size_t x = formula.find(element, 0);
    while (x != std::string::npos) {
        const bool before = x > 0 && IsLowerAscii(formula[x - 1]);
        const std::size_t after = x + element.size();
        const bool behind = after < formula.size() && IsLowerAscii(formula[after]);
        if (!before && !behind)
            return true;
        // The search resumes one character on, so a rejected hit does not end it. For C in CaCO3
        // the hit at 0 is rejected because "a" follows, the hit at 2 because "a" precedes, and the
        // result is false. With an empty text the step past the end makes find return npos, which
        // ends the loop.
        x = formula.find(element, x + 1);
    }
    return false;
}

// A null element means no filter. Otherwise the formula is tested after the query, because a
// neighbour's letter case is more than a simple LIKE pattern can check.
std::vector<DBObjects::Compound> CompoundsOf(const std::vector<DBRow>& rows, const std::string* element)
{
    std::vector<DBObjects::Compound> compounds;
    compounds.reserve(rows.size());
    for (const DBRow& row : rows) {
        const std::string& formula = Text(row, 3);
        if (element != nullptr && !FormulaHoldsElement(formula, *element))
            continue;
        compounds.push_back(CompoundFromRow(row));
    }
    return compounds;
}

// Both user water queries feed this function, so their statements must deliver the same six
// columns in this order.
DBObjects::WaterLibWater WaterFromRow(const DBRow& row)
{
    DBObjects::WaterLibWater w;
    w.id = Int(row, 0);
    w.category = Int(row, 1);
    w.country = Text(row, 2);
    w.place = Text(row, 3);
    w.name = Text(row, 4);
    w.userEntry = Int(row, 5);
    return w;
}

DBObjects::WaterLibCountry CountryFromRow(const DBRow& row)
{
    DBObjects::WaterLibCountry c;
    c.id = Int(row, 0);
    c.category = Int(row, 1);
    c.country = Text(row, 2);
    c.userEntry = Int(row, 3);
    return c;
}

// The columns every tool query starts with: tid, toolkey, filename, tooltype, title, checksum.
DBObjects::Tool ToolFromRow(const DBRow& row)
{
    // The working directory, parameters and icon fields are not set here. GetToolsInFolder adds
    // them from columns 6 to 9, and GetTool sets only the icon index.
    DBObjects::Tool tool;
    tool.tid = Int(row, 0);
    tool.toolkey = Text(row, 1);
    tool.filename = Text(row, 2);
    tool.tooltype = Text(row, 3);
    tool.title = Text(row, 4);
    tool.checksum = Text(row, 5);
    return tool;
}

// The water-library writes answer with a flag instead of an exception.
template <typename Fn>
bool Succeeds(Fn&& fn)
{
    // Only std::exception becomes false; anything else thrown passes through. The callers fetch
    // the session before they build the lambda, so a missing connection is an exception and not a
    // false.
    try {
        fn();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

// Sessions ---------------------------------------------------------------------------------------

SociDatabase& ProjectDatabase::Database()
{
    // The reference handed out is good until OpenDB swaps in another session or Close drops this
    // one, so it must not be kept across those calls.
    if (!ms_database)
        throw std::logic_error(kNoConnection);
    return *ms_database;
}

namespace {

// The shared lock of the session on its file: a lock of the open file description on one byte
// beyond the bytes SQLite locks (its pending, reserved and shared bytes lie at 1 GiB and the 512
// bytes above), so it never stands in the way of SQLite's own locks, and closing another
// descriptor of the file does not drop it (flock would be a whole-file lock on network file
// systems). Closing any descriptor of a file does drop the process's own SQLite locks on it, so
// the descriptor is kept while a session on that file lives and closed only after it.
struct HolderLock {
    // -1 means that no file is held. Device and inode then carry no meaning.
    int fd = -1;
    dev_t device = 0;
    ino_t inode = 0;
};
// The holder of the current session. Copies of it share one descriptor, so it is closed only
// through ReleaseHolder on this object.
HolderLock g_holder;

// 1073741824 + 4096 = 1073745920. A lock may lie beyond the end of the file, and as it is advisory
// it does not hinder reading or writing that byte in a larger database. Processes find each other
// only if they agree on this number, so changing it separates them from those using the old one.
constexpr off_t kHolderByte = 0x40000000 + 4096;

bool LockHolderByte(int fd)
{
    // The zero start is needed: locks of an open file description are refused unless l_pid is 0.
    struct flock lock{};
    // A shared lock, so several processes can hold the byte at once, and a descriptor opened for
    // reading is enough.
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kHolderByte;
    lock.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// Closing the descriptor is what gives up the lock. The reset to -1 makes a second call do nothing
// and keeps a reused descriptor number from being closed by mistake.
void ReleaseHolder(HolderLock& holder)
{
    if (holder.fd >= 0)
        ::close(holder.fd);
    holder = HolderLock{};
}

HolderLock TakeHolder(const std::string& path)
{
    HolderLock holder;
    struct stat st{};
    // Only a regular file can be held. For anything else, such as a path that names no file, the
    // empty holder is returned and the session goes on without one.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return holder;
    // The same file opened again gets the existing holder back. A second descriptor would have to
    // be closed at some time, and that would drop SQLite's locks for the session still in use.
    // OpenDB recognises this case by the equal descriptor.
    if (g_holder.fd >= 0 && g_holder.device == st.st_dev && g_holder.inode == st.st_ino)
        return g_holder;
    holder.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (holder.fd < 0)
        return HolderLock{};
    // The lock only tells others that the file is in use: a session whose lock cannot be taken
    // (a file system without such locks) is opened all the same.
    LockHolderByte(holder.fd);
    holder.device = st.st_dev;
    holder.inode = st.st_ino;
    return holder;
}

// Gives null for other backends. The name is compared first because the static_cast is valid only
// for the SQLite backend.
sqlite3* NativeConnection(SociDatabase& db)
{
    if (db.Session().get_backend_name() != "sqlite3")
        return nullptr;
    auto* backend = static_cast<soci::sqlite3_session_backend*>(db.Session().get_backend());
    return backend ? backend->conn_ : nullptr;
}

} // namespace

void ProjectDatabase::OpenDB(const std::string& path, const DBType& type)
{
    // The new session is opened before anything is changed. If this throws, the former session,
    // its path and its holder stay in place.
    std::unique_ptr<SociDatabase> opened = OpenSession(path, type);
    HolderLock holder = type == DBType::SQLITE3 ? TakeHolder(path) : HolderLock{};
    // After the swap, opened owns the former session, and the reset ends it. This has to happen
    // before the former holder is released below, because closing that descriptor earlier would
    // take SQLite's locks away from a live session.
    ms_database.swap(opened);
    opened.reset();
    // Equal descriptors mean that TakeHolder returned the current holder, or that neither file has
    // one; releasing it then would end the lock just wanted. If 5 is held and the new session has
    // -1, descriptor 5 is closed and nothing is held.
    if (holder.fd != g_holder.fd) {
        ReleaseHolder(g_holder);
        g_holder = holder;
    }
    ms_path = path;
}

// Ask only about a file on which this process has no session. Its own holder lock belongs to
// another open file description and would count as held, and closing the descriptor used here
// would drop the process's SQLite locks on that file. A file that cannot be opened counts as not
// held.
bool ProjectDatabase::IsHeldByAnotherProcess(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Asked, not taken: the question needs no write access to the file.
    struct flock lock{};
    // The question is put for an exclusive lock because that one conflicts with the shared lock of
    // a holder. Asking for a shared lock would find no conflict.
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kHolderByte;
    lock.l_len = 1;
    // F_OFD_GETLK changes l_type to F_UNLCK when nothing stands in the way and otherwise describes
    // the conflicting lock. A failed call counts as not held.
    const bool held = ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

// Compares the file now found under the path with the one the holder has open. As the open
// descriptor keeps the old inode in use, its number cannot be given to a new file meanwhile.
// Without a holder the answer is false.
bool ProjectDatabase::IsReplacedOnDisk()
{
    if (g_holder.fd < 0 || ms_path.empty())
        return false;
    struct stat st{};
    // A vanished file counts as replaced. Other errors, such as a directory that cannot be
    // searched, prove nothing and give false.
    if (::stat(ms_path.c_str(), &st) != 0)
        return errno == ENOENT;
    return st.st_dev != g_holder.device || st.st_ino != g_holder.inode;
}

// Copies the database file into a temporary file beside target and renames it when it is complete,
// so a failed copy leaves an existing target as it was. On failure error holds the reason and the
// temporary file is removed.
bool ProjectDatabase::BackupTo(const std::string& target, std::string& error)
{
    // The pages are copied as they lie in the file (encrypted under the session's key), so the
    // backup opens under the same key.
    sqlite3* source = NativeConnection(Database());
    if (!source) {
        error = "not an SQLite database";
        return false;
    }
    // SQLite has no nested BEGIN, so the read transaction below could not start inside an open
    // one. Autocommit is 0 exactly while a transaction is open.
    if (sqlite3_get_autocommit(source) == 0) {
        error = "a transaction of this window is open";
        return false;
    }
    // A read transaction holds the shared lock for the whole copy: no other process writes a
    // page into the file meanwhile (a writer waits for the lock, and a journal left behind by
    // a writer that ended half-way is rolled back before the lock is granted), so the copy is
    // one consistent state of the database.
    if (sqlite3_exec(source, "BEGIN; SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // The message is fetched first because the ROLLBACK would replace it.
        error = sqlite3_errmsg(source);
        // BEGIN alone takes no lock; the SELECT does. If it is the SELECT that fails, the
        // transaction is already open and has to be ended here.
        sqlite3_exec(source, "ROLLBACK;", nullptr, nullptr, nullptr);
        return false;
    }
    // The process number keeps two processes that back up to the same target apart: process 4711
    // writes target.part-4711. Lying in the same directory, the file can be renamed without a copy
    // across file systems.
    const std::string part = target + ".part-" + std::to_string(::getpid());
    // The descriptor on the database is closed only after the read transaction has ended:
    // closing one would drop the shared lock SQLite holds for this process.
    const int in = ::open(ms_path.c_str(), O_RDONLY | O_CLOEXEC);
    // A backup holds every project of the user: readable by the user alone.
    const int out = in < 0 ? -1 : ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool copied = in >= 0 && out >= 0;
    // When the source cannot be opened the second open is skipped, so errno still belongs to the
    // call that failed.
    int failure = copied ? 0 : errno;
    char buffer[1 << 16];
    while (copied) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0) {
            failure = errno;
            copied = false;
            break;
        }
        // write may accept fewer bytes than offered: if 40000 of 65536 are taken, the next round
        // offers the remaining 25536 from that offset on.
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out, buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0) {
                failure = errno;
                copied = false;
                break;
            }
            done += put;
        }
    }
    // The data is forced to disk before the rename, so that after a power loss the target name
    // does not point to a file whose content was never written.
    if (copied && ::fsync(out) != 0) {
        failure = errno;
        copied = false;
    }
    // close can still report a write error, so it counts as part of the copy. It runs after a
    // failed copy too, but then the first failure is the one kept.
    if (out >= 0 && ::close(out) != 0 && copied) {
        failure = errno;
        copied = false;
    }
    sqlite3_exec(source, "COMMIT;", nullptr, nullptr, nullptr);
    if (in >= 0)
        ::close(in);
    // rename replaces an existing target in one step, so whoever opens it sees either the former
    // backup or the new one.
    if (copied && std::rename(part.c_str(), target.c_str()) != 0) {
        failure = errno;
        copied = false;
    }
    if (!copied) {
        error = std::strerror(failure);
        std::remove(part.c_str());
    }
    return copied;
}

const std::string& ProjectDatabase::GetPath()
{
    return ms_path;
}

// Replaces the former handler; an empty one switches the reports off.
void ProjectDatabase::SetWriteFailureHandler(WriteFailureHandler handler)
{
    WriteFailureStore() = std::move(handler);
}

void ProjectDatabase::Decrypt(const std::string& key)
{
    // The session is fetched before the key is looked at, so a call without an open database
    // throws in either case.
    SociDatabase& db = Database();
    if (key.empty())
        return;
    db.Execute(sql::kCipherPragma);
    ApplyKey(db, key);
}

// May be called repeatedly; without a session it does nothing.
void ProjectDatabase::Close()
{
    if (!ms_database)
        return;
    ms_database->Session().close();
    ms_database.reset();
    // Comes last because closing the descriptor while the session lives would drop SQLite's locks
    // on the file.
    ReleaseHolder(g_holder);
}

// Transactions nest: the outermost one decides what reaches the file.
struct ProjectDatabase::Transaction::Impl {
    explicit Impl(SociDatabase& database) : db(database), outermost(db.BeginTransaction()) {}
    // Refers to the session that was current at the start, so a Transaction has to end before
    // OpenDB or Close removes that session.
    SociDatabase& db;
    // What BeginTransaction answered. It is handed back on commit or rollback so that the end of
    // an inner transaction can be told from the end of the outermost one.
    bool outermost;
    // True until Commit is called; the destructor looks at it to decide on a rollback.
    bool open = true;
};

ProjectDatabase::Transaction::Transaction() : m_impl(std::make_unique<Impl>(Database())) {}

// Leaving the scope without Commit, for instance through an exception, rolls back.
ProjectDatabase::Transaction::~Transaction()
{
    if (m_impl && m_impl->open)
        m_impl->db.RollbackTransaction(m_impl->outermost);
}

void ProjectDatabase::Transaction::Commit()
{
    if (!m_impl->open)
        return;
    // Cleared before the commit runs, so the destructor does not start a rollback of its own if
    // CommitTransaction throws. A second Commit does nothing.
    m_impl->open = false;
    m_impl->db.CommitTransaction(m_impl->outermost);
}

// Remembers whether BeginRead started something here, so that the destructor can pass the answer
// on to EndRead.
ProjectDatabase::ReadTogether::ReadTogether() : m_started(Database().BeginRead()) {}

ProjectDatabase::ReadTogether::~ReadTogether()
{
    // The session must still be open at this point: Database() throws without one, and an
    // exception that leaves a destructor ends the program.
    Database().EndRead(m_started);
}

// User parameters ----------------------------------------------------------------------------------

bool ProjectDatabase::GetUserParameter(const std::string& name, int& value, int defaultValue)
{
    std::string text;
    // The result is true even when the default was used, as in the other overloads, so it does not
    // tell whether the parameter exists. A stored text without a number gives 0 and not the
    // default.
    value = ReadUserParameterText(Database(), name, text) ? ClampToInt32(ReadLeadingInteger(text)) : defaultValue;
    return true;
}

// Limited to 32 bits like the int overload, so both read the same value: a stored 5000000000 gives
// 2147483647.
bool ProjectDatabase::GetUserParameter(const std::string& name, long& value, long defaultValue)
{
    std::string text;
    value = ReadUserParameterText(Database(), name, text) ? ClampToInt32(ReadLeadingInteger(text)) : defaultValue;
    return true;
}

bool ProjectDatabase::GetUserParameter(const std::string& name, double& value, double defaultValue)
{
    std::string text;
    value = ReadUserParameterText(Database(), name, text) ? ReadLeadingDouble(text) : defaultValue;
    return true;
}

bool ProjectDatabase::GetUserParameter(const std::string& name, std::string& value, const std::string& defaultValue)
{
    std::string text;
    value = ReadUserParameterText(Database(), name, text) ? text : defaultValue;
    return true;
}

// The default applies only when the parameter cannot be read. A stored text outside the four true
// spellings gives false even if the default is true.
bool ProjectDatabase::GetUserParameter(const std::string& name, bool& value, bool defaultValue)
{
    std::string text;
    value = ReadUserParameterText(Database(), name, text) ? IsTrueText(text) : defaultValue;
    return true;
}

// The type word is stored beside the value, but the getters work on the text alone. A parameter
// written as the int 5 can therefore be read as "5" or 5.0.
bool ProjectDatabase::SetUserParameter(const std::string& name, const std::string& value)
{
    return WriteUserParameter(Database(), name, "string", value);
}

bool ProjectDatabase::SetUserParameter(const std::string& name, int value)
{
    return WriteUserParameter(Database(), name, "int", value);
}

bool ProjectDatabase::SetUserParameter(const std::string& name, long value)
{
    return WriteUserParameter(Database(), name, "long", value);
}

bool ProjectDatabase::SetUserParameter(const std::string& name, double value)
{
    return WriteUserParameter(Database(), name, "double", value);
}

void ProjectDatabase::CreateKeyForBoolIfNotExistsInUserParams(const std::string& name)
{
    SociDatabase& db = Database();
    // An existing row keeps its value. Only the name is bound for a new one, so its starting value
    // is part of the statement.
    if (db.LoadRows(sql::kSelectUserParameterRow, name).empty())
        db.Prepare(sql::kCreateBoolUserParameter, name).Execute();
}

bool ProjectDatabase::GetNotShowDialogValue(const std::string& name)
{
    const auto rows = Database().LoadRows(sql::kGetNotShowDialogValue, name);
    // A name that was never stored reads as false.
    if (rows.empty())
        return false;
    return IsTrueText(Text(rows[0], 0));
}

void ProjectDatabase::SetNotShowDialogValue(const std::string& name, bool flag)
{
    // Both words are understood by IsTrueText. Unlike SetUserParameter, a failed write leaves this
    // method as an exception.
    const std::string text = flag ? "true" : "false";
    Database().Prepare(sql::kSetNotShowDialogValue, text, name).Execute();
}

// Module projects -----------------------------------------------------------------------------------

void ProjectDatabase::InsertProject(const DBObjects::ProjectInfo& info)
{
    // The arguments follow the placeholders of the statement and not the field order of
    // ProjectInfo; pid comes last.
    Database()
        .Prepare(sql::kInsertProject, info.mtype, info.mversion, info.dversion, info.moddate, info.prjuuid,
                 info.prjno, info.prjdate, info.prjtitle, info.prjsubtitle, info.prjagent, info.prjstate, info.pid)
        .Execute();
}

void ProjectDatabase::InsertIntoProjectsData(int pid, const char* data, std::uint32_t size)
{
    WriteDocument(Database(), sql::kInsertProjectData, pid, data, size);
}

void ProjectDatabase::InsertProjectWithData(const DBObjects::ProjectInfo& info, const char* data, std::uint32_t size)
{
    // Header and document are stored together or not at all, so a failure while writing the
    // document leaves no header without one.
    Database().InTransaction([&] {
        InsertProject(info);
        InsertIntoProjectsData(info.pid, data, size);
    });
}

std::shared_ptr<char> ProjectDatabase::GetProjectData(int pid, std::uint32_t& size)
{
    return Database().SelectBlob(sql::kGetProjectData, size, pid);
}

// Only the header row goes: the stored document stays (a later project with the same id
// replaces it when it is saved).
void ProjectDatabase::DeleteProjectFromDb(int pid)
{
    Database().Prepare(sql::kDeleteProject, pid).Execute();
}

bool ProjectDatabase::ProjectIdExists(int pid)
{
    return CountOf(Database().SelectRows(sql::kProjectIdExists, pid), sql::kExistsCountColumn) > 0;
}

// A failed query throws here instead of falling back to 1 as for folders, so no number is given
// out that may already belong to a stored project.
int ProjectDatabase::GetNextProjectId() { return NextIdentifier(Database(), sql::kGetNextProjectId); }

// Combined projects -----------------------------------------------------------------------------------

void ProjectDatabase::InsertIntoMetaProjects(int dversion, const std::string& moddate, const std::string& prjuuid,
                                             const std::string& prjno, const std::string& prjdate,
                                             const std::string& prjtitle, const std::string& prjsubtitle,
                                             const std::string& prjagent, const std::string& prjstate, int pid)
{
    Database()
        .Prepare(sql::kInsertIntoMetaProjects, dversion, moddate, prjuuid, prjno, prjdate, prjtitle, prjsubtitle,
                 prjagent, prjstate, pid)
        .Execute();
}

void ProjectDatabase::InsertIntoMetaProjectsData(int pid, const char* data, std::int32_t size)
{
    // Checked before the cast, which would turn -1 into the largest size_t and make the blob read
    // far beyond data.
    if (size < 0)
        throw std::invalid_argument("A document cannot have a negative size.");
    WriteDocument(Database(), sql::kInsertMetaProjectData, pid, data, static_cast<std::size_t>(size));
}

void ProjectDatabase::InsertMetaProjectWithData(int dversion, const std::string& moddate, const std::string& prjuuid,
                                                const std::string& prjno, const std::string& prjdate,
                                                const std::string& prjtitle, const std::string& prjsubtitle,
                                                const std::string& prjagent, const std::string& prjstate, int pid,
                                                const char* data, std::int32_t size)
{
    // A negative size is found only after the header was written; the exception then takes the
    // header back with the transaction.
    Database().InTransaction([&] {
        InsertIntoMetaProjects(dversion, moddate, prjuuid, prjno, prjdate, prjtitle, prjsubtitle, prjagent,
                               prjstate, pid);
        InsertIntoMetaProjectsData(pid, data, size);
    });
}

std::shared_ptr<char> ProjectDatabase::GetMetaProjectData(int pid, std::uint32_t& size)
{
    return Database().SelectBlob(sql::kGetMetaProjectData, size, pid);
}

// Only the header row goes: the structure document and the folder links stay (the callers
// remove the links).
void ProjectDatabase::DeleteFromMetaProjects(int pid)
{
    Database().Prepare(sql::kDeleteFromMetaProjects, pid).Execute();
}

void ProjectDatabase::UpdateMetaProjectState(int pid, const std::string& state)
{
    // The project number is bound as text and comes after the state.
    Database().Prepare(sql::kUpdateMetaProjectState, state, std::to_string(pid)).Execute();
}

int ProjectDatabase::GetNextMetaProjectId() { return NextIdentifier(Database(), sql::kGetNextMetaProjectId); }

std::optional<std::string> ProjectDatabase::GetMetaProjectModDate(int pid)
{
    const auto rows = Database().LoadRows(sql::kGetMetaProjectModDate, pid);
    // No value means that there is no such project, which callers can tell apart from a project
    // with an empty date.
    if (rows.empty())
        return std::nullopt;
    return Text(rows[0], 0);
}

int ProjectDatabase::GetIdForUuid(const std::string& uuid)
{
    const auto rows = Database().LoadRows(sql::kGetIdForUuid, uuid);
    // 0 stands for "not found". If several rows match, the first one counts.
    return rows.empty() ? 0 : Int(rows[0], 0);
}

std::vector<int> ProjectDatabase::GetMetaProjectPids(const std::string& prjno, const std::string& prjtitle)
{
    return Records<int>(Database().SelectRows(sql::kGetMetaProjectPids, prjno, prjtitle),
                        [](const DBRow& row) { return Int(row, 0); });
}

bool ProjectDatabase::MetaProjectExists(const std::string& prjno, const std::string& prjtitle, int pid)
{
    return CountOf(Database().SelectRows(sql::kMetaProjectExists, prjno, prjtitle, pid), sql::kExistsCountColumn) >
           0;
}

bool ProjectDatabase::MetaProjectIdExists(int pid)
{
    return CountOf(Database().SelectRows(sql::kMetaProjectIdExists, pid), sql::kExistsCountColumn) > 0;
}

bool ProjectDatabase::MetaProjectNumberExists(const std::string& prjno)
{
    return CountOf(Database().SelectRows(sql::kMetaProjectNumberExists, prjno), sql::kExistsCountColumn) > 0;
}

bool ProjectDatabase::MetaProjectWithNumberAndTitleExists(const std::string& prjno, const std::string& prjtitle)
{
    return CountOf(Database().SelectRows(sql::kMetaProjectWithNumberAndTitleExists, prjno, prjtitle),
                   sql::kExistsCountColumn) > 0;
}

std::vector<DBObjects::ProjectInfo> ProjectDatabase::GetSortedProjectInfo(int folder, int sortKey, bool descending,
                                                                          const std::vector<std::string>& searchWords)
{
    SociDatabase& db = Database();
    vndb::detail::BoundValues values;
    // One pattern per word, followed by the folder: the words "ro" and "sea" in folder 5 bind
    // "%ro%", "%sea%", "5". Folder 1 binds "%" and so does not restrict the list. The statement is
    // built for the same number of words, and the sort order goes into its text because a column
    // name cannot be bound as a value.
    for (const std::string& word : searchWords)
        values.Add("%" + word + "%");
    values.Add(IdPattern(folder, 1));
    const auto rows =
        db.SelectRowsBound(sql::GetSortedProjectInfo(sortKey, descending, searchWords.size()), std::move(values));
    return Records<DBObjects::ProjectInfo>(rows, [](const DBRow& row) {
        DBObjects::ProjectInfo info;
        info.pid = Int(row, 0);
        info.dversion = Int(row, 1);
        info.moddate = Text(row, 2);
        info.prjuuid = Text(row, 3);
        info.prjno = Text(row, 4);
        info.prjdate = Text(row, 5);
        info.prjtitle = Text(row, 6);
        info.prjsubtitle = Text(row, 7);
        info.prjagent = Text(row, 8);
        info.prjstate = Text(row, 9);
        return info;
    });
}

// Folders ---------------------------------------------------------------------------------------------

void ProjectDatabase::InsertFolder(int fid, const std::string& name, int parent)
{
    Database().Prepare(sql::kInsertFolder, fid, name, parent).Execute();
}

void ProjectDatabase::UpdateFolderName(int fid, const std::string& name)
{
    Database().Prepare(sql::kUpdateFolderName, name, fid).Execute();
}

void ProjectDatabase::UpdateFolderParent(int fid, int parent)
{
    Database().Prepare(sql::kUpdateFolderParent, parent, fid).Execute();
}

void ProjectDatabase::DeleteFolder(int fid) { Database().Prepare(sql::kDeleteFolder, fid).Execute(); }

int ProjectDatabase::GetNextFolderId() { return NextIdentifierOrOne(Database(), sql::kGetNextFolderId); }

// An unknown folder and a failed query both give an empty path; only a missing session throws.
std::string ProjectDatabase::GetFolderPath(int fid)
{
    SociDatabase& db = Database();
    try {
        const auto rows = db.SelectRows(sql::kGetFolderPath, fid);
        if (rows.empty())
            return std::string();
        return Text(rows[0], 0);
    } catch (...) {
        return std::string();
    }
}

std::vector<DBObjects::FolderTreeEntry> ProjectDatabase::GetFolderTreeEntries(int rootFid)
{
    // The root id goes to the function that builds the statement text instead of being bound as a
    // value.
    return Records<DBObjects::FolderTreeEntry>(Database().LoadRows(sql::GetFolderTreeEntries(rootFid)),
                                               [](const DBRow& row) {
                                                   return DBObjects::FolderTreeEntry{Int(row, 0), Int(row, 1),
                                                                                     Text(row, 2)};
                                               });
}

void ProjectDatabase::InsertIntoFolderProjects(int fid, int pid)
{
    Database().Prepare(sql::kInsertIntoFolderProjects, fid, pid).Execute();
}

// With fid -1 the project is taken out of all folders; with 7 only its entry in folder 7 is
// removed.
void ProjectDatabase::DeleteFromFolderProjects(int pid, int fid)
{
    Database().Prepare(sql::kDeleteFromFolderProjects, pid, IdPattern(fid, -1)).Execute();
}

int ProjectDatabase::GetProjectRefCount(int pid)
{
    return CountOf(Database().LoadRows(sql::kGetProjectRefCount, pid), sql::kRefCountColumn);
}

long ProjectDatabase::GetProjectsSubfolderCount(int fid)
{
    return StreamCountOf(Database().LoadRows(sql::kGetProjectsSubfolderCount, fid));
}

void ProjectDatabase::MoveProjectToFolder(int target, int source, const std::vector<long>& references, bool copy)
{
    // Order matters here: the statements go in as target delete, target insert, source delete, and
    // all have the same type, so the compiler would not notice a swap.
    MoveReferences(Database(), sql::kMoveProjectDeleteTarget, sql::kMoveProjectInsertTarget,
                   sql::kMoveProjectDeleteSource, target, source, references, copy);
}

void ProjectDatabase::InsertFolderTools(int fid, int tid)
{
    Database().Prepare(sql::kInsertFolderTools, fid, tid).Execute();
}

void ProjectDatabase::DeleteToolReference(int tid, int fid)
{
    // The statement takes the folder first, although the method takes the tool first. Both are
    // int, so a mix-up would compile.
    Database().Prepare(sql::kDeleteToolReference, fid, tid).Execute();
}

void ProjectDatabase::DeleteToolFolder(int tid) { Database().Prepare(sql::kDeleteToolFolder, tid).Execute(); }

int ProjectDatabase::GetToolRefCount(int tid)
{
    return CountOf(Database().LoadRows(sql::kGetToolRefCount, tid), sql::kRefCountColumn);
}

long ProjectDatabase::GetToolsSubfolderCount(int fid)
{
    return StreamCountOf(Database().LoadRows(sql::kGetToolsSubfolderCount, fid));
}

void ProjectDatabase::MoveToolToFolder(int target, int source, const std::vector<long>& references, bool copy)
{
    MoveReferences(Database(), sql::kMoveToolDeleteTarget, sql::kMoveToolInsertTarget, sql::kMoveToolDeleteSource,
                   target, source, references, copy);
}

// Tools ----------------------------------------------------------------------------------------------

DBObjects::Tool ProjectDatabase::GetTool(const std::string& toolkey)
{
    const auto rows = Database().LoadRows(sql::kGetTool, toolkey);
    DBObjects::Tool tool;
    // Anything but exactly one row counts as not found and is marked by tid -1; a key stored twice
    // is thus not resolved to either tool.
    if (rows.size() != 1) {
        tool.tid = -1;
        tool.iconindex = 0;
        return tool;
    }
    tool = ToolFromRow(rows[0]);
    // This query has no icon columns, so -1 is set for a tool that was found, against 0 for one
    // that was not.
    tool.iconindex = -1;
    return tool;
}

std::vector<DBObjects::Tool> ProjectDatabase::GetToolsInFolder(int fid)
{
    // With fid -1 the pattern is "%" and the folder does not restrict the result.
    return Records<DBObjects::Tool>(Database().LoadRows(sql::kGetToolsInFolder, IdPattern(fid, -1)),
                                    [](const DBRow& row) {
                                        DBObjects::Tool tool = ToolFromRow(row);
                                        tool.workdir = Text(row, 6);
                                        tool.params = Text(row, 7);
                                        tool.iconfile = Text(row, 8);
                                        tool.iconindex = Int(row, 9);
                                        return tool;
                                    });
}

void ProjectDatabase::InsertTool(const DBObjects::Tool& t)
{
    // The tool type stands before the file name here, the reverse of the order in which
    // ToolFromRow reads them.
    Database()
        .Prepare(sql::kInsertTool, t.tid, t.toolkey, t.tooltype, t.filename, t.title, t.checksum, t.workdir, t.params,
                 t.iconfile, t.iconindex)
        .Execute();
}

void ProjectDatabase::UpdateTool(const DBObjects::Tool& t)
{
    // Key and type are not among the values, so an update cannot change them. The tid comes last
    // because it selects the row.
    Database()
        .Prepare(sql::kUpdateTool, t.filename, t.checksum, t.title, t.workdir, t.params, t.iconfile, t.iconindex, t.tid)
        .Execute();
}

void ProjectDatabase::DeleteTool(int tid) { Database().Prepare(sql::kDeleteTool, tid).Execute(); }

int ProjectDatabase::GetNextToolId() { return NextIdentifierOrOne(Database(), sql::kGetNextToolId); }

// User compounds -------------------------------------------------------------------------------------

DBObjects::Compound ProjectDatabase::GetCompound(int rowid)
{
    const auto rows = Database().LoadRows(sql::kGetCompound, rowid);
    // An unknown rowid gives a default-made compound and no error.
    return rows.empty() ? DBObjects::Compound{} : CompoundFromRow(rows[0]);
}

std::vector<DBObjects::Compound> ProjectDatabase::GetCompounds()
{
    return CompoundsOf(Database().LoadRows(sql::kGetCompounds), nullptr);
}

std::vector<DBObjects::Compound> ProjectDatabase::GetCompounds(const std::string& element)
{
    // The statement makes a first choice and the formula check in CompoundsOf the final one, so
    // the result can be shorter than the row list.
    return CompoundsOf(Database().LoadRows(sql::kGetCompoundsOfElement, element), &element);
}

std::vector<DBObjects::Compound> ProjectDatabase::GetCompounds(const std::string& element,
                                                               const std::string& searchText,
                                                               const std::string& category)
{
    SociDatabase& db = Database();
    // "All" is the word for no element filter and is treated like an empty text.
    const bool byElement = !element.empty() && element != "All";
    const bool bySearch = !searchText.empty();
    const bool byCategory = !category.empty();
    if (!byElement && !bySearch && !byCategory)
        return CompoundsOf(db.LoadRows(sql::kGetCompounds), nullptr);

    // The typed text is a pattern ("%" and "_" are the usual wildcards), bound as a value.
    auto contains = [](const std::string& text) { return "%" + text + "%"; };
    vndb::detail::BoundValues values;
    // The values must be added in the order element, search text, category, since the builder gets
    // only the three flags. Element "Cl" with search text "salt" and no category binds "Cl",
    // "%Cl%", "%salt%", "%salt%". A filter that is off adds nothing.
    if (byElement) {
        values.Add(element);
        values.Add(contains(element));
    }
    if (bySearch) {
        values.Add(contains(searchText));
        values.Add(contains(searchText));
    }
    if (byCategory)
        values.Add(category);
    const auto rows =
        db.SelectRowsBound(sql::GetCompoundsFiltered(byElement, bySearch, byCategory), std::move(values));
    // A pattern such as "%C%" also matches CaCO3, so the rows are checked again for the element
    // whenever that filter is on.
    return CompoundsOf(rows, byElement ? &element : nullptr);
}

std::vector<std::string> ProjectDatabase::GetCompoundCategories()
{
    return Texts(Database().LoadRows(sql::kGetCompoundCategories));
}

void ProjectDatabase::InsertOrReplaceCompound(const DBObjects::Compound& c)
{
    SociDatabase& db = Database();
    // Name and formula together identify a compound. If both match, the row is updated and keeps
    // its rowid, so references to it stay valid; otherwise a new row is added.
    const auto rows = db.SelectRows(sql::kFindCompound, c.name, c.formula);
    if (rows.empty()) {
        db.Prepare(sql::kInsertCompound, c.baseElement, c.name, c.formula, c.pka, c.valency, c.oxidationNrCommon,
                   c.conjugate, c.ionicCharge, c.category)
            .Execute();
        return;
    }
    const int rowid = Int(rows[0], 0);
    // Name and formula are left out because they were just found to be equal.
    db.Prepare(sql::kUpdateCompound, c.baseElement, c.pka, c.valency, c.oxidationNrCommon, c.conjugate,
               c.ionicCharge, c.category, rowid)
        .Execute();
}

void ProjectDatabase::DeleteCompound(int rowid) { Database().Prepare(sql::kDeleteCompound, rowid).Execute(); }

// Conversion rates ------------------------------------------------------------------------------------

double ProjectDatabase::GetConversionRate(const std::string& currency)
{
    const auto rows = Database().LoadRows(sql::kGetConversionRate, currency);
    // An unknown currency gets the rate 1.0, which leaves amounts unchanged when multiplied.
    return rows.empty() ? 1.0 : Real(rows[0], 0);
}

bool ProjectDatabase::SetConversionRate(const std::string& currency, double rate)
{
    SociDatabase& db = Database();
    return Succeeds([&] { db.Prepare(sql::kSetConversionRate, currency, rate).Execute(); });
}

// User water library ------------------------------------------------------------------------------------

std::vector<DBObjects::WaterLibCategory> ProjectDatabase::WaterLib_GetUserCategories()
{
    return Records<DBObjects::WaterLibCategory>(Database().LoadRows(sql::kWaterLibGetUserCategories),
                                                [](const DBRow& row) {
                                                    return DBObjects::WaterLibCategory{Int(row, 0), Text(row, 1),
                                                                                       Flag(row, 2)};
                                                });
}

std::vector<DBObjects::WaterLibCountry> ProjectDatabase::WaterLib_GetUserCountries(int categoryId)
{
    return Records<DBObjects::WaterLibCountry>(Database().SelectRows(sql::kWaterLibGetUserCountries, categoryId),
                                               CountryFromRow);
}

DBObjects::WaterLibCountry ProjectDatabase::WaterLib_GetUserCountry(const std::string& country)
{
    const auto rows = Database().SelectRows(sql::kWaterLibGetUserCountry, country);
    if (rows.empty()) {
        DBObjects::WaterLibCountry none;
        // -1 marks a country that was not found.
        none.id = -1;
        return none;
    }
    return CountryFromRow(rows[0]);
}

std::vector<DBObjects::WaterLibWater> ProjectDatabase::WaterLib_GetUserWatersByCriteria(
    const std::vector<int>& criteria)
{
    SociDatabase& db = Database();
    std::string category = "%";
    std::string country = "%";
    // The list runs from the narrowest criterion outwards: {2} is category 2, while {4, 2} is
    // country 4 in category 2. Any other length, the empty list included, leaves both patterns at
    // "%".
    if (criteria.size() == 1) {
        category = std::to_string(criteria[0]);
    } else if (criteria.size() == 2) {
        category = std::to_string(criteria[1]);
        country = std::to_string(criteria[0]);
    }
    return Records<DBObjects::WaterLibWater>(db.SelectRows(sql::kWaterLibGetUserWatersByCriteria, category, country),
                                             WaterFromRow);
}

std::vector<DBObjects::WaterLibWater> ProjectDatabase::WaterLib_GetUserWatersByValues(int countryId,
                                                                                     const std::string& place,
                                                                                     const std::string& waterSource,
                                                                                     int waterId)
{
    SociDatabase& db = Database();
    // The water pattern is bound before the country pattern, the reverse of the parameters. For
    // either id -1 means "any"; place and source are passed on as they are, so a caller may use
    // wildcards if the statement compares them by LIKE.
    return Records<DBObjects::WaterLibWater>(db.SelectRows(sql::kWaterLibGetUserWatersByValues, IdPattern(waterId, -1),
                                                           IdPattern(countryId, -1), place, waterSource),
                                             WaterFromRow);
}

std::vector<DBObjects::WaterLibAttr> ProjectDatabase::WaterLib_GetUserAnalysisById(int waterId)
{
    return Records<DBObjects::WaterLibAttr>(
        Database().SelectRows(sql::kWaterLibGetUserAnalysisById, waterId), [](const DBRow& row) {
            return DBObjects::WaterLibAttr{Int(row, 0), Text(row, 1), Text(row, 2), Text(row, 3), Text(row, 4)};
        });
}

bool ProjectDatabase::WaterLib_SaveUserCountry(int id, const std::string& country)
{
    SociDatabase& db = Database();
    return Succeeds([&] { db.Prepare(sql::kWaterLibSaveUserCountry, id, 1, country, 1).Execute(); });
}

bool ProjectDatabase::WaterLib_SaveUserWater(int waterId, int countryId, const std::string& place,
                                             const std::string& waterSource)
{
    SociDatabase& db = Database();
    return Succeeds(
        [&] { db.Prepare(sql::kWaterLibSaveUserWater, waterId, 1, countryId, place, waterSource, 1).Execute(); });
}

bool ProjectDatabase::WaterLib_SaveUserLiquidDetail(int waterId, const std::string& detailName,
                                                    const std::string& detailClass, const std::string& label,
                                                    const std::string& value, const std::string& unit)
{
    SociDatabase& db = Database();
    // Class and name are joined into one key: class "ions" and name "Na" give "ions/Na".
    const std::string path = detailClass + "/" + detailName;
    return Succeeds(
        [&] { db.Prepare(sql::kWaterLibSaveUserLiquidDetail, waterId, path, label, value, unit).Execute(); });
}

bool ProjectDatabase::WaterLib_DeleteUserCountry(int id)
{
    SociDatabase& db = Database();
    return Succeeds([&] { db.Prepare(sql::kWaterLibDeleteUserCountry, id).Execute(); });
}

bool ProjectDatabase::WaterLib_DeleteUserWater(int id)
{
    SociDatabase& db = Database();
    return Succeeds([&] { db.Prepare(sql::kWaterLibDeleteUserWater, id).Execute(); });
}

// A failed lookup gives 1 here, so the number is a proposal and no proof that it is free.
int ProjectDatabase::GetNextWaterLibCountryId()
{
    return NextIdentifierOrOne(Database(), sql::kGetNextWaterLibCountryId);
}

// Store the water with WaterLib_SaveUserWater before asking again; until then the same number
// comes back.
int ProjectDatabase::GetNextWaterLibWatersId()
{
    return NextIdentifierOrOne(Database(), sql::kGetNextWaterLibWatersId);
}
