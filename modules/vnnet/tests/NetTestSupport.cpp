/*
 * Gives the network tests a controlled world: a started toolkit whose asserts are counted, an HTTP
 * server on the loopback address, throwaway SQLite databases and an environment without proxy
 * variables. The server accepts on one thread and answers each connection on another; its mutex
 * guards the request log and the release flag. The databases and the environment are set up in
 * constructors and put back in destructors, so a test holds these objects for as long as it needs
 * them. The remaining helpers take multipart bodies apart, read files and encode Base64.
 */
#include "NetTestSupport.h"

#include <vnnet/Network.h>

#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>

// The transfer tests start only the base library of the toolkit: they need no display. The
// programs that also show windows (charts, SVG, pages, frame) start the whole toolkit.
#ifdef NETTEST_WITHOUT_TOOLKIT
#include <wx/init.h>
#else
#include <guitest/Toolkit.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#endif

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace nettest {

namespace {
// Atomic because asserts may be raised on other threads than the one that reads the count.
std::atomic<int> gAsserts{0};
std::mutex gLastAssertLock;
std::string gLastAssert;
void CountAssert(const wxString&, int, const wxString& function, const wxString& condition, const wxString& message)
{
    {
        std::lock_guard<std::mutex> lock(gLastAssertLock);
        // The toolkit hands over the condition as its source text in quotes.
        wxString cond = condition;
        // The length check keeps a lone quote character from passing as both the opening and the
        // closing quote.
        if (cond.length() >= 2 && cond.StartsWith("\"") && cond.EndsWith("\""))
            cond = cond.Mid(1, cond.length() - 2);
        gLastAssert = (function + " | " + cond + " | " + message).utf8_string();
    }
    // Raised after the text is stored, so whoever sees the new count finds a message at least that
    // recent.
    ++gAsserts;
}
} // namespace

int AssertCount()
{
    return gAsserts;
}

std::string LastAssert()
{
    std::lock_guard<std::mutex> lock(gLastAssertLock);
    // The copy is made under the lock, so a later assert cannot change the string the caller
    // holds.
    return gLastAssert;
}

bool EnsureGui()
{
    // A static initialiser runs once per process, so later calls return the first result, even
    // when that was a failure.
    static bool ok = [] {
        // Key material of the credential cipher for the stored proxy password.
        setenv("ZUVUVUZ_CREDENTIAL_USER_PASSWORD", "0123456789abcdef0123456789abcdef", 1);
        setenv("ZUVUVUZ_CREDENTIAL_OWNER_PASSWORD", "Owner", 1);
        setenv("ZUVUVUZ_CREDENTIAL_DOCUMENT_ID", "fedcba9876543210fedcba9876543210", 1);
#ifdef NETTEST_WITHOUT_TOOLKIT
        const bool started = wxInitialize();
#else
        const bool started = guitest::StartToolkit("vngui_net_tests") && wxTheApp->CallOnInit();
        wxInitAllImageHandlers();
#endif
        // Installed before the network set-up, so asserts raised in there are counted as well.
        wxSetAssertHandler(&CountAssert);
        Network::Initialize();
        return started;
    }();
    return ok;
}

// ---- server ------------------------------------------------------------------------------

LocalHttpServer::LocalHttpServer(Handler handler) : m_handler(std::move(handler))
{
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    // Lets the address be bound again while old connections to it still linger in the kernel.
    int one = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    // Loopback only, so the server cannot be reached from other machines.
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which keeps parallel test runs from colliding;
    // getsockname below reads back the one chosen.
    addr.sin_port = 0;
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(m_listen, 16) != 0)
        throw std::runtime_error("test server cannot listen");
    socklen_t len = sizeof addr;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    // Started last, because the thread uses the listening socket at once. Clients may connect as
    // soon as the constructor returns: the kernel queues them until accept runs.
    m_thread = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer()
{
    // Set before anything is woken, so held and endless responses see it and finish. The shutdown
    // that follows gets the accept loop out of its blocking call.
    m_stop = true;
    Release();
    ::shutdown(m_listen, SHUT_RDWR);
    ::close(m_listen);
    // Serve joins its client threads before it ends, so after this join no thread uses the members
    // any more.
    if (m_thread.joinable())
        m_thread.join();
}

void LocalHttpServer::Release()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The flag stays set: a response that reaches its hold point after this call does not wait.
    m_release = true;
    m_released.notify_all();
}

