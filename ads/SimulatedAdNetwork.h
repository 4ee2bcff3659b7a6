#pragma once
// Our own ad network for the desktop build, behind the same classes a phone's ad SDK would be:
// loads take time and may find no ad, every event is raised on the network's own thread, and
// the ads are drawn in the game's window, marked as test ads: a banner in a strip along the
// bottom of the screen (the game is laid out above it), full-screen interstitials with a close
// button, and rewarded videos with a countdown and a close button the player may press early
// (no reward then).
//
// The network keeps its own clock, moved on by the game's frames, so a load's latency, a video's
// length and the interstitial cap are game seconds: a script's `wait 15` watches a whole video.
// With `settle` set (headless runs and tests), each frame waits until the network has raised
// every event that fell due, so a run repeats exactly; a window never waits for the network.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdNetwork.h"

namespace lg {
class Engine;
}

namespace lg::ads {

struct SimulatedAdSettings {
    double fillRate = 1;       // 0 to 1: the share of loads that find an ad (0: "no fill")
    double latency = 1;        // seconds a load takes
    double videoSeconds = 15;  // a rewarded video's length
    // The interstitial's frequency cap, as a publisher sets one on the ad unit: a load asked for
    // within this many seconds of the last interstitial shown finds no ad (0: no cap). Two
    // minutes is about a level or two at a player's pace. Banners and rewarded videos (the
    // player's own choice) are never capped.
    double interstitialCap = 120;
    bool settle = false;  // each frame waits for the events due (repeatable runs)
    std::uint64_t seed = 20261223;
};

// "fill=F,latency=S,video=S,cap=S" (any of them, in any order) over the defaults; nothing and a
// reason when the text breaks the form.
std::optional<SimulatedAdSettings> parseAdSettings(const std::string& text, SimulatedAdSettings base, std::string& error);

class AdScreens;

class SimulatedAdNetwork : public AdNetwork {
public:
    SimulatedAdNetwork(Engine& engine, SimulatedAdSettings settings);
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position) override;
    std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) override;
    std::shared_ptr<RewardBasedVideoAd> RewardBasedVideo() override;

    [[nodiscard]] SimulatedAdSettings settings() const;
    void setSettings(const SimulatedAdSettings& settings);

    // Main thread, once a frame (the screens do it): the network's clock moves on.
    void advance(double seconds);
    // Main thread: returns once every event due by the network's clock has been raised.
    void settle();

    // What the network is doing, for scripts and tests (main thread).
    struct Status {
        bool bannerShown = false;
        int bannerHeight = 0;  // device pixels of the strip along the bottom
        int bannersMade = 0;
        int bannersLive = 0;  // made and not destroyed
        bool interstitialLoaded = false;
        bool interstitialShowing = false;
        int interstitialsShown = 0;
        bool videoLoaded = false;
        bool videoShowing = false;
        double videoSecondsLeft = 0;
    };
    [[nodiscard]] Status status() const;

    // The banner strip's height for a screen: the smart banner's 50 dp on a phone, 90 dp on a
    // tablet, a phone being 411 dp wide and a tablet 768 dp.
    static int bannerHeight(int screenWidth, int screenHeight);

    struct Core;
    class Banner;
    class Interstitial;
    class Video;

private:
    friend class AdScreens;
    Engine& engine_;
    std::shared_ptr<Core> core_;
    std::vector<std::weak_ptr<Banner>> banners_;
    std::vector<std::weak_ptr<Interstitial>> interstitials_;
    std::shared_ptr<Video> video_;
    AdScreens* screens_ = nullptr;
    int bannersMade_ = 0;
    int interstitialsShown_ = 0;
    AdScreens& screens();
};

}  // namespace lg::ads
