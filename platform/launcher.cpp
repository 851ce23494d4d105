#include "platform/launcher.h"

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <vector>

extern char** environ;

namespace platform {

namespace {

// Between fork() and exec the child of a program with threads may only call
// what is safe in a signal handler: everything it needs is made beforehand.
[[noreturn]] void ExecOrReport(const char* path, char* const* argv, int report) {
    // The program starts with the signals as a fresh one would have them.
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    ::sigaction(SIGPIPE, &byDefault, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execve(path, argv, environ);
    const int error = errno;
    [[maybe_unused]] const ssize_t written = ::write(report, &error, sizeof error);
    ::_exit(127);
}

}  // namespace

bool StartProgram(const QByteArray& program, const QList<QByteArray>& arguments) {
    if (!program.startsWith('/')) return false;

    std::vector<QByteArray> strings{program};
    for (const QByteArray& a : arguments) strings.push_back(a);
    std::vector<char*> argv;
    for (QByteArray& s : strings) argv.push_back(s.data());
    argv.push_back(nullptr);

    // The started program's grandparent is this one: its parent ends at
    // once, so it is nobody's child to wait for here. Whether exec worked
    // comes back through a pipe that the exec closes.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return false;
    const pid_t middle = ::fork();
    if (middle == 0) {
        ::close(report[0]);
        ::setsid();
        const pid_t child = ::fork();
        if (child == 0) ExecOrReport(strings.front().constData(), argv.data(), report[1]);
        if (child < 0) {
            const int error = errno;
            [[maybe_unused]] const ssize_t written = ::write(report[1], &error, sizeof error);
        }
        ::_exit(0);
    }
    ::close(report[1]);
    if (middle < 0) {
        ::close(report[0]);
        return false;
    }
    while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t n;
    while ((n = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    return n == 0;
}

}  // namespace platform
