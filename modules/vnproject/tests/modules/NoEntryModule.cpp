// A library that carries a version record but no module entry point.
extern "C" __attribute__((visibility("default"))) const char* GetModuleVersionInfo()
{
    return "1.0.0";
}
