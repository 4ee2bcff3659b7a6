#pragma once
#include "engine/core/Routine.h"

namespace lg {

// What the score and moves hand over to the level's flow: the level end, which waits for the
// board's refill, judges the board's targets, tells the map and opens the panels.
class ProgressEvents {
public:
    virtual ~ProgressEvents() = default;
    // GUIManager.WaitForShifting: waits for the refill to finish, then starts the level end.
    virtual Routine WaitForShifting() = 0;
    // GUIManager.GameOver: stars, the map record, won or lost, best score and rewards, the panel.
    virtual Routine GameOver() = 0;
    // GUIManager.ControlLevelComplete: whether the level's targets are met with these stars.
    virtual bool ControlLevelComplete(int star) = 0;
};

}  // namespace lg
