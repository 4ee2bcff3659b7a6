// Resources, random numbers, the object transform and the audio of runs without a sound device.
#include <gtest/gtest.h>

#include <fstream>
#include <tuple>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/io/AudioDevice.h"
#include "engine/runtime/Engine.h"
#include "engine/render/Canvas.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TempDir.h"

namespace lg {
namespace {

// Exercises the engine's services one by one, each test on its own temporary folder, engine or
// random source. Texts are written to disk and read back by path, with what cannot be found given
// as nothing; sounds are played with no device behind them; seeded number sources are run side by
// side; and positions are sent through a parent's transform or a camera and back, to be compared
// within a small tolerance.
TEST(ResourcesTest, TextByPathWithoutExtensionAndMissingIsNotFound) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "Levels");
    { std::ofstream(dir / "Levels" / "12.txt") << "MODE 0\r\n"; }
    { std::ofstream(dir / "secret.txt") << "outside"; }
    // This root was never created, so a lookup under it gives nothing instead of failing.
    Resources resources(dir / "data-does-not-matter");
    Resources res(dir.path());
    EXPECT_EQ(res.LoadText("Levels/12"), "MODE 0\r\n");
    EXPECT_FALSE(res.LoadText("Levels/13"));
    EXPECT_FALSE(res.LoadText("Levels"));
    EXPECT_FALSE(res.LoadText("Levels/../../secret")) << "no way out of the data folder";
    EXPECT_FALSE(res.LoadText("/etc/passwd"));
    EXPECT_FALSE(resources.LoadText("Levels/12"));
}

TEST(ResourcesTest, AFolderOfOnesOwnLaysOverTheGamesData) {
    test::TempDir own, base;
    for (const auto& [root, file, text] : {std::tuple{own.path(), "Levels/1.txt", "own level"},
                                           std::tuple{base.path(), "Levels/1.txt", "shipped level"},
                                           std::tuple{base.path(), "Words/3.txt", "CAT\r\n"}}) {
        std::filesystem::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    }
    Resources res(own.path(), base.path());
    EXPECT_EQ(res.LoadText("Levels/1"), "own level") << "one's own file comes first";
    EXPECT_EQ(res.LoadText("Words/3"), "CAT\r\n") << "what it lacks comes from the game";
    EXPECT_FALSE(res.LoadText("Words/4"));
    EXPECT_FALSE(res.LoadText("../" + base.path().filename().string() + "/Words/3"));
}

// A file is read whole, whatever its size against the reading's blocks, bytes as they are; what
// cannot be read (missing, a folder) is nothing rather than an empty text.
TEST(ResourcesTest, AFileIsReadWholeAndWhatCannotBeReadIsNothing) {
    test::TempDir dir;
    // An odd size is no multiple of an even block size, so the last block read comes out short.
    std::string big(200000 + 7, '\0');
    // The pattern repeats only every 251 bytes, so a block lost or read twice would show: skipping
    // 65536 bytes shifts it by 65536 - 261 * 251 = 25. The values run 0, 131, 11 and so on, zero
    // bytes included.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 131 % 251);
    for (const std::string& bytes : {std::string(), std::string("MODE 0\r\n"), std::string(1 << 16, 'x'), big}) {
        { std::ofstream(dir / "file.bin", std::ios::binary) << bytes; }
        EXPECT_EQ(readFile(dir / "file.bin"), bytes) << bytes.size() << " bytes";
    }
    std::filesystem::create_directories(dir / "folder");
    EXPECT_FALSE(readFile(dir / "folder"));
    EXPECT_FALSE(readFile(dir / "missing.txt"));
}

// A headless or scripted run has no sound device: its sounds go nowhere and leave nothing behind
// (such a run may play thousands of levels), while the music still counts as playing.
TEST(AudioTest, ARunWithoutASoundDeviceKeepsNoRecordOfItsSounds) {
    Engine engine{EngineConfig{}};
    GameObject& object = engine.CreateObject("Sounds");
    auto& music = object.AddComponent<AudioSource>();
    music.clip = "Music";
    music.loop = true;
    auto& select = object.AddComponent<AudioSource>();
    select.clip = "Select";
    music.Play();
    select.Play();
    EXPECT_TRUE(music.isPlaying()) << "a loop plays until it is stopped";
    EXPECT_FALSE(select.isPlaying()) << "a single sound is over at once";
    music.Stop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(dynamic_cast<RecordingAudio*>(&engine.audio()), nullptr) << "no record of every sound played";
}

