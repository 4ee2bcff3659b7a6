// A level's words: those found in the order played with their points, the best word the final
// board still held, and the player's statistics added up over levels and kept across starts.
#include <gtest/gtest.h>

#include <fstream>

#include "app/DatabaseController1.h"
#include "board/BestWord.h"
#include "board/BoardManager.h"
#include "board/BoardState.h"
#include "board/Tile.h"
#include "board/WordLists.h"
#include "engine/core/GameObject.h"
#include "engine/store/Store.h"
#include "formats/PlayerStats.h"
#include "map/LevelsMap.h"
#include "map/MapLayout.h"
#include "map/MapLevel.h"
#include "progress/GUIManager.h"
#include "progress/ProgressState.h"
#include "tests/support/GameFixture.h"
#include "level/LevelFlow.h"
#include "ui/UIController.h"
#include "ui/WordPanels.h"
#include "engine/input/Input.h"
#include "engine/render/Canvas.h"
#include "ui/WordRowTouch.h"

namespace lg {
namespace {

const char* kLevel = "MODE 0\nSIZE 5/5\nLIMIT 0/2\nSTARS 10/20/30\nTARGET 10/1\nWORDS CATDOGSUNHATPENBOXCUPMAPRUGFOX\n";

class LevelWordsTest : public test::GameFixture {
protected:
    // Plays CAT then DOGS, the two moves of the level, to its result panel.
    void playTwoWords() {
        playLevel(1, kLevel);
        setLetters({{0, 0, 'C'}, {1, 0, 'A'}, {2, 0, 'T'}, {0, 1, 'D'}, {1, 1, 'O'}, {2, 1, 'G'}, {3, 1, 'S'}});
        spell({{0, 0}, {1, 0}, {2, 0}});
        finishRefill();
        spell({{0, 1}, {1, 1}, {2, 1}, {3, 1}});
        playUntilTheEnd();
        ASSERT_TRUE(GUIManager::instance()->result().known);
    }
};

TEST_F(LevelWordsTest, TheWordsFoundAndTheBestOneTheFinalBoardStillHeld) {
    playTwoWords();
    frames(90);  // the refill under the last word, then the panel
    const LevelWords& words = progressState().words;
    ASSERT_EQ(words.found.size(), 2u);
    EXPECT_EQ(words.found[0].word, "CAT");
    EXPECT_EQ(words.found[0].points, 30);
    EXPECT_EQ(words.found[1].word, "DOGS");
    EXPECT_EQ(words.found[1].points, 40);
    ASSERT_TRUE(words.judged);
    ASSERT_TRUE(words.bestAnywhere);
    // The board as the level ended: the word can be spelled there for its points, and no other
    // dictionary word it holds pays more.
    const auto cells = board().letterCells();
    EXPECT_EQ(wordPoints(cells, words.bestAnywhere->word), words.bestAnywhere->points);
    EXPECT_NE(words.bestAnywhere->word, "CAT");
    EXPECT_NE(words.bestAnywhere->word, "DOGS");
    int most = 0;
    DatabaseController1::service(*engine)->forEachWord([&](std::string_view w) {
        if (w.size() < 3 || w == "CAT" || w == "DOGS") return true;
        if (const auto points = wordPoints(cells, w)) most = std::max(most, *points);
        return true;
    });
    EXPECT_EQ(words.bestAnywhere->points, most);
}

// The word offered is the best common word (of the lists the board's letters come from) the final
// board held and the player did not play, never a long rare one the whole dictionary has; with no
// common word on the board nothing is offered.
TEST_F(LevelWordsTest, TheWordOfferedIsTheBestCommonWordTheFinalBoardHeld) {
    const struct {
        const char* rows;  // the final board, row by row from y = 0
        bool offered;
    } cases[] = {
        {"HYDROTHERAPEUTICSCATXQ", true},  // a 17-letter word the dictionary has, and common ones
        {"QQXXJJQQXXJJQQXXJJQQXXJ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        playLevel(1, kLevel);
        setLetters({{0, 0, 'C'}, {1, 0, 'A'}, {2, 0, 'T'}});
        spell({{0, 0}, {1, 0}, {2, 0}});
        finishRefill();
        std::vector<std::tuple<int, int, char>> cells;
        for (int i = 0; c.rows[i]; ++i) cells.emplace_back(i % 5, i / 5, c.rows[i]);
        setLetters(cells);
        spell({{0, 0}, {1, 0}});  // too short: the last move, refused, leaves the board as it is
        playUntilTheEnd();
        frames(90);
        const LevelWords& words = progressState().words;
        ASSERT_TRUE(words.judged);
        const auto finalCells = board().letterCells();
        const auto common = commonWords(*gameWordLists(*engine), 8);
        int mostCommon = 0, most = 0;
        DatabaseController1::service(*engine)->forEachWord([&](std::string_view w) {
            if (w.size() < 3 || w == "CAT") return true;
            if (const auto points = wordPoints(finalCells, w)) {
                most = std::max(most, *points);
                if (common.contains(std::string(w))) mostCommon = std::max(mostCommon, *points);
            }
            return true;
        });
        auto* panels = engine->Find("WordPanels")->GetComponent<WordPanels>();
        panels->showWords(words);
        EXPECT_EQ(panels->bestMissedButton->gameObject().activeSelf(), c.offered);
        if (!c.offered) {
            EXPECT_FALSE(words.bestMissed);
            continue;
        }
        ASSERT_TRUE(words.bestMissed);
        EXPECT_TRUE(common.contains(words.bestMissed->word)) << words.bestMissed->word;
        EXPECT_NE(words.bestMissed->word, "CAT");
        EXPECT_EQ(words.bestMissed->points, mostCommon);
        EXPECT_EQ(wordPoints(finalCells, words.bestMissed->word), words.bestMissed->points);
        EXPECT_NE(panels->bestMissedText->text.find(words.bestMissed->word), std::string::npos);
        ASSERT_TRUE(words.bestAnywhere);
        EXPECT_EQ(words.bestAnywhere->points, most);
        EXPECT_GT(words.bestAnywhere->word.size(), 8u) << "the rare long word is kept aside, not offered";
    }
}

// Every word of a long level is in the list, in the order played, one column read downwards; a
// finger dragged up the list brings the later ones into view, a drag opens no card, and a touch
// on a row after scrolling opens that row's word.
TEST_F(LevelWordsTest, ALongListShowsEveryWordInOrderAndScrollsUnderAFinger) {
    playTwoWords();
    frames(120);
    if (GameObject* ad = engine->Find("closeAd"); ad && ad->activeInHierarchy()) ad->GetComponent<Button>()->onClick();
    frames(2);
    LevelWords words;
    for (int i = 0; i < 22; ++i) words.found.push_back({"WORD" + std::string(1, static_cast<char>('A' + i)), 10 + i, 0});
    auto* panels = engine->Find("WordPanels")->GetComponent<WordPanels>();
    panels->showWords(words);
    frames(1);
    const auto shown = [&] {
        std::vector<std::pair<float, std::string>> rows;  // canvas y (down), text
        for (std::size_t i = 0; i < WordPanels::kRows; ++i)
            if (panels->rows[i]->gameObject().activeInHierarchy())
                rows.emplace_back(panels->rows[i]->gameObject().GetComponent<RectTransform>()->canvasRect().center.y,
                                  panels->rowTexts[i]->text);
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    const Rect list = panels->listArea->GetComponent<RectTransform>()->canvasRect();
    const auto drag = [&](float dy) {
        const Vec2 from{list.center.x, list.center.y + list.size.y * 0.3f};
        engine->input().push({InputEvent::Type::Press, from});
        frames(1);
        for (int i = 1; i <= 10; ++i) {
            engine->input().push({InputEvent::Type::Move, from + Vec2{0, dy * static_cast<float>(i) / 10}});
            frames(1);
        }
        engine->input().push({InputEvent::Type::Release, from + Vec2{0, dy}});
        frames(1);
    };
    std::vector<std::string> seen;
    for (int drags = 0; drags < 20; ++drags) {
        for (const auto& [y, text] : shown())
            if (std::find(seen.begin(), seen.end(), text) == seen.end()) seen.push_back(text);
        drag(-list.size.y * 0.5f);
        EXPECT_TRUE(panels->cardShown().empty()) << "a drag is no touch on a row";
    }
    ASSERT_EQ(seen.size(), 22u) << "every word, none summed up";
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_NE(seen[i].find(words.found[i].word + " "), std::string::npos) << seen[i];
        EXPECT_NE(seen[i].find("+" + std::to_string(words.found[i].points)), std::string::npos) << seen[i];
    }
    // Scrolled to the end: the last row is the last word, and a touch there opens its card.
    const auto rows = shown();
    ASSERT_FALSE(rows.empty());
    EXPECT_NE(rows.back().second.find("WORDV"), std::string::npos);
    const Vec2 lastRow{list.center.x - 20, rows.back().first};
    engine->input().push({InputEvent::Type::Press, lastRow});
    frames(1);
    engine->input().push({InputEvent::Type::Release, lastRow});
    frames(1);
    EXPECT_EQ(panels->cardShown(), "WORDV");
    panels->closeCard();
    // And back down: the first word again at the top.
    for (int drags = 0; drags < 20; ++drags) drag(list.size.y * 0.5f);
    EXPECT_NE(shown().front().second.find("WORDA "), std::string::npos);
}

// A word played through a question mark is, from the dictionary's check on, the word it matched:
// in the words list, on its card from the word row and the list, in the statistics.
TEST_F(LevelWordsTest, AQuestionMarkIsReadAsTheLetterItStoodForInEverythingAfterTheCheck) {
    const struct {
        const char* played;  // '&' the question mark
        const char* word;
    } cases[] = {{"C&TS", "CATS"}, {"&EGIS", "AEGIS"}};  // the longer and better last, for the stats
    for (const auto& c : cases) {
        SCOPED_TRACE(c.played);
        playLevel(1, "MODE 0\nSIZE 5/5\nLIMIT 0/1\nSTARS 10/20/30\nTARGET 10/1\nWORDS CATDOGSUNHATPENBOXCUPMAPRUGFOX\n");
        std::vector<std::pair<int, int>> cells;
        for (int x = 0; c.played[x]; ++x) {
            setLetters({{x, 0, c.played[x]}});
            cells.emplace_back(x, 0);
        }
        spell(cells);
        ASSERT_TRUE(board().IsShifting()) << "accepted";
        ASSERT_EQ(progressState().words.found.size(), 1u);
        EXPECT_EQ(progressState().words.found[0].word, c.word) << "the words list";
        auto* rowTouch = engine->Find("WordRow")->GetComponent<WordRowTouch>();
        rowTouch->OnMouseUpAsButton();
        auto* panels = engine->Find("WordPanels")->GetComponent<WordPanels>();
        EXPECT_EQ(panels->cardShown(), c.word) << "the card from the word row";
        EXPECT_EQ(panels->cardWord->text, c.word);
        panels->closeCard();
        for (int i = 0; i < 600 && UIController::instance()->openPanel().empty(); ++i) frames(1);
        ASSERT_TRUE(progressState().words.judged) << "by the time the result panel opens";
        if (progressState().words.bestMissed) {
            EXPECT_NE(progressState().words.bestMissed->word, c.word) << "it was played";
        }
        frames(120);
        EXPECT_EQ(engine->prefs().GetString("Stats.LongestWord", ""), c.word);
        EXPECT_EQ(engine->prefs().GetString("Stats.BestWord", ""), c.word);
    }
}

// The search for the best word missed is spread over the frames after the level's end, a share
// of the dictionary's words a frame, and is over when the result panel opens.
TEST_F(LevelWordsTest, TheBestWordMissedIsLookedForOverFramesBeforeTheResultPanel) {
    playTwoWords();
    EXPECT_FALSE(progressState().words.judged) << "not all in the level end's frame";
    std::size_t words = 0;
    DatabaseController1::service(*engine)->forEachWord([&](std::string_view) { return ++words, true; });
    ASSERT_GT(words, 2 * LevelFlow::kWordsAFrame);
    int frame = 0;
    for (; frame < 600 && !progressState().words.judged; ++frame) frames(1);
    EXPECT_GE(frame, 1);
    EXPECT_LE(frame, 60) << "well before the result panel";
    EXPECT_TRUE(UIController::instance()->openPanel().empty()) << "which opens after it";
}

// The common words the level's end offers from are made while the level is played, not in one
// of the level end's frames, and the end uses them as they are.
TEST_F(LevelWordsTest, TheCommonWordsOfferedFromAreMadeWhileTheLevelIsPlayed) {
    playLevel(1, kLevel);
    EXPECT_FALSE(boardState().commonWords) << "not in the frame the level loads in";
    frames(150);
    const auto made = boardState().commonWords;
    ASSERT_TRUE(made) << "made 2 s into the level";
    for (const std::string& word : commonWords(*gameWordLists(*engine), 8)) ASSERT_TRUE(made->contains(word)) << word;
    setLetters({{0, 0, 'C'}, {1, 0, 'A'}, {2, 0, 'T'}});
    spell({{0, 0}, {1, 0}, {2, 0}});
    finishRefill();
    spell({{0, 0}, {1, 0}});
    playUntilTheEnd();
    frames(90);
    EXPECT_TRUE(progressState().words.judged);
    EXPECT_EQ(boardState().commonWords, made);
}

TEST_F(LevelWordsTest, StatisticsAddUpOverLevelsAndStayAcrossStarts) {
    playTwoWords();
    const bool won = GUIManager::instance()->result().won;
    frames(120);
    stop();
    start();
    PlayerStats s = readStats(engine->prefs(), levelsOnTheMap(*engine));
    EXPECT_EQ(s.wordsFound, 2);
    EXPECT_EQ(s.lettersFound, 7);
    EXPECT_DOUBLE_EQ(s.averageWordLength(), 3.5);
    EXPECT_EQ(s.longestWord, "DOGS");
    EXPECT_EQ(s.bestWord, "DOGS");
    EXPECT_EQ(s.bestWordPoints, 40);
    EXPECT_EQ(s.levelsWon, won ? 1 : 0);
    EXPECT_EQ(s.starsPossible, 3 * levelsOnTheMap(*engine));
    EXPECT_EQ(s.nutsEarned, won ? 5 : 0);

    playTwoWords();  // the same level again: its words count again, the level once
    frames(120);
    s = readStats(engine->prefs(), levelsOnTheMap(*engine));
    EXPECT_EQ(s.wordsFound, 4);
    EXPECT_EQ(s.levelsWon, won ? 1 : 0);
    EXPECT_EQ(s.stars, engine->prefs().GetInt("Level.001.StarsCount", 0));
}

// The number of levels is the map's: a 51st level on the layout is a 51st stump, and its stars
// count in the stats, of 153.
TEST_F(LevelWordsTest, AFiftyFirstLevelOnTheMapCountsEverywhere) {
    {
        std::ofstream layout(data / "Map/layout.txt", std::ios::app | std::ios::binary);
        layout << "WAYPOINT 0.3 83.5\nNODE 51 50\n";
    }
    writeLevel(51, kLevel);
    start();
    for (int level = 1; level <= 50; ++level) engine->prefs().SetInt(KeyValueMapProgressManager::key(level), 1);
    engine->prefs().SetInt(KeyValueMapProgressManager::key(51), 3);
    EXPECT_EQ(levelsOnTheMap(*engine), 51);

    engine->Find("ShowStatsPanel")->GetComponent<Button>()->onClick();
    GameObject* stars = engine->Find("statsPanel")->FindChild("Card/Value2");
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->GetComponent<Label>()->text, "53 of 153");

    engine->scenes().LoadScene("MapMenu");
    frames(2);
    ASSERT_NE(LevelsMap::_instance(), nullptr);
    EXPECT_EQ(LevelsMap::_instance()->GetMapLevels().size(), 51u);
    EXPECT_EQ(LevelsMap::_instance()->CharacterLevel->Number, 51) << "the squirrel stands on the last level open";
}

}  // namespace
}  // namespace lg
