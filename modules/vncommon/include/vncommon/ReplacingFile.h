#pragma once

#include <wx/stream.h>
#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A file that replaces its target only once it is complete: written beside the target under a
// temporary name, brought to disk, closed and then renamed over the target. Until the rename an
// earlier file of that name stays exactly as it was; a write that fails (a full disk, a folder
// that may not be written) removes the temporary again, and a program that ends on the way
// leaves at most the temporary behind, never a damaged target.
//
// An existing target that may not be written (a write-protected file) is refused rather than
// replaced: renaming over it would silently defeat the protection. A link as the target is
// followed, so that the file it points to is the one replaced.
class ReplacingFile
{
public:
    explicit ReplacingFile(const wxString& target);
    // Without a commit, the temporary is removed and the target is left alone.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Whether the temporary is open and nothing has failed so far.
    bool IsOk() const { return m_error == 0 && m_fd >= 0; }
    const wxString& GetTarget() const { return m_target; }
    // For writers that open the file by its name: they write the temporary, not the target.
    const wxString& GetTemporaryPath() const { return m_temporary; }

    // A seekable stream into the temporary (write through it or through Write, not both). Its
    // first failure is this file's failure, kept for the commit; the stream itself goes on as if
    // written, so that a writer above it comes to its end without meeting a broken stream.
    wxOutputStream& GetStream();
    bool Write(const void* data, std::size_t size);

    // Brings the temporary to disk, closes it and renames it over the target. False (with the
    // reason kept) when any step failed, or an earlier write did; the temporary is then gone.
    bool Commit();

    // A writer that works by name reports its own failure (an errno value) here.
    void Fail(int error);

    // The errno value of the first failure; 0 when there was none.
    int GetError() const { return m_error; }
    // The first failure in words, for the user.
    wxString GetReason() const;

    // The bytes, written to the target the same way; an empty text on success, else the reason.
    static wxString WriteWhole(const wxString& target, const void* data, std::size_t size);

    // Removes from the folder the temporaries a process that has ended left behind (one killed in
    // the middle of a write); those of running processes stay. The names removed. In a folder
    // that is not the program's own (`ownFolder` false) only names that carry the program's mark
    // count: a file of that shape may be another program's; earlier versions wrote no mark.
    static std::vector<std::string> RemoveLeftBehind(const std::string& folder, bool ownFolder = true);

    // Tests only: from now on the temporaries of this process take `room` more bytes, then the
    // disk is full (ENOSPC) or, with `endProcess`, the process is killed right there, in the
    // middle of a write. A negative room ends the simulation.
    static void SimulateFullDiskForTesting(long room, bool endProcess = false);
    // Tests only: runs `write` in a child process that is killed once its temporaries have taken
    // `room` bytes; true when it ended so, in the middle of a write.
    static bool RunKilledPartWayForTesting(long room, const std::function<void()>& write);

private:
    class Stream;

    void Discard();

    wxString m_target;
    wxString m_temporary;
    int m_fd = -1;
    int m_error = 0;
    unsigned m_mode = 0600; // the finished file's permissions
    bool m_committed = false;
    std::unique_ptr<Stream> m_stream;
};

// A failure to write a file (an errno value) in words: a full disk, missing permission, a name
// that is too long and the other causes a user can act on; any other in the system's words.
wxString DescribeFileError(int error);
