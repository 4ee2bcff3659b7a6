#pragma once
#include <cassert>

#include "engine/core/Behaviour.h"
#include "progress/ProgressState.h"
#include "engine/render/Canvas.h"
#include "progress/ProgressEvents.h"

namespace lg {

// The level's score and moves, shown in two labels; running out of moves starts the level end.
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

    // The level's flow, which carries the level end; set when the scene is put together.
    ProgressEvents* listener = nullptr;
    [[nodiscard]] ProgressEvents& events() const {
        assert(listener && "the level flow of the score and moves is set when the game scene is built");
        return *listener;
    }

    void Awake() override;
    void OnDestroy() override;

    [[nodiscard]] int Score() const { return score; }
    void Score(int value);
    [[nodiscard]] int MoveCounter() const { return moveCounter; }
    // Every write of 0 or less stores 0 and starts the level end.
    void MoveCounter(int value);

    // Waits for the refill to finish, then ends the level.
    Routine WaitForShifting() { return events().WaitForShifting(); }
    // Stars, the map record, won or lost, best score and rewards, then the result panel.
    Routine GameOver() { return events().GameOver(); }
    [[nodiscard]] bool ControlLevelComplete(int star) const { return events().ControlLevelComplete(star); }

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
