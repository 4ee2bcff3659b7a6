#include "ads/AdmobController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/store/Store.h"

#ifndef LG_AD_BANNER_UNIT
#define LG_AD_BANNER_UNIT "ca-app-pub-3940256099942544/6300978111"
#endif
#ifndef LG_AD_INTERSTITIAL_UNIT
#define LG_AD_INTERSTITIAL_UNIT "ca-app-pub-3940256099942544/1033173712"
#endif
#ifndef LG_AD_REWARDED_UNIT
#define LG_AD_REWARDED_UNIT "ca-app-pub-3940256099942544/5224354917"
#endif

namespace lg {

const char* const AdmobController::kBannerUnitId = LG_AD_BANNER_UNIT;
const char* const AdmobController::kInterstitialUnitId = LG_AD_INTERSTITIAL_UNIT;
const char* const AdmobController::kRewardedVideoUnitId = LG_AD_REWARDED_UNIT;

// What the network's thread may reach: the reward flag, and the way to the main thread.
struct AdmobController::Link {
    std::atomic<bool> rewarded{false};
    MainThreadInbox* inbox = nullptr;       // the engine's; it outlives the network's thread
    AdmobController* controller = nullptr;  // main thread only; cleared when the controller goes

    // A handler for an event: on the main thread, the controller's handler, if it is still there.
    template <class... Args>
    static std::function<void(Args...)> onMain(const std::shared_ptr<Link>& link, void (AdmobController::*handler)()) {
        return [link, handler](Args...) {
            link->inbox->post([link, handler] {
                if (link->controller) (link->controller->*handler)();
            });
        };
    }
};

bool AdmobController::rewarded() const { return link_ && link_->rewarded; }

void AdmobController::resetProcessState() {
    created = false;
    instance = nullptr;
}

void AdmobController::Awake() {
    link_ = std::make_shared<Link>();
    link_->inbox = &engine().inbox();
    link_->controller = this;
    if (ads::AdNetwork* network = ads::AdNetwork::current()) rewardBasedVideo = network->RewardBasedVideo();
    if (!created) {
        // The first controller stays for the whole run; a later one runs its own start-up and
        // lives with its scene.
        instance = this;
        engine().DontDestroyOnLoad(&gameObject());
        created = true;
    }
}

void AdmobController::Start() {
    RequestBanner();
    installInsterstitial();
    RequestRewardBasedVideo();
}

void AdmobController::OnDestroy() {
    link_->controller = nullptr;
    const void* owner = link_.get();
    if (bannerView) bannerView->Destroy();
    if (interstitial) interstitial->Destroy();
    if (rewardBasedVideo) {
        rewardBasedVideo->detachAll(owner);
        rewardBasedVideo->OnAdStarted.detach(owner);
        rewardBasedVideo->OnAdRewarded.detach(owner);
    }
    if (instance == this) instance = nullptr;
}

ads::AdRequest AdmobController::createAdRequest() {
    return ads::AdRequest::Builder().AddTestDevice(ads::AdRequest::kTestDeviceSimulator).Build();
}

void AdmobController::RequestBanner() {
    ads::AdNetwork* network = ads::AdNetwork::current();
    if (!network) return;
    // The banner before is destroyed, not just forgotten: it would otherwise stay on the screen.
    if (bannerView) bannerView->Destroy();
    bannerView = network->CreateBannerView(kBannerUnitId, ads::AdSize::SmartBanner, ads::AdPosition::Bottom);
    attach(*bannerView, &AdmobController::HandleAdLoaded, &AdmobController::HandleAdOpened, &AdmobController::HandleAdClosed,
           &AdmobController::HandleAdLeftApplication);
    bannerView->LoadAd(createAdRequest());
    bannerView->Show();
}

void AdmobController::installInsterstitial() {
    ads::AdNetwork* network = ads::AdNetwork::current();
    if (!network) return;
    interstitial = network->CreateInterstitialAd(kInterstitialUnitId);
    attach(*interstitial, &AdmobController::HandleInterstitialLoaded, &AdmobController::HandleInterstitialOpened,
           &AdmobController::HandleInterstitialClosed, &AdmobController::HandleInterstitialLeftApplication);
    interstitial->LoadAd(createAdRequest());
}

void AdmobController::attach(ads::AdEvents& ad, Handler loaded, Handler opened, Handler closed, Handler leftApplication) {
    const void* owner = link_.get();
    ad.OnAdLoaded.attach(owner, Link::onMain(link_, loaded));
    ad.OnAdFailedToLoad.attach(owner, [](const ads::AdFailedToLoadEventArgs&) {});
    ad.OnAdOpening.attach(owner, Link::onMain(link_, opened));
    ad.OnAdClosed.attach(owner, Link::onMain(link_, closed));
    ad.OnAdLeavingApplication.attach(owner, Link::onMain(link_, leftApplication));
}

void AdmobController::RequestInterstitial() {
    if (interstitial) interstitial->LoadAd(createAdRequest());
}

void AdmobController::RequestRewardBasedVideo() {
    if (!rewardBasedVideo) return;
    // Attached once each, however often a video is asked for.
    attach(*rewardBasedVideo, &AdmobController::HandleRewardBasedVideoLoaded, &AdmobController::HandleRewardBasedVideoOpened,
           &AdmobController::HandleRewardBasedVideoClosed, &AdmobController::HandleRewardBasedVideoLeftApplication);
    rewardBasedVideo->OnAdStarted.attach(link_.get(), Link::onMain(link_, &AdmobController::HandleRewardBasedVideoStarted));
    rewardBasedVideo->LoadAd(ads::AdRequest::Builder().Build(), kRewardedVideoUnitId);
}

void AdmobController::ShowInterstitial() {
    if (interstitial && interstitial->IsLoaded()) interstitial->Show();
    else RequestInterstitial();
}

void AdmobController::ShowRewardBasedVideo() {
    if (!rewardBasedVideo || !rewardBasedVideo->IsLoaded()) return;
    // The reward handler runs on the network's thread and only raises the flag.
    rewardBasedVideo->OnAdRewarded.attach(link_.get(), [link = link_](const ads::Reward&) { link->rewarded = true; });
    rewardBasedVideo->Show();
}

void AdmobController::HandleRewardBasedVideoRewarded(const ads::Reward&) { link_->rewarded = true; }

void AdmobController::Update() {
    if (link_->rewarded.exchange(false)) payOut();
}

void AdmobController::payOut() {
    // The nuts are stored first: the shop's label is only a view of them.
    Store& prefs = engine().prefs();
    const int nuts = prefs.GetInt("NutCount", 0) + 5;
    prefs.SetInt("NutCount", nuts);
    engine().log().info("Rewarded video watched: 5 nuts, " + std::to_string(nuts) + " in all");
    if (shopNutLabel) shopNutLabel(engine(), nuts);
    RequestRewardBasedVideo();
}

void AdmobController::HandleAdLoaded() { engine().log().info("HandleAdLoaded event received."); }
void AdmobController::HandleAdOpened() { engine().log().info("HandleAdOpened event received"); }
void AdmobController::HandleAdClosed() { engine().log().info("HandleAdClosed event received"); }
void AdmobController::HandleAdLeftApplication() { engine().log().info("HandleAdLeftApplication event received"); }
void AdmobController::HandleInterstitialLoaded() { engine().log().info("HandleInterstitialLoaded event received."); }
void AdmobController::HandleInterstitialOpened() { engine().log().info("HandleInterstitialOpened event received"); }
void AdmobController::HandleInterstitialClosed() { RequestInterstitial(); }
void AdmobController::HandleInterstitialLeftApplication() {
    engine().log().info("HandleInterstitialLeftApplication event received");
}
void AdmobController::HandleRewardBasedVideoLoaded() { engine().log().info("HandleRewardBasedVideoLoaded event received"); }
void AdmobController::HandleRewardBasedVideoOpened() { engine().log().info("HandleRewardBasedVideoOpened event received"); }
void AdmobController::HandleRewardBasedVideoStarted() { engine().log().info("HandleRewardBasedVideoStarted event received"); }
void AdmobController::HandleRewardBasedVideoClosed() { RequestRewardBasedVideo(); }
void AdmobController::HandleRewardBasedVideoLeftApplication() {
    engine().log().info("HandleRewardBasedVideoLeftApplication event received");
}

}  // namespace lg
