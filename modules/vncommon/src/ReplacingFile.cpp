#include "vncommon/ReplacingFile.h"

#include <wx/intl.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The simulated disk of the tests: bytes it still takes (negative: none simulated).
std::atomic<long> g_room{-1};
std::atomic<bool> g_endProcess{false};

long SimulatedWrite(int fd, const void* data, std::size_t size)
{
    const long room = g_room.load();
    if (room < 0)
        return static_cast<long>(::write(fd, data, size));
    const std::size_t n = std::min<std::size_t>(size, static_cast<std::size_t>(room));
    const long written = n > 0 ? static_cast<long>(::write(fd, data, n)) : 0;
    if (written > 0)
        g_room -= written;
    if (n < size && g_endProcess.load())
        ::kill(::getpid(), SIGKILL);
    if (written == 0 && n < size) {
        errno = ENOSPC;
        return -1;
    }
    return written;
}

// Writes all of it; the errno value of the failure, 0 on success.
int WriteAll(int fd, const void* data, std::size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const long n = SimulatedWrite(fd, p, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno ? errno : EIO;
        }
        if (n == 0)
            return ENOSPC; // a write that takes nothing and names no cause: the disk took no more
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

// The process's file-creation mask, read without changing it (umask() would, for every thread).
mode_t UserMask()
{
    FILE* status = std::fopen("/proc/self/status", "r");
    unsigned mask = 022;
    if (status) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "Umask: %o", &mask) == 1)
                break;
        std::fclose(status);
    }
    return static_cast<mode_t>(mask & 0777);
}

// Bytes of the target's name the temporary's name keeps.
constexpr std::size_t kStemBytes = 64;
// Marks a temporary as this program's, so that it is told apart from another program's file of
// the same shape wherever it lies.
constexpr const char* kTemporaryMark = ".zuvuvuz.";

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

// The stream over the temporary's descriptor; seekable, as the archive writer wants to go back
// to a header once the size of its entry is known. Its first failure is the file's failure, kept
// there; the writer above it is not told, but runs to its end with what it writes passed over:
// an archive writer that meets a failed stream in the middle of an entry stops on an assertion,
// and the commit refuses the file either way.
class ReplacingFile::Stream : public wxOutputStream
{
public:
    explicit Stream(ReplacingFile& file) : m_file(file) {}

    bool IsSeekable() const override { return true; }

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        if (m_file.IsOk() && m_file.m_fd >= 0 && ::lseek(m_file.m_fd, static_cast<off_t>(m_position), SEEK_SET) < 0)
            m_file.Fail(errno);
        m_file.Write(buffer, size);
        m_position += static_cast<wxFileOffset>(size);
        m_end = std::max(m_end, m_position);
        return size;
    }

    wxFileOffset OnSysSeek(wxFileOffset pos, wxSeekMode mode) override
    {
        const wxFileOffset base = mode == wxFromStart ? 0 : mode == wxFromCurrent ? m_position : m_end;
        if (base + pos < 0)
            return wxInvalidOffset;
        m_position = base + pos;
        return m_position;
    }

    wxFileOffset OnSysTell() const override { return m_position; }

private:
    ReplacingFile& m_file;
    wxFileOffset m_position = 0;
    wxFileOffset m_end = 0;
};

ReplacingFile::ReplacingFile(const wxString& target) : m_target(target)
{
    std::string path = target.utf8_string();
    if (path.empty()) {
        m_error = ENOENT;
        return;
    }
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists) {
        // The file a link points to is the one replaced, the link stays.
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            path = real;
            std::free(real);
        }
        if (S_ISDIR(existing.st_mode)) {
            m_error = EISDIR;
            return;
        }
        if (::access(path.c_str(), W_OK) != 0) {
            m_error = errno;
            return;
        }
    }
    m_target = wxString::FromUTF8(path);
    // Hidden, and short enough that a target name near the length limit still leaves room for it:
    // the name too long for the target itself is then told by the rename. The limit is one of
    // bytes; a character of several bytes is never cut in two.
    std::string stem = NameOf(path);
    if (stem.size() > kStemBytes) {
        std::size_t end = kStemBytes;
        while (end > 0 && (static_cast<unsigned char>(stem[end]) & 0xC0) == 0x80)
            --end;
        stem.resize(end);
    }
    const std::string folder = FolderOf(path);
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        const std::string name = folder + "/." + stem + kTemporaryMark + std::to_string(::getpid()) + "." +
                                 std::to_string(++counter) + ".tmp";
        // Readable by the user alone while it is written; it is given the permissions of the
        // replaced file, or of an ordinary document (the user's mask applies), when it is whole.
        m_fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (m_fd >= 0) {
            m_temporary = wxString::FromUTF8(name);
            m_mode = exists ? existing.st_mode & 07777 : 0666 & ~UserMask();
        } else if (errno != EEXIST) {
            m_error = errno;
            return;
        }
    }
    if (m_fd < 0)
        m_error = EEXIST;
}

