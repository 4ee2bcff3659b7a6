// Sound through the mixer on SDL's dummy device: the music streams and other loops play from
// memory beside it, each channel stops on its own, and a loop still on its way starts once it
// has come.
#include <gtest/gtest.h>

#include "engine/io/Log.h"
#include "engine/sdl/SdlAudio.h"
#include "tests/support/FakeArrivals.h"

namespace lg {
namespace {

const std::filesystem::path kSounds = std::filesystem::path(LG_TEST_DATA_DIR) / "Sounds";

TEST(SdlAudioTest, TwoLoopsPlayTogetherAndStopOneByOne) {
    Log log;
    sdl::SdlAudio audio(kSounds, log);
    ASSERT_TRUE(audio.available());
    audio.play(1, "Music", true);  // streamed
    audio.play(2, "Clear", true);  // the music is taken: from memory
    EXPECT_TRUE(audio.isPlaying(1));
    EXPECT_TRUE(audio.isPlaying(2));
    audio.stop(1);
    EXPECT_FALSE(audio.isPlaying(1));
    EXPECT_TRUE(audio.isPlaying(2)) << "stopping the music leaves the other loop";
    audio.play(3, "Music", true);  // the stream is free again
    EXPECT_TRUE(audio.isPlaying(3));
    audio.play(3, "Select", false);  // a single sound on the music's channel replaces it
    audio.stop(2);
    audio.play(4, "Swap", true);
    EXPECT_TRUE(audio.isPlaying(4)) << "the stream went with the single sound";
    EXPECT_FALSE(audio.isPlaying(2));
}

TEST(SdlAudioTest, AMissingLoopIsReportedOnceAndALateOneStartsWhenItComes) {
    Log log;
    LogCapture capture(log);
    test::FakeArrivals arrivals;
    const std::string late = (kSounds / "Music.wav").string();
    arrivals.onTheWay.insert(late);
    sdl::SdlAudio audio(kSounds, log, &arrivals);
    ASSERT_TRUE(audio.available());

    audio.play(1, "NoSuchClip", true);
    audio.play(1, "NoSuchClip", true);
    EXPECT_FALSE(audio.isPlaying(1));
    int reports = 0;
    for (const auto& line : capture.lines()) reports += line.find("NoSuchClip") != std::string::npos;
    EXPECT_EQ(reports, 1);

    audio.play(2, "Music", true);
    EXPECT_TRUE(arrivals.wasWanted(late));
    EXPECT_TRUE(audio.isPlaying(2)) << "it counts as playing while it comes";
    arrivals.onTheWay.clear();
    audio.update();
    EXPECT_TRUE(audio.isPlaying(2));
    audio.stop(2);
    EXPECT_FALSE(audio.isPlaying(2));
}

}  // namespace
}  // namespace lg
