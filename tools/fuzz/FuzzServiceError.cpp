// An error reply of the update site or the support service, as whoever answers may send it: read
// within its bound by the guarded reader, and its text taken only from a "zuvuvuz-error" root.
#include <vnnet/Network.h>

#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <cstdint>
#include <cstdlib>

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
    wxMemoryInputStream in(data, size);
    wxString detail;
    const bool read = Network::ReadServiceError(in, detail);
    // A reply beyond the bound is never read as one, and its text cannot be longer than it.
    if (read && (size > Network::kMaxServiceReplyBytes || detail.length() > size))
        std::abort();
    return 0;
}
