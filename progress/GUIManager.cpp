/*
 * Keeps the score and the moves left, and copies each new value to its label when there is one.
 */
#include "progress/GUIManager.h"

#include <string>

namespace lg {

void GUIManager::Awake() {
    instance() = this;
    moveCounter = 99;
    count4Ads = 0;
    score = 0;
}

void GUIManager::OnDestroy() {
    // Another manager may have registered since, and its entry must stay.
    if (instance() == this) instance() = nullptr;
}

void GUIManager::Score(int value) {
    score = value;
    if (scoreTxt) scoreTxt->text = std::to_string(score);
}

void GUIManager::MoveCounter(int value) {
    storeMoves(value);
    // Tests the stored value, so a write of -2, kept as 0, counts too.
    if (moveCounter == 0 && requester) StartCoroutine(WaitForShifting());
}

void GUIManager::storeMoves(int value) {
    moveCounter = value <= 0 ? 0 : value;
    if (moveCounterTxt) moveCounterTxt->text = std::to_string(moveCounter);
}

}  // namespace lg
