#include <vncommon/ArchiveEntries.h>

#include <zlib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <atomic>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace archive_entries
{

namespace
{
// Larger files are not copied into memory; the toolkit's reader reads them from the file.
constexpr std::size_t kLargestCopy = 64u << 20;

FileState StateOf(const struct stat& info)
{
    FileState state;
    state.present = true;
    state.device = info.st_dev;
    state.inode = info.st_ino;
    state.size = info.st_size;
    state.modified = info.st_mtim;
    state.changed = info.st_ctim;
    return state;
}

struct Location
{
    std::uint32_t crc = 0;
    std::uint16_t method = 0;
    std::uint32_t packedSize = 0;
    std::uint32_t size = 0;
    std::uint32_t headerOffset = 0;
};

struct Copy
{
    std::string path;
    FileState stamp;
    std::string bytes;
    // False when the directory is not of the plain form: every entry is then Unreadable.
    bool readable = false;
    // True when some entry's name is not plain: a name not found may still be one of them.
    bool otherNames = false;
    std::unordered_map<std::string, Location> entries;
};

std::mutex g_mutex;
std::atomic<Listener> g_listener{nullptr};

Copy& Kept()
{
    static Copy copy;
    return copy;
}

std::uint16_t U16(const std::string& b, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

std::uint32_t U32(const std::string& b, std::size_t at)
{
    return static_cast<std::uint32_t>(U16(b, at)) | static_cast<std::uint32_t>(U16(b, at + 2)) << 16;
}

// A name as the toolkit's archive reader finds it unchanged: ASCII, no empty, "." or ".."
// part, no backslash, and none of the characters a location gives a meaning of its own.
bool IsPlainName(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.back() == '/')
        return false;
    std::size_t partStart = 0;
    for (std::size_t i = 0; i <= name.size(); ++i)
    {
        if (i == name.size() || name[i] == '/')
        {
            const std::string part = name.substr(partStart, i - partStart);
            if (part.empty() || part == "." || part == "..")
                return false;
            partStart = i + 1;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c <= 0x20 || c >= 0x7f || c == '\\' || c == '#' || c == ':' || c == '%' || c == '?')
            return false;
    }
    return true;
}

// Reads the directory of the copy; false when it is not of the plain form.
bool ReadDirectory(Copy& copy)
{
    const std::string& b = copy.bytes;
    constexpr std::size_t kEndRecord = 22;
    if (b.size() < kEndRecord)
        return false;
    // The end record closes the file, followed by a comment of at most 65535 bytes.
    std::size_t end = std::string::npos;
    const std::size_t lowest = b.size() > kEndRecord + 0xffff ? b.size() - kEndRecord - 0xffff : 0;
    for (std::size_t at = b.size() - kEndRecord + 1; at-- > lowest;)
    {
        if (U32(b, at) == 0x06054b50 && at + kEndRecord + U16(b, at + 20) == b.size())
        {
            end = at;
            break;
        }
    }
    if (end == std::string::npos)
        return false;
    const std::uint16_t disk = U16(b, end + 4), directoryDisk = U16(b, end + 6);
    const std::uint16_t onDisk = U16(b, end + 8), count = U16(b, end + 10);
    const std::uint32_t directorySize = U32(b, end + 12), directoryStart = U32(b, end + 16);
    // Several disks, 64-bit records or data before the archive: not the plain form.
    if (disk != 0 || directoryDisk != 0 || onDisk != count || count == 0xffff ||
        directoryStart == 0xffffffffu || std::uint64_t{directoryStart} + directorySize != end)
        return false;
    std::size_t at = directoryStart;
    // Names held more than once stay refused however often they come again.
    std::unordered_set<std::string> refused;
    for (std::uint16_t i = 0; i < count; ++i)
    {
        constexpr std::size_t kHeader = 46;
        if (at + kHeader > end || U32(b, at) != 0x02014b50)
            return false;
        const std::uint16_t flags = U16(b, at + 8);
        Location location;
        location.method = U16(b, at + 10);
        location.crc = U32(b, at + 16);
        location.packedSize = U32(b, at + 20);
        location.size = U32(b, at + 24);
        const std::uint16_t nameLength = U16(b, at + 28), extraLength = U16(b, at + 30),
                            commentLength = U16(b, at + 32);
        location.headerOffset = U32(b, at + 42);
        if (at + kHeader + nameLength + extraLength + commentLength > end)
            return false;
        const std::string name = b.substr(at + kHeader, nameLength);
        at += kHeader + nameLength + extraLength + commentLength;
        const bool plainForm = (flags & 0x1) == 0 && (location.method == 0 || location.method == 8) &&
                               location.packedSize != 0xffffffffu && location.size != 0xffffffffu &&
                               location.headerOffset != 0xffffffffu;
        if (!IsPlainName(name) || !plainForm || copy.entries.count(name) || refused.count(name))
        {
            // Left to the toolkit's reader, and so is any name it might stand for.
            copy.otherNames = true;
            copy.entries.erase(name);
            refused.insert(name);
            continue;
        }
        copy.entries.emplace(name, location);
    }
    return at == end;
}

// The file as it is now, read into `copy`; false when it cannot be read whole.
bool ReadCopy(const std::string& path, Copy& copy)
{
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    struct stat info{};
    bool read = ::fstat(file, &info) == 0 && S_ISREG(info.st_mode) &&
                static_cast<std::uintmax_t>(info.st_size) <= kLargestCopy;
    std::string bytes;
    if (read)
    {
        bytes.resize(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        while (done < bytes.size())
        {
            const ssize_t got = ::read(file, bytes.data() + done, bytes.size() - done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            done += static_cast<std::size_t>(got);
        }
        read = done == bytes.size();
    }
    ::close(file);
    if (!read)
        return false;
    copy = Copy{};
    copy.path = path;
    copy.stamp = StateOf(info);
    copy.bytes = std::move(bytes);
    copy.readable = ReadDirectory(copy);
    if (!copy.readable)
        copy.entries.clear();
    return true;
}

// The entry's bytes, checked against its size and checksum; false when they do not hold.
bool Unpack(const Copy& copy, const Location& location, std::string& out)
{
    const std::string& b = copy.bytes;
    constexpr std::size_t kLocalHeader = 30;
    const std::size_t header = location.headerOffset;
    if (header + kLocalHeader > b.size() || U32(b, header) != 0x04034b50)
        return false;
    const std::size_t start = header + kLocalHeader + U16(b, header + 26) + U16(b, header + 28);
    if (start > b.size() || b.size() - start < location.packedSize)
        return false;
    const auto* packed = reinterpret_cast<const Bytef*>(b.data() + start);
    // The stated size is only trusted as far as the bytes bear it out: a damaged directory may
    // state gigabytes for a few bytes, and nothing of that size is made before they are read.
    std::string bytes;
    if (location.method == 0)
    {
        if (location.packedSize != location.size)
            return false;
        bytes.assign(reinterpret_cast<const char*>(packed), location.size);
    }
    else
    {
        z_stream stream{};
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
            return false;
        stream.next_in = const_cast<Bytef*>(packed);
        stream.avail_in = location.packedSize;
        // Grown as the entry inflates, never past its stated size: more than that is damage.
        constexpr std::size_t kStep = 256u << 10;
        int result = Z_OK;
        while (result == Z_OK)
        {
            const std::size_t done = stream.total_out;
            if (done == location.size)
            {
                // Full: the stream must end here, with no byte left to give.
                Bytef spare = 0;
                stream.next_out = &spare;
                stream.avail_out = 1;
                result = inflate(&stream, Z_FINISH);
                if (stream.total_out != done)
                    result = Z_DATA_ERROR;
                break;
            }
            bytes.resize(done + std::min<std::size_t>(location.size - done, std::max(kStep, done)));
            stream.next_out = reinterpret_cast<Bytef*>(bytes.data() + done);
            stream.avail_out = static_cast<uInt>(bytes.size() - done);
            result = inflate(&stream, Z_NO_FLUSH);
        }
        const bool whole = result == Z_STREAM_END && stream.total_out == location.size;
        inflateEnd(&stream);
        if (!whole)
            return false;
    }
    const auto crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()),
                           static_cast<uInt>(bytes.size()));
    if (crc != location.crc)
        return false;
    out = std::move(bytes);
    return true;
}
} // namespace

bool FileState::operator==(const FileState& other) const
{
    return present == other.present && device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
           changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
}

FileState StateOf(const std::string& path)
{
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0 ? StateOf(info) : FileState{};
}

Entry ReadEntry(const std::string& path, const std::string& name, std::string& bytes)
{
    return ReadEntry(path, name, bytes, StateOf(path));
}

Entry ReadEntry(const std::string& path, const std::string& name, std::string& bytes, const FileState& now)
{
    if (const Listener listener = g_listener.load())
        listener(path, name);
    if (!now.present)
    {
        // Absent, or not to be asked: the toolkit's reader tells which, and fails the same way.
        struct stat info{};
        if (::stat(path.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR))
            return Entry::Missing;
        return Entry::Unreadable;
    }
    const std::string wanted = !name.empty() && name.front() == '/' ? name.substr(1) : name;
    if (!IsPlainName(wanted))
        return Entry::Unreadable;

    std::lock_guard<std::mutex> lock(g_mutex);
    Copy& copy = Kept();
    if (copy.path != path || copy.stamp != now)
    {
        if (!ReadCopy(path, copy))
        {
            copy = Copy{};
            return Entry::Unreadable;
        }
    }
    if (!copy.readable)
        return Entry::Unreadable;
    const auto found = copy.entries.find(wanted);
    if (found == copy.entries.end())
        return copy.otherNames ? Entry::Unreadable : Entry::Missing;
    return Unpack(copy, found->second, bytes) ? Entry::Read : Entry::Unreadable;
}

void SetListener(Listener listener)
{
    g_listener = listener;
}

void Forget()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    Kept() = Copy{};
}

} // namespace archive_entries
