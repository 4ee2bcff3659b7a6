#pragma once
// The simulated network's insides, shared by the network and its screens: the thread that raises
// the events at the network's clock, and the three kinds of ad with their states.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>
#include <random>
#include <system_error>
#include <thread>
#include <vector>

#include "ads/SimulatedAdNetwork.h"

namespace lg::ads {

// ---- the network's thread: work due at the network's clock ----

struct SimulatedAdNetwork::Core {
    explicit Core(SimulatedAdSettings s) : settings(s), rng(s.seed) {
        try {
            worker = std::thread([this] { run(); });
        } catch (const std::system_error&) {
            inlineWork = true;  // a platform without threads: the work runs as the clock moves on
        }
    }
    ~Core() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        due.notify_all();
        if (worker.joinable()) worker.join();
    }

    void schedule(double delay, std::function<void()> work) {
        {
            std::lock_guard lock(mutex);
            queue.push({now + delay, next++, std::move(work)});
        }
        due.notify_all();
    }
    void advance(double seconds) {
        {
            std::lock_guard lock(mutex);
            now += seconds;
        }
        due.notify_all();
        if (inlineWork) runDueWork();
    }
    void settle() {
        if (inlineWork) return;  // the work due has run already, in advance()
        std::unique_lock lock(mutex);
        idle.wait(lock, [this] { return !busy && !dueNow(); });
    }
    // Main thread: an interstitial shows now, by the network's clock.
    void interstitialShown() {
        std::lock_guard lock(mutex);
        lastInterstitial = now;
    }
    // Main thread: whether a load asked for now falls within the interstitial cap's window.
    bool interstitialCapped() const {
        std::lock_guard lock(mutex);
        return lastInterstitial && now - *lastInterstitial < settings.interstitialCap;
    }
    // Network thread only: whether this load finds an ad.
    bool fills(double fillRate) { return std::uniform_real_distribution<double>(0, 1)(rng) < fillRate; }
    SimulatedAdSettings read() const {
        std::lock_guard lock(mutex);
        return settings;
    }
    void write(const SimulatedAdSettings& s) {
        std::lock_guard lock(mutex);
        settings = s;
    }

private:
    struct Work {
        double at;
        std::uint64_t order;
        std::function<void()> run;
        bool operator>(const Work& other) const { return at != other.at ? at > other.at : order > other.order; }
    };
    bool dueNow() const { return !queue.empty() && queue.top().at <= now; }
    // Without a thread: the work that has fallen due, on the caller's thread, in order.
    void runDueWork() {
        for (;;) {
            std::unique_lock lock(mutex);
            if (!dueNow()) return;
            Work work = queue.top();
            queue.pop();
            lock.unlock();
            work.run();
        }
    }
    void run() {
        std::unique_lock lock(mutex);
        for (;;) {
            due.wait(lock, [this] { return stopping || dueNow(); });
            if (stopping) return;
            Work work = queue.top();
            queue.pop();
            busy = true;
            lock.unlock();
            work.run();  // raises events: handlers run on this thread
            lock.lock();
            busy = false;
            idle.notify_all();
        }
    }

    mutable std::mutex mutex;
    std::condition_variable due, idle;
    std::priority_queue<Work, std::vector<Work>, std::greater<>> queue;
    SimulatedAdSettings settings;
    std::mt19937_64 rng;  // network thread only
    double now = 0;
    std::optional<double> lastInterstitial;  // when one last showed, by the clock above
    std::uint64_t next = 0;
    bool busy = false, stopping = false;
    bool inlineWork = false;
    std::thread worker;  // last: it starts once everything above is ready
};

// A load that takes the network's latency, then finds an ad or none (none for a `capped` one);
// `done` runs on the network thread with the answer.
inline void load(SimulatedAdNetwork::Core& core, const std::shared_ptr<SimulatedAdNetwork::Core>& keep, bool capped,
                 std::function<void(bool)> done) {
    const SimulatedAdSettings s = core.read();
    // A capped load draws its fill all the same, so the cap changes no other load's luck.
    core.schedule(s.latency, [keep, fill = s.fillRate, capped, done = std::move(done)] { done(keep->fills(fill) && !capped); });
}
inline const AdFailedToLoadEventArgs kNoFill{"No fill"};

// ---- the ads ----