std::vector<Request> LocalHttpServer::Requests()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Returns a copy, as client threads may append to the log while the caller reads.
    return m_requests;
}

void LocalHttpServer::Serve()
{
    std::vector<std::thread> clients;
    while (!m_stop)
    {
        const int fd = ::accept(m_listen, nullptr, nullptr);
        if (fd < 0)
            break;
        // One thread per connection, so a held or endless response does not block other clients.
        // The handler can therefore run on several threads at once.
        clients.emplace_back([this, fd] { HandleClient(fd); });
    }
    for (auto& t : clients)
        t.join();
}

namespace {
bool SendAll(int fd, const char* data, size_t n)
{
    while (n > 0)
    {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a connection
        // closed by the peer into an error return instead of a SIGPIPE that would end the test
        // program.
        const ssize_t sent = ::send(fd, data, n, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        n -= size_t(sent);
    }
    return true;
}
} // namespace

void LocalHttpServer::HandleClient(int fd)
{
    std::string data;
    char buf[4096];
    size_t headerEnd = std::string::npos;
    // The header can arrive in several pieces, so the whole buffer is searched again after each
    // read. The last piece may already hold the start of the body.
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos)
    {
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        // The client left before its header was complete: nothing is logged and the handler is not
        // called.
        if (n <= 0)
        {
            ::close(fd);
            return;
        }
        data.append(buf, size_t(n));
    }
    Request req;
    std::istringstream head(data.substr(0, headerEnd));
    std::string line;
    std::getline(head, line);
    std::istringstream first(line);
    first >> req.method >> req.target;
    while (std::getline(head, line))
    {
        // getline stops at the line feed and leaves the carriage return of the CRLF in place.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string name = line.substr(0, colon);
        // Header names ignore case in HTTP, so they are stored in lower case and must be looked up
        // that way. A repeated header replaces the earlier value.
        std::transform(name.begin(), name.end(), name.begin(), ::tolower);
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        req.headers[name] = value;
    }
    size_t length = 0;
    if (req.headers.count("content-length"))
        length = std::stoul(req.headers["content-length"]);
    // Skips the four bytes of the blank line; what follows is body that came along with the
    // header.
    req.body = data.substr(headerEnd + 4);
    // A client that sends Expect holds its body back until this interim answer, so it has to go
    // out before the loop below waits for the body. The text is 25 bytes long.
    if (req.headers.count("expect"))
        SendAll(fd, "HTTP/1.1 100 Continue\r\n\r\n", 25);
    while (req.body.size() < length)
    {
        // Without a Content-Length the wanted length is 0 and nothing more is read. If the client
        // closes early, the shorter body is logged as it is.
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0)
            break;
        req.body.append(buf, size_t(n));
    }
    {
        // Logged before the response is sent, so a test that has its answer also finds the request
        // in Requests(). The lock is gone before the handler runs, which may thus call Requests()
        // itself.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(req);
    }
    const Response res = m_handler(req);
    std::string out = "HTTP/1.1 " + std::to_string(res.status) + " Status\r\n";
    // An endless response has no length, so the client has to read until the connection closes. A
    // non-zero announce replaces the true size: announcing 100 for a body of 10 bytes looks like a
    // transfer that broke off.
    if (!res.endless)
        out += "Content-Length: " + std::to_string(res.announce ? res.announce : res.body.size()) + "\r\n";
    out += "Connection: close\r\n";
    for (const auto& h : res.extraHeaders)
        out += h + "\r\n";
    out += "\r\n";
    bool ok = SendAll(fd, out.data(), out.size());
    if (ok && res.endless)
    {
        ok = SendAll(fd, res.body.data(), res.body.size());
        m_sent += res.body.size();
        std::string block;
        // Built from whole fillers, so the block may pass 65536: a filler of 10 bytes gives 65540.
        // An empty filler is replaced by "x", as the loop would not end otherwise.
        while (block.size() < 65536)
            block += res.filler.empty() ? std::string("x") : res.filler;
        // Ends when the client hangs up, the server stops or kEndlessBytes is reached, whichever
        // comes first.
        for (size_t sent = 0; ok && !m_stop && sent < kEndlessBytes; sent += block.size())
        {
            ok = SendAll(fd, block.data(), block.size());
            if (ok)
                m_sent += block.size();
        }
    }
    else if (ok && res.holdAfter > 0 && res.holdAfter < res.body.size())
    {
        ok = SendAll(fd, res.body.data(), res.holdAfter);
        std::unique_lock<std::mutex> lock(m_mutex);
        // Waiting gives up the mutex, so other connections and Requests() carry on meanwhile. The
        // stop flag is part of the condition, so the destructor also ends the wait.
        m_released.wait(lock, [this] { return m_release || m_stop.load(); });
        // Unlocked before sending, because a slow client could block the send and with it everyone
        // who needs the mutex.
        lock.unlock();
        if (ok)
            SendAll(fd, res.body.data() + res.holdAfter, res.body.size() - res.holdAfter);
    }
    else if (ok)
    {
        if (SendAll(fd, res.body.data(), res.body.size()))
            m_sent += res.body.size();
    }
    ::shutdown(fd, SHUT_WR);
    // Only the sending side is shut so far. Reading until the client closes matters because
    // closing a socket with unread input can reset the connection and cost the client the end of
    // the response.
    while (::recv(fd, buf, sizeof buf, 0) > 0)
    {
    }
    ::close(fd);
}

