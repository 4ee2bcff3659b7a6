#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace lg {

// Reads the game's word lists while a scene waits for the player (the map), one list a frame
// once the scene's first frames have made its pictures, so the first level's scene does not read
// all five in its own frame. The level takes them as it takes lists a game before it read: the
// same entries, shuffled as the files' would be. A level opened before the five are in reads
// them itself, as without this.
class WordListsAhead : public Behaviour {
public:
    LG_COMPONENT(WordListsAhead)

    static constexpr int kFramesFirst = 3;  // the scene's own first frames, left to it

    void Start() override;

private:
    Routine readAhead();
};

}  // namespace lg