// What the three ads share: the network, the load, the state a load and a show move through,
// and events raised later on the network's thread (the ad kept alive until then).
template <class Ad, class Self>
class SimulatedAd : public Ad, public std::enable_shared_from_this<Self> {
public:
    explicit SimulatedAd(std::shared_ptr<SimulatedAdNetwork::Core> core) : core_(std::move(core)) {}
    [[nodiscard]] bool showing() const { return showing_; }
    // The player closes the ad.
    void closed() {
        if (showing_.exchange(false)) later([](Self& ad) { ad.OnAdClosed.raise(); });
    }
    // The player follows the ad to the advertiser.
    void leftApplication() {
        later([](Self& ad) { ad.OnAdLeavingApplication.raise(); });
    }

protected:
    template <class Fn>
    void later(Fn raise) {
        core_->schedule(0, [self = this->shared_from_this(), raise] { raise(*self); });
    }
    // A load asked for while one runs, or while an ad is loaded or showing, is ignored; a capped
    // one takes its time and finds no ad.
    void startLoad(bool capped = false) {
        if (destroyed_ || loaded_ || showing_ || loading_.exchange(true)) return;
        load(*core_, core_, capped, [self = this->shared_from_this()](bool filled) {
            self->loading_ = false;
            if (self->destroyed_) return;
            self->loaded_ = filled;
            if (filled) self->OnAdLoaded.raise();
            else self->OnAdFailedToLoad.raise(kNoFill);
        });
    }
    // Showing a loaded ad: it is no longer loaded; false when there is none.
    bool startShowing() {
        if (!loaded_ || showing_ || destroyed_) return false;
        loaded_ = false;
        showing_ = true;
        return true;
    }

    std::shared_ptr<SimulatedAdNetwork::Core> core_;
    std::atomic<bool> loading_{false}, loaded_{false}, showing_{false}, destroyed_{false};
};

class SimulatedAdNetwork::Banner : public SimulatedAd<BannerView, Banner> {
public:
    using SimulatedAd::SimulatedAd;
    void LoadAd(const AdRequest&) override { startLoad(); }
    void Show() override { shown_ = true; }
    void Hide() override { shown_ = false; }
    void Destroy() override {
        destroyed_ = true;
        shown_ = false;
    }
    [[nodiscard]] bool visible() const { return loaded_ && shown_ && !destroyed_; }
    [[nodiscard]] bool live() const { return !destroyed_; }
    // A touch on the banner: the ad opens the advertiser's page and comes back.
    void touched() {
        later([](Banner& ad) {
            ad.OnAdOpening.raise();
            ad.OnAdLeavingApplication.raise();
            ad.OnAdClosed.raise();
        });
    }

private:
    std::atomic<bool> shown_{false};
};

class SimulatedAdNetwork::Interstitial : public SimulatedAd<InterstitialAd, Interstitial> {
public:
    using SimulatedAd::SimulatedAd;
    void LoadAd(const AdRequest&) override { startLoad(core_->interstitialCapped()); }
    [[nodiscard]] bool IsLoaded() const override { return loaded_; }
    void Show() override {
        if (!startShowing()) return;
        ++shows_;
        core_->interstitialShown();
        later([](Interstitial& ad) { ad.OnAdOpening.raise(); });
    }
    void Destroy() override {
        destroyed_ = true;
        showing_ = false;
        loaded_ = false;
    }
    [[nodiscard]] int shows() const { return shows_; }

private:
    int shows_ = 0;  // main thread
};

class SimulatedAdNetwork::Video : public SimulatedAd<RewardBasedVideoAd, Video> {
public:
    using SimulatedAd::SimulatedAd;
    void LoadAd(const AdRequest&, const std::string&) override { startLoad(); }
    [[nodiscard]] bool IsLoaded() const override { return loaded_; }
    void Show() override {
        if (!startShowing()) return;
        watched_ = 0;
        rewarded_ = false;
        length_ = core_->read().videoSeconds;
        later([](Video& ad) {
            ad.OnAdOpening.raise();
            ad.OnAdStarted.raise();
        });
    }
    [[nodiscard]] double secondsLeft() const { return showing_ ? std::max(0.0, length_ - watched_) : 0; }
    [[nodiscard]] double progress() const { return length_ > 0 ? std::min(1.0, watched_ / length_) : 1; }
    [[nodiscard]] bool finished() const { return rewarded_; }
    // Main thread, every frame it shows: the video plays on; at its end the reward is reported.
    void play(double seconds) {
        if (!showing_ || rewarded_) return;
        watched_ += seconds;
        if (watched_ < length_) return;
        rewarded_ = true;
        later([](Video& ad) { ad.OnAdRewarded.raise(Reward{"nuts", 5}); });
    }

private:
    double watched_ = 0, length_ = 0;  // main thread
    bool rewarded_ = false;            // main thread
};

}  // namespace lg::ads
