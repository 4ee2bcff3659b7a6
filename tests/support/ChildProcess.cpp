/*
 * Runs a function in a forked child joined to the test by two pipes, step characters coming back
 * on one and go-ahead bytes leaving on the other. In lockstep each say() blocks until goOn()
 * answers it. Once the child has been waited for, its status is kept for later calls.
 */
#include "tests/support/ChildProcess.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace lg::test {

void ChildProcess::Steps::say(char what) {
    char go = 0;
    if (write(out_, &what, 1) != 1) _exit(3);
    if (lockstep_ && read(in_, &go, 1) != 1) _exit(3);
}

ChildProcess::ChildProcess(const std::function<void(Steps&)>& work, bool lockstep) {
    int steps[2], acks[2];
    if (pipe(steps) != 0 || pipe(acks) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        close(steps[0]);
        close(acks[1]);
        Steps s;
        s.out_ = steps[1];
        s.in_ = acks[0];
        s.lockstep_ = lockstep;
        work(s);
        // _exit skips the exit handlers and unflushed stdio buffers copied from the test's
        // process.
        _exit(0);
    }
    // The parent drops its copy of the write end, or next() would block forever instead of seeing
    // the pipe close when the child ends.
    close(steps[1]);
    close(acks[0]);
    steps_ = steps[0];
    acks_ = acks[1];
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !ended_) kill();
    if (steps_ >= 0) close(steps_);
    if (acks_ >= 0) close(acks_);
}

std::optional<char> ChildProcess::next() {
    char c = 0;
    if (steps_ < 0 || read(steps_, &c, 1) != 1) return std::nullopt;
    return c;
}

void ChildProcess::goOn() {
    const char go = 'g';
    if (acks_ >= 0 && write(acks_, &go, 1) != 1) {
        close(acks_);
        acks_ = -1;
    }
}

int ChildProcess::kill() {
    if (pid_ > 0 && !ended_) ::kill(pid_, SIGKILL);
    return wait();
}

int ChildProcess::wait() {
    if (pid_ > 0 && !ended_) waitpid(pid_, &status_, 0);
    ended_ = true;
    return status_;
}

}  // namespace lg::test