int ClosedPort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    // The bind above used port 0, so the kernel chose a free port. Its number has to be read while
    // the socket is still open.
    socklen_t len = sizeof addr;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(s); // nothing listens there any more
    return ntohs(addr.sin_port);
}

// ---- databases ---------------------------------------------------------------------------

namespace {
void Exec(const fs::path& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(file.string().c_str(), &db);
    char* err = nullptr;
    // Runs several statements separated by semicolons in one call, which the table set-up relies
    // on.
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    if (err)
    {
        // Copied first, since sqlite3_free releases the text that the exception has to carry.
        const std::string e = err;
        sqlite3_free(err);
        sqlite3_close(db);
        throw std::runtime_error(e);
    }
    sqlite3_close(db);
}

// Returns the first column of the first row as text. No row, a NULL value and a failing statement
// all give an empty string; found tells whether there was a row.
std::string Query(const fs::path& file, const std::string& sql, bool* found = nullptr)
{
    sqlite3* db = nullptr;
    sqlite3_open(file.string().c_str(), &db);
    sqlite3_stmt* st = nullptr;
    std::string value;
    bool any = false;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    {
        any = true;
        if (const unsigned char* t = sqlite3_column_text(st, 0))
            value = reinterpret_cast<const char*>(t);
    }
    // The column text belongs to the statement, so it had to be copied before this. A statement
    // that was never prepared is null, which sqlite3_finalize accepts.
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (found)
        *found = any;
    return value;
}

std::string Sql(const std::string& s)
{
    std::string out = "'";
    for (char c : s)
    {
        out += c;
        // A quote inside an SQL literal is written twice: O'Brien becomes 'O''Brien'.
        if (c == '\'')
            out += '\'';
    }
    return out + "'";
}
} // namespace

