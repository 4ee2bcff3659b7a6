/*
 * Gathers the mode from GameController, the targets and counts from the board and the score from
 * the caller into one TargetState, so the target checks need no board.
 */
#include "ui/TargetStatus.h"

#include "board/BoardManager.h"
#include "board/GameController.h"

namespace lg {

TargetState targetStatus(const BoardManager& board, int score) {
    TargetState s;
    s.mode = GameController::currentMode();
    s.targets = board.target.fields;
    s.score = score;
    s.targetLetterCount = board.targetLetterCount;
    s.targetWordCount = board.targetWordCount;
    return s;
}

}  // namespace lg
