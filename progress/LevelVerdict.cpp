/*
 * Judges a level from its TargetState alone: the mode picks the goal to test, and levelWon() asks
 * for the stars as well.
 */
#include "progress/LevelVerdict.h"

#include "formats/Text.h"

namespace lg {

bool mainTargetMet(const TargetState& s) {
    switch (s.mode) {
    case GameMode::Score: return s.score >= intFieldOr0(s.targets, 0);
    // The counter holds what is left, so 0 meets the goal; the words below work alike.
    case GameMode::Letter: return s.targetLetterCount < 1;
    case GameMode::Words: return s.targetWordCount < 1;
    case GameMode::Other: break;
    }
    return false;
}

bool starTargetMet(const TargetState& s, int stars) { return stars >= intFieldOr0(s.targets, 1); }

bool levelWon(const TargetState& s, int stars) {
    if (s.mode == GameMode::Other) return false;
    return starTargetMet(s, stars) && mainTargetMet(s);
}

}  // namespace lg
