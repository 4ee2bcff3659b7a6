#pragma once
#include "engine/core/SessionContext.h"
#include "progress/LevelWords.h"

namespace lg {

class GUIManager;
class ProgressBarScript;

// What the score, moves and star bar keep for a whole game: the live instances.
struct ProgressState {
    GUIManager* gui = nullptr;         // GUIManager.instance
    ProgressBarScript* bar = nullptr;  // ProgressBarScript.Instance
    LevelWords words;                  // the level's words, from its start
};

[[nodiscard]] inline ProgressState& progressState() { return SessionContext::current().get<ProgressState>(); }

}  // namespace lg
