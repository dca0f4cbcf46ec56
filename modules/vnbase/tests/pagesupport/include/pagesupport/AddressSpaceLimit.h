#pragma once
// Holds a process (a test's child, which ends after the test) to little more address space than
// it has, for tests of what code does when memory runs out. A limit on the address space alone is
// not enough in a process that has run other tests before: the heap keeps the blocks they freed,
// and an allocation it serves from them needs no new address space, so "a little more" could be
// as much as all the earlier tests ever used. So under a limit of exactly what the process has,
// every free block the heap holds is taken first (and never given back), and only then is the
// room allowed.
#include <sys/resource.h>

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <string>

namespace testsupport
{

// The process's address space in bytes, -1 when it cannot be read.
inline long AddressSpaceInUse()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0)
            return std::stol(line.substr(7)) * 1024;
    return -1;
}

// Leaves the process `room` bytes of address space beyond what it has and no free block of heap;
// false when the limit could not be set.
inline bool HoldAddressSpace(long room)
{
    const long inUse = AddressSpaceInUse();
    if (inUse <= 0)
        return false;
    const rlim_t most = static_cast<rlim_t>(inUse + room);
    const rlimit none{static_cast<rlim_t>(inUse), most};
    if (::setrlimit(RLIMIT_AS, &none) != 0)
        return false;
    // Nothing new can be mapped now: each allocation that succeeds is a block the heap held.
    static void* volatile taken = nullptr;
    for (std::size_t size = std::size_t{64} << 20; size >= 16; size /= 2)
        while (void* block = std::malloc(size))
            taken = block;
    const rlimit limit{most, most};
    return ::setrlimit(RLIMIT_AS, &limit) == 0;
}

} // namespace testsupport
