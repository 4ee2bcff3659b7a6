#pragma once
#include <memory>
#include <string>

#include "board/BoardEvents.h"
#include "board/BoardRequests.h"
#include "engine/core/Behaviour.h"
#include "progress/ProgressRequests.h"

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
//   a touch on a tile → a letter joins the word, or the word is sent: the dictionary's verdict →
//   the tiles emptied, their powers fired → the refill starts → the move charged → every
//   fourth word an ad (all in the tap's frame);
//   then over the next frames the refill, 10 points a cell, and as it ends power tiles for
//   long words → the star bar → the targets;
//   the last move → the refill ends → the stars → the map → won or lost → best score and
//   rewards → the result panel → an interstitial.
// This flow drives all of it: it asks the board, the score and moves, the star bar and the panels,
// which keep their own state, and tells them what to do, in that order; they call it back only
// to notify (BoardEvents, the star bar's onStarLit). It runs its steps itself; the same steps
// are what the board's and the score's named entry points hand over (BoardRequests,
// ProgressRequests), which the game's own code never calls. It lives on the game scene's
// "LevelFlow" object.
class LevelFlow final : public Behaviour, public BoardEvents, public BoardRequests, public ProgressRequests {
public:
    LG_COMPONENT(LevelFlow)

    static constexpr const char* kFreshLetters = "No words left: fresh letters!";

    // What the dictionary made of the word being spelled.
    using WordVerdict = lg::WordVerdict;

    // Connects the level's parts; the board notifies this flow from now on, and the named entry
    // points of the board and the score hand their steps to it.
    void connect(BoardManager& board, GameController& controller, GUIManager& gui, ProgressBarScript& bar, UIController& ui,
                 WordFeedback& feedback);

    // The touch on a tile: a letter joins the word, or the word is sent and a move charged.
    void tileTouched(Tile& tile) override;
    // The word sent from this tile (the one touched to send it): checked, and if accepted emptied
    // and the refill started, its first step at once. Charges no move.
    void ClearWordMatches(Tile& tile) override;
    // Checks the word; an accepted word's tiles are emptied and their powers fired, a refused
    // word is cleared; either way the selection is undone and the combo rule applied.
    WordVerdict ClearMatch() override;
    // The refill, owned by the touched tile: each empty cell gets its letter from the board
    // (lettersForEmptyCells), one every 0.02 s, 10 points each; then the bookkeeping after every
    // accepted word (power tiles, the star bar, the targets).
    Routine FindNullTiles() override;
    // The star bar from the current score.
    void UpdateBar() override;
    void powerFired(int power, int x, int y, bool row) override;
    void nextWordShown(const std::string& word) override;

    // Loading the level.
    void moveLimitRead(int moves) override;
    void starsRead() override;
    void levelLoaded() override;
    void levelRefused(const std::string& file, const std::string& details) override;

    // The level end, started on the GUIManager (it ends with it) by the write that spends the
    // last move: it waits for the refill to end, then 0.25 s, then starts GameOver. Only its
    // first start goes on.
    Routine WaitForShifting() override;
    // The stars, the map's record and what the level owes, won or lost, the banner; 1 s later the
    // best score and rewards; 0.2 s later the result panel.
    Routine GameOver() override;
    // The best word the final board still held that the player did not play (progressState().words):
    // looked for from the level's end over the frames before its result panel, kWordsAFrame of
    // the dictionary's words a frame, so no frame holds the whole search.
    static constexpr std::size_t kWordsAFrame = 4096;
    Routine findBestMissed();
    // The common words it offers from, made while the level is played (a couple of seconds
    // after it loads), so the level's end does not make them in one of its frames.
    Routine prepareBestMissed();
    // What is left of that search, at once (the result panel is opening).
    void finishBestMissed();
    // Whether the level's targets are met with these stars.
    [[nodiscard]] bool ControlLevelComplete(int star) const override;

private:
    void addLetter(Tile& tile);
    void submitWord(Tile& tile);
    // The dictionary's verdict on the word being spelled (asked only for three letters or more).
    [[nodiscard]] WordVerdict checkWord() const;
    void chargeMove();
    // Writes the moves left; once they are spent the level end starts.
    void setMoves(int moves);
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
