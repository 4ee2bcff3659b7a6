/*
 * Moves the character's picture up and down around the resting place read in Start. Update picks
 * one of three states each frame: hops on the spot asked for through hopFor, bobbing while the
 * mover runs, or rest. A walk takes precedence and cancels any hops on the spot that remain.
 */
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

void CharacterHop::hopFor(double afterSeconds, int hops) {
    wait_ = afterSeconds;
    hopsLeft_ = hops;
    spot_ = 0;
}

void CharacterHop::Update() {
    if (!picture || !mover) return;
    const bool still = reducedMotion(engine().prefs(), engine().application().systemReducesMotion());
    // With reduced motion the wait and the hops still run their time, only with no height, so
    // hoppingOnTheSpot ends at the same moment.
    if (hopsLeft_ > 0 && !mover->isRunning()) {
        const double dt = engine().time().deltaTime;
        if (wait_ > 0) {
            wait_ -= dt;
            return;
        }
        spot_ += dt;
        // Each hop twice as high as a walking one, 0.3 s long.
        constexpr double kHopSeconds = 0.3;
        // fmod restarts the half sine for each hop: 0.45 s in is 0.15 s into the second hop, its
        // top.
        const double hop = still ? 0 : std::sin(std::fmod(spot_, kHopSeconds) / kHopSeconds * 3.14159265358979);
        picture->localPosition = {rest_.x, rest_.y + 2 * height * static_cast<float>(hop), rest_.z};
        if (spot_ >= kHopSeconds * hopsLeft_) {
            hopsLeft_ = 0;
            picture->localPosition = rest_;
        }
        return;
    }
    hopsLeft_ = 0;
    // With less motion the squirrel glides along the path without hopping.
    if (!mover->isRunning() || still) {
        time_ = 0;
        picture->localPosition = rest_;
        return;
    }
    time_ += engine().time().deltaTime;
    // The absolute value makes every half wave a hop, so 4 per second gives one each 0.25 s.
    const double hop = std::fabs(std::sin(time_ * hopsPerSecond * 3.14159265358979));
    picture->localPosition = {rest_.x, rest_.y + height * static_cast<float>(hop), rest_.z};
}

}  // namespace lg
