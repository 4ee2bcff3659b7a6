// The named entry points of the board and the score (Tile::ClearWordMatches and ClearMatch,
// BoardManager::FindNullTiles and UpdateBar, GUIManager::WaitForShifting, GameOver and
// ControlLevelComplete), which hand their step to the level's flow, and the record a submission
// leaves in GameController::isTileChoose and matchFound.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "board/BoardManager.h"
#include "board/GameController.h"
#include "board/Tile.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/store/Store.h"
#include "level/LevelFlow.h"
#include "progress/GUIManager.h"
#include "progress/ProgressBarScript.h"
#include "tests/support/GameFixture.h"
#include "ui/UIController.h"

namespace lg {
namespace {

// A score level: 100 points and 1 star win it; stars at 100, 200 and 300; 20 moves.
constexpr const char* kLevel =
    "MODE 0\nSIZE 5/5\nLIMIT 0/20\nSTARS 100/200/300\nTARGET 100/1\n"
    "WORDS ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ\n";

class EntryPointsTest : public test::GameFixture {
protected:
    LevelFlow& flow() { return *engine->Find("LevelFlow")->GetComponent<LevelFlow>(); }
    GUIManager& gui() { return *GUIManager::instance(); }

    // A game of its own from nothing (the same seed, no saved data), the letters spelled on the
    // bottom row and picked, not yet sent.
    void pickWord(const std::string& letters) {
        stop();
        for (const auto& entry : std::filesystem::directory_iterator(save.path())) std::filesystem::remove_all(entry.path());
        playLevel(1, kLevel);
        for (std::size_t i = 0; i < letters.size(); ++i) setLetters({{static_cast<int>(i), 0, letters[i]}});
        for (std::size_t i = 0; i < letters.size(); ++i) touch(static_cast<int>(i), 0);
    }

