// The level map as the player meets it: locks and stars from the store, the character on the
// highest unlocked level, touches that walk and start a level, and the refusals the map logs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <memory>

#include "app/GameManager.h"
#include "board/GameController.h"
#include "board/WordLists.h"
#include "board/WordListsAhead.h"
#include "engine/core/GameObject.h"
#include "engine/headless/ScriptDriver.h"
#include "engine/io/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Store.h"
#include "map/LevelsMap.h"
#include "map/MapCamera.h"
#include "map/MapLayout.h"
#include "map/MapLevel.h"
#include "map/MapNote.h"
#include "map/WaypointsMover.h"
#include "tests/support/GameFixture.h"

namespace lg {
namespace {

class MapSceneTest : public test::GameFixture {
protected:
    Store& prefs() { return engine->prefs(); }
    LevelsMap& map() {
        EXPECT_NE(LevelsMap::_instance(), nullptr);
        return *LevelsMap::_instance();
    }
    MapLevel& node(int number) {
        MapLevel* n = map().GetLevel(number);
        EXPECT_NE(n, nullptr) << number;
        return *n;
    }
    void openMap() {
        start();
        engine->scenes().LoadScene("MapMenu");
        frames(2);
    }
    void setStars(std::initializer_list<int> stars) {
        int level = 0;
        for (int s : stars) prefs().SetInt(KeyValueMapProgressManager::key(++level), s);
    }
    [[nodiscard]] Vec2 characterAt() {
        const Vec3 p = map().WaypointsMover->gameObject().position();
        return {p.x, p.y};
    }
    [[nodiscard]] static Vec2 pivotOf(const MapLevel& n) {
        const Vec3 p = n.PathPivot->position();
        return {p.x, p.y};
    }
    // Brings a node into view, then presses and releases a finger on it.
    void tapNode(int number, bool release = true) {
        const Vec2 at = pivotOf(node(number));
        map().MapCamera->SetPosition(at);
        const Vec2 screen = engine->mainCamera()->WorldToScreenPoint(at);
        engine->input().push({InputEvent::Type::Press, screen});
        frames(1);
        if (!release) return;
        engine->input().push({InputEvent::Type::Release, screen});
        frames(1);
    }
    // Until the walk ends (its arrival may load the level at once, taking the map away).
    void runUntilWalked() {
        for (int i = 0; i < 1200 && LevelsMap::_instance() && map().WaypointsMover->isRunning(); ++i) frames(1);
    }
    void waitForScene(const std::string& name) {
        for (int i = 0; i < 300 && engine->scenes().activeSceneName() != name; ++i) frames(1);
        EXPECT_EQ(engine->scenes().activeSceneName(), name);
    }
};

TEST_F(MapSceneTest, LocksAndStarsComeFromTheStoreAndTheCharacterStandsOnTheHighestUnlockedLevel) {
    openMap();
    ASSERT_EQ(map().GetMapLevels().size(), static_cast<std::size_t>(levelsOnTheMap(*engine))) << "a node for every level of the layout";
    ASSERT_GE(map().GetMapLevels().size(), 2u);
    for (MapLevel* n : map().GetMapLevels()) {
        EXPECT_EQ(n->gameObject().name, "Level" + std::to_string(n->Number));
        EXPECT_EQ(n->IsLocked, n->Number > 1) << "nothing stored: only level 1 is open";
        EXPECT_EQ(n->Lock->activeSelf(), n->IsLocked);
    }
    EXPECT_EQ(map().CharacterLevel, &node(1));
    EXPECT_LT(std::hypot(characterAt().x - pivotOf(node(1)).x, characterAt().y - pivotOf(node(1)).y), 1e-5f);

    // Stars 3, 2, 1 and then a 0 on level 4: levels 1 to 4 open, 5 locked (its previous has no star).
    engine->scenes().LoadScene("Menu");
    frames(2);
    setStars({3, 2, 1, 0});
    openMap();
    for (int number : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE("level " + std::to_string(number));
        MapLevel& n = node(number);
        EXPECT_EQ(n.IsLocked, number > 4);
        EXPECT_EQ(n.Lock->activeSelf(), number > 4);
        const int stars = number <= 3 ? 4 - number : 0;
        EXPECT_EQ(n.StarsCount, stars);
        EXPECT_EQ(n.Star1->activeSelf(), stars > 0);
        EXPECT_EQ(n.Star2->activeSelf(), stars > 1);
        EXPECT_EQ(n.Star3->activeSelf(), stars > 2);
        EXPECT_TRUE(n.StarsHoster->activeSelf()) << "the layout asks for separated stars";
        EXPECT_FALSE(n.SolidStarsHoster->activeSelf());
        const GameObject* solid[4] = {n.SolidStars0, n.SolidStars1, n.SolidStars2, n.SolidStars3};
        for (int k = 0; k < 4; ++k) EXPECT_EQ(solid[k]->activeSelf(), k == stars) << "solid picture " << k;
    }
    EXPECT_EQ(map().CharacterLevel->Number, 4);
    // The camera is on the character, within its bounds.
    const Vec3 camera = map().MapCamera->gameObject().position();
    const Vec2 clamped = map().MapCamera->clamped(characterAt());
    EXPECT_FLOAT_EQ(camera.x, clamped.x);
    EXPECT_FLOAT_EQ(camera.y, clamped.y);
}

TEST_F(MapSceneTest, TouchingAnUnlockedLevelWalksThereAndStartsItWhileOtherTouchesWait) {
    start();
    setStars({1, 1, 1, 1, 1});  // the character stands on level 6
    openMap();
    ASSERT_EQ(map().CharacterLevel->Number, 6);
    int selected = 0, reached = 0;
    const int s = LevelsMap::LevelSelected().subscribe([&](LevelsMap&, const LevelReachedEventArgs& e) { selected = e.Number; });
    const int r = LevelsMap::LevelReached().subscribe([&](LevelsMap&, const LevelReachedEventArgs& e) { reached = e.Number; });

    // A press shrinks the node, a release on it restores it and chooses the level.
    const Vec3 scale = node(2).gameObject().localScale;
    tapNode(2, false);
    EXPECT_FLOAT_EQ(node(2).gameObject().localScale.x, scale.x * 0.95f);
    const Vec2 screen = engine->mainCamera()->WorldToScreenPoint(pivotOf(node(2)));
    engine->input().push({InputEvent::Type::Release, screen});
    frames(1);
    EXPECT_FLOAT_EQ(node(2).gameObject().localScale.x, scale.x);
    EXPECT_EQ(selected, 2);
    EXPECT_TRUE(map().WaypointsMover->isRunning()) << "walking back from 6 to 2";

    // Mid-walk a touch on another level starts no second walk.
    frames(10);
    tapNode(5);
    EXPECT_EQ(selected, 5) << "the touch is still reported";
    runUntilWalked();
    EXPECT_EQ(reached, 2) << "the first walk's arrival starts its level";
    EXPECT_EQ(GameController::levelNumber(), 2);
    waitForScene("Game");
    LevelsMap::LevelSelected().unsubscribe(s);
    LevelsMap::LevelReached().unsubscribe(r);
}

TEST_F(MapSceneTest, TheBackKeyDuringAWalkLeavesForTheMenuAndTheArrivalStartsNothing) {
    start();
    setStars({1, 1, 1, 1, 1});
    openMap();
    tapNode(5);  // one step back along the path: it ends while the map fades out
    ASSERT_TRUE(map().WaypointsMover->isRunning());
    engine->input().push({InputEvent::Type::Back, {}});
    frames(240);
    EXPECT_EQ(engine->scenes().activeSceneName(), "Menu");
}

// The map loads the chosen level at once, with no fade: its start panel takes the first tap.
TEST_F(MapSceneTest, TheArrivalLoadsTheLevelWithoutAFadeAndItsPlayButtonAnswersAtOnce) {
    writeLevel(2, "MODE 0\nSIZE 5/5\nLIMIT 0/20\nSTARS 100/200/300\nTARGET 100/1\nWORDS ABCDEFGHIJKLMNOPQRSTUVWXY\n");
    start();
    setStars({1});
    openMap();
    tapNode(2);
    runUntilWalked();
    frames(2);  // the load at the end of the arrival's frame, then the board's start-up
    ASSERT_EQ(engine->scenes().activeSceneName(), "Game");
    const GameManager* manager = GameManager::instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->faderObj->activeSelf()) << "no fader over the level";
    EXPECT_EQ(manager->faderImg->color.a, 0.f);
    GameObject* play = engine->Find("PlayMenuPlayPanel");
    ASSERT_NE(play, nullptr);
    const Vec2 at = touchPoint(*engine, *play);
    engine->input().push({InputEvent::Type::Press, at});
    frames(1);
    engine->input().push({InputEvent::Type::Release, at});
    frames(1);
    EXPECT_FALSE(engine->Find("menuPlayPanel")) << "the first tap plays";
}

// The squirrel walks at the map's speed however far it goes: from level 31 to the next stump in
// about half a second, then from 30 back to 2 in the trail's length over the speed, the camera
// keeping it in view all the way.
TEST_F(MapSceneTest, WalksGoAtTheMapsSpeedWithTheSquirrelInView) {
    start();
    for (int level = 1; level <= 30; ++level) prefs().SetInt(KeyValueMapProgressManager::key(level), 1);
    openMap();
    ASSERT_EQ(map().CharacterLevel->Number, 31);
    for (MapLevel* n : map().GetMapLevels()) n->SceneName.clear();  // the arrival starts no level
    const WaypointsMover& walker = *map().WaypointsMover;
    const Vec2 view = engine->mainCamera()->viewSize();
    // Walks from the level the character stands on; the seconds it took and the trail's length.
    const auto walkTo = [&](int level, int& outOfView) {
        float units = 0;
        const int a = std::min(map().CharacterLevel->Number, level), b = std::max(map().CharacterLevel->Number, level);
        for (int n = a; n < b; ++n) {
            const Vec2 p = pivotOf(node(n)), q = pivotOf(node(n + 1));
            units += std::hypot(q.x - p.x, q.y - p.y);
        }
        tapNode(level);  // brings the level into view; the camera then closes in on the squirrel
        EXPECT_TRUE(walker.isRunning());
        int frame = 1;  // the release's frame walked the first step
        for (; frame < 3000 && walker.isRunning(); ++frame) {
            frames(1);
            const Vec3 cam = map().MapCamera->gameObject().position();
            const Vec2 at = characterAt();
            if (frame > 20 && (std::fabs(at.x - cam.x) > view.x / 2 || std::fabs(at.y - cam.y) > view.y / 2)) ++outOfView;
        }
        EXPECT_EQ(map().CharacterLevel->Number, level);
        return std::pair{frame / 60.0, units};
    };
    int outOfView = 0;
    const auto [shortSeconds, shortUnits] = walkTo(30, outOfView);
    EXPECT_NEAR(shortSeconds, 0.5, 0.1) << "to the next stump";
    EXPECT_NEAR(shortSeconds, shortUnits / walker.Speed, 2 / 60.0);
    const auto [longSeconds, longUnits] = walkTo(2, outOfView);
    // The frame the curve turns at each of the 28 waypoints it reaches is not walked.
    EXPECT_GE(longSeconds, longUnits / walker.Speed - 1 / 60.0) << longUnits << " units";
    EXPECT_LE(longSeconds, longUnits / walker.Speed + 30 / 60.0) << longUnits << " units";
    EXPECT_EQ(outOfView, 0) << "frames with the squirrel off screen";
}

// On a screen wider than the map (a desktop window, a tablet on its side) the camera stands at
// the bounds' upper limit, its view's right edge on theirs, and the grove's ground fills the whole
// view: the map's picture, and its side picture beside it as far as the view reaches, also once
// the window is made wider.
TEST_F(MapSceneTest, AViewWiderThanTheMapStandsAtTheUpperLimitOverGroundAllTheWay) {
    struct Screen {
        int width, height;
    };
    for (const Screen screen : {Screen{1920, 1080}, Screen{2048, 1536}, Screen{1080, 1920}, Screen{1536, 2048}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        start();
        engine->application().setScreenSize(screen.width, screen.height);
        engine->scenes().LoadScene("MapMenu");
        frames(2);
        const Rect bounds = map().MapCamera->Bounds;
        const float right = bounds.center.x + bounds.size.x / 2, top = bounds.center.y + bounds.size.y / 2;
        // Whether every point of the view lies on a picture of the ground.
        const auto coveredByGround = [&] {
            std::vector<Rect> ground;
            std::function<void(GameObject&)> visit = [&](GameObject& o) {
                if (const auto* r = o.GetComponent<SpriteRenderer>(); r && r->visible()) ground.push_back(r->bounds());
                for (std::size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i));
            };
            visit(*engine->Find("Background"));
            const Vec2 view = engine->mainCamera()->viewSize();
            const Vec3 c = engine->mainCamera()->gameObject().position();
            int bare = 0;
            for (int i = 0; i <= 40; ++i)
                for (int j = 0; j <= 20; ++j) {
                    const Vec2 p{c.x - view.x / 2 + view.x * static_cast<float>(i) / 40, c.y - view.y / 2 + view.y * static_cast<float>(j) / 20};
                    bare += std::none_of(ground.begin(), ground.end(), [&](const Rect& g) { return g.contains(p); });
                }
            return bare;
        };
        const Vec2 view = engine->mainCamera()->viewSize();
        const float x = engine->mainCamera()->gameObject().position().x;
        if (view.x > bounds.size.x) EXPECT_NEAR(x, right - view.x / 2, 1e-4f) << "the upper limit";
        else EXPECT_LE(x + view.x / 2, right + 1e-4f) << "inside the bounds";
        EXPECT_LE(engine->mainCamera()->gameObject().position().y + view.y / 2, top + 1e-4f);
        EXPECT_EQ(coveredByGround(), 0) << "points of the view with no ground";

        engine->application().setScreenSize(2560, 1080);  // the window made wider
        frames(1);
        EXPECT_EQ(coveredByGround(), 0) << "points of the wider view with no ground";
        stop();
    }
}

TEST_F(MapSceneTest, LockedLevelsAndDragsChooseNothing) {
    openMap();
    int selected = 0;
    const int s = LevelsMap::LevelSelected().subscribe([&](LevelsMap&, const LevelReachedEventArgs& e) { selected = e.Number; });
    const Vec3 lockRest = node(3).Lock->localPosition;
    tapNode(3);
    EXPECT_TRUE(log->contains("Can't go to locked level number 3."));
    EXPECT_EQ(selected, 0) << "a locked level raises no selection";
    EXPECT_FALSE(map().WaypointsMover->isRunning());

    // The player is told why: the lock shakes and the map names the level to win, for about 1.5 s.
    ASSERT_NE(map().Note, nullptr);
    EXPECT_EQ(map().Note->line(), "Win level 2 first");
    float swing = 0;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        swing = std::max(swing, std::fabs(node(3).Lock->localPosition.x - lockRest.x));
    }
    EXPECT_GT(swing, 0.03f) << "the lock shakes";
    EXPECT_FLOAT_EQ(node(3).Lock->localPosition.x, lockRest.x) << "and comes to rest where it was";
    EXPECT_EQ(map().Note->line(), "Win level 2 first") << "still readable after half a second";
    frames(60);
    EXPECT_FALSE(map().Note->showing()) << "gone after about 1.5 s";

