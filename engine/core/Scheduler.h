#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace lg {

class Behaviour;
class Log;

// The stepped routines of every behaviour: each runs its first step inside the call that starts
// it, then resumes once per frame as its wait allows, and ends with its owner.
class Scheduler {
public:
    Scheduler(const Time& time, Log& log);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineId start(Behaviour& owner, Routine routine);
    void stop(RoutineId id);
    void stopAllOf(const Behaviour& owner);
    // Resumes every routine whose wait is over (the frame's routine pass).
    void run();
    // Frees the routines that ended this frame.
    void compact();
    [[nodiscard]] std::size_t runningCount() const;

private:
    struct Entry;
    bool resume(Entry& entry);  // false when the routine has ended
    void scheduleWait(Entry& entry);

    const Time& time_;
    Log& log_;
    std::vector<std::unique_ptr<Entry>> routines_;
    RoutineId nextId_ = 1;
};

}  // namespace lg
