#include "progress/LevelVerdict.h"

#include "formats/Text.h"

namespace lg {

bool mainTargetMet(const TargetState& s) {
    if (s.mode == "0") return s.score >= intFieldOr0(s.targets, 0);
    if (s.mode == "1") return s.targetLetterCount < 1;
    if (s.mode == "2") return s.targetWordCount < 1;
    return false;
}

bool starTargetMet(const TargetState& s, int stars) { return stars >= intFieldOr0(s.targets, 1); }

bool levelWon(const TargetState& s, int stars) {
    if (s.mode != "0" && s.mode != "1" && s.mode != "2") return false;
    return starTargetMet(s, stars) && mainTargetMet(s);
}

}  // namespace lg
