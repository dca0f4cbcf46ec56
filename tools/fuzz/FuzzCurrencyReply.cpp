// A reply of the currency feed, as a server (or a file) may send it: bounded, parsed by the
// guarded reader, every rate checked before it would be stored.
#include <vnnet/Network.h>

#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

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
    std::vector<std::pair<std::string, double>> rates;
    wxString skipped, error;
    if (Network::ReadCurrencyRates(in, rates, skipped, error))
        for (const auto& [code, rate] : rates)
            if (!std::isfinite(rate) || rate <= 0.0 || std::fpclassify(rate) == FP_SUBNORMAL)
                std::abort(); // a rate that would be stored as 0, negative, infinite or subnormal
    return 0;
}