ScratchDatabases::ScratchDatabases()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Test name and process id keep test programs that run at the same time apart.
    m_dir = fs::temp_directory_path() /
            ("vngui_net_" + std::string(info ? info->name() : "x") + "_" + std::to_string(::getpid()));
    // Clears what an aborted run with the same name and process id may have left; the CREATE TABLE
    // statements would fail on existing tables.
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    Exec(m_dir / "project.db3", "CREATE TABLE user_params (pname TEXT PRIMARY KEY, ptype TEXT, pvalue TEXT);"
                                "CREATE TABLE conversionrates (currency TEXT PRIMARY KEY, convrate REAL);");
    Exec(m_dir / "master.db3", "CREATE TABLE global_params (pname TEXT, ptype TEXT, pvalue TEXT);"
                               "INSERT INTO global_params VALUES ('master_version', 'int', '42');");
    // Opened only after Exec has created the tables and closed its own connection to the file.
    ProjectDatabase::OpenDB((m_dir / "project.db3").string(), DBType::SQLITE3);
    ProjectDatabase::Decrypt("");
    MasterDatabase::OpenDB((m_dir / "master.db3").string(), DBType::SQLITE3);
    MasterDatabase::Decrypt("");
    // This state belongs to the process, not to the object, so it is reset here and in the
    // destructor to keep one test from affecting the next.
    Network::SetConnectionVerified(false);
}

ScratchDatabases::~ScratchDatabases()
{
    ProjectDatabase::Close();
    MasterDatabase::CloseDB();
    Network::SetConnectionVerified(false);
    std::error_code ec;
    // The overload with an error code does not throw, which matters in a destructor. The databases
    // are closed first, so their files are no longer in use.
    fs::remove_all(m_dir, ec);
}

void ScratchDatabases::SetGlobal(const std::string& name, const std::string& value)
{
    // This table has no primary key, so setting the same name twice adds a second row instead of
    // replacing the first.
    Exec(m_dir / "master.db3", "INSERT INTO global_params VALUES (" + Sql(name) + ", 'text', " + Sql(value) + ");");
}

std::string ScratchDatabases::UserParam(const std::string& name) const
{
    // Reads the file through a connection of its own, so it shows what was really written, not
    // what ProjectDatabase may hold in memory.
    return Query(m_dir / "project.db3", "SELECT pvalue FROM user_params WHERE pname=" + Sql(name));
}

void ScratchDatabases::SetUserParam(const std::string& name, const std::string& value)
{
    ProjectDatabase::SetUserParameter(name, value);
}

double ScratchDatabases::ConversionRate(const std::string& currency) const
{
    // Throws std::invalid_argument when the currency has no row, since stod gets an empty string;
    // HasConversionRate tells beforehand.
    return std::stod(Query(m_dir / "project.db3", "SELECT convrate FROM conversionrates WHERE currency=" + Sql(currency)));
}

bool ScratchDatabases::HasConversionRate(const std::string& currency) const
{
    bool found = false;
    Query(m_dir / "project.db3", "SELECT convrate FROM conversionrates WHERE currency=" + Sql(currency), &found);
    return found;
}

// ---- environment -------------------------------------------------------------------------

namespace {
// Saving, clearing and restoring all go by this list. A variable outside it that is passed to Set
// keeps its value after the object is gone.
const char* const kProxyVariables[] = {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY",
                                       "all_proxy",  "ALL_PROXY",  "no_proxy",    "NO_PROXY"};
}

ProxyEnvironment::ProxyEnvironment()
{
    for (const char* name : kProxyVariables)
    {
        // The value is copied before unsetenv, as the pointer refers to the environment itself.
        // Variables that were not set get no entry.
        if (const char* v = std::getenv(name))
            m_saved[name] = v;
        unsetenv(name);
    }
}

ProxyEnvironment::~ProxyEnvironment()
{
    // Clearing comes first because a variable that the test set but that did not exist before has
    // no saved value to overwrite it.
    for (const char* name : kProxyVariables)
        unsetenv(name);
    for (const auto& [k, v] : m_saved)
        setenv(k.c_str(), v.c_str(), 1);
}

void ProxyEnvironment::Set(const char* name, const std::string& value)
{
    setenv(name, value.c_str(), 1);
}

