// The game answers every word at once: a refused one shakes and flashes red (and buzzes) without a
// word on screen, an accepted one shows its points and, from five letters, a word of praise; powers
// and stars draw their effects; the won panel lists what the level earned; panels come in. None of
// it moves a timing of the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "board/BoardManager.h"
#include "board/Tile.h"
#include "engine/core/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Store.h"
#include "progress/GUIManager.h"
#include "tests/support/GameFixture.h"
#include "ui/PanelPop.h"
#include "ui/TargetMoment.h"
#include "ui/UIController.h"
#include "ui/WordFeedback.h"

namespace lg {
namespace {

std::string level(int moves, const std::string& stars = "100/200/300", const std::string& grid = "") {
    return "MODE 0\nSIZE 5/5\nLIMIT 0/" + std::to_string(moves) + "\nSTARS " + stars +
           "\nTARGET 10/1\nWORDS ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ\n" + grid;
}

class FeedbackTest : public test::GameFixture {
protected:
    WordFeedback& feedback() { return *engine->Find("WordFeedback")->GetComponent<WordFeedback>(); }
    UIController& ui() { return *UIController::instance(); }
    // Spells a word along the bottom rows from the left.
    void play(const std::string& word) {
        std::vector<std::pair<int, int>> cells;
        for (std::size_t i = 0; i < word.size(); ++i) {
            const int x = static_cast<int>(i % 5), y = static_cast<int>(i / 5);
            setLetters({{x, y, word[i]}});
            cells.emplace_back(x, y);
        }
        spell(cells);
    }
};

TEST_F(FeedbackTest, ARefusedWordShowsNoTextButShakesAndFlashesItsTilesAndBuzzes) {
    struct Case {
        const char* word;
        WordFeedback::Refusal why;
    };
    for (const Case& c : {Case{"QZX", WordFeedback::Refusal::NotAWord}, Case{"AT", WordFeedback::Refusal::TooShort}}) {
        SCOPED_TRACE(c.word);
        start();
        engine->application().setScreenSize(360, 640);  // a small phone, in dp
        playLevel(1, level(20));
        // An accepted word first, whose praise is still on the word row when the refusal comes.
        setLetters({{0, 4, 'H'}, {1, 4, 'O'}, {2, 4, 'U'}, {3, 4, 'S'}, {4, 4, 'E'}});
        spell({{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}});
        finishRefill();
        ASSERT_FALSE(feedback().line->text.empty());
        const Vec3 rest = tile(0, 0).gameObject().localPosition;
        const int buzzes = engine->application().vibrations();
        audio->clear();
        play(c.word);
        EXPECT_EQ(feedback().line->text, "") << "the word row says nothing, in the frame of the touch";
        EXPECT_TRUE(board().choosenLetter.empty()) << "and its letters are cleared";
        EXPECT_EQ(feedback().refusal(), c.why) << "the refusal is still known to the game";
        const auto played = sounds();
        EXPECT_EQ(std::count(played.begin(), played.end(), "WrongMatch"), 1);
        EXPECT_EQ(played.back(), "WrongMatch");
        EXPECT_EQ(engine->application().vibrations(), buzzes + 1);
        int flashes = 0;
        engine->forEachRoot([&](GameObject& o) {
            if (o.name != "RefusedFlash") return;
            ++flashes;
            const Color red = o.GetComponent<SpriteRenderer>()->color;
            EXPECT_GT(red.r, 2 * red.g) << "red";
            EXPECT_GT(red.a, 0.3f) << "and plain to see";
        });
        EXPECT_EQ(flashes, static_cast<int>(std::string(c.word).size())) << "each refused tile flashes";

        // The shake, in dp of the phone: the camera shows its width in world units.
        const float dpPerUnit = 360.f / engine->mainCamera()->viewSize().x;
        float widest = 0;
        for (int frame = 0; frame < 18; ++frame) {
            frames(1);
            widest = std::max(widest, std::abs(tile(0, 0).gameObject().localPosition.x - rest.x) * dpPerUnit);
            EXPECT_EQ(feedback().line->text, "");
        }
        EXPECT_GE(widest, 8.f) << "the word's tiles shake by 8 dp or more";
        frames(6);
        EXPECT_EQ(tile(0, 0).gameObject().localPosition.x, rest.x) << "and stand still again after 0.3 s";
        flashes = 0;
        engine->forEachRoot([&](GameObject& o) { flashes += o.name == "RefusedFlash"; });
        EXPECT_EQ(flashes, 0) << "the flash is over with the shake";
        EXPECT_EQ(feedback().refusal(), c.why);
        frames(90);
        EXPECT_EQ(feedback().refusal(), WordFeedback::Refusal::None) << "its moment passes as an answer's does";
        EXPECT_EQ(feedback().line->text, "");
        stop();
    }
    // With vibration switched off, a refused word makes no buzz.
    playLevel(1, level(20));
    engine->prefs().SetInt("Vibration", 0);
    const int buzzes = engine->application().vibrations();
    play("QZX");
    EXPECT_EQ(engine->application().vibrations(), buzzes);
}

TEST_F(FeedbackTest, AnAcceptedWordShowsItsPointsAndPraiseThatGrowsWithItsLength) {
    struct Case {
        const char* word;
        const char* praise;
        const char* shown;  // the points
    };
    for (const Case& c : {Case{"CAT", "", "+30"}, Case{"HOUSE", "Good!", "+50"}, Case{"PLANET", "Great!", "+60"},
                          Case{"GARDENS", "Superb!", "+70"}, Case{"ELEPHANT", "Amazing!", "+80"},
                          Case{"MOUNTAINEER", "Incredible!", "+110"}}) {
        SCOPED_TRACE(c.word);
        playLevel(1, level(20));
        play(c.word);
        const int cells = static_cast<int>(std::string(c.word).size());
        // What the player reads, in the frame of the touch: the praise on the word row and the
        // points floating up from it.
        ASSERT_NE(feedback().line, nullptr);
        ASSERT_NE(feedback().points, nullptr);
        EXPECT_EQ(feedback().line->text, c.praise) << "the word row";
        EXPECT_EQ(feedback().points->text, c.shown) << "the points";
        EXPECT_EQ(feedback().wordPoints(), cells * 10);
        int flying = 0;
        engine->forEachRoot([&](GameObject& o) { flying += o.name == "FlyingLetter"; });
        EXPECT_EQ(flying, cells) << "a copy of each of its tiles flies to the score";
        ASSERT_NE(tile(0, 0).letterRenderer()->sprite, nullptr);
        EXPECT_EQ(tile(0, 0).letterRenderer()->sprite->name, std::string(1, c.word[0])) << "its tiles show their old letters until refilled";
        finishRefill();
        frames(60);
        flying = 0;
        engine->forEachRoot([&](GameObject& o) { flying += o.name == "FlyingLetter"; });
        EXPECT_EQ(flying, 0) << "and they are gone once there";
    }
}

TEST_F(FeedbackTest, APowerDrawsItsAreaAndALitStarBursts) {
    playLevel(1, level(20, "10/200/300", "1 1 1 1 1\n1 1 4 1 1\n"));
    setLetters({{0, 0, 'C'}, {1, 0, 'A'}, {2, 1, 'T'}});
    spell({{0, 0}, {1, 0}, {2, 1}});
    int flashes = 0;
    engine->forEachRoot([&](GameObject& o) { flashes += o.name == "PowerFlash"; });
    EXPECT_EQ(flashes, 2) << "a cross: a beam along its row and one along its column";
    finishRefill();
    GameObject* burst = engine->Find("StarBurst");
    EXPECT_NE(burst, nullptr) << "the first star lit";
    frames(30);
    EXPECT_EQ(engine->Find("StarBurst"), nullptr);
}

// The main target met gets its moment: the target display pops and a tick comes up beside it,
// for the rest of the level; a letter level's count reaching 0 gets the same.
TEST_F(FeedbackTest, AMetTargetPopsAndGetsItsTick) {
    struct Case {
        const char* name;
        std::string level;
        const char* word;
    };
    const std::string letters =
        "MODE 1\nSIZE 5/5\nLIMIT 0/20\nSTARS 10/200/300\nTARGET 1-C/1\nWORDS "
        "ABDEFGHIJKLMNOPQRSTUVWXYZABDEFGHIJKLMNOPQRSTUVWXYZ\n";
    for (const Case& c : {Case{"a score", level(20), "DOG"}, Case{"a letter", letters, "CAT"}}) {
        SCOPED_TRACE(c.name);
        playLevel(1, c.level);
        GameObject* display = engine->Find("TargetDisplay");
        ASSERT_NE(display, nullptr);
        GameObject* tick = display->GetComponent<TargetMoment>()->tick;
        frames(5);
        EXPECT_FALSE(tick->activeSelf()) << "nothing met yet";
        play(c.word);
        float largest = 1;
        for (int i = 0; i < 90; ++i) {
            frames(1);
            largest = std::max(largest, display->localScale.x);
        }
        EXPECT_TRUE(tick->activeSelf()) << "the tick";
        EXPECT_GT(largest, 1.1f) << "the pop";
        EXPECT_FLOAT_EQ(display->localScale.x, 1.f) << "and back to its size";
        finishRefill();
        frames(30);
        EXPECT_TRUE(tick->activeSelf()) << "it stays";
    }
}

// A panel is open, and takes touches, at once, and comes in over 0.2 s: its card grows and its
// backdrop darkens for that long, never much less and never more.
TEST_F(FeedbackTest, PanelsComeInOverAFifthOfASecond) {
    playLevel(1, level(20));
    ui().ShowMenuPausePanel();
    GameObject& panel = *ui().menuPausePanel;
    EXPECT_TRUE(panel.activeSelf());
    const auto* backdrop = panel.GetComponent<Image>();
    ASSERT_NE(backdrop, nullptr);
    const auto cardScale = [&] { return panel.child(0)->localScale.x; };
    EXPECT_LT(cardScale(), 0.9f) << "it starts small";
    std::vector<std::pair<float, float>> shown;  // the card's scale and the backdrop's alpha, frame by frame
    for (int frame = 1; frame <= 30; ++frame) {
        frames(1);
        shown.emplace_back(cardScale(), backdrop->color.a);
    }
    // The first frame from which nothing moves any more.
    std::size_t settled = shown.size();
    while (settled > 0 && shown[settled - 1] == shown.back()) --settled;
    EXPECT_FLOAT_EQ(shown.back().first, 1.f);
    EXPECT_GT(shown.back().second, 0.f) << "the backdrop dims the level";
    const double seconds = static_cast<double>(settled + 1) / 60;
    EXPECT_NEAR(seconds, 0.2, 1.5 / 60) << "in frame " << settled + 1;
}

// Where less motion is asked for (by the system, or by the pause panel's switch, which the player
// may turn either way), nothing shakes, flies or bursts: every answer still shows, and fades.
TEST_F(FeedbackTest, WithLessMotionAnswersFadeInPlace) {
    struct Case {
        const char* name;
        bool systemAsks;
        int stored;  // the switch's key, -1 when never touched
        bool still;
    };
    for (const Case& c : {Case{"the system asks", true, -1, true}, Case{"the switch asks", false, 1, true},
                          Case{"the player wants motion back", true, 0, false}, Case{"nobody asks", false, -1, false}}) {
        SCOPED_TRACE(c.name);
        start();
        engine->application().setSystemReducesMotion(c.systemAsks);
        if (c.stored >= 0) engine->prefs().SetInt("ReduceMotion", c.stored);
        playLevel(1, level(20));

        // A refused word: its tiles flash red, and stand still or shake.
        const Vec3 rest = tile(0, 0).gameObject().localPosition;
        setLetters({{0, 0, 'Q'}, {1, 0, 'Z'}, {2, 0, 'X'}});
        spell({{0, 0}, {1, 0}, {2, 0}});
        float widest = 0;
        bool flashed = false;
        for (int i = 0; i < 12; ++i) {
            frames(1);
            widest = std::max(widest, std::abs(tile(0, 0).gameObject().localPosition.x - rest.x));
            engine->forEachRoot([&](GameObject& o) { flashed = flashed || o.name == "RefusedFlash"; });
        }
        EXPECT_TRUE(flashed) << "the refusal is still seen";
        if (c.still) EXPECT_EQ(widest, 0.f) << "no shake";
        else EXPECT_GT(widest, 0.05f) << "a shake";
        frames(30);

        // An accepted word: its letters stay over their tiles and fade, or fly to the score; its
        // points are on the word row either way, floating up or not.
        play("HOUSE");
        EXPECT_EQ(feedback().points->text, "+50");
        const float pointsFrom = feedback().points->gameObject().localPosition.y;
        std::vector<std::pair<GameObject*, Vec3>> letters;
        engine->forEachRoot([&](GameObject& o) {
            if (o.name == "FlyingLetter") letters.emplace_back(&o, o.position());
        });
        ASSERT_EQ(letters.size(), 5u);
        frames(20);
        float moved = 0, faded = 1;
        for (const auto& [o, from] : letters) {
            moved = std::max(moved, std::abs(o->position().y - from.y) + std::abs(o->position().x - from.x));
            faded = std::min(faded, o->GetComponent<SpriteRenderer>()->color.a);
        }
        EXPECT_LT(faded, 0.9f) << "fading";
        EXPECT_EQ(feedback().points->text, "+50") << "the points are still there to read";
        if (c.still) {
            EXPECT_EQ(moved, 0.f) << "the letters stay where they were";
            EXPECT_EQ(feedback().points->gameObject().localPosition.y, pointsFrom);
        } else {
            EXPECT_GT(moved, 0.5f) << "the letters fly";
            EXPECT_GT(feedback().points->gameObject().localPosition.y, pointsFrom);
        }
        finishRefill();
        stop();
    }
}

// The pause panel's switch turns less motion on and off, starting from the system's wish, and
// shows its mark while motion is less.
TEST_F(FeedbackTest, TheMotionSwitchStartsFromTheSystemsWish) {
    start();
    engine->application().setSystemReducesMotion(true);
    playLevel(1, level(20));
    ui().ShowMenuPausePanel();
    ASSERT_NE(ui().motionButton, nullptr);
    const GameObject* mark = ui().motionButton->gameObject().child(0);
    EXPECT_TRUE(mark->activeSelf()) << "less motion, as the system asks";
    ui().motionStatus();
    EXPECT_EQ(engine->prefs().GetInt("ReduceMotion", -1), 0);
    EXPECT_FALSE(mark->activeSelf());
    ui().motionStatus();
    EXPECT_EQ(engine->prefs().GetInt("ReduceMotion", -1), 1);
    EXPECT_TRUE(mark->activeSelf());
}

TEST_F(FeedbackTest, TheWonPanelListsTheNutsTheBoostersAndANewBest) {
    for (const bool beatBest : {true, false}) {
        SCOPED_TRACE(beatBest ? "a new best" : "below the best");
        start();
        engine->prefs().SetInt("HighScore_1", beatBest ? 0 : 5000);
        const int blocks = engine->prefs().GetInt("Effect1Count", 0);
        playLevel(1, level(1, "10/20/30", "1 1 1 1 1\n1 1 1 2 1\n"));
        setLetters({{0, 0, 'C'}, {1, 0, 'A'}, {2, 0, 'T'}, {0, 2, '&'}});
        spell({{0, 0}, {1, 0}, {2, 0}});
        for (int i = 0; i < 300 && ui().openPanel().empty(); ++i) frames(1);
        ASSERT_EQ(ui().openPanel(), "menuCompletePanel");
        EXPECT_TRUE(ui().earnedItems[0]->activeSelf());
        EXPECT_EQ(ui().earnedCounts[0]->text, "+5") << "nuts";
        EXPECT_TRUE(ui().earnedItems[1]->activeSelf());
        EXPECT_EQ(ui().earnedCounts[1]->text, "+1") << "the question mark left";
        EXPECT_TRUE(ui().earnedItems[2]->activeSelf());
        EXPECT_EQ(ui().earnedCounts[2]->text, "+1") << "the block left";
        EXPECT_FALSE(ui().earnedItems[3]->activeSelf());
        EXPECT_FALSE(ui().earnedItems[4]->activeSelf());
        EXPECT_EQ(ui().newBest->activeSelf(), beatBest);
        EXPECT_EQ(engine->prefs().GetInt("Effect1Count", 0), blocks + 1) << "what the panel lists is what was paid";
        stop();
    }
}

}  // namespace
}  // namespace lg
