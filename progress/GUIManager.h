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
};

}  // namespace lg
