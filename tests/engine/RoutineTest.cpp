// Stepped routines: when they run, when they resume, and that they end with their owner.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/runtime/Engine.h"

namespace lg {
namespace {

// Drives coroutines on an engine stepped by hand at 1/60 s a frame and checks when they run.
// StartCoroutine runs a body up to its first co_await; from there engine.step resumes it once its
// wait is met. Owner's routines write what they reach into steps and frames, and the tests compare
// those lists after a known number of steps. Stopping, deactivating or destroying the owner has to
// cut a routine off at a wait, which shows as an entry that never arrives.
constexpr double kFrame = 1.0 / 60.0;

struct Owner : Behaviour {
    LG_COMPONENT(Owner)
    std::vector<std::string> steps;
    std::vector<std::uint64_t> frames;
    bool flag = false;

    // Calling this only makes the Routine: nothing is noted until StartCoroutine runs it, which
    // the test with an inactive owner relies on.
    Routine timed(double seconds) {
        steps.push_back("first");
        co_await WaitForSeconds{seconds};
        steps.push_back("after wait");
        frames.push_back(engine().time().frameCount);
    }
    Routine untilFlag() {
        // The predicate reads flag through this whenever it is tested, so a change made between
        // frames is seen, and the owner has to live as long as the routine waits.
        co_await WaitUntil{[this] { return flag; }};
        steps.push_back("flag seen");
    }
    Routine everyFrame(int count) {
        for (int i = 0; i < count; ++i) {
            frames.push_back(engine().time().frameCount);
            co_await NextFrame{};
        }
    }
    Routine stopsItself() {
        steps.push_back("before stop");
        // The body runs on after this call; it ends at the co_await below, so "never" is not
        // reached.
        StopAllCoroutines();
        co_await NextFrame{};
        steps.push_back("never");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    Engine engine{EngineConfig{}};
    // Has to stay below engine: members are initialised in the order of their declaration.
    Owner& owner = engine.CreateObject("Owner").AddComponent<Owner>();
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
};

TEST_F(RoutineTest, FirstStepRunsInsideTheCallThatStartsIt) {
    owner.StartCoroutine(owner.timed(1));
    EXPECT_EQ(owner.steps, std::vector<std::string>{"first"});
}

TEST_F(RoutineTest, TimedWaitResumesOnTheFirstFrameAtOrPastIt) {
    // With 1/60 s frames, a wait started at frame k's time resumes at the first frame whose time
    // reaches start + wait: never earlier, and exactly one step is not lost to rounding.
    struct Case {
        double wait;
        std::uint64_t expectedFrame;  // started during frame 3
    };
    // From frame 3, 0.02 s is 1.2 frames and rounds up to 2, giving 5; 0.05 s is 3 whole frames,
    // giving 6. A wait of 0 still gives way until frame 4.
    for (Case c : {Case{0.02, 5}, Case{1.0 / 60.0, 4}, Case{0.05, 6}, Case{0.0, 4}, Case{1.0, 63}}) {
        SCOPED_TRACE(::testing::Message() << "wait " << c.wait);
        Engine e{EngineConfig{}};
        Owner& o = e.CreateObject("O").AddComponent<Owner>();
        for (int i = 0; i < 3; ++i) e.step(kFrame);
        o.StartCoroutine(o.timed(c.wait));
        const double started = e.time().time;
        // 70 steps are more than the 60 of the longest wait. Stopping at the first entry leaves e
        // at the frame that resumed the routine, whose time the last check needs.
        for (int i = 0; i < 70 && o.frames.empty(); ++i) e.step(kFrame);
        ASSERT_EQ(o.frames.size(), 1u) << "wait " << c.wait;
        EXPECT_EQ(o.frames[0], c.expectedFrame) << "wait " << c.wait;
        EXPECT_GE(e.time().time + 1e-9, started + c.wait);
    }
}

TEST_F(RoutineTest, ConditionIsTestedOncePerFrame) {
    owner.StartCoroutine(owner.untilFlag());
    frames(3);
    EXPECT_TRUE(owner.steps.empty());
    owner.flag = true;
    frames(1);
    EXPECT_EQ(owner.steps, std::vector<std::string>{"flag seen"});
}

TEST_F(RoutineTest, NextFrameResumesEachFrame) {
    frames(1);
    owner.StartCoroutine(owner.everyFrame(3));
    frames(5);
    // The start during frame 1 notes 1, the next two steps 2 and 3. Frame 4 resumes the routine
    // once more, the loop ends and it no longer counts as running.
    EXPECT_EQ(owner.frames, (std::vector<std::uint64_t>{1, 2, 3}));
    EXPECT_EQ(engine.runningRoutineCount(), 0u);
}

TEST_F(RoutineTest, RoutineOfARemovedObjectNeverResumes) {
    // Observed from outside the owner, whose memory goes with it.
    auto steps = std::make_shared<std::vector<int>>();
    struct Counter : Behaviour {
        LG_COMPONENT(Counter)
        std::shared_ptr<std::vector<int>> out;
        Routine tick() {
            for (int i = 0;; ++i) {
                out->push_back(i);
                co_await WaitForSeconds{0.02};
            }
        }
    };
    auto& c = engine.CreateObject("C").AddComponent<Counter>();
    c.out = steps;
    c.StartCoroutine(c.tick());
    frames(5);
    const auto seen = steps->size();
    EXPECT_GT(seen, 1u);
    engine.Destroy(&c.gameObject());
    frames(1);  // removal takes effect at the end of this frame
    // A 0.02 s wait spans two frames, so at most one more step fits into the frame of the removal.
    EXPECT_LE(steps->size(), seen + 1);
    const auto atRemoval = steps->size();
    frames(10);
    EXPECT_EQ(steps->size(), atRemoval) << "no step after the removal";
    EXPECT_EQ(engine.runningRoutineCount(), 0u);
}

TEST_F(RoutineTest, StoppingEndsRoutinesOfThatBehaviourOnly) {
    auto& other = engine.CreateObject("Other").AddComponent<Owner>();
    const RoutineId a = owner.StartCoroutine(owner.timed(0.02));
    owner.StartCoroutine(owner.untilFlag());
    other.StartCoroutine(other.timed(0.02));
    owner.StopCoroutine(a);
    owner.flag = true;
    frames(3);
    EXPECT_EQ(owner.steps, (std::vector<std::string>{"first", "flag seen"}));
    EXPECT_EQ(other.steps, (std::vector<std::string>{"first", "after wait"}));
    owner.StartCoroutine(owner.timed(0.02));
    owner.StopAllCoroutines();
    frames(3);
    // Had the stopped routine resumed, "after wait" would be last.
    EXPECT_EQ(owner.steps.back(), "first");
}

TEST_F(RoutineTest, RoutineCanStopItselfAndEndsAtItsNextWait) {
    owner.StartCoroutine(owner.stopsItself());
    frames(3);
    EXPECT_EQ(owner.steps, std::vector<std::string>{"before stop"});
}

TEST_F(RoutineTest, DeactivatingTheOwnerEndsItsRoutines) {
    owner.StartCoroutine(owner.timed(0.02));
    // Both calls come before any frame, so switching the object back on must not revive the
    // routine.
    owner.gameObject().SetActive(false);
    owner.gameObject().SetActive(true);
    frames(5);
    EXPECT_EQ(owner.steps, std::vector<std::string>{"first"});
}

TEST_F(RoutineTest, RoutineOnInactiveOwnerDoesNotStart) {
    LogCapture capture(engine.log());
    engine.log().setStderr(false);
    owner.gameObject().SetActive(false);
    owner.StartCoroutine(owner.timed(0.02));
    EXPECT_TRUE(owner.steps.empty());
    EXPECT_TRUE(capture.contains("Routine not started"));
}

}  // namespace
}  // namespace lg
