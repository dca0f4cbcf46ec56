#pragma once
// The process modules whose samples the benchmarks open, and the page-scenario fixture used
// outside a test: a benchmark makes it, works through its window and ends it with Finish().
#include <pagesupport/PageScenario.h>

namespace pagetest {

struct SampleModule {
    const char* type;
    const char* folder;
};

inline constexpr SampleModule kSampleModules[] = {
    {"RO", "vnmod_ro"}, {"VOZI", "vnmod_vozi"}, {"UF", "vnmod_uf"}, {"VE", "vnmod_ve"}, {"VEC", "vnmod_vec"},
    {"SD", "vnmod_sd"}, {"MB", "vnmod_mb"},     {"CP", "vnmod_cp"}, {"CA", "vnmod_ca"}, {"BD", "vnmod_bd"}};

class SampleScenario : public PageScenario {
public:
    explicit SampleScenario(const char* folder) : PageScenario(folder) {}
    void TestBody() override {}
    void Finish() { TearDown(); }
};

} // namespace pagetest
