#pragma once
#include <memory>
#include <string>

#include "board/BoardEvents.h"
#include "engine/core/Behaviour.h"
#include "progress/ProgressEvents.h"

namespace lg {

class BestWordSearch;
class BoardManager;
class GameController;
class GUIManager;
class ProgressBarScript;
class UIController;
class WordFeedback;
class FirstWordGuide;

// One level, end to end, in the order a player meets it:
//   the level loads → its start panel;
//   a touch on a tile → the word → the dictionary → the tiles emptied, their powers fired →
//   the refill starts → the move charged → every fourth word an ad (all in the tap's frame);
//   then over the next frames the refill, 10 points a cell, and as it ends power tiles for
//   long words → the star bar → the targets;
//   the last move → the refill ends → the stars → the map → won or lost → best score and
//   rewards → the result panel → an interstitial.
// The board, the score and moves, the star bar and the panels each keep their own state; this is
// where they are called, in that order. It lives on the game scene's "LevelFlow" object.
class LevelFlow : public Behaviour, public BoardEvents, public ProgressEvents {
public:
    LG_COMPONENT(LevelFlow)

    static constexpr const char* kFreshLetters = "No words left: fresh letters!";

    // Connects the level's parts, which report to this flow from now on.
    void connect(BoardManager& board, GameController& controller, GUIManager& gui, ProgressBarScript& bar, UIController& ui,
                 WordFeedback& feedback);

    // The touch on a tile, submitting and checking a word.
    void tileTouched(Tile& tile) override;
    void ClearWordMatches(Tile& tile) override;
    void ClearMatch(Tile& tile) override;
    // The refill and the bookkeeping after every accepted word.
    Routine FindNullTiles() override;
    void UpdateBar() override;
    void powerFired(int power, int x, int y, bool row) override;
    void nextWordShown(const std::string& word) override;

    // Loading the level.
    void moveLimitRead(int moves) override;
    void starsRead() override;
    void levelLoaded() override;
    void levelRefused(const std::string& file, const std::string& details) override;

    // The level end.
    Routine WaitForShifting() override;
    Routine GameOver() override;
    // The best word the final board still held that the player did not play (progressState().words):
    // looked for from the level's end over the frames before its result panel, kWordsAFrame of
    // the dictionary's words a frame, so no frame holds the whole search.
    static constexpr std::size_t kWordsAFrame = 4096;
    Routine findBestMissed();
    // What is left of that search, at once (the result panel is opening).
    void finishBestMissed();
    bool ControlLevelComplete(int star) override;

private:
    void addLetter(Tile& tile);
    void submitWord(Tile& tile);
    void chargeMove();
    // A board without a short common word gets fresh letters for its plain tiles, costing no
    // move and scoring nothing, and the word row says so.
    Routine freshLetters();

    BoardManager* board_ = nullptr;
    GameController* controller_ = nullptr;
    GUIManager* gui_ = nullptr;
    ProgressBarScript* bar_ = nullptr;
    UIController* ui_ = nullptr;
    WordFeedback* feedback_ = nullptr;
    struct BestMissedSearches;
    std::shared_ptr<BestMissedSearches> bestSearch_;  // shared only so the component stays copyable

public:
    // The first word's guide, when the scene has one: it is told of every word sent, accepted or refused.
    FirstWordGuide* guide = nullptr;
};

}  // namespace lg
