#pragma once
#include <cassert>

#include "engine/core/Behaviour.h"
#include "progress/ProgressState.h"
#include "engine/render/Canvas.h"
#include "progress/ProgressRequests.h"

namespace lg {

// The level's score and moves, shown in two labels. The level's flow writes them and, once the
// moves are spent, runs the level end; this keeps and shows them.
class GUIManager : public Behaviour {
public:
    LG_COMPONENT(GUIManager)

    [[nodiscard]] static GUIManager*& instance() { return progressState().gui; }
    GameObject* gameOverPanel = nullptr;
    Label* yourScoreTxt = nullptr;
    Label* highScoreTxt = nullptr;
    Label* scoreTxt = nullptr;
    Label* moveCounterTxt = nullptr;
    int score = 0;
    int moveCounter = 99;
    int count4Ads = 0;

    // The level's flow that carries out the level end's named entry points; set when the scene is put together.
    ProgressRequests* requester = nullptr;
    [[nodiscard]] ProgressRequests& requests() const {
        assert(requester && "the level flow of the score and moves is set when the game scene is built");
        return *requester;
    }

    void Awake() override;
    void OnDestroy() override;

    [[nodiscard]] int Score() const { return score; }
    void Score(int value);
    [[nodiscard]] int MoveCounter() const { return moveCounter; }
    // The moves' write as the level's rules give it: 0 or less stores 0 and starts the level end
    // (WaitForShifting, on this object) at every such write. An entry point like those below: the
    // level's flow writes the moves with storeMoves and starts its own level end.
    void MoveCounter(int value);
    // Stores and shows the moves (0 or less stores 0), starting nothing.
    void storeMoves(int value);

    // Entry points handing to the level's flow (ProgressRequests); the game's own code never calls them: no round trip.
    // Waits for the refill to end, then ends the level (run it on this object: it ends with the scene).
    Routine WaitForShifting() { return requests().WaitForShifting(); }
    // Stars, the map record, won or lost, best score and rewards, then the result panel.
    Routine GameOver() { return requests().GameOver(); }
    // Whether the level's targets are met with these stars.
    [[nodiscard]] bool ControlLevelComplete(int star) const { return requests().ControlLevelComplete(star); }

    // Set once the result is known: won or lost, and the stars.
    struct Result {
        bool known = false;
        bool won = false;
        int stars = 0;
    };
    [[nodiscard]] const Result& result() const { return result_; }
    void setResult(Result result) { result_ = result; }
    // The level end runs once per level, however many times the moves are written to 0.
    [[nodiscard]] bool levelEndStarted() const { return levelEndStarted_; }
    void markLevelEndStarted() { levelEndStarted_ = true; }

private:
    bool levelEndStarted_ = false;
    Result result_;
};

}  // namespace lg