    // With less motion the lock stays put and dims instead; the words are the same.
    prefs().SetInt("ReduceMotion", 1);
    tapNode(3);
    EXPECT_EQ(map().Note->line(), "Win level 2 first");
    float dimmest = 1;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        EXPECT_FLOAT_EQ(node(3).Lock->localPosition.x, lockRest.x);
        dimmest = std::min(dimmest, node(3).Lock->GetComponent<SpriteRenderer>()->color.a);
    }
    EXPECT_LT(dimmest, 0.6f);
    EXPECT_FLOAT_EQ(node(3).Lock->GetComponent<SpriteRenderer>()->color.a, 1.f);
    prefs().DeleteKey("ReduceMotion");

    // A finger that drags the map and lets go over an open node moved the map: no level starts.
    const Vec2 over = engine->mainCamera()->WorldToScreenPoint(pivotOf(node(1)));
    engine->input().push({InputEvent::Type::Press, over});
    frames(1);
    engine->input().push({InputEvent::Type::Move, over + Vec2{0, 200}});
    frames(1);
    engine->input().push({InputEvent::Type::Move, over});
    frames(1);
    engine->input().push({InputEvent::Type::Release, over});
    frames(30);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(engine->scenes().activeSceneName(), "MapMenu");
    LevelsMap::LevelSelected().unsubscribe(s);
}

