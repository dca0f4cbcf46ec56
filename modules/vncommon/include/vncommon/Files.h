#pragma once

#include <wx/string.h>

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
