// What the map reads: its layout file, the level files behind the target icons, the node names
// behind the number labels.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/SessionContext.h"
#include "engine/render/Canvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "map/MapLayout.h"
#include "map/MapLevel.h"
#include "map/MapTargetIcon.h"
#include "engine/io/Resources.h"
#include "tests/support/TempDir.h"

namespace lg {
namespace {

// Seconds of game time in one step. Waits in these tests are therefore whole frames and do not
// depend on the machine's speed.
constexpr double kFrame = 1.0 / 60.0;

// A node named like a map node, with a target icon and a number label under it, over a data
// folder of the test's own, in a game that keeps what the icons read (a file changed since is
// read again).
class NodeDecorations : public ::testing::Test {
protected:
    // A game running, as on the map: it keeps what the icons read.
    SessionContext game;
    // Built from game, so it has to be declared after it. Members go in reverse order, so the
    // engine is destroyed while this scope and the data folder still exist.
    SessionContext::Scope running{game};
    test::TempDir data;
    std::unique_ptr<Engine> engine;
    // The test tells icons apart by address, and the component holds pointers to them, so this
    // vector must not grow or shrink after build.
    std::vector<Sprite> icons{5};
    MapTargetIcon* icon = nullptr;
    Label* number = nullptr;

    // The icon reads its level file as soon as it is enabled, so the file comes first.
    void build(const std::string& nodeName, int level, const std::string& levelText) {
        // A folder that is already there is no error, which lets one test call build several times
        // over the same data.
        std::filesystem::create_directories(data / "Levels");
        writeLevel(level, levelText);
        EngineConfig config;
        config.dataDir = data.path().string();
        // On a second build the new engine is complete before the old one is destroyed. The icon
        // and number pointers still refer to the old engine's objects until they are set again
        // below.
        engine = std::make_unique<Engine>(config);
        GameObject& node = engine->CreateObject(nodeName);
        GameObject& iconObject = engine->CreateObject("TargetIcon", &node);
        iconObject.AddComponent<SpriteRenderer>();
        icon = &iconObject.AddComponent<MapTargetIcon>();
        // The push order ties a sprite's place in targetSprite to its place in icons, so the index
        // shownIcon returns is the one the component chose.
        for (Sprite& s : icons) icon->targetSprite.push_back(&s);
        GameObject& canvas = engine->CreateObject("NumberCanvas", &node);
        canvas.AddComponent<Canvas>().worldSpace = true;
        GameObject& label = engine->CreateObject("Number", &canvas);
        label.AddComponent<RectTransform>();
        number = &label.AddComponent<Label>();
        label.AddComponent<MapLevelNumber>();
    }
    void writeLevel(int n, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the next frame or enable reads it. Opening it replaces an earlier file, and binary mode
        // keeps "\r\n" and "\n" exactly as the case wrote them.
        std::ofstream(data / ("Levels/" + std::to_string(n) + ".txt"), std::ios::binary) << text;
    }
    [[nodiscard]] int shownIcon() const {
        const Sprite* s = icon->gameObject().GetComponent<SpriteRenderer>()->sprite;
        // Compares addresses, since the sprites are otherwise all alike. A renderer with no sprite
        // yet, or with one from elsewhere, gives -1.
        for (std::size_t i = 0; i < icons.size(); ++i)
            if (s == &icons[i]) return static_cast<int>(i);
        return -1;
    }
    void run(double seconds) {
        // A part of a frame counts as a whole one: 0.12 s takes 8 steps, about 0.133 s of game
        // time.
        for (double t = 0; t < seconds; t += kFrame) engine->step(kFrame);
    }
};

TEST_F(NodeDecorations, TheIconFollowsModeAndLimitAfterATenthOfASecond) {
    struct Case {
        const char* text;
        int icon;
    };
    // With LIMIT 0/… the icon is the MODE number; with LIMIT 1/… it is 4 whatever the mode. The
    // order of the lines does not matter, and a repeated LIMIT counts by its last line: 0/9
    // followed by 1/9 shows 4.
    for (const Case& c : {Case{"MODE 2\r\nLIMIT 0/20\r\n", 2}, Case{"MODE 2\nLIMIT 1/20\n", 4}, Case{"LIMIT 0/30\nMODE 1\n", 1},
                          Case{"MODE 0\nLIMIT 0/9\nMODE 1\nLIMIT 1/9\n", 4}, Case{"MODE 3\nLIMIT 0/9\n", 3}}) {
        SCOPED_TRACE(c.text);
        build("Level012", 12, c.text);
        engine->step(kFrame);
        EXPECT_EQ(number->text, "12") << "the leading zero goes";
        EXPECT_EQ(icon->num, 12);
        EXPECT_EQ(shownIcon(), -1) << "nothing before the wait";
        // Together with the single step above this makes 9 frames, 0.15 s, which is past the tenth
        // of a second.
        run(0.12);
        EXPECT_EQ(shownIcon(), c.icon);
    }
}

TEST_F(NodeDecorations, EnablingAgainReadsTheFileAgainAndAMissingFileKeepsWhatWasRead) {
    build("Level7", 7, "MODE 1\nLIMIT 0/30\n");
    run(0.2);
    EXPECT_EQ(number->text, "7");
    EXPECT_EQ(shownIcon(), 1);
    // Changes the mode and the limit together, so the expected icon moves from 1 to 4 and a stale
    // read would show.
    writeLevel(7, "MODE 0\nLIMIT 1/60\n");
    // Switching the object off and on is what makes the icon read its file again and start a new
    // wait; rewriting the file alone is not relied on.
    icon->gameObject().SetActive(false);
    icon->gameObject().SetActive(true);
    run(0.05);
    EXPECT_EQ(shownIcon(), 1) << "still the old icon during the wait";
    run(0.1);
    EXPECT_EQ(shownIcon(), 4);
    std::filesystem::remove(data / "Levels/7.txt");
    icon->gameObject().SetActive(false);
    icon->gameObject().SetActive(true);
    run(0.2);
    // Icon 4 appears for any mode once the limit is 1, so the picture alone could not show that
    // MODE 0 was kept. The two fields are checked for that reason.
    EXPECT_EQ(icon->tar, Target::SCORE);
    EXPECT_EQ(icon->limitType, LIMIT::TIME);
    EXPECT_EQ(shownIcon(), 4);
}

TEST(NodeNames, LevelNumbersComeFromTheNameWithEveryLevelRemoved) {
    struct Case {
        const char* name;
        int number;
    };
    // Leading zeros drop out, as in "Level007". A name with nothing left after the removal, or
    // with no number in it, gives 0.
    for (const Case& c : {Case{"Level1", 1}, Case{"Level007", 7}, Case{"Level50", 50}, Case{"LevelLevel12", 12}, Case{"Level", 0},
                          Case{"Stump", 0}})
        EXPECT_EQ(levelNumberFromName(c.name), c.number) << c.name;
}

TEST(MapLayoutTest, EveryBrokenRuleIsReportedWithItsLine) {
    const std::string good = "CAMERA 7.2\nBOUNDS -5 -8 5 80\nWAYPOINT 0 0\nWAYPOINT 1 2\n";
    struct Case {
        std::string text;
        int line;
        std::string message;
    };
    // A fault in a line is expected at that line. Something absent from the whole text is expected
    // at the last line: good alone lacks a NODE and gives 4, and the two-line text without BOUNDS
    // gives 2.
    const Case cases[] = {
        {good + "NODE 1 0\nNODE 2 2\n", 6, "NODE 2 stands on waypoint 2, but the path has only 2 waypoints before this line"},
        {good + "NODE 1 0\nNODE 1 1\n", 6, "NODE 1 is on the map twice"},
        {good + "NODE 0 0\n", 5, "NODE level number must be 1 or more, not 0"},
        {good + "NODE 1 0\nSPEED fast\n", 6, "SPEED value is not a number: 'fast'"},
        {good + "NODE 1 0\nTRANSLATION Fly\n", 6, "TRANSLATION must be Walk or Teleportation, not 'Fly'"},
        {good + "NODE 1 0\nSTARS Gold\n", 6, "STARS must be Separated or Solid, not 'Gold'"},
        {good + "NODE 1 0\nHILL 3\n", 6, "unknown key 'HILL'"},
        {"CAMERA 7\nBOUNDS 5 0 -5 9\nWAYPOINT 0 0\nNODE 1 0\n", 2, "BOUNDS must give a minimum below each maximum"},
        {"CAMERA 0\nBOUNDS 0 0 1 1\nWAYPOINT 0 0\nNODE 1 0\n", 1, "CAMERA size must be above 0, not 0"},
        {"BOUNDS 0 0 1 1\nWAYPOINT 0 0\nNODE 1 0\nBACKGROUND Map/bg 3\n", 4, "a BACKGROUND without a PICTURE line"},
        {good, 4, "no NODE line: the map has no level"},
        {"WAYPOINT 0 0\nNODE 1 0\n", 2, "no BOUNDS line"},
        {good + "NODE 1 0 # the first\nWAYPOINT 1\n", 6, "WAYPOINT needs 2 values, not 1"},
        // Numbers that would stop the map: not finite, past any screen, a walk that never ends.
        {"CAMERA nan\nBOUNDS 0 0 1 1\nWAYPOINT 0 0\nNODE 1 0\n", 1, "CAMERA value is not a number: 'nan'"},
        {"CAMERA 1e30\nBOUNDS 0 0 1 1\nWAYPOINT 0 0\nNODE 1 0\n", 1, "CAMERA value must be from -1000 to 1000, not 1e30"},
        {good + "WAYPOINT nan 3\nNODE 1 0\n", 5, "WAYPOINT value is not a number: 'nan'"},
        {good + "WAYPOINT 1 -inf\nNODE 1 0\n", 5, "WAYPOINT value is not a number: '-inf'"},
        {good + "WAYPOINT 1e6 3\nNODE 1 0\n", 5, "WAYPOINT value must be from -100000 to 100000, not 1e6"},
        {good + "NODE 1 0\nSPEED 1e-30\n", 6, "SPEED must be at least 0.5 units a second, not 1e-30"},
        {good + "NODE 1 0\nNODE 2 0\n", 6, "NODE 2 stands on waypoint 0, where NODE 1 stands already"},
        {"CAMERA 7\nBOUNDS 0 0 1 inf\nWAYPOINT 0 0\nNODE 1 0\n", 2, "BOUNDS value is not a number: 'inf'"},
        // Each key's own rule, and a wrong number of values for keys of one, two and four.
        {good + "NODE 1 0\nBACKGROUND Map/bg 65\n", 6, "BACKGROUND needs 1 to 64 tiles, not 65"},
        {good + "NODE 1 0\nBACKGROUND Map/bg\n", 6, "BACKGROUND needs 2 values, not 1"},
        {good + "NODE 1 0\nPICTURE 0 0 0 4\n", 6, "PICTURE width and height must be above 0"},
        {good + "NODE 1 0\nPICTURE 0 0 4\n", 6, "PICTURE needs 4 values, not 3"},
        {good + "NODE 1 0\nCURVED yes\n", 6, "CURVED value is not a whole number: 'yes'"},
        {good + "NODE 1 0\nTRANSLATION Walk Fast\n", 6, "TRANSLATION needs 1 value, not 2"},
        {good + "NODE one 0\n", 5, "NODE value is not a whole number: 'one'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const MapLayoutRead read = readMapLayout(c.text);
        EXPECT_FALSE(read.layout);
        // Stops the test here, because front() on an empty list is undefined.
        ASSERT_FALSE(read.faults.empty());
        // Only the first fault is compared, so a text may bring further ones without failing its
        // case.
        EXPECT_EQ(read.faults.front().line, c.line);
        EXPECT_EQ(read.faults.front().message, c.message);
    }
    // The counterpart to the table: a comment line, mixed line endings and the optional keys must
    // all pass together.
    const MapLayoutRead read = readMapLayout(good + "# comment\r\nNODE 1 0\nNODE 2 1\nTRANSLATION Teleportation\nSTARS Solid\nCURVED 0\n");
    ASSERT_TRUE(read.layout) << (read.faults.empty() ? "" : read.faults.front().message);
    EXPECT_EQ(read.layout->nodes.size(), 2u);
    EXPECT_EQ(read.layout->translation, TranslationType::Teleportation);
    EXPECT_EQ(read.layout->stars, StarsType::Solid);
    EXPECT_FALSE(read.layout->curved);
}

// The shipped map: fifty levels in order along one path over several screens, each with its
// level file, inside the camera's bounds.
TEST(MapLayoutTest, TheShippedMapHasFiftyLevelsEachWithItsLevelFile) {
    const std::filesystem::path shipped = LG_TEST_DATA_DIR;
    const auto text = readFile(shipped / "Map/layout.txt");
    ASSERT_TRUE(text);
    const MapLayoutRead read = readMapLayout(*text);
    ASSERT_TRUE(read.layout);
    const MapLayout& map = *read.layout;
    ASSERT_GE(map.nodes.size(), 50u);
    // Starts below every valid index, so the first level may stand on waypoint 0. The strict
    // comparison then also rules out two levels on one waypoint.
    int previousWaypoint = -1;
    for (std::size_t i = 0; i < map.nodes.size(); ++i) {
        const auto& n = map.nodes[i];
        // Numbers run from 1 without gaps in file order: the node at index 0 is level 1, the one
        // at index 49 is level 50.
        EXPECT_EQ(n.number, static_cast<int>(i) + 1);
        EXPECT_GT(n.waypoint, previousWaypoint) << "levels follow the path";
        previousWaypoint = n.waypoint;
        // The index fits, because a layout with a node beyond its waypoints is refused by the
        // reader.
        const Vec2 at = map.waypoints[static_cast<std::size_t>(n.waypoint)];
        EXPECT_TRUE(map.bounds.contains(at)) << "level " << n.number;
        EXPECT_TRUE(std::filesystem::exists(shipped / ("Levels/" + std::to_string(n.number) + ".txt"))) << "level " << n.number;
    }
    // Twice the camera size is one screen's height, so the bounds must be taller than four
    // screens. A size of 7.2 would need more than 57.6 units.
    EXPECT_GT(map.bounds.size.y, 4 * 2 * map.cameraSize) << "several screens to scroll";
    EXPECT_TRUE(std::filesystem::exists(shipped / ("Map/background" + std::to_string(map.backgroundTiles) + ".png")));
}

}  // namespace
}  // namespace lg