// The level a completion opens has its moment on the map: a copy of its lock pops off (the lock
// itself goes at once), and the squirrel, put on the new level, hops. A completion that opens
// nothing new has none.
TEST_F(MapSceneTest, ALevelJustOpenedLosesItsLockWithAPopAndTheSquirrelHops) {
    start();
    setStars({3});                            // level 2 open, 3 locked
    LevelsMap::CompleteLevel(*engine, 2, 1);  // in the game scene, no map loaded: opens 3
    engine->scenes().LoadScene("MapMenu");
    frames(2);
    EXPECT_FALSE(node(3).IsLocked);
    EXPECT_FALSE(node(3).Lock->activeSelf()) << "the lock itself shows exactly while locked";
    EXPECT_EQ(map().CharacterLevel, &node(3));
    GameObject* opening = node(3).openingLock();
    ASSERT_NE(opening, nullptr);
    GameObject* squirrel = map().WaypointsMover->gameObject().child(0);
    const float restY = squirrel->localPosition.y;
    float largest = 0, highest = restY;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        if (node(3).openingLock()) largest = std::max(largest, opening->localScale.x / node(3).Lock->localScale.x);
        highest = std::max(highest, squirrel->localPosition.y);
    }
    EXPECT_GT(largest, 1.3f) << "the lock swells as it goes";
    EXPECT_EQ(node(3).openingLock(), nullptr) << "and is gone";
    EXPECT_GT(highest, restY + 0.1f) << "the squirrel hopped";
    EXPECT_FLOAT_EQ(squirrel->localPosition.y, restY) << "and stands again";

    // A better result on an open level opens nothing new; a completion while the map shows opens at once.
    LevelsMap::CompleteLevel(*engine, 2, 3);
    EXPECT_EQ(node(3).openingLock(), nullptr);
    LevelsMap::CompleteLevel(*engine, 3, 2);
    EXPECT_NE(node(4).openingLock(), nullptr);
}

