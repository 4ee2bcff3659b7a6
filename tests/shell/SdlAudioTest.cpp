// Sound through the mixer on SDL's dummy device: the music streams and other loops play from
// memory beside it, each channel stops on its own, a loop still on its way starts once it has
// come, and the sources of levels that come and go share the mixer's channels.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/sdl/SdlAudio.h"
#include "tests/support/FakeArrivals.h"
#include "tests/support/TempDir.h"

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

// A sound effect prepared ahead is loaded in an update of its own, one every few updates, so its
// first play needs nothing from its file; one still on its way is not asked for ahead.
TEST(SdlAudioTest, APreparedSoundIsLoadedAheadOneAtATime) {
    Log log;
    log.setStderr(false);
    LogCapture capture(log);
    test::TempDir sounds;
    for (const char* clip : {"Select.wav", "Swap.wav", "Clear.wav"}) std::filesystem::copy_file(kSounds / clip, sounds / clip);
    test::FakeArrivals arrivals;
    const std::string late = (sounds / "Clear.wav").string();
    arrivals.onTheWay.insert(late);
    sdl::SdlAudio audio(sounds.path(), log, &arrivals);
    ASSERT_TRUE(audio.available());
    for (const char* clip : {"Select", "Swap", "Select", "Clear"}) audio.prepare(clip);
    audio.update();  // Select
    std::filesystem::remove(sounds / "Select.wav");
    audio.play(1, "Select", false);
    EXPECT_FALSE(capture.contains("Select")) << "loaded ahead";
    for (int i = 0; i < sdl::SdlAudio::kPrepareEvery - 1; ++i) audio.update();
    EXPECT_TRUE(capture.lines().empty()) << "Swap waits its turn";
    audio.update();  // Swap
    std::filesystem::remove(sounds / "Swap.wav");
    audio.play(2, "Swap", false);
    EXPECT_FALSE(capture.contains("Swap"));
    for (int i = 0; i < 3 * sdl::SdlAudio::kPrepareEvery; ++i) audio.update();
    EXPECT_FALSE(arrivals.wasWanted(late)) << "a sound on its way is not asked for ahead of the rest";
    EXPECT_TRUE(capture.lines().empty());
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

// Opened in the second frame: the music asked for before then counts as playing and starts as the
// device opens; a single sound before then is not heard, and nothing is kept of it.
TEST(SdlAudioTest, ADeviceOpenedAfterTheFirstFrameStartsTheMusicAskedForBefore) {
    Log log;
    sdl::SdlAudio audio(kSounds, log, nullptr, /*openAfterFirstFrame=*/true);
    EXPECT_FALSE(audio.available());
    audio.play(1, "Music", true);
    audio.play(2, "Select", false);
    EXPECT_TRUE(audio.isPlaying(1)) << "the music waits for the device";
    EXPECT_FALSE(audio.isPlaying(2));
    audio.update();  // the first frame
    EXPECT_FALSE(audio.available());
    audio.update();
    ASSERT_TRUE(audio.available());
    EXPECT_TRUE(audio.isPlaying(1));
    EXPECT_NE(Mix_PlayingMusic(), 0) << "streamed as the music";
    EXPECT_FALSE(audio.isPlaying(2));
    audio.stop(1);
    EXPECT_FALSE(audio.isPlaying(1));
}

// Every level builds its sound sources anew and drops them when it ends: however many levels are
// played, the mixer needs no more channels than sound at once, a gone source's loop stops with it,
// a single sound plays out, and the music plays on.
TEST(SdlAudioTest, SourcesThatComeAndGoShareTheMixersChannels) {
    Log log;
    Engine engine(EngineConfig{}, std::make_unique<sdl::SdlAudio>(kSounds, log));
    engine.log().setStderr(false);
    auto* device = dynamic_cast<sdl::SdlAudio*>(&engine.audio());
    ASSERT_TRUE(device && device->available());
    const auto source = [&](GameObject& object, const char* clip, bool loop) -> AudioSource& {
        auto& s = object.AddComponent<AudioSource>();
        s.clip = clip;
        s.loop = loop;
        return s;
    };
    GameObject& kept = engine.CreateObject("GameManager");
    AudioSource& music = source(kept, "Music", true);
    music.Play();
    const int mixerChannels = Mix_AllocateChannels(-1);
    for (int level = 1; level <= 300; ++level) {
        GameObject& sounds = engine.CreateObject("SFXManager");
        AudioSource& clear = source(sounds, "Clear", true);
        AudioSource& swap = source(sounds, "Swap", true);
        clear.Play();
        swap.Play();
        ASSERT_TRUE(clear.isPlaying() && swap.isPlaying()) << "level " << level;
        engine.Destroy(&sounds);
        engine.step(1.0 / 60);
    }
    EXPECT_EQ(Mix_AllocateChannels(-1), mixerChannels) << "no channel is kept for a source that is gone";
    EXPECT_EQ(Mix_Playing(-1), 0) << "the loops stopped with their sources";
    EXPECT_TRUE(music.isPlaying());

    GameObject& last = engine.CreateObject("SFXManager");
    source(last, "GameOver", false).Play();  // 1.7 s long
    engine.Destroy(&last);
    engine.step(1.0 / 60);
    GameObject& next = engine.CreateObject("SFXManager");
    source(next, "Swap", true).Play();
    EXPECT_EQ(Mix_Playing(-1), 2) << "a single sound plays out beside the next level's";
}

}  // namespace
}  // namespace lg
