#pragma once
#include "engine/core/Behaviour.h"
#include "engine/render/Canvas.h"

namespace lg {

// The level's score and moves, shown in two labels; running out of moves starts the level end.
class GUIManager : public Behaviour {
public:
    LG_COMPONENT(GUIManager)

    static inline GUIManager* instance = nullptr;
    GameObject* gameOverPanel = nullptr;
    Label* yourScoreTxt = nullptr;
    Label* highScoreTxt = nullptr;
    Label* scoreTxt = nullptr;
    Label* moveCounterTxt = nullptr;
    int score = 0;
    int moveCounter = 99;
    int count4Ads = 0;

    void Awake() override;
    void OnDestroy() override;

    [[nodiscard]] int Score() const { return score; }
    void Score(int value);
    [[nodiscard]] int MoveCounter() const { return moveCounter; }
    // Every write of 0 or less stores 0 and starts the level end.
    void MoveCounter(int value);

    // Waits for the refill to finish, then ends the level.
    Routine WaitForShifting();
    // Stars, the map record, won or lost, best score and rewards, then the result panel.
    Routine GameOver();
    [[nodiscard]] bool ControlLevelComplete(int star) const;
    // The rewards of a won level: 5 nuts, and a booster for every power or question-mark tile left.
    void setPrefValues();
    // Stars for a score by the level's thresholds.
    [[nodiscard]] int starsFor(int score) const;

    // The level end runs once per level, however many times the moves are written to 0.
    [[nodiscard]] bool levelEndStarted() const { return levelEndStarted_; }
    // Set once the result is known: won or lost, and the stars.
    struct Result {
        bool known = false;
        bool won = false;
        int stars = 0;
    };
    [[nodiscard]] const Result& result() const { return result_; }

private:
    bool levelEndStarted_ = false;
    Result result_;
};

}  // namespace lg
