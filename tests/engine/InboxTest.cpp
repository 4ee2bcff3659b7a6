// Work handed to the frame loop from other threads runs on the main thread, at the next frame,
// in the order it was posted.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/io/Log.h"
#include "engine/runtime/Engine.h"

namespace lg {
namespace {

TEST(InboxTest, WorkFromOtherThreadsRunsInOrderOnTheMainThreadAtTheNextFrame) {
    Engine engine{EngineConfig{}};
    engine.log().setStderr(false);
    LogCapture log(engine.log());
    const auto mainThread = std::this_thread::get_id();
    std::vector<int> ran;
    std::atomic<int> offMain{0};
    std::thread poster([&] {
        for (int i = 0; i < 100; ++i)
            engine.inbox().post([&, i] {
                if (std::this_thread::get_id() != mainThread) ++offMain;
                ran.push_back(i);
            });
    });
    poster.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs outside the frame loop";
    engine.step(1.0 / 60.0);
    ASSERT_EQ(ran.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(offMain, 0);

    // Posted while draining: the next frame. A failing piece of work is logged; the rest run.
    engine.inbox().post([&] { engine.inbox().post([&] { ran.push_back(-1); }); });
    engine.inbox().post([] { throw std::runtime_error("no network"); });
    engine.step(1.0 / 60.0);
    EXPECT_EQ(ran.size(), 100u);
    EXPECT_TRUE(log.contains("no network"));
    engine.step(1.0 / 60.0);
    EXPECT_EQ(ran.back(), -1);
}

}  // namespace
}  // namespace lg
