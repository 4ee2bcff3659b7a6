#include "ads/AdmobController.h"

#include <mutex>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/store/Store.h"
#include "formats/PlayerData.h"
#include "formats/PlayerStats.h"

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
    char bannerSwap = 0;                    // the owner of the handlers that swap banners (its address only)
    AdmobController* controller = nullptr;  // main thread only; cleared when the controller goes

    // Work for the main thread. The network's thread can outlive the engine (an event queued for
    // an ad the game has let go still runs), so the way in closes when the controller goes.
    void post(std::function<void()> work) {
        std::lock_guard lock(inboxMutex);
        if (inbox) inbox->post(std::move(work));
    }
    void open(MainThreadInbox& to) {
        std::lock_guard lock(inboxMutex);
        inbox = &to;
    }
    void close() {
        std::lock_guard lock(inboxMutex);
        inbox = nullptr;
    }

    std::mutex inboxMutex;
    MainThreadInbox* inbox = nullptr;  // the engine's, while the controller lives

    // A handler for an event: on the main thread, the controller's handler, if it is still there.
    template <class... Args>
    static std::function<void(Args...)> onMain(const std::shared_ptr<Link>& link, void (AdmobController::*handler)()) {
        return [link, handler](Args...) {
            link->post([link, handler] {
                if (link->controller) (link->controller->*handler)();
            });
        };
    }
};

bool AdmobController::rewarded() const { return owedNoted_ || (link_ && link_->rewarded); }

void AdmobController::Awake() {
    callLateUpdate();
    link_ = std::make_shared<Link>();
    link_->open(engine().inbox());
    link_->controller = this;
    if (ads::AdNetwork* network = ads::AdNetwork::current()) rewardBasedVideo = network->RewardBasedVideo();
    if (!created()) {
        // The first controller stays for the whole run; a later one runs its own start-up and
        // lives with its scene.
        instance() = this;
        engine().DontDestroyOnLoad(&gameObject());
        created() = true;
        payOwedReward(engine());  // a video watched to its end in the last run, not yet paid
    }
}

void AdmobController::Start() {
    RequestBanner();
    installInsterstitial();
    RequestRewardBasedVideo();
}

void AdmobController::OnDestroy() {
    link_->controller = nullptr;
    link_->close();
    const void* owner = link_.get();
    if (bannerView) bannerView->Destroy();
    if (nextBannerView) nextBannerView->Destroy();
    if (interstitial) interstitial->Destroy();
    if (rewardBasedVideo) {
        rewardBasedVideo->detachAll(owner);
        rewardBasedVideo->OnAdStarted.detach(owner);
        rewardBasedVideo->OnAdRewarded.detach(owner);
    }
    if (instance() == this) instance() = nullptr;
}

ads::AdRequest AdmobController::createAdRequest() {
    return ads::AdRequest::Builder().AddTestDevice(ads::AdRequest::kTestDeviceSimulator).Build();
}

void AdmobController::RequestBanner() {
    ads::AdNetwork* network = ads::AdNetwork::current();
    if (!network) return;
    // The banner on screen stays until the new one has loaded (or found no ad): destroyed at once,
    // the game would be laid out over the whole screen for the length of the load and then shrink
    // back, moving every tile under the player's finger. A newer request replaces one still loading.
    if (nextBannerView) nextBannerView->Destroy();
    nextBannerView = network->CreateBannerView(kBannerUnitId, ads::AdSize::SmartBanner, ads::AdPosition::Bottom);
    attach(*nextBannerView, &AdmobController::HandleAdLoaded, &AdmobController::HandleAdOpened, &AdmobController::HandleAdClosed,
           &AdmobController::HandleAdLeftApplication);
    const std::weak_ptr<ads::BannerView> banner = nextBannerView;
    auto arrived = [link = link_, banner](bool loaded) {
        link->post([link, banner, loaded] {
            if (link->controller) link->controller->bannerArrived(banner, loaded);
        });
    };
    nextBannerView->OnAdLoaded.attach(&link_->bannerSwap, [arrived] { arrived(true); });
    nextBannerView->OnAdFailedToLoad.attach(&link_->bannerSwap, [arrived](const ads::AdFailedToLoadEventArgs&) { arrived(false); });
    nextBannerView->LoadAd(createAdRequest());
    nextBannerView->Show();
}

void AdmobController::bannerArrived(const std::weak_ptr<ads::BannerView>& banner, bool loaded) {
    const auto arrived = banner.lock();
    if (!arrived || arrived != nextBannerView) return;  // replaced by a newer request meanwhile
    if (loaded) {
        // The banner before is destroyed, not just forgotten: it would otherwise stay on the screen.
        if (bannerView) bannerView->Destroy();
        bannerView = std::move(nextBannerView);
    } else {
        nextBannerView->Destroy();
    }
    nextBannerView.reset();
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
    // A reward reported before this frame began is paid now; one reported during the last frame
    // was written down as owed at its end and is paid now too.
    if (!owedNoted_) noteReward();
    if (std::exchange(owedNoted_, false)) payOut();
}

void AdmobController::LateUpdate() {
    // A reward reported during this frame is on disk before the frame ends; paid in the next.
    noteReward();
}

void AdmobController::noteReward() {
    if (!link_->rewarded.exchange(false)) return;
    addToCounter(engine().prefs(), keys::VideoRewardOwed, kVideoReward);
    owedNoted_ = true;
}

void AdmobController::payOwedReward(Engine& engine) {
    Store& prefs = engine.prefs();
    const int owed = prefs.GetInt(keys::VideoRewardOwed, 0);
    if (owed <= 0) return;
    prefs.transaction([&] {
        addToCounter(prefs, keys::NutCount, owed);
        recordNutsEarned(prefs, owed);
        prefs.DeleteKey(keys::VideoRewardOwed);
    });
    engine.log().info("Rewarded video watched: " + std::to_string(owed) + " nuts, " +
                      std::to_string(prefs.GetInt(keys::NutCount, 0)) + " in all");
}

void AdmobController::payOut() {
    // The nuts are stored first: the shop's label is only a view of them.
    payOwedReward(engine());
    if (shopNutLabel()) shopNutLabel()(engine(), engine().prefs().GetInt(keys::NutCount, 0));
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
void AdmobController::HandleRewardBasedVideoOpened() {
    videoOnScreen_ = true;
    engine().log().info("HandleRewardBasedVideoOpened event received");
}
void AdmobController::HandleRewardBasedVideoStarted() { engine().log().info("HandleRewardBasedVideoStarted event received"); }
void AdmobController::HandleRewardBasedVideoClosed() {
    videoOnScreen_ = false;
    RequestRewardBasedVideo();
}
void AdmobController::HandleRewardBasedVideoLeftApplication() {
    engine().log().info("HandleRewardBasedVideoLeftApplication event received");
}

}  // namespace lg
