/*
 * Runs coroutines one step at a time on behalf of the behaviours that own them. start() takes over
 * a routine's handle and runs its first step; after each unfinished step scheduleWait() records in
 * the entry what the routine waits for, and run() later tests that wait before resuming it. Ending
 * has two stages: a finish, a failure or a stop sets the dead flag, and compact() then destroys
 * the handle and drops the entry.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"

namespace lg {

struct Scheduler::Entry {
    RoutineId id = 0;
    Behaviour* owner = nullptr;
    Routine::Handle handle;
    WaitKind kind = WaitKind::None;
    double wakeTime = 0;
    std::uint64_t readyFrame = 0;
    std::function<bool()> until;
    bool dead = false;
    bool running = false;
};

namespace {
// Frame times are sums of floating-point steps; a wait that lands within a nanosecond of a frame
// counts as reached, so a wait of exactly one step never slips a frame through rounding.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

Scheduler::Scheduler(const Time& time, Log& log) : time_(time), log_(log) {}

Scheduler::~Scheduler() {
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
}

RoutineId Scheduler::start(Behaviour& owner, Routine routine) {
    if (owner.destroyed_ || owner.gameObject().isDestroyed() || !owner.gameObject().activeInHierarchy()) {
        log_.error("Routine not started: " + owner.gameObject().name + " is inactive or removed");
        return 0;
    }
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = &owner;
    entry->handle = routine.release();
    Entry& ref = *entry;
    // The entry is listed before its first step, so a stop made by that step finds it. A growing
    // list moves only the pointers, so ref stays valid if the step starts other routines.
    routines_.push_back(std::move(entry));
    const RoutineId id = ref.id;
    if (!resume(ref)) ref.dead = true;  // the first step runs now, in the caller
    return id;
}

bool Scheduler::resume(Entry& entry) {
    entry.running = true;
    try {
        entry.handle.resume();
    } catch (const std::exception& e) {
        entry.running = false;
        log_.error(entry.owner->gameObject().name + ": routine failed: " + e.what());
        return false;
    } catch (...) {
        entry.running = false;
        log_.error(entry.owner->gameObject().name + ": routine failed");
        return false;
    }
    entry.running = false;
    // A routine stopped during its own step must not be given a new wait.
    if (entry.handle.done() || entry.dead) return false;
    scheduleWait(entry);
    return true;
}

void Scheduler::scheduleWait(Entry& entry) {
    auto& promise = entry.handle.promise();
    entry.kind = promise.kind;
    // Even a wait of 0 seconds ends no earlier than the next frame: a step taken in frame 10 makes
    // the entry ready at 11.
    entry.readyFrame = time_.frameCount + 1;
    if (entry.kind == WaitKind::Seconds) entry.wakeTime = time_.time + promise.seconds;
    if (entry.kind == WaitKind::Until) entry.until = std::move(promise.until);
}

void Scheduler::run() {
    // Routines started during the pass land past n; start() has already run their first step.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry* e = routines_[i].get();
        if (e->dead || e->running || time_.frameCount < e->readyFrame) continue;
        bool ready = true;
        if (e->kind == WaitKind::Seconds) ready = time_.time + kTimeEpsilon >= e->wakeTime;
        if (e->kind == WaitKind::Until) {
            try {
                ready = e->until();
            } catch (...) {
                log_.error(e->owner->gameObject().name + ": routine condition failed");
                e->dead = true;
                continue;
            }
        }
        if (!ready || e->dead) continue;
        if (!resume(*e)) e->dead = true;
    }
}

void Scheduler::compact() {
    std::erase_if(routines_, [](const std::unique_ptr<Entry>& r) {
        // A coroutine that is still executing must not be destroyed, so a stopped one stays until
        // its step returns.
        if (!r->dead || r->running) return false;
        if (r->handle) r->handle.destroy();
        return true;
    });
}

void Scheduler::stop(RoutineId id) {
    for (auto& r : routines_)
        if (r->id == id) r->dead = true;
}

void Scheduler::stopAllOf(const Behaviour& owner) {
    for (auto& r : routines_)
        if (r->owner == &owner) r->dead = true;
}

std::size_t Scheduler::runningCount() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r->dead; }));
}

}  // namespace lg
