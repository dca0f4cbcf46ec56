// An update package as whoever answers the update request may send it: read within its bounds,
// checked for the publisher's signature (which a fuzzed package never carries) and, as a signed
// package's description would be, parsed.
#include <vnbase/updates/CheckUpdates.h>
#include <vnbase/updates/UpdateSignature.h>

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
    static const std::string path = "/tmp/vn-fuzz-update-" + std::to_string(getpid()) + ".vup2";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(size));
    UpdatePackage package;
    wxString error;
    if (UpdateSignature::ReadPackage(path, package, error)) {
        UpdateSignature::VerifyPackage(package, error);
        UpdateXmlParser(nullptr).Parse(package.xml);
    }
    // The description itself, as a signed package brings it.
    UpdateXmlParser(nullptr).Parse(bytes);
    return 0;
}
