#include <vnbase/messaging/FileLogger.h>

#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

FileLogger::FileLogger(const wxString& logFolder) : m_logFolder(logFolder)
{
    const std::filesystem::path folder(logFolder.ToStdString());
    std::error_code ec;
    if (std::filesystem::create_directory(folder, ec)) {
        // The log tells what the user worked on: for the user's eyes only.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
    } else if (ec) {
        // An existing folder is fine; anything else is the caller's start-up failure.
        throw std::filesystem::filesystem_error("create_directory", folder, ec);
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y_%m_%d_", &local);
    const std::filesystem::path file = folder / (std::string(date) + "Zuvuvuz.log");
    // Created for the owner alone (an existing file keeps its content) before anything is written.
    if (const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600); fd >= 0)
        ::close(fd);
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ec);
    m_stream.open(file, std::ios::out | std::ios::app);
    if (m_stream.is_open())
        m_fileName = file.string();
}

FileLogger::~FileLogger() = default;

void FileLogger::DoLog(const std::string& entry)
{
    const std::lock_guard<std::mutex> lock(m_writing);
    if (!m_stream.is_open())
        return;
    m_stream.write(entry.data(), static_cast<std::streamsize>(entry.size()));
    m_stream.flush();
}
