/*
 * Gives the report tests a scratch directory on disk, whole-file reading and shell commands with
 * captured output. Paths are passed as strings, so the path returned by Write can go straight to
 * the code under test.
 */
#pragma once

#include <wx/filename.h>
#include <wx/string.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

// A scratch folder removed with the object.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        // The process id separates test programs running at once, the counter the folders within
        // one process. The counter is a plain int, so folders must not be created from several
        // threads at once.
        m_path = std::filesystem::temp_directory_path() /
                 ("vncommon_report_" + std::to_string(::getpid()) + "_" + std::to_string(ms_counter++));
        std::filesystem::create_directories(m_path);
    }
    ~ScratchFolder()
    {
        // With an error_code a failed removal is ignored; an exception leaving a destructor would
        // end the program.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string Path() const { return m_path.string(); }
    std::string File(const std::string& name) const { return (m_path / name).string(); }
    std::string Write(const std::string& name, const std::string& content) const
    {
        std::ofstream out(File(name), std::ios::binary);
        out << content;
        return File(name);
    }

private:
    std::filesystem::path m_path;
    static inline int ms_counter = 0;
};

inline std::string ReadFileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs a shell command and returns its standard output and exit status.
inline int RunCommand(const std::string& command, std::string& output)
{
    output.clear();
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    char buffer[4096];
    size_t n = 0;
    while ((n = ::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    const int status = ::pclose(pipe);
    // A command ended by a signal has no exit status and gives -1, as does a pipe that cannot be
    // opened.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
