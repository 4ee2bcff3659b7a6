#pragma once
// The ad network as the game sees it, shaped like a mobile ad SDK: a banner view, interstitials,
// the one shared rewarded-video object, requests that may name test devices, and the events of
// each. A phone build puts the real SDK behind these classes; the desktop build has our
// simulated network (ads/SimulatedAdNetwork.h).
//
// Every operation is called on the game's main thread. Events are raised on the network's own
// thread, whenever the network likes: a handler must not touch the game, only hand work over.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdsState.h"

namespace lg::ads {

class AdRequest {
public:
    class Builder;
    // The SDK's name for the emulator (or this desktop) as a test device.
    static constexpr const char* kTestDeviceSimulator = "SIMULATOR";
    [[nodiscard]] const std::vector<std::string>& testDevices() const { return testDevices_; }

private:
    std::vector<std::string> testDevices_;
};

class AdRequest::Builder {
public:
    Builder& AddTestDevice(std::string device) {
        request_.testDevices_.push_back(std::move(device));
        return *this;
    }
    [[nodiscard]] AdRequest Build() const { return request_; }

private:
    AdRequest request_;
};

enum class AdSize {
    SmartBanner
};  // the screen's full width, the height the network picks
enum class AdPosition {
    Bottom,
    Top
};

struct AdFailedToLoadEventArgs {
    std::string Message;
};

struct Reward {
    std::string Type;
    double Amount = 0;
};

// The handlers of one event. A handler is attached under an owner, at most once per owner; the
// network raises the event on its own thread while the game may attach or detach on its own.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;
    // Attaches the handler unless this owner already has one here; true when it did.
    bool attach(const void* owner, Handler handler) {
        std::lock_guard lock(mutex_);
        for (const auto& h : handlers_)
            if (h.first == owner) return false;
        handlers_.emplace_back(owner, std::move(handler));
        return true;
    }
    void detach(const void* owner) {
        std::lock_guard lock(mutex_);
        std::erase_if(handlers_, [owner](const auto& h) { return h.first == owner; });
    }
    [[nodiscard]] bool attached(const void* owner) const {
        std::lock_guard lock(mutex_);
        for (const auto& h : handlers_)
            if (h.first == owner) return true;
        return false;
    }
    // The network's side: calls every handler attached at this moment, outside the lock.
    void raise(Args... args) const {
        std::vector<Handler> now;
        {
            std::lock_guard lock(mutex_);
            for (const auto& h : handlers_) now.push_back(h.second);
        }
        for (const auto& h : now) h(args...);
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<const void*, Handler>> handlers_;
};

using AdEventPlain = AdEvent<>;
using AdEventFailed = AdEvent<const AdFailedToLoadEventArgs&>;
using AdEventReward = AdEvent<const Reward&>;

// The events every kind of ad has.
struct AdEvents {
    AdEventPlain OnAdLoaded;
    AdEventFailed OnAdFailedToLoad;
    AdEventPlain OnAdOpening;
    AdEventPlain OnAdClosed;
    AdEventPlain OnAdLeavingApplication;
    // Every handler of this owner, taken off.
    void detachAll(const void* owner) {
        OnAdLoaded.detach(owner);
        OnAdFailedToLoad.detach(owner);
        OnAdOpening.detach(owner);
        OnAdClosed.detach(owner);
        OnAdLeavingApplication.detach(owner);
    }
};

class BannerView : public AdEvents {
public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Takes the banner off the screen for good; its events stop.
    virtual void Destroy() = 0;
};

class InterstitialAd : public AdEvents {
public:
    virtual ~InterstitialAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    [[nodiscard]] virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

// The network's one rewarded-video object, shared by everyone who asks for it.
class RewardBasedVideoAd : public AdEvents {
public:
    virtual ~RewardBasedVideoAd() = default;
    AdEventPlain OnAdStarted;
    AdEventReward OnAdRewarded;
    virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
    [[nodiscard]] virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<RewardBasedVideoAd> RewardBasedVideo() = 0;

    // The network of this game, installed where the game is put together (nothing: no ads).
    static AdNetwork* current() { return adsState().network; }
    static void install(AdNetwork* network) { adsState().network = network; }
};

}  // namespace lg::ads
