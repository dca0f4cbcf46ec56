// Deterministic mutation driver for the input-reading fuzz targets.
//
// Each target defines the libFuzzer entry point LLVMFuzzerTestOneInput (and optionally
// LLVMFuzzerInitialize), so the same target links against libFuzzer where the compiler has it.
// This driver stands in everywhere else: it reads seed inputs, applies byte flips, truncations,
// removals, duplications and insertions of structural characters from a fixed pseudo-random
// sequence, and feeds every mutant to the target in-process.
//
//   fuzz_<target> [-runs=N] [-seed=N] [-max_len=N] [-max_total_time=S] [-timeout=S] [-out=DIR] SEEDS...
//   fuzz_<target> -replay FILE...      runs each file once (crash reproduction)
//
// SEEDS are files or folders of files. When a mutant crashes, raises a sanitizer report, throws
// out of the target or runs past -timeout seconds, it is written to DIR/crash-<n> (or
// DIR/timeout-<n>) before the process ends.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" __attribute__((weak)) void __sanitizer_set_death_callback(void (*callback)());

namespace
{
namespace fs = std::filesystem;

std::string g_current;
std::string g_outDir = ".";
unsigned long long g_iteration = 0;
volatile sig_atomic_t g_inside = 0;

void Dump(const char* kind)
{
    const std::string path = g_outDir + "/" + kind + "-" + std::to_string(g_iteration);
    if (FILE* f = std::fopen(path.c_str(), "wb"))
    {
        std::fwrite(g_current.data(), 1, g_current.size(), f);
        std::fclose(f);
        std::fprintf(stderr, "\n== fuzz: input of iteration %llu written to %s (%zu bytes)\n", g_iteration,
                     path.c_str(), g_current.size());
    }
}

void OnDeath()
{
    if (g_inside)
        Dump("crash");
}

void OnTerminate()
{
    std::fprintf(stderr, "\n== fuzz: uncaught exception\n");
    if (auto e = std::current_exception())
    {
        try
        {
            std::rethrow_exception(e);
        }
        catch (const std::exception& x)
        {
            std::fprintf(stderr, "== what(): %s\n", x.what());
        }
        catch (...)
        {
        }
    }
    Dump("crash");
    std::_Exit(3);
}

void OnAlarm(int)
{
    const char msg[] = "\n== fuzz: input ran past the timeout\n";
    (void)!write(2, msg, sizeof msg - 1);
    Dump("timeout");
    std::_Exit(4);
}

void OnSignal(int sig)
{
    Dump("crash");
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// Text pieces that change the structure of the formats read: markup, number syntax, separators.
const std::vector<std::string> kTokens = {
    "<", ">", "/", "\"", "'", "=", "&", ";", " ", "\n", "\t", ",", ".", "-", "+", "e", "E", "(", ")", "#",
    "\\", "\0", "\xff", "\xc3", "0", "1", "9", "nan", "inf", "-inf", "1e308", "1e-320", "-1", "4294967296",
    "9223372036854775808", "-2147483649", "<a>", "</a>", "<g>", "</g>", "<![CDATA[", "]]>", "<!--", "-->",
    "&amp;", "&#0;", "&#xFFFF;", "<?xml version=\"1.0\"?>", "id=\"", "msgid \"", "msgstr \"", "\"\"",
    "M", "m", "L", "z", "A", "C", "url(#", "rgb(", "x", "/", "*", "^", "sqrt(", "a0", "1/0", "0/0", "a9",
    "<detail class=\"c\" name=\"n\" type=\"double\" value=\"", "\" />", "<project id=\"1\">", "</project>",
};

class Mutator
{
public:
    explicit Mutator(uint64_t seed) : m_rng(seed) {}

    size_t Below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(m_rng() % n); }

    void MutateOnce(std::string& s, const std::vector<std::string>& seeds, size_t maxLen)
    {
        switch (Below(9))
        {
        case 0: // flip a bit
            if (!s.empty())
                s[Below(s.size())] ^= static_cast<char>(1u << Below(8));
            break;
        case 1: // set a random byte
            if (!s.empty())
                s[Below(s.size())] = static_cast<char>(Below(256));
            break;
        case 2: // truncate
            s.resize(Below(s.size() + 1));
            break;
        case 3: // remove a range
            if (!s.empty())
            {
                const size_t at = Below(s.size());
                s.erase(at, 1 + Below(std::min<size_t>(s.size() - at, 64)));
            }
            break;
        case 4: // duplicate a range (deep nesting, long lists)
            if (!s.empty())
            {
                const size_t at = Below(s.size());
                const size_t len = 1 + Below(std::min<size_t>(s.size() - at, 128));
                const std::string piece = s.substr(at, len);
                const size_t times = 1 + Below(Below(4) == 0 ? 200 : 4);
                std::string repeated;
                for (size_t i = 0; i < times && repeated.size() < maxLen; ++i)
                    repeated += piece;
                s.insert(Below(s.size() + 1), repeated);
            }
            break;
        case 5: // insert a token
        case 6:
        {
            const std::string& t = kTokens[Below(kTokens.size())];
            s.insert(Below(s.size() + 1), t);
            break;
        }
        case 7: // replace a run of digits or letters with a token
        {
            if (s.empty())
                break;
            size_t at = Below(s.size());
            size_t end = at;
            while (end < s.size() && std::isalnum(static_cast<unsigned char>(s[end])))
                ++end;
            const std::string& t = kTokens[Below(kTokens.size())];
            s.replace(at, std::max<size_t>(end - at, 1), t);
            break;
        }
        case 8: // splice with another seed
        {
            if (seeds.empty())
                break;
            const std::string& other = seeds[Below(seeds.size())];
            if (other.empty())
                break;
            const size_t from = Below(other.size());
            s = s.substr(0, Below(s.size() + 1)) + other.substr(from, Below(other.size() - from + 1));
            break;
        }
        }
        if (s.size() > maxLen)
            s.resize(maxLen);
    }

private:
    std::mt19937_64 m_rng;
};

void AddSeed(const fs::path& p, std::vector<std::string>& seeds)
{
    std::ifstream in(p, std::ios::binary);
    seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Option(const std::string& arg, const char* name, std::string& value)
{
    const std::string prefix = std::string("-") + name + "=";
    if (arg.rfind(prefix, 0) != 0)
        return false;
    value = arg.substr(prefix.size());
    return true;
}

int RunOne(const std::string& input, unsigned timeoutSeconds)
{
    g_current = input;
    g_inside = 1;
    if (timeoutSeconds > 0)
        alarm(timeoutSeconds);
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(g_current.data()), g_current.size());
    if (timeoutSeconds > 0)
        alarm(0);
    g_inside = 0;
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    std::set_terminate(OnTerminate);
    // Under a sanitizer its own report comes first and the callback keeps the input.
    if (__sanitizer_set_death_callback)
        __sanitizer_set_death_callback(OnDeath);
    else
        for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
            std::signal(sig, OnSignal);
    std::signal(SIGALRM, OnAlarm);

    unsigned long long runs = 100000;
    uint64_t seed = 1;
    size_t maxLen = 1 << 16;
    double maxTime = 0;
    unsigned timeout = 20;
    bool replay = false;
    std::vector<std::string> seeds;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        std::string v;
        if (arg == "-replay")
            replay = true;
        else if (Option(arg, "runs", v))
            runs = std::stoull(v);
        else if (Option(arg, "seed", v))
            seed = std::stoull(v);
        else if (Option(arg, "max_len", v))
            maxLen = std::stoull(v);
        else if (Option(arg, "max_total_time", v))
            maxTime = std::stod(v);
        else if (Option(arg, "timeout", v))
            timeout = static_cast<unsigned>(std::stoul(v));
        else if (Option(arg, "out", v))
            g_outDir = v;
        else if (fs::is_directory(arg))
        {
            std::vector<fs::path> files;
            for (const auto& e : fs::directory_iterator(arg))
                if (e.is_regular_file())
                    files.push_back(e.path());
            std::sort(files.begin(), files.end()); // the same order every run
            for (const auto& f : files)
                AddSeed(f, seeds);
        }
        else if (fs::is_regular_file(arg))
            AddSeed(arg, seeds);
        else
            std::fprintf(stderr, "fuzz: ignoring %s\n", arg.c_str());
    }
    if (replay)
    {
        for (const std::string& s : seeds)
        {
            RunOne(s, timeout);
            ++g_iteration;
        }
        std::fprintf(stderr, "fuzz: replayed %zu inputs\n", seeds.size());
        return 0;
    }
    if (seeds.empty())
        seeds.emplace_back();
    for (const std::string& s : seeds)
    {
        RunOne(s, timeout);
        ++g_iteration;
    }

    Mutator mutator(seed);
    // Mutants are built from a seed or from an earlier mutant, so that changes pile up.
    std::vector<std::string> pool = seeds;
    const auto start = std::chrono::steady_clock::now();
    for (unsigned long long n = 0; n < runs; ++n, ++g_iteration)
    {
        std::string input = pool[mutator.Below(pool.size())];
        const size_t count = 1 + mutator.Below(8);
        for (size_t k = 0; k < count; ++k)
            mutator.MutateOnce(input, seeds, maxLen);
        RunOne(input, timeout);
        if (pool.size() < 256)
            pool.push_back(input);
        else
            pool[seeds.size() + mutator.Below(pool.size() - seeds.size())] = input;
        // The time limit is looked at after every input: one slow input must not carry the run
        // a thousand inputs past it.
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if ((n + 1) % 1000 == 0)
            std::fprintf(stderr, "fuzz: %llu runs, %.0f s\n", n + 1, elapsed);
        if (maxTime > 0 && elapsed > maxTime)
            break;
    }
    std::fprintf(stderr, "fuzz: done after %llu inputs\n", g_iteration);
    return 0;
}