namespace {
// The value of `key="..."` in a part's header block, empty when it has none.
std::string HeaderParameter(const std::string& headers, const std::string& key)
{
    const std::string start = key + "=\"";
    size_t at = 0;
    while ((at = headers.find(start, at)) != std::string::npos)
    {
        // "filename=" also ends in "name=": take only the parameter itself.
        if (at == 0 || headers[at - 1] == ' ' || headers[at - 1] == ';')
            break;
        at += start.size();
    }
    if (at == std::string::npos)
        return {};
    at += start.size();
    const size_t end = headers.find('"', at);
    // A value without its closing quote counts as missing.
    return end == std::string::npos ? std::string() : headers.substr(at, end - at);
}
} // namespace

std::vector<FormPart> FormParts(const Request& request)
{
    std::vector<FormPart> parts;
    const auto type = request.headers.find("content-type");
    if (type == request.headers.end())
        return parts;
    const size_t b = type->second.find("boundary=");
    if (b == std::string::npos)
        return parts;
    // 9 is the length of "boundary=".
    std::string boundary = type->second.substr(b + 9);
    // The boundary may be quoted: for "abc" the closing quote is at 4, so 3 characters from 1 are
    // kept.
    if (!boundary.empty() && boundary.front() == '"')
        boundary = boundary.substr(1, boundary.find('"', 1) - 1);
    const std::string delimiter = "--" + boundary;
    const std::string& body = request.body;
    size_t at = body.find(delimiter);
    // On each pass the position is at the start of a delimiter. A body that breaks off yields the
    // parts completed so far.
    while (at != std::string::npos)
    {
        at += delimiter.size();
        if (body.compare(at, 2, "--") == 0)
            break; // the closing delimiter
        at += 2; // CRLF after the delimiter
        const size_t headersEnd = body.find("\r\n\r\n", at);
        // The CRLF before a delimiter belongs to the delimiter, so it is searched for along with
        // it and stays out of the content.
        const size_t next = body.find("\r\n" + delimiter, at);
        if (headersEnd == std::string::npos || next == std::string::npos || headersEnd > next)
            break;
        const std::string headers = body.substr(at, headersEnd - at);
        // With the header ending at 50 and the next delimiter found at 60, the content is the 6
        // bytes from 54.
        parts.push_back({HeaderParameter(headers, "name"), HeaderParameter(headers, "filename"),
                         body.substr(headersEnd + 4, next - headersEnd - 4)});
        // Steps over the CRLF to the delimiter itself, where the next pass expects to be.
        at = next + 2;
    }
    return parts;
}

std::string ReadFileBytes(const fs::path& path)
{
    // Binary mode keeps every byte as stored. A file that cannot be opened gives an empty string,
    // just like an empty file.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Base64(const std::string& bytes)
{
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Written as a sum because size() - 2 would wrap around for inputs shorter than two bytes.
    for (; i + 2 < bytes.size(); i += 3)
    {
        // Three bytes form 24 bits, read as four groups of six: "Man" gives 19, 22, 5 and 46, so
        // "TWFu". The casts keep bytes from 128 up from turning negative and spoiling the higher
        // bits.
        const unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 | (unsigned char)bytes[i + 2];
        out += table[v >> 18];
        out += table[(v >> 12) & 63];
        out += table[(v >> 6) & 63];
        out += table[v & 63];
    }
    if (i + 1 == bytes.size())
    {
        // One byte left fills two characters, the second padded with zero bits: "M" becomes
        // "TQ==".
        const unsigned v = (unsigned char)bytes[i] << 16;
        out += table[v >> 18];
        out += table[(v >> 12) & 63];
        out += "==";
    }
    else if (i + 2 == bytes.size())
    {
        // Two bytes left fill three characters: "Ma" becomes "TWE=".
        const unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8;
        out += table[v >> 18];
        out += table[(v >> 12) & 63];
        out += table[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

} // namespace nettest
