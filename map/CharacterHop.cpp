#include "map/CharacterHop.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/store/Store.h"
#include "formats/PlayerData.h"
#include "map/WaypointsMover.h"

namespace lg {

void CharacterHop::remapReferences(const CloneMap& map) {
    mover = map.remap(mover);
    picture = map.remap(picture);
}

void CharacterHop::Start() {
    if (picture) rest_ = picture->localPosition;
}

void CharacterHop::Update() {
    if (!picture || !mover) return;
    // With less motion the squirrel glides along the path without hopping.
    if (!mover->isRunning() || reducedMotion(engine().prefs(), engine().application().systemReducesMotion())) {
        time_ = 0;
        picture->localPosition = rest_;
        return;
    }
    time_ += engine().time().deltaTime;
    const double hop = std::fabs(std::sin(time_ * hopsPerSecond * 3.14159265358979));
    picture->localPosition = {rest_.x, rest_.y + height * static_cast<float>(hop), rest_.z};
}

}  // namespace lg