ReplacingFile::~ReplacingFile()
{
    if (!m_committed)
        Discard();
}

void ReplacingFile::Discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.utf8_string().c_str());
        m_temporary.clear();
    }
}

wxOutputStream& ReplacingFile::GetStream()
{
    if (!m_stream)
        m_stream = std::make_unique<Stream>(*this);
    return *m_stream;
}

bool ReplacingFile::Write(const void* data, std::size_t size)
{
    if (!IsOk())
        return false;
    if (const int error = WriteAll(m_fd, data, size)) {
        m_error = error;
        return false;
    }
    return true;
}

void ReplacingFile::Fail(int error)
{
    if (m_error == 0)
        m_error = error ? error : EIO;
}

bool ReplacingFile::Commit()
{
    if (m_committed)
        return m_error == 0;
    if (!IsOk()) {
        if (m_error == 0)
            m_error = EIO;
        Discard();
        return false;
    }
    // A full disk can show only now, as the file system allocates what it had delayed.
    if (::fchmod(m_fd, m_mode) != 0 || ::fsync(m_fd) != 0) {
        m_error = errno;
        Discard();
        return false;
    }
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) {
        m_error = errno;
        Discard();
        return false;
    }
    const std::string target = m_target.utf8_string();
    if (std::rename(m_temporary.utf8_string().c_str(), target.c_str()) != 0) {
        m_error = errno;
        Discard();
        return false;
    }
    m_committed = true;
    m_temporary.clear();
    // The rename itself is on disk once the folder is.
    const int folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        (void)::fsync(folder);
        ::close(folder);
    }
    return true;
}

wxString ReplacingFile::GetReason() const
{
    return m_error == 0 ? wxString() : DescribeFileError(m_error);
}

wxString ReplacingFile::WriteWhole(const wxString& target, const void* data, std::size_t size)
{
    ReplacingFile file(target);
    if (file.Write(data, size) && file.Commit())
        return wxString();
    return file.GetReason();
}

std::vector<std::string> ReplacingFile::RemoveLeftBehind(const std::string& folder, bool ownFolder)
{
    std::vector<std::string> removed;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return removed;
    while (const dirent* entry = ::readdir(dir)) {
        // "." + name + mark + process + "." + counter + ".tmp" (earlier: "." in place of the mark)
        const std::string name = entry->d_name;
        if (name.size() < 8 || name[0] != '.' || name.compare(name.size() - 4, 4, ".tmp") != 0)
            continue;
        const std::string stem = name.substr(0, name.size() - 4);
        const std::size_t counter = stem.rfind('.');
        const std::size_t process = counter == std::string::npos || counter == 0 ? std::string::npos
                                                                                  : stem.rfind('.', counter - 1);
        if (process == std::string::npos || process == 0)
            continue;
        const std::size_t markLength = std::strlen(kTemporaryMark);
        const bool marked =
            process + 1 >= markLength && stem.compare(process + 1 - markLength, markLength, kTemporaryMark) == 0;
        if (!ownFolder && !marked)
            continue;
        const std::string pidText = stem.substr(process + 1, counter - process - 1);
        const std::string counterText = stem.substr(counter + 1);
        const auto digits = [](const std::string& t) {
            return !t.empty() && t.size() < 10 && t.find_first_not_of("0123456789") == std::string::npos;
        };
        if (!digits(pidText) || !digits(counterText))
            continue;
        const pid_t pid = static_cast<pid_t>(std::stol(pidText));
        if (pid <= 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM)
            continue;
        const std::string path = folder + (!folder.empty() && folder.back() == '/' ? "" : "/") + name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid() &&
            ::unlink(path.c_str()) == 0)
            removed.push_back(path);
    }
    ::closedir(dir);
    return removed;
}

void ReplacingFile::SimulateFullDiskForTesting(long room, bool endProcess)
{
    g_endProcess = endProcess;
    g_room = room;
}

bool ReplacingFile::RunKilledPartWayForTesting(long room, const std::function<void()>& write)
{
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        SimulateFullDiskForTesting(room, true);
        write();
        ::_exit(0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

wxString DescribeFileError(int error)
{
    switch (error) {
    case 0:
        return wxString();
    case ENOSPC:
    case EDQUOT:
        return _("The disk is full.");
    case EFBIG:
        return _("The file is larger than the disk or the system allows.");
    case EACCES:
    case EPERM:
        return _("There is no permission to write the file or its folder.");
    case EROFS:
        return _("The disk or the folder is read-only.");
    case ENAMETOOLONG:
        return _("The file name is too long.");
    case ENOENT:
    case ENOTDIR:
        return _("The folder does not exist.");
    case EISDIR:
        return _("A folder of that name is in the way.");
    case EIO:
        return _("The disk could not be written (input/output error).");
    case ENOMEM:
        // A writer that could not get the memory it needed says so as every command does.
        return _("Out of memory.");
    default:
        return wxString::FromUTF8(std::strerror(error));
    }
}