TEST_F(MapSceneTest, MapCallsWorkWithAndWithoutALoadedMap) {
    openMap();
    // A completion while the map is shown refreshes it at once.
    LevelsMap::CompleteLevel(*engine, 1, 2);
    EXPECT_EQ(node(1).StarsCount, 2);
    EXPECT_FALSE(node(2).IsLocked);
    EXPECT_FALSE(node(2).Lock->activeSelf());

    // Teleporting raises the arrival unless quietly; an empty scene name starts nothing.
    int reached = 0;
    const int r = LevelsMap::LevelReached().subscribe([&](LevelsMap&, const LevelReachedEventArgs& e) { reached = e.Number; });
    node(2).SceneName.clear();
    GameController::levelNumber() = 9;
    map().TeleportToLevelInternal(2, false);
    EXPECT_EQ(reached, 2);
    EXPECT_EQ(map().CharacterLevel, &node(2));
    EXPECT_EQ(GameController::levelNumber(), 9) << "no scene, no hand-over";
    frames(60);
    EXPECT_EQ(engine->scenes().activeSceneName(), "MapMenu");
    map().TeleportToLevelInternal(3, true);
    EXPECT_TRUE(log->contains("Can't jump to locked level number 3."));
    LevelsMap::LevelReached().unsubscribe(r);

    // With confirmation on, a touch only reports the choice.
    map().IsConfirmationEnabled = true;
    tapNode(1);
    EXPECT_FALSE(map().WaypointsMover->isRunning());
    EXPECT_EQ(map().CharacterLevel, &node(2));
    map().IsConfirmationEnabled = false;

    // Clearing the progress of every node: only level 1 open again, the character back on it.
    LevelsMap::ClearAllProgress();
    EXPECT_FALSE(prefs().HasKey("Level.001.StarsCount"));
    EXPECT_TRUE(node(2).IsLocked);
    EXPECT_EQ(map().CharacterLevel, &node(1));
}

