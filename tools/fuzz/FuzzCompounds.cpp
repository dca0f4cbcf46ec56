// A compound library document.
#include <vnproject/CompoundsImporter.h>

#include <wx/mstream.h>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxMemoryInputStream in(data, size);
    // Nothing is checked afterwards, so only a crash, hang or escaping exception fails a run.
    CompoundsImporter::Import(in);
    return 0;
}
