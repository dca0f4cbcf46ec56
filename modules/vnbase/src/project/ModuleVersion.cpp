// The main-window library is the base module of the installation: the module factory counts it
// as installed when it can read this version record from the library file beside the program.
extern "C" __attribute__((visibility("default"))) const char* GetModuleVersionInfo()
{
    return "2.0.0.100";
}
