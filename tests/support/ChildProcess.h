#pragma once
#include <functional>
#include <optional>

namespace lg::test {

// A test's work in a process of its own, which the test can kill at a moment it chooses: the
// child says what happened at each step (a character down a pipe) and, in lockstep, waits for the
// test's word before going on, so a kill lands exactly after the step chosen.
class ChildProcess {
public:
    // What the child's work uses to report its steps.
    class Steps {
    public:
        // Tells the test a step happened (in lockstep, returns once the test says go on).
        void say(char what);

    private:
        friend class ChildProcess;
        int out_ = -1, in_ = -1;
        bool lockstep_ = false;
    };

    // Forks; the child runs `work` and ends with status 0 (or the status the work gives _exit).
    explicit ChildProcess(const std::function<void(Steps&)>& work, bool lockstep = false);
    ~ChildProcess();  // a child still running is killed
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next step the child reports; nothing once it has ended (or closed the pipe).
    std::optional<char> next();
    // Lockstep: lets the child go on past the step it reported.
    void goOn();
    // Kills the child at once (SIGKILL) and waits for it; returns its wait status.
    int kill();
    // Waits for the child to end by itself; returns its wait status.
    int wait();

private:
    int pid_ = -1;
    int steps_ = -1, acks_ = -1;
    bool ended_ = false;
    int status_ = 0;
};

}  // namespace lg::test
