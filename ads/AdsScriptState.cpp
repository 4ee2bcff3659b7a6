/*
 * Adds the simulated ads' state to a JSON value, which must be an object or null; with no network,
 * or one of another kind, the cast gives null and nothing is written.
 */
#include "ads/AdsScriptState.h"

#include "ads/AdmobController.h"
#include "ads/SimulatedAdNetwork.h"

namespace lg {

void describeAds(nlohmann::json& state) {
    const auto* network = dynamic_cast<const ads::SimulatedAdNetwork*>(ads::AdNetwork::current());
    if (!network) return;
    const auto s = network->status();
    state["banner"] = {{"shown", s.bannerShown}, {"placement", "bottom"}, {"height", s.bannerHeight}};
    state["interstitial"] = {{"loaded", s.interstitialLoaded}, {"showing", s.interstitialShowing}, {"shown", s.interstitialsShown}};
    state["video"] = {{"loaded", s.videoLoaded}, {"showing", s.videoShowing}, {"secondsLeft", s.videoSecondsLeft}};
    // False when no controller exists.
    state["rewarded"] = AdmobController::instance() && AdmobController::instance()->rewarded();
}

}  // namespace lg
