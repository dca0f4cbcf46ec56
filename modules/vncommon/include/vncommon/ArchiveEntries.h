#pragma once
// Entries of a zip archive read from one copy of the file held in memory. The windows ask the
// program's graphics archive for their pictures one by one as they are made; opening the file,
// walking its directory and seeking to the entry for each picture cost more file reads than
// the picture itself. The copy is kept while the file stays as it was read (its modification
// and change times, size and identity); a file replaced or changed is read anew at the next
// entry asked for.
//
// Only the plain form is read here: entries stored or deflated, named without "./", "\",
// leading or doubled "/" or characters beyond ASCII. Whatever else an archive or a name holds
// is answered Unreadable, and the caller reads it with the toolkit's archive reader as before.

#include <sys/types.h>

#include <ctime>
#include <string>

namespace archive_entries
{

// What tells one state of a file from another (its identity, size, modification and change
// times), taken with one call; an absent file has a state of its own.
struct FileState
{
    bool present = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileState& other) const;
    bool operator!=(const FileState& other) const { return !(*this == other); }
};

// The state of the file at `path` (UTF-8) now.
FileState StateOf(const std::string& path);

enum class Entry
{
    Read,       // the entry's bytes are handed out
    Missing,    // no such file, or the archive holds no entry of that name
    Unreadable, // not a form read here: the toolkit's reader decides
};

// The bytes of the entry `name` (UTF-8; one leading "/" is not part of the name) of the zip
// archive at `path` (UTF-8).
Entry ReadEntry(const std::string& path, const std::string& name, std::string& bytes);
// The same, for a caller that has just taken the file's state itself (the file is not asked
// again).
Entry ReadEntry(const std::string& path, const std::string& name, std::string& bytes, const FileState& now);

// Who is told the archive and the name of every entry asked for, before it is looked up (the
// page tests list the pictures each page shows); nobody when null.
using Listener = void (*)(const std::string& path, const std::string& name);
void SetListener(Listener listener);

// Drops the kept copy: the next entry asked for reads the file again.
void Forget();

} // namespace archive_entries
