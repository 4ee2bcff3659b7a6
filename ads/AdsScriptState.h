#pragma once
#include <nlohmann/json.hpp>

namespace lg {

// The ads' part of the game's state (the script command `state`), on the simulated network only:
// the banner and its strip, the interstitial, the rewarded video and a reward not yet paid.
void describeAds(nlohmann::json& state);

}  // namespace lg
