#pragma once
#include "engine/core/Routine.h"

namespace lg {

// The level end's steps that the score and moves' named entry points (GUIManager::WaitForShifting,
// GameOver, ControlLevelComplete) hand to the level's flow, which carries them out. The game's
// own code never asks through here (the flow runs the level end itself): no round trip.
class ProgressRequests {
public:
    virtual ~ProgressRequests() = default;

    // Waits for the refill to end, then 0.25 s, then starts GameOver; only a level's first start goes on.
    virtual Routine WaitForShifting() = 0;
    // The stars, the map's record, won or lost, the best score and rewards, the result panel.
    virtual Routine GameOver() = 0;
    // Whether the level's targets are met with these stars.
    [[nodiscard]] virtual bool ControlLevelComplete(int star) const = 0;
};

}  // namespace lg
