#pragma once

#include <vnproject/Logger.h>

#include <wx/string.h>

#include <fstream>
#include <mutex>
#include <string>

// Appends entries to one file per start day in the log folder: "%Y_%m_%d_Zuvuvuz.log"
// (local date); every entry is flushed at once, so the file is complete at any moment.
class FileLogger : public Logger<FileLogger> {
public:
    // Creates the log folder (one level) and opens the day's file. Throws
    // std::filesystem::filesystem_error when the folder cannot be created; a file that cannot
    // be opened leaves a logger that drops every entry.
    explicit FileLogger(const wxString& logFolder);
    ~FileLogger() override;

    // The file the logger writes, empty when none is open.
    const std::string& GetFileName() const { return m_fileName; }
    bool IsOpen() const { return m_stream.is_open(); }

private:
    friend class Logger<FileLogger>;
    void DoLog(const std::string& entry);

    wxString m_logFolder;
    std::string m_fileName;
    std::fstream m_stream;
    // Steps' documents are made and read on helper threads, which log what they cannot read.
    std::mutex m_writing;
};