TEST_F(MapSceneTest, TheDevelopmentShortcutCompletesAllFiftyLevels) {
    openLevel(1, "MODE 0\nSIZE 5/5\nLIMIT 0/20\nSTARS 100/200/300\nTARGET 100/1\nWORDS ABCDEFGHIJKLMNOPQRSTUVWXY\n");
    ASSERT_NE(GameController::instance(), nullptr);
    GameController::instance()->completeLevels();
    for (int level = 1; level <= 50; ++level) {
        const int stars = prefs().GetInt(KeyValueMapProgressManager::key(level), 0);
        EXPECT_GE(stars, 1) << level;
        EXPECT_LE(stars, 3) << level;
    }
    EXPECT_FALSE(prefs().HasKey(KeyValueMapProgressManager::key(51)));
}

TEST_F(MapSceneTest, ABrokenLayoutIsReportedWithItsLineAndTheLevelsAreStillOffered) {
    std::ofstream(data / "Map/layout.txt", std::ios::binary) << "CAMERA 7\nBOUNDS 0 0 10 10\nWAYPOINT 0 0\nNODE 1 4\n";
    openMap();
    EXPECT_TRUE(log->contains("Map/layout.txt:4: NODE 1 stands on waypoint 4, but the path has only 1 waypoints before this line"));
    EXPECT_EQ(LevelsMap::_instance(), nullptr);
    GameObject* notice = engine->Find("NoticeText");
    ASSERT_NE(notice, nullptr);
    EXPECT_NE(notice->GetComponent<Label>()->text.find("Map/layout.txt, line 4"), std::string::npos);
    writeLevel(1, "MODE 0\nSIZE 5/5\nLIMIT 0/20\nSTARS 100/200/300\nTARGET 100/1\nWORDS ABCDEFGHIJKLMNOPQRSTUVWXY\n");
    engine->scenes().LoadScene("MapMenu");
    frames(2);
    ASSERT_NE(engine->Find("Level1"), nullptr) << "the levels as a grid instead";
}

