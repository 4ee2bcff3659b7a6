#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"
#include "formats/LevelFile.h"

namespace lg {

// The icon beside a map node that tells what its level asks for: read from the level's own file
// (its MODE as a Target, its LIMIT kind) each time the icon is enabled, shown a tenth of a second
// later.
class MapTargetIcon : public Behaviour {
public:
    LG_COMPONENT(MapTargetIcon)
    int num = 0;
    // SCORE, COLLECT, INGREDIENT and BLOCKS, then the icon of a level limited by time.
    std::vector<const Sprite*> targetSprite;
    Target tar = Target::SCORE;
    LIMIT limitType = LIMIT::MOVES;

    void OnEnable() override;
    Routine loadTarget();
    void LoadLevel(int n);
};

}  // namespace lg
