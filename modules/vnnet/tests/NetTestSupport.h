#pragma once

// Helpers of the network, SVG and chart tests: toolkit start, a small HTTP server on
// 127.0.0.1 (optionally acting as a proxy that asks for credentials), scratch project and
// master databases, and a scratch folder.

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nettest {

bool EnsureGui();
// Assertions raised so far (they are counted, not shown).
int AssertCount();
// The last assertion raised, as "function | condition | message".
std::string LastAssert();

struct Request
{
    std::string method;
    std::string target; // as sent: a path, or a full address when sent to a proxy
    std::map<std::string, std::string> headers; // names in lower case
    std::string body;
};

struct Response
{
    Response(int status = 200, std::string body = {}, std::vector<std::string> extraHeaders = {})
        : status(status), body(std::move(body)), extraHeaders(std::move(extraHeaders))
    {
    }
    int status = 200;
    std::string body;
    std::vector<std::string> extraHeaders;
    // When set, only this many bytes of the body are sent before the server waits for
    // Release() (or its own end); the announced length is the whole body.
    size_t holdAfter = 0;
    // When set, the body announces no length and is the text `body` followed by `filler`
    // repeated, sent until the client stops reading or kEndlessBytes have gone out.
    bool endless = false;
    std::string filler = "x";
    // When set, the length announced instead of the body's own (the body is sent as it is).
    size_t announce = 0;
};

// The most an endless body sends before the server gives up: a client that should have
// stopped long before then fails its test instead of hanging.
inline constexpr size_t kEndlessBytes = size_t{1} << 30;

class LocalHttpServer
{
public:
    using Handler = std::function<Response(const Request&)>;
    explicit LocalHttpServer(Handler handler);
    ~LocalHttpServer();

    int Port() const { return m_port; }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    void Release();
    std::vector<Request> Requests();
    // Bytes of bodies sent so far (of all requests).
    size_t BodyBytesSent() const { return m_sent; }

private:
    void Serve();
    void HandleClient(int fd);

    Handler m_handler;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<size_t> m_sent{0};
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_release = false;
    std::vector<Request> m_requests;
};

// A port on 127.0.0.1 on which nothing listens.
int ClosedPort();

// Scratch project database (user_params, conversionrates) and master database
// (global_params), opened as the process-wide sessions; closed and removed at the end.
class ScratchDatabases
{
public:
    ScratchDatabases();
    ~ScratchDatabases();
    void SetGlobal(const std::string& name, const std::string& value);
    std::string UserParam(const std::string& name) const;
    void SetUserParam(const std::string& name, const std::string& value);
    double ConversionRate(const std::string& currency) const;
    bool HasConversionRate(const std::string& currency) const;
    const std::filesystem::path& Folder() const { return m_dir; }

private:
    std::filesystem::path m_dir;
};

// Sets or removes the proxy variables of the environment for one test.
class ProxyEnvironment
{
public:
    ProxyEnvironment();
    ~ProxyEnvironment();
    void Set(const char* name, const std::string& value);

private:
    std::map<std::string, std::string> m_saved;
};

// The parts of a multipart form as posted: each part's field name, its file name (empty for a
// plain field) and its value, in the order sent.
struct FormPart
{
    std::string name, fileName, value;
};
std::vector<FormPart> FormParts(const Request& request);

std::string ReadFileBytes(const std::filesystem::path& path);
std::string Base64(const std::string& bytes);

} // namespace nettest