TEST(LevelsMapTest, StarsAreKeptAtTheirBestAndLockedLevelsRefused) {
    SessionContext game;  // what the map keeps for a game, without the rest of one
    game.makeCurrent();
    test::TempDir save;
    EngineConfig config;
    config.saveDir = save.path().string();
    Engine engine(config);
    LogCapture log(engine.log());
    EXPECT_FALSE(LevelsMap::IsLevelLocked(engine, 1));
    EXPECT_TRUE(LevelsMap::IsLevelLocked(engine, 2));
    LevelsMap::CompleteLevel(engine, 3, 2);
    EXPECT_TRUE(log.contains("Can't complete locked level 3."));
    LevelsMap::CompleteLevel(engine, 1, 3);
    LevelsMap::CompleteLevel(engine, 1, 1);
    EXPECT_EQ(engine.prefs().GetInt("Level.001.StarsCount"), 3);
    EXPECT_FALSE(LevelsMap::IsLevelLocked(engine, 2));
    for (int bad : {0, 4}) {
        LevelsMap::CompleteLevel(engine, 2, bad);
        EXPECT_TRUE(log.contains("Can't complete level 2. Invalid stars count " + std::to_string(bad) + "."));
    }
    EXPECT_FALSE(engine.prefs().HasKey("Level.002.StarsCount"));
    LevelsMap::CompleteLevel(engine, 2);
    EXPECT_EQ(engine.prefs().GetInt("Level.002.StarsCount"), 1);
    EXPECT_EQ(KeyValueMapProgressManager::key(10), "Level.010.StarsCount");
    EXPECT_EQ(KeyValueMapProgressManager::key(1234), "Level.1234.StarsCount");
}