    // What a player or the game could see of the level: the board, score, moves, the refill,
    // the word, the star bar, the result, the panels and the saved stars and best score.
    std::string state() {
        std::string s = "letters ";
        for (int y = 0; y < board().ySize; ++y)
            for (int x = 0; x < board().xSize; ++x) s += tile(x, y).letter().empty() ? "." : tile(x, y).letter();
        const ProgressBarScript* bar = ProgressBarScript::Instance();
        s += " score " + std::to_string(gui().Score()) + " moves " + std::to_string(gui().MoveCounter()) + " shifting " +
             std::to_string(board().IsShifting()) + " word '" + BoardManager::word() + "' picked " +
             std::to_string(board().selectedTiles.size()) + " bar " +
             std::to_string(bar && bar->slider ? bar->slider->fillAmount : -1.f) + " result " +
             std::to_string(gui().result().known) + std::to_string(gui().result().won) + std::to_string(gui().result().stars) +
             " panel '" + UIController::instance()->openPanel() + "' stars " +
             std::to_string(engine->prefs().GetInt("Level.001.StarsCount", 0)) + " best " +
             std::to_string(engine->prefs().GetInt("HighScore_1", 0));
        return s;
    }
};

// Each entry point, on a game of its own, leaves the level exactly as the flow's step of the
// same name does on the same game: at once, and 2.5 s later (the refill, a whole level end).
TEST_F(EntryPointsTest, EachNamedEntryPointDoesWhatTheFlowsStepOfThatNameDoes) {
    struct Case {
        const char* name;
        const char* letters;                                          // picked before the step
        int score;                                                    // the score before the step (-1: as it stands)
        std::function<void()> before;                                 // also run before the step, on both ways
        std::function<std::string(bool entry)> step;                  // its answer, when it gives one
        std::function<void(const std::string&answer)> atOnce, later;  // what the step did
    };
    const auto none = [] {};
    const auto nothing = [](const std::string&) {};
    const Case cases[] = {
        {"Tile::ClearWordMatches on a word", "CAT", -1, none,
         [this](bool entry) {
             entry ? tile(0, 0).ClearWordMatches() : flow().ClearWordMatches(tile(0, 0));
             return std::string();
         },
         [this](const std::string&) {
             EXPECT_TRUE(tile(1, 0).letter().empty()) << "the word is emptied";
             EXPECT_TRUE(board().IsShifting()) << "and its refill started";
             EXPECT_EQ(gui().Score(), 10) << "its first step at once";
             EXPECT_EQ(gui().MoveCounter(), 20) << "no move charged: the touch charges it";
         },
         [this](const std::string&) {
             EXPECT_EQ(gui().Score(), 30);
             EXPECT_FALSE(tile(1, 0).letter().empty());
         }},
        {"Tile::ClearWordMatches on no word", "ZQX", -1, none,
         [this](bool entry) {
             entry ? tile(0, 0).ClearWordMatches() : flow().ClearWordMatches(tile(0, 0));
             return std::string();
         },
         [this](const std::string&) {
             EXPECT_EQ(tile(1, 0).letter(), "Q");
             EXPECT_FALSE(board().IsShifting());
             EXPECT_TRUE(board().selectedTiles.empty());
         },
         nothing},
        {"Tile::ClearMatch", "C&T", -1, none,
         [this](bool entry) {
             const WordVerdict v = entry ? tile(0, 0).ClearMatch() : flow().ClearMatch();
             return std::to_string(static_cast<int>(v.kind)) + " " + v.word;
         },
         [this](const std::string& answer) {
             EXPECT_EQ(answer, std::to_string(static_cast<int>(WordVerdict::Kind::Accepted)) + " CAT");
             EXPECT_TRUE(tile(1, 0).letter().empty()) << "the word is emptied";
             EXPECT_FALSE(board().IsShifting()) << "and nothing started";
         },
         nothing},
        {"BoardManager::FindNullTiles", "CAT", -1, [this] { (void)flow().ClearMatch(); },
         [this](bool entry) {
             board().StartCoroutine(entry ? board().FindNullTiles() : flow().FindNullTiles());
             return std::string();
         },
         [this](const std::string&) {
             EXPECT_TRUE(board().IsShifting());
             EXPECT_EQ(gui().Score(), 10);
         },
         [this](const std::string&) {
             EXPECT_FALSE(board().IsShifting());
             EXPECT_EQ(gui().Score(), 30);
             EXPECT_FALSE(tile(2, 0).letter().empty()) << "every emptied cell has a letter again";
         }},
        {"BoardManager::UpdateBar", "", 150, none,
         [this](bool entry) {
             entry ? board().UpdateBar() : flow().UpdateBar();
             return std::string();
         },
         [](const std::string&) { EXPECT_FLOAT_EQ(ProgressBarScript::Instance()->slider->fillAmount, 0.5f); },
         nothing},
        {"GUIManager::WaitForShifting", "", 150, none,
         [this](bool entry) {
             gui().StartCoroutine(entry ? gui().WaitForShifting() : flow().WaitForShifting());
             return std::string();
         },
         [this](const std::string&) { EXPECT_FALSE(gui().result().known) << "0.25 s first"; },
         [this](const std::string&) {
             EXPECT_TRUE(gui().result().won);
             EXPECT_EQ(UIController::instance()->openPanel(), "menuCompletePanel");
         }},
        {"GUIManager::GameOver", "", 150, none,
         [this](bool entry) {
             gui().StartCoroutine(entry ? gui().GameOver() : flow().GameOver());
             return std::string();
         },
         [this](const std::string&) {
             EXPECT_TRUE(gui().result().won);
             EXPECT_EQ(engine->prefs().GetInt("Level.001.StarsCount", 0), 1) << "the map's record at once";
         },
         [](const std::string&) { EXPECT_EQ(UIController::instance()->openPanel(), "menuCompletePanel"); }},
        {"GUIManager::ControlLevelComplete", "", 150, none,
         [this](bool entry) {
             std::string answer;
             for (const int star : {0, 1, 3})
                 answer += std::to_string(entry ? gui().ControlLevelComplete(star) : flow().ControlLevelComplete(star));
             return answer;
         },
         [](const std::string& answer) { EXPECT_EQ(answer, "011") << "won with 1 star or more"; }, nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string seen[2];
        for (const bool entry : {true, false}) {
            SCOPED_TRACE(entry ? "through the entry point" : "through the flow's step");
            pickWord(c.letters);
            if (c.score >= 0) gui().Score(c.score);
            c.before();
            const std::string answer = c.step(entry);
            c.atOnce(answer);
            seen[entry ? 1 : 0] = answer + " | at once: " + state();
            frames(150);
            c.later(answer);
            seen[entry ? 1 : 0] += " | later: " + state();
        }
        EXPECT_EQ(seen[1], seen[0]);
    }
}

// The record a submission leaves: isTileChoose while a word is being sent, matchFound from the
// end of an accepted check to the start of its refill. What happens next follows the check's
// verdict, whatever the two hold.
TEST_F(EntryPointsTest, TheSubmissionRecordIsWrittenAtItsMoments) {
    start();
    EXPECT_FALSE(GameController::isTileChoose()) << "false as the game starts";
    EXPECT_FALSE(GameController::matchFound());
    struct Case {
        const char* letters;
        bool accepted;
        bool checked;  // the dictionary is asked (three letters or more)
    };
    const Case cases[] = {{"CAT", true, true}, {"ZQX", false, true}, {"AT", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letters);
        pickWord(c.letters);
        EXPECT_FALSE(GameController::isTileChoose()) << "letters picked, nothing sent";
        EXPECT_FALSE(GameController::matchFound());

        // While the dictionary checks the word.
        std::vector<std::pair<bool, bool>> duringCheck;
        const int sink = engine->log().addSink([&](LogLevel, std::string_view line) {
            if (line.starts_with("Last Word:")) duringCheck.emplace_back(GameController::isTileChoose(), GameController::matchFound());
        });
        touch(0, 0);
        engine->log().removeSink(sink);
        ASSERT_EQ(duringCheck.size(), c.checked ? 1u : 0u);
        if (c.checked) {
            EXPECT_TRUE(duringCheck[0].first) << "a word is being sent";
            EXPECT_FALSE(duringCheck[0].second) << "and not yet judged";
        }
        EXPECT_FALSE(GameController::isTileChoose()) << "its move is charged";
        EXPECT_FALSE(GameController::matchFound()) << (c.accepted ? "its refill has started" : "it was refused");
        EXPECT_EQ(gui().MoveCounter(), 19);
        EXPECT_EQ(board().IsShifting(), c.accepted);
        finishRefill();

        // The check alone (the named entry point): an accepted word is recorded as found.
        pickWord(c.letters);
        EXPECT_EQ(tile(0, 0).ClearMatch().accepted(), c.accepted);
        EXPECT_EQ(GameController::matchFound(), c.accepted);
        EXPECT_FALSE(GameController::isTileChoose()) << "the check alone sends nothing";
    }

    // What follows a check goes by its verdict, not by the record: a refused word left with a
    // record of "found" starts no refill...
    pickWord("ZQX");
    GameController::matchFound() = true;
    tile(0, 0).ClearWordMatches();
    EXPECT_FALSE(board().IsShifting());
    EXPECT_EQ(tile(1, 0).letter(), "Q");
    // ...and an accepted word starts its refill, the record cleared as it starts.
    pickWord("CAT");
    tile(0, 0).ClearWordMatches();
    EXPECT_TRUE(board().IsShifting());
    EXPECT_FALSE(GameController::matchFound());

    // Adding a letter clears a submission's record left standing.
    pickWord("CA");
    GameController::isTileChoose() = true;
    setLetters({{4, 4, 'T'}});
    touch(4, 4);
    EXPECT_FALSE(GameController::isTileChoose());
}

}  // namespace
}  // namespace lg
