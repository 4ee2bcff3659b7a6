// Touches: UI buttons first, then world objects with colliders; press, release, click, enter, exit.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/runtime/Engine.h"
#include "engine/render/Canvas.h"
#include "engine/render/SpriteRenderer.h"

namespace lg {
namespace {

// Plays touches into a small running scene and checks who is told about them and in what order.
// Each event goes in as a canvas position, one frame is stepped, and the outcome is read from the
// shared log of world callbacks, from a button's flag or from the input's own touch state. The
// scene holds two touchable world objects left and right of the middle; tests that need UI put a
// button on the canvas themselves.
constexpr double kFrame = 1.0 / 60.0;

// The log pointer has to be set before the first touch, since note() writes through it unchecked.
// An entry reads like "Left.Down", so one list shows the order across objects.
struct Touchable : Behaviour {
    LG_COMPONENT(Touchable)
    std::vector<std::string>* log = nullptr;
    void note(const char* what) { log->push_back(gameObject().name + "." + what); }
    void OnMouseDown() override { note("Down"); }
    void OnMouseUp() override { note("Up"); }
    void OnMouseUpAsButton() override { note("Click"); }
    void OnMouseEnter() override { note("Enter"); }
    void OnMouseExit() override { note("Exit"); }
};

class InputTest : public ::testing::Test {
protected:
    std::vector<std::string> log;  // outlives the engine
    Engine engine{EngineConfig{}};
    GameObject* canvas = nullptr;

    void SetUp() override {
        GameObject& cam = engine.CreateObject("Camera");
        cam.AddComponent<Camera>().orthographicSize = 9.6f;  // 100 canvas pixels per world unit
        canvas = &engine.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        for (auto [name, x] : {std::pair{"Left", -2.f}, std::pair{"Right", 2.f}}) {
            GameObject& o = engine.CreateObject(name);
            o.localPosition = {x, 0, 0};
            o.AddComponent<BoxCollider>(Vec2{1, 1});
            o.AddComponent<Touchable>().log = &log;
        }
    }
    void press(Vec2 p) { send(InputEvent::Type::Press, p); }
    void move(Vec2 p) { send(InputEvent::Type::Move, p); }
    void release(Vec2 p) { send(InputEvent::Type::Release, p); }
    // Every event gets a frame of its own, so the log and the touch state read after the call
    // belong to that event.
    void send(InputEvent::Type type, Vec2 p) {
        engine.input().push({type, p});
        engine.step(kFrame);
    }
    // The offset counts y upwards from the canvas middle while canvas positions count it
    // downwards: {0, 500} puts the centre at 960 - 500 = 460. A click writes through the pointer,
    // so the flag must outlive the presses.
    GameObject& button(const char* name, Vec2 centreFromMiddle, bool* clicked) {
        GameObject& b = engine.CreateObject(name, canvas);
        b.localPosition = {centreFromMiddle.x, centreFromMiddle.y, 0};
        b.AddComponent<RectTransform>(200.f, 100.f);
        b.AddComponent<Image>();
        b.AddComponent<Button>().onClick = [clicked] { *clicked = true; };
        return b;
    }
};

// World (-2, 0) is canvas (340, 960); (2, 0) is (740, 960).
constexpr Vec2 kLeft{340, 960}, kRight{740, 960}, kEmpty{540, 300};

TEST_F(InputTest, TapOnAWorldObjectIsPressReleaseAndClick) {
    press(kLeft);
    release(kLeft);
    EXPECT_EQ(log, (std::vector<std::string>{"Left.Enter", "Left.Down", "Left.Up", "Left.Click", "Left.Exit"}));
}

TEST_F(InputTest, ReleaseElsewhereIsNoClickAndHoverFollowsTheFinger) {
    press(kLeft);
    move(kEmpty);
    move(kRight);
    release(kRight);
    // The release lands on Right, yet Up goes to Left, where the press began, and no Click
    // follows. Right gets just the Enter and Exit of the finger passing over it.
    EXPECT_EQ(log, (std::vector<std::string>{"Left.Enter", "Left.Down", "Left.Exit", "Right.Enter", "Left.Up", "Right.Exit"}));
}

TEST_F(InputTest, TouchPhasesAndPositionAreReportedForTheFrame) {
    press(kEmpty);
    ASSERT_TRUE(engine.input().touch());
    EXPECT_EQ(engine.input().touch()->phase, TouchPhase::Began);
    engine.step(kFrame);
    // A frame with no event keeps the touch but changes Began to Stationary; after Ended the next
    // frame has no touch at all.
    EXPECT_EQ(engine.input().touch()->phase, TouchPhase::Stationary);
    move(kLeft);
    EXPECT_EQ(engine.input().touch()->phase, TouchPhase::Moved);
    EXPECT_EQ(engine.input().touch()->position, kLeft);
    release(kLeft);
    EXPECT_EQ(engine.input().touch()->phase, TouchPhase::Ended);
    engine.step(kFrame);
    EXPECT_FALSE(engine.input().touch());
}

TEST_F(InputTest, UiTakesTheTouchBeforeTheWorld) {
    bool clicked = false;
    button("Over", {-200, 0}, &clicked);  // covers canvas (240..440, 910..1010): over Left
    press(kLeft);
    EXPECT_TRUE(engine.input().isPointerOverUI());
    release(kLeft);
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(log.empty()) << "the world under the button gets nothing";
    press(kRight);
    EXPECT_FALSE(engine.input().isPointerOverUI());
}

TEST_F(InputTest, ButtonClicksOnlyWhenPressableAndReleasedOnIt) {
    bool clicked = false;
    GameObject& b = button("Play", {0, 500}, &clicked);  // canvas centre (540, 460)
    press({540, 460});
    release({900, 1700});
    EXPECT_FALSE(clicked) << "released elsewhere";
    b.GetComponent<Button>()->interactable = false;
    press({540, 460});
    release({540, 460});
    EXPECT_FALSE(clicked) << "not pressable";
    b.GetComponent<Button>()->interactable = true;
    // Off the centre but inside the button, which spans x 440..640 and y 410..510.
    press({600, 480});
    release({600, 480});
    EXPECT_TRUE(clicked);
}

TEST_F(InputTest, TouchOnAChildWithoutItsOwnButtonPressesTheParentButton) {
    bool clicked = false;
    GameObject& b = button("Shop", {0, -500}, &clicked);  // canvas centre (540, 1460)
    GameObject& icon = engine.CreateObject("Icon", &b);
    icon.AddComponent<RectTransform>(50.f, 50.f);
    icon.AddComponent<Image>();
    // The icon covers 515..565 by 1435..1485, so this press lands on it, and the click still
    // arrives at the button above it in the tree.
    press({540, 1460});
    release({540, 1460});
    EXPECT_TRUE(clicked);
}

TEST_F(InputTest, BackKeyIsSeenForOneFrame) {
    send(InputEvent::Type::Back, {});
    EXPECT_TRUE(engine.input().backKeyDown());
    engine.step(kFrame);
    EXPECT_FALSE(engine.input().backKeyDown());
}

TEST_F(InputTest, RemovedObjectUnderTheFingerIsForgotten) {
    press(kLeft);
    engine.Destroy(engine.Find("Left"));
    // This frame's end completes the removal, so the release finds no object to give Up, Click or
    // Exit.
    engine.step(kFrame);
    release(kLeft);
    EXPECT_EQ(log, (std::vector<std::string>{"Left.Enter", "Left.Down"}));
}

}  // namespace
}  // namespace lg
