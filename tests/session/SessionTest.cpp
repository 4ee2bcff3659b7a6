// Games as sessions: each holds everything it keeps, so two play side by side in one process
// (on one thread, taking turns, or on two threads at once) and neither sees the other.
#include <gtest/gtest.h>

#include <thread>

#include "board/BoardManager.h"
#include "board/GameController.h"
#include "board/Tile.h"
#include "engine/io/Log.h"
#include "engine/store/Store.h"
#include "progress/GUIManager.h"
#include "session/GameSession.h"
#include "tests/support/GameFixture.h"

namespace lg {
namespace {

// Starts the game on its seed and plays one level file of its own, from the start panel's Play.
void playLevel(test::TestGame& game, int level, const std::string& text, std::uint64_t seed) {
    game.seed = seed;
    game.playLevel(level, text);
}

std::string level(int moves, const std::string& stars) {
    return "MODE 0\nSIZE 5/5\nLIMIT 0/" + std::to_string(moves) + "\nSTARS " + stars +
           "\nTARGET 10/1\nWORDS ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ\n";
}

TEST(SessionTest, TwoGamesOnOneThreadPlayDifferentLevelsSideBySide) {
    test::TestGame first, second;
    playLevel(first, 3, level(2, "10/20/30"), 1);
    playLevel(second, 7, level(1, "100/200/300"), 2);
    // Taking turns: each move made in the game that is current.
    first.session->makeCurrent();
    first.spellOnTheBottomRow("CAT");
    second.session->makeCurrent();
    second.spellOnTheBottomRow("HOUSE");
    for (int frame = 0; frame < 300; ++frame) {
        first.session->frames(1);
        second.session->frames(1);
    }
    first.session->makeCurrent();
    EXPECT_EQ(GameController::levelNumber(), 3);
    EXPECT_EQ(GUIManager::instance()->Score(), 30);
    EXPECT_EQ(GUIManager::instance()->MoveCounter(), 1) << "only its own word cost it a move";
    EXPECT_FALSE(GUIManager::instance()->result().known) << "one move left";
    const BoardManager* firstBoard = BoardManager::instance();

    second.session->makeCurrent();
    EXPECT_EQ(GameController::levelNumber(), 7);
    EXPECT_NE(BoardManager::instance(), firstBoard);
    EXPECT_EQ(GUIManager::instance()->Score(), 50);
    ASSERT_TRUE(GUIManager::instance()->result().known);
    EXPECT_FALSE(GUIManager::instance()->result().won);
    EXPECT_EQ(second.session->engine().prefs().GetInt("HighScore_7", 0), 50);
    EXPECT_FALSE(second.session->engine().prefs().HasKey("HighScore_3"));

    first.session->makeCurrent();
    first.spellOnTheBottomRow("DOG");
    first.playUntilTheEnd();
    ASSERT_TRUE(GUIManager::instance()->result().known);
    EXPECT_TRUE(GUIManager::instance()->result().won);
    EXPECT_EQ(first.session->engine().prefs().GetInt("NutCount", 0), 0) << "paid a second after the verdict";
    first.session->frames(90);
    EXPECT_EQ(first.session->engine().prefs().GetInt("NutCount", 0), 5);
    EXPECT_EQ(second.session->engine().prefs().GetInt("NutCount", 0), 0) << "the other game's won nothing";
}

// Two threads, a game each, at once: the same results as one after the other.
TEST(SessionTest, GamesOnTwoThreadsAtOnceEndAsTheyWouldAlone) {
    auto play = [](std::uint64_t seed, int& score, std::string& board) {
        test::TestGame game;
        playLevel(game, 1, level(3, "10/20/30"), seed);
        for (const char* word : {"CAT", "HOUSE", "DOG"}) {
            game.spellOnTheBottomRow(word);
            for (int i = 0; i < 200 && BoardManager::instance()->IsShifting(); ++i) game.session->frames(1);
        }
        game.playUntilTheEnd();
        score = GUIManager::instance()->Score();
        const BoardManager& b = *BoardManager::instance();
        for (int x = 0; x < b.xSize; ++x)
            for (int y = 0; y < b.ySize; ++y) board += b.tileAt(x, y)->letter();
    };
    int aloneScore[2] = {}, sharedScore[2] = {};
    std::string aloneBoard[2], sharedBoard[2];
    for (int i = 0; i < 2; ++i) play(static_cast<std::uint64_t>(11 + i), aloneScore[i], aloneBoard[i]);
    std::thread a([&] { play(11, sharedScore[0], sharedBoard[0]); });
    std::thread b([&] { play(12, sharedScore[1], sharedBoard[1]); });
    a.join();
    b.join();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(sharedScore[i], aloneScore[i]);
        EXPECT_EQ(sharedBoard[i], aloneBoard[i]) << "the same letters dealt, from the game's own seed";
    }
    EXPECT_NE(aloneBoard[0], aloneBoard[1]);
}

}  // namespace
}  // namespace lg
