#pragma once
#include <atomic>
#include <memory>

#include "engine/core/Behaviour.h"

namespace lg {
class Image;
class Label;
}  // namespace lg

namespace lg::ads {

class SimulatedAdNetwork;

// What the simulated network shows, on a canvas over the whole screen kept across scenes: the
// banner in the strip under the game, and the full-screen interstitial or rewarded video with
// its close button "closeAd". Every ad is marked "Test Ad". It also moves the network's clock
// on, once a frame. While a full-screen ad shows, the back key closes it, as a phone's ad screen
// takes the back key: the game behind it never sees that press.
class AdScreens : public Behaviour {
public:
    LG_COMPONENT(AdScreens)
    SimulatedAdNetwork* network = nullptr;

    GameObject* banner = nullptr;
    GameObject* fullScreen = nullptr;
    Label* title = nullptr;
    Label* body = nullptr;
    GameObject* picture = nullptr;  // the interstitial's stand-in for the advertiser's picture
    GameObject* progress = nullptr;
    Image* progressFill = nullptr;
    Label* countdown = nullptr;
    GameObject* closeAd = nullptr;

    static AdScreens& create(Engine& engine, SimulatedAdNetwork& network);
    void Update() override;
    void OnDestroy() override;
    // The network is going: nothing shows any more, and the game takes the whole screen again.
    void detach();

private:
    void showBanner();
    void showFullScreen(double seconds);
    // Does this to the full-screen ad that shows, if one does.
    template <class Fn>
    bool toShowingAd(Fn fn);
    // Closes the full-screen ad that shows (a video closed early pays nothing); false when none does.
    bool close();
    void learnMore();
    void touchBanner();
    // Whether the banner strip is kept under the game (while the network is there, banner or
    // not); the screen's layout reads it.
    std::shared_ptr<std::atomic<bool>> stripKept_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace lg::ads
