// The path, the curve, the walking character and the dragging camera, on small worlds of their own.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "map/MapCamera.h"
#include "map/Path.h"
#include "map/SplineCurve.h"
#include "map/WaypointsMover.h"

namespace lg {
namespace {

constexpr double kFrame = 1.0 / 60.0;

float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A zigzag of five waypoints, 2 units apart upwards, and a walker on it.
class WalkWorld {
public:
    Engine engine{EngineConfig{}};
    Path* path = nullptr;
    WaypointsMover* mover = nullptr;
    std::vector<Vec2> points{{0, 0}, {1.5f, 2}, {-1.5f, 4}, {1.5f, 6}, {0, 8}};

    void makePath(bool curved) {
        GameObject& p = engine.CreateObject("Path");
        path = &p.AddComponent<Path>();
        path->IsCurved = curved;
        for (std::size_t i = 0; i < points.size(); ++i) {
            GameObject& w = engine.CreateObject("Waypoint" + std::to_string(i), &p);
            w.localPosition = {points[i].x, points[i].y, 0};
            path->Waypoints.push_back(&w);
        }
        mover = &engine.CreateObject("Character").AddComponent<WaypointsMover>();
        mover->path = path;
        mover->Speed = 6;
        engine.step(kFrame);
    }
    [[nodiscard]] Vec2 at() const {
        const Vec3 p = mover->gameObject().position();
        return {p.x, p.y};
    }
    // Walks and records where the character stands after every frame.
    std::vector<Vec2> walk(int from, int to, int& finished) {
        mover->Move(path->Waypoints[from], path->Waypoints[to], [&finished] { ++finished; });
        std::vector<Vec2> trail{at()};
        for (int i = 0; i < 6000 && mover->isRunning(); ++i) {
            engine.step(kFrame);
            trail.push_back(at());
        }
        return trail;
    }
    // The frame at which the walk came closest to a waypoint, and how close.
    static std::pair<std::size_t, float> closest(const std::vector<Vec2>& trail, Vec2 point) {
        std::pair<std::size_t, float> best{0, 1e9f};
        for (std::size_t i = 0; i < trail.size(); ++i)
            if (distance(trail[i], point) < best.second) best = {i, distance(trail[i], point)};
        return best;
    }
};

class WalkTest : public ::testing::Test, public WalkWorld {};

TEST(WalkerTest, WalksPassEveryWaypointBetweenInOrderAndEndOnTheDestinationOnce) {
    struct Case {
        bool curved;
        int from, to;
    };
    for (const Case c : {Case{false, 0, 4}, Case{false, 4, 0}, Case{true, 0, 4}, Case{true, 4, 1}, Case{true, 1, 2}}) {
        SCOPED_TRACE(std::string(c.curved ? "curved " : "straight ") + std::to_string(c.from) + " to " + std::to_string(c.to));
        WalkWorld world;
        world.makePath(c.curved);
        const auto& points = world.points;
        int finished = 0;
        const auto trail = world.walk(c.from, c.to, finished);
        EXPECT_FALSE(world.mover->isRunning());
        EXPECT_EQ(finished, 1) << "the finished action runs exactly once";
        EXPECT_LT(distance(trail.back(), points[static_cast<std::size_t>(c.to)]), 1e-4f) << "ends on the destination";
        // Every waypoint between is passed (a curve goes through them), in the walk's order.
        const int step = c.to > c.from ? 1 : -1;
        std::size_t previousFrame = 0;
        for (int k = c.from + step; k != c.to + step; k += step) {
            const auto [frame, gap] = WalkWorld::closest(trail, points[static_cast<std::size_t>(k)]);
            EXPECT_LT(gap, 6 * kFrame + 1e-3) << "waypoint " << k;
            EXPECT_GT(frame, previousFrame) << "waypoint " << k << " reached after the one before";
            previousFrame = frame;
        }
        // Nothing runs after the end: a later frame leaves the character where it stopped.
        world.engine.step(kFrame);
        EXPECT_EQ(finished, 1);
        EXPECT_LT(distance(world.at(), trail.back()), 1e-6f);
    }
}

// Every walk goes at Speed, however long: n units take n / Speed seconds, give or take the frame
// the walk turns at each waypoint.
TEST(WalkerTest, AWalkOfNUnitsTakesNOverSpeedSeconds) {
    struct Case {
        bool curved;
        int from, to;
    };
    for (const Case c : {Case{false, 0, 1}, Case{false, 0, 19}, Case{true, 3, 4}, Case{true, 0, 19}, Case{true, 19, 2}}) {
        SCOPED_TRACE(std::string(c.curved ? "curved " : "straight ") + std::to_string(c.from) + " to " + std::to_string(c.to));
        WalkWorld world;
        world.points.clear();
        for (int i = 0; i < 20; ++i) world.points.push_back({i % 2 == 0 ? 0.f : 1.5f, 2.f * static_cast<float>(i)});  // 2.5 units apart
        world.makePath(c.curved);
        int finished = 0;
        const auto trail = world.walk(c.from, c.to, finished);
        ASSERT_EQ(finished, 1);
        const int waypoints = std::abs(c.to - c.from);
        const double units = 2.5 * waypoints, took = static_cast<double>(trail.size() - 1) * kFrame;
        EXPECT_GE(took, units / 6 - kFrame) << "seconds for " << units << " units";
        EXPECT_LE(took, units / 6 + (waypoints + 1) * kFrame) << "seconds for " << units << " units";
    }
}

TEST_F(WalkTest, AWalkToTheWaypointItStandsOnFinishesInTheSameCall) {
    makePath(true);
    int finished = 0;
    mover->Move(path->Waypoints[2], path->Waypoints[2], [&finished] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(mover->isRunning());
    EXPECT_LT(distance(at(), points[2]), 1e-6f);
}

TEST_F(WalkTest, AMoveAskedForDuringAWalkIsIgnored) {
    makePath(false);
    int first = 0, second = 0;
    mover->Move(path->Waypoints[0], path->Waypoints[3], [&first] { ++first; });
    engine.step(kFrame);
    mover->Move(path->Waypoints[1], path->Waypoints[0], [&second] { ++second; });
    for (int i = 0; i < 600 && mover->isRunning(); ++i) engine.step(kFrame);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_LT(distance(at(), points[3]), 1e-6f) << "the first walk goes on to its end";
}

TEST(SplineTest, TheCurvePassesItsInnerPointsAndTheEndsRepeatTheirWaypoint) {
    const Vec2 a{0, 0}, b{1, 2}, c{3, 1}, d{4, 4};
    EXPECT_LT(distance(SplineCurve::GetPoint(a, b, c, d, 0), b), 1e-6f);
    EXPECT_LT(distance(SplineCurve::GetPoint(a, b, c, d, 1), c), 1e-6f);
    // A straight, evenly spaced line stays a line walked at an even pace.
    EXPECT_LT(distance(SplineCurve::GetPoint({0, 0}, {1, 0}, {2, 0}, {3, 0}, 0.25f), {1.25f, 0}), 1e-6f);

    Engine engine{EngineConfig{}};
    GameObject& p = engine.CreateObject("Path");
    auto& path = p.AddComponent<Path>();
    for (int i = 0; i < 5; ++i) path.Waypoints.push_back(&engine.CreateObject("W", &p));
    struct Case {
        int base;
        bool forward;
        std::array<int, 4> indexes;
    };
    for (const Case& k : {Case{0, true, {0, 0, 1, 2}}, Case{2, true, {1, 2, 3, 4}}, Case{3, true, {2, 3, 4, 4}},
                          Case{4, false, {4, 4, 3, 2}}, Case{1, false, {2, 1, 0, 0}}})
        EXPECT_EQ(path.GetSplinePointIndexes(k.base, k.forward), k.indexes) << k.base << (k.forward ? " forward" : " backward");
}

// The camera over bounds 10 wide and 40 tall; its view is 5.625 x 10 on the reference screen.
class CameraTest : public ::testing::Test {
protected:
    Engine engine{EngineConfig{}};
    MapCamera* mapCamera = nullptr;
    bool clicked = false;

    void SetUp() override {
        GameObject& o = engine.CreateObject("Main Camera");
        o.localPosition = {0, 0, -10};
        auto& camera = o.AddComponent<Camera>();
        camera.orthographicSize = 5;
        mapCamera = &o.AddComponent<MapCamera>();
        mapCamera->camera = &camera;
        mapCamera->Bounds = {{0, 10}, {10, 40}};  // x -5..5, y -10..30
        GameObject& ui = engine.CreateObject("Canvas");
        ui.AddComponent<Canvas>();
        GameObject& button = engine.CreateObject("Shop", &ui);
        button.localPosition = {0, 800, 0};  // near the top of the screen
        button.AddComponent<RectTransform>(300.f, 200.f);
        button.AddComponent<Image>();
        button.AddComponent<Button>().onClick = [this] { clicked = true; };
        engine.step(kFrame);
    }
    [[nodiscard]] Vec2 position() const {
        const Vec3 p = mapCamera->gameObject().position();
        return {p.x, p.y};
    }
    void drag(Vec2 from, Vec2 to) {
        engine.input().push({InputEvent::Type::Press, from});
        engine.step(kFrame);
        for (int i = 1; i <= 10; ++i) {
            engine.input().push({InputEvent::Type::Move, from + (to - from) * (static_cast<float>(i) / 10)});
            engine.step(kFrame);
        }
        engine.input().push({InputEvent::Type::Release, to});
        engine.step(kFrame);
    }
};

TEST_F(CameraTest, PositionsAreClampedSoTheViewStaysInsideTheBounds) {
    const float halfW = 5.625f / 2, halfH = 5;
    struct Case {
        Vec2 asked, expected;
    };
    for (const Case& c : {Case{{0, 10}, {0, 10}}, Case{{-9, 10}, {-5 + halfW, 10}}, Case{{9, 10}, {5 - halfW, 10}},
                          Case{{0, -30}, {0, -10 + halfH}}, Case{{0, 99}, {0, 30 - halfH}}, Case{{-9, -99}, {-5 + halfW, -10 + halfH}}}) {
        mapCamera->SetPosition(c.asked);
        EXPECT_LT(distance(position(), c.expected), 1e-5f) << c.asked.x << "," << c.asked.y;
    }
    // A view wider than the bounds (a tablet, a window on its side): the upper limit wins, the
    // view's right edge on the bounds' whatever is asked, while the other way still follows and
    // clamps.
    mapCamera->Bounds = {{1, 10}, {4, 40}};  // x -1..3, y -10..30
    for (const Case& c : {Case{{-1, 12}, {3 - halfW, 12}}, Case{{9, 12}, {3 - halfW, 12}}, Case{{-9, 99}, {3 - halfW, 30 - halfH}}}) {
        mapCamera->SetPosition(c.asked);
        EXPECT_LT(distance(position(), c.expected), 1e-5f) << c.asked.x << "," << c.asked.y;
    }
    mapCamera->Bounds = {{0, 0}, {4, 6}};  // smaller both ways: the upper limits, x 2 and y 3
    for (const Vec2 asked : {Vec2{-1, 1}, Vec2{9, -9}}) {
        mapCamera->SetPosition(asked);
        EXPECT_LT(distance(position(), {2 - halfW, 3 - halfH}), 1e-5f) << asked.x << "," << asked.y;
    }
}

TEST_F(CameraTest, TheMapFollowsOneFingerButNotADragThatStartsOnAButton) {
    mapCamera->SetPosition({0, 10});
    // The finger goes up the screen by 400 canvas pixels (2.083 units at 192 pixels a unit): the
    // map goes up with it, so the camera looks further down.
    drag({540, 1400}, {540, 1000});
    EXPECT_LT(distance(position(), {0, 10 - 400.f / 192}), 1e-3f);
    EXPECT_TRUE(mapCamera->dragged());
    drag({540, 160}, {540, 1400});  // starts on the shop button
    EXPECT_LT(distance(position(), {0, 10 - 400.f / 192}), 1e-3f);
    EXPECT_FALSE(clicked) << "the finger left the button";
    for (int i = 0; i < 3; ++i) drag({100, 100}, {100, 1900});  // long drags down stop at the top of the bounds
    EXPECT_LT(distance(position(), {0, 30 - 5}), 1e-4f);
}

}  // namespace
}  // namespace lg
