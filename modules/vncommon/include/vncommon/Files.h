#pragma once

#include <wx/string.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// File names from free text and the temporary files the program removes when it ends.
class Files
{
public:
    // A file name (without extension) of at most 72 characters: runs of characters outside
    // "A-Za-z0-9 _+-.#$" become one blank, trailing blanks are trimmed.
    static wxString ConstructFileName(const wxString& text);

    // A new temporary file in `folder`; with an extension, the name carries it and the file
    // does not exist yet. Throws std::runtime_error when no file can be created there.
    static wxString CreateTempFile(const wxString& extension, const wxString& folder);

    // Deletes every recorded temporary file that still exists.
    static void RemoveTempFiles();

private:
    static std::vector<wxString> ms_tempFiles;
};

// What tells one state of a file from another: its modification time and its size. Kept copies
// of what a file holds are read again when its stamp changes (the file replaced).
struct FileStamp
{
    std::filesystem::file_time_type time;
    std::uintmax_t size = 0;

    bool operator==(const FileStamp& other) const { return time == other.time && size == other.size; }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

// The stamp of the file at `path` (UTF-8); false when the file cannot be asked.
bool ReadFileStamp(const std::string& path, FileStamp& stamp);