TEST(RandomTest, SeededRunsRepeatAndRangesAreHalfOpen) {
    Random a(42), b(42);
    std::vector<int> seenA, seenB;
    for (int i = 0; i < 200; ++i) {
        seenA.push_back(a.Range(0, 5));
        seenB.push_back(b.Range(0, 5));
    }
    EXPECT_EQ(seenA, seenB);
    // The seed is fixed, so these 200 draws are the same in every run; 0 and 4 both turn up and 5
    // does not, as the upper end is left out.
    EXPECT_EQ(*std::min_element(seenA.begin(), seenA.end()), 0);
    EXPECT_EQ(*std::max_element(seenA.begin(), seenA.end()), 4);
    EXPECT_EQ(a.Range(3, 3), 3) << "an empty range gives its start";
    // By now a has made one call more than b, the empty range, and the generators must match all
    // the same.
    auto ga = a.MakeGenerator(), gb = b.MakeGenerator();
    for (int i = 0; i < 20; ++i) EXPECT_EQ(ga.Next(100), gb.Next(100));
}

TEST(TransformTest, WorldPositionComposesParentPositionScaleAndRotation) {
    Engine engine{EngineConfig{}};
    GameObject& parent = engine.CreateObject("P");
    parent.localPosition = {1, 1, 0};
    parent.localScale = {2, 2, 1};
    parent.localRotation = 90;
    GameObject& child = engine.CreateObject("C", &parent);
    child.localPosition = {1, 0, 0};
    // (1, 0) scaled by 2 is (2, 0), turned by 90 degrees is (0, 2), and moved by the parent's (1,
    // 1) is (1, 3).
    const Vec3 p = child.position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 3, 1e-5);
    // Sets the local position by undoing the parent: (5, 5) less (1, 1) is (4, 4), turned back is
    // (4, -4), halved is (2, -2). Letting go of the parent below then turns that into (5, 5).
    child.setPosition({5, 5, 0});
    EXPECT_NEAR(child.position().x, 5, 1e-5);
    EXPECT_NEAR(child.position().y, 5, 1e-5);
    child.SetParent(nullptr);
    EXPECT_NEAR(child.localPosition.x, 5, 1e-5) << "keeps its place in the world";
    EXPECT_EQ(parent.childCount(), 0u);
}

TEST(CameraTest, ScreenAndWorldPointsRoundTrip) {
    Engine engine{EngineConfig{}};
    GameObject& cam = engine.CreateObject("Camera");
    cam.localPosition = {3, -2, -10};
    auto& camera = cam.AddComponent<Camera>();
    camera.orthographicSize = 7.2f;
    const Vec2 centre = camera.ScreenToWorldPoint({kCanvasWidth / 2.f, kCanvasHeight / 2.f});
    EXPECT_FLOAT_EQ(centre.x, 3);
    EXPECT_FLOAT_EQ(centre.y, -2);
    const Vec2 top = camera.ScreenToWorldPoint({kCanvasWidth / 2.f, 0});
    EXPECT_NEAR(top.y, -2 + 7.2f, 1e-4) << "the view is 2 x orthographic size high";
    // With 7.2 units for half of the 1920 pixels, a pixel is 0.0075 units: (100, 250) is 440 left
    // of and 710 above the middle, so 3.3 left of and 5.325 up from the camera, at (-0.3, 3.325).
    const Vec2 back = camera.WorldToScreenPoint(camera.ScreenToWorldPoint({100, 250}));
    EXPECT_NEAR(back.x, 100, 1e-3);
    EXPECT_NEAR(back.y, 250, 1e-3);
}

}  // namespace
}  // namespace lg
