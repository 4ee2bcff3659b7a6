#pragma once
#include <functional>

#include "engine/core/SessionContext.h"

namespace lg {

class AdmobController;
class Engine;
namespace ads {
class AdNetwork;
}

// What the ads keep for a whole game: the kept controller, the network of this game, and how a
// payout reaches the shop's label (set where the game is put together).
struct AdsState {
    bool created = false;                   // AdmobController.created
    AdmobController* controller = nullptr;  // AdmobController.instance
    ads::AdNetwork* network = nullptr;      // nothing: no ads
    std::function<void(Engine&, int nuts)> shopNutLabel;
};

[[nodiscard]] inline AdsState& adsState() { return SessionContext::current().get<AdsState>(); }

}  // namespace lg
