#pragma once
// What the toolkit writes on standard error while a scenario runs: a line there (a control sized
// below its least size, a rectangle refreshed before its window had a size, a tab drawn before
// it was placed) is a control drawn wrong on some page.

#include <cstdio>
#include <string>
#include <sys/types.h>

namespace pagetest {

// Standard error of the process (file descriptor 2, where the toolkit writes) goes to a file of
// its own while the capture stands; Take gives what was written since the last Take.
class StandardErrorCapture {
public:
    StandardErrorCapture();
    ~StandardErrorCapture();
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    bool Capturing() const { return m_saved >= 0; }
    std::string Take();

private:
    std::FILE* m_file = nullptr;
    int m_saved = -1;
    off_t m_read = 0;
};

// `written` as one line per message ("-- step: message"), the lines of a message joined: the
// toolkit's messages stand between empty lines. Empty when nothing was written.
std::string MessagesOf(const std::string& written, const std::string& step);

} // namespace pagetest
