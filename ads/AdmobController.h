#pragma once
#include <atomic>
#include <functional>
#include <memory>

#include "ads/AdNetwork.h"
#include "ads/AdsState.h"
#include "engine/core/Behaviour.h"

namespace lg {

// The only code that talks to the ad network: at start a banner along the bottom, an
// interstitial loaded, a rewarded video asked for; interstitials shown when the game asks (and
// loaded again after each), rewarded videos shown from the shop's button and paid out in the
// frame after the network reports the reward: 5 nuts each. An earned reward is written to the
// store as owed at the end of the frame that sees it, and the payout clears the note in the same
// transaction as the nuts: a game stopped in between pays it at its next start, never twice.
//
// The network raises its events on a thread of its own. The reward handler only sets a flag;
// every other handler hands its work (a log line, a load) to the main thread, where it runs at
// the start of the next frame. Handlers reach the controller through a small shared link, so
// an event that arrives after the controller has gone does nothing.
class AdmobController : public Behaviour {
public:
    LG_COMPONENT(AdmobController)

    // The ad unit identifiers, settings of the build.
    static const char* const kBannerUnitId;
    static const char* const kInterstitialUnitId;
    static const char* const kRewardedVideoUnitId;

    std::shared_ptr<ads::BannerView> bannerView;
    // A banner asked for and still loading: it takes the place of bannerView once it has loaded.
    std::shared_ptr<ads::BannerView> nextBannerView;
    std::shared_ptr<ads::InterstitialAd> interstitial;
    std::shared_ptr<ads::RewardBasedVideoAd> rewardBasedVideo;
    [[nodiscard]] static bool& created() { return adsState().created; }
    [[nodiscard]] static AdmobController*& instance() { return adsState().controller; }
    // How a payout shows the new total on the shop's nut label (the scene object
    // "MarketController"), set where the game is put together: the ads know nothing of the shop.
    [[nodiscard]] static std::function<void(Engine&, int nuts)>& shopNutLabel() { return adsState().shopNutLabel; }
    // A reward was reported and is not yet paid out.
    [[nodiscard]] bool rewarded() const;
    // A rewarded video covers the game (from its opening to its close).
    [[nodiscard]] bool videoOnScreen() const { return videoOnScreen_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void RequestBanner();
    void installInsterstitial();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void ShowInterstitial();
    void ShowRewardBasedVideo();
    static ads::AdRequest createAdRequest();

    // The handlers; all but the reward's run on the main thread.
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const ads::AdFailedToLoadEventArgs&) {}
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const ads::AdFailedToLoadEventArgs&) {}
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const ads::AdFailedToLoadEventArgs&) {}
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();
    // On the network's thread: only the flag.
    void HandleRewardBasedVideoRewarded(const ads::Reward&);

    struct Link;

    // Pays a reward the store notes as owed (one earned when the game was stopped before paying).
    static void payOwedReward(Engine& engine);

private:
    void payOut();
    // A reported reward is written to the store as owed (once per report).
    void noteReward();
    // The banner asked for has loaded (it replaces the one on screen) or found no ad (the one on
    // screen stays): the strip under the game never goes away between two banners.
    void bannerArrived(const std::weak_ptr<ads::BannerView>& banner, bool loaded);
    bool owedNoted_ = false;
    bool videoOnScreen_ = false;  // this frame's reward is written down as owed, paid next frame
    using Handler = void (AdmobController::*)();
    // Attaches this controller's handlers to an ad's events, each once; a failed load has none
    // (it is not retried).
    void attach(ads::AdEvents& ad, Handler loaded, Handler opened, Handler closed, Handler leftApplication);
    std::shared_ptr<Link> link_;
};

}  // namespace lg
