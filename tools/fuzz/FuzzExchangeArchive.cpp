// The bytes of an exchange file itself (a damaged or hostile archive), read by the
// single-project reader.
#include <vnproject/ProjectData.h>

#include <wx/init.h>
#include <wx/log.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    wxInitialize();
    // wx frees its own tables only in wxUninitialize: without it every run ends in leak reports.
    std::atexit([] { wxUninitialize(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxLogNull quiet;
    static const std::string path = "/tmp/vn-fuzz-archive-" + std::to_string(getpid()) + ".zvz";
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
    wxString error;
    for (int index : {0, 1})
    {
        ProjectData project{LoggerRef()};
        project.LoadFromFile(path, index, error);
    }
    return 0;
}
