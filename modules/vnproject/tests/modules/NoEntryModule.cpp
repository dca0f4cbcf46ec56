// A library that carries a version record but no module entry point.
#include <cstdlib>
#include <string>

extern "C" __attribute__((visibility("default"))) const char* GetModuleVersionInfo()
{
    // How often the record was read, kept where it outlives the library being unloaded again.
    const char* asked = std::getenv("VNMOD_NOENTRY_VERSION_READS");
    ::setenv("VNMOD_NOENTRY_VERSION_READS", std::to_string((asked ? std::atoi(asked) : 0) + 1).c_str(), 1);
    return "1.0.0";
}
