#pragma once
#include "engine/core/Behaviour.h"

namespace lg {

// Keeps an eye on the saved data: while the disk cannot take it (full, read-only) the player is
// told that progress is kept only while the game runs, the store is asked to try again every few
// seconds, and the notice goes once everything is written. Lives on the scene manager's object.
class SaveWatcher : public Behaviour {
public:
    LG_COMPONENT(SaveWatcher)
    static constexpr double kRetrySeconds = 5;
    static constexpr const char* kNotice =
        "Your progress can't be saved right now: the disk is full or can't be written. The game keeps it while it runs "
        "and saves it as soon as it can.";

    void Update() override;

private:
    bool noticeShown_ = false;
    double nextRetry_ = 0;
};

}  // namespace lg
