// A first-time player's first word, shown by a hand on the board: it points at a real word's
// tiles one after another and then at the first again, follows the player's own picks, and ends
// for good with the first accepted word.
#include <gtest/gtest.h>

#include "board/BoardManager.h"
#include "board/GameController.h"
#include "board/Tile.h"
#include "engine/store/Store.h"
#include "level/FirstWordGuide.h"
#include "progress/GUIManager.h"
#include "tests/support/GameFixture.h"
#include "ui/UIController.h"

namespace lg {
namespace {

const char* kLevel = "MODE 0\nSIZE 5/5\nLIMIT 0/20\nSTARS 100/200/300\nTARGET 100/1\nWORDS CATDOGSUNHATPENBIGRUNTOPMAPFOX\n";

class FirstWordGuideTest : public test::GameFixture {
protected:
    FirstWordGuide& guide() { return *engine->Find("FirstWordGuide")->GetComponent<FirstWordGuide>(); }
    const Tile* pointed() { return guide().pointedAt(); }
    // Touches whatever the hand points at, as a new player would, until a word is sent.
    std::string followTheHand() {
        std::string word;
        for (int step = 0; step < 10; ++step) {
            frames(1);
            const Tile* at = pointed();
            if (!at) break;
            const bool sends = at->isSelected;
            if (!sends) word += at->letter();
            touch(at->xIndex, at->yIndex);
            if (sends) break;
        }
        return word;
    }
};

TEST_F(FirstWordGuideTest, TheFirstLaunchsLevelOneShowsARealWordAndEndsWithTheFirstAcceptedOne) {
    writeLevel(1, kLevel);
    openLevel(1);
    frames(1);
    EXPECT_EQ(pointed(), nullptr) << "not over the start panel";
    UIController::instance()->PlayMenuPlayPanel();
    frames(1);
    ASSERT_NE(pointed(), nullptr);
    EXPECT_TRUE(engine->Find("hintPanel")) << "with its line of text";
    const std::string word = followTheHand();
    EXPECT_GE(word.size(), 3u);
    EXPECT_TRUE(board().IsShifting()) << word << " was accepted";
    EXPECT_EQ(GUIManager::instance()->MoveCounter(), 19);
    frames(1);
    EXPECT_EQ(pointed(), nullptr) << "the guide has ended";
    EXPECT_EQ(engine->Find("hintPanel"), nullptr);
    EXPECT_EQ(engine->prefs().GetInt(FirstWordGuide::kDoneKey, 0), 1);

    // It never comes back: not on level 1 again, not after a restart.
    finishRefill();
    playLevel(1);
    frames(2);
    EXPECT_EQ(pointed(), nullptr);
    stop();
    playLevel(1);
    frames(2);
    EXPECT_EQ(pointed(), nullptr);
}

TEST_F(FirstWordGuideTest, ItFollowsThePlayersOwnPicksAndNeverTakesATouch) {
    writeLevel(1, kLevel);
    playLevel(1);
    frames(1);
    const Tile* first = pointed();
    ASSERT_NE(first, nullptr);
    // The player picks another letter than the one shown: the hand shows a word that begins so,
    // or the picked letters to send and start again.
    const Tile* other = nullptr;
    for (int x = 0; x < 5 && !other; ++x)
        for (int y = 0; y < 5 && !other; ++y)
            if (&tile(x, y) != first && tile(x, y).letter() != first->letter()) other = &tile(x, y);
    ASSERT_NE(other, nullptr);
    touch(other->xIndex, other->yIndex);
    frames(1);
    ASSERT_NE(pointed(), nullptr);
    EXPECT_TRUE(other->isSelected) << "the touch went to the board";
    const std::string word = followTheHand();
    frames(1);
    if (board().IsShifting()) EXPECT_EQ(pointed(), nullptr) << "a word was accepted: the guide is done";
    else EXPECT_NE(pointed(), nullptr) << "refused: it shows a word again";
}

// After a refused word the guide looks for a real word again from the empty selection, never at
// the refused tiles again: following the hand then ends in an accepted word, not in a loop.
TEST_F(FirstWordGuideTest, AfterARefusedWordItLooksForARealWordAgainNeverTheSameTiles) {
    enum class Refusal {
        APickThatStartsNoWord,
        AListedWordTheDictionaryRefuses
    };
    for (const Refusal refusal : {Refusal::APickThatStartsNoWord, Refusal::AListedWordTheDictionaryRefuses}) {
        SCOPED_TRACE(refusal == Refusal::APickThatStartsNoWord ? "a pick that starts no word" : "a listed word the dictionary refuses");
        start();
        engine->prefs().SetInt(FirstWordGuide::kDoneKey, 0);
        writeLevel(1, kLevel);
        playLevel(1);
        // Qs everywhere but C, A, T: no common word begins with Q without a U.
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) setLetters({{x, y, 'Q'}});
        setLetters({{1, 1, 'C'}, {3, 2, 'A'}, {2, 4, 'T'}});
        if (refusal == Refusal::AListedWordTheDictionaryRefuses) {
            auto& list = GameController::tileWordList();
            list.insert(list.begin(), "QQQ");
        } else {
            touch(0, 0);  // the player's own pick
        }
        frames(1);
        ASSERT_NE(pointed(), nullptr);
        EXPECT_EQ(pointed()->letter(), "Q") << "the Qs: to send, or the listed word";
        EXPECT_EQ(followTheHand().find_first_not_of('Q'), std::string::npos);
        ASSERT_FALSE(board().IsShifting()) << "refused";
        EXPECT_EQ(GUIManager::instance()->MoveCounter(), 19);

        frames(1);
        ASSERT_NE(pointed(), nullptr) << "it shows a word again";
        EXPECT_NE(pointed()->letter(), "Q") << "a real word, not the refused tiles";
        const std::string word = followTheHand();
        EXPECT_TRUE(board().IsShifting()) << word << " is accepted";
        EXPECT_EQ(GUIManager::instance()->MoveCounter(), 18) << "one refused word, then the real one";
        stop();
    }
}

TEST_F(FirstWordGuideTest, NoGuideForAPlayerWhoHasPlayedBeforeOrOnOtherLevels) {
    writeLevel(1, kLevel);
    writeLevel(2, kLevel);
    playLevel(2);
    frames(2);
    EXPECT_EQ(pointed(), nullptr) << "level 2";
    engine->prefs().SetInt("Level.001.StarsCount", 1);
    playLevel(1);
    frames(2);
    EXPECT_EQ(pointed(), nullptr) << "level 1 already has a star";
}

}  // namespace
}  // namespace lg
