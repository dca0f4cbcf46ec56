#pragma once

// Child processes for tests of two programs on one database: a pipe to signal over and a
// body run in a forked child whose answer is its exit status.

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace vndbtest {

// A pipe that one process writes a byte into and the other waits on.
struct Signal {
    int fd[2] = {-1, -1};
    Signal()
    {
        if (::pipe(fd) != 0)
            fd[0] = fd[1] = -1;
    }
    ~Signal()
    {
        ::close(fd[0]);
        ::close(fd[1]);
    }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    void Give() const { (void)!::write(fd[1], "x", 1); }
    bool Wait() const
    {
        char c = 0;
        return ::read(fd[0], &c, 1) == 1;
    }
};

// Runs body in a forked child that ends without running the parent's clean-up (no database
// connection and no window may be carried over the fork into body); returns the child's pid.
inline pid_t Spawn(const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        int status = 99;
        try {
            status = body();
        } catch (...) {
        }
        ::_exit(status);
    }
    return child;
}

// The exit status of the child (-1 when it did not exit normally).
inline int Join(pid_t child)
{
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace vndbtest
