// A strip kept under the game for the platform's views (an ad banner): the game is laid out in
// the screen above it, only whole-screen canvases reach into it, and the world takes no touch there.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"

namespace lg {
namespace {

struct Touched : Behaviour {
    LG_COMPONENT(Touched)
    int* downs = nullptr;
    void OnMouseDown() override { ++*downs; }
};

TEST(BottomStripTest, TheGameIsLaidOutAboveTheStripAndOnlyWholeScreenCanvasesReachIntoIt) {
    Engine engine{EngineConfig{}};
    engine.application().setScreenSize(1080, 1920);
    GameObject& cam = engine.CreateObject("Camera");
    cam.AddComponent<Camera>().orthographicSize = 9.6f;
    GameObject& game = engine.CreateObject("Canvas");
    game.AddComponent<Canvas>();
    GameObject& bottomBar = engine.CreateObject("BottomBar", &game);
    auto& rt = bottomBar.AddComponent<RectTransform>(1080.f, 100.f);
    rt.anchor = {0.5f, 0};
    bottomBar.localPosition = {0, 50, 0};
    bottomBar.AddComponent<Image>();
    GameObject& overlay = engine.CreateObject("Overlay");
    overlay.AddComponent<Canvas>().wholeScreen = true;
    GameObject& banner = engine.CreateObject("Banner", &overlay);
    auto& brt = banner.AddComponent<RectTransform>(1080.f, 200.f);
    brt.anchor = {0.5f, 0};
    banner.localPosition = {0, 100, 0};
    banner.AddComponent<Image>();
    int downs = 0;
    GameObject& ground = engine.CreateObject("Ground");
    ground.localPosition = {0, -9.6f, 0};  // the bottom edge of the view
    ground.AddComponent<BoxCollider>(Vec2{20, 2});
    ground.AddComponent<Touched>().downs = &downs;
    engine.step(1.0 / 60);

    const Vec2 before = canvasSize(engine.world());
    EXPECT_EQ(before.y, 1920);
    EXPECT_EQ(bottomBar.GetComponent<RectTransform>()->canvasRect().center.y, 1870);

    engine.application().setBottomStrip([](int, int) { return 200; });
    EXPECT_EQ(engine.application().gameHeight(), 1720);
    const Vec2 game2 = canvasSize(engine.world());
    EXPECT_EQ(game2.y, 1920) << "the shorter screen keeps the canvas height and grows wider";
    EXPECT_NEAR(game2.x, 1080.f * 1920 / 1720, 1);
    const Vec2 whole = wholeScreenSize(engine.world());
    EXPECT_NEAR(whole.y - game2.y, 200 * game2.x / 1080, 1) << "the strip in the same canvas pixels";
    // The game's bottom bar ends where the strip begins; the banner sits in the strip.
    const Rect bar = bottomBar.GetComponent<RectTransform>()->canvasRect();
    EXPECT_NEAR(bar.center.y + bar.size.y / 2, game2.y, 0.5f);
    const Rect strip = banner.GetComponent<RectTransform>()->canvasRect();
    EXPECT_NEAR(strip.center.y + strip.size.y / 2, whole.y, 0.5f);
    EXPECT_GT(strip.center.y, game2.y);

    // Drawn last, marked to reach past the game's part; the game's items are cut at its edge.
    const DrawList list = buildDrawList(engine.world(), engine.sprites());
    ASSERT_GE(list.items.size(), 2u);
    EXPECT_TRUE(list.items.back().wholeScreen);
    EXPECT_FALSE(list.items.front().wholeScreen);
    EXPECT_EQ(list.wholeScreen.y, whole.y);

    // A touch in the strip reaches the banner's canvas, never the world under the view's edge.
    engine.input().push({InputEvent::Type::Press, {540, whole.y - 5}});
    engine.step(1.0 / 60);
    engine.input().push({InputEvent::Type::Release, {540, whole.y - 5}});
    engine.step(1.0 / 60);
    banner.SetActive(false);
    engine.input().push({InputEvent::Type::Press, {540, whole.y - 5}});
    engine.step(1.0 / 60);
    engine.input().push({InputEvent::Type::Release, {540, whole.y - 5}});
    engine.step(1.0 / 60);
    EXPECT_EQ(downs, 0);
    engine.input().push({InputEvent::Type::Press, {20, game2.y - 5}});  // beside the bar
    engine.step(1.0 / 60);
    EXPECT_EQ(downs, 1) << "just above the strip the world is touched";
}

}  // namespace
}  // namespace lg