// The stars store can be replaced; the map then reads and writes only the new one.
TEST(LevelsMapTest, AnotherStarsStoreTakesOverEveryCall) {
    struct Memory : IMapProgressManager {
        std::map<int, int> stars;
        int LoadLevelStarsCount(int level) override { return stars.contains(level) ? stars[level] : 0; }
        void SaveLevelStarsCount(int level, int count) override { stars[level] = count; }
        void ClearLevelProgress(int level) override { stars.erase(level); }
    };
    SessionContext game;
    game.makeCurrent();
    test::TempDir save;
    EngineConfig config;
    config.saveDir = save.path().string();
    Engine engine(config);
    auto memory = std::make_unique<Memory>();
    Memory* m = memory.get();
    LevelsMap::OverrideMapProgressManager(std::move(memory));
    LevelsMap::CompleteLevel(engine, 1, 2);
    EXPECT_EQ(m->stars[1], 2);
    EXPECT_FALSE(engine.prefs().HasKey("Level.001.StarsCount"));
    EXPECT_FALSE(LevelsMap::IsLevelLocked(engine, 2));
    LevelsMap::OverrideMapProgressManager(nullptr);  // the next use makes the store's own again
    EXPECT_TRUE(LevelsMap::IsLevelLocked(engine, 2));
}

// The map reads the word lists while it waits, one a frame after its own first frames, and the
// first level plays from what it read; a level opened before all five are in reads them itself.
TEST_F(MapSceneTest, TheMapReadsTheWordListsAheadAndTheFirstLevelPlaysFromThem) {
    const auto sortedSupply = [] {
        auto words = GameController::tileWordList();
        std::sort(words.begin(), words.end());
        return words;
    };
    std::vector<std::string> everyEntry;
    openMap();
    for (int length = kShortestWordList; length <= kLongestWordList; ++length)
        for (const std::string& entry : wordListEntries(*readWordListText(*engine, length))) everyEntry.push_back(entry);
    std::sort(everyEntry.begin(), everyEntry.end());
    ASSERT_FALSE(everyEntry.empty());
    EXPECT_FALSE(boardState().wordLists) << "not in the map's first frames";
    frames(WordListsAhead::kFramesFirst + 5);
    ASSERT_TRUE(boardState().wordLists);
    ASSERT_EQ(boardState().wordLists->size(), 5u);
    for (int length = kShortestWordList; length <= kLongestWordList; ++length)
        EXPECT_EQ((*boardState().wordLists)[length - kShortestWordList], readGameWordList(*engine, length)) << length;
    // A word written into a list now is not read again by the level: it plays from the lists read.
    std::ofstream(data / "Words/3.txt", std::ios::binary | std::ios::app) << "ZZQ\r\n";
    session->openLevel(1);
    frames(2);
    EXPECT_EQ(sortedSupply(), everyEntry);

    TestGame early;
    early.start();
    early.engine->scenes().LoadScene("MapMenu");
    early.frames(WordListsAhead::kFramesFirst + 2);  // two of the five read
    early.session->openLevel(1);
    early.frames(2);
    EXPECT_EQ(sortedSupply(), everyEntry) << "read whole by the level";
}

}  // namespace
}  // namespace lg
