/*
 * Sends descriptor 2 into a temporary file while the object lives, hands out what arrived since
 * the last read, and splits such text into labelled messages.
 */
#include <pagesupport/StandardErrorCapture.h>

#include <unistd.h>

namespace pagetest {

StandardErrorCapture::StandardErrorCapture()
{
    std::fflush(stderr);
    m_file = std::tmpfile();
    m_saved = m_file ? ::dup(2) : -1;
    if (m_saved >= 0 && ::dup2(::fileno(m_file), 2) < 0) {
        ::close(m_saved);
        m_saved = -1;
    }
}

StandardErrorCapture::~StandardErrorCapture()
{
    // Buffered text must reach the file before descriptor 2 points back to the old target.
    std::fflush(stderr);
    if (m_saved >= 0) {
        ::dup2(m_saved, 2);
        ::close(m_saved);
    }
    if (m_file)
        std::fclose(m_file);
}

std::string StandardErrorCapture::Take()
{
    std::fflush(stderr);
    std::string text;
    if (!m_file)
        return text;
    char buffer[4096];
    // Descriptor 2 shares its offset with m_file; pread leaves that offset alone, so later writes
    // still append.
    for (ssize_t got; (got = ::pread(::fileno(m_file), buffer, sizeof buffer, m_read)) > 0; m_read += got)
        text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

std::string MessagesOf(const std::string& written, const std::string& step)
{
    // The added newline ends an unterminated last line: "a\nb\n\nc" gives the messages "a / b" and
    // "c".
    const std::string text = written + "\n";
    std::string lines;
    std::string message;
    const auto flush = [&] {
        if (!message.empty())
            lines += "-- " + step + ": " + message + "\n";
        message.clear();
    };
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = text.substr(start, end - start);
        if (line.empty())
            flush();
        else
            message += (message.empty() ? "" : " / ") + line;
    }
    flush();
    return lines;
}

} // namespace pagetest
