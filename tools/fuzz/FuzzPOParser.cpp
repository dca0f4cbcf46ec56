// A PO catalogue file.
#include <vnbase/messaging/POParser.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

// Writes the bytes to a file named after the process and has one parser read it under two
// languages before a lookup.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = "/tmp/vn-fuzz-po-" + std::to_string(getpid()) + ".po";
    // The temporary stream closes at the end of this statement, so the parser finds complete
    // bytes.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
    POParser parser;
    parser.ParseFile(path, "de");
    parser.ParseFile(path, "fr"); // a second catalogue read after the first
    parser.Translate("de", "Disclaimer");
    parser.GetLanguages();
    return 0;
}
