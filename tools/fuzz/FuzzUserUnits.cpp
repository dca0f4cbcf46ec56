// The unit template file from which the user's unit file is written.
#include "support/FakeDatabase.h"

#include <vnproject/UserUnitsXML.h>

#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
std::string g_folder;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    wxInitialize();
    // wx frees its own tables only in wxUninitialize: without it every run ends in leak reports.
    std::atexit([] { wxUninitialize(); });
    DatabaseAccess::Install(new testsupport::FakeDatabase());
    g_folder = "/tmp/vn-fuzz-units-" + std::to_string(getpid());
    wxFileName::Mkdir(g_folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxLogNull quiet;
    std::ofstream(g_folder + "/units.xml", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    UserUnitsXML::Generate(g_folder, g_folder);
    return 0;
}
